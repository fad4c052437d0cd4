#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "base/string_utf8.h"

namespace Poker
{
class CCardsSet;
class CTableInfo;
struct LevelStakes;
}  // namespace Poker

namespace Poker::gui
{
class CSkinLS;
}

namespace Poker::utils
{

// The short texts that lists, table windows, tournament dialogs and panels make of amounts,
// periods, stakes and cards. Free functions without state: texts come from the skin texts given
// (a dialog's own, or a CSkinLSImpl over the client skins manager) or from the global strings,
// the display money type from the formatter's data model (formatter_model.h). GUI thread.

// The key with its plural ending for the count in the language: "en" and "" give "-ending1" for
// 1 and "-ending0" otherwise; "ru" "-ending0" for 11 to 19 (modulo 100), "-ending1" for 1,
// "-ending2" for 2 to 4 and "-ending0" for the rest (modulo 10); the sign is ignored. Other
// languages keep the key as it is.
zad::base::CStringUtf8 pluralEnding(const zad::base::CStringUtf8& key, const zad::base::CStringUtf8& language,
                                    std::int32_t count);

// The amount written in the data model's display money type (formatMoneyAmount).
zad::base::CStringUtf8 formatAmountInCurrentCurrency(std::int64_t amount, std::int32_t moneyType, bool withPattern,
                                                     bool leadingZero, bool zeroFraction);
// The money text of the lists and questions: pattern and leading zero on, zero fraction off.
zad::base::CStringUtf8 moneyText(std::int64_t amount, std::int32_t moneyType);

// A period in days, hours, minutes and seconds by the skin's "common-format.date-time-period"
// formats (the shortest form the skin has for the value; exactly one day shows as 24 hours).
// With wrap, the result goes into "dlg.tournament-lobby.lbl-tournament-time-period" (or its
// "-past" form for a negative period) as %1. The formats are filled by formatIntegers.
zad::base::CStringUtf8 formatDateTimePeriod(const Poker::gui::CSkinLS& skin, std::int32_t seconds, bool wrap);
// formatDateTimePeriod without wrap; 0 is "common-string.seconds.short" with "0".
zad::base::CStringUtf8 formatDuration(std::int32_t seconds, const Poker::gui::CSkinLS& skin);
// The seconds rounded toward zero to whole days from a week on, to whole hours from a day on
// and to whole minutes from an hour on, for remaining times in the lists.
std::int32_t coarsenSeconds(std::int32_t seconds);

const zad::base::CStringUtf8& tableName(const Poker::CTableInfo& table);
// The stakes and buy-in cell of the tiled cash-table list; the range is the table's buy-in range
// (minimum, maximum) from the tables cache.
zad::base::CStringUtf8 tiledTableStakesText(const Poker::CTableInfo& table,
                                            const std::pair<std::int64_t, std::int64_t>& range,
                                            const Poker::gui::CSkinLS& skin);
// A tournament level's stakes in tournament chips: the first amount is the small blind, the unit
// cost in Chinese poker and the stake in ante-only games. The caller tells Chinese for the game
// types 'F', 'I', 'L', 'M', 'N', 'U' and ante only for the ante type 'D' or the game type 'K'.
zad::base::CStringUtf8 tournamentLevelStakesText(std::int64_t first, std::int64_t bigBlind, std::int64_t ante,
                                                 bool chinese, bool anteOnly, const Poker::gui::CSkinLS& skin);
// The same for a level of the levels table, whose big blind is twice the small blind.
zad::base::CStringUtf8 tournamentLevelStakesText(const Poker::LevelStakes& level, bool chinese, bool anteOnly,
                                                 const Poker::gui::CSkinLS& skin);

// Each card's value name and suit name without separators; an unknown (negative) card is "##".
zad::base::CStringUtf8 cardsText(const std::vector<std::int32_t>& codes);
// The cards of each part joined by " | ", or of the whole set when it has no parts.
zad::base::CStringUtf8 cardsSetText(const Poker::CCardsSet& cards);

}  // namespace Poker::utils
