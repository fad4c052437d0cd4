// The support dialog with the application object, sending to the HTTPS server of the tests.
#include "lobby/dialogs/support_dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QImage>
#include <QMessageBox>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/manager/page_dialog_services.h"
#include "app/notification_pump.h"
#include "base/critical_section.h"
#include "base/xml/xml_document.h"
#include "config/core/string_bundle.h"
#include "datamodel/client_data_model.h"
#include "gui/poker_dialogs_holder.h"
#include "gui/skins_manager.h"
#include "scl/hyper_link.h"
#include "scl/screen_size.h"
#include "scl/widget_button.h"
#include "scl/widget_rich_edit.h"
#include "scl/widget_static.h"
#include "tests/app/idle_app_manager_helper.h"
#include "tests/app/manager/app_manager_fixture.h"
#include "tests/lobby/dialogs/dialogs_test_support.h"
#include "tests/support/http_server.h"
#include "tests/support/test_certs.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_support_dialog_test
{

namespace
{

using dialogstest::CStringUtf8;
using dialogstest::spinUntil;
using dialogstest::str;
using Poker::forms::CSupportDialog;
using zad::test::HttpAnswer;
using zad::test::HttpServer;

// Answers the message boxes as they come and writes each down as "title|text".
class Boxes
{
public:
    // A message box runs its own event loop, so the test code waiting below it can't answer it.
    // The timer keeps firing inside that loop, which lets the same thread find the box and press
    // its button. One tick deals with at most one box.
    Boxes()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr || !box->isVisible())
                return;
            // Title and text are copied before the click, because the click ends the box.
            seen.push_back(box->windowTitle().toStdString() + "|" + box->text().toStdString());
            const bool question = box->icon() == QMessageBox::Question;
            QMessageBox::StandardButton answer = QMessageBox::Ok;
            if (question)
            {
                // The empty test has to come first, since front() on an empty vector is undefined.
                // With answers {false, true} the first question gets No, the second Yes, and any
                // later one Yes. Boxes that aren't questions get Ok and use up no answer.
                answer = answers.empty() || answers.front() ? QMessageBox::Yes : QMessageBox::No;
                if (!answers.empty())
                    answers.erase(answers.begin());
            }
            // The box reads the button that was clicked.
            if (QAbstractButton* button = box->button(answer))
                button->click();
            else
                box->done(answer);
        });
        m_timer.start(20);
    }
    // Boxes in the order they came. The tests wait on its size, so a box that comes uninvited
    // upsets the next count.
    std::vector<std::string> seen;
    // The answers to the next questions, true for Yes; Yes when none is left.
    std::vector<bool> answers;

private:
    // Declared last and so destroyed first: no tick can reach the lists above once they are gone.
    QTimer m_timer;
};

// The program's page-dialog services as far as this folder makes them: the support dialog.
class SupportServices : public Poker::cc::IPageDialogServices
{
public:
    bool showLuckySpin(Poker::gui::IPokerDialog*, bool) override { return false; }
    void runSupportDialog(Poker::gui::IPokerDialog* parent) override
    {
        // The parent is noted before the dialog runs, so it is on record even while the dialog is
        // still up.
        parents.push_back(parent);
        Poker::forms::runSupportDialog(parent);
    }
    bool showBanneredDialog(Poker::gui::IPokerDialog*, const CStringUtf8&, const CStringUtf8&) override
    {
        return false;
    }
    bool showTicketsDialog(Poker::gui::IPokerDialog*) override { return false; }
    std::vector<Poker::gui::IPokerDialog*> parents;
};

// The main window of the test.
class MainWindow : public Poker::gui::CWidgetPokerDialog, public Poker::gui::CPokerDialogsHolder
{
public:
    MainWindow(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump)
        : CWidgetPokerDialog(model, pump, nullptr, false)
    {
        // The test holds this window as a local variable, so nothing else may delete it.
        setAutoDelete(false);
    }
    CStringUtf8 getSkinNodeName() const override { return "/textpanel_host"; }
    CStringUtf8 getDialogId() const override { return "main"; }
};

// Gives each test a manager with a data model, the test skin, the global strings and an HTTPS
// server whose address reaches the dialog through the mini-config. The tests then call open() and
// drive the dialog by its buttons, with Boxes standing in for the user at the message boxes.
class SupportDialogTest : public managertest::AppManagerHomeTest
{
protected:
    void SetUp() override
    {
        AppManagerHomeTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so the failure has
        // to be asked for here before going on.
        if (HasFatalFailure())
            return;
        Poker::cc::setUiIdiom(Poker::cc::kIdiomDesktop);
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(1920, 1080));
        manager = std::make_unique<managertest::RecordingManager>(&helper, programPath(), runPath());
        const std::string certs = zad::test::certsDir();
        manager->setCertificatePaths(CStringUtf8((certs + "/client-with-key.pem").c_str()),
                                     CStringUtf8((certs + "/ca.pem").c_str()));
        manager->initDataModel(false);
        ASSERT_NE(manager->dataModel(), nullptr);
        Poker::gui::CClientSkinsManager::instance().loadSkin(
            CStringUtf8((zad::test::testSkinContentPath() + "skins/client/base").c_str()));
        {
            // The string bundle is global, so it is loaded under its own lock. The block lets the
            // lock go before the rest of the setup runs.
            CStringBundleHolder& global = CStringBundle::globalInstance();
            zad::base::CCriticalSectionLock lock(global.lock);
            global.bundle.load(CStringUtf8((zad::test::testSkinContentPath() + "strings.txt").c_str()));
        }
        // The first test looks for this same token in the "auth" part of each request.
        manager->dataModel()->setLastSessionToken("session-secret-1");
        // Success is the answer the server starts with; tests that need another one queue or route
        // it for /support.
        http = std::make_unique<HttpServer>(HttpAnswer::respond(200, "OK:0:SUCCESS"),
                                            zad::test::HttpTls{zad::test::certText("server-with-key.pem")});
        // The address contains the port of the running server, so the server has to be made first.
        configureService(http->url("/support"));
    }
    void TearDown() override
    {
        // The dialog was built on the manager's data model and notification pump, so it goes
        // before the manager. Resetting an empty pointer does nothing, so tests that never call
        // open() end the same way.
        dialog.reset();
        http.reset();
        manager.reset();
        // Objects given to deleteLater() normally wait for an event loop. This deletes them now,
        // so none is carried over into the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(0, 0));
    }

    // Loads a small mini-config that holds just this address. The address goes into the XML
    // unescaped, so it must not contain quotes, "<" or "&". A test that wants another address
    // calls this before open().
    void configureService(const std::string& url)
    {
        zad::base::xml::CXmlDocument document;
        document.parse(CStringUtf8(("<mini-config><custom-options><option name=\"SupportMessageURL\" value=\"" + url +
                                    "\" use-in-client=\"true\"/></custom-options><rate-table/></mini-config>")
                                       .c_str()));
        manager->dataModel()->miniConfig().load(document.root());
    }
    // Shows a new dialog and drops the one before it. The new one is constructed first and the old
    // one is deleted on the assignment, so both exist for a moment. The reference is good until
    // the next open() or a reset of the member.
    CSupportDialog& open()
    {
        dialog = std::make_unique<CSupportDialog>(manager->dataModel(), manager->notificationPump());
        // The unique_ptr owns the dialog; a dialog that also deleted itself would be deleted
        // twice.
        dialog->setAutoDelete(false);
        dialog->createTopLevel(nullptr);
        dialog->showWindow(true);
        return *dialog;
    }
    static QTextBrowser* editor(CSupportDialog& d) { return d.messageEditor()->browser(); }
    static QWidget* widget(CSupportDialog& d) { return qobject_cast<QWidget*>(d.object()); }
    static std::string editorText(CSupportDialog& d) { return editor(d)->toPlainText().toStdString(); }

    // The manager keeps company with this helper from its constructor on, so the helper is
    // declared first and destroyed after it.
    zad::test::IdleAppManagerHelper helper;
    std::unique_ptr<managertest::RecordingManager> manager;
    std::unique_ptr<HttpServer> http;
    std::unique_ptr<CSupportDialog> dialog;
};

// One dialog sends the same text six times, and each round must leave it ready for the next:
// button enabled, cursor back, no send running. The requests are checked together at the end.
TEST_F(SupportDialogTest, SendPostsMessageAuthAndChannelInOrderAndTheAnswerDecidesTheBox)
{
    struct Case
    {
        HttpAnswer answer;
        const char* box;  // the title and the start of its text
        bool kept;        // the message stays in the editor
    };
    const std::string longBody(2000, 'x');
    // The 422 row counts as sent: its body says success, in other letter case, and that outweighs
    // the status. The 200 row with "thanks" is the reverse, a good status with a body that isn't a
    // success.
    const Case cases[] = {
        {HttpAnswer::respond(200, "OK:0:SUCCESS"), "Support|Your message was sent.", false},
        {HttpAnswer::respond(200, "thanks"), "Support|Not sent: thanks", true},
        {HttpAnswer::respond(302, "", {{"Location", "https://elsewhere.example/"}}), "Support|Not sent: ", true},
        {HttpAnswer::respond(422, "ok:0:Success"), "Support|Your message was sent.", false},
        // A server error is a network error: Qt's text of it.
        {HttpAnswer::respond(500, "oops"), "Support|Not sent: Error transferring", true},
        {HttpAnswer::respond(200, longBody), "Support|Not sent: ", true},
    };
    CSupportDialog& d = open();
    Boxes boxes;
    std::size_t sent = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.box);
        // Queued before the click, so the request of this round meets the answer of this round.
        http->queueAnswer("/support", c.answer);
        // The line break and the two-byte UTF-8 letter must both reach the server unchanged; the
        // check of the "message" part compares the bytes.
        editor(d)->setPlainText("Line one\nLine \xC3\xA4two");
        d.sendButton()->click();
        // No events are processed between the click and this check, so the sending state must
        // already be set when the click returns.
        ASSERT_TRUE(d.sending());
        EXPECT_FALSE(d.sendButton()->isEnabled());
        EXPECT_EQ(widget(d)->cursor().shape(), Qt::BusyCursor);
        ++sent;
        ASSERT_TRUE(spinUntil([&] { return boxes.seen.size() == sent; }, 10000));
        const std::string& box = boxes.seen.back();
        // rfind with position 0 can only match at the start, which makes this a "starts with"
        // test. The table can therefore leave out the rest of a long or variable text.
        EXPECT_EQ(box.rfind(c.box, 0), 0u) << box;
        EXPECT_FALSE(d.sending());
        EXPECT_TRUE(d.sendButton()->isEnabled());
        EXPECT_NE(widget(d)->cursor().shape(), Qt::BusyCursor);
        EXPECT_EQ(editorText(d), c.kept ? "Line one\nLine \xC3\xA4two" : "");
        // The row's expected text stops after "Not sent: ", so the status number is looked for
        // separately.
        if (c.answer.status == 302)
        {
            EXPECT_NE(box.find("302"), std::string::npos) << box;
        }
        if (c.answer.body == longBody)
        {
            // The whole box is compared here: of the 2000 letters in the body exactly 500 are
            // shown.
            EXPECT_EQ(box, "Support|Not sent: " + std::string(500, 'x')) << "a server's answer is cut";
        }
    }
    const auto requests = http->requests("/support");
    // One request for each row: the redirect led to no second post here, and no answer made the
    // dialog send again.
    ASSERT_EQ(requests.size(), std::size(cases));
    for (const auto& request : requests)
    {
        EXPECT_EQ(request.method, "POST");
        const auto parts = request.multipartParts();
        // An assertion rather than an expectation, because the lines below index parts 0 to 2.
        ASSERT_EQ(parts.size(), 3u);
        EXPECT_EQ(parts[0].name, "message");
        EXPECT_EQ(parts[0].body, "Line one\nLine \xC3\xA4two");
        EXPECT_EQ(parts[1].name, "auth");
        EXPECT_EQ(parts[1].body, "session-secret-1");
        EXPECT_EQ(parts[2].name, "channel");
        EXPECT_EQ(parts[2].body, "clients");
    }
}

TEST_F(SupportDialogTest, AnEmptyMessageOrASecondSendWarnsAndSendsNothingMore)
{
    CSupportDialog& d = open();
    Boxes boxes;
    // A newly opened dialog has an empty editor, so this click has nothing to send.
    d.sendButton()->click();
    ASSERT_TRUE(spinUntil([&] { return boxes.seen.size() == 1; }));
    EXPECT_EQ(boxes.seen[0], "Support|Please write a message.");
    // The late answer is held back until releaseLate(), which keeps the first send running while
    // the second is tried.
    http->queueAnswer("/support", HttpAnswer::late(200, "OK:0:SUCCESS"));
    editor(d)->setPlainText(" ");
    d.sendButton()->click();
    ASSERT_TRUE(d.sending()) << "spaces are a message";
    // Send is disabled while a message is on its way, so the second try calls the method directly
    // instead of clicking.
    d.sendMessage();
    ASSERT_TRUE(spinUntil([&] { return boxes.seen.size() == 2; }));
    EXPECT_EQ(boxes.seen[1], "Support|A message is on its way.");
    // The request must have arrived before its answer is released.
    ASSERT_TRUE(spinUntil([&] { return http->requests("/support").size() == 1; }));
    http->releaseLate("/support");
    ASSERT_TRUE(spinUntil([&] { return boxes.seen.size() == 3; }, 10000));
    EXPECT_EQ(boxes.seen[2], "Support|Your message was sent.");
    EXPECT_EQ(http->requests("/support").size(), 1u);
}

// Tries a plain http address on the server's own port, then an empty one. Both must fail with the
// same box, and the text must stay in the editor.
TEST_F(SupportDialogTest, AnHttpAddressSendsNothingAndShowsTheErrorBox)
{
    // Both elements are spelled as std::string because a braced list in a range-for needs one
    // single type.
    for (const std::string& url : {"http://127.0.0.1:" + std::to_string(http->port()) + "/support", std::string()})
    {
        configureService(url);
        CSupportDialog& d = open();
        Boxes boxes;
        editor(d)->setPlainText("Hello");
        d.sendButton()->click();
        ASSERT_TRUE(spinUntil([&] { return boxes.seen.size() == 1; })) << url;
        EXPECT_EQ(boxes.seen[0], "Support|Not sent: The operation failed.");
        EXPECT_FALSE(d.sending());
        EXPECT_EQ(editorText(d), "Hello");
    }
    // Right after the box an empty request list would prove little; the wait gives a stray request
    // time to arrive.
    dialogstest::spinFor(300);
    EXPECT_TRUE(http->requests().empty());
    EXPECT_TRUE(http->faults().empty());
}

// Three ways for a dialog to go during a send: close(0) asks first, close(-1) doesn't ask, and
// deletion skips closing altogether.
TEST_F(SupportDialogTest, ClosingWhileSendingAsksNoKeepsItMinusOneClosesAtOnceAndBothCancel)
{
    // The server never answers, so a send ends only by being cancelled. The server lives through
    // all three blocks, which is why the awaited request count climbs from 1 to 3.
    http->route("/support", HttpAnswer::never());
    {
        CSupportDialog& d = open();
        Boxes boxes;
        // No to the first close, Yes to the second.
        boxes.answers = {false, true};
        editor(d)->setPlainText("Hello");
        d.sendButton()->click();
        // Closing waits until the request is at the server, so that a request really under way is
        // cancelled.
        ASSERT_TRUE(spinUntil([&] { return http->requests("/support").size() == 1; }));
        d.close(0);
        // Checked with no waiting: close(0) returns only after the question was answered.
        ASSERT_EQ(boxes.seen, std::vector<std::string>{"Support|Stop sending?"});
        EXPECT_TRUE(d.isValid() && !d.isHidden()) << "No keeps the dialog";
        EXPECT_TRUE(d.sending()) << "and the send";
        d.close(0);
        ASSERT_EQ(boxes.seen.size(), 2u);
        EXPECT_FALSE(d.sending()) << "the request was cancelled";
        // Closed may mean that the window is gone or that it is merely hidden; either will do.
        EXPECT_TRUE(!d.isValid() || d.isHidden());
        dialogstest::spinFor(200);
        EXPECT_EQ(boxes.seen.size(), 2u) << "a cancelled send shows no box";
    }
    {
        CSupportDialog& d = open();
        Boxes boxes;
        editor(d)->setPlainText("Hello");
        d.sendButton()->click();
        ASSERT_TRUE(spinUntil([&] { return http->requests("/support").size() == 2; }));
        d.close(-1);
        EXPECT_FALSE(d.sending());
        EXPECT_TRUE(!d.isValid() || d.isHidden());
        // Time for a late callback to put up a box before the list is checked.
        dialogstest::spinFor(200);
        EXPECT_TRUE(boxes.seen.empty());
    }
    // A dialog that goes while sending cancels too: nothing calls back into it.
    {
        CSupportDialog& d = open();
        editor(d)->setPlainText("Hello");
        d.sendButton()->click();
        ASSERT_TRUE(spinUntil([&] { return http->requests("/support").size() == 3; }));
        // The dialog is deleted without close(). Nothing is compared afterwards; the test only has
        // to get through the wait without a call into the deleted object.
        dialog.reset();
        dialogstest::spinFor(200);
    }
}

TEST_F(SupportDialogTest, TheEditorTakesFiveHundredCharactersAndReturnBreaksTheLine)
{
    CSupportDialog& d = open();
    // One character over the limit, set by code and not typed: the limit holds for this way in
    // too.
    editor(d)->setPlainText(QString(501, QChar('a')));
    EXPECT_EQ(editor(d)->toPlainText().size(), 500);
    editor(d)->setPlainText("ab");
    editor(d)->setFocus();
    // The cursor goes to the end so that the keys add to "ab": Return and C make "ab", a line
    // break, "c".
    editor(d)->moveCursor(QTextCursor::End);
    QTest::keyClick(editor(d), Qt::Key_Return);
    QTest::keyClick(editor(d), Qt::Key_C);
    EXPECT_EQ(editorText(d), "ab\nc");
    EXPECT_TRUE(d.isValid() && !d.isHidden()) << "Return pressed no button";
    EXPECT_EQ(editor(d)->placeholderText(), QString("Your message"));
    EXPECT_FALSE(editor(d)->isReadOnly());
    EXPECT_EQ(editor(d)->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(editor(d)->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // Clear empties the editor.
    d.cancelButton()->click();
    EXPECT_EQ(editorText(d), "");
}

// The test skin has contact row 1 but not rows 2 and 3. The accessors still return an object for a
// missing row, so what tells the two apart is isValid(), not a null pointer.
TEST_F(SupportDialogTest, OnlyTheContactRowsTheSkinHasAreBuilt)
{
    CSupportDialog& d = open();
    EXPECT_TRUE(d.contactCaption(1)->isValid());
    EXPECT_EQ(str(d.contactCaption(1)->text()), "Chat:");
    auto* link = d.contactLink(1);
    ASSERT_TRUE(dynamic_cast<Poker::scl::IWindow*>(link)->isValid());
    EXPECT_EQ(str(link->url()), "https://room.example.net/chat");
    EXPECT_EQ(str(d.emailLink()->url()), "mailto:help@room.example.net");
    for (std::int32_t row : {2, 3})
    {
        EXPECT_FALSE(d.contactCaption(row)->isValid()) << row;
        EXPECT_FALSE(dynamic_cast<Poker::scl::IWindow*>(d.contactLink(row))->isValid()) << row;
    }
    EXPECT_EQ(widget(d)->windowTitle(), QString("Support"));
    const QImage image = widget(d)->grab().toImage();
    // The variable is put in front of the name with no separator, so it has to end with one. When
    // it is unset the picture goes to the working directory.
    image.save(QString::fromLocal8Bit(qgetenv("ZAD_PICTURES")) + "support.png");
    EXPECT_EQ(image.pixelColor(415, 5).name(), QString("#f4f4ec"));
}

// Follows the command from the manager through the page-dialog services to the dialog, which this
// time is made by the program's own function and not by open().
TEST_F(SupportDialogTest, ThePageCommandRunsTheRealDialogOverTheMainWindow)
{
    SupportServices services;
    manager->setPageDialogServices(&services);
    MainWindow main(manager->dataModel(), manager->notificationPump());
    main.createTopLevel(nullptr);
    main.showWindow(true);
    manager->setMainDialog(&main);
    bool sawDialog = false;
    QTimer closing;
    // Connected and started before the command, since the dialog may run its own event loop inside
    // it. Each tick looks for a shown support dialog, checks its parent and closes it.
    QObject::connect(&closing, &QTimer::timeout, [&] {
        auto* shown = dialogstest::shownForm<CSupportDialog>();
        if (shown == nullptr)
            return;
        sawDialog = true;
        EXPECT_EQ(qobject_cast<QWidget*>(shown->object())->parentWidget(), qobject_cast<QWidget*>(main.object()));
        shown->closeButton()->click();
    });
    closing.start(20);
    EXPECT_TRUE(manager->onCustomCommand(nullptr, "open-client-support"));
    ASSERT_TRUE(spinUntil([&] { return !services.parents.empty(); }));
    EXPECT_EQ(services.parents.front(), &main);
    EXPECT_TRUE(sawDialog);
    // The fixture doesn't own this dialog, so the test waits until no such form is left.
    EXPECT_TRUE(spinUntil([] { return dialogstest::liveForms<CSupportDialog>() == 0; }));
    closing.stop();
    // The services and the main window are locals that end before the manager does, so the
    // manager's pointers to them are cleared first.
    manager->setPageDialogServices(nullptr);
    manager->setMainDialog(nullptr);
    main.destroyWindow();
}

}  // namespace

}  // namespace zad_support_dialog_test
