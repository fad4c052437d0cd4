/*
 * Checks a text style record that is either empty by default or read from a JSON text. The tests
 * cover the default state, the rule that a colour counts by its alpha byte, and the reading of
 * flags, colours and label. The validity flag tells whether a usable object was read, separately
 * from whether its individual values were accepted.
 */
#include "utils/skin_text_style.h"

#include <gtest/gtest.h>

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_skin_text_style_test
{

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
    // Only the top byte decides: 0x01000000 counts although it is nearly transparent black, while
    // 0x00FFFFFF does not.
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
    // The label has to survive copying, so the check is made on the copy.
    const CSkinTextStyle copy = labelled;
    EXPECT_TRUE(copy.hasLabel());
}

TEST(SkinTextStyleTest, ReadsTheServersJsonText)
{
    // Values of the wrong JSON type are ignored and leave the default, yet the style stays valid:
    // "true" in quotes or the number 1 sets no flag, and 5 gives no label. An empty object, an
    // array, a bare string or a cut-off text is not valid at all. Red and blue change places when
    // a colour is read: "#102030" becomes 0xFF302010, with alpha FF filled in, and "#80FF0000"
    // becomes 0x800000FF.
    const struct
    {
        const char* json;
        bool valid;
        std::uint32_t background;
        std::uint32_t text;
        bool bold;
        bool italic;
        const char* label;
    } cases[] = {
        {"", false, 0, 0, false, false, ""},
        {"{}", false, 0, 0, false, false, ""},
        {"{\"is-bold\": \"true\"}", true, 0, 0, false, false, ""},
        {"{\"is-bold\": true, \"is-italic\": 1}", true, 0, 0, true, false, ""},
        {"{\"is-italic\": true, \"label\": \"new\"}", true, 0, 0, false, true, "new"},
        {"{\"text-color\": \"#102030\"}", true, 0, 0xFF302010u, false, false, ""},
        {"{\"text-color\": \"#00102030\", \"background-color\": \"#80FF0000\"}", true, 0x800000FFu, 0x00302010u,
         false, false, ""},
        {"{\"background-color\": 16711680, \"text-color\": \"red\", \"label\": 5}", true, 0, 0, false, false, ""},
        {"[{\"is-bold\": true}]", false, 0, 0, false, false, ""},
        {"{\"is-bold\": true", false, 0, 0, false, false, ""},
        {"\"text\"", false, 0, 0, false, false, ""},
        {"{\"label\": \"\\u00e9t\\u00e9\"}", true, 0, 0, false, false, "\xC3\xA9t\xC3\xA9"},
    };
    for (const auto& c : cases)
    {
        const CSkinTextStyle style{zad::base::CStringUtf8(c.json)};
        EXPECT_EQ(style.m_valid, c.valid) << c.json;
        EXPECT_EQ(style.m_backgroundColor, c.background) << c.json;
        EXPECT_EQ(style.m_textColor, c.text) << c.json;
        EXPECT_EQ(style.m_isBold, c.bold) << c.json;
        EXPECT_EQ(style.m_isItalic, c.italic) << c.json;
        EXPECT_STREQ(style.m_label.c_str(), c.label) << c.json;
    }
    // Six digits give a colour that counts, eight starting with 00 one that does not.
    EXPECT_TRUE(CSkinTextStyle(zad::base::CStringUtf8("{\"text-color\": \"#102030\"}")).hasTextColor());
    // The colour is still stored as 0x00302010; it is the zero alpha that makes it count as unset.
    EXPECT_FALSE(CSkinTextStyle(zad::base::CStringUtf8("{\"text-color\": \"#00102030\"}")).hasTextColor());
}

}  // namespace

}  // namespace zad_skin_text_style_test
