/*
 * Converts the texts that pass between the program, the skin and a web page, without touching a
 * window. Outgoing, addWidgetItems extends the page's address and expandScriptText fills a skin
 * script, sending each argument through scriptLiteral so that it stays one string. Incoming,
 * parseSelectFileCommand splits a page's command into named items and reads them as a file
 * request. Searching and cutting work on std::string bytes; Qt does the percent-decoding and the
 * JSON escaping.
 */
#include "web/bannered_page.h"

#include <limits>

#include <QChar>
#include <QJsonArray>
#include <QJsonDocument>
#include <QString>
#include <QUrl>
#include <QUrlQuery>

#include "app/web_address.h"
#include "base/xml/xml_attr.h"
#include "base/xml/xml_elem.h"
#include "gui/res_loader.h"
#include "web/registration_page.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

std::string pageStr(const CStringUtf8& text)
{
    // Copied by length, so a zero byte inside the text does not end the copy.
    return std::string(text.c_str(), text.size());
}

CStringUtf8 banneredPageUtf8(const std::string& text)
{
    return CStringUtf8(text.data(), text.size());
}

CStringUtf8 banneredPageUtf8(const QString& text)
{
    // constData points into this array, so the array must live until the string has been built
    // from it.
    const QByteArray bytes = text.toUtf8();
    return CStringUtf8(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// The skin's white space around a script: space, tab, line feed, vertical tab, carriage return.
std::string trimmed(const std::string& text)
{
    const char* const space = " \t\n\v\r";
    // For "  f() \n" the first kept byte is at 2 and the last at 4, so 4 - 2 + 1 = 3 bytes stay.
    // Text of white space alone has no first byte and gives an empty string.
    const std::size_t first = text.find_first_not_of(space);
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

// A decimal number without sign that fits the limit; 0 for anything else.
std::uint64_t readSize(const std::string& text)
{
    if (text.empty())
        return 0;
    std::uint64_t value = 0;
    for (char c : text)
    {
        if (c < '0' || c > '9')
            return 0;
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // Tested before the multiplication, so the value never passes 2147483647. At 214748364 a
        // next digit 7 still fits, since (2147483647 - 7) / 10 is 214748364; with 8 the bound is
        // 214748363 and the whole number reads as 0.
        if (value > (std::numeric_limits<std::int32_t>::max() - digit) / 10)
            return 0;
        value = value * 10 + digit;
    }
    return value;
}

void replaceAll(std::string& text, const std::string& from, const std::string& to)
{
    // The search goes on behind the inserted text, so a replacement is not itself replaced. An
    // empty "from" would match without end and must not be passed.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

std::optional<CStringUtf8> widgetTypeInAddress(const CStringUtf8& address)
{
    const std::string text = pageStr(address);
    const std::size_t question = text.find('?');
    if (question == std::string::npos)
        return std::nullopt;
    std::string query = text.substr(question + 1);
    // The fragment is cut off first, or it would join the last value: "page?widgetType=a%20b#top"
    // gives "a b", not "a b#top".
    const std::size_t hash = query.find('#');
    if (hash != std::string::npos)
        query.resize(hash);
    const QUrlQuery items(QString::fromUtf8(query.data(), static_cast<int>(query.size())));
    if (!items.hasQueryItem(QStringLiteral("widgetType")))
        return std::nullopt;
    return banneredPageUtf8(items.queryItemValue(QStringLiteral("widgetType"), QUrl::FullyDecoded));
}

CStringUtf8 addWidgetItems(const CStringUtf8& address, const CStringUtf8& widgetType, const CStringUtf8& webApiUrl,
                           const std::optional<CStringUtf8>& currency)
{
    CStringUtf8 url = Poker::cc::appendUrlParameters(address, "widgetType", widgetType);
    if (!webApiUrl.empty())
        url = Poker::cc::appendUrlParameters(url, "webApiUrl", webApiUrl);
    // An empty currency still has a value and so adds its item; only nullopt leaves the item out.
    if (currency.has_value())
        url = Poker::cc::appendUrlParameters(url, "currencyForShow", *currency);
    return url;
}

std::optional<CStringUtf8> currencyForShow(bool hasDisplayMoneyType, const CStringUtf8& isoCode)
{
    if (!hasDisplayMoneyType)
        return CStringUtf8();
    if (isoCode.empty())
        return std::nullopt;
    return isoCode;
}

PageScripts readPageScripts(const zad::base::xml::CXmlElem& formNode)
{
    PageScripts scripts;
    if (formNode.isNull())
        return scripts;
    const zad::base::xml::CXmlElem list = formNode.findChild("scripts");
    if (list.isNull())
        return scripts;
    std::vector<zad::base::xml::CXmlElem> entries;
    list.children("script", entries);
    for (const zad::base::xml::CXmlElem& entry : entries)
    {
        if (!entry.hasAttribute("id"))
            continue;
        const std::string text = trimmed(pageStr(Poker::gui::elementText(entry)));
        // Skipped before the map is touched, so a blank script does not wipe out an earlier one
        // with the same id.
        if (text.empty())
            continue;
        scripts[pageStr(entry.attribute("id").value())] = banneredPageUtf8(text);
    }
    return scripts;
}

CStringUtf8 scriptLiteral(const CStringUtf8& text)
{
    const QString value = QString::fromUtf8(text.c_str(), static_cast<int>(text.size()));
    // QJsonDocument holds an array or an object, not a bare string, so the text is wrapped in an
    // array of one. Cutting the first and last character then turns ["a"] into "a", quotes
    // included.
    QString json = QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact));
    json = json.mid(1, json.size() - 2);
    // Older script engines end a string at these two line separators.
    json.replace(QChar(0x2028), QLatin1String("\\u2028"));
    json.replace(QChar(0x2029), QLatin1String("\\u2029"));
    return banneredPageUtf8(json);
}

std::optional<CStringUtf8> expandScriptText(const CStringUtf8& text, const std::vector<CStringUtf8>& arguments)
{
    if (arguments.size() > kMaxScriptArguments)
        return std::nullopt;
    // Nothing is unescaped on this path: "%%" stays "%%" here but becomes "%" as soon as there is
    // one argument.
    if (arguments.empty())
        return text;
    const std::string source = pageStr(text);
    std::string script;
    script.reserve(source.size());
    // With the single argument x, "f(%1,%3)%" becomes "f("x",3)": %1 is filled, %3 lies beyond the
    // count and leaves its 3, and the last % is dropped. The walk is over the source, not the
    // result, so a "%1" inside an argument is not filled in turn.
    for (std::size_t i = 0; i < source.size(); ++i)
    {
        const char c = source[i];
        if (c != '%')
        {
            script.push_back(c);
            continue;
        }
        if (++i >= source.size())
            break;
        const char next = source[i];
        const std::size_t k = next >= '1' && next <= '9' ? static_cast<std::size_t>(next - '0') : 0;
        if (k >= 1 && k <= arguments.size())
            script += pageStr(scriptLiteral(arguments[k - 1]));
        else
            script.push_back(next);
    }
    return banneredPageUtf8(script);
}

std::optional<CFileRequest> parseSelectFileCommand(const CStringUtf8& command)
{
    const std::string text = pageStr(command);
    static const std::string kName = "select-file";
    if (text.compare(0, kName.size(), kName) != 0)
        return std::nullopt;
    const std::map<std::string, CStringUtf8> items = pageCommandItems(command);
    // A missing item reads as an empty string, the same as an item that is present but empty.
    const auto value = [&items](const char* name) {
        const auto found = items.find(name);
        return found != items.end() ? pageStr(found->second) : std::string();
    };
    CFileRequest request;
    request.id = banneredPageUtf8(value("id"));
    request.maxSize = readSize(value("maxSize"));
    std::string formats = value("acceptFormats");
    // Formats that name neither video nor image leave the kind at kNone; the request is still
    // returned, with its id and size.
    if (formats.empty())
        request.kind = CFileRequest::Kind::kImage;
    else if (formats.find("video") != std::string::npos)
    {
        replaceAll(formats, "video/", "*.");
        replaceAll(formats, ",", ";");
        request.kind = CFileRequest::Kind::kVideo;
        request.patterns = banneredPageUtf8(formats);
    }
    else if (formats.find("image") != std::string::npos)
        request.kind = CFileRequest::Kind::kImage;
    return request;
}

}  // namespace Poker::forms
