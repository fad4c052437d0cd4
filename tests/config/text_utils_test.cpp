/*
 * Tests the text, checksum, path and rounding helpers, mostly with tables of input and expected
 * result. The helpers keep no state that the tests rely on, so cases are independent and a new one
 * can be added as a row. Many rows sit at a limit, such as the ends of the 32-bit range, empty
 * text or a zero divisor.
 */
#include <gtest/gtest.h>

#include <zlib.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "config/client_utils.h"
#include "config/text_utils.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_text_utils_test
{

using zad::base::CStringUtf8;

namespace
{

// Converts to std::string so that EXPECT_EQ compares the characters and prints them on failure.
std::string str(const CStringUtf8& text)
{
    return text.c_str();
}

TEST(TextUtilsTest, FormatDuration)
{
    // Days appear only from 86400 seconds on. INT_MAX is 24855 days and 11647 seconds, which gives
    // 03:14:07. The magnitude of INT_MIN is one larger and does not fit 32 signed bits, so it
    // cannot simply be negated in that type.
    const std::pair<std::int32_t, const char*> cases[] = {
        {59, "00:00:59"},
        {3661, "01:01:01"},
        {86400 + 3661, "1d 01:01:01"},
        {-61, "-00:01:01"},
        {0, "00:00:00"},
        {86399, "23:59:59"},
        {86400, "1d 00:00:00"},
        {INT_MAX, "24855d 03:14:07"},
        {INT_MIN, "-24855d 03:14:08"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(str(formatDuration(c.first)), c.second) << c.first;
}

TEST(TextUtilsTest, FormatPercent)
{
    struct Case
    {
        std::uint32_t part, whole;
        const char* expected;
    };
    // The single decimal is cut off, not rounded: 2 of 3 gives 66.6, and 1 of 1001 gives 0.0. A
    // whole of 0 gives 0.0 in place of a division.
    const Case cases[] = {
        {1, 3, "33.3"},       {2, 3, "66.6"},   {5, 0, "0.0"},   {3, 2, "150.0"},
        {0, 7, "0.0"},        {1, 1000, "0.1"}, {1, 1001, "0.0"},
        // A large part over a small whole needs 64 bits.
        {UINT32_MAX, 1, "429496729500.0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(str(formatPercent(c.part, c.whole)), c.expected) << c.part << "/" << c.whole;
}

TEST(TextUtilsTest, SplitString)
{
    struct Case
    {
        const char* text;
        std::uint32_t separator;
        std::vector<std::string> pieces;
    };
    // Pieces are trimmed and empty ones dropped. The separator is a code point, so 0x2022 has to
    // match its three UTF-8 bytes. The literals are split after a hex escape because a following b
    // or c would be read as another hex digit.
    const Case cases[] = {
        {" a, ,b ,", ',', {"a", "b"}},
        {"", ',', {}},
        {"single", ',', {"single"}},
        {"\tx\r\n;\vy ;", ';', {"x", "y"}},
        {",,,", ',', {}},
        {"a\xC3\xA9" "b\xE2\x80\xA2" "c", 0x2022, {"a\xC3\xA9" "b", "c"}},
    };
    for (const Case& c : cases)
    {
        std::vector<std::string> pieces;
        for (const CStringUtf8& piece : splitString(c.text, c.separator))
            pieces.push_back(piece.c_str());
        EXPECT_EQ(pieces, c.pieces) << c.text;
    }
}

TEST(TextUtilsTest, SmallConversions)
{
    EXPECT_EQ(str(boolToText(true)), "1");
    EXPECT_EQ(str(boolToText(false)), "0");
    // The lowest and third bytes change places, and the top byte becomes FF whatever it was.
    EXPECT_EQ(swapRedBlue(0x00112233u), 0xFF332211u);
    EXPECT_EQ(swapRedBlue(0xAB000000u), 0xFF000000u);
}

TEST(TextUtilsTest, InsertBeforeExtension)
{
    struct Case
    {
        const char* name;
        const char* tag;
        const char* expected;
    };
    // The tag goes before the last dot, or at the end when there is none; an empty tag adds no dot
    // either.
    const Case cases[] = {
        {"image.png", "de", "image.de.png"},
        {"archive.tar.gz", "de", "archive.tar.de.gz"},
        {"README", "de", "README.de"},
        {"image.png", "", "image.png"},
        {"dir.v2/file", "fr", "dir.fr.v2/file"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(str(insertBeforeExtension(c.name, c.tag)), c.expected) << c.name;
}

TEST(TextUtilsTest, Crc32MatchesZlib)
{
    EXPECT_EQ(crc32("", 0), 0u);
    EXPECT_EQ(crc32("123456789", 9), 0xCBF43926u);
    std::vector<unsigned char> bytes(100000);
    // The shifted term varies the pattern from one 256-byte block to the next, where i * 7 alone
    // would repeat.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<unsigned char>(i * 7 + (i >> 8));
    EXPECT_EQ(crc32(bytes.data(), bytes.size()),
              static_cast<std::uint32_t>(::crc32(0L, bytes.data(), static_cast<uInt>(bytes.size()))));
}

TEST(ClientUtilsTest, AvatarPaths)
{
    const std::string expected = "/data/avatars/456/123456.png";
    // The folder is the id modulo 1000: 123456 goes to 456, and 1000 goes to 0. The avatars part
    // is added only where the base path does not already end in it.
    EXPECT_EQ(str(avatarFilePath("/data/avatars/", 123456)), expected);
    EXPECT_EQ(str(avatarFilePath("/data", 123456)), expected);
    EXPECT_EQ(str(avatarFilePath("/data/", 123456)), expected);
    EXPECT_EQ(str(avatarFileName(7)), "7/7.png");
    EXPECT_EQ(str(avatarFileName(1000)), "0/1000.png");
    EXPECT_EQ(str(avatarFilePath("", 7)), "/avatars/7/7.png");
}

TEST(ClientUtilsTest, UrlScheme)
{
    // A scheme needs the full :// after it and consists of letters only, so my-app, h2p and mailto
    // give an empty text. The result is in lower case.
    const std::pair<const char*, const char*> cases[] = {
        {"https://example.com", "https"}, {"HTTP://example.com", "http"}, {"my-app://x", ""},
        {"h2p://x", ""},                  {"example.com", ""},            {"", ""},
        {"file:///etc/passwd", "file"},   {"mailto:a@b", ""},             {"://x", ""},
        {"javascript://%0Aalert(1)", "javascript"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(str(urlScheme(c.first)), c.second) << c.first;
}

TEST(ClientUtilsTest, ReplaceAll)
{
    struct Case
    {
        const char* text;
        const char* search;
        const char* replacement;
        const char* expected;
    };
    // The search goes on behind the inserted text, so aaaa becomes aa and is not reduced again,
    // and replacing a by aa comes to an end. An empty search text changes nothing.
    const Case cases[] = {
        {"aaaa", "aa", "a", "aa"},
        {"abcabc", "b", "xyz", "axyzcaxyzc"},
        {"abc", "", "x", "abc"},
        {"abc", "d", "x", "abc"},
        {"aaa", "a", "aa", "aaaaaa"},
        {"end.", ".", "", "end"},
    };
    for (const Case& c : cases)
    {
        CStringUtf8 text(c.text);
        replaceAll(text, c.search, c.replacement);
        EXPECT_EQ(str(text), c.expected) << c.text;
    }
}

TEST(ClientUtilsTest, TrailingNewlineAndRounding)
{
    EXPECT_EQ(str(ensureTrailingNewline("")), "");
    EXPECT_EQ(str(ensureTrailingNewline("a")), "a\n");
    EXPECT_EQ(str(ensureTrailingNewline("a\n")), "a\n");

    // Halves round away from zero, and values outside the 32-bit range stop at its nearest end.
    const std::pair<double, std::int32_t> cases[] = {
        {2.5, 3}, {-2.5, -3}, {2.4999, 2}, {-0.4, 0}, {0.0, 0}, {1e12, INT32_MAX}, {-1e12, INT32_MIN},
    };
    for (const auto& c : cases)
        EXPECT_EQ(roundToInt(c.first), c.second) << c.first;
}

}  // namespace

}  // namespace zad_text_utils_test
