/*
 * Sends three money-related records through their byte form and back, and compares the printed
 * text of each. Filled records prove that no field is lost or swapped, and fixed byte strings pin
 * the order and width of the fields. Other tests patch single bytes of a written record, so their
 * offsets depend on the layout shown in the WireBytes test: a field inserted earlier in a record
 * shifts them. The version passed to the writer, the reader and toString is the same throughout.
 */
#include "protocol/records/batch_transaction_item.h"

#include <string>

#include <gtest/gtest.h>

#include "protocol/core/in_stream.h"
#include "protocol/records/spin_tournament_bank_info.h"
#include "protocol/records/transaction_notification_info.h"
#include "tests/protocol/records/record_test_util.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_batch_transaction_item_test
{

namespace
{

using namespace recordtest;
using Poker::CBatchTransactionItem;
using Poker::CSpinTournamentBankInfo;
using Poker::CTransactionNotificationInfo;

CBatchTransactionItem item()
{
    CBatchTransactionItem i;
    i.m_playerId = 70000;
    i.m_moneyType = 'R';
    i.m_amount = -123456789;
    i.m_subtype = -3;
    i.m_notes = "weekly bonus";
    i.m_isReverse = true;
    i.m_isResultSuccess = true;
    i.m_resultText = "ok";
    i.m_resultTransactionId = 99;
    return i;
}

// Nearly every field gets a value of its own, so two fields swapped between write and read would
// show. The money type is kept as a number and prints as one: 'R' appears as 82.
TEST(BatchTransactionItem, FilledItemRoundTrips)
{
    const Bytes bytes = bytesOf(item(), 250);
    CBatchTransactionItem back;
    readAll(back, bytes, 250);
    EXPECT_EQ(back.m_playerId, 70000u);
    EXPECT_EQ(back.m_moneyType, 'R');
    EXPECT_EQ(back.m_amount, -123456789);
    EXPECT_EQ(back.m_subtype, -3);
    EXPECT_EQ(str(back.m_notes), "weekly bonus");
    EXPECT_TRUE(back.m_isReverse);
    EXPECT_TRUE(back.m_isResultSuccess);
    EXPECT_EQ(str(back.m_resultText), "ok");
    EXPECT_EQ(back.m_resultTransactionId, 99u);
    EXPECT_EQ(str(back.toString(250)),
              "CBatchTransactionItem( playerId=70000, moneyType=82, amount=-123456789, subtype=-3, "
              "notes=weekly bonus, isReverse=1, isResultSuccess=1, resultText=ok, resultTransactionId=99)");
}

// The exact bytes: playerId, money type, the amount -1 as the single byte 0x21, subtype, two
// empty texts around the flags, a non-zero flag byte read as true.
TEST(BatchTransactionItem, WireBytes)
{
    // The money type is left alone here, so the 'P' in the expected bytes is the default of a new
    // item.
    CBatchTransactionItem i;
    i.m_playerId = 0x01020304;
    i.m_amount = -1;
    i.m_subtype = 5;
    EXPECT_EQ(bytesOf(i, 250), hex({4, 3, 2, 1, 'P', 0x21, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));

    CBatchTransactionItem back;
    // The 7 stands at offset 12: four bytes of player id, one of money type, one of amount, four
    // of subtype and the two-byte length of the empty notes come before it.
    readAll(back, hex({4, 3, 2, 1, 'P', 0x21, 5, 0, 0, 0, 0, 0, 7, 0, 0, 0, 0, 0, 0, 0}), 250);
    EXPECT_EQ(back.m_amount, -1);
    EXPECT_TRUE(back.m_isReverse);
}

// Money-type bytes with the high bit set read back negative in all three records.
TEST(BatchTransactionItem, HighMoneyTypeBytesReadNegative)
{
    // Offset 4 is the money type, right after the four-byte id, in both records patched here. The
    // byte is sign-extended: 0xE9 is 233, read as 233 - 256 = -23, and 0x80 becomes -128.
    Bytes bytes = bytesOf(CBatchTransactionItem(), 250);
    bytes[4] = 0xE9;
    CBatchTransactionItem batch;
    readAll(batch, bytes, 250);
    EXPECT_EQ(batch.m_moneyType, -23);
    EXPECT_NE(str(batch.toString(250)).find(", moneyType=-23, "), std::string::npos);

    bytes = bytesOf(CSpinTournamentBankInfo(), 250);
    bytes[4] = 0x80;
    CSpinTournamentBankInfo bank;
    readAll(bank, bytes, 250);
    EXPECT_EQ(bank.m_moneyType, -128);
    EXPECT_NE(str(bank.toString(250)).find(", moneyType=-128, "), std::string::npos);
}

TEST(BatchTransactionItem, InvalidUtf8KeepsTheFieldsReadBefore)
{
    CBatchTransactionItem source;
    source.m_playerId = 5;
    source.m_notes = "ab";
    Bytes bytes = bytesOf(source, 250);
    // The notes start at 12, after their length at 10 and 11. This holds only while the amount
    // before them is small enough for one byte.
    bytes[13] = 0xFF;  // the second byte of the notes
    CBatchTransactionItem back;
    Poker::CInStream in(bytes.data(), bytes.size(), 250);
    // The read throws halfway and does not roll back: the player id, which came earlier on the
    // wire, stays in the record.
    EXPECT_ANY_THROW(back.read(in));
    EXPECT_EQ(back.m_playerId, 5u);
}

TEST(TransactionNotificationInfo, FilledRoundTripAndText)
{
    CTransactionNotificationInfo n;
    n.m_transactionType = 12;
    n.m_transactionSubType = -1;
    // Above the largest signed 32-bit number, so the text would show a negative id if the field
    // were handled as signed.
    n.m_playerId = 4000000000u;
    n.m_externalId = "ext-9";
    n.m_externalSystemCode = "PAY";
    n.m_amount = 1LL << 35;
    n.m_createdStamp = "2026-12-13 20:00:00";
    n.m_paramTableId = 3;
    n.m_paramTournamentId = 4;
    const Bytes bytes = bytesOf(n, 250);
    // 27 bytes do not vary with the values; the texts add 5, 3 and 19 characters, and the amount 4
    // bytes beyond its first.
    EXPECT_EQ(bytes.size(), 27u + 5 + 3 + 19 + 4);  // the amount takes 1 + 4 bytes

    CTransactionNotificationInfo back;
    readAll(back, bytes, 250);
    // Writing the read record again compares all transmitted fields at once; the text below then
    // ties each value to its name.
    EXPECT_EQ(bytesOf(back, 250), bytes);
    EXPECT_EQ(str(back.toString(250)),
              "CTransactionNotificationInfo( transactionType=12 transactionSubType=-1 playerId=4000000000 "
              "externalId=ext-9 externalSystemCode=PAY amount=34359738368 createdStamp=2026-12-13 20:00:00 "
              "paramTableId=3 paramTournamentId=4)");
}

TEST(SpinTournamentBankInfo, FilledRoundTripAndText)
{
    CSpinTournamentBankInfo b;
    b.m_id = 8;
    b.m_moneyType = 'T';
    b.m_prizeTable = "Spin x10";
    b.m_pool = 500000;
    b.m_poolUpperLimit = -1;
    b.m_autoTopUp = 31;
    const Bytes bytes = bytesOf(b, 250);
    CSpinTournamentBankInfo back;
    back.m_prizeTable = "";
    readAll(back, bytes, 250);
    EXPECT_EQ(bytesOf(back, 250), bytes);
    EXPECT_EQ(
        str(back.toString(250)),
        "CSpinTournamentBankInfo( id=8, moneyType=84, prizeTable=Spin x10, pool=500000, poolUpperLimit=-1, "
        "autoTopUp=31)");
}

}  // namespace

}  // namespace zad_batch_transaction_item_test
