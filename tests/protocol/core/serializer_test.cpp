#include <gtest/gtest.h>

#include <climits>
#include <sstream>
#include <string>

#include "base/exception.h"
#include "protocol/core/as_serializer.h"
#include "protocol/core/list_specific_serializer.h"
#include "protocol/core/serializer.h"
#include "protocol/core/var_int_serializer.h"
#include "tests/protocol/core/test_catalogue.h"
#include "tests/protocol/core/wire_helpers.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace Poker::zad_serializer_test
{
namespace
{

using test::Bytes;
using test::hex;
using zad::base::CStringUtf8;

template <typename S, typename T>
Bytes bytesOf(const S& serializer, const T& value, std::uint32_t version = 248)
{
    return test::written(version, [&](COutStream& out) { serializer.write(out, value); });
}

struct ReadResult
{
    bool failed;
    std::uint32_t consumed;
};

template <typename S, typename T>
ReadResult readInto(const S& serializer, const Bytes& bytes, T& target, std::uint32_t version = 248)
{
    CInStream in(bytes.data(), bytes.size(), version);
    serializer.read(in, target);
    return {in.failed(), in.bytesRead()};
}

// Writes, sizes and reads back one value; the bytes must be `expected`.
template <typename S, typename T>
void checkWire(const S& serializer, const T& value, const Bytes& expected)
{
    SCOPED_TRACE(hex(expected));
    const Bytes bytes = bytesOf(serializer, value);
    EXPECT_EQ(hex(bytes), hex(expected));
    EXPECT_EQ(serializer.size(value, 248), expected.size());
    T back{};
    const ReadResult result = readInto(serializer, bytes, back);
    EXPECT_FALSE(result.failed);
    EXPECT_EQ(result.consumed, expected.size());
    EXPECT_EQ(back, value);
}

TEST(CoreSerializers, FixedWidthValuesAreLittleEndian)
{
    checkWire(CSerializer<int>::instance(), 0x12345678, {0x78, 0x56, 0x34, 0x12});
    checkWire(CSerializer<int>::instance(), -1, {0xFF, 0xFF, 0xFF, 0xFF});
    checkWire(CSerializer<int>::instance(), INT_MIN, {0x00, 0x00, 0x00, 0x80});
    checkWire(CSerializer<unsigned int>::instance(), 0xFFFFFFFEu, {0xFE, 0xFF, 0xFF, 0xFF});
    checkWire(CSerializer<short>::instance(), short(-2), {0xFE, 0xFF});
    checkWire(CSerializer<unsigned short>::instance(), static_cast<unsigned short>(0xABCD), {0xCD, 0xAB});
    checkWire(CSerializer<char>::instance(), 'A', {0x41});
    checkWire(CSerializer<unsigned char>::instance(), static_cast<unsigned char>(200), {0xC8});
    checkWire(CSerializer<bool>::instance(), true, {0x01});
    checkWire(CSerializer<bool>::instance(), false, {0x00});
    checkWire(CSerializer<double>::instance(), 1.0, {0, 0, 0, 0, 0, 0, 0xF0, 0x3F});
    checkWire(CSerializer<double>::instance(), -2.5, {0, 0, 0, 0, 0, 0, 0x04, 0xC0});
    checkWire(CListSpecificSerializer<int>::instance(), -2, {0xFE, 0xFF, 0xFF, 0xFF});
    checkWire(CListSpecificSerializer<unsigned int>::instance(), 1u, {0x01, 0x00, 0x00, 0x00});
}

TEST(CoreSerializers, AnyNonZeroByteReadsAsTrue)
{
    for (std::uint8_t byte : {0x01, 0x02, 0x80, 0xFF})
    {
        bool value = false;
        readInto(CSerializer<bool>::instance(), Bytes{byte}, value);
        EXPECT_TRUE(value) << int(byte);
        bool narrowed = false;
        readInto(CAsSerializer<bool, char>::instance(), Bytes{byte}, narrowed);
        EXPECT_TRUE(narrowed) << int(byte);
    }
}

TEST(CoreSerializers, CompactAmountExamples)
{
    const auto& amounts = CSerializer<long long>::instance();
    checkWire(amounts, 5LL, {0x05});
    checkWire(amounts, -5LL, {0x25});
    checkWire(amounts, 100LL, {0x44, 0x03, 0x00});
    checkWire(amounts, 1000000LL, {0x40, 0x12, 0x7A});
    checkWire(amounts, 0LL, {0x00});
    checkWire(amounts, -1LL, {0x21});
    checkWire(amounts, 0x200000LL, {0x80, 0x00, 0x00, 0x01, 0x00});
    checkWire(amounts, LLONG_MIN, {0xE0, 0, 0, 0, 0, 0, 0, 0, 0x04});
    checkWire(amounts, LLONG_MAX, {0xDF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x03});
    checkWire(CListSpecificSerializer<long long>::instance(), 100LL, {0x44, 0x03, 0x00});
}

TEST(CoreSerializers, CompactAmountSizesRoundTrip)
{
    struct Case
    {
        long long value;
        std::uint32_t size;
    };
    const Case cases[] = {{0, 1},          {-1, 1},        {31, 1},          {32, 3},       {-32, 3},
                          {0x1FFFFF, 3},   {0x200000, 5},  {1LL << 37, 9},   {LLONG_MIN, 9}, {LLONG_MAX, 9},
                          {-0x1FFFFF, 3},  {-0x200000, 5}, {0x1FFFFFFFFFLL, 5}};
    const auto& amounts = CSerializer<long long>::instance();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value);
        const Bytes bytes = bytesOf(amounts, c.value);
        EXPECT_EQ(bytes.size(), c.size);
        EXPECT_EQ(amounts.size(c.value, 248), c.size);
        long long back = 12345;
        EXPECT_FALSE(readInto(amounts, bytes, back).failed);
        EXPECT_EQ(back, c.value);
    }
}

TEST(CoreSerializers, CompactHeaderWithOnlyTheSignReadsAsZero)
{
    long long value = 99;
    readInto(CSerializer<long long>::instance(), Bytes{0x20}, value);
    EXPECT_EQ(value, 0);
}

TEST(CoreSerializers, NarrowedValuesKeepTheLowBits)
{
    struct IntCase
    {
        int value;
        Bytes wire;
        int back;
    };
    const IntCase asChar[] = {{300, {0x2C}, 44}, {-1, {0xFF}, -1}, {127, {0x7F}, 127}, {128, {0x80}, -128}};
    for (const IntCase& c : asChar)
    {
        const auto& s = CAsSerializer<int, char>::instance();
        EXPECT_EQ(hex(bytesOf(s, c.value)), hex(c.wire));
        EXPECT_EQ(s.size(c.value, 248), 1u);
        int back = 0;
        readInto(s, c.wire, back);
        EXPECT_EQ(back, c.back);
    }
    const IntCase asShort[] = {{-2, {0xFE, 0xFF}, -2}, {70000, {0x70, 0x11}, 4464}, {0x8000, {0x00, 0x80}, -32768}};
    for (const IntCase& c : asShort)
    {
        const auto& s = CAsSerializer<int, short>::instance();
        EXPECT_EQ(hex(bytesOf(s, c.value)), hex(c.wire));
        EXPECT_EQ(s.size(c.value, 248), 2u);
        int back = 0;
        readInto(s, c.wire, back);
        EXPECT_EQ(back, c.back);
    }

    struct UIntCase
    {
        unsigned int value;
        Bytes wire;
        unsigned int back;
    };
    for (const UIntCase& c : {UIntCase{0x1FF, {0xFF}, 0xFF}, UIntCase{0x80, {0x80}, 0x80}})
    {
        const auto& s = CAsSerializer<unsigned int, unsigned char>::instance();
        EXPECT_EQ(hex(bytesOf(s, c.value)), hex(c.wire));
        unsigned int back = 0;
        readInto(s, c.wire, back);
        EXPECT_EQ(back, c.back);
    }
    for (const UIntCase& c : {UIntCase{0x12345, {0x45, 0x23}, 0x2345}, UIntCase{0xFFFF, {0xFF, 0xFF}, 0xFFFF}})
    {
        const auto& s = CAsSerializer<unsigned int, unsigned short>::instance();
        EXPECT_EQ(hex(bytesOf(s, c.value)), hex(c.wire));
        unsigned int back = 0;
        readInto(s, c.wire, back);
        EXPECT_EQ(back, c.back);
    }
    checkWire(CAsSerializer<unsigned int, unsigned int>::instance(), 0xDEADBEEFu, {0xEF, 0xBE, 0xAD, 0xDE});
    checkWire(CAsSerializer<bool, char>::instance(), true, {0x01});
}

TEST(CoreSerializers, VarintForms)
{
    const auto& u32 = CVarUIntMSBSerializer<unsigned int>::instance();
    checkWire(u32, 0u, {0x00});
    checkWire(u32, 127u, {0x7F});
    checkWire(u32, 128u, {0x80, 0x01});
    checkWire(u32, 300u, {0xAC, 0x02});
    checkWire(u32, 0x3FFFu, {0xFF, 0x7F});
    checkWire(u32, 0x4000u, {0x80, 0x80, 0x01});
    checkWire(u32, 0xFFFFFFFFu, {0xFF, 0xFF, 0xFF, 0xFF, 0x0F});

    const auto& u64 = CVarUIntMSBSerializer<unsigned long long>::instance();
    checkWire(u64, 0ULL, {0x00});
    checkWire(u64, 0xFFFFFFFFULL, {0xFF, 0xFF, 0xFF, 0xFF, 0x0F});
    checkWire(u64, ULLONG_MAX, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01});
}

TEST(CoreSerializers, ZigZagForms)
{
    const auto& s32 = CVarSignIntMSBSerializer<int, unsigned int>::instance();
    checkWire(s32, 0, {0x00});
    checkWire(s32, -1, {0x01});
    checkWire(s32, 1, {0x02});
    checkWire(s32, -2, {0x03});
    checkWire(s32, -64, {0x7F});
    checkWire(s32, 64, {0x80, 0x01});
    checkWire(s32, INT_MAX, {0xFE, 0xFF, 0xFF, 0xFF, 0x0F});
    checkWire(s32, INT_MIN, {0xFF, 0xFF, 0xFF, 0xFF, 0x0F});

    const auto& s64 = CVarSignIntMSBSerializer<long long, unsigned long long>::instance();
    checkWire(s64, -2LL, {0x03});
    checkWire(s64, LLONG_MIN, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01});
    checkWire(s64, LLONG_MAX, {0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01});
}

TEST(CoreSerializers, EndlessVarintFailsTheStream)
{
    const Bytes run(12, 0x80);
    unsigned int value32 = 42;
    ReadResult r = readInto(CVarUIntMSBSerializer<unsigned int>::instance(), run, value32);
    EXPECT_TRUE(r.failed);
    EXPECT_EQ(r.consumed, 5u);
    EXPECT_EQ(value32, 42u);

    unsigned long long value64 = 42;
    r = readInto(CVarUIntMSBSerializer<unsigned long long>::instance(), run, value64);
    EXPECT_TRUE(r.failed);
    EXPECT_EQ(r.consumed, 10u);
    EXPECT_EQ(value64, 42u);

    int signed32 = 42;
    EXPECT_TRUE(readInto(CVarSignIntMSBSerializer<int, unsigned int>::instance(), run, signed32).failed);
    EXPECT_EQ(signed32, 42);
    long long signed64 = 42;
    EXPECT_TRUE(
        readInto(CVarSignIntMSBSerializer<long long, unsigned long long>::instance(), run, signed64).failed);
    EXPECT_EQ(signed64, 42);

    // Five bytes still continuing is one too many for 32 bits; a sixth for 64 bits is fine.
    const Bytes five{0x80, 0x80, 0x80, 0x80, 0x80, 0x01};
    EXPECT_TRUE(readInto(CVarUIntMSBSerializer<unsigned int>::instance(), five, value32).failed);
    EXPECT_FALSE(readInto(CVarUIntMSBSerializer<unsigned long long>::instance(), five, value64).failed);
    EXPECT_EQ(value64, 1ULL << 35);

    // The last group may hold only the bits left of the width: 4 for 32 bits, 1 for 64.
    const struct
    {
        Bytes bytes;
        bool failed32;
        bool failed64;
    } last[] = {
        {{0xFF, 0xFF, 0xFF, 0xFF, 0x0F}, false, false},
        {{0x80, 0x80, 0x80, 0x80, 0x10}, true, false},
        {{0x80, 0x80, 0x80, 0x80, 0x7F}, true, false},
        {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}, true, false},
        {{0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x02}, true, true},
    };
    for (const auto& c : last)
    {
        value32 = 42;
        value64 = 42;
        EXPECT_EQ(readInto(CVarUIntMSBSerializer<unsigned int>::instance(), c.bytes, value32).failed, c.failed32);
        EXPECT_EQ(readInto(CVarUIntMSBSerializer<unsigned long long>::instance(), c.bytes, value64).failed,
                  c.failed64);
        if (c.failed32)
        {
            EXPECT_EQ(value32, 42u);
        }
        if (c.failed64)
        {
            EXPECT_EQ(value64, 42u);
        }
    }
    value64 = 0;
    readInto(CVarUIntMSBSerializer<unsigned long long>::instance(),
             Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}, value64);
    EXPECT_EQ(value64, ~0ULL);
}

TEST(CoreSerializers, VarintCutShortLeavesTheTarget)
{
    unsigned int value = 42;
    const ReadResult r = readInto(CVarUIntMSBSerializer<unsigned int>::instance(), Bytes{0x80, 0x80}, value);
    EXPECT_TRUE(r.failed);
    EXPECT_EQ(value, 42u);
}

// Every serializer: a read on data that ends too early fails the stream and leaves the target.
TEST(CoreSerializers, ShortDataLeavesTargetsUnchanged)
{
    const Bytes three{0x11, 0x22, 0x33};
    int i = 7;
    EXPECT_TRUE(readInto(CSerializer<int>::instance(), three, i).failed);
    EXPECT_EQ(i, 7);
    double d = 1.5;
    EXPECT_TRUE(readInto(CSerializer<double>::instance(), three, d).failed);
    EXPECT_EQ(d, 1.5);
    short s = 3;
    EXPECT_TRUE(readInto(CSerializer<short>::instance(), Bytes{0x01}, s).failed);
    EXPECT_EQ(s, 3);
    bool b = true;
    EXPECT_TRUE(readInto(CSerializer<bool>::instance(), Bytes{}, b).failed);
    EXPECT_TRUE(b);
    long long amount = 77;
    EXPECT_TRUE(readInto(CSerializer<long long>::instance(), Bytes{0xC0, 1, 2, 3}, amount).failed);
    EXPECT_EQ(amount, 77);
    int narrowed = 8;
    EXPECT_TRUE(readInto(CAsSerializer<int, short>::instance(), Bytes{0x01}, narrowed).failed);
    EXPECT_EQ(narrowed, 8);
    CStringUtf8 text("kept");
    EXPECT_TRUE(readInto(CSerializer<CStringUtf8>::instance(), Bytes{0x05, 0x00, 'a', 'b'}, text).failed);
    EXPECT_EQ(text, "kept");
    EXPECT_TRUE(readInto(CSerializer<CStringUtf8>::instance(), Bytes{0x05}, text).failed);
    EXPECT_EQ(text, "kept");
    EXPECT_TRUE(readInto(CSerializer<CStringUtf8>::instance(), Bytes{0x00, 0x80, 0x01}, text).failed);
    EXPECT_EQ(text, "kept");
}

Bytes stringWire(const Bytes& prefix, std::size_t length, char fill)
{
    Bytes bytes = prefix;
    bytes.insert(bytes.end(), length, static_cast<std::uint8_t>(fill));
    return bytes;
}

TEST(CoreSerializers, StringPrefixes)
{
    const auto& strings = CSerializer<CStringUtf8>::instance();
    checkWire(strings, CStringUtf8(), {0x00, 0x00});
    checkWire(strings, CStringUtf8("abc"), {0x03, 0x00, 'a', 'b', 'c'});
    checkWire(strings, CStringUtf8("\xC3\xA9"), {0x02, 0x00, 0xC3, 0xA9});

    struct Case
    {
        std::size_t length;
        Bytes prefix;
    };
    const Case cases[] = {{0x7FFF, {0xFF, 0x7F}}, {0x8000, {0x00, 0x80, 0x01, 0x00}}, {0x8001, {0x01, 0x80, 0x01, 0x00}},
                          {0xFFFF, {0xFF, 0xFF, 0x01, 0x00}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.length);
        const std::string text(c.length, 'q');
        const CStringUtf8 value(text.c_str());
        const Bytes bytes = bytesOf(strings, value);
        EXPECT_EQ(bytes, stringWire(c.prefix, c.length, 'q'));
        EXPECT_EQ(strings.size(value, 248), c.length + c.prefix.size());
        CStringUtf8 back;
        EXPECT_FALSE(readInto(strings, bytes, back).failed);
        EXPECT_EQ(back, value);
    }
}

TEST(CoreSerializers, ReceivedStringEndsAtItsFirstZeroByte)
{
    // "ab", a zero, "cd", then an int field: the whole declared length is consumed.
    const Bytes bytes{0x05, 0x00, 'a', 'b', 0x00, 'c', 'd', 0x2A, 0x00, 0x00, 0x00};
    CInStream in(bytes.data(), bytes.size(), 248);
    CStringUtf8 text;
    CSerializer<CStringUtf8>::instance().read(in, text);
    int next = 0;
    CSerializer<int>::instance().read(in, next);
    EXPECT_FALSE(in.failed());
    EXPECT_EQ(text, "ab");
    EXPECT_EQ(text.size(), 2u);
    EXPECT_EQ(next, 42);
}

TEST(CoreSerializers, ReceivedStringMustBeUtf8)
{
    const auto& strings = CSerializer<CStringUtf8>::instance();
    for (const Bytes& bytes : {Bytes{0x02, 0x00, 0xC3, 0x28}, Bytes{0x01, 0x00, 0xE9}, Bytes{0x01, 0x00, 0xC3}})
    {
        SCOPED_TRACE(hex(bytes));
        CStringUtf8 text("before");
        EXPECT_THROW(readInto(strings, bytes, text), zad::base::EUtf8EncodingException);
        EXPECT_EQ(text, "before");
    }
}

TEST(CoreSerializers, OverlongReceivedStringKeepsTheCapAndFailsTheStream)
{
    const std::uint32_t declared = 2000001;
    Bytes bytes{static_cast<std::uint8_t>(0x8000 | (declared & 0x7FFF)), static_cast<std::uint8_t>((0x8000 | (declared & 0x7FFF)) >> 8),
                static_cast<std::uint8_t>(declared >> 15), static_cast<std::uint8_t>(declared >> 23)};
    bytes.insert(bytes.end(), declared, 'z');
    bytes.insert(bytes.end(), {0x2A, 0x00, 0x00, 0x00});

    CInStream in(bytes.data(), bytes.size(), 248);
    CStringUtf8 text;
    CSerializer<CStringUtf8>::instance().read(in, text);
    EXPECT_EQ(text.size(), 2000000u);
    EXPECT_TRUE(in.failed());
    // The last byte of the text is not taken for the next field.
    int next = -1;
    CSerializer<int>::instance().read(in, next);
    EXPECT_EQ(next, -1);
}

TEST(CoreSerializers, StringsReadFromStandardStreams)
{
    const std::string text(70000, 'w');
    std::stringstream buffer;
    {
        COutStream out(buffer, 248);
        CSerializer<CStringUtf8>::instance().write(out, CStringUtf8(text.c_str()));
        CSerializer<CStringUtf8>::instance().write(out, CStringUtf8("x\xC3\xA9"));
    }
    CInStream in(buffer, 248);
    CStringUtf8 first;
    CStringUtf8 second;
    CSerializer<CStringUtf8>::instance().read(in, first);
    CSerializer<CStringUtf8>::instance().read(in, second);
    EXPECT_FALSE(in.failed());
    EXPECT_EQ(first.size(), text.size());
    EXPECT_EQ(second, "x\xC3\xA9");
}

TEST(CoreSerializers, Texts)
{
    const std::uint32_t v = 248;
    EXPECT_EQ(CSerializer<int>::instance().toText(42, v), "[int] 42");
    EXPECT_EQ(CSerializer<int>::instance().toText(INT_MIN, v), "[int] -2147483648");
    EXPECT_EQ(CListSpecificSerializer<int>::instance().toText(-3, v), "[int] -3");
    EXPECT_EQ((CAsSerializer<int, char>::instance().toText(300, v)), "[int] 300");
    EXPECT_EQ((CAsSerializer<int, short>::instance().toText(-7, v)), "[int] -7");
    EXPECT_EQ((CVarSignIntMSBSerializer<int, unsigned int>::instance().toText(-1, v)), "[int] -1");
    EXPECT_EQ(CSerializer<unsigned int>::instance().toText(4294967295u, v), "[unsigned int] 4294967295");
    EXPECT_EQ(CListSpecificSerializer<unsigned int>::instance().toText(1u, v), "[unsigned int] 1");
    EXPECT_EQ((CAsSerializer<unsigned int, unsigned char>::instance().toText(9u, v)), "[unsigned int] 9");
    EXPECT_EQ(CVarUIntMSBSerializer<unsigned int>::instance().toText(300u, v), "[unsigned int] 300");
    EXPECT_EQ(CSerializer<short>::instance().toText(short(-5), v), "[short] -5");
    EXPECT_EQ(CSerializer<unsigned short>::instance().toText(static_cast<unsigned short>(65535), v),
              "[unsigned short] 65535");
    EXPECT_EQ(CSerializer<unsigned char>::instance().toText(static_cast<unsigned char>(200), v), "[unsigned char] 200");
    EXPECT_EQ(CSerializer<double>::instance().toText(0.1, v), "[double] 0.1");
    EXPECT_EQ(CVarUIntMSBSerializer<unsigned long long>::instance().toText(ULLONG_MAX, v),
              "[unsigned __int64] 18446744073709551615");
    EXPECT_EQ(CSerializer<long long>::instance().toText(-5LL, v), "-5");
    EXPECT_EQ(CListSpecificSerializer<long long>::instance().toText(LLONG_MIN, v), "-9223372036854775808");
    EXPECT_EQ((CVarSignIntMSBSerializer<long long, unsigned long long>::instance().toText(12LL, v)), "12");
    EXPECT_EQ(CSerializer<bool>::instance().toText(true, v), "true");
    EXPECT_EQ((CAsSerializer<bool, char>::instance().toText(false, v)), "false");
    EXPECT_EQ(CSerializer<char>::instance().toText('x', v), "x");
    EXPECT_EQ(CSerializer<char>::instance().toText('\0', v), "");
    EXPECT_EQ(CSerializer<char>::instance().toText(static_cast<char>(0xE9), v), "\\xE9");
    EXPECT_EQ(CSerializer<CStringUtf8>::instance().toText(CStringUtf8("h\xC3\xA9"), v), "h\xC3\xA9");
}

TEST(CoreSerializers, VersionGates)
{
    const auto& ints = CSerializer<int>::instance();
    struct Case
    {
        std::uint32_t version;
        std::uint32_t minVersion;
        bool travels;
    };
    const Case cases[] = {{232, 233, false}, {233, 233, true},        {0, 0, true},
                          {0, 186, false},   {0xFFFFFFFFu, 248, true}, {0xFFFFFFFFu, 0xFFFFFFFFu, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.version) + " / " + std::to_string(c.minVersion));
        const Bytes bytes = test::written(c.version, [&](COutStream& out) { ints.writeVersioned(out, 5, c.minVersion); });
        EXPECT_EQ(bytes.size(), c.travels ? 4u : 0u);

        const Bytes wire{0x09, 0x00, 0x00, 0x00};
        CInStream in(wire.data(), wire.size(), c.version);
        int value = 1;
        ints.readVersioned(in, value, -1, c.minVersion);
        EXPECT_EQ(value, c.travels ? 9 : -1);
        EXPECT_EQ(in.bytesRead(), c.travels ? 4u : 0u);
    }

    CStringUtf8 text("x");
    const Bytes wire{0x01, 0x00, 'y'};
    CInStream in(wire.data(), wire.size(), 232);
    CSerializer<CStringUtf8>::instance().readVersioned(in, text, CStringUtf8("default"), 233);
    EXPECT_EQ(text, "default");
    EXPECT_EQ(in.bytesRead(), 0u);
}

TEST(CoreSerializers, RecordsTravelAsTheirOwnForm)
{
    const auto& records = CSerializer<ISerializable>::instance();
    const test::CTestRecord record(300, "ab", 5);
    const Bytes bytes = test::written(248, [&](COutStream& out) { records.write(out, record); });
    EXPECT_EQ(hex(bytes), hex({0xAC, 0x02, 0x02, 0x00, 'a', 'b', 0x05}));
    EXPECT_EQ(records.size(record, 248), 7u);
    EXPECT_EQ(records.size(record, 232), 6u);
    EXPECT_EQ(records.toText(record, 248), "id=300 name=ab amount=5");
    EXPECT_EQ(CSerializerAsNonObject::instance().size(record, 248), 7u);

    test::CTestRecord back;
    CInStream in(bytes.data(), bytes.size(), 248);
    CSerializerAsNonObject::instance().read(in, back);
    EXPECT_TRUE(back == record);
}

TEST(CoreSerializers, RecordDefaultsAreCopiedForOldPeers)
{
    const auto& records = CSerializer<ISerializable>::instance();
    const test::CTestRecord defaults(1, "default", 99);
    const Bytes wire{0x02, 0x01, 0x00, 'n'};

    test::CTestRecord target(5, "before", 6);
    CInStream old(wire.data(), wire.size(), 232);
    records.readVersioned(old, target, defaults, 240);
    EXPECT_TRUE(target == defaults);
    EXPECT_EQ(old.bytesRead(), 0u);

    test::CTestRecord untouched(5, "before", 6);
    CInStream old2(wire.data(), wire.size(), 232);
    records.readVersionedNoDefault(old2, untouched, 240);
    EXPECT_TRUE(untouched == test::CTestRecord(5, "before", 6));

    test::CTestRecord received(5, "before", 6);
    CInStream current(wire.data(), wire.size(), 232);
    records.readVersionedNoDefault(current, received, 232);
    EXPECT_TRUE(received == test::CTestRecord(2, "n", test::CTestRecord::kOldPeerAmount));
}

}  // namespace
}  // namespace Poker::zad_serializer_test
