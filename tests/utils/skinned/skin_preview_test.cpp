/*
 * Loads a skin's preview picture from a temporary folder tree and checks the result by reading
 * single pixels. The fixture nests a skin folder in a parent folder, so a logo can lie in either;
 * tests fill them with flat-coloured pictures, some add a res.xml, and the colour found at a point
 * tells which picture was drawn there. The interface idiom is shared state that SetUp pins to
 * desktop and TearDown puts back.
 */
#include "utils/skinned/skin_preview.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

#include "app/ui_idiom.h"
#include "scl/image.h"
#include "tests/utils/skinned/temp_skin.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_skin_preview_test
{

namespace
{

using Poker::utils::loadSkinPreviewImage;
using zad::base::CStringUtf8;

const QColor kPreview(200, 0, 0);
const QColor kLogo(0, 0, 200);
const QColor kParentLogo(0, 200, 0);

class SkinPreviewTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { skinned_test::ensureWidgetsApp(); }
    void SetUp() override
    {
        // Saved before it is overwritten. If mkpath then fails, the test body is skipped but
        // TearDown still runs and restores this value.
        idiom = Poker::cc::getUiIdiom();
        Poker::cc::setUiIdiom(Poker::cc::kIdiomDesktop);
        ASSERT_TRUE(QDir(above.path()).mkpath("skin"));
    }
    void TearDown() override { Poker::cc::setUiIdiom(idiom); }

    QString skinPath() const { return above.path() + "/skin"; }
    CStringUtf8 skinFolder() const { return CStringUtf8(skinPath().toUtf8().constData()); }
    void writeInSkin(const QString& name, const std::string& text) const { above.writeText("skin/" + name, text); }
    void pictureInSkin(const QString& name, int width, int height, const QColor& colour) const
    {
        above.writePicture("skin/" + name, width, height, colour);
    }
    QImage load(int width, int height, bool& found) const
    {
        Poker::scl::CImage image;
        found = loadSkinPreviewImage(skinFolder(), width, height, image);
        // An empty image becomes a null QImage, so pixmap() is never asked of it.
        return image.isNull() ? QImage() : image.pixmap().toImage();
    }

    skinned_test::TempSkin above;
    int idiom = 0;
};

TEST_F(SkinPreviewTest, NoPreviewAnywhereGivesFalseAndAnEmptyImage)
{
    pictureInSkin("logo.png", 10, 10, kLogo);
    // Starts as 5 by 5 pixels, so isNull below proves that a failed load cleared it. The logo
    // alone does not count as a preview.
    Poker::scl::CImage image(5, 5, 0xFF00FF00u);
    EXPECT_FALSE(loadSkinPreviewImage(skinFolder(), 100, 80, image));
    EXPECT_TRUE(image.isNull());
}

TEST_F(SkinPreviewTest, ALogoOfThePreviewsSizeIsDrawnAtTheOrigin)
{
    pictureInSkin("preview.png", 100, 80, kPreview);
    pictureInSkin("logo.png", 100, 80, kLogo);
    bool found = false;
    const QImage picture = load(100, 80, found);
    ASSERT_TRUE(found);
    EXPECT_EQ(picture.size(), QSize(100, 80));
    EXPECT_EQ(picture.pixelColor(0, 0), kLogo);
    EXPECT_EQ(picture.pixelColor(99, 79), kLogo);
}

TEST_F(SkinPreviewTest, ASmallerLogoIsCentred)
{
    pictureInSkin("preview.png", 100, 80, kPreview);
    pictureInSkin("logo.png", 20, 10, kLogo);
    bool found = false;
    const QImage picture = load(100, 80, found);
    ASSERT_TRUE(found);
    // The logo starts at (100 - 20) / 2 = 40 and (80 - 10) / 2 = 35, so it covers x 40 to 59 and y
    // 35 to 44. The next points lie just outside.
    EXPECT_EQ(picture.pixelColor(40, 35), kLogo);
    EXPECT_EQ(picture.pixelColor(59, 44), kLogo);
    EXPECT_EQ(picture.pixelColor(39, 35), kPreview);
    EXPECT_EQ(picture.pixelColor(60, 45), kPreview);
    EXPECT_EQ(picture.pixelColor(0, 0), kPreview);
}

TEST_F(SkinPreviewTest, TheLogoOfTheFolderAboveServesWhenTheSkinHasNone)
{
    pictureInSkin("preview.png", 100, 80, kPreview);
    // Written beside the skin folder, not in it. Centred, it covers x 45 to 54 and y 35 to 44.
    above.writePicture("logo.png", 10, 10, kParentLogo);
    bool found = false;
    const QImage picture = load(100, 80, found);
    ASSERT_TRUE(found);
    EXPECT_EQ(picture.pixelColor(50, 40), kParentLogo);
    EXPECT_EQ(picture.pixelColor(10, 10), kPreview);
}

TEST_F(SkinPreviewTest, TheDescriptionPlacesAndSizesTheLogo)
{
    pictureInSkin("shot.png", 100, 80, kPreview);
    pictureInSkin("brand.png", 20, 20, kLogo);
    // A decoy: it would cover the whole preview if the fixed name won over the name in res.xml.
    pictureInSkin("logo.png", 100, 80, kParentLogo);
    writeInSkin("res.xml", R"(<res>
  <preview-image><img src="shot.png"><pos x="0" y="0" w="100" h="80"/></img></preview-image>
  <logo-image><img src="brand.png"/><pos x="5" y="6" w="10" h="10"/></logo-image>
</res>)");
    bool found = false;
    const QImage picture = load(100, 80, found);
    ASSERT_TRUE(found);
    EXPECT_EQ(picture.size(), QSize(100, 80));
    EXPECT_EQ(picture.pixelColor(5, 6), kLogo);
    EXPECT_EQ(picture.pixelColor(14, 15), kLogo);
    // The placement ends at x 14 and y 15. Unscaled, the 20 by 20 logo would reach this point.
    EXPECT_EQ(picture.pixelColor(15, 16), kPreview) << "scaled to the placement's size";
    EXPECT_EQ(picture.pixelColor(4, 6), kPreview);
}

TEST_F(SkinPreviewTest, PhonesReadTheirOwnNodes)
{
    pictureInSkin("desk.png", 100, 80, kPreview);
    pictureInSkin("phone.png", 100, 80, kParentLogo);
    writeInSkin("res.xml", R"(<res>
  <preview-image><img src="desk.png"/></preview-image>
  <preview-image_xphone><img src="phone.png"/></preview-image_xphone>
</res>)");
    bool found = false;
    EXPECT_EQ(load(100, 80, found).pixelColor(50, 40), kPreview);
    EXPECT_TRUE(found);
    Poker::cc::setUiIdiom(Poker::cc::kIdiomPhone);
    // The same folder is loaded again, so a result kept from the desktop load would fail here.
    EXPECT_EQ(load(100, 80, found).pixelColor(50, 40), kParentLogo);
    EXPECT_TRUE(found);
}

TEST_F(SkinPreviewTest, ABrokenDescriptionFallsBackToTheFolderPictures)
{
    pictureInSkin("preview.png", 30, 20, kPreview);
    // Cut off inside a tag, so the XML cannot be parsed.
    writeInSkin("res.xml", "<res><preview-image><img src=");
    bool found = false;
    const QImage picture = load(30, 20, found);
    EXPECT_TRUE(found);
    EXPECT_EQ(picture.pixelColor(1, 1), kPreview);
}

}  // namespace

}  // namespace zad_skin_preview_test
