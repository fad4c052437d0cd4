/*
 * Checks how a club table summary and its player rows are written, read and printed across
 * protocol versions. The helpers player and summary build filled records, which the tests send
 * through bytesOf and readAll at a chosen version. On the wire the rows come last, right after a
 * four-byte count, and the tests for damaged data rely on that to find the count or cut a row.
 * Reading replaces the rows already held, sets a field its version does not carry to zero, and
 * reports short data through the stream's failed flag.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "config/core/value_text_converters.h"
#include "protocol/records/club_owner_history_info_for_table.h"
#include "tests/protocol/records/record_test_util.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_club_owner_history_info_for_table_test
{

namespace
{

using namespace recordtest;
using Poker::CClubOwnerHistoryInfoForTable;
using Poker::CClubOwnerHistoryPlayerInfoForTable;

class ClubOwnerHistoryInfoForTable : public ::testing::Test
{
protected:
    // Runs once before the first test of the suite, so that the type fields can print as keys such
    // as pt.fixed.
    static void SetUpTestSuite() { initValueTextConverters(); }
};

// Builds one row whose encoded size the tests count on: with a three-letter nick it takes 55
// bytes, or 59 where sumIsVpip travels. A longer nick or a larger amount changes the sizes in
// RowsRoundTripAtTheGates. The end stamp and the display name stay empty, and the negative
// fromTable exercises the sign.
CClubOwnerHistoryPlayerInfoForTable player(std::uint32_t id, const char* nick)
{
    CClubOwnerHistoryPlayerInfoForTable row;
    row.m_playerId = id;
    row.m_playerNick = nick;
    row.m_toTable = 5000;
    row.m_commission = 20;
    row.m_fromTable = -1;
    row.m_startedStamp = "2026-12-01 10:00:00";
    // Derived from the id so that each row has its own avatar: players 7 and 8 print 107 and 108.
    row.m_avatarId = id + 100;
    row.m_sumRake = 40;
    row.m_sumHands = 77;
    row.m_sumIns = 3;
    row.m_sumOnTable = 4;
    row.m_sumBuyIn = 5000;
    row.m_sumIsVpip = 5;
    return row;
}

// Builds a summary with two rows, which is 52 bytes before the rows at version 200. The amount
// 1234 in m_sumOnTable needs three bytes in compact form, hence 55 from version 201 on.
CClubOwnerHistoryInfoForTable summary()
{
    CClubOwnerHistoryInfoForTable table;
    table.m_tableId = 300;
    table.m_tableName = "Owners NL";
    table.m_clubId = 9;
    table.m_gameType = 'H';
    table.m_lowBet = 50;
    table.m_highBet = 100;
    table.m_sumToTable = 10000;
    table.m_playTimeLimit = 3600;
    table.m_moneyType = 'T';
    table.m_sumBuyIn = 10000;
    table.m_sumOnTable = 1234;
    table.m_playersInfo = {player(7, "ann"), player(8, "bob")};
    return table;
}

// Two player rows travel at both sides of both gates; the reader takes the gated fields only
// where they travel and replaces the rows it held.
TEST_F(ClubOwnerHistoryInfoForTable, RowsRoundTripAtTheGates)
{
    const struct
    {
        std::uint32_t version;
        // Summary bytes plus two rows. Going from 200 to 201 adds the three bytes of sumOnTable
        // once, and going from 218 to 219 adds four bytes of sumIsVpip to each row.
        std::uint32_t size;
    } cases[] = {{200, 52 + 2 * 55}, {201, 55 + 2 * 55}, {218, 55 + 2 * 55}, {219, 55 + 2 * 59}};
    const CClubOwnerHistoryInfoForTable source = summary();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.version);
        const Bytes bytes = bytesOf(source, c.version);
        EXPECT_EQ(bytes.size(), c.size);

        CClubOwnerHistoryInfoForTable read;
        // Stale values that the reader must not leave behind. At version 200 sumOnTable is not on
        // the wire and still has to become 0, not stay 999.
        read.m_sumOnTable = 999;
        // Three old rows against two arriving ones: appending would give five and overwriting in
        // place would leave three, so a size of 2 proves replacement.
        read.m_playersInfo = {player(1, "x"), player(2, "y"), player(3, "z")};
        for (auto& row : read.m_playersInfo)
            row.m_sumIsVpip = 999;
        readAll(read, bytes, c.version);
        EXPECT_EQ(read.m_sumOnTable, c.version >= 201 ? 1234 : 0);
        ASSERT_EQ(read.m_playersInfo.size(), 2u);
        EXPECT_EQ(read.m_playersInfo[0].m_playerId, 7u);
        EXPECT_EQ(str(read.m_playersInfo[1].m_playerNick), "bob");
        EXPECT_EQ(read.m_playersInfo[1].m_fromTable, -1);
        // Below 219 the row carries no such field, so the result must be 0 even though the old
        // rows held 999.
        EXPECT_EQ(read.m_playersInfo[1].m_sumIsVpip, c.version >= 219 ? 5u : 0u);
        EXPECT_EQ(bytesOf(read, c.version), bytes);
        // The computed size must agree too, since it depends on the version in the same way as the
        // bytes.
        EXPECT_EQ(read.size(c.version), source.size(c.version));
    }
}

// The amounts travel in the compact form: the record grows by the amount's width, and reads
// back at the newest version; without rows the text ends " )" with no line feed.
TEST_F(ClubOwnerHistoryInfoForTable, AmountWidthsAtTheNewestVersion)
{
    const struct
    {
        std::int64_t amount;
        // Three bits of each form go to sign and width, which leaves 5, 21 and 37 bits for the
        // magnitude in 1, 3 and 5 bytes. So 31 fits one byte and 32 needs three; from 2^37 on the
        // form takes nine.
        std::size_t width;
    } cases[] = {{31, 1}, {32, 3}, {-5, 1}, {(1LL << 21) - 1, 3}, {1LL << 21, 5}, {(1LL << 37) - 1, 5}, {1LL << 37, 9}};
    CClubOwnerHistoryInfoForTable empty;
    // tableId, tableName, clubId, clubName and gameType come before lowBet.
    const std::size_t lowBetAt = 4 + 2 + 4 + 2 + 1;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.amount);
        CClubOwnerHistoryInfoForTable table;
        table.m_lowBet = c.amount;
        const Bytes bytes = bytesOf(table, 248);
        // The default lowBet of 0 already takes one byte, so that byte is taken off before the new
        // width is added. For 2^21 the record grows by 5 - 1 = 4 bytes.
        EXPECT_EQ(bytes.size(), bytesOf(empty, 248).size() - 1 + c.width);
        EXPECT_EQ(table.size(248), bytes.size());
        if (c.amount == -5)
        {
            // Sign bit 0x20 plus magnitude 5, not a two's complement byte, which would be 0xFB.
            EXPECT_EQ(bytes[lowBetAt], 0x25);
        }
        CClubOwnerHistoryInfoForTable read;
        readAll(read, bytes, 248);
        EXPECT_EQ(read.m_lowBet, c.amount);
    }
    const std::string text = str(empty.toString(248));
    // The expected ending is 14 characters long, which is where the offset comes from.
    EXPECT_EQ(text.substr(text.size() - 14), "sumOnTable=0 )");
    EXPECT_EQ(text.find('\n'), std::string::npos);
}

// Compares the tail of the text literally, including the row label, which differs from the C++
// class name. Each row starts with its index and ends with a line feed, and the closing bracket
// stands on a line of its own.
TEST_F(ClubOwnerHistoryInfoForTable, TextWithRows)
{
    CClubOwnerHistoryInfoForTable table;
    table.m_playersInfo = {player(7, "ann"), player(8, "bob")};
    const std::string text = str(table.toString(219));
    const std::string rows =
        ", sumOnTable=0\n"
        "[0] (CClubPlayerHandHistoryPlayerInfoForTable(playerId=7, playerNick=ann, toTable=5000, commission=20, "
        "fromTable=-1, startedStamp=2026-12-01 10:00:00, endedStamp=, avatarId=107, displayName=, sumRake=40, "
        "sumHands=77, sumIns=3, sumOnTable=4, sumBuyIn=5000, sumIsVpip=5))\n"
        "[1] (CClubPlayerHandHistoryPlayerInfoForTable(playerId=8, playerNick=bob, toTable=5000, commission=20, "
        "fromTable=-1, startedStamp=2026-12-01 10:00:00, endedStamp=, avatarId=108, displayName=, sumRake=40, "
        "sumHands=77, sumIns=3, sumOnTable=4, sumBuyIn=5000, sumIsVpip=5))\n"
        " )";
    ASSERT_GE(text.size(), rows.size());
    EXPECT_EQ(text.substr(text.size() - rows.size()), rows);
    EXPECT_NE(text.find(", playTimeLimit=0, playersInfoSize=2, potType=pt.fixed"), std::string::npos) << text;

    // At 200 the rows print without sumIsVpip and the summary without sumOnTable.
    const std::string old = str(table.toString(200));
    // With sumOnTable gone, sumBuyIn is the last summary field and the first row follows it
    // directly.
    EXPECT_NE(old.find(", sumBuyIn=0\n[0] (CClubPlayerHandHistoryPlayerInfoForTable(playerId=7,"), std::string::npos);
    EXPECT_NE(old.find("sumBuyIn=5000))\n )"), std::string::npos) << old;
    EXPECT_EQ(old.find("sumIsVpip"), std::string::npos);
}

// The target starts with two rows and a table id of 300, so the test fails if a zero count makes
// the reader skip the list instead of clearing it.
TEST_F(ClubOwnerHistoryInfoForTable, CountOfZeroEmptiesTheRows)
{
    const Bytes bytes = bytesOf(CClubOwnerHistoryInfoForTable(), 201);
    CClubOwnerHistoryInfoForTable read = summary();
    readAll(read, bytes, 201);
    EXPECT_TRUE(read.m_playersInfo.empty());
    EXPECT_EQ(read.m_tableId, 0u);
}

// A count of 4,294,967,295 followed by one whole row: the reader keeps that row, stops at the
// first row the data cannot hold and fails the stream, without reserving for the count.
TEST_F(ClubOwnerHistoryInfoForTable, HugeRowCountIsRefusedQuickly)
{
    CClubOwnerHistoryInfoForTable one = summary();
    one.m_playersInfo.resize(1);
    Bytes bytes = bytesOf(one, 219);
    // The single row ends the record and the count stands in the four bytes before it, so its
    // offset is found from the end.
    const std::size_t countAt = bytes.size() - one.m_playersInfo[0].size(219) - 4;
    // Confirms that the offset really hits the count, low byte first, before it is overwritten. If
    // a field were added after the rows, the test would stop here.
    ASSERT_EQ(bytes[countAt], 1);
    for (std::size_t i = 0; i < 4; ++i)
        bytes[countAt + i] = 0xFF;
    bytes.push_back(0x01);  // the start of a second row

    const auto started = std::chrono::steady_clock::now();
    CClubOwnerHistoryInfoForTable read;
    Poker::CInStream in(bytes.data(), bytes.size(), 219);
    read.read(in);
    const auto took = std::chrono::steady_clock::now() - started;
    EXPECT_TRUE(in.failed());
    ASSERT_EQ(read.m_playersInfo.size(), 1u);
    EXPECT_EQ(read.m_playersInfo[0].m_playerId, 7u);
    // Reserving for the announced count would ask for billions of rows; a small capacity shows
    // that the list grew only with rows actually read.
    EXPECT_LT(read.m_playersInfo.capacity(), 16u);
    // Going on through the count after the stream has failed would take far longer than this.
    EXPECT_LT(took, std::chrono::seconds(1));
}

// Cuts the record at each length from zero to one byte short. The full length is left out because
// it reads successfully.
TEST_F(ClubOwnerHistoryInfoForTable, TruncatedSummariesFailTheStream)
{
    const Bytes bytes = bytesOf(summary(), 219);
    for (std::size_t length = 0; length < bytes.size(); ++length)
    {
        CClubOwnerHistoryInfoForTable read;
        Poker::CInStream in(bytes.data(), length, 219);
        read.read(in);
        EXPECT_TRUE(in.failed()) << length;
        // The second row is always cut, so at most the first can be complete. A partly read row
        // must not stay in the list.
        EXPECT_LE(read.m_playersInfo.size(), 1u) << length;
    }
}

}  // namespace

}  // namespace zad_club_owner_history_info_for_table_test
