#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QRect>
#include <QSettings>
#include <QSize>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/manager/app_manager.h"
#include "app/manager/table_seat_options.h"
#include "app/manager/table_window.h"
#include "base/critical_section.h"
#include "config/core/string_bundle.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "datamodel/server_ref.h"
#include "gui/poker_dialog.h"
#include "protocol/records/server_info.h"
#include "protocol/records/table_info.h"
#include "protocol/records/tournament_info.h"
#include "tests/app/idle_app_manager_helper.h"
#include "tests/support/game_room.h"
#include "tests/support/test_application.h"

// What the application manager's tests share: a temporary home, the window-less table window,
// quiet table services and a manager recording its notices and boxes.
namespace managertest
{

inline zad::base::CStringUtf8 utf8(const QString& text)
{
    return zad::base::CStringUtf8(text.toUtf8().constData());
}

// Connects the model to the room's "lobby" and to its "game1" as game server 1, both opened;
// `until` waits for each connection, and the room has taken it in (the client's connect can end
// before the room's thread has accepted the connection, and a push before that finds none). The
// game server, or a null one when a connection did not come up.
template <class Until>
Poker::cdm::CServerRef connectToRoom(Poker::cdm::CClientDataModel& model, zad::test::GameRoom& room, Until until)
{
    model.connectToLobby(Poker::cdm::CServerAddress("127.0.0.1", room.port("lobby")));
    if (!until([&] { return model.lobbyServer().isConnected(); }) || !room.waitForConnections("lobby", 1))
        return Poker::cdm::CServerRef();
    model.lobbyServer().setOpened(true);
    model.lobbyServer().flushPending();
    const Poker::cdm::CServerAddress address("127.0.0.1", room.port("game1"));
    Poker::CServerInfo info;
    info.m_id = 1;
    model.serverInfoList().update(info, "game", address);
    Poker::cdm::CServerRef gameServer = model.gameServers().createServer(address, 0, true, false);
    if (!until([&] { return gameServer->isConnected(); }) || !room.waitForConnections("game1", 1))
        return Poker::cdm::CServerRef();
    gameServer->setOpened(true);
    gameServer->flushPending();
    return gameServer;
}

// A temporary home for the manager's folders (the user's data and settings go there too);
// nothing installed by a manager outlives a test.
class AppManagerHomeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        zad::test::application();
        ASSERT_TRUE(home.isValid());
        qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
        qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
        // Qt reads the configuration home once per process: point the user settings at this
        // test's home too, or an option stored by an earlier test is read back by a later one.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home.path() + "/config");
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, home.path() + "/config");
        QDir(home.path()).mkpath("run");
        QDir(home.path()).mkpath("program");
    }

    zad::base::CStringUtf8 programPath() const { return utf8(home.path() + "/program/"); }
    QString runPath() const { return home.path() + "/run"; }

    QTemporaryDir home;
};

// A window-less table, replay or casino window that records what the manager does to it.
class FakeTableWindow : public Poker::gui::IPokerDialog,
                        public Poker::cc::ITableWindow,
                        public Poker::cc::ILayoutTableWindow
{
public:
    FakeTableWindow(Poker::gui::CPokerDialogsHolder* holder, Poker::cc::TableWindowKind kind, std::uint32_t tableId,
                    std::uint32_t entry = 0)
        : IPokerDialog(nullptr, nullptr, holder, false), m_kind(kind), m_tableId(tableId), m_entry(entry)
    {
    }
    zad::base::CStringUtf8 getSkinNodeName() const override { return "/table"; }
    zad::base::CStringUtf8 getDialogId() const override { return "table"; }

    Poker::cc::TableWindowKind tableWindowKind() const override { return m_kind; }
    std::uint32_t windowTableId() const override { return m_tableId; }
    std::uint32_t windowEntryIndex() const override { return m_entry; }
    ILayoutTableWindow* layoutWindow() override { return this; }
    void showTableWindow() override { ++shown; }
    void setPlacement(const QRect& rect) override { m_rect = rect; }
    void setOptionFlags(std::uint32_t flags) override { optionFlags.push_back(flags); }
    void takeSeat(std::uint32_t seat, std::int32_t flag) override { seats.push_back({seat, flag}); }
    void prepareReplay(std::uint32_t handId) override { hands.push_back(handId); }
    void closeTableWindow(std::int32_t result) override { closedWith.push_back(result); }
    void switchEntry(std::uint32_t entry) override
    {
        m_entry = entry;
        switchedTo.push_back(entry);
    }
    void setLeaveSuppressed(bool suppressed) override { leaveSuppressed.push_back(suppressed); }
    void showTournamentResult(const zad::base::CStringUtf8& text, bool withPrize) override
    {
        results.push_back(std::string(withPrize ? "prize:" : "result:") + text.c_str());
    }
    void setFrameColor(std::uint32_t color) override { frameColors.push_back(color); }
    void setSpinPrizePools(const std::vector<std::int64_t>& pools) override { prizePools.push_back(pools); }
    void setSeatShift(std::int32_t shift, bool animate) override { seatShifts.push_back({shift, animate}); }
    void setCasinoDemo(bool isDemo) override { demo.push_back(isDemo); }
    bool isPlayerSeated() const override { return seated; }
    std::uint32_t ownSeatFlags() const override { return seatFlags; }
    bool isAutoOptionTicked() const override { return autoTicked; }
    bool isSitOutTicked() const override { return sitOutTicked; }
    void tickSitOut() override { calls.push_back("sit-out"); }
    void tickAutoOption() override { calls.push_back("auto"); }
    void clearAutoOptions() override { calls.push_back("clear"); }
    // Saving hands out the window's own seat options; restoring records the record.
    void saveSeatOptions(Poker::cc::CTableSeatOptions& options) override
    {
        options = ownSeatOptions;
        calls.push_back("save-seat-options");
    }
    void restoreSeatOptions(const Poker::cc::CTableSeatOptions& options) override
    {
        restoredSeatOptions.push_back(options);
    }

    QRect windowRect() const override { return m_rect; }
    QRect clientRect() const override { return QRect(0, 0, m_rect.width(), m_rect.height()); }
    QSize minimumClientSize() const override { return QSize(600, 450); }
    QSize minimumWindowSize() const override { return QSize(600, 450); }
    QSize extraSize() const override { return QSize(); }
    void showNormal() override {}
    void setRect(const QRect& rect) override { m_rect = rect; }
    void moveToScreen(int) override {}
    void raise() override {}
    void bringToFront() override {}

    Poker::cc::TableWindowKind m_kind;
    std::uint32_t m_tableId;
    std::uint32_t m_entry;
    QRect m_rect{300, 300, 500, 400};
    int shown = 0;
    // What the window answers of its own seat.
    bool seated = false;
    std::uint32_t seatFlags = 0;
    bool autoTicked = false;
    bool sitOutTicked = false;
    std::vector<std::uint32_t> optionFlags;
    std::vector<std::pair<std::uint32_t, std::int32_t>> seats;
    std::vector<std::uint32_t> hands;
    std::vector<std::int32_t> closedWith;
    std::vector<std::uint32_t> switchedTo;
    std::vector<bool> leaveSuppressed;
    std::vector<std::string> results;
    std::vector<std::uint32_t> frameColors;
    std::vector<std::vector<std::int64_t>> prizePools;
    std::vector<std::pair<std::int32_t, bool>> seatShifts;
    std::vector<std::string> calls;
    std::vector<bool> demo;
    Poker::cc::CTableSeatOptions ownSeatOptions;
    std::vector<Poker::cc::CTableSeatOptions> restoredSeatOptions;
};

// Table services that show nothing and make no windows; a test's own services override what it
// records.
class QuietTableWindowServices : public Poker::cc::ITableWindowServices
{
public:
    bool tableSkinSizes(QSize&, QSize&) override { return false; }
    void showInformation(const zad::base::CStringUtf8&, const zad::base::CStringUtf8&) override {}
    void showWarning(Poker::gui::IPokerDialog*, const zad::base::CStringUtf8&, const zad::base::CStringUtf8&) override
    {
    }
    bool confirmPlayNow(Poker::gui::IPokerDialog*, const Poker::CTableInfo&, zad::base::CStringUtf8&) override
    {
        return false;
    }
    void askTablePassword(Poker::gui::IPokerDialog*, const Poker::CTableInfo&,
                          Poker::cc::ITableOpenSteps::PasswordDone done) override
    {
        done(false, zad::base::CStringUtf8());
    }
    void showError(Poker::gui::IPokerDialog*, const zad::base::CStringUtf8&, const zad::base::CStringUtf8&) override {}
    Poker::gui::IPokerDialog* createReplayWindow(const Poker::CTableInfo&, std::uint32_t,
                                                 Poker::gui::CPokerDialogsHolder*) override
    {
        return nullptr;
    }
    void showWaitListConfirmation(std::int32_t, std::uint32_t, std::int32_t) override {}
    void showTournamentPrize(Poker::gui::IPokerDialog*, const zad::base::CStringUtf8&) override {}
};

// The manager with its table notices recorded instead of queued to a data model, and its boxes
// recorded instead of shown.
class RecordingManager : public Poker::cc::CAppManager
{
public:
    using CAppManager::CAppManager;

    void postTableNotification(std::unique_ptr<Poker::cdm::CNotification> notification) override
    {
        std::string text = std::to_string(notification->type());
        for (const auto& [name, value] : notification->params())
            text += std::string(" ") + name.c_str() + "=" + value.c_str();
        notices.push_back(text);
        if (passThrough)
            CAppManager::postTableNotification(std::move(notification));
    }
    Poker::gui::IPokerDialog* defaultTableParent() const override { return mainWindow; }
    void showWarningMessage(const zad::base::CStringUtf8& text, const zad::base::CStringUtf8& caption, MessageCallback,
                            bool) override
    {
        boxes.push_back(std::string("warning:") + caption.c_str() + ":" + text.c_str());
    }
    void showErrorMessage(const zad::base::CStringUtf8& text, const zad::base::CStringUtf8& caption, MessageCallback,
                          bool) override
    {
        boxes.push_back(std::string("error:") + caption.c_str() + ":" + text.c_str());
    }
    void showQuestionMessage(const zad::base::CStringUtf8& text, const zad::base::CStringUtf8& caption,
                             MessageCallback callback, bool, const zad::base::CStringUtf8&,
                             const zad::base::CStringUtf8&) override
    {
        boxes.push_back(std::string("question:") + caption.c_str() + ":" + text.c_str());
        question = std::move(callback);
    }

    // The notices also reach the data model and the pump (the room tests).
    bool passThrough = false;
    std::vector<std::string> notices;
    std::vector<std::string> boxes;
    MessageCallback question;
    Poker::gui::IPokerDialog* mainWindow = nullptr;
};

// A manager over the test's helper and table services, with the table-limit text in the strings and
// the test's own windows registered by key.
template <class Helper, class Services, class Manager>
class TableWindowsTest : public AppManagerHomeTest
{
protected:
    void SetUp() override
    {
        AppManagerHomeTest::SetUp();
        if (HasFatalFailure())
            return;
        manager = std::make_unique<Manager>(&helper, programPath(), runPath());
        manager->setTableWindowServices(&services);
        manager->setTableLayoutsSettingsPath(utf8(home.path() + "/user.ini"));
        auto& strings = CStringBundle::globalInstance();
        zad::base::CCriticalSectionLock lock(strings.lock);
        strings.bundle.clear();
        strings.bundle.addEntry("error-message.too-many-open-tables", "At most %1");
    }
    void TearDown() override
    {
        manager.reset();
        extra.clear();
        auto& strings = CStringBundle::globalInstance();
        zad::base::CCriticalSectionLock lock(strings.lock);
        strings.bundle.clear();
    }

    FakeTableWindow* addWindow(Poker::cc::TableWindowKind kind, std::uint32_t tableId, const std::string& key)
    {
        extra.push_back(std::make_unique<FakeTableWindow>(manager.get(), kind, tableId));
        manager->registerPokerDialog(extra.back().get(), zad::base::CStringUtf8(key.c_str()));
        return extra.back().get();
    }

    Helper helper;
    Services services;
    std::unique_ptr<Manager> manager;
    std::vector<std::unique_ptr<FakeTableWindow>> extra;
};

}  // namespace managertest
