#pragma once

// The seat tests' scripted room: a data model logged in at a room of twelve cash tables on one
// game server, table windows of the common class opened over it, and the messages the room got
// for a table; the round-trip fixture keeps the room's seats and brings the data model's
// notifications to the windows through a pump.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "app/manager/table_window.h"
#include "app/notification_pump_base.h"
#include "config/poker_configuration.h"
#include "datamodel/external_worker.h"
#include "datamodel/login_state.h"
#include "datamodel/notification.h"
#include "datamodel/server_address.h"
#include "datamodel/tables_cache.h"
#include "protocol/core/message.h"
#include "protocol/core/message_factory.h"
#include "protocol/gamestate/client_game_state.h"
#include "table/common/seat_money_dialogs.h"
#include "table/gamedata/game_data_helper_base.h"
#include "tests/support/game_room.h"
#include "tests/support/http_server.h"
#include "tests/support/room_script.h"
#include "tests/table/common/table_common_room.h"
#include "tests/table/common/table_common_window.h"

namespace seatroom
{

using namespace commontest;

constexpr std::uint32_t kMe = 1001;
constexpr std::uint32_t kFirstTable = 601;
constexpr std::uint32_t kTables = 12;

// The draining worker and the wait are the common room tests' (table_common_room.h).

// Cash tables 601 to 612 on the room's game server; 611 is a rapid table and 612 lets money go
// back.
inline zad::test::RoomScriptOptions scriptOptions()
{
    zad::test::RoomScriptOptions options;
    for (std::uint32_t i = 0; i < kTables; ++i)
    {
        zad::test::ScriptTable table;
        table.id = kFirstTable + i;
        table.name = "Seat " + std::to_string(i);
        table.server = "game1";
        options.tables.push_back(table);
    }
    options.tables[10].flags |= 0x100;
    options.tables[11].flags |= 0x400;
    return options;
}


using Window = CommonTestWindow<WidgetsEnd>;

class SeatRoomTest : public testing::Test
{
protected:
    explicit SeatRoomTest(zad::test::RoomScriptOptions options = scriptOptions())
        : script(room, http, std::move(options))
    {
    }
    static void SetUpTestSuite() { tablewindowtest::loadTableWindowTestSkins(); }
    void SetUp() override
    {
        config()->setEnableSimpleSocket(true);
        script.installLogin();
        script.installLobbyLists();
        script.installTables();
        model.setExternalWorker(&drain);
        model.connectToLobby(Poker::cdm::CServerAddress("127.0.0.1", room.port("lobby")));
        model.login("alice", "s3cret", "", '_', nullptr);
        ASSERT_TRUE(eventually([this] { return model.loginState().isLoggedIn(); }))
            << room.lastMessagesText();
        model.requestTablesList('H', true, nullptr);
        ASSERT_TRUE(
            eventually([this] { return model.tables().getTableInfo(kFirstTable).m_id == kFirstTable; }))
            << room.lastMessagesText(10);
    }
    void TearDown() override
    {
        windows.clear();
        model.setExternalWorker(nullptr);
        config()->setEnableSimpleSocket(simpleSocket);
    }
    static Poker::common::CPokerConfiguration* config()
    {
        return Poker::common::CPokerConfiguration::instance();
    }

    Window& open(std::uint32_t table, std::uint32_t flags = 0, std::uint32_t entry = 0)
    {
        Poker::CTableInfo info = model.tables().getTableInfo(table);
        info.m_flags = flags;
        info.m_blinds = {100, 200};
        CommonWindowOptions options;
        options.entry = entry;
        options.pump = feed;
        options.bind = bind;
        auto window = std::make_unique<Window>(&model, info, &holder, options);
        window->setAnimation(false);
        zad::test::openHost(*window, QSize(zad::test::kTableWidth, zad::test::kTableHeight));
        QCoreApplication::processEvents();
        windows.push_back(std::move(window));
        return *windows.back();
    }
    // Everything sent before has arrived once a later request has.
    void settle()
    {
        const std::size_t lists = count("GetTablesList");
        model.requestTablesList('H', true, nullptr);
        ASSERT_TRUE(eventually([this, lists] { return count("GetTablesList") > lists; }))
            << room.lastMessagesText(10);
    }
    std::size_t count(const std::string& typeName) const
    {
        std::size_t n = 0;
        for (const auto& message : room.messages()) n += message.typeName == typeName ? 1 : 0;
        return n;
    }
    // "<type> <field>=<value> ..." of the messages about a table, in order.
    std::vector<std::string> sentFor(std::uint32_t table, const std::vector<std::string>& fields) const
    {
        std::vector<std::string> out;
        for (const auto& message : room.messages())
        {
            if (message.field("tableId") != std::to_string(table) || message.typeName == "SelectTable" ||
                message.typeName == "GetTableState" || message.typeName == "SubscribeTable")
                continue;
            std::string line = message.typeName;
            for (const std::string& name : fields)
                if (message.hasField(name))
                    line += " " + name + "=" + message.field(name);
            out.push_back(line);
        }
        return out;
    }

    bool simpleSocket = config()->enableSimpleSocket();
    zad::test::GameRoom room{{zad::test::RoomScript::lobbyServer(), zad::test::RoomServerOptions{"game1"}}};
    zad::test::HttpServer http;
    zad::test::RoomScript script;
    Poker::cdm::CClientDataModel model{zad::base::CStringUtf8(), zad::base::CStringUtf8()};
    DrainingWorker drain{model};
    Poker::gui::CPokerDialogsHolder holder;
    std::vector<std::unique_ptr<Window>> windows;
    // The pump the windows hear the data model through; none: nothing reaches them.
    Poker::cc::INotificationFeed* feed = nullptr;
    // The members the windows opened next bind to their skin nodes.
    std::set<std::string> bind;
};

// The room keeps the seats and answers the seat requests; the windows hear the data model through
// a pump, so each step runs from the room's answer: the reservation asks for the range, the range
// opens the buy-in, and the seat shows in the window's game state.
class SeatRoundTripFixture : public SeatRoomTest
{
protected:
    using SeatRoomTest::SeatRoomTest;
    void SetUp() override
    {
        script.installSeating();
        SeatRoomTest::SetUp();
        if (HasFatalFailure())
            return;
        model.setExternalWorker(nullptr);
        pump = std::make_unique<Poker::cc::CNotificationPumpBase>(&model, false);
        pump->release();
        feed = pump.get();
    }
    void TearDown() override
    {
        windows.clear();
        pump.reset();
        SeatRoomTest::TearDown();
    }
    // A window watching the table, once its first game state is drawn.
    Window& watch(std::uint32_t table, std::uint32_t flags = 0, std::uint32_t entry = 0)
    {
        Window& window = open(table, flags, entry);
        model.requestSubscribeTable(table, entry, "", nullptr);
        EXPECT_TRUE(eventually([&] { return drawn(window).tableId == table; })) << room.lastMessagesText(10);
        return window;
    }
    // The window's drawn state, moved on to the latest the data model holds.
    static const Poker::CClientGameStateBase& drawn(Window& window)
    {
        window.moveToNextStep(false);
        static const Poker::CClientGameState none(0);
        const auto& state = window.Poker::gui::ITableDialogBase::gameData()->gameState();
        return state != nullptr ? *state : none;
    }
    // The window shows the player on that seat, bought in with that cash.
    bool seatedAt(Window& window, std::uint32_t seat, std::int64_t cash)
    {
        return eventually(
            [&]
            {
                const Poker::CClientGameStateBase& state = drawn(window);
                return state.clientIdx == seat && seat < state.seats.size() &&
                       (state.seats[seat].flags & Poker::CBaseSeat::kReserved) == 0 &&
                       state.seats[seat].cash == cash;
            });
    }

    std::unique_ptr<Poker::cc::CNotificationPumpBase> pump;
};

}  // namespace seatroom
