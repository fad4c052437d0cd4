#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/game_room.h"

namespace zad::localroom
{

// The seat rules the local room's cash and Chinese-poker tables share. Each table keeps a Seat of
// its own; these read and fill its common fields: used, human, connection, playerId, nick, stack
// and reserved (a SeatReservation).

constexpr std::uint32_t kNoSeat = 0xFFFFFFFFu;

// The seat of the connection's own client, or kNoSeat.
template <class Seat>
std::uint32_t clientSeatOf(const std::vector<Seat>& seats, int connection)
{
    for (std::uint32_t s = 0; s < seats.size(); ++s)
        if (seats[s].used && seats[s].human && seats[s].connection == connection)
            return s;
    return kNoSeat;
}

// Why the connection's client may not take `seat` now (code 0 when it may): no such seat, a seat
// of its own already, or the seat taken or held for another.
template <class Seat>
zad::test::RoomResult seatRefusal(const std::vector<Seat>& seats, int connection, std::int32_t seat)
{
    if (seat < 0 || static_cast<std::uint32_t>(seat) >= seats.size())
        return {1, -1, "no seat " + std::to_string(seat)};
    if (clientSeatOf(seats, connection) != kNoSeat)
        return {1, -1, "already seated"};
    const Seat& chair = seats[static_cast<std::size_t>(seat)];
    if (chair.used || chair.reserved.heldByOther(connection))
        return {1, -1, "the seat is taken"};
    return {0, -1, ""};
}

// The chair made the client's own, with `stack` and nothing of whoever sat there before.
template <class Seat>
void seatClient(Seat& chair, int connection, std::uint32_t playerId, const std::string& nick, std::int64_t stack)
{
    chair = Seat{};
    chair.used = true;
    chair.human = true;
    chair.connection = connection;
    chair.playerId = playerId;
    chair.nick = nick;
    chair.stack = stack;
}

}  // namespace zad::localroom
