#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "base/exception.h"
#include "base/string_utf8.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_encoding_test
{

using namespace zad::base;

namespace
{

std::string bytesOf(const CStringUtf8& s)
{
    return std::string(s.c_str(), s.size());
}

struct EncodingCase
{
    std::string bytes;
    bool wellFormed;
    std::optional<std::uint32_t> codePoint;  // empty: decoding raises
    std::optional<std::u16string> units;     // empty: the conversion to UTF-16 raises
    bool roundTrips;                         // units converted back give the same bytes
};

const EncodingCase kCases[] = {
    {"\xC0\x80", true, 0u, std::u16string(1, u'\0'), false},
    {"\xE0\x80\x80", true, 0u, std::u16string(1, u'\0'), false},
    {"\xED\xA0\x80", true, 0xD800u, std::u16string(1, char16_t(0xD800)), false},
    {"\xF4\x90\x80\x80", true, 0x110000u, std::nullopt, false},
    {"\xF0\x9F\x98\x80", true, 0x1F600u, std::u16string{char16_t(0xD83D), char16_t(0xDE00)}, true},
    {"\xF4\x8F\xBF\xBF", true, 0x10FFFFu, std::u16string{char16_t(0xDBFF), char16_t(0xDFFF)}, true},
    {"\xE2\x82\xAC", true, 0x20ACu, std::u16string(1, char16_t(0x20AC)), true},
    {"A", true, 0x41u, std::u16string(u"A"), true},
    {"\xFD\xBF\xBF\xBF\xBF\xBF", true, 0x7FFFFFFFu, std::nullopt, false},
    {"\x80", false, std::nullopt, std::nullopt, false},
    {"\xFE", false, std::nullopt, std::nullopt, false},
    {"\xFF", false, std::nullopt, std::nullopt, false},
    {"\xE2\x82", false, std::nullopt, std::nullopt, false},
    {"\xC3\x28", false, std::nullopt, std::nullopt, false},
};

}  // namespace

TEST(Utf8Encoding, SequenceTable)
{
    for (const EncodingCase& c : kCases)
    {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(CStringUtf8::isValidUtf8(c.bytes.data(), c.bytes.size()), c.wellFormed);
        if (c.wellFormed)
            EXPECT_EQ(bytesOf(CStringUtf8(c.bytes.c_str(), c.bytes.size())), c.bytes);
        else
            EXPECT_THROW(CStringUtf8(c.bytes.c_str(), c.bytes.size()), EUtf8EncodingException);

        if (c.codePoint)
            EXPECT_EQ(decodeUtf8(c.bytes.c_str()), *c.codePoint);
        else
            EXPECT_THROW(decodeUtf8(c.bytes.c_str()), EUtf8EncodingException);

        CStringUtf8 s;
        s.append(c.bytes.c_str());
        std::u16string target = u"untouched";
        if (c.units)
        {
            EXPECT_EQ(s.toStdWString(), *c.units);
            s.toStdWStringInto(target);
            EXPECT_EQ(target, *c.units);
        }
        else
        {
            EXPECT_THROW(s.toStdWString(), EEncodingException);
            EXPECT_THROW(s.toStdWStringInto(target), EEncodingException);
            EXPECT_EQ(target, u"untouched");
        }
        if (c.roundTrips)
        {
            EXPECT_EQ(bytesOf(CStringUtf8(c.units->c_str())), c.bytes);
            CStringUtf8 assigned("before");
            assigned.assignUcs2(c.units->c_str());
            EXPECT_EQ(bytesOf(assigned), c.bytes);
            CStringUtf8 appended("<");
            appended.appendUcs2(c.units->c_str());
            EXPECT_EQ(bytesOf(appended), "<" + c.bytes);
        }
    }
}

TEST(Utf8Encoding, Ucs2ExceptionsAndMessages)
{
    CStringUtf8 s("\xF4\x90\x80\x80");
    try
    {
        s.toStdWString();
        FAIL() << "no exception";
    }
    catch (const EUcs2EncodingException& e)
    {
        EXPECT_STREQ(e.what(), "CStringUtf8: UCS-2 encoding error.");
    }
    try
    {
        CStringUtf8 bad;
        bad.append("\x80");
        bad.toStdWString();
        FAIL() << "no exception";
    }
    catch (const EUtf8EncodingException& e)
    {
        EXPECT_STREQ(e.what(), "CStringUtf8: UTF-8 encoding error.");
    }
}

TEST(Utf8Encoding, EncodeLengthsAndLimits)
{
    struct Case
    {
        std::uint32_t codePoint;
        std::string bytes;
    };
    const Case cases[] = {
        {0x0, std::string(1, '\0')},
        {0x7F, "\x7F"},
        {0x80, "\xC2\x80"},
        {0x7FF, "\xDF\xBF"},
        {0x800, "\xE0\xA0\x80"},
        {0xFFFF, "\xEF\xBF\xBF"},
        {0x10000, "\xF0\x90\x80\x80"},
        {0x1FFFFF, "\xF7\xBF\xBF\xBF"},
        {0x200000, "\xF8\x88\x80\x80\x80"},
        {0x3FFFFFF, "\xFB\xBF\xBF\xBF\xBF"},
        {0x4000000, "\xFC\x84\x80\x80\x80\x80"},
        {0x7FFFFFFF, "\xFD\xBF\xBF\xBF\xBF\xBF"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.codePoint);
        char out[6];
        const int n = encodeUtf8(c.codePoint, out);
        EXPECT_EQ(std::string(out, static_cast<std::size_t>(n)), c.bytes);
        EXPECT_EQ(utf8SequenceLength(c.codePoint), n);
        EXPECT_EQ(utf8LeadLength(static_cast<unsigned char>(c.bytes[0])), n);
        EXPECT_EQ(decodeUtf8(c.bytes.c_str()), c.codePoint);
    }

    CStringUtf8 s("x");
    s.appendUcs4(0x7FFFFFFF);
    EXPECT_EQ(bytesOf(s), "x\xFD\xBF\xBF\xBF\xBF\xBF");
    try
    {
        s.appendUcs4(0x80000000u);
        FAIL() << "no exception";
    }
    catch (const EUcs4EncodingException& e)
    {
        EXPECT_STREQ(e.what(), "CStringUtf8: UCS-4 encoding error.");
    }
    EXPECT_EQ(bytesOf(s), "x\xFD\xBF\xBF\xBF\xBF\xBF");
    EXPECT_THROW(utf8SequenceLength(0xFFFFFFFFu), EUcs4EncodingException);
}

TEST(Utf8Encoding, BadUtf16LeavesTheStringUnchanged)
{
    const std::u16string bad[] = {
        {char16_t(0xD800), u'A'},
        {char16_t(0xDC00)},
        {u'a', char16_t(0xDBFF)},
        {char16_t(0xDC00), char16_t(0xD800)},
    };
    for (const std::u16string& units : bad)
    {
        CStringUtf8 s("unchanged");
        EXPECT_THROW(s.assignUcs2(units.c_str()), EUcs2EncodingException);
        EXPECT_EQ(s, "unchanged");
        EXPECT_THROW(s.appendUcs2(units.c_str()), EUcs2EncodingException);
        EXPECT_EQ(s, "unchanged");
        EXPECT_THROW(CStringUtf8{units.c_str()}, EUcs2EncodingException);
    }
    EXPECT_EQ(decodeUtf16(u"\xD83D\xDE00"), 0x1F600u);
    EXPECT_EQ(decodeUtf16(u"z"), static_cast<std::uint32_t>('z'));
}

TEST(Utf8Encoding, WideTextSizesAndZeroUnits)
{
    // A long wide text takes an exact-size buffer on assignment and doubles on append.
    const std::u16string wide(30, u'\x00E9');
    CStringUtf8 s;
    s.assignUcs2(wide.c_str());
    EXPECT_EQ(s.size(), 60u);
    EXPECT_EQ(s.capacity(), 61u);
    s.appendUcs2(u"!");
    EXPECT_EQ(s.capacity(), 122u);
    EXPECT_EQ(s.length(), 31u);

    const CStringUtf8 withZero("a\0\xC3\xA9", 4);
    const std::u16string units = withZero.toStdWString();
    ASSERT_EQ(units.size(), 3u);
    EXPECT_EQ(units[0], u'a');
    EXPECT_EQ(units[1], u'\0');
    EXPECT_EQ(units[2], char16_t(0xE9));

    EXPECT_TRUE(CStringUtf8(u"").empty());
    EXPECT_EQ(CStringUtf8(u"h\x00E9llo"), "h\xC3\xA9llo");
}

}  // namespace zad_encoding_test
