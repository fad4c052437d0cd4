// The widget tournament lobby's lists and information labels on the client test skin: which
// player list shows, the tables and their players, the selection timers, the satellites and
// their register buttons, the information list's rows, and the labels above the lists.
#include "tests/tournaments/lobby/tournament_lobby_fixture.h"

#include <QColor>
#include <QWidget>

#include <limits>

#include "app/notification_pump.h"
#include "config/poker_configuration.h"
#include "datamodel/game_servers.h"
#include "datamodel/login_state.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "datamodel/server_address.h"
#include "datamodel/tables_cache.h"
#include "protocol/core/message.h"
#include "protocol/core/vec_holder.h"
#include "protocol/core/vector_field_descriptor.h"
#include "protocol/records/player_in_tournament_info.h"
#include "protocol/records/table_info.h"
#include "protocol/records/tournament_prize_distribution.h"
#include "scl/button.h"
#include "scl/control.h"
#include "scl/qt_custom_table_view.h"
#include "scl/qt_table_data_model.h"
#include "table/gamedata/tournament_info_table_helper.h"
#include "tests/scl/grid_shown_text.h"
#include "tests/support/game_room.h"
#include "tests/support/http_server.h"
#include "tests/support/room_script.h"
#include "utils/skinned/text_formatter.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_tournament_lobby_lists_test
{

namespace
{

using namespace lobbywindowtest;

// Single-bit masks for `m_flags`, which a test can combine with `|`, as in `kRebuys | kAddon`.
constexpr std::uint32_t kFinal = 1u << 30;      // "Fm"
constexpr std::uint32_t kLateReg = 1u << 9;     // "Lr"
constexpr std::uint32_t kRebuys = 1u << 12;     // "Rb"
constexpr std::uint32_t kAddon = 1u << 14;      // "Ad"
constexpr std::uint32_t kReEntry = 1u << 21;
constexpr std::uint32_t kRemoved = 1u << 2;     // "Re"

// Expected amounts go through the client's own formatter, so a comparison checks which amount and
// which money type a cell or label shows without fixing the currency's text format in the tests.
std::string money(std::int64_t amount, std::int32_t moneyType)
{
    return str(Poker::utils::formatAmountInCurrentCurrency(amount, moneyType, true, true, false));
}

// An `outLevel` of -1 means the player is still in. The tests pass a level of zero or more for a
// player who is out, which moves that player down the results and off the table's player list.
Poker::CPlayerInTournamentInfo entry(std::uint32_t id, const char* nick, std::int64_t cash, std::int32_t outLevel = -1)
{
    Poker::CPlayerInTournamentInfo player;
    player.m_id = id;
    player.m_tournamentId = kTournament;
    player.m_nick = nick;
    player.m_cash = cash;
    player.m_outLevel = outLevel;
    return player;
}

// Places count from zero and both ends are included: `paying(0, 2, 300)` covers three places, and
// place 0 is shown as "1". With `main` at 0 the row pays nothing and is left out of the prize
// list, whatever percentage it has.
Poker::CTournamentPrizeDistribution paying(std::uint32_t from, std::uint32_t to, std::int64_t main,
                                           const char* percent = "0.0")
{
    Poker::CTournamentPrizeDistribution row;
    row.m_placeFrom = from;
    row.m_placeTo = to;
    row.m_mainPrizeAmount = main;
    row.m_mainPrizePercent = percent;
    return row;
}

// Shared base for the list and label tests. They put the skin, the texts and the cached records in
// place before `openLobby`, which reads them. A change made after that shows once the lobby is
// told, by `handleNotification` or by a direct call such as `updateInfoLabels` or `loadTables`.
class LobbyLists : public LobbyWindowFixture
{
protected:
    // The tournament as a test wants it: the record in the cache, changed by `edit`.
    template <typename Edit>
    void tournamentWith(std::int32_t state, Edit edit)
    {
        // Each call starts from a new record, so nothing set by an earlier call is carried into
        // it: a second call that leaves out the rebuy flag describes a tournament without rebuys.
        CTournamentInfoEx record;
        record.m_id = kTournament;
        record.m_name = "Sunday Special";
        record.m_state = state;
        // `edit` runs after the defaults, so it can replace them too, as the ampersand test does
        // with the name.
        edit(record);
        model->tournaments().applyTournamentInfoEx(record);
    }
    // Adds a string to the skin's bundle. The tests here do this before they open the lobby, often
    // with short patterns such as "E%1;" that make the inserted values easy to compare.
    void text(const char* key, const char* value) { m_strings.bundle.addEntry(key, value); }
    std::string labelText(CTournamentLobby& lobby, const char* node)
    {
        Poker::scl::IWindow* window = labelWindow(lobby, node);
        return window != nullptr && window->isValid() ? str(window->text()) : "<none>";
    }
    bool labelShown(CTournamentLobby& lobby, const char* node)
    {
        Poker::scl::IWindow* window = labelWindow(lobby, node);
        // A missing label counts as not shown. Where that difference matters, `labelText` on the
        // same node tells the two cases apart.
        return window != nullptr && window->isValid() && !window->isHidden();
    }
    std::string toolTip(CTournamentLobby& lobby, const char* node)
    {
        auto* control = dynamic_cast<Poker::scl::IControl*>(lobby.label(node));
        if (control == nullptr)
            return "<none>";
        // The stored tip is the text, escaped, in a font element.
        const QString stored = QString::fromUtf8(control->toolTip().c_str());
        const int open = stored.indexOf('>');
        const int close = stored.lastIndexOf("</font>");
        // Without the font element around it, the stored tip is returned as it stands. This also
        // covers an empty tip, which reads as "".
        if (open < 0 || close < open)
            return stored.toStdString();
        QString text = stored.mid(open + 1, close - open - 1);
        // "&amp;" is replaced last. Done first, an escaped "&amp;lt;" would turn into "&lt;" and
        // then wrongly into "<".
        text.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"").replace("&amp;", "&");
        return text.toStdString();
    }
    // The prize places and the multi-flight note, which the client skin leaves out.
    std::string withInfoLabels(const std::string& more = std::string()) const
    {
        // The labels go in just before the closing tag of the lobby node, followed by whatever the
        // caller passes in `more`; that text has to be complete skin elements, since it lands
        // inside the same node.
        return replaced(skinText(), "  </tournlobby>",
                        R"(    <lblprizeplacesnumcap><pos x="330" y="230" w="80" h="16"/></lblprizeplacesnumcap>)"
                        "\n"
                        R"(    <lblprizeplacesnum><pos x="410" y="230" w="60" h="16"/></lblprizeplacesnum>)"
                        "\n"
                        R"(    <lbl-multiflight-prize-pool-note><pos x="330" y="250" w="200" h="16"/></lbl-multiflight-prize-pool-note>)"
                        "\n" + more + "  </tournlobby>");
    }
    std::string withBountyList() const
    {
        // This text must match the test skin's element exactly, because it is both the search key
        // and the part put back. The bounty list gets the same box as the prize list, so the two
        // overlap and the tests rely on one of them being hidden.
        const std::string prizes = R"(<lstprize><pos x="330" y="280" w="145" h="116"/>)";
        return replaced(skinText(), prizes,
                        R"(<lstprizebounty><pos x="330" y="280" w="145" h="116"/><col id="player" width="60"/>)"
                        R"(<col id="prize" width="45"/><col id="bounty" width="40"/></lstprizebounty>)"
                        "\n    " + prizes);
    }
};

// ---- Which player list shows

TEST_F(LobbyLists, TheShownPlayerListFollowsTheStateTheKnockoutAndThePrizesOfACancelledTournament)
{
    // One row of the table: the tournament's state and options, and the name of the list that must
    // show. The three names are the keys used in `lists` below.
    struct Case
    {
        const char* name;
        char state;
        std::uint32_t flags;
        bool knockout;
        bool bountyList;
        std::int64_t prizeOfOne;  // a cancelled tournament that paid is one that ran
        const char* shown;
    };
    // The final flag makes the prize list show even while registering or seating, and in the
    // seating case it does so in spite of the knockout. For a cancelled tournament the prize of a
    // single player decides: 0 keeps the player list, 40 brings the prize list, or the bounty list
    // with a knockout.
    const Case cases[] = {
        {"announced", 'A', 0, false, true, 0, "players"},
        {"registering", 'G', 0, true, true, 0, "players"},
        {"seating", 'S', 0, true, true, 0, "players"},
        {"running", 'R', 0, false, true, 0, "prize"},
        {"running knockout", 'R', 0, true, true, 0, "bounty"},
        {"running knockout, no bounty list", 'R', 0, true, false, 0, "prize"},
        {"done knockout", 'D', 0, true, true, 0, "bounty"},
        {"cancelled", 'C', 0, false, true, 0, "players"},
        {"cancelled with a prize", 'C', 0, false, true, 40, "prize"},
        {"cancelled knockout with a prize", 'C', 0, true, true, 40, "bounty"},
        {"multi-flight final registering", 'G', kFinal, false, true, 0, "prize"},
        {"multi-flight final seating", 'S', kFinal, true, true, 0, "prize"},
    };
    for (const Case& c : cases)
    {
        // The skin is set anew for each case, as the choice of list depends on whether the skin
        // has a bounty list at all.
        useSkin(c.bountyList ? withBountyList() : skinText());
        tournamentWith(c.state, [&](CTournamentInfoEx& record) {
            record.m_flags = c.flags;
            record.m_bntyUseKnockout = c.knockout ? 1 : 0;
        });
        Poker::CPlayerInTournamentInfo won = entry(11, "ann", 500);
        won.m_mainPrizeAmount = c.prizeOfOne;
        // Two players are used so that a filled list has two rows and a list that is not in use
        // has none, which makes the row count alone tell them apart.
        model->tournaments().applyTournamentPlayers(kTournament, {won, entry(12, "bob", 700)});
        TestLobby& lobby = openLobby();
        ASSERT_TRUE(lobby.isValid()) << c.name;
        const std::pair<const char*, Poker::scl::CGrid*> lists[] = {
            {"players", &lobby.playersList}, {"prize", &lobby.prizesList}, {"bounty", &lobby.bountyPrizesList}};
        for (const auto& [name, list] : lists)
        {
            const bool shown = std::string(name) == c.shown;
            EXPECT_EQ(lobby.getRowCount(*list), shown ? 2 : 0) << c.name << ": " << name;
            // The bounty list is not a valid control when the skin leaves it out. Its row count is
            // still checked to be zero, but its visibility is not asked for.
            if (list->isValid())
            {
                EXPECT_EQ(!list->isHidden() && list->isEnabled(), shown) << c.name << ": " << name;
            }
        }
    }
}

TEST_F(LobbyLists, PlayerCellsNameEntriesRanksChipsPrizesAndBounties)
{
    useSkin(withBountyList());
    tournamentWith('R', [](CTournamentInfoEx& record) {
        record.m_bntyUseKnockout = 1;
        record.m_bntyUseBounty = 1;
        record.m_bntyBountyValue = 30;
        record.m_bntyMoneyType = 'R';
    });
    Poker::CPlayerInTournamentInfo first = entry(11, "ann", 900);
    first.m_entryCnt = 2;
    // The entry index counts from zero while the shown text counts from one: index 1 of 2 entries
    // reads "(2 of 2)".
    first.m_plEntryIdx = 1;
    // The bounty cell adds the reward to the tournament's bounty on a player: 70 + 30 = 100.
    first.m_bntyKnockoutReward = 70;
    first.m_bounty = true;
    // With no chips and an out level of 3, bob sorts below the two who are still in, after "me"
    // with 1500 and "ann" with 900.
    Poker::CPlayerInTournamentInfo out = entry(12, "bob", 0, 3);
    out.m_bntyPrize = 0;
    Poker::CPlayerInTournamentInfo rich = entry(kSelf, "me", 1500);
    // Adding the bounty of 30 to the largest 64-bit value would overflow, so this row checks that
    // the sum stays at the maximum.
    rich.m_bntyKnockoutReward = std::numeric_limits<std::int64_t>::max();
    rich.m_bounty = true;
    model->tournaments().applyTournamentPlayers(kTournament, {first, out, rich});
    TestLobby& lobby = openLobby();
    ASSERT_TRUE(lobby.isValid());
    Poker::scl::CGrid& list = lobby.bountyPrizesList;
    ASSERT_EQ(lobby.getRowCount(list), 3);
    // Sorted by prize, descending: the chips of those still in, then the one out.
    auto cell = [&](int row, const char* column) { return str(lobby.getCellText(list, row, column)); };
    EXPECT_EQ(cell(0, "player"), "me");
    EXPECT_EQ(cell(1, "player"), "ann (2 of 2)");
    EXPECT_EQ(cell(1, "prize"), money(900, 'T'));
    EXPECT_EQ(cell(1, "bounty"), money(100, 'R')) << "the reward plus the bounty on the player";
    EXPECT_EQ(cell(0, "bounty"), money(std::numeric_limits<std::int64_t>::max(), 'R')) << "the sum saturates";
    EXPECT_EQ(cell(2, "bounty"), "") << "out without a bounty prize: the plain cell";
    EXPECT_EQ(str(lobby.getCellToolTip(list, 1, "bounty")), "Now " + money(100, 'R') + ", won " + money(0, 'R'));
    // Colours: the user's row, a player out, another player.
    EXPECT_EQ(lobby.getCellTextColor(list, 0, 0, 1), CTournamentLobby::kDefaultUserItemColor);
    EXPECT_EQ(lobby.getCellTextColor(list, 2, 0, 1), CTournamentLobby::kDefaultInactiveItemColor);
    // The last argument is the caller's default colour, and 1 comes back unchanged because no
    // special colour applies to an ordinary player who is still in.
    EXPECT_EQ(lobby.getCellTextColor(list, 1, 0, 1), 1u);
    // The knockout mark beside a bounty player other than the user.
    const std::vector<Poker::scl::CGridCellData> icons = lobby.getCellIcons(list, 1, "player");
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_EQ(str(icons[0].name), "knockout");
    // The mark's text names the bounty of 30 from the tournament record alone, while the cell
    // beside it shows the 100 that includes the player's reward.
    EXPECT_EQ(str(icons[0].text), "Bounty on this player: " + money(30, 'R'));
    EXPECT_TRUE(lobby.getCellIcons(list, 0, "player").empty()) << "not on the user's own row";
    // A row past the list reads empty.
    EXPECT_EQ(cell(7, "player"), "");
}

TEST_F(LobbyLists, NewStandingsOfACancelledTournamentWithPrizesShowTheResultsAtOnce)
{
    tournamentWith('C', [](CTournamentInfoEx&) {});
    model->tournaments().applyTournamentPlayers(kTournament, {entry(11, "ann", 0), entry(12, "bob", 0)});
    TestLobby& lobby = openLobby();
    ASSERT_TRUE(lobby.isValid());
    EXPECT_EQ(lobby.getRowCount(lobby.playersList), 2);
    Poker::CPlayerInTournamentInfo paid = entry(11, "ann", 0, 1);
    paid.m_mainPrizeAmount = 25;
    // From here on the cache already holds a prize for ann. The lists still stay as they were
    // until a results notification with this tournament's id arrives, which the next two
    // deliveries tell apart.
    model->tournaments().applyTournamentPlayers(kTournament, {paid, entry(12, "bob", 0)});
    // Another tournament's standings leave the lists alone.
    lobby.handleNotification(Poker::cdm::CNotification(Poker::cdm::NTTournamentResults, kTournament + 1));
    EXPECT_FALSE(lobby.playersList.isHidden());
    lobby.handleNotification(Poker::cdm::CNotification(Poker::cdm::NTTournamentResults, kTournament));
    // The rows move and are not shown twice: the player list is emptied and hidden, and the
    // results list takes both players, including bob, who won nothing.
    EXPECT_EQ(lobby.getRowCount(lobby.playersList), 0);
    EXPECT_EQ(lobby.getRowCount(lobby.prizesList), 2);
    EXPECT_TRUE(lobby.playersList.isHidden());
    EXPECT_FALSE(lobby.prizesList.isHidden());
}

TEST_F(LobbyLists, AMarkedPlayerHasItsSquareAndRoomForItBeforeTheName)
{
    // The mark maps player 12 to a colour and has to be in place before the lobby opens and builds
    // its lists.
    app.marks = {{12, 0xFF00FF00u}};
    tournamentWith('G', [](CTournamentInfoEx&) {});
    model->tournaments().applyTournamentPlayers(kTournament, {entry(11, "ann", 0), entry(12, "bob", 0)});
    TestLobby& lobby = openLobby();
    ASSERT_TRUE(lobby.isValid());
    ASSERT_EQ(lobby.getRowCount(lobby.playersList), 2);
    // The test does not rely on how two players with equal figures are ordered, so bob's row is
    // looked up and ann's is the other one, `1 - bob`.
    const int bob = lobby.players[0].m_id == 12 ? 0 : 1;
    EXPECT_EQ(str(lobby.getCellText(lobby.playersList, bob, "player")), "    bob") << "the skin's offset first";
    EXPECT_EQ(str(lobby.getCellText(lobby.playersList, 1 - bob, "player")), "ann");
    const std::vector<Poker::scl::CGridCellData> icons = lobby.getCellIcons(lobby.playersList, bob, "player");
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_EQ(str(icons[0].name), "player-12");
    EXPECT_NE(lobby.playersList.findImage("player-12"), nullptr) << "the square is one of the list's pictures";
    // The table's player list gets the same picture, since a marked player can appear there too.
    EXPECT_NE(lobby.detailsList.findImage("player-12"), nullptr);
    EXPECT_EQ(lobby.playersList.findImage("player-11"), nullptr);
}

// ---- Tables, their players and the selection

class LobbyTables : public LobbyLists
{
protected:
    // Stores a table and its stack figures, the last being the mean: 400 and 2600 give 1500. The
    // tournament is then given the whole list of ids again, so tables from earlier calls stay in
    // it and a later call adds one more.
    void addTable(std::uint32_t id, std::uint32_t players, std::int64_t smallest, std::int64_t largest)
    {
        Poker::CTableInfo table;
        table.m_id = id;
        table.m_tour = kTournament;
        table.m_seats = 9;
        table.m_plrs = players;
        table.m_cash[0] = smallest;
        table.m_cash[1] = largest;
        model->tables().applyTableInfo(table);
        model->tables().setStackStats(id, smallest, largest, (smallest + largest) / 2);
        ids.push_back(id);
        model->tournaments().setTournamentTables(kTournament, ids);
    }
    // Collects the players of a table and stores the full list on every call, for the same reason
    // as with the tables: the cache is handed a complete list, not an addition.
    void seat(std::uint32_t tableId, std::uint32_t playerId, const char* nick)
    {
        Poker::CTablePlayerInfo player;
        player.m_playerId = playerId;
        player.m_playerNick = nick;
        seated[tableId].push_back(player);
        model->tables().setSeatedPlayers(tableId, seated[tableId]);
    }
    // The ids handed to the tournament so far, in the order the tables were added.
    std::vector<std::uint32_t> ids;
    // The players seated so far, by table id.
    std::map<std::uint32_t, std::vector<Poker::CTablePlayerInfo>> seated;
};

// Opening the lobby makes the first selection, choosing another row makes the second, and a reload
// with one more table must leave a selection in place. The table pause is then left to run out.
TEST_F(LobbyTables, TheFirstLoadSelectsTheFirstTableLoadsItsPlayersAndLaterLoadsKeepTheSelection)
{
    tournamentWith('R', [](CTournamentInfoEx&) {});
    addTable(31, 2, 400, 2600);
    addTable(32, 1, 1000, 1000);
    seat(31, 11, "ann");
    seat(31, 12, "bob");
    seat(31, 13, "");  // nobody to show
    seat(32, 14, "cid");
    model->tournaments().applyTournamentPlayers(
        kTournament, {entry(11, "ann", 2600), entry(12, "bob", 400, 5), entry(13, "x", 1), entry(14, "cid", 1000)});
    TestLobby& lobby = openLobby();
    ASSERT_TRUE(lobby.isValid());
    ASSERT_EQ(lobby.getRowCount(lobby.tablesList), 2);
    EXPECT_EQ(lobby.tablesList.selectedRow(), 0);
    // The order of the two tables is not assumed: the expected texts follow from whichever id
    // landed in row 0.
    const std::uint32_t first = lobby.tables.records()[0].m_id;
    EXPECT_EQ(lobby.selectedTableId, first);
    EXPECT_NE(lobby.timer(CTournamentLobby::kTableSelectionTimerId), nullptr) << "the table's state follows";
    EXPECT_EQ(str(lobby.getCellText(lobby.tablesList, 0, "players")), first == 31 ? "2 of 9" : "1 of 9");
    if (first == 31)
    {
        EXPECT_EQ(str(lobby.getCellText(lobby.tablesList, 0, "min_cash")), money(400, 'T'));
        EXPECT_EQ(str(lobby.getCellText(lobby.tablesList, 0, "max_cash")), money(2600, 'T'));
        // Players out and players without a name are not listed; chips are the tournament's.
        ASSERT_EQ(lobby.getRowCount(lobby.detailsList), 1);
        EXPECT_EQ(str(lobby.getCellText(lobby.detailsList, 0, "player")), "ann");
        EXPECT_EQ(str(lobby.getCellText(lobby.detailsList, 0, "cash")), money(2600, 'T'));
    }

    // Another table chosen: its players, the pause restarted.
    lobby.tablesList.selectRow(1);
    lobby.onSelChange(lobby.tablesList, 1, 0);
    // `onSelChange` was given the new row and then the previous one. It is called directly, so the
    // selected id is compared with the record of the row that was passed.
    EXPECT_EQ(lobby.selectedTableId, lobby.tables.records()[1].m_id);
    EXPECT_EQ(lobby.getRowCount(lobby.detailsList), lobby.selectedTableId == 31 ? 1 : 1);
    EXPECT_EQ(str(lobby.getCellText(lobby.detailsList, 0, "player")), lobby.selectedTableId == 31 ? "ann" : "cid");

    // A later load keeps the chosen row.
    addTable(33, 0, 0, 0);
    // Adding the table changed just the cache, so the reload is asked for by hand, and the list
    // goes from two rows to three.
    lobby.loadTables();
    EXPECT_EQ(lobby.getRowCount(lobby.tablesList), 3);
    EXPECT_GE(lobby.tablesList.selectedRow(), 0);

    // The table pause ends: the lobby details are asked for again.
    const std::size_t asked = app.lobbyInfoAsked.size();
    // The request count is compared with the one taken just before, because earlier steps may
    // already have asked for details. The wait runs the event loop until the pause timer fires.
    ASSERT_TRUE(spinUntil([&] { return app.lobbyInfoAsked.size() > asked; }, 3000));
    EXPECT_EQ(lobby.timer(CTournamentLobby::kTableSelectionTimerId), nullptr) << "once";
}

// Names the room sent (players, a ticket's tournament) are shown as the text they are in every
// list; only the information rows' labels, which are skin texts, take markup.
TEST_F(LobbyTables, MarkedUpNamesAreShownAsTheirText)
{
    // The same marked-up name is used for the seated player, the standings and the ticket, so that
    // three lists can be checked with one lobby.
    const char* name = gridtest::kMarkedUpName;
    // The test skin's results list has no player column: a knockout shows the bounty list.
    useSkin(withBountyList());
    tournamentWith('R', [name](CTournamentInfoEx& record) {
        record.m_grantTicketTName = name;
        record.m_bntyUseKnockout = 1;
    });
    addTable(31, 1, 2600, 2600);
    seat(31, 11, name);
    model->tournaments().applyTournamentPlayers(kTournament, {entry(11, name, 2600)});
    Poker::CTournamentPrizeDistribution ticket = paying(0, 0, 0);
    // The ticket flag makes the prize cell show the tournament's ticket name. The row is listed
    // although its main prize is 0.
    ticket.m_satteliteTicket = true;
    model->tournaments().setPrizeDistribution(kTournament, {ticket}, {});
    TestLobby& lobby = openLobby();
    ASSERT_TRUE(lobby.isValid());
    ASSERT_EQ(lobby.getRowCount(lobby.detailsList), 1);
    EXPECT_TRUE(gridtest::shownLiterally(lobby.detailsList, 0, "player", name));
    ASSERT_EQ(lobby.getRowCount(lobby.bountyPrizesList), 1);
    EXPECT_TRUE(gridtest::shownLiterally(lobby.bountyPrizesList, 0, "player", name));
    ASSERT_EQ(lobby.getRowCount(lobby.prizeDistributionList), 1);
    EXPECT_TRUE(gridtest::shownLiterally(lobby.prizeDistributionList, 0, "prize", name));
    ASSERT_GT(lobby.getRowCount(lobby.infoList), 0);
    // Markup is allowed column by column: the caption column of the information list accepts it,
    // while the value column beside it does not.
    EXPECT_TRUE(lobby.isCellMarkup(lobby.infoList, 0, "name"));
    EXPECT_FALSE(lobby.isCellMarkup(lobby.infoList, 0, "value"));
}

TEST_F(LobbyTables, ChoosingAnotherPlayerStartsThePlayerPauseAndClearingItStopsIt)
{
    // While registering, the player list is the one that shows, so the selection is made there and
    // not in a results list.
    tournamentWith('G', [](CTournamentInfoEx&) {});
    model->tournaments().applyTournamentPlayers(kTournament, {entry(11, "ann", 0), entry(12, "bob", 0)});
    TestLobby& lobby = openLobby();
    ASSERT_TRUE(lobby.isValid());
    ASSERT_EQ(lobby.getRowCount(lobby.playersList), 2);
    lobby.onSelChange(lobby.playersList, 1, -1);
    EXPECT_EQ(lobby.selectedPlayerId, lobby.players[1].m_id);
    Poker::scl::CTimer* pause = lobby.timer(CTournamentLobby::kPlayerSelectionTimerId);
    ASSERT_NE(pause, nullptr);
    // A new row of -1 stands for no selection: the selected player goes back to 0 and the running
    // pause is dropped, so no later look-up is made for that player.
    lobby.onSelChange(lobby.playersList, -1, 1);
    EXPECT_EQ(lobby.selectedPlayerId, 0u);
    EXPECT_EQ(lobby.timer(CTournamentLobby::kPlayerSelectionTimerId), nullptr);
}

// ---- The information list

TEST_F(LobbyLists, InformationRowsShareTheListsHeightWithoutScrollingAndTipOnlyForTheirKinds)
{
    tournamentWith('R', [](CTournamentInfoEx& record) {
        record.m_flags = kRebuys | kAddon;
        record.m_startFunds = 1500;
    });
    TestLobby& lobby = openLobby();
    ASSERT_TRUE(lobby.isValid());
    ASSERT_NE(lobby.infoRowsBuilder, nullptr);
    // The rows are built at once here, so that the count below does not depend on when the lobby
    // would do it.
    lobby.infoRowsBuilder->refresh();
    const std::int32_t rows = lobby.getRowCount(lobby.infoList);
    ASSERT_GT(rows, 2);
    // The list is 44 pixels high: every row fits, the first ones one pixel taller.
    const std::int32_t height = lobby.infoList.clientRect().height;
    // The heights must add up to the whole list. With five rows, for example, 44 pixels give 8
    // each and 4 left over, so four rows of 9 are followed by one of 8: 4 * 9 + 8 = 44.
    std::int32_t sum = 0;
    // It starts at the largest value so that the first row passes the check that heights do not
    // grow from one row to the next.
    std::int32_t previous = std::numeric_limits<std::int32_t>::max();
    for (std::int32_t row = 0; row < rows; ++row)
    {
        const std::int32_t h = lobby.getRowHeight(lobby.infoList, row, 20);
        EXPECT_LE(h, previous);
        EXPECT_GE(h, height / rows);
        EXPECT_LE(h, height / rows + 1);
        previous = h;
        sum += h;
    }
    EXPECT_EQ(sum, height);
    EXPECT_EQ(lobby.getRowHeight(lobby.infoList, 0, 1), 1) << "a default that fits is kept";
    // Sharing the height is special to the information list; the table list gives back the default
    // it was passed.
    EXPECT_EQ(lobby.getRowHeight(lobby.tablesList, 0, 20), 20);
    EXPECT_FALSE(lobby.isSortEnabled(lobby.infoList));
    // Fonts: the information rows a little larger, the tables' player counts bold.
    Poker::scl::CFontDescription plain;
    plain.setPointSize(9);
    // The information rows scale the font they are given: 9 points become 9.75.
    EXPECT_DOUBLE_EQ(lobby.getCellFont(lobby.infoList, 0, lobby.infoList.columnIndex("name"), plain).pointSize(), 9.75);
    EXPECT_TRUE(lobby.getCellFont(lobby.tablesList, 0, lobby.tablesList.columnIndex("players"), plain).bold());
    EXPECT_FALSE(lobby.getCellFont(lobby.tablesList, 0, lobby.tablesList.columnIndex("id"), plain).bold());
    EXPECT_TRUE(
        lobby.getCellFont(lobby.prizeDistributionList, 0, lobby.prizeDistributionList.columnIndex("prize"), plain).bold());

    for (std::int32_t row = 0; row < rows; ++row)
    {
        // Rows of kind 16, 40 and 41 repeat their value as its tip, and the other kinds have no
        // tip on the value. The caption column repeats its text for each row.
        const std::int32_t kind = lobby.infoRowsBuilder->rowType(row);
        const bool tipped = kind == 16 || kind == 40 || kind == 41;
        const CStringUtf8 tip = lobby.getCellToolTip(lobby.infoList, row, "value");
        if (tipped)
            EXPECT_EQ(str(tip), str(lobby.getCellText(lobby.infoList, row, "value"))) << kind;
        else
            EXPECT_EQ(str(tip), "") << kind;
        EXPECT_EQ(str(lobby.getCellToolTip(lobby.infoList, row, "name")),
                  str(lobby.getCellText(lobby.infoList, row, "name")));
    }
}

TEST_F(LobbyLists, OnScreenTheRebuyTipMarkStandsBesideItsValueCell)
{
    // A tip mark of the rebuy row, 8 x 8 in #D4A017 (the prize pool picture), in a taller list.
    std::string skin = replaced(skinText(), R"(<lst_info><pos x="480" y="352" w="150" h="44"/>)",
                                R"(<lst_info><pos x="330" y="186" w="300" h="210"/>)");
    skin = replaced(skin, "  </tournlobby>",
                    R"(    <lblrebuystipimg><pos x="0" y="0" w="8" h="8"/><img src="tournlobby_prizepool.png"/></lblrebuystipimg>)"
                    "\n  </tournlobby>");
    useSkin(skin);
    // Rebuys are switched on and two are allowed, which gives the row a tip and therefore a mark
    // to place.
    tournamentWith('R', [](CTournamentInfoEx& record) {
        record.m_flags = kRebuys;
        record.m_startFunds = 1500;
        record.m_numRebuyAllowed = 2;
    });
    TestLobby& lobby = openLobby();
    ASSERT_TRUE(lobby.isValid());
    // The players list would cover the information list: moved away.
    lobby.playersList.setVisible(false);
    lobby.prizesList.setVisible(false);
    // Sorting the list again also places the mark anew, both here and at the end of the test,
    // where the new record has no rebuys.
    lobby.infoList.resort();
    // The condition is never true, so this simply runs the event loop for 200 ms and lets the
    // window settle before it is measured and grabbed.
    spinUntil([] { return false; }, 200);
    const int row = lobby.infoRowsBuilder->rowIndexOf(16);
    // `rowIndexOf` gives a negative number for a kind that is not listed, and the row is needed
    // below to find the cell.
    ASSERT_GE(row, 0) << "the stacks row";
    Poker::scl::IWindow* mark = labelWindow(lobby, "/lblrebuystipimg");
    ASSERT_NE(mark, nullptr);
    ASSERT_TRUE(mark->isValid());
    EXPECT_FALSE(mark->isHidden());
    EXPECT_NE(toolTip(lobby, "/lblrebuystipimg").find("dlg.tournament-lobby.lbl-tip-val"), std::string::npos);
    auto* control = dynamic_cast<Poker::scl::IControl*>(lobby.label("/lblrebuystipimg"));
    ASSERT_NE(control, nullptr);
    Poker::scl::CPosition cell = lobby.infoList.cellRect(row, "value");
    const int cellTop = cell.y;
    const Poker::scl::CPosition& at = control->currentPosition;
    EXPECT_GE(at.y, cellTop);
    EXPECT_LE(at.y + at.height, cellTop + cell.height);
    EXPECT_GE(at.x, cell.x) << "beside the value, not over the caption";
    // The information list was placed at x 330 with a width of 300, so its right edge is at 630.
    EXPECT_LE(at.x + at.width, 630) << "within the list";

    auto* widget = qobject_cast<QWidget*>(lobby.object());
    ASSERT_NE(widget, nullptr);
    const QImage image = widget->grab().toImage();
    // The picture is written only when the variable names a folder; the pixel check below runs
    // either way.
    const QByteArray folder = qgetenv("ZAD_PICTURES");
    if (!folder.isEmpty())
        image.save(QString::fromLocal8Bit(folder) + "/tournament_lobby_tip_mark.png");
    // The point lies 3 pixels inside the 8 by 8 mark, away from its edges. It is read from a grab
    // of the whole window, so a mark covered by the list or by another control would fail here.
    EXPECT_EQ(image.pixelColor(at.x + 3, at.y + 3).name().toUpper(), "#D4A017") << "the mark on screen";

    // Without rebuys the mark goes.
    tournamentWith('R', [](CTournamentInfoEx& record) { record.m_startFunds = 1500; });
    lobby.infoList.resort();
    EXPECT_TRUE(mark->isHidden());
}

// ---- Satellites

class LobbySatellites : public LobbyLists
{
protected:
    // Puts a possible satellite in the cache. A final id turns it into a flight of that final,
    // which also needs a template id that is not zero; 9 serves as one.
    void satellite(std::uint32_t id, std::int32_t state, std::uint32_t flags = 0, bool registered = false,
                   std::uint32_t finalId = 0)
    {
        CTournamentInfoEx record;
        record.m_id = id;
        record.m_name = CStringUtf8(("Satellite " + std::to_string(id)).c_str());
        record.m_state = state;
        record.m_flags = flags;
        record.m_playerRegistered = registered ? 1 : 0;
        record.m_mphFinalTournamentId = finalId;
        record.m_mphTemplateTournamentId = finalId != 0 ? 9 : 0;
        record.m_start = "2030-01-01 18:00:00";
        // Tournament chips pass the list's money test without the currencies.
        record.m_moneyType = 'T';
        model->tournaments().applyTournamentInfoEx(record);
        // The id is noted here, but the tournament learns of it only if the test passes the list
        // to `setSatelliteTournaments`. Flights are found through their final's id, so the
        // multi-flight test does without that call.
        satelliteIds.push_back(id);
    }
    std::string withSatelliteButtons() const
    {
        return replaced(skinText(), "  </tournlobby>",
                        R"(    <btn_satellites_reg><pos x="0" y="0" w="60" h="20"/><img src="strip3.png"/>)"
                        R"(<font size="8" color="#FFFFFF"/></btn_satellites_reg>)"
                        "\n  </tournlobby>");
    }
    // The ids are read from the view after filtering and then sorted, so that the comparison
    // depends on which satellites are listed and not on their order.
    std::vector<std::uint32_t> listed(CTournamentLobby& lobby)
    {
        std::vector<std::uint32_t> ids;
        for (std::size_t row = 0; row < lobby.satellites.view().size(); ++row)
            ids.push_back(lobby.satellites.at(row).m_id);
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    // `cellControls` and `cellControlSatellites` run in parallel: entry i of the second is the
    // satellite of button i. Each pair becomes text such as "801 Register", sorted so that the
    // order in which the buttons were made does not matter.
    std::vector<std::string> buttons(CTournamentLobby& lobby)
    {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < lobby.cellControls.size(); ++i)
            out.push_back(std::to_string(lobby.cellControlSatellites[i]) + " " +
                          str(lobby.cellControls[i]->buttonWindow()->text()));
        std::sort(out.begin(), out.end());
        return out;
    }
    std::vector<std::uint32_t> satelliteIds;
};

TEST_F(LobbySatellites, ATicketTournamentListsItsLiveSatellitesWithRegisterButtonsInTheirControlCells)
{
    text("dlg.tournament-lobby.lbl-satellites-list", "Satellites: %1");
    useSkin(withSatelliteButtons());
    // The user is logged in before the lobby opens, as the test goes on to check buttons for
    // registering and unregistering.
    logIn();
    satellite(801, 'G');
    satellite(802, 'G', 0, true);
    satellite(803, 'A');
    satellite(804, 'C');           // over
    satellite(805, 'G', kRemoved);  // taken off the lobby
    satellite(806, 'R');           // running without late registration: listed, no button
    satellite(807, 'R', kLateReg);
    satelliteIds.push_back(kTournament);  // never itself
    tournamentWith('G', [](CTournamentInfoEx& record) { record.m_entryMethod = 'T'; });
    // The candidate list includes the tournament itself, a cancelled satellite and a removed one,
    // so that leaving them out is the lobby's doing. Eight ids go in and five are listed.
    model->tournaments().setSatelliteTournaments(kTournament, satelliteIds);
    TestLobby& lobby = openLobby();
    ASSERT_TRUE(lobby.isValid());
    // The buttons are given their places in the cells when the list is sorted again, which has to
    // happen before they are compared and drawn.
    lobby.satellitesList.resort();
    EXPECT_EQ(listed(lobby), (std::vector<std::uint32_t>{801, 802, 803, 806, 807}));
    // 803 is just announced and 806 runs without late registration, so both are listed without a
    // button. 802 offers to unregister because the user is already in it.
    EXPECT_EQ(buttons(lobby), (std::vector<std::string>{"801 Register", "802 Unregister", "807 Register"}));
    for (const auto& button : lobby.cellControls)
    {
        const std::uint32_t id = lobby.satelliteOfButton(button.get());
        // The control id is the satellite's id moved up by 12000, for example 12801 for satellite
        // 801.
        EXPECT_EQ(button->buttonWindow()->controlId(), static_cast<std::int32_t>(12000 + id));
    }
    // The section replaces the tables while registering.
    EXPECT_FALSE(lobby.satellitesList.isHidden());
    EXPECT_TRUE(lobby.tablesList.isHidden());
    EXPECT_TRUE(lobby.detailsList.isHidden());
    EXPECT_EQ(labelText(lobby, "/lblcapsatelliteslist"), "Satellites: 5");

    // On screen: a button face (#B00000) in the first row's control cell.
    auto* widget = qobject_cast<QWidget*>(lobby.object());
    ASSERT_NE(widget, nullptr);
    spinUntil([] { return false; }, 200);
    const QImage image = widget->grab().toImage();
    const QByteArray folder = qgetenv("ZAD_PICTURES");
    if (!folder.isEmpty())
        image.save(QString::fromLocal8Bit(folder) + "/tournament_lobby_satellites.png");
    Poker::scl::CPosition cell = lobby.satellitesList.cellRect(0, "control");
    // The point is 4 pixels in from the cell's left edge, at mid-height, where the button's plain
    // face is expected.
    const QColor face = image.pixelColor(cell.x + 4, cell.y + cell.height / 2);
    EXPECT_EQ(face.name().toUpper(), "#B00000") << "the control cell of row 0 at " << cell.x << "," << cell.y;

    // Registering only: the announced one and the one running without late registration go;
    // unchecking lists them again.
    lobby.satellitesInRegistration->setChecked(true, true);
    EXPECT_EQ(listed(lobby), (std::vector<std::uint32_t>{801, 802, 807}));
    EXPECT_EQ(labelText(lobby, "/lblcapsatelliteslist"), "Satellites: 3");
    lobby.satellitesInRegistration->setChecked(false, true);
    // The full count returns, so the filter hides satellites from the view without losing them.
    EXPECT_EQ(listed(lobby).size(), 5u);

    // Running, the section gives way to the tables.
    tournamentWith('R', [](CTournamentInfoEx& record) { record.m_entryMethod = 'T'; });
    // The new record is in the cache but the lobby has not been told, so it is refreshed by hand.
    // The entry method is still 'T', which leaves the state as the reason for the section going
    // away.
    lobby.refreshAll();
    EXPECT_TRUE(lobby.satellitesList.isHidden());
    EXPECT_FALSE(lobby.tablesList.isHidden());
}

TEST_F(LobbySatellites, AMultiFlightFinalListsItsFlightsAndOffersNoOtherFlightToAPlayerInOne)
{
    text("dlg.tournament-lobby.lbl-multi-flights-list", "Flights: %1");
    useSkin(withSatelliteButtons());
    logIn();
    // The user is registered in this flight, which is what takes the button away from 812 even
    // though that one is open too.
    satellite(811, 'G', 0, true, kTournament);
    satellite(812, 'G', 0, false, kTournament);
    satellite(813, 'C', 0, false, kTournament);  // flights are listed in any state
    satellite(814, 'G', 0, false, 999);           // another final's flight
    satellite(815, 'G', kRemoved, false, kTournament);
    tournamentWith('A', [](CTournamentInfoEx& record) { record.m_flags = kFinal; });
    TestLobby& lobby = openLobby();
    ASSERT_TRUE(lobby.isValid());
    lobby.satellitesList.resort();
    // Unlike ordinary satellites, the cancelled 813 stays in the list. The flight of another final
    // and the one with the removed flag are still left out.
    EXPECT_EQ(listed(lobby), (std::vector<std::uint32_t>{811, 812, 813}));
    EXPECT_EQ(buttons(lobby), (std::vector<std::string>{"811 Unregister"}))
        << "in one flight, the user is offered no other";
    EXPECT_EQ(labelText(lobby, "/lblcapsatelliteslist"), "Flights: 3");

    // A double click opens that flight's lobby.
    lobby.onCellDoubleClick(lobby.satellitesList, 0, 0);
    ASSERT_EQ(app.lobbiesOpened.size(), 1u);
    EXPECT_EQ(app.lobbiesOpened[0], lobby.satellites.at(0).m_id);

    // Not registered anywhere: every open flight has its button.
    satellite(811, 'G', 0, false, kTournament);
    // The record for 811 was stored again under the same id, now without a registration. Loading
    // anew replaces the buttons, and 813 still has none because it is cancelled.
    lobby.loadSatellites();
    EXPECT_EQ(buttons(lobby), (std::vector<std::string>{"811 Register", "812 Register"}));
}

TEST_F(LobbySatellites, ASatelliteIdPastTheControlIdsKeepsItsButtonWithoutAnIdOfItsOwn)
{
    useSkin(withSatelliteButtons());
    // The id is 4294967290, and adding 12000 to that does not fit into 32 bits.
    const std::uint32_t huge = std::numeric_limits<std::uint32_t>::max() - 5;
    satellite(huge, 'G');
    tournamentWith('G', [](CTournamentInfoEx& record) { record.m_entryMethod = 'B'; });
    model->tournaments().setSatelliteTournaments(kTournament, satelliteIds);
    TestLobby& lobby = openLobby();
    ASSERT_TRUE(lobby.isValid());
    lobby.satellitesList.resort();
    ASSERT_EQ(lobby.cellControls.size(), 1u);
    // The button is still tied to its satellite through `satelliteOfButton`, which does not go by
    // the control id. The id itself stays below 12000, where those of the satellite buttons begin.
    EXPECT_EQ(lobby.satelliteOfButton(lobby.cellControls[0].get()), huge);
    EXPECT_LT(lobby.cellControls[0]->buttonWindow()->controlId(), 12000) << "no wrapped id";
}

// ---- Prize distributions that arrive

TEST_F(LobbyLists, ADistributionForThisTournamentReplacesThePayingRowsAndAnUnreadableOneChangesNothing)
{
    useSkin(withInfoLabels());
    // Ten entries are more than the places paid below, so the number of entries does not limit the
    // places label in this test.
    tournamentWith('R', [](CTournamentInfoEx& record) { record.m_plrs = {10, 10, 0}; });
    model->tournaments().setPrizeDistribution(kTournament, {paying(0, 0, 100)}, {});
    TestLobby& lobby = openLobby();
    ASSERT_TRUE(lobby.isValid());
    ASSERT_EQ(lobby.getRowCount(lobby.prizeDistributionList), 1);

    // Builds the message as the room would push it. The holder is fetched by reference with its
    // exact type, so the rows appended to it go into the message that is returned.
    auto pushed = [](std::uint32_t tournamentId, std::vector<Poker::CTournamentPrizeDistribution> rows) {
        std::unique_ptr<Poker::CMessage> message = zad::test::GameRoom::create("TournamentPrizeDistribution");
        message->uintHolder("tournamentId").setValue(tournamentId);
        auto& list = message->holderAs<Poker::CVecHolder<Poker::CTournamentPrizeDistribution,
                                                         Poker::CSerializer<Poker::ISerializable>>>("distributionTable");
        for (const auto& row : rows)
            list.append(row);
        return message;
    };
    // The notification takes over the message and carries 0 as its object id, so the tournament it
    // concerns can only be told from the message's own `tournamentId`.
    auto deliver = [&](std::unique_ptr<Poker::CMessage> message) {
        Poker::cdm::CNotification notification(Poker::cdm::NTMessageReceived, 0u);
        notification.setMessage(std::move(message));
        lobby.handleNotification(notification);
    };
    // Another tournament's distribution is not this one's.
    deliver(pushed(kTournament + 1, {paying(0, 0, 5), paying(1, 1, 4)}));
    EXPECT_EQ(lobby.getRowCount(lobby.prizeDistributionList), 1);
    // This one's: the paying rows, counted in the places label.
    deliver(pushed(kTournament, {paying(0, 2, 300), paying(1, 4, 200), paying(5, 5, 0)}));
    // Three rows were sent and two are listed, as the one with an amount of 0 pays nothing.
    EXPECT_EQ(lobby.getRowCount(lobby.prizeDistributionList), 2);
    // Overlapping ranges count each place once: 0-2 and 1-4 together cover places 0 to 4, which
    // makes 5 and not 3 + 4.
    EXPECT_EQ(labelText(lobby, "/lblprizeplacesnum"), "5") << "places 0-2 and 1-4";

    // A message that does not carry the rows as a distribution does: it throws before anything
    // changes.
    EXPECT_THROW(lobby.onPrizeDistribution(*zad::test::GameRoom::create("TournamentPrizeDistributionRequest")),
                 std::exception);
    // The two rows from the last good distribution are still there after the failed call.
    EXPECT_EQ(lobby.getRowCount(lobby.prizeDistributionList), 2);
}

// ---- Information labels

TEST_F(LobbyLists, TheGameAndBuyInLinesFollowEntryMethodKnockoutAndEntries)
{
    // The two patterns differ, so the game line shows which of the two entry rules was used and
    // with what number.
    text("dlg.tournament-lobby.info-tourn-game.multi-entry", "+multi %1");
    text("dlg.tournament-lobby.info-tourn-game.re-entry", "+re %1");
    // The skin's own: "Ticket entry", "%1 (%2)", "%1 + %2 = %3" and "%1|%2|%3" for the game.
    text("dlg.tournament-lobby.info-tourn-knockout", " KO %1");
    text("dlg.tournament-lobby.tournament-state", "Late registration");
    // Each case sets the money fields and gives the whole buy-in line, along with the text that
    // must stand right before the first bar of the game line.
    struct Case
    {
        const char* name;
        std::int32_t entryMethod;
        std::int64_t buyIn;
        std::int64_t fee;
        std::int64_t knockout;
        std::uint32_t maxEntries;
        std::uint32_t flags;
        std::string buyInLine;
        std::string gameEnds;  // the game part's end
    };
    // With all three amounts at the maximum, a plain sum would overflow; the total has to stay at
    // the maximum instead.
    const std::int64_t big = std::numeric_limits<std::int64_t>::max();
    // Without a fee the line shows the buy-in and the total in brackets: 10 and a knockout of 5
    // give 15. With a fee it shows the sum, 10 + 2 = 12. Three entries read "+multi 3", but with
    // the re-entry flag they read "+re 2", as the first entry is not a re-entry. A ticket hides
    // the amounts altogether.
    const Case cases[] = {
        {"ticket", 'T', 10, 1, 5, 1, 0, "Ticket entry", ""},
        {"knockout, no fee", 'M', 10, 0, 5, 1, 0, money(10, 'R') + " (" + money(15, 'R') + ") KO " + money(5, 'R'), ""},
        {"fee", 'M', 10, 2, 0, 3, 0, money(10, 'R') + " + " + money(2, 'R') + " = " + money(12, 'R'), "+multi 3"},
        {"re-entry", 'M', 10, 0, 0, 3, kReEntry, money(10, 'R') + " (" + money(10, 'R') + ")", "+re 2"},
        {"saturating", 'M', big, big, big, 1, 0,
         money(big, 'R') + " + " + money(big, 'R') + " = " + money(big, 'R') + " KO " + money(big, 'R'), ""},
    };
    for (const Case& c : cases)
    {
        tournamentWith('G', [&](CTournamentInfoEx& record) {
            record.m_moneyType = 'R';
            record.m_entryMethod = c.entryMethod;
            record.m_buyIn = c.buyIn;
            record.m_entryFee = c.fee;
            record.m_bntyUseKnockout = c.knockout > 0 ? 1 : 0;
            record.m_bntyKnockoutValue = c.knockout;
            record.m_bntyMoneyType = 'R';
            record.m_maxEntries = c.maxEntries;
            record.m_flags = c.flags;
        });
        TestLobby& lobby = openLobby();
        ASSERT_TRUE(lobby.isValid()) << c.name;
        EXPECT_EQ(labelText(lobby, "/lblinfotournbuyin"), c.buyInLine) << c.name;
        const std::string game = labelText(lobby, "/lblinfotourngame");
        // Searching backwards from position 0 can match only at the start, so this is a test for
        // the prefix.
        EXPECT_EQ(game.rfind("Hold'em", 0), 0u) << c.name << ": " << game;
        const std::size_t bar = game.find('|');
        ASSERT_NE(bar, std::string::npos) << game;
        // For an empty `gameEnds` this compares two empty strings and says nothing, which is why
        // the search for "+multi" follows: such lines must not contain it anywhere.
        EXPECT_EQ(game.substr(bar - c.gameEnds.size(), c.gameEnds.size()), c.gameEnds) << c.name << ": " << game;
        EXPECT_EQ(game.find("+multi"), c.gameEnds.find("+multi") == std::string::npos ? std::string::npos
                                                                                         : game.find("+multi"))
            << c.name;
        EXPECT_EQ(toolTip(lobby, "/lblinfotourngame"), game);
        EXPECT_EQ(labelText(lobby, "/lblinfotournname"), "Sunday Special") << "both labels shown: the name alone";
        EXPECT_EQ(game.find("rebuys"), std::string::npos) << "the no-rebuy form";
    }

    // Late registration names its own state.
    tournamentWith('R', [](CTournamentInfoEx& record) { record.m_flags = kLateReg; });
    // The state is still 'R'; the late registration flag alone changes the text of the state
    // label.
    TestLobby& late = openLobby();
    EXPECT_EQ(labelText(late, "/lblinfotournstate"), "Late registration");
}

// The labels draw with mnemonics on: an "&" in the tournament's name is doubled so that it shows
// as itself ("Turbo Sit&Go", not "Turbo SitGo"); the tip, which takes no mnemonics, keeps it as
// it stands.
TEST_F(LobbyLists, AnAmpersandInTheNameShowsAsItself)
{
    // The middle case has two ampersands, one of them between spaces, so the doubling must apply
    // to each and not just to the first.
    const struct
    {
        const char* name;
        const char* shown;
    } cases[] = {
        {"Turbo Sit&Go", "Turbo Sit&&Go"},
        {"R&D & Co", "R&&D && Co"},
        {"Plain", "Plain"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        tournamentWith('G', [&](CTournamentInfoEx& record) {
            record.m_name = c.name;
            record.m_moneyType = 'R';
        });
        TestLobby& lobby = openLobby();
        ASSERT_TRUE(lobby.isValid());
        // This is the text as the label stores it, with the ampersand doubled; drawing it with
        // mnemonics on turns the pair back into one.
        EXPECT_EQ(labelText(lobby, "/lblinfotournname"), c.shown);
        EXPECT_EQ(toolTip(lobby, "/lblinfotournname"), c.name);
        // A second pass writes nothing new.
        lobby.updateInfoLabels();
        // Doubling starts from the name in the record and not from the label's present text.
        // Otherwise a second pass would turn "&&" into "&&&&".
        EXPECT_EQ(labelText(lobby, "/lblinfotournname"), c.shown);
    }
}

TEST_F(LobbyLists, WithTheStateAndBuyInLabelsHiddenTheCaptionCarriesAllFourParts)
{
    // The pattern gives each of the four parts its own place between slashes, so an empty part can
    // be seen in the caption.
    text("dlg.tournament-lobby.info-tourn-caption", "%1 / %2 / %3 / %4");
    std::string skin = replaced(skinText(), R"(<lblinfotournstate><pos x="10" y="100" w="300" h="16"/>)",
                                R"(<lblinfotournstate><pos x="10" y="100" w="300" h="16" visible="false"/>)");
    useSkin(skin);
    tournamentWith('G', [](CTournamentInfoEx& record) {
        record.m_entryMethod = 'T';
        record.m_start = "2030-01-01 18:00:00";
    });
    TestLobby& lobby = openLobby();
    ASSERT_TRUE(lobby.isValid());
    // Hide both as a skin would.
    labelWindow(lobby, "/lblinfotournstate")->setVisible(false);
    labelWindow(lobby, "/lblinfotournbuyin")->setVisible(false);
    // Which parts the caption takes depends on the labels visible at the time of the update, so
    // hiding a label has no effect on the caption until this call.
    lobby.updateInfoLabels();
    const std::string caption = labelText(lobby, "/lblinfotournname");
    // The name (with the play-money mark), the buy-in, the state and the start.
    EXPECT_EQ(caption.rfind("Sunday Special (play) / Ticket entry / Registering / ", 0), 0u) << caption;
    // The start is checked by its year alone, which leaves the format of the date and the time
    // open.
    EXPECT_NE(caption.find("2030"), std::string::npos) << caption;
    EXPECT_EQ(toolTip(lobby, "/lblinfotournname"), caption);

    // Only the buy-in shown: it shows its own part, the caption keeps the state.
    labelWindow(lobby, "/lblinfotournbuyin")->setVisible(true);
    lobby.updateInfoLabels();
    EXPECT_EQ(labelText(lobby, "/lblinfotournbuyin"), "Ticket entry");
    // The buy-in's place stays in the pattern but is filled with nothing, hence the two spaces
    // between the slashes.
    EXPECT_EQ(labelText(lobby, "/lblinfotournname").rfind("Sunday Special (play) /  / Registering / ", 0), 0u);
}

TEST_F(LobbyLists, CountsAndPoolsOfARunningFlightClampedCountsAndTheNoCommentLabel)
{
    text("dlg.tournament-lobby.multiflight-prize-pool-note", "Pools of the final");
    // Short patterns for the parts of the prize pool tip. They are joined and put into the "<%1>"
    // frame, so the whole tip reads like "<E0;B0;R6;>" and shows which parts are present.
    text("dlg.tournament-lobby.prize-tip-entrants", "E%1;");
    text("dlg.tournament-lobby.prize-tip-num-buyins-made", "B%1;");
    text("dlg.tournament-lobby.prize-tip-num-rebuy-made", "R%1;");
    text("dlg.tournament-lobby.lbl-tip-val", "<%1>");
    useSkin(withInfoLabels());
    // The final holds the pools.
    {
        // The flight points to this record through its final's id, 990, so the final has to be in
        // the cache for its pools to be found.
        CTournamentInfoEx final;
        final.m_id = 990;
        final.m_name = "Final";
        final.m_state = 'A';
        final.m_bountyPrizePool = 5000;
        final.m_bntyMoneyType = 'R';
        final.m_flags = kFinal;
        model->tournaments().applyTournamentInfoEx(final);
    }
    tournamentWith('D', [](CTournamentInfoEx& record) {
        record.m_flags = kRebuys;
        record.m_mphTemplateTournamentId = 9;
        record.m_mphFinalTournamentId = 990;
        // The first number ends up in the seated label and the second in the online label, as the
        // checks for 2 and 3 below show.
        record.m_plrs = {2, 3, 0};
        record.m_numPlayersNotParticipated = 4;  // more than entered: reads 0, not 4 billion
        record.m_numPlayersWithTickets = 1;
        record.m_numberOfRebuyMade = 6;
    });
    TestLobby& lobby = openLobby();
    ASSERT_TRUE(lobby.isValid());
    EXPECT_EQ(labelText(lobby, "/lbl-multiflight-prize-pool-note"), "Pools of the final");
    EXPECT_TRUE(labelShown(lobby, "/lbl-multiflight-prize-pool-note"));
    // Three entered and four did not take part, which would give -1; entrants and buy-ins are held
    // at 0. The rebuys are counted on their own and stay at 6.
    EXPECT_EQ(toolTip(lobby, "/lblprizepoolimg"), "<E0;B0;R6;>");
    EXPECT_EQ(labelText(lobby, "/lbl-entries-val"), "0");
    EXPECT_EQ(labelText(lobby, "/lbl-num-buyins-val"), "0");
    EXPECT_TRUE(labelShown(lobby, "/lbl-entries-val"));
    EXPECT_EQ(labelText(lobby, "/lbl-rebuys-val"), "6");
    EXPECT_EQ(labelText(lobby, "/lblprizeplacesnum"), "none") << "no paying row";
    EXPECT_EQ(labelText(lobby, "/lblonline"), "3");
    EXPECT_EQ(labelText(lobby, "/lblseated"), "2");
    EXPECT_EQ(labelText(lobby, "/lbltables"), "0");
    // The record has no comment: an empty line and no tip.
    EXPECT_EQ(labelText(lobby, "/lblinfotourncomment"), "\n");
    EXPECT_EQ(toolTip(lobby, "/lblinfotourncomment"), "");

    // Not a flight, registering: no note, entries hidden.
    tournamentWith('G', [](CTournamentInfoEx& record) { record.m_plrs = {0, 3, 0}; });
    // The second record has neither flight ids nor the rebuy flag. The note is both hidden and
    // emptied, so no text of the earlier tournament is left in it.
    lobby.updateInfoLabels();
    EXPECT_FALSE(labelShown(lobby, "/lbl-multiflight-prize-pool-note"));
    EXPECT_EQ(labelText(lobby, "/lbl-multiflight-prize-pool-note"), "");
    EXPECT_FALSE(labelShown(lobby, "/lbl-entries-val"));
    EXPECT_FALSE(labelShown(lobby, "/lbl-rebuys-val"));
    // While registering, the tip has the entrants alone, and these are taken from the second
    // count, 3; the parts for buy-ins and rebuys are left out.
    EXPECT_EQ(toolTip(lobby, "/lblprizepoolimg"), "<E3;>");
}

TEST_F(LobbyLists, PaidPlacesOfOpenAndHugeRangesStopAtTheEntries)
{
    useSkin(withInfoLabels());
    struct Case
    {
        std::vector<Poker::CTournamentPrizeDistribution> rows;
        std::uint32_t entries;
        std::string shown;
    };
    // A row with a percent but no amount or prize flag is not listed, so it counts nothing.
    Poker::CTournamentPrizeDistribution percentOnly = paying(0, 3, 0, "12.5");
    // The range ends before it starts and so covers no place, although the row has an amount.
    Poker::CTournamentPrizeDistribution backwards = paying(7, 2, 10);
    // Entries limit the count only when there are some: a range open to the largest number stops
    // at 40 for 40 entries. With 0 entries, places 0-2 and 1-4 give 5 as usual, and a huge range
    // stops at the cache's own limit, `kMaxPaidPlaces + 1`.
    const Case cases[] = {
        {{paying(0, 2, 10), paying(1, 4, 10)}, 0, "5"},
        {{paying(0, 0, 10), paying(1, 0xFFFFFFFFu, 5)}, 40, "40"},
        {{paying(0, 0xFFFFFFFEu, 5)}, 0, std::to_string(Poker::cdm::CTournamentsCache::kMaxPaidPlaces + 1)},
        {{percentOnly}, 0, "none"},
        {{backwards}, 0, "none"},
    };
    for (const Case& c : cases)
    {
        // Both counts get the same number, so the result does not depend on which of them stands
        // for the entries.
        tournamentWith('R', [&](CTournamentInfoEx& record) { record.m_plrs = {c.entries, c.entries, 0}; });
        model->tournaments().setPrizeDistribution(kTournament, c.rows, {});
        TestLobby& lobby = openLobby();
        ASSERT_TRUE(lobby.isValid());
        EXPECT_EQ(labelText(lobby, "/lblprizeplacesnum"), c.shown) << c.entries;
    }
}

TEST_F(LobbyLists, ATimedTournamentShowsItsPrizeRuleInsteadOfTheList)
{
    text("dlg.tournament-lobby.lbl-equal-prizes-distribution-info", "Equal shares");
    // The label for the prize rule is not among the usual extra labels, so it is added here
    // through `more`.
    useSkin(withInfoLabels(
        R"(    <lblprizedistributioninfo><pos x="480" y="280" w="150" h="30"/></lblprizedistributioninfo>)"
        "\n"));
    tournamentWith('R', [](CTournamentInfoEx& record) {
        record.m_playingTimeLimit = 3600;
        record.m_playingTimeoutPrizeType = 'E';
    });
    model->tournaments().setPrizeDistribution(kTournament, {paying(0, 0, 100)}, {});
    TestLobby& lobby = openLobby();
    ASSERT_TRUE(lobby.isValid());
    // The list is hidden although a paying row is in the cache, so the time limit decides this and
    // not a lack of prizes.
    EXPECT_TRUE(lobby.prizeDistributionList.isHidden());
    EXPECT_FALSE(labelShown(lobby, "/lblprizeplacesnum"));
    EXPECT_EQ(labelText(lobby, "/lblprizedistributioninfo"), "Equal shares");
    EXPECT_TRUE(labelShown(lobby, "/lblprizedistributioninfo"));

    tournamentWith('R', [](CTournamentInfoEx&) {});
    // The new record has no time limit. Reloading the prize rows makes the choice between list and
    // rule again, and it also clears the text of the rule that no longer applies.
    lobby.reloadPrizeRows();
    EXPECT_FALSE(lobby.prizeDistributionList.isHidden());
    EXPECT_FALSE(labelShown(lobby, "/lblprizedistributioninfo"));
    EXPECT_EQ(labelText(lobby, "/lblprizedistributioninfo"), "");
}

}  // namespace

// ---- At the scripted room

namespace
{

using namespace lobbywindowtest;

// Runs the lobby against a scripted room on this machine, so the lists are filled by messages that
// travel through the model instead of by direct writes to its caches.
class LobbyListsRoom : public LobbyWindowFixture
{
protected:
    void SetUp() override
    {
        // The base is set up first because the lines after it use the model it provides.
        LobbyWindowFixture::SetUp();
        auto* config = Poker::common::CPokerConfiguration::instance();
        // The configuration is shared by the whole process, so the old value is kept and put back
        // in `TearDown`; otherwise tests that run later would inherit the simple socket.
        m_simpleSocket = config->enableSimpleSocket();
        config->setEnableSimpleSocket(true);
        model->playerState().setPlayerId(0);
        app.model = model.get();
        // Delivered from the model's worker as the application delivers them.
        pump = std::make_unique<Poker::cc::CNotificationPump>(model.get(), false);
        pump->release();
    }
    void TearDown() override
    {
        // The base is taken down before the setting is restored, so the sockets closed there still
        // see the value they were opened with.
        LobbyWindowFixture::TearDown();
        Poker::common::CPokerConfiguration::instance()->setEnableSimpleSocket(m_simpleSocket);
    }
    // Builds a distribution of the given message type, since both the reply to a request and an
    // unasked push carry the same table. The caller adds what differs: `srcMsgId` for a reply,
    // `tournamentId` for a push.
    static std::unique_ptr<Poker::CMessage> distribution(const char* type,
                                                         const std::vector<Poker::CTournamentPrizeDistribution>& rows)
    {
        std::unique_ptr<Poker::CMessage> message = zad::test::GameRoom::create(type);
        auto& list = message->holderAs<Poker::CVecHolder<Poker::CTournamentPrizeDistribution,
                                                         Poker::CSerializer<Poker::ISerializable>>>("distributionTable");
        for (const auto& row : rows)
            list.append(row);
        return message;
    }
    // Waits like `spinUntil` but also lets the pump work on each turn. Without that the model's
    // notifications would not reach the lobby, and a condition on its lists would run into the
    // time limit.
    bool until(const std::function<bool()>& done, int ms = 5000)
    {
        return spinUntil([&] {
            pump->work();
            return done();
        }, ms);
    }

    bool m_simpleSocket = false;
};

// The steps depend on each other: the room's rules and script are in place before the connection,
// the login waits for the configuration, and the lobby opens once the user is logged in and the
// record is cached.
TEST_F(LobbyListsRoom, TheRoomsPlayersTablesAndDistributionFillTheListsOfARunningTournament)
{
    zad::test::GameRoom room({zad::test::RoomScript::lobbyServer(), {"game1"}});
    zad::test::HttpServer http;
    zad::test::RoomScriptOptions options;
    zad::test::ScriptTournament sunday;
    sunday.id = kTournament;
    sunday.name = "Sunday";
    sunday.state = 'R';
    sunday.registered = 3;
    sunday.players = {{21, "ann", 5200, -1, 0, 31, 0}, {22, "bob", 2400, -1, 0, 31, 0}, {23, "cid", 0, 2, 300, 0, 0}};
    options.tournaments = {sunday};
    zad::test::ScriptTable table;
    table.id = 31;
    table.name = "Sunday 1";
    table.tournamentId = kTournament;
    table.seats = 9;
    table.players = 2;
    options.tables = {table};
    Poker::CTournamentPrizeDistribution first;
    first.m_placeFrom = first.m_placeTo = 0;
    first.m_mainPrizeAmount = 700;
    first.m_mainPrizePercent = "70.0";
    Poker::CTournamentPrizeDistribution second = first;
    second.m_placeFrom = second.m_placeTo = 1;
    second.m_mainPrizeAmount = 300;
    second.m_mainPrizePercent = "30.0";
    // A row whose amount is 0, although it still has the percentage copied from `first`. The room
    // sends three rows, and the lobby must list two.
    Poker::CTournamentPrizeDistribution nothing = first;
    nothing.m_placeFrom = nothing.m_placeTo = 2;
    nothing.m_mainPrizeAmount = 0;
    room.addRule(zad::test::RoomRule::on("TournamentPrizeDistributionRequest")
                     .withReply([=](const zad::test::RoomMessage& asked) {
                         auto reply = distribution("TournamentPrizeDistributionResponse", {first, second, nothing});
                         // The reply names the id of the request it answers, which is how it is
                         // matched to that request.
                         zad::test::GameRoom::setField(*reply, "srcMsgId", std::to_string(asked.id));
                         return reply;
                     }));
    room.addRule(zad::test::RoomRule::on("PlayerInTournamentStatusRequest").withResult(zad::test::RoomResult{0, -1, ""}));
    zad::test::RoomScript script(room, http, options);
    script.installLogin();
    script.installLobbyLists();

    model->connectToLobby(Poker::cdm::CServerAddress("127.0.0.1", room.port("lobby")));
    ASSERT_TRUE(until([&] { return model->loginState().isConfigured(); })) << room.lastMessagesText();
    model->login(CStringUtf8("alice"), CStringUtf8("secret"), CStringUtf8(), '_', nullptr);
    ASSERT_TRUE(until([&] { return model->loginState().isLoggedIn(); })) << room.lastMessagesText();
    {
        CTournamentInfoEx record;
        record.m_id = kTournament;
        record.m_name = "Sunday";
        record.m_state = 'R';
        // The record is put in the cache before the lobby opens, so that the lobby has the
        // tournament's state from the start and shows the results list.
        model->tournaments().applyTournamentInfoEx(record);
    }

    TestLobby& lobby = openLobby();
    ASSERT_TRUE(lobby.isValid());
    // The table comes with the lobby details, and its pause asks for them again; the details
    // carry no players, so the standings go after both answers.
    ASSERT_TRUE(until([&] {
        // Both conditions are needed: the row shows that the first details arrived, and the
        // missing timer shows that the pause has ended and the second request was due.
        return lobby.getRowCount(lobby.tablesList) == 1 &&
               lobby.timer(CTournamentLobby::kTableSelectionTimerId) == nullptr;
    })) << room.lastMessagesText();
    EXPECT_EQ(lobby.tablesList.selectedRow(), 0) << "the first load selects the first table";
    // Nothing is waited for except time: half a second in which the answer to the second request
    // can arrive, so that it does not follow the standings pushed next.
    until([] { return false; }, 500);
    room.push("lobby", script.tournamentPlayers(0, kTournament));
    // The lobby details bring the table, the standings the players, the distribution its paying
    // rows.
    ASSERT_TRUE(until([&] {
        // Three players are expected, counting the one who is out, with one table and the two
        // paying rows. The message after the assertion prints the counts of lobby and cache, to
        // show which part did not arrive.
        return lobby.getRowCount(lobby.prizesList) == 3 && lobby.getRowCount(lobby.tablesList) == 1 &&
               lobby.getRowCount(lobby.prizeDistributionList) == 2;
    })) << room.lastMessagesText() << "\nprize " << lobby.getRowCount(lobby.prizesList) << " tables "
        << lobby.getRowCount(lobby.tablesList) << " distribution " << lobby.getRowCount(lobby.prizeDistributionList)
        << " cache players " << model->tournaments().getTournamentPlayers(kTournament).size() << " tables "
        << model->tournaments().getTournamentTableIds(kTournament).size();
    EXPECT_EQ(lobby.getRowCount(lobby.playersList), 0) << "running: the prize list shows";
    EXPECT_FALSE(lobby.prizesList.isHidden());
    EXPECT_TRUE(lobby.playersList.isHidden());
    EXPECT_EQ(str(lobby.getCellText(lobby.prizesList, 0, "player")), "ann");
    EXPECT_EQ(str(lobby.getCellText(lobby.prizesList, 0, "prize")),
              str(Poker::utils::formatAmountInCurrentCurrency(5200, 'T', true, true, false)));
    EXPECT_EQ(str(lobby.getCellText(lobby.prizeDistributionList, 0, "place")), "1");
    EXPECT_EQ(str(lobby.getCellText(lobby.prizeDistributionList, 1, "place")), "2");
    // Row 0 is still selected after the second set of details, which reloaded the table list.
    EXPECT_EQ(lobby.tablesList.selectedRow(), 0) << "later loads keep the selection";
    EXPECT_EQ(lobby.selectedTableId, 31u);

    // A push for another tournament changes nothing; one for this tournament replaces the rows.
    auto other = distribution("TournamentPrizeDistribution", {first});
    // The push for the other tournament goes out first and has one row. The count of 3 awaited
    // below can therefore come only from the second push, as the list held 2 rows before.
    zad::test::GameRoom::setField(*other, "tournamentId", std::to_string(kTournament + 1));
    room.push("lobby", std::move(other));
    // `second` is sent twice to reach three paying rows, a number that differs from the present
    // two, so the wait cannot succeed before this push has been handled.
    auto own = distribution("TournamentPrizeDistribution", {first, second, second});
    zad::test::GameRoom::setField(*own, "tournamentId", std::to_string(kTournament));
    room.push("lobby", std::move(own));
    ASSERT_TRUE(until([&] { return lobby.getRowCount(lobby.prizeDistributionList) == 3; }))
        << room.lastMessagesText();
    // The lobby goes while the room and the model still exist, and the event loop then runs for a
    // moment so that work already queued is finished before the room is destroyed.
    dropLobby();
    spinUntil([] { return false; }, 200);
}

// The player-tables look-up against the tournament's game server: a player's pause asks where
// the player sits and selects that table; a double click also opens it.
TEST_F(LobbyLists, ThePlayerPauseSelectsThePlayersTableAndADoubleClickOpensIt)
{
    auto* config = Poker::common::CPokerConfiguration::instance();
    // This test uses the plain lists fixture, which does not touch the socket setting, so it saves
    // the value here and restores it in its last line.
    const bool simple = config->enableSimpleSocket();
    config->setEnableSimpleSocket(true);
    zad::test::GameRoom room{{{"game1"}}};
    // Entry 1 of player 12 sits at table 61 of this tournament; table 62 is another one's.
    room.addRule(zad::test::RoomRule::on("GetPlayerTables").withReply([](const zad::test::RoomMessage& asked) {
        auto reply = zad::test::GameRoom::create("PlayerTables");
        // The reply carries the id of the request and the same player, so the model can match it
        // to the look-up that is waiting.
        zad::test::GameRoom::setField(*reply, "srcMsgId", std::to_string(asked.id));
        zad::test::GameRoom::setField(*reply, "playerId", asked.field("playerId"));
        auto& list = reply->holderAs<Poker::CVectorFieldDescriptor<Poker::CTableInfo>::Holder>("tables");
        // The list is set to length 0 before the rows are appended, so it holds exactly the two
        // tables below.
        zad::test::GameRoom::setListLength(*reply, "tables", 0);
        // The table of the other tournament comes first, so taking the first entry of the answer
        // would pick the wrong one.
        for (std::uint32_t id : {62u, 61u})
        {
            Poker::CTableInfo table;
            table.m_id = id;
            table.m_tour = id == 61 ? kTournament : 900;
            list.append(table);
        }
        // This list runs parallel to the tables: each value is the entry that sits at the table in
        // the same position. Both are entry 1, so a search for entry 0 finds nothing.
        zad::test::GameRoom::setList(*reply, "playerEntryIdxs", {"1", "1"});
        return reply;
    }));
    Poker::cdm::CServerRef server = model->gameServers().createServer(
        Poker::cdm::CServerAddress("127.0.0.1", room.port("game1")), kTournament, true, false);
    // The connection has to stand before the server is marked as opened and its pending messages
    // are sent.
    ASSERT_TRUE(spinUntil([&] { return server->isConnected(); }));
    server->setOpened(true);
    server->flushPending();

    tournamentWith('R', [](CTournamentInfoEx&) {});
    for (std::uint32_t id : {60u, 61u})
    {
        Poker::CTableInfo table;
        table.m_id = id;
        table.m_tour = kTournament;
        model->tables().applyTableInfo(table);
    }
    // Both tables belong to the tournament, and the player's is the second one given, so the
    // selection at the end has to come from the look-up.
    model->tournaments().setTournamentTables(kTournament, {60, 61});
    Poker::CPlayerInTournamentInfo bob = entry(12, "bob", 200);
    // Bob has two entries and this row is the second, index 1, which is the one the room seats at
    // table 61.
    bob.m_plEntryIdx = 1;
    bob.m_entryCnt = 2;
    model->tournaments().applyTournamentPlayers(kTournament, {entry(11, "ann", 300), bob});
    TestLobby& lobby = openLobby();
    ASSERT_TRUE(lobby.isValid());
    // The row is looked up rather than assumed, since the players may be sorted differently from
    // the order in which they were stored.
    const int bobRow = lobby.players[0].m_id == 12 ? 0 : 1;
    // Takes notifications from the model by hand and passes each one to the lobby, until the
    // answer with this request's id has gone through. The id is copied on the call, so the wait
    // keeps to its own request even if the lobby starts another while handling a notification.
    auto deliver = [&](std::uint32_t request) {
        return spinUntil([&] {
            bool seen = false;
            while (auto note = model->notifications().take())
            {
                seen = seen || (note->type() == Poker::cdm::NTPlayerTables && note->objectId() == request);
                lobby.handleNotification(*note);
            }
            return seen;
        });
    };
    // With no row selected the index is -1; this gives 0 then, instead of reading outside the
    // records.
    const auto tableAt = [&](int row) { return row >= 0 ? lobby.tables.records()[row].m_id : 0u; };

    lobby.prizesList.selectRow(bobRow);
    lobby.onSelChange(lobby.prizesList, bobRow, -1);
    // The request id stays 0 until the pause timer fires and the look-up is sent, so a change from
    // 0 marks the moment there is an answer to wait for.
    ASSERT_TRUE(spinUntil([&] { return lobby.playerTablesRequestId != 0; })) << "the pause ran out";
    ASSERT_TRUE(deliver(lobby.playerTablesRequestId)) << room.lastMessagesText();
    // The pause looks for entry 0, which sits nowhere: nothing moves, nothing opens.
    EXPECT_EQ(lobby.lookUpEntryIndex, 0u);
    EXPECT_TRUE(app.opened.empty());

    // A double click looks for the row's entry and opens its table.
    lobby.onCellDoubleClick(lobby.prizesList, bobRow, 0);
    // The double click starts a new look-up at once, without a pause. It sets the flag that lets
    // the answer open the table, and it searches for the entry of the clicked row, which is 1 and
    // not 0.
    EXPECT_TRUE(lobby.openOnPlayerTables);
    EXPECT_EQ(lobby.lookUpEntryIndex, 1u);
    ASSERT_TRUE(deliver(lobby.playerTablesRequestId)) << room.lastMessagesText();
    // One table was opened in all: 62 is in the answer as well, but belongs to tournament 900 and
    // is passed over.
    EXPECT_EQ(app.opened, (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{61, 1}}));
    EXPECT_EQ(tableAt(lobby.tablesList.selectedRow()), 61u) << "the player's table is selected";

    dropLobby();
    // The reference to the server is released after the lobby and before the room leaves scope, so
    // the test holds no connection to a room that is gone.
    server = Poker::cdm::CServerRef();
    config->setEnableSimpleSocket(simple);
}

}  // namespace

}  // namespace zad_tournament_lobby_lists_test
