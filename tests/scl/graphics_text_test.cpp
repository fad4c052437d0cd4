/*
 * Checks how a text item measures itself, places its text by anchors and paints it. Expected sizes
 * come from measureText with the same font, not from fixed numbers, so they hold whatever font the
 * machine has. Painting is judged by pixels: the text is drawn on a white image, the box around
 * all pixels that are not white is taken, and its edges are compared with the target rectangle
 * within a few pixels.
 */
#include "scl/graphics_text.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QPixmap>

#include <cstdint>
#include <cstdlib>

#include "scl/image.h"
#include "tests/support/test_application.h"

namespace Poker::scl
{

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_graphics_text_test
{
namespace
{

using zad::base::CStringUtf8;

class GraphicsTextTest : public testing::Test
{
protected:
    // Fonts and pixmaps need a running application object, so it is made before the first test.
    static void SetUpTestSuite()
    {
        zad::test::application();
    }

    static CFontDescription redFont()
    {
        CFontDescription font;
        font.setPointSize(12);
        font.setColor(QColor(255, 0, 0));
        return font;
    }

    // x and y name the anchor point, not the top left corner. Anchors are 0 for left or top, 1 for
    // the centre and 2 for right or bottom, so (190, 70) with size 180 by 60 and anchors 2, 2
    // starts at (10, 10). Both size flags are set so that the box keeps its size and does not take
    // it from the text.
    static CPosition placed(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, std::int32_t ha,
                            std::int32_t va)
    {
        CPosition position(x, y, w, h, ha, va);
        position.widthGiven = true;
        position.heightGiven = true;
        return position;
    }

    static CImage blank(std::int32_t w, std::int32_t h)
    {
        QPixmap pixmap(w, h);
        pixmap.fill(Qt::white);
        CImage image;
        image.setPixmap(pixmap);
        return image;
    }

    // The bounding box of every pixel that is not white.
    static QRect inkBox(const CImage& image)
    {
        const QImage picture = image.pixmap().toImage();
        // Starts null and grows by one pixel at a time, so a null result means that nothing was
        // painted. Faint pixels at the edge of a letter count too.
        QRect box;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (picture.pixelColor(x, y) != QColor(Qt::white))
                    box |= QRect(x, y, 1, 1);
        return box;
    }
};

TEST_F(GraphicsTextTest, AWidthAloneTakesItsHeightFromTheText)
{
    CGraphicsText text;
    text.setFont(redFont());
    text.setText("Pot");
    CPosition position(5, 6, 120, 0);
    // Only the width is marked as given, which leaves the height of 0 to be filled in from the
    // text.
    position.widthGiven = true;
    text.setPosition(position);
    CSize measured(0, 0);
    text.measureText(measured, "Pot", 120, nullptr);
    EXPECT_EQ(text.currentPosition.width, 120);
    EXPECT_GT(text.currentPosition.height, 0);
    EXPECT_EQ(text.currentPosition.height, measured.height);
    // The design position gets the measured height as well, not only the current one.
    EXPECT_EQ(text.designPosition.height, measured.height);
    EXPECT_EQ(text.lineCount(), 1);

    // A new text is measured again.
    text.setText("Pot\nRake");
    EXPECT_EQ(text.lineCount(), 2);
    // The measured size is still that of the single line.
    EXPECT_GT(text.currentPosition.height, measured.height);
}

TEST_F(GraphicsTextTest, UpperCasedTextIsStoredAsShown)
{
    CGraphicsText text;
    text.setUpperCase(true);
    text.setText("fold");
    EXPECT_EQ(std::string(text.text().c_str()), "FOLD");
}

// The offset is relative to the box. With anchors 2, 2 at (0, 0) the box itself starts at (-200,
// -50), yet the expected offsets do not include that. For a text of 30 by 20 they would be (85,
// 15) centred and (170, 30) at the right and bottom.
TEST_F(GraphicsTextTest, TextOffsetFollowsTheAnchors)
{
    CGraphicsText text("Bet");
    text.setFont(redFont());
    CSize size(0, 0);
    text.measureText(size, "Bet", 200, nullptr);
    struct Case
    {
        std::int32_t h;
        std::int32_t v;
        CPoint expected;
    };
    const Case cases[] = {
        {0, 0, CPoint(0, 0)},
        {1, 1, CPoint((200 - size.width) / 2, (50 - size.height) / 2)},
        {2, 2, CPoint(200 - size.width, 50 - size.height)},
        {2, 0, CPoint(200 - size.width, 0)},
    };
    for (const Case& c : cases)
    {
        text.setPosition(placed(0, 0, 200, 50, c.h, c.v));
        const CPoint offset = text.textOffset();
        EXPECT_EQ(offset.x, c.expected.x) << c.h << "," << c.v;
        EXPECT_EQ(offset.y, c.expected.y) << c.h << "," << c.v;
    }
}

TEST_F(GraphicsTextTest, DrawOnPlacesTheTextByItsAnchors)
{
    // The same rectangle (10, 10, 180, 60) by each anchor's point.
    struct Case
    {
        std::int32_t h;
        std::int32_t v;
        std::int32_t x;
        std::int32_t y;
    };
    for (const Case c : {Case{0, 0, 10, 10}, Case{1, 1, 100, 40}, Case{2, 2, 190, 70}})
    {
        CGraphicsText text(CStringUtf8("All in"), placed(c.x, c.y, 180, 60, c.h, c.v));
        // Confirms the rectangle first, so that a later failure is about painting and not about
        // the anchors.
        ASSERT_EQ(text.currentPosition.toRect(), QRect(10, 10, 180, 60));
        text.setFont(redFont());
        // Leaves 10 pixels free on all sides of the rectangle, where text that spills over would
        // show up as ink.
        CImage image = blank(200, 80);
        text.drawOn(image);
        const QRect ink = inkBox(image);
        ASSERT_FALSE(ink.isNull()) << c.h;
        EXPECT_TRUE(QRect(10, 10, 180, 60).contains(ink)) << c.h;
        if (c.h == 0)
        {
            // The limits are loose because glyphs have blank space around them that varies with
            // the font.
            EXPECT_LT(ink.left(), 20);
            EXPECT_LT(ink.top(), 22);
        }
        else if (c.h == 1)
        {
            EXPECT_LE(std::abs(ink.center().x() - 100), 4);
            EXPECT_LE(std::abs(ink.center().y() - 40), 4);
        }
        else
        {
            EXPECT_GT(ink.right(), 180);
            EXPECT_GT(ink.bottom(), 60);
        }
    }
}

TEST_F(GraphicsTextTest, DrawIntoUsesTheBoxAndTheFontColour)
{
    CGraphicsText text("Call");
    text.setFont(redFont());
    CImage image = blank(100, 40);
    // Right and bottom anchors: the box is (50, 0, 50, 40).
    text.drawInto(image, placed(100, 40, 50, 40, 2, 2));
    const QRect ink = inkBox(image);
    ASSERT_FALSE(ink.isNull());
    EXPECT_GE(ink.left(), 50);
    EXPECT_GT(ink.bottom(), 25);
    const QImage picture = image.pixmap().toImage();
    // White has full red too, so the low green is what tells the font colour from the background.
    // Blended edge pixels keep much green, so one well covered pixel is needed.
    bool red = false;
    for (int y = ink.top(); y <= ink.bottom() && !red; ++y)
        for (int x = ink.left(); x <= ink.right() && !red; ++x)
            red = picture.pixelColor(x, y).red() > 200 && picture.pixelColor(x, y).green() < 60;
    EXPECT_TRUE(red);
}

TEST_F(GraphicsTextTest, EmptyTextOrNullPicturePaintsNothing)
{
    // Built from a position alone, so its text is empty.
    CGraphicsText empty(CPosition(0, 0, 50, 20));
    CImage image = blank(50, 20);
    empty.drawOn(image);
    empty.drawInto(image, placed(0, 0, 50, 20, 0, 0));
    EXPECT_TRUE(inkBox(image).isNull());

    CGraphicsText text(CStringUtf8("Raise"), placed(0, 0, 50, 20, 0, 0));
    CImage null;
    text.drawOn(null);
    text.drawInto(null, placed(0, 0, 50, 20, 0, 0));
    // Drawing must not turn the null image into a real one.
    EXPECT_TRUE(null.isNull());
}

TEST_F(GraphicsTextTest, CopiesTakeTextFontsAndPositionButNotTheRules)
{
    CGraphicsText text(CStringUtf8("Check"), placed(1, 2, 80, 20, 1, 1));
    text.setFont(redFont());
    text.setAdjustFont(true);
    CResizePolicy policy;
    // A mode other than the default, so that the last check can tell a copied rule from a fresh
    // one.
    policy.xMode = CResizePolicy::kModeFactor;
    text.setResizePolicy(policy);
    const CGraphicsText copy(text);
    EXPECT_EQ(std::string(copy.text().c_str()), "Check");
    EXPECT_TRUE(copy.isAdjustFont());
    EXPECT_EQ(copy.font().color(), QColor(255, 0, 0));
    EXPECT_EQ(copy.currentPosition, text.currentPosition);
    EXPECT_EQ(copy.resizePolicy.xMode, CResizePolicy::kModeKeep);
}

}  // namespace
}  // namespace zad_graphics_text_test

}  // namespace Poker::scl
