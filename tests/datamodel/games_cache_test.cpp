// Game records: steps, lead-in steps, unchanged seats, summaries, masking, mucked cards, hand
// lists, replays, the holder's kinds and the bound on kept records.

#include <gtest/gtest.h>

#include <stdexcept>
#include <typeinfo>

#include "base/date_time.h"
#include "base/exception.h"
#include "config/poker_configuration.h"
#include "datamodel/games_cache.h"
#include "datamodel/notification_types.h"
#include "protocol/gamestate/game_replay_info.h"
#include "protocol/records/hand_history_rec.h"
#include "tests/datamodel/games_test_support.h"
#include "tests/support/hand_fixture.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_games_cache_test
{

namespace
{

using namespace gamestest;
using Poker::CBaseSeat;
using Poker::CClientSeat;
using Poker::cdm::CGameRecord;
using Poker::cdm::CGamesCache;
using Poker::cdm::CGameStateHolder;
using zad::base::CStringUtf8;

constexpr std::int32_t kChangeBet = CAnimationEvent::kChangeBet;
constexpr std::int32_t kChangeDealer = CAnimationEvent::kChangeDealer;
constexpr std::int32_t kPotToPlayer = CAnimationEvent::kPotToPlayer;
constexpr std::int32_t kPlayerWin = CAnimationEvent::kPlayerWin;
constexpr std::int32_t kAction = CAnimationEvent::kPlayerAction;

// The tests share one configuration instance, so masking and grouping are switched off both before
// and after each test. A test that turns them on needs no cleanup of its own, and one that fails
// early leaves nothing behind for the next.
class GamesCacheTest : public ::testing::Test
{
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset()
    {
        auto* configuration = Poker::common::CPokerConfiguration::instance();
        configuration->setAnonymizePlayerNameWithNumOfStartingChars(0);
        configuration->setUseParallelAnimations(false);
        configuration->setUseParallelAnimationsCardToPlayer(false);
    }
};

// The blinds of the new hand: the button moves to seat 0, seats 1 and 2 post 5 and 10.
CClientGameState blindsPosted(std::uint32_t gameId)
{
    // Stack and bet of each blind add up to 1000 (995 + 5 and 990 + 10). The lead-in tests rely on
    // this when they expect 1000 once the blinds are taken back.
    CClientGameState state = table(gameId);
    state.dealerIdx = 0;
    state.seats[1].cash = 995;
    state.seats[1].bet = 5;
    state.seats[2].cash = 990;
    state.seats[2].bet = 10;
    state.activeIdx = 0;
    state.secPerMove = 15;
    state.available = {'F', 'C'};
    return state;
}

std::vector<CAnimationEvent> blindEvents()
{
    // The events match the state of blindsPosted: the same button seat and the same amounts.
    // Change one and the other has to follow, as the lead-in steps are worked out from both.
    return {ev(kChangeDealer, 0), ev(kChangeBet, 1, 0, 5), ev(kChangeBet, 2, 0, 10)};
}

TEST_F(GamesCacheTest, FirstStateOfAHandWithBlindsMakesTwoLeadInSteps)
{
    auto model = makeModel();
    CGamesCache& games = model->games();
    // The hand before at the same table, with the button at seat 2. The lead-in steps of game 101
    // should show this button and not seat 0, which is where the new hand moves it.
    CClientGameState last = table(100);
    last.dealerIdx = 2;
    last.tableState = 3;
    // The table is told of each game before that game's state is added, so that game 100 is on
    // record as the hand before when 101 begins.
    model->tables().addGame(77, 100, 0);
    games.addGameState({}, last);
    model->tables().addGame(77, 101, 0);
    games.addGameState(blindEvents(), blindsPosted(101));

    const std::vector<CGameStateHolder> steps = games.getSteps(101);
    // One state was added for game 101 but three steps are stored: a cleared table, the table just
    // before the blinds, and the state itself.
    ASSERT_EQ(steps.size(), 3u);
    // The lead-in steps are dated backwards from the real one, a second apart, so the times still
    // rise in step order.
    EXPECT_EQ(zad::base::timeDiff(steps[2].time, steps[0].time), 2);
    EXPECT_EQ(zad::base::timeDiff(steps[2].time, steps[1].time), 1);
    EXPECT_TRUE(steps[0].events.empty());
    EXPECT_TRUE(steps[1].events.empty());

    const CClientGameStateBase& cleared = *steps[0].state;
    const CClientGameStateBase& preBlind = *steps[1].state;
    EXPECT_EQ(cleared.tableState, 0);
    EXPECT_EQ(preBlind.tableState, 1);
    for (const CClientGameStateBase* s : {&cleared, &preBlind})
    {
        // The blinds are back in the stacks, the button where the last hand had it.
        EXPECT_EQ(s->seats[1].cash, 1000);
        EXPECT_EQ(s->seats[2].cash, 1000);
        EXPECT_EQ(s->seats[1].bet, 0);
        EXPECT_EQ(s->dealerIdx, 2u);
        EXPECT_EQ(s->activeIdx, CClientGameStateBase::kNoSeat);
        EXPECT_TRUE(s->available.empty());
    }
    // The real step plays the blinds as one merged bet and remembers the old button.
    ASSERT_EQ(steps[2].events.size(), 2u);
    EXPECT_EQ(steps[2].events[0].m_params, (std::vector<std::int64_t>{2, 2}));
    EXPECT_EQ(steps[2].events[1].m_params, (std::vector<std::int64_t>{10, 2}));
    EXPECT_EQ(steps[2].state->seats[2].bet, 10);
}

TEST_F(GamesCacheTest, LeadInWithoutAPreviousGameHasNoButtonAndRummyKeepsItsBets)
{
    // A cache can be built without a model. It then has no table to ask about an earlier hand, and
    // the lead-in steps show no button at all.
    CGamesCache games(nullptr);
    games.addGameState(blindEvents(), blindsPosted(200));
    const auto poker = games.getSteps(200);
    ASSERT_EQ(poker.size(), 3u);
    EXPECT_EQ(poker[0].state->dealerIdx, CClientGameStateBase::kNoSeat);

    CRummyClientGameState rummy = table<CRummyClientGameState>(201);
    rummy.gameType = 'A';
    // The stack is left as table() fills it, 1000, and is not lowered by the bet. Taking the bet
    // back therefore gives 1000 + 5 = 1005, while the bet itself stays at 5; in poker it would
    // drop to 0.
    rummy.seats[1].bet = 5;
    // A card is put in the open deck so that the check below proves the cleared step empties it.
    rummy.openDeck.push_back({12, 1});
    games.addGameState({ev(kChangeBet, 1, 0, 5)}, rummy);
    const auto steps = games.getSteps(201);
    ASSERT_EQ(steps.size(), 3u);
    // The cast to a reference throws if the lead-in step was made as a plain poker state, so it
    // also checks the kind.
    const auto& cleared = dynamic_cast<const CRummyClientGameState&>(*steps[0].state);
    EXPECT_EQ(cleared.seats[1].bet, 5);
    EXPECT_EQ(cleared.seats[1].cash, 1005);
    EXPECT_TRUE(cleared.openDeck.empty());
}

TEST_F(GamesCacheTest, FirstStateMidHandIsOneStepWithoutEvents)
{
    CGamesCache games(nullptr);
    CClientGameState state = blindsPosted(300);
    // The same state and events as in the blinds tests, only the round differs. A hand joined in
    // round 2 gets no lead-in steps, and its events are dropped because there is no earlier
    // picture for them to play from.
    state.roundN = 2;
    games.addGameState(blindEvents(), state);
    const auto steps = games.getSteps(300);
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_TRUE(steps[0].events.empty());
    // With a single step the game starts and ends at the same moment.
    EXPECT_EQ(games.getInfo(300).startTime, games.getInfo(300).endTime);
}

TEST_F(GamesCacheTest, UnchangedSeatsTakeThePreviousSeatAndARealPlayerWithIdOneKeepsHis)
{
    // A seat that did not change is sent as a placeholder with id 1. A real player may carry that
    // id too, so the cache must tell the two apart by more than the id; this test puts both in one
    // hand.
    zad::test::HandBuilder b;
    // The builder keeps id 1 for placeholders: player 2 becomes player 1 in every full seat.
    b.table(77).gameId(400).seats(4).blinds(5, 10).sit(0, 2, "one", 500).sit(2, 12, "bob", 800).client(2).button(0);
    b.start().post(0, "sb", 5).post(2, "bb", 10).act(0, "fold");
    const auto messages = gameStates(b.build());
    for (const auto& m : messages)
    {
        // Only full seats are renumbered. The placeholders must stay as they are, or the test
        // would lose the very seats it is about.
        if (!m.state->seats[0].isUnchangedPlaceholder())
            m.state->seats[0].id = 1;
    }
    CGamesCache games(nullptr);
    bool sawPlaceholder = false;
    for (const auto& m : messages)
    {
        // Makes sure the messages really contain a placeholder; otherwise the checks below would
        // pass without testing anything.
        for (const auto& seat : m.state->seats)
            sawPlaceholder = sawPlaceholder || seat.isUnchangedPlaceholder();
        games.addGameState(m.events, *m.state);
    }
    ASSERT_TRUE(sawPlaceholder);
    for (const auto& step : games.getSteps(400))
    {
        // The id alone would not prove much, as a placeholder has id 1 as well. The name shows
        // that the real seat was carried over.
        EXPECT_EQ(step.state->seats[0].id, 1u);
        EXPECT_EQ(step.state->seats[0].nk, CStringUtf8("one"));
        EXPECT_EQ(step.state->seats[2].nk, CStringUtf8("bob"));
        for (const auto& seat : step.state->seats)
            EXPECT_FALSE(seat.isUnchangedPlaceholder());
    }
    const auto last = games.lastState(400, false);
    // The stacks follow the blinds: 500 - 5 = 495 and 800 - 10 = 790. The values must survive the
    // later state in which a seat is sent as unchanged.
    EXPECT_EQ(last->seats[0].cash, 495);
    EXPECT_EQ(last->seats[2].cash, 790);
    // The player's id is taken from the seat the client sits in, which is seat 2 with id 12.
    EXPECT_EQ(games.getInfo(400).playerId, 12u);
}

TEST_F(GamesCacheTest, WithoutAPreviousGameAPlaceholderStaysAsSent)
{
    zad::test::HandBuilder b;
    b.table(77).gameId(401).seats(4).blinds(5, 10).sit(0, 11, "ann", 500).sit(2, 12, "bob", 800).client(2).button(0);
    b.start().post(0, "sb", 5);
    const auto messages = gameStates(b.build());
    ASSERT_EQ(messages.size(), 2u);
    // Only the second state, whose unchanged seats refer to a state the cache never saw.
    std::size_t unchanged = 4;
    for (std::size_t i = 0; i < 4; ++i)
    {
        if (messages[1].state->seats[i].isUnchangedPlaceholder())
            unchanged = i;
    }
    ASSERT_LT(unchanged, 4u);
    CGamesCache games(nullptr);
    // The first message is held back on purpose, so the cache has nothing to fill the unchanged
    // seat from. It must store the seat as it came and not fail or invent a player.
    games.addGameState(messages[1].events, *messages[1].state);
    const auto last = games.lastState(401, false);
    EXPECT_EQ(last->seats[unchanged].id, CClientSeat::kPlaceholderId);
}

TEST_F(GamesCacheTest, SummaryFollowsPotsWinnersAndTheEnd)
{
    CGamesCache games(nullptr);
    CClientGameState s = table(500);
    // Before any pot is paid, the summary takes its pot from the desk.
    s.desk.addFundsToPot(100);
    games.addGameState({}, s);
    EXPECT_EQ(games.getInfo(500).pot, 100);
    EXPECT_TRUE(games.getInfo(500).known);

    CClientGameState paid = table(500);
    paid.tableState = 2;
    // The three payments come to 100, but the two marked "UB", 20 and 10, are left out, so the
    // summary says 70. Seat 1 wins twice and is listed once; the winners keep the order in which
    // they first appear.
    games.addGameState({ev(kPotToPlayer, 1, 0, 20, "UB"), ev(kPotToPlayer, 2, 0, 10, "UB"), ev(kPotToPlayer, 0, 0, 70),
                        ev(kPlayerWin, 1), ev(kPlayerWin, 2), ev(kPlayerWin, 1)},
                       paid);
    EXPECT_EQ(games.getInfo(500).pot, 70);
    EXPECT_EQ(games.getInfo(500).winners, (std::vector<CStringUtf8>{"bob", "cid"}));
    EXPECT_FALSE(games.getInfo(500).replayReady);

    // A later state with more on the desk lifts the pot from 70 to 150. It is also the table state
    // 3 that makes the replay ready; with state 2 above it was not.
    CClientGameState bigger = table(500);
    bigger.tableState = 3;
    bigger.desk.addFundsToPot(150);
    games.addGameState({}, bigger);
    EXPECT_EQ(games.getInfo(500).pot, 150);
    EXPECT_TRUE(games.getInfo(500).replayReady);
    EXPECT_TRUE(games.isReplayReady(500));
}

TEST_F(GamesCacheTest, ChinesePokerHandsShowThePlayersNetAsThePot)
{
    CGamesCache games(nullptr);
    CClientGameState s = table(520);
    s.gameType = 'N';
    s.tableState = 2;
    // The net is counted from this seat's point of view, so the events below only matter where
    // seat 1 pays or receives.
    s.clientIdx = 1;
    s.desk.addFundsToPot(100);
    s.p2pResults.push_back(Poker::CChineseP2PResult(12, 13, 4));
    // The player pays 30 to seat 2, gets 20 from seat 0 and 5 goes to the rake.
    games.addGameState({ev(CAnimationEvent::kBetToWinner, 1, 2, 30), ev(CAnimationEvent::kBetToWinner, 0, 1, 20),
                        ev(CAnimationEvent::kBetToRake, 1, 0, 5), ev(CAnimationEvent::kBetToRake, 2, 0, 7)},
                       s);
    // -30 + 20 - 5 = -15. The 7 that seat 2 gives to the rake is not the player's and does not
    // count, nor does the 100 on the desk.
    EXPECT_EQ(games.getInfo(520).pot, -15);
    EXPECT_EQ(games.getInfo(520).chinesePoints, 4);

    // Hold'em keeps the desk's pot.
    CClientGameState h = s;
    h.gameId = 521;
    h.gameType = 'H';
    games.addGameState({ev(CAnimationEvent::kBetToWinner, 1, 2, 30)}, h);
    EXPECT_EQ(games.getInfo(521).pot, 100);
}

TEST_F(GamesCacheTest, MaskedNamesCountCodePoints)
{
    struct Case
    {
        const char* name;
        std::uint32_t keep;
        const char* expected;
    };
    // The second name is 18 bytes long but nine characters of two bytes each: three are kept and
    // six become stars. Counting bytes would give the wrong number of stars and could cut a
    // character in half. The third has four characters of three bytes, so one star. A name no
    // longer than the kept part is unchanged, and keeping 0 turns masking off.
    const Case cases[] = {
        {"ninechars", 3, "nin******"},
        {"\xC3\x84\xC3\x96\xC3\x9C\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F\xC3\xA9\xC3\xA8", 3,
         "\xC3\x84\xC3\x96\xC3\x9C******"},
        {"\xE7\x8E\x8B\xE5\xB0\x8F\xE6\x98\x8E\xE5\xA5\xBD", 3, "\xE7\x8E\x8B\xE5\xB0\x8F\xE6\x98\x8E*"},
        {"abc", 3, "abc"},
        {"abcd", 3, "abc*"},
        {"anything", 0, "anything"},
        {"", 3, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Poker::cdm::maskedPlayerName(c.name, c.keep), CStringUtf8(c.expected)) << c.name;
}

TEST_F(GamesCacheTest, MaskingHidesOtherPlayersNamesAndMarksTheSeats)
{
    Poker::common::CPokerConfiguration::instance()->setAnonymizePlayerNameWithNumOfStartingChars(3);
    auto model = makeModel();
    CClientGameState s = table(600);
    s.seats[0].nk = "ninechars";
    s.seats[0].dn = "Display";
    s.seats[1].nk = "bob";
    model->games().addGameState({}, s);
    const auto stored = model->games().lastState(600, false);
    EXPECT_EQ(stored->seats[0].nk, CStringUtf8("nin******"));
    // The second name field is masked by the same rule: of the seven letters of "Display" three
    // stay and four become stars.
    EXPECT_EQ(stored->seats[0].dn, CStringUtf8("Dis****"));
    EXPECT_EQ(stored->seats[1].nk, CStringUtf8("bob"));
    EXPECT_NE(stored->seats[0].flags & CBaseSeat::kChanged, 0u);
    // The mark is set for bob as well, although his three letters are too short to be altered. It
    // goes by whether someone sits there, not by whether the text changed.
    EXPECT_NE(stored->seats[1].flags & CBaseSeat::kChanged, 0u);
    EXPECT_EQ(stored->seats[4].flags & CBaseSeat::kChanged, 0u);  // nobody sits there

    // A table that shows names (flag 0x40) is left alone.
    Poker::CTableInfoPermanent open;
    open.m_id = 78;
    open.m_flags = 0x40;
    // The table's flags have to be in the model before the state arrives, since names are masked
    // when a state is stored and not when it is read.
    model->tables().setTablePermanent(78, open);
    CClientGameState o = table(601, 78);
    o.seats[0].nk = "ninechars";
    model->games().addGameState({}, o);
    EXPECT_EQ(model->games().lastState(601, false)->seats[0].nk, CStringUtf8("ninechars"));
}

TEST_F(GamesCacheTest, BadInputIsRefusedBeforeAStepIsAppended)
{
    CGamesCache games(nullptr);
    games.addGameState({}, table(700));
    // The table has six seats, 0 to 5, so seat 6 is the first one out of range.
    EXPECT_THROW(games.addGameState({ev(kAction, 6, 1)}, table(700)), std::out_of_range);
    CClientGameState badClient = table(700);
    badClient.clientIdx = 9;
    EXPECT_THROW(games.addGameState({}, badClient), std::out_of_range);
    // Both refused calls leave the count at 1. The checks must come before the step is appended,
    // or a half-made step would remain as the last one and be the base for the next state.
    EXPECT_EQ(games.stepCount(700), 1u);

    // Game id 0 stands for no game: the call is accepted, but no record is made for it.
    games.addGameState({}, table(0));
    EXPECT_EQ(games.recordCount(), 1u);

    // A last step without a state.
    {
        // The record is reached directly through a reference, so the lock is held for as long as
        // it is used. The braces release it before the cache is called again.
        zad::base::CCriticalSectionLock lock(games.lock());
        games.findOrCreate(701, nullptr).steps.push_back(std::make_unique<CGameStateHolder>());
    }
    std::shared_ptr<CClientGameStateBase> previous;
    // Written out with try and catch because the message is checked too, not only the type of the
    // error.
    try
    {
        games.previousStateFor(701, previous);
        FAIL() << "no error";
    }
    catch (const zad::base::ELogicError& error)
    {
        EXPECT_STREQ(error.what(), "GameState casting failed");
    }
}

TEST_F(GamesCacheTest, HolderHandsOutPokerStatesOnlyAndFallsBackToThePlainState)
{
    auto rummy = std::make_shared<CRummyClientGameState>(table<CRummyClientGameState>(1));
    CGameStateHolder rummyHolder(rummy);
    EXPECT_EQ(rummyHolder.time, CStringUtf8("0000-00-00 00:00:00"));
    // The output starts with an id of its own, 42, so that the check after the failed call can
    // tell it was left untouched.
    CClientGameState out = table(42);
    try
    {
        rummyHolder.getPokerGameState(out, false);
        FAIL() << "no error";
    }
    catch (const zad::base::ELogicError& error)
    {
        EXPECT_STREQ(error.what(), "GameState casting failed");
    }
    EXPECT_EQ(out.gameId, 42u);
    // A holder without any state reports the same kind of error, also when the revealed state is
    // asked for.
    EXPECT_THROW(CGameStateHolder(nullptr).getPokerGameState(out, true), zad::base::ELogicError);

    auto poker = std::make_shared<CClientGameState>(table(5));
    CGameStateHolder holder(poker);
    // As long as there is no revealed state, asking for it gives the plain one. Callers can pass
    // their wish for revealed cards without first checking that there are any.
    for (const bool revealed : {false, true})
    {
        holder.getPokerGameState(out, revealed);
        EXPECT_EQ(out.gameId, 5u);
        // Compares the pointers: the holder hands out the stored state itself, not a copy of it.
        EXPECT_EQ(holder.getGameState(revealed).get(), poker.get());
    }
    holder.revealedState = std::make_shared<CClientGameState>(table(6));
    holder.getPokerGameState(out, true);
    EXPECT_EQ(out.gameId, 6u);
}

TEST_F(GamesCacheTest, CopiesKeepTheKindAndDoNotShare)
{
    CRummyClientGameState rummy = table<CRummyClientGameState>(1);
    rummy.wildJoker = 7;
    auto copy = Poker::cdm::copyGameStateByKind(rummy);
    // Changed after the copy was made. The copy still has 7, which shows that it does not share
    // its fields with the source.
    rummy.wildJoker = 9;
    ASSERT_NE(dynamic_cast<CRummyClientGameState*>(copy.get()), nullptr);
    EXPECT_EQ(dynamic_cast<CRummyClientGameState&>(*copy).wildJoker, 7);
    EXPECT_NE(dynamic_cast<CClientGameState*>(Poker::cdm::copyGameStateByKind(table(1)).get()), nullptr);
    auto base = Poker::cdm::copyGameStateByKind(CClientGameStateBase(3));
    // A state of the base kind stays one and is not promoted to a poker state, yet it keeps its
    // three seats.
    EXPECT_EQ(dynamic_cast<CClientGameState*>(base.get()), nullptr);
    EXPECT_EQ(base->seats.size(), 3u);

    // Null is allowed and gives a state without seats. For a real state the empty one has the same
    // kind and number of seats, six here, but nobody in them.
    EXPECT_EQ(Poker::cdm::makeEmptyGameStateLike(nullptr)->seats.size(), 0u);
    auto empty = Poker::cdm::makeEmptyGameStateLike(&rummy);
    EXPECT_NE(dynamic_cast<CRummyClientGameState*>(empty.get()), nullptr);
    EXPECT_EQ(empty->seats.size(), 6u);
    EXPECT_EQ(empty->seats[0].id, 0u);
}

TEST_F(GamesCacheTest, ReplaySeatsRevealMuckedCardsFromTheMuckOn)
{
    zad::test::HandBuilder b;
    b.table(77).gameId(800).seats(4).blinds(5, 10).sit(0, 11, "ann", 500).sit(2, 12, "bob", 800).client(2).button(0);
    b.start().post(0, "sb", 5).post(2, "bb", 10).deal(0, {"As", "Kd"}).deal(2, {"7c", "7d"});
    b.act(0, "call", 5).act(2, "check").collect().board({"2c", "7h", "Jd"}).show(2).muck(0).win(2, 20).finish();
    const auto messages = gameStates(b.build());
    CGamesCache games(nullptr);

    // Only seat 0, the one that mucks, is given cards. The list has as many entries as the table
    // has seats, so the index is the seat number.
    std::vector<CClientSeat> seats(4);
    CClientSeat shown;
    shown.cards.assign({zad::test::handCardCode("As"), zad::test::handCardCode("Kd")});
    seats[0] = shown;
    games.setReplaySeats(800, seats);  // unknown game: ignored
    for (const auto& m : messages)
        games.addGameState(m.events, *m.state);
    // The seats were offered before the game had a record and were dropped, not kept for later.
    // This call therefore has nothing to reveal, and no step gets a second state.
    games.revealMuckedCards(800);
    for (const auto& step : games.getSteps(800))
        EXPECT_FALSE(step.revealedState);

    games.setReplaySeats(800, seats);
    games.revealMuckedCards(800);
    const auto steps = games.getSteps(800);
    // The step count means not found. The outer loop also uses it as its stop condition, so the
    // search ends at the first step with a muck.
    std::size_t muck = steps.size();
    for (std::size_t i = 0; i < steps.size() && muck == steps.size(); ++i)
    {
        for (const auto& e : steps[i].events)
        {
            if (e.m_type == kAction && e.m_action == 11)
                muck = i;
        }
    }
    ASSERT_LT(muck, steps.size());
    for (std::size_t i = 0; i < steps.size(); ++i)
    {
        SCOPED_TRACE(i);
        // Before the muck the cards are not yet out of play, so those steps must stay without a
        // revealed state. From the muck on, each step has one, up to the end of the hand.
        if (i < muck)
        {
            EXPECT_FALSE(steps[i].revealedState);
            continue;
        }
        ASSERT_TRUE(steps[i].revealedState);
        EXPECT_EQ(steps[i].revealedState->seats[0].cards.cards(), shown.cards.cards());
        // The revealed cards go into a separate state. The plain one keeps what the player saw
        // during the hand, and the holder chooses between the two on request.
        EXPECT_NE(steps[i].state->seats[0].cards.cards(), shown.cards.cards());
        EXPECT_EQ(steps[i].getGameState(true).get(), steps[i].revealedState.get());
    }
    // The seats are used once.
    games.revealMuckedCards(800);
}

TEST_F(GamesCacheTest, HandListRowsCreateOrCompleteRecords)
{
    auto model = makeModel();
    CGamesCache& games = model->games();
    Poker::CHandHistoryRec rec;
    rec.m_gameId = 900;
    // The row itself does not tell the kind of game; that comes from the table. If the table is
    // unknown, the record still takes the times, the board and the replay mark from the row.
    rec.m_tableId = 55;  // not cached: a plain record
    rec.m_replayReady = true;
    rec.m_gameStart = "2026-01-02 03:04:05";
    rec.m_gameEnd = "2026-01-02 03:06:00";
    rec.m_tableCards.assign({1, 2, 3});
    games.applyHandHistory(rec);
    auto info = games.getInfo(900);
    EXPECT_TRUE(info.known);
    EXPECT_TRUE(info.replayReady);
    EXPECT_EQ(info.startTime, CStringUtf8("2026-01-02 03:04:05"));
    EXPECT_EQ(info.endTime, CStringUtf8("2026-01-02 03:06:00"));
    EXPECT_EQ(info.tableCards.cardCount(), 3u);

    // A rummy table known to the lobby gives a rummy record of its seat count.
    Poker::CTableInfoPermanent rummyTable;
    rummyTable.m_id = 56;
    // The game type makes the record a rummy one and the seat count gives its initial state two
    // seats. No state of this game was ever added.
    rummyTable.m_gameType = 'A';
    rummyTable.m_seats = 2;
    model->tables().setTablePermanent(56, rummyTable);
    rec.m_gameId = 901;
    rec.m_tableId = 56;
    games.applyHandHistory(rec);
    {
        // The pointer from find leads into the cache's own record, so it may only be used while
        // the lock is held. The other tests avoid this by asking for copies such as getInfo or
        // getSteps.
        zad::base::CCriticalSectionLock lock(games.lock());
        const CGameRecord* record = games.find(901);
        ASSERT_NE(record, nullptr);
        EXPECT_NE(dynamic_cast<const CRummyClientGameState*>(record->initialState.get()), nullptr);
        EXPECT_EQ(record->initialState->seats.size(), 2u);
    }

    // A game seen being played keeps its own times; only the replay mark comes from the list.
    games.addGameState({}, table(902));
    const CStringUtf8 start = games.getInfo(902).startTime;
    // The row still carries the 2026 times from above. If they were taken over, the start compared
    // below would change.
    rec.m_gameId = 902;
    games.applyHandHistory(rec);
    EXPECT_TRUE(games.getInfo(902).replayReady);
    EXPECT_EQ(games.getInfo(902).startTime, start);
}

TEST_F(GamesCacheTest, ReplayRebuildsTheRecordAndReportsTheStepsAdded)
{
    auto model = makeModel();
    CGamesCache& games = model->games();
    CClientGameState waiting = table(1000);
    waiting.tableState = 0;
    games.addGameState({}, waiting);
    // Empties the queue of whatever adding the state has put there, so that the single
    // notification counted later can only come from the replay.
    takeAll(*model);

    Poker::CGameReplayInfo replay;
    replay.m_gameId = 1000;
    for (std::int32_t ts : {1, 2, 3})
    {
        Poker::CGameReplaySnapshot snapshot;
        snapshot.state = table(1000);
        snapshot.state.tableState = ts;
        snapshot.state.roundN = 1;
        // The event comes with the last snapshot only. The summary's winner, ann at seat 0, thus
        // shows that a replay's events are evaluated as those of a live hand are.
        if (ts == 3)
            snapshot.animations = {ev(kPlayerWin, 0)};
        replay.m_snapshots.push_back(snapshot);
    }
    games.applyGameReplay(1000, replay);
    // Three snapshots and the waiting state again.
    EXPECT_EQ(games.stepCount(1000), 4u);
    EXPECT_EQ(games.lastState(1000, false)->tableState, 0);
    EXPECT_TRUE(games.getInfo(1000).replayReady);
    EXPECT_EQ(games.getInfo(1000).winners, (std::vector<CStringUtf8>{"ann"}));
    const auto queued = takeAll(*model);
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0]->type(), Poker::cdm::NTGameReplayLoaded);
    EXPECT_EQ(queued[0]->objectId(), 77u);
    EXPECT_EQ(queued[0]->uintValue("gameId"), 1000u);
    // Reports how many steps were added: four now minus the one that was there before.
    EXPECT_EQ(queued[0]->intParam(), 3);

    // A game already started is rebuilt without a report; a rummy last step cannot be saved.
    games.applyGameReplay(1000, replay);
    // Three steps and not four: this time no waiting state is saved and put back, and the old
    // steps are replaced, not added to.
    EXPECT_EQ(games.stepCount(1000), 3u);
    EXPECT_TRUE(takeAll(*model).empty());
    CRummyClientGameState rummy = table<CRummyClientGameState>(1001);
    rummy.tableState = 0;
    games.addGameState({}, rummy);
    EXPECT_THROW(games.applyGameReplay(1001, replay), zad::base::ELogicError);
}

TEST_F(GamesCacheTest, KeptRecordsAreBoundedSparingCurrentAndWalkedGames)
{
    CGamesCache games(nullptr);
    games.setRecordLimit(16);
    CClientGameState other = table(5, 99);
    // The oldest record of all, but never followed by another game at its table. It has to outlive
    // the newer ones of table 77.
    games.addGameState({}, other);  // the current game of table 99
    for (std::uint32_t id = 10; id < 20; ++id)
    {
        CClientGameState s = table(id);
        s.tableState = 3;
        games.addGameState({}, s);
    }
    // A cursor is put on game 12 and moved by one step, so there is a walk in progress while the
    // records are being cleared out.
    Poker::cdm::CGameCursor cursor = games.cursorAtStart(12, false);
    Poker::cdm::CGameStateStep picture;
    ASSERT_TRUE(games.nextStep(cursor, picture, false));
    for (std::uint32_t id = 20; id < 200; ++id)
        games.addGameState({}, table(id));
    // 1 + 10 + 180 games were added, far more than 16. Game 5 and the newest, 199, are still there
    // because each is the current game of its table; game 10 was neither current nor being walked.
    EXPECT_LE(games.recordCount(), 16u);
    EXPECT_EQ(games.stepCount(5), 1u);
    EXPECT_EQ(games.stepCount(199), 1u);
    EXPECT_EQ(games.stepCount(10), 0u);

    // A new table for every game: even current games go, oldest first.
    for (std::uint32_t id = 1000; id < 1100; ++id)
        games.addGameState({}, table(id, id));
    EXPECT_LE(games.recordCount(), 16u);
    EXPECT_EQ(games.stepCount(1099), 1u);
}

}  // namespace

namespace
{

// The states of a fixture as the builder made them (seats in full), the first one left out: the
// hand's first state to reach the cache is then the one with the first blind or ante.
std::vector<GameStateMessage> fromSecondState(const std::string& fixture)
{
    const zad::test::Hand hand = zad::test::loadHand(zad::test::handFixturesDir() + "/" + fixture);
    std::vector<GameStateMessage> out;
    for (const auto& message : hand.messages)
    {
        // The message's type name decides which holder type to ask for, as the two kinds of state
        // are stored under different types. Other messages are skipped, so the result holds game
        // states only.
        const std::string type(message->descriptor().name().c_str());
        GameStateMessage item;
        if (type == "GameState")
            item.state = message->holderAs<Poker::CSelfHolder<CClientGameState>>("gameState").value().clone();
        else if (type == "RummyGameState")
            item.state = message->holderAs<Poker::CSelfHolder<CRummyClientGameState>>("gameState").value().clone();
        else
            continue;
        item.events = message->holderAs<Poker::CVectorFieldDescriptor<CAnimationEvent>::Holder>("events").values();
        out.push_back(std::move(item));
    }
    // Drops the first game state, not the first message of the hand. The fixture must have at
    // least one state for this.
    out.erase(out.begin());
    return out;
}

TEST_F(GamesCacheTest, FixtureHandsGetPokerAndRummyLeadIns)
{
    struct Case
    {
        const char* fixture;
        std::uint32_t seat;         // the seat that posts first
        std::int64_t clearedCash;   // its stack in the cleared step
    };
    // Poker gives the blind back to the stack; rummy keeps the ante where it went.
    const Case cases[] = {{"holdem_cash.hand", 2, 800}, {"rummy_points.hand", 0, 920}};
    // Each fixture gets a fresh cache without a model, so neither depends on the other or on an
    // earlier hand.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.fixture);
        const auto states = fromSecondState(c.fixture);
        ASSERT_FALSE(states.empty());
        ASSERT_FALSE(states[0].events.empty());
        CGamesCache games(nullptr);
        for (const auto& m : states)
            games.addGameState(m.events, *m.state);
        const std::uint32_t gameId = states[0].state->gameId;
        const auto steps = games.getSteps(gameId);
        // The two extra steps are the lead-in, made once for the first state; the later states add
        // one step each.
        ASSERT_EQ(steps.size(), states.size() + 2);
        EXPECT_EQ(steps[0].state->tableState, 0);
        EXPECT_EQ(steps[1].state->tableState, 1);
        EXPECT_EQ(steps[0].state->seats[c.seat].cash, c.clearedCash);
        EXPECT_EQ(steps[1].state->seats[c.seat].cash, c.clearedCash);
        EXPECT_TRUE(steps[0].state->seats[c.seat].cards.cards().empty());
        // Compares the exact types behind the pointers. A cast would also accept a derived kind,
        // while the lead-in must have the very type of the state that follows.
        EXPECT_EQ(typeid(*steps[0].state), typeid(*states[0].state));
        // The real step still has its events: the lead-in only supplies the pictures from which
        // they play.
        EXPECT_FALSE(steps[2].events.empty());
    }
}

TEST_F(GamesCacheTest, TheConfigurationsAnimationSwitchesChooseTheGrouping)
{
    auto* configuration = Poker::common::CPokerConfiguration::instance();
    for (const bool parallel : {false, true})
    {
        SCOPED_TRACE(parallel);
        configuration->setUseParallelAnimations(parallel);
        configuration->setUseParallelAnimationsCardToPlayer(parallel);
        CGamesCache games(nullptr);
        // A first state goes in without events, so that the deal arrives at a game already known
        // and is stored as an ordinary next step.
        games.addGameState({}, table(1));
        const std::vector<CAnimationEvent> deal{ev(CAnimationEvent::kCardToPlayer, 0), ev(CAnimationEvent::kCardToPlayer, 1),
                                                ev(CAnimationEvent::kCardToPlayer, 2)};
        games.addGameState(deal, table(1));
        // Three cards to three seats are three events when played one after another, and one
        // merged event when they run in parallel.
        EXPECT_EQ(games.getSteps(1).back().events.size(), parallel ? 1u : 3u);
    }
    configuration->setUseParallelAnimationsCardToPlayer(false);
}

}  // namespace

}  // namespace zad_games_cache_test
