// Notifications posted to the data model's queue and carried by the pump to the poker table window
// watching a hand at the scripted room, on both back ends: the seat options the room reads after
// the client took a seat (only for this table and entry), and the client's insurance offer passed
// at once by a skin without the panels, with only real cards among the outs.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>

#include "app/game_options_holder.h"
#include "app/notification_pump_base.h"
#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "datamodel/game_servers.h"
#include "datamodel/login_state.h"
#include "datamodel/notification.h"
#include "datamodel/notification_queue.h"
#include "datamodel/server_address.h"
#include "datamodel/tables_cache.h"
#include "gui/poker_dialogs_holder.h"
#include "protocol/core/message.h"
#include "protocol/core/self_holder.h"
#include "protocol/gamestate/client_game_state.h"
#include "protocol/records/insurance_offer.h"
#include "gui/res_loader.h"
#include "scl/check_box.h"
#include "table/game_data_helper_base.h"
#include "table/poker/table_dialog_impl.h"
#include "tests/support/game_room.h"
#include "tests/support/hand_builder.h"
#include "tests/support/http_server.h"
#include "tests/support/room_script.h"
#include "tests/support/table_scene_kit.h"
#include "tests/table/common/table_common_room.h"
#include "tests/table/poker/poker_table_test_skins.h"
#include "tests/table/poker/poker_table_test_support.h"

namespace
{

using commontest::eventually;
using Poker::cdm::CNotification;
using zad::base::CStringUtf8;

constexpr std::uint32_t kTable = 731;
constexpr std::uint32_t kOtherTable = 732;
constexpr std::uint32_t kMe = 1001;
constexpr std::uint32_t kMySeat = 0;
constexpr std::uint32_t kBobSeat = 3;
constexpr std::uint32_t kStraddleTable = 0x20;

zad::test::RoomScriptOptions roomOptions()
{
    zad::test::RoomScriptOptions options;
    options.protocolVersion = 248;
    zad::test::ScriptTable table;
    table.id = kTable;
    table.name = "Notify";
    table.smallBlind = 5;
    table.bigBlind = 10;
    table.seats = 6;
    table.server = "game1";
    table.flags |= kStraddleTable;
    options.tables = {table};
    return options;
}

zad::test::RoomServerOptions gameServer()
{
    zad::test::RoomServerOptions options{"game1"};
    options.protocolVersion = 248;
    return options;
}

template <typename End>
class PokerNotifyRoomTest : public testing::Test
{
protected:
    using Window = typename End::Window;
    static void SetUpTestSuite() { pokertabletest::loadAllTableSkins(); }
    void SetUp() override
    {
        config()->setEnableSimpleSocket(true);
        script.installLogin();
        script.installLobbyLists();
        script.installTables();
        pump = std::make_unique<Poker::cc::CNotificationPumpBase>(&model, false);
        pump->release();
        model.connectToLobby(Poker::cdm::CServerAddress("127.0.0.1", room.port("lobby")));
        model.login("alice", "s3cret", "", '_', nullptr);
        ASSERT_TRUE(eventually(
            [this] { return model.loginState().isLoggedIn() && model.gameServers().isAppServerConnected(); }))
            << room.lastMessagesText();
        model.requestTablesList('H', true, nullptr);
        ASSERT_TRUE(eventually([this] { return model.tables().getTableInfo(kTable).m_id == kTable; }))
            << room.lastMessagesText(10);
    }
    void TearDown() override
    {
        window.reset();
        pump.reset();
        config()->setEnableSimpleSocket(simpleSocket);
    }
    static Poker::common::CPokerConfiguration* config() { return Poker::common::CPokerConfiguration::instance(); }

    // The window watching a hand in which the client sits at seat 0 against bob.
    void watchHand()
    {
        const Poker::CTableInfo info = model.tables().getTableInfo(kTable);
        window = std::make_unique<Window>(&model, pump.get(), info, &holder);
        window->setAutoDelete(false);
        window->createGameData(info, 0, false);
        window->setAnimation(false);
        ASSERT_TRUE(zad::test::openHost(*window, QSize(zad::test::kTableWidth, zad::test::kTableHeight)));
        QCoreApplication::processEvents();
        model.requestSubscribeTable(kTable, 0, "", nullptr);
        ASSERT_TRUE(eventually([this] { return script.watchers(kTable).size() == 1; })) << room.lastMessagesText(10);
        zad::test::HandBuilder b;
        b.table(kTable).seats(6).blinds(5, 10).sit(kMySeat, kMe, "alice", 1000).sit(kBobSeat, 12, "bob", 1000).client(kMySeat);
        b.button(kBobSeat).start();
        b.post(kBobSeat, "sb", 5).post(kMySeat, "bb", 10).deal(kMySeat, {"As", "Ad"}).deal(kBobSeat, {"7c", "7d"});
        ASSERT_EQ(script.playHand(kTable, b.build()), 1u);
        ASSERT_TRUE(eventually(
            [this]
            {
                window->moveToNextStep(false);
                const auto* helper = window->Poker::gui::ITableDialogBase::gameData();
                return helper != nullptr && helper->gameState() != nullptr && helper->gameState()->clientIdx == kMySeat;
            }));
    }
    // Posts to the data model's queue: the pump hands it to every window.
    void post(std::unique_ptr<CNotification> notification) { model.notifications().push(std::move(notification)); }
    std::unique_ptr<CNotification> seated(std::uint32_t table, std::uint32_t entry) const
    {
        auto n = std::make_unique<CNotification>(51);
        n->setObjectId(table);
        n->setIntParam(kMySeat);
        n->setUIntParam(entry);
        n->setRequester(static_cast<Poker::gui::IPokerDialog*>(window.get()));
        return n;
    }
    std::vector<zad::test::RoomMessage> received(const std::string& typeName) const
    {
        std::vector<zad::test::RoomMessage> out;
        for (zad::test::RoomMessage& message : room.messages())
            if (message.typeName == typeName)
                out.push_back(std::move(message));
        return out;
    }
    std::vector<std::string> commands() const
    {
        std::vector<std::string> out;
        for (const zad::test::RoomMessage& m : received("PlayerCommand"))
            if (m.field("tableId") == std::to_string(kTable))
                out.push_back(m.field("command"));
        return out;
    }

    bool simpleSocket = config()->enableSimpleSocket();
    zad::test::GameRoom room{{zad::test::RoomScript::lobbyServer(248), gameServer()}};
    zad::test::HttpServer http;
    zad::test::RoomScript script{room, http, roomOptions()};
    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    std::unique_ptr<Poker::cc::CNotificationPumpBase> pump;
    Poker::gui::CPokerDialogsHolder holder;
    std::unique_ptr<Window> window;
};

using Ends = testing::Types<pokertabletest::WidgetsWindowEnd, pokertabletest::QuickWindowEnd>;
TYPED_TEST_SUITE(PokerNotifyRoomTest, Ends, pokertabletest::WindowEndNames);

// Code 51 for this table and entry sends the automatic confirm, then the automatic straddle, as
// the window holds them; another table's or another entry's sends nothing.
TYPED_TEST(PokerNotifyRoomTest, TakingASeatSendsTheSeatOptionsForThisTableAndEntryOnly)
{
    this->watchHand();
    if (this->HasFatalFailure())
        return;
    struct Case
    {
        bool withConfirmBox;
        bool autoConfirm;
        bool autoStraddle;
        std::vector<std::string> sent;
    };
    // A Hold'em table has no automatic confirm box from its skin set-up: the test binds the box
    // from the skin as a Chinese-poker table would.
    const Case cases[] = {
        {false, false, false, {"28"}}, {true, false, false, {"33", "28"}}, {true, true, true, {"32", "26"}}};
    for (const Case& c : cases)
    {
        // The room's answers to the previous case's commands draw their states first: a drawn
        // state moves the boxes.
        eventually([] { return false; }, 300);
        auto* dialog = static_cast<Poker::gui::IPokerDialog*>(this->window.get());
        Poker::scl::ICheckBox* box = this->window->m_chkAutoConfirm.get();
        if (c.withConfirmBox && !pokertabletest::live(box))
            dialog->getResLoader().setupCheckBox(static_cast<Poker::scl::IWindow*>(this->window.get()), 11770,
                                                 dialog->getSkinNodeName() + "/chkautoconfirm", 0x40, CStringUtf8(), box);
        ASSERT_EQ(pokertabletest::live(this->window->m_chkAutoConfirm.get()), c.withConfirmBox);
        this->window->m_chkAutoConfirm->setChecked(c.autoConfirm, false);
        // The option alone: its own setter would send it at once.
        this->window->Poker::gui::CGameOptionsHolder::setAutoStraddle(c.autoStraddle);
        const std::size_t before = this->commands().size();
        // The others first: had they sent anything, it would come before this table's pair.
        this->post(this->seated(kOtherTable, 0));
        this->post(this->seated(kTable, 1));
        this->post(this->seated(kTable, 0));
        ASSERT_TRUE(eventually([&] { return this->commands().size() >= before + c.sent.size(); })) << this->room.lastMessagesText(10);
        const std::vector<std::string> all = this->commands();
        EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()), c.sent)
            << c.withConfirmBox << c.autoConfirm << c.autoStraddle << " " << testing::PrintToString(all);
    }
}

// A skin without the insurance panels: the client's own offer posted for this table is passed at
// once with both amounts 0; an out that is no card is not sent back; another table's offer and
// another seat's are left alone.
TYPED_TEST(PokerNotifyRoomTest, TheClientsOfferIsPassedWithOnlyRealCardsAmongTheOuts)
{
    pokertabletest::TableSkinWithout skin({"insurance_mini_panel", "insurance_full_panel"});
    this->watchHand();
    if (this->HasFatalFailure())
        return;
    const auto offer = [this](std::uint32_t table, std::uint32_t favourite)
    {
        Poker::CInsuranceOffer record;
        record.m_favSeatIdx = favourite;
        record.m_potIdx = 1;
        record.m_pot = 2000;
        record.m_timeout = 30;
        record.m_outs = {24, -3, 25};
        auto message = zad::test::GameRoom::create("InsuranceOffer");
        zad::test::GameRoom::setField(*message, "tableId", std::to_string(table));
        message->holderAs<Poker::CSelfHolder<Poker::CInsuranceOffer>>("offer").setValue(record);
        auto n = std::make_unique<CNotification>(9);
        n->setMessage(std::move(message));
        this->post(std::move(n));
    };
    offer(kOtherTable, kMySeat);
    offer(kTable, kBobSeat);
    offer(kTable, kMySeat);
    ASSERT_TRUE(eventually([this] { return !this->received("InsuranceDecision").empty(); }))
        << this->room.lastMessagesText(10);
    eventually([] { return false; }, 200);
    const std::vector<zad::test::RoomMessage> decisions = this->received("InsuranceDecision");
    ASSERT_EQ(decisions.size(), 1u);
    const zad::test::RoomMessage& d = decisions.front();
    EXPECT_EQ(d.field("tableId") + " " + d.field("potIdx") + " " + d.field("insuranceAmount") + " " +
                  d.field("subAmount"),
              std::to_string(kTable) + " 1 0 0");
    EXPECT_EQ(d.field("outs"), "array[ 2 ]\n      [0] => [unsigned int] 24\n      [1] => [unsigned int] 25");
}

}  // namespace
