// The lobby's game-type selection, its tab counts and list refresh, and the list filter controls,
// over a head-less data model and the test skin.
#include "lobby/main_lobby.h"

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "app/notification_pump.h"
#include "app/ui_idiom.h"
#include "base/critical_section.h"
#include "base/logging/buffer_appender.h"
#include "base/logging/logging_manager.h"
#include "base/xml/xml_document.h"
#include "config/core/string_bundle.h"
#include "datamodel/client_data_model.h"
#include "gui/skins_manager.h"
#include "lobby/dialogs/toggled_controls_bar_panel.h"
#include "lobby/lobby_panel_factories.h"
#include "lobby/view_filter_dialog.h"
#include "protocol/records/currency_info.h"
#include "scl/screen_size.h"
#include "services/settings.h"
#include "tests/services/user_store_fixture.h"
#include "tests/support/test_skin.h"
#include "utils/skin_text_style.h"
#include "utils/skinned/tt_filter_instances.h"
#include "utils/skinned/tt_filter_tables.h"
#include "utils/skinned/tt_filter_tournaments.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_main_lobby_game_types_test
{

namespace
{

using Poker::forms::CGameTypeTabItem;
using Poker::forms::CLobbyPanelFactories;
using Poker::forms::CMainLobby;
using Poker::forms::CToggledControlsBarPanel;
using Poker::utils::TTFilterTables;
using zad::base::CStringUtf8;
namespace LobbyMode = Poker::forms::LobbyMode;

std::string str(const CStringUtf8& text)
{
    return std::string(text.c_str(), text.size());
}

QWidget* widgetOf(const Poker::scl::IWindow* window)
{
    return window == nullptr ? nullptr : qobject_cast<QWidget*>(window->object());
}

std::int32_t storedInt(const char* key)
{
    Poker::cc::CSettings settings;
    return settings.contains(CStringUtf8(key)) ? settings.getInt(CStringUtf8(key), 0) : -999;
}

class ProbeLobby : public CMainLobby
{
public:
    ProbeLobby(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump, bool bare)
        : CMainLobby(model, pump), m_bare(bare)
    {
    }
    void initDialog() override
    {
        if (!m_bare)
            CMainLobby::initDialog();
    }
    void onCheck(Poker::scl::ICheckBox* checkBox) override
    {
        ++checks;
        CMainLobby::onCheck(checkBox);
    }
    void refreshList() override
    {
        ++refreshes;
        CMainLobby::refreshList();
    }

    int checks = 0;
    int refreshes = 0;

    using CMainLobby::countingTabIndex;
    using CMainLobby::countTableForTabs;
    using CMainLobby::findGameTypeItemById;
    using CMainLobby::gameTypeBar;
    using CMainLobby::tabCount;
    using CMainLobby::tableCountsForTab;

    using CMainLobby::m_btnCashGamesMenu;
    using CMainLobby::m_btnGt27td;
    using CMainLobby::m_btnGtAll;
    using CMainLobby::m_btnGtHoldem;
    using CMainLobby::m_btnGtOmaha;
    using CMainLobby::m_btnGtOmaha5;
    using CMainLobby::m_btnGtOmahaHl;
    using CMainLobby::m_btnGtSitNGo;
    using CMainLobby::m_btnGtStud7;
    using CMainLobby::m_btnGtTourn;
    using CMainLobby::m_btnLowballMenu;
    using CMainLobby::m_btnOmahaMenu;
    using CMainLobby::m_btnStudMenu;
    using CMainLobby::m_chkHideEmpty;
    using CMainLobby::m_chkHideFull;
    using CMainLobby::m_chkHidePlayMoney;
    using CMainLobby::m_chkShowReg;
    using CMainLobby::m_chkUseFilter;
    using CMainLobby::m_currentView;
    using CMainLobby::m_edtNameFilter;
    using CMainLobby::m_gameTypeItems;
    using CMainLobby::m_gameTypeTabs;
    using CMainLobby::m_gridAllTables;
    using CMainLobby::m_grpSitAndGoList;
    using CMainLobby::m_grpSpecialTournTypeTabs;
    using CMainLobby::m_grpStakesTabs;
    using CMainLobby::m_grpTournamentsList;
    using CMainLobby::m_btnLobbyType2;
    using CMainLobby::m_btnLobbyType3;
    using CMainLobby::m_btnLobbyType4;
    using CMainLobby::m_btnLobbyType5;
    using CMainLobby::m_btnLobbyTypePoker;
    using CMainLobby::m_btnLobbyTypePromo;
    using CMainLobby::m_grpPromoBanner;
    using CMainLobby::m_layout;
    using CMainLobby::m_layoutGroupIds;
    using CMainLobby::m_lobbyTypeTabs;
    using CMainLobby::m_scheduledTypeTabs;
    using CMainLobby::m_sngTypeTabs;
    using CMainLobby::m_tabCounts;
    using CMainLobby::m_tableList;

    CGameTypeTabItem* item(const Poker::scl::IButton& button) const
    {
        for (const auto& it : m_gameTypeItems)
        {
            if (it->button == &button)
                return it.get();
        }
        return nullptr;
    }
    Poker::scl::IWindow* form() { return this; }
    bool rowShown(std::int32_t id) const
    {
        for (const Poker::gui::CVLayoutGroup& g : m_layout.groups())
        {
            if (g.id == id)
                return g.visible;
        }
        return false;
    }
    // The buttons of the game-type group that show the selected look (selected or marked).
    std::set<const Poker::scl::IButton*> lit() const
    {
        std::set<const Poker::scl::IButton*> shown;
        for (std::int32_t i = 0; i < m_gameTypeTabs.count(); ++i)
        {
            Poker::scl::IButton* button = m_gameTypeTabs.buttonAt(i);
            if (button->buttonWindow()->isValid() && button->isSelected())
                shown.insert(button);
        }
        return shown;
    }

private:
    bool m_bare = true;
};

// A filter dialog stand-in: it answers the set result, may edit the model as a player would,
// and records what it was made with.
struct DialogLog
{
    int made = 0;
    int runs = 0;
    std::string kind;
    std::int32_t gameType = -1;
    bool myTournaments = false;
    Poker::scl::IForm* owner = nullptr;
};

class StandInDialog : public Poker::forms::IViewFilterDialog
{
public:
    StandInDialog(DialogLog& log, std::int32_t result, Poker::utils::TTFilter* filter, bool addCriterion)
        : m_log(log), m_result(result), m_filter(filter), m_addCriterion(addCriterion)
    {
    }
    std::int32_t runModal(Poker::scl::IForm* owner) override
    {
        ++m_log.runs;
        m_log.owner = owner;
        if (m_addCriterion)
            m_filter->addGameType('H');
        return m_result;
    }
    bool showRegistering() const override { return true; }
    bool hidePlayMoney() const override { return true; }

private:
    DialogLog& m_log;
    std::int32_t m_result;
    Poker::utils::TTFilter* m_filter;
    bool m_addCriterion;
};

Poker::CTableInfo cashTable(std::uint32_t id, char gameType, std::uint32_t flags = 0, char moneyType = 'R')
{
    Poker::CTableInfo table;
    table.m_id = id;
    table.m_gameType = gameType;
    table.m_flags = flags;
    table.m_moneyType = moneyType;
    table.m_name = CStringUtf8(("Table " + std::to_string(id)).c_str());
    return table;
}

class GameTypeSelectionTest : public UserStoreTest
{
protected:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "test_lobby_main_lobby_game_types";
        static char* argv[] = {name, nullptr};
        if (QCoreApplication::instance() == nullptr)
            new QApplication(argc, argv);
        UserStoreTest::SetUp();
        Poker::utils::resetFilterInstancesForTests();
        m_idiom = Poker::cc::getUiIdiom();
        Poker::cc::setUiIdiom(Poker::cc::kIdiomDesktop);
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(1920, 1080));
        Poker::forms::setLobbyPanelFactories(CLobbyPanelFactories());
        useSkin(zad::test::testSkinContentPath());
        CStringBundleHolder& global = CStringBundle::globalInstance();
        zad::base::CCriticalSectionLock lock(global.lock);
        global.bundle.load(CStringUtf8((zad::test::testSkinContentPath() + "strings.txt").c_str()));

        Poker::CCurrencyInfo dollar;
        dollar.setId(1);
        dollar.setMt('R');
        dollar.setAlias("mt.money-01");
        dollar.setFormat("$%1");
        dollar.setFlags(Poker::CCurrencyInfo::kActive | Poker::CCurrencyInfo::kDefault |
                        Poker::CCurrencyInfo::kRealMoney);
        model.currencies().updateCurrency(dollar);
        TTFilterTables::instance().setMoneyTypeSelection(true, 'R');
    }
    void TearDown() override
    {
        if (lobby)
        {
            lobby->close(-1);
            lobby.reset();
        }
        Poker::forms::setLobbyPanelFactories(CLobbyPanelFactories());
        useSkin(zad::test::testSkinContentPath());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(0, 0));
        Poker::cc::setUiIdiom(m_idiom);
        Poker::utils::resetFilterInstancesForTests();
        UserStoreTest::TearDown();
    }

    static void useSkin(const std::string& content)
    {
        Poker::gui::CClientSkinsManager::instance().loadSkin(CStringUtf8((content + "skins/client/base").c_str()));
    }
    // A skin copy whose strings ask for tab counts.
    void useCountingSkin()
    {
        counting = std::make_unique<zad::test::TestSkinCopy>();
        std::ofstream out(counting->contentPath() + "skins/client/base/strings.txt", std::ios::app);
        out << "\ndlg.mainlobby.btn-gt.count:= (%1)\n";
        out.close();
        useSkin(counting->contentPath());
    }

    ProbeLobby& setUpLobby(bool bare = true)
    {
        lobby = std::make_unique<ProbeLobby>(&model, &pump, bare);
        lobby->createTopLevel(nullptr);
        if (bare)
            lobby->setupControls();
        return *lobby;
    }
    void click(Poker::scl::CWidgetButton& button) { lobby->onClick(&button); }

    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    Poker::cc::CNotificationPump pump{&model, false};
    std::unique_ptr<zad::test::TestSkinCopy> counting;
    std::unique_ptr<ProbeLobby> lobby;

private:
    int m_idiom = 0;
};

// ---- Selection ----

// A menu selects the leaf it remembers; the menus above it are marked; the leaf is stored.
TEST_F(GameTypeSelectionTest, AMenuSelectsItsRememberedLeafAndMarksTheMenusAbove)
{
    ProbeLobby& l = setUpLobby();
    click(l.m_btnGtOmahaHl);
    EXPECT_EQ(storedInt("Lobby/GameType"), 10824);
    click(l.m_btnGtHoldem);
    EXPECT_EQ(l.lit(), (std::set<const Poker::scl::IButton*>{&l.m_btnGtHoldem, &l.m_btnCashGamesMenu}));
    EXPECT_EQ(storedInt("Lobby/GameType"), 10843);

    click(l.m_btnOmahaMenu);
    EXPECT_EQ(l.m_gameTypeTabs.selectedButton(), &l.m_btnGtOmahaHl);
    EXPECT_EQ(l.lit(),
              (std::set<const Poker::scl::IButton*>{&l.m_btnGtOmahaHl, &l.m_btnOmahaMenu, &l.m_btnCashGamesMenu}));
    EXPECT_EQ(storedInt("Lobby/GameType"), 10824);
    EXPECT_EQ(l.m_currentView, 3);
    // The Omaha row is shown with the tables list.
    EXPECT_TRUE(l.rowShown(l.item(l.m_btnGtOmahaHl)->layoutGroups.back()));

    // The cash-games menu remembers the last cash tab, through the tournaments tab.
    click(l.m_btnGtTourn);
    EXPECT_EQ(l.lit(), (std::set<const Poker::scl::IButton*>{&l.m_btnGtTourn}));
    EXPECT_EQ(l.item(l.m_btnGtTourn)->defaultButton, &l.m_btnGtTourn);
    EXPECT_EQ(l.m_currentView, LobbyMode::Tournaments);
    click(l.m_btnCashGamesMenu);
    EXPECT_EQ(l.m_gameTypeTabs.selectedButton(), &l.m_btnGtOmahaHl);
    EXPECT_EQ(storedInt("Lobby/GameType"), 10824);
    // A tournaments tab chosen before is its own leaf.
    click(l.m_btnGtTourn);
    EXPECT_EQ(l.m_gameTypeTabs.selectedButton(), &l.m_btnGtTourn);
}

// The first choices of a fresh lobby: each menu stands for its first tab.
TEST_F(GameTypeSelectionTest, MenusStartWithTheirFirstTab)
{
    ProbeLobby& l = setUpLobby();
    const struct
    {
        Poker::scl::CWidgetButton* menu;
        Poker::scl::CWidgetButton* leaf;
        std::int32_t id;
    } cases[] = {{&l.m_btnCashGamesMenu, &l.m_btnGtAll, 10842},
                 {&l.m_btnStudMenu, &l.m_btnGtStud7, 10830},
                 {&l.m_btnLowballMenu, &l.m_btnGt27td, 10837},
                 {&l.m_btnOmahaMenu, &l.m_btnGtOmaha, 10823}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id);
        l.selectGameTypeTab(c.menu->controlId(), 0);
        EXPECT_EQ(l.m_gameTypeTabs.selectedButton(), c.leaf);
        EXPECT_TRUE(c.menu->isSelected());
        EXPECT_TRUE(l.m_btnCashGamesMenu.isSelected());
        EXPECT_EQ(storedInt("Lobby/GameType"), c.id);
    }
}

// A stored id of no tab: the key goes and the fall-back's leaf is selected and stored.
TEST_F(GameTypeSelectionTest, AStoredIdOfNoTabFallsBackToTheFallBacksLeaf)
{
    ProbeLobby& l = setUpLobby();
    {
        Poker::cc::CSettings settings;
        settings.setInt(CStringUtf8("Lobby/GameType"), 10999);
    }
    l.selectGameTypeTab(10999, l.m_btnCashGamesMenu.controlId());
    EXPECT_EQ(l.m_gameTypeTabs.selectedButton(), &l.m_btnGtAll);
    EXPECT_EQ(l.lit(), (std::set<const Poker::scl::IButton*>{&l.m_btnGtAll, &l.m_btnCashGamesMenu}));
    EXPECT_EQ(storedInt("Lobby/GameType"), 10842);

    // Neither names a tab: nothing is selected and the key is gone.
    l.selectGameTypeTab(10999, 10998);
    EXPECT_EQ(l.m_gameTypeTabs.selectedButton(), nullptr);
    EXPECT_TRUE(l.lit().empty());
    EXPECT_EQ(storedInt("Lobby/GameType"), -999);
}

// A tab on the hidden side of its bar brings that side up at once; a main tab folds it back.
TEST_F(GameTypeSelectionTest, ALeafOnTheHiddenSideOfItsBarSwitchesItWithoutSliding)
{
    ProbeLobby& l = setUpLobby();
    CToggledControlsBarPanel* bar = l.gameTypeBar(4);
    ASSERT_NE(bar, nullptr);
    // Omaha high-low as the bar's further tab.
    bar->clearControls();
    bar->addControl(l.m_btnGtOmaha.buttonControl(), true);
    bar->addControl(l.m_btnGtOmahaHl.buttonControl(), false);
    bar->moreButton()->showWindow(true);
    bar->collapse(false);
    ASSERT_TRUE(bar->isCollapsed());

    l.selectGameTypeTab(10824, l.m_btnCashGamesMenu.controlId());
    EXPECT_FALSE(bar->isCollapsed());
    EXPECT_EQ(bar->switchAnimator(), nullptr);
    EXPECT_FALSE(widgetOf(&l.m_btnGtOmahaHl)->isHidden());

    l.selectGameTypeTab(10823, 0);
    EXPECT_TRUE(bar->isCollapsed());
    EXPECT_EQ(bar->switchAnimator(), nullptr);
    // A tab of no bar leaves the bar as it is.
    l.selectGameTypeTab(l.m_btnGtHoldem.controlId(), 0);
    EXPECT_TRUE(bar->isCollapsed());
}

// The lobby's bars hold main tabs only. Picking one of them keeps More hidden (the skin places
// it over the last tab), and a More the skin shows anyway leaves the row as it is when clicked:
// the row is never emptied for a set that holds nothing.
TEST_F(GameTypeSelectionTest, ABarWithoutFurtherTabsKeepsItsRowWhenATabIsPickedOrMoreClicked)
{
    ProbeLobby& l = setUpLobby();
    l.setVisible(true);
    CToggledControlsBarPanel* bar = l.gameTypeBar(4);
    ASSERT_NE(bar, nullptr);
    Poker::scl::CWidgetButton* const omahaTabs[] = {&l.m_btnGtOmaha, &l.m_btnGtOmahaHl, &l.m_btnGtOmaha5};
    const auto expectRowShown = [&](const char* step) {
        SCOPED_TRACE(step);
        for (Poker::scl::CWidgetButton* tab : omahaTabs)
            EXPECT_FALSE(widgetOf(tab)->isHidden()) << str(tab->text());
        EXPECT_TRUE(widgetOf(bar->lessButton())->isHidden());
    };

    // The player's way: the Omaha menu, then a tab of its bar, then a tab of another bar.
    for (Poker::scl::CWidgetButton* pick : {&l.m_btnOmahaMenu, &l.m_btnGtOmahaHl, &l.m_btnGtOmaha5, &l.m_btnGtStud7})
    {
        click(*pick);
        EXPECT_TRUE(widgetOf(bar->moreButton())->isHidden()) << str(pick->text());
    }
    click(l.m_btnGtOmaha);
    expectRowShown("picked");

    // A skin that shows More: its click slides nothing away.
    bar->moreButton()->showWindow(true);
    QTest::mouseClick(widgetOf(bar->moreButton()), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(bar->switchAnimator(), nullptr);
    expectRowShown("more clicked");
    EXPECT_FALSE(widgetOf(bar->moreButton())->isHidden());
}

// "sng" among the scheduled kinds turns the tournaments list into the Sit&Go one and back.
TEST_F(GameTypeSelectionTest, TheScheduledSngKindSwitchesToSitAndGoAndBack)
{
    ProbeLobby& l = setUpLobby();
    click(l.m_btnGtTourn);
    ASSERT_EQ(l.m_currentView, LobbyMode::Tournaments);
    l.selectScheduledType(10072);
    EXPECT_EQ(l.m_currentView, LobbyMode::SitAndGo);
    EXPECT_TRUE(l.rowShown(l.m_grpSitAndGoList));
    EXPECT_FALSE(l.rowShown(l.m_grpTournamentsList));
    EXPECT_EQ(storedInt("Lobby/ScheduledType"), 10072);

    l.selectScheduledType(10069);
    EXPECT_EQ(l.m_currentView, LobbyMode::Tournaments);
    EXPECT_TRUE(l.rowShown(l.m_grpTournamentsList));
    EXPECT_FALSE(l.rowShown(l.m_grpSitAndGoList));
    EXPECT_EQ(storedInt("Lobby/ScheduledType"), 10069);

    // Special shows its row and hides the stakes; a kind that keeps the list filters it again.
    const int before = l.refreshes;
    l.selectScheduledType(10071);
    EXPECT_TRUE(l.rowShown(l.m_grpSpecialTournTypeTabs));
    EXPECT_FALSE(l.rowShown(l.m_grpStakesTabs));
    EXPECT_EQ(l.refreshes, before + 1);
    l.selectScheduledType(10068);
    EXPECT_FALSE(l.rowShown(l.m_grpSpecialTournTypeTabs));
    // An id of no tab keeps the selection and stores it.
    l.selectScheduledType(10050);
    EXPECT_EQ(l.m_scheduledTypeTabs.selectedId(), 10068);
    EXPECT_EQ(storedInt("Lobby/ScheduledType"), 10068);
}

TEST_F(GameTypeSelectionTest, SitAndGoKindsShowTheirRowsAndStoreTheGivenId)
{
    ProbeLobby& l = setUpLobby();
    click(l.m_btnGtSitNGo);
    ASSERT_EQ(l.m_currentView, LobbyMode::SitAndGo);
    const struct
    {
        std::int32_t id;
        bool special;
    } cases[] = {{10977, true}, {10973, false}, {10977, true}, {10972, false}, {10976, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id);
        const int before = l.refreshes;
        l.selectSitAndGoType(c.id);
        EXPECT_EQ(l.rowShown(l.m_grpSpecialTournTypeTabs), c.special);
        EXPECT_FALSE(l.rowShown(l.m_grpStakesTabs));
        EXPECT_EQ(l.m_sngTypeTabs.selectedId(), c.id);
        EXPECT_EQ(storedInt("Lobby/SnGType"), c.id);
        EXPECT_EQ(l.refreshes, before + 1);
    }
    l.selectSitAndGoType(4);
    EXPECT_EQ(l.m_sngTypeTabs.selectedId(), 10976);
    EXPECT_EQ(storedInt("Lobby/SnGType"), 4);
}

// In the promo lobby only the promo row shows; the game-type choice, the counts and the stored
// choice stay as they were.
TEST_F(GameTypeSelectionTest, InThePromoLobbyOnlyThePromoRowShowsAndNothingRefreshes)
{
    useCountingSkin();
    ProbeLobby& l = setUpLobby();
    click(l.m_btnGtHoldem);
    // The promo tab is the lobby-type row's sixth; the others stay windowless.
    l.m_lobbyTypeTabs.addButtons({&l.m_btnLobbyTypePoker, &l.m_btnLobbyType2, &l.m_btnLobbyType3,
                                  &l.m_btnLobbyType4, &l.m_btnLobbyType5, &l.m_btnLobbyTypePromo});
    for (auto [button, id] : {std::pair{&l.m_btnLobbyTypePoker, 10001}, std::pair{&l.m_btnLobbyTypePromo, 10006}})
        button->create(l.form(), Poker::scl::CPosition(id - 10001, 0, 20, 10), CStringUtf8(),
                       Poker::scl::CFontDescription(), 0x0B, id, nullptr, nullptr);
    l.m_lobbyTypeTabs.select(&l.m_btnLobbyTypePromo);
    ASSERT_NE(l.m_grpPromoBanner, 0);

    l.selectGameTypeTab(-1, 0);
    for (const std::int32_t id : l.m_layoutGroupIds)
        EXPECT_EQ(l.rowShown(id), id == l.m_grpPromoBanner) << id;
    EXPECT_EQ(l.m_gameTypeTabs.selectedButton(), &l.m_btnGtHoldem);
    EXPECT_EQ(storedInt("Lobby/GameType"), 10843);

    l.m_tabCounts.clear();
    l.m_tabCounts[1]['H'] = 7;
    l.refreshList();
    EXPECT_EQ(l.m_tabCounts.size(), 1u);
    EXPECT_EQ(l.m_tabCounts[1]['H'], 7u);
}

// ---- Counts ----

zad::base::logging::CBufferAppender* g_buffer = nullptr;

class BufferFactory : public zad::base::logging::IAppenderFactory
{
public:
    std::unique_ptr<zad::base::logging::IAppender> create(const CStringUtf8& name, std::int32_t level,
                                                          const CStringUtf8& baseFolder) override
    {
        auto appender = std::make_unique<zad::base::logging::CBufferAppender>(name, level, baseFolder);
        g_buffer = appender.get();
        return appender;
    }
};

void configureCountLog(const char* level)
{
    static const bool registered = [] {
        zad::base::logging::CLoggingManager::instance().registerFactory("buffer", std::make_unique<BufferFactory>());
        return true;
    }();
    static_cast<void>(registered);
    zad::base::xml::CXmlDocument document;
    document.parse(CStringUtf8((std::string("<logging appenders='b' level='info'><appender name='b' type='buffer'/>"
                                            "<logger prefix='GUI.MainLobby.TabCounts' appenders='b' level='") +
                                level + "'/></logging>")
                                   .c_str()));
    zad::base::logging::CLoggingManager::instance().configure(document.root());
}

// The all-games count writes one debug line per counted table, only at debug level, the
// table's name with its control bytes escaped.
TEST_F(GameTypeSelectionTest, TheAllGamesCountWritesADebugLinePerTable)
{
    useCountingSkin();
    ProbeLobby& l = setUpLobby();
    click(l.m_btnGtAll);
    configureCountLog("debug");
    ASSERT_NE(g_buffer, nullptr);
    g_buffer->take();
    Poker::CTableInfo odd = cashTable(1, 'H');
    odd.m_name = CStringUtf8("Odd\nname\x01");
    l.countTableForTabs(odd, Poker::utils::CSkinTextStyle());
    l.countTableForTabs(cashTable(2, 'P', 1u << 8), Poker::utils::CSkinTextStyle());
    const std::string debug = str(g_buffer->take());
    EXPECT_NE(debug.find("Odd\\x0Aname\\x01"), std::string::npos) << debug;
    EXPECT_EQ(debug.find("Table 2"), std::string::npos) << debug;
    const std::string tag = "[GUI.MainLobby.TabCounts]";
    EXPECT_EQ(debug.find(tag), debug.rfind(tag)) << debug;

    configureCountLog("info");
    l.countTableForTabs(cashTable(3, 'H'), Poker::utils::CSkinTextStyle());
    EXPECT_EQ(str(g_buffer->take()).find("Table 3"), std::string::npos);
}

// Where each kind of table counts: every position it raises, with the single-game tab counted
// after the family a table belongs to.
TEST_F(GameTypeSelectionTest, EachKindOfTableCountsAtItsPositions)
{
    useCountingSkin();
    ProbeLobby& l = setUpLobby();
    click(l.m_btnGtAll);
    constexpr std::uint32_t kFast = 1u << 8;
    const struct
    {
        const char* name;
        Poker::CTableInfo table;
        std::set<std::int32_t> positions;
    } cases[] = {
        {"holdem", cashTable(1, 'H'), {0, 1, 49}},
        {"fast-fold holdem", cashTable(2, 'H', kFast), {1}},
        {"private holdem", cashTable(3, 'H', 1u), {0, 1, 49}},
        {"omaha", cashTable(4, 'O'), {0, 2, 42, 43, 49}},
        {"omaha hl", cashTable(5, 'P'), {0, 3, 42, 43, 49}},
        {"stud", cashTable(6, 'S'), {0, 9, 49, 50}},
        {"telesina", cashTable(7, '\\'), {0, 12, 49, 50}},
        {"2-7 draw", cashTable(8, 'D'), {0, 22, 49, 50}},
        {"fast-fold omaha", cashTable(9, 'O', kFast), {2}},
        {"rummy A", cashTable(10, 'A'), {}},
        {"rummy V", cashTable(11, 'V'), {}},
        {"rummy W", cashTable(12, 'W'), {}},
        {"chinese", cashTable(13, 'F'), {}},
        {"unknown", cashTable(14, 'z'), {}},
        {"play money, filtered out", cashTable(15, 'H', 0, 'P'), {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        l.m_tabCounts.clear();
        l.countTableForTabs(c.table, Poker::utils::CSkinTextStyle());
        std::set<std::int32_t> counted;
        for (const auto& [position, letters] : l.m_tabCounts)
        {
            for (const auto& [letter, count] : letters)
            {
                EXPECT_EQ(letter, c.table.m_gameType);
                EXPECT_EQ(count, 1u) << position;
                counted.insert(position);
            }
        }
        EXPECT_EQ(counted, c.positions);
    }
}

TEST_F(GameTypeSelectionTest, CountingIndexesFollowTheRememberedLeaves)
{
    ProbeLobby& l = setUpLobby();
    EXPECT_EQ(l.countingTabIndex(LobbyMode::OmahaMenu), 2);
    EXPECT_EQ(l.countingTabIndex(2), 2);
    EXPECT_EQ(l.countingTabIndex(LobbyMode::CashGamesMenu), 0);
    EXPECT_EQ(l.countingTabIndex(LobbyMode::FastFold), LobbyMode::FastFold);
    EXPECT_EQ(l.countingTabIndex(-1), -1);
    EXPECT_EQ(l.countingTabIndex(LobbyMode::Count), LobbyMode::Count);
    // The root tabs have no leaf until chosen.
    EXPECT_EQ(l.countingTabIndex(LobbyMode::Tournaments), LobbyMode::Tournaments);
    click(l.m_btnGtOmaha5);
    EXPECT_EQ(l.countingTabIndex(LobbyMode::OmahaMenu), 4);
    EXPECT_EQ(l.countingTabIndex(LobbyMode::CashGamesMenu), 4);

    // Fast-fold tables count only at fast fold, rummy never.
    EXPECT_FALSE(l.tableCountsForTab(cashTable(1, 'H', 1u << 8), 0));
    EXPECT_TRUE(l.tableCountsForTab(cashTable(1, 'H', 1u << 8), LobbyMode::FastFold));
    EXPECT_TRUE(l.tableCountsForTab(cashTable(1, 'H'), 0));
    EXPECT_FALSE(l.tableCountsForTab(cashTable(1, 'H'), LobbyMode::FastFold));
    EXPECT_FALSE(l.tableCountsForTab(cashTable(1, 'A'), 0));
}

TEST_F(GameTypeSelectionTest, CountsSaturate)
{
    useCountingSkin();
    ProbeLobby& l = setUpLobby();
    click(l.m_btnGtAll);
    constexpr std::uint32_t kMax = std::numeric_limits<std::uint32_t>::max();
    l.m_tabCounts.clear();
    l.m_tabCounts[1]['H'] = kMax;
    l.m_tabCounts[0]['O'] = kMax - 1;
    l.countTableForTabs(cashTable(1, 'H'), Poker::utils::CSkinTextStyle());
    EXPECT_EQ(l.m_tabCounts[1]['H'], kMax);
    EXPECT_EQ(l.tabCount(1), kMax);
    EXPECT_EQ(l.tabCount(0), kMax);
    EXPECT_EQ(l.tabCount(49), 1u);
    EXPECT_EQ(l.tabCount(7), 0u);
}

// The refresh recounts the cached tables into the captions; menus show their leaf's count.
TEST_F(GameTypeSelectionTest, RefreshRecountsTheCachedTablesIntoTheCaptions)
{
    useCountingSkin();
    for (const Poker::CTableInfo& table :
         {cashTable(1, 'H'), cashTable(2, 'H'), cashTable(3, 'H', 1u << 8), cashTable(4, 'O'), cashTable(5, 'P'),
          cashTable(6, 'S'), cashTable(7, 'D'), cashTable(8, 'A'), cashTable(9, 'H', 0, 'P')})
        model.tables().applyTableInfo(table);
    ProbeLobby& l = setUpLobby();
    click(l.m_btnGtHoldem);
    l.m_tabCounts.clear();
    l.refreshList();
    const struct
    {
        const Poker::scl::CWidgetButton* button;
        const char* text;
    } cases[] = {
        {&l.m_btnGtAll, "All (6)"},          {&l.m_btnGtHoldem, "Holdem (3)"},
        {&l.m_btnGtOmaha, "Omaha (1)"},      {&l.m_btnGtOmahaHl, "Omaha HL (1)"},
        {&l.m_btnOmahaMenu, "Omaha games (1)"}, {&l.m_btnStudMenu, "Stud games (1)"},
        {&l.m_btnGtStud7, "Stud (1)"},       {&l.m_btnLowballMenu, "Lowball (1)"},
        {&l.m_btnCashGamesMenu, "Cash (3)"}, {&l.m_btnGtTourn, "Events"},
        {&l.m_btnGtSitNGo, "SnG"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(str(c.button->text()), c.text);

    // The Omaha menu remembers Omaha high-low once chosen; the cash menu follows.
    click(l.m_btnGtOmahaHl);
    model.tables().applyTableInfo(cashTable(10, 'P'));
    l.refreshList();
    EXPECT_EQ(str(l.m_btnOmahaMenu.text()), "Omaha games (2)");
    EXPECT_EQ(str(l.m_btnCashGamesMenu.text()), "Cash (2)");
    EXPECT_EQ(str(l.m_btnGtAll.text()), "All (7)");
}

// Without the count text nothing is counted, but the list is still filtered and sorted; in the
// promo and rewards modes the refresh does nothing at all.
TEST_F(GameTypeSelectionTest, RefreshWithoutCountsFiltersAndInPromoDoesNothing)
{
    model.tables().applyTableInfo(cashTable(1, 'H'));
    model.tables().applyTableInfo(cashTable(2, 'H', 0, 'P'));
    ProbeLobby& l = setUpLobby();
    click(l.m_btnGtHoldem);
    EXPECT_TRUE(l.m_tabCounts.empty());
    EXPECT_EQ(str(l.m_btnGtHoldem.text()), "Holdem");
    EXPECT_EQ(l.m_tableList.view().size(), 1u);

    l.m_tabCounts[1]['H'] = 7;
    for (const std::int32_t mode : {LobbyMode::Promo, LobbyMode::Rewards})
    {
        l.m_currentView = mode;
        l.refreshList();
        EXPECT_EQ(l.m_tabCounts[1]['H'], 7u);
    }
}

// ---- Filter controls ----

class FilterControlsTest : public GameTypeSelectionTest
{
protected:
    // Dialog stand-ins that answer `result`, editing the model when `addCriterion`.
    void installDialogs(std::int32_t result, bool addCriterion)
    {
        CLobbyPanelFactories makers;
        makers.tablesViewFilter = [this, result, addCriterion](CLobbyPanelFactories::Model,
                                                               CLobbyPanelFactories::Holder,
                                                               Poker::utils::TTFilter* filter, std::int32_t gameType) {
            ++log.made;
            log.kind = "tables";
            log.gameType = gameType;
            return CLobbyPanelFactories::ViewFilterDialog(new StandInDialog(log, result, filter, addCriterion));
        };
        makers.tournamentsViewFilter = [this, result, addCriterion](CLobbyPanelFactories::Model,
                                                                    CLobbyPanelFactories::Holder,
                                                                    Poker::utils::TTFilter* filter) {
            ++log.made;
            log.kind = "tournaments";
            return CLobbyPanelFactories::ViewFilterDialog(new StandInDialog(log, result, filter, addCriterion));
        };
        makers.sitAndGoViewFilter = [this, result, addCriterion](CLobbyPanelFactories::Model,
                                                                 CLobbyPanelFactories::Holder, bool myTournaments,
                                                                 Poker::utils::TTFilter* filter) {
            ++log.made;
            log.kind = "sng";
            log.myTournaments = myTournaments;
            return CLobbyPanelFactories::ViewFilterDialog(new StandInDialog(log, result, filter, addCriterion));
        };
        Poker::forms::setLobbyPanelFactories(makers);
    }
    DialogLog log;
};

// Ticking the box without criteria takes it back and asks for them; confirming criteria ticks it.
TEST_F(FilterControlsTest, TickingWithoutCriteriaOpensTheDialogAndConfirmingTicksTheBox)
{
    ProbeLobby& l = setUpLobby();
    click(l.m_btnGtHoldem);
    TTFilterTables& filter = TTFilterTables::instance();
    ASSERT_FALSE(filter.anyCriterionSet());

    installDialogs(0, false);
    l.checks = 0;
    // The caption pass keeps the box disabled while no criterion is set; the tick's own rule is
    // what this checks, so the box is enabled by hand.
    l.m_chkUseFilter.setEnabled(true);
    l.m_chkUseFilter.click();
    EXPECT_EQ(l.checks, 1);
    EXPECT_EQ(log.runs, 1);
    EXPECT_EQ(log.kind, "tables");
    EXPECT_EQ(log.gameType, 'H');
    EXPECT_EQ(log.owner, static_cast<Poker::scl::IForm*>(&l));
    EXPECT_FALSE(l.m_chkUseFilter.isChecked());
    EXPECT_FALSE(filter.m_useAdvancedOptions);

    installDialogs(1, true);
    const int refreshes = l.refreshes;
    l.m_chkUseFilter.setEnabled(true);
    l.m_chkUseFilter.click();
    EXPECT_EQ(l.checks, 2);
    EXPECT_EQ(log.runs, 2);
    EXPECT_TRUE(l.m_chkUseFilter.isChecked());
    EXPECT_TRUE(filter.m_useAdvancedOptions);
    EXPECT_EQ(l.refreshes, refreshes + 1);
    // Saved: a fresh load reads the choice back.
    TTFilterTables loaded = filter;
    loaded.m_useAdvancedOptions = false;
    loaded.load();
    EXPECT_TRUE(loaded.m_useAdvancedOptions);
}

// With criteria the use-filter box carries the quick boxes of the mode's kind along, silently.
TEST_F(FilterControlsTest, TickingWithCriteriaSetsTheModesQuickBoxesSilently)
{
    ProbeLobby& l = setUpLobby();
    installDialogs(0, false);
    TTFilterTables::instance().addGameType('H');
    Poker::utils::TTFilterTournaments::instance().addGameType('H');
    click(l.m_btnGtHoldem);
    for (const bool tick : {true, false})
    {
        SCOPED_TRACE(tick);
        l.checks = 0;
        l.m_chkUseFilter.setChecked(tick, true);
        EXPECT_EQ(l.checks, 1);
        EXPECT_EQ(l.m_chkHideFull.isChecked(), tick);
        EXPECT_EQ(l.m_chkHideEmpty.isChecked(), tick);
        EXPECT_EQ(l.m_chkHidePlayMoney.isChecked(), tick);
        EXPECT_FALSE(l.m_chkShowReg.isChecked());
        EXPECT_EQ(TTFilterTables::instance().m_useAdvancedOptions, tick);
    }
    click(l.m_btnGtTourn);
    l.m_chkHideFull.setChecked(false, false);
    l.m_chkUseFilter.setChecked(false, false);
    l.checks = 0;
    l.m_chkUseFilter.setChecked(true, true);
    EXPECT_EQ(l.checks, 1);
    EXPECT_TRUE(l.m_chkShowReg.isChecked());
    EXPECT_TRUE(l.m_chkHidePlayMoney.isChecked());
    EXPECT_FALSE(l.m_chkHideFull.isChecked());
    EXPECT_EQ(log.runs, 0);
}

// A quick box re-computes the use-filter box from the model and filters again.
TEST_F(FilterControlsTest, AQuickBoxRecomputesTheUseFilterBox)
{
    ProbeLobby& l = setUpLobby();
    click(l.m_btnGtHoldem);
    ASSERT_FALSE(l.m_chkUseFilter.isChecked());
    l.checks = 0;
    const int refreshes = l.refreshes;
    l.m_chkHidePlayMoney.setChecked(true, true);
    EXPECT_EQ(l.checks, 1);
    EXPECT_TRUE(l.m_chkUseFilter.isChecked());
    EXPECT_EQ(l.refreshes, refreshes + 1);
    l.m_chkHidePlayMoney.setChecked(false, true);
    EXPECT_EQ(l.checks, 2);
    EXPECT_FALSE(l.m_chkUseFilter.isChecked());
}

// The tournament dialogs: which one, with which flag, and what a confirmed run writes back.
TEST_F(FilterControlsTest, TheModeChoosesTheDialogAndTournamentAnswersReachTheBoxes)
{
    ProbeLobby& l = setUpLobby();
    installDialogs(1, true);
    const struct
    {
        std::int32_t mode;
        const char* kind;
        bool myTournaments;
    } cases[] = {{LobbyMode::Tournaments, "tournaments", false},
                 {LobbyMode::SitAndGo, "sng", false},
                 {LobbyMode::MyTournaments, "sng", true},
                 {LobbyMode::LuckyHand, "sng", true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mode);
        l.m_currentView = c.mode;
        l.m_chkShowReg.setChecked(false, false);
        l.m_chkHidePlayMoney.setChecked(false, false);
        l.m_chkUseFilter.setChecked(false, false);
        log = DialogLog();
        l.showFilterDialog();
        EXPECT_EQ(log.runs, 1);
        EXPECT_EQ(log.kind, c.kind);
        EXPECT_EQ(log.myTournaments, c.myTournaments);
        EXPECT_TRUE(l.m_chkShowReg.isChecked());
        EXPECT_TRUE(l.m_chkHidePlayMoney.isChecked());
        EXPECT_TRUE(l.m_chkUseFilter.isChecked());
    }
    // Outside the lists nothing opens.
    for (const std::int32_t mode : {LobbyMode::Promo, LobbyMode::Rewards})
    {
        l.m_currentView = mode;
        log = DialogLog();
        l.showFilterDialog();
        l.applyUseFilter();
        EXPECT_EQ(log.made, 0);
    }
}

// Every change of the name filter filters again; the text is search text, markup included.
TEST_F(FilterControlsTest, TheNameFilterRefiltersOnEveryChange)
{
    ProbeLobby& l = setUpLobby();
    click(l.m_btnGtTourn);
    ASSERT_TRUE(l.m_edtNameFilter.isValid());
    const int refreshes = l.refreshes;
    QTest::keyClicks(widgetOf(&l.m_edtNameFilter), "<b>");
    EXPECT_EQ(l.refreshes, refreshes + 3);
    EXPECT_EQ(str(Poker::utils::TTFilterTournaments::instance().m_searchText), "<b>");
}

// ---- Pixels ----

QRect rectIn(const QWidget* form, const Poker::scl::IWindow* window)
{
    const QWidget* widget = widgetOf(window);
    return QRect(widget->mapTo(form, QPoint(0, 0)), widget->size());
}

// The Omaha menu clicked after Omaha high-low: the grab shows that tab, the Omaha menu and the
// cash-games menu in the selected look and every other tab of the shown rows in the normal one;
// the captions carry their counts.
TEST_F(GameTypeSelectionTest, TheGrabShowsTheLeafAndItsMenusSelectedAndTheRestNormal)
{
    useCountingSkin();
    model.tables().applyTableInfo(cashTable(1, 'P'));
    model.tables().applyTableInfo(cashTable(2, 'H'));
    ProbeLobby& l = setUpLobby(false);
    ASSERT_TRUE(l.isValid());
    l.setVisible(true);
    QCoreApplication::processEvents();
    QWidget* form = widgetOf(&l);

    click(l.m_btnGtOmahaHl);
    click(l.m_btnGtHoldem);
    click(l.m_btnOmahaMenu);
    l.refreshList();
    QCoreApplication::processEvents();
    const QImage picture = form->grab().toImage();
    if (const QByteArray folder = qgetenv("ZAD_PICTURES"); !folder.isEmpty())
        picture.save(QString::fromUtf8(folder) + "/main_lobby_omaha_menu.png");
    const auto at = [&](const Poker::scl::IWindow& tab) {
        return picture.pixelColor(rectIn(form, &tab).topLeft() + QPoint(2, 2)).rgb() & 0xFFFFFFu;
    };

    // Each row's pictures: the bars' and the cash row's tabs share one, the top row has its own.
    const std::uint32_t tabSelected = at(l.m_btnGtOmahaHl);
    const std::uint32_t tabNormal = at(l.m_btnGtOmaha);
    EXPECT_EQ(tabSelected, 0xF0C040u);
    EXPECT_EQ(tabNormal, 0x3A5A2Au);
    EXPECT_EQ(at(l.m_btnCashGamesMenu), 0x40E0C0u);
    EXPECT_EQ(at(l.m_btnGtTourn), 0x2A3A5Au);
    EXPECT_EQ(at(l.m_btnGtSitNGo), 0x2A3A5Au);
    EXPECT_EQ(at(l.m_btnOmahaMenu), tabSelected);
    for (const Poker::scl::CWidgetButton* normal : {&l.m_btnGtAll, &l.m_btnGtHoldem, &l.m_btnStudMenu,
                                                    &l.m_btnLowballMenu, &l.m_btnGtOmaha5})
    {
        EXPECT_EQ(at(*normal), tabNormal) << str(normal->text());
    }
    EXPECT_EQ(str(l.m_btnGtOmahaHl.text()), "Omaha HL (1)");
    EXPECT_EQ(str(l.m_btnOmahaMenu.text()), "Omaha games (1)");
    EXPECT_EQ(str(l.m_btnCashGamesMenu.text()), "Cash (1)");
    EXPECT_EQ(str(l.m_btnGtHoldem.text()), "Holdem (1)");
    EXPECT_EQ(str(l.m_btnGtAll.text()), "All (2)");
    EXPECT_EQ(str(l.m_btnGtTourn.text()), "Events");
}

}  // namespace

}  // namespace zad_main_lobby_game_types_test
