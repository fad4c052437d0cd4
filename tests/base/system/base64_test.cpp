/*
 * Compares the Base64 encoder's output with known texts, covering both padding lengths, zero bytes
 * and long input.
 */
#include "base/system/base64.h"

#include <gtest/gtest.h>

#include <string>

// This file's own names (it shares a unity batch with its neighbours).
namespace zad::base::zad_base64_test
{
namespace
{

TEST(Base64, EncodesRfc4648Vectors)
{
    // 0xFB 0xFF splits into the six-bit values 62, 63 and 60, giving +, / and 8 plus one padding
    // sign. Zero bytes need explicit lengths, or the strings would be empty.
    const std::pair<std::string, const char*> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"abc", "YWJj"},
        {"ab", "YWI="},
        {std::string(1, '\0'), "AA=="},
        {"\xFB\xFF", "+/8="},
        {"\xFF\xFF\xFF", "////"},
        {std::string("\0\0\0\0", 4), "AAAAAA=="},
    };
    for (const auto& [bytes, expected] : cases)
    {
        SCOPED_TRACE(expected);
        EXPECT_EQ(base64Encode(bytes.data(), bytes.size()), expected);
    }
}

TEST(Base64, WritesNoLineBreaks)
{
    const std::string bytes(3000, 'x');
    const std::string text = base64Encode(bytes.data(), bytes.size());
    // 3000 bytes make 1000 groups of four characters.
    EXPECT_EQ(text.size(), 4000u);
    EXPECT_EQ(text.find('\n'), std::string::npos);
}

}  // namespace
}  // namespace zad::base::zad_base64_test
