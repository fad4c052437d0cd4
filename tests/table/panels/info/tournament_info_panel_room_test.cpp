// The tournament information panel's prize distribution at the scripted room, through the
// program's own application object: the request the panel sends when it starts and when the
// tournament changes, and the rows the room's answer leaves.

#include <QApplication>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/notification_pump.h"
#include "app/ui_idiom.h"
#include "config/core/string_bundle.h"
#include "config/core/value_text_converters.h"
#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "datamodel/login_state.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "datamodel/server_address.h"
#include "datamodel/tables_cache.h"
#include "datamodel/tournaments_cache.h"
#include "gui/poker_dialog_bases.h"
#include "gui/skins_manager.h"
#include "protocol/core/message.h"
#include "protocol/core/vector_field_descriptor.h"
#include "scl/screen_size.h"
#include "table/gamedata/game_data_helper.h"
#include "table/panels/info/info_panel_owner.h"
#include "table/panels/info/table_tournament_info_panel.h"
#include "tests/app/idle_app_manager_helper.h"
#include "tests/app/manager/app_manager_fixture.h"
#include "tests/support/game_room.h"
#include "tests/support/http_server.h"
#include "tests/support/room_script.h"
#include "tests/support/test_skin.h"
#include "tests/table/panels/info/info_panel_test_support.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_tournament_info_panel_room_test
{

namespace
{

using Poker::forms::ITableTournamentInfoPanel;
using zad::base::CStringUtf8;
using zad::test::GameRoom;
using zad::test::RoomMessage;
using zad::test::RoomRule;
using zad::test::RoomScript;
using PrizeRows = Poker::CVectorFieldDescriptor<Poker::CTournamentPrizeDistribution>::Holder;

// The table id also serves as the skin key, cast to a pointer that is never followed. The skin
// loaded in SetUp is found again by the host through the same value.
constexpr std::uint32_t kTable = 77;
constexpr std::uint32_t kTournament = 4242;

Poker::CTournamentPrizeDistribution prize(std::uint32_t from, std::uint32_t to, std::int64_t main)
{
    Poker::CTournamentPrizeDistribution row;
    row.m_placeFrom = from;
    row.m_placeTo = to;
    row.m_mainPrizeAmount = main;
    return row;
}

// Connects a real client data model to a scripted room and opens the panel in a host dialog. The
// test then sees the request leave and the rows change without calling rebuildRows() or the reply
// handler itself.
class PanelRoomTest : public managertest::AppManagerHomeTest
{
protected:
    void SetUp() override
    {
        AppManagerHomeTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone. Without this check
        // the code below would go on with a fixture that is not ready.
        if (HasFatalFailure())
            return;
        // The idiom, the screen size and the text converters are global settings. They are put in
        // place before the manager and the panel are created.
        Poker::cc::setUiIdiom(Poker::cc::kIdiomDesktop);
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(1920, 1080));
        initValueTextConverters();
        manager = std::make_unique<managertest::RecordingManager>(&helper, programPath(), runPath());
        // The configuration is shared by the whole process, so the old value is kept and TearDown
        // writes it back.
        simpleSocket = config()->enableSimpleSocket();
        config()->setEnableSimpleSocket(true);
        manager->initDataModel(false);
        ASSERT_NE(manager->dataModel(), nullptr);
        manager->passThrough = true;
        // The skin is loaded under this table's key before a panel exists, because the host's
        // resource loader comes from it.
        Poker::gui::CClientTableSkinsManager::instance()
            .getOrCreate(reinterpret_cast<const void*>(static_cast<std::uintptr_t>(kTable)))
            .loadSkin(CStringUtf8((zad::test::testSkinContentPath() + "skins/table/base").c_str()));
        manager->notificationPump()->release();
        // The rule reads prizes when a request arrives, not when it is added. A test can therefore
        // change the list between two requests and get a different answer to the second.
        room.addRule(RoomRule::on("TournamentPrizeDistributionRequest")
                         .withReply(
                             [this](const RoomMessage& m)
                             {
                                 auto reply = GameRoom::create("TournamentPrizeDistributionResponse");
                                 // The reply carries the id of the request it answers, which ties
                                 // it to the panel's request.
                                 reply->uintHolder("srcMsgId").setValue(m.message->id());
                                 for (const auto& row : prizes)
                                     reply->holderAs<PrizeRows>("distributionTable").append(row);
                                 return reply;
                             }));
        zad::test::RoomScriptOptions scriptOptions;
        script = std::make_unique<RoomScript>(room, http, std::move(scriptOptions));
        script->installLogin();
        model().connectToLobby(Poker::cdm::CServerAddress("127.0.0.1", room.port("lobby")));
        // Logging in waits until the connection is configured, and the data below waits until the
        // login is done. Both waits keep the event loop running, and on a timeout the room's last
        // messages are printed.
        ASSERT_TRUE(infotest::spinUntil([&] { return model().loginState().isConfigured(); }, 5000))
            << room.lastMessagesText();
        model().login(CStringUtf8("alice"), CStringUtf8("secret"), CStringUtf8(), '_', nullptr);
        ASSERT_TRUE(infotest::spinUntil([&] { return model().loginState().isLoggedIn(); }, 5000))
            << room.lastMessagesText();

        // The panel needs the table and its tournament in the cache, linked by m_tour. With either
        // one unknown it would have no rows, and places-paid could not appear.
        Poker::CTableInfo table;
        table.m_id = kTable;
        table.m_tour = kTournament;
        table.m_name = "Final 3";
        table.m_gameType = 'H';
        table.m_potType = 'U';
        table.m_seats = 6;
        table.m_moneyType = 'T';
        model().tables().setTablePermanent(kTable, table);
        Poker::CTournamentInfoEx record;
        record.m_id = kTournament;
        record.m_plrs = {10, 20, 0};
        model().tournaments().applyTournamentInfoEx(record);
        gameData = std::make_unique<Poker::gui::CGameDataHelper>(table, 0, &model(), false, false);
        // The owner holds plain pointers to the model, the pump and the helper. They have to
        // outlive the panel, which sets the order in TearDown.
        owner.model = &model();
        owner.feed = manager->notificationPump();
        owner.helper = gameData.get();
    }
    // Takes things down against the order of their creation: the panel, its host, the game data,
    // the manager with the data model, then the room script.
    void TearDown() override
    {
        // The host is asked to destroy the panel while it still exists itself. Both pointers are
        // still null when SetUp stopped early or the test never opened a panel.
        if (host != nullptr && made != nullptr)
            host->destroyPanel(made);
        host.reset();
        gameData.reset();
        manager.reset();
        script.reset();
        // Objects given to deleteLater() wait for the event loop, which no longer runs here. Their
        // deletion is forced now, before the skin managers they may still use are removed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Poker::gui::CClientTableSkinsManager::instance().removeOwnedManagers();
        config()->setEnableSimpleSocket(simpleSocket);
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(0, 0));
    }

    static Poker::common::CPokerConfiguration* config()
    {
        return Poker::common::CPokerConfiguration::instance();
    }
    // Valid from initDataModel() until TearDown resets the manager; outside that span there is
    // nothing to dereference.
    Poker::cdm::CClientDataModel& model() { return *manager->dataModel(); }

    // Opens the panel the way a window does: a shown host first, then the panel through the host.
    // The returned pointer is borrowed, and it is null if no panel was made.
    ITableTournamentInfoPanel* open()
    {
        host = std::make_unique<Host>(&model(), manager->notificationPump());
        host->createTopLevel(nullptr);
        host->showWindow(true);
        // Set before createPanel(), because the factory inside the lambda is given the owner and
        // nothing else.
        owner.holder = host.get();
        // The host gets a function, not a finished panel, and calls it when it is ready. The
        // result is kept in made so that TearDown can give it back to the host.
        made = host->createPanel(
            host.get(),
            [&]() -> Poker::gui::IPokerPanel* {
                return dynamic_cast<Poker::gui::IPokerPanel*>(
                    ITableTournamentInfoPanel::createInstance(&owner));
            },
            false, false);
        if (made != nullptr)
            made->panelWindow()->showWindow(true);
        return dynamic_cast<ITableTournamentInfoPanel*>(made);
    }
    // Reads the rows as they are and does not rebuild them. A change seen here was therefore made
    // by the panel itself, after the reply.
    bool hasRow(ITableTournamentInfoPanel* panel, const std::string& key)
    {
        for (const CStringUtf8& row : panel->rowKeys())
            if (infotest::str(row) == key)
                return true;
        return false;
    }

    // Acts as the parent dialog and as the holder of panels at once, so one object serves both as
    // the owner's holder and as the first argument of createPanel().
    class Host : public Poker::gui::CWidgetPokerDialog, public Poker::gui::CPokerDialogsHolder
    {
    public:
        Host(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* feed)
            : CWidgetPokerDialog(model, feed, nullptr, false)
        {
        }
        CStringUtf8 getSkinNodeName() const override { return "/info_panels_host"; }
        CStringUtf8 getDialogId() const override { return "info panels host"; }
        // Has to use the same key as the loadSkin() call in SetUp; another key would reach a
        // manager without that skin.
        Poker::gui::CResLoader& getResLoader() override
        {
            return Poker::gui::CClientTableSkinsManager::instance()
                .getOrCreate(reinterpret_cast<const void*>(static_cast<std::uintptr_t>(kTable)))
                .getResLoader();
        }
    };

    zad::test::IdleAppManagerHelper helper;
    std::unique_ptr<managertest::RecordingManager> manager;
    GameRoom room{{RoomScript::lobbyServer(), zad::test::RoomServerOptions{"game1"}}};
    zad::test::HttpServer http;
    std::unique_ptr<RoomScript> script;
    std::unique_ptr<Poker::gui::CGameDataHelper> gameData;
    infotest::TestOwner owner;
    std::unique_ptr<Host> host;
    // Not an owning pointer: the panel is released through destroyPanel(), never by delete.
    Poker::gui::IPokerPanel* made = nullptr;
    std::vector<Poker::CTournamentPrizeDistribution> prizes;
    bool simpleSocket = false;
};

// Follows the panel from its start to a change of the tournament. It has to send the request by
// itself both times, and the rows have to follow each answer.
TEST_F(PanelRoomTest, ThePanelAsksForThePrizesAndShowsThePaidPlacesOfTheAnswer)
{
    // Three rows are sent and two are expected, since places 4 to 9 carry no prize. The wait for a
    // size of 2 therefore covers both the arrival and the filtering.
    prizes = {prize(1, 1, 500), prize(2, 3, 200), prize(4, 9, 0)};
    ITableTournamentInfoPanel* panel = open();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(room.waitFor("lobby", "TournamentPrizeDistributionRequest",
                             zad::test::fieldIs("tournamentId", std::to_string(kTournament)), 5000))
        << room.lastMessagesText();
    ASSERT_TRUE(infotest::spinUntil([&] { return panel->prizeDistribution().size() == 2; }, 5000));
    EXPECT_TRUE(hasRow(panel, "places-paid"));

    // The tournament changes: asked again; an answer without a prize takes the row away.
    prizes = {prize(1, 1, 0)};
    Poker::cdm::CNotification changed(Poker::cdm::NTTournamentChanged, kTournament);
    // The notification is handed straight to the panel's dialog interface, so this step does not
    // depend on the pump delivering it.
    dynamic_cast<Poker::gui::IPokerDialog*>(panel)->handleNotification(changed);
    ASSERT_TRUE(room.waitFor("lobby", "TournamentPrizeDistributionRequest",
                             zad::test::fieldIs("tournamentId", std::to_string(kTournament)), 5000))
        << room.lastMessagesText();
    // The request can be seen at the room before its answer has been handled by the panel. The row
    // is checked after this wait, otherwise the old places-paid row could still be there.
    ASSERT_TRUE(infotest::spinUntil([&] { return panel->prizeDistribution().empty(); }, 5000));
    EXPECT_FALSE(hasRow(panel, "places-paid"));
}

}  // namespace

}  // namespace zad_tournament_info_panel_room_test
