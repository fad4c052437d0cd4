/*
 * Feeds tournament messages to the client data model and checks what lands in the caches and which
 * notifications are queued. A test builds a message from a type name and text fields, sends it
 * through the game or lobby dispatcher or hands it straight to a reply handler, then reads the
 * model back. Reading notifications empties the queue, so setup steps are followed by a drain
 * before the step under test. Two tests also connect to a local room and pump the server list by
 * hand until the connection is up.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "datamodel/client_data_model.h"
#include "datamodel/message_handlers.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "datamodel/server_cb.h"
#include "protocol/core/message.h"
#include "protocol/core/self_holder.h"
#include "protocol/core/vector_field_descriptor.h"
#include "protocol/records/player_in_tournament_info.h"
#include "protocol/records/server_info.h"
#include "protocol/records/table_info.h"
#include "protocol/records/tournament_info_ex.h"
#include "tests/datamodel/connection_test_support.h"
#include "tests/datamodel/versioned_messages.h"
#include "tests/support/game_room.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace Poker::cdm::zad_tournament_handlers_test
{
namespace
{

using zad::base::CStringUtf8;
using zad::test::GameRoom;
using Posted = std::vector<std::pair<std::int32_t, std::uint32_t>>;

// Values go in as text under their field name, so a number is written as a string. Lists and
// nested records cannot be given here; a caller sets them on the returned message, which it owns.
std::unique_ptr<CMessage> make(const std::string& type, const std::vector<std::pair<std::string, std::string>>& fields = {})
{
    auto message = GameRoom::create(type);
    for (const auto& [name, value] : fields) GameRoom::setField(*message, name, value);
    return message;
}

// The state is a letter kept in an integer, 'R' for example. Fields not named here keep their
// defaults, so a test that needs flags, an update mark or a game server id sets them on the
// returned copy.
CTournamentInfoEx tournament(std::uint32_t id, std::int32_t state, const char* name)
{
    CTournamentInfoEx info;
    info.m_id = id;
    info.m_state = state;
    info.m_name = name;
    return info;
}

// A tournamentId of 0 makes a table that belongs to no tournament, which the rebuy decision test
// relies on.
CTableInfo tournamentTable(std::uint32_t id, std::uint32_t tournamentId)
{
    CTableInfo info;
    info.m_id = id;
    info.m_tour = tournamentId;
    info.m_gameServerId = 3;
    info.m_name = "Final";
    return info;
}

// The tournament handlers fed by hand on the test thread; the model has no connection unless a
// test makes one.
class TournamentHandlersTest : public cdmtest::VersionedHandlersFixture
{
protected:
    // The model's own player. Register and unregister requests name only the tournament, so their
    // handlers book it under this id.
    static constexpr std::uint32_t kSelf = 42;

    TournamentHandlersTest() { model.playerState().setPlayerId(kSelf); }

    // What atVersion returns is a temporary that lives only until the dispatch call ends. The
    // sender is the hand-made game object, which is how a handler can tell this path from toLobby.
    void toGame(const CMessage& message) { model.gameDispatcher().dispatchMessage(game, *atVersion(message)); }
    void toLobby(const CMessage& message) { model.lobbyDispatcher().dispatchMessage(model.lobbyServer(), *atVersion(message)); }

    // (type, objectId) of the notifications queued since the last call, without the intake's and
    // the dispatcher's bookkeeping (9 to 12).
    Posted posted()
    {
        // The whole queue is taken, including what the filter drops. Call this once per step and
        // keep the result: a second call sees only what was queued in between.
        Posted all;
        for (const auto& note : takeNotifications())
        {
            // Both ends are excluded, so types 8 and 13 are still kept.
            if (note->type() < 9 || note->type() > 12)
                all.emplace_back(note->type(), note->objectId());
        }
        return all;
    }

    // Notifications of other types are taken from the queue and destroyed too, so two calls in a
    // row cannot pick two types out of the same step. The caller owns what is returned.
    std::vector<std::unique_ptr<CNotification>> notesOf(std::int32_t type)
    {
        std::vector<std::unique_ptr<CNotification>> found;
        for (auto& note : takeNotifications())
        {
            if (note->type() == type)
                found.push_back(std::move(note));
        }
        return found;
    }

    // The one table takes its tournament id from the record, so when the tables are applied the
    // tournament lists exactly tableId. The same message serves both senders, despite the lobby in
    // its type name.
    std::unique_ptr<CMessage> lobbyTournamentInfo(const CTournamentInfoEx& info, std::uint32_t tableId)
    {
        auto message = make("LobbyTournamentInfo");
        message->holderAs<CSelfHolder<CTournamentInfoEx>>("info").setValue(info);
        message->holderAs<CVectorFieldDescriptor<CTableInfo>::Holder>("tables").append(
            tournamentTable(tableId, info.m_id));
        return message;
    }

    // A sender for the game dispatcher that no test connects; connected servers come from
    // model.gameServers(). It is built from the base class's model and, as a member of the derived
    // class, is destroyed before it.
    CServerCB game{model, "game"};
};

// Ignores order and repeats, for steps where other notifications may be mixed in. Tests that care
// about the exact sequence compare the whole Posted list instead.
bool has(const Posted& posted, std::int32_t type, std::uint32_t id)
{
    for (const auto& [t, objectId] : posted)
    {
        if (t == type && objectId == id)
            return true;
    }
    return false;
}

TEST_P(TournamentHandlersTest, LobbyTournamentInfoDefersToTheRunningTournamentsOwnServer)
{
    // Tournament 500's server is connected (plain TCP); the others have none.
    guard.config()->setEnableSimpleSocket(true);
    GameRoom room({{"game1"}});
    // The 500 is the key that ties this server to tournament 500, which makes the cases with that
    // id differ from 501 and 502.
    CServerRef served =
        model.gameServers().createServer(CServerAddress("127.0.0.1", room.port("game1")), 500, true, false);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // processAll moves the connection forward from this thread. The deadline turns a connection
    // that never comes up into a failed assertion after five seconds instead of an endless loop.
    while (!served->isConnected() && std::chrono::steady_clock::now() < deadline)
    {
        model.gameServers().processAll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(served->isConnected());

    // The first three fields are the input: which tournament, which sender and which received
    // state. The last two say whether the received record replaces the cached one and whether its
    // table list is taken over.
    struct Case
    {
        std::uint32_t id;
        bool fromLobby;
        std::int32_t state;
        bool stored;
        bool tablesApplied;
    };
    // The record is held back only when three things meet: the lobby sent it, its state is 'R' or
    // 'S', and the tournament's own server is connected. The third, fourth and fifth rows each
    // break one of them and are stored. The received state counts, not the cached one, which is
    // 'R' in every row.
    const Case cases[] = {
        {500, true, 'R', false, false},  // lobby copy of a running tournament its server knows
        {500, true, 'S', false, false},
        {500, false, 'R', true, true},   // the same from the game server
        {500, true, 'A', true, true},    // not running: the lobby's record stands
        {501, true, 'R', true, true},    // running, but its server is not connected
        {502, false, 'A', true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.id) + (c.fromLobby ? " lobby " : " game ") + static_cast<char>(c.state));
        // Each row starts from the same cached record and an empty table list, as rows share
        // tournament 500 and would otherwise see the result of the row before.
        model.tournaments().applyTournamentInfoEx(tournament(c.id, 'R', "cached"));
        model.tournaments().setTournamentTables(c.id, {});
        // Drops the notifications of the setup above, so that the checks below see only those of
        // the message.
        takeNotifications();
        // The table id follows from the tournament: 500 brings table 1500.
        const auto message = lobbyTournamentInfo(tournament(c.id, c.state, "received"), c.id + 1000);
        if (c.fromLobby)
            toLobby(*message);
        else
            toGame(*message);
        EXPECT_EQ(model.tournaments().getTournamentInfo(c.id).m_name, CStringUtf8(c.stored ? "received" : "cached"));
        EXPECT_EQ(model.tournaments().getTournamentTableIds(c.id).size(), c.tablesApplied ? 1u : 0u);
        // Taken once into a local, because the queue is empty afterwards and two checks need the
        // list.
        Posted notes = posted();
        EXPECT_EQ(has(notes, NTTablesListChanged, c.id), c.tablesApplied);
        // The game server's worker may report its connection (2, also to the tournaments it
        // serves) at any moment: only the handler's own notices are in order.
        notes.erase(std::remove_if(notes.begin(), notes.end(), [](const auto& n) { return n.first == NTConnected; }),
                    notes.end());
        // back() on an empty vector is undefined, so this has to stop the test. The final
        // notification is NTTournamentChanged in every row, also where the cached record was kept.
        ASSERT_FALSE(notes.empty());
        EXPECT_EQ(notes.back(), std::make_pair(NTTournamentChanged, c.id));
    }
}

// Checks who hears about a new connection: the tournament the server object was created for, and
// the running tournaments whose record names that server's id.
TEST_P(TournamentHandlersTest, ConnectionStatesGoAlsoToTheTournamentsTheServerServes)
{
    guard.config()->setEnableSimpleSocket(true);
    GameRoom room({{"game1"}});
    const CServerAddress address("127.0.0.1", room.port("game1"));
    CServerInfo info;
    info.m_id = 7;
    info.m_host = "127.0.0.1";
    info.m_port = room.port("game1");
    // Links id 7 to the address. The tournament records know their server only by id while the
    // connection knows only its address, so this entry is what brings them together.
    model.serverInfoList().update(info, "game", address);
    // 611 runs there, 612 is over, 613 runs elsewhere; the server object waits for 610.
    for (const auto& [id, state, serverId] : {std::make_tuple(611u, 'R', 7u), std::make_tuple(612u, 'D', 7u),
                                              std::make_tuple(613u, 'R', 8u)})
    {
        // The helper leaves the game server id at its default, so it is set here before the record
        // goes into the cache.
        CTournamentInfoEx record = tournament(id, state, "t");
        record.m_gameServerId = serverId;
        model.tournaments().applyTournamentInfoEx(record);
    }
    // The records just applied may have queued notifications of their own; they are cleared before
    // the server is created.
    takeNotifications();
    CServerRef served = model.gameServers().createServer(address, 610, true, false);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!served->isConnected() && std::chrono::steady_clock::now() < deadline)
    {
        model.gameServers().processAll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(served->isConnected());
    // The model's own worker may have stepped the connection: it tells the state just after.
    std::vector<std::uint32_t> connected;
    const auto told = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The notifications may arrive over several rounds, so the ids are gathered across drains
    // until three are there or the time is up.
    while (connected.size() < 3 && std::chrono::steady_clock::now() < told)
    {
        for (const auto& note : notesOf(NTConnected)) connected.push_back(note->objectId());
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // The order counts: first the notification with id 0, then 611 found through server id 7, then
    // the key 610. 612 is left out because its state is 'D', and 613 because it names server 8.
    EXPECT_EQ(connected, (std::vector<std::uint32_t>{0, 611, 610}));
}

TEST_P(TournamentHandlersTest, AnUnchangedRecordKeepsTheCachedOneAndRunsByItsState)
{
    model.tournaments().applyTournamentInfoEx(tournament(510, 'R', "cached"));
    CTournamentInfoEx unchanged = tournament(510, 'A', "received");
    // With this mark the record's contents do not count. Its name and state differ from the cached
    // ones, so either would show in the cache if the mark were ignored.
    unchanged.m_updateFlag = CTournamentInfo::kUpdateUnchanged;
    toLobby(*lobbyTournamentInfo(unchanged, 1510));
    EXPECT_EQ(model.tournaments().getTournamentInfo(510).m_name, CStringUtf8("cached"));
    // Running by the cached state, yet its server is not connected: the tables count.
    EXPECT_EQ(model.tournaments().getTournamentTableIds(510), std::vector<std::uint32_t>{1510});
}

// The mark in a tournament record and the player's count-down arrive in separate messages, and the
// count-down wins. The stored status has to be consulted again whenever a new record comes in.
TEST_P(TournamentHandlersTest, LateRegistrationMarkGoesWhenThePlayersCountDownIsOver)
{
    CTournamentInfoEx info = tournament(520, 'R', "late");
    info.m_flags = CTournamentInfo::kFlagLateRegistration;
    model.tournaments().applyTournamentInfoEx(info);
    // A status whose late registration ended: the received record loses the mark.
    auto status = make("PlayerInTournamentStatusNotification",
                       {{"tournamentId", "520"}, {"playerEntryIdx", "0"}, {"secondsToLateRegistrationPeriodEnd", "0"}});
    toGame(*status);
    EXPECT_EQ(model.tournaments().getTournamentInfo(520).m_flags & CTournamentInfo::kFlagLateRegistration, 0u);
    // info still carries the flag. The stored status with 0 seconds left must strip it again, or
    // each later record would bring the mark back.
    toGame(*lobbyTournamentInfo(info, 1520));
    EXPECT_EQ(model.tournaments().getTournamentInfo(520).m_flags & CTournamentInfo::kFlagLateRegistration, 0u);

    // With time left the mark stays.
    CTournamentInfoEx open = info;
    // A fresh id keeps this half apart from 520, whose stored status has already run out.
    open.m_id = 521;
    model.tournaments().applyTournamentInfoEx(open);
    toGame(*make("PlayerInTournamentStatusNotification",
                 {{"tournamentId", "521"}, {"playerEntryIdx", "0"}, {"secondsToLateRegistrationPeriodEnd", "600"}}));
    toGame(*lobbyTournamentInfo(open, 1521));
    EXPECT_NE(model.tournaments().getTournamentInfo(521).m_flags & CTournamentInfo::kFlagLateRegistration, 0u);
}

// The reply handler is called directly because it needs the request and the requester beside the
// reply. The requester is just an address handed back in the notification; the test compares it
// and never reads through it.
TEST_P(TournamentHandlersTest, PlayerStatusIsStoredAndAnsweredWithTheRequester)
{
    model.tournaments().applyTournamentInfoEx(tournament(530, 'R', "t"));
    takeNotifications();
    auto status = make("PlayerInTournamentStatusNotification",
                       {{"tournamentId", "530"},
                        {"playerEntryIdx", "2"},
                        {"isRebuyPeriodActive", "1"},
                        {"numberOfRebuyAllowed", "3"},
                        {"secondsToRebuyPeriodEnd", "90"},
                        {"sharedPrizeAmount", "1234"},
                        {"secondsToLateRegistrationPeriodEnd", "30"}});
    int window = 0;
    const auto request = make("PlayerInTournamentStatusRequest", {{"tournamentId", "530"}, {"playerEntryIdx", "2"}});
    handlers::onPlayerInTournamentStatusReply(model, game, *request, *atVersion(*status), &window);
    // Statuses are kept per tournament and entry index, so entry 2 has to be asked for.
    const CPlayerTournamentStatus kept = model.tournaments().getPlayerStatus(530, 2);
    EXPECT_TRUE(kept.isRebuyPeriodActive);
    EXPECT_EQ(kept.numberOfRebuyAllowed, 3u);
    EXPECT_EQ(kept.secondsToRebuyPeriodEnd, 90);
    EXPECT_EQ(kept.sharedPrizeAmount, 1234);
    // The message has no such field: the stamp is set on arrival, and the remaining seconds are
    // later worked out from it.
    EXPECT_GT(kept.receivedAt, 0);
    const auto notes = notesOf(NTPlayerInTournamentStatus);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0]->objectId(), 530u);
    EXPECT_EQ(notes[0]->uintParam(), 2u);
    EXPECT_EQ(notes[0]->requester(), &window);

    // A reply of another kind (a failed request's Result) changes nothing.
    handlers::onPlayerInTournamentStatusReply(model, game, *request, *atVersion(*make("Result", {{"resultCode", "1"}})), &window);
    // The earlier notesOf call emptied the queue, so this speaks for the second reply alone.
    EXPECT_TRUE(notesOf(NTPlayerInTournamentStatus).empty());
}

TEST_P(TournamentHandlersTest, RebuyOutcomesPostTheirOwnNotifications)
{
    struct Case
    {
        const char* success;
        const char* cause;
        const char* srcMsgId;
        std::int32_t expected;  // 0: nothing
    };
    // A srcMsgId other than 0 silences the handler even on success, as the last row shows.
    // Otherwise success 1 gives NTRebuySucceeded; a failure gives NTRebuyRefused for cause 78 and
    // NTRebuyResult for cause 5.
    const Case cases[] = {
        {"1", "0", "0", NTRebuySucceeded},
        {"0", "78", "0", NTRebuyRefused},
        {"0", "5", "0", NTRebuyResult},
        {"1", "0", "77", 0},  // an answer to a request: its reply handler's
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.success) + "/" + c.cause + "/" + c.srcMsgId);
        takeNotifications();
        toGame(*make("RebuyNotification", {{"srcMsgId", c.srcMsgId},
                                           {"tournamentId", "540"},
                                           {"type", "2"},
                                           {"success", c.success},
                                           {"text", "why"},
                                           {"cause", c.cause},
                                           {"playerEntryIdx", "1"}}));
        std::vector<std::unique_ptr<CNotification>> rebuys;
        for (auto& note : takeNotifications())
        {
            // All three outcome types are collected, not just the expected one, so a wrong or a
            // second outcome fails the size or type check below.
            if (note->type() == NTRebuySucceeded || note->type() == NTRebuyRefused || note->type() == NTRebuyResult)
                rebuys.push_back(std::move(note));
        }
        if (c.expected == 0)
        {
            EXPECT_TRUE(rebuys.empty());
            continue;
        }
        ASSERT_EQ(rebuys.size(), 1u);
        EXPECT_EQ(rebuys[0]->type(), c.expected);
        // The fields travel in fixed slots: the tournament as object id, the entry index as
        // unsigned parameter, the rebuy type as signed parameter and the text as tag.
        EXPECT_EQ(rebuys[0]->objectId(), 540u);
        EXPECT_EQ(rebuys[0]->uintParam(), 1u);
        EXPECT_EQ(rebuys[0]->intParam(), 2);
        EXPECT_EQ(rebuys[0]->tag(), CStringUtf8("why"));
    }
}

// The message names only a table. The handler finds the tournament through the cached table, and
// without one it has nowhere to store the decision and posts nothing.
TEST_P(TournamentHandlersTest, RebuyDecisionsNeedTheTablesTournament)
{
    // Table 600 belongs to no cached tournament, table 601 to tournament 550.
    model.tables().applyTableInfo(tournamentTable(600, 0));
    model.tables().applyTableInfo(tournamentTable(601, 550));
    model.tournaments().applyTournamentInfoEx(tournament(550, 'R', "t"));
    takeNotifications();

    auto orphan = make("PlayersAwaitingRebuy", {{"tableId", "600"}, {"secondsLeft", "30"}});
    GameRoom::setList(*orphan, "playerIdxs", {"1"});
    GameRoom::setList(*orphan, "playersEntryIdxs", {"0"});
    toGame(*orphan);
    EXPECT_TRUE(posted().empty());
    // Table 600 has tournament id 0, and nothing may be filed under that id as if it were a
    // tournament.
    EXPECT_TRUE(model.tournaments().getAwaitingRebuy(0, 600).waitingEntries.empty());
    EXPECT_EQ(model.tournaments().getTournamentInfo(0).m_id, 0u);

    auto unequal = GameRoom::unequalLists("PlayersAwaitingRebuy", 2, 1);
    // The table is the valid 601, so the lists of 2 and 1 elements are the only reason for the
    // message to be dropped. Players and entries are paired by position, which needs equal
    // lengths.
    GameRoom::setField(*unequal, "tableId", "601");
    toGame(*unequal);
    EXPECT_TRUE(posted().empty());

    // The pairs are (1, 0) and (1, 2): player 1 waits with two entries, which are gathered under
    // one key as {0, 2}.
    auto good = make("PlayersAwaitingRebuy", {{"tableId", "601"}, {"secondsLeft", "30"}});
    GameRoom::setList(*good, "playerIdxs", {"1", "1"});
    GameRoom::setList(*good, "playersEntryIdxs", {"0", "2"});
    toGame(*good);
    EXPECT_TRUE(has(posted(), NTPlayersAwaitingRebuy, 601));
    const CAwaitingRebuyInfo kept = model.tournaments().getAwaitingRebuy(550, 601);
    // at() throws for a missing key, so the presence of player 1 is asserted first.
    ASSERT_EQ(kept.waitingEntries.count(1), 1u);
    EXPECT_EQ(kept.waitingEntries.at(1), (std::vector<std::uint32_t>{0, 2}));
}

// A Result holds just a code, so the handlers take the tournament from the request. Only code 0
// changes the player's list; code 3 leaves it empty.
TEST_P(TournamentHandlersTest, RegistrationRepliesAndListsFollowThePlayersTournaments)
{
    const auto request = make("RegisterInTournament", {{"tournamentId", "560"}});
    handlers::onRegisterInTournamentReply(model, model.lobbyServer(), *request,
                                          *atVersion(*make("Result", {{"resultCode", "3"}})), nullptr);
    EXPECT_TRUE(model.tournaments().getPlayerTournamentIds(kSelf).empty());
    handlers::onRegisterInTournamentReply(model, model.lobbyServer(), *request,
                                          *atVersion(*make("Result", {{"resultCode", "0"}})), nullptr);
    EXPECT_EQ(model.tournaments().getPlayerTournamentIds(kSelf), std::vector<std::uint32_t>{560});
    EXPECT_TRUE(has(posted(), NTPlayerTournaments, kSelf));
    handlers::onUnregisterInTournamentReply(model, model.lobbyServer(),
                                            *make("UnregisterInTournament", {{"tournamentId", "560"}}),
                                            *atVersion(*make("Result", {{"resultCode", "0"}})), nullptr);
    EXPECT_TRUE(model.tournaments().getPlayerTournamentIds(kSelf).empty());

    auto list = make("PlayerTournaments", {{"playerId", "7"}});
    // Zeros and repeats are dropped and the first appearance keeps its place, so 561, 0, 562, 561
    // becomes 561, 562. The list is filed under the message's player 7, not under the model's own
    // player.
    GameRoom::setList(*list, "tournaments", {"561", "0", "562", "561"});
    toLobby(*list);
    EXPECT_EQ(model.tournaments().getPlayerTournamentIds(7), (std::vector<std::uint32_t>{561, 562}));
    EXPECT_TRUE(has(posted(), NTPlayerTournaments, 7));
}

TEST_P(TournamentHandlersTest, StartCloseAndInviteStoreTheRecordAndSaySo)
{
    auto started = make("TournamentStarted");
    started->holderAs<CSelfHolder<CTournamentInfoEx>>("info").setValue(tournament(570, 'R', "started"));
    toLobby(*started);
    EXPECT_EQ(model.tournaments().getTournamentInfo(570).m_name, CStringUtf8("started"));
    // The record's change is announced before the start, so a listener that reacts to the start
    // finds the tournament already cached.
    EXPECT_EQ(posted(), (Posted{{NTTournamentChanged, 570}, {NTTournamentStarted, 570}}));

    auto invite = make("TournamentInvite", {{"playerEntryIdx", "3"}});
    invite->holderAs<CSelfHolder<CTournamentInfoEx>>("info").setValue(tournament(571, 'S', "invited"));
    toLobby(*invite);
    const auto invites = notesOf(NTTournamentInvite);
    ASSERT_EQ(invites.size(), 1u);
    EXPECT_EQ(invites[0]->objectId(), 571u);
    // The invited entry index travels with the notification as its unsigned parameter.
    EXPECT_EQ(invites[0]->uintParam(), 3u);

    // A server waiting for the tournament loses its tie to it when the tournament closes.
    CServerRef waiting = model.gameServers().createServer(CServerAddress("127.0.0.1", 41011), 570, false, false);
    auto closed = make("TournamentClosed");
    closed->holderAs<CSelfHolder<CTournamentInfoEx>>("info").setValue(tournament(570, 'D', "closed"));
    toLobby(*closed);
    // The server object itself lives on through this reference; its key drops to 0, so a search
    // for 570 no longer finds it.
    EXPECT_EQ(waiting->getKey(), 0u);
    EXPECT_FALSE(model.gameServers().findByKey(570));
    EXPECT_EQ(model.tournaments().getTournamentInfo(570).m_state, 'D');
    // The closing record is stored, as the 'D' above shows, yet no NTTournamentChanged is posted
    // for it: the closing notice stands alone.
    EXPECT_EQ(posted(), (Posted{{NTTableOrTournamentClosed, 570}}));
}

// The end message brings a tournament record and a player record, each with its own unchanged
// mark. The result is announced in either case, while NTTournamentChanged appears only for a
// record that was really stored.
TEST_P(TournamentHandlersTest, ThePlayersTournamentEndStoresWhatChangedOnly)
{
    model.tournaments().applyTournamentInfoEx(tournament(580, 'R', "cached"));
    takeNotifications();
    CPlayerInTournamentInfo player;
    player.m_id = kSelf;
    player.m_tournamentId = 580;
    player.m_updateKind = CPlayerInTournamentInfo::kUpdateUnchanged;
    CTournamentInfoEx unchanged = tournament(580, 'D', "received");
    unchanged.m_updateFlag = CTournamentInfo::kUpdateUnchanged;
    auto message = make("PlayerEndTournamentNotification", {{"tableId", "90"}, {"withPrize", "1"}, {"text", "3rd"}});
    message->holderAs<CSelfHolder<CTournamentInfoEx>>("tournament").setValue(unchanged);
    message->holderAs<CSelfHolder<CPlayerInTournamentInfo>>("playerInTournament").setValue(player);
    toGame(*message);
    EXPECT_EQ(model.tournaments().getTournamentInfo(580).m_name, CStringUtf8("cached"));
    const auto ends = notesOf(NTPlayerEndTournamentResult);
    ASSERT_EQ(ends.size(), 1u);
    // The object id is the table, 90, and not the tournament. The other fields are read by name.
    EXPECT_EQ(ends[0]->objectId(), 90u);
    EXPECT_EQ(ends[0]->intValue("withPrize"), 1);
    EXPECT_EQ(ends[0]->param("text"), CStringUtf8("3rd"));

    // Replaces the marked record in the same message and sends it again. The player record stays
    // marked as unchanged, so what differs now comes from the tournament alone.
    message->holderAs<CSelfHolder<CTournamentInfoEx>>("tournament").setValue(tournament(580, 'D', "received"));
    toGame(*message);
    EXPECT_EQ(model.tournaments().getTournamentInfo(580).m_state, 'D');
    EXPECT_EQ(posted(), (Posted{{NTTournamentChanged, 580}, {NTPlayerEndTournamentResult, 90}}));
}

TEST_P(TournamentHandlersTest, LevelsStatesAndSeatingReachTheCaches)
{
    model.tournaments().applyTournamentInfoEx(tournament(590, 'R', "t"));
    takeNotifications();
    // Only the small blinds are sent. The block works out the big ones by doubling: 100 gives 200
    // and the next 200 gives 400.
    toGame(*make("TournamentState", {{"tournamentId", "590"}, {"level", "4"}, {"currentBlind", "100"},
                                     {"nextBlind", "200"}, {"levelTime", "300"}}));
    const CTournamentStateBlock block = model.tournaments().getTournamentStateBlock(590);
    EXPECT_EQ(block.level, 4);
    EXPECT_EQ(block.currentBlind, 100);
    EXPECT_EQ(block.currentBigBlind, 200) << "the big blind is twice the small one";
    EXPECT_EQ(block.nextBlind, 200);
    EXPECT_EQ(block.nextBigBlind, 400);
    EXPECT_EQ(block.levelTime, 300);
    // The state goes over as a number: std::to_string takes the letter as an int, so 'S' is
    // written as \"83\".
    toGame(*make("TournamentStateChanged", {{"tournamentId", "590"}, {"state", std::to_string('S')}}));
    EXPECT_EQ(model.tournaments().getTournamentInfo(590).m_state, 'S');
    EXPECT_EQ(posted(), (Posted{{NTTournamentState, 590}, {NTTournamentChanged, 590}}));

    // Being seated fills two caches from one message: the table itself, and the tournament's list
    // of tables. Both notifications carry the table id 700, with the table's change first.
    auto seated = make("TournamentSeatedDown", {{"tournamentId", "590"}, {"playerEntryIdx", "1"}});
    seated->holderAs<CSelfHolder<CTableInfo>>("info").setValue(tournamentTable(700, 590));
    toGame(*seated);
    EXPECT_EQ(model.tables().getTableInfo(700).m_id, 700u);
    EXPECT_EQ(model.tournaments().getTournamentTableIds(590), std::vector<std::uint32_t>{700});
    EXPECT_EQ(posted(), (Posted{{NTTableChanged, 700}, {NTTournamentSitDown, 700}}));
}

TEST_P(TournamentHandlersTest, CommandRepliesAndLateRegistrationResults)
{
    int window = 0;
    const auto request =
        make("TournamentPlayerCommand", {{"tournamentId", "595"}, {"command", "6"}, {"playerEntryIdx", "2"}});
    // Code 0 ends in NTTournamentCommandDone and code 4 in NTTournamentCommandFailed. Everything
    // else in the notification comes from the request, which is why the loop below can check both
    // alike.
    handlers::onTournamentPlayerCommandReply(model, game, *request, *atVersion(*make("Result", {{"resultCode", "0"}})), &window);
    handlers::onTournamentPlayerCommandReply(model, game, *request, *atVersion(*make("Result", {{"resultCode", "4"}})), &window);
    auto notes = takeNotifications();
    std::vector<std::int32_t> types;
    for (const auto& note : notes)
    {
        types.push_back(note->type());
        EXPECT_EQ(note->objectId(), 595u);
        EXPECT_EQ(note->uintParam(), 2u);
        EXPECT_EQ(note->intParam(), 6);
        EXPECT_EQ(note->requester(), &window);
    }
    EXPECT_EQ(types, (std::vector<std::int32_t>{NTTournamentCommandDone, NTTournamentCommandFailed}));

    toLobby(*make("TournamentResultAfterLateRegistrationFinished",
                  {{"tournamentId", "595"}, {"playerEntryIdx", "1"}, {"text", "done"}}));
    const auto results = notesOf(NTLateRegistrationResult);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0]->uintParam(), 1u);
    // The notification carries the message along, and the text is read out of it. The pointer is
    // asserted before it is followed.
    ASSERT_NE(results[0]->message(), nullptr);
    EXPECT_EQ(results[0]->message()->valueHolder<CStringUtf8>("text").value(), CStringUtf8("done"));
}

// A TEST_P body runs only through an instantiation. This line supplies the parameter values for
// every test of the suite.
CDMTEST_AT_EACH_PROTOCOL(TournamentHandlersTest);

}  // namespace
}  // namespace Poker::cdm::zad_tournament_handlers_test
