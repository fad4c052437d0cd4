// The byte scans behind find, findChar, split and the UTF-8 check give exactly what a plain
// character-by-character walk gives, on random texts full of the awkward bytes: overlong forms,
// stray continuation bytes, cut sequences, five- and six-byte forms, zero bytes, and lengths
// around the block sizes of the scans.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "base/exception.h"
#include "base/string_utf8.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_string_search_test
{

using zad::base::CStringUtf8;
using zad::base::EUtf8EncodingException;

namespace
{

CStringUtf8 raw(const std::string& bytes)
{
    CStringUtf8 s;
    s.append(bytes.data(), bytes.data() + bytes.size());
    return s;
}

// The plain walks: every character decoded, code points compared.
int leadLength(unsigned char b)
{
    return zad::base::utf8LeadLength(b);
}

bool walkValid(const std::string& s)
{
    std::size_t i = 0;
    while (i < s.size())
    {
        const int n = leadLength(static_cast<unsigned char>(s[i]));
        if (n == 0 || s.size() - i < static_cast<std::size_t>(n))
            return false;
        for (int k = 1; k < n; ++k)
        {
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80)
                return false;
        }
        i += static_cast<std::size_t>(n);
    }
    return true;
}

// Result: byte position, npos for none, or -2 as npos - 1 for "raised EUtf8EncodingException".
constexpr std::size_t kRaised = std::string::npos - 1;

std::size_t walkFind(const CStringUtf8& text, const CStringUtf8& needle, std::size_t from)
{
    try
    {
        if (from >= text.size())
            return std::string::npos;
        if (needle.empty())
            return from;
        const char* end = text.end();
        const std::uint32_t first = zad::base::decodeUtf8(needle.begin());
        for (const char* p = text.begin() + from; p < end;)
        {
            const std::uint32_t cp = zad::base::decodeUtf8(p);
            const char* next = p + leadLength(static_cast<unsigned char>(*p));
            if (cp == first)
            {
                const char* h = next;
                const char* q = needle.begin() + leadLength(static_cast<unsigned char>(*needle.begin()));
                while (q < needle.end() && h < end && zad::base::decodeUtf8(h) == zad::base::decodeUtf8(q))
                {
                    h += leadLength(static_cast<unsigned char>(*h));
                    q += leadLength(static_cast<unsigned char>(*q));
                }
                if (q >= needle.end())
                    return static_cast<std::size_t>(p - text.begin());
            }
            p = next;
        }
        return std::string::npos;
    }
    catch (const EUtf8EncodingException&)
    {
        return kRaised;
    }
}

std::size_t walkFindChar(const CStringUtf8& text, std::uint32_t codePoint, std::size_t from)
{
    try
    {
        for (const char* p = text.begin() + std::min(from, text.size()); p < text.end();)
        {
            if (zad::base::decodeUtf8(p) == codePoint)
                return static_cast<std::size_t>(p - text.begin());
            p += leadLength(static_cast<unsigned char>(*p));
        }
        return std::string::npos;
    }
    catch (const EUtf8EncodingException&)
    {
        return kRaised;
    }
}

template <typename F>
std::size_t positionOrRaised(const CStringUtf8& text, F search)
{
    try
    {
        const char* hit = search();
        return hit == text.end() ? std::string::npos : static_cast<std::size_t>(hit - text.begin());
    }
    catch (const EUtf8EncodingException&)
    {
        return kRaised;
    }
}

// Pieces of text: mostly well-formed characters, some awkward bytes.
const char* const kPieces[] = {
    "a", "b", "n", "e", ";", " ", "needle", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80",
    "\xC1\x81",          // overlong 'A'
    "\xC0\x80",          // overlong zero
    "\xE0\x81\x81",      // overlong 'A' in three bytes
    "\xF0\x82\x82\xAC",  // overlong euro sign
    "\xF8\x88\x80\x80\x80", "\xFC\x84\x80\x80\x80\x80",
    "\x80", "\xBF", "\xFE", "\xFF", "\xE2\x82", "\xC3",
    "\xED\xA0\x80",  // a surrogate, allowed by the lax form
    "A",
};

std::string randomText(std::mt19937& random, std::size_t pieces, int awkwardPercent)
{
    std::uniform_int_distribution<int> percent(0, 99);
    std::uniform_int_distribution<std::size_t> plain(0, 9);
    std::uniform_int_distribution<std::size_t> any(0, std::size(kPieces) - 1);
    std::string s;
    for (std::size_t i = 0; i < pieces; ++i)
    {
        if (percent(random) < awkwardPercent)
            s += kPieces[any(random)];
        else if (percent(random) < 3)
            s += std::string(1, '\0');
        else
            s += kPieces[plain(random)];
    }
    return s;
}

}  // namespace

TEST(StringUtf8Scans, CheckAgreesWithTheWalk)
{
    std::mt19937 random(20240501);
    for (int round = 0; round < 20000; ++round)
    {
        const std::string s = randomText(random, random() % 120, round % 3 == 0 ? 0 : 4);
        ASSERT_EQ(CStringUtf8::isValidUtf8(s.data(), s.size()), walkValid(s)) << round;
    }
    // Every cut of a well-formed text at every length across the block edges.
    const std::string text = randomText(random, 200, 0);
    for (std::size_t n = 0; n <= text.size(); ++n)
        ASSERT_EQ(CStringUtf8::isValidUtf8(text.data(), n), walkValid(text.substr(0, n))) << n;
}

TEST(StringUtf8Scans, FindAgreesWithTheWalk)
{
    std::mt19937 random(77);
    for (int round = 0; round < 20000; ++round)
    {
        const int awkward = round % 4 == 0 ? 0 : (round % 4 == 1 ? 2 : 15);
        const CStringUtf8 text = raw(randomText(random, random() % 160, awkward));
        const CStringUtf8 needle = raw(randomText(random, 1 + random() % 3, round % 5 == 0 ? 30 : 0));
        const std::size_t from = text.empty() ? 0 : random() % (text.size() + 1);
        const std::size_t expected = walkFind(text, needle, from);
        const std::size_t got = positionOrRaised(text, [&] { return text.find(needle, text.begin() + from); });
        ASSERT_EQ(got, expected) << round;
    }
}

TEST(StringUtf8Scans, FindCharAgreesWithTheWalk)
{
    const std::uint32_t codePoints[] = {'a', 'n', ';', 0, 'A', 0xE9, 0x20AC, 0x1F600, 0xD800, 0x110000, 0x7FFFFFFF};
    std::mt19937 random(91);
    for (int round = 0; round < 20000; ++round)
    {
        const CStringUtf8 text = raw(randomText(random, random() % 160, round % 2 == 0 ? 0 : 5));
        const std::uint32_t cp = codePoints[random() % std::size(codePoints)];
        const std::size_t from = text.empty() ? 0 : random() % (text.size() + 1);
        const std::size_t expected = from >= text.size() ? std::string::npos : walkFindChar(text, cp, from);
        const std::size_t got = positionOrRaised(text, [&] { return text.findChar(cp, text.begin() + from); });
        ASSERT_EQ(got, expected) << round << " " << cp;
    }
}

// A needle at the very end of long texts, past every block size of the scans.
TEST(StringUtf8Scans, FindsAcrossLongTexts)
{
    for (std::size_t length : {15u, 16u, 31u, 32u, 127u, 128u, 129u, 1000u, 4096u})
    {
        SCOPED_TRACE(length);
        const std::string body(length, 'x');
        const CStringUtf8 text((body + "needle").c_str());
        EXPECT_EQ(text.find(CStringUtf8("needle")) - text.begin(), static_cast<std::ptrdiff_t>(length));
        EXPECT_EQ(text.findChar('n') - text.begin(), static_cast<std::ptrdiff_t>(length));
        EXPECT_EQ(text.find(CStringUtf8("needles")), text.end());
        const CStringUtf8 mixed((body + "\xC3\xA9\xE2\x82\xAC;").c_str());
        EXPECT_EQ(mixed.findChar(0x20AC) - mixed.begin(), static_cast<std::ptrdiff_t>(length + 2));
        EXPECT_EQ(mixed.find(CStringUtf8(";")) - mixed.begin(), static_cast<std::ptrdiff_t>(length + 5));
        // An overlong 'A' far in still matches an 'A', as code points are compared.
        const CStringUtf8 overlong = raw(body + "\xC1\x81");
        EXPECT_EQ(overlong.findChar('A') - overlong.begin(), static_cast<std::ptrdiff_t>(length));
        EXPECT_EQ(overlong.find(CStringUtf8("A")) - overlong.begin(), static_cast<std::ptrdiff_t>(length));
    }
}

// A search that met only shortest forms remembers it for the next search of the same text;
// every change of the content (raw appends of awkward bytes, assignments, moves, clearing) must
// make the next search look again. Searched from every offset, inside characters too, each text
// answers as the walk does.
TEST(StringUtf8Scans, FindAgreesWithTheWalkAfterTheTextChanges)
{
    const std::string mixed = "Caf\xC3\xA9 \xD0\x9F\xD1\x80\xD0\xB8 \xE2\x82\xAC\xE6\x97\xA5 \xF0\x9F\x98\x80 ";
    std::string good;
    while (good.size() < 120)
        good += mixed;
    const CStringUtf8 awkward = raw("\xC1\x81");  // an overlong 'A'
    struct Change
    {
        const char* name;
        std::function<void(CStringUtf8&)> apply;
    };
    const Change changes[] = {
        {"nothing", [](CStringUtf8&) {}},
        {"raw overlong", [](CStringUtf8& t) { t.append("\xC1\x81"); }},
        {"raw range", [](CStringUtf8& t) { const char b[] = "x\x80y\xE2\x82"; t.append(b, b + 5); }},
        {"appended text", [&](CStringUtf8& t) { t += awkward; }},
        {"six-byte form", [](CStringUtf8& t) { t.appendUcs4(0x7FFFFFFFu); }},
        {"number", [](CStringUtf8& t) { t << 42; }},
        {"copy assigned", [&](CStringUtf8& t) { t = awkward; }},
        {"move assigned", [](CStringUtf8& t) { t = raw(std::string(40, 'A') + "\xC1\x81\xC0\x80"); }},
        {"cleared", [](CStringUtf8& t) { t.clear(); t.append("\xE0\x81\x81"); }},
        {"UTF-16", [](CStringUtf8& t) { t.assignUcs2(u"A\u00E9A"); t.append("\xC1\x81"); }},
        {"lower case", [](CStringUtf8& t) { t = t.toLower(); }},
        {"moved", [](CStringUtf8& t) { CStringUtf8 other(std::move(t)); other.append("\xC1\x81"); t = std::move(other); }},
    };
    const std::vector<CStringUtf8> needles = {CStringUtf8("A"), CStringUtf8("\xE2\x82\xAC"), CStringUtf8("needle"),
                                              CStringUtf8("\xC3\xA9 ")};
    for (std::size_t length : {std::size_t{6}, std::size_t{19}, good.size()})
    {
        for (const Change& change : changes)
        {
            CStringUtf8 text = raw(good.substr(0, length));
            // A miss reads the whole text: all shortest form, now known.
            ASSERT_EQ(text.find(CStringUtf8("needle")), text.end());
            CStringUtf8 copy(text);
            change.apply(text);
            for (const CStringUtf8* t : {&text, &copy})
            {
                for (const CStringUtf8& needle : needles)
                {
                    for (std::size_t from = 0; from <= t->size(); ++from)
                    {
                        const std::size_t got = positionOrRaised(*t, [&] { return t->find(needle, t->begin() + from); });
                        ASSERT_EQ(got, walkFind(*t, needle, from))
                            << change.name << " " << length << " " << from << (t == &copy ? " copy" : "");
                    }
                }
            }
        }
    }
}

// Each awkward piece at every offset of a long mixed-script text, before, inside and after the
// needle's byte match: the block check must see it wherever it lies in its 32- and 128-byte
// blocks, and hand over to the walk, whose answer or error the search then gives.
TEST(StringUtf8Scans, FindAgreesWithTheWalkAroundEveryBlockEdge)
{
    const std::string mixed = "Caf\xC3\xA9 \xD0\x9F\xD1\x80\xD0\xB8 \xE2\x82\xAC\xE6\x97\xA5 \xF0\x9F\x98\x80 ";
    std::string body;
    while (body.size() < 300)
        body += mixed;
    std::string ascii(300, 'x');
    const char* const awkward[] = {"\xC1\xA5", "\xC0\x80", "\xE0\x81\xA5", "\xF0\x81\x81\xA5", "\xF8\x88\x80\x80\x80",
                                   "\x80", "\xFE", "\xE2\x82", "\xC3", "e", "\xED\xA0\x80", "\xF4\x90\x80\x80"};
    const std::vector<CStringUtf8> needles = {CStringUtf8("needle"), CStringUtf8("e"), CStringUtf8("\xE2\x82\xAC"),
                                              CStringUtf8("\xF0\x9F\x98\x80 n")};
    for (const std::string* base : {&body, &ascii})
    {
        for (const char* piece : awkward)
        {
            for (std::size_t at = 0; at <= 260; ++at)
            {
                std::string bytes = base->substr(0, at) + piece + base->substr(at, 260 - at) + "needle" + *base;
                const CStringUtf8 text = raw(bytes);
                for (const CStringUtf8& needle : needles)
                {
                    for (std::size_t from : {std::size_t{0}, std::size_t{1}, at})
                    {
                        const std::size_t got =
                            positionOrRaised(text, [&] { return text.find(needle, text.begin() + from); });
                        ASSERT_EQ(got, walkFind(text, needle, from)) << at << " " << piece << " " << from;
                    }
                }
            }
        }
    }
}

namespace
{

// shortestFormLength's rule, one character at a time.
bool walkShortestForm(const std::string& s)
{
    std::size_t i = 0;
    while (i < s.size())
    {
        const auto b = static_cast<unsigned char>(s[i]);
        const auto at = [&](std::size_t k) { return static_cast<unsigned char>(s[i + k]); };
        const auto cont = [&](std::size_t k) { return i + k < s.size() && (at(k) & 0xC0) == 0x80; };
        std::size_t n = 0;
        if (b < 0x80)
            n = 1;
        else if (b >= 0xC2 && b <= 0xDF && cont(1))
            n = 2;
        else if (b >= 0xE0 && b <= 0xEF && cont(1) && cont(2) && (b != 0xE0 || at(1) >= 0xA0))
            n = 3;
        else if (b >= 0xF0 && b <= 0xF7 && cont(1) && cont(2) && cont(3) && (b != 0xF0 || at(1) >= 0x90))
            n = 4;
        if (n == 0)
            return false;
        i += n;
    }
    return true;
}

}  // namespace

// Both register widths of the block check against the walk, on random texts of every length
// around the register and run sizes and with the awkward bytes anywhere.
TEST(StringUtf8Scans, BlockCheckAgreesWithTheWalk)
{
    std::mt19937 random(4242);
    for (int width : {32, 64})
    {
        if (zad::base::shortestFormBlockCheckForTests("", "", width) < 0)
            continue;
        for (int round = 0; round < 20000; ++round)
        {
            const int awkward = round % 3 == 0 ? 0 : (round % 3 == 1 ? 1 : 8);
            const std::string s = randomText(random, random() % 400, awkward);
            ASSERT_EQ(zad::base::shortestFormBlockCheckForTests(s.data(), s.data() + s.size(), width),
                      walkShortestForm(s) ? 1 : 0)
                << width << " " << round;
        }
        // One bad piece at every offset of long ASCII and mixed runs.
        for (const char* piece : {"\xC1\xA5", "\xE0\x9F\xBF", "\xF0\x8F\xBF\xBF", "\xF8\x88\x80\x80\x80", "\x80", "\xC3"})
        {
            for (std::size_t at = 0; at < 600; ++at)
            {
                const std::string base = at % 2 == 0 ? std::string(700, 'x') : randomText(random, 300, 0);
                const std::string s = base.substr(0, std::min(at, base.size())) + piece +
                                      base.substr(std::min(at, base.size()));
                ASSERT_EQ(zad::base::shortestFormBlockCheckForTests(s.data(), s.data() + s.size(), width),
                          walkShortestForm(s) ? 1 : 0)
                    << width << " " << at;
            }
        }
    }
}

}  // namespace zad_string_search_test
