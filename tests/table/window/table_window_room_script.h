#pragma once

// The scripted room's table of the table window room tests: table 116 "Ten", a ten-seat Hold'em
// table on "game1" whose recorded hand ends in an all-in.

#include <cstdint>

#include "tests/support/hand_fixture.h"
#include "tests/support/room_script.h"

namespace tablewindowtest
{

inline zad::test::RoomScriptOptions tenSeatRoomScript(std::uint32_t tableId)
{
    zad::test::RoomScriptOptions options;
    zad::test::ScriptTable table;
    table.id = tableId;
    table.name = "Ten";
    table.gameType = 'H';
    table.potType = 'U';
    table.smallBlind = 5;
    table.bigBlind = 10;
    table.seats = 10;
    table.players = 4;
    table.server = "game1";
    table.handFiles = {zad::test::handFixturesDir() + "/holdem_ten_seats_allin.hand"};
    options.tables = {table};
    return options;
}

}  // namespace tablewindowtest
