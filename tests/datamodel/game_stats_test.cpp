// The player's figures of one game, from hands played by the hand builder.

#include <gtest/gtest.h>

#include "config/poker_configuration.h"
#include "datamodel/games_cache.h"
#include "tests/datamodel/games_test_support.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_game_stats_test
{

namespace
{

using namespace gamestest;
using Poker::cdm::CTableSessionStats;
using zad::test::HandBuilder;

// The id the model is told is its own player. The seat that carries it differs between the tests:
// 2 in seatThree, 0 in the small blind test.
constexpr std::uint32_t kMe = 12;

// ann (11) at 0 is the button and small blind, bob (12, the player) at 2 the big blind, cid (13)
// at 4 the third player.
void seatThree(HandBuilder& b, std::uint32_t gameId, bool withClient = true)
{
    // The client call at the end is what makes the hand the player's own. Without it bob still
    // sits at 2 and posts his blind, but the hand is only watched.
    b.table(88).gameId(gameId).seats(6).blinds(5, 10).sit(0, 11, "ann", 1000).sit(2, kMe, "bob", 1000);
    b.sit(4, 13, "cid", 1000).button(0);
    if (withClient)
        b.client(2);
    b.start().post(0, "sb", 5).post(2, "bb", 10).deal(0, {"As", "Ad"}).deal(2, {"7c", "2d"}).deal(4, {"Kh", "Kd"});
}

// Plays the built hand through a fresh model and reads the figures of one game. The animation
// switch must be set before the states go in, because events are grouped as they are added. The
// configuration is a shared instance, so the switch goes back to false for the tests that follow.
CTableSessionStats statsOf(HandBuilder& b, std::uint32_t gameId, bool parallel)
{
    Poker::common::CPokerConfiguration::instance()->setUseParallelAnimations(parallel);
    auto model = makeModel();
    model->playerState().setPlayerId(kMe);
    for (const auto& m : gameStates(b.build()))
        model->games().addGameState(m.events, *m.state);
    const CTableSessionStats stats = model->games().getGameStats(gameId);
    Poker::common::CPokerConfiguration::instance()->setUseParallelAnimations(false);
    return stats;
}

class GameStatsTest : public ::testing::TestWithParam<bool>
{
};

TEST_P(GameStatsTest, BigBlindThatFoldsBeforeTheFlop)
{
    HandBuilder b;
    seatThree(b, 1);
    // Three times 10 makes the pot of 30: cid calls 10, ann adds 5 to her 5, and bob leaves his
    // blind of 10 behind. That blind is the whole balance of -10, and folding before the board
    // keeps bigBlindSeen at 0.
    b.act(4, "call", 10).act(0, "call", 5).act(2, "fold").collect().board({"2c", "7h", "Jd"});
    b.act(0, "check").act(4, "check").collect().show(0).show(4).win(0, 30).finish();
    const CTableSessionStats s = statsOf(b, 1, GetParam());
    EXPECT_EQ(s.bigBlindHands, 1u);
    EXPECT_EQ(s.bigBlindSeen, 0u);
    EXPECT_EQ(s.smallBlindHands, 0u);
    EXPECT_EQ(s.otherHands, 0u);
    EXPECT_EQ(s.wonPots, 0u);
    EXPECT_EQ(s.balance, -10);
}

TEST_P(GameStatsTest, SmallBlindThatSeesTheFlopAndWinsShown)
{
    HandBuilder b;
    b.table(88).gameId(2).seats(6).blinds(5, 10).sit(0, kMe, "bob", 1000).sit(2, 11, "ann", 1000).button(2).client(0);
    b.start().post(0, "sb", 5).post(2, "bb", 10).deal(0, {"As", "Ad"}).deal(2, {"7c", "2d"});
    // The player puts in 5 + 5 + 20 = 30 and ann 10 + 20 = 30, so the pot paid to him is 60 and
    // his balance is +30.
    b.act(0, "call", 5).act(2, "check").collect().board({"2c", "7h", "Jd"}).act(0, "bet", 20).act(2, "call", 20);
    b.collect().show(0).show(2).win(0, 60).finish();
    const CTableSessionStats s = statsOf(b, 2, GetParam());
    EXPECT_EQ(s.smallBlindHands, 1u);
    EXPECT_EQ(s.smallBlindSeen, 1u);
    EXPECT_EQ(s.wonPots, 1u);
    EXPECT_EQ(s.fourCards, 0u);
    EXPECT_EQ(s.balance, 60 - 30);
}

TEST_P(GameStatsTest, WatchedHandsDealerDrawsAndCutHands)
{
    {
        HandBuilder b;
        seatThree(b, 3, false);
        b.act(4, "fold").act(0, "fold").finish();
        const CTableSessionStats s = statsOf(b, 3, GetParam());
        // The sum covers the three positions at once: a watched hand may not land in any of them,
        // although kMe was the big blind.
        EXPECT_EQ(s.bigBlindHands + s.smallBlindHands + s.otherHands, 0u);
        EXPECT_EQ(s.balance, 0);
    }
    {
        // Cut before any pot was paid: no hand counted, the blind is gone all the same.
        HandBuilder b;
        seatThree(b, 4);
        b.act(4, "call", 10);
        const CTableSessionStats s = statsOf(b, 4, GetParam());
        EXPECT_EQ(s.bigBlindHands, 0u);
        EXPECT_EQ(s.balance, -10);
    }
    {
        // The draw for the button: one card each.
        auto model = makeModel();
        model->playerState().setPlayerId(kMe);
        CClientGameState draw = table(5);
        draw.clientIdx = 1;
        draw.seats[0].cards.assign({3});
        draw.seats[1].cards.assign({40});
        draw.seats[2].cards.assign({17});
        model->games().addGameState({}, draw);
        CClientGameState next = draw;
        // The player's seat is even paid a pot of 5 here. Neither a hand nor the 5 may show up in
        // the figures, since this is a draw and not a played hand.
        model->games().addGameState({ev(CAnimationEvent::kPlayerAction, 1, 7), ev(CAnimationEvent::kPotToPlayer, 1, 0, 5),
                                     ev(CAnimationEvent::kPotToCash, 1, 0, 5)},
                                    next);
        const CTableSessionStats s = model->games().getGameStats(5);
        EXPECT_EQ(s.bigBlindHands, 0u);
        EXPECT_EQ(s.balance, 0);
        EXPECT_EQ(model->games().getGameStats(6).balance, 0);  // unknown game
    }
}

INSTANTIATE_TEST_SUITE_P(ParallelAnimations, GameStatsTest, ::testing::Bool());

}  // namespace

}  // namespace zad_game_stats_test
