#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "base/string_utf8.h"

namespace Poker::cc
{

// The start parameters every page of the room receives in its address: the page logs the player
// in with "auth" and adapts its look to the rest. Gathered by the application manager.
struct WebStartParameters
{
    zad::base::CStringUtf8 auth;  // the session's authentication text; a secret
    std::int32_t utcOffsetMinutes = 0;
    zad::base::CStringUtf8 skin;
    std::uint32_t playerId = 0;
    zad::base::CStringUtf8 locale;      // the strings' language; empty reads as "en"
    zad::base::CStringUtf8 clientKind;  // "desktop"; left out when empty
    zad::base::CStringUtf8 servicesUrl;
    zad::base::CStringUtf8 webApiUrl;
    zad::base::CStringUtf8 design;  // "phone", "tablet" or "desktop"
    // Host names (lower case) of the room's own web servers: only https addresses on one of them
    // carry "auth", so that the session never leaves for a foreign site or in the clear.
    std::vector<zad::base::CStringUtf8> roomHosts;
};

using WebUrlPairs = std::vector<std::pair<zad::base::CStringUtf8, zad::base::CStringUtf8>>;

// Sets one query parameter: the first item of that key goes and (key, value) is appended at the
// end of the query; without a query one is started. Key and value are percent-encoded as UTF-8
// (everything but letters, digits and "-._~"), so "&", "#", "=" and "@" in them stay data. A
// fragment of the address stays at its end.
zad::base::CStringUtf8 appendUrlParameters(const zad::base::CStringUtf8& url, const zad::base::CStringUtf8& key,
                                           const zad::base::CStringUtf8& value);

// The page address with the start parameters in their fixed order ("auth", "channel", "tz",
// "skin", "playerId", "locale", "client", "services-url" for "file://" pages, "webApiUrl" for
// "widgetType=" pages, "design"), then the caller's pairs whose key and value are both set. A
// base that isAbsolutePageAddress refuses gives an empty result, which the caller reports. A valid
// result is given fully encoded with "@" in its query as "%40"; an address Qt cannot parse is given
// as built.
zad::base::CStringUtf8 buildWebUrl(const zad::base::CStringUtf8& base, const WebStartParameters& parameters,
                                   const WebUrlPairs& extra = WebUrlPairs());

// True for an address with a scheme, and a host when the scheme is http or https: an empty or
// relative address names no page.
bool isAbsolutePageAddress(const zad::base::CStringUtf8& url);

// True for an https address whose host is one of the hosts (compared without letter case).
bool isRoomAddress(const zad::base::CStringUtf8& url, const std::vector<zad::base::CStringUtf8>& roomHosts);

// Percent-encoding of a query key or value (see appendUrlParameters).
zad::base::CStringUtf8 encodeQueryPart(const zad::base::CStringUtf8& text);

}  // namespace Poker::cc
