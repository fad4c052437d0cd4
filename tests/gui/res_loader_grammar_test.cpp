/*
 * Checks how the skin reader turns the text of skin nodes into values: colours, positions, fonts,
 * offsets, gradients, texts and typed attributes. The fixture tests name a node by its path, let
 * m_loader read it into an out-parameter and compare the result with literals that belong to that
 * node in the test skin. Several tests reuse one out-parameter from call to call, so a later read
 * starts from what an earlier one left, and the order of the calls matters. scaleTo sets the
 * layout size that later loads scale against. The two tests without the fixture call free
 * functions and need no skin.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QLinearGradient>
#include <QWidget>

#include "base/exception.h"
#include "gui/res_loader.h"
#include "gui/skin_color.h"
#include "scl/gradient.h"
#include "scl/widget_window.h"
#include "test_skin_loader.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_res_loader_grammar_test
{

using namespace Poker::gui;
using Poker::scl::CFontDescription;
using Poker::scl::CPosition;
using skin_test::text;
using zad::base::CStringUtf8;

namespace
{

class SkinGrammar : public skin_test::ClientSkinTest
{
};

// The result packs alpha, blue, green and red from the top byte down, so red and blue trade places
// against the text: "#a0b0c0" gives 0xffc0b0a0. Six digits get alpha ff, while eight digits begin
// with the alpha, as "#80FF0000" gives 0x800000ff. Zero is the answer to malformed text and also
// the value of "#00000000", so a caller cannot tell the two apart.
TEST(SkinColor, TextsGiveColourWordsOrZero)
{
    struct Case
    {
        const char* text;
        std::uint32_t expected;
    };
    // Accepted is a '#' with exactly six or eight hex digits, with white space around it ignored.
    // Five, seven and ten digits give 0. The last two rows have the right length in bytes but not
    // in digits: one ends in a two-byte UTF-8 letter, the other holds a sign that a lenient number
    // parser such as strtoul would let through.
    const Case cases[] = {
        {"#FF0000", 0xff0000ffu},   {"#80FF0000", 0x800000ffu}, {" #00FF00 ", 0xff00ff00u},
        {"#80FFFFFF", 0x80ffffffu}, {"#0000ff", 0xffff0000u},   {"\t#a0b0c0\r\n", 0xffc0b0a0u},
        {"#00000000", 0u},          {"#FF000", 0u},             {"FF0000", 0u},
        {"#GG0000", 0u},            {"", 0u},                   {"   ", 0u},
        {"#FF00000", 0u},           {"#FF0000FF00", 0u},        {"#FF00\xc3\xa9", 0u},
        {"#+F0000", 0u},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseSkinColor(c.text), c.expected) << '"' << c.text << '"';
}

// The loaded x and y are sums: the node's own position plus the offsets of the enclosing nodes,
// going outwards until an "abs" ends the walk.
TEST_F(SkinGrammar, PositionsAddTheEnclosingOffsets)
{
    struct Case
    {
        const char* node;
        std::int32_t x;
        std::int32_t y;
    };
    // An enclosing box anchored at its centre adds its left edge, not its anchor point. At 200
    // with width 40 the edge is 180, so 10 + 180 + 100 = 290; without a width the default of 100
    // counts, the edge is 150 and the sum is 260.
    const Case cases[] = {
        {"/layout_dialog/group/label", 110, 50},            // the group's "abs" stops before the dialog
        {"/layout_dialog/group/fixed", 10, 0},              // "abs" on the control's own position
        {"/layout_dialog/loose/label", 1010, 1005},         // the dialog's offset, nothing between
        {"/layout_dialog/group/centred/label", 290, 50},    // 10 + (200 - 40 / 2) + 100
        {"/layout_dialog/group/centred_default/label", 260, 50},  // 10 + (200 - 100 / 2) + 100
    };
    for (const Case& c : cases)
    {
        CPosition position;
        ASSERT_TRUE(m_loader.loadPosition(c.node, position)) << c.node;
        EXPECT_EQ(position.x, c.x) << c.node;
        EXPECT_EQ(position.y, c.y) << c.node;
        // 100 by 20 is the size a position takes when its node gives none. The two flags are what
        // tells this default from a size written in the skin.
        EXPECT_EQ(position.width, 100) << c.node;
        EXPECT_EQ(position.height, 20) << c.node;
        EXPECT_FALSE(position.widthGiven) << c.node;
        EXPECT_FALSE(position.heightGiven) << c.node;
    }

    // The start values show that a failed load does not leave the caller's position alone: it
    // comes back as the origin with the default size.
    CPosition position(1, 2, 3, 4);
    EXPECT_FALSE(m_loader.loadPosition("/layout_dialog/loose", position));
    EXPECT_EQ(position, CPosition(0, 0, 100, 20));
    // A null element is answered with false, not with an exception.
    EXPECT_FALSE(m_loader.readPosition(zad::base::xml::CXmlElem(), position));
    ASSERT_TRUE(m_loader.loadPosition("/scaled_dialog/btn_ok", position));
    EXPECT_TRUE(position.widthGiven);
    EXPECT_TRUE(position.heightGiven);
    // The message is compared as well as the type, which EXPECT_THROW cannot do. ADD_FAILURE
    // reports the case where the call returns normally.
    try
    {
        m_loader.loadPosition("/layout_dialog/bad_pos", position);
        ADD_FAILURE() << "10px was read as a number";
    }
    catch (const zad::base::EConversionException& error)
    {
        EXPECT_STREQ(error.what(), "CStringUtf8 conversion to int32: '10px' has bad format");
    }
}

TEST_F(SkinGrammar, AlignmentWordsSetAnchorsOrLeaveThem)
{
    const zad::base::xml::CXmlElem centred = m_loader.findNode("/layout_dialog/group/centred/pos");
    // 7 is a marker: if it is still there after a call, the anchor was not written.
    std::int32_t anchor = 7;
    EXPECT_TRUE(m_loader.readHorizontalAlignment(anchor, centred, "align"));
    EXPECT_EQ(anchor, CPosition::kAnchorCentre);
    anchor = 7;
    // The method fixes the axis and the argument only names the attribute, so the "align" text
    // accepted above is refused here. A refusal returns false and keeps the anchor, so the
    // caller's preset value serves as the default.
    EXPECT_FALSE(m_loader.readVerticalAlignment(anchor, centred, "align"));  // "center" is no vertical word
    EXPECT_FALSE(m_loader.readVerticalAlignment(anchor, centred, "valign"));
    EXPECT_EQ(anchor, 7);
}

// Family, size, weight and the rest are looked up one by one through the enclosing nodes, so one
// loaded font can draw its attributes from several "font" elements.
TEST_F(SkinGrammar, FontsInheritAttributeByAttribute)
{
    CFontDescription font;
    // The same font object goes through all four loads, so the checks also show that nothing leaks
    // from one load to the next: bold is true here and false after the "font-alt" load.
    ASSERT_TRUE(m_loader.loadFont("/scaled_dialog/btn_ok", font));
    EXPECT_EQ(text(font.family()), "Tahoma");
    EXPECT_DOUBLE_EQ(font.pointSize(), 12.0);
    EXPECT_TRUE(font.bold());
    EXPECT_EQ(font.color(), QColor(0x20, 0x30, 0x40));
    EXPECT_EQ(font.quality(), 5);

    // "font-alt" takes face and size from the enclosing "font" elements, not the control's bold.
    ASSERT_TRUE(m_loader.loadFont("/scaled_dialog/btn_ok", font, "font-alt"));
    EXPECT_EQ(text(font.family()), "Tahoma");
    EXPECT_DOUBLE_EQ(font.pointSize(), 12.0);
    EXPECT_FALSE(font.bold());

    // No font anywhere: the default font.
    EXPECT_FALSE(m_loader.loadFont("/layout_dialog/loose/label", font));
    // The load returned false and still filled the font in: Arial 10 has replaced the Tahoma 12 of
    // the load before. A caller can use the font without looking at the result.
    EXPECT_EQ(text(font.family()), "Arial");
    EXPECT_DOUBLE_EQ(font.pointSize(), 10.0);

    ASSERT_TRUE(m_loader.loadFont("/layout_dialog/fonts/shadowed", font));
    EXPECT_TRUE(font.italic());
    EXPECT_TRUE(font.underline());
    EXPECT_EQ(font.shadowBlurRadius(), 3);
    // The fourth argument is the alpha, so this is black at about half opacity.
    EXPECT_EQ(font.shadowColor(), QColor(0, 0, 0, 0x80));
    EXPECT_EQ(font.shadowOffset(), Poker::scl::CPoint(0, 2));
}

TEST_F(SkinGrammar, QualityWordsMatchByUpperCasedPrefix)
{
    struct Case
    {
        const char* node;
        std::int32_t quality;
    };
    const Case cases[] = {
        {"/layout_dialog/fonts/lower", 5},     {"/layout_dialog/fonts/prefixed", 5},
        {"/layout_dialog/fonts/draft", 1},     {"/layout_dialog/fonts/smooth", 5},
        {"/layout_dialog/fonts/plain_off", 3}, {"/layout_dialog/fonts/smoothed", 4},
    };
    for (const Case& c : cases)
    {
        // A fresh font for each row, because a word that is not recognised could otherwise pass on
        // the quality left by the row before. The return value of loadFont is not looked at; only
        // the quality counts here.
        CFontDescription font;
        m_loader.loadFont(c.node, font);
        EXPECT_EQ(font.quality(), c.quality) << c.node;
    }
}

TEST_F(SkinGrammar, FontSizeVariantsFollowTheLayoutSize)
{
    struct Case
    {
        std::int32_t width;
        std::int32_t height;
        double size;
    };
    // Only 1366 x 768 gets the larger size. 1024 x 768 has the same height and still gets 9, so
    // height alone does not decide. The sizes are picked and not scaled, as 640 x 480 and 1000 x
    // 600 both give 9.
    const Case cases[] = {{1366, 768, 11.0}, {1024, 768, 9.0}, {640, 480, 9.0}, {1000, 600, 9.0}};
    for (const Case& c : cases)
    {
        // The first pair is the design size, the second the layout size. The call has to come
        // before the load, since a font is resolved against the size in force at that moment.
        scaleTo(1000, 600, c.width, c.height);
        CFontDescription font;
        ASSERT_TRUE(m_loader.loadFont("/layout_dialog/label_font", font));
        EXPECT_DOUBLE_EQ(font.pointSize(), c.size) << c.width << "x" << c.height;
        EXPECT_EQ(text(font.family()), "Verdana");
    }
}

TEST_F(SkinGrammar, FontSizesScaleOnlyUnderAProportionalHeight)
{
    // 900 / 600 is a factor of 1.5, which turns the font's 10 points into 15.
    scaleTo(1000, 600, 1500, 900);
    CFontDescription font;
    ASSERT_TRUE(m_loader.loadFont("/scaled_dialog/tall_font", font));
    EXPECT_DOUBLE_EQ(font.pointSize(), 15.0);
    // The scaled 15 is stored as the design size too, so the loaded font no longer holds the 10 it
    // has at design size.
    EXPECT_DOUBLE_EQ(font.designPointSize(), 15.0);
    EXPECT_EQ(font.resizePolicy().heightMode, Poker::scl::CResizePolicy::kModeFactor);
    EXPECT_EQ(font.altResizePolicy().heightMode, Poker::scl::CResizePolicy::kModeFactor);
    // Loaded under the same factor of 1.5, this font stays at 10 because its height rule is not a
    // proportional one.
    ASSERT_TRUE(m_loader.loadFont("/scaled_dialog/flat_font", font));
    EXPECT_DOUBLE_EQ(font.pointSize(), 10.0);

    // Back at a factor of 1 the same node gives 10 again: scaling is worked out anew at each load
    // and does not add up.
    scaleTo(1000, 600, 1000, 600);
    ASSERT_TRUE(m_loader.loadFont("/scaled_dialog/tall_font", font));
    EXPECT_DOUBLE_EQ(font.pointSize(), 10.0);
}

// Attributes go into the font as they are read, so an exception midway leaves it half filled: the
// family is already Courier, while bold and italic are still unset. A caller that catches the
// exception should not take the font for unchanged.
TEST_F(SkinGrammar, ABadFontSizeEndsTheReadWithWhatCameBefore)
{
    CFontDescription font;
    const zad::base::xml::CXmlElem element = m_loader.findNode("/layout_dialog/bad_font/font");
    EXPECT_THROW(m_loader.readFontAttributes(element, font), zad::base::EConversionException);
    EXPECT_EQ(text(font.family()), "Courier");
    EXPECT_FALSE(font.bold());
    EXPECT_FALSE(font.italic());
    // loadFont lets the same exception through and does not fall back to the default font, as it
    // does when there is no font at all.
    EXPECT_THROW(m_loader.loadFont("/layout_dialog/bad_font", font), zad::base::EConversionException);
}

TEST_F(SkinGrammar, OffsetsAreScaledAsWidthsAndHeights)
{
    // 9 is not among the first expected values, so an entry the loader failed to write would show.
    std::int32_t offsets[4] = {9, 9, 9, 9};
    m_loader.loadOffsets("/scaled_dialog/offsets", offsets);
    // The arrays are copied into vectors because EXPECT_EQ on plain arrays would compare
    // addresses, not elements.
    EXPECT_EQ(std::vector<std::int32_t>(offsets, offsets + 4), std::vector<std::int32_t>({4, 2, 6, 8}));
    // Both axes grow by 1.5, so 4, 2, 6, 8 become 6, 3, 9, 12.
    scaleTo(1000, 600, 1500, 900);
    m_loader.loadOffsets("/scaled_dialog/offsets", offsets);
    EXPECT_EQ(std::vector<std::int32_t>(offsets, offsets + 4), std::vector<std::int32_t>({6, 3, 9, 12}));
    // A path that leads nowhere clears all four entries, so values of an earlier load never
    // survive into a failed one.
    m_loader.loadOffsets("/scaled_dialog/nowhere", offsets);
    EXPECT_EQ(std::vector<std::int32_t>(offsets, offsets + 4), std::vector<std::int32_t>({0, 0, 0, 0}));
    // The array holds only zeros by now, so one entry is marked again to make the clearing by the
    // next call visible.
    offsets[0] = 9;
    m_loader.loadOffsets("/scaled_dialog/btn_ok", offsets);  // no "offset" child
    EXPECT_EQ(offsets[0], 0);
}

TEST_F(SkinGrammar, ColourSetsAndBackgroundColours)
{
    // The colours come back in the order of these names, one for each name. "empty" at index 3
    // gives 0, while "missing" at index 5 gives opaque black, so an unusable colour and an absent
    // one are told apart.
    const std::vector<CStringUtf8> names = {"text", "back", "border", "empty", "lower", "missing"};
    std::vector<std::uint32_t> colors;
    m_loader.loadColorSet("/layout_dialog/colors", colors, names);
    EXPECT_EQ(colors, std::vector<std::uint32_t>(
                          {0xff0000ffu, 0x800000ffu, 0xff00ff00u, 0u, 0xffff00ffu, 0xff000000u}));
    // The vector still holds six colours from the call before. All are overwritten with opaque
    // black, and the length stays that of the names.
    m_loader.loadColorSet("/layout_dialog/nowhere", colors, names);
    EXPECT_EQ(colors, std::vector<std::uint32_t>(names.size(), 0xff000000u));
    m_loader.loadColorSet("/layout_dialog/loose", colors, names);
    EXPECT_EQ(colors, std::vector<std::uint32_t>(names.size(), 0xff000000u));

    const CBackgroundColors pair = m_loader.loadBackgroundColors("/layout_dialog/colors");
    EXPECT_EQ(pair.even, 0xff302010u);
    EXPECT_EQ(pair.odd, 0u);
    // For this node both colours are 0, where loadColorSet fills in opaque black.
    const CBackgroundColors none = m_loader.loadBackgroundColors("/layout_dialog/loose");
    EXPECT_EQ(none.even, 0u);
    EXPECT_EQ(none.odd, 0u);
}

TEST_F(SkinGrammar, GradientsAndTheirStops)
{
    // readGradient either puts a new object into this slot or works on the one already there.
    // linear and qt below only borrow from the slot, so they must be fetched again after a read
    // that builds a new gradient.
    std::unique_ptr<Poker::scl::CGradient> slot;
    ASSERT_TRUE(m_loader.readGradient(m_loader.findNode("/layout_dialog/gradient_plain/gradient"), slot));
    auto* linear = dynamic_cast<Poker::scl::CLinearGradient*>(slot.get());
    ASSERT_NE(linear, nullptr);
    // The cast is unchecked and rests on the linear type asserted just above.
    auto* qt = static_cast<const QLinearGradient*>(linear->gradient());
    EXPECT_EQ(qt->start(), QPointF(0, 0));
    EXPECT_EQ(qt->finalStop(), QPointF(0, 1));
    ASSERT_EQ(qt->stops().size(), 2);
    EXPECT_EQ(qt->stops()[1].second, QColor(255, 255, 255, 255));

    // Points from "start" and "final_stop"; a stop's colour inherited from the gradient's own
    // "stop" child; other elements among the stops passed over.
    ASSERT_TRUE(m_loader.readGradient(m_loader.findNode("/layout_dialog/gradient_line/gradient"), slot));
    linear = dynamic_cast<Poker::scl::CLinearGradient*>(slot.get());
    ASSERT_NE(linear, nullptr);
    qt = static_cast<const QLinearGradient*>(linear->gradient());
    EXPECT_EQ(qt->finalStop(), QPointF(0, 40));
    ASSERT_EQ(qt->stops().size(), 2);
    EXPECT_DOUBLE_EQ(qt->stops()[0].first, 0.0);
    EXPECT_EQ(qt->stops()[0].second, QColor(255, 0, 0, 255));
    EXPECT_DOUBLE_EQ(qt->stops()[1].first, 1.0);
    EXPECT_EQ(qt->stops()[1].second, QColor(0, 0, 255, 255));

    // A radial gradient builds nothing: its stops go to the gradient already in the slot, and
    // with an empty slot they are read, checked and dropped.
    const zad::base::xml::CXmlElem radial = m_loader.findNode("/layout_dialog/gradient_radial/gradient");
    ASSERT_TRUE(m_loader.readGradient(radial, slot));
    // The address is the same as before and the stop count went from two to three: the linear
    // gradient was changed in place, which is why qt can still be used here.
    ASSERT_EQ(slot.get(), linear);
    ASSERT_EQ(qt->stops().size(), 3);
    EXPECT_DOUBLE_EQ(qt->stops()[1].first, 0.5);
    std::unique_ptr<Poker::scl::CGradient> empty;
    ASSERT_TRUE(m_loader.readGradient(radial, empty));
    // True only says that the element was read. The slot can still be null, so a caller has to
    // test the pointer as well.
    EXPECT_EQ(empty, nullptr);

    // The three faulty nodes raise three different types: a missing element, a null node and a
    // missing attribute.
    EXPECT_THROW(m_loader.readGradient(m_loader.findNode("/layout_dialog/gradient_broken/gradient"), slot),
                 zad::base::xml::EElementNotFound);
    EXPECT_THROW(m_loader.readGradient(m_loader.findNode("/layout_dialog/gradient_no_color/gradient"), slot),
                 zad::base::xml::EXmlNullNode);
    EXPECT_THROW(m_loader.readGradient(m_loader.findNode("/layout_dialog/gradient_no_position/gradient"), slot),
                 zad::base::xml::EAttributeNotFound);
}

TEST_F(SkinGrammar, TextsAndCapitalisation)
{
    CStringUtf8 value("untouched");
    // The loader itself changes the text. The accented letters are raised too, so the mapping
    // follows Unicode and not just ASCII.
    ASSERT_TRUE(m_loader.loadText("/layout_dialog/texts", value, "title"));
    EXPECT_EQ(text(value), "STRASSE \xc3\x89T\xc3\x89");  // full mapping: the sharp s becomes SS
    ASSERT_TRUE(m_loader.loadText("/layout_dialog/texts", value, "plain"));
    EXPECT_EQ(text(value), "as written");
    // An empty text that is found counts as success and overwrites the value, whereas a missing
    // one returns false and keeps it. The marker is set again below because the value is empty
    // after this call.
    ASSERT_TRUE(m_loader.loadText("/layout_dialog/texts", value, "empty"));
    EXPECT_EQ(text(value), "");
    value = "untouched";
    EXPECT_FALSE(m_loader.loadText("/layout_dialog/texts", value, "missing"));
    EXPECT_EQ(text(value), "untouched");

    EXPECT_TRUE(m_loader.isCapitalized("/layout_dialog/texts", "title"));
    EXPECT_FALSE(m_loader.isCapitalized("/layout_dialog/texts", "plain"));
    EXPECT_FALSE(m_loader.isCapitalized("/layout_dialog/texts", "missing"));

    // The widget is declared before the window that points at it, so it is destroyed after it.
    QWidget widget;
    Poker::scl::CWidgetWindow window(&widget, false);
    m_loader.applyCapitalize(m_loader.findNode("/layout_dialog/texts/title"), window);
    EXPECT_TRUE(window.isUpperCase());
    // isCapitalized answers false for this same node, yet the window's flag is not switched off:
    // false there covers an absent attribute too.
    m_loader.applyCapitalize(m_loader.findNode("/layout_dialog/texts/plain"), window);  // no attribute: kept
    EXPECT_TRUE(window.isUpperCase());
}

TEST_F(SkinGrammar, GenericAccessors)
{
    struct NumberCase
    {
        const char* name;
        bool found;
        std::int32_t value;
    };
    // The result only tells whether the attribute exists. "name" is found and yields 0, with no
    // exception as for a bad position or font size, while "missing" leaves the -1 in place.
    const NumberCase numbers[] = {{"width", true, 12}, {"name", true, 0}, {"ratio", true, 15}, {"missing", false, -1}};
    for (const NumberCase& c : numbers)
    {
        std::int32_t value = -1;
        EXPECT_EQ(m_loader.tryGetNumberAttribute("/layout_dialog/numbers", c.name, value), c.found) << c.name;
        EXPECT_EQ(value, c.value) << c.name;
    }
    std::int32_t number = -1;
    EXPECT_FALSE(m_loader.tryGetNumberAttribute("/layout_dialog/nowhere", "width", number));

    struct BoolCase
    {
        const char* name;
        bool found;
        bool value;
    };
    // Flags are stricter than numbers: "odd" is an attribute of this node, as the map below shows,
    // but is reported as not found and leaves the preset true.
    const BoolCase flags[] = {{"on", true, true}, {"off", true, false}, {"odd", false, true}, {"missing", false, true}};
    for (const BoolCase& c : flags)
    {
        bool value = true;
        EXPECT_EQ(m_loader.tryGetBoolAttribute("/layout_dialog/numbers", c.name, value), c.found) << c.name;
        EXPECT_EQ(value, c.value) << c.name;
    }

    // The "stale" entry must be gone afterwards: the map is replaced and not merged into.
    std::map<CStringUtf8, std::int32_t> map{{"stale", 1}};
    ASSERT_TRUE(m_loader.readAttributeMap("/layout_dialog/numbers", map));
    // "on" is 0 here although the flag reader takes it as true: the map reads attributes as
    // numbers, and text that is no number becomes 0.
    const std::map<CStringUtf8, std::int32_t> expected{{"width", 12}, {"name", 0}, {"ratio", 15},
                                                       {"on", 0},     {"off", 0},  {"odd", 0}};
    EXPECT_EQ(map, expected);
}

TEST(SkinGrammarFree, AnchorPointOfABox)
{
    struct Case
    {
        CPosition box;
        bool widthGiven;
        bool heightGiven;
        std::int32_t x;
        std::int32_t y;
    };
    // The numbers are x, y, width, height and the two anchors. Anchor 0 leaves a coordinate alone,
    // 1 adds half the size and 2 the whole size. In the first row 41 / 2 is 20, so x = 10 + 20 =
    // 30 and y = 20 + 30 = 50; in the second x = 10 + 41 = 51 and y = 20 + 15 = 35.
    const Case cases[] = {
        {CPosition(10, 20, 41, 30, 1, 2), true, true, 30, 50},   // half the width, truncated
        {CPosition(10, 20, 41, 30, 2, 1), true, true, 51, 35},
        {CPosition(10, 20, 41, 30, 1, 1), false, false, 10, 20}, // sizes not given: the point stays
        {CPosition(10, 20, 41, 30, 0, 0), true, true, 10, 20},
    };
    for (const Case& c : cases)
    {
        // anchorPointOfBox changes its argument and the table is const, so it works on a copy. The
        // flags are not among the constructor arguments above and are set here.
        CPosition box = c.box;
        box.widthGiven = c.widthGiven;
        box.heightGiven = c.heightGiven;
        anchorPointOfBox(box);
        EXPECT_EQ(box.x, c.x);
        EXPECT_EQ(box.y, c.y);
    }
}

}  // namespace

}  // namespace zad_res_loader_grammar_test
