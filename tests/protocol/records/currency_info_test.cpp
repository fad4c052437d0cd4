/*
 * Covers the currency record in two roles: as the rule for turning an integer amount into text,
 * and as a record that is written, read and printed. The formatting tests build a currency from a
 * small shape and compare its output with tables of expected strings. The record tests write a
 * filled sample into a buffer of exactly the announced size, read it back and compare field by
 * field. No converter set-up takes place here, as the text shows money types as letters.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "protocol/core/in_stream.h"
#include "protocol/core/out_stream.h"
#include "protocol/records/currency_info.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_currency_info_test
{

using Poker::CCurrencyInfo;
using zad::base::CStringUtf8;

namespace
{

// The settings that vary between the formatting cases; what is left out, such as the decimal
// separator, keeps its default.
struct CurrencyShape
{
    int prec;
    int precShow;
    const char* groupSep;
    // 'A' groups by threes throughout, 'B' splits off the last three digits only, 'C' takes three
    // and then twos, '_' does not group.
    int groupType;
    // The amount replaces %1. A percent sign before another character lets that character through
    // as it is, so "%%1" prints %1 and no amount; a percent sign at the very end prints nothing.
    const char* format;
};

CCurrencyInfo makeCurrency(const CurrencyShape& shape)
{
    CCurrencyInfo info;
    info.setPrec(shape.prec);
    info.setPrecShow(shape.precShow);
    info.setDigitGroupSep(shape.groupSep);
    info.setDigitGroupType(shape.groupType);
    info.setFormat(shape.format);
    return info;
}

struct FormatCase
{
    CurrencyShape shape;
    std::int64_t amount;
    bool withFormat;
    // When off, a whole part of zero is left out if a fraction follows: -5 at two decimals gives
    // -.05, but a plain 0 still prints 0.
    bool withZeroWhole;
    // When off, a fraction made only of zeros is dropped with its separator: 1200 at two decimals
    // gives 12, and 12.00 when on.
    bool withZeroFraction;
    const char* expected;
};

TEST(CurrencyInfoTest, FormatAmountTable)
{
    // Digits beyond the display precision are cut, not rounded: 1005 with three decimals, shown
    // with two, is 1.00, which then shrinks to 1. A precision of 19 or -1 is treated as no
    // decimals, so 1250 stays 1250.
    const FormatCase cases[] = {
        {{2, 2, "", '_', "%1"}, 1250, true, false, false, "12.50"},
        {{2, 2, "", '_', "%1"}, -5, true, false, false, "-.05"},
        {{2, 2, "", '_', "%1"}, -5, true, true, false, "-0.05"},
        {{2, 2, "", '_', "%1"}, 1200, true, true, false, "12"},
        {{2, 2, "", '_', "%1"}, 1200, true, true, true, "12.00"},
        {{2, 0, "", '_', "%1"}, 1250, true, true, false, "12"},
        {{2, 0, "", '_', "%1"}, 1250, true, true, true, "12."},
        {{3, 2, "", '_', "%1"}, 1005, true, true, false, "1"},
        {{3, 2, "", '_', "%1"}, 1005, true, true, true, "1.00"},
        {{0, 2, "", '_', "%1"}, 7, true, true, false, "7"},
        {{0, 2, "", '_', "%1"}, 7, true, true, true, "7.00"},
        {{0, 0, ",", 'A', "%1"}, 1234567, true, true, false, "1,234,567"},
        {{0, 0, ",", 'B', "%1"}, 1234567, true, true, false, "1234,567"},
        {{0, 0, ",", 'C', "%1"}, 1234567, true, true, false, "12,34,567"},
        {{0, 0, ",", '_', "%1"}, 1234567, true, true, false, "1234567"},
        {{0, 0, ",", 'A', "%1"}, -1234567, true, true, false, "-1,234,567"},
        {{2, 2, ",", 'A', "%1"}, 123456789, true, true, false, "1,234,567.89"},
        {{0, 0, ",", 'A', "%1 chips"}, 1234567, true, true, false, "1,234,567 chips"},
        {{0, 0, ",", 'A', "%1 chips"}, 1234567, false, true, false, "1,234,567"},
        {{0, 0, "", '_', "%%1"}, 42, true, true, false, "%1"},
        {{0, 0, "", '_', "$%1%"}, 42, true, true, false, "$42"},
        {{0, 0, "", '_', "%x%1"}, 42, true, true, false, "x42"},
        {{19, 19, "", '_', "%1"}, 1250, true, true, false, "1250"},
        {{-1, -1, "", '_', "%1"}, 1250, true, true, false, "1250"},
        {{0, 0, "", '_', "%1"}, 0, true, false, false, "0"},
        // The magnitude of the most negative amount does not fit a signed 64-bit value.
        {{0, 0, "", '_', "%1"}, std::numeric_limits<std::int64_t>::min(), true, true, false, "-9223372036854775808"},
        {{2, 2, ",", 'A', "%1"}, std::numeric_limits<std::int64_t>::min(), true, true, false,
         "-92,233,720,368,547,758.08"},
        {{18, 18, "", '_', "%1"}, std::numeric_limits<std::int64_t>::min(), true, true, false,
         "-9.223372036854775808"},
        // A display precision beyond the precision pads the fraction with zeros on the right.
        {{18, 36, "", '_', "%1"}, 1, true, true, false, "0.000000000000000001000000000000000000"},
        // Only the whole part is grouped.
        {{4, 4, ",", 'A', "%1"}, 1234, true, false, false, ".1234"},
    };
    for (const FormatCase& c : cases)
    {
        const CCurrencyInfo info = makeCurrency(c.shape);
        // Wrapping the result in std::string makes the comparison go by content and not by
        // pointer.
        EXPECT_EQ(std::string(info.formatAmount(c.amount, c.withFormat, c.withZeroWhole, c.withZeroFraction).c_str()),
                  c.expected)
            << "amount " << c.amount << " prec " << c.shape.prec << "/" << c.shape.precShow << " format "
            << c.shape.format;
    }
}

TEST(CurrencyInfoTest, FormatAmountUsesTheSeparatorTexts)
{
    // The group separator and the sign in the format are UTF-8 sequences of several bytes, so
    // grouping has to count digits, not bytes.
    CCurrencyInfo info = makeCurrency({2, 2, "\xC2\xA0", 'A', "%1 \xE2\x82\xAC"});
    info.setDecimalSep(",");
    // The literals are split because a hex escape would otherwise swallow the digits that follow
    // it.
    EXPECT_EQ(std::string(info.formatAmount(123456789, true, true, false).c_str()),
              "1\xC2\xA0" "234\xC2\xA0" "567,89 \xE2\x82\xAC");
    // The old content must be replaced, not appended to.
    CStringUtf8 out("old");
    info.formatAmount(out, 5, false, true, false);
    EXPECT_EQ(std::string(out.c_str()), "0,05");
}

TEST(CurrencyInfoTest, AbsurdDisplayPrecisionStaysBounded)
{
    const CCurrencyInfo info = makeCurrency({2, 2000000000, "", '_', "%1"});
    const CStringUtf8 text = info.formatAmount(5, false, true, true);
    // The limit catches code that would pad with zeros up to two billion display places.
    EXPECT_LT(text.size(), 100u);
    EXPECT_TRUE(text.startsWith("0."));
}

TEST(CurrencyInfoTest, PowersOfTen)
{
    // 10^18 is the largest power of ten a signed 64-bit value holds; the larger and the negative
    // exponents here give 1, so the result can still serve as a divisor.
    const std::pair<int, std::int64_t> cases[] = {
        {0, 1}, {1, 10}, {2, 100}, {9, 1000000000LL}, {18, 1000000000000000000LL}, {19, 1}, {-1, 1}, {1000, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pow10Int64(c.first), c.second) << c.first;

    CCurrencyInfo info;
    info.setPrec(4);
    EXPECT_EQ(info.precisionFactor(), 10000);
    info.setPrec(19);
    EXPECT_EQ(info.precisionFactor(), 1);
}

TEST(CurrencyInfoTest, GroupDigitsTable)
{
    struct Case
    {
        const char* text;
        const char* separator;
        int mode;
        const char* expected;
    };
    // Grouping applies to the first run of digits only, so signs and symbols before it pass
    // through and later digits, as in .89 or 67890, stay as they are. Mode 'C' on 1234567 takes
    // 567, then 34, leaving 12.
    const Case cases[] = {
        {"1234567.89", ",", 'A', "1,234,567.89"},
        {"1234567.89", ",", '_', "1234567.89"},
        {"1234567.89", ",", 'C', "12,34,567.89"},
        {"1234567.89", ",", 'B', "1234,567.89"},
        {"-1234567", ",", 'A', "-1,234,567"},
        {"$1234567", ",", 'A', "$1,234,567"},
        {"\xE2\x82\xAC" "1000", ".", 'A', "\xE2\x82\xAC" "1.000"},
        {"123", ",", 'A', "123"},
        {"1234", ",", 'C', "1,234"},
        {"123456", ",", 'A', "123,456"},
        {"no digits", ",", 'A', "no digits"},
        {"", ",", 'A', ""},
        {"12345 and 67890", " ", 'A', "12 345 and 67890"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::string(groupDigits(c.text, c.separator, c.mode).c_str()), c.expected) << c.text << " " << c.mode;
}

CCurrencyInfo sampleCurrency()
{
    CCurrencyInfo info;
    info.setId(7);
    info.setAlias("eur");
    info.setMt('A');
    info.setName("Euro");
    info.setIsoCode("EUR");
    // Bits 0, 1, 9, 17, 20 and 31 are set; the top bit shows that the value travels in its full
    // width.
    info.setFlags(0x80120203u);
    info.setActivateDate("2024-05-01 10:20:30");
    info.setPrec(2);
    info.setPrecShow(2);
    info.setRound(-3);
    info.setFullName("Euro (\xE2\x82\xAC)");
    info.setFormat("%1 \xE2\x82\xAC");
    info.setDecimalSep(",");
    info.setDigitGroupSep(".");
    info.setDigitGroupType('A');
    return info;
}

// EXPECT checks do not stop at the first difference, so one run reports each field that differs.
void expectSameFields(const CCurrencyInfo& a, const CCurrencyInfo& b)
{
    EXPECT_EQ(a.id(), b.id());
    EXPECT_EQ(a.alias(), b.alias());
    EXPECT_EQ(a.mt(), b.mt());
    EXPECT_EQ(a.name(), b.name());
    EXPECT_EQ(a.isoCode(), b.isoCode());
    EXPECT_EQ(a.flags(), b.flags());
    EXPECT_EQ(a.activateDate(), b.activateDate());
    EXPECT_EQ(a.prec(), b.prec());
    EXPECT_EQ(a.precShow(), b.precShow());
    EXPECT_EQ(a.round(), b.round());
    EXPECT_EQ(a.fullName(), b.fullName());
    EXPECT_EQ(a.format(), b.format());
    EXPECT_EQ(a.decimalSep(), b.decimalSep());
    EXPECT_EQ(a.digitGroupSep(), b.digitGroupSep());
    EXPECT_EQ(a.digitGroupType(), b.digitGroupType());
}

TEST(CurrencyInfoTest, RoundTripsAtEveryVersion)
{
    const CCurrencyInfo sent = sampleCurrency();
    // No field is gated: the form is the same before negotiation, at the oldest and newest
    // versions and for in-process copies.
    std::vector<std::uint8_t> first;
    for (const std::uint32_t version : {0u, 185u, 186u, 247u, 248u, 0xFFFFFFFFu})
    {
        // The buffer has exactly the announced size: too small an answer from size() fails the
        // stream, too large a one shows in bytesWritten().
        std::vector<std::uint8_t> bytes(sent.size(version));
        Poker::COutStream out(bytes.data(), bytes.size(), version);
        sent.write(out);
        ASSERT_FALSE(out.failed()) << version;
        EXPECT_EQ(out.bytesWritten(), bytes.size()) << version;
        if (first.empty())
            first = bytes;
        EXPECT_EQ(bytes, first) << version;

        CCurrencyInfo received;
        // Cleared because a fresh record starts with some flags already set.
        received.setFlags(0);
        Poker::CInStream in(bytes.data(), bytes.size(), version);
        received.read(in);
        EXPECT_FALSE(in.failed()) << version;
        EXPECT_EQ(in.bytesRead(), bytes.size()) << version;
        expectSameFields(received, sent);
    }
    // 22 fixed bytes, eight 2-byte prefixes and 47 bytes of text.
    EXPECT_EQ(sent.size(248), 85u);
}

TEST(CurrencyInfoTest, ReadReplacesEveryField)
{
    const CCurrencyInfo defaults;
    std::vector<std::uint8_t> bytes(defaults.size(248));
    Poker::COutStream out(bytes.data(), bytes.size(), 248);
    defaults.write(out);

    // Starting from a filled record shows that empty texts and zeros from the wire overwrite what
    // was there.
    CCurrencyInfo target = sampleCurrency();
    Poker::CInStream in(bytes.data(), bytes.size(), 248);
    target.read(in);
    expectSameFields(target, defaults);
}

TEST(CurrencyInfoTest, DefaultsAndText)
{
    const CCurrencyInfo info;
    EXPECT_EQ(info.id(), 0u);
    EXPECT_EQ(info.mt(), '_');
    EXPECT_EQ(info.flags(), 0x13Eu);  // bits 1, 2, 3, 4, 5 and 8
    EXPECT_EQ(info.format(), "%1");
    EXPECT_EQ(info.decimalSep(), ".");
    EXPECT_EQ(info.digitGroupType(), '_');
    EXPECT_EQ(std::string(info.toString(248).c_str()),
              "CurrencyInfo( id=0, alias=, mt=_, name=, fullName=, iso-code=, format=%1, active-flag=0, default=0, "
              "activate-date=, prec=0, prec-show=0, round=0, allw-tbl-crtn=1, allw-trn-crtn=1, allw-deposit=1, "
              "allw-p2p=1, use-rake=1, use-ratepoint=0, use-casino=0, act-afflt=1, real-mt=0, allowed-mt=0, "
              "play-mt=0, custom-mt=0, allw-cnv-pref=0, allw-pl-rej-lim=0, scnd-prz-mt=0, use-sys-locale=0, "
              "decimal-sep=., digit-group-sep=, digit-group-type=_, only-for-exchange=0, display-money-type=0 )");

    const std::string sample = sampleCurrency().toString(248).c_str();
    EXPECT_NE(sample.find("id=7, alias=eur, mt=A, name=Euro,"), std::string::npos);
    EXPECT_NE(sample.find("active-flag=1, default=1,"), std::string::npos);
    EXPECT_NE(sample.find("real-mt=1,"), std::string::npos);
    EXPECT_NE(sample.find("round=-3,"), std::string::npos);
    EXPECT_NE(sample.find("digit-group-type=A, only-for-exchange=0, display-money-type=1 )"), std::string::npos);
}

TEST(CurrencyInfoTest, TextEscapesOddLetters)
{
    CCurrencyInfo info;
    info.setMt(0);
    info.setDigitGroupType(static_cast<signed char>(0xE9));
    // A raw zero byte would end the text at c_str(), so it prints as an escape; 0xE9 is negative
    // as a signed char and must still print as two hex digits.
    const std::string text = info.toString(248).c_str();
    EXPECT_NE(text.find("mt=\\0,"), std::string::npos);
    EXPECT_NE(text.find("digit-group-type=\\xE9,"), std::string::npos);
}

TEST(CurrencyInfoTest, InterserverRecordIsTheSameRecord)
{
    Poker::CInterserverCurrencyCacheCurrencyInfo info;
    EXPECT_EQ(info.mt(), '_');
    const Poker::ISerializable& asRecord = info;
    // An equal size means that this type puts no extra bytes on the wire.
    EXPECT_EQ(asRecord.size(248), CCurrencyInfo().size(248));
}

}  // namespace

}  // namespace zad_currency_info_test
