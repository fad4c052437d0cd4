/*
 * Logs a client in at a scripted lobby, seats two players at a table and opens the player menu
 * over a host window for a test to inspect. SetUp() loads strings and skin, start() makes the
 * room, the manager and the table, and open() pushes the current game state and creates the panel
 * in a widget or Quick host. Tests edit the shared `state` and `statistics` between these calls.
 * The panel works on raw pointers to objects the fixture owns, so closing the menu comes first in
 * TearDown().
 */
#pragma once

// The player menu's fixture: the program's application object logged in at the scripted room,
// the table test skin as the table's skin, a table whose game state seats alice (the user, seat 1)
// and bob (seat 2), and a host form of either back end the menu opens in.

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QQuickWindow>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <cstdlib>
#include <functional>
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
#include "datamodel/server_address.h"
#include "datamodel/tables_cache.h"
#include "gui/poker_dialog_bases.h"
#include "gui/skins_manager.h"
#include "protocol/core/message.h"
#include "protocol/core/vector_field_descriptor.h"
#include "protocol/gamestate/client_game_state.h"
#include "protocol/records/player_statistic_info.h"
#include "scl/quick_window.h"
#include "scl/screen_size.h"
#include "table/gamedata/game_data_helper.h"
#include "table/panels/player_menu/table_player_menu_panel.h"
#include "tests/app/idle_app_manager_helper.h"
#include "tests/app/manager/app_manager_fixture.h"
#include "tests/support/game_room.h"
#include "tests/support/http_server.h"
#include "tests/support/room_script.h"
#include "tests/support/test_skin.h"

namespace pmenutest
{

using Poker::forms::CPlayerMenuParams;
using Poker::forms::ITablePlayerMenuPanel;
using zad::base::CStringUtf8;
using zad::test::GameRoom;
using zad::test::RoomScript;

constexpr std::uint32_t kTable = 77;
constexpr std::uint32_t kAlice = 1001;
constexpr std::uint32_t kBob = 2002;
// seat() gives this id no seat, so it stands for a player who is not at the table.
constexpr std::uint32_t kCarol = 3003;

// Copies by length, so a zero byte inside the text does not cut it short.
inline std::string str(const CStringUtf8& text)
{
    return std::string(text.c_str(), text.size());
}

// Tests the condition before anything else, so one that already holds returns at once without
// running any events. The time is looked at only after a failed test, and each turn of the loop
// handles events for up to 10 ms.
inline bool spinUntil(const std::function<bool()>& done, int milliseconds = 3000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done())
    {
        if (timer.elapsed() > milliseconds)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// Does nothing unless ZAD_PICTURES is set. The folder it names must already exist, because
// QImage::save does not create directories.
inline void keepPicture(const QImage& image, const std::string& name)
{
    if (const char* folder = std::getenv("ZAD_PICTURES"))
        image.save(QString::fromStdString(std::string(folder) + "/" + name + ".png"));
}

// Turns the table number into a pointer-sized key: table 77 becomes the pointer value 77. It
// points at no object and must not be dereferenced.
inline const void* tableKey()
{
    return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(kTable));
}

// The key is the same on every call, so SetUp(), the hosts and paramsFor() all work with the one
// skin manager.
inline Poker::gui::CTableSkinsManager& tableSkins()
{
    return Poker::gui::CClientTableSkinsManager::instance().getOrCreate(tableKey());
}

// The table window as far as the menu needs one: a form on the table skin that records the
// notifications it is given.
template <typename Base>
class Host : public Base, public Poker::gui::CPokerDialogsHolder
{
public:
    Host(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* feed)
        : Base(model, feed, nullptr, false)
    {
    }
    CStringUtf8 getSkinNodeName() const override { return "/pmenu_host"; }
    CStringUtf8 getDialogId() const override { return "player menu host"; }
    Poker::gui::CResLoader& getResLoader() override { return tableSkins().getResLoader(); }
    CStringBundleHolder& getSkinStrings() const override { return tableSkins().getSkinStrings(); }

    QImage grabbed()
    {
        // A Quick window has to be exposed before it has a frame to grab, hence the wait; a widget
        // can be grabbed directly. An object of neither kind gives a null image. The `this->` is
        // required because object() comes from a template-dependent base.
        if (auto* window = qobject_cast<QQuickWindow*>(this->object()))
        {
            spinUntil([window] { return window->isExposed(); });
            return Poker::scl::grabQuickWindow(*window);
        }
        if (auto* widget = qobject_cast<QWidget*>(this->object()))
            return widget->grab().toImage();
        return QImage();
    }

    // Type and object id of each notification in order of arrival. The host is reused between
    // menus, so entries from earlier openings stay unless a test clears them.
    std::vector<std::pair<std::int32_t, std::uint32_t>> notices;

protected:
    void dispatchNotification(const Poker::cdm::CNotification& notification) override
    {
        // Recorded before the base handles it, so the entry is already there for whatever that
        // handling sets off.
        notices.emplace_back(notification.type(), notification.objectId());
        Base::dispatchNotification(notification);
    }
};

// Answers every blocking message box while it lives, keeping caption and text.
class BoxAnswerer
{
public:
    // A blocking message box runs its own event loop, and the timer keeps firing inside it. That
    // lets the box be closed from within the call that is waiting for it, at the next 20 ms tick.
    // Other modal widgets are left open.
    BoxAnswerer()
    {
        QObject::connect(&m_timer, &QTimer::timeout,
                         [this]
                         {
                             auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                             if (box == nullptr)
                                 return;
                             // Caption and text are read first, as done() ends the box and lets
                             // the blocked caller go on.
                             boxes.emplace_back(box->windowTitle().toStdString(), box->text().toStdString());
                             box->done(0);
                         });
        m_timer.start(20);
    }
    std::vector<std::pair<std::string, std::string>> boxes;

private:
    // Declared after `boxes`, so it is destroyed first and no tick can reach a list that is gone.
    QTimer m_timer;
};

class PlayerMenuFixture : public managertest::AppManagerHomeTest
{
protected:
    void SetUp() override
    {
        AppManagerHomeTest::SetUp();
        // A fatal assertion in the base set-up returns only from that function, so it has to be
        // checked here to stop the rest.
        if (HasFatalFailure())
            return;
        Poker::cc::setUiIdiom(Poker::cc::kIdiomDesktop);
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(1920, 1080));
        // Qt Quick picks its backend when the first window needs it, so the variable is set before
        // a Quick host can exist.
        qputenv("QT_QUICK_BACKEND", "software");
        initValueTextConverters();
        {
            CStringBundleHolder& global = CStringBundle::globalInstance();
            zad::base::CCriticalSectionLock lock(global.lock);
            // The bundle is global to the process. Clearing it under its lock before loading keeps
            // strings of an earlier user out of this test.
            global.bundle.clear();
            global.bundle.load(
                CStringUtf8((zad::test::testSkinContentPath() + "skins/client/base/strings.txt").c_str()));
        }
        tableSkins().loadSkin(CStringUtf8((zad::test::testSkinContentPath() + "skins/table/base").c_str()));
    }
    void TearDown() override
    {
        // The order follows who uses whom: the menu lives in a host, the hosts and gameData hold
        // the manager's data model, and the script was built on the room. Each user goes before
        // what it uses.
        closeMenu();
        hostWidgets.reset();
        hostQuick.reset();
        gameData.reset();
        manager.reset();
        script.reset();
        room.reset();
        // Objects given to deleteLater() are destroyed here, while the skin managers still exist;
        // the next line removes those.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Poker::gui::CClientTableSkinsManager::instance().removeOwnedManagers();
        // A test that never called start() has saved no value, so there is nothing to put back.
        if (simpleSocketSaved)
            config()->setEnableSimpleSocket(simpleSocket);
        {
            CStringBundleHolder& global = CStringBundle::globalInstance();
            zad::base::CCriticalSectionLock lock(global.lock);
            global.bundle.clear();
        }
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(0, 0));
    }

    static Poker::common::CPokerConfiguration* config()
    {
        return Poker::common::CPokerConfiguration::instance();
    }
    // Dereferences the manager, so it is valid only once start() has created it and until
    // TearDown() resets it.
    Poker::cdm::CClientDataModel& model() { return *manager->dataModel(); }

    // The application object logged in as alice at a room of that protocol version; the room
    // answers PlayerStatisticRequest with `statistics` and takes stickers and options.
    void start(std::uint32_t version = 248)
    {
        // The same version goes into the lobby server and the script options further down, so both
        // speak one protocol.
        zad::test::RoomServerOptions lobby = RoomScript::lobbyServer();
        lobby.protocolVersion = version;
        room = std::make_unique<GameRoom>(std::vector<zad::test::RoomServerOptions>{lobby});
        manager = std::make_unique<managertest::RecordingManager>(&helper, programPath(), runPath());
        manager->setGameOptionsSettingsPath(CStringUtf8((runPath() + "/options.ini").toUtf8().constData()));
        // The configuration is a process-wide singleton, so the old value is kept for TearDown()
        // before it is overwritten.
        simpleSocket = config()->enableSimpleSocket();
        simpleSocketSaved = true;
        config()->setEnableSimpleSocket(true);
        manager->initDataModel(false);
        ASSERT_NE(manager->dataModel(), nullptr);
        manager->passThrough = true;
        manager->notificationPump()->release();
        // The reply is built when a request arrives, not here, so a test may fill `statistics`
        // after start(). An empty list gives a reply without rows.
        room->addRule(zad::test::RoomRule::on("PlayerStatisticRequest")
                          .withReply(
                              [this](const zad::test::RoomMessage& m)
                              {
                                  using Rows =
                                      Poker::CVectorFieldDescriptor<Poker::CPlayerStatisticInfo>::Holder;
                                  auto reply = GameRoom::create("PlayerStatisticResponse");
                                  // The reply carries the id of the request it answers.
                                  reply->uintHolder("srcMsgId").setValue(m.message->id());
                                  for (const auto& row : statistics)
                                      reply->holderAs<Rows>("playerStatisticsByGameTypes").append(row);
                                  return reply;
                              }));
        zad::test::RoomScriptOptions options;
        options.protocolVersion = version;
        script = std::make_unique<RoomScript>(*room, http, std::move(options));
        // The login rules are installed before connecting, so the room can answer from the first
        // message.
        script->installLogin();
        model().connectToLobby(Poker::cdm::CServerAddress("127.0.0.1", room->port("lobby")));
        // Login is sent only after the lobby connection has been configured; both waits get 5
        // seconds instead of the default 3 and print the room's messages on failure.
        ASSERT_TRUE(spinUntil([&] { return model().loginState().isConfigured(); }, 5000))
            << room->lastMessagesText();
        model().login(CStringUtf8("alice"), CStringUtf8("secret"), CStringUtf8(), '_', nullptr);
        ASSERT_TRUE(spinUntil([&] { return model().loginState().isLoggedIn(); }, 5000))
            << room->lastMessagesText();
        useTable('H');
    }

    // Stores the table in the model, replaces gameData with a helper for it, and reseats `state`.
    // Edits made to `state` before this call are lost, so tests make theirs afterwards.
    void useTable(std::int32_t gameType)
    {
        Poker::CTableInfo table;
        table.m_id = kTable;
        table.m_name = "Aurora";
        table.m_gameType = gameType;
        table.m_potType = 'N';
        table.m_seats = 6;
        table.m_blinds = {5, 10};
        table.m_moneyType = 'R';
        model().tables().setTablePermanent(kTable, table);
        gameData = std::make_unique<Poker::gui::CGameDataHelper>(table, 0, &model(), false, false);
        seat(state);
    }

    // Alice on seat 1, bob on seat 2 (in the hand, rating 1, 1234 in front of him).
    static void seat(Poker::CClientGameState& into)
    {
        // Starting from a fresh state drops everything set earlier. The 6 agrees with m_seats in
        // useTable().
        into = Poker::CClientGameState(6);
        into.tableId = kTable;
        into.gameId = 9001;
        into.tableState = 1;
        into.gameType = 'H';
        // The user's own seat index, matching alice's entry in seats[1].
        into.clientIdx = 1;
        into.seats[1].id = kAlice;
        into.seats[1].nk = "alice";
        into.seats[2].id = kBob;
        into.seats[2].nk = "bob";
        into.seats[2].flags |= Poker::CBaseSeat::kInHand;
        into.seats[2].cash = 1234;
        into.seats[2].pr = 1;
    }
    // Hands over a copy. Changing `state` while a menu is open has no effect on it until this is
    // called again; open() calls it each time.
    void applyState() { gameData->setGameState(std::make_shared<Poker::CClientGameState>(state)); }

    // Opens the menu for the player as the table window does; null when it was not made.
    ITablePlayerMenuPanel* open(std::uint32_t playerId, std::int32_t kind = 0, bool reportAllowed = true,
                                std::function<void(unsigned)> report = {}, std::int32_t orientation = 0)
    {
        // `made` and `hostDialog` can track one menu only, so the previous one is closed before
        // they are overwritten.
        closeMenu();
        applyState();
        Poker::gui::IPokerDialog* host = nullptr;
        if (kind == 1)
        {
            // Kind 1 selects the Quick host and every other value the widget host. Each is created
            // on first use and kept until TearDown(), so a second open() of the same kind reuses
            // the window.
            if (!hostQuick)
            {
                hostQuick = std::make_unique<Host<Poker::gui::CQuickPokerDialog>>(
                    &model(), manager->notificationPump());
                hostQuick->createTopLevel(nullptr);
                hostQuick->showWindow(true);
            }
            host = hostQuick.get();
        }
        else
        {
            if (!hostWidgets)
            {
                hostWidgets = std::make_unique<Host<Poker::gui::CWidgetPokerDialog>>(
                    &model(), manager->notificationPump());
                hostWidgets->createTopLevel(nullptr);
                hostWidgets->showWindow(true);
            }
            host = hostWidgets.get();
        }
        CPlayerMenuParams params = paramsFor(playerId, kind);
        params.reportAllowed = reportAllowed;
        params.reportCallback = std::move(report);
        params.layoutOrientation = orientation;
        // The two interfaces are unrelated to each other and meet only in Host, so getting from
        // one to the other takes a dynamic_cast.
        params.tableWindow = dynamic_cast<Poker::gui::CPokerDialogsHolder*>(host);
        // Remembered together with `made`, because closeMenu() must destroy the panel through the
        // host that created it.
        hostDialog = host;
        made = host->createPanel(
            dynamic_cast<Poker::scl::IWindow*>(host),
            [&]() -> Poker::gui::IPokerPanel*
            { return dynamic_cast<Poker::gui::IPokerPanel*>(ITablePlayerMenuPanel::createInstance(params)); },
            false, false);
        // When no panel was made there is nothing to show, and the cast below turns the null into
        // a null result.
        if (made != nullptr)
            made->panelWindow()->showWindow(true);
        return dynamic_cast<ITablePlayerMenuPanel*>(made);
    }
    CPlayerMenuParams paramsFor(std::uint32_t playerId, std::int32_t kind)
    {
        CPlayerMenuParams params;
        params.kind = kind;
        params.dataModel = &model();
        params.notificationSource = manager->notificationPump();
        params.tableResLoader = &tableSkins().getResLoader();
        params.tableSkinStrings = &tableSkins().getSkinStrings();
        // Points at the helper current at this moment. useTable() destroys and replaces it, so
        // that call belongs where no menu is open.
        params.gameDataHelper = gameData.get();
        params.playerId = playerId;
        params.tableNodeName = "/pmenu_table";
        return params;
    }
    // Closes the open menu as the framework does when its hide ends (the note is saved).
    void closeMenu()
    {
        // Clearing `made` afterwards makes a second call do nothing, which lets both open() and
        // TearDown() call this without checking first.
        if (hostDialog != nullptr && made != nullptr)
            hostDialog->destroyPanel(made);
        made = nullptr;
    }
    // Needs a host, so open() must have run. If both kinds have been opened in one test, the
    // widget host's list is the one returned.
    std::vector<std::pair<std::int32_t, std::uint32_t>>& notices()
    {
        return hostWidgets ? hostWidgets->notices : hostQuick->notices;
    }

    // Declared before the manager, which is given its address, so it is destroyed after it.
    zad::test::IdleAppManagerHelper helper;
    std::unique_ptr<managertest::RecordingManager> manager;
    std::unique_ptr<GameRoom> room;
    // The script is constructed with this server, so it is declared ahead of it and outlives it.
    zad::test::HttpServer http;
    std::unique_ptr<RoomScript> script;
    std::unique_ptr<Poker::gui::CGameDataHelper> gameData;
    // The editable original: menus see it only through the copies applyState() makes.
    Poker::CClientGameState state{6};
    std::vector<Poker::CPlayerStatisticInfo> statistics;
    std::unique_ptr<Host<Poker::gui::CWidgetPokerDialog>> hostWidgets;
    std::unique_ptr<Host<Poker::gui::CQuickPokerDialog>> hostQuick;
    // Neither this nor `made` owns anything; the host is owned by one of the two pointers above.
    Poker::gui::IPokerDialog* hostDialog = nullptr;
    Poker::gui::IPokerPanel* made = nullptr;
    // The configuration's value from before start(), meaningful only while the flag below is true.
    bool simpleSocket = false;
    bool simpleSocketSaved = false;
};

}  // namespace pmenutest
