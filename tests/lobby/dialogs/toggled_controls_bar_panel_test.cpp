/*
 * Puts a real bar panel into a lobby window and checks which of its two button sets shows, where
 * the buttons stand and what is painted there. The fixture builds the lobby, place() makes the bar
 * and waits until it has settled, and the tests on the sets then hand it the lobby's buttons.
 * Slides are driven by setting the animation's time, so their middle and end are checked without
 * waiting. Pixels are read from a picture of the whole lobby, in which the bar stands at (20,
 * 100).
 */
#include "lobby/dialogs/toggled_controls_bar_panel.h"

#include <QAbstractAnimation>
#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "gui/poker_dialogs_holder.h"
#include "gui/poker_panel.h"
#include "gui/res_loader.h"
#include "scl/qt_view_stack_animator_base.h"
#include "scl/view_stack_controller.h"
#include "scl/widget_button.h"
#include "tests/lobby/dialogs/dialogs_test_support.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_toggled_controls_bar_panel_test
{

namespace
{

using dialogstest::CStringUtf8;
using dialogstest::spinUntil;
using Poker::forms::CToggledControlsBarPanel;
using Poker::scl::CWidgetButton;

// The lobby of the test: four game buttons of its own, two for each set of the bar.
class Lobby : public Poker::gui::CWidgetPokerDialog, public Poker::gui::CPokerDialogsHolder
{
public:
    Lobby() : CWidgetPokerDialog(nullptr, nullptr, nullptr, false)
    {
        // The fixture's unique_ptr owns the lobby and resets it after destroyWindow(), so the
        // window must not delete itself.
        setAutoDelete(false);
        // setupControls() dereferences all four buttons, so they have to exist before it runs.
        for (auto& button : buttons)
            button = std::make_unique<CWidgetButton>(nullptr, false, false);
    }
    CStringUtf8 getSkinNodeName() const override { return "/games_bar_host"; }
    CStringUtf8 getDialogId() const override { return "lobby"; }
    void setupControls() override
    {
        CWidgetPokerDialog::setupControls();
        const char* names[] = {"/btn_a", "/btn_b", "/btn_c", "/btn_d"};
        // Ids run from 100 to 103 and the nodes lie under the host's own: for i = 2 the button
        // gets id 102 and "/games_bar_host/btn_c".
        for (int i = 0; i < 4; ++i)
            getResLoader().applyButtonProperties(this, 100 + i, getSkinNodeName() + names[i], 0, CStringUtf8(),
                                                 *buttons[i], CStringUtf8(), true);
    }
    // The bar is given plain pointers to these buttons, so they have to outlive it.
    std::unique_ptr<CWidgetButton> buttons[4];
};

QRect geometryOf(Poker::scl::IWindow& window)
{
    // The rectangle is relative to the parent widget: once a button has moved into the bar, these
    // are the bar's coordinates.
    return qobject_cast<QWidget*>(window.object())->geometry();
}

// Runs the switch's slide to `fraction` of its length, without waiting.
void stepSlide(CToggledControlsBarPanel& bar, double fraction)
{
    // A failed ASSERT leaves only this helper; the calling test runs on.
    Poker::scl::CViewStackController* animator = bar.switchAnimator();
    ASSERT_NE(animator, nullptr);
    QAbstractAnimation* group = animator->animator()->group();
    ASSERT_NE(group, nullptr);
    // At 1.0 the time equals the total duration, which stops the group, so the end of the switch
    // is handled before this call returns.
    group->setCurrentTime(static_cast<int>(group->totalDuration() * fraction));
}

class GamesBarTest : public dialogstest::DialogsTest
{
protected:
    void SetUp() override
    {
        DialogsTest::SetUp();
        lobby = std::make_unique<Lobby>();
        lobby->createTopLevel(nullptr);
        lobby->showWindow(true);
    }
    void TearDown() override
    {
        // The panel goes first, while the lobby's window and the buttons it points to still exist;
        // the lobby object goes last.
        lobby->destroyPanel(shown);
        lobby->destroyWindow();
        lobby.reset();
        DialogsTest::TearDown();
    }
    CToggledControlsBarPanel* place()
    {
        shown = lobby->createPanel(
            lobby.get(), [] { return new CToggledControlsBarPanel(nullptr, nullptr, "/games_bar"); }, false, false);
        // The result is null if the panel is of another type, so callers assert on it before use.
        auto* bar = dynamic_cast<CToggledControlsBarPanel*>(shown);
        if (bar != nullptr)
        {
            shown->showPanel();
            auto* widget = qobject_cast<QWidget*>(bar->object());
            // Shown once the panel's own appearance has ended.
            spinUntil([bar, widget] {
                // Settled means visible, at its final place and not sliding; a missing animator
                // counts as not sliding.
                return !bar->isHidden() && widget->pos() == QPoint(20, 100) &&
                       (bar->switchAnimator() == nullptr || !bar->switchAnimator()->isAnimating());
            });
            // Carries out the deletions still queued by deleteLater(), so leftovers of the
            // appearance are gone before a test looks at the bar.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        return bar;
    }
    QImage picture(const char* name)
    {
        const QImage image = qobject_cast<QWidget*>(lobby->object())->grab().toImage();
        // The variable's value is put straight before the name, so a directory in it has to end
        // with a separator; unset, the picture lands in the working directory.
        image.save(QString::fromLocal8Bit(qgetenv("ZAD_PICTURES")) + name);
        return image;
    }
    CWidgetButton& button(int i) { return *lobby->buttons[i]; }

    std::unique_ptr<Lobby> lobby;
    // The panel last made by place(), kept so that TearDown can hand it back to the lobby.
    Poker::gui::IPokerPanel* shown = nullptr;
};

TEST_F(GamesBarTest, AddedControlsMoveIntoTheBarAtTheSamePlaceOnScreen)
{
    CToggledControlsBarPanel* bar = place();
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->isCollapsed()) << "More keeps the skin's visibility";
    bar->addControl(&button(0), true);
    bar->addControl(&button(1), true);
    // The collapsed set alone leaves nothing to switch to, so isCollapsed() stays false until
    // expanded controls are there too.
    EXPECT_FALSE(bar->isCollapsed()) << "no expanded set: no More";
    bar->addControl(&button(2), false);
    bar->addControl(&button(3), false);
    EXPECT_TRUE(bar->isCollapsed());
    QWidget* barWidget = qobject_cast<QWidget*>(bar->object());
    // Both sets use the same two places: buttons 0 and 2 share x 20, buttons 1 and 3 share x 90,
    // and only visibility tells them apart.
    const QRect expected[] = {{20, 8, 60, 24}, {90, 8, 60, 24}, {20, 8, 60, 24}, {90, 8, 60, 24}};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(qobject_cast<QWidget*>(button(i).object())->parentWidget(), barWidget) << i;
        EXPECT_EQ(geometryOf(button(i)), expected[i]) << i;
        EXPECT_EQ(button(i).isHidden(), i >= 2) << i;
    }
    EXPECT_TRUE(bar->isInCollapsedSet(&button(0)));
    EXPECT_FALSE(bar->isInExpandedSet(&button(0)));
    EXPECT_TRUE(bar->isInExpandedSet(&button(3)));
    EXPECT_FALSE(bar->isInCollapsedSet(bar->moreButton()));
    const QImage collapsed = picture("games_bar_collapsed.png");
    // The middle of button 0: 20 + 20 + 30 = 70 across and 100 + 8 + 12 = 120 down. Button 1
    // starts 70 further right, hence 140.
    EXPECT_EQ(collapsed.pixelColor(70, 120).name(), QString("#123456"));
    EXPECT_EQ(collapsed.pixelColor(140, 120).name(), QString("#40c060"));
    EXPECT_EQ(collapsed.pixelColor(300, 120).name(), QString("#304050")) << "the bar";
    bar->clearControls();
    EXPECT_FALSE(bar->isInCollapsedSet(&button(0)));
    EXPECT_FALSE(button(0).isHidden()) << "cleared controls stay as they are";
}

TEST_F(GamesBarTest, SwitchesWithoutAnimationShowOneSetAndOneButton)
{
    CToggledControlsBarPanel* bar = place();
    ASSERT_NE(bar, nullptr);
    for (int i = 0; i < 4; ++i)
        bar->addControl(&button(i), i < 2);
    bar->expand(false);
    EXPECT_FALSE(bar->isCollapsed());
    EXPECT_TRUE(bar->moreButton()->isHidden());
    EXPECT_FALSE(bar->lessButton()->isHidden());
    // Buttons 0 and 1 were added to the collapsed set, so expanding hides exactly these two.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(button(i).isHidden(), i < 2) << i;
    EXPECT_TRUE(bar->switchAnimator() == nullptr || !bar->switchAnimator()->isAnimating());
    const QImage expanded = picture("games_bar_expanded.png");
    // The same two points as in the collapsed picture now show buttons 2 and 3.
    EXPECT_EQ(expanded.pixelColor(70, 120).name(), QString("#a0a0a0"));
    EXPECT_EQ(expanded.pixelColor(140, 120).name(), QString("#20a040"));
    bar->expand(false);
    EXPECT_FALSE(bar->isCollapsed()) << "expanding twice changes nothing";
    bar->collapse(false);
    EXPECT_TRUE(bar->isCollapsed());
    EXPECT_TRUE(bar->lessButton()->isHidden());
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(button(i).isHidden(), i >= 2) << i;
}

TEST_F(GamesBarTest, SlidesMoveTheSetsAndLeaveEveryControlOnItsPlace)
{
    CToggledControlsBarPanel* bar = place();
    ASSERT_NE(bar, nullptr);
    for (int i = 0; i < 4; ++i)
        bar->addControl(&button(i), i < 2);
    bar->collapse(true);
    EXPECT_TRUE(bar->switchAnimator() == nullptr || !bar->switchAnimator()->isAnimating()) << "already collapsed";

    // More: the collapsed set slides out over the left edge, the expanded set in from the right.
    bar->onClick(bar->moreButton());
    ASSERT_NE(bar->switchAnimator(), nullptr);
    Poker::scl::CViewStackController* first = bar->switchAnimator();
    bar->expand(true);
    EXPECT_EQ(bar->switchAnimator(), first) << "a switch under way is not started twice";
    stepSlide(*bar, 0.5);
    // Both buttons rest at x 20, so at half time one has to be left of it and the other right of
    // it.
    EXPECT_LT(geometryOf(button(0)).x(), 20) << "leaving to the left";
    EXPECT_GT(geometryOf(button(2)).x(), 20) << "arriving from the right";
    EXPECT_FALSE(button(2).isHidden());
    stepSlide(*bar, 1.0);
    EXPECT_FALSE(bar->isCollapsed());
    EXPECT_EQ(bar->switchAnimator(), nullptr) << "the switch's animator is let go";
    const QRect places[] = {{20, 8, 60, 24}, {90, 8, 60, 24}, {20, 8, 60, 24}, {90, 8, 60, 24}};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(button(i).isHidden(), i < 2) << i;
        EXPECT_EQ(geometryOf(button(i)), places[i]) << i;
    }
    // The hidden More button has to be back at its resting place as well, or the next collapse
    // would show it displaced.
    EXPECT_EQ(geometryOf(*bar->moreButton()), QRect(340, 8, 50, 24));
    EXPECT_TRUE(bar->moreButton()->isHidden());
    // Lets events queued by the finished slide run before the opposite one starts.
    QCoreApplication::sendPostedEvents();
    dialogstest::spinFor(50);

    // Less: the other way round.
    bar->onClick(bar->lessButton());
    stepSlide(*bar, 0.5);
    EXPECT_GT(geometryOf(button(2)).x(), 20) << "leaving to the right";
    EXPECT_LT(geometryOf(button(0)).x(), 20) << "arriving from the left";
    stepSlide(*bar, 1.0);
    EXPECT_TRUE(bar->isCollapsed());
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(button(i).isHidden(), i >= 2) << i;
        EXPECT_EQ(geometryOf(button(i)), places[i]) << i;
    }
    EXPECT_EQ(geometryOf(*bar->lessButton()), QRect(340, 8, 50, 24));
    const QImage collapsed = picture("games_bar_after_slides.png");
    EXPECT_EQ(collapsed.pixelColor(70, 120).name(), QString("#123456"));
}

TEST_F(GamesBarTest, AnotherButtonSaysItIsNotHandled)
{
    CToggledControlsBarPanel* bar = place();
    ASSERT_NE(bar, nullptr);
    std::vector<std::string> boxes;
    QTimer answering;
    // The message box is modal and holds onClick() until it is answered. This timer ticks inside
    // the box's own event loop, notes the text and closes it; ticks without a box do nothing.
    QObject::connect(&answering, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr)
            return;
        boxes.push_back(box->text().toStdString());
        box->done(QMessageBox::Ok);
    });
    answering.start(20);
    bar->onClick(&button(0));
    answering.stop();
    // Comparing the whole list also proves that just one box appeared.
    EXPECT_EQ(boxes, std::vector<std::string>{"Not handled!"});
}

}  // namespace

}  // namespace zad_toggled_controls_bar_panel_test
