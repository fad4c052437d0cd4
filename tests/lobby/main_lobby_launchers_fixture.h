#pragma once

// The lobby over a real application object for the launcher, close and window-event tests: the
// dialogs answered by stand-ins through the makers, the login and table-creation dialogs by the
// helper, the lobby's own boxes by the test.
#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/manager/app_manager.h"
#include "app/notification_pump_base.h"
#include "app/ui_idiom.h"
#include "base/critical_section.h"
#include "config/core/string_bundle.h"
#include "datamodel/client_data_model.h"
#include "datamodel/login_state.h"
#include "gui/skins_manager.h"
#include "lobby/dialogs/lobby_dialog_windows.h"
#include "lobby/lobby_panel_factories.h"
#include "lobby/main_lobby.h"
#include "scl/message_box.h"
#include "scl/screen_size.h"
#include "scl/widget_form.h"
#include "services/settings.h"
#include "tests/app/idle_app_manager_helper.h"
#include "tests/support/test_skin.h"

namespace zad::test
{

inline std::string str(const zad::base::CStringUtf8& text)
{
    return std::string(text.c_str(), text.size());
}

// What the stand-ins saw, in order.
inline std::vector<std::string>& launcherLog()
{
    // One log serves the whole process, so entries would run on from test to test if setup and
    // teardown did not clear it.
    static std::vector<std::string> log;
    return log;
}

// A dialog or single window answered by a maker: a modal run is recorded with whether it ran
// over the lobby and answers `result`; the window's making and raising are recorded too.
class StandInDialog : public Poker::scl::CWidgetForm
{
public:
    StandInDialog(std::string name, std::int32_t result) : m_name(std::move(name)), m_result(result) {}
    // Logging the destruction lets a test see when the dialog was freed, and whether that came
    // before or after other entries.
    ~StandInDialog() override { launcherLog().push_back(m_name + " deleted"); }
    std::int32_t runModal(Poker::scl::IForm* owner, bool) override
    {
        // The owner is compared by address with the lobby of the current test; another form, or
        // null while a lobby is set, gives the plain " run" entry.
        launcherLog().push_back(m_name + (owner == lobbyForm ? " run over the lobby" : " run"));
        // The hook runs after the entry is logged and before the result is returned, so whatever
        // it logs follows the "run" entry, as if it happened while the dialog was open.
        if (duringRun)
            duringRun();
        return m_result;
    }
    void createTopLevel(Poker::scl::IForm* parent) override
    {
        // Logged before the base class makes the window, so entries caused by the making come
        // after this one.
        launcherLog().push_back(m_name + " window made");
        Poker::scl::CWidgetForm::createTopLevel(parent);
    }
    void bringToFront(bool) override { launcherLog().push_back(m_name + " raised"); }
    std::function<void()> duringRun;
    static inline Poker::scl::IForm* lobbyForm = nullptr;

private:
    std::string m_name;
    std::int32_t m_result;
};

class LauncherHelper : public IdleAppManagerHelper
{
public:
    bool showLoginDialog(Poker::cdm::CClientDataModel*, Poker::cc::CNotificationPumpBase*,
                         Poker::gui::IPokerDialog*) override
    {
        // No dialog appears: the flag decides both the entry and the answer. It starts false, so a
        // test that wants a login to begin sets it first.
        launcherLog().push_back(loginStarts ? "login started" : "login cancelled");
        return loginStarts;
    }
    void showTableCreationDialog(Poker::cdm::CClientDataModel*, Poker::cc::CNotificationPumpBase*,
                                 Poker::gui::IPokerDialog*, std::int32_t context) override
    {
        launcherLog().push_back("create table " + std::to_string(context));
    }
    bool loginStarts = false;
};

class StandInCashier : public Poker::forms::ICashierDialogOpener
{
public:
    void openCashier(std::int32_t page, const zad::base::CStringUtf8& nick) override
    {
        // The quotes keep an empty nick visible: page 2 without a nick is logged as "cashier 2
        // ''".
        launcherLog().push_back("cashier " + std::to_string(page) + " '" + str(nick) + "'");
    }
};

class StandInOptions : public Poker::forms::IOptionsDialogOpener
{
public:
    void showOptionsDialog(std::int32_t page) override { launcherLog().push_back("options " + std::to_string(page)); }
};

// The lobby without its timers and first requests, its view settable, its boxes answered.
class LauncherLobby : public Poker::forms::CMainLobby
{
public:
    using CMainLobby::CMainLobby;
    using CMainLobby::runPendingAction;
    void initDialog() override {}
    // Writes the field directly, so no view-switching code runs and nothing is laid out or
    // refreshed by this call.
    void setView(std::int32_t view) { m_currentView = view; }
    std::int32_t messageBox(std::int32_t, const zad::base::CStringUtf8& text, const zad::base::CStringUtf8& caption,
                            bool, bool, const zad::base::CStringUtf8&, bool*, const zad::base::CStringUtf8&,
                            const zad::base::CStringUtf8&) override
    {
        launcherLog().push_back("asked '" + str(text) + "' (" + str(caption) + ")");
        // The question is already logged here but the answer is not yet read, so the hook can
        // change the lobby's state under the open box and can still set answerYes for this same
        // question.
        if (duringQuestion)
            duringQuestion();
        return answerYes ? Poker::scl::kBoxAnswerYes : Poker::scl::kBoxAnswerNo;
    }
    // Recorded without calling the base class, so the test process goes on and later entries can
    // still be checked.
    void quitApplication() override { launcherLog().push_back("quit"); }
    void flash(bool on) override { launcherLog().push_back(on ? "flash on" : "flash off"); }
    void refreshList() override
    {
        // Counted on entry, then passed on to the real refresh; it leaves no log entry, so tests
        // comparing the log are not disturbed by refreshes.
        ++listRefreshes;
        CMainLobby::refreshList();
    }
    void onLayoutDone(Poker::gui::CVLayout& layout, std::int32_t shift) override
    {
        ++layouts;
        CMainLobby::onLayoutDone(layout, shift);
    }
    Poker::gui::IPokerPanel* moreMenuPanel() const { return m_moreMenuPanel; }
    void dropMoreMenu() { destroyPanel(m_moreMenuPanel); }
    Poker::scl::CWidgetButton& playMoneyButton() { return m_btnPlayMoney; }
    bool anyTimerRunning() const
    {
        // A timer counts as running when the lobby still holds an object for its id. These four
        // ids are the ones looked at; a timer under another id would go unnoticed.
        for (const std::int32_t id : {m_timerSelectionRefresh, m_timerListRefresh, m_timerClock, m_timerLobbyStats})
        {
            if (timer(id) != nullptr)
                return true;
        }
        return false;
    }
    // Sets the number of rows without filling them in: a count of 3 on an empty list gives three
    // default records, and a count of 0 empties the list.
    void listSomeTables(std::size_t count) { m_tableList.records().resize(count); }
    bool listsEmpty() const { return m_tableList.records().empty() && m_tournamentList.records().empty(); }
    std::int32_t layouts = 0;
    bool answerYes = false;
    std::function<void()> duringQuestion;
    std::int32_t listRefreshes = 0;
};

class LauncherFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        // QApplication keeps references to argc and argv for its whole life, which is longer than
        // this call, so they have to be static.
        static int argc = 1;
        static char name[] = "test_lobby_main_lobby_launchers";
        static char* argv[] = {name, nullptr};
        // Qt allows one application object per process, so the first test creates it and later
        // tests reuse it.
        if (QCoreApplication::instance() == nullptr)
            new QApplication(argc, argv);
        // Read before it is overwritten, so that teardown can put the earlier idiom back.
        m_idiom = Poker::cc::getUiIdiom();
        Poker::cc::setUiIdiom(Poker::cc::kIdiomDesktop);
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(1920, 1080));
        // A failed assertion leaves SetUp at once, yet googletest still calls TearDown, which is
        // why the lobby is checked for null there.
        ASSERT_TRUE(m_dir.isValid());
        // Both formats are redirected before the application is built, because setPath does not
        // affect QSettings objects that already exist.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path() + "/settings");
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.path() + "/settings");
        loadSkin(testSkinContentPath());
        Poker::forms::setLobbyPanelFactories(Poker::forms::CLobbyPanelFactories());
        Poker::forms::setCashierDialogOpener(&cashier);
        Poker::forms::setOptionsDialogOpener(&options);
        app = std::make_unique<Poker::cc::CAppManager>(
            &helper, zad::base::CStringUtf8((m_dir.path() + "/program/").toUtf8().constData()), m_dir.path() + "/run");
        app->initDataModel(false);
        app->notificationPump()->release();
        // Drops whatever building the application logged, so a test's log begins with the making
        // of its lobby.
        launcherLog().clear();
        lobby = std::make_unique<LauncherLobby>(app->dataModel(), app->notificationPump());
        lobby->createTopLevel(nullptr);
        lobby->setupControls();
        StandInDialog::lobbyForm = lobby.get();
    }
    void TearDown() override
    {
        // A test may have closed the lobby itself, so it is closed here only while its window is
        // still valid.
        if (lobby != nullptr && lobby->isValid())
            lobby->close(-1);
        lobby.reset();
        // Objects handed to deleteLater wait for an event loop, and none runs here. Delivering
        // their deletion now frees them while the application is still there.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Poker::forms::setLobbyPanelFactories(Poker::forms::CLobbyPanelFactories());
        Poker::forms::setCashierDialogOpener(nullptr);
        Poker::forms::setOptionsDialogOpener(nullptr);
        // The loaded skin is global and came from a copy that goes away with this fixture, so the
        // shared test skin is loaded again for the next test.
        if (!m_copies.empty())
            loadSkin(testSkinContentPath());
        app.reset();
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(0, 0));
        Poker::cc::setUiIdiom(m_idiom);
        // Comes last because destroying the lobby and delivering the deferred deletions can add
        // "deleted" entries.
        launcherLog().clear();
    }

    // The skin of the content folder with its strings.
    static void loadSkin(const std::string& content)
    {
        // The paths are joined without a separator, so the content path must end in a slash.
        Poker::gui::CClientSkinsManager::instance().loadSkin(
            zad::base::CStringUtf8((content + "skins/client/base").c_str()));
        CStringBundleHolder& global = CStringBundle::globalInstance();
        // The string bundle is shared by the process, so its lock is held while it is reloaded.
        zad::base::CCriticalSectionLock lock(global.lock);
        global.bundle.load(zad::base::CStringUtf8((content + "strings.txt").c_str()));
    }
    // The test skin with further (empty) top-level nodes, loaded; the copy lives with the test.
    void loadSkinWithNodes(const std::vector<std::string>& nodes)
    {
        std::string added;
        // The nodes "a" and "b" give "<a/>" and "<b/>" on lines of their own, which then go in
        // just before the closing skin tag.
        for (const std::string& node : nodes) added += "<" + node + "/>\n";
        loadSkinWith(added, "</skin>");
    }
    // The test skin without the named top-level nodes (their whole elements), loaded: the
    // launchers that fall back where the skin lacks their window.
    void loadSkinWithout(const std::vector<std::string>& nodes)
    {
        // Every call takes a new copy, so edits from an earlier call do not add up with this one.
        m_copies.push_back(std::make_unique<TestSkinCopy>());
        const std::string content = m_copies.back()->contentPath();
        QFile res(QString::fromStdString(content + "skins/client/base/res.xml"));
        ASSERT_TRUE(res.open(QIODevice::ReadOnly));
        QString text = QString::fromUtf8(res.readAll());
        res.close();
        for (const std::string& node : nodes)
        {
            const QString name = QRegularExpression::escape(QString::fromStdString(node));
            // A line break and exactly two spaces mark a top-level node, so a deeper element of
            // the same name is left alone. The name must be followed by white space or the tag's
            // end: "menu" does not match "<menuBar>". The body runs to the first closing tag at
            // the same indentation, across lines because the dot matches line breaks too.
            const QRegularExpression element("\\n  <" + name + "(\\s[^>]*)?(/>|>.*?\\n  </" + name + ">)",
                                             QRegularExpression::DotMatchesEverythingOption);
            // Stops the helper if the skin has no such node; otherwise a test of the fallback
            // could pass without anything having been removed.
            ASSERT_TRUE(text.contains(element)) << node;
            text.remove(element);
        }
        ASSERT_TRUE(res.open(QIODevice::WriteOnly | QIODevice::Truncate));
        res.write(text.toUtf8());
        // Closing flushes the written text to disk, which has to happen before the skin is loaded
        // from that file.
        res.close();
        loadSkin(content);
    }
    // The test skin with `insertion` put before the first `before`, loaded.
    void loadSkinWith(const std::string& insertion, const std::string& before)
    {
        m_copies.push_back(std::make_unique<TestSkinCopy>());
        const std::string content = m_copies.back()->contentPath();
        QFile res(QString::fromStdString(content + "skins/client/base/res.xml"));
        ASSERT_TRUE(res.open(QIODevice::ReadOnly));
        QByteArray text = res.readAll();
        res.close();
        const QByteArray at = QByteArray::fromStdString(before);
        // The search gives the byte offset of the first match, or -1 if there is none. With
        // "<skin></skin>" and "</skin>" it is 6, so the insertion lands between the two tags.
        const int index = text.indexOf(at);
        ASSERT_GE(index, 0) << before;
        text.insert(index, QByteArray::fromStdString(insertion));
        ASSERT_TRUE(res.open(QIODevice::WriteOnly | QIODevice::Truncate));
        res.write(text);
        res.close();
        loadSkin(content);
    }
    // Puts the model into the logged-in state directly, without the login dialog. The flags are
    // set after the player id and account, so code acting on the login finds them filled in.
    void logIn(std::uint32_t playerId = 7)
    {
        Poker::cdm::CClientDataModel& model = *app->dataModel();
        model.playerState().setPlayerId(playerId);
        Poker::cdm::CUserAccountInfo account;
        account.nickName = zad::base::CStringUtf8("bob");
        account.firstName = zad::base::CStringUtf8("Bob");
        account.familyName = zad::base::CStringUtf8("Stone");
        account.avatar = 12;
        model.playerState().setAccountInfo(account);
        model.loginState().setConfigured(true);
        model.loginState().setLoggedIn(true);
    }
    Poker::cdm::CClientDataModel& model() { return *app->dataModel(); }

    // The application holds a pointer to this helper, so it is declared before the application and
    // outlives it.
    LauncherHelper helper;
    StandInCashier cashier;
    StandInOptions options;
    std::unique_ptr<Poker::cc::CAppManager> app;
    std::unique_ptr<LauncherLobby> lobby;

private:
    QTemporaryDir m_dir;
    // Holds the copies until the fixture is destroyed, so their files stay readable through the
    // test and its teardown.
    std::vector<std::unique_ptr<TestSkinCopy>> m_copies;
    int m_idiom = 0;
};

}  // namespace zad::test
