// The game data helper's questions about seats, turns, blinds, bounties and amounts, on the
// manual clock.

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "app/game_options_holder.h"
#include "base/date_time.h"
#include "config/core/string_bundle.h"
#include "table/gamedata/game_data_helper_base.h"
#include "table/graphics/table_funds.h"
#include "tests/datamodel/games_test_support.h"
#include "tests/support/manual_clock.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_game_data_helper_queries_test
{

namespace
{

using namespace gamestest;
using Poker::CTableInfoPermanent;
using Poker::gui::CGameDataHelperBase;
using zad::base::CStringUtf8;

// The table description, the states and the seated players all use this id, so the helper, its
// state and the model speak of one table.
constexpr std::uint32_t kTable = 77;
// A nonzero tour id is what makes a description a tournament here; the default of 0 makes a cash
// table.
constexpr std::uint32_t kTour = 900;
constexpr std::uint32_t kNoSeat = CClientGameStateBase::kNoSeat;

// Replaces the whole global bundle while holding its lock. Clearing first matters, because lines
// from an earlier call would otherwise stay beside the new ones; an empty list therefore leaves no
// strings at all.
void setGlobalStrings(const std::vector<CStringUtf8>& lines)
{
    CStringBundleHolder& holder = CStringBundle::globalInstance();
    zad::base::CCriticalSectionLock lock(holder.lock);
    holder.bundle.clear();
    holder.bundle.parse(lines);
}

// Builds a six-seat table with blinds 5 and 10. The money type follows the tour id: 0 gives 'P',
// any other id gives 'T', so description(kTour) describes a tournament played in chips.
CTableInfoPermanent description(std::uint32_t tour = 0)
{
    CTableInfoPermanent info;
    info.m_id = kTable;
    info.m_tour = tour;
    info.m_seats = 6;
    info.m_blinds = {5, 10};
    info.m_moneyType = tour != 0 ? 'T' : 'P';
    return info;
}

// Holds what the tests share: a manual clock, so that time moves only when a test advances it, and
// a model of its own for each test.
class GameDataHelperQueriesTest : public ::testing::Test
{
protected:
    // The string bundle and the funds options are global and outlive a test. The options pointer
    // in particular may refer to a local object of the test body, so it must not be left set for
    // the next test.
    ~GameDataHelperQueriesTest() override
    {
        setGlobalStrings({});
        Poker::gui::setTableFundsOptions(nullptr);
    }

    // Players 11, 12 and 13 at seats 0 to 2 of game 5, the client at seat 1.
    static std::shared_ptr<CClientGameState> seated()
    {
        // Each call makes a new state, so a test can change one without touching those it has
        // already handed to the helper.
        auto state = std::make_shared<CClientGameState>(table(5, kTable));
        // This is a seat index and not a player id: seat 1 holds player 12, the player whom the
        // bounty tests ask about.
        state->clientIdx = 1;
        return state;
    }

    // Declared before the model, so it is in place while the model is built and is destroyed after
    // it.
    zad::test::ManualClock clock;
    std::unique_ptr<Poker::cdm::CClientDataModel> model = makeModel();
};

TEST_F(GameDataHelperQueriesTest, SeatsTakenOnlyFreeOrDisconnectedAtACashTableByAClientWithoutASeat)
{
    CGameDataHelperBase cash(description(), 0, model.get(), false, false);
    auto state = std::make_shared<CClientGameState>(table(5, kTable));
    // Seat 2 still has its player but is marked disconnected, which is why the table below expects
    // it to be free while seat 0, whose player is present, is not.
    state->seats[2].flags |= Poker::CBaseSeat::kDisconnected;
    cash.setGameState(state);
    struct Case
    {
        std::uint32_t seat;
        bool free;
    };
    // 6 and 300 are past the seat count: the server's index counts as no seat.
    for (const Case& c : {Case{0, false}, Case{2, true}, Case{4, true}, Case{kNoSeat, false}, Case{6, false},
                          Case{300, false}})
    {
        SCOPED_TRACE(c.seat);
        EXPECT_EQ(cash.canSitAt(c.seat), c.free);
        // The card and time queries get the same indexes, kNoSeat, 6 and 300 included. No value is
        // expected of them, just that a bad index from the server raises no exception.
        EXPECT_NO_THROW(cash.storedSeatCards(c.seat));
        EXPECT_NO_THROW(cash.remainingTurnMs(c.seat));
        EXPECT_NO_THROW(cash.seatCountdownMs(c.seat));
    }
    auto withClient = seated();
    // Seat 4 was free in the loop above. The client now sits at seat 1, and that alone turns the
    // answer to false.
    cash.setGameState(withClient);
    EXPECT_FALSE(cash.canSitAt(4));

    // Uses the earlier state, in which the client has no seat and seat 4 is free, so the refusal
    // comes from the tour id of the description.
    CGameDataHelperBase tournament(description(kTour), 0, model.get(), false, false);
    tournament.setGameState(state);
    EXPECT_FALSE(tournament.canSitAt(4));
}

TEST_F(GameDataHelperQueriesTest, ClientInHandNeedsARunningHandAndItsSeatDealtInAndPresent)
{
    CGameDataHelperBase helper(description(), 0, model.get(), false, false);
    struct Case
    {
        std::int32_t tableState;
        std::uint32_t client;
        std::uint32_t flags;
        bool inHand;
    };
    const std::uint32_t in = Poker::CBaseSeat::kInHand;
    // Table states 1 and 3 count as a running hand, 0 and 4 do not. The flags go to seat 1 in each
    // case, so with the client at kNoSeat or at 40, past the six seats, a dealt-in seat exists but
    // is not the client's.
    for (const Case& c : {Case{1, 1, in, true}, Case{3, 1, in, true}, Case{0, 1, in, false}, Case{4, 1, in, false},
                          Case{1, 1, 0, false}, Case{1, 1, in | Poker::CBaseSeat::kSittingOut, false},
                          Case{1, kNoSeat, in, false}, Case{1, 40, in, false}})
    {
        SCOPED_TRACE(testing::Message() << c.tableState << " " << c.client << " " << c.flags);
        auto state = seated();
        state->tableState = c.tableState;
        state->clientIdx = c.client;
        state->seats[1].flags = c.flags;
        helper.setGameState(state);
        EXPECT_EQ(helper.isClientInCurrentHand(false), c.inHand);
    }
}

// A turn the player answered is no turn to act on again: the same state drawn again keeps it
// answered, the room's next state (or a refusal) gives the player a turn again.
TEST_F(GameDataHelperQueriesTest, AnAnsweredTurnLastsUntilAStateOfAnotherTurnIsDrawn)
{
    CGameDataHelperBase helper(description(), 0, model.get(), false, false);
    // Builds a new state with equal contents on each call: the client at seat 1 is the active
    // seat, has 20 seconds per move and is offered 'c' and 'f'. Handing over a second one
    // therefore tests whether turns are compared by content and not by object.
    const auto turn = [this]
    {
        auto state = seated();
        state->activeIdx = 1;
        state->secPerMove = 20;
        state->receivedAt = zad::base::utcNowAsString();
        state->available = {'c', 'f'};
        return state;
    };
    auto state = turn();
    helper.setGameState(state);
    // The duration is set, the clock started and the countdown refreshed, in that order, before
    // the client is asked about. A countdown at 0 would refuse the action whatever the state says.
    // The clock is not advanced in this test, so the 15 seconds stay in full for all the cases
    // below.
    helper.setTurnDurationMs(15000);
    helper.startTurnClock();
    helper.updateTurnCountdown();
    ASSERT_TRUE(helper.canClientAct());

    // The mark belongs to the helper and not to the state, so canClientAct turns false while
    // canClientActIn, which looks at the state given to it, stays true.
    helper.markTurnAnswered();
    EXPECT_FALSE(helper.canClientAct());
    EXPECT_TRUE(helper.canClientActIn(*state));  // the state itself still gives the turn
    helper.setGameState(state);
    EXPECT_FALSE(helper.canClientAct());

    // Takes the mark back without a new state, as after a refusal, and the same turn can be acted
    // on again.
    helper.clearTurnAnswered();
    EXPECT_TRUE(helper.canClientAct());

    // A new state of the same turn (the room restates it, its clock gone on) keeps it answered.
    helper.markTurnAnswered();
    auto restated = turn();
    // The remaining seconds and another seat's bet may change within one turn, so neither may
    // count as a sign of a new turn. If they did, the player could answer the same turn twice.
    restated->secRemains = 12;
    restated->seats[2].bet = 40;
    helper.setGameState(restated);
    EXPECT_FALSE(helper.canClientAct());
    EXPECT_TRUE(helper.turnAnswered());

    // A state of another turn lets the player act on it.
    struct Case
    {
        const char* name;
        // Changes one field of a state that otherwise equals the answered one. A null pointer
        // stands for handing over no state at all.
        void (*change)(CClientGameState&);
        bool canAct;
    };
    // Each change ends the answered mark, but that does not always give the client an action: when
    // seat 2 becomes active the mark is gone and canAct is still false, because it is not the
    // client's turn.
    const Case cases[] = {
        {"another game", [](CClientGameState& s) { s.gameId += 1; }, true},
        {"another round", [](CClientGameState& s) { s.roundN += 1; }, true},
        {"another offer", [](CClientGameState& s) { s.available = {'c', 'f', 'r'}; }, true},
        {"the client's bet", [](CClientGameState& s) { s.seats[1].bet += 10; }, true},
        {"the client's stack", [](CClientGameState& s) { s.seats[1].cash -= 10; }, true},
        {"another seat's turn", [](CClientGameState& s) { s.activeIdx = 2; }, false},
        {"no state", nullptr, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Sets up an answered turn again for each case, so no case depends on what the one before
        // it left in the helper.
        helper.setGameState(turn());
        helper.markTurnAnswered();
        ASSERT_FALSE(helper.canClientAct());
        if (c.change == nullptr)
        {
            helper.setGameState(nullptr);
            EXPECT_FALSE(helper.turnAnswered());
            continue;
        }
        auto next = turn();
        c.change(*next);
        helper.setGameState(next);
        EXPECT_FALSE(helper.turnAnswered());
        EXPECT_EQ(helper.canClientAct(), c.canAct);
    }
}

TEST_F(GameDataHelperQueriesTest, TurnTimeOfTheActiveSeatIsCountedDownOthersComeFromTheState)
{
    CGameDataHelperBase helper(description(), 0, model.get(), false, false);
    auto state = seated();
    state->activeIdx = 1;
    state->secPerMove = 20;
    // Seat 2 is not active; the 4 seconds it has spent enter the sum for its remaining time below.
    state->seats[2].spentSec = 4;
    state->receivedAt = zad::base::utcNowAsString();
    state->available = {'c', 'f'};
    helper.setGameState(state);

    helper.setTurnDurationMs(15000);
    helper.startTurnClock();
    // The active seat runs on the helper's own countdown: 15000 - 3000 = 12000 ms. The same figure
    // is given when no seat is named.
    clock.advance(3000);
    helper.updateTurnCountdown();
    EXPECT_EQ(helper.remainingTurnMs(1), 12000);        // the active seat
    EXPECT_EQ(helper.remainingTurnMs(kNoSeat), 12000);  // no seat
    // For another seat the state decides: 20 seconds per move, less 4 spent, less the 3 passed
    // since receivedAt, gives 13000 ms.
    EXPECT_EQ(helper.remainingTurnMs(2), (20 - 4 - 3) * 1000);
    EXPECT_TRUE(helper.canClientAct());
    // In all 23 seconds have passed, more than the 15 of the countdown, so the active seat stops
    // at 0 and the client can no longer act. Seat 2 is not held at 0: 20 - 4 - 23 gives -7000 ms.
    clock.advance(20000);
    helper.updateTurnCountdown();
    EXPECT_EQ(helper.remainingTurnMs(1), 0);
    EXPECT_FALSE(helper.canClientAct());
    EXPECT_EQ(helper.remainingTurnMs(2), (20 - 4 - 23) * 1000);  // may be negative

    // Server figures far out of range are held to the int range.
    auto huge = seated();
    huge->activeIdx = 1;
    // 4294967295 seconds are 4294967295000 ms, too many for 32 bits. Seat 2 is asked because its
    // time is worked out from this figure; the result stops at the largest 32-bit value instead of
    // wrapping round. turnTimeMs has 64 bits and keeps the exact product.
    huge->secPerMove = std::numeric_limits<std::uint32_t>::max();
    huge->receivedAt = zad::base::utcNowAsString();
    helper.setGameState(huge);
    EXPECT_EQ(helper.remainingTurnMs(2), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(helper.turnTimeMs(), std::int64_t{std::numeric_limits<std::uint32_t>::max()} * 1000);
}

TEST_F(GameDataHelperQueriesTest, PauseSecondsCountDownOnTheUtcClock)
{
    CGameDataHelperBase helper(description(), 0, model.get(), false, false);
    auto state = seated();
    state->pausedSec = 30;
    helper.setGameState(state);
    helper.startPauseClock();
    // 30 - 12 leaves 18 seconds. After another 60 the pause is 42 seconds overdue, and the result
    // is held at 0, unlike the turn time of a seat that is not active.
    clock.advance(12000);
    EXPECT_EQ(helper.remainingPauseSeconds(), 18);
    clock.advance(60000);
    EXPECT_EQ(helper.remainingPauseSeconds(), 0);
}

TEST_F(GameDataHelperQueriesTest, BigBlindFallsBackToAFreshLevelBlockThenTheGameParameters)
{
    CGameDataHelperBase helper(description(kTour), 0, model.get(), false, false);
    // Read before the model has a state block for the tournament, when the game parameters are the
    // one source left.
    const std::int64_t parameters = helper.gameParameters().bigBlind();
    EXPECT_EQ(helper.bigBlind(), parameters);

    Poker::cdm::CTournamentStateBlock block;
    block.currentBlind = 50;
    block.currentBigBlind = 100;
    // The helper already exists when the block reaches the model and still answers 100 and 50, so
    // it looks the block up when asked and not when built.
    model->tournaments().setTournamentStateBlock(kTour, block);
    EXPECT_EQ(helper.bigBlind(), 100);
    EXPECT_EQ(helper.smallBlind(), 50);

    Poker::cdm::CTournamentStateBlock cached;
    cached.currentBlind = 200;
    cached.currentBigBlind = 400;
    // The block given to the helper itself goes before the one in the model, which still holds 50
    // and 100.
    helper.setTournamentState(cached);
    EXPECT_EQ(helper.bigBlind(), 400);
    EXPECT_EQ(helper.smallBlind(), 200);

    // A cash table reads only its game parameters.
    CGameDataHelperBase cash(description(), 0, model.get(), false, false);
    // The cash helper gets the same 200 and 400 block and must ignore it.
    cash.setTournamentState(cached);
    EXPECT_EQ(cash.bigBlind(), cash.gameParameters().bigBlind());
}

// Adds player 12 to the table, flagged for both the bounty and the pro bounty, so that the
// tournament's settings decide which amounts count.
class BountyTest : public GameDataHelperQueriesTest
{
protected:
    void SetUp() override
    {
        // The two texts begin with different words, KO and Bounty, so a test can tell from the
        // start of a line which one was used.
        setGlobalStrings({"dlg.table.tablegraphics.bounty-progressive-knockout-info:=KO %1 / %2",
                          "dlg.table.tablegraphics.bounty-info:=Bounty %1"});
        Poker::CTablePlayerInfo player;
        player.m_playerId = 12;
        player.m_bounty = true;
        player.m_pro = true;
        // With no reward of his own the player adds 0 to the bounty, and any amount found comes
        // from the tournament record.
        player.m_bntyKnockoutReward = 0;
        model->tables().setSeatedPlayers(kTable, {player});
    }
    // Stores a tournament record with the three kinds of bounty switched as asked. The values are
    // filled in even when their switch is off: 700 or 300 turning up in a result then shows that a
    // switch was ignored.
    void tournament(bool knockout, bool progressive, bool bounty)
    {
        Poker::CTournamentInfoEx record;
        record.m_id = kTour;
        record.m_bntyUseKnockout = knockout ? 1 : 0;
        record.m_bntyUseProgressiveKnockout = progressive ? 1 : 0;
        record.m_bntyProgressiveKnockoutPart = 0.5;
        record.m_bntyUseBounty = bounty ? 1 : 0;
        record.m_bntyBountyValue = 700;
        record.m_bntyUseBountyPro = 0;
        record.m_bntyBountyProValue = 300;
        model->tournaments().applyTournamentInfoEx(record);
    }
};

TEST_F(BountyTest, AProgressiveKnockoutWithoutRewardStillShowsItsTwoZeroAmounts)
{
    tournament(false, true, false);
    CGameDataHelperBase helper(description(kTour), 0, model.get(), false, false);
    helper.setGameState(seated());
    EXPECT_TRUE(helper.hasBounty(12));
    // The record does hold a bounty value of 700, but its switch is off, so the amount is 0 while
    // hasBounty still says yes.
    EXPECT_EQ(helper.bountyAmount(12), 0);
    const std::string text = helper.bountyText(12).c_str();
    // rfind with position 0 can match at the start alone, so this tests the beginning of the text.
    EXPECT_EQ(text.rfind("KO ", 0), 0u) << text;
    EXPECT_EQ(text.find("Bounty"), std::string::npos) << text;
    EXPECT_EQ(text.find('\n'), std::string::npos) << text;

    // Nobody: nothing.
    EXPECT_EQ(helper.bountyText(99), CStringUtf8());
    EXPECT_FALSE(helper.hasBounty(99));
}

TEST_F(BountyTest, BountyValuesAddUpAndFollowTheProgressiveLine)
{
    tournament(true, true, true);
    CGameDataHelperBase helper(description(kTour), 0, model.get(), false, false);
    helper.setGameState(seated());
    EXPECT_EQ(helper.bountyAmount(12), 700);  // the pro bounty is off
    const std::string text = helper.bountyText(12).c_str();
    const auto lineBreak = text.find('\n');
    // Must stop the test when there is no line break: npos + 1 wraps to 0, and the check below
    // would then read the first line.
    ASSERT_NE(lineBreak, std::string::npos) << text;
    EXPECT_EQ(text.substr(lineBreak + 1).rfind("Bounty ", 0), 0u) << text;
}

TEST_F(GameDataHelperQueriesTest, FundsInBigBlindsHaveOneDecimalAndNeverDivideByZero)
{
    EXPECT_EQ(Poker::gui::formatFundsInBigBlinds(125, 10, false), CStringUtf8("12.5"));
    EXPECT_EQ(Poker::gui::formatFundsInBigBlinds(-125, 10, false), CStringUtf8("-12.5"));
    // A big blind of 0 leaves the amount as it is.
    EXPECT_EQ(Poker::gui::formatFundsInBigBlinds(7, 0, false), CStringUtf8("7"));
    // The extremes of the 64-bit range, where scaling for the decimal or dividing the minimum by
    // -1 could overflow. The tests ask for no exception and do not fix the text.
    EXPECT_NO_THROW(Poker::gui::formatFundsInBigBlinds(std::numeric_limits<std::int64_t>::max(), 1, false));
    EXPECT_NO_THROW(Poker::gui::formatFundsInBigBlinds(std::numeric_limits<std::int64_t>::min(), -1, false));
    // The last argument chooses whether this format is put around the number; with false the
    // number stays bare even though the format is loaded.
    setGlobalStrings({"dlg.table.funds-in-bb-format:=%1 BB"});
    EXPECT_EQ(Poker::gui::formatFundsInBigBlinds(125, 10, true), CStringUtf8("12.5 BB"));
    EXPECT_EQ(Poker::gui::formatFundsInBigBlinds(125, 10, false), CStringUtf8("12.5"));

    Poker::gui::CGameOptionsHolder options;
    options.setConvertTableFundsToBB(true);
    options.setConvertTournamentTableFundsToBB(false);
    // The formatter gets a pointer and not a copy, so the switches changed in the loop below take
    // effect without another call.
    Poker::gui::setTableFundsOptions(&options);
    CTableInfoPermanent cash = description();
    cash.m_blinds = {0, 0};
    EXPECT_EQ(Poker::gui::formatTableFunds(3, cash, 0, true), CStringUtf8("3 BB"));  // divided by 1
    // The big blind passed in is the divisor: 125 / 10 gives 12.5 although the blinds of the
    // description are 0.
    EXPECT_EQ(Poker::gui::formatTableFunds(125, cash, 10, true), CStringUtf8("12.5 BB"));

    struct Case
    {
        const char* name;
        std::int32_t gameType;
        std::int32_t moneyType;
        std::uint32_t tour;
        std::int32_t anteType;
        bool cashOption;
        bool tournamentOption;
        bool applies;
    };
    // Tournament chips are converted when either option is on, a cash table needs the cash option,
    // and a tournament played with money type 'P' is refused with both on. The last three rows
    // keep the cash option on and vary the game or ante type, so the refusal comes from that type.
    for (const Case& c : {
             Case{"cash hold'em", 'H', 'P', 0, '_', true, false, true},
             Case{"option off", 'H', 'P', 0, '_', false, true, false},
             Case{"tournament chips, cash option", 'H', 'T', kTour, '_', true, false, true},
             Case{"tournament chips, tournament option", 'H', 'T', kTour, '_', false, true, true},
             Case{"money tournament", 'H', 'P', kTour, '_', true, true, false},
             Case{"stud", 'S', 'P', 0, '_', true, false, false},
             Case{"ante game", 'K', 'P', 0, '_', true, false, false},
             Case{"dealer ante", 'H', 'P', 0, 'D', true, false, false},
         })
    {
        SCOPED_TRACE(c.name);
        options.setConvertTableFundsToBB(c.cashOption);
        options.setConvertTournamentTableFundsToBB(c.tournamentOption);
        CTableInfoPermanent info = description(c.tour);
        info.m_gameType = c.gameType;
        // Overwrites the type that description derives from the tour id; without this the money
        // tournament row would be 'T' like the other tournaments.
        info.m_moneyType = c.moneyType;
        info.m_gameAnteType = c.anteType;
        EXPECT_EQ(Poker::gui::isFundsInBigBlindsApplicable(info), c.applies);
    }
}

TEST_F(GameDataHelperQueriesTest, ClubRolesOfTheLoggedInPlayer)
{
    Poker::CClubInfo club;
    club.m_id = 30;
    model->clubs().updateClub(club);
    Poker::CClubTablePlayerInfoEx owner;
    owner.m_playerId = 500;
    owner.m_clubPlayerRole = 'O';
    Poker::CClubTablePlayerInfoEx member;
    member.m_playerId = 501;
    member.m_clubPlayerRole = 'P';
    model->clubs().setMembers(30, {owner, member});
    CTableInfoPermanent info = description();
    info.m_club = 30;
    // The creator is player 501, an ordinary member, while the role 'O' belongs to 500. Creating
    // the table and managing the club are thus tested apart.
    info.m_creatorId = 501;
    CGameDataHelperBase helper(info, 0, model.get(), false, false);

    model->playerState().setPlayerId(500);
    EXPECT_FALSE(helper.isClientClubManager());  // not logged in
    model->loginState().setLoggedIn(true);
    EXPECT_TRUE(helper.isClientClubManager());
    EXPECT_FALSE(helper.isTableCreator());
    // The same helper follows the change of player, so the roles are read from the model on each
    // question and not kept from its construction.
    model->playerState().setPlayerId(501);
    EXPECT_FALSE(helper.isClientClubManager());
    EXPECT_TRUE(helper.isTableCreator());
    EXPECT_FALSE(helper.isClubManagerTable(false));  // the club has no union

    // Still logged in as 501, but this description names neither club nor creator, so both answers
    // are no.
    CGameDataHelperBase cash(description(), 0, model.get(), false, false);
    EXPECT_FALSE(cash.isTableCreator());
    EXPECT_FALSE(cash.isClientClubManager());
}

}  // namespace

}  // namespace zad_game_data_helper_queries_test
