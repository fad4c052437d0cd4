// The live table preview and the lobby's preview container on both back ends over the test skins,
// at the scripted room through the application object: the still picture of the lobby's player
// rows, the live game while the table's window is open, the seats a click takes, one table scene
// per look, the buy-in caption and the size rules of the container.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCursor>
#include <QImage>
#include <QPoint>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QWidget>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "app/notification_pump.h"
#include "client/program_table_forms.h"
#include "client/program_windows.h"
#include "config/core/string_bundle.h"
#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "datamodel/game_servers.h"
#include "datamodel/login_state.h"
#include "datamodel/notification.h"
#include "datamodel/server_address.h"
#include "datamodel/tables_cache.h"
#include "gui/poker_dialog_bases.h"
#include "gui/poker_dialogs_holder.h"
#include "history/table_preview_container_panel_impl.h"
#include "history/table_preview_dialog_impl.h"
#include "protocol/gamestate/client_game_state_base.h"
#include "protocol/records/table_info.h"
#include "protocol/records/table_player_info.h"
#include "scl/control.h"
#include "scl/form.h"
#include "scl/image.h"
#include "scl/quick_window.h"
#include "scl/static.h"
#include "scl/window.h"
#include "table/gamedata/game_data_helper_base.h"
#include "table/graphics/table_graphics_data_base.h"
#include "table/scene/table_quick_scene_base.h"
#include "table/window/table_dialog_base.h"
#include "table/window/freed_memory.h"
#include "tests/app/manager/app_manager_fixture.h"
#include "tests/support/game_room.h"
#include "tests/support/http_server.h"
#include "tests/support/live_objects.h"
#include "tests/support/room_script.h"
#include "tests/support/table_scene_kit.h"
#include "tests/table/poker/poker_table_test_skins.h"
#include "tests/table/poker/poker_window_helper.h"
#include "utils/skinned/table_list_cell_formatter.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_preview_room_test
{

namespace
{

using zad::base::CStringUtf8;
using Poker::forms::ITablePreviewContainer;
using Poker::forms::ITablePreviewDialog;

constexpr std::uint32_t kTable = 120;  // six seats, bob on 1 and carol on 4
constexpr std::uint32_t kTwin = 121;   // six seats, empty: the same look
constexpr std::uint32_t kNine = 122;   // nine seats
constexpr std::uint32_t kRummy = 123;
constexpr std::uint32_t kFastFold = 124;  // six seats, several entries per player
constexpr std::uint32_t kNoSeat = 255;

std::string str(const CStringUtf8& text)
{
    return std::string(text.c_str(), text.size());
}

bool eventually(const std::function<bool()>& condition, int deadlineMs = 5000)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(deadlineMs);
    while (std::chrono::steady_clock::now() < deadline)
    {
        if (condition())
            return true;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return condition();
}

void settle(int ms = 100)
{
    eventually([] { return false; }, ms);
}

zad::test::ScriptTable scriptTable(std::uint32_t id, std::uint32_t seats, char gameType, std::uint32_t flags = 0x40000)
{
    zad::test::ScriptTable table;
    table.id = id;
    table.name = "T" + std::to_string(id);
    table.gameType = gameType;
    table.smallBlind = 50;
    table.bigBlind = 100;
    table.seats = seats;
    table.flags = flags;
    table.server = "game1";
    return table;
}

zad::test::RoomScriptOptions roomOptions()
{
    zad::test::RoomScriptOptions options;
    options.protocolVersion = 248;
    options.tables = {scriptTable(kTable, 6, 'H'), scriptTable(kTwin, 6, 'H'), scriptTable(kNine, 9, 'H'),
                      scriptTable(kRummy, 4, 'A'),
                      scriptTable(kFastFold, 6, 'H', 0x40000 | Poker::CTableInfoPermanent::kFlagF)};
    return options;
}

// Every notification the pump delivers: (type, object id, integer parameter). The pump's passes
// run on the data model's worker thread.
class NotificationLog : public Poker::cc::INotificationListener
{
public:
    void handleNotification(const Poker::cdm::CNotification& notification) override
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_seen.emplace_back(notification.type(), notification.objectId(), notification.intParam());
    }
    std::vector<std::int32_t> seats(std::int32_t type, std::uint32_t object) const
    {
        std::lock_guard<std::mutex> lock(m_lock);
        std::vector<std::int32_t> found;
        for (const auto& [t, o, i] : m_seen)
            if (t == type && o == object)
                found.push_back(i);
        return found;
    }
    void clear()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_seen.clear();
    }

private:
    mutable std::mutex m_lock;
    std::vector<std::tuple<std::int32_t, std::uint32_t, std::int32_t>> m_seen;
};

// A global text for the time of a test: the bundle as it was comes back after.
class GlobalText
{
public:
    GlobalText(const char* key, const char* value)
    {
        CStringBundleHolder& global = CStringBundle::globalInstance();
        zad::base::CCriticalSectionLock lock(global.lock);
        m_saved = global.bundle;
        global.bundle.addEntry(key, value);
    }
    ~GlobalText()
    {
        CStringBundleHolder& global = CStringBundle::globalInstance();
        zad::base::CCriticalSectionLock lock(global.lock);
        global.bundle = m_saved;
    }
    GlobalText(const GlobalText&) = delete;
    GlobalText& operator=(const GlobalText&) = delete;

private:
    CStringBundle m_saved;
};

// The table windows of the program and a log-in that logs alice in when asked.
class PreviewWindowHelper : public pokertabletest::PokerWindowHelper
{
public:
    bool showLoginDialog(Poker::cdm::CClientDataModel* model, Poker::cc::CNotificationPumpBase*,
                         Poker::gui::IPokerDialog*) override
    {
        ++loginsAsked;
        model->login("alice", "s3cret", "", '_', nullptr);
        return true;
    }
    int loginsAsked = 0;
};

// The lobby's stand-in: a top-level dialog of the client skin's "preview_host".
template <typename Base>
class PreviewHost : public Base, public Poker::gui::CPokerDialogsHolder
{
public:
    PreviewHost() : Base(nullptr, nullptr, nullptr, false) { Base::setAutoDelete(false); }
    CStringUtf8 getSkinNodeName() const override { return "/preview_host"; }
    CStringUtf8 getDialogId() const override { return "/preview_host"; }
};

struct WidgetEnd
{
    using Host = PreviewHost<Poker::gui::CWidgetPokerDialog>;
    static constexpr std::int32_t kKind = 0;
};
struct QuickEnd
{
    using Host = PreviewHost<Poker::gui::CQuickPokerDialog>;
    static constexpr std::int32_t kKind = 1;
};

template <typename End>
class TablePreviewRoomTest : public managertest::AppManagerHomeTest
{
protected:
    void SetUp() override
    {
        AppManagerHomeTest::SetUp();
        if (HasFatalFailure())
            return;
        zad::test::ensureSceneApplication();
        pokertabletest::loadAllTableSkins();
        config()->setEnableSimpleSocket(true);
        script = std::make_unique<zad::test::RoomScript>(room, http, roomOptions());
        script->installLogin();
        script->installLobbyLists();
        script->installTables();
        script->installSeating();
        script->setSeat(kTable, 1, {2001, "bob", 500});
        script->setSeat(kTable, 4, {2004, "carol", 700});
        manager = std::make_unique<managertest::RecordingManager>(&helper, programPath(), runPath());
        manager->passThrough = true;
        helper.app = manager.get();
        manager->initDataModel(false);
        ASSERT_NE(manager->dataModel(), nullptr);
        services = std::make_unique<Poker::main::CProgramTableWindowServices>(*manager);
        manager->setTableWindowServices(services.get());
        manager->notificationPump()->addListener(&log);
        manager->notificationPump()->release();
        Poker::cdm::CClientDataModel& m = model();
        m.connectToLobby(Poker::cdm::CServerAddress("127.0.0.1", room.port("lobby")));
        logIn();
        m.requestTablesList('H', true, nullptr);
        m.requestTablesList('A', true, nullptr);
        ASSERT_TRUE(eventually([&] {
            for (std::uint32_t id : {kTable, kTwin, kNine, kRummy, kFastFold})
                if (m.tables().getTableInfo(id).m_id != id)
                    return false;
            return true;
        })) << room.lastMessagesText(10);
        m.requestTableState(kTable, nullptr);
        ASSERT_TRUE(eventually([&] {
            std::size_t players = 0;
            for (const Poker::CTablePlayerInfo& row : m.tables().getTablePlayerList(kTable))
                players += row.m_playerId != 0 ? 1 : 0;
            return players == 2;
        }))
            << room.lastMessagesText(10);
        host = std::make_unique<typename End::Host>();
        host->createTopLevel(nullptr);
        host->showWindow(true);
    }
    void TearDown() override
    {
        if (host)
            host->destroyPanel(containerPanel);
        host.reset();
        helper.closeLiveWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        if (manager && manager->notificationPump() != nullptr)
            manager->notificationPump()->removeListener(&log);
        manager.reset();
        services.reset();
        script.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        config()->setEnableSimpleSocket(simpleSocket);
    }
    static Poker::common::CPokerConfiguration* config() { return Poker::common::CPokerConfiguration::instance(); }
    Poker::cdm::CClientDataModel& model() { return *manager->dataModel(); }
    void logIn()
    {
        model().login("alice", "s3cret", "", '_', nullptr);
        ASSERT_TRUE(eventually([&] {
            return model().loginState().isLoggedIn() && model().gameServers().isAppServerConnected();
        })) << room.lastMessagesText();
    }
    Poker::CTableInfo table(std::uint32_t id) { return model().tables().getTableInfo(id); }

    // The container on the node, placed in the host and shown.
    ITablePreviewContainer& place(const char* node)
    {
        host->destroyPanel(containerPanel);
        containerPanel = host->createPanel(
            host.get(),
            [&]() -> Poker::gui::IPokerPanel* {
                return dynamic_cast<Poker::gui::IPokerPanel*>(ITablePreviewContainer::createInstance(
                    End::kKind, &model(), manager->notificationPump(), CStringUtf8(node)));
            },
            false, true);
        EXPECT_NE(containerPanel, nullptr);
        containerPanel->panelWindow()->showWindow(true);
        return *dynamic_cast<ITablePreviewContainer*>(containerPanel);
    }
    ITablePreviewDialog* shownPreview(ITablePreviewContainer& container)
    {
        return container.previewFor(container.currentKey());
    }
    static const Poker::CClientGameStateBase* drawn(ITablePreviewDialog* preview)
    {
        return preview != nullptr && preview->previewGameData() != nullptr
                   ? preview->previewGameData()->gameState().get()
                   : nullptr;
    }
    // The players of the drawn seats, "-" for an empty one.
    static std::string seatsOf(ITablePreviewDialog* preview)
    {
        const Poker::CClientGameStateBase* state = drawn(preview);
        if (state == nullptr)
            return "none";
        std::string text;
        for (const auto& seat : state->seats)
            text += seat.hasPlayer() ? std::to_string(seat.id) + " " : std::string("- ");
        return text;
    }
    // A point of the preview's window over the table's seat (scanning its client area).
    static QPoint pointOfSeat(ITablePreviewDialog* preview, std::uint32_t seat)
    {
        auto* base = dynamic_cast<Poker::gui::ITableDialogBase*>(preview);
        Poker::scl::IWindow* window = preview->panel()->panelWindow();
        const Poker::scl::CPosition area = window->clientRect();
        for (int y = 2; y < area.height; y += 4)
            for (int x = 2; x < area.width; x += 4)
            {
                const std::uint32_t drawnSeat = base->seatAtPoint(QPoint(x, y));
                if (drawnSeat != kNoSeat &&
                    base->graphicsData()->viewSeatIndex(static_cast<std::int32_t>(drawnSeat)) ==
                        static_cast<std::int32_t>(seat))
                    return QPoint(x, y);
            }
        return QPoint(-1, -1);
    }
    static void click(ITablePreviewDialog* preview, QPoint press, QPoint release)
    {
        auto* form = dynamic_cast<Poker::scl::IForm*>(preview);
        form->onMouseDown(Poker::scl::CPoint(press.x(), press.y()), true, false);
        form->onMouseUp(Poker::scl::CPoint(release.x(), release.y()), true, false);
        settle(50);
    }
    std::size_t reservations(std::uint32_t tableId) const
    {
        std::size_t count = 0;
        for (const zad::test::RoomMessage& message : room.messages())
            if (message.typeName == "ReserveSeat" && message.field("tableId") == std::to_string(tableId))
                ++count;
        return count;
    }
    QImage grab(ITablePreviewDialog* preview)
    {
        Poker::scl::IWindow* window = preview->panel()->panelWindow();
        QImage picture;
        if (auto* widget = qobject_cast<QWidget*>(window->object()))
            picture = widget->grab().toImage();
        else if (auto* quick = qobject_cast<QQuickWindow*>(host->object()))
            picture = Poker::scl::grabQuickWindow(*quick);
        if (const char* folder = std::getenv("ZAD_PREVIEW_PICTURES"))
            picture.save(QString::fromUtf8(folder) + "/preview-" + QString::number(End::kKind) + ".png");
        return picture;
    }

    PreviewWindowHelper helper;
    NotificationLog log;
    std::unique_ptr<managertest::RecordingManager> manager;
    std::unique_ptr<Poker::main::CProgramTableWindowServices> services;
    bool simpleSocket = config()->enableSimpleSocket();
    zad::test::GameRoom room{{zad::test::RoomScript::lobbyServer(248), [] {
                                  zad::test::RoomServerOptions options{"game1"};
                                  options.protocolVersion = 248;
                                  return options;
                              }()}};
    zad::test::HttpServer http;
    std::unique_ptr<zad::test::RoomScript> script;
    std::unique_ptr<typename End::Host> host;
    Poker::gui::IPokerPanel* containerPanel = nullptr;
};

// The look key holds the game type as a number, the seats and the five skin folder names below
// the content folder's "skins".
TEST(TablePreviewFitTest, TheTableKeepsItsProportionsCentredInThePanel)
{
    struct Case
    {
        Poker::scl::CSize design;
        Poker::scl::CSize area;
        Poker::scl::CPosition fitted;
    };
    const Case cases[] = {
        // A wide panel: a table of 800 x 560 stands in the middle.
        {{800, 560}, {190, 84}, {35, 0, 120, 84}},
        // The default lobby's panel: the full width, centred from top to bottom.
        {{800, 560}, {190, 180}, {0, 23, 190, 133}},
        {{800, 600}, {400, 300}, {0, 0, 400, 300}},
        // No design size: the whole panel, as before.
        {{0, 0}, {190, 84}, {0, 0, 190, 84}},
        {{-5, 300}, {190, 84}, {0, 0, 190, 84}},
        // Extreme skin numbers neither overflow nor leave an empty side.
        {{2147483647, 1}, {190, 84}, {0, 41, 190, 1}},
        {{1, 2147483647}, {190, 84}, {94, 0, 1, 84}},
        {{2147483647, 2147483647}, {2147483647, 2147483647}, {0, 0, 2147483647, 2147483647}},
        {{800, 560}, {0, -4}, {0, 0, 1, 1}},
    };
    for (const Case& c : cases)
    {
        const Poker::scl::CPosition fitted = Poker::forms::tablePreviewFit(c.design, c.area);
        EXPECT_EQ(fitted.x, c.fitted.x) << c.design.width << "x" << c.design.height << " in " << c.area.width;
        EXPECT_EQ(fitted.y, c.fitted.y) << c.design.width << "x" << c.design.height << " in " << c.area.width;
        EXPECT_EQ(fitted.width, c.fitted.width) << c.design.width << "x" << c.design.height;
        EXPECT_EQ(fitted.height, c.fitted.height) << c.design.width << "x" << c.design.height;
    }
}

TEST(TablePreviewLookKeyTest, KeysAndFolderNames)
{
    const Poker::forms::CTableLookSkins skins{"green", "dark", "classic", "four-color", "red"};
    EXPECT_EQ(str(Poker::forms::tablePreviewLookKey('H', 6, skins)), "72|6|green|dark|classic|four-color|red");
    EXPECT_EQ(str(Poker::forms::tablePreviewLookKey('#', 9, {"a%1", "", "", "", "%"})), "35|9|a%1||||%");
    struct Case
    {
        const char* folder;
        const char* content;
        const char* name;
    };
    const Case cases[] = {
        {"/opt/vp/content/skins/green", "/opt/vp/content", "green"},
        {"/opt/vp/content/skins/table/green/", "/opt/vp/content/", "table/green"},
        {"C:\\vp\\content\\skins\\dark", "C:\\vp\\content", "dark"},
        // Outside the content folder: what follows the last "skins" step.
        {"/elsewhere/skins/old/skins/red", "/opt/vp/content", "red"},
        {"/elsewhere/myskins/red", "", "/elsewhere/myskins/red"},
        {"", "/opt/vp/content", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(str(Poker::forms::skinFolderName(c.folder, c.content)), c.name) << c.folder;
}

using Ends = testing::Types<WidgetEnd, QuickEnd>;
TYPED_TEST_SUITE(TablePreviewRoomTest, Ends);

// Without the table's window the preview is a still picture of the lobby's rows (one 27 queued
// per filled seat); the opened window makes it follow the live game, and its closing (68) brings
// the picture back.
TYPED_TEST(TablePreviewRoomTest, TheStillPictureGivesWayToTheLiveGameWhileTheWindowIsOpen)
{
    ITablePreviewContainer& container = this->place("/preview_box");
    this->log.clear();
    container.showTable(this->table(kTable));
    ITablePreviewDialog* preview = this->shownPreview(container);
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(this->seatsOf(preview), "- 2001 - - 2004 - ");
    EXPECT_TRUE(str(this->drawn(preview)->receivedAt).empty());
    ASSERT_TRUE(eventually([&] { return this->log.seats(27, kTable).size() == 2; }));
    EXPECT_EQ(this->log.seats(27, kTable), (std::vector<std::int32_t>{1, 4}));
    // The preview's own handling of them draws the avatars and queues nothing more.
    settle(300);
    EXPECT_EQ(this->log.seats(27, kTable).size(), 2u);
    this->manager->openTable(this->table(kTable), 0, nullptr, true);
    ASSERT_TRUE(eventually([&] { return preview->isTableWindowOpen() && this->drawn(preview) != nullptr &&
                                        !this->drawn(preview)->receivedAt.empty(); }))
        << this->room.lastMessagesText(10);
    EXPECT_EQ(this->seatsOf(preview), "- 2001 - - 2004 - ");

    this->helper.closeLiveWindows();
    ASSERT_TRUE(eventually([&] { return !preview->isTableWindowOpen() && this->drawn(preview)->receivedAt.empty(); }));
    EXPECT_EQ(this->seatsOf(preview), "- 2001 - - 2004 - ");

    // Blanked (hidePreview false): an empty table of the same look stays in view.
    container.hidePreview(false);
    EXPECT_EQ(container.currentTable(), 0u);
    EXPECT_EQ(this->seatsOf(preview), "- - - - - - ");
    EXPECT_FALSE(preview->panel()->panelWindow()->isHidden());
    this->grab(preview);
}

// A second seat clicked while the first one's ReserveSeat waits for its answer (the game server
// reads nothing until the test lets it) brings the table forward but asks for no second seat.
TYPED_TEST(TablePreviewRoomTest, AClickWhileAReserveSeatIsPendingReservesNothingMore)
{
    ITablePreviewContainer& container = this->place("/preview_scrolling");
    container.showTable(this->table(kTable));
    ITablePreviewDialog* preview = this->shownPreview(container);
    ASSERT_NE(preview, nullptr);
    const QPoint free2 = this->pointOfSeat(preview, 2);
    const QPoint free3 = this->pointOfSeat(preview, 3);
    ASSERT_NE(free2, QPoint(-1, -1));
    ASSERT_NE(free3, QPoint(-1, -1));
    // The table's window is open and subscribed before the game server stops reading.
    this->manager->openTable(this->table(kTable), 0, nullptr, true);
    ASSERT_TRUE(eventually([&] { return !this->helper.windows.empty(); }));
    ASSERT_TRUE(eventually([&] { return this->drawn(preview) != nullptr && this->drawn(preview)->clientIdx == kNoSeat &&
                                        this->room.messages().size() > 0; }));
    settle(300);
    this->room.stopReading("game1");
    this->click(preview, free3, free3);
    ASSERT_TRUE(eventually([&] { return this->model().isTableRequestPending(162, kTable); }));
    this->click(preview, free2, free2);
    settle(300);
    EXPECT_TRUE(this->model().isTableRequestPending(162, kTable));
    this->room.resumeReading("game1");
    ASSERT_TRUE(eventually([&] { return this->drawn(preview) != nullptr && this->drawn(preview)->clientIdx == 3; }))
        << this->room.lastMessagesText(10);
    settle(300);
    EXPECT_EQ(this->reservations(kTable), 1u) << this->room.lastMessagesText(10);
}

// Seat clicks, one table: only a press and release on one free seat takes it; the server reads
// ReserveSeat for it, unless the table is multi-entry, the lobby's list has the seat taken or the
// player already sits there.
TYPED_TEST(TablePreviewRoomTest, AClickOnAFreeSeatOpensTheTableAndReservesIt)
{
    ITablePreviewContainer& container = this->place("/preview_scrolling");
    container.showTable(this->table(kTable));
    ITablePreviewDialog* preview = this->shownPreview(container);
    ASSERT_NE(preview, nullptr);
    auto* impl = dynamic_cast<Poker::gui::ITableDialogBase*>(preview);
    ASSERT_NE(impl, nullptr);
    const QPoint free2 = this->pointOfSeat(preview, 2);
    const QPoint free3 = this->pointOfSeat(preview, 3);
    const QPoint taken1 = this->pointOfSeat(preview, 1);
    ASSERT_NE(free2, QPoint(-1, -1));
    ASSERT_NE(free3, QPoint(-1, -1));
    ASSERT_NE(taken1, QPoint(-1, -1));

    // The pointing hand over a free seat only.
    auto* form = dynamic_cast<Poker::scl::IForm*>(preview);
    form->onMouseMove(Poker::scl::CPoint(free2.x(), free2.y()), false, false);
    EXPECT_EQ(preview->panel()->panelWindow()->cursor().shape(), Qt::PointingHandCursor);
    form->onMouseMove(Poker::scl::CPoint(taken1.x(), taken1.y()), false, false);
    EXPECT_NE(preview->panel()->panelWindow()->cursor().shape(), Qt::PointingHandCursor);

    this->click(preview, free2, free3);
    this->click(preview, taken1, taken1);
    EXPECT_TRUE(this->helper.windows.empty());
    EXPECT_EQ(this->reservations(kTable), 0u);

    // A free seat: the table opens and the server reads ReserveSeat for seat 3.
    this->click(preview, free3, free3);
    ASSERT_TRUE(eventually([&] { return this->reservations(kTable) == 1; })) << this->room.lastMessagesText(10);
    ASSERT_TRUE(eventually([&] { return this->drawn(preview) != nullptr && this->drawn(preview)->clientIdx == 3; }))
        << this->room.lastMessagesText(10);
    // Seated now: another free seat is no longer taken by a click.
    this->click(preview, free2, free2);
    settle(200);
    EXPECT_EQ(this->reservations(kTable), 1u);

    // A multi-entry table opens but reserves nothing.
    container.showTable(this->table(kFastFold));
    ITablePreviewDialog* fast = this->shownPreview(container);
    ASSERT_NE(fast, nullptr);
    const QPoint fastSeat = this->pointOfSeat(fast, 0);
    ASSERT_NE(fastSeat, QPoint(-1, -1));
    const std::size_t windowsBefore = this->helper.windows.size();
    this->click(fast, fastSeat, fastSeat);
    ASSERT_TRUE(eventually([&] { return this->helper.windows.size() == windowsBefore + 1; }));
    settle(200);
    EXPECT_EQ(this->reservations(kFastFold), 0u);
}

// A preview fitted into a panel smaller than the table draws the whole table scaled: every seat
// lies inside the panel, the pointing hand shows over a free one and a click there reserves it.
TYPED_TEST(TablePreviewRoomTest, AFittedPreviewScalesTheWholeTableAndItsSeats)
{
    ITablePreviewContainer& container = this->place("/preview_box");
    // As the lobby leaves it until a table is selected.
    this->containerPanel->panelWindow()->showWindow(false);
    container.showTable(this->table(kTable));
    EXPECT_FALSE(this->containerPanel->panelWindow()->isHidden());
    ITablePreviewDialog* preview = this->shownPreview(container);
    ASSERT_NE(preview, nullptr);
    // The table's proportions (800 x 560) in the 400 x 300 panel.
    const Poker::scl::CPosition area = preview->panel()->panelWindow()->clientRect();
    ASSERT_EQ(area.width, 400);
    ASSERT_EQ(area.height, 280);
    ASSERT_GT(preview->previewGraphicsData()->width(), area.width);
    ASSERT_GT(preview->previewGraphicsData()->height(), area.height);
    // Unscaled, the seats right of or below the panel's size could not be reached.
    for (std::uint32_t seat = 0; seat < 6; ++seat)
        EXPECT_NE(this->pointOfSeat(preview, seat), QPoint(-1, -1)) << "seat " << seat;
    const QPoint free5 = this->pointOfSeat(preview, 5);
    const QPoint taken4 = this->pointOfSeat(preview, 4);
    ASSERT_NE(free5, QPoint(-1, -1));
    auto* form = dynamic_cast<Poker::scl::IForm*>(preview);
    form->onMouseMove(Poker::scl::CPoint(free5.x(), free5.y()), false, false);
    EXPECT_EQ(preview->panel()->panelWindow()->cursor().shape(), Qt::PointingHandCursor);
    form->onMouseMove(Poker::scl::CPoint(taken4.x(), taken4.y()), false, false);
    EXPECT_NE(preview->panel()->panelWindow()->cursor().shape(), Qt::PointingHandCursor);
    settle(100);
    this->grab(preview);
    this->click(preview, free5, free5);
    ASSERT_TRUE(eventually([&] { return this->reservations(kTable) == 1; })) << this->room.lastMessagesText(10);
}

// The still picture may lag behind the lobby's list: a seat the list has taken since opens the
// table without a reservation, and a listed row without a player leaves its seat free.
TYPED_TEST(TablePreviewRoomTest, ASeatTheLobbyListShowsTakenIsNotReserved)
{
    ITablePreviewContainer& container = this->place("/preview_scrolling");
    container.showTable(this->table(kTable));
    ITablePreviewDialog* preview = this->shownPreview(container);
    ASSERT_NE(preview, nullptr);
    const QPoint free2 = this->pointOfSeat(preview, 2);
    const QPoint free3 = this->pointOfSeat(preview, 3);
    ASSERT_NE(free2, QPoint(-1, -1));
    ASSERT_NE(free3, QPoint(-1, -1));
    // Dave sits down; the lobby's list has him before the picture is rebuilt.
    this->script->setSeat(kTable, 2, {2002, "dave", 600});
    std::vector<Poker::CTablePlayerInfo> rows = this->model().tables().getTablePlayerList(kTable);
    Poker::CTablePlayerInfo taken;
    taken.m_playerId = 2002;
    taken.m_playerNick = "dave";
    taken.m_seatIdx = 2;
    Poker::CTablePlayerInfo empty;
    empty.m_seatIdx = 3;
    rows.push_back(taken);
    rows.push_back(empty);
    this->model().tables().setSeatedPlayers(kTable, rows);
    EXPECT_EQ(this->seatsOf(preview), "- 2001 - - 2004 - ");

    this->click(preview, free2, free2);
    ASSERT_TRUE(eventually([&] { return !this->helper.windows.empty(); }));
    settle(200);
    EXPECT_EQ(this->reservations(kTable), 0u);

    this->click(preview, free3, free3);
    ASSERT_TRUE(eventually([&] { return this->reservations(kTable) == 1; })) << this->room.lastMessagesText(10);
}

// Logged out, a click asks for a log-in first and takes the seat once it is done.
TYPED_TEST(TablePreviewRoomTest, ALoggedOutClickLogsInFirstThenTakesTheSeat)
{
    ITablePreviewContainer& container = this->place("/preview_scrolling");
    container.showTable(this->table(kTable));
    ITablePreviewDialog* preview = this->shownPreview(container);
    ASSERT_NE(preview, nullptr);
    const QPoint free5 = this->pointOfSeat(preview, 5);
    ASSERT_NE(free5, QPoint(-1, -1));
    this->model().loginState().setLoggedIn(false);
    this->click(preview, free5, free5);
    EXPECT_EQ(this->helper.loginsAsked, 1);
    ASSERT_TRUE(eventually([&] { return this->reservations(kTable) == 1; }, 8000)) << this->room.lastMessagesText(10);
}

// One scene per look: two six-seat tables share a preview, re-pointed; a nine-seat table builds a
// second and hides the first; the same table twice does nothing; rummy shows nothing; a felt
// change re-keys.
TYPED_TEST(TablePreviewRoomTest, OneSceneServesEveryTableOfALook)
{
    ITablePreviewContainer& container = this->place("/preview_box");
    container.showTable(this->table(kTable));
    const CStringUtf8 sixKey = container.currentKey();
    ITablePreviewDialog* six = this->shownPreview(container);
    ASSERT_NE(six, nullptr);
    EXPECT_EQ(str(sixKey).substr(0, 5), "72|6|");

    container.showTable(this->table(kTwin));
    EXPECT_EQ(container.previewCount(), 1u);
    EXPECT_EQ(this->shownPreview(container), six);
    EXPECT_EQ(six->previewTableId(), kTwin);
    EXPECT_EQ(this->seatsOf(six), "- - - - - - ");

    container.showTable(this->table(kNine));
    EXPECT_EQ(container.previewCount(), 2u);
    ITablePreviewDialog* nine = this->shownPreview(container);
    ASSERT_NE(nine, nullptr);
    EXPECT_NE(nine, six);
    EXPECT_EQ(str(container.currentKey()).substr(0, 5), "72|9|");
    EXPECT_TRUE(six->panel()->panelWindow()->isHidden());
    EXPECT_FALSE(nine->panel()->panelWindow()->isHidden());

    // The same table again: nothing is rebuilt or re-pointed.
    const auto* state = this->drawn(nine);
    container.showTable(this->table(kNine));
    EXPECT_EQ(this->drawn(nine), state);

    container.showTable(this->table(kRummy));
    EXPECT_EQ(container.currentTable(), 0u);
    EXPECT_TRUE(container.currentKey().empty());
    EXPECT_EQ(container.previewCount(), 2u);
    EXPECT_TRUE(nine->panel()->panelWindow()->isHidden());

    // A felt of its own for the table: the look key changes with the next appearance change.
    container.showTable(this->table(kTable));
    EXPECT_EQ(this->shownPreview(container), six);
    const std::string content = zad::test::testSkinContentPath();
    const void* owner = reinterpret_cast<const void*>(static_cast<std::uintptr_t>(kTable));
    Poker::gui::CClientFeltSkinsManager::instance().getOrCreate(owner).loadSkin(
        CStringUtf8((content + "skins/felt/base/.").c_str()));
    auto appearance = std::make_unique<Poker::cdm::CNotification>(5, nullptr);
    dynamic_cast<Poker::gui::IPokerDialog*>(&container)->handleNotification(*appearance);
    const CStringUtf8 moved = container.lookOfTable(kTable);
    EXPECT_NE(moved, sixKey);
    EXPECT_EQ(container.currentKey(), moved);
    EXPECT_EQ(container.previewFor(moved), six);
    EXPECT_EQ(container.previewFor(sixKey), nullptr);
    Poker::gui::CClientFeltSkinsManager::instance().removeOwnedManagers();

    container.hidePreview(true);
    EXPECT_TRUE(six->panel()->panelWindow()->isHidden());
    EXPECT_TRUE(container.currentKey().empty());
}

// Without "allow-scrolling" a larger preview is shrunk to the content panel; with it the preview
// keeps its size. The buy-in caption: the skin's text with both stakes, else the lobby's cell.
TYPED_TEST(TablePreviewRoomTest, SizeRulesAndTheBuyInCaption)
{
    ITablePreviewContainer& fitted = this->place("/preview_box");
    EXPECT_FALSE(fitted.allowsScrolling());
    fitted.showTable(this->table(kTable));
    ITablePreviewDialog* preview = this->shownPreview(fitted);
    ASSERT_NE(preview, nullptr);
    const Poker::scl::CPosition shrunk = preview->panel()->panelForm()->formRect();
    // On both back ends: the table window's smallest size (its skin size) does not hold a preview,
    // which keeps the table's proportions (800 x 560) in the middle of the 400 x 300 panel.
    EXPECT_EQ(shrunk.width, 400);
    EXPECT_EQ(shrunk.height, 280);
    EXPECT_EQ(shrunk.y, 10);
    Poker::scl::IStatic* caption = fitted.buyInText();
    ASSERT_NE(caption, nullptr);
    const Poker::CTableInfo info = this->table(kTable);
    EXPECT_EQ(str(caption->shownText()),
              str(Poker::utils::CTableListCellFormatter(&info, "buy-in",
                                                        *dynamic_cast<Poker::gui::IPokerDialog*>(&fitted))
                      .text()));
    EXPECT_FALSE(caption->staticWindow()->isHidden());
    // The caption's background shows with it.
    Poker::scl::IStatic* background = fitted.buyInBackground();
    ASSERT_NE(background, nullptr);
    EXPECT_FALSE(background->staticWindow()->isHidden());
    // It grows to the caption's width plus its tag, its picture's cell width (16).
    auto* captionPlace = dynamic_cast<Poker::scl::IControl*>(caption);
    auto* backgroundPlace = dynamic_cast<Poker::scl::IControl*>(background);
    ASSERT_NE(captionPlace, nullptr);
    ASSERT_NE(backgroundPlace, nullptr);
    EXPECT_EQ(str(background->staticWindow()->tag()), "16");
    EXPECT_GT(captionPlace->currentPosition.width, 0);
    EXPECT_EQ(backgroundPlace->currentPosition.width, captionPlace->currentPosition.width + 16);

    const GlobalText format("dlg.table-preview.buy-in", "Blinds %1 / %2");
    // A tag that is no number adds nothing.
    background->staticWindow()->setTag("16px");
    fitted.showTable(this->table(kTwin));
    EXPECT_EQ(str(caption->shownText()), "Blinds $0.50 / $1");
    EXPECT_GT(captionPlace->currentPosition.width, 0);
    EXPECT_EQ(backgroundPlace->currentPosition.width, captionPlace->currentPosition.width);
    fitted.hidePreview(true);
    EXPECT_TRUE(caption->staticWindow()->isHidden());
    EXPECT_TRUE(str(caption->shownText()).empty());

    ITablePreviewContainer& scrolling = this->place("/preview_scrolling");
    EXPECT_TRUE(scrolling.allowsScrolling());
    scrolling.showTable(this->table(kTable));
    ITablePreviewDialog* large = this->shownPreview(scrolling);
    ASSERT_NE(large, nullptr);
    const Poker::scl::CPosition kept = large->panel()->panelForm()->formRect();
    EXPECT_GT(kept.width, 400);
    EXPECT_GT(kept.height, 300);
    EXPECT_EQ(scrolling.buyInText(), nullptr);
}

// Player rows are the server's: seats beyond the table, repeated seats and other entries never
// write outside the state's seats.
TYPED_TEST(TablePreviewRoomTest, HostilePlayerRowsStayWithinTheSeats)
{
    ITablePreviewContainer& container = this->place("/preview_box");
    container.showTable(this->table(kTable));
    ITablePreviewDialog* preview = this->shownPreview(container);
    ASSERT_NE(preview, nullptr);
    const auto row = [](std::uint32_t id, std::uint32_t seat, std::uint32_t entry) {
        Poker::CTablePlayerInfo info;
        info.m_playerId = id;
        info.m_playerNick = "p";
        info.m_seatIdx = seat;
        info.m_playerEntryIdx = entry;
        return info;
    };
    struct Case
    {
        const char* name;
        std::vector<Poker::CTablePlayerInfo> rows;
        const char* seats;
    };
    const std::vector<Case> cases = {
        {"beyond the seats hold the walk", {row(1, 3, 0), row(2, 200, 0), row(3, 255, 0)}, "- - - 1 - - "},
        {"repeated seats", {row(1, 2, 0), row(2, 2, 0), row(3, 2, 0)}, "- - 1 2 3 - "},
        {"another entry holds the walk", {row(1, 1, 3), row(2, 2, 0)}, "- - - - - - "},
        {"rows without a player fill nothing", {row(0, 255, 0), row(1, 1, 0), row(0, 255, 0), row(2, 3, 0)},
         "- 1 - 2 - - "},
        {"more rows than seats", {row(1, 0, 0), row(2, 0, 0), row(3, 0, 0), row(4, 0, 0), row(5, 0, 0),
                                  row(6, 0, 0), row(7, 0, 0), row(8, 0, 0)},
         "1 2 3 4 5 6 "},
    };
    for (const Case& c : cases)
    {
        this->model().tables().setSeatedPlayers(kTable, c.rows);
        preview->rebuildFromLobby();
        EXPECT_EQ(this->seatsOf(preview), c.seats) << c.name;
        EXPECT_EQ(this->drawn(preview)->seats.size(), 6u) << c.name;
    }
    // A description without seats or of an unknown game shows nothing.
    Poker::CTableInfo none = this->table(kTwin);
    none.m_seats = 0;
    EXPECT_EQ(ITablePreviewDialog::createInstance(TypeParam::kKind, &this->model(), nullptr, none, nullptr), nullptr);
    Poker::CTableInfo unknown = this->table(kTwin);
    unknown.m_gameType = '?';
    EXPECT_EQ(ITablePreviewDialog::createInstance(TypeParam::kKind, &this->model(), nullptr, unknown, nullptr),
              nullptr);
    EXPECT_EQ(ITablePreviewDialog::createInstance(7, &this->model(), nullptr, this->table(kTwin), nullptr), nullptr);
    EXPECT_EQ(ITablePreviewContainer::createInstance(7, &this->model(), nullptr, "/preview_box"), nullptr);
}

// The lobby with its preview, then the table opened and closed three times: each time the
// cached pictures no one else shows go once the last table closed, back to the lobby's before the
// first table opened.
TYPED_TEST(TablePreviewRoomTest, TablesOpenedAndClosedLeaveTheLobbysPicturesAsBefore)
{
    ITablePreviewContainer& container = this->place("/preview_box");
    container.showTable(this->table(kTable));
    ITablePreviewDialog* preview = this->shownPreview(container);
    ASSERT_NE(preview, nullptr);
    // The avatars' notifications handled, and whatever the scene's scripts let go deleted.
    // The release a window's deletion asks for comes last.
    const auto settled = []
    {
        for (int i = 0; i < 5; ++i)
        {
            if (QQmlEngine* engine = Poker::gui::CTableQuickSceneBase::sharedEngine())
                engine->collectGarbage();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            settle(100);
        }
        EXPECT_TRUE(eventually([] { return !Poker::gui::freedMemoryReleasePending(); }, 3000));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    zad::test::LiveObjects live;
    settled();
    const long before = zad::test::LiveObjects::count();
    const std::size_t pictures = Poker::scl::CImage::cachedPixmapCount();
    const std::size_t cells = Poker::scl::CImage::cachedCellCount();
    for (int round = 1; round <= 3; ++round)
    {
        const int releases = Poker::gui::freedMemoryReleases();
        ASSERT_TRUE(this->manager->openTable(this->table(kTable), 0, nullptr, true));
        ASSERT_TRUE(eventually([&] { return preview->isTableWindowOpen() && this->drawn(preview) != nullptr &&
                                            !this->drawn(preview)->receivedAt.empty(); }))
            << this->room.lastMessagesText(10);
        settle(300);
        const long open = zad::test::LiveObjects::count();
        // A table window is some thousands of objects, with pictures the lobby has not.
        EXPECT_GT(open - before, 200) << "round " << round;
        EXPECT_GT(Poker::scl::CImage::cachedPixmapCount(), pictures) << "round " << round;
        this->helper.closeLiveWindows();
        ASSERT_TRUE(eventually([&] { return !preview->isTableWindowOpen(); }));
        ASSERT_TRUE(eventually([&] { return Poker::gui::freedMemoryReleases() > releases; }, 3000));
        settled();
        EXPECT_EQ(Poker::scl::CImage::cachedPixmapCount(), pictures) << "round " << round;
        EXPECT_EQ(Poker::scl::CImage::cachedCellCount(), cells) << "round " << round;
    }
}

}  // namespace

}  // namespace zad_table_preview_room_test
