/*
 * Tests the history summary of a timed table and the player rows nested in it. The helpers
 * player() and summary() build filled records, which the tests write at a chosen version and read
 * into records that already hold other data, so leftovers are noticed. Version 202 is the gate at
 * which two insurance sums appear in the summary and in each row. The later tests damage the row
 * count or cut the data, to check that the reader stops with a failed stream.
 */
#include "protocol/records/tbt_history_info_for_table.h"

#include <chrono>
#include <string>

#include <gtest/gtest.h>

#include "config/core/value_text_converters.h"
#include "protocol/core/in_stream.h"
#include "tests/protocol/records/record_test_util.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_tbt_history_info_for_table_test
{

namespace
{

using namespace recordtest;
using Poker::CTbtHistoryInfoForTable;
using Poker::CTbtHistoryPlayerInfoForTable;

class TbtHistoryInfoForTable : public ::testing::Test
{
protected:
    // Needed by the text test, which expects converted keys such as gt.holdem, pt.fixed and
    // mt.tour.
    static void SetUpTestSuite() { initValueTextConverters(); }
};

// The id, the nick and the leave method tell rows apart; the other values are shared, except the
// avatar id, which is id + 100 (107 for player 7). The end stamp, display name and other unset
// fields stay at their defaults.
CTbtHistoryPlayerInfoForTable player(std::uint32_t id, const char* nick, char leaveMethod)
{
    CTbtHistoryPlayerInfoForTable row;
    row.m_playerId = id;
    row.m_playerEntryIdx = 2;
    row.m_playerNick = nick;
    row.m_toTable = 5000;
    // A negative amount, so the round trip also covers the sign.
    row.m_fromTable = -1;
    row.m_startedStamp = "2026-12-01 10:00:00";
    row.m_avatarId = id + 100;
    row.m_sumRake = 40;
    row.m_sumHands = 77;
    row.m_leaveMethod = leaveMethod;
    row.m_leaveAmount = 300;
    row.m_maxPot = 900;
    row.m_sumOnTable = 4;
    // These two sums sit behind the version gate. They are small enough for one byte each, which
    // the size check at the gate relies on.
    row.m_sumInsuranceFee = 11;
    row.m_sumInsuranceClaimback = 12;
    return row;
}

CTbtHistoryInfoForTable summary()
{
    CTbtHistoryInfoForTable table;
    table.m_tableId = 300;
    table.m_tableName = "Timed NL";
    table.m_gameType = 'H';
    table.m_lowBet = 50;
    table.m_highBet = 100;
    table.m_sumToTable = 10000;
    table.m_playTimeLimit = 3600;
    table.m_moneyType = 'T';
    table.m_maxPot = 2500;
    table.m_sumInsuranceFee = 21;
    table.m_sumInsuranceClaimback = 22;
    // The rows differ in nick and leave method, so a swapped or repeated row is noticed.
    table.m_playersInfo = {player(7, "ann", 'C'), player(8, "bob", 'N')};
    return table;
}

// Two rows round trip on both sides of the insurance gate; the reader zeroes the gated sums
// below it and replaces the rows it held.
TEST_F(TbtHistoryInfoForTable, RowsRoundTripAtTheGate)
{
    const CTbtHistoryInfoForTable source = summary();
    for (std::uint32_t version : {201u, 202u})
    {
        SCOPED_TRACE(version);
        const Bytes bytes = bytesOf(source, version);

        CTbtHistoryInfoForTable read;
        read.m_sumInsuranceFee = 999;
        read.m_sumInsuranceClaimback = 999;
        // Three old rows against two in the data: a reader that appended would end with five, and
        // one that only overwrote would end with three.
        read.m_playersInfo = {player(1, "x", 'C'), player(2, "y", 'C'), player(3, "z", 'C')};
        readAll(read, bytes, version);
        // Used as a factor in the checks below: the sums must equal the source from 202 on and be
        // 0 at 201, never the 999 set above.
        const std::int64_t gated = version >= 202 ? 1 : 0;
        EXPECT_EQ(read.m_sumInsuranceFee, 21 * gated);
        EXPECT_EQ(read.m_sumInsuranceClaimback, 22 * gated);
        ASSERT_EQ(read.m_playersInfo.size(), 2u);
        EXPECT_EQ(read.m_playersInfo[0].m_playerId, 7u);
        EXPECT_EQ(read.m_playersInfo[0].m_leaveMethod, 'C');
        EXPECT_EQ(str(read.m_playersInfo[1].m_playerNick), "bob");
        EXPECT_EQ(read.m_playersInfo[1].m_fromTable, -1);
        EXPECT_EQ(read.m_playersInfo[1].m_leaveAmount, 300);
        EXPECT_EQ(read.m_playersInfo[1].m_sumInsuranceFee, 11 * gated);
        EXPECT_EQ(read.m_playersInfo[1].m_sumInsuranceClaimback, 12 * gated);
        // Holds at 201 too, although the sums differ there, because the gated fields take no bytes
        // below 202.
        EXPECT_EQ(read.size(version), source.size(version));
        if (version >= 202)
        {
            EXPECT_EQ(bytesOf(read, version), bytes);
        }
    }
    // Two one-byte sums for the summary and two for each of the two rows: 2 + 2 * 2 = 6 bytes.
    EXPECT_EQ(source.size(202), source.size(201) + 2 + 2 * 2);
}

// A row read at 201 into a row that held insurance sums ends with both at 0.
TEST_F(TbtHistoryInfoForTable, RowReadBelowTheGateZeroesInsurance)
{
    const Bytes bytes = bytesOf(player(7, "ann", 'c'), 201);
    // The old row carries sums of 11 and 12, which the data at 201 says nothing about, so the
    // reader has to clear them itself.
    CTbtHistoryPlayerInfoForTable row = player(9, "old", 'N');
    readAll(row, bytes, 201);
    EXPECT_EQ(row.m_playerId, 7u);
    // The lower-case letter comes back as sent; the reader does not fold it to 'C'.
    EXPECT_EQ(row.m_leaveMethod, 'c');
    EXPECT_EQ(row.m_sumInsuranceFee, 0);
    EXPECT_EQ(row.m_sumInsuranceClaimback, 0);
}

TEST_F(TbtHistoryInfoForTable, LeaveMethodTexts)
{
    // Printable letters appear as they are, a zero as a backslash and 0, and bytes from 0x80 as a
    // backslash, x and two hex digits, which keeps the text valid UTF-8. The casts are needed
    // because 0xE9 and 0x80 do not fit a signed char and braces refuse a narrowing.
    const struct
    {
        char leaveMethod;
        const char* text;
    } cases[] = {{'_', ", leaveMethod=_,"},
                 {'C', ", leaveMethod=C,"},
                 {0, ", leaveMethod=\\0,"},
                 {static_cast<char>(0xE9), ", leaveMethod=\\xE9,"},
                 {static_cast<char>(0x80), ", leaveMethod=\\x80,"}};
    for (const auto& c : cases)
    {
        CTbtHistoryPlayerInfoForTable row;
        row.m_leaveMethod = c.leaveMethod;
        const std::string text = str(row.toString(202));
        EXPECT_NE(text.find(c.text), std::string::npos) << text;
    }
}

TEST_F(TbtHistoryInfoForTable, TextWithRows)
{
    CTbtHistoryInfoForTable table = summary();
    // Keeps the first row, player 7.
    table.m_playersInfo.resize(1);
    const std::string text = str(table.toString(202));
    EXPECT_EQ(
        text,
        "CTbtHistoryInfoForTable( tableId=300, tableName=Timed NL, gameType=gt.holdem, lowBet=50, "
        "highBet=100, "
        "sumToTable=10000, sumFromTable=0, resumeStamp=, playTimeLimit=3600, playersInfoSize=1, "
        "potType=pt.fixed, moneyType=mt.tour, endedStamp=, sumRake=0, maxPot=2500, sumInsuranceFee=21, "
        "sumInsuranceClaimback=22\n"
        "[0] (CClubPlayerHandHistoryPlayerInfo(playerId=7, playerEntryIdx=2, playerNick=ann, toTable=5000, "
        "fromTable=-1, startedStamp=2026-12-01 10:00:00, endedStamp=, avatarId=107, displayName=, "
        "sumRake=40, "
        "sumHands=77, leaveMethod=C, leaveAmount=300, maxPot=900, sumOnTable=4, sumInsuranceFee=11, "
        "sumInsuranceClaimback=12))\n"
        " )");
    // Below the gate the text leaves the sums out altogether instead of printing zeros, so the
    // rows follow maxPot directly and a row ends at sumOnTable.
    const std::string old = str(table.toString(201));
    EXPECT_EQ(old.find("sumInsurance"), std::string::npos) << old;
    EXPECT_NE(old.find(", maxPot=2500\n[0] ("), std::string::npos) << old;
    EXPECT_NE(old.find("sumOnTable=4))\n )"), std::string::npos) << old;
}

TEST_F(TbtHistoryInfoForTable, CountOfZeroEmptiesTheRows)
{
    const Bytes bytes = bytesOf(CTbtHistoryInfoForTable(), 202);
    // Starts with two rows and table id 300; both must give way to the default record's values.
    CTbtHistoryInfoForTable read = summary();
    readAll(read, bytes, 202);
    EXPECT_TRUE(read.m_playersInfo.empty());
    EXPECT_EQ(read.m_tableId, 0u);
}

// A count of 4,294,967,295 followed by one whole row: the reader keeps that row, stops at the
// first row the data cannot hold and fails the stream, without reserving for the count.
TEST_F(TbtHistoryInfoForTable, HugeRowCountIsRefusedQuickly)
{
    for (std::uint32_t version : {201u, 202u})
    {
        SCOPED_TRACE(version);
        CTbtHistoryInfoForTable one = summary();
        one.m_playersInfo.resize(1);
        Bytes bytes = bytesOf(one, version);
        // The rows come last in the data and their 4-byte count stands just before them, so with
        // one row the count begins at the total size less that row and 4. The assertion after this
        // confirms the place before it is overwritten.
        const std::size_t countAt = bytes.size() - one.m_playersInfo[0].size(version) - 4;
        ASSERT_EQ(bytes[countAt], 1);
        for (std::size_t i = 0; i < 4; ++i) bytes[countAt + i] = 0xFF;
        bytes.push_back(0x01);  // the start of a second row

        const auto started = std::chrono::steady_clock::now();
        CTbtHistoryInfoForTable read;
        Poker::CInStream in(bytes.data(), bytes.size(), version);
        read.read(in);
        EXPECT_TRUE(in.failed());
        ASSERT_EQ(read.m_playersInfo.size(), 1u);
        EXPECT_EQ(read.m_playersInfo[0].m_playerId, 7u);
        // Capacity shows what was reserved: a reader that trusted the count would have asked for
        // billions of rows before reading one.
        EXPECT_LT(read.m_playersInfo.capacity(), 16u);
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
    }
}

TEST_F(TbtHistoryInfoForTable, TruncatedSummariesFailTheStream)
{
    const Bytes bytes = bytesOf(summary(), 202);
    // Stops one byte short of the full record, so each length tried cuts something off. The second
    // row is then never whole, which is why at most one row may be kept.
    for (std::size_t length = 0; length < bytes.size(); ++length)
    {
        CTbtHistoryInfoForTable read;
        Poker::CInStream in(bytes.data(), length, 202);
        read.read(in);
        EXPECT_TRUE(in.failed()) << length;
        EXPECT_LE(read.m_playersInfo.size(), 1u) << length;
    }
}

}  // namespace

}  // namespace zad_tbt_history_info_for_table_test
