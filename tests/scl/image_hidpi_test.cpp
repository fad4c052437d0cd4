// Pictures on a screen of device pixel ratio 2: the application is made with QT_SCALE_FACTOR=2,
// which is why these tests have a program of their own.
#include "scl/image.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>

#include <cstdlib>

#include "scl/image_list.h"
#include "tests/scl/image_support.h"

namespace Poker::scl
{
namespace
{

using test::bands;
using test::utf8;
using test::writeImage;

class HighDpiImage : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // QApplication keeps references to argc and argv, so they must live as long as it does;
        // locals would dangle.
        static int argc = 1;
        static char name[] = "test_scl_image_hidpi";
        static char* argv[] = {name, nullptr};
        if (QCoreApplication::instance() == nullptr)
        {
            // Qt reads the variable while the application is constructed, so it has to be set
            // first.
            setenv("QT_SCALE_FACTOR", "2", 1);
            new QApplication(argc, argv);
        }
    }

    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // Stops a test early if the scale did not take effect, as the pixel counts below assume 2.
        ASSERT_DOUBLE_EQ(devicePixelRatio(), 2.0);
        // The caches outlive a single test, so they are emptied on both sides of it.
        CImage::clearImageCaches();
    }
    void TearDown() override { CImage::clearImageCaches(); }

    QString path(const QString& name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
};

TEST_F(HighDpiImage, TheDoubleVariantIsReadUnderThePlainName)
{
    // The two files differ in colour as well as size, so a pixel shows which one was read.
    ASSERT_TRUE(writeImage(path("x.png"), bands(20, 10, {Qt::red}), "png"));
    ASSERT_TRUE(writeImage(path("x@2x.png"), bands(40, 20, {Qt::blue}), "png"));
    CImage image;
    ASSERT_TRUE(image.load(utf8(path("x.png"))));
    EXPECT_TRUE(isHighDpi());
    EXPECT_EQ(image.pixelRatio(), 2);
    EXPECT_STREQ(image.filePath().c_str(), utf8(path("x.png")).c_str());
    EXPECT_STREQ(image.hiDpiPath().c_str(), utf8(path("x@2x.png")).c_str());
    // Sizes are reported in plain units: 40 × 20 device pixels at ratio 2 give 20 × 10.
    EXPECT_EQ(image.size(), CSize(20, 10));
    EXPECT_DOUBLE_EQ(image.pixmap().devicePixelRatio(), 2.0);
    EXPECT_EQ(image.pixmap().width(), 40);
    // The point (30, 15) lies outside the 20 × 10 plain picture, so it exists in the double one
    // alone.
    EXPECT_EQ(image.pixmap().toImage().pixelColor(30, 15), QColor(Qt::blue));

    // A region is given in the plain file's coordinates.
    CImage region;
    ASSERT_TRUE(region.load(utf8(path("x.png")), CPosition(5, 0, 10, 10)));
    EXPECT_EQ(region.size(), CSize(10, 10));
    // The 10 units of width cover 20 pixels of the double file.
    EXPECT_EQ(region.pixmap().width(), 20);
}

TEST_F(HighDpiImage, APathWithoutDotGetsTheSuffixAtItsEnd)
{
    // The format is passed explicitly, as the name has no extension to tell it.
    ASSERT_TRUE(writeImage(path("plain"), bands(4, 4, {Qt::red}), "png"));
    ASSERT_TRUE(writeImage(path("plain@2x"), bands(8, 8, {Qt::green}), "png"));
    CImage image;
    ASSERT_TRUE(image.load(utf8(path("plain"))));
    EXPECT_EQ(image.pixelRatio(), 2);
    EXPECT_EQ(image.size(), CSize(4, 4));
    EXPECT_EQ(image.pixmap().toImage().pixelColor(1, 1), QColor(Qt::green));
}

TEST_F(HighDpiImage, PicturesAreMadeAndCutInDevicePixels)
{
    const CImage blank(10, 5);
    EXPECT_EQ(blank.pixmap().width(), 20);
    EXPECT_EQ(blank.size(), CSize(10, 5));
    // The size limit holds in device pixels.
    EXPECT_FALSE(CImage(CImage::kMaxSide / 2, 1).isNull());
    // One unit past half the limit doubles to more than kMaxSide, and the picture comes out null.
    EXPECT_TRUE(CImage(CImage::kMaxSide / 2 + 1, 1).isNull());

    ASSERT_TRUE(writeImage(path("strip.png"), bands(30, 10, {Qt::red, Qt::green, Qt::blue}), "png"));
    ASSERT_TRUE(writeImage(path("strip@2x.png"), bands(60, 20, {Qt::red, Qt::green, Qt::blue}), "png"));
    CImageList list;
    ASSERT_TRUE(list.loadFile(utf8(path("strip.png")), 3, 1));
    EXPECT_EQ(list.cellWidth(), 10);
    // Column 1 covers device pixels 20 to 39 of the 60 wide strip. Cutting at plain coordinates
    // would start at pixel 10, which is still red; the two opposite corners checked below confirm
    // the cell's edges.
    const QImage middle = list.at(1, 0).pixmap().toImage();
    EXPECT_EQ(middle.width(), 20);
    EXPECT_EQ(middle.pixelColor(0, 0), QColor(Qt::green));
    EXPECT_EQ(middle.pixelColor(19, 19), QColor(Qt::green));
}

}  // namespace
}  // namespace Poker::scl
