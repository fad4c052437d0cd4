// The login dialog and the two-factor code dialog on the test skin, without a room: the name
// placeholder, the lobby state row, the enabled Login button, the checks before a login, the code
// row and the skin's odd nodes.
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "account/login_dialog.h"
#include "account/login_tfa_code.h"
#include "config/core/string_bundle.h"
#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "datamodel/login_state.h"
#include "datamodel/notification.h"
#include "datamodel/server_info_list.h"
#include "gui/poker_dialog.h"
#include "gui/poker_panel.h"
#include "gui/skin_ls.h"
#include "gui/skins_manager.h"
#include "scl/form.h"
#include "services/access_token_provider.h"
#include "tests/lobby/dialogs/dialogs_test_support.h"
#include "tests/support/game_room.h"
#include "tests/support/test_skin.h"
#include "protocol/core/message.h"

namespace
{

using dialogstest::CStringUtf8;
using dialogstest::spinUntil;
using dialogstest::str;
using Poker::forms::ILoginDialog;

// Skin texts from a few lines of a strings file.
class Strings : public Poker::gui::CSkinLS
{
public:
    // The bundle loads from a path, so the lines go through a real file. The temporary directory
    // is deleted when this constructor returns, so whatever the tests look up later must have been
    // read by load().
    explicit Strings(const std::string& lines)
    {
        QTemporaryDir dir;
        const QString path = dir.path() + "/strings.txt";
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(lines.c_str());
        // Closing flushes what QFile still buffers; without it load() could open an empty or
        // cut-off file.
        file.close();
        m_holder.bundle.load(CStringUtf8(path.toUtf8().constData()));
    }
    CStringBundleHolder& getSkinStrings() const override { return m_holder; }

private:
    // Mutable because getSkinStrings() is const yet hands out a non-const reference to the holder.
    mutable CStringBundleHolder m_holder;
};

// Each row builds its own Strings, so a key that a row leaves out is really absent from the lookup
// and no earlier row can supply it.
TEST(LoginNamePlaceholder, JoinsTheAllowedKindsTheStringsName)
{
    const std::string kinds = "dlg.login.nick:=Nick\ndlg.login.email:=E-mail\ndlg.login.phone:=Phone\n";
    struct Case
    {
        std::string strings;
        bool nick, email, phone;
        std::string placeholder;
    };
    // In the first row the three allowed kinds are joined to "Nick/E-mail/Phone" and put in place
    // of %1. These rows define no delimiter text, so "/" is the one used by default. With no kind
    // allowed %1 becomes empty, and as the union text is nothing but %1 the whole placeholder is
    // empty too.
    const Case cases[] = {
        {"dlg.login.name-edit-placeholder-union:=%1\n" + kinds, true, true, true, "Nick/E-mail/Phone"},
        {"dlg.login.name-edit-placeholder-union:=%1\n" + kinds, false, true, true, "E-mail/Phone"},
        {"dlg.login.name-edit-placeholder-union:=%1\n" + kinds, true, false, false, "Nick"},
        {"dlg.login.name-edit-placeholder-union:=%1\n" + kinds, false, false, true, "Phone"},
        {"dlg.login.name-edit-placeholder-union:=%1\n" + kinds, false, false, false, ""},
        // The delimiter is used as it stands, spaces and all.
        {"dlg.login.name-edit-placeholder-union:=Your %1\ndlg.login.delimiter:= or \n" + kinds, true, true, false,
         "Your Nick or E-mail"},
        // A kind without its text is left out, delimiter and all.
        {"dlg.login.name-edit-placeholder-union:=%1\ndlg.login.nick:=Nick\ndlg.login.phone:=Phone\n", true, true, true,
         "Nick/Phone"},
        {"dlg.login.name-edit-placeholder-union:=%1\n", true, true, true, ""},
        // Without the union text the plain placeholder stands, whatever the switches say.
        {"dlg.login.name-edit-placeholder:=Your nick\n" + kinds, false, true, true, "Your nick"},
        {"dlg.login.name-edit-placeholder:=Your nick\ndlg.login.delimiter:=|\n" + kinds, true, true, true,
         "Your nick"},
    };
    for (const Case& c : cases)
    {
        const Strings strings(c.strings);
        EXPECT_EQ(str(Poker::forms::loginNamePlaceholder(strings, c.nick, c.email, c.phone)), c.placeholder)
            << c.strings << c.nick << c.email << c.phone;
    }
}

// The look is a pure function of the state number, so this table fixes it without a dialog. The
// dialog tests below depend on the same mapping for the status row and for the states in which the
// server's configuration is awaited anew.
TEST(LobbyStatusLook, MapsTheLobbyStatesAndLeavesTheOthers)
{
    struct Case
    {
        std::int32_t state;
        bool change;
        std::string label;
        std::string picture;
        bool wait;
    };
    // Within 0 to 6 only state 2 asks for no change. Numbers outside that range, negative or very
    // large, must give the same result: no change, empty keys and no waiting. State 4 is the one
    // state that changes the row without waiting for the configuration.
    const Case cases[] = {
        {0, true, "common-string.connection-state.inactive", "unknown", true},
        {1, true, "common-string.connection-state.disconnected", "bad", true},
        {2, false, "", "", false},
        {3, true, "common-string.connection-state.connecting", "unknown", true},
        {4, true, "common-string.connection-state.connected", "good", false},
        {5, true, "common-string.connection-state.disconnected", "bad", true},
        {6, true, "common-string.connection-state.disconnected", "bad", true},
        {7, false, "", "", false},
        {-1, false, "", "", false},
        {2147483647, false, "", "", false},
    };
    for (const Case& c : cases)
    {
        const Poker::forms::LobbyStatusLook look = Poker::forms::lobbyStatusLook(c.state);
        EXPECT_EQ(look.change, c.change) << c.state;
        EXPECT_EQ(std::string(look.labelKey), c.label) << c.state;
        EXPECT_EQ(std::string(look.pictureKey), c.picture) << c.state;
        EXPECT_EQ(look.waitForConfiguration, c.wait) << c.state;
    }
}

std::string textOf(Poker::scl::IWindow* window)
{
    return window != nullptr && window->isValid() ? str(window->text()) : "<none>";
}

// Two kinds of absence count as not live: no window object at all, and a control object whose
// window was never made. The second is what a control left out by the skin looks like, as with
// forgotButton() on the "/login" node.
bool isLive(Poker::scl::IWindow* window)
{
    return window != nullptr && window->isValid();
}

// Grabs are written only when asked for, into the folder ZAD_PICTURES names.
void keepPicture(const QImage& image, const char* name)
{
    // The result of save() is ignored, so a folder that does not exist leaves no picture and fails
    // no test.
    if (const char* folder = std::getenv("ZAD_PICTURES"))
        image.save(QString::fromUtf8(folder) + "/" + QString::fromUtf8(name) + ".png");
}

// Gives null for a null window and also for a window whose object is not a QWidget. The callers
// use the result at once, so they must pass live widget windows.
QWidget* widgetOf(Poker::scl::IWindow* window)
{
    return window != nullptr ? qobject_cast<QWidget*>(window->object()) : nullptr;
}

// Answers the next message box with OK and keeps its text and caption.
void answerNextBox(std::string& seen)
{
    // Call this before the action that opens the box: a modal box blocks its caller, and the timer
    // then fires inside the box's own event loop. It fires once, so each expected box needs a new
    // call. The string is captured by reference and must still exist when the timer fires.
    QTimer::singleShot(50, [&seen] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
        {
            // Text and caption are joined with "|" so that one comparison covers both, as in "Fill
            // in this field.|Log in".
            seen = box->text().toStdString() + "|" + box->windowTitle().toStdString();
            box->done(QMessageBox::Ok);
        }
    });
}

// Fixture for a login dialog on a client model with one lobby server and no connection. Tests set
// the lobby state in the model, open the dialog, then pass it notifications by hand. The
// configuration is a process-wide object, so whatever a test changes there has to be put back.
class LoginDialogTest : public dialogstest::DialogsTest
{
protected:
    void SetUp() override
    {
        DialogsTest::SetUp();
        Poker::common::CPokerConfiguration* config = Poker::common::CPokerConfiguration::instance();
        // The switch outlives the test, so its value is kept here and restored in TearDown().
        // Tests that need the switch on must set it before open(), since the status row is there
        // only for a dialog opened with it.
        m_initial = config->requireDesktopInitialLogin();
        config->setRequireDesktopInitialLogin(false);
        // Enters the lobby under the same address that setLobbyState() uses later, so that the
        // state has a server entry to belong to.
        model.serverInfoList().update(Poker::CServerInfo(), "lobby", lobby);
    }
    void TearDown() override
    {
        // The dialog goes first, while the model it points to and everything DialogsTest::SetUp()
        // prepared are still in place.
        dialog.reset();
        Poker::common::CPokerConfiguration::instance()->setRequireDesktopInitialLogin(m_initial);
        DialogsTest::TearDown();
    }

    // The dialog built and shown without a modal loop.
    ILoginDialog& open(bool table = false, bool tfa = false)
    {
        dialog.reset(Poker::forms::createLoginDialog(&model, nullptr, table, tfa));
        dialog->form()->createTopLevel(nullptr);
        auto* window = dynamic_cast<Poker::scl::IWindow*>(dialog->form());
        window->showWindow(true);
        // Focus moves inside the active window only.
        QApplication::setActiveWindow(widgetOf(window));
        return *dialog;
    }
    void setLobbyState(std::int32_t state)
    {
        // This changes the model alone. Tests with a dialog already open follow it with notify()
        // or updateCaption(), which makes the controls take up the new state.
        model.serverInfoList().setState(lobby, state);
    }
    void notify(std::int32_t type)
    {
        // The notification goes straight into the dialog's handler and is finished on return, so a
        // test can check the controls on the next line. A dialog must be open.
        dialog->pokerDialog()->handleNotification(Poker::cdm::CNotification(type));
    }

    // Declared before the dialog, so that it is destroyed after it: the dialog is given a raw
    // pointer to this model.
    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    const Poker::cdm::CServerAddress lobby{"127.0.0.1", 1};
    std::unique_ptr<ILoginDialog> dialog;

private:
    bool m_initial = false;
};

// Fixes the starting layout that the other tests build on. The folded code row is 34 high, so each
// control below it stands 34 higher than the skin places it.
TEST_F(LoginDialogTest, TheDialogShowsTheSkinsControlsWithTheCodeRowFoldedAway)
{
    ILoginDialog& login = open();
    EXPECT_EQ(&login, Poker::forms::loginDialog());
    EXPECT_EQ(str(login.skinNodeName), "/login");
    auto* window = dynamic_cast<Poker::scl::IWindow*>(login.form());
    ASSERT_TRUE(isLive(window));
    EXPECT_EQ(textOf(window), "Log in");
    EXPECT_EQ(textOf(login.userNameLabel()->staticWindow()), "Name");
    EXPECT_EQ(str(login.userNameEdit()->placeholderText()), "Nick");
    EXPECT_EQ(str(login.passwordEdit()->placeholderText()), "Your password");
    EXPECT_EQ(textOf(login.loginButton()->buttonWindow()), "Log in");
    EXPECT_TRUE(isLive(dynamic_cast<Poker::scl::IWindow*>(login.forgotLink())));
    EXPECT_FALSE(isLive(login.forgotButton()->buttonWindow()));
    // Without the initial-login switch there is no status row.
    EXPECT_EQ(login.lobbyStatusLabel(), nullptr);
    // The code row is folded: hidden, and the remember box moved up to its place (y 130).
    EXPECT_TRUE(login.tfaEdit()->editWindow()->isHidden());
    EXPECT_TRUE(login.tfaLabel()->staticWindow()->isHidden());
    auto* remember = dynamic_cast<Poker::scl::IWindow*>(login.rememberCheck());
    EXPECT_EQ(remember->windowRect().top(), 130);
    // The skin puts the button at y 196; less the 34 of the folded row it stands at 162.
    EXPECT_EQ(login.loginButton()->buttonWindow()->windowRect().top(), 196 - 34);
    // The lobby is not connected: Login waits.
    EXPECT_FALSE(login.loginButton()->buttonWindow()->isEnabled());
    EXPECT_FALSE(login.tfaEdit()->editWindow()->isEnabled());
    EXPECT_TRUE(login.userNameEdit()->editWindow()->isEnabled());

    QImage image = widgetOf(window)->grab().toImage();
    keepPicture(image, "login_dialog");
    EXPECT_EQ(image.pixelColor(5, 5), QColor("#1C2C44"));
    // The disabled Login button shows its fourth row, Cancel its first.
    const Poker::scl::CPosition loginRect = login.loginButton()->buttonWindow()->windowRect();
    // The sample is taken 3 pixels in from the corner, to hit the button's flat face rather than
    // its edge or its text. Child positions and the grabbed image share the window's coordinates,
    // so the rectangle can be used directly.
    EXPECT_EQ(image.pixelColor(loginRect.left() + 3, loginRect.top() + 3), QColor("#707070"));
    const Poker::scl::CPosition cancelRect = login.cancelButton()->buttonWindow()->windowRect();
    EXPECT_EQ(image.pixelColor(cancelRect.left() + 3, cancelRect.top() + 3), QColor("#A04040"));

    // Connecting the lobby enables the button in place: loginRect stays valid, and only a new grab
    // shows the other picture row.
    setLobbyState(4);
    login.pokerDialog()->updateCaption();
    EXPECT_TRUE(login.loginButton()->buttonWindow()->isEnabled());
    image = widgetOf(window)->grab().toImage();
    EXPECT_EQ(image.pixelColor(loginRect.left() + 3, loginRect.top() + 3), QColor("#2080E0"));
}

// Runs sixteen combinations of state and switch, first with no Login pending and then with one.
// Each gets a fresh dialog, because serverReady and the buttons carry over from one notification
// to the next.
TEST_F(LoginDialogTest, TheLoginButtonFollowsTheLobbyStateTheServerConfigurationAndAPendingLogin)
{
    // state, initial-login switch: enabled after the state, and after a notification 6, while no
    // Login is pending. A pending Login holds the buttons whatever the rest says.
    struct Case
    {
        std::int32_t state;
        bool initialLogin;
        bool enabled;
        bool enabledAfterConfiguration;
    };
    // The row {4, true, false, true} is the one that tells the two checks apart. The lobby is
    // connected, but serverReady starts false, so notification 1 leaves Login disabled;
    // notification 6 brings the configuration and enables it. With the switch off, state 4 is
    // enabled at once, and no other state ever is.
    const Case cases[] = {
        {0, false, false, false}, {1, false, false, false}, {2, false, false, false}, {3, false, false, false},
        {4, false, true, true},   {5, false, false, false}, {6, false, false, false}, {7, false, false, false},
        {0, true, false, false},  {1, true, false, false},  {2, true, false, false},  {3, true, false, false},
        {4, true, false, true},   {5, true, false, false},  {6, true, false, false},  {7, true, false, false},
    };
    Poker::common::CPokerConfiguration* config = Poker::common::CPokerConfiguration::instance();
    const bool googleWas = config->googleOauthEnabled();
    // The Google button has a live window only if sign-in with Google is switched on before the
    // dialog is made. The old value is put back at the end.
    config->setGoogleOauthEnabled(true);
    for (const bool pending : {false, true})
    {
        for (const Case& c : cases)
        {
            config->setRequireDesktopInitialLogin(c.initialLogin);
            setLobbyState(c.state);
            // The dispatcher belongs to the fixture's model and not to the dialog, so a request
            // registered for the previous row would still count as pending here.
            model.lobbyDispatcher().clearPendingRequests();
            if (pending)
                model.lobbyDispatcher().registerRequest(model.lobbyServer(), *zad::test::GameRoom::create("Login"),
                                                        nullptr);
            ILoginDialog& login = open();
            ASSERT_TRUE(isLive(login.googleButton()->buttonWindow()));
            // A first-window dialog waits for the server's configuration even when connected.
            login.serverReady = !c.initialLogin;
            notify(1);
            EXPECT_EQ(login.loginButton()->buttonWindow()->isEnabled(), c.enabled && !pending)
                << c.state << c.initialLogin << pending;
            notify(6);
            EXPECT_EQ(login.loginButton()->buttonWindow()->isEnabled(), c.enabledAfterConfiguration && !pending)
                << c.state << c.initialLogin << pending;
            // The social buttons follow the Login button.
            EXPECT_EQ(login.googleButton()->buttonWindow()->isEnabled(), c.enabledAfterConfiguration && !pending)
                << c.state << c.initialLogin << pending;
            if (pending && c.enabledAfterConfiguration)
            {
                // The Login answered: the buttons come back with the next refresh.
                model.lobbyDispatcher().clearPendingRequests();
                // Clearing the request changes only the dispatcher; the notification makes the
                // dialog look at it again.
                notify(6);
                EXPECT_TRUE(login.loginButton()->buttonWindow()->isEnabled()) << c.state << c.initialLogin;
            }
            // The condition picks states 0, 1, 3, 5 and 6, the same ones for which
            // lobbyStatusLook() sets waitForConfiguration. States 2 and 7 leave the row unchanged,
            // and 4 is connected, so none of these three is expected to drop serverReady.
            if (c.initialLogin && c.state <= 6 && c.state != 2 && c.state != 4)
            {
                // A lost connection asks for the configuration again.
                notify(1);
                EXPECT_FALSE(login.serverReady) << c.state;
            }
            // reset() in open() gets the new dialog already built, so without this line the old
            // one would still exist while its successor is created, and both would compete for the
            // place behind loginDialog().
            dialog.reset();
        }
    }
    model.lobbyDispatcher().clearPendingRequests();
    config->setGoogleOauthEnabled(googleWas);
}

TEST_F(LoginDialogTest, TheStatusRowOfAFirstWindowLoginShowsTheLobbyState)
{
    // Has to come before open(): a dialog made with the switch off has no status label at all.
    Poker::common::CPokerConfiguration::instance()->setRequireDesktopInitialLogin(true);
    setLobbyState(3);
    ILoginDialog& login = open();
    ASSERT_NE(login.lobbyStatusLabel(), nullptr);
    EXPECT_EQ(textOf(login.lobbyStatusLabel()->staticWindow()), "Lobby server connecting");
    // One picture for each distinct key that lobbyStatusLook() can name: "unknown", "bad" and
    // "good".
    EXPECT_EQ(login.statusImages().size(), 3u);
    setLobbyState(4);
    notify(2);
    EXPECT_EQ(textOf(login.lobbyStatusLabel()->staticWindow()), "Lobby server connected");
    auto* window = dynamic_cast<Poker::scl::IWindow*>(login.form());
    // The folded code row moved the status row up with the rest.
    const Poker::scl::CPosition status = login.lobbyStatusImage()->staticWindow()->windowRect();
    // 282 in the skin less the 34 of the folded code row, so 248.
    EXPECT_EQ(status.top(), 282 - 34);
    QImage image = widgetOf(window)->grab().toImage();
    keepPicture(image, "login_dialog_first_window");
    EXPECT_EQ(image.pixelColor(status.left() + 4, status.top() + 4), QColor("#20C040"));
    // State 2 changes nothing.
    setLobbyState(2);
    // The label still says connected although the model now holds state 2: a look without change
    // keeps the last text instead of clearing it.
    notify(2);
    EXPECT_EQ(textOf(login.lobbyStatusLabel()->staticWindow()), "Lobby server connected");
    setLobbyState(6);
    notify(3);
    EXPECT_EQ(textOf(login.lobbyStatusLabel()->staticWindow()), "Lobby server disconnected");
    image = widgetOf(window)->grab().toImage();
    EXPECT_EQ(image.pixelColor(status.left() + 4, status.top() + 4), QColor("#D02020"));
}

TEST_F(LoginDialogTest, AnEmptyFieldWarnsFocusesItAndSendsNothing)
{
    // The lobby is connected so that the empty fields are the only thing left to stop a login.
    setLobbyState(4);
    ILoginDialog& login = open();
    struct Case
    {
        const char* user;
        const char* password;
        Poker::scl::IEdit* focused;
    };
    const Case cases[] = {
        {"", "secret", login.userNameEdit()},
        {"alice", "", login.passwordEdit()},
        {"", "", login.userNameEdit()},
    };
    for (const Case& c : cases)
    {
        login.userNameEdit()->editWindow()->setText(c.user);
        login.passwordEdit()->editWindow()->setText(c.password);
        std::string seen;
        // Must precede onClick(), which does not return until the warning box is closed.
        answerNextBox(seen);
        login.onClick(login.loginButton());
        EXPECT_EQ(seen, "Fill in this field.|Log in") << c.user << "/" << c.password;
        // The window's focus widget: the window itself is active only while the box is not.
        QWidget* edit = widgetOf(c.focused->editWindow());
        // The focus is polled for up to a second, as it may arrive only after the box has closed
        // and pending events have run.
        EXPECT_TRUE(spinUntil([&] { return edit->window()->focusWidget() == edit; }, 1000))
            << c.user << "/" << c.password;
    }
    // Spaces count: nothing is trimmed.
    login.userNameEdit()->editWindow()->setText(" ");
    login.passwordEdit()->editWindow()->setText(" ");
    // Copies the typed text from the edits into the dialog's own fields, so that canClose(1) below
    // judges the blanks just entered.
    login.exchangeFields(true);
    EXPECT_TRUE(login.form()->canClose(1));
    EXPECT_FALSE(model.isRequestPending(4, 1));
}

TEST_F(LoginDialogTest, TwoFactorModeAsksOnlyForTheCodeAndUnfoldsItsRowOnce)
{
    setLobbyState(4);
    // The login state has to be filled before the switch, because the two-factor mode takes its
    // user name from there and overwrites what was typed: "typed" becomes "alice".
    model.loginState().setLoginName("alice");
    model.loginState().setPassword("secret");
    ILoginDialog& login = open();
    login.userNameEdit()->editWindow()->setText("typed");
    Poker::forms::switchLoginDialogToTfa();
    EXPECT_TRUE(login.tfaMode);
    EXPECT_EQ(str(login.userName), "alice");
    EXPECT_EQ(textOf(login.userNameEdit()->editWindow()), "alice");
    EXPECT_FALSE(login.tfaEdit()->editWindow()->isHidden());
    EXPECT_TRUE(login.tfaEdit()->editWindow()->isEnabled());
    EXPECT_FALSE(login.userNameEdit()->editWindow()->isEnabled());
    EXPECT_FALSE(login.passwordEdit()->editWindow()->isEnabled());
    auto* remember = dynamic_cast<Poker::scl::IWindow*>(login.rememberCheck());
    // The row is unfolded, so the remember box is back at its skin position: 130 + 34 = 164.
    EXPECT_EQ(remember->windowRect().top(), 164);
    // Empty name and password do not matter; an empty code does.
    login.userNameEdit()->editWindow()->setText("");
    std::string seen;
    answerNextBox(seen);
    login.onClick(login.loginButton());
    EXPECT_EQ(seen, "Fill in this field.|Log in");
    login.tfaEdit()->editWindow()->setText("   ");
    login.exchangeFields(true);
    EXPECT_TRUE(login.form()->canClose(1)) << "blanks count as a code";
    // A second switch refills nothing.
    login.userNameEdit()->editWindow()->setText("kept");
    // The mode is already on, so this call must not copy "alice" over the edit again.
    Poker::forms::switchLoginDialogToTfa();
    EXPECT_EQ(textOf(login.userNameEdit()->editWindow()), "kept");

    auto* window = dynamic_cast<Poker::scl::IWindow*>(login.form());
    keepPicture(widgetOf(window)->grab().toImage(), "login_dialog_tfa");
}

TEST_F(LoginDialogTest, AChangePasswordReplyEmptiesThePasswordAndTheUserNameCanBeSetFromOutside)
{
    ILoginDialog& login = open();
    login.passwordEdit()->editWindow()->setText("old");
    // Puts "old" into the password field first; otherwise the check that the reply empties it
    // would pass on a field that was empty all along.
    login.exchangeFields(true);
    auto request = zad::test::GameRoom::create("ChangePassword");
    Poker::cdm::CNotification reply(10);
    // The notification takes over the request, which is how the dialog can tell that the reply
    // belongs to a ChangePassword.
    reply.setRequest(std::move(request));
    dialog->pokerDialog()->handleNotification(reply);
    EXPECT_TRUE(login.password.empty());
    EXPECT_EQ(textOf(login.passwordEdit()->editWindow()), "");
    Poker::forms::setLoginDialogUserName("bob");
    EXPECT_EQ(textOf(login.userNameEdit()->editWindow()), "bob");
    EXPECT_TRUE(Poker::forms::isLoginDialogOpen());
    dialog.reset();
    EXPECT_FALSE(Poker::forms::isLoginDialogOpen());
    // From here no dialog is open. Both functions may be called from outside at any time, so they
    // must return without one to act on.
    Poker::forms::setLoginDialogUserName("nobody");
    Poker::forms::switchLoginDialogToTfa();
}

TEST_F(LoginDialogTest, TheTableLayoutFallsBackToButtonsAndReportsAProviderButtonWithoutProvider)
{
    std::string seen;
    // Here the box appears while open() is still building the dialog, so the answer has to be
    // scheduled before that call.
    answerNextBox(seen);
    ILoginDialog& login = open(true);
    EXPECT_EQ(str(login.skinNodeName), "/login_table");
    EXPECT_EQ(seen, "Provider name for OAuth2 isn't specified. OAuth login is disabled|Error");
    EXPECT_FALSE(isLive(login.oauthButton()->buttonWindow()));
    EXPECT_TRUE(login.oauthProviderName.empty());
    EXPECT_TRUE(isLive(login.forgotButton()->buttonWindow()));
    EXPECT_TRUE(isLive(login.signUpButton()->buttonWindow()));
    EXPECT_EQ(textOf(login.signUpButton()->buttonWindow()), "Sign up");
    // No remember box, no code row, no labels: the dialog runs without them.
    EXPECT_FALSE(isLive(login.tfaEdit()->editWindow()));
    EXPECT_FALSE(isLive(login.userNameLabel()->staticWindow()));
    // Set by hand because this layout has no box to read it from. The exchange must succeed and
    // leave the value alone, not reset it to false for want of a control.
    login.rememberPassword = true;
    EXPECT_TRUE(login.exchangeFields(true));
    EXPECT_TRUE(login.rememberPassword);
}

TEST_F(LoginDialogTest, TheDialogsSignInTakesOnlyTheRedirectThatCarriesItsState)
{
    ILoginDialog& login = open();
    Poker::qz::CAccessTokenProvider* provider = login.accessTokenProvider();
    ASSERT_NE(provider, nullptr);
    std::vector<std::string> pages;
    // The callback records each page address the provider asks to open, so the test can look for
    // the state inside it.
    provider->setOpenPageCallback([&](const CStringUtf8& url) { pages.push_back(str(url)); });
    provider->requestAccessToken("room-id");
    ASSERT_EQ(pages.size(), 1u);
    // The state is read after the request, as the accepted redirect below must carry exactly this
    // value.
    const std::string state = str(provider->signInState());
    ASSERT_FALSE(state.empty());
    EXPECT_NE(pages[0].find("/auth/oauth2/login?identityProvider=room-id&state=" + state), std::string::npos)
        << pages[0];
    struct Case
    {
        std::string query;
        bool accepted;
    };
    // The second row has a state of plausible form but the wrong value, so being present is not
    // enough: it must equal the one sent out.
    const Case cases[] = {
        {"access_token=abc&state=" + state, true},
        {"access_token=abc&state=0123456789abcdef0123456789abcdef", false},
        // The web API passes the state back: a redirect without one is refused.
        {"access_token=abc", false},
    };
    for (const Case& c : cases)
    {
        const Poker::qz::CRedirectVerdict verdict =
            provider->judge(QByteArray::fromStdString("GET /?" + c.query + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"));
        EXPECT_EQ(verdict.accepted, c.accepted) << c.query;
    }
}

TEST_F(LoginDialogTest, TheCodeDialogShowsItsPanelWithoutDetailsAsUnknown)
{
    std::unique_ptr<Poker::forms::ILoginTfaCodeDialog> code(
        Poker::forms::createLoginTfaCodeDialog(&model, nullptr, false));
    code->form()->createTopLevel(nullptr);
    dynamic_cast<Poker::scl::IWindow*>(code->form())->showWindow(true);
    ASSERT_NE(code->codePanel, nullptr);
    Poker::forms::ILoginTfaCodePanel* panel = Poker::forms::loginTfaCodePanel();
    ASSERT_NE(panel, nullptr);
    // The panel is a dialog of its own with its own skin node below "/login_tfacode", and it is
    // reached through loginTfaCodePanel() rather than through the dialog that holds it.
    EXPECT_EQ(str(panel->pokerDialog()->getSkinNodeName()), "/login_tfacode/tfa-code-panel");
    EXPECT_EQ(textOf(dynamic_cast<Poker::scl::IWindow*>(code->form())), "Two-step login");
    EXPECT_EQ(textOf(panel->typeLabel()->staticWindow()), "Security code");
    // Without details the info text is not empty: the line break between its two lines remains.
    EXPECT_EQ(textOf(panel->infoLabel()->staticWindow()), "\n");
    EXPECT_EQ(textOf(panel->loginButton()->buttonWindow()), "Confirm");
    EXPECT_EQ(textOf(panel->cancelButton()->buttonWindow()), "Cancel");
    // Not connected: the button waits whatever is typed.
    panel->codeEdit()->editWindow()->setText("  ");
    EXPECT_FALSE(panel->loginButton()->buttonWindow()->isEnabled());
    QImage image = widgetOf(dynamic_cast<Poker::scl::IWindow*>(code->form()))->grab().toImage();
    keepPicture(image, "login_tfacode_dialog");
    EXPECT_EQ(image.pixelColor(4, 4), QColor("#243848"));
    // This point lies inside the panel, while the one before it lies on the dialog's margin, so
    // the two colours show that the panel is drawn at its place over the dialog.
    EXPECT_EQ(image.pixelColor(14, 40), QColor("#2E4458"));
    // An empty code warns in the panel's caption.
    panel->codeEdit()->editWindow()->setText("");
    std::string seen;
    answerNextBox(seen);
    // The handler is called directly, so the check for an empty code runs even though the disabled
    // button could not be clicked.
    panel->onClick(panel->loginButton());
    EXPECT_EQ(seen, "Fill in this field.|Two-step login");
    // Destroying the dialog also removes its panel, so loginTfaCodePanel() must turn null instead
    // of keeping a dangling pointer. The activation after it then runs with no panel.
    code.reset();
    EXPECT_EQ(Poker::forms::loginTfaCodePanel(), nullptr);
    Poker::forms::activateLoginTfaCodePanel();
}

// Each row loads a skin copy that lacks one required control and runs the dialog modally. The run
// must warn, return 0 by itself and leave neither global accessor pointing at a dialog.
TEST_F(LoginDialogTest, ASkinNodeMissingUnderEitherDialogWarnsAndEndsTheRunWithZero)
{
    struct Case
    {
        const char* dropped;
        bool codeDialog;
        std::string caption;
    };
    const Case cases[] = {
        {"/login/btn_login", false, "Log in"},
        {"/login/edt_password", false, "Log in"},
        {"/login_tfacode/tfa-code-panel/e-tfa", true, "Vantor Poker"},
        {"/login_tfacode/tfa-code-panel/btn-login", true, "Vantor Poker"},
    };
    for (const Case& c : cases)
    {
        zad::test::TestSkinCopy copy;
        zad::test::dropSkinNode(copy, "skins/client/base/res.xml", c.dropped);
        Poker::gui::CClientSkinsManager::instance().loadSkin(
            CStringUtf8((copy.contentPath() + "skins/client/base").c_str()));
        std::vector<std::string> captions;
        bool stuck = false;
        QElapsedTimer running;
        running.start();
        QTimer answering;
        // The timer has to repeat and to be started before runModal(), since that call blocks and
        // only its event loop can deliver the ticks. Message boxes are answered at once; any other
        // modal dialog gets five seconds to end by itself.
        QObject::connect(&answering, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            {
                captions.push_back(box->windowTitle().toStdString());
                EXPECT_FALSE(box->text().isEmpty()) << c.dropped;
                box->done(QMessageBox::Ok);
            }
            else if (auto* open = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                     open != nullptr && running.elapsed() > 5000)
            {
                // A dialog left open without its controls: closed here so that the test ends.
                stuck = true;
                open->reject();
            }
        });
        answering.start(20);
        // Starts at a value other than the expected 0, so the check below cannot pass on the
        // initial value.
        std::int32_t result = -1;
        if (c.codeDialog)
        {
            std::unique_ptr<Poker::forms::ILoginTfaCodeDialog> code(
                Poker::forms::createLoginTfaCodeDialog(&model, nullptr, false));
            // The unique_ptr owns the dialog, so the form must not delete itself when its run
            // ends; that would destroy it twice.
            code->form()->setAutoDelete(false);
            result = code->form()->runModal(nullptr, false);
        }
        else
        {
            dialog.reset(Poker::forms::createLoginDialog(&model, nullptr, false, false));
            result = dialog->form()->runModal(nullptr, false);
            // Destroyed here, before the checks below ask whether loginDialog() is null.
            dialog.reset();
        }
        answering.stop();
        EXPECT_FALSE(stuck) << c.dropped;
        EXPECT_EQ(result, 0) << c.dropped;
        // Has to be fatal, because front() on an empty vector is undefined.
        ASSERT_FALSE(captions.empty()) << c.dropped;
        // Only the first warning's caption is compared. For the code dialog it is not the panel's
        // own "Two-step login".
        EXPECT_EQ(captions.front(), c.caption) << c.dropped;
        EXPECT_EQ(Poker::forms::loginDialog(), nullptr) << c.dropped;
        EXPECT_EQ(Poker::forms::loginTfaCodePanel(), nullptr) << c.dropped;
    }
    // The skins manager is shared by the whole process and still holds the last damaged copy, so
    // the full test skin is loaded again for the tests that follow.
    Poker::gui::CClientSkinsManager::instance().loadSkin(
        CStringUtf8((zad::test::testSkinContentPath() + "skins/client/base").c_str()));
}

// The match is exact and case-sensitive: 'S' is the SMS kind, while 's' is unknown, as is a
// negative value.
TEST(LoginTfaKinds, EachLetterHasItsText)
{
    EXPECT_STREQ(Poker::forms::tfaTypeKey('E'), "dlg.login.tfa-type.email");
    EXPECT_STREQ(Poker::forms::tfaTypeKey('G'), "dlg.login.tfa-type.ga");
    EXPECT_STREQ(Poker::forms::tfaTypeKey('S'), "dlg.login.tfa-type.sms");
    EXPECT_STREQ(Poker::forms::tfaTypeKey('_'), "dlg.login.tfa-type.unknown");
    EXPECT_STREQ(Poker::forms::tfaTypeKey('s'), "dlg.login.tfa-type.unknown");
    EXPECT_STREQ(Poker::forms::tfaTypeKey(-1), "dlg.login.tfa-type.unknown");
}

}  // namespace
