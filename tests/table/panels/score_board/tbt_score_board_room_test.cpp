// The score board at the scripted room, through the program's own application object and data
// model, with the room's lobby at protocol 201 (no insurance sums) and 202: the request the board
// sends when it opens and after the lobby comes back, the lists and insurance of the answer, and an
// answer without a table that changes nothing.

#include <QApplication>
#include <QFile>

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
#include "gui/poker_dialog_bases.h"
#include "gui/skins_manager.h"
#include "protocol/core/message.h"
#include "protocol/core/vector_field_descriptor.h"
#include "protocol/gamestate/client_game_state.h"
#include "scl/screen_size.h"
#include "table/gamedata/game_data_helper.h"
#include "table/panels/score_board/tbt_score_board_panel.h"
#include "tests/app/idle_app_manager_helper.h"
#include "tests/app/manager/app_manager_fixture.h"
#include "tests/support/game_room.h"
#include "tests/support/http_server.h"
#include "tests/support/room_script.h"
#include "tests/support/spin_until.h"
#include "tests/support/test_skin.h"
#include "utils/skinned/text_formatter.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_tbt_score_board_room_test
{

namespace
{

using Poker::forms::ITbtScoreBoardPanel;
using zad::base::CStringUtf8;
using zad::test::GameRoom;
using zad::test::RoomMessage;
using zad::test::RoomRule;
using zad::test::RoomScript;
using HistoryRows = Poker::CVectorFieldDescriptor<Poker::CTbtHistoryInfoForTable>::Holder;

// One id ties the fixture together: it keys the skin manager, the table row in the model, the
// answer record and the game state, and the awaited request must carry it as tableId. Changing it
// in one place only would break the match.
constexpr std::uint32_t kTable = 78;

// Copies by length rather than up to a terminator, giving a std::string that gtest can compare and
// print.
std::string str(const CStringUtf8& text)
{
    return std::string(text.c_str(), text.size());
}

// Expected amounts go through the program's own formatter, so the checks compare values and
// wording without fixing the currency layout here. The 'R' matches the money type of the table and
// of the answer record.
std::string money(std::int64_t amount)
{
    return str(Poker::utils::formatAmountInCurrentCurrency(amount, 'R', true, true, false));
}

// The id is turned into a pointer value that serves purely as a lookup key and is never
// dereferenced here. SetUp loads the skin under this key, and both open() and Host fetch the
// manager by the same key, so they get the loaded one.
const void* tableKey()
{
    return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(kTable));
}

class ScoreBoardRoomTest : public managertest::AppManagerHomeTest, public ::testing::WithParamInterface<std::uint32_t>
{
protected:
    void SetUp() override
    {
        AppManagerHomeTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the rest would run on a half-built fixture.
        if (HasFatalFailure())
            return;
        Poker::cc::setUiIdiom(Poker::cc::kIdiomDesktop);
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(1920, 1080));
        initValueTextConverters();
        // The lobby speaks the protocol version under test, which is the test parameter; game1 is
        // a second server beside it.
        room = std::make_unique<GameRoom>(
            std::vector<zad::test::RoomServerOptions>{RoomScript::lobbyServer(GetParam()), {"game1"}});
        manager = std::make_unique<managertest::RecordingManager>(&helper, programPath(), runPath());
        // The configuration is a shared instance that outlives the test, so the old value is kept
        // for TearDown to put back.
        simpleSocket = config()->enableSimpleSocket();
        config()->setEnableSimpleSocket(true);
        manager->initDataModel(false);
        // model() dereferences this pointer unchecked, so a missing model has to stop the setup
        // here.
        ASSERT_NE(manager->dataModel(), nullptr);
        manager->passThrough = true;
        Poker::gui::CClientTableSkinsManager::instance().getOrCreate(tableKey()).loadSkin(
            CStringUtf8((zad::test::testSkinContentPath() + "skins/table/base").c_str()));
        loadGlobalTexts();
        manager->notificationPump()->release();
        // The reply is built when a request arrives and reads answer at that moment. A test can
        // therefore change answer between two requests and get a different reply without touching
        // the rule. An empty answer still gives a reply, just one with no tables in it.
        room->addRule(RoomRule::on("GetTbtTablesHistory")
                          .withReply(
                              [this](const RoomMessage& m)
                              {
                                  auto reply = GameRoom::create("TbtTablesHistory");
                                  // The reply carries the id of the request it belongs to.
                                  reply->uintHolder("srcMsgId").setValue(m.message->id());
                                  for (const auto& table : answer) reply->holderAs<HistoryRows>("tables").append(table);
                                  return reply;
                              }));
        script = std::make_unique<RoomScript>(*room, http, zad::test::RoomScriptOptions{});
        script->installLogin();
        model().connectToLobby(Poker::cdm::CServerAddress("127.0.0.1", room->port("lobby")));
        // Login runs asynchronously, so the setup waits for the configured state before any panel
        // can be opened; on a timeout the room's last messages are printed.
        ASSERT_TRUE(zad::test::spinUntil([&] { return model().loginState().isConfigured(); }, 5000))
            << room->lastMessagesText();

        Poker::CTableInfo table;
        table.m_id = kTable;
        table.m_name = "Clockwork";
        table.m_gameType = 'H';
        table.m_potType = 'U';
        table.m_seats = 6;
        table.m_moneyType = 'R';
        table.m_flags = ITbtScoreBoardPanel::kTimeBasedFlag;
        table.m_tbtRakeSchema = 'W';
        table.m_playTimeLimit = 3600;
        model().tables().setTablePermanent(kTable, table);
        // The helper is given a raw pointer to the model, so it must be released before the
        // manager that owns the model.
        gameData = std::make_unique<Poker::gui::CGameDataHelper>(table, 0, &model(), false, false);
    }
    // Googletest calls this even after a fatal failure in SetUp or in the test body, so any of the
    // members may still be null. The order runs from users to owners: panel, host, game data, then
    // the manager with its data model, and the script before the room it refers to.
    void TearDown() override
    {
        // made is a plain pointer, so isAlive is asked first in case the panel has already gone.
        if (host != nullptr && made != nullptr && Poker::gui::IPokerPanel::isAlive(made))
            host->destroyPanel(made);
        host.reset();
        gameData.reset();
        manager.reset();
        script.reset();
        room.reset();
        // Objects queued with deleteLater are destroyed now, while the skin managers still exist;
        // the next line removes those.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Poker::gui::CClientTableSkinsManager::instance().removeOwnedManagers();
        config()->setEnableSimpleSocket(simpleSocket);
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(0, 0));
        CStringBundleHolder& global = CStringBundle::globalInstance();
        // The bundle is shared by the whole process, so it is changed under its lock, held here to
        // the end of the function.
        zad::base::CCriticalSectionLock lock(global.lock);
        global.bundle.clear();
    }

    static void loadGlobalTexts()
    {
        CStringBundleHolder& global = CStringBundle::globalInstance();
        zad::base::CCriticalSectionLock lock(global.lock);
        global.bundle.load(CStringUtf8((zad::test::testSkinContentPath() + "strings.txt").c_str()));
    }
    static Poker::common::CPokerConfiguration* config() { return Poker::common::CPokerConfiguration::instance(); }
    Poker::cdm::CClientDataModel& model() { return *manager->dataModel(); }

    // Builds a visible host window, then lets the host create the panel through the factory
    // callback. Returns null when no panel was made or when it lacks the score board interface.
    // The table's skin, gameData and the contents of answer must be ready beforehand, as the board
    // sends its request on opening.
    ITbtScoreBoardPanel* open()
    {
        host = std::make_unique<Host>(&model(), manager->notificationPump());
        host->createTopLevel(nullptr);
        host->showWindow(true);
        Poker::gui::CTableSkinsManager& skin = Poker::gui::CClientTableSkinsManager::instance().getOrCreate(tableKey());
        made = host->createPanel(
            host.get(),
            [&]() -> Poker::gui::IPokerPanel*
            {
                // The factory returns the score board interface while the host expects
                // IPokerPanel, so the cast crosses between two bases of one object.
                return dynamic_cast<Poker::gui::IPokerPanel*>(ITbtScoreBoardPanel::createInstance(
                    0, &model(), manager->notificationPump(), host.get(), gameData.get(), &skin.getResLoader(),
                    &skin.getSkinStrings(), 0));
            },
            false, false);
        if (made != nullptr)
            made->panelWindow()->showWindow(true);
        return dynamic_cast<ITbtScoreBoardPanel*>(made);
    }
    // Counts over the room's whole message log, so callers compare with an earlier count instead
    // of expecting a fixed number.
    std::size_t requests() const
    {
        std::size_t count = 0;
        for (const RoomMessage& message : room->messages())
            if (message.typeName == "GetTbtTablesHistory")
                ++count;
        return count;
    }

    // Plays both roles the panel needs, parent dialog and panel holder, and serves resources from
    // the same table skin that SetUp loaded.
    class Host : public Poker::gui::CWidgetPokerDialog, public Poker::gui::CPokerDialogsHolder
    {
    public:
        Host(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* feed)
            : CWidgetPokerDialog(model, feed, nullptr, false)
        {
        }
        CStringUtf8 getSkinNodeName() const override { return "/score_board_host"; }
        CStringUtf8 getDialogId() const override { return "score board host"; }
        Poker::gui::CResLoader& getResLoader() override
        {
            return Poker::gui::CClientTableSkinsManager::instance().getOrCreate(tableKey()).getResLoader();
        }
    };

    zad::test::IdleAppManagerHelper helper;
    std::unique_ptr<managertest::RecordingManager> manager;
    std::unique_ptr<GameRoom> room;
    zad::test::HttpServer http;
    std::unique_ptr<RoomScript> script;
    std::unique_ptr<Poker::gui::CGameDataHelper> gameData;
    std::unique_ptr<Host> host;
    // Not owned here: TearDown destroys the panel through the host.
    Poker::gui::IPokerPanel* made = nullptr;
    std::vector<Poker::CTbtHistoryInfoForTable> answer;
    bool simpleSocket = false;
};

TEST_P(ScoreBoardRoomTest, TheBoardAsksForItsTableAndShowsTheAnswer)
{
    Poker::CTbtHistoryInfoForTable record;
    record.m_tableId = kTable;
    record.m_moneyType = 'R';
    // Fee less claimback gives the expected insurance figure: 300 - 100 = 200, shown as paid. At
    // 201 the sums do not reach the client, and the same record is expected to read as even with
    // 0.
    record.m_sumInsuranceFee = 300;
    record.m_sumInsuranceClaimback = 100;
    Poker::CTbtHistoryPlayerInfoForTable ann;
    ann.m_playerId = 11;
    ann.m_playerNick = "ann";
    // Ann's result is what she has on the table less what she brought: 260 - 200 = 60 won. The
    // other players are copies of her, so each keeps the 200 brought in unless it is overwritten.
    ann.m_toTable = 200;
    ann.m_sumOnTable = 260;
    Poker::CTbtHistoryPlayerInfoForTable bob = ann;
    bob.m_playerId = 12;
    bob.m_playerNick = "bob";
    bob.m_leaveMethod = 'N';
    // Bob has left, so his leave amount counts and not the 260 copied from ann: 150 - 200 is 50
    // lost.
    bob.m_leaveAmount = 150;
    Poker::CTbtHistoryPlayerInfoForTable cid = ann;
    cid.m_playerId = 13;
    cid.m_playerNick = "cid";
    cid.m_leaveMethod = 'C';
    // Cid lands in the settled list, where the result comes from the amount taken off the table:
    // 320 - 200 = 120 won.
    cid.m_fromTable = 320;
    // dan is still in the game but sits with no cash: he shows no result.
    Poker::CTbtHistoryPlayerInfoForTable dan = ann;
    dan.m_playerId = 14;
    dan.m_playerNick = "dan";
    dan.m_sumOnTable = 0;
    // eve is all in: nothing behind, dealt into the hand; she shows her result.
    Poker::CTbtHistoryPlayerInfoForTable eve = ann;
    eve.m_playerId = 15;
    eve.m_playerNick = "eve";
    // Expected result 250 - 200 = 50 won. Her seat below has zero cash just like dan's; the
    // in-hand flag is what sets the two apart.
    eve.m_sumOnTable = 250;
    record.m_playersInfo = {ann, bob, cid, dan, eve};
    answer = {record};
    // Only ann, dan and eve get seats, matching the three active players expected later.
    Poker::CClientGameState state(6);
    state.tableId = kTable;
    state.seats[0].id = 11;
    state.seats[0].nk = "ann";
    state.seats[0].cash = 260;
    state.seats[1].id = 14;
    state.seats[1].nk = "dan";
    state.seats[1].cash = 0;
    state.seats[2].id = 15;
    state.seats[2].nk = "eve";
    state.seats[2].cash = 0;
    state.seats[2].flags = Poker::CBaseSeat::kInHand;
    gameData->setGameState(std::make_shared<Poker::CClientGameState>(state));

    ITbtScoreBoardPanel* panel = open();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(room->waitFor("lobby", "GetTbtTablesHistory", zad::test::fieldIs("tableId", std::to_string(kTable)),
                              5000))
        << room->lastMessagesText();
    for (const RoomMessage& message : room->messages())
        if (message.typeName == "GetTbtTablesHistory")
        {
            EXPECT_EQ(message.field("dateFrom"), "0000-00-00 00:00:00");
            EXPECT_EQ(message.field("dateTo"), "0000-00-00 00:00:00");
            EXPECT_EQ(message.field("onlySessionPlayerHistory"), "0");
            EXPECT_EQ(message.field("onlyClosedTableHistory"), "0");
        }
    // The request being seen does not mean its answer has been handled, so the test spins until
    // ann, dan and eve are listed.
    ASSERT_TRUE(zad::test::spinUntil([&] { return panel->activePlayers().size() == 3; }, 5000));
    ASSERT_EQ(panel->leftPlayers().size(), 1u);
    ASSERT_EQ(panel->settledPlayers().size(), 1u);
    const auto text = [&](Poker::scl::ITouchedListView* list, std::int32_t row, const char* item)
    {
        Poker::scl::CTouchedListViewCellData data = panel->cellOf(list, row);
        Poker::scl::CTouchedListViewCellItem* found = data.item(CStringUtf8(item));
        return found != nullptr ? str(found->text) : std::string("<none>");
    };
    EXPECT_EQ(text(panel->activeList(), 1, "rightSubText"), "won " + money(60));
    EXPECT_EQ(text(panel->activeList(), 2, "leftText"), "dan");
    EXPECT_EQ(text(panel->activeList(), 2, "rightSubText"), "");
    EXPECT_EQ(text(panel->activeList(), 3, "leftText"), "eve");
    EXPECT_EQ(text(panel->activeList(), 3, "rightSubText"), "won " + money(50));
    EXPECT_EQ(text(panel->leftList(), 1, "rightSubText"), "lost " + money(50));
    EXPECT_EQ(text(panel->settledList(), 1, "leftText"), "cid");
    EXPECT_EQ(text(panel->settledList(), 1, "rightSubText"), "won " + money(120));
    // The insurance sums travel from 202 on.
    const std::string insurance = str(panel->insuranceValue()->staticWindow()->text());
    EXPECT_EQ(insurance, GetParam() >= 202 ? "paid " + money(200) : "even " + money(0));

    // The lobby comes back: asked again, and an answer without a table keeps what is shown.
    answer.clear();
    // Taken before the notification, so that exactly one further request can be proved.
    const std::size_t before = requests();
    Poker::cdm::CNotification restored(Poker::cdm::NTConnected);
    restored.setTag("lobby");
    // Handed straight to the panel, so the real connection stays up and can carry the repeated
    // request.
    dynamic_cast<Poker::gui::IPokerDialog*>(panel)->handleNotification(restored);
    ASSERT_TRUE(zad::test::spinUntil([&] { return requests() == before + 1; }, 5000)) << room->lastMessagesText();
    // The condition is never true, so this always runs its full time and its result is ignored. It
    // gives the empty answer time to arrive; checking at once could pass before the panel had seen
    // it.
    zad::test::spinUntil([] { return false; }, 300);
    EXPECT_EQ(panel->activePlayers().size(), 3u);
    EXPECT_EQ(text(panel->leftList(), 1, "leftText"), "bob");
}

// The two values sit on either side of the insurance change, so the same test body covers both
// outcomes.
INSTANTIATE_TEST_SUITE_P(Versions, ScoreBoardRoomTest, ::testing::Values(201u, 202u));

}  // namespace

}  // namespace zad_tbt_score_board_room_test
