/*
 * Builds web page addresses by rewriting their query text one parameter at a time. buildWebUrl
 * first refuses a base that names no page, then passes each parameter through appendUrlParameters,
 * whose result feeds the next step, so the order of calls is the order of the items. The room host
 * check runs on the untouched base and decides whether parameters.auth goes in. Qt encodes the
 * address as a whole at the end.
 */
#include "app/web_address.h"

#include <string>

#include <QByteArray>
#include <QString>
#include <QUrl>

namespace Poker::cc
{

using zad::base::CStringUtf8;

namespace
{

std::string str(const CStringUtf8& text)
{
    return std::string(text.c_str(), text.size());
}

CStringUtf8 webAddressUtf8(const std::string& text)
{
    return CStringUtf8(text.data(), text.data() + text.size());
}

QString webAddressQt(const CStringUtf8& text)
{
    return QString::fromUtf8(text.c_str(), static_cast<int>(text.size()));
}

// The decoded bytes of a query part, for comparing keys: "%6B" and "k" are the same key.
std::string decode(const std::string& part)
{
    // A plus sign is left as it is, so "a+b" does not match the key "a b".
    const QByteArray bytes = QByteArray::fromPercentEncoding(QByteArray(part.data(), static_cast<int>(part.size())));
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

void set(CStringUtf8& url, const char* key, const CStringUtf8& value)
{
    url = appendUrlParameters(url, CStringUtf8(key), value);
}

}  // namespace

CStringUtf8 encodeQueryPart(const CStringUtf8& text)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        // Unsigned, because a byte above 0x7F would be negative where char is signed, and c >> 4
        // would index before kHex. The two bytes C3 A9 come out as "%C3%A9".
        const auto c = static_cast<unsigned char>(text.c_str()[i]);
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '.' || c == '_' || c == '~';
        if (plain)
        {
            out.push_back(static_cast<char>(c));
            continue;
        }
        out.push_back('%');
        out.push_back(kHex[c >> 4]);
        out.push_back(kHex[c & 0x0F]);
    }
    return webAddressUtf8(out);
}

CStringUtf8 appendUrlParameters(const CStringUtf8& url, const CStringUtf8& key, const CStringUtf8& value)
{
    std::string address = str(url);
    std::string fragment;
    // The fragment is cut off before the query is looked for, since a question mark behind "#"
    // belongs to the fragment: "p#a?b" has no query.
    const std::size_t hash = address.find('#');
    if (hash != std::string::npos)
    {
        fragment = address.substr(hash);
        address.erase(hash);
    }
    const std::string item = str(encodeQueryPart(key)) + "=" + str(encodeQueryPart(value));
    const std::size_t question = address.find('?');
    if (question == std::string::npos)
        return webAddressUtf8(address + "?" + item + fragment);

    // With key "a" and value "9", the query "a=1&b=2&a=3" becomes "b=2&a=3&a=9": only the first
    // match goes.
    const std::string query = address.substr(question + 1);
    const std::string wanted = str(key);
    std::string rebuilt;
    bool removed = false;
    std::size_t start = 0;
    // The last part sets start to size + 1, which ends the loop. A start equal to the size still
    // gives a valid, empty part, as after "a=1&".
    while (start <= query.size())
    {
        std::size_t end = query.find('&', start);
        if (end == std::string::npos)
            end = query.size();
        const std::string part = query.substr(start, end - start);
        start = end + 1;
        if (part.empty())
            continue;
        if (!removed && decode(part.substr(0, part.find('='))) == wanted)
        {
            removed = true;
            continue;
        }
        // Kept parts are copied undecoded, so escapes already in them are not encoded twice.
        rebuilt += part;
        rebuilt += '&';
    }
    rebuilt += item;
    return webAddressUtf8(address.substr(0, question + 1) + rebuilt + fragment);
}

bool isRoomAddress(const CStringUtf8& url, const std::vector<CStringUtf8>& roomHosts)
{
    const QUrl parsed(webAddressQt(url), QUrl::StrictMode);
    if (!parsed.isValid() || parsed.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0)
        return false;
    // The fully encoded host is ASCII, so an international name matches only when roomHosts holds
    // its "xn--" form. Whole names are compared: a subdomain of a listed host does not match.
    const QString host = parsed.host(QUrl::FullyEncoded).toLower();
    if (host.isEmpty())
        return false;
    for (const CStringUtf8& allowed : roomHosts)
    {
        if (webAddressQt(allowed).toLower() == host)
            return true;
    }
    return false;
}

bool isAbsolutePageAddress(const CStringUtf8& url)
{
    if (url.empty())
        return false;
    const QUrl parsed(webAddressQt(url), QUrl::TolerantMode);
    if (!parsed.isValid() || parsed.isRelative())
        return false;
    const QString scheme = parsed.scheme().toLower();
    return (scheme != QLatin1String("http") && scheme != QLatin1String("https")) || !parsed.host().isEmpty();
}

CStringUtf8 buildWebUrl(const CStringUtf8& base, const WebStartParameters& parameters, const WebUrlPairs& extra)
{
    // An address the configuration left empty or relative names no page: it is never taken for
    // this machine.
    if (!isAbsolutePageAddress(base))
        return CStringUtf8();
    CStringUtf8 url = base;
    const std::string text = str(url);
    const bool filePage = text.find("file://") != std::string::npos;
    const bool widgetPage = text.find("widgetType=") != std::string::npos;

    // The session's text opens the player's account: it goes only to the room's own https pages.
    if (isRoomAddress(url, parameters.roomHosts))
        set(url, "auth", parameters.auth);
    set(url, "channel", CStringUtf8("clients"));
    set(url, "tz", CStringUtf8(std::to_string(parameters.utcOffsetMinutes).c_str()));
    set(url, "skin", parameters.skin);
    set(url, "playerId", CStringUtf8(std::to_string(parameters.playerId).c_str()));
    set(url, "locale", parameters.locale.empty() ? CStringUtf8("en") : parameters.locale);
    if (!parameters.clientKind.empty())
        set(url, "client", parameters.clientKind);
    if (filePage && !parameters.servicesUrl.empty())
        set(url, "services-url", parameters.servicesUrl);
    if (widgetPage && !parameters.webApiUrl.empty())
        set(url, "webApiUrl", parameters.webApiUrl);
    set(url, "design", parameters.design);
    // Coming last, a pair may repeat a start parameter: ("locale", "de") takes out the first
    // "locale" item and goes to the end.
    for (const auto& pair : extra)
    {
        if (!pair.first.empty() && !pair.second.empty())
            url = appendUrlParameters(url, pair.first, pair.second);
    }

    const QUrl parsed(webAddressQt(url), QUrl::TolerantMode);
    if (!parsed.isValid())
        return url;
    std::string encoded = parsed.toEncoded(QUrl::FullyEncoded).toStdString();
    // An at sign in the query is taken for a user name by some page scripts.
    const std::size_t question = encoded.find('?');
    // Starts at the question mark, so an at sign before it stays. Each step skips the three
    // characters just written.
    for (std::size_t at = encoded.find('@', question == std::string::npos ? encoded.size() : question);
         at != std::string::npos; at = encoded.find('@', at + 3))
        encoded.replace(at, 1, "%40");
    return webAddressUtf8(encoded);
}

}  // namespace Poker::cc
