// Chip stacks: the split of an amount into columns, the joining of small columns, the size of
// the composed picture for every text placement, and where the chips land in it.

#include "table/graphics/chip_stack.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "scl/graphics_text.h"
#include "tests/table/graphics/table_graphics_test_support.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_chip_stack_test
{

namespace
{

using namespace tablegraphicstest;
using Poker::gui::chips::CChipColumn;
using Poker::gui::chips::CChipRun;
using Poker::gui::chips::CChipSet;
using Poker::gui::chips::CChipStack;
using Poker::gui::chips::CChipStackStyle;
using Poker::gui::chips::chipCount;
using Poker::scl::CSize;
using zad::base::CStringUtf8;

// The bound at which the tournament cases below saturate, and the largest total valueOf can
// report.
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

// Chips of 24 x 16 with a 28 x 6 shadow from the test skin.
class ChipStackTest : public testing::Test
{
protected:
    // Runs once, before the first test. Qt needs its GUI application to exist before a QPixmap is
    // made, and SetUp already loads pictures.
    static void SetUpTestSuite() { ensureApplication(); }

    void SetUp() override
    {
        // One row of 14 cells: the tests find the chip of 1 in cell 0 and the chip of 100000000 in
        // cell 13.
        set.chipImages = skinGrid("chips.png", 14, 1);
        set.shadow = skinPicture("chip_shadow.png");
        // The expected sizes below are worked out from these spacings. A single column of n chips
        // is 16 + 4 × (n - 1) + 3 high, so ten chips give 55; a change here means reworking those
        // numbers.
        set.chipVSpacing = 4;
        set.chipHSpacing = 2;
        set.colVSpacing = 6;
        set.shadowVSpacing = 3;
        // The style holds a pointer, not a copy. A test that changes a spacing in the set
        // afterwards still reaches the stacks it makes from this style, and copies of the style
        // share the same set.
        style.chipSet = &set;
        style.font.setPointSize(10);
        style.font.setColor(QColor(0, 0, 0));
    }

    // Measures with the style's own font, so the expected sizes follow whatever font the machine
    // supplies instead of fixed pixel numbers.
    CSize measured(const char* text) const
    {
        Poker::scl::CGraphicsText measurer;
        CSize size;
        measurer.measureText(size, CStringUtf8(text), 0, &style.font);
        return size;
    }

    CChipSet set;
    CChipStackStyle style;
};

// Adds up what the chips are worth, to compare the split with the amount it came from.
std::int64_t valueOf(const std::vector<CChipColumn>& columns)
{
    // The sum is kept in 128 bits because chips worth too much would overflow 64 bits and could
    // wrap round to a plausible total.
    __int128 total = 0;
    for (const CChipColumn& column : columns)
        for (const CChipRun& run : column)
            total += static_cast<__int128>(run.value) * run.count;
    // A total above kMax becomes -1, which matches no case, since the expected units are zero or
    // more.
    return total > kMax ? -1 : static_cast<std::int64_t>(total);
}

// Checks three things for each amount: the greedy split, the joining of columns up to 1000 chips,
// and the result for zero, negative and very large amounts.
TEST_F(ChipStackTest, AmountsSplitGreedilyAndSmallColumnsJoin)
{
    struct Case
    {
        const char* name;
        std::int64_t amount;
        std::int32_t moneyType;
        std::vector<std::int64_t> counts;   // chips per column
        std::int64_t units;                 // what the chips are worth
    };
    // 'R' amounts count as they are; 'T' amounts are multiplied by 100 and held at kMax. For kMax
    // / 100 + 1 the product would be 9223372036854775900, above the limit of 9223372036854775807,
    // so the chips are worth kMax. That is 7 more than in the case before it, one 5 and two 1s,
    // hence 26 chips in the second column instead of 23.
    const Case cases[] = {
        {"5236 in one column of ten", 5236, 'R', {10}, 5236},
        {"tournament 7 is 700", 7, 'T', {3}, 700},
        {"one denomination far above the joining limit", 2000 * 100000000LL + 1, 'R', {2000, 1},
         2000 * 100000000LL + 1},
        {"two neighbours of exactly 1000 chips join", 999 * 100000000LL + 1, 'R', {1000}, 999 * 100000000LL + 1},
        {"zero", 0, 'R', {}, 0},
        {"negative", -5236, 'R', {}, 0},
        {"the smallest amount", std::numeric_limits<std::int64_t>::min(), 'T', {}, 0},
        {"2^62", 4611686018427387904LL, 'R', {46116860184LL, 29}, 4611686018427387904LL},
        {"tournament, the last amount that fits", kMax / 100, 'T', {92233720368LL, 23}, kMax / 100 * 100},
        {"tournament, saturated", kMax / 100 + 1, 'T', {92233720368LL, 26}, kMax},
        {"tournament, the largest amount", kMax, 'T', {92233720368LL, 26}, kMax},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const CChipStack stack(c.amount, c.moneyType, 0, CStringUtf8("x"), style, false, 1, true);
        std::vector<std::int64_t> counts;
        for (const CChipColumn& column : stack.columns)
            counts.push_back(chipCount(column));
        EXPECT_EQ(counts, c.counts);
        // The counts alone would let a wrong denomination pass, so the worth is compared too.
        EXPECT_EQ(valueOf(stack.columns), c.units);
        EXPECT_EQ(stack.isEmpty(), c.counts.empty());
    }
}

// The split runs from the highest value down: 2 × 2000 leaves 1236, 2 × 500 leaves 236, 2 × 100
// leaves 36, then come one 25, two 5s and one 1. Joining sets the higher column on top of the
// lower one, so the 1 ends at the bottom and the 2000s at the top.
TEST_F(ChipStackTest, TheJoinedColumnOf5236KeepsItsChipsInJoiningOrder)
{
    const CChipStack stack(5236, 'R', 0, CStringUtf8("52.36"), style, false, 1, true);
    ASSERT_EQ(stack.columns.size(), 1u);
    std::vector<std::int64_t> bottomUp;
    for (const CChipRun& run : stack.columns[0])
        for (std::int64_t i = 0; i < run.count; ++i)
            bottomUp.push_back(run.value);
    EXPECT_EQ(bottomUp, (std::vector<std::int64_t>{1, 5, 5, 25, 100, 100, 500, 500, 2000, 2000}));

    const CChipStack tournament(7, 'T', 0, CStringUtf8("7"), style, false, 1, true);
    ASSERT_EQ(tournament.columns.size(), 1u);
    // Joining keeps the runs apart: 700 is a run of two 100s below a run of one 500, not a list of
    // three single chips.
    EXPECT_EQ(tournament.columns[0].size(), 2u);
    EXPECT_EQ(tournament.columns[0][0].value, 100);
    EXPECT_EQ(tournament.columns[0][0].count, 2);
    EXPECT_EQ(tournament.columns[0][1].value, 500);
    EXPECT_EQ(tournament.columns[0][1].count, 1);
}

TEST_F(ChipStackTest, JoiningOnlyMovesALowerColumnUp)
{
    CChipStack stack(5236, 'R', 0, CStringUtf8(), style, false, 1, true);
    // The columns are set by hand because the constructor would already have joined such small
    // ones.
    stack.columns = {{{1, 1}}, {{5, 2}}, {{25, 1}}};
    try
    {
        // The index moved from must be below the index moved to. std::out_of_range derives from
        // std::logic_error, so catching the type alone would not tell the two failures apart; the
        // message does.
        Poker::gui::chips::joinFromTo(stack, 2, 1);
        FAIL() << "no exception";
    }
    catch (const std::logic_error& e)
    {
        EXPECT_STREQ(e.what(), "internal error in chips::joinFromTo");
    }
    EXPECT_THROW(Poker::gui::chips::joinFromTo(stack, 1, 1), std::logic_error);
    // Here the order of the indexes is right, but one of them lies outside the three columns: 3 is
    // one past the end, -1 is before the start.
    EXPECT_THROW(Poker::gui::chips::joinFromTo(stack, 1, 3), std::out_of_range);
    EXPECT_THROW(Poker::gui::chips::joinFromTo(stack, -1, 0), std::out_of_range);
    // The refused calls must leave the columns as they were, otherwise the join below would start
    // from something else.
    ASSERT_EQ(stack.columns.size(), 3u);

    Poker::gui::chips::joinFromTo(stack, 0, 2);
    ASSERT_EQ(stack.columns.size(), 2u);
    // Column 0 disappears after the join, so the target moves from index 2 to index 1. It now
    // holds its own 25 with the 1 on top, while the two 5s stand at index 0.
    EXPECT_EQ(chipCount(stack.columns[1]), 2);
    EXPECT_EQ(stack.columns[1][0].value, 25);
    EXPECT_EQ(stack.columns[1][1].value, 1);
}

TEST_F(ChipStackTest, PictureSizesFollowPlacementTextBackgroundAndGap)
{
    // 5236 stands in one column of ten: 24 + (28 - 24) wide, 16 + 4 × 9 + 3 high.
    constexpr std::int32_t kChipsW = 28;
    constexpr std::int32_t kChipsH = 55;
    const CSize text = measured("52.36");
    const CSize zero = measured("0");
    const std::int32_t plainW = text.width + 1;
    const std::int32_t plainH = text.height + 1;
    // A framed text gets the width of one "0" on each side and is at least 30 × 18. With a text 20
    // wide and a zero 6 wide, the plain width is 21 and the framed one 33; a text 8 wide would
    // give 21 and is raised to 30.
    const std::int32_t framedW = std::max(plainW + 2 * zero.width, 30);
    const std::int32_t framedH = std::max(plainH, 18);

    struct Case
    {
        const char* name;
        std::int32_t placement;
        bool framed;
        std::int32_t gap;
        std::int32_t width;
        std::int32_t height;
        std::int32_t chipsHeight;
    };
    const std::int32_t w1 = std::max(plainW, kChipsW);
    const std::int32_t w1f = std::max(framedW, kChipsW);
    // With the text below, its top is at chipsHeight + gap, and the picture is as high as the
    // lower of the two ends. A gap of -75 would put the text above the picture, so the chips part
    // grows from 55 to 75 and the text starts at 0. With the text beside the chips, the gap adds
    // to the width and both parts share the greater height.
    const Case cases[] = {
        {"below, gap 5", 1, false, 5, w1, 5 + plainH + kChipsH, kChipsH},
        {"below, gap 0", 1, false, 0, w1, plainH + kChipsH, kChipsH},
        {"below, framed", 1, true, 5, w1f, 5 + framedH + kChipsH, kChipsH},
        {"below, overlapping by 10", 1, false, -10, w1, std::max(kChipsH, plainH - 10 + kChipsH), kChipsH},
        {"below, overlapping the whole chips", 1, false, -kChipsH, w1, std::max(kChipsH, plainH), kChipsH},
        {"below, overlap past the chips", 1, false, -(kChipsH + 20), w1, std::max(kChipsH + 20, plainH),
         kChipsH + 20},
        {"left", 0, false, 4, kChipsW + plainW + 4, std::max(plainH, kChipsH), std::max(plainH, kChipsH)},
        {"left, framed, negative gap", 0, true, -3, kChipsW + framedW - 3, std::max(framedH, kChipsH),
         std::max(framedH, kChipsH)},
        {"right", 2, false, 4, kChipsW + plainW + 4, std::max(plainH, kChipsH), std::max(plainH, kChipsH)},
        {"right, framed", 2, true, 0, kChipsW + framedW, std::max(framedH, kChipsH), std::max(framedH, kChipsH)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A copy for each case, so that a gap or a text background does not carry over into the
        // next one.
        CChipStackStyle s = style;
        s.textGap = c.gap;
        if (c.framed)
            s.textBackground = skinPicture("chip_text_bg.png");
        const CChipStack stack(5236, 'R', 0, CStringUtf8("52.36"), s, true, c.placement, true);
        ASSERT_FALSE(stack.isEmpty());
        EXPECT_EQ(stack.textWidth, c.framed ? framedW : plainW);
        EXPECT_EQ(stack.textHeight, c.framed ? framedH : plainH);
        EXPECT_EQ(stack.chipsWidth, kChipsW);
        EXPECT_EQ(stack.chipsHeight, c.chipsHeight);
        EXPECT_EQ(stack.image->width(), c.width);
        EXPECT_EQ(stack.image->height(), c.height);
    }
}

// Covers the switches for text and chips: either part alone gives a picture of just that part's
// size.
TEST_F(ChipStackTest, WithoutChipsOrTextTheStackShowsOneOfThem)
{
    const CSize text = measured("52.36");
    const CChipStack textOnly(5236, 'R', 0, CStringUtf8("52.36"), style, true, 1, false);
    EXPECT_EQ(textOnly.image->size(), CSize(text.width + 1, text.height + 1));
    EXPECT_EQ(textOnly.chipsWidth, 0);
    EXPECT_EQ(textOnly.chipsHeight, 0);

    const CChipStack chipsOnly(5236, 'R', 0, CStringUtf8("52.36"), style, false, 1, true);
    EXPECT_EQ(chipsOnly.image->size(), CSize(28, 55));

    const CChipStack neither(5236, 'R', 0, CStringUtf8("52.36"), style, false, 1, false);
    // With both switches off, the constructor turns the amount on again, so a positive amount does
    // not end up with an empty picture.
    EXPECT_TRUE(neither.showAmount);
    EXPECT_EQ(neither.image->size(), CSize(text.width + 1, text.height + 1));

    // Nothing at all is drawn for a non-positive amount, text or not.
    const CChipStack none(0, 'R', 0, CStringUtf8("0"), style, true, 1, true);
    EXPECT_TRUE(none.isEmpty());
    EXPECT_TRUE(none.columns.empty());
}

TEST_F(ChipStackTest, EveryChipOf5236ShowsItsDenominationsColour)
{
    // Chips one chip height apart do not hide each other: chip n has its top at 144 - 16n.
    set.chipVSpacing = 16;
    // Cells of the chip grid from the bottom chip up. Cell 3 is missing because 5236 has no chip
    // of that picture.
    const std::int32_t bottomUp[] = {0, 1, 1, 2, 4, 4, 5, 5, 6, 6};
    struct Case
    {
        const char* name;
        bool showAmount;
        std::int32_t placement;
    };
    const Case cases[] = {{"chips only", false, 1}, {"text below", true, 1}, {"text left", true, 0},
                          {"text right", true, 2}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const CChipStack stack(5236, 'R', 0, CStringUtf8("52.36"), style, c.showAmount, c.placement, true);
        ASSERT_EQ(stack.chipsHeight, 163);
        // Where the chips part begins: at the right end when the text is on the left, centred when
        // the text is below, and at 0 when the text is on the right.
        const std::int32_t left = c.placement == 0 ? stack.image->width() - 28
                                  : c.placement == 1 ? (stack.image->width() - 28) / 2
                                                     : 0;
        for (std::int32_t n = 0; n < 10; ++n)
        {
            SCOPED_TRACE(n);
            // The shadow is 4 wider than a chip, so chips are inset by 2, and 12 more is the
            // middle of a chip. Row 152 - 16n is 8 below the top of chip n, also its middle: 152
            // for the bottom chip and 8 for the tenth.
            EXPECT_EQ(colourName(pixelAt(*stack.image, left + 2 + 12, 152 - 16 * n)),
                      colourName(kChipColours[bottomUp[n]]));
        }
        // The shadow is wider than the chips: its ends show beside the bottom chip.
        EXPECT_EQ(colourName(pixelAt(*stack.image, left + 1, 160)), colourName(kShadowColour));
        // The shadow takes the last 6 rows, 157 to 162. Row 150 is above it, and column 1 is left
        // of the chips, so nothing is drawn there.
        EXPECT_EQ(pixelAt(*stack.image, left + 1, 150).alpha(), 0);
    }
}

TEST_F(ChipStackTest, TheTextBackgroundIsStretchedUnderTheCentredText)
{
    CChipStackStyle s = style;
    s.textBackground = skinPicture("chip_text_bg.png");
    s.textGap = 2;
    const CChipStack stack(5236, 'R', 0, CStringUtf8("52.36 and more"), s, true, 1, true);
    // The text must need more than the least width of 30; otherwise the samples near both ends
    // would not show any stretching.
    ASSERT_GT(stack.textWidth, 30);
    const std::int32_t left = (stack.image->width() - stack.textWidth) / 2;
    const std::int32_t top = stack.chipsHeight + 2;
    EXPECT_EQ(colourName(pixelAt(*stack.image, left + 1, top + 1)), colourName(kTextBackgroundColour));
    EXPECT_EQ(colourName(pixelAt(*stack.image, left + stack.textWidth - 2, top + 1)),
              colourName(kTextBackgroundColour));
    // The same column 20 rows down must be clear, so the background does not reach that far.
    EXPECT_EQ(pixelAt(*stack.image, left + stack.textWidth - 2, top + 20).alpha(), 0);
}

TEST_F(ChipStackTest, ThreeColumnsStandInTwoRows)
{
    // Tallest first: the back row takes the three-chip and the two-chip column, the front row the
    // single chip half a step (13) to the right.
    const std::vector<CChipColumn> columns = {{{1, 2}}, {{5, 3}}, {{25, 1}}};
    // The height is 6 for the distance between the rows, 16 for a chip, two steps of 4 for the
    // three-chip column, and 3 for the shadow.
    EXPECT_EQ(Poker::gui::chips::chipsPartSize(columns, set), CSize(2 * 24 + 2 + 4, 6 + 16 + 2 * 4 + 3));
    set.chipVSpacing = 16;
    const Poker::scl::CImage part = Poker::gui::chips::composeChips(columns, set);
    ASSERT_EQ(part.size(), CSize(54, 57));
    // The columns of the back row are centred on x 14 and 40. The front chip covers x 15 to 38 and
    // y 38 to 53, so both samples in row 40 pass just beside it and still show the back row.
    EXPECT_EQ(colourName(pixelAt(part, 14, 40)), colourName(kChipColours[1]));
    EXPECT_EQ(colourName(pixelAt(part, 14, 8)), colourName(kChipColours[1]));
    EXPECT_EQ(colourName(pixelAt(part, 40, 40)), colourName(kChipColours[0]));
    EXPECT_EQ(colourName(pixelAt(part, 40, 24)), colourName(kChipColours[0]));
    EXPECT_EQ(colourName(pixelAt(part, 27, 46)), colourName(kChipColours[2]));

    // An even count shifts the front row by half a step: four columns are 13 wider than three.
    const std::vector<CChipColumn> four = {{{1, 2}}, {{5, 3}}, {{25, 1}}, {{50, 1}}};
    EXPECT_EQ(Poker::gui::chips::chipsPartSize(four, set).width, 2 * 24 + 13 + 2 + 4);
    const std::vector<CChipColumn> five = {{{1, 2}}, {{5, 3}}, {{25, 1}}, {{50, 1}}, {{100, 1}}};
    // Three columns stand behind and two in front. The front ones, shifted by 13, fit within the
    // back row, so only the three count: 72 + 4 + 4 = 80.
    EXPECT_EQ(Poker::gui::chips::chipsPartSize(five, set).width, 3 * 24 + 2 * 2 + 4);
}

// The first column has 46116860184 chips, so the drawn number must be limited or the picture could
// not be made. The count kept in the column is not cut, as the 2^62 case above shows.
TEST_F(ChipStackTest, AHugeColumnIsDrawnWithAThousandChips)
{
    const CChipStack stack(4611686018427387904LL, 'R', 0, CStringUtf8("huge"), style, false, 1, true);
    ASSERT_EQ(stack.columns.size(), 2u);
    // Two columns stand in one row, so colVSpacing is not part of the height: 16 + 3996 + 3 =
    // 4015.
    EXPECT_EQ(stack.chipsHeight, 16 + 4 * 999 + 3);
    EXPECT_EQ(stack.image->height(), stack.chipsHeight);
    // This works out to row 2, inside the topmost chip of the first column. Its colour shows that
    // the thousandth chip was drawn and that the highest value stands on the left.
    EXPECT_EQ(colourName(pixelAt(*stack.image, 14, stack.chipsHeight - 3 - 16 - 4 * 999 + 2)),
              colourName(kChipColours[13]));
}

TEST_F(ChipStackTest, OddSkinsAndAmountsDoNotBreakTheStack)
{
    struct Case
    {
        const char* name;
        std::int32_t columns;   // cells of the chip grid
        std::int32_t vSpacing;
        std::int32_t hSpacing;
        std::int32_t colVSpacing;
        std::int32_t shadowVSpacing;
        std::int32_t gap;
        std::int64_t amount;
    };
    // The extreme spacings and gaps would overflow 32 bits as soon as they were multiplied by a
    // chip count, added or negated. Three cells are fewer than the cells up to 13 that chips use
    // in the full skin.
    const Case cases[] = {
        {"three cells only", 3, 4, 2, 6, 3, 2, 5236},
        {"negative spacings", 14, -4, -30, -6, -3, -100, 5236},
        {"huge spacing", 14, std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::max(),
         std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::max(),
         std::numeric_limits<std::int32_t>::min(), kMax},
        {"smallest spacing", 14, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::min(),
         std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::min(),
         std::numeric_limits<std::int32_t>::max(), kMax},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CChipSet odd;
        odd.chipImages = skinGrid("chips.png", c.columns, 1);
        odd.shadow = set.shadow;
        odd.chipVSpacing = c.vSpacing;
        odd.chipHSpacing = c.hSpacing;
        odd.colVSpacing = c.colVSpacing;
        odd.shadowVSpacing = c.shadowVSpacing;
        CChipStackStyle s = style;
        s.chipSet = &odd;
        s.textGap = c.gap;
        // 7 is none of the three placements tested above; it must still give a picture within the
        // limits.
        for (std::int32_t placement : {0, 1, 2, 7})
        {
            const CChipStack stack(c.amount, 'T', 0, CStringUtf8("amount"), s, true, placement, true);
            EXPECT_GE(stack.image->width(), 0);
            EXPECT_LE(stack.image->width(), Poker::scl::CImage::kMaxSide);
            EXPECT_LE(stack.image->height(), Poker::scl::CImage::kMaxSide);
        }
    }
    // Without a chip set the text alone is drawn.
    CChipStackStyle bare = style;
    // Chips are asked for here although there is no set to draw them from, so the null pointer has
    // to be handled by the stack itself.
    bare.chipSet = nullptr;
    const CChipStack stack(5236, 'R', 0, CStringUtf8("52.36"), bare, true, 1, true);
    EXPECT_FALSE(stack.isEmpty());
    EXPECT_EQ(stack.chipsWidth, 0);
}

}  // namespace

}  // namespace zad_chip_stack_test
