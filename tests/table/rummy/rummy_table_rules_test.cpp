// The rules behind the rummy window's controls and messages: which card buttons show, the stored
// arrangement read from the server, the drag threshold, the practice requirements, the
// countdowns and the open deck's wild card.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "protocol/gamestate/rummy_client_game_state.h"
#include "protocol/records/cards_set.h"
#include "table/rummy/rummy_table_rules.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_rummy_table_rules_test
{

namespace
{

using namespace Poker::forms::rummy;

// One row of the table below. The rows share the same three EXPECT lines, so the name is what
// tells which row failed. The slots of addHere are group indexes from 0 to 5.
struct ButtonsCase
{
    const char* name;
    CCardButtonsInput input;
    bool sort;
    bool group;
    std::array<bool, 6> addHere;
};

// Builds the input of a seated player; a test that needs a spectator clears seated afterwards.
// groups is a count while chosen holds zero-based indexes, so three groups go with indexes 0 to 2.
CCardButtonsInput hand(std::int32_t state, std::int32_t selected, std::int32_t groups, std::set<std::int32_t> chosen,
                       bool declared = false, std::int32_t size = 13)
{
    CCardButtonsInput input;
    input.seated = true;
    input.handSize = size;
    input.rummyState = state;
    input.declared = declared;
    input.selected = selected;
    input.groups = groups;
    input.selectedGroups = std::move(chosen);
    return input;
}

TEST(RummyCardButtons, FollowStateSelectionAndGroups)
{
    const std::array<bool, 6> none{};
    // An add-here slot is expected when its group exists and is not among the chosen ones. With
    // three groups and group 1 chosen, slots 0 and 2 are true, and 3 to 5 stay false because no
    // such group exists. The six-group row loses its group button although two cards are selected,
    // and the same four groups 1 to 4 still accept cards.
    const ButtonsCase cases[] = {
        {"an unsplit hand sorts; nothing selected", hand(2, 0, 1, {}), true, false, none},
        {"a split hand no longer sorts while drawing", hand(2, 0, 2, {}), false, false, none},
        {"one card: add here to the other groups", hand(2, 1, 3, {1}), false, false, {true, false, true, false, false, false}},
        {"two cards group", hand(2, 2, 5, {0}), false, true, {false, true, true, true, true, false}},
        {"six groups: no seventh", hand(2, 2, 6, {0, 5}), false, false, {false, true, true, true, true, false}},
        {"declaring always sorts", hand(3, 2, 4, {2}), true, true, {true, true, false, true, false, false}},
        {"declared (bit 2): nothing", hand(3, 2, 4, {2}, true), false, false, none},
        {"results state: nothing", hand(4, 2, 2, {0}), false, false, none},
        {"one card in hand: nothing", hand(2, 1, 1, {0}, false, 1), false, false, none},
    };
    for (const ButtonsCase& c : cases)
    {
        const CCardButtonsView view = cardButtonsView(c.input);
        EXPECT_EQ(view.sort, c.sort) << c.name;
        EXPECT_EQ(view.group, c.group) << c.name;
        EXPECT_EQ(view.addHere, c.addHere) << c.name;
    }
    // State 2 with a single group is what sorts in the first row, so here the missing seat has to
    // be what takes the button away.
    CCardButtonsInput watching = hand(2, 2, 1, {0});
    watching.seated = false;
    EXPECT_FALSE(cardButtonsView(watching).sort);
}

// The stored form is a flat list of indexes into the hand with -1 between groups. In the second
// list the first 3 is kept, the next 3 is a repeat, 9 is past a hand of four and -7 is no break;
// after the breaks 0 opens a new group, and the last 3 is dropped because repeats count across
// groups.
TEST(RummyStoredArrangement, TakesEachCardOnceAndLeavesOutWhatTheHandLacks)
{
    EXPECT_EQ(storedGroups(5, {0, 1, -1, 4, 3, -1, 2}),
              (std::vector<std::vector<std::int32_t>>{{0, 1}, {4, 3}, {2}}));
    // Breaks at the edges and in a row make no empty group; indexes past the hand, negative ones
    // other than -1, and a card named twice are left out.
    EXPECT_EQ(storedGroups(4, {-1, -1, 3, 3, 9, -7, -1, -1, 0, 3, -1}),
              (std::vector<std::vector<std::int32_t>>{{3}, {0}}));
    // No index is valid in an empty hand, and the result is no groups at all, not one empty group.
    EXPECT_TRUE(storedGroups(0, {0, 1}).empty());
    // The way back to the flat form puts -1 between groups and none after the last.
    EXPECT_EQ(flattenGroups({{2, 0}, {1}}), (std::vector<std::int32_t>{2, 0, -1, 1}));
    EXPECT_TRUE(flattenGroups({}).empty());
}

TEST(RummyDrag, NeedsThePlatformDistanceAndMoreThanTenPixels)
{
    // The first pair is the distance moved, the second the platform's distance on both axes.
    // Exactly ten pixels is not enough, and ten on both axes at once does not add up to a drag.
    EXPECT_FALSE(dragStarts(10, 0, 4, 4));
    EXPECT_FALSE(dragStarts(-10, 10, 4, 4));
    EXPECT_TRUE(dragStarts(11, 0, 4, 4));
    EXPECT_TRUE(dragStarts(0, -11, 4, 4));
    // A platform distance above the slack rules.
    EXPECT_FALSE(dragStarts(15, 15, 20, 20));
    // The platform's distance counts once it is reached, 20 of 20, unlike the ten pixels, which
    // must be exceeded. One axis is enough.
    EXPECT_TRUE(dragStarts(20, 0, 20, 20));
}

TEST(RummyPracticeMarks, RequirementsOverTheGroupKinds)
{
    // Rows are filled by position: swapping two of the flags still compiles but checks the wrong
    // marks.
    struct Case
    {
        std::int32_t p, i, s, n;
        bool pure, sequence, first, second, finish;
    };
    // In these rows finish has the same value as first; the check after the loop is the one that
    // parts them.
    const Case cases[] = {
        {0, 0, 0, 3, false, false, false, false, false},
        {1, 0, 1, 2, true, false, true, false, true},
        {3, 0, 0, 3, true, true, true, false, true},
        {1, 1, 0, 4, true, true, false, false, false},
        {0, 3, 0, 3, false, true, true, true, true},
        {4, 0, 0, 4, true, true, true, true, true},
        {1, 1, 2, 4, true, true, true, true, true},
    };
    for (const Case& c : cases)
    {
        const CPracticeMarks marks = practiceMarks(c.p, c.i, c.s, c.n);
        const std::string at = std::to_string(c.p) + "," + std::to_string(c.i) + "," + std::to_string(c.s) + "," +
                               std::to_string(c.n);
        EXPECT_EQ(marks.pureSequence, c.pure) << at;
        EXPECT_EQ(marks.sequence, c.sequence) << at;
        EXPECT_EQ(marks.firstSet, c.first) << at;
        EXPECT_EQ(marks.secondSet, c.second) << at;
        EXPECT_EQ(marks.finish, c.finish) << at;
    }
    // This overload of the rule takes one list, and here the first set is met while finish is not.
    const CPracticeMarks counted = practiceMarksOf({1, 3, 0, 2});
    EXPECT_TRUE(counted.pureSequence);
    EXPECT_TRUE(counted.sequence);
    EXPECT_TRUE(counted.firstSet);
    EXPECT_FALSE(counted.finish);
}

TEST(RummyTexts, TwoNumbersAndPoolType)
{
    EXPECT_EQ(formatTwoNumbers("%1/%2", 2, 6), "2/6");
    // The digit picks the number, so placeholders may come in either order and repeat: -3, a dash,
    // 1, a dash, 1.
    EXPECT_EQ(formatTwoNumbers("%2-%1-%1", 1, -3), "-3-1-1");
    // A doubled percent sign gives one; a lone one before another character or at the end is
    // dropped.
    EXPECT_EQ(formatTwoNumbers("100%% %x%", 1, 2), "100% x");
    EXPECT_EQ(formatTwoNumbers("", 1, 2), "");
    EXPECT_STREQ(poolTypeText(1), "101");
    EXPECT_STREQ(poolTypeText(2), "201");
    // Types outside 1 and 2 must give an empty string and not null, which EXPECT_STREQ tells
    // apart.
    EXPECT_STREQ(poolTypeText(0), "");
    EXPECT_STREQ(poolTypeText(3), "");
    // 0x7f has all the lower bits set and still gives the autoplay text, so none of them selects
    // the sit-out one.
    EXPECT_STREQ(sitOutStatusKey(0x80), "dlg.table-rummy-sitout.sitout-status");
    EXPECT_STREQ(sitOutStatusKey(0x7f), "dlg.table-rummy-sitout.autoplay-status");
}

TEST(RummyCountdowns, RoundTheRestAndKeepHugePausesInRange)
{
    // Seconds of pause, then milliseconds gone: 1400 of 10 s leaves 8.6, shown as 9, and 1600
    // leaves 8.4, shown as 8.
    EXPECT_EQ(pauseSecondsLeft(10, 0), 10);
    EXPECT_EQ(pauseSecondsLeft(10, 1400), 9);
    EXPECT_EQ(pauseSecondsLeft(10, 1600), 8);
    EXPECT_EQ(pauseSecondsLeft(10, 10000), 0);
    bool up = false;
    // Here 3.5 s are left and 3 is expected: the half does not round up. The flag turns true when
    // the whole time has passed.
    EXPECT_EQ(resultSecondsLeft(5, 1500, &up), 3);
    EXPECT_FALSE(up);
    resultSecondsLeft(5, 5000, &up);
    EXPECT_TRUE(up);
    EXPECT_EQ(secondsToTimerMs(10), 10000);
    EXPECT_EQ(secondsToTimerMs(-4), 0);
    // Multiplying this by 1000 would overflow even 64 bits, so the result must stop at the largest
    // 32-bit value.
    EXPECT_EQ(secondsToTimerMs(std::numeric_limits<std::int64_t>::max()), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(pauseSecondsLeft(std::numeric_limits<std::int32_t>::max(), 0), std::numeric_limits<std::int32_t>::max());
}

TEST(RummySitOutPanel, ShowsOnlyWhileSittingOutConnectedAndNotReturning)
{
    struct Case
    {
        const char* name;
        CSitOutInput input;
        SitOutPanelStep step;
    };
    const auto with = [](bool available, bool connected, bool seated, bool out, bool returning, bool results)
    {
        CSitOutInput input;
        input.available = available;
        input.connected = connected;
        input.seated = seated;
        input.sittingOut = out;
        input.returning = returning;
        input.resultsOpen = results;
        return input;
    };
    // The row that shows the panel is the base: the others differ from it in one flag, which
    // proves that this flag alone changes the step.
    const Case cases[] = {
        {"a skin without the panel keeps the sit-back button", with(false, true, true, true, false, false),
         SitOutPanelStep::Common},
        {"sitting out", with(true, true, true, true, false, false), SitOutPanelStep::Show},
        {"a lost connection", with(true, false, true, true, false, false), SitOutPanelStep::Remove},
        {"no seat", with(true, true, false, true, false, false), SitOutPanelStep::Remove},
        {"playing", with(true, true, true, false, false, false), SitOutPanelStep::Remove},
        {"a return asked for", with(true, true, true, true, true, false), SitOutPanelStep::Remove},
        {"results open", with(true, true, true, true, false, true), SitOutPanelStep::Remove},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sitOutPanelStep(c.input), c.step) << c.name;
}

// Makes one seat per entry, the entry being its number of cards. All seats are in the hand, even
// one with no cards, and all cards have the same code, so these states suit rules that count cards
// and not ones that look at them.
Poker::CRummyClientGameState stateWithHands(const std::vector<std::size_t>& cards)
{
    Poker::CRummyClientGameState state(cards.size());
    for (std::size_t i = 0; i < cards.size(); ++i)
    {
        state.seats[i].id = static_cast<std::uint32_t>(100 + i);
        state.seats[i].flags = Poker::CBaseSeat::kInHand;
        state.seats[i].cards = Poker::CCardsSet(std::vector<std::int32_t>(cards[i], 5));
    }
    return state;
}

TEST(RummyStates, DealerSelectionAndDeal)
{
    EXPECT_TRUE(allInGameSeatsHaveOneCard(stateWithHands({1, 1, 1})));
    EXPECT_FALSE(allInGameSeatsHaveOneCard(stateWithHands({1, 13, 1})));
    Poker::CRummyClientGameState outOfHand = stateWithHands({1, 13});
    outOfHand.seats[1].flags = 0;
    // Seat 1 still holds 13 cards, but out of the hand it is not looked at.
    EXPECT_TRUE(allInGameSeatsHaveOneCard(outOfHand));
    // Without seats the answer is false, not true for want of a counterexample.
    EXPECT_FALSE(allInGameSeatsHaveOneCard(stateWithHands({})));
    // The seat with 4 of 13 cards marks a deal under way. An empty hand does not, as the next line
    // shows.
    EXPECT_TRUE(dealInProgress(stateWithHands({13, 4, 0}), 13));
    EXPECT_FALSE(dealInProgress(stateWithHands({13, 13, 0}), 13));
}

TEST(RummyOpenDeck, ADiscardedWildCardIsRefused)
{
    Poker::CRummyClientGameState state(2);
    state.wildJoker = 8;  // a card of rank 2: every card of that rank is wild
    EXPECT_FALSE(openDeckTopIsWild(state));
    // An entry is the card and the seat that discarded it. The checks build on one another, so
    // their order matters: empty deck, wild discard, the same card without a seat, then a card of
    // another rank on top.
    state.openDeck.push_back({10, 1});
    EXPECT_TRUE(openDeckTopIsWild(state));
    // The first card turned up from the deck belongs to no seat: it may be drawn.
    state.openDeck.back().second = Poker::CClientGameStateBase::kNoSeat;
    EXPECT_FALSE(openDeckTopIsWild(state));
    state.openDeck.push_back({12, 0});
    EXPECT_FALSE(openDeckTopIsWild(state));
}

}  // namespace

}  // namespace zad_rummy_table_rules_test
