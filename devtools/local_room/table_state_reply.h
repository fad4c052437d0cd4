#pragma once

// The answer to a table-state request, shared by the room's tables: a row per seated player
// (the lobby counts the rows as the table's players) and one per player in the table's wait
// list, in its order.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Poker
{
class CMessage;
}

namespace zad::localroom
{

struct SeatedRow
{
    std::uint32_t seat = 0;
    std::uint32_t playerId = 0;
    std::string nick;
    std::int64_t cash = 0;
};

std::unique_ptr<Poker::CMessage> makeTableStateReply(std::uint32_t requestId, std::uint32_t tableId,
                                                     const std::vector<SeatedRow>& rows,
                                                     const std::vector<SeatedRow>& waiting = {});

}  // namespace zad::localroom
