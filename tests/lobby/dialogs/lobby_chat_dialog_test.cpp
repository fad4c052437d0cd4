// The lobby chat window on the client test skin over a data model without a connection: lines
// are stored in the model's list as its Chat handler stores them; posts stay pending.
#include "lobby/dialogs/lobby_chat_dialog.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QQuickWindow>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <memory>
#include <string>
#include <vector>

#include "app/ui_idiom.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "datamodel/user_account_info.h"
#include "gui/poker_dialog_bases.h"
#include "lobby/dialogs/lobby_chat_dialog_impl.h"
#include "lobby/dialogs/lobby_dialog_windows.h"
#include "lobby/dialogs/player_search_dialog.h"
#include "protocol/records/chat_message_info.h"
#include "protocol/records/player_level_info.h"
#include "scl/menu.h"
#include "scl/menu_item.h"
#include "scl/quick_window.h"
#include "scl/timer.h"
#include "scl/window.h"
#include "services/settings.h"
#include "tests/lobby/dialogs/dialogs_test_support.h"
#include "tests/support/manual_clock.h"
#include "utils/skinned/lobby_chat_view.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_lobby_chat_dialog_test
{

namespace
{

using dialogstest::str;
using Poker::forms::ILobbyChatDialog;
using zad::base::CStringUtf8;

// The id matters beyond the login: a line written by this author counts as the player's own, which
// turns off the block item in the line menu.
constexpr std::uint32_t kOwnPlayerId = 1001;

// Builds a stored chat line the way the model would hold one. An author id of 0 marks a line of
// the room itself, and an empty colour leaves the choice of colour to the view.
Poker::CChatMessageInfo chatLine(std::uint32_t authorId, const char* author, const char* text, const char* color)
{
    // The counter lives as long as the process, so lines get rising times across tests too. The
    // 61st call has stamp 60 and gives 10:01:00; the times start over after 3600 lines.
    static int stamp = 0;
    char time[32];
    std::snprintf(time, sizeof time, "2030-01-01 10:%02d:%02d", (stamp / 60) % 60, stamp % 60);
    ++stamp;
    Poker::CChatMessageInfo message;
    message.m_creationTime = CStringUtf8(time);
    message.m_authorId = authorId;
    message.m_author = CStringUtf8(author);
    message.m_message = CStringUtf8(text);
    message.m_color = CStringUtf8(color);
    return message;
}

// Takes the place of the real cashier window and keeps each request, so a test can check the page
// and the nick without a window opening. The nick is stored as a std::string to compare directly
// with literals.
class RecordingCashier : public Poker::forms::ICashierDialogOpener
{
public:
    void openCashier(std::int32_t page, const CStringUtf8& nick) override
    {
        opened.emplace_back(page, str(nick));
    }
    std::vector<std::pair<std::int32_t, std::string>> opened;
};

class RecordingOptions : public Poker::forms::IOptionsDialogOpener
{
public:
    void showOptionsDialog(std::int32_t page) override { pages.push_back(page); }
    std::vector<std::int32_t> pages;
};

// Keeps at most one chat window at a time in chat. A test that opens several must call closeChat()
// between them, because open() overwrites the pointer without closing what it pointed to.
class LobbyChatDialogTest : public dialogstest::DialogsTest
{
protected:
    void SetUp() override
    {
        DialogsTest::SetUp();
        // The saved input is static and outlives every window. Without this reset, text left by an
        // earlier test would appear in the input of the next window.
        ILobbyChatDialog::savedInput() = CStringUtf8();
        // The openers are registered as plain pointers to members of this fixture, so TearDown has
        // to take them back before the fixture is destroyed.
        Poker::forms::setCashierDialogOpener(&cashier);
        Poker::forms::setOptionsDialogOpener(&options);
    }
    void TearDown() override
    {
        // The window goes first, while the model and both openers it may use still exist.
        closeChat();
        Poker::forms::setCashierDialogOpener(nullptr);
        Poker::forms::setOptionsDialogOpener(nullptr);
        // This has to come after closeChat(), since closing a window writes its unsent text back
        // into the saved input.
        ILobbyChatDialog::savedInput() = CStringUtf8();
        DialogsTest::TearDown();
    }

    // Logged in as 1001 with the chat permission and a level that allows chat.
    static void allowChat(Poker::cdm::CClientDataModel& data)
    {
        data.loginState().setLoggedIn(true);
        data.playerState().setPlayerId(kOwnPlayerId);
        data.playerState().setPermissions({Poker::cdm::CChatFloodControl::kChatPermission});
        Poker::cdm::CUserAccountInfo account;
        // The account names its level by id only. The same 3 must be the id of a level in the list
        // set below, or the permission flag there would not apply to this player.
        account.playerLevel = 3;
        data.playerState().setAccountInfo(account);
        Poker::CPlayerLevelInfo level;
        level.m_id = 3;
        level.m_permissionFlags = Poker::CPlayerLevelInfo::kAllowUseChat;
        data.setPlayerLevels({level});
    }

    // Creates the dialog and then its window, and shows it. An empty node lets the dialog choose
    // its own; the 2 is the orientation that gives "/lobbychat" on the desktop. No notification
    // pump is passed, so a test that changes the model must tell the window itself.
    ILobbyChatDialog* open(Poker::cdm::CClientDataModel& data, const char* node = "")
    {
        chat = ILobbyChatDialog::createInstance(&data, nullptr, nullptr, nullptr, nullptr, 2, CStringUtf8(node));
        chat->chatForm().createTopLevel(nullptr);
        chat->chatForm().formWindow()->showWindow(true);
        return chat;
    }
    // Closes the window and waits until the dialog is gone. It does nothing when no window is
    // open, so a test may call it and TearDown may call it again.
    void closeChat()
    {
        if (chat == nullptr)
            return;
        // The address is taken before the close because chat may be deleted during it. Afterwards
        // it serves only as a key for isAlive() and is not dereferenced.
        Poker::gui::IPokerDialog* dialog = &chat->chatDialog();
        if (chat->chatForm().formWindow()->isValid())
            chat->chatForm().close(0);
        // Qt holds back deleteLater() until control returns to the proper event loop level.
        // Sending the deferred deletes by hand lets them happen here, inside the test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        dialogstest::spinUntil([&] { return !Poker::gui::IPokerDialog::isAlive(dialog); }, 1000);
        chat = nullptr;
    }
    // Runs the event loop until the history timer has fired. The timer is looked up again on each
    // pass, and a missing timer counts as finished just like a stopped one.
    void waitForHistory()
    {
        dialogstest::spinUntil([&] {
            Poker::scl::CTimer* timer = chat->chatForm().formWindow()->timer(ILobbyChatDialog::kHistoryTimerId);
            return timer == nullptr || !timer->isRunning();
        });
    }
    // Gives null when the control is not backed by a QWidget, so the tests use it only on windows
    // opened with the default node.
    static QWidget* widgetOf(Poker::scl::IRichEdit* edit)
    {
        return qobject_cast<QWidget*>(edit->richEditWindow()->object());
    }
    static std::string plain(Poker::scl::IRichEdit* edit)
    {
        CStringUtf8 text;
        edit->plainText(text);
        return str(text);
    }
    // The middle of the first row of the shown table.
    static Poker::scl::CPoint firstRowPoint() { return Poker::scl::CPoint(40, 12); }

    // Declared in the fixture so that it outlives the window, which holds its address until
    // closeChat() in TearDown.
    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    RecordingCashier cashier;
    RecordingOptions options;
    ILobbyChatDialog* chat = nullptr;
};

// Only the node choice is checked here, so no window is created. That is why a unique_ptr can own
// the dialogs, while the other tests leave deletion to the closing window.
TEST_F(LobbyChatDialogTest, TheNodeFollowsIdiomOrientationAndTheSkinsVerticalNodes)
{
    struct Case
    {
        int idiom;
        std::int32_t orientation;
        const char* node;
    };
    // The test skin has "/lobbychat_vertical" but no "/lobbychat_vertical_xphone".
    const Case cases[] = {
        {Poker::cc::kIdiomDesktop, 2, "/lobbychat"},
        {Poker::cc::kIdiomDesktop, 1, "/lobbychat_vertical"},
        {Poker::cc::kIdiomPhone, 2, "/lobbychat_xphone"},
        {Poker::cc::kIdiomPhone, 1, "/lobbychat_xphone"},
    };
    for (const Case& c : cases)
    {
        Poker::cc::setUiIdiom(c.idiom);
        std::unique_ptr<ILobbyChatDialog> made(
            ILobbyChatDialog::createInstance(&model, nullptr, nullptr, nullptr, nullptr, c.orientation, CStringUtf8()));
        EXPECT_EQ(str(made->chatDialog().getSkinNodeName()), c.node) << c.idiom << "/" << c.orientation;
    }
    // Phone with orientation 1 would choose "/lobbychat_xphone" by itself, so the result shows
    // that the given node wins over the idiom.
    Poker::cc::setUiIdiom(Poker::cc::kIdiomPhone);
    std::unique_ptr<ILobbyChatDialog> given(
        ILobbyChatDialog::createInstance(&model, nullptr, nullptr, nullptr, nullptr, 1, "/lobbychat_quick"));
    EXPECT_EQ(str(given->chatDialog().getSkinNodeName()), "/lobbychat_quick") << "a given node stands";
    // The idiom is a global setting, so it is put back for the tests that follow and expect the
    // desktop nodes.
    Poker::cc::setUiIdiom(Poker::cc::kIdiomDesktop);
}

// Runs the same checks on the widget and the Qt Quick window. The default node gives the first and
// "/lobbychat_quick" the second, which the cast to the Quick implementation confirms.
TEST_F(LobbyChatDialogTest, BothBackEndsShowTheHistoryHalfASecondAfterTheWindowIsBuilt)
{
    allowChat(model);
    model.chatFloodControl().addMessage(chatLine(0, "Room", "Welcome", ""));
    model.chatFloodControl().addMessage(chatLine(5, "bob", "hello all", ""));
    for (const char* node : {"", "/lobbychat_quick"})
    {
        open(model, node);
        const bool quick = dynamic_cast<Poker::forms::CLobbyChatDialogImpl<Poker::gui::CQuickPokerDialog>*>(chat) != nullptr;
        EXPECT_EQ(quick, std::string(node) == "/lobbychat_quick") << node;
        EXPECT_EQ(chat->view()->rowCount(), 0u) << node << ": nothing before timer 776";
        // A line that arrives while the history is pending is not drawn on its own.
        model.chatFloodControl().addMessage(chatLine(6, "eve", "late", ""));
        // With no pump to deliver it, the notification is handed to the dialog directly. The row
        // count stays 0 because the pending history will bring this line along with the others.
        Poker::cdm::CNotification arrived(Poker::cdm::NTMessageReceived);
        chat->chatDialog().handleNotification(arrived);
        EXPECT_EQ(chat->view()->rowCount(), 0u) << node;
        waitForHistory();
        // The model is shared by both rounds and each adds one line: the first round ends with 3
        // lines, the second with 4. Hence at least 3 and not an exact number.
        EXPECT_GE(chat->view()->rowCount(), 3u) << node;
        EXPECT_NE(plain(chat->chatWindow()).find("hello all"), std::string::npos) << node;
        EXPECT_TRUE(chat->chatInput()->richEditWindow()->isEnabled()) << node;
        QObject* object = chat->chatForm().formWindow()->object();
        // Stays null if the window's object is neither kind, and then the size check below fails.
        QImage picture;
        if (auto* window = qobject_cast<QQuickWindow*>(object))
        {
            // A Quick window can be grabbed properly only once it is on screen. The wait is
            // bounded at 300 passes of up to 10 ms, about three seconds, so a window that never
            // shows cannot hang the test.
            for (int n = 0; n < 300 && !window->isExposed(); ++n)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            picture = Poker::scl::grabQuickWindow(*window);
        }
        else if (auto* widget = qobject_cast<QWidget*>(object))
        {
            picture = widget->grab().toImage();
        }
        EXPECT_EQ(picture.size(), QSize(400, 300)) << node;
        // Pictures are written only when the variable names a directory. Each back end has its own
        // file name, so the second round does not overwrite the first.
        if (const char* dir = std::getenv("ZAD_PICTURES"))
            picture.save(QString::fromUtf8(dir) + (quick ? "/lobby_chat_quick.png" : "/lobby_chat.png"));
        closeChat();
    }
}

TEST_F(LobbyChatDialogTest, TheSkinsCloseButtonNeverShows)
{
    allowChat(model);
    open(model);
    Poker::scl::IWindow* close = chat->closeButton()->buttonWindow();
    ASSERT_TRUE(close->isValid()) << "the node has one";
    EXPECT_TRUE(close->isHidden());
    // Refreshing the caption also renews the state of the controls, so it is run once more to show
    // that it neither brings the button back nor gives it a text.
    chat->chatDialog().updateCaption();
    EXPECT_TRUE(close->isHidden());
    EXPECT_TRUE(close->text().empty());
}

// The window opens before anyone is logged in, then the model is changed under it. Both controls
// must follow the model in step.
TEST_F(LobbyChatDialogTest, InputAndSendFollowWhetherPostingIsAllowed)
{
    open(model);
    Poker::scl::IWindow* input = chat->chatInput()->richEditWindow();
    Poker::scl::IWindow* send = chat->sendButton()->buttonWindow();
    EXPECT_FALSE(input->isEnabled()) << "logged out";
    EXPECT_FALSE(send->isEnabled());
    allowChat(model);
    // The model's change does not reach the window by itself here. This call makes it read the
    // posting permission again.
    chat->chatDialog().updateCaption();
    EXPECT_TRUE(input->isEnabled());
    EXPECT_TRUE(send->isEnabled());
    EXPECT_TRUE(chat->optionsButton()->buttonWindow()->isEnabled());
    chat->optionsButton()->click();
    EXPECT_EQ(options.pages, std::vector<std::int32_t>{Poker::forms::IOptionsDialogOpener::kChatPageButton});
}

TEST_F(LobbyChatDialogTest, TheChatSettingsPageAppliesTheChatFontButNotTheDealerOption)
{
    allowChat(model);
    open(model);
    // Written after the window was opened, so the window cannot have picked the size up while it
    // was being built.
    Poker::cc::CSettings().setDouble("Settings/Chat/Player/TextSize", 21.0);
    auto* options = dynamic_cast<Poker::gui::CGameOptionsHolder*>(chat);
    ASSERT_NE(options, nullptr);
    const bool dealerOption = options->getDisableDealerChatMessages();
    // The opposite of the current value is passed, so a window that stored it would be caught by
    // the getter below. The call still has the chat font read again from the settings.
    options->setDisableDealerChatMessages(!dealerOption);
    EXPECT_EQ(chat->chatWindow()->richEditWindow()->font().pointSize(), 21.0);
    EXPECT_EQ(options->getDisableDealerChatMessages(), dealerOption) << "the window keeps no such option";
    // Settings outlast the window, so the size is removed to keep it out of other tests.
    Poker::cc::CSettings().remove("Settings/Chat/Player/TextSize");
}

// Posts are recorded at 0, 1, 2 and 3 seconds on a manual clock, so the block and its end are
// reached without real waiting.
TEST_F(LobbyChatDialogTest, FourPostsWithinEightSecondsBlockPostingUntilTimer777)
{
    // Has to exist before the first recordPost(), so that the posts and the later checks are
    // measured on the same clock.
    zad::test::ManualClock clock;
    allowChat(model);
    for (int i = 0; i < 4; ++i)
    {
        model.chatFloodControl().recordPost();
        clock.advance(1000);
    }
    ASSERT_FALSE(model.chatFloodControl().canPost());
    const std::int32_t left = static_cast<std::int32_t>(model.chatFloodControl().remainingBlockSeconds());
    open(model);
    // The timer runs one second longer than the whole seconds left, so that it does not fire
    // before the block has ended. With 50 seconds left it would be set to 51000 ms.
    EXPECT_EQ(chat->floodTimerMs(), (left + 1) * 1000) << "the window starts timer 777 at once";
    Poker::scl::CTimer* flood = chat->chatForm().formWindow()->timer(ILobbyChatDialog::kFloodTimerId);
    ASSERT_NE(flood, nullptr);
    EXPECT_TRUE(flood->isRunning());
    EXPECT_FALSE(chat->chatInput()->richEditWindow()->isEnabled());
    EXPECT_FALSE(chat->sendButton()->buttonWindow()->isEnabled());
    // A send that reaches the window anyway only starts the timer again.
    clock.advance(10000);
    chat->send();
    // Ten seconds have passed, so the restarted timer is ten seconds shorter: in the example of 50
    // seconds it would now be 41000 ms.
    EXPECT_EQ(chat->floodTimerMs(), (left - 10 + 1) * 1000);
    EXPECT_FALSE(model.isRequestPending(0, 0));
    // The wait is over when timer 777 fires.
    clock.advance(static_cast<std::int64_t>(left) * 1000);
    ASSERT_TRUE(model.chatFloodControl().canPost());
    // Fetched again because send() has restarted the timer since the first lookup.
    flood = chat->chatForm().formWindow()->timer(ILobbyChatDialog::kFloodTimerId);
    ASSERT_NE(flood, nullptr);
    // The window's timer does not follow the manual clock, so its event is raised by hand. This is
    // the step that opens the controls again; the end of the block alone does not.
    dynamic_cast<Poker::scl::ITimerEvents*>(chat->chatForm().formWindow())->onTimer(flood);
    EXPECT_TRUE(chat->chatInput()->richEditWindow()->isEnabled());
    EXPECT_TRUE(chat->sendButton()->buttonWindow()->isEnabled());
}

// Only a letter typed without any modifier moves from the chat view into the input and takes the
// focus with it. Digits, punctuation, Shift and Control leave both where they were.
TEST_F(LobbyChatDialogTest, ALetterTypedElsewhereMovesIntoTheInput)
{
    struct Case
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QString text;
        bool moved;
    };
    const Case cases[] = {
        {Qt::Key_A, Qt::NoModifier, "a", true},
        {Qt::Key_Eacute, Qt::NoModifier, QString::fromUtf8("\xC3\xA9"), true},
        {Qt::Key_5, Qt::NoModifier, "5", false},
        {Qt::Key_Exclam, Qt::NoModifier, "!", false},
        {Qt::Key_A, Qt::ShiftModifier, "A", false},
        {Qt::Key_A, Qt::ControlModifier, "a", false},
    };
    for (const Case& c : cases)
    {
        // Closing the window of the round before saved its input. Left there, the "a" of the first
        // case would already stand in the input of the second.
        ILobbyChatDialog::savedInput() = CStringUtf8();
        Poker::cdm::CClientDataModel data{CStringUtf8(), CStringUtf8()};
        allowChat(data);
        open(data);
        QWidget* view = widgetOf(chat->chatWindow());
        view->setFocus();
        // Gives the focus change time to be handled; the assertion after it makes sure the key
        // really starts outside the input.
        dialogstest::spinFor(20);
        ASSERT_FALSE(chat->hasInputFocus());
        QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers, c.text);
        QApplication::sendEvent(view, &press);
        EXPECT_EQ(plain(chat->chatInput()), c.moved ? c.text.toStdString() : std::string()) << c.text.toStdString();
        EXPECT_EQ(chat->hasInputFocus(), c.moved) << c.text.toStdString();
        // The window must be gone before the end of the round, where the data model it points to
        // is destroyed.
        closeChat();
    }
}

TEST_F(LobbyChatDialogTest, ReturnAndKeypadEnterInTheInputSendShiftReturnDoesNot)
{
    struct Case
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool sends;
    };
    const Case cases[] = {
        {Qt::Key_Return, Qt::NoModifier, true},
        {Qt::Key_Enter, Qt::KeypadModifier, true},
        {Qt::Key_Return, Qt::ShiftModifier, false},
    };
    for (const Case& c : cases)
    {
        ILobbyChatDialog::savedInput() = CStringUtf8();
        // Without a connection a post stays pending for good. A new model for each case keeps the
        // request of one case from being counted in the next.
        Poker::cdm::CClientDataModel data{CStringUtf8(), CStringUtf8()};
        allowChat(data);
        open(data);
        chat->chatInput()->setHtml("hi there");
        ASSERT_TRUE(chat->focusInput());
        dialogstest::spinFor(20);
        QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers, "\r");
        // The key goes straight to the input's widget, so the result depends on the input's own
        // key handling and not on which window the system has made active.
        QApplication::sendEvent(widgetOf(chat->chatInput()), &press);
        EXPECT_EQ(data.isRequestPending(0, 0), c.sends) << c.key << "/" << c.modifiers;
        // The input keeps the text until the reply.
        EXPECT_NE(plain(chat->chatInput()).find("hi there"), std::string::npos);
        if (c.sends)
        {
            EXPECT_FALSE(chat->chatInput()->richEditWindow()->isEnabled()) << "off while the post is pending";
        }
        closeChat();
    }
}

TEST_F(LobbyChatDialogTest, UnsentInputSurvivesCloseAndReopen)
{
    allowChat(model);
    open(model);
    // The text is added but never sent, so the saved input is the only way it can reach the second
    // window.
    chat->chatInput()->appendText("half a thought");
    closeChat();
    EXPECT_FALSE(ILobbyChatDialog::savedInput().empty());
    open(model);
    EXPECT_EQ(plain(chat->chatInput()), "half a thought");
}

// Copy is offered for every line. Search and transfer need a login and a line by a player, and
// block also needs that player to be someone else.
TEST_F(LobbyChatDialogTest, TheLineMenuFollowsTheLineAndTheLogin)
{
    struct Case
    {
        const char* name;
        std::uint32_t author;
        bool loggedIn;
        bool block;
        bool search;
        bool transfer;
    };
    const Case cases[] = {
        {"another player's line", 5, true, true, true, true},
        {"own line", kOwnPlayerId, true, false, true, true},
        {"a room line", 0, true, false, false, false},
        {"logged out", 5, false, false, false, false},
    };
    for (const Case& c : cases)
    {
        Poker::cdm::CClientDataModel data{CStringUtf8(), CStringUtf8()};
        allowChat(data);
        // Undoes only the login made by allowChat(). Permission and level stay, so the disabled
        // items in the last case come from the missing login.
        data.loginState().setLoggedIn(c.loggedIn);
        data.chatFloodControl().addMessage(chatLine(c.author, "bob", "a line", ""));
        open(data);
        waitForHistory();
        ASSERT_EQ(chat->view()->rowCount(), 1u) << c.name;
        // The last point selects the line: (40, 12) lies in the first row, which gives message 0.
        // The call returns with the menu still open, so its items can be examined.
        chat->onContextMenu(chat->chatWindow(), Poker::scl::CPoint(100, 100), firstRowPoint());
        ASSERT_EQ(chat->selectedMessage(), 0) << c.name;
        Poker::scl::IMenu* menu = chat->lineMenu();
        EXPECT_TRUE(menu->findItem(ILobbyChatDialog::kCopyItemId)->isEnabled()) << c.name;
        EXPECT_EQ(menu->findItem(ILobbyChatDialog::kBlockItemId)->isEnabled(), c.block) << c.name;
        EXPECT_EQ(menu->findItem(ILobbyChatDialog::kSearchItemId)->isEnabled(), c.search) << c.name;
        EXPECT_EQ(menu->findItem(ILobbyChatDialog::kTransferItemId)->isEnabled(), c.transfer) << c.name;
        // The label names the author even where the item is disabled, as on the room line and the
        // player's own.
        EXPECT_EQ(str(menu->findItem(ILobbyChatDialog::kBlockItemId)->text()), "Block bob") << c.name;
        EXPECT_TRUE(menu->qmenu()->isVisible()) << c.name;
        // The popup is hidden before the window is closed, so that no open menu is left over for
        // the next case.
        menu->qmenu()->hide();
        closeChat();
    }
}

TEST_F(LobbyChatDialogTest, AMenuRequestOffTheLinesShowsNothing)
{
    allowChat(model);
    model.chatFloodControl().addMessage(chatLine(5, "bob", "a line", ""));
    open(model);
    waitForHistory();
    // The view holds a single row at the top, so y = 190 is well below it. No line is hit, and -1
    // stands for no selection.
    chat->onContextMenu(chat->chatWindow(), Poker::scl::CPoint(100, 100), Poker::scl::CPoint(40, 190));
    EXPECT_EQ(chat->selectedMessage(), -1);
    EXPECT_FALSE(chat->lineMenu()->qmenu()->isVisible());
    chat->runLineCommand(ILobbyChatDialog::kTransferItemId);
    EXPECT_TRUE(cashier.opened.empty()) << "no selected message, no command";
    // Requests on another control are not the line menu's.
    chat->onContextMenu(chat->chatInput(), Poker::scl::CPoint(100, 100), firstRowPoint());
    EXPECT_EQ(chat->selectedMessage(), -1);
}

// Each command is run through the menu on a line by player 5, and its effect is checked where it
// arrives: the clipboard, the cashier, the search window and the block list.
TEST_F(LobbyChatDialogTest, MenuCommandsCopyBlockSearchAndTransferOnTheSelectedLine)
{
    allowChat(model);
    model.chatFloodControl().addMessage(chatLine(5, "bob", "copy me", ""));
    open(model);
    waitForHistory();
    // Needed before each command, because running one clears the selection and the next would then
    // find no line to work on.
    auto select = [&] {
        chat->onContextMenu(chat->chatWindow(), Poker::scl::CPoint(100, 100), firstRowPoint());
        chat->lineMenu()->qmenu()->hide();
        ASSERT_EQ(chat->selectedMessage(), 0);
    };
    select();
    ASSERT_TRUE(chat->lineMenu()->executeCommand(ILobbyChatDialog::kCopyItemId));
    // Only the message text is copied, without the author or the time.
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "copy me");
    EXPECT_EQ(chat->selectedMessage(), -1) << "a command ends the selection";

    select();
    chat->lineMenu()->executeCommand(ILobbyChatDialog::kTransferItemId);
    ASSERT_EQ(cashier.opened.size(), 1u);
    EXPECT_EQ(cashier.opened[0].first, 4);
    EXPECT_EQ(cashier.opened[0].second, "bob");

    select();
    std::string searched;
    // The search window is modal, so executeCommand() does not return until it is closed. The shot
    // has to be set up before the command; it fires inside the modal loop, notes the nick and
    // closes the window so the test can go on.
    QTimer::singleShot(100, [&] {
        if (auto* search = dialogstest::shownForm<Poker::forms::CPlayerSearchDialog>())
        {
            searched = str(search->nick());
            search->close(0);
        }
    });
    chat->lineMenu()->executeCommand(ILobbyChatDialog::kSearchItemId);
    EXPECT_EQ(searched, "bob") << "the search ran modally with the author's nick";
    // The closed search window must also have been deleted, not just hidden.
    EXPECT_EQ(dialogstest::liveForms<Poker::forms::CPlayerSearchDialog>(), 0);

    select();
    chat->lineMenu()->executeCommand(ILobbyChatDialog::kBlockItemId);
    // Without an application the window's own options take the block.
    EXPECT_TRUE(dynamic_cast<Poker::gui::CGameOptionsHolder*>(chat)->isPlayerChatBlocked(5));
}

// Checks both sides of what a player can put into a line: markup must appear as typed, and a
// colour is used only if it is a hex value. The pixels then show which colour each line was really
// drawn in.
TEST_F(LobbyChatDialogTest, OtherPlayersTextAndColoursAreShownAsTextAndRoomLinesInColourOne)
{
    allowChat(model);
    model.chatFloodControl().addMessage(chatLine(0, "Room", "\xE2\x96\x88\xE2\x96\x88\xE2\x96\x88\xE2\x96\x88", ""));
    model.chatFloodControl().addMessage(chatLine(5, "bob", "\xE2\x96\x88\xE2\x96\x88\xE2\x96\x88\xE2\x96\x88", "00A000"));
    model.chatFloodControl().addMessage(chatLine(6, "<b>x</b>", "<b>x</b>", "red;x:y"));
    open(model);
    waitForHistory();
    ASSERT_EQ(chat->view()->rowCount(), 3u);
    const std::string shown = plain(chat->chatWindow());
    // If the name were taken as markup, the plain text would hold only "x:". The tags are found in
    // it only when they were escaped.
    EXPECT_NE(shown.find("<b>x</b>:"), std::string::npos) << shown;
    EXPECT_NE(shown.find("<b>x</b>"), std::string::npos) << shown;
    // The html is searched because a style value would not appear in the plain text even if it had
    // been used.
    EXPECT_EQ(str(chat->view()->html()).find("red;x:y"), std::string::npos) << "a colour that is no hex colour is dropped";
    // Lets the view finish painting before its picture is taken.
    dialogstest::spinFor(50);
    const QImage image = widgetOf(chat->chatWindow())->grab().toImage();
    if (const char* dir = std::getenv("ZAD_PICTURES"))
        qobject_cast<QWidget*>(chat->chatForm().formWindow()->object())->grab().save(QString::fromUtf8(dir) + "/lobby_chat_colours.png");
    // Counts the pixels close to a colour. Each channel may differ by up to 23, so red 0xC0 (192)
    // matches 169 to 215, which allows for slight differences in drawing.
    auto count = [&](QRgb wanted) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
            {
                const QColor c(image.pixel(x, y));
                const QColor w(wanted);
                n += std::abs(c.red() - w.red()) < 24 && std::abs(c.green() - w.green()) < 24 &&
                             std::abs(c.blue() - w.blue()) < 24
                         ? 1
                         : 0;
            }
        return n;
    };
    // The room line was stored without a colour, so this red can only come from the view. The
    // minimum of 50 pixels keeps a few stray ones from passing for a drawn line.
    EXPECT_GT(count(qRgb(0xC0, 0x00, 0x00)), 50) << "the room line in the view's colour 1 (\"admin\")";
    EXPECT_GT(count(qRgb(0x00, 0xA0, 0x00)), 50) << "the player's line in its own colour";
}

}  // namespace

}  // namespace zad_lobby_chat_dialog_test
