/*
 * Exercises the cache's readers and writers one group at a time: removal, tables, shootout rounds,
 * paid places, phases, buy-ins, satellites and the reset on disconnect. Most tests plant entries
 * with add, change them directly or through the cache's setters, and compare what the readers
 * return. An entry with details is only marked when removed, while one without is forgotten, and
 * several tests rely on this to get an entry that is cached but removed. The notification queue is
 * shared with the cache and read only by the disconnect test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "datamodel/notification.h"
#include "datamodel/notification_queue.h"
#include "datamodel/notification_types.h"
#include "datamodel/tournaments_cache.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace Poker::cdm::zad_tournaments_cache_test
{
namespace
{

using zad::base::CStringUtf8;

class TournamentsCacheTest : public ::testing::Test
{
protected:
    // Adds a tournament record under the cache's lock, as the record handlers do.
    CTournamentEntry& add(std::uint32_t id, bool details = false)
    {
        zad::base::CCriticalSectionLock lock(cache.lock());
        CTournamentEntry& entry = cache.findOrCreateTournament(id);
        // Set on every call, also for an entry that exists already: add(3, true) later in a test
        // turns a short entry into a detailed one, and a plain add(6) leaves it without details.
        entry.hasDetails = details;
        return entry;
    }

    std::vector<std::int32_t> drainTypes()
    {
        std::vector<std::int32_t> types;
        // Takes until the queue gives nothing, so a second call sees only notifications sent after
        // the first.
        for (auto note = queue.take(); note; note = queue.take())
            types.push_back(note->type());
        return types;
    }

    static std::set<std::uint32_t> idsOf(const std::vector<Poker::CTournamentInfo>& records)
    {
        // A set drops order and repeats, so these comparisons say which tournaments are returned,
        // not how often or in what order.
        std::set<std::uint32_t> ids;
        for (const auto& record : records)
            ids.insert(record.m_id);
        return ids;
    }

    CNotificationQueue queue;
    CTournamentsCache cache{queue};
};

TEST_F(TournamentsCacheTest, TournamentsNotCachedGiveDefaults)
{
    EXPECT_EQ(cache.getTournamentInfo(5).m_id, 0u);
    EXPECT_TRUE(cache.getTournamentStateBlock(5).isZero());
    EXPECT_TRUE(cache.getTournamentTableIds(5).empty());
    EXPECT_FALSE(cache.unmarkTournamentRemoved(5));
    // Writers that do not create leave the cache empty.
    cache.addTournamentTable(5, 1);
    cache.setPrizeDistribution(5, {Poker::CTournamentPrizeDistribution()}, {});
    cache.setSatelliteTournaments(5, {1});
    cache.mergeShootoutRounds(5, {Poker::CTournamentShootoutRoundInfo()});
    cache.markTournamentRemoved(5);
    EXPECT_TRUE(cache.getTournamentIds().empty());
}

// The marked tournament disappears from all three listings but can still be read by id. Taking the
// mark off brings it back with its old record, without a new one having to arrive.
TEST_F(TournamentsCacheTest, RemovalForgetsATournamentWithoutDetailsAndMarksOneWithDetails)
{
    add(1).record.m_name = "short";
    add(2, true).record.m_name = "detailed";

    cache.markTournamentRemoved(1);
    cache.markTournamentRemoved(2);
    EXPECT_EQ(cache.getTournamentInfo(1).m_id, 0u);
    EXPECT_EQ(cache.getTournamentInfo(2).m_name, CStringUtf8("detailed"));
    EXPECT_TRUE(cache.getAll().empty());
    EXPECT_TRUE(cache.getAllDetailed().empty());
    EXPECT_TRUE(cache.getTournamentIds().empty());

    EXPECT_TRUE(cache.unmarkTournamentRemoved(2));
    EXPECT_EQ(idsOf(cache.getAll()), (std::set<std::uint32_t>{2}));
    EXPECT_EQ(cache.getAllDetailed().size(), 1u);
}

TEST_F(TournamentsCacheTest, TablesAreListedOnceAndTakenFromTheirTournament)
{
    cache.setTournamentTables(3, {30, 31});
    cache.addTournamentTable(3, 31);
    cache.addTournamentTable(3, 32);
    EXPECT_EQ(cache.getTournamentTableIds(3), (std::vector<std::uint32_t>{30, 31, 32}));

    // The return value is the id of the tournament that held the table, with 0 for none. An
    // unknown table must leave the lists as they were.
    EXPECT_EQ(cache.removeTableFromTournaments(99), 0u);
    EXPECT_EQ(cache.getTournamentTableIds(3).size(), 3u);
    EXPECT_EQ(cache.removeTableFromTournaments(31), 3u);
    EXPECT_EQ(cache.getTournamentTableIds(3), (std::vector<std::uint32_t>{30, 32}));
}

Poker::CTournamentShootoutRoundInfo round(std::uint32_t id, std::int32_t mark, std::uint32_t players)
{
    Poker::CTournamentShootoutRoundInfo info;
    info.m_roundId = id;
    info.m_updateKind = mark;
    info.m_numPlayers = players;
    return info;
}

TEST_F(TournamentsCacheTest, RoundsAreMergedNeverReplaced)
{
    add(4);
    cache.mergeShootoutRounds(4, {round(1, 1, 10), round(2, 1, 20), round(3, 1, 30)});
    // 1 comes whole (replaced), 2 comes as a marker (kept), 3 does not come (removed),
    // 4 is new and whole (appended), 5 is new but only a marker (ignored).
    cache.mergeShootoutRounds(4, {round(1, 1, 11), round(2, 2, 99), round(4, 1, 40), round(5, 2, 50)});

    std::vector<Poker::CTournamentShootoutRoundInfo> rounds = cache.getShootoutRounds(4);
    // Stops the test before the indexing below if a round is missing. Round 2 must still have 20
    // players, not the 99 its marker carried, and round 4 comes last because new rounds are
    // appended.
    ASSERT_EQ(rounds.size(), 3u);
    EXPECT_EQ(rounds[0].m_roundId, 1u);
    EXPECT_EQ(rounds[0].m_numPlayers, 11u);
    EXPECT_EQ(rounds[1].m_roundId, 2u);
    EXPECT_EQ(rounds[1].m_numPlayers, 20u);
    EXPECT_EQ(rounds[2].m_roundId, 4u);
}

// Both ends are inclusive, so 1 to 3 is three places. The row has no prize yet; the caller sets
// the one field under test.
Poker::CTournamentPrizeDistribution prizeRow(std::uint32_t from, std::uint32_t to)
{
    Poker::CTournamentPrizeDistribution row;
    row.m_placeFrom = from;
    row.m_placeTo = to;
    return row;
}

TEST_F(TournamentsCacheTest, PaidPlacesAreThoseOfPayingRows)
{
    auto percent = prizeRow(1, 3);
    percent.m_mainPrizePercent = "50";
    auto nothing = prizeRow(4, 9);
    // Unreadable text and "0.0" both count as no prize, so places 4 to 9 are left out even though
    // the row lists them.
    nothing.m_mainPrizePercent = "not a number";
    nothing.m_secondPrizePercent = "0.0";
    auto ticket = prizeRow(10, 10);
    ticket.m_satteliteTicket = true;
    EXPECT_EQ(CTournamentsCache::getPaidPlaces({percent, nothing, ticket}), (std::set<std::uint32_t>{1, 2, 3, 10}));

    struct Case
    {
        const char* what;
        Poker::CTournamentPrizeDistribution row;
    };
    // Each row sets a single prize field, which shows that any one of these is enough to make its
    // place a paid one.
    auto amount = prizeRow(1, 1);
    amount.m_mainPrizeAmount = 5;
    auto second = prizeRow(1, 1);
    second.m_secondPrizeAmount = 5;
    auto special = prizeRow(1, 1);
    special.m_specialPrize = true;
    auto token = prizeRow(1, 1);
    token.m_tokenPrize = true;
    auto secondPercent = prizeRow(1, 1);
    secondPercent.m_secondPrizePercent = "0.5";
    for (const Case& c : {Case{"amount", amount}, Case{"second amount", second}, Case{"special", special},
                          Case{"token", token}, Case{"second percent", secondPercent}})
        EXPECT_EQ(CTournamentsCache::getPaidPlaces({c.row}).size(), 1u) << c.what;
}

TEST_F(TournamentsCacheTest, AHugePlaceRangeIsCutAtThePlayerCount)
{
    // The end is the largest 32-bit value, so a plain loop up to and including it would never
    // finish. The range is cut at the player count, 180 here, or at kMaxPaidPlaces when no count
    // is given. A range whose end lies before its start gives no places.
    auto huge = prizeRow(1, 0xFFFFFFFFu);
    huge.m_mainPrizeAmount = 1;
    std::set<std::uint32_t> places = CTournamentsCache::getPaidPlaces({huge}, 180);
    EXPECT_EQ(places.size(), 180u);
    EXPECT_EQ(*places.rbegin(), 180u);
    EXPECT_EQ(CTournamentsCache::getPaidPlaces({huge}).size(), CTournamentsCache::kMaxPaidPlaces);
    auto reversed = prizeRow(9, 3);
    reversed.m_mainPrizeAmount = 1;
    EXPECT_TRUE(CTournamentsCache::getPaidPlaces({reversed}).empty());
}

// Of the five candidates only 1 and 2 count for 101: 3 points to 100, which lacks the flag, 4 is
// removed and 5 has no template. A final tournament that is not cached, such as 77, has no phases
// either.
TEST_F(TournamentsCacheTest, PhaseTournamentsNeedTheFinalFlag)
{
    add(100);  // no "Fm" flag
    add(101).record.m_flags = CTournamentsCache::kFlagFinalPhase;
    for (std::uint32_t id : {1u, 2u, 3u, 4u})
        add(id).record.m_mphTemplateTournamentId = 50;
    {
        // Held while the pointers from find are in use, and released at the end of the block
        // before the cache is queried.
        zad::base::CCriticalSectionLock lock(cache.lock());
        cache.find(1)->record.m_mphFinalTournamentId = 101;
        cache.find(2)->record.m_mphFinalTournamentId = 101;
        cache.find(3)->record.m_mphFinalTournamentId = 100;
        cache.find(4)->record.m_mphFinalTournamentId = 101;
        cache.find(4)->removed = true;
    }
    add(5).record.m_mphFinalTournamentId = 101;  // no template: not a phase

    EXPECT_EQ(idsOf(cache.getPhaseTournaments(101)), (std::set<std::uint32_t>{1, 2}));
    EXPECT_TRUE(cache.getPhaseTournaments(100).empty());
    EXPECT_TRUE(cache.getPhaseTournaments(77).empty());
}

TEST_F(TournamentsCacheTest, SpinAndGoBuyInsAreDistinctOpenOnesOfTheMoneyType)
{
    // By default a planted tournament qualifies when its state is A or G and its money type is the
    // one asked for; fee and table name are the same for all, so the buy-in alone tells the
    // triples apart.
    auto spin = [this](std::uint32_t id, std::int64_t buyIn, std::int32_t state, std::int32_t money) {
        Poker::CTournamentInfoEx& record = add(id).record;
        record.m_tournamentType = 'G';
        record.m_prizeDistribution = 'P';
        record.m_state = state;
        record.m_moneyType = money;
        record.m_buyIn = buyIn;
        record.m_entryFee = 1;
        record.m_prizeTableName = "Spin";
    };
    spin(1, 100, 'A', 'R');
    spin(2, 100, 'G', 'R');  // same triple
    spin(3, 200, 'G', 'R');
    spin(4, 300, 'F', 'R');  // not open
    spin(5, 400, 'A', 'P');  // other money
    spin(6, 500, 'A', 'R');
    // Returns the entry planted above, so only its prize distribution changes and nothing else can
    // be what excludes it.
    add(6).record.m_prizeDistribution = 'T';  // not a spin prize
    add(3, true);
    cache.markTournamentRemoved(3);  // marked, not forgotten: removed ones count too

    std::vector<CSpinAndGoBuyIn> buyIns = cache.getSpinAndGoBuyIns('R');
    std::set<std::int64_t> amounts;
    for (const auto& buyIn : buyIns)
        amounts.insert(std::get<0>(buyIn));
    // The set of amounts would hide a repeated triple, so the size is checked as well: 1 and 2
    // must give one buy-in, not two.
    EXPECT_EQ(buyIns.size(), 2u);
    EXPECT_EQ(amounts, (std::set<std::int64_t>{100, 200}));
}

TEST_F(TournamentsCacheTest, SatellitesAreListedInOrderWhenCachedAndListed)
{
    add(1);
    add(2);
    // Has details, so the removal below keeps it cached and marked. It is then left out because of
    // the mark, while 7 is left out because it is not cached.
    add(3, true);
    add(9);
    cache.markTournamentRemoved(3);
    cache.setSatelliteTournaments(9, {2, 7, 3, 1});
    std::vector<Poker::CTournamentInfo> satellites = cache.getSatelliteTournaments(9);
    ASSERT_EQ(satellites.size(), 2u);
    // The order is that of the satellite list, 2 before 1, not that of the ids.
    EXPECT_EQ(satellites[0].m_id, 2u);
    EXPECT_EQ(satellites[1].m_id, 1u);
}

TEST_F(TournamentsCacheTest, DisconnectClearsLiveDataAndNotifiesOnce)
{
    cache.resetOnDisconnect();
    EXPECT_TRUE(drainTypes().empty());  // nothing live: no notification

    CTournamentStateBlock block;
    block.level = 3;
    cache.setTournamentStateBlock(1, block);
    cache.setTournamentTables(2, {20});
    cache.setTournamentState(2, 'R');
    cache.setPrizeDistribution(2, {prizeRow(1, 1)}, {});
    cache.resetOnDisconnect();

    // Two tournaments held live data, yet there is exactly one notification; the comparison is
    // exact, so the setters above must not have queued any either.
    EXPECT_EQ(drainTypes(), std::vector<std::int32_t>{NTTournamentsListChanged});
    EXPECT_TRUE(cache.getTournamentStateBlock(1).isZero());
    EXPECT_TRUE(cache.getTournamentTableIds(2).empty());
    // Only the state block and the tables are cleared; the state and the prize distribution
    // outlive the disconnect.
    EXPECT_EQ(cache.getTournamentInfo(2).m_state, 'R');
    EXPECT_EQ(cache.getPrizeDistribution(2).size(), 1u);
}

}  // namespace
}  // namespace Poker::cdm::zad_tournaments_cache_test
