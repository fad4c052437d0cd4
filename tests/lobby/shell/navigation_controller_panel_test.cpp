/*
 * Tests a navigation panel that keeps a stack of pages under a bar with a back button, a right
 * button and a connection indicator. Pages report closes, deletions and button calls to one log in
 * the fixture, and the tests compare that log with the stack size and the state of the controls. A
 * test first places a panel with its root page in the host through nav(), then adds pages with
 * push() or pushBare(), and then clicks, closes or resizes by calling the panel directly. The
 * fixture's tear-down destroys the panels that are still alive before it lets the host go. The
 * last tests grab the screen and compare single pixels for the widgets and the quick back ends.
 */
#include "lobby/shell/navigation_controller_panel.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include "base/exception.h"
#include "lobby/shell/connection_state_indicator.h"
#include "tests/lobby/shell/shell_test_support.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_navigation_controller_panel_test
{

namespace
{

using namespace shelltest;
using Poker::forms::CNavigationControllerPanelImpl;
using Poker::forms::INavigationControllerPanel;
using Poker::forms::INavigationControllerPanelEvents;
using Poker::gui::CQuickPokerDialog;
using Poker::gui::CQuickPokerPanel;
using Poker::gui::CWidgetPokerDialog;
using Poker::gui::CWidgetPokerPanel;
using Poker::scl::CViewStackController;
using ViewInfo = Poker::scl::CViewStackViewInfo;

// What the pages saw: closes with their result, deletions, and the navigation calls.
struct PageLog
{
    // Each entry is the page's name, a space and the close result, such as "root -1".
    std::vector<std::string> closed;
    std::vector<std::string> deleted;
    std::vector<std::string> calls;
};

// A page that is a panel (a form), on its own node.
template <typename PanelBase>
class Page : public Skinned<PanelBase>
{
public:
    Page(SkinAccess skin, const char* node, std::string name, PageLog& log)
        : Skinned<PanelBase>(skin, nullptr, nullptr, nullptr, true), m_node(node), m_name(std::move(name)), m_log(log)
    {
    }
    // The destructor writes to the log, so the log must outlive the page; the order of entries
    // shows the order in which a stack deletes its pages.
    ~Page() override { m_log.deleted.push_back(m_name); }
    CStringUtf8 getSkinNodeName() const override { return m_node; }
    CStringUtf8 getDialogId() const override { return m_node; }
    void onClose(std::int32_t result) override
    {
        m_log.closed.push_back(m_name + " " + std::to_string(result));
        Skinned<PanelBase>::onClose(result);
    }

protected:
    CStringUtf8 m_node;
    std::string m_name;
    // A reference to the fixture's log. Tests empty the log by assigning a new PageLog to it,
    // which keeps this reference valid for pages that are still alive.
    PageLog& m_log;
};

// A page that takes part in the navigation.
class EventsPage : public Page<CWidgetPokerPanel>, public INavigationControllerPanelEvents
{
public:
    EventsPage(SkinAccess skin, const char* node, std::string name, PageLog& log, bool agree)
        : Page<CWidgetPokerPanel>(skin, node, std::move(name), log), m_agree(agree)
    {
    }
    // The answer steers the panel: true lets it go on to pop the page or hide itself, false leaves
    // the stack and the panel as they are.
    bool onBackButton(INavigationControllerPanel*, CViewStackController*) override
    {
        m_log.calls.push_back(m_name + " back");
        return m_agree;
    }
    void onRightButton(INavigationControllerPanel*, CViewStackController*) override
    {
        m_log.calls.push_back(m_name + " right");
    }

private:
    bool m_agree;
};

// A page that hears button clicks only.
class ClickPage : public Page<CWidgetPokerPanel>, public Poker::scl::IButtonEvents
{
public:
    using Page<CWidgetPokerPanel>::Page;
    void onClick(Poker::scl::IButton* button) override
    {
        // Compares the sender with the button the test expects. A wrong sender is logged as
        // "click?", so a test that looks for "clicks click" checks the argument as well as the
        // call.
        m_log.calls.push_back(m_name + (button == clicked ? " click" : " click?"));
    }
    // Set by the test after the page is pushed and before the click. While it is null, a click
    // from a real button is logged as "click?".
    Poker::scl::IButton* clicked = nullptr;
};

// The navigation panel on a node of the tests.
template <typename PanelBase>
class TestNav : public Skinned<CNavigationControllerPanelImpl<PanelBase>>
{
public:
    using Base = Skinned<CNavigationControllerPanelImpl<PanelBase>>;
    TestNav(SkinAccess skin, Poker::cdm::CClientDataModel* model, Poker::scl::IWindow* root, ViewInfo* info,
            const char* node)
        : Base(skin, model, nullptr, root, info, nullptr), m_node(node)
    {
    }
    // An empty node falls back to the panel's own choice, which depends on the UI idiom; the other
    // nodes let a test pick a skin variant.
    CStringUtf8 getSkinNodeName() const override { return m_node.empty() ? Base::getSkinNodeName() : m_node; }

private:
    CStringUtf8 m_node;
};

// The back title is what the back button shows while the next page is on top, not this page
// itself: a root with "dlg.nav.home-back" gives "Home" once a second page is pushed. The right
// title belongs to the page's own right button, and an empty one hides that button. The result is
// a plain new object that the caller must hand on.
ViewInfo* item(const char* title, const char* back = "", const char* right = "")
{
    return new ViewInfo{CStringUtf8(title), CStringUtf8(back), CStringUtf8(right)};
}

// Dereferences the cast at once, so the panel must not be null; the tests assert that before they
// come here.
Poker::gui::IPokerDialog& dialogOf(INavigationControllerPanel* nav)
{
    return *dynamic_cast<Poker::gui::IPokerDialog*>(nav);
}

Poker::gui::IPokerPanel* panelOf(INavigationControllerPanel* nav)
{
    return dynamic_cast<Poker::gui::IPokerPanel*>(nav);
}

class NavigationPanelTest : public ShellTest
{
public:
    void SetUp() override
    {
        ShellTest::SetUp();
        m_host = std::make_unique<HostDialog<CWidgetPokerDialog>>(skin());
        m_host->createTopLevel(nullptr);
        m_host->showWindow(true);
    }
    void TearDown() override
    {
        // A panel that hid itself after a back click may already be gone, so each pointer is
        // checked with isAlive before use. The panels must go while the host still exists, because
        // the host destroys them.
        for (Poker::gui::IPokerPanel* panel : m_panels)
            if (Poker::gui::IPokerPanel::isAlive(panel))
                m_host->destroyPanel(panel);
        m_host.reset();
        ShellTest::TearDown();
    }

    // The panel placed in the host; `root` null gives a panel without pages.
    template <typename PanelBase = CWidgetPokerPanel, typename Host = HostDialog<CWidgetPokerDialog>>
    INavigationControllerPanel* nav(Host& host, Poker::scl::IWindow* root, ViewInfo* info, bool rootCanGoBack,
                                    const char* node = "")
    {
        // The result is null when the set-up of the panel fails, for example on a node without a
        // back button, and nav() passes that null on to the test.
        Poker::gui::IPokerPanel* made = host.createPanel(
            &host,
            [&]() -> Poker::gui::IPokerPanel* {
                // The root goes in through setRootView and not through the constructor, because
                // this constructor has no argument for rootCanGoBack. Without a root nobody takes
                // the view info, so it is deleted here.
                auto* panel = new TestNav<PanelBase>(skin(), &model(), nullptr, nullptr, node);
                if (root != nullptr)
                    panel->setRootView(root, info, rootCanGoBack);
                else
                    delete info;
                return panel;
            },
            false, false);
        if (made == nullptr)
            return nullptr;
        made->panelWindow()->showWindow(true);
        // Only panels of the fixture's own host are remembered for the tear-down. The addresses
        // are compared as void pointers because Host can be another type, as with the quick host,
        // whose panel the drawing test destroys itself.
        if (static_cast<void*>(&host) == static_cast<void*>(m_host.get()))
            m_panels.push_back(made);
        return dynamic_cast<INavigationControllerPanel*>(made);
    }
    INavigationControllerPanel* nav(Poker::scl::IWindow* root, ViewInfo* info, bool rootCanGoBack = false,
                                    const char* node = "")
    {
        return nav<>(*m_host, root, info, rootCanGoBack, node);
    }

    Page<CWidgetPokerPanel>* page(const char* node, const char* name)
    {
        return new Page<CWidgetPokerPanel>(skin(), node, name, log);
    }

    // A new page made inside the view area and pushed without animation.
    template <typename P>
    P* push(INavigationControllerPanel* panel, P* made, ViewInfo* info)
    {
        // The page is already allocated by the caller, so the creator only returns it. It has to
        // be built as a child of the view area before the stack gets it.
        Poker::gui::IPokerPanel* placed = dialogOf(panel).createPanel(
            win(panel->viewArea), [&]() -> Poker::gui::IPokerPanel* { return made; }, false, false);
        EXPECT_EQ(placed, made);
        panel->viewStack->push(made, info, false);
        return made;
    }
    // A window that is no form, made inside the view area and pushed.
    Poker::scl::IWindow* pushBare(INavigationControllerPanel* panel, ViewInfo* info)
    {
        // A label stands in as the plainest window: it is neither a form nor a receiver of
        // navigation calls or clicks, so the panel has nobody to ask when it is on top. It also
        // writes nothing to the log.
        Poker::scl::IStatic* label = Poker::scl::IStatic::createInstance(0, nullptr);
        m_loader.applyStaticProperties(win(panel->viewArea), -1, "/nav_page_plain", 0, CStringUtf8(), *label);
        Poker::scl::IWindow* window = win(label);
        panel->viewStack->push(window, info, false);
        return window;
    }
    void settle(INavigationControllerPanel* panel)
    {
        // A missing stack ends the wait too, so the condition cannot run into a null pointer. The
        // extra spin lets the event loop run on after the animation, before a test looks at which
        // pages were deleted.
        spinUntil([&] { return panel->viewStack == nullptr || !panel->viewStack->isAnimating(); });
        spinFor(20);
    }

    // Declared before the host and so destroyed after it, since pages still write here from their
    // destructors.
    PageLog log;
    std::unique_ptr<HostDialog<CWidgetPokerDialog>> m_host;
    // Plain pointers without ownership. A test that destroys its panel by hand clears the list
    // first.
    std::vector<Poker::gui::IPokerPanel*> m_panels;
};

TEST_F(NavigationPanelTest, NodeAndDialogIdFollowTheIdiomAndTheRootTitle)
{
    INavigationControllerPanel* first = nav(page("/nav_page", "root"), item("dlg.nav.home"));
    ASSERT_NE(first, nullptr);
    // The dialog id is the node name, a tab and the root's title, so two panels on the same node
    // still get different ids.
    EXPECT_EQ(str(dialogOf(first).getSkinNodeName()), "/navigationcontroller");
    EXPECT_EQ(str(dialogOf(first).getDialogId()), "/navigationcontroller\tHome && Away") << "a single & doubled";
    INavigationControllerPanel* second = nav(page("/nav_page", "other"), item("dlg.nav.second"));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(str(dialogOf(second).getDialogId()), "/navigationcontroller\tSecond page");

    // Unbuilt panels: the phone node, an empty root title without a root.
    Poker::cc::setUiIdiom(Poker::cc::kIdiomPhone);
    // Built without a host, skin node or root: the names must work before any set-up, and the
    // stack is still null. The idiom is changed only after the two placed panels were checked,
    // since it alters the node name.
    CNavigationControllerPanelImpl<CWidgetPokerPanel> phone(&model(), nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(str(phone.getSkinNodeName()), "/navigationcontroller_xphone");
    EXPECT_EQ(str(phone.getDialogId()), "/navigationcontroller_xphone\t");
    EXPECT_EQ(phone.viewStack, nullptr);
    // kind() tells the back ends apart: the widgets panel makes controls of kind 0, the quick
    // panel controls of kind 1.
    EXPECT_EQ(win(phone.backButton)->kind(), 0);
    CNavigationControllerPanelImpl<CQuickPokerPanel> quick(&model(), nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(win(quick.backButton)->kind(), 1);
    EXPECT_EQ(win(quick.viewArea)->kind(), 1);
}

TEST_F(NavigationPanelTest, TheBarShowsTheTopPagesTitlesAndTheBackButtonOnlyWithSomewhereToGo)
{
    INavigationControllerPanel* panel = nav(page("/nav_page", "root"), item("dlg.nav.home", "dlg.nav.home-back"));
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(win(panel->navigationBar)->isValid());
    ASSERT_TRUE(win(panel->rightButton)->isValid());
    Poker::scl::IWindow* back = win(panel->backButton);
    EXPECT_FALSE(back->isVisible()) << "one page, the root cannot go back";
    EXPECT_FALSE(win(panel->rightButton)->isVisible()) << "no right title";

    push(panel, page("/nav_page_plain", "second"), item("dlg.nav.second", "dlg.nav.second-back", "dlg.nav.right"));
    settle(panel);
    EXPECT_TRUE(back->isVisible());
    // The words come from the root's back title, although the second page has one of its own; that
    // one would show only with a third page above it.
    EXPECT_EQ(str(back->text()), "Home");
    EXPECT_TRUE(win(panel->rightButton)->isVisible());
    EXPECT_EQ(str(win(panel->rightButton)->text()), "Edit");
    // The framework's caption refresh keeps the stack's title.
    dialogOf(panel).updateCaption();
    EXPECT_EQ(str(dialogOf(panel).getCaptionText()), "Second page");

    // The pop must undo both buttons: one page is left, and the root's item has no right title.
    panel->viewStack->pop(false);
    settle(panel);
    EXPECT_FALSE(back->isVisible());
    EXPECT_FALSE(win(panel->rightButton)->isVisible());
}

// A page titled by a string of the lobby's menu bar shows its words without the menu's mnemonic;
// another title keeps its "&" as written.
TEST_F(NavigationPanelTest, APageTitledByAMenuStringShowsItWithoutTheMnemonic)
{
    // The caption shows a single "&" in "Home & Away", while the dialog id doubles it for the same
    // title.
    const struct
    {
        const char* key;
        const char* shown;
    } cases[] = {
        {"dlg.mainlobby.menu.options.display-currency", "Display currency"},
        {"dlg.mainlobby.menu.options.animation", "Animation"},
        {"dlg.nav.home", "Home & Away"},
    };
    for (const auto& c : cases)
    {
        INavigationControllerPanel* panel = nav(page("/nav_page", "root"), item("dlg.nav.second"));
        ASSERT_NE(panel, nullptr);
        // The tested title sits on the second page, over a root titled "Second page", so a caption
        // taken from the wrong page cannot match.
        push(panel, page("/nav_page_plain", "second"), item(c.key));
        settle(panel);
        dialogOf(panel).updateCaption();
        EXPECT_EQ(str(dialogOf(panel).getCaptionText()), c.shown) << c.key;
    }
}

TEST_F(NavigationPanelTest, ASkinWithoutTheOptionalNodesStillNavigates)
{
    INavigationControllerPanel* panel =
        nav(page("/nav_page_plain", "root"), item("dlg.nav.home", "dlg.nav.home-back"), false, "/nav_cases/bare");
    ASSERT_NE(panel, nullptr);
    // The control objects exist even when their nodes are absent; only isValid() tells that they
    // have no window.
    EXPECT_FALSE(win(panel->navigationBar)->isValid());
    EXPECT_FALSE(win(panel->rightButton)->isValid());
    EXPECT_FALSE(win(panel->connectionState)->isValid()) << "no page asks for an indicator";
    push(panel, page("/nav_page_plain", "second"), item("dlg.nav.second", "", "dlg.nav.right"));
    settle(panel);
    EXPECT_TRUE(win(panel->backButton)->isVisible());
    EXPECT_EQ(str(win(panel->backButton)->text()), "Home");
    // With two pages the click pops one and leaves the root. The caption refresh after it must
    // also cope with the absent indicator.
    panel->onClick(panel->backButton.get());
    EXPECT_EQ(panel->viewStack->views().size(), 1u);
    dialogOf(panel).updateCaption();

    // Without a back button there is no panel.
    EXPECT_EQ(nav(page("/nav_page_plain", "lost"), item("dlg.nav.home"), false, "/nav_cases/no_back"), nullptr);
    // createPanel answered the failure with null. Applying the properties directly lets the
    // exception through, so its type can be checked.
    TestNav<CWidgetPokerPanel>* direct =
        new TestNav<CWidgetPokerPanel>(skin(), &model(), nullptr, nullptr, "/nav_cases/no_back");
    EXPECT_THROW(m_loader.applyPanelProperties(m_host.get(), -1, 0, *direct), zad::base::xml::EXmlNullNode);
    Poker::gui::IPokerPanel* asPanel = direct;
    // A panel whose set-up threw is still a whole object, and it is destroyed through the host
    // like the others.
    m_host->destroyPanel(asPanel);
}

TEST_F(NavigationPanelTest, OnlyAnAbsentOrExactTrueUseTextKeepsTheBackTexts)
{
    struct Case
    {
        const char* node;
        const char* backText;
    };
    // The root has a back title in each case, so an empty text can only come from the node. The
    // button itself stays visible either way.
    const Case cases[] = {
        {"/navigationcontroller", "Home"}, {"/nav_cases/text_true", "Home"}, {"/nav_cases/text_false", ""},
        {"/nav_cases/text_upper", ""},     {"/nav_cases/text_one", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.node);
        INavigationControllerPanel* panel =
            nav(page("/nav_page_plain", "root"), item("dlg.nav.home", "dlg.nav.home-back"), false, c.node);
        ASSERT_NE(panel, nullptr);
        push(panel, page("/nav_page_plain", "second"), item("dlg.nav.second"));
        EXPECT_EQ(str(win(panel->backButton)->text()), c.backText);
        EXPECT_TRUE(win(panel->backButton)->isVisible());
    }
}

TEST_F(NavigationPanelTest, BackAsksTheTopPageThenPopsOrHidesThePanel)
{
    enum class Top
    {
        Agrees,
        Refuses,
        Form,
        Bare,
    };
    struct Case
    {
        const char* name;
        Top top;
        bool pushed;  // a second page above the root
        bool rootCanGoBack;
        std::size_t pagesAfter;
        bool hides;
        std::vector<std::string> calls;
    };
    // The page is asked first and its refusal wins: a refusing root that can go back neither pops
    // nor hides. With agreement, or a page that cannot be asked, two pages become one, and a lone
    // root hides the panel only if it can go back. A hiding panel still holds its root, hence one
    // page after. The rows with a pushed page come first, because a hiding panel goes later by
    // itself and may log its deletion during a later row.
    const Case cases[] = {
        {"page agrees", Top::Agrees, true, false, 1, false, {"top back"}},
        {"page refuses", Top::Refuses, true, false, 2, false, {"top back"}},
        {"form page", Top::Form, true, false, 1, false, {}},
        {"bare window", Top::Bare, true, false, 1, false, {}},
        {"root alone", Top::Form, false, false, 1, false, {}},
        {"root alone that can go back", Top::Form, false, true, 1, true, {}},
        {"refusing root that can go back", Top::Refuses, false, true, 1, false, {"top back"}},
        {"agreeing root that can go back", Top::Agrees, false, true, 1, true, {"top back"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        log = PageLog();
        const auto make = [&](const char* name) -> Page<CWidgetPokerPanel>* {
            if (c.top == Top::Agrees || c.top == Top::Refuses)
                return new EventsPage(skin(), "/nav_page_plain", name, log, c.top == Top::Agrees);
            return page("/nav_page_plain", name);
        };
        // With a pushed page the root is a plain form and the page under test lies above it;
        // otherwise the page under test is the root.
        INavigationControllerPanel* panel =
            c.pushed ? nav(page("/nav_page", "root"), item("dlg.nav.home", "dlg.nav.home-back"), c.rootCanGoBack)
                     : nav(make("top"), item("dlg.nav.home", "dlg.nav.home-back"), c.rootCanGoBack);
        ASSERT_NE(panel, nullptr);
        if (c.pushed)
        {
            if (c.top == Top::Bare)
                pushBare(panel, item("dlg.nav.second"));
            else
                push(panel, make("top"), item("dlg.nav.second"));
        }
        // The handler is called directly, so it also runs where the back button is hidden, as with
        // a lone root that cannot go back.
        panel->onClick(panel->backButton.get());
        EXPECT_EQ(panel->viewStack->views().size(), c.pagesAfter);
        // Read before the event loop runs again, while the hiding panel and its stack still exist.
        EXPECT_EQ(panelOf(panel)->hiding, c.hides);
        EXPECT_EQ(log.calls, c.calls);
        // A hidden panel closes and goes by itself.
        if (c.hides)
            continue;
        settle(panel);
        // The bare window is left out because it logs no deletion.
        if (c.pushed && c.pagesAfter == 1 && c.top != Top::Bare)
        {
            EXPECT_EQ(log.deleted, std::vector<std::string>{"top"}) << "the popped page goes";
        }
    }
}

TEST_F(NavigationPanelTest, RightGoesToTheEventsElseTheClickReceiverElseNowhere)
{
    INavigationControllerPanel* panel = nav(page("/nav_page", "root"), item("dlg.nav.home"));
    ASSERT_NE(panel, nullptr);
    // Four pages go on top of the root, and the right button is clicked after each push: the first
    // hears onRightButton, the second onClick, the plain form and the bare label nothing.
    push(panel, new EventsPage(skin(), "/nav_page_plain", "events", log, true), item("dlg.nav.second", "", "dlg.nav.right"));
    panel->onClick(panel->rightButton.get());
    auto* clicks = push(panel, new ClickPage(skin(), "/nav_page_plain", "clicks", log), item("dlg.nav.third", "", "dlg.nav.right"));
    clicks->clicked = panel->rightButton.get();
    panel->onClick(panel->rightButton.get());
    push(panel, page("/nav_page_plain", "plain"), item("dlg.nav.third"));
    panel->onClick(panel->rightButton.get());
    pushBare(panel, item("dlg.nav.third"));
    panel->onClick(panel->rightButton.get());
    // A button that is none of the panel's does nothing.
    std::unique_ptr<Poker::scl::IButton> stranger(Poker::scl::IButton::createInstance(0, nullptr, false, false));
    panel->onClick(stranger.get());
    panel->onClick(nullptr);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"events right", "clicks click"}));
    // The root and the four pushed pages remain, so no right click or unknown button popped
    // anything.
    EXPECT_EQ(panel->viewStack->views().size(), 5u);
}

TEST_F(NavigationPanelTest, TheIndicatorComesFromTheLastPageThatHasOneAndShowsRowFourLessTheLevel)
{
    INavigationControllerPanel* panel = nav(page("/nav_page", "root"), item("dlg.nav.home"));
    ASSERT_NE(panel, nullptr);
    Poker::scl::IWindow* indicator = win(panel->connectionState);
    ASSERT_TRUE(indicator->isValid());
    EXPECT_EQ(indicator->parentWindow(false), dynamic_cast<Poker::scl::IWindow*>(panel)) << "the panel's own child";
    EXPECT_EQ(indicator->windowRect().x, 232);
    EXPECT_EQ(indicator->windowRect().y, 8);
    // The model has no connection: level 4, row 0, after every notification.
    Poker::cdm::CNotification notification(6, std::uint32_t{0});
    dialogOf(panel).handleNotification(notification);
    EXPECT_EQ(panel->connectionState->imageRow(), 0);
    // Level 0 gives row 4 - 0 = 4. This moves the picture away from row 0, so the caption refresh
    // that follows has to bring the model's level 4, row 4 - 4 = 0, back by itself.
    Poker::forms::showConnectionLevel(*panel->connectionState, 0);
    EXPECT_EQ(panel->connectionState->imageRow(), 4);
    dialogOf(panel).updateCaption();
    EXPECT_EQ(panel->connectionState->imageRow(), 0);

    // Set up again with a later page that has its own: that one places it.
    push(panel, page("/nav_page_right", "right"), item("dlg.nav.second"));
    // The plain page on top has no indicator, so the search goes on to the page below it, whose
    // node puts the indicator at (200, 40) instead of the root's (232, 8).
    push(panel, page("/nav_page_plain", "plain"), item("dlg.nav.third"));
    // The set-up runs a second time on a filled stack; it must neither add nor drop pages.
    dialogOf(panel).setupControls();
    EXPECT_EQ(indicator->windowRect().x, 200);
    EXPECT_EQ(indicator->windowRect().y, 40);
    EXPECT_EQ(panel->viewStack->views().size(), 3u);
    EXPECT_TRUE(panel->viewStack->views().back()->isVisible()) << "the top stays shown";
}

TEST_F(NavigationPanelTest, AnIndicatorNotCutIntoFiveRowsFailsTheSetUp)
{
    // One row too few and one too many: the row is 4 less the level, so levels 0 to 4 need exactly
    // rows 4 to 0.
    for (const char* node : {"/nav_page_rows4", "/nav_page_rows6"})
    {
        auto* made = new TestNav<CWidgetPokerPanel>(skin(), &model(), page(node, "root"), item("dlg.nav.home"), "");
        std::string message;
        try
        {
            m_loader.applyPanelProperties(m_host.get(), -1, 0, *made);
        }
        catch (const zad::base::xml::EXmlException& error)
        {
            message = error.what();
        }
        // The message starts empty, so a set-up that does not throw fails here as well.
        EXPECT_EQ(message, std::string("Node ") + node + "/st_connection_state must contain 5-rows Image Matrix!");
        Poker::gui::IPokerPanel* asPanel = made;
        m_host->destroyPanel(asPanel);
    }
    // A panel that failed its set-up still owns the root it got in the constructor and deletes it,
    // once in each round.
    EXPECT_EQ(log.deleted, (std::vector<std::string>{"root", "root"}));
}

TEST_F(NavigationPanelTest, ClosingClosesEveryPageAndDestroyingDeletesThem)
{
    INavigationControllerPanel* panel = nav(page("/nav_page", "root"), item("dlg.nav.home"));
    ASSERT_NE(panel, nullptr);
    push(panel, new EventsPage(skin(), "/nav_page_plain", "events", log, true), item("dlg.nav.second"));
    Poker::scl::IWindow* bare = pushBare(panel, item("dlg.nav.third"));
    push(panel, page("/nav_page_plain", "top"), item("dlg.nav.third"));
    // A copy of the list, so the windows can be checked after the close without asking the stack.
    const std::vector<Poker::scl::IWindow*> pages = panel->viewStack->views();
    ASSERT_EQ(pages.size(), 4u);

    panelOf(panel)->panelForm()->close(0);
    for (Poker::scl::IWindow* page : pages)
        EXPECT_FALSE(page->isValid());
    EXPECT_FALSE(bare->isValid());
    // Pages close from the root upwards with result -1, whatever result the panel itself was
    // closed with. The bare window is closed too but leaves no entry.
    EXPECT_EQ(log.closed, (std::vector<std::string>{"root -1", "events -1", "top -1"}));
    EXPECT_TRUE(log.deleted.empty()) << "the stack still holds them";

    Poker::gui::IPokerPanel* asPanel = panelOf(panel);
    m_panels.clear();
    m_host->destroyPanel(asPanel);
    // Deletion runs the other way, from the top down to the root, and must not close the pages a
    // second time.
    EXPECT_EQ(log.deleted, (std::vector<std::string>{"top", "events", "root"}));
    EXPECT_EQ(log.closed.size(), 3u) << "closed once";

    // Destroyed while open: the forms among the pages close first.
    log = PageLog();
    panel = nav(page("/nav_page", "root"), item("dlg.nav.home"));
    ASSERT_NE(panel, nullptr);
    push(panel, page("/nav_page_plain", "top"), item("dlg.nav.second"));
    asPanel = panelOf(panel);
    m_panels.clear();
    m_host->destroyPanel(asPanel);
    EXPECT_EQ(log.deleted, (std::vector<std::string>{"top", "root"}));
    // Without a close beforehand, destroying the panel gives the same closing order, root first.
    EXPECT_EQ(log.closed, (std::vector<std::string>{"root -1", "top -1"}));
}

TEST_F(NavigationPanelTest, SavedVisibilityComesBackPageByPage)
{
    INavigationControllerPanel* panel = nav(page("/nav_page", "root"), item("dlg.nav.home"));
    ASSERT_NE(panel, nullptr);
    auto* second = push(panel, page("/nav_page_plain", "second"), item("dlg.nav.second"));
    Poker::scl::IWindow* root = panel->viewStack->views().front();
    ASSERT_TRUE(root->isHidden());
    ASSERT_FALSE(second->isHidden());

    std::deque<bool> saved;
    // Only the panel's own flag goes into the queue, where false means not hidden. The pages'
    // states are kept out of it, so the caller's queue does not depend on how many pages there
    // are.
    panelOf(panel)->pushVisibility(saved);
    EXPECT_EQ(saved, std::deque<bool>{false}) << "the panel's own state";
    // Both pages and the panel are switched to the opposite state, so that the restore has
    // something to undo. The third page was not there at the save and has no state to return to.
    root->showWindow(true);
    second->showWindow(false);
    auto* third = push(panel, page("/nav_page_plain", "third"), item("dlg.nav.third"));
    panelOf(panel)->panelWindow()->showWindow(false);

    panelOf(panel)->popVisibility(saved);
    EXPECT_TRUE(saved.empty());
    EXPECT_TRUE(root->isHidden());
    EXPECT_FALSE(second->isHidden());
    EXPECT_FALSE(third->isHidden()) << "a page pushed since keeps its state";
    EXPECT_FALSE(panelOf(panel)->panelWindow()->isHidden());
    // A restore without a save does nothing.
    panelOf(panel)->popVisibility(saved);
}

TEST_F(NavigationPanelTest, ASizeChangePlacesThePagesInTheViewAreaAgain)
{
    INavigationControllerPanel* panel = nav(page("/nav_page_stretch", "root"), item("dlg.nav.home"));
    ASSERT_NE(panel, nullptr);
    auto* root = dynamic_cast<Poker::gui::IPokerPanel*>(panel->viewStack->views().front());
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->currentPosition.width, 320);
    // The size change is reported straight to the form, so a case can name sizes that the real
    // window never had.
    auto* form = dynamic_cast<Poker::scl::IForm*>(panel);
    struct Case
    {
        Poker::scl::CSize from, to;
        std::int32_t width, height;
    };
    // The page takes the full width and 32 less than the height: 300 gives 268 and 240 gives 208.
    // The cases build on each other: the three after the first must leave the page at 400 by 268,
    // because the size is unchanged, the old size is empty or the new width is zero.
    const Case cases[] = {
        {{320, 240}, {400, 300}, 400, 268},
        {{400, 300}, {400, 300}, 400, 268},  // no change
        {{0, 0}, {500, 300}, 400, 268},      // the first size of a window
        {{400, 300}, {0, 300}, 400, 268},    // no width
        {{400, 300}, {320, 240}, 320, 208},
    };
    for (const Case& c : cases)
    {
        form->formSizeChanged(c.from, c.to);
        EXPECT_EQ(root->currentPosition.width, c.width) << c.to.width;
        EXPECT_EQ(root->currentPosition.height, c.height) << c.to.height;
    }
}

// Both back ends draw the bar with the indicator's rows for levels 4 and 0 and a second page
// with its back and right buttons. The grabs go to $ZAD_PICTURES when set, for a look.
template <typename HostBase, typename PanelBase>
void drawPanel(NavigationPanelTest& test, HostDialog<HostBase>& host, PageLog& log, const char* name)
{
    // The pages use the same base as the panel, so page and panel are drawn by the same back end.
    auto* root = new Page<PanelBase>(test.skin(), "/nav_page", "root", log);
    INavigationControllerPanel* panel =
        test.template nav<PanelBase>(host, root, item("dlg.nav.home", "dlg.nav.home-back"), false);
    ASSERT_NE(panel, nullptr);
    dialogOf(panel).updateCaption();
    spinFor(100);
    const QByteArray folder = qgetenv("ZAD_PICTURES");
    // The spin before the grab gives the back end time to paint; with no folder set, nothing is
    // written and only the pixels are compared.
    QImage screen = host.grabbed();
    ASSERT_FALSE(screen.isNull());
    if (!folder.isEmpty())
        screen.save(QString::fromUtf8(folder) + "/navigation_" + name + "_level4.png");
    // The panel sits at (10, 10); the indicator at (232, 8) in it, the page below the bar.
    EXPECT_EQ(QColor(screen.pixel(10 + 240, 10 + 16)), QColor("#D00030")) << name;
    EXPECT_EQ(QColor(screen.pixel(10 + 300, 10 + 100)), QColor("#F0E0C0")) << name << ": the root page";
    EXPECT_EQ(QColor(screen.pixel(10 + 150, 10 + 2)), QColor("#305070")) << name << ": the bar";

    // Level 0 is shown before the push, and the same pixel is read again after it, so the push
    // must not put the row back to the model's level.
    Poker::forms::showConnectionLevel(*panel->connectionState, 0);
    auto* second = new Page<PanelBase>(test.skin(), "/nav_page_plain", "second", log);
    Poker::gui::IPokerPanel* placed = dialogOf(panel).createPanel(
        win(panel->viewArea), [&]() -> Poker::gui::IPokerPanel* { return second; }, false, false);
    ASSERT_EQ(placed, second);
    // This push is animated, unlike those of push(), so the grab has to wait until the stack is at
    // rest or it would catch the pages on their way.
    panel->viewStack->push(second, item("dlg.nav.second", "", "dlg.nav.right"), true);
    spinUntil([&] { return !panel->viewStack->isAnimating(); });
    spinFor(100);
    screen = host.grabbed();
    if (!folder.isEmpty())
        screen.save(QString::fromUtf8(folder) + "/navigation_" + name + "_level0.png");
    EXPECT_EQ(QColor(screen.pixel(10 + 240, 10 + 16)), QColor("#30D030")) << name;
    EXPECT_EQ(QColor(screen.pixel(10 + 300, 10 + 100)), QColor("#C0E0F0")) << name << ": the second page";
    EXPECT_EQ(QColor(screen.pixel(10 + 5, 10 + 5)), QColor("#3060C0")) << name << ": the back button";
    EXPECT_EQ(QColor(screen.pixel(10 + 314, 10 + 5)), QColor("#C03060")) << name << ": the right button";
    // The panel is destroyed here because the quick host is not covered by the tear-down. For the
    // fixture's own host the tear-down then finds the panel no longer alive and skips it.
    Poker::gui::IPokerPanel* asPanel = panelOf(panel);
    host.destroyPanel(asPanel);
}

TEST_F(NavigationPanelTest, TheWidgetsPanelDraws)
{
    drawPanel<CWidgetPokerDialog, CWidgetPokerPanel>(*this, *m_host, log, "widgets");
}

TEST_F(NavigationPanelTest, TheQuickPanelDraws)
{
    // A host of its own, since the fixture's host is a widgets dialog. It goes at the end of the
    // test, after drawPanel has destroyed the panel in it.
    HostDialog<CQuickPokerDialog> host(skin());
    host.createTopLevel(nullptr);
    host.showWindow(true);
    drawPanel<CQuickPokerDialog, CQuickPokerPanel>(*this, host, log, "quick");
}

}  // namespace

}  // namespace zad_navigation_controller_panel_test
