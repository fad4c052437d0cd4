/*
 * Drives the skinned message box in three ways: built directly, made by the installed form
 * factory, and opened by a dialog that asks a question or reports an error. A box built directly
 * is answered by calling onClick with one of its buttons, and the result that reaches close is
 * kept for the test to compare, so no modal loop is needed. The fixture owns one such box at a
 * time and releases it before the skin is torn down. The dialog tests depend on two process-wide
 * settings, the form factory and the skinned flag, which have to be set before the box is asked
 * for and are reset after each test. The pixel numbers belong to the test skin's box: 400 x 220,
 * with five text rows of 20 pixels and a check box row of 30.
 */
#include "gui/message_box_dialog.h"

#include <memory>
#include <string>

#include <QApplication>
#include <QCoreApplication>
#include <QAbstractButton>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QWidget>
#include <QColor>
#include <QImage>
#include <utility>
#include <vector>
#include <gtest/gtest.h>

#include "app/ui_idiom.h"
#include "base/critical_section.h"
#include "config/core/string_bundle.h"
#include "scl/message_box.h"
#include "scl/screen_size.h"
#include "scl/widget_button.h"
#include "scl/widget_check_box.h"
#include "scl/widget_static.h"
#include "gui/skins_manager.h"
#include "tests/gui/test_skin_loader.h"
#include "tests/support/test_skin.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_message_box_dialog_test
{

namespace
{

using zad::base::CStringUtf8;
using Poker::gui::CMessageBoxDialog;
using Poker::gui::CResLoader;

class TestBox : public CMessageBoxDialog
{
public:
    // An empty okText leaves the box to its default button text, and an empty checkText gives a
    // box whose check box is hidden. The caption is passed as a string key, not as the title
    // itself.
    TestBox(CResLoader& loader, bool isQuestion, const char* text, const char* checkText, bool checked,
            const char* okText = "")
        : CMessageBoxDialog(nullptr, nullptr, 2, CStringUtf8(text), CStringUtf8("box.caption"), isQuestion,
                            CStringUtf8(checkText), checked, CStringUtf8(okText), CStringUtf8()),
          m_loader(loader)
    {
    }
    CResLoader& getResLoader() override { return m_loader; }
    void close(std::int32_t result) override
    {
        // Stored before the base class starts to close the box, so the answer is recorded before
        // anything the close sets off.
        closedWith = result;
        CMessageBoxDialog::close(result);
    }

    // Stays -1 until close runs; a second close would overwrite the first result.
    std::int32_t closedWith = -1;

private:
    // Only a reference: the loader belongs to the fixture, so the box has to be gone before the
    // fixture's base is torn down.
    CResLoader& m_loader;
};

class MessageBoxDialogTest : public skin_test::ClientSkinTest
{
protected:
    void SetUp() override
    {
        ClientSkinTest::SetUp();
        // One configured screen size for each test, so the expected positions do not depend on the
        // machine's display.
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(1920, 1080));
    }
    void TearDown() override
    {
        // The box goes first, while the loader it refers to is still set up. The factory and the
        // skinned flag are reset here and not in the tests that set them, because a failed ASSERT
        // leaves a test early and the next test would inherit them.
        box.reset();
        Poker::gui::setMessageBoxFormFactory(nullptr);
        Poker::scl::setSkinnedMessageBoxes(false);
        ClientSkinTest::TearDown();
    }

    // Builds the fixture's box with its controls but does not show it. The returned reference ends
    // with the next call or with box.reset().
    TestBox& make(bool isQuestion, const char* text, const char* checkText = "", bool checked = false,
                  const char* okText = "")
    {
        // The new box is constructed before the assignment deletes the former one, so two boxes
        // exist for a moment. References from an earlier call dangle afterwards.
        box = std::make_unique<TestBox>(m_loader, isQuestion, text, checkText, checked, okText);
        box->createDialog(nullptr);
        return *box;
    }

    // The rows the box's text takes in its text label, as the box measures it.
    std::int32_t textRows(const TestBox& b) const
    {
        Poker::scl::CSize measured;
        // The member text is named through its base because the box also inherits IWindow::text().
        // Width and font come from the label, so the count matches what the label has to hold.
        b.textLabel()->measureText(measured, b.Poker::scl::CMessageBoxFormData::text, b.textLabel()->designPosition.width, &b.textLabel()->font());
        // With rows of 20 pixels, a measured height of 41 needs 3 rows and a height of 40 needs 2.
        return CMessageBoxDialog::rowsNeeded(measured.height, 20);
    }

    static std::int32_t shownRows(const TestBox& b)
    {
        // Folded rows stay in rows() and are merely hidden, so the size of that list does not tell
        // how many are in use.
        std::int32_t shown = 0;
        for (const auto& row : b.rows())
            shown += row->isHidden() ? 0 : 1;
        return shown;
    }

    std::unique_ptr<TestBox> box;
};

TEST(MessageBoxRows, RowsNeededRoundsUp)
{
    struct Case
    {
        std::int32_t text;
        std::int32_t row;
        std::int32_t rows;
    };
    // The division rounds up: 41 / 20 gives 3, 40 / 20 gives 2. Empty or negative heights and a
    // row height of 0 give 0 rows. The largest 32-bit height gives 107374183, which a sum such as
    // text + row - 1 could not reach without overflowing.
    for (const Case& c : {Case{41, 20, 3}, Case{40, 20, 2}, Case{20, 20, 1}, Case{1, 20, 1}, Case{0, 20, 0},
                          Case{-5, 20, 0}, Case{41, 0, 0}, Case{2147483647, 20, 107374183}})
        EXPECT_EQ(CMessageBoxDialog::rowsNeeded(c.text, c.row), c.rows) << c.text << " / " << c.row;
}

TEST_F(MessageBoxDialogTest, OkModeShowsOnlyOkWithItsDefaultTextAndAnswersOne)
{
    TestBox& b = make(false, "One line");
    ASSERT_TRUE(b.isValid());
    EXPECT_EQ(b.getSkinNodeName(), CStringUtf8("/message_box"));
    // The five rows exist even though this text needs just one.
    ASSERT_EQ(b.rows().size(), 5u);
    EXPECT_FALSE(b.okButton()->isHidden());
    EXPECT_TRUE(b.yesButton()->isHidden());
    EXPECT_TRUE(b.noButton()->isHidden());
    EXPECT_TRUE(b.okButton()->button()->isDefault());
    // The qualified call reads the window title; an unqualified text would be ambiguous with the
    // message text of the form data.
    EXPECT_EQ(b.Poker::scl::IWindow::text(), b.getString("box.caption")) << "the caption key's text is the title";
    EXPECT_FALSE(b.iconLabel()->images().isEmpty()) << "row 2 of the icon grid";
    b.onClick(b.okButton());
    EXPECT_EQ(b.closedWith, CMessageBoxDialog::kResultOk);
}

TEST_F(MessageBoxDialogTest, YesNoModeHidesOkAndAnswersFiveOrSix)
{
    // Each round makes a fresh box, so closedWith starts at -1 again and the second answer cannot
    // be mistaken for the first.
    for (bool yes : {true, false})
    {
        // Yes takes the given text, else the default one.
        TestBox& b = make(true, "Sure?", "", false, yes ? "Go" : "");
        EXPECT_TRUE(b.okButton()->isHidden());
        EXPECT_FALSE(b.yesButton()->isHidden());
        EXPECT_FALSE(b.noButton()->isHidden());
        EXPECT_EQ(b.yesButton()->text(), yes ? CStringUtf8("Go") : b.getString("common-string.button.yes"));
        EXPECT_EQ(b.noButton()->text(), b.getString("common-string.button.no"));
        // Question mode moves the default mark from OK to Yes, so the hidden OK button must not
        // keep it.
        EXPECT_TRUE(b.yesButton()->button()->isDefault());
        EXPECT_FALSE(b.okButton()->button()->isDefault());
        b.onClick(yes ? b.yesButton() : b.noButton());
        EXPECT_EQ(b.closedWith, yes ? CMessageBoxDialog::kResultYes : CMessageBoxDialog::kResultNo);
    }
}

TEST_F(MessageBoxDialogTest, RowsTheTextDoesNotNeedFoldAwayWithTheUnusedCheckBox)
{
    struct Case
    {
        const char* text;
        const char* checkText;
    };
    // The cases vary one thing at a time: a short text, a text of three lines, and the short text
    // again with a check box.
    for (const Case& c : {Case{"One line", ""}, Case{"First\nSecond\nThird", ""}, Case{"One line", "Remember"}})
    {
        TestBox& b = make(false, c.text, c.checkText);
        const std::int32_t needed = textRows(b);
        ASSERT_GE(needed, 1);
        // The fold is computed from 5 - needed, so a text of more than five rows would make the
        // expected offsets meaningless.
        ASSERT_LE(needed, 5) << "the fixture's rows hold the text";
        EXPECT_EQ(shownRows(b), needed) << c.text;
        // One needed row folds 4 x 20 = 80 pixels. With the check box the bottom label then stands
        // at 170 - 80 = 90; without it 110 pixels fold and the label stands at 60.
        const std::int32_t folded = 20 * (5 - needed);
        const bool withCheck = std::string(c.checkText).empty() == false;
        EXPECT_EQ(b.checkBox()->isHidden(), !withCheck);
        // Without a check box its 30 pixels fold too and the bottom label is the anchor.
        const std::int32_t moved = withCheck ? folded : folded + 30;
        EXPECT_EQ(b.bottomLabel()->windowRect().top(), 170 - moved) << c.text;
        EXPECT_EQ(b.sectionOffset(), moved);
    }
}

// What the player sees: the box at its design width, its buttons captioned from the strings over
// their pictures at the bottom, the check box's picture, and dark text on the light background.
TEST_F(MessageBoxDialogTest, TheBoxReadsRightInOkAndQuestionModes)
{
    {
        // The braces release the lock before the first box is made, so no box is built while this
        // test holds the bundle.
        CStringBundleHolder& global = CStringBundle::globalInstance();
        zad::base::CCriticalSectionLock lock(global.lock);
        global.bundle.load(CStringUtf8((zad::test::testSkinContentPath() + "strings.txt").c_str()));
    }
    struct Case
    {
        bool question;
        const char* checkText;
        std::vector<const char*> captions;  // the shown buttons, left to right
    };
    for (const Case& c : {Case{false, "", {"OK"}}, Case{true, "Do not ask again", {"Yes", "No"}}})
    {
        TestBox& b = make(c.question, "Leave the table now?", c.checkText);
        ASSERT_TRUE(b.isValid());
        auto* widget = qobject_cast<QWidget*>(b.object());
        ASSERT_NE(widget, nullptr);
        widget->show();
        // Lets the shown window be laid out and painted before its size and pixels are read.
        QCoreApplication::processEvents();
        // One text row is kept: four rows fold, and the check box too when it has no text.
        const int folded = 4 * 20 + (std::string(c.checkText).empty() ? 30 : 0);
        EXPECT_EQ(widget->width(), 400);
        // Without a check box 110 pixels fold and 110 remain; with one, 80 fold and 140 remain.
        EXPECT_EQ(widget->height(), 220 - folded);
        const QImage picture = widget->grab().toImage();
        // The pixel reads below use widget coordinates, so the picture must have one pixel per
        // unit. On a scaled display grab() returns a larger image, and the test stops here.
        ASSERT_EQ(picture.height(), 220 - folded);

        std::vector<Poker::scl::CWidgetButton*> shown;
        // This order, Yes, OK, No, is the order in which the captions are listed in the cases.
        for (Poker::scl::CWidgetButton* button : {b.yesButton(), b.okButton(), b.noButton()})
            if (!button->isHidden())
                shown.push_back(button);
        ASSERT_EQ(shown.size(), c.captions.size());
        for (std::size_t i = 0; i < shown.size(); ++i)
        {
            EXPECT_EQ(shown[i]->button()->text().toStdString(), c.captions[i]);
            const QRect rect = shown[i]->button()->geometry();
            // The buttons' design top of 180 moves up by the fold: 70 for the OK box, 100 for the
            // question.
            EXPECT_EQ(rect.top(), 180 - folded) << c.captions[i] << " sits at the bottom";
            // The button's picture (the strip's first row) shows at its left edge.
            EXPECT_EQ(QColor(picture.pixel(rect.left() + 2, rect.top() + 2)), QColor(0xB0, 0x00, 0x00)) << c.captions[i];
        }
        if (!std::string(c.checkText).empty())
        {
            const QRect box = b.checkBox()->widget()->geometry();
            EXPECT_EQ(QColor(picture.pixel(box.left() + 4, box.top() + 4)), QColor(0x80, 0x90, 0xA8)) << "the check box's picture";
        }
        // The text: dark pixels on a light ground inside its label.
        const QRect text = b.textLabel()->widget()->geometry();
        int dark = 0;
        int light = 0;
        // Scans at most the first 20 pixels, the one row that the text keeps. Greys from 100 to
        // 200 count as neither dark nor light, so the smoothed edges of the letters do not matter.
        for (int y = text.top(); y < std::min(text.bottom(), text.top() + 20); ++y)
            for (int x = text.left(); x < text.right(); ++x)
            {
                const int grey = qGray(picture.pixel(x, y));
                dark += grey < 100 ? 1 : 0;
                light += grey > 200 ? 1 : 0;
            }
        EXPECT_GT(dark, 20) << "the message shows";
        EXPECT_GT(light, dark) << "on a light ground";
        // Here box is the fixture's member again; the rectangle of the same name ended with its
        // block.
        box.reset();
    }
    // The captions loaded above go again, under the lock, so that later tests do not read them.
    CStringBundleHolder& global = CStringBundle::globalInstance();
    zad::base::CCriticalSectionLock lock(global.lock);
    global.bundle.clear();
}

TEST_F(MessageBoxDialogTest, ClickingTheCheckBoxTwiceKeepsTheInitialState)
{
    TestBox& b = make(false, "Text", "Remember", true);
    EXPECT_TRUE(b.checkBox()->isChecked());
    b.checkBox()->setChecked(false, true);
    // Asks the box and not the control: a change made on the check box has to arrive in the state
    // that the box reports with its answer.
    EXPECT_FALSE(b.isChecked());
    b.checkBox()->setChecked(true, true);
    EXPECT_TRUE(b.isChecked());
    b.onClick(b.okButton());
    EXPECT_TRUE(b.isChecked());
}

TEST_F(MessageBoxDialogTest, PhonesReadTheirOwnNodeAndAtMostAHundredRows)
{
    // Set before make, so that the box reads the phone node when its controls are created.
    Poker::cc::setUiIdiom(Poker::cc::kIdiomPhone);
    std::string huge;
    for (int i = 0; i < 500; ++i)
        huge += "line\n";
    TestBox& b = make(false, huge.c_str());
    EXPECT_EQ(b.getSkinNodeName(), CStringUtf8("/message_box_xphone"));
    ASSERT_TRUE(b.isValid());
    EXPECT_EQ(b.rows().size(), static_cast<std::size_t>(CMessageBoxDialog::kMaxRows));
    EXPECT_EQ(shownRows(b), CMessageBoxDialog::kMaxRows) << "a huge text keeps every row, no more";
}

TEST_F(MessageBoxDialogTest, TheFactoryMakesTheBoxForADialogsForm)
{
    Poker::gui::installMessageBoxDialogFactory();
    // This owner never gets a window of its own; it serves as the object on which the factory is
    // called.
    TestBox owner(m_loader, false, "", "", false);
    Poker::scl::IForm* made =
        owner.createMessageBoxForm(1, CStringUtf8("Hello"), CStringUtf8("Title"), true, CStringUtf8(), false,
                                   CStringUtf8(), CStringUtf8());
    // The caller owns the form it gets. The cast below gives a second view of the same object and
    // must not delete it.
    std::unique_ptr<Poker::scl::IForm> owned(made);
    auto* dialog = dynamic_cast<CMessageBoxDialog*>(made);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->isQuestion, 1);
    // The form's text gains a line end: "Hello" is kept as "Hello\n".
    EXPECT_EQ(dialog->Poker::scl::CMessageBoxFormData::text, CStringUtf8("Hello\n"));
}

class OwnerDialog : public Poker::gui::CWidgetPokerDialog
{
public:
    explicit OwnerDialog(CResLoader& loader) : CWidgetPokerDialog(nullptr, nullptr, nullptr, false), m_loader(loader) {}
    CResLoader& getResLoader() override { return m_loader; }
    CStringUtf8 getSkinNodeName() const override { return "/test_dialog"; }
    CStringUtf8 getDialogId() const override { return "owner"; }

private:
    CResLoader& m_loader;
};

// Returns the first visible skinned box among the application's top-level windows, or null when
// there is none. The pointer is borrowed and may dangle once events run after an answer.
CMessageBoxDialog* shownBox()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
    {
        // A box answered a moment ago may still wait for its release.
        auto* box = dynamic_cast<CMessageBoxDialog*>(Poker::scl::IWindow::fromObject(widget));
        if (box != nullptr && widget->isVisible())
            return box;
    }
    return nullptr;
}

TEST_F(MessageBoxDialogTest, ADialogsSkinnedQuestionIsTheBoxAndReportsTheCheckBox)
{
    Poker::gui::CClientSkinsManager& client = Poker::gui::CClientSkinsManager::instance();
    // A box from the factory has no loader override as TestBox has, so the client's shared skin
    // manager is loaded here.
    client.loadSkin(CStringUtf8((zad::test::testSkinContentPath() + "skins/client/base").c_str()));
    Poker::gui::installMessageBoxDialogFactory();
    Poker::scl::setSkinnedMessageBoxes(true);
    OwnerDialog owner(m_loader);
    owner.createTopLevel(nullptr);
    owner.showWindow(true);

    std::vector<std::pair<int, bool>> answers;
    // The check box starts checked and is cleared below, so a false in the answer shows that the
    // current state is reported and not the initial one.
    owner.askQuestionAsyncEx(CStringUtf8("Leave?"), CStringUtf8(), CStringUtf8("Do not ask"), true,
                             [&](std::int32_t answer, bool checked) { answers.emplace_back(answer, checked); });
    CMessageBoxDialog* b = shownBox();
    ASSERT_NE(b, nullptr);
    // The box deletes itself after the answer, so b must not be used then. The QPointer turns null
    // when the object is destroyed and can be tested at any time.
    const QPointer<QObject> shown = b->object();
    EXPECT_TRUE(b->okButton()->isHidden());
    b->checkBox()->setChecked(false, true);
    b->onClick(b->noButton());
    // The answer may come at once; the box is released from the event loop after it, and its
    // widget goes with the deferred deletes.
    for (int i = 0; i < 5 && (answers.empty() || !shown.isNull()); ++i)
    {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // Deferred deletes are sent explicitly because processEvents alone may leave them waiting
        // when no outer event loop is running.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // A single pair: No answers 6, and the callback ran once.
    EXPECT_EQ(answers, (std::vector<std::pair<int, bool>>{{6, false}}));
    EXPECT_TRUE(shown.isNull()) << "the answered box is released";
}

TEST_F(MessageBoxDialogTest, AFurtherButtonStandsBesideOkAndAnswersOfItsOwn)
{
    TestBox& b = make(false, "No location", "", false);
    // Set before the controls are made, as the form does with the boxes it makes.
    TestBox further(m_loader, false, "No location", "", false);
    further.extraText = CStringUtf8("Settings");
    further.createDialog(nullptr);
    ASSERT_TRUE(further.isValid());
    // With an extra text the box borrows its two question buttons: Yes takes the OK caption and No
    // takes the extra one. The real OK button stays hidden although this is no question.
    EXPECT_TRUE(further.okButton()->isHidden());
    EXPECT_FALSE(further.yesButton()->isHidden());
    EXPECT_FALSE(further.noButton()->isHidden());
    EXPECT_EQ(further.yesButton()->button()->text().toStdString(), skin_test::text(further.getString("common-string.button.ok")));
    EXPECT_EQ(further.noButton()->button()->text(), QStringLiteral("Settings"));
    EXPECT_TRUE(further.yesButton()->button()->isDefault());
    further.onClick(further.noButton());
    // The same control answers No in a question, but here it gives the extra result, so the result
    // depends on the mode and not on the button alone.
    EXPECT_EQ(further.closedWith, Poker::scl::kBoxResultExtra);
    // Without one: OK alone.
    EXPECT_FALSE(b.okButton()->isHidden());
    EXPECT_TRUE(b.noButton()->isHidden());
}

TEST_F(MessageBoxDialogTest, ADialogsErrorBoxWithAFurtherButtonAnswersWhichWasPressedInBothKindsOfBox)
{
    Poker::gui::CClientSkinsManager& client = Poker::gui::CClientSkinsManager::instance();
    client.loadSkin(CStringUtf8((zad::test::testSkinContentPath() + "skins/client/base").c_str()));
    Poker::gui::installMessageBoxDialogFactory();
    OwnerDialog owner(m_loader);
    owner.createTopLevel(nullptr);
    owner.showWindow(true);
    struct Case
    {
        bool skinned;
        bool pressFurther;
        std::int32_t answer;
    };
    // Both kinds of box must give the same answers: the extra result for the further button, 1 for
    // OK.
    for (const Case& c : {Case{true, true, Poker::scl::kBoxResultExtra}, Case{true, false, 1},
                          Case{false, true, Poker::scl::kBoxResultExtra}, Case{false, false, 1}})
    {
        SCOPED_TRACE(std::to_string(c.skinned) + std::to_string(c.pressFurther));
        Poker::scl::setSkinnedMessageBoxes(c.skinned);
        std::vector<std::int32_t> answers;
        owner.showErrorAsyncWithButton(CStringUtf8("No location"), CStringUtf8("Vantor Poker"), CStringUtf8("Settings"),
                                       [&](std::int32_t answer, bool) { answers.push_back(answer); });
        if (c.skinned)
        {
            CMessageBoxDialog* b = shownBox();
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(b->noButton()->button()->text(), QStringLiteral("Settings"));
            // In the skinned box the Yes control stands for OK.
            b->onClick(c.pressFurther ? b->noButton() : b->yesButton());
        }
        else
        {
            QMessageBox* box = nullptr;
            for (QWidget* widget : QApplication::topLevelWidgets())
            {
                // Boxes of earlier rounds may still exist while hidden, so visibility picks the
                // current one.
                if (auto* found = qobject_cast<QMessageBox*>(widget); found != nullptr && found->isVisible())
                    box = found;
            }
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->icon(), QMessageBox::Critical);
            QAbstractButton* further = nullptr;
            for (QAbstractButton* button : box->buttons())
            {
                if (button->text() == QStringLiteral("Settings"))
                    further = button;
            }
            ASSERT_NE(further, nullptr);
            (c.pressFurther ? further : box->button(QMessageBox::Ok))->click();
        }
        // Gives the answer and the release of the box time to run before the next round opens
        // another.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        EXPECT_EQ(answers, std::vector<std::int32_t>{c.answer});
        EXPECT_FALSE(owner.hasMessageBoxes());
    }
    // The form's next box has no further button.
    Poker::scl::setSkinnedMessageBoxes(false);
    owner.showErrorAsync(CStringUtf8("Plain"), CStringUtf8("Vantor Poker"), nullptr);
    for (QWidget* widget : QApplication::topLevelWidgets())
    {
        if (auto* plain = qobject_cast<QMessageBox*>(widget); plain != nullptr && plain->isVisible())
        {
            // One button shows that the earlier "Settings" text was not carried over to this box.
            EXPECT_EQ(plain->buttons().size(), 1);
            plain->button(QMessageBox::Ok)->click();
        }
    }
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_FALSE(owner.hasMessageBoxes());
}

}  // namespace

}  // namespace zad_message_box_dialog_test
