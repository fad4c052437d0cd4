// The chips element of the table description: the chip set, the amount texts of the five stack
// kinds, the rake and the pots, the pot row, scaling, the errors of a skin that lacks a part,
// and the chip pictures of a bet composed from what was loaded.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "scl/position.h"
#include "table/graphics/chip_stack.h"
#include "table/graphics/table_graphics_chips.h"
#include "tests/table/graphics/table_graphics_load_fixture.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_graphics_chips_test
{

namespace
{

using Poker::gui::CTableGraphicsDataBase;
using Poker::gui::chips::CChipRun;
using Poker::gui::chips::CChipStack;
using Poker::gui::chips::CChipStackStyle;
using Poker::gui::chips::kDenominations;
using Poker::scl::CPosition;
using tablegraphicstest::colourName;
using tablegraphicstest::kChipColours;
using tablegraphicstest::pixelAt;
using tablegraphicstest::replaced;
using zad::base::CStringUtf8;

// The test skin's chips element as written, and the parts the tests change.
const std::string kParams =
    R"(<params chip_v_spacing="3" chip_h_spacing="2" col_v_spacing="8" shadow_v_spacing="2"/>)";
// Matched as literal text, so the tag in the skin must carry no attributes. chipsReplaced() also
// uses its length to find where the content starts.
const std::string kChipsOpen = "<chips>";
// The line breaks and indentation are part of the string. PotsAreOffsetsFromTheFirstPotOfTheList
// passes it to replaced() as the text to look for, so it has to follow the layout of the skin's
// own pots element exactly.
const std::string kPots = R"(<pots>
          <pot abs="true" x="300" y="290"/>
          <pot x="100" y="0" text-placement="left"/>
          <pot x="200" y="0" text-placement="right"/>
        </pots>)";

// The chips element with the given content instead of the test skin's.
std::string chipsReplaced(const std::string& text, const std::string& content)
{
    const std::size_t begin = text.find(kChipsOpen);
    const std::size_t end = text.find("</chips>");
    // EXPECT rather than ASSERT, because gtest's fatal assertions can be used only in functions
    // that return void.
    EXPECT_NE(begin, std::string::npos);
    EXPECT_NE(end, std::string::npos);
    std::string result = text;
    // Both tags stay and just the text between them is exchanged. For "<chips>abc</chips>" begin
    // is 0 and end is 10, so the replacement starts at 7 and covers 10 - 0 - 7 = 3 characters.
    result.replace(begin + kChipsOpen.size(), end - begin - kChipsOpen.size(), content);
    return result;
}

// Bet, pot and rake texts, the rake's place and no pots: the least a chips element needs.
const std::string kLeastChips = R"(<bet-chips><text/></bet-chips><pot-chips><text/></pot-chips>
<rake-chips><text/></rake-chips><rake><pos x="5" y="6"/></rake><pots/>)";

// Reads a single pixel, at half the width and half the height, so it identifies a picture or a
// sheet cell by its colour in the middle and says nothing about the rest.
std::string centreColour(const Poker::scl::CImage& image)
{
    return colourName(pixelAt(image, image.width() / 2, image.height() / 2));
}

// The state of the pot row when the skin has no multi-pot element. Two tests share it, one with
// the full test skin and one with the least chips element, so a changed default has to be changed
// here once.
void expectPotRowAtItsReset(const Poker::gui::chips::CMultiPotStacks& row)
{
    EXPECT_FALSE(row.vertical);
    EXPECT_FALSE(row.useChipBackgrounds);
    EXPECT_TRUE(row.drawChips);
    EXPECT_TRUE(row.background.isNull());
    EXPECT_EQ(std::string(row.divider.c_str()), "|");
    EXPECT_EQ(row.spacing, 5);
    EXPECT_EQ(row.align, 1);
    EXPECT_EQ(row.valign, 1);
    EXPECT_DOUBLE_EQ(row.font.pointSize(), 10.0);
}

class TableGraphicsChipsTest : public tablegraphicstest::TableGraphicsLoadTest
{
protected:
    // The colour in the middle of chip n (from the bottom) of a one-column stack without text,
    // when the chips stand a whole chip apart (16 px).
    static std::string chipColour(const CChipStack& stack, std::int32_t n)
    {
        // The top row of the bottom chip: 2 px stay free below it and the chip itself is 16 px
        // high. Adding 8 reaches the chip's middle row, and each further chip lies 16 px higher.
        // With chipsHeight 162 chip 0 is read at row 152 and chip 1 at row 136.
        const std::int32_t bottomTop = stack.chipsHeight - 2 - 16;
        return colourName(pixelAt(*stack.image, 14, bottomTop + 8 - 16 * n));
    }
};

TEST_F(TableGraphicsChipsTest, TestSkinFillsChipSetStylesRakeAndPots)
{
    auto t = target('H', false);
    load(*t.data);
    const CTableGraphicsDataBase& d = *t.data;

    EXPECT_EQ(d.chipSet.chipImages.columns(), 14);
    // A cell from inside the sheet is compared, not the first one, so a wrong cell width or a
    // shifted column shows up as another chip's colour.
    EXPECT_EQ(centreColour(d.chipSet.chipImages.at(6, 0)), colourName(kChipColours[6]));
    EXPECT_EQ(centreColour(d.chipSet.shadow), colourName(tablegraphicstest::kShadowColour));
    EXPECT_EQ(d.chipSet.chipVSpacing, 3);
    EXPECT_EQ(d.chipSet.chipHSpacing, 2);
    EXPECT_EQ(d.chipSet.colVSpacing, 8);
    EXPECT_EQ(d.chipSet.shadowVSpacing, 2);
    EXPECT_TRUE(d.animateWithAmounts);

    // Win and ante chips have no text of their own: the bet chips' text.
    for (const CChipStackStyle* style : {&d.betChipsStyle, &d.winChipsStyle, &d.anteChipsStyle})
    {
        // Compares addresses: the styles point to the one chip set inside the drawing data and
        // hold no copy of it. The drawing data therefore has to stay alive and in place for as
        // long as a style is used.
        EXPECT_EQ(style->chipSet, &d.chipSet);
        EXPECT_EQ(style->textGap, 4);
        EXPECT_DOUBLE_EQ(style->font.pointSize(), 11.0);
        EXPECT_EQ(centreColour(style->textBackground), colourName(tablegraphicstest::kTextBackgroundColour));
    }
    EXPECT_EQ(d.potChipsStyle.chipSet, &d.chipSet);
    // The pot text differs from the bet text in its gap (6, not 4), its bold font and its missing
    // background, which shows that the pot style is read from its own element and inherits nothing
    // from the bet chips.
    EXPECT_EQ(d.potChipsStyle.textGap, 6);
    EXPECT_TRUE(d.potChipsStyle.font.bold());
    EXPECT_TRUE(d.potChipsStyle.textBackground.isNull());
    EXPECT_EQ(d.rakeChipsStyle.chipSet, &d.chipSet);
    EXPECT_EQ(d.rakeChipsStyle.textGap, 0);
    EXPECT_DOUBLE_EQ(d.rakeChipsStyle.font.pointSize(), 9.0);

    EXPECT_EQ(d.rakePosition.x, 400);
    EXPECT_EQ(d.rakePosition.y, 120);
    EXPECT_EQ(d.rakeTextPlacement, 2);
    // The second and third pots are offsets from the first, absolute one.
    ASSERT_EQ(d.potPositions.size(), 3u);
    EXPECT_EQ(d.potPositions[0].topLeft(), QPoint(300, 290));
    EXPECT_EQ(d.potPositions[1].topLeft(), QPoint(400, 290));
    EXPECT_EQ(d.potPositions[2].topLeft(), QPoint(500, 290));
    // The first pot names no text placement and gets 1, "left" gives 0 and "right" gives 2. The
    // list runs parallel to potPositions, one entry for each pot.
    EXPECT_EQ(d.potTextPlacements, (std::vector<std::int32_t>{1, 0, 2}));
    EXPECT_FALSE(d.multiPot);
    expectPotRowAtItsReset(d.potRow);
}

// The parts left out here, namely the chip pictures, the shadow, the spacings and the optional
// styles, are not errors: pictures stay null or invalid, spacings become 0 and the switches keep
// their defaults.
TEST_F(TableGraphicsChipsTest, LeastChipsElementLoadsWithTheDefaults)
{
    useChangedSkin([](const std::string& text) { return chipsReplaced(text, kLeastChips); });
    auto t = target('H', false);
    load(*t.data);
    const CTableGraphicsDataBase& d = *t.data;
    EXPECT_FALSE(d.chipSet.chipImages.isValid());
    EXPECT_TRUE(d.chipSet.shadow.isNull());
    EXPECT_EQ(d.chipSet.chipVSpacing, 0);
    EXPECT_EQ(d.chipSet.chipHSpacing, 0);
    EXPECT_EQ(d.chipSet.colVSpacing, 0);
    EXPECT_EQ(d.chipSet.shadowVSpacing, 0);
    EXPECT_TRUE(d.animateWithAmounts);
    EXPECT_EQ(d.rakePosition.topLeft(), QPoint(5, 6));
    EXPECT_EQ(d.rakeTextPlacement, 1);
    // An empty pots element is accepted and gives two empty lists. Leaving the element out
    // altogether is an error, which the next test checks.
    EXPECT_TRUE(d.potPositions.empty());
    EXPECT_TRUE(d.potTextPlacements.empty());
    EXPECT_FALSE(d.multiPot);
    expectPotRowAtItsReset(d.potRow);
    EXPECT_TRUE(d.winChipsStyle.textBackground.isNull());
    // The style is tied to the chip set even though that set has no pictures and even though the
    // skin has no ante-chips element.
    EXPECT_EQ(d.anteChipsStyle.chipSet, &d.chipSet);
}

// Each row takes away or spoils one part and keeps the others, so the expected message does not
// depend on the order in which the loader checks them. Win and ante chips may be missing, but once
// their element is there it must contain a text.
TEST_F(TableGraphicsChipsTest, ChipsElementWithoutARequiredPartFails)
{
    const std::string chips = "/table/tablegraphics/chips";
    struct Case
    {
        const char* name;
        // Matters for the rake: the same least chips element that loads for 'H' fails for 'F',
        // which also asks for a rake-chinese element.
        std::int32_t gameType;
        std::string content;  // empty: no chips element at all
        std::string expected;
    };
    const std::string bet = "<bet-chips><text/></bet-chips>";
    const std::string pot = "<pot-chips><text/></pot-chips>";
    const std::string rake = "<rake-chips><text/></rake-chips>";
    const std::string rakePlace = R"(<rake><pos x="5" y="6"/></rake>)";
    const Case cases[] = {
        {"no chips element", 'H', "", notFound(chips)},
        {"no bet chips", 'H', pot + rake + rakePlace + "<pots/>", notFound(chips + "/bet-chips/text")},
        {"win chips without a text", 'H', kLeastChips + "<win-chips/>", notFound(chips + "/win-chips/text")},
        {"ante chips without a text", 'H', kLeastChips + "<ante-chips/>",
         notFound(chips + "/ante-chips/text")},
        {"no pot chips", 'H', bet + rake + rakePlace + "<pots/>", notFound(chips + "/pot-chips/text")},
        {"no rake chips", 'H', bet + pot + rakePlace + "<pots/>", notFound(chips + "/rake-chips/text")},
        {"no rake", 'H', bet + pot + rake + "<pots/>", notFound(chips + "/rake")},
        {"a rake without a place", 'H', bet + pot + rake + "<rake/><pots/>",
         "CXmlElem: Child node pos not found in "},
        {"no pots", 'H', bet + pot + rake + rakePlace, notFound(chips + "/pots")},
        {"a Chinese table with the plain rake only", 'F', kLeastChips, notFound(chips + "/rake-chinese")},
        {"a malformed pot place", 'H', bet + pot + rake + rakePlace + R"(<pots><pot x="1a"/></pots>)",
         "CStringUtf8 conversion to int32: '1a' has bad format"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        useChangedSkin(
            [&](const std::string& text)
            {
                // Empty content stands for removing the element itself. Passing it to
                // chipsReplaced() would leave an empty chips element behind, and the error would
                // then name a part inside it.
                if (!c.content.empty())
                    return chipsReplaced(text, c.content);
                const std::size_t begin = text.find(kChipsOpen);
                // The 8 is the length of "</chips>", so the closing tag is cut out together with
                // the content.
                const std::size_t end = text.find("</chips>") + 8;
                return text.substr(0, begin) + text.substr(end);
            });
        auto t = target(c.gameType, false);
        const std::string error = loadError(*t.data);
        // A search backwards from position 0 can match only at position 0, so this tests that the
        // message starts with the expected text. Some messages continue after it, such as the one
        // about the missing pos node. An empty error, meaning that the load succeeded, does not
        // match either.
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << error;
    }
}

// Two ways of reading numbers meet here. chip_v_spacing takes the leading digits and falls back to
// 0, so "12px" gives 12 and "px" gives 0, while the pot row's spacing rejects "12px" with an
// error. The switches differ too: "FALSE" turns the amounts off and "no" leaves them on, but
// vertical and draw-chips are false for "True" and "yes".
TEST_F(TableGraphicsChipsTest, SpacingsAndSwitchesAreReadLenientlyOrStrictlyAsTheSkinSays)
{
    struct Case
    {
        const char* name;
        std::string extra;  // added to the least chips element
        std::int32_t vSpacing;
        bool animate;
        bool multiPot;
        bool vertical;
        bool drawChips;
        std::int32_t spacing;
        std::int32_t align;
        std::int32_t valign;
        // Compared as a whole, unlike the prefixes in the test before. Empty means that the load
        // must succeed.
        std::string error;
    };
    const Case cases[] = {
        {"leading digits", R"(<params chip_v_spacing="12px" animate-with-amounts="FALSE"/>)", 12, false,
         false, false, true, 5, 1, 1, ""},
        {"a sign and spaces", R"(<params chip_v_spacing=" -3" animate-with-amounts="no"/>)", -3, true, false,
         false, true, 5, 1, 1, ""},
        {"no digits", R"(<params chip_v_spacing="px"/>)", 0, true, false, false, true, 5, 1, 1, ""},
        {"a pot row",
         R"(<multi-pot vertical="true" draw-chips="true" spacing="7" align="right" valign="bottom"/>)", 0,
         true, true, true, true, 7, 2, 2, ""},
        {"switches written otherwise",
         R"(<multi-pot vertical="True" draw-chips="yes" align="Right" valign="low"/>)", 0, true, true, false,
         false, 5, 1, 1, ""},
        {"a spacing with a unit", R"(<multi-pot spacing="12px"/>)", 0, true, true, false, true, 5, 1, 1,
         "CStringUtf8 conversion to int32: '12px' has bad format"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The least element has neither params nor multi-pot, so the extra text never duplicates
        // an element that is already there.
        useChangedSkin([&](const std::string& text) { return chipsReplaced(text, kLeastChips + c.extra); });
        auto t = target('H', false);
        const std::string error = loadError(*t.data);
        EXPECT_EQ(error, c.error);
        // The data is examined after a failed load as well. In the row with "12px" multiPot is
        // already true while the spacing still has its default of 5: the loader sets the flag
        // before it reads the spacing, and the failure does not undo it.
        const CTableGraphicsDataBase& d = *t.data;
        EXPECT_EQ(d.chipSet.chipVSpacing, c.vSpacing);
        EXPECT_EQ(d.animateWithAmounts, c.animate);
        EXPECT_EQ(d.multiPot, c.multiPot);
        EXPECT_EQ(d.potRow.vertical, c.vertical);
        EXPECT_EQ(d.potRow.drawChips, c.drawChips);
        EXPECT_EQ(d.potRow.spacing, c.spacing);
        EXPECT_EQ(d.potRow.align, c.align);
        EXPECT_EQ(d.potRow.valign, c.valign);
    }
}

// Every attribute set here differs from its default, so a value that is not read would show. In
// the same element the font and the background picture come from child elements, not from
// attributes.
TEST_F(TableGraphicsChipsTest, PotRowTakesItsDividerFontAndBackground)
{
    useChangedSkin(
        [](const std::string& text)
        {
            return chipsReplaced(text, kLeastChips + R"(<multi-pot divider=" + " use-chip-backgrounds="true">
                <font size="14" bold="true"/><img src="img/tablegraphics/pot_bg.png"/></multi-pot>)");
        });
    auto t = target('H', false);
    load(*t.data);
    const Poker::gui::chips::CMultiPotStacks& row = t.data->potRow;
    EXPECT_TRUE(t.data->multiPot);
    // The spaces around the plus sign belong to the divider and must not be trimmed.
    EXPECT_EQ(std::string(row.divider.c_str()), " + ");
    EXPECT_TRUE(row.useChipBackgrounds);
    EXPECT_TRUE(row.font.bold());
    EXPECT_DOUBLE_EQ(row.font.pointSize(), 14.0);
    EXPECT_EQ(centreColour(row.background), "#ff806041");
}

// The offset is added to pots without "abs" and taken from the first element named "pot". In the
// second row (300, 290) is added to itself, giving (600, 580), and (100, 10) becomes (400, 300).
// In the third row no element has that name, so (5, 5) stays as written; "Left" with a capital is
// not recognised and gives 1.
TEST_F(TableGraphicsChipsTest, PotsAreOffsetsFromTheFirstPotOfTheList)
{
    struct Case
    {
        const char* name;
        std::string pots;
        std::vector<QPoint> expected;
        std::vector<std::int32_t> placements;
    };
    const Case cases[] = {
        {"a first absolute pot", kPots, {{300, 290}, {400, 290}, {500, 290}}, {1, 0, 2}},
        // Without "abs" the first pot is its own offset: it counts twice.
        {"no absolute pot",
         R"(<pots><pot x="300" y="290"/><pot x="100" y="10"/></pots>)",
         {{600, 580}, {400, 300}},
         {1, 1}},
        // Only an element named "pot" is the list's anchor.
        {"other names, placements written otherwise",
         R"(<pots><first abs="true" x="10" y="20" text-placement="Left"/><second x="5" y="5"/></pots>)",
         {{10, 20}, {5, 5}},
         {1, 1}},
        {"an absolute later pot",
         R"(<pots><pot abs="true" x="300" y="290"/><pot abs="true" x="7" y="8"/></pots>)",
         {{300, 290}, {7, 8}},
         {1, 1}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        useChangedSkin([&](const std::string& text) { return replaced(text, kPots, c.pots); });
        auto t = target('H', false);
        load(*t.data);
        // Fatal on purpose: the loop below indexes potPositions by the expected count.
        ASSERT_EQ(t.data->potPositions.size(), c.expected.size());
        for (std::size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_EQ(t.data->potPositions[i].topLeft(), c.expected[i]) << i;
        EXPECT_EQ(t.data->potTextPlacements, c.placements);
    }
}

// The target is twice the design size in both directions, so values under the "K" rule double: the
// spacings 3, 2, 8 and 2 become 6, 4, 16 and 4, and the text gaps 4 and 6 become 8 and 12.
TEST_F(TableGraphicsChipsTest, ScaledSkinScalesSpacingsAndTextGaps)
{
    useChangedSkin(
        [](std::string text)
        {
            text = replaced(text, kChipsOpen,
                            R"(<chips><resize x="K" y="K" w="K" h="K"/><multi-pot spacing="7"/>)");
            return replaced(text, R"(<rake-chips><text>)", R"(<rake-chips><text vSpace="5"><resize h="D"/>)");
        });
    // The sizes must be set before load(), because the loaded data already holds scaled values and
    // nothing rescales it in this test afterwards.
    Poker::gui::CResLoader& loader = tableSkin.getResLoader();
    loader.setDesignSize(Poker::scl::CSize(800, 560));
    loader.setTargetSize(Poker::scl::CSize(1600, 1120));
    auto t = target('H', false);
    load(*t.data);
    const CTableGraphicsDataBase& d = *t.data;
    EXPECT_EQ(d.chipSet.chipVSpacing, 6);
    EXPECT_EQ(d.chipSet.chipHSpacing, 4);
    EXPECT_EQ(d.chipSet.colVSpacing, 16);
    EXPECT_EQ(d.chipSet.shadowVSpacing, 4);
    EXPECT_EQ(d.betChipsStyle.textGap, 8);
    EXPECT_EQ(d.potChipsStyle.textGap, 12);
    // The rake text's own rule moves its gap by the height's growth.
    EXPECT_EQ(d.rakeChipsStyle.textGap, 565);
    // The row's 7 from the skin doubled. The default of 5 could not give this number, so the
    // attribute was both read and scaled.
    EXPECT_EQ(d.potRow.spacing, 14);
    // Pot places are scaled with the chips' rule.
    EXPECT_EQ(d.potPositions[1].topLeft(), QPoint(800, 580));
}

// The margin is added once to each place. The third pot is an offset from the first, which is
// itself shifted, and still ends at 500 + 10 = 510, not 520.
TEST_F(TableGraphicsChipsTest, ScreenMarginsShiftTheRakeAndThePots)
{
    form.marginLeft = 10;
    form.marginTop = 5;
    auto t = target('H', false);
    load(*t.data);
    EXPECT_EQ(t.data->rakePosition.topLeft(), QPoint(410, 125));
    ASSERT_EQ(t.data->potPositions.size(), 3u);
    EXPECT_EQ(t.data->potPositions[0].topLeft(), QPoint(310, 295));
    EXPECT_EQ(t.data->potPositions[2].topLeft(), QPoint(510, 295));
}

// A missing background picture does not stop the load: the style keeps its font and a null
// background, and the pots, which are a separate element, are still read.
TEST_F(TableGraphicsChipsTest, ChipTextPictureThatDoesNotLoadIsLeftOut)
{
    useChangedSkin(
        [](const std::string& text)
        { return replaced(text, "img/tablegraphics/chip_text_bg.png", "img/tablegraphics/no_such.png"); });
    auto t = target('H', false);
    load(*t.data);
    EXPECT_TRUE(t.data->betChipsStyle.textBackground.isNull());
    EXPECT_DOUBLE_EQ(t.data->betChipsStyle.font.pointSize(), 11.0);
    EXPECT_EQ(t.data->potPositions.size(), 3u);
}

// Follows the chips from the skin to the finished picture: the loaded style composes a bet, and
// each chip found in the column's runs is compared with the pixel drawn at its height.
TEST_F(TableGraphicsChipsTest, BetComposedFromTheLoadedChipsShowsEachChipsColour)
{
    struct Case
    {
        const char* name;
        const char* matrix;
        std::int32_t cells;
        std::int64_t amount;
    };
    const Case cases[] = {
        {"fourteen cells", R"(<imgm cols="14" rows="1"><img src="img/tablegraphics/chips.png"/></imgm>)", 14,
         5236},
        // The 10000 chip has no cell: it is left out, the others keep their colours.
        {"seven cells", R"(<imgm cols="7" rows="1"><img src="img/tablegraphics/chips7.png"/></imgm>)", 7,
         15236},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        useChangedSkin(
            [&](std::string text)
            {
                // In the fourteen-cell row the replacement equals the text it replaces, so there
                // just the spacing changes.
                text = replaced(text,
                                R"(<imgm cols="14" rows="1"><img src="img/tablegraphics/chips.png"/></imgm>)",
                                c.matrix);
                // A whole chip apart, so that every chip shows.
                return replaced(text, R"(chip_v_spacing="3")", R"(chip_v_spacing="16")");
            });
        auto t = target('H', false);
        load(*t.data);
        ASSERT_EQ(t.data->chipSet.chipImages.columns(), c.cells);
        const CChipStack stack(c.amount, 'R', 0, CStringUtf8(), t.data->betChipsStyle, false, 1, true);
        // chipColour() reads a fixed x and therefore works for one column only, so a second column
        // has to end the test here.
        ASSERT_EQ(stack.columns.size(), 1u);
        ASSERT_NE(stack.image, nullptr);
        // Spreads the runs out to one entry per chip. The position in this list is then the chip's
        // height in the column, counted from the bottom, which is the n that chipColour() takes.
        std::vector<std::int64_t> bottomUp;
        for (const CChipRun& run : stack.columns[0])
            for (std::int64_t i = 0; i < run.count; ++i) bottomUp.push_back(run.value);
        std::vector<std::int64_t> shown;
        for (std::size_t n = 0; n < bottomUp.size(); ++n)
        {
            SCOPED_TRACE(n);
            // The index of the denomination is also the chip's column in the sheet and in
            // kChipColours. The search stops only at a match, so it relies on each run's value
            // being one of kDenominations.
            std::size_t index = 0;
            while (kDenominations[index] != bottomUp[n]) ++index;
            // With seven cells the indexes 0 to 6 have a picture. 10000 lies beyond them and takes
            // the other branch.
            if (static_cast<std::int32_t>(index) < c.cells)
            {
                EXPECT_EQ(chipColour(stack, static_cast<std::int32_t>(n)), colourName(kChipColours[index]));
                shown.push_back(bottomUp[n]);
            }
            else
            {
                // A chip without a picture still takes up its place: the pixel at its height is
                // transparent and the other chips do not move. The row is the one chipColour()
                // reads, as -2 - 16 + 8 is -10.
                EXPECT_EQ(
                    pixelAt(*stack.image, 14, stack.chipsHeight - 10 - 16 * static_cast<std::int32_t>(n))
                        .alpha(),
                    0);
            }
        }
        // 5236 is 2 × 2000, 2 × 500, 2 × 100, 25, 2 × 5 and 1.
        EXPECT_EQ(shown, (std::vector<std::int64_t>{1, 5, 5, 25, 100, 100, 500, 500, 2000, 2000}));
    }
}

}  // namespace

}  // namespace zad_table_graphics_chips_test
