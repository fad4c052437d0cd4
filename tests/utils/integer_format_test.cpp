/*
 * Checks how formatIntegers fills printf-style integer conversions from an array of 32-bit values.
 * One table holds conversions that are filled in, a second holds texts whose leftover conversions
 * are copied through unchanged, and a last test builds results far longer than their formats and
 * compares sizes alone. Both tables go through a small helper that turns a vector into the pointer
 * and count the function takes.
 */
#include "utils/integer_format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_integer_format_test
{

namespace
{

using zad::base::CStringUtf8;
using Poker::utils::formatIntegers;

CStringUtf8 format(const char* text, const std::vector<std::int32_t>& args)
{
    // The count bounds the reading: for an empty vector data() may be null, and the size of 0 is
    // what says so.
    return formatIntegers(CStringUtf8(text), args.data(), args.size());
}

TEST(IntegerFormatTest, IntegerConversions)
{
    // Length modifiers do not change how much is read: "%ld %hd %lld" takes one array element
    // each. Under %u the bits of -1 read as 4294967295.
    const struct
    {
        const char* format;
        std::vector<std::int32_t> args;
        const char* expected;
    } cases[] = {
        {"%d d %d h %d min %d s", {1, 2, 3, 4}, "1 d 2 h 3 min 4 s"},
        {"%02d:%02d", {5, 7}, "05:07"},
        {"%i|%u|%x|%X|%o", {-3, -1, 255, 255, 8}, "-3|4294967295|ff|FF|10"},
        {"[%-4d][%+d][% d][%#x][%.3d]", {7, 7, 7, 16, 7}, "[7   ][+7][ 7][0x10][007]"},
        {"%ld %hd %lld", {1, 2, 3}, "1 2 3"},
        {"100%% of %d", {9}, "100% of 9"},
        {"%5d|%-5d|", {1, 2}, "    1|2    |"},
        {"%d", {-2147483647 - 1}, "-2147483648"},
        {"no conversion", {1}, "no conversion"},
        {"", {}, ""},
        {"\xC3\xA9 %d \xE2\x82\xAC", {3}, "\xC3\xA9 3 \xE2\x82\xAC"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(format(c.format, c.args), c.expected);
    }
}

// Skin and string files travel with updates: a conversion that would read or write memory, or a
// field that would need a huge buffer, is text.
TEST(IntegerFormatTest, AnythingElseIsCopiedAsItStands)
{
    // A refused conversion uses up no value: in "%d %s %n %d" with {1, 2} the second %d still gets
    // 2. Once the values run out, the remaining conversions stay as text.
    const struct
    {
        const char* format;
        std::vector<std::int32_t> args;
        const char* expected;
    } cases[] = {
        {"%s", {1}, "%s"},
        {"%n", {1}, "%n"},
        {"%d %s %n %d", {1, 2}, "1 %s %n 2"},
        {"%99999d", {1}, "%99999d"},
        {"%65d", {1}, "%65d"},
        {"%.99999d", {1}, "%.99999d"},
        {"%*d", {1, 2}, "%*d"},
        {"%1$d", {1}, "%1$d"},
        {"%'d", {1000}, "%'d"},
        {"%f %c %p %e", {1, 2, 3, 4}, "%f %c %p %e"},
        {"%lllld", {1}, "%lllld"},
        {"%d %d %d", {1}, "1 %d %d"},
        {"%d", {}, "%d"},
        {"%", {1}, "%"},
        {"50%", {}, "50%"},
        {"%\xC3\xA9", {1}, "%\xC3\xA9"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(format(c.format, c.args), c.expected);
    }
}

TEST(IntegerFormatTest, LongFormatsGrowTheText)
{
    // Longer than any fixed buffer the period texts could be written into.
    std::string text;
    for (int i = 0; i < 500; ++i)
        text += "%d;";
    // A hundred more values than conversions, so surplus values must be ignored. Each "%d;"
    // becomes "12345;", six characters.
    const std::vector<std::int32_t> args(600, 12345);
    const CStringUtf8 result = formatIntegers(CStringUtf8(text.c_str()), args.data(), args.size());
    EXPECT_EQ(result.size(), 500u * 6);

    std::string wide;
    // 64 is the widest field accepted, as "%65d" is copied as text; four characters of format grow
    // to 64 here.
    for (int i = 0; i < 40; ++i)
        wide += "%64d";
    const CStringUtf8 padded = formatIntegers(CStringUtf8(wide.c_str()), args.data(), args.size());
    EXPECT_EQ(padded.size(), 40u * 64);

    // The 2000 signs pair up as 1000 "%%", each giving one '%'.
    const std::string hostile(2000, '%');
    EXPECT_EQ(formatIntegers(CStringUtf8(hostile.c_str()), args.data(), args.size()).size(), 1000u);
}

}  // namespace

}  // namespace zad_integer_format_test
