#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "devtools/local_room/game_rules.h"
#include "devtools/local_room/run_it_twice.h"
#include "tests/support/hand_builder.h"

namespace zad::localroom
{
// This file's own names (it shares a unity batch with its neighbours).
namespace zad_run_it_twice_test
{
namespace
{

std::vector<std::int32_t> cards(const std::vector<std::string>& texts)
{
    std::vector<std::int32_t> codes;
    for (const std::string& text : texts) codes.push_back(zad::test::handCardCode(text));
    return codes;
}

// The cards of a full deck that none of the lists holds.
std::vector<std::int32_t> unseenBut(const std::vector<std::vector<std::int32_t>>& taken)
{
    std::vector<std::int32_t> unseen;
    for (std::int32_t code = 0; code < 52; ++code)
    {
        bool held = false;
        for (const auto& list : taken) held = held || std::find(list.begin(), list.end(), code) != list.end();
        if (!held)
            unseen.push_back(code);
    }
    return unseen;
}

// Trip kings on the turn against an open-ended straight draw: the draw wins with the four sixes
// and the four jacks of the 44 cards left (none pairs the board), counted whole.
TEST(RunItTwiceOddsTest, OneCardToComeCountsTheOutsAndTheChancesWhole)
{
    const std::map<std::uint32_t, std::vector<std::int32_t>> hands{{2, cards({"Kh", "Kd"})}, {5, cards({"8c", "Tc"})}};
    const std::vector<std::int32_t> board = cards({"2c", "7d", "9h", "Ks"});
    const AllInOdds odds =
        allInOdds(gameRules('H'), hands, board, unseenBut({hands.at(2), hands.at(5), board}), 1);
    EXPECT_EQ(odds.favourite, 2u);
    ASSERT_EQ(odds.players.size(), 2u);
    EXPECT_EQ(odds.players[0].seat, 2u);
    EXPECT_NEAR(odds.players[0].win, 36.0 / 44.0, 1e-9);
    EXPECT_EQ(odds.players[0].outs, 0u);
    EXPECT_EQ(odds.players[1].seat, 5u);
    EXPECT_NEAR(odds.players[1].win, 8.0 / 44.0, 1e-9);
    EXPECT_EQ(odds.players[1].outs, 8u);
    std::vector<std::int32_t> outs = odds.outs;
    std::sort(outs.begin(), outs.end());
    std::vector<std::int32_t> expected = cards({"6c", "6d", "6h", "6s", "Jc", "Jd", "Jh", "Js"});
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(outs, expected);
}

// Before the flop the ways are drawn: aces are the favourite against kings by about four to one,
// the same seed gives the same odds, and the shares add up to the pot.
TEST(RunItTwiceOddsTest, BeforeTheFlopTheDrawnOddsFavourTheBetterPairAndRepeatWithTheSeed)
{
    const std::map<std::uint32_t, std::vector<std::int32_t>> hands{{0, cards({"Ks", "Kc"})}, {1, cards({"Ah", "Ad"})}};
    const std::vector<std::int32_t> unseen = unseenBut({hands.at(0), hands.at(1)});
    const AllInOdds odds = allInOdds(gameRules('H'), hands, {}, unseen, 9);
    EXPECT_EQ(odds.favourite, 1u);
    ASSERT_EQ(odds.players.size(), 2u);
    EXPECT_NEAR(odds.players[1].win, 0.82, 0.06);
    EXPECT_NEAR(odds.players[0].win + odds.players[1].win, 1.0, 1e-9);
    EXPECT_EQ(odds.players[1].outs, 0u);
    const AllInOdds again = allInOdds(gameRules('H'), hands, {}, unseen, 9);
    EXPECT_EQ(again.outs, odds.outs);
    EXPECT_EQ(again.players[0].win, odds.players[0].win);
}

// No offer can be worked out for one player, a complete board or too few cards left.
TEST(RunItTwiceOddsTest, OneHandACompleteBoardOrTooFewCardsGiveNoOdds)
{
    const std::map<std::uint32_t, std::vector<std::int32_t>> two{{0, cards({"Ks", "Kc"})}, {1, cards({"Ah", "Ad"})}};
    const std::map<std::uint32_t, std::vector<std::int32_t>> one{{0, cards({"Ks", "Kc"})}};
    EXPECT_TRUE(allInOdds(gameRules('H'), one, {}, unseenBut({one.at(0)}), 1).players.empty());
    EXPECT_TRUE(allInOdds(gameRules('H'), two, cards({"2c", "7d", "9h", "Js", "3d"}), unseenBut({}), 1).players.empty());
    EXPECT_TRUE(allInOdds(gameRules('H'), two, cards({"2c", "7d", "9h"}), cards({"4c"}), 1).players.empty());
}

}  // namespace
}  // namespace zad_run_it_twice_test
}  // namespace zad::localroom
