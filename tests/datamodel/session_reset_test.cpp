#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "tests/datamodel/connection_test_support.h"
#include "tests/support/http_server.h"
#include "tests/support/room_script.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace Poker::cdm::zad_session_reset_test
{
namespace
{

using zad::base::CStringUtf8;

class SessionResetTest : public cdmtest::ConnectionFixture
{
protected:
    SessionResetTest() { guard.config()->setEnableSimpleSocket(true); }

    void logInPlayer(const char* provider, const char* token)
    {
        model.loginState().setLoggedIn(true);
        model.playerState().setPlayerId(7);
        model.playerState().setBalance('R', 500);
        model.playerState().setSocialSignIn(provider, token);
        CUserAccountInfo account;
        account.nickName = "alice";
        account.preferedCurrencyId = 3;
        model.playerState().setAccountInfo(account);
    }

    std::vector<std::unique_ptr<CNotification>> notificationsOf(std::int32_t type)
    {
        std::vector<std::unique_ptr<CNotification>> found;
        for (auto& note : takeNotifications())
        {
            if (note->type() == type)
                found.push_back(std::move(note));
        }
        return found;
    }
};

TEST_F(SessionResetTest, WithNobodyLoggedInOnlyAPendingLobbyLoginIsDropped)
{
    zad::test::GameRoom room({zad::test::RoomScript::lobbyServer()});
    room.addRule(zad::test::RoomRule::on("Login").never());
    model.connectToLobby(CServerAddress("127.0.0.1", room.port("lobby")));
    for (int i = 0; i < 500 && !model.lobbyServer().isConnected(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(model.lobbyServer().isConnected());
    // The room's own opening, and the answers to what the opening asks, before the login: the
    // login is then the one request pending.
    for (int i = 0; i < 500 && !(model.lobbyServer().isOpened() && model.lobbyServer().pendingCount() == 0); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(model.lobbyServer().isOpened());
    ASSERT_EQ(model.lobbyServer().pendingCount(), 0u);
    model.login("alice", "pw", "", '_', nullptr);
    int balanceWindow = 0;
    model.requestBalance(&balanceWindow);
    ASSERT_TRUE(model.lobbyServer().isLoginPending());
    ASSERT_EQ(model.lobbyServer().pendingCount(), 1u);
    ASSERT_TRUE(model.isRequestPending(37, 1));
    takeNotifications();

    model.resetPlayer();
    EXPECT_FALSE(model.lobbyServer().isLoginPending());
    EXPECT_FALSE(model.lobbyServer().isLoggedIn());
    EXPECT_EQ(model.lobbyServer().pendingCount(), 0u);
    // The dropped request is no longer pending (it would time out later) and its window is
    // no longer busy; nobody was logged in, so no 15.
    EXPECT_FALSE(model.isRequestPending(37, 1));
    std::size_t busyEnds = 0;
    std::size_t playerChanged = 0;
    for (const auto& note : takeNotifications())
    {
        busyEnds += note->type() == NTBusyEnd && note->requester() == &balanceWindow ? 1 : 0;
        playerChanged += note->type() == NTPlayerChanged ? 1 : 0;
    }
    EXPECT_EQ(busyEnds, 1u);
    EXPECT_EQ(playerChanged, 0u);
    EXPECT_EQ(room.expectNone("lobby", "GetBalance", {}, 300), "");
}

TEST_F(SessionResetTest, TheClubsGoWithThePlayerEvenWhenNobodyIsLoggedIn)
{
    CClubInfo club;
    club.m_id = 5;
    model.clubs().updateClub(club);
    model.clubs().setClubTables(5, {100}, {});
    model.clubs().setTableClub(100, 5);
    takeNotifications();

    model.resetPlayer();
    EXPECT_EQ(model.clubs().getClubInfo(5).m_id, 0u);
    EXPECT_TRUE(model.clubs().getClubTableIds(5).empty());
    // The table index survives, so a window can still tell which club a table was.
    EXPECT_EQ(model.clubs().getClubIdOfTable(100), 5u);
    std::size_t playerChanged = 0;
    std::size_t clubsCleared = 0;
    for (const auto& note : takeNotifications())
    {
        playerChanged += note->type() == NTPlayerChanged ? 1 : 0;
        clubsCleared += note->type() == NTClubsChanged ? 1 : 0;
    }
    EXPECT_EQ(playerChanged, 0u);
    EXPECT_EQ(clubsCleared, 1u);
}

TEST_F(SessionResetTest, ALoggedInPlayerIsClearedAndAnnouncedWithTheSocialSignInWhenThereIsOne)
{
    struct Case
    {
        const char* provider;
        const char* token;
        bool carriesSignIn;
    };
    for (const Case c : {Case{"google", "access-token", true}, Case{"", "", false}, Case{"google", "", false}})
    {
        SCOPED_TRACE(c.provider);
        logInPlayer(c.provider, c.token);
        model.miniConfig().setPreviousAuthentication("stored-session");
        takeNotifications();

        model.resetPlayer();
        const auto changed = notificationsOf(NTPlayerChanged);
        ASSERT_EQ(changed.size(), 1u);
        EXPECT_EQ(changed[0]->params().count("oauth_access_token") == 1, c.carriesSignIn);
        EXPECT_EQ(changed[0]->params().count("oauth_identity_provider") == 1, c.carriesSignIn);
        if (c.carriesSignIn)
        {
            EXPECT_EQ(changed[0]->param("oauth_access_token"), CStringUtf8("access-token"));
            EXPECT_EQ(changed[0]->param("oauth_identity_provider"), CStringUtf8("google"));
        }
        EXPECT_FALSE(model.loginState().isLoggedIn());
        EXPECT_EQ(model.currentPlayerId(), 0u);
        EXPECT_EQ(model.playerState().getBalance('R'), 0);
        EXPECT_EQ(model.playerState().getAccessToken(), CStringUtf8());
        EXPECT_EQ(model.playerState().getAccountInfo().nickName, CStringUtf8());
        EXPECT_EQ(model.playerState().getAccountInfo().preferedCurrencyId, 0u);
        EXPECT_EQ(model.lastSessionToken(), CStringUtf8("stored-session"));

        // A second reset finds nobody logged in.
        model.resetPlayer();
        EXPECT_TRUE(notificationsOf(NTPlayerChanged).empty());
    }
}

TEST_F(SessionResetTest, ALostLobbyConnectionResetsThePlayerTheLoginAndTheLiveTournamentData)
{
    logInPlayer("", "");
    model.loginState().setConfigured(true);
    model.loginState().setLoginName("alice");
    model.loginState().setTimeStamp("2026-12-14 03:00:00");
    model.tournaments().setTournamentTables(12, {100, 101});
    model.tournaments().setTournamentTables(13, {102});
    takeNotifications();

    model.resetOnDisconnect();
    std::size_t playerChanged = 0;
    std::size_t tournamentsChanged = 0;
    for (const auto& note : takeNotifications())
    {
        playerChanged += note->type() == NTPlayerChanged ? 1 : 0;
        tournamentsChanged += note->type() == NTTournamentsListChanged ? 1 : 0;
    }
    EXPECT_EQ(playerChanged, 1u);
    EXPECT_EQ(tournamentsChanged, 1u);
    EXPECT_FALSE(model.loginState().isConfigured());
    EXPECT_FALSE(model.loginState().isLoggedIn());
    EXPECT_EQ(model.loginState().timeStamp(), CStringUtf8("0000-00-00 00:00:00"));
    // The credentials stay for the login after the reconnect.
    EXPECT_EQ(model.loginState().loginName(), CStringUtf8("alice"));
    EXPECT_EQ(model.currentPlayerId(), 0u);
    EXPECT_TRUE(model.tournaments().getTournamentTableIds(12).empty());
    EXPECT_TRUE(model.tournaments().getTournamentTableIds(13).empty());

    // Nothing live any more: a second loss posts neither (the emptied clubs cache still says so).
    model.resetOnDisconnect();
    for (const auto& note : takeNotifications())
    {
        EXPECT_NE(note->type(), NTPlayerChanged);
        EXPECT_NE(note->type(), NTTournamentsListChanged);
    }
}

}  // namespace
}  // namespace Poker::cdm::zad_session_reset_test
