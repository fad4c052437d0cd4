/*
 * Checks how the chips of a hand are divided: contributions are layered into a main pot and side
 * pots, the unmatched part of a bet goes back, and each pot is then paid to the best hand among
 * the seats that can win it. The larger tests run tables of cases in a loop, with a trace that
 * names the failing case. Results are compared as whole vectors, so the order of pots, eligible
 * seats and awards counts as much as the amounts. Cards are written as text and turned into the
 * room's codes before the showdown code sees them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "devtools/local_room/pots.h"
#include "devtools/local_room/showdown.h"
#include "tests/support/hand_builder.h"

namespace zad::localroom
{

// Found by argument lookup from the comparisons of the vectors below: in the type's own namespace.
static bool operator==(const Award& a, const Award& b)
{
    return a.seat == b.seat && a.amount == b.amount && a.pot == b.pot && a.low == b.low;
}

// GoogleTest finds this by argument lookup and prints a failed award with it, instead of the bytes
// of the struct.
static void PrintTo(const Award& a, std::ostream* out)
{
    *out << "{seat " << a.seat << ", " << a.amount << ", pot " << a.pot << (a.low ? ", low}" : "}");
}

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_pots_test
{

namespace
{

std::vector<std::int32_t> cards(const std::vector<std::string>& texts)
{
    std::vector<std::int32_t> out;
    for (const std::string& text : texts) out.push_back(zad::test::handCardCode(text));
    return out;
}

// amounts and eligible run in parallel: entry i of both describes pot i, the main pot first.
struct PotCase
{
    const char* name;
    // Each entry is a seat, the chips it put in, and whether the player is still live; a folded
    // player has false.
    std::vector<PotContribution> put;
    std::vector<std::int64_t> amounts;
    std::vector<std::vector<std::uint32_t>> eligible;
};

TEST(PotsTest, PotsEndAtEachAmountALivePlayerPutIn)
{
    // Each distinct live amount closes a pot. With 100, 300, 600 and 600 the pots are 4 * 100 =
    // 400, 3 * 200 = 600 and 2 * 300 = 600. Folded chips count as far as they reach: 50, 100, 250
    // and 300 with live seats at 100 and 300 give 50 + 100 + 100 + 100 = 350, then 150 + 200 =
    // 350. Eligible seats keep the order in which they were put in, as the list 5, 0, 1, 2 shows.
    const PotCase cases[] = {
        {"everyone matched", {{1, 100, true}, {2, 100, true}, {3, 100, true}}, {300}, {{1, 2, 3}}},
        {"three all in of different sizes",
         {{1, 100, true}, {2, 300, true}, {3, 600, true}, {4, 600, true}},
         {400, 600, 600},
         {{1, 2, 3, 4}, {2, 3, 4}, {3, 4}}},
        {"a folded player's chips stay in the pots they reached",
         {{1, 50, false}, {2, 100, true}, {3, 250, false}, {4, 300, true}},
         {350, 350},
         {{2, 4}, {4}}},
        {"chips above every live amount go to the last pot",
         {{1, 400, false}, {2, 100, true}, {3, 100, true}},
         {600},
         {{2, 3}}},
        {"two all in for the same amount share one pot",
         {{5, 80, true}, {0, 80, true}, {1, 200, true}, {2, 200, true}},
         {320, 240},
         {{5, 0, 1, 2}, {1, 2}}},
        {"nothing put in", {{1, 0, true}, {2, 0, true}}, {}, {}},
    };
    for (const PotCase& each : cases)
    {
        SCOPED_TRACE(each.name);
        const std::vector<Pot> pots = makePots(each.put);
        std::vector<std::int64_t> amounts;
        std::vector<std::vector<std::uint32_t>> eligible;
        std::int64_t total = 0;
        for (const Pot& pot : pots)
        {
            amounts.push_back(pot.amount);
            eligible.push_back(pot.eligible);
            total += pot.amount;
        }
        EXPECT_EQ(amounts, each.amounts);
        EXPECT_EQ(eligible, each.eligible);
        std::int64_t put = 0;
        for (const PotContribution& c : each.put) put += c.amount;
        // Checked apart from the amounts above, against the contributions themselves, so an error
        // in a case's expected numbers shows up as well.
        EXPECT_EQ(total, put) << "no chip lost or made";
    }
}

TEST(PotsTest, TheUnmatchedPartOfTheLargestBetGoesBack)
{
    EXPECT_EQ(uncalledBet({{1, 100, true}, {2, 700, true}, {3, 300, false}}).seat, 2u);
    // The bet is matched up to the second largest amount, and a folded player's chips count for
    // that: 700 - 300 = 400, not 700 - 100.
    EXPECT_EQ(uncalledBet({{1, 100, true}, {2, 700, true}, {3, 300, false}}).amount, 400);
    EXPECT_EQ(uncalledBet({{1, 5, false}, {2, 10, true}}).amount, 5) << "the big blind nobody called";
    // Two equal largest bets match each other, so nothing goes back.
    EXPECT_EQ(uncalledBet({{1, 300, true}, {2, 300, true}}).amount, 0);
    EXPECT_EQ(uncalledBet({}).amount, 0);
}

TEST(PotsTest, OddChipsGoOneEachToTheFirstShares)
{
    // 10 / 3 is 3 with 1 left over, so the first share gets 4; 11 leaves 2 over, and two shares
    // get 4.
    EXPECT_EQ(splitEvenly(10, 3), (std::vector<std::int64_t>{4, 3, 3}));
    EXPECT_EQ(splitEvenly(11, 3), (std::vector<std::int64_t>{4, 4, 3}));
    EXPECT_EQ(splitEvenly(9, 3), (std::vector<std::int64_t>{3, 3, 3}));
    EXPECT_EQ(splitEvenly(1, 2), (std::vector<std::int64_t>{1, 0}));
    // No shares at all give an empty list, not a division by zero.
    EXPECT_TRUE(splitEvenly(5, 0).empty());
}

struct ShowdownCase
{
    const char* name;
    char gameType;
    // The two limits say how many own cards and how many board cards a hand may use: 2 and 5 for
    // 'H', 2 and 3 for 'O' and 'P'.
    std::uint32_t ownLimit;
    std::uint32_t boardLimit;
    bool highLow;
    // A map sorts by seat, so the order written in a case is lost here. In the tie, seat 4 gets
    // the odd chip before seat 1 because the pot's eligible list names it first.
    std::map<std::uint32_t, std::vector<std::string>> hands;
    std::vector<std::string> board;
    std::vector<Pot> pots;
    std::vector<Award> expected;  // seat, amount, pot, low
};

TEST(ShowdownTest, EachPotGoesToTheBestHandAmongItsPlayers)
{
    const std::vector<std::string> board = {"2c", "7d", "9h", "Js", "3s"};
    // In the high-low case 201 splits into 101 and 100. Seat 1 takes the high half with three
    // nines, seat 2 the low half with 8-4-3-2-A. With the other board there are not three low
    // cards to go with two of its own, so no low half is paid. In razz 5-4-3-2-A beats 6-4-3-2-A,
    // pairs of kings and queens left aside.
    const ShowdownCase cases[] = {
        {"three all in: the short stack's best hand takes only the main pot",
         'H', 2, 5, false,
         {{1, {"Ac", "Ad"}}, {2, {"Kc", "Kd"}}, {3, {"Qc", "Qd"}}, {4, {"4c", "5d"}}},
         board,
         {{400, {1, 2, 3, 4}}, {600, {2, 3, 4}}, {600, {3, 4}}},
         {{1, 400, 0, false}, {2, 600, 1, false}, {3, 600, 2, false}}},
        {"a tie splits, the odd chip to the first after the button",
         'H', 2, 5, false,
         {{4, {"Kc", "Kd"}}, {1, {"Kh", "Ks"}}, {6, {"4c", "5d"}}},
         board,
         {{301, {4, 1, 6}}},
         {{4, 151, 0, false}, {1, 150, 0, false}}},
        {"a pot of one player is paid without a showdown",
         'H', 2, 5, false,
         {{1, {"4c", "5d"}}, {2, {"Ac", "Ad"}}},
         board,
         {{200, {1, 2}}, {90, {1}}},
         {{2, 200, 0, false}, {1, 90, 1, false}}},
        {"Omaha plays two own cards and three of the board",
         'O', 2, 3, false,
         // Seat 1's ace would make a flush with the four spades of the board in Hold'em.
         {{1, {"As", "Kd", "Qd", "8c"}}, {2, {"Jh", "Jd", "4c", "5h"}}},
         {"2s", "7s", "9s", "Ts", "3c"},
         {{100, {1, 2}}},
         {{2, 100, 0, false}}},
        {"high-low: the odd chip goes to the high half",
         'P', 2, 3, true,
         {{1, {"Ac", "Kd", "9d", "9c"}}, {2, {"Ah", "2d", "5s", "5h"}}},
         {"3c", "4h", "8s", "Kc", "9s"},
         {{201, {1, 2}}},
         {{1, 101, 0, false}, {2, 100, 0, true}}},
        {"high-low without a qualifying low: the high hand takes all",
         'P', 2, 3, true,
         {{1, {"Ac", "Kd", "9d", "9c"}}, {2, {"Ah", "2d", "5s", "5h"}}},
         {"Tc", "Jh", "8s", "Kc", "9s"},
         {{200, {1, 2}}},
         {{1, 200, 0, false}}},
        {"seven-card stud: the player's seven cards",
         'S', 7, 1, false,
         {{1, {"Ac", "Ad", "2h", "5s", "9c", "Jd", "Kh"}}, {2, {"3c", "3d", "3h", "6s", "8c", "Td", "Qh"}}},
         {},
         {{150, {1, 2}}},
         {{2, 150, 0, false}}},
        {"razz: the lowest hand wins",
         'R', 7, 1, false,
         {{1, {"Ac", "2d", "3h", "4s", "6c", "Kd", "Kh"}}, {2, {"Ah", "2c", "3d", "4h", "5c", "Qd", "Qh"}}},
         {},
         {{150, {1, 2}}},
         {{2, 150, 0, false}}},
    };
    for (const ShowdownCase& each : cases)
    {
        SCOPED_TRACE(each.name);
        std::map<std::uint32_t, std::vector<std::int32_t>> held;
        for (const auto& [seat, texts] : each.hands) held[seat] = cards(texts);
        const std::vector<Award> awards = awardPots(each.gameType, each.pots, held, cards(each.board), each.ownLimit,
                                                    each.boardLimit, each.highLow);
        EXPECT_EQ(awards, each.expected);
    }
}

TEST(ShowdownTest, APotWithoutPlayersOrCardsIsRefused)
{
    // The first pot has no eligible seat; the second names seat 2, for which no cards are given.
    // Both must throw, so that no chips are paid by guesswork.
    EXPECT_THROW(awardPots('H', {{100, {}}}, {}, {}, 2, 5, false), std::invalid_argument);
    EXPECT_THROW(awardPots('H', {{100, {1, 2}}}, {{1, cards({"Ac", "Ad"})}}, cards({"2c", "7d", "9h"}), 2, 5, false),
                 std::invalid_argument);
}

}  // namespace
}  // namespace zad_pots_test

}  // namespace zad::localroom
