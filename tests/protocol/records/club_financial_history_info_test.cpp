/*
 * Tests two financial history rows, one for a club and one for a club union, through their byte
 * form and their text. Letter codes are the delicate part: they travel as single bytes, come back
 * signed, and print as names looked up in global converters, which the fixture fills before the
 * first test runs. Several tests write a default row and then inspect or patch bytes at fixed
 * offsets. Those offsets hold only while the stamp is empty and the amounts before them take one
 * byte each.
 */
#include <gtest/gtest.h>

#include <string>

#include "config/core/value_text_converters.h"
#include "protocol/records/club_financial_history_info.h"
#include "tests/protocol/records/record_test_util.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_club_financial_history_info_test
{

namespace
{

using namespace recordtest;
using Poker::CClubFinancialHistoryInfo;
using Poker::CClubUnionFinancialHistoryInfo;

class ClubFinancialHistoryInfo : public ::testing::Test
{
protected:
    // Runs once for the whole suite. The tests have to use TEST_F with this fixture, because
    // toString depends on the converters for the money and transaction type names.
    static void SetUpTestSuite() { initValueTextConverters(); }
};

// Cuts one value out of a printed row, so a test can check a single field without repeating the
// whole text. If the opening mark is absent, the result names it and the failed comparison
// explains itself; if the closing mark is absent, the value runs to the end of the text.
std::string between(const std::string& text, const std::string& from, const std::string& to)
{
    const auto start = text.find(from);
    if (start == std::string::npos)
        return "<" + from + " missing>";
    const auto end = text.find(to, start + from.size());
    return text.substr(start + from.size(), end == std::string::npos ? std::string::npos : end - start - from.size());
}

// Gives the three players different ids, avatars and names, so that a mix-up between sender,
// receiver and initiator shows in the bytes and in the text.
CClubFinancialHistoryInfo filled()
{
    CClubFinancialHistoryInfo row;
    row.m_transactionStamp = "2026-12-01 10:20:30";
    row.m_amount = 150000;
    row.m_commission = -250;
    row.m_moneyType = 'R';
    row.m_transactionType = 'T';
    row.m_transactionSubtype = -7;
    row.m_transferOption = 'C';
    row.m_fromPlayerId = 11;
    row.m_fromPlayerNick = "from";
    row.m_fromPlayerAvatarId = 12;
    row.m_fromPlayerDisplayName = "From Ann";
    row.m_toPlayerId = 21;
    row.m_toPlayerNick = "to";
    row.m_toPlayerAvatarId = 22;
    row.m_toPlayerDisplayName = "To Bob";
    row.m_initPlayerId = 31;
    row.m_initPlayerNick = "boss";
    row.m_initPlayerAvatarId = 32;
    row.m_initPlayerDisplayName = "Boss Carl";
    return row;
}

// The transfer option prints as its letter; a zero byte and bytes above 127 (which a peer may
// send) print as escapes instead of failing the text.
TEST_F(ClubFinancialHistoryInfo, TransferOptionTexts)
{
    const struct
    {
        std::uint8_t byte;
        const char* text;
    } cases[] = {{'X', "X"}, {'A', "A"}, {'T', "T"}, {0x00, "\\0"}, {0x80, "\\x80"}, {0xE9, "\\xE9"}, {0xFF, "\\xFF"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        CClubFinancialHistoryInfo source;
        source.m_transferOption = static_cast<char>(c.byte);
        Bytes bytes = bytesOf(source, 248);
        // Offset 10 follows the stamp length (2 bytes), amount and commission (1 each), the two
        // type letters and the four-byte subtype. The assertion ends the test if the layout has
        // moved, before the text checks can mislead.
        ASSERT_EQ(bytes[10], c.byte);
        CClubFinancialHistoryInfo row;
        readAll(row, bytes, 248);
        const std::string text = str(row.toString(248));
        // Uses the start of the next field as the closing mark instead of a bare comma, so the
        // whole printed value is compared.
        EXPECT_EQ(between(text, ", transferOption=", ", fromPlayerId="), c.text);
    }
}

// Letter codes travel as one byte: bytes from 0x80 read back negative and are written back
// unchanged; codes the converters do not hold print "default".
TEST_F(ClubFinancialHistoryInfo, LetterCodes)
{
    CClubFinancialHistoryInfo source;
    source.m_moneyType = 0xC8;
    source.m_transactionType = 'Q';
    Bytes bytes = bytesOf(source, 248);
    EXPECT_EQ(bytes[4], 0xC8);
    EXPECT_EQ(bytes[5], 'Q');
    // Patched into the bytes directly, to stand for a value that a peer sent.
    bytes[5] = 0x90;
    CClubFinancialHistoryInfo row;
    readAll(row, bytes, 248);
    // 0xC8 is 200 and reads as 200 - 256 = -56; 0x90 is 144 and reads as -112. Writing keeps only
    // the low byte, so the row still produces the same bytes.
    EXPECT_EQ(row.m_moneyType, -56);
    EXPECT_EQ(row.m_transactionType, -112);
    EXPECT_EQ(bytesOf(row, 248), bytes);
    const std::string text = str(row.toString(248));
    EXPECT_EQ(between(text, ", moneyType=", ","), "default");
    EXPECT_EQ(between(text, ", transactionType=", ","), "default");

    row.m_transactionType = 'T';
    row.m_moneyType = '_';
    EXPECT_EQ(between(str(row.toString(248)), ", transactionType=", ","), "mtt.to-table");
}

TEST_F(ClubFinancialHistoryInfo, AmountOfMinusOne)
{
    CClubFinancialHistoryInfo source;
    source.m_amount = -1;
    const Bytes bytes = bytesOf(source, 248);
    // 47 is the shortest row: 11 bytes up to the transfer option, then 12 for each of the three
    // players (two four-byte numbers and two empty texts). An amount of -1 fits its single byte,
    // so it adds nothing.
    EXPECT_EQ(bytes.size(), 47u);
    EXPECT_EQ(bytes[2], 0x21);
    CClubFinancialHistoryInfo row;
    readAll(row, bytes, 248);
    EXPECT_EQ(row.m_amount, -1);
    EXPECT_EQ(between(str(row.toString(248)), ", amount=", ","), "-1");

    CClubUnionFinancialHistoryInfo unionRow;
    unionRow.m_amount = -1;
    // The union row also begins with the stamp, so its amount stands at offset 2 as well.
    EXPECT_EQ(bytesOf(unionRow, 248)[2], 0x21);
    EXPECT_EQ(between(str(unionRow.toString(248)), ", amount=", ","), "-1");
}

TEST_F(ClubFinancialHistoryInfo, FilledRowsRoundTrip)
{
    const CClubFinancialHistoryInfo source = filled();
    const Bytes bytes = bytesOf(source, 248);
    CClubFinancialHistoryInfo row;
    readAll(row, bytes, 248);
    // Compares every transmitted field at once by writing the row again; the text below shows that
    // each value sits under the right name.
    EXPECT_EQ(bytesOf(row, 248), bytes);
    // The name for 'R' is taken from the converter itself, so this text follows the configured
    // name, while the transaction type is spelled out.
    EXPECT_EQ(str(row.toString(248)),
              "CClubFinancialHistoryInfo( transactionStamp=2026-12-01 10:20:30, amount=150000, commission=-250, "
              "moneyType=" + str(::MoneyType.item('R').key) +
                  ", transactionType=mtt.to-table, transactionSubtype=-7, transferOption=C, fromPlayerId=11, "
                  "fromPlayerNick=from, fromPlayerAvatarId=12, fromPlayerDisplayName=From Ann, toPlayerId=21, "
                  "toPlayerNick=to, toPlayerAvatarId=22, toPlayerDisplayName=To Bob, initPlayerId=31, "
                  "initPlayerNick=boss, initPlayerAvatarId=32, initPlayerDisplayName=Boss Carl");

    CClubUnionFinancialHistoryInfo unionSource;
    unionSource.m_transactionStamp = "2026-12-02 00:00:01";
    // 2 to the power of 40 needs more than 32 bits, so a narrowed amount would not print as
    // 1099511627776.
    unionSource.m_amount = 1LL << 40;
    // The same letter means different things in the two fields: 'T' prints as mt.tour for a money
    // type but as mtt.to-table for a transaction type.
    unionSource.m_moneyType = 'T';
    unionSource.m_transactionType = 'F';
    unionSource.m_transactionSubtype = 3;
    unionSource.m_toClubId = 77;
    unionSource.m_toClubName = "Aces";
    unionSource.m_initPlayerId = 5;
    unionSource.m_initPlayerNick = "own";
    unionSource.m_initPlayerAvatarId = 6;
    unionSource.m_initPlayerDisplayName = "Owner";
    const Bytes unionBytes = bytesOf(unionSource, 248);
    CClubUnionFinancialHistoryInfo unionRow;
    readAll(unionRow, unionBytes, 248);
    EXPECT_EQ(bytesOf(unionRow, 248), unionBytes);
    EXPECT_EQ(str(unionRow.toString(248)),
              "CClubUnionFinancialHistoryInfo( transactionStamp=2026-12-02 00:00:01, amount=1099511627776, "
              "moneyType=mt.tour, transactionType=mtt.from-table, transactionSubtype=3, toClubId=77, "
              "toClubName=Aces, initPlayerId=5, initPlayerNick=own, initPlayerAvatarId=6, "
              "initPlayerDisplayName=Owner");
}

// Every shorter body fails the stream without crashing.
TEST_F(ClubFinancialHistoryInfo, TruncatedRowsFailTheStream)
{
    const Bytes bytes = bytesOf(filled(), 248);
    for (std::size_t length = 0; length < bytes.size(); ++length)
    {
        // A new row for each length, so nothing from a longer read can remain. Its text is built
        // as well and thrown away: a partly filled row must still be printable.
        CClubFinancialHistoryInfo row;
        Poker::CInStream in(bytes.data(), length, 248);
        row.read(in);
        EXPECT_TRUE(in.failed()) << length;
        (void)row.toString(248);
    }
}

}  // namespace

}  // namespace zad_club_financial_history_info_test
