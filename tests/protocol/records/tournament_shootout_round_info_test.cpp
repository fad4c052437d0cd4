/*
 * Checks how shootout rounds, with their tables and players nested inside, are written, read,
 * printed and merged into a held list. The helpers player, round and marker build the inputs, and
 * distinct round and table ids let a test tell which copy of a round survived. A round is sent
 * either whole or as a short unchanged marker, and the merge relies on that difference. Oversized
 * counts must end in a failed stream, not in long loops.
 */
#include "protocol/records/tournament_shootout_round_info.h"

#include <chrono>

#include <gtest/gtest.h>

#include "protocol/core/in_stream.h"
#include "tests/protocol/records/record_test_util.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_tournament_shootout_round_info_test
{

namespace
{

using Poker::CTournamentShootoutRoundInfo;
using Poker::CTournamentShootoutRoundPlayerInfo;
using Poker::CTournamentShootoutRoundTableInfo;
using recordtest::Bytes;
using recordtest::bytesOf;
using recordtest::hex;
using recordtest::readAll;
using recordtest::str;

// Index and status are fixed because the tests tell players apart by pid and cash.
CTournamentShootoutRoundPlayerInfo player(std::uint32_t pid, std::int64_t cash)
{
    CTournamentShootoutRoundPlayerInfo p;
    p.m_pid = pid;
    p.m_idx = 1;
    p.m_cash = cash;
    p.m_status = 2;
    return p;
}

// Builds a whole round holding one table with two players. The three counters are plain fields set
// by hand, so they have to be kept in step with the table list here.
CTournamentShootoutRoundInfo round(std::uint32_t roundId, std::uint32_t tableId)
{
    CTournamentShootoutRoundInfo r;
    r.m_roundId = roundId;
    r.m_tournamentId = 77;
    r.m_roundNum = 1;
    r.m_roundTime = 300;
    r.m_numPlayers = 2;
    r.m_numTables = 1;
    r.m_numWinners = 1;
    CTournamentShootoutRoundTableInfo table;
    table.m_tableId = tableId;
    table.m_batch = 1;
    table.m_batchCount = 2;
    table.m_started = "2026-01-02 10:00:00";
    table.m_players = {player(5, 1500), player(6, -5)};
    r.m_tables.push_back(table);
    return r;
}

TEST(ShootoutRoundTest, DefaultSizes)
{
    // 15 bytes: kind 1, two four-byte ids, five one-byte varints and a table count of zero.
    EXPECT_EQ(bytesOf(CTournamentShootoutRoundInfo(), 248), hex({1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    // 4 for the table id, 1 each for batch and batch count, 21 for each of the two dates and 1 for
    // the player count make 49. An unset date is sent as a full 19-character zero date behind its
    // length.
    EXPECT_EQ(bytesOf(CTournamentShootoutRoundTableInfo(), 248).size(), 49u);
    EXPECT_EQ(bytesOf(CTournamentShootoutRoundPlayerInfo(), 248), hex({0, 0, 0, 0, 0, 0, 0}));
}

TEST(ShootoutRoundTest, UnchangedMarkerKeepsTheRound)
{
    CTournamentShootoutRoundInfo marker;
    marker.m_updateKind = CTournamentShootoutRoundInfo::kUpdateUnchanged;
    marker.m_roundId = 0x01020304;
    marker.m_tournamentId = 99;  // not sent
    const Bytes bytes = bytesOf(marker, 248);
    // Here the kind comes before the id, so a reader knows after one byte whether a whole round
    // follows.
    EXPECT_EQ(bytes, hex({2, 4, 3, 2, 1}));
    EXPECT_EQ(str(marker.toString(248)), "CTournamentShootoutRoundInfo(roundId=16909060 [UNCHANGED])");

    // The held round starts with id 9 and tournament 77. Reading the marker replaces the kind and
    // the round id only, so 77 must remain and the marker's own 99 must not show up.
    CTournamentShootoutRoundInfo held = round(9, 31);
    readAll(held, bytes, 248);
    EXPECT_EQ(held.m_updateKind, 2);
    EXPECT_EQ(held.m_roundId, 0x01020304u);
    EXPECT_EQ(held.m_tournamentId, 77u);
    EXPECT_EQ(held.m_roundTime, 300u);
    ASSERT_EQ(held.m_tables.size(), 1u);
    EXPECT_EQ(held.m_tables[0].m_players.size(), 2u);
}

TEST(ShootoutRoundTest, WholeRoundRoundTripAndText)
{
    const CTournamentShootoutRoundInfo r = round(4, 31);
    CTournamentShootoutRoundInfo back;
    // Reading into a longer list must leave exactly the one table sent, not three.
    back.m_tables.resize(3);  // surplus tables go
    readAll(back, bytesOf(r, 248), 248);
    EXPECT_EQ(str(back.toString(248)), str(r.toString(248)));
    EXPECT_EQ(str(r.toString(248)),
              "CTournamentShootoutRoundInfo(roundId=4 tournamentId=77 roundNum=1 roundTime=300, numPlayers=2, "
              "numTables=1, numWinners=1\n"
              "        tables=[\n"
              "        [1] Table {tableId=31, batch=1/2, started=2026-01-02 10:00:00, ended=0000-00-00 00:00:00, "
              "players=[Player {pid=5,idx=1,cash=1500,status=2} Player {pid=6,idx=1,cash=-5,status=2} ]}\n"
              "])");
}

TEST(ShootoutRoundTest, WireDetails)
{
    // cash -5 is the single compact byte 0x25.
    EXPECT_EQ(bytesOf(player(0, -5), 248), hex({0, 0, 0, 0, 1, 0x25, 2}));
    // 128 tables: the count is 80 01.
    CTournamentShootoutRoundInfo r;
    // 128 is the smallest count that needs two varint bytes. They start at offset 14, behind the
    // fixed part of a default round.
    r.m_tables.resize(128);
    const Bytes bytes = bytesOf(r, 248);
    EXPECT_EQ(bytes[14], 0x80);
    EXPECT_EQ(bytes[15], 0x01);
    EXPECT_EQ(bytes.size(), 16u + 128u * 49u);
    CTournamentShootoutRoundInfo back;
    readAll(back, bytes, 248);
    EXPECT_EQ(back.m_tables.size(), 128u);
    // idx and status are one byte, read back unsigned.
    CTournamentShootoutRoundPlayerInfo wide = player(1, 0);
    // One byte keeps only 300 - 256 = 44. The status 200 fits and must come back as 200, not as
    // the -56 of a signed byte.
    wide.m_idx = 300;
    wide.m_status = 200;
    CTournamentShootoutRoundPlayerInfo p;
    readAll(p, bytesOf(wide, 248), 248);
    EXPECT_EQ(p.m_idx, 44u);
    EXPECT_EQ(p.m_status, 200u);
}

// A count is only a claim by the sender. The reader has to stop when the data ends, however many
// elements were announced.
TEST(ShootoutRoundTest, HugeCountsStopAtTheEndOfTheData)
{
    struct Case
    {
        const char* what;
        Bytes bytes;
        std::size_t tables;
    };
    // Round header: kind 1, round id, tournament id, five varints, then a table count.
    const Bytes header = hex({1, 1, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0});
    // The varint form of 4294967295, the largest 32-bit count.
    const Bytes maxCount = hex({0xFF, 0xFF, 0xFF, 0xFF, 0x0F});
    Bytes noTables = header;
    noTables.insert(noTables.end(), maxCount.begin(), maxCount.end());
    Bytes oneTable = noTables;
    const Bytes table = bytesOf(round(1, 8).m_tables[0], 248);
    oneTable.insert(oneTable.end(), table.begin(), table.end());
    // A table claiming 4,294,967,295 players followed by one player.
    Bytes hugePlayers = header;
    // Announces one table. The ten bytes that follow are its id 8, batch, batch count and two
    // empty dates, which leaves the player count as the next value.
    hugePlayers.push_back(1);
    for (int b : {8, 0, 0, 0, 0, 0, 0, 0, 0, 0})
        hugePlayers.push_back(static_cast<std::uint8_t>(b));
    hugePlayers.insert(hugePlayers.end(), maxCount.begin(), maxCount.end());
    const Bytes onePlayer = bytesOf(player(5, 1), 248);
    hugePlayers.insert(hugePlayers.end(), onePlayer.begin(), onePlayer.end());

    // In the last row the table breaks off among its players, so the round drops it and ends with
    // none. A table that arrived complete is kept even though the stream fails after it.
    const Case cases[] = {
        {"no table follows", noTables, 0},
        {"one table follows", oneTable, 1},
        {"huge player count", hugePlayers, 0},
    };
    for (const Case& c : cases)
    {
        const auto start = std::chrono::steady_clock::now();
        CTournamentShootoutRoundInfo back;
        Poker::CInStream in(c.bytes.data(), c.bytes.size(), 248);
        back.read(in);
        EXPECT_TRUE(in.failed()) << c.what;
        EXPECT_EQ(back.m_tables.size(), c.tables) << c.what;
        // A generous limit that a loop or an allocation over four billion elements would be likely
        // to exceed.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1)) << c.what;
        // A record left half read must still be printable.
        EXPECT_NO_THROW(back.toString(248));
    }
    // The table itself keeps the players that arrived.
    CTournamentShootoutRoundTableInfo t;
    // Skips the 14 header bytes and the table count, so the data starts at the table itself.
    Bytes tableBytes(hugePlayers.begin() + 15, hugePlayers.end());
    Poker::CInStream in(tableBytes.data(), tableBytes.size(), 248);
    t.read(in);
    EXPECT_TRUE(in.failed());
    ASSERT_EQ(t.m_players.size(), 1u);
    EXPECT_EQ(t.m_players[0].m_pid, 5u);
}

// Keeps the list order, so comparing the result checks the order of the rounds as well as their
// presence.
std::vector<std::uint32_t> idsOf(const std::vector<CTournamentShootoutRoundInfo>& rounds)
{
    std::vector<std::uint32_t> ids;
    for (const auto& r : rounds)
        ids.push_back(r.m_roundId);
    return ids;
}

// Kind 2 is the unchanged mark; the merge cases pass 3 for a kind that has no meaning to the
// reader.
CTournamentShootoutRoundInfo marker(std::uint32_t roundId, std::int32_t kind = 2)
{
    CTournamentShootoutRoundInfo r;
    r.m_roundId = roundId;
    r.m_updateKind = kind;
    return r;
}

// The received list decides which rounds stay: one that is not listed goes, and a marker only
// confirms a round already held. Held rounds keep their order and new ones go to the end, so round
// 4 lands last although it was received first.
TEST(ShootoutRoundTest, Merge)
{
    struct Case
    {
        const char* what;
        std::vector<CTournamentShootoutRoundInfo> received;
        std::vector<std::uint32_t> ids;
        // Held rounds own tables 11 to 13 and received whole rounds 90 or 94, so the id shows
        // whether a round was kept or replaced.
        std::vector<std::uint32_t> tableIds;  // the first table of each round after the merge
    };
    const Case cases[] = {
        {"whole round replaces", {marker(1), round(2, 90), marker(3)}, {1, 2, 3}, {11, 90, 13}},
        {"unchanged markers keep everything", {marker(1), marker(2), marker(3)}, {1, 2, 3}, {11, 12, 13}},
        {"an unknown kind keeps a kept round", {marker(1, 3), marker(2), marker(3)}, {1, 2, 3}, {11, 12, 13}},
        {"a round not listed is removed", {marker(1), marker(3)}, {1, 3}, {11, 13}},
        {"a new whole round is appended", {round(4, 94), marker(1), marker(2), marker(3)}, {1, 2, 3, 4},
         {11, 12, 13, 94}},
        {"a marker of an unknown round is dropped", {marker(1), marker(2), marker(3), marker(5)}, {1, 2, 3},
         {11, 12, 13}},
        {"an empty list removes all", {}, {}, {}},
    };
    for (const Case& c : cases)
    {
        // Rebuilt for each case because the merge changes the list in place.
        std::vector<CTournamentShootoutRoundInfo> kept{round(1, 11), round(2, 12), round(3, 13)};
        Poker::mergeShootoutRounds(kept, c.received);
        EXPECT_EQ(idsOf(kept), c.ids) << c.what;
        std::vector<std::uint32_t> tableIds;
        // A round without tables counts as 0, which avoids indexing an empty list and reveals a
        // marker stored in place of real data.
        for (const auto& r : kept)
            tableIds.push_back(r.m_tables.empty() ? 0 : r.m_tables[0].m_tableId);
        EXPECT_EQ(tableIds, c.tableIds) << c.what;
        // Markers are consumed by the merge; if one were stored, the held list would contain a
        // round without content.
        for (const auto& r : kept)
            EXPECT_FALSE(r.isUnchanged()) << c.what;
    }
}

}  // namespace

}  // namespace zad_tournament_shootout_round_info_test
