/*
 * Checks how CPictureFont turns a string into one picture. Glyph pictures are stored per character
 * with setGlyph, then render lays the glyphs of a string left to right, aligned at the top: the
 * result is as wide as their sum and as high as the tallest. The tests compare that size and read
 * single pixels back through pixels().
 */
#include "scl/picture_font.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QPixmap>

#include <cstdint>
#include "tests/support/test_application.h"

namespace Poker::scl
{

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_picture_font_test
{
namespace
{

using zad::base::CStringUtf8;

// The highest byte is alpha, then come blue, green and red, so red sits in the lowest byte: the
// reverse of QRgb, where 0xffff0000 is red.
constexpr std::uint32_t kRed = 0xff0000ffu;
constexpr std::uint32_t kGreen = 0xff00ff00u;
constexpr std::uint32_t kBlue = 0xffff0000u;

class PictureFont : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        zad::test::application();
    }
};

QImage pixels(const CImage& image)
{
    return image.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
}

TEST_F(PictureFont, CharactersSitSideBySideAtTheTop)
{
    CPictureFont font;
    font.setGlyph(CStringUtf8("1"), CImage(10, 20, kRed));
    font.setGlyph(CStringUtf8("2"), CImage(12, 20, kGreen));
    const CImage result = font.render(CStringUtf8("121"));
    ASSERT_FALSE(result.isNull());
    EXPECT_EQ(result.width(), 32);
    EXPECT_EQ(result.height(), 20);
    const QImage image = pixels(result);
    struct
    {
        // First and last column of each glyph: the widths 10 + 12 + 10 put them at 0 to 9, 10 to
        // 21 and 22 to 31.
        int x;
        QColor colour;
    } const cases[] = {{0, Qt::red}, {9, Qt::red}, {10, Qt::green}, {21, Qt::green}, {22, Qt::red}, {31, Qt::red}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(image.pixelColor(c.x, 0), c.colour) << "x " << c.x;
        EXPECT_EQ(image.pixelColor(c.x, 19), c.colour) << "x " << c.x;
    }
}

TEST_F(PictureFont, MissingCharactersAreSkippedAndNoneGivesANullPicture)
{
    CPictureFont font;
    font.setGlyph(CStringUtf8("1"), CImage(10, 20, kRed));
    font.setGlyph(CStringUtf8("2"), CImage(12, 20, kGreen));
    const CImage skipped = font.render(CStringUtf8("1x2"));
    EXPECT_EQ(skipped.width(), 22);
    // The unknown x takes no width, so green starts right at column 10.
    EXPECT_EQ(pixels(skipped).pixelColor(10, 5), QColor(Qt::green));
    EXPECT_TRUE(font.render(CStringUtf8("")).isNull());
    EXPECT_TRUE(font.render(CStringUtf8("abc")).isNull());
    font.clear();
    EXPECT_TRUE(font.render(CStringUtf8("12")).isNull());
}

TEST_F(PictureFont, ShorterCharacterIsTransparentBelow)
{
    CPictureFont font;
    font.setGlyph(CStringUtf8("a"), CImage(10, 14, kRed));
    font.setGlyph(CStringUtf8("b"), CImage(10, 20, kGreen));
    const CImage result = font.render(CStringUtf8("ab"));
    EXPECT_EQ(result.width(), 20);
    EXPECT_EQ(result.height(), 20);
    const QImage image = pixels(result);
    EXPECT_EQ(image.pixelColor(5, 13), QColor(Qt::red));
    // Row 14 is the first one below the glyph of height 14; from there down the picture must stay
    // transparent.
    EXPECT_EQ(image.pixelColor(5, 14).alpha(), 0);
    EXPECT_EQ(image.pixelColor(5, 19).alpha(), 0);
    EXPECT_EQ(image.pixelColor(15, 19), QColor(Qt::green));
}

TEST_F(PictureFont, MultiByteCharacterAndReplacedGlyph)
{
    CPictureFont font;
    font.setGlyph(CStringUtf8("\xc3\xa9"), CImage(10, 10, kRed));
    // The two bytes are one UTF-8 character, and its second glyph replaces the first: two copies
    // of width 6 give 12, not 20.
    font.setGlyph(CStringUtf8("\xc3\xa9"), CImage(6, 10, kBlue));
    const CImage result = font.render(CStringUtf8("\xc3\xa9\xc3\xa9"));
    EXPECT_EQ(result.width(), 12);
    EXPECT_EQ(pixels(result).pixelColor(0, 0), QColor(Qt::blue));
}

}  // namespace
}  // namespace zad_picture_font_test

}  // namespace Poker::scl
