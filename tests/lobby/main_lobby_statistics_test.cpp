// The lobby's statistics area, timers and connection states: the statistics stretch of the
// set-up, the clock, the intervals, the room's figures, the server-state display and the game
// server's errors, over the test skin and the scripted room on loopback.
#include "lobby/main_lobby.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLocale>
#include <QStatusBar>
#include <QThread>
#include <QWidget>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "app/manager/app_manager.h"
#include "app/notification_pump.h"
#include "app/ui_idiom.h"
#include "base/critical_section.h"
#include "base/date_time.h"
#include "base/exception.h"
#include "config/core/string_bundle.h"
#include "config/poker_configuration.h"
#include "config/random_between.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "datamodel/server_address.h"
#include "gui/skins_manager.h"
#include "lobby/lobby_panel_factories.h"
#include "lobby/shell/connection_state_indicator.h"
#include "scl/qt_custom_table_view.h"
#include "scl/screen_size.h"
#include "scl/timer.h"
#include "tests/app/idle_app_manager_helper.h"
#include "tests/services/user_store_fixture.h"
#include "tests/support/game_room.h"
#include "tests/support/http_server.h"
#include "tests/support/manual_clock.h"
#include "tests/support/room_script.h"
#include "tests/support/temporary_app_home.h"
#include "tests/support/test_skin.h"
#include "scl/font_description.h"
#include "utils/skinned/text_formatter.h"
#include "utils/skinned/tt_filter_instances.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_main_lobby_statistics_test
{

namespace
{

using Poker::forms::CMainLobby;
using zad::base::CStringUtf8;
namespace LobbyMode = Poker::forms::LobbyMode;

const char* const kRes = "skins/client/base/res.xml";
// A game server's error, as the lobby is told of it.
constexpr std::int32_t kGameServerError = 8;

std::string str(const CStringUtf8& text)
{
    return std::string(text.c_str(), text.size());
}

QWidget* widgetOf(const Poker::scl::IWindow& window)
{
    return qobject_cast<QWidget*>(window.object());
}

// Replaces the first occurrence of a text in a file.
void replaceInFile(const std::string& path, const std::string& from, const std::string& to)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path);
    std::string text = file.readAll().toStdString();
    file.close();
    const std::size_t at = text.find(from);
    if (at == std::string::npos)
        throw std::runtime_error("not found: " + from);
    text.replace(at, from.size(), to);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write " + path);
    file.write(text.data(), static_cast<qint64>(text.size()));
}

// Replaces one text of the skin copy's res.xml (the first occurrence after the lobby's node).
void editLobbyNode(const zad::test::TestSkinCopy& copy, const std::string& from, const std::string& to)
{
    QFile file(QString::fromStdString(copy.contentPath() + kRes));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("no res.xml");
    std::string text = file.readAll().toStdString();
    file.close();
    const std::size_t lobby = text.find("<mainlobby>");
    const std::size_t at = text.find(from, lobby);
    if (lobby == std::string::npos || at == std::string::npos)
        throw std::runtime_error("not in the lobby node: " + from);
    text.replace(at, from.size(), to);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("res.xml not writable");
    file.write(text.data(), static_cast<qint64>(text.size()));
}

class ProbeLobby : public CMainLobby
{
public:
    // With `built` the dialog's own start-up runs (the set-up and the window's build), as the
    // program has it; otherwise the test runs the set-up itself.
    ProbeLobby(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump, bool built = false)
        : CMainLobby(model, pump), m_built(built)
    {
    }

    void initDialog() override
    {
        if (m_built)
            CMainLobby::initDialog();
    }
    void updateTournamentInfoPanel() override { ++panelUpdates; }
    void refreshPlayerList(bool) override { ++playerListRefreshes; }
    // The pictures here are probed in the skin's coordinates: no menu bar moves the controls down.
    void installMenuBar() override {}
    std::int32_t messageBox(std::int32_t, const CStringUtf8& text, const CStringUtf8& caption, bool, bool,
                            const CStringUtf8&, bool*, const CStringUtf8&, const CStringUtf8&) override
    {
        boxes.push_back(str(caption) + " | " + str(text));
        return 1;
    }

    int panelUpdates = 0;
    int playerListRefreshes = 0;
    std::vector<std::string> boxes;
    bool m_built = false;

    using CMainLobby::m_currentView;
    using CMainLobby::m_gridGameTables;
    using CMainLobby::m_gridTournaments;
    using CMainLobby::m_lblCapOnline;
    using CMainLobby::m_lblCapSeated;
    using CMainLobby::m_lblCapSessions;
    using CMainLobby::m_lblCapTables;
    using CMainLobby::m_lblCapTablesNonEmpty;
    using CMainLobby::m_lblCapTime;
    using CMainLobby::m_lblGameServerState;
    using CMainLobby::m_lblLobbyServerState;
    using CMainLobby::m_lblOnline;
    using CMainLobby::m_lblSeated;
    using CMainLobby::m_lblSessions;
    using CMainLobby::m_lblTableName;
    using CMainLobby::m_lblTables;
    using CMainLobby::m_lblTablesNonEmpty;
    using CMainLobby::m_lblTime;
    using CMainLobby::m_lblJackpot;
    using CMainLobby::m_listRefreshArmed;
    using CMainLobby::m_lobbyStatsPeriod;
    using CMainLobby::m_selectedTournament;
    using CMainLobby::m_serverStateReady;
    using CMainLobby::m_stConnectionState;
    using CMainLobby::m_stGameServerBad;
    using CMainLobby::m_stGameServerGood;
    using CMainLobby::m_stGameServerUnknown;
    using CMainLobby::m_stLobbyServerBad;
    using CMainLobby::m_stLobbyServerGood;
    using CMainLobby::m_stLobbyServerUnknown;
    using CMainLobby::m_statusBar;
    using CMainLobby::m_tableList;
    using CMainLobby::m_tablesListPeriod;
    using CMainLobby::m_ticketRequestTournamentId;
    using CMainLobby::m_tournamentList;
    using CMainLobby::m_tournamentsListPeriod;
    using CMainLobby::startListRefreshTimer;

    Poker::scl::IWindow* form() { return this; }
};

// Pumps the event loop and the model's notifications until `done`; every notification goes to
// `seen` first.
bool spinUntil(Poker::cdm::CClientDataModel& model, const std::function<bool()>& done,
               const std::function<void(const Poker::cdm::CNotification&)>& seen = {}, int milliseconds = 8000)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds)
    {
        QCoreApplication::processEvents();
        while (std::unique_ptr<Poker::cdm::CNotification> notification = model.notifications().take())
        {
            if (seen)
                seen(*notification);
        }
        if (done())
            return true;
        QThread::msleep(10);
    }
    return false;
}

std::unique_ptr<Poker::cdm::CNotification> connectionNotification(std::int32_t type, const char* tag,
                                                                  std::uint32_t objectId = 0)
{
    auto notification = std::make_unique<Poker::cdm::CNotification>(type, objectId);
    notification->setTag(CStringUtf8(tag));
    return notification;
}

class MainLobbyStatisticsTest : public UserStoreTest
{
protected:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "test_lobby_main_lobby_statistics";
        static char* argv[] = {name, nullptr};
        if (QCoreApplication::instance() == nullptr)
            new QApplication(argc, argv);
        UserStoreTest::SetUp();
        // The clock's text depends on the time zone and the locale: both pinned.
        const char* zone = std::getenv("TZ");
        m_zone = zone != nullptr ? std::string(zone) : std::string();
        m_hadZone = zone != nullptr;
        setenv("TZ", "UTC", 1);
        tzset();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
        Poker::utils::resetFilterInstancesForTests();
        m_idiom = Poker::cc::getUiIdiom();
        Poker::cc::setUiIdiom(Poker::cc::kIdiomDesktop);
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(1920, 1080));
        Poker::forms::setLobbyPanelFactories(Poker::forms::CLobbyPanelFactories());
        useSkin(zad::test::testSkinContentPath());
        CStringBundleHolder& global = CStringBundle::globalInstance();
        zad::base::CCriticalSectionLock lock(global.lock);
        global.bundle.load(CStringUtf8((zad::test::testSkinContentPath() + "strings.txt").c_str()));
    }
    void TearDown() override
    {
        if (lobby)
        {
            lobby->close(-1);
            lobby.reset();
        }
        Poker::forms::setLobbyPanelFactories(Poker::forms::CLobbyPanelFactories());
        useSkin(zad::test::testSkinContentPath());
        {
            CStringBundleHolder& global = CStringBundle::globalInstance();
            zad::base::CCriticalSectionLock lock(global.lock);
            global.suffix.clear();
        }
        Poker::gui::CClientSkinsManager::instance().setLanguage(CStringUtf8());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(0, 0));
        Poker::cc::setUiIdiom(m_idiom);
        Poker::utils::resetFilterInstancesForTests();
        QLocale::setDefault(QLocale::c());
        if (m_hadZone)
            setenv("TZ", m_zone.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
        UserStoreTest::TearDown();
    }

    static void useSkin(const std::string& content)
    {
        Poker::gui::CClientSkinsManager::instance().loadSkin(CStringUtf8((content + "skins/client/base").c_str()));
    }

    // The lobby with its window, its set-up run and the status bar's two connection items.
    ProbeLobby& setUpLobby(bool built = false)
    {
        lobby = std::make_unique<ProbeLobby>(&model, &pump, built);
        lobby->createTopLevel(nullptr);
        if (!built)
            lobby->setupControls();
        lobby->m_statusBar.addItem(CStringUtf8("lobbyserver"), CStringUtf8(), CStringUtf8("Lobby"), CStringUtf8(),
                                   true);
        lobby->m_statusBar.addItem(CStringUtf8("gameserver"), CStringUtf8(), CStringUtf8("Game"), CStringUtf8(),
                                   true);
        return *lobby;
    }

    // The lobby's server entry (and a game server flagged as the application's) in a state.
    void setLobbyState(std::int32_t state)
    {
        Poker::CServerInfo info;
        info.m_id = 1;
        const Poker::cdm::CServerAddress address("127.0.0.1", 1);
        model.serverInfoList().update(info, CStringUtf8("lobby"), address);
        model.serverInfoList().setState(address, state);
    }

    // The global texts of the test skin with one more (a key the bundle holds keeps its text).
    static void setGlobalText(const char* key, const char* text)
    {
        CStringBundleHolder& global = CStringBundle::globalInstance();
        zad::base::CCriticalSectionLock lock(global.lock);
        global.bundle.clear();
        global.bundle.load(CStringUtf8((zad::test::testSkinContentPath() + "strings.txt").c_str()));
        global.bundle.addEntry(CStringUtf8(key), CStringUtf8(text));
    }

    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    Poker::cc::CNotificationPump pump{&model, false};
    std::unique_ptr<ProbeLobby> lobby;

private:
    int m_idiom = 0;
    std::string m_zone;
    bool m_hadZone = false;
};

// ---- The statistics stretch of the set-up ----

TEST_F(MainLobbyStatisticsTest, TheStatisticsStretchBindsThirteenStaticsWithTheirIdsAndCaptions)
{
    ProbeLobby& l = setUpLobby();
    const struct
    {
        Poker::scl::CWidgetStatic* label;
        std::int32_t id;
        const char* text;
    } cases[] = {
        {&l.m_lblTables, 10816, ""},
        {&l.m_lblCapTables, 10812, "Tables:"},
        {&l.m_lblOnline, 10817, ""},
        {&l.m_lblCapOnline, 10813, "Online:"},
        {&l.m_lblSessions, 43100, ""},
        {&l.m_lblCapSessions, 43100, "Sessions:"},
        {&l.m_lblTablesNonEmpty, -1, ""},
        {&l.m_lblCapTablesNonEmpty, -1, "In play:"},
        {&l.m_lblSeated, 10818, ""},
        {&l.m_lblCapSeated, 10814, "Seated:"},
        {&l.m_stConnectionState, -1, "Connection"},
        {&l.m_lblTime, 10819, ""},
        {&l.m_lblCapTime, 10815, "Time:"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(c.label->isValid());
        EXPECT_EQ(c.label->controlId(), c.id);
        EXPECT_EQ(str(c.label->text()), c.text);
    }
    EXPECT_EQ(l.m_stConnectionState.images().rows(), 5);
    EXPECT_TRUE(l.m_serverStateReady);
}

// Skins that leave labels out: the sessions labels each by itself, the non-empty pair only as a
// pair, the connection picture optional but cut into five rows, the clock required.
TEST_F(MainLobbyStatisticsTest, SkinsWithoutSomeLabelsBindWhatTheyHaveOrFailWithTheNode)
{
    const struct
    {
        const char* name;
        const char* node;  // the element the skin copy renames; null: `from` becomes `to`
        const char* from;
        const char* to;
        const char* error;  // null: the set-up passes
    } cases[] = {
        {"no sessions value", "lblsessions", nullptr, nullptr, nullptr},
        {"no non-empty caption", "lblcaptablesnonempty", nullptr, nullptr, nullptr},
        {"no connection picture", "st_connection_state", nullptr, nullptr, nullptr},
        {"four-row strip", nullptr, "cols=\"1\" rows=\"5\"><img src=\"connection_strip.png\"",
         "cols=\"1\" rows=\"4\"><img src=\"connection_strip.png\"",
         "Node /mainlobby/st_connection_state must contain 5-rows Image Matrix!"},
        {"no clock caption", "lblcaptime", nullptr, nullptr, "lblcaptime"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        zad::test::TestSkinCopy copy;
        if (c.node != nullptr)
        {
            const std::string node(c.node);
            editLobbyNode(copy, "<" + node + ">", "<" + node + "-gone>");
            editLobbyNode(copy, "</" + node + ">", "</" + node + "-gone>");
        }
        else
        {
            editLobbyNode(copy, c.from, c.to);
        }
        // A first set-up under the full skin, so that a label losing its node is seen to lose
        // the window that skin gave it.
        ProbeLobby& l = setUpLobby();
        ASSERT_TRUE(l.m_lblSessions.isValid());
        ASSERT_TRUE(l.m_lblTablesNonEmpty.isValid());
        useSkin(copy.contentPath());
        std::string error;
        try
        {
            l.setupControls();
        }
        catch (const zad::base::xml::EXmlException& e)
        {
            error = e.what();
        }
        if (c.error != nullptr)
        {
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        }
        else
        {
            EXPECT_EQ(error, "");
            // Only the sessions labels lose their windows; the pair and the picture keep theirs.
            EXPECT_EQ(l.m_lblSessions.isValid(), std::string(c.node) != "lblsessions");
            EXPECT_TRUE(l.m_lblCapSessions.isValid());
            EXPECT_TRUE(l.m_lblTablesNonEmpty.isValid());
            EXPECT_TRUE(l.m_stConnectionState.isValid());
        }
        useSkin(zad::test::testSkinContentPath());
        lobby->close(-1);
        lobby.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The non-empty pair and the picture are bound only when the skin has them; a first set-up
    // without them leaves them windowless.
    for (const char* node : {"lblcaptablesnonempty", "st_connection_state"})
    {
        SCOPED_TRACE(node);
        zad::test::TestSkinCopy copy;
        editLobbyNode(copy, std::string("<") + node + ">", std::string("<") + node + "-gone>");
        editLobbyNode(copy, std::string("</") + node + ">", std::string("</") + node + "-gone>");
        useSkin(copy.contentPath());
        ProbeLobby& l = setUpLobby();
        if (std::string(node) == "lblcaptablesnonempty")
        {
            EXPECT_FALSE(l.m_lblTablesNonEmpty.isValid());
            EXPECT_FALSE(l.m_lblCapTablesNonEmpty.isValid());
        }
        else
        {
            EXPECT_FALSE(l.m_stConnectionState.isValid());
        }
        useSkin(zad::test::testSkinContentPath());
        lobby->close(-1);
        lobby.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// ---- The clock ----

TEST_F(MainLobbyStatisticsTest, TheClockShowsTheServersTimeWithSecondsOnlyWhenTheFormatAsksForThem)
{
    // 2023-11-14 22:13:20 UTC on our clock; the server's clock is 120 s ahead (the offset is our
    // time minus the server's).
    zad::test::ManualClock clock;
    ProbeLobby& l = setUpLobby();
    model.miniConfig().setServerClockOffset(-120);
    l.setTimer(2002, 1000, true);
    const struct
    {
        const char* format;  // null: the key is missing
        const char* shown;
    } cases[] = {
        {nullptr, "22:15"},
        {"", "22:15:20"},
        {"HH:mm:ss", "22:15:20"},
        {"h:mm ss ap", "22:15:20"},
        {"HH:mm", "22:15"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.format != nullptr ? c.format : "(missing)");
        if (c.format != nullptr)
            setGlobalText("dlg.mainlobby.time-format", c.format);
        l.onTimer(l.timer(2002));
        EXPECT_EQ(str(l.m_lblTime.text()), c.shown);
    }

    // Before a configuration the offset is 0: our own time.
    model.miniConfig().setServerClockOffset(0);
    clock.advance(1000);
    l.onTimer(l.timer(2002));
    EXPECT_EQ(str(l.m_lblTime.text()), "22:13");
    EXPECT_EQ(l.panelUpdates, 0);

    // A selected tournament's count-downs advance with the clock, in a tournament mode only.
    l.m_selectedTournament.m_id = 77;
    l.onTimer(l.timer(2002));
    EXPECT_EQ(l.panelUpdates, 0) << "no tournament mode";
    l.m_currentView = LobbyMode::Tournaments;
    l.onTimer(l.timer(2002));
    EXPECT_EQ(l.panelUpdates, 1);
    l.m_selectedTournament.m_id = 0;
    l.onTimer(l.timer(2002));
    EXPECT_EQ(l.panelUpdates, 1);
}

// Counts the paint events a widget gets.
class PaintCounter : public QObject
{
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
    int paints = 0;
};

// The tournament list's countdowns are its cells' texts, read from the room's clock when a row is
// drawn: each tick of the clock draws the shown list again, so that "In 4m 23s" does not stand
// still until the room sends the list again. Outside a tournament mode the tick draws no list.
TEST_F(MainLobbyStatisticsTest, EachTickOfTheClockDrawsTheTournamentListsCountdownsAgain)
{
    zad::test::ManualClock clock;
    ProbeLobby& l = setUpLobby();
    l.setTimer(2002, 1000, true);
    Poker::CTournamentInfo cup;
    cup.m_id = 7;
    cup.m_state = 'G';
    cup.m_tournamentType = 'S';
    cup.m_start = zad::base::addSeconds(zad::base::utcNowAsString(), 263);
    l.m_tournamentList.records() = {cup};
    l.m_tournamentList.view() = {0};
    l.setVisible(true);
    l.m_gridTournaments.showWindow(true);
    l.m_gridTournaments.resort();
    QWidget* viewport = l.m_gridTournaments.tableView()->viewport();
    ASSERT_TRUE(viewport->isVisible());
    QCoreApplication::processEvents();
    PaintCounter counter;
    viewport->installEventFilter(&counter);

    l.m_currentView = LobbyMode::AllGames;
    l.onTimer(l.timer(2002));
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.paints, 0) << "a cash mode";

    l.m_currentView = LobbyMode::Tournaments;
    clock.advance(1000);
    l.onTimer(l.timer(2002));
    QCoreApplication::processEvents();
    EXPECT_GE(counter.paints, 1);
    viewport->removeEventFilter(&counter);
}

// The start-up runs the clock at once and every second and applies the intervals; closing
// stops all four timers.
TEST_F(MainLobbyStatisticsTest, TheStartUpRunsTheClockAndTheIntervalsAndClosingStopsTheTimers)
{
    zad::test::ManualClock clock;
    Poker::cdm::seedRandomGenerator(4242);
    lobby = std::make_unique<ProbeLobby>(&model, &pump, true);
    ProbeLobby& l = *lobby;
    l.createTopLevel(nullptr);
    ASSERT_TRUE(l.isValid());

    Poker::scl::CTimer* tick = l.timer(2002);
    ASSERT_NE(tick, nullptr);
    EXPECT_TRUE(tick->isRepeat());
    EXPECT_TRUE(tick->isRunning());
    EXPECT_EQ(str(l.m_lblTime.text()), "22:13") << "shown before the first second passed";
    ASSERT_NE(l.timer(2003), nullptr);
    EXPECT_FALSE(l.timer(2003)->isRepeat());
    for (const std::int32_t period : {l.m_tablesListPeriod, l.m_tournamentsListPeriod, l.m_lobbyStatsPeriod})
    {
        EXPECT_GE(period, 30000);
        EXPECT_LE(period, 38000);
    }

    l.m_currentView = LobbyMode::Tournaments;
    l.startListRefreshTimer();
    l.setTimer(2000, 500, false);
    l.close(-1);
    for (const int id : {2000, 2001, 2002, 2003})
        EXPECT_EQ(l.timer(id), nullptr) << id;
    EXPECT_FALSE(l.m_listRefreshArmed);
}

// The start-up puts both connections in the status bar, "inactive" before the room answers, in
// a strip below the skin's area.
TEST_F(MainLobbyStatisticsTest, TheStatusBarShowsBothConnectionsBelowTheSkinsArea)
{
    lobby = std::make_unique<ProbeLobby>(&model, &pump, true);
    ProbeLobby& l = *lobby;
    l.createTopLevel(nullptr);
    ASSERT_TRUE(l.isValid());
    const Poker::scl::CStatusBar::CItem* lobbyItem = l.m_statusBar.item(CStringUtf8("lobbyserver"));
    const Poker::scl::CStatusBar::CItem* gameItem = l.m_statusBar.item(CStringUtf8("gameserver"));
    ASSERT_NE(lobbyItem, nullptr);
    ASSERT_NE(gameItem, nullptr);
    EXPECT_EQ(str(lobbyItem->caption), "Lobby server");
    EXPECT_EQ(str(lobbyItem->value), "inactive");
    EXPECT_EQ(str(lobbyItem->imageName), "unknown");
    EXPECT_EQ(str(gameItem->caption), "Game server");
    EXPECT_EQ(str(gameItem->value), "inactive");

    l.setVisible(true);
    QCoreApplication::processEvents();
    QStatusBar* bar = l.m_statusBar.statusBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->isHidden());
    ASSERT_NE(lobbyItem->textLabel, nullptr);
    EXPECT_EQ(lobbyItem->textLabel->text(), QString("Lobby server inactive"));
    QWidget* form = widgetOf(l);
    ASSERT_NE(form, nullptr);
    // The skin's area keeps its height; the bar takes the window's last rows.
    EXPECT_GE(bar->geometry().top(), l.getDesignSize().height);
    EXPECT_EQ(bar->geometry().bottom(), form->height() - 1);
    if (const QByteArray folder = qgetenv("ZAD_PICTURES"); !folder.isEmpty())
        form->grab().toImage().save(QString::fromUtf8(folder) + "/main_lobby_status_bar.png");

    // The room coming up shows in the bar.
    setLobbyState(4);
    auto up = connectionNotification(Poker::cdm::NTConnected, "lobby");
    l.showConnectionStates(up.get());
    EXPECT_EQ(lobbyItem->textLabel->text(), QString("Lobby server connected"));
}

// The bar is made once, at the start: a switch of language (the application's suffix and the
// skins', then notification 4 to the open windows) gives its captions in the new language as
// well as its states, and the switch back the old ones.
TEST_F(MainLobbyStatisticsTest, ALanguageSwitchReachesTheStatusBarsCaptions)
{
    lobby = std::make_unique<ProbeLobby>(&model, &pump, true);
    ProbeLobby& l = *lobby;
    l.createTopLevel(nullptr);
    ASSERT_TRUE(l.isValid());
    l.setVisible(true);
    setLobbyState(4);
    auto up = connectionNotification(Poker::cdm::NTConnected, "lobby");
    l.showConnectionStates(up.get());
    const Poker::scl::CStatusBar::CItem* lobbyItem = l.m_statusBar.item(CStringUtf8("lobbyserver"));
    ASSERT_NE(lobbyItem, nullptr);
    ASSERT_NE(lobbyItem->textLabel, nullptr);
    ASSERT_EQ(lobbyItem->textLabel->text(), QString("Lobby server connected"));

    const auto switchTo = [&l](const char* code) {
        {
            CStringBundleHolder& global = CStringBundle::globalInstance();
            zad::base::CCriticalSectionLock lock(global.lock);
            global.suffix = CStringUtf8(code);
        }
        Poker::gui::CClientSkinsManager::instance().setLanguage(CStringUtf8(code));
        l.handleNotification(Poker::cdm::CNotification(Poker::cdm::NTTextsChanged));
    };
    switchTo("de");
    ASSERT_NE(lobbyItem->textLabel, nullptr);
    EXPECT_EQ(lobbyItem->textLabel->text().toStdString(), "Lobby-Server verbunden");
    EXPECT_EQ(str(lobbyItem->caption), "Lobby-Server");
    switchTo("");
    ASSERT_NE(lobbyItem->textLabel, nullptr);
    EXPECT_EQ(lobbyItem->textLabel->text().toStdString(), "Lobby server connected");
}

// ---- Intervals and figures ----

TEST_F(MainLobbyStatisticsTest, RefreshIntervalsComeSpreadFromTheConfigurationAndRestartTheTimers)
{
    ProbeLobby& l = setUpLobby();
    Poker::cdm::seedRandomGenerator(12345);
    ASSERT_EQ(l.timer(2003), nullptr);
    for (int round = 0; round < 20; ++round)
    {
        l.applyRefreshIntervals();
        for (const std::int32_t period : {l.m_tablesListPeriod, l.m_tournamentsListPeriod, l.m_lobbyStatsPeriod})
        {
            EXPECT_GE(period, 30000);
            EXPECT_LE(period, 38000);
            EXPECT_EQ(period % 1000, 0) << period;
        }
    }
    Poker::scl::CTimer* stats = l.timer(2003);
    ASSERT_NE(stats, nullptr);
    EXPECT_FALSE(stats->isRepeat());
    // A running statistics shot keeps going; the list refresh restarts only while armed.
    l.applyRefreshIntervals();
    EXPECT_EQ(l.timer(2003), stats);
    EXPECT_EQ(l.timer(2001), nullptr);
    l.m_currentView = LobbyMode::Tournaments;
    l.startListRefreshTimer();
    ASSERT_NE(l.timer(2001), nullptr);
    l.applyRefreshIntervals();
    ASSERT_NE(l.timer(2001), nullptr);
    EXPECT_TRUE(l.timer(2001)->isRepeat());
    EXPECT_TRUE(l.m_listRefreshArmed);
}

TEST_F(MainLobbyStatisticsTest, FiguresAreUnsignedDecimalsAndEmptyBeforeTheConfiguration)
{
    ProbeLobby& l = setUpLobby();
    Poker::cdm::CLobbyStats stats;
    stats.tablesEffective = 4294967295u;
    stats.sessionsEffective = 1234567;
    stats.playingPlayersEffective = 0;
    stats.sessions = 2147483648u;
    stats.tablesNonEmpty = 9;
    stats.activePlayers = 55;
    stats.jackpots[CStringUtf8("badBeatJackpot")] = 123456;
    stats.jackpots[CStringUtf8("smartJackpot")] = 999;
    model.lobbySessionState().setLobbyStats(stats);
    l.m_lblTableName.setText(CStringUtf8("Table 5"));
    // The jackpot label, as the banners' part of the set-up binds it.
    l.m_lblJackpot.create(l.form(), Poker::scl::CPosition(600, 420, 150, 16), CStringUtf8("kept"),
                          Poker::scl::CFontDescription(), 0, 10953);

    // Before ConfigureClient the counts and the selection's texts are emptied.
    l.m_lblTables.setText(CStringUtf8("old"));
    l.updateLobbyStatistics();
    for (Poker::scl::CWidgetStatic* label :
         {&l.m_lblTables, &l.m_lblOnline, &l.m_lblSeated, &l.m_lblSessions, &l.m_lblTablesNonEmpty, &l.m_lblTableName})
        EXPECT_EQ(str(label->text()), "");
    EXPECT_EQ(str(l.m_lblJackpot.text()), "kept");

    // A digit-grouping locale changes nothing.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    model.loginState().setConfigured(true);
    l.updateLobbyStatistics();
    EXPECT_EQ(str(l.m_lblTables.text()), "4294967295");
    EXPECT_EQ(str(l.m_lblOnline.text()), "1234567");
    EXPECT_EQ(str(l.m_lblSeated.text()), "0");
    EXPECT_EQ(str(l.m_lblSessions.text()), "2147483648");
    EXPECT_EQ(str(l.m_lblTablesNonEmpty.text()), "9");
    // The bad-beat jackpot in the configuration's jackpot money type ('R' unless it says), with
    // the skin's caption.
    EXPECT_EQ(str(l.m_lblJackpot.text()), "Jackpot: " + str(Poker::utils::moneyText(123456, 'R')));
    EXPECT_NE(str(l.m_lblJackpot.text()), "kept");
}

// ---- Timers against the scripted room ----

class RoomFixture
{
public:
    RoomFixture()
    {
        Poker::common::CPokerConfiguration* config = Poker::common::CPokerConfiguration::instance();
        m_simpleSocket = config->enableSimpleSocket();
        config->setEnableSimpleSocket(true);
        lobbyServer.tls = false;
        game.tls = false;
    }
    ~RoomFixture() { Poker::common::CPokerConfiguration::instance()->setEnableSimpleSocket(m_simpleSocket); }

    zad::test::RoomServerOptions lobbyServer = zad::test::RoomScript::lobbyServer();
    zad::test::RoomServerOptions game{"game1"};

private:
    bool m_simpleSocket = false;
};

TEST_F(MainLobbyStatisticsTest, TimersAskTheRoomForTheLobbyStateTheSelectedTableAndTheList)
{
    RoomFixture fixture;
    zad::test::GameRoom room({fixture.lobbyServer, fixture.game});
    zad::test::HttpServer http;
    zad::test::RoomScriptOptions options;
    options.lobbyStateFields = {{"tablesEffective", "-1"}, {"sessionsEffective", "321"},
                                {"playingPlayersEffective", "12"}};
    zad::test::ScriptTable table;
    table.id = 101;
    table.gameType = 'H';
    options.tables.push_back(table);
    zad::test::RoomScript script(room, http, options);
    script.installLogin();
    script.installLobbyLists();

    model.connectToLobby(Poker::cdm::CServerAddress("127.0.0.1", room.port("lobby")));
    model.login("alice", "s3cret", "", '_', nullptr);
    ASSERT_TRUE(spinUntil(model, [this] {
        return model.loginState().isLoggedIn() && model.loginState().isConfigured() &&
               static_cast<bool>(model.gameServers().getAppServer()) && model.gameServers().getAppServer()->isConnected();
    })) << room.lastMessagesText();

    ProbeLobby& l = setUpLobby();
    // 2003 asks for the lobby state; its reply shows the figures and arms 2003 again.
    l.setTimer(2003, 30000, false);
    l.onTimer(l.timer(2003));
    EXPECT_TRUE(room.waitFor("", "GetLobbyState", {}, 5000)) << room.lastMessagesText();
    bool arrived = false;
    ASSERT_TRUE(spinUntil(
        model, [&arrived] { return arrived; },
        [&](const Poker::cdm::CNotification& notification) {
            if (notification.type() == Poker::cdm::NTLobbyState)
            {
                l.onLobbyStateArrived();
                arrived = true;
            }
        }));
    EXPECT_EQ(str(l.m_lblTables.text()), "4294967295");
    EXPECT_EQ(str(l.m_lblOnline.text()), "321");
    EXPECT_EQ(str(l.m_lblSeated.text()), "12");
    ASSERT_NE(l.timer(2003), nullptr);
    EXPECT_FALSE(l.timer(2003)->isRepeat());

    // 2000 in a cash mode with a selected row: the player rows, then the table's state.
    l.m_currentView = 1;
    Poker::CTableInfo info;
    info.m_id = 101;
    info.m_gameType = 'H';
    l.m_tableList.records().push_back(info);
    l.m_tableList.view().push_back(0);
    l.m_gridGameTables.resort();
    l.m_gridGameTables.selectRow(0);
    ASSERT_EQ(l.m_gridGameTables.selectedRow(), 0);
    l.setTimer(2000, 500, false);
    l.onTimer(l.timer(2000));
    EXPECT_EQ(l.playerListRefreshes, 1);
    EXPECT_TRUE(room.waitFor("game1", "GetTableState", zad::test::fieldIs("tableId", "101"), 5000))
        << room.lastMessagesText();

    // Without a list mode (promo) 2000 asks for nothing.
    l.m_currentView = LobbyMode::Promo;
    l.setTimer(2000, 500, false);
    l.onTimer(l.timer(2000));
    EXPECT_EQ(l.playerListRefreshes, 1);

    // 2001 in a cash mode asks for the tables while a game server is connected.
    l.m_currentView = 1;
    l.setTimer(2001, 30000, true);
    l.onTimer(l.timer(2001));
    EXPECT_TRUE(room.waitFor("game1", "GetTablesList", zad::test::fieldIs("gameType", std::to_string('H')), 5000))
        << room.lastMessagesText();
}

// 2000 in a tournament mode asks the room for the selected tournament's details, then its
// prizes; a selected row past the list asks for nothing.
TEST_F(MainLobbyStatisticsTest, TheSelectionTimerAsksForTheSelectedTournamentsDetailsThenItsPrizes)
{
    zad::test::TemporaryAppHome home;
    ASSERT_TRUE(home.isValid());
    {
        RoomFixture fixture;
        zad::test::GameRoom room({fixture.lobbyServer, fixture.game});
        zad::test::HttpServer http;
        zad::test::RoomScriptOptions options;
        zad::test::ScriptTournament cup;
        cup.id = 7;
        options.tournaments.push_back(cup);
        zad::test::RoomScript script(room, http, options);
        script.installLogin();
        script.installLobbyLists();

        zad::test::IdleAppManagerHelper helper;
        auto manager = std::make_unique<Poker::cc::CAppManager>(&helper, home.programDir(), home.runDir());
        manager->initDataModel(false);
        Poker::cdm::CClientDataModel& appModel = *manager->dataModel();
        appModel.connectToLobby(Poker::cdm::CServerAddress("127.0.0.1", room.port("lobby")));
        appModel.login("alice", "s3cret", "", '_', nullptr);
        ASSERT_TRUE(spinUntil(appModel, [&appModel] {
            return appModel.loginState().isLoggedIn() && appModel.loginState().isConfigured();
        })) << room.lastMessagesText();

        auto shown = std::make_unique<ProbeLobby>(&appModel, manager->notificationPump());
        shown->createTopLevel(nullptr);
        shown->setupControls();
        ProbeLobby& l = *shown;
        l.m_currentView = LobbyMode::Tournaments;
        Poker::CTournamentInfo first;
        first.m_id = 6;
        Poker::CTournamentInfo second;
        second.m_id = 7;
        l.m_tournamentList.records() = {first, second};
        l.m_tournamentList.view() = {0, 1};
        l.m_gridTournaments.resort();
        l.m_gridTournaments.selectRow(1);
        ASSERT_EQ(l.m_gridTournaments.selectedRow(), 1);
        l.setTimer(2000, 500, false);
        l.onTimer(l.timer(2000));
        EXPECT_TRUE(room.waitFor("", "GetLobbyTournamentInfo", zad::test::fieldIs("tournamentId", "7"), 5000))
            << room.lastMessagesText();
        EXPECT_TRUE(
            room.waitFor("", "TournamentPrizeDistributionRequest", zad::test::fieldIs("tournamentId", "7"), 5000))
            << room.lastMessagesText();
        EXPECT_EQ(l.playerListRefreshes, 0);

        // The list lost the row the grid still selects: nothing is asked.
        l.m_tournamentList.view() = {0};
        l.setTimer(2000, 500, false);
        l.onTimer(l.timer(2000));
        EXPECT_EQ(room.expectNone("", "GetLobbyTournamentInfo", {}, 300), "");

        l.close(-1);
        shown.reset();
        manager.reset();
    }
}

// ---- Connection states ----

// The status bar's items and the skin's state controls for each lobby state, with and without
// the skin's controls.
TEST_F(MainLobbyStatisticsTest, ConnectionStatesShowTheirTextsAndPictures)
{
    ProbeLobby& l = setUpLobby();
    ASSERT_TRUE(l.m_serverStateReady);
    const struct
    {
        std::int32_t state;
        const char* text;     // null: unchanged
        const char* picture;
        Poker::scl::CWidgetStatic* image;
    } cases[] = {
        {0, "inactive", "unknown", &l.m_stLobbyServerUnknown},
        {4, "connected", "good", &l.m_stLobbyServerGood},
        {3, "connecting", "unknown", &l.m_stLobbyServerUnknown},
        {6, "disconnected", "bad", &l.m_stLobbyServerBad},
        {4, "connected", "good", &l.m_stLobbyServerGood},
        {2, nullptr, nullptr, nullptr},
        {1, "disconnected", "bad", &l.m_stLobbyServerBad},
        {7, nullptr, nullptr, nullptr},
        {5, "disconnected", "bad", &l.m_stLobbyServerBad},
    };
    std::string lastText;
    std::string lastPicture;
    Poker::scl::CWidgetStatic* lastImage = nullptr;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.state);
        setLobbyState(c.state);
        l.m_ticketRequestTournamentId = 42;
        auto notification = connectionNotification(Poker::cdm::NTConnecting, "lobby");
        l.showConnectionStates(notification.get());
        if (c.text != nullptr)
        {
            lastText = c.text;
            lastPicture = c.picture;
            lastImage = c.image;
        }
        const Poker::scl::CStatusBar::CItem* item = l.m_statusBar.item(CStringUtf8("lobbyserver"));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(str(item->value), lastText);
        EXPECT_EQ(str(item->imageName), lastPicture);
        EXPECT_EQ(str(l.m_lblLobbyServerState.text()), "Lobby server " + lastText);
        for (Poker::scl::CWidgetStatic* image : {&l.m_stLobbyServerGood, &l.m_stLobbyServerBad, &l.m_stLobbyServerUnknown})
            EXPECT_EQ(!image->isHidden(), image == lastImage);
        const bool lost = c.state == 1 || c.state == 5 || c.state == 6;
        EXPECT_EQ(l.m_ticketRequestTournamentId, lost ? 0 : 42);
    }

    // A notification that names a table changes neither part.
    const std::string gameBefore = str(l.m_statusBar.item(CStringUtf8("gameserver"))->value);
    setLobbyState(4);
    auto tableNotification = connectionNotification(Poker::cdm::NTConnecting, "game", 12345);
    l.showConnectionStates(tableNotification.get());
    EXPECT_EQ(str(l.m_statusBar.item(CStringUtf8("lobbyserver"))->value), lastText);
    EXPECT_EQ(str(l.m_statusBar.item(CStringUtf8("gameserver"))->value), gameBefore);

    // No game server: hidden in a tournament mode, shown as inactive in a cash mode.
    l.m_currentView = LobbyMode::Tournaments;
    l.showConnectionStates(nullptr);
    const Poker::scl::CStatusBar::CItem* game = l.m_statusBar.item(CStringUtf8("gameserver"));
    EXPECT_FALSE(game->visible);
    EXPECT_EQ(str(game->value), "inactive");
    EXPECT_EQ(str(game->imageName), "unknown");
    EXPECT_TRUE(l.m_lblGameServerState.isHidden());
    for (Poker::scl::CWidgetStatic* image : {&l.m_stGameServerGood, &l.m_stGameServerBad, &l.m_stGameServerUnknown})
        EXPECT_TRUE(image->isHidden());
    l.m_currentView = 1;
    l.showConnectionStates(nullptr);
    EXPECT_TRUE(game->visible);
    EXPECT_EQ(str(game->value), "inactive");
    EXPECT_FALSE(l.m_lblGameServerState.isHidden());
    EXPECT_EQ(str(l.m_lblGameServerState.text()), "Game server inactive");
    EXPECT_FALSE(l.m_stGameServerUnknown.isHidden());

    // The lobby coming back (code 2, state 4) in a tournament mode re-arms the list refresh; a
    // code 7 with the same state does not. A game server coming back does so in a cash mode.
    setLobbyState(4);
    l.m_currentView = LobbyMode::Tournaments;
    l.killTimer(2001);
    auto changed = connectionNotification(Poker::cdm::NTGameServersChanged, "lobby");
    l.showConnectionStates(changed.get());
    EXPECT_EQ(l.timer(2001), nullptr);
    auto connected = connectionNotification(Poker::cdm::NTConnected, "lobby");
    l.showConnectionStates(connected.get());
    ASSERT_NE(l.timer(2001), nullptr);
    EXPECT_EQ(l.timer(2001)->isRepeat(), true);
    l.killTimer(2001);
    l.m_currentView = 1;
    l.showConnectionStates(connected.get());
    EXPECT_EQ(l.timer(2001), nullptr) << "a cash mode waits for its game server";
    auto gameBack = connectionNotification(Poker::cdm::NTConnected, "game");
    l.showConnectionStates(gameBack.get());
    EXPECT_NE(l.timer(2001), nullptr);
    l.killTimer(2001);

    // An empty label leaves the state text alone.
    {
        zad::test::TestSkinCopy copy;
        QFile strings(QString::fromStdString(copy.contentPath() + "skins/client/base/strings.txt"));
        ASSERT_TRUE(strings.exists());
        strings.close();
        replaceInFile(copy.contentPath() + "skins/client/base/strings.txt",
                                 "common-string.lobbyserver:=Lobby server", "common-string.lobbyserver:=");
        useSkin(copy.contentPath());
        setLobbyState(6);
        l.showConnectionStates(nullptr);
        EXPECT_EQ(str(l.m_lblLobbyServerState.text()), "disconnected");
        useSkin(zad::test::testSkinContentPath());
    }
}

TEST_F(MainLobbyStatisticsTest, WithoutTheSkinsStateControlsOnlyTheStatusBarChanges)
{
    zad::test::TestSkinCopy copy;
    editLobbyNode(copy, "<st_game_server_bad_state_image>", "<st_game_server_bad_state_image-gone>");
    editLobbyNode(copy, "</st_game_server_bad_state_image>", "</st_game_server_bad_state_image-gone>");
    useSkin(copy.contentPath());
    ProbeLobby& l = setUpLobby();
    EXPECT_FALSE(l.m_serverStateReady);
    setLobbyState(6);
    l.m_ticketRequestTournamentId = 9;
    l.showConnectionStates(nullptr);
    EXPECT_EQ(str(l.m_statusBar.item(CStringUtf8("lobbyserver"))->value), "disconnected");
    EXPECT_EQ(str(l.m_lblLobbyServerState.text()), "");
    EXPECT_EQ(l.m_ticketRequestTournamentId, 0);
    useSkin(zad::test::testSkinContentPath());
}

TEST_F(MainLobbyStatisticsTest, GameServerErrorsWarnOnlyForTheListOnScreen)
{
    ProbeLobby& l = setUpLobby();
    const struct
    {
        const char* name;
        std::int32_t mode;
        std::vector<std::uint32_t> gameTypes;
        bool warned;
    } cases[] = {
        {"tournament list", LobbyMode::Tournaments, {'H'}, false},
        {"no game types", 1, {}, false},
        {"unknown letters", 1, {'~', 0xFFFFFFFFu}, false},
        // No usable game server: a game-type mode warns for nothing, the fast-fold list does.
        {"hold'em without a server", 1, {'H'}, false},
        {"fast fold without a server", LobbyMode::FastFold, {}, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        l.boxes.clear();
        l.m_statusBar.setItemValue(CStringUtf8("gameserver"), CStringUtf8("before"));
        l.m_currentView = c.mode;
        Poker::cdm::CNotification notification(kGameServerError);
        notification.setTag(CStringUtf8("<b>Server</b> down & out"));
        notification.setIds(c.gameTypes);
        l.onGameServerError(notification);
        const Poker::scl::CStatusBar::CItem* game = l.m_statusBar.item(CStringUtf8("gameserver"));
        if (c.warned)
        {
            EXPECT_EQ(str(game->value), "- <b>Server</b> down & out");
            EXPECT_EQ(str(game->imageName), "bad");
            ASSERT_EQ(l.boxes.size(), 1u);
            // The box shows the server's text as it stands, never as markup.
            EXPECT_EQ(l.boxes[0], "Vantor Poker | <p>&lt;b&gt;Server&lt;/b&gt; down &amp; out</p>");
        }
        else
        {
            EXPECT_EQ(str(game->value), "before");
            EXPECT_TRUE(l.boxes.empty());
        }
    }
}

// The scripted room drops the lobby and lets it back: the display follows, a reconnect in a
// tournament mode asks for the list again and restarts 2001; the grab shows the bad lobby
// picture alone. The connection strip shows row 4 for level 0 and row 0 for level 4.
TEST_F(MainLobbyStatisticsTest, TheRoomDroppingTheLobbyShowsTheBadPictureAndItsReturnAsksForTheList)
{
    RoomFixture fixture;
    zad::test::GameRoom room({fixture.lobbyServer, fixture.game});
    zad::test::HttpServer http;
    zad::test::RoomScript script(room, http);
    script.installLogin();
    script.installLobbyLists();
    model.connectToLobby(Poker::cdm::CServerAddress("127.0.0.1", room.port("lobby")));
    model.login("alice", "s3cret", "", '_', nullptr);
    ASSERT_TRUE(spinUntil(model, [this] {
        return model.loginState().isLoggedIn() && model.loginState().isConfigured() &&
               model.serverInfoList().findByKind(CStringUtf8("lobby")).state == 4;
    })) << room.lastMessagesText();

    ProbeLobby& l = setUpLobby(true);
    l.setVisible(true);
    // The figures and the clock as a player sees them beside the strip.
    l.updateLobbyStatistics();
    l.setTimer(2002, 1000, true);
    l.onTimer(l.timer(2002));
    l.m_currentView = LobbyMode::Tournaments;
    l.showConnectionStates(nullptr);
    EXPECT_FALSE(l.m_stLobbyServerGood.isHidden());

    QWidget* form = widgetOf(l);
    ASSERT_NE(form, nullptr);
    const auto grab = [form](const char* name) {
        QCoreApplication::processEvents();
        const QImage picture = form->grab().toImage();
        if (const QByteArray folder = qgetenv("ZAD_PICTURES"); !folder.isEmpty())
            picture.save(QString::fromUtf8(folder) + "/" + name + ".png");
        return picture;
    };
    const auto rgb = [](const QImage& picture, int x, int y) { return picture.pixelColor(x, y).rgb() & 0xFFFFFFu; };

    // The connection strip (skin 10,492, 16 x 16): row 4 #10E011 for level 0, row 0 #E00011 for 4.
    // The lobby's caption pass shows the indicator's own level, so the strip set by hand is drawn
    // before any event runs.
    const auto grabNow = [form](const char* name) {
        const QImage picture = form->grab().toImage();
        if (const QByteArray folder = qgetenv("ZAD_PICTURES"); !folder.isEmpty())
            picture.save(QString::fromUtf8(folder) + "/" + name + ".png");
        return picture;
    };
    QCoreApplication::processEvents();
    Poker::forms::showConnectionLevel(l.m_stConnectionState, 0);
    EXPECT_EQ(rgb(grabNow("main_lobby_level0"), 18, 500), 0x10E011u);
    Poker::forms::showConnectionLevel(l.m_stConnectionState, 4);
    EXPECT_EQ(rgb(grabNow("main_lobby_level4"), 18, 500), 0xE00011u);

    // The room drops the lobby.
    room.refuse("lobby");
    room.close("lobby");
    std::vector<std::unique_ptr<Poker::cdm::CNotification>> lost;
    ASSERT_TRUE(spinUntil(model, [this] {
        const std::int32_t state = model.serverInfoList().findByKind(CStringUtf8("lobby")).state;
        return state == 6;
    })) << room.lastMessagesText();
    l.m_ticketRequestTournamentId = 5;
    auto down = connectionNotification(Poker::cdm::NTDisconnected, "lobby");
    l.showConnectionStates(down.get());
    EXPECT_EQ(l.m_ticketRequestTournamentId, 0);
    EXPECT_EQ(str(l.m_statusBar.item(CStringUtf8("lobbyserver"))->value), "disconnected");
    // Lobby pictures at 398,450: bad #D12121 only.
    const QImage afterDrop = grab("main_lobby_lobby_down");
    EXPECT_EQ(rgb(afterDrop, 406, 458), 0xD12121u);
    EXPECT_TRUE(l.m_stLobbyServerGood.isHidden());
    EXPECT_TRUE(l.m_stLobbyServerUnknown.isHidden());
    EXPECT_EQ(str(l.m_lblLobbyServerState.text()), "Lobby server disconnected");

    // The room lets the lobby back: the reconnect (code 2) asks for the tournaments and arms 2001.
    room.restart("lobby");
    ASSERT_TRUE(spinUntil(model, [this] {
        return model.serverInfoList().findByKind(CStringUtf8("lobby")).state == 4 && model.loginState().isConfigured();
    }, {}, 15000)) << room.lastMessagesText();
    l.m_statusBar.setItemValue(CStringUtf8("lobbyserver"), CStringUtf8());
    auto back = connectionNotification(Poker::cdm::NTConnected, "lobby");
    l.showConnectionStates(back.get());
    EXPECT_TRUE(room.waitFor("", "GetTournamentsList", {}, 5000)) << room.lastMessagesText();
    ASSERT_NE(l.timer(2001), nullptr);
    EXPECT_TRUE(l.m_listRefreshArmed);
    EXPECT_EQ(str(l.m_statusBar.item(CStringUtf8("lobbyserver"))->value), "connected");
    EXPECT_EQ(rgb(grab("main_lobby_lobby_back"), 406, 458), 0x21C341u);
}

}  // namespace

}  // namespace zad_main_lobby_statistics_test
