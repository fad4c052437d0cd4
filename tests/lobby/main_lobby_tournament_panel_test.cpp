// The lobby's selected tournament area: its controls from the skin (or the embedded details
// panel), the values per mode, state and late registration on the hand-moved clock, the paid
// places of a prize distribution reply, server dates that do not read, and its picture.
#include "lobby/main_lobby.h"

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QWidget>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/notification_pump.h"
#include "app/ui_idiom.h"
#include "base/critical_section.h"
#include "base/date_time.h"
#include "base/exception.h"
#include "config/core/string_bundle.h"
#include "config/core/value_text_converters.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "datamodel/tournament_player_status.h"
#include "datamodel/tournaments_cache.h"
#include "gui/res_loader.h"
#include "gui/skins_manager.h"
#include "lobby/lobby_panel_factories.h"
#include "lobby/lobby_shell_panel_makers.h"
#include "lobby/main_lobby_tournament_cells.h"
#include "protocol/core/message.h"
#include "protocol/core/vector_field_descriptor.h"
#include "protocol/records/currency_info.h"
#include "scl/screen_size.h"
#include "tests/services/user_store_fixture.h"
#include "tests/support/game_room.h"
#include "tests/support/manual_clock.h"
#include "tests/support/test_skin.h"
#include "utils/skinned/text_formatter.h"
#include "utils/skinned/time_texts.h"
#include "utils/skinned/tournament_texts.h"
#include "utils/skinned/tt_filter_instances.h"
#include "utils/skinned/tt_filter_tournaments.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_main_lobby_tournament_panel_test
{

namespace
{

using Poker::forms::CLobbyPanelFactories;
using Poker::forms::CMainLobby;
using zad::base::CStringUtf8;
namespace LobbyMode = Poker::forms::LobbyMode;

constexpr const char* kSkinFile = "skins/client/base/res.xml";

std::string str(const CStringUtf8& text)
{
    return std::string(text.c_str(), text.size());
}

CStringUtf8 u8(const std::string& text)
{
    return CStringUtf8(text.c_str());
}

using namespace Poker::forms::tournamentarea;

class PanelLobby : public CMainLobby
{
public:
    PanelLobby(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump) : CMainLobby(model, pump) {}

    // Bare: the set-up alone, run by the test; otherwise the lobby's whole initialisation.
    void initDialog() override
    {
        if (!bare)
            CMainLobby::initDialog();
    }
    void refreshPlayerList(bool) override {}
    void updateLobbyStatistics() override {}
    // The test's own strings come first, the skin's after them.
    CStringBundleHolder& getSkinStrings() const override
    {
        return strings != nullptr ? *strings : CMainLobby::getSkinStrings();
    }

    Poker::scl::CWidgetStatic& cell(Cell which) { return tournamentPanelCell(which); }
    std::string text(Cell which) { return str(cell(which).text()); }
    bool shown(Cell which)
    {
        Poker::scl::CWidgetStatic& label = cell(which);
        return label.isValid() && !label.isHidden();
    }
    Poker::scl::IWindow* form() { return this; }

    CStringBundleHolder* strings = nullptr;
    bool bare = true;

    using CMainLobby::m_btnGotoTournamentLobby;
    using CMainLobby::m_btnGtSitNGo;
    using CMainLobby::m_btnGtTourn;
    using CMainLobby::m_btnRegisterForTournament;
    using CMainLobby::m_btnReentryForTournament;
    using CMainLobby::m_btnUnregisterFromTournament;
    using CMainLobby::m_currentView;
    using CMainLobby::m_gameTypeTabs;
    using CMainLobby::m_gridTournaments;
    using CMainLobby::m_lblTournamentDetails;
    using CMainLobby::m_lblTableInfo;
    using CMainLobby::m_lblTableName;
    using CMainLobby::m_lblTournamentName;
    using CMainLobby::m_prizeDistribution;
    using CMainLobby::m_selectedTournament;
    using CMainLobby::m_selectedTournamentInfoPanel;
    using CMainLobby::m_stSelectedTournamentInfoBackground;
    using CMainLobby::m_tournamentList;
    using CMainLobby::onTournamentPrizeDistribution;
    using CMainLobby::setupTournamentInfoPanel;
    using CMainLobby::showModeLabels;
    using CMainLobby::showMySpinTournaments;
    using CMainLobby::updateTournamentInfoPanel;
};

// The player's Spin&Go tournaments dialog as the lobby's makers give it.
class SpinDialog : public Poker::gui::CWidgetPokerDialog
{
public:
    explicit SpinDialog(const CStringUtf8& node) : CWidgetPokerDialog(nullptr, nullptr, nullptr, false), m_node(node)
    {
    }
    CStringUtf8 getSkinNodeName() const override { return m_node; }
    CStringUtf8 getDialogId() const override { return m_node; }

private:
    CStringUtf8 m_node;
};

Poker::CTournamentInfo tournament(std::uint32_t id, char type, char state)
{
    Poker::CTournamentInfo record;
    record.m_id = id;
    record.m_name = u8("Cup " + std::to_string(id));
    record.m_tournamentType = type;
    record.m_state = state;
    record.m_gameType = 'H';
    record.m_potType = 'U';
    record.m_moneyType = 'R';
    record.m_buyIn = 1000;
    record.m_entryFee = 100;
    return record;
}

Poker::CTournamentPrizeDistribution prizeRow(std::uint32_t from, std::uint32_t to, std::int64_t main)
{
    Poker::CTournamentPrizeDistribution row;
    row.m_placeFrom = from;
    row.m_placeTo = to;
    row.m_mainPrizeAmount = main;
    return row;
}

class MainLobbyTournamentPanelTest : public UserStoreTest
{
protected:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "test_lobby_main_lobby_tournament_panel";
        static char* argv[] = {name, nullptr};
        if (QCoreApplication::instance() == nullptr)
            new QApplication(argc, argv);
        UserStoreTest::SetUp();
        Poker::utils::resetFilterInstancesForTests();
        m_idiom = Poker::cc::getUiIdiom();
        Poker::cc::setUiIdiom(Poker::cc::kIdiomDesktop);
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(1920, 1080));
        Poker::forms::setLobbyPanelFactories(CLobbyPanelFactories());
        Poker::gui::CClientSkinsManager::instance().loadSkin(
            CStringUtf8((zad::test::testSkinContentPath() + "skins/client/base").c_str()));
        loadGlobalStrings();
        {
            zad::base::CCriticalSectionLock lock(strings.lock);
            // The first text of a key wins: the test's Sit&Go text before the skin's lines.
            std::vector<CStringUtf8> lines{u8("dlg.mainlobby.selected-tournament-info.sit-and-go:=Sit&Go: when full")};
            std::ifstream file(zad::test::testSkinContentPath() + "skins/client/base/strings.txt");
            for (std::string line; std::getline(file, line);)
                lines.push_back(u8(line));
            strings.bundle.parse(lines);
        }
        Poker::CCurrencyInfo dollar;
        dollar.setId(1);
        dollar.setMt('R');
        dollar.setAlias("mt.money-01");
        dollar.setFormat("$%1");
        dollar.setFlags(Poker::CCurrencyInfo::kActive | Poker::CCurrencyInfo::kDefault |
                        Poker::CCurrencyInfo::kRealMoney);
        model.currencies().updateCurrency(dollar);
        Poker::utils::TTFilterTournaments::instance().setMoneyTypeSelection(true, 'R');
    }
    void TearDown() override
    {
        if (lobby)
        {
            lobby->close(-1);
            lobby.reset();
        }
        Poker::forms::setLobbyPanelFactories(CLobbyPanelFactories());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(0, 0));
        Poker::cc::setUiIdiom(m_idiom);
        Poker::utils::resetFilterInstancesForTests();
        UserStoreTest::TearDown();
    }

    static void loadGlobalStrings()
    {
        CStringBundleHolder& global = CStringBundle::globalInstance();
        zad::base::CCriticalSectionLock lock(global.lock);
        global.bundle.clear();
        global.bundle.load(CStringUtf8((zad::test::testSkinContentPath() + "strings.txt").c_str()));
    }

    PanelLobby& setUpLobby(bool bare = true)
    {
        lobby = std::make_unique<PanelLobby>(&model, &pump);
        lobby->strings = &strings;
        lobby->bare = bare;
        lobby->createTopLevel(nullptr);
        if (bare)
            lobby->setupControls();
        return *lobby;
    }

    // The tournaments tab (or the Sit&Go tab) with one listed tournament, its row selected; the
    // details arrive only when `details` is given.
    void selectTournament(const Poker::CTournamentInfo& record, bool sitAndGo = false)
    {
        PanelLobby& l = *lobby;
        Poker::scl::CWidgetButton& tab = sitAndGo ? l.m_btnGtSitNGo : l.m_btnGtTourn;
        if (!tab.isValid())
            tab.create(l.form(), Poker::scl::CPosition(0, 0, 20, 10), CStringUtf8(), Poker::scl::CFontDescription(),
                       0x0B, sitAndGo ? 10848 : 10849, nullptr, nullptr);
        l.m_gameTypeTabs.select(&tab);
        l.switchLobbyMode();
        l.m_tournamentList.records() = {record};
        l.m_tournamentList.view() = {0};
        Poker::scl::CGrid& grid = l.gridForMode(l.m_currentView);
        grid.refresh();
        grid.selectRow(0);
        l.applyListSelection(grid, 0, -1, true);
    }
    void showDetails(const Poker::CTournamentInfoEx& record)
    {
        lobby->m_selectedTournament = record;
        lobby->updateTournamentInfoPanel();
    }

    CStringUtf8 period(std::int32_t seconds) { return Poker::utils::formatDateTimePeriod(*lobby, seconds, false); }
    static CStringUtf8 at(std::int64_t offsetSeconds)
    {
        return zad::base::addSeconds(zad::base::utcNowAsString(), static_cast<std::int32_t>(offsetSeconds));
    }

    zad::test::ManualClock clock;  // 2023-11-14 22:13:20 UTC
    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    Poker::cc::CNotificationPump pump{&model, false};
    CStringBundleHolder strings;
    std::unique_ptr<PanelLobby> lobby;

private:
    int m_idiom = 0;
};

// The area's controls come from the lobby's node: the required statics shown with their
// captions, the optional ones the test skin lacks without a window, the four buttons with their
// ids and texts; outside a tournament list nothing of it shows.
TEST_F(MainLobbyTournamentPanelTest, TheSetUpBindsTheAreaFromTheLobbysNode)
{
    PanelLobby& l = setUpLobby();
    ASSERT_TRUE(l.m_stSelectedTournamentInfoBackground.isValid());
    EXPECT_EQ(l.m_selectedTournamentInfoPanel, nullptr);
    EXPECT_EQ(l.text(kPrizePoolCaption), "Prize pool");
    EXPECT_EQ(l.text(kStartCaption), "Start");
    EXPECT_EQ(l.text(kLateRegEndCaption), "Late registration");
    EXPECT_EQ(l.text(kKnockoutCaption), "Knockout");
    for (Cell value : {kPrizePool, kPlayers, kPositions, kStart, kStartUtc, kRegStart, kRegStartUtc, kGameType, kSpeed})
        EXPECT_EQ(l.text(value), "") << value;
    // Not in the test skin: no window.
    EXPECT_FALSE(l.m_lblTournamentName.isValid());
    const struct
    {
        Poker::scl::CWidgetButton* button;
        std::int32_t id;
        const char* text;
    } buttons[] = {{&l.m_btnGotoTournamentLobby, 12869, "Lobby"},
                   {&l.m_btnRegisterForTournament, 10963, "Register"},
                   {&l.m_btnUnregisterFromTournament, 10964, "Unregister"},
                   {&l.m_btnReentryForTournament, 12870, "Re-enter"}};
    for (const auto& b : buttons)
    {
        ASSERT_TRUE(b.button->isValid()) << b.text;
        EXPECT_EQ(b.button->controlId(), b.id);
        EXPECT_EQ(str(b.button->text()), b.text);
    }
    // The skin's place of the prize pool value.
    const Poker::scl::CPosition place = l.cell(kPrizePool).windowRect();
    const Poker::scl::CPosition area = l.m_stSelectedTournamentInfoBackground.windowRect();
    EXPECT_EQ(place.x, 630);
    EXPECT_EQ(area.x, 530);
    EXPECT_EQ(place.y - area.y, 6);
    // No list shown yet: the first drawing (the dialog's initialisation) hides the area.
    EXPECT_TRUE(l.shown(kPrizePool));
    l.updateTournamentInfoPanel();
    EXPECT_FALSE(l.shown(kPrizePool));
    EXPECT_TRUE(l.m_stSelectedTournamentInfoBackground.isHidden());

    // A reload binds the same controls again.
    l.setupControls();
    EXPECT_TRUE(l.cell(kSpeedCaption).isValid());
}

// A skin without one of the required nodes ends the set-up: a static (the applier) or the
// register or unregister button (the area is not complete without it).
TEST_F(MainLobbyTournamentPanelTest, AMissingRequiredNodeEndsTheSetUp)
{
    for (const char* node : {"/st_speed", "/st_selected_tournament_info_background", "/btn_register_for_tournament",
                             "/btn_unregister_from_tournament"})
    {
        SCOPED_TRACE(node);
        zad::test::TestSkinCopy copy;
        zad::test::dropSkinNode(copy, kSkinFile, std::string("/mainlobby") + node);
        Poker::gui::CClientSkinsManager::instance().loadSkin(
            CStringUtf8((copy.contentPath() + "skins/client/base").c_str()));
        PanelLobby l(&model, &pump);
        l.createTopLevel(nullptr);
        EXPECT_THROW(l.setupTournamentInfoPanel(), zad::base::xml::EXmlException);
        l.close(-1);
    }
    Poker::gui::CClientSkinsManager::instance().loadSkin(
        CStringUtf8((zad::test::testSkinContentPath() + "skins/client/base").c_str()));
    // Without the optional rows the area still binds; their controls have no window.
    zad::test::TestSkinCopy copy;
    zad::test::dropSkinNode(copy, kSkinFile, "/mainlobby/st_knockout");
    zad::test::dropSkinNode(copy, kSkinFile, "/mainlobby/btn_reentry_for_tournament");
    Poker::gui::CClientSkinsManager::instance().loadSkin(CStringUtf8((copy.contentPath() + "skins/client/base").c_str()));
    PanelLobby l(&model, &pump);
    l.createTopLevel(nullptr);
    l.setupTournamentInfoPanel();
    EXPECT_FALSE(l.cell(kKnockout).isValid());
    EXPECT_TRUE(l.cell(kKnockoutCaption).isValid());
    EXPECT_FALSE(l.m_btnReentryForTournament.isValid());
    l.close(-1);
    Poker::gui::CClientSkinsManager::instance().loadSkin(
        CStringUtf8((zad::test::testSkinContentPath() + "skins/client/base").c_str()));
}

// With the details panel's maker and its node in the skin, the embedded panel replaces the
// area: a reload destroys the lobby's own controls first, and the panel follows the selection.
TEST_F(MainLobbyTournamentPanelTest, TheEmbeddedDetailsPanelReplacesTheAreaOnReload)
{
    PanelLobby& l = setUpLobby();
    ASSERT_TRUE(l.m_stSelectedTournamentInfoBackground.isValid());
    CLobbyPanelFactories factories;
    Poker::forms::addLobbyShellPanelMakers(factories);
    Poker::forms::setLobbyPanelFactories(factories);
    ASSERT_TRUE(l.getResLoader().hasNode(u8("/mainlobby_tournament_details")));

    l.setupTournamentInfoPanel();
    ASSERT_NE(l.m_selectedTournamentInfoPanel, nullptr);
    EXPECT_FALSE(l.m_stSelectedTournamentInfoBackground.isValid());
    EXPECT_FALSE(l.cell(kPrizePool).isValid());
    EXPECT_FALSE(l.m_btnRegisterForTournament.isValid());
    EXPECT_FALSE(l.m_btnUnregisterFromTournament.isValid());
    EXPECT_FALSE(l.m_btnGotoTournamentLobby.isValid());

    // A second set-up makes a new panel in place of the first.
    l.setupTournamentInfoPanel();
    ASSERT_NE(l.m_selectedTournamentInfoPanel, nullptr);
    Poker::scl::IWindow* window = l.m_selectedTournamentInfoPanel->panelWindow();
    ASSERT_NE(window, nullptr);

    selectTournament(tournament(31, 'S', 'G'));
    EXPECT_FALSE(window->isHidden());
    l.m_gridTournaments.selectRow(-1);
    l.updateTournamentInfoPanel();
    EXPECT_TRUE(window->isHidden());
}

// The selected table's name and line share their place with the details panel: while the panel
// draws its own name and line, a selected tournament leaves the table's labels hidden (they drew
// over the panel's caption and name); the cash lists show them again, and a lobby without the
// panel shows the tournament in them.
TEST_F(MainLobbyTournamentPanelTest, TheDetailsPanelsOwnNameKeepsTheTableLabelsHidden)
{
    const auto shown = [](Poker::scl::CWidgetStatic& label) { return label.isValid() && !label.isHidden(); };
    {
        PanelLobby& l = setUpLobby();
        selectTournament(tournament(31, 'S', 'G'), true);
        EXPECT_TRUE(shown(l.m_lblTableName));
        EXPECT_EQ(str(l.m_lblTableName.text()), "Cup 31");
    }
    PanelLobby& l = setUpLobby();
    CLobbyPanelFactories factories;
    Poker::forms::addLobbyShellPanelMakers(factories);
    Poker::forms::setLobbyPanelFactories(factories);
    l.setupTournamentInfoPanel();
    ASSERT_NE(l.m_selectedTournamentInfoPanel, nullptr);
    for (bool sitAndGo : {true, false})
    {
        selectTournament(tournament(31, 'S', 'G'), sitAndGo);
        EXPECT_FALSE(l.m_selectedTournamentInfoPanel->panelWindow()->isHidden()) << sitAndGo;
        EXPECT_FALSE(shown(l.m_lblTableName)) << sitAndGo;
        EXPECT_FALSE(shown(l.m_lblTableInfo)) << sitAndGo;
    }
    l.showModeLabels(LobbyMode::AllGames);
    EXPECT_TRUE(shown(l.m_lblTableName));
    EXPECT_TRUE(shown(l.m_lblTableInfo));
}

// Selecting a tournament shows the captions with empty values until its details arrive; the
// optional rows stay hidden then.
TEST_F(MainLobbyTournamentPanelTest, ASelectedTournamentShowsCaptionsUntilItsDetailsArrive)
{
    PanelLobby& l = setUpLobby();
    selectTournament(tournament(31, 'S', 'G'));
    EXPECT_EQ(l.m_selectedTournament.m_id, 0u);
    EXPECT_FALSE(l.m_stSelectedTournamentInfoBackground.isHidden());
    for (Cell caption : {kPrizePoolCaption, kPlayersCaption, kPositionsCaption, kStartCaption, kRegStartCaption,
                         kGameTypeCaption, kSpeedCaption})
        EXPECT_TRUE(l.shown(caption)) << caption;
    for (Cell value : {kPrizePool, kPlayers, kPositions, kStart, kStartUtc, kRegStart, kRegStartUtc, kGameType, kSpeed})
    {
        EXPECT_TRUE(l.shown(value)) << value;
        EXPECT_EQ(l.text(value), "") << value;
    }
    EXPECT_FALSE(l.shown(kKnockout));
    EXPECT_FALSE(l.shown(kProgressiveCaption));
    // Without details the start row shows, and the late registration row rather than its end.
    EXPECT_TRUE(l.shown(kLateReg));
    EXPECT_FALSE(l.shown(kLateRegEnd));
    EXPECT_EQ(l.text(kLateReg), "");

    // Leaving the list hides the area.
    l.m_gridTournaments.selectRow(-1);
    l.updateTournamentInfoPanel();
    EXPECT_FALSE(l.shown(kPrizePoolCaption));
    EXPECT_TRUE(l.m_stSelectedTournamentInfoBackground.isHidden());
}

// The values per mode, state and late registration case, on the hand-moved clock.
TEST_F(MainLobbyTournamentPanelTest, TheValuesFollowTheModeStateAndLateRegistration)
{
    PanelLobby& l = setUpLobby();
    const std::string none = str(l.getString(u8("common-string.none-value")));
    struct Case
    {
        const char* name;
        bool sitAndGo;
        char type;
        char state;
        std::uint32_t flags;
        std::uint32_t lateLimit;
        std::int64_t startIn;  // seconds from now; 0 for no start
        std::int64_t regIn;    // seconds from now; 0 for no registration date
        bool lateEndRow;       // the late registration end row shows instead of the late registration row
        bool startRow;
        std::string start;
        std::string regStart;
        std::string lateReg;  // the text of whichever late registration row shows
    };
    // Now is 22:13:20 UTC: 30 minutes on is the same day, two hours on the next.
    const std::int64_t seat = Poker::CTournamentInfoEx().m_seatTime;
    const Case cases[] = {
        {"registering, later day", false, 'S', 'G', 0, 3600, 7500, -3600, false, true, "2 h 5 min", "Open",
         "For " + str(period(3600)) + " after the start"},
        {"registering, today", false, 'S', 'G', 0, 3600, 1800, 600, false, true, "30 min", "10 min",
         "Until " + str(l.formatSpecialTime(at(1800 + 3600 + seat)))},
        {"announced", false, 'S', 'A', 0, 3600, 7500, 600, false, true, "2 h 5 min", "10 min",
         "For " + str(period(3600)) + " after the start"},
        {"late registration running", false, 'S', 'R', 1u << 9, 3600, -600, -7200, true, false, "Started", "Open",
         "Ends in " + str(period(static_cast<std::int32_t>(3600 + seat - 600)))},
        {"running, late registration over", false, 'S', 'R', 0, 3600, -600, -7200, false, false, "Started", "",
         "Over"},
        {"seating", false, 'S', 'S', 0, 3600, 60, -600, false, false, "1 min", "Open",
         "Until " + str(l.formatSpecialTime(at(60 + 3600 + seat)))},
        {"completed", false, 'S', 'C', 0, 3600, -7200, -9000, false, false, "", "", "Over"},
        {"no late registration", false, 'S', 'G', 0, 0, 7500, 0, false, true, "2 h 5 min", "", none},
        {"not scheduled", false, 'G', 'G', 0, 3600, 7500, 0, false, true, "2 h 5 min", "", none},
        {"Sit&Go list", true, 'G', 'G', 0, 0, 7500, -60, false, true, "", "Open", none},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Poker::CTournamentInfo record = tournament(40, c.type, c.state);
        record.m_flags = c.flags;
        record.m_start = c.startIn != 0 ? at(c.startIn) : CStringUtf8();
        selectTournament(record, c.sitAndGo);
        Poker::CTournamentInfoEx details;
        static_cast<Poker::CTournamentInfo&>(details) = record;
        details.m_lateRegistrationTimeLimit = c.lateLimit;
        details.m_regDate = c.regIn != 0 ? at(c.regIn) : CStringUtf8();
        showDetails(details);

        EXPECT_EQ(l.text(kStart), c.start);
        EXPECT_EQ(l.text(kRegStart), c.regStart);
        EXPECT_EQ(l.shown(kLateRegEnd), c.lateEndRow);
        EXPECT_EQ(l.shown(kLateRegEndCaption), c.lateEndRow);
        EXPECT_EQ(l.shown(kLateReg), !c.lateEndRow);
        EXPECT_EQ(l.shown(kLateRegCaption), !c.lateEndRow);
        EXPECT_EQ(l.shown(kStartCaption), c.startRow);
        EXPECT_EQ(l.shown(kStartUtc), c.startRow);
        EXPECT_EQ(l.text(c.lateEndRow ? kLateRegEnd : kLateReg), c.lateReg);
        EXPECT_EQ(l.text(c.lateEndRow ? kLateReg : kLateRegEnd), "");
        if (c.sitAndGo)
        {
            EXPECT_EQ(l.text(kStartUtc), "Sit&&Go: when full");
            EXPECT_EQ(l.text(kRegStartUtc), "Sit&&Go: when full");
        }
        else
        {
            EXPECT_EQ(l.text(kStartUtc), str(l.formatSpecialDateTime(record.m_start)));
            EXPECT_EQ(l.text(kRegStartUtc), str(l.formatSpecialDateTime(details.m_regDate)));
        }
    }

    // The count-down follows the clock at each tick of the lobby's clock.
    Poker::CTournamentInfo record = tournament(41, 'S', 'G');
    record.m_start = at(7500);
    selectTournament(record);
    Poker::CTournamentInfoEx details;
    static_cast<Poker::CTournamentInfo&>(details) = record;
    showDetails(details);
    EXPECT_EQ(l.text(kStart), "2 h 5 min");
    clock.advance(3600 * 1000);
    l.onTimer(l.setTimer(2002, 1000, true));
    EXPECT_EQ(l.text(kStart), "1 h 5 min");
    // It runs on the room's clock: with ours two minutes behind the room's, two minutes less.
    model.miniConfig().setServerClockOffset(-120);
    l.onTimer(l.setTimer(2002, 1000, true));
    EXPECT_EQ(l.text(kStart), "1 h 3 min");
    model.miniConfig().setServerClockOffset(0);

    // The player's own remaining late registration seconds, when the server reported them.
    record = tournament(42, 'S', 'R');
    record.m_flags = 1u << 9;
    record.m_start = at(-600);
    selectTournament(record);
    static_cast<Poker::CTournamentInfo&>(details) = record;
    details.m_lateRegistrationTimeLimit = 3600;
    Poker::cdm::CPlayerTournamentStatus status;
    status.tournamentId = 42;
    status.secondsToLateRegistrationPeriodEnd = 125;
    status.enableCountDownSecondsToLRE = false;
    model.tournaments().setPlayerStatus(42, 0, status);
    showDetails(details);
    EXPECT_EQ(l.text(kLateRegEnd), "Ends in " + str(period(125)));
}

// The other values: prize pool, players, the game line with its entry texts, speed and the
// knockout rows (the progressive part truncated toward zero, a product past the amounts clamped).
TEST_F(MainLobbyTournamentPanelTest, TheGameLineAndKnockoutValuesFollowTheRecord)
{
    PanelLobby& l = setUpLobby();
    Poker::CTournamentInfo record = tournament(50, 'S', 'G');
    record.m_plrs = {0, 6, 0};
    selectTournament(record);
    Poker::CTournamentInfoEx details;
    static_cast<Poker::CTournamentInfo&>(details) = record;
    const std::string game = str(::PotType.item('U').text) + " " + str(::GameType.item('H').text);
    const struct
    {
        std::uint32_t flags;
        std::uint32_t maxEntries;
        std::string suffix;
    } lines[] = {
        {0, 1, ""},
        {1u << 21, 3, " 2 re-entries"},
        {0, 4, " up to 4 entries"},
        {1u << 20, 1, " rapid"},
    };
    for (const auto& c : lines)
    {
        details.m_flags = c.flags;
        details.m_maxEntries = c.maxEntries;
        showDetails(details);
        EXPECT_EQ(l.text(kGameType), game + c.suffix) << c.flags;
    }
    EXPECT_EQ(l.text(kPlayers), "6");
    EXPECT_EQ(l.text(kPositions), "0");
    EXPECT_EQ(l.text(kPrizePool), str(Poker::utils::spinAndGoPrizeText(details)));
    EXPECT_EQ(l.text(kSpeed), str(Poker::utils::tournamentSpeedText(details)));
    // Mixed games carry no pot type.
    details.m_gameType = '#';
    details.m_flags = 0;
    details.m_maxEntries = 1;
    showDetails(details);
    EXPECT_EQ(l.text(kGameType), str(::GameType.item('#').text));

    details.m_bntyMoneyType = 'R';
    details.m_bntyUseKnockout = 1;
    details.m_bntyKnockoutValue = 1000;
    details.m_bntyUseProgressiveKnockout = 1;
    const auto money = [](std::int64_t amount) {
        return str(Poker::utils::formatAmountInCurrentCurrency(amount, 'R', true, true, false));
    };
    const struct
    {
        double part;
        std::int64_t value;
        std::int64_t shown;
    } parts[] = {{0.5, 1000, 500}, {0.3333, 1000, 333}, {-0.3333, 1000, -333}, {1e300, 1000, LLONG_MAX}};
    for (const auto& c : parts)
    {
        details.m_bntyProgressiveKnockoutPart = c.part;
        details.m_bntyKnockoutValue = c.value;
        showDetails(details);
        EXPECT_TRUE(l.shown(kKnockout));
        EXPECT_TRUE(l.shown(kProgressiveCaption));
        EXPECT_EQ(l.text(kKnockout), money(c.value) + " a head");
        EXPECT_EQ(l.text(kProgressive), money(c.shown) + " to the head") << c.part;
    }
    details.m_bntyUseKnockout = 0;
    showDetails(details);
    EXPECT_FALSE(l.shown(kKnockoutCaption));
    EXPECT_TRUE(l.shown(kProgressive));
}

// Paid places: rows over places 1 to 10 with 6 registered count 6; overlapping rows count a
// place once; rows paying nothing count not at all.
TEST_F(MainLobbyTournamentPanelTest, PaidPlacesCountEachPlaceOnceUpToTheRegisteredPlayers)
{
    using Rows = std::vector<Poker::CTournamentPrizeDistribution>;
    Poker::CTournamentPrizeDistribution ticket = prizeRow(7, 7, 0);
    ticket.m_satteliteTicket = true;
    Poker::CTournamentPrizeDistribution token = prizeRow(8, 8, 0);
    token.m_tokenPrize = true;
    const struct
    {
        const char* name;
        Rows rows;
        std::uint32_t registered;
        std::uint32_t paid;
    } cases[] = {
        {"1 to 10 with 6 registered", {prizeRow(1, 10, 100)}, 6, 6},
        {"overlapping", {prizeRow(1, 3, 100), prizeRow(2, 5, 50)}, 20, 5},
        {"nothing paid", {prizeRow(1, 3, 100), prizeRow(4, 9, 0)}, 20, 3},
        {"tickets and tokens pay", {ticket, token}, 20, 2},
        {"second prize only", {[] { auto r = prizeRow(3, 4, 0); r.m_secondPrizeAmount = 5; return r; }()}, 20, 2},
        {"reversed and place 0", {prizeRow(5, 2, 100), prizeRow(0, 1, 100)}, 20, 1},
        {"no players", {prizeRow(1, 3, 100)}, 0, 0},
        {"a huge range", {prizeRow(1, UINT_MAX, 100)}, 4, 4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Poker::forms::countPaidPlaces(c.rows, c.registered), c.paid) << c.name;

    // The reply fills the rows and the shown count; another reply type changes nothing.
    PanelLobby& l = setUpLobby();
    Poker::CTournamentInfo record = tournament(60, 'S', 'G');
    record.m_plrs = {0, 6, 0};
    selectTournament(record);
    Poker::CTournamentInfoEx details;
    static_cast<Poker::CTournamentInfo&>(details) = record;
    l.m_selectedTournament = details;
    auto reply = zad::test::GameRoom::create("TournamentPrizeDistributionResponse");
    ASSERT_NE(reply, nullptr);
    using Holder = Poker::CVectorFieldDescriptor<Poker::CTournamentPrizeDistribution>::Holder;
    reply->holderAs<Holder>("distributionTable").append(prizeRow(1, 10, 100));
    auto notification = std::make_unique<Poker::cdm::CNotification>(Poker::cdm::NTRequestReply, 0u);
    notification->setMessage(std::move(reply));
    l.onTournamentPrizeDistribution(*notification);
    ASSERT_EQ(l.m_prizeDistribution.size(), 1u);
    EXPECT_EQ(l.text(kPositions), "6");

    auto other = zad::test::GameRoom::create("TournamentPrizeDistributionRequest");
    ASSERT_NE(other, nullptr);
    auto otherNotification = std::make_unique<Poker::cdm::CNotification>(Poker::cdm::NTRequestReply, 0u);
    otherNotification->setMessage(std::move(other));
    l.onTournamentPrizeDistribution(*otherNotification);
    EXPECT_EQ(l.m_prizeDistribution.size(), 1u);
}

// Dates the server sent that do not read leave their values empty, at every tick, while the
// other values are shown.
TEST_F(MainLobbyTournamentPanelTest, DatesThatDoNotReadLeaveTheirValuesEmpty)
{
    PanelLobby& l = setUpLobby();
    Poker::CTournamentInfo record = tournament(70, 'S', 'G');
    record.m_start = u8("2023-13-45 99:99:99");
    record.m_plrs = {0, 3, 0};
    selectTournament(record);
    Poker::CTournamentInfoEx details;
    static_cast<Poker::CTournamentInfo&>(details) = record;
    details.m_regDate = u8("yesterday");
    details.m_lateRegistrationTimeLimit = 600;
    for (int tick = 0; tick < 3; ++tick)
    {
        EXPECT_NO_THROW(showDetails(details));
        EXPECT_NO_THROW(l.onTimer(l.setTimer(2002, 1000, true)));
        EXPECT_EQ(l.text(kStart), "");
        EXPECT_EQ(l.text(kRegStart), "");
        EXPECT_EQ(l.text(kLateReg), "");
        EXPECT_EQ(l.text(kPlayers), "3");
        clock.advance(1000);
    }
    // Running with late registration open: the end is computed from the start that does not read.
    details.m_state = 'R';
    details.m_flags = 1u << 9;
    EXPECT_NO_THROW(showDetails(details));
    EXPECT_EQ(l.text(kLateRegEnd), "");
}

// The picture: a registering tournament selected, the player registered (the caption pass then
// shows the unregister button alone): the area in its skin colours, the unregister button at its
// place and nothing of the register button at its own. ZAD_GRAB_SKIN names another content
// folder (the shipped skin's) to draw instead, saved with ZAD_LOBBY_PICTURES.
TEST_F(MainLobbyTournamentPanelTest, TheAreaIsDrawnAtItsSkinPlace)
{
    const char* skin = std::getenv("ZAD_GRAB_SKIN");
    if (skin != nullptr)
    {
        Poker::gui::CClientSkinsManager::instance().loadSkin(u8(std::string(skin) + "/skins/client/base"));
        CStringBundleHolder& global = CStringBundle::globalInstance();
        zad::base::CCriticalSectionLock lock(global.lock);
        global.bundle.load(u8(std::string(skin) + "/strings.txt"));
    }
    PanelLobby& l = setUpLobby(false);
    l.setVisible(true);
    Poker::CTournamentInfo record = tournament(80, 'S', 'G');
    record.m_start = at(7500);
    record.m_plrs = {0, 12, 0};
    selectTournament(record);
    Poker::CTournamentInfoEx details;
    static_cast<Poker::CTournamentInfo&>(details) = record;
    details.m_lateRegistrationTimeLimit = 3600;
    showDetails(details);

    QCoreApplication::processEvents();
    // The caption pass (which may run while events are processed) shows the registration
    // buttons by the player's state, which this lobby has no room for: set by hand, then drawn.
    l.m_btnRegisterForTournament.showWindow(false);
    l.m_btnUnregisterFromTournament.showWindow(true);
    l.m_btnReentryForTournament.showWindow(false);
    auto* widget = qobject_cast<QWidget*>(l.form()->object());
    ASSERT_NE(widget, nullptr);
    const QImage image = widget->grab().toImage();
    if (const char* folder = std::getenv("ZAD_LOBBY_PICTURES"))
        image.save(QString::fromUtf8(folder) + "/tournament_panel.png");
    if (skin != nullptr)
    {
        Poker::gui::CClientSkinsManager::instance().loadSkin(
            CStringUtf8((zad::test::testSkinContentPath() + "skins/client/base").c_str()));
        return;
    }
    // Places in the picture from the skin's numbers: the area's controls lie where the skin puts
    // them below the form's top (the menu bar moves them all alike).
    auto* area = qobject_cast<QWidget*>(l.m_stSelectedTournamentInfoBackground.object());
    ASSERT_NE(area, nullptr);
    const QPoint origin = area->mapTo(widget, QPoint(0, 0)) - QPoint(530, 200);
    const auto pixel = [&](int x, int y) { return image.pixelColor(origin + QPoint(x, y)); };
    const QColor background(0x14, 0x28, 0x3A);
    // The area's background between the rows and beside the buttons.
    EXPECT_EQ(pixel(533, 203), background);
    EXPECT_EQ(pixel(787, 437), background);
    // The register button's place (620..700, 408..432) shows the background only.
    int foreign = 0;
    for (int y = 409; y < 431; y += 3)
        for (int x = 621; x < 699; x += 3)
            foreign += pixel(x, y) != background ? 1 : 0;
    EXPECT_EQ(foreign, 0);
    // The unregister button is drawn at its place, in the button picture's colours.
    const QColor face = pixel(710, 412);
    EXPECT_NE(face, background);
    int drawn = 0;
    for (int y = 409; y < 431; y += 3)
        for (int x = 705; x < 783; x += 3)
            drawn += pixel(x, y) != background ? 1 : 0;
    EXPECT_GT(drawn, 150);
    EXPECT_EQ(l.text(kStart), "2 h 5 min");
    EXPECT_EQ(l.text(kPlayers), "12");
}

// The Spin&Go button takes the skin's "/dlg_my_spin_tournaments" or "/my_spin_tournaments"
// node; without either it does nothing. The dialog is made once and shown again.
TEST_F(MainLobbyTournamentPanelTest, TheSpinAndGoButtonShowsOneDialogOnTheSkinsNode)
{
    std::vector<std::string> made;
    CLobbyPanelFactories factories;
    factories.mySpinTournaments = [&made](CLobbyPanelFactories::Model, CLobbyPanelFactories::Holder,
                                          const CStringUtf8& node) {
        made.push_back(str(node));
        return CLobbyPanelFactories::Dialog(new SpinDialog(node));
    };
    Poker::forms::setLobbyPanelFactories(factories);
    // The test skin without its own node for the dialog.
    zad::test::TestSkinCopy copy;
    const std::string file = copy.contentPath() + kSkinFile;
    std::string xml;
    {
        std::ifstream in(file);
        xml.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const std::size_t own = xml.find("\n  <dlg_my_spin_tournaments>");
    ASSERT_NE(own, std::string::npos);
    const std::string ownEnd = "\n  </dlg_my_spin_tournaments>";
    const std::size_t ownClose = xml.find(ownEnd, own);
    ASSERT_NE(ownClose, std::string::npos);
    xml.erase(own, ownClose + ownEnd.size() - own);
    std::ofstream(file) << xml;
    Poker::gui::CClientSkinsManager::instance().loadSkin(CStringUtf8((copy.contentPath() + "skins/client/base").c_str()));
    {
        PanelLobby& l = setUpLobby();
        l.showMySpinTournaments();
        EXPECT_TRUE(made.empty());
        lobby->close(-1);
        lobby.reset();
    }

    const std::size_t end = xml.rfind("</");
    ASSERT_NE(end, std::string::npos);
    xml.insert(end, "  <my_spin_tournaments><pos x=\"0\" y=\"0\" w=\"300\" h=\"200\"/>"
                    "<img w=\"300\" h=\"200\" color=\"#202020\"/></my_spin_tournaments>\n");
    std::ofstream(file) << xml;
    Poker::gui::CClientSkinsManager::instance().loadSkin(CStringUtf8((copy.contentPath() + "skins/client/base").c_str()));
    PanelLobby& l = setUpLobby();
    l.showMySpinTournaments();
    ASSERT_EQ(made, std::vector<std::string>{"/my_spin_tournaments"});
    l.showMySpinTournaments();
    EXPECT_EQ(made.size(), 1u);
    lobby->close(-1);
    lobby.reset();
    Poker::gui::CClientSkinsManager::instance().loadSkin(
        CStringUtf8((zad::test::testSkinContentPath() + "skins/client/base").c_str()));
}

}  // namespace

}  // namespace zad_main_lobby_tournament_panel_test
