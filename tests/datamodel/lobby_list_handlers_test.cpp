/*
 * Feeds scripted room messages to the lobby list handlers and checks what reaches the client
 * model's caches and its notification queue. A room script builds the replies from one tournament
 * and three tables, and each test passes a message straight to a handler together with the model
 * and its lobby server. The caches are then read back and the queue is drained. Draining empties
 * the queue, so a second drain in the same test sees just what was posted since the first.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "datamodel/client_data_model.h"
#include "datamodel/message_handlers.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "datamodel/server_cb.h"
#include "protocol/core/message.h"
#include "tests/support/game_room.h"
#include "tests/support/http_server.h"
#include "tests/support/manual_clock.h"
#include "tests/support/room_script.h"

namespace Poker::cdm
{
namespace
{

using zad::base::CStringUtf8;
using zad::test::GameRoom;
using Posted = std::vector<std::pair<std::int32_t, std::uint32_t>>;

constexpr std::uint32_t kTournament = 500;

zad::test::RoomScriptOptions roomOptions()
{
    zad::test::RoomScriptOptions options;  // player 1001
    zad::test::ScriptTournament tournament;
    tournament.id = kTournament;
    // Player 1001 holds two entries: one still in at table 71 with 1500, and one with place 7 at
    // no table. Tests that tell entry 0 from entry 1 rely on this pair.
    tournament.players = {{1001, "alice", 1500, -1, 0, 71, 0}, {2002, "bob", 900, -1, 0, 71, 0},
                          {1001, "alice", 0, 7, 0, 0, 1}};
    options.tournaments = {tournament};
    zad::test::ScriptTable cash;
    cash.id = 31;
    cash.gameType = 'H';
    zad::test::ScriptTable omaha;
    omaha.id = 32;
    omaha.gameType = 'O';
    zad::test::ScriptTable final;
    final.id = 71;
    final.tournamentId = kTournament;
    options.tables = {cash, omaha, final};
    return options;
}

class LobbyListHandlersTest : public ::testing::Test
{
protected:
    void SetUp() override { model.playerState().setPlayerId(1001); }

    // Takes notes until the queue gives none, so the result keeps the posting order as pairs of
    // type and object id. Other note fields, such as the int parameter, are lost here; a test that
    // needs them must take the note itself.
    Posted drain()
    {
        Posted posted;
        for (auto note = model.notifications().take(); note; note = model.notifications().take())
            posted.emplace_back(note->type(), note->objectId());
        return posted;
    }

    CServerCB& lobby() { return model.lobbyServer(); }

    // Members are built in this order and destroyed in reverse. The script is constructed from the
    // room and the HTTP server, so both must come before it, and the model goes first at the end,
    // while the room still exists.
    GameRoom room{std::vector<zad::test::RoomServerOptions>{zad::test::RoomScript::lobbyServer(), {"game1"}}};
    zad::test::HttpServer http;
    zad::test::RoomScript script{room, http, roomOptions()};
    CClientDataModel model{CStringUtf8(), CStringUtf8()};
};

TEST_F(LobbyListHandlersTest, TournamentPlayersPageConfirmsOwnSeatedEntriesAndSeatsTheTables)
{
    handlers::onTournamentPlayers(model, lobby(), *script.tournamentPlayers(0, kTournament));

    EXPECT_EQ(model.tournaments().getTournamentPlayers(kTournament).size(), 3u);
    EXPECT_TRUE(model.tournaments().isPlayerStatusConfirmed(kTournament, 0));
    EXPECT_FALSE(model.tournaments().isPlayerStatusConfirmed(kTournament, 1)) << "out, at no table";
    EXPECT_EQ(model.tables().getTablePlayerList(71).size(), 2u);
    // Both of player 1001's rows count, including the entry that is already out.
    EXPECT_EQ(model.getPlayerTournamentNumber(kTournament), 2u);
    EXPECT_EQ(drain(), (Posted{{NTTournamentResults, kTournament}}));
}

TEST_F(LobbyListHandlersTest, TablesListAnswerMarksMissingTablesOfTheRequestedType)
{
    auto request = GameRoom::create("GetTablesList");
    // The char is promoted to int, so the field holds the decimal code "72", not the letter.
    GameRoom::setField(*request, "gameType", std::to_string('H'));
    // Table 39 is cached with the requested game type but is not among the scripted tables, so the
    // answer must make it disappear from the cash tables. Table 32 has type 'O' and is not part of
    // an answer for 'H', which leaves 31 alone.
    Poker::CTableInfo vanished;
    vanished.m_id = 39;
    vanished.m_gameType = 'H';
    vanished.m_gameServerId = 1;
    model.tables().applyTableInfo(vanished);

    handlers::onTablesListReply(model, lobby(), *request, *script.tablesList(request->id(), 'H'), nullptr);

    std::vector<std::uint32_t> ids;
    for (const Poker::CTableInfo& info : model.tables().getCashTables(0))
        ids.push_back(info.m_id);
    EXPECT_EQ(ids, (std::vector<std::uint32_t>{31}));
    // The note is taken directly because the game type travels in its int parameter, which drain()
    // does not return.
    auto note = model.notifications().take();
    ASSERT_TRUE(note);
    EXPECT_EQ(note->type(), NTTablesListChanged);
    EXPECT_EQ(note->intParam(), 'H');
}

TEST_F(LobbyListHandlersTest, LobbyTournamentInfoBringsRecordTablesAndPlayers)
{
    handlers::onLobbyTournamentInfo(model, lobby(), *script.lobbyTournamentInfo(0, kTournament));

    EXPECT_EQ(model.tournaments().getTournamentInfo(kTournament).m_id, kTournament);
    EXPECT_EQ(model.tournaments().getTournamentTableIds(kTournament), (std::vector<std::uint32_t>{71}));
    EXPECT_EQ(model.tables().getTableInfo(71).m_tour, kTournament);
    EXPECT_TRUE(model.tournaments().getTournamentPlayers(kTournament).empty()) << "the room sends no players here";
    const Posted posted = drain();
    // Other notes may come earlier, so just the last two are pinned: the table list change under
    // the tournament's id, then the tournament change.
    ASSERT_GE(posted.size(), 2u);
    EXPECT_EQ(posted[posted.size() - 2], (std::pair<std::int32_t, std::uint32_t>{NTTablesListChanged, kTournament}));
    EXPECT_EQ(posted.back(), (std::pair<std::int32_t, std::uint32_t>{NTTournamentChanged, kTournament}));
}

TEST_F(LobbyListHandlersTest, ActiveServersBindTheApplicationServer)
{
    handlers::onActiveServersList(model, lobby(), *script.activeServersList());
    // The reference is held past the second list so that the same server object can be checked for
    // losing its application server mark.
    CServerRef app = model.appServerRef();
    ASSERT_TRUE(app);
    EXPECT_TRUE(app->isAppServer());
    EXPECT_EQ(app->getAddress().port, static_cast<std::uint32_t>(room.port("game1")));
    // The new server's connection posts its own states meanwhile: only the list's count here.
    std::vector<std::int32_t> types;
    for (const auto& note : drain())
        if (note.first == NTServerInfo || note.first == NTGameServersChanged)
            types.push_back(note.first);
    ASSERT_FALSE(types.empty());
    EXPECT_EQ(types.front(), NTServerInfo);
    EXPECT_EQ(types.back(), NTGameServersChanged);

    // A list without an application server leaves none bound.
    auto none = script.activeServersList();
    GameRoom::setListLength(*none, "servers", 0);
    handlers::onActiveServersList(model, lobby(), *none);
    EXPECT_FALSE(model.appServerRef());
    EXPECT_FALSE(app->isAppServer());
}

TEST_F(LobbyListHandlersTest, UnequalAwaitingRebuyListsAreIgnored)
{
    // Time moves only when a test advances this clock, so the 30 seconds checked at the end cannot
    // shrink while the test runs.
    zad::test::ManualClock clock;
    Poker::CTableInfo finalTable;
    finalTable.m_id = 71;
    finalTable.m_tour = kTournament;
    // Links table 71 to the tournament beforehand. The message names just a table, and this record
    // is what lets the handler find the tournament.
    model.tables().applyTableInfo(finalTable);

    // The table is known here, so the differing list lengths are the one reason for rejection. The
    // whole message is dropped: no partial pairs, no receive time and no note.
    std::unique_ptr<CMessage> unequal = GameRoom::unequalLists("PlayersAwaitingRebuy", 3, 1);
    GameRoom::setField(*unequal, "tableId", "71");
    handlers::onPlayersAwaitingRebuy(model, lobby(), *unequal);
    EXPECT_TRUE(model.tournaments().getAwaitingRebuy(kTournament, 71).receivedAt.empty());
    EXPECT_TRUE(drain().empty());

    auto message = GameRoom::create("PlayersAwaitingRebuy");
    GameRoom::setField(*message, "tableId", "99");  // a table of no known tournament
    GameRoom::setField(*message, "secondsLeft", "30");
    // The two lists are read in parallel, giving the pairs (2,0), (2,1) and (5,0). Grouped by the
    // first number they become 2 with {0, 1} and 5 with {0}.
    GameRoom::setList(*message, "playerIdxs", {"2", "2", "5"});
    GameRoom::setList(*message, "playersEntryIdxs", {"0", "1", "0"});
    handlers::onPlayersAwaitingRebuy(model, lobby(), *message);
    // An unresolved table must not leave a tournament record under id 0.
    EXPECT_EQ(model.tournaments().getTournamentInfo(0).m_id, 0u);
    EXPECT_TRUE(model.tournaments().getTournamentIds().empty());
    EXPECT_TRUE(drain().empty());

    GameRoom::setField(*message, "tableId", "71");
    handlers::onPlayersAwaitingRebuy(model, lobby(), *message);
    const CAwaitingRebuyInfo kept = model.tournaments().getAwaitingRebuy(kTournament, 71);
    EXPECT_EQ(kept.secondsLeft, 30u);
    EXPECT_EQ(kept.waitingEntries,
              (std::map<std::uint32_t, std::vector<std::uint32_t>>{{2, {0, 1}}, {5, {0}}}));
    EXPECT_EQ(CTournamentsCache::secondsLeftToDecide(kept), 30);
    // The object id of this note is the table, not the tournament.
    EXPECT_EQ(drain(), (Posted{{NTPlayersAwaitingRebuy, 71}}));
}

TEST_F(LobbyListHandlersTest, StatusWithoutLateRegistrationTimeClearsTheFlag)
{
    zad::test::ManualClock clock;
    Poker::CTournamentInfoEx record;
    record.m_id = kTournament;
    record.m_state = 'R';
    // A second bit is set next to the late registration flag to show that clearing the flag leaves
    // the other bits alone.
    record.m_flags = Poker::CTournamentInfo::kFlagLateRegistration | 1u;
    model.tournaments().applyTournamentInfoEx(record);

    auto status = GameRoom::create("PlayerInTournamentStatusNotification");
    GameRoom::setField(*status, "tournamentId", std::to_string(kTournament));
    GameRoom::setField(*status, "playerEntryIdx", "1");
    GameRoom::setField(*status, "secondsToRebuyPeriodEnd", "90");
    GameRoom::setField(*status, "secondsToLateRegistrationPeriodEnd", "0");
    handlers::onPlayerInTournamentStatus(model, lobby(), *status);

    EXPECT_EQ(model.tournaments().getTournamentInfo(kTournament).m_flags, 1u);
    const CPlayerTournamentStatus kept = model.tournaments().getPlayerStatus(kTournament, 1);
    EXPECT_EQ(kept.receivedAt, clock.utcSeconds());
    // The clock advances in milliseconds while the status counts in seconds: 90 less the 30
    // elapsed leaves 60. The stored value itself is not counted down; the rest is worked out from
    // the receive time.
    clock.advance(30000);
    EXPECT_EQ(CTournamentsCache::remainingRebuySeconds(kept), 60);
    const Posted posted = drain();
    EXPECT_EQ(posted, (Posted{{NTTournamentChanged, kTournament}, {NTPlayerInTournamentStatus, kTournament}}));

    // A second status finds the flag already clear: only 40.
    handlers::onPlayerInTournamentStatus(model, lobby(), *status);
    EXPECT_EQ(drain(), (Posted{{NTPlayerInTournamentStatus, kTournament}}));
}

TEST_F(LobbyListHandlersTest, PlayerTournamentsKeepsDistinctIdsInOrder)
{
    auto message = GameRoom::create("PlayerTournaments");
    GameRoom::setField(*message, "playerId", "1001");
    GameRoom::setList(*message, "tournaments", {"7", "3", "7", "9"});
    handlers::onPlayerTournaments(model, lobby(), *message);
    // The repeated 7 keeps its first position, and the ids are not sorted.
    EXPECT_EQ(model.tournaments().getPlayerTournamentIds(1001), (std::vector<std::uint32_t>{7, 3, 9}));
    EXPECT_EQ(drain(), (Posted{{NTPlayerTournaments, 1001}}));
}

TEST_F(LobbyListHandlersTest, ClosedTableAndTournamentsList)
{
    handlers::onTournamentsList(model, lobby(), *script.tournamentsList(0, 0));
    EXPECT_EQ(model.tournaments().getTournamentInfo(kTournament).m_id, kTournament);
    EXPECT_EQ(drain(), (Posted{{NTTournamentsListChanged, 0}}));

    // Table 31 was not put into the model in this test. Closing an uncached table still posts both
    // notes, with 0 as the tournament of the list change.
    auto closed = GameRoom::create("TableClosed");
    GameRoom::setField(*closed, "tableId", "31");
    handlers::onTableClosed(model, lobby(), *closed);
    EXPECT_EQ(drain(), (Posted{{NTGameStateChanged, 31}, {NTTablesListChanged, 0}}));
}

}  // namespace
}  // namespace Poker::cdm
