/*
 * Checks, with a table of colours and expected texts, how a packed 32-bit colour is written as a
 * CSS rgb or rgba text.
 */
#include "utils/css_color.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

// This file's own names (it shares a unity batch with its neighbours).
namespace Poker::utils::zad_css_color_test
{
namespace
{

struct Case
{
    std::uint32_t colour;
    bool withAlpha;
    const char* text;
};

TEST(CssColor, WritesChannelsAndAlpha)
{
    // Red is the lowest byte and alpha the highest: 0x7F563412 gives 18, 52, 86 and 127 / 255,
    // written with 13 significant digits. Without alpha the top byte is ignored.
    const Case cases[] = {
        {0xFF000000u, true, "rgba( 0, 0, 0, 1 )"},
        {0x800000FFu, true, "rgba( 255, 0, 0, 0.5019607843137 )"},
        {0x00000000u, true, "rgba( 0, 0, 0, 0 )"},
        {0x01FFFFFFu, true, "rgba( 255, 255, 255, 0.003921568627451 )"},
        {0x7F563412u, true, "rgba( 18, 52, 86, 0.4980392156863 )"},
        {0x80123456u, false, "rgb( 86, 52, 18 )"},
        {0x00000000u, false, "rgb( 0, 0, 0 )"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::string(cssColor(c.colour, c.withAlpha).c_str()), c.text) << std::hex << c.colour;
}

}  // namespace
}  // namespace Poker::utils::zad_css_color_test
