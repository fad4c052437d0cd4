#pragma once

#include <cstdint>

#include "base/string_utf8.h"

namespace Poker
{
class CTableInfo;
class CTournamentInfo;
}  // namespace Poker

namespace Poker::utils
{

class CSkinTextStyle;
class TTFilter;

// The matching rules shared by every list filter, on the choices of a TTFilter: the table and
// filters' own rules run after them. They read the currency cache and the mobile-application
// rule of the formatter's data model (formatter_model.h); without a model every currency has
// flag word 0 and the player is no mobile-application player. GUI thread.

// Whether rows of the money type pass the filter's money-type choice.
bool isMoneyTypeAccepted(const TTFilter& filter, std::int32_t moneyType);

// The shared table rule: money type, private mode, pot types, stake classes, the advanced
// options of every filter and the text test on the table's shown name.
bool matchTableRules(const TTFilter& filter, const Poker::CTableInfo& table, const CSkinTextStyle& style);
// The shared tournament rule: money type, private mode, buy-in classes, game types, the
// advanced options of every filter and the text test on the tournament's display name.
bool matchTournamentRules(const TTFilter& filter, const Poker::CTournamentInfo& tournament,
                          const CSkinTextStyle& style);

// The buy-in class of a tournament by buy-in plus entry fee (smallest units): 1 ultra (10000 and
// more), 2 high (2000 to 9999), 3 medium (500 to 1999), 4 low (1 to 499), 5 freeroll (0) and
// negative sums.
std::int32_t buyInClassOfSum(std::int64_t sum);
// Whether a tournament's level time (seconds) lies in the band that ends at the chosen speed:
// the band runs from the known speed before it (0 for the first) up to the chosen value,
// excluded. The known speeds are 180, 300, 480, 720, 900 and 4294967295.
bool isLevelTimeInBand(std::uint32_t levelTime, std::uint32_t chosen);

// The text test: true when the search text is empty, is part of the decimal table id of a
// tournament table (tableId not 0), or is contained in the name or, for a set style, in its
// label, without regard to letter case. The search text is plain text, no pattern.
bool matchSearchText(const zad::base::CStringUtf8& searchText, const zad::base::CStringUtf8& name,
                     const CSkinTextStyle& style, std::uint32_t tournamentTableId);

}  // namespace Poker::utils
