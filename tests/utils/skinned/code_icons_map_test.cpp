/*
 * Checks a map from text codes to pictures cut out of a skin's icon strip. Loading a skin path
 * replaces the old content with one picture per code, each taken from a strip row given by the
 * entry's position or its explicit index. The fixture paints every strip row in its own colour, so
 * the tests tell which row a code received by sampling its picture. Other tests cover rows beyond
 * the strip, malformed nodes and pictures that outlive a reload.
 */
#include "utils/skinned/code_icons_map.h"

#include <memory>

#include <QColor>
#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

#include "base/exception.h"
#include "scl/image.h"
#include "tests/utils/skinned/temp_skin.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_code_icons_map_test
{

namespace
{

using Poker::utils::CCodeIconsMap;
using zad::base::CStringUtf8;

// The colours must stay distinct, since a colour's index here is the only thing that identifies a
// strip row.
const QColor kRows[] = {QColor(0xFF, 0, 0), QColor(0, 0xFF, 0), QColor(0, 0, 0xFF), QColor(0xFF, 0xFF, 0),
                        QColor(0, 0xFF, 0xFF), QColor(0xFF, 0, 0xFF), QColor(0x80, 0x80, 0x80),
                        QColor(0x40, 0x20, 0x10)};

// Samples the middle pixel. A missing or null picture gives an invalid QColor, which equals none
// of kRows, so a failed lookup cannot pass for a row.
QColor colourOf(const std::shared_ptr<Poker::scl::CImage>& image)
{
    if (!image || image->isNull())
        return QColor();
    const QImage picture = image->pixmap().toImage();
    return picture.pixelColor(picture.width() / 2, picture.height() / 2);
}

class CodeIconsMapTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { skinned_test::ensureWidgetsApp(); }
    void SetUp() override
    {
        // Painted in kRows order, and the icons nodes below divide the strip into eight rows, so
        // row n shows kRows[n]. The files must exist before the skin is opened.
        skin.writeStrip("strip.png", 6, 6,
                        {kRows[0], kRows[1], kRows[2], kRows[3], kRows[4], kRows[5], kRows[6], kRows[7]});
        skin.writeText("res.xml", R"(<res>
  <codes>
    <icons cols="1" rows="8"><img src="strip.png"/></icons>
    <rows><row code="a"/><row code="b"/><row idx="5"/><row code="c" idx="7"/><row code="d"/>
          <row code="b" idx="6"/><other code="z"/></rows>
  </codes>
  <plain>
    <icons cols="1" rows="8"><img src="strip.png"/></icons>
    <rows><row code="a"/><row code="b"/><row code="c" idx="7"/><row code="d"/></rows>
  </plain>
  <beyond>
    <icons cols="1" rows="8"><img src="strip.png"/></icons>
    <rows><row code="far" idx="8"/><row code="neg" idx="-1"/><row code="ok" idx="2"/></rows>
  </beyond>
  <bad-idx>
    <icons cols="1" rows="8"><img src="strip.png"/></icons>
    <rows><row code="a"/><row code="b" idx="two"/></rows>
  </bad-idx>
  <no-rows><icons cols="1" rows="8"><img src="strip.png"/></icons></no-rows>
  <no-picture><icons cols="1" rows="8"><img src="missing.png"/></icons><rows><row code="a"/></rows></no-picture>
</res>)");
        skin.open(provider, loader);
    }

    skinned_test::TempSkin skin;
    Poker::gui::CResFSDataProvider provider;
    Poker::gui::CResLoader loader{&provider, nullptr};
    CCodeIconsMap map;
};

TEST_F(CodeIconsMapTest, RowsTakeTheirPlaceAmongTheCodedRowsOrTheirIndex)
{
    // An entry with "idx" still uses up its position: a is 0, b is 1, c is 2 but takes row 7, and
    // d is 3.
    map.load(loader, "/plain");
    EXPECT_EQ(map.size(), 4u);
    EXPECT_EQ(colourOf(map.find("a")), kRows[0]);
    EXPECT_EQ(colourOf(map.find("b")), kRows[1]);
    EXPECT_EQ(colourOf(map.find("c")), kRows[7]);
    EXPECT_EQ(colourOf(map.find("d")), kRows[3]);
}

TEST_F(CodeIconsMapTest, CodedRowsCountUnlessTheyNameTheirRow)
{
    map.load(loader, "/codes");
    // Five coded rows but four codes, as b occurs twice.
    EXPECT_EQ(map.size(), 4u);
    EXPECT_EQ(colourOf(map.find("a")), kRows[0]);
    // A later row of the same code replaces the picture: row 6, not row 1.
    EXPECT_EQ(colourOf(map.find("b")), kRows[6]);
    EXPECT_EQ(colourOf(map.find("c")), kRows[7]);
    // The fourth coded row without "idx" takes row 3; the uncoded row does not count.
    EXPECT_EQ(colourOf(map.find("d")), kRows[3]);
    // "z" stands on an element that is not a row, so its code is not read.
    EXPECT_FALSE(map.contains("z"));
    EXPECT_TRUE(map.contains("a"));
    EXPECT_EQ(map.find("zz"), nullptr);
    EXPECT_FALSE(map.empty());

    // The pictures are shared with whoever keeps one, and survive a reload.
    const std::shared_ptr<Poker::scl::CImage> kept = map.find("a");
    map.load(loader, CStringUtf8());
    EXPECT_TRUE(map.empty());
    EXPECT_EQ(colourOf(kept), kRows[0]);
}

TEST_F(CodeIconsMapTest, RowsOutsideTheStripAreLeftOut)
{
    // Valid rows are 0 to 7, which makes 8 the first one past the end. Such entries are skipped
    // without an exception and the rest of the node is still read.
    map.load(loader, "/beyond");
    EXPECT_EQ(map.size(), 1u);
    EXPECT_FALSE(map.contains("far"));
    EXPECT_FALSE(map.contains("neg"));
    EXPECT_EQ(colourOf(map.find("ok")), kRows[2]);
}

TEST_F(CodeIconsMapTest, SkinErrorsReachTheCallerWithTheMapEmpty)
{
    // Filled first, so that an empty map afterwards proves the failed load dropped the old
    // content. It also shows that row "a", which precedes the bad index, is not left behind.
    map.load(loader, "/codes");
    ASSERT_FALSE(map.empty());
    EXPECT_THROW(map.load(loader, "/bad-idx"), zad::base::EConversionException);
    EXPECT_TRUE(map.empty());
    map.load(loader, "/codes");
    EXPECT_THROW(map.load(loader, "/no-rows"), zad::base::xml::EXmlException);
    EXPECT_TRUE(map.empty());
    // A missing picture file is not an error to the caller, unlike the missing rows node above:
    // load returns normally and the map stays empty.
    map.load(loader, "/no-picture");
    EXPECT_TRUE(map.empty());
}

}  // namespace

}  // namespace zad_code_icons_map_test
