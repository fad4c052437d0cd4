// The lobby's notification handling: the selected row's summary, the tournament list rebuilt
// and updated, the lists repaired on server events, the lobby chat and the client's first
// configuration, with the scripted room on loopback where the room sends the messages.
#include "lobby/main_lobby.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QImage>
#include <QThread>
#include <QWidget>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/manager/app_manager.h"
#include "app/notification_pump.h"
#include "app/ui_idiom.h"
#include "base/critical_section.h"
#include "config/core/string_bundle.h"
#include "config/core/value_text_converters.h"
#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "datamodel/server_address.h"
#include "gui/poker_panel.h"
#include "gui/skins_manager.h"
#include "lobby/lobby_panel_factories.h"
#include "protocol/core/message.h"
#include "protocol/core/message_descriptor.h"
#include "protocol/core/serializer.h"
#include "protocol/core/value_field_descriptor.h"
#include "protocol/core/vec_holder.h"
#include "protocol/core/vector_field_descriptor.h"
#include "protocol/records/chat_message_info.h"
#include "protocol/records/currency_info.h"
#include "protocol/records/grant_ticket_info.h"
#include "scl/banner.h"
#include "scl/form.h"
#include "scl/screen_size.h"
#include "scl/timer.h"
#include "tests/app/idle_app_manager_helper.h"
#include "tests/services/user_store_fixture.h"
#include "tests/lobby/promo_banner_stand_in.h"
#include "tests/support/game_room.h"
#include "tests/support/http_server.h"
#include "tests/support/room_script.h"
#include "tests/support/temporary_app_home.h"
#include "tests/support/test_skin.h"
#include "utils/skinned/text_formatter.h"
#include "utils/skinned/tt_filter_instances.h"
#include "utils/skinned/tt_filter_tables.h"
#include "utils/skinned/tt_filter_tournaments.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_main_lobby_notifications_test
{

namespace
{

using Poker::forms::CLobbyPanelFactories;
using Poker::forms::CMainLobby;
using Poker::cdm::CNotification;
using Poker::utils::TTFilterTables;
using zad::base::CStringUtf8;
namespace LobbyMode = Poker::forms::LobbyMode;

std::string str(const CStringUtf8& text)
{
    return std::string(text.c_str(), text.size());
}

CStringUtf8 u8(const std::string& text)
{
    return CStringUtf8(text.c_str());
}

class ProbeLobby : public CMainLobby
{
public:
    ProbeLobby(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump) : CMainLobby(model, pump) {}

    void initDialog() override {}
    using CMainLobby::m_promoBannerPanel;
    using CMainLobby::placePanel;
    void onClick(Poker::scl::IButton* button) override { clicked.push_back(button); }
    void refreshPlayerList(bool fromModel) override { playerLists.push_back(fromModel); }
    void handleNotification(const CNotification& notification) override
    {
        if (std::getenv("ZAD_DEBUG_LOBBY") != nullptr)
            fprintf(stderr, "lobby heard %d\n", notification.type());
        CMainLobby::handleNotification(notification);
    }
    void updateLobbyStatistics() override { ++statistics; }
    void rebuildDisplayCurrencyMenu() override { ++currencyMenus; }
    void registerEntries(const Poker::CTournamentInfoEx& tournament, const std::vector<Poker::CGrantTicketInfo>& tickets,
                         std::uint32_t entryCount, bool, const Poker::cdm::CCurrencyExchangeRateInfoEx&) override
    {
        registered.push_back(tournament.m_id);
        ticketCounts.push_back(tickets.size());
        entryCounts.push_back(entryCount);
    }

    std::vector<Poker::scl::IButton*> clicked;
    std::vector<bool> playerLists;
    int statistics = 0;
    int currencyMenus = 0;
    std::vector<std::uint32_t> registered;
    std::vector<std::size_t> ticketCounts;
    std::vector<std::uint32_t> entryCounts;

    using CMainLobby::m_btnGtHoldem;
    using CMainLobby::m_btnGtOmahaFamily;
    using CMainLobby::m_btnGtTourn;
    using CMainLobby::m_btnGtSitNGo;
    using CMainLobby::m_btnLogin;
    using CMainLobby::m_chatWindow;
    using CMainLobby::m_currentView;
    using CMainLobby::m_gameTypeTabs;
    using CMainLobby::m_gridGameTables;
    using CMainLobby::m_gridAllTables;
    using CMainLobby::m_gridTournaments;
    using CMainLobby::m_lblComment;
    using CMainLobby::m_lblTableInfo;
    using CMainLobby::m_lblTableName;
    using CMainLobby::m_lblTournamentGtdInfo;
    using CMainLobby::m_lblTournamentInfo;
    using CMainLobby::m_lblTournamentName;
    using CMainLobby::m_selectedTournament;
    using CMainLobby::m_selectedTournamentId;
    using CMainLobby::m_tableList;
    using CMainLobby::m_ticketRequestContext;
    using CMainLobby::m_ticketRequestTournamentId;
    using CMainLobby::m_tournamentList;
    using CMainLobby::selectedObjectId;
    using CMainLobby::gridForMode;

    Poker::scl::IWindow* form() { return this; }
    bool timerRuns(int id) const { return timer(id) != nullptr; }
};

Poker::CTableInfo cashTable(std::uint32_t id, char gameType, char moneyType = 'R')
{
    Poker::CTableInfo table;
    table.m_id = id;
    table.m_gameType = gameType;
    table.m_moneyType = moneyType;
    table.m_name = u8("Table " + std::to_string(id));
    table.m_blinds = {100, 200};
    return table;
}

Poker::CTournamentInfo tournament(std::uint32_t id, char type, char prizes = 'T', std::uint32_t flags = 0,
                                  char gameType = 'H')
{
    Poker::CTournamentInfo record;
    record.m_id = id;
    record.m_name = u8("Cup " + std::to_string(id));
    record.m_tournamentType = type;
    record.m_prizeDistribution = prizes;
    record.m_flags = flags;
    record.m_gameType = gameType;
    record.m_moneyType = 'R';
    record.m_buyIn = 1000;
    record.m_entryFee = 100;
    record.m_state = 'G';
    return record;
}

Poker::CTournamentInfoEx detailed(const Poker::CTournamentInfo& record)
{
    Poker::CTournamentInfoEx ex;
    static_cast<Poker::CTournamentInfo&>(ex) = record;
    return ex;
}

std::vector<std::uint32_t> shownTables(const ProbeLobby& lobby)
{
    std::vector<std::uint32_t> ids;
    for (std::uint32_t position : lobby.m_tableList.view()) ids.push_back(lobby.m_tableList.records()[position].m_id);
    return ids;
}

std::vector<std::uint32_t> tableRecords(const ProbeLobby& lobby)
{
    std::vector<std::uint32_t> ids;
    for (const Poker::CTableInfo& table : lobby.m_tableList.records()) ids.push_back(table.m_id);
    std::sort(ids.begin(), ids.end());
    return ids;
}

std::vector<std::uint32_t> tournamentRecords(const ProbeLobby& lobby)
{
    std::vector<std::uint32_t> ids;
    for (const Poker::CTournamentInfo& record : lobby.m_tournamentList.records()) ids.push_back(record.m_id);
    std::sort(ids.begin(), ids.end());
    return ids;
}

// With ZAD_LOBBY_PICTURES set, the lobby's window is saved there to be looked at.
void savePicture(ProbeLobby& lobby, const char* name)
{
    const char* folder = std::getenv("ZAD_LOBBY_PICTURES");
    if (folder == nullptr)
        return;
    if (auto* widget = qobject_cast<QWidget*>(lobby.form()->object()))
        widget->grab().toImage().save(QString::fromUtf8(folder) + "/" + name);
}

void addGlobal(const std::string& key, const std::string& text)
{
    CStringBundleHolder& global = CStringBundle::globalInstance();
    zad::base::CCriticalSectionLock lock(global.lock);
    global.bundle.addEntry(u8(key), u8(text));
}

class MainLobbyNotificationsTest : public UserStoreTest
{
protected:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "test_lobby_main_lobby_notifications";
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

        Poker::CCurrencyInfo dollar;
        dollar.setId(1);
        dollar.setMt('R');
        dollar.setAlias("mt.money-01");
        dollar.setFormat("$%1");
        dollar.setFlags(Poker::CCurrencyInfo::kActive | Poker::CCurrencyInfo::kDefault |
                        Poker::CCurrencyInfo::kRealMoney);
        model.currencies().updateCurrency(dollar);
        TTFilterTables::instance().setMoneyTypeSelection(true, 'R');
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
        loadGlobalStrings();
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

    // The lobby with its window, its set-up run and the summary labels, the comment and the
    // chat the player-area set-up places.
    ProbeLobby& setUpLobby()
    {
        lobby = std::make_unique<ProbeLobby>(&model, &pump);
        lobby->createTopLevel(nullptr);
        lobby->setupControls();
        // The dialog's initialisation, skipped here, is what subscribes it.
        lobby->sink().setSink(lobby.get());
        std::int32_t y = 450;
        for (Poker::scl::CWidgetStatic* label : {&lobby->m_lblTableName, &lobby->m_lblTableInfo, &lobby->m_lblComment})
        {
            label->create(lobby->form(), Poker::scl::CPosition(10, y, 380, 18), CStringUtf8(),
                          Poker::scl::CFontDescription(), 0, 0);
            y += 20;
        }
        lobby->m_chatWindow.create(lobby->form(), Poker::scl::CPosition(400, 450, 380, 120), CStringUtf8(),
                                   Poker::scl::CFontDescription(), 0, 0);
        return *lobby;
    }

    void chooseMode(Poker::scl::CWidgetButton& button, std::int32_t id)
    {
        if (!button.isValid())
            button.create(lobby->form(), Poker::scl::CPosition(0, 0, 20, 10), CStringUtf8(),
                          Poker::scl::CFontDescription(), 0x0B, id, nullptr, nullptr);
        lobby->m_gameTypeTabs.select(&button);
        lobby->switchLobbyMode();
    }

    void deliver(std::unique_ptr<CNotification> notification) { lobby->handleNotification(*notification); }

    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    Poker::cc::CNotificationPump pump{&model, false};
    std::unique_ptr<ProbeLobby> lobby;

private:
    int m_idiom = 0;
};

CStringUtf8 money(std::int64_t amount, char moneyType = 'R')
{
    return Poker::utils::formatAmountInCurrentCurrency(amount, moneyType, true, true, false);
}

// The summary lines by the keys the strings hold: which template, which arguments, which sums.
TEST_F(MainLobbyNotificationsTest, TheSummaryLinesFollowTheKeysTheStringsHold)
{
    ProbeLobby l(&model, &pump);
    addGlobal("dlg.mainlobby.selected-table-info-text", "T %1/%2 %3");
    addGlobal("dlg.mainlobby.selected-mixed-table-info-text", "M %1/%2 %3");
    addGlobal("dlg.mainlobby.selected-chinese-table-info-text", "N %1 %2");
    addGlobal("dlg.mainlobby.selected-chinese-of-table-info-text", "OF %1");
    // The test skin's own "common-string.table-stakes-chinese-fmt-ext" ("%1 a point (%2 for two)") is the skin's
    // text, which the lobby asks before the global bundle.
    addGlobal("PotType.U", "No Limit");
    const std::string pot = str(::PotType.item('U').text);

    struct TableCase
    {
        char gameType;
        std::string expected;
    } tables[] = {
        {'H', "T " + str(money(100)) + "/" + str(money(200)) + " " + pot},
        {'#', "M " + str(money(100)) + "/" + str(money(200)) + " 3"},
        {'N', "N " + str(money(100)) + " a point (2 for two) " + pot},
        {'F', "OF " + str(money(100)) + " a point (2 for two)"},
        // The rummy games have no pot kind: their stakes alone, as their list rows show them.
        {'A', str(money(100)) + "/" + str(money(200))},
        {'V', str(money(100)) + "/" + str(money(200))},
        {'W', str(money(100)) + "/" + str(money(200))},
    };
    for (const TableCase& c : tables)
    {
        Poker::CTableInfo table = cashTable(7, c.gameType);
        table.m_potType = 'U';
        EXPECT_EQ(str(l.tableStakesLine(table)), c.expected) << c.gameType;
    }

    Poker::CTournamentInfo t = tournament(9, 'S');
    t.m_potType = 'U';
    t.m_bntyMoneyType = 'R';
    t.m_bntyKnockoutValue = 500;
    // The skin's own texts: "%1 %2" for the line, "%1 tournament" for the pot.
    const std::string potText = pot + " tournament";

    // Rule 3: a global text with '+' takes buy-in and fee apart, one without their sum.
    addGlobal("dlg.mainlobby.selected-tournament-info-text", "%1+%2 %3");
    EXPECT_EQ(str(l.tournamentInfoLine(t)), str(money(1000)) + " " + str(money(100)));
    t.m_bntyUseKnockout = 1;
    EXPECT_EQ(str(l.tournamentInfoLine(t)), str(money(1000)) + " " + str(money(100)) + " + " + str(money(500)));
    // A bundle keeps the first text of a key: start again from the fixture's strings.
    loadGlobalStrings();
    addGlobal("dlg.mainlobby.selected-tournament-info-text", "%1 %2");
    EXPECT_EQ(str(l.tournamentInfoLine(t)), str(money(1100)) + " + " + str(money(500)) + " " + potText);
    t.m_gameType = '#';  // no pot text for mixed games
    EXPECT_EQ(str(l.tournamentInfoLine(t)), str(money(1100)) + " + " + str(money(500)) + " ");
    t.m_gameType = 'H';

    // A knockout tournament without the knockout key falls to rule 3, never to rule 2.
    addGlobal("dlg.mainlobby.selected-tournament-info-text.buy-in", "B %1 %2 %3");
    EXPECT_EQ(str(l.tournamentInfoLine(t)), str(money(1100)) + " + " + str(money(500)) + " " + potText);
    t.m_bntyUseKnockout = 0;
    EXPECT_EQ(str(l.tournamentInfoLine(t)), "B " + str(money(1000)) + " " + str(money(100)) + " " + str(money(1100)));
    addGlobal("dlg.mainlobby.selected-tournament-info-text.buy-in-with-knockout", "K %1|%2|%3|%4|%5|%6|%7");
    t.m_bntyUseKnockout = 1;
    EXPECT_EQ(str(l.tournamentInfoLine(t)), "K " + str(money(1000)) + "|" + str(money(100)) + "|" + str(money(500)) +
                                                "|" + str(money(1600)) + "|" + str(money(1100)) + "|" +
                                                str(money(1500)) + "|" + str(money(600)));
    // Server sums never overflow: they stop at the largest amount.
    t.m_buyIn = INT64_MAX;
    EXPECT_NE(str(l.tournamentInfoLine(t)).find("|" + str(money(INT64_MAX)) + "|"), std::string::npos);
    t.m_buyIn = 1000;

    // The guaranteed line: only while registering, the freeroll text only when the strings hold it.
    addGlobal("common-string.guaranteed", "GTD %1");
    t.m_guaranteedPrizePool = 50000;
    EXPECT_EQ(str(l.tournamentGuaranteedLine(t)), "GTD " + str(money(50000)));
    for (char state : {'A', 'R'})
    {
        t.m_state = state;
        EXPECT_EQ(str(l.tournamentGuaranteedLine(t)), "") << state;
    }
    t.m_state = 'G';
    t.m_buyIn = 0;
    t.m_entryFee = 0;
    t.m_bntyKnockoutValue = 0;
    EXPECT_EQ(str(l.tournamentGuaranteedLine(t)), "GTD " + str(money(50000)));
    addGlobal("common-string.freeroll", "FREE %1");
    EXPECT_EQ(str(l.tournamentGuaranteedLine(t)), "FREE " + str(money(50000)));
    t.m_bntyKnockoutValue = 1;  // a knockout stake is no freeroll
    EXPECT_EQ(str(l.tournamentGuaranteedLine(t)), "GTD " + str(money(50000)));
}

// Selecting rows: the table summary and the timer; the same table again changes nothing, the
// same tournament only when forced; no row clears the texts.
TEST_F(MainLobbyNotificationsTest, SelectingARowWritesItsSummaryOnceAndArmsTheSelectionTimer)
{
    ProbeLobby& l = setUpLobby();
    addGlobal("dlg.mainlobby.selected-table-info-text", "%1/%2");
    chooseMode(l.m_btnGtHoldem, 10842);
    ASSERT_EQ(l.lobbyMode(), 1);
    l.m_tableList.records() = {cashTable(11, 'H'), cashTable(12, 'H')};
    l.m_tableList.view() = {0, 1};

    l.applyListSelection(l.m_gridGameTables, 1, -1, false);
    EXPECT_EQ(l.selectedObjectId(), 12u);
    EXPECT_EQ(str(l.m_lblTableName.text()), "Table 12");
    EXPECT_EQ(str(l.m_lblTableInfo.text()), str(money(100)) + "/" + str(money(200)));
    EXPECT_TRUE(l.timerRuns(2000));
    EXPECT_EQ(l.playerLists, std::vector<bool>{false});

    l.m_lblTableName.setText(u8("kept"));
    l.applyListSelection(l.m_gridGameTables, 1, 1, true);  // force is not read for tables
    EXPECT_EQ(str(l.m_lblTableName.text()), "kept");
    EXPECT_EQ(l.playerLists.size(), 1u);

    l.applyListSelection(l.m_gridGameTables, -1, 1, false);
    EXPECT_EQ(l.selectedObjectId(), 0u);
    EXPECT_EQ(str(l.m_lblTableName.text()), "");
    EXPECT_FALSE(l.timerRuns(2000));
    // A row past the list reads as none: nothing to do once nothing is selected.
    l.applyListSelection(l.m_gridGameTables, 7, -1, false);
    EXPECT_EQ(l.playerLists.size(), 2u);

    chooseMode(l.m_btnGtTourn, 10849);
    ASSERT_EQ(l.lobbyMode(), LobbyMode::Tournaments);
    addGlobal("dlg.mainlobby.selected-tournament-info-text", "%1 %2");
    l.m_tournamentList.records() = {tournament(21, 'S'), tournament(22, 'S')};
    l.m_tournamentList.view() = {0, 1};
    l.applyListSelection(l.m_gridTournaments, 0, -1, false);
    EXPECT_EQ(l.selectedObjectId(), 21u);
    // Without tournament labels the table's labels show the tournament.
    EXPECT_EQ(str(l.m_lblTableName.text()), "Cup 21");
    EXPECT_EQ(str(l.m_lblTableInfo.text()).rfind(str(money(1100)), 0), 0u);
    EXPECT_TRUE(l.timerRuns(2000));

    l.m_selectedTournament.m_id = 21;
    l.m_lblComment.setText(u8("comment"));
    l.applyListSelection(l.m_gridTournaments, 0, 0, false);
    EXPECT_EQ(l.m_selectedTournament.m_id, 21u);
    EXPECT_EQ(str(l.m_lblComment.text()), "comment");
    l.applyListSelection(l.m_gridTournaments, 0, 0, true);
    EXPECT_EQ(l.m_selectedTournament.m_id, 0u);
    EXPECT_EQ(str(l.m_lblComment.text()), "");

    l.applyListSelection(l.m_gridTournaments, -1, 0, false);
    EXPECT_EQ(l.selectedObjectId(), 0u);
    EXPECT_EQ(str(l.m_lblTableName.text()), "");
    EXPECT_FALSE(l.timerRuns(2000));
}

// The room's changes of the listed tables sort the rows again by players: the selection stays on
// its table, not on its row number, and with it the summary, the player list and what the go-to
// button opens; the selected table's own change moves it too. A list that no longer shows the
// table selects nothing.
TEST_F(MainLobbyNotificationsTest, TheSelectionStaysOnItsTableWhenTheRowsSortAgain)
{
    ProbeLobby& l = setUpLobby();
    chooseMode(l.m_btnGtHoldem, 10842);
    Poker::scl::CGrid& grid = l.gridForMode(l.m_currentView);
    ASSERT_TRUE(grid.isValid());
    const auto seated = [](std::uint32_t id, std::uint32_t players)
    {
        Poker::CTableInfo table = cashTable(id, 'H');
        table.m_plrs = players;
        return table;
    };
    l.m_tableList.records() = {seated(11, 1), seated(12, 2), seated(13, 3)};
    l.m_tableList.view() = {0, 1, 2};
    for (const Poker::CTableInfo& table : l.m_tableList.records()) model.tables().applyTableInfo(table);
    grid.setSortColumn(u8("players"), false);
    ASSERT_EQ(shownTables(l), (std::vector<std::uint32_t>{13, 12, 11}));
    grid.selectRow(1);
    l.onSelChange(grid, 1, -1);
    ASSERT_EQ(l.selectedObjectId(), 12u);
    l.playerLists.clear();

    struct Step
    {
        std::uint32_t table;
        std::uint32_t players;
        std::vector<std::uint32_t> rows;
    };
    // Table 11 fills up and goes first, table 12 a row down; then table 12 itself goes first.
    for (const Step& step : {Step{11, 5, {11, 13, 12}}, Step{12, 6, {12, 11, 13}}})
    {
        SCOPED_TRACE(step.table);
        model.tables().applyTableInfo(seated(step.table, step.players));
        deliver(std::make_unique<CNotification>(Poker::cdm::NTTableChanged, step.table));
        ASSERT_EQ(shownTables(l), step.rows);
        EXPECT_EQ(grid.selectedRow(), l.m_tableList.rowOfTable(12));
        EXPECT_EQ(l.selectedObjectId(), 12u);
        EXPECT_EQ(str(l.m_lblTableName.text()), "Table 12");
        // No other table's players were asked for.
        EXPECT_TRUE(l.playerLists.empty());
    }

    // The room's next list lacks the table: no row is selected, and the summary is empty.
    l.m_tableList.removeAt(1);
    grid.resort();
    ASSERT_EQ(shownTables(l), (std::vector<std::uint32_t>{11, 13}));
    EXPECT_EQ(grid.selectedRow(), -1);
    EXPECT_EQ(l.selectedObjectId(), 0u);
    EXPECT_EQ(str(l.m_lblTableName.text()), "");
}

// Each tournament mode takes its own records from the cache; the selected tournament stays
// selected across a rebuild, and one that is gone clears the selection.
TEST_F(MainLobbyNotificationsTest, TheTournamentListTakesEachModesRecordsAndKeepsTheSelection)
{
    ProbeLobby& l = setUpLobby();
    model.tournaments().applyTournamentsList(
        {tournament(1, 'S'), tournament(2, 'M'), tournament(3, 'G'), tournament(4, 'G', 'P'),
         tournament(5, 'S', 'T', 1u << 2), tournament(6, 'G', 'T', 1u << 3), tournament(7, 'S', 'T', 0, 'A')},
        0, {});
    const struct
    {
        Poker::scl::CWidgetButton* tab;
        std::int32_t id;
        std::int32_t mode;
        std::vector<std::uint32_t> ids;
    } cases[] = {
        {&l.m_btnGtTourn, 10849, LobbyMode::Tournaments, {1, 2}},
        {&l.m_btnGtSitNGo, 10848, LobbyMode::SitAndGo, {3}},
    };
    for (const auto& c : cases)
    {
        chooseMode(*c.tab, c.id);
        ASSERT_EQ(l.lobbyMode(), c.mode);
        l.rebuildTournamentList();
        EXPECT_EQ(tournamentRecords(l), c.ids) << c.mode;
    }
    // The positions without a tab of their own.
    for (const auto& [mode, ids] : std::vector<std::pair<std::int32_t, std::vector<std::uint32_t>>>{
             {LobbyMode::SpinAndGo, {4}}, {LobbyMode::MyTournaments, {1, 2, 3, 4}}, {LobbyMode::LuckyHand, {4}}})
    {
        l.m_currentView = mode;
        l.rebuildTournamentList();
        EXPECT_EQ(tournamentRecords(l), ids) << mode;
    }

    chooseMode(l.m_btnGtTourn, 10849);
    deliver(std::make_unique<CNotification>(Poker::cdm::NTTournamentsListChanged, 0u));
    ASSERT_EQ(l.m_tournamentList.view().size(), 2u);
    const std::int32_t row = l.m_tournamentList.rowOfTournament(2);
    l.m_gridTournaments.selectRow(row);
    l.applyListSelection(l.m_gridTournaments, row, -1, false);
    ASSERT_EQ(l.selectedObjectId(), 2u);

    model.tournaments().applyTournamentsList({tournament(8, 'S')}, 0, {});
    deliver(std::make_unique<CNotification>(Poker::cdm::NTTournamentsListChanged, 0u));
    EXPECT_EQ(l.m_gridTournaments.selectedRow(), l.m_tournamentList.rowOfTournament(2));
    EXPECT_EQ(l.selectedObjectId(), 2u);

    // Hidden by the server (flag bit 2): a rebuild drops it and the selection with it.
    model.tournaments().applyTournamentInfo(tournament(2, 'M', 'T', 1u << 2));
    deliver(std::make_unique<CNotification>(Poker::cdm::NTTournamentsListChanged, 0u));
    ASSERT_LT(l.m_tournamentList.rowOfTournament(2), 0);
    EXPECT_EQ(l.selectedObjectId(), 0u);
    EXPECT_LT(l.m_gridTournaments.selectedRow(), 0);
    EXPECT_EQ(str(l.m_lblTableName.text()), "");
}

// An update of the selected tournament shows its comment, as plain text, with the markup of the
// server's words escaped in the rich-text tip; an update of another tournament leaves it.
TEST_F(MainLobbyNotificationsTest, TheSelectedTournamentsUpdateShowsItsCommentLiterally)
{
    ProbeLobby& l = setUpLobby();
    model.tournaments().applyTournamentsList({tournament(1, 'S'), tournament(2, 'S')}, 0, {});
    chooseMode(l.m_btnGtTourn, 10849);
    l.rebuildTournamentList();
    const std::int32_t row = l.m_tournamentList.rowOfTournament(1);
    l.m_gridTournaments.selectRow(row);
    l.applyListSelection(l.m_gridTournaments, row, -1, false);

    Poker::CTournamentInfoEx other = detailed(tournament(2, 'S'));
    other.m_specialPrizeDescription = u8("not mine");
    l.onTournamentInfoUpdated(other);
    EXPECT_EQ(str(l.m_lblComment.text()), "");

    Poker::CTournamentInfoEx mine = detailed(tournament(1, 'S'));
    mine.m_name = u8("Cup one");
    mine.m_specialPrizeDescription = u8("<b>Win</b> <img src=\"http://127.0.0.1:9/x.png\">");
    l.onTournamentInfoUpdated(mine);
    EXPECT_EQ(str(l.m_lblComment.text()), "<b>Win</b> <img src=\"http://127.0.0.1:9/x.png\">\n");
    EXPECT_TRUE(l.m_lblComment.isPlainTextOnly());
    // The tip shows the words as written: escaped once, never taken as markup.
    const std::string tip = str(l.m_lblComment.toolTip());
    EXPECT_NE(tip.find("&lt;b&gt;Win&lt;/b&gt; &lt;img src=&quot;http://127.0.0.1:9/x.png&quot;&gt;"), std::string::npos)
        << tip;
    EXPECT_EQ(tip.find("<img"), std::string::npos);
    EXPECT_EQ(tip.find("&amp;"), std::string::npos);
    savePicture(l, "lobby_comment.png");
    EXPECT_EQ(str(l.m_tournamentList.at(static_cast<std::size_t>(l.m_tournamentList.rowOfTournament(1))).m_name),
              "Cup one");

    mine.m_specialPrizeDescription = CStringUtf8();
    l.onTournamentInfoUpdated(mine);
    EXPECT_EQ(str(l.m_lblComment.text()), "\n");
    EXPECT_EQ(str(l.m_lblComment.toolTip()), "");

    // Unknown ids are dropped.
    l.onTournamentInfoUpdated(detailed(tournament(99, 'S')));
    EXPECT_EQ(l.m_tournamentList.records().size(), 2u);

}

// Every configuration puts the embedded promo banner back at its skin place and gives the
// container's banners the addresses the configuration names; the first, which opens the login,
// once the login is opened.
TEST_F(MainLobbyNotificationsTest, TheConfigurationPlacesThePromoBannerAgainAndPreparesTheContainersBanners)
{
    zad::test::IdleAppManagerHelper helper;
    zad::test::TemporaryAppHome home;
    ASSERT_TRUE(home.isValid());
    auto manager = std::make_unique<Poker::cc::CAppManager>(&helper, home.programDir(), home.runDir());
    zad::test::installPromoBannerStandIn();
    ProbeLobby& l = setUpLobby();
    ASSERT_NE(l.m_promoBannerPanel, nullptr);
    auto* banner = dynamic_cast<Poker::scl::IForm*>(l.m_promoBannerPanel.get());
    ASSERT_NE(banner, nullptr);
    banner->createChild(&l);
    Poker::scl::IWindow* window = l.m_promoBannerPanel->panelWindow();
    ASSERT_TRUE(window != nullptr && window->isValid());
    l.placePanel(l.m_promoBannerPanel.get(), false);
    const Poker::scl::CPosition placed = window->windowRect();
    window->setWindowRect(Poker::scl::CPosition(placed.x + 7, placed.y + 9, 30, 20));

    const struct
    {
        Poker::scl::IBanner* banner;
        const char* address;
    } containers[] = {{l.firstBanner(), "https://www.vantorpoker.com/banner-one"},
                      {l.secondBanner(), "https://www.vantorpoker.com/banner-two"}};
    for (const auto& c : containers)
    {
        ASSERT_NE(c.banner, nullptr);
        c.banner->configuredAddress = CStringUtf8(c.address);
    }
    ASSERT_TRUE(l.m_btnLogin.isValid());
    deliver(std::make_unique<CNotification>(Poker::cdm::NTClientConfigured, 0u));

    EXPECT_EQ(window->windowRect(), placed);
    // The first configuration opens the login: the pages wait for it, then come.
    for (const auto& c : containers)
        EXPECT_TRUE(c.banner->url.empty()) << str(c.banner->url);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    ASSERT_EQ(l.clicked.size(), 1u);
    for (const auto& c : containers)
    {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(str(c.banner->url).rfind(c.address, 0), 0u) << str(c.banner->url);
    }
    l.close(-1);
    lobby.reset();
    manager.reset();
}

// The first configuration clicks the login once per run; a text message panel needs bit 16;
// the filter changes refilter their own kind of list; a gone window hears nothing.
TEST_F(MainLobbyNotificationsTest, OneLoginClickPerRunAndFilterChangesRefilterTheirOwnKind)
{
    zad::test::IdleAppManagerHelper helper;
    zad::test::TemporaryAppHome home;
    ASSERT_TRUE(home.isValid());
    {
        auto manager = std::make_unique<Poker::cc::CAppManager>(&helper, home.programDir(), home.runDir());
        ProbeLobby& l = setUpLobby();
        l.m_btnLogin.create(l.form(), Poker::scl::CPosition(700, 10, 60, 20), u8("Login"),
                            Poker::scl::CFontDescription(), 0, 0, nullptr, nullptr);
        chooseMode(l.m_btnGtHoldem, 10842);
        EXPECT_FALSE(manager->loginDialogShown());
        for (int run = 0; run < 2; ++run)
        {
            deliver(std::make_unique<CNotification>(Poker::cdm::NTClientConfigured, 0u));
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
        EXPECT_TRUE(manager->loginDialogShown());
        ASSERT_EQ(l.clicked.size(), 1u);
        EXPECT_EQ(l.clicked[0], static_cast<Poker::scl::IButton*>(&l.m_btnLogin));

        // 64 refilters the cash list, 65 only a tournament list.
        l.m_tableList.records() = {cashTable(11, 'H', 'R'), cashTable(12, 'H', 'X')};
        l.m_tableList.view() = {0, 1};
        deliver(std::make_unique<CNotification>(Poker::cdm::NTTournamentsFilterChanged, 0u));
        EXPECT_EQ(shownTables(l), (std::vector<std::uint32_t>{11, 12}));
        deliver(std::make_unique<CNotification>(Poker::cdm::NTTablesFilterChanged, 0u));
        EXPECT_EQ(shownTables(l), std::vector<std::uint32_t>{11});

        // The set-up's menu bar asked for the currency menu too: only the notification counts here.
        l.currencyMenus = 0;
        deliver(std::make_unique<CNotification>(Poker::cdm::NTCurrencyList, 0u));
        EXPECT_EQ(l.currencyMenus, 1);
        l.close(-1);
        deliver(std::make_unique<CNotification>(Poker::cdm::NTCurrencyList, 0u));
        EXPECT_EQ(l.currencyMenus, 1);
        lobby.reset();
        manager.reset();
    }
}

// A lost lobby connection empties a tournament list; a lost game server takes only the tables
// of its game types, and only from a list that shows them; new exchange rates rebuild the list
// and apply the selection again with force.
TEST_F(MainLobbyNotificationsTest, LostConnectionsAndNewRatesRepairTheLists)
{
    ProbeLobby& l = setUpLobby();
    const auto lost = [](const char* tag, std::vector<std::uint32_t> gameTypes)
    {
        auto notification = std::make_unique<CNotification>(Poker::cdm::NTDisconnected, 0u);
        notification->setTag(u8(tag));
        notification->setIds(std::move(gameTypes));
        return notification;
    };
    chooseMode(l.m_btnGtHoldem, 10842);
    l.m_tableList.records() = {cashTable(11, 'H'), cashTable(12, 'H')};
    l.m_tableList.view() = {0, 1};
    deliver(lost("game", {'O'}));
    EXPECT_EQ(tableRecords(l), (std::vector<std::uint32_t>{11, 12}));
    deliver(lost("game", {'O', 'H'}));
    EXPECT_TRUE(l.m_tableList.records().empty());

    model.tournaments().applyTournamentsList({tournament(1, 'S'), tournament(2, 'S')}, 0, {});
    chooseMode(l.m_btnGtTourn, 10849);
    l.rebuildTournamentList();
    ASSERT_EQ(l.m_tournamentList.view().size(), 2u);
    const std::int32_t row = l.m_tournamentList.rowOfTournament(2);
    l.m_gridTournaments.selectRow(row);
    l.applyListSelection(l.m_gridTournaments, row, -1, false);
    l.m_selectedTournament.m_id = 2;
    deliver(std::make_unique<CNotification>(Poker::cdm::NTExchangeRates, 0u));
    EXPECT_EQ(l.selectedObjectId(), 2u);
    EXPECT_EQ(l.m_selectedTournament.m_id, 0u);  // the forced selection dropped the details
    EXPECT_TRUE(l.timerRuns(2000));

    deliver(lost("lobby", {}));
    EXPECT_TRUE(l.m_tournamentList.records().empty());
    EXPECT_FALSE(l.timerRuns(2001));
}

// A field of another holder type ends that notification's handling; the lobby goes on.
TEST_F(MainLobbyNotificationsTest, AWrongHolderEndsOneNotificationAndTheLobbyGoesOn)
{
    ProbeLobby& l = setUpLobby();
    Poker::CFieldDescriptor* fields[] = {
        new Poker::CValueFieldDescriptor<unsigned int>("tableId", "", 0u, 0),
        new Poker::CValueFieldDescriptor<unsigned int>("chatMessage", "", 7u, 0),
    };
    const Poker::CMessageDescriptor forged(0, u8("Chat"), 2, fields);
    {
        auto notification = std::make_unique<CNotification>(Poker::cdm::NTMessageReceived, 0u);
        notification->setMessage(std::make_unique<Poker::CMessage>(&forged, nullptr));
        deliver(std::move(notification));
    }
    EXPECT_TRUE(l.isValid());
    CStringUtf8 text;
    l.m_chatWindow.getText(text, 0, INT_MAX);
    EXPECT_EQ(str(text), "");
    // The set-up's menu bar asked for the currency menu too: only the notification counts here.
    l.currencyMenus = 0;
    deliver(std::make_unique<CNotification>(Poker::cdm::NTCurrencyList, 0u));
    EXPECT_EQ(l.currencyMenus, 1);
}

// The application object drives the real lobby: a currency list from the room makes it repair
// the lobby's cash filter and post the filters' change, on which the lobby filters its table
// list again.
TEST_F(MainLobbyNotificationsTest, ACurrencyListFromTheRoomRefiltersTheLobbysTableList)
{
    zad::test::TemporaryAppHome home;
    ASSERT_TRUE(home.isValid());
    Poker::common::CPokerConfiguration* config = Poker::common::CPokerConfiguration::instance();
    const bool simpleSocket = config->enableSimpleSocket();
    config->setEnableSimpleSocket(true);
    {
        zad::test::IdleAppManagerHelper helper;
        auto manager = std::make_unique<Poker::cc::CAppManager>(&helper, home.programDir(), home.runDir());
        manager->initDataModel(false);
        Poker::cdm::CClientDataModel& appModel = *manager->dataModel();
        auto shown = std::make_unique<ProbeLobby>(&appModel, manager->notificationPump());
        shown->createTopLevel(nullptr);
        shown->setupControls();
        shown->sink().setSink(shown.get());
        shown->m_btnGtHoldem.create(shown->form(), Poker::scl::CPosition(0, 0, 20, 10), CStringUtf8(),
                                    Poker::scl::CFontDescription(), 0x0B, 10842, nullptr, nullptr);
        shown->m_gameTypeTabs.select(&shown->m_btnGtHoldem);
        shown->switchLobbyMode();
        ASSERT_EQ(shown->lobbyMode(), 1);
        // The player's filter shows another money than the room's.
        TTFilterTables::instance().setMoneyTypeSelection(true, 'X');
        shown->m_tableList.records() = {cashTable(11, 'H', 'R'), cashTable(12, 'H', 'X')};
        shown->m_tableList.applyFilter(&TTFilterTables::instance());
        ASSERT_EQ(shownTables(*shown), std::vector<std::uint32_t>{12});

        zad::test::GameRoom room{{zad::test::RoomServerOptions{"lobby"}}};
        appModel.connectToLobby(Poker::cdm::CServerAddress("127.0.0.1", room.port("lobby")));
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 8000 && !appModel.lobbyServer().isConnected())
        {
            QCoreApplication::processEvents();
            QThread::msleep(10);
        }
        ASSERT_TRUE(room.waitForConnections("lobby", 1));
        appModel.lobbyServer().setOpened(true);
        appModel.lobbyServer().flushPending();
        manager->notificationPump()->release();

        using Info = Poker::CCurrencyInfo;
        auto list = zad::test::GameRoom::create("CurrencyList");
        auto& currencies =
            list->holderAs<Poker::CVecHolder<Info, Poker::CSerializer<Poker::ISerializable>>>("currencies");
        Info dollar;
        dollar.setId(1);
        dollar.setMt('R');
        dollar.setAlias("mt.money-01");
        dollar.setFormat("%1");
        dollar.setFlags(Info::kActive | Info::kAllowTableCreation | Info::kRealMoney);
        currencies.append(dollar);
        room.push("lobby", std::move(list));

        clock.restart();
        while (clock.elapsed() < 8000 && shownTables(*shown) != std::vector<std::uint32_t>{11})
        {
            manager->notificationPump()->work();
            QCoreApplication::processEvents();
            QThread::msleep(10);
        }
        EXPECT_EQ(shownTables(*shown), std::vector<std::uint32_t>{11}) << room.lastMessagesText();
        EXPECT_EQ(TTFilterTables::instance().m_moneyType, 'R');
        EXPECT_GE(shown->currencyMenus, 1);
        shown->close(-1);
        shown.reset();
        manager.reset();
    }
    config->setEnableSimpleSocket(simpleSocket);
}

bool spinUntil(Poker::cdm::CClientDataModel&, Poker::cc::CNotificationPump& pump,
               const std::function<bool()>& done, int milliseconds = 8000)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds)
    {
        pump.work();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        if (done())
            return true;
        QThread::msleep(5);
    }
    return done();
}

// The scripted room drives the lobby: table lists per mode, a closed table, a game server going
// down, the lobby chat, a tournament's details and the tickets of a registration.
class MainLobbyRoomTest : public MainLobbyNotificationsTest
{
protected:
    void SetUp() override
    {
        MainLobbyNotificationsTest::SetUp();
        config = Poker::common::CPokerConfiguration::instance();
        simpleSocket = config->enableSimpleSocket();
        config->setEnableSimpleSocket(true);
        zad::test::RoomServerOptions lobbyServer = zad::test::RoomScript::lobbyServer();
        lobbyServer.tls = false;
        zad::test::RoomServerOptions game{"game1"};
        game.tls = false;
        room = std::make_unique<zad::test::GameRoom>(std::vector<zad::test::RoomServerOptions>{lobbyServer, game});
        zad::test::RoomScriptOptions options;
        zad::test::ScriptTable table;
        for (const auto& [id, type] : std::vector<std::pair<std::uint32_t, char>>{{101, 'H'}, {102, 'O'}, {103, 'H'}})
        {
            table.id = id;
            table.gameType = type;
            options.tables.push_back(table);
        }
        zad::test::ScriptTournament cup;
        cup.id = 501;
        cup.name = "Room cup";
        options.tournaments.push_back(cup);
        cup.id = 502;
        cup.name = "Second cup";
        options.tournaments.push_back(cup);
        script = std::make_unique<zad::test::RoomScript>(*room, http, options);
        script->installLogin();
        script->installLobbyLists();
        pump.release();
        model.connectToLobby(Poker::cdm::CServerAddress("127.0.0.1", room->port("lobby")));
        model.login("alice", "s3cret", "", '_', nullptr);
        ASSERT_TRUE(spinUntil(model, pump, [this] {
            return model.loginState().isLoggedIn() && model.loginState().isConfigured() &&
                   static_cast<bool>(model.gameServers().getAppServer()) &&
                   model.gameServers().getAppServer()->isConnected();
        })) << room->lastMessagesText();
    }
    void TearDown() override
    {
        if (lobby)
        {
            lobby->close(-1);
            lobby.reset();
        }
        script.reset();
        room.reset();
        config->setEnableSimpleSocket(simpleSocket);
        MainLobbyNotificationsTest::TearDown();
    }

    Poker::common::CPokerConfiguration* config = nullptr;
    bool simpleSocket = false;
    std::unique_ptr<zad::test::GameRoom> room;
    zad::test::HttpServer http;
    std::unique_ptr<zad::test::RoomScript> script;
};

TEST_F(MainLobbyRoomTest, TableListsPerModeAClosedTableAndAGameServerGoingDown)
{
    ProbeLobby& l = setUpLobby();
    chooseMode(l.m_btnGtHoldem, 10842);
    ASSERT_TRUE(spinUntil(model, pump, [&] { return tableRecords(l) == std::vector<std::uint32_t>{101, 103}; }))
        << room->lastMessagesText();

    // Each mode switch ends with the connection display, which asks the cash list again: its
    // answer is let in before the list is changed by hand.
    spinUntil(model, pump, [] { return false; }, 500);
    ASSERT_EQ(tableRecords(l), (std::vector<std::uint32_t>{101, 103}));

    // An Omaha list while Hold'em is shown takes the Omaha tables out and does not refill.
    l.m_tableList.records().push_back(cashTable(777, 'O'));
    l.m_tableList.removeAt(0);
    const std::vector<std::uint32_t> before = tableRecords(l);
    void* requester = static_cast<Poker::gui::IPokerDialog*>(&l);
    model.requestTablesList('O', true, requester, false);
    ASSERT_TRUE(spinUntil(model, pump, [&] {
        const std::vector<Poker::CTableInfo>& records = l.m_tableList.records();
        return std::none_of(records.begin(), records.end(),
                            [](const Poker::CTableInfo& table) { return table.m_id == 777; });
    }));
    EXPECT_EQ(tableRecords(l).size(), before.size() - 1);

    // The Omaha games list takes it in.
    chooseMode(l.m_btnGtOmahaFamily, 10830);
    ASSERT_EQ(l.lobbyMode(), LobbyMode::OmahaGames);
    l.m_tableList.clear();
    model.requestTablesList('O', true, requester, false);
    EXPECT_TRUE(spinUntil(model, pump, [&] { return tableRecords(l) == std::vector<std::uint32_t>{102}; }));

    // A closed table leaves the list; the selection on the last row moves up.
    chooseMode(l.m_btnGtHoldem, 10842);
    ASSERT_TRUE(spinUntil(model, pump, [&] { return shownTables(l).size() == 2u; }));
    // No list reply may bring the closed table back while the test looks.
    l.killTimer(2001);
    spinUntil(model, pump, [] { return false; }, 300);
    ASSERT_EQ(shownTables(l).size(), 2u);
    const std::int32_t last = 1;
    const std::uint32_t closedId = shownTables(l)[1];
    l.m_gridGameTables.selectRow(last);
    l.applyListSelection(l.m_gridGameTables, last, -1, false);
    l.playerLists.clear();
    auto closed = zad::test::GameRoom::create("TableClosed");
    closed->uintHolder("tableId").setValue(closedId);
    room->push("lobby", std::move(closed));
    ASSERT_TRUE(spinUntil(model, pump, [&] { return shownTables(l).size() == 1u; }));
    ASSERT_FALSE(l.playerLists.empty());
    EXPECT_FALSE(l.playerLists.back());
    EXPECT_TRUE(l.timerRuns(2000));

    // A game server going down shows the mode again, which forgets the selected object; the
    // lobby's own changes nothing here.
    l.m_gridGameTables.clearSelection();
    l.m_selectedTournamentId = 4242;
    room->push("lobby", zad::test::GameRoom::create("ServerDown"));
    spinUntil(model, pump, [] { return false; }, 500);
    EXPECT_EQ(l.selectedObjectId(), 4242u);
    room->push("game1", zad::test::GameRoom::create("ServerDown"));
    EXPECT_TRUE(spinUntil(model, pump, [&] { return l.selectedObjectId() == 0u; }));
}

TEST_F(MainLobbyRoomTest, LobbyChatATournamentsDetailsAndTheTicketsOfARegistration)
{
    ProbeLobby& l = setUpLobby();
    using Lines = Poker::CVectorFieldDescriptor<Poker::CChatMessageInfo>::Holder;
    const auto chat = [](std::uint32_t tableId, const std::vector<std::string>& texts)
    {
        auto message = zad::test::GameRoom::create("Chat");
        message->uintHolder("tableId").setValue(tableId);
        auto& lines = message->holderAs<Lines>("chatMessage");
        for (const std::string& text : texts)
        {
            Poker::CChatMessageInfo line;
            line.m_creationTime = u8("2030-01-02 03:04:05");
            line.m_author = u8("bob");
            line.m_message = u8(text);
            lines.append(line);
        }
        return message;
    };
    room->push("lobby", chat(5, {"table talk"}));
    room->push("lobby", chat(0, {"hello", "<img src=\"http://127.0.0.1:9/x.png\">", "bye"}));
    const std::string time = str(l.formatTime(u8("2030-01-02 03:04:05"), QString()));
    const std::string expected = "[" + time + "] hello\n[" + time + "] <img src=\"http://127.0.0.1:9/x.png\">\n[" +
                                 time + "] bye\n";
    CStringUtf8 text;
    ASSERT_TRUE(spinUntil(model, pump, [&] {
        l.m_chatWindow.getText(text, 0, INT_MAX);
        return str(text).find("bye") != std::string::npos;
    }));
    std::string plain = str(text);
    plain.erase(std::remove(plain.begin(), plain.end(), '\r'), plain.end());
    // The document separates its paragraphs with U+2029.
    for (std::size_t at = plain.find("\xE2\x80\xA9"); at != std::string::npos; at = plain.find("\xE2\x80\xA9"))
        plain.replace(at, 3, "\n");
    while (!plain.empty() && plain.front() == '\n')
        plain.erase(plain.begin());
    EXPECT_EQ(plain, expected);
    EXPECT_EQ(plain.find("table talk"), std::string::npos);
    CStringUtf8 html;
    l.m_chatWindow.getHtml(html);
    EXPECT_EQ(str(html).find("<img"), std::string::npos);
    EXPECT_NE(str(html).find("font-weight"), std::string::npos);
    savePicture(l, "lobby_chat.png");

    // The tournament's details reach the lobby's selected tournament.
    chooseMode(l.m_btnGtTourn, 10849);
    // The room lists every type for type 0.
    model.requestTournamentsList(0, static_cast<Poker::gui::IPokerDialog*>(&l));
    ASSERT_TRUE(spinUntil(model, pump, [&] { return l.m_tournamentList.rowOfTournament(501) >= 0; }))
        << room->lastMessagesText();
    const std::int32_t row = l.m_tournamentList.rowOfTournament(501);
    l.m_gridTournaments.selectRow(row);
    l.applyListSelection(l.m_gridTournaments, row, -1, false);
    model.requestLobbyTournamentInfo(501, static_cast<Poker::gui::IPokerDialog*>(&l));
    EXPECT_TRUE(spinUntil(model, pump, [&] { return l.m_selectedTournament.m_id == 501u; }))
        << room->lastMessagesText();

    // The tickets answer the lobby's request: for another tournament nothing is registered.
    zad::test::RoomRule tickets = zad::test::RoomRule::on("GrantTicketListForTournamentRequest");
    tickets.withReply([](const zad::test::RoomMessage& request) {
        auto reply = zad::test::GameRoom::create("GrantTicketListForTournamentResponse");
        reply->uintHolder("srcMsgId").setValue(request.id);
        Poker::CGrantTicketInfo ticket;
        ticket.m_id = 9;
        ticket.m_status = 'A';
        reply->holderAs<Poker::CVectorFieldDescriptor<Poker::CGrantTicketInfo>::Holder>("items").append(ticket);
        return reply;
    });
    room->addRule(tickets);
    l.m_ticketRequestTournamentId = 502;
    l.m_ticketRequestContext = 2;
    model.requestGrantTicketListForTournament(501, static_cast<Poker::gui::IPokerDialog*>(&l));
    EXPECT_TRUE(room->waitFor("", "GrantTicketListForTournamentRequest", {}, 5000)) << room->lastMessagesText();
    spinUntil(model, pump, [] { return false; }, 500);
    EXPECT_TRUE(l.registered.empty());
    EXPECT_EQ(l.m_ticketRequestTournamentId, 502);

    l.m_ticketRequestTournamentId = 501;
    model.requestGrantTicketListForTournament(501, static_cast<Poker::gui::IPokerDialog*>(&l));
    ASSERT_TRUE(spinUntil(model, pump, [&] { return !l.registered.empty(); })) << room->lastMessagesText();
    EXPECT_EQ(l.registered, std::vector<std::uint32_t>{501});
    EXPECT_EQ(l.ticketCounts, std::vector<std::size_t>{1});
    EXPECT_EQ(l.entryCounts, std::vector<std::uint32_t>{2});
    EXPECT_EQ(l.m_ticketRequestTournamentId, 0);
}

}  // namespace

}  // namespace zad_main_lobby_notifications_test
