/*
 * Checks CImage, CImageList and CControlBitmap against small pictures whose colours show which
 * part of a file reached which pixel. The fixture gives a test its own temporary directory and
 * empties the shared image caches before and after it, so cache counts and disk reads do not
 * depend on the test that ran before. A typical test writes a file, loads it, derives or cuts
 * pictures from it, then reads back sizes, source rectangles and single pixels. Several delete or
 * rewrite a file between loads, because only that tells a cached picture from one read again.
 * Sample coordinates follow from the band widths, so a changed picture size means working them out
 * again.
 */
#include "scl/image.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "scl/control_bitmap.h"
#include "scl/image_list.h"
#include "tests/scl/image_support.h"
#include "tests/support/test_application.h"

namespace Poker::scl
{

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_image_test
{
namespace
{

using test::bands;
using test::gifBytes;
using test::svgBytes;
using test::utf8;
using test::writeBytes;
using test::writeImage;
using zad::base::CStringUtf8;

// Pure channels make a sample unambiguous: a pixel from the wrong band differs by 255 in two
// channels, far beyond the small tolerances used for blended results.
const QColor kRed(255, 0, 0);
const QColor kGreen(0, 255, 0);
const QColor kBlue(0, 0, 255);

// Fixture for the whole suite. The caches are reached through static functions and so are shared
// by the tests; the directory belongs to one test and goes with it.
class Image : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // QPixmap needs a running GUI application, so this has to come before the first picture is
        // made. Once per suite is enough.
        zad::test::application();
    }

    void SetUp() override
    {
        // A failed ASSERT in SetUp makes GoogleTest skip the test body, so no test runs against a
        // directory that does not exist.
        ASSERT_TRUE(m_dir.isValid());
        // Tests compare absolute entry counts, such as exactly 4 pixmaps, which hold only when the
        // caches start empty.
        CImage::clearImageCaches();
    }
    void TearDown() override { CImage::clearImageCaches(); }

    QString path(const QString& name) const { return m_dir.filePath(name); }
    CStringUtf8 file(const QString& name) const { return utf8(path(name)); }

    // Red, green and blue thirds of a 30 × 10 picture, written as PNG.
    CStringUtf8 writeBands(const QString& name = QStringLiteral("bands.png"))
    {
        // EXPECT and not ASSERT: the ASSERT macros return without a value, which does not compile
        // in a function that returns one.
        EXPECT_TRUE(writeImage(path(name), bands(30, 10, {kRed, kGreen, kBlue}), "png"));
        return file(name);
    }

    // Samples are taken from one known format, so that alpha can be read whatever format the
    // pixmap has.
    static QImage pixels(const CImage& image) { return image.pixmap().toImage().convertToFormat(QImage::Format_ARGB32); }
    // The colour at a logical point of a picture's pixmap.
    static QColor at(const CImage& image, int x, int y)
    {
        const QImage content = pixels(image);
        // The pixmap of a high-resolution picture has more device pixels than its logical size. At
        // ratio 2 the logical point (5, 10) is device pixel (10, 20); at ratio 1 both are the
        // same.
        const qreal ratio = content.devicePixelRatio();
        return content.pixelColor(static_cast<int>(x * ratio), static_cast<int>(y * ratio));
    }

    // Removes its files when the fixture is destroyed. A test that needs a file gone earlier
    // deletes it itself.
    QTemporaryDir m_dir;
};

// ---------------------------------------------------------------------------------------------
// Loading

TEST_F(Image, HighResolutionVariantIsChosenOnlyAboveOnePointNine)
{
    ASSERT_TRUE(writeImage(path("x.png"), bands(2, 2, {kRed}), "png"));
    ASSERT_TRUE(writeImage(path("x@2x.png"), bands(4, 4, {kRed}), "png"));
    // A name without an extension takes the suffix at its very end: "plain" becomes "plain@2x".
    ASSERT_TRUE(writeImage(path("plain@2x"), bands(4, 4, {kRed}), "png"));
    ASSERT_TRUE(writeImage(path("only@3x.png"), bands(6, 6, {kRed}), "png"));
    struct Case
    {
        const char* name;
        double ratio;
        const char* chosen;
        int factor;
    } const cases[] = {
        {"x.png", 2.0, "x@2x.png", 2}, {"x.png", 1.5, "x.png", 1},      {"x.png", 1.9, "x.png", 1},
        {"x.png", 3.0, "x@2x.png", 2}, {"plain", 2.0, "plain@2x", 2},   {"only.png", 2.4, "only.png", 1},
        {"only.png", 3.0, "only@3x.png", 3}, {"missing.png", 2.0, "missing.png", 1},
    };
    // The rows for x.png pin the edge: exactly 1.9 still takes the plain file. At 3.0, with no @3x
    // file there, the search falls back to @2x and reports 2, the factor of the file found and not
    // that of the screen.
    for (const Case& c : cases)
    {
        // Starts at a value no case expects, so a call that leaves the factor unset fails also
        // where 1 is right.
        std::int32_t factor = -1;
        const CStringUtf8 chosen = findHiDpiVariant(file(c.name), c.ratio, &factor);
        EXPECT_STREQ(chosen.c_str(), file(c.chosen).c_str()) << c.name << " at " << c.ratio;
        EXPECT_EQ(factor, c.factor) << c.name << " at " << c.ratio;
    }
}

TEST_F(Image, RasterLoadKeepsThePathAndShowsARegion)
{
    const CStringUtf8 name = writeBands();
    CImage image;
    ASSERT_TRUE(image.load(name));
    EXPECT_FALSE(image.isNull());
    EXPECT_STREQ(image.filePath().c_str(), name.c_str());
    EXPECT_EQ(image.pixelRatio(), 1);
    EXPECT_EQ(image.size(), CSize(30, 10));
    EXPECT_EQ(image.sourceRect(), CPosition(0, 0, 30, 10));
    EXPECT_FALSE(image.isScaled());

    CImage region;
    // The rectangle is x, y, width, height in the file's pixels. Columns 10 to 19 are the green
    // band, so an offset wrong by one pixel would show red at the left edge or blue at the right
    // one.
    ASSERT_TRUE(region.load(name, CPosition(10, 0, 10, 5)));
    EXPECT_EQ(region.size(), CSize(10, 5));
    // The natural width is that of the region, not the 30 pixels of the file.
    EXPECT_EQ(region.naturalWidth(), 10);
    EXPECT_EQ(region.sourceRect(), CPosition(10, 0, 10, 5));
    EXPECT_EQ(at(region, 0, 0), kGreen);
    EXPECT_EQ(at(region, 9, 4), kGreen);
}

TEST_F(Image, GifsPngUnderAnotherNameAndSvg)
{
    // The list gives one entry per frame. One frame makes a still picture with a pixmap, two make
    // an animation.
    ASSERT_TRUE(writeBytes(path("one.gif"), gifBytes({0})));
    ASSERT_TRUE(writeBytes(path("two.gif"), gifBytes({0, 1})));
    ASSERT_TRUE(writeImage(path("png.jpg"), bands(6, 3, {kBlue}), "png"));
    ASSERT_TRUE(writeBytes(path("half.svg"), svgBytes(40, 20, "#ff0000")));

    CImage one;
    ASSERT_TRUE(one.load(file("one.gif")));
    EXPECT_FALSE(one.isAnimated());
    EXPECT_FALSE(one.pixmap().isNull());
    EXPECT_EQ(one.size(), CSize(1, 1));

    CImage two;
    ASSERT_TRUE(two.load(file("two.gif")));
    EXPECT_TRUE(two.isAnimated());
    EXPECT_FALSE(two.isNull());
    EXPECT_EQ(two.naturalWidth(), 1);
    // Assignment has to carry the animation along, not just a frame of it.
    CImage copy;
    copy = two;
    EXPECT_TRUE(copy.isAnimated());
    // The first frame is read on demand.
    EXPECT_FALSE(copy.pixmap().isNull());

    // PNG data under a .jpg name: the load must go by the content, since a decoder picked by the
    // extension would fail here.
    CImage misnamed;
    ASSERT_TRUE(misnamed.load(file("png.jpg")));
    EXPECT_EQ(at(misnamed, 3, 1), kBlue);

    CImage svg;
    ASSERT_TRUE(svg.load(file("half.svg")));
    EXPECT_TRUE(svg.isSvg());
    EXPECT_EQ(svg.size(), CSize(40, 20));
    // The drawing fills only its left half: x 5 of 40 is red and x 35 is transparent.
    EXPECT_EQ(at(svg, 5, 10), kRed);
    EXPECT_EQ(at(svg, 35, 10).alpha(), 0);
    CImage larger;
    svg.scaled(80, 40, larger);
    EXPECT_EQ(larger.size(), CSize(80, 40));
    // At 80 wide the edge of the red half moves from 20 to 40, so x 30 is now red. Pixels that had
    // kept their old size would be transparent here.
    EXPECT_EQ(at(larger, 30, 30), kRed);
    EXPECT_EQ(at(larger, 50, 30).alpha(), 0);
    larger.setKeepRendered(false);
    EXPECT_TRUE(larger.pixmap().isNull() == false);  // rendered again on demand
}

TEST_F(Image, BadFilesGiveANullPictureWithoutPath)
{
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(bands(20, 20, {kRed, kGreen}).save(&buffer, "PNG"));
    }
    ASSERT_TRUE(writeBytes(path("noise.png"), QByteArray(64, '\x5a')));
    ASSERT_TRUE(writeBytes(path("empty.png"), QByteArray()));
    // Sixteen bytes hold the 8-byte PNG signature and the length and type of the first chunk, but
    // none of its data. The file is recognisable as PNG yet has no dimensions.
    ASSERT_TRUE(writeBytes(path("header.png"), png.left(16)));
    ASSERT_TRUE(writeBytes(path("bad.svg"), QByteArray("<?xml version=\"1.0\"?><svg><rect")));
    ASSERT_TRUE(writeBytes(path("text.gif"), QByteArray("GIF89a but nothing else")));
    // The pair wide.png and widest.png pins the limit on a side: kMaxSide itself loads, one pixel
    // more is refused.
    ASSERT_TRUE(writeImage(path("wide.png"), QImage(CImage::kMaxSide + 1, 1, QImage::Format_ARGB32), "png"));
    ASSERT_TRUE(writeImage(path("widest.png"), QImage(CImage::kMaxSide, 1, QImage::Format_ARGB32), "png"));

    for (const char* name : {"noise.png", "empty.png", "header.png", "bad.svg", "text.gif", "wide.png", "missing.png"})
    {
        CImage image;
        // Loads a good picture first, so the checks below prove that a failed load clears the old
        // pixels, path and size and does not leave them showing.
        ASSERT_TRUE(image.load(file("widest.png")));
        EXPECT_FALSE(image.load(file(name))) << name;
        EXPECT_TRUE(image.isNull()) << name;
        EXPECT_TRUE(image.filePath().empty()) << name;
        EXPECT_EQ(image.size(), CSize()) << name;
    }
    CImage widest;
    EXPECT_TRUE(widest.load(file("widest.png")));
    EXPECT_EQ(widest.width(), CImage::kMaxSide);
}

TEST_F(Image, LoadFromData)
{
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(bands(8, 4, {kRed, kBlue}).save(&buffer, "PNG"));
    }
    CImage image;
    // The source is bytes in memory, so there is no path to report, and the picture must not claim
    // one.
    ASSERT_TRUE(image.loadFromData(png.constData(), static_cast<std::size_t>(png.size())));
    EXPECT_EQ(image.size(), CSize(8, 4));
    EXPECT_TRUE(image.filePath().empty());
    EXPECT_EQ(at(image, 7, 0), kBlue);

    const QByteArray gif = gifBytes({1, 0});
    // The same object is loaded again without a clear in between; a new kind of content has to
    // replace the old one completely.
    ASSERT_TRUE(image.loadFromData(gif.constData(), static_cast<std::size_t>(gif.size())));
    EXPECT_TRUE(image.isAnimated());
    // Unlike an animation loaded from a file, which gives its first frame on demand, one loaded
    // from memory has no pixmap. Callers have to be ready for a null pixmap on a picture that
    // counts as animated.
    EXPECT_TRUE(image.pixmap().isNull());

    const QByteArray svg = svgBytes(10, 10, "#00ff00");
    ASSERT_TRUE(image.loadFromData(svg.constData(), static_cast<std::size_t>(svg.size())));
    EXPECT_TRUE(image.isSvg());
    EXPECT_EQ(image.size(), CSize(10, 10));
    EXPECT_EQ(at(image, 1, 1), kGreen);

    // Four ways to fail: SVG markup that breaks off, bytes of no known format, a PNG cut after 30
    // bytes and no data at all. The cut PNG has its complete header chunk, which ends its data at
    // byte 29, but no pixels, so a reader that checks only the dimensions would accept it.
    for (const QByteArray& bad : {QByteArray("<?xml version=\"1.0\"?><svg width=\"1\""), QByteArray(40, '\x01'),
                                  png.left(30), QByteArray()})
    {
        ASSERT_TRUE(image.loadFromData(png.constData(), static_cast<std::size_t>(png.size())));
        EXPECT_FALSE(image.loadFromData(bad.constData(), static_cast<std::size_t>(bad.size())));
        EXPECT_TRUE(image.isNull());
    }
}

TEST_F(Image, FileSizeWithoutDecoding)
{
    const CStringUtf8 name = writeBands();
    ASSERT_TRUE(writeBytes(path("half.svg"), svgBytes(40, 20, "red")));
    EXPECT_EQ(CImage::imageFileSize(name), CSize(30, 10));
    EXPECT_EQ(CImage::imageFileSize(file("half.svg")), CSize(40, 20));
    EXPECT_EQ(CImage::imageFileSize(file("missing.png")), CSize());
    // The answer is cached: it outlives the file until the cache is dropped.
    QFile::remove(path("bands.png"));
    EXPECT_EQ(CImage::imageFileSize(name), CSize(30, 10));
    // The argument is a prefix, and a full path is a prefix of itself, so this drops the entry of
    // one file. The size asked for next must come from the disk, where the file is gone.
    CImage::dropCachedImages(name);
    EXPECT_EQ(CImage::imageFileSize(name), CSize());
}

// ---------------------------------------------------------------------------------------------
// Caches

TEST_F(Image, PixmapCacheIsEmptiedAtTheFirstLoadPastItsLimit)
{
    const QImage dot = bands(1, 1, {kRed});
    // Two files more than the limit: one to step past it and one to set off the emptying. With the
    // limit L the files are 0 to L + 1, so the test holds for whatever value L has.
    const int files = static_cast<int>(CImage::kPixmapCacheLimit) + 2;
    for (int i = 0; i < files; ++i)
        ASSERT_TRUE(writeImage(path(QString("%1.png").arg(i)), dot, "png"));
    // One object takes the loads in turn, so the earlier entries are held by the cache alone.
    CImage image;
    for (int i = 0; i < static_cast<int>(CImage::kPixmapCacheLimit); ++i)
        ASSERT_TRUE(image.load(file(QString("%1.png").arg(i))));
    // A cached file loads even when it is gone...
    ASSERT_TRUE(QFile::remove(path("0.png")));
    ASSERT_TRUE(image.load(file("0.png")));
    // The cache holds L entries here, which is not yet past the limit, so file L is added and the
    // count becomes L + 1.
    ASSERT_TRUE(image.load(file(QString("%1.png").arg(files - 2))));
    EXPECT_EQ(CImage::cachedPixmapCount(), CImage::kPixmapCacheLimit + 1);
    // ...until the first load past the limit empties the cache.
    ASSERT_TRUE(image.load(file(QString("%1.png").arg(files - 1))));
    // The load of file L + 1 found L + 1 entries, emptied the cache and then stored its own
    // picture, hence one entry and not zero.
    EXPECT_EQ(CImage::cachedPixmapCount(), 1u);
    EXPECT_FALSE(image.load(file("0.png")));
}

TEST_F(Image, DropCachedImagesRemovesEveryEntryUnderAPrefix)
{
    ASSERT_TRUE(QDir(m_dir.path()).mkpath("skin/a"));
    ASSERT_TRUE(QDir(m_dir.path()).mkpath("other"));
    ASSERT_TRUE(writeImage(path("skin/a/x.png"), bands(2, 2, {kRed}), "png"));
    ASSERT_TRUE(writeImage(path("skin/y.png"), bands(2, 2, {kRed}), "png"));
    ASSERT_TRUE(writeImage(path("other/z.png"), bands(2, 2, {kRed}), "png"));
    ASSERT_TRUE(writeBytes(path("skin/v.svg"), svgBytes(4, 4, "red")));
    CImage image;
    for (const char* name : {"skin/a/x.png", "skin/y.png", "other/z.png", "skin/v.svg"})
        ASSERT_TRUE(image.load(file(name))) << name;
    EXPECT_EQ(CImage::cachedPixmapCount(), 4u);  // three files and one SVG rendering

    // The prefix reaches entries in subdirectories and SVG renderings as well. Of the four entries
    // only other/z.png lies outside it.
    CImage::dropCachedImages(file("skin/"));
    EXPECT_EQ(CImage::cachedPixmapCount(), 1u);
    // With the files deleted a load can succeed only from a cache, so the loads below show which
    // entries survived.
    for (const char* name : {"skin/a/x.png", "skin/y.png", "other/z.png", "skin/v.svg"})
        ASSERT_TRUE(QFile::remove(path(name)));
    EXPECT_FALSE(image.load(file("skin/a/x.png")));
    EXPECT_FALSE(image.load(file("skin/y.png")));
    EXPECT_FALSE(image.load(file("skin/v.svg")));  // the renderer went too
    EXPECT_TRUE(image.load(file("other/z.png")));
}

// Once the last table closed the cache lets go of what it alone holds: a picture still shown (or
// a copy of it) keeps its entry, as do the keys asked to stay; the cells of a dropped entry go
// with it, and its file is read again at the next load.
TEST_F(Image, DropUnheldCachedImagesKeepsWhatPicturesStillHoldAndTheKeysAskedFor)
{
    for (const char* name : {"shown.png", "copied.png", "kept.png", "free.png"})
        ASSERT_TRUE(writeImage(path(name), bands(30, 10, {kRed, kGreen, kBlue}), "png")) << name;
    CImage shown;
    ASSERT_TRUE(shown.load(file("shown.png")));
    CImage copy;
    {
        // The loaded picture dies at the end of the block and only its copy lives on. The entry
        // must count as held through the copy.
        CImage loaded;
        ASSERT_TRUE(loaded.load(file("copied.png")));
        copy = loaded;
    }
    {
        // After this block no picture holds kept.png or free.png. They differ only in that the
        // first is named in the call below.
        CImage loaded;
        ASSERT_TRUE(loaded.load(file("kept.png")));
        CImageList cut;
        ASSERT_TRUE(cut.loadFile(file("free.png"), 3, 1));
    }
    // Taken after the cut, so it includes the three cells of free.png; the check below compares
    // the difference and not a fixed count.
    const std::size_t cells = CImage::cachedCellCount();
    ASSERT_EQ(CImage::cachedPixmapCount(), 4u);

    // The argument lists the keys that stay even when nobody holds them. The result is the number
    // of entries dropped: free.png alone.
    EXPECT_EQ(CImage::dropUnheldCachedImages({file("kept.png")}), 1u);
    EXPECT_EQ(CImage::cachedPixmapCount(), 3u);
    EXPECT_EQ(CImage::cachedCellCount(), cells - 3) << "the dropped picture's cells stay";
    std::vector<CStringUtf8> keys = CImage::cachedPixmapKeys();
    // Both lists are sorted because the test relies on which keys are left, not on the order they
    // are returned in.
    std::sort(keys.begin(), keys.end());
    std::vector<CStringUtf8> expected{file("copied.png"), file("kept.png"), file("shown.png")};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(keys, expected);
    // The dropped file is read again: a new content shows.
    ASSERT_TRUE(writeImage(path("free.png"), bands(30, 10, {kBlue, kBlue, kBlue}), "png"));
    CImage again;
    ASSERT_TRUE(again.load(file("free.png")));
    EXPECT_EQ(at(again, 5, 5), kBlue);
}

// ---------------------------------------------------------------------------------------------
// Deriving pictures

TEST_F(Image, RegionOperationsPixelByPixel)
{
    CImage source;
    ASSERT_TRUE(source.load(writeBands()));

    // A point to sample in a result, with the colour expected there.
    struct Probe
    {
        int x;
        int y;
        QColor colour;  // alpha 0: transparent
    };
    // Results are collected first and compared in one loop at the end, where the name says which
    // operation a failure belongs to.
    struct Case
    {
        const char* what;
        CImage result;
        CSize size;
        std::vector<Probe> probes;
    };
    std::vector<Case> cases;

    {
        // A negative offset squeezes the whole picture into what is left.
        CImage target(40, 10);
        // 30 pixels at offset -10 leave 20, so the bands shrink to about 6.7 pixels each: red up
        // to 6, green around 10, blue up to 19. Nothing is painted from 20 on, which the probe at
        // 25 shows.
        source.drawTo(-10, 0, target, 255);
        cases.push_back({"drawTo(-10, 0)", target, CSize(40, 10),
                         {{2, 5, kRed}, {10, 5, kGreen}, {17, 5, kBlue}, {25, 5, Qt::transparent}}});
        EXPECT_EQ(target.layers().size(), 1u);
        EXPECT_EQ(target.layers()[0].image.size(), CSize(20, 10));
    }
    {
        CImage target;
        // An empty target takes the size of the region, 10 × 10. The region then starts at x 5, so
        // columns 0 to 4 stay transparent and the right part of the region falls off the edge.
        source.copyRegion(CPosition(10, 0, 10, 10), target, 5, 0);
        cases.push_back({"copyRegion to (5, 0)", target, CSize(10, 10),
                         {{2, 5, Qt::transparent}, {5, 5, kGreen}, {9, 9, kGreen}}});
    }
    {
        CImage target;
        // With (-1, -1) the target becomes the region itself: it takes over the file path and the
        // source rectangle, so it can be cut or loaded again like a picture loaded with that
        // region.
        source.copyRegion(CPosition(20, 0, 10, 10), target, -1, -1);
        cases.push_back({"copyRegion to a cleared target", target, CSize(10, 10), {{0, 0, kBlue}, {9, 9, kBlue}}});
        EXPECT_EQ(target.sourceRect(), CPosition(20, 0, 10, 10));
        EXPECT_STREQ(target.filePath().c_str(), source.filePath().c_str());
    }
    {
        CImage target;
        source.scaled(60, 20, target);
        cases.push_back({"scaled", target, CSize(60, 20), {{5, 10, kRed}, {30, 10, kGreen}, {55, 10, kBlue}}});
        EXPECT_TRUE(target.isScaled());
        EXPECT_DOUBLE_EQ(target.horizontalScale(), 2.0);
    }
    {
        CImage mask;
        // The mask is opaque over columns 0 to 14 and transparent from 15 on. The source shows
        // where the mask is opaque, so green survives at 12 and is gone at 16.
        mask.setPixmap(QPixmap::fromImage(bands(30, 10, {QColor(0, 0, 0), Qt::transparent})));
        CImage target;
        source.compose(mask, target);
        cases.push_back({"compose", target, CSize(30, 10),
                         {{2, 5, kRed}, {12, 5, kGreen}, {16, 5, Qt::transparent}, {28, 5, Qt::transparent}}});
    }
    {
        CImage target;
        // The arguments go by axis: x offset and canvas width, then y offset and canvas height.
        // The 30 × 10 picture covers columns 5 to 34 and rows 2 to 11, and the probes sit on both
        // sides of its edges.
        source.placeOnCanvas(5, 50, 2, 20, target);
        cases.push_back({"placeOnCanvas", target, CSize(50, 20),
                         {{4, 5, Qt::transparent}, {5, 2, kRed}, {34, 11, kBlue}, {35, 5, Qt::transparent}}});
    }
    {
        CImage shaded;
        // A last argument of 255 leaves the colours alone and smaller values darken. For 127 about
        // half of a full channel remains, 127, and the grey adds 32 to every channel: 127 + 32 =
        // 159 for the pure one and 32 for the others.
        source.drawTo(0, 0, shaded, 127);
        // Grey at alpha 128 over each pure channel.
        cases.push_back({"drawTo shaded", shaded, CSize(30, 10),
                         {{2, 5, QColor(159, 32, 32)}, {12, 5, QColor(32, 159, 32)}}});
    }

    for (const Case& c : cases)
    {
        EXPECT_EQ(c.result.size(), c.size) << c.what;
        for (const Probe& probe : c.probes)
        {
            const QColor got = at(c.result, probe.x, probe.y);
            // The colour of a fully transparent pixel carries no meaning, so only its alpha is
            // compared.
            if (probe.colour.alpha() == 0)
            {
                EXPECT_EQ(got.alpha(), 0) << c.what << " at " << probe.x << "," << probe.y;
            }
            else
            {
                // Scaling and blending round, so channels may be off by 2. Alpha may not: a
                // covered pixel has to be fully opaque.
                EXPECT_NEAR(got.red(), probe.colour.red(), 2) << c.what << " at " << probe.x << "," << probe.y;
                EXPECT_NEAR(got.green(), probe.colour.green(), 2) << c.what << " at " << probe.x << "," << probe.y;
                EXPECT_NEAR(got.blue(), probe.colour.blue(), 2) << c.what << " at " << probe.x << "," << probe.y;
                EXPECT_EQ(got.alpha(), 255) << c.what << " at " << probe.x << "," << probe.y;
            }
        }
    }
}

// A region copied into a picture is kept as a layer; painting the picture paints that layer from its
// region only, not the whole source squeezed into the layer's size.
TEST_F(Image, DrawingPaintsALayerFromItsRegionOnly)
{
    CImage source;
    ASSERT_TRUE(source.load(writeBands()));  // red, green, blue bands of 10 x 10
    CImage target(20, 10);
    // Places the green band, columns 10 to 19 of the source, at columns 5 to 14 of the target.
    source.copyRegion(CPosition(10, 0, 10, 10), target, 5, 0);
    ASSERT_EQ(target.layers().size(), 1u);

    QImage canvas(20, 10, QImage::Format_ARGB32);
    canvas.fill(Qt::transparent);
    {
        // The painter is closed by the end of this block, before the canvas is read.
        QPainter painter(&canvas);
        target.draw(painter);
    }
    // If the whole source were squeezed into the 10-pixel layer, columns 5 and 7 would be red and
    // 14 blue; only 10 would be green either way. That is why the columns near the edges are
    // sampled.
    for (int x : {5, 7, 10, 14})
    {
        const QColor got = canvas.pixelColor(x, 5);
        EXPECT_NEAR(got.green(), 255, 2) << x;
        EXPECT_NEAR(got.red(), 0, 2) << x;
        EXPECT_NEAR(got.blue(), 0, 2) << x;
    }
    EXPECT_EQ(canvas.pixelColor(2, 5).alpha(), 0);
    EXPECT_EQ(canvas.pixelColor(17, 5).alpha(), 0);
}

TEST_F(Image, RecolourExactAndByBrightness)
{
    const QColor key(200, 100, 50);
    const QColor half(100, 50, 25);
    // Close to a third of the key, but not in exact proportion: 67/200 is 0.335, 33/100 is 0.33
    // and 17/50 is 0.34.
    const QColor third(67, 33, 17);
    CImage source;
    source.setPixmap(QPixmap::fromImage(bands(40, 1, {key, half, third, kGreen})));
    // Colour words carry red in the lowest byte, then green, blue and alpha. That is the reverse
    // of the red and blue order in QRgb, so a QRgb value passed here would swap the two.
    const std::uint32_t keyWord = 200u | (100u << 8) | (50u << 16) | 0xFF000000u;
    const std::uint32_t newWord = 20u | (40u << 8) | (240u << 16) | 0xFF000000u;

    CImage exact;
    // With true only pixels equal to the key change. The darker shades of it stay as they are.
    source.recolor(exact, keyWord, newWord, true);
    EXPECT_EQ(at(exact, 5, 0), QColor(20, 40, 240));
    EXPECT_EQ(at(exact, 15, 0), half);
    EXPECT_EQ(at(exact, 25, 0), third);

    CImage shades;
    source.recolor(shades, keyWord, newWord, false);
    EXPECT_EQ(at(shades, 5, 0), QColor(20, 40, 240));
    // With false a shade of the key becomes the same shade of the new colour: half of (20, 40,
    // 240) is (10, 20, 120). The third does not match the key's proportions and stays, as does the
    // unrelated green.
    EXPECT_EQ(at(shades, 15, 0), QColor(10, 20, 120));
    EXPECT_EQ(at(shades, 25, 0), third);
    EXPECT_EQ(at(shades, 35, 0), kGreen);

    // Nothing to change: the copy is the picture itself.
    CImage unchanged;
    // No pixel has this colour. Equal cache keys mean that both pictures share one pixmap, so a
    // recolouring without a match makes no copy of the pixels.
    source.recolor(unchanged, 1u, newWord, true);
    EXPECT_EQ(unchanged.pixmap().cacheKey(), source.pixmap().cacheKey());
}

TEST_F(Image, ScalingToTheOwnSizeOrAnAnimationChangesNoPixels)
{
    CImage source;
    ASSERT_TRUE(source.load(writeBands()));
    CImage same;
    // Scaling to the present size shares the pixmap as well, which the cache key shows.
    source.scaled(30, 10, same);
    EXPECT_EQ(same.pixmap().cacheKey(), source.pixmap().cacheKey());

    ASSERT_TRUE(writeBytes(path("two.gif"), gifBytes({0, 1})));
    CImage animation;
    ASSERT_TRUE(animation.load(file("two.gif")));
    CImage larger;
    // An animation takes the new size and stays animated; it is not turned into a still frame.
    animation.scaled(10, 20, larger);
    EXPECT_TRUE(larger.isAnimated());
    EXPECT_EQ(larger.size(), CSize(10, 20));
}

TEST_F(Image, ZeroAndOversizedPicturesAreNull)
{
    // Zero on both sides or one, a negative side and a side past the limit all have to end in a
    // null picture, both on construction and as the target size of a scaling.
    for (const CSize& size : {CSize(0, 0), CSize(0, 5), CSize(-3, 4), CSize(CImage::kMaxSide + 1, 2)})
    {
        CImage image(size.width, size.height);
        EXPECT_TRUE(image.isNull()) << size.width << "x" << size.height;
        CImage target;
        // Drawing a null picture into an empty target must not give that target a size.
        image.drawTo(0, 0, target, 255);
        EXPECT_TRUE(target.isNull());
        CImage scaled;
        CImage(4, 4).scaled(size.width, size.height, scaled);
        EXPECT_TRUE(scaled.pixmap().isNull());
    }
    QImage painted(10, 10, QImage::Format_ARGB32);
    painted.fill(Qt::white);
    // Declared after the image it paints on, so it is destroyed first; a QPainter must not outlive
    // its device.
    QPainter painter(&painted);
    // Drawing a null picture is allowed, at a point as well as into a rectangle. The test is that
    // both calls return.
    CImage().draw(painter, CPoint(0, 0));
    CImage(0, 0).draw(painter, CPosition(0, 0, 5, 5));
}

TEST_F(Image, UpScalingPrefersASharperVariantOfTheFile)
{
    // On a standard screen the @2x file is not read at load, but scaling to twice the size or
    // more takes it instead of enlarging the plain pixels.
    ASSERT_TRUE(writeImage(path("x.png"), bands(10, 10, {kRed}), "png"));
    // The two files differ in colour on purpose: blue pixels can only come from the @2x file.
    ASSERT_TRUE(writeImage(path("x@2x.png"), bands(20, 20, {kBlue}), "png"));
    CImage plain;
    ASSERT_TRUE(plain.load(file("x.png")));
    EXPECT_EQ(plain.pixelRatio(), 1);
    EXPECT_EQ(at(plain, 5, 5), kRed);
    CImage double_;
    // 20 from 10 is a factor of 2, enough to read the sharper file. The 14 below is a factor of
    // 1.4, so there the plain red pixels are enlarged.
    plain.scaled(20, 20, double_);
    EXPECT_EQ(at(double_, 10, 10), kBlue);
    CImage slightly;
    plain.scaled(14, 14, slightly);
    EXPECT_EQ(at(slightly, 7, 7), kRed);
}

TEST_F(Image, SourceRectangleCutsRasterAndSvgAnew)
{
    CImage raster;
    ASSERT_TRUE(raster.load(writeBands()));
    // The rectangle refers to the file, not to what is shown now. Column 20 starts the blue band.
    raster.setSourceRect(CPosition(20, 0, 10, 10));
    EXPECT_EQ(raster.size(), CSize(10, 10));
    EXPECT_EQ(at(raster, 5, 5), kBlue);
    raster.setSourceRect(CPosition());  // a null rectangle changes nothing
    EXPECT_EQ(raster.sourceRect(), CPosition(20, 0, 10, 10));

    ASSERT_TRUE(writeBytes(path("half.svg"), svgBytes(40, 20, "#ff0000")));
    CImage svg;
    ASSERT_TRUE(svg.load(file("half.svg")));
    // First the empty right half of the drawing, then the left one. Red coming back shows that the
    // second cut starts from the whole drawing again and not from the transparent piece.
    svg.setSourceRect(CPosition(20, 0, 20, 20));
    EXPECT_EQ(svg.size(), CSize(20, 20));
    EXPECT_EQ(at(svg, 10, 10).alpha(), 0);
    svg.setSourceRect(CPosition(0, 0, 20, 20));
    EXPECT_EQ(at(svg, 10, 10), kRed);

    // A picture made in memory has no file to cut from.
    CImage made(8, 8);
    made.setSourceRect(CPosition(0, 0, 4, 4));
    EXPECT_EQ(made.size(), CSize(8, 8));
}

// ---------------------------------------------------------------------------------------------
// Unloading and reloading

TEST_F(Image, UnloadAndReloadRebuildRegionSizeShadeOpacityAndLayers)
{
    const CStringUtf8 name = writeBands();
    ASSERT_TRUE(writeImage(path("dot.png"), bands(4, 4, {kBlue}), "png"));
    CImage region;
    // Columns 5 to 24 of the file. The steps below stack a size, a shade, an opacity and a layer
    // on this region, so that the reload has to repeat them all.
    ASSERT_TRUE(region.load(name, CPosition(5, 0, 20, 10)));
    CImage larger;
    region.scaled(40, 20, larger);
    CImage shaded;
    larger.drawTo(0, 0, shaded, 160);
    CImage faded;
    // The opacity is added to the shade that the source already has; both are read back below.
    shaded.drawToWithOpacity(0, 0, faded, 200);
    CImage dot;
    ASSERT_TRUE(dot.load(file("dot.png")));
    // The earlier draws at (0, 0) into empty targets made the target a variant of its source and
    // added no layer, so the dot is the only one. It covers columns 30 to 33 and rows 2 to 5.
    dot.drawTo(30, 2, faded, 255);
    ASSERT_EQ(faded.layers().size(), 1u);
    EXPECT_EQ(faded.shade(), 160);
    EXPECT_EQ(faded.opacity(), 200);

    // Has to be taken before the unload, which drops the pixmap.
    const QImage before = pixels(faded);
    faded.unload();
    EXPECT_TRUE(faded.isUnloaded());
    // Unloaded is not null: the picture still knows what it shows, only its pixels are gone. Code
    // that tests isNull() alone can therefore still meet an empty pixmap.
    EXPECT_FALSE(faded.isNull());
    EXPECT_TRUE(faded.pixmap().isNull());
    faded.reload();
    EXPECT_FALSE(faded.isUnloaded());
    const QImage after = pixels(faded);
    ASSERT_EQ(after.size(), before.size());
    // Counts the differing pixels, so a failure gives one number and not a message for each pixel.
    // No tolerance here: the same steps on the same file have to give the same pixels.
    int differing = 0;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            differing += before.pixel(x, y) != after.pixel(x, y) ? 1 : 0;
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(at(faded, 31, 3), kBlue);

    // A picture made in memory has nothing to be rebuilt from: it keeps its pixmap.
    CImage made(6, 6);
    made.unload();
    EXPECT_FALSE(made.isUnloaded());
    EXPECT_FALSE(made.pixmap().isNull());

    // A file gone since leaves the picture unloaded; drawing it then paints nothing.
    CImage gone;
    ASSERT_TRUE(gone.load(file("dot.png")));
    gone.unload();
    // Without this the reload could take dot.png from the cache and succeed although the file is
    // deleted.
    CImage::clearImageCaches();
    ASSERT_TRUE(QFile::remove(path("dot.png")));
    gone.reload();
    EXPECT_TRUE(gone.isUnloaded());
    QImage canvas(4, 4, QImage::Format_ARGB32);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    gone.draw(painter, CPoint(0, 0));
    // The painter would otherwise stay open until the end of the test; it has to finish before the
    // canvas is read.
    painter.end();
    EXPECT_EQ(canvas.pixelColor(1, 1).alpha(), 0);
}

TEST_F(Image, DrawPaintsIntoARectangleWithShadeAndLayers)
{
    CImage source;
    ASSERT_TRUE(source.load(writeBands()));
    QImage canvas(60, 20, QImage::Format_ARGB32);
    canvas.fill(Qt::transparent);
    {
        QPainter painter(&canvas);
        // Anchored at its end, the rectangle has x 60 as its right edge, so the picture covers
        // columns 30 to 59. Column 25 stays transparent.
        source.draw(painter, CPosition(60, 0, 30, 10, CPosition::kAnchorEnd, CPosition::kAnchorStart));
        // The same 30 pixels stretched to 60: the bands are 20 wide, and columns 19 and 21 lie on
        // the two sides of the red and green border.
        source.draw(painter, CPosition(0, 10, 60, 10));
    }
    EXPECT_EQ(canvas.pixelColor(25, 5).alpha(), 0);
    EXPECT_EQ(canvas.pixelColor(31, 5), kRed);
    EXPECT_EQ(canvas.pixelColor(59, 5), kBlue);
    EXPECT_EQ(canvas.pixelColor(19, 15), kRed);
    EXPECT_EQ(canvas.pixelColor(21, 15), kGreen);
}

// ---------------------------------------------------------------------------------------------
// Encoding

TEST_F(Image, EncodeWritesPngAndJpeg)
{
    CImage source;
    ASSERT_TRUE(source.load(writeBands()));
    QByteArray png;
    // The flag chooses the format, true for PNG and false for JPEG. The result is the number of
    // bytes written, and 0 means that nothing was encoded.
    const std::size_t length = source.encode(&png, true);
    ASSERT_GT(length, 0u);
    EXPECT_EQ(static_cast<std::size_t>(png.size()), length);
    CImage back;
    ASSERT_TRUE(back.loadFromData(png.constData(), length));
    EXPECT_EQ(at(back, 25, 5), kBlue);
    QByteArray jpeg;
    ASSERT_GT(source.encode(&jpeg, false), 0u);
    // A JPEG stream starts with these two bytes, its start-of-image marker.
    EXPECT_TRUE(jpeg.startsWith("\xff\xd8"));
    EXPECT_EQ(CImage().encode(&png, true), 0u);
    // Encoding does not reload an unloaded picture: it returns 0. The null buffer is passed only
    // in this case, where there is nothing to write.
    source.unload();
    EXPECT_EQ(source.encode(nullptr, true), 0u);
}

// ---------------------------------------------------------------------------------------------
// Image lists

TEST_F(Image, ListCutsEqualCellsAndChecksItsIndex)
{
    ASSERT_TRUE(writeImage(path("strip.png"), bands(100, 30, {kRed, kGreen, kBlue}), "png"));
    CImageList list;
    ASSERT_TRUE(list.loadFile(file("strip.png"), 3, 1));
    EXPECT_TRUE(list.isValid());
    // 100 / 3 is rounded down to 33. The cells take columns 0 to 98 and the last column belongs to
    // none.
    EXPECT_EQ(list.cellWidth(), 33);
    EXPECT_EQ(list.cellHeight(), 30);
    ASSERT_EQ(list.cells().size(), 3u);
    EXPECT_EQ(list.at(1, 0).size(), CSize(33, 30));
    // The cells lie at multiples of the cell width without a gap, so the second one starts at 33.
    EXPECT_EQ(list.at(1, 0).sourceRect(), CPosition(33, 0, 33, 30));
    EXPECT_EQ(at(list.at(0, 0), 0, 0), kRed);
    EXPECT_EQ(at(list.at(2, 0), 32, 29), kBlue);
    // Indices are column, then row. Columns 0 to 2 and row 0 exist; one past the end and a
    // negative index both throw instead of reaching into a neighbouring cell.
    EXPECT_THROW(list.at(3, 0), std::out_of_range);
    EXPECT_THROW(list.at(0, 1), std::out_of_range);
    EXPECT_THROW(list.at(-1, 0), std::out_of_range);
    EXPECT_THROW(list.trimCell(0, 1, 1, 1, 1, 1), std::out_of_range);

    // The margins are left, top, right and bottom: the width is 33 - 3 - 4 = 26 and the height 30
    // - 5 - 6 = 19. The source rectangle moves by the left and top margins, from (33, 0) to (36,
    // 5).
    list.trimCell(1, 0, 3, 5, 4, 6);
    EXPECT_EQ(list.at(1, 0).size(), CSize(26, 19));
    EXPECT_EQ(list.at(1, 0).sourceRect(), CPosition(36, 5, 26, 19));
    // Trimming one cell leaves the common cell size alone, also when it is computed again.
    list.computeCellSize();
    EXPECT_EQ(list.cellWidth(), 33);

    // Clearing drops the grid but not the picture, so the source can still be read afterwards.
    list.clear();
    EXPECT_FALSE(list.isValid());
    EXPECT_FALSE(list.source().isNull());
}

TEST_F(Image, CellsCutAgainAreTheFirstCutsAndEachPaintsAlone)
{
    ASSERT_TRUE(writeImage(path("strip.png"), bands(90, 30, {kRed, kGreen, kBlue}), "png"));
    const QColor kYellow(255, 255, 0);
    // Reads the middle pixel of each 30 × 30 cell in the first row, which sums up a list as its
    // colours from left to right.
    const auto colours = [](const CImageList& list) {
        std::vector<QColor> found;
        for (std::int32_t column = 0; column < list.columns(); ++column)
            found.push_back(at(list.at(column, 0), 15, 15));
        return found;
    };
    const std::vector<QColor> bandsShown = {kRed, kGreen, kBlue};
    CImageList first;
    ASSERT_TRUE(first.loadFile(file("strip.png"), 3, 1));
    EXPECT_EQ(colours(first), bandsShown);
    // A second window's list of the same picture: the same cells.
    CImageList second;
    ASSERT_TRUE(second.loadFile(file("strip.png"), 3, 1));
    EXPECT_EQ(colours(second), bandsShown);
    for (std::int32_t column = 0; column < 3; ++column)
    {
        EXPECT_EQ(second.at(column, 0).size(), first.at(column, 0).size()) << column;
        EXPECT_EQ(second.at(column, 0).sourceRect(), first.at(column, 0).sourceRect()) << column;
    }

    // A cell painted on changes alone: neither the other list's cell nor a later cut sees it.
    {
        // Painting through canvas() changes the cell in place. The block ends the painter before
        // the pixel is read below.
        QPainter painter(&second.at(1, 0).canvas());
        painter.fillRect(0, 0, 30, 30, kYellow);
    }
    EXPECT_EQ(at(second.at(1, 0), 15, 15), kYellow);
    EXPECT_EQ(at(first.at(1, 0), 15, 15), kGreen);
    CImageList third;
    ASSERT_TRUE(third.loadFile(file("strip.png"), 3, 1));
    EXPECT_EQ(colours(third), bandsShown);

    // A picture painted on after its cells were cut is cut anew.
    CImage painted;
    ASSERT_TRUE(painted.load(file("strip.png")));
    {
        // Paints over the red third only. The cells cut from this picture must show yellow first,
        // while the fourth list, loaded by file name, must still be red: the change stays out of
        // the cached picture.
        QPainter painter(&painted.canvas());
        painter.fillRect(0, 0, 30, 30, kYellow);
    }
    CImageList fromPainted;
    ASSERT_TRUE(fromPainted.load(painted, 3, 1));
    EXPECT_EQ(colours(fromPainted), (std::vector<QColor>{kYellow, kGreen, kBlue}));
    CImageList fourth;
    ASSERT_TRUE(fourth.loadFile(file("strip.png"), 3, 1));
    EXPECT_EQ(colours(fourth), bandsShown);

    // The caches emptied, the cells are cut from the file again.
    CImage::clearImageCaches();
    CImageList fifth;
    ASSERT_TRUE(fifth.loadFile(file("strip.png"), 3, 1));
    EXPECT_EQ(colours(fifth), bandsShown);
}

// A table window cuts its button strips from skin pictures that stay cached, and from pictures of
// its own (scaled to its size, made in memory) that go with it: only the cells of the first kind
// may outlive their window.
TEST_F(Image, CutCellsLastAsLongAsTheirCachedPicture)
{
    ASSERT_TRUE(writeImage(path("strip.png"), bands(90, 30, {kRed, kGreen, kBlue}), "png"));
    CImage skin;
    ASSERT_TRUE(skin.load(file("strip.png")));
    // Taken with the skin picture loaded but not yet cut, as the level to which the count has to
    // return.
    const std::size_t before = CImage::cachedCellCount();
    struct Case
    {
        const char* name;
        // A function and not a finished picture, so that no object outside the block below keeps
        // the source alive.
        std::function<CImage()> source;
    } const cases[] = {
        {"made in memory", [] { return CImage(90, 30, 0xff0000ffu); }},
        {"scaled from a cached picture",
         [&skin]
         {
             CImage scaled;
             skin.scaled(60, 20, scaled);
             return scaled;
         }},
        {"painted on after loading",
         [this]
         {
             CImage painted;
             // EXPECT again because the lambda returns a value.
             EXPECT_TRUE(painted.load(file("strip.png")));
             QPainter painter(&painted.canvas());
             painter.fillRect(0, 0, 30, 30, QColor(255, 255, 0));
             return painted;
         }},
    };
    for (const Case& c : cases)
    {
        {
            // The lists have to be gone before the count is taken, since the question is what
            // outlives them.
            CImageList list;
            ASSERT_TRUE(list.load(c.source(), 3, 1)) << c.name;
            CImageList again;
            // A second cut from the list's own source, to show that repeating the cut does not
            // store the cells either.
            ASSERT_TRUE(again.load(list.source(), 3, 1)) << c.name;
            EXPECT_FALSE(at(list.at(2, 0), 5, 5) == QColor(0, 0, 0, 0)) << c.name;
        }
        EXPECT_EQ(CImage::cachedCellCount(), before) << c.name << ": its cells outlive the picture";
    }

    // The cells of a cached picture are cut once and shared by every list of it...
    std::vector<qint64> shared;
    {
        CImageList first;
        ASSERT_TRUE(first.loadFile(file("strip.png"), 3, 1));
        CImageList second;
        ASSERT_TRUE(second.loadFile(file("strip.png"), 3, 1));
        for (std::int32_t column = 0; column < 3; ++column)
            EXPECT_EQ(second.at(column, 0).pixmap().cacheKey(), first.at(column, 0).pixmap().cacheKey()) << column;
    }
    // Two lists with three cells each add three entries and not six, and the entries are still
    // there although both lists are gone.
    EXPECT_EQ(CImage::cachedCellCount(), before + 3);
    // ...until the picture leaves the cache; a new file there is cut anew, not served the old cells.
    skin.clear();
    // Dropping a picture takes its cells along. The file written next has its colours in another
    // order, blue, red, green, so an old cell would show red in column 0.
    CImage::dropCachedImages(file("strip.png"));
    EXPECT_EQ(CImage::cachedCellCount(), before);
    ASSERT_TRUE(writeImage(path("strip.png"), bands(90, 30, {kBlue, kRed, kGreen}), "png"));
    CImageList fresh;
    ASSERT_TRUE(fresh.loadFile(file("strip.png"), 3, 1));
    EXPECT_EQ(at(fresh.at(0, 0), 15, 15), kBlue);
    EXPECT_EQ(at(fresh.at(2, 0), 15, 15), kGreen);
}

TEST_F(Image, ListRefusesOrEmptiesImpossibleGrids)
{
    ASSERT_TRUE(writeImage(path("small.png"), bands(3, 2, {kRed}), "png"));
    CImage small;
    ASSERT_TRUE(small.load(file("small.png")));
    CImageList list;
    // A grid needs at least one column and one row, and a source that is not null.
    EXPECT_FALSE(list.load(small, 0, 1));
    EXPECT_FALSE(list.load(small, 1, -2));
    EXPECT_FALSE(list.load(CImage(), 1, 1));
    // This grid would have 10,000,000,000 cells, more than a 32-bit count can hold, so it has to
    // be refused before memory is taken for it.
    EXPECT_FALSE(list.load(small, 100000, 100000));

    // More cells than pixels: the grid exists, its cells are empty.
    ASSERT_TRUE(list.load(small, 10, 1));
    // 3 pixels over 10 columns round down to 0. The load still succeeds, so users of a valid list
    // have to expect null cells.
    EXPECT_EQ(list.cellWidth(), 0);
    for (const CImage& cell : list.cells())
        EXPECT_TRUE(cell.isNull());
    // Preloading has to get through null cells as well.
    list.preload();
}

TEST_F(Image, ListResizesSetsImagesAndFitsAControl)
{
    ASSERT_TRUE(writeImage(path("states.png"), bands(20, 40, {kRed}), "png"));
    CImageList list;
    ASSERT_TRUE(list.loadFile(file("states.png"), 1, 4));
    EXPECT_EQ(list.cellHeight(), 10);

    CPosition position(0, 0, 40, 10);
    // Marks the width as asked for. No height is marked, and the cell height stays at 10.
    position.widthGiven = true;
    // The fit works on the source and not on the single cells: one cell 40 × 10 in 1 column and 4
    // rows needs a source of 40 × 40, from which the cells are cut again.
    list.fitToSize(position);
    EXPECT_EQ(list.cellWidth(), 40);
    EXPECT_EQ(list.cellHeight(), 10);
    EXPECT_EQ(list.at(0, 3).size(), CSize(40, 10));
    EXPECT_EQ(list.source().size(), CSize(40, 40));
    EXPECT_EQ(at(list.at(0, 3), 39, 9), kRed);

    ASSERT_TRUE(writeImage(path("blue.png"), bands(10, 10, {kBlue}), "png"));
    CImage blue;
    ASSERT_TRUE(blue.load(file("blue.png")));
    // The new picture is only 10 × 10. It is scaled to the 40 × 40 of the old source, so the grid
    // and the cell size stay and cell (0, 2) is filled with blue.
    list.setImage(blue);
    EXPECT_EQ(list.source().size(), CSize(40, 40));
    EXPECT_EQ(at(list.at(0, 2), 20, 5), kBlue);
}

TEST_F(Image, ControlBitmapUnloadsAndReloadsEveryCell)
{
    ASSERT_TRUE(writeImage(path("strip.png"), bands(40, 20, {kRed, kGreen}), "png"));
    CControlBitmap bitmap;
    ASSERT_TRUE(bitmap.images().loadFile(file("strip.png"), 2, 2));
    // Goes through the cells of the list, and the loop below checks all four of them.
    bitmap.unloadImages();
    for (const CImage& cell : bitmap.images().cells())
        EXPECT_TRUE(cell.isUnloaded());
    bitmap.reloadImages();
    // The cells are 20 × 10. Both samples come from the second row, one in each band, so a reload
    // that put a cell in the wrong column would show the other colour.
    EXPECT_EQ(at(bitmap.images().at(0, 1), 5, 5), kRed);
    EXPECT_EQ(at(bitmap.images().at(1, 1), 5, 5), kGreen);
}

}  // namespace
}  // namespace zad_image_test

}  // namespace Poker::scl
