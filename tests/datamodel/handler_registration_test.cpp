#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "datamodel/client_data_model.h"
#include "datamodel/message_handlers.h"
#include "datamodel/request_dispatcher.h"
#include "datamodel/server_cb.h"
#include "protocol/core/message.h"
#include "protocol/core/message_descriptor.h"
#include "tests/datamodel/connection_test_support.h"
#include "tests/support/game_room.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace Poker::cdm::zad_handler_registration_test
{
namespace
{

using zad::test::GameRoom;

enum Kind
{
    Lobby,
    Game,
};
enum Table
{
    Message,
    Reply,
};

struct Registration
{
    Kind dispatcher;
    std::uint32_t type;
    const char* message;
    Table table;
    const char* handler;
};

// Every registration the model makes, in its order: the lobby's, the game servers', then the
// lobby's club, union, referral and server-version handlers.
const Registration kExpected[] = {
    {Lobby, 3, "ConnectionOpened", Message, "onConnectionOpened"},
    {Lobby, 2, "ConnectionClosed", Message, "onLobbyConnectionClosed"},
    {Lobby, 32, "NotifyFromServer", Message, "onNotifyFromServer"},
    {Lobby, 58, "AuthState", Message, "onLobbyAuthState"},
    {Lobby, 1, "Result", Message, "onLobbyResult"},
    {Lobby, 51, "UserDetails", Message, "onUserDetails"},
    {Lobby, 282, "GetPlayerBalanceWithTableStacks", Reply, "onPlayerBalanceWithTableStacksReply"},
    {Lobby, 7, "ConfigureClient", Message, "onConfigureClient"},
    {Lobby, 52, "LobbyState", Message, "onLobbyState"},
    {Lobby, 154, "RulesConfig", Message, "onRulesConfig"},
    {Lobby, 54, "TournamentsList", Message, "onTournamentsList"},
    {Lobby, 62, "TableClosed", Message, "onTableClosed"},
    {Lobby, 27, "TournamentTables", Message, "onTournamentTables"},
    {Lobby, 28, "TournamentPlayers", Message, "onTournamentPlayers"},
    {Lobby, 57, "LobbyTournamentInfo", Message, "onLobbyTournamentInfo"},
    {Lobby, 55, "TournamentStarted", Message, "onTournamentStarted"},
    {Lobby, 29, "TournamentClosed", Message, "onTournamentClosed"},
    {Lobby, 30, "TournamentInvite", Message, "onTournamentInvite"},
    {Lobby, 134, "PlayerTables", Message, "onPlayerTables"},
    {Lobby, 273, "TournamentResultAfterLateRegistrationFinished", Message, "onLateRegistrationResult"},
    {Lobby, 247, "PlayerTournaments", Message, "onPlayerTournaments"},
    {Lobby, 292, "LobbyCustomTextMessage", Message, "onLobbyCustomTextMessage"},
    {Lobby, 175, "CustomTextMessage", Message, "onCustomTextMessage"},
    {Lobby, 45, "RegisterInTournament", Reply, "onRegisterInTournamentReply"},
    {Lobby, 46, "UnregisterInTournament", Reply, "onUnregisterInTournamentReply"},
    {Lobby, 50, "GameServer", Message, "onGameServer"},
    {Lobby, 190, "ActiveServersList", Message, "onActiveServersList"},
    {Lobby, 39, "ChangePassword", Reply, "onChangePasswordReply"},
    {Lobby, 361, "GrantTicketTournamentSatteliteRequest", Reply, "onSatelliteTournamentsReply"},
    {Lobby, 444, "CurrencyList", Message, "onCurrencyList"},
    {Lobby, 447, "CurrencyExchangeRateList", Message, "onCurrencyExchangeRateList"},
    {Lobby, 458, "GameReplay", Message, "onGameReplay"},
    {Lobby, 139, "HandsHistory", Message, "onHandsHistory"},
    {Lobby, 475, "Countries", Message, "onCountries"},
    {Lobby, 557, "PlayerLevels", Message, "onPlayerLevels"},
    {Lobby, 649, "FastMessages", Message, "onFastMessages"},
    {Lobby, 0, "Chat", Message, "onChat"},
    {Lobby, 195, "TournamentPrizeDistributionRequest", Reply, "onPrizeDistributionReply"},
    {Lobby, 715, "PlayerSecurityPermissions", Message, "onPlayerSecurityPermissions"},
    {Game, 1, "Result", Message, "onGameResult"},
    {Game, 3, "ConnectionOpened", Message, "onConnectionOpened"},
    {Game, 2, "ConnectionClosed", Message, "onGameConnectionClosed"},
    {Game, 14, "GetTableState", Reply, "onTableStateReply"},
    {Game, 15, "GetTablesList", Reply, "onTablesListReply"},
    {Game, 23, "TableState", Message, "onTableState"},
    {Game, 34, "GoToTable", Message, "onGoToTable"},
    {Game, 57, "LobbyTournamentInfo", Message, "onLobbyTournamentInfo"},
    {Game, 22, "GameState", Message, "onGameState"},
    {Game, 611, "RummyGameState", Message, "onGameState"},
    {Game, 33, "SeatReserved", Message, "onSeatReserved"},
    {Game, 31, "TournamentSeatedDown", Message, "onTournamentSeatedDown"},
    {Game, 132, "TournamentState", Message, "onTournamentState"},
    {Game, 235, "TournamentStateChanged", Message, "onTournamentStateChanged"},
    {Game, 134, "PlayerTables", Message, "onPlayerTables"},
    {Game, 182, "PlayerInTournamentStatusNotification", Message, "onPlayerInTournamentStatus"},
    {Game, 349, "PlayersAwaitingRebuy", Message, "onPlayersAwaitingRebuy"},
    {Game, 177, "RebuyNotification", Message, "onRebuyNotification"},
    {Game, 140, "JackpotAwarded", Message, "onJackpotAwarded"},
    {Game, 231, "ClientSeatsForReplay", Message, "onClientSeatsForReplay"},
    {Game, 58, "AuthState", Message, "onGameAuthState"},
    {Game, 181, "PlayerInTournamentStatusRequest", Reply, "onPlayerInTournamentStatusReply"},
    {Game, 176, "RebuyRequest", Reply, "onRebuyReply"},
    {Game, 183, "TournamentPlayerCommand", Reply, "onTournamentPlayerCommandReply"},
    {Game, 9, "SelectTable", Reply, "onSelectTableReply"},
    {Game, 668, "SubscribeTable", Reply, "onSelectTableReply"},
    {Game, 12, "JoinWaitList", Reply, "onJoinWaitListReply"},
    {Game, 162, "ReserveSeat", Reply, "onReserveSeatReply"},
    {Game, 184, "SubscribeTournament", Reply, "onSubscribeTournamentReply"},
    {Game, 185, "UnsubscribeTournament", Reply, "ignoreReply"},
    {Game, 175, "CustomTextMessage", Message, "onCustomTextMessage"},
    {Game, 7, "ConfigureClient", Message, "onConfigureClient"},
    {Game, 154, "RulesConfig", Message, "onRulesConfig"},
    {Game, 54, "TournamentsList", Message, "onTournamentsList"},
    {Game, 89, "ServerDown", Message, "onServerDown"},
    {Game, 669, "ServerVersion", Message, "onServerVersion"},
    {Game, 26, "TableEvent", Message, "onTableEvent"},
    {Game, 195, "TournamentPrizeDistributionRequest", Reply, "onPrizeDistributionReply"},
    {Game, 687, "TournamentPrizeDistribution", Message, "onTournamentPrizeDistribution"},
    {Game, 267, "ClientPlayNowRequest", Reply, "onPlayNowReply"},
    {Game, 699, "PlayerEndTournamentNotification", Message, "onPlayerEndTournament"},
    {Lobby, 489, "getOwerClubsList", Reply, "onOwnerClubsReply"},
    {Lobby, 490, "getPlayerClubsList", Reply, "onPlayerClubsReply"},
    {Lobby, 597, "getPlayerClubInfo", Reply, "onPlayerClubsReply"},
    {Lobby, 504, "clubMembersList", Message, "onClubMembersList"},
    {Lobby, 496, "clubMembershipRequestList", Message, "onClubMembershipRequestList"},
    {Lobby, 509, "clubTablesList", Message, "onClubTablesList"},
    {Lobby, 507, "updateTableForClub", Reply, "onUpdateTableForClubReply"},
    {Lobby, 521, "clubTableParticipationRequestList", Message, "onClubTableParticipationRequestList"},
    {Lobby, 522, "clubTableParticipationRequestNotify", Message, "onClubTableParticipationRequestNotify"},
    {Lobby, 608, "clubUnionMembershipRequestDecisionNotify", Message, "onUnionMembershipDecision"},
    {Lobby, 569, "ClubTournamentRegistrationRequestList", Message, "onClubTournamentRegistrationRequestList"},
    {Lobby, 561, "ClubTournamentsList", Message, "onClubTournamentsList"},
    {Lobby, 539, "ClubOwnerHistory", Message, "onClubOwnerHistory"},
    {Lobby, 576, "ClubBalance", Message, "onClubBalance"},
    {Lobby, 577, "ClubPlayerBalance", Message, "onClubPlayerBalance"},
    {Lobby, 625, "ClubUnionBalance", Message, "onClubUnionBalance"},
    {Lobby, 660, "ClubUnionJackpotBalance", Message, "onClubUnionJackpotBalance"},
    {Lobby, 591, "clubUnionMembershipRequestList", Message, "onUnionMembershipRequestList"},
    {Lobby, 594, "clubUnionMembersList", Message, "onUnionMembersList"},
    {Lobby, 598, "clubUnionList", Message, "onUnionList"},
    {Lobby, 622, "ClubGameDoneNotification", Message, "onClubGameDone"},
    {Lobby, 623, "ClubCashToTableNotification", Message, "onClubCashToTable"},
    {Lobby, 624, "ClubCashFromTableNotification", Message, "onClubCashFromTable"},
    {Lobby, 628, "referalsList", Message, "onReferralsList"},
    {Lobby, 669, "ServerVersion", Message, "onServerVersion"},
};

class HandlerRegistrationTest : public cdmtest::ConnectionFixture
{
protected:
    HandlerRegistrationTest()
    {
        for (CRequestDispatcher* dispatcher : {&model.lobbyDispatcher(), &model.gameDispatcher()})
            dispatcher->setHandlerObserver(
                [this, dispatcher](const char* name)
                { seen.emplace_back(dispatcher == &model.lobbyDispatcher() ? Lobby : Game, name); });
    }
    ~HandlerRegistrationTest() override
    {
        model.lobbyDispatcher().setHandlerObserver({});
        model.gameDispatcher().setHandlerObserver({});
    }

    CRequestDispatcher& dispatcherOf(Kind kind)
    {
        return kind == Lobby ? model.lobbyDispatcher() : model.gameDispatcher();
    }

    // Only the test thread dispatches here (the model has no lobby), so no lock is needed.
    std::vector<std::pair<Kind, std::string>> seen;
};

TEST_F(HandlerRegistrationTest, EveryTypeReachesItsHandlerOnItsDispatcher)
{
    CServerCB server(model, "game");
    std::map<Kind, std::size_t> perDispatcher;
    for (const Registration& r : kExpected)
    {
        SCOPED_TRACE(std::string(r.message) + " -> " + r.handler);
        ++perDispatcher[r.dispatcher];
        CRequestDispatcher& dispatcher = dispatcherOf(r.dispatcher);
        seen.clear();
        if (r.table == Message)
        {
            EXPECT_STREQ(dispatcher.messageHandlerName(r.type), r.handler);
            const auto message = GameRoom::create(r.message);
            ASSERT_EQ(message->type(), r.type);
            dispatcher.dispatchMessage(server, *message);
            ASSERT_FALSE(seen.empty());
            EXPECT_EQ(seen.front(), std::make_pair(r.dispatcher, std::string(r.handler)));
        }
        else
        {
            EXPECT_STREQ(dispatcher.responseHandlerName(r.type), r.handler);
            const auto request = GameRoom::create(r.message);
            ASSERT_EQ(request->type(), r.type);
            // Handlers run above may have asked for something of their own (LobbyState the first
            // game server, ConnectionOpened the currency list): only this request must end.
            const std::size_t pendingBefore = dispatcher.pendingCount();
            dispatcher.registerRequest(server, *request, nullptr);
            auto reply = GameRoom::create("Result");
            GameRoom::setField(*reply, "srcMsgId", std::to_string(request->id()));
            dispatcher.dispatchMessage(server, *reply);
            // The dispatcher's Result handler first, then the reply's.
            ASSERT_EQ(seen.size(), 2u);
            EXPECT_EQ(seen.back(), std::make_pair(r.dispatcher, std::string(r.handler)));
            EXPECT_EQ(dispatcher.pendingCount(), pendingBefore);
        }
    }
    EXPECT_EQ(perDispatcher[Lobby], 64u);
    EXPECT_EQ(perDispatcher[Game], 41u);

    // The model's own list is this one, in this order.
    std::size_t count = 0;
    const CHandlerRegistration* registrations = handlerRegistrations(count);
    ASSERT_EQ(count, std::size(kExpected));
    for (std::size_t i = 0; i < count; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(registrations[i].lobby, kExpected[i].dispatcher == Lobby);
        EXPECT_EQ(registrations[i].type, kExpected[i].type);
        EXPECT_EQ(registrations[i].response, kExpected[i].table == Reply);
        EXPECT_STREQ(registrations[i].name, kExpected[i].handler);
    }
}

TEST_F(HandlerRegistrationTest, MessagesOfTheOtherServerKindReachNoHandler)
{
    CServerCB server(model, "lobby");
    struct Case
    {
        Kind dispatcher;
        const char* message;
    };
    const Case cases[] = {
        {Lobby, "TableState"}, {Lobby, "GameState"},      {Lobby, "TableEvent"},
        {Game, "LobbyState"},  {Game, "clubMembersList"}, {Game, "Chat"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.message);
        seen.clear();
        dispatcherOf(c.dispatcher).dispatchMessage(server, *GameRoom::create(c.message));
        EXPECT_TRUE(seen.empty());
    }
}

TEST_F(HandlerRegistrationTest, UnsubscribeTournamentReplyOnlyEndsTheRequest)
{
    CServerCB server(model, "game");
    const auto request = GameRoom::create("UnsubscribeTournament");
    model.gameDispatcher().registerRequest(server, *request, nullptr);
    takeNotifications();
    auto reply = GameRoom::create("Result");
    GameRoom::setField(*reply, "srcMsgId", std::to_string(request->id()));
    model.gameDispatcher().dispatchMessage(server, *reply);
    const auto queued = takeNotifications();
    ASSERT_EQ(queued.size(), 2u);
    EXPECT_EQ(queued[0]->type(), 10);
    EXPECT_EQ(queued[1]->type(), 12);
    EXPECT_FALSE(model.gameDispatcher().hasPendingRequests());
}

TEST_F(HandlerRegistrationTest, ConstructionJittersTheKeepAliveIntoItsRange)
{
    for (int i = 0; i < 20; ++i)
    {
        CClientDataModel another{zad::base::CStringUtf8(), zad::base::CStringUtf8()};
        EXPECT_GE(another.keepAliveSeconds(), 30);
        EXPECT_LE(another.keepAliveSeconds(), 38);
        EXPECT_NE(&another.lobbyDispatcher(), &another.gameDispatcher());
    }
}

}  // namespace
}  // namespace Poker::cdm::zad_handler_registration_test
