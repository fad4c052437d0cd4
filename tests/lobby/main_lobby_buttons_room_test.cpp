// The lobby's login-gated wallet button against the scripted room: the application object asks
// for the login, and the wallet opens once the room has logged the player in.
#include "lobby/main_lobby.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QSettings>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/manager/app_manager.h"
#include "app/notification_pump_base.h"
#include "app/ui_idiom.h"
#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "datamodel/login_state.h"
#include "datamodel/server_address.h"
#include "gui/skins_manager.h"
#include "lobby/lobby_panel_factories.h"
#include "scl/form.h"
#include "scl/screen_size.h"
#include "scl/window.h"
#include "tests/app/idle_app_manager_helper.h"
#include "tests/lobby/lobby_room_surroundings.h"
#include "tests/support/game_room.h"
#include "tests/support/http_server.h"
#include "tests/support/room_script.h"
#include "tests/support/spin_until.h"
#include "tests/support/test_skin.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_main_lobby_buttons_room_test
{

namespace
{

using Poker::forms::CLobbyPanelFactories;
using Poker::forms::CMainLobby;
using zad::base::CStringUtf8;
using zad::test::RoomScript;

using zad::test::spinUntil;

// The login dialog: logs the room's player in, or is cancelled.
class LoginHelper : public zad::test::IdleAppManagerHelper
{
public:
    bool showLoginDialog(Poker::cdm::CClientDataModel*, Poker::cc::CNotificationPumpBase*,
                         Poker::gui::IPokerDialog*) override
    {
        ++logins;
        if (cancel)
            return false;
        app->login(CStringUtf8("alice"), CStringUtf8("secret"), CStringUtf8(), '_', nullptr);
        return true;
    }
    Poker::cc::CAppManager* app = nullptr;
    bool cancel = false;
    int logins = 0;
};

// The wallet a later part of the client builds: it counts its showing.
class StandInWallet : public Poker::gui::CWidgetPokerPanel
{
public:
    StandInWallet(Poker::gui::CPokerDialogsHolder* holder, int& shows)
        : CWidgetPokerPanel(nullptr, nullptr, holder, true), m_shows(shows)
    {
    }
    CStringUtf8 getSkinNodeName() const override { return CStringUtf8("/mainlobby/info-button-panel"); }
    CStringUtf8 getDialogId() const override { return CStringUtf8("wallet"); }
    void showPanel() override { ++m_shows; }

private:
    int& m_shows;
};

class WalletLobby : public CMainLobby
{
public:
    using CMainLobby::CMainLobby;
    using CMainLobby::m_btnChat;
    using CMainLobby::m_btnWallet;
    using CMainLobby::m_walletPanel;
};

class MainLobbyButtonsRoomTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_saved = lobbytest::enterLobbyRoomSurroundings("test_lobby_main_lobby_buttons_room", m_dir);
        app = std::make_unique<Poker::cc::CAppManager>(
            &helper, CStringUtf8((m_dir.path() + "/program/").toUtf8().constData()), m_dir.path() + "/run");
        helper.app = app.get();
        app->initDataModel(false);
        app->notificationPump()->release();

        CLobbyPanelFactories factories;
        factories.wallet = [this](Poker::scl::WindowKind, CLobbyPanelFactories::Model, CLobbyPanelFactories::Pump,
                                  CLobbyPanelFactories::Holder owner,
                                  const CStringUtf8&) -> CLobbyPanelFactories::Panel {
            ++walletsMade;
            return CLobbyPanelFactories::Panel(new StandInWallet(owner, walletShows));
        };
        Poker::forms::setLobbyPanelFactories(factories);
    }
    void TearDown() override
    {
        if (lobby)
        {
            lobby->close(-1);
            lobby.reset();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Poker::forms::setLobbyPanelFactories(CLobbyPanelFactories());
        app.reset();
        lobbytest::leaveLobbyRoomSurroundings(m_saved);
    }

    bool pumpUntil(const std::function<bool()>& done, int milliseconds = 5000)
    {
        return spinUntil(
            [&] {
                app->notificationPump()->work();
                return done();
            },
            milliseconds);
    }
    // Connected and configured, not logged in; the lobby built on the application's model and
    // pump, so that it hears the login.
    void start(RoomScript& script)
    {
        script.installLogin();
        script.installLobbyLists();
        app->dataModel()->connectToLobby(Poker::cdm::CServerAddress("127.0.0.1", m_room.port("lobby")));
        ASSERT_TRUE(pumpUntil([&] { return app->dataModel()->loginState().isConfigured(); }))
            << m_room.lastMessagesText();
        lobby = std::make_unique<WalletLobby>(app->dataModel(), app->notificationPump());
        lobby->createTopLevel(nullptr);
        ASSERT_TRUE(lobby->isValid());
        ASSERT_TRUE(lobby->m_btnWallet.isValid());
    }

    LoginHelper helper;
    std::unique_ptr<Poker::cc::CAppManager> app;
    std::unique_ptr<WalletLobby> lobby;
    int walletsMade = 0;
    int walletShows = 0;
    zad::test::GameRoom m_room{{RoomScript::lobbyServer()}};
    zad::test::HttpServer m_http;

private:
    QTemporaryDir m_dir;
    lobbytest::SavedSurroundings m_saved;
};

// Logged out, the wallet asks for the login; once the room has logged the player in, the wallet
// opens without a second click, and only once.
TEST_F(MainLobbyButtonsRoomTest, TheWalletOpensOnceAfterTheLoginItAskedFor)
{
    RoomScript script(m_room, m_http, {});
    start(script);
    lobby->onClick(&lobby->m_btnWallet);
    EXPECT_EQ(helper.logins, 1);
    EXPECT_EQ(walletsMade, 0);
    ASSERT_TRUE(pumpUntil([&] { return walletShows == 1; })) << m_room.lastMessagesText();
    EXPECT_TRUE(app->dataModel()->loginState().isLoggedIn());
    EXPECT_EQ(walletsMade, 1);
    EXPECT_NE(lobby->m_walletPanel, nullptr);
    pumpUntil([] { return false; }, 300);
    EXPECT_EQ(walletShows, 1);
    EXPECT_EQ(helper.logins, 1);
}

// A cancelled login keeps nothing: a later login opens no wallet.
TEST_F(MainLobbyButtonsRoomTest, ACancelledLoginKeepsNothing)
{
    RoomScript script(m_room, m_http, {});
    start(script);
    helper.cancel = true;
    lobby->onClick(&lobby->m_btnWallet);
    EXPECT_EQ(helper.logins, 1);
    app->login(CStringUtf8("alice"), CStringUtf8("secret"), CStringUtf8(), '_', nullptr);
    ASSERT_TRUE(pumpUntil([&] { return app->dataModel()->loginState().isLoggedIn(); })) << m_room.lastMessagesText();
    pumpUntil([] { return false; }, 300);
    EXPECT_EQ(walletsMade, 0);
    EXPECT_EQ(walletShows, 0);

    // Logged in, the button acts at once.
    lobby->onClick(&lobby->m_btnWallet);
    EXPECT_EQ(walletsMade, 1);
    EXPECT_EQ(walletShows, 1);
    EXPECT_EQ(helper.logins, 1);
}

// The chat button makes the lobby chat once and hands it to the application object, which
// keeps it; a second click shows the same window again.
TEST_F(MainLobbyButtonsRoomTest, TheChatButtonMakesTheLobbyChatOnce)
{
    lobby = std::make_unique<WalletLobby>(app->dataModel(), app->notificationPump());
    lobby->createTopLevel(nullptr);
    ASSERT_TRUE(lobby->m_btnChat.isValid());
    EXPECT_EQ(app->lobbyChatDialog(), nullptr);
    lobby->onClick(&lobby->m_btnChat);
    Poker::gui::IPokerDialog* chat = app->lobbyChatDialog();
    ASSERT_NE(chat, nullptr);
    auto* form = dynamic_cast<Poker::scl::IForm*>(chat);
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->formWindow()->isValid());
    lobby->onClick(&lobby->m_btnChat);
    EXPECT_EQ(app->lobbyChatDialog(), chat);
    form->close(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    spinUntil([] { return false; }, 100);
}

}  // namespace

}  // namespace zad_main_lobby_buttons_room_test
