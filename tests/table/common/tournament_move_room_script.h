#pragma once

// The scripted room of the table-move room tests: tournament 9001 "Sunday" on "game1" with two
// tables, 401 "Final" and 409 "Final 2", and the room's TournamentSeatedDown that seats the
// player's first entry at one of them.

#include <cstdint>
#include <string>
#include <utility>

#include "protocol/core/message.h"
#include "protocol/core/self_holder.h"
#include "protocol/core/serializer.h"
#include "protocol/core/vec_holder.h"
#include "protocol/records/table_info.h"
#include "tests/support/game_room.h"
#include "tests/support/room_script.h"

namespace tablewindowtest
{

constexpr std::uint32_t kMoveTournament = 9001;
constexpr std::uint32_t kMoveFirstTable = 401;
constexpr std::uint32_t kMoveSecondTable = 409;

inline zad::test::RoomScriptOptions tournamentMoveScript()
{
    zad::test::RoomScriptOptions options;
    zad::test::ScriptTable first;
    first.id = kMoveFirstTable;
    first.name = "Final";
    first.tournamentId = kMoveTournament;
    first.server = "game1";
    zad::test::ScriptTable second = first;
    second.id = kMoveSecondTable;
    second.name = "Final 2";
    options.tables = {first, second};
    zad::test::ScriptTournament tournament;
    tournament.id = kMoveTournament;
    tournament.name = "Sunday";
    tournament.server = "game1";
    options.tournaments = {tournament};
    return options;
}

// The room seats the player's first entry at the table, with the table's record as the room
// lists it for the tournament.
inline void pushTournamentSeatedDown(zad::test::GameRoom& room, zad::test::RoomScript& script, std::uint32_t table)
{
    auto message = zad::test::GameRoom::create("TournamentSeatedDown");
    zad::test::GameRoom::setField(*message, "tournamentId", std::to_string(kMoveTournament));
    zad::test::GameRoom::setField(*message, "playerEntryIdx", "0");
    const auto tables = script.tournamentTables(0, kMoveTournament);
    const auto& list =
        tables->holderAs<Poker::CVecHolder<Poker::CTableInfo, Poker::CSerializer<Poker::ISerializable>>>("tables");
    for (const Poker::CTableInfo& info : list.values())
        if (info.m_id == table)
            message->holderAs<Poker::CSelfHolder<Poker::CTableInfo>>("info").value() = info;
    room.push("game1", std::move(message));
}

}  // namespace tablewindowtest
