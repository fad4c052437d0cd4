/*
 * Checks three small records shown to table watchers: a spectator, an insurance history row and a
 * jackpot candidate. One table-driven test covers the default bytes and texts of all three, and
 * the others push filled records through a write and a read. Failure shows in two ways here: data
 * that ends early sets the stream's failed state, while malformed text throws.
 */
#include "protocol/records/table_spectator_info.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "base/exception.h"
#include "protocol/records/insurance_history_info.h"
#include "protocol/records/jackpot_candidate_info.h"
#include "tests/protocol/records/record_test_util.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_spectator_info_test
{

namespace
{

using Poker::CInsuranceHistoryInfo;
using Poker::CJackpotCandidateInfo;
using Poker::CTableSpectatorInfo;
using recordtest::Bytes;
using recordtest::bytesOf;
using recordtest::hex;
using recordtest::readAll;
using recordtest::str;

TEST(TableWatcherRecords, DefaultBytesAndTexts)
{
    struct Case
    {
        // Held through the common base so that one loop can write and print records of different
        // classes.
        std::shared_ptr<Poker::ISerializable> record;
        Bytes bytes;
        std::string text;
    };
    // The 18 zero bytes are three 4-byte ids and three 2-byte text lengths. The 24 are 18 fixed
    // bytes plus six zero amounts of one byte each.
    const Case cases[] = {
        {std::make_shared<CTableSpectatorInfo>(), Bytes(18, 0),
         "CTableSpectatorInfo( tableId=0, playerId=0, avatarId=0, nickName=, displayName=, lastVisitStamp=)"},
        {std::make_shared<CInsuranceHistoryInfo>(), Bytes(24, 0),
         "CInsuranceHistoryInfo( plId=0, plEntryIdx=0, potIdx=0, pot=0, bet=0, fee=0, minFee=0, subFee=0, "
         "claim=0, outs=0, selOuts=0, odds=0, round=0, retainFavor=0"},
        {std::make_shared<CJackpotCandidateInfo>(), Bytes(8, 0),
         "CJackpotCandidateInfo( playerId=0, tableId=0 )"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        // The bytes must be the same for the oldest version and a recent one, so a field added
        // behind a version gate would show up here.
        for (std::uint32_t version : {0u, 248u}) EXPECT_EQ(bytesOf(*c.record, version), c.bytes);
        EXPECT_EQ(str(c.record->toString(248)), c.text);
    }
}

TEST(TableWatcherRecords, SpectatorRoundTripAndBadText)
{
    CTableSpectatorInfo s;
    s.m_tableId = 1;
    s.m_playerId = 2;
    s.m_avatarId = 3;
    s.m_nickName = "nick";
    s.m_displayName = "N\xC3\xA9";
    s.m_lastVisitStamp = "2025-05-05 05:05:05";
    const Bytes bytes = bytesOf(s, 248);
    // 12 bytes of ids and 6 of text lengths, then the text itself. Lengths count UTF-8 bytes, not
    // characters, so the two-character display name adds 3.
    EXPECT_EQ(bytes.size(), 12u + 6u + 4u + 3u + 19u);
    CTableSpectatorInfo back;
    readAll(back, bytes, 248);
    EXPECT_EQ(str(back.toString(248)),
              "CTableSpectatorInfo( tableId=1, playerId=2, avatarId=3, nickName=nick, "
              "displayName=N\xC3\xA9, lastVisitStamp=2025-05-05 05:05:05)");

    // A nick that is not UTF-8: the ids before it keep their new values.
    const Bytes bad = hex({9, 0, 0, 0, 8, 0, 0, 0, 7, 0, 0, 0, 2, 0, 0xC3, 0x28, 0, 0, 0, 0});
    CTableSpectatorInfo broken;
    Poker::CInStream in(bad.data(), bad.size(), 248);
    EXPECT_THROW(broken.read(in), zad::base::EUtf8EncodingException);
    EXPECT_EQ(broken.m_avatarId, 7u);
}

TEST(TableWatcherRecords, InsuranceRowNarrowedFieldsAndOdds)
{
    CInsuranceHistoryInfo row;
    row.m_plId = 10;
    // Too large for its single byte on the wire: 300 is 256 + 44, so the reader gets 44.
    row.m_plEntryIdx = 300;
    row.m_potIdx = 1;
    row.m_pot = 1000;
    row.m_bet = 100;
    row.m_fee = 5;
    row.m_claim = -1;
    row.m_outs = 9;
    row.m_selOuts = 4;
    row.m_odds = 2.5;
    row.m_round = 2;
    row.m_retainFavor = true;
    const Bytes bytes = bytesOf(row, 248);
    EXPECT_EQ(bytes[4], 44);
    // The pot of 1000 and the bet of 100 take three bytes each; the four amounts 5, 0, 0 and -1
    // take one each.
    EXPECT_EQ(bytes.size(), 18u + 3u + 3u + 1u + 1u + 1u + 1u);
    CInsuranceHistoryInfo back;
    readAll(back, bytes, 248);
    EXPECT_EQ(back.m_plEntryIdx, 44u);
    EXPECT_EQ(str(back.toString(248)),
              "CInsuranceHistoryInfo( plId=10, plEntryIdx=44, potIdx=1, pot=1000, bet=100, fee=5, minFee=0, "
              "subFee=0, claim=-1, outs=9, selOuts=4, odds=2.5, round=2, retainFavor=1");

    // One-byte fields read zero-extended; any non-zero byte is true.
    Bytes high = bytesOf(CInsuranceHistoryInfo(), 248);
    // Byte 4 is plEntryIdx, right after the 4-byte plId, and byte 23 is retainFavor, the last of
    // the 24 default bytes.
    high[4] = 0xFF;
    high[23] = 0x7F;
    CInsuranceHistoryInfo highBack;
    readAll(highBack, high, 248);
    EXPECT_EQ(highBack.m_plEntryIdx, 255u);
    EXPECT_TRUE(highBack.m_retainFavor);
}

TEST(TableWatcherRecords, CandidateIsAlwaysEightBytes)
{
    CJackpotCandidateInfo c;
    c.m_playerId = 0xFFFFFFFFu;
    c.m_tableId = 0x01020304;
    EXPECT_EQ(c.size(0), 8u);
    const Bytes bytes = bytesOf(c, 248);
    // Player id first, then table id, low byte first; neither is compacted, so the size does not
    // depend on the values.
    EXPECT_EQ(bytes, hex({0xFF, 0xFF, 0xFF, 0xFF, 4, 3, 2, 1}));
    CJackpotCandidateInfo back;
    readAll(back, bytes, 248);
    EXPECT_EQ(str(back.toString(248)), "CJackpotCandidateInfo( playerId=4294967295, tableId=16909060 )");

    // One byte short of the fixed eight, which cuts off the top byte of tableId.
    Poker::CInStream in(bytes.data(), 7, 248);
    CJackpotCandidateInfo shortBack;
    shortBack.read(in);
    EXPECT_TRUE(in.failed());
}

}  // namespace

}  // namespace zad_table_spectator_info_test
