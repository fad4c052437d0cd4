#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "devtools/local_room/cash_table.h"
#include "protocol/core/message.h"
#include "protocol/core/self_holder.h"
#include "protocol/core/serializer.h"
#include "protocol/core/vec_holder.h"
#include "protocol/gamestate/client_game_state.h"
#include "protocol/records/animation_event.h"
#include "protocol/records/table_player_info.h"
#include "protocol/records/tbt_history_info_for_table.h"

namespace zad::localroom
{
namespace
{

using Poker::CAnimationEvent;
using Poker::CClientGameState;

constexpr int kWatcher = 7;
constexpr int kClient = 3;

CashTableConfig config(std::uint32_t seats, std::uint32_t scripted, char gameType = 'H', char potType = 'U')
{
    CashTableConfig c;
    c.id = 102;
    c.name = "Riverside";
    c.gameType = gameType;
    c.potType = potType;
    c.smallBlind = 5;
    c.bigBlind = 10;
    c.seats = seats;
    c.scriptedPlayers = scripted;
    c.scriptedStack = 1000;
    c.stepMs = 100;
    c.handPauseMs = 500;
    c.turnTimeoutMs = 2000;
    return c;
}

// What one connection saw of the table: its game states with their events, hand by hand.
struct Seen
{
    struct State
    {
        CClientGameState state;
        std::vector<CAnimationEvent> events;
    };
    std::map<std::uint32_t, std::vector<State>> hands;  // game id -> states in order
    std::vector<std::uint32_t> order;                   // game ids in order

    void add(const Poker::CMessage& message)
    {
        ASSERT_EQ(message.descriptor().name(), zad::base::CStringUtf8("GameState"));
        State s;
        s.state = message.holderAs<Poker::CSelfHolder<CClientGameState>>("gameState").value();
        s.events = message
                       .holderAs<Poker::CVecHolder<CAnimationEvent, Poker::CSerializer<Poker::ISerializable>>>(
                           "events")
                       .values();
        if (hands.find(s.state.gameId) == hands.end())
            order.push_back(s.state.gameId);
        hands[s.state.gameId].push_back(std::move(s));
    }
    bool finished(std::uint32_t gameId) const
    {
        const auto found = hands.find(gameId);
        return found != hands.end() && found->second.back().state.tableState == 3;
    }
    // The turn events of a seat in a hand, and its actions.
    std::vector<std::int32_t> actionsOf(std::uint32_t gameId, std::uint32_t seat) const
    {
        std::vector<std::int32_t> actions;
        for (const State& s : hands.at(gameId))
        {
            for (const CAnimationEvent& e : s.events)
                if (e.m_type == CAnimationEvent::kPlayerAction && e.m_seatIdx == seat)
                    actions.push_back(e.m_action);
        }
        return actions;
    }
};

// The table stepped on a clock of its own: every call moves it on by `stepMs`.
struct Driver
{
    explicit Driver(CCashTable& t) : table(t) {}
    CCashTable& table;
    Clock::time_point now = Clock::time_point{} + std::chrono::hours(1);
    std::map<int, Seen> seen;
    std::vector<std::int64_t> chips;  // after every step

    void step(int ms = 50)
    {
        now += std::chrono::milliseconds(ms);
        for (Outgoing& out : table.advance(now)) seen[out.connection].add(*out.message);
        chips.push_back(table.chipsAtTable());
    }
    // Steps until the predicate holds or `limit` steps passed.
    template <typename Predicate>
    bool until(Predicate predicate, int limit = 5000)
    {
        for (int i = 0; i < limit; ++i)
        {
            if (predicate())
                return true;
            step();
        }
        return predicate();
    }
};

// The seat's newest state announces its turn (a change-active event to it).
bool turnOf(const Seen& seen, std::uint32_t seat)
{
    if (seen.order.empty())
        return false;
    const auto& last = seen.hands.at(seen.order.back()).back();
    for (const CAnimationEvent& e : last.events)
        if (e.m_type == CAnimationEvent::kChangeActive && e.m_seatIdx == seat)
            return true;
    return false;
}

// The table state lists the seated players only: the lobby counts its rows as the table's players.
TEST(CashTableTest, TheTableStateListsTheSeatedPlayersOnly)
{
    CCashTable table(config(6, 3), 42);
    const std::unique_ptr<Poker::CMessage> state = table.tableState(5);
    const auto rows =
        state->holderAs<Poker::CVecHolder<Poker::CTablePlayerInfo, Poker::CSerializer<Poker::ISerializable>>>("seats")
            .values();
    ASSERT_EQ(rows.size(), 3u);
    std::set<std::uint32_t> seats;
    for (const Poker::CTablePlayerInfo& row : rows)
    {
        EXPECT_NE(row.m_playerId, 0u);
        EXPECT_EQ(row.m_cash, 1000);
        seats.insert(row.m_seatIdx);
    }
    EXPECT_EQ(seats.size(), 3u);
}

TEST(CashTableTest, ScriptedPlayersPlayHandAfterHandWithTheChipsKept)
{
    for (const char gameType : {'H', 'O', '6'})
    {
        SCOPED_TRACE(std::string(1, gameType));
        CCashTable table(config(6, 3, gameType, gameType == 'O' ? 'P' : 'U'), 42);
        table.watch(kWatcher);
        Driver driver(table);
        const std::int64_t total = table.chipsAtTable();
        EXPECT_EQ(total, 3000);
        ASSERT_TRUE(driver.until([&] { return table.handsCompleted() >= 3; }));
        // Nobody was short of chips, so nobody bought in again: every step kept the total.
        for (const std::int64_t c : driver.chips) ASSERT_EQ(c, total);

        const Seen& watcher = driver.seen[kWatcher];
        ASSERT_GE(watcher.order.size(), 3u);
        for (std::size_t h = 0; h < 3; ++h)
        {
            const std::uint32_t game = watcher.order[h];
            EXPECT_TRUE(watcher.finished(game)) << game;
            // The watcher sees no hidden card until the show down.
            const auto& first = watcher.hands.at(game).front().state;
            EXPECT_EQ(first.tableState, 1);
            // The state the watcher ends with: every chip back in a stack.
            const auto& last = watcher.hands.at(game).back().state;
            EXPECT_EQ(last.desk.pot(), 0);
        }
        EXPECT_NE(watcher.order[0], watcher.order[1]);
    }
}

TEST(CashTableTest, ASeatedClientIsHeldAtItsTurnUntilItsActionOrTheTimeOut)
{
    CCashTable table(config(2, 1), 7);
    Driver driver(table);
    // Nobody to play against: no hand starts.
    driver.until([] { return false; }, 40);
    EXPECT_EQ(table.handsCompleted(), 0u);
    EXPECT_TRUE(driver.seen.empty());

    const auto refused = table.sitDown(kClient, 100001, "newcomer", 0, 500);
    EXPECT_EQ(refused.code, 1) << "seat 0 holds the scripted player";
    EXPECT_EQ(table.sitDown(kClient, 100001, "newcomer", 1, 50).code, 1) << "below the buy-in";
    EXPECT_EQ(table.sitDown(kClient, 100001, "newcomer", 1, 5000).code, 1) << "above the buy-in";
    EXPECT_EQ(table.sitDown(kClient, 100001, "newcomer", 7, 500).code, 1);
    ASSERT_EQ(table.sitDown(kClient, 100001, "newcomer", 1, 500).code, 0);
    EXPECT_EQ(table.sitDown(kClient, 100001, "newcomer", 1, 500).code, 1) << "seated twice";
    const std::int64_t total = table.chipsAtTable();
    EXPECT_EQ(total, 1500);
    driver.chips.clear();

    // Hand one: the client acts at every turn; its action is applied at once.
    EXPECT_EQ(table.play(kClient, 2, 0).code, 1) << "not its turn";
    ASSERT_TRUE(driver.until([&] { return turnOf(driver.seen[kClient], 1); }));
    const std::uint32_t first = driver.seen[kClient].order.front();
    const auto& turnState = driver.seen[kClient].hands.at(first).back().state;
    EXPECT_EQ(turnState.activeIdx, 1u);
    EXPECT_EQ(turnState.clientIdx, 1u);
    EXPECT_FALSE(turnState.available.empty());
    bool ownCards = false;
    for (const auto& each : driver.seen[kClient].hands.at(first))
    {
        const auto& cards = each.state.seats[1].cards.cards();
        ownCards = ownCards || (cards.size() == 2 && cards[0] >= 0 && cards[1] >= 0);
    }
    EXPECT_TRUE(ownCards) << "the client sees its own cards";
    std::vector<std::int32_t> sent;
    while (!driver.seen[kClient].finished(first))
    {
        if (turnOf(driver.seen[kClient], 1) && driver.seen[kClient].order.back() == first)
        {
            const auto& state = driver.seen[kClient].hands.at(first).back().state;
            const std::int32_t action = state.callFunds > 0 ? 3 : 2;
            if (state.callFunds > 0)
            {
                EXPECT_EQ(table.play(kClient, 2, 0).code, 1) << "no check with chips to call";
            }
            ASSERT_EQ(table.play(kClient, action, state.callFunds).code, 0);
            EXPECT_EQ(table.play(kClient, action, 0).code, 1) << "one action per turn";
            sent.push_back(action);
            driver.step(1);  // far below the time-out
        }
        else
        {
            ASSERT_LT(driver.chips.size(), 20000u);
            driver.step();
        }
    }
    ASSERT_FALSE(sent.empty());
    std::vector<std::int32_t> applied = driver.seen[kClient].actionsOf(first, 1);
    // The blinds come first as actions of their own.
    applied.erase(std::remove_if(applied.begin(), applied.end(), [](std::int32_t a) { return a == 6 || a == 7; }),
                  applied.end());
    EXPECT_EQ(applied, sent);

    // Later hands: the client never acts. Facing chips to call it is folded at the time-out, with
    // nothing to call it checks.
    bool folded = false;
    for (int hand = 0; hand < 4 && !folded; ++hand)
    {
        const std::size_t before = table.handsCompleted();
        ASSERT_TRUE(driver.until([&] { return table.handsCompleted() > before; }));
        const std::uint32_t game = driver.seen[kClient].order.back();
        const auto actions = driver.seen[kClient].actionsOf(game, 1);
        folded = std::find(actions.begin(), actions.end(), 1) != actions.end();
    }
    EXPECT_TRUE(folded);
    for (const std::int64_t c : driver.chips) ASSERT_EQ(c, total);
}

TEST(CashTableTest, AClientThatGoesMidHandIsFoldedAndTheHandGoesOn)
{
    CCashTable table(config(6, 2), 11);
    table.watch(kWatcher);
    ASSERT_EQ(table.reserve(kClient, 1, 100001, "newcomer").code, 0);
    EXPECT_EQ(table.reserve(kClient + 1, 1, 100002, "other").code, 1) << "reserved by another";
    EXPECT_EQ(table.sitDown(kClient + 1, 100002, "other", 1, 500).code, 1);
    ASSERT_EQ(table.sitDown(kClient, 100001, "newcomer", 1, 500).code, 0);
    Driver driver(table);
    ASSERT_TRUE(driver.until([&] { return turnOf(driver.seen[kClient], 1); }));
    const std::uint32_t game = driver.seen[kClient].order.back();
    const std::int64_t total = table.chipsAtTable();
    table.disconnected(kClient);
    ASSERT_TRUE(driver.until([&] { return table.handsCompleted() >= 2; }));
    const auto actions = driver.seen[kWatcher].actionsOf(game, 1);
    ASSERT_FALSE(actions.empty());
    EXPECT_EQ(actions.back(), 1) << "folded";
    EXPECT_TRUE(driver.seen[kWatcher].finished(game));
    // After the hand its seat is free again, its stack gone with it; what it had bet stays.
    std::int64_t bet = 0;
    for (const auto& state : driver.seen[kWatcher].hands.at(game))
        for (const CAnimationEvent& e : state.events)
            if (e.m_type == CAnimationEvent::kPlayerAction && e.m_seatIdx == 1)
                bet += e.m_funds;
    EXPECT_EQ(table.playerCount(), 2u);
    EXPECT_EQ(table.chipsAtTable(), 2000 + bet);
    EXPECT_LT(table.chipsAtTable(), total);
    EXPECT_EQ(table.sitDown(kClient + 1, 100002, "other", 1, 500).code, 0);
}

// A watcher that reserves a seat sees itself there while it chooses its buy-in (a window that
// sees no seat of its own closes the buy-in dialog); seated during a hand it sees its stack there
// until the next hand deals it in. A reservation given back, or moved, frees the seat.
TEST(CashTableTest, AReservingWatcherSeesItsOwnSeatUntilItIsDealtIn)
{
    CCashTable table(config(6, 2), 13);
    table.watch(kClient);
    table.watch(kWatcher);
    Driver driver(table);
    ASSERT_TRUE(driver.until([&] { return !driver.seen[kClient].order.empty(); }));
    const std::uint32_t game = driver.seen[kClient].order.back();

    EXPECT_EQ(table.reserve(kClient, 0, 100001, "newcomer").code, 1) << "seat 0 holds a scripted player";
    ASSERT_EQ(table.reserve(kClient, 2, 100001, "newcomer").code, 0);
    // Moved: seat 2 is free again for another.
    ASSERT_EQ(table.reserve(kClient, 1, 100001, "newcomer").code, 0);
    EXPECT_EQ(table.reserve(kWatcher, 2, 100002, "other").code, 0);
    table.unreserve(kWatcher);
    const std::size_t before = driver.seen[kClient].hands[game].size();
    ASSERT_TRUE(driver.until([&] { return driver.seen[kClient].hands[game].size() > before + 1; }));
    const auto& reserved = driver.seen[kClient].hands[game].back().state;
    EXPECT_EQ(reserved.clientIdx, 1u);
    EXPECT_EQ(reserved.seats[1].id, 100001u);
    EXPECT_EQ(std::string(reserved.seats[1].nk.c_str()), "newcomer");
    EXPECT_NE(reserved.seats[1].flags & Poker::CBaseSeat::kReserved, 0u);
    EXPECT_EQ(reserved.seats[2].id, 0u) << "given back";
    // The other watcher sees the hand as it is.
    const auto& plain = driver.seen[kWatcher].hands[game].back().state;
    EXPECT_EQ(plain.clientIdx, Poker::CClientGameStateBase::kNoSeat);
    EXPECT_EQ(plain.seats[1].id, 0u);

    // Seated while the hand goes on.
    ASSERT_FALSE(driver.seen[kClient].finished(game));
    ASSERT_EQ(table.sitDown(kClient, 100001, "newcomer", 1, 500).code, 0);
    EXPECT_EQ(table.clientsSeated(), 1u);
    const std::size_t seated = driver.seen[kClient].hands[game].size();
    ASSERT_TRUE(driver.until([&] { return driver.seen[kClient].hands[game].size() > seated; }));
    const auto& waiting = driver.seen[kClient].hands[game].back().state;
    EXPECT_EQ(waiting.clientIdx, 1u);
    EXPECT_EQ(waiting.seats[1].cash, 500);
    EXPECT_EQ(waiting.seats[1].flags & Poker::CBaseSeat::kReserved, 0u);

    // The next hand deals it in: its own cards, its own seat.
    ASSERT_TRUE(driver.until([&] { return driver.seen[kClient].order.back() != game; }));
    const auto& dealt = driver.seen[kClient].hands[driver.seen[kClient].order.back()];
    ASSERT_TRUE(driver.until([&] { return dealt.back().state.seats[1].cards.cards().size() == 2; }));
    EXPECT_EQ(dealt.back().state.clientIdx, 1u);
    EXPECT_GE(dealt.back().state.seats[1].cards.cards()[0], 0);
}

TEST(CashTableTest, BadActionsAreRefusedAndTheTableGoesOn)
{
    CCashTable table(config(2, 1), 5);
    ASSERT_EQ(table.sitDown(kClient, 100001, "newcomer", 1, 500).code, 0);
    Driver driver(table);
    ASSERT_TRUE(driver.until([&] { return turnOf(driver.seen[kClient], 1); }));
    EXPECT_EQ(table.play(kClient, 99, 0).code, 1);
    EXPECT_EQ(table.play(kClient, -1, 0).code, 1);
    EXPECT_EQ(table.play(kClient + 1, 1, 0).code, 1) << "another connection";
    // A raise far above the stack moves what the hand allows, never more.
    ASSERT_EQ(table.play(kClient, 9, 1LL << 62).code, 0);
    driver.step(1);
    for (const std::int64_t c : driver.chips) ASSERT_EQ(c, 1500);
    ASSERT_TRUE(driver.until([&] { return table.handsCompleted() >= 1; }));
    EXPECT_EQ(table.chipsAtTable(), 1500);
}

}  // namespace
}  // namespace zad::localroom

namespace zad::localroom
{
namespace
{

// A connection that starts watching in the middle of a hand is answered with the hand's state so
// far (every seat whole, the board dealt, the pot) and follows the rest of that hand; between
// hands, or a second time, there is nothing to send.
TEST(CashTableTest, AWatcherJoiningMidHandGetsTheHandSoFarAndFollowsIt)
{
    CCashTable table(config(6, 4), 21);
    EXPECT_EQ(table.watch(kClient), nullptr) << "no hand yet";
    Driver driver(table);
    // Up to the flop: three board cards in the state the first watcher sees.
    ASSERT_TRUE(driver.until(
        [&]
        {
            const Seen& seen = driver.seen[kClient];
            return !seen.order.empty() && seen.hands.at(seen.order.back()).back().state.desk.board().size() >= 3;
        }));
    const Seen& first = driver.seen[kClient];
    const std::uint32_t game = first.order.back();
    const CClientGameState& now = first.hands.at(game).back().state;

    std::unique_ptr<Poker::CMessage> joined = table.watch(kWatcher);
    ASSERT_NE(joined, nullptr);
    EXPECT_EQ(table.watch(kWatcher), nullptr) << "already following the hand";
    Seen late;
    late.add(*joined);
    ASSERT_EQ(late.order, std::vector<std::uint32_t>{game});
    const Seen::State& start = late.hands.at(game).front();
    EXPECT_TRUE(start.events.empty());
    EXPECT_EQ(start.state.desk.board(), now.desk.board());
    EXPECT_EQ(start.state.desk.pot(), now.desk.pot());
    int seated = 0;
    for (std::size_t s = 0; s < start.state.seats.size(); ++s)
    {
        const Poker::CClientSeat& seat = start.state.seats[s];
        EXPECT_NE(seat.flags & Poker::CBaseSeat::kChanged, 0u) << s << ": every seat given whole";
        if (seat.id != 0)
        {
            ++seated;
            EXPECT_GT(seat.cash + seat.bet, 0) << s << ": the stack is given";
            EXPECT_FALSE(std::string(seat.nk.c_str()).empty()) << s;
        }
    }
    EXPECT_EQ(seated, 4);

    // The rest of the hand reaches the late watcher as it does the first.
    ASSERT_TRUE(driver.until([&] { return driver.seen[kClient].finished(game); }));
    ASSERT_FALSE(driver.seen[kWatcher].hands[game].empty());
    EXPECT_TRUE(driver.seen[kWatcher].finished(game));
}


// The table's history: the scripted players still seated, a client that left its chips on the
// books ('N') and a client that settled, each with what it brought and took; a second stay of the
// same player is its next entry.
TEST(CashTableTest, TheHistoryRecordsWhoSatLeftAndSettled)
{
    CashTableConfig c = config(6, 2);
    c.playTimeLimit = 3600;
    CCashTable table(c, 7);
    ASSERT_EQ(table.sitDown(kClient, 100001, "ann", 1, 500).code, 0);
    ASSERT_EQ(table.standUp(kClient, 'N').code, 0);
    ASSERT_EQ(table.sitDown(kClient, 100001, "ann", 1, 300).code, 0);
    ASSERT_EQ(table.sitDown(kClient + 1, 100002, "bob", 2, 200).code, 0);
    ASSERT_EQ(table.standUp(kClient + 1, 'C').code, 0);

    const Poker::CTbtHistoryInfoForTable history = table.history();
    EXPECT_EQ(history.m_tableId, 102u);
    EXPECT_EQ(history.m_playTimeLimit, 3600u);
    EXPECT_EQ(history.m_moneyType, 'P');
    ASSERT_EQ(history.m_playersInfo.size(), 5u);
    struct Row
    {
        std::uint32_t entry;
        std::string nick;
        std::int64_t toTable, fromTable, leaveAmount, sumOnTable;
        char leaveMethod;
    };
    const Row rows[] = {
        {0, "", 1000, 0, 0, 1000, '_'},  {0, "", 1000, 0, 0, 1000, '_'},  {0, "ann", 500, 0, 500, 0, 'N'},
        {1, "ann", 300, 0, 0, 300, '_'}, {0, "bob", 200, 200, 0, 0, 'C'},
    };
    for (std::size_t i = 0; i < 5; ++i)
    {
        const Poker::CTbtHistoryPlayerInfoForTable& got = history.m_playersInfo[i];
        EXPECT_EQ(got.m_playerEntryIdx, rows[i].entry) << i;
        if (!rows[i].nick.empty())
            EXPECT_EQ(std::string(got.m_playerNick.c_str()), rows[i].nick) << i;
        EXPECT_EQ(got.m_toTable, rows[i].toTable) << i;
        EXPECT_EQ(got.m_fromTable, rows[i].fromTable) << i;
        EXPECT_EQ(got.m_leaveAmount, rows[i].leaveAmount) << i;
        EXPECT_EQ(got.m_sumOnTable, rows[i].sumOnTable) << i;
        EXPECT_EQ(got.m_leaveMethod, rows[i].leaveMethod) << i;
    }
}

}  // namespace
}  // namespace zad::localroom
