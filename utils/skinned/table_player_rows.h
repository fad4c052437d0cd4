#pragma once

#include <cstdint>

#include "base/string_utf8.h"
#include "protocol/records/table_player_info.h"

namespace Poker::cdm
{
class CCountriesCache;
}

namespace Poker::utils
{

// One row of a list of a table's players: the player record and the block the row belongs to
// (0 the table's players and free seats; the lists that add a wait list put it in later blocks).
class CTablePlayerInfoEx : public Poker::CTablePlayerInfo
{
public:
    CTablePlayerInfoEx() = default;
    CTablePlayerInfoEx(const Poker::CTablePlayerInfo& player, std::int32_t kind)
        : Poker::CTablePlayerInfo(player), rowKind(kind)
    {
    }

    std::int32_t rowKind = 0;
};

// The order of such rows by a list column: blocks by kind, smallest first, in both directions;
// within a block "player" by the shown name byte by byte, "country" and "country-flag" by the
// country choosers' order, "cash" as signed and "num-entries" as unsigned numbers, as asked; any
// other column never less. A strict weak order.
bool playerRowLess(const CTablePlayerInfoEx& a, const CTablePlayerInfoEx& b, const zad::base::CStringUtf8& column,
                   bool ascending, const Poker::cdm::CCountriesCache& countries);

}  // namespace Poker::utils
