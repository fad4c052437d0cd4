/*
 * Checks the substitution of numbered placeholders such as %1 by comparing finished strings with
 * literals. Successful calls sit in one table of closures that a single loop runs, while calls
 * that must raise have a test of their own. The last two tests go below strFormat, to
 * substituteArgs, which takes its arguments as an array and a count, and to the number appenders,
 * which write into an existing string.
 */
#include "base/str_format.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "base/exception.h"
#include "base/str_format_seven.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_str_format_test
{

using namespace zad::base;

// A percent is dropped unless the digit after it names a supplied argument, and the character
// after it is then copied as plain text. With one argument, "%2 %1" gives "2 a", and "%%1" gives
// "%1" because the second percent is already used up as text.
TEST(StrFormat, SubstitutionTable)
{
    struct Case
    {
        const char* name;
        // Wrapping the call lets different template arguments share one table type and delays it
        // until the loop has set its trace.
        std::function<CStringUtf8()> make;
        const char* expected;
    };
    // The closures capture a and b by reference, so both must outlive the loop below.
    const CStringUtf8 a("a");
    const CStringUtf8 b("b");
    const Case cases[] = {
        {"one string", [] { return strFormat<CStringUtf8>("Hello %1!", "Ann"); }, "Hello Ann!"},
        {"every occurrence", [] { return strFormat<CStringUtf8>("%1 and %1", "x"); }, "x and x"},
        {"doubled percent", [] { return strFormat<CStringUtf8>("100%%", "x"); }, "100%"},
        {"trailing percent", [] { return strFormat<CStringUtf8>("50%", "x"); }, "50"},
        {"lone percent", [] { return strFormat<CStringUtf8>("%", "x"); }, ""},
        {"unknown digit", [&] { return strFormat<CStringUtf8>("%2 %1", a); }, "2 a"},
        {"percent then digit", [] { return strFormat<CStringUtf8>("%%1", "x"); }, "%1"},
        {"other character", [] { return strFormat<CStringUtf8>("%d%s", "x"); }, "ds"},
        {"percent before multibyte", [] { return strFormat<CStringUtf8>("%\xC3\xA9!", "x"); }, "\xC3\xA9!"},
        {"two strings", [&] { return strFormat<CStringUtf8, CStringUtf8>("%2-%1", a, b); }, "b-a"},
        {"three strings",
         [&] { return strFormat<CStringUtf8, CStringUtf8, CStringUtf8>("%3%2%1%4", a, b, "c"); }, "cba4"},
        {"argument not rescanned", [] { return strFormat<CStringUtf8>("[%1]", "%1"); }, "[%1]"},
        {"no placeholder", [] { return strFormat<CStringUtf8>("plain", "x"); }, "plain"},
        {"empty template", [] { return strFormat<CStringUtf8>("", "x"); }, ""},
        {"multibyte text", [] { return strFormat<CStringUtf8>("\xE2\x82\xAC%1\xC3\xA9", "5"); },
         "\xE2\x82\xAC"
         "5\xC3\xA9"},
        {"int", [] { return strFormat<int>("v=%1", -5); }, "v=-5"},
        {"int minimum", [] { return strFormat<int>("%1", -2147483647 - 1); }, "-2147483648"},
        {"unsigned", [] { return strFormat<unsigned>("%1", 4294967295u); }, "4294967295"},
        {"char", [] { return strFormat<char>("<%1>", 'q'); }, "<q>"},
        {"char zero", [] { return strFormat<char>("<%1>", '\0'); }, "<\\0>"},
        {"int unsigned unsigned", [] { return strFormat<int, unsigned, unsigned>("%1/%2/%3", -1, 2u, 3u); },
         "-1/2/3"},
        {"unsigned int unsigned", [] { return strFormat<unsigned, int, unsigned>("%3%2%1", 1u, -2, 3u); },
         "3-21"},
        {"four mixed, digit beyond them",
         [&] { return strFormat<CStringUtf8, int, CStringUtf8, unsigned>("%4|%3|%2|%1|%5", a, -7, b, 8u); },
         "8|b|-7|a|5"},
        {"five mixed, each twice",
         [&] {
             // Each placeholder is one digit and may repeat: e, 4, c, a, 1, a space, then 1 and e
             // again.
             return strFormat<int, CStringUtf8, char, unsigned, CStringUtf8>("%5%4%3%2%1 %1%5", 1, a, 'c', 4u, "e");
         },
         "e4ca1 1e"},
        {"seven, texts and numbers", [] { return strFormat("%7%6%5%4%3%2%1 %8%", "a", -2, "c", 4, 5, 6, -7); },
         "-7654c-2a 8"},
        {"seven, null texts",
         [] {
             // The variable gives the null the type of a text; the plain zeros in the next call
             // are ints. A null text adds nothing, leaving "<|>".
             const char* none = nullptr;
             return strFormat("<%1|%3>", none, 0, none, 0, 0, 0, 0);
         },
         "<|>"},
        {"formatArg1", [] { return formatArg1("x%1y%2%", "_"); }, "x_y2"},
        {"formatString", [] { return formatString("[id=%1]", 42); }, "[id=42]"},
    };
    for (const Case& c : cases)
    {
        // All cases fail at the same EXPECT_EQ, so the name tells which one it was.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.make(), c.expected);
    }
}

TEST(StrFormat, Failures)
{
    // 0x80 and 0xFF are the two ends of the non-ASCII range, which a char argument may not use.
    EXPECT_THROW(strFormat<char>("%1", static_cast<char>(0x80)), EAnsiEncodingException);
    EXPECT_THROW(strFormat<char>("%1", static_cast<char>(0xFF)), EAnsiEncodingException);
    // The template is plain ASCII here, so the error comes from the first argument, whose lead
    // byte has no continuation.
    EXPECT_THROW(strFormat("%1", "a\xC3", 1, "c", 4, 5, 6, 7), EUtf8EncodingException);
    // A template with ill-formed bytes (a raw append) raises rather than copying them on.
    const std::string badTemplates[] = {"a\x80%1", "%\xFE", "x\xE2\x82", "\xC3"};
    for (const std::string& bytes : badTemplates)
    {
        SCOPED_TRACE(bytes);
        CStringUtf8 t;
        // Filled outside EXPECT_THROW, so only strFormat can satisfy the expectation.
        t.append(bytes.c_str());
        EXPECT_THROW(strFormat<CStringUtf8>(t, "x"), EUtf8EncodingException);
    }
}

TEST(StrFormat, SharedSubstitutionTakesRawArguments)
{
    // The localised variants append their C text unchecked.
    const std::string_view args[] = {std::string_view("\xC3"), std::string_view("two")};
    // The count of 2 decides what is a placeholder: %3 lies beyond it and leaves just "3".
    const CStringUtf8 r = substituteArgs("<%1|%2|%3>", args, 2);
    EXPECT_EQ(std::string(r.c_str(), r.size()), "<\xC3|two|3>");
    // With a count of zero no placeholder matches, so a null array is accepted.
    EXPECT_EQ(substituteArgs("%1", nullptr, 0), "1");
    // The result is 9 bytes long, yet its buffer has room for at least 256.
    EXPECT_GE(r.capacity(), 256u);
}

TEST(StrFormat, DecimalAppenders)
{
    CStringUtf8 s("n=");
    // The innermost call runs first, so 7, -3 and -9000000000 are appended in that order to the
    // same string. The last number needs more than 32 bits.
    toDecimalString(intToString(uintToString(s, 7u), -3), -9000000000LL).append("!");
    EXPECT_EQ(s, "n=7-3-9000000000!");
}

}  // namespace zad_str_format_test
