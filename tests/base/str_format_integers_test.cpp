#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "base/str_format.h"

using zad::base::CStringUtf8;
using zad::base::formatIntegers;

// Skin texts with printf-like conversions are filled without printf: only integer conversions
// take arguments, everything else is copied as it stands.
TEST(FormatIntegers, Table)
{
    struct Case
    {
        const char* templ;
        std::vector<std::int64_t> args;
        const char* expected;
    };
    const Case cases[] = {
        {"%d", {65}, "65"},
        {"%d:%02d", {1, 5}, "1:05"},
        {"%i sec", {-7}, "-7 sec"},
        {"%u", {-1}, "4294967295"},
        {"%5d|%-5d|%+d|% d", {42, 42, 42, 42}, "   42|42   |+42| 42"},
        {"%.2d", {3}, "03"},
        {"%05d", {-42}, "-0042"},
        {"%ld %lld %hd", {1, 2, 3}, "1 2 3"},
        {"%d", {std::numeric_limits<std::int64_t>::min()}, "-9223372036854775808"},
        // Anything that is no integer conversion reads no argument and stays in the text.
        {"%s", {5}, "%s"},
        {"%n%d", {5}, "%n5"},
        {"%x %p %c", {5}, "%x %p %c"},
        {"100%%", {5}, "100%"},
        {"50%", {5}, "50%"},
        {"%", {5}, "%"},
        {"%-0", {5}, "%-0"},
        // More conversions than arguments: the extra ones are copied.
        {"%d:%02d", {65}, "65:%02d"},
        {"\xD0\x92\xD1\x80\xD0\xB5\xD0\xBC\xD1\x8F %d:%02d \xE2\x8F\xB3", {1, 5},
         "\xD0\x92\xD1\x80\xD0\xB5\xD0\xBC\xD1\x8F 1:05 \xE2\x8F\xB3"},
        {"", {1}, ""},
    };
    for (const Case& c : cases)
    {
        const CStringUtf8 result = formatIntegers(CStringUtf8(c.templ), c.args.data(), c.args.size());
        EXPECT_STREQ(result.c_str(), c.expected) << c.templ;
    }
}

TEST(FormatIntegers, WidthIsBounded)
{
    // A huge width or precision in a skin text cannot make a huge string.
    const CStringUtf8 result = formatIntegers(CStringUtf8("%99999999999999999999999d|%.999999999d"), 7, 8);
    EXPECT_EQ(result.size(), 2 * zad::base::kMaxIntegerFieldWidth + 1);
    const std::string text(result.c_str());
    EXPECT_EQ(text.substr(zad::base::kMaxIntegerFieldWidth - 1, 2), "7|");
    EXPECT_EQ(text.back(), '8');
}
