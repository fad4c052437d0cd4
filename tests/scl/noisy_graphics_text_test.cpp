/*
 * Renders text into a picture on a label and examines the pixels, since the label's own text must
 * stay empty. Each fixture test starts with an empty text in 14 point red on a 60 by 24 label;
 * setText() only stores, and render() makes the picture that is then measured. A separate test
 * covers the picture that carries a point, and what assignment does to each of the two parts.
 */
#include "scl/widget_noisy_graphics_text.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QLabel>
#include <QWidget>

#include <cstdint>
#include <string>

#include "scl/image_with_point.h"
#include "tests/support/test_application.h"

namespace Poker::scl
{

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_noisy_graphics_text_test
{
namespace
{

using zad::base::CStringUtf8;

class NoisyText : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        zad::test::application();
    }

    void SetUp() override
    {
        CFontDescription font;
        font.setPointSize(14);
        font.setColor(QColor(255, 0, 0));
        CPosition position(0, 0, 60, 24);
        // Both sizes are marked as given, so the picture's size can be checked against 60 by 24
        // whatever the text needs.
        position.widthGiven = true;
        position.heightGiven = true;
        text.create(&form, position, CStringUtf8(), font, 0, 4);
    }

    QImage picture() const
    {
        // One fixed pixel format, with alpha kept apart from colour, lets the checks read both
        // directly.
        return text.images().at(0, 0).pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    }

    // Opaque pixels in a column range.
    static int inkIn(const QImage& image, int fromX, int toX)
    {
        // Counts pixels with any alpha at all, faint edges included; `toX` itself is excluded.
        int ink = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = fromX; x < toX; ++x)
                if (image.pixelColor(x, y).alpha() > 0)
                    ++ink;
        return ink;
    }

    // Members are destroyed in reverse order, so the text goes before the form and the form before
    // the parent widget they stand on.
    QWidget parent;
    CWidgetWindow form{&parent, false};
    CWidgetNoisyGraphicsText text;
};

TEST_F(NoisyText, ShowsOnlyAfterRenderAndNeverAsLabelText)
{
    text.setText(CStringUtf8("7F3K"));
    CStringUtf8 stored;
    text.getText(stored);
    EXPECT_EQ(std::string(stored.c_str()), "7F3K");
    EXPECT_TRUE(text.images().isEmpty());
    EXPECT_TRUE(text.label()->text().isEmpty());

    text.render();
    ASSERT_FALSE(text.images().isEmpty());
    const QImage image = picture();
    EXPECT_EQ(image.width(), 60);
    EXPECT_EQ(image.height(), 24);
    EXPECT_GT(inkIn(image, 0, 60), 0);
    EXPECT_TRUE(text.label()->text().isEmpty());
    // Drawn in the font's colour on a transparent ground.
    bool reddish = true;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
        {
            const QColor c = image.pixelColor(x, y);
            // Only nearly opaque pixels are judged, as the colour of faint edge pixels is
            // imprecise. The limit of 60 leaves room for small deviations from pure red.
            if (c.alpha() > 200 && (c.green() > 60 || c.blue() > 60))
                reddish = false;
        }
    EXPECT_TRUE(reddish);
    EXPECT_EQ(image.pixelColor(59, 23).alpha(), 0);

    // Clearing the text keeps what was rendered.
    text.setText(CStringUtf8());
    // A new text takes effect at the next render(), so the old ink must still be there.
    EXPECT_GT(inkIn(picture(), 0, 60), 0);
}

TEST_F(NoisyText, EmptyTextRendersATransparentPictureOfTheLabelSize)
{
    text.render();
    ASSERT_FALSE(text.images().isEmpty());
    const QImage image = picture();
    EXPECT_EQ(image.size(), QSize(60, 24));
    // An empty text still yields a picture, but one without a single drawn pixel.
    EXPECT_EQ(inkIn(image, 0, 60), 0);
}

TEST_F(NoisyText, WideTextIsClippedAtTheRight)
{
    text.setText(CStringUtf8("WWWWWWWWWWWWWWWWWWWW"));
    text.render();
    const QImage image = picture();
    EXPECT_EQ(image.width(), 60);
    // Ink in the last ten columns shows that the text runs up to the edge and is cut there, with
    // the picture no wider than the label.
    EXPECT_GT(inkIn(image, 50, 60), 0);
}

TEST(ImageWithPoint, TransparentPictureAtAPoint)
{
    zad::test::application();

    CImageWithPoint image(10, 20, 30, 40);
    EXPECT_EQ(image.x, 10);
    EXPECT_EQ(image.y, 20);
    EXPECT_EQ(image.width(), 30);
    EXPECT_EQ(image.height(), 40);
    EXPECT_EQ(image.pixmap().toImage().pixelColor(15, 15).alpha(), 0);

    // Assigning a plain image replaces the pixels and size but leaves the point at 10, 20.
    image = CImage(5, 6, 0xff0000ffu);
    EXPECT_EQ(image.width(), 5);
    EXPECT_EQ(image.x, 10);
    CImageWithPoint other;
    // Copying from another image with a point takes the point along, hence the 20 below.
    other.assign(image);
    EXPECT_EQ(other.y, 20);
    other.setPoint(CPoint(1, 2));
    EXPECT_EQ(other.x, 1);
    // Moving the point must not touch the picture.
    EXPECT_EQ(other.width(), 5);
    EXPECT_TRUE(CImageWithPoint().isNull());
}

}  // namespace
}  // namespace zad_noisy_graphics_text_test

}  // namespace Poker::scl
