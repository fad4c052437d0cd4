#include "lobby/main_lobby.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QHelpEvent>
#include <QImage>
#include <QStatusBar>
#include <QTextDocumentFragment>
#include <QToolTip>
#include <QWidget>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/ui_idiom.h"
#include "base/critical_section.h"
#include "base/exception.h"
#include "config/core/string_bundle.h"
#include "gui/skins_manager.h"
#include "gui/poker_dialog_bases.h"
#include "lobby/dialogs/toggled_controls_bar_panel.h"
#include "lobby/lobby_panel_factories.h"
#include "scl/form.h"
#include "scl/font_description.h"
#include "scl/position.h"
#include "scl/screen_size.h"
#include "tests/services/user_store_fixture.h"
#include "tests/lobby/promo_banner_stand_in.h"
#include "tests/support/test_skin.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_main_lobby_game_tab_bar_test
{

namespace
{

using Poker::forms::CGameTypeTabItem;
using Poker::forms::CMainLobby;
using Poker::forms::CToggledControlsBarPanel;
using zad::base::CStringUtf8;

const char* const kRes = "skins/client/base/res.xml";

std::string str(const CStringUtf8& text)
{
    return std::string(text.c_str(), text.size());
}

QWidget* widgetOf(const Poker::scl::IWindow* window)
{
    return window == nullptr ? nullptr : qobject_cast<QWidget*>(window->object());
}

class ProbeLobby : public CMainLobby
{
public:
    // A bare lobby leaves its set-up to the test; a full one sets itself up as a window does,
    // its background static lowered below the controls it binds.
    explicit ProbeLobby(bool bare = true) : CMainLobby(nullptr, nullptr), m_bare(bare) {}
    // The grabs here are probed in the skin's coordinates: no menu bar moves the controls down.
    void installMenuBar() override {}
    void initDialog() override
    {
        if (!m_bare)
            CMainLobby::initDialog();
    }

    using CMainLobby::applyGameTypeRows;
    using CMainLobby::CGameTypeBarChoice;
    using CMainLobby::CGameTypeBarLine;
    using CMainLobby::chooseGameTypeBar;
    using CMainLobby::findGameTypeItemById;
    using CMainLobby::gameTypeBar;
    using CMainLobby::GameTypeBarStates;
    using CMainLobby::isSelectedGameTypeTab;
    using CMainLobby::setupGameTypeBar;

    using CMainLobby::m_btnCashGamesMenu;
    using CMainLobby::m_btnFilter;
    using CMainLobby::m_btnGt27td;
    using CMainLobby::m_btnGt7ADraw;
    using CMainLobby::m_btnGt7ATelesina;
    using CMainLobby::m_btnGt7ATelesinaVela;
    using CMainLobby::m_btnGtAll;
    using CMainLobby::m_btnGtBadacey;
    using CMainLobby::m_btnGtBadeucy;
    using CMainLobby::m_btnGtBadugi;
    using CMainLobby::m_btnGtChinese;
    using CMainLobby::m_btnGtCourchevel;
    using CMainLobby::m_btnGtHoldem;
    using CMainLobby::m_btnGtOmaha;
    using CMainLobby::m_btnGtOmaha5;
    using CMainLobby::m_btnGtOmaha5Hl;
    using CMainLobby::m_btnGtOmaha6;
    using CMainLobby::m_btnGtOmaha6Hl;
    using CMainLobby::m_btnGtOmahaHl;
    using CMainLobby::m_btnGtRazz;
    using CMainLobby::m_btnGtSitNGo;
    using CMainLobby::m_btnGtStud7;
    using CMainLobby::m_btnGtStud7Hl;
    using CMainLobby::m_btnGtTelesina;
    using CMainLobby::m_btnGtTelesinaVela;
    using CMainLobby::m_btnGtExtra54;
    using CMainLobby::m_btnGtDrawFamily;
    using CMainLobby::m_btnGtShortDeck;
    using CMainLobby::m_btnGtSixPlus;
    using CMainLobby::m_btnGtTourn;
    using CMainLobby::m_btnLowballMenu;
    using CMainLobby::m_btnOmahaMenu;
    using CMainLobby::m_btnScheduledTypeAll;
    using CMainLobby::m_btnStudMenu;
    using CMainLobby::m_gameTypeBars;
    using CMainLobby::m_gameTypeItems;
    using CMainLobby::m_gameTypeTabs;
    using CMainLobby::m_gridAllTables;
    using CMainLobby::m_gridGameTables;
    using CMainLobby::m_gridTournaments;
    using CMainLobby::m_grpAllTablesList;
    using CMainLobby::m_grpCashTabRow;
    using CMainLobby::m_grpChineseTablesList;
    using CMainLobby::m_grpFilterRow;
    using CMainLobby::m_grpGameTablesList;
    using CMainLobby::m_grpGroupActivityTabs;
    using CMainLobby::m_grpMixedTablesList;
    using CMainLobby::m_grpMyTournamentsList;
    using CMainLobby::m_grpOpenFaceTablesList;
    using CMainLobby::m_grpPotTypeTabs;
    using CMainLobby::m_grpPromoBanner;
    using CMainLobby::m_grpRummyTablesList;
    using CMainLobby::m_grpRapidTablesList;
    using CMainLobby::m_grpScheduledTypeTabs;
    using CMainLobby::m_grpSitAndGoList;
    using CMainLobby::m_grpSngTypeTabs;
    using CMainLobby::m_grpSpecialTournTypeTabs;
    using CMainLobby::m_grpSpinAndGoList;
    using CMainLobby::m_grpSpinAndGoPanel;
    using CMainLobby::m_grpStakesTabs;
    using CMainLobby::m_grpTopTabRow;
    using CMainLobby::m_grpTournamentsList;
    using CMainLobby::m_layout;
    using CMainLobby::m_layoutGroupIds;
    using CMainLobby::m_tabCounts;
    using CMainLobby::m_btnLobbyType2;
    using CMainLobby::m_btnLobbyType3;
    using CMainLobby::m_btnLobbyType4;
    using CMainLobby::m_btnLobbyType5;
    using CMainLobby::m_btnLobbyTypePoker;
    using CMainLobby::m_btnLobbyTypePromo;
    using CMainLobby::m_lobbyTypeTabs;
    using CMainLobby::m_promoBannerPanel;
    using CMainLobby::selectGameTypeTab;

    std::vector<std::int32_t> indexMembers() const
    {
        return {m_idxAll,          m_idxOmahaFamily, m_idxOmahaMenu,  m_idxStudFamily, m_idxStudMenu,
                m_idxChineseFamily, m_idxDrawFamily, m_idxLowballMenu, m_idxCashGamesMenu, m_idxExtra50,
                m_idxExtra40,       m_idxRapid,       m_idxPromo,      m_idxRewards,    m_idxMixed,
                m_idxExtra53,       m_idxExtra53Menu, m_idxExtra54,    m_idxExtra55,    m_idxSpins};
    }

    // The layout's group of an id; null when none has it.
    const Poker::gui::CVLayoutGroup* group(std::int32_t id) const
    {
        for (const Poker::gui::CVLayoutGroup& g : m_layout.groups())
        {
            if (g.id == id)
                return &g;
        }
        return nullptr;
    }
    bool groupHolds(std::int32_t id, const Poker::scl::IWindow* window) const
    {
        const Poker::gui::CVLayoutGroup* g = group(id);
        return g != nullptr && std::any_of(g->items.begin(), g->items.end(),
                                           [window](const Poker::gui::CVLayoutItem& i) { return i.window == window; });
    }
    CGameTypeTabItem* item(const Poker::scl::IButton& button) const
    {
        for (const auto& it : m_gameTypeItems)
        {
            if (it->button == &button)
                return it.get();
        }
        return nullptr;
    }

private:
    bool m_bare = true;
};

class GameTypeTabBarTest : public UserStoreTest
{
protected:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "test_lobby_main_lobby_game_tab_bar";
        static char* argv[] = {name, nullptr};
        if (QCoreApplication::instance() == nullptr)
            new QApplication(argc, argv);
        UserStoreTest::SetUp();
        m_idiom = Poker::cc::getUiIdiom();
        Poker::cc::setUiIdiom(Poker::cc::kIdiomDesktop);
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(1920, 1080));
        Poker::forms::setLobbyPanelFactories(Poker::forms::CLobbyPanelFactories());
        useSkin(zad::test::testSkinContentPath());
        CStringBundleHolder& global = CStringBundle::globalInstance();
        zad::base::CCriticalSectionLock lock(global.lock);
        global.bundle.load(CStringUtf8((zad::test::testSkinContentPath() + "strings.txt").c_str()));
    }
    void TearDown() override
    {
        if (lobby)
        {
            lobby->destroyWindow();
            lobby.reset();
        }
        useSkin(zad::test::testSkinContentPath());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(0, 0));
        Poker::cc::setUiIdiom(m_idiom);
        UserStoreTest::TearDown();
    }

    static void useSkin(const std::string& content)
    {
        Poker::gui::CClientSkinsManager::instance().loadSkin(CStringUtf8((content + "skins/client/base").c_str()));
    }
    static void addCountText(const zad::test::TestSkinCopy& copy)
    {
        std::ofstream out(copy.contentPath() + "skins/client/base/strings.txt", std::ios::app);
        out << "\ndlg.mainlobby.btn-gt.count:= (%1)\n";
    }

    ProbeLobby& setUpLobby()
    {
        lobby = std::make_unique<ProbeLobby>();
        lobby->createTopLevel(nullptr);
        lobby->setupControls();
        return *lobby;
    }

    std::unique_ptr<ProbeLobby> lobby;
    int m_idiom = 0;
};

// Every tab of the bar: its control id, its caption, the node it was placed from (each place of
// the test skin has its own width) and where it went: into a family bar or straight into a row.
TEST_F(GameTypeTabBarTest, TabsBindFromTheirNumberedNodesIntoTheirBarsAndRows)
{
    ProbeLobby& l = setUpLobby();
    enum Row { Omaha = 4, Stud = 12, Lowball = 23, Cash = 100, Top = 101 };
    struct Case
    {
        Poker::scl::CWidgetButton* button;
        std::int32_t id;
        const char* text;
        int width;  // 60 + k of 7, 50 + k of 5, 40 + k of 3 (top)
        Row row;
    };
    const Case cases[] = {
        {&l.m_btnGtOmaha, 10823, "Omaha", 61, Omaha},
        {&l.m_btnGtOmahaHl, 10824, "Omaha HL", 62, Omaha},
        {&l.m_btnGtOmaha5, 10825, "Omaha 5", 63, Omaha},
        {&l.m_btnGtOmaha5Hl, 10826, "Omaha 5 HL", 64, Omaha},
        {&l.m_btnGtOmaha6, 10827, "Omaha 6", 65, Omaha},
        {&l.m_btnGtOmaha6Hl, 10828, "Omaha 6 HL", 66, Omaha},
        {&l.m_btnGtCourchevel, 10829, "Courchevel", 67, Omaha},
        {&l.m_btnGtStud7, 10830, "Stud", 61, Stud},
        {&l.m_btnGtStud7Hl, 10831, "Stud HL", 62, Stud},
        {&l.m_btnGtRazz, 10832, "Razz", 63, Stud},
        {&l.m_btnGtTelesina, 10833, "Telesina", 64, Stud},
        {&l.m_btnGtTelesinaVela, 10834, "Telesina V", 65, Stud},
        {&l.m_btnGt7ATelesina, 10835, "7A Telesina", 66, Stud},
        {&l.m_btnGt7ATelesinaVela, 10836, "7A Tel V", 67, Stud},
        {&l.m_btnGt27td, 10837, "2-7 TD", 51, Lowball},
        {&l.m_btnGtBadugi, 10838, "Badugi", 52, Lowball},
        {&l.m_btnGtBadeucy, 10839, "Badeucy", 53, Lowball},
        {&l.m_btnGtBadacey, 10840, "Badacey", 54, Lowball},
        {&l.m_btnGt7ADraw, 10841, "7A Draw", 55, Lowball},
        // "tab_1_out_of_5" again: the cash row's first place is the lowball bar's.
        {&l.m_btnGtAll, 10842, "All", 51, Cash},
        {&l.m_btnGtHoldem, 10843, "Holdem", 52, Cash},
        {&l.m_btnOmahaMenu, 10844, "Omaha games", 53, Cash},
        {&l.m_btnStudMenu, 10845, "Stud games", 54, Cash},
        {&l.m_btnLowballMenu, 10846, "Lowball", 55, Cash},
        {&l.m_btnCashGamesMenu, 10847, "Cash", 41, Top},
        {&l.m_btnGtTourn, 10848, "Events", 42, Top},
        {&l.m_btnGtSitNGo, 10849, "SnG", 43, Top},
    };
    QWidget* form = widgetOf(&l);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(c.button->isValid());
        EXPECT_EQ(c.button->controlId(), c.id);
        EXPECT_EQ(str(c.button->text()), c.text);
        EXPECT_EQ(widgetOf(c.button)->width(), c.width);
        EXPECT_EQ(l.findGameTypeItemById(c.id), l.item(*c.button));
        if (c.row == Cash || c.row == Top)
        {
            EXPECT_EQ(widgetOf(c.button)->parentWidget(), form);
            EXPECT_TRUE(l.groupHolds(c.row == Cash ? l.m_grpCashTabRow : l.m_grpTopTabRow, c.button));
        }
        else
        {
            CToggledControlsBarPanel* bar = l.gameTypeBar(c.row);
            ASSERT_NE(bar, nullptr);
            EXPECT_EQ(widgetOf(c.button)->parentWidget(), widgetOf(bar));
            EXPECT_TRUE(bar->isInCollapsedSet(c.button));
        }
    }
    // Bars without tabs are not made: the test skin has neither.
    EXPECT_EQ(l.m_gameTypeBars.at(-1), nullptr);
    EXPECT_EQ(l.m_gameTypeBars.at(1), nullptr);
    EXPECT_EQ(l.m_gameTypeItems.size(), 27u);
    EXPECT_EQ(l.findGameTypeItemById(10850), nullptr);
    EXPECT_EQ(l.findGameTypeItemById(-1), nullptr);
}

// From the top: top row, cash row, the lowball, stud and Omaha bars, then the rows below the
// tabs in their fixed order.
TEST_F(GameTypeTabBarTest, RowsStackTopCashLowballStudOmahaThenTheListRows)
{
    ProbeLobby& l = setUpLobby();
    std::vector<std::int32_t> order;
    for (const Poker::gui::CVLayoutGroup& g : l.m_layout.groups())
        order.push_back(g.id);
    ASSERT_GE(order.size(), 5u);
    EXPECT_EQ(order[0], l.m_grpTopTabRow);
    EXPECT_EQ(order[1], l.m_grpCashTabRow);
    EXPECT_TRUE(l.groupHolds(order[2], l.gameTypeBar(23)));
    EXPECT_TRUE(l.groupHolds(order[3], l.gameTypeBar(12)));
    EXPECT_TRUE(l.groupHolds(order[4], l.gameTypeBar(4)));
    std::vector<std::int32_t> below;
    for (std::int32_t id : {l.m_grpPotTypeTabs,       l.m_grpScheduledTypeTabs,
                            l.m_grpSngTypeTabs,       l.m_grpSpecialTournTypeTabs,
                            l.m_grpStakesTabs,        l.m_grpGroupActivityTabs,
                            l.m_grpFilterRow,         l.m_grpGameTablesList,
                            l.m_grpChineseTablesList, l.m_grpOpenFaceTablesList,
                            l.m_grpAllTablesList,     l.m_grpMixedTablesList,
                            l.m_grpRummyTablesList,   l.m_grpRapidTablesList,
                            l.m_grpTournamentsList,   l.m_grpSitAndGoList,
                            l.m_grpSpinAndGoPanel,    l.m_grpSpinAndGoList,
                            l.m_grpMyTournamentsList, l.m_grpPromoBanner})
    {
        if (id != 0)
            below.push_back(id);
    }
    EXPECT_EQ(std::vector<std::int32_t>(order.begin() + 5, order.end()), below);
    // No Spin&Go panel is installed; every other row of the test skin is there.
    EXPECT_EQ(l.m_grpSpinAndGoPanel, 0);
    EXPECT_EQ(below.size(), 19u);
    EXPECT_EQ(l.m_layoutGroupIds.size(), order.size());
    // The bar rows hold the bar itself, the plain rows their tabs.
    EXPECT_EQ(l.group(order[4])->items.size(), 1u);
    EXPECT_EQ(l.group(l.m_grpCashTabRow)->items.size(), 5u);
    // The top row holds its three tabs and the three private-type tabs.
    EXPECT_EQ(l.group(l.m_grpTopTabRow)->items.size(), 6u);
}

// Items: what each tab shows, what it stands for, what it is reached under.
TEST_F(GameTypeTabBarTest, ItemsNameTheirRowsDefaultsOwnersAndParents)
{
    ProbeLobby& l = setUpLobby();
    const std::int32_t omahaRow = l.item(l.m_btnGtOmaha)->layoutGroups.back();
    struct Case
    {
        const char* name;
        const Poker::scl::IButton* button;
        std::vector<std::int32_t> groups;
        const Poker::scl::IButton* defaultButton;
        const Poker::scl::IButton* owner;
        const Poker::scl::IButton* parent;  // the parent item's button
    };
    const Case cases[] = {
        {"omaha hl", &l.m_btnGtOmahaHl, {l.m_grpGameTablesList, omahaRow}, nullptr, &l.m_btnOmahaMenu, nullptr},
        {"omaha menu", &l.m_btnOmahaMenu, {l.m_grpCashTabRow}, &l.m_btnGtOmaha, &l.m_btnCashGamesMenu,
         &l.m_btnCashGamesMenu},
        {"stud menu", &l.m_btnStudMenu, {l.m_grpCashTabRow}, &l.m_btnGtStud7, &l.m_btnCashGamesMenu,
         &l.m_btnCashGamesMenu},
        {"lowball menu", &l.m_btnLowballMenu, {l.m_grpCashTabRow}, &l.m_btnGt27td, &l.m_btnCashGamesMenu,
         &l.m_btnCashGamesMenu},
        {"all", &l.m_btnGtAll, {l.m_grpAllTablesList, l.m_grpCashTabRow}, nullptr, &l.m_btnCashGamesMenu,
         &l.m_btnCashGamesMenu},
        {"holdem", &l.m_btnGtHoldem, {l.m_grpGameTablesList, l.m_grpCashTabRow}, nullptr, &l.m_btnCashGamesMenu,
         &l.m_btnCashGamesMenu},
        {"cash menu", &l.m_btnCashGamesMenu, {l.m_grpTopTabRow}, &l.m_btnGtAll, &l.m_btnCashGamesMenu, nullptr},
        {"tournaments", &l.m_btnGtTourn, {l.m_grpTournamentsList, l.m_grpTopTabRow}, nullptr, &l.m_btnGtTourn,
         nullptr},
        {"sng", &l.m_btnGtSitNGo, {l.m_grpSitAndGoList, l.m_grpTopTabRow}, nullptr, &l.m_btnGtSitNGo, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const CGameTypeTabItem* it = l.item(*c.button);
        ASSERT_NE(it, nullptr);
        EXPECT_EQ(it->layoutGroups, c.groups);
        EXPECT_EQ(it->defaultButton, c.defaultButton);
        EXPECT_EQ(it->ownerButton, c.owner);
        EXPECT_EQ(it->parentItem == nullptr ? nullptr : it->parentItem->button, c.parent);
    }
}

// The group is filled once with its 56 buttons; the index members then hold their positions,
// the paired menu of the further kind none; a reload keeps them.
TEST_F(GameTypeTabBarTest, TheGroupFillsOnceAndTheIndexMembersHoldTheirPositions)
{
    ProbeLobby& l = setUpLobby();
    const std::vector<std::int32_t> expected = {0,  42, 43, 44, 45, 46, 47, 48, 49, 50,
                                                40, 41, 51, 52, 28, 53, -1, 54, 55, 37};
    EXPECT_EQ(l.m_gameTypeTabs.count(), 56);
    EXPECT_EQ(l.indexMembers(), expected);
    EXPECT_EQ(l.m_gameTypeTabs.indexOf(&l.m_btnGtChinese), 16);
    l.setupControls();
    EXPECT_EQ(l.m_gameTypeTabs.count(), 56);
    EXPECT_EQ(l.indexMembers(), expected);
}

// A reload: new group ids, the same number of rows and items, the Omaha bar that was expanded
// back on its main tabs (the set-up gives it no further tab to stay expanded on: an expanded bar
// would be an empty row), the lowball bar gone with its node (its tabs a plain row with the same
// places).
TEST_F(GameTypeTabBarTest, AReloadRebuildsRowsKeepsBarStateAndDestroysABarWithoutNode)
{
    ProbeLobby& l = setUpLobby();
    CToggledControlsBarPanel* omaha = l.gameTypeBar(4);
    ASSERT_NE(omaha, nullptr);
    // The bar had a further tab to offer; the player opened it.
    omaha->addControl(l.m_btnGtCourchevel.buttonControl(), false);
    ASSERT_TRUE(omaha->isCollapsed());
    omaha->expand(false);
    ASSERT_TRUE(widgetOf(&l.m_btnGtOmaha)->isHidden());
    ASSERT_FALSE(widgetOf(omaha->lessButton())->isHidden());
    const std::vector<std::int32_t> before = l.m_layoutGroupIds;
    const std::size_t groups = l.m_layout.groups().size();
    const CToggledControlsBarPanel* stud = l.gameTypeBar(12);

    zad::test::TestSkinCopy second;
    zad::test::dropSkinNode(second, kRes, "/mainlobby/gtype-tab-bar-lowball");
    useSkin(second.contentPath());
    l.setupControls();

    EXPECT_EQ(l.m_layout.groups().size(), groups);
    EXPECT_EQ(l.m_layoutGroupIds.size(), before.size());
    for (std::int32_t id : l.m_layoutGroupIds)
        EXPECT_EQ(std::count(before.begin(), before.end(), id), 0) << id;
    EXPECT_EQ(l.m_gameTypeItems.size(), 27u);
    // The same bars; the Omaha one on its tabs with neither button, the stud one as it was.
    EXPECT_EQ(l.gameTypeBar(4), omaha);
    EXPECT_EQ(l.gameTypeBar(12), stud);
    EXPECT_FALSE(omaha->isCollapsed());
    EXPECT_EQ(omaha->switchAnimator(), nullptr);
    EXPECT_FALSE(widgetOf(&l.m_btnGtOmaha)->isHidden());
    EXPECT_FALSE(widgetOf(&l.m_btnGtCourchevel)->isHidden());
    EXPECT_TRUE(widgetOf(omaha->lessButton())->isHidden());
    EXPECT_TRUE(widgetOf(omaha->moreButton())->isHidden());
    EXPECT_TRUE(omaha->isInCollapsedSet(&l.m_btnGtOmaha));
    EXPECT_TRUE(l.gameTypeBar(12)->isInCollapsedSet(&l.m_btnGtStud7));
    // No lowball bar: a plain row with the tabs bound from the same places.
    EXPECT_EQ(l.m_gameTypeBars.at(23), nullptr);
    const std::int32_t lowballRow = l.item(l.m_btnGt27td)->layoutGroups.back();
    for (const Poker::scl::CWidgetButton* tab :
         {&l.m_btnGt27td, &l.m_btnGtBadugi, &l.m_btnGtBadeucy, &l.m_btnGtBadacey, &l.m_btnGt7ADraw})
    {
        ASSERT_TRUE(tab->isValid());
        EXPECT_EQ(widgetOf(tab)->parentWidget(), widgetOf(&l));
        EXPECT_TRUE(l.groupHolds(lowballRow, tab));
    }
    EXPECT_EQ(widgetOf(&l.m_btnGt7ADraw)->width(), 55);
    EXPECT_EQ(l.m_layout.groups()[2].id, lowballRow);
}

// A menu tab narrower than its caption ("Omaha games" in 53 px) draws the caption cut; a hover
// shows it whole. A tab whose caption fits ("All") shows no tip.
TEST_F(GameTypeTabBarTest, ACutTabCaptionShowsWholeWhenHovered)
{
    ProbeLobby& l = setUpLobby();
    l.setVisible(true);
    const auto tipOver = [](Poker::scl::CWidgetButton& tab) {
        QWidget* widget = widgetOf(&tab);
        QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), widget->mapToGlobal(QPoint(5, 5)));
        QCoreApplication::sendEvent(widget, &help);
        const QString shown = help.isAccepted() ? QToolTip::text() : QString();
        QToolTip::hideText();
        return QTextDocumentFragment::fromHtml(shown).toPlainText().toStdString();
    };
    ASSERT_EQ(str(l.m_btnOmahaMenu.text()), "Omaha games");
    EXPECT_EQ(tipOver(l.m_btnOmahaMenu), "Omaha games");
    EXPECT_EQ(tipOver(l.m_btnStudMenu), "Stud games");
    EXPECT_EQ(tipOver(l.m_btnGtAll), "");
}

// A tab node the skin lacks ends the set-up with the skin reader's error.
TEST_F(GameTypeTabBarTest, AMissingTabNodeEndsTheSetUp)
{
    zad::test::TestSkinCopy copy;
    zad::test::dropSkinNode(copy, kRes, "/mainlobby/gtype_tabs/tab_2_out_of_3_top");
    useSkin(copy.contentPath());
    lobby = std::make_unique<ProbeLobby>();
    lobby->createTopLevel(nullptr);
    EXPECT_THROW(lobby->setupControls(), zad::base::xml::EXmlException);
}

// Captions carry the count of their position, or of the tab a menu stands for, once the group
// holds the tabs (from the second run) and only where that position is a cash mode.
// A skin that names the rummy tab (and lays out six cash tabs) gets it last in the cash row, at
// the rummy tables' position, showing the rummy list; the test skin names none and keeps five.
TEST_F(GameTypeTabBarTest, TheRummyTabJoinsTheCashRowWhereTheSkinNamesIt)
{
    zad::test::TestSkinCopy copy;
    {
        std::ofstream out(copy.contentPath() + "skins/client/base/strings.txt", std::ios::app);
        out << "\ndlg.mainlobby.btn-gt-rummy:=Rummy\n";
    }
    const std::string res = copy.contentPath() + kRes;
    std::string xml;
    {
        std::ifstream in(res);
        xml.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::string six;
    for (int i = 1; i <= 6; ++i)
        six += "<tab_" + std::to_string(i) + "_out_of_6><pos x=\"" + std::to_string(10 + 70 * (i - 1)) +
               "\" y=\"520\" w=\"" + std::to_string(70 + i) + "\" h=\"24\"/></tab_" + std::to_string(i) + "_out_of_6>";
    const std::size_t at = xml.find("<tab_1_out_of_5>");
    ASSERT_NE(at, std::string::npos);
    xml.insert(at, six);
    std::ofstream(res) << xml;
    useSkin(copy.contentPath());

    ProbeLobby& l = setUpLobby();
    ASSERT_TRUE(l.m_btnGtExtra54.isValid());
    EXPECT_EQ(str(l.m_btnGtExtra54.text()), "Rummy");
    EXPECT_EQ(l.m_gameTypeTabs.indexOf(&l.m_btnGtExtra54), Poker::forms::LobbyMode::RummyTables);
    EXPECT_TRUE(l.groupHolds(l.m_grpCashTabRow, &l.m_btnGtExtra54));
    EXPECT_EQ(widgetOf(&l.m_btnGtExtra54)->width(), 76);
    EXPECT_EQ(widgetOf(&l.m_btnGtAll)->width(), 71);
    const CGameTypeTabItem* item = l.item(l.m_btnGtExtra54);
    ASSERT_NE(item, nullptr);
    ASSERT_FALSE(item->layoutGroups.empty());
    EXPECT_EQ(item->layoutGroups.front(), l.m_grpRummyTablesList);
    EXPECT_EQ(item->ownerButton, &l.m_btnCashGamesMenu);
    EXPECT_EQ(l.m_gameTypeItems.size(), 28u);
}

// A skin that names them gets the two short-deck Hold'em tabs in the cash row after the menus, at
// their game types' positions, and the tab of every draw game last in the lowball row, at the draw
// games' position: the lists of the room's six plus, short deck and single draw tables.
TEST_F(GameTypeTabBarTest, TheShortDeckAndAllDrawTabsJoinTheirRowsWhereTheSkinNamesThem)
{
    zad::test::TestSkinCopy copy;
    {
        std::ofstream out(copy.contentPath() + "skins/client/base/strings.txt", std::ios::app);
        out << "\ndlg.mainlobby.btn-gt-sixplus:=Six Plus\ndlg.mainlobby.btn-gt-shortdeck:=Triton\n"
               "dlg.mainlobby.btn-gt-draw-all:=All draw\n";
    }
    const std::string res = copy.contentPath() + kRes;
    std::string xml;
    {
        std::ifstream in(res);
        xml.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::string nodes;
    for (int count : {6})
        for (int i = 1; i <= count; ++i)
        {
            const std::string name = "tab_" + std::to_string(i) + "_out_of_" + std::to_string(count);
            if (xml.find("<" + name + ">") == std::string::npos)
                nodes += "<" + name + "><pos x=\"" + std::to_string(10 + 60 * (i - 1)) + "\" y=\"520\" w=\"" +
                         std::to_string(50 + i) + "\" h=\"24\"/></" + name + ">";
        }
    const std::size_t at = xml.find("<tab_1_out_of_5>");
    ASSERT_NE(at, std::string::npos);
    xml.insert(at, nodes);
    std::ofstream(res) << xml;
    useSkin(copy.contentPath());

    ProbeLobby& l = setUpLobby();
    const struct
    {
        Poker::scl::CWidgetButton* button;
        const char* caption;
        std::int32_t position;
        Poker::scl::IButton* owner;
    } cases[] = {
        {&l.m_btnGtSixPlus, "Six Plus", 29, &l.m_btnCashGamesMenu},
        {&l.m_btnGtShortDeck, "Triton", 30, &l.m_btnCashGamesMenu},
        {&l.m_btnGtDrawFamily, "All draw", Poker::forms::LobbyMode::DrawGames, &l.m_btnLowballMenu},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.caption);
        ASSERT_TRUE(c.button->isValid());
        EXPECT_EQ(str(c.button->text()), c.caption);
        EXPECT_EQ(l.m_gameTypeTabs.indexOf(c.button), c.position);
        const CGameTypeTabItem* item = l.item(*c.button);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->ownerButton, c.owner);
    }
    EXPECT_TRUE(l.groupHolds(l.m_grpCashTabRow, &l.m_btnGtSixPlus));
    EXPECT_TRUE(l.groupHolds(l.m_grpCashTabRow, &l.m_btnGtShortDeck));
    // Seven tabs in the cash row (the short-deck ones sixth and seventh), six in the lowball row
    // (the new one last).
    EXPECT_EQ(widgetOf(&l.m_btnGtSixPlus)->width(), 66);
    EXPECT_EQ(widgetOf(&l.m_btnGtShortDeck)->width(), 67);
    EXPECT_EQ(widgetOf(&l.m_btnGtDrawFamily)->width(), 56);
    EXPECT_EQ(l.m_gameTypeItems.size(), 30u);
}

TEST_F(GameTypeTabBarTest, CaptionsCarryCountsFromTheSecondRunOnCashPositionsOnly)
{
    zad::test::TestSkinCopy copy;
    addCountText(copy);
    useSkin(copy.contentPath());
    ProbeLobby& l = setUpLobby();
    EXPECT_EQ(str(l.m_btnGtAll.text()), "All");
    EXPECT_EQ(str(l.m_btnCashGamesMenu.text()), "Cash");

    l.m_tabCounts[0] = {{'H', 3}, {'O', 4}};
    l.m_tabCounts[2] = {{'O', 5}};
    l.m_tabCounts[3] = {{'P', 2}};
    l.m_tabCounts[43] = {{'O', 9}};
    l.m_tabCounts[35] = {{'T', 8}};
    l.setupControls();
    struct Case
    {
        const Poker::scl::CWidgetButton* button;
        const char* text;
    };
    const Case cases[] = {
        {&l.m_btnGtAll, "All (7)"},
        {&l.m_btnGtHoldem, "Holdem (0)"},
        {&l.m_btnGtOmaha, "Omaha (5)"},
        {&l.m_btnGtOmahaHl, "Omaha HL (2)"},
        // Menus count at the tab they stand for.
        {&l.m_btnOmahaMenu, "Omaha games (5)"},
        {&l.m_btnCashGamesMenu, "Cash (7)"},
        {&l.m_btnGtTourn, "Events"},
        {&l.m_btnGtSitNGo, "SnG"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(str(c.button->text()), c.text);
}

TEST_F(GameTypeTabBarTest, ChooseGameTypeBarMatchesTheRowsSmallestCodeAmongTheMainCodes)
{
    ProbeLobby& l = setUpLobby();
    using Line = ProbeLobby::CGameTypeBarLine;
    const Line lines[] = {{{3, 4, 12, 23, 0}, {0}, 1},
                          {{0}, {0}, -1},
                          {{5, 6, 7, 8, 11, 0}, {0}, 4},
                          {{13, 14, 15, 42, 43, 44, 45, 0}, {0}, 12},
                          {{24, 25, 26, 27, 28, 0}, {0}, 23}};
    struct Case
    {
        std::int32_t smallest;
        int line;  // the first line that answers, -1 none
    };
    const Case cases[] = {{2, -1}, {1, -1}, {3, 0}, {5, 2}, {8, 2}, {9, -1}, {13, 3}, {45, 3}, {24, 4}, {37, -1}};
    ProbeLobby::GameTypeBarStates states{{4, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.smallest);
        ProbeLobby::CGameTypeBarChoice choice;
        int found = -1;
        for (int i = 0; i < 5; ++i)
        {
            if (l.chooseGameTypeBar(lines[i], c.smallest, states, choice))
            {
                found = i;
                break;
            }
        }
        EXPECT_EQ(found, c.line);
        if (found < 0)
        {
            EXPECT_EQ(choice.bar, nullptr);
            EXPECT_TRUE(choice.collapsed);
            EXPECT_TRUE(choice.mainCodes.empty());
            continue;
        }
        EXPECT_EQ(choice.mainCodes, lines[found].mainCodes);
        EXPECT_EQ(choice.bar, l.gameTypeBar(lines[found].key));
        // Only the saved key changes the caller's default.
        EXPECT_EQ(choice.collapsed, lines[found].key != 4);
    }
    // No main codes at all never matches.
    ProbeLobby::CGameTypeBarChoice choice;
    EXPECT_FALSE(l.chooseGameTypeBar(Line{{}, {}, 4}, 5, states, choice));
    EXPECT_EQ(choice.bar, nullptr);
}

TEST_F(GameTypeTabBarTest, SetupGameTypeBarCreatesKeepsOrDestroysByTheNode)
{
    ProbeLobby& l = setUpLobby();
    ProbeLobby::GameTypeBarStates states;
    CToggledControlsBarPanel* omaha = l.gameTypeBar(4);
    ASSERT_NE(omaha, nullptr);
    // Present and made: kept, its state saved, its controls forgotten.
    l.setupGameTypeBar(CStringUtf8("/gtype-tab-bar-omaha"), 4, false, states);
    EXPECT_EQ(l.gameTypeBar(4), omaha);
    EXPECT_EQ(states.at(4), true);
    EXPECT_FALSE(omaha->isInCollapsedSet(&l.m_btnGtOmaha));
    // Absent: destroyed, the entry left empty; absent again: nothing.
    l.setupGameTypeBar(CStringUtf8("/gtype-tab-bar-none"), 4, false, states);
    EXPECT_EQ(l.m_gameTypeBars.at(4), nullptr);
    l.setupGameTypeBar(CStringUtf8("/gtype-tab-bar-none"), 4, false, states);
    EXPECT_EQ(l.m_gameTypeBars.at(4), nullptr);
    // Present and missing: made.
    l.setupGameTypeBar(CStringUtf8("/gtype-tab-bar-stud"), 7, false, states);
    EXPECT_NE(l.gameTypeBar(7), nullptr);
    EXPECT_EQ(states.count(7), 0u);
}

TEST_F(GameTypeTabBarTest, OnlyTheSelectedTabWithAWindowIsTheSelectedGameTypeTab)
{
    ProbeLobby& l = setUpLobby();
    // The set-up restored the first top tab, whose leaf is All.
    EXPECT_TRUE(l.isSelectedGameTypeTab(&l.m_btnGtAll));
    l.m_gameTypeTabs.deselectAll();
    EXPECT_FALSE(l.isSelectedGameTypeTab(&l.m_btnGtAll));
    l.m_gameTypeTabs.selectAt(3);
    EXPECT_TRUE(l.isSelectedGameTypeTab(&l.m_btnGtOmahaHl));
    EXPECT_FALSE(l.isSelectedGameTypeTab(&l.m_btnGtOmaha));
    EXPECT_FALSE(l.isSelectedGameTypeTab(&l.m_btnGtChinese));
    EXPECT_FALSE(l.isSelectedGameTypeTab(nullptr));
}

}  // namespace

namespace
{

// The rows a game-type choice shows, every other row of the lobby hidden; the lists' windows
// follow their rows.
TEST_F(GameTypeTabBarTest, AGameTypeChoiceShowsItsRowsAndHidesTheRest)
{
    ProbeLobby& l = setUpLobby();
    const std::int32_t omahaRow = l.item(l.m_btnGtOmaha)->layoutGroups.back();
    struct Case
    {
        const char* name;
        const Poker::scl::CWidgetButton* tab;
        std::vector<std::int32_t> shown;
    };
    const Case cases[] = {
        {"omaha hl",
         &l.m_btnGtOmahaHl,
         {l.m_grpTopTabRow, l.m_grpCashTabRow, omahaRow, l.m_grpGroupActivityTabs, l.m_grpFilterRow,
          l.m_grpGameTablesList}},
        {"holdem",
         &l.m_btnGtHoldem,
         {l.m_grpTopTabRow, l.m_grpCashTabRow, l.m_grpPotTypeTabs, l.m_grpGroupActivityTabs, l.m_grpFilterRow,
          l.m_grpGameTablesList}},
        {"all games",
         &l.m_btnGtAll,
         {l.m_grpTopTabRow, l.m_grpCashTabRow, l.m_grpPotTypeTabs, l.m_grpGroupActivityTabs, l.m_grpFilterRow,
          l.m_grpAllTablesList}},
        {"tournaments",
         &l.m_btnGtTourn,
         {l.m_grpTopTabRow, l.m_grpScheduledTypeTabs, l.m_grpFilterRow, l.m_grpTournamentsList}},
        {"sng", &l.m_btnGtSitNGo, {l.m_grpTopTabRow, l.m_grpSngTypeTabs, l.m_grpFilterRow, l.m_grpSitAndGoList}},
    };
    const std::vector<std::pair<std::int32_t, const Poker::scl::IWindow*>> lists = {
        {l.m_grpGameTablesList, &l.m_gridGameTables},
        {l.m_grpAllTablesList, &l.m_gridAllTables},
        {l.m_grpTournamentsList, &l.m_gridTournaments}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        l.applyGameTypeRows(c.tab->controlId(), &l.item(*c.tab)->layoutGroups);
        for (const std::int32_t id : l.m_layoutGroupIds)
        {
            const bool expected = std::count(c.shown.begin(), c.shown.end(), id) == 1;
            EXPECT_EQ(l.group(id)->visible, expected) << id;
        }
        for (const auto& [id, grid] : lists)
            EXPECT_EQ(widgetOf(grid)->isHidden(), std::count(c.shown.begin(), c.shown.end(), id) == 0) << id;
        // The stakes row stays hidden whatever is chosen.
        EXPECT_FALSE(l.group(l.m_grpStakesTabs)->visible);
    }
    // A choice without rows changes nothing.
    const std::vector<std::int32_t> none;
    l.applyGameTypeRows(l.m_btnGtAll.controlId(), &none);
    l.applyGameTypeRows(l.m_btnGtAll.controlId(), nullptr);
    EXPECT_TRUE(l.group(l.m_grpSitAndGoList)->visible);
    EXPECT_FALSE(l.group(l.m_grpCashTabRow)->visible);
}

}  // namespace

namespace
{

QRect rectIn(const QWidget* form, const Poker::scl::IWindow* window)
{
    const QWidget* widget = widgetOf(window);
    return QRect(widget->mapTo(form, QPoint(0, 0)), widget->size());
}

// The lobby as a player sees it: the rows stacked from the top, the chosen list filling the rest.
// The copy puts the filter row's two action buttons inside its strip and lets every list reach
// the bottom of the form, as a lobby skin does; the lists below the rows then span the height the
// rows leave, whichever of them is shown.
TEST_F(GameTypeTabBarTest, TheGrabbedLobbyStacksTheShownRowsAndTheListTakesTheRest)
{
    zad::test::TestSkinCopy copy;
    for (const char* button : {"/mainlobby/btn_create_table/pos", "/mainlobby/btn_my_tournaments/pos"})
    {
        zad::test::setSkinAttribute(copy, kRes, button, "y", "13");
        zad::test::setSkinAttribute(copy, kRes, button, "h", "24");
    }
    zad::test::setSkinAttribute(copy, kRes, "/mainlobby/btn_my_tournaments/pos", "x", "260");
    zad::test::setSkinAttribute(copy, kRes, "/mainlobby/tournaments-grid/pos", "h", "208");
    // The test skin's tables bars are the bars' own tall test panels at the form's corner: the
    // rows are laid out without them.
    for (const char* bar : {"/tables_filter_combined_panel", "/tables_filter_panel"})
        zad::test::dropSkinNode(copy, kRes, bar);
    useSkin(copy.contentPath());
    lobby = std::make_unique<ProbeLobby>(false);
    lobby->createTopLevel(nullptr);
    ProbeLobby& l = *lobby;
    ASSERT_TRUE(l.isValid());
    l.setVisible(true);
    QCoreApplication::processEvents();
    QWidget* form = widgetOf(&l);
    ASSERT_NE(form, nullptr);
    // The skin's 800 x 560, and the status bar below them.
    const auto* statusBar = form->findChild<QStatusBar*>();
    ASSERT_EQ(form->size(), QSize(800, 560 + (statusBar != nullptr ? statusBar->height() : 0)));

    // The pointer away from the form: a taller window may reach the platform's parked pointer,
    // and a button under it draws its hover look.
    QCursor::setPos(form->mapToGlobal(QPoint(form->width() + 50, form->height() + 50)));
    auto grab = [form](const char* name) {
        const QImage picture = form->grab().toImage();
        if (const QByteArray folder = qgetenv("ZAD_PICTURES"); !folder.isEmpty())
            picture.save(QString::fromUtf8(folder) + "/" + name);
        return picture;
    };
    auto at = [](const QImage& picture, QPoint p) { return picture.pixelColor(p).rgb() & 0xFFFFFFu; };

    // The test picks its tabs by hand: the restored tab and the menus it marked let go first.
    l.m_gameTypeTabs.deselectAll();
    // Omaha high-low: top row, cash row, the Omaha bar, the filter row, then the tables list.
    l.m_gameTypeTabs.selectAt(l.m_gameTypeTabs.indexOf(&l.m_btnGtOmahaHl));
    l.applyGameTypeRows(l.m_btnGtOmahaHl.controlId(), &l.item(l.m_btnGtOmahaHl)->layoutGroups);
    QCoreApplication::processEvents();
    const QImage omaha = grab("main_lobby_omaha_hl.png");
    const QRect bar = rectIn(form, l.gameTypeBar(4));
    const QRect cash = rectIn(form, &l.m_btnGtAll);
    const QRect top = rectIn(form, &l.m_btnCashGamesMenu);
    const QRect filter = rectIn(form, &l.m_btnFilter);
    const QRect tables = rectIn(form, &l.m_gridGameTables);
    EXPECT_EQ(top.top(), 10);
    EXPECT_EQ(cash.top(), top.bottom() + 1);
    EXPECT_EQ(bar.top(), cash.bottom() + 1);
    EXPECT_EQ(bar.height(), 32);
    // The filter strip (30 high) sits right below the bar, the list right below the strip and
    // down to the bottom of the lowest row's first place.
    EXPECT_EQ(filter.top(), bar.bottom() + 1 + 3);
    EXPECT_EQ(tables.top(), bar.bottom() + 1 + 30);
    EXPECT_EQ(tables.bottom(), 547);
    // The selected tab in its selected look, its neighbour in the normal one, the bar's colour
    // beside them; the strip and the list's header meet without a gap.
    const QRect selected = rectIn(form, &l.m_btnGtOmahaHl);
    const QRect normal = rectIn(form, &l.m_btnGtOmaha);
    ASSERT_TRUE(bar.contains(selected));
    EXPECT_EQ(at(omaha, selected.topLeft() + QPoint(2, 2)), 0xF0C040u);
    EXPECT_EQ(at(omaha, normal.topLeft() + QPoint(2, 2)), 0x3A5A2Au);
    EXPECT_EQ(at(omaha, QPoint(bar.right() - 2, bar.top() + 1)), 0x2E4E6Eu);
    EXPECT_EQ(at(omaha, QPoint(15, tables.top() - 1)), 0x2A4A6Au);
    EXPECT_EQ(at(omaha, QPoint(15, tables.top() + 1)), 0x7A3050u);

    // Tournaments: the cash row and the Omaha bar go, the scheduled row comes, and the
    // tournaments list takes the height they leave.
    ASSERT_GE(l.m_gameTypeTabs.indexOf(&l.m_btnGtTourn), 0);
    l.m_gameTypeTabs.selectAt(l.m_gameTypeTabs.indexOf(&l.m_btnGtTourn));
    l.applyGameTypeRows(l.m_btnGtTourn.controlId(), &l.item(l.m_btnGtTourn)->layoutGroups);
    QCoreApplication::processEvents();
    const QImage events = grab("main_lobby_tournaments.png");
    const QRect scheduled = rectIn(form, &l.m_btnScheduledTypeAll);
    const QRect tournaments = rectIn(form, &l.m_gridTournaments);
    EXPECT_TRUE(widgetOf(l.gameTypeBar(4))->isHidden());
    EXPECT_EQ(rectIn(form, &l.m_btnCashGamesMenu).top(), 10);
    EXPECT_EQ(at(events, rectIn(form, &l.m_btnGtTourn).topLeft() + QPoint(2, 2)), 0x40E0C0u);
    EXPECT_EQ(at(events, rectIn(form, &l.m_btnCashGamesMenu).topLeft() + QPoint(2, 2)), 0x2A3A5Au);
    EXPECT_EQ(scheduled.top(), 34);
    EXPECT_EQ(tournaments.top(), scheduled.bottom() + 1 + 30);
    EXPECT_EQ(tournaments.bottom(), 547);
    EXPECT_EQ(tournaments.height(), tables.height() + bar.height() + cash.height() - scheduled.height());
    EXPECT_EQ(at(events, QPoint(tournaments.left() + 5, tournaments.top() + 1)), 0x7A3050u);
    EXPECT_EQ(at(events, QPoint(15, tournaments.top() - 1)), 0x2A4A6Au);
    // Where the bar was, the filter strip or the list now draws.
    EXPECT_NE(at(events, QPoint(bar.right() - 2, bar.top() + 1)), 0x2E4E6Eu);
}

}  // namespace

namespace
{

// The promo lobby type keeps the promo banner row alone; back on the poker tab the banner row
// goes and the game type's rows return.
TEST_F(GameTypeTabBarTest, ThePromoLobbyKeepsThePromoBannerRowOnly)
{
    zad::test::installPromoBannerStandIn();
    ProbeLobby& l = setUpLobby();
    ASSERT_NE(l.m_promoBannerPanel, nullptr);
    // The banner's window, as the lobby's panel placement gives it; the rows are then registered
    // again with it.
    auto* banner = dynamic_cast<Poker::scl::IForm*>(l.m_promoBannerPanel.get());
    ASSERT_NE(banner, nullptr);
    banner->createChild(&l);
    Poker::scl::IWindow* bannerWindow = l.m_promoBannerPanel->panelWindow();
    ASSERT_TRUE(bannerWindow != nullptr && bannerWindow->isValid());
    bannerWindow->setWindowRect(Poker::scl::CPosition(0, 0, 300, 100));
    l.setupControls();
    ASSERT_TRUE(l.groupHolds(l.m_grpPromoBanner, bannerWindow));

    Poker::scl::CWidgetButton* lobbyTabs[] = {&l.m_btnLobbyTypePoker, &l.m_btnLobbyType2, &l.m_btnLobbyType3,
                                             &l.m_btnLobbyType4,     &l.m_btnLobbyType5, &l.m_btnLobbyTypePromo};
    l.m_lobbyTypeTabs.addButtons({lobbyTabs[0], lobbyTabs[1], lobbyTabs[2], lobbyTabs[3], lobbyTabs[4], lobbyTabs[5]});
    l.m_btnLobbyTypePoker.create(&l, Poker::scl::CPosition(0, 0, 20, 10), CStringUtf8(),
                                 Poker::scl::CFontDescription(), 0x0B, 11998, nullptr, nullptr);
    l.m_btnLobbyTypePromo.create(&l, Poker::scl::CPosition(30, 0, 20, 10), CStringUtf8(),
                                 Poker::scl::CFontDescription(), 0x0B, 12003, nullptr, nullptr);

    l.m_lobbyTypeTabs.select(&l.m_btnLobbyTypePromo);
    ASSERT_TRUE(l.isPromoLobbyShown());
    l.selectGameTypeTab(-1, 0);
    for (const std::int32_t id : l.m_layoutGroupIds)
        EXPECT_EQ(l.group(id)->visible, id == l.m_grpPromoBanner) << id;
    EXPECT_FALSE(widgetOf(bannerWindow)->isHidden());
    EXPECT_TRUE(widgetOf(&l.m_gridGameTables)->isHidden());
    EXPECT_TRUE(widgetOf(&l.m_gridAllTables)->isHidden());

    // Another lobby type, neither poker nor promo, names no rows: the rows stay as they were.
    l.m_btnLobbyType2.create(&l, Poker::scl::CPosition(60, 0, 20, 10), CStringUtf8(),
                             Poker::scl::CFontDescription(), 0x0B, 11999, nullptr, nullptr);
    l.m_lobbyTypeTabs.select(&l.m_btnLobbyType2);
    ASSERT_FALSE(l.isPokerLobbyShown());
    ASSERT_FALSE(l.isPromoLobbyShown());
    l.selectGameTypeTab(-1, 0);
    EXPECT_TRUE(l.group(l.m_grpPromoBanner)->visible);

    l.m_lobbyTypeTabs.select(&l.m_btnLobbyTypePoker);
    l.selectGameTypeTab(l.m_btnGtHoldem.controlId(), 0);
    EXPECT_FALSE(l.group(l.m_grpPromoBanner)->visible);
    EXPECT_TRUE(widgetOf(bannerWindow)->isHidden());
    for (const std::int32_t id : {l.m_grpTopTabRow, l.m_grpCashTabRow, l.m_grpPotTypeTabs, l.m_grpFilterRow,
                                  l.m_grpGameTablesList})
        EXPECT_TRUE(l.group(id)->visible) << id;
}

}  // namespace

}  // namespace zad_main_lobby_game_tab_bar_test
