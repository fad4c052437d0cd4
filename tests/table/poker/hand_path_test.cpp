// A hand played end to end: the scripted room (over TLS, once over WebSocket), the data model
// and the application object that opens the real poker table window from the test skin's
// "/table" node, on Qt Quick and on Qt Widgets. A click on a free seat seats the client; the
// room deals a hand and holds it at the client's turn; the amount typed into the stake controls
// and the raise clicked give the PlayEx the room waits for; the hand goes to show down. The
// window's pictures are read at four steps, once the scene is idle, against the colours of the
// skin's picture manifest. Closing through the application object leaves the table.
// At the client's turn the table asks for attention (brought forward, queued or flashed) and
// plays its turn sound, as far as an offscreen desktop lets that be seen. A seat pressed and
// released is taken when a hand's end or the wallet sliding away comes between the two.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>
#include <QTest>
#include <QWidget>

#include "protocol/core/message.h"
#include "protocol/core/self_holder.h"

#include "app/notification_pump_base.h"
#include "client/program_table_forms.h"
#include "client/program_windows.h"
#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "datamodel/game_servers.h"
#include "datamodel/games_cache.h"
#include "datamodel/login_state.h"
#include "datamodel/server_address.h"
#include "datamodel/tables_cache.h"
#include "gui/action_button.h"
#include "gui/foreground_queue.h"
#include "gui/poker_panel.h"
#include "gui/skins_manager.h"
#include "protocol/gamestate/client_game_state.h"
#include "scl/button.h"
#include "scl/window.h"
#include "scl/window_alert.h"
#include "services/skinned/sound_provider.h"
#include "skingen/skin_image_manifest.h"
#include "table/common/table_dialog_common.h"
#include "table/gamedata/game_data_helper_base.h"
#include "table/graphics/table_graphics_data_base.h"
#include "table/panels/stake/table_stake_controls_container.h"
#include "table/panels/stake/table_stake_controls_panel.h"
#include "table/poker/table_dialog_impl.h"
#include "table/poker/table_dialog_stake.h"
#include "table/scene/table_quick_scene_base.h"
#include "tests/app/manager/app_manager_fixture.h"
#include "tests/support/captured_log.h"
#include "tests/support/game_room.h"
#include "tests/support/hand_builder.h"
#include "tests/support/http_server.h"
#include "tests/support/room_script.h"
#include "tests/support/table_scene_kit.h"
#include "tests/support/test_certs.h"
#include "tests/support/test_skin.h"
#include "tests/table/common/table_common_room.h"
#include "tests/table/poker/poker_table_test_skins.h"
#include "tests/table/poker/poker_table_test_support.h"
#include "tests/table/poker/poker_window_helper.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_hand_path_test
{

namespace
{

using Poker::forms::ITableDialog;
using zad::base::CStringUtf8;
using zad::test::HandBuilder;

constexpr std::uint32_t kTable = 731;
constexpr std::uint32_t kSecondTable = 732;
constexpr std::uint32_t kMe = 1001;
constexpr std::uint32_t kMySeat = 0;
constexpr std::uint32_t kBobSeat = 4;
constexpr std::uint32_t kCarolSeat = 5;
constexpr std::int32_t kFold = 1;
constexpr std::int32_t kCheck = 2;
constexpr std::int32_t kRaise = 9;
constexpr int kWaitMs = 20000;
// A point of the window away from every seat.
const QPoint kAway(795, 300);

// The shared wait with the longer deadline of a whole hand on a loaded machine.
bool eventually(const std::function<bool()>& condition, int deadlineMs = kWaitMs)
{
    return commontest::eventually(condition, deadlineMs);
}

enum class Transport
{
    Tls,
    WebSocket,
};

struct PathCase
{
    const char* name;
    bool widgets;
    Transport transport;
};

zad::test::RoomServerOptions roomServer(const std::string& name, Transport transport)
{
    zad::test::RoomServerOptions options =
        name == "lobby" ? zad::test::RoomScript::lobbyServer() : zad::test::RoomServerOptions{name};
    options.tls = transport == Transport::Tls;
    options.framing = transport == Transport::WebSocket ? zad::test::RoomFraming::WebSocket
                                                        : zad::test::RoomFraming::Raw;
    return options;
}

// Six-seat no-limit Hold'em cash tables of blinds 5/10 on the room's game server.
zad::test::RoomScriptOptions roomOptions(const std::vector<std::uint32_t>& ids)
{
    zad::test::RoomScriptOptions options;
    for (std::uint32_t id : ids)
    {
        zad::test::ScriptTable table;
        table.id = id;
        table.name = "Path " + std::to_string(id);
        table.smallBlind = 5;
        table.bigBlind = 10;
        table.seats = 6;
        table.server = "game1";
        table.minBuyIn = 400;
        table.maxBuyIn = 2000;
        options.tables.push_back(table);
    }
    return options;
}

// ---- The skin's pictures as the manifest makes them ----

std::vector<Poker::skingen::ImageSpec> manifest()
{
    QFile file(QString::fromStdString(zad::test::testSkinManifestPath()));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return Poker::skingen::parseManifest(file.readAll().toStdString());
}

// The sample points of one picture of the manifest (empty when it has no such picture).
std::vector<Poker::skingen::SamplePoint> samplesOf(const std::string& path)
{
    for (const Poker::skingen::ImageSpec& spec : manifest())
        if (spec.path == path)
            return Poker::skingen::samplePoints(spec);
    return {};
}

// The colour of a card's cell in a card sheet of the manifest (columns rank 2 to ace, rows
// clubs, diamonds, hearts, spades), from the card's text ("As", "7c").
Poker::skingen::SamplePoint cardCell(const std::string& sheet, const std::string& card)
{
    const std::string ranks = "23456789TJQKA";
    const std::string suits = "cdhs";
    const std::size_t column = ranks.find(card.at(0));
    const std::size_t row = suits.find(card.at(1));
    const std::vector<Poker::skingen::SamplePoint> cells = samplesOf(sheet);
    const std::size_t index = row * Poker::skingen::kCardSheetColumns + column;
    if (column == std::string::npos || row == std::string::npos || index >= cells.size())
        return {};
    return cells[index];
}

// The share of the rectangle's pixels that show the colour (each channel within the point's
// tolerance, widened for the scaling of the drawn picture).
double shareOf(const QImage& picture, const QRect& rect, const Poker::skingen::SamplePoint& colour)
{
    Poker::skingen::SamplePoint point = colour;
    point.tolerance = std::max(point.tolerance, 12);
    const QRect inside = rect.intersected(picture.rect());
    if (inside.isEmpty())
        return 0.0;
    int hits = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            hits += Poker::skingen::matches(point, picture.pixel(x, y)) ? 1 : 0;
    return static_cast<double>(hits) / (inside.width() * inside.height());
}

double shareOfAny(const QImage& picture, const QRect& rect, const std::vector<Poker::skingen::SamplePoint>& colours)
{
    double share = 0.0;
    for (const auto& colour : colours) share += shareOf(picture, rect, colour);
    return share;
}

const std::string kPictures = "skins/table/base/img/tablegraphics/";

// A seat of the state a GameState message carries.
Poker::CClientSeat seatOf(const Poker::CMessage& message, std::uint32_t seat)
{
    return message.holderAs<Poker::CSelfHolder<Poker::CClientGameState>>("gameState").value().seats.at(seat);
}
const std::string kOwnFaces = "cards/face/base/own_second_set.png";
const std::string kOtherFaces = "cards/face/base/second_set.png";

Poker::skingen::SamplePoint cardBack()
{
    return samplesOf(kPictures + "card_back.png").at(0);
}

Poker::skingen::SamplePoint felt()
{
    return samplesOf(kPictures + "table.png").at(0);
}

// The pixel is the colour drawn with some opacity over the background: the same share of the
// way from the background to the colour in every channel that tells them apart.
bool seenThrough(QRgb pixel, const Poker::skingen::SamplePoint& colour, const Poker::skingen::SamplePoint& background)
{
    const int p[3] = {qRed(pixel), qGreen(pixel), qBlue(pixel)};
    const int c[3] = {qRed(colour.colour), qGreen(colour.colour), qBlue(colour.colour)};
    const int g[3] = {qRed(background.colour), qGreen(background.colour), qBlue(background.colour)};
    double low = 1.0;
    double high = 0.0;
    for (int i = 0; i < 3; ++i)
    {
        if (std::abs(c[i] - g[i]) < 0x30)
        {
            if (std::abs(p[i] - g[i]) > 12)
                return false;
            continue;
        }
        const double share = static_cast<double>(p[i] - g[i]) / (c[i] - g[i]);
        low = std::min(low, share);
        high = std::max(high, share);
    }
    return low >= 0.15 && high <= 1.05 && high - low <= 0.1;
}

// ---- The fixture ----

auto& tableSkins()
{
    return Poker::gui::CClientTableSkinsManager::instance().getOrCreate(nullptr);
}

class HandPathTest : public managertest::AppManagerHomeTest, public testing::WithParamInterface<PathCase>
{
protected:
    void SetUp() override
    {
        AppManagerHomeTest::SetUp();
        if (HasFatalFailure())
            return;
        zad::test::ensureSceneApplication();
        pokertabletest::loadAllTableSkins();
        if (GetParam().widgets)
        {
            // The same skin with its table node asking for a Qt Widgets window.
            skinCopy = std::make_unique<zad::test::TestSkinCopy>();
            zad::test::setSkinAttribute(*skinCopy, "skins/table/base/res.xml", "/table", "windowType", "widget");
            tableSkins().loadSkin(CStringUtf8((skinCopy->contentPath() + "skins/table/base").c_str()));
        }
        config()->setEnableSimpleSocket(GetParam().transport != Transport::Tls);
        config()->setEnableWebSocketFrameDistiler(GetParam().transport == Transport::WebSocket);
        room = std::make_unique<zad::test::GameRoom>(std::vector<zad::test::RoomServerOptions>{
            roomServer("lobby", GetParam().transport), roomServer("game1", GetParam().transport)});
        script = std::make_unique<zad::test::RoomScript>(*room, http, roomOptions(tables));
        for (std::uint32_t table : tables)
        {
            script->setSeat(table, kBobSeat, {12, "bob", 300, 0, 0});
            script->setSeat(table, kCarolSeat, {13, "carol", 1000, 0, 0});
        }
        script->installLogin();
        script->installLobbyLists();
        script->installTables();
        script->installSeating();
        manager = std::make_unique<managertest::RecordingManager>(&helper, programPath(), runPath());
        manager->passThrough = true;
        helper.app = manager.get();
        const std::string certs = zad::test::certsDir();
        manager->setCertificatePaths(CStringUtf8((certs + "/client-with-key.pem").c_str()),
                                     CStringUtf8((certs + "/ca.pem").c_str()));
        manager->initDataModel(false);
        ASSERT_NE(manager->dataModel(), nullptr);
        services = std::make_unique<Poker::main::CProgramTableWindowServices>(*manager);
        manager->setTableWindowServices(services.get());
        manager->notificationPump()->release();
    }
    void TearDown() override
    {
        helper.closeLiveWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        if (manager)
            manager->setTableWindowServices(nullptr);
        manager.reset();
        services.reset();
        script.reset();
        room.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        config()->setEnableSimpleSocket(simpleSocket);
        config()->setEnableWebSocketFrameDistiler(webSockets);
        if (skinCopy)
        {
            tableSkins().loadSkin(
                CStringUtf8((zad::test::testSkinContentPath() + "skins/table/base").c_str()));
            skinCopy.reset();
        }
    }
    static Poker::common::CPokerConfiguration* config() { return Poker::common::CPokerConfiguration::instance(); }

    Poker::cdm::CClientDataModel& model() { return *manager->dataModel(); }

    void logIn()
    {
        model().connectToLobby(Poker::cdm::CServerAddress("127.0.0.1", room->port("lobby")));
        model().login("alice", "s3cret", "", '_', nullptr);
        ASSERT_TRUE(eventually(
            [&] { return model().loginState().isLoggedIn() && model().gameServers().isAppServerConnected(); }))
            << room->lastMessagesText();
        model().requestTablesList('H', true, nullptr);
        ASSERT_TRUE(eventually(
            [&]
            {
                for (std::uint32_t table : tables)
                    if (model().tables().getTableInfo(table).m_id != table)
                        return false;
                return true;
            }))
            << room->lastMessagesText();
    }

    // The table opened by the application object: selected at the room, its window made by the
    // helper on the skin's back end, shown, registered and announced with 67.
    ITableDialog* open(std::uint32_t table)
    {
        const std::size_t before = helper.windows.size();
        EXPECT_TRUE(manager->openTable(model().tables().getTableInfo(table), 0, nullptr, true));
        if (helper.windows.size() != before + 1)
        {
            ADD_FAILURE() << "no window for table " << table;
            return nullptr;
        }
        ITableDialog* window = helper.windows.back();
        EXPECT_TRUE(eventually([&] { return count("SelectTable", table) == 1; })) << room->lastMessagesText();
        auto* native = dynamic_cast<Poker::scl::IWindow*>(window);
        EXPECT_TRUE(native->isValid());
        EXPECT_FALSE(native->isHidden());
        QObject* object = native->object();
        if (GetParam().widgets)
            EXPECT_NE(qobject_cast<QWidget*>(object), nullptr) << "a Qt Widgets window";
        else
            EXPECT_TRUE(qobject_cast<QQuickWindow*>(object) != nullptr || qobject_cast<QQuickItem*>(object) != nullptr)
                << "a Qt Quick window";
        const std::string key = std::to_string(table) + "_e";
        EXPECT_EQ(manager->findPokerDialog(CStringUtf8(key.c_str()), false), dynamic_cast<Poker::gui::IPokerDialog*>(window));
        EXPECT_TRUE(noticed("67", table));
        return window;
    }

    static Poker::gui::ITableDialogBase& base(ITableDialog& window)
    {
        return dynamic_cast<Poker::gui::ITableDialogBase&>(window);
    }
    static bool animating(ITableDialog& window)
    {
        const Poker::gui::CTableQuickSceneBase* scene = base(window).scene();
        return scene != nullptr && scene->animationRunning();
    }
    static const Poker::CClientGameStateBase* drawn(ITableDialog& window)
    {
        const Poker::gui::CGameDataHelperBase* data = base(window).gameData();
        return data != nullptr ? data->gameState().get() : nullptr;
    }
    // The window shows that state and its scene has finished animating towards it.
    static bool idleAt(ITableDialog& window, const std::function<bool(const Poker::CClientGameStateBase&)>& state)
    {
        const Poker::CClientGameStateBase* now = drawn(window);
        return now != nullptr && state(*now) && !animating(window);
    }
    // What the window draws and how far it walked the room's record, for a failure's message.
    std::string drawnText(ITableDialog& window) const
    {
        const Poker::CClientGameStateBase* now = drawn(window);
        const Poker::gui::CGameDataHelperBase* data = base(window).gameData();
        if (now == nullptr || data == nullptr)
            return "nothing drawn\n";
        const auto& cursor = data->stepCursor();
        return "drawn: game " + std::to_string(now->gameId) + " table state " + std::to_string(now->tableState) +
               " active " + std::to_string(now->activeIdx) + "; step " + std::to_string(cursor.stepIdx) + " of " +
               std::to_string(manager->dataModel()->games().stepCount(cursor.gameId)) + " in game " +
               std::to_string(cursor.gameId) + (data->inStep() ? " (in the step)" : "") +
               (animating(window) ? ", animating" : "") + "\n";
    }
    static QImage grab(ITableDialog& window, const std::string& step)
    {
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
        const QImage picture = pokertabletest::grabTableWindow(*dynamic_cast<Poker::scl::IWindow*>(&window));
        if (const char* dir = std::getenv("ZAD_TEST_GRAB_DIR"))
            picture.save(QString::fromUtf8(dir) + "/hand-path-" + QString::fromStdString(step) + "-" +
                         GetParam().name + ".png");
        return picture;
    }
    // A table rectangle in the picture's pixels (the window may be drawn scaled).
    static QRect inPicture(const QImage& picture, const QRect& rect, const QSize& design)
    {
        const double sx = design.width() > 0 ? static_cast<double>(picture.width()) / design.width() : 1.0;
        const double sy = design.height() > 0 ? static_cast<double>(picture.height()) / design.height() : 1.0;
        return QRect(static_cast<int>(rect.x() * sx), static_cast<int>(rect.y() * sy),
                     static_cast<int>(rect.width() * sx), static_cast<int>(rect.height() * sy));
    }

    // A left click where the platform would send it: the form's widget or its Qt Quick window.
    static void click(ITableDialog& window, QPoint at)
    {
        QObject* object = dynamic_cast<Poker::scl::IWindow*>(&window)->object();
        if (auto* widget = qobject_cast<QWidget*>(object))
        {
            QTest::mouseMove(widget, at);
            QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at);
            // The pointer leaves the seats: a seat under it shows its player's popup.
            QTest::mouseMove(widget, kAway);
            return;
        }
        QQuickWindow* quick = qobject_cast<QQuickWindow*>(object);
        if (quick == nullptr)
            if (auto* item = qobject_cast<QQuickItem*>(object))
                quick = item->window();
        ASSERT_NE(quick, nullptr);
        QTest::mouseMove(quick, at);
        QTest::mouseClick(quick, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseMove(quick, kAway);
    }
    // A window point over the seat's drawn place, as the window's own hit test finds it.
    static QPoint pointOverSeat(ITableDialog& window, std::uint32_t seat)
    {
        Poker::gui::ITableDialogBase& table = base(window);
        const std::int32_t position = table.graphicsData()->drawnPosition(static_cast<std::int32_t>(seat));
        const auto& record = table.graphicsData()->seats.at(static_cast<std::size_t>(position));
        const QPoint middle(record.left() + record.width / 2, record.top() + record.height / 2);
        for (int d = 0; d < 40; d += 2)
            for (const QPoint& at : {middle + QPoint(-d, 0), middle + QPoint(d, 0), middle + QPoint(0, -d),
                                     middle + QPoint(0, d)})
                if (table.seatAtPoint(at) == static_cast<std::uint32_t>(position))
                    return at;
        return QPoint(-1, -1);
    }

    // The shown action button of that action, else null.
    static Poker::scl::IButton* actionButton(ITableDialog& window, std::int32_t action)
    {
        auto& common = dynamic_cast<Poker::forms::ITableDialogCommon&>(window);
        for (const auto& each : common.m_actionButtons)
        {
            auto* native = dynamic_cast<Poker::scl::IButton*>(each.get());
            if (each->currentAction() == action && native != nullptr && native->buttonWindow()->isValid() &&
                !native->buttonWindow()->isHidden())
                return native;
        }
        return nullptr;
    }
    // The window idle at the client's turn with its raise button shown (waited for).
    static bool atOwnTurn(ITableDialog& window)
    {
        return eventually(
            [&]
            {
                return idleAt(window, [](const auto& s) { return s.activeIdx == kMySeat; }) &&
                       actionButton(window, kRaise) != nullptr;
            });
    }
    static Poker::forms::CTableStakeControls* stake(ITableDialog& window)
    {
        return dynamic_cast<Poker::forms::CTableStakeControls*>(window.stakeControls.get());
    }
    // Keys typed into the stake controls' cash edit, after it was emptied.
    static void typeAmount(ITableDialog& window, const std::string& typed)
    {
        Poker::forms::CTableStakeControls* controls = stake(window);
        ASSERT_NE(controls, nullptr);
        ASSERT_NE(controls->container(), nullptr);
        pokertabletest::typeIntoEdit(controls->container()->cashEdit()->editWindow(), typed);
    }
    // The raise of that bet-to amount: typed into the controls inside the window and the raise
    // button clicked, or (where the skin gives the back end a pop-up) the raise button opening
    // the pop-up, the amount typed there and its OK clicked.
    void raiseTo(ITableDialog& window, std::int64_t total)
    {
        Poker::forms::CTableStakeControls* controls = stake(window);
        ASSERT_NE(controls, nullptr);
        const std::string typed = Poker::forms::CTableStakeSource(window).editAmountText(total).c_str();
        Poker::scl::IButton* raise = actionButton(window, kRaise);
        ASSERT_NE(raise, nullptr);
        if (controls->inPanel())
        {
            raise->click();
            ASSERT_TRUE(eventually([controls] { return controls->isShown(); }));
            typeAmount(window, typed);
            if (HasFatalFailure())
                return;
            auto* panel = dynamic_cast<Poker::forms::ITableStakeControlsPanel*>(controls->panel());
            ASSERT_NE(panel, nullptr);
            panel->okButton()->click();
        }
        else
        {
            ASSERT_TRUE(controls->isShown());
            typeAmount(window, typed);
            if (HasFatalFailure())
                return;
            EXPECT_EQ(controls->currentAmount(), total);
            raise->click();
        }
    }

    std::size_t count(const std::string& typeName, std::uint32_t table) const
    {
        std::size_t n = 0;
        for (const auto& message : room->messages())
            n += message.typeName == typeName && (table == 0 || message.field("tableId") == std::to_string(table)) ? 1 : 0;
        return n;
    }
    // "<type> <field>=<value>..." of the seat requests for the table, in order.
    std::vector<std::string> seatRequests(std::uint32_t table) const
    {
        std::vector<std::string> out;
        for (const auto& message : room->messages())
        {
            if (message.field("tableId") != std::to_string(table))
                continue;
            if (message.typeName == "ReserveSeat")
                out.push_back("ReserveSeat seatIdx=" + message.field("seatIdx"));
            else if (message.typeName == "TableSitDownBuyInRangeRequest")
                out.push_back(message.typeName);
            else if (message.typeName == "SitDown")
                out.push_back("SitDown seatIdx=" + message.field("seatIdx") + " cash=" + message.field("cash"));
        }
        return out;
    }
    // "action funds" of the PlayEx requests for the table.
    std::vector<std::string> plays(std::uint32_t table) const
    {
        std::vector<std::string> out;
        for (const auto& message : room->messages())
            if (message.typeName == "PlayEx" && message.field("tableId") == std::to_string(table))
                out.push_back(message.field("action") + " " + message.field("funds"));
        return out;
    }
    bool noticed(const std::string& type, std::uint32_t table) const
    {
        for (const std::string& notice : manager->notices)
            if (notice.rfind(type + " ", 0) == 0 && notice.find(std::to_string(table)) != std::string::npos)
                return true;
        return false;
    }

    // Logged in, the table opened and the client seated there; null on a failure.
    ITableDialog* openSeated(std::uint32_t table)
    {
        logIn();
        if (HasFatalFailure())
            return nullptr;
        ITableDialog* window = open(table);
        if (window == nullptr)
            return nullptr;
        sitDown(*window, table);
        return HasFatalFailure() ? nullptr : window;
    }
    // The hand dealt to the client's turn at the table and held there until its raise to 300;
    // `b` goes on from the raise, bob to act.
    void holdForRaise(HandBuilder& b, std::uint32_t table, std::uint32_t gameId)
    {
        dealToTurn(b, table, gameId);
        zad::test::Hand toTurn;
        toTurn.messages = b.take();
        b.act(kMySeat, "raise", 290).turn(kBobSeat);
        zad::test::Hand raised;
        raised.messages = b.take();
        ASSERT_EQ(script->playHandToTurn(table, toTurn, {kRaise, 290}, raised), 1u);
    }

    // The table drawn with bob at his seat and the scene at rest, the window taking a free seat
    // with the quick buy-in of 100 big blinds.
    void readyToSit(ITableDialog& window, std::uint32_t table)
    {
        ASSERT_TRUE(eventually(
            [&]
            {
                const auto* state = drawn(window);
                return state != nullptr && state->tableId == table && state->seats.size() == 6 &&
                       state->seats[kBobSeat].id == 12 && !animating(window);
            }))
            << room->lastMessagesText();
        base(window).setQuickSeatingEnabled(true);
        base(window).setQuickSeatingAmountInBb(100);
    }

    // Seats the client at its seat by a click on the free place: the reservation, the range and
    // the quick sit-down with 100 big blinds; the window then shows the client seated.
    void sitDown(ITableDialog& window, std::uint32_t table)
    {
        readyToSit(window, table);
        if (HasFatalFailure())
            return;
        const QPoint at = pointOverSeat(window, kMySeat);
        ASSERT_NE(at, QPoint(-1, -1)) << "no point over the free seat";
        click(window, at);
        ASSERT_TRUE(eventually(
            [&]
            {
                const auto* state = drawn(window);
                return state != nullptr && state->clientIdx == kMySeat &&
                       (state->seats[kMySeat].flags & Poker::CBaseSeat::kReserved) == 0 &&
                       state->seats[kMySeat].cash == 1000;
            }))
            << room->lastMessagesText();
        EXPECT_EQ(seatRequests(table),
                  (std::vector<std::string>{"ReserveSeat seatIdx=0", "TableSitDownBuyInRangeRequest",
                                            "SitDown seatIdx=0 cash=1000"}));
    }

    // The hand up to the client's turn: bob on the button calls, carol completes the small
    // blind, the client in the big blind may fold, check or raise 10 to 990 more.
    static HandBuilder& dealToTurn(HandBuilder& b, std::uint32_t table, std::uint32_t gameId)
    {
        b.table(table).gameId(gameId).seats(6).blinds(5, 10);
        b.sit(kMySeat, kMe, "alice", 1000).sit(kBobSeat, 12, "bob", 300).sit(kCarolSeat, 13, "carol", 1000);
        b.client(kMySeat).button(kBobSeat).start();
        b.post(kCarolSeat, "sb", 5).post(kMySeat, "bb", 10);
        b.deal(kMySeat, {"As", "Kd"}).deal(kBobSeat, {"7c", "7d"}).deal(kCarolSeat, {"2h", "9s"});
        b.turn(kBobSeat).act(kBobSeat, "call", 10).turn(kCarolSeat).act(kCarolSeat, "call", 5);
        HandBuilder::TurnBounds bounds;
        bounds.call = 0;
        bounds.minRaise = 10;
        bounds.maxRaise = 990;
        bounds.step = 10;
        bounds.seconds = 600;
        bounds.actions = {kFold, kCheck, kRaise};
        b.turn(kMySeat, bounds);
        return b;
    }

    // A hand in which bob and carol fold to the client's big blind; the window shows it to its end.
    void playWalk(ITableDialog& window, std::uint32_t table, std::uint32_t gameId)
    {
        HandBuilder b;
        b.table(table).gameId(gameId).seats(6).blinds(5, 10);
        b.sit(kMySeat, kMe, "alice", 1000).sit(kBobSeat, 12, "bob", 300).sit(kCarolSeat, 13, "carol", 1000);
        b.client(kMySeat).button(kBobSeat).start();
        b.post(kCarolSeat, "sb", 5).post(kMySeat, "bb", 10);
        b.deal(kMySeat, {"As", "Kd"}).deal(kBobSeat, {"7c", "7d"}).deal(kCarolSeat, {"2h", "9s"});
        b.turn(kBobSeat).act(kBobSeat, "fold").turn(kCarolSeat).act(kCarolSeat, "fold").collect();
        b.win(kMySeat, 15).finish();
        ASSERT_EQ(script->playHand(table, b.build()), 1u);
        ASSERT_TRUE(eventually(
            [&]
            {
                return idleAt(window, [gameId](const auto& s) { return s.gameId == gameId && s.tableState == 3; });
            }))
            << room->lastMessagesText() << drawnText(window);
    }

    // The client's As and Kd at their places: the first seen left of the second, which lies on it.
    static void expectOwnCards(const QImage& picture, ITableDialog& window, const QSize& design)
    {
        const Poker::gui::CTableGraphicsDataBase& data = *base(window).graphicsData();
        const QRect first = data.cardRect(static_cast<std::int32_t>(kMySeat), 0);
        const QRect second = data.cardRect(static_cast<std::int32_t>(kMySeat), 1);
        ASSERT_FALSE(first.isEmpty());
        ASSERT_FALSE(second.isEmpty());
        const QRect firstSeen(first.left(), first.top(), std::max(1, second.left() - first.left()), first.height());
        EXPECT_GT(shareOf(picture, inPicture(picture, firstSeen, design), cardCell(kOwnFaces, "As")), 0.35);
        EXPECT_GT(shareOf(picture, inPicture(picture, second, design), cardCell(kOwnFaces, "Kd")), 0.5);
    }

    pokertabletest::PokerWindowHelper helper;
    std::vector<std::uint32_t> tables{kTable, kSecondTable};
    std::unique_ptr<zad::test::TestSkinCopy> skinCopy;
    bool simpleSocket = config()->enableSimpleSocket();
    bool webSockets = config()->enableWebSocketFrameDistiler();
    std::unique_ptr<zad::test::GameRoom> room;
    zad::test::HttpServer http;
    std::unique_ptr<zad::test::RoomScript> script;
    std::unique_ptr<managertest::RecordingManager> manager;
    std::unique_ptr<Poker::main::CProgramTableWindowServices> services;
};

TEST_P(HandPathTest, AHandIsPlayedFromTheSeatClickToTheShowDownAndTheTableIsLeft)
{
    logIn();
    if (HasFatalFailure())
        return;
    ITableDialog* window = open(kTable);
    ASSERT_NE(window, nullptr);
    Poker::gui::ITableDialogBase& table = base(*window);
    const Poker::gui::CTableGraphicsDataBase& data = *table.graphicsData();
    const QSize design(data.width(), data.height());
    const Poker::gui::CSeatGraphicsData& place =
        data.seats.at(static_cast<std::size_t>(data.drawnPosition(static_cast<std::int32_t>(kMySeat))));
    const QRect plate(place.left(), place.top(), place.width, place.height);
    const std::vector<Poker::skingen::SamplePoint> plates = {
        samplesOf(kPictures + "player_active.png").at(0), samplesOf(kPictures + "player_own_active.png").at(0),
        samplesOf(kPictures + "player_folded.png").at(0), samplesOf(kPictures + "player_absent.png").at(0),
        samplesOf(kPictures + "player_disconnected.png").at(0)};
    const Poker::skingen::SamplePoint emptySeat = samplesOf(kPictures + "player_empty_seat.png").at(0);
    const std::vector<Poker::skingen::SamplePoint> chips = samplesOf(kPictures + "chips.png");
    const std::vector<Poker::skingen::SamplePoint> buttonRows = samplesOf("skins/table/base/img/buttons/table_button.png");
    ASSERT_EQ(chips.size(), 14u);
    ASSERT_EQ(buttonRows.size(), 3u);

    // Watching: the client's place is a free seat.
    ASSERT_TRUE(eventually([&] { return idleAt(*window, [](const auto& s) { return s.seats.size() == 6; }); }));
    const QImage watching = grab(*window, "watching");
    EXPECT_GT(shareOf(watching, inPicture(watching, plate, design), emptySeat), 0.3);

    // Seated: the client's seat plate in place of the free seat.
    sitDown(*window, kTable);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(eventually([&] { return idleAt(*window, [](const auto& s) { return s.clientIdx == kMySeat; }); }));
    const QImage seated = grab(*window, "seated");
    ASSERT_FALSE(seated.isNull());
    EXPECT_LT(shareOf(seated, inPicture(seated, plate, design), emptySeat), 0.05);
    EXPECT_GT(shareOfAny(seated, inPicture(seated, plate, design), plates), 0.3);

    // The hand, held at the client's turn until the raise to 300 (290 over the big blind in).
    HandBuilder b;
    holdForRaise(b, kTable, 8001);
    if (HasFatalFailure())
        return;

    // Cards dealt and the turn: the client's two faces at the layout's places, the backs of the
    // others, the action buttons.
    ASSERT_TRUE(atOwnTurn(*window)) << room->lastMessagesText();
    const QImage dealt = grab(*window, "dealt");
    for (std::int32_t action : {kFold, kCheck, kRaise}) EXPECT_NE(actionButton(*window, action), nullptr) << action;
    const Poker::CClientGameStateBase& turn = *drawn(*window);
    EXPECT_EQ(turn.seats[kMySeat].cards.cardCount(), 2u);
    EXPECT_EQ(turn.seats[kBobSeat].cards.cardCount(), 2u);
    expectOwnCards(dealt, *window, design);
    for (std::int32_t i = 0; i < 2; ++i)
    {
        const QPoint back = data.hiddenCardPoint(static_cast<std::int32_t>(kBobSeat), i);
        EXPECT_GT(shareOf(dealt, inPicture(dealt, QRect(back, QSize(3, 3)), design), cardBack()), 0.5)
            << "bob's card " << i << " face down";
    }
    const Poker::scl::CPosition raiseRect = actionButton(*window, kRaise)->buttonWindow()->windowRect();
    const QRect raiseArea(raiseRect.x, raiseRect.y, raiseRect.width, raiseRect.height);
    EXPECT_GT(shareOfAny(dealt, inPicture(dealt, raiseArea, design), buttonRows), 0.3);

    // The raise typed and clicked: the PlayEx the room waits for; the bet's chips at the client's
    // bet place, the buttons gone.
    raiseTo(*window, 300);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(eventually([&] { return !script->isHeldAtTurn(kTable); }))
        << "plays " << ::testing::PrintToString(plays(kTable)) << " refused "
        << ::testing::PrintToString(script->refusedPlays());
    EXPECT_EQ(plays(kTable), std::vector<std::string>{"9 290"});
    ASSERT_TRUE(eventually(
        [&]
        {
            return idleAt(*window, [](const auto& s) { return s.seats[kMySeat].cash == 700 && s.activeIdx == kBobSeat; }) &&
                   actionButton(*window, kRaise) == nullptr;
        }));
    const QImage bet = grab(*window, "bet");
    const QRect betPlace(place.own.chips.x - 20, place.own.chips.y - 10, 80, 40);
    EXPECT_GT(shareOfAny(bet, inPicture(bet, betPlace, design), chips), 0.05) << "the bet's chip stack";
    EXPECT_LT(shareOfAny(bet, inPicture(bet, raiseArea, design), buttonRows), 0.05) << "the raise button gone";

    // The rest of the hand: bob all in, carol folds, the board, the show down; the client's pair
    // of aces takes the pot of 610.
    b.act(kBobSeat, "allin", 290).turn(kCarolSeat).act(kCarolSeat, "fold").collect();
    b.board({"Ah", "8h", "Jd"}).board({"3s"}).board({"4c"}).showdown().show(kMySeat).show(kBobSeat);
    b.win(kMySeat, 610).finish();
    ASSERT_EQ(script->playHand(kTable, b.build()), 1u);
    ASSERT_TRUE(eventually([&] { return idleAt(*window, [](const auto& s) { return s.tableState == 3; }); }));
    const QImage shown = grab(*window, "showdown");
    const Poker::CClientGameStateBase& end = *drawn(*window);
    EXPECT_EQ(end.seats[kMySeat].cash, 1310);
    EXPECT_EQ(end.seats[kBobSeat].cash, 0);
    // The client played this hand: its end offers him no wait for the big blind, ticked or not.
    EXPECT_TRUE(pokertabletest::live(window->m_chkWaitBigBlind.get()));
    EXPECT_FALSE(pokertabletest::shown(window->m_chkWaitBigBlind.get())) << "Wait for BB at the end of the client's hand";
    EXPECT_FALSE(pokertabletest::shown(window->m_lblWaitBigBlindHelp.get()));
    expectOwnCards(shown, *window, design);
    // Bob's faces are shown (the loser's drawn faint over the table).
    const std::vector<std::string> bobs{"7c", "7d"};
    for (std::int32_t i = 0; i < 2; ++i)
    {
        const QRect card = data.cardRect(static_cast<std::int32_t>(kBobSeat), i);
        ASSERT_FALSE(card.isEmpty()) << i;
        const QPoint at = inPicture(shown, QRect(card.left() + (i == 0 ? 2 : card.width() - 3), card.center().y(), 1, 1),
                                    design)
                              .topLeft();
        EXPECT_TRUE(seenThrough(shown.pixel(at), cardCell(kOtherFaces, bobs[static_cast<std::size_t>(i)]), felt()))
            << "bob's " << bobs[static_cast<std::size_t>(i)] << " at " << at.x() << "," << at.y() << ": " << std::hex
            << shown.pixel(at);
    }
    // The pot went to the winner: no chips left at the pot's place, the winner's mark at the seat.
    const QRect pot(300, 270, 60, 30);
    EXPECT_LT(shareOfAny(shown, inPicture(shown, pot, design), chips), 0.01);
    // The winner's popup by the client's seat, none by bob's.
    const Poker::skingen::SamplePoint popup = samplesOf(kPictures + "winner_popup.png").at(0);
    const auto around = [&](std::uint32_t seat)
    {
        const auto& at = data.seats.at(static_cast<std::size_t>(data.drawnPosition(static_cast<std::int32_t>(seat))));
        return inPicture(shown, QRect(at.left() - 120, at.top() - 80, at.width + 240, at.height + 100), design);
    };
    EXPECT_GT(shareOf(shown, around(kMySeat), popup), 0.08);
    EXPECT_LT(shareOf(shown, around(kBobSeat), popup), 0.01);

    // Closed through the application object: LeaveTable at the room, 68 announced, nothing left
    // registered.
    manager->notices.clear();
    manager->closeAllTableWindows(-1);
    EXPECT_TRUE(eventually(
        [&]
        {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return count("LeaveTable", kTable) == 1 && manager->registeredDialogs().empty();
        }))
        << room->lastMessagesText();
    EXPECT_TRUE(noticed("68", kTable));
    // The closed window deletes itself once its close has run.
    EXPECT_TRUE(eventually(
        [&]
        {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return !Poker::gui::IPokerDialog::isAlive(helper.dialogs.front());
        }));
}

// Two tables at once: the application object opens both windows and tiles them; the client acts
// at one while the hand at the other (which it watches) goes on to its end.
class HandPathTwoTablesTest : public HandPathTest
{
};

TEST_P(HandPathTwoTablesTest, BothWindowsLiveTiledWhileTheClientActsAtOne)
{
    ITableDialog* first = openSeated(kTable);
    ASSERT_NE(first, nullptr);
    ITableDialog* second = open(kSecondTable);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(first, second);

    manager->arrangeTablesTile();
    const std::vector<QRect>& rects = manager->tableLayouts().layoutRects();
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_FALSE(rects[0].intersects(rects[1])) << "tiled side by side: " << ::testing::PrintToString(rects[0].x()) << "," << rects[0].y() << " " << rects[0].width() << "x" << rects[0].height() << " and " << rects[1].x() << "," << rects[1].y() << " " << rects[1].width() << "x" << rects[1].height();
    EXPECT_EQ(rects[0].size(), rects[1].size());
    const Poker::skingen::SamplePoint felt = samplesOf(kPictures + "table.png").at(0);
    for (ITableDialog* window : {first, second})
    {
        auto* native = dynamic_cast<Poker::scl::IWindow*>(window);
        EXPECT_TRUE(native->isValid());
        EXPECT_FALSE(native->isHidden());
        const QRect placed = dynamic_cast<Poker::cc::ITableWindow*>(window)->layoutWindow()->windowRect();
        EXPECT_TRUE(placed == rects[0] || placed == rects[1]) << "placed by the tiling";
    }

    // The client's turn at the first table is held while the second plays a whole hand.
    HandBuilder b;
    holdForRaise(b, kTable, 8101);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(eventually([&] { return actionButton(*first, kRaise) != nullptr; })) << room->lastMessagesText();

    HandBuilder other;
    other.table(kSecondTable).gameId(9101).seats(6).blinds(5, 10);
    other.sit(kBobSeat, 12, "bob", 300).sit(kCarolSeat, 13, "carol", 1000).button(kBobSeat).start();
    other.post(kBobSeat, "sb", 5).post(kCarolSeat, "bb", 10).deal(kBobSeat, {"7c", "7d"}).deal(kCarolSeat, {"2h", "9s"});
    other.turn(kBobSeat).act(kBobSeat, "call", 5).turn(kCarolSeat).act(kCarolSeat, "check").collect();
    other.board({"Ah", "8h", "Jd"}).board({"3s"}).board({"4c"}).showdown().show(kBobSeat).show(kCarolSeat);
    other.win(kBobSeat, 20).finish();
    ASSERT_EQ(script->playHand(kSecondTable, other.build()), 1u);
    ASSERT_TRUE(eventually(
        [&] { return idleAt(*second, [](const auto& s) { return s.gameId == 9101 && s.tableState == 3; }); }))
        << room->lastMessagesText();
    EXPECT_EQ(drawn(*second)->seats[kBobSeat].cash, 310);
    EXPECT_NE(actionButton(*first, kRaise), nullptr) << "the first table still waits for the client";
    EXPECT_TRUE(script->isHeldAtTurn(kTable));
    for (ITableDialog* window : {first, second})
    {
        const QImage picture = grab(*window, window == first ? "tiled-first" : "tiled-second");
        ASSERT_FALSE(picture.isNull());
        const QRect placed = dynamic_cast<Poker::cc::ITableWindow*>(window)->layoutWindow()->clientRect();
        EXPECT_LE(std::abs(picture.width() - placed.width()), 2) << "drawn at the tiled size";
        EXPECT_GT(shareOf(picture, picture.rect(), felt), 0.2) << "the table drawn";
    }

    raiseTo(*first, 300);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(eventually([&] { return !script->isHeldAtTurn(kTable); }))
        << ::testing::PrintToString(script->refusedPlays());
    EXPECT_EQ(plays(kTable), std::vector<std::string>{"9 290"});
    EXPECT_TRUE(plays(kSecondTable).empty());
    EXPECT_TRUE(eventually([&] { return idleAt(*first, [](const auto& s) { return s.seats[kMySeat].cash == 700; }); }));
}

// The hostile second hand: a game state whose seat index and card code lie outside the table,
// then TableClosed. The window logs and goes on, draws no turn outside its seats, shows the
// closed-table notice and closes when it is answered; the process goes on.
class HandPathHostileTest : public HandPathTest
{
};

TEST_P(HandPathHostileTest, ABadStateIsSurvivedAndTheClosedTableNoticeClosesTheWindow)
{
    ITableDialog* window = openSeated(kTable);
    ASSERT_NE(window, nullptr);
    playWalk(*window, kTable, 8201);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(drawn(*window)->seats[kMySeat].cash, 1005);

    // The second hand: dealt, then the bad step.
    HandBuilder b;
    b.table(kTable).gameId(8202).seats(6).blinds(5, 10);
    b.sit(kMySeat, kMe, "alice", 1005).sit(kBobSeat, 12, "bob", 300).sit(kCarolSeat, 13, "carol", 995);
    b.client(kMySeat).button(kCarolSeat).start();
    b.post(kMySeat, "sb", 5).post(kBobSeat, "bb", 10);
    b.deal(kMySeat, {"Qs", "Qd"}).deal(kBobSeat, {"3c", "4d"}).deal(kCarolSeat, {"5h", "6s"}).turn(kCarolSeat);
    zad::test::Hand dealt;
    dealt.messages = b.take();
    ASSERT_FALSE(dealt.messages.empty());
    // The next step as the room would send it, with the active seat and the dealer past the
    // table and a card code past the deck in the client's seat; then a sound step.
    b.turn(kBobSeat);
    std::vector<std::unique_ptr<Poker::CMessage>> next = b.take();
    ASSERT_EQ(next.size(), 1u);
    std::unique_ptr<Poker::CMessage> bad = std::move(next.front());
    {
        auto& holder = bad->holderAs<Poker::CSelfHolder<Poker::CClientGameState>>("gameState");
        Poker::CClientGameState state = holder.value();
        state.activeIdx = 9;
        state.dealerIdx = 200;
        state.seats[kMySeat] = seatOf(*dealt.messages.front(), kMySeat);
        state.seats[kMySeat].cards.assign({44, 100});
        state.seats[kMySeat].flags |= Poker::CBaseSeat::kChanged;
        holder.setValue(state);
    }
    zad::test::Hand hostile;
    hostile.messages.push_back(std::move(bad));
    b.turn(kCarolSeat);
    zad::test::Hand sound;
    sound.messages = b.take();

    ASSERT_EQ(script->playHand(kTable, dealt), 1u);
    ASSERT_TRUE(eventually(
        [&] { return idleAt(*window, [](const auto& s) { return s.gameId == 8202 && s.activeIdx == kCarolSeat; }); }))
        << room->lastMessagesText() << drawnText(*window);
    // Carol's turn is drawn at her seat: the active frame and the turn mark are on screen.
    const std::vector<Poker::skingen::SamplePoint> turnMarks = {samplesOf(kPictures + "seat_frame_active.png").at(0),
                                                                samplesOf(kPictures + "player_turn_mark.png").at(0)};
    const QImage before = grab(*window, "before-hostile");
    EXPECT_GT(shareOfAny(before, before.rect(), turnMarks), 0.0);

    zad::test::CapturedLog log("info");
    ASSERT_EQ(script->playHand(kTable, hostile), 1u);
    ASSERT_TRUE(eventually([&] { return idleAt(*window, [](const auto& s) { return s.activeIdx == 9; }); }))
        << room->lastMessagesText() << drawnText(*window);
    auto* native = dynamic_cast<Poker::scl::IWindow*>(window);
    ASSERT_TRUE(Poker::gui::IPokerDialog::isAlive(helper.dialogs.front()));
    EXPECT_TRUE(native->isValid());
    const std::string logged = log.take();
    for (const char* part : {"outside the table of 6 seats", "activeIdx=9", "dealerIdx=200", "seat 0 card 100"})
        EXPECT_NE(logged.find(part), std::string::npos) << part << " in\n" << logged;
    // No turn is drawn for a seat the table does not have.
    const QImage after = grab(*window, "hostile");
    ASSERT_FALSE(after.isNull());
    EXPECT_EQ(shareOfAny(after, after.rect(), turnMarks), 0.0);

    // The next sound step is drawn: the window went on.
    ASSERT_EQ(script->playHand(kTable, sound), 1u);
    ASSERT_TRUE(eventually(
        [&] { return idleAt(*window, [](const auto& s) { return s.gameId == 8202 && s.activeIdx == kCarolSeat; }); }))
        << room->lastMessagesText() << drawnText(*window);

    // TableClosed: the notice, then the window closes once it is answered.
    auto closed = zad::test::GameRoom::create("TableClosed");
    zad::test::GameRoom::setField(*closed, "tableId", std::to_string(kTable));
    room->push("game1", std::move(closed));
    auto* form = dynamic_cast<Poker::scl::IForm*>(window);
    ASSERT_TRUE(eventually([&] { return form->hasMessageBoxes(); })) << "the closed-table notice";
    grab(*window, "closed");
    form->closeLastMessageBox();
    EXPECT_TRUE(eventually(
        [&]
        {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return !Poker::gui::IPokerDialog::isAlive(helper.dialogs.front());
        }));
    EXPECT_TRUE(manager->registeredDialogs().empty());
    EXPECT_TRUE(noticed("68", kTable));
    // The process goes on: the data model still answers.
    const std::size_t again = count("GetTablesList", 0);
    model().requestTablesList('H', true, nullptr);
    EXPECT_TRUE(eventually([&] { return count("GetTablesList", 0) > again; }));
}

// The client's turn asks for the player's attention as the desktop allows: offscreen there is no
// window manager, so the activation is read from Qt's focus window, the flash from the form's
// alert call and the queue from the process-wide foreground queue; the turn sound is the one
// handed to the media player (no audio device: nothing is heard).
std::vector<std::pair<QWindow*, bool>>* g_alerts = nullptr;

void recordAlert(QWindow* window, bool on)
{
    if (g_alerts != nullptr)
        g_alerts->emplace_back(window, on);
}

struct AttentionCase
{
    const char* name;
    bool autoOpenTable;
    // The turn comes while the table is the active window (else the other table is).
    bool turnAtActive;
    bool comesForward;
    bool flashes;
    bool queued;
    bool sounds;
};

class HandPathAttentionTest : public HandPathTest
{
protected:
    void TearDown() override
    {
        Poker::scl::setWindowAlertHandler(nullptr);
        g_alerts = nullptr;
        HandPathTest::TearDown();
    }
    static QWindow* nativeOf(ITableDialog& window)
    {
        QObject* object = dynamic_cast<Poker::scl::IWindow*>(&window)->object();
        if (auto* widget = qobject_cast<QWidget*>(object))
            return widget->window()->windowHandle();
        if (auto* quick = qobject_cast<QQuickWindow*>(object))
            return quick;
        if (auto* item = qobject_cast<QQuickItem*>(object))
            return item->window();
        return nullptr;
    }
    static Poker::scl::IForm* formOf(ITableDialog& window)
    {
        return dynamic_cast<Poker::scl::IForm*>(&window);
    }
    static bool activeAt(ITableDialog& window)
    {
        return QGuiApplication::focusWindow() == nativeOf(window) && formOf(window)->isActiveForm(false);
    }
    static bool makeActive(ITableDialog& window)
    {
        formOf(window)->bringToFront(true);
        return eventually([&] { return activeAt(window); }, 5000);
    }

    void turnAsksForAttention(const AttentionCase& c)
    {
        SCOPED_TRACE(c.name);
        ITableDialog* first = openSeated(kTable);
        ASSERT_NE(first, nullptr);
        ITableDialog* second = open(kSecondTable);
        ASSERT_NE(second, nullptr);
        Poker::gui::ITableDialogBase& table = base(*first);
        Poker::scl::IForm* form = formOf(*first);
        ASSERT_NE(form, nullptr);
        table.setAutoOpenTable(c.autoOpenTable);
        QWindow* own = nativeOf(*first);
        ASSERT_NE(own, nullptr);
        // The window opened last is activated by the desktop (late, offscreen too).
        ASSERT_TRUE(eventually([&] { return activeAt(*second); }, 5000));
        ASSERT_TRUE(makeActive(c.turnAtActive ? *first : *second));

        std::vector<std::pair<QWindow*, bool>> alerts;
        g_alerts = &alerts;
        Poker::scl::setWindowAlertHandler(&recordAlert);
        table.clearPlayedSounds();
        auto& queue = Poker::gui::CForegroundQueue::instance();
        HandBuilder b;
        holdForRaise(b, kTable, 8201);
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(atOwnTurn(*first)) << room->lastMessagesText();

        EXPECT_EQ(activeAt(*first), c.turnAtActive || c.comesForward) << "the table's window active";
        if (!c.turnAtActive && !c.comesForward)
        {
            EXPECT_EQ(QGuiApplication::focusWindow(), nativeOf(*second)) << "the other table keeps the focus";
        }
        // The activation is asynchronous even offscreen: a table brought forward flashes until its
        // window turns active, then stops. What counts is whether it is left flashing.
        bool flashing = false;
        for (const auto& alert : alerts)
            if (alert.first == own)
                flashing = alert.second;
        EXPECT_EQ(flashing, c.flashes) << "left flashing";
        EXPECT_EQ(queue.isQueued(form), c.queued);
        const std::vector<std::int32_t>& played = table.playedSounds();
        const bool turnSound =
            std::find(played.begin(), played.end(), Poker::cc::kSoundYourTurn) != played.end();
        EXPECT_EQ(turnSound, c.sounds) << ::testing::PrintToString(played);
        if (c.sounds)
        {
            // Nothing plays after the turn while the hand waits: the turn sound is the last one
            // handed to the media player, from the table skin, at the full volume.
            const std::string file = table.lastRequest().file.c_str();
            const std::string tail = "skins/table/base/sounds/yourturn.wav";
            EXPECT_TRUE(file.size() >= tail.size() &&
                        file.compare(file.size() - tail.size(), tail.size(), tail) == 0)
                << file;
            EXPECT_EQ(table.lastRequest().volume, 100);
        }

        // The raise ends the wait: the table leaves the queue and stops flashing.
        alerts.clear();
        raiseTo(*first, 300);
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(eventually([&] { return !script->isHeldAtTurn(kTable); }))
            << ::testing::PrintToString(script->refusedPlays());
        EXPECT_FALSE(queue.isQueued(form));
        for (const auto& alert : alerts)
            EXPECT_FALSE(alert.first == own && alert.second) << "no new flash after the raise";
    }
};

TEST_P(HandPathAttentionTest, TheTurnAtTheActiveTableSoundsAndQueuesIt)
{
    turnAsksForAttention({"active, auto open", true, true, false, false, true, true});
}

TEST_P(HandPathAttentionTest, TheTurnBehindAnotherTableBringsItForward)
{
    turnAsksForAttention({"behind, auto open", true, false, true, false, true, false});
}

TEST_P(HandPathAttentionTest, WithoutAutoOpenTheTurnBehindAnotherTableFlashesIt)
{
    turnAsksForAttention({"behind, no auto open", false, false, false, true, false, false});
}

// A click on the free seat is one action wherever the table stands when it comes. The seat is
// pressed, then, before the release: the hand the others play ends and its last state is drawn;
// or the wallet, just opened over the seat, is told to close by its button and is still sliding
// away. Released, the click reserves the seat and the quick buy-in sits the client down. The wallet
// on its way out took the release as its own: nothing was sent, and the player saw no buy-in.
class HandPathSeatClickTest : public HandPathTest
{
protected:
    enum class Between
    {
        HandsEnd,
        WalletClosing,
    };
    // The press, what comes before the release, the release.
    void clickSeatWith(ITableDialog& window, std::uint32_t table, Between between)
    {
        readyToSit(window, table);
        if (HasFatalFailure())
            return;
        auto& common = dynamic_cast<Poker::forms::ITableDialogCommon&>(window);
        QPoint at = pointOverSeat(window, kMySeat);
        if (between == Between::WalletClosing)
        {
            auto* walletButton = dynamic_cast<Poker::scl::IButton*>(common.m_btnWallet.get());
            ASSERT_NE(walletButton, nullptr);
            walletButton->click();
            // Open, come to rest over a place of the seat.
            Poker::gui::IPokerPanel* wallet = nullptr;
            const std::int32_t position =
                base(window).graphicsData()->drawnPosition(static_cast<std::int32_t>(kMySeat));
            ASSERT_TRUE(eventually(
                [&]
                {
                    wallet = common.m_walletPanel;
                    if (wallet == nullptr || !Poker::gui::IPokerPanel::isAlive(wallet) || wallet->hiding)
                        return false;
                    Poker::scl::IWindow* shown = wallet->panelWindow();
                    if (shown == nullptr || !shown->isValid() || shown->isHidden())
                        return false;
                    const Poker::scl::CPosition r = shown->windowRect();
                    // At the skin's place: its slide in is over.
                    if (r.x != wallet->designPosition.x || r.y != wallet->designPosition.y)
                        return false;
                    at = QPoint(-1, -1);
                    for (int y = r.y; y < r.y + r.height && at.x() < 0; y += 4)
                        for (int x = r.x; x < r.x + r.width && at.x() < 0; x += 4)
                            if (base(window).seatAtPoint(QPoint(x, y)) == static_cast<std::uint32_t>(position))
                                at = QPoint(x, y);
                    return at.x() >= 0;
                }))
                << "the wallet did not come to rest over the seat";
            walletButton->click();
            ASSERT_TRUE(wallet->hiding) << "the wallet's button did not close it";
        }
        ASSERT_NE(at, QPoint(-1, -1)) << "no point over the free seat";
        QObject* object = dynamic_cast<Poker::scl::IWindow*>(&window)->object();
        auto* widget = qobject_cast<QWidget*>(object);
        QQuickWindow* quick = qobject_cast<QQuickWindow*>(object);
        if (quick == nullptr)
            if (auto* item = qobject_cast<QQuickItem*>(object))
                quick = item->window();
        ASSERT_TRUE(widget != nullptr || quick != nullptr);
        if (widget != nullptr)
            QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, at);
        else
            QTest::mousePress(quick, Qt::LeftButton, Qt::NoModifier, at);
        if (between == Between::HandsEnd)
        {
            HandBuilder b;
            b.table(table).gameId(9301).seats(6).blinds(5, 10);
            b.sit(kBobSeat, 12, "bob", 300).sit(kCarolSeat, 13, "carol", 1000);
            b.button(kBobSeat).start();
            b.post(kBobSeat, "sb", 5).post(kCarolSeat, "bb", 10);
            b.turn(kBobSeat).act(kBobSeat, "fold").collect();
            b.win(kCarolSeat, 15).finish();
            ASSERT_EQ(script->playHand(table, b.build()), 1u);
            ASSERT_TRUE(eventually(
                [&] { return idleAt(window, [](const auto& s) { return s.gameId == 9301 && s.tableState == 3; }); }))
                << room->lastMessagesText() << drawnText(window);
        }
        if (widget != nullptr)
            QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, at);
        else
            QTest::mouseRelease(quick, Qt::LeftButton, Qt::NoModifier, at);
        const std::vector<std::string> seated = {"ReserveSeat seatIdx=0", "TableSitDownBuyInRangeRequest",
                                                 "SitDown seatIdx=0 cash=1000"};
        EXPECT_TRUE(eventually([&] { return seatRequests(table) == seated; }))
            << "the click took no seat: " << room->lastMessagesText();
    }

    // The program's table forms: the wallet the table's button opens.
    Poker::main::CProgramTableFormsInstall forms;
};

TEST_P(HandPathSeatClickTest, TheSeatPressedAndReleasedIsTakenWhateverCameBetween)
{
    logIn();
    if (HasFatalFailure())
        return;
    for (const auto& [table, between] :
         {std::pair{kTable, Between::HandsEnd}, std::pair{kSecondTable, Between::WalletClosing}})
    {
        SCOPED_TRACE(table);
        ITableDialog* window = open(table);
        ASSERT_NE(window, nullptr);
        clickSeatWith(*window, table, between);
        if (HasFatalFailure())
            return;
    }
}

INSTANTIATE_TEST_SUITE_P(BackEnds, HandPathTest,
                         testing::Values(PathCase{"QuickTls", false, Transport::Tls},
                                         PathCase{"WidgetsTls", true, Transport::Tls},
                                         PathCase{"QuickWebSocket", false, Transport::WebSocket}),
                         [](const testing::TestParamInfo<PathCase>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(BackEnds, HandPathTwoTablesTest,
                         testing::Values(PathCase{"QuickTls", false, Transport::Tls},
                                         PathCase{"WidgetsTls", true, Transport::Tls}),
                         [](const testing::TestParamInfo<PathCase>& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(BackEnds, HandPathSeatClickTest,
                         testing::Values(PathCase{"QuickTls", false, Transport::Tls},
                                         PathCase{"WidgetsTls", true, Transport::Tls}),
                         [](const testing::TestParamInfo<PathCase>& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(BackEnds, HandPathHostileTest,
                         testing::Values(PathCase{"QuickTls", false, Transport::Tls},
                                         PathCase{"WidgetsTls", true, Transport::Tls}),
                         [](const testing::TestParamInfo<PathCase>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(BackEnds, HandPathAttentionTest,
                         testing::Values(PathCase{"QuickTls", false, Transport::Tls},
                                         PathCase{"WidgetsTls", true, Transport::Tls}),
                         [](const testing::TestParamInfo<PathCase>& info)
                         { return std::string(info.param.name); });

}  // namespace

}  // namespace zad_hand_path_test
