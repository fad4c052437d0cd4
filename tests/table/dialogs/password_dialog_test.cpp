// The table password prompt, the add-on question and the wait-list confirmation on the client
// test skin: the answers each way of closing gives, the texts and node rules, the countdown on a
// manual clock, and the pictures at the skin's positions.

#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QElapsedTimer>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <QtTest/QTest>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/ui_idiom.h"
#include "base/critical_section.h"
#include "config/core/string_bundle.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "datamodel/notification_queue.h"
#include "datamodel/tables_cache.h"
#include "gui/poker_dialog_bases.h"
#include "gui/skins_manager.h"
#include "protocol/records/table_info.h"
#include "protocol/records/tournament_info.h"
#include "scl/screen_size.h"
#include "scl/widget_button.h"
#include "scl/widget_edit.h"
#include "scl/widget_static.h"
#include "table/dialogs/password_dialog.h"
#include "table/dialogs/question_dialog.h"
#include "table/dialogs/wait_list_confirmation_dialog.h"
#include "tests/datamodel/games_test_support.h"
#include "tests/support/manual_clock.h"
#include "tests/support/test_skin.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_password_dialog_test
{

namespace
{

using Poker::forms::CPasswordDialog;
using Poker::forms::CQuestionDialog;
using Poker::forms::CWaitListConfirmationDialog;
using zad::base::CStringUtf8;

// The size is passed along with the pointer, so the copy does not stop at a zero byte inside the
// text.
std::string str(const CStringUtf8& text)
{
    return std::string(text.c_str(), text.size());
}

// Runs the event loop by hand until done() holds, and gives false once the limit has passed. The
// condition is tested before events are handled, so one that already holds succeeds without
// processing anything.
bool spinUntil(const std::function<bool()>& done, int milliseconds = 3000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done())
    {
        // The limit is looked at only after done() has failed, so a condition met in the last pass
        // still counts as success.
        if (timer.elapsed() > milliseconds)
            return false;
        // Ten milliseconds bound one pass, so a steady stream of events cannot keep the loop from
        // looking at the condition and the limit again.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// The first visible top-level window whose form is a T, or null.
template <typename T>
T* shownForm()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
    {
        if (!widget->isVisible())
            continue;
        // A dynamic_cast of a null pointer gives null, so a widget for which fromObject finds no
        // window is passed over, as is a window of another class.
        if (auto* form = dynamic_cast<T*>(Poker::scl::IWindow::fromObject(widget)))
            return form;
    }
    return nullptr;
}

// Unlike shownForm this counts hidden windows too. Zero therefore means that no top-level widget
// belongs to a T any more, not just that none is on screen, which is why the tests wait for it
// after closing a dialog.
template <typename T>
int liveForms()
{
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        count += dynamic_cast<T*>(Poker::scl::IWindow::fromObject(widget)) != nullptr ? 1 : 0;
    return count;
}

// Message boxes are recognised by their Qt class rather than through IWindow. A hidden box that
// still awaits deletion does not count.
QMessageBox* shownMessageBox()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
    {
        if (auto* box = qobject_cast<QMessageBox*>(widget); box != nullptr && box->isVisible())
            return box;
    }
    return nullptr;
}

// Accepts null and then gives null. The result is also null when the window's object is not a
// QWidget.
QWidget* widgetOf(const Poker::scl::IWindow* window)
{
    return window != nullptr ? qobject_cast<QWidget*>(window->object()) : nullptr;
}

// Reaches the Qt edit behind the dialog's own edit wrapper, so that keys can be sent to it and its
// Qt properties read. The result is null if the wrapped object is not a QLineEdit.
QLineEdit* editOf(const CPasswordDialog& dialog)
{
    return qobject_cast<QLineEdit*>(dialog.passwordEdit()->object());
}

// Replaces the whole global bundle: keys absent from the given lines are gone afterwards, and an
// empty list leaves no strings at all. One lock covers both the clearing and the parsing, so
// another holder of the lock never sees the half-done state.
void setGlobalStrings(const std::vector<CStringUtf8>& lines)
{
    CStringBundleHolder& holder = CStringBundle::globalInstance();
    zad::base::CCriticalSectionLock lock(holder.lock);
    holder.bundle.clear();
    holder.bundle.parse(lines);
}

// The pixel's colour as "#RRGGBB".
std::string colorAt(const QImage& image, int x, int y)
{
    // HexRgb leaves the alpha out, and Qt writes the digits in lower case, so they are raised to
    // match the upper-case colours in the expectations.
    return QColor(image.pixel(x, y)).name(QColor::HexRgb).toUpper().toStdString();
}

// Writes the picture only when the environment variable names a folder. QImage::save does not
// create folders and its result is ignored, so a missing folder gives no picture and no test
// failure.
void saveIfAsked(const QImage& image, const char* name)
{
    if (const char* folder = std::getenv("ZAD_DIALOG_PICTURES"))
        image.save(QString::fromUtf8(folder) + "/" + name);
}

// Gives each test the desktop idiom, a fixed screen size, the test skin and its strings, and a
// model of its own. The idiom, the screen size and the strings are process-wide, so TearDown puts
// them back or empties them for the tests that follow.
class TableDialogsTest : public ::testing::Test
{
protected:
    // QApplication keeps references to argc and argv, so they are static and outlive this
    // function. A process can hold one application object, hence the check for an existing one;
    // the object is left alive for later suites.
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char name[] = "test_table_dialogs";
        static char* argv[] = {name, nullptr};
        if (QCoreApplication::instance() == nullptr)
            new QApplication(argc, argv);
    }
    void SetUp() override
    {
        // Remembered for TearDown, since some tests switch to the phone idiom and do not switch
        // back themselves.
        m_idiom = Poker::cc::getUiIdiom();
        Poker::cc::setUiIdiom(Poker::cc::kIdiomDesktop);
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(1920, 1080));
        Poker::gui::CClientSkinsManager::instance().loadSkin(
            CStringUtf8((zad::test::testSkinContentPath() + "skins/client/base").c_str()));
        // The bundle is cleared before loading so that strings set by an earlier test cannot mix
        // with the skin's. The lock is held to the end of SetUp.
        CStringBundleHolder& global = CStringBundle::globalInstance();
        zad::base::CCriticalSectionLock lock(global.lock);
        global.bundle.clear();
        global.bundle.load(CStringUtf8((zad::test::testSkinContentPath() + "strings.txt").c_str()));
    }
    void TearDown() override
    {
        // A test that stopped at a failed assertion may leave its warning box open, and it would
        // otherwise be found by the next test's shownMessageBox.
        if (QMessageBox* box = shownMessageBox())
            box->close();
        // The result is ignored on purpose of cleanup: tests that end right after clicking Cancel
        // rely on this wait, and a dialog left open by a failed test costs at most about half a
        // second.
        spinUntil([] { return liveForms<CPasswordDialog>() == 0; }, 500);
        // Deletions requested with deleteLater may not run in a processEvents call made outside an
        // event loop, so they are delivered here. The model is a fixture member and still exists
        // now; it goes only after TearDown.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        setGlobalStrings({});
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(0, 0));
        Poker::cc::setUiIdiom(m_idiom);
    }

    // Each table made here carries the private flag. The label test relies on it when it expects
    // "Private game" in the notes.
    static Poker::CTableInfo table(std::uint32_t id, const char* name, std::uint32_t seats = 9)
    {
        Poker::CTableInfo info;
        info.m_id = id;
        info.m_name = name;
        info.m_seats = seats;
        info.m_flags = Poker::CTableInfoPermanent::kFlagPrivate;
        return info;
    }
    // The registered number fills the first two of the three counts and the last is zero. With 7
    // registered and a maximum of 9 the players text reads "7/9" for the template "%1/%2".
    static Poker::CTournamentInfo tournament(std::uint32_t id, std::uint32_t registered, std::uint32_t maxPlayers)
    {
        Poker::CTournamentInfo info;
        info.m_id = id;
        info.m_name = "Friday freeroll";
        info.m_plrs = {registered, registered, 0};
        info.m_maxPl = maxPlayers;
        return info;
    }

    // Every notification waiting in the model's queue, as "type objectId intParam tag".
    std::vector<std::string> queued()
    {
        // Takes the notifications out, so a second call gives an empty list unless something new
        // was posted. Tests also call it just to discard what is waiting. An empty tag leaves a
        // trailing space, as in "63 77 3 ".
        std::vector<std::string> out;
        while (std::unique_ptr<Poker::cdm::CNotification> n = model->notifications().take())
            out.push_back(std::to_string(n->type()) + " " + std::to_string(n->objectId()) + " " +
                          std::to_string(n->intParam()) + " " + str(n->tag()));
        return out;
    }

    // GoogleTest builds a new fixture object for each test, so remembered passwords, cached tables
    // and queued notifications do not carry over.
    std::unique_ptr<Poker::cdm::CClientDataModel> model = gamestest::makeModel();

private:
    // The idiom found by SetUp, kept until TearDown sets it again.
    int m_idiom = 0;
};

// ---- The password dialog ----

TEST_F(TableDialogsTest, ARememberedTablePasswordGoesToTheContinuationAtOnceWithoutADialog)
{
    // The password is stored under the same id that the table passed below carries; that match is
    // what lets the question be skipped.
    model->tables().setTablePassword(22, "kept");
    std::vector<std::string> answers;
    CPasswordDialog::askTablePassword(model.get(), nullptr, table(22, "Friday"), nullptr,
                                      [&](bool ok, const CStringUtf8& password, const Poker::CTableInfo& t) {
                                          answers.push_back(std::to_string(ok) + ":" + str(password) + ":" +
                                                            std::to_string(t.m_id));
                                      });
    // Compared straight after the call, with no events processed in between, so the continuation
    // must have run before askTablePassword returned. The leading 1 is the ok flag.
    EXPECT_EQ(answers, std::vector<std::string>{"1:kept:22"});
    EXPECT_EQ(liveForms<CPasswordDialog>(), 0);
}

// A null continuation becomes an empty std::function. It has to be rejected during the call
// itself, before any dialog exists, because a dialog without a handler would have nobody to give
// its answer to.
TEST_F(TableDialogsTest, AnEmptyContinuationIsRefusedWhereItIsGiven)
{
    EXPECT_THROW(CPasswordDialog::askTablePassword(model.get(), nullptr, table(22, "Friday"), nullptr, nullptr),
                 std::invalid_argument);
    EXPECT_EQ(liveForms<CPasswordDialog>(), 0);
}

// The ways a user can end a dialog. Return and Escape are kept apart from the buttons because they
// arrive as key events, and the close box arrives as a close event on the window.
enum class Close
{
    kOk,
    kEnter,
    kCancel,
    kEscape,
    kCloseBox,
};

// One row: the mode, the text typed first, the way of closing and the expected answer, written in
// the form the handlers in the test build.
struct CloseCase
{
    bool tournament;
    const char* typed;
    Close how;
    const char* answer;  // what the handler heard; "" nothing
};

// The modes differ on refusal. A table handler is told, with ok 0 and an empty password although
// text was typed, which makes the two spaces in "table 0  22". A tournament handler is not called
// at all.
const CloseCase kCloseCases[] = {
    {false, "s3cret", Close::kOk, "table 1 s3cret 22"},
    {false, "s3cret", Close::kEnter, "table 1 s3cret 22"},
    {false, "s3cret", Close::kCancel, "table 0  22"},
    {false, "s3cret", Close::kEscape, "table 0  22"},
    {false, "s3cret", Close::kCloseBox, "table 0  22"},
    {true, "s3cret", Close::kOk, "tournament s3cret 600"},
    {true, "s3cret", Close::kEnter, "tournament s3cret 600"},
    {true, "s3cret", Close::kCancel, ""},
    {true, "s3cret", Close::kEscape, ""},
    {true, "s3cret", Close::kCloseBox, ""},
};

// Each row opens a fresh dialog, types, closes it and waits until it is gone before comparing.
// Comparing whole lists catches a second call of the handler as well as a missing one.
TEST_F(TableDialogsTest, EachWayOfClosingGivesItsAnswerOnceInBothModes)
{
    for (const CloseCase& c : kCloseCases)
    {
        // Names the failing row by its mode and the number of the enumerator, for instance "table
        // 2" for Cancel in table mode.
        const std::string label = std::string(c.tournament ? "tournament " : "table ") +
                                  std::to_string(static_cast<int>(c.how));
        // The handlers hold this list by reference, so the dialog must be gone before the round
        // ends. The wait further down sees to that.
        std::vector<std::string> answers;
        if (c.tournament)
            CPasswordDialog::askTournamentPassword(
                model.get(), nullptr, tournament(600, 7, 9), nullptr,
                [&](const CStringUtf8& password, const Poker::CTournamentInfo& t) {
                    answers.push_back("tournament " + str(password) + " " + std::to_string(t.m_id));
                });
        else
            CPasswordDialog::askTablePassword(
                model.get(), nullptr, table(22, "Friday"), nullptr,
                [&](bool ok, const CStringUtf8& password, const Poker::CTableInfo& t) {
                    answers.push_back("table " + std::to_string(ok) + " " + str(password) + " " +
                                      std::to_string(t.m_id));
                });
        // Shown without blocking the caller.
        CPasswordDialog* dialog = shownForm<CPasswordDialog>();
        // An ASSERT leaves the test function at once, which keeps the lines below from using a
        // null dialog.
        ASSERT_NE(dialog, nullptr) << label;
        EXPECT_EQ(dialog->isTournamentMode(), c.tournament);
        QLineEdit* edit = editOf(*dialog);
        ASSERT_NE(edit, nullptr);
        // The keys are delivered to the edit itself, so typing does not depend on which window is
        // active.
        QTest::keyClicks(edit, c.typed);
        switch (c.how)
        {
        case Close::kOk:
            dialog->okButton()->click();
            break;
        case Close::kEnter:
            QTest::keyClick(edit, Qt::Key_Return);
            break;
        case Close::kCancel:
            dialog->cancelButton()->click();
            break;
        case Close::kEscape:
            // Escape goes to the dialog's window rather than to the edit, so it is the window's
            // own handling that is tested.
            QTest::keyClick(widgetOf(dialog), Qt::Key_Escape);
            break;
        case Close::kCloseBox:
            // Sends the window a close event, as its title bar's close button would.
            widgetOf(dialog)->close();
            break;
        }
        // Waiting for the dialog to disappear gives a late second answer time to show up, and
        // makes sure the next round's shownForm cannot find this dialog again.
        ASSERT_TRUE(spinUntil([] { return liveForms<CPasswordDialog>() == 0; })) << label;
        // An empty expected string stands for a handler that was not called, so it becomes an
        // empty list and not a list holding one empty text.
        EXPECT_EQ(answers, *c.answer != 0 ? std::vector<std::string>{c.answer} : std::vector<std::string>{})
            << label;
    }
}

// Runs in both modes, since the empty check must hold back either handler. The dialog is then
// cancelled to prove that it still works after the warning.
TEST_F(TableDialogsTest, OkWithAnEmptyEditWarnsAndKeepsTheDialogWithTheFocusInTheEdit)
{
    for (bool tournamentMode : {false, true})
    {
        int calls = 0;
        if (tournamentMode)
            CPasswordDialog::askTournamentPassword(model.get(), nullptr, tournament(600, 7, 9), nullptr,
                                                   [&](const CStringUtf8&, const Poker::CTournamentInfo&) { ++calls; });
        else
            CPasswordDialog::askTablePassword(model.get(), nullptr, table(22, "Friday"), nullptr,
                                              [&](bool, const CStringUtf8&, const Poker::CTableInfo&) { ++calls; });
        CPasswordDialog* dialog = shownForm<CPasswordDialog>();
        ASSERT_NE(dialog, nullptr);
        dialog->okButton()->click();
        // The click may return before the box is on screen, so the box is awaited rather than
        // looked up at once.
        ASSERT_TRUE(spinUntil([] { return shownMessageBox() != nullptr; }));
        QMessageBox* box = shownMessageBox();
        EXPECT_EQ(box->text(), QString("Fill in this field."));
        EXPECT_EQ(box->windowTitle(), QString("Vantor Poker"));
        EXPECT_NE(box->windowModality(), Qt::NonModal) << "over the dialog, which does not wait for it";
        box->close();
        spinUntil([] { return shownMessageBox() == nullptr; });
        // The pointers are compared, so a dialog that was closed and opened anew would not pass.
        EXPECT_EQ(shownForm<CPasswordDialog>(), dialog) << "the dialog stays";
        EXPECT_EQ(calls, 0);
        // No focus widget is accepted too, because Qt reports none when no window of the
        // application is active, as can happen on a test machine.
        EXPECT_TRUE(editOf(*dialog)->hasFocus() || QApplication::focusWidget() == nullptr ||
                    QApplication::focusWidget() == editOf(*dialog));
        dialog->cancelButton()->click();
        ASSERT_TRUE(spinUntil([] { return liveForms<CPasswordDialog>() == 0; }));
        // Cancelling reports a refusal to the table handler, giving one call, while the tournament
        // handler stays at zero.
        EXPECT_EQ(calls, tournamentMode ? 0 : 1);
    }
}

TEST_F(TableDialogsTest, TheEditIsMaskedAndHoldsAtMostTheConfiguredLength)
{
    CPasswordDialog::askTablePassword(model.get(), nullptr, table(22, "Friday"), nullptr,
                                      [](bool, const CStringUtf8&, const Poker::CTableInfo&) {});
    CPasswordDialog* dialog = shownForm<CPasswordDialog>();
    ASSERT_NE(dialog, nullptr);
    QLineEdit* edit = editOf(*dialog);
    EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
    EXPECT_EQ(edit->maxLength(), 20);
    // Of these 26 letters the first 20 fit. The edit drops the rest, so the text ends with "t".
    QTest::keyClicks(edit, "abcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ(edit->text(), QString("abcdefghijklmnopqrst"));
    dialog->cancelButton()->click();
}

TEST_F(TableDialogsTest, MessageLineFeedsBecomeSpacesAndOneFinalLineFeed)
{
    // Each line feed turns into a space and a single one is added at the end, but only if there
    // was one to replace. Text without a line feed, the empty text included, comes back unchanged.
    EXPECT_EQ(str(CPasswordDialog::flattenMessage("Protected.\nEnter it.")), "Protected. Enter it.\n");
    EXPECT_EQ(str(CPasswordDialog::flattenMessage("a\nb\nc")), "a b c\n");
    EXPECT_EQ(str(CPasswordDialog::flattenMessage("No line feed")), "No line feed");
    EXPECT_EQ(str(CPasswordDialog::flattenMessage("")), "");
    // The global question is shown that way.
    CPasswordDialog::askTablePassword(model.get(), nullptr, table(22, "Friday"), nullptr,
                                      [](bool, const CStringUtf8&, const Poker::CTableInfo&) {});
    CPasswordDialog* dialog = shownForm<CPasswordDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(str(dialog->messageLabel()->text()), "This table is protected. Enter its password.\n");
    dialog->cancelButton()->click();
}

struct PlayersCase
{
    // Chooses both the template's key and the setter that puts the dialog into its mode.
    bool tournament;
    const char* templ;
    const char* expected;
};

TEST_F(TableDialogsTest, PlayersTextFillsTheModesPlaceholders)
{
    // A tournament fills %1 with the registered players and %2 with the maximum; a table fills
    // only %1, with its seats. A doubled percent sign gives one, and a percent sign before another
    // character or at the end is dropped. So for six seats "%1%2" gives "62", and "%%%1" gives "%"
    // followed by "6".
    const PlayersCase cases[] = {
        {true, "%1/%2", "7/9"},
        {true, "%1 of %2 (100%%)", "7 of 9 (100%)"},
        {true, "%1/%2%", "7/9"},
        {true, "%x%1", "x7"},
        {false, "%1 seats", "6 seats"},
        {false, "%1%2", "62"},
        {false, "%%%1", "%6"},
    };
    for (const PlayersCase& c : cases)
    {
        // The bundle then holds this one template under the key of the mode in question, so
        // reading the other mode's key would not find it.
        setGlobalStrings({CStringUtf8(c.tournament ? "dlg.mainlobby.tiled-tournaments-list.cell.players:="
                                                   : "dlg.mainlobby.tiled-game-tables-list.cell.max-players:=") +
                          c.templ});
        CPasswordDialog dialog(model.get(), nullptr);
        // The dialog lives on the stack and must not delete itself. No window is created for it;
        // the text is worked out from the data alone.
        dialog.setAutoDelete(false);
        if (c.tournament)
            dialog.setTournament(tournament(600, 7, 9));
        else
            dialog.setTable(table(22, "Friday", 6));
        EXPECT_EQ(str(dialog.playersText()), c.expected) << c.templ;
    }
}

TEST_F(TableDialogsTest, TheInformationLabelsComeOnlyWithTheNameNodeAndTheCaptionOnlyWithItsNode)
{
    // The desktop node has them all; the phone node has neither the name nor the caption node.
    for (int idiom : {Poker::cc::kIdiomDesktop, Poker::cc::kIdiomPhone})
    {
        // Set before the dialog is opened, because the idiom decides which skin node it is built
        // from.
        Poker::cc::setUiIdiom(idiom);
        const bool phone = idiom == Poker::cc::kIdiomPhone;
        CPasswordDialog::askTablePassword(model.get(), nullptr, table(22, "Friday <b>friends</b>", 6), nullptr,
                                          [](bool, const CStringUtf8&, const Poker::CTableInfo&) {});
        CPasswordDialog* dialog = shownForm<CPasswordDialog>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(str(dialog->getSkinNodeName()), phone ? "/password_xphone" : "/password");
        EXPECT_EQ(widgetOf(dialog)->windowTitle(), QString("Protected table"));
        // The label objects can be asked in both idioms, even where the node lacks them; isValid
        // tells whether a real label stands behind one.
        EXPECT_EQ(dialog->captionLabel()->isValid(), !phone);
        EXPECT_EQ(dialog->nameLabel()->isValid(), !phone);
        EXPECT_EQ(dialog->stakesLabel()->isValid(), !phone);
        EXPECT_EQ(dialog->playersLabel()->isValid(), !phone);
        EXPECT_EQ(dialog->notesLabel()->isValid(), !phone);
        EXPECT_TRUE(dialog->messageLabel()->isValid());
        EXPECT_TRUE(dialog->passwordLabel()->isValid());
        if (!phone)
        {
            EXPECT_EQ(str(dialog->captionLabel()->text()), "Protected table");
            // The tags come back as typed. The check below adds that the label would also draw
            // them literally instead of in bold.
            EXPECT_EQ(str(dialog->nameLabel()->text()), "Friday <b>friends</b>");
            EXPECT_TRUE(dialog->nameLabel()->isPlainTextOnly()) << "a player's name is never markup";
            EXPECT_TRUE(dialog->stakesLabel()->isPlainTextOnly());
            EXPECT_EQ(str(dialog->playersLabel()->text()), "6 seats");
            EXPECT_EQ(str(dialog->notesLabel()->text()), "Private game");
        }
        EXPECT_EQ(str(dialog->okButton()->text()), "OK");
        EXPECT_EQ(str(dialog->cancelButton()->text()), "Cancel");
        dialog->cancelButton()->click();
        // The first idiom's dialog has to be gone before the second round, or shownForm could
        // return it in place of the new one.
        ASSERT_TRUE(spinUntil([] { return liveForms<CPasswordDialog>() == 0; }));
    }
}

// A dialog whose node the skin lacks: its window cannot be made.
class BrokenPasswordDialog : public CPasswordDialog
{
public:
    using CPasswordDialog::CPasswordDialog;
    // Counts the destructions, so the test can tell a dialog that was never deleted from one
    // deleted once.
    ~BrokenPasswordDialog() override { ++destroyed; }
    // The missing node is what makes building the window fail; everything else is inherited from
    // the real dialog.
    CStringUtf8 getSkinNodeName() const override { return "/password_missing"; }
    static int destroyed;
};
int BrokenPasswordDialog::destroyed = 0;

// Covers the path where no window ever appears: the caller must still get an answer, and the
// dialog must still delete itself.
TEST_F(TableDialogsTest, AWindowThatCannotBeMadeAnswersCancelAndTheDialogGoesOnce)
{
    // The counter is static, so it is reset in case the test runs more than once in a process.
    BrokenPasswordDialog::destroyed = 0;
    // The error box of the failed build is answered as it comes.
    QTimer answerer;
    // A modal box runs its own event loop, in which timers keep firing. This one can therefore
    // close a box while showAsync has not yet returned.
    QObject::connect(&answerer, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
        if (QMessageBox* box = shownMessageBox())
            box->close();
    });
    // Started before showAsync, because nothing after that call could run if a box blocked it.
    answerer.start(20);
    std::vector<std::string> answers;
    // Made with new and not deleted here: the dialog owns itself from showAsync on, even when
    // showing fails.
    auto* dialog = new BrokenPasswordDialog(model.get(), nullptr);
    dialog->setTable(table(22, "Friday"));
    dialog->setTableHandler([&](bool ok, const CStringUtf8& password, const Poker::CTableInfo& t) {
        answers.push_back(std::to_string(ok) + ":" + str(password) + ":" + std::to_string(t.m_id));
    });
    EXPECT_FALSE(dialog->showAsync(nullptr));
    answerer.stop();
    // The outcome of the wait does not matter, since the next line delivers any deletion still
    // pending and the counter is checked afterwards.
    spinUntil([] { return BrokenPasswordDialog::destroyed > 0; }, 500);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Reads as ok false, an empty password and table 22, the same answer that Cancel gives.
    EXPECT_EQ(answers, std::vector<std::string>{"0::22"});
    EXPECT_EQ(BrokenPasswordDialog::destroyed, 1);
}

TEST_F(TableDialogsTest, ThePasswordDialogIsDrawnAtItsSkinPositions)
{
    CPasswordDialog::askTablePassword(model.get(), nullptr, table(22, "Friday <b>friends</b>", 6), nullptr,
                                      [](bool, const CStringUtf8&, const Poker::CTableInfo&) {});
    CPasswordDialog* dialog = shownForm<CPasswordDialog>();
    ASSERT_NE(dialog, nullptr);
    QTest::keyClicks(editOf(*dialog), "s3cret");
    // grab renders the widget and its children into a pixmap, so other windows lying over the
    // dialog do not show in the picture.
    const QImage image = widgetOf(dialog)->grab().toImage();
    saveIfAsked(image, "password.png");
    EXPECT_EQ(image.size(), QSize(360, 240));
    EXPECT_EQ(colorAt(image, 5, 170), "#DCE6F0") << "background";
    EXPECT_EQ(colorAt(image, 345, 10), "#304870") << "caption label";
    // The edit covers x 110 to 349 and y 134 to 155, so this point lies near its right end, clear
    // of the short text typed at the left.
    EXPECT_EQ(colorAt(image, 345, 145), "#FFFFE8") << "password edit";
    EXPECT_EQ(colorAt(image, 172, 199), "#A01000") << "OK button";
    EXPECT_EQ(colorAt(image, 268, 199), "#A01000") << "Cancel button";
    // Geometry is relative to the parent widget, so it does not change with where the dialog
    // stands on the screen.
    EXPECT_EQ(editOf(*dialog)->geometry(), QRect(110, 134, 240, 22));
    EXPECT_EQ(widgetOf(dialog->nameLabel())->geometry(), QRect(10, 32, 200, 18));
    dialog->cancelButton()->click();
}

// ---- The add-on question ----

struct NodeCase
{
    bool phone;
    bool portrait;
    // The names the imagined skin contains; a name outside this list counts as missing.
    std::vector<std::string> nodes;
    const char* expected;
};

TEST_F(TableDialogsTest, TheAddOnNodeTakesTheVerticalAndPhoneSuffixesAsTheSkinHasThem)
{
    const std::string base = "/addon_with_not_enough_money";
    // On an upright phone the combined suffix is taken first, then the phone suffix, then the
    // plain name; a node with just the vertical suffix is passed over. Off the phone the vertical
    // node is used when upright and present, and phone nodes are ignored.
    const NodeCase cases[] = {
        {false, false, {base, base + "_vertical"}, "/addon_with_not_enough_money"},
        {false, true, {base, base + "_vertical"}, "/addon_with_not_enough_money_vertical"},
        {false, true, {base}, "/addon_with_not_enough_money"},
        {true, false, {base, base + "_xphone"}, "/addon_with_not_enough_money_xphone"},
        {true, false, {base}, "/addon_with_not_enough_money"},
        {true, true, {base, base + "_vertical_xphone"}, "/addon_with_not_enough_money_vertical_xphone"},
        // The vertical node only without the suffix, and no phone node of the plain name.
        {true, true, {base, base + "_vertical"}, "/addon_with_not_enough_money"},
        {true, true, {base, base + "_vertical", base + "_xphone"}, "/addon_with_not_enough_money_xphone"},
        {false, true, {base, base + "_vertical_xphone"}, "/addon_with_not_enough_money"},
    };
    for (const NodeCase& c : cases)
    {
        // The lookup is handed in as a function, so each case can pretend to a different skin
        // without loading one. Names must match exactly.
        const CStringUtf8 node = CQuestionDialog::skinNodeFor(c.phone, c.portrait, [&c](const CStringUtf8& name) {
            for (const std::string& have : c.nodes)
                if (have == str(name))
                    return true;
            return false;
        });
        EXPECT_EQ(str(node), c.expected) << c.phone << c.portrait << c.nodes.size();
    }
}

// A window that owns boxes, standing for the table window.
class OwnerWindow : public Poker::gui::CWidgetPokerDialog
{
public:
    explicit OwnerWindow(Poker::cdm::CClientDataModel* model) : CWidgetPokerDialog(model, nullptr, nullptr, false)
    {
        // The owner is a local variable in the tests, so it must not delete itself when its window
        // goes.
        setAutoDelete(false);
    }
    CStringUtf8 getSkinNodeName() const override { return "/textpanel_host"; }
    CStringUtf8 getDialogId() const override { return "table"; }
};

TEST_F(TableDialogsTest, TheAddOnQuestionCountsAmongItsOwnersBoxesUntilItCloses)
{
    for (bool ok : {true, false})
    {
        OwnerWindow owner(model.get());
        // The owner needs a window of its own before the question is opened over it.
        owner.createTopLevel(nullptr);
        owner.showWindow(true);
        CQuestionDialog* question = CQuestionDialog::open(model.get(), nullptr, 600, 2, &owner);
        ASSERT_NE(question, nullptr);
        // The question is listed with its owner as soon as it opens, although it is not modal and
        // leaves the owner usable.
        EXPECT_TRUE(owner.hasMessageBoxes());
        EXPECT_EQ(widgetOf(question)->windowModality(), Qt::NonModal);
        EXPECT_EQ(widgetOf(question)->windowTitle(), QString("Add-on"));
        EXPECT_EQ(str(question->commentLabel()->text()), "Your money did not cover the add-on. Do you want to try again?\n");
        (ok ? question->okButton() : question->cancelButton())->click();
        // The owner is asked again only once the question is gone, since closing need not finish
        // within the click.
        ASSERT_TRUE(spinUntil([] { return liveForms<CQuestionDialog>() == 0; }));
        EXPECT_FALSE(owner.hasMessageBoxes());
        // The window is taken down while the owner object is still whole. Each round makes a new
        // owner, so nothing is left over from the first answer.
        owner.destroyWindow();
    }
}

TEST_F(TableDialogsTest, TheAddOnQuestionIsDrawnAtItsSkinPositions)
{
    OwnerWindow owner(model.get());
    owner.createTopLevel(nullptr);
    owner.showWindow(true);
    CQuestionDialog* question = CQuestionDialog::open(model.get(), nullptr, 600, 2, &owner);
    ASSERT_NE(question, nullptr);
    const QImage image = widgetOf(question)->grab().toImage();
    saveIfAsked(image, "addon.png");
    EXPECT_EQ(image.size(), QSize(320, 150));
    EXPECT_EQ(colorAt(image, 5, 140), "#F0E6DC") << "background";
    EXPECT_EQ(colorAt(image, 305, 75), "#FFF8F0") << "comment label";
    EXPECT_EQ(colorAt(image, 62, 106), "#A01000") << "OK button";
    EXPECT_EQ(colorAt(image, 182, 106), "#A01000") << "Cancel button";
    // Closed with its owner's boxes.
    owner.closeMessageBoxes();
    // The question is awaited before the owner is destroyed, so that it cannot outlive the window
    // it belongs to.
    ASSERT_TRUE(spinUntil([] { return liveForms<CQuestionDialog>() == 0; }));
    owner.destroyWindow();
}

// ---- The wait-list confirmation ----

TEST_F(TableDialogsTest, TheWaitListCountdownRunsFromConstructionAndDeclinesAfterTheTimeOut)
{
    // Made before the dialog is opened, because the countdown takes its start from the clock at
    // construction.
    zad::test::ManualClock clock;
    Poker::CTableInfoPermanent permanent;
    permanent.m_id = 77;
    permanent.m_name = "Main Street";
    // The dialog looks its table's name up in this cache by id, which is how "Main Street" gets
    // into the text.
    model->tables().setTablePermanent(77, permanent);
    // Discards whatever the preparation may have posted, so that later checks see only the
    // dialog's answer.
    queued();
    // The 10 is the time allowed in seconds. The table id 77 and the 3 come back in the posted
    // answer as its object id and its number.
    CWaitListConfirmationDialog* dialog = CWaitListConfirmationDialog::open(model.get(), nullptr, 10, 77, 3, nullptr);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(widgetOf(dialog)->windowTitle(), QString("Seat reserved"));
    EXPECT_EQ(str(dialog->infoLabel()->text()), "A seat is held for you at Main Street.");
    EXPECT_EQ(str(dialog->timeLeftLabel()->text()), "10 seconds left");
    for (int second = 1; second <= 10; ++second)
    {
        // The test moves the clock and asks for the update itself, so the result does not depend
        // on real time or on when a timer fires.
        clock.advance(1000);
        dialog->updateTimeLeft();
        EXPECT_EQ(str(dialog->timeLeftLabel()->text()), std::to_string(10 - second) + " seconds left");
    }
    // Ten and a half seconds: still 0 whole seconds left.
    clock.advance(500);
    dialog->updateTimeLeft();
    EXPECT_EQ(str(dialog->timeLeftLabel()->text()), "0 seconds left");
    // Reaching 0 on the label is not yet the time-out: at 10.5 seconds nothing has been posted.
    EXPECT_TRUE(queued().empty());
    // This brings the total to 11000 milliseconds, one whole second past the ten allowed, and now
    // the dialog declines by itself.
    clock.advance(500);
    dialog->updateTimeLeft();
    ASSERT_TRUE(spinUntil([] { return liveForms<CWaitListConfirmationDialog>() == 0; }));
    // The tag after the last space is empty, which marks a refusal. The time-out thus posts the
    // same kind of answer as the No button.
    EXPECT_EQ(queued(), std::vector<std::string>{"63 77 3 "});
}

TEST_F(TableDialogsTest, EachWayOfAnsweringTheWaitListPostsOneAnswer)
{
    // The tag alone tells the answers apart: "OK" for acceptance, nothing for a refusal. The
    // notification type, table id and number are the same in each row.
    const std::pair<Close, const char*> cases[] = {
        {Close::kOk, "63 78 4 OK"},
        {Close::kCancel, "63 78 4 "},
        {Close::kCloseBox, "63 78 4 "},
        {Close::kEscape, "63 78 4 "},
    };
    queued();
    for (const auto& [how, expected] : cases)
    {
        // Thirty seconds are far more than a round takes, so the countdown does not answer before
        // the test does.
        CWaitListConfirmationDialog* dialog = CWaitListConfirmationDialog::open(model.get(), nullptr, 30, 78, 4, nullptr);
        ASSERT_NE(dialog, nullptr);
        // A table the cache does not know.
        EXPECT_EQ(str(dialog->infoLabel()->text()), "A seat is held for you at Unnamed table.");
        EXPECT_EQ(str(dialog->okButton()->text()), "Take it");
        EXPECT_EQ(str(dialog->cancelButton()->text()), "No thanks");
        switch (how)
        {
        case Close::kOk:
            dialog->okButton()->click();
            break;
        case Close::kCancel:
            dialog->cancelButton()->click();
            break;
        case Close::kEscape:
            QTest::keyClick(widgetOf(dialog), Qt::Key_Escape);
            break;
        // Stands for the close box. Enter has no row in this table and so does not get here.
        default:
            widgetOf(dialog)->close();
            break;
        }
        ASSERT_TRUE(spinUntil([] { return liveForms<CWaitListConfirmationDialog>() == 0; }));
        // A second answer would make the list longer and fail the comparison. Reading the queue
        // also empties it for the next round.
        EXPECT_EQ(queued(), std::vector<std::string>{expected}) << static_cast<int>(how);
    }
}

TEST_F(TableDialogsTest, WaitListTemplatesAreFilledCharacterByCharacter)
{
    // The first template has no place for the table's name, so the name is left out and the
    // doubled percent sign becomes one. In the second, %1 takes the 5 seconds and the lone percent
    // sign at the end disappears, giving "5".
    setGlobalStrings({"dlg.wait-list-confirmation.seat-reserved.lbl-info:=No name here, 100%%",
                      "dlg.wait-list-confirmation.time:=%1%"});
    CWaitListConfirmationDialog* dialog = CWaitListConfirmationDialog::open(model.get(), nullptr, 5, 79, 1, nullptr);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(str(dialog->infoLabel()->text()), "No name here, 100%");
    EXPECT_EQ(str(dialog->timeLeftLabel()->text()), "5");
    dialog->cancelButton()->click();
    ASSERT_TRUE(spinUntil([] { return liveForms<CWaitListConfirmationDialog>() == 0; }));
    queued();
}

TEST_F(TableDialogsTest, OnThePhoneTheWaitListTakesItsPhoneNodeAndKeepsItsTitleWithoutACaptionLabel)
{
    // Has to come before open, since the node is chosen from the idiom. TearDown restores the
    // former one.
    Poker::cc::setUiIdiom(Poker::cc::kIdiomPhone);
    CWaitListConfirmationDialog* dialog = CWaitListConfirmationDialog::open(model.get(), nullptr, 10, 78, 4, nullptr);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(str(dialog->getSkinNodeName()), "/wait_list_confirmation_xphone");
    EXPECT_FALSE(dialog->captionLabel()->isValid());
    // The title is set on the window itself, so it does not depend on the node having a caption
    // label.
    EXPECT_EQ(widgetOf(dialog)->windowTitle(), QString("Seat reserved"));
    EXPECT_EQ(widgetOf(dialog)->size(), QSize(240, 200));
    dialog->cancelButton()->click();
    ASSERT_TRUE(spinUntil([] { return liveForms<CWaitListConfirmationDialog>() == 0; }));
    // The answer matches the one posted in the desktop idiom, so the phone node changes the looks
    // and not the outcome.
    EXPECT_EQ(queued(), std::vector<std::string>{"63 78 4 "});
}

TEST_F(TableDialogsTest, TheWaitListConfirmationIsDrawnAtItsSkinPositions)
{
    CWaitListConfirmationDialog* dialog = CWaitListConfirmationDialog::open(model.get(), nullptr, 10, 78, 4, nullptr);
    ASSERT_NE(dialog, nullptr);
    const QImage image = widgetOf(dialog)->grab().toImage();
    saveIfAsked(image, "wait_list.png");
    EXPECT_EQ(image.size(), QSize(340, 170));
    EXPECT_EQ(colorAt(image, 5, 110), "#DCF0E6") << "background";
    EXPECT_EQ(colorAt(image, 325, 10), "#207050") << "caption label";
    EXPECT_EQ(colorAt(image, 325, 90), "#FFFFFF") << "time-left label";
    EXPECT_EQ(colorAt(image, 72, 126), "#A01000") << "Yes button";
    EXPECT_EQ(colorAt(image, 192, 126), "#A01000") << "No button";
    // The colours show that something is painted at the sampled points; this pins the exact
    // rectangle of a label that has no colour check of its own.
    EXPECT_EQ(widgetOf(dialog->infoLabel())->geometry(), QRect(10, 34, 320, 40));
    dialog->cancelButton()->click();
    ASSERT_TRUE(spinUntil([] { return liveForms<CWaitListConfirmationDialog>() == 0; }));
    queued();
}

}  // namespace

}  // namespace zad_password_dialog_test
