#pragma once

// The application object logged in at the table-move room (tournament_move_room_script.h) with
// the tournament listed, and a helper that opens a window of the test's kind for every table
// under the entry of the opening record. The test gives the window kind (how it is made) and
// the skins its windows read.

#include <cstdint>
#include <memory>
#include <vector>

#include <QCoreApplication>
#include <QSize>

#include "app/app_manager_helper.h"
#include "app/notification_pump.h"
#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "datamodel/game_servers.h"
#include "datamodel/login_state.h"
#include "datamodel/server_address.h"
#include "datamodel/tournaments_cache.h"
#include "tests/app/idle_app_manager_helper.h"
#include "tests/app/manager/app_manager_fixture.h"
#include "tests/support/game_room.h"
#include "tests/support/http_server.h"
#include "tests/support/room_script.h"
#include "tests/support/table_graphics_fixture.h"
#include "tests/support/table_scene_kit.h"
#include "tests/table/common/table_common_room.h"
#include "tests/table/common/tournament_move_room_script.h"

namespace tablewindowtest
{

// `Maker::make(model, pump, table, entry, holder)` gives a window not yet shown.
template <typename Maker>
class MoveWindowHelper : public zad::test::IdleAppManagerHelper
{
public:
    using Window = typename Maker::Window;
    Poker::gui::IPokerDialog* openTable(Poker::cdm::CClientDataModel* model, Poker::cc::CNotificationPumpBase* pump,
                                        const Poker::CTableInfo& table, const void* extra,
                                        Poker::gui::CPokerDialogsHolder* holder) override
    {
        const auto* opening = static_cast<const Poker::cc::CTableOpenExtra*>(extra);
        windows.push_back(Maker::make(model, pump, table, opening != nullptr ? opening->entryIndex : 0, holder));
        Window* window = windows.back().get();
        window->setAppManager(app);
        window->setAnimation(false);
        zad::test::openHost(*window, QSize(zad::test::kTableWidth, zad::test::kTableHeight));
        return window;
    }
    Window* windowAt(std::uint32_t table) const
    {
        for (const auto& window : windows)
            if (window->isValid() && window->windowTableId() == table)
                return window.get();
        return nullptr;
    }
    Poker::cc::CCoreAppManager* app = nullptr;
    std::vector<std::unique_ptr<Window>> windows;
};

template <typename Maker>
class TournamentMoveRoomTest : public managertest::AppManagerHomeTest
{
protected:
    void SetUp() override
    {
        zad::test::ensureSceneApplication();
        AppManagerHomeTest::SetUp();
        if (HasFatalFailure())
            return;
        Maker::loadSkins();
        config()->setEnableSimpleSocket(true);
        script = std::make_unique<zad::test::RoomScript>(room, http, roomOptions());
        script->installLogin();
        script->installLobbyLists();
        script->installTables();
        manager = std::make_unique<managertest::RecordingManager>(&helper, programPath(), runPath());
        manager->passThrough = true;
        helper.app = manager.get();
        manager->initDataModel(false);
        ASSERT_NE(manager->dataModel(), nullptr);
        manager->notificationPump()->release();

        Poker::cdm::CClientDataModel& model = *manager->dataModel();
        model.connectToLobby(Poker::cdm::CServerAddress("127.0.0.1", room.port("lobby")));
        model.login("alice", "s3cret", "", '_', nullptr);
        ASSERT_TRUE(commontest::eventually(
            [&] { return model.loginState().isLoggedIn() && model.gameServers().isAppServerConnected(); }))
            << room.lastMessagesText();
        model.requestTournamentsList(listedType(), nullptr);
        ASSERT_TRUE(commontest::eventually(
            [&] { return model.tournaments().getTournamentInfo(kMoveTournament).m_id == kMoveTournament; }))
            << room.lastMessagesText(10);
    }
    // The room's tournament and tables, and the type of the tournaments list the client asks for.
    virtual zad::test::RoomScriptOptions roomOptions() const { return tournamentMoveScript(); }
    virtual char listedType() const { return 'S'; }
    void TearDown() override
    {
        // The windows close before the pump they report to, quietly (-1: no leave question).
        for (const auto& window : helper.windows)
            if (window->isValid())
                window->closeTableWindow(-1);
        QCoreApplication::processEvents();
        helper.windows.clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        manager.reset();
        script.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        config()->setEnableSimpleSocket(simpleSocket);
    }
    static Poker::common::CPokerConfiguration* config() { return Poker::common::CPokerConfiguration::instance(); }

    // The room seats the player's first entry at the table.
    void seatedDown(std::uint32_t table) { pushTournamentSeatedDown(room, *script, table); }

    MoveWindowHelper<Maker> helper;
    std::unique_ptr<managertest::RecordingManager> manager;
    bool simpleSocket = config()->enableSimpleSocket();
    zad::test::GameRoom room{{zad::test::RoomScript::lobbyServer(), zad::test::RoomServerOptions{"game1"}}};
    zad::test::HttpServer http;
    std::unique_ptr<zad::test::RoomScript> script;
};

}  // namespace tablewindowtest
