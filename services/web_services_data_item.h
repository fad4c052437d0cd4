#pragma once

#include <cstdint>
#include <map>

#include "base/string_utf8.h"

class QJsonArray;
class QJsonObject;
class QJsonValue;

namespace Poker::cc
{

// Orders child keys: two decimal numbers (unsigned 32-bit, non-empty) as numbers, so that array
// positions run "2" before "10"; anything else byte by byte.
struct CWebServicesKeyLess
{
    bool operator()(const zad::base::CStringUtf8& left, const zad::base::CStringUtf8& right) const;
};

// One node of a web API answer or of a request's parameters: a text with named, ordered children.
// Listeners of the requestor read the outcome of their requests from it.
class CWebServicesDataItem
{
public:
    using Children = std::map<zad::base::CStringUtf8, CWebServicesDataItem, CWebServicesKeyLess>;

    CWebServicesDataItem() = default;
    explicit CWebServicesDataItem(const zad::base::CStringUtf8& text) : value(text) {}

    // The child's text; empty when the child is missing.
    zad::base::CStringUtf8 getString(const zad::base::CStringUtf8& key) const;
    // The child's text as a decimal number; 0 when missing or not a number.
    std::int32_t getInt(const zad::base::CStringUtf8& key) const;
    std::uint32_t getUInt(const zad::base::CStringUtf8& key) const;
    // True only for a child whose text is exactly "true".
    bool getBool(const zad::base::CStringUtf8& key) const;
    // The child, or null.
    const CWebServicesDataItem* find(const zad::base::CStringUtf8& key) const;

    bool isEmpty() const { return value.empty() && children.empty(); }
    void clear();
    // Clears the item, then "code" = code and, when code is not 0, "error" = text (the localised
    // "error-message.operation-failed" when text is empty).
    void setCodeAndError(int code, const zad::base::CStringUtf8& text);

    zad::base::CStringUtf8 value;
    Children children;
};

// Nesting beyond this many levels of arrays and objects is left out of the item.
constexpr int kMaxJsonItemDepth = 64;

// A JSON value as an item: numbers in "%0.13g", booleans "true"/"false", arrays keyed "0", "1", ...
CWebServicesDataItem convertJsonValue(const QJsonValue& value);

// The JSON:API "errors" list: the "detail" texts, one per line, become payload["error"], and the
// payload becomes result["data"].
void parseErrors(const QJsonArray& errors, CWebServicesDataItem& payload, CWebServicesDataItem& result);

}  // namespace Poker::cc
