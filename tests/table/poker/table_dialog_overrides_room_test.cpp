// The poker table window's own boxes go with a tournament player from table to table, at the
// scripted room: the room seats the player with TournamentSeatedDown, the application object
// opens a poker table window (on either back end) for the table, and when the room moves the
// player to another table the new window opens with the old window's boxes, the losing-hand muck
// through the window's option, and the old window closes.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <QCoreApplication>

#include "app/app_manager_helper.h"
#include "app/notification_pump.h"
#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "datamodel/game_servers.h"
#include "datamodel/login_state.h"
#include "datamodel/server_address.h"
#include "datamodel/tables_cache.h"
#include "datamodel/tournaments_cache.h"
#include "protocol/core/message.h"
#include "protocol/core/self_holder.h"
#include "protocol/core/serializer.h"
#include "protocol/core/vec_holder.h"
#include "protocol/records/table_info.h"
#include "scl/check_box.h"
#include "table/poker/table_dialog_impl.h"
#include "tests/app/idle_app_manager_helper.h"
#include "tests/app/manager/app_manager_fixture.h"
#include "tests/support/game_room.h"
#include "tests/support/http_server.h"
#include "tests/support/room_script.h"
#include "tests/table/tournament_move_room_script.h"
#include "tests/support/table_scene_kit.h"
#include "tests/table/poker/poker_table_test_skins.h"
#include "tests/table/poker/poker_table_test_support.h"

namespace
{

using Poker::forms::ITableDialogCommon;

constexpr std::uint32_t kTournament = tablewindowtest::kMoveTournament;
constexpr std::uint32_t kFirstTable = tablewindowtest::kMoveFirstTable;
constexpr std::uint32_t kSecondTable = tablewindowtest::kMoveSecondTable;

bool eventually(const std::function<bool()>& condition, int deadlineMs = 10000)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(deadlineMs);
    while (std::chrono::steady_clock::now() < deadline)
    {
        if (condition())
            return true;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return condition();
}


// The program's helper as far as tables go: the poker window of the back end for every table,
// on the manager's model and pump, under the entry of the opening record.
template <typename End>
class PokerWindowHelper : public zad::test::IdleAppManagerHelper
{
public:
    using Window = typename End::Window;
    Poker::gui::IPokerDialog* openTable(Poker::cdm::CClientDataModel* model, Poker::cc::CNotificationPumpBase* pump,
                                        const Poker::CTableInfo& table, const void* extra,
                                        Poker::gui::CPokerDialogsHolder* holder) override
    {
        const auto* opening = static_cast<const Poker::cc::CTableOpenExtra*>(extra);
        windows.push_back(std::make_unique<Window>(model, pump, table, holder));
        Window* window = windows.back().get();
        window->setAutoDelete(false);
        window->setAppManager(app);
        window->createGameData(table, opening != nullptr ? opening->entryIndex : 0, false);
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

template <typename End>
class PokerSeatOptionsRoomTest : public managertest::AppManagerHomeTest
{
protected:
    using Window = typename End::Window;
    void SetUp() override
    {
        zad::test::ensureSceneApplication();
        AppManagerHomeTest::SetUp();
        if (HasFatalFailure())
            return;
        pokertabletest::loadAllTableSkins();
        config()->setEnableSimpleSocket(true);
        script = std::make_unique<zad::test::RoomScript>(room, http, tablewindowtest::tournamentMoveScript());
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
        ASSERT_TRUE(
            eventually([&] { return model.loginState().isLoggedIn() && model.gameServers().isAppServerConnected(); }))
            << room.lastMessagesText();
        model.requestTournamentsList('S', nullptr);
        ASSERT_TRUE(eventually([&] { return model.tournaments().getTournamentInfo(kTournament).m_id == kTournament; }))
            << room.lastMessagesText(10);
    }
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
    void seatedDown(std::uint32_t table) { tablewindowtest::pushTournamentSeatedDown(room, *script, table); }

    PokerWindowHelper<End> helper;
    std::unique_ptr<managertest::RecordingManager> manager;
    bool simpleSocket = config()->enableSimpleSocket();
    zad::test::GameRoom room{{zad::test::RoomScript::lobbyServer(), zad::test::RoomServerOptions{"game1"}}};
    zad::test::HttpServer http;
    std::unique_ptr<zad::test::RoomScript> script;
};
using BothEnds = testing::Types<pokertabletest::WidgetsWindowEnd, pokertabletest::QuickWindowEnd>;
TYPED_TEST_SUITE(PokerSeatOptionsRoomTest, BothEnds, pokertabletest::WindowEndNames);

// The poker window's own boxes, by name.
template <typename Window>
std::vector<std::pair<const char*, Poker::scl::ICheckBox*>> ownBoxes(Window& window)
{
    return {{"sit out next big blind", window.m_chkSitOutNextBigBlind.get()},
            {"ante", window.m_chkAnte.get()},
            {"blind", window.m_chkBlind.get()},
            {"wait big blind", window.m_chkWaitBigBlind.get()},
            {"bank up", window.m_chkBankUp.get()},
            {"check fold", window.m_chkCheckFold.get()},
            {"fold", window.m_chkFold.get()},
            {"check call any", window.m_chkCheckCallAny.get()},
            {"check call", window.m_chkCheckCall.get()},
            {"bet raise any", window.m_chkBetRaiseAny.get()},
            {"bet raise", window.m_chkBetRaise.get()},
            {"stand pat", window.m_chkStandPat.get()},
            {"straddle", window.m_chkStraddle.get()},
            {"auto discard", window.m_chkAutoDiscard.get()}};
}

TYPED_TEST(PokerSeatOptionsRoomTest, ATableMoveCarriesThePokerWindowsOwnBoxes)
{
    using Window = typename TypeParam::Window;
    this->seatedDown(kFirstTable);
    Window* first = nullptr;
    ASSERT_TRUE(eventually([&] { return (first = this->helper.windowAt(kFirstTable)) != nullptr; }))
        << this->room.lastMessagesText(10);
    // Every other live box ticked, so that two boxes that traded places show.
    std::vector<std::string> liveNames;
    std::vector<bool> ticks;
    bool tick = true;
    for (const auto& [name, box] : ownBoxes(*first))
    {
        if (!ITableDialogCommon::isLive(box))
            continue;
        box->setChecked(tick, false);
        liveNames.push_back(name);
        ticks.push_back(tick);
        tick = !tick;
    }
    ASSERT_GE(liveNames.size(), 6u);
    // The muck box differs from the window's option: the box's state is what travels.
    ASSERT_TRUE(ITableDialogCommon::isLive(first->m_chkMuck.get()));
    const bool muck = !first->getMuckLosingHand();
    first->m_chkMuck->setChecked(muck, false);

    this->seatedDown(kSecondTable);
    Window* second = nullptr;
    ASSERT_TRUE(eventually([&] {
        second = this->helper.windowAt(kSecondTable);
        return second != nullptr && !first->isValid();
    })) << this->room.lastMessagesText(10);
    ASSERT_EQ(this->helper.windows.size(), 2u);

    std::size_t i = 0;
    for (const auto& [name, box] : ownBoxes(*second))
    {
        if (i < liveNames.size() && liveNames[i] == name)
        {
            ASSERT_TRUE(ITableDialogCommon::isLive(box)) << name;
            EXPECT_EQ(box->isChecked(), ticks[i]) << name;
            ++i;
        }
    }
    EXPECT_EQ(i, liveNames.size());
    EXPECT_EQ(second->getMuckLosingHand(), muck);
}

}  // namespace
