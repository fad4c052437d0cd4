/*
 * Checks the UTF-8 string class through its public calls, from buffer storage and checked
 * construction to appending, searching, slicing, comparing and hashing. Most groups walk a table
 * that pairs an input with the expected bytes, while small helpers build strings from unchecked
 * bytes, compare by size instead of by terminator, and scan the spare part of the buffer. Two ways
 * in are kept apart: constructing from text, assigning and initFromUTF8Range refuse ill-formed
 * text with an exception, whereas append takes bytes as they are. The last group uses the
 * unchecked way to get ill-formed strings and then walks over them.
 */
#include "base/string_utf8.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/exception.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_string_utf8_test
{

using zad::base::CStringUtf8;
using zad::base::EAnsiEncodingException;
using zad::base::EInvalidArgument;
using zad::base::EUtf8EncodingException;

namespace
{

// Goes through the unchecked range append, because the checked constructors would throw on the
// ill-formed samples this helper is meant to carry.
CStringUtf8 raw(const std::string& bytes)
{
    CStringUtf8 s;
    s.append(bytes.data(), bytes.data() + bytes.size());
    return s;
}

std::string bytesOf(const CStringUtf8& s)
{
    // The explicit size keeps zero bytes inside the text, which a conversion from the bare pointer
    // would cut off.
    return std::string(s.c_str(), s.size());
}

// Every byte between the terminator and the end of the buffer is zero.
bool tailIsZero(const CStringUtf8& s)
{
    // Starts at size(), so the terminator itself is checked too. Capacity counts the terminator,
    // so the last index read still lies inside the buffer.
    for (std::size_t i = s.size(); i < s.capacity(); ++i)
    {
        if (s.c_str()[i] != 0)
            return false;
    }
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Storage

TEST(StringUtf8Storage, ShortTextsStayInlineAndGrowthDoubles)
{
    CStringUtf8 s;
    EXPECT_TRUE(s.isInline());
    EXPECT_EQ(s.capacity(), 20u);
    // 19 characters plus the terminator fill the 20 inline bytes exactly, the last size that needs
    // no heap block.
    for (int i = 0; i < 19; ++i) s.append("x");
    EXPECT_TRUE(s.isInline());
    EXPECT_EQ(s.capacity(), 20u);
    EXPECT_EQ(s.size(), 19u);

    // The 20th character needs 21 bytes, one more than fits, so the capacity doubles from 20 to 40
    // and the text moves to the heap.
    s.append("y");
    EXPECT_FALSE(s.isInline());
    EXPECT_EQ(s.capacity(), 40u);
    EXPECT_EQ(bytesOf(s), std::string(19, 'x') + "y");
    EXPECT_TRUE(tailIsZero(s));
}

TEST(StringUtf8Storage, CopiesAreExactSizeThenDouble)
{
    struct Case
    {
        std::size_t length;
        // Length plus one for the terminator, but not less than the 20 inline bytes.
        std::size_t copyCapacity;
        std::size_t afterOneMore;
    };
    // For length 25 the copy takes 26 bytes. One more character needs 27, so the capacity doubles
    // to 52. Length 19 still fits inline with 20 and jumps to 40, while length 0 has room for the
    // extra character and stays at 20.
    const Case cases[] = {
        {0, 20, 20}, {19, 20, 40}, {20, 21, 42}, {25, 26, 52}, {40, 41, 82},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.length);
        const CStringUtf8 original(std::string(c.length, 'a').c_str());
        CStringUtf8 copy(original);
        EXPECT_EQ(copy.capacity(), c.copyCapacity);
        EXPECT_EQ(copy, original);
        copy.append("b");
        EXPECT_EQ(copy.capacity(), c.afterOneMore);
        EXPECT_EQ(copy.size(), c.length + 1);
    }
}

TEST(StringUtf8Storage, AssignmentReusesTheBufferAndNeverShrinks)
{
    CStringUtf8 s(std::string(100, 'q').c_str());
    const std::size_t capacity = s.capacity();
    // Kept to prove reuse by address: equal capacity alone would not rule out a new block of the
    // same size.
    const char* buffer = s.c_str();

    s = "";
    EXPECT_TRUE(s.empty());
    EXPECT_EQ(s.capacity(), capacity);
    EXPECT_EQ(s.c_str(), buffer);
    // The buffer held 100 letters a moment ago, so writing only a terminator would fail here.
    // Assignment has to zero what the shorter text no longer covers.
    EXPECT_TRUE(tailIsZero(s));

    s = "short";
    EXPECT_EQ(s.c_str(), buffer);
    EXPECT_EQ(s, "short");
    EXPECT_TRUE(tailIsZero(s));

    // A larger text takes an exact-size block, no doubling.
    s = std::string(150, 'r').c_str();
    // 150 characters plus the terminator. Doubling the 101 bytes held before would have given 202.
    EXPECT_EQ(s.capacity(), 151u);
    EXPECT_TRUE(tailIsZero(s));
}

TEST(StringUtf8Storage, ByteCountConstructorReservesRoom)
{
    // The cast selects the constructor that takes a byte count. A request below the inline size
    // still yields the full 20 bytes.
    CStringUtf8 small(std::size_t(10));
    EXPECT_TRUE(small.isInline());
    EXPECT_EQ(small.capacity(), 20u);
    CStringUtf8 big(std::size_t(256));
    EXPECT_TRUE(big.empty());
    EXPECT_EQ(big.capacity(), 256u);
    // The requested count includes the terminator, so 255 characters are the most that fit in 256
    // bytes without growth.
    big.append(std::string(255, 'z').c_str());
    EXPECT_EQ(big.capacity(), 256u);
    // A plain 0 could also convert to a null pointer, so the type is spelled out here as well.
    CStringUtf8 none(std::size_t(0));
    EXPECT_TRUE(none.empty());
    EXPECT_STREQ(none.c_str(), "");
}

TEST(StringUtf8Storage, ClearKeepsCapacityAndZeroes)
{
    CStringUtf8 s(std::string(30, 'c').c_str());
    s.clear();
    EXPECT_TRUE(s.empty());
    // 30 characters plus the terminator: the block from construction is kept.
    EXPECT_EQ(s.capacity(), 31u);
    EXPECT_TRUE(tailIsZero(s));
}

TEST(StringUtf8Storage, AssigningPiecesOfItself)
{
    CStringUtf8 s("hello world, long enough for the heap");
    s = s;
    EXPECT_EQ(s, "hello world, long enough for the heap");
    // The source is the string's own buffer, so assignment must not clear or release it before the
    // bytes have been read.
    s = s.c_str();
    EXPECT_EQ(s, "hello world, long enough for the heap");
    // Source and destination overlap, shifted by 6 bytes, so the copy has to work for overlapping
    // ranges. The text gets 6 bytes shorter and the freed bytes must become zero.
    s = s.c_str() + 6;
    EXPECT_EQ(s, "world, long enough for the heap");
    EXPECT_TRUE(tailIsZero(s));
    // Offset 7 of "world, long enough" is the l of "long", and the count of 4 ends the piece
    // inside the old text.
    s.assign(s.c_str() + 7, 4);
    EXPECT_EQ(s, "long");

    // Appending itself, inline to heap and heap to a larger heap block.
    std::string expected = "abcdefghijklmno";
    CStringUtf8 t(expected.c_str());
    // The length goes from 15 to 30, 60 and 120. Whenever the buffer grows, the source lies in the
    // block being replaced, so its bytes must be copied before that block goes away.
    for (int i = 0; i < 3; ++i)
    {
        t += t;
        expected += expected;
        EXPECT_EQ(bytesOf(t), expected);
    }
    // Appends the last 20 of the 120 characters, giving 140. The source ends at the very
    // terminator that the append overwrites, so its length has to be fixed beforehand.
    t.append(t.c_str() + 100);
    expected += expected.substr(100);
    EXPECT_EQ(bytesOf(t), expected);
    t.append(t.begin(), t.end());
    expected += expected;
    EXPECT_EQ(bytesOf(t), expected);
}

TEST(StringUtf8Storage, MovesLeaveAnEmptyString)
{
    CStringUtf8 inlineText("short");
    // Inline bytes live inside the object, so there is no block to hand over. The source still has
    // to be emptied explicitly.
    CStringUtf8 moved(std::move(inlineText));
    EXPECT_EQ(moved, "short");
    EXPECT_TRUE(inlineText.empty());  // NOLINT(bugprone-use-after-move)

    CStringUtf8 heapText(std::string(50, 'h').c_str());
    CStringUtf8 target("x");
    target = std::move(heapText);
    EXPECT_EQ(target.size(), 50u);
    EXPECT_TRUE(heapText.empty());  // NOLINT(bugprone-use-after-move)
    // A moved-from string must be a working empty string and not merely destructible.
    heapText.append("still usable");
    EXPECT_EQ(heapText, "still usable");
}

// ---------------------------------------------------------------------------------------------
// Checked entry

TEST(StringUtf8Entry, IllFormedTextIsRefusedAndChangesNothing)
{
    // In order: a lead byte followed by a plain character, a continuation byte on its own, two
    // bytes that never occur in UTF-8, and a three-byte and a four-byte sequence that each lack
    // their last byte.
    const char* bad[] = {"\xC3\x28", "\x80", "abc\xFE", "\xFF", "x\xE2\x82", "\xF0\x9F\x98"};
    for (const char* text : bad)
    {
        SCOPED_TRACE(text);
        // The braces matter: with parentheses the statement would declare a variable named text
        // instead of building a string from it.
        EXPECT_THROW(CStringUtf8{text}, EUtf8EncodingException);
        EXPECT_THROW(CStringUtf8(text, std::strlen(text)), EUtf8EncodingException);

        // 40 characters force a heap block, so the address compared below would reveal a
        // reallocation during a refused assignment.
        CStringUtf8 s(std::string(40, 'k').c_str());
        const char* buffer = s.c_str();
        EXPECT_THROW(s = text, EUtf8EncodingException);
        EXPECT_THROW(s.assign(text, std::strlen(text)), EUtf8EncodingException);
        EXPECT_THROW(s.initFromUTF8Range(text, text + std::strlen(text)), EUtf8EncodingException);
        // Text on the left of + becomes the start of a new string and is checked, unlike C text on
        // the right.
        EXPECT_THROW((text + s), EUtf8EncodingException);
        EXPECT_EQ(s, std::string(40, 'k').c_str());
        // Same content at the same address: the check has to finish before the first byte of the
        // old text is touched.
        EXPECT_EQ(s.c_str(), buffer);

        // The raw appenders take the bytes as they are.
        CStringUtf8 r("<");
        r.append(text);
        EXPECT_EQ(bytesOf(r), std::string("<") + text);
    }
}

TEST(StringUtf8Entry, NullAndEmbeddedZeroes)
{
    // The typed variables choose between the narrow and the wide constructor, which a bare nullptr
    // would not do.
    const char* nullText = nullptr;
    EXPECT_TRUE(CStringUtf8(nullText).empty());
    const char16_t* nullWide = nullptr;
    EXPECT_TRUE(CStringUtf8(nullWide).empty());

    const CStringUtf8 s("ab\0", 3);
    // size counts the stored bytes, including the embedded zero, while length counts characters
    // and stops at the first zero.
    EXPECT_EQ(s.size(), 3u);
    EXPECT_EQ(s.length(), 2u);

    // A cut check: the last sequence must end exactly at the range's end.
    EXPECT_THROW(CStringUtf8("\xE2\x82\xAC", 2), EUtf8EncodingException);
    EXPECT_EQ(CStringUtf8("\xE2\x82\xAC", 3).length(), 1u);
}

TEST(StringUtf8Entry, RangeStopsAtZeroAndChecksItsBounds)
{
    const char text[] = "abc\0def";
    // The array has 8 bytes and the range leaves out its terminator, so the 7 remaining bytes hold
    // a zero in the middle. The string ends there and "def" is dropped.
    const CStringUtf8 s(text, text + sizeof text - 1);
    EXPECT_EQ(s, "abc");
    EXPECT_EQ(s.size(), 3u);

    const char euro[] = "a\xE2\x82\xAC";
    EXPECT_EQ(CStringUtf8(euro, euro + 4).size(), 4u);
    // A sequence cut by the end of the range is refused: nothing past the range is read.
    EXPECT_THROW(CStringUtf8(euro, euro + 2), EUtf8EncodingException);

    CStringUtf8 target("keep");
    // Caught by hand instead of with EXPECT_THROW because the message text is part of what is
    // checked.
    try
    {
        target.initFromUTF8Range(euro + 2, euro);
        FAIL() << "no exception";
    }
    catch (const EInvalidArgument& e)
    {
        EXPECT_STREQ(e.what(), "CStringUtf8::initFromUTF8Range: startUtf8>endUtf8");
    }
    EXPECT_EQ(target, "keep");
    // Equal bounds are a valid empty range. Only a start beyond the end is refused.
    EXPECT_TRUE(CStringUtf8(euro, euro).empty());
}

// ---------------------------------------------------------------------------------------------
// Appending

TEST(StringUtf8Append, AsciiAndCharacters)
{
    CStringUtf8 s("n=");
    s.appendAscii('A');
    EXPECT_EQ(s, "n=A");
    EXPECT_THROW(s.appendAscii('\0'), EAnsiEncodingException);
    // As a signed char 0xC3 is negative, so a test that only looked for values above 127 would let
    // it through.
    EXPECT_THROW(s.appendAscii(static_cast<char>(0xC3)), EAnsiEncodingException);
    EXPECT_THROW(s + '\0', EAnsiEncodingException);
    EXPECT_THROW(s + static_cast<char>(200), EAnsiEncodingException);
    // The refused appends left no partial result behind.
    EXPECT_EQ(s, "n=A");
    EXPECT_EQ(s + '!', "n=A!");

    struct Case
    {
        const char* source;
        const char* appended;
    };
    // At most one character is taken from the front: of the euro sign followed by "rest", just its
    // three bytes. Ill-formed input adds nothing and raises nothing. The last literal is split
    // because the letter a would otherwise be read as another digit of the hex escape.
    const Case cases[] = {
        {"\xE2\x82\xACrest", "\xE2\x82\xAC"},
        {"zrest", "z"},
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
        {"\x80\x80", ""},
        {"\xFE", ""},
        {"\xE2\x82", ""},  // cut by the terminator
        {"\xE2"
         "a",
         ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.source);
        CStringUtf8 t;
        t.appendUtf8Char(c.source);
        EXPECT_EQ(bytesOf(t), c.appended);
    }
}

TEST(StringUtf8Append, XmlEscaping)
{
    struct Case
    {
        const char* text;
        const char* escaped;
    };
    // Besides the markup characters and the double quote, line feed and carriage return become
    // decimal references, 10 and 13. Tab, apostrophe and non-ASCII characters pass unchanged.
    const Case cases[] = {
        {"a<b & 'c'", "a&lt;b &amp; 'c'"},
        {"\"q\">", "&quot;q&quot;&gt;"},
        {"l1\nl2\r\tend", "l1&#10;l2&#13;\tend"},
        {"", ""},
        {"plain \xC3\xA9t\xC3\xA9", "plain \xC3\xA9t\xC3\xA9"},
        {"&&", "&amp;&amp;"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        // The bracket shows that the escaped text is added after the existing content and does not
        // replace it.
        CStringUtf8 s("[");
        s.appendXmlEscaped(CStringUtf8(c.text));
        EXPECT_EQ(bytesOf(s), std::string("[") + c.escaped);
    }
    CStringUtf8 self("<&>");
    // The string grows while it is being read, so only the three original characters may be
    // escaped. Following the moving end would escape its own output again.
    self.appendXmlEscaped(self);
    EXPECT_EQ(self, "<&>&lt;&amp;&gt;");
}

TEST(StringUtf8Append, DecimalStreaming)
{
    CStringUtf8 s("n=");
    // No separator is put between values, so 7 and 42 read as 742.
    s << std::int32_t(7) << std::uint32_t(42);
    EXPECT_EQ(s, "n=742");
    CStringUtf8 t;
    // 2147483648 does not fit a 32-bit int, hence the subtraction. Both minimums have no positive
    // counterpart in their own type, so their digits cannot come from simply negating the value.
    t << std::int32_t(-2147483647 - 1) << std::uint32_t(1) << std::int64_t(INT64_MIN);
    EXPECT_EQ(t, "-21474836481-9223372036854775808");
    CStringUtf8 u;
    // The largest unsigned value would print as -1 if it passed through a signed type of the same
    // width.
    u << std::uint32_t(4294967295u) << std::int32_t(0);
    EXPECT_EQ(u, "42949672950");
    // Other integer widths print the same way.
    CStringUtf8 w;
    w << -5LL << std::size_t(18446744073709551615ull) << static_cast<short>(-3) << 7ul;
    EXPECT_EQ(w, "-518446744073709551615-37");
}

// ---------------------------------------------------------------------------------------------
// Queries, search and pieces

TEST(StringUtf8Query, LengthAsciiSpaceAffixes)
{
    // Seven characters in 11 bytes: é takes two and the emoji four.
    EXPECT_EQ(CStringUtf8("h\xC3\xA9llo \xF0\x9F\x98\x80").length(), 7u);
    EXPECT_EQ(CStringUtf8("").length(), 0u);
    EXPECT_TRUE(CStringUtf8("").isAscii());
    EXPECT_TRUE(CStringUtf8("abc ~").isAscii());
    EXPECT_FALSE(CStringUtf8("ab\xC3\xA9").isAscii());
    // The range runs past 0xFF so that form feed (12) and the no-break space (0xA0) are shown not
    // to count as spaces.
    for (std::uint32_t cp = 0; cp < 0x110; ++cp)
        EXPECT_EQ(CStringUtf8::isSpace(cp), cp == 9 || cp == 10 || cp == 11 || cp == 13 || cp == 32) << cp;

    const CStringUtf8 s("prefix-body");
    EXPECT_TRUE(s.startsWith("prefix"));
    EXPECT_TRUE(s.startsWith(""));
    // A prefix longer than the text has to be rejected before its bytes are compared.
    EXPECT_FALSE(s.startsWith("prefix-body-longer"));
    EXPECT_TRUE(s.endsWith("body"));
    EXPECT_TRUE(s.endsWith(""));
    EXPECT_FALSE(s.endsWith("Body"));
    EXPECT_TRUE(CStringUtf8::isValidUtf8("", 0));
    // The given length rules, not the terminator: a zero byte inside counts as a valid character.
    EXPECT_TRUE(CStringUtf8::isValidUtf8("a\0b", 3));
}

TEST(StringUtf8Search, FindTable)
{
    struct Case
    {
        const char* text;
        const char* needle;
        // Byte offset at which the search starts.
        std::size_t from;
        std::size_t expected;  // byte position; npos for the end
    };
    const std::size_t kEnd = std::string::npos;
    // In "aaab" the match at 1 overlaps the failed attempt at 0, so the search may move on by only
    // one character after a mismatch. An empty needle matches at the start position itself, and
    // positions count bytes, which puts "llo" behind é at 3.
    const Case cases[] = {
        {"aaab", "aab", 0, 1},
        {"aaab", "aab", 2, kEnd},
        {"abc", "", 1, 1},
        {"abc", "", 0, 0},
        {"abc", "d", 0, kEnd},
        {"abc", "abcd", 0, kEnd},
        {"h\xC3\xA9llo", "llo", 0, 3},
        {"h\xC3\xA9llo", "\xC3\xA9", 0, 1},
        {"a;b;c", ";", 2, 3},
        {"xyz", "z", 3, kEnd},
        {"", "a", 0, kEnd},
        {"\xC1\x81", "A", 0, 0},  // compared by code point: an overlong A is an A
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.text) + " / " + c.needle);
        const CStringUtf8 s(c.text);
        // The needle is a temporary, but the result points into s and so stays usable after this
        // statement.
        const char* hit = s.find(CStringUtf8(c.needle), s.begin() + c.from);
        if (c.expected == kEnd)
            EXPECT_EQ(hit, s.end());
        else
            EXPECT_EQ(hit - s.begin(), static_cast<std::ptrdiff_t>(c.expected));
    }
    const CStringUtf8 s("abc");
    const CStringUtf8 other("abc");
    // Equal content does not help: the position lies in another buffer, so the answer is the end
    // of s.
    EXPECT_EQ(s.find("b", other.begin()), s.end());  // a position of another string
}

TEST(StringUtf8Search, FindCharTable)
{
    // Byte layout: a at 0, the first euro sign at 1 to 3, b at 4 and the second euro sign at 5 to
    // 7.
    const CStringUtf8 s(
        "a\xE2\x82\xAC"
        "b\xE2\x82\xAC");
    EXPECT_EQ(s.findChar(0x20AC) - s.begin(), 1);
    EXPECT_EQ(s.findChar(0x20AC, s.begin() + 4) - s.begin(), 5);
    EXPECT_EQ(s.findChar('b') - s.begin(), 4);
    EXPECT_EQ(s.findChar('z'), s.end());
    EXPECT_EQ(s.findChar('a', s.end()), s.end());
}

TEST(StringUtf8Pieces, SplitTable)
{
    struct Case
    {
        const char* text;
        const char* separator;
        std::vector<std::string> pieces;
    };
    // A separator closes the piece before it, and whatever follows the last one counts only if it
    // is not empty. So "a;b;" gives two pieces and ";" gives one empty piece. Empty text gives
    // none, and an empty separator returns the text whole. Matches do not overlap: "aaa" split by
    // "aa" leaves an empty piece and "a".
    const Case cases[] = {
        {"a;;b", ";", {"a", "", "b"}},
        {";a", ";", {"", "a"}},
        {"a;b;", ";", {"a", "b"}},
        {"abc", ";", {"abc"}},
        {"", ";", {}},
        {"x", "", {"x"}},
        {";", ";", {""}},
        {";;", ";", {"", ""}},
        {"aaa", "aa", {"", "a"}},
        {"k1<>k2<>k3", "<>", {"k1", "k2", "k3"}},
        {"\xC3\xA9\xE2\x82\xAC\xC3\xA9\xE2\x82\xAC", "\xE2\x82\xAC", {"\xC3\xA9", "\xC3\xA9"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.text) + " / " + c.separator);
        const auto pieces = CStringUtf8(c.text).split(CStringUtf8(c.separator));
        std::vector<std::string> got;
        for (const auto& p : pieces) got.push_back(bytesOf(p));
        EXPECT_EQ(got, c.pieces);
    }
}

TEST(StringUtf8Pieces, MidLeftRight)
{
    const CStringUtf8 s(
        "a\xC3\xA9"
        "b\xE2\x82\xAC"
        "c");  // a é b € c
    struct Case
    {
        // Start and count are in characters, not bytes.
        std::size_t start;
        std::size_t count;
        const char* expected;
    };
    // Start 3 skips a, é and b, and a count of 100 is cut to the two characters left. The text has
    // five characters, so start 5 is already the end and anything from there on gives an empty
    // string.
    const Case cases[] = {
        {0, 2, "a\xC3\xA9"},
        {1, 3,
         "\xC3\xA9"
         "b\xE2\x82\xAC"},
        {3, 100,
         "\xE2\x82\xAC"
         "c"},
        {5, 1, ""},
        {9, 2, ""},
        {0, 0, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.start);
        EXPECT_EQ(bytesOf(s.mid(c.start, c.count)), c.expected);
    }
    EXPECT_EQ(s.mid(0), s);
    // A negative start is taken as 0 and does not shorten the count.
    EXPECT_EQ(s.mid(-3, 1), "a");
    // The pointer form starts at a byte address: 3 bytes in, behind a and the two-byte é, comes b.
    EXPECT_EQ(bytesOf(s.mid(s.begin() + 3, 2)), "b\xE2\x82\xAC");
    EXPECT_EQ(s.mid(s.end(), 2), "");
    EXPECT_EQ(bytesOf(s.left(2)), "a\xC3\xA9");
    // Two characters from the end are four bytes, so the walk back must not stop inside the euro
    // sign.
    EXPECT_EQ(bytesOf(s.right(2)),
              "\xE2\x82\xAC"
              "c");
    EXPECT_EQ(s.right(5), s);
    EXPECT_EQ(s.right(50), s);
    EXPECT_EQ(s.right(0), "");
}

TEST(StringUtf8Pieces, TrimTable)
{
    struct Case
    {
        const char* text;
        const char* expected;
    };
    // Only the ends are trimmed: "  a b \\r\\n" loses two bytes in front and three behind and
    // keeps its inner space.
    const Case cases[] = {
        {" \t", ""},
        {"\fa", "\fa"},  // form feed is not a space
        {"  a b \r\n", "a b"},
        {"\v\tx\v", "x"},
        {"", ""},
        {"x", "x"},
        {"\xC3\xA9 ", "\xC3\xA9"},
        {" \xE2\x82\xAC", "\xE2\x82\xAC"},
        {"\xC2\xA0x\xC2\xA0", "\xC2\xA0x\xC2\xA0"},  // no-break space stays
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(bytesOf(CStringUtf8(c.text).trim()), c.expected);
    }
}

TEST(StringUtf8Pieces, CaseMappingAndReplace)
{
    const CStringUtf8 s(
        "\xC3\x80"
        "Bc-Z\xC3\xA9z");
    // Only ASCII letters are mapped. The leading À keeps its bytes although a lower-case form
    // exists.
    EXPECT_EQ(bytesOf(s.toLower()),
              "\xC3\x80"
              "bc-z\xC3\xA9z");
    EXPECT_EQ(bytesOf(s.toUpper()),
              "\xC3\x80"
              "BC-Z\xC3\xA9Z");
    EXPECT_EQ(CStringUtf8("a.b.c").replace('.', '/'), "a/b/c");
    // One byte becomes three, so the result can be longer than the source and cannot be written
    // over it in place.
    EXPECT_EQ(bytesOf(CStringUtf8("a.b").replace('.', 0x20AC)),
              "a\xE2\x82\xAC"
              "b");
    // 0xE9 is the code point of é, not a byte: each two-byte sequence shrinks to one byte.
    EXPECT_EQ(bytesOf(CStringUtf8("\xC3\xA9x\xC3\xA9").replace(0xE9, 'e')), "exe");
}

// ---------------------------------------------------------------------------------------------
// Comparison, hashing, concatenation

TEST(StringUtf8Compare, ByteWiseUnsigned)
{
    struct Case
    {
        const char* a;
        const char* b;
        int sign;
    };
    // "a" sorts before é because 0x61 is below 0xC3 as unsigned bytes. With signed char 0xC3 would
    // be negative and the order would flip. A text sorts after its own prefix.
    const Case cases[] = {
        {"abc", "abd", -1},    {"abc", "abc", 0},    {"", "a", -1},  {"b", "a", 1},
        {"a", "\xC3\xA9", -1}, {"\xC3\xA9", "z", 1}, {"ab", "a", 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        const CStringUtf8 a(c.a);
        const CStringUtf8 b(c.b);
        const int r = a.compare(b);
        // Reduces the result to -1, 0 or 1, since only the sign of compare matters.
        EXPECT_EQ((r > 0) - (r < 0), c.sign);
        EXPECT_EQ(a < b, c.sign < 0);
        EXPECT_EQ(a == b, c.sign == 0);
        EXPECT_EQ(a != b, c.sign != 0);
        EXPECT_EQ(a == c.b, c.sign == 0);
    }
}

TEST(StringUtf8Compare, HashIsCrc32)
{
    // The customary check value of CRC-32 for these nine digits.
    EXPECT_EQ(CStringUtf8("123456789").hash(), 0xCBF43926u);
    EXPECT_EQ(CStringUtf8("").hash(), 0u);
    // std::hash must give the same value, so containers and direct callers agree.
    EXPECT_EQ(std::hash<CStringUtf8>()(CStringUtf8("123456789")), 0xCBF43926u);
}

TEST(StringUtf8Concat, Operators)
{
    const CStringUtf8 a("left");
    EXPECT_EQ(a + "-right", "left-right");
    EXPECT_EQ(a + CStringUtf8("+"), "left+");
    EXPECT_EQ("pre-" + a, "pre-left");
    EXPECT_EQ(a + '!', "left!");
    // The C text on the right is appended unchecked.
    EXPECT_EQ(bytesOf(a + "\xC3\x28"), "left\xC3\x28");
}

// ---------------------------------------------------------------------------------------------
// Ill-formed bytes left by raw appends: every walk ends, none reads past the terminator.

TEST(StringUtf8Robustness, WalksOverIllFormedBytesEnd)
{
    // Stray continuation bytes, bytes that cannot lead a sequence and sequences cut by the end of
    // the text. The sample with semicolons places its bad byte between two separators, where split
    // has to pass it.
    const std::string samples[] = {
        "\x80",
        "\xFE",
        "\xFF",
        "a\xE2\x82",
        "\xE2",
        "\xF4\x90\x80",
        "ab\x80\x80"
        "cd",
        "\xFC\x80\x80",
        "x;\xBF;y",
        "\xC3",
    };
    for (const std::string& bytes : samples)
    {
        SCOPED_TRACE(bytes);
        const CStringUtf8 s = raw(bytes);
        // A step over a bad byte must advance by at least one byte, so there cannot be more
        // characters than bytes, and text that is not empty counts at least one.
        EXPECT_LE(s.length(), bytes.size());
        EXPECT_GE(s.length(), 1u);
        EXPECT_LE(s.mid(1, 3).size(), bytes.size());
        EXPECT_LE(s.right(2).size(), bytes.size());
        EXPECT_LE(s.left(2).size(), bytes.size());
        EXPECT_FALSE(CStringUtf8::isValidUtf8(bytes.data(), bytes.size()));

        // Decoding walks stop with the encoding error or finish; nothing else may happen.
        auto endsCleanly = [](auto walk)
        {
            // Only the encoding error is swallowed. Another exception leaves the lambda and fails
            // the test.
            try
            {
                walk();
            }
            catch (const EUtf8EncodingException&)
            {
            }
        };
        endsCleanly([&] { s.find(CStringUtf8("y")); });
        endsCleanly([&] { s.findChar('z'); });
        endsCleanly([&] { s.split(CStringUtf8(";")); });
        endsCleanly([&] { s.trim(); });
        endsCleanly([&] { s.toLower(); });
        endsCleanly([&] { s.replace('a', 'b'); });
        // Conversion has to decode the whole text, so here the error is required and not merely
        // allowed.
        EXPECT_THROW(s.toStdWString(), EUtf8EncodingException);

        // Copying does not check the text again, so ill-formed content survives it unchanged.
        CStringUtf8 copy(s);
        EXPECT_EQ(bytesOf(copy), bytes);
    }
}

}  // namespace zad_string_utf8_test
