#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "config/core/game_parameters.h"
#include "devtools/local_room/cash_table.h"
#include "devtools/local_room/game_rules.h"
#include "protocol/core/message.h"
#include "protocol/core/self_holder.h"
#include "protocol/core/serializer.h"
#include "protocol/core/vec_holder.h"
#include "protocol/evaluator/hand_evaluator.h"
#include "protocol/gamestate/client_game_state.h"
#include "protocol/records/animation_event.h"
#include "protocol/records/insurance_offer.h"
#include "protocol/records/run_it_twice_offer.h"
#include "protocol/records/table_player_info.h"
#include "protocol/records/tbt_history_info_for_table.h"

namespace zad::localroom
{
// This file's own names (it shares a unity batch with its neighbours).
namespace zad_cash_table_test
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

// A six-seat Sit&Go table of five scripted players of 500 chips, its blinds rising every four hands,
// a quarter of the scripted actions all in.
CashTableConfig sitAndGoConfig()
{
    CashTableConfig c = config(6, 5);
    c.tournamentId = 501;
    c.scriptedStack = 500;
    c.levels = {{5, 10}, {10, 20}, {25, 50}, {50, 100}, {100, 200}, {200, 400}, {400, 800}};
    c.handsPerLevel = 4;
    c.allInPercent = 25;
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

    std::vector<std::unique_ptr<Poker::CMessage>> others;  // messages besides the game states

    void add(const Poker::CMessage& message)
    {
        if (message.descriptor().name() != zad::base::CStringUtf8("GameState"))
        {
            others.push_back(message.clone());
            return;
        }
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

// The player rows of the table's table state.
std::vector<Poker::CTablePlayerInfo> tableRows(const CCashTable& table)
{
    return table.tableState(5)
        ->holderAs<Poker::CVecHolder<Poker::CTablePlayerInfo, Poker::CSerializer<Poker::ISerializable>>>("seats")
        .values();
}

// The table state lists the seated players only: the lobby counts its rows as the table's players.
TEST(CashTableTest, TheTableStateListsTheSeatedPlayersOnly)
{
    CCashTable table(config(6, 3), 42);
    const std::vector<Poker::CTablePlayerInfo> rows = tableRows(table);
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
    EXPECT_EQ(table.sitDown(kClient, 100001, "newcomer", 1, 501).code, 1) << "a stack above the buy-in";
    EXPECT_EQ(table.sitDown(kClient, 100001, "newcomer", 0, 200).code, 1) << "seated twice";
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

// Heads-up the button posts the small blind and acts first before the flop, the other player
// last; after the flop the other player acts first. A newcomer at the heads-up table is dealt in
// at once, in the big blind: the scripted button's small blind and its action come before the
// newcomer's turn. The next hand the button is the newcomer's.
TEST(CashTableTest, HeadsUpTheButtonPostsTheSmallBlindAndActsFirstBeforeTheFlop)
{
    CCashTable table(config(2, 1), 7);
    Driver driver(table);
    ASSERT_EQ(table.sitDown(kClient, 100001, "newcomer", 1, 500).code, 0);
    // The seats' actions in order (the blinds are 6 and 7) up to the client's turn of each round.
    const auto actionsTo = [&](std::uint32_t game)
    {
        std::vector<std::pair<std::uint32_t, std::int32_t>> order;
        for (const Seen::State& s : driver.seen[kClient].hands.at(game))
            for (const CAnimationEvent& e : s.events)
                if (e.m_type == CAnimationEvent::kPlayerAction)
                    order.emplace_back(e.m_seatIdx, e.m_action);
        return order;
    };
    using Order = std::vector<std::pair<std::uint32_t, std::int32_t>>;
    ASSERT_TRUE(driver.until([&] { return turnOf(driver.seen[kClient], 1); }));
    const std::uint32_t first = driver.seen[kClient].order.front();
    const CClientGameState& turn = driver.seen[kClient].hands.at(first).back().state;
    EXPECT_EQ(turn.dealerIdx, 0u) << "the scripted player has the button";
    // The button's small blind, the newcomer's big blind, then the button acts; a fold would have
    // ended the hand before the newcomer's turn.
    const Order before = actionsTo(first);
    ASSERT_EQ(before.size(), 3u);
    EXPECT_EQ(before[0], (std::pair<std::uint32_t, std::int32_t>{0, 6}));
    EXPECT_EQ(before[1], (std::pair<std::uint32_t, std::int32_t>{1, 7}));
    EXPECT_EQ(before[2].first, 0u);
    EXPECT_EQ(turn.seats[1].bet, 10);
    // The newcomer's check or call closes the round; after the flop it acts first (unless an all-in
    // of the button's ended the betting).
    ASSERT_EQ(table.play(kClient, turn.callFunds > 0 ? 3 : 2, turn.callFunds).code, 0);
    driver.step(1);
    ASSERT_TRUE(driver.until([&] { return turnOf(driver.seen[kClient], 1) || driver.seen[kClient].finished(first); }));
    if (!driver.seen[kClient].finished(first))
    {
        EXPECT_EQ(driver.seen[kClient].hands.at(first).back().state.desk.board().size(), 3u);
        EXPECT_EQ(actionsTo(first).size(), before.size() + 1) << "the button acted after the flop before the newcomer";
    }
    // The next hand: the newcomer has the button and posts the small blind.
    const std::size_t done = table.handsCompleted();
    ASSERT_TRUE(driver.until([&] { return table.handsCompleted() > done && driver.seen[kClient].order.size() > 1; }, 20000));
    const std::uint32_t second = driver.seen[kClient].order[1];
    ASSERT_TRUE(driver.until([&] { return !actionsTo(second).empty(); }));
    EXPECT_EQ(driver.seen[kClient].hands.at(second).back().state.dealerIdx, 1u);
    EXPECT_EQ(actionsTo(second).front(), (std::pair<std::uint32_t, std::int32_t>{1, 6}));
}

// A player's figures, which the lobby answers for the player menu: every hand dealt in counts; a
// hand counts as played by choice and raised before the second round only when the player raised
// at its first turn (checking and folding do not, nor do the blinds); a showdown counts for the
// players still in the hand then, won for those it paid.
TEST(CashTableTest, APlayersFiguresCountItsHandsItsFirstRoundRaisesAndItsShowdowns)
{
    CCashTable table(config(2, 1), 7);
    Driver driver(table);
    constexpr std::uint32_t kPlayer = 100001;
    ASSERT_EQ(table.sitDown(kClient, kPlayer, "newcomer", 1, 500).code, 0);
    EXPECT_TRUE(table.figuresOf(kPlayer).empty());
    int raised = 0;
    // Plays `hands` hands: at the first turn of each, a raise of the least amount when `raise`,
    // else a fold facing chips and a check without; at later turns a call or a check.
    const auto play = [&](int hands, bool raise)
    {
        std::set<std::uint32_t> answered;
        for (int hand = 0; hand < hands; ++hand)
        {
            const std::size_t before = table.handsCompleted();
            for (int steps = 0; table.handsCompleted() == before; ++steps)
            {
                ASSERT_LT(steps, 20000);
                if (!turnOf(driver.seen[kClient], 1))
                {
                    driver.step();
                    continue;
                }
                const std::uint32_t game = driver.seen[kClient].order.back();
                const auto& state = driver.seen[kClient].hands.at(game).back().state;
                const bool first = answered.insert(game).second;
                std::int32_t action = state.callFunds > 0 ? 3 : 2;
                std::int64_t funds = state.callFunds;
                if (first && raise && (state.isActionAvailable(9) || state.isActionAvailable(8)))
                {
                    action = state.isActionAvailable(9) ? 9 : 8;
                    funds = state.minRaiseFunds;
                    ++raised;
                }
                else if (!raise && state.callFunds > 0)
                {
                    action = 1;
                    funds = 0;
                }
                ASSERT_EQ(table.play(kClient, action, funds).code, 0);
                driver.step(1);
                ASSERT_TRUE(driver.until([&] { return !turnOf(driver.seen[kClient], 1) || table.handsCompleted() > before; }));
            }
        }
    };
    play(3, false);
    ASSERT_EQ(table.figuresOf(kPlayer).count('H'), 1u);
    CCashTable::PlayedFigures passive = table.figuresOf(kPlayer).at('H');
    EXPECT_EQ(passive.hands, 3u) << "dealt in at every hand: heads-up, the player posts a blind in each";
    EXPECT_EQ(passive.voluntary, 0u);
    EXPECT_EQ(passive.preflopRaised, 0u);
    EXPECT_LE(passive.showdowns, passive.hands);
    EXPECT_LE(passive.showdownsWon, passive.showdowns);

    play(3, true);
    ASSERT_GT(raised, 0) << "the scripted player folded every blind before the player's turn";
    const CCashTable::PlayedFigures all = table.figuresOf(kPlayer).at('H');
    EXPECT_EQ(all.hands, 6u);
    EXPECT_EQ(all.voluntary, static_cast<std::uint32_t>(raised));
    EXPECT_EQ(all.preflopRaised, static_cast<std::uint32_t>(raised));
    EXPECT_GE(all.showdowns, passive.showdowns);
    EXPECT_LE(all.showdowns, all.hands);
    EXPECT_LE(all.showdownsWon, all.showdowns);
    // The scripted player's own figures are kept as well; nobody else has any.
    EXPECT_EQ(table.figuresOf(table.scriptedPlayers().front().first).at('H').hands, 6u);
    EXPECT_TRUE(table.figuresOf(4242).empty());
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

// Seated in the pause between two hands, when no state of the table comes until the next hand
// deals, the client is shown at its seat at once: the window drew the seat free meanwhile and
// offered to leave a wait list the player never joined.
TEST(CashTableTest, AClientSeatedBetweenHandsIsShownAtItsSeatAtOnce)
{
    CCashTable table(config(6, 2), 13);
    table.watch(kClient);
    Driver driver(table);
    ASSERT_TRUE(driver.until([&] { return !driver.seen[kClient].order.empty(); }));
    const std::uint32_t game = driver.seen[kClient].order.back();
    ASSERT_TRUE(driver.until([&] { return driver.seen[kClient].finished(game); }));
    ASSERT_EQ(driver.seen[kClient].order.back(), game) << "the next hand began already";
    EXPECT_EQ(table.seatedState(kClient), nullptr) << "a watcher without a seat";

    ASSERT_EQ(table.sitDown(kClient, 100001, "newcomer", 1, 500).code, 0);
    const std::unique_ptr<Poker::CMessage> shown = table.seatedState(kClient);
    ASSERT_NE(shown, nullptr);
    const CClientGameState& state = shown->holderAs<Poker::CSelfHolder<CClientGameState>>("gameState").value();
    EXPECT_EQ(state.gameId, game);
    EXPECT_EQ(state.clientIdx, 1u);
    EXPECT_EQ(state.seats[1].id, 100001u);
    EXPECT_EQ(state.seats[1].cash, 500);
    EXPECT_EQ(state.seats[1].flags & Poker::CBaseSeat::kReserved, 0u);
    EXPECT_NE(state.seats[0].id, 0u) << "the scripted players at their seats";
}

// The client seat's flags in a state message (a game state's seat as the client gets it).
std::uint32_t seatFlagsIn(const Poker::CMessage& message, std::uint32_t seat)
{
    const CClientGameState& state = message.holderAs<Poker::CSelfHolder<CClientGameState>>("gameState").value();
    return seat < state.seats.size() ? state.seats[seat].flags : 0u;
}

// A client that sits out after folding is marked away in the hand's next state at once and plays
// on in no hand until it is back: it follows the hands from its seat, marked away there for
// every watcher, and the others play on. Back, the next hand deals it in again.
TEST(CashTableTest, AClientThatSitsOutIsDealtNoHandUntilItIsBack)
{
    CCashTable table(config(6, 2), 11);
    table.watch(kWatcher);
    ASSERT_EQ(table.sitDown(kClient, 100001, "newcomer", 1, 500).code, 0);
    Driver driver(table);
    ASSERT_TRUE(driver.until([&] { return turnOf(driver.seen[kClient], 1); }));
    const std::uint32_t folded = driver.seen[kClient].order.back();
    EXPECT_EQ(table.clientsInHand(), 1u);
    ASSERT_EQ(table.play(kClient, 1, 0).code, 0);
    driver.step(1);

    ASSERT_EQ(table.sitOut(kClient, true).code, 0);
    EXPECT_EQ(table.sitOut(kClient, true).code, 0) << "asked twice";
    EXPECT_EQ(table.clientsSittingOut(), 1u);
    EXPECT_EQ(table.awayState(kClient), nullptr) << "the hand's next state shows the seat";
    const std::size_t sent = driver.seen[kClient].hands.at(folded).size();
    ASSERT_TRUE(driver.until([&] { return driver.seen[kClient].hands.at(folded).size() > sent; }));
    EXPECT_NE(driver.seen[kClient].hands.at(folded).back().state.seats[1].flags & Poker::CBaseSeat::kSittingOut, 0u)
        << "the folded seat is not marked away in its own view";

    // Three hands without the client: it sees each from its seat, marked away and out of the hand.
    const std::size_t from = table.handsCompleted();
    while (table.handsCompleted() < from + 3)
    {
        ASSERT_LT(driver.chips.size(), 20000u);
        driver.step();
        if (table.handsCompleted() > from)
            ASSERT_EQ(table.clientsInHand(), 0u) << "dealt in while away";
    }
    std::size_t awayHands = 0;
    for (const std::uint32_t game : driver.seen[kClient].order)
    {
        if (game == folded)
            continue;
        ++awayHands;
        for (const Seen::State& seen : driver.seen[kClient].hands.at(game))
        {
            ASSERT_EQ(seen.state.clientIdx, 1u);
            EXPECT_EQ(seen.state.seats[1].id, 100001u);
            EXPECT_NE(seen.state.seats[1].flags & Poker::CBaseSeat::kSittingOut, 0u);
            EXPECT_EQ(seen.state.seats[1].flags & Poker::CBaseSeat::kInHand, 0u);
            EXPECT_TRUE(seen.state.seats[1].cards.cards().empty());
        }
        const auto& watched = driver.seen[kWatcher].hands.at(game).front().state;
        EXPECT_EQ(watched.seats[1].id, 100001u) << "the away seat is gone for the watchers";
        EXPECT_NE(watched.seats[1].flags & Poker::CBaseSeat::kSittingOut, 0u);
    }
    EXPECT_GE(awayHands, 2u);

    // Back between two hands: shown so at once, dealt into the next hand.
    ASSERT_TRUE(driver.until([&] { return table.betweenHands(); }));
    ASSERT_EQ(table.sitOut(kClient, false).code, 0);
    EXPECT_EQ(table.clientsSittingOut(), 0u);
    const std::unique_ptr<Poker::CMessage> back = table.awayState(kClient);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(seatFlagsIn(*back, 1) & Poker::CBaseSeat::kSittingOut, 0u);
    ASSERT_TRUE(driver.until([&] { return table.clientsInHand() == 1u; }));
    const auto& dealt = driver.seen[kClient].hands.at(driver.seen[kClient].order.back());
    ASSERT_TRUE(driver.until([&] { return dealt.back().state.seats[1].cards.cards().size() == 2; }));
    EXPECT_EQ(dealt.back().state.seats[1].flags & Poker::CBaseSeat::kSittingOut, 0u);
}

// Sitting out between two hands shows the seat away at once, from the client's own view of the
// last hand; before the table's first hand, the table waiting with the seat away.
TEST(CashTableTest, ASeatSittingOutBetweenHandsIsShownAwayAtOnce)
{
    CCashTable waiting(config(6, 2), 13);
    ASSERT_EQ(waiting.sitDown(kClient, 100001, "newcomer", 1, 500).code, 0);
    ASSERT_EQ(waiting.sitOut(kClient, true).code, 0);
    const std::unique_ptr<Poker::CMessage> first = waiting.awayState(kClient);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(seatFlagsIn(*first, 1) & Poker::CBaseSeat::kSittingOut, 0u);
    EXPECT_EQ(waiting.awayState(kWatcher), nullptr) << "not seated";

    CCashTable table(config(6, 2), 13);
    ASSERT_EQ(table.sitDown(kClient, 100001, "newcomer", 1, 500).code, 0);
    Driver driver(table);
    ASSERT_TRUE(driver.until([&] { return table.handsCompleted() >= 1 && table.betweenHands(); }));
    ASSERT_EQ(table.sitOut(kClient, true).code, 0);
    const std::unique_ptr<Poker::CMessage> shown = table.awayState(kClient);
    ASSERT_NE(shown, nullptr);
    const CClientGameState& state = shown->holderAs<Poker::CSelfHolder<CClientGameState>>("gameState").value();
    EXPECT_EQ(state.clientIdx, 1u);
    EXPECT_NE(state.seats[1].flags & Poker::CBaseSeat::kSittingOut, 0u);
    EXPECT_EQ(state.gameId, driver.seen[kClient].order.back()) << "the last hand's state";
}

// The requests that are refused: a connection not seated at the table, and going away at a table
// that lets nobody sit out (coming back is always taken); each refusal counts.
TEST(CashTableTest, ASitOutIsRefusedToANonSeatAndWhereNobodyMaySitOut)
{
    struct Case
    {
        bool allowed;
        bool seated;
        bool away;
        int code;
        const char* text;
    };
    const std::vector<Case> cases = {
        {true, false, true, 1, "you are not seated at this table"},
        {true, false, false, 1, "you are not seated at this table"},
        {false, true, true, 1, "you cannot sit out at this table"},
        {false, true, false, 0, ""},
        {true, true, true, 0, ""},
    };
    for (const Case& each : cases)
    {
        CashTableConfig c = config(6, 2);
        c.sitOutAllowed = each.allowed;
        CCashTable table(c, 5);
        if (each.seated)
            ASSERT_EQ(table.sitDown(kClient, 100001, "newcomer", 1, 500).code, 0);
        const zad::test::RoomResult answer = table.sitOut(kClient, each.away);
        EXPECT_EQ(answer.code, each.code) << each.text;
        EXPECT_EQ(answer.text, each.text);
        EXPECT_EQ(table.sitOutRefusals(), each.code != 0 ? 1u : 0u);
        EXPECT_EQ(table.clientsSittingOut(), each.code == 0 && each.away ? 1u : 0u);
    }
}

// A tournament's chips play while their player sits out: the seat is dealt in, marked away, and
// its turns go at once as at a time-out, so that the table is not held up for a turn's time.
TEST(CashTableTest, ATournamentSeatSittingOutIsDealtInAndItsTurnsGoAtOnce)
{
    CashTableConfig c = sitAndGoConfig();
    c.turnTimeoutMs = 600000;
    c.allInPercent = 0;
    CCashTable table(c, 23);
    ASSERT_EQ(table.seatEntrant(kClient, 100001, "newcomer", 500).code, 0);
    ASSERT_EQ(table.sitOut(kClient, true).code, 0);
    Driver driver(table);
    // A waited turn alone would take 12,000 steps.
    ASSERT_TRUE(driver.until([&] { return table.handsCompleted() >= 3 || table.over(); }, 3000));
    std::size_t dealtAway = 0;
    for (const std::uint32_t game : driver.seen[kClient].order)
    {
        const auto& first = driver.seen[kClient].hands.at(game).front().state;
        const std::uint32_t own = first.clientIdx;
        ASSERT_LT(own, first.seats.size());
        if ((first.seats[own].flags & Poker::CBaseSeat::kInHand) != 0 &&
            (first.seats[own].flags & Poker::CBaseSeat::kSittingOut) != 0)
            ++dealtAway;
    }
    EXPECT_GE(dealtAway, 3u);
    EXPECT_EQ(table.clientActions(), 0u);
}

// A client that lost its whole stack keeps its seat, dealt out; its SitDown of that seat buys it
// chips again (within the buy-in, 200 to 1000), which the seat shows at once and plays from the
// next hand. Another seat stays refused.
TEST(CashTableTest, AClientOutOfChipsBuysChipsAgainAtItsOwnSeat)
{
    CashTableConfig c = config(2, 1);
    c.allInPercent = 100;
    CCashTable table(c, 7);
    constexpr std::uint32_t kPlayer = 100001;
    ASSERT_EQ(table.sitDown(kClient, kPlayer, "newcomer", 1, 200).code, 0);
    Driver driver(table);
    // The client calls every shove of the scripted player until its chips are gone.
    for (int steps = 0; table.entryChipsOf(kPlayer) != 0; ++steps)
    {
        ASSERT_LT(steps, 200000) << "the client never lost its chips";
        const Seen& seen = driver.seen[kClient];
        if (turnOf(seen, 1) && table.play(kClient, 3, seen.hands.at(seen.order.back()).back().state.callFunds).code == 0)
            continue;
        driver.step();
    }
    ASSERT_TRUE(driver.until([&] { return driver.seen[kClient].finished(driver.seen[kClient].order.back()); }));
    const std::size_t handsBusted = table.handsCompleted();
    driver.until([] { return false; }, 100);
    EXPECT_EQ(table.handsCompleted(), handsBusted) << "a hand without a second player with chips";
    EXPECT_EQ(table.clientsSeated(), 1u) << "the seat is kept";

    struct Refused
    {
        std::int32_t seat;
        std::int64_t cash;
        const char* why;
    };
    for (const Refused& row : {Refused{1, 0, "no money"}, Refused{1, 150, "below the buy-in"},
                               Refused{1, 1001, "above the buy-in"}, Refused{0, 500, "another seat"}})
    {
        EXPECT_EQ(table.sitDown(kClient, kPlayer, "newcomer", row.seat, row.cash).code, 1) << row.why;
        EXPECT_EQ(table.chipsOf(kPlayer), 0) << row.why;
    }
    const std::int64_t before = table.chipsAtTable();
    ASSERT_EQ(table.sitDown(kClient, kPlayer, "newcomer", 1, 300).code, 0);
    EXPECT_EQ(table.chipsOf(kPlayer), 300);
    EXPECT_EQ(table.chipsAtTable(), before + 300);
    const std::unique_ptr<Poker::CMessage> shown = table.seatedState(kClient);
    ASSERT_NE(shown, nullptr);
    const CClientGameState& state = shown->holderAs<Poker::CSelfHolder<CClientGameState>>("gameState").value();
    EXPECT_EQ(state.clientIdx, 1u);
    EXPECT_EQ(state.seats[1].id, kPlayer);
    EXPECT_EQ(state.seats[1].cash, 300);
    // Dealt in again: the client's next turn comes in a new hand.
    ASSERT_TRUE(driver.until([&] { return turnOf(driver.seen[kClient], 1) && table.handsCompleted() == handsBusted; }));
    EXPECT_EQ(table.entryChipsOf(kPlayer), 300);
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
    // A raise outside the range of the turn is refused; an all-in moves what the hand allows.
    EXPECT_EQ(table.play(kClient, 9, 1LL << 62).code, 1);
    EXPECT_EQ(table.play(kClient, 9, -5).code, 1);
    EXPECT_EQ(table.play(kClient, 18, 0).code, 1) << "no draw in Hold'em";
    ASSERT_EQ(table.play(kClient, 28, 0).code, 0);
    driver.step(1);
    for (const std::int64_t c : driver.chips) ASSERT_EQ(c, 1500);
    ASSERT_TRUE(driver.until([&] { return table.handsCompleted() >= 1; }));
    EXPECT_EQ(table.chipsAtTable(), 1500);
}

// The turn's bet controls start at the betting unit (the big blind), and a bet below it is
// refused with the turn offered again to the player for the time left: the player's window put
// its controls away when it sent the bet.
TEST(CashTableTest, ABetBelowTheUnitIsRefusedAndTheTurnOfferedAgain)
{
    CCashTable table(config(2, 1), 5);
    ASSERT_EQ(table.sitDown(kClient, 100001, "newcomer", 1, 500).code, 0);
    Driver driver(table);
    // Calls and checks until the flop, where nothing is to call and a bet is offered.
    const auto betOffered = [&]
    {
        if (!turnOf(driver.seen[kClient], 1))
            return false;
        const auto& state = driver.seen[kClient].hands.at(driver.seen[kClient].order.back()).back().state;
        return state.isActionAvailable(8);
    };
    for (int turn = 0; turn < 10 && !betOffered(); ++turn)
    {
        ASSERT_TRUE(driver.until([&] { return turnOf(driver.seen[kClient], 1); }));
        if (betOffered())
            break;
        const auto& state = driver.seen[kClient].hands.at(driver.seen[kClient].order.back()).back().state;
        ASSERT_EQ(table.play(kClient, state.callFunds > 0 ? 3 : 2, state.callFunds).code, 0);
        driver.step(1);
        ASSERT_TRUE(driver.until([&] { return !turnOf(driver.seen[kClient], 1); }));
    }
    ASSERT_TRUE(betOffered());
    const std::uint32_t game = driver.seen[kClient].order.back();
    const CClientGameState offered = driver.seen[kClient].hands.at(game).back().state;
    EXPECT_EQ(offered.stepFunds, 10) << "a first bet moves at least the big blind";
    EXPECT_EQ(offered.minRaiseFunds, 10);
    driver.step(500);
    const std::size_t statesBefore = driver.seen[kClient].hands.at(game).size();

    EXPECT_EQ(table.play(kClient, 8, 5).code, 1) << "below the big blind";
    driver.step(1);
    const auto& states = driver.seen[kClient].hands.at(game);
    ASSERT_GT(states.size(), statesBefore) << "the turn is offered again";
    EXPECT_TRUE(turnOf(driver.seen[kClient], 1));
    const CClientGameState& again = states.back().state;
    EXPECT_TRUE(again.isActionAvailable(8));
    EXPECT_EQ(again.minRaiseFunds, 10);
    EXPECT_GE(again.secPerMove, 1u);
    EXPECT_LT(again.secPerMove, 2u) << "the time left, not a new turn's";
    // The player bets the unit: taken.
    ASSERT_EQ(table.play(kClient, 8, 10).code, 0);
    ASSERT_TRUE(driver.until([&] { return table.handsCompleted() >= 1; }));
    EXPECT_EQ(table.chipsAtTable(), 1500);
}

}  // namespace
}  // namespace zad_cash_table_test
}  // namespace zad::localroom

namespace zad::localroom
{
// This file's own names (it shares a unity batch with its neighbours).
namespace zad_cash_table_test
{
namespace
{

// At fixed limit a bet or raise is the limit's size whatever the PlayEx names: the client's window
// sends no amount of its own there (its funds are zero less the seat's bet), and the room moves the
// turn's one amount. Played at limit Hold'em and at seven-card stud, the client betting or raising
// at every turn that offers it until it did both.
TEST(CashTableTest, AFixedLimitBetOrRaiseMovesTheLimitsSizeWhateverTheFundsSay)
{
    struct Row
    {
        const char* name;
        char gameType;
    };
    for (const Row& row : {Row{"limit hold'em", 'H'}, Row{"seven stud", 'S'}})
    {
        CCashTable table(config(2, 1, row.gameType, 'F'), 5);
        ASSERT_EQ(table.sitDown(kClient, 100001, "newcomer", 1, 500).code, 0) << row.name;
        Driver driver(table);
        std::set<std::int32_t> played;  // bet and raise, once each is taken
        for (int turn = 0; turn < 200 && played.size() < 2; ++turn)
        {
            ASSERT_TRUE(driver.until([&] { return turnOf(driver.seen[kClient], 1); })) << row.name;
            const std::uint32_t game = driver.seen[kClient].order.back();
            const CClientGameState offered = driver.seen[kClient].hands.at(game).back().state;
            const std::int64_t seatBet = offered.seats[1].bet;
            const std::int32_t action = offered.isActionAvailable(8) ? 8 : offered.isActionAvailable(9) ? 9 : 0;
            if (action == 0 || played.count(action) != 0)
            {
                ASSERT_EQ(table.play(kClient, offered.callFunds > 0 ? 3 : 2, offered.callFunds).code, 0) << row.name;
            }
            else
            {
                ASSERT_GT(offered.minRaiseFunds, 0) << row.name;
                EXPECT_EQ(offered.minRaiseFunds, offered.maxRaiseFunds) << row.name << ": one size at fixed limit";
                const std::size_t before = driver.seen[kClient].hands.at(game).size();
                const zad::test::RoomResult taken = table.play(kClient, action, 0 - seatBet);
                ASSERT_EQ(taken.code, 0) << row.name << " " << action << ": " << taken.text;
                driver.step(1);
                // The action the table played for the seat moved the turn's one amount.
                const auto& states = driver.seen[kClient].hands.at(game);
                std::int64_t moved = -1;
                for (std::size_t i = before; i < states.size() && moved < 0; ++i)
                    for (const CAnimationEvent& e : states[i].events)
                        if (e.m_type == CAnimationEvent::kPlayerAction && e.m_seatIdx == 1)
                            moved = e.m_funds;
                EXPECT_EQ(moved, offered.minRaiseFunds) << row.name << " " << action;
                played.insert(action);
            }
            driver.step(1);
            ASSERT_TRUE(driver.until([&] { return !turnOf(driver.seen[kClient], 1); })) << row.name;
        }
        EXPECT_EQ(played, (std::set<std::int32_t>{8, 9})) << row.name;
        for (const std::int64_t chips : driver.chips) ASSERT_EQ(chips, 1500) << row.name;
    }
}

// Facing an all-in larger than its stack, a player is offered the call of its whole stack and no
// raise: the turn's largest addition is that stack, which the client's call button shows as all in.
TEST(CashTableTest, ACallOfTheWholeStackOffersTheStackAsTheLargestAddition)
{
    for (const std::uint32_t seed : {3u, 4u})
    {
        SCOPED_TRACE(seed);
        CCashTable table(config(2, 0), seed);
        ASSERT_EQ(table.sitDown(10, 100001, "deep", 0, 1000).code, 0);
        ASSERT_EQ(table.sitDown(11, 100002, "short", 1, 200).code, 0);
        Driver driver(table);
        bool faced = false;
        for (int i = 0; i < 20000 && !faced && table.handsCompleted() == 0; ++i)
        {
            const Seen& deep = driver.seen[10];
            if (!deep.order.empty() && turnOf(deep, 0) && !deep.finished(deep.order.back()))
                table.play(10, 28, 0);
            const Seen& shortStack = driver.seen[11];
            if (!shortStack.order.empty() && turnOf(shortStack, 1) && !shortStack.finished(shortStack.order.back()))
            {
                const CClientGameState& state = shortStack.hands.at(shortStack.order.back()).back().state;
                if (state.callFunds > 0 && !state.isActionAvailable(9))
                {
                    faced = true;
                    EXPECT_GT(state.callFunds, 100) << "the short stack's whole stack after its blind";
                    EXPECT_EQ(state.maxRaiseFunds, state.callFunds);
                    EXPECT_TRUE(state.isActionAvailable(3));
                    break;
                }
                table.play(11, 3, state.callFunds);
            }
            driver.step();
        }
        EXPECT_TRUE(faced) << "the short stack faced the all-in";
    }
}

// Before the first hand a connection that starts watching is answered with the table waiting:
// the scripted players at their seats with their stacks, no cards, no button, the watcher seated
// nowhere; a second time there is nothing to send.
TEST(CashTableTest, AWatcherBeforeTheFirstHandGetsThePlayersSeated)
{
    for (const std::uint32_t seats : {2u, 6u})
    {
        SCOPED_TRACE(seats);
        CCashTable table(config(seats, seats / 2), 21);
        std::unique_ptr<Poker::CMessage> waiting = table.watch(kWatcher);
        ASSERT_NE(waiting, nullptr);
        EXPECT_EQ(table.watch(kWatcher), nullptr) << "already following";
        ASSERT_EQ(std::string(waiting->descriptor().name().c_str()), "GameState");
        const CClientGameState& state =
            waiting->holderAs<Poker::CSelfHolder<CClientGameState>>("gameState").value();
        EXPECT_EQ(state.tableId, table.config().id);
        EXPECT_EQ(state.tableState, 0);
        EXPECT_NE(state.gameId, 0u);
        EXPECT_EQ(state.clientIdx, Poker::CClientGameStateBase::kNoSeat);
        EXPECT_EQ(state.dealerIdx, Poker::CClientGameStateBase::kNoSeat);
        ASSERT_EQ(state.seats.size(), seats);
        std::vector<std::pair<std::uint32_t, std::string>> seated;
        for (std::uint32_t s = 0; s < seats; ++s)
        {
            const Poker::CClientSeat& seat = state.seats[s];
            EXPECT_EQ(seat.cards.cardCount(), 0u) << s;
            if (seat.hasPlayer())
            {
                seated.emplace_back(seat.id, seat.nk.c_str());
                EXPECT_EQ(seat.cash, table.config().scriptedStack) << s;
                EXPECT_EQ(seat.dn, seat.nk) << s;
            }
        }
        std::vector<std::pair<std::uint32_t, std::string>> players = table.scriptedPlayers();
        std::sort(seated.begin(), seated.end());
        std::sort(players.begin(), players.end());
        EXPECT_EQ(seated, players);
        EXPECT_EQ(seated.size(), seats / 2);
    }
}

// A connection that starts watching in the middle of a hand is answered with the hand's state so
// far (every seat whole, the board dealt, the pot) and follows the rest of that hand; a second
// time there is nothing to send.
TEST(CashTableTest, AWatcherJoiningMidHandGetsTheHandSoFarAndFollowsIt)
{
    CCashTable table(config(6, 4), 21);
    table.watch(kClient);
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

// A watcher's game states give each seated player as the table state's rows do: the same entry
// index, the same answer to "is the entry below the count" and the same display name. The client
// keys its lobby rows by the first two: a seat that differed from its row read as a change of
// players at every step, and the client asked for the table state again each time.
TEST(CashTableTest, AWatchersGameStatesGiveEachPlayerAsTheTableStatesRowsDo)
{
    CCashTable table(config(6, 4), 33);
    table.watch(kClient);
    Driver driver(table);
    ASSERT_TRUE(driver.until([&] { return !driver.seen[kClient].order.empty(); }));
    const std::uint32_t game = driver.seen[kClient].order.front();
    ASSERT_TRUE(driver.until([&] { return driver.seen[kClient].finished(game); }));
    const std::vector<Poker::CTablePlayerInfo> rows = tableRows(table);
    ASSERT_EQ(rows.size(), 4u);
    std::size_t compared = 0;
    for (const Seen::State& step : driver.seen[kClient].hands.at(game))
    {
        for (const Poker::CClientSeat& seat : step.state.seats)
        {
            if (seat.id == 0 || (seat.flags & Poker::CBaseSeat::kChanged) == 0)
                continue;
            const auto row = std::find_if(rows.begin(), rows.end(),
                                          [&](const Poker::CTablePlayerInfo& r) { return r.m_playerId == seat.id; });
            ASSERT_NE(row, rows.end()) << seat.id;
            EXPECT_EQ(row->m_playerEntryIdx, seat.pei) << seat.id;
            EXPECT_EQ(row->entryIndexBelowCount(), seat.pei < seat.ec) << seat.id;
            EXPECT_EQ(std::string(row->m_displayName.c_str()), std::string(seat.dn.c_str())) << seat.id;
            ++compared;
        }
    }
    EXPECT_GE(compared, 4u);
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
        {
            EXPECT_EQ(std::string(got.m_playerNick.c_str()), rows[i].nick) << i;
        }
        EXPECT_EQ(got.m_toTable, rows[i].toTable) << i;
        EXPECT_EQ(got.m_fromTable, rows[i].fromTable) << i;
        EXPECT_EQ(got.m_leaveAmount, rows[i].leaveAmount) << i;
        EXPECT_EQ(got.m_sumOnTable, rows[i].sumOnTable) << i;
        EXPECT_EQ(got.m_leaveMethod, rows[i].leaveMethod) << i;
    }
}

}  // namespace
}  // namespace zad_cash_table_test
}  // namespace zad::localroom

namespace zad::localroom
{
// This file's own names (it shares a unity batch with its neighbours).
namespace zad_cash_table_test
{
namespace
{

// Four players all in for 200, 400, 600 and 800: a main pot and two side pots, the last 200 going
// back unmatched; the board runs out with the hands shown, and each pot pays the best hand among
// those who reached it, as the evaluator ranks the cards shown.
TEST(CashTableTest, AllInsOfDifferentSizesMakeSidePotsPaidToTheBestHandOfEach)
{
    const std::int64_t stacks[] = {200, 400, 600, 800};
    for (const std::uint32_t seed : {3u, 4u, 5u})
    {
        SCOPED_TRACE(seed);
        CashTableConfig c = config(4, 0);
        CCashTable table(c, seed);
        for (std::uint32_t s = 0; s < 4; ++s)
            ASSERT_EQ(table.sitDown(10 + static_cast<int>(s), 100001 + s, "p" + std::to_string(s),
                                    static_cast<std::int32_t>(s), stacks[s])
                          .code,
                      0);
        table.watch(kWatcher);
        Driver driver(table);
        while (table.handsCompleted() == 0)
        {
            ASSERT_LT(driver.chips.size(), 20000u);
            for (std::uint32_t s = 0; s < 4; ++s)
            {
                const Seen& seen = driver.seen[10 + static_cast<int>(s)];
                if (!seen.order.empty() && turnOf(seen, s) && !seen.finished(seen.order.back()))
                    table.play(10 + static_cast<int>(s), 28, 0);
            }
            driver.step();
        }
        for (const std::int64_t chips : driver.chips) ASSERT_EQ(chips, 2000);

        const Seen& watcher = driver.seen[kWatcher];
        const auto& states = watcher.hands.at(watcher.order.front());
        std::vector<std::int64_t> largest;
        std::map<std::uint32_t, std::int64_t> paid;  // pot -> chips
        std::map<std::uint32_t, std::set<std::uint32_t>> winners;
        std::int64_t returned = 0;
        bool shownBeforeRiver = false;
        std::map<std::uint32_t, std::vector<std::int32_t>> shown;  // seat -> its cards once shown
        for (const auto& each : states)
        {
            for (std::uint32_t s = 0; s < 4; ++s)
            {
                const auto& held = each.state.seats[s].cards.cards();
                if ((each.state.seats[s].flags & Poker::CBaseSeat::kChanged) != 0 && held.size() == 2 &&
                    held[0] >= 0 && held[1] >= 0)
                    shown[s] = held;
            }
            if (each.state.sidePots.size() > largest.size())
                largest = each.state.sidePots;
            if (each.state.desk.board().size() < 5 && each.state.seats[0].cards.cards().size() == 2 &&
                each.state.seats[0].cards.cards()[0] >= 0)
                shownBeforeRiver = true;
            for (const CAnimationEvent& e : each.events)
            {
                if (e.m_type != CAnimationEvent::kPotToPlayer)
                    continue;
                if (std::string(e.m_highCMnemoU.c_str()) == "UB")
                {
                    EXPECT_EQ(e.m_seatIdx, 3u);
                    returned += e.m_funds;
                    continue;
                }
                paid[static_cast<std::uint32_t>(e.m_action)] += e.m_funds;
                winners[static_cast<std::uint32_t>(e.m_action)].insert(e.m_seatIdx);
            }
        }
        EXPECT_EQ(largest, (std::vector<std::int64_t>{800, 600, 400}));
        EXPECT_EQ(returned, 200) << "the first to act moved 800 all in, the others 600 at most";
        EXPECT_EQ(paid, (std::map<std::uint32_t, std::int64_t>{{0, 800}, {1, 600}, {2, 400}}));
        EXPECT_TRUE(shownBeforeRiver) << "the hands of players all in are shown";

        // The winners of each pot by the evaluator, from the cards the watcher saw at the end.
        const CClientGameState& last = states.back().state;
        ASSERT_EQ(last.desk.board().size(), 5u);
        std::vector<Poker::CPokerCombination> best;
        for (std::uint32_t s = 0; s < 4; ++s)
        {
            ASSERT_EQ(shown.count(s), 1u) << s;
            Poker::CHandEvaluator evaluator('H', shown[s], last.desk.board(), 2, 5, 0);
            best.push_back(evaluator.bestHigh());
        }
        for (std::uint32_t pot = 0; pot < 3; ++pot)
        {
            std::set<std::uint32_t> expected;
            std::uint32_t top = pot;
            for (std::uint32_t s = pot; s < 4; ++s)
                if (best[s].compare(best[top]) > 0)
                    top = s;
            for (std::uint32_t s = pot; s < 4; ++s)
                if (best[s].compare(best[top]) == 0)
                    expected.insert(s);
            EXPECT_EQ(winners[pot], expected) << "pot " << pot;
        }
    }
}

}  // namespace
}  // namespace zad_cash_table_test
}  // namespace zad::localroom

namespace zad::localroom
{
// This file's own names (it shares a unity batch with its neighbours).
namespace zad_cash_table_test
{
namespace
{

struct GameCase
{
    char gameType;
    char potType;
    std::uint32_t seats;
    std::uint32_t scripted;
    std::size_t cardsAtShowdown;  // each player's own cards
    std::size_t boardAtShowdown;
};

// Every game family the room deals plays hands to a showdown: the watcher sees the cards its
// game deals (a board, stud's up cards and bring-in, the draws), and the pot goes to the hands the
// evaluator ranks best among the cards shown, the low half to the best low of a high-low game.
TEST(CashTableTest, EveryGameIsDealtToAShowdownThatTheEvaluatorDecides)
{
    const GameCase cases[] = {
        {'H', 'U', 10, 9, 2, 5}, {'O', 'P', 6, 5, 4, 5}, {'P', 'P', 6, 5, 4, 5}, {'X', 'P', 6, 5, 5, 5},
        {'G', 'P', 6, 5, 5, 5},  {'[', 'P', 6, 5, 6, 5}, {']', 'P', 6, 5, 6, 5}, {'6', 'U', 6, 5, 2, 5},
        {'Z', 'U', 6, 5, 2, 5},  {'H', 'F', 6, 5, 2, 5}, {'S', 'F', 6, 5, 7, 0}, {'T', 'F', 6, 5, 7, 0},
        {'R', 'F', 6, 5, 7, 0},  {'D', 'F', 6, 5, 5, 0}, {'B', 'F', 6, 5, 4, 0}, {'Q', 'U', 4, 3, 5, 0},
    };
    for (const GameCase& game : cases)
    {
        SCOPED_TRACE(std::string(1, game.gameType) + game.potType);
        CCashTable table(config(game.seats, game.scripted, game.gameType, game.potType), 17);
        table.watch(kWatcher);
        Driver driver(table);
        const std::int64_t total = table.chipsAtTable();
        const GameRules rules = gameRules(game.gameType);
        const Seen& watcher = driver.seen[kWatcher];
        int showdowns = 0;
        bool upCardSeen = false;
        bool bringIn = false;
        bool drew = false;
        std::size_t hands = 0;
        while (showdowns < 3)
        {
            ASSERT_TRUE(driver.until([&] { return table.handsCompleted() > hands; }));
            hands = table.handsCompleted();
            ASSERT_LT(hands, 60u) << "too few showdowns";
            const std::uint32_t gameId = watcher.order.back();
            const auto& states = watcher.hands.at(gameId);
            ASSERT_TRUE(watcher.finished(gameId));
            // The cards each seat showed last, the board, the pots before the first payment.
            std::map<std::uint32_t, std::vector<std::int32_t>> shown;
            std::vector<std::int64_t> pots;
            std::map<std::uint32_t, std::int64_t> paid;  // seat -> chips of pot 0
            bool paying = false;
            for (const auto& each : states)
            {
                for (std::uint32_t s = 0; s < each.state.seats.size(); ++s)
                {
                    const Poker::CClientSeat& seat = each.state.seats[s];
                    if ((seat.flags & Poker::CBaseSeat::kChanged) == 0)
                        continue;
                    const auto& held = seat.cards.cards();
                    const bool known = !held.empty() && std::all_of(held.begin(), held.end(),
                                                                    [](std::int32_t c) { return c >= 0; });
                    if (known)
                        shown[s] = held;
                    // Stud: the third card shows while the first two stay hidden.
                    if (held.size() >= 3 && held[0] < 0 && held[2] >= 0)
                        upCardSeen = true;
                }
                for (const CAnimationEvent& e : each.events)
                {
                    if (e.m_type == CAnimationEvent::kPlayerAction && e.m_action == 5)
                        bringIn = true;
                    if (e.m_type == CAnimationEvent::kPlayerAction && e.m_action == 18)
                        drew = true;
                    if (e.m_type == CAnimationEvent::kPotToPlayer &&
                        std::string(e.m_highCMnemoU.c_str()) != "UB")
                    {
                        paying = true;
                        if (e.m_action == 0)
                            paid[e.m_seatIdx] += e.m_funds;
                    }
                }
                // The pots as the state before the first payment left them.
                if (!paying)
                    pots = each.state.sidePots;
            }
            const auto& last = states.back().state;
            if (shown.size() < 2 || pots.size() != 1)
                continue;  // no showdown, or side pots (their own test)
            ++showdowns;
            EXPECT_EQ(last.desk.board().size(), game.boardAtShowdown);
            const Poker::CGameParameters parameters = Poker::CGameParameters::forGameType(game.gameType);
            std::vector<std::uint32_t> seats;
            std::vector<Poker::CPokerCombination> highs;
            std::vector<Poker::CPokerCombination> lows;
            for (const auto& [s, held] : shown)
            {
                EXPECT_EQ(held.size(), game.cardsAtShowdown) << "seat " << s;
                for (const std::int32_t card : held) EXPECT_GE(card, rules.firstCard) << "a card of the deck";
                Poker::CHandEvaluator evaluator(
                    game.gameType, held, last.desk.board(),
                    static_cast<std::uint32_t>(parameters.maxHoleCardsUsable()),
                    static_cast<std::uint32_t>(parameters.maxBoardCardsUsable()), 0);
                seats.push_back(s);
                highs.push_back(evaluator.bestHigh());
                lows.push_back(evaluator.bestLow());
            }
            std::set<std::uint32_t> expected;
            std::size_t top = 0;
            for (std::size_t i = 1; i < highs.size(); ++i)
                if (highs[i].compare(highs[top]) > 0)
                    top = i;
            for (std::size_t i = 0; i < highs.size(); ++i)
                if (highs[i].compare(highs[top]) == 0)
                    expected.insert(seats[i]);
            const bool highLow = std::string("GPT]").find(game.gameType) != std::string::npos;
            if (highLow)
            {
                // A low is five different cards of eight or lower; the best is the lowest.
                std::size_t best = lows.size();
                for (std::size_t i = 0; i < lows.size(); ++i)
                {
                    if (lows[i].isEmpty() || lows[i].kind() >= 0)
                        continue;
                    if (best == lows.size() || lows[i].compare(lows[best]) < 0)
                        best = i;
                }
                for (std::size_t i = 0; best < lows.size() && i < lows.size(); ++i)
                    if (!lows[i].isEmpty() && lows[i].kind() < 0 && lows[i].compare(lows[best]) == 0)
                        expected.insert(seats[i]);
            }
            std::set<std::uint32_t> winners;
            std::int64_t sum = 0;
            for (const auto& [s, chips] : paid)
            {
                winners.insert(s);
                sum += chips;
            }
            EXPECT_EQ(winners, expected) << "hand " << gameId;
            EXPECT_EQ(sum, pots[0]);
        }
        for (const std::int64_t chips : driver.chips) ASSERT_EQ(chips, total);
        if (rules.dealing == GameRules::Dealing::Stud)
        {
            EXPECT_TRUE(upCardSeen);
            EXPECT_TRUE(bringIn);
        }
        if (rules.dealing == GameRules::Dealing::Draw)
        {
            EXPECT_TRUE(drew);
        }
    }
}

}  // namespace
}  // namespace zad_cash_table_test
}  // namespace zad::localroom

namespace zad::localroom
{
// This file's own names (it shares a unity batch with its neighbours).
namespace zad_cash_table_test
{
namespace
{

// At a draw turn a seated client gives up the cards it names by index and is dealt as many; bad
// indexes and betting actions are refused, and a client out of time stands pat.
TEST(CashTableTest, ASeatedClientDrawsTheCardsItNames)
{
    CCashTable table(config(2, 1, 'D', 'F'), 9);
    ASSERT_EQ(table.sitDown(kClient, 100001, "newcomer", 1, 500).code, 0);
    Driver driver(table);
    const auto drawTurn = [&]
    {
        const Seen& seen = driver.seen[kClient];
        if (seen.order.empty() || !turnOf(seen, 1))
            return false;
        const auto& state = seen.hands.at(seen.order.back()).back().state;
        return state.available.count(18) == 1;
    };
    // Through the first betting round: the client calls or checks.
    while (!drawTurn())
    {
        ASSERT_LT(driver.chips.size(), 20000u);
        const Seen& seen = driver.seen[kClient];
        if (!seen.order.empty() && turnOf(seen, 1))
        {
            const auto& state = seen.hands.at(seen.order.back()).back().state;
            table.play(kClient, state.callFunds > 0 ? 3 : 2, state.callFunds);
        }
        driver.step();
    }
    const Seen& seen = driver.seen[kClient];
    const std::uint32_t game = seen.order.back();
    const std::vector<std::int32_t> before = seen.hands.at(game).back().state.seats[1].cards.cards();
    ASSERT_EQ(before.size(), 5u);
    EXPECT_EQ(table.play(kClient, 18, 0, {5}).code, 1) << "no sixth card";
    EXPECT_EQ(table.play(kClient, 18, 0, {-1}).code, 1);
    EXPECT_EQ(table.play(kClient, 18, 0, {2, 2}).code, 1) << "a card twice";
    EXPECT_EQ(table.play(kClient, 2, 0).code, 1) << "a draw, not a bet";
    ASSERT_EQ(table.play(kClient, 18, 0, {0, 3}).code, 0);
    EXPECT_EQ(table.play(kClient, 18, 0, {1}).code, 1) << "one draw per turn";
    driver.step(1);
    std::vector<std::int32_t> after;
    for (const auto& each : seen.hands.at(game))
        if ((each.state.seats[1].flags & Poker::CBaseSeat::kChanged) != 0)
            after = each.state.seats[1].cards.cards();
    ASSERT_EQ(after.size(), 5u);
    EXPECT_EQ(std::vector<std::int32_t>(after.begin(), after.begin() + 3),
              (std::vector<std::int32_t>{before[1], before[2], before[4]}))
        << "the kept cards first, the drawn ones after";
    EXPECT_EQ(std::count(after.begin(), after.end(), before[0]), 0);
    EXPECT_EQ(std::count(after.begin(), after.end(), before[3]), 0);
    EXPECT_EQ(seen.actionsOf(game, 1).back(), 18);
    ASSERT_TRUE(driver.until([&] { return table.handsCompleted() >= 2; }));
    EXPECT_EQ(table.chipsAtTable(), 1500);
}

}  // namespace
}  // namespace zad_cash_table_test
}  // namespace zad::localroom

namespace zad::localroom
{
// This file's own names (it shares a unity batch with its neighbours).
namespace zad_cash_table_test
{
namespace
{

// A triple-draw hand as the client's window reads it: the betting rounds are rounds 1, 3, 5 and 7,
// the draws rounds 2, 4 and 6, so that the draws left go 3, 2, 1 and none; each draw turn offers
// the draw and the stand pat. The client stands pat at the first draw (its cards kept), draws two
// at the second and stands pat by an empty draw at the third; a stand pat naming cards is refused.
TEST(CashTableTest, ATripleDrawHandNumbersItsDrawsAndTakesTheStandPat)
{
    CCashTable table(config(2, 1, 'D', 'F'), 9);
    ASSERT_EQ(table.sitDown(kClient, 100001, "newcomer", 1, 500).code, 0);
    Driver driver(table);
    const Poker::CGameParameters rules = Poker::CGameParameters::forGameType('D');
    // What the client met in each hand; the scripted player may fold one before its draws.
    struct Met
    {
        std::vector<std::uint32_t> betRounds;
        std::vector<std::uint32_t> drawRounds;
        std::vector<int> drawsLeft;
        std::vector<std::vector<std::int32_t>> handsBefore;
    };
    std::map<std::uint32_t, Met> met;
    std::uint32_t drawn = 0;  // the first hand with three draws
    while (drawn == 0 || !driver.seen[kClient].finished(drawn))
    {
        ASSERT_LT(driver.chips.size(), 50000u);
        if (!turnOf(driver.seen[kClient], 1))
        {
            driver.step();
            continue;
        }
        const std::uint32_t game = driver.seen[kClient].order.back();
        const CClientGameState offered = driver.seen[kClient].hands.at(game).back().state;
        Met& hand = met[game];
        if (offered.isActionAvailable(18))
        {
            EXPECT_EQ(offered.available, (std::set<std::int32_t>{18, 19})) << "round " << offered.roundN;
            hand.drawRounds.push_back(offered.roundN);
            hand.drawsLeft.push_back(rules.drawsLeft(static_cast<int>(offered.roundN)));
            hand.handsBefore.push_back(offered.seats[1].cards.cards());
            if (hand.drawRounds.size() == 1)
            {
                EXPECT_EQ(table.play(kClient, 19, 0, {1}).code, 1) << "standing pat names no cards";
                ASSERT_EQ(table.play(kClient, 19, -10).code, 0);
            }
            else if (hand.drawRounds.size() == 2)
                ASSERT_EQ(table.play(kClient, 18, 0, {0, 1}).code, 0);
            else
            {
                ASSERT_EQ(table.play(kClient, 18, 0).code, 0);
                drawn = drawn == 0 ? game : drawn;
            }
        }
        else
        {
            hand.betRounds.push_back(offered.roundN);
            ASSERT_EQ(table.play(kClient, offered.callFunds > 0 ? 3 : 2, offered.callFunds).code, 0);
        }
        driver.step(1);
        ASSERT_TRUE(driver.until([&] { return !turnOf(driver.seen[kClient], 1); }));
    }
    const Met& hand = met[drawn];
    EXPECT_EQ(hand.drawRounds, (std::vector<std::uint32_t>{2, 4, 6}));
    EXPECT_EQ(hand.drawsLeft, (std::vector<int>{3, 2, 1}));
    ASSERT_FALSE(hand.betRounds.empty());
    for (const std::uint32_t round : hand.betRounds)
        EXPECT_TRUE(round == 1 || round == 3 || round == 5 || round == 7) << round;
    EXPECT_EQ(hand.betRounds.front(), 1u);
    // The stand pat kept the five cards; the draw of two kept the other three, first.
    ASSERT_EQ(hand.handsBefore.size(), 3u);
    EXPECT_EQ(hand.handsBefore[1], hand.handsBefore[0]);
    ASSERT_EQ(hand.handsBefore[2].size(), 5u);
    EXPECT_EQ(std::vector<std::int32_t>(hand.handsBefore[2].begin(), hand.handsBefore[2].begin() + 3),
              (std::vector<std::int32_t>{hand.handsBefore[1][2], hand.handsBefore[1][3], hand.handsBefore[1][4]}));
    for (const std::int64_t chips : driver.chips) ASSERT_EQ(chips, 1500);
}

// A tournament's rebuy or add-on: the chips go to the player's seat and play from the next hand,
// so that the chips at the table grow by them then and never inside a hand; a cash table, a
// player not seated and no chips are refused.
TEST(CashTableTest, ChipsBoughtInATournamentPlayFromTheNextHand)
{
    CCashTable cash(config(6, 2), 3);
    EXPECT_EQ(cash.addChips(900000, 500).text, "not a tournament table");

    CashTableConfig c = config(6, 5);
    c.tournamentId = 502;
    c.scriptedStack = 500;
    c.levels = {{5, 10}};
    CCashTable table(c, 23);
    ASSERT_EQ(table.seatEntrant(kClient, 100001, "buyer", 500).code, 0);
    EXPECT_EQ(table.addChips(100009, 500).text, "not seated");
    EXPECT_EQ(table.addChips(100001, 0).text, "no chips");
    EXPECT_EQ(table.chipsOf(100009), -1);

    Driver driver(table);
    // Bought in the middle of the first hand.
    driver.step();
    ASSERT_EQ(table.handsCompleted(), 0u);
    ASSERT_EQ(table.addChips(100001, 700).code, 0);
    const std::int64_t before = table.chipsOf(100001);
    const std::size_t boughtAt = driver.chips.size();
    ASSERT_TRUE(driver.until([&] { return table.handsCompleted() >= 2 || table.over(); }, 20000));
    EXPECT_GE(before, 700);
    // Constant within the hand going on, 700 more from the next hand on.
    bool grown = false;
    for (std::size_t i = boughtAt; i < driver.chips.size(); ++i)
    {
        if (driver.chips[i] == 3700)
            grown = true;
        else
            ASSERT_FALSE(grown) << "the chips fell back at step " << i;
        if (!grown)
        {
            ASSERT_EQ(driver.chips[i], 3000) << "step " << i;
        }
    }
    EXPECT_TRUE(grown);
}

// A Sit&Go's table plays to one winner: the blinds rise level by level, each player out finishes
// in the next place down, and the prizes go to the first three; the winner ends with every chip.
TEST(CashTableTest, ATournamentTablePlaysToOneWinnerWithPlacesAndPrizes)
{
    CashTableConfig c = sitAndGoConfig();
    c.prizes = {1800, 900, 300};
    CCashTable table(c, 23);
    EXPECT_EQ(table.sitDown(kClient, 100001, "newcomer", 5, 500).code, 1) << "no buy-in at a tournament";
    ASSERT_EQ(table.seatEntrant(kClient, 100001, "newcomer", 500).code, 0);
    EXPECT_EQ(table.seatEntrant(kClient + 1, 100002, "late", 500).code, 1) << "the table is full";
    EXPECT_EQ(table.seatEntrant(kClient, 100001, "newcomer", 500).code, 1) << "seated twice";
    table.watch(kWatcher);
    Driver driver(table);
    ASSERT_TRUE(driver.until([&] { return table.over(); }, 200000));
    for (const std::int64_t chips : driver.chips) ASSERT_EQ(chips, 3000);

    const std::vector<TournamentFinisher>& finishers = table.finishers();
    ASSERT_EQ(finishers.size(), 6u);
    std::set<std::int32_t> places;
    std::set<std::uint32_t> players;
    for (std::size_t i = 0; i < finishers.size(); ++i)
    {
        places.insert(finishers[i].place);
        players.insert(finishers[i].playerId);
        const std::int64_t prize = finishers[i].place <= 3 ? c.prizes[finishers[i].place - 1] : 0;
        EXPECT_EQ(finishers[i].prize, prize) << "place " << finishers[i].place;
        if (i > 0 && finishers[i].place != 1)
        {
            EXPECT_LT(finishers[i].place, finishers[i - 1].place) << "places count down as players go";
        }
        EXPECT_EQ(finishers[i].connection, finishers[i].playerId == 100001 ? kClient : -1);
    }
    EXPECT_EQ(places, (std::set<std::int32_t>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(players.size(), 6u);
    EXPECT_EQ(finishers.back().place, 1);
    EXPECT_EQ(table.playerCount(), 1u) << "the winner alone";
    EXPECT_EQ(table.chipsAtTable(), 3000);

    // The watcher saw the levels rise and the places told.
    const Seen& watcher = driver.seen[kWatcher];
    std::set<std::uint32_t> levels;
    for (const std::uint32_t game : watcher.order)
    {
        const auto& first = watcher.hands.at(game).front().state;
        EXPECT_EQ(first.tournId, 501u);
        levels.insert(first.tournLevel);
    }
    EXPECT_GE(levels.size(), 2u);
    EXPECT_EQ(*levels.begin(), 1u);
    std::size_t told = 0;
    for (const auto& message : watcher.others)
        if (message->descriptor().name() == zad::base::CStringUtf8("PlayersLeftTournament"))
            ++told;
    EXPECT_GE(told, 1u);

    // Nothing more is dealt.
    const std::size_t hands = table.handsCompleted();
    driver.until([] { return false; }, 200);
    EXPECT_EQ(table.handsCompleted(), hands);
}

// A tournament entry out of chips leaves its seat once the hand that put it out is over: its own
// view and the watcher's end with the seat empty, and the client is left watching (its table showed
// its chips or "ALL-IN" on its seat after it heard its place, the last hand's state its last word).
TEST(CashTableTest, AnEntryOutOfATournamentSeesItsSeatLeftWhenTheHandIsOver)
{
    CashTableConfig c = sitAndGoConfig();
    c.prizes = {1800, 900, 300};
    CCashTable table(c, 23);
    ASSERT_EQ(table.seatEntrant(kClient, 100001, "newcomer", 500).code, 0);
    table.watch(kWatcher);
    Driver driver(table);
    ASSERT_TRUE(driver.until([&] { return table.over(); }, 200000));
    // The seats as each connection's game states leave them, read as the wire tells them: a blank
    // seat empties its chair, a changed one is taken whole, an unchanged one keeps what was there.
    const auto lastSeats = [&](int connection)
    {
        std::vector<Poker::CClientSeat> seats;
        std::uint32_t clientIdx = 0;
        const Seen& seen = driver.seen[connection];
        for (const std::uint32_t game : seen.order)
            for (const Seen::State& step : seen.hands.at(game))
            {
                seats.resize(std::max(seats.size(), step.state.seats.size()));
                for (std::size_t s = 0; s < step.state.seats.size(); ++s)
                    if (step.state.seats[s].marker() != Poker::CClientSeat::kUnchangedMarker)
                        seats[s] = step.state.seats[s];
                clientIdx = step.state.clientIdx;
            }
        return std::make_pair(seats, clientIdx);
    };
    const auto [clientSeats, clientIdx] = lastSeats(kClient);
    const std::vector<Poker::CClientSeat> watcherSeats = lastSeats(kWatcher).first;
    std::uint32_t winner = 0;
    for (const TournamentFinisher& f : table.finishers())
        if (f.place == 1)
            winner = f.playerId;
    ASSERT_NE(winner, 0u);
    ASSERT_NE(winner, 100001u) << "the client, its turns timed out, goes out";
    for (const auto* seats : {&clientSeats, &watcherSeats})
    {
        SCOPED_TRACE(seats == &clientSeats ? "client" : "watcher");
        std::size_t seated = 0;
        for (const Poker::CClientSeat& seat : *seats)
        {
            if (seat.id == 0)
                continue;
            ++seated;
            EXPECT_EQ(seat.id, winner) << "a player out still seated";
        }
        EXPECT_EQ(seated, 1u) << "the winner alone";
    }
    EXPECT_EQ(clientIdx, Poker::CClientGameStateBase::kNoSeat) << "the client out is left watching";
}

// A client's entry that runs out of chips while it may still rebuy is held out a while instead
// of finishing at once (busting in the cup's first level ended its tournament with no rebuy
// offered): no hand is dealt meanwhile, chips bought bring it back into the next hand, and
// without them it finishes in a place when the time runs out.
TEST(CashTableTest, AnEntryOutOfChipsThatMayRebuyIsWaitedFor)
{
    for (const bool rebuys : {true, false})
    {
        SCOPED_TRACE(rebuys ? "rebuys" : "lets the time run out");
        CashTableConfig c = sitAndGoConfig();
        c.rebuyDecisionMs = 3000;
        int asked = 0;
        c.mayRebuyWhenOut = [&asked](std::uint32_t playerId) {
            ++asked;
            return playerId == 100001 && asked == 1;
        };
        CCashTable table(c, 23);
        ASSERT_EQ(table.seatEntrant(kClient, 100001, "newcomer", 500).code, 0);
        Driver driver(table);
        ASSERT_TRUE(driver.until([&] { return table.awaitsRebuy(100001); }, 200000)) << "the client never ran out";
        EXPECT_EQ(table.chipsOf(100001), 0);
        const auto finishedClient = [&] {
            const auto& done = table.finishers();
            return std::any_of(done.begin(), done.end(),
                               [](const TournamentFinisher& f) { return f.playerId == 100001; });
        };
        EXPECT_FALSE(finishedClient()) << "held out, not placed";
        const std::size_t hands = table.handsCompleted();
        // Two seconds of the three: nothing is dealt, the entry waits.
        for (int i = 0; i < 40; ++i) driver.step();
        EXPECT_EQ(table.handsCompleted(), hands);
        EXPECT_TRUE(table.awaitsRebuy(100001));
        if (rebuys)
        {
            ASSERT_EQ(table.addChips(100001, 500).code, 0);
            EXPECT_FALSE(table.awaitsRebuy(100001));
            ASSERT_TRUE(driver.until([&] { return table.handsCompleted() > hands; }, 2000));
            EXPECT_FALSE(finishedClient());
            EXPECT_GT(table.chipsOf(100001) + table.entryChipsOf(100001), 0) << "back in play";
        }
        else
        {
            ASSERT_TRUE(driver.until(finishedClient, 40));
            EXPECT_FALSE(table.awaitsRebuy(100001));
            EXPECT_EQ(table.chipsOf(100001), -1) << "gone from the table";
            EXPECT_EQ(table.handsCompleted(), hands) << "placed between hands";
            ASSERT_TRUE(driver.until([&] { return table.handsCompleted() > hands || table.over(); }, 2000));
        }
    }
}

// The tournament's players list counts an entry's chips with those the hand going on took into
// the pot: an all-in entry is in play with its chips until the hand settles, and the entries'
// chips add up to the table's at every step.
TEST(CashTableTest, ATournamentEntryCountsItsChipsInThePotUntilTheHandSettles)
{
    CashTableConfig c = sitAndGoConfig();
    CCashTable table(c, 23);
    ASSERT_EQ(table.seatEntrant(kClient, 100001, "newcomer", 500).code, 0);
    Driver driver(table);
    std::size_t allIn = 0;  // steps that ended with an entry all in
    for (int i = 0; i < 200000 && !table.over(); ++i)
    {
        driver.step();
        std::vector<std::uint32_t> seated{100001};
        for (const auto& [id, nick] : table.scriptedPlayers()) seated.push_back(id);
        std::int64_t sum = 0;
        for (const std::uint32_t id : seated)
        {
            const std::int64_t chips = table.entryChipsOf(id);
            if (chips < 0)
                continue;  // the client, out
            ASSERT_GT(chips, 0) << "player " << id << " at step " << i;
            if (table.chipsOf(id) == 0)
                ++allIn;
            sum += chips;
        }
        ASSERT_EQ(sum, 3000) << "step " << i;
    }
    EXPECT_TRUE(table.over());
    EXPECT_GT(allIn, 0u) << "no entry was ever all in while a hand went on";
}

}  // namespace
}  // namespace zad_cash_table_test
}  // namespace zad::localroom

namespace zad::localroom
{
// This file's own names (it shares a unity batch with its neighbours).
namespace zad_cash_table_test
{
namespace
{

// A mixed table deals the games of its rotation in turn, a batch of hands each: every state
// names the game and limit of its hand and the hand's place in the batch, and each game is dealt
// as its own table deals it.
TEST(CashTableTest, AMixedTableDealsItsRotationInBatches)
{
    CashTableConfig mixed = config(6, 5, '#', 'F');
    mixed.mixedName = "HORSE";
    mixed.rotation = {{'H', 'F'}, {'P', 'F'}, {'R', 'F'}, {'S', 'F'}, {'T', 'F'}};
    mixed.handsPerGame = 2;
    CCashTable table(mixed, 23);
    EXPECT_EQ(table.currentGame().gameType, 'H');
    table.watch(kWatcher);
    Driver driver(table);
    const std::int64_t total = table.chipsAtTable();
    ASSERT_TRUE(driver.until([&] { return table.handsCompleted() >= 12; }, 40000));
    const Seen& watcher = driver.seen[kWatcher];
    ASSERT_GE(watcher.order.size(), 12u);
    for (std::size_t n = 0; n < 12; ++n)
    {
        const MixedGame& game = mixed.rotation[(n / 2) % mixed.rotation.size()];
        SCOPED_TRACE("hand " + std::to_string(n) + " " + game.gameType);
        const auto& states = watcher.hands.at(watcher.order[n]);
        std::size_t mostCards = 0;
        bool bringIn = false;
        for (const auto& each : states)
        {
            ASSERT_EQ(each.state.gameType, game.gameType);
            ASSERT_EQ(each.state.potType, game.potType);
            ASSERT_EQ(each.state.mixedBatchCount, 2u);
            ASSERT_EQ(each.state.mixedBatchIndex, n % 2 + 1);
            for (const Poker::CClientSeat& seat : each.state.seats)
                if ((seat.flags & Poker::CBaseSeat::kChanged) != 0)
                    mostCards = std::max(mostCards, seat.cards.cards().size());
            for (const CAnimationEvent& e : each.events)
                bringIn = bringIn || (e.m_type == CAnimationEvent::kPlayerAction && e.m_action == 5);
        }
        const GameRules rules = gameRules(game.gameType);
        EXPECT_EQ(bringIn, rules.dealing == GameRules::Dealing::Stud);
        if (rules.dealing == GameRules::Dealing::Board)
            EXPECT_EQ(mostCards, rules.holeCards);
        else
            EXPECT_GE(mostCards, 3u);
    }
    for (const std::int64_t chips : driver.chips) ASSERT_EQ(chips, total);
}

TEST(CashTableTest, AMixedTableWithoutAPlayableRotationIsRefused)
{
    const auto make = [](std::vector<MixedGame> rotation, std::size_t handsPerGame)
    {
        CashTableConfig mixed = config(6, 3, '#', 'F');
        mixed.rotation = std::move(rotation);
        mixed.handsPerGame = handsPerGame;
        CCashTable table(mixed, 1);
    };
    EXPECT_THROW(make({}, 4), std::invalid_argument);
    EXPECT_THROW(make({{'H', 'F'}, {'#', 'F'}}, 4), std::invalid_argument);
    EXPECT_THROW(make({{'H', 'F'}, {'y', 'F'}}, 4), std::invalid_argument);
    EXPECT_THROW(make({{'H', 'F'}, {'O', 'x'}}, 4), std::invalid_argument);
    EXPECT_THROW(make({{'H', 'F'}}, 0), std::invalid_argument);
    EXPECT_THROW(make({{'H', 'F'}}, 256), std::invalid_argument);
    EXPECT_NO_THROW(make({{'H', 'F'}, {'D', 'F'}}, 255));
}


// After the levels of a break the table waits: its players see the last state paused with the
// break's seconds, no hand starts before the break is over, and the next break comes after as
// many levels again.
TEST(CashTableTest, ATournamentTableTakesItsBreakBetweenLevels)
{
    CashTableConfig c = config(4, 3);
    c.tournamentId = 502;
    c.scriptedStack = 5000;
    c.levels = {{5, 10}, {10, 20}, {25, 50}, {50, 100}, {100, 200}};
    c.handsPerLevel = 2;
    c.levelsBeforeBreak = 2;
    c.breakMs = 5000;
    CCashTable table(c, 31);
    ASSERT_EQ(table.seatEntrant(kClient, 100001, "newcomer", 5000).code, 0);
    table.watch(kWatcher);
    Driver driver(table);
    EXPECT_EQ(table.secondsToBreak(driver.now), static_cast<std::int32_t>((4 * (c.handPauseMs + 12 * c.stepMs) + 999) / 1000));

    // The pauses each connection was shown, and when.
    struct Pause
    {
        std::size_t hands = 0;
        std::int32_t seconds = 0;
        Clock::time_point at{};
    };
    std::map<int, std::vector<Pause>> pauses;
    std::map<std::uint32_t, Clock::time_point> handStarts;
    std::map<int, std::size_t> looked;
    const auto look = [&]
    {
        for (const int connection : {kWatcher, kClient})
        {
            const Seen& seen = driver.seen[connection];
            std::size_t n = 0;
            for (const std::uint32_t game : seen.order)
                for (const auto& each : seen.hands.at(game))
                {
                    if (n++ < looked[connection])
                        continue;
                    if (each.state.tableState == 1 && connection == kWatcher)
                        handStarts.emplace(game, driver.now);
                    if (each.state.tablePauseType != 'N')
                    {
                        EXPECT_EQ(each.state.tablePauseType, 'T');
                        EXPECT_EQ(each.state.tableState, 3) << "the pause shows the hand's end";
                        pauses[connection].push_back({table.handsCompleted(), each.state.pausedSec, driver.now});
                    }
                }
            looked[connection] = n;
        }
    };
    ASSERT_TRUE(driver.until(
        [&]
        {
            look();
            return table.handsCompleted() >= 9 || table.over();
        },
        100000));
    ASSERT_FALSE(table.over());
    for (const int connection : {kWatcher, kClient})
    {
        SCOPED_TRACE(connection);
        ASSERT_EQ(pauses[connection].size(), 2u);
        EXPECT_EQ(pauses[connection][0].hands, 4u);
        EXPECT_EQ(pauses[connection][1].hands, 8u);
        EXPECT_EQ(pauses[connection][0].seconds, 5);
    }
    // The hand after a break starts when the break is over, not a hand's pause after the last.
    const Clock::time_point breakAt = pauses[kWatcher][0].at;
    bool resumed = false;
    for (const auto& [game, at] : handStarts)
    {
        if (at <= breakAt)
            continue;
        EXPECT_GE(at - breakAt, std::chrono::milliseconds(c.breakMs));
        resumed = true;
        break;
    }
    EXPECT_TRUE(resumed);
    EXPECT_EQ(table.level(), 4u);
}


// On the clock a tournament table's levels last their time whatever the hands do (a client who
// never acts makes them slow): the level, the seconds to the next one and to the break are the
// clock's at every moment, a hand plays the level it began in, no hand begins during a break, and
// the last level tells no countdown.
TEST(CashTableTest, ATournamentTableOnTheClockRaisesItsLevelsByTimeWithItsBreaksBetween)
{
    CashTableConfig c = config(4, 3);
    c.tournamentId = 502;
    c.scriptedStack = 100000;
    c.levels = {{5, 10}, {10, 20}, {25, 50}, {50, 100}};
    c.handsPerLevel = 1;  // plays no part on the clock
    c.stepMs = 50;
    c.handPauseMs = 200;
    c.turnTimeoutMs = 600;
    c.levelMs = 3000;
    c.levelsBeforeBreak = 2;
    c.breakMs = 4000;  // longer than a hand, so that each break stops the table
    CCashTable table(c, 31);
    ASSERT_EQ(table.seatEntrant(kClient, 100001, "newcomer", 100000).code, 0);
    table.watch(kWatcher);
    Driver driver(table);
    driver.step(0);
    const Clock::time_point start = driver.now;

    struct Moment
    {
        int ms;
        std::size_t level;
        std::int32_t levelSeconds;
        std::int32_t breakSeconds;
        std::int32_t toBreak;
    };
    const std::vector<Moment> moments{
        {0, 0, 3, 0, 6},      {2950, 0, 1, 0, 4},  {3000, 1, 3, 0, 3},   {5950, 1, 1, 0, 1},
        {6000, 2, 7, 4, 6},   {9950, 2, 4, 1, 6},  {10000, 2, 3, 0, 6},  {13000, 3, 0, 0, 3},
        {16000, 3, 0, 4, 6},  {20000, 3, 0, 0, 6},
    };
    std::map<std::uint32_t, std::size_t> levelAtStart;  // game id -> the clock's level as it began
    std::map<std::uint32_t, long long> startedAt;        // game id -> ms from the start
    std::set<std::uint32_t> known;
    std::vector<long long> pausesAt;
    std::size_t looked = 0;
    for (const Moment& moment : moments)
    {
        while (driver.now - start < std::chrono::milliseconds(moment.ms))
        {
            driver.step();
            const Seen& seen = driver.seen[kWatcher];
            const long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(driver.now - start).count();
            for (const std::uint32_t game : seen.order)
                if (known.insert(game).second)
                {
                    levelAtStart[game] = table.level();
                    startedAt[game] = ms;
                }
            std::size_t n = 0;
            for (const std::uint32_t game : seen.order)
                for (const auto& each : seen.hands.at(game))
                    if (n++ >= looked && each.state.tablePauseType == 'T')
                        pausesAt.push_back(ms);
            looked = n;
        }
        SCOPED_TRACE(moment.ms);
        EXPECT_EQ(table.level(), moment.level);
        EXPECT_EQ(table.levelSecondsLeft(driver.now), moment.levelSeconds);
        EXPECT_EQ(table.breakSecondsLeft(driver.now), moment.breakSeconds);
        EXPECT_EQ(table.secondsToBreak(driver.now), moment.toBreak);
    }
    ASSERT_FALSE(table.over());
    ASSERT_GE(known.size(), 3u);
    for (const auto& [game, states] : driver.seen[kWatcher].hands)
    {
        SCOPED_TRACE(game);
        const long long at = startedAt.at(game);
        EXPECT_FALSE(at >= 6000 && at < 10000) << "a hand began during the first break";
        EXPECT_FALSE(at >= 16000 && at < 20000) << "a hand began during the second break";
        for (const auto& each : states)
            EXPECT_EQ(each.state.tournLevel, levelAtStart.at(game) + 1) << "the hand plays the level it began in";
    }
    // Each break is shown paused once, at the first hand's end in it.
    ASSERT_EQ(pausesAt.size(), 2u);
    EXPECT_GE(pausesAt[0], 6000);
    EXPECT_LT(pausesAt[0], 10000);
    EXPECT_GE(pausesAt[1], 16000);
    EXPECT_LT(pausesAt[1], 20000);
}


// A client's play out of its turn, after it moved all in, or at a full table is refused, and the
// table plays on with its chips whole.
TEST(CashTableTest, PlayOutOfTurnAfterAllInOrAtAFullTableIsRefused)
{
    CCashTable table(config(3, 1), 41);
    ASSERT_EQ(table.sitDown(kClient, 100001, "newcomer", 1, 500).code, 0);
    ASSERT_EQ(table.sitDown(kClient + 1, 100002, "second", 2, 500).code, 0);
    EXPECT_EQ(table.sitDown(kClient + 2, 100003, "third", 0, 500).code, 1) << "a scripted player's seat";
    EXPECT_EQ(table.sitDown(kClient + 2, 100003, "third", 2, 500).code, 1) << "a client's seat";
    EXPECT_EQ(table.sitDown(kClient + 2, 100003, "third", 3, 500).code, 1) << "no such seat";
    EXPECT_EQ(table.sitDown(kClient, 100001, "newcomer", 2, 500).code, 1) << "seated twice";
    Driver driver(table);
    const std::int64_t total = table.chipsAtTable();
    // Whoever's turn comes first, the other client plays out of turn.
    ASSERT_TRUE(driver.until([&] { return turnOf(driver.seen[kClient], 1) || turnOf(driver.seen[kClient + 1], 2); }));
    const bool firstActs = turnOf(driver.seen[kClient], 1);
    const int acting = firstActs ? kClient : kClient + 1;
    const int waiting = firstActs ? kClient + 1 : kClient;
    for (const std::int32_t action : {1, 2, 3, 9, 28})
        EXPECT_EQ(table.play(waiting, action, 10).code, 1) << "out of turn, action " << action;
    ASSERT_EQ(table.play(acting, 28, 0).code, 0);
    driver.step(1);
    // All in: nothing more to do in this hand, a fold included.
    const std::size_t hands = table.handsCompleted();
    while (table.handsCompleted() == hands)
    {
        EXPECT_EQ(table.play(acting, 1, 0).code, 1) << "a fold after all in";
        driver.step();
        if (turnOf(driver.seen[waiting], firstActs ? 2 : 1))
            table.play(waiting, 1, 0);
    }
    for (const std::int64_t chips : driver.chips) ASSERT_EQ(chips, total);
}

// The wait list of a full table: refused at a table with a free seat, to a seated player and at a
// tournament's table; kept in the order of the joins and in the table state. A seat that comes
// free is held for the first one waiting, who is told (SeatReserved with the table, the seat and
// the seconds to sit down) and alone may sit there; an offer not taken in time, or declined by
// leaving the list, frees the seat for the next one waiting; a connection that goes leaves the list.
TEST(CashTableTest, AFullTablesWaitListOffersTheSeatThatComesFreeInTurn)
{
    constexpr int kSeated = 4;
    constexpr int kFirst = 5;
    constexpr int kSecond = 6;
    constexpr int kThird = 8;
    CCashTable table(config(2, 1), 7);
    Driver driver(table);
    EXPECT_EQ(table.joinWaitList(kFirst, 201, "first").code, 1) << "a seat is free";
    ASSERT_EQ(table.sitDown(kSeated, 200, "seated", 1, 500).code, 0);
    EXPECT_EQ(table.joinWaitList(kSeated, 200, "seated").code, 1) << "seated here";
    ASSERT_EQ(table.joinWaitList(kFirst, 201, "first").code, 0);
    ASSERT_EQ(table.joinWaitList(kSecond, 202, "second").code, 0);
    ASSERT_EQ(table.joinWaitList(kThird, 203, "third").code, 0);
    EXPECT_EQ(table.joinWaitList(kFirst, 201, "first").code, 0) << "asking again keeps the place";
    EXPECT_EQ(table.waitingPlayers(), (std::vector<std::uint32_t>{201, 202, 203}));
    const auto waitRows = table.tableState(5)->holderAs<
        Poker::CVecHolder<Poker::CTablePlayerInfo, Poker::CSerializer<Poker::ISerializable>>>("waitList").values();
    ASSERT_EQ(waitRows.size(), 3u);
    EXPECT_EQ(std::string(waitRows[1].m_playerNick.c_str()), "second");
    EXPECT_EQ(waitRows[1].m_seatIdx, Poker::CTablePlayerInfo::kNotSeated);
    ASSERT_EQ(table.leaveWaitList(kThird).code, 0);
    EXPECT_EQ(table.waitingPlayers(), (std::vector<std::uint32_t>{201, 202}));

    const auto offers = [&driver](int connection)
    {
        std::vector<std::string> seen;
        for (const auto& message : driver.seen[connection].others)
            if (message->descriptor().name() == zad::base::CStringUtf8("SeatReserved"))
                seen.push_back(std::to_string(message->uintHolder("tableId").value()) + " seat " +
                               std::to_string(message->valueHolder<int>("seatIdx").value()) + " for " +
                               std::to_string(message->valueHolder<int>("timeout").value()) + " s");
        return seen;
    };
    // The seated player goes: its seat is held for the first one waiting.
    ASSERT_EQ(table.standUp(kSeated).code, 0);
    ASSERT_TRUE(driver.until([&] { return !offers(kFirst).empty(); }));
    EXPECT_EQ(offers(kFirst), std::vector<std::string>{"102 seat 1 for 20 s"});
    EXPECT_TRUE(offers(kSecond).empty());
    EXPECT_EQ(table.waitingPlayers(), std::vector<std::uint32_t>{202});
    EXPECT_EQ(table.sitDown(kSecond, 202, "second", 1, 500).code, 1) << "the seat is held for the first";
    // Not taken in time: the seat goes to the next one.
    driver.step(CCashTable::kSeatOfferSeconds * 1000);
    driver.step();
    EXPECT_EQ(offers(kSecond), std::vector<std::string>{"102 seat 1 for 20 s"});
    EXPECT_EQ(table.sitDown(kFirst, 201, "first", 1, 500).code, 1) << "the first one's offer ran out";
    // Declined: the seat is free, nobody waits.
    ASSERT_EQ(table.leaveWaitList(kSecond).code, 0);
    driver.step();
    EXPECT_TRUE(table.waitingPlayers().empty());
    ASSERT_EQ(table.sitDown(kFirst, 201, "first", 1, 500).code, 0) << "a declined seat is free again";

    // A connection that goes leaves the list; one that waits sits at the seat it is offered.
    ASSERT_EQ(table.joinWaitList(kSecond, 202, "second").code, 0);
    ASSERT_EQ(table.joinWaitList(kThird, 203, "third").code, 0);
    table.disconnected(kSecond);
    EXPECT_EQ(table.waitingPlayers(), std::vector<std::uint32_t>{203});
    ASSERT_EQ(table.standUp(kFirst).code, 0);
    ASSERT_TRUE(driver.until([&] { return !offers(kThird).empty(); }));
    EXPECT_EQ(offers(kSecond).size(), 1u) << "a connection gone was offered a seat";
    // Reserved, the offered seat is held through the buy-in as any reservation is.
    ASSERT_EQ(table.reserve(kThird, 1, 203, "third").code, 0);
    driver.step(CCashTable::kSeatOfferSeconds * 1000);
    driver.step();
    EXPECT_EQ(table.sitDown(kThird, 203, "third", 1, 500).code, 0);
    EXPECT_TRUE(table.waitingPlayers().empty());

    CCashTable tournament(sitAndGoConfig(), 3);
    EXPECT_EQ(tournament.joinWaitList(kFirst, 201, "first").code, 1) << "a tournament seats its players";
}
}  // namespace
}  // namespace zad_cash_table_test
}  // namespace zad::localroom

namespace zad::localroom
{
// This file's own names (it shares a unity batch with its neighbours).
namespace zad_cash_table_test
{
namespace
{

// A run-it-twice table heads up: the client (seat 1) calls what it faces until the room's own
// player, who moves all in whenever it may raise, has it all in.
struct RunItTwiceHand
{
    std::vector<std::unique_ptr<Poker::CMessage>> offers;  // the client's RunItTwiceOffer messages
    std::vector<Seen::State> states;                       // the client's states of the hand
    bool pausedForOffer = false;                           // a 'W' state with its seconds came
};

RunItTwiceHand playToTheOffer(CCashTable& table, Driver& driver, const std::function<void()>& atOffer)
{
    RunItTwiceHand hand;
    bool answered = false;
    const std::size_t before = table.handsCompleted();
    while (table.handsCompleted() == before && driver.chips.size() < 20000)
    {
        Seen& client = driver.seen[kClient];
        const bool offered = std::any_of(client.others.begin(), client.others.end(), [](const auto& message)
                                         { return message->descriptor().name() == zad::base::CStringUtf8("RunItTwiceOffer"); });
        if (!answered && offered)
        {
            answered = true;
            atOffer();
        }
        if (!client.order.empty() && turnOf(client, 1) && !client.finished(client.order.back()))
        {
            const auto& state = client.hands.at(client.order.back()).back().state;
            table.play(kClient, state.callFunds > 0 ? 3 : 2, state.callFunds);
        }
        driver.step();
    }
    Seen& client = driver.seen[kClient];
    for (auto& message : client.others)
        if (message->descriptor().name() == zad::base::CStringUtf8("RunItTwiceOffer"))
            hand.offers.push_back(std::move(message));
    client.others.clear();
    if (!client.order.empty())
        hand.states = client.hands.at(client.order.back());
    for (const Seen::State& s : hand.states)
        hand.pausedForOffer = hand.pausedForOffer || (s.state.tablePauseType == 'W' && s.state.pausedSec > 0);
    return hand;
}

// At an all-in before the board is complete the run-it-twice table pauses ('W') and offers the
// client to run it twice: the favourite, the pot, the seconds and each player's chance. The
// client's yes deals the rest twice (the second board shares what was dealt before and each board
// pays half of the pot); its no, or no answer in time, deals it once. The chips add up all along.
TEST(CashTableTest, AnAllInAtARunItTwiceTableWaitsForTheClientsAnswerAndDealsTwiceOnItsYes)
{
    struct Case
    {
        const char* name;
        int answer;  // 17 yes, 18 no, 0 none
        bool twice;
    };
    for (const Case& c : {Case{"yes", 17, true}, Case{"no", 18, false}, Case{"no answer", 0, false}})
    {
        SCOPED_TRACE(c.name);
        CashTableConfig settings = config(2, 1);
        settings.runItTwiceMode = 'S';
        settings.runItTwiceSeconds = 3;
        settings.allInPercent = 100;
        CCashTable table(settings, 11);
        table.watch(kWatcher);
        ASSERT_EQ(table.sitDown(kClient, 100001, "newcomer", 1, 500).code, 0);
        Driver driver(table);
        const std::int64_t total = table.chipsAtTable();
        EXPECT_FALSE(table.answerRunItTwice(kClient, true)) << "no offer waits";
        Clock::time_point offeredAt{};
        const RunItTwiceHand hand = playToTheOffer(table, driver, [&]
        {
            offeredAt = driver.now;
            if (c.answer != 0)
            {
                EXPECT_TRUE(table.answerRunItTwice(kClient, c.answer == 17));
                EXPECT_FALSE(table.answerRunItTwice(kClient, true)) << "one answer counts";
            }
            EXPECT_FALSE(table.answerRunItTwice(kWatcher, true)) << "a watcher is not asked";
        });
        for (const std::int64_t chips : driver.chips) ASSERT_EQ(chips, total);
        ASSERT_EQ(hand.offers.size(), 1u);
        EXPECT_TRUE(hand.pausedForOffer);
        const auto& offer =
            hand.offers[0]->holderAs<Poker::CSelfHolder<Poker::CRunItTwiceOffer>>("offer").value();
        EXPECT_EQ(hand.offers[0]->uintHolder("tableId").value(), 102u);
        EXPECT_EQ(offer.m_timeout, 3u);
        EXPECT_EQ(offer.m_pot, 1000) << "both stacks of 500 all in";
        ASSERT_EQ(offer.m_seats.size(), 2u);
        EXPECT_TRUE(offer.m_favSeatIdx == 0u || offer.m_favSeatIdx == 1u);
        float chances = 0.0f;
        for (const Poker::OfferSeat& seat : offer.m_seats)
        {
            EXPECT_GE(seat.win, 0.0f);
            chances += seat.win;
            if (seat.idx == offer.m_favSeatIdx)
            {
                EXPECT_EQ(seat.outs, 0u) << "the favourite has no outs against itself";
            }
        }
        EXPECT_NEAR(chances, 1.0f, 0.001f) << "the pot's shares add up to all of it";
        std::uint32_t outs = 0;
        for (const Poker::OfferSeat& seat : offer.m_seats) outs += seat.outs;
        EXPECT_EQ(outs, offer.m_outs.size());

        const CClientGameState& last = hand.states.back().state;
        EXPECT_EQ(last.desk.board().size(), 5u);
        const CCashTable::RunItTwiceFigures& figures = table.runItTwiceFigures();
        EXPECT_EQ(figures.offers, 1u);
        EXPECT_EQ(figures.yes, c.answer == 17 ? 1u : 0u);
        EXPECT_EQ(figures.no, c.answer == 18 ? 1u : 0u);
        EXPECT_EQ(figures.handsRunTwice, c.twice ? 1u : 0u);
        EXPECT_EQ((last.flags & Poker::CClientGameStateBase::kRunTwice) != 0, c.twice);
        if (c.twice)
        {
            ASSERT_EQ(last.desk.secondBoard().size(), 5u);
            // The cards dealt before the offer are both boards'; the rest differs.
            std::size_t shared = 0;
            while (shared < 5 && last.desk.board()[shared] == last.desk.secondBoard()[shared]) ++shared;
            EXPECT_LT(shared, 5u);
            for (std::size_t i = shared; i < 5; ++i)
                EXPECT_EQ(std::count(last.desk.board().begin(), last.desk.board().end(), last.desk.secondBoard()[i]), 0);
            std::int64_t paid = 0;
            std::size_t payments = 0;
            for (const Seen::State& s : hand.states)
                for (const CAnimationEvent& e : s.events)
                    if (e.m_type == CAnimationEvent::kPotToPlayer && std::string(e.m_highCMnemoU.c_str()) != "UB")
                    {
                        paid += e.m_funds;
                        ++payments;
                        EXPECT_LE(e.m_funds, 500) << "a board pays half the pot";
                    }
            EXPECT_EQ(paid, 1000);
            EXPECT_GE(payments, 2u);
        }
        else
            EXPECT_TRUE(last.desk.secondBoard().empty());
        // Without an answer the table waits the offer's seconds; an answer ends the wait at once.
        ASSERT_NE(offeredAt, Clock::time_point{});
        const auto waited = driver.now - offeredAt;
        if (c.answer == 0)
            EXPECT_GE(waited, std::chrono::seconds(3));
        else
            EXPECT_LT(waited, std::chrono::seconds(2));
    }
}

}  // namespace
}  // namespace zad_cash_table_test
}  // namespace zad::localroom

namespace zad::localroom
{
// This file's own names (it shares a unity batch with its neighbours).
namespace zad_cash_table_test
{
namespace
{

// The insurance states a seat showed in a hand's states, in order, repeats left out.
std::vector<std::uint32_t> insuranceStatesOf(const std::vector<Seen::State>& states, std::uint32_t seat)
{
    std::vector<std::uint32_t> shown;
    for (const Seen::State& s : states)
    {
        const std::uint32_t state = s.state.seats[seat].insuranceState();
        if (shown.empty() || shown.back() != state)
            shown.push_back(state);
    }
    return shown;
}

// At an all-in on the flop the insurance table pauses ('I') and offers the favourite insurance on
// the main pot, its seat deciding. A client favourite's decision is checked (its pot, a premium
// the odds allow, the offer's outs) and ends the pause at once; the premium leaves its stack at the
// end of the hand, less the payout when the turn is a covered out. A scripted favourite passes at
// its next step. Hands are played until both favourites came.
TEST(CashTableTest, AnAllInAtAnInsuranceTableOffersTheFavouriteInsuranceAndTakesItsDecision)
{
    CashTableConfig settings = config(2, 1);
    settings.insurance = true;
    settings.insuranceSeconds = 5;
    settings.allInPercent = 100;
    CCashTable table(settings, 5);
    ASSERT_EQ(table.sitDown(kClient, 100001, "newcomer", 1, 500).code, 0);
    Driver driver(table);
    EXPECT_EQ(table.decideInsurance(kClient, 0, 0, {}).code, 1) << "no offer waits";
    bool clientFavourite = false;
    bool scriptedFavourite = false;
    for (int hand = 0; hand < 12 && !(clientFavourite && scriptedFavourite); ++hand)
    {
        // A client whose chips went sits down again with a new buy-in.
        if (table.chipsOf(100001) == 0 || table.chipsOf(100001) < 0)
        {
            table.standUp(kClient);
            driver.step();
            ASSERT_EQ(table.sitDown(kClient, 100001, "newcomer", 1, 500).code, 0);
        }
        const std::size_t before = table.handsCompleted();
        const std::size_t paidOutBefore = table.insuranceFigures().paidOut;
        const std::int64_t chipsBefore = table.chipsAtTable();
        const std::size_t offersBefore = table.insuranceFigures().offers;
        std::optional<Poker::CInsuranceOffer> offer;
        std::int64_t premium = 0;
        while (table.handsCompleted() == before && driver.chips.size() < 40000)
        {
            Seen& client = driver.seen[kClient];
            for (auto& message : client.others)
                if (message && message->descriptor().name() == zad::base::CStringUtf8("InsuranceOffer"))
                {
                    const Poker::CInsuranceOffer seen =
                        message->holderAs<Poker::CSelfHolder<Poker::CInsuranceOffer>>("offer").value();
                    EXPECT_EQ(message->uintHolder("tableId").value(), 102u);
                    EXPECT_EQ(seen.m_timeout, 5u);
                    message.reset();
                    if (seen.m_favSeatIdx != 1u)
                    {
                        // The others see the offer and may not decide on it.
                        EXPECT_EQ(table.decideInsurance(kClient, 0, 0, seen.m_outs).code, 1);
                        continue;
                    }
                    offer = seen;
                    ASSERT_FALSE(offer->m_outs.empty());
                    // Refused: another pot, a negative premium, an out not offered, a premium above
                    // the pot over the odds.
                    EXPECT_EQ(table.decideInsurance(kClient, 1, 1, offer->m_outs).code, 1);
                    EXPECT_EQ(table.decideInsurance(kClient, 0, -1, offer->m_outs).code, 1);
                    EXPECT_EQ(table.decideInsurance(kWatcher, 0, 1, offer->m_outs).code, 1);
                    std::vector<std::int32_t> foreign = offer->m_outs;
                    foreign.push_back(-5);
                    EXPECT_EQ(table.decideInsurance(kClient, 0, 1, foreign).code, 1);
                    const double odds = insuranceOdds(offer->m_outs.size());
                    const auto most = static_cast<std::int64_t>(static_cast<double>(offer->m_pot) / odds);
                    EXPECT_EQ(table.decideInsurance(kClient, 0, most + 2, offer->m_outs).code, 1);
                    premium = std::min<std::int64_t>(10, most);
                    EXPECT_EQ(table.decideInsurance(kClient, 0, premium, offer->m_outs).code, 0);
                    EXPECT_EQ(table.decideInsurance(kClient, 0, premium, offer->m_outs).code, 1) << "decided once";
                }
            if (!client.order.empty() && turnOf(client, 1) && !client.finished(client.order.back()))
            {
                const auto& state = client.hands.at(client.order.back()).back().state;
                table.play(kClient, state.callFunds > 0 ? 3 : 2, state.callFunds);
            }
            driver.step();
        }
        Seen& client = driver.seen[kClient];
        client.others.clear();
        if (table.insuranceFigures().offers == offersBefore)
            continue;
        const std::vector<Seen::State>& states = client.hands.at(client.order.back());
        bool paused = false;
        for (const Seen::State& s : states)
            paused = paused || (s.state.tablePauseType == 'I' && s.state.pausedSec >= 0);
        EXPECT_TRUE(paused) << "the table pauses for the offer";
        if (offer)
        {
            clientFavourite = true;
            EXPECT_EQ(insuranceStatesOf(states, 1), (std::vector<std::uint32_t>{0, 1, 2}));
            EXPECT_EQ(table.insuranceFigures().lastPremium, premium);
            // The house's part: the premium in, the payout out (a favourite left with nothing pays
            // what it has).
            const bool hit = table.insuranceFigures().paidOut > paidOutBefore;
            const auto payout = hit ? static_cast<std::int64_t>(static_cast<double>(premium) *
                                                                insuranceOdds(offer->m_outs.size()))
                                    : 0;
            if (table.chipsOf(100001) > 0)
                EXPECT_EQ(table.chipsAtTable(), chipsBefore + payout - premium);
            else
                EXPECT_GE(table.chipsAtTable(), chipsBefore - premium);
        }
        else
        {
            scriptedFavourite = true;
            EXPECT_EQ(insuranceStatesOf(states, 0), (std::vector<std::uint32_t>{0, 1, 3}));
            EXPECT_EQ(table.chipsAtTable(), chipsBefore) << "no insurance was bought";
        }
    }
    EXPECT_TRUE(clientFavourite);
    EXPECT_TRUE(scriptedFavourite);
    EXPECT_EQ(table.insuranceFigures().bought, 1u);
}

// A Sit&Go whose client never acts: with these seeds its blinds come to outgrow its stack, so the
// client's big blind is all in for less than the small blind's, and the small blind folds to it.
// The part of the small blind's chips that the all-in did not cover goes back to that folded
// player (the hand was given up there before, "seat 1 is not in the hand", and dealt again).
TEST(CashTableTest, ABlindThatFoldsToAShortAllInGetsItsUncalledChipsBackAndTheHandEnds)
{
    for (const std::uint32_t seed : {16u, 22u, 35u})
    {
        SCOPED_TRACE("seed " + std::to_string(seed));
        CCashTable table(sitAndGoConfig(), seed);
        ASSERT_EQ(table.seatEntrant(kClient, 100001, "newcomer", 500).code, 0);
        table.watch(kWatcher);
        Driver driver(table);
        ASSERT_TRUE(driver.until([&] { return table.over(); }, 200000));
        EXPECT_EQ(table.handsAbandoned(), 0u);
        for (const std::int64_t chips : driver.chips) ASSERT_EQ(chips, 3000);
        // The watcher saw an uncalled bet go back to a seat that had folded in that hand.
        bool toAFolder = false;
        const Seen& watcher = driver.seen[kWatcher];
        for (const std::uint32_t game : watcher.order)
        {
            std::set<std::uint32_t> folded;
            for (const Seen::State& state : watcher.hands.at(game))
                for (const CAnimationEvent& e : state.events)
                {
                    // Action 1: a fold.
                    if (e.m_type == CAnimationEvent::kPlayerAction && e.m_action == 1)
                        folded.insert(e.m_seatIdx);
                    if (e.m_type == CAnimationEvent::kPotToPlayer && std::string(e.m_highCMnemoU.c_str()) == "UB" &&
                        folded.count(e.m_seatIdx) != 0)
                        toAFolder = true;
                }
        }
        EXPECT_TRUE(toAFolder) << "the seed no longer meets the case";
    }
}


// A passive table's scripted players only check and call, even where they would move all in: no
// hand ends before its showdown, and every player dealt in is still in it there.
TEST(CashTableTest, APassiveTablesPlayersOnlyCheckAndCallToTheShowdown)
{
    CashTableConfig c = config(6, 4);
    c.passive = true;
    c.allInPercent = 100;
    CCashTable table(c, 11);
    table.watch(kWatcher);
    Driver driver(table);
    ASSERT_TRUE(driver.until([&] { return table.handsCompleted() >= 3; }));
    const Seen& watcher = driver.seen[kWatcher];
    ASSERT_GE(watcher.order.size(), 3u);
    for (std::size_t h = 0; h < 3; ++h)
    {
        const std::uint32_t game = watcher.order[h];
        SCOPED_TRACE(game);
        ASSERT_TRUE(watcher.finished(game));
        std::set<std::uint32_t> acted;
        for (std::uint32_t seat = 0; seat < 6; ++seat)
            for (const std::int32_t action : watcher.actionsOf(game, seat))
            {
                // The blinds (6 and 7) are posted as ever.
                EXPECT_TRUE(action == 2 || action == 3 || action == 6 || action == 7)
                    << "seat " << seat << " took action " << action;
                acted.insert(seat);
            }
        EXPECT_EQ(acted.size(), 4u);
        // The board dealt to its river: the hand went to its showdown.
        EXPECT_EQ(watcher.hands.at(game).back().state.desk.board().size(), 5u);
    }
}

}  // namespace
}  // namespace zad_cash_table_test
}  // namespace zad::localroom


namespace zad::localroom
{
// This file's own names (it shares a unity batch with its neighbours).
namespace zad_cash_table_test
{
namespace
{

// A client that folds after putting chips in and then stands up leaves those chips in the pot:
// the hand plays to its end, the pots pay them out to the others, and the client takes away only
// the stack it had left. It folds once its chips are in: in the round they were bet (a blind or
// a call still in front of it), or in a later round (its chips already collected).
TEST(CashTableTest, AClientThatFoldsAfterBettingAndStandsUpLeavesItsChipsInThePot)
{
    struct Case
    {
        const char* name;
        bool laterRound;
    };
    const Case cases[] = {{"folded in the round of its bet", false}, {"folded in a later round", true}};
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.name);
        CCashTable table(config(6, 3), 11);
        table.watch(kWatcher);
        ASSERT_EQ(table.sitDown(kClient, 100001, "newcomer", 1, 500).code, 0);
        Driver driver(table);
        // At each of its turns the client calls (or checks) until its chips are in as the case
        // wants them, then folds; a hand over before that is followed by the next one.
        std::uint32_t game = 0;
        bool sawBet = false;
        bool folded = false;
        for (int turns = 0; !folded && turns < 200; ++turns)
        {
            ASSERT_TRUE(driver.until([&] { return turnOf(driver.seen[kClient], 1); }));
            const Seen& own = driver.seen[kClient];
            if (own.order.back() != game)
            {
                game = own.order.back();
                sawBet = false;
            }
            const std::int64_t bet = own.hands.at(game).back().state.seats[1].bet;
            sawBet = sawBet || bet > 0;
            folded = row.laterRound ? sawBet && bet == 0 : bet > 0;
            ASSERT_EQ(table.play(kClient, folded ? 1 : 3, 0).code, 0);
            driver.step();
        }
        ASSERT_TRUE(folded) << "the seed no longer meets the case";
        ASSERT_EQ(driver.seen[kWatcher].actionsOf(game, 1).back(), 1) << "folded";
        ASSERT_FALSE(driver.seen[kWatcher].finished(game));
        const std::size_t completed = table.handsCompleted();
        const std::int64_t left = driver.seen[kClient].hands.at(game).back().state.seats[1].cash;
        const std::int64_t total = table.chipsAtTable();
        ASSERT_EQ(table.standUp(kClient).code, 0);
        EXPECT_EQ(table.chipsAtTable(), total) << "the seat's chips stay at the table for the hand";

        const std::size_t mark = driver.chips.size();
        ASSERT_TRUE(driver.until([&] { return table.handsCompleted() > completed; }));
        EXPECT_EQ(table.handsAbandoned(), 0u);
        EXPECT_TRUE(driver.seen[kWatcher].finished(game));
        std::int64_t paid = 0;
        for (const Seen::State& state : driver.seen[kWatcher].hands.at(game))
            for (const CAnimationEvent& e : state.events)
                if (e.m_type == CAnimationEvent::kPotToPlayer)
                {
                    EXPECT_NE(e.m_seatIdx, 1u) << "nothing goes to the folded seat";
                    paid += e.m_funds;
                }
        EXPECT_GT(paid, 0);
        // Every step after the stand-up the chips add up: the client's stack goes once the hand
        // is over, what it put in stays with the players who won it.
        for (std::size_t i = mark; i + 1 < driver.chips.size(); ++i) ASSERT_EQ(driver.chips[i], total) << i;
        EXPECT_EQ(table.chipsAtTable(), total - left);
        EXPECT_EQ(table.playerCount(), 3u);
        EXPECT_FALSE(table.holdsSeat(kClient));
        const Poker::CTbtHistoryInfoForTable history = table.history();
        ASSERT_FALSE(history.m_playersInfo.empty());
        const Poker::CTbtHistoryPlayerInfoForTable& stay = history.m_playersInfo.back();
        EXPECT_EQ(std::string(stay.m_playerNick.c_str()), "newcomer");
        EXPECT_EQ(stay.m_toTable, 500);
        EXPECT_EQ(stay.m_fromTable, left);
        EXPECT_EQ(stay.m_leaveMethod, 'C');
    }
}

}  // namespace
}  // namespace zad_cash_table_test
}  // namespace zad::localroom
