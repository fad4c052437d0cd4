#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "devtools/local_room/cash_table.h"
#include "devtools/local_room/multi_table_tournament.h"
#include "protocol/core/message.h"

namespace zad::localroom
{

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_multi_table_tournament_test
{
namespace
{

std::string stepText(const BalanceStep& step)
{
    switch (step.kind)
    {
    case BalanceStep::Kind::None:
        return "none";
    case BalanceStep::Kind::Break:
        return "break " + std::to_string(step.from);
    case BalanceStep::Kind::Move:
        return "move " + std::to_string(step.from) + " to " + std::to_string(step.to);
    }
    return "?";
}

TEST(MultiTableBalanceTest, ATableBreaksWhenTheRestFitElseTheFullestGivesToTheEmptiest)
{
    const struct
    {
        const char* name;
        std::vector<TableCount> tables;
        std::string expected;
    } cases[] = {
        {"full tables", {{1, 6}, {2, 6}, {3, 6}}, "none"},
        {"one short", {{1, 6}, {2, 6}, {3, 5}}, "none"},
        {"two short: the lowest id of the fullest gives", {{1, 6}, {2, 6}, {3, 4}}, "move 1 to 3"},
        {"the emptiest takes, the lowest id of equals", {{1, 4}, {2, 6}, {3, 4}}, "move 2 to 1"},
        {"thirteen left need three tables", {{1, 5}, {2, 5}, {3, 3}}, "move 1 to 3"},
        {"twelve fit on two: the emptiest breaks", {{1, 5}, {2, 3}, {3, 4}}, "break 2"},
        {"of equals the highest id breaks", {{1, 4}, {2, 4}, {3, 4}}, "break 3"},
        {"the table to break is in a hand", {{1, 4}, {2, 4}, {3, 4, false}}, "none"},
        {"another table's hand does not hold a break", {{1, 4, false}, {2, 4}, {3, 4}}, "break 3"},
        {"eleven left, the emptiest breaks before any move", {{1, 2}, {2, 6}, {3, 3}}, "break 1"},
        {"two tables to one", {{1, 3}, {2, 3}}, "break 2"},
        {"the last two players meet", {{1, 1}, {2, 1}}, "break 2"},
        {"an empty table goes", {{1, 5}, {2, 0}}, "break 2"},
        {"heads-up table fed", {{1, 6}, {2, 2}}, "move 1 to 2"},
        {"the table to give from is in a hand", {{1, 6, false}, {2, 2}}, "none"},
        {"the final table", {{1, 6}}, "none"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(stepText(nextBalanceStep(c.tables, 6)), c.expected);
    }
    EXPECT_EQ(emptiestTable({{7, 4}, {5, 3}, {6, 3}}), 5u);
    EXPECT_EQ(emptiestTable({}), 0u);
}

TEST(MultiTablePlacesTest, PlayersOutAtTheSameStepFinishByTheirChipsThenTableThenSeat)
{
    const std::vector<std::int64_t> prizes{900, 500, 300};
    const struct
    {
        const char* name;
        std::vector<TableBustOut> out;
        std::uint32_t left;
        // player -> place, prize; in the order they finished (the worst first)
        std::vector<std::pair<std::uint32_t, std::int32_t>> places;
        std::vector<std::int64_t> paid;
    } cases[] = {
        {"two tables, more chips finish higher",
         {{{11, "a", 300, 2, -1}, 9505}, {{12, "b", 800, 0, -1}, 9504}},
         7,
         {{11, 9}, {12, 8}},
         {0, 0}},
        {"equal chips: the lower table finishes higher",
         {{{21, "c", 500, 1, -1}, 9506}, {{22, "d", 500, 4, -1}, 9504}},
         7,
         {{21, 9}, {22, 8}},
         {0, 0}},
        {"equal chips at one table: the lower seat finishes higher",
         {{{31, "e", 500, 5, -1}, 9505}, {{32, "f", 500, 1, -1}, 9505}},
         4,
         {{31, 6}, {32, 5}},
         {0, 0}},
        {"into the paid places",
         {{{41, "g", 100, 0, -1}, 9504}, {{42, "h", 200, 3, -1}, 9505}},
         2,
         {{41, 4}, {42, 3}},
         {0, 300}},
        {"one out", {{{51, "i", 100, 0, -1}, 9504}}, 1, {{51, 2}}, {500}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::vector<MultiTableFinisher> placed = placeOuts(c.out, c.left, prizes);
        ASSERT_EQ(placed.size(), c.places.size());
        for (std::size_t i = 0; i < placed.size(); ++i)
        {
            EXPECT_EQ(placed[i].player.playerId, c.places[i].first);
            EXPECT_EQ(placed[i].player.place, c.places[i].second);
            EXPECT_EQ(placed[i].player.prize, c.paid[i]);
        }
    }
}

CashTableConfig tournamentTable(std::uint32_t id)
{
    CashTableConfig c;
    c.id = id;
    c.name = "Evening table";
    c.seats = 6;
    c.scriptedPlayers = 0;
    c.tournamentId = 504;
    c.levels = {{10, 20}, {20, 40}};
    c.smallBlind = 10;
    c.bigBlind = 20;
    c.stepMs = 10;
    c.handPauseMs = 20;
    c.turnTimeoutMs = 50;
    c.placesByTournament = true;
    return c;
}

// Plays the table until it is between hands (its hand over) at the clock given.
void toHandsEnd(CCashTable& table, Clock::time_point& now)
{
    for (int i = 0; i < 5000 && !table.betweenHands(); ++i)
    {
        now += std::chrono::milliseconds(5);
        table.advance(now);
    }
    ASSERT_TRUE(table.betweenHands());
}

// Advances into the next hand: its blinds are posted at once.
void toNextHand(CCashTable& table, Clock::time_point& now)
{
    const std::size_t hands = table.handsCompleted();
    for (int i = 0; i < 5000 && table.betweenHands(); ++i)
    {
        now += std::chrono::milliseconds(5);
        table.advance(now);
    }
    ASSERT_FALSE(table.betweenHands());
    ASSERT_EQ(table.handsCompleted(), hands);
}

TEST(MultiTableSeatsTest, AMovedPlayerTakesTheSeatTheButtonReachesLastAndTheNextBigBlindIsKnown)
{
    CCashTable table(tournamentTable(9504), 5);
    // Before any hand the button is at the last seat: the seats fill from it backwards.
    std::vector<std::int32_t> seats;
    for (std::uint32_t p = 11; p <= 13; ++p) seats.push_back(table.seatPlayer({p, "p" + std::to_string(p), 1000}));
    EXPECT_EQ(seats, (std::vector<std::int32_t>{5, 4, 3}));
    EXPECT_EQ(table.seatPlayer({12, "p12", 1000}), -1) << "a player sits once";
    EXPECT_EQ(table.seatPlayer({19, "broke", 0}), -1) << "no chips, no seat";

    // The player named as the next big blind is the one who posts it, hand after hand, and a
    // player moving in sits just behind the button.
    Clock::time_point now{};
    for (int hand = 0; hand < 4; ++hand)
    {
        SCOPED_TRACE(hand);
        const std::uint32_t big = table.nextBigBlindPlayer();
        ASSERT_NE(big, 0u);
        const std::int64_t before = table.chipsOf(big);
        toNextHand(table, now);
        EXPECT_EQ(table.chipsOf(big), before - 20);
        EXPECT_FALSE(table.takePlayer(big)) << "nobody leaves in the middle of a hand";
        toHandsEnd(table, now);
    }
    // After the hands the button sits at one of the players: the newcomer takes the free seat
    // just before it, which the button reaches last.
    const std::int32_t newcomer = table.seatPlayer({14, "p14", 1000});
    ASSERT_GE(newcomer, 0);
    std::set<std::int32_t> taken{5, 4, 3};
    EXPECT_EQ(taken.count(newcomer), 0u);
    // Heads-up the button posts the small blind: the other player the big one.
    CCashTable pair(tournamentTable(9505), 6);
    pair.seatPlayer({17, "p17", 500});
    pair.seatPlayer({18, "p18", 500});
    const std::uint32_t big = pair.nextBigBlindPlayer();
    Clock::time_point later{};
    toNextHand(pair, later);
    EXPECT_EQ(pair.chipsOf(big), 480);
}

TEST(MultiTableSeatsTest, APlayerTakenBetweenHandsLeavesWithItsChipsAndCannotActThere)
{
    CCashTable table(tournamentTable(9504), 7);
    constexpr int kClient = 4;
    table.seatPlayer({11, "p11", 1000});
    table.seatPlayer({12, "p12", 1000});
    table.seatPlayer({13, "client", 1200, true, kClient});
    Clock::time_point now{};
    toNextHand(table, now);
    toHandsEnd(table, now);
    const std::int64_t chips = table.chipsOf(13);
    const std::optional<MovingPlayer> moved = table.takePlayer(13);
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->chips, chips);
    EXPECT_TRUE(moved->human);
    EXPECT_EQ(moved->connection, kClient);
    EXPECT_EQ(table.chipsOf(13), -1);
    EXPECT_EQ(table.playerCount(), 2u);
    EXPECT_FALSE(table.takePlayer(13));
    // The hands go on without it: its actions there are refused.
    toNextHand(table, now);
    EXPECT_NE(table.play(kClient, 2, 0).code, 0);
    EXPECT_NE(table.play(kClient, 1, 0).code, 0);
    // A tournament table seats its players itself.
    EXPECT_NE(table.reserve(kClient, 0, 13, "client").code, 0);
}

// A tournament's chips stay at its table: a client who leaves the table or loses its connection
// keeps its seat, its turns folded, and goes out only when its chips are gone.
TEST(MultiTableSeatsTest, ALeavingOrLostClientKeepsItsSeatAndChips)
{
    for (const bool lost : {false, true})
    {
        SCOPED_TRACE(lost ? "connection lost" : "left the table");
        CCashTable table(tournamentTable(9505), 9);
        constexpr int kClient = 6;
        table.seatPlayer({11, "p11", 1000});
        table.seatPlayer({12, "p12", 1000});
        table.seatPlayer({13, "client", 1000, true, kClient});
        if (lost)
            table.disconnected(kClient);
        else
            EXPECT_EQ(table.standUp(kClient).code, 0);
        EXPECT_EQ(table.chipsOf(13), 1000);
        Clock::time_point now{};
        for (int hand = 0; hand < 3; ++hand)
        {
            toNextHand(table, now);
            toHandsEnd(table, now);
        }
        EXPECT_GE(table.chipsOf(13), 0);
        std::int64_t chips = 0;
        for (const std::uint32_t player : {11u, 12u, 13u}) chips += std::max<std::int64_t>(0, table.chipsOf(player));
        EXPECT_EQ(chips, 3000) << "no chips gone with the player";
    }
}

// A seeded tournament on a clock of its own, from the start to the winner, with a client entry
// (never acting: its turns time out).
// The levels follow the tournament's clock from its start; each tells the seconds to the next,
// and the last level, which lasts to the end, tells none (it counted a level's length again, so
// that a client's countdown ran out while the level stayed).
TEST(MultiTableTournamentTest, EachLevelCountsDownToTheNextAndTheLastToNone)
{
    MultiTableConfig config;
    config.tournamentId = 504;
    config.name = "Evening";
    config.tableIds = {9504, 9505};
    config.seats = 6;
    config.chips = 1500;
    config.levels = {{10, 20}, {15, 30}, {25, 50}};
    config.levelMs = 4000;
    config.stepMs = 5;
    config.handPauseMs = 10;
    config.turnTimeoutMs = 40;
    const Clock::time_point start = Clock::time_point{} + std::chrono::seconds(1);
    config.startAt = start;
    CMultiTableTournament tournament(config, 7);
    const auto nobody = [](std::uint32_t) { return -1; };
    ASSERT_TRUE(tournament.advance(start, nobody).started);
    const struct
    {
        int ms;
        std::size_t level;
        std::int32_t seconds;
    } moments[] = {{0, 0, 4}, {3999, 0, 1}, {4000, 1, 4}, {7500, 1, 1}, {8000, 2, 0}, {20000, 2, 0}};
    for (const auto& moment : moments)
    {
        SCOPED_TRACE(moment.ms);
        const Clock::time_point at = start + std::chrono::milliseconds(moment.ms);
        EXPECT_EQ(tournament.level(at), moment.level);
        EXPECT_EQ(tournament.levelSecondsLeft(at), moment.seconds);
    }
}

TEST(MultiTableTournamentTest, ASeededTournamentPlaysToOneWinnerWithTheTablesBalanced)
{
    constexpr std::uint32_t kClientId = 100;
    constexpr int kConnection = 5;
    MultiTableConfig config;
    config.tournamentId = 504;
    config.name = "Evening";
    config.tableIds = {9506, 9504, 9505};
    config.seats = 6;
    config.chips = 1500;
    config.levels = {{10, 20}, {15, 30}, {25, 50}, {50, 100}, {75, 150}, {100, 200}, {200, 400}, {400, 800}};
    config.levelMs = 4000;
    config.prizes = {18000, 10800, 7200};
    config.stepMs = 5;
    config.handPauseMs = 10;
    config.turnTimeoutMs = 40;
    Clock::time_point now{};
    config.startAt = now + std::chrono::seconds(1);
    CMultiTableTournament tournament(config, 31);
    ASSERT_EQ(tournament.enter(kClientId, "client").code, 0);
    EXPECT_NE(tournament.enter(kClientId, "client").code, 0) << "one entry a player";
    const auto connectionOf = [](std::uint32_t player) { return player == kClientId ? kConnection : -1; };

    std::vector<TableMove> clientMoves;
    std::size_t balancingMovesChecked = 0;
    std::map<std::uint32_t, std::int32_t> places;
    std::map<std::uint32_t, std::int64_t> prizes;
    std::set<std::uint32_t> broken;
    bool started = false;
    std::uint32_t finalTable = 0;
    std::int32_t clientPlace = 0;
    for (int i = 0; i < 400000 && tournament.state() != CMultiTableTournament::State::Finished; ++i)
    {
        // Who each table would give: its next big blind (unless the hand now ending changes it).
        std::map<std::uint32_t, std::uint32_t> nextBigBlind;
        for (const CCashTable* table : tournament.liveTables())
            nextBigBlind[table->config().id] = table->nextBigBlindPlayer();
        now += std::chrono::milliseconds(5);
        MultiTableStep step = tournament.advance(now, connectionOf);
        std::set<std::uint32_t> gaveAlready;
        for (const TableMove& move : step.moves)
        {
            const bool broken = std::count(step.broken.begin(), step.broken.end(), move.fromTable) != 0;
            const bool bust = std::any_of(step.finished.begin(), step.finished.end(),
                                          [&](const MultiTableFinisher& f) { return f.tableId == move.fromTable; });
            if (!broken && !bust && gaveAlready.insert(move.fromTable).second)
            {
                EXPECT_EQ(move.playerId, nextBigBlind[move.fromTable]) << "a balancing move takes the next big blind";
                ++balancingMovesChecked;
            }
        }
        if (step.started)
        {
            started = true;
            ASSERT_EQ(tournament.entrants().size(), 18u);
            ASSERT_EQ(tournament.liveTables().size(), 3u);
            for (const CCashTable* table : tournament.liveTables()) EXPECT_EQ(table->playerCount(), 6u);
            EXPECT_NE(tournament.enter(101, "late").code, 0) << "no entries once under way";
        }
        for (const TableMove& move : step.moves)
        {
            EXPECT_NE(move.fromTable, move.toTable);
            EXPECT_GE(move.seat, 0);
            if (move.human)
            {
                clientMoves.push_back(move);
                EXPECT_EQ(tournament.tableOf(kClientId), move.toTable);
            }
        }
        for (const std::uint32_t table : step.broken)
        {
            EXPECT_TRUE(broken.insert(table).second);
            EXPECT_EQ(tournament.table(table)->playerCount(), 0u);
        }
        for (const MultiTableFinisher& each : step.finished)
        {
            EXPECT_TRUE(places.emplace(each.player.playerId, each.player.place).second) << "placed once";
            prizes[each.player.playerId] = each.player.prize;
            if (each.player.playerId == kClientId)
            {
                clientPlace = each.player.place;
                EXPECT_EQ(each.player.connection, kConnection);
            }
        }
        if (step.finalTable)
        {
            EXPECT_EQ(finalTable, 0u);
            finalTable = tournament.finalTableId();
        }
        if (!started)
            continue;
        // The chips stay at the tables; a broken table stays empty.
        std::int64_t chips = 0;
        bool allBetweenHands = true;
        std::vector<TableCount> counts;
        for (const CCashTable* table : tournament.liveTables())
        {
            chips += table->chipsAtTable();
            allBetweenHands = allBetweenHands && table->betweenHands();
            counts.push_back({table->config().id, table->playerCount(), table->betweenHands()});
            EXPECT_EQ(broken.count(table->config().id), 0u);
        }
        ASSERT_EQ(chips, 18 * 1500);
        // With every table between hands the balancing has nothing left to do: as many tables
        // as the players need, none two players short of another.
        if (allBetweenHands && tournament.state() == CMultiTableTournament::State::Playing)
        {
            EXPECT_EQ(nextBalanceStep(counts, 6).kind, BalanceStep::Kind::None) << i;
            const std::uint32_t left = tournament.playersLeft();
            EXPECT_EQ(counts.size(), std::max<std::size_t>(1, (left + 5) / 6));
        }
    }
    ASSERT_EQ(tournament.state(), CMultiTableTournament::State::Finished);
    // Every player in one place, 1 to 18, the prizes to the first three.
    ASSERT_EQ(places.size(), 18u);
    std::set<std::int32_t> seen;
    for (const auto& [player, place] : places) seen.insert(place);
    EXPECT_EQ(seen.size(), 18u);
    EXPECT_EQ(*seen.begin(), 1);
    EXPECT_EQ(*seen.rbegin(), 18);
    for (const auto& [player, place] : places)
        EXPECT_EQ(prizes[player], place <= 3 ? config.prizes[static_cast<std::size_t>(place - 1)] : 0);
    EXPECT_EQ(broken.size(), 2u);
    EXPECT_GE(balancingMovesChecked, 1u) << "the run balanced its tables at least once";
    ASSERT_NE(finalTable, 0u);
    EXPECT_EQ(broken.count(finalTable), 0u);
    // The client was moved and finished in a place.
    EXPECT_GE(clientMoves.size(), 1u);
    EXPECT_EQ(places.at(kClientId), clientPlace);
    EXPECT_EQ(tournament.playersLeft(), 1u);
}

}  // namespace
}  // namespace zad_multi_table_tournament_test

}  // namespace zad::localroom
