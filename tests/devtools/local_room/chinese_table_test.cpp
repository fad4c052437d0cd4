#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <vector>

#include "devtools/local_room/chinese_table.h"
#include "protocol/core/message.h"
#include "protocol/core/self_holder.h"
#include "protocol/core/serializer.h"
#include "protocol/core/vec_holder.h"
#include "protocol/gamestate/client_game_state.h"
#include "protocol/records/table_player_info.h"

namespace zad::localroom
{

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_chinese_table_test
{
namespace
{

using Poker::CClientGameState;

constexpr int kClient = 5;
constexpr int kWatcher = 6;
constexpr std::uint32_t kClientSeat = 3;
constexpr std::uint32_t kPlayer = 4242;

ChineseTableConfig config()
{
    ChineseTableConfig c;
    c.id = 123;
    c.name = "Dragon Gate";
    c.seats = 4;
    c.scriptedPlayers = 3;
    c.unit = 10;
    c.stepMs = 100;
    c.showdownMs = 1000;
    c.handPauseMs = 500;
    c.turnTimeoutMs = 5000;
    return c;
}

// A table with the client seated at the free seat, and a watcher; stepped on a clock of its own.
struct Fixture
{
    CChineseTable table{config(), 77};
    Clock::time_point now = Clock::now();
    std::map<int, std::vector<CClientGameState>> seen;

    Fixture()
    {
        table.watch(kWatcher);
        EXPECT_EQ(table.sitDown(kClient, kPlayer, "me", static_cast<std::int32_t>(kClientSeat), table.maxBuyIn()).code,
                  0);
    }

    void step(int ms)
    {
        now += std::chrono::milliseconds(ms);
        for (Outgoing& out : table.advance(now))
        {
            ASSERT_EQ(std::string(out.message->descriptor().name().c_str()), "GameState");
            seen[out.connection].push_back(
                out.message->holderAs<Poker::CSelfHolder<CClientGameState>>("gameState").value());
        }
    }
    // Steps until the connection's last state says so (at most a minute of the table's time).
    template <typename Ready>
    bool until(int connection, Ready ready)
    {
        for (int n = 0; n < 600; ++n)
        {
            if (!seen[connection].empty() && ready(seen[connection].back()))
                return true;
            step(100);
        }
        return false;
    }
    bool clientsTurn()
    {
        return until(kClient, [](const CClientGameState& s) { return s.tableState == 1 && s.activeIdx == kClientSeat; });
    }
    const CClientGameState& last(int connection) { return seen[connection].back(); }
};

// The indexes of an arrangement command for the rows, in the hand as dealt.
std::vector<std::int32_t> indexesOf(const std::vector<std::int32_t>& hand, const ChineseRows& rows)
{
    std::vector<std::int32_t> out;
    for (std::size_t r = 0; r < 3; ++r)
    {
        for (const std::int32_t card : rows[r])
            out.push_back(static_cast<std::int32_t>(std::find(hand.begin(), hand.end(), card) - hand.begin()));
        if (r < 2)
            out.push_back(-1);
    }
    return out;
}

TEST(ChineseTable, AHandFromTheDealToTheScorePaysThePointsInChips)
{
    Fixture f;
    const std::int64_t chips = f.table.chipsAtTable();
    ASSERT_TRUE(f.clientsTurn());
    const CClientGameState& turn = f.last(kClient);
    EXPECT_EQ(turn.gameType, 'N');
    EXPECT_EQ(turn.clientIdx, kClientSeat);
    EXPECT_EQ(turn.available, std::set<std::int32_t>{21});
    EXPECT_GT(turn.secRemains, 0u);
    const std::vector<std::int32_t> hand = turn.seats[kClientSeat].cards.cards();
    ASSERT_EQ(hand.size(), 13u);
    EXPECT_TRUE(std::none_of(hand.begin(), hand.end(), [](std::int32_t c) { return c < 0; }));
    // The others' cards stay hidden from the client and the watcher: the seats that laid their
    // rows show them as three rows of backs.
    std::size_t laidBefore = 0;
    for (std::uint32_t s = 0; s < 4; ++s)
    {
        if (s == kClientSeat)
            continue;
        const auto& seat = turn.seats[s];
        EXPECT_TRUE(std::all_of(seat.cards.cards().begin(), seat.cards.cards().end(), [](std::int32_t c) { return c == -1; }));
        if ((seat.flags & 0x10000) != 0)
        {
            ++laidBefore;
            EXPECT_EQ(seat.cards.parts(), (std::vector<std::int32_t>{3, 5, 5}));
        }
    }
    EXPECT_GT(laidBefore, 0u);
    const auto& watched = f.last(kWatcher).seats[kClientSeat].cards.cards();
    EXPECT_TRUE(std::all_of(watched.begin(), watched.end(), [](std::int32_t c) { return c == -1; }));

    const ChineseRows mine = arrangeChinese(hand);
    ASSERT_EQ(f.table.play(kClient, 21, indexesOf(hand, mine)).code, 0);
    ASSERT_TRUE(f.until(kClient, [](const CClientGameState& s) { return s.tableState == 2; }));

    const CClientGameState& shown = f.last(kClient);
    const std::vector<std::pair<std::uint32_t, ChineseRows>>& rows = f.table.lastRows();
    ASSERT_EQ(rows.size(), 4u);
    const ChineseScore expected = scoreChinese(rows);
    ASSERT_EQ(shown.playerHandResults.size(), 4u);
    ASSERT_EQ(shown.p2pResults.size(), 6u);
    for (std::uint32_t s = 0; s < 4; ++s)
    {
        const auto& seat = shown.seats[s];
        EXPECT_EQ(seat.cards.parts(), (std::vector<std::int32_t>{3, 5, 5}));
        const auto laid = std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r.first == seat.id; });
        ASSERT_NE(laid, rows.end());
        for (std::size_t r = 0; r < 3; ++r) EXPECT_EQ(seat.cards.partCards(r), laid->second[r]);
        const ChineseSeatScore& score = expected.players[static_cast<std::size_t>(laid - rows.begin())];
        EXPECT_EQ(seat.points, score.total);
        EXPECT_EQ(shown.seatPoints(s).points, score.total);
        const Poker::CChinesePlayerHandResults results = shown.playerHandResultsOf(s);
        EXPECT_EQ(results.extraPoints, score.extraPoints);
        for (std::size_t r = 0; r < 3; ++r) EXPECT_EQ(results.rows[r].points, score.rowPoints[r]);
        EXPECT_EQ(shown.handResultsFor(1).scoreOf(seat.id), score.total);
        EXPECT_FALSE(shown.seatCombinationName(s, 2).empty());
    }
    EXPECT_EQ(shown.seats[kClientSeat].cash, f.table.maxBuyIn() + shown.seats[kClientSeat].points * 10);
    EXPECT_EQ(f.table.chipsAtTable(), chips);
    EXPECT_EQ(f.last(kWatcher).playerHandResults.size(), 4u);

    // The hand ends and the next is dealt.
    ASSERT_TRUE(f.until(kClient, [](const CClientGameState& s) { return s.tableState == 3; }));
    ASSERT_TRUE(f.clientsTurn());
    EXPECT_EQ(f.table.handsCompleted(), 1u);
}

// The watcher's states give each seated player as the table state's rows do (entry index, entry
// below the count, display name): the client takes a seat that differs for a change of players.
TEST(ChineseTable, TheStatesGiveEachPlayerAsTheTableStatesRowsDo)
{
    Fixture f;
    ASSERT_TRUE(f.clientsTurn());
    const auto rows = f.table.tableState(9)
                          ->holderAs<Poker::CVecHolder<Poker::CTablePlayerInfo,
                                                       Poker::CSerializer<Poker::ISerializable>>>("seats")
                          .values();
    ASSERT_EQ(rows.size(), 4u);
    const CClientGameState& watched = f.last(kWatcher);
    for (const Poker::CTablePlayerInfo& row : rows)
    {
        ASSERT_LT(row.m_seatIdx, watched.seats.size());
        const Poker::CClientSeat& seat = watched.seats[row.m_seatIdx];
        EXPECT_EQ(seat.id, row.m_playerId);
        EXPECT_EQ(seat.pei, row.m_playerEntryIdx);
        EXPECT_EQ(seat.pei < seat.ec, row.entryIndexBelowCount()) << row.m_seatIdx;
        EXPECT_EQ(std::string(seat.dn.c_str()), std::string(row.m_displayName.c_str())) << row.m_seatIdx;
    }
}

TEST(ChineseTable, AFouledArrangementIsPlayedAndLosesEveryRow)
{
    Fixture f;
    ASSERT_TRUE(f.clientsTurn());
    const std::vector<std::int32_t> hand = f.last(kClient).seats[kClientSeat].cards.cards();
    // The room's sound rows turned round: the back row in front is always a foul.
    const ChineseRows sound = arrangeChinese(hand);
    ChineseRows fouled{std::vector<std::int32_t>(sound[2].begin(), sound[2].begin() + 3), sound[1], sound[0]};
    fouled[2].insert(fouled[2].end(), sound[2].begin() + 3, sound[2].end());
    ASSERT_TRUE(isChineseFoul(fouled));
    ASSERT_EQ(f.table.play(kClient, 21, indexesOf(hand, fouled)).code, 0);
    ASSERT_TRUE(f.until(kClient, [](const CClientGameState& s) { return s.tableState == 2; }));
    const Poker::CChinesePlayerHandResults mine = f.last(kClient).playerHandResultsOf(kClientSeat);
    for (std::size_t r = 0; r < 3; ++r) EXPECT_EQ(mine.rows[r].points, -3) << "row " << r;
    EXPECT_EQ(mine.extraPoints, -9);
    EXPECT_EQ(f.last(kClient).seats[kClientSeat].cash, f.table.maxBuyIn() - 18 * 10);
}

TEST(ChineseTable, BadArrangementsAreRefusedAndTheTurnStays)
{
    Fixture f;
    // Before the client's turn, and from a connection without a seat.
    ASSERT_TRUE(f.until(kClient, [](const CClientGameState& s) { return s.tableState == 1 && s.activeIdx != kClientSeat; }));
    const std::vector<std::int32_t> early = f.last(kClient).seats[kClientSeat].cards.cards();
    EXPECT_NE(f.table.play(kClient, 21, indexesOf(early, arrangeChinese(early))).code, 0);
    EXPECT_NE(f.table.play(kWatcher, 21, {}).code, 0);

    ASSERT_TRUE(f.clientsTurn());
    const std::vector<std::int32_t> hand = f.last(kClient).seats[kClientSeat].cards.cards();
    const std::vector<std::int32_t> good = indexesOf(hand, arrangeChinese(hand));
    std::vector<std::int32_t> notDealt = good;
    notDealt[0] = 13;
    std::vector<std::int32_t> twice = good;
    twice[1] = twice[0];
    const std::vector<std::vector<std::int32_t>> bad{notDealt, twice, {0, 1, 2}, std::vector<std::int32_t>(400, 1)};
    for (const auto& indexes : bad)
    {
        const std::size_t before = f.seen[kClient].size();
        EXPECT_NE(f.table.play(kClient, 21, indexes).code, 0);
        // The turn is offered again at once.
        f.step(0);
        ASSERT_GT(f.seen[kClient].size(), before);
        EXPECT_EQ(f.last(kClient).activeIdx, kClientSeat);
        EXPECT_EQ(f.last(kClient).available, std::set<std::int32_t>{21});
    }
    EXPECT_NE(f.table.play(kClient, 1, {}).code, 0);  // a fold is no Chinese-poker action
    ASSERT_EQ(f.table.play(kClient, 21, good).code, 0);
    EXPECT_NE(f.table.play(kClient, 21, good).code, 0);  // twice
    ASSERT_TRUE(f.until(kClient, [](const CClientGameState& s) { return s.tableState == 2; }));
    EXPECT_NE(f.table.play(kClient, 21, good).code, 0);  // after the show-down
}

TEST(ChineseTable, AClientWhoseTimeRunsOutGetsTheRoomsRows)
{
    Fixture f;
    ASSERT_TRUE(f.clientsTurn());
    const std::vector<std::int32_t> hand = f.last(kClient).seats[kClientSeat].cards.cards();
    f.step(config().turnTimeoutMs);
    ASSERT_TRUE(f.until(kClient, [](const CClientGameState& s) { return s.tableState == 2; }));
    const auto laid = std::find_if(f.table.lastRows().begin(), f.table.lastRows().end(),
                                   [](const auto& r) { return r.first == kPlayer; });
    ASSERT_NE(laid, f.table.lastRows().end());
    EXPECT_EQ(laid->second, arrangeChinese(hand));
}

TEST(ChineseTable, ATakenSeatIsRefusedAndALeavingClientIsGoneAfterTheHand)
{
    Fixture f;
    EXPECT_NE(f.table.sitDown(9, 7, "late", 0, f.table.maxBuyIn()).code, 0);  // taken
    EXPECT_NE(f.table.sitDown(kClient, kPlayer, "me", 3, f.table.maxBuyIn()).code, 0);  // twice
    EXPECT_NE(f.table.sitDown(9, 7, "late", 9, f.table.maxBuyIn()).code, 0);  // no such seat
    ASSERT_TRUE(f.clientsTurn());
    EXPECT_EQ(f.table.standUp(kClient).code, 0);
    EXPECT_EQ(f.table.chipsOf(kPlayer), f.table.maxBuyIn());  // plays the hand out
    ASSERT_TRUE(f.until(kWatcher, [](const CClientGameState& s) { return s.tableState == 3; }));
    EXPECT_EQ(f.table.chipsOf(kPlayer), -1);
    EXPECT_EQ(f.table.playerCount(), 3u);
}

// A player short of the most a hand may cost sits out; the money it brings to its own seat (the
// add-money dialog's SitDown) goes onto that seat within the buy-in, and the next hand deals it in.
TEST(ChineseTable, MoneyBroughtToTheOwnSeatIsAddedWithinTheBuyIn)
{
    CChineseTable table{config(), 77};
    const auto seat = static_cast<std::int32_t>(kClientSeat);
    ASSERT_EQ(table.sitDown(kClient, kPlayer, "me", seat, table.minBuyIn()).code, 0);
    const std::int64_t unit = config().unit;
    struct Row
    {
        const char* what;
        std::int32_t seat;
        std::int64_t cash;
        bool added;
    };
    const Row rows[] = {
        {"no money", seat, 0, false},
        {"beyond the most buy-in", seat, table.maxBuyIn() - table.minBuyIn() + unit, false},
        {"another seat", seat == 0 ? 1 : 0, 10 * unit, false},
        {"within the buy-in", seat, 100 * unit, true},
        {"up to the most buy-in", seat, table.maxBuyIn() - table.minBuyIn() - 100 * unit, true},
    };
    std::int64_t expected = table.minBuyIn();
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        const std::int64_t chips = table.chipsAtTable();
        EXPECT_EQ(table.sitDown(kClient, kPlayer, "me", row.seat, row.cash).code == 0, row.added);
        if (row.added)
            expected += row.cash;
        EXPECT_EQ(table.chipsOf(kPlayer), expected);
        EXPECT_EQ(table.chipsAtTable(), chips + (row.added ? row.cash : 0));
    }
    EXPECT_EQ(table.playerCount(), 4u);
}

// A watcher of a table whose last seat is free reads each seated player's three row names at the
// showdown (a line per seat), not the whole text in every row.
TEST(ChineseTable, TheShowdownNamesEachSeatsRowsWithTheLastSeatFree)
{
    CChineseTable table{config(), 77};
    Clock::time_point now = Clock::now();
    table.watch(kWatcher);
    bool named = false;
    for (int n = 0; n < 600 && !named; ++n)
    {
        now += std::chrono::milliseconds(100);
        for (Outgoing& out : table.advance(now))
        {
            const CClientGameState state =
                out.message->holderAs<Poker::CSelfHolder<CClientGameState>>("gameState").value();
            if (state.tableState != 2)
                continue;
            named = true;
            for (std::size_t s = 0; s < state.seats.size(); ++s)
            {
                if (state.seats[s].id == 0)
                    continue;
                for (std::size_t r = 0; r < 3; ++r)
                {
                    const std::string name(state.seatCombinationName(s, r).c_str());
                    EXPECT_FALSE(name.empty());
                    EXPECT_EQ(name.find('\n'), std::string::npos) << name;
                }
            }
        }
    }
    EXPECT_TRUE(named);
}

// A client holding a seat reserved (its buy-in dialog open) is at that seat, marked reserved,
// in every state it gets while the others play: a state giving it no seat would tell it the
// reservation is gone. Given up, the seat is nobody's again; taken, it is the client's with its
// chips.
TEST(ChineseTable, AReservedSeatIsTheClientsInItsStatesUntilItSitsDown)
{
    CChineseTable table{config(), 77};
    Clock::time_point now = Clock::now();
    std::vector<CClientGameState> seen;
    const auto step = [&](int steps) {
        seen.clear();
        for (int n = 0; n < steps; ++n)
        {
            now += std::chrono::milliseconds(100);
            for (Outgoing& out : table.advance(now))
                if (out.connection == kClient)
                    seen.push_back(out.message->holderAs<Poker::CSelfHolder<CClientGameState>>("gameState").value());
        }
    };
    table.watch(kClient);
    ASSERT_EQ(table.reserve(kClient, static_cast<std::int32_t>(kClientSeat), kPlayer, "me").code, 0);
    step(40);
    ASSERT_GT(seen.size(), 1u);
    EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](const CClientGameState& s) { return s.tableState == 1; }));
    for (const CClientGameState& state : seen)
    {
        EXPECT_EQ(state.clientIdx, kClientSeat);
        const auto& seat = state.seats[kClientSeat];
        EXPECT_NE(seat.flags & Poker::CBaseSeat::kReserved, 0u);
        EXPECT_EQ(seat.id, kPlayer);
        EXPECT_EQ(std::string(seat.nk.c_str()), "me");
        EXPECT_EQ(seat.cards.cardCount(), 0u);
    }
    // Another connection sees the seat as free.
    EXPECT_NE(table.reserve(9, static_cast<std::int32_t>(kClientSeat), 7, "late").code, 0);

    table.unreserve(kClient);
    step(20);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back().clientIdx, CClientGameState::kNoSeat);
    EXPECT_EQ(seen.back().seats[kClientSeat].id, 0u);

    ASSERT_EQ(table.reserve(kClient, static_cast<std::int32_t>(kClientSeat), kPlayer, "me").code, 0);
    ASSERT_EQ(table.sitDown(kClient, kPlayer, "me", static_cast<std::int32_t>(kClientSeat), table.maxBuyIn()).code, 0);
    step(5);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back().clientIdx, kClientSeat);
    EXPECT_EQ(seen.back().seats[kClientSeat].flags & Poker::CBaseSeat::kReserved, 0u);
    EXPECT_EQ(seen.back().seats[kClientSeat].cash, table.maxBuyIn());
}

// The hands go in batches of four: each state names the batch's size and the hand's place in it
// and carries the points of the batch's hands scored so far, hand by hand; the fifth hand starts
// a new batch with none.
TEST(ChineseTable, TheHandsOfABatchCarryTheirPlaceAndThePointsOfTheBatchsHands)
{
    Fixture f;
    std::vector<std::map<std::uint32_t, std::int32_t>> totals;  // per hand scored: player -> points
    for (std::uint32_t hand = 1; hand <= 5; ++hand)
    {
        ASSERT_TRUE(f.clientsTurn()) << "hand " << hand;
        const CClientGameState& turn = f.last(kClient);
        const std::uint32_t place = (hand - 1) % 4 + 1;
        EXPECT_EQ(turn.chineseBatchCount, 4u) << "hand " << hand;
        EXPECT_EQ(turn.chineseBatchIndex, place) << "hand " << hand;
        // The hands of the batch before this one, each with its number and points.
        ASSERT_EQ(turn.handResults.size(), place - 1) << "hand " << hand;
        for (std::uint32_t earlier = 1; earlier < place; ++earlier)
        {
            const Poker::CChineseHandResults results = turn.handResultsFor(static_cast<std::int32_t>(earlier));
            EXPECT_EQ(results.handNumber, static_cast<std::int32_t>(earlier));
            for (const auto& [player, points] : totals[hand - 1 - (place - earlier)])
                EXPECT_EQ(results.scoreOf(player), points) << "hand " << hand << ", batch hand " << earlier;
        }
        // The client's time runs out: the room lays its rows, and the hand is scored.
        f.step(config().turnTimeoutMs);
        ASSERT_TRUE(f.until(kClient, [](const CClientGameState& s) { return s.tableState == 2; }));
        const CClientGameState& shown = f.last(kClient);
        EXPECT_EQ(shown.handResults.size(), place) << "the shown hand's points among the batch's";
        std::map<std::uint32_t, std::int32_t> scored;
        for (const ChineseSeatScore& player : f.table.lastScore().players) scored[player.playerId] = player.total;
        totals.push_back(scored);
        ASSERT_TRUE(f.until(kClient, [](const CClientGameState& s) { return s.tableState == 3; }));
    }
}

// The pause after a hand (the hand over) keeps its players in it, their cards off the table, with
// the hand's points pair by pair: the client's batch points and score boxes name them. A player
// who leaves in the pause is out of it at once.
TEST(ChineseTable, ThePauseAfterAHandKeepsItsPlayersInItWithTheirPoints)
{
    Fixture f;
    ASSERT_TRUE(f.clientsTurn());
    f.step(config().turnTimeoutMs);
    ASSERT_TRUE(f.until(kWatcher, [](const CClientGameState& s) { return s.tableState == 2; }));
    const CClientGameState shown = f.last(kWatcher);
    ASSERT_TRUE(f.until(kWatcher, [](const CClientGameState& s) { return s.tableState == 3; }));
    const CClientGameState paused = f.last(kWatcher);
    EXPECT_EQ(paused.numSeatsInGame(), 4u);
    for (const Poker::CClientSeat& seat : paused.seats)
        EXPECT_TRUE(seat.cards.cards().empty()) << "seat of player " << seat.id;
    ASSERT_EQ(paused.p2pResults.size(), shown.p2pResults.size());
    for (std::size_t s = 0; s < 4; ++s)
        for (std::size_t o = 0; o < 4; ++o)
            if (s != o)
                EXPECT_EQ(paused.p2pResult(s, o).points, shown.p2pResult(s, o).points) << s << " against " << o;
    EXPECT_EQ(paused.playerHandResults.size(), 4u);
    EXPECT_EQ(f.table.standUp(kClient).code, 0);
    f.step(0);
    const CClientGameState left = f.last(kWatcher);
    EXPECT_EQ(left.tableState, 3);
    EXPECT_EQ(left.numSeatsInGame(), 3u);
    EXPECT_FALSE(left.seats[kClientSeat].hasPlayer());
}

}  // namespace
}  // namespace zad_chinese_table_test

}  // namespace zad::localroom
