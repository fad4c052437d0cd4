/*
 * Puts a tournament and its players into a model, builds the lobby's players panel over it and
 * checks what the registered, results and bounty lists show. The typed tests run once for each of
 * the two back ends, while the plain fixture tests name their back end themselves. Data goes into
 * the model before the panel is made; a later change reaches the lists only when a notification
 * for it is handed to the panel's dialog. The last fixture adds a scripted game server, so that a
 * request for a player's tables and its answer make the whole round trip. The drawing test at the
 * end looks for colours in a grabbed picture of the list.
 */
#include "tournaments/lobby/tournament_lobby_players_panel.h"

#include <QColor>
#include <QTableView>

#include "config/text_utils.h"
#include "datamodel/notification_types.h"
#include "protocol/core/vector_field_descriptor.h"
#include "scl/colour_word.h"
#include "scl/qt_custom_table_view.h"
#include "tests/tournaments/lobby/panel_fixture.h"
#include "utils/skinned/text_formatter.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_tournament_lobby_players_panel_test
{

namespace
{

using namespace lobbytest;

template <typename BackEnd>
class PlayersPanelTest : public PlayersPanelFixture
{
};
using BackEnds = ::testing::Types<WidgetsBackEnd, QuickBackEnd>;
TYPED_TEST_SUITE(PlayersPanelTest, BackEnds);

TEST(PlayersPanelFactoryTest, KindsZeroAndOneMakeAPanelOtherKindsNone)
{
    // QApplication keeps a reference to argc and the argv pointer for as long as it lives, so
    // these must be static and not locals that end with the test.
    static int argc = 1;
    static char name[] = "test_tournaments_lobby";
    static char* argv[] = {name, nullptr};
    // Qt allows one application object per process, so one is created only when no earlier test
    // has done so.
    if (QCoreApplication::instance() == nullptr)
        new QApplication(argc, argv);
    // 2 and -1 lie just outside the accepted kinds 0 and 1 on either side; the factory answers
    // them with null.
    EXPECT_EQ(ITournamentLobbyPlayersPanel::createInstance(2, nullptr, nullptr, 1, ""), nullptr);
    EXPECT_EQ(ITournamentLobbyPlayersPanel::createInstance(-1, nullptr, nullptr, 1, ""), nullptr);
    for (std::int32_t kind : {0, 1})
    {
        // The factory hands back a raw pointer that the caller owns, hence the unique_ptr.
        std::unique_ptr<ITournamentLobbyPlayersPanel> panel(
            ITournamentLobbyPlayersPanel::createInstance(kind, nullptr, nullptr, 77, ""));
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->tournamentId, 77u);
        EXPECT_EQ(str(panel->dialog().getSkinNodeName()), "/tournamentplayerspanel");
        ASSERT_NE(panel->caption, nullptr);
        // The caption window reports the same kind that the factory was given, which shows that
        // the panel's children are built for the same back end as the panel.
        EXPECT_EQ(dynamic_cast<Poker::scl::IWindow*>(panel->caption.get())->kind(), kind);
    }
    // A node name that is not empty replaces the default node seen in the loop above.
    std::unique_ptr<ITournamentLobbyPlayersPanel> named(
        ITournamentLobbyPlayersPanel::createInstance(0, nullptr, nullptr, 77, "/lobby/players_panel"));
    EXPECT_EQ(str(named->dialog().getSkinNodeName()), "/lobby/players_panel");
}

TYPED_TEST(PlayersPanelTest, TheModeChoosesTheListAndTheCaption)
{
    // An empty node keeps the fixture's default skin node. The letter in `list` is the one the
    // fixture's shownList answers, with '-' for no list at all.
    struct Case
    {
        const char* what;
        std::int32_t state;
        std::uint32_t flags;
        bool prize;
        std::int32_t knockout;
        const char* node;
        char list;
        const char* caption;
    };
    // State, flags, prize and knock-out decide together. A cancelled tournament shows 'P', a prize
    // turns that into 'R', and a knock-out turns the 'R' into 'B'. Two rows hold the 'B' back: a
    // skin node without a bounty list, and registration with initial funds shown, where the list
    // stays 'R' although it is a knock-out.
    const Case cases[] = {
        {"announced: no list", 'A', 0, false, 0, "", '-', "Registration not open yet"},
        {"registering", 'G', 0, false, 0, "", 'P', "Registered: 7"},
        {"registering with initial funds shown", 'G', kShowInitialFunds, false, 0, "", 'R', "Registered: 7"},
        {"seating with initial funds shown", 'S', kShowInitialFunds, false, 0, "", 'R', "Playing: 5"},
        {"seating", 'S', 0, false, 0, "", 'P', "Playing: 5"},
        {"cancelled without prizes", 'C', 0, false, 0, "", 'P', "Registered: 7"},
        {"cancelled with a prize", 'C', 0, true, 0, "", 'R', "Registered: 7"},
        {"running", 'R', 0, false, 0, "", 'R', "Playing: 5"},
        {"done", 'D', 0, false, 0, "", 'R', "Entries: 7"},
        {"unfinished", 'U', 0, false, 0, "", 'P', "Entries: 7"},
        {"running knock-out", 'R', 0, false, 1, "", 'B', "Playing: 5"},
        {"running knock-out without the bounty list", 'R', 0, false, 1, "/plain_players_panel", 'R', "(none)"},
        {"cancelled knock-out with a prize", 'C', 0, true, 1, "", 'B', "Registered: 7"},
        {"registering knock-out with initial funds shown", 'G', kShowInitialFunds, false, 1, "", 'R',
         "Registered: 7"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        this->setTournament(c.state, c.flags, c.knockout);
        CPlayerInTournamentInfo winner = entry(2, "bob", 0, 1, true);
        // A secondary prize of 10 is enough to count as a prize; no main prize is set here.
        winner.m_secondPrizeAmount = c.prize ? 10 : 0;
        this->setPlayers({entry(1, "amy", 300), winner, entry(3, "cid", 200)});
        // The base class depends on the template parameter here, so the call needs `this->`, and
        // `template` so that the `<` is not read as a comparison.
        ITournamentLobbyPlayersPanel* panel = this->template makePanel<TypeParam>(c.node);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(this->shownList(*panel), c.list);
        EXPECT_EQ(this->captionText(*panel), c.caption);
        // The two lists that are not shown must also be empty. For case 'B' the counts are P 0, R
        // 0 and B 3; for '-' all three are 0.
        for (char list : {'P', 'R', 'B'})
        {
            const std::int32_t expected = list == c.list ? 3 : 0;
            EXPECT_EQ(panel->getRowCount(this->listOf(*panel, list)), expected) << list;
        }
    }
}

// Every list shows a player's marked-up name as the text it is.
TEST_F(PlayersPanelFixture, MarkedUpNamesAreShownAsTheirText)
{
    struct Case
    {
        std::int32_t state;
        std::int32_t knockout;
        char list;
    };
    // One state for each list: registering, running, and running as a knock-out.
    for (const Case& c : {Case{'G', 0, 'P'}, Case{'R', 0, 'R'}, Case{'R', 1, 'B'}})
    {
        SCOPED_TRACE(c.list);
        setTournament(c.state, 0, c.knockout);
        setPlayers({entry(1, kMarkedUpName, 300)});
        ITournamentLobbyPlayersPanel* panel = makePanel<WidgetsBackEnd>();
        ASSERT_NE(panel, nullptr);
        // This has to hold first, or the check below would read a list that is not in use.
        ASSERT_EQ(shownList(*panel), c.list);
        EXPECT_TRUE(shownLiterally(listOf(*panel, c.list), 0, "player", kMarkedUpName));
    }
}

TYPED_TEST(PlayersPanelTest, CellTextsNameEntriesRanksChipsAndBounties)
{
    this->setTournament('R', 0, 1);
    // Player 9 has three entries with chips 100, 200 and 300. The entry index counts from 0 but is
    // shown from 1, so index 2 of 3 reads "multi (3 of 3)".
    std::vector<CPlayerInTournamentInfo> rows;
    for (std::uint32_t i = 0; i < 3; ++i)
    {
        CPlayerInTournamentInfo e = entry(9, "multi", 100 * (i + 1));
        e.m_plEntryIdx = i;
        e.m_entryCnt = 3;
        rows.push_back(e);
    }
    CPlayerInTournamentInfo tricky = entry(8, "%2 of %3", 50);
    tricky.m_entryCnt = 2;
    // The tournament's bounty value of 100, set further down, is added to this reward. max - 5 +
    // 100 would be 95 past the largest int64, so the cell must show the maximum itself.
    tricky.m_bntyKnockoutReward = std::numeric_limits<std::int64_t>::max() - 5;
    tricky.m_bounty = true;
    rows.push_back(tricky);
    CPlayerInTournamentInfo out = entry(7, "gone", 0, 4, true);
    // With no main prize and no chips, the 250 of knock-out prize money is the only amount this
    // player has to show.
    out.m_mainPrizeAmount = 0;
    out.m_bntyPrize = 250;
    rows.push_back(out);
    this->setPlayers(rows);
    // The record is read back, changed and applied again so that the state and knock-out mode set
    // at the top stay as they are. It happens before the panel is made, so the panel starts with
    // the bounty in place.
    CTournamentInfoEx record = this->model->tournaments().getTournamentInfo(kTournament);
    record.m_bntyUseBounty = 1;
    record.m_bntyBountyValue = 100;
    this->model->tournaments().applyTournamentInfoEx(record);

    ITournamentLobbyPlayersPanel* panel = this->template makePanel<TypeParam>();
    ASSERT_NE(panel, nullptr);
    Poker::scl::CGrid& list = panel->bountyList;
    ASSERT_EQ(panel->getRowCount(list), 5);
    // The bounty list's default order is the prize column, descending.
    std::map<std::string, std::string> byName;
    std::vector<std::string> ranks;
    // Bounties are keyed by the shown name, so those checks don't depend on the row order, while
    // the ranks are collected in row order because their order is what is tested.
    for (std::int32_t row = 0; row < 5; ++row)
    {
        byName[this->cell(list, row, "player")] = this->cell(list, row, "bounty");
        ranks.push_back(this->cell(list, row, "rank"));
    }
    // count() leaves the map alone, whereas operator[] would add an empty entry for a missing
    // name.
    EXPECT_EQ(byName.count("multi (1 of 3)"), 1u);
    EXPECT_EQ(byName.count("multi (2 of 3)"), 1u);
    EXPECT_EQ(byName.count("multi (3 of 3)"), 1u);
    // A nick that looks like a template stays as it is.
    ASSERT_EQ(byName.count("%2 of %3 (1 of 2)"), 1u);
    // The still-playing bounty sum saturates instead of wrapping.
    EXPECT_EQ(byName["%2 of %3 (1 of 2)"],
              str(Poker::utils::formatAmountInCurrentCurrency(std::numeric_limits<std::int64_t>::max(), 'P', true,
                                                              true, false)));
    EXPECT_EQ(byName["gone"], str(Poker::utils::formatAmountInCurrentCurrency(250, 'P', true, true, false)));
    // Ranks: the chips order of the players still in, the one out last.
    EXPECT_EQ(ranks, (std::vector<std::string>{"1", "2", "3", "4", "5"}));
    // Entry index 2 has the most chips, 100 * (2 + 1) = 300, so it leads the list. For a player
    // still in, the prize column shows those chips.
    EXPECT_EQ(this->cell(list, 0, "player"), "multi (3 of 3)");
    EXPECT_EQ(this->cell(list, 0, "prize"), str(Poker::utils::formatAmountInCurrentCurrency(300, 'T', true, true, false)));
    EXPECT_EQ(this->cell(list, 4, "player"), "gone");
    // Out of range rows and other grids answer nothing.
    EXPECT_EQ(this->cell(list, 5, "player"), "");
    EXPECT_EQ(this->cell(list, -1, "player"), "");
}

TYPED_TEST(PlayersPanelTest, RowColoursIconsAndMarks)
{
    // Marks and notes are looked up by player id. Both belong to player 11 and are set before the
    // panel is made, since it registers them as icons and tool tips.
    this->app.marks[11] = 0xFF00FF00u;
    this->app.notes[11] = "<b>fish</b>";
    this->setTournament('G');
    CPlayerInTournamentInfo self = entry(kSelf, "me", 10);
    // The user's own entry carries a bounty too, so a missing knock-out icon on that row can only
    // come from the row being the user's.
    self.m_bounty = true;
    CPlayerInTournamentInfo pro = entry(11, "pro", 20);
    pro.m_pro = true;
    pro.m_proColor = 0x102030;
    pro.m_bounty = true;
    pro.m_playerCountryId = 5;
    CPlayerInTournamentInfo plain = entry(12, "plain", 30);
    plain.m_playerCountryId = 99;
    this->setPlayers({self, pro, plain});
    CTournamentInfoEx record = this->model->tournaments().getTournamentInfo(kTournament);
    record.m_bntyUseBounty = 1;
    record.m_bntyBountyValue = 100;
    this->model->tournaments().applyTournamentInfoEx(record);

    ITournamentLobbyPlayersPanel* panel = this->template makePanel<TypeParam>();
    ASSERT_NE(panel, nullptr);
    Poker::scl::CGrid& list = panel->registeredList;
    // Rows follow the list's sort order, so each player's row is looked up by id through the
    // panel's own player vector.
    std::map<std::uint32_t, std::int32_t> rowOf;
    for (std::int32_t row = 0; row < 3; ++row)
        rowOf[panel->players[static_cast<std::size_t>(row)].m_id] = row;
    // A colour that nothing else here uses, so a cell that returns it has clearly been left at the
    // caller's default.
    const std::uint32_t fallback = 0xFF123456u;
    // The skin's own-row colour wins; the bad inactive colour keeps the default.
    EXPECT_EQ(panel->getCellTextColor(list, rowOf[kSelf], 0, fallback), 0xFFC05020u);
    // The same player asked about through the results list gets the built-in default, so the
    // skin's own-row colour holds for one list and not for the whole panel.
    EXPECT_EQ(panel->getCellTextColor(panel->resultsList, rowOf[kSelf], 0, fallback),
              ITournamentLobbyPlayersPanel::kDefaultUserColor);
    // The defaults on screen: orange for the user's rows, grey for eliminated players.
    EXPECT_EQ(Poker::scl::colourFromWord(ITournamentLobbyPlayersPanel::kDefaultUserColor), QColor(0xFF, 0x6A, 0x36));
    EXPECT_EQ(Poker::scl::colourFromWord(ITournamentLobbyPlayersPanel::kDefaultInactiveColor), QColor(0xAA, 0xA6, 0xA3));
    // The record keeps red and blue the other way round from the grid's colour words: the bytes 10
    // 20 30 come back as 30 20 10.
    EXPECT_EQ(panel->getCellTextColor(list, rowOf[11], 0, fallback), swapRedBlue(0x102030));
    EXPECT_EQ(panel->getCellTextColor(list, rowOf[12], 0, fallback), fallback);
    // A skin colour that can't be used leaves no entry for the list in this map.
    EXPECT_EQ(panel->inactiveRowColors.count(ITournamentLobbyPlayersPanel::kRegisteredListId), 0u);

    // Gives the icon names of one cell in drawing order, so the comparisons below check the order
    // as well: the knock-out icon comes before the player's mark.
    auto names = [&](std::uint32_t id, const char* column) {
        std::vector<std::string> out;
        for (const auto& item : panel->getCellIcons(list, rowOf[id], column))
            out.push_back(str(item.name));
        return out;
    };
    // Never a knock-out mark on the user's own row.
    EXPECT_EQ(names(kSelf, "player"), std::vector<std::string>{});
    EXPECT_EQ(names(11, "player"), (std::vector<std::string>{"knockout", "player-11"}));
    EXPECT_EQ(names(11, "country-flag"), std::vector<std::string>{"DE"});
    EXPECT_EQ(names(12, "country-flag"), std::vector<std::string>{"??"});
    EXPECT_EQ(str(panel->getCellToolTip(list, rowOf[11], "country-flag")), "Germany");
    // The marked player's name makes room for the mark.
    EXPECT_EQ(this->cell(list, rowOf[11], "player"), str(panel->dialog().getString(
                                                          "dlg.tournament-lobby.player-label-icon-offset")) + "pro");

    // The mark and the flags are registered as icons, the note as the mark's tool tip.
    const Poker::scl::CGridCellData* mark = list.findImage("player-11");
    // The name is "player-" and the player id, the same one the cell's icon list uses to refer to
    // this image.
    ASSERT_NE(mark, nullptr);
    // The date in the skin's format, its fields in the locale's order.
    EXPECT_EQ(str(mark->text).rfind("<b>fish</b> (", 0), 0u) << str(mark->text);
    EXPECT_NE(str(mark->text).find("2026)"), std::string::npos) << str(mark->text);
    EXPECT_NE(list.findImage("DE"), nullptr);
    EXPECT_NE(list.findImage("??"), nullptr);
    EXPECT_EQ(panel->resultsList.findImage("DE"), nullptr) << "the results list has no flag column";
}

TYPED_TEST(PlayersPanelTest, SelectionWaitsHalfASecondAndSendsNothingWhileDisconnected)
{
    this->setTournament('R');
    this->setPlayers({entry(1, "amy", 300), entry(2, "bob", 200)});
    ITournamentLobbyPlayersPanel* panel = this->template makePanel<TypeParam>();
    ASSERT_NE(panel, nullptr);
    Poker::scl::IWindow& window = panel->window();
    Poker::scl::CGrid& list = panel->resultsList;
    // The new row comes before the old one in the arguments, and -1 means no row. The selected
    // player is recorded at once; only the request waits for the timer.
    panel->onSelChange(list, 0, -1);
    const Poker::scl::CTimer* first = window.timer(ITournamentLobbyPlayersPanel::kSelectionTimerId);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(panel->selectedPlayerId, panel->players[0].m_id);
    // The same entry again starts nothing new.
    panel->onSelChange(list, 0, 0);
    // The same timer object shows that the running pause was neither dropped nor replaced.
    EXPECT_EQ(window.timer(ITournamentLobbyPlayersPanel::kSelectionTimerId), first);
    // The pause runs out: the tournament's server is not connected, so nothing goes.
    window.onTimer(window.timer(ITournamentLobbyPlayersPanel::kSelectionTimerId));
    EXPECT_EQ(window.timer(ITournamentLobbyPlayersPanel::kSelectionTimerId), nullptr);
    // 0 stands for no request under way. The double click below must leave it at 0 as well, and
    // must not leave openOnReply set, since no answer would come to use it.
    EXPECT_EQ(panel->pendingRequestId, 0u);
    panel->onCellDoubleClick(list, 0, 0);
    EXPECT_EQ(panel->pendingRequestId, 0u);
    EXPECT_FALSE(panel->openOnReply);
    // No row clears the selection.
    panel->onSelChange(list, -1, 0);
    // 0 is the id for "nobody selected", and the waiting timer goes together with the selection.
    EXPECT_EQ(panel->selectedPlayerId, 0u);
    EXPECT_EQ(window.timer(ITournamentLobbyPlayersPanel::kSelectionTimerId), nullptr);
}

TEST_F(PlayersPanelFixture, TheListIsRefreshedOnlyByThisTournamentsNotifications)
{
    setTournament('G');
    setPlayers({entry(1, "amy", 300)});
    ITournamentLobbyPlayersPanel* panel = makePanel<WidgetsBackEnd>();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->players.size(), 1u);
    // The row count the panel last loaded, which falls behind the model whenever a notification is
    // ignored.
    std::size_t expected = 1;
    struct Case
    {
        std::int32_t type;
        std::uint32_t objectId;
        bool refreshes;
    };
    // The three ignored cases come first and let the model grow from 1 row to 4 while the panel
    // stays at 1; the fourth case then takes the panel straight to 5. The third uses this
    // tournament's number on a table notification, so the type has to be checked as well as the
    // id. The rules notification carries object 0 and still refreshes.
    const Case cases[] = {
        {Poker::cdm::NTTournamentChanged, kTournament + 1, false},
        {Poker::cdm::NTTournamentResults, kTournament + 1, false},
        {Poker::cdm::NTTableChanged, kTournament, false},
        {Poker::cdm::NTTournamentResults, kTournament, true},
        {Poker::cdm::NTTournamentChanged, kTournament, true},
        {Poker::cdm::NTTableOrTournamentClosed, kTournament, true},
        {Poker::cdm::NTRulesConfig, 0, true},
    };
    // Ids start at 2 because "amy" already has 1.
    std::uint32_t next = 2;
    for (const Case& c : cases)
    {
        // setPlayers gets the complete list, so the new player is appended to what the model holds
        // now.
        std::vector<CPlayerInTournamentInfo> rows = model->tournaments().getTournamentPlayers(kTournament);
        rows.push_back(entry(next++, "late", 10));
        setPlayers(rows);
        panel->dialog().handleNotification(Poker::cdm::CNotification(c.type, c.objectId));
        if (c.refreshes)
            expected = rows.size();
        EXPECT_EQ(panel->players.size(), expected) << c.type << " " << c.objectId;
        EXPECT_EQ(panel->getRowCount(panel->registeredList), static_cast<std::int32_t>(expected));
    }
}

// The tournament's game server in a scripted room: GetPlayerTables goes there and its answer comes
// back through the data model.
class PlayersPanelRoomTest : public PlayersPanelFixture
{
protected:
    void SetUp() override
    {
        PlayersPanelFixture::SetUp();
        // The setting is global to the process. Its old value is saved for TearDown, and it is
        // switched on before the server connection is created.
        m_simple = Poker::common::CPokerConfiguration::instance()->enableSimpleSocket();
        Poker::common::CPokerConfiguration::instance()->setEnableSimpleSocket(true);
        // Entry 1 of player 2 sits at table 61 of this tournament; table 62 belongs to another one.
        room.addRule(zad::test::RoomRule::on("GetPlayerTables").withReply([](const zad::test::RoomMessage& asked) {
            auto reply = zad::test::GameRoom::create("PlayerTables");
            // The answer repeats the id of the request, which is how it is matched to the panel's
            // pending request.
            zad::test::GameRoom::setField(*reply, "srcMsgId", std::to_string(asked.id));
            zad::test::GameRoom::setField(*reply, "playerId", asked.field("playerId"));
            auto& list = reply->holderAs<Poker::CVectorFieldDescriptor<Poker::CTableInfo>::Holder>("tables");
            zad::test::GameRoom::setListLength(*reply, "tables", 0);
            // The tables run parallel to the entry indexes set below, giving (62, 1), (61, 0) and
            // (61, 1). The first has the right entry in the wrong tournament, the second the right
            // tournament with the wrong entry; only the third fits both.
            for (std::uint32_t id : {62u, 61u, 61u})
            {
                Poker::CTableInfo table;
                table.m_id = id;
                table.m_tour = id == 61 ? kTournament : 900;
                list.append(table);
            }
            zad::test::GameRoom::setList(*reply, "playerEntryIdxs", {"1", "0", "1"});
            return reply;
        }));
        server = model->gameServers().createServer(Poker::cdm::CServerAddress("127.0.0.1", room.port("game1")),
                                                   kTournament, true, false);
        // Polls for up to 500 * 10 ms = 5 seconds and goes on as soon as the connection is up. If
        // it never comes up, the assertion ends SetUp and the test body is not run.
        for (int i = 0; i < 500 && !server->isConnected(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_TRUE(server->isConnected());
        server->setOpened(true);
        server->flushPending();
        setTournament('R');
        CPlayerInTournamentInfo second = entry(2, "bob", 200);
        // Index 1 of 2 is the second entry, the one the answer seats at table 61.
        second.m_plEntryIdx = 1;
        second.m_entryCnt = 2;
        setPlayers({entry(1, "amy", 300), second});
    }
    void TearDown() override
    {
        // The reference to the server is given up while the base fixture is still standing; the
        // global socket setting goes back last.
        server = Poker::cdm::CServerRef();
        PlayersPanelFixture::TearDown();
        Poker::common::CPokerConfiguration::instance()->setEnableSimpleSocket(m_simple);
    }

    // Waits for the answer to `request` and hands the model's notifications to the panel.
    void deliverAnswer(std::uint32_t request)
    {
        // Stays true once the wanted answer has been met, while the inner loop still empties the
        // queue. Every notification taken goes to the panel, not just the awaited one. The wait is
        // about 300 * 10 ms = 3 seconds at most.
        bool seen = false;
        for (int i = 0; i < 300 && !seen; ++i)
        {
            while (auto note = model->notifications().take())
            {
                seen = seen || (note->type() == Poker::cdm::NTPlayerTables && note->objectId() == request);
                m_panel->dialog().handleNotification(*note);
            }
            if (!seen)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ASSERT_TRUE(seen) << room.lastMessagesText();
    }

    // Declared before `server`, so it is destroyed after it; as a member it is also ready before
    // SetUp asks it for a port.
    zad::test::GameRoom room{{{"game1"}}};
    Poker::cdm::CServerRef server;
    bool m_simple = false;
};

TEST_F(PlayersPanelRoomTest, ADoubleClickOpensTheEntrysTableOfThisTournamentOnly)
{
    ITournamentLobbyPlayersPanel* panel = makePanel<WidgetsBackEnd>();
    ASSERT_NE(panel, nullptr);
    // There are only two players, so if bob is not in row 0 he is in row 1.
    std::int32_t bobRow = panel->players[0].m_id == 2 ? 0 : 1;
    panel->onSelChange(panel->resultsList, bobRow, -1);

    // The pause's request opens nothing when its answer comes.
    panel->window().onTimer(panel->window().timer(ITournamentLobbyPlayersPanel::kSelectionTimerId));
    // Kept for the end of the test, where it serves as the id of an outdated request.
    const std::uint32_t timed = panel->pendingRequestId;
    ASSERT_NE(timed, 0u);
    // Checks on the server's side that the request went out for player 2, before the test waits
    // for the answer.
    ASSERT_TRUE(room.waitFor("game1", "GetPlayerTables", zad::test::fieldIs("playerId", "2"), 3000));
    deliverAnswer(timed);
    EXPECT_TRUE(app.opened.empty());

    // A double click asks again and opens table 61 at entry 1 (table 62 is another tournament's).
    panel->onCellDoubleClick(panel->resultsList, bobRow, 0);
    const std::uint32_t clicked = panel->pendingRequestId;
    // Each request gets its own id, and the newer one takes the pending place. That lets the panel
    // tell the two answers apart.
    ASSERT_NE(clicked, timed);
    EXPECT_TRUE(panel->openOnReply);
    EXPECT_EQ(panel->requestedEntryIndex, 1u);
    deliverAnswer(clicked);
    // The pair is the table id and the entry index.
    EXPECT_EQ(app.opened, (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{61, 1}}));

    // An older answer arriving late opens nothing.
    panel->dialog().handleNotification(Poker::cdm::CNotification(Poker::cdm::NTPlayerTables, timed));
    EXPECT_EQ(app.opened.size(), 1u);
}

}  // namespace

namespace
{

// Whether the cell shows a pixel of exactly that colour word.
bool cellShows(Poker::scl::CGrid& grid, std::int32_t row, const char* column, std::uint32_t word, QImage& shot)
{
    QTableView* view = grid.tableView();
    if (view == nullptr)
        return false;
    // visualRect answers in viewport coordinates, so the picture passed in must be taken of the
    // viewport and not of the whole view.
    const QRect rect = view->visualRect(view->model()->index(row, grid.columnIndex(column)));
    // A colour word holds red in its lowest byte, then green, then blue: 0xFF0000FF gives red 255,
    // green 0, blue 0.
    const QColor wanted(static_cast<int>(word & 0xFF), static_cast<int>((word >> 8) & 0xFF),
                        static_cast<int>((word >> 16) & 0xFF));
    // QRect's bottom and right are the last row and column inside it, hence `<=`. Pixels beyond
    // the picture are skipped, so a cell that lies outside it simply shows nothing.
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (shot.valid(x, y) && QColor(shot.pixel(x, y)).rgb() == wanted.rgb())
                return true;
    return false;
}

// Takes the fixture as an argument so that one test can run it for both back ends in turn. Each
// run sets the tournament and players again and makes its own panel.
template <typename BackEnd>
void drawsRowsInTheirColours(PlayersPanelFixture& fixture)
{
    fixture.app.marks[12] = 0xFF0000FFu;  // red
    fixture.setTournament('R');
    CPlayerInTournamentInfo self = entry(kSelf, "SELF", 300);
    CPlayerInTournamentInfo pro = entry(11, "PRO", 200);
    pro.m_pro = true;
    // Only green is set, so swapping red and blue leaves this colour as it is.
    pro.m_proColor = 0x00A000;
    CPlayerInTournamentInfo marked = entry(12, "MARK", 100);
    marked.m_playerCountryId = 5;
    CPlayerInTournamentInfo out = entry(13, "OUT", 0, 4, true);
    fixture.setPlayers({self, pro, marked, out});
    ITournamentLobbyPlayersPanel* panel = fixture.template makePanel<BackEnd>();
    ASSERT_NE(panel, nullptr);
    Poker::scl::CGrid& list = panel->resultsList;
    ASSERT_TRUE(list.isVisible());
    // Lets waiting layout and paint events run before the view is resized and its picture taken.
    QCoreApplication::processEvents();
    QTableView* view = list.tableView();
    ASSERT_NE(view, nullptr);
    view->resize(420, 280);
    QImage shot = view->viewport()->grab().toImage();
    std::map<std::uint32_t, std::int32_t> rowOf;
    for (std::int32_t row = 0; row < 4; ++row)
        rowOf[panel->players[static_cast<std::size_t>(row)].m_id] = row;
    // Default order: the prize column descending, so the three players in by chips, then the one out.
    EXPECT_EQ(rowOf[kSelf], 0);
    EXPECT_EQ(rowOf[13], 3);
    EXPECT_TRUE(cellShows(list, rowOf[kSelf], "player", ITournamentLobbyPlayersPanel::kDefaultUserColor, shot));
    EXPECT_TRUE(cellShows(list, rowOf[13], "player", ITournamentLobbyPlayersPanel::kDefaultInactiveColor, shot));
    EXPECT_TRUE(cellShows(list, rowOf[11], "player", swapRedBlue(0x00A000), shot));
    // The colour mark: a red square in the marked player's name cell.
    EXPECT_TRUE(cellShows(list, rowOf[12], "player", 0xFF0000FFu, shot));
    // The pro has no mark, so red must be missing there; otherwise the red found above could come
    // from something that each name cell draws.
    EXPECT_FALSE(cellShows(list, rowOf[11], "player", 0xFF0000FFu, shot));
}

TEST_F(PlayersPanelFixture, RowsAreDrawnInTheirColoursOnBothBackEnds)
{
    drawsRowsInTheirColours<WidgetsBackEnd>(*this);
    drawsRowsInTheirColours<QuickBackEnd>(*this);
}

}  // namespace

}  // namespace zad_tournament_lobby_players_panel_test
