// The login windows end to end: the application object, started against the scripted room with
// the program's user-interface helper and login windows, asks for a login; the test types into
// the real dialogs and clicks them, through the two-factor step when the room wants one.
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSslCertificate>
#include <QTcpSocket>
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

#include "account/login_dialog.h"
#include "account/login_tfa_code.h"
#include "app/manager/app_manager.h"
#include "app/notification_pump_base.h"
#include "app/ui_idiom.h"
#include "base/critical_section.h"
#include "client/app_manager_helper.h"
#include "client/program_windows.h"
#include "config/core/string_bundle.h"
#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "datamodel/login_state.h"
#include "gui/message_box_dialog.h"
#include "gui/poker_dialog.h"
#include "gui/skins_manager.h"
#include "protocol/core/message.h"
#include "scl/form.h"
#include "scl/quick_window.h"
#include "scl/screen_size.h"
#include "scl/widget_static.h"
#include "scl/window.h"
#include "services/access_token_provider.h"
#include "services/social_info_requestor.h"
#include "services/stored_credentials.h"
#include "services/web_api_login_helper.h"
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
using zad::test::HttpAnswer;
using zad::test::HttpRequest;
using zad::test::HttpServer;
using zad::test::RoomMessage;
using zad::test::RoomScript;
using zad::test::RoomScriptOptions;

// One limit for both kinds of waiting here. Stepper counts it from its construction, spin from its
// call, so a test that starts the room and then runs a dialog may wait up to this long twice.
constexpr int kDeadlineMs = 20000;

// The size is passed along, so the text's length does not depend on where a terminator stands.
std::string str(const CStringUtf8& text)
{
    return std::string(text.c_str(), text.size());
}

CStringUtf8 utf8(const QString& text)
{
    return CStringUtf8(text.toUtf8().constData());
}

// Returns void because ASSERT_TRUE needs that. A failed open leaves this function alone: the
// caller runs on, with the test already marked as failed.
void writeFile(const QString& path, const QByteArray& bytes)
{
    // QFile does not create folders, so the parent path has to exist before the open.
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
        // Cutting off the source root keeps the tree's shape: with from "/a/skin", the file
        // "/a/skin/res/x.png" lands at to + "/res/x.png".
        const QString target = to + source.mid(from.size());
        QDir().mkpath(QFileInfo(target).path());
        // QFile::copy does not overwrite, so a file already at the target stays as it was.
        QFile::copy(source, target);
    }
}

// Null for a null or invalid window and also for one whose object is not a QWidget, such as a Qt
// Quick item. Callers therefore need a single null check.
QWidget* widgetOf(Poker::scl::IWindow* window)
{
    return window != nullptr && window->isValid() ? qobject_cast<QWidget*>(window->object()) : nullptr;
}

bool usable(Poker::scl::IWindow* window)
{
    // Qt counts the ancestors in both questions: a control in a hidden or disabled dialog is not
    // usable, even if nobody touched the control itself.
    QWidget* widget = widgetOf(window);
    return widget != nullptr && widget->isVisible() && widget->isEnabled();
}

// Types into an edit as the player would: the old text selected away first.
void type(Poker::scl::IEdit* edit, const char* text)
{
    auto* line = qobject_cast<QLineEdit*>(widgetOf(edit->editWindow()));
    ASSERT_NE(line, nullptr);
    line->setFocus();
    line->selectAll();
    // Removing the old text first makes repeated calls harmless, and an empty `text` simply clears
    // the edit, which the SMS test relies on.
    QTest::keyClick(line, Qt::Key_Backspace);
    QTest::keyClicks(line, QString::fromUtf8(text));
}

void click(Poker::scl::IWindow* button)
{
    // Without a position QTest clicks the middle of the widget. There is no null check here, so
    // the button must be one that widgetOf can resolve.
    QTest::mouseClick(widgetOf(button), Qt::LeftButton);
}

// The Qt Quick window that shows a control, when it is shown.
QQuickWindow* quickWindowOf(Poker::scl::IWindow* control)
{
    if (control == nullptr || !control->isValid())
        return nullptr;
    // A control can be an item inside a window or the window itself. An item that is not in a
    // scene has no window, so the answer can be null here too.
    if (auto* item = qobject_cast<QQuickItem*>(control->object()))
        return item->window();
    return qobject_cast<QQuickWindow*>(control->object());
}

bool quickUsable(Poker::scl::IWindow* control)
{
    QQuickWindow* window = quickWindowOf(control);
    auto* item = qobject_cast<QQuickItem*>(control->object());
    // Exposed is stricter than visible: the window system has to have put the window on screen. A
    // control whose object is the window itself answers false, because the item is needed for the
    // visible and enabled checks.
    return window != nullptr && window->isExposed() && item != nullptr && item->isVisible() && item->isEnabled();
}

// Types into a Qt Quick edit as the player would: focus, the old text selected away, then the
// keys through its window.
void typeQuick(Poker::scl::IEdit* edit, const char* text)
{
    auto* item = qobject_cast<QQuickItem*>(edit->editWindow()->object());
    ASSERT_NE(item, nullptr);
    item->window()->requestActivate();
    item->forceActiveFocus();
    // Activation is only a request to the window system. Handling the pending events gives it and
    // the focus change a chance to take effect before the keys are sent.
    QCoreApplication::processEvents();
    QTest::keyClick(item->window(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(item->window(), Qt::Key_Backspace);
    // Goes byte by byte, so the text has to be ASCII; a multi-byte UTF-8 character would arrive as
    // several separate keys.
    for (const char* c = text; *c != '\0'; ++c)
        QTest::keyClick(item->window(), *c);
}

void clickQuick(Poker::scl::IWindow* button)
{
    auto* item = qobject_cast<QQuickItem*>(button->object());
    ASSERT_NE(item, nullptr);
    // The click is sent to the window, so the item's centre must be in scene coordinates: an
    // unscaled 100 by 40 item at (20, 300) is clicked at (70, 320).
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(item->window(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
}

// Grabs are written only when asked for, into the folder ZAD_PICTURES names.
void keepPicture(const QImage& image, const char* name)
{
    // An unset variable reads as empty, so an ordinary run writes nothing. With the folder
    // "/tmp/p" the name "login_dialog_quick" becomes "/tmp/p/login_dialog_quick.png".
    const QByteArray folder = qgetenv("ZAD_PICTURES");
    if (!folder.isEmpty())
        image.save(QString::fromLocal8Bit(folder) + "/" + QString::fromUtf8(name) + ".png");
}

// Runs `step` every 20 ms on the event loop (inside whatever modal loop runs) until it answers
// true or the deadline passes.
class Stepper
{
public:
    // Has to exist before the call that opens the dialogs, since that call does not return until
    // they are finished. The step runs on the same thread as the test body, so it can share the
    // test's locals by reference without locking.
    explicit Stepper(std::function<bool()> step) : m_step(std::move(step))
    {
        m_started = std::chrono::steady_clock::now();
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            // One dialog is rejected per tick. Closing the innermost ends its event loop, and the
            // next tick reaches the one below, until the blocked call in the test returns.
            if (m_timedOut)
            {
                // Stuck dialogs are closed, the innermost first, so that the test ends and reports.
                if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                    modal->reject();
                return;
            }
            // Once the step has answered true it is not called again, and a finished stepper can
            // no longer time out, however long the login then takes.
            if (m_done)
                return;
            // Looked at before the step, so a step that is still answering false when the limit
            // passes gets no further try.
            if (std::chrono::steady_clock::now() - m_started > std::chrono::milliseconds(kDeadlineMs))
            {
                m_timedOut = true;
                return;
            }
            m_done = m_step();
        });
        m_timer.start();
    }
    bool timedOut() const { return m_timedOut; }

private:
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
    for (QWidget* widget : QApplication::allWidgets())
    {
        // The box is reached by two routes: the wrapper found for the widget tells whether it is a
        // message box and holds its label, while the widget itself, as a QDialog, is what can be
        // closed.
        auto* box = dynamic_cast<Poker::gui::CMessageBoxDialog*>(Poker::scl::IWindow::fromObject(widget));
        auto* dialog = qobject_cast<QDialog*>(widget);
        if (box == nullptr || dialog == nullptr || !widget->isVisible())
            continue;
        std::string text = str(box->textLabel()->text());
        while (!text.empty() && text.back() == '\n')
            text.pop_back();
        // The text is read before this call, which hides the dialog and ends its loop. The 1
        // equals QDialog::Accepted. A hidden box fails the visibility check above, so a later call
        // does not answer it twice.
        dialog->done(1);
        return text;
    }
    return std::string();
}

// Keeps the order of the room's messages, which lets the tests index the attempts: [0] is the
// first Login, [1] the one that followed it. The filter on "lobby" leaves out what the other
// server received.
std::vector<RoomMessage> lobbyLogins(const GameRoom& room)
{
    std::vector<RoomMessage> logins;
    for (const RoomMessage& m : room.messages())
        if (m.server == "lobby" && m.typeName == "Login")
            logins.push_back(m);
    return logins;
}

// Reads the value straight from the message object instead of through field(), which the tests use
// for the login name and the code's kind. The named value must really be a CStringUtf8.
std::string secretOf(const RoomMessage& m, const char* name)
{
    return str(m.message->valueHolder<CStringUtf8>(name).value());
}

// The program's helper with the registration page replaced by a note of what it was given.
class RegistrationRecorder : public Poker::main::CAppManagerHelper
{
public:
    using CAppManagerHelper::CAppManagerHelper;
    struct Call
    {
        std::string login, password, provider, token, profile;
        bool phoneVariant = false;
    };
    // Records and returns at once, so no page opens and the login dialog stays as it was. The data
    // model, the pump and the parent dialog are ignored.
    void showNewAccountDialog(Poker::cdm::CClientDataModel*, Poker::cc::CNotificationPumpBase*,
                              Poker::gui::IPokerDialog*, const CStringUtf8& login, const CStringUtf8& password,
                              const CStringUtf8& provider, const CStringUtf8& token, const CStringUtf8& profile,
                              bool phoneVariant) override
    {
        // Filled by position: the five strings must stay in the order of Call's fields, since
        // swapping two would still compile and put, say, the token under the provider.
        calls.push_back({str(login), str(password), str(provider), str(token), str(profile), phoneVariant});
    }
    std::vector<Call> calls;
};

// SetUp prepares the process-wide settings and a temporary home, startAgainst builds the script
// and the application object for one room, and TearDown takes both down and puts the settings
// back. A test calls startAgainst before it touches `manager` or `script`.
class LoginRoomTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // QApplication keeps a reference to argc and the argv pointer for its whole life, which
        // outlasts this call, so these have to be static.
        static int argc = 1;
        static char name[] = "test_account_login_room";
        static char* argv[] = {name, nullptr};
        // A process can hold just one application object, so the first test to come here creates
        // it and later tests in the same process reuse it.
        if (QCoreApplication::instance() == nullptr)
            new QApplication(argc, argv);
        ASSERT_TRUE(home.isValid());
        // Sends the program's data and configuration into this test's own folder. This has to
        // happen before the application object is built.
        qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
        qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
        zad::test::pointUserSettingsAt(home.path() + "/config");
        QDir(home.path()).mkpath("run");
        appDir = home.path() + "/program/";
        QDir().mkpath(appDir);
        // Lies below the XDG_DATA_HOME set above; the two have to change together.
        content = home.path() + "/data/VantorPoker/Vantor Poker/content/";
        Poker::common::CPokerConfiguration* config = Poker::common::CPokerConfiguration::instance();
        // The configuration is a singleton shared by the tests in this process, so the old values
        // are kept for TearDown.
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
        // The manager is missing when a test ended before startAgainst created it. The helper lets
        // go of its pointer first, so it cannot be left pointing at a destroyed object. The room
        // and the HTTP server are locals of the test body and already gone by now, so stopping
        // cannot count on an answer from them.
        if (manager)
        {
            helper.setAppManager(nullptr);
            manager->stopApp();
        }
        manager.reset();
        script.reset();
        // Objects released with deleteLater wait for an event loop, and none runs between tests.
        // Sending the deferred deletes here keeps one test's dialogs from lingering into the next.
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
        // The room's answers are in place before the application starts, because the connection
        // and the configuration begin with startApp.
        script->installLogin();
        copyTree(QString::fromStdString(skinContent), content);
        // Written after the copy on purpose: opening for writing truncates, so these two files win
        // over any of the same name that came with the skin.
        writeFile(content + "Loader.ini", "[Update-Win32]\nURL=http://\n");
        // The lobby's port comes from the running room, which is why this file is put together
        // here and not kept with the skin.
        writeFile(content + "Client.ini", QByteArray("[Connection]\nLobbyAddress=127.0.0.1\nLobbyClientPort=") +
                                              QByteArray::number(room.port("lobby")) +
                                              "\nEnableWebSockets=false\n");
        manager = std::make_unique<Poker::cc::CAppManager>(&helper, utf8(appDir), home.path() + "/run");
        helper.setAppManager(manager.get());
        const std::string certs = zad::test::certsDir();
        // The certificates and the closing pause are set between construction and startApp, so
        // that they hold from the first connection on.
        manager->setCertificatePaths(CStringUtf8((certs + "/client-with-key.pem").c_str()),
                                     CStringUtf8((certs + "/ca.pem").c_str()));
        manager->setClosingPause(std::chrono::milliseconds(0));
        ASSERT_TRUE(manager->startApp(false, 1));
        manager->notificationPump()->release();
        Poker::gui::CClientSkinsManager::instance().loadSkin(utf8(content + "skins/client/base"));
        {
            // The inner block ends the lock as soon as the strings are loaded. Holding it further
            // would keep it through the event loop that spin runs below.
            CStringBundleHolder& global = CStringBundle::globalInstance();
            zad::base::CCriticalSectionLock lock(global.lock);
            global.bundle.load(utf8(content + "strings.txt"));
        }
        Poker::cdm::CClientDataModel* model = manager->dataModel();
        // The tests ask for a login straight after this call, so it waits until the lobby has
        // configured the login state. A failure here leaves only this function, as in writeFile.
        ASSERT_TRUE(spin([&] { return model->loginState().isConfigured(); })) << room.lastMessagesText();
    }

    // For waiting while no dialog is open; inside a modal loop Stepper does the job. The condition
    // is tested first, so one that already holds returns without handling events.
    static bool spin(const std::function<bool()>& done)
    {
        const auto start = std::chrono::steady_clock::now();
        while (!done())
        {
            if (std::chrono::steady_clock::now() - start > std::chrono::milliseconds(kDeadlineMs))
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        return true;
    }

    bool loggedIn() const { return manager->dataModel()->loginState().isLoggedIn(); }

    // The open login dialog once the player can use it.
    static Poker::forms::ILoginDialog* readyLoginDialog()
    {
        Poker::forms::ILoginDialog* login = Poker::forms::loginDialog();
        // Null means "not yet", so a step just returns false and is tried again 20 ms later. It
        // goes by the Login button and understands widgets only, which is why the phone test
        // checks with quickUsable instead.
        if (login == nullptr || !usable(login->loginButton()->buttonWindow()))
            return nullptr;
        return login;
    }

    // The order of these members matters, since they are destroyed from the last to the first: the
    // manager goes before the helper it was given, the helper before the login windows it was
    // built with, and the temporary folder last.
    QTemporaryDir home;
    QString appDir;
    QString content;
    Poker::main::CProgramLoginWindows loginWindows;
    RegistrationRecorder helper{loginWindows, Poker::main::AppManagerHelperWindows()};
    std::unique_ptr<Poker::cc::CAppManager> manager;
    std::unique_ptr<RoomScript> script;
    bool savedSimpleSocket = false;
    bool savedInitialLogin = false;
    int savedIdiom = 0;
};

TEST_F(LoginRoomTest, TheTypedNameAndPasswordLogInAndTheDialogClosesWithTheLogin)
{
    GameRoom room({RoomScript::lobbyServer(), {"game1"}});
    HttpServer http;
    startAgainst(room, http);
    bool clicked = false;
    Stepper stepper([&] {
        Poker::forms::ILoginDialog* login = readyLoginDialog();
        if (login == nullptr || clicked)
            return false;
        type(login->userNameEdit(), "alice");
        type(login->passwordEdit(), "s3cret pass");
        click(login->loginButton()->buttonWindow());
        clicked = true;
        return true;
    });
    // Does not return before the login is settled, so the typing happens in the stepper while this
    // call runs. The checks below see the final state.
    EXPECT_TRUE(manager->requestLogin(nullptr)) << room.lastMessagesText();
    EXPECT_FALSE(stepper.timedOut());
    EXPECT_TRUE(loggedIn());
    EXPECT_EQ(Poker::forms::loginDialog(), nullptr);
    const std::vector<RoomMessage> logins = lobbyLogins(room);
    // An ASSERT, because the next lines index into the vector.
    ASSERT_EQ(logins.size(), 1u) << room.lastMessagesText();
    EXPECT_EQ(logins[0].field("login"), "alice");
    EXPECT_EQ(secretOf(logins[0], "password"), "s3cret pass");
    // The drivers keep the nick of an accepted dialog.
    Poker::cc::CStoredCredentials stored;
    stored.load();
    EXPECT_EQ(str(stored.m_nick), "alice");
}

TEST_F(LoginRoomTest, AnSmsCodeIsAskedInTheCodeDialogAWrongOneRefusedAndTheRightOneLogsIn)
{
    GameRoom room({RoomScript::lobbyServer(), {"game1"}});
    HttpServer http;
    RoomScriptOptions options;
    options.tfaType = 'S';
    startAgainst(room, http, options);
    // Created after the start, so the capture covers the login itself: the typed password, the
    // codes and the room's answers.
    zad::test::CapturedLog log("debug");
    int phase = 0;
    std::string typeText;
    std::string infoText;
    bool emptyCodeEnabled = false;
    Stepper stepper([&] {
        Poker::forms::ILoginTfaCodePanel* panel = Poker::forms::loginTfaCodePanel();
        // 0 sends name and password, 1 sends the wrong code, 2 the right one, and 3 means nothing
        // is left to do. One stage per tick gives the program time to react between the clicks.
        switch (phase)
        {
        case 0:
            if (Poker::forms::ILoginDialog* login = readyLoginDialog())
            {
                type(login->userNameEdit(), "alice");
                type(login->passwordEdit(), "s3cret pass");
                click(login->loginButton()->buttonWindow());
                phase = 1;
            }
            return false;
        case 1:
            if (panel == nullptr || !usable(panel->codeEdit()->editWindow()))
                return false;
            typeText = str(panel->typeLabel()->staticWindow()->text());
            infoText = str(panel->infoLabel()->staticWindow()->text());
            // Typed before the button is checked, because the button stays off without a code. If
            // it is still off for another reason, the next tick types the code again over the old
            // one.
            type(panel->codeEdit(), "111111");
            if (!usable(panel->loginButton()->buttonWindow()))
                return false;
            // Connected and answered, the button still waits for a code: emptied, it goes off.
            type(panel->codeEdit(), "");
            emptyCodeEnabled = emptyCodeEnabled || usable(panel->loginButton()->buttonWindow());
            type(panel->codeEdit(), "111111");
            click(panel->loginButton()->buttonWindow());
            phase = 2;
            return false;
        case 2:
            // The wrong code is refused; the button comes back once the Login is answered.
            if (panel == nullptr || lobbyLogins(room).size() < 2 || !usable(panel->loginButton()->buttonWindow()))
                return false;
            type(panel->codeEdit(), "246810");
            click(panel->loginButton()->buttonWindow());
            phase = 3;
            return true;
        default:
            return true;
        }
    });
    EXPECT_TRUE(manager->requestLogin(nullptr)) << room.lastMessagesText();
    EXPECT_FALSE(stepper.timedOut()) << "phase " << phase << "\n" << room.lastMessagesText();
    EXPECT_TRUE(loggedIn());
    EXPECT_FALSE(emptyCodeEnabled) << "the code's Login button was enabled without a code";
    EXPECT_EQ(typeText, "Code sent by SMS");
    EXPECT_EQ(infoText, "We sent a code to +49 170 0000001.\n");
    EXPECT_EQ(Poker::forms::loginTfaCodePanel(), nullptr);
    EXPECT_EQ(Poker::forms::loginDialog(), nullptr);
    // The first Login without a code, then the wrong and the right one, each with the kind 'S'.
    const std::vector<RoomMessage> logins = lobbyLogins(room);
    ASSERT_EQ(logins.size(), 3u) << room.lastMessagesText();
    EXPECT_EQ(secretOf(logins[0], "tfaAuth"), "");
    EXPECT_EQ(secretOf(logins[1], "tfaAuth"), "111111");
    // std::to_string turns the character into its number, so the field is compared with "83" for
    // 'S', and with "71" for 'G' in the next test.
    EXPECT_EQ(logins[1].field("tfaType"), std::to_string('S'));
    EXPECT_EQ(secretOf(logins[2], "tfaAuth"), "246810");
    EXPECT_EQ(logins[2].field("tfaType"), std::to_string('S'));
    EXPECT_EQ(logins[2].field("login"), "alice");
    EXPECT_EQ(secretOf(logins[2], "password"), "s3cret pass");
    // The wrong code's refusal brought the details again: they wait for the next panel.
    EXPECT_EQ(manager->tfaType(), 'S');
    const std::string logged = log.take();
    // The part of the password before the space is enough to search for, and it would be found
    // even if the log wrote the space differently.
    EXPECT_EQ(logged.find("s3cret"), std::string::npos);
    EXPECT_EQ(logged.find("246810"), std::string::npos);
    EXPECT_EQ(logged.find("111111"), std::string::npos);
    EXPECT_EQ(logged.find("room-auth-0001"), std::string::npos);
}

TEST_F(LoginRoomTest, ASkinWithoutTheCodeDialogTurnsTheLoginDialogIntoTheCodeForm)
{
    // The node is dropped from a copy, so the build tree's skin stays whole for the other tests.
    zad::test::TestSkinCopy copy;
    zad::test::dropSkinNode(copy, "skins/client/base/res.xml", "/login_tfacode");
    GameRoom room({RoomScript::lobbyServer(), {"game1"}});
    HttpServer http;
    RoomScriptOptions options;
    options.tfaType = 'G';
    startAgainst(room, http, options, copy.contentPath());
    int phase = 0;
    std::string info;
    Stepper stepper([&] {
        // The code's information comes first in a box of its own when the skin has no code dialog.
        if (phase == 1 && info.empty())
            info = answerShownBox();
        Poker::forms::ILoginDialog* login = readyLoginDialog();
        if (login == nullptr)
            return false;
        if (phase == 0)
        {
            type(login->userNameEdit(), "alice");
            type(login->passwordEdit(), "s3cret pass");
            click(login->loginButton()->buttonWindow());
            phase = 1;
            return false;
        }
        // It is the same dialog as before, so a usable Login button does not tell the two forms
        // apart. Without the check of tfaMode the code could be typed too early.
        if (!login->tfaMode || !usable(login->tfaEdit()->editWindow()))
            return false;
        // EXPECT and not ASSERT: the fatal kind returns without a value, which a lambda returning
        // bool does not allow.
        EXPECT_FALSE(login->userNameEdit()->editWindow()->isEnabled());
        EXPECT_EQ(Poker::forms::loginTfaCodePanel(), nullptr);
        type(login->tfaEdit(), "246810");
        click(login->loginButton()->buttonWindow());
        return true;
    });
    EXPECT_TRUE(manager->requestLogin(nullptr)) << room.lastMessagesText();
    EXPECT_FALSE(stepper.timedOut()) << "phase " << phase << "\n" << room.lastMessagesText();
    EXPECT_TRUE(loggedIn());
    const std::vector<RoomMessage> logins = lobbyLogins(room);
    ASSERT_EQ(logins.size(), 2u) << room.lastMessagesText();
    EXPECT_EQ(info, "Open your authenticator application.");
    EXPECT_EQ(secretOf(logins[1], "tfaAuth"), "246810");
    EXPECT_EQ(logins[1].field("tfaType"), std::to_string('G'));
    EXPECT_EQ(logins[1].field("login"), "alice");
}

TEST_F(LoginRoomTest, AnUnknownSocialAccountTakesItsProfileToTheRegistration)
{
    Poker::common::CPokerConfiguration* config = Poker::common::CPokerConfiguration::instance();
    const bool googleWas = config->googleOauthEnabled();
    const QString clientIdWas = config->webApiClientId();
    config->setGoogleOauthEnabled(true);
    config->setWebApiClientId("cid-1");
    // The destructor puts the two settings back even when an ASSERT leaves the test early;
    // TearDown does not cover them.
    struct Restore
    {
        Poker::common::CPokerConfiguration* config;
        bool google;
        QString clientId;
        ~Restore()
        {
            config->setGoogleOauthEnabled(google);
            config->setWebApiClientId(clientId);
        }
    } restore{config, googleWas, clientIdWas};

    GameRoom room({RoomScript::lobbyServer(), {"game1"}});
    HttpServer http;
    // The web API does not know the account; its answer waits until the test has looked at the
    // dialog while the sign-in runs.
    http.queueAnswer("/api/v2/login",
                     HttpAnswer::late(200, R"({"errors": [{"detail": "User is not registered"}]})"));
    // A second server, with TLS, stands in for the provider's profile service, while `http` plays
    // the web API. Its certificate is accepted because the step hands the test authority to the
    // profile requestor.
    HttpServer profiles{HttpAnswer::respond(200, "{}"),
                        zad::test::HttpTls{zad::test::certText("server-with-key.pem")}};
    profiles.route("/google/tokeninfo",
                   HttpAnswer::respond(200, R"({"sub": "42", "given_name": "Ann", "family_name": "Lee",
                                                "email": "ann@example.com", "email_verified": "true"})"));
    startAgainst(room, http);
    const std::string webApi = script->webApiUrl();

    int phase = 0;
    std::vector<std::string> pages;
    // The sockets outlive a single step. As locals of the lambda they would be closed at the end
    // of the tick that wrote to them.
    QTcpSocket redirect;
    std::vector<std::unique_ptr<QTcpSocket>> forged;
    // These start at the opposite of what is expected, so the test fails if the stage that sets
    // them is not reached.
    bool busyLoginEnabled = true;
    bool busyGoogleEnabled = true;
    bool enabledAfterwards = false;
    Stepper stepper([&] {
        // Not readyLoginDialog, which answers null while the Login button is disabled, and that is
        // the very state phase 2 has to look at.
        Poker::forms::ILoginDialog* login = Poker::forms::loginDialog();
        if (login == nullptr)
            return false;
        switch (phase)
        {
        case 0:
        {
            if (readyLoginDialog() == nullptr || !usable(login->googleButton()->buttonWindow()))
                return false;
            // Set before the click, so the sign-in page's address is recorded here and the test
            // can go on without a browser. The same holds for the endpoints and authorities below,
            // which the profile request needs.
            login->accessTokenProvider()->setOpenPageCallback(
                [&](const CStringUtf8& url) { pages.push_back(str(url)); });
            Poker::qz::CSocialInfoEndpoints endpoints;
            endpoints.google = profiles.url("/google").c_str();
            login->webApiLoginHelper()->profileRequestor().setEndpoints(endpoints);
            login->webApiLoginHelper()->profileRequestor().setAuthorities(
                QSslCertificate::fromData(QByteArray::fromStdString(zad::test::certText("ca.pem"))));
            click(login->googleButton()->buttonWindow());
            phase = 1;
            return false;
        }
        case 1:
            if (pages.empty())
                return false;
            // Another local program comes first, with another state and with none.
            for (const char* query : {"access_token=forged-tok&state=0123456789abcdef0123456789abcdef",
                                      "access_token=forged-tok"})
            {
                forged.push_back(std::make_unique<QTcpSocket>());
                forged.back()->connectToHost("127.0.0.1", Poker::qz::CAccessTokenProvider::kPort);
                // Written without waiting for the connection: the socket buffers the bytes and
                // sends them once it is connected.
                forged.back()->write(QByteArray("GET /?") + query + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
            }
            phase = 11;
            return false;
        case 11:
        {
            // Waits until both forged connections have ended before the genuine redirect is sent.
            // A socket still connecting is not in the unconnected state, so it is not mistaken for
            // a finished one.
            for (const std::unique_ptr<QTcpSocket>& socket : forged)
                if (socket->state() != QAbstractSocket::UnconnectedState)
                    return false;
            // The browser comes back to the local listener with the token and the state.
            const std::string state = str(login->accessTokenProvider()->signInState());
            redirect.connectToHost("127.0.0.1", Poker::qz::CAccessTokenProvider::kPort);
            redirect.write(QByteArray::fromStdString("GET /?access_token=social-tok-9&state=" + state +
                                                     " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"));
            phase = 2;
            return false;
        }
        case 2:
            // The request has arrived and its answer is still held back, so the dialog is
            // certainly in the middle of the sign-in when the buttons are read.
            if (http.requests("/api/v2/login").empty() || !login->webApiLoginHelper()->isBusy())
                return false;
            // While the web API is asked, neither Login nor a social button starts another login.
            busyLoginEnabled = login->loginButton()->buttonWindow()->isEnabled();
            busyGoogleEnabled = login->googleButton()->buttonWindow()->isEnabled();
            http.releaseLate();
            phase = 3;
            return false;
        case 3:
            // Waiting for the helper to be idle as well as for the recorded call makes sure that
            // the buttons are read after the sign-in has ended.
            if (helper.calls.empty() || login->webApiLoginHelper()->isBusy())
                return false;
            enabledAfterwards = usable(login->loginButton()->buttonWindow()) &&
                                usable(login->googleButton()->buttonWindow());
            // The unknown account leaves the dialog open, so it is cancelled here; that is what
            // lets requestLogin return false.
            click(login->cancelButton()->buttonWindow());
            phase = 4;
            return true;
        default:
            return true;
        }
    });
    EXPECT_FALSE(manager->requestLogin(nullptr));
    EXPECT_FALSE(stepper.timedOut()) << "phase " << phase << "\n" << room.lastMessagesText();
    ASSERT_EQ(pages.size(), 1u);
    // rfind with position 0 tests for a prefix: the result is 0 only if the page starts with this
    // text. The state after it is left out of the comparison.
    EXPECT_EQ(pages[0].rfind(webApi + "/auth/oauth2/login?identityProvider=google&state=", 0), 0u) << pages[0];
    EXPECT_FALSE(busyLoginEnabled);
    EXPECT_FALSE(busyGoogleEnabled);
    EXPECT_TRUE(enabledAfterwards);
    // Only the redirect with the sign-in's state reached the web API.
    const std::vector<HttpRequest> asked = http.requests("/api/v2/login");
    // Three connections reached the listener, two forged and one genuine, and a single request may
    // follow from them.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].part("accessToken").body, "social-tok-9");
    ASSERT_EQ(helper.calls.size(), 1u);
    EXPECT_EQ(helper.calls[0].provider, "google");
    EXPECT_EQ(helper.calls[0].token, "social-tok-9");
    // The provider's names are translated on the way: "sub" 42 becomes userId, given_name Ann
    // becomes firstName and family_name Lee becomes familyName. The email_verified field is not
    // passed on.
    EXPECT_EQ(helper.calls[0].profile,
              R"({"email":"ann@example.com","familyName":"Lee","firstName":"Ann","userId":"42"})");
    EXPECT_FALSE(loggedIn());
    EXPECT_TRUE(lobbyLogins(room).empty());
}

TEST_F(LoginRoomTest, OnAPhoneTheQtQuickDialogsSendTheTypedLoginAndAskForTheSmsCode)
{
    GameRoom room({RoomScript::lobbyServer(), {"game1"}});
    HttpServer http;
    RoomScriptOptions options;
    options.tfaType = 'S';
    // Markup in the room's texts shows as it stands.
    options.tfaPhone = "<b>+49</b> 170 &amp; 1";
    startAgainst(room, http, options);
    // SetUp chose the desktop, so the switch has to come before requestLogin opens the dialogs.
    // TearDown restores the earlier idiom.
    Poker::cc::setUiIdiom(Poker::cc::kIdiomPhone);
    int phase = 0;
    std::string node;
    std::string typeText;
    std::string infoText;
    bool infoRich = true;
    QImage loginImage;
    QImage codeImage;
    Poker::scl::CPosition loginRect;
    Stepper stepper([&] {
        switch (phase)
        {
        case 0:
        {
            Poker::forms::ILoginDialog* login = Poker::forms::loginDialog();
            if (login == nullptr || !quickUsable(login->loginButton()->buttonWindow()))
                return false;
            node = str(login->skinNodeName);
            typeQuick(login->userNameEdit(), "alice");
            typeQuick(login->passwordEdit(), "s3cret pass");
            QQuickWindow* window = quickWindowOf(login->loginButton()->buttonWindow());
            // The picture and the button's rectangle are taken before the click, since the dialog
            // is gone by the time the colours are compared.
            loginImage = Poker::scl::grabQuickWindow(*window);
            loginRect = login->loginButton()->buttonWindow()->windowRect();
            clickQuick(login->loginButton()->buttonWindow());
            phase = 1;
            return false;
        }
        case 1:
        {
            Poker::forms::ILoginTfaCodePanel* panel = Poker::forms::loginTfaCodePanel();
            if (panel == nullptr || !quickUsable(panel->codeEdit()->editWindow()))
                return false;
            typeText = str(panel->typeLabel()->staticWindow()->text());
            infoText = str(panel->infoLabel()->staticWindow()->text());
            infoRich = panel->infoLabel()->textFormat();
            typeQuick(panel->codeEdit(), "246810");
            // As in the SMS test, an unready button sends the step back to retype the code on the
            // next tick; typeQuick replaces the text, so it does not pile up.
            if (!quickUsable(panel->loginButton()->buttonWindow()))
                return false;
            codeImage = Poker::scl::grabQuickWindow(*quickWindowOf(panel->loginButton()->buttonWindow()));
            clickQuick(panel->loginButton()->buttonWindow());
            phase = 2;
            return true;
        }
        default:
            return true;
        }
    });
    EXPECT_TRUE(manager->requestLogin(nullptr)) << room.lastMessagesText();
    EXPECT_FALSE(stepper.timedOut()) << "phase " << phase << "\n" << room.lastMessagesText();
    EXPECT_TRUE(loggedIn());
    EXPECT_EQ(node, "/login_xphone");
    EXPECT_EQ(typeText, "Code sent by SMS");
    // Tags and "&amp;" come back character for character; had they been interpreted, the text
    // would read "+49 170 & 1".
    EXPECT_EQ(infoText, "We sent a code to <b>+49</b> 170 &amp; 1.\n");
    EXPECT_FALSE(infoRich);
    const std::vector<RoomMessage> logins = lobbyLogins(room);
    ASSERT_EQ(logins.size(), 2u) << room.lastMessagesText();
    EXPECT_EQ(logins[0].field("login"), "alice");
    EXPECT_EQ(secretOf(logins[0], "password"), "s3cret pass");
    EXPECT_EQ(secretOf(logins[1], "tfaAuth"), "246810");
    EXPECT_EQ(logins[1].field("tfaType"), std::to_string('S'));

    // Saved before the assertions, so the pictures are there to look at when a colour check fails.
    keepPicture(loginImage, "login_dialog_quick");
    keepPicture(codeImage, "login_tfacode_quick");
    ASSERT_FALSE(loginImage.isNull());
    ASSERT_FALSE(codeImage.isNull());
    // The phone skin's backgrounds, and the enabled Login button's first picture row.
    EXPECT_EQ(loginImage.pixelColor(5, 5), QColor("#1C3C34"));
    // Three pixels in from the button's top left corner, which steps over its very edge. The
    // rectangle is used directly as a position in the grabbed picture, so both have to share the
    // window's origin and scale.
    EXPECT_EQ(loginImage.pixelColor(loginRect.left() + 3, loginRect.top() + 3), QColor("#2080E0"));
    EXPECT_EQ(codeImage.pixelColor(4, 4), QColor("#244838"));
    EXPECT_EQ(codeImage.pixelColor(14, 40), QColor("#2E5848"));
}

}  // namespace
