// The exit panel on the table test skin's "/table_exit_panel": its buttons and texts, the choice
// handed to the table window after the click has returned, and the presses that hide it, on both
// back ends.

#include <QtTest/QTest>

#include "app/ui_idiom.h"
#include "scl/form.h"
#include "table/panels/exit/table_exit_panel.h"
#include "tests/table/panels/combinations/panel_host_support.h"

namespace
{

using namespace insurancetest;
using Poker::forms::ITableExitPanel;

// The table window's click handler: the control id of each button it gets, and whether the panel
// had hidden itself by then.
struct OwnerClicks : Poker::scl::IButtonEvents
{
    // Adds one entry to both lists on every call, so ids[i] and panelHidden[i] describe the same
    // click. A null button, or one without a window, is recorded as -100, which makes a bad call
    // fail the comparison of ids instead of crashing.
    void onClick(Poker::scl::IButton* button) override
    {
        Poker::scl::IWindow* window = button != nullptr ? button->buttonWindow() : nullptr;
        ids.push_back(window != nullptr ? window->controlId() : -100);
        // Read while the callback runs, so the entry tells whether the panel was hidden at the
        // moment of the hand-over, not at the end of the test.
        panelHidden.push_back(panel != nullptr && panel->hiding);
    }
    Poker::gui::IPokerPanel* panel = nullptr;
    std::vector<std::int32_t> ids;
    std::vector<bool> panelHidden;
};

class ExitPanelTest : public InsuranceFixture
{
public:
    // Gives the panel the address of the fixture's clicks member. That object must therefore stay
    // in place as long as the panel may call it.
    template <typename HostBase>
    ITableExitPanel* open(HostDialog<HostBase>& owner)
    {
        ITableExitPanel* panel = paneltest::placedPanel<ITableExitPanel>(
            owner, [&] { return ITableExitPanel::createInstance(owner, &clicks); });
        // A cast across the panel's bases. It yields null for a null panel, so the callers check
        // the returned pointer before they use the helpers below.
        clicks.panel = dynamic_cast<Poker::gui::IPokerPanel*>(panel);
        return panel;
    }
    OwnerClicks clicks;
};

Poker::scl::IWindow& formOf(ITableExitPanel* panel)
{
    // The result is dereferenced without a check, so the panel must be non-null and must also be
    // an IWindow.
    return *dynamic_cast<Poker::scl::IWindow*>(panel);
}

bool hiding(ITableExitPanel* panel)
{
    return dynamic_cast<Poker::gui::IPokerPanel*>(panel)->hiding;
}

std::int32_t resultOf(ITableExitPanel* panel)
{
    return dynamic_cast<Poker::scl::IForm*>(panel)->modalResult();
}

// A free function, so a failing ASSERT leaves only this function. It is the last call in both
// tests that use it, and nothing runs after an early return.
template <typename HostBase>
void showsItsChoices(ExitPanelTest& test, const char* name)
{
    auto owner = paneltest::shownHost<HostBase>(test.skin());
    ITableExitPanel* panel = test.open(*owner);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(dynamic_cast<Poker::gui::IPokerDialog*>(panel)->getSkinNodeName(), CStringUtf8("/table_exit_panel"));
    EXPECT_EQ(dynamic_cast<Poker::gui::IPokerDialog*>(panel)->getCaptionText(), CStringUtf8("Leave the table?"));
    struct Row
    {
        Poker::scl::IButton* button;
        std::int32_t id;
        const char* text;
        Poker::scl::CPosition place;
    };
    const Row rows[] = {
        {panel->lobbyButton(), 11612, "View lobby", Poker::scl::CPosition(16, 24, 120, 32)},
        {panel->leaveButton(), 7, "Leave table", Poker::scl::CPosition(144, 24, 120, 32)},
        {panel->cancelButton(), 0, "Cancel", Poker::scl::CPosition(100, 80, 80, 24)},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.text);
        Poker::scl::IWindow* window = row.button->buttonWindow();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->controlId(), row.id);
        EXPECT_EQ(str(window->text()), row.text);
        EXPECT_EQ(window->windowRect(), row.place);
    }
    ASSERT_NE(panel->textBackground()->staticWindow(), nullptr);
    // The wait comes before the grab so that pending show and paint events can be handled first.
    spinFor(400);
    const QImage picture = owner->grabbed();
    keepPicture(picture, std::string("exit_panel_") + name);
    // The lobby button's green over the text background.
    EXPECT_EQ(picture.pixelColor(30, 30), QColor("#306030"));
    // This point lies inside the text background, which starts at (8, 8), but left of and above
    // the lobby button at (16, 24), so the background's own colour is seen.
    EXPECT_EQ(picture.pixelColor(12, 12), QColor("#2C3C4C"));
}

TEST_F(ExitPanelTest, ShowsItsThreeChoicesOnTheTableSkinWidgets)
{
    showsItsChoices<Poker::gui::CWidgetPokerDialog>(*this, "widgets");
}

TEST_F(ExitPanelTest, ShowsItsThreeChoicesOnTheTableSkinQuick)
{
    showsItsChoices<Poker::gui::CQuickPokerDialog>(*this, "quick");
}

template <typename HostBase>
void handsTheChoiceOverLater(ExitPanelTest& test)
{
    struct Case
    {
        const char* name;
        // A pointer to the getter, not to a button: each case opens a new panel, and the button
        // has to come from that one.
        Poker::scl::IButton* (ITableExitPanel::*button)() const;
        std::vector<std::int32_t> reaches;
    };
    const Case cases[] = {
        {"lobby", &ITableExitPanel::lobbyButton, {11612}},
        {"leave", &ITableExitPanel::leaveButton, {7}},
        {"cancel", &ITableExitPanel::cancelButton, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Assigned in place: the records and the old panel pointer are cleared while the address
        // handed to the panels stays the same.
        test.clicks = OwnerClicks();
        auto owner = paneltest::shownHost<HostBase>(test.skin());
        ITableExitPanel* panel = test.open(*owner);
        ASSERT_NE(panel, nullptr);
        // The handler is called directly and no events are processed before the checks below, so
        // an empty list there proves the hand-over is deferred.
        panel->onClick((panel->*c.button)());
        // Hidden at once; the owner hears of it only once the click has returned.
        EXPECT_TRUE(hiding(panel));
        EXPECT_EQ(resultOf(panel), 0);
        EXPECT_TRUE(test.clicks.ids.empty());
        spinFor(100);
        // Lobby gives exactly {11612} and leave {7}. Cancel gives an empty list even after the
        // wait, so it never reaches the owner.
        EXPECT_EQ(test.clicks.ids, c.reaches);
        for (bool hidden : test.clicks.panelHidden)
            EXPECT_TRUE(hidden);
    }
}

TEST_F(ExitPanelTest, LobbyAndLeaveReachTheTableWindowAfterTheClickWidgets)
{
    handsTheChoiceOverLater<Poker::gui::CWidgetPokerDialog>(*this);
}

TEST_F(ExitPanelTest, LobbyAndLeaveReachTheTableWindowAfterTheClickQuick)
{
    handsTheChoiceOverLater<Poker::gui::CQuickPokerDialog>(*this);
}

TEST_F(ExitPanelTest, APressOutsideTheTextHidesItOnlyWhenTheSkinHasTheText)
{
    {
        auto owner = paneltest::shownHost<Poker::gui::CWidgetPokerDialog>(skin());
        ITableExitPanel* panel = open(*owner);
        ASSERT_NE(panel, nullptr);
        auto* widget = dynamic_cast<QWidget*>(formOf(panel).object());
        ASSERT_NE(widget, nullptr);
        // Inside the text background (8, 8, 264 x 64): nothing.
        QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(200, 60));
        // The background ends at x 272 and y 72, and the leave button above the point ends at y
        // 56, so (200, 60) hits the text area and no button.
        EXPECT_FALSE(hiding(panel));
        // Below it: hidden with 0, and nothing reaches the table window.
        QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(20, 100));
        // At y 100 the point is past the background's end at 72, and x 20 is left of the cancel
        // button, which starts at 100. The press therefore lands on the bare panel.
        EXPECT_TRUE(hiding(panel));
        EXPECT_EQ(resultOf(panel), 0);
        // A choice is handed over late, so the list is checked only after a wait; an immediate
        // check could miss a call still on its way.
        spinFor(50);
        EXPECT_TRUE(clicks.ids.empty());
    }
    // The phone node has no text background: a press anywhere leaves the panel open.
    Poker::cc::setUiIdiom(Poker::cc::kIdiomPhone);
    auto owner = paneltest::shownHost<Poker::gui::CWidgetPokerDialog>(skin());
    ITableExitPanel* panel = open(*owner);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(dynamic_cast<Poker::gui::IPokerDialog*>(panel)->getSkinNodeName(),
              CStringUtf8("/table_exit_panel_xphone"));
    // A missing window and an invalid one both count as no text background. The null test comes
    // first because isValid() is called through the pointer.
    EXPECT_EQ(panel->textBackground()->staticWindow() != nullptr &&
                  panel->textBackground()->staticWindow()->isValid(),
              false);
    QTest::mouseClick(dynamic_cast<QWidget*>(formOf(panel).object()), Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_FALSE(hiding(panel));
    EXPECT_NE(panel->cancelButton()->buttonWindow(), nullptr);
}

}  // namespace
