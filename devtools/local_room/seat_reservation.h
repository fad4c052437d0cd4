#pragma once

// A seat held for a player between its reservation and its sitting down (the buy-in dialog's
// time), shared by the room's tables.

#include <cstdint>
#include <string>
#include <utility>

namespace zad::localroom
{

struct SeatReservation
{
    int by = -1;              // the reserving connection; -1: not held
    std::uint32_t player = 0;  // the reserving player
    std::string nick;

    bool held() const { return by >= 0; }
    bool heldByOther(int connection) const { return by >= 0 && by != connection; }

    void hold(int connection, std::uint32_t playerId, std::string name)
    {
        by = connection;
        player = playerId;
        nick = std::move(name);
    }

    void release()
    {
        by = -1;
        player = 0;
        nick.clear();
    }
};

}  // namespace zad::localroom
