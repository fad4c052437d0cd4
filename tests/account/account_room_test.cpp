// The account dialogs end to end: the application object, started against the scripted room
// with the program's user-interface helper, runs the real change-password, change-address and
// activation dialogs; the test types into them and checks what reaches the room, the boxes that
// follow the replies, the saved password and the log.
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "account/activate_account_dialog.h"
#include "account/change_address_dialog.h"
#include "account/change_email_dialog.h"
#include "account/change_password_dialog.h"
#include "account/login_dialog.h"
#include "app/manager/app_manager.h"
#include "app/notification_pump_base.h"
#include "app/ui_idiom.h"
#include "base/critical_section.h"
#include "client/app_manager_helper.h"
#include "client/program_account_dialogs.h"
#include "client/program_windows.h"
#include "config/core/string_bundle.h"
#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "datamodel/login_state.h"
#include "datamodel/player_state.h"
#include "gui/message_box_dialog.h"
#include "gui/poker_dialog.h"
#include "gui/skins_manager.h"
#include "lobby/main_lobby.h"
#include "lobby/shell/main_menu_windows.h"
#include "protocol/core/message.h"
#include "scl/form.h"
#include "scl/screen_size.h"
#include "scl/widget_static.h"
#include "scl/window.h"
#include "services/notification_sink_base.h"
#include "services/stored_credentials.h"
#include "tests/support/captured_log.h"
#include "tests/support/game_room.h"
#include "tests/support/http_server.h"
#include "tests/support/room_script.h"
#include "tests/support/temporary_app_home.h"
#include "tests/support/test_certs.h"
#include "tests/support/test_skin.h"

namespace
{

using zad::base::CStringUtf8;
using zad::test::GameRoom;
using zad::test::HttpServer;
using zad::test::RoomMessage;
using zad::test::RoomResult;
using zad::test::RoomRule;
using zad::test::RoomScript;
using zad::test::RoomScriptOptions;

// Shared by both kinds of wait, Stepper and spin, and each measures it from its own start. A test
// with several waits can therefore run longer than 20 seconds before it fails.
constexpr int kDeadlineMs = 20000;

// Gives the tests a std::string, which gtest can compare and print. The length comes from size(),
// so a zero byte inside the text does not cut it short.
std::string str(const CStringUtf8& text)
{
    return std::string(text.c_str(), text.size());
}

// The temporary byte array lives until the end of the return expression, so the pointer stays
// valid while the constructor reads it.
CStringUtf8 utf8(const QString& text)
{
    return CStringUtf8(text.toUtf8().constData());
}

// Creates the parent folder first, because QFile::open does not. WriteOnly empties an existing
// file, so the new bytes replace the old content. A failed ASSERT leaves this function only, and
// the caller carries on.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

void copyTree(const QString& from, const QString& to)
{
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
    {
        const QString source = it.next();
        // Cutting off the length of `from` leaves the path below it with its leading slash: with
        // from "/a/skin", the file "/a/skin/img/x.png" gives "/img/x.png". When `to` ends in a
        // slash too, the doubled slash is harmless in a file path.
        const QString target = to + source.mid(from.size());
        QDir().mkpath(QFileInfo(target).path());
        // QFile::copy does not overwrite, so a file already present at the target keeps its
        // content.
        QFile::copy(source, target);
    }
}

// Null stands for three cases alike: no window, a window that is no longer valid, and a window
// whose object is not a widget. The && binds tighter than the ?:, so object() is reached only for
// a valid window.
QWidget* widgetOf(Poker::scl::IWindow* window)
{
    return window != nullptr && window->isValid() ? qobject_cast<QWidget*>(window->object()) : nullptr;
}

// The gate the steps use before they touch a dialog. A widget inside a closed or not yet shown
// dialog is not visible to Qt, so this also tells whether the dialog around a button is still
// open.
bool usable(Poker::scl::IWindow* window)
{
    QWidget* widget = widgetOf(window);
    return widget != nullptr && widget->isVisible() && widget->isEnabled();
}

// Types into an edit as the player would: the old text selected away first.
void type(Poker::scl::IEdit* edit, const char* text)
{
    // The text goes in as key events and not through setText, so the edit's key handling and input
    // checks take part. The ASSERT returns from this helper only, not from the test.
    auto* line = qobject_cast<QLineEdit*>(widgetOf(edit->editWindow()));
    ASSERT_NE(line, nullptr);
    line->setFocus();
    line->selectAll();
    // With everything selected, one Backspace empties the edit whatever its length; on an empty
    // edit it does nothing.
    QTest::keyClick(line, Qt::Key_Backspace);
    QTest::keyClicks(line, QString::fromUtf8(text));
}

// The press and release are delivered before this returns, so what the button does directly on a
// click has already happened on the next line.
void click(Poker::scl::IWindow* button)
{
    QTest::mouseClick(widgetOf(button), Qt::LeftButton);
}

// Runs `step` every 20 ms on the event loop (inside whatever modal loop runs) until it answers
// true or the deadline passes.
class Stepper
{
public:
    // Must be created before the blocking call it serves (runModal, exec, a menu command): that
    // call does not return until the dialog closes, and only the timer can act in the meantime.
    explicit Stepper(std::function<bool()> step) : m_step(std::move(step))
    {
        m_started = std::chrono::steady_clock::now();
        m_timer.setInterval(20);
        // The connection belongs to m_timer, a member, so the lambda holding `this` cannot be
        // called after the Stepper is gone.
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            // The tick that finds the deadline passed only sets the flag. Closing starts with the
            // following tick and takes one dialog per tick, so nested modal loops unwind from the
            // inside out.
            if (m_timedOut)
            {
                // Stuck dialogs are closed, the innermost first, so that the test ends and reports.
                if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                    modal->reject();
                return;
            }
            // Checked before the deadline: once the step has answered true it is not run again,
            // and the deadline no longer counts.
            if (m_done)
                return;
            if (std::chrono::steady_clock::now() - m_started > std::chrono::milliseconds(kDeadlineMs))
            {
                m_timedOut = true;
                return;
            }
            m_done = m_step();
        });
        m_timer.start();
    }
    // True only when the step did not answer true in time. It says nothing about what happened
    // after the step had finished.
    bool timedOut() const { return m_timedOut; }

private:
    // Members are destroyed in reverse order, so the timer goes before the function it calls. Keep
    // m_step declared ahead of m_timer.
    std::function<bool()> m_step;
    QTimer m_timer;
    std::chrono::steady_clock::time_point m_started;
    bool m_done = false;
    bool m_timedOut = false;
};

// Answers the application object's shown message box (a skinned box) with OK; its text
// without the line feed the box adds, or empty when none shows.
std::string answerShownBox()
{
    // Searches all widgets and not just the active modal one, and answers at most one box per
    // call. A second box stays up for the next call.
    for (QWidget* widget : QApplication::allWidgets())
    {
        // The object must be both a skinned box, which gives the text, and a QDialog, which can be
        // closed. The visibility test below skips boxes that were answered but not yet deleted.
        auto* box = dynamic_cast<Poker::gui::CMessageBoxDialog*>(Poker::scl::IWindow::fromObject(widget));
        auto* dialog = qobject_cast<QDialog*>(widget);
        if (box == nullptr || dialog == nullptr || !widget->isVisible())
            continue;
        // The text is read before done() closes the box. The loop strips trailing line feeds, so
        // "Your password was changed.\n" compares equal to the sentence alone.
        std::string text = str(box->textLabel()->text());
        while (!text.empty() && text.back() == '\n')
            text.pop_back();
        dialog->done(1);
        return text;
    }
    return std::string();
}

// Keeps the order of room.messages(), which lets a test take index 1 as the login that followed a
// refused one.
std::vector<RoomMessage> lobbyLogins(const GameRoom& room)
{
    std::vector<RoomMessage> logins;
    for (const RoomMessage& m : room.messages())
        if (m.server == "lobby" && m.typeName == "Login")
            logins.push_back(m);
    return logins;
}

// Reads the value holder of the message itself, because the message's text form masks secrets, as
// the first test checks. `name` must be a field that holds a CStringUtf8.
std::string secretOf(const RoomMessage& m, const char* name)
{
    return str(m.message->valueHolder<CStringUtf8>(name).value());
}

// Base for tests that run a real application object in a temporary home. SetUp prepares
// process-wide state, the test adds its room rules and calls startAgainst, and TearDown stops the
// manager and puts the state back. Widgets, configuration and environment are shared by the tests
// of the process, so a new global override needs its counterpart in TearDown.
class AccountRoomTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // QApplication keeps a reference to argc and the argv pointer for its whole life, so these
        // must outlive this call.
        static int argc = 1;
        static char name[] = "test_account_room";
        static char* argv[] = {name, nullptr};
        // Qt allows one application object per process. The first test creates it and later ones
        // reuse it; it is not deleted here or in TearDown.
        if (QCoreApplication::instance() == nullptr)
            new QApplication(argc, argv);
        ASSERT_TRUE(home.isValid());
        // Set before the manager exists, so that paths derived from these variables lead into the
        // temporary home and not to the user's own files.
        qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
        qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
        zad::test::pointUserSettingsAt(home.path() + "/config");
        QDir(home.path()).mkpath("run");
        appDir = home.path() + "/program/";
        QDir().mkpath(appDir);
        // Lies under the data folder that XDG_DATA_HOME names above; startAgainst fills it before
        // the program starts.
        content = home.path() + "/data/VantorPoker/Vantor Poker/content/";
        Poker::common::CPokerConfiguration* config = Poker::common::CPokerConfiguration::instance();
        // The configuration is one object for the process, so the old values are kept before they
        // are overridden and TearDown writes them back.
        savedSimpleSocket = config->enableSimpleSocket();
        savedInitialLogin = config->requireDesktopInitialLogin();
        config->setEnableSimpleSocket(true);
        config->setRequireDesktopInitialLogin(false);
        savedIdiom = Poker::cc::getUiIdiom();
        Poker::cc::setUiIdiom(Poker::cc::kIdiomDesktop);
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(1920, 1080));
    }

    void TearDown() override
    {
        // The manager is missing when a test failed before startAgainst created it, and TearDown
        // still runs then.
        if (manager)
        {
            // The helper outlives the manager, so its pointer is cleared before the manager is
            // stopped and destroyed.
            helper.setAppManager(nullptr);
            manager->stopApp();
        }
        manager.reset();
        script.reset();
        // processEvents does not carry out deleteLater requests made outside a running event loop.
        // Flushing them here keeps leftover windows out of the next test, whose helpers search the
        // application's widgets.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Poker::common::CPokerConfiguration* config = Poker::common::CPokerConfiguration::instance();
        config->setEnableSimpleSocket(savedSimpleSocket);
        config->setRequireDesktopInitialLogin(savedInitialLogin);
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(0, 0));
        Poker::cc::setUiIdiom(savedIdiom);
    }

    // The application object started against the room with the skin's content (`skinContent`,
    // the build tree's test skin by default) and configured by the lobby.
    void startAgainst(GameRoom& room, HttpServer& http, RoomScriptOptions options = {},
                      const std::string& skinContent = zad::test::testSkinContentPath())
    {
        script = std::make_unique<RoomScript>(room, http, std::move(options));
        // Tests add their rules before calling startAgainst, so a one-time Login refusal is
        // already in the room when the normal login is installed.
        script->installLogin();
        copyTree(QString::fromStdString(skinContent), content);
        // Both ini files are written after the copy, so they replace any that came with the skin
        // content.
        writeFile(content + "Loader.ini", "[Update-Win32]\nURL=http://\n");
        // The port is asked from the room and not fixed, which ties the client to the room of this
        // very test.
        writeFile(content + "Client.ini", QByteArray("[Connection]\nLobbyAddress=127.0.0.1\nLobbyClientPort=") +
                                              QByteArray::number(room.port("lobby")) +
                                              "\nEnableWebSockets=false\n");
        manager = std::make_unique<Poker::cc::CAppManager>(&helper, utf8(appDir), home.path() + "/run");
        // Manager and helper refer to each other: the manager takes the helper in its constructor,
        // and the helper learns the manager only now that it exists.
        helper.setAppManager(manager.get());
        const std::string certs = zad::test::certsDir();
        manager->setCertificatePaths(CStringUtf8((certs + "/client-with-key.pem").c_str()),
                                     CStringUtf8((certs + "/ca.pem").c_str()));
        manager->setClosingPause(std::chrono::milliseconds(0));
        ASSERT_TRUE(manager->startApp(false, 1));
        manager->notificationPump()->release();
        Poker::gui::CClientSkinsManager::instance().loadSkin(utf8(content + "skins/client/base"));
        {
            // This bundle is global to the process and is loaded under its own lock. The inner
            // block releases the lock before the wait below runs the event loop.
            CStringBundleHolder& global = CStringBundle::globalInstance();
            zad::base::CCriticalSectionLock lock(global.lock);
            global.bundle.load(utf8(content + "strings.txt"));
        }
        Poker::cdm::CClientDataModel* model = manager->dataModel();
        // The tests may log in only from here on. If the lobby never configures the client, the
        // failure prints the room's last messages.
        ASSERT_TRUE(spin([&] { return model->loginState().isConfigured(); })) << room.lastMessagesText();
    }

    // Waits while keeping the event loop alive. The condition is tested first, so one that already
    // holds returns true without processing any event; false means the deadline passed.
    static bool spin(const std::function<bool()>& done)
    {
        const auto start = std::chrono::steady_clock::now();
        while (!done())
        {
            if (std::chrono::steady_clock::now() - start > std::chrono::milliseconds(kDeadlineMs))
                return false;
            // An event handled here may open a modal dialog, and then this call does not return
            // until that dialog closes. The deadline above is not checked meanwhile, which is why
            // tests with dialogs also keep a Stepper, whose timer runs inside the modal loop.
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        return true;
    }

    bool loggedIn() const { return manager->dataModel()->loginState().isLoggedIn(); }

    // The open login dialog once the player can use it.
    static Poker::forms::ILoginDialog* readyLoginDialog()
    {
        Poker::forms::ILoginDialog* login = Poker::forms::loginDialog();
        if (login == nullptr || !usable(login->loginButton()->buttonWindow()))
            return nullptr;
        return login;
    }

    // Declared first and so destroyed last: the folder is removed after the members that may still
    // use files in it.
    QTemporaryDir home;
    QString appDir;
    QString content;
    // The helper below is constructed from this object, so it must be declared before it.
    Poker::main::CProgramLoginWindows loginWindows;
    Poker::main::CAppManagerHelper helper{loginWindows, Poker::main::AppManagerHelperWindows()};
    std::unique_ptr<Poker::cc::CAppManager> manager;
    std::unique_ptr<RoomScript> script;
    bool savedSimpleSocket = false;
    bool savedInitialLogin = false;
    int savedIdiom = 0;
};

// Returns the whole history since the room started, not what is new since the last call. After two
// confirmed password changes in one test it holds two entries, so expected counts add up.
std::vector<RoomMessage> lobbyRequests(const GameRoom& room, const char* type)
{
    std::vector<RoomMessage> found;
    for (const RoomMessage& m : room.messages())
        if (m.server == "lobby" && m.typeName == type)
            found.push_back(m);
    return found;
}

// The shown dialog whose window is a form of kind T, or null.
template <typename T>
T* shownDialog()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
    {
        if (!widget->isVisible())
            continue;
        if (auto* dialog = dynamic_cast<T*>(Poker::scl::IWindow::fromObject(widget)))
            return dialog;
    }
    return nullptr;
}

// The open activation form, once shown.
Poker::forms::CActivateAccountDialog* shownActivation()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* form = qobject_cast<Poker::forms::CActivateAccountDialog*>(widget); form != nullptr && form->isVisible())
            return form;
    return nullptr;
}

// Answers a shown plain message box with OK; its text, or empty when none shows.
std::string answerQtBox()
{
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
    {
        const std::string text = box->text().toStdString();
        box->done(QMessageBox::Ok);
        return text;
    }
    return std::string();
}

class AccountDialogsRoomTest : public AccountRoomTest
{
protected:
    // Logged in as alice with the password the tests change.
    void logIn(GameRoom& room)
    {
        manager->login("alice", "old-pass", CStringUtf8(), '_', nullptr);
        ASSERT_TRUE(spin([&] { return loggedIn(); })) << room.lastMessagesText();
    }
    // The change-password dialog as the lobby's command runs it: made by the program's maker, run
    // modally, and a confirmed run sent with the application object's sink as requester.
    std::int32_t runPasswordChange(const char* current, const char* fresh, bool confirm)
    {
        const Poker::forms::AccountDialogFactory factory = Poker::main::programAccountDialogFactory();
        Poker::cdm::CClientDataModel* model = manager->dataModel();
        std::unique_ptr<Poker::forms::IAccountDialog> made =
            factory(Poker::forms::AccountDialogKind::ChangePassword, 0, model, manager->notificationPump());
        if (made == nullptr)
            return -2;
        bool done = false;
        Stepper stepper([&] {
            auto* dialog = shownDialog<Poker::forms::IChangePasswordDialog>();
            // The steps start before the dialog is on screen, so early ticks find nothing and
            // answer false until the edit can be used.
            if (dialog == nullptr || done)
                return false;
            Poker::forms::IChangePasswordPanel* panel = dialog->passwordPanel();
            if (panel == nullptr || !usable(panel->currentPasswordEdit->editWindow()))
                return false;
            type(panel->currentPasswordEdit.get(), current);
            type(panel->newPasswordEdit.get(), fresh);
            type(panel->confirmPasswordEdit.get(), fresh);
            // A double click ends one run.
            Poker::scl::IWindow* button = (confirm ? dialog->okButton : dialog->cancelButton)->buttonWindow();
            click(button);
            // The second click is made only while the button is still usable. If the first one
            // already closed the dialog, clicking again would hit a hidden button and prove
            // nothing.
            if (usable(button))
                click(button);
            done = true;
            return true;
        });
        const std::int32_t result = made->runModal(nullptr);
        EXPECT_FALSE(stepper.timedOut());
        if (result == 1)
        {
            // The values are taken as an object of their own before the dialog is destroyed, so
            // the request below does not depend on the dialog.
            const Poker::forms::CAccountChange change = made->collected();
            made.reset();
            model->requestChangePassword(change.oldPassword, change.newPassword, manager->notificationSink());
        }
        return result;
    }
    // The next box of the application object once it shows.
    static std::string nextShownBox()
    {
        std::string text;
        spin([&] {
            text = answerShownBox();
            return !text.empty();
        });
        return text;
    }
};

// Each confirmed run sends one ChangePassword with the typed passwords; the room's 0 brings the
// success box and the saved password, its refusal the room's text and nothing else.
TEST_F(AccountDialogsRoomTest, AConfirmedRunSendsOneChangeAndTheReplyDecidesTheRest)
{
    GameRoom room({RoomScript::lobbyServer(), {"game1"}});
    HttpServer http;
    // The first request uses up this one-time rule and gets the success; the second request falls
    // to the refusal below.
    room.addRule(RoomRule::on("ChangePassword").withResult({0, -1, ""}).once());
    room.addRule(RoomRule::on("ChangePassword").withResult({1, -1, "The password is too weak."}));
    startAgainst(room, http);
    logIn(room);
    {
        // Seeds the store after the login with the old password and with saving switched on, so
        // the later checks can tell a replaced password from a kept one.
        Poker::cc::CStoredCredentials stored;
        stored.load();
        stored.m_nick = "alice";
        stored.m_saveUser = true;
        stored.m_password = "old-pass";
        stored.m_savePassword = true;
        stored.save();
    }
    // The capture starts after the login, so the checks at the end cover the three dialog runs.
    zad::test::CapturedLog log("debug");

    EXPECT_EQ(runPasswordChange("old-pass", "new-pass9", false), 0);
    EXPECT_TRUE(lobbyRequests(room, "ChangePassword").empty()) << "a cancelled run sends nothing";

    EXPECT_EQ(runPasswordChange("old-pass", "new-pass9", true), 1);
    EXPECT_EQ(nextShownBox(), "Your password was changed.");
    std::vector<RoomMessage> sent = lobbyRequests(room, "ChangePassword");
    ASSERT_EQ(sent.size(), 1u) << room.lastMessagesText();
    EXPECT_EQ(secretOf(sent[0], "oldPassword"), "old-pass");
    EXPECT_EQ(secretOf(sent[0], "newPassword"), "new-pass9");
    {
        Poker::cc::CStoredCredentials stored;
        stored.load();
        EXPECT_EQ(str(stored.m_password), "new-pass9");
    }

    // The current password is now the one set by the run before. The count below is two because
    // the history still holds the first request.
    EXPECT_EQ(runPasswordChange("new-pass9", "third-pass", true), 1);
    EXPECT_EQ(nextShownBox(), "The password is too weak.");
    sent = lobbyRequests(room, "ChangePassword");
    ASSERT_EQ(sent.size(), 2u);
    {
        Poker::cc::CStoredCredentials stored;
        stored.load();
        EXPECT_EQ(str(stored.m_password), "new-pass9") << "a refused change keeps the saved password";
    }
    // The secrets reach the room and nowhere else: the log's message texts mask them.
    const std::string logged = log.take();
    EXPECT_EQ(logged.find("old-pass"), std::string::npos);
    // "w-pass" is part of "new-pass9" but not of "old-pass", so this also finds a new password
    // whose first letters were cut off or masked.
    EXPECT_EQ(logged.find("w-pass"), std::string::npos);
    EXPECT_EQ(logged.find("third-pass"), std::string::npos);
    EXPECT_EQ(std::string(sent[1].message->toString(248).c_str()).find("third-pass"), std::string::npos);
}

// The main lobby with its menu commands at hand; not started (no initial login of its own).
class CommandLobby : public Poker::forms::CMainLobby
{
public:
    using CMainLobby::CMainLobby;
    // Replaces the lobby's own start with nothing, so the tests call createTopLevel and
    // setupControls themselves, in that order, before running a command.
    void initDialog() override {}
    using CMainLobby::runMenuCommand;
};

// The lobby's change-password command with the program's makers installed: the real dialog runs,
// a double click on OK ends one run, and one ChangePassword goes out with the lobby as requester.
TEST_F(AccountDialogsRoomTest, TheLobbysCommandRunsTheRealDialogAndSendsOnce)
{
    GameRoom room({RoomScript::lobbyServer(), {"game1"}});
    HttpServer http;
    room.addRule(RoomRule::on("ChangePassword").withResult({0, -1, ""}));
    startAgainst(room, http);
    logIn(room);
    // The factory is a global setting the lobby's command relies on, so it is installed before the
    // command runs and taken out again at the end of the test.
    Poker::forms::setAccountDialogFactory(Poker::main::programAccountDialogFactory());
    CommandLobby lobby(manager->dataModel(), manager->notificationPump());
    lobby.createTopLevel(nullptr);
    lobby.setupControls();
    // The cancelled pass comes first, so the single request counted after the loop must stem from
    // the confirmed one.
    for (const bool confirm : {false, true})
    {
        bool done = false;
        Stepper stepper([&] {
            auto* dialog = shownDialog<Poker::forms::IChangePasswordDialog>();
            if (dialog == nullptr || done || dialog->passwordPanel() == nullptr)
                return false;
            Poker::forms::IChangePasswordPanel* panel = dialog->passwordPanel();
            if (!usable(panel->currentPasswordEdit->editWindow()))
                return false;
            type(panel->currentPasswordEdit.get(), "old-pass");
            type(panel->newPasswordEdit.get(), "lobby-pass");
            type(panel->confirmPasswordEdit.get(), "lobby-pass");
            Poker::scl::IWindow* button = (confirm ? dialog->okButton : dialog->cancelButton)->buttonWindow();
            click(button);
            if (usable(button))
                click(button);
            done = true;
            return true;
        });
        // Blocks until the dialog closes, which is why the stepper is already running. `done` then
        // shows that the dialog really appeared and was filled in.
        lobby.runMenuCommand(40108);
        EXPECT_FALSE(stepper.timedOut());
        EXPECT_TRUE(done);
    }
    ASSERT_TRUE(spin([&] { return !lobbyRequests(room, "ChangePassword").empty(); }));
    // Waiting for the box before counting gives a second, unwanted request time to reach the room.
    EXPECT_EQ(nextShownBox(), "Your password was changed.");
    const std::vector<RoomMessage> sent = lobbyRequests(room, "ChangePassword");
    ASSERT_EQ(sent.size(), 1u) << "the cancelled run sent nothing, the confirmed one once";
    EXPECT_EQ(secretOf(sent[0], "newPassword"), "lobby-pass");
    Poker::forms::setAccountDialogFactory(nullptr);
    lobby.close(-1);
}

// A login refused for an expired password opens the expired variant with the refused name; its
// confirmed run sends the change.
TEST_F(AccountDialogsRoomTest, AnExpiredPasswordOpensTheExpiredVariantWithTheRefusedName)
{
    GameRoom room({RoomScript::lobbyServer(), {"game1"}});
    HttpServer http;
    // Applies to the first login only. Result 15 is the refusal that leads to the expired variant
    // in this test.
    room.addRule(RoomRule::on("Login").withResult({15, -1, "The password expired."}).once());
    room.addRule(RoomRule::on("ChangePassword").withResult({0, -1, ""}));
    startAgainst(room, http);
    std::string userId;
    std::string node;
    Stepper stepper([&] {
        auto* dialog = shownDialog<Poker::forms::IChangePasswordDialog>();
        if (dialog == nullptr || dialog->passwordPanel() == nullptr)
            return false;
        Poker::forms::IChangePasswordPanel* panel = dialog->passwordPanel();
        if (!usable(panel->currentPasswordEdit->editWindow()))
            return false;
        // Name and skin node are read while the dialog is open, since it is gone by the time the
        // expectations run.
        userId = str(panel->userIdEdit->editWindow()->text());
        node = str(dialog->pokerDialog()->getSkinNodeName());
        type(panel->currentPasswordEdit.get(), "old-pass");
        type(panel->newPasswordEdit.get(), "fresh-pass");
        type(panel->confirmPasswordEdit.get(), "fresh-pass");
        click(dialog->okButton->buttonWindow());
        return true;
    });
    manager->login("alice", "old-pass", CStringUtf8(), '_', nullptr);
    // No test code sends the change here: the program opens the dialog when the refusal arrives
    // and sends the request itself after OK.
    ASSERT_TRUE(spin([&] { return !lobbyRequests(room, "ChangePassword").empty(); })) << room.lastMessagesText();
    EXPECT_FALSE(stepper.timedOut());
    EXPECT_EQ(userId, "alice");
    EXPECT_EQ(node, "/change_expired_password");
    const std::vector<RoomMessage> sent = lobbyRequests(room, "ChangePassword");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(secretOf(sent[0], "newPassword"), "fresh-pass");
    EXPECT_EQ(nextShownBox(), "Your password was changed.");
}

// The address dialog's values reach ChangeMailingAddress field by field.
TEST_F(AccountDialogsRoomTest, TheAddressGoesOutWithItsEightFields)
{
    GameRoom room({RoomScript::lobbyServer(), {"game1"}});
    HttpServer http;
    room.addRule(RoomRule::on("ChangeMailingAddress").withResult({0, -1, ""}));
    startAgainst(room, http);
    logIn(room);
    Poker::cdm::CClientDataModel* model = manager->dataModel();
    // The dialog works with the model's country list, so it is made only after the list has
    // arrived from the room.
    ASSERT_TRUE(spin([&] { return !model->countries().isEmpty(); }));
    const Poker::forms::AccountDialogFactory factory = Poker::main::programAccountDialogFactory();
    std::unique_ptr<Poker::forms::IAccountDialog> made =
        factory(Poker::forms::AccountDialogKind::ChangeAddress, 0, model, manager->notificationPump());
    ASSERT_NE(made, nullptr);
    Stepper stepper([&] {
        auto* dialog = shownDialog<Poker::forms::IChangeAddressDialog>();
        if (dialog == nullptr || !usable(dialog->streetEdit->editWindow()))
            return false;
        type(dialog->firstNameEdit.get(), "Alice");
        type(dialog->lastNameEdit.get(), "Liddell");
        type(dialog->streetEdit.get(), "12 Rabbit Hole");
        type(dialog->cityEdit.get(), "Oxford");
        type(dialog->zipEdit.get(), "OX1 1AA");
        type(dialog->phoneEdit.get(), "+44 1865 000000");
        // The room gave the account its first country (1, Germany): locked, without states.
        click(dialog->okButton->buttonWindow());
        return true;
    });
    ASSERT_EQ(made->runModal(nullptr), 1);
    const Poker::forms::CAccountChange change = made->collected();
    made.reset();
    model->requestChangeMailingAddress(change.firstName, change.lastName, change.address, change.city, change.zipCode,
                                       change.countryId, change.state, change.phoneNumber,
                                       manager->notificationSink());
    ASSERT_TRUE(spin([&] { return !lobbyRequests(room, "ChangeMailingAddress").empty(); }));
    const RoomMessage sent = lobbyRequests(room, "ChangeMailingAddress").front();
    EXPECT_EQ(sent.field("firstName"), "Alice");
    EXPECT_EQ(sent.field("lastName"), "Liddell");
    EXPECT_EQ(sent.field("address"), "12 Rabbit Hole");
    EXPECT_EQ(sent.field("city"), "Oxford");
    EXPECT_EQ(sent.field("zipCode"), "OX1 1AA");
    // Country and state were not typed: 1 is the account's own country, and the state stays empty
    // because that country has none.
    EXPECT_EQ(sent.field("countryId"), "1");
    EXPECT_EQ(sent.field("state"), "");
    EXPECT_EQ(sent.field("phoneNumber"), "+44 1865 000000");
    EXPECT_EQ(nextShownBox(), "Your address was changed.");
}

// A login refused as not yet activated opens the activation form with the name locked; a wrong
// code is refused by the room, the right one activates, the box follows and the form logs in
// with the last login's password and two-factor kind 95. Two quick clicks send one request.
TEST_F(AccountDialogsRoomTest, AnActivatedAccountLogsInWithTheLastPassword)
{
    GameRoom room({RoomScript::lobbyServer(), {"game1"}});
    HttpServer http;
    room.addRule(RoomRule::on("Login").withResult({7, -1, "Not activated."}).once());
    room.addRule(RoomRule::on("ActivateAccountByNick").withResult({1, -1, "Wrong activation code."}).once());
    room.addRule(RoomRule::on("ActivateAccountByNick").withResult({0, -1, ""}));
    room.addRule(RoomRule::on("ResendActivationCode").withResult({0, -1, ""}));
    startAgainst(room, http);
    zad::test::CapturedLog log("debug");
    // Runs 0, 1, 2 and then 4. Each phase waits for the result of the one before: 0 asks for a new
    // code, 1 sends the wrong code, 2 sends the right one, and 4 means nothing is left to enter.
    int phase = 0;
    std::vector<std::string> boxes;
    bool nickLocked = false;
    Stepper stepper([&] {
        // Boxes are answered at the start of every tick, before the form is used, because their
        // number is what moves the phases on.
        if (const std::string box = answerQtBox(); !box.empty())
            boxes.push_back(box);
        if (const std::string box = answerShownBox(); !box.empty())
            boxes.push_back(box);
        Poker::forms::CActivateAccountDialog* form = shownActivation();
        // A missing form means two things: before phase 4 it has not opened yet, from phase 4 on
        // it has closed and the step is finished.
        if (form == nullptr)
            return phase >= 4;
        auto* code = form->findChild<QLineEdit*>("m_eActivationCode");
        auto* ok = form->findChild<QPushButton*>("m_btnOk");
        switch (phase)
        {
        case 0:
            nickLocked = !form->findChild<QLineEdit*>("m_eNick")->isEnabled();
            QTest::mouseClick(form->findChild<QPushButton*>("m_btnResend"), Qt::LeftButton);
            phase = 1;
            return false;
        case 1:
            // Needs both the request in the room and the answered box, so that the first entry of
            // `boxes` belongs to the resend and not to the wrong code.
            if (lobbyRequests(room, "ResendActivationCode").empty() || boxes.empty())
                return false;
            code->setText("WRONG-CODE");
            QTest::mouseClick(ok, Qt::LeftButton);
            phase = 2;
            return false;
        case 2:
            if (boxes.size() < 2)
                return false;
            code->setText("A1B2-C3D4");
            QTest::mouseClick(ok, Qt::LeftButton);
            // Clicked without asking whether the button is still usable, so the form itself has to
            // ignore the second click. The count of two activations below is one wrong code and
            // one right code.
            QTest::mouseClick(ok, Qt::LeftButton);
            phase = 4;
            return false;
        default:
            return false;
        }
    });
    manager->login("alice", "old-pass", CStringUtf8(), '_', nullptr);
    // The first login is refused, so this becomes true only through the login the form makes after
    // the activation.
    ASSERT_TRUE(spin([&] { return loggedIn(); })) << room.lastMessagesText();
    EXPECT_FALSE(stepper.timedOut()) << "phase " << phase;
    EXPECT_TRUE(nickLocked);
    EXPECT_EQ(boxes, (std::vector<std::string>{"A new activation code is on its way to your e-mail address.",
                                               "Wrong activation code.", "Your account is active now."}));
    const std::vector<RoomMessage> resent = lobbyRequests(room, "ResendActivationCode");
    ASSERT_EQ(resent.size(), 1u);
    EXPECT_EQ(resent[0].field("nick"), "alice");
    EXPECT_EQ(secretOf(resent[0], "password"), "old-pass");
    const std::vector<RoomMessage> activations = lobbyRequests(room, "ActivateAccountByNick");
    ASSERT_EQ(activations.size(), 2u) << "the double click sent once";
    EXPECT_EQ(secretOf(activations[1], "activationCode"), "A1B2-C3D4");
    const std::vector<RoomMessage> logins = lobbyLogins(room);
    ASSERT_EQ(logins.size(), 2u);
    EXPECT_EQ(logins[1].field("login"), "alice");
    EXPECT_EQ(secretOf(logins[1], "password"), "old-pass");
    EXPECT_EQ(logins[1].field("tfaType"), "95");
    // This capture began before the first login, so the check on the old password covers both
    // logins and the resend as well as the activations.
    const std::string logged = log.take();
    EXPECT_EQ(logged.find("A1B2-C3D4"), std::string::npos);
    EXPECT_EQ(logged.find("WRONG-CODE"), std::string::npos);
    EXPECT_EQ(logged.find("old-pass"), std::string::npos);
}

// Without the password of the last login the activated player is asked to log in instead.
TEST_F(AccountDialogsRoomTest, AnActivationWithoutPasswordAsksForTheLoginDialog)
{
    GameRoom room({RoomScript::lobbyServer(), {"game1"}});
    HttpServer http;
    room.addRule(RoomRule::on("ActivateAccountByNick").withResult({0, -1, ""}));
    startAgainst(room, http);
    int loginDialogsAsked = 0;
    int loginsSent = 0;
    Poker::forms::CActivateAccountDialog::Services services;
    // These callbacks take the place of the application object and only count, which shows which
    // of the two ways the form chose without a real login.
    services.isLoggedIn = [] { return false; };
    services.requestLogin = [&] { ++loginDialogsAsked; };
    services.login = [&](const CStringUtf8&, const CStringUtf8&) { ++loginsSent; };
    Poker::forms::CActivateAccountDialog form(manager->dataModel(), manager->notificationPump(), "alice",
                                              CStringUtf8(), nullptr, services);
    std::string box;
    Stepper stepper([&] {
        if (box.empty())
            box = answerQtBox();
        // The step ends only after the box was answered. A form that is not visible yet, with no
        // box seen, means keep waiting.
        if (!form.isVisible() || !box.empty())
            return !box.empty();
        auto* code = form.findChild<QLineEdit*>("m_eActivationCode");
        // The empty edit marks that the code was not entered yet, so later ticks do not click OK
        // again.
        if (code->text().isEmpty())
        {
            code->setText("A1B2-C3D4");
            QTest::mouseClick(form.findChild<QPushButton*>("m_btnOk"), Qt::LeftButton);
        }
        return false;
    });
    // Runs the form's modal loop on this stack object. The stepper declared above does the typing
    // and closes the box, which lets exec return.
    EXPECT_EQ(form.exec(), QDialog::Accepted);
    EXPECT_EQ(box, "Your account is active now.");
    EXPECT_EQ(loginDialogsAsked, 1);
    EXPECT_EQ(loginsSent, 0);
}

}  // namespace

namespace
{

// The lobby's change-of-e-mail command with the program's makers installed: Cancel sends
// nothing; two quick clicks on OK end one run, which sends one ChangeEMail with the typed address.
TEST_F(AccountDialogsRoomTest, TheLobbysEmailCommandSendsTheTypedAddressOnce)
{
    GameRoom room({RoomScript::lobbyServer(), {"game1"}});
    HttpServer http;
    room.addRule(RoomRule::on("ChangeEMail").withResult({0, -1, ""}));
    startAgainst(room, http);
    logIn(room);
    Poker::forms::setAccountDialogFactory(Poker::main::programAccountDialogFactory());
    CommandLobby lobby(manager->dataModel(), manager->notificationPump());
    lobby.createTopLevel(nullptr);
    lobby.setupControls();
    for (const bool confirm : {false, true})
    {
        bool done = false;
        std::string shown;
        Stepper stepper([&] {
            auto* dialog = shownDialog<Poker::forms::IChangeEmailDialog>();
            if (dialog == nullptr || done || !usable(dialog->newEmailEdit->editWindow()))
                return false;
            // The prefilled address is read before type() replaces it. Both passes expect the
            // account's present address, so the cancelled pass must not have changed it.
            shown = str(dialog->newEmailEdit->editWindow()->text());
            type(dialog->newEmailEdit.get(), "alice.new@example.org");
            Poker::scl::IWindow* button = (confirm ? dialog->okButton : dialog->cancelButton)->buttonWindow();
            click(button);
            if (usable(button))
                click(button);
            done = true;
            return true;
        });
        lobby.runMenuCommand(40110);
        EXPECT_FALSE(stepper.timedOut());
        EXPECT_TRUE(done);
        EXPECT_EQ(shown, "alice@example.com");
        if (!confirm)
        {
            // Nothing marks the absence of a request, so the event loop runs for another 300 ms to
            // let a wrongly sent one arrive. spin serves as a timed wait here; sleeping would stop
            // the events that carry the message.
            const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
            spin([&] { return std::chrono::steady_clock::now() > until; });
            EXPECT_TRUE(lobbyRequests(room, "ChangeEMail").empty()) << "a cancelled run sends nothing";
        }
    }
    ASSERT_TRUE(spin([&] { return !lobbyRequests(room, "ChangeEMail").empty(); }));
    const std::vector<RoomMessage> sent = lobbyRequests(room, "ChangeEMail");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].field("eMail"), "alice.new@example.org");
    // Taken out again so that later tests do not inherit the installed factory.
    Poker::forms::setAccountDialogFactory(nullptr);
    lobby.close(-1);
}

}  // namespace
