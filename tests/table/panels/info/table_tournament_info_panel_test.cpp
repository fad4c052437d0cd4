// The table tournament information panel over the table test skin: the rows a tournament shows,
// the clocks that count down between rebuilds and stop on a break, the prize distribution's reply
// and the unknown place.

#include <limits>
#include <memory>

#include "base/exception.h"
#include "datamodel/notification_types.h"
#include "datamodel/tables_cache.h"
#include "datamodel/tournaments_cache.h"
#include "gui/poker_dialog_bases.h"
#include "protocol/core/message.h"
#include "protocol/core/vector_field_descriptor.h"
#include "table/panels/info/table_tournament_info_panel.h"
#include "tests/support/game_room.h"
#include "tests/support/manual_clock.h"
#include "tests/table/panels/info/info_panel_test_support.h"
#include "utils/skinned/text_formatter.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_tournament_info_panel_test
{

namespace
{

using namespace infotest;
using Poker::forms::ITableTournamentInfoPanel;
using PrizeRows = Poker::CVectorFieldDescriptor<Poker::CTournamentPrizeDistribution>::Holder;

// Bits for the m_flags field of the tournament record, combined with |. Rebuys add three rows and
// the add-on two when the skin has the price texts, and one fewer each without them.
constexpr std::uint32_t kBreak = 1u << 0;
constexpr std::uint32_t kRebuys = 1u << 12;
constexpr std::uint32_t kAddon = 1u << 14;

// A table that belongs to a tournament through m_tour. The panel goes from the table to the
// tournament's record by that id, so both have to be in the cache for rows to appear.
Poker::CTableInfo tournamentTable(std::int32_t gameType = 'H')
{
    Poker::CTableInfo info;
    info.m_id = kTable;
    info.m_tour = kTournament;
    info.m_name = "Final 3";
    info.m_gameType = gameType;
    info.m_potType = 'U';
    info.m_seats = 6;
    info.m_blinds = {50, 100};
    info.m_moneyType = 'T';
    return info;
}

// A distribution row for the places from..to with a main prize only. Tests that need a ticket, a
// token or a fifty-fifty prize set those fields on the result.
Poker::CTournamentPrizeDistribution prize(std::uint32_t from, std::uint32_t to, std::int64_t main)
{
    Poker::CTournamentPrizeDistribution row;
    row.m_placeFrom = from;
    row.m_placeTo = to;
    row.m_mainPrizeAmount = main;
    return row;
}

// Runs the panel on a manual clock, so remaining times are exact and no test has to wait. The
// helpers fill the data model first; make() then creates the panel that reads it.
class TournamentPanelTest : public InfoFixture
{
public:
    void SetUp() override
    {
        InfoFixture::SetUp();
        clock = std::make_unique<zad::test::ManualClock>();
    }
    void TearDown() override
    {
        // The panel reads the clock when a cell is filled, so it goes before the clock. The base
        // fixture is torn down last.
        m_panel.reset();
        clock.reset();
        InfoFixture::TearDown();
    }

    // Puts both the table and the tournament's record in place. 37 of 120 players remain, which
    // the players row shows. A rebuysAllowed of 0 means no limit, not that rebuys are forbidden.
    // Calling it again replaces the record but leaves a player status set earlier.
    void useTournament(std::uint32_t flags, bool registered = false, std::uint32_t rebuysAllowed = 3,
                       const Poker::CTableInfo& table = tournamentTable())
    {
        useTable(table);
        Poker::CTournamentInfoEx record;
        record.m_id = kTournament;
        record.m_name = "Sunday";
        record.m_plrs = {37, 120, 0};
        record.m_flags = flags;
        record.m_playerRegistered = registered ? 1 : 0;
        record.m_numRebuyAllowed = rebuysAllowed;
        model().tournaments().applyTournamentInfoEx(record);
    }
    // Stores a level block whose times count from the moment it is received. The level is 4 in the
    // data and 5 on the panel, so the stored number is zero-based.
    void setLevel(std::int32_t levelSeconds, std::int32_t breakSeconds)
    {
        Poker::cdm::CTournamentStateBlock block;
        block.level = 4;
        block.currentBlind = 100;
        block.currentBigBlind = 200;
        block.nextBlind = 150;
        block.nextBigBlind = 300;
        block.levelTime = levelSeconds;
        block.breakTime = breakSeconds;
        // The remaining time is the stored seconds minus the time passed since this stamp. The
        // stamp must come from the manual clock, as a real time would mix two clocks in one
        // subtraction.
        block.receivedAt = clock->utcSeconds();
        model().tournaments().setTournamentStateBlock(kTournament, block);
    }
    ITableTournamentInfoPanel* make(std::int32_t kind = 0)
    {
        owner.kind = kind;
        m_panel.reset(ITableTournamentInfoPanel::createInstance(&owner));
        return m_panel.get();
    }
    // The panel interface does not give the dialog directly, so this casts across to it. The panel
    // must not be null, since the result of the cast is dereferenced.
    Poker::gui::IPokerDialog& dialogOf(ITableTournamentInfoPanel* panel)
    {
        return *dynamic_cast<Poker::gui::IPokerDialog*>(panel);
    }
    // Finds a cell by its row key, so a test does not depend on which optional rows stand above
    // it. The cell is filled at this call, which lets a test move the clock and read again without
    // a rebuild. A missing row gives a marker text, so it cannot be confused with an empty cell.
    std::string value(ITableTournamentInfoPanel* panel, const std::string& key)
    {
        const std::vector<std::string> keys = keysOf(*panel);
        for (std::size_t i = 0; i < keys.size(); ++i)
            if (keys[i] == key)
            {
                Poker::scl::CTouchedListViewCellData data = panel->cellOf(static_cast<std::int32_t>(i));
                return itemText(data, "rightText");
            }
        return "<no row>";
    }
    // Formats the expected seconds with the panel's own formatter and texts. The tests then check
    // the number of seconds, not the wording of a duration.
    std::string duration(ITableTournamentInfoPanel* panel, std::int32_t seconds)
    {
        return str(Poker::utils::formatDuration(seconds, dialogOf(panel)));
    }
    // Adds a text to the table's skin under the bundle's lock. It stays until dropTexts() renews
    // the texts, so a test has to add it before reading the cells that use it.
    void addText(const char* key, const char* text)
    {
        CStringBundleHolder& strings =
            Poker::gui::CClientTableSkinsManager::instance().getOrCreate(tableKey()).getSkinStrings();
        zad::base::CCriticalSectionLock lock(strings.lock);
        strings.bundle.addEntry(CStringUtf8(key), CStringUtf8(text));
    }
    // Builds the server's reply as a real protocol message, keeping the order of the rows. The
    // holder type has to match the field, which is why the same alias is used wherever this field
    // is written.
    std::unique_ptr<Poker::CMessage> prizeReply(const std::vector<Poker::CTournamentPrizeDistribution>& rows)
    {
        auto reply = zad::test::GameRoom::create("TournamentPrizeDistributionResponse");
        for (const auto& row : rows) reply->holderAs<PrizeRows>("distributionTable").append(row);
        return reply;
    }

    std::unique_ptr<zad::test::ManualClock> clock;
    std::unique_ptr<ITableTournamentInfoPanel> m_panel;
};

// The expected lists are put together from blocks, because the optional rows sit between fixed
// ones: place and places-paid come before the level block, and the rebuy and add-on rows after it.
// Rebuys and add-on with prices give 6 + 7 + 5 = 18 rows.
TEST_F(TournamentPanelTest, RowsFollowTheTournamentsRulesAndTheSkinsTexts)
{
    const std::vector<std::string> always = {"table-name", "game-type", "players",
                                             "avg-cash",   "min-cash",  "max-cash"};
    const std::vector<std::string> level = {"prize-pool",  "pot-type",    "level",      "blinds",
                                            "level-after", "next-blinds", "break-after"};
    // Takes the first list by value, so the shared blocks stay unchanged from one case to the
    // next.
    auto join = [](std::vector<std::string> a, const std::vector<std::string>& b)
    {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    Poker::CTableInfo mixed = tournamentTable('#');
    mixed.m_mixedGameTypeName = "HORSE";
    struct Case
    {
        const char* name;
        std::uint32_t flags;
        bool registered;
        bool prizes;
        std::set<std::string> dropped;
        Poker::CTableInfo table;
        std::vector<std::string> keys;
    };
    // The mixed case cannot start from the common block, since mixed-game stands between
    // table-name and game-type. Dropping the two price texts removes the price rows but keeps the
    // clocks and the number of rebuys.
    const Case cases[] = {
        {"no rebuys, not registered", 0, false, false, {}, tournamentTable(), join(always, level)},
        {"registered", 0, true, false, {}, tournamentTable(), join(join(always, {"place"}), level)},
        {"registered with paying prizes",
         0,
         true,
         true,
         {},
         tournamentTable(),
         join(join(always, {"place", "places-paid"}), level)},
        {"a mixed table",
         0,
         false,
         false,
         {},
         mixed,
         join(
             join({"table-name", "mixed-game"}, {"game-type", "players", "avg-cash", "min-cash", "max-cash"}),
             level)},
        {"rebuys and add-on with prices",
         kRebuys | kAddon,
         false,
         false,
         {},
         tournamentTable(),
         join(join(always, level),
              {"rebuy-time-left", "num-rebuys", "rebuy-price", "addon-time-left", "addon-price"})},
        {"rebuys and add-on, the skin without the price texts",
         kRebuys | kAddon,
         false,
         false,
         {"dlg.table-tournament-info-panel.list.hdr.rebuy-price",
          "dlg.table-tournament-info-panel.list.hdr.addon-price"},
         tournamentTable(),
         join(join(always, level), {"rebuy-time-left", "num-rebuys", "addon-time-left"})},
        {"add-on only",
         kAddon,
         false,
         false,
         {},
         tournamentTable(),
         join(join(always, level), {"addon-time-left", "addon-price"})},
    };
    for (const Case& c : cases)
    {
        dropTexts(c.dropped);
        useTournament(c.flags, c.registered, 3, c.table);
        setLevel(300, 900);
        ITableTournamentInfoPanel* panel = make();
        ASSERT_NE(panel, nullptr);
        // The reply comes before the rebuild, because the places-paid row is decided from the
        // prizes the panel holds at that time.
        if (c.prizes)
            panel->onPrizeDistributionReply(*prizeReply({prize(1, 1, 500), prize(2, 3, 200)}));
        panel->rebuildRows();
        EXPECT_EQ(keysOf(*panel), c.keys) << c.name;
    }
}

// Two lookups can fail: the tournament by the table's m_tour, and the table by its id. In either
// case rebuildRows() leaves no rows, not rows with empty values.
TEST_F(TournamentPanelTest, AnUnknownTableOrTournamentLeavesTheListEmpty)
{
    useTournament(0);
    // The cache holds the record for kTournament, while this table points to the next id. The
    // table is known here and its tournament is not.
    Poker::CTableInfo elsewhere = tournamentTable();
    elsewhere.m_tour = kTournament + 1;
    useTable(elsewhere);
    ITableTournamentInfoPanel* panel = make();
    panel->rebuildRows();
    EXPECT_TRUE(panel->rowKeys().empty()) << "a tournament the cache does not know";
    EXPECT_EQ(panel->getCellCount(panel->list()), 0);
    EXPECT_EQ(panel->getCellCount(nullptr), 0);

    // Puts the good table back first, so that the unknown id given to the helper is the one thing
    // wrong in this half of the test.
    Poker::gui::CGameDataHelper& helper = useTable(tournamentTable());
    Poker::CTableInfo unknown = tournamentTable();
    unknown.m_id = kTable + 5;
    helper.assignTableInfo(unknown);
    panel = make();
    panel->rebuildRows();
    EXPECT_TRUE(panel->rowKeys().empty()) << "a table the cache does not know";
}

// The rebuy values come from two sources: the record says whether there is a limit, and the player
// status says how many rebuys are left and how long they can be bought.
TEST_F(TournamentPanelTest, ValuesOfTheRebuyRowsAndThePlace)
{
    addText("dlg.table-tournament-info-panel.list.no-time-left", "Over");
    // The player is registered so that the place row exists. The limit of 0 has to win over the 2
    // rebuys left in the status below, giving Unlimited.
    useTournament(kRebuys | kAddon, true, 0);
    setLevel(300, 900);
    Poker::cdm::CPlayerTournamentStatus status;
    status.tournamentId = kTournament;
    status.numberOfRebuyAllowed = 2;
    // Zero seconds means the period is over. It shows the skin's own text if there is one,
    // otherwise a duration of 0, while the add-on clock with 120 seconds is formatted as usual.
    status.secondsToRebuyPeriodEnd = 0;
    status.secondsToAddonPeriodEnd = 120;
    status.receivedAt = clock->utcSeconds();
    model().tournaments().setPlayerStatus(kTournament, 0, status);
    ITableTournamentInfoPanel* panel = make();
    panel->rebuildRows();
    EXPECT_EQ(value(panel, "num-rebuys"), "Unlimited") << "no limit, whatever the rebuys left";
    EXPECT_EQ(value(panel, "rebuy-time-left"), "Over");
    EXPECT_EQ(value(panel, "addon-time-left"), duration(panel, 120));
    EXPECT_EQ(value(panel, "players"), "37 of 120");
    EXPECT_EQ(value(panel, "level"), "5");
    // The data model knows no place for the player: none, not 4294967295.
    EXPECT_EQ(value(panel, "place"), "none");

    // A limited number of rebuys shows those left; without the no-time-left text the duration of 0.
    dropTexts({});
    // The status from above is still in the model, so the row shows its 2 rebuys left and not the
    // limit of 4.
    useTournament(kRebuys, true, 4);
    panel = make();
    panel->rebuildRows();
    EXPECT_EQ(value(panel, "num-rebuys"), "2");
    EXPECT_EQ(value(panel, "rebuy-time-left"), duration(panel, 0));
}

// The cells work out the time when they are filled, from the stored seconds and the stamp. The
// stored data does not change between the checks, only the clock does.
TEST_F(TournamentPanelTest, ClocksCountDownBetweenRebuildsAndStandStillOnBreak)
{
    useTournament(kRebuys);
    setLevel(300, 900);
    Poker::cdm::CPlayerTournamentStatus status;
    status.tournamentId = kTournament;
    status.isRebuyPeriodActive = true;
    status.secondsToRebuyPeriodEnd = 600;
    status.receivedAt = clock->utcSeconds();
    model().tournaments().setPlayerStatus(kTournament, 0, status);
    ITableTournamentInfoPanel* panel = make();
    panel->rebuildRows();
    EXPECT_EQ(value(panel, "level-after"), duration(panel, 300));
    // The clock advances in milliseconds, so this is 10 seconds: 300 becomes 290, 900 becomes 890
    // and 600 becomes 590.
    clock->advance(10000);
    // No rebuild: the fill reads the clock.
    EXPECT_EQ(value(panel, "level-after"), duration(panel, 290));
    EXPECT_EQ(value(panel, "break-after"), duration(panel, 890));
    EXPECT_EQ(value(panel, "rebuy-time-left"), duration(panel, 590));
    // 410 seconds have now passed in a level of 300. The plain difference would be -110, so the
    // cell has to stop at 0.
    clock->advance(400000);
    EXPECT_EQ(value(panel, "level-after"), duration(panel, 0)) << "never below 0";

    // A tournament with no break ahead sends no break time: none, not a break due now.
    setLevel(300, 0);
    panel = make();
    panel->rebuildRows();
    EXPECT_EQ(value(panel, "break-after"), "none");
    // One second later a plain subtraction from the missing break time would give -1. The cell has
    // to keep saying none, so a stored 0 is recognised before the time passed is taken off.
    clock->advance(1000);
    EXPECT_EQ(value(panel, "break-after"), "none");

    // On a break the level clock keeps its last value and the rebuy clock shows the stored seconds.
    useTournament(kRebuys | kBreak);
    model().tables().setTablePermanent(kTable, tournamentTable());
    setLevel(300, 900);
    panel = make();
    panel->rebuildRows();
    clock->advance(20000);
    EXPECT_EQ(value(panel, "level-after"), duration(panel, 300));
    EXPECT_EQ(value(panel, "break-after"), "On break");
    EXPECT_EQ(value(panel, "rebuy-time-left"), duration(panel, 600));
}

// A row counts as paid if it has a positive main prize, a ticket, a token or a fifty-fifty prize.
// Of the six rows below, place 2 has nothing and places 6 to 9 have a negative amount, which
// leaves 1, 3, 4 and 5.
TEST_F(TournamentPanelTest, APrizeReplyKeepsOnlyRowsWithAPrize)
{
    useTournament(0);
    setLevel(300, 900);
    ITableTournamentInfoPanel* panel = make();
    // The main amount is 0 in this row and the two after it, so each is kept for its own kind of
    // prize. A filter on the amount alone would lose them.
    Poker::CTournamentPrizeDistribution ticket = prize(3, 3, 0);
    ticket.m_satteliteTicket = true;
    Poker::CTournamentPrizeDistribution token = prize(4, 4, 0);
    token.m_tokenPrize = true;
    Poker::CTournamentPrizeDistribution half = prize(5, 5, 0);
    half.m_fiftyFiftyPrizePer100Chips = 2;
    panel->onPrizeDistributionReply(
        *prizeReply({prize(1, 1, 900), prize(2, 2, 0), ticket, token, half, prize(6, 9, -5)}));
    std::vector<std::uint32_t> places;
    for (const auto& row : panel->prizeDistribution()) places.push_back(row.m_placeFrom);
    EXPECT_EQ(places, (std::vector<std::uint32_t>{1, 3, 4, 5}));

    // A reply without a prize in any row: no paid places row.
    panel->onPrizeDistributionReply(*prizeReply({prize(1, 1, 0), prize(2, 2, 0)}));
    EXPECT_TRUE(panel->prizeDistribution().empty());
    panel->rebuildRows();
    EXPECT_EQ(value(panel, "places-paid"), "<no row>");

    // Many rows from the server are read one by one.
    std::vector<Poker::CTournamentPrizeDistribution> many;
    // Each row has a prize of 1 and passes the filter, so the count shows that a long reply is not
    // cut off.
    for (std::uint32_t place = 1; place <= 5000; ++place) many.push_back(prize(place, place, 1));
    panel->onPrizeDistributionReply(*prizeReply(many));
    EXPECT_EQ(panel->prizeDistribution().size(), 5000u);

    // A message without the field the reply holds: the error names it and nothing is kept.
    auto wrong = zad::test::GameRoom::create("TournamentPrizeDistributionRequest");
    try
    {
        panel->onPrizeDistributionReply(*wrong);
        ADD_FAILURE() << "a wrong holder was read";
    }
    catch (const zad::base::ELogicError& error)
    {
        EXPECT_NE(std::string(error.what()).find("distributionTable"), std::string::npos) << error.what();
    }
    EXPECT_TRUE(panel->prizeDistribution().empty());
}

// The factory gives null for a kind it does not know and for a missing owner, the same rule as for
// the table information panel.
TEST_F(TournamentPanelTest, AnUnknownWindowKindMakesNoPanel)
{
    useTournament(0);
    EXPECT_EQ(make(2), nullptr);
    EXPECT_EQ(ITableTournamentInfoPanel::createInstance(nullptr), nullptr);
}

}  // namespace

}  // namespace zad_table_tournament_info_panel_test
