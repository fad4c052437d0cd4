// The lobby modes over a head-less data model: which grid, filter, panel and banner a mode
// takes, what a mode switch empties and restarts, how the table list is filled and trimmed,
// what the tabs write into the filter models, and the grids' callbacks.
#include "lobby/main_lobby.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QCursor>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QTemporaryDir>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "app/manager/app_manager.h"
#include "app/notification_pump.h"
#include "app/ui_idiom.h"
#include "base/critical_section.h"
#include "config/core/string_bundle.h"
#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "datamodel/request_message.h"
#include "datamodel/request_steps.h"
#include "datamodel/server_address.h"
#include "gui/poker_panel.h"
#include "gui/skins_manager.h"
#include "lobby/filters/filter_panel.h"
#include "lobby/lobby_panel_factories.h"
#include "lobby/shell/list_row_buttons.h"
#include "protocol/core/message.h"
#include "protocol/core/serializer.h"
#include "protocol/core/vec_holder.h"
#include "protocol/records/currency_info.h"
#include "scl/qt_custom_header_view.h"
#include "scl/qt_custom_table_view.h"
#include "scl/qt_table_data_model.h"
#include "scl/screen_size.h"
#include "services/settings.h"
#include "tests/app/idle_app_manager_helper.h"
#include "tests/services/user_store_fixture.h"
#include "tests/support/game_room.h"
#include "tests/support/http_server.h"
#include "tests/support/room_script.h"
#include "tests/support/temporary_app_home.h"
#include "tests/support/test_skin.h"
#include "utils/skinned/tt_filter_instances.h"
#include "utils/skinned/tt_filter_tables.h"
#include "utils/skinned/tt_filter_tournaments.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_main_lobby_modes_test
{

namespace
{

using Poker::forms::CLobbyPanelFactories;
using Poker::forms::CMainLobby;
using Poker::gui::IPokerPanel;
using Poker::utils::TTFilterTables;
using Poker::utils::TTFilterTournaments;
using zad::base::CStringUtf8;
namespace LobbyMode = Poker::forms::LobbyMode;

const char* const kRes = "skins/client/base/res.xml";

std::string str(const CStringUtf8& text)
{
    return std::string(text.c_str(), text.size());
}

// Adds text in front of the lobby node's end in a skin copy.
void addToLobbyNode(const zad::test::TestSkinCopy& copy, const std::string& elements)
{
    QFile file(QString::fromStdString(copy.contentPath() + kRes));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("no res.xml");
    std::string text = file.readAll().toStdString();
    file.close();
    const std::size_t at = text.find("</mainlobby>");
    if (at == std::string::npos)
        throw std::runtime_error("no lobby node");
    text.insert(at, elements);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("res.xml not writable");
    file.write(text.data(), static_cast<qint64>(text.size()));
}

// A panel made by one of the makers: it keeps its node and counts its deletions.
class StandInPanel : public Poker::gui::CWidgetPokerPanel
{
public:
    StandInPanel(Poker::gui::CPokerDialogsHolder* holder, std::string node, std::shared_ptr<int> deleted)
        : CWidgetPokerPanel(nullptr, nullptr, holder, true), m_node(std::move(node)), m_deleted(std::move(deleted))
    {
    }
    ~StandInPanel() override { ++*m_deleted; }
    CStringUtf8 getSkinNodeName() const override { return CStringUtf8(m_node.c_str()); }
    CStringUtf8 getDialogId() const override { return getSkinNodeName(); }

private:
    std::string m_node;
    std::shared_ptr<int> m_deleted;
};

// The shared row buttons: the cell texts say the row and the point they were asked with, the
// clicks are recorded.
class StandInRowButtons : public StandInPanel,
                          public Poker::forms::ITableRowButtons,
                          public Poker::forms::ITournamentRowButtons
{
public:
    using StandInPanel::StandInPanel;
    CStringUtf8 rowText(const Poker::CTableInfo& table, const Poker::scl::CPoint& point) override
    {
        return text(table.m_id, point);
    }
    CStringUtf8 rowText(const Poker::CTournamentInfo& tournament, const Poker::scl::CPoint& point) override
    {
        return text(tournament.m_id, point);
    }
    void clickAt(const Poker::CTableInfo& table, const Poker::scl::CPoint& point) override
    {
        clicks.push_back(str(text(table.m_id, point)));
    }
    void clickAt(const Poker::CTournamentInfo& tournament, const Poker::scl::CPoint& point) override
    {
        clicks.push_back(str(text(tournament.m_id, point)));
    }
    std::vector<std::string> clicks;

private:
    static CStringUtf8 text(std::uint32_t id, const Poker::scl::CPoint& point)
    {
        return CStringUtf8(
            (std::to_string(id) + "@" + std::to_string(point.x) + "," + std::to_string(point.y)).c_str());
    }
};

class ProbeLobby : public CMainLobby
{
public:
    ProbeLobby(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump) : CMainLobby(model, pump) {}

    void initDialog() override {}
    void onClick(Poker::scl::IButton* button) override { clicked.push_back(button); }
    void countTableForTabs(const Poker::CTableInfo& table, const Poker::utils::CSkinTextStyle&) override
    {
        counted.push_back(table.m_id);
    }

    std::vector<Poker::scl::IButton*> clicked;
    std::vector<std::uint32_t> counted;

    using CMainLobby::applyModeFilterPanel;
    using CMainLobby::fillGameTypeGroup;
    using CMainLobby::showFilterPanelForMode;
    using CMainLobby::updateGameTypeBanner;

    using CMainLobby::m_btnGoto;
    using CMainLobby::m_btnGotoTournamentLobby;
    using CMainLobby::m_btnGtHoldem;
    using CMainLobby::m_btnGtOmaha;
    using CMainLobby::m_btnGtSitNGo;
    using CMainLobby::m_btnGtTourn;
    using CMainLobby::m_btnGtMyTourns;
    using CMainLobby::requestListForMode;
    using CMainLobby::m_btnGtAll;
    using CMainLobby::m_btnLobbyType2;
    using CMainLobby::m_btnLobbyType3;
    using CMainLobby::m_btnLobbyType4;
    using CMainLobby::m_btnLobbyType5;
    using CMainLobby::m_btnLobbyTypePoker;
    using CMainLobby::m_btnLobbyTypePromo;
    using CMainLobby::m_btnPotTypeFixed;
    using CMainLobby::m_btnScheduledCompleted;
    using CMainLobby::m_btnScheduledRunning;
    using CMainLobby::m_btnScheduledTypeAll;
    using CMainLobby::m_btnScheduledTypeFreeroll;
    using CMainLobby::m_btnScheduledTypeRegular;
    using CMainLobby::m_btnScheduledTypeSatellite;
    using CMainLobby::m_btnScheduledTypeSng;
    using CMainLobby::m_chkHideFull;
    using CMainLobby::m_chkUseFilter;
    using CMainLobby::m_currentView;
    using CMainLobby::m_filterPanels;
    using CMainLobby::m_gameTypeBannerPanel;
    using CMainLobby::m_gameTypeTabs;
    using CMainLobby::m_gridAllTables;
    using CMainLobby::m_gridChineseTables;
    using CMainLobby::m_gridGameTables;
    using CMainLobby::m_gridLuckyHand;
    using CMainLobby::m_gridMixedTables;
    using CMainLobby::m_gridMyTournaments;
    using CMainLobby::m_gridOpenFaceTables;
    using CMainLobby::m_gridRummyTables;
    using CMainLobby::m_gridSitAndGo;
    using CMainLobby::m_gridSpinAndGo;
    using CMainLobby::m_gridTableInfo;
    using CMainLobby::m_gridTablesExtra;
    using CMainLobby::m_gridTournaments;
    using CMainLobby::m_listRefreshArmed;
    using CMainLobby::m_lobbyTypeTabs;
    using CMainLobby::m_potTypeTabs;
    using CMainLobby::m_scheduledTypeTabs;
    using CMainLobby::m_tabCounts;
    using CMainLobby::m_tableList;
    using CMainLobby::m_tableRowPanels;
    using CMainLobby::m_tablesListBuiltInPanel;
    using CMainLobby::m_tournamentDetails;
    using CMainLobby::m_tournamentList;

    Poker::scl::IWindow* form() { return this; }
};

// Gives a member tab a window, as the tab bar's binding would.
void createTab(ProbeLobby& lobby, Poker::scl::CWidgetButton& button, std::int32_t id, std::int32_t x = 0)
{
    button.create(lobby.form(), Poker::scl::CPosition(x, 0, 20, 10), CStringUtf8(), Poker::scl::CFontDescription(),
                  0x0B, id, nullptr, nullptr);
}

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

std::vector<std::uint32_t> recordIds(const ProbeLobby& lobby)
{
    std::vector<std::uint32_t> ids;
    for (const Poker::CTableInfo& table : lobby.m_tableList.records()) ids.push_back(table.m_id);
    return ids;
}

// The cache hands its tables out in no particular order.
std::vector<std::uint32_t> sorted(std::vector<std::uint32_t> ids)
{
    std::sort(ids.begin(), ids.end());
    return ids;
}

std::vector<std::uint32_t> shownIds(const ProbeLobby& lobby)
{
    std::vector<std::uint32_t> ids;
    for (std::uint32_t position : lobby.m_tableList.view()) ids.push_back(lobby.m_tableList.records()[position].m_id);
    return ids;
}

class MainLobbyModesTest : public UserStoreTest
{
protected:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "test_lobby_main_lobby_modes";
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

        // Dollars are the default money type, so that the filters show the test's tables.
        Poker::CCurrencyInfo dollar;
        dollar.setId(1);
        dollar.setMt('R');
        dollar.setAlias("mt.money-01");
        dollar.setFormat("$%1");
        dollar.setFlags(Poker::CCurrencyInfo::kActive | Poker::CCurrencyInfo::kDefault |
                        Poker::CCurrencyInfo::kRealMoney);
        model.currencies().updateCurrency(dollar);
        // The tables bar chooses the cash filter's money type; the player chose dollars.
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

    // The lobby with its window and its set-up run.
    ProbeLobby& setUpLobby()
    {
        lobby = std::make_unique<ProbeLobby>(&model, &pump);
        lobby->createTopLevel(nullptr);
        lobby->setupControls();
        return *lobby;
    }

    // Selects the game-type tab at the position (made with a window first).
    void chooseMode(Poker::scl::CWidgetButton& button, std::int32_t id)
    {
        if (!button.isValid())
            createTab(*lobby, button, id);
        lobby->m_gameTypeTabs.select(&button);
    }

    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    Poker::cc::CNotificationPump pump{&model, false};
    std::unique_ptr<ProbeLobby> lobby;

private:
    int m_idiom = 0;
};

TEST_F(MainLobbyModesTest, TheGameTypeGroupHoldsItsPositionsInModeOrder)
{
    ProbeLobby& l = setUpLobby();
    EXPECT_EQ(l.m_gameTypeTabs.count(), LobbyMode::Count);
    EXPECT_EQ(l.m_gameTypeTabs.indexOf(&l.m_btnGtAll), LobbyMode::AllGames);
    EXPECT_EQ(l.m_gameTypeTabs.indexOf(&l.m_btnGtHoldem), 1);
    EXPECT_EQ(l.m_gameTypeTabs.indexOf(&l.m_btnGtOmaha), 2);
    EXPECT_EQ(l.m_gameTypeTabs.indexOf(&l.m_btnGtTourn), LobbyMode::Tournaments);
    EXPECT_EQ(l.m_gameTypeTabs.indexOf(&l.m_btnGtSitNGo), LobbyMode::SitAndGo);
    // A second set-up keeps the group as it is.
    l.setupControls();
    EXPECT_EQ(l.m_gameTypeTabs.count(), LobbyMode::Count);
}

// Each mode's grid, filter model, filter panel and banner type.
TEST_F(MainLobbyModesTest, EachModeTakesItsGridFilterPanelAndBanner)
{
    ProbeLobby& l = setUpLobby();
    for (std::size_t slot : {0u, 1u, 3u, 4u}) ASSERT_NE(l.m_filterPanels[slot], nullptr) << slot;
    const auto tables = &TTFilterTables::instance();
    const struct
    {
        std::int32_t mode;
        Poker::scl::CGrid* grid;
        Poker::utils::TTFilter* filter;
        int slot;  // -1: none shown
        const char* banner;
    } cases[] = {
        {0, &l.m_gridAllTables, tables, 0, "cash"},
        {1, &l.m_gridGameTables, tables, 0, "cash"},
        {2, &l.m_gridGameTables, tables, 0, "cash"},
        {16, &l.m_gridChineseTables, &TTFilterTables::chineseInstance(), 2, "chinese"},
        {19, &l.m_gridOpenFaceTables, &TTFilterTables::chineseOFInstance(), 2, "chinese"},
        {28, &l.m_gridMixedTables, tables, 0, "cash"},
        {33, &l.m_gridRummyTables, tables, 0, "cash"},
        {LobbyMode::RummyTables, &l.m_gridRummyTables, tables, 0, "cash"},
        {LobbyMode::FastFold, &l.m_gridTablesExtra, tables, 5, "rapid"},
        {LobbyMode::OmahaGames, &l.m_gridAllTables, tables, 0, "cash"},
        {LobbyMode::AllInTables, &l.m_gridAllTables, tables, 0, "cash"},
        {LobbyMode::Tournaments, &l.m_gridTournaments, &TTFilterTournaments::instance(), 1, "mtt"},
        {LobbyMode::SitAndGo, &l.m_gridSitAndGo, &Poker::utils::TTFilterSitAngGoTournaments::instance(), 3, "sng"},
        {LobbyMode::SpinAndGo, &l.m_gridSpinAndGo, &Poker::utils::TTFilterSpinAndGoTournaments::instance(), -1,
         "spins"},
        {LobbyMode::MyTournaments, &l.m_gridMyTournaments, &Poker::utils::TTFilterPlayerTournaments::instance(), -1,
         "mytourns"},
        {LobbyMode::LuckyHand, &l.m_gridLuckyHand, &Poker::utils::TTFilterSitAngGoTournaments::luckyHandInstance(), 4,
         "luckyhand"},
        {LobbyMode::OmahaMenu, &l.m_gridLuckyHand, &Poker::utils::TTFilterSitAngGoTournaments::luckyHandInstance(),
         4, "luckyhand"},
        {LobbyMode::Promo, &l.m_gridGameTables, nullptr, -1, "promo"},
        {LobbyMode::Rewards, &l.m_gridGameTables, nullptr, -1, "rewards"},
        {LobbyMode::None, &l.m_gridGameTables, nullptr, -1, "cash"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mode);
        l.m_currentView = c.mode;
        EXPECT_EQ(&l.gridForMode(c.mode), c.grid);
        EXPECT_EQ(l.filterForMode(c.mode), c.filter);
        EXPECT_EQ(str(l.bannerTypeForMode()), c.banner);
        l.showFilterPanelForMode(c.mode);
        for (std::size_t slot = 0; slot < l.m_filterPanels.size(); ++slot)
        {
            IPokerPanel* panel = l.m_filterPanels[slot];
            if (panel == nullptr)
                continue;
            EXPECT_EQ(!panel->panelWindow()->isHidden(), static_cast<int>(slot) == c.slot) << "slot " << slot;
        }
    }
    // Without the all-tables list the family modes fall back to the game tables list; the
    // all-games mode keeps its own (windowless) list.
    l.m_gridAllTables.destroyWindow();
    EXPECT_EQ(&l.gridForMode(LobbyMode::StudGames), &l.m_gridGameTables);
    EXPECT_EQ(&l.gridForMode(LobbyMode::AllGames), &l.m_gridAllTables);
}

// The tournaments tab with the "sng" sub-tab is the Sit&Go mode in every respect; the banner
// node of a type the skin lacks falls back to the common one.
TEST_F(MainLobbyModesTest, TheTournamentsTabWithTheSngSubTabIsTheSitAndGoMode)
{
    zad::test::TestSkinCopy copy;
    addToLobbyNode(copy, "<gametype_banner type=\"sng\"><pos x=\"500\" y=\"40\" w=\"100\" h=\"30\"/></gametype_banner>"
                         "<gametype_banner type=\"common\"><pos x=\"500\" y=\"40\" w=\"100\" h=\"30\"/></gametype_banner>");
    useSkin(copy.contentPath());
    std::vector<std::string> banners;
    auto deleted = std::make_shared<int>(0);
    CLobbyPanelFactories factories;
    factories.gameTypeBanner = [&banners, deleted](auto, auto, const CStringUtf8& node)
    {
        banners.push_back(str(node));
        return std::make_unique<StandInPanel>(nullptr, str(node), deleted);
    };
    Poker::forms::setLobbyPanelFactories(factories);

    ProbeLobby& l = setUpLobby();
    chooseMode(l.m_btnGtTourn, 10848);
    l.m_scheduledTypeTabs.select(&l.m_btnScheduledTypeAll);
    EXPECT_EQ(l.computeLobbyMode(), LobbyMode::Tournaments);
    l.m_scheduledTypeTabs.select(&l.m_btnScheduledTypeSng);
    EXPECT_EQ(l.computeLobbyMode(), LobbyMode::SitAndGo);

    l.switchLobbyMode();
    EXPECT_EQ(l.lobbyMode(), LobbyMode::SitAndGo);
    EXPECT_EQ(&l.gridForMode(l.lobbyMode()), &l.m_gridSitAndGo);
    EXPECT_EQ(l.filterForMode(l.lobbyMode()), &Poker::utils::TTFilterSitAngGoTournaments::instance());
    ASSERT_NE(l.m_filterPanels[3], nullptr);
    EXPECT_FALSE(l.m_filterPanels[3]->panelWindow()->isHidden());
    EXPECT_TRUE(l.m_filterPanels[1]->panelWindow()->isHidden());
    EXPECT_EQ(banners, std::vector<std::string>{"/mainlobby/gametype_banner[type=sng]"});
    ASSERT_NE(l.m_gameTypeBannerPanel, nullptr);

    // The scheduled tab "all" gives the tournaments mode, whose banner node the skin lacks.
    l.m_scheduledTypeTabs.select(&l.m_btnScheduledTypeAll);
    l.switchLobbyMode();
    EXPECT_EQ(l.lobbyMode(), LobbyMode::Tournaments);
    EXPECT_EQ(banners, (std::vector<std::string>{"/mainlobby/gametype_banner[type=sng]",
                                                 "/mainlobby/gametype_banner[type=common]"}));
    EXPECT_EQ(*deleted, 1);
}

// The promo lobby type: no mode, no filter, no banner, every filter panel hidden.
TEST_F(MainLobbyModesTest, ThePromoLobbyHasNoModeFilterOrBanner)
{
    auto deleted = std::make_shared<int>(0);
    CLobbyPanelFactories factories;
    factories.gameTypeBanner = [deleted](auto, auto, const CStringUtf8& node)
    { return std::make_unique<StandInPanel>(nullptr, str(node), deleted); };
    Poker::forms::setLobbyPanelFactories(factories);
    zad::test::TestSkinCopy copy;
    addToLobbyNode(copy, "<gametype_banner type=\"common\"><pos x=\"500\" y=\"40\" w=\"100\" h=\"30\"/></gametype_banner>");
    useSkin(copy.contentPath());

    ProbeLobby& l = setUpLobby();
    l.m_lobbyTypeTabs.addButtons({&l.m_btnLobbyTypePoker, &l.m_btnLobbyType2, &l.m_btnLobbyType3, &l.m_btnLobbyType4,
                                  &l.m_btnLobbyType5, &l.m_btnLobbyTypePromo});
    createTab(l, l.m_btnLobbyTypePoker, 10001);
    createTab(l, l.m_btnLobbyTypePromo, 10006, 30);
    l.m_lobbyTypeTabs.select(&l.m_btnLobbyTypePoker);
    chooseMode(l.m_btnGtHoldem, 10842);
    l.switchLobbyMode();
    ASSERT_EQ(l.lobbyMode(), 1);
    ASSERT_NE(l.m_gameTypeBannerPanel, nullptr);
    EXPECT_TRUE(l.isPokerLobbyShown());
    EXPECT_FALSE(l.isPromoLobbyShown());

    l.m_lobbyTypeTabs.select(&l.m_btnLobbyTypePromo);
    EXPECT_FALSE(l.isPokerLobbyShown());
    EXPECT_TRUE(l.isPromoLobbyShown());
    EXPECT_EQ(l.computeLobbyMode(), LobbyMode::None);
    l.switchLobbyMode();
    EXPECT_EQ(l.lobbyMode(), LobbyMode::None);
    for (std::int32_t mode : {1, 35, 36, 41}) EXPECT_EQ(l.filterForMode(mode), nullptr) << mode;
    EXPECT_FALSE(l.isCashMode(1));
    EXPECT_EQ(l.m_gameTypeBannerPanel, nullptr);
    EXPECT_EQ(*deleted, 1);
    for (IPokerPanel* panel : l.m_filterPanels)
    {
        if (panel != nullptr)
        {
            EXPECT_TRUE(panel->panelWindow()->isHidden());
        }
    }
}

// Entering a mode empties the lists and details and restarts the refresh; applying the same
// mode again keeps them and only rebuilds the table list.
TEST_F(MainLobbyModesTest, EnteringAModeEmptiesTheListsAndRestartsTheTimersReapplyingKeepsThem)
{
    model.tables().applyTableInfo(cashTable(11, 'H'));
    model.tables().applyTableInfo(cashTable(12, 'O'));
    ProbeLobby& l = setUpLobby();
    chooseMode(l.m_btnGtHoldem, 10842);
    l.switchLobbyMode();
    ASSERT_EQ(l.lobbyMode(), 1);
    EXPECT_EQ(recordIds(l), std::vector<std::uint32_t>{11});
    ASSERT_NE(l.timer(2001), nullptr);
    EXPECT_TRUE(l.m_listRefreshArmed);

    Poker::CTournamentInfo tournament;
    tournament.m_id = 7;
    l.m_tournamentList.records().push_back(tournament);
    l.m_tournamentDetails[7] = Poker::CTournamentInfoEx();
    l.setTimer(2000, 500, false);

    // The same mode again: lists, details and the selection timer stay; the table list is
    // refilled, and the connection display that ends every switch asks a cash list again and
    // restarts its timer.
    l.switchLobbyMode();
    EXPECT_NE(l.timer(2001), nullptr);
    EXPECT_TRUE(l.m_listRefreshArmed);
    EXPECT_NE(l.timer(2000), nullptr);
    EXPECT_EQ(l.m_tournamentList.records().size(), 1u);
    EXPECT_EQ(l.m_tournamentDetails.size(), 1u);
    EXPECT_EQ(recordIds(l), std::vector<std::uint32_t>{11});

    // Omaha: everything emptied, the selection timer stopped, the list timer started anew.
    chooseMode(l.m_btnGtOmaha, 10823);
    l.switchLobbyMode();
    EXPECT_EQ(l.lobbyMode(), 2);
    EXPECT_EQ(l.timer(2000), nullptr);
    ASSERT_NE(l.timer(2001), nullptr);
    EXPECT_TRUE(l.m_listRefreshArmed);
    EXPECT_TRUE(l.m_tournamentList.records().empty());
    EXPECT_TRUE(l.m_tournamentDetails.empty());
    EXPECT_EQ(recordIds(l), std::vector<std::uint32_t>{12});
}

// Which cached tables each mode lists: fast-fold tables only in the fast-fold mode, rummy
// tables only in the rummy modes (each kind at its own position, all three at the rummy tab), a
// Chinese table counted in all games but not listed there.
TEST_F(MainLobbyModesTest, TheTableListKeepsTheModesTablesAndCountsEveryCachedOne)
{
    const std::uint32_t fastFold = Poker::CTableInfoPermanent::kFlagF;
    for (const Poker::CTableInfo& table :
         {cashTable(1, 'H'), cashTable(2, 'H', fastFold), cashTable(3, 'A'), cashTable(4, 'N'), cashTable(5, 'O'),
          cashTable(6, 'V'), cashTable(7, 'S', fastFold), cashTable(8, 'D'), cashTable(9, 'W')})
        model.tables().applyTableInfo(table);
    Poker::CTableInfo tournamentTable = cashTable(10, 'H');
    tournamentTable.m_tour = 99;
    model.tables().applyTableInfo(tournamentTable);

    ProbeLobby& l = setUpLobby();
    const struct
    {
        std::int32_t mode;
        std::vector<std::uint32_t> listed;
    } cases[] = {
        {LobbyMode::AllGames, {1, 5, 8}},
        {1, {1}},
        {2, {5}},
        {16, {4}},
        {32, {3}},
        {34, {9}},
        {LobbyMode::FastFold, {2, 7}},
        {LobbyMode::OmahaGames, {5}},
        {LobbyMode::StudGames, {}},
        {LobbyMode::DrawGames, {8}},
        {LobbyMode::RummyTables, {3, 6, 9}},
        {LobbyMode::AllInTables, {1, 4, 5, 8}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mode);
        l.m_currentView = c.mode;
        l.m_tableList.clear();
        l.counted.clear();
        l.fillTablesList(0);
        EXPECT_EQ(sorted(recordIds(l)), c.listed);
        EXPECT_EQ(sorted(shownIds(l)), c.listed);
        EXPECT_EQ(sorted(l.counted), (std::vector<std::uint32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    }

    // A refill of one game type after its removal leaves the others in their places.
    l.m_currentView = LobbyMode::AllGames;
    l.m_tableList.clear();
    l.fillTablesList(0);
    l.m_tabCounts[0]['O'] = 3;
    l.m_tabCounts[0]['H'] = 2;
    l.removeTablesOfGameType('O');
    std::vector<std::uint32_t> kept = recordIds(l);
    EXPECT_EQ(sorted(kept), (std::vector<std::uint32_t>{1, 8}));
    EXPECT_EQ(sorted(shownIds(l)), sorted(kept));
    EXPECT_EQ(l.m_tabCounts[0]['O'], 0);
    EXPECT_EQ(l.m_tabCounts[0]['H'], 2);
    l.fillTablesList('O');
    kept.push_back(5);
    EXPECT_EQ(recordIds(l), kept);
}

// With the list's filter on (Hide full checked, which turns Use filter on), the tab of each game
// family still lists the family's tables that are not full: also the families whose game types
// the filter's menus do not offer (rummy, Chinese, mixed, short deck, single draw among the draw
// games).
TEST_F(MainLobbyModesTest, EachFamilysTabListsItsTablesNotFullWithTheFilterOn)
{
    const struct
    {
        std::uint32_t id;
        char gameType;
        std::uint32_t players;
    } tables[] = {{1, 'H', 2}, {2, 'H', 6}, {3, 'O', 1}, {4, 'S', 3}, {5, 'D', 2}, {6, 'A', 2}, {7, 'A', 6},
                  {8, 'V', 1}, {9, 'W', 0}, {10, 'N', 3}, {11, '#', 2}, {12, '6', 4}, {13, 'Z', 1},
                  {14, '^', 2}};
    for (const auto& t : tables)
    {
        Poker::CTableInfo table = cashTable(t.id, t.gameType);
        table.m_seats = 6;
        table.m_plrs = t.players;
        model.tables().applyTableInfo(table);
    }
    ProbeLobby& l = setUpLobby();
    ASSERT_TRUE(l.m_chkHideFull.isValid());
    ASSERT_TRUE(l.m_chkUseFilter.isValid());
    l.m_chkHideFull.setChecked(true, false);
    l.m_chkUseFilter.setChecked(true, false);

    const struct
    {
        std::int32_t mode;
        std::vector<std::uint32_t> listed;
    } cases[] = {
        {1, {1}},
        {LobbyMode::OmahaGames, {3}},
        {LobbyMode::StudGames, {4}},
        {LobbyMode::DrawGames, {5, 14}},
        {LobbyMode::RummyTables, {6, 8, 9}},
        {LobbyMode::FirstRummy, {6}},
        {LobbyMode::Chinese, {10}},
        {LobbyMode::Mixed, {11}},
        {29, {12}},
        {30, {13}},
        {LobbyMode::AllGames, {1, 3, 4, 5}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mode);
        l.m_currentView = c.mode;
        l.m_tableList.clear();
        l.fillTablesList(0);
        EXPECT_EQ(sorted(shownIds(l)), c.listed);
    }
}

// A row style is kept only when its text set something; a malformed one gives none.
TEST_F(MainLobbyModesTest, OnlyRowStylesThatSetSomethingAreKept)
{
    Poker::CTableInfo styled = cashTable(1, 'H');
    styled.m_style = CStringUtf8("{\"is-bold\":true}");
    Poker::CTableInfo broken = cashTable(2, 'H');
    broken.m_style = CStringUtf8("{\"is-bold\":");
    model.tables().applyTableInfo(styled);
    model.tables().applyTableInfo(broken);
    ProbeLobby& l = setUpLobby();
    l.m_currentView = 1;
    l.m_tableList.styles()[2] = Poker::utils::CSkinTextStyle(CStringUtf8("{\"is-italic\":true}"));
    l.fillTablesList('H');
    EXPECT_EQ(sorted(recordIds(l)), (std::vector<std::uint32_t>{1, 2}));
    EXPECT_TRUE(l.m_tableList.styleFor(1).m_isBold);
    EXPECT_EQ(l.m_tableList.styles().count(2), 0u);
}

// The tabs and boxes as the filter models take them.
TEST_F(MainLobbyModesTest, TheTabsWriteTheirChoicesIntoTheFilterModels)
{
    ProbeLobby& l = setUpLobby();
    // The skin's tournaments bar chooses the kinds itself; without it the tabs do.
    ASSERT_NE(l.m_filterPanels[1], nullptr);
    EXPECT_TRUE(dynamic_cast<Poker::forms::IFilterPanel*>(l.m_filterPanels[1])->hasScheduledTypeSelector());
    l.destroyPanel(l.m_filterPanels[1]);
    TTFilterTournaments& tournaments = TTFilterTournaments::instance();
    using States = std::set<std::int32_t>;
    const struct
    {
        const char* name;
        Poker::scl::CWidgetButton* tab;
        std::function<void()> arrange;
        States scheduled;
        States states;
        bool advanced;
    } cases[] = {
        {"all", &l.m_btnScheduledTypeAll, [] {}, {}, {}, false},
        {"regular beside a freeroll tab", &l.m_btnScheduledTypeRegular, [] {}, {1}, {}, false},
        {"regular, the freeroll tab outside the window", &l.m_btnScheduledTypeRegular,
         [&l] { l.m_btnScheduledTypeFreeroll.setWindowRect(Poker::scl::CPosition(5000, 5000, 40, 20)); }, {1, 2}, {},
         false},
        {"regular without a freeroll tab", &l.m_btnScheduledTypeRegular,
         [&l] { l.m_btnScheduledTypeFreeroll.destroyWindow(); }, {1, 2}, {}, false},
        {"satellite", &l.m_btnScheduledTypeSatellite, [] {}, {4}, {}, false},
        {"running", &l.m_btnScheduledRunning, [] {}, {}, {'R', 'S', 'l'}, true},
        {"completed", &l.m_btnScheduledCompleted, [] {}, {}, {'D'}, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        tournaments.m_scheduledTypes = {9};
        tournaments.m_tournamentStates = {'x'};
        c.arrange();
        l.m_scheduledTypeTabs.select(c.tab);
        l.m_chkUseFilter.setChecked(false, false);
        ASSERT_EQ(l.filterForMode(LobbyMode::Tournaments), &tournaments);
        EXPECT_EQ(States(tournaments.m_scheduledTypes.begin(), tournaments.m_scheduledTypes.end()), c.scheduled);
        EXPECT_EQ(States(tournaments.m_tournamentStates.begin(), tournaments.m_tournamentStates.end()), c.states);
        EXPECT_EQ(tournaments.m_useAdvancedOptions, c.advanced);
    }

    // The pot-type tabs apply only in the modes with a pot-type choice (the current mode).
    TTFilterTables& tables = TTFilterTables::instance();
    l.m_potTypeTabs.select(&l.m_btnPotTypeFixed);
    const struct
    {
        std::int32_t mode;
        States potTypes;
    } potCases[] = {{0, {'F'}}, {1, {'F'}}, {2, {}}, {27, {'F'}}, {28, {}}, {31, {'F'}}, {LobbyMode::FastFold, {}}};
    for (const auto& c : potCases)
    {
        SCOPED_TRACE(c.mode);
        tables.m_potTypes = {'U', 'P'};
        tables.m_potTypeAdvancedOption = 'U';
        l.m_currentView = c.mode;
        ASSERT_EQ(l.filterForMode(c.mode), &tables);
        EXPECT_EQ(States(tables.m_potTypes.begin(), tables.m_potTypes.end()), c.potTypes);
        if (!c.potTypes.empty())
        {
            EXPECT_EQ(tables.m_potTypeAdvancedOption, 0);
        }
    }

    // The boxes and the currencies' default money type.
    l.m_chkHideFull.setChecked(true, false);
    l.m_chkUseFilter.setChecked(true, false);
    tables.m_moneyType = 'P';
    tables.m_useMoneyType = false;
    ASSERT_EQ(l.filterForMode(1), &tables);
    EXPECT_TRUE(tables.m_hideFull);
    EXPECT_TRUE(tables.m_useAdvancedOptions);
}

// A money type chosen in one cash-table filter reaches the others, which are saved; 64 follows
// only when a panel of the lobby edits one of them.
TEST_F(MainLobbyModesTest, TheMoneyTypeOfOneCashFilterIsSharedWithTheOthers)
{
    ProbeLobby& l = setUpLobby();
    TTFilterTables& tables = TTFilterTables::instance();
    TTFilterTables& chinese = TTFilterTables::chineseInstance();
    TTFilterTables& openFace = TTFilterTables::chineseOFInstance();

    const auto drain = [this]
    {
        std::vector<std::int32_t> types;
        while (std::unique_ptr<Poker::cdm::CNotification> note = model.notifications().take())
            types.push_back(note->type());
        return types;
    };
    drain();
    tables.setMoneyTypeSelection(true, 'R');
    chinese.setMoneyTypeSelection(false, 'P');
    openFace.setMoneyTypeSelection(true, 'R');
    l.propagateMoneyTypeFilter(&tables);
    EXPECT_TRUE(chinese.m_useMoneyType);
    EXPECT_EQ(chinese.m_moneyType, 'R');
    {
        Poker::cc::CSettings settings;
        EXPECT_EQ(settings.getInt(chinese.settingsKey("MoneyType"), 0), 'R');
    }
    std::vector<std::int32_t> posted = drain();
    EXPECT_EQ(std::count(posted.begin(), posted.end(), 64), 0) << "no panel shows the Chinese filter";

    // The tables bar edits the open-face filter now: the next change is posted.
    auto* bar = dynamic_cast<Poker::forms::IFilterPanel*>(l.m_filterPanels[0]);
    ASSERT_NE(bar, nullptr);
    bar->setFilter(&openFace);
    chinese.setMoneyTypeSelection(true, 'P');
    l.propagateMoneyTypeFilter(&chinese);
    EXPECT_EQ(openFace.m_moneyType, 'P');
    EXPECT_EQ(tables.m_moneyType, 'P');
    posted = drain();
    EXPECT_EQ(std::count(posted.begin(), posted.end(), 64), 1);

    // Nothing differs: nothing is written or posted.
    l.propagateMoneyTypeFilter(&chinese);
    EXPECT_TRUE(drain().empty());
    l.propagateMoneyTypeFilter(nullptr);
}

// The "control" cells of the table lists come from the shared row buttons with the mouse's
// point in the cell, (-1, -1) outside it; clicks reach them only in the lists with row buttons.
TEST_F(MainLobbyModesTest, ControlCellsAskTheSharedRowButtonsWithTheCellPoint)
{
    auto deleted = std::make_shared<int>(0);
    StandInRowButtons* shared = nullptr;
    CLobbyPanelFactories factories;
    factories.tablesListRow = [&shared, deleted](auto, auto, auto holder, const CStringUtf8& node, std::uint32_t,
                                                 auto) -> CLobbyPanelFactories::Panel
    {
        auto panel = std::make_unique<StandInRowButtons>(holder, str(node), deleted);
        shared = panel.get();
        return panel;
    };
    factories.tournamentsListRow = [deleted](auto, auto, auto, auto holder, const CStringUtf8& node, std::uint32_t,
                                             auto) -> CLobbyPanelFactories::Panel
    { return std::make_unique<StandInRowButtons>(holder, str(node), deleted); };
    Poker::forms::setLobbyPanelFactories(factories);
    model.tables().applyTableInfo(cashTable(21, 'H'));
    model.tables().applyTableInfo(cashTable(22, 'H'));
    ProbeLobby& l = setUpLobby();
    ASSERT_NE(shared, nullptr);
    l.setVisible(true);
    chooseMode(l.m_btnGtHoldem, 10842);
    l.switchLobbyMode();
    ASSERT_EQ(l.getRowCount(l.m_gridGameTables), 2);
    QCoreApplication::processEvents();

    const CStringUtf8 control("control");
    const std::string id0 = std::to_string(l.m_tableList.at(0).m_id);
    const std::string id1 = std::to_string(l.m_tableList.at(1).m_id);
    // The mouse inside row 1's cell, 7 and 5 pixels from its corner.
    Poker::scl::QtCustomTableView* view = l.m_gridGameTables.tableView();
    ASSERT_NE(view, nullptr);
    const QRect cell =
        view->visualRect(l.m_gridGameTables.model()->index(1, l.m_gridGameTables.columnIndex(control)));
    QWidget* grid = view->viewport();
    QCursor::setPos(grid->mapToGlobal(cell.topLeft() + QPoint(7, 5)));
    EXPECT_EQ(str(l.getCellText(l.m_gridGameTables, 1, control)), id1 + "@7,5");
    // The same mouse is outside row 0's cell.
    EXPECT_EQ(str(l.getCellText(l.m_gridGameTables, 0, control)), id0 + "@-1,-1");
    EXPECT_EQ(str(l.getCellToolTip(l.m_gridGameTables, 0, control)), "");
    QCursor::setPos(grid->mapToGlobal(QPoint(-50, -50)));
    EXPECT_EQ(str(l.getCellText(l.m_gridGameTables, 1, control)), id1 + "@-1,-1");

    // Rows past the view give nothing and never reach the panel.
    EXPECT_EQ(str(l.getCellText(l.m_gridGameTables, 2, control)), "");
    EXPECT_EQ(str(l.getCellText(l.m_gridGameTables, -1, CStringUtf8("name"))), "");
    EXPECT_EQ(str(l.getCellText(l.m_gridGameTables, INT32_MAX, CStringUtf8("name"))), "");

    const std::int32_t controlColumn = l.m_gridGameTables.columnIndex(control);
    ASSERT_GE(controlColumn, 0);
    l.onCellClick(l.m_gridGameTables, 1, controlColumn, Poker::scl::CPoint(3, 4));
    l.onCellClick(l.m_gridGameTables, 1, 0, Poker::scl::CPoint(3, 4));
    l.onCellClick(l.m_gridGameTables, 5, controlColumn, Poker::scl::CPoint(3, 4));
    l.onCellClick(l.m_gridRummyTables, 0, controlColumn, Poker::scl::CPoint(3, 4));
    EXPECT_EQ(shared->clicks, std::vector<std::string>{id1 + "@3,4"});
    EXPECT_TRUE(l.wantsMouseTracking(l.m_gridGameTables));
    EXPECT_FALSE(l.wantsMouseTracking(l.m_gridMixedTables));
}

// Without shared row buttons each row gets a panel of its own, dropped when the list refreshes.
TEST_F(MainLobbyModesTest, RowPanelsAreMadePerRowAndDroppedWhenTheListRefreshes)
{
    auto deleted = std::make_shared<int>(0);
    std::vector<std::uint32_t> made;
    CLobbyPanelFactories factories;
    factories.tablesListRow = [&made, deleted](auto, auto, auto holder, const CStringUtf8& node, std::uint32_t id,
                                               auto) -> CLobbyPanelFactories::Panel
    {
        // The shared panel (id 0) is not made, so that the rows take panels of their own.
        if (id == 0)
            return nullptr;
        made.push_back(id);
        return std::make_unique<StandInPanel>(holder, str(node), deleted);
    };
    Poker::forms::setLobbyPanelFactories(factories);
    model.tables().applyTableInfo(cashTable(31, 'H'));
    model.tables().applyTableInfo(cashTable(32, 'H'));
    ProbeLobby& l = setUpLobby();
    ASSERT_EQ(l.m_tablesListBuiltInPanel, nullptr);
    l.m_currentView = 1;
    l.fillTablesList('H');
    const CStringUtf8 control("control");
    EXPECT_EQ(str(l.getCellText(l.m_gridGameTables, 0, control)), "");
    EXPECT_EQ(str(l.getCellText(l.m_gridGameTables, 1, control)), "");
    EXPECT_EQ(str(l.getCellText(l.m_gridGameTables, 0, control)), "");
    EXPECT_EQ(sorted(made), (std::vector<std::uint32_t>{31, 32}));
    EXPECT_EQ(l.m_tableRowPanels.size(), 2u);

    // A list without a "control" column keeps them; one with it drops them.
    l.onRefreshBegin(l.m_gridMixedTables);
    EXPECT_EQ(l.m_tableRowPanels.size(), 2u);
    l.onRefreshBegin(l.m_gridGameTables);
    EXPECT_TRUE(l.m_tableRowPanels.empty());
    EXPECT_EQ(*deleted, 2);
}

// A double click is posted as a click of the go-to button (or of the tournament lobby's, when
// the skin has it), never run inside the grid's callback.
TEST_F(MainLobbyModesTest, DoubleClicksArePostedAsButtonClicks)
{
    ProbeLobby& l = setUpLobby();
    l.onCellDoubleClick(l.m_gridGameTables, 0, 0);
    l.onCellDoubleClick(l.m_gridSitAndGo, 0, 0);
    l.onCellDoubleClick(l.m_gridTableInfo, 0, 0);
    EXPECT_TRUE(l.clicked.empty());
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    // The skin has the tournament-lobby button: the tournament list's double click clicks it.
    EXPECT_EQ(l.clicked, (std::vector<Poker::scl::IButton*>{&l.m_btnGoto, &l.m_btnGotoTournamentLobby}));
}

// Server records with odd letters, flags, amounts and style texts give texts (or none), never
// an exception out of a grid callback.
TEST_F(MainLobbyModesTest, OddServerRecordsNeverMakeACallbackThrow)
{
    ProbeLobby& l = setUpLobby();
    Poker::CTableInfo odd = cashTable(1, '\x7F', 0xFFFFFFFFu, '\x01');
    odd.m_blinds = {INT64_MAX, INT64_MIN};
    odd.m_ante = INT64_MIN;
    odd.m_seats = 0;
    odd.m_potType = 'Z';
    odd.m_style = CStringUtf8("{\"text-color\":\"#GG\",\"label\":7");
    odd.m_name = CStringUtf8("<b>&amp;%1%");
    Poker::CTableInfo plain = cashTable(2, 'H');
    for (const Poker::CTableInfo& table : {odd, plain})
    {
        l.m_tableList.records().push_back(table);
        l.m_tableList.view().push_back(static_cast<std::uint32_t>(l.m_tableList.view().size()));
    }
    Poker::CTournamentInfo tournament;
    tournament.m_id = 5;
    tournament.m_gameType = '\x7F';
    tournament.m_state = '\x02';
    l.m_tournamentList.records().push_back(tournament);
    l.m_tournamentList.view().push_back(0);
    for (const char* key : {"name", "stakes", "players", "game-type", "buy-in", "seats", "avg-pot", "speed",
                            "waiting", "limit", "tournament", "state", "prize", "start", "", "unknown"})
    {
        SCOPED_TRACE(key);
        for (std::int32_t row : {0, 1})
        {
            EXPECT_NO_THROW(l.getCellText(l.m_gridGameTables, row, CStringUtf8(key)));
            EXPECT_NO_THROW(l.getCellToolTip(l.m_gridAllTables, row, CStringUtf8(key)));
            EXPECT_NO_THROW(l.getCellText(l.m_gridSitAndGo, row, CStringUtf8(key)));
        }
        EXPECT_NO_THROW(l.sortRows(l.m_gridGameTables, CStringUtf8(key), true));
        EXPECT_NO_THROW(l.sortRows(l.m_gridTournaments, CStringUtf8(key), false));
        EXPECT_EQ(sorted(shownIds(l)), (std::vector<std::uint32_t>{1, 2}));
    }
}

// Sorting an empty view orders the records themselves; otherwise the view alone moves.
TEST_F(MainLobbyModesTest, SortingAnEmptyViewSortsTheRecords)
{
    ProbeLobby& l = setUpLobby();
    for (const char* name : {"Cedar", "Ash", "Birch"})
    {
        Poker::CTableInfo table = cashTable(static_cast<std::uint32_t>(l.m_tableList.records().size() + 1), 'H');
        table.m_name = CStringUtf8(name);
        l.m_tableList.records().push_back(table);
    }
    const auto names = [&l]
    {
        std::vector<std::string> out;
        for (const Poker::CTableInfo& table : l.m_tableList.records()) out.push_back(str(table.m_name));
        return out;
    };
    l.sortRows(l.m_gridGameTables, CStringUtf8("name"), true);
    EXPECT_EQ(names(), (std::vector<std::string>{"Ash", "Birch", "Cedar"}));
    l.m_tableList.view() = {0, 1, 2};
    l.sortRows(l.m_gridGameTables, CStringUtf8("name"), false);
    EXPECT_EQ(names(), (std::vector<std::string>{"Ash", "Birch", "Cedar"}));
    EXPECT_EQ(shownIds(l), (std::vector<std::uint32_t>{1, 3, 2}));
    EXPECT_EQ(str(l.getCellText(l.m_gridGameTables, 0, CStringUtf8("name"))), "Cedar");
    EXPECT_TRUE(l.isSortEnabled(l.m_gridGameTables));
    EXPECT_FALSE(l.isSortEnabled(l.m_gridTableInfo)) << "the test skin has the take-seat button";
}

// With the tables listed in the Hold'em mode, the game tables list draws one row per table in
// the skin's odd and even colours, the selected one in the selection colour, and nothing below
// the last row; the other lists of the switch are hidden.
TEST_F(MainLobbyModesTest, TheGameTablesListDrawsTheListedRowsAndNothingBelow)
{
    for (std::uint32_t id : {41u, 42u, 43u}) model.tables().applyTableInfo(cashTable(id, 'H'));
    ProbeLobby& l = setUpLobby();
    l.setVisible(true);
    chooseMode(l.m_btnGtHoldem, 10842);
    l.switchLobbyMode();
    ASSERT_EQ(l.getRowCount(l.m_gridGameTables), 3);
    l.m_gridGameTables.resort();
    l.m_gridGameTables.selectRow(1);
    QCoreApplication::processEvents();
    QWidget* grid = qobject_cast<QWidget*>(l.m_gridGameTables.object());
    ASSERT_NE(grid, nullptr);
    const QImage picture = grid->grab().toImage();
    if (const QByteArray folder = qgetenv("ZAD_PICTURES"); !folder.isEmpty())
        picture.save(QString::fromUtf8(folder) + "/main_lobby_mode_holdem.png");
    const auto at = [&picture](int x, int y) { return picture.pixelColor(x, y).rgb() & 0xFFFFFFu; };
    Poker::scl::QtCustomTableView* view = l.m_gridGameTables.tableView();
    ASSERT_NE(view, nullptr);
    const QPoint offset = view->viewport()->mapTo(grid, QPoint(0, 0));
    const auto rowTop = [&](int row)
    { return offset.y() + view->visualRect(l.m_gridGameTables.model()->index(row, 0)).top(); };
    const int x = offset.x() + 120;
    EXPECT_EQ(at(x, rowTop(0) + 3), 0x385820u);  // even
    EXPECT_EQ(at(x, rowTop(1) + 3), 0xE0E040u);  // selected
    EXPECT_EQ(at(x, rowTop(2) + 3), 0x385820u);  // even again
    const int below = rowTop(2) + 20 + 10;
    ASSERT_LT(below, picture.height());
    EXPECT_EQ(at(x, below), 0x182830u) << "the list's background below the last row";
    for (Poker::scl::CGrid* other : {&l.m_gridTournaments, &l.m_gridSpinAndGo, &l.m_gridMyTournaments})
        EXPECT_TRUE(other->isHidden());
}

// Runs the event loop and the notification queue until the condition holds (real time).
bool spinUntil(Poker::cdm::CClientDataModel& model, const std::function<bool()>& done, int milliseconds = 8000)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds)
    {
        QCoreApplication::processEvents();
        while (model.notifications().take())
        {
        }
        if (done())
            return true;
        QThread::msleep(10);
    }
    return done();
}

// Each mode asks the scripted room for its own list: the tables of its game type, every
// tournament type, the player's tournaments from the my-tournaments mode on; a request made
// only when connected waits for the client configuration.
TEST_F(MainLobbyModesTest, EachModeAsksTheRoomForItsList)
{
    Poker::common::CPokerConfiguration* config = Poker::common::CPokerConfiguration::instance();
    const bool simpleSocket = config->enableSimpleSocket();
    config->setEnableSimpleSocket(true);
    struct Restore
    {
        Poker::common::CPokerConfiguration* config;
        bool value;
        ~Restore() { config->setEnableSimpleSocket(value); }
    } restore{config, simpleSocket};

    zad::test::RoomServerOptions lobbyServer = zad::test::RoomScript::lobbyServer();
    lobbyServer.tls = false;
    zad::test::RoomServerOptions game{"game1"};
    game.tls = false;
    zad::test::GameRoom room({lobbyServer, game});
    zad::test::HttpServer http;
    zad::test::RoomScriptOptions options;
    zad::test::ScriptTable table;
    table.id = 101;
    table.gameType = 'H';
    options.tables.push_back(table);
    table.id = 102;
    table.gameType = 'O';
    options.tables.push_back(table);
    zad::test::RoomScript script(room, http, options);
    script.installLogin();
    script.installLobbyLists();

    model.connectToLobby(Poker::cdm::CServerAddress("127.0.0.1", room.port("lobby")));
    model.login("alice", "s3cret", "", '_', nullptr);
    ASSERT_TRUE(spinUntil(model, [this] {
        return model.loginState().isLoggedIn() && model.loginState().isConfigured() &&
               static_cast<bool>(model.gameServers().getAppServer()) && model.gameServers().getAppServer()->isConnected();
    })) << room.lastMessagesText();

    ProbeLobby& l = setUpLobby();
    const auto tablesOf = [](char gameType) { return zad::test::fieldIs("gameType", std::to_string(gameType)); };

    // Before the client configuration a request made only when connected is not sent.
    l.m_currentView = LobbyMode::Tournaments;
    model.loginState().setConfigured(false);
    l.requestListForMode(true, false);
    EXPECT_EQ(room.expectNone("", "GetTournamentsList", {}, 300), "");
    model.loginState().setConfigured(true);
    l.requestListForMode(true, false);
    EXPECT_TRUE(room.waitFor("", "GetTournamentsList", zad::test::fieldIs("tournamentType", "-1"), 5000))
        << room.lastMessagesText();
    l.m_currentView = LobbyMode::None;

    chooseMode(l.m_btnGtHoldem, 10842);
    l.switchLobbyMode();
    EXPECT_TRUE(room.waitFor("game1", "GetTablesList", tablesOf('H'), 5000)) << room.lastMessagesText();
    ASSERT_TRUE(spinUntil(model, [this] { return model.tables().getCashTables('H').size() == 1; }));

    chooseMode(l.m_btnGtOmaha, 10823);
    l.switchLobbyMode();
    EXPECT_TRUE(room.waitFor("game1", "GetTablesList", tablesOf('O'), 5000)) << room.lastMessagesText();

    // While the captions count tables and nothing is counted, every game type is asked for.
    {
        CStringBundleHolder& global = CStringBundle::globalInstance();
        zad::base::CCriticalSectionLock lock(global.lock);
        global.bundle.addEntry(CStringUtf8("dlg.mainlobby.btn-gt.count"), CStringUtf8(" (%1)"));
    }
    chooseMode(l.m_btnGtHoldem, 10842);
    l.switchLobbyMode();
    EXPECT_TRUE(room.waitFor("game1", "GetTablesList", zad::test::fieldIs("gameType", "0"), 5000))
        << room.lastMessagesText();
    // The cash mode's asks may still be on their way to the room; what the next switch asks for
    // carries a later message id than this mark.
    const std::uint32_t switchedAt =
        Poker::cdm::CRequestMessage(Poker::cdm::requests::kGetTablesList).messageId();

    // The player's tournaments come with the tournament list in the my-tournaments mode.
    chooseMode(l.m_btnGtMyTourns, 10850);
    l.switchLobbyMode();
    ASSERT_EQ(l.lobbyMode(), LobbyMode::MyTournaments);
    EXPECT_TRUE(room.waitFor("", "GetPlayerTournaments", {}, 5000)) << room.lastMessagesText();
    // A list of a type no tab shows, asked on the same connection after the switch: a tables list
    // the switch asked for reaches the room before it.
    const std::string marker = std::to_string(static_cast<int>('Z'));
    model.requestTablesList('Z', true, nullptr);
    ASSERT_TRUE(room.waitFor("game1", "GetTablesList", zad::test::fieldIs("gameType", marker), 5000))
        << room.lastMessagesText();
    for (const zad::test::RoomMessage& message : room.messages())
    {
        if (message.server == "game1" && message.typeName == "GetTablesList" && message.id > switchedAt &&
            message.field("gameType") != marker)
            ADD_FAILURE() << "the my-tournaments mode asked for tables: " << message.summary();
    }
}

// Notes every notification the pump delivers.
class PumpListener : public Poker::cc::INotificationListener
{
public:
    void handleNotification(const Poker::cdm::CNotification& notification) override
    {
        types.push_back(notification.type());
    }
    std::vector<std::int32_t> types;
};

// The application object drives the money types of the lobby's own filters: the lobby hands
// them over when it is made and takes them back when it closes or goes; a currency list from
// the room repairs the cash tables filter and the filters' change is told.
TEST_F(MainLobbyModesTest, TheApplicationObjectRepairsTheLobbysFiltersAndPostsTheChange)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QByteArray savedData = qgetenv("XDG_DATA_HOME");
    const QByteArray savedConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
    zad::test::pointUserSettingsAt(home.path() + "/config");
    QDir(home.path()).mkpath("run");
    QDir(home.path()).mkpath("program");
    Poker::common::CPokerConfiguration* config = Poker::common::CPokerConfiguration::instance();
    struct Restore
    {
        Poker::common::CPokerConfiguration* config;
        bool simpleSocket;
        QByteArray data;
        QByteArray configHome;
        ~Restore()
        {
            config->setEnableSimpleSocket(simpleSocket);
            qputenv("XDG_DATA_HOME", data);
            qputenv("XDG_CONFIG_HOME", configHome);
            zad::test::pointUserSettingsAtConfigHome(configHome);
        }
    } restore{config, config->enableSimpleSocket(), savedData, savedConfig};
    config->setEnableSimpleSocket(true);

    zad::test::IdleAppManagerHelper helper;
    auto manager = std::make_unique<Poker::cc::CAppManager>(
        &helper, CStringUtf8((home.path() + "/program/").toUtf8().constData()), home.path() + "/run");
    manager->initDataModel(false);
    Poker::cdm::CClientDataModel& appModel = *manager->dataModel();
    Poker::cc::IMoneyTypeFilter* const tablesFilter = &TTFilterTables::instance();
    {
        ProbeLobby passing(&appModel, manager->notificationPump());
        EXPECT_EQ(manager->lobbyMoneyTypeFilters().tables[0], tablesFilter);
        EXPECT_NE(manager->lobbyMoneyTypeFilters().playerTournaments, nullptr);
    }
    EXPECT_EQ(manager->lobbyMoneyTypeFilters().tables[0], nullptr);
    EXPECT_EQ(manager->lobbyMoneyTypeFilters().tournaments, nullptr);

    auto noted = std::make_unique<ProbeLobby>(&appModel, manager->notificationPump());
    noted->createTopLevel(nullptr);
    PumpListener listener;
    manager->notificationPump()->addListener(&listener);
    ASSERT_EQ(manager->lobbyMoneyTypeFilters().tables[0], tablesFilter);
    TTFilterTables::instance().setMoneyTypeSelection(true, 'X');

    zad::test::GameRoom room{{zad::test::RoomServerOptions{"lobby"}}};
    appModel.connectToLobby(Poker::cdm::CServerAddress("127.0.0.1", room.port("lobby")));
    ASSERT_TRUE(spinUntil(appModel, [&] { return appModel.lobbyServer().isConnected(); }));
    ASSERT_TRUE(room.waitForConnections("lobby", 1));
    appModel.lobbyServer().setOpened(true);
    appModel.lobbyServer().flushPending();
    manager->notificationPump()->release();

    using Info = Poker::CCurrencyInfo;
    auto list = zad::test::GameRoom::create("CurrencyList");
    auto& currencies = list->holderAs<Poker::CVecHolder<Info, Poker::CSerializer<Poker::ISerializable>>>("currencies");
    Info dollar;
    dollar.setId(1);
    dollar.setMt('R');
    dollar.setAlias("mt.money-01");
    dollar.setFormat("%1");
    dollar.setFlags(Info::kActive | Info::kAllowTableCreation | Info::kRealMoney);
    currencies.append(dollar);
    room.push("lobby", std::move(list));

    // The pump hands the notifications to the manager and the lobby, as the program's loop does.
    QElapsedTimer clock;
    clock.start();
    const auto heard = [&listener] { return std::count(listener.types.begin(), listener.types.end(), 64) > 0; };
    while (clock.elapsed() < 8000 && !heard())
    {
        manager->notificationPump()->work();
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
    EXPECT_TRUE(heard()) << room.lastMessagesText();
    manager->notificationPump()->removeListener(&listener);
    EXPECT_EQ(TTFilterTables::instance().m_moneyType, 'R');
    EXPECT_TRUE(TTFilterTables::instance().m_useMoneyType);

    noted->close(-1);
    EXPECT_EQ(manager->lobbyMoneyTypeFilters().tables[0], nullptr);
    noted.reset();
    manager.reset();
}

}  // namespace

}  // namespace zad_main_lobby_modes_test
