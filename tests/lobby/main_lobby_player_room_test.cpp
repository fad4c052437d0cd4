// The lobby's player area against the scripted room: the details the room sends after the login
// fill it, and the player's picture, asked for at each refresh, comes from the room's web server.
#include "lobby/main_lobby.h"

#include <QApplication>
#include <QBuffer>
#include <QColor>
#include <QElapsedTimer>
#include <QEvent>
#include <QImage>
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
#include "gui/avatars.h"
#include "gui/skins_manager.h"
#include "lobby/lobby_panel_factories.h"
#include "scl/image.h"
#include "scl/screen_size.h"
#include "tests/app/idle_app_manager_helper.h"
#include "tests/lobby/lobby_room_surroundings.h"
#include "tests/support/game_room.h"
#include "tests/support/http_server.h"
#include "tests/support/room_script.h"
#include "tests/support/spin_until.h"
#include "tests/support/test_skin.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_main_lobby_player_room_test
{

namespace
{

using Poker::forms::CLobbyPanelFactories;
using Poker::forms::CMainLobby;
using zad::base::CStringUtf8;
using zad::test::HttpAnswer;
using zad::test::RoomScript;

using zad::test::spinUntil;

std::string str(const CStringUtf8& text)
{
    return std::string(text.c_str(), text.size());
}

// A 64 x 64 picture of one colour, as PNG bytes.
std::string pngOf(const QColor& colour)
{
    QImage image(64, 64, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

class PlayerLobby : public CMainLobby
{
public:
    using CMainLobby::CMainLobby;
    using CMainLobby::m_lblCapPlayMoney;
    using CMainLobby::m_lblPlayerNick;
    using CMainLobby::m_lblRating;
    using CMainLobby::m_stPlayerAvatar;
};

class MainLobbyPlayerRoomTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_saved = lobbytest::enterLobbyRoomSurroundings("test_lobby_main_lobby_player_room", m_dir);
        app = std::make_unique<Poker::cc::CAppManager>(
            &helper, CStringUtf8((m_dir.path() + "/program/").toUtf8().constData()), m_dir.path() + "/run");
        app->initDataModel(false);
        // The avatars' cache, its downloader and the store the pictures are read from.
        app->initPlayerData();
        ASSERT_NE(app->avatarCacheFolder(), nullptr);
        m_store = std::make_unique<Poker::gui::CAvatarCacheStore>(*app->avatarCacheFolder());
        Poker::gui::setAvatarStore(m_store.get());
        app->notificationPump()->release();
        Poker::forms::setLobbyPanelFactories(CLobbyPanelFactories());
    }
    void TearDown() override
    {
        if (lobby)
        {
            lobby->close(-1);
            lobby.reset();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (Poker::gui::avatarStore() == m_store.get())
            Poker::gui::setAvatarStore(nullptr);
        m_store.reset();
        app.reset();
        lobbytest::leaveLobbyRoomSurroundings(m_saved);
    }

    bool pumpUntil(const std::function<bool()>& done, int milliseconds = 15000)
    {
        return spinUntil(
            [&] {
                app->notificationPump()->work();
                return done();
            },
            milliseconds);
    }

    zad::test::IdleAppManagerHelper helper;
    std::unique_ptr<Poker::cc::CAppManager> app;
    std::unique_ptr<PlayerLobby> lobby;
    std::unique_ptr<Poker::gui::CAvatarCacheStore> m_store;
    zad::test::GameRoom m_room{{RoomScript::lobbyServer()}};
    zad::test::HttpServer m_http{HttpAnswer::respond(404, "")};

private:
    QTemporaryDir m_dir;
    lobbytest::SavedSurroundings m_saved;
};

// Logged in at the room: the nick, the rating and the play-money caption come from the room's
// lists; the refresh asks for the player's picture, which the room's web server sends, and the
// avatar then shows it (its own colour, no initials).
TEST_F(MainLobbyPlayerRoomTest, TheRoomsDetailsAndPictureFillTheArea)
{
    m_http.routePrefix("/avatars/", HttpAnswer::respond(200, pngOf(QColor("#c03030")),
                                                        {{"Content-Type", "image/png"}}));
    RoomScript script(m_room, m_http, {});
    script.installLogin();
    script.installLobbyLists();
    app->dataModel()->connectToLobby(Poker::cdm::CServerAddress("127.0.0.1", m_room.port("lobby")));
    ASSERT_TRUE(pumpUntil([&] { return app->dataModel()->loginState().isConfigured(); })) << m_room.lastMessagesText();
    lobby = std::make_unique<PlayerLobby>(app->dataModel(), app->notificationPump());
    lobby->createTopLevel(nullptr);
    ASSERT_TRUE(lobby->isValid());
    EXPECT_TRUE(lobby->m_stPlayerAvatar.isHidden());

    app->login(CStringUtf8("alice"), CStringUtf8("secret"), CStringUtf8(), '_', nullptr);
    ASSERT_TRUE(pumpUntil([&] { return !lobby->m_lblPlayerNick.text().empty(); })) << m_room.lastMessagesText();
    EXPECT_EQ(str(lobby->m_lblPlayerNick.text()), "Player alice");
    EXPECT_EQ(str(lobby->m_lblRating.text()), "Bronze");
    EXPECT_EQ(str(lobby->m_lblCapPlayMoney.text()), "Play chips:");
    EXPECT_FALSE(lobby->m_stPlayerAvatar.isHidden());

    const auto centre = [&]() -> std::string {
        if (lobby->m_stPlayerAvatar.images().isEmpty())
            return "";
        const QImage cell = lobby->m_stPlayerAvatar.images().at(0, 0).pixmap().toImage();
        return cell.isNull() ? "" : cell.pixelColor(cell.width() / 2, cell.height() / 4).name().toStdString();
    };
    ASSERT_TRUE(pumpUntil([&] { return centre() == "#c03030"; })) << centre() << " after "
                                                                  << m_http.requests().size() << " requests";
    // The player's own picture carries no initials: its middle keeps the picture's colour.
    const QImage cell = lobby->m_stPlayerAvatar.images().at(0, 0).pixmap().toImage();
    EXPECT_EQ(cell.pixelColor(cell.width() / 2, cell.height() / 2).name().toStdString(), "#c03030");
    EXPECT_EQ(m_http.requests("/avatars/").size(), m_http.requests().size());
}

}  // namespace

}  // namespace zad_main_lobby_player_room_test
