// The local room's rummy tables stepped on a clock of their own: a deal at each kind from the
// client's seat to the results, a batch of deals and the question of the next one, the pool's
// split offer, and plays the rules refuse without stopping the table.

#include <gtest/gtest.h>

#include <chrono>
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "devtools/local_room/rummy_table.h"
#include "protocol/core/message.h"
#include "protocol/core/self_holder.h"
#include "protocol/gamestate/rummy_client_game_state.h"

namespace zad::localroom
{

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_rummy_table_test
{
namespace
{

constexpr int kClient = 7;
constexpr int kWatcher = 8;
constexpr int kOther = 9;
constexpr std::uint32_t kPlayer = 500;
constexpr std::uint32_t kOtherPlayer = 501;

RummyTableConfig config(char gameType)
{
    RummyTableConfig made;
    made.id = 4111;
    made.name = "Test rummy";
    made.gameType = gameType;
    made.seats = gameType == 'V' ? 2 : 4;
    made.scriptedPlayers = gameType == 'V' ? 1 : 2;
    made.stake = gameType == 'A' ? 1 : 100;
    made.scriptedStack = 10000;
    made.stepMs = 100;
    made.handPauseMs = 500;
    made.turnTimeoutMs = 60000;
    made.splitFromDeal = 1;
    made.answerMs = 5000;
    return made;
}

// A table with the test's client seated, the messages each connection got and the clock.
struct TableRun
{
    explicit TableRun(const RummyTableConfig& made) : table(made, 11)
    {
        table.watch(kWatcher);
        seat = table.seatPlayer(kClient, kPlayer, "ann", made.stake * 400).first;
    }
    void step(int ms = 100)
    {
        now += std::chrono::milliseconds(ms);
        for (Outgoing& message : table.advance(now))
        {
            if (std::string(message.message->descriptor().name().c_str()) == "RummyGameState")
            {
                auto& state = message.message->holderAs<Poker::CSelfHolder<Poker::CRummyClientGameState>>("gameState");
                states[message.connection].push_back(state.value());
            }
            else
                others[message.connection].push_back(std::move(message.message));
        }
    }
    void steps(int count)
    {
        for (int i = 0; i < count; ++i) step();
    }
    const Poker::CRummyClientGameState& last(int connection) { return states[connection].back(); }
    // The client draws from the closed deck and throws the card back whenever its turn comes,
    // until `done` holds (at most a few thousand steps).
    template <typename Done>
    bool playUntil(Done done)
    {
        for (int i = 0; i < 5000; ++i)
        {
            if (done())
                return true;
            if (table.play(kClient, 34, {}).code == 0)
            {
                EXPECT_EQ(table.play(kClient, 31, {13}).code, 0);
            }
            step();
        }
        return done();
    }

    CRummyTable table;
    Clock::time_point now{};
    std::int32_t seat = -1;
    std::map<int, std::vector<Poker::CRummyClientGameState>> states;
    std::map<int, std::vector<std::unique_ptr<Poker::CMessage>>> others;  // by connection
};

// Each kind deals thirteen cards to each player from two decks, plays to a declaration and shows
// the results; the money at the table stays what it was.
TEST(RummyTableTest, EachKindPlaysADealFromTheSeatToTheResults)
{
    for (const char kind : {'A', 'V', 'W'})
    {
        SCOPED_TRACE(std::string(1, kind));
        TableRun run(config(kind));
        ASSERT_EQ(run.seat, 0);
        const std::int64_t money = run.table.view().money;
        run.step();
        ASSERT_FALSE(run.states[kClient].empty());
        EXPECT_EQ(run.last(kClient).clientIdx, 0u);
        const auto [hand, arrangement] = run.table.storedCards(kClient);
        EXPECT_EQ(hand.size(), 13u);
        EXPECT_TRUE(arrangement.empty());
        ASSERT_TRUE(run.playUntil([&] { return run.table.view().dealsCompleted >= 1; }));
        run.step();
        const Poker::CRummyClientGameState& state = run.last(kClient);
        EXPECT_EQ(state.rummyState, 4);
        ASSERT_FALSE(state.handResults.empty());
        const Poker::CRummyHandResults& results = state.handResults.back();
        EXPECT_EQ(results.m_handNumber, 1);
        std::size_t winners = 0;
        for (const auto& [s, result] : results.m_results)
        {
            EXPECT_LE(result.score, 80);
            winners += result.type == 0 ? 1 : 0;
        }
        EXPECT_LE(winners, 1u);
        // The watcher saw the same deal without the client's cards.
        ASSERT_FALSE(run.states[kWatcher].empty());
        EXPECT_EQ(run.last(kWatcher).clientIdx, Poker::CClientGameStateBase::kNoSeat);
        EXPECT_EQ(run.table.view().money, money);
    }
}

// Each card of the two decks and the two jokers is on the table once at every step of a deal:
// in the closed or the open deck, in a hand, as the wild joker or on the finish slot.
TEST(RummyTableTest, EveryCardOfTheDecksIsDealtOnce)
{
    std::vector<std::int32_t> decks;
    for (int deck = 0; deck < 2; ++deck)
    {
        for (std::int32_t code = 0; code < 52; ++code) decks.push_back(code);
        decks.push_back(52);
    }
    std::sort(decks.begin(), decks.end());
    for (const char kind : {'A', 'W'})
    {
        SCOPED_TRACE(std::string(1, kind));
        TableRun run(config(kind));
        std::size_t checked = 0;
        ASSERT_TRUE(run.playUntil(
            [&]
            {
                if (run.table.view().dealsCompleted == 0 && run.table.view().rummyState == 2)
                {
                    EXPECT_EQ(run.table.cardsOfTheDeal(), decks);
                    ++checked;
                }
                return run.table.view().dealsCompleted >= 1;
            }));
        EXPECT_GT(checked, 10u);
        EXPECT_EQ(run.table.cardsOfTheDeal(), decks);
    }
}

// A deals table plays three deals to a batch: every deal's results travel in the state, one
// player wins the entry fees and the others lost the batch; the client may ask for the next one,
// and the results stand, their countdown the question's time, until it does.
TEST(RummyTableTest, ADealsTablePlaysABatchOfThreeDeals)
{
    RummyTableConfig made = config('V');
    TableRun run(made);
    const std::int64_t money = run.table.view().money;
    ASSERT_TRUE(run.playUntil([&] { return run.table.view().batchesCompleted >= 1; }));
    run.step();
    EXPECT_EQ(run.table.view().dealsCompleted, 3u);
    const Poker::CRummyClientGameState& state = run.last(kClient);
    EXPECT_EQ(state.batchCount, 3u);
    EXPECT_EQ(state.batchIndex, 3u);
    ASSERT_EQ(state.handResults.size(), 3u);
    const Poker::CRummyHandResults& last = state.handResults.back();
    std::size_t lost = 0;
    std::int64_t won = 0;
    for (const auto& [s, result] : last.m_results)
    {
        lost += result.lostBatch ? 1 : 0;
        won += result.funds;
    }
    EXPECT_EQ(lost, 1u);
    EXPECT_EQ(won, 2 * made.stake);
    // Each seat's running total is its points over the batch's deals.
    for (const std::uint32_t s : {0u, 1u})
    {
        std::int32_t points = 0;
        for (const Poker::CRummyHandResults& deal : state.handResults) points += deal.resultForSeat(s).score;
        EXPECT_EQ(state.seats[s].points, points) << s;
    }
    EXPECT_EQ(run.table.view().money, money);
    EXPECT_NE(state.seats[0].flags & 0x2000000u, 0u);
    EXPECT_EQ(state.pausedSec, 5);
    // Without asking for the next batch the client is dealt no more, and no state comes to close
    // its results (and the question with them), long past the pause between deals.
    const std::size_t shown = run.states[kClient].size();
    run.steps(40);
    EXPECT_EQ(run.table.view().dealsCompleted, 3u);
    EXPECT_EQ(run.states[kClient].size(), shown);
    EXPECT_EQ(run.table.view().nextGamesAsked, 0u);
    // Asking starts it at once.
    EXPECT_EQ(run.table.command(kClient, 14, {}).code, 0);
    EXPECT_EQ(run.table.view().nextGamesAsked, 1u);
    run.step();
    EXPECT_EQ(run.table.storedCards(kClient).first.size(), 13u);
    EXPECT_GT(run.states[kClient].size(), shown);
    EXPECT_EQ(run.last(kClient).batchIndex, 1u);
    EXPECT_TRUE(run.others[kClient].empty());
}

// Two clients at a deals table when its batch is over: the one that asks for the next batch is
// kept waiting for the other, then plays it; the other, silent until the question's time is
// over, is told it leaves the table (PlayerLeaveTableCallback with the table, the player and its
// money) and its seat is free.
TEST(RummyTableTest, AClientThatDoesNotAskForTheNextBatchInTimeLeavesTheTable)
{
    RummyTableConfig made = config('V');
    made.seats = 3;
    made.turnTimeoutMs = 300;  // the other client's turns time out
    made.answerMs = 3000;
    TableRun run(made);
    ASSERT_EQ(run.table.seatPlayer(kOther, kOtherPlayer, "bob", made.stake * 400).first, 2);
    ASSERT_TRUE(run.playUntil([&] { return run.table.view().batchesCompleted >= 1; }));
    run.step();
    ASSERT_EQ(run.last(kClient).rummyState, 4);
    EXPECT_EQ(run.last(kClient).pausedSec, 3);
    EXPECT_NE(run.last(kOther).seats[2].flags & 0x2000000u, 0u);
    EXPECT_EQ(run.table.command(kClient, 14, {}).code, 0);
    const std::size_t shown = run.states[kClient].size();
    run.steps(25);
    EXPECT_EQ(run.states[kClient].size(), shown) << "the asking client's results were closed";
    EXPECT_TRUE(run.others[kOther].empty());
    EXPECT_EQ(run.table.view().clientsSeated, 2u);
    run.steps(10);
    EXPECT_EQ(run.table.view().clientsRemoved, 1u);
    EXPECT_EQ(run.table.view().clientsSeated, 1u);
    ASSERT_EQ(run.others[kOther].size(), 1u);
    const Poker::CMessage& notice = *run.others[kOther].front();
    EXPECT_STREQ(notice.descriptor().name().c_str(), "PlayerLeaveTableCallback");
    EXPECT_EQ(notice.uintHolder("tableId").value(), made.id);
    EXPECT_EQ(notice.uintHolder("playerId").value(), kOtherPlayer);
    EXPECT_TRUE(run.others[kClient].empty());
    EXPECT_EQ(run.table.storedCards(kClient).first.size(), 13u);
    EXPECT_TRUE(run.table.storedCards(kOther).first.empty());
    EXPECT_FALSE(run.last(kOther).seats[2].hasPlayer());
    EXPECT_EQ(run.table.command(kOther, 14, {}).text, "not seated here");
}

// The results of a deal count down the pause before the next deal (whole seconds, rounded up);
// a pool's results that come with a split offer count down the minute the offer waits. At deals
// and pool tables every state names the players the batch started with, the score board's
// columns; a points table has no batch and names none.
TEST(RummyTableTest, TheResultsCarryThePauseAndTheBatchItsPlayers)
{
    for (const char kind : {'A', 'V', 'W'})
    {
        SCOPED_TRACE(std::string(1, kind));
        RummyTableConfig made = config(kind);
        made.handPauseMs = 2500;
        TableRun run(made);
        ASSERT_TRUE(run.playUntil([&] { return run.table.view().dealsCompleted >= 1; }));
        run.step();
        for (const int connection : {kClient, kWatcher})
        {
            const Poker::CRummyClientGameState& state = run.last(connection);
            EXPECT_EQ(state.rummyState, 4);
            EXPECT_EQ(state.pausedSec, kind == 'W' ? 60 : 3);
            std::map<std::uint32_t, std::string> named;
            for (const auto& [s, nick] : state.seatsAtBatchStart)
                named[s] = std::string(nick.c_str(), nick.size());
            if (kind == 'A')
            {
                EXPECT_TRUE(named.empty());
                continue;
            }
            std::vector<std::uint32_t> seated;
            std::vector<std::uint32_t> columns;
            for (std::uint32_t s = 0; s < state.seats.size(); ++s)
                if (state.seats[s].hasPlayer())
                    seated.push_back(s);
            for (const auto& [s, nick] : named)
            {
                columns.push_back(s);
                EXPECT_FALSE(nick.empty()) << s;
            }
            EXPECT_EQ(columns, seated);
            EXPECT_EQ(named[0], "ann");
        }
        // The next deal has no pause going on.
        ASSERT_TRUE(run.playUntil([&] { return run.table.view().rummyState == 2; }));
        run.step();
        EXPECT_EQ(run.last(kClient).pausedSec, -1);
    }
}

// A deal's results stand their own time before the table's next deal, however short the hand
// pause between its looks for players: the results count that time down, and the next deal
// comes once it is over, at a points table and within a batch of deals.
TEST(RummyTableTest, ADealsResultsStandTheirOwnTimeBeforeTheNextDeal)
{
    for (const char kind : {'A', 'V'})
    {
        SCOPED_TRACE(std::string(1, kind));
        RummyTableConfig made = config(kind);
        made.resultsMs = 6000;
        TableRun run(made);
        ASSERT_TRUE(run.playUntil([&] { return run.table.view().dealsCompleted >= 1; }));
        const Clock::time_point ended = run.now;
        run.step();
        EXPECT_EQ(run.last(kClient).rummyState, 4);
        EXPECT_EQ(run.last(kClient).pausedSec, 6);
        while (run.table.view().rummyState == 4 && run.now - ended < std::chrono::seconds(10))
            run.step();
        EXPECT_EQ(run.table.view().rummyState, 2) << "no next deal";
        const long long stood = std::chrono::duration_cast<std::chrono::milliseconds>(run.now - ended).count();
        EXPECT_GE(stood, 6000);
        EXPECT_LE(stood, 6100);
    }
}

// A pool has no fixed number of deals: its states count one deal more than the current one while
// it goes on (its results read the running totals, no Leave), and its last deal's results count
// that deal as the last (the money and Leave), here the deal whose split all took.
TEST(RummyTableTest, APoolsStatesTellItsLastDeal)
{
    for (const bool accept : {true, false})
    {
        SCOPED_TRACE(accept ? "accepted" : "refused");
        TableRun run(config('W'));
        ASSERT_TRUE(run.playUntil([&] { return run.table.view().splitsOffered >= 1; }));
        run.step();
        const Poker::CRummyClientGameState offer = run.last(kClient);
        ASSERT_EQ(offer.rummyState, 4);
        ASSERT_GE(offer.batchIndex, 1u);
        EXPECT_EQ(offer.batchCount, offer.batchIndex + 1) << "the pool goes on while the offer stands";
        EXPECT_EQ(run.table.command(kClient, accept ? 15 : 16, {}).code, 0);
        for (int i = 0; i < 4; ++i) run.step();
        ASSERT_EQ(run.table.view().batchesCompleted, accept ? 1u : 0u);
        const Poker::CRummyClientGameState& after = run.last(kClient);
        EXPECT_EQ(after.batchIndex, offer.batchIndex);
        EXPECT_EQ(after.batchCount, accept ? after.batchIndex : after.batchIndex + 1);
    }
}

// After a deal of the pool the players left are offered to split it by their points; all taking
// it ends the pool with each share paid, one refusal plays on.
TEST(RummyTableTest, ThePoolIsOfferedToSplitAndSplitWhenAllAccept)
{
    for (const bool accept : {true, false})
    {
        SCOPED_TRACE(accept ? "accepted" : "refused");
        TableRun run(config('W'));
        const std::int64_t money = run.table.view().money;
        ASSERT_TRUE(run.playUntil([&] { return run.table.view().splitsOffered >= 1; }));
        run.step();
        const Poker::CRummyClientGameState offer = run.last(kClient);
        ASSERT_EQ(offer.rummyState, 4);
        ASSERT_EQ(offer.sharedPrizes.size(), 4u);
        // The results count down the minute the offer waits for its answers.
        EXPECT_EQ(offer.pausedSec, 60);
        std::int64_t shares = 0;
        for (const std::int64_t share : offer.sharedPrizes) shares += share;
        EXPECT_EQ(shares, 300);  // three entry fees of 100
        EXPECT_GT(offer.sharedPrizes[0], 0);
        EXPECT_EQ(offer.seats[0].flags & 0x4u, 0u);
        // The deal's results come with the offer: the first results state carries the shares
        // already, so the results panel opens with the split panel.
        const std::vector<Poker::CRummyClientGameState>& seen = run.states[kClient];
        const auto firstResults = std::find_if(seen.begin(), seen.end(),
                                               [](const Poker::CRummyClientGameState& state)
                                               { return state.rummyState == 4; });
        ASSERT_NE(firstResults, seen.end());
        EXPECT_EQ(firstResults->sharedPrizes, offer.sharedPrizes);
        EXPECT_FALSE(firstResults->handResults.empty());
        // A second answer is refused; the scripted players say yes a step later.
        EXPECT_EQ(run.table.command(kClient, accept ? 15 : 16, {}).code, 0);
        EXPECT_EQ(run.table.command(kClient, 15, {}).code, 1);
        run.step();
        EXPECT_NE(run.last(kClient).seats[0].flags & 0x4u, 0u);
        EXPECT_EQ((run.last(kClient).seats[0].flags & 0x8000000u) != 0, accept);
        for (int i = 0; i < 3; ++i) run.step();
        EXPECT_EQ(run.table.view().splitsTaken, accept ? 1u : 0u);
        EXPECT_EQ(run.table.view().batchesCompleted, accept ? 1u : 0u);
        EXPECT_EQ(run.table.view().money, money);
        if (accept)
        {
            // The offer ends without shares (the client's results panel closes with it); a
            // second later the results come again for a panel of their own, the shares paid and
            // the next pool offered, and stand until the client asks for it.
            const std::size_t closing = run.states[kClient].size();
            const Poker::CRummyClientGameState ended = run.last(kClient);
            EXPECT_TRUE(ended.sharedPrizes.empty());
            EXPECT_EQ(ended.rummyState, 4);
            run.steps(5);
            EXPECT_EQ(run.states[kClient].size(), closing) << "the results came again too soon";
            run.steps(6);
            ASSERT_EQ(run.states[kClient].size(), closing + 1);
            const Poker::CRummyClientGameState& split = run.last(kClient);
            EXPECT_EQ(split.rummyState, 4);
            EXPECT_TRUE(split.sharedPrizes.empty());
            EXPECT_EQ(split.pausedSec, 5);
            EXPECT_NE(split.seats[0].flags & 0x2000000u, 0u);
            const Poker::RummySeatResult mine = split.handResults.back().resultForSeat(0);
            EXPECT_EQ(mine.type, 6);
            EXPECT_EQ(mine.funds, offer.sharedPrizes[0]);
            run.steps(20);
            EXPECT_EQ(run.states[kClient].size(), closing + 1);
            EXPECT_EQ(run.table.command(kClient, 14, {}).code, 0);
            EXPECT_EQ(run.table.view().nextGamesAsked, 1u);
            run.step();
            EXPECT_EQ(run.table.storedCards(kClient).first.size(), 13u);
            EXPECT_EQ(run.last(kClient).handResults.size(), 0u) << "a new pool has no results yet";
        }
        else
        {
            // The next deal of the pool.
            for (int i = 0; i < 10; ++i) run.step();
            EXPECT_EQ(run.table.storedCards(kClient).first.size(), 13u);
        }
    }
}

// A split offer given a time of its own waits that long for the answers, however long a turn
// lasts: the results count it down, and once it is over without the client's answer the offer is
// gone and the pool plays on.
TEST(RummyTableTest, ASplitOfferWaitsItsOwnTimeForTheAnswers)
{
    RummyTableConfig made = config('W');
    made.splitAnswerMs = 2000;
    TableRun run(made);
    ASSERT_TRUE(run.playUntil([&] { return run.table.view().splitsOffered >= 1; }));
    run.step();
    EXPECT_EQ(run.last(kClient).pausedSec, 2);
    EXPECT_EQ(run.last(kClient).sharedPrizes.size(), 4u);
    run.steps(25);
    EXPECT_EQ(run.table.command(kClient, 15, {}).text, "no split is offered to you");
    EXPECT_EQ(run.table.view().splitsTaken, 0u);
}

// A hand of two decks may hold a card twice. Whichever copy the client discards (or lays on the
// finish slot), the hand its game state lists stays the room's, card for card in the room's
// order: the client names its cards by their places in that list.
TEST(RummyTableTest, TheClientsStateListsItsHandInTheRoomsOrder)
{
    TableRun run(config('A'));
    std::size_t laterCopies = 0;
    std::size_t compared = 0;
    const auto sameHand = [&]
    {
        const std::vector<std::int32_t> room = run.table.view().clientHand;
        if (room.empty() || run.states[kClient].empty())
            return;
        const Poker::CRummyClientGameState& state = run.last(kClient);
        ASSERT_LT(state.clientIdx, state.seats.size());
        EXPECT_EQ(state.seats[state.clientIdx].cards.cards(), room)
            << "after " << laterCopies << " later copies thrown";
        ++compared;
    };
    for (int i = 0; i < 5000 && run.table.view().dealsCompleted < 3; ++i)
    {
        if (run.table.play(kClient, 34, {}).code == 0)
        {
            // The later copy of a card held twice, else the card drawn.
            const std::vector<std::int32_t> hand = run.table.view().clientHand;
            std::size_t chosen = hand.size() - 1;
            bool later = false;
            for (std::size_t k = 1; k < hand.size(); ++k)
            {
                if (std::find(hand.begin(), hand.begin() + static_cast<std::ptrdiff_t>(k), hand[k]) !=
                    hand.begin() + static_cast<std::ptrdiff_t>(k))
                {
                    chosen = k;
                    later = true;
                }
            }
            laterCopies += later ? 1 : 0;
            EXPECT_EQ(run.table.play(kClient, 31, {static_cast<std::int32_t>(chosen)}).code, 0);
        }
        run.step();
        sameHand();
        if (HasFailure())
            return;
    }
    EXPECT_GT(laterCopies, 0u) << "no hand held a card twice";
    EXPECT_GT(compared, 20u);
}

// Plays out of turn, with cards the hand does not hold, a second draw and a declaration that
// names a card twice are refused; the deal goes on to its end.
TEST(RummyTableTest, BadPlaysAreRefusedAndTheDealGoesOn)
{
    TableRun run(config('A'));
    run.step();
    // Seat 0 is the dealer's left only when the dealer sits elsewhere: wait for the client's turn.
    for (int i = 0; i < 200 && run.table.play(kClient, 31, {0}).text != "draw first"; ++i)
    {
        EXPECT_EQ(run.table.play(kClient, 34, {}).text, "not your turn");
        run.step();
    }
    EXPECT_EQ(run.table.play(kWatcher, 34, {}).text, "not seated here");
    EXPECT_EQ(run.table.play(kClient, 30, {}).text, "no rummy action 30");
    ASSERT_EQ(run.table.play(kClient, 34, {}).code, 0);
    EXPECT_EQ(run.table.play(kClient, 34, {}).text, "already drawn");
    EXPECT_EQ(run.table.play(kClient, 33, {}).text, "already drawn");
    EXPECT_EQ(run.table.play(kClient, 32, {}).text, "already drawn");
    for (const std::vector<std::int32_t>& bad :
         {std::vector<std::int32_t>{}, {14}, {-5}, {0, 1}, {99}, {-2}})
        EXPECT_EQ(run.table.play(kClient, 31, bad).text, "name one card of the hand") << bad.size();
    EXPECT_EQ(run.table.command(kClient, 34, {0, 0, 1}).code, 1);
    std::vector<std::int32_t> all;
    for (std::int32_t i = 0; i < 14; ++i) all.push_back(i);
    EXPECT_EQ(run.table.command(kClient, 34, all).code, 0);
    // The finish, then a declaration naming one card twice.
    ASSERT_EQ(run.table.play(kClient, 35, {13}).code, 0);
    EXPECT_EQ(run.table.play(kClient, 31, {0}).text, "declare the hand first");
    EXPECT_EQ(run.table.play(kClient, 30, {0, 1, 2, -1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}).code, 1);
    // The hand as it stands: most likely a wrong declaration, and the others play on.
    std::vector<std::int32_t> hand;
    for (std::int32_t i = 0; i < 13; ++i) hand.push_back(i);
    EXPECT_EQ(run.table.play(kClient, 30, hand).code, 0);
    EXPECT_EQ(run.table.play(kClient, 34, {}).code, 1);
    ASSERT_TRUE(run.playUntil([&] { return run.table.view().dealsCompleted >= 1; }));
    EXPECT_EQ(run.table.view().validDeclarations + run.table.view().wrongDeclarations >= 1, true);
}

// A watcher of a table that shows no deal yet gets the table as it waits: the players seated at
// their seats, the other seats free, no seat its own, in a game of the table's (a client keeps
// no state of game 0). So does one that comes when a client has left a table of one player.
TEST(RummyTableTest, AWatcherOfAWaitingTableGetsThePlayersSeatedThere)
{
    const auto seatsOf = [](const Poker::CMessage& message)
    {
        EXPECT_EQ(std::string(message.descriptor().name().c_str()), "RummyGameState");
        const auto& state =
            message.holderAs<Poker::CSelfHolder<Poker::CRummyClientGameState>>("gameState").value();
        EXPECT_EQ(state.tableId, 4111u);
        EXPECT_NE(state.gameId, 0u);
        EXPECT_EQ(state.clientIdx, Poker::CClientGameStateBase::kNoSeat);
        EXPECT_EQ(state.rummyState, 0);
        std::vector<std::string> seats;
        for (const auto& seat : state.seats)
            seats.push_back(seat.id == 0 ? "-" : std::string(seat.nk.c_str(), seat.nk.size()));
        return seats;
    };
    for (const char kind : {'A', 'V', 'W'})
    {
        SCOPED_TRACE(std::string(1, kind));
        CRummyTable table(config(kind), 11);
        const std::vector<std::string> expected = kind == 'V' ? std::vector<std::string>{"-", "Ravi"}
                                                              : std::vector<std::string>{"-", "Ravi", "-", "Meera"};
        std::unique_ptr<Poker::CMessage> first = table.watch(kWatcher);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(seatsOf(*first), expected);
        // Told once.
        EXPECT_EQ(table.watch(kWatcher), nullptr);
    }
    // The deals table's client leaves before the first deal: Ravi is left alone there.
    CRummyTable table(config('V'), 11);
    ASSERT_EQ(table.seatPlayer(kClient, kPlayer, "ann", 100 * 400).first, 0);
    ASSERT_EQ(table.standUp(kClient).code, 0);
    std::unique_ptr<Poker::CMessage> later = table.watch(kOther);
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(seatsOf(*later), (std::vector<std::string>{"-", "Ravi"}));
}

}  // namespace
}  // namespace zad_rummy_table_test

}  // namespace zad::localroom
