// The lobby's list pictures and looks over a head-less data model and an idle application
// object: the icons of tables and tournaments with their tool tips, the recoloured row labels,
// the player list's country flags, the row panels' font in the "control" cells, the start-date
// colours of scheduled tournaments, the table preview that follows the selection, and the
// tables list as a player sees it.
#include "lobby/main_lobby.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QColor>
#include <QImage>
#include <QSettings>
#include <QTemporaryDir>
#include <QWidget>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/manager/app_manager.h"
#include "app/notification_pump_base.h"
#include "app/ui_idiom.h"
#include "base/critical_section.h"
#include "base/date_time.h"
#include "config/core/string_bundle.h"
#include "datamodel/client_data_model.h"
#include "datamodel/login_state.h"
#include "gui/skins_manager.h"
#include "lobby/lobby_panel_factories.h"
#include "lobby/shell/tables_list_item_built_in_panel.h"
#include "lobby/shell/tournaments_list_item_built_in_panel.h"
#include "lobby/table_preview_container_panel.h"
#include "protocol/records/country_info.h"
#include "protocol/records/currency_info.h"
#include "scl/qt_custom_table_view.h"
#include "scl/qt_table_data_model.h"
#include "scl/screen_size.h"
#include "services/table_window_key.h"
#include "tests/app/idle_app_manager_helper.h"
#include "tests/app/manager/app_manager_fixture.h"
#include "tests/support/test_skin.h"
#include "utils/skinned/tt_filter_instances.h"
#include "utils/skinned/tt_filter_tables.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_main_lobby_row_icons_test
{

namespace
{

using Poker::forms::CLobbyPanelFactories;
using Poker::forms::CMainLobby;
using Poker::scl::CGridCellData;
using zad::base::CStringUtf8;

std::string str(const CStringUtf8& text)
{
    return std::string(text.c_str(), text.size());
}

std::vector<std::string> names(const std::vector<CGridCellData>& items)
{
    std::vector<std::string> out;
    for (const CGridCellData& item : items) out.push_back(str(item.name));
    return out;
}

std::string toolTipOf(const std::vector<CGridCellData>& items, const char* name)
{
    for (const CGridCellData& item : items)
    {
        if (item.name == name)
            return str(item.text);
    }
    return "<none>";
}

class IconsLobby : public CMainLobby
{
public:
    using CMainLobby::CMainLobby;
    void initDialog() override {}

    using CMainLobby::adjustCellIcon;
    using CMainLobby::getCellFont;
    using CMainLobby::getCellIcons;
    using CMainLobby::getCellTextColor;
    using CMainLobby::gridForMode;
    using CMainLobby::m_btnGtHoldem;
    using CMainLobby::m_clrActivatedItem;
    using CMainLobby::m_clrStartDateLateReg;
    using CMainLobby::m_clrStartDateNoLateReg;
    using CMainLobby::m_clrStartDateShortPeriod;
    using CMainLobby::m_countryIcons;
    using CMainLobby::m_currentView;
    using CMainLobby::m_gameTypeTabs;
    using CMainLobby::m_gridAllTables;
    using CMainLobby::m_gridGameTables;
    using CMainLobby::m_gridMyTournaments;
    using CMainLobby::m_gridTableInfo;
    using CMainLobby::m_gridTournaments;
    using CMainLobby::m_playerRows;
    using CMainLobby::m_tableLabelImageCache;
    using CMainLobby::m_tableLabelStyle;
    using CMainLobby::m_tableList;
    using CMainLobby::m_tablePreviewContainer;
    using CMainLobby::m_tournamentList;
    using CMainLobby::refreshGrid;
    using CMainLobby::refreshPlayerList;
    using CMainLobby::setupCountryFlags;
    using CMainLobby::speedClass;
    using CMainLobby::switchLobbyMode;
    using CMainLobby::m_btnGtTourn;
    Poker::scl::IWindow* form() { return this; }
};

// A lobby that starts as the program's does.
class StartedLobby : public CMainLobby
{
public:
    using CMainLobby::CMainLobby;
    using CMainLobby::m_gridTableInfo;
};

// The preview container as the lobby sees it: what it was told, in order.
class PreviewPanel : public Poker::gui::CWidgetPokerPanel, public Poker::forms::ITablePreviewContainerPanel
{
public:
    explicit PreviewPanel(std::shared_ptr<std::vector<std::string>> calls)
        : CWidgetPokerPanel(nullptr, nullptr, nullptr, true), m_calls(std::move(calls))
    {
    }
    CStringUtf8 getSkinNodeName() const override { return "/mainlobby/game-table-preview-container-panel"; }
    CStringUtf8 getDialogId() const override { return getSkinNodeName(); }
    void showTable(const Poker::CTableInfo& table) override { m_calls->push_back("show " + std::to_string(table.m_id)); }
    void hidePreview(bool hideAll) override { m_calls->push_back(hideAll ? "hide all" : "hide"); }

private:
    std::shared_ptr<std::vector<std::string>> m_calls;
};

Poker::CCountryInfo country(std::uint32_t id, const char* code, const char* name)
{
    Poker::CCountryInfo c;
    c.m_id = id;
    c.m_isoCode = code;
    c.m_name = name;
    return c;
}

Poker::CTablePlayerInfo player(std::uint32_t id, const char* nick, std::uint32_t seat, std::uint32_t countryId)
{
    Poker::CTablePlayerInfo p;
    p.m_playerId = id;
    p.m_playerNick = nick;
    p.m_seatIdx = seat;
    p.m_playerCountryId = countryId;
    return p;
}

// "yyyy-MM-dd HH:mm:ss" in UTC, `seconds` from now.
CStringUtf8 utcIn(std::int64_t seconds)
{
    const QByteArray text =
        QDateTime::currentDateTimeUtc().addSecs(seconds).toString("yyyy-MM-dd HH:mm:ss").toUtf8();
    return CStringUtf8(text.constData());
}

class MainLobbyRowIconsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "test_lobby_main_lobby_row_icons";
        static char* argv[] = {name, nullptr};
        if (QCoreApplication::instance() == nullptr)
            new QApplication(argc, argv);
        ASSERT_TRUE(m_dir.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path() + "/settings");
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.path() + "/settings");
        Poker::utils::resetFilterInstancesForTests();
        m_idiom = Poker::cc::getUiIdiom();
        Poker::cc::setUiIdiom(Poker::cc::kIdiomDesktop);
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(1920, 1080));
        Poker::forms::setLobbyPanelFactories(CLobbyPanelFactories());
        useSkin(zad::test::testSkinContentPath());
        CStringBundleHolder& global = CStringBundle::globalInstance();
        {
            zad::base::CCriticalSectionLock lock(global.lock);
            global.bundle.load(CStringUtf8((zad::test::testSkinContentPath() + "strings.txt").c_str()));
        }
        app = std::make_unique<Poker::cc::CAppManager>(
            &helper, CStringUtf8((m_dir.path() + "/program/").toUtf8().constData()), m_dir.path() + "/run");
        app->initDataModel(false);
        app->notificationPump()->release();
        Poker::CCurrencyInfo dollar;
        dollar.setId(1);
        dollar.setMt('R');
        dollar.setAlias("mt.money-01");
        dollar.setFormat("$%1");
        dollar.setFlags(Poker::CCurrencyInfo::kActive | Poker::CCurrencyInfo::kDefault |
                        Poker::CCurrencyInfo::kRealMoney);
        model().currencies().updateCurrency(dollar);
        Poker::utils::TTFilterTables::instance().setMoneyTypeSelection(true, 'R');
    }
    void TearDown() override
    {
        if (lobby)
        {
            lobby->close(-1);
            lobby.reset();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        windows.clear();
        app.reset();
        Poker::forms::setLobbyPanelFactories(CLobbyPanelFactories());
        useSkin(zad::test::testSkinContentPath());
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(0, 0));
        Poker::cc::setUiIdiom(m_idiom);
        Poker::utils::resetFilterInstancesForTests();
    }

    static void useSkin(const std::string& content)
    {
        Poker::gui::CClientSkinsManager::instance().loadSkin(CStringUtf8((content + "skins/client/base").c_str()));
    }

    Poker::cdm::CClientDataModel& model() { return *app->dataModel(); }

    // The lobby set up from the skin, on the hold'em cash list.
    IconsLobby& makeLobby()
    {
        lobby = std::make_unique<IconsLobby>(app->dataModel(), app->notificationPump());
        lobby->createTopLevel(nullptr);
        lobby->setupControls();
        lobby->setVisible(true);
        if (!lobby->m_btnGtHoldem.isValid())
            lobby->m_btnGtHoldem.create(lobby->form(), Poker::scl::CPosition(0, 0, 20, 10), CStringUtf8(),
                                        Poker::scl::CFontDescription(), 0x0B, 10842, nullptr, nullptr);
        lobby->m_gameTypeTabs.select(&lobby->m_btnGtHoldem);
        lobby->switchLobbyMode();
        return *lobby;
    }

    // The tables as the lobby's rows, in this order.
    static void listTables(IconsLobby& l, const std::vector<Poker::CTableInfo>& tables)
    {
        l.m_tableList.clear();
        for (const Poker::CTableInfo& table : tables)
        {
            l.m_tableList.records().push_back(table);
            l.m_tableList.view().push_back(static_cast<std::uint32_t>(l.m_tableList.records().size() - 1));
        }
    }
    static void listTournaments(IconsLobby& l, const std::vector<Poker::CTournamentInfo>& tournaments)
    {
        l.m_tournamentList.clear();
        for (const Poker::CTournamentInfo& tournament : tournaments)
        {
            l.m_tournamentList.records().push_back(tournament);
            l.m_tournamentList.view().push_back(static_cast<std::uint32_t>(l.m_tournamentList.records().size() - 1));
        }
    }
    static Poker::CTableInfo table(std::uint32_t id, std::uint32_t flags)
    {
        Poker::CTableInfo t;
        t.m_id = id;
        t.m_flags = flags;
        t.m_gameType = 'H';
        t.m_moneyType = 'R';
        t.m_name = CStringUtf8(("Table " + std::to_string(id)).c_str());
        t.m_blinds = {1, 2};
        t.m_seats = 6;
        return t;
    }
    // A table window registered under the table's key, as an opened window is.
    void openWindow(const Poker::CTableInfo& t, std::uint32_t entry)
    {
        const bool fastFold = (t.m_flags & Poker::CTableInfoPermanent::kFlagF) != 0;
        auto window = std::make_unique<managertest::FakeTableWindow>(
            app.get(), Poker::cc::TableWindowKind{true, true, false, 0}, t.m_id, entry);
        app->registerPokerDialog(window.get(), Poker::gui::makeTableWindowKey(fastFold, t.m_id, false, entry));
        windows.push_back(std::move(window));
    }

    zad::test::IdleAppManagerHelper helper;
    std::unique_ptr<Poker::cc::CAppManager> app;
    std::unique_ptr<IconsLobby> lobby;
    std::vector<std::unique_ptr<managertest::FakeTableWindow>> windows;

private:
    QTemporaryDir m_dir;
    int m_idiom = 0;
};

TEST_F(MainLobbyRowIconsTest, TableIconsFollowTheFlagsInTheirOrder)
{
    IconsLobby& l = makeLobby();
    Poker::CTableInfo everything = table(5, 0x400 | 0x100 | 0x1 | 0x800 | 0x40 | 0x10 | 0x20000 | 0x8000000 |
                                                0x4000 | 0x20);
    everything.m_runItTwiceMode = 'A';
    everything.m_ante = 5;
    everything.m_gameAnteType = 'D';
    everything.m_cashTableName = "gold";
    Poker::CTableInfo anteZero = table(6, 0);
    anteZero.m_ante = 0;
    anteZero.m_gameAnteType = 'B';
    const struct
    {
        const char* name;
        Poker::CTableInfo table;
        std::vector<std::string> icons;
    } cases[] = {
        {"fast fold only", table(1, 0x100), {"fastfold"}},
        {"bit 11 is a jackpot", table(2, 0x800), {"jackpot"}},
        {"bit 24 is a jackpot", table(3, 0x1000000), {"jackpot"}},
        {"no flags", anteZero, {}},
        {"everything",
         everything,
         {"allin", "fastfold", "protect", "jackpot", "anonymous", "run-it-twice", "rake-free", "ante", "ante-only",
          "rabbit-hunting", "gold", "vpip-limit", "insurance", "straddle"}},
    };
    std::vector<Poker::CTableInfo> tables;
    for (const auto& c : cases) tables.push_back(c.table);
    listTables(l, tables);
    for (std::size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(cases[i].name);
        const auto row = static_cast<std::int32_t>(i);
        // The hold'em list has no "icons" column: the icons stand beside the name.
        const std::vector<CGridCellData> icons = l.getCellIcons(l.m_gridGameTables, row, CStringUtf8("name"));
        EXPECT_EQ(names(icons), cases[i].icons);
        for (const CGridCellData& icon : icons) EXPECT_TRUE(icon.text.empty());
        // The all-tables list has one: there and only there.
        EXPECT_EQ(names(l.getCellIcons(l.m_gridAllTables, row, CStringUtf8("icons"))), cases[i].icons);
        EXPECT_TRUE(l.getCellIcons(l.m_gridAllTables, row, CStringUtf8("name")).empty());
        EXPECT_TRUE(l.getCellIcons(l.m_gridGameTables, row, CStringUtf8("stakes")).empty());
    }
    EXPECT_TRUE(l.getCellIcons(l.m_gridGameTables, 99, CStringUtf8("name")).empty());
    EXPECT_TRUE(l.getCellIcons(l.m_gridGameTables, -1, CStringUtf8("name")).empty());
}

TEST_F(MainLobbyRowIconsTest, TournamentIconsSpeedClassesAndToolTips)
{
    for (const auto& [seconds, speed] : std::vector<std::pair<std::uint32_t, std::uint32_t>>{
             {0, 1}, {180, 1}, {181, 2}, {300, 2}, {301, 3}, {480, 3}, {481, 4}, {720, 4}, {721, 5}, {900, 5},
             {901, 6}, {1000, 6}, {std::numeric_limits<std::uint32_t>::max(), 6}})
    {
        EXPECT_EQ(IconsLobby::speedClass(seconds), speed) << seconds;
    }

    IconsLobby& l = makeLobby();
    Poker::scl::CGrid& grid = l.m_gridTournaments;
    grid.clearColumns();
    grid.addColumn(CStringUtf8("Tournament"), CStringUtf8("tournament"), 120, 0, 0, 0, false);
    grid.addColumn(CStringUtf8("Start"), CStringUtf8("start"), 60, 0, 0, 0, false);

    const auto base = [](std::uint32_t id) {
        Poker::CTournamentInfo t;
        t.m_id = id;
        t.m_tblSize = 9;
        t.m_lvlTime = 181;
        t.m_buyIn = 100;
        t.m_entryFee = 10;
        t.m_bntyMoneyType = 'R';
        return t;
    };
    Poker::CTournamentInfo progressive = base(1);
    progressive.m_bntyUseKnockout = 1;
    progressive.m_bntyUseProgressiveKnockout = 1;
    progressive.m_bntyKnockoutValue = 1000;
    progressive.m_bntyProgressiveKnockoutPart = 0.25;
    Poker::CTournamentInfo knockoutFree = base(2);
    knockoutFree.m_buyIn = 0;
    knockoutFree.m_entryFee = 0;
    knockoutFree.m_bntyUseKnockout = 1;
    knockoutFree.m_bntyKnockoutValue = 40;
    knockoutFree.m_lvlTime = 1000;
    Poker::CTournamentInfo reEntry = base(3);
    reEntry.m_maxEntries = 3;
    reEntry.m_flags = 0x200000;
    Poker::CTournamentInfo multiEntry = base(4);
    multiEntry.m_maxEntries = 3;
    multiEntry.m_lvlTime = 180;
    // Everything else, in the order the list shows it.
    Poker::CTournamentInfo rest = base(5);
    rest.m_buyIn = 0;
    rest.m_entryFee = 0;
    rest.m_flags = 0x400 | 0x1000 | 0x2 | 0x100000;
    rest.m_bntyUseBounty = 1;
    rest.m_bntyBountyValue = 7;
    rest.m_bntyUseBountyPro = 1;
    rest.m_bntyBountyProValue = 9;
    rest.m_playingTimeLimit = 90;
    rest.m_prizeDistribution = 'F';
    rest.m_mphTemplateTournamentId = 77;
    rest.m_gameAnteType = 'D';
    // The server's odd values: a product beyond the 64-bit range, no entry with the re-entry bit.
    Poker::CTournamentInfo odd = base(6);
    odd.m_bntyUseKnockout = 1;
    odd.m_bntyUseProgressiveKnockout = 1;
    odd.m_bntyKnockoutValue = std::numeric_limits<std::int64_t>::max();
    odd.m_bntyProgressiveKnockoutPart = 4.0;
    odd.m_maxEntries = 0;
    odd.m_flags = 0x200000 | 0x40000000;
    odd.m_mphTemplateTournamentId = 5;
    odd.m_prizeDistribution = 'D';
    listTournaments(l, {progressive, knockoutFree, reEntry, multiEntry, rest, odd});

    const auto icons = [&](std::int32_t row) { return l.getCellIcons(grid, row, CStringUtf8("tournament")); };
    EXPECT_EQ(names(icons(0)), (std::vector<std::string>{"table-size-9", "speed-2", "knockout-prog"}));
    EXPECT_EQ(toolTipOf(icons(0), "knockout-prog"), "Knockout\nProgressive bounty: $250 grows, $750 paid at once");
    // A knockout worth something is no freeroll.
    EXPECT_EQ(names(icons(1)), (std::vector<std::string>{"table-size-9", "speed-6", "knockout"}));
    EXPECT_EQ(toolTipOf(icons(1), "knockout"), "Knockout\nBounty for each player knocked out: $40");
    EXPECT_EQ(names(icons(2)), (std::vector<std::string>{"table-size-9", "speed-2", "re-entry"}));
    EXPECT_EQ(toolTipOf(icons(2), "re-entry"), "Re-entries: 2");
    EXPECT_EQ(names(icons(3)), (std::vector<std::string>{"table-size-9", "speed-1", "multi-entry"}));
    EXPECT_EQ(toolTipOf(icons(3), "multi-entry"), "Up to 3 entries");
    EXPECT_EQ(names(icons(4)),
              (std::vector<std::string>{"table-size-9", "speed-2", "shootout", "freeroll", "rebuy", "bounty",
                                        "pro-bounty", "private", "time-limit", "fifty-fifty",
                                        "multi-flight-qualifying", "rapid", "ante-only"}));
    EXPECT_EQ(toolTipOf(icons(4), "bounty"), "Bounty\nBounty: $7");
    EXPECT_EQ(toolTipOf(icons(4), "pro-bounty"), "Pro bounty\nBounty on a pro: $9");
    EXPECT_EQ(toolTipOf(icons(4), "time-limit"), "Playing time limit: 1m 30s");
    EXPECT_EQ(toolTipOf(icons(4), "freeroll"), "");
    EXPECT_EQ(names(icons(5)),
              (std::vector<std::string>{"table-size-9", "speed-2", "knockout-prog", "double-or-nothing",
                                        "multi-flight-final", "re-entry"}));
    // The product is held at the end of the range, the rest below 0 is kept; no entry wraps.
    EXPECT_EQ(toolTipOf(icons(5), "re-entry"), "Re-entries: 4294967295");
    EXPECT_NE(toolTipOf(icons(5), "knockout-prog").find("Progressive bounty: $"), std::string::npos);

    // With an "icons" column the "tournament" cell has none.
    grid.addColumn(CStringUtf8("Icons"), CStringUtf8("icons"), 60, 0, 0, 0, false);
    EXPECT_TRUE(icons(0).empty());
    EXPECT_EQ(names(l.getCellIcons(grid, 3, CStringUtf8("icons"))),
              (std::vector<std::string>{"table-size-9", "speed-1", "multi-entry"}));
}

// A styled row's label: the template recoloured to the style's background once per colour, the
// label text drawn on it; the grid's own picture is never drawn on.
TEST_F(MainLobbyRowIconsTest, RowLabelsAreRecolouredOncePerColour)
{
    IconsLobby& l = makeLobby();
    ASSERT_FALSE(l.m_tableLabelStyle.image.isNull());
    ASSERT_EQ(l.m_tableLabelStyle.baseColor, 0xFF20C010u);  // "#10C020"
    listTables(l, {table(1, 0), table(2, 0), table(3, 0), table(4, 0), table(5, 0)});
    l.m_tableList.styles()[1] = Poker::utils::CSkinTextStyle(R"({"background-color":"#C02080","label":"HOT"})");
    l.m_tableList.styles()[2] = Poker::utils::CSkinTextStyle(R"({"background-color":"#C02080","label":"NEW"})");
    l.m_tableList.styles()[3] = Poker::utils::CSkinTextStyle(R"({"label":"VIP"})");
    l.m_tableList.styles()[4] = Poker::utils::CSkinTextStyle(R"({"background-color":"#C02080"})");
    Poker::scl::CGrid& grid = l.m_gridAllTables;

    const auto labelled = [&](std::int32_t row) {
        const std::vector<CGridCellData> items = l.getCellIcons(grid, row, CStringUtf8("style"));
        EXPECT_EQ(names(items).size(), row == 4 ? 0u : 1u) << row;
        CGridCellData icon{CStringUtf8("label"), nullptr, CStringUtf8()};
        l.adjustCellIcon(grid, row, CStringUtf8("style"), icon);
        return icon;
    };
    const auto corner = [](const CGridCellData& icon) {
        return icon.image->pixmap().toImage().pixelColor(0, 0).rgb() & 0xFFFFFFu;
    };
    const CGridCellData hot = labelled(0);
    ASSERT_NE(hot.image, nullptr);
    EXPECT_EQ(hot.image->width(), 40);
    EXPECT_EQ(corner(hot), 0xC02080u);
    const CGridCellData fresh = labelled(1);
    ASSERT_NE(fresh.image, nullptr);
    EXPECT_EQ(corner(fresh), 0xC02080u);
    EXPECT_EQ(l.m_tableLabelImageCache.size(), 1u) << "one recolouring per colour";
    // The two labels differ by their texts only.
    EXPECT_NE(hot.image->pixmap().toImage(), fresh.image->pixmap().toImage());
    // No background of its own: the template's colour.
    const CGridCellData vip = labelled(2);
    ASSERT_NE(vip.image, nullptr);
    EXPECT_EQ(corner(vip), 0x10C020u);
    // No label text: nothing drawn; no style: no picture asked for.
    const CGridCellData none = labelled(3);
    EXPECT_EQ(none.image, nullptr);
    EXPECT_TRUE(l.getCellIcons(grid, 4, CStringUtf8("style")).empty());
    // Other pictures and columns are left as they come.
    auto lent = std::make_shared<Poker::scl::CImage>(4, 4, 0xFF0000FFu);
    CGridCellData other{CStringUtf8("fastfold"), lent, CStringUtf8()};
    l.adjustCellIcon(grid, 0, CStringUtf8("style"), other);
    EXPECT_EQ(other.image, lent);
    CGridCellData shared{CStringUtf8("label"), lent, CStringUtf8()};
    l.adjustCellIcon(grid, 0, CStringUtf8("style"), shared);
    EXPECT_NE(shared.image, lent);
    EXPECT_EQ(lent->pixmap().toImage().pixelColor(0, 0).rgb() & 0xFFFFFFu, 0xFF0000u);
    EXPECT_EQ(l.m_tableLabelImageCache.size(), 1u);
}

// A label is a text from the server: markup in it is drawn as its characters, never followed.
TEST_F(MainLobbyRowIconsTest, RowLabelsShowMarkupAsText)
{
    IconsLobby& l = makeLobby();
    ASSERT_FALSE(l.m_tableLabelStyle.image.isNull());
    listTables(l, {table(1, 0)});
    l.m_tableList.styles()[1] =
        Poker::utils::CSkinTextStyle(R"({"label":"<font color=\"#FF0000\">L</font>"})");
    CGridCellData icon{CStringUtf8("label"), nullptr, CStringUtf8()};
    l.adjustCellIcon(l.m_gridAllTables, 0, CStringUtf8("style"), icon);
    ASSERT_NE(icon.image, nullptr);
    const QImage picture = icon.image->pixmap().toImage();
    int red = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
        {
            const QColor c = picture.pixelColor(x, y);
            red += c.red() > 200 && c.green() < 80 && c.blue() < 80 ? 1 : 0;
        }
    EXPECT_EQ(red, 0);
}

// The player list's flags: the lobby's own set from its skin node, else the application's; a
// flag per player by ISO code, "??" for an unknown country, none for empty seats.
TEST_F(MainLobbyRowIconsTest, ThePlayerListShowsTheCountryFlags)
{
    model().countries().setCountries(
        {country(1, "DE", "Germany"), country(2, "US", "United States"), country(3, "RU", "Russia")});
    Poker::CTableInfo t = table(7, 0);
    t.m_plrs = 2;
    model().tables().applyTableInfo(t);
    model().tables().setSeatedPlayers(7, {player(1, "amy", 1, 1), player(2, "bob", 3, 42)});
    IconsLobby& l = makeLobby();
    l.setupCountryFlags();
    ASSERT_NE(l.m_countryIcons, nullptr) << "the lobby's own set";
    std::vector<std::string> flags;
    for (const std::string code : {"DE", "US", "RU", "??"})
    {
        const CGridCellData icon = l.m_gridTableInfo.icon(CStringUtf8(code.c_str()));
        if (icon.image != nullptr)
            flags.push_back(code + "=" + str(icon.text));
    }
    EXPECT_EQ(flags, (std::vector<std::string>{"DE=Germany", "US=United States", "?\?="}));

    Poker::scl::CGrid& grid = l.gridForMode(l.m_currentView);
    listTables(l, {model().tables().getTableInfo(7)});
    IconsLobby::refreshGrid(grid);
    grid.selectRow(0);
    l.refreshPlayerList(true);
    ASSERT_EQ(l.m_playerRows.size(), 6u);
    const CStringUtf8 key("country-flag");
    EXPECT_EQ(names(l.getCellIcons(l.m_gridTableInfo, 1, key)), (std::vector<std::string>{"DE"}));
    EXPECT_EQ(names(l.getCellIcons(l.m_gridTableInfo, 3, key)), (std::vector<std::string>{"??"}));
    EXPECT_TRUE(l.getCellIcons(l.m_gridTableInfo, 0, key).empty()) << "an empty seat";
    EXPECT_TRUE(l.getCellIcons(l.m_gridTableInfo, 1, CStringUtf8("player")).empty());
    // The tool tip is the flag's: the country's name.
    EXPECT_EQ(str(l.getCellToolTip(l.m_gridTableInfo, 1, key)), "Germany");

    // Without a flag column the set serves the avatars' flags while that option is on; with it
    // off no set is chosen.
    l.m_gridTableInfo.clearColumns();
    l.m_gridTableInfo.addColumn(CStringUtf8("Player"), CStringUtf8("player"), 120, 0, 0, 0, false);
    app->setDisplayFlagOnAvatar(true);
    l.setupCountryFlags();
    EXPECT_NE(l.m_countryIcons, nullptr);
    app->setDisplayFlagOnAvatar(false);
    l.setupCountryFlags();
    EXPECT_EQ(l.m_countryIcons, nullptr);
}

TEST_F(MainLobbyRowIconsTest, TheLobbysStartLoadsThePlayerListsFlags)
{
    model().countries().setCountries({country(1, "DE", "Germany")});
    auto started = std::make_unique<StartedLobby>(app->dataModel(), app->notificationPump());
    started->createTopLevel(nullptr);
    ASSERT_TRUE(started->isValid());
    EXPECT_NE(started->m_gridTableInfo.icon(CStringUtf8("DE")).image, nullptr);
    EXPECT_EQ(str(started->m_gridTableInfo.icon(CStringUtf8("DE")).text), "Germany");
    started->close(-1);
    started.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(MainLobbyRowIconsTest, WithoutItsOwnNodeTheLobbyTakesTheApplicationsFlags)
{
    model().countries().setCountries(
        {country(1, "DE", "Germany"), country(2, "US", "United States"), country(3, "RU", "Russia")});
    zad::test::TestSkinCopy copy;
    zad::test::dropSkinNode(copy, "skins/client/base/res.xml", "/mainlobby/country-flags");
    useSkin(copy.contentPath());
    IconsLobby& l = makeLobby();
    l.setupCountryFlags();
    EXPECT_EQ(l.m_countryIcons, nullptr);
    // The application's set (the skin's shared flags) knows Russia; the lobby's does not.
    EXPECT_NE(l.m_gridTableInfo.icon(CStringUtf8("RU")).image, nullptr);
    EXPECT_EQ(str(l.m_gridTableInfo.icon(CStringUtf8("RU")).text), "Russia");
    EXPECT_NE(l.m_gridTableInfo.icon(CStringUtf8("??")).image, nullptr);
    lobby->close(-1);
    lobby.reset();
}

// The "control" cells take the shared row panels' button font; a registered tournament's other
// cells keep the default.
TEST_F(MainLobbyRowIconsTest, ControlCellsTakeTheRowPanelsFont)
{
    CLobbyPanelFactories factories;
    factories.tablesListRow = [](CLobbyPanelFactories::Model model, CLobbyPanelFactories::Pump pump,
                                 CLobbyPanelFactories::Holder owner, const CStringUtf8&, std::uint32_t tableId,
                                 CLobbyPanelFactories::RowSelect onRowSelect) {
        return CLobbyPanelFactories::Panel(new Poker::forms::CTablesListItemBuiltInPanel(
            model, pump, owner, CStringUtf8("/tables_list_builtin_panel"), tableId, std::move(onRowSelect)));
    };
    factories.tournamentsListRow = [](Poker::scl::WindowKind kind, CLobbyPanelFactories::Model model,
                                      CLobbyPanelFactories::Pump pump, CLobbyPanelFactories::Holder owner,
                                      const CStringUtf8&, std::uint32_t id,
                                      CLobbyPanelFactories::RowSelect onRowSelect) {
        std::unique_ptr<Poker::forms::ITournamentsListItemBuiltInPanel> made(
            Poker::forms::ITournamentsListItemBuiltInPanel::createInstance(
                kind, model, pump, owner, CStringUtf8("/tournaments_list_builtin_panel"), id, std::move(onRowSelect)));
        auto* panel = dynamic_cast<Poker::gui::IPokerPanel*>(made.get());
        if (panel != nullptr)
            made.release();
        return CLobbyPanelFactories::Panel(panel);
    };
    Poker::forms::setLobbyPanelFactories(factories);
    IconsLobby& l = makeLobby();
    listTables(l, {table(1, 0)});
    Poker::CTournamentInfo registered;
    registered.m_id = 3;
    registered.m_playerRegistered = 1;
    listTournaments(l, {registered});
    model().loginState().setLoggedIn(true);

    Poker::scl::CFontDescription plain;
    plain.setColor(QColor(0x10, 0x20, 0x30));
    const std::int32_t tableControl = l.m_gridGameTables.columnIndex(CStringUtf8("control"));
    ASSERT_GE(tableControl, 0);
    EXPECT_EQ(l.getCellFont(l.m_gridGameTables, 0, tableControl, plain).color(), QColor(0x00, 0xA0, 0x00));
    EXPECT_EQ(l.getCellFont(l.m_gridGameTables, 0, 0, plain).color(), plain.color());
    const std::int32_t tournamentControl = l.m_gridTournaments.columnIndex(CStringUtf8("control"));
    ASSERT_GE(tournamentControl, 0);
    EXPECT_EQ(l.getCellFont(l.m_gridTournaments, 0, tournamentControl, plain).color(), QColor(0x00, 0x80, 0xC0));
    EXPECT_EQ(l.getCellFont(l.m_gridTournaments, 0, 0, plain).color(), plain.color());
    // Not registered: the row panel's font is not used.
    model().loginState().setLoggedIn(false);
    EXPECT_EQ(l.getCellFont(l.m_gridTournaments, 0, tournamentControl, plain).color(), plain.color());
}

// A scheduled tournament's "start" cell: about to start (within the hour, or started and still
// in a waiting state), running with or without late registration; a start the server wrote
// badly skips the rule.
TEST_F(MainLobbyRowIconsTest, StartDatesOfScheduledTournaments)
{
    IconsLobby& l = makeLobby();
    l.m_clrStartDateShortPeriod = 0xFF0000F1u;
    l.m_clrStartDateLateReg = 0xFF00F200u;
    l.m_clrStartDateNoLateReg = 0xFFF30000u;
    Poker::scl::CGrid& grid = l.m_gridTournaments;
    const std::int32_t start = grid.columnIndex(CStringUtf8("start"));
    ASSERT_GE(start, 0);
    const std::uint32_t plain = 0xFF102030u;
    const struct
    {
        const char* name;
        std::int32_t type;
        std::int32_t state;
        CStringUtf8 start;
        std::uint32_t flags;
        std::uint32_t colour;
    } cases[] = {
        {"started ten minutes ago, still gathering", 'S', 'G', utcIn(-600), 0, 0xFF0000F1u},
        {"in half an hour", 'S', 'A', utcIn(1800), 0, 0xFF0000F1u},
        {"in two hours", 'S', 'A', utcIn(7200), 0, plain},
        {"running, late registration", 'S', 'R', utcIn(-600), 0x200, 0xFF00F200u},
        {"seating, no late registration", 'S', 'S', utcIn(-600), 0, 0xFFF30000u},
        {"finished", 'S', 'F', utcIn(-600), 0, plain},
        {"a sit-and-go", 'G', 'G', utcIn(-600), 0, plain},
        {"no start", 'S', 'A', CStringUtf8(), 0, plain},
        {"the zero date", 'S', 'A', zad::base::zeroDateTime(), 0, plain},
        {"a bad start", 'S', 'A', CStringUtf8("tomorrow-ish"), 0, plain},
        {"half a date", 'S', 'G', CStringUtf8("2026-13-45 99"), 0, plain},
    };
    std::vector<Poker::CTournamentInfo> tournaments;
    for (const auto& c : cases)
    {
        Poker::CTournamentInfo t;
        t.m_id = static_cast<std::uint32_t>(tournaments.size() + 1);
        t.m_tournamentType = c.type;
        t.m_state = c.state;
        t.m_start = c.start;
        t.m_flags = c.flags;
        tournaments.push_back(t);
    }
    listTournaments(l, tournaments);
    for (std::size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(cases[i].name);
        const auto row = static_cast<std::int32_t>(i);
        EXPECT_EQ(l.getCellTextColor(grid, row, start, plain), cases[i].colour);
        EXPECT_EQ(l.getCellTextColor(grid, row, 0, plain), plain) << "only the start cell";
    }
    // Unset colours leave the rule to the next one.
    l.m_clrStartDateShortPeriod = 0;
    EXPECT_EQ(l.getCellTextColor(grid, 0, start, plain), plain);
}

// The preview follows the player list: the selected table is shown, an emptied list blanks it,
// and no selection hides every preview; a switch to the tournaments hides it too.
TEST_F(MainLobbyRowIconsTest, TheTablePreviewFollowsTheSelectedTable)
{
    auto calls = std::make_shared<std::vector<std::string>>();
    CLobbyPanelFactories factories;
    factories.tablePreviewContainer = [calls](Poker::scl::WindowKind, auto, auto, const CStringUtf8&) {
        return CLobbyPanelFactories::Panel(new PreviewPanel(calls));
    };
    Poker::forms::setLobbyPanelFactories(factories);
    model().tables().applyTableInfo(table(7, 0));
    IconsLobby& l = makeLobby();
    ASSERT_NE(l.m_tablePreviewContainer, nullptr);
    calls->clear();
    Poker::scl::CGrid& grid = l.gridForMode(l.m_currentView);
    listTables(l, {model().tables().getTableInfo(7)});
    IconsLobby::refreshGrid(grid);
    grid.selectRow(0);
    l.refreshPlayerList(true);
    l.refreshPlayerList(false);
    grid.selectRow(-1);
    l.refreshPlayerList(true);
    EXPECT_EQ(*calls, (std::vector<std::string>{"show 7", "hide", "hide all"}));

    // A table chosen, then the tournaments tab: its preview goes, it stayed over their details.
    grid.selectRow(0);
    l.refreshPlayerList(true);
    ASSERT_TRUE(l.m_btnGtTourn.isValid());
    calls->clear();
    l.m_gameTypeTabs.select(&l.m_btnGtTourn);
    l.switchLobbyMode();
    ASSERT_TRUE(l.isTournamentMode(l.lobbyMode()));
    ASSERT_FALSE(calls->empty());
    EXPECT_EQ(calls->front(), "hide all");
    EXPECT_EQ(std::count(calls->begin(), calls->end(), "show 7"), 0);
}

// A fast-fold table counts as open while a window of one of its entries is registered; a table
// without entries never does.
TEST_F(MainLobbyRowIconsTest, AFastFoldTableIsOpenByAnyOfItsEntries)
{
    IconsLobby& l = makeLobby();
    const std::uint32_t plain = 0xFF102030u;
    l.m_clrActivatedItem = 0xFF00FFFFu;
    Poker::CTableInfo pool = table(40, Poker::CTableInfoPermanent::kFlagF);
    pool.m_ffMaxEntries = 3;
    Poker::CTableInfo noEntries = table(4, 0);
    noEntries.m_ffMaxEntries = 0;
    Poker::CTableInfo other = table(400, Poker::CTableInfoPermanent::kFlagF);
    other.m_ffMaxEntries = 255;
    listTables(l, {pool, noEntries, other});
    const auto colour = [&](std::int32_t row) { return l.getCellTextColor(l.m_gridGameTables, row, 0, plain); };
    // Entry 3 is beyond the table's entries; table 4's key is another table's.
    openWindow(pool, 3);
    openWindow(noEntries, 0);
    EXPECT_EQ(colour(0), plain);
    EXPECT_EQ(colour(1), plain);
    EXPECT_EQ(colour(2), plain) << "a window of table 40 is none of table 400";
    openWindow(pool, 2);
    EXPECT_EQ(colour(0), 0xFF00FFFFu);
    openWindow(other, 254);
    EXPECT_EQ(colour(2), 0xFF00FFFFu);
}

// The tables list as drawn: the fast-fold row's icon, a styled row's label in its colour and an
// open table's text in the activated colour.
TEST_F(MainLobbyRowIconsTest, TheTablesListShowsIconsLabelsAndOpenTables)
{
    IconsLobby& l = makeLobby();
    Poker::scl::CGrid& grid = l.m_gridAllTables;
    ASSERT_TRUE(grid.isValid());
    Poker::CTableInfo pool = table(1, Poker::CTableInfoPermanent::kFlagF);
    pool.m_ffMaxEntries = 3;
    Poker::CTableInfo styled = table(2, 0);
    Poker::CTableInfo open = table(3, 0);
    open.m_name = "Open";
    listTables(l, {pool, styled, open});
    l.m_tableList.styles()[2] = Poker::utils::CSkinTextStyle(R"({"background-color":"#C02080","label":"HOT"})");
    openWindow(open, 0);
    // The pool's window of its second entry makes it open as well.
    openWindow(pool, 1);
    l.m_clrActivatedItem = 0xFF00FFFFu;  // yellow
    grid.showWindow(true);
    // The shown lobby's activation lays its rows out first.
    QCoreApplication::processEvents();
    // The test skin's rows, laid out for the restored tab, leave its list little height: the list
    // is drawn at its skin place.
    grid.setWindowRect(Poker::scl::CPosition(10, 210, 380, 120));
    IconsLobby::refreshGrid(grid);
    Poker::scl::QtCustomTableView* view = grid.tableView();
    ASSERT_NE(view, nullptr);
    QCoreApplication::processEvents();
    const QImage picture = view->grab().toImage();
    picture.save(QDir::temp().filePath("lobby_tables_list_icons.png"));

    // The list is sorted by name when drawn: rows by table id.
    const auto cell = [&](std::uint32_t tableId, const char* column) {
        const std::int32_t row = l.m_tableList.rowOfTable(tableId);
        QRect rect = view->visualRect(grid.model()->index(row, grid.columnIndex(CStringUtf8(column))));
        rect.translate(view->viewport()->pos());
        return rect;
    };
    // The fast-fold icon at the left of the pool's icon cell.
    const QRect icons = cell(1, "icons");
    EXPECT_EQ(picture.pixelColor(icons.left() + 7, icons.center().y()).rgb() & 0xFFFFFFu, 0x40E0E0u);
    // The label recoloured to the row's colour, left of its text.
    const QRect label = cell(2, "style");
    EXPECT_EQ(picture.pixelColor(label.left() + 3, label.center().y()).rgb() & 0xFFFFFFu, 0xC02080u);
    // The open table's name in yellow; the styled row's name in no yellow.
    // (Text is smoothed: the strokes' cores are the colour, their edges blend with the row.)
    const auto hasYellow = [&](const QRect& rect) {
        for (int y = rect.top(); y <= rect.bottom(); ++y)
        {
            for (int x = rect.left(); x <= rect.right(); ++x)
            {
                const QColor c = picture.pixelColor(x, y);
                if (c.red() >= 0xF0 && c.green() >= 0xF0 && c.blue() <= 0x30)
                    return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(hasYellow(cell(3, "name")));
    EXPECT_TRUE(hasYellow(cell(1, "name")));
    EXPECT_FALSE(hasYellow(cell(2, "name")));
}

}  // namespace

}  // namespace zad_main_lobby_row_icons_test
