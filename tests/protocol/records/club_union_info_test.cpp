/*
 * Drives a club union record through writing, reading and printing, and pins what happens to its
 * money balance map on the way. A filled record goes out as bytes and comes back, and its second
 * encoding is compared with the first. Later tests take the bytes of a default record, cut off the
 * map count at the end and append their own map, to show how repeated keys and a false count are
 * handled. Printing looks up money type keys, so the fixture sets up the converters first.
 */
#include "protocol/records/club_union_info.h"

#include <chrono>
#include <string>

#include <gtest/gtest.h>

#include "protocol/records/money_format.h"
#include "config/core/value_text_converters.h"
#include "protocol/core/in_stream.h"
#include "tests/protocol/records/record_test_util.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_club_union_info_test
{

namespace
{

using Poker::CClubUnionInfo;
using Poker::CMoneyBalances;
using recordtest::Bytes;
using recordtest::bytesOf;
using recordtest::readAll;
using recordtest::str;

class ClubUnionInfoTest : public ::testing::Test
{
protected:
    // GoogleTest calls this once before the first test of the suite, so it comes ahead of the key
    // lookups made through MoneyType.item.
    static void SetUpTestSuite() { initValueTextConverters(); }
};

// Every field away from its default, so a lost or shifted field shows.
CClubUnionInfo filled()
{
    CClubUnionInfo u;
    u.m_id = 41;
    u.m_name = "Harbour union";
    u.m_createdStamp = "2026-03-04 05:06:07";
    u.m_unionOwnerClubId = 42;
    u.m_gamePermissionSchema = 'A';
    u.m_archived = true;
    u.m_searchId = 43;
    u.m_maxClubsPerUnion = 44;
    u.m_tableCreationComissionPart = 0.25;
    u.m_tournamentCreationComissionPart = 1.5;
    u.m_groupActivityId = 45;
    u.m_unionPlayerId = 46;
    u.m_maxRoleForUnionMembers = 'M';
    u.m_allowClubPurchaseChipsInUnion = 'Y';
    u.m_allowTransferFromUnionToClub = 'N';
    u.m_useSeparateJackpotBank = true;
    u.m_badBeatJackpot = 1000;
    u.m_brenmoorBoardJackpot = -2;
    // This value needs 41 bits, so a 32-bit step anywhere on its way would turn it into 0.
    u.m_smartJackpot = 1LL << 40;
    u.m_badBeatBrenmoorBoardJackpot = 7;
    u.m_jackpotAutoTopUp = true;
    u.m_balanceList = {{'T', 100}, {'R', -5}};
    return u;
}

TEST_F(ClubUnionInfoTest, FilledRecordRoundTripsAtAnyVersion)
{
    const CClubUnionInfo source = filled();
    const Bytes bytes = bytesOf(source, 200);
    EXPECT_EQ(bytesOf(source, 250), bytes);

    CClubUnionInfo back;
    // The 'P' entry must be gone after reading: the map is replaced, not merged, and the
    // comparison with the source map below would catch a leftover.
    back.m_balanceList = {{'P', 1}};
    readAll(back, bytes, 250);
    EXPECT_EQ(back.m_id, 41u);
    EXPECT_EQ(str(back.m_name), "Harbour union");
    EXPECT_EQ(str(back.m_createdStamp), "2026-03-04 05:06:07");
    EXPECT_EQ(back.m_gamePermissionSchema, 'A');
    EXPECT_TRUE(back.m_archived);
    EXPECT_EQ(back.m_tournamentCreationComissionPart, 1.5);
    EXPECT_EQ(back.m_maxRoleForUnionMembers, 'M');
    EXPECT_EQ(back.m_allowTransferFromUnionToClub, 'N');
    EXPECT_EQ(back.m_brenmoorBoardJackpot, -2);
    EXPECT_EQ(back.m_smartJackpot, 1LL << 40);
    EXPECT_TRUE(back.m_jackpotAutoTopUp);
    EXPECT_EQ(back.m_balanceList, source.m_balanceList);
    // Encoding the copy again also covers the fields with no check of their own above, such as
    // m_searchId.
    EXPECT_EQ(bytesOf(back, 250), bytes);
}

TEST_F(ClubUnionInfoTest, TextListsTheBalances)
{
    CClubUnionInfo u;
    u.m_balanceList = {{'T', 100}, {'R', -5}};
    const std::string text = str(u.toString(250));
    // The map is ordered by money type: 'R' before 'T'.
    const std::string tail = ", jackpotAutoTopUp=0, balanceListSize=2\n[0] (" +
                             str(::MoneyType.item('R').key) + ", " +
                             str(formatMoney(-5, 'R', true, true, false, '_')) + ")\n[1] (mt.tour, " +
                             str(formatMoney(100, 'T', true, true, false, '_')) + ")\n )";
    // The size is checked first because the subtraction below is unsigned: a shorter text would
    // wrap it round and make substr throw.
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);

    // An unknown money type prints "default".
    u.m_balanceList = {{0x7E, 1}};
    EXPECT_NE(str(u.toString(250)).find("[0] (default, "), std::string::npos);
}

// A money type that comes twice keeps the later amount: count 2, ('T', 7), ('T', 9).
TEST_F(ClubUnionInfoTest, RepeatedMoneyTypeKeepsTheLaterAmount)
{
    Bytes bytes = bytesOf(CClubUnionInfo(), 250);
    // An empty map is just its four-byte count at the end of the record, so dropping four bytes
    // makes room for a handmade map.
    bytes.resize(bytes.size() - 4);
    for (int b : {2, 0, 0, 0, int('T'), 7, int('T'), 9}) bytes.push_back(static_cast<std::uint8_t>(b));
    CClubUnionInfo back;
    readAll(back, bytes, 250);
    EXPECT_EQ(back.m_balanceList, (CMoneyBalances{{'T', 9}}));
}

// A map count of 4,294,967,295 with one entry behind it: the reader keeps the entry, fails the
// stream at the next one and returns at once.
TEST_F(ClubUnionInfoTest, HugeMapCountIsRefusedQuickly)
{
    Bytes bytes = bytesOf(CClubUnionInfo(), 250);
    bytes.resize(bytes.size() - 4);
    // The key 'R' has no amount behind it, so the second entry is incomplete and must not show up
    // in the map.
    for (int b : {0xFF, 0xFF, 0xFF, 0xFF, int('T'), 7, int('R')})
        bytes.push_back(static_cast<std::uint8_t>(b));
    const auto started = std::chrono::steady_clock::now();
    CClubUnionInfo back;
    Poker::CInStream in(bytes.data(), bytes.size(), 250);
    back.read(in);
    EXPECT_TRUE(in.failed());
    EXPECT_EQ(back.m_balanceList, (CMoneyBalances{{'T', 7}}));
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
}

TEST_F(ClubUnionInfoTest, TruncatedRecordsFailTheStream)
{
    const Bytes bytes = bytesOf(filled(), 250);
    // The loop stops one short of the full length, so it tries real prefixes, from no bytes at all
    // up to one missing byte.
    for (std::size_t length = 0; length < bytes.size(); ++length)
    {
        CClubUnionInfo back;
        Poker::CInStream in(bytes.data(), length, 250);
        back.read(in);
        EXPECT_TRUE(in.failed()) << length;
    }
}

}  // namespace

}  // namespace zad_club_union_info_test
