#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace zad::test
{
class GameRoom;
class RoomScript;
}  // namespace zad::test

namespace zad::localroom
{

// The club owner history of the lobby, as if the room were one club: its cash tables are the
// club's tables and its tournaments the club's tournaments (`sitAndGoId` a Sit&Go, every other
// one scheduled), from the hands its tables keep (RoomScript::installClubOwnerHistory). Details of
// a table or tournament without results of the asking player's are refused with a Result and one
// line of the log.
void installClubOwnerHistory(zad::test::GameRoom& room, zad::test::RoomScript& script,
                             std::function<std::uint32_t(std::size_t connection)> playerOf,
                             std::uint32_t sitAndGoId);

}  // namespace zad::localroom
