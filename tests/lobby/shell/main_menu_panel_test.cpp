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
#include "tests/lobby/shell/shell_test_support.h"
#include "tests/support/game_room.h"
#include "tests/support/http_server.h"
#include "tests/support/room_script.h"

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
    void buildPageRows() override
    {
        ++builds;
        CMainMenuRow row;
        row.fillCell = [this](std::int32_t, bool, Poker::scl::CTouchedListViewCellData& cell) {
            if (auto* left = cell.item("leftText"))
                left->text = leftText;
        };
        row.onActivate = [this](std::int32_t index, bool) {
            if (action)
                action(index);
        };
        this->rows.push_back(row);
    }
    void initMenu() override
    {
        if (failInit != nullptr)
            throw std::runtime_error(failInit);
        CMainMenuPanelImpl<PanelBase>::initMenu();
    }
    void onClose(std::int32_t result) override
    {
        if (closes != nullptr)
            closes->push_back(result);
        CMainMenuPanelImpl<PanelBase>::onClose(result);
    }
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
    static inline std::vector<std::int32_t>* closes = nullptr;
};

// A sub-panel: a panel on its own node that tells of its closes and its deletion.
struct SubLog
{
    std::vector<std::string> closed;
    std::vector<std::string> deleted;
};

class SubPanel : public CWidgetPokerPanel
{
public:
    SubPanel(std::string name, SubLog& log) : CWidgetPokerPanel(nullptr, nullptr, nullptr, true), m_name(std::move(name)), m_log(log) {}
    ~SubPanel() override { m_log.deleted.push_back(m_name); }
    CStringUtf8 getSkinNodeName() const override { return "/menu_sub_panel"; }
    CStringUtf8 getDialogId() const override { return "/menu_sub_panel"; }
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

IPokerPanel* panelOf(IMainMenuPanel* menu)
{
    return dynamic_cast<IPokerPanel*>(menu);
}

Poker::scl::IWindow* windowOf(IMainMenuPanel* menu)
{
    return dynamic_cast<Poker::scl::IWindow*>(menu);
}

Poker::scl::CPosition placeOf(Poker::scl::IStatic* control)
{
    return dynamic_cast<Poker::scl::IControl*>(control)->currentPosition;
}

Poker::scl::CPosition listPlace(IMainMenuPanel* menu)
{
    return dynamic_cast<Poker::scl::IControl*>(menu->list.get())->currentPosition;
}

QColor pixel(const Poker::scl::CImage& image, int x, int y)
{
    return image.pixmap().toImage().pixelColor(x, y);
}

class MainMenuTest : public ShellTest
{
public:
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
        closeNav();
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
                made->setContentArea(win(navigation->viewArea));
                return panelOf(made);
            },
            false, false);
        if (placed == nullptr)
            return nullptr;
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
        return menu<>(*m_host, page, node, counting, options);
    }
    template <typename PanelBase>
    CountingMenu<PanelBase>* counting(Page page)
    {
        return dynamic_cast<CountingMenu<PanelBase>*>(menu(page, "", true));
    }

    std::unique_ptr<MenuHost<CWidgetPokerDialog>> m_host;
    std::unique_ptr<MenuHost<CQuickPokerDialog>> m_quickHost;
    Poker::gui::IPokerDialog* m_navOwner = nullptr;
    IPokerPanel* m_nav = nullptr;
    // What the sub-panels did; they may outlive a test's body until the host goes.
    SubLog log;
};

}  // namespace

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
        Poker::cc::setUiIdiom(c.idiom);
        std::unique_ptr<IMainMenuPanel> panel(
            IMainMenuPanel::createInstance(0, &model(), nullptr, Page(c.page), nullptr, c.override));
        EXPECT_EQ(str(panel->skinNode()), c.node) << "idiom " << c.idiom << " page " << c.page << " " << c.override;
        EXPECT_EQ(str(dynamic_cast<Poker::gui::IPokerDialog*>(panel.get())->getSkinNodeName()), c.node);
    }
}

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
        ASSERT_EQ(win(panel->infoBar)->isValid(), c.bar);
        if (c.bar)
        {
            EXPECT_EQ(placeOf(panel->infoBar.get()).y, 0);
            EXPECT_EQ(pixel(panel->infoBar->images().at(0, 0), 5, 5), c.barColour);
        }
        ASSERT_EQ(win(panel->infoLabel)->isValid(), c.label);
        if (c.label)
            EXPECT_EQ(str(win(panel->infoLabel)->text()), c.labelText);
        EXPECT_EQ(listPlace(panel).y, c.listY);
        EXPECT_EQ(listPlace(panel).height, c.listHeight);
        EXPECT_EQ(panel->list->listWindow()->windowRect().height, c.listHeight);
        ASSERT_EQ(panel->list->images().rows(), c.backgroundRows);
        const Poker::scl::CImage& background = panel->list->images().at(0, 0);
        EXPECT_EQ(background.width(), 320);
        EXPECT_EQ(background.height(), c.backgroundHeight);
        // The cropped cell starts 30 pixels down the picture: its first band ends 30 pixels earlier.
        EXPECT_EQ(pixel(background, 10, 160), c.bar ? QColor("#C0D0F0") : QColor("#E0F0E0"));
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
    EXPECT_EQ(windowOf(filter)->timer(IMainMenuPanel::kBannerTimerId) != nullptr, true);
    EXPECT_FALSE(banner->isVisible());
    EXPECT_TRUE(spinUntil([&] { return banner->isVisible(); }, 3000));
    EXPECT_EQ(dynamic_cast<Poker::scl::IControl*>(filter->banner.get())->currentPosition.y, 300);

    // The games page has no banner of its type in the node's list: the banner goes.
    IMainMenuPanel* games = menu(Page(4));
    ASSERT_NE(games, nullptr);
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
    Poker::cc::setUiIdiom(Poker::cc::kIdiomDesktop);
    IMainMenuPanel* wide = menu(Page(14));
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->page, 14);
}

TEST_F(MainMenuTest, OpenPagePushesAPlainPageWithItsBackTitleOrGivesTheTopOne)
{
    Poker::gui::CGameOptionsHolder* options = reinterpret_cast<Poker::gui::CGameOptionsHolder*>(this);
    IMainMenuPanel* root = menu(Page(4), "/menu_cases/override", false, options);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->optionsHolder, options);
    Poker::scl::CViewStackController* stack = nav()->viewStack.get();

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
    nav()->viewStack->removeEventsHandler(&listener);
}

TEST_F(MainMenuTest, NotificationsReachThePagesOfTheTable)
{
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
        spinFor(30);
        const int builds = panel->builds;
        const int asked = panel->countQuestions;
        panel->handleNotification(Poker::cdm::CNotification(c.code, 0U));
        spinFor(30);
        EXPECT_EQ(panel->builds - builds, c.builds);
        EXPECT_EQ(panel->countQuestions > asked, c.asks);
        EXPECT_EQ(nav()->viewStack->views().size(), 1U);
    }
}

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
    Poker::forms::setShellAppServices(&app);
}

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
    const std::size_t closes = log.closed.size();
    panel->showSubPanel(new SubPanel("fourth", log), "", false, "");
    dynamic_cast<Poker::scl::IForm*>(panel)->close(-1);
    spinFor(100);
    EXPECT_EQ(std::vector<std::string>(log.closed.begin() + closes, log.closed.end()),
              (std::vector<std::string>{"fourth -1"}));
    EXPECT_EQ(std::count(log.closed.begin(), log.closed.end(), "third -1"), 1);
    EXPECT_NE(std::find(log.deleted.begin(), log.deleted.end(), "fourth"), log.deleted.end());
}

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
    answer.start(20);
    auto* panel = counting<CWidgetPokerPanel>(Page(54));
    answer.stop();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(text, "Unknown menu page!");
    EXPECT_EQ(caption, "Vantor Poker");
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
        spinFor(200);
        const QImage picture = host.grabbed();
        ASSERT_FALSE(picture.isNull());
        shelltest::keepPicture(picture, QString("main_menu_%1_%2").arg(name).arg(page));
        // The view area starts 32 pixels down the host.
        if (page == 12)
        {
            EXPECT_EQ(picture.pixelColor(300, 32 + 28), QColor("#2020A0"));
            // 160 rows into the list: the cropped picture's second band.
            EXPECT_EQ(picture.pixelColor(300, 32 + 30 + 160), QColor("#C0D0F0"));
            EXPECT_EQ(picture.pixelColor(300, 32 + 30 + 150), QColor("#E0F0E0"));
        }
        else
        {
            EXPECT_EQ(picture.pixelColor(300, 32 + 5), QColor("#E0F0E0"));
            EXPECT_EQ(picture.pixelColor(300, 32 + 190), QColor("#C0D0F0"));
        }
    }
}

TEST_F(MainMenuTest, ThePicturesShowTheBarAndTheListOnBothBackEnds)
{
    checkPictures<CWidgetPokerPanel>(*this, *m_host, "widgets");
    closeNav();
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
    const bool simpleSocket = config->enableSimpleSocket();
    config->setEnableSimpleSocket(true);
    {
        zad::test::GameRoom room({zad::test::RoomScript::lobbyServer(), {"game1"}});
        zad::test::HttpServer http;
        zad::test::RoomScript script(room, http);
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
        EXPECT_EQ(currencies->builds, builds + 1);
        EXPECT_NE(room.lastMessagesText(20).find("GetCurrencyExchangeRateList"), std::string::npos)
            << room.lastMessagesText(20);

        // While the client waits for the tables list it asked for (its answer is held), a
        // tables-list notification leaves the stakes page alone.
        auto* stakes = counting<CWidgetPokerPanel>(Page(24));
        ASSERT_NE(stakes, nullptr);
        const int before = stakes->builds;
        model().requestTablesList(0, true, nullptr);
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
    CountingMenu<CWidgetPokerPanel>::failInit = nullptr;
    CountingMenu<CWidgetPokerPanel>::closes = nullptr;
    EXPECT_EQ(panel, nullptr);
    EXPECT_EQ(text, "The menu could not start");
    EXPECT_EQ(caption, "Vantor Poker");
    EXPECT_EQ(icon, QMessageBox::Critical);
    ASSERT_FALSE(closes.empty());
    EXPECT_EQ(closes.front(), 0);
}

namespace
{

using Poker::utils::TTFilterTables;

// The menu over the process-wide cash filters, kept in a settings store of the test's own.
class CashFilterMenuTest : public MainMenuTest
{
public:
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
        Poker::utils::tablesGameType() = c.gameType;
        TTFilterTables& filter = Poker::utils::currentTableFilter();
        c.before(filter);
        filter.save();
        takePosted();
        c.operation(*panel);
        EXPECT_TRUE(c.after(filter));
        EXPECT_EQ(filterPosts(), c.posts ? std::vector<std::int32_t>{64} : std::vector<std::int32_t>{});
        // What was told is what the settings keep: a fresh filter reads the same.
        TTFilterTables reread(filter.m_listName, false, '_', false, false, false);
        reread.load();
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
    EXPECT_EQ(panel->gameTypes().front(), 72);

    configureSeats({"2", "6", "9"});
    using Seats = std::vector<std::uint32_t>;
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
    panel->buildGameTypeRows();
    std::vector<Row> rows = rowsOf(*panel);
    ASSERT_EQ(rows.size(), 21U);
    EXPECT_EQ(rows[0].value, 0);
    EXPECT_EQ(rows[1].value, 72);
    EXPECT_EQ(ticked(rows), std::vector<std::int32_t>{0});
    takePosted();

    tap(*panel, 'H');
    EXPECT_EQ(Poker::utils::tablesGameType(), 'H');
    EXPECT_EQ(TTFilterTables::instance().m_gameTypes, std::set<std::int32_t>{'H'});
    EXPECT_EQ(filterPosts(), (std::vector<std::int32_t>{66, 64}));
    EXPECT_EQ(ticked(rowsOf(*panel)), std::vector<std::int32_t>{'H'});
    EXPECT_EQ(QSettings().value("Filters/TablesGameType").toInt(), 'H');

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
