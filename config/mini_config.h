#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "base/critical_section.h"
#include "base/no_copy.h"
#include "base/string_utf8.h"
#include "config/mini_config_values.h"
#include "protocol/records/levels_config.h"
#include "protocol/records/prize_config.h"

namespace zad::base::xml
{
class CXmlElem;
}
class CValueTextConverter;

// The client's name in the ClientVersion message sent to the lobby and the game servers.
constexpr char kClientName[] = "VantorPoker";

// The thread-safe store of the settings the server sends with every ConfigureClient (the
// mini-config). The data model holds one; it starts with the built-in defaults, so the client
// works before the first configuration and for every value the server leaves out. The loader
// on the worker thread replaces it all at once; windows and services on any thread read copies.
//
// Every operation takes the store's re-entrant lock, copies out and releases it. Values are
// read by member, which is named after the document's key:
//
//     const bool guests = miniConfig.get(&CMiniConfigValues::EnableGuests);
//
// Several values that must agree are read together through values() or under criticalSection().
class CMiniConfig : private zad::base::NoCopy
{
public:
    // (URL, ping URL) of one address of a service.
    using CUrlPair = std::pair<zad::base::CStringUtf8, zad::base::CStringUtf8>;

    CMiniConfig();

    template <class T>
    T get(T CMiniConfigValues::*member) const
    {
        zad::base::CCriticalSectionLock lock(m_lock);
        return m_values.*member;
    }
    // A copy of everything the document sets, taken at one moment.
    CMiniConfigValues values() const;
    // For a caller that reads or writes several members under one lock.
    zad::base::CCriticalSection& criticalSection() const noexcept { return m_lock; }

    // Reads the server's document (the root element of "miniConfigXML") into a fresh default copy
    // and puts it in place under the lock. All or nothing: a missing value attribute, a number
    // that does not convert, a missing "custom-options" or "rate-table", any XML error inside
    // "rate-table" and any error of a rule record other than an XML one leave the store as it
    // was and reach the caller. Missing elements keep their defaults and are warned about.
    void load(const zad::base::xml::CXmlElem& root);

    // Written by the application core at start and read when logging in again; loads keep it.
    zad::base::CStringUtf8 previousAuthentication() const;
    void setPreviousAuthentication(const zad::base::CStringUtf8& text);
    // The client's UTC time minus the server's at the last ConfigureClient, in seconds.
    std::int64_t serverClockOffset() const;
    void setServerClockOffset(std::int64_t seconds);
    // The tournament rules of the last RulesConfig (the built-in ones before any); loads of the
    // document keep them.
    Poker::CPrizeConfig prizeConfig() const;
    Poker::CLevelsConfig levelsConfig() const;
    // Both replaced together, under the store's lock.
    void setRules(const Poker::CPrizeConfig& prizes, const Poker::CLevelsConfig& levels);

    // The stakes table creation offers for a game type: the rummy entry fees (practice or real),
    // the Chinese units, or the low bets.
    std::vector<std::int64_t> allowedStakesForGameType(std::int32_t gameType, bool practice) const;
    // TableAllowedSeats without the counts the game type cannot seat; all of them for 0 and '#'.
    std::vector<std::uint32_t> allowedSeatsForGameType(std::int32_t gameType) const;
    bool isChineseScoringMethodAllowed(std::int32_t potType) const;
    // The maximum multiplier of the spin prize table of exactly that name; 0 when none.
    std::uint32_t spinPrizeMaxMultiplier(const zad::base::CStringUtf8& name) const;

    // The service URL of "AvatarURL", else the document's AvatarUrl.
    zad::base::CStringUtf8 avatarUrl() const;
    // The custom option's value; empty when there is none.
    zad::base::CStringUtf8 customOption(const zad::base::CStringUtf8& name) const;
    // The custom option as a number, the default when it is missing or empty; the list refresh
    // intervals come back jittered. A value that is not a number raises EConversionException; a
    // negative one gives the default.
    std::uint32_t customOptionUInt(const zad::base::CStringUtf8& name, std::uint32_t defaultValue) const;
    // One URL for a service name; empty when the service is not configured.
    zad::base::CStringUtf8 httpEndpointUrl(const zad::base::CStringUtf8& name) const;
    // Every (URL, ping URL) of a service name, in the endpoints' order.
    std::vector<CUrlPair> endpoints(const zad::base::CStringUtf8& name) const;
    std::vector<Poker::CHttpEndpoint> endpointsOfType(const zad::base::CStringUtf8& type) const;
    // An entry with an empty type and no endpoints when the type is not configured.
    Poker::CHttpEndpointType endpointType(const zad::base::CStringUtf8& type) const;

    // A URL from an endpoint value (which may hold "%option-path%") and an option value; an option
    // value with a scheme wins. An address without a scheme gets "https://".
    static zad::base::CStringUtf8 expandEndpointUrl(const zad::base::CStringUtf8& endpointValue,
                                                    const zad::base::CStringUtf8& optionValue);
    // Appends a path or query part with one "/" between and "&" for a second query.
    static void appendUrlPart(zad::base::CStringUtf8& url, const zad::base::CStringUtf8& part);

    // Readers of the document, one per element kind. A missing element keeps the destination
    // and logs a warning; a missing value attribute or a bad number raises.
    static void loadBoolValue(const zad::base::xml::CXmlElem& root, const char* key, bool& value);
    static void loadUIntValue(const zad::base::xml::CXmlElem& root, const char* key, std::uint32_t& value);
    static void loadFundsValue(const zad::base::xml::CXmlElem& root, const char* key, std::int64_t& value);
    static void loadFloatValue(const zad::base::xml::CXmlElem& root, const char* key, double& value);
    static void loadStrValue(const zad::base::xml::CXmlElem& root, const char* key,
                             zad::base::CStringUtf8& value);
    // Any XML error gives the default, silently.
    static std::int32_t loadEnumValue(const zad::base::xml::CXmlElem& root, const char* key,
                                      const CValueTextConverter& converter, std::int32_t defaultValue);
    // Replaces the list only when the element exists.
    static void loadEnumListValue(const zad::base::xml::CXmlElem& root, const char* key,
                                  const CValueTextConverter& converter, std::vector<std::int32_t>& list);
    // Empty the list, then the "item" values of the element `elementName` whose "name" is `key`;
    // false when there is no such element.
    static bool loadVector(const zad::base::xml::CXmlElem& root, const char* elementName, const char* key,
                           std::vector<std::uint32_t>& list, bool sort);
    static bool loadVector(const zad::base::xml::CXmlElem& root, const char* elementName, const char* key,
                           std::vector<std::int64_t>& list);
    static bool loadVector(const zad::base::xml::CXmlElem& root, const char* elementName, const char* key,
                           std::vector<double>& list, bool sort);
    static bool loadVector(const zad::base::xml::CXmlElem& root, const char* elementName, const char* key,
                           std::vector<zad::base::CStringUtf8>& list);
    // The endpoint groups of "reserved-endpoints" for this platform; on an XML error the list stays
    // empty, a warning is logged and false comes back.
    static bool loadHttpEndpoints(const zad::base::xml::CXmlElem& root,
                                  std::vector<Poker::CHttpEndpointType>& types);

private:
    mutable zad::base::CCriticalSection m_lock;
    CMiniConfigValues m_values;
    zad::base::CStringUtf8 m_previousAuthentication;
    std::int64_t m_serverClockOffset = 0;
    Poker::CPrizeConfig m_prizeConfig;
    Poker::CLevelsConfig m_levelsConfig;
};
