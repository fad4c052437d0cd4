// Size variants on a screen of pixel ratio 2: a binary of its own, since the ratio is fixed when
// the application starts.
#include <gtest/gtest.h>

#include <QByteArray>

#include <string>

#include "gui/res_loader.h"
#include "scl/image.h"
#include "test_skin_loader.h"

using namespace Poker::gui;
using Poker::scl::CImage;
using Poker::scl::CSize;
using skin_test::text;
using zad::base::CStringUtf8;

namespace
{

class DenseScreen : public skin_test::ClientSkinTest
{
protected:
    static void SetUpTestSuite()
    {
        qputenv("QT_SCALE_FACTOR", QByteArray("2"));
        skin_test::ensureWidgetsApp();
    }
    void SetUp() override
    {
        ClientSkinTest::SetUp();
        clearFileExistsCaches();
    }
};

TEST_F(DenseScreen, DensityFilesAreLeftToThePicture)
{
    ASSERT_TRUE(Poker::scl::isHighDpi());
    scaleTo(1000, 600, 2000, 1200);
    m_loader.setAspectType(9);
    CImage picture;
    bool variant = false;
    CSize design;
    ASSERT_TRUE(m_loader.resolveAndLoadImage(m_loader.findNode("/images/dense/img"), picture, variant, design,
                                             CStringUtf8(), 1, 1));
    // The loader reads the plain file; the "@2x" file is the picture's own pixels for the screen.
    const std::string path = text(picture.filePath());
    EXPECT_EQ(path.find("@2x"), std::string::npos) << path;
    EXPECT_EQ(design, CSize(100, 50));
    EXPECT_EQ(picture.size(), CSize(100, 50));

    // Size steps are still searched.
    ASSERT_TRUE(m_loader.resolveAndLoadImage(m_loader.findNode("/images/variants/img"), picture, variant, design,
                                             CStringUtf8(), 1, 1));
    EXPECT_TRUE(variant);
    EXPECT_EQ(picture.size(), CSize(200, 100));
}

}  // namespace
