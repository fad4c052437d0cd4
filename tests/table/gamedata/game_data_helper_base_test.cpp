// The game data helper's copies of the table and its walk through the data model's record of
// the table's games.

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "base/exception.h"
#include "base/logging/buffer_appender.h"
#include "base/logging/logging_manager.h"
#include "base/xml/xml_document.h"
#include "table/gamedata/game_data_helper_base.h"
#include "tests/datamodel/games_test_support.h"
#include "tests/support/captured_reports.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_game_data_helper_base_test
{

namespace
{

using namespace gamestest;
using Poker::CTableInfoPermanent;
using Poker::cdm::CGamesCache;
using Poker::gui::CGameDataHelperBase;
using zad::base::CStringUtf8;
namespace logging = zad::base::logging;

// The states that at() builds carry this table id and entry, and description() defaults to the
// same table, so a helper made from both finds the recorded states. A state recorded under other
// values would not belong to the table these tests draw.
constexpr std::uint32_t kTable = 77;
constexpr std::uint32_t kEntry = 1;
constexpr std::int32_t kChangeDealer = CAnimationEvent::kChangeDealer;

// The defaults give a 6-seat 'H' table, which matches the defaults of at(). A test overrides just
// the value it is about, for example 9 seats to make a description that no longer fits.
CTableInfoPermanent description(std::uint32_t tableId = kTable, std::int32_t gameType = 'H', std::uint32_t seats = 6)
{
    CTableInfoPermanent info;
    info.m_id = tableId;
    info.m_gameType = gameType;
    info.m_seats = seats;
    info.m_blinds = {5, 10};
    return info;
}

// Appender type "helperbuffer": the helper's lines at errors, read by the test.
std::atomic<logging::CBufferAppender*> g_buffer{nullptr};

// Ownership of the appender goes to the caller of create(), while g_buffer keeps a plain pointer
// to it. The pointer is good for as long as the logging side keeps that appender, and a later
// create() call overwrites it with the newer one.
class BufferFactory : public logging::IAppenderFactory
{
public:
    std::unique_ptr<logging::IAppender> create(const CStringUtf8& name, std::int32_t level,
                                               const CStringUtf8& baseFolder) override
    {
        auto appender = std::make_unique<logging::CBufferAppender>(name, level, baseFolder);
        g_buffer = appender.get();
        return appender;
    }
};

std::string captureErrors()
{
    // The static initialiser runs once per process, so repeated calls do not register the factory
    // again. It has to come before configure(), because the document below names the appender type
    // "helperbuffer".
    static const bool registered = [] {
        logging::CLoggingManager::instance().registerFactory("helperbuffer", std::make_unique<BufferFactory>());
        return true;
    }();
    (void)registered;
    zad::base::xml::CXmlDocument document;
    document.parse(CStringUtf8("<logging appenders='b' level='error'><appender name='b' type='helperbuffer'/>"
                               "<logger prefix='Client.GameDataHelperBase' appenders='b' level='error'/></logging>"));
    logging::CLoggingManager::instance().configure(document.root());
    // The text "no buffer" tells a configuration that created no appender apart from one that
    // merely has no lines yet. takeLines() returns an empty string in both cases, so
    // captureErrors() has to run first.
    return g_buffer.load() != nullptr ? std::string(g_buffer.load()->take().c_str()) : std::string("no buffer");
}

std::string takeLines()
{
    return g_buffer.load() != nullptr ? std::string(g_buffer.load()->take().c_str()) : std::string();
}

class GameDataHelperBaseTest : public ::testing::Test
{
protected:
    // A state of game 5 at the table for the entry, with the button at `dealer`.
    static CClientGameState at(std::uint32_t dealer, std::size_t seats = 6)
    {
        // With the default 6 seats the state fits description(). Table state 1 stands for a hand
        // that is still running; the tests that need a finished hand set it to 3.
        CClientGameState state(seats);
        state.gameType = 'H';
        state.gameId = 5;
        state.tableId = kTable;
        state.tableState = 1;
        state.playerEntryIdx = kEntry;
        state.dealerIdx = dealer;
        return state;
    }
    // Recorded states with 0, 2 and 3 events: the button at 0, then moved to 2, then to 5.
    void record()
    {
        model->processGameState(at(0), {});
        // The events lead from the previous state to the one they are recorded with, and the last
        // of them names that state's own button: 1 then 2 for the state at 2. The whole-state step
        // that follows therefore moves nothing.
        model->processGameState(at(2), {ev(kChangeDealer, 1), ev(kChangeDealer, 2)});
        model->processGameState(at(5), {ev(kChangeDealer, 3), ev(kChangeDealer, 4), ev(kChangeDealer, 5)});
        takeAll(*model);
    }

    // The helpers get a raw pointer to this model, so it must outlive them. They are locals of the
    // test bodies and are gone before the fixture is destroyed, and each test has a fixture, and
    // so a model, of its own.
    std::unique_ptr<Poker::cdm::CClientDataModel> model = makeModel();
};

TEST_F(GameDataHelperBaseTest, StartsWithAnEmptyStateOfTheTablesKindAndSeatCount)
{
    struct Case
    {
        std::int32_t gameType;
        std::uint32_t seats;
        bool rummy;
    };
    // The seat counts differ between the cases, so a fixed size in the helper would show up. 'H'
    // and 'O' need the plain client state; 'A', 'V' and 'W' need the rummy one.
    for (const Case& c : {Case{'H', 9, false}, Case{'O', 2, false}, Case{'A', 4, true}, Case{'V', 6, true},
                          Case{'W', 2, true}})
    {
        SCOPED_TRACE(static_cast<char>(c.gameType));
        CGameDataHelperBase helper(description(kTable, c.gameType, c.seats), kEntry, model.get(), false, false);
        ASSERT_NE(helper.gameState(), nullptr);
        EXPECT_EQ(helper.gameState()->seats.size(), c.seats);
        EXPECT_EQ(helper.stepStateAfter()->seats.size(), c.seats);
        if (c.rummy)
        {
            EXPECT_NO_THROW(helper.rummyGameState());
            // Asking for the wrong kind of state throws instead of returning null, so a caller
            // must know the table's kind before choosing the accessor.
            EXPECT_THROW(helper.clientGameState(), std::bad_cast);
        }
        else
        {
            EXPECT_NO_THROW(helper.clientGameState());
            EXPECT_THROW(helper.rummyGameState(), std::bad_cast);
        }
        EXPECT_EQ(helper.gameParameters().gameType(), c.gameType);
        // -1 means that no state has been set yet. It differs from round 0, which is what the
        // first change of round leaves here.
        EXPECT_EQ(helper.previousRound(), -1);
        EXPECT_FALSE(helper.inStep());
    }
}

TEST_F(GameDataHelperBaseTest, CopiesTheTablesClubAndItsUnion)
{
    Poker::CClubUnionInfo alliance;
    alliance.m_id = 40;
    alliance.m_name = "alliance";
    model->clubs().updateUnion(alliance);
    Poker::CClubInfo club;
    club.m_id = 30;
    club.m_name = "club";
    club.m_unionId = 40;
    model->clubs().updateClub(club);
    CTableInfoPermanent info = description();
    // The lookup goes in two hops: the table's club 30 leads to the club record, whose union id 40
    // leads to the union. Both records are in the model before the helper is built.
    info.m_club = 30;
    CGameDataHelperBase helper(info, kEntry, model.get(), false, false);
    EXPECT_EQ(helper.clubInfo().m_name, CStringUtf8("club"));
    EXPECT_EQ(helper.clubUnionInfo().m_name, CStringUtf8("alliance"));

    info.m_club = 31;  // unknown: default records
    CGameDataHelperBase other(info, kEntry, model.get(), false, false);
    EXPECT_EQ(other.clubInfo().m_id, 0u);
    // Without a club record there is no union id to follow, so the union stays a default record
    // too, with id 0.
    EXPECT_EQ(other.clubUnionInfo().m_id, 0u);
}

// Each step: event type and the buttons of the three states.
struct Shown
{
    std::int32_t event;
    std::uint32_t before;
    std::uint32_t after;
};

// On an event step the two buttons differ by that event's move. On a whole-state or end-of-data
// step they are equal.
void expectStep(const CGameDataHelperBase& helper, const Shown& s)
{
    EXPECT_EQ(helper.step().event.m_type, s.event);
    EXPECT_EQ(helper.stepStateBefore()->dealerIdx, s.before);
    EXPECT_EQ(helper.stepStateAfter()->dealerIdx, s.after);
}

TEST_F(GameDataHelperBaseTest, WalksTheRecordForwardsAndBackLiveAndReplay)
{
    record();
    for (const bool replay : {false, true})
    {
        SCOPED_TRACE(replay);
        CGameDataHelperBase helper(description(), kEntry, model.get(), replay, false);
        EXPECT_EQ(helper.stepCursor().gameId, 5u);
        EXPECT_EQ(helper.stepCursor().live, !replay);
        // The new helper already names game 5, but the walk below needs a known start: after the
        // reset, the next move lands on the first recorded state.
        helper.resetCursorToGame(5);
        // A recorded state gives one step per event and then one kEndState step. With 0, 2 and 3
        // events that makes 1 + 3 + 4 = 8 steps, and the two kEndData rows show that the end
        // repeats instead of failing.
        const Shown forwards[] = {
            {CGamesCache::kEndState, 0, 0},  // the first state shows itself
            {kChangeDealer, 0, 1}, {kChangeDealer, 1, 2}, {CGamesCache::kEndState, 2, 2},
            {kChangeDealer, 2, 3}, {kChangeDealer, 3, 4}, {kChangeDealer, 4, 5}, {CGamesCache::kEndState, 5, 5},
            {CGamesCache::kEndData, 5, 5},  {CGamesCache::kEndData, 5, 5},
        };
        for (std::size_t i = 0; i < std::size(forwards); ++i)
        {
            SCOPED_TRACE(i);
            ASSERT_TRUE(helper.moveToNextStep());
            expectStep(helper, forwards[i]);
        }
        // Moving on at the end still returns true but must leave the cursor where it is. Otherwise
        // later steps back would first have to undo the extra moves.
        const Poker::cdm::CGameCursor end = helper.stepCursor();
        ASSERT_TRUE(helper.moveToNextStep());
        EXPECT_EQ(helper.stepCursor().stepIdx, end.stepIdx);
        EXPECT_EQ(helper.stepCursor().eventIdx, end.eventIdx);

        // Drawing a step: the animated state, then the final one.
        helper.beginStep();
        EXPECT_TRUE(helper.inStep());
        // The pointers are compared, not the contents: gameState() hands out the step's own
        // object, first the one being animated and, after finishStep(), the one the step ends
        // with.
        EXPECT_EQ(helper.gameState().get(), helper.stepStateDuring());
        helper.finishStep();
        EXPECT_FALSE(helper.inStep());
        EXPECT_EQ(helper.gameState().get(), helper.stepStateAfter());

        // Backwards the buttons come back in turn.
        std::vector<std::uint32_t> buttons;
        // The end-of-data step can repeat with a true result, so the loop needs both the break and
        // the limit of 12, which leaves room for the 8 recorded steps and the end.
        for (int i = 0; i < 12 && helper.moveToPrevStep(); ++i)
        {
            buttons.push_back(helper.stepStateAfter()->dealerIdx);
            if (helper.step().event.m_type == CGamesCache::kEndData)
                break;
        }
        ASSERT_FALSE(buttons.empty());
        // The walk back has to arrive at the first recorded state, whose button is 0.
        EXPECT_EQ(buttons.back(), 0u);
    }
}

TEST_F(GameDataHelperBaseTest, WalksAWholeHandAsAGameServerSendsIt)
{
    zad::test::HandBuilder b;
    b.table(kTable).gameId(9).seats(6).blinds(5, 10).sit(0, 11, "ann", 1000).sit(2, 12, "bob", 1000);
    b.button(0).client(2);
    b.start().post(0, "sb", 5).post(2, "bb", 10).deal(0, {"As", "Ad"}).deal(2, {"7c", "2d"});
    // The call adds 5 to the small blind of 5, so both players have 10 in and the pot is 20. That
    // is the amount win() pays out below.
    b.act(0, "call", 5).act(2, "check").collect().board({"2c", "7h", "Jd"}).act(2, "check").act(0, "check");
    b.showdown().show(0).show(2).win(0, 20).finish();
    for (auto& m : gameStates(b.build()))
    {
        // The built states are given the helper's entry before the model records them, so that the
        // helper made for kEntry can walk them.
        m.state->playerEntryIdx = kEntry;
        model->processGameState(*m.state, m.events);
    }
    takeAll(*model);
    const std::size_t recorded = model->games().stepCount(9);
    // A hand recorded as just a few states would let the counts below agree without testing much.
    ASSERT_GT(recorded, 3u);
    for (const bool replay : {false, true})
    {
        SCOPED_TRACE(replay);
        CGameDataHelperBase helper(description(), kEntry, model.get(), replay, false);
        helper.resetCursorToGame(9);
        std::size_t wholeStates = 0;
        int guard = 0;
        // The end-of-data step stops the loop before it is counted. The guard is tested last and
        // ends the walk after 500 steps should that end never come, in which case the checks below
        // fail rather than the test hanging.
        while (helper.moveToNextStep() && helper.step().event.m_type != CGamesCache::kEndData && ++guard < 500)
        {
            if (helper.step().event.m_type == CGamesCache::kEndState)
                ++wholeStates;
        }
        EXPECT_EQ(wholeStates, recorded);  // each recorded state ends with one whole-state step
        EXPECT_EQ(helper.stepStateAfter()->tableState, 3);
        // The same object is expected, not an equal copy: at the end of the walk the helper shares
        // the model's last recorded state, in live and in replay mode.
        EXPECT_EQ(helper.stepStateAfter(), model->games().lastState(9, replay).get());

        std::size_t back = 0;
        guard = 0;
        while (helper.moveToPrevStep() && helper.step().event.m_type != CGamesCache::kEndData && ++guard < 500)
        {
            if (helper.step().event.m_type == CGamesCache::kEndState)
                ++back;
        }
        EXPECT_EQ(back, recorded);
        // Table state 1 at the end of the walk back shows that it reached the start of the hand,
        // not just the right number of states.
        EXPECT_EQ(helper.stepStateAfter()->tableState, 1);
    }
}

TEST_F(GameDataHelperBaseTest, AnUnknownGameGivesNoStep)
{
    CGameDataHelperBase helper(description(), kEntry, model.get(), false, false);
    // Game id 0 is the cursor's value when the model has recorded nothing for the table.
    EXPECT_EQ(helper.stepCursor().gameId, 0u);
    EXPECT_FALSE(helper.moveToNextStep());
    helper.resetCursorToGame(404);
    EXPECT_FALSE(helper.moveToNextStep());
    EXPECT_FALSE(helper.moveToPrevStep());
    std::shared_ptr<CClientGameStateBase> state;
    EXPECT_FALSE(helper.loadGameState(state));
}

TEST_F(GameDataHelperBaseTest, AStepOfAnotherSeatCountIsRefusedLoggedAndReportedOnce)
{
    // The model accepts a 9-seat state for this table. The mismatch is noticed by the helper,
    // whose description says 6 seats, when it moves onto the step.
    model->processGameState(at(1, 9), {});
    takeAll(*model);
    // The buffer must be in place before the first move, or the helper's error line would not
    // reach it.
    captureErrors();
    zad::test::CapturedReports reports;
    CGameDataHelperBase helper(description(), kEntry, model.get(), false, false);
    helper.resetCursorToGame(5);
    EXPECT_FALSE(helper.moveToNextStep());
    const std::string lines = takeLines();
    EXPECT_NE(lines.find("moveToNextStep: incorrect number of seats for table #77"), std::string::npos) << lines;
    const auto events = reports.events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].get("level")->asString(), "error");
    // The report's message ends before the table number, which travels separately as the extra
    // value "tableId". The log line above carries it in the text as "#77".
    EXPECT_EQ(events[0].get("message")->asString(), "moveToNextStep: incorrect number of seats for table ");
    const auto* extra = events[0].get("extra");
    ASSERT_NE(extra, nullptr);
    const auto* tableId = extra->get("tableId");
    ASSERT_NE(tableId, nullptr);
    EXPECT_EQ(tableId->asString(), "77");

    EXPECT_FALSE(helper.moveToPrevStep());
    EXPECT_NE(takeLines().find("moveToPrevStep: incorrect number of seats for table #77"), std::string::npos);
    // The captured reports add up: one from the move forwards and one from the move back, each
    // refused on its own.
    EXPECT_EQ(reports.events().size(), 2u);
}

TEST_F(GameDataHelperBaseTest, LoadsTheLatestRecordedState)
{
    record();
    CGameDataHelperBase helper(description(), kEntry, model.get(), false, false);
    std::shared_ptr<CClientGameStateBase> state;
    // The latest of the three recorded states has its button at 5, so an earlier one would show as
    // 0 or 2.
    ASSERT_TRUE(helper.loadGameState(state));
    EXPECT_EQ(state->dealerIdx, 5u);
    EXPECT_FALSE(helper.loadGameStateOf(state, 404));
}

TEST_F(GameDataHelperBaseTest, UpdateTableInfoTakesTheSameTableOrAMatchingOne)
{
    struct Case
    {
        const char* name;
        CTableInfoPermanent info;
        std::uint32_t entry;
        bool taken;
        std::int32_t gameType;  // of the helper's description afterwards
    };
    CTableInfoPermanent mixed = description();
    // The game type '#' is accepted just for the same table and entry, and then the helper keeps
    // its own 'H'. For another table or entry there is no matching type to compare with, so the
    // description is refused.
    mixed.m_gameType = '#';
    mixed.m_potType = 'L';
    mixed.m_name = "renamed";
    const Case cases[] = {
        {"same table, mixed", mixed, kEntry, true, 'H'},
        {"same table, new game", description(kTable, 'O'), kEntry, true, 'O'},
        {"another table alike", description(78), kEntry, true, 'H'},
        {"another entry alike", description(), 2, true, 'H'},
        {"another seat count", description(78, 'H', 9), kEntry, false, 'H'},
        {"another game type", description(78, 'O'), kEntry, false, 'H'},
        {"another table, mixed", description(78, '#'), kEntry, false, 'H'},
        {"another entry, mixed", description(kTable, '#'), 2, false, 'H'},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CGameDataHelperBase helper(description(), kEntry, model.get(), false, false);
        // These values mark the helper before the update. The tournament word 4 and round 3
        // survive unless the helper starts afresh, so they tell the three outcomes apart.
        helper.setPhoneLayout(true);
        helper.setFirstTournamentWord(4);
        auto local = helper.makeGameStateUnique();
        local->roundN = 3;
        EXPECT_EQ(helper.updateTableInfo(c.info, c.entry), c.taken);
        EXPECT_EQ(helper.tableInfo().m_gameType, c.gameType);
        // The phone layout is not part of the table's data: it stays set after a refusal, after a
        // change of description and after a fresh start.
        EXPECT_TRUE(helper.isPhoneLayout());
        if (!c.taken)
        {
            // A refused update must change nothing, so the caller can go on with the old table.
            EXPECT_EQ(helper.tableInfo().m_id, kTable);
            EXPECT_EQ(helper.firstTournamentWord(), 4);
            EXPECT_EQ(helper.gameState()->roundN, 3u);
        }
        else if (c.info.m_id != kTable || c.entry != kEntry)
        {
            // A fresh start for the other table or entry.
            EXPECT_EQ(helper.tableInfo().m_id, c.info.m_id);
            EXPECT_EQ(helper.playerEntryIdx(), c.entry);
            EXPECT_EQ(helper.firstTournamentWord(), -1);
            EXPECT_EQ(helper.gameState()->roundN, 0u);
        }
        else
        {
            // The same table: only the description changes.
            EXPECT_EQ(helper.firstTournamentWord(), 4);
            EXPECT_EQ(helper.gameState()->roundN, 3u);
        }
    }
    CGameDataHelperBase helper(description(), kEntry, model.get(), false, false);
    ASSERT_TRUE(helper.updateTableInfo(mixed, kEntry));
    // The mixed description says 'L', yet the helper keeps the pot type it had, just as it keeps
    // its game type. The name, in contrast, is taken over.
    EXPECT_EQ(helper.tableInfo().m_potType, 'F');
    EXPECT_EQ(helper.tableInfo().m_name, CStringUtf8("renamed"));
}

TEST_F(GameDataHelperBaseTest, SetGameStateKeepsTheRoundBeforeAChangeOfRound)
{
    CGameDataHelperBase helper(description(), kEntry, model.get(), false, false);
    auto state = std::make_shared<CClientGameState>(at(0));
    state->roundN = 2;
    helper.setGameState(state);
    // The helper's own empty state is in round 0, so going to round 2 stores 0 in place of the
    // initial -1.
    EXPECT_EQ(helper.previousRound(), 0);
    // A separate object with the same round: what counts is a change of round, not a new pointer.
    // Storing the old round here would give 2 instead of 0.
    auto same = std::make_shared<CClientGameState>(*state);
    helper.setGameState(same);
    EXPECT_EQ(helper.previousRound(), 0);
    auto next = std::make_shared<CClientGameState>(*state);
    next->roundN = 4;
    helper.setGameState(next);
    // Going from round 2 to round 4 stores 2, the round of the state being replaced, not the
    // number just below the new one.
    EXPECT_EQ(helper.previousRound(), 2);
}

TEST_F(GameDataHelperBaseTest, APrivateCopyLeavesTheSharedStateAlone)
{
    CGameDataHelperBase helper(description(), kEntry, model.get(), false, false);
    const auto shared = std::make_shared<const CClientGameState>(at(3));
    helper.setGameState(shared);
    // The helper swaps its shared state for a writable copy and returns that copy. Writing 4 to it
    // shows through gameState(), while the original holder still reads 3.
    auto copy = helper.makeGameStateUnique();
    copy->dealerIdx = 4;
    EXPECT_EQ(shared->dealerIdx, 3u);
    EXPECT_EQ(helper.gameState()->dealerIdx, 4u);
    // The copy must keep the state's full type; copying through the base class would lose the
    // derived part.
    EXPECT_EQ(typeid(*copy), typeid(CClientGameState));

    std::shared_ptr<const CClientGameStateBase> none;
    try
    {
        // A null pointer raises the project's own logic error, not std::bad_cast. rfind with
        // position 0 checks that the message starts with the given text.
        Poker::gui::gameStateCast(none);
        FAIL() << "no exception";
    }
    catch (const zad::base::ELogicError& e)
    {
        EXPECT_EQ(std::string(e.what()).rfind("Casting from ", 0), 0u) << e.what();
        EXPECT_NE(std::string(e.what()).find(" failed"), std::string::npos);
    }
}

// A room may end a hand with its over state (table state 3) or lead out of it into table state 0
// of the same hand: either way the drawn hand is over, and the last-hand link opens it rather than
// the hand before it.
TEST_F(GameDataHelperBaseTest, TheLastHandLinkOpensTheDrawnHandOnceItIsOver)
{
    const struct
    {
        const char* name;
        std::vector<std::uint32_t> tableStates;  // game 5's recorded states after its start
        std::uint32_t opened;
    } cases[] = {
        {"game 5 still runs", {1, 1}, 4},
        {"over: the hand's last state", {1, 3}, 5},
        {"over, then led out into state 0", {1, 3, 0}, 5},
        {"over, told twice", {1, 3, 3}, 5},
        {"over as the only state", {}, 5},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A fresh model per case keeps the hands of the previous case out of the record. The
        // previous helper has already gone out of scope, so nothing still points to the old model.
        model = makeModel();
        CClientGameState earlier = at(0);
        // Game 4 is recorded first and is the answer as long as game 5 has not ended.
        earlier.gameId = 4;
        model->processGameState(earlier, {});
        CClientGameState first = at(0);
        // An empty list means that the hand's single state is already the over state.
        first.tableState = c.tableStates.empty() ? 3 : 1;
        model->processGameState(first, {});
        for (const std::uint32_t tableState : c.tableStates)
        {
            CClientGameState next = at(2);
            next.tableState = static_cast<std::int32_t>(tableState);
            model->processGameState(next, {});
        }
        takeAll(*model);
        CGameDataHelperBase helper(description(), kEntry, model.get(), false, false);
        // The drawn state itself always says table state 1. Whether the hand is over must
        // therefore come from the recorded states, where a 3 counts even if a 0 follows it.
        helper.setGameState(std::make_shared<CClientGameState>(at(2)));
        EXPECT_EQ(helper.lastHandGameId(), c.opened);
    }
}

TEST_F(GameDataHelperBaseTest, SkippingStatesNeverWrapsToTheStart)
{
    record();
    CGameDataHelperBase helper(description(), kEntry, model.get(), false, false);
    helper.resetCursorToGame(5);
    // Skipping two states passes the buttons 0 and 2 with all their events, so the next step is
    // the third state's first event, from 2 to 3.
    helper.skipRecordedStates(2);
    ASSERT_TRUE(helper.moveToNextStep());
    EXPECT_EQ(helper.step().event.m_type, kChangeDealer);
    EXPECT_EQ(helper.stepStateAfter()->dealerIdx, 3u);
    // A plain 32-bit sum would wrap: 2 + 4294967295 gives 1, which is an early state again. The
    // skip has to stop at the end of the record, also when it is repeated from there.
    helper.skipRecordedStates(UINT32_MAX);
    helper.skipRecordedStates(UINT32_MAX);
    ASSERT_TRUE(helper.moveToNextStep());
    EXPECT_EQ(helper.step().event.m_type, CGamesCache::kEndData);
}

}  // namespace

}  // namespace zad_game_data_helper_base_test
