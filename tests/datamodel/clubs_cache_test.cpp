/*
 * Drives a clubs cache straight through its public calls, with no server or message handler in
 * between, and checks what its look-ups answer and which notifications reach the queue. Some
 * writers create the entry of a club they do not know while others leave it absent, and the tests
 * pin down which does which. Look-ups for an unknown club answer defaults: id 0, role 'X', balance
 * 0 or an empty list. Lists are replaced whole, and within one list the later record of the same
 * key wins. Notifications pile up until taken, so the test that compares an exact list empties the
 * queue first.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "datamodel/clubs_cache.h"
#include "datamodel/notification.h"
#include "datamodel/notification_queue.h"
#include "datamodel/notification_types.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace Poker::cdm::zad_clubs_cache_test
{
namespace
{

// Each test runs on a new fixture object, so ids such as 1 or 9 can be reused between tests
// without one test seeing another's entries.
class ClubsCacheTest : public ::testing::Test
{
protected:
    // Arguments left out mean no owner, no union and no role. The balance maps are not covered; a
    // test that needs them fills them in on the returned record.
    static CClubInfo club(std::uint32_t id, std::uint32_t owner = 0, std::uint32_t unionId = 0,
                          std::uint8_t role = CClubInfo::kNone)
    {
        CClubInfo record;
        record.m_id = id;
        record.m_ownerPlayerId = owner;
        record.m_unionId = unionId;
        record.m_playerRole = role;
        return record;
    }

    // Roles are letters such as 'M', 'A' or 'O' kept in an integer field, which is why they are
    // passed as character literals.
    static CClubTablePlayerInfoEx member(std::uint32_t playerId, std::uint32_t role)
    {
        CClubTablePlayerInfoEx record;
        record.m_playerId = playerId;
        record.m_clubPlayerRole = role;
        return record;
    }

    // Club, table and player together say which stored request is meant: a second one with the
    // same three ids replaces the first, and the tests use that to flip m_reviewed.
    static CClubTableParticipationRequestInfo request(std::uint32_t clubId, std::uint32_t tableId,
                                                      std::uint32_t playerId, bool reviewed)
    {
        CClubTableParticipationRequestInfo record;
        record.m_clubId = clubId;
        record.m_tableId = tableId;
        record.m_playerId = playerId;
        record.m_reviewed = reviewed;
        return record;
    }

    // The role letter given as maxRole is what getUnionRoles() later answers as the second role
    // for a club of this union.
    static CClubUnionInfo unionRecord(std::uint32_t id, std::uint32_t ownerClub, std::uint8_t maxRole)
    {
        CClubUnionInfo record;
        record.m_id = id;
        record.m_unionOwnerClubId = ownerClub;
        record.m_maxRoleForUnionMembers = maxRole;
        return record;
    }

    // (type, objectId) of everything queued, taken out.
    std::vector<std::pair<std::int32_t, std::uint32_t>> drain()
    {
        // take() hands out one notification per call and a null pointer once nothing is left,
        // which ends the loop. The order of posting is kept, and a later drain() sees only what
        // was posted since this one.
        std::vector<std::pair<std::int32_t, std::uint32_t>> posted;
        for (auto note = queue.take(); note; note = queue.take())
            posted.emplace_back(note->type(), note->objectId());
        return posted;
    }

    // The queue has to stand before the cache: members are built in the order of declaration, and
    // the cache is given the queue at construction. They are destroyed in reverse, so the queue
    // also outlives the cache.
    CNotificationQueue queue;
    CClubsCache cache{queue};
};

// These seven writers need an entry that is already there. Had one of them created club 7,
// getClubInfo(7) would answer id 7 instead of 0 and the club would appear among the visible ones.
TEST_F(ClubsCacheTest, UnknownClubsAnswerDefaultsAndNonCreatingWritersLeaveThemAbsent)
{
    cache.hideClub(7);
    cache.setClubBalance(7, 'R', 100);
    cache.setClubUnionBalance(7, 'R', 100);
    cache.setClubPlayerBalance(7, 'R', 100);
    cache.setMemberBalance(7, 1, 'R', 100);
    cache.addClubTable(7, 70, false);
    cache.updateParticipationRequest(request(7, 70, 1, false));
    EXPECT_EQ(cache.getClubInfo(7).m_id, 0u);
    EXPECT_EQ(cache.getClubInfo(7).m_playerRole, 'X');
    EXPECT_EQ(cache.getClubInfo(7).m_playerAgentType, 'X');
    EXPECT_TRUE(cache.getVisibleClubs().empty());
    EXPECT_EQ(cache.getClubPlayerBalance(7, 'R'), 0);
    EXPECT_EQ(cache.getMemberRole(7, 1), 'X');
    EXPECT_FALSE(cache.hasUnreviewedParticipationRequests(7, 70));
    EXPECT_TRUE(cache.getClubTournamentIds(7).empty());
    EXPECT_EQ(cache.getClubIdOfTable(70), 0u);
    EXPECT_EQ(cache.getClubIdOfTournament(700), 0u);
    // Club id 0 stands for "no club held this table", so 0 cannot serve as the id of a real club.
    EXPECT_EQ(cache.removeClubTable(70), 0u);
    // Ignored writes must be silent too: a notification here would make listeners reload a club
    // that does not exist.
    EXPECT_TRUE(drain().empty());
}

// Even an empty list creates the entry. The writers take different arguments, so each is wrapped
// in a lambda without captures, which converts to the one plain function pointer type of the
// table.
TEST_F(ClubsCacheTest, CreatingWritersMakeAVisibleEntryHoldingOnlyTheId)
{
    using Writer = void (*)(CClubsCache&, std::uint32_t);
    const std::pair<const char*, Writer> writers[] = {
        {"setMembers", [](CClubsCache& c, std::uint32_t id) { c.setMembers(id, {}); }},
        {"setMembershipRequests", [](CClubsCache& c, std::uint32_t id) { c.setMembershipRequests(id, {}); }},
        {"setClubTables", [](CClubsCache& c, std::uint32_t id) { c.setClubTables(id, {}, {}); }},
        {"setClubTournaments", [](CClubsCache& c, std::uint32_t id) { c.setClubTournaments(id, {}, {}); }},
        {"setParticipationRequests", [](CClubsCache& c, std::uint32_t id) { c.setParticipationRequests(id, 1, {}); }},
        {"setTournamentRegistrationRequests",
         [](CClubsCache& c, std::uint32_t id) { c.setTournamentRegistrationRequests(id, 1, {}); }},
    };
    // Raised before each write, so the six writers get clubs 11 to 16 and each one meets a club
    // the cache has not seen. With a shared id only the first writer would be tested.
    std::uint32_t id = 10;
    for (const auto& [name, write] : writers)
    {
        SCOPED_TRACE(name);
        ++id;
        write(cache, id);
        const CClubInfo record = cache.getClubInfo(id);
        EXPECT_EQ(record.m_id, id);
        EXPECT_EQ(record.m_playerRole, 'X');
        EXPECT_EQ(record.m_ownerPlayerId, 0u);
        const std::vector<CClubInfo> visible = cache.getVisibleClubs();
        ASSERT_FALSE(visible.empty());
        // Ids rise with each round, so the newest entry is last whether the list is ordered by id
        // or by creation.
        EXPECT_EQ(visible.back().m_id, id);
    }
}

TEST_F(ClubsCacheTest, HiddenClubsComeBackWithTheirNextRecord)
{
    cache.updateClub(club(1));
    cache.updateClub(club(2));
    cache.hideClub(1);
    ASSERT_EQ(cache.getVisibleClubs().size(), 1u);
    EXPECT_EQ(cache.getVisibleClubs()[0].m_id, 2u);
    // Hidden, not gone: look-ups still answer it.
    EXPECT_EQ(cache.getClubInfo(1).m_id, 1u);
    // One call does two things: it replaces the stored record, shown by owner 99, and makes the
    // club visible again.
    cache.updateClub(club(1, 99));
    ASSERT_EQ(cache.getVisibleClubs().size(), 2u);
    EXPECT_EQ(cache.getClubInfo(1).m_ownerPlayerId, 99u);
}

// The four balance maps start at 10, 20, 30 and 40 and are set to 11, 21, 31 and 41. As no two
// values agree, a setter that wrote into a neighbouring map would show up.
TEST_F(ClubsCacheTest, BalancesChangeOnlyMoneyTypesAlreadyHeld)
{
    CClubInfo record = club(3);
    record.m_balanceList = {{'R', 10}};
    record.m_unionBalanceList = {{'R', 20}};
    record.m_playerBalanceList = {{'R', 30}};
    cache.updateClub(record);
    CClubTablePlayerInfoEx one = member(5, 'M');
    one.m_balances = {{'R', 40}};
    cache.setMembers(3, {one});

    cache.setClubBalance(3, 'R', 11);
    cache.setClubUnionBalance(3, 'R', 21);
    cache.setClubPlayerBalance(3, 'R', 31);
    cache.setMemberBalance(3, 5, 'R', 41);
    // A money type the maps do not hold, and a player who is no member.
    cache.setClubBalance(3, 'P', 1);
    cache.setClubUnionBalance(3, 'P', 1);
    cache.setClubPlayerBalance(3, 'P', 1);
    cache.setMemberBalance(3, 5, 'P', 1);
    cache.setMemberBalance(3, 6, 'R', 1);

    const CClubInfo stored = cache.getClubInfo(3);
    // Comparing whole maps also proves that the 'P' calls added no key, which a look-up of 'R'
    // alone would miss.
    EXPECT_EQ(stored.m_balanceList, (CMoneyBalances{{'R', 11}}));
    EXPECT_EQ(stored.m_unionBalanceList, (CMoneyBalances{{'R', 21}}));
    EXPECT_EQ(stored.m_playerBalanceList, (CMoneyBalances{{'R', 31}}));
    EXPECT_EQ(cache.getClubPlayerBalance(3, 'R'), 31);
    // A money type that is not held reads as 0, the same as an empty balance; the caller cannot
    // tell the two apart from this answer.
    EXPECT_EQ(cache.getClubPlayerBalance(3, 'P'), 0);
    const std::vector<CClubTablePlayerInfoEx> members = cache.getMembers(3);
    ASSERT_EQ(members.size(), 1u);
    EXPECT_EQ(members[0].m_balances.size(), 1u);
    EXPECT_EQ(members[0].m_balances.at('R'), 41);
}

TEST_F(ClubsCacheTest, MembersAreReplacedWholeAndTheLaterRecordOfAPlayerWins)
{
    EXPECT_EQ(cache.getMemberRole(4, 1), 'X');  // before any list
    // Player 1 comes twice, as 'A' and then as 'O', and ends up as 'O'. The second list below
    // names only player 3, so player 1 falls back to 'X': lists are not merged.
    cache.setMembers(4, {member(1, 'A'), member(2, 'M'), member(1, 'O')});
    EXPECT_EQ(cache.getMemberRole(4, 1), 'O');
    EXPECT_EQ(cache.getMemberRole(4, 2), 'M');
    EXPECT_EQ(cache.getMemberRole(4, 3), 'X');  // not a member
    cache.setMembers(4, {member(3, 'M')});
    EXPECT_EQ(cache.getMemberRole(4, 1), 'X');
    EXPECT_EQ(cache.getMembers(4).size(), 1u);
}

TEST_F(ClubsCacheTest, ParticipationRequestsPerTable)
{
    // The later of two requests of one player is kept.
    cache.setParticipationRequests(5, 50, {request(5, 50, 1, false), request(5, 50, 1, true)});
    ASSERT_EQ(cache.getParticipationRequests(5, 50).size(), 1u);
    // Player 1 sent an open request and then a reviewed one. Only the reviewed one is kept, so
    // nothing is left to review; had the first been kept, this would be true.
    EXPECT_FALSE(cache.hasUnreviewedParticipationRequests(5, 50));

    // A notified request lands in its own table, over the player's earlier one.
    cache.updateParticipationRequest(request(5, 50, 2, false));
    // Table 51 had no list so far. The single update is enough to start one, because club 5
    // already has an entry from the call that set table 50.
    cache.updateParticipationRequest(request(5, 51, 2, false));
    EXPECT_TRUE(cache.hasUnreviewedParticipationRequests(5, 50));
    EXPECT_TRUE(cache.hasUnreviewedParticipationRequests(5, 51));
    cache.updateParticipationRequest(request(5, 51, 2, true));
    EXPECT_FALSE(cache.hasUnreviewedParticipationRequests(5, 51));
    // Still one request after two updates for player 2, so the reviewed one took the place of the
    // open one and was not added beside it.
    EXPECT_EQ(cache.getParticipationRequests(5, 51).size(), 1u);

    // An empty list removes the table's requests; the other table keeps its own.
    cache.setParticipationRequests(5, 50, {});
    EXPECT_FALSE(cache.hasUnreviewedParticipationRequests(5, 50));
    EXPECT_TRUE(cache.getParticipationRequests(5, 50).empty());
    EXPECT_EQ(cache.getParticipationRequests(5, 51).size(), 1u);
}

// Requests are keyed by the player, not by the entry index: entries 0 and 2 of player 1 collapse
// into one record, and the later, with index 2, stays.
TEST_F(ClubsCacheTest, RegistrationRequestsPerTournament)
{
    CClubTournamentRegistrationRequestInfo first;
    first.m_playerId = 1;
    first.m_playerEntryIdx = 0;
    CClubTournamentRegistrationRequestInfo again = first;
    again.m_playerEntryIdx = 2;
    cache.setTournamentRegistrationRequests(6, 60, {first, again});
    const auto stored = cache.getTournamentRegistrationRequests(6, 60);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].m_playerEntryIdx, 2u);
    cache.setTournamentRegistrationRequests(6, 60, {});
    EXPECT_TRUE(cache.getTournamentRegistrationRequests(6, 60).empty());
}

TEST_F(ClubsCacheTest, ClubTablesAndTournaments)
{
    // The second argument holds the club's own tables, the third those it sees through its union.
    // Tables 100 and 200 are put in both clubs with the parts swapped, to test which holder a
    // removal picks.
    cache.setClubTables(1, {100, 101}, {200});
    cache.setClubTables(2, {200}, {100});
    cache.addClubTable(1, 101, false);  // already held
    cache.addClubTable(1, 102, true);
    // Own tables are listed before union tables. 102 was added with true and so went to the union
    // part, behind 200; as an own table it would stand between 101 and 200.
    EXPECT_EQ(cache.getClubTableIds(1), (std::vector<std::uint32_t>{100, 101, 200, 102}));

    // Club 1 comes first: its own 100, then its union 200; club 2 keeps its own.
    EXPECT_EQ(cache.removeClubTable(100), 1u);
    EXPECT_EQ(cache.removeClubTable(200), 1u);
    EXPECT_EQ(cache.getClubTableIds(1), (std::vector<std::uint32_t>{101, 102}));
    EXPECT_EQ(cache.getClubTableIds(2), (std::vector<std::uint32_t>{200, 100}));
    // Each call removes the table from one club only. Club 1 lost 200 in the call above, so the
    // same id is now found in club 2.
    EXPECT_EQ(cache.removeClubTable(200), 2u);
    EXPECT_EQ(cache.removeClubTable(999), 0u);

    cache.setClubTournaments(1, {10, 11}, {12});
    EXPECT_EQ(cache.getClubTournamentIds(1), (std::vector<std::uint32_t>{10, 11, 12}));
    EXPECT_EQ(cache.getClubIdOfTournament(12), 1u);
    // Table 300 is in no club's list. This index is written on its own, and the last club set for
    // a table wins.
    cache.setTableClub(300, 2);
    cache.setTableClub(300, 1);  // overwritten
    EXPECT_EQ(cache.getClubIdOfTable(300), 1u);
}

TEST_F(ClubsCacheTest, ClearPostsPerClubWithListsThenOnceAndKeepsIndexesUnionsAndReferrals)
{
    cache.updateClub(club(1, 7));
    cache.updateClub(club(2, 7));
    cache.setMembers(2, {member(5, 'M')});
    cache.setTableClub(300, 2);
    // Clubs 1 and 3 are the counterexamples: one has only a record, the other an entry whose lists
    // are empty. Neither may appear in the notifications that clear() posts per club.
    cache.setClubTournaments(3, {}, {});  // an entry with nothing in its lists
    cache.setClubTournaments(4, {40}, {});
    cache.updateUnion(unionRecord(9, 1, 'M'));
    CReferalInfo referal;
    referal.m_rlplr = 8;
    cache.addReferal(5, referal);
    // Throws away whatever the set-up queued, so that the comparison below sees the notifications
    // of clear() alone.
    drain();

    cache.clear();
    // Clubs 2 and 4 hold something in a list, so each gets the same run of seven types, club by
    // club. Type 85 is missing from those runs and comes once at the end with object id 0, as it
    // concerns the clubs as a whole.
    const std::vector<std::pair<std::int32_t, std::uint32_t>> expected = {
        {84, 2}, {86, 2}, {87, 2}, {88, 2}, {89, 2}, {90, 2}, {91, 2},
        {84, 4}, {86, 4}, {87, 4}, {88, 4}, {89, 4}, {90, 4}, {91, 4},
        {85, 0},
    };
    EXPECT_EQ(drain(), expected);
    for (const std::uint32_t id : {1u, 2u, 3u, 4u})
    {
        EXPECT_EQ(cache.getClubInfo(id).m_id, 0u);
        EXPECT_EQ(cache.getClubInfo(id).m_ownerPlayerId, 0u);
    }
    EXPECT_EQ(cache.getMemberRole(2, 5), 'X');
    EXPECT_TRUE(cache.getClubTournamentIds(4).empty());
    EXPECT_TRUE(cache.getVisibleClubs().empty());
    // The indexes go on naming clubs 2 and 4 although their entries are gone. A club id taken from
    // them after clear() may therefore lead to a default record.
    EXPECT_EQ(cache.getClubIdOfTable(300), 2u);
    EXPECT_EQ(cache.getClubIdOfTournament(40), 4u);
    EXPECT_EQ(cache.getUnionInfo(9).m_id, 9u);
    EXPECT_EQ(cache.getReferals(5).size(), 1u);

    // An empty cache still says that the clubs changed.
    cache.clear();
    EXPECT_EQ(drain(), (std::vector<std::pair<std::int32_t, std::uint32_t>>{{85, 0}}));
}

TEST_F(ClubsCacheTest, UnionsKeepRecordTimeRequestsAndMembers)
{
    EXPECT_EQ(cache.getUnionInfo(9).m_id, 0u);
    EXPECT_EQ(cache.getUnionInfo(9).m_maxRoleForUnionMembers, 'X');
    EXPECT_EQ(cache.getUnionLocalTime(9), "0000-00-00 00:00:00");

    // Members for a union no list named: an entry with only its id.
    cache.setUnionMembers("2026-12-14 10:00:00", 9, {club(1), club(2), club(1, 77)});
    EXPECT_EQ(cache.getUnionInfo(9).m_id, 9u);
    EXPECT_EQ(cache.getUnionInfo(9).m_unionOwnerClubId, 0u);
    EXPECT_EQ(cache.getUnionLocalTime(9), "2026-12-14 10:00:00");
    const std::vector<CClubInfo> members = cache.getUnionMembers(9);
    ASSERT_EQ(members.size(), 2u);
    EXPECT_EQ(members[0].m_ownerPlayerId, 77u);  // the later record of club 1

    CClubUnionMembershipRequestInfo joining;
    joining.m_clubId = 3;
    // Requests are keyed by the asking club, so sending club 3 twice leaves one.
    cache.setUnionMembershipRequests(9, {joining, joining});
    EXPECT_EQ(cache.getUnionMembershipRequests(9).size(), 1u);

    // The union list's record replaces the entry's, members and time stay.
    CClubUnionInfo record = unionRecord(9, 1, 'A');
    record.m_balanceList = {{'R', 5}};
    cache.updateUnion(record);
    EXPECT_EQ(cache.getUnionInfo(9).m_unionOwnerClubId, 1u);
    EXPECT_EQ(cache.getUnionMembers(9).size(), 2u);

    cache.setUnionBalance(9, 'R', 6);
    cache.setUnionBalance(9, 'P', 6);  // not held
    cache.setUnionBalance(8, 'R', 6);  // not cached
    EXPECT_EQ(cache.getUnionInfo(9).m_balanceList, (CMoneyBalances{{'R', 6}}));
    EXPECT_EQ(cache.getUnionInfo(8).m_id, 0u);
}

TEST_F(ClubsCacheTest, UnionJackpotIgnoresTheMoneyTypeAndUnknownUnions)
{
    cache.setUnionJackpotBalance(9, 'R', 500);
    EXPECT_EQ(cache.getUnionInfo(9).m_id, 0u);
    cache.updateUnion(unionRecord(9, 1, 'M'));
    // Union 9 holds no 'Z' balance, yet the amount is stored: the jackpot is a single field, not
    // an entry of the balance map. setUnionBalance() would drop such a call.
    cache.setUnionJackpotBalance(9, 'Z', 500);
    EXPECT_EQ(cache.getUnionInfo(9).m_badBeatBrenmoorBoardJackpot, 500);
    EXPECT_TRUE(cache.getUnionInfo(9).m_balanceList.empty());
}

TEST_F(ClubsCacheTest, UnionRolesInTheirFourSituations)
{
    cache.updateClub(club(1, 0, 0, 'O'));  // no union
    cache.updateClub(club(2, 0, 8, 'M'));  // its union is not cached
    cache.updateClub(club(3, 0, 9, 'M'));  // union 9 cached, its owner club 4 not
    cache.updateUnion(unionRecord(9, 4, 'A'));
    // Club 5 is stored before its union and before the owner club 6, so its roles cannot be
    // settled for good when its own record arrives.
    cache.updateClub(club(5, 0, 10, 'M'));  // union 10 owned by club 6, cached
    cache.updateUnion(unionRecord(10, 6, 'B'));
    cache.updateClub(club(6, 0, 10, 'O'));

    using Roles = CClubsCache::UnionRoles;
    // The first role is the player's role in the club that owns the union, the second the union's
    // maximum for members. For club 5 that is 'O' from club 6 and 'B' from union 10; its own 'M'
    // plays no part. Club 3 gets 'X' and 'A', because owner club 4 is not cached while the union
    // is.
    const std::pair<std::uint32_t, Roles> cases[] = {
        {1, {'X', 'X'}}, {2, {'X', 'X'}}, {3, {'X', 'A'}}, {5, {'O', 'B'}}, {99, {'X', 'X'}},
    };
    for (const auto& [clubId, roles] : cases)
    {
        SCOPED_TRACE(clubId);
        EXPECT_EQ(cache.getUnionRoles(clubId), roles);
    }
}

TEST_F(ClubsCacheTest, ReferralListsArePerPlayerAndReplaced)
{
    CReferalInfo first;
    first.m_rrplr = 1;
    first.m_rlplr = 2;
    CReferalInfo same = first;
    same.m_iplr = 9;
    CReferalInfo other;
    other.m_rrplr = 3;
    other.m_rlplr = 4;

    // Clearing and then adding one by one is how a list is replaced. Clearing a player who has no
    // list yet is allowed.
    cache.clearReferals(5);
    cache.addReferal(5, first);
    cache.addReferal(5, same);  // the same rlplr: overwrites
    cache.addReferal(5, other);
    cache.clearReferrers(5);
    cache.addReferrer(5, other);
    ASSERT_EQ(cache.getReferals(5).size(), 2u);
    // m_rlplr is the key: first and same both carry 2, so the second overwrites the first and
    // brings its 9 along.
    EXPECT_EQ(cache.getReferals(5)[0].m_iplr, 9u);
    EXPECT_EQ(cache.getReferrers(5).size(), 1u);
    EXPECT_TRUE(cache.getReferals(6).empty());

    // A second list for the player replaces the first; an empty one empties it.
    cache.clearReferals(5);
    cache.addReferal(5, other);
    EXPECT_EQ(cache.getReferals(5).size(), 1u);
    EXPECT_EQ(cache.getReferals(5)[0].m_rlplr, 4u);
    cache.clearReferrers(5);
    EXPECT_TRUE(cache.getReferrers(5).empty());
}

}  // namespace
}  // namespace Poker::cdm::zad_clubs_cache_test
