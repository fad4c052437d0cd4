/*
 * Puts up a form's message boxes in a running Qt application and checks the answer, the check box
 * flag and the clean-up. A blocking call returns only once its box is gone, so the reply is
 * arranged first: a polling timer finds the visible Qt box, or a single shot ends the skinned one.
 * Non-blocking boxes are answered directly, and queued events are pumped by hand before the
 * recorded answers are read. The switch for skinned boxes is shared by all forms, so the fixture
 * turns it off around each test. Skinned boxes count themselves in and out, which exposes a leaked
 * one.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "form_support.h"
#include "scl/message_box.h"

namespace Poker::scl
{

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_message_box_test
{
namespace
{

using test::CRecordingForm;
using zad::base::CStringUtf8;

// The visible Qt box on screen, or null.
QMessageBox* openBox()
{
    // A box that has a parent widget is still a window of its own, so Qt lists it here whether or
    // not it has an owner.
    for (QWidget* widget : QApplication::topLevelWidgets())
    {
        // The visibility test skips boxes that are already answered but not yet deleted.
        if (auto* box = qobject_cast<QMessageBox*>(widget); box != nullptr && box->isVisible())
            return box;
    }
    return nullptr;
}

// Runs `act` on the open box as soon as one shows (the blocking call runs its own loop).
void whenBoxOpens(std::function<void(QMessageBox*)> act)
{
    // The timer repeats because the box does not exist yet when this is called. Its ticks are
    // delivered by the event loop that the blocking call runs, so this must come before that call.
    auto* timer = new QTimer();
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        if (QMessageBox* box = openBox())
        {
            // Stopped before acting: the action may run events itself, and another tick would then
            // answer the same box twice.
            timer->stop();
            // Deletion is deferred because this code runs inside the timer's own signal; deleting
            // it at once would destroy the lambda, and the `act` it holds, while still in use.
            timer->deleteLater();
            act(box);
        }
    });
    timer->start();
}

// A skinned box of the dialog framework, as far as the library sees it: a dialog form that
// carries the box's data.
class CSkinnedBox : public CWidgetForm, public CMessageBoxFormData
{
public:
    CSkinnedBox(std::int32_t icon, const CStringUtf8& text, const CStringUtf8& caption, bool isQuestion,
                const CStringUtf8& checkText, bool checked, const CStringUtf8& okText, const CStringUtf8& noText,
                int* alive)
        : CMessageBoxFormData(icon, text, caption, isQuestion, checkText, checked, okText, noText), m_alive(alive)
    {
        // The counter belongs to the form that made the box, so it can still be read after the box
        // is gone. It must outlive the box, since the destructor writes to it.
        ++*m_alive;
    }
    ~CSkinnedBox() override { --*m_alive; }

private:
    int* m_alive;
};

// A form whose hook makes skinned boxes (or throws, or declines).
class CSkinningForm : public CRecordingForm
{
public:
    enum class Mode
    {
        Skinned,
        Throws,
        Declines
    };

    IForm* createMessageBoxForm(std::int32_t icon, const CStringUtf8& text, const CStringUtf8& caption,
                                bool isQuestion, const CStringUtf8& checkText, bool checked, const CStringUtf8& okText,
                                const CStringUtf8& noText) override
    {
        // Counted before the mode is looked at, so a call that throws or declines is counted too.
        // In both those modes no box is built and `alive` stays as it was.
        ++hookCalls;
        if (mode == Mode::Throws)
            throw std::runtime_error("broken skin");
        if (mode == Mode::Declines)
            return nullptr;
        // The form does not delete the box itself. `last` is not reset when the box dies, so it
        // may be followed only while that box is alive.
        last = new CSkinnedBox(icon, text, caption, isQuestion, checkText, checked, okText, noText, &alive);
        return last;
    }

    Mode mode = Mode::Skinned;
    int hookCalls = 0;
    int alive = 0;
    CSkinnedBox* last = nullptr;
};

class MessageBoxes : public testing::Test
{
protected:
    static void SetUpTestSuite() { test::ensureApplication("test_scl_message_box"); }
    void SetUp() override { setSkinnedMessageBoxes(false); }
    void TearDown() override
    {
        // A test's own forms are already destroyed here; the pumping then finishes deletions they
        // left queued, so the next test does not find an old box.
        setSkinnedMessageBoxes(false);
        onePass();
    }
    static void onePass()
    {
        // Handling an event can queue another call or deletion, so a few rounds are made to let
        // such chains run out.
        for (int i = 0; i < 3; ++i)
        {
            QCoreApplication::processEvents();
            // processEvents() alone does not carry out deleteLater() requests when no event loop
            // is running, so they are sent explicitly.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
};

TEST_F(MessageBoxes, BlockingAnswersAndCheckBox)
{
    CRecordingForm form;
    form.createTopLevel(nullptr);
    form.showWindow(true);

    const struct
    {
        bool question;
        QMessageBox::StandardButton pressed;
        std::int32_t answer;
        bool checkedAfter;  // starts false, the user ticks the box before answering
    } cases[] = {
        {true, QMessageBox::Yes, kBoxAnswerYes, true},
        {true, QMessageBox::No, kBoxAnswerNo, false},  // a refused answer leaves the flag alone
        {false, QMessageBox::Ok, kBoxAnswerOk, true},
    };
    for (const auto& c : cases)
    {
        QString shownText;
        Qt::TextFormat format = Qt::AutoText;
        // Capturing by reference is sound because the action runs inside the blocking call below,
        // while these locals are still in scope. Text and format are read before the click, which
        // ends the box.
        whenBoxOpens([&](QMessageBox* box) {
            shownText = box->text();
            format = box->textFormat();
            // The box is ticked in all the cases, so the flag differs by answer alone: Yes gives
            // true, while No leaves the caller's false.
            box->checkBox()->setChecked(true);
            box->button(c.pressed)->click();
        });
        bool checked = false;
        const std::int32_t answer =
            form.messageBox(4, CStringUtf8("<b>Leave</b> the table?"), CStringUtf8("Table"), c.question, false,
                            CStringUtf8("Do not ask again"), &checked, CStringUtf8(), CStringUtf8());
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(checked, c.checkedAfter);
        // Server texts are shown as they are, markup included.
        EXPECT_EQ(shownText, QStringLiteral("<b>Leave</b> the table?"));
        // text() returns the raw string under any format, so only this check shows that the tags
        // are not interpreted.
        EXPECT_EQ(format, Qt::PlainText);
        EXPECT_FALSE(form.hasMessageBoxes());
        EXPECT_EQ(openBox(), nullptr);
    }
}

TEST_F(MessageBoxes, AskQuestionIsTrueOnlyForYes)
{
    CRecordingForm form;
    form.createTopLevel(nullptr);
    form.showWindow(true);
    const struct
    {
        // NoButton stands for dismissing the box without pressing anything, which must count as
        // false just as No does.
        QMessageBox::StandardButton pressed;
        bool expected;
    } cases[] = {{QMessageBox::Yes, true}, {QMessageBox::No, false}, {QMessageBox::NoButton, false}};
    for (const auto& c : cases)
    {
        QString yesText;
        whenBoxOpens([&](QMessageBox* box) {
            yesText = box->button(QMessageBox::Yes)->text();
            if (c.pressed == QMessageBox::NoButton)
                box->reject();  // Escape or the close button
            else
                box->button(c.pressed)->click();
        });
        // The last argument replaces the caption of the Yes button, which is read back while the
        // box is still open.
        EXPECT_EQ(form.askQuestion(CStringUtf8("Sit out?"), CStringUtf8("Table"), CStringUtf8("Sure")), c.expected);
        EXPECT_EQ(yesText, QStringLiteral("Sure"));
    }
}

TEST_F(MessageBoxes, OwnerDeletedDuringRunAnswersNoOrCancel)
{
    for (bool question : {true, false})
    {
        bool destroyed = false;
        auto* form = new CRecordingForm(&destroyed);
        form->createTopLevel(nullptr);
        form->showWindow(true);
        // Becomes null by itself when the box is destroyed, so the box's end can be checked
        // without touching freed memory.
        QPointer<QMessageBox> seen;
        whenBoxOpens([&](QMessageBox* box) {
            seen = box;
            // The box is a child of the owner's window: it goes with the form.
            delete form;
        });
        bool checked = false;
        // The form dies while this call is still on the stack. From here on the test must not use
        // `form`, and the call has to return an answer without its owner.
        const std::int32_t answer = form->messageBox(2, CStringUtf8("Connection lost"), CStringUtf8(), question, false,
                                                     CStringUtf8("Remember"), &checked, CStringUtf8(), CStringUtf8());
        EXPECT_TRUE(destroyed);
        EXPECT_TRUE(seen.isNull());
        // With nobody left to answer, a question yields No and a plain notice yields Cancel.
        EXPECT_EQ(answer, question ? kBoxAnswerNo : kBoxAnswerCancel);
        EXPECT_FALSE(checked);
    }
}

TEST_F(MessageBoxes, HiddenFormShowsApplicationModalBoxWithoutOwner)
{
    CRecordingForm form;
    form.createTopLevel(nullptr);
    // A non-null marker that is never followed. If the action did not run, the null check below
    // would fail instead of passing by accident. The modality starts at another value for the same
    // reason.
    QWidget* parent = reinterpret_cast<QWidget*>(1);
    Qt::WindowModality modality = Qt::NonModal;
    whenBoxOpens([&](QMessageBox* box) {
        parent = box->parentWidget();
        modality = box->windowModality();
        box->button(QMessageBox::Ok)->click();
    });
    EXPECT_EQ(form.showError(CStringUtf8("Bad amount"), CStringUtf8("Cashier")), kBoxAnswerOk);
    EXPECT_EQ(parent, nullptr);
    EXPECT_EQ(modality, Qt::ApplicationModal);
}

TEST_F(MessageBoxes, SkinnedBoxesOnlyWhenSwitchedOn)
{
    CSkinningForm form;
    form.createTopLevel(nullptr);
    form.showWindow(true);

    // Off (the loader): the hook is not asked, a Qt box shows.
    whenBoxOpens([](QMessageBox* box) { box->button(QMessageBox::Ok)->click(); });
    // The form could supply a skinned box here, so a hook count of 0 shows that the switch alone
    // decides.
    EXPECT_EQ(form.showInformation(CStringUtf8("Hi"), CStringUtf8()), kBoxAnswerOk);
    EXPECT_EQ(form.hookCalls, 0);

    // A hook that throws or declines: the Qt box stands in.
    setSkinnedMessageBoxes(true);
    for (auto mode : {CSkinningForm::Mode::Throws, CSkinningForm::Mode::Declines})
    {
        form.mode = mode;
        whenBoxOpens([](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); });
        // The Yes click lands on a Qt box, so a true answer proves the fallback was shown and the
        // exception did not reach the caller.
        EXPECT_TRUE(form.askQuestion(CStringUtf8("Rebuy?"), CStringUtf8()));
        EXPECT_EQ(form.alive, 0);
    }
    // One call for each of the two modes; the earlier box with the switch off added none.
    EXPECT_EQ(form.hookCalls, 2);
}

TEST_F(MessageBoxes, SkinnedBlockingBoxMapsItsResult)
{
    setSkinnedMessageBoxes(true);
    CSkinningForm form;
    form.createTopLevel(nullptr);
    form.showWindow(true);

    // Codes passed to endModal() and the answers they become. The unknown code 42 maps to Cancel
    // even for a question, not to No.
    const struct
    {
        bool question;
        int result;
        std::int32_t answer;
        bool checkedAfter;
    } cases[] = {
        {true, 5, kBoxAnswerYes, true},      {true, 6, kBoxAnswerNo, false},
        {false, 1, kBoxAnswerOk, true},      {false, 0, kBoxAnswerCancel, false},
        {true, 42, kBoxAnswerCancel, false},
    };
    for (const auto& c : cases)
    {
        // Fires within the loop of the blocking call below, when the hook has already made the
        // box. endModal() then lets that call return.
        QTimer::singleShot(20, [&] {
            ASSERT_NE(form.last, nullptr);
            EXPECT_TRUE(form.hasMessageBoxes());
            CMessageBoxFormData& data = *form.last;
            EXPECT_EQ(std::string(data.text.c_str()), "Rebuy now?\n");
            // Set in each case, yet copied out only for the accepting results 5 and 1; after 6, 0
            // or 42 the caller's flag stays false.
            data.checked = 1;
            form.last->endModal(c.result);
        });
        bool checked = false;
        EXPECT_EQ(form.messageBox(4, CStringUtf8("Rebuy now?"), CStringUtf8(), c.question, false,
                                  CStringUtf8("Always"), &checked, CStringUtf8(), CStringUtf8()),
                  c.answer);
        EXPECT_EQ(checked, c.checkedAfter) << c.result;
        // The box must be released by the time the call returns, with no extra pumping of events.
        EXPECT_EQ(form.alive, 0);
        EXPECT_FALSE(form.hasMessageBoxes());
    }
}

TEST_F(MessageBoxes, SkinnedAsyncBoxDeliversItsResultAndIsReleased)
{
    setSkinnedMessageBoxes(true);
    CSkinningForm form;
    form.createTopLevel(nullptr);
    form.showWindow(true);

    std::vector<std::pair<int, bool>> answers;
    form.askQuestionAsyncEx(CStringUtf8("Leave?"), CStringUtf8(), CStringUtf8("Do not ask"), true,
                            [&](std::int32_t answer, bool checked) { answers.emplace_back(answer, checked); });
    ASSERT_NE(form.last, nullptr);
    EXPECT_EQ(form.alive, 1);
    EXPECT_TRUE(form.hasMessageBoxes());
    // The box was created ticked, so the false delivered later must come from this change and not
    // from the starting value.
    static_cast<CMessageBoxFormData&>(*form.last).checked = 0;
    form.last->endModal(6);
    // Delivery and release are checked only after queued events and deletions have run.
    onePass();
    EXPECT_EQ(answers, (std::vector<std::pair<int, bool>>{{6, false}}));
    EXPECT_EQ(form.alive, 0);
    EXPECT_FALSE(form.hasMessageBoxes());

    // Closed with the form's boxes: the callback runs once, the late finish finds nothing.
    answers.clear();
    form.showInformationAsync(CStringUtf8("Hi"), CStringUtf8(),
                              [&](std::int32_t answer, bool checked) { answers.emplace_back(answer, checked); });
    form.closeMessageBoxes();
    onePass();
    // A box closed by its form reports 0 and false. One entry, not two, shows that nothing is
    // delivered again during the pumping.
    EXPECT_EQ(answers, (std::vector<std::pair<int, bool>>{{0, false}}));
}

// The modeless boxes leave their owner taking input, skinned or Qt's; the plain non-blocking
// boxes made after them are window-modal again.
TEST_F(MessageBoxes, ModelessBoxesLeaveTheOwnerUsable)
{
    for (const bool skinned : {false, true})
    {
        SCOPED_TRACE(skinned ? "skinned" : "Qt box");
        setSkinnedMessageBoxes(skinned);
        CSkinningForm form;
        form.createTopLevel(nullptr);
        form.showWindow(true);
        auto shownBox = [&]() -> QWidget*
        {
            // The two kinds are found differently: a Qt box by searching the screen, a skinned one
            // through the form window of the last box made.
            if (!skinned)
                return openBox();
            return form.last != nullptr ? qobject_cast<QWidget*>(form.last->formWindow()->object()) : nullptr;
        };
        auto answer = [&](QWidget* box, bool yes)
        {
            // Both branches must lead to the same recorded numbers, 5 for Yes and 1 for OK, so the
            // expectations below serve both kinds.
            if (auto* qtBox = qobject_cast<QMessageBox*>(box))
                qtBox->button(yes ? QMessageBox::Yes : QMessageBox::Ok)->click();
            else
                form.last->endModal(yes ? 5 : 1);
            onePass();
        };
        std::vector<int> answers;
        const auto record = [&](std::int32_t given, bool) { answers.push_back(given); };

        form.askQuestionModelessAsync(CStringUtf8("Play the next game?"), CStringUtf8("Results"), record);
        onePass();
        QWidget* question = shownBox();
        ASSERT_NE(question, nullptr);
        EXPECT_TRUE(question->isVisible());
        EXPECT_EQ(question->windowModality(), Qt::NonModal);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        answer(question, true);

        // The answered skinned box may be deleted by now. Clearing the pointer makes shownBox()
        // return null if the next call creates nothing, instead of following a stale address.
        form.last = nullptr;
        form.showInformationModelessAsync(CStringUtf8("You are out of this game."), CStringUtf8("Results"), record);
        onePass();
        QWidget* information = shownBox();
        ASSERT_NE(information, nullptr);
        EXPECT_EQ(information->windowModality(), Qt::NonModal);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        answer(information, false);
        EXPECT_EQ(answers, (std::vector<int>{5, 1}));

        form.last = nullptr;
        form.askQuestionAsync(CStringUtf8("Leave?"), CStringUtf8(), record);
        onePass();
        QWidget* modal = shownBox();
        ASSERT_NE(modal, nullptr);
        EXPECT_NE(modal->windowModality(), Qt::NonModal);
        // A blocked owner means this very box is the active modal widget; after the modeless ones
        // there was none.
        EXPECT_EQ(QApplication::activeModalWidget(), modal);
        answer(modal, true);
        EXPECT_EQ(answers, (std::vector<int>{5, 1, 5}));
        EXPECT_FALSE(form.hasMessageBoxes());
    }
}

TEST_F(MessageBoxes, SkinnedDataOfOneLineGetsALineFeed)
{
    // A line feed is added only to a non-empty text that has none: "Rebuy?" becomes "Rebuy?\n",
    // while "End\n" does not get a second one and "" stays empty.
    const struct
    {
        const char* text;
        const char* stored;
    } cases[] = {{"Rebuy?", "Rebuy?\n"}, {"Two\nlines", "Two\nlines"}, {"", ""}, {"End\n", "End\n"}};
    for (const auto& c : cases)
    {
        const CMessageBoxFormData data(4, CStringUtf8(c.text), CStringUtf8("Caption"), true, CStringUtf8("Check"), true,
                                       CStringUtf8(), CStringUtf8());
        EXPECT_EQ(std::string(data.text.c_str()), c.stored);
        EXPECT_TRUE(data.isChecked());
        EXPECT_EQ(data.isQuestion, 1);
    }
}

TEST_F(MessageBoxes, ScreenSizeTurnsForLandscapeForms)
{
    CRecordingForm form;
    form.createTopLevel(nullptr);
    const CSize plain = screenSize(&form);
    // Guards the comparisons below, which would hold trivially if both sizes were zero.
    ASSERT_GT(plain.width, 0);
    form.setOrientation(2);
    const CSize landscape = screenSize(&form);
    EXPECT_GE(landscape.width, landscape.height);
    // The longer side becomes the width: a screen of 1080 by 1920 would count as 1920 wide, and
    // one already wider than tall keeps its width.
    EXPECT_EQ(std::max(plain.width, plain.height), landscape.width);
    const CScreenMargins margins = screenMargins(&form);
    EXPECT_EQ(margins.left + margins.top + margins.right + margins.bottom, 0);
}

}  // namespace
}  // namespace zad_message_box_test

}  // namespace Poker::scl
