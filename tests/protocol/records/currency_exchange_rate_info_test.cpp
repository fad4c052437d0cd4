/*
 * Checks how an exchange rate record is written, read and printed, and what its rate number means
 * in a conversion. The rate is an integer scaled by ten to the power of prec, so the default
 * 100000 with prec 5 stands for 1. The last test serialises a rate, serves it from a small
 * currency source and lets convertMoney fetch it from there.
 */
#include "protocol/records/currency_exchange_rate_info.h"

#include <gtest/gtest.h>

#include "protocol/records/currency_source.h"
#include "protocol/records/money_format.h"
#include "config/core/value_text_converters.h"
#include "protocol/records/currency_info.h"
#include "tests/protocol/records/record_test_util.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_currency_exchange_rate_info_test
{

namespace
{

using Poker::CCurrencyExchangeRateInfo;
using recordtest::Bytes;
using recordtest::bytesOf;
using recordtest::hex;
using recordtest::readAll;
using recordtest::str;

class CurrencyExchangeRateInfoTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { initValueTextConverters(); }
};

TEST_F(CurrencyExchangeRateInfoTest, DefaultBytesAndText)
{
    const CCurrencyExchangeRateInfo rate;
    // 100000 in the compact form: low bits 0, then 3125 in two bytes.
    const Bytes expected = hex({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '_', '_', 0x40, 0x35, 0x0C, 0, 0, 5, 0, 0, 0});
    EXPECT_EQ(bytesOf(rate, 248), expected);
    EXPECT_EQ(bytesOf(rate, 185), expected);
    EXPECT_EQ(str(rate.toString(248)),
              "CurrencyExchangeRateInfo( id=0, cf=0, ct=0, mtf=mt.unknown, mtt=mt.unknown, er=100000, cdt=, prec=5 )");
}

TEST_F(CurrencyExchangeRateInfoTest, RoundTripAndText)
{
    CCurrencyExchangeRateInfo rate;
    rate.setId(3);
    rate.setCf(10);
    rate.setCt(20);
    rate.setMtf('R');
    rate.setMtt('P');
    rate.setEr(150000);
    rate.setCdt("2024-06-01 12:00:00");
    rate.setPrec(5);
    CCurrencyExchangeRateInfo back;
    readAll(back, bytesOf(rate, 248), 248);
    EXPECT_EQ(back.id(), 3u);
    EXPECT_EQ(back.cf(), 10u);
    EXPECT_EQ(back.ct(), 20u);
    EXPECT_EQ(back.mtf(), 'R');
    EXPECT_EQ(back.mtt(), 'P');
    EXPECT_EQ(back.er(), 150000);
    EXPECT_EQ(back.prec(), 5u);
    // The text also carries cdt, which has no check of its own above.
    EXPECT_EQ(str(back.toString(248)), "CurrencyExchangeRateInfo( id=3, cf=10, ct=20, mtf=mt.money-01, "
                                       "mtt=mt.money-17, er=150000, cdt=2024-06-01 12:00:00, prec=5 )");

    const Bytes bytes = bytesOf(rate, 248);
    // prec comes last on the wire, so one byte less leaves its four bytes incomplete and the read
    // has to fail.
    Poker::CInStream shortIn(bytes.data(), bytes.size() - 1, 248);
    back.read(shortIn);
    EXPECT_TRUE(shortIn.failed());
}

// Two currencies of two decimals, and the rate A -> B read from the wire.
class RateSource : public Poker::ICurrencyInfoSource
{
public:
    explicit RateSource(const Bytes& rateBytes) : m_rateBytes(rateBytes) {}

    bool getCurrencyInfo(Poker::CCurrencyInfo& info, int moneyType, const zad::base::CStringUtf8&,
                         const zad::base::CStringUtf8&) override
    {
        if (moneyType != 'A' && moneyType != 'B')
            return false;
        info.setMt(moneyType);
        info.setPrec(2);
        info.setPrecShow(2);
        return true;
    }

    bool getExchangeRate(CCurrencyExchangeRateInfo& rate, int from, int to) override
    {
        // A to B is the one known pair; the reverse is refused, so a conversion that asked for B
        // to A would get no rate.
        if (from != 'A' || to != 'B')
            return false;
        // The bytes are parsed afresh on each call, and a failed stream is reported as no rate.
        Poker::CInStream in(m_rateBytes.data(), m_rateBytes.size(), 248);
        rate.read(in);
        return !in.failed();
    }

private:
    Bytes m_rateBytes;
};

TEST_F(CurrencyExchangeRateInfoTest, RateIsFixedPointWithPrecDecimals)
{
    CCurrencyExchangeRateInfo rate;
    rate.setMtf('A');
    rate.setMtt('B');
    rate.setEr(150000);
    rate.setPrec(5);
    RateSource source(bytesOf(rate, 248));
    CCurrencySourceHolder::setSource(&source);
    std::int64_t converted = 0;
    const bool ok = convertMoney(200, 'A', 'B', false, converted);
    // The holder was given the address of a local object, so it is reset before that object goes
    // away, and before ASSERT_TRUE, which leaves the test on failure.
    CCurrencySourceHolder::setSource(nullptr);
    ASSERT_TRUE(ok);
    // 200 * 150000 / 10^5 = 300; both currencies have two decimals, so no further scaling comes
    // in.
    EXPECT_EQ(converted, 300);  // 2.00 A at a rate of 1.5
}

}  // namespace

}  // namespace zad_currency_exchange_rate_info_test
