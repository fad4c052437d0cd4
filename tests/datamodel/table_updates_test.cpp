/*
 * Feeds table records into the tables cache by each of its update paths and reads the result back
 * through the getters. A lobby list only marks vanished cash tables as removed, while a club list
 * erases that club's missing tables, and several tests turn on that difference. The helpers build
 * full or "unchanged" records, and listed() gives the cash tables that are cached and not marked.
 * The fixture supplies a new cache per test and resets the shared anonymize switch around it.
 * Steps inside a test depend on their order, because marks, amounts and ranges left by one step
 * are what the next one must keep or clear.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "config/poker_configuration.h"
#include "datamodel/module_statics.h"
#include "datamodel/notification.h"
#include "datamodel/notification_queue.h"
#include "datamodel/notification_types.h"
#include "datamodel/tables_cache.h"
#include "tests/datamodel/datamodel_test_support.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace Poker::cdm::zad_table_updates_test
{
namespace
{

using zad::base::CStringUtf8;
using Cash = std::array<std::int64_t, 3>;

// Builds a full record that is a lobby cash table unless told otherwise: a nonzero tour makes it a
// tournament's table, a nonzero club a club's. The name follows from the id, so table(7, 'H') is
// called "Table 7", and tests rely on that to see whether a description was kept.
Poker::CTableInfo table(std::uint32_t id, std::int32_t gameType, std::uint32_t tour = 0, std::uint32_t club = 0)
{
    Poker::CTableInfo info;
    info.m_id = id;
    info.m_gameType = gameType;
    info.m_tour = tour;
    info.m_club = club;
    info.m_isClubTable = club != 0;
    info.m_name = CStringUtf8("Table ") + CStringUtf8::fromUInt32(id);
    info.m_gameServerId = 4;
    // For a lobby cash table the first two amounts turn into the buy-in range, so these values
    // read back as 100 to 2000.
    info.m_cash = {100, 2000, 550};
    return info;
}

// Only the id and the flag are filled in. Name, game type and server stay at their defaults, so a
// cache that copied this record over a known table would visibly lose them.
Poker::CTableInfo unchanged(std::uint32_t id)
{
    Poker::CTableInfo info;
    info.m_id = id;
    info.m_updateFlag = Poker::CTableInfo::kUpdateUnchanged;
    return info;
}

class TableUpdatesTest : public ::testing::Test
{
protected:
    // The switch sits in a configuration instance shared with other tests, so it is put back on
    // both sides. TearDown also runs after a failed assertion, which keeps blanked names from
    // leaking into the next test.
    void SetUp() override { setAnonymize(false); }
    void TearDown() override { setAnonymize(false); }

    static void setAnonymize(bool value)
    {
        Poker::common::CPokerConfiguration::instance()->setAnonymizeTablesAndTournamentsName(value);
    }

    // Ids that the lobby still offers (cash tables not removed).
    std::set<std::uint32_t> listed(std::int32_t gameType = 0) const
    {
        // Collecting into a set makes the checks independent of the order in which the cache
        // returns its tables. Game type 0 selects cash tables of all game types.
        std::set<std::uint32_t> ids;
        for (const Poker::CTableInfo& info : cache.getCashTables(gameType))
            ids.insert(info.m_id);
        return ids;
    }

    CTablesCache cache;
};

TEST_F(TableUpdatesTest, TablesListMarksOnlyMissingCashTablesOfItsGameType)
{
    // Each table differs from table 1 in one respect that should save it from being marked: 2 has
    // another game type, 3 a club, 4 a tournament, and 5 is in the list that follows.
    cache.applyTableInfo(table(1, 'H'));
    cache.applyTableInfo(table(2, 'O'));
    cache.applyTableInfo(table(3, 'H', 0, 5));  // a club's table
    cache.applyTableInfo(table(4, 'H', 77));    // a tournament's table
    cache.applyTableInfo(table(5, 'H'));
    // These amounts differ from those in the record sent later, so the check can tell which source
    // the state kept.
    cache.setTableCashAmounts(5, 7, 8, 9);
    // The log may already hold such lines from earlier tests, so the counts are taken first and
    // only the increase is compared.
    const std::size_t warned = cdmtest::linesLogged("CDM.Tables", "Cash table with ID = 1 removed");
    const std::size_t checked = cdmtest::linesLogged("CDM.Tables", "Checking existing cash tables, size = 3");

    Poker::CTableInfo five = table(5, 'H');
    five.m_cash = {40, 400, 120};
    cache.applyTablesList({five}, 'H', false);

    // Table 4 is absent because a tournament's table is not a cash table, not because it was
    // marked; its entry is checked separately.
    EXPECT_EQ(listed(), (std::set<std::uint32_t>{2, 3, 5}));
    EXPECT_EQ(cache.getTableInfo(1).m_id, 1u) << "a vanished table stays cached";
    EXPECT_EQ(cache.getTableInfo(4).m_tour, 77u);
    // Received cash amounts never reach the state; a lobby cash table takes them as buy-in range.
    EXPECT_EQ(cache.getTableState(5).m_cash, (Cash{7, 8, 9}));
    // The range is the first two of the received {40, 400, 120}, while the state above still holds
    // {7, 8, 9}.
    EXPECT_EQ(cache.getBuyInRange(5), (std::pair<std::int64_t, std::int64_t>{40, 400}));
    EXPECT_EQ(cdmtest::linesLogged("CDM.Tables", "Cash table with ID = 1 removed"), warned + 1);
    EXPECT_EQ(cdmtest::linesLogged("CDM.Tables", "Checking existing cash tables, size = 3"), checked + 1);

    // A tournament's list marks nothing, and a listed table comes back.
    cache.applyTablesList({}, 0, true);
    EXPECT_EQ(listed(), (std::set<std::uint32_t>{2, 3, 5}));
    // Table 3 is not in this list either, yet stays offered: a lobby list does not mark a club's
    // table even when it covers all game types.
    cache.applyTablesList({table(1, 'H'), table(5, 'H'), table(2, 'O')}, 0, false);
    EXPECT_EQ(listed(), (std::set<std::uint32_t>{1, 2, 3, 5}));
}

TEST_F(TableUpdatesTest, TablesListRepeatingAnIdAppliesBothRecords)
{
    cache.applyTableInfo(table(1, 'H'));
    Poker::CTableInfo later = table(1, 'H');
    later.m_name = "Renamed";
    // Records are applied in list order, so the later name wins, and the repeated id must not make
    // the table count as missing.
    cache.applyTablesList({table(1, 'H'), later}, 'H', false);
    EXPECT_EQ(listed(), (std::set<std::uint32_t>{1}));
    EXPECT_EQ(cache.getTableInfo(1).m_name, CStringUtf8("Renamed"));
}

TEST_F(TableUpdatesTest, UnchangedRecordOnlyClearsTheMarkOfACachedTable)
{
    cache.applyTableInfo(table(1, 'H'));
    // The mark is set by hand so that its clearing by the unchanged record can be seen.
    cache.markTableRemoved(1);

    cache.applyTablesList({unchanged(1), unchanged(9)}, 0, false);

    const Poker::CTableInfo kept = cache.getTableInfo(1);
    EXPECT_EQ(kept.m_name, CStringUtf8("Table 1"));
    EXPECT_EQ(kept.m_gameType, 'H');
    EXPECT_EQ(kept.m_gameServerId, 4u);
    EXPECT_EQ(listed(), (std::set<std::uint32_t>{1}));
    EXPECT_EQ(cache.getTableInfo(9).m_id, 0u) << "an unchanged record creates nothing";
    // The single-record path must honour the unchanged flag just as the list path does.
    cache.applyTableInfo(unchanged(1));
    EXPECT_EQ(cache.getTableInfo(1).m_name, CStringUtf8("Table 1"));
}

TEST_F(TableUpdatesTest, ClubAndTournamentTablesKeepTheirBuyInRange)
{
    // All records from table() carry cash {100, 2000, 550}. Reading 300 to 3000 for the club table
    // and zeros for the tournament's shows that neither takes its range from those amounts.
    Poker::CTableInfo club = table(1, 'H', 0, 5);
    club.m_minBuyinAmount = 300;
    club.m_maxBuyinAmount = 3000;
    cache.applyTableInfo(club);
    cache.applyTableInfo(table(2, 'H', 77));
    EXPECT_EQ(cache.getBuyInRange(1), (std::pair<std::int64_t, std::int64_t>{300, 3000}));
    EXPECT_EQ(cache.getBuyInRange(2), (std::pair<std::int64_t, std::int64_t>{0, 0}));
    EXPECT_EQ(cache.getTableState(2).m_cash, (Cash{0, 0, 0}));
}

TEST_F(TableUpdatesTest, NamesAreBlankedByEveryDescriptionUpdateWhenAnonymized)
{
    // The switch has to be on before the writes, since the test covers blanking at the four ways a
    // description enters the cache: single record, list, description part alone, and record with
    // mark.
    setAnonymize(true);
    cache.applyTableInfo(table(1, 'H'));
    cache.applyTablesList({table(2, 'H')}, 0, false);
    Poker::CTableInfoPermanent permanent = table(3, 'O');
    cache.setTablePermanent(3, permanent);
    cache.applyTableInfoWithMark(table(4, 'H'), true);
    for (std::uint32_t id : {1u, 2u, 3u, 4u})
        EXPECT_TRUE(cache.getTableInfo(id).m_name.empty()) << id;
}

TEST_F(TableUpdatesTest, PartWritesClearTheMarkAndKeepCash)
{
    cache.applyTableInfo(table(1, 'H'));
    cache.setTableCashAmounts(1, 10, 20, 15);
    cache.markTableRemoved(1);
    // Taken from a full record, the state brings cash {100, 2000, 550} with it. setTableState must
    // leave the stored {10, 20, 15} alone.
    Poker::CTableInfoState state = table(1, 'H');
    state.m_plrs = 5;
    cache.setTableState(1, state);
    EXPECT_EQ(listed(), (std::set<std::uint32_t>{1}));
    EXPECT_EQ(cache.getTableState(1).m_plrs, 5u);
    EXPECT_EQ(cache.getTableState(1).m_cash, (Cash{10, 20, 15}));

    cache.markTableRemoved(1);
    // The new description also moves the table from 'H' to 'O', so it is looked up under its new
    // type.
    cache.setTablePermanent(1, table(1, 'O'));
    EXPECT_EQ(listed('O'), (std::set<std::uint32_t>{1}));

    // Here the flag asks for the mark, so the table leaves the offer although it was just written.
    cache.applyTableInfoWithMark(table(1, 'O'), true);
    EXPECT_TRUE(listed().empty());
    cache.setTableCashAmounts(99, 1, 2, 3);  // not cached: nothing
    EXPECT_EQ(cache.getTableInfo(99).m_id, 0u);
}

TEST_F(TableUpdatesTest, ClubListErasesMissingTablesOfThatClubWithTheirTerms)
{
    cache.applyTableInfo(table(1, 'H', 0, 5));
    cache.applyTableInfo(table(2, 'H', 0, 5));
    cache.applyTableInfo(table(3, 'H', 0, 6));  // another club
    cache.applyTableInfo(table(4, 'H'));        // the lobby's
    CSeatConversionTerms terms;
    terms.srcCurrencyId = 3;
    cache.setConversionTerms(1, terms);

    // Club 5 now offers table 2 alone. Table 1 is erased rather than marked, and tables 3 and 4
    // stay because they do not belong to that club.
    cache.applyClubTablesList({table(2, 'H', 0, 5)}, 0, 5, false);

    EXPECT_EQ(cache.getTableInfo(1).m_id, 0u);
    // getConversionTerms leaves its argument as it was when nothing is held, so a new object still
    // showing 0 means the stored 3 is gone.
    CSeatConversionTerms out;
    cache.getConversionTerms(1, out);
    EXPECT_EQ(out.srcCurrencyId, 0u);
    EXPECT_EQ(listed(), (std::set<std::uint32_t>{2, 3, 4}));
}

TEST_F(TableUpdatesTest, HistoryGamesDescribeOnlyTablesWithoutDescription)
{
    struct Case
    {
        const char* name;
        int before;  // 0 not cached, 1 described and listed, 2 known only by its password
        bool listedAfter;
        const char* nameAfter;
    };
    const Case cases[] = {
        {"not cached", 0, false, "From history"},
        {"described", 1, true, "Table 7"},
        {"password only", 2, false, "From history"},
    };
    for (const Case& c : cases)
    {
        // All cases use table 7, so each needs a cache of its own.
        CTablesCache tables;
        if (c.before == 1)
            tables.applyTableInfo(table(7, 'H'));
        // Storing a password creates an entry without a description, so being cached is not the
        // same as being described.
        if (c.before == 2)
            tables.setTablePassword(7, "secret");
        Poker::CTableInfo history = table(7, 'H');
        history.m_name = "From history";

        // The repeated game must be kept once and game id 0 not at all, which leaves the single
        // pair {300, 0}.
        tables.addHistoryGame(300, history);
        tables.addHistoryGame(300, history);
        tables.addHistoryGame(0, history);

        // A table known from history gets a name but is not offered in the lobby; only the one
        // described beforehand counts here.
        EXPECT_EQ(tables.getCashTables(0).size(), c.listedAfter ? 1u : 0u) << c.name;
        EXPECT_EQ(tables.getTableInfo(7).m_name, CStringUtf8(c.nameAfter)) << c.name;
        EXPECT_EQ(tables.getTableGames(7), (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{300, 0}})) << c.name;
    }
}

TEST_F(TableUpdatesTest, ResetOnDisconnectKeepsDescriptionsAndGameServers)
{
    CNotificationQueue queue;
    cache.resetOnDisconnect(queue);
    EXPECT_EQ(queue.size(), 0u) << "an empty cache posts nothing";

    cache.applyTableInfo(table(1, 'H'));
    cache.setTableCashAmounts(1, 5, 6, 7);
    Poker::CTablePlayerInfo seat;
    seat.m_playerId = 42;
    cache.setSeatedPlayers(1, {seat});
    cache.addToWaitList(1, 43, "bob", "Bob");
    cache.setTablePassword(1, "pw");

    cache.resetOnDisconnect(queue);

    // This must stop the test on failure, because the next line takes a notification out of the
    // queue.
    ASSERT_EQ(queue.size(), 1u);
    EXPECT_EQ(queue.take()->type(), NTTablesListChanged);
    const Poker::CTableInfo after = cache.getTableInfo(1);
    EXPECT_EQ(after.m_name, CStringUtf8("Table 1"));
    EXPECT_EQ(after.m_gameServerId, 4u);
    // The live amounts 5, 6, 7 are cleared with the seats and the wait list, whereas the buy-in
    // range checked below survives because it is stored apart from them.
    EXPECT_EQ(after.m_cash, (Cash{0, 0, 0}));
    EXPECT_TRUE(cache.getTablePlayerList(1).empty());
    EXPECT_TRUE(cache.getWaitList(1).empty());
    EXPECT_EQ(cache.getTablePassword(1), CStringUtf8("pw"));
    EXPECT_EQ(cache.getBuyInRange(1), (std::pair<std::int64_t, std::int64_t>{100, 2000}));
}

TEST_F(TableUpdatesTest, ForgetTableDropsEntryAndTerms)
{
    cache.applyTableInfo(table(1, 'H'));
    CSeatConversionTerms terms;
    terms.srcCurrencyId = 3;
    cache.setConversionTerms(1, terms);
    // The terms are checked as well as the entry, so that a table arriving later under the same id
    // does not inherit an old agreement.
    cache.forgetTable(1);
    EXPECT_EQ(cache.getTableInfo(1).m_id, 0u);
    CSeatConversionTerms out;
    cache.getConversionTerms(1, out);
    EXPECT_EQ(out.srcCurrencyId, 0u);
}

}  // namespace
}  // namespace Poker::cdm::zad_table_updates_test
