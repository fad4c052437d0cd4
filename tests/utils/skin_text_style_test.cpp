#include "utils/skin_text_style.h"

#include <gtest/gtest.h>

namespace
{

using Poker::utils::CSkinTextStyle;

TEST(SkinTextStyleTest, DefaultIsAllOff)
{
    const CSkinTextStyle style;
    EXPECT_FALSE(style.m_valid);
    EXPECT_FALSE(style.hasBackgroundColor());
    EXPECT_FALSE(style.hasTextColor());
    EXPECT_FALSE(style.hasLabel());
    EXPECT_FALSE(style.m_isBold);
    EXPECT_FALSE(style.m_isItalic);
}

TEST(SkinTextStyleTest, AColourCountsWhenItsAlphaIsSet)
{
    const struct
    {
        std::uint32_t argb;
        bool set;
    } cases[] = {{0x00FFFFFFu, false}, {0x01000000u, true}, {0xFF000000u, true}, {0x80123456u, true}, {0, false}};
    for (const auto& c : cases)
    {
        CSkinTextStyle style;
        style.m_backgroundColor = c.argb;
        style.m_textColor = c.argb;
        EXPECT_EQ(style.hasBackgroundColor(), c.set) << std::hex << c.argb;
        EXPECT_EQ(style.hasTextColor(), c.set) << std::hex << c.argb;
    }
    CSkinTextStyle labelled;
    labelled.m_label = "new";
    const CSkinTextStyle copy = labelled;
    EXPECT_TRUE(copy.hasLabel());
}

}  // namespace
