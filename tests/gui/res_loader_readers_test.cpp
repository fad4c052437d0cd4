/*
 * Checks how the skin loader turns elements of a skin description into pictures, picture matrices,
 * icon lists, character maps, placed pictures and text lines. The fixture's m_loader answers by
 * path from the test skin; where a test needs special content, it writes a small skin to a
 * temporary folder, points a provider at that folder and loads it into a loader of its own. The
 * tests keep three outcomes apart: a value, a false or empty answer, and an exception. Output
 * arguments often hold old content before a call, which shows whether the call replaces, empties
 * or keeps it. A scaleTo call stays in force for the rest of its test.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include <map>
#include <stdexcept>

#include "base/exception.h"
#include "config/core/string_bundle.h"
#include "gui/res_data_provider.h"
#include "gui/res_loader.h"
#include "scl/image.h"
#include "scl/image_list.h"
#include "scl/image_with_point.h"
#include "skin_test_support.h"
#include "test_skin_loader.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_res_loader_readers_test
{

using namespace Poker::gui;
using Poker::scl::CImage;
using Poker::scl::CImageList;
using Poker::scl::CSize;
using skin_test::text;
using zad::base::CStringUtf8;

namespace
{

// Takes the pixel at half the width and half the height, (8, 8) for a 16 x 16 picture, and masks
// off the alpha byte, so that expected colours can be written as plain 0xRRGGBB. The picture must
// not be null, since an empty image has no pixel to read.
QRgb centrePixel(const CImage& image)
{
    const QImage pixels = image.pixmap().toImage();
    return pixels.pixel(pixels.width() / 2, pixels.height() / 2) & 0xFFFFFFu;
}

class SkinReaders : public skin_test::ClientSkinTest
{
protected:
    void SetUp() override
    {
        // GoogleTest calls just the most derived SetUp, so the base fixture has to be set up from
        // here, or m_loader would not be ready for the tests.
        ClientSkinTest::SetUp();
        clearFileExistsCaches();
    }
};

TEST_F(SkinReaders, ImageElementsLoadOrAnswerFalse)
{
    CImage image;
    // Set before the read, so that the check below can tell a flag that was put back from one that
    // the read left cleared.
    image.setKeepRendered(true);
    EXPECT_TRUE(m_loader.loadImage("/icon", image));
    EXPECT_EQ(image.size(), CSize(16, 16));
    EXPECT_EQ(centrePixel(image), 0x123456u);
    // The keep-loaded mode is put back after the read.
    EXPECT_TRUE(image.keepRendered());

    // An element that is there but gives no picture answers false, and so does a null element. A
    // path that leads to no element throws instead, as the last check of this group shows.
    EXPECT_FALSE(m_loader.loadImage("/readers", image));  // no "img" child
    EXPECT_FALSE(m_loader.loadImage("/images/missing", image));
    EXPECT_FALSE(m_loader.loadImage("/images/not_an_image", image));
    EXPECT_FALSE(m_loader.loadImageFromNode(zad::base::xml::CXmlElem(), image));
    EXPECT_THROW(m_loader.loadImage("/readers/nothing", image), zad::base::xml::EElementNotFound);

    // A solid node scaled by two.
    scaleTo(100, 100, 200, 200);
    CImage solid;
    ASSERT_TRUE(m_loader.loadImage("/images/solid_scaled", solid));
    EXPECT_EQ(solid.size(), CSize(20, 20));
    EXPECT_EQ(centrePixel(solid), 0xFF0000u);

    // "apply-to-scaled" rescales a picture that had no size variant.
    CImage scaled;
    ASSERT_TRUE(m_loader.loadImage("/readers/scaled_image", scaled));
    EXPECT_EQ(scaled.size(), CSize(32, 32));
    // Without it the file is kept as drawn.
    CImage unscaled;
    // The scaling by two set above still applies here, so 16 x 16 instead of 32 x 32 comes from
    // the element's own settings and not from a loader without scaling.
    ASSERT_TRUE(m_loader.loadImage("/icon", unscaled));
    EXPECT_EQ(unscaled.size(), CSize(16, 16));
}

TEST_F(SkinReaders, ImageMatricesCutAndCropCells)
{
    CImageList list;
    ASSERT_TRUE(m_loader.loadImageMatrix("/readers", list, "matrix"));
    // Cells are addressed as at(column, row), both counted from 0: at(1, 0) is the right-hand cell
    // of the top row.
    EXPECT_EQ(list.columns(), 2);
    EXPECT_EQ(list.rows(), 2);
    // l 2, t 3, r 4, b 5 leave 34 x 22 taken from (2, 3); the untouched cells keep 40 x 30.
    EXPECT_EQ(list.at(1, 0).size(), CSize(34, 22));
    // The source rectangle is measured in the whole picture, not in the cell: column 1 starts at x
    // 40 and the left offset of 2 gives 42, while row 0 starts at y 0 and the top offset gives 3.
    EXPECT_EQ(list.at(1, 0).sourceRect().x, 40 + 2);
    EXPECT_EQ(list.at(1, 0).sourceRect().y, 3);
    EXPECT_EQ(list.at(0, 0).size(), CSize(40, 30));
    EXPECT_EQ(list.at(0, 1).size(), CSize(40, 30));  // the offset of row 2 was skipped
    // The list's cell size stays 40 x 30 although one cell was cropped to 34 x 22, so code that
    // needs the drawn size has to ask the cell itself.
    EXPECT_EQ(list.cellWidth(), 40);
    EXPECT_EQ(list.cellHeight(), 30);
    EXPECT_EQ(centrePixel(list.at(0, 1)), 0x0000A0u);

    struct Case
    {
        const char* child;
        bool loads;
    };
    // The parent "/readers" exists in every case, so even the child name "nothing", which has no
    // element, answers false. Only the parent's path can raise EElementNotFound.
    const Case cases[] = {
        {"matrix_plain", true}, {"matrix_empty", false},   {"matrix_no_rows", false},
        {"matrix_no_img", false}, {"matrix_missing", false}, {"nothing", false},
    };
    for (const Case& c : cases)
    {
        // A new list for each case keeps the cells of an earlier load out of the next one.
        CImageList other;
        EXPECT_EQ(m_loader.loadImageMatrix("/readers", other, c.child), c.loads) << c.child;
    }
    EXPECT_FALSE(m_loader.readImageMatrix(zad::base::xml::CXmlElem(), list));
    // A value that cannot be converted is an error in the skin and throws, unlike a matrix that is
    // merely absent or empty.
    EXPECT_THROW(m_loader.loadImageMatrix("/readers", list, "matrix_bad"), zad::base::EConversionException);
}

TEST_F(SkinReaders, ImageMatricesScaleTheirCells)
{
    scaleTo(100, 100, 200, 200);
    CImageList list;
    ASSERT_TRUE(m_loader.loadImageMatrix("/readers", list, "matrix_scaled"));
    EXPECT_EQ(list.rows(), 2);
    // The list's cell size and the size of a cell's picture are checked separately because they
    // can differ, as the cropped cell in ImageMatricesCutAndCropCells shows.
    EXPECT_EQ(list.cellWidth(), 40);
    EXPECT_EQ(list.cellHeight(), 40);
    EXPECT_EQ(list.at(0, 1).size(), CSize(40, 40));
}

TEST_F(SkinReaders, ListsByIdCountRows)
{
    // The old entry must disappear: a loader that appended would give three entries instead of
    // two.
    std::vector<CIconEntry> icons{CIconEntry{"old", nullptr, ""}};
    m_loader.loadImageListByIds("/readers/by_ids", icons);
    // An ASSERT, because the lines below index the vector and must not run when it is shorter.
    ASSERT_EQ(icons.size(), 2u);
    EXPECT_EQ(text(icons[0].id), "first");
    EXPECT_EQ(centrePixel(*icons[0].image), 0x300000u);  // column 0, row 1 of 2 x 3
    EXPECT_EQ(text(icons[1].id), "second");
    EXPECT_EQ(centrePixel(*icons[1].image), 0x500000u);
    EXPECT_TRUE(icons[1].tooltip.empty());

    // For lists a missing node is no error: the vector is emptied and nothing is thrown, whereas
    // loadImage throws for such a path.
    m_loader.loadImageListByIds("/readers/nothing", icons);
    EXPECT_TRUE(icons.empty());

    // An index outside the matrix throws; what came before it stays.
    EXPECT_THROW(m_loader.loadImageListByIds("/readers/by_ids_out", icons), std::out_of_range);
    // The vector was empty before the throwing call, so "ok" was added by that call. Entries are
    // stored as they are read, and a caller that catches the exception holds a partly filled list.
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_EQ(text(icons[0].id), "ok");
    EXPECT_THROW(m_loader.loadImageListByIds("/readers/by_ids_bad", icons), zad::base::EConversionException);
}

TEST_F(SkinReaders, IconListsLeaveOutFailedPictures)
{
    {
        // The string bundle is shared by the whole process, so it is changed under its lock. The
        // block ends the lock's life before loadIcons is called.
        CStringBundleHolder& global = CStringBundle::globalInstance();
        zad::base::CCriticalSectionLock lock(global.lock);
        global.bundle.load(CStringUtf8((zad::test::testSkinContentPath() + "strings.txt").c_str()));
    }
    std::vector<CIconEntry> icons;
    m_loader.loadIcons("/readers/with_icons", icons);
    ASSERT_EQ(icons.size(), 2u);
    EXPECT_EQ(text(icons[0].id), "smile");
    EXPECT_EQ(text(icons[0].tooltip), "Smiling");
    EXPECT_EQ(icons[0].image->size(), CSize(16, 16));
    EXPECT_EQ(text(icons[1].id), "plain");
    EXPECT_TRUE(icons[1].tooltip.empty());

    m_loader.loadIcons("/readers/nothing", icons);
    EXPECT_TRUE(icons.empty());
    // Reading from a null element throws here, although loading from a path without a node just
    // gives an empty list.
    EXPECT_THROW(m_loader.readIcons(zad::base::xml::CXmlElem(), icons), zad::base::xml::EXmlNullNode);
}

TEST_F(SkinReaders, CharacterPicturesKeepTheLaterDuplicate)
{
    std::map<CStringUtf8, CImage> images;
    // An entry the skin does not have, to show that the map is emptied first: with "z" kept, the
    // size below would be 3.
    images["z"] = CImage(1, 1);
    EXPECT_TRUE(m_loader.loadCharacterImages("/readers/chars", images));
    // The size is checked before operator[] is used, since operator[] inserts a null picture for a
    // missing key and would hide its absence.
    ASSERT_EQ(images.size(), 2u);
    EXPECT_EQ(images["a"].width(), 11);
    EXPECT_EQ(images["b"].width(), 9);
    EXPECT_THROW(m_loader.loadCharacterImages("/readers/nothing", images), zad::base::xml::EElementNotFound);
    // The map is emptied even though the call throws, so the old pictures are lost when the node
    // is not found.
    EXPECT_TRUE(images.empty());
}

TEST_F(SkinReaders, WindowIconIsNullWithoutPicture)
{
    CImage icon;
    m_loader.loadWindowIcon(icon);
    EXPECT_EQ(icon.size(), CSize(16, 16));

    // A skin without "/icon" is an error; one whose icon does not load gives a null picture.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    skin_test::writeFile(dir.path(), "a/res.xml", "<skin/>");
    skin_test::writeFile(dir.path(), "b/res.xml", "<skin><icon><img src=\"none.png\"/></icon></skin>");
    // The provider is declared before the loader that holds a pointer to it, and so is destroyed
    // after it.
    CResFSDataProvider provider;
    CResLoader loader(&provider, nullptr);
    provider.setRoot(skin_test::utf8(dir.path() + "/a"));
    loader.load(skin_test::utf8(dir.path() + "/a/res.xml"));
    EXPECT_THROW(loader.loadWindowIcon(icon), zad::base::xml::EElementNotFound);
    provider.setRoot(skin_test::utf8(dir.path() + "/b"));
    loader.load(skin_test::utf8(dir.path() + "/b/res.xml"));
    // The icon still holds the 16 x 16 picture loaded at the start, so a null result proves that a
    // failed load clears the argument.
    loader.loadWindowIcon(icon);
    EXPECT_TRUE(icon.isNull());
}

TEST_F(SkinReaders, PicturesAtAPoint)
{
    Poker::scl::CImageWithPoint image;
    // The x checked below is 100 - 16 / 2 = 92, so the point depends on the width of the loaded
    // picture.
    ASSERT_TRUE(m_loader.loadImageWithPoint("/readers/placed", image));
    EXPECT_EQ(image.size(), CSize(16, 16));
    // Centred on x 100 with the picture's own width.
    EXPECT_EQ(image.point(), Poker::scl::CPoint(92, 50));

    Poker::scl::CImageWithPoint bare;
    // The two calls differ for the same element: loadImageWithPoint answers false without a
    // picture, while readImageWithPoint answers true, fills in the point (5, 6) and leaves the
    // picture null.
    EXPECT_FALSE(m_loader.loadImageWithPoint("/readers/placed_no_img", bare));
    EXPECT_TRUE(m_loader.readImageWithPoint(m_loader.findNode("/readers/placed_no_img"), bare));
    EXPECT_TRUE(bare.isNull());
    EXPECT_EQ(bare.point(), Poker::scl::CPoint(5, 6));
    EXPECT_FALSE(m_loader.loadImageWithPoint("/readers/placed_missing", bare));
    EXPECT_FALSE(m_loader.readImageWithPoint(m_loader.findNode("/readers/chars"), bare));
}

TEST_F(SkinReaders, TextFilesAreNamedBelowTheNodesFolder)
{
    CStringUtf8 main("old");
    std::vector<CStringUtf8> lines = m_loader.loadTextLines("/readers/rules", main);
    EXPECT_EQ(text(main), "Rules of the room");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(text(lines[0]), "First rule");
    EXPECT_EQ(text(lines[1]), "Second rule");

    lines = m_loader.loadTextLines("/readers/rooted", main);
    // The old main text is cleared when the element gives none, so "Rules of the room" from the
    // call before does not linger.
    EXPECT_TRUE(main.empty());
    EXPECT_EQ(lines.size(), 2u);

    // Each failure has its own exception type: the attribute naming the file is absent, the file
    // is absent, or the node is absent.
    EXPECT_THROW(m_loader.loadTextLines("/readers/no_text", main), zad::base::xml::EAttributeNotFound);
    EXPECT_THROW(m_loader.loadTextLines("/readers/missing_text", main), zad::base::EOSError);
    EXPECT_THROW(m_loader.loadTextLines("/readers/nothing", main), zad::base::xml::EElementNotFound);
}

TEST(SkinTextLines, LinesAreCutCleanedAndChecked)
{
    // This test has no fixture to prepare the GUI application, so it does so itself.
    skin_test::ensureGuiApp();
    struct Case
    {
        const char* name;
        QByteArray bytes;
        std::vector<std::string> lines;
    };
    // Every carriage return before a line feed is cut, so "b\r\r\n" gives "b", but one inside a
    // line stays. Lines left empty are dropped, including one that held just the byte order mark.
    // Invalid UTF-8 costs the whole line, not only the bad bytes. The literal is split after \xBF
    // because the "f" of "first" would otherwise be read as another hex digit.
    const Case cases[] = {
        {"crlf pairs and empty lines", QByteArray("a\r\n\r\nb\r\r\n", 9), {"a", "b"}},
        {"no final line feed", QByteArray("a\nb"), {"a", "b"}},
        {"lone cr inside a line", QByteArray("a\rb\n"), {"a\rb"}},
        {"mark kept out, line kept", QByteArray("\xEF\xBB\xBF" "first\nsecond\n"), {"first", "second"}},
        {"mark alone", QByteArray("\xEF\xBB\xBF\nx\n"), {"x"}},
        {"invalid utf-8 dropped", QByteArray("ok\n\xFF\xFE bad\n\xC3\xA9t\xC3\xA9\n"), {"ok", "\xC3\xA9t\xC3\xA9"}},
        {"only line feeds", QByteArray("\n\n\n"), {}},
    };
    for (const Case& c : cases)
    {
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        // The folder "txt/" of the enclosing element and the name "f.txt" join to "txt/f.txt",
        // where the bytes are written next.
        skin_test::writeFile(dir.path(), "res.xml", "<skin><t><rpath src=\"txt/\"/><file text=\"f.txt\"/></t></skin>");
        skin_test::writeFile(dir.path(), "txt/f.txt", c.bytes);
        CResFSDataProvider provider;
        provider.setRoot(skin_test::utf8(dir.path()));
        CResLoader loader(&provider, nullptr);
        loader.load(skin_test::utf8(dir.path() + "/res.xml"));
        CStringUtf8 main;
        const std::vector<CStringUtf8> lines = loader.loadTextLines("/t/file", main);
        // Converted to std::string so that the result can be compared with the expected vector as
        // a whole, count and order included.
        std::vector<std::string> got;
        for (const CStringUtf8& line : lines)
            got.push_back(text(line));
        EXPECT_EQ(got, c.lines) << c.name;
    }
}

}  // namespace

}  // namespace zad_res_loader_readers_test
