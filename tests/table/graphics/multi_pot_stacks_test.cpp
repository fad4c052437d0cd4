// The pot row: stacks side by side or one above the other, the divider between them, the
// background and the alignment of the row on it, the cached picture; and the stretching of
// frame pictures by their middle band.

#include "table/graphics/multi_pot_stacks.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QRect>

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "scl/graphics_text.h"
#include "table/graphics/chip_stack.h"
#include "table/graphics/stretch_image.h"
#include "tests/table/graphics/table_graphics_test_support.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_multi_pot_stacks_test
{

namespace
{

using namespace tablegraphicstest;
using Poker::gui::chips::CChipSet;
using Poker::gui::chips::CChipStack;
using Poker::gui::chips::CChipStackStyle;
using Poker::gui::chips::CMultiPotStacks;
using Poker::gui::chips::stretchImage;
using Poker::scl::CImage;
using Poker::scl::CSize;
using zad::base::CStringUtf8;

// No chip of the test skin is white.
const QColor kDividerColour(0xFF, 0xFF, 0xFF);

// Holds one chip set, one style pointing to it and an empty row. The tests fill the row through
// tall() and low(), whose known sizes and bottom chips make it possible to work out where each
// stack must land.
class MultiPotStacksTest : public testing::Test
{
protected:
    // The pictures are QPixmaps, which need the GUI application, and SetUp loads them before each
    // test.
    static void SetUpTestSuite() { ensureApplication(); }

    void SetUp() override
    {
        set.chipImages = skinGrid("chips.png", 14, 1);
        set.shadow = skinPicture("chip_shadow.png");
        set.chipVSpacing = 4;
        set.chipHSpacing = 2;
        set.colVSpacing = 6;
        set.shadowVSpacing = 3;
        // Stacks made through this style use the fixture's set by pointer.
        style.chipSet = &set;
        row.font.setPointSize(12);
        // The divider is drawn in the row's font, so white text can be told from the chips by its
        // colour alone.
        row.font.setColor(kDividerColour);
    }

    // 28 x 55 (5236: ten chips) or 28 x 27 ('T' 7: three chips), no text.
    std::unique_ptr<CChipStack> tall() const { return row.makeStack(5236, 'R', 0, CStringUtf8(), style, false, 1); }
    // 7 of type 'T' is worth 700: two 100s and a 500 on top, hence 16 + 4 × 2 + 3 = 27 high.
    std::unique_ptr<CChipStack> low() const { return row.makeStack(7, 'T', 0, CStringUtf8(), style, false, 1); }

    // The box of the pixels of the divider's colour inside the area (the whole picture by
    // default).
    static QRect dividerInk(const CImage& image, QRect area = QRect())
    {
        const QImage picture = image.pixmap().toImage();
        // A default QRect is null, which here stands for the whole picture.
        if (area.isNull())
            area = picture.rect();
        QRect box;
        // QRect's bottom() and right() are the last row and column inside it, so the loops include
        // them. The limits keep an area that sticks out from reading past the picture.
        for (int y = std::max(area.top(), 0); y <= std::min(area.bottom(), picture.height() - 1); ++y)
            for (int x = std::max(area.left(), 0); x <= std::min(area.right(), picture.width() - 1); ++x)
            {
                const QColor c = picture.pixelColor(x, y);
                // Smoothed edges of the text are partly transparent or tinted, so near-white
                // pixels count as well and faint ones are left out.
                if (c.alpha() > 100 && c.red() > 240 && c.green() > 240 && c.blue() > 240)
                    box |= QRect(x, y, 1, 1);
            }
        // Stays null when no such pixel was found; uniting a null box with the first pixel gives
        // just that pixel.
        return box;
    }

    CChipSet set;
    CChipStackStyle style;
    CMultiPotStacks row;
};

TEST_F(MultiPotStacksTest, StacksStandSideBySideWithTheDividerCentredInEachGap)
{
    row.append(tall());
    row.append(tall());
    row.append(low());
    const CImage& image = row.composedImage();
    // Three stacks of 28 and two gaps of 5 make 94, so the stacks begin at x 0, 33 and 66. The
    // highest stack sets the height.
    ASSERT_EQ(image.size(), CSize(28 * 3 + 2 * 5, 55));
    // Bottom chips (their lowest rows show): a 1 in both tall stacks, a 100 in the low one; all
    // stand at the top.
    EXPECT_EQ(colourName(pixelAt(image, 14, 50)), colourName(kChipColours[0]));
    EXPECT_EQ(colourName(pixelAt(image, 33 + 14, 50)), colourName(kChipColours[0]));
    // In the low stack the 500 covers rows 0 to 15, so row 16 is the first to show a 100.
    EXPECT_EQ(colourName(pixelAt(image, 66 + 14, 16)), colourName(kChipColours[4]));
    EXPECT_EQ(pixelAt(image, 66 + 14, 40).alpha(), 0);

    // The two dividers sit in the gaps 28..32 and 61..65, centred in them and across the row.
    const QRect first = dividerInk(image, QRect(28, 0, 5, 55));
    const QRect second = dividerInk(image, QRect(61, 0, 5, 55));
    ASSERT_FALSE(first.isEmpty());
    ASSERT_FALSE(second.isEmpty());
    // The gap's middle is x 30, and the row's is y 27. The tolerances allow for the shape of the
    // glyph, which need not be centred in its own text box; the vertical one is wider.
    EXPECT_NEAR((first.left() + first.right()) / 2.0, 30.0, 1.5);
    EXPECT_NEAR((second.left() + second.right()) / 2.0, 63.0, 1.5);
    EXPECT_NEAR((first.top() + first.bottom()) / 2.0, 27.0, 4.0);
    // The divider must stay within its gap and not spill over the chips on either side.
    EXPECT_TRUE(dividerInk(image, QRect(0, 0, 28, 55)).isEmpty());
    EXPECT_TRUE(dividerInk(image, QRect(33, 0, 28, 55)).isEmpty());
    EXPECT_TRUE(dividerInk(image, QRect(66, 0, 28, 55)).isEmpty());

    CMultiPotStacks plain;
    plain.divider = CStringUtf8();
    plain.font = row.font;
    plain.append(tall());
    plain.append(tall());
    EXPECT_TRUE(dividerInk(plain.composedImage()).isEmpty());
}

TEST_F(MultiPotStacksTest, TheRowIsAlignedOnItsBackground)
{
    struct Case
    {
        std::int32_t align;
        std::int32_t valign;
        std::int32_t left;
        std::int32_t top;
    };
    // Content 61 x 55 on a 140 x 80 background.
    const Case cases[] = {{0, 0, 0, 0}, {1, 1, 39, 12}, {2, 2, 79, 25}, {2, 0, 79, 0}, {7, 1, 0, 12}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.align << "/" << c.valign);
        CMultiPotStacks framed;
        framed.background = skinPicture("timebar_bg.png");
        framed.useChipBackgrounds = true;
        framed.divider = CStringUtf8();
        framed.align = c.align;
        framed.valign = c.valign;
        framed.append(tall());
        framed.append(tall());
        const CImage& image = framed.composedImage();
        ASSERT_EQ(image.size(), CSize(140, 80));
        EXPECT_EQ(colourName(pixelAt(image, c.left + 14, c.top + 50)), colourName(kChipColours[0]));
        EXPECT_EQ(colourName(pixelAt(image, c.left + 33 + 14, c.top + 50)), colourName(kChipColours[0]));
        // x 30 lies in the gap between the two stacks, where the background must show through.
        EXPECT_EQ(colourName(pixelAt(image, c.left + 30, c.top + 50)), colourName(kBackgroundColour));
        if (c.left > 0)
        {
            EXPECT_EQ(colourName(pixelAt(image, c.left - 1, c.top + 50)), colourName(kBackgroundColour));
        }
    }
}

// The content alone is 147 high, more than the background's 80, so the background has to grow
// downwards while its width stays 140.
TEST_F(MultiPotStacksTest, AVerticalRowStretchesItsBackgroundDownAndLeavesRoomForItsEnds)
{
    row.vertical = true;
    row.background = skinPicture("timebar_bg.png");
    row.append(tall());
    row.append(tall());
    row.append(low());
    CSize zero;
    // The room at each end is the height of a "0" in the row's font, not in the font of the
    // stacks.
    Poker::scl::CGraphicsText().measureText(zero, CStringUtf8("0"), 0, &row.font);
    const std::int32_t content = 55 + 55 + 27 + 2 * 5;
    const CImage& image = row.composedImage();
    ASSERT_EQ(image.size(), CSize(140, content + 2 * zero.height));
    // Two rows above the lower edge: the stretched background must reach down to the end of the
    // picture.
    EXPECT_EQ(colourName(pixelAt(image, 2, image.height() - 2)), colourName(kBackgroundColour));
    // Centred: the first stack starts at x 56 and y = the room for the ends.
    EXPECT_EQ(colourName(pixelAt(image, 56 + 4, zero.height + 50)), colourName(kChipColours[0]));
}

TEST_F(MultiPotStacksTest, EveryChangeDropsTheComposedPicture)
{
    row.append(tall());
    // A copy, not a reference, because the changes that follow replace the picture held by the
    // row.
    const CImage first = row.composedImage();
    EXPECT_EQ(first.size(), CSize(28, 55));
    // Equal cache keys mean the same pixmap, so the second call returned the kept picture and
    // composed nothing.
    EXPECT_EQ(row.composedImage().pixmap().cacheKey(), first.pixmap().cacheKey());

    row.append(low());
    // The member is checked before composedImage() is called, since that call fills it again. The
    // same order is kept after each change below.
    EXPECT_TRUE(row.composed.isNull());
    EXPECT_EQ(row.composedImage().size(), CSize(61, 55));

    row.replace(0, low());
    EXPECT_TRUE(row.composed.isNull());
    // With the tall stack replaced, the height falls to 27; a stale picture would still be 55
    // high.
    EXPECT_EQ(row.composedImage().size(), CSize(61, 27));

    row.removeLast();
    EXPECT_TRUE(row.composed.isNull());
    EXPECT_EQ(row.composedImage().size(), CSize(28, 27));

    row.clear();
    EXPECT_TRUE(row.composed.isNull());
    EXPECT_TRUE(row.composedImage().isNull());

    row.append(tall());
    EXPECT_FALSE(row.composedImage().isNull());
    // Unlike the clear() step above, this one also checks the settings: after reset() the row must
    // have these default values.
    row.reset();
    EXPECT_TRUE(row.composed.isNull());
    EXPECT_EQ(row.size(), 0u);
    EXPECT_EQ(row.spacing, 5);
    EXPECT_EQ(row.divider, CStringUtf8("|"));
    EXPECT_EQ(row.align, 1);
    EXPECT_EQ(row.valign, 1);
    EXPECT_TRUE(row.drawChips);
    EXPECT_FALSE(row.vertical);
    EXPECT_FALSE(row.useChipBackgrounds);
}

TEST_F(MultiPotStacksTest, StacksAreLookedUpAndReplacedOnlyInsideTheRow)
{
    row.append(tall());
    EXPECT_NE(row.stack(0), nullptr);
    // A lookup outside the row gives null, while replacing there throws, so a caller can probe
    // with stack() first.
    EXPECT_EQ(row.stack(1), nullptr);
    EXPECT_EQ(row.stack(-1), nullptr);
    EXPECT_THROW(row.replace(1, low()), std::out_of_range);
    EXPECT_THROW(row.replace(-1, low()), std::out_of_range);
    // Empty stacks and null entries take no room.
    row.append(row.makeStack(0, 'R', 0, CStringUtf8("0"), style, true, 1));
    row.append(nullptr);
    // The width is still 28: entries that draw nothing add no gap or divider either.
    EXPECT_EQ(row.composedImage().size(), CSize(28, 55));
    row.removeLast();
    row.removeLast();
    row.removeLast();
    // The row had three entries, so this fourth call meets an empty row and must do nothing.
    row.removeLast();
    EXPECT_EQ(row.size(), 0u);
}

TEST_F(MultiPotStacksTest, MadeStacksFollowTheRowsChipAndBackgroundSwitches)
{
    style.textBackground = skinPicture("chip_text_bg.png");
    CSize text;
    Poker::scl::CGraphicsText().measureText(text, CStringUtf8("1"), 0, &style.font);

    const auto plain = row.makeStack(5236, 'R', 0, CStringUtf8("1"), style, true, 1);
    // The style has a text background, but the row's switch is off, so the text keeps its plain
    // width of the measured text plus 1.
    EXPECT_EQ(plain->textWidth, text.width + 1);
    EXPECT_TRUE(plain->drawChips);

    row.useChipBackgrounds = true;
    row.drawChips = false;
    // makeStack takes both switches from the row as they are at the time of the call: the
    // background now applies and the chips are left out, so the picture is the text part alone.
    const auto framed = row.makeStack(5236, 'R', 0, CStringUtf8("1"), style, true, 1);
    EXPECT_GE(framed->textWidth, 30);
    EXPECT_FALSE(framed->drawChips);
    EXPECT_EQ(framed->image->size(), CSize(framed->textWidth, framed->textHeight));
}

// Pictures made here: bands of distinct colours along the stretched side.
CImage banded(int width, int height, bool horizontal, int first, int middle)
{
    // A new QImage holds undefined pixels; the three bands have to cover all of it.
    QImage image(width, height, QImage::Format_ARGB32);
    QPainter painter(&image);
    const int length = horizontal ? width : height;
    const QColor colours[] = {QColor(200, 0, 0), QColor(0, 200, 0), QColor(0, 0, 200)};
    // Band i runs from edges[i] up to but not including edges[i + 1]. Length 10 with 4 and 2 gives
    // 0 to 3, 4 to 5 and 6 to 9.
    const int edges[] = {0, first, first + middle, length};
    for (int i = 0; i < 3; ++i)
    {
        const QRect band = horizontal ? QRect(edges[i], 0, edges[i + 1] - edges[i], height)
                                      : QRect(0, edges[i], width, edges[i + 1] - edges[i]);
        painter.fillRect(band, colours[i]);
    }
    // Painting must be finished before the image is turned into a pixmap.
    painter.end();
    CImage out;
    out.setPixmap(QPixmap::fromImage(image));
    return out;
}

TEST(StretchImage, TheMiddleBandTakesTheStretchAndBothEndsKeepTheirSize)
{
    ensureApplication();
    const std::string red = colourName(QColor(200, 0, 0));
    const std::string green = colourName(QColor(0, 200, 0));
    const std::string blue = colourName(QColor(0, 0, 200));

    CImage out;
    // The ends keep 4 pixels each, so the middle grows from 2 to 42 and fills x 4 to 45. The four
    // samples stand on both sides of the two borders, where an error of one pixel shows.
    stretchImage(50, 6, banded(10, 6, true, 4, 2), out, true);
    ASSERT_EQ(out.size(), CSize(50, 6));
    EXPECT_EQ(colourName(pixelAt(out, 3, 3)), red);
    EXPECT_EQ(colourName(pixelAt(out, 4, 3)), green);
    EXPECT_EQ(colourName(pixelAt(out, 45, 3)), green);
    EXPECT_EQ(colourName(pixelAt(out, 46, 3)), blue);

    // An odd width widens the band to 3: the ends stay 4 wide.
    stretchImage(41, 6, banded(11, 6, true, 4, 3), out, true);
    ASSERT_EQ(out.size(), CSize(41, 6));
    EXPECT_EQ(colourName(pixelAt(out, 3, 3)), red);
    EXPECT_EQ(colourName(pixelAt(out, 20, 3)), green);
    EXPECT_EQ(colourName(pixelAt(out, 37, 3)), blue);

    // Horizontal ends are fitted to a taller target.
    stretchImage(50, 12, banded(10, 6, true, 4, 2), out, true);
    ASSERT_EQ(out.size(), CSize(50, 12));
    EXPECT_EQ(colourName(pixelAt(out, 1, 11)), red);

    // The same rule downwards: the middle grows from 2 to 32 rows and fills 4 to 35, so row 36 is
    // the first of the lower end.
    stretchImage(6, 40, banded(6, 10, false, 4, 2), out, false);
    ASSERT_EQ(out.size(), CSize(6, 40));
    EXPECT_EQ(colourName(pixelAt(out, 3, 3)), red);
    EXPECT_EQ(colourName(pixelAt(out, 3, 20)), green);
    EXPECT_EQ(colourName(pixelAt(out, 3, 36)), blue);

    // Top and bottom are scaled to a wider target.
    stretchImage(12, 40, banded(6, 10, false, 4, 2), out, false);
    ASSERT_EQ(out.size(), CSize(12, 40));
    EXPECT_EQ(colourName(pixelAt(out, 11, 1)), red);
    EXPECT_EQ(colourName(pixelAt(out, 11, 38)), blue);
}

TEST(StretchImage, LongEnoughSourcesAreOnlyFittedAcross)
{
    ensureApplication();
    CImage out;
    // The source is already longer than the 30 asked for, so its length stays 50 and only its
    // height is raised to 12.
    stretchImage(30, 12, banded(50, 6, true, 4, 2), out, true);
    EXPECT_EQ(out.size(), CSize(50, 12));
    // A target lower than the source does not shrink it: the height stays 6.
    stretchImage(30, 4, banded(50, 6, true, 4, 2), out, true);
    EXPECT_EQ(out.size(), CSize(50, 6));
    stretchImage(12, 8, banded(6, 10, false, 4, 2), out, false);
    EXPECT_EQ(out.size(), CSize(12, 10));
    // out still holds the picture of the call before, so this shows that an empty source clears
    // the result.
    stretchImage(30, 30, CImage(), out, true);
    EXPECT_TRUE(out.isNull());
}

TEST(StretchImage, AVerticalScaleBelowAQuarterKeepsABandOfOneRow)
{
    ensureApplication();
    CImage squeezed;
    banded(6, 10, false, 4, 2).scaled(6, 2, squeezed);
    // Scaling from 10 rows to 2 gives 0.2. Without this condition the test would pass without
    // reaching the case it is meant for.
    ASSERT_LT(squeezed.verticalScale(), 0.25);
    CImage out;
    stretchImage(6, 30, squeezed, out, false);
    EXPECT_EQ(out.size(), CSize(6, 30));

    CImage thin;
    // One column has no room for two ends and a band, yet the result must still be exactly 30
    // wide.
    banded(10, 6, true, 4, 2).scaled(1, 6, thin);
    stretchImage(30, 6, thin, out, true);
    EXPECT_EQ(out.size(), CSize(30, 6));
}

}  // namespace

namespace
{

TEST(StretchImage, ScalingInPlaceKeepsOrSetsTheOtherSide)
{
    ensureApplication();
    // One picture goes through all the steps, so each expected size builds on the one before it.
    CImage image = banded(10, 6, true, 4, 2);
    Poker::gui::chips::scaleToWidth(image, 20);
    EXPECT_EQ(image.size(), CSize(20, 6));
    Poker::gui::chips::scaleToWidth(image, 30, 9);
    EXPECT_EQ(image.size(), CSize(30, 9));
    Poker::gui::chips::scaleToHeight(image, 12);
    EXPECT_EQ(image.size(), CSize(30, 12));
    // The first number is the height and the second the width, the reverse of scaleToWidth, hence
    // 8 × 4.
    Poker::gui::chips::scaleToHeight(image, 4, 8);
    EXPECT_EQ(image.size(), CSize(8, 4));
    // After four scalings in place the left band is still red, so the contents were scaled along
    // with the size.
    EXPECT_EQ(colourName(pixelAt(image, 0, 2)), colourName(QColor(200, 0, 0)));
}

}  // namespace

}  // namespace zad_multi_pot_stacks_test
