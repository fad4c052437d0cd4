#pragma once

#include <cstdint>
#include <vector>

#include "base/string_utf8.h"

namespace Poker
{
class CPlayerInTournamentInfo;
class CTournamentInfo;
class CTournamentInfoEx;
class CTournamentPrizeDistribution;
}  // namespace Poker

namespace Poker::gui
{
class CSkinLS;
}

namespace Poker::utils
{

// The short texts that describe a tournament in the lobby lists, the tournament lobby, the
// tournament information dialog, the table's tournament panel and the registration dialogs: its
// name, game, speed, buy-in, knockout rewards, prizes and the price of rebuys and add-ons. Free
// functions without state; "client skin" texts come from the client skins manager's strings
// (then the global ones), amounts are money texts (moneyText, text_formatter.h). GUI thread.
//
// Records come from the server: sums of amounts saturate instead of overflowing, and a record
// the caches do not know arrives as a default one, which takes the plain branches.

// The name, or for a multi-flight tournament the final flight's form ("%1 - Final") or a
// qualifying flight's ("%1 - Phase %2 of %3", flights counted from 1), the skin's own templates
// first. Client skin.
zad::base::CStringUtf8 tournamentDisplayName(const Poker::CTournamentInfo& tournament);
// The speed class 1 to 6 of the level time (up to 180, 300, 480, 720, 900 seconds, longer) in
// decimal, and the global text of "common-string.tournament-speed-" + that class.
zad::base::CStringUtf8 tournamentSpeedNumber(const Poker::CTournamentInfo& tournament);
zad::base::CStringUtf8 tournamentSpeedText(const Poker::CTournamentInfo& tournament);
// Pot type (not for the open-face games), game type, then the rapid, multi-entry and re-entry
// texts of the skin. Client skin.
zad::base::CStringUtf8 tournamentGameText(const Poker::CTournamentInfo& tournament);
// The buy-in under the keys prefix + "buy-in", "buy-in-ticket", "freeroll" and
// "buy-in-entry-fee" of the given skin: the ticket text, the freeroll text, or the amounts apart
// (joined by " + ") or summed as the skin's "buy-in-entry-fee" text asks by holding a "+".
zad::base::CStringUtf8 buyInText(const Poker::CTournamentInfo& tournament, const Poker::gui::CSkinLS& skin,
                                 const zad::base::CStringUtf8& prefix);
// buyInText with the client skin and "dlg.tournament-info.".
zad::base::CStringUtf8 tournamentInfoBuyInText(const Poker::CTournamentInfo& tournament);
// tournamentGameText, "; ", tournamentInfoBuyInText.
zad::base::CStringUtf8 tournamentInfoGameAndBuyInText(const Poker::CTournamentInfo& tournament);
// The lobby's one line: name, play-money mark, ": ", buy-in, game and guarantee. Client skin.
zad::base::CStringUtf8 tournamentLobbyInfoText(const Poker::CTournamentInfo& tournament);
// The knockout, bounty and bounty-pro rewards after the common text (withCommon), ending with a
// line feed; a line feed alone when there is none. Client skin.
zad::base::CStringUtf8 knockoutRewardText(const Poker::CTournamentInfo& tournament, bool withCommon);
// The number of paid places of the distribution, or "common-string.none-value" when none is paid.
zad::base::CStringUtf8 placesPaidText(const std::vector<Poker::CTournamentPrizeDistribution>& distribution,
                                      const Poker::gui::CSkinLS& skin);
// A Spin&Go's prize: the undefined text while a drawn pool is 0, then the main pool, the second
// prize and the bounty pool (each merged into the main amount when of its money type), "0" when
// nothing is left to show. Global texts.
zad::base::CStringUtf8 spinAndGoPrizeText(const Poker::CTournamentInfoEx& tournament);
// The same without the bounty pool and without the "0"; empty when nothing is shown.
zad::base::CStringUtf8 prizePoolText(const Poker::CTournamentInfoEx& tournament);
// What the entry won: the ticket, the token, the main and second prizes and the special prize.
// Global texts.
zad::base::CStringUtf8 playerPrizeText(const Poker::CTournamentInfoEx& tournament,
                                       const Poker::CPlayerInTournamentInfo& player);
// The add-on's cost, with its fee by "dlg.tournament-lobby.lbl-rebuy-addon-fee-tip-row" when it
// has one.
zad::base::CStringUtf8 addonPriceText(const Poker::CTournamentInfoEx& tournament, const Poker::gui::CSkinLS& skin);
// The cost of `count` rebuys, with the fee (added once) by the skin's fee rows.
zad::base::CStringUtf8 rebuyAddonFeeTipRows(const Poker::CTournamentInfoEx& tournament,
                                            const Poker::gui::CSkinLS& skin, std::int64_t count);
// The caller's row key filled with the add-on's (rebuys') chips as %1 and price as %2; a "%3"
// of the row stays for the caller.
zad::base::CStringUtf8 addonTipRow(const Poker::CTournamentInfoEx& tournament, const zad::base::CStringUtf8& key,
                                   const Poker::gui::CSkinLS& skin);
zad::base::CStringUtf8 rebuyTipRow(const Poker::CTournamentInfoEx& tournament, const zad::base::CStringUtf8& key,
                                   const Poker::gui::CSkinLS& skin, std::int64_t count);

// Money types the tournament records carry in fields of their own, without a name on the wire:
// the entry fee's (the record's character after the prize distribution) and the second prize's
// money type and amount of the extended record.
std::int32_t entryFeeMoneyType(const Poker::CTournamentInfo& tournament);
std::int32_t secondPrizeMoneyType(const Poker::CTournamentInfoEx& tournament);
std::int64_t secondPrizeAmount(const Poker::CTournamentInfoEx& tournament);

}  // namespace Poker::utils
