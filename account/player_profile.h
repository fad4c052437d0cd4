#pragma once

#include <cstdint>
#include <vector>

#include "base/string_utf8.h"

namespace Poker::cc
{
class CWebServicesDataItem;
}

namespace Poker::gui
{
class CSkinLS;
}

namespace Poker::forms
{

// One tournament trophy of a player's profile: the address of its picture (also the key the
// trophies panel caches the picture under), its name as shown, and how often it was won.
struct CPlayerTrophyInfo
{
    zad::base::CStringUtf8 trophy;
    zad::base::CStringUtf8 name;
    std::int32_t count = 0;

    bool operator==(const CPlayerTrophyInfo& other) const
    {
        return trophy == other.trophy && name == other.name && count == other.count;
    }
};

// The account information panel's copy of a player's profile as the web API serves it ("data" /
// "attributes" of "users/me" and "users/<id>/profile"). Texts are empty until a reply fills them.
struct CPlayerProfileInfo
{
    zad::base::CStringUtf8 status;
    zad::base::CStringUtf8 joinedAt;
    zad::base::CStringUtf8 biggestPotWon;
    zad::base::CStringUtf8 bestTournamentCash;
    zad::base::CStringUtf8 biggestJackpotWon;
    zad::base::CStringUtf8 avatarUrl;
    zad::base::CStringUtf8 countryName;
    std::uint32_t countryId = 0;
    zad::base::CStringUtf8 name;
    // Card codes: rank = code / 4, suit = code mod 4, -1 an unknown card.
    std::vector<std::int32_t> favoriteHand;
    std::vector<std::int32_t> bestHand;
    std::vector<CPlayerTrophyInfo> trophies;
};

// "12; ;33" -> 12, 33: the pieces between ";" trimmed, empty ones dropped, each a signed decimal
// number. A piece that is no number raises EConversionException.
std::vector<std::int32_t> parseCardCodes(const zad::base::CStringUtf8& text);

// The text of a money member of "attributes": an object whose member names are money types as
// the decimal value of their letter ("82" for 'R') and whose values are amounts in the currency's
// smallest unit. "82" counts when present, else the smallest code; an object without members is
// 0 in 'R'; an absent member gives the empty text. A name or an amount that is no decimal number
// (or a name beyond one byte) raises EConversionException.
zad::base::CStringUtf8 formatMoneyMember(const Poker::cc::CWebServicesDataItem& attributes,
                                         const zad::base::CStringUtf8& name);

// The month a player joined: an ISO 8601 date and time in UTC shown in local time with the
// skin's "dlg.player-info-panel.joined-at-date-format" (else "MMMM yyyy"); a text that does not
// parse comes back as it is.
zad::base::CStringUtf8 formatJoinedAt(const zad::base::CStringUtf8& stamp, const Poker::gui::CSkinLS& strings);

// Reads the members of a profile reply's "attributes" into the profile. A member whose number,
// card piece, money name or amount is no decimal number counts as absent and is logged; trophies
// are replaced only when "tournament-trophies" is present.
void readPlayerProfile(const Poker::cc::CWebServicesDataItem& attributes, const Poker::gui::CSkinLS& strings,
                       CPlayerProfileInfo& profile);

// The favourite hand as the web API takes it: "<first>;<second>"; empty with fewer than two cards.
zad::base::CStringUtf8 favoriteHandText(const std::vector<std::int32_t>& cards);

// Whether a picture address that a reply chose may be fetched: https only (and the room's own
// service rule, isAcceptedServiceAddress), no user part, and no loopback, private-network,
// link-local or unspecified host unless it is the host of `roomUrl` (the web API address).
bool isFetchablePictureAddress(const zad::base::CStringUtf8& url, const zad::base::CStringUtf8& roomUrl);

// The most bytes a profile picture (avatar, trophy) may bring.
constexpr std::int64_t kMaxProfilePictureBytes = 2 * 1024 * 1024;

}  // namespace Poker::forms
