/*
 * Checks how a club record is written, read, printed and copied, with most attention to fields
 * that exist only from a certain protocol version on. A fully filled record is the usual source:
 * it is encoded at a version, decoded into another record that already holds values, and then
 * compared by bytes, text and single fields. The three balance maps close the record at version
 * 248, so their tests build a default record, cut off its empty maps and append hand-written
 * bytes. Those inputs cover repeated keys, letters above 0x7F and a count larger than the data.
 */
#include "protocol/records/club_info.h"

#include <chrono>
#include <string>

#include <gtest/gtest.h>

#include "protocol/records/money_format.h"
#include "config/core/value_text_converters.h"
#include "protocol/core/in_stream.h"
#include "tests/protocol/records/record_test_util.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_club_info_test
{

namespace
{

using Poker::CClubInfo;
using Poker::CMoneyBalances;
using recordtest::Bytes;
using recordtest::bytesOf;
using recordtest::hex;
using recordtest::readAll;
using recordtest::str;

class ClubInfoTest : public ::testing::Test
{
protected:
    // Balance entries print keys such as mt.tour, so the converters are set up once, before the
    // first test of the suite.
    static void SetUpTestSuite() { initValueTextConverters(); }
};

// Plain substring search. Callers put the neighbouring commas into the piece where they want to
// pin the order of fields as well as their values.
bool has(const std::string& text, const std::string& piece)
{
    return text.find(piece) != std::string::npos;
}

// Every field away from its default, so a lost or shifted field shows.
CClubInfo filled()
{
    CClubInfo club;
    club.m_id = 11;
    club.m_name = "Night owls";
    club.m_createdStamp = "2026-01-02 03:04:05";
    club.m_groupActivityId = 12;
    club.m_ownerPlayerId = 13;
    club.m_clubPlayerId = 14;
    // 1.5 and 2.25 are exact in binary and 0.1 is not, so the text check also shows that the
    // rounding error of 0.1 is not printed.
    club.m_tableBuyinCommission = 1.5;
    club.m_tournamentBuyinCommission = 2.25;
    club.m_transferCommission = 0.1;
    club.m_archived = true;
    club.m_searchId = 15;
    club.m_numberOfClubMembers = 16;
    club.m_numberOfClubTables = 17;
    club.m_numberOfClubAndUnionTables = 18;
    club.m_numberOfClubTournaments = 19;
    club.m_numberOfClubAndUnionTournaments = 20;
    club.m_avatarId = 21;
    club.m_ownerNick = "owner";
    club.m_maxTablesPerClub = 22;
    club.m_maxTournamentsPerClub = 23;
    club.m_lastPlayerActivity = "2026-02-03 04:05:06";
    // The roles are single letters that print as character codes: 'O' shows as 79 and 'A' as 65,
    // while the default 'X' shows as 88.
    club.m_playerRole = 'O';
    club.m_playerAgentType = 'A';
    club.m_unionId = 24;
    club.m_levelIsOn = true;
    club.m_level = 3;
    club.m_levelExpirationDate = "2027-01-01 00:00:00";
    club.m_unionSumToTable = 101;
    // A negative amount among positive ones, so that a lost sign changes the bytes and the text.
    club.m_unionSumCommission = -102;
    club.m_unionSumFromTable = 103;
    club.m_unionSumRake = 104;
    club.m_unionSumGames = 105;
    club.m_unionSumHands = 106;
    club.m_unionSumInsurance = 107;
    club.m_unionSumJackpot = 108;
    club.m_unionSumJackpotFee = 109;
    club.m_unionTrnClubEarnings = 110;
    club.m_unionWeekSumToTable = 201;
    club.m_unionWeekSumCommission = 202;
    club.m_unionWeekSumFromTable = 203;
    club.m_unionWeekSumRake = 204;
    club.m_unionWeekSumGames = 205;
    club.m_unionWeekSumHands = 206;
    club.m_unionWeekSumInsurance = 207;
    club.m_unionWeekSumJackpot = 208;
    club.m_unionWeekSumJackpotFee = 209;
    club.m_unionWeekTrnClubEarnings = 210;
    club.m_unionWeekSumCheckStamp = "2026-03-01 00:00:00";
    club.m_unionLastWeekSumToTable = 301;
    club.m_unionLastWeekSumCommission = 302;
    club.m_unionLastWeekSumFromTable = 303;
    club.m_unionLastWeekSumRake = 304;
    club.m_unionLastWeekSumGames = 305;
    club.m_unionLastWeekSumHands = 306;
    club.m_unionLastWeekSumInsurance = 307;
    club.m_unionLastWeekSumJackpot = 308;
    club.m_unionLastWeekSumJackpotFee = 309;
    club.m_unionLastWeekTrnClubEarnings = 310;
    club.m_unionLastWeekSumCheckStamp = "2026-02-22 00:00:00";
    club.m_sumOnTable = 401;
    club.m_sumInTournament = 402;
    club.m_weekSumOnTable = 403;
    club.m_lastWeekSumOnTable = -404;
    // The entries cover different amount sizes: 100 and -5 are small, 1LL << 40 does not fit in 32
    // bits, and '_' with 0 checks that an entry with a zero amount is kept rather than dropped.
    club.m_balanceList = {{'T', 100}, {'R', -5}};
    club.m_unionBalanceList = {{'R', 1LL << 40}};
    club.m_playerBalanceList = {{'_', 0}};
    return club;
}

TEST_F(ClubInfoTest, DefaultSizesAndText)
{
    const CClubInfo club;
    // The differences between the sizes follow the version gates. From 188 to 208 come six jackpot
    // totals and sumInTournament, 7 bytes when zero; from 208 to 248 come two week sums and the
    // agent type letter, 3 more. So 213 + 7 = 220 and 220 + 3 = 223.
    EXPECT_EQ(bytesOf(club, 248).size(), 223u);
    EXPECT_EQ(bytesOf(club, 208).size(), 220u);
    EXPECT_EQ(bytesOf(club, 188).size(), 213u);
    EXPECT_EQ(
        str(club.toString(248)),
        "ClubInfo( id=0, name=, createdStamp=0000-00-00 00:00:00, groupActivityId=0, ownerPlayerId=0, "
        "clubPlayerId=0, tableBuyinCommission=0, tournamentBuyinCommission=0, transferCommission=0, "
        "archived=0, searchId=0, numberOfClubMembers=0, numberOfClubTables=0, "
        "numberOfClubAndUnionTables=0, numberOfClubTournaments=0, numberOfClubAndUnionTournaments=0, "
        "avatarId=0, ownerNick=, maxTablesPerClub=0, maxTournamentsPerClub=0, lastPlayerActivity=, "
        "playerRole=88, playerAgentType=88, unionId=0, levelIsOn=0, level=0, levelExpirationDate=, "
        "unionSumToTable=0, unionSumCommission=0, unionSumFromTable=0, unionSumRake=0, unionSumGames=0, "
        "unionSumHands=0, unionSumInsurance=0, unionSumJackpot=0, unionSumJackpotFee=0, "
        "unionTrnClubEarnings=0, unionWeekSumToTable=0, unionWeekSumCommission=0, "
        "unionWeekSumFromTable=0, unionWeekSumRake=0, unionWeekSumGames=0, unionWeekSumHands=0, "
        "unionWeekSumInsurance=0, unionWeekSumJackpot=0, unionWeekSumJackpotFee=0, "
        "unionWeekTrnClubEarnings=0, unionWeekSumCheckStamp=0000-00-00 00:00:00, "
        "unionLastWeekSumToTable=0, unionLastWeekSumCommission=0, unionLastWeekSumFromTable=0, "
        "unionLastWeekSumRake=0, unionLastWeekSumGames=0, unionLastWeekSumHands=0, "
        "unionLastWeekSumInsurance=0, unionLastWeekSumJackpot=0, unionLastWeekSumJackpotFee=0, "
        "unionLastWeekTrnClubEarnings=0, unionLastWeekSumCheckStamp=0000-00-00 00:00:00, "
        "sumOnTable=0, sumInTournament=0, weekSumOnTable=0, lastWeekSumOnTable=0, balanceListSize=0, "
        "unionBalanceListSize=0, playerBalanceListSize=0 )");
}

// Write, read, size and text agree at each version around a gate; the gated pieces of the text
// follow the version, the jackpot totals print at every version.
TEST_F(ClubInfoTest, RoundTripAroundEveryGate)
{
    struct Case
    {
        std::uint32_t version;
        // The flags tell which gated fields are on the wire at this version; they drive the
        // expected size, the expected values after a read and the expected text.
        bool jackpots;
        bool inTournament;
        bool weekOnTable;
        bool agentType;
    };
    // Each gate is tested at the last version without the field and the first version with it:
    // 188/189, 197/198, 208/209 and 246/247. A new gate needs such a pair here, a flag in Case and
    // its share in the size sum below.
    const Case cases[] = {
        {188, false, false, false, false}, {189, true, false, false, false}, {197, true, false, false, false},
        {198, true, true, false, false},   {208, true, true, false, false},  {209, true, true, true, false},
        {246, true, true, true, false},    {247, true, true, true, true},    {248, true, true, true, true},
    };
    const CClubInfo source = filled();
    // Measured at the lowest version tested, so the size check counts only what the gates add and
    // need not change when an ungated field does.
    const std::uint32_t base = bytesOf(source, 188).size();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.version);
        const Bytes bytes = bytesOf(source, c.version);
        // Jackpots 6 x 3 bytes (108..309 need two bytes each), sumInTournament 3, the week
        // sums 3 + 3, the agent type 1.
        EXPECT_EQ(bytes.size(), base + (c.jackpots ? 18u : 0u) + (c.inTournament ? 3u : 0u) +
                                    (c.weekOnTable ? 6u : 0u) + (c.agentType ? 1u : 0u));
        // The target starts filled and gets values that the source never holds. A read must
        // therefore reset a field that its version does not carry: at 188 the jackpot total has to
        // go from 99999 to 0 and the agent type from 'Q' to 'X'.
        CClubInfo back = filled();
        back.m_unionSumJackpot = back.m_sumInTournament = back.m_weekSumOnTable = 99999;
        back.m_playerAgentType = 'Q';
        readAll(back, bytes, c.version);
        EXPECT_EQ(bytesOf(back, c.version), bytes);
        CClubInfo expected = source;
        // Only the jackpot totals need clearing in the expected record, since they print even
        // where they were not sent. The other gated fields are left out of the text at such
        // versions, so their source values do no harm.
        if (!c.jackpots)
        {
            expected.m_unionSumJackpot = expected.m_unionSumJackpotFee = 0;
            expected.m_unionWeekSumJackpot = expected.m_unionWeekSumJackpotFee = 0;
            expected.m_unionLastWeekSumJackpot = expected.m_unionLastWeekSumJackpotFee = 0;
        }
        EXPECT_EQ(str(back.toString(c.version)), str(expected.toString(c.version)));
        // Compared field by field because the text at older versions would not show a stale value
        // in a field it leaves out.
        EXPECT_EQ(back.m_unionSumJackpot, c.jackpots ? 108 : 0);
        EXPECT_EQ(back.m_unionLastWeekSumJackpotFee, c.jackpots ? 309 : 0);
        EXPECT_EQ(back.m_sumInTournament, c.inTournament ? 402 : 0);
        EXPECT_EQ(back.m_weekSumOnTable, c.weekOnTable ? 403 : 0);
        EXPECT_EQ(back.m_lastWeekSumOnTable, c.weekOnTable ? -404 : 0);
        EXPECT_EQ(back.m_playerAgentType, c.agentType ? 'A' : 'X');
        EXPECT_EQ(back.m_balanceList, source.m_balanceList);
        EXPECT_EQ(back.m_unionBalanceList, source.m_unionBalanceList);
        EXPECT_EQ(back.m_playerBalanceList, source.m_playerBalanceList);
        EXPECT_EQ(back.m_lastPlayerActivity, source.m_lastPlayerActivity);

        // Printed from the source, not from the record read back, which is why unionSumJackpot=108
        // is expected even at 188.
        const std::string text = str(source.toString(c.version));
        EXPECT_TRUE(has(text, ", playerRole=79, "));
        EXPECT_EQ(has(text, ", playerAgentType=65"), c.agentType);
        EXPECT_TRUE(has(text, ", unionSumJackpot=108, unionSumJackpotFee=109, "));
        EXPECT_TRUE(has(text, ", unionLastWeekSumJackpot=308, "));
        EXPECT_EQ(has(text, ", sumInTournament=402"), c.inTournament);
        EXPECT_EQ(has(text, ", weekSumOnTable=403, lastWeekSumOnTable=-404"), c.weekOnTable);
        EXPECT_TRUE(has(
            text, ", tableBuyinCommission=1.5, tournamentBuyinCommission=2.25, transferCommission=0.1, "));
    }
}

TEST_F(ClubInfoTest, BalanceEntryBytesAndText)
{
    CClubInfo club;
    club.m_balanceList = {{'T', 100}};
    const Bytes bytes = bytesOf(club, 248);
    // The tail is 16 bytes: a four-byte count of 1, the letter 'T' (0x54), the amount in three
    // bytes, and two empty maps of four bytes each. The amount 100 is 3 x 32 + 4, so 0x44 holds
    // the low five bits, 4, next to the 0x40 bit, and 03 00 holds the 3.
    EXPECT_EQ(Bytes(bytes.end() - 16, bytes.end()),
              hex({0x01, 0x00, 0x00, 0x00, 0x54, 0x44, 0x03, 0x00, 0, 0, 0, 0, 0, 0, 0, 0}));
    const std::string money = str(formatMoney(100, 'T', true, true, false, '_'));
    // Pins the formatter's result by itself, so the larger text comparison below cannot pass with
    // a wrongly formatted amount on both sides.
    EXPECT_EQ(money, "100");
    EXPECT_TRUE(has(str(club.toString(248)), ", lastWeekSumOnTable=0, balanceListSize=1\n[0] (mt.tour, " +
                                                 money +
                                                 ")\n, unionBalanceListSize=0, playerBalanceListSize=0 )"));
}

// Bytes of a default record at 248 with the three maps replaced.
Bytes withMaps(const Bytes& maps)
{
    Bytes bytes = bytesOf(CClubInfo(), 248);
    // The three empty maps at the end are three zero counts of four bytes, 12 in all. The
    // replacement must supply all three maps in record order, unless the test wants the data to
    // end early.
    bytes.resize(bytes.size() - 12);
    bytes.insert(bytes.end(), maps.begin(), maps.end());
    return bytes;
}

TEST_F(ClubInfoTest, RepeatedMoneyTypeKeepsTheLaterAmount)
{
    const Bytes bytes = withMaps(hex({2, 0, 0, 0, 'T', 0x05, 'T', 0x07, 0, 0, 0, 0, 0, 0, 0, 0}));
    CClubInfo club;
    // This entry is not in the data, so its absence afterwards shows that a read replaces the map
    // instead of merging into it.
    club.m_balanceList = {{'R', 9}};
    readAll(club, bytes, 248);
    EXPECT_EQ(club.m_balanceList, (CMoneyBalances{{'T', 7}}));
    const Bytes back = bytesOf(club, 248);
    // The repeated key leaves one entry, so the count written back is 1, not the 2 that was read.
    // The tail shrinks to 4 + 2 + 4 + 4 = 14 bytes.
    EXPECT_EQ(Bytes(back.end() - 14, back.end()), hex({1, 0, 0, 0, 'T', 0x07, 0, 0, 0, 0, 0, 0, 0, 0}));
}

// A letter byte of 0x80 and above is a negative key; it prints "default" and goes back as the
// same byte.
TEST_F(ClubInfoTest, HighMoneyTypeByte)
{
    const Bytes bytes = withMaps(hex({0, 0, 0, 0, 1, 0, 0, 0, 0xE9, 0x01, 0, 0, 0, 0}));
    CClubInfo club;
    readAll(club, bytes, 248);
    // The byte 0xE9 is 233, which as a signed 8-bit value is 233 - 256 = -23.
    EXPECT_EQ(club.m_unionBalanceList, (CMoneyBalances{{-23, 1}}));
    EXPECT_TRUE(has(str(club.toString(248)), ", unionBalanceListSize=1\n[0] (default, "));
    EXPECT_EQ(bytesOf(club, 248), bytes);
}

// A huge count ends with the data: no memory is taken by the count, the stream reports the
// short read, and the entries that arrived are kept.
TEST_F(ClubInfoTest, HugeCountEndsWithTheData)
{
    // The count claims 4294967295 entries, but only two follow, and nothing is left for the other
    // two maps.
    const Bytes bytes = withMaps(hex({0xFF, 0xFF, 0xFF, 0xFF, 'T', 0x05, 'R', 0x06}));
    CClubInfo club;
    const auto start = std::chrono::steady_clock::now();
    // The stream is built here rather than through readAll, because the test has to ask it
    // afterwards whether the read failed.
    Poker::CInStream in(bytes.data(), bytes.size(), 248);
    club.read(in);
    EXPECT_TRUE(in.failed());
    // The time limit catches a loop that goes on counting after the data has run out. The steady
    // clock is used because changes to the system time do not move it.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_EQ(club.m_balanceList, (CMoneyBalances{{'T', 5}, {'R', 6}}));
    EXPECT_TRUE(club.m_unionBalanceList.empty());
}

TEST_F(ClubInfoTest, CopyKeepsTheMaps)
{
    const CClubInfo source = filled();
    // Declared first and assigned on its own line so that the assignment operator runs; an
    // initialiser would call the copy constructor, which is tested separately below.
    CClubInfo copy;
    copy = source;
    EXPECT_EQ(bytesOf(copy, 248), bytesOf(source, 248));
    CClubInfo constructed(source);
    EXPECT_EQ(str(constructed.toString(248)), str(source.toString(248)));
}

}  // namespace

}  // namespace zad_club_info_test
