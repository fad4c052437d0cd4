/*
 * Follows one record, a player's sums under an agent, through the protocol versions at which it
 * gained fields. The helper filled supplies a record with values in its total, week and last-week
 * groups and in the fields added later. VersionGates writes it at five versions and checks its
 * size, what the reader puts in fields that did not travel, and how the text ends. The other tests
 * cover the difference between a new record and one from an older peer, the sign of amounts, and
 * data cut short.
 */
#include <gtest/gtest.h>

#include <string>

#include "protocol/records/club_player_of_agent_info.h"
#include "tests/protocol/records/record_test_util.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_club_player_of_agent_info_test
{

namespace
{

using namespace recordtest;
using Poker::CClubPlayerOfAgentInfo;

// The values fix the sizes listed in VersionGates: 700, 800, 900 and -1000 each need three bytes
// in compact form, and each stamp takes 2 + 19. Changing one of them can change those numbers.
CClubPlayerOfAgentInfo filled()
{
    CClubPlayerOfAgentInfo r;
    r.m_agentPlayerId = 10;
    r.m_playerId = 20;
    r.m_total.sumToTable = -100000;
    r.m_total.sumGames = 12;
    r.m_total.trnClubFee = 5;
    r.m_week.sumRake = -3;
    r.m_week.sumHands = 40;
    r.m_weekCheckStamp = "2026-12-07 00:00:00";
    // Does not fit in 32 bits, so a sum narrowed anywhere on the way would be noticed.
    r.m_lastWeek.sumJackpot = 1LL << 40;
    r.m_lastWeekCheckStamp = "2026-11-30 00:00:00";
    r.m_sumOnTable = 700;
    r.m_sumInTournament = 800;
    r.m_lastLogin = "2026-12-10 09:00:00";
    r.m_lastLoginSessionId = 4242;
    r.m_lastActivity = "2026-12-10 09:30:00";
    r.m_weekSumOnTable = 900;
    r.m_lastWeekSumOnTable = -1000;
    return r;
}

// One record at each side of each gate: what travels, what an older peer's record reads as,
// and where the text ends.
TEST(ClubPlayerOfAgentInfo, VersionGates)
{
    const struct
    {
        std::uint32_t version;
        // The steps add up from the fields: 3 bytes for sumInTournament, then 21 + 4 + 21 = 46 for
        // the login stamp, session id and activity stamp, then 3 + 3 for the two on-table sums.
        std::uint32_t size;
        std::int64_t inTournament;
        // A stamp that did not travel reads as a date of zeros, not as an empty string, while
        // numbers that did not travel read as 0.
        const char* lastLogin;
        std::uint32_t sessionId;
        const char* lastActivity;
        std::int64_t weekOnTable;
        std::int64_t lastWeekOnTable;
        const char* textEnd;
    } cases[] = {
        {197, 114, 0, "0000-00-00 00:00:00", 0, "0000-00-00 00:00:00", 0, 0, ", sumOnTable=700 )"},
        {202, 117, 800, "0000-00-00 00:00:00", 0, "0000-00-00 00:00:00", 0, 0,
         ", sumOnTable=700, sumInTournament=800 )"},
        {203, 163, 800, "2026-12-10 09:00:00", 4242, "2026-12-10 09:30:00", 0, 0,
         ", sumInTournament=800, lastLogin=2026-12-10 09:00:00, lastLoginSessionId=4242, "
         "lastActivity=2026-12-10 09:30:00 )"},
        {208, 163, 800, "2026-12-10 09:00:00", 4242, "2026-12-10 09:30:00", 0, 0,
         ", lastActivity=2026-12-10 09:30:00 )"},
        {209, 169, 800, "2026-12-10 09:00:00", 4242, "2026-12-10 09:30:00", 900, -1000,
         ", lastActivity=2026-12-10 09:30:00, weekSumOnTable=900, lastWeekSumOnTable=-1000 )"},
    };
    const CClubPlayerOfAgentInfo source = filled();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.version);
        const Bytes bytes = bytesOf(source, c.version);
        EXPECT_EQ(bytes.size(), c.size);

        CClubPlayerOfAgentInfo read = filled();
        // Junk that matches neither the sender's values nor the substitutes for absent fields, so
        // each of these six must be assigned by the reader at every version.
        read.m_sumInTournament = 1;
        read.m_lastLogin = "x";
        read.m_lastLoginSessionId = 2;
        read.m_lastActivity = "y";
        read.m_weekSumOnTable = 3;
        read.m_lastWeekSumOnTable = 4;
        readAll(read, bytes, c.version);
        EXPECT_EQ(read.m_total.sumToTable, -100000);
        EXPECT_EQ(read.m_lastWeek.sumJackpot, 1LL << 40);
        EXPECT_EQ(str(read.m_lastWeekCheckStamp), "2026-11-30 00:00:00");
        EXPECT_EQ(read.m_sumInTournament, c.inTournament);
        EXPECT_EQ(str(read.m_lastLogin), c.lastLogin);
        EXPECT_EQ(read.m_lastLoginSessionId, c.sessionId);
        EXPECT_EQ(str(read.m_lastActivity), c.lastActivity);
        EXPECT_EQ(read.m_weekSumOnTable, c.weekOnTable);
        EXPECT_EQ(read.m_lastWeekSumOnTable, c.lastWeekOnTable);
        // Holds at the old versions as well: the substitutes placed in the absent fields are not
        // written at that version, so they leave no trace in the bytes.
        EXPECT_EQ(bytesOf(read, c.version), bytes);

        // Printed from the source, in which the newer fields are filled. The text must still leave
        // them out, so printing follows the version just as writing does.
        const std::string text = str(source.toString(c.version));
        const std::string end = c.textEnd;
        ASSERT_GE(text.size(), end.size());
        EXPECT_EQ(text.substr(text.size() - end.size()), end);
    }
}

// A record created here and one received from an older peer print differently at the same version:
// the first shows empty stamps, the second dates of zeros.
TEST(ClubPlayerOfAgentInfo, TextOfNewAndOldPeerRecords)
{
    const std::string fresh = str(CClubPlayerOfAgentInfo().toString(203));
    EXPECT_NE(fresh.find(", lastLogin=, lastLoginSessionId=0, lastActivity= )"), std::string::npos) << fresh;
    // Searching backwards from position 0 can match only at the start, so this is a test for a
    // prefix.
    EXPECT_EQ(fresh.rfind("ClubPlayerOfAgentInfo( agentPlayerId=0, playerId=0, sumToTable=0", 0), 0u);

    CClubPlayerOfAgentInfo fromOldPeer;
    // Written at 202, one version before the login fields travel, and printed at 203 below, so
    // that what the reader substituted becomes visible.
    readAll(fromOldPeer, bytesOf(CClubPlayerOfAgentInfo(), 202), 202);
    EXPECT_NE(str(fromOldPeer.toString(203))
                  .find(", lastLogin=0000-00-00 00:00:00, lastLoginSessionId=0, lastActivity=0000-00-00 00:00:00 )"),
              std::string::npos);

    const std::string text = str(filled().toString(209));
    // Several pieces span the border between two groups, which pins the order total, week, last
    // week. The same sums appear in each group, told apart by the prefix week or lastWeek.
    for (const char* piece : {", sumToTable=-100000,", ", sumGames=12,", ", trnClubFee=5, weekSumToTable=0,",
                              ", weekSumRake=-3,", ", weekSumHands=40,", ", weekCheckStamp=2026-12-07 00:00:00, "
                              "lastWeekSumToTable=0,", ", lastWeekSumJackpot=1099511627776,",
                              ", lastWeekTrnClubFee=0, lastWeekCheckStamp=2026-11-30 00:00:00, sumOnTable=700,"})
        EXPECT_NE(text.find(piece), std::string::npos) << piece << "\n" << text;
}

// Negative amounts keep their sign through the compact form.
TEST(ClubPlayerOfAgentInfo, NegativeAmounts)
{
    CClubPlayerOfAgentInfo source;
    source.m_total.sumCommission = -1;
    // The magnitude is above 2^37, so this takes the widest compact form, whereas -1 and -31 fit
    // in a single byte. 31 is the largest magnitude that one byte holds.
    source.m_week.trnClubResult = -(1LL << 50);
    source.m_lastWeekSumOnTable = -31;
    CClubPlayerOfAgentInfo read;
    readAll(read, bytesOf(source, 248), 248);
    EXPECT_EQ(read.m_total.sumCommission, -1);
    EXPECT_EQ(read.m_week.trnClubResult, -(1LL << 50));
    EXPECT_EQ(read.m_lastWeekSumOnTable, -31);
    EXPECT_NE(str(read.toString(248)).find(", weekTrnClubResult=-1125899906842624,"), std::string::npos);
}

// Uses version 209, at which the login fields and both later on-table sums travel, so the cuts
// also fall inside the fields added last. Even a record that lacks only its final byte must be
// reported as failed.
TEST(ClubPlayerOfAgentInfo, TruncatedRecordsFailTheStream)
{
    const Bytes bytes = bytesOf(filled(), 209);
    for (std::size_t length = 0; length < bytes.size(); ++length)
    {
        CClubPlayerOfAgentInfo read;
        Poker::CInStream in(bytes.data(), length, 209);
        read.read(in);
        EXPECT_TRUE(in.failed()) << length;
    }
}

}  // namespace

}  // namespace zad_club_player_of_agent_info_test
