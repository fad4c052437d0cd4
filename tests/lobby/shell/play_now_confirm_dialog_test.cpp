/*
 * Drives the play-now confirmation dialog through real modal runs and checks its result code,
 * countdown text, password handling and drawn pixels. A test builds the dialog on the test skin,
 * then queues steps that the dialog's own event loop runs once it is up: they advance a manual
 * clock, call the tick by hand, type or click. The run returns 1 for a confirm and 0 for a cancel,
 * a timeout, a closed window or a skin error. A watchdog ends a stuck run with -7, so a hang shows
 * up as a wrong result. Dialogs outlive their run because results are read from them afterwards.
 */
#include "lobby/shell/play_now_confirm_dialog.h"

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include "app/ui_idiom.h"
#include "base/xml/xml_document.h"
#include "protocol/records/table_info.h"
#include "scl/widget_button.h"
#include "scl/widget_edit.h"
#include "scl/widget_static.h"
#include "tests/lobby/shell/shell_test_support.h"
#include "tests/support/captured_log.h"
#include "tests/support/manual_clock.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_play_now_confirm_dialog_test
{

namespace
{

using namespace shelltest;
using Poker::forms::CPlayNowConfirmDialog;
using Dialog = Skinned<CPlayNowConfirmDialog>;

// Distinctive enough that finding it in the captured log can only mean the typed password was
// written there.
constexpr const char* kSecret = "Zq7-table-secret";

// The tests vary just the flags, which decide whether the password row is shown. The name and the
// seat count come back as label texts, and money type 'P' matches the play currency that the
// fixture registers.
Poker::CTableInfo playNowTable(std::uint32_t flags)
{
    Poker::CTableInfo table;
    table.m_id = 31;
    table.m_name = "Seaside";
    table.m_seats = 9;
    table.m_blinds = {200, 400};
    table.m_moneyType = 'P';
    table.m_flags = flags;
    table.m_balancedMode = 'P';
    return table;
}

class PlayNowConfirmDialogTest : public ShellTest
{
protected:
    // Objects released with deleteLater are destroyed here, while the data model and services
    // still exist; the base TearDown then takes those away.
    void TearDown() override
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ShellTest::TearDown();
    }
    // Loads a small config holding just this option into the test's model. The tests call it
    // before make(), so the dialog is built with the option already in place.
    void setCountdownOption(const char* seconds)
    {
        const std::string text = std::string("<mini-config><custom-options><option name=\"PlayNowConfirmTimer\" value=\"") +
                                 seconds + "\" use-in-client=\"true\"/></custom-options><rate-table/></mini-config>";
        zad::base::xml::CXmlDocument document;
        document.parse(CStringUtf8(text.c_str()));
        model().miniConfig().load(document.root());
    }
    std::unique_ptr<Dialog> make(std::uint32_t flags)
    {
        auto dialog = std::make_unique<Dialog>(skin(), &model(), nullptr, playNowTable(flags));
        // The unique_ptr is the owner, and the tests read countdownSeconds() and password() after
        // the run, so the dialog must not delete itself when it closes.
        dialog->setAutoDelete(false);
        return dialog;
    }
    // Runs the dialog modally; `steps` run in turn from the event loop once it is up.
    static std::int32_t runWith(Dialog& dialog, std::vector<std::function<void()>> steps)
    {
        // Timers bound to `context` die with the run.
        QObject context;
        // The timers hold copies of step, but those copies refer to next, steps and step itself by
        // reference. That works because runModal blocks here until the dialog ends, keeping these
        // locals alive.
        std::size_t next = 0;
        std::function<void()> step = [&] {
            if (next >= steps.size())
                return;
            // The index moves on before the step's body runs, so a step that re-enters the event
            // loop can't be started twice. The next step is queued only after this one returns,
            // which gives the dialog a pass of the loop in between.
            steps[next++]();
            QTimer::singleShot(0, &context, step);
        };
        QTimer::singleShot(0, &context, step);
        // A run that never ends fails the test instead of hanging it.
        QTimer::singleShot(10000, &context, [&dialog] { dialog.endModal(-7); });
        // Callers expect 0 or 1, so the watchdog's -7 can't be mistaken for a real answer.
        return dialog.runModal(nullptr, false);
    }
    static std::string label(Poker::scl::CWidgetStatic* control) { return str(control->text()); }
};

// No option is set, so the built-in 10 seconds apply. The clock steps add up to exactly 10000 ms,
// and the tenth tick closes the dialog.
TEST_F(PlayNowConfirmDialogTest, TheDefaultCountdownShowsTheSecondsLeftAndEndsAsCancelled)
{
    zad::test::ManualClock clock;
    auto dialog = make(0);
    std::vector<std::string> seen;
    std::vector<std::function<void()>> steps;
    steps.push_back([&] {
        // Taken before any tick, this becomes seen[0], which must be empty.
        seen.push_back(label(dialog->countdownLabel()));
        EXPECT_EQ(label(dialog->nameValueLabel()), "Seaside");
        EXPECT_EQ(label(dialog->playersValueLabel()), "9");
        EXPECT_FALSE(label(dialog->pointValueLabel()).empty());
        EXPECT_TRUE(dialog->passwordEdit()->isHidden());
        EXPECT_TRUE(dialog->passwordLabel()->isHidden());
    });
    // One tick a second; the second tick comes late, which changes nothing.
    for (const std::int64_t step : {1000, 1000, 1400, 600, 1000, 1000, 1000, 1000, 1000, 1000})
    {
        // The step length is captured by value because the loop variable is gone by the time the
        // dialog runs; the clock, dialog and list live on in the test body.
        steps.push_back([&, step] {
            clock.advance(step);
            // Ticking by hand right after moving the clock makes the text depend on the manual
            // time alone. The last tick may take the controls away, hence the validity check
            // before reading the label again.
            dialog->countdownTick();
            if (dialog->countdownLabel()->isValid())
                seen.push_back(label(dialog->countdownLabel()));
        });
    }
    EXPECT_EQ(runWith(*dialog, std::move(steps)), 0);
    EXPECT_EQ(dialog->countdownSeconds(), 10u);
    // Guards the range below, which reads ten entries: the empty one and the nine counts. An
    // eleventh may follow if the label is still valid after the closing tick.
    ASSERT_GE(seen.size(), 10u);
    EXPECT_EQ(seen[0], "") << "nothing before the first tick";
    const std::vector<std::string> expected{"Seconds to confirm: 9", "Seconds to confirm: 8", "Seconds to confirm: 7",
                                            "Seconds to confirm: 6", "Seconds to confirm: 5", "Seconds to confirm: 4",
                                            "Seconds to confirm: 3", "Seconds to confirm: 2", "Seconds to confirm: 1"};
    // 1400 then 600: 6.6 seconds left round to 7, then 6 exactly.
    EXPECT_EQ(std::vector<std::string>(seen.begin() + 1, seen.begin() + 10), expected);
}

TEST_F(PlayNowConfirmDialogTest, TheConfiguredCountdownAndALateTickCloseAtZero)
{
    struct Case
    {
        const char* option;
        std::uint32_t seconds;
        std::int64_t wait;
    } cases[] = {
        {"3", 3, 3000},
        // A tick long after the end: the count goes below zero, never wraps.
        {"3", 3, 100000},
        {"0", 0, 0},
    };
    for (const Case& c : cases)
    {
        zad::test::ManualClock clock;
        setCountdownOption(c.option);
        auto dialog = make(0);
        std::string before;
        const std::int32_t result = runWith(*dialog, {[&] {
                                                          // Stops one millisecond short of the wait, so for 3
                                                          // seconds the first tick comes at 2999 ms and the
                                                          // second at 3000. A wait of 0 must not move the
                                                          // clock backwards, so it advances by 0. With 100000
                                                          // the first tick is already far past the end.
                                                          clock.advance(c.wait - (c.wait > 0 ? 1 : 0));
                                                          dialog->countdownTick();
                                                          before = label(dialog->countdownLabel());
                                                      },
                                                      [&] {
                                                          clock.advance(1);
                                                          dialog->countdownTick();
                                                      }});
        EXPECT_EQ(result, 0) << c.option << " " << c.wait;
        EXPECT_EQ(dialog->countdownSeconds(), c.seconds);
    }
}

// Both cases type into the edit and confirm; for flags 0 the edit is hidden but still takes the
// text. So password() returns it in both cases, and the caller has to look at the table's flag.
TEST_F(PlayNowConfirmDialogTest, ConfirmingGivesTheTypedPasswordOnlyForAPasswordTable)
{
    struct Case
    {
        std::uint32_t flags;
        bool passwordShown;
    } cases[] = {{CPlayNowConfirmDialog::kPasswordFlag, true}, {0, false}};
    for (const Case& c : cases)
    {
        // Captures from debug level up, so even the most detailed dialog messages are searched for
        // the password. Each case gets its own capture.
        zad::test::CapturedLog log("debug");
        auto dialog = make(c.flags);
        bool shown = false;
        const std::int32_t result = runWith(*dialog, {[&] {
                                                          shown = !dialog->passwordEdit()->isHidden();
                                                          dialog->passwordEdit()->setText(kSecret);
                                                          dialog->confirmButton()->click();
                                                      }});
        EXPECT_EQ(result, 1);
        EXPECT_EQ(shown, c.passwordShown);
        // The caller takes the password of a password table only (CPlayNowConfirmDialog::confirm).
        EXPECT_EQ(str(dialog->password()), kSecret) << "saved from the edit on the confirm click";
        EXPECT_EQ(log.take().find(kSecret), std::string::npos) << "the password reached the log";
    }
}

TEST_F(PlayNowConfirmDialogTest, TheCloseButtonCancelsAndThePictureShowsTheValuesAtTheirPlaces)
{
    zad::test::ManualClock clock;
    auto dialog = make(CPlayNowConfirmDialog::kPasswordFlag);
    QImage picture;
    const std::int32_t result = runWith(*dialog, {[&] {
                                                      clock.advance(1000);
                                                      dialog->countdownTick();
                                                  },
                                                  [&] {
                                                      auto* widget = qobject_cast<QWidget*>(dialog->object());
                                                      // A failed assertion leaves only this lambda. The
                                                      // cancel click is then skipped, the watchdog ends
                                                      // the run, and the null picture is caught after it.
                                                      ASSERT_NE(widget, nullptr);
                                                      picture = widget->grab().toImage();
                                                      dialog->cancelButton()->click();
                                                  }});
    EXPECT_EQ(result, 0);
    ASSERT_FALSE(picture.isNull());
    keepPicture(picture, "play_now_confirm");
    // The grab is measured in device pixels, so this size and the coordinates below hold at a
    // scale factor of 1.
    EXPECT_EQ(picture.size(), QSize(360, 230));
    // True as soon as one pixel in the rectangle is within 39 of the colour on each channel.
    // QRect's right() and bottom() are the last pixels inside, hence the inclusive loops:
    // QRect(10, 8, 340, 20) covers x 10 to 349 and y 8 to 27.
    const auto hasColour = [&](const QRect& rect, const QColor& colour) {
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
            {
                // Text is smoothed: the darkest strokes come near the font's colour.
                const QColor seen(picture.pixel(x, y));
                if (std::abs(seen.red() - colour.red()) < 40 && std::abs(seen.green() - colour.green()) < 40 &&
                    std::abs(seen.blue() - colour.blue()) < 40)
                    return true;
            }
        return false;
    };
    // The message, the value texts, the countdown's white band and the password edit.
    EXPECT_TRUE(hasColour(QRect(10, 8, 340, 20), QColor("#A02000")));
    // Three rows, 24 pixels apart. The value colour must appear in the right column and be absent
    // from the caption column, so a value drawn at the wrong place fails.
    for (const int top : {34, 58, 82})
    {
        EXPECT_TRUE(hasColour(QRect(150, top, 200, 20), QColor("#0030C0"))) << top;
        EXPECT_FALSE(hasColour(QRect(10, top, 130, 20), QColor("#0030C0"))) << top;
    }
    EXPECT_EQ(QColor(picture.pixel(340, 108)), QColor("#FFFFFF"));
    EXPECT_EQ(QColor(picture.pixel(345, 150)), QColor("#FFFFFF")) << "the password edit";
    // A point near the bottom left corner, away from the controls, shows the dialog's background.
    EXPECT_EQ(QColor(picture.pixel(5, 220)), QColor("#E8ECF4"));
}

// The dialog on a node the skin lacks.
class Unskinned : public Dialog
{
public:
    using Dialog::Dialog;
    CStringUtf8 getSkinNodeName() const override { return "/playnow-confirm-missing"; }
};

// The build failure puts up a message box inside runModal, and the run must then return 0 as a
// cancel does. The dialog lives on the stack, so auto-delete has to be off.
TEST_F(PlayNowConfirmDialogTest, ASkinThatCannotBuildTheDialogShowsTheErrorAndCancels)
{
    zad::test::ManualClock clock;
    Unskinned dialog(skin(), &model(), nullptr, playNowTable(0));
    dialog.setAutoDelete(false);
    std::string boxText;
    QObject context;
    // Fires in the message box's own event loop, where the box is the active modal widget. Closing
    // it lets runModal return.
    QTimer::singleShot(100, &context, [&] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        boxText = box->windowTitle().toStdString();
        box->close();
    });
    QTimer::singleShot(5000, &context, [&] { dialog.endModal(-7); });
    EXPECT_EQ(dialog.runModal(nullptr, false), 0);
    EXPECT_EQ(boxText, "Vantor Poker");
    // Either the label was never built or it has no text: no countdown may have been shown.
    EXPECT_FALSE(dialog.countdownLabel()->isValid() && !dialog.countdownLabel()->text().empty());
}

TEST_F(PlayNowConfirmDialogTest, APhoneSkinWithoutTheCloseButtonStillCancelsWhenTheWindowCloses)
{
    zad::test::ManualClock clock;
    const int idiom = Poker::cc::getUiIdiom();
    // Set before the dialog is made, since the idiom selects the skin node, here the one with the
    // _xphone suffix. It is put back after the run.
    Poker::cc::setUiIdiom(Poker::cc::kIdiomPhone);
    auto dialog = make(CPlayNowConfirmDialog::kPasswordFlag);
    EXPECT_EQ(str(dialog->getSkinNodeName()), "/playnow-confirm_xphone");
    // Both start as true, so a step that never ran fails the checks for false at the end.
    bool cancelShown = true;
    bool passwordShown = true;
    const std::int32_t result = runWith(*dialog, {[&] {
                                                      cancelShown = dialog->cancelButton()->isValid();
                                                      // The phone skin has no password row either.
                                                      passwordShown = dialog->passwordEdit()->isValid();
                                                      EXPECT_EQ(label(dialog->nameValueLabel()), "Seaside");
                                                      // The window's close box.
                                                      qobject_cast<QWidget*>(dialog->object())->close();
                                                  }});
    Poker::cc::setUiIdiom(idiom);
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(cancelShown);
    EXPECT_FALSE(passwordShown);
}

}  // namespace

}  // namespace zad_play_now_confirm_dialog_test
