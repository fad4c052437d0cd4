// The data model's processing of received game states and of the other messages that fill game
// records, through the game servers' dispatcher as a server sends them.

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include <string>
#include <vector>

#include "config/poker_configuration.h"
#include "datamodel/notification_types.h"
#include "protocol/core/simple_vector_field_descriptor.h"
#include "protocol/gamestate/game_replay_info.h"
#include "protocol/records/hand_history_rec.h"
#include "protocol/records/server_info.h"
#include "tests/datamodel/games_test_support.h"
#include "tests/support/game_room.h"
#include "tests/support/hand_fixture.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_game_state_processing_test
{

namespace
{

using namespace gamestest;
using Poker::CMessage;
using Poker::cdm::CClientDataModel;
using Poker::cdm::CServerCB;
using zad::base::CStringUtf8;
using zad::test::GameRoom;

constexpr std::uint32_t kTable = 77;

// Packs a state and its events into a GameState message. The holder types named here must match
// the declared types of the message's fields.
std::unique_ptr<CMessage> gameStateMessage(const CClientGameState& state, std::vector<CAnimationEvent> events = {})
{
    auto message = GameRoom::create("GameState");
    message->holderAs<Poker::CSelfHolder<CClientGameState>>("gameState").setValue(state);
    message->holderAs<Poker::CVectorFieldDescriptor<CAnimationEvent>::Holder>("events").setValues(events);
    // Received as a server sends it: through the wire.
    return message->clone();
}

// Feeds messages straight into the model's dispatchers, with one CServerCB standing as their
// sender and no connection involved. The effects are then read from the model's stores and its
// notification queue.
class GameStateProcessingTest : public ::testing::Test
{
protected:
    // The handlers have done their work when this returns, so the tests can check the model on the
    // next line.
    void receive(const CMessage& message) { model->gameDispatcher().dispatchMessage(server(), message); }
    // The lobby's messages have a dispatcher of their own; the sender is the same server object.
    void receiveFromLobby(const CMessage& message) { model->lobbyDispatcher().dispatchMessage(server(), message); }
    void receive(const CClientGameState& state, std::vector<CAnimationEvent> events = {})
    {
        receive(*gameStateMessage(state, std::move(events)));
    }
    // Empties the queue as it reads, so each call reports only what was posted since the previous
    // one and also prepares the next check.
    std::vector<int> types() { return typesOf(takeAll(*model)); }
    // A fresh model; the server of the old one goes first.
    void renew()
    {
        // The server was built on a reference to the model, so it has to go before the assignment
        // below destroys that model.
        dropServer();
        model = makeModel();
        serverHolder = std::make_unique<CServerCB>(*model, "game");
    }
    // Destroying the members in reverse order would not be enough, since requests still pending in
    // the model refer to the server.
    void TearDown() override { dropServer(); }
    // Pending requests hold the server: they go first.
    void dropServer()
    {
        model->gameDispatcher().clearPendingRequests();
        serverHolder.reset();
    }

    // Declared before serverHolder, whose initializer dereferences it.
    std::unique_ptr<CClientDataModel> model = makeModel();
    std::unique_ptr<CServerCB> serverHolder = std::make_unique<CServerCB>(*model, "game");
    CServerCB& server() { return *serverHolder; }
};

// A state of kTable in which the client itself has a seat. Seat 1 and entry 2 are the values that
// the NTSeated checks expect back.
CClientGameState seated(std::uint32_t gameId, std::uint32_t client = 1)
{
    CClientGameState s = table(gameId, kTable);
    s.clientIdx = client;
    s.playerEntryIdx = 2;
    return s;
}

TEST_F(GameStateProcessingTest, EveryStateIsAStepAndPlayersOrStacksRefreshTheTable)
{
    // The first state of an unknown table fills everything at once: player list, figures,
    // description and the game's record.
    receive(table(1, kTable));
    auto queued = takeAll(*model);
    // The order counts as well: the game event is queued ahead of the table change.
    ASSERT_EQ(typesOf(queued), (std::vector<int>{Poker::cdm::NTGameEvent, Poker::cdm::NTTableChanged}));
    EXPECT_EQ(queued[0]->objectId(), kTable);
    EXPECT_EQ(model->tables().getTablePlayerList(kTable).size(), 3u);
    EXPECT_EQ(model->tables().getTableState(kTable).m_plrs, 3u);
    EXPECT_EQ(model->tables().getTablePermanent(kTable).m_id, kTable);
    EXPECT_EQ(model->games().stepCount(1), 1u);
    EXPECT_EQ(model->tables().getLastGameId(kTable, 0, false), 1u);

    // Nothing the lobby lists changed.
    receive(table(1, kTable));
    // The repeated state is still announced as a game event, but without a table change.
    EXPECT_EQ(types(), (std::vector<int>{Poker::cdm::NTGameEvent}));

    // A stack moved between hands: the figures are refreshed.
    CClientGameState between = table(1, kTable);
    between.tableState = 3;
    between.seats[0].cash = 400;
    // Seat 0 shows a changed stack being taken over, while seat 1, not marked as changed, must
    // still read 1000 in the table's figures.
    between.seats[1].flags &= ~Poker::CBaseSeat::kChanged;  // sent as unchanged
    receive(between);
    EXPECT_EQ(types(), (std::vector<int>{Poker::cdm::NTGameEvent, Poker::cdm::NTTableChanged}));
    EXPECT_EQ(model->tables().getTableState(kTable).m_cash[0], 400);
    EXPECT_EQ(model->tables().getTableState(kTable).m_cash[1], 1000);
    EXPECT_EQ(model->tables().getTableState(kTable).m_cash[2], 800);

    // A player leaves.
    CClientGameState left = table(2, kTable);
    // A default seat is an empty one, so the three players become two.
    left.seats[2] = Poker::CClientSeat();
    receive(left);
    EXPECT_EQ(types(), (std::vector<int>{Poker::cdm::NTGameEvent, Poker::cdm::NTTableChanged}));
    EXPECT_EQ(model->tables().getTablePlayerList(kTable).size(), 2u);
}

TEST_F(GameStateProcessingTest, ChangedPlayersAskTheServerForTheTableState)
{
    // The cash table's state comes from the application server (never connected here: the
    // request waits in its queue).
    Poker::CServerInfo app;
    app.m_id = 9;
    app.m_host = "127.0.0.1";
    app.m_port = 41013;
    app.m_isAppServer = true;
    // Gives the model an application server to address; the entry's m_isAppServer flag is what
    // marks it as one.
    model->applyServerInfo(app);
    constexpr std::uint32_t kGetTableState = 14;
    receive(table(1, kTable));
    // The table had no players before this state, so its three count as a change.
    EXPECT_TRUE(model->isTableRequestPending(kGetTableState, kTable));

    // Same players, same stacks: nothing to ask.
    model->gameDispatcher().clearPendingRequests();
    // The request of the first state was cleared above, so a pending one after this could only
    // come from the repeated state.
    receive(table(1, kTable));
    EXPECT_FALSE(model->isTableRequestPending(kGetTableState, kTable));

    // A player leaves.
    CClientGameState left = table(2, kTable);
    left.seats[2] = Poker::CClientSeat();
    receive(left);
    EXPECT_TRUE(model->isTableRequestPending(kGetTableState, kTable));
}

TEST_F(GameStateProcessingTest, FastFoldTablesMergeTheirPlayersWithoutFigures)
{
    Poker::CTableInfoPermanent fastFold;
    fastFold.m_id = kTable;
    fastFold.m_flags = CClientDataModel::kFastFoldTableFlag;
    // The flag has to be stored before the state arrives, because the processing takes the kind of
    // table from the stored description.
    model->tables().setTablePermanent(kTable, fastFold);
    receive(table(40, kTable));
    // An ordinary table would add NTTableChanged here, as the first test shows.
    EXPECT_EQ(types(), (std::vector<int>{Poker::cdm::NTGameEvent}));
    EXPECT_EQ(model->tables().getTablePlayerList(kTable).size(), 3u);
    // The list has three players, yet the count in the table's figures stays at zero.
    EXPECT_EQ(model->tables().getTableState(kTable).m_plrs, 0u);
}

// The export of a processed state: what the writer is handed, and when it is not run at all.
TEST_F(GameStateProcessingTest, TheExportRunsTheWriterWithTheTableAndItsTournamentWhileSwitchedOn)
{
    // Copies of what the writer saw, since its arguments are references and a pointer that need
    // not outlive the call.
    struct Call
    {
        std::uint32_t gameId;
        std::uint32_t tableId;
        std::string tournament;  // "-" for none
    };
    std::vector<Call> calls;
    // The lambda holds a reference to the local vector, while the model belongs to the fixture and
    // lives longer. That is why the test takes the writer out again at its end.
    model->setHandHistoryWriter([&calls](const Poker::CClientGameStateBase& state,
                                         const Poker::CTableInfoPermanent& table,
                                         const Poker::CTournamentInfoEx* tournament) {
        calls.push_back({state.gameId, table.m_id, tournament != nullptr ? tournament->m_name.c_str() : "-"});
    });
    {
        // The cache's lock must be held while a record is written; the block releases it before
        // any export runs.
        zad::base::CCriticalSectionLock lock(model->tournaments().lock());
        model->tournaments().findOrCreateTournament(900).record.m_name = "Sunday";
    }
    struct Case
    {
        bool enabled;
        const char* folder;
        std::uint32_t tournamentId;
        const char* expected;  // tournament seen by the writer; null: not run
    };
    // The writer needs both the switch and a folder: either one missing means no call. Without a
    // tournament it gets a null pointer, seen here as "-", and with 900 it gets the record named
    // above.
    const Case cases[] = {
        {false, "/tmp/hands", 0, nullptr},
        {true, "", 0, nullptr},
        {true, "/tmp/hands", 0, "-"},
        {true, "/tmp/hands", 900, "Sunday"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.folder) + " " + std::to_string(c.enabled) + " " + std::to_string(c.tournamentId));
        calls.clear();
        model->setHandHistoryOptions(c.enabled, c.folder, 30);
        Poker::CTableInfoPermanent description;
        description.m_id = kTable;
        // The only link to the tournament: the export looks up its record by this id, and 0 stands
        // for none.
        description.m_tour = c.tournamentId;
        model->exportHandHistory(seated(5), description);
        // A null expectation has to leave the loop here, before it is compared with a string.
        if (c.expected == nullptr)
        {
            EXPECT_TRUE(calls.empty());
            continue;
        }
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].gameId, 5u);
        EXPECT_EQ(calls[0].tableId, kTable);
        EXPECT_EQ(calls[0].tournament, c.expected);
    }

    // Every processed state of a table goes to the export once, with the stored description; a
    // fast-fold table's do not.
    model->setHandHistoryOptions(true, "/tmp/hands", 30);
    // The last row of the loop left its call in the vector.
    calls.clear();
    receive(seated(6));
    receive(seated(6));
    // Two identical states give two calls: the export does not filter repeats.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].gameId, 6u);
    EXPECT_EQ(calls[1].tableId, kTable);
    EXPECT_EQ(calls[1].tournament, "-");
    Poker::CTableInfoPermanent fastFold;
    fastFold.m_id = kTable;
    fastFold.m_flags = CClientDataModel::kFastFoldTableFlag;
    model->tables().setTablePermanent(kTable, fastFold);
    calls.clear();
    // Switch and folder are still set, so it is the fast-fold flag alone that keeps the writer
    // from running.
    receive(seated(7));
    EXPECT_TRUE(calls.empty());
    // Must come before the vector it refers to goes out of scope.
    model->setHandHistoryWriter({});
}

TEST_F(GameStateProcessingTest, BecomingSeatedIsPostedOnceAndNotWhileASitDownIsPending)
{
    // The client starts as a watcher, so that the next state is a change from not seated to
    // seated.
    receive(table(10, kTable));
    takeAll(*model);
    receive(seated(10));
    auto queued = takeAll(*model);
    // Searched for by type, because the same state posts other notifications too.
    const auto seatedNotice = std::find_if(queued.begin(), queued.end(),
                                           [](const auto& n) { return n->type() == Poker::cdm::NTSeated; });
    ASSERT_NE(seatedNotice, queued.end());
    EXPECT_EQ((*seatedNotice)->objectId(), kTable);
    // The seat index, with the player's entry in uintParam below; both come from seated().
    EXPECT_EQ((*seatedNotice)->intParam(), 1);
    EXPECT_EQ((*seatedNotice)->uintParam(), 2u);
    // No request led to this notice, so the model names itself as the requester.
    EXPECT_EQ((*seatedNotice)->requester(), model.get());

    // Still seated: nothing new.
    receive(seated(10));
    for (int type : types())
        EXPECT_NE(type, Poker::cdm::NTSeated);

    // A reserved seat is not a seat yet; a SitDown on its way answers for itself.
    CClientGameState reserved = seated(11);
    // With the reservation, seat 1 does not count as taken, so the plain seated(11) further down
    // is again a change to seated.
    reserved.seats[1].flags |= Poker::CBaseSeat::kReserved;
    receive(reserved);
    auto sitDown = GameRoom::create("SitDown");
    GameRoom::setField(*sitDown, "tableId", std::to_string(kTable));
    GameRoom::setField(*sitDown, "playerEntryIdx", "2");
    // Makes the request pending without sending anything. Its table and entry are the ones the
    // next state carries, and while it waits, that state must not post NTSeated.
    model->gameDispatcher().registerRequest(server(), *sitDown, nullptr);
    takeAll(*model);
    receive(seated(11));
    for (int type : types())
        EXPECT_NE(type, Poker::cdm::NTSeated);
}

// The answer to a SitDown carries no seat; the handler takes it from the game's states. Whether
// the seat is new follows from the state before the last one, and the notice tells it by having a
// requester or not.
TEST_F(GameStateProcessingTest, ASuccessfulSitDownReadsTheNewAndPreviousSeat)
{
    struct Case
    {
        const char* name;
        bool seatedBefore;
        bool expectNew;
    };
    for (const Case& c : {Case{"watched, then seated", false, true}, Case{"seated with chips", true, false}})
    {
        SCOPED_TRACE(c.name);
        // A fresh model per case, so that the second one does not find the table as the first left
        // it.
        renew();
        const std::uint32_t game = c.seatedBefore ? 21 : 20;
        // The earlier of two states: already seated, or a watcher who has an entry but no seat.
        // The next line sends the seated state in both cases, so only this one tells them apart.
        receive(c.seatedBefore ? seated(game) : [&] {
            CClientGameState s = table(game, kTable);
            s.playerEntryIdx = 2;
            return s;
        }());
        receive(seated(game));
        auto sitDown = GameRoom::create("SitDown");
        GameRoom::setField(*sitDown, "tableId", std::to_string(kTable));
        GameRoom::setField(*sitDown, "playerEntryIdx", "2");
        model->gameDispatcher().registerRequest(server(), *sitDown, nullptr);
        // Also removes the NTSeated that the watched case posts when the seated state arrives,
        // leaving only what the answer posts.
        takeAll(*model);
        auto result = GameRoom::create("Result");
        // Ties the result to the registered request; the id is how the model finds which SitDown
        // was answered.
        GameRoom::setField(*result, "srcMsgId", std::to_string(sitDown->id()));
        receive(*result);
        auto queued = takeAll(*model);
        ASSERT_FALSE(queued.empty());
        EXPECT_EQ(queued[0]->type(), Poker::cdm::NTSeated);
        EXPECT_EQ(queued[0]->objectId(), kTable);
        EXPECT_EQ(queued[0]->intParam(), 1);
        // Watched before gives a requester, seated before gives null.
        EXPECT_EQ(queued[0]->requester() != nullptr, c.expectNew);
    }
}

TEST_F(GameStateProcessingTest, HandListsReplaysAndReplaySeatsReachTheRecords)
{
    auto list = GameRoom::create("HandsHistory");
    Poker::CHandHistoryRec rec;
    rec.m_gameId = 30;
    rec.m_replayReady = true;
    list->holderAs<Poker::CVectorFieldDescriptor<Poker::CHandHistoryRec>::Holder>("recs").setValues({rec});
    receiveFromLobby(*list->clone());
    // A row of the list is enough to make a game known, without any state of it.
    EXPECT_TRUE(model->games().isKnown(30));

    auto replayMessage = GameRoom::create("GameReplay");
    Poker::CGameReplayInfo replay;
    replay.m_gameId = 31;
    Poker::CGameReplaySnapshot snapshot;
    snapshot.state = table(31, kTable);
    snapshot.state.tableState = 3;
    snapshot.state.roundN = 1;
    // Each snapshot becomes a step, even when two are equal, hence the count of 2 below.
    replay.m_snapshots = {snapshot, snapshot};
    replayMessage->holderAs<Poker::CSelfHolder<Poker::CGameReplayInfo>>("replay").setValue(replay);
    replay.m_tableInfo.m_id = kTable;
    replay.m_tableInfo.m_seats = 3;
    replayMessage->holderAs<Poker::CSelfHolder<Poker::CGameReplayInfo>>("replay").setValue(replay);
    takeAll(*model);
    receiveFromLobby(*replayMessage->clone());
    EXPECT_EQ(model->games().stepCount(31), 2u);
    EXPECT_TRUE(model->games().isReplayReady(31));
    // The game joins its table's played games and the answer is announced for the replay window.
    const auto games = model->tables().getTableGames(kTable);
    // Played games are stored as pairs, here the game id 31 with a zero beside it.
    EXPECT_NE(std::find(games.begin(), games.end(), std::make_pair(31u, 0u)), games.end());
    bool announced = false;
    for (const auto& note : takeAll(*model))
    {
        if (note->type() == Poker::cdm::NTGameReplay)
        {
            announced = true;
            EXPECT_EQ(note->objectId(), 31u);
            // The notice is about the game; its table travels in the tag.
            EXPECT_EQ(note->uintValue(Poker::cdm::CNotification::kTag), kTable);
        }
    }
    EXPECT_TRUE(announced);
    // An answer without snapshots announces nothing.
    Poker::CGameReplayInfo empty;
    empty.m_gameId = 32;
    // The table stays filled in, so the lack of snapshots is the only reason for silence.
    empty.m_tableInfo.m_id = kTable;
    replayMessage->holderAs<Poker::CSelfHolder<Poker::CGameReplayInfo>>("replay").setValue(empty);
    receiveFromLobby(*replayMessage->clone());
    for (const auto& note : takeAll(*model))
        EXPECT_NE(note->type(), Poker::cdm::NTGameReplay);
    // A hand-history row of the table, now described, joins its played games as well.
    rec.m_gameId = 33;
    // The earlier row of this list had no table id, so it could not join a table's games.
    rec.m_tableId = kTable;
    list->holderAs<Poker::CVectorFieldDescriptor<Poker::CHandHistoryRec>::Holder>("recs").setValues({rec});
    receiveFromLobby(*list->clone());
    const auto withHistory = model->tables().getTableGames(kTable);
    EXPECT_NE(std::find(withHistory.begin(), withHistory.end(), std::make_pair(33u, 0u)), withHistory.end());

    CClientGameState mucked = table(31, kTable);
    mucked.tableState = 3;
    mucked.roundN = 1;
    // Puts a state of game 31 straight into the records, as the last one, for the seats below to
    // be applied to.
    model->games().addGameState({ev(CAnimationEvent::kPlayerAction, 1, 11)}, mucked);
    auto seats = GameRoom::create("ClientSeatsForReplay");
    GameRoom::setField(*seats, "gameId", "31");
    // The position in the vector is the seat index, so the cards of seat 1 go to entry 1.
    std::vector<Poker::CClientSeat> shown(3);
    shown[1].id = 12;
    shown[1].cards.assign({4, 5});
    shown[1].flags |= Poker::CBaseSeat::kChanged;
    using SeatList = Poker::CSimpleVectorFieldDescriptor<Poker::CClientSeat, Poker::CSerializerAsNonObject>::Holder;
    seats->holderAs<SeatList>("seats").setValues(shown);
    receive(*seats->clone());
    // The flag picks between two views of the same last state: with true, the cards shown
    // afterwards are included.
    const auto revealed = model->games().lastState(31, true);
    EXPECT_EQ(revealed->seats[1].cards.cards(), (std::vector<std::int32_t>{4, 5}));
    // The state as it was played must keep the hand hidden; the revealed cards may not be written
    // into it.
    EXPECT_TRUE(model->games().lastState(31, false)->seats[1].cards.cards().empty());
}

// Every hand fixture, message by message through the dispatcher: one step per state (the first
// state of a hand has no events, so no lead-in), the final state the fixture expects.
TEST_F(GameStateProcessingTest, HandFixturesBecomeRecords)
{
    for (const std::string& file : zad::test::handFixtureFiles())
    {
        SCOPED_TRACE(file);
        // Each file starts from an empty model, so no steps of an earlier hand can enter its
        // count.
        renew();
        const zad::test::Hand hand = zad::test::loadHand(file);
        std::size_t states = 0;
        std::uint32_t gameId = 0;
        for (const auto& message : hand.messages)
        {
            const std::string type(message->descriptor().name().c_str());
            if (type == "GameState")
            {
                ++states;
                // Overwritten by each state, so the checks below look at the game of the last one.
                gameId = message->holderAs<Poker::CSelfHolder<CClientGameState>>("gameState").value().gameId;
            }
            else if (type == "RummyGameState")
            {
                ++states;
                // Rummy states are a type of their own and need their own holder type, though the
                // field has the same name.
                gameId = message->holderAs<Poker::CSelfHolder<CRummyClientGameState>>("gameState").value().gameId;
            }
            ASSERT_NO_THROW(receive(*message->clone()));
        }
        // Keeps a fixture with no states, or just one, from passing without testing a sequence.
        ASSERT_GT(states, 1u);
        ASSERT_NE(gameId, 0u);
        const auto steps = model->games().getSteps(gameId);
        ASSERT_EQ(steps.size(), states);
        EXPECT_TRUE(steps[0].events.empty());
        // A reference into steps, which therefore has to stay alive to the end of the loop body.
        const CClientGameStateBase& last = *steps.back().state;
        // Expectations are optional: what a fixture does not state is not checked.
        if (hand.expect.tableState)
        {
            EXPECT_EQ(last.tableState, *hand.expect.tableState);
        }
        // at() throws for a seat that the state does not have, so a wrong fixture fails instead of
        // reading past the seats.
        for (const auto& [seat, cash] : hand.expect.cash)
            EXPECT_EQ(last.seats.at(seat).cash, cash) << "seat " << seat;
        if (hand.expect.board)
        {
            EXPECT_EQ(last.desk.board(), *hand.expect.board);
        }
        const auto info = model->games().getInfo(gameId);
        // Must hold both ways: a hand that stops short of state 3 may not be offered for replay.
        EXPECT_EQ(info.replayReady, last.tableState == 3);
        if (hand.expect.winners && !hand.rummy)
        {
            // A player who wins several pots appears several times in the fixture but once in the
            // record, in the order of first appearance: A, B, A becomes A, B.
            std::vector<CStringUtf8> nicks;
            for (const auto& nick : *hand.expect.winners)
            {
                if (std::find(nicks.begin(), nicks.end(), CStringUtf8(nick.c_str())) == nicks.end())
                    nicks.emplace_back(nick.c_str());
            }
            EXPECT_EQ(info.winners, nicks);
        }
        // Walking the record to its end shows the stored last state.
        Poker::cdm::CGameCursor cursor = model->games().cursorAtStart(gameId, false);
        cursor.notify = false;
        Poker::cdm::CGameStateStep out;
        std::size_t pictures = 0;
        // An event of type 14 ends the walk. It is tested after nextStep has filled out, so the
        // end step is what out holds afterwards. The limit of 10000 keeps a cursor that never
        // finishes from hanging the test.
        while (model->games().nextStep(cursor, out, false) && out.event.m_type != 14 && pictures < 10000)
            ++pictures;
        // Compares the pointers: the walk has to end on the stored state object itself, not on an
        // equal copy.
        EXPECT_EQ(out.after.get(), steps.back().state.get());
    }
}

}  // namespace

}  // namespace zad_game_state_processing_test
