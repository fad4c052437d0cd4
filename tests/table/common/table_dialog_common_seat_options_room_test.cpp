// A tournament player's option boxes go with the player from table to table, at the scripted room:
// the room seats the player with TournamentSeatedDown, the application object opens the table's
// window (a common table window on either back end, made by the program's helper), and when the
// room moves the player to another table the new table's window opens with the old window's boxes,
// the share-prize box's state sent to the room for the new table, and the old window closes.

#include <gtest/gtest.h>

#include <memory>
#include <string>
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
#include "tests/app/idle_app_manager_helper.h"
#include "tests/app/manager/app_manager_fixture.h"
#include "tests/support/game_room.h"
#include "tests/support/http_server.h"
#include "tests/support/room_script.h"
#include "tests/table/tournament_move_room_script.h"
#include "tests/table/common/table_common_room.h"
#include "tests/table/common/table_common_window.h"

namespace
{

using namespace commontest;
using Poker::forms::ITableDialogCommon;

constexpr std::uint32_t kTournament = tablewindowtest::kMoveTournament;
constexpr std::uint32_t kFirstTable = tablewindowtest::kMoveFirstTable;
constexpr std::uint32_t kSecondTable = tablewindowtest::kMoveSecondTable;


// The program's helper as far as tables go: a common table window of the back end for every
// table, on the manager's model and pump, under the entry of the opening record.
template <typename End>
class WindowHelper : public zad::test::IdleAppManagerHelper
{
public:
    using Window = CommonTestWindow<End>;
    Poker::gui::IPokerDialog* openTable(Poker::cdm::CClientDataModel* model, Poker::cc::CNotificationPumpBase* pump,
                                        const Poker::CTableInfo& table, const void* extra,
                                        Poker::gui::CPokerDialogsHolder* holder) override
    {
        const auto* opening = static_cast<const Poker::cc::CTableOpenExtra*>(extra);
        CommonWindowOptions options;
        options.entry = opening != nullptr ? opening->entryIndex : 0;
        options.commonBinding = true;
        options.pump = pump;
        windows.push_back(std::make_unique<Window>(model, table, holder, options));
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

template <typename End>
class SeatOptionsRoomTest : public managertest::AppManagerHomeTest
{
protected:
    using Window = CommonTestWindow<End>;
    void SetUp() override
    {
        zad::test::ensureSceneApplication();
        AppManagerHomeTest::SetUp();
        if (HasFatalFailure())
            return;
        tablewindowtest::loadTableWindowTestSkins();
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
    // The player commands the room received, as "table:command".
    std::vector<std::string> playerCommands() const
    {
        std::vector<std::string> out;
        for (const zad::test::RoomMessage& message : room.messages())
            if (message.typeName == "PlayerCommand")
                out.push_back(message.field("tableId") + ":" + message.field("command"));
        return out;
    }

    WindowHelper<End> helper;
    std::unique_ptr<managertest::RecordingManager> manager;
    bool simpleSocket = config()->enableSimpleSocket();
    zad::test::GameRoom room{{zad::test::RoomScript::lobbyServer(), zad::test::RoomServerOptions{"game1"}}};
    zad::test::HttpServer http;
    std::unique_ptr<zad::test::RoomScript> script;
};
TYPED_TEST_SUITE(SeatOptionsRoomTest, BothEnds, EndNames);

TYPED_TEST(SeatOptionsRoomTest, ATableMoveOpensTheNewTablesWindowWithTheOldWindowsBoxes)
{
    using Window = CommonTestWindow<TypeParam>;
    this->seatedDown(kFirstTable);
    Window* first = nullptr;
    ASSERT_TRUE(eventually([&] { return (first = this->helper.windowAt(kFirstTable)) != nullptr; }))
        << this->room.lastMessagesText(10);
    Poker::scl::ICheckBox* const firstBoxes[] = {first->m_chkDealerChat.get(), first->m_chkSitOut.get(),
                                                  first->m_chkAutoRebuy.get(),  first->m_chkAutoRebuy2x.get(),
                                                  first->m_chkAutoAddon.get(),  first->m_chkSound.get(),
                                                  first->m_chkSharePrize.get()};
    for (Poker::scl::ICheckBox* box : firstBoxes)
        ASSERT_TRUE(ITableDialogCommon::isLive(box));
    // The player's choices at the first table; the sound box differs from the window's option.
    const bool sound = !first->getSound();
    const bool ticks[] = {true, true, false, true, true, sound, true};
    for (std::size_t i = 0; i < std::size(firstBoxes); ++i)
        firstBoxes[i]->setChecked(ticks[i], false);
    const std::vector<std::string> sentBefore = this->playerCommands();

    this->seatedDown(kSecondTable);
    Window* second = nullptr;
    ASSERT_TRUE(eventually([&] {
        second = this->helper.windowAt(kSecondTable);
        return second != nullptr && !first->isValid();
    })) << this->room.lastMessagesText(10);
    ASSERT_EQ(this->helper.windows.size(), 2u);
    EXPECT_EQ(this->manager->findPokerDialog("409_e", false), static_cast<Poker::gui::IPokerDialog*>(second));

    Poker::scl::ICheckBox* const secondBoxes[] = {second->m_chkDealerChat.get(), second->m_chkSitOut.get(),
                                                   second->m_chkAutoRebuy.get(),  second->m_chkAutoRebuy2x.get(),
                                                   second->m_chkAutoAddon.get(),  second->m_chkSound.get(),
                                                   second->m_chkSharePrize.get()};
    const char* const names[] = {"dealer chat", "sit out", "auto rebuy", "auto rebuy 2x", "auto add-on", "sound",
                                 "share prize"};
    for (std::size_t i = 0; i < std::size(secondBoxes); ++i)
    {
        // The sound goes through the window's option, not the box.
        if (secondBoxes[i] == second->m_chkSound.get())
            continue;
        ASSERT_TRUE(ITableDialogCommon::isLive(secondBoxes[i])) << names[i];
        EXPECT_EQ(secondBoxes[i]->isChecked(), ticks[i]) << names[i];
    }
    EXPECT_EQ(second->getSound(), sound);
    // The restored share-prize box tells the room at the new table, once; the first table heard
    // nothing of it.
    ASSERT_TRUE(eventually([&] { return this->playerCommands().size() > sentBefore.size(); }))
        << this->room.lastMessagesText(10);
    std::vector<std::string> sent = this->playerCommands();
    sent.erase(sent.begin(), sent.begin() + static_cast<std::ptrdiff_t>(sentBefore.size()));
    EXPECT_EQ(sent, std::vector<std::string>{"409:15"});
}

}  // namespace
