/*
 * Drives the lobby menu panel through its public interface and checks what it shows, what it
 * stores and what it posts. The first fixture places a menu as the root view of a navigation
 * controller inside a top-level host, so page pushes, sub-panels, banners and stack events go
 * through the same view stack that a bar displays. Two further fixtures build on it: one gives the
 * process-wide cash filters a settings store of their own, the other reads rows back through the
 * list's cell filling and taps them. The usual course is to set idiom, game type and filters
 * first, then create the menu, then discard earlier posts, act, and compare rows, filters and
 * posts. Creating a menu destroys the one before it, so pointers from an earlier call must not be
 * used afterwards.
 */
#include "lobby/shell/main_menu_panel.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <functional>
#include <vector>

#include <QColor>
#include <QImage>
#include <QMessageBox>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QFile>

#include <gtest/gtest.h>

#include "base/xml/xml_document.h"
#include "config/core/value_text_converters.h"
#include "config/poker_configuration.h"
#include "datamodel/server_address.h"
#include "protocol/core/message.h"
#include "protocol/records/table_info.h"
#include "gui/skins_manager.h"
#include "lobby/shell/navigation_controller_panel.h"
#include "scl/control.h"
#include "scl/widget_touched_list_view.h"
#include "utils/game_type_lists.h"
#include "utils/skinned/tables_game_type.h"
#include "utils/skinned/tt_filter_instances.h"
#include "utils/skinned/tt_filter_tables.h"
#include "utils/skinned/tt_filter_tournaments.h"
#include "tests/lobby/shell/shell_test_support.h"
#include "tests/support/game_room.h"
#include "tests/support/http_server.h"
#include "tests/support/room_script.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_main_menu_panel_test
{

namespace
{

using namespace shelltest;
using Poker::forms::CMainMenuPanelImpl;
using Poker::forms::CMainMenuRow;
using Poker::forms::CNavigationControllerPanelImpl;
using Poker::forms::IMainMenuPanel;
using Poker::forms::INavigationControllerPanel;
using Poker::gui::CQuickPokerDialog;
using Poker::gui::CQuickPokerPanel;
using Poker::gui::CWidgetPokerDialog;
using Poker::gui::CWidgetPokerPanel;
using Poker::gui::IPokerPanel;
using ViewInfo = Poker::scl::CViewStackViewInfo;
using Page = IMainMenuPanel::MenuPage;

// The navigation controller of the menu tests: a bar above a view area of the menu's size.
template <typename PanelBase>
class MenuNav : public CNavigationControllerPanelImpl<PanelBase>
{
public:
    explicit MenuNav(Poker::cdm::CClientDataModel* model)
        : CNavigationControllerPanelImpl<PanelBase>(model, nullptr, nullptr, nullptr, nullptr)
    {
    }
    CStringUtf8 getSkinNodeName() const override { return "/menu_cases/nav"; }
};

// A menu whose pages build one row each and count their builds and the list's row questions.
template <typename PanelBase>
class CountingMenu : public CMainMenuPanelImpl<PanelBase>
{
public:
    using CMainMenuPanelImpl<PanelBase>::CMainMenuPanelImpl;
    // Replaces the page-specific rows by a single row whatever the page is, so a test can count
    // builds without depending on page content. The base version is not called. The row's
    // callbacks capture this panel, so a copy of the row must not be run after the panel is gone.
    void buildPageRows() override
    {
        ++builds;
        CMainMenuRow row;
        row.fillCell = [this](std::int32_t, bool, Poker::scl::CTouchedListViewCellData& cell) {
            if (auto* left = cell.item("leftText"))
                left->text = leftText;
        };
        // The action is looked up when the row is tapped, not when it is built, so a test can
        // assign or replace it after the menu has been placed. With no action set, a tap does
        // nothing.
        row.onActivate = [this](std::int32_t index, bool) {
            if (action)
                action(index);
        };
        this->rows.push_back(row);
    }
    // Throws before the base set-up has run, so a test sees how the panel handles an
    // initialisation that fails at its very start. With no text set it is the ordinary
    // initialisation.
    void initMenu() override
    {
        if (failInit != nullptr)
            throw std::runtime_error(failInit);
        CMainMenuPanelImpl<PanelBase>::initMenu();
    }
    // The result is recorded before the base class handles the close, so it is noted whatever the
    // base does with the panel next.
    void onClose(std::int32_t result) override
    {
        if (closes != nullptr)
            closes->push_back(result);
        CMainMenuPanelImpl<PanelBase>::onClose(result);
    }
    // Counts the question first and then answers as the base class does. A rise in the counter is
    // how the notification test recognises that the list was refreshed, as opposed to the rows
    // merely being built again.
    std::int32_t getCellCount(Poker::scl::ITouchedListView* source) override
    {
        ++countQuestions;
        return CMainMenuPanelImpl<PanelBase>::getCellCount(source);
    }

    int builds = 0;
    int countQuestions = 0;
    CStringUtf8 leftText = "Row text";
    std::function<void(std::int32_t)> action;
    // Set before the panel is placed.
    static inline const char* failInit = nullptr;
    // Static because the panel is created inside the fixture and may already be gone when the test
    // looks at its closes. The vector belongs to the test, which has to set this back to null
    // before the vector goes out of scope.
    static inline std::vector<std::int32_t>* closes = nullptr;
};

// A sub-panel: a panel on its own node that tells of its closes and its deletion.
struct SubLog
{
    std::vector<std::string> closed;
    std::vector<std::string> deleted;
};

// Its close and its destructor both write to the log by reference, and the destructor may run only
// when the host's deferred deletions are carried out. The log therefore has to outlive the panel,
// which is why the fixture owns it and not the test body.
class SubPanel : public CWidgetPokerPanel
{
public:
    SubPanel(std::string name, SubLog& log) : CWidgetPokerPanel(nullptr, nullptr, nullptr, true), m_name(std::move(name)), m_log(log) {}
    ~SubPanel() override { m_log.deleted.push_back(m_name); }
    CStringUtf8 getSkinNodeName() const override { return "/menu_sub_panel"; }
    CStringUtf8 getDialogId() const override { return "/menu_sub_panel"; }
    // Writes the name and the result as one string, so a panel called "first" that is closed with
    // -1 leaves "first -1". The order of entries is the order of closes, and a panel closed twice
    // would appear twice.
    void onClose(std::int32_t result) override
    {
        m_log.closed.push_back(m_name + " " + std::to_string(result));
        CWidgetPokerPanel::onClose(result);
    }

private:
    std::string m_name;
    SubLog& m_log;
};

// The top-level window, tall enough for the bar and the whole menu.
template <typename Base>
class MenuHost : public HostDialog<Base>
{
public:
    using HostDialog<Base>::HostDialog;
    CStringUtf8 getSkinNodeName() const override { return "/menu_cases/host"; }
};

// The menu interface and the panel interface are separate bases of the same object, so this is a
// cast across the hierarchy that needs the run-time type. A null menu, or one that is no panel,
// gives null.
IPokerPanel* panelOf(IMainMenuPanel* menu)
{
    return dynamic_cast<IPokerPanel*>(menu);
}

Poker::scl::IWindow* windowOf(IMainMenuPanel* menu)
{
    return dynamic_cast<Poker::scl::IWindow*>(menu);
}

// Reads the position the layout last gave the control. The cast result is dereferenced at once, so
// the argument has to be a non-null control that also implements the control interface.
Poker::scl::CPosition placeOf(Poker::scl::IStatic* control)
{
    return dynamic_cast<Poker::scl::IControl*>(control)->currentPosition;
}

Poker::scl::CPosition listPlace(IMainMenuPanel* menu)
{
    return dynamic_cast<Poker::scl::IControl*>(menu->list.get())->currentPosition;
}

// Converts the whole picture for each pixel, which is fine for a few samples but not for a scan.
// Coordinates outside the picture give an invalid colour, which equals no real colour and so makes
// the comparison fail.
QColor pixel(const Poker::scl::CImage& image, int x, int y)
{
    return image.pixmap().toImage().pixelColor(x, y);
}

class MainMenuTest : public ShellTest
{
public:
    // Shared OpenGL contexts have to be requested before the application object exists, so the
    // attribute is set ahead of the base set-up. Once a process has its application object the
    // request would come too late and is skipped.
    void SetUp() override
    {
        // The banners are web views.
        if (QCoreApplication::instance() == nullptr)
            QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        ShellTest::SetUp();
        Poker::gui::CClientSkinsManager::instance().loadSkin(
            CStringUtf8((zad::test::testSkinContentPath() + "skins/client/base").c_str()));
        m_host = std::make_unique<MenuHost<CWidgetPokerDialog>>(skin());
        m_host->createTopLevel(nullptr);
        m_host->showWindow(true);
    }
    // Takes things down from the inside out: the navigation controller while its host still lives,
    // because the host is what destroys it, then sub-panels that wait for deferred calls, then the
    // hosts. Deletions that the hosts postponed are carried out explicitly before the base class
    // ends the fixture, so that no widget is left over for the next test.
    void TearDown() override
    {
        closeNav();
        // Sub-panels that delete themselves go with the framework's deferred calls.
        spinFor(50);
        m_quickHost.reset();
        m_host.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ShellTest::TearDown();
    }
    // Destroys the controller through the dialog that created it. The alive check is needed
    // because a test may have caused the controller to go already, which leaves the raw pointer
    // stale. The pointer is cleared in either case, so a second call does nothing.
    void closeNav()
    {
        if (m_nav != nullptr && IPokerPanel::isAlive(m_nav))
            m_navOwner->destroyPanel(m_nav);
        m_nav = nullptr;
    }

    INavigationControllerPanel* nav() { return dynamic_cast<INavigationControllerPanel*>(m_nav); }

    // The menu on `page` as the root of a navigation controller placed in the host of its back
    // end; `counting` makes a CountingMenu.
    template <typename PanelBase = CWidgetPokerPanel, typename Host = MenuHost<CWidgetPokerDialog>>
    IMainMenuPanel* menu(Host& host, Page page, const char* node = "", bool counting = false,
                         Poker::gui::CGameOptionsHolder* options = nullptr)
    {
        // Each call starts by removing the previous controller and, with it, its menu and every
        // page pushed on its stack. Tests that create menus in a loop rely on this; a menu pointer
        // kept from an earlier call is dangling from here on.
        closeNav();
        // Remembered because there may be two hosts, one for each back end, and the controller has
        // to be destroyed by the one that made it.
        m_navOwner = &host;
        m_nav = host.createPanel(
            &host, [&]() -> IPokerPanel* { return new MenuNav<PanelBase>(&model()); }, false, false);
        if (m_nav == nullptr)
            return nullptr;
        m_nav->panelWindow()->showWindow(true);
        INavigationControllerPanel* navigation = nav();
        IMainMenuPanel* made = nullptr;
        IPokerPanel* placed = m_nav->panelDialog()->createPanel(
            win(navigation->viewArea),
            [&]() -> IPokerPanel* {
                if (counting)
                    made = new CountingMenu<PanelBase>(&model(), nullptr, page, options, CStringUtf8(node));
                else
                    made = IMainMenuPanel::createInstance(std::is_same_v<PanelBase, CQuickPokerPanel> ? 1 : 0, &model(), nullptr,
                                                          page, options, CStringUtf8(node));
                // The content area is given while the panel is still in the factory callback, so
                // it is already known when the dialog goes on to place the panel and run its
                // set-up.
                made->setContentArea(win(navigation->viewArea));
                return panelOf(made);
            },
            false, false);
        // A menu whose initialisation failed is not placed. Null is returned here and not the
        // pointer in `made`, since that object may no longer exist; the failed-initialisation test
        // depends on it.
        if (placed == nullptr)
            return nullptr;
        // The menu becomes the root view first and receives the stack afterwards. From then on it
        // can push pages of its own, and those pages share this same stack.
        navigation->setRootView(placed->panelWindow(), new ViewInfo{"dlg.main-menu-panel.games", "", ""}, false);
        made->setViewStack(navigation->viewStack.get());
        placed->panelWindow()->showWindow(true);
        // The bar shows the root's title from now on.
        m_nav->panelDialog()->updateCaption();
        return made;
    }
    IMainMenuPanel* menu(Page page, const char* node = "", bool counting = false,
                         Poker::gui::CGameOptionsHolder* options = nullptr)
    {
        // The empty angle brackets pick the template overload with its default back end and host.
        // Without them the call would still have to be told apart from this function by its
        // arguments alone.
        return menu<>(*m_host, page, node, counting, options);
    }
    // The menu is made on the widgets back end, so the cast succeeds for CWidgetPokerPanel. The
    // typed pointer gives access to the counters and to the replaceable action.
    template <typename PanelBase>
    CountingMenu<PanelBase>* counting(Page page)
    {
        return dynamic_cast<CountingMenu<PanelBase>*>(menu(page, "", true));
    }

    std::unique_ptr<MenuHost<CWidgetPokerDialog>> m_host;
    std::unique_ptr<MenuHost<CQuickPokerDialog>> m_quickHost;
    Poker::gui::IPokerDialog* m_navOwner = nullptr;
    // Not owned here: the host dialog owns the controller. The pointer can outlive its object, so
    // it is tested with isAlive before closeNav uses it.
    IPokerPanel* m_nav = nullptr;
    // What the sub-panels did; they may outlive a test's body until the host goes.
    SubLog log;
};

}  // namespace

// The kind selects the back end, 0 for widgets and 1 for Qt Quick, and other values such as 2 and
// -1 give null. The panels are never placed in a dialog, so the test owns them itself and also
// sees the state before any set-up: no rows, no kept row, and the page as it was passed.
TEST_F(MainMenuTest, TheFactoryGivesTheBackEndOfTheKindWithTheQmlListAndOptionZero)
{
    std::unique_ptr<IMainMenuPanel> widgets(IMainMenuPanel::createInstance(0, &model(), nullptr, Page(5), nullptr, ""));
    ASSERT_NE(dynamic_cast<CMainMenuPanelImpl<CWidgetPokerPanel>*>(widgets.get()), nullptr);
    auto* widgetList = dynamic_cast<Poker::scl::CWidgetTouchedListView*>(widgets->list.get());
    ASSERT_NE(widgetList, nullptr);
    EXPECT_TRUE(widgetList->quickListMode());
    EXPECT_EQ(widgets->list->overshootMode(), 0);
    EXPECT_EQ(widgets->keptRow, -1);
    EXPECT_EQ(widgets->bannerTimerId, 7001);
    EXPECT_TRUE(widgets->rows.empty());

    std::unique_ptr<IMainMenuPanel> quick(IMainMenuPanel::createInstance(1, &model(), nullptr, Page(12), nullptr, ""));
    ASSERT_NE(dynamic_cast<CMainMenuPanelImpl<CQuickPokerPanel>*>(quick.get()), nullptr);
    EXPECT_EQ(quick->list->overshootMode(), 0);
    EXPECT_EQ(quick->page, 12);

    EXPECT_EQ(IMainMenuPanel::createInstance(2, &model(), nullptr, Page(5), nullptr, ""), nullptr);
    EXPECT_EQ(IMainMenuPanel::createInstance(-1, &model(), nullptr, Page(5), nullptr, ""), nullptr);
}

// The node is the base name or the override, followed by a suffix. Pages 4, 10 to 13 and 47 ask
// for the bannered form and get it only if the skin has such a node: page 10 with
// "/menu_cases/no_bar" finds none and keeps the plain name, while page 12 with
// "/menu_cases/override" ends in "_bannered". The phone suffix applies to the default node alone.
TEST_F(MainMenuTest, TheNodeFollowsIdiomPageBanneredNodesAndTheOverride)
{
    struct Case
    {
        int idiom;
        int page;
        const char* override;
        const char* node;
    };
    const int desktop = Poker::cc::kIdiomDesktop;
    const int phone = Poker::cc::kIdiomPhone;
    const Case cases[] = {
        {desktop, 0, "", "/mainmenu"},
        {desktop, 5, "", "/mainmenu"},
        {desktop, 14, "", "/mainmenu"},
        {desktop, 4, "", "/mainmenu_bannered"},
        {desktop, 10, "", "/mainmenu_bannered"},
        {desktop, 11, "", "/mainmenu_bannered"},
        {desktop, 12, "", "/mainmenu_bannered"},
        {desktop, 13, "", "/mainmenu_bannered"},
        {desktop, 47, "", "/mainmenu_bannered"},
        // No phone form of the bannered node: the plain phone node.
        {phone, 10, "", "/mainmenu_xphone"},
        {phone, 0, "", "/mainmenu_xphone"},
        {desktop, 12, "/menu_cases/override", "/menu_cases/override_bannered"},
        {desktop, 5, "/menu_cases/override", "/menu_cases/override"},
        // An override never takes the phone suffix, though the skin has it.
        {phone, 5, "/menu_cases/override", "/menu_cases/override"},
        {phone, 47, "/menu_cases/override", "/menu_cases/override_bannered"},
        {desktop, 10, "/menu_cases/no_bar", "/menu_cases/no_bar"},
    };
    for (const Case& c : cases)
    {
        // The idiom is set before the panel is created, so that the node is chosen under it. Each
        // case sets its own value and so does not depend on the case before.
        Poker::cc::setUiIdiom(c.idiom);
        std::unique_ptr<IMainMenuPanel> panel(
            IMainMenuPanel::createInstance(0, &model(), nullptr, Page(c.page), nullptr, c.override));
        EXPECT_EQ(str(panel->skinNode()), c.node) << "idiom " << c.idiom << " page " << c.page << " " << c.override;
        // The dialog reads its layout through getSkinNodeName while other code may ask skinNode,
        // so both have to name the same node.
        EXPECT_EQ(str(dynamic_cast<Poker::gui::IPokerDialog*>(panel.get())->getSkinNodeName()), c.node);
    }
}

// Three groups of pages are told apart: those without a bar, those with the tournament picture and
// those with the table picture. The numbers are tied together: the bar is 30 pixels high, so a
// list of 340 pixels that starts at 30 becomes one of 370 pixels that starts at 0 once the bar is
// gone.
TEST_F(MainMenuTest, TheSetUpPlacesBarLabelAndListByThePageGroup)
{
    struct Case
    {
        int page;
        bool bar;             // the information bar stays
        QColor barColour;     // its picture
        bool label;           // the information label has a window
        const char* labelText;
        int listY;
        int listHeight;
        int backgroundHeight; // of the list's background cell (0, 0)
        int backgroundRows;
    };
    const QColor tables("#A02020");
    const QColor tournaments("#2020A0");
    const Case cases[] = {
        // Pages without a bar: the list moves up by the 30 pixels between the two top edges.
        {0, false, QColor(), false, "", 0, 370, 370, 2},
        {5, false, QColor(), false, "", 0, 370, 370, 2},
        {6, false, QColor(), false, "", 0, 370, 370, 2},
        {46, false, QColor(), false, "", 0, 370, 370, 2},
        // The others: the list is shortened by them and its background cropped to one cell.
        {12, true, tournaments, true, "Narrow the list", 30, 340, 340, 1},
        {14, true, tournaments, true, "Narrow the list", 30, 340, 340, 1},
        {33, true, tournaments, true, "Narrow the list", 30, 340, 340, 1},
        {18, true, tables, true, "Narrow the list", 30, 340, 340, 1},
        {8, true, tables, true, "Narrow the list", 30, 340, 340, 1},
        {4, true, tables, true, "Pick a game", 30, 340, 340, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.page);
        IMainMenuPanel* panel = menu(Page(c.page));
        ASSERT_NE(panel, nullptr);
        // A bar that a page does not need keeps its object and loses its window, so the check asks
        // whether the window is valid and never whether the pointer is null. The label below is
        // treated the same way.
        ASSERT_EQ(win(panel->infoBar)->isValid(), c.bar);
        if (c.bar)
        {
            EXPECT_EQ(placeOf(panel->infoBar.get()).y, 0);
            EXPECT_EQ(pixel(panel->infoBar->images().at(0, 0), 5, 5), c.barColour);
        }
        ASSERT_EQ(win(panel->infoLabel)->isValid(), c.label);
        if (c.label)
        {
            EXPECT_EQ(str(win(panel->infoLabel)->text()), c.labelText);
        }
        EXPECT_EQ(listPlace(panel).y, c.listY);
        EXPECT_EQ(listPlace(panel).height, c.listHeight);
        // The layout position and the real window rectangle are compared separately, because the
        // list is resized after it was created and both have to follow.
        EXPECT_EQ(panel->list->listWindow()->windowRect().height, c.listHeight);
        ASSERT_EQ(panel->list->images().rows(), c.backgroundRows);
        const Poker::scl::CImage& background = panel->list->images().at(0, 0);
        EXPECT_EQ(background.width(), 320);
        EXPECT_EQ(background.height(), c.backgroundHeight);
        // The cropped cell starts 30 pixels down the picture: its first band ends 30 pixels earlier.
        EXPECT_EQ(pixel(background, 10, 160), c.bar ? QColor("#C0D0F0") : QColor("#E0F0E0"));
        // Row 150 belongs to the first band in both layouts. With a bar the cell begins 30 rows
        // down the picture, so rows 150 and 160 are rows 180 and 190 of the full picture, and the
        // change of colour lies between them. Without a bar row 160 is still row 160 and keeps the
        // first colour.
        EXPECT_EQ(pixel(background, 10, 150), QColor("#E0F0E0"));
        EXPECT_EQ(panel->list->backgroundRow(), 0);
        EXPECT_FALSE(panel->disclosureImage.isNull());
        EXPECT_EQ(panel->checkImages.rows(), 2);
        EXPECT_FALSE(panel->ellipsesImage.isNull());
        EXPECT_FALSE(panel->separatorImage.isNull());
        EXPECT_FALSE(panel->markedImage.isNull());
        EXPECT_EQ(panel->list->listWindow()->controlId(), IMainMenuPanel::kListId);
    }
}

TEST_F(MainMenuTest, TheBannerOfAFilterPageShowsHalfASecondAfterTheSetUp)
{
    IMainMenuPanel* filter = menu(Page(10));
    ASSERT_NE(filter, nullptr);
    Poker::scl::IWindow* banner = dynamic_cast<Poker::scl::IWindow*>(filter->banner.get());
    ASSERT_TRUE(banner != nullptr && banner->isValid());
    // Right after the set-up the timer is running and the banner has a window that is still
    // hidden. The wait below allows far more than the half second, so a slow machine does not fail
    // the test, while the hidden check before it proves that the banner did not show at once.
    EXPECT_EQ(windowOf(filter)->timer(IMainMenuPanel::kBannerTimerId) != nullptr, true);
    EXPECT_FALSE(banner->isVisible());
    EXPECT_TRUE(spinUntil([&] { return banner->isVisible(); }, 3000));
    EXPECT_EQ(dynamic_cast<Poker::scl::IControl*>(filter->banner.get())->currentPosition.y, 300);

    // The games page has no banner of its type in the node's list: the banner goes.
    IMainMenuPanel* games = menu(Page(4));
    ASSERT_NE(games, nullptr);
    // As with the bar, a removed banner leaves its object behind and only its window is invalid,
    // so dereferencing the cast result works here. No timer may remain either, since it would have
    // nothing to show.
    EXPECT_FALSE(dynamic_cast<Poker::scl::IWindow*>(games->banner.get())->isValid());
    EXPECT_EQ(windowOf(games)->timer(IMainMenuPanel::kBannerTimerId), nullptr);
    // An override node's single banner serves every bannered page.
    IMainMenuPanel* other = menu(Page(13), "/menu_cases/override");
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(dynamic_cast<Poker::scl::IWindow*>(other->banner.get())->isValid());
    // A page without banners destroys it.
    IMainMenuPanel* settings = menu(Page(5));
    ASSERT_NE(settings, nullptr);
    EXPECT_FALSE(dynamic_cast<Poker::scl::IWindow*>(settings->banner.get())->isValid());
}

TEST_F(MainMenuTest, OnPhonesTheFilterPagesTakeTheSecondBackgroundAndTheShowButton)
{
    Poker::cc::setUiIdiom(Poker::cc::kIdiomPhone);
    IMainMenuPanel* filter = menu(Page(12));
    ASSERT_NE(filter, nullptr);
    // The show button exists on the phone form of a filter page. On page 14 the same control is
    // there without a window, which is checked further down.
    ASSERT_TRUE(win(filter->showButton)->isValid());
    EXPECT_EQ(str(win(filter->showButton)->text()), "Show sit and go");
    // The second row, cropped to the shortened list.
    ASSERT_EQ(filter->list->images().rows(), 1);
    EXPECT_EQ(pixel(filter->list->images().at(0, 0), 10, 10), QColor("#F0E0C0"));
    EXPECT_EQ(filter->list->images().at(0, 0).height(), 340);

    IMainMenuPanel* games = menu(Page(14));
    ASSERT_NE(games, nullptr);
    EXPECT_FALSE(win(games->showButton)->isValid());
    // Shown on a phone, the wide games page is the games page.
    EXPECT_EQ(games->page, 4);
    // The idiom goes back to desktop before the next menu is made, because the change from page 14
    // to page 4 happens only for a menu that is shown on a phone.
    Poker::cc::setUiIdiom(Poker::cc::kIdiomDesktop);
    IMainMenuPanel* wide = menu(Page(14));
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->page, 14);
}

TEST_F(MainMenuTest, OpenPagePushesAPlainPageWithItsBackTitleOrGivesTheTopOne)
{
    // Not a real options holder: the test's own address serves as a recognisable value. Only the
    // pointer is compared, so nothing on this path may dereference it.
    Poker::gui::CGameOptionsHolder* options = reinterpret_cast<Poker::gui::CGameOptionsHolder*>(this);
    IMainMenuPanel* root = menu(Page(4), "/menu_cases/override", false, options);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->optionsHolder, options);
    Poker::scl::CViewStackController* stack = nav()->viewStack.get();

    // The back key stored with a page is the text that the back button shows on the page above it.
    // For the filter pages it is the common "back" key, and for the others, such as 15 or 18, it
    // is the title key the page was opened with.
    struct Case
    {
        int page;
        const char* backKey;
    };
    const Case cases[] = {{10, "common-string.button.back"}, {11, "common-string.button.back"},
                          {12, "common-string.button.back"}, {13, "common-string.button.back"},
                          {14, "common-string.button.back"}, {16, "common-string.button.back"},
                          {47, "common-string.button.back"}, {15, "dlg.main-menu-panel.filters"},
                          {18, "dlg.main-menu-panel.filters"}, {46, "dlg.main-menu-panel.filters"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.page);
        IPokerPanel* opened = root->openPage(Page(c.page), "dlg.main-menu-panel.filters", "", false);
        ASSERT_NE(opened, nullptr);
        auto* page = dynamic_cast<IMainMenuPanel*>(opened);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->page, c.page);
        // A pushed page is a plain one: it takes over the stack and the content area of the page
        // that opened it, but neither its options holder nor its node override, although the root
        // was given both.
        EXPECT_EQ(page->optionsHolder, nullptr);
        EXPECT_TRUE(page->nodeOverride.empty());
        EXPECT_EQ(page->viewStack, stack);
        EXPECT_EQ(page->contentArea, root->contentArea);
        ASSERT_EQ(stack->views().size(), 2U);
        EXPECT_EQ(stack->views().back(), opened->panelWindow());
        const ViewInfo* info = stack->topInfo();
        EXPECT_EQ(str(info->titleKey), "dlg.main-menu-panel.filters");
        EXPECT_EQ(str(info->backTitleKey), c.backKey);
        EXPECT_TRUE(info->rightButtonKey.empty());
        EXPECT_EQ(str(nav()->topTitle()), "Filters");

        // The page already on top is given back; nothing is pushed.
        EXPECT_EQ(root->openPage(Page(c.page), "dlg.main-menu-panel.games", "", true), opened);
        EXPECT_EQ(page->openPage(Page(c.page), "dlg.main-menu-panel.games", "", true), opened);
        EXPECT_EQ(stack->views().size(), 2U);
        // The pushed page is popped and the animation waited for, so each case starts with the
        // root alone on the stack. Without this the count of two views would be wrong from the
        // second case on.
        stack->pop(false);
        spinUntil([&] { return !stack->isAnimating(); });
    }
    // The back button over a filter page reads "Back"; over another page that page's title.
    IPokerPanel* filter = root->openPage(Page(12), "dlg.main-menu-panel.filters", "", false);
    ASSERT_NE(filter, nullptr);
    IPokerPanel* option = dynamic_cast<IMainMenuPanel*>(filter)->openPage(Page(33), "dlg.main-menu-panel.games", "", false);
    ASSERT_NE(option, nullptr);
    EXPECT_EQ(stack->views().size(), 3U);
    EXPECT_EQ(str(win(nav()->backButton)->text()), "Back");
}

// Changing the page inside one panel pushes and pops nothing, yet listeners such as the bar still
// have to learn that the content changed. They therefore get the full sequence, both disappear
// calls before both appear calls. Switching to the page already shown must stay silent.
TEST_F(MainMenuTest, SwitchingThePageInPlaceTellsTheStackListeners)
{
    struct Listener : Poker::scl::IViewStackControllerEvents
    {
        void viewWillAppear(Poker::scl::CViewStackController*, Poker::scl::IWindow*, ViewInfo*, bool) override
        {
            calls.push_back("will appear");
        }
        void viewDidAppear(Poker::scl::CViewStackController*, Poker::scl::IWindow*, ViewInfo*, bool) override
        {
            calls.push_back("did appear");
        }
        void viewWillDisappear(Poker::scl::CViewStackController*, Poker::scl::IWindow*, bool) override
        {
            calls.push_back("will disappear");
        }
        void viewDidDisappear(Poker::scl::CViewStackController*, Poker::scl::IWindow*, bool) override
        {
            calls.push_back("did disappear");
        }
        std::vector<std::string> calls;
    } listener;
    IMainMenuPanel* panel = menu(Page(6));
    ASSERT_NE(panel, nullptr);
    nav()->viewStack->addEventsHandler(&listener);
    panel->switchPage(Page(6));
    EXPECT_TRUE(listener.calls.empty());
    panel->switchPage(Page(0));
    EXPECT_EQ(panel->page, 0);
    EXPECT_EQ(listener.calls,
              (std::vector<std::string>{"will disappear", "did disappear", "will appear", "did appear"}));
    // The listener is a local object and the stack lives until the fixture is torn down, so it has
    // to be taken off the stack before the test ends.
    nav()->viewStack->removeEventsHandler(&listener);
}

TEST_F(MainMenuTest, NotificationsReachThePagesOfTheTable)
{
    // Building rows again and refreshing the list are separate effects, and the table checks them
    // separately. Code 15 on page 0 only refreshes, code 66 on page 10 only rebuilds, code 64 on
    // page 10 does both, and code 64 on page 5 does neither.
    struct Case
    {
        int code;
        int page;
        int builds;  // rebuilds of the rows
        bool asks;   // the list refreshed (asks the row count again)
    };
    const Case cases[] = {
        {15, 0, 0, true},   {16, 0, 0, true},   {15, 5, 0, false},  {16, 6, 0, false}, {20, 24, 1, false},
        {20, 23, 0, false}, {64, 10, 1, true},  {64, 11, 1, true},  {64, 18, 1, true}, {64, 19, 1, true},
        {64, 23, 1, true},  {64, 5, 0, false},  {64, 12, 0, false}, {66, 10, 1, false}, {66, 11, 1, false},
        {66, 18, 0, false}, {79, 26, 1, true},  {79, 37, 1, true},  {79, 43, 1, true}, {79, 27, 0, false},
        {107, 16, 0, true}, {107, 17, 0, false}, {65, 10, 0, false}, {68, 10, 0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.code) + " on " + std::to_string(c.page));
        auto* panel = counting<CWidgetPokerPanel>(Page(c.page));
        ASSERT_NE(panel, nullptr);
        // Placing the menu makes the list ask for its row count too. Those questions have to be
        // over before the counters are read, or they would be taken for an effect of the
        // notification.
        spinFor(30);
        const int builds = panel->builds;
        const int asked = panel->countQuestions;
        panel->handleNotification(Poker::cdm::CNotification(c.code, 0U));
        spinFor(30);
        EXPECT_EQ(panel->builds - builds, c.builds);
        EXPECT_EQ(panel->countQuestions > asked, c.asks);
        // None of these notifications may push or pop a page; the menu stays the only view.
        EXPECT_EQ(nav()->viewStack->views().size(), 1U);
    }
}

// Leaving a page also takes away whatever lies above it. With the root, page 6 and page 7 on the
// stack, notification 15 after a log-out removes pages 6 and 7 together and leaves the root. The
// same notification while the player is still logged in changes nothing.
TEST_F(MainMenuTest, ALogOutLeavesTheAccountPageAndClosedTablesLeaveTheTablePages)
{
    logIn();
    IMainMenuPanel* root = menu(Page(0));
    ASSERT_NE(root, nullptr);
    Poker::scl::CViewStackController* stack = nav()->viewStack.get();
    IPokerPanel* account = root->openPage(Page(6), "dlg.main-menu-panel.games", "", false);
    ASSERT_NE(account, nullptr);
    auto* accountMenu = dynamic_cast<IMainMenuPanel*>(account);
    IPokerPanel* above = accountMenu->openPage(Page(7), "dlg.main-menu-panel.games", "", false);
    ASSERT_NE(above, nullptr);
    ASSERT_EQ(stack->views().size(), 3U);
    // Still logged in: the account page stays.
    account->panelDialog()->handleNotification(Poker::cdm::CNotification(15, 0U));
    EXPECT_EQ(stack->views().size(), 3U);
    logOut();
    account->panelDialog()->handleNotification(Poker::cdm::CNotification(15, 0U));
    ASSERT_TRUE(spinUntil([&] { return !stack->isAnimating() && stack->views().size() == 1U; }));
    EXPECT_EQ(stack->views().front(), windowOf(root));

    // 68: the table pages go once no table window is open.
    IPokerPanel* tables = root->openPage(Page(8), "dlg.main-menu-panel.games", "", false);
    ASSERT_NE(tables, nullptr);
    // Stands in for the application services so that the test decides how many table windows are
    // open. With one open, notification 68 leaves the page on the stack; with none it is popped.
    struct Tables : TestAppServices
    {
        std::uint32_t countTableDialogs() const override { return open; }
        std::uint32_t open = 1;
    } services;
    Poker::forms::setShellAppServices(&services);
    tables->panelDialog()->handleNotification(Poker::cdm::CNotification(68, 0U));
    EXPECT_EQ(stack->views().size(), 2U);
    services.open = 0;
    tables->panelDialog()->handleNotification(Poker::cdm::CNotification(68, 0U));
    EXPECT_TRUE(spinUntil([&] { return !stack->isAnimating() && stack->views().size() == 1U; }));
    // The replacement is a local object, so the fixture's own services have to be installed again
    // before it goes out of scope.
    Poker::forms::setShellAppServices(&app);
}

// A menu on a desktop has two places for sub-panels, a pending one and a shown one. showSubPanel
// fills the pending place and presentPendingPanel moves that panel to the shown place. A panel
// pushed out of either place is closed with -1, at once from the pending place and by a deferred
// close from the shown one.
TEST_F(MainMenuTest, OnDesktopsSubPanelsWaitPendingAndEachPresentedOneIsClosedOnce)
{
    IMainMenuPanel* panel = menu(Page(5));
    ASSERT_NE(panel, nullptr);
    Poker::scl::CViewStackController* stack = nav()->viewStack.get();

    panel->showSubPanel(new SubPanel("first", log), "", false, "");
    IPokerPanel* first = panel->pendingSubPanel();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->panelWindow()->isVisible());
    EXPECT_EQ(panel->shownSubPanel(), nullptr);
    // A second pending panel replaces the first, which goes at once instead of staying open.
    panel->showSubPanel(new SubPanel("second", log), "", false, "");
    EXPECT_EQ(log.closed, (std::vector<std::string>{"first -1"}));
    EXPECT_EQ(log.deleted, (std::vector<std::string>{"first"}));
    IPokerPanel* second = panel->pendingSubPanel();
    ASSERT_NE(second, nullptr);

    panel->presentPendingPanel();
    EXPECT_EQ(panel->pendingSubPanel(), nullptr);
    EXPECT_EQ(panel->shownSubPanel(), second);
    // On a desktop a sub-panel is not a view of the menu's own stack, so the count stays at one
    // even though a panel is now shown.
    EXPECT_EQ(stack->views().size(), 1U);
    spinUntil([&] { return !stack->isAnimating(); });

    // A third waits under the shown one until it is presented; the shown one then closes.
    panel->showSubPanel(new SubPanel("third", log), "", false, "");
    IPokerPanel* third = panel->pendingSubPanel();
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(panel->shownSubPanel(), second);
    panel->presentPendingPanel();
    EXPECT_EQ(panel->shownSubPanel(), third);
    // It deletes itself on close: the close comes through the framework's deferred close.
    EXPECT_TRUE(spinUntil([&] { return log.closed.size() == 2U; }));
    EXPECT_EQ(log.closed, (std::vector<std::string>{"first -1", "second -1"}));
    spinUntil([&] { return !stack->isAnimating(); });

    // Closed elsewhere (its window gone), the shown panel is not closed again with the menu.
    third->panelForm()->close(-1);
    EXPECT_TRUE(spinUntil([&] { return panel->shownSubPanel() == nullptr; }));
    // Closes up to here are left out of the next comparison. Only what the closing of the menu
    // itself causes is looked at: the pending fourth panel closes, and the third, which is gone
    // already, does not close a second time.
    const std::size_t closes = log.closed.size();
    panel->showSubPanel(new SubPanel("fourth", log), "", false, "");
    dynamic_cast<Poker::scl::IForm*>(panel)->close(-1);
    spinFor(100);
    EXPECT_EQ(std::vector<std::string>(log.closed.begin() + closes, log.closed.end()),
              (std::vector<std::string>{"fourth -1"}));
    EXPECT_EQ(std::count(log.closed.begin(), log.closed.end(), "third -1"), 1);
    EXPECT_NE(std::find(log.deleted.begin(), log.deleted.end(), "fourth"), log.deleted.end());
}

// Two conditions hold a pending panel back, and they are checked one at a time. First a filter
// page lies on top of the stack; then, with that page popped, the pending panel's own window is
// hidden. Only when neither applies does the panel move from pending to shown.
TEST_F(MainMenuTest, APendingPanelWaitsOnTheFilterPagesAndWhileHidden)
{
    IMainMenuPanel* root = menu(Page(4));
    ASSERT_NE(root, nullptr);
    IPokerPanel* filter = root->openPage(Page(12), "dlg.main-menu-panel.filters", "", false);
    ASSERT_NE(filter, nullptr);
    root->showSubPanel(new SubPanel("sub", log), "", false, "");
    IPokerPanel* pending = root->pendingSubPanel();
    ASSERT_NE(pending, nullptr);
    root->presentPendingPanel();
    EXPECT_EQ(root->pendingSubPanel(), pending);
    nav()->viewStack->pop(false);
    pending->panelWindow()->showWindow(false);
    root->presentPendingPanel();
    EXPECT_EQ(root->pendingSubPanel(), pending);
    pending->panelWindow()->showWindow(true);
    root->presentPendingPanel();
    EXPECT_EQ(root->shownSubPanel(), pending);
}

TEST_F(MainMenuTest, OnPhonesASubPanelIsPushedUnderTheTitleOfTheSelectedRow)
{
    Poker::cc::setUiIdiom(Poker::cc::kIdiomPhone);
    auto* panel = counting<CWidgetPokerPanel>(Page(6));
    ASSERT_NE(panel, nullptr);
    Poker::scl::CViewStackController* stack = nav()->viewStack.get();
    struct Case
    {
        int selected;
        const char* rowText;
        const char* title;
        const char* expected;
    };
    // The title is the first that is not empty: the one passed in, then the left text of the
    // selected row, then the title of the top page. In the third case the index -1 means that no
    // row is selected, so the row text "Ignored" is not used and the top page's "Games" appears.
    const Case cases[] = {
        {0, "Two-step login", "", "Two-step login"},
        // The top page's title as the player reads it.
        {0, "", "", "Games"},
        {-1, "Ignored", "", "Games"},
        {0, "Row", "Given", "Given"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.expected);
        // The text is read when the cell is filled, so setting it here is enough and the rows need
        // not be built again.
        panel->leftText = c.rowText;
        panel->list->setSelectedIndex(c.selected);
        panel->showSubPanel(new SubPanel("sub", log), "right", false, c.title);
        EXPECT_EQ(panel->pendingSubPanel(), nullptr);
        ASSERT_EQ(stack->views().size(), 2U);
        EXPECT_EQ(str(stack->topInfo()->titleKey), c.expected);
        EXPECT_EQ(str(stack->topInfo()->backTitleKey), "common-string.button.back");
        EXPECT_EQ(str(stack->topInfo()->rightButtonKey), "right");
        stack->pop(false);
        spinFor(20);
    }
    // Popping a page deletes its sub-panel, so the four cases leave four deletions in the log. A
    // smaller number would mean that a popped panel was still alive.
    EXPECT_EQ(log.deleted.size(), 4U);
}

TEST_F(MainMenuTest, APageOutsideTheCatalogueShowsTheUnknownPageBoxAndNoRows)
{
    std::string text;
    std::string caption;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(widget); box != nullptr && box->isVisible())
            {
                text = box->text().toStdString();
                caption = box->windowTitle().toStdString();
                box->done(0);
            }
    });
    // The box is modal and holds up the creation of the menu until it is answered, so the timer
    // has to run beforehand. It keeps firing inside the box's own event loop, looks for a visible
    // message box, notes its texts and ends it.
    answer.start(20);
    auto* panel = counting<CWidgetPokerPanel>(Page(54));
    answer.stop();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(text, "Unknown menu page!");
    EXPECT_EQ(caption, "Vantor Poker");
    // The unknown page is rejected before its rows are built, so even the single row of the
    // counting menu is missing and the list is told that it has none.
    EXPECT_EQ(panel->builds, 0);
    EXPECT_TRUE(panel->rows.empty());
    EXPECT_EQ(panel->getCellCount(panel->list.get()), 0);
}

TEST_F(MainMenuTest, ARowThatClosesTheMenuLeavesTheClickHandlerAlone)
{
    auto* panel = counting<CWidgetPokerPanel>(Page(0));
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->rows.size(), 1U);
    // Lists other than the menu's own are not answered.
    std::unique_ptr<Poker::scl::ITouchedListView> other(Poker::scl::ITouchedListView::createInstance(0, panel, false));
    EXPECT_EQ(panel->getCellCount(other.get()), 0);
    int taps = 0;
    panel->action = [&](std::int32_t) { ++taps; };
    // Neither tap may reach the action: the first comes from a list the menu does not own, and the
    // second names row 5 while there is only row 0.
    panel->onCellClick(other.get(), 0, 0, Poker::scl::CPoint());
    panel->onCellClick(panel->list.get(), 5, 0, Poker::scl::CPoint());
    EXPECT_EQ(taps, 0);
    // With no selection left after its action, a pending panel is presented.
    panel->showSubPanel(new SubPanel("sub", log), "", false, "");
    panel->onCellClick(panel->list.get(), 0, 0, Poker::scl::CPoint());
    EXPECT_EQ(taps, 1);
    EXPECT_NE(panel->shownSubPanel(), nullptr);

    panel->action = [&](std::int32_t) {
        ++taps;
        closeNav();
    };
    // The action destroys the controller, and with it this menu, while the menu's own click
    // handler is still running. The handler must therefore touch no member after the action
    // returns. The panel pointer is invalid afterwards, so the checks use only the counter and the
    // fixture.
    panel->onCellClick(panel->list.get(), 0, 0, Poker::scl::CPoint());
    EXPECT_EQ(taps, 2);
    EXPECT_EQ(m_nav, nullptr);
}

// The pictures of page 12 (shortened list, cropped background under the bar) and page 5 (no
// bar) on both back ends.
template <typename PanelBase, typename Host>
void checkPictures(MainMenuTest& test, Host& host, const char* name)
{
    for (int page : {12, 5})
    {
        SCOPED_TRACE(std::string(name) + " " + std::to_string(page));
        IMainMenuPanel* panel = test.template menu<PanelBase>(host, Page(page));
        ASSERT_NE(panel, nullptr);
        // Gives the event loop time to lay out and paint before the grab; otherwise the picture
        // could show an earlier state.
        spinFor(200);
        const QImage picture = host.grabbed();
        ASSERT_FALSE(picture.isNull());
        shelltest::keepPicture(picture, QString("main_menu_%1_%2").arg(name).arg(page));
        // The view area starts 32 pixels down the host.
        if (page == 12)
        {
            // The bar covers rows 0 to 29 of the view area, so row 28 is close to its lower edge.
            // It becomes row 60 of the host picture.
            EXPECT_EQ(picture.pixelColor(300, 32 + 28), QColor("#2020A0"));
            // 160 rows into the list: the cropped picture's second band.
            EXPECT_EQ(picture.pixelColor(300, 32 + 30 + 160), QColor("#C0D0F0"));
            EXPECT_EQ(picture.pixelColor(300, 32 + 30 + 150), QColor("#E0F0E0"));
        }
        else
        {
            // Without a bar the list starts at the top of the view area, so row 5 is already list
            // background, and the second band shows at row 190. With the bar it shows at list row
            // 160, because 30 rows of the picture are cut off.
            EXPECT_EQ(picture.pixelColor(300, 32 + 5), QColor("#E0F0E0"));
            EXPECT_EQ(picture.pixelColor(300, 32 + 190), QColor("#C0D0F0"));
        }
    }
}

TEST_F(MainMenuTest, ThePicturesShowTheBarAndTheListOnBothBackEnds)
{
    checkPictures<CWidgetPokerPanel>(*this, *m_host, "widgets");
    closeNav();
    // The second host is made only after the first controller has been closed. The fixture tracks
    // one controller at a time, together with the host that owns it.
    m_quickHost = std::make_unique<MenuHost<CQuickPokerDialog>>(skin());
    m_quickHost->createTopLevel(nullptr);
    m_quickHost->showWindow(true);
    checkPictures<CQuickPokerPanel>(*this, *m_quickHost, "quick");
    closeNav();
}

// From the scripted room through the data model: the currency list that a money-type page asks
// for rebuilds it, and the stakes page is not rebuilt while the client waits for a tables list.
TEST_F(MainMenuTest, TheRoomsListsRebuildTheirPages)
{
    auto* config = Poker::common::CPokerConfiguration::instance();
    // The configuration is shared by the whole process, so its value is kept and put back at the
    // end. The inner block ends the room, the servers and the script before that happens.
    const bool simpleSocket = config->enableSimpleSocket();
    config->setEnableSimpleSocket(true);
    {
        zad::test::GameRoom room({zad::test::RoomScript::lobbyServer(), {"game1"}});
        zad::test::HttpServer http;
        zad::test::RoomScript script(room, http);
        // The rule produces an answer for the tables list but holds it back. The request therefore
        // stays pending for as long as the test needs it, and the second half of the test can
        // count on that.
        room.addRule(zad::test::RoomRule::on("GetTablesList")
                         .withReply([&script](const zad::test::RoomMessage& asked) { return script.tablesList(asked.id, 0); })
                         .hold());
        script.installLogin();
        model().connectToLobby(Poker::cdm::CServerAddress("127.0.0.1", room.port("lobby")));
        ASSERT_TRUE(spinUntil([&] { return model().loginState().isConfigured(); }, 5000)) << room.lastMessagesText();
        // What the model posted so far is not the menu's business.
        spinUntil([&] { return !model().isRequestPending(443, 0); }, 5000);
        takePosted();

        // Delivers what the model posts, as the pump would, until the notification came.
        auto deliverUntil = [&](IMainMenuPanel* panel, std::int32_t code) {
            // Every poll empties the model's queue and delivers everything in it in the order it
            // was posted, including what follows the awaited code. The menu thus never sees a
            // notification out of order. The whole wait fails after 5000 milliseconds.
            return spinUntil([&] {
                bool seen = false;
                while (std::unique_ptr<Poker::cdm::CNotification> n = model().notifications().take())
                {
                    panelOf(panel)->panelDialog()->handleNotification(*n);
                    seen = seen || n->type() == code;
                }
                return seen;
            }, 5000);
        };

        auto* currencies = counting<CWidgetPokerPanel>(Page(26));
        ASSERT_NE(currencies, nullptr);
        const int builds = currencies->builds;
        ASSERT_TRUE(deliverUntil(currencies, 79)) << room.lastMessagesText();
        // Exactly one more build: the answer rebuilds the page once, and the other notifications
        // delivered on the way do not.
        EXPECT_EQ(currencies->builds, builds + 1);
        EXPECT_NE(room.lastMessagesText(20).find("GetCurrencyExchangeRateList"), std::string::npos)
            << room.lastMessagesText(20);

        // While the client waits for the tables list it asked for (its answer is held), a
        // tables-list notification leaves the stakes page alone.
        auto* stakes = counting<CWidgetPokerPanel>(Page(24));
        ASSERT_NE(stakes, nullptr);
        const int before = stakes->builds;
        model().requestTablesList(0, true, nullptr);
        // Waits until the request is really under way. If the notification came earlier, the page
        // would have no reason to hold back and the check would say nothing.
        ASSERT_TRUE(spinUntil([&] { return model().isRequestPending(15, 0); }, 5000)) << room.lastMessagesText();
        panelOf(stakes)->panelDialog()->handleNotification(Poker::cdm::CNotification(20, 0U));
        EXPECT_EQ(stakes->builds, before);
        closeNav();
    }
    config->setEnableSimpleSocket(simpleSocket);
}

TEST_F(MainMenuTest, AFailedInitialisationShowsItsTextInACriticalBoxAndClosesWithZero)
{
    std::string text;
    std::string caption;
    // Stays at -1 unless a box was found, so a missing box fails the comparison and does not pass
    // by chance.
    int icon = -1;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(widget); box != nullptr && box->isVisible())
            {
                text = box->text().toStdString();
                caption = box->windowTitle().toStdString();
                icon = box->icon();
                box->done(0);
            }
    });
    std::vector<std::int32_t> closes;
    CountingMenu<CWidgetPokerPanel>::closes = &closes;
    CountingMenu<CWidgetPokerPanel>::failInit = "dlg.main-menu-panel.init-failed";
    answer.start(20);
    IMainMenuPanel* panel = menu(Page(26), "", true);
    answer.stop();
    // Both statics are cleared straight after the menu was tried and before the first check, so
    // that a failing check cannot leave them behind for later tests.
    CountingMenu<CWidgetPokerPanel>::failInit = nullptr;
    CountingMenu<CWidgetPokerPanel>::closes = nullptr;
    EXPECT_EQ(panel, nullptr);
    EXPECT_EQ(text, "The menu could not start");
    EXPECT_EQ(caption, "Vantor Poker");
    EXPECT_EQ(icon, QMessageBox::Critical);
    ASSERT_FALSE(closes.empty());
    // Only the first recorded close has to carry 0. Further closes may follow while the failed
    // panel is taken down, and they are of no interest here.
    EXPECT_EQ(closes.front(), 0);
}

namespace
{

using Poker::utils::TTFilterTables;

// The menu over the process-wide cash filters, kept in a settings store of the test's own.
class CashFilterMenuTest : public MainMenuTest
{
public:
    // The order matters: the names and the path decide where settings are read from, so they are
    // set before the filters and the remembered game type are reset. What is loaded afterwards
    // comes from the temporary folder and not from the settings of whoever runs the tests.
    void SetUp() override
    {
        MainMenuTest::SetUp();
        ASSERT_TRUE(m_folder.isValid());
        m_organisation = QCoreApplication::organizationName();
        m_application = QCoreApplication::applicationName();
        QCoreApplication::setOrganizationName("ZadTests");
        QCoreApplication::setApplicationName("MainMenu");
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_folder.path());
        initValueTextConverters();
        Poker::utils::resetFilterInstancesForTests();
        Poker::utils::resetTablesGameTypeForTests();
    }
    // The filters are reset first, so no values from the temporary store stay in the process-wide
    // objects when the settings go back to their usual place and names.
    void TearDown() override
    {
        Poker::utils::resetFilterInstancesForTests();
        Poker::utils::resetTablesGameTypeForTests();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
        QCoreApplication::setOrganizationName(m_organisation);
        QCoreApplication::setApplicationName(m_application);
        MainMenuTest::TearDown();
    }

    // The server's table sizes.
    void configureSeats(const std::vector<const char*>& seats)
    {
        // Builds a small configuration that holds just the list of seat counts and loads it into
        // the model. The values go into the XML unescaped, so they have to be plain digits.
        // Calling it again with another list gives the model that list.
        std::string text = "<mini-config><custom-options/><rate-table/><property-uint-list name=\"TableAllowedSeats\">";
        for (const char* count : seats)
            text += std::string("<item value=\"") + count + "\"/>";
        text += "</property-uint-list></mini-config>";
        zad::base::xml::CXmlDocument document;
        document.parse(CStringUtf8(text.c_str()));
        model().miniConfig().load(document.root());
    }
    // The cash filter notifications (64 and 66) posted since the last call.
    std::vector<std::int32_t> filterPosts()
    {
        // The complete record of posts is taken, so other codes are dropped along with it and
        // whoever reads right afterwards finds it empty. The order of the codes that are kept is
        // the order of posting.
        std::vector<std::int32_t> codes;
        for (const auto& posted : takePosted())
            if (posted.first == 64 || posted.first == 66)
                codes.push_back(posted.first);
        return codes;
    }

    struct Row
    {
        std::int32_t value;
        std::string text;
        bool ticked;
    };
    static std::vector<Row> rowsOf(IMainMenuPanel& panel)
    {
        std::vector<Row> out;
        for (std::size_t i = 0; i < panel.rows.size(); ++i)
        {
            Poker::scl::CTouchedListViewCellData cell;
            panel.rows[i].fillCell(static_cast<std::int32_t>(i), false, cell);
            const Poker::scl::CImage& tick = cell.item("rightImage")->image;
            EXPECT_FALSE(tick.isNull());
            // A row is ticked if its picture is the checked one, which is row 1 of the check
            // pictures. Copies of a pixmap share their data and so have the same cache key, which
            // avoids comparing pixels; a picture that was converted or redrawn would no longer
            // match.
            out.push_back({panel.rows[i].value, cell.item("leftText")->text.c_str(),
                           tick.pixmap().cacheKey() == panel.checkImages.at(0, 1).pixmap().cacheKey()});
        }
        return out;
    }
    static void tap(IMainMenuPanel& panel, std::int32_t value)
    {
        for (std::size_t i = 0; i < panel.rows.size(); ++i)
            if (panel.rows[i].value == value)
            {
                // The action is copied before it runs. It may cause the menu to build its rows
                // again, which would destroy the function object inside the row in the middle of
                // the call.
                const CMainMenuRow::Activate action = panel.rows[i].onActivate;
                action(static_cast<std::int32_t>(i), true);
                return;
            }
        ADD_FAILURE() << "no row " << value;
    }
    static std::vector<std::int32_t> ticked(const std::vector<Row>& rows)
    {
        std::vector<std::int32_t> values;
        for (const Row& row : rows)
            if (row.ticked)
                values.push_back(row.value);
        return values;
    }

    QTemporaryDir m_folder;
    QString m_organisation;
    QString m_application;
};

TEST_F(CashFilterMenuTest, TheOperationsChangeTheCurrentCashFilterAndTellOnlyOfChanges)
{
    using Set = std::set<std::int32_t>;
    using USet = std::set<std::uint32_t>;
    // One case sets up a filter, runs a single menu operation and judges the result. An empty set
    // stands for "any", so removing the last seat count, as in the case with {6}, gives the same
    // state as choosing any. Repeating a state that already holds must change nothing and post
    // nothing.
    struct Case
    {
        const char* name;
        std::int32_t gameType;  // the remembered cash game type
        std::function<void(TTFilterTables&)> before;
        std::function<void(IMainMenuPanel&)> operation;
        std::function<bool(const TTFilterTables&)> after;
        bool posts;
    };
    const Case cases[] = {
        {"pot type added", 0, [](TTFilterTables&) {}, [](IMainMenuPanel& m) { m.togglePotType('U'); },
         [](const TTFilterTables& f) { return f.m_potTypes == Set{'U'}; }, true},
        {"pot type removed", 0, [](TTFilterTables& f) { f.m_potTypes = {'F', 'U'}; },
         [](IMainMenuPanel& m) { m.togglePotType('U'); },
         [](const TTFilterTables& f) { return f.m_potTypes == Set{'F'}; }, true},
        {"any pot type empties", 0, [](TTFilterTables& f) { f.m_potTypes = {'F', 'P'}; },
         [](IMainMenuPanel& m) { m.togglePotType(0); }, [](const TTFilterTables& f) { return f.m_potTypes.empty(); },
         true},
        {"any pot type on any", 0, [](TTFilterTables&) {}, [](IMainMenuPanel& m) { m.togglePotType(0); },
         [](const TTFilterTables& f) { return f.m_potTypes.empty(); }, false},
        {"seats added", 0, [](TTFilterTables& f) { f.m_maxPlayers = {2}; },
         [](IMainMenuPanel& m) { m.toggleSeats(6); },
         [](const TTFilterTables& f) { return f.m_maxPlayers == USet{2, 6}; }, true},
        {"seats removed to any", 0, [](TTFilterTables& f) { f.m_maxPlayers = {6}; },
         [](IMainMenuPanel& m) { m.toggleSeats(6); },
         [](const TTFilterTables& f) { return f.m_maxPlayers.empty(); }, true},
        {"any seats on any", 0, [](TTFilterTables&) {}, [](IMainMenuPanel& m) { m.toggleSeats(0); },
         [](const TTFilterTables& f) { return f.m_maxPlayers.empty(); }, false},
        {"speed added", 0, [](TTFilterTables&) {}, [](IMainMenuPanel& m) { m.toggleTableSpeed(3); },
         [](const TTFilterTables& f) { return f.m_baseTimeouts == USet{3}; }, true},
        {"any speed empties", 0, [](TTFilterTables& f) { f.m_baseTimeouts = {1, 3}; },
         [](IMainMenuPanel& m) { m.toggleTableSpeed(0); },
         [](const TTFilterTables& f) { return f.m_baseTimeouts.empty(); }, true},
        {"money type chosen", 0, [](TTFilterTables& f) { f.setMoneyTypeSelection(false, '_'); },
         [](IMainMenuPanel& m) { m.setMoneyType('R'); },
         [](const TTFilterTables& f) { return f.m_useMoneyType && f.m_moneyType == 'R'; }, true},
        {"money type changed", 0, [](TTFilterTables& f) { f.setMoneyTypeSelection(true, 'R'); },
         [](IMainMenuPanel& m) { m.setMoneyType('P'); },
         [](const TTFilterTables& f) { return f.m_useMoneyType && f.m_moneyType == 'P'; }, true},
        {"same money type", 0, [](TTFilterTables& f) { f.setMoneyTypeSelection(true, 'R'); },
         [](IMainMenuPanel& m) { m.setMoneyType('R'); },
         [](const TTFilterTables& f) { return f.m_useMoneyType && f.m_moneyType == 'R'; }, false},
        {"any money type", 0, [](TTFilterTables& f) { f.setMoneyTypeSelection(true, 'R'); },
         [](IMainMenuPanel& m) { m.setMoneyType('_'); }, [](const TTFilterTables& f) { return !f.m_useMoneyType; },
         true},
        {"any money type on any", 0, [](TTFilterTables& f) { f.setMoneyTypeSelection(false, '_'); },
         [](IMainMenuPanel& m) { m.setMoneyType('_'); }, [](const TTFilterTables& f) { return !f.m_useMoneyType; },
         false},
        {"stake of another row", 0, [](TTFilterTables& f) { f.m_baseStake = 10; },
         [](IMainMenuPanel& m) { m.setStakes(200, true); },
         [](const TTFilterTables& f) { return f.m_baseStake == 200; }, true},
        {"stake of the chosen row", 0, [](TTFilterTables& f) { f.m_baseStake = 10; },
         [](IMainMenuPanel& m) { m.setStakes(200, false); },
         [](const TTFilterTables& f) { return f.m_baseStake == 10; }, false},
        {"Chinese filter", 'N', [](TTFilterTables&) {}, [](IMainMenuPanel& m) { m.toggleSeats(4); },
         [](const TTFilterTables& f) {
             return &f == &TTFilterTables::chineseInstance() && f.m_maxPlayers == USet{4} &&
                    TTFilterTables::instance().m_maxPlayers.empty();
         },
         true},
        {"open-face filter", 'U', [](TTFilterTables&) {}, [](IMainMenuPanel& m) { m.togglePotType('O'); },
         [](const TTFilterTables& f) {
             return &f == &TTFilterTables::chineseOFInstance() && f.m_potTypes == Set{'O'} &&
                    TTFilterTables::instance().m_potTypes.empty();
         },
         true},
    };
    IMainMenuPanel* panel = menu(Page(19));
    ASSERT_NE(panel, nullptr);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Poker::utils::resetFilterInstancesForTests();
        // The remembered game type has to be set before the current filter is asked for, because
        // it decides which filter that is: 'N' and 'U' each have one of their own, and 0 gives the
        // general one.
        Poker::utils::tablesGameType() = c.gameType;
        TTFilterTables& filter = Poker::utils::currentTableFilter();
        c.before(filter);
        // The starting state is saved and its posts are thrown away, so the settings and the
        // record of posts show only what the operation did.
        filter.save();
        takePosted();
        c.operation(*panel);
        EXPECT_TRUE(c.after(filter));
        EXPECT_EQ(filterPosts(), c.posts ? std::vector<std::int32_t>{64} : std::vector<std::int32_t>{});
        // What was told is what the settings keep: a fresh filter reads the same.
        TTFilterTables reread(filter.m_listName, false, '_', false, false, false);
        reread.load();
        // The cases for 'N' and 'U' also compare the address of the filter, which a newly made
        // object cannot match. For them the second half of the condition holds; for the general
        // filter the stored values themselves have to satisfy the check.
        EXPECT_TRUE(c.after(reread) || &filter != &TTFilterTables::instance());
    }
}

TEST_F(CashFilterMenuTest, TheProvidersGiveTheMenuOrderAndTheSeatsOfTheGameType)
{
    IMainMenuPanel* panel = menu(Page(23));
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->hasAnyRow());
    EXPECT_EQ(panel->gameTypes(), Poker::utils::gameTypesDisplayOrder());
    ASSERT_EQ(panel->gameTypes().size(), 20U);
    // 72 is the character code of 'H', so the display order begins with the same game type that
    // other tests write as a letter.
    EXPECT_EQ(panel->gameTypes().front(), 72);

    configureSeats({"2", "6", "9"});
    using Seats = std::vector<std::uint32_t>;
    // Only some game types use the server's list. 'I', 'L' and 'M' are fixed to 2 and 3 seats,
    // 'F', 'N' and 'U' to 2 and 4, and the configured 2, 6 and 9 do not affect them. Type 0 and
    // 'H' take the configured list.
    const std::pair<std::int32_t, Seats> cases[] = {
        {'I', {2, 3}}, {'L', {2, 3}}, {'M', {2, 3}}, {'F', {2, 4}}, {'N', {2, 4}},
        {'U', {2, 4}}, {0, {2, 6, 9}}, {'H', {2, 6, 9}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.first);
        EXPECT_EQ(panel->allowedSeats(c.first), c.second);
    }
}

TEST_F(CashFilterMenuTest, TheTableTemplateDescribesTheCurrentCashFilter)
{
    IMainMenuPanel* panel = menu(Page(28));
    ASSERT_NE(panel, nullptr);
    struct Case
    {
        std::int32_t gameType;
        std::int64_t stake;
        std::int64_t small;
        std::int64_t big;
    };
    // The blinds are the stake and twice the stake, so 50 gives 50 and 100. A negative stake
    // counts as zero. The largest 64-bit value is halved before it is doubled, so the big blind
    // ends one below that maximum and does not wrap to a negative number.
    const Case cases[] = {
        {'O', 50, 50, 100},
        {'N', 0, 0, 0},
        // A stored stake that would overflow when doubled stays a number.
        {'H', INT64_MAX, INT64_MAX / 2, INT64_MAX / 2 * 2},
        {0, -5, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.gameType);
        Poker::utils::tablesGameType() = c.gameType;
        TTFilterTables& filter = Poker::utils::currentTableFilter();
        filter.setMoneyTypeSelection(true, 'R');
        filter.m_potTypes = {'U', 'P'};
        filter.m_baseStake = c.stake;
        const Poker::CTableInfo table = panel->cashTableTemplate();
        EXPECT_EQ(table.m_gameType, c.gameType);
        EXPECT_EQ(table.m_moneyType, 'R');
        // The filter holds two pot types but a table has one. The result is 'P', which comes
        // before 'U' in the ordered set.
        EXPECT_EQ(table.m_potType, 'P');
        EXPECT_EQ(table.m_blinds[0], c.small);
        EXPECT_EQ(table.m_blinds[1], c.big);
    }
}

TEST_F(CashFilterMenuTest, TheSeatRowsStartWithAnyAndTickTheSeatSet)
{
    configureSeats({"2", "6", "9"});
    IMainMenuPanel* panel = menu(Page(23));
    ASSERT_NE(panel, nullptr);
    ASSERT_GE(panel->checkImages.rows(), 2);
    // The page built its rows when it showed: these are built again alone.
    panel->rows.clear();
    panel->buildSeatRows();
    std::vector<Row> rows = rowsOf(*panel);
    ASSERT_EQ(rows.size(), 4U);
    EXPECT_EQ(rows[0].value, 0);
    auto* dialog = dynamic_cast<Poker::gui::IPokerDialog*>(panel);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(rows[0].text, std::string(dialog->getString("common-string.any-value").c_str()));
    EXPECT_EQ(rows[1].text, "2");
    EXPECT_EQ(rows[3].text, "9");
    EXPECT_EQ(ticked(rows), std::vector<std::int32_t>{0});

    // Two sizes are ticked one after the other, and each tap posts once. The ticks are computed
    // when a cell is filled, so reading the rows again shows the new state of the filter. The any
    // row loses its tick as soon as the set is not empty.
    tap(*panel, 6);
    tap(*panel, 9);
    EXPECT_EQ(ticked(rowsOf(*panel)), (std::vector<std::int32_t>{6, 9}));
    EXPECT_EQ(filterPosts(), (std::vector<std::int32_t>{64, 64}));
    tap(*panel, 0);
    EXPECT_EQ(ticked(rowsOf(*panel)), std::vector<std::int32_t>{0});
    EXPECT_TRUE(TTFilterTables::instance().m_maxPlayers.empty());

    // A Chinese game type offers its own sizes.
    Poker::utils::tablesGameType() = 'N';
    panel->rows.clear();
    panel->buildSeatRows();
    rows = rowsOf(*panel);
    ASSERT_EQ(rows.size(), 3U);
    EXPECT_EQ(rows[1].value, 2);
    EXPECT_EQ(rows[2].value, 4);
}

TEST_F(CashFilterMenuTest, ThePotTypeRowsOfferTheLimitsOrTheChineseScoringMethods)
{
    IMainMenuPanel* panel = menu(Page(19));
    ASSERT_NE(panel, nullptr);
    // The page built its rows when it showed: these are built again alone.
    panel->rows.clear();
    panel->buildPotTypeRows();
    std::vector<Row> rows = rowsOf(*panel);
    ASSERT_EQ(rows.size(), 4U);
    EXPECT_EQ(rows[0].value, 0);
    EXPECT_EQ(rows[1].value, 'F');
    EXPECT_EQ(rows[2].value, 'P');
    EXPECT_EQ(rows[3].value, 'U');
    for (const Row& row : rows)
        EXPECT_FALSE(row.text.empty());
    EXPECT_EQ(ticked(rows), std::vector<std::int32_t>{0});
    tap(*panel, 'P');
    EXPECT_EQ(ticked(rowsOf(*panel)), std::vector<std::int32_t>{'P'});
    EXPECT_EQ(TTFilterTables::instance().m_potTypes, std::set<std::int32_t>{'P'});

    Poker::utils::tablesGameType() = 'N';
    panel->rows.clear();
    panel->buildPotTypeRows();
    rows = rowsOf(*panel);
    ASSERT_EQ(rows.size(), 4U);
    // For 'N' the three limits give way to three other codes, while the any row stays in front,
    // which is why the index is shifted by one. The texts come from the value converters that the
    // fixture's set-up registers.
    const char codes[] = {'O', 'T', 'W'};
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(rows[i + 1].value, codes[i]);
        EXPECT_EQ(rows[i + 1].text, std::string(::PotType.item(codes[i]).text.c_str()));
    }
    // The Chinese list is a filter of its own: nothing chosen there yet.
    EXPECT_EQ(ticked(rows), std::vector<std::int32_t>{0});
}

TEST_F(CashFilterMenuTest, OneTickedGameTypeBecomesTheLobbysAndTwoOrAnyGiveNone)
{
    IMainMenuPanel* panel = menu(Page(18));
    ASSERT_NE(panel, nullptr);
    // The page built its rows when it showed: these are built again alone.
    panel->rows.clear();
    panel->buildGameTypeRows();
    std::vector<Row> rows = rowsOf(*panel);
    // The any row plus the twenty game types of the display order.
    ASSERT_EQ(rows.size(), 21U);
    EXPECT_EQ(rows[0].value, 0);
    EXPECT_EQ(rows[1].value, 72);
    EXPECT_EQ(ticked(rows), std::vector<std::int32_t>{0});
    takePosted();

    tap(*panel, 'H');
    EXPECT_EQ(Poker::utils::tablesGameType(), 'H');
    EXPECT_EQ(TTFilterTables::instance().m_gameTypes, std::set<std::int32_t>{'H'});
    // The change of the lobby's game type (66) is posted before the change of the filter (64), so
    // whoever handles the second already finds the new game type.
    EXPECT_EQ(filterPosts(), (std::vector<std::int32_t>{66, 64}));
    EXPECT_EQ(ticked(rowsOf(*panel)), std::vector<std::int32_t>{'H'});
    EXPECT_EQ(QSettings().value("Filters/TablesGameType").toInt(), 'H');

    // The lobby remembers a game type only if exactly one is ticked. Ticking 'O' beside 'H'
    // therefore sets it to 0, although the filter keeps both, and unticking 'H' below makes the
    // remaining 'O' the lobby's game type. The settings follow each step.
    tap(*panel, 'O');
    EXPECT_EQ(Poker::utils::tablesGameType(), 0);
    EXPECT_EQ(TTFilterTables::instance().m_gameTypes, (std::set<std::int32_t>{'H', 'O'}));
    EXPECT_EQ(QSettings().value("Filters/TablesGameType").toInt(), 0);
    EXPECT_EQ(ticked(rowsOf(*panel)), (std::vector<std::int32_t>{'H', 'O'}));

    tap(*panel, 'H');
    EXPECT_EQ(Poker::utils::tablesGameType(), 'O');
    EXPECT_EQ(TTFilterTables::instance().m_gameTypes, std::set<std::int32_t>{'O'});

    tap(*panel, 0);
    EXPECT_EQ(Poker::utils::tablesGameType(), 0);
    EXPECT_TRUE(TTFilterTables::instance().m_gameTypes.empty());
    EXPECT_EQ(ticked(rowsOf(*panel)), std::vector<std::int32_t>{0});

    // Chinese poker has a filter of its own: a second game type takes its choice to the tables.
    TTFilterTables::chineseInstance().m_gameTypes = {'N'};
    Poker::utils::tablesGameType() = 'N';
    takePosted();
    tap(*panel, 'H');
    EXPECT_EQ(Poker::utils::tablesGameType(), 0);
    EXPECT_TRUE(TTFilterTables::chineseInstance().m_gameTypes.empty());
    EXPECT_EQ(TTFilterTables::instance().m_gameTypes, (std::set<std::int32_t>{'H', 'N'}));
    EXPECT_EQ(filterPosts(), (std::vector<std::int32_t>{66, 64}));
}

}  // namespace

namespace
{

using Poker::utils::TTFilterSitAngGoTournaments;
using Poker::utils::TTFilterTournaments;

// The filter pages over the process-wide filter models, read back as the list draws them.
class FilterPagesTest : public CashFilterMenuTest
{
public:
    // The row's left and right texts and the name it was built with.
    static std::string left(IMainMenuPanel& panel, std::size_t row) { return cellText(panel, row, "leftText"); }
    static std::string right(IMainMenuPanel& panel, std::size_t row) { return cellText(panel, row, "rightText"); }
    // Goes through the panel's own fillCell with its own list, as drawing does, and not straight
    // to the row's callback. The item must exist in the cell, since the result is dereferenced.
    static std::string cellText(IMainMenuPanel& panel, std::size_t row, const char* item)
    {
        Poker::scl::CTouchedListViewCellData cell;
        panel.fillCell(panel.list.get(), static_cast<std::int32_t>(row), 0, false, cell);
        return str(cell.item(item)->text);
    }
    static std::vector<std::string> names(IMainMenuPanel& panel)
    {
        std::vector<std::string> out;
        for (const CMainMenuRow& row : panel.rows)
            out.push_back(str(row.name));
        return out;
    }
    static std::vector<std::string> lefts(IMainMenuPanel& panel)
    {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < panel.rows.size(); ++i)
            out.push_back(left(panel, i));
        return out;
    }
    static bool tickedAt(IMainMenuPanel& panel, std::size_t row)
    {
        Poker::scl::CTouchedListViewCellData cell;
        panel.fillCell(panel.list.get(), static_cast<std::int32_t>(row), 0, false, cell);
        return cell.item("rightImage")->image.pixmap().cacheKey() == panel.checkImages.at(0, 1).pixmap().cacheKey();
    }
    // Taps by position, while the inherited helper looks for a value. An index past the end throws
    // and so fails the test. The action is copied because it may replace the rows while it runs.
    static void tapRow(IMainMenuPanel& panel, std::size_t row)
    {
        const CMainMenuRow::Activate action = panel.rows.at(row).onActivate;
        action(static_cast<std::int32_t>(row), false);
    }
    std::string text(IMainMenuPanel& panel, const char* key)
    {
        return str(dynamic_cast<Poker::gui::IPokerDialog&>(panel).getString(key));
    }
    // The tournament-family notifications (65) posted since the last call.
    int familyPosts()
    {
        // Takes the whole record of posts, so codes other than 65 are discarded with it.
        int count = 0;
        for (const auto& posted : takePosted())
            count += posted.first == 65 ? 1 : 0;
        return count;
    }
    // The client skin's strings without the keys (the next test loads them again).
    static void dropSkinKeys(const std::vector<std::string>& keys)
    {
        QFile file(QString::fromStdString(zad::test::testSkinContentPath() + "skins/client/base/strings.txt"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        std::vector<CStringUtf8> lines;
        for (const QByteArray& line : file.readAll().split('\n'))
        {
            bool dropped = false;
            // The separator is part of the comparison, so a key that is merely the beginning of a
            // longer one does not remove the longer key's line as well.
            for (const std::string& key : keys)
                dropped = dropped || line.startsWith(QByteArray::fromStdString(key + ":="));
            if (!dropped)
                lines.emplace_back(line.constData());
        }
        CStringBundleHolder& holder = Poker::gui::CClientSkinsManager::instance().getSkinStrings();
        // The strings are shared by the whole process, so the holder's lock is kept while the
        // bundle is parsed again from the remaining lines.
        zad::base::CCriticalSectionLock lock(holder.lock);
        holder.bundle.parse(lines);
    }
    void configure(const std::string& inner)
    {
        zad::base::xml::CXmlDocument document;
        document.parse(CStringUtf8(("<mini-config><custom-options/><rate-table/>" + inner + "</mini-config>").c_str()));
        model().miniConfig().load(document.root());
    }
    // Gives one list as XML text, for example a name with the values 2 and 6 as two items, to be
    // placed inside the document that configure builds. Names and values are inserted as they are.
    static std::string uintList(const char* name, const std::vector<const char*>& values)
    {
        std::string text = std::string("<property-uint-list name=\"") + name + "\">";
        for (const char* value : values)
            text += std::string("<item value=\"") + value + "\"/>";
        return text + "</property-uint-list>";
    }
};

TEST_F(FilterPagesTest, TheCashFilterPageShowsEachCriterionAndItsSwitchesFollowTheSkinKeys)
{
    IMainMenuPanel* panel = menu(Page(10));
    ASSERT_NE(panel, nullptr);
    panel->buildRows();
    const std::vector<std::string> all = {"dlg.main-menu-panel.home-games-cashgames.game-type",
                                          "dlg.main-menu-panel.home-games-cashgames.limits",
                                          "dlg.main-menu-panel.home-games-cashgames.bets",
                                          "dlg.main-menu-panel.home-games-cashgames.money-type",
                                          "dlg.main-menu-panel.home-games-cashgames.players",
                                          "dlg.main-menu-panel.home-games-cashgames.table-speed",
                                          "dlg.main-menu-panel.home-games-cashgames.hide-full-tables",
                                          "dlg.main-menu-panel.home-games-cashgames.hide-empty-tables",
                                          "dlg.main-menu-panel.home-games-cashgames.hide-private-tables",
                                          "dlg.main-menu-panel.home-games-cashgames.only-private-tables"};
    EXPECT_EQ(names(*panel), all);
    EXPECT_EQ(lefts(*panel)[0], "Game type");
    // Nothing chosen: every criterion shows its any text.
    const std::vector<std::string> anyTexts = {"All", "Any currency", "All stakes", "Any currency", "Any currency",
                                               "Any currency"};
    // Only the first six rows have a value text on the right; the remaining four are switches that
    // show a check picture there.
    for (std::size_t i = 0; i < anyTexts.size(); ++i)
        EXPECT_EQ(right(*panel, i), anyTexts[i]) << i;

    TTFilterTables& filter = TTFilterTables::instance();
    filter.m_gameTypes = {'O', 'H'};
    filter.m_potTypes = {'U', 'F'};
    filter.m_stakeTypes = {4, 1};
    filter.setMoneyTypeSelection(true, 'E');
    filter.m_maxPlayers = {9, 2};
    filter.m_baseTimeouts = {5};
    // The game types in the menu's order, one a line, the last line ended too.
    EXPECT_EQ(right(*panel, 0), "Hold'em\nOmaha\n");
    EXPECT_EQ(right(*panel, 1), "F, NL");
    EXPECT_EQ(right(*panel, 2), "Ultra, Low");
    EXPECT_EQ(right(*panel, 3), "Dollar");
    EXPECT_EQ(right(*panel, 4), "2, 9");
    EXPECT_EQ(right(*panel, 5), "Normal");
    // A remembered game type takes precedence over the set: the cell shows the single name without
    // a line end, although both types are still ticked in the filter.
    Poker::utils::tablesGameType() = 'O';
    EXPECT_EQ(right(*panel, 0), "Omaha");

    // The switches: flip, save, tell; only-private goes between 1 and 0.
    takePosted();
    for (std::size_t row = 6; row < 10; ++row)
    {
        SCOPED_TRACE(row);
        EXPECT_FALSE(tickedAt(*panel, row));
        tapRow(*panel, row);
        EXPECT_TRUE(tickedAt(*panel, row));
        EXPECT_EQ(filterPosts(), std::vector<std::int32_t>{64});
    }
    // This object has the list name of the process-wide cash filter, so it loads what the switches
    // stored. It shows that each tap saved the filter and did not only change it in memory.
    TTFilterTables reread("Tables", false, '_', false, false, false);
    reread.load();
    EXPECT_TRUE(reread.m_hideFull && reread.m_hideEmpty && reread.m_hidePrivate);
    EXPECT_EQ(filter.m_privateMode, 1);
    tapRow(*panel, 9);
    EXPECT_EQ(filter.m_privateMode, 0);

    // A Chinese game type names the limits the scoring method and the stakes the unit cost.
    Poker::utils::tablesGameType() = 'N';
    panel->buildRows();
    EXPECT_EQ(names(*panel)[1], "dlg.main-menu-panel.home-games-cashgames.scoring-method");
    EXPECT_EQ(names(*panel)[2], "dlg.main-menu-panel.home-games-cashgames.unit-cost");
    EXPECT_EQ(right(*panel, 0), "Chinese");

    // Without their keys the private rows go; a mobile-application player has no money type.
    dropSkinKeys({"dlg.main-menu-panel.home-games-cashgames.hide-private-tables",
                  "dlg.main-menu-panel.home-games-cashgames.only-private-tables"});
    auto* config = Poker::common::CPokerConfiguration::instance();
    config->setCheckBonusCodeToHideRealMoney(true);
    panel->buildRows();
    // The flag is process-wide, so it is on only while the rows are built and goes off again
    // before anything is compared.
    config->setCheckBonusCodeToHideRealMoney(false);
    std::vector<std::string> expected = all;
    // The two private rows at the end are removed before the money row at index 3, so that neither
    // removal shifts the other's index. Seven rows remain, and indices 1 and 2 lie before both
    // gaps, so they can be renamed afterwards.
    expected.erase(expected.begin() + 8, expected.end());
    expected.erase(expected.begin() + 3);
    expected[1] = "dlg.main-menu-panel.home-games-cashgames.scoring-method";
    expected[2] = "dlg.main-menu-panel.home-games-cashgames.unit-cost";
    EXPECT_EQ(names(*panel), expected);
}

TEST_F(FilterPagesTest, AFilterPageRowOpensItsOptionPageUnderItsTitle)
{
    IMainMenuPanel* panel = menu(Page(13));
    ASSERT_NE(panel, nullptr);
    panel->buildRows();
    tapRow(*panel, 2);
    // The page is pushed as a result of the tap, so the test waits for the second view before it
    // looks at the top of the stack.
    ASSERT_TRUE(spinUntil([&] { return nav()->viewStack->views().size() == 2U; }, 3000));
    auto* top = dynamic_cast<IMainMenuPanel*>(nav()->viewStack->views().back());
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->page, 42);
    EXPECT_EQ(str(nav()->viewStack->topInfo()->titleKey), "dlg.mainlobby.tournaments-grid.hdr.buy-in");
    spinUntil([&] { return !nav()->viewStack->isAnimating(); });
    // The option page lists the buy-in classes, all first.
    top->buildRows();
    EXPECT_EQ(lefts(*top), (std::vector<std::string>{"All stakes", "Low", "Medium", "High", "Ultra"}));
}

TEST_F(FilterPagesTest, TheTournamentFamilyTogglesSaveAndTellOnlyOfChanges)
{
    using Set = std::set<std::int32_t>;
    using USet = std::set<std::uint32_t>;
    // The row for six players exists only if the server allows that size, and the case for page 34
    // taps it by its value.
    configure(uintList("TournamentSnGAllowedMaxPlayers", {"2", "6", "9"}));
    // Play money that allows tournaments.
    model().currencies().updateCurrency(shelltest::currency(
        3, 'P', Poker::CCurrencyInfo::kPlayMoney | Poker::CCurrencyInfo::kAllowTournamentCreation, "Play", "PLY"));
    struct Case
    {
        const char* name;
        std::int32_t page;
        std::int32_t value;  // the tapped row's value
        std::function<void(TTFilterTournaments&)> before;
        std::function<bool(const TTFilterTournaments&)> after;
        bool changes;
    };
    // The page number decides both which rows can be tapped and which filter they change. The
    // predicate then runs twice, on the live filter and on one loaded from the settings, so each
    // case also covers saving. Value -1 becomes 0xFFFFFFFF in the unsigned set of speeds.
    const Case cases[] = {
        {"any game type on any", 33, 0, [](TTFilterTournaments&) {},
         [](const TTFilterTournaments& f) { return f.m_gameTypes.empty(); }, false},
        {"game type added", 40, 'O', [](TTFilterTournaments& f) { f.m_gameTypes = {'H'}; },
         [](const TTFilterTournaments& f) { return f.m_gameTypes == Set{'H', 'O'}; }, true},
        {"game type removed", 48, 'H', [](TTFilterTournaments& f) { f.m_gameTypes = {'H', 'O'}; },
         [](const TTFilterTournaments& f) { return f.m_gameTypes == Set{'O'}; }, true},
        {"any game type empties", 40, 0, [](TTFilterTournaments& f) { f.m_gameTypes = {'H', 'O'}; },
         [](const TTFilterTournaments& f) { return f.m_gameTypes.empty(); }, true},
        {"players added", 34, 6, [](TTFilterTournaments&) {},
         [](const TTFilterTournaments& f) { return f.m_maxPlayers == USet{6}; }, true},
        {"limit added", 50, 'P', [](TTFilterTournaments&) {},
         [](const TTFilterTournaments& f) { return f.m_potTypes == Set{'P'}; }, true},
        {"buy-in class removed", 42, 3, [](TTFilterTournaments& f) { f.m_stakeTypes = {3}; },
         [](const TTFilterTournaments& f) { return f.m_stakeTypes.empty(); }, true},
        {"all buy-ins on all", 36, 0, [](TTFilterTournaments&) {},
         [](const TTFilterTournaments& f) { return f.m_stakeTypes.empty(); }, false},
        {"slowest speed added", 44, -1, [](TTFilterTournaments&) {},
         [](const TTFilterTournaments& f) { return f.m_baseTimeouts == USet{0xFFFFFFFFu}; }, true},
        {"scheduled kind added", 45, 2, [](TTFilterTournaments&) {},
         [](const TTFilterTournaments& f) { return f.m_scheduledTypes == Set{2}; }, true},
        {"money type chosen", 43, 'P', [](TTFilterTournaments& f) { f.setMoneyTypeSelection(false, '_'); },
         [](const TTFilterTournaments& f) { return f.m_useMoneyType && f.m_moneyType == 'P'; }, true},
        {"any money type on any", 52, 0, [](TTFilterTournaments& f) { f.setMoneyTypeSelection(false, '_'); },
         [](const TTFilterTournaments& f) { return !f.m_useMoneyType; }, false},
        {"Sit&Go kind changed", 39, 3, [](TTFilterTournaments&) {},
         [](const TTFilterTournaments& f) { return dynamic_cast<const TTFilterSitAngGoTournaments&>(f).m_sngType == 3; },
         true},
        {"Sit&Go kind kept", 39, 2, [](TTFilterTournaments& f) { dynamic_cast<TTFilterSitAngGoTournaments&>(f).m_sngType = 2; },
         [](const TTFilterTournaments& f) { return dynamic_cast<const TTFilterSitAngGoTournaments&>(f).m_sngType == 2; },
         false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Poker::utils::resetFilterInstancesForTests();
        // Pages up to 39 work on the Sit&Go filter, pages up to 45 on the tournament filter and
        // the later ones on the lucky-hand filter. Page 34, 42 and 50 are one example of each.
        TTFilterTournaments& filter = c.page <= 39   ? TTFilterSitAngGoTournaments::instance()
                                      : c.page <= 45 ? TTFilterTournaments::instance()
                                                     : TTFilterSitAngGoTournaments::luckyHandInstance();
        c.before(filter);
        filter.save();
        IMainMenuPanel* panel = menu(Page(c.page));
        ASSERT_NE(panel, nullptr);
        panel->buildRows();
        takePosted();
        tap(*panel, c.value);
        EXPECT_TRUE(c.after(filter));
        EXPECT_EQ(familyPosts(), c.changes ? 1 : 0);
        EXPECT_EQ(filterPosts(), std::vector<std::int32_t>{});
        std::unique_ptr<TTFilterTournaments> reread;
        // The type of the fresh filter has to match the live one. The predicates for the Sit&Go
        // kind cast to the Sit&Go class by reference, and that cast throws for a plain tournament
        // filter.
        if (c.page <= 39 || c.page >= 48)
            reread = std::make_unique<TTFilterSitAngGoTournaments>(filter.m_listName, false, '_', false, false);
        else
            reread = std::make_unique<TTFilterTournaments>(filter.m_listName, false, '_', false, false);
        reread->load();
        EXPECT_TRUE(c.after(*reread));
        // The flag for advanced options is derived from the criteria, so after each operation it
        // has to agree with them, also where nothing was changed.
        EXPECT_EQ(filter.m_useAdvancedOptions, filter.anyCriterionSet());
    }
}

TEST_F(FilterPagesTest, TheTournamentFamilyPagesShowTheirRowsAndTexts)
{
    struct Case
    {
        std::int32_t page;
        std::vector<std::string> names;
    };
    const std::string p = "dlg.main-menu-panel.home-games-";
    const Case cases[] = {
        {12,
         {p + "cashgames.game-type", p + "cashgames.limits", "dlg.mainlobby.sitandgo-grid.hdr.buy-in",
          p + "cashgames.money-type", p + "cashgames.table-speed", p + "cashgames.players", p + "sit-n-go.sng-type",
          p + "tournaments.show-only-registering"}},
        {13,
         {p + "cashgames.game-type", p + "cashgames.limits", "dlg.mainlobby.tournaments-grid.hdr.buy-in",
          p + "cashgames.money-type", p + "cashgames.table-speed", p + "tournaments.scheduled-type",
          p + "tournaments.show-only-registering"}},
        {47,
         {p + "cashgames.game-type", p + "cashgames.limits", "dlg.mainlobby.sitandgo-grid.hdr.buy-in",
          p + "cashgames.money-type", p + "cashgames.table-speed", p + "cashgames.players",
          p + "tournaments.show-only-registering"}},
    };
    // The three pages share most of their rows. The Sit&Go page has eight, with players and the
    // Sit&Go kind; the tournaments page has the scheduled kind in their place and so seven; page
    // 47 has players but no kind row, also seven.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.page);
        IMainMenuPanel* panel = menu(Page(c.page));
        ASSERT_NE(panel, nullptr);
        panel->buildRows();
        EXPECT_EQ(names(*panel), c.names);
    }

    // The tournaments page's values.
    IMainMenuPanel* panel = menu(Page(13));
    panel->buildRows();
    EXPECT_EQ(right(*panel, 0), "Any currency");
    EXPECT_EQ(right(*panel, 5), "All kinds");
    TTFilterTournaments& filter = TTFilterTournaments::instance();
    filter.m_gameTypes = {'O', 'H'};
    filter.m_baseTimeouts = {200, 0xFFFFFFFFu};
    filter.m_scheduledTypes = {2, 8};
    filter.setMoneyTypeSelection(true, 'R');
    // Line feeds between the game types, none after the last.
    EXPECT_EQ(right(*panel, 0), "Hold'em\nOmaha");
    // 200 shows the second speed's text, -1 the sixth.
    EXPECT_EQ(right(*panel, 4), "Turbo, Deep stack");
    EXPECT_EQ(right(*panel, 5), "Freerolls, Flights");
    EXPECT_EQ(right(*panel, 3), "Euro");
    // The switch: flip, save, tell.
    takePosted();
    tapRow(*panel, 6);
    EXPECT_TRUE(filter.m_showReg);
    EXPECT_EQ(familyPosts(), 1);
    EXPECT_TRUE(tickedAt(*panel, 6));

    // A Chinese first game type names the limits the scoring method.
    filter.m_gameTypes = {'N'};
    panel->buildRows();
    EXPECT_EQ(names(*panel)[1], p + "cashgames.scoring-method");

    // Without their keys the kind rows go, and so do kinds without any text.
    dropSkinKeys({p + "tournaments.scheduled-type", p + "sit-n-go.sng-type", "dlg.mainlobby.btn-sng-type-heads-up",
                  "dlg.tournament-subtype-panel.chk-time-crunch", "dlg.tournament-subtype-panel.chk-freeroll"});
    panel->buildRows();
    // The tournaments page had seven rows and loses the scheduled kind whose title key was
    // dropped. The Sit&Go page below goes from eight to seven in the same way.
    EXPECT_EQ(names(*panel).size(), 6U);
    IMainMenuPanel* sitAndGo = menu(Page(12));
    sitAndGo->buildRows();
    EXPECT_EQ(names(*sitAndGo).size(), 7U);
    IMainMenuPanel* kinds = menu(Page(39));
    kinds->buildRows();
    // The heads-up kind lost its only text and is left out, while the others keep their order
    // after the entry for all kinds.
    EXPECT_EQ(lefts(*kinds), (std::vector<std::string>{"All SnG", "One table", "Multi table", "Satellite"}));
    IMainMenuPanel* scheduled = menu(Page(45));
    scheduled->buildRows();
    // Freeroll falls back to the lobby's key; time-crunch has none and is left out.
    EXPECT_EQ(lefts(*scheduled),
              (std::vector<std::string>{"All kinds", "Regular", "Satellites", "Free", "Flights", "Private"}));
    IMainMenuPanel* speeds = menu(Page(44));
    speeds->buildRows();
    EXPECT_EQ(lefts(*speeds),
              (std::vector<std::string>{"Any currency", "Hyper turbo", "Turbo", "Fast", "Regular", "Slow", "Deep stack"}));
}

TEST_F(FilterPagesTest, ARowActsOnTheValueItShowedAfterTheListShrank)
{
    configure(uintList("TournamentSnGAllowedMaxPlayers", {"2", "6", "9"}));
    IMainMenuPanel* panel = menu(Page(34));
    ASSERT_NE(panel, nullptr);
    panel->buildRows();
    ASSERT_EQ(lefts(*panel), (std::vector<std::string>{"Any currency", "2", "6", "9"}));
    // The allowed sizes change after the rows were built. A row carries the value it was built
    // with, so tapping row 3 still chooses 9; looking the index up in the new list of one size
    // would go past its end. Only the next build follows the new list, with any and 2.
    configure(uintList("TournamentSnGAllowedMaxPlayers", {"2"}));
    takePosted();
    tapRow(*panel, 3);
    EXPECT_EQ(TTFilterSitAngGoTournaments::instance().m_maxPlayers, std::set<std::uint32_t>{9});
    EXPECT_EQ(familyPosts(), 1);
    panel->buildRows();
    EXPECT_EQ(panel->rows.size(), 2U);
}

TEST_F(FilterPagesTest, TheCashOptionPagesOfStakesGroupsAndGameLimits)
{
    // Page 20: Hold'em offers its two limits, the Omaha family seven games with two each.
    IMainMenuPanel* limits = menu(Page(20));
    ASSERT_NE(limits, nullptr);
    limits->buildRows();
    // Without a remembered game type there are no limits to offer, so the page stays empty.
    EXPECT_TRUE(limits->rows.empty());
    Poker::utils::tablesGameType() = 'H';
    limits->buildRows();
    EXPECT_EQ(lefts(*limits), (std::vector<std::string>{"No Limit Hold'em", "Fixed Limit Hold'em"}));
    Poker::utils::tablesGameType() = 'P';
    limits->buildRows();
    ASSERT_EQ(limits->rows.size(), 14U);
    EXPECT_EQ(left(*limits, 0), "Pot Limit Omaha");
    EXPECT_EQ(left(*limits, 13), "Fixed Limit Courchevel");
    takePosted();
    // Each game of the family takes two rows, so rows 0 and 1 both belong to Omaha. Tapping row 1
    // sets the game type from 'P' to 'O' as well as the pot type to 'F', hence the two posts. The
    // second tap further down finds both already set and posts nothing.
    tapRow(*limits, 1);
    EXPECT_EQ(Poker::utils::tablesGameType(), 'O');
    EXPECT_EQ(TTFilterTables::instance().m_potTypes, std::set<std::int32_t>{'F'});
    EXPECT_EQ(filterPosts(), (std::vector<std::int32_t>{66, 64}));
    EXPECT_TRUE(tickedAt(*limits, 1));
    EXPECT_EQ(QSettings().value("Filters/TablesGameType").toInt(), 'O');
    tapRow(*limits, 1);
    EXPECT_EQ(filterPosts(), std::vector<std::int32_t>{});

    // Page 21: the allowed low bets with twice the stake; a huge one saturates.
    configure(uintList("TableAllowedLowBets", {"100", "9223372036854775807"}));
    IMainMenuPanel* stakes = menu(Page(21));
    stakes->buildRows();
    ASSERT_EQ(stakes->rows.size(), 3U);
    EXPECT_EQ(left(*stakes, 0), "Any currency");
    EXPECT_NE(left(*stakes, 1).find('/'), std::string::npos) << left(*stakes, 1);
    EXPECT_TRUE(tickedAt(*stakes, 0));
    takePosted();
    tapRow(*stakes, 1);
    EXPECT_EQ(TTFilterTables::instance().m_baseStake, 100);
    EXPECT_TRUE(tickedAt(*stakes, 1));
    tapRow(*stakes, 1);
    EXPECT_EQ(filterPosts(), std::vector<std::int32_t>{64});

    // Page 25: the group activities.
    IMainMenuPanel* groups = menu(Page(25));
    groups->buildRows();
    EXPECT_EQ(lefts(*groups), (std::vector<std::string>{"All", "Casual", "Regular", "Active", "Pro"}));
    takePosted();
    tapRow(*groups, 3);
    tapRow(*groups, 3);
    EXPECT_EQ(TTFilterTables::instance().m_groupActivity, 3U);
    EXPECT_EQ(filterPosts(), std::vector<std::int32_t>{64});

    // Page 24: the tables of the cache by stake and size, those without stakes together.
    Poker::utils::tablesGameType() = 'H';
    // The earlier parts of this test left a pot type and a stake in the same filter; they would
    // hide tables from the page if they stayed.
    TTFilterTables::instance().m_potTypes.clear();
    TTFilterTables::instance().m_baseStake = 0;
    const struct
    {
        std::uint32_t id;
        std::int64_t smallBlind;
        std::uint32_t seats;
        std::uint32_t players;
        // Tables 1 and 2 agree in stake and seats and become one entry with 3 + 2 = 5 players.
        // Table 3 differs in seats and stands alone. Table 4 has no stake and goes into an entry
        // with stake 0 and seats 0, at the end. Table 5 drops out because its money type is not
        // the chosen 'R'.
        std::int32_t moneyType;
    } tables[] = {{1, 10, 6, 3, 'R'}, {2, 10, 6, 2, 'R'}, {3, 10, 9, 4, 'R'}, {4, 0, 6, 1, 'R'}, {5, 50, 6, 5, 'P'}};
    for (const auto& t : tables)
    {
        Poker::CTableInfoPermanent permanent;
        permanent.m_gameType = 'H';
        permanent.m_blinds = {t.smallBlind, t.smallBlind * 2};
        permanent.m_seats = t.seats;
        permanent.m_moneyType = t.moneyType;
        Poker::CTableInfoState state;
        state.m_plrs = t.players;
        model().tables().setTablePermanent(t.id, permanent);
        model().tables().setTableState(t.id, state);
    }
    TTFilterTables::instance().setMoneyTypeSelection(true, 'R');
    IMainMenuPanel* entries = menu(Page(24));
    entries->buildRows();
    const std::vector<IMainMenuPanel::StakeEntry> got = entries->stakeEntries();
    ASSERT_EQ(got.size(), 3U);
    EXPECT_EQ(got[0].stake, 10);
    EXPECT_EQ(got[0].seats, 6U);
    EXPECT_EQ(got[0].players, 5U);
    EXPECT_EQ(got[1].seats, 9U);
    EXPECT_EQ(got[2].stake, 0);
    EXPECT_EQ(got[2].seats, 0U);
    ASSERT_EQ(entries->rows.size(), 3U);
    EXPECT_NE(left(*entries, 0).find("6 seats (5 playing)"), std::string::npos) << left(*entries, 0);
    EXPECT_NE(left(*entries, 2).find("(1 playing)"), std::string::npos) << left(*entries, 2);
    takePosted();
    // Choosing an entry sets stake and seats together and posts once for both. Entry 0 has the
    // same stake but six seats, so it is not ticked, which shows that a tick needs both values to
    // match.
    tapRow(*entries, 1);
    EXPECT_EQ(TTFilterTables::instance().m_baseStake, 10);
    EXPECT_EQ(TTFilterTables::instance().m_maxPlayers, std::set<std::uint32_t>{9});
    EXPECT_TRUE(tickedAt(*entries, 1));
    EXPECT_FALSE(tickedAt(*entries, 0));
    tapRow(*entries, 1);
    EXPECT_EQ(filterPosts(), std::vector<std::int32_t>{64});

    // Pages 28 to 32 ignore taps.
    for (int page : {28, 29, 30, 31, 32})
    {
        SCOPED_TRACE(page);
        IMainMenuPanel* description = menu(Page(page));
        description->buildRows();
        EXPECT_EQ(description->rows.empty(), page == 28);
        takePosted();
        for (std::size_t row = 0; row < description->rows.size(); ++row)
            tapRow(*description, row);
        EXPECT_TRUE(takePosted().empty());
    }
}

TEST_F(FilterPagesTest, TheMoneyTypePagesKeepTheCurrenciesAPlayerMayFilterBy)
{
    using Poker::CCurrencyInfo;
    // The flags of a case are added to the ones that permit tables and tournaments, and then the
    // flags in `without` are taken away. A case thus names only what is special about it. For
    // example the 'E' case without table creation is left for tournaments and missing for cash
    // tables.
    struct Case
    {
        const char* name;
        char moneyType;
        std::uint32_t flags;  // besides the default ones
        std::uint32_t without;
        bool mobile;          // the player came through the mobile application
        bool cash;
        bool tournaments;
    };
    const std::uint32_t real = CCurrencyInfo::kRealMoney;
    const Case cases[] = {
        {"real money", 'R', real, 0, false, true, true},
        {"real money on the mobile application", 'R', real, 0, true, false, false},
        {"play money", 'P', CCurrencyInfo::kPlayMoney, 0, true, true, true},
        {"custom money", 'A', CCurrencyInfo::kCustomMoney, 0, false, false, false},
        {"no money type", '_', real, 0, false, false, false},
        {"tournament chips", 'T', real, 0, false, false, false},
        {"no table creation", 'E', real, CCurrencyInfo::kAllowTableCreation, false, false, true},
        {"no tournament creation", 'E', real, CCurrencyInfo::kAllowTournamentCreation, false, true, false},
        {"inactive", 'R', real, CCurrencyInfo::kActive, false, false, false},
    };
    fixtureCurrencies = false;
    auto* config = Poker::common::CPokerConfiguration::instance();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Starts a new fixture for each case, so that the currency added below is the only one.
        // The first call ends the set-up made by the test framework, and the framework's own
        // tear-down later matches the last set-up made here.
        TearDown();
        SetUp();
        CCurrencyInfo info = shelltest::currency(
            9, c.moneyType, c.flags | CCurrencyInfo::kAllowTableCreation | CCurrencyInfo::kAllowTournamentCreation, "Coin",
            "CNT");
        info.setFlags(info.flags() & ~c.without);
        model().currencies().updateCurrency(info);
        // Real money is hidden only when this setting is on and the player's code says that he
        // came through the mobile application. The setting is on in every case, so the second row
        // of the table differs from the first by the log-in alone.
        config->setCheckBonusCodeToHideRealMoney(true);
        logIn(0, c.mobile ? "mobileapp" : "web");
        IMainMenuPanel* panel = menu(Page(26));
        ASSERT_NE(panel, nullptr);
        const std::vector<std::int32_t> one{c.moneyType};
        EXPECT_EQ(panel->filterMoneyTypes(true), c.cash ? one : std::vector<std::int32_t>{});
        EXPECT_EQ(panel->filterMoneyTypes(false), c.tournaments ? one : std::vector<std::int32_t>{});
        config->setCheckBonusCodeToHideRealMoney(false);
    }
    fixtureCurrencies = true;
}

// From the scripted room: the currency list the money-type page asked for arrives as 79 and
// the page lists the room's currencies that allow tables.
TEST_F(FilterPagesTest, TheRoomsCurrencyListRebuildsTheShownMoneyTypePage)
{
    // The model has to start without the fixture's currencies, so that what the page lists can
    // only have come from the room. The flag is read during set-up, hence the second round of
    // tear-down and set-up.
    fixtureCurrencies = false;
    TearDown();
    SetUp();
    auto* config = Poker::common::CPokerConfiguration::instance();
    const bool simpleSocket = config->enableSimpleSocket();
    config->setEnableSimpleSocket(true);
    {
        zad::test::GameRoom room({zad::test::RoomScript::lobbyServer(), {"game1"}});
        zad::test::HttpServer http;
        zad::test::RoomScriptOptions options;
        options.currencies.push_back({3, 'E', "mt.money-02", "Euro", "EUR", 2, "%1", Poker::CCurrencyInfo::kAllowTableCreation});
        zad::test::RoomScript script(room, http, options);
        script.installLogin();
        model().connectToLobby(Poker::cdm::CServerAddress("127.0.0.1", room.port("lobby")));
        ASSERT_TRUE(spinUntil([&] { return model().loginState().isConfigured(); }, 5000)) << room.lastMessagesText();
        spinUntil([&] { return !model().isRequestPending(443, 0); }, 5000);
        // Discards what connecting and logging in posted, so the loop below sees only what was
        // posted after this point.
        takePosted();

        IMainMenuPanel* panel = menu(Page(26));
        ASSERT_NE(panel, nullptr);
        bool seen = false;
        ASSERT_TRUE(spinUntil([&] {
            while (std::unique_ptr<Poker::cdm::CNotification> n = model().notifications().take())
            {
                panelOf(panel)->panelDialog()->handleNotification(*n);
                seen = seen || n->type() == 79;
            }
            return seen;
        }, 5000)) << room.lastMessagesText();
        // The room's currencies in the cache's order, the Euro (no table creation) left out.
        std::vector<std::int32_t> kept = panel->moneyTypes;
        ASSERT_EQ(kept.size(), 2U);
        std::vector<std::string> expected{"Any currency"};
        for (const std::int32_t moneyType : kept)
            expected.push_back(moneyType == 'R' ? "Dollar" : "Play chips");
        // Sorted only after the expected texts were built from it, because the rows follow the
        // order of the cache, which is not fixed here, while the comparison of the types needs a
        // known order.
        std::sort(kept.begin(), kept.end());
        EXPECT_EQ(kept, (std::vector<std::int32_t>{'P', 'R'}));
        EXPECT_EQ(lefts(*panel), expected);
        takePosted();
        tap(*panel, 'R');
        EXPECT_TRUE(TTFilterTables::instance().m_useMoneyType);
        EXPECT_EQ(TTFilterTables::instance().m_moneyType, 'R');
        EXPECT_EQ(filterPosts(), std::vector<std::int32_t>{64});
        closeNav();
    }
    config->setEnableSimpleSocket(simpleSocket);
}

// Offscreen grabs: after a choice on the game-type page the chosen row shows the checked cell and
// the any row the unchecked one, on both back ends.
template <typename PanelBase, typename Host>
void checkGameTypeTicks(FilterPagesTest& test, Host& host, const char* name)
{
    IMainMenuPanel* panel = test.template menu<PanelBase>(host, Page(18));
    ASSERT_NE(panel, nullptr);
    spinFor(200);
    // The tap is made by value and not by a mouse event, so the picture afterwards shows whether
    // the list redraws itself once the filter has changed.
    FilterPagesTest::tap(*panel, 'H');
    spinFor(400);
    const QImage picture = host.grabbed();
    keepPicture(picture, QString("main_menu_game_types_%1").arg(name));
    // The view area starts 32 down, the bar takes 30, rows are 40 high, the mark is in the middle.
    EXPECT_EQ(picture.pixelColor(300, 32 + 30 + 20), QColor("#D0D0D0")) << "the any row";
    EXPECT_EQ(picture.pixelColor(300, 32 + 30 + 40 + 20), QColor("#20A020")) << "Hold'em";
}

TEST_F(FilterPagesTest, TheGameTypePageShowsTheChosenRowCheckedOnBothBackEnds)
{
    checkGameTypeTicks<CWidgetPokerPanel>(*this, *m_host, "widgets");
    closeNav();
    // The choice made on the first back end lives on in the process-wide filter, the remembered
    // game type and the settings. All three are cleared, because a tap toggles: with 'H' still
    // ticked, the tap on the second back end would remove the tick instead of setting it.
    Poker::utils::resetFilterInstancesForTests();
    Poker::utils::resetTablesGameTypeForTests();
    QSettings().clear();
    m_quickHost = std::make_unique<MenuHost<CQuickPokerDialog>>(skin());
    m_quickHost->createTopLevel(nullptr);
    m_quickHost->showWindow(true);
    checkGameTypeTicks<CQuickPokerPanel>(*this, *m_quickHost, "quick");
    closeNav();
}

}  // namespace

}  // namespace zad_main_menu_panel_test
