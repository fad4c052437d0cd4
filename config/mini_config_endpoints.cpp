// The service addresses of the client configuration: endpoint groups read from
// "reserved-endpoints", service names resolved through the custom options, and the custom-option
// look-ups with the jittered list refresh intervals.

#include <cmath>
#include <cstring>
#include <limits>
#include <map>

#include "base/exception.h"
#include "base/xml/xml_attr.h"
#include "base/xml/xml_elem.h"
#include "config/client_utils.h"
#include "config/mini_config.h"
#include "config/mini_config_logger.h"
#include "config/random_between.h"
#include "config/rule_attributes.h"

using Poker::CHttpEndpoint;
using Poker::CHttpEndpointType;
using zad::base::CCriticalSectionLock;
using zad::base::CStringUtf8;
using zad::base::xml::CXmlElem;

namespace
{

// The platform whose endpoint groups this client takes before the common ones.
constexpr char kPlatform[] = "win";
// A group marked with this word is treated just like one without a "platform" attribute.
constexpr char kAnyPlatform[] = "any";
constexpr char kOptionPathMarker[] = "%option-path%";
// Service pages (cashier, account, avatars) carry session data: an address that names no
// scheme goes out encrypted.
constexpr char kDefaultScheme[] = "https://";

// The list refresh intervals that are spread out so that clients do not ask all at once.
const char* const kJitteredIntervals[] = {"TablesListUpdateInterval", "TournamentsListUpdateInterval",
                                          "TournamentTablesUpdateInterval", "LobbyStatsUpdateInterval"};

// Any scheme counts, not just the default one, so an address that already names one is left as it
// is.
bool hasScheme(const CStringUtf8& text)
{
    return !urlScheme(text).empty();
}

// The result points into the given list, so a caller searching m_values must hold the lock for as
// long as it uses the pointer.
const CHttpEndpointType* findType(const std::vector<CHttpEndpointType>& types, const CStringUtf8& type)
{
    for (const CHttpEndpointType& entry : types)
    {
        if (entry.type == type)
            return &entry;
    }
    return nullptr;
}

bool isJitteredInterval(const CStringUtf8& name)
{
    for (const char* interval : kJitteredIntervals)
    {
        if (name == interval)
            return true;
    }
    return false;
}

// Adds up to 5 to intervals of 20 or less and up to a quarter to longer ones: 10 lands in 10 to
// 15, 100 in 100 to 125. The interval is never shortened. The sum is made in double so that it
// cannot wrap: 4000000000 may draw 5000000000, which is cut to 4294967295.
std::uint32_t jittered(std::uint32_t interval)
{
    const double value = interval;
    const double spread = interval <= 20 ? 5.0 : value * 0.25;
    const double drawn = std::round(Poker::cdm::randomBetween(value, value + spread));
    const double largest = std::numeric_limits<std::uint32_t>::max();
    return static_cast<std::uint32_t>(drawn > largest ? largest : drawn);
}

}  // namespace

// Sorts the groups into two maps first and fills the list only when the whole element has been
// read. Only XML exceptions are handled here; others pass to the caller.
bool CMiniConfig::loadHttpEndpoints(const CXmlElem& root, std::vector<CHttpEndpointType>& types)
{
    types.clear();
    try
    {
        using Groups = std::map<CStringUtf8, std::vector<CHttpEndpoint>>;
        Groups platformGroups;
        Groups commonGroups;

        std::vector<CXmlElem> groups;
        root.child("reserved-endpoints").children("endpoints", groups);
        for (const CXmlElem& group : groups)
        {
            bool forPlatform = false;
            if (group.hasAttribute("platform"))
            {
                const CStringUtf8 platform = group.attribute("platform").value();
                forPlatform = platform == kPlatform;
                // Groups for other platforms are dropped before their type or endpoints are read,
                // so errors inside them do not matter.
                if (!forPlatform && platform != kAnyPlatform)
                    continue;
            }
            const CStringUtf8 type = Poker::rules::readText(group, "type");
            std::vector<CXmlElem> items;
            group.children("endpoint", items);
            std::vector<CHttpEndpoint> endpoints;
            for (const CXmlElem& item : items)
            {
                CHttpEndpoint endpoint{Poker::rules::readText(item, "value"), CStringUtf8()};
                if (item.hasAttribute("ping"))
                    endpoint.ping = item.attribute("ping").value();
                if (!endpoint.value.empty())
                    endpoints.push_back(std::move(endpoint));
            }
            // A later group of the same type and the same map replaces the earlier list instead of
            // extending it. A group with no usable endpoint is not stored, so an empty platform
            // group does not hide the common one.
            if (!type.empty() && !endpoints.empty())
                (forPlatform ? platformGroups : commonGroups)[type] = std::move(endpoints);
        }

        // A platform's own definition of a type hides the common one.
        for (auto& group : platformGroups) types.push_back({group.first, std::move(group.second)});
        // Moving the endpoints out above left the map keys intact, so they can still be tested
        // here. The list ends up with the platform's types in key order, then the remaining common
        // ones in key order.
        for (auto& group : commonGroups)
        {
            if (platformGroups.count(group.first) == 0)
                types.push_back({group.first, std::move(group.second)});
        }
        return true;
    }
    catch (const zad::base::xml::EXmlException& e)
    {
        types.clear();
        miniConfigWarning("CMiniConfig::loadHttpEndpoints ", e.message());
        return false;
    }
}

CStringUtf8 CMiniConfig::customOption(const CStringUtf8& name) const
{
    CCriticalSectionLock lock(m_lock);
    return m_values.customOptions.option(name);
}

std::uint32_t CMiniConfig::customOptionUInt(const CStringUtf8& name, std::uint32_t defaultValue) const
{
    CCriticalSectionLock lock(m_lock);
    // Stays in force when the option is missing or empty, which is not warned about.
    std::uint32_t value = defaultValue;
    const CStringUtf8 text = m_values.customOptions.option(name);
    if (!text.empty())
    {
        // The room's text: one that is no number, or a negative count (it would wrap into
        // billions of seconds), leaves the default, so that no window or list is lost to it.
        std::int32_t number = -1;
        // The text assumes a negative number, and the handler swaps it when the conversion fails.
        // In that case number is still -1, so both failures take the same warning branch: "-5" and
        // "abc" each give the default.
        const char* problem = " is negative; the default is used";
        try
        {
            number = m_values.customOptions.intOption(name, 0);
        }
        catch (const zad::base::EConversionException&)
        {
            problem = " is no count; the default is used";
        }
        if (number >= 0)
        {
            value = static_cast<std::uint32_t>(number);
        }
        else
        {
            CStringUtf8 message(name);
            message.append(" = ");
            message += text;
            message.append(problem);
            miniConfigWarning("CMiniConfig::customOptionUInt ", message);
        }
    }
    // The default is spread out as well. Each call draws afresh, so a caller that wants a steady
    // interval has to keep the result.
    return isJitteredInterval(name) ? jittered(value) : value;
}

CStringUtf8 CMiniConfig::httpEndpointUrl(const CStringUtf8& name) const
{
    CCriticalSectionLock lock(m_lock);
    const CStringUtf8 optionValue = m_values.customOptions.option(name);
    // An option that is a full URL needs no endpoint group and is returned unchanged.
    if (hasScheme(optionValue))
        return optionValue;
    // The option plays two parts: its "endpoint" attribute names the group to use, and its value
    // is the path put into that group's address.
    const CHttpEndpointType* type =
        findType(m_values.endpointTypes, m_values.customOptions.optionAttribute(name, "endpoint"));
    // Takes the first endpoint only; endpoints() lists them all. With no group the value is empty,
    // and expandEndpointUrl turns that into an empty URL.
    const CStringUtf8 endpointValue =
        type != nullptr && !type->endpoints.empty() ? type->endpoints.front().value : CStringUtf8();
    return expandEndpointUrl(endpointValue, optionValue);
}

std::vector<CMiniConfig::CUrlPair> CMiniConfig::endpoints(const CStringUtf8& name) const
{
    CCriticalSectionLock lock(m_lock);
    std::vector<CUrlPair> result;
    const CStringUtf8 optionValue = m_values.customOptions.option(name);
    if (hasScheme(optionValue))
    {
        // A full URL in the option stands alone, with no ping URL.
        result.emplace_back(optionValue, CStringUtf8());
        return result;
    }
    const CHttpEndpointType* type =
        findType(m_values.endpointTypes, m_values.customOptions.optionAttribute(name, "endpoint"));
    if (type == nullptr)
        return result;
    for (const CHttpEndpoint& endpoint : type->endpoints)
    {
        CStringUtf8 url = expandEndpointUrl(endpoint.value, optionValue);
        // The ping text is expanded like an option value: a full URL is used as it is, a path is
        // put into the endpoint's address. An empty ping still gives a URL, the endpoint's address
        // with nothing filled in.
        if (!url.empty())
            result.emplace_back(std::move(url), expandEndpointUrl(endpoint.value, endpoint.ping));
    }
    return result;
}

std::vector<CHttpEndpoint> CMiniConfig::endpointsOfType(const CStringUtf8& type) const
{
    CCriticalSectionLock lock(m_lock);
    const CHttpEndpointType* found = findType(m_values.endpointTypes, type);
    // Returns a copy, which stays valid after the lock is gone and the list is replaced.
    return found != nullptr ? found->endpoints : std::vector<CHttpEndpoint>();
}

CHttpEndpointType CMiniConfig::endpointType(const CStringUtf8& type) const
{
    CCriticalSectionLock lock(m_lock);
    const CHttpEndpointType* found = findType(m_values.endpointTypes, type);
    return found != nullptr ? *found : CHttpEndpointType();
}

CStringUtf8 CMiniConfig::avatarUrl() const
{
    CCriticalSectionLock lock(m_lock);
    // httpEndpointUrl takes the same lock again, which works because the lock is re-entrant.
    // Holding it here makes the service URL and the AvatarUrl fallback come from the same
    // configuration.
    const CStringUtf8 url = httpEndpointUrl("AvatarURL");
    return url.empty() ? m_values.AvatarUrl : url;
}

CStringUtf8 CMiniConfig::expandEndpointUrl(const CStringUtf8& endpointValue, const CStringUtf8& optionValue)
{
    if (hasScheme(optionValue))
        return optionValue;
    // A relative option has nothing to attach to, so the result is empty, which callers read as
    // not configured.
    if (endpointValue.empty())
        return CStringUtf8();

    CStringUtf8 url = endpointValue;
    CStringUtf8 tail;
    const char* marker = endpointValue.find(kOptionPathMarker);
    if (marker != endpointValue.end())
    {
        url = CStringUtf8(endpointValue.begin(), marker);
        tail = CStringUtf8(marker + std::strlen(kOptionPathMarker), endpointValue.end());
    }
    appendUrlPart(url, optionValue);
    if (!tail.empty())
        appendUrlPart(url, tail);
    if (!hasScheme(url))
        url = kDefaultScheme + url;
    return url;
}

// Joins by the first character of the part: "host/" and "/a" give "host/a", as do "host" and "a".
// A lone "/" changes nothing.
void CMiniConfig::appendUrlPart(CStringUtf8& url, const CStringUtf8& part)
{
    if (part == "/")
        return;
    // Taken before the URL is edited. Once there is a query, no "/" is inserted, so "host?x=" and
    // "1" give "host?x=1".
    const bool hasQuery = url.findChar('?') != url.end();
    if (part.startsWith("/"))
    {
        if (url.endsWith("/"))
            url = CStringUtf8(url.begin(), url.end() - 1);
    }
    else if (!part.startsWith("?") && !part.startsWith("&") && !url.endsWith("/") && !hasQuery)
    {
        // An empty part gets here too, so "host" with an empty option ends as "host/".
        url.append("/");
    }
    if (hasQuery && part.startsWith("?"))
    {
        // The part's own "?" is dropped for the "&": "host?x=1" and "?y=2" give "host?x=1&y=2".
        url.append("&");
        url.append(part.begin() + 1, part.end());
        return;
    }
    url += part;
}
