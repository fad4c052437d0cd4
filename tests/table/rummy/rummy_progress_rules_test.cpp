// The rules of the rummy game progress tabs: the discard rows and their overlapping strip, the
// score board's lines, totals, eliminated seats and the choice of its layout.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "protocol/gamestate/rummy_client_game_state.h"
#include "table/rummy/rummy_progress_rules.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_rummy_progress_rules_test
{

namespace
{

using namespace Poker::forms::rummy;
using zad::base::CStringUtf8;

Poker::CRummyClientGameState tableOf(std::size_t seats, std::initializer_list<std::uint32_t> occupied)
{
    Poker::CRummyClientGameState state(seats);
    for (std::uint32_t seat : occupied)
    {
        state.seats[seat].id = 100 + seat;
        state.seats[seat].nk = CStringUtf8(("p" + std::to_string(seat)).c_str());
    }
    return state;
}

// One row per occupied seat in seat order with its own discards in pile order; empty seats and
// seats past the table are left out, a seat that discarded nothing keeps its row.
TEST(RummyDiscardRows, OccupiedSeatsWithTheirPileCards)
{
    Poker::CRummyClientGameState state = tableOf(6, {0, 2, 5});
    state.openDeck = {{10, 2}, {11, 0}, {12, 2}, {13, 4}, {14, 200}, {15, 255}, {16, 2}};
    const std::vector<CDiscardRow> rows = discardRowsOf(state);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(std::string(rows[0].name.c_str()), "p0");
    EXPECT_EQ(rows[0].cards, std::vector<std::int32_t>{11});
    EXPECT_EQ(rows[1].cards, (std::vector<std::int32_t>{10, 12, 16}));
    EXPECT_TRUE(rows[2].cards.empty());
    state.openDeck.clear();
    for (const CDiscardRow& row : discardRowsOf(state))
        EXPECT_TRUE(row.cards.empty());
}

// Card width 40 in a strip 200 wide: nine cards step 20, three cards step 40 (the rest of the
// strip stays clear), one card at 0; no reference picture draws nothing.
TEST(RummyDiscardStrip, StepIsTheSmallerOfCardWidthAndSpread)
{
    const CDiscardStrip nine = discardStripOf(9, 200, 56, 20, 28);
    EXPECT_DOUBLE_EQ(nine.cardWidth, 40.0);
    EXPECT_EQ(nine.lefts, (std::vector<std::int32_t>{0, 20, 40, 60, 80, 100, 120, 140, 160}));
    EXPECT_EQ(discardStripOf(3, 200, 56, 20, 28).lefts, (std::vector<std::int32_t>{0, 40, 80}));
    EXPECT_EQ(discardStripOf(1, 200, 56, 20, 28).lefts, std::vector<std::int32_t>{0});
    EXPECT_TRUE(discardStripOf(0, 200, 56, 20, 28).lefts.empty());
    EXPECT_TRUE(discardStripOf(5, 200, 56, 20, 0).lefts.empty());
    // A strip narrower than a card keeps every card at its left edge.
    for (std::int32_t left : discardStripOf(4, 20, 56, 20, 28).lefts)
        EXPECT_EQ(left, 0);
}

// Hands of 10/0 and 5/25 for seats 0 and 3 total 15 and 25: only the points won add up.
TEST(RummyScoreBoard, TotalsSumOnlyThePointsWon)
{
    Poker::CRummyClientGameState state = tableOf(6, {0, 3});
    state.seatsAtBatchStart = {{3, "bob"}, {0, "ann"}};
    Poker::CRummyHandResults first(1);
    first.m_results[0].won = 10;
    first.m_results[0].score = 7;
    first.m_results[3].won = 0;
    Poker::CRummyHandResults second(2);
    second.m_results[0].won = 5;
    second.m_results[0].score = 9;
    second.m_results[3].won = 25;
    state.handResults = {first, second};
    const CScoreBoard board = scoreBoardOf(state);
    EXPECT_EQ(board.seats, (std::vector<std::uint32_t>{0, 3}));
    ASSERT_EQ(board.lines.size(), 3u);
    EXPECT_EQ(board.lines[2].m_handNumber, 0);
    EXPECT_EQ(board.lines[2].resultForSeat(0).won, 15);
    EXPECT_EQ(board.lines[2].resultForSeat(3).won, 25);
    // The other fields of a total stay the seat's first hand's.
    EXPECT_EQ(board.lines[2].resultForSeat(0).score, 7);
    state.handResults.clear();
    EXPECT_EQ(scoreBoardOf(state).lines.size(), 1u);
}

// A pool player who lost the batch in hand 2 reads as eliminated in the later lines without an
// entry for him, never in hand 2 itself.
TEST(RummyScoreBoard, EliminatedAfterALostBatch)
{
    Poker::CRummyClientGameState state = tableOf(6, {0, 3});
    state.seatsAtBatchStart = {{0, "ann"}, {3, "bob"}};
    Poker::CRummyHandResults h1(1), h2(2), h3(3), h4(4);
    h1.m_results[0].won = 1;
    h1.m_results[3].won = 2;
    h2.m_results[0].won = 3;
    h2.m_results[3].lostBatch = true;
    h3.m_results[0].won = 4;
    h4.m_results[0].won = 5;
    state.handResults = {h1, h2, h3, h4};
    const CScoreBoard board = scoreBoardOf(state);
    EXPECT_FALSE(scoreBoardEliminated(board, 0, 3));
    EXPECT_FALSE(scoreBoardEliminated(board, 1, 3));
    EXPECT_TRUE(scoreBoardEliminated(board, 2, 3));
    EXPECT_TRUE(scoreBoardEliminated(board, 3, 3));
    EXPECT_FALSE(scoreBoardEliminated(board, 2, 0));
    // The totals line holds his entry.
    EXPECT_FALSE(scoreBoardEliminated(board, 4, 3));
    EXPECT_FALSE(scoreBoardEliminated(board, 99, 3));
}

// The layout for the seat count, searched up to the game's maximum.
TEST(RummyScoreBoard, LayoutSeatsSearch)
{
    auto has = [](std::set<std::string> items)
    { return [items](const CStringUtf8& name) { return items.count(name.c_str()) != 0; }; };
    EXPECT_EQ(scoreBoardLayoutSeats(4, 6, has({"seat1of4", "seat1of6"})), 4);
    EXPECT_EQ(scoreBoardLayoutSeats(4, 6, has({"seat1of6"})), 6);
    EXPECT_EQ(scoreBoardLayoutSeats(4, 5, has({"seat1of6"})), 0);
    EXPECT_EQ(scoreBoardLayoutSeats(2, 6, has({})), 0);
    EXPECT_EQ(scoreBoardLayoutSeats(2, 2000000000, has({})), 0);
    EXPECT_EQ(std::string(scoreBoardColumnItem(1, 6).c_str()), "seat2of6");
}

}  // namespace

}  // namespace zad_rummy_progress_rules_test
