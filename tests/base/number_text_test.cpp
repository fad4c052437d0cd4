/*
 * Pins down the conversions between CStringUtf8 and numbers: accepted syntax, range limits, exact
 * error texts and output format. Most tests walk a table of inputs with their expected results.
 * Parsing errors raise EConversionException with the whole input quoted, while a bad radix when
 * formatting raises EInvalidArgument. The last test repeats some conversions under a locale with a
 * decimal comma, which must make no difference.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>

#include "base/exception.h"
#include "base/string_utf8.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_number_text_test
{

using zad::base::CStringUtf8;
using zad::base::EConversionException;
using zad::base::EInvalidArgument;

namespace
{

// Either the value's decimal text or the exact message of the exception.
template <typename Parse>
std::string outcome(Parse parse)
{
    // The "= " prefix keeps values and messages apart, so one expected string covers both
    // outcomes. Other exception types are not caught here and fail the test.
    try
    {
        return "= " + std::to_string(parse());
    }
    catch (const EConversionException& e)
    {
        return e.what();
    }
}

// expected is a std::string because the error texts are joined at run time from the test's common
// head and the quoted input. text ends at its first zero byte, so inputs that contain one need a
// separate check.
struct ParseCase
{
    const char* text;
    int radix;
    std::string expected;
};

}  // namespace

// Leading white space and one sign are accepted, while trailing characters, even a space, are a
// format error. The final check splits its literal because "\02" would be read as a single octal
// escape; length 3 covers '1', the zero byte and '2'.
TEST(NumberText, ToInt32)
{
    const std::string head = "CStringUtf8 conversion to int32: '";
    // Radix 0 takes the base from the prefix: "0x1f" is 31, "017" is 1 * 8 + 7 = 15, "19" is
    // decimal, and "08" fails because 8 is no octal digit. A radix of 1 or 37 is reported as bad
    // format, not as a separate error. Digits above 9 are letters of either case, so "z" is 10 +
    // 25 = 35.
    const ParseCase cases[] = {
        {" 42", 10, "= 42"},
        {"\t\n\v\f\r42", 10, "= 42"},
        {"42 ", 10, head + "42 ' has bad format"},
        {"", 10, head + "' has bad format"},
        {"  ", 10, head + "  ' has bad format"},
        {"+7", 10, "= 7"},
        {"-7", 10, "= -7"},
        {"+-7", 10, head + "+-7' has bad format"},
        {"-", 10, head + "-' has bad format"},
        {"2147483647", 10, "= 2147483647"},
        {"2147483648", 10, head + "2147483648' overflow"},
        {"-2147483648", 10, "= -2147483648"},
        {"-2147483649", 10, head + "-2147483649' overflow"},
        {"99999999999999999999999", 10, head + "99999999999999999999999' overflow"},
        {"12a", 10, head + "12a' has bad format"},
        {"1.5", 10, head + "1.5' has bad format"},
        {"7fffffff", 16, "= 2147483647"},
        {"-0x80000000", 16, "= -2147483648"},
        {"0x", 16, head + "0x' has bad format"},
        {"0x1G", 16, head + "0x1G' has bad format"},
        {"z", 36, "= 35"},
        {"Z", 36, "= 35"},
        {"101", 2, "= 5"},
        {"102", 2, head + "102' has bad format"},
        {"0x1f", 0, "= 31"},
        {"017", 0, "= 15"},
        {"19", 0, "= 19"},
        {"08", 0, head + "08' has bad format"},
        {"5", 1, head + "5' has bad format"},
        {"5", 37, head + "5' has bad format"},
        {"\xC3\xA9", 10, head + "\xC3\xA9' has bad format"},
    };
    for (const ParseCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.text) + " radix " + std::to_string(c.radix));
        const CStringUtf8 s(c.text);
        EXPECT_EQ(outcome([&] { return s.toInt32(c.radix); }), c.expected);
    }
    // The string itself is unchanged by a failed conversion.
    const CStringUtf8 s("2147483648");
    // The text is one above the largest int32, so it fails on range and not on syntax.
    EXPECT_THROW(s.toInt32(), EConversionException);
    EXPECT_EQ(s, "2147483648");
    // A zero byte inside the content is not a digit.
    EXPECT_THROW(CStringUtf8("1\0"
                             "2",
                             3)
                     .toInt32(),
                 EConversionException);
}

// A minus sign is refused for unsigned targets, even in "-0" and after white space. The C function
// strtoul() would accept "-1" and wrap it to the largest value, so the sign has to be detected
// separately. A plus sign is allowed.
TEST(NumberText, ToUInt32)
{
    const std::string head = "CStringUtf8 conversion to uint32: '";
    // The limit holds in any radix: "FFFFFFFF" is 4294967295 and still fits, while "100000000" in
    // radix 16 is 4294967296, one too many.
    const ParseCase cases[] = {
        {"-1", 10, head + "-1' has bad format"},
        {"-0", 10, head + "-0' has bad format"},
        {" \t-5", 10, head + " \t-5' has bad format"},
        {"\f-1", 10, head + "\f-1' has bad format"},
        {"4294967295", 10, "= 4294967295"},
        {"4294967296", 10, head + "4294967296' overflow"},
        {"+4294967295", 10, "= 4294967295"},
        {"ff", 16, "= 255"},
        {"0xff", 16, "= 255"},
        {"0XFF", 16, "= 255"},
        {"FFFFFFFF", 16, "= 4294967295"},
        {"100000000", 16, head + "100000000' overflow"},
        {"0", 10, "= 0"},
        {"1", 1, head + "1' has bad format"},
        {"1", 37, head + "1' has bad format"},
    };
    for (const ParseCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.text) + " radix " + std::to_string(c.radix));
        const CStringUtf8 s(c.text);
        EXPECT_EQ(outcome([&] { return s.toUInt32(c.radix); }), c.expected);
    }
}

TEST(NumberText, ToInt64AndUInt64)
{
    const std::string head64 = "CStringUtf8 conversion to int64: '";
    // The limits are tested on both sides: the last value that fits, then the next one, which must
    // overflow and not wrap or be clamped.
    const ParseCase signedCases[] = {
        {"9223372036854775807", 10, "= 9223372036854775807"},
        {"-9223372036854775808", 10, "= -9223372036854775808"},
        {"9223372036854775808", 10, head64 + "9223372036854775808' overflow"},
        {"-9223372036854775809", 10, head64 + "-9223372036854775809' overflow"},
        {"x", 10, head64 + "x' has bad format"},
        {"7FFFFFFFFFFFFFFF", 16, "= 9223372036854775807"},
    };
    for (const ParseCase& c : signedCases)
    {
        SCOPED_TRACE(c.text);
        const CStringUtf8 s(c.text);
        EXPECT_EQ(outcome([&] { return s.toInt64(c.radix); }), c.expected);
    }
    const std::string headU64 = "CStringUtf8 conversion to uint64: '";
    // The largest uint64 is twice the largest int64 plus one, so a conversion that went through a
    // signed type would fail the first case.
    const ParseCase unsignedCases[] = {
        {"18446744073709551615", 10, "= 18446744073709551615"},
        {"18446744073709551616", 10, headU64 + "18446744073709551616' overflow"},
        {"-1", 10, headU64 + "-1' has bad format"},
        {"0xFFFFFFFFFFFFFFFF", 16, "= 18446744073709551615"},
        {"", 10, headU64 + "' has bad format"},
    };
    for (const ParseCase& c : unsignedCases)
    {
        SCOPED_TRACE(c.text);
        const CStringUtf8 s(c.text);
        EXPECT_EQ(outcome([&] { return s.toUInt64(c.radix); }), c.expected);
    }
}

// Either value or message applies to a case: with a message set, value is ignored. The message
// holds only the part after the common head, and so begins with the quoted input.
TEST(NumberText, ToDouble)
{
    const std::string head = "CStringUtf8 conversion to float: '";
    struct Case
    {
        const char* text;
        double value;
        const char* message;  // null: the value is expected
    };
    const double inf = std::numeric_limits<double>::infinity();
    // Too large and too small are treated differently: "1e400" lies beyond the largest double and
    // overflows, while "1e-400" lies below the smallest and quietly becomes 0. A missing digit
    // before or after the point is fine, but an exponent needs digits on both sides.
    const Case cases[] = {
        {"0.5", 0.5, nullptr},
        {"-2.25e3", -2250.0, nullptr},
        {"+1E-2", 0.01, nullptr},
        {" 3", 3.0, nullptr},
        {".5", 0.5, nullptr},
        {"5.", 5.0, nullptr},
        {"INF", inf, nullptr},
        {"-Infinity", -inf, nullptr},
        {"1e-400", 0.0, nullptr},  // underflow is not an error
        {"1e400", 0, "1e400' overflow"},
        {"-1e400", 0, "-1e400' overflow"},
        {"", 0, "' has bad format"},
        {"1,5", 0, "1,5' has bad format"},
        {"1.5 ", 0, "1.5 ' has bad format"},
        {"+-1", 0, "+-1' has bad format"},
        {"e5", 0, "e5' has bad format"},
        {"1e", 0, "1e' has bad format"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        const CStringUtf8 s(c.text);
        if (c.message == nullptr)
        {
            // The comparison is exact, so the parsed value must round to the same double as the
            // compiler's literal.
            EXPECT_EQ(s.toDouble(), c.value);
            continue;
        }
        try
        {
            s.toDouble();
            ADD_FAILURE() << "no exception";
        }
        catch (const EConversionException& e)
        {
            EXPECT_EQ(std::string(e.what()), head + c.message);
        }
    }
    // NaN is unequal even to itself, so it cannot stand in the table and needs isnan().
    EXPECT_TRUE(std::isnan(CStringUtf8("nan").toDouble()));
    EXPECT_TRUE(std::isnan(CStringUtf8("NaN").toDouble()));
}

// Output is a minus sign followed by the magnitude in upper-case digits, without a prefix: -255 in
// radix 16 is "-FF" and -8 in radix 8 is "-10".
TEST(NumberText, FromIntegers)
{
    struct Case
    {
        std::function<CStringUtf8()> make;
        const char* expected;
    };
    // The smallest signed values matter most, because their magnitude does not fit the same signed
    // type and a plain negation would overflow. The int32 one is written as -2147483647 - 1
    // because 2147483648 does not fit an int.
    const Case cases[] = {
        {[] { return CStringUtf8::fromInt32(-255, 16); }, "-FF"},
        {[] { return CStringUtf8::fromInt32(-2147483647 - 1, 10); }, "-2147483648"},
        {[] { return CStringUtf8::fromInt32(0, 10); }, "0"},
        {[] { return CStringUtf8::fromInt32(2147483647, 36); }, "ZIK0ZJ"},
        {[] { return CStringUtf8::fromUInt32(4294967295u, 2); }, "11111111111111111111111111111111"},
        {[] { return CStringUtf8::fromUInt32(255, 16); }, "FF"},
        {[] { return CStringUtf8::fromInt64(INT64_MIN, 10); }, "-9223372036854775808"},
        {[] { return CStringUtf8::fromInt64(-8, 8); }, "-10"},
        {[] { return CStringUtf8::fromUInt64(UINT64_MAX, 16); }, "FFFFFFFFFFFFFFFF"},
        {[] { return CStringUtf8::fromUInt64(35, 36); }, "Z"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.make(), c.expected);

    // Radix 0 is refused here although the parsing functions accept it: there is no prefix from
    // which a base could be chosen. The four functions share one message.
    for (int radix : {-1, 0, 1, 37, 100})
    {
        SCOPED_TRACE(radix);
        const std::function<void()> calls[] = {
            [&] { CStringUtf8::fromInt32(1, radix); },
            [&] { CStringUtf8::fromUInt32(1, radix); },
            [&] { CStringUtf8::fromInt64(1, radix); },
            [&] { CStringUtf8::fromUInt64(1, radix); },
        };
        for (const auto& call : calls)
        {
            try
            {
                call();
                ADD_FAILURE() << "no exception";
            }
            catch (const EInvalidArgument& e)
            {
                EXPECT_STREQ(e.what(), "CStringUtf8::from*: radix should be in range [2-36]");
            }
        }
    }
}

TEST(NumberText, FromDouble)
{
    struct Case
    {
        double value;
        int precision;  // 13 stands for the one-argument form
        const char* expected;
    };
    // The results follow printf's %g: precision counts significant digits and trailing zeros are
    // dropped. 123456789012345 has 15 digits, more than 13, so it is rounded and written with an
    // exponent. A negative precision acts as 6, giving "3.14159", and 0 acts as 1, giving "1e+02".
    const Case cases[] = {
        {0.1, 13, "0.1"},
        {1e20, 13, "1e+20"},
        {0.0, 13, "0"},
        {-2.5, 13, "-2.5"},
        {1.0 / 3.0, 13, "0.3333333333333"},
        {123456789012345.0, 13, "1.234567890123e+14"},
        {1e-5, 13, "1e-05"},
        {3.14159265, -1, "3.14159"},
        {3.14159265, 3, "3.14"},
        {100.0, 0, "1e+02"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.expected);
        const CStringUtf8 text = c.precision == 13 ? CStringUtf8::fromDouble(c.value)
                                                   : CStringUtf8::fromDouble(c.value, c.precision);
        EXPECT_EQ(text, c.expected);
    }
    // An excessive precision is accepted, but the text must stay within 59 characters.
    EXPECT_LE(CStringUtf8::fromDouble(1.0 / 3.0, 500).size(), 59u);
}

namespace
{
// Sets a locale with a decimal comma; compiles one into a temporary folder when none is installed.
bool setCommaLocale(std::string& madeFolder)
{
    const char* names[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU.UTF-8"};
    for (const char* name : names)
    {
        if (std::setlocale(LC_ALL, name) != nullptr)
            return true;
    }
    // mkdtemp() replaces the X characters in place, so this has to be a writable array and not a
    // pointer to a literal.
    char folder[] = "/tmp/zad-locale-XXXXXX";
    if (mkdtemp(folder) == nullptr)
        return false;
    const std::string command =
        std::string("localedef -i de_DE -f UTF-8 ") + folder + "/de_DE.UTF-8 >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0)
        return false;
    // Set only once the locale has been compiled, so a non-empty name tells the caller that there
    // is a folder to remove.
    madeFolder = folder;
    // Must come before setlocale(), which looks in this folder for the compiled locale.
    setenv("LOCPATH", folder, 1);
    return std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
}
}  // namespace

// A program may switch the process locale to one with a decimal comma; number texts ignore it.
TEST(NumberText, IgnoresTheProcessLocale)
{
    std::string madeFolder;
    const bool set = setCommaLocale(madeFolder);
    if (!madeFolder.empty())
        std::filesystem::remove_all(madeFolder);  // the locale stays loaded
    // Without such a locale the checks below would pass without proving anything, so the test is
    // skipped instead.
    if (!set)
        GTEST_SKIP() << "no locale with a decimal comma is available";
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 2.5);
    ASSERT_STREQ(probe, "2,5");  // the locale is really in effect
    EXPECT_EQ(CStringUtf8::fromDouble(2.5), "2.5");
    // Nine significant digits fit in the precision of 10, so neither rounding nor an exponent
    // hides a comma or a grouping mark.
    EXPECT_EQ(CStringUtf8::fromDouble(-1234567.25, 10), "-1234567.25");
    EXPECT_EQ(CStringUtf8("2.5").toDouble(), 2.5);
    // The comma stays a format error even where the C library would take it as the decimal point.
    EXPECT_THROW(CStringUtf8("2,5").toDouble(), EConversionException);
    EXPECT_THROW(CStringUtf8("1e400").toDouble(), EConversionException);
    EXPECT_EQ(CStringUtf8("1e-400").toDouble(), 0.0);
    EXPECT_EQ(CStringUtf8("1234").toInt32(), 1234);
    // The locale belongs to the whole process, so it is put back for the tests that run
    // afterwards.
    std::setlocale(LC_ALL, "C");
}

}  // namespace zad_number_text_test
