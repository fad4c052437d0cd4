/*
 * Covers four money records: player limits, financial limits, cash balance and coupon. Their
 * default bytes and texts are pinned first, then round trips check that set values survive, and a
 * last test cuts one byte off each record. The expected limit bytes are assembled from small
 * helpers because an unset date is written out as a full text instead of an empty one. The tests
 * share a fixture that sets up the value-to-text converters, since the expected texts contain keys
 * such as mt.tour in place of raw letters.
 */
#include "protocol/records/player_limits_info.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "config/core/value_text_converters.h"
#include "protocol/records/cash_info.h"
#include "protocol/records/coupon_info.h"
#include "protocol/records/financial_limits_info.h"
#include "tests/protocol/records/record_test_util.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_player_limits_info_test
{

namespace
{

using Poker::CCashInfo;
using Poker::CCouponInfo;
using Poker::CFinancialLimitsInfo;
using Poker::CPlayerLimitsInfo;
using recordtest::Bytes;
using recordtest::bytesOf;
using recordtest::hex;
using recordtest::readAll;
using recordtest::str;

const std::string kNotSet = "0000-00-00 00:00:00";

class MoneyRuleRecords : public ::testing::Test
{
protected:
    // Runs once, before the first test of the suite, so the tests can run in any order or alone.
    static void SetUpTestSuite() { initValueTextConverters(); }
};

// An unset date takes 21 bytes: a length of 19, low byte first, and then the 19 characters.
Bytes notSetDate()
{
    Bytes bytes = hex({19, 0});
    bytes.insert(bytes.end(), kNotSet.begin(), kNotSet.end());
    return bytes;
}

// Builds the default limits record in wire order. The parts add up to 163 bytes: 4 for the player
// id, 23 for the weekly deposit, 1 + 21 + 21 for self-exclusion, 4 * 23 for the bet and buy-in
// limits, and 1 for the money type.
Bytes defaultLimitBytes()
{
    Bytes bytes(4, 0);
    const auto add = [&bytes](const Bytes& part) { bytes.insert(bytes.end(), part.begin(), part.end()); };
    add(hex({0, 0}));  // weekly deposit: flag, amount
    add(notSetDate());
    add(hex({0}));  // self-exclusion
    add(notSetDate());
    add(notSetDate());
    // The two low-bet limits, then the tournament and the sit-and-go buy-in limits, share one
    // shape: flag, amount, start date.
    for (int limit = 0; limit < 4; ++limit)
    {
        add(hex({0, 0}));
        add(notSetDate());
    }
    // The money type closes the record on the wire but has no place in the printed text.
    add(hex({'P'}));
    return bytes;
}

TEST_F(MoneyRuleRecords, DefaultBytesAndTexts)
{
    struct Case
    {
        std::shared_ptr<Poker::ISerializable> record;
        Bytes bytes;
        std::string text;
    };
    const std::string d = kNotSet;
    const Case cases[] = {
        {std::make_shared<CPlayerLimitsInfo>(), defaultLimitBytes(),
         "CPlayerLimitsInfo(playerId=0,weeklyDepositLimitActive=0,weeklyDepositLimitAmount=0,"
         "weeklyDepositLimitStartDate=" +
             d + ",selfExcludeActive=0,selfExcludeStartDate=" + d + ",selfExcludeEndDate=" + d +
             ",lowBetLimitFLActive=0,lowBetLimitFLAmount=0,lowBetLimitFLStartDate=" + d +
             ",lowBetLimitNLPLActive=0,lowBetLimitNLPLAmount=0,lowBetLimitNLPLStartDate=" + d +
             ",mttBuyinLimitActive=0,mttBuyinLimitAmount=0,mttBuyinLimitStartDate=" + d +
             ",sngBuyinLimitActive=0,sngBuyinLimitAmount=0,sngBuyinLimitStartDate=" + d + ",)"},
        {std::make_shared<CFinancialLimitsInfo>(), hex({0x5F, 0, 0, 0, 0, 0, 0, 0, 0}),
         "finLimInfo( mt=mt.unknown, lcsh=0, lsng=0, lmtt=0, lp2p=0, lwd=0, la=0, tranml=0, tournml=0 )"},
        {std::make_shared<CCashInfo>(), hex({0x5F, 0x00}), "cashInfo( mt=mt.unknown, ma=0 )"},
        {std::make_shared<CCouponInfo>(), hex({0, 0, 0, 0, 0, 0x53, 0, 0, 0, 0, 0, 0, 0}),
         "CCouponInfo( id=0 value=0 type=S expDate= plId=0 used=0 )"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        // None of these layouts may change between the three versions, in contrast to the
        // statistic record, whose layout changes at 186.
        for (std::uint32_t version : {0u, 186u, 248u}) EXPECT_EQ(bytesOf(*c.record, version), c.bytes);
        EXPECT_EQ(str(c.record->toString(248)), c.text);
    }
    EXPECT_EQ(defaultLimitBytes().size(), 163u);
}

TEST_F(MoneyRuleRecords, LimitsRoundTripAndMoneyTypeByte)
{
    CPlayerLimitsInfo limits;
    limits.m_playerId = 99;
    limits.m_weeklyDepositLimitActive = true;
    limits.m_weeklyDepositLimitAmount = 50000;
    limits.m_weeklyDepositLimitStartDate = "2025-03-01 12:00:00";
    limits.m_selfExcludeActive = true;
    limits.m_selfExcludeEndDate = "2025-04-01 12:00:00";
    // An active limit with amount 0 is a state of its own, so the flag can't be derived from the
    // amount.
    limits.m_sngBuyinLimitActive = true;
    limits.m_sngBuyinLimitAmount = 0;
    // The value is a signed byte on the wire: -100 goes out as 256 - 100 = 156, or 0x9C, and must
    // come back as -100, not 156. As the text doesn't show it, the field is compared directly
    // below.
    limits.m_moneyType = -100;  // a byte of 0x9C
    const Bytes bytes = bytesOf(limits, 248);
    EXPECT_EQ(bytes.back(), 0x9C);
    CPlayerLimitsInfo back;
    readAll(back, bytes, 248);
    EXPECT_EQ(back.m_moneyType, -100);
    EXPECT_EQ(bytesOf(back, 248), bytes);
    EXPECT_EQ(str(back.toString(248)), str(limits.toString(248)));
    EXPECT_NE(str(back.toString(248))
                  .find("weeklyDepositLimitActive=1,weeklyDepositLimitAmount=50000,"
                        "weeklyDepositLimitStartDate=2025-03-01 12:00:00,"),
              std::string::npos);
}

TEST_F(MoneyRuleRecords, BalanceAmountsAndKeys)
{
    struct Case
    {
        std::int32_t mt;
        std::int64_t amount;
        Bytes bytes;
        std::string text;
    };
    // The size of an amount depends on its value: -1 takes the single byte 21, while 32 takes the
    // three bytes 40 01 00. A money type letter without a key of its own, here '!', prints as
    // "default", which differs from the "mt.unknown" of an unset type.
    const Case cases[] = {
        {'R', -1, hex({'R', 0x21}), "cashInfo( mt=mt.money-01, ma=-1 )"},
        {'T', 32, hex({'T', 0x40, 0x01, 0x00}), "cashInfo( mt=mt.tour, ma=32 )"},
        {'!', 0, hex({'!', 0x00}), "cashInfo( mt=default, ma=0 )"},
    };
    for (const Case& c : cases)
    {
        CCashInfo cash;
        cash.m_mt = c.mt;
        cash.m_ma = c.amount;
        EXPECT_EQ(bytesOf(cash, 248), c.bytes);
        CCashInfo back;
        readAll(back, c.bytes, 248);
        EXPECT_EQ(str(back.toString(248)), c.text);
    }
}

TEST_F(MoneyRuleRecords, FinancialLimitsRoundTrip)
{
    CFinancialLimitsInfo f;
    f.m_mt = 'T';
    f.m_lcsh = 1;
    // The first and the last of the eight amounts are set, so a field skipped or read twice in
    // between would show up in one of them.
    f.m_tournml = -1000000;
    CFinancialLimitsInfo back;
    readAll(back, bytesOf(f, 248), 248);
    EXPECT_EQ(back.m_lcsh, 1);
    EXPECT_EQ(back.m_tournml, -1000000);
    const std::string text = str(back.toString(248));
    // The 29 characters end right after "lcsh=", so the check covers the class name, the key for
    // 'T' and the first label without depending on the amounts.
    EXPECT_EQ(text.substr(0, 29), "finLimInfo( mt=mt.tour, lcsh=");
    EXPECT_EQ(text.substr(text.size() - 2), " )");
}

TEST_F(MoneyRuleRecords, CouponRoundTripAndOddTypes)
{
    CCouponInfo coupon;
    coupon.m_id = 5;
    coupon.m_value = 250;
    coupon.m_type = 'F';
    coupon.m_expDate = "2025-12-31 23:59:59";
    coupon.m_plId = 17;
    coupon.m_used = true;
    CCouponInfo back;
    readAll(back, bytesOf(coupon, 248), 248);
    EXPECT_EQ(str(back.toString(248)),
              "CCouponInfo( id=5 value=250 type=F expDate=2025-12-31 23:59:59 plId=17 used=1 )");

    struct Case
    {
        std::uint8_t byte;
        const char* printed;
    };
    for (const Case& c : {Case{0x00, " type=\\0 "}, Case{0xE9, " type=\\xE9 "}})
    {
        Bytes bytes = bytesOf(CCouponInfo(), 248);
        // The type follows the four id bytes and the value, which takes one byte when it is 0.
        // This offset is right for a default coupon only.
        bytes[5] = c.byte;
        CCouponInfo odd;
        readAll(odd, bytes, 248);
        // The odd letter is escaped in the text but goes back out as the same raw byte.
        EXPECT_EQ(bytesOf(odd, 248), bytes);
        EXPECT_NE(str(odd.fieldsToString()).find(c.printed), std::string::npos) << c.printed;
    }
}

TEST_F(MoneyRuleRecords, ShortDataFailsTheStream)
{
    const std::shared_ptr<Poker::ISerializable> records[] = {
        std::make_shared<CPlayerLimitsInfo>(), std::make_shared<CFinancialLimitsInfo>(),
        std::make_shared<CCashInfo>(), std::make_shared<CCouponInfo>()};
    for (const auto& record : records)
    {
        const Bytes full = bytesOf(*record, 248);
        // One missing byte is enough to hit the last field of each record: the money type, the
        // last amount, the balance and the used flag. The read has to mark the stream as failed
        // instead of leaving a default that looks valid.
        Poker::CInStream in(full.data(), full.size() - 1, 248);
        record->read(in);
        EXPECT_TRUE(in.failed()) << str(record->toString(248));
    }
}

}  // namespace

}  // namespace zad_player_limits_info_test
