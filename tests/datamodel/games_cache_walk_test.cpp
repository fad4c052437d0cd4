// Walking a game record forwards and backwards, and the notifications of a live walk.

#include <gtest/gtest.h>

#include "datamodel/games_cache.h"
#include "tests/datamodel/games_test_support.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_games_cache_walk_test
{

namespace
{

using namespace gamestest;
using Poker::cdm::CGameCursor;
using Poker::cdm::CGamesCache;
using Poker::cdm::CGameStateStep;

// The tests here feed a small hand-made game into a games cache and walk a cursor through its
// steps and events, comparing the states before, during and after with the position the cursor
// ends on. The shared three-step record makes the positions easy to follow, because the dealer
// seat differs at each stop that matters. The last test walks a live cursor on a full data model,
// where forward steps also queue notifications. The queue has to be emptied before such a walk so
// that what is taken later comes from the walk alone.
constexpr std::int32_t kChangeDealer = CAnimationEvent::kChangeDealer;
constexpr std::uint32_t kNone = CClientGameStateBase::kNoSeat;

CClientGameState dealt(std::uint32_t dealer, std::uint32_t round = 0)
{
    CClientGameState s = table(1);
    s.dealerIdx = dealer;
    s.roundN = round;
    return s;
}

// Step 0 with the button at 0; step 1 moves it three times, to 3; step 2, without events, to 4.
void fill(CGamesCache& games)
{
    games.addGameState({}, dealt(0));
    games.addGameState({ev(kChangeDealer, 1), ev(kChangeDealer, 2), ev(kChangeDealer, 3)}, dealt(3));
    CClientGameState last = dealt(4, 1);
    last.tableState = 3;
    last.seats[1].pr = 9;
    games.addGameState({}, last);
}

// One expected result of a walk call: the event type, the dealer seat in the three states, and the
// cursor as the call leaves it, not as it was before.
struct Picture
{
    std::int32_t event;
    std::uint32_t before;
    std::uint32_t during;
    std::uint32_t after;
    std::uint32_t stepIdx;
    std::uint32_t eventIdx;
};

void expectPicture(const CGameStateStep& out, const CGameCursor& cursor, const Picture& p)
{
    EXPECT_EQ(out.event.m_type, p.event);
    EXPECT_EQ(out.before->dealerIdx, p.before);
    EXPECT_EQ(out.during->dealerIdx, p.during);
    EXPECT_EQ(out.after->dealerIdx, p.after);
    EXPECT_EQ(cursor.stepIdx, p.stepIdx);
    EXPECT_EQ(cursor.eventIdx, p.eventIdx);
}

TEST(GamesCacheWalkTest, ForwardsShowsEveryEventThenTheStepThenTheEnd)
{
    CGamesCache games(nullptr);
    fill(games);
    // The cursor goes (0,0), (1,0), then (1,1) to (1,3) through the three events, then (2,0) and
    // (3,0). Type 13 comes with a whole step, where the three states agree; type 14 repeats at the
    // end without moving the cursor.
    CGameCursor cursor = games.cursorAtStart(1, false);
    const Picture expected[] = {
        {13, 0, 0, 0, 1, 0},        // the first step never animates
        {kChangeDealer, 0, kNone, 1, 1, 1},
        {kChangeDealer, 1, kNone, 2, 1, 2},
        {kChangeDealer, 2, kNone, 3, 1, 3},  // the last one ends on the stored state
        {13, 3, 3, 3, 2, 0},
        {13, 4, 4, 4, 3, 0},
        {14, 4, 4, 4, 3, 0},
        {14, 4, 4, 4, 3, 0},
    };
    const auto stored = games.getSteps(1);
    for (std::size_t i = 0; i < std::size(expected); ++i)
    {
        SCOPED_TRACE(i);
        CGameStateStep out;
        ASSERT_TRUE(games.nextStep(cursor, out, false));
        expectPicture(out, cursor, expected[i]);
        // Pointers are compared here, not contents: after the third event the walk must hand out
        // the stored state object itself.
        if (i == 3)
        {
            EXPECT_EQ(out.after.get(), stored[1].state.get());
        }
    }
}

TEST(GamesCacheWalkTest, BackwardsFromTheTableOfPositions)
{
    CGamesCache games(nullptr);
    fill(games);
    struct Case
    {
        std::uint32_t stepIdx;
        std::uint32_t eventIdx;
        Picture expected;
    };
    // Stepping back shows the event at the position it lands on: from (1,2) it lands on (1,1), the
    // second event, which moves the button from 1 to 2. Crossing into an earlier step skips that
    // step's events: from (2,0) it lands on (1,0) and shows dealer 0, the state those events start
    // from.
    const Case cases[] = {
        {2, 0, {13, 0, 0, 0, 1, 0}},
        {1, 2, {kChangeDealer, 1, kNone, 2, 1, 1}},
        {1, 1, {kChangeDealer, 0, kNone, 1, 1, 0}},
        {1, 0, {13, 0, 0, 0, 0, 0}},
        {0, 0, {14, 0, 0, 0, 0, 0}},
        {3, 0, {13, 3, 3, 3, 2, 0}},
        {9, 4, {13, 3, 3, 3, 2, 0}},  // past the end: from the end
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.stepIdx << "," << c.eventIdx);
        CGameCursor cursor = games.cursorAtStart(1, false);
        cursor.stepIdx = c.stepIdx;
        cursor.eventIdx = c.eventIdx;
        CGameStateStep out;
        ASSERT_TRUE(games.prevStep(cursor, out, false));
        expectPicture(out, cursor, c.expected);
    }
}

TEST(GamesCacheWalkTest, OneStepUnknownGamesAndCursorEnds)
{
    CGamesCache games(nullptr);
    games.addGameState({}, dealt(5));
    CGameCursor cursor = games.cursorAtStart(1, true);
    CGameStateStep out;
    ASSERT_TRUE(games.nextStep(cursor, out, false));
    EXPECT_EQ(out.event.m_type, 13);
    ASSERT_TRUE(games.nextStep(cursor, out, false));
    EXPECT_EQ(out.event.m_type, 14);
    ASSERT_TRUE(games.prevStep(cursor, out, false));
    EXPECT_EQ(out.event.m_type, 13);
    EXPECT_EQ(out.after->dealerIdx, 5u);
    EXPECT_EQ(cursor.stepIdx, 0u);

    // An unknown game makes both directions return false and leaves the cursor at zero.
    CGameCursor unknown = games.cursorAtStart(99, false);
    EXPECT_FALSE(games.nextStep(unknown, out, false));
    EXPECT_FALSE(games.prevStep(unknown, out, false));
    EXPECT_EQ(unknown.stepIdx, 0u);
    EXPECT_EQ(unknown.eventIdx, 0u);

    const CGameCursor end = games.cursorAtEnd(99, true);
    EXPECT_TRUE(end.sendFull && end.notify && end.live);
    EXPECT_EQ(end.gameId, 0u);

    CGamesCache three(nullptr);
    fill(three);
    // The end position is the last step, not one past it. With events in that step it is the last
    // event's index, so two events give 1.
    EXPECT_EQ(three.cursorAtEnd(1, false).stepIdx, 2u);
    EXPECT_EQ(three.cursorAtEnd(1, false).eventIdx, 0u);
    three.addGameState({ev(kChangeDealer, 1), ev(kChangeDealer, 2)}, dealt(2, 1));
    EXPECT_EQ(three.cursorAtEnd(1, false).stepIdx, 3u);
    EXPECT_EQ(three.cursorAtEnd(1, false).eventIdx, 1u);
}

TEST(GamesCacheWalkTest, RevealedWalksShowTheRevealedStates)
{
    CGamesCache games(nullptr);
    fill(games);
    {
        // The record is changed in place through find(), so the cache's lock is held for the
        // change and released before the walks.
        zad::base::CCriticalSectionLock lock(games.lock());
        auto revealed = std::make_shared<CClientGameState>(dealt(7));
        games.find(1)->steps[0]->revealedState = revealed;
    }
    CGameStateStep out;
    CGameCursor plain = games.cursorAtStart(1, false);
    games.nextStep(plain, out, false);
    EXPECT_EQ(out.after->dealerIdx, 0u);
    CGameCursor revealed = games.cursorAtStart(1, false);
    games.nextStep(revealed, out, true);
    EXPECT_EQ(out.after->dealerIdx, 7u);
    // The next event starts from the revealed state of the step before.
    games.nextStep(revealed, out, true);
    EXPECT_EQ(out.before->dealerIdx, 7u);
}

TEST(GamesCacheWalkTest, ForwardStepsPostTheFullSetThenTheChanges)
{
    auto model = makeModel();
    CGamesCache& games = model->games();
    fill(games);
    // Drops whatever filling the cache queued, so the next take holds the walk's notifications
    // alone.
    takeAll(*model);
    CGameCursor cursor = games.cursorAtStart(1, true);
    CGameStateStep out;
    games.nextStep(cursor, out, false);
    auto queued = takeAll(*model);
    // The first notifying step sends the full set, with one 27 for each of the six seats; index 8
    // is therefore seat 5.
    EXPECT_EQ(typesOf(queued), (std::vector<int>{24, 25, 26, 27, 27, 27, 27, 27, 27, 29}));
    for (const auto& n : queued)
    {
        EXPECT_EQ(n->objectId(), 77u);
        // The requester is the cursor's address, so the cursor must stay where it is while its
        // notifications are matched.
        EXPECT_EQ(n->requester(), &cursor);
    }
    EXPECT_EQ(queued[2]->intValue("isLiveGame"), 1);
    EXPECT_EQ(queued[2]->intValue("gameId"), 1);
    EXPECT_EQ(queued[8]->intParam(), 5);
    // The first step clears the flag; from here on only differences are posted.
    EXPECT_FALSE(cursor.sendFull);

    // Events and a step that changes nothing the window watches post nothing.
    for (int i = 0; i < 4; ++i)
        games.nextStep(cursor, out, false);
    EXPECT_TRUE(takeAll(*model).empty());

    // Round (and with it the turn), one seat's rating and the table state change.
    games.nextStep(cursor, out, false);
    // The step to the last state goes to round 1 and changes seat 1, which are the parameters
    // checked below. The button also moves from 3 to 4, but that adds no notification.
    queued = takeAll(*model);
    EXPECT_EQ(typesOf(queued), (std::vector<int>{25, 26, 27, 31}));
    EXPECT_EQ(queued[0]->intParam(), 1);
    EXPECT_EQ(queued[2]->intParam(), 1);

    // Backwards never posts.
    games.prevStep(cursor, out, false);
    EXPECT_TRUE(takeAll(*model).empty());
}

}  // namespace

}  // namespace zad_games_cache_walk_test
