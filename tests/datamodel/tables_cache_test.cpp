/*
 * Exercises the tables cache one feature at a time: assembled table records, stakes, buy-in
 * ranges, game look-ups, seats, wait lists, passwords, conversion terms and held servers. Most
 * tests write through one group of setters and read through the getters, with defaults expected
 * for what is not held. Three callbacks can be installed into the cache, for live stakes, for
 * replayable games and for a table's server; the tests record the calls to see when the cache
 * asks. Look-ups that need the games callback must run it without holding the cache's lock. Held
 * servers are counted on the server object itself, which has to outlive the cache.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <set>
#include <thread>
#include <utility>
#include <vector>

#include "datamodel/server_cb.h"
#include "datamodel/server_ref.h"
#include "datamodel/tables_cache.h"
#include "tests/datamodel/connection_test_support.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace Poker::cdm::zad_tables_cache_test
{
namespace
{

using zad::base::CStringUtf8;
using Games = std::vector<std::pair<std::uint32_t, std::uint32_t>>;

// A tour of 0 makes this a cash table; a nonzero club makes the cache treat it as a club's.
Poker::CTableInfoPermanent permanent(std::int32_t gameType, std::uint32_t tour, std::uint32_t club = 0)
{
    Poker::CTableInfoPermanent info;
    info.m_gameType = gameType;
    info.m_tour = tour;
    info.m_club = club;
    return info;
}

// The entry count is fixed at 2, so entry indexes 0 and 1 are both below it. Merging matches a row
// to a known seat only under that condition.
Poker::CTablePlayerInfo player(std::uint32_t id, std::uint32_t entry, const char* nick, std::uint32_t seat,
                               std::int64_t cash)
{
    Poker::CTablePlayerInfo row;
    row.m_playerId = id;
    row.m_playerEntryIdx = entry;
    row.m_entryCnt = 2;
    row.m_playerNick = nick;
    row.m_seatIdx = seat;
    row.m_cash = cash;
    return row;
}

TEST(TablesCacheTest, TablesNotCachedGiveDefaults)
{
    CTablesCache cache;
    EXPECT_EQ(cache.getTableInfo(42).m_id, 0u);
    EXPECT_EQ(cache.getTablePermanent(42).m_name, Poker::CTableInfoPermanent().m_name);
    EXPECT_EQ(cache.getTableState(42).m_gameServerId, 0u);
    EXPECT_EQ(cache.getBuyInRange(42), (std::pair<std::int64_t, std::int64_t>{0, 0}));
    EXPECT_TRUE(cache.getTablePassword(42).empty());
    EXPECT_TRUE(cache.getTablePlayerList(42).empty());
    EXPECT_TRUE(cache.getWaitList(42).empty());
    EXPECT_FALSE(cache.isPlayerSeated(42, 1));
    EXPECT_EQ(cache.getLastGameId(42, 0, false), 0u);
    // Writers that do not create leave the cache empty.
    cache.setStackStats(42, 1, 2, 3);
    cache.markTableRemoved(42);
    // The terms are an in-out argument: with nothing held for table 42 the preset 9 stays, and the
    // rate keeps the default that the struct starts with.
    CSeatConversionTerms terms;
    terms.srcCurrencyId = 9;
    cache.getConversionTerms(42, terms);
    EXPECT_EQ(terms.srcCurrencyId, 9u);
    EXPECT_EQ(terms.acceptedExchangeRate, 100000);
    // Covers the getters too: asking about table 42 must not create an entry for it.
    EXPECT_TRUE(cache.getAllTableIds().empty());
}

TEST(TablesCacheTest, TableInfoIsAssembledFromItsParts)
{
    // Description, state and stack amounts arrive by separate calls. setStackStats does not create
    // a table, so it has to come after one of the calls that does.
    CTablesCache cache;
    Poker::CTableInfoPermanent description = permanent('O', 0);
    description.m_name = "Oak";
    cache.setTablePermanent(7, description);
    Poker::CTableInfoState state;
    state.m_gameServerId = 3;
    state.m_plrs = 4;
    cache.setTableState(7, state);
    cache.setStackStats(7, 100, 900, 450);

    Poker::CTableInfo info = cache.getTableInfo(7);
    EXPECT_EQ(info.m_id, 7u);
    EXPECT_EQ(info.m_name, CStringUtf8("Oak"));
    EXPECT_EQ(info.m_gameType, 'O');
    EXPECT_EQ(info.m_gameServerId, 3u);
    EXPECT_EQ(info.m_plrs, 4u);
    // The three stack values land in the cash array in the order they were passed.
    EXPECT_EQ(info.m_cash, (std::array<std::int64_t, 3>{100, 900, 450}));
}

TEST(TablesCacheTest, StakesAreLiveWhenKnownElseTheDescriptionsBlinds)
{
    CTablesCache cache;
    Poker::CTableInfoPermanent cash = permanent('H', 0);
    cash.m_blinds = {50, 100};
    cache.setTablePermanent(7, cash);
    Poker::CTableInfoPermanent tournament = permanent('H', 55);
    tournament.m_blinds = {10, 20};
    cache.setTablePermanent(8, tournament);
    using Stakes = std::array<std::int64_t, 2>;
    // No live source is installed yet, so the description's blinds are the answer, and an unknown
    // table gives zeros.
    EXPECT_EQ(cache.getTableStakes(7), (Stakes{50, 100}));
    EXPECT_EQ(cache.getTableStakes(9), (Stakes{0, 0}));

    // The live source answers for the tournament table only; it is not asked for unknown tables.
    std::uint32_t asked = 0;
    // Returning false tells the cache to fall back to the description's blinds; returning true
    // makes it use the values written into stakes.
    cache.setLiveStakes([&asked](const Poker::CTableInfoPermanent& table, Stakes& stakes) {
        ++asked;
        if (table.m_tour == 0)
            return false;
        stakes = {400, 800};
        return true;
    });
    EXPECT_EQ(cache.getTableStakes(7), (Stakes{50, 100}));
    EXPECT_EQ(cache.getTableStakes(8), (Stakes{400, 800}));
    EXPECT_EQ(cache.getTableStakes(9), (Stakes{0, 0}));
    // Three look-ups but two questions: tables 7 and 8 were asked about, while 9 has no
    // description to pass on.
    EXPECT_EQ(asked, 2u);
}

TEST(TablesCacheTest, ClubTablesTakeTheirBuyInRangeFromTheDescription)
{
    CTablesCache cache;
    Poker::CTableInfoPermanent club = permanent('H', 0, 12);
    club.m_minBuyinAmount = 500;
    club.m_maxBuyinAmount = 5000;
    cache.setTablePermanent(1, club);
    cache.setBuyInRange(1, 1, 2);  // ignored for a club table
    Poker::CTableInfoPermanent lobby = permanent('H', 0);
    // This minimum must not show up in the result, because a lobby table's range comes from
    // setBuyInRange.
    lobby.m_minBuyinAmount = 500;
    cache.setTablePermanent(2, lobby);
    cache.setBuyInRange(2, 40, 200);

    EXPECT_EQ(cache.getBuyInRange(1), (std::pair<std::int64_t, std::int64_t>{500, 5000}));
    EXPECT_EQ(cache.getBuyInRange(2), (std::pair<std::int64_t, std::int64_t>{40, 200}));
}

TEST(TablesCacheTest, CashTablesLeaveOutTournamentAndRemovedTables)
{
    CTablesCache cache;
    cache.setTablePermanent(1, permanent('H', 0));
    cache.setTablePermanent(2, permanent('O', 0));
    cache.setTablePermanent(3, permanent('H', 77));  // a tournament's table
    cache.setTablePermanent(4, permanent('H', 0));
    // The mark hides table 4 from the cash tables but keeps its entry, so it still appears among
    // all ids below.
    cache.markTableRemoved(4);

    struct Case
    {
        std::int32_t gameType;
        std::set<std::uint32_t> ids;
    };
    // Type 0 takes both game types, and a type without tables, 'S', gives an empty result.
    const Case cases[] = {{0, {1, 2}}, {'H', {1}}, {'O', {2}}, {'S', {}}};
    for (const Case& c : cases)
    {
        std::set<std::uint32_t> ids;
        for (const Poker::CTableInfo& table : cache.getCashTables(c.gameType))
            ids.insert(table.m_id);
        EXPECT_EQ(ids, c.ids) << c.gameType;
    }
    std::vector<std::uint32_t> all = cache.getAllTableIds();
    EXPECT_EQ(std::set<std::uint32_t>(all.begin(), all.end()), (std::set<std::uint32_t>{1, 2, 3, 4}));
}

TEST(TablesCacheTest, GamesAreKeptSortedWithoutDuplicates)
{
    CTablesCache cache;
    // The games go in out of order on purpose. They sort by game id first and player entry second,
    // so {7, 1}, {5, 2}, {7, 0} read back as {5, 2}, {7, 0}, {7, 1}.
    cache.addGame(5, 7, 1);
    cache.addGame(5, 5, 2);
    cache.addGame(5, 7, 0);
    cache.addGame(5, 7, 1);  // already held
    cache.addGame(0, 9, 0);  // no table
    cache.addGame(5, 0, 0);  // no game
    EXPECT_EQ(cache.getTableGames(5), (Games{{5, 2}, {7, 0}, {7, 1}}));
    // Adding a game creates the entry for table 5, but the call with table id 0 must not create
    // one.
    EXPECT_TRUE(cache.getAllTableIds() == std::vector<std::uint32_t>{5});
}

TEST(TablesCacheTest, GameLookUpsWalkOnePlayerEntry)
{
    CTablesCache cache;
    // Entry 0 holds games 10, 12 and 13, entry 1 holds 11 and 14. They interleave, so a look-up
    // that ignored the entry would return a neighbour of the wrong one.
    for (auto game : Games{{10, 0}, {11, 1}, {12, 0}, {13, 0}, {14, 1}})
        cache.addGame(3, game.first, game.second);

    EXPECT_EQ(cache.getGameIds(3, 0), (std::vector<std::uint32_t>{10, 12, 13}));
    struct Case
    {
        const char* what;
        std::uint32_t got;
        std::uint32_t expected;
    };
    // A step starts from an exact pair of game and entry. Next after 11 for entry 0 gives 0 and
    // not 12, because 11 belongs to entry 1. Previous of 14 for entry 1 passes over 13 and 12 and
    // gives 11. Zero stands for no such game.
    const Case cases[] = {
        {"last of 0", cache.getLastGameId(3, 0, false), 13},
        {"first of 1", cache.getFirstGameId(3, 1, false), 11},
        {"next after 10", cache.getNextGameId(3, 0, 10, false), 12},
        {"next after the last", cache.getNextGameId(3, 0, 13, false), 0},
        {"next after a pair not held", cache.getNextGameId(3, 0, 11, false), 0},
        {"previous of 13", cache.getPreviousGameId(3, 0, 13, false), 12},
        {"previous of the first pair", cache.getPreviousGameId(3, 0, 10, false), 0},
        {"previous of a pair not held", cache.getPreviousGameId(3, 1, 12, false), 0},
        {"previous of 14 in entry 1", cache.getPreviousGameId(3, 1, 14, false), 11},
        {"no games of entry 2", cache.getLastGameId(3, 2, false), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.expected) << c.what;
}

TEST(TablesCacheTest, ReplayReadyLookUpsAskTheGamesCacheWithoutTheLock)
{
    CTablesCache cache;
    for (std::uint32_t game : {20u, 21u, 22u, 23u})
        cache.addGame(3, game, 0);
    // Nothing is replayable before the games cache is installed.
    EXPECT_EQ(cache.getLastGameId(3, 0, true), 0u);

    std::set<std::uint32_t> asked;
    // The callback itself goes back to the cache from a second thread and waits for it. With the
    // lock held the join would never return, so a broken rule shows as a hang and not as a failed
    // check.
    cache.setGameReplayable([&](std::uint32_t gameId) {
        // A reader of the tables cache on another thread would block here if the lock were held.
        std::thread probe([&] { cache.getTableGames(3); });
        probe.join();
        asked.insert(gameId);
        return gameId == 21 || gameId == 22;
    });
    // Game 23 is refused, so the search goes on to 22; from the front, 20 is refused and 21 is
    // taken.
    EXPECT_EQ(cache.getLastGameId(3, 0, true), 22u);
    EXPECT_EQ(cache.getFirstGameId(3, 0, true), 21u);
    EXPECT_EQ(cache.getNextGameId(3, 0, 22, true), 0u);
    // The starting game need not be replayable itself: 23 is not, yet its predecessor 22 is found.
    EXPECT_EQ(cache.getPreviousGameId(3, 0, 23, true), 22u);
    EXPECT_EQ(cache.getPreviousGameId(3, 0, 21, true), 0u);
    // Without the replay condition the last game is 23 even though the callback would refuse it.
    EXPECT_EQ(cache.getLastGameId(3, 0, false), 23u);
    EXPECT_TRUE(asked.count(23) != 0);
}

TEST(TablesCacheTest, MergeUpdatesThePlayerFieldsOfKnownSeatsAndAppendsNewOnes)
{
    CTablesCache cache;
    // Merging into a table not cached yet creates it and appends both rows.
    cache.mergeSeatedPlayers(8, {player(1, 0, "ann", 2, 500), player(2, 0, "bob", 4, 700)});
    ASSERT_EQ(cache.getTablePlayerList(8).size(), 2u);

    // Player 1 with entry 0 is already seated, so the nick and the pro flag are taken over, but
    // seat 9 and cash 1 are not: the row keeps seat 2 and cash 500.
    Poker::CTablePlayerInfo renamed = player(1, 0, "anna", 9, 1);
    renamed.m_pro = true;
    // Same player but entry 1, which counts as a seat of its own and is appended.
    Poker::CTablePlayerInfo otherEntry = player(1, 1, "anna", 5, 300);
    Poker::CTablePlayerInfo pastCount = player(2, 0, "bob", 6, 50);
    pastCount.m_entryCnt = 0;  // entry index no longer below the count: another row
    cache.mergeSeatedPlayers(8, {renamed, otherEntry, pastCount});

    std::vector<Poker::CTablePlayerInfo> seats = cache.getTablePlayerList(8);
    // Two known rows plus two appended ones. Known rows keep their positions, which the index
    // checks below depend on; the assertion also guards those indexes.
    ASSERT_EQ(seats.size(), 4u);
    EXPECT_EQ(seats[0].m_playerNick, CStringUtf8("anna"));
    EXPECT_TRUE(seats[0].m_pro);
    EXPECT_EQ(seats[0].m_seatIdx, 2u);  // the table's own fields stay
    EXPECT_EQ(seats[0].m_cash, 500);
    EXPECT_EQ(seats[1].m_playerNick, CStringUtf8("bob"));
    EXPECT_EQ(seats[2].m_playerEntryIdx, 1u);
    EXPECT_EQ(seats[3].m_seatIdx, 6u);

    // Unlike merging, this replaces the whole list, so player 1 is no longer seated.
    cache.setSeatedPlayers(8, {player(3, 0, "cy", 1, 1)});
    EXPECT_TRUE(cache.isPlayerSeated(8, 3));
    EXPECT_FALSE(cache.isPlayerSeated(8, 1));
}

TEST(TablesCacheTest, WaitListKeepsOneRowPerPlayer)
{
    CTablesCache cache;
    cache.addToWaitList(4, 10, "ann", "Ann");
    cache.addToWaitList(4, 11, "bob", "Bob");
    // Player 10 is already waiting, so this call changes neither the position nor the names; "ann"
    // and "Ann" stay.
    cache.addToWaitList(4, 10, "ann2", "Ann2");
    cache.addToWaitList(4, 12, "cy", "Cy");
    std::vector<Poker::CTablePlayerInfo> rows = cache.getWaitList(4);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].m_playerNick, CStringUtf8("ann"));
    EXPECT_EQ(rows[0].m_displayName, CStringUtf8("Ann"));

    cache.removeFromWaitList(4, 11);
    // Removing a player who is not waiting leaves the other rows alone.
    cache.removeFromWaitList(4, 99);
    rows = cache.getWaitList(4);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].m_playerId, 10u);
    EXPECT_EQ(rows[1].m_playerId, 12u);
    EXPECT_TRUE(cache.isPlayerInWaitList(4, 12));
    EXPECT_FALSE(cache.isPlayerInWaitList(4, 11));
}

TEST(TablesCacheTest, PasswordsAndConversionTermsArePerTable)
{
    CTablesCache cache;
    cache.setTablePassword(6, "secret");
    EXPECT_EQ(cache.getTablePassword(6), CStringUtf8("secret"));
    // The values are, in order, the conversion switch, source currency, accepted rate and
    // precision, as the checks below read them back.
    CSeatConversionTerms terms{true, 4, 123456, 6};
    cache.setConversionTerms(6, terms);
    CSeatConversionTerms out;
    cache.getConversionTerms(6, out);
    EXPECT_TRUE(out.useCurrencyConversion);
    EXPECT_EQ(out.srcCurrencyId, 4u);
    EXPECT_EQ(out.acceptedExchangeRate, 123456);
    EXPECT_EQ(out.acceptedPrecision, 6);
    // Table 7 has no terms, so the object keeps its defaults instead of picking up those of table
    // 6.
    CSeatConversionTerms untouched;
    cache.getConversionTerms(7, untouched);
    EXPECT_FALSE(untouched.useCurrencyConversion);
    EXPECT_EQ(untouched.acceptedPrecision, 5);
}

// Takes the data model that a server object is built on from the shared connection fixture.
class TablesCacheServerTest : public cdmtest::ConnectionFixture
{
};

TEST_F(TablesCacheServerTest, AWaitListHoldsTheTableServerUntilReleasedWithAKeepAlive)
{
    // The server is declared before the cache and is therefore destroyed after it, so references
    // the cache still holds at the end stay valid.
    CServerCB server(model, "game");
    CTablesCache cache;
    std::vector<std::uint32_t> asked;
    // Logs each table the cache asks about and answers with a counted reference to the one server,
    // whatever the table.
    cache.setTableServer([&](std::uint32_t tableId) {
        asked.push_back(tableId);
        return CServerRef(&server);
    });

    cache.releaseWaitListServer(5, 60);  // nothing held: nothing happens
    EXPECT_TRUE(server.isIdle() || server.referrerCount() == 0);
    cache.holdWaitListServer(5);
    cache.holdWaitListServer(5);  // already held
    // The second hold neither asks for the server again nor adds a reference, so one release is
    // enough to undo both.
    EXPECT_EQ(asked, std::vector<std::uint32_t>{5});
    EXPECT_EQ(server.referrerCount(), 1u);
    EXPECT_FALSE(server.isIdle());

    // Releasing drops the reference at once, but the 60 given here keeps the server from counting
    // as idle, so a reference count of 0 does not by itself mean idle.
    cache.releaseWaitListServer(5, 60);
    EXPECT_EQ(server.referrerCount(), 0u);
    EXPECT_FALSE(server.isIdle());  // kept for 60 s more

    // A hold for another table takes a reference again, and releasing all of them must bring the
    // count back to 0 without naming the table.
    cache.holdWaitListServer(6);
    cache.releaseAllWaitListServers();
    EXPECT_EQ(server.referrerCount(), 0u);
}

}  // namespace
}  // namespace Poker::cdm::zad_tables_cache_test
