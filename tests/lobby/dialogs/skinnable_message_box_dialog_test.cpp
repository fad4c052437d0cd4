/*
 * Checks a message box that is built from a skin node and can remember its answer in the settings
 * under a key. One table of cases drives both ways to show it: showModal(), which blocks and
 * returns the answer, and showAsync(), which reports it through a callback. In a modal run a timer
 * has to press the buttons from inside the box's event loop; in an asynchronous run the test waits
 * for the box and answers it directly. Further tests cover the choice of the skin node, the
 * drawing, and a node that can't make the box.
 */
#include "lobby/dialogs/skinnable_message_box_dialog.h"

#include <QAbstractButton>
#include <QColor>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QImage>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <QtTest/QTest>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gui/poker_dialog_bases.h"
#include "scl/widget_button.h"
#include "scl/widget_check_box.h"
#include "scl/widget_static.h"
#include "services/settings.h"
#include "tests/lobby/dialogs/dialogs_test_support.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_skinnable_message_box_dialog_test
{

namespace
{

using dialogstest::CStringUtf8;
using dialogstest::shownForm;
using dialogstest::spinUntil;
using dialogstest::str;
using Poker::forms::CSkinnableMessageBoxDialog;

// Escape and the window's close button are kept apart from Cancel, although the same result is
// expected of them, because they reach the box by other ways than a click.
enum class Answer
{
    kOk,
    kCancel,
    kEscape,
    kCloseBox,
};

QWidget* widgetOf(const CSkinnableMessageBoxDialog& box)
{
    return qobject_cast<QWidget*>(box.object());
}

// Answers the shown box the way the player would; false when no box is shown.
bool answer(Answer how, bool tick)
{
    // Looks for the box among the live forms, because the static show functions don't hand it out.
    auto* box = shownForm<CSkinnableMessageBoxDialog>();
    if (box == nullptr)
        return false;
    // Ticked before the answer, since the answer closes the box. A skin node may have no check
    // box, and then there is nothing to click.
    if (tick && box->checkBox()->isValid())
        box->checkBox()->click();
    switch (how)
    {
    case Answer::kOk:
        box->okButton()->click();
        break;
    case Answer::kCancel:
        box->cancelButton()->click();
        break;
    case Answer::kEscape:
        QTest::keyClick(widgetOf(*box), Qt::Key_Escape);
        break;
    case Answer::kCloseBox:
        widgetOf(*box)->close();
        break;
    }
    return true;
}

class SkinnableMessageBoxTest : public dialogstest::DialogsTest
{
protected:
    // The stored answer, or -1 when the store has none.
    static int stored(const char* key)
    {
        const Poker::cc::CSettings settings;
        // A missing key and a stored false are different states, and getBool() with its default
        // would turn both into 0.
        if (!settings.contains(key))
            return -1;
        return settings.getBool(key, false) ? 1 : 0;
    }
    static void store(const char* key, int value)
    {
        Poker::cc::CSettings settings;
        // -1 writes nothing. The key stays absent only if it was absent before, which is why the
        // callers remove it first.
        if (value >= 0)
            settings.setBool(key, value == 1);
    }
};

// One run of the box: what is stored before, how it is answered, and what must come out.
// storedAfter uses the same values as storedBefore, with -1 for no entry.
struct Case
{
    const char* key;
    int storedBefore;  // -1: nothing stored
    Answer how;
    bool tick;
    bool result;
    bool shown;
    int storedAfter;
};

// Only OK writes, and it writes the state of the check box: ticked gives 1, not ticked gives 0. A
// stored 0 doesn't suppress the box, a stored 1 does. Cancel, Escape and the close button leave
// the store as it was even when the box is ticked. In the row with a stored 1 the answer is Cancel
// and the result is still true, because nobody is asked.
const Case kCases[] = {
    {"BountyMsgBox", -1, Answer::kOk, true, true, true, 1},
    {"BountyMsgBox", -1, Answer::kOk, false, true, true, 0},
    {"BountyMsgBox", 0, Answer::kOk, true, true, true, 1},
    {"BountyMsgBox", -1, Answer::kCancel, true, false, true, -1},
    {"BountyMsgBox", 0, Answer::kCancel, true, false, true, 0},
    {"BountyMsgBox", -1, Answer::kEscape, true, false, true, -1},
    {"BountyMsgBox", -1, Answer::kCloseBox, true, false, true, -1},
    // A remembered answer: nothing is shown.
    {"BountyMsgBox", 1, Answer::kCancel, false, true, false, 1},
    // Without a key nothing is read or written, whatever the box says.
    {"", -1, Answer::kOk, true, true, true, -1},
};

TEST_F(SkinnableMessageBoxTest, ModalRunsAnswerAndRememberAsTheKeyAndTheCheckBoxSay)
{
    for (const Case& c : kCases)
    {
        // The rows share one key, so an entry left by the row before would decide this one.
        Poker::cc::CSettings().remove("BountyMsgBox");
        store("BountyMsgBox", c.storedBefore);
        bool shown = false;
        // The timer goes with the run: one that found nothing to answer fires no more.
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, [&] { shown = answer(c.how, c.tick); });
        // With 0 the timer fires as soon as the box runs its event loop, so answer() finds the box
        // already open.
        timer.start(0);
        const bool result = CSkinnableMessageBoxDialog::showModal(nullptr, nullptr, nullptr, "/bounty-msgbox",
                                                                  "You won a bounty", "Bounty", false, c.key,
                                                                  "Do not show again");
        // Names the failing row: the first one reads "BountyMsgBox/-1/0/1", that is key, stored
        // before, answer as a number, and tick.
        const std::string label = std::string(c.key) + "/" + std::to_string(c.storedBefore) + "/" +
                                  std::to_string(static_cast<int>(c.how)) + "/" + std::to_string(c.tick);
        EXPECT_EQ(result, c.result) << label;
        EXPECT_EQ(shown, c.shown) << label;
        EXPECT_EQ(stored("BountyMsgBox"), c.storedAfter) << label;
        // Where nothing was stored before, the whole store is counted and not just the key. For
        // the row with the empty key it must hold 0 entries, which also rules out an entry under
        // some other name.
        if (c.storedBefore < 0)
        {
            EXPECT_EQ(Poker::cc::CSettings().allKeys().size(), static_cast<std::size_t>(c.storedAfter < 0 ? 0 : 1))
                << label;
        }
        // Qt holds deleteLater() back until an event loop handles it. No loop runs here after the
        // box closes, so these events are delivered by hand before the live boxes are counted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(dialogstest::liveForms<CSkinnableMessageBoxDialog>(), 0) << label;
    }
}

TEST_F(SkinnableMessageBoxTest, AsyncRunsCallBackWithTheResultAndTheCheckBoxAndGoAfterwards)
{
    for (const Case& c : kCases)
    {
        Poker::cc::CSettings().remove("BountyMsgBox");
        store("BountyMsgBox", c.storedBefore);
        // A list and not a flag, so that a second call of the callback would be noticed.
        std::vector<std::pair<std::int32_t, bool>> calls;
        CSkinnableMessageBoxDialog::showAsync(
            nullptr, nullptr, nullptr, "/bounty-msgbox", "You won a bounty", "Bounty",
            [&](std::int32_t result, bool checked) { calls.emplace_back(result, checked); }, false, c.key,
            "Do not show again");
        const std::string label = std::string(c.key) + "/" + std::to_string(c.storedBefore) + "/" +
                                  std::to_string(static_cast<int>(c.how)) + "/" + std::to_string(c.tick);
        bool shown = false;
        // A row with a remembered answer is not waited for: its one call must have been made by
        // the time showAsync() returns.
        if (c.shown)
        {
            ASSERT_TRUE(spinUntil([] { return shownForm<CSkinnableMessageBoxDialog>() != nullptr; })) << label;
            // The box is open but not answered, so the callback may not have run yet.
            EXPECT_TRUE(calls.empty()) << label;
            shown = answer(c.how, c.tick);
            ASSERT_TRUE(spinUntil([&] { return !calls.empty(); })) << label;
        }
        EXPECT_EQ(shown, c.shown) << label;
        ASSERT_EQ(calls.size(), 1u) << label;
        EXPECT_EQ(calls[0].first, c.result ? 1 : 0) << label;
        // The callback gets the state of the check box whatever the answer was: Cancel with a tick
        // gives (0, true), although nothing is stored. When no box is shown, the remembered answer
        // counts as ticked.
        EXPECT_EQ(calls[0].second, c.shown ? c.tick : true) << label;
        EXPECT_EQ(stored("BountyMsgBox"), c.storedAfter) << label;
        // The framework deletes the finished box.
        EXPECT_TRUE(spinUntil([] { return dialogstest::liveForms<CSkinnableMessageBoxDialog>() == 0; })) << label;
    }
}

TEST_F(SkinnableMessageBoxTest, ARememberedAnswerWithAnEmptyCallbackShowsNothing)
{
    store("BountyMsgBox", 1);
    // There is no callback to run, and the remembered answer leads straight to that point, so the
    // empty function has to be tested before a call.
    CSkinnableMessageBoxDialog::showAsync(nullptr, nullptr, nullptr, "/bounty-msgbox", "text", "Bounty", nullptr,
                                          false, "BountyMsgBox", "");
    // A box that was only scheduled would appear now, so the count below covers that too.
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogstest::liveForms<CSkinnableMessageBoxDialog>(), 0);
}

TEST_F(SkinnableMessageBoxTest, ABoxWithoutCheckBoxOrCancelShowsOkAloneAndOkStoresTheAnswerItHas)
{
    // A stored false still lets the box open, which this test needs.
    Poker::cc::CSettings().setBool("PrizeBox", false);
    // The checks in the timer run only if a box was found. This flag makes the test fail when they
    // were skipped.
    bool looked = false;
    QTimer::singleShot(0, [&] {
        auto* box = shownForm<CSkinnableMessageBoxDialog>();
        if (box == nullptr)
            return;
        looked = true;
        EXPECT_FALSE(box->checkBox()->isValid());
        EXPECT_FALSE(box->cancelButton()->isValid());
        ASSERT_TRUE(box->okButton()->isValid());
        // Return should reach OK. It is enough that the button is the default one, has the focus,
        // or is the window's focus widget, because real focus depends on the platform activating
        // the window.
        EXPECT_TRUE(box->okButton()->button()->isDefault() || box->okButton()->button()->hasFocus() ||
                    widgetOf(*box)->focusWidget() == box->okButton()->button());
        box->okButton()->click();
    });
    EXPECT_TRUE(CSkinnableMessageBoxDialog::showModal(nullptr, nullptr, nullptr, "/tourskinmsgbox", "12th place",
                                                      "dlg.tourskinmsgbox.caption", false, "PrizeBox", "Never"));
    EXPECT_TRUE(looked);
    // A text for the check box was passed, but the node has no check box, so nothing could be
    // ticked and OK leaves the stored value at 0.
    EXPECT_EQ(stored("PrizeBox"), 0);
}

TEST_F(SkinnableMessageBoxTest, OnPhonesTheNodeTakesThePhoneSuffixOnlyWhereTheSkinHasIt)
{
    struct NodeCase
    {
        int idiom;
        const char* node;
        const char* expected;
    };
    // The suffix is added once and only if the skin has such a node: a name that ends in it
    // already is not extended, "/message_box_none" has no phone node and stays, and an empty name
    // stays empty. On the desktop the name is left alone even though a phone node exists.
    for (const NodeCase& c : {NodeCase{Poker::cc::kIdiomPhone, "/bounty-msgbox", "/bounty-msgbox_xphone"},
                              NodeCase{Poker::cc::kIdiomPhone, "/bounty-msgbox_xphone", "/bounty-msgbox_xphone"},
                              NodeCase{Poker::cc::kIdiomPhone, "/message_box_none", "/message_box_none"},
                              NodeCase{Poker::cc::kIdiomPhone, "", ""},
                              NodeCase{Poker::cc::kIdiomDesktop, "/bounty-msgbox", "/bounty-msgbox"}})
    {
        // The idiom is a global setting, so it is set before the box that is to follow it is made.
        Poker::cc::setUiIdiom(c.idiom);
        CSkinnableMessageBoxDialog box(nullptr, nullptr, c.node, "", "text", "caption", "");
        EXPECT_EQ(str(box.getSkinNodeName()), c.expected) << c.node << " " << c.idiom;
    }
}

TEST_F(SkinnableMessageBoxTest, TheBoxIsDrawnFromItsSkinNode)
{
    auto box = std::make_unique<CSkinnableMessageBoxDialog>(nullptr, nullptr, "/bounty-msgbox", "", "You won a bounty",
                                                            "dlg.tourskinmsgbox.caption", "Do not show again");
    // The unique_ptr owns the box, so the box may not delete itself when its window goes.
    box->setAutoDelete(false);
    box->createDialog(nullptr);
    ASSERT_TRUE(box->isValid());
    QWidget* window = widgetOf(*box);
    window->show();
    QCoreApplication::processEvents();
    // The caption was passed as a text key, and the title shows what the key stands for. The other
    // tests pass a plain "Bounty", so both kinds are used as captions.
    EXPECT_EQ(window->windowTitle(), QString("Tournament")) << "the caption key's text";
    EXPECT_EQ(window->size(), QSize(320, 180));
    const QImage picture = window->grab().toImage();
    picture.save(QString::fromLocal8Bit(qgetenv("ZAD_PICTURES")) + "skinnable_message_box.png");
    struct Probe
    {
        const char* what;
        QPoint at;
        QColor colour;
    };
    // The points lie just inside the corners of the controls, away from the centred texts: OK
    // starts at (60, 130) and is probed at (62, 132). The label covers y from 16 to 75, so its
    // point at 72 is near the lower edge.
    for (const Probe& p : {Probe{"background", {5, 5}, QColor("#E0E8F4")},
                           Probe{"message label", {22, 72}, QColor("#FFFFE0")},
                           Probe{"OK button", {62, 132}, QColor("#B00000")},
                           Probe{"Cancel button", {182, 132}, QColor("#B00000")}})
        EXPECT_EQ(picture.pixelColor(p.at).name(), p.colour.name()) << p.what;
    // geometry() is relative to the parent widget, so the numbers below are positions within the
    // box and not on the screen.
    const auto geometryOf = [](Poker::scl::IWindow* control) {
        return qobject_cast<QWidget*>(control->object())->geometry();
    };
    EXPECT_EQ(geometryOf(box->messageLabel()), QRect(20, 16, 280, 60));
    EXPECT_EQ(geometryOf(box->checkBox()), QRect(20, 90, 200, 20));
    EXPECT_EQ(geometryOf(box->okButton()), QRect(60, 130, 80, 24));
    EXPECT_EQ(geometryOf(box->cancelButton()), QRect(180, 130, 80, 24));
    EXPECT_EQ(box->okButton()->button()->text(), QString("OK"));
    EXPECT_EQ(box->cancelButton()->button()->text(), QString("Cancel"));
    EXPECT_FALSE(box->checkBox()->isChecked()) << "the box opens cleared";
    box->destroyWindow();
}

// A host window the prize box is shown over.
class Host : public Poker::gui::CWidgetPokerDialog
{
public:
    // The host lives on the stack and must not delete itself.
    Host() : CWidgetPokerDialog(nullptr, nullptr, nullptr, false) { setAutoDelete(false); }
    // Borrows the node of the prize box, so the host needs no skin node of its own.
    CStringUtf8 getSkinNodeName() const override { return "/tourskinmsgbox"; }
    CStringUtf8 getDialogId() const override { return "host"; }
};

TEST_F(SkinnableMessageBoxTest, ThePrizeBoxShowsTheTextOverItsOwnerOnTheTournamentNode)
{
    for (int idiom : {Poker::cc::kIdiomDesktop, Poker::cc::kIdiomPhone})
    {
        Poker::cc::setUiIdiom(idiom);
        Host host;
        host.createTopLevel(nullptr);
        host.showWindow(true);
        // Returns without waiting for the answer, so the test looks for the box afterwards and
        // presses OK itself.
        Poker::forms::showTournamentPrizeBox(&host, "12th place: $40");
        ASSERT_TRUE(spinUntil([] { return shownForm<CSkinnableMessageBoxDialog>() != nullptr; }));
        auto* box = shownForm<CSkinnableMessageBoxDialog>();
        EXPECT_EQ(str(box->getSkinNodeName()),
                  idiom == Poker::cc::kIdiomPhone ? "/tourskinmsgbox_xphone" : "/tourskinmsgbox");
        EXPECT_EQ(widgetOf(*box)->windowTitle(), QString("Tournament"));
        EXPECT_EQ(box->messageLabel()->text(), CStringUtf8("12th place: $40"));
        box->okButton()->click();
        // The box was opened over the host, so it has to be gone before the host's window is
        // destroyed and the host leaves its scope.
        EXPECT_TRUE(spinUntil([] { return dialogstest::liveForms<CSkinnableMessageBoxDialog>() == 0; }));
        host.destroyWindow();
    }
}

TEST_F(SkinnableMessageBoxTest, ASkinNodeWithoutTheMessageLabelWarnsAndAnswersNo)
{
    std::vector<std::string> warnings;
    // A repeating timer, unlike the single shots above: it isn't known when the warning appears or
    // how many there are, and a warning left open would block the run.
    QTimer answering;
    QObject::connect(&answering, &QTimer::timeout, [&] {
        auto* warning = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (warning == nullptr)
            return;
        warnings.push_back(warning->windowTitle().toStdString());
        warning->done(0);
    });
    answering.start(20);
    const bool shownModal = CSkinnableMessageBoxDialog::showModal(nullptr, nullptr, nullptr, "/filter_host", "text",
                                                                  "caption", false, "Broken", "");
    answering.stop();
    // A box that can't be built counts as not confirmed: the modal call returns false and nothing
    // is stored under the key.
    EXPECT_FALSE(shownModal);
    // front() on an empty list is undefined, so the test ends here if no warning came.
    ASSERT_FALSE(warnings.empty());
    EXPECT_EQ(warnings.front(), "Vantor Poker");
    EXPECT_EQ(stored("Broken"), -1);
    std::vector<std::pair<std::int32_t, bool>> calls;
    answering.start(20);
    CSkinnableMessageBoxDialog::showAsync(
        nullptr, nullptr, nullptr, "/filter_host", "text", "caption",
        [&](std::int32_t result, bool checked) { calls.emplace_back(result, checked); }, false, "Broken", "");
    EXPECT_TRUE(spinUntil([&] { return !calls.empty(); }));
    answering.stop();
    // The asynchronous way reports the failure too, with one call of (0, false). A caller that
    // waits for its callback is therefore not left hanging.
    EXPECT_EQ(calls, (std::vector<std::pair<std::int32_t, bool>>{{0, false}}));
    EXPECT_TRUE(spinUntil([] { return dialogstest::liveForms<CSkinnableMessageBoxDialog>() == 0; }));
}

}  // namespace

}  // namespace zad_skinnable_message_box_dialog_test
