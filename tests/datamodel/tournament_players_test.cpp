/*
 * Works on the tournaments cache directly, without dispatchers or handlers: player lists, the
 * index from player to tournaments, player statuses and pending rebuy decisions. The player rows
 * come from a scripted room's own TournamentPlayers message, so they have the shape the cache gets
 * in use. The count-down tests create a manual clock before anything is stamped and then move it
 * forward in milliseconds. The last test checks the function that turns two parallel lists into a
 * rebuy record.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "datamodel/notification_queue.h"
#include "datamodel/tournaments_cache.h"
#include "protocol/core/list_specific_serializer.h"
#include "protocol/core/message.h"
#include "protocol/core/vec_holder.h"
#include "protocol/core/vector_field_descriptor.h"
#include "tests/support/game_room.h"
#include "tests/support/http_server.h"
#include "tests/support/manual_clock.h"
#include "tests/support/room_script.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace Poker::cdm::zad_tournament_players_test
{
namespace
{

using Poker::CPlayerInTournamentInfo;
using zad::base::CStringUtf8;
using Rows = std::vector<CPlayerInTournamentInfo>;

constexpr std::uint32_t kTournament = 500;

// The room's tournament 500: alice (1001) twice, bob, carol, dave at their tables.
zad::test::RoomScriptOptions roomOptions()
{
    zad::test::RoomScriptOptions options;
    zad::test::ScriptTournament tournament;
    tournament.id = kTournament;
    tournament.name = "Sunday";
    // The tests address these rows by position through page(): 0 and 3 are alice, 1 is bob, 2 is
    // carol, 4 is dave. The last value is the entry index, which tells alice's two rows apart. A
    // new row belongs at the end.
    tournament.players = {
        {1001, "alice", 1500, -1, 0, 71, 0}, {2002, "bob", 900, -1, 0, 71, 0}, {3003, "carol", 0, 4, 0, 0, 0},
        {1001, "alice", 2500, -1, 0, 72, 1}, {4004, "dave", 3100, -1, 0, 72, 0},
    };
    options.tournaments = {tournament};
    return options;
}

class TournamentPlayersTest : public ::testing::Test
{
protected:
    // A page of the room's TournamentPlayers, as the lobby sends it.
    Rows page(std::int32_t offset = 0, std::int32_t amount = -1) const
    {
        // The default amount of -1 gives all rows from the offset on; page(2, 1) gives carol
        // alone.
        std::unique_ptr<CMessage> message = script.tournamentPlayers(0, kTournament, offset, amount);
        return message->holderAs<CVectorFieldDescriptor<CPlayerInTournamentInfo>::Holder>("players").values();
    }

    // Only the player id, the entry index and the mark are set. Nick, cash and table stay at their
    // defaults, so when they turn up filled in the cache they came from the row stored before.
    static CPlayerInTournamentInfo unchangedRow(const CPlayerInTournamentInfo& row)
    {
        CPlayerInTournamentInfo marker;
        marker.m_id = row.m_id;
        marker.m_plEntryIdx = row.m_plEntryIdx;
        marker.m_updateKind = CPlayerInTournamentInfo::kUpdateUnchanged;
        return marker;
    }

    static std::vector<std::string> nicks(const Rows& rows)
    {
        std::vector<std::string> names;
        for (const CPlayerInTournamentInfo& row : rows)
            names.emplace_back(row.m_nick.c_str());
        return names;
    }

    // Members are built in the order they are declared: script needs room and http, and cache
    // needs queue, so these have to stand first.
    zad::test::GameRoom room{{zad::test::RoomScript::lobbyServer()}};
    zad::test::HttpServer http;
    zad::test::RoomScript script{room, http, roomOptions()};
    CNotificationQueue queue;
    CTournamentsCache cache{queue};
};

TEST_F(TournamentPlayersTest, UnchangedRowsTakeTheCachedRows)
{
    const Rows whole = page();
    cache.applyTournamentPlayers(kTournament, whole);
    Rows markers;
    for (const CPlayerInTournamentInfo& row : whole)
        markers.push_back(unchangedRow(row));

    cache.applyTournamentPlayers(kTournament, markers);

    const Rows kept = cache.getTournamentPlayers(kTournament);
    EXPECT_EQ(nicks(kept), nicks(whole));
    ASSERT_EQ(kept.size(), whole.size());
    for (std::size_t i = 0; i < kept.size(); ++i)
    {
        EXPECT_EQ(kept[i].m_cash, whole[i].m_cash) << i;
        EXPECT_EQ(kept[i].m_tableId, whole[i].m_tableId) << i;
        // The cached row is put in the marker's place as a whole; a stored row that still had the
        // mark would have nothing behind it at the next update.
        EXPECT_FALSE(kept[i].isUnchanged()) << i;
    }
}

TEST_F(TournamentPlayersTest, UnchangedRowOfAnUnseenEntryIsDropped)
{
    const Rows firstTwo = page(0, 2);  // alice entry 0, bob
    cache.applyTournamentPlayers(kTournament, firstTwo);
    // The order sent is alice, carol, bob. Carol has no cached row to stand for her marker, so her
    // row disappears and the other two keep their order.
    Rows next = {unchangedRow(firstTwo[0])};
    CPlayerInTournamentInfo carol = page(2, 1).front();
    next.push_back(unchangedRow(carol));  // never sent whole
    next.push_back(unchangedRow(firstTwo[1]));

    cache.applyTournamentPlayers(kTournament, next);

    EXPECT_EQ(nicks(cache.getTournamentPlayers(kTournament)), (std::vector<std::string>{"alice", "bob"}));
    Rows entries;
    cache.getPlayerEntries(kTournament, 3003, entries);
    EXPECT_TRUE(entries.empty());
    // The index follows the rows as received, the dropped one too.
    EXPECT_EQ(cache.getPlayerTournamentIds(3003), (std::vector<std::uint32_t>{kTournament}));
}

// Entries are told apart by player id and entry index together. The index still names the
// tournament once for alice, while the tournament number counts her entries and gives 2.
TEST_F(TournamentPlayersTest, TwoEntriesOfOnePlayerAreListedLastFirst)
{
    cache.applyTournamentPlayers(kTournament, page());

    Rows alice;
    cache.getPlayerEntries(kTournament, 1001, alice);
    ASSERT_EQ(alice.size(), 2u);
    EXPECT_EQ(alice[0].m_plEntryIdx, 1u);
    EXPECT_EQ(alice[1].m_plEntryIdx, 0u);
    EXPECT_EQ(cache.getPlayerTournamentIds(1001), (std::vector<std::uint32_t>{kTournament}));
    EXPECT_EQ(cache.getPlayerTournamentNumber(kTournament, 1001), 2u);
    EXPECT_EQ(cache.getPlayerTournamentNumber(kTournament, 2002), 1u);

    // Starts with one row, so a call that cleared the output for an unknown player would show.
    Rows untouched{CPlayerInTournamentInfo()};
    cache.getPlayerEntries(kTournament, 9999, untouched);
    EXPECT_EQ(untouched.size(), 1u) << "an unknown player leaves out as it was";
}

// The index has two sources: single additions, and the player lists. Applying a list adds or
// removes only that list's tournament, so 600, added by hand, outlives each change to the list of
// 500.
TEST_F(TournamentPlayersTest, PlayerIndexFollowsTheLists)
{
    cache.addPlayerTournament(2002, 600);
    cache.applyTournamentPlayers(kTournament, page());
    EXPECT_EQ(cache.getPlayerTournamentIds(2002), (std::vector<std::uint32_t>{600, kTournament}));

    // A list replaces the one before it. Bob and dave are missing from the new one and lose 500,
    // while alice stays.
    cache.applyTournamentPlayers(kTournament, page(0, 1));  // alice alone
    EXPECT_EQ(cache.getPlayerTournamentIds(2002), (std::vector<std::uint32_t>{600}));
    EXPECT_TRUE(cache.getPlayerTournamentIds(4004).empty());
    EXPECT_EQ(cache.getPlayerTournamentIds(1001), (std::vector<std::uint32_t>{kTournament}));

    cache.applyTournamentPlayers(kTournament, {});
    EXPECT_TRUE(cache.getPlayerTournamentIds(1001).empty());

    cache.removePlayerTournament(2002, 600);
    cache.addPlayerTournament(2002, 0);  // ignored
    EXPECT_TRUE(cache.getPlayerTournamentIds(2002).empty());
    // Sets the whole list for the player instead of adding to it.
    cache.setPlayerTournaments(2002, {7, 8});
    EXPECT_EQ(cache.getPlayerTournamentIds(2002), (std::vector<std::uint32_t>{7, 8}));
}

// Being registered is answered from the index alone, but the tournament number also depends on
// what is cached: 0 with no tournament or with details and no player list, 1 with the plain lobby
// record.
TEST_F(TournamentPlayersTest, RegistrationQuestions)
{
    cache.addPlayerTournament(1001, 700);
    EXPECT_TRUE(cache.isPlayerRegistered(700, 1001)) << "registered in a tournament not cached";
    EXPECT_FALSE(cache.isPlayerRegistered(701, 1001));
    EXPECT_EQ(cache.getPlayerTournamentNumber(700, 1001), 0u) << "not cached";

    Poker::CTournamentInfoEx detailed;
    detailed.m_id = 700;
    cache.applyTournamentInfoEx(detailed);
    EXPECT_EQ(cache.getPlayerTournamentNumber(700, 1001), 0u) << "details known, players not yet";

    Poker::CTournamentInfo lobby;
    lobby.m_id = 701;
    cache.applyTournamentInfo(lobby);
    cache.addPlayerTournament(1001, 701);
    EXPECT_EQ(cache.getPlayerTournamentNumber(701, 1001), 1u);

    cache.applyTournamentPlayers(kTournament, page());
    EXPECT_TRUE(cache.isPlayerRegistered(kTournament, 4004));
    // A set, because the order of the tournaments is not part of the check. 500 was only ever
    // given a player list, and still comes back with its id.
    std::set<std::uint32_t> ids;
    for (const Poker::CTournamentInfo& info : cache.getTournamentsOfPlayer(1001))
        ids.insert(info.m_id);
    EXPECT_EQ(ids, (std::set<std::uint32_t>{700, 701, kTournament}));
}

TEST_F(TournamentPlayersTest, UpdateTournamentPlayerReplacesOnlyAKnownEntry)
{
    cache.applyTournamentPlayers(kTournament, page());
    // Row 3 is alice's second entry. Her first one shares the player id, so the update must match
    // the entry index as well: rows[3] gets place 3 and rows[0] keeps -1.
    CPlayerInTournamentInfo out = page(3, 1).front();  // alice entry 1
    out.m_place = 3;
    out.m_outLevel = 9;
    cache.updateTournamentPlayer(out);
    // Differs from the row above only in its id. It matches no entry and is not added, so the list
    // stays at five rows.
    CPlayerInTournamentInfo stranger = out;
    stranger.m_id = 8008;
    cache.updateTournamentPlayer(stranger);

    const Rows rows = cache.getTournamentPlayers(kTournament);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[3].m_place, 3);
    EXPECT_EQ(rows[0].m_place, -1);
}

TEST_F(TournamentPlayersTest, StatusDefaultsAndConfirmation)
{
    // Nothing was stored for this entry. The caller gets a default status, not an error, with one
    // rebuy allowed and the count-down enabled.
    const CPlayerTournamentStatus none = cache.getPlayerStatus(kTournament, 0);
    EXPECT_EQ(none.numberOfRebuyAllowed, 1u);
    EXPECT_TRUE(none.enableCountDownSecondsToLRE);
    EXPECT_EQ(none.secondsToRebuyPeriodEnd, 0);
    EXPECT_EQ(none.receivedAt, 0);

    // The confirmation can come before any status and is kept per entry, so entry 0 stays
    // unconfirmed.
    cache.setPlayerStatusConfirmed(kTournament, 1, true);
    CPlayerTournamentStatus status;
    status.secondsToAddonPeriodEnd = 40;
    cache.setPlayerStatus(kTournament, 1, status);
    EXPECT_TRUE(cache.isPlayerStatusConfirmed(kTournament, 1)) << "a new status keeps the confirmation";
    EXPECT_EQ(cache.getPlayerStatus(kTournament, 1).secondsToAddonPeriodEnd, 40);
    EXPECT_FALSE(cache.isPlayerStatusConfirmed(kTournament, 0));
}

TEST_F(TournamentPlayersTest, CountDownsRunOnTheClock)
{
    // The clock is not passed to the cache, yet its static functions follow it. It has to exist
    // before receivedAt is taken, or the stamp would come from another time.
    zad::test::ManualClock clock;
    CPlayerTournamentStatus status;
    status.secondsToRebuyPeriodEnd = 60;
    status.secondsToAddonPeriodEnd = 10;
    status.secondsToLateRegistrationPeriodEnd = 30;
    status.receivedAt = clock.utcSeconds();
    CPlayerTournamentStatus frozen = status;
    frozen.enableCountDownSecondsToLRE = false;
    // A stamp of 0 means the arrival time is not known, so the full 60 seconds are returned
    // however far the clock moves.
    CPlayerTournamentStatus unstamped = status;
    unstamped.receivedAt = 0;

    // Twenty seconds pass: 60 becomes 40, 30 becomes 10, and 10 stops at 0 instead of going to
    // -10.
    clock.advance(20000);
    EXPECT_EQ(CTournamentsCache::remainingRebuySeconds(status), 40);
    EXPECT_EQ(CTournamentsCache::remainingAddonSeconds(status), 0);
    EXPECT_EQ(CTournamentsCache::remainingLateRegistrationSeconds(status), 10);
    EXPECT_TRUE(CTournamentsCache::isLateRegistrationOpen(status));
    EXPECT_EQ(CTournamentsCache::remainingRebuySeconds(unstamped), 60);

    clock.advance(100000);
    EXPECT_EQ(CTournamentsCache::remainingLateRegistrationSeconds(status), 0);
    EXPECT_FALSE(CTournamentsCache::isLateRegistrationOpen(status));
    // With its count-down switched off the late registration keeps its 30 seconds, and stays open,
    // although 120 have passed.
    EXPECT_EQ(CTournamentsCache::remainingLateRegistrationSeconds(frozen), 30);
    EXPECT_TRUE(CTournamentsCache::isLateRegistrationOpen(frozen));

    // Past 2038 the stamp still counts.
    clock.setUtcSeconds(4102444800);  // 2100-01-01
    CPlayerTournamentStatus late = status;
    // The stamp lies above 2147483647, the largest signed 32-bit value. Five seconds later 55 of
    // the 60 are left.
    late.receivedAt = clock.utcSeconds() - 5;
    EXPECT_EQ(CTournamentsCache::remainingRebuySeconds(late), 55);
}

TEST_F(TournamentPlayersTest, SecondAwaitingRebuyDoesNotRestartTheCountDown)
{
    zad::test::ManualClock clock;
    CAwaitingRebuyInfo first;
    first.tableId = 71;
    first.secondsLeft = 30;
    first.waitingEntries = {{0, {0}}, {1, {0, 1}}};
    // Without a record for the table the answer is -1.
    EXPECT_EQ(CTournamentsCache::secondsLeftToDecide(cache.getAwaitingRebuy(kTournament, 71)), -1);
    cache.setAwaitingRebuy(kTournament, first);

    clock.advance(10000);
    CAwaitingRebuyInfo second = first;
    second.secondsLeft = 30;
    second.waitingEntries = {{1, {1}}};
    // The new entries replace the old ones, but the first record's stamp and time stay: 30 less
    // the 10 seconds passed gives 20, not a fresh 30.
    cache.setAwaitingRebuy(kTournament, second);

    const CAwaitingRebuyInfo kept = cache.getAwaitingRebuy(kTournament, 71);
    EXPECT_EQ(kept.waitingEntries, second.waitingEntries);
    EXPECT_EQ(CTournamentsCache::secondsLeftToDecide(kept), 20);
    clock.advance(25000);
    // 35 seconds have passed since the first record, so 30 becomes -5. This value is not cut off
    // at 0 as the period count-downs are.
    EXPECT_EQ(CTournamentsCache::secondsLeftToDecide(kept), -5);

    // A record without waiting entries is replaced and its count-down starts again.
    CAwaitingRebuyInfo empty;
    empty.tableId = 72;
    empty.secondsLeft = 5;
    cache.setAwaitingRebuy(kTournament, empty);
    clock.advance(3000);
    CAwaitingRebuyInfo restarted = empty;
    restarted.secondsLeft = 15;
    restarted.waitingEntries = {{2, {0}}};
    cache.setAwaitingRebuy(kTournament, restarted);
    // The restart gives the full 15; carrying on from the first record would have left 5 less 3,
    // which is 2.
    EXPECT_EQ(CTournamentsCache::secondsLeftToDecide(cache.getAwaitingRebuy(kTournament, 72)), 15);
    EXPECT_EQ(cache.getAwaitingRebuy(kTournament, 73).tableId, 0u);
}

TEST_F(TournamentPlayersTest, AwaitingRebuyCountsDownPastTwentyThirtyEight)
{
    zad::test::ManualClock clock;
    // The first start is 7 seconds below the signed 32-bit limit, so the step of 12 seconds
    // crosses it; the second lies wholly beyond. The record has no waiting entries, so storing it
    // again in the second round starts a new count-down.
    for (std::int64_t start : {2147483640LL, 4102444800LL})
    {
        SCOPED_TRACE(start);
        clock.setUtcSeconds(start);
        CAwaitingRebuyInfo record;
        record.tableId = 74;
        record.secondsLeft = 30;
        cache.setAwaitingRebuy(kTournament, record);
        const CAwaitingRebuyInfo kept = cache.getAwaitingRebuy(kTournament, 74);
        EXPECT_EQ(CTournamentsCache::secondsLeftToDecide(kept), 30);
        clock.advance(12000);
        EXPECT_EQ(CTournamentsCache::secondsLeftToDecide(kept), 18);
    }
}

TEST_F(TournamentPlayersTest, AwaitingRebuyRecordFromParallelLists)
{
    using zad::test::GameRoom;
    const auto list = [](const CMessage& message, const char* name) {
        return message.holderAs<CVecHolder<unsigned int, CListSpecificSerializer<unsigned int>>>(name).values();
    };
    CAwaitingRebuyInfo out;
    // A value to recognise: if it is still 9 after a refused pair of lists, the output was not
    // written.
    out.tableId = 9;
    for (const auto& lengths : {std::pair<std::size_t, std::size_t>{3, 1}, {1, 3}, {0, 2}})
    {
        std::unique_ptr<CMessage> unequal = GameRoom::unequalLists("PlayersAwaitingRebuy", lengths.first, lengths.second);
        EXPECT_FALSE(makeAwaitingRebuyInfo(71, 30, list(*unequal, "playerIdxs"), list(*unequal, "playersEntryIdxs"), out))
            << lengths.first << "/" << lengths.second;
        EXPECT_EQ(out.tableId, 9u) << "left untouched";
    }

    std::unique_ptr<CMessage> message = GameRoom::create("PlayersAwaitingRebuy");
    GameRoom::setList(*message, "playerIdxs", {"2", "2", "5"});
    GameRoom::setList(*message, "playersEntryIdxs", {"0", "1", "0"});
    // Pairs are made by position, (2, 0), (2, 1) and (5, 0), and gathered by player: 2 gets {0, 1}
    // and 5 gets {0}.
    ASSERT_TRUE(makeAwaitingRebuyInfo(71, 30, list(*message, "playerIdxs"), list(*message, "playersEntryIdxs"), out));
    EXPECT_EQ(out.tableId, 71u);
    EXPECT_EQ(out.secondsLeft, 30u);
    EXPECT_EQ(out.waitingEntries, (std::map<std::uint32_t, std::vector<std::uint32_t>>{{2, {0, 1}}, {5, {0}}}));
    EXPECT_TRUE(out.receivedAt.empty()) << "the cache stamps it";
}

}  // namespace
}  // namespace Poker::cdm::zad_tournament_players_test
