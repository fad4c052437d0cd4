/*
 * Pairs two parallel lists into a map of waiting entries per player, building the record aside
 * before moving it to the caller.
 */
#include "datamodel/tournament_player_status.h"

#include <utility>

namespace Poker::cdm
{

bool makeAwaitingRebuyInfo(std::uint32_t tableId, std::uint32_t secondsLeft,
                           const std::vector<std::uint32_t>& playerIdxs,
                           const std::vector<std::uint32_t>& playersEntryIdxs, CAwaitingRebuyInfo& out)
{
    if (playerIdxs.size() != playersEntryIdxs.size())
        return false;
    CAwaitingRebuyInfo record;
    record.tableId = tableId;
    record.secondsLeft = secondsLeft;
    // Players {7, 9, 7} with entries {0, 0, 1} give 7 -> {0, 1} and 9 -> {0}.
    for (std::size_t i = 0; i < playerIdxs.size(); ++i)
        record.waitingEntries[playerIdxs[i]].push_back(playersEntryIdxs[i]);
    out = std::move(record);
    return true;
}

}  // namespace Poker::cdm
