/*
 * Holds web API answers and request parameters as a tree of texts, and converts JSON into that
 * tree. Every scalar becomes text on the way in, and the getters parse it again on demand,
 * answering with an empty or zero value instead of an error. The key ordering keeps array elements
 * in their original order inside a map, which whoever walks the children relies on.
 */
#include "services/web_services_data_item.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "config/core/string_bundle.h"
#include "config/qt_text.h"

namespace Poker::cc
{

namespace
{

using zad::base::CStringUtf8;

// Parses a whole decimal key as an unsigned 32-bit number.
bool keyNumber(const CStringUtf8& key, std::uint32_t& number)
{
    if (key.empty())
        return false;
    std::uint64_t value = 0;
    for (const char c : key)
    {
        if (c < '0' || c > '9')
            return false;
        // The check after each digit keeps the sum far below the 64-bit limit however long the key
        // is. "4294967295" is still a number; "4294967296" is not and sorts as text.
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
        if (value > std::numeric_limits<std::uint32_t>::max())
            return false;
    }
    number = static_cast<std::uint32_t>(value);
    return true;
}

bool readInt64(const CStringUtf8& text, std::int64_t& out)
{
    // Twenty characters hold the longest 64-bit value, "-9223372036854775808"; anything longer is
    // refused unread.
    if (text.empty() || text.size() > 20)
        return false;
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    // errno reports overflow, which is why it is reset before the call. The end test refuses
    // trailing text, so "12abc" is no number rather than 12.
    if (errno != 0 || end != text.end())
        return false;
    out = value;
    return true;
}

using Poker::common::fromQString;

CWebServicesDataItem convert(const QJsonValue& value, int depth)
{
    CWebServicesDataItem item;
    switch (value.type())
    {
    case QJsonValue::Bool:
        item.value = value.toBool() ? "true" : "false";
        break;
    case QJsonValue::Double:
    {
        char buffer[64];
        // Thirteen significant digits print every unsigned 32-bit value without an exponent, so
        // getInt() and getUInt() can read it back: 2500000000 becomes "2500000000". They also hide
        // binary rounding: 0.1 becomes "0.1".
        std::snprintf(buffer, sizeof buffer, "%0.13g", value.toDouble());
        item.value = buffer;
        break;
    }
    case QJsonValue::String:
        item.value = fromQString(value.toString());
        break;
    case QJsonValue::Array:
    {
        // The item stays empty at this depth, which bounds the recursion on deeply nested answers.
        // The outermost value has depth 0.
        if (depth >= kMaxJsonItemDepth)
            break;
        const QJsonArray array = value.toArray();
        for (int i = 0; i < array.size(); ++i)
        {
            CStringUtf8 key;
            key << i;
            item.children.emplace(std::move(key), convert(array.at(i), depth + 1));
        }
        break;
    }
    case QJsonValue::Object:
    {
        if (depth >= kMaxJsonItemDepth)
            break;
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            item.children[fromQString(it.key())] = convert(it.value(), depth + 1);
        break;
    }
    // Null and undefined become an empty item, yet their key stays in the parent: find() returns
    // the item while getString() gives an empty text.
    default:
        break;
    }
    return item;
}

}  // namespace

bool CWebServicesKeyLess::operator()(const CStringUtf8& left, const CStringUtf8& right) const
{
    // Numbers first, by value (then as text, so "01" and "1" stay two keys), then the other
    // keys byte by byte: mixing the two comparisons freely would not be an ordering at all
    // ("10" < "1a" < "2" < "10"), and member names come from the server.
    std::uint32_t a = 0;
    std::uint32_t b = 0;
    const bool leftNumber = keyNumber(left, a);
    const bool rightNumber = keyNumber(right, b);
    // A number goes before any text: "10" sorts before "1a", and "2" before "10" by value.
    if (leftNumber != rightNumber)
        return leftNumber;
    if (leftNumber && a != b)
        return a < b;
    // The shorter key goes first when one begins with the other, "ab" before "abc". Equal numbers
    // get here too: "01" and "1" differ in their first byte, so "01" comes first.
    const std::size_t common = std::min(left.size(), right.size());
    const int order = common ? std::memcmp(left.c_str(), right.c_str(), common) : 0;
    return order != 0 ? order < 0 : left.size() < right.size();
}

const CWebServicesDataItem* CWebServicesDataItem::find(const CStringUtf8& key) const
{
    const auto found = children.find(key);
    return found == children.end() ? nullptr : &found->second;
}

CStringUtf8 CWebServicesDataItem::getString(const CStringUtf8& key) const
{
    const CWebServicesDataItem* child = find(key);
    return child ? child->value : CStringUtf8();
}

std::int32_t CWebServicesDataItem::getInt(const CStringUtf8& key) const
{
    std::int64_t value = 0;
    const CWebServicesDataItem* child = find(key);
    if (!child || !readInt64(child->value, value) || value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max())
        return 0;
    return static_cast<std::int32_t>(value);
}

std::uint32_t CWebServicesDataItem::getUInt(const CStringUtf8& key) const
{
    std::int64_t value = 0;
    const CWebServicesDataItem* child = find(key);
    // The upper bound alone would let "-1" through and the cast would turn it into 4294967295,
    // hence the look at the sign first.
    if (!child || child->value.c_str()[0] == '-' || !readInt64(child->value, value) ||
        value > std::numeric_limits<std::uint32_t>::max())
        return 0;
    return static_cast<std::uint32_t>(value);
}

bool CWebServicesDataItem::getBool(const CStringUtf8& key) const
{
    const CWebServicesDataItem* child = find(key);
    return child && child->value == CStringUtf8("true");
}

void CWebServicesDataItem::clear()
{
    value = CStringUtf8();
    children.clear();
}

void CWebServicesDataItem::setCodeAndError(int code, const CStringUtf8& text)
{
    // Everything the item held is dropped here, so the text must not refer to a part of this same
    // item, and other children have to be added afterwards.
    clear();
    CStringUtf8 codeText;
    codeText << code;
    children["code"].value = codeText;
    if (code != 0)
        children["error"].value = text.empty() ? CStringBundle::getGlobalText("error-message.operation-failed") : text;
}

CWebServicesDataItem convertJsonValue(const QJsonValue& value)
{
    return convert(value, 0);
}

void parseErrors(const QJsonArray& errors, CWebServicesDataItem& payload, CWebServicesDataItem& result)
{
    CStringUtf8 text;
    for (const QJsonValue& error : errors)
    {
        if (!error.isObject() || !error.toObject().contains(QStringLiteral("detail")))
            continue;
        // The line break goes before each further text, so "A" and "B" give "A", a break, "B" with
        // none at the end. Entries without "detail" leave no blank line.
        if (!text.empty())
            text.appendAscii('\n');
        text += convertJsonValue(error.toObject().value(QStringLiteral("detail"))).value;
    }
    payload.children["error"].value = text;
    // The payload is copied and replaces an earlier "data"; later changes to the payload do not
    // reach the result.
    result.children["data"] = payload;
}

}  // namespace Poker::cc
