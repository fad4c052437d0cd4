/*
 * Checks, with a table of texts, which hex colour notations are accepted and how their digits are
 * packed into 32 bits.
 */
#include "utils/hex_color.h"

#include <cstdint>

#include <gtest/gtest.h>

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_hex_color_test
{

namespace
{

using Poker::utils::parseHexColor;

TEST(HexColorTest, AcceptsSixOrEightDigitsAfterTheHash)
{
    // Digits read alpha, red, green, blue, but red lands in the lowest byte: "#102030" becomes
    // 0xFF302010, opaque by default. Malformed text gives 0, the same as "#00000000".
    const struct
    {
        const char* text;
        std::uint32_t colour;
    } cases[] = {
        {"#FF0000", 0xFF0000FFu},   {"#80FF0000", 0x800000FFu}, {"#102030", 0xFF302010u},
        {"#a1b2c3", 0xFFC3B2A1u},   {"#00000000", 0u},          {"FF0000", 0u},
        {"#FF000", 0u},             {"#FF00000", 0u},           {"#GG0000", 0u},
        {"", 0u},                   {"#", 0u},                  {"#FF0000 ", 0u},
        {"#\xC3\xA9""0000", 0u},    {"#FF00FF00FF", 0u},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseHexColor(c.text), c.colour) << c.text;
}

}  // namespace

}  // namespace zad_hex_color_test
