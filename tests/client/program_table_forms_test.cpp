// The program's table forms under a real table window: a server text at the table places the
// real text panel on the window's table skin and replaces it with the next one, on both back
// ends; the window's boxes are the real skinned box, answered modally and without blocking.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QQuickWindow>
#include <QTimer>
#include <QWidget>

#include "base/critical_section.h"
#include "client/program_table_forms.h"
#include "config/core/string_bundle.h"
#include "datamodel/notification.h"
#include "gui/poker_dialog.h"
#include "gui/poker_panel.h"
#include "gui/skin_color.h"
#include "history/table_game_selector_dialog.h"
#include "history/table_game_selector_panel.h"
#include "lobby/dialogs/custom_text_message_panel.h"
#include "lobby/dialogs/skinnable_message_box_dialog.h"
#include "datamodel/notification_types.h"
#include "protocol/gamestate/client_game_state.h"
#include "scl/quick_window.h"
#include "table/dialogs/question_dialog.h"
#include "table/gamedata/game_data_helper_base.h"
#include "scl/widget_button.h"
#include "scl/widget_static.h"
#include "tests/support/test_skin.h"
#include "tests/table/common/table_common_window.h"

namespace
{

using namespace commontest;
using Poker::forms::CSkinnableMessageBoxDialog;
using Poker::forms::CTableMessageBox;
using Poker::forms::ICustomTextMessagePanel;
using Poker::forms::ITableForms;
using zad::base::CStringUtf8;

// The window is opened for this table and the server texts name it as their object, so the two
// have to stay equal.
constexpr std::uint32_t kTable = 33;

// Runs the event loop until the condition holds, for 3 seconds at most, then returns the
// condition's final value. Showing, closing and answering a box may need further event passes, so
// the tests wait with this before they check.
bool spinUntil(const std::function<bool()>& done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 3000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

// Finds the box by its type among the top-level widgets, whichever code opened it. The visibility
// test matters: a closed box can still be listed until it is deleted, and would otherwise pass for
// an open one.
CSkinnableMessageBoxDialog* shownBox()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
    {
        auto* box = dynamic_cast<CSkinnableMessageBoxDialog*>(Poker::scl::IWindow::fromObject(widget));
        if (box != nullptr && widget->isVisible())
            return box;
    }
    return nullptr;
}

// Serves both back ends by looking at the object behind the window: a Quick window is grabbed
// through its own helper, a widget through grab(). Anything else gives a null image, which the
// caller checks. Pending events run first so that the picture shows the current state.
QImage grabbed(Poker::scl::IWindow& window)
{
    QCoreApplication::processEvents();
    if (auto* quick = qobject_cast<QQuickWindow*>(window.object()))
        return Poker::scl::grabQuickWindow(*quick);
    if (auto* widget = qobject_cast<QWidget*>(window.object()))
        return widget->grab().toImage();
    return QImage();
}

// The base class depends on the template parameter, so the tests have to reach inherited members
// through this->; a bare open() would not be looked up there.
template <typename End>
class ProgramTableFormsTest : public CommonWindowTest<End>
{
protected:
    void SetUp() override
    {
        {
            CStringBundleHolder& global = CStringBundle::globalInstance();
            // The bundle is global, so the lock covers just the load and is released at the end of
            // the inner block, before the scene's texts are added again.
            zad::base::CCriticalSectionLock lock(global.lock);
            global.bundle.load(CStringUtf8((zad::test::testSkinContentPath() + "strings.txt").c_str()));
        }
        // The load replaced the scene's texts the harness gave.
        scenetest::addTexts();
    }
    void TearDown() override
    {
        // Closes a box that a failed test left open, so that shownBox() in the next test does not
        // find it.
        if (CSkinnableMessageBoxDialog* box = shownBox())
            qobject_cast<QWidget*>(box->object())->close();
        QCoreApplication::processEvents();
        // Closed windows may wait in deleteLater; sending the deferred deletes removes them now
        // and not in the middle of the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    std::unique_ptr<Poker::cdm::CNotification> serverText(const char* text, std::int32_t seconds)
    {
        auto n = std::make_unique<Poker::cdm::CNotification>(73);
        n->setObjectId(kTable);
        // The seconds share one integer with a bit above them: 45 is 0x2D, so the parameter is
        // 0x2002D, and the panel is expected to read 45 out of it. Seconds must stay below
        // 0x20000, or they would run into that bit.
        n->setIntParam(0x20000 | seconds);
        n->setTag(text);
        return n;
    }

    // Holding this member is what puts the program's forms in place for the test;
    // ITableForms::installed() is then expected to be non-null.
    Poker::main::CProgramTableFormsInstall install;
};
// Each test below runs once per back end, in the same process, so state left behind by the first
// run is seen by the second.
TYPED_TEST_SUITE(ProgramTableFormsTest, BothEnds, EndNames);

TYPED_TEST(ProgramTableFormsTest, AServerTextAtTheTableShowsTheRealPanelOnTheTableSkin)
{
    auto window = this->open(commonTable(kTable));
    window->showCustomTextMessage(*this->serverText("Seat open at <b>table 33</b>", 45));
    Poker::gui::IPokerPanel* first = window->m_customTextMessagePanel;
    ASSERT_NE(first, nullptr);
    auto* panel = dynamic_cast<ICustomTextMessagePanel*>(first->panelDialog());
    ASSERT_NE(panel, nullptr);
    // The owner decides which skin the panel draws from; sharing the window's owner ties it to
    // this table's skin, which the colour check below confirms.
    EXPECT_EQ(panel->owner(), window->skinOwner());
    EXPECT_EQ(panel->remainingSeconds(), 45);
    EXPECT_FALSE(panel->animated());
    ASSERT_NE(first->panelWindow(), nullptr);
    EXPECT_TRUE(spinUntil([&] { return !first->panelWindow()->isHidden(); }));
    // The table skin's panel colours (the client skin's differ).
    EXPECT_EQ(panel->backgroundColor(), Poker::gui::parseSkinColor("#402020"));
    const QImage picture = grabbed(*window);
    ASSERT_FALSE(picture.isNull());
    // The back end's name is part of the file name, so the second run does not overwrite the first
    // one's picture.
    picture.save(QString::fromUtf8(::testing::TempDir().c_str()) + "program_table_text_" + TypeParam::kName +
                 ".png");

    // The next text replaces it.
    window->showCustomTextMessage(*this->serverText("Second", 20));
    // The panel is fetched from the window again because the first pointer belongs to the panel
    // just replaced and must not be used any more.
    ASSERT_NE(window->m_customTextMessagePanel, nullptr);
    auto* second = dynamic_cast<ICustomTextMessagePanel*>(window->m_customTextMessagePanel->panelDialog());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->remainingSeconds(), 20);
    // One entry for the new panel and a list of size one together show that the old panel was
    // taken off the window's list, not merely covered.
    EXPECT_EQ(std::count(window->panels().begin(), window->panels().end(), window->m_customTextMessagePanel), 1);
    EXPECT_EQ(window->panels().size(), 1u);
}

TYPED_TEST(ProgramTableFormsTest, TheWindowsBoxesAreTheSkinnedBox)
{
    auto window = this->open(commonTable(kTable));
    CTableMessageBox box;
    box.skinNode = "/tourskinmsgbox";
    box.text = "Knocked out: bounty $5";
    box.caption = "Table 33";
    ITableForms* forms = ITableForms::installed();
    ASSERT_NE(forms, nullptr);

    // The callback writes here by reference, possibly much later than the call that takes it, so
    // the list has to outlive the box.
    std::vector<std::pair<std::int32_t, bool>> answers;
    // Returns without waiting for the player; the answer arrives through the callback while events
    // are pumped below.
    forms->showMessageBoxAsync(*window, box, [&answers](std::int32_t r, bool c) { answers.emplace_back(r, c); });
    ASSERT_TRUE(spinUntil([] { return shownBox() != nullptr; }));
    CSkinnableMessageBoxDialog* shown = shownBox();
    EXPECT_EQ(std::string(shown->getSkinNodeName().c_str()), "/tourskinmsgbox");
    EXPECT_EQ(std::string(shown->messageLabel()->text().c_str()), "Knocked out: bounty $5");
    const QImage picture = qobject_cast<QWidget*>(shown->object())->grab().toImage();
    picture.save(QString::fromUtf8(::testing::TempDir().c_str()) + "program_table_box_" + TypeParam::kName +
                 ".png");
    shown->okButton()->click();
    ASSERT_TRUE(spinUntil([&] { return !answers.empty(); }));
    // OK is reported as result 1 with the second value false.
    EXPECT_EQ(answers[0], std::make_pair(1, false));
    // The first box must be gone before the modal part starts, or the timer's search could find it
    // and press its button again.
    ASSERT_TRUE(spinUntil([] { return shownBox() == nullptr; }));

    // Modal: answered by the player's OK while it runs.
    QTimer::singleShot(0, [] {
        // The timer is queued before the modal call because that call returns only after an
        // answer. It fires inside the box's own event loop, waits there until the box is visible
        // and presses OK. If no box appears within 3 seconds the press is skipped, and the null
        // check prevents a crash.
        spinUntil([] { return shownBox() != nullptr; });
        if (CSkinnableMessageBoxDialog* open = shownBox())
            open->okButton()->click();
    });
    EXPECT_TRUE(forms->showMessageBox(*window, box));
}

// A table window in the phone layout shows the played-games selector as its touch panel, one at a
// time, on the table skin's phone node; the desktop layout gets no panel.
TYPED_TEST(ProgramTableFormsTest, APhoneTableShowsTheSelectorPanelInsideItself)
{
    auto window = this->open(commonTable(kTable));
    ITableForms* forms = ITableForms::installed();
    ASSERT_NE(forms, nullptr);
    // Searches the window's children afresh at each call, so the result follows panels being added
    // and removed.
    const auto selectorPanels = [&] {
        std::vector<Poker::forms::ITableGameSelectorPanel*> found;
        for (Poker::scl::IWindow* child : window->childWindows())
            if (auto* panel = dynamic_cast<Poker::forms::ITableGameSelectorPanel*>(child))
                found.push_back(panel);
        return found;
    };
    // The layout is switched before the selector is asked for, since it decides between the touch
    // panel and the desktop form.
    window->gameData()->setPhoneLayout(true);
    forms->showGameSelector(*window, kTable, 0, 2);
    forms->showGameSelector(*window, kTable, 0, 2);
    // Two requests were made above, and the second must not stack another panel on the first.
    ASSERT_EQ(selectorPanels().size(), 1u);
    Poker::forms::ITableGameSelectorPanel* panel = selectorPanels().front();
    EXPECT_EQ(panel->data().table(), kTable);
    EXPECT_EQ(panel->data().seatShift(), 2);
    EXPECT_EQ(std::string(dynamic_cast<Poker::gui::IPokerDialog*>(panel)->getSkinNodeName().c_str()),
              "/tablegameselector_xphone");
    // The phone layout must not open the desktop dialog as well.
    EXPECT_EQ(Poker::forms::CTableGameSelectorDialog::instance(), nullptr);
    // Closes the panel the way a tap does, by reporting a click on its own close button. The panel
    // may be deleted while events run afterwards, so the pointer is not used again.
    panel->onClick(panel->closeButton());
    ASSERT_TRUE(spinUntil([&] { return selectorPanels().empty(); }));

    window->gameData()->setPhoneLayout(false);
    forms->showGameSelector(*window, kTable, 0, 0);
    EXPECT_TRUE(selectorPanels().empty());
    // The desktop selector has a single shared instance. It is closed here if one was opened,
    // because one left over would fail the null check above when the test runs for the next back
    // end.
    if (auto* dialog = Poker::forms::CTableGameSelectorDialog::instance())
        dialog->close(0);
}

// The add-on the room refused because the player's money did not cover it (notification 57 of
// kind 'A' for the window's tournament, the player seated): the program opens the add-on
// question over the table window, on its skin node and with its question, without modality.
TYPED_TEST(ProgramTableFormsTest, AnAddOnRefusedForLackOfMoneyOpensTheAddOnQuestionOverTheWindow)
{
    constexpr std::uint32_t kTournament = 9001;
    auto window = this->open(commonTable(kTable, kTournament));
    ASSERT_TRUE(window->isValid());
    Poker::gui::CGameDataHelperBase* helper = window->Poker::gui::ITableDialogBase::gameData();
    // Sized from the table's own seat count, which has to be above 2 for the seat filled in next.
    auto state = std::make_shared<Poker::CClientGameState>(helper->tableInfo().m_seats);
    state->seats[2].id = 1001;
    // The seat's id alone does not say which seat is the client's; this index points the state at
    // seat 2, so the player counts as seated.
    state->clientIdx = 2;
    state->tableId = window->tableKey();
    helper->setGameState(state);
    // Looks for a visible question only, so the same search serves both to wait for it to open and
    // to wait for it to close.
    const auto shownQuestion = []() -> Poker::forms::CQuestionDialog* {
        for (QWidget* widget : QApplication::topLevelWidgets())
        {
            auto* question = dynamic_cast<Poker::forms::CQuestionDialog*>(Poker::scl::IWindow::fromObject(widget));
            if (question != nullptr && widget->isVisible())
                return question;
        }
        return nullptr;
    };

    Poker::cdm::CNotification refused(Poker::cdm::NTRebuyRefused);
    // The notification names the tournament, not the table; the window matches because it was
    // opened with the same tournament id, 9001.
    refused.setObjectId(kTournament);
    refused.setIntParam('A');
    refused.setTag("Not enough money for the add-on");
    window->handleNotification(refused);
    ASSERT_TRUE(spinUntil([&] { return shownQuestion() != nullptr; })) << "no add-on question";
    Poker::forms::CQuestionDialog* question = shownQuestion();
    EXPECT_EQ(std::string(question->getSkinNodeName().c_str()), "/addon_with_not_enough_money");
    EXPECT_FALSE(question->commentLabel()->text().empty());
    auto* widget = qobject_cast<QWidget*>(question->object());
    ASSERT_NE(widget, nullptr);
    // A modal question would block input to the table while the player decides.
    EXPECT_FALSE(widget->isModal());
    widget->grab().toImage().save(QString::fromUtf8(::testing::TempDir().c_str()) + "program_table_addon_question_" +
                                  TypeParam::kName + ".png");
    widget->close();
    EXPECT_TRUE(spinUntil([&] { return shownQuestion() == nullptr; }));
}

}  // namespace
