/*
 * Checks how the loader finds the picture for a skin node and what it delivers: folder lookup,
 * size variants, cuts, plain colour pictures, and sizes read without the pixels. The picture tests
 * go through load(), which finds the node and gathers the results of resolveAndLoadImage in one
 * struct. Some state outlives a test: remembered file lookups, which SetUp clears, and the skin
 * manager singletons, which the tests that need them load themselves. The expected sizes and names
 * belong to the files and nodes of the test skin.
 */
#include <gtest/gtest.h>

#include <QImage>

#include <cstring>

#include "gui/res_loader.h"
#include "gui/skins_manager.h"
#include "scl/image.h"
#include "test_skin_loader.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_res_loader_images_test
{

using namespace Poker::gui;
using Poker::scl::CImage;
using Poker::scl::CSize;
using skin_test::text;
using zad::base::CStringUtf8;
using zad::base::xml::CXmlElem;

namespace
{

// The two parts are joined as they stand, with no separator added between them.
CStringUtf8 skinFolder(const char* relative)
{
    return CStringUtf8((zad::test::testSkinContentPath() + relative).c_str());
}

// Comparing only the end of a path keeps the checks free of where the skin folder lies. A path no
// longer than count is returned whole; without that test the unsigned subtraction would wrap round
// and substr would throw.
std::string endOf(const CStringUtf8& path, std::size_t count)
{
    const std::string whole = text(path);
    return whole.size() > count ? whole.substr(whole.size() - count) : whole;
}

class SkinImages : public skin_test::ClientSkinTest
{
protected:
    void SetUp() override
    {
        ClientSkinTest::SetUp();
        // Drops the remembered answers, so that a lookup made in one test does not decide a lookup
        // in the next.
        clearFileExistsCaches();
    }

    // design is the size in design units and picture is what was really read. The two differ once
    // a variant steps in: 100 x 50 by design, 200 x 100 in pixels.
    struct Loaded
    {
        bool result = false;
        bool variant = false;
        CSize design{0, 0};
        CImage picture;
    };
    Loaded load(const char* node, const CStringUtf8& pathOverride = CStringUtf8(), std::int32_t cols = 1,
                std::int32_t rows = 1)
    {
        Loaded loaded;
        // Starts as true, so a test that expects false shows that the loader wrote it.
        loaded.variant = true;
        loaded.result = m_loader.resolveAndLoadImage(m_loader.findNode(node), loaded.picture, loaded.variant,
                                                     loaded.design, pathOverride, cols, rows);
        return loaded;
    }
};

TEST(SkinImageNames, SuffixesGoBeforeTheLastDot)
{
    EXPECT_EQ(text(insertNameSuffix("bg.png", "16x9", true)), "bg.16x9.png");
    EXPECT_EQ(text(insertNameNumber("bg.16x9.png", 2)), "bg.16x9.2.png");
    EXPECT_EQ(text(insertNameSuffix("bg.2.png", "@2x", false)), "bg.2@2x.png");
    // Without a dot in the name the suffix goes to the very end.
    EXPECT_EQ(text(insertNameSuffix("img/bg", "16x9", true)), "img/bg.16x9");
    EXPECT_EQ(text(insertNameNumber("bg.png", -3)), "bg.-3.png");
}

TEST_F(SkinImages, ResourceFoldersComeFromTheRpathNodes)
{
    // The second argument chooses between two folders for the same node: true gives img/sharp/ and
    // false gives img/hd/. resourceFullPath below puts the skin's root in front of the latter.
    const CXmlElem found = m_loader.findNode("/images/hd/found");
    EXPECT_EQ(text(m_loader.resolveResourcePath(found, true)), "img/sharp/");
    EXPECT_EQ(text(m_loader.resolveResourcePath(found, false)), "img/hd/");
    // A rooted folder ends the walk.
    EXPECT_EQ(text(m_loader.resolveResourcePath(m_loader.findNode("/images/hd/inner/deep"), true)), "/root/deep/");
    // A node without any folder and a null element both give an empty path and no exception.
    EXPECT_EQ(text(m_loader.resolveResourcePath(m_loader.findNode("/layout_dialog"), true)), "");
    EXPECT_EQ(text(m_loader.resolveResourcePath(CXmlElem(), true)), "");
    EXPECT_EQ(text(m_loader.resourceFullPath(found, false)), text(m_root) + "/img/hd/");

    struct Case
    {
        const char* node;
        const char* file;
    };
    // In the second row the override folder lacks the file. The fallback puts the plain folder
    // "img/" before the complete first try "img/variants/flags.png", which is why "img/" appears
    // twice.
    const Case cases[] = {
        {"/overrides/here/img", "img/variants/a.png"},                // the override folder has it
        {"/overrides/fallback/img", "img/img/variants/flags.png"},    // plain folder before the whole first try
        {"/images/hd/rooted/img", "/abs/a.png"},                      // rooted: as written
    };
    for (const Case& c : cases)
    {
        const CXmlElem node = m_loader.findNode(c.node);
        EXPECT_EQ(text(m_loader.resolveImageFile(node, node.attribute("src").value())), c.file) << c.node;
    }
}

TEST_F(SkinImages, PicturesWithoutScaling)
{
    Loaded button = load("/images/button/img");
    ASSERT_TRUE(button.result);
    EXPECT_FALSE(button.variant);
    EXPECT_EQ(button.design, CSize(80, 90));
    EXPECT_EQ(button.picture.size(), CSize(80, 90));

    Loaded solid = load("/images/solid/img");
    ASSERT_TRUE(solid.result);
    EXPECT_FALSE(solid.variant);
    EXPECT_EQ(solid.picture.size(), CSize(10, 10));
    // QImage::pixel gives alpha, red, green, blue, so this is opaque red. In the skin colour
    // packing, with red in the lowest byte, the same colour is 0xff0000ff.
    EXPECT_EQ(solid.picture.pixmap().toImage().pixel(5, 5), 0xffff0000u);
    Loaded clear = load("/images/clear/img");
    ASSERT_TRUE(clear.result);
    EXPECT_EQ(clear.picture.pixmap().toImage().pixel(1, 1), 0x00000000u);

    Loaded cut = load("/images/cut/img");
    ASSERT_TRUE(cut.result);
    // The design size of a cut is that of the cut, not that of the whole file.
    EXPECT_EQ(cut.design, CSize(40, 20));
    EXPECT_EQ(cut.picture.size(), CSize(40, 20));
    Loaded sized = load("/images/sized/img");
    ASSERT_TRUE(sized.result);
    EXPECT_EQ(sized.design, CSize(50, 30));
    EXPECT_EQ(sized.picture.size(), CSize(50, 30));
    Loaded strip = load("/images/strip/img", CStringUtf8(), 1, 3);
    ASSERT_TRUE(strip.result);
    EXPECT_EQ(strip.picture.size(), CSize(40, 30));

    // An explicit path replaces "src" and skips the final size.
    Loaded explicitFile = load("/images/sized/img", "img/variants/a.1.png");
    ASSERT_TRUE(explicitFile.result);
    EXPECT_EQ(explicitFile.picture.size(), CSize(150, 75));

    // A file that cannot be used is reported by the result alone; no exception leaves the loader.
    for (const char* node : {"/images/not_an_image/img", "/images/missing/img", "/images/hd/rooted/img"})
        EXPECT_FALSE(load(node).result) << node;
    // The same node loads with 1 by 1 above, so it is the zero or negative cell count that is
    // refused.
    EXPECT_FALSE(load("/images/button/img", CStringUtf8(), 0, 1).result);
    EXPECT_FALSE(load("/images/button/img", CStringUtf8(), 1, -1).result);
    CImage picture;
    // Preset to true, so that the false expected below must have been written by the failing call.
    bool variant = true;
    CSize design;
    EXPECT_FALSE(m_loader.resolveAndLoadImage(CXmlElem(), picture, variant, design, CStringUtf8(), 1, 1));
    EXPECT_FALSE(variant);
    EXPECT_FALSE(m_loader.resolveAndLoadImage(m_loader.findNode("/images/solid"), picture, variant, design,
                                              CStringUtf8(), 1, 1));  // neither file nor size
}

TEST_F(SkinImages, ScalingPicksTheNearestSizeVariant)
{
    // Both axes double, so a picture of 100 x 50 is wanted at 200 x 100.
    scaleTo(1000, 600, 2000, 1200);
    struct Case
    {
        const char* node;
        std::int32_t aspect;
        bool variant;
        const char* file;  // the end of the path read
        CSize size;
    };
    // In the first row a.1.png is 150 x 75 and falls short of the target, while a.2.png is 200 x
    // 100 and meets it. The flag is true only where a file other than the plain one was taken.
    const Case cases[] = {
        {"/images/variants/img", 9, true, "a.2.png", {200, 100}},       // a.1 then a.2, equal to the target
        {"/images/unruled/img", 9, false, "/a.png", {100, 50}},         // no rule: no search
        {"/images/shaped/img", 4, true, "b.16x10.png", {160, 100}},     // the near shape stands in
        {"/images/shaped/img", 9, false, "/b.png", {100, 50}},          // no shape fallback for 4x3
        {"/images/dense/img", 9, true, "c@2x.png", {0, 0}},             // the density file
        {"/images/templated/img", 9, true, "d.2.png", {120, 60}},       // compared through t.2
        {"/images/minicard/img", 9, true, "m.1.png", {40, 60}},         // the card back's mini card
    };
    // The card back chosen has no mini card of its own: the base one serves.
    CClientCardBackSkinsManager::instance().getOrCreate(nullptr).loadSkin(skinFolder("skins/card_back/red"));
    for (const Case& c : cases)
    {
        // The aspect type stays in the loader from one load to the next, so each row sets its own
        // before loading.
        m_loader.setAspectType(c.aspect);
        Loaded loaded = load(c.node);
        ASSERT_TRUE(loaded.result) << c.node;
        EXPECT_EQ(loaded.variant, c.variant) << c.node;
        EXPECT_EQ(endOf(loaded.picture.filePath(), std::strlen(c.file)), c.file) << c.node;
        // A row with size 0 x 0 checks only which file was read.
        if (c.size.width > 0)
        {
            EXPECT_EQ(loaded.picture.size(), c.size) << c.node;
        }
    }
    // The aspect type is set once more, so that the checks below do not depend on which row came
    // last.
    m_loader.setAspectType(9);
    Loaded plain = load("/images/variants/img");
    EXPECT_EQ(plain.design, CSize(100, 50));  // the file's design size, not the variant's

    Loaded solid = load("/images/solid_scaled/img");
    ASSERT_TRUE(solid.result);
    // For a plain colour picture the flag means that it was made at the scaled size; no variant
    // file stands behind it.
    EXPECT_TRUE(solid.variant);
    EXPECT_EQ(solid.picture.size(), CSize(20, 20));

    // A cut of a variant is mapped onto the variant's pixels.
    Loaded cut = load("/images/cut_variant/img");
    ASSERT_TRUE(cut.result);
    EXPECT_TRUE(cut.variant);
    EXPECT_EQ(cut.design, CSize(50, 20));
    EXPECT_EQ(cut.picture.size(), CSize(100, 40));
    // The cut is given in design units and doubled for the variant: 50 x 20 becomes 100 x 40, and
    // a source x of 20 stands for 10 in the design.
    EXPECT_EQ(cut.picture.sourceRect().x, 20);
}

TEST_F(SkinImages, NodeSizesWithoutReadingPixels)
{
    struct Case
    {
        const char* node;
        bool found;
        CSize size;
    };
    const Case cases[] = {
        {"/images/sized/img", true, {50, 30}},   {"/images/cut/img", true, {40, 20}},
        {"/images/variants/img", true, {100, 50}}, {"/images/solid/img", true, {10, 10}},
        {"/images/missing/img", false, {0, 0}},  {"/images/solid", false, {0, 0}},
    };
    for (const Case& c : cases)
    {
        CSize size(0, 0);
        EXPECT_EQ(m_loader.imageNodeSize(m_loader.findNode(c.node), size), c.found) << c.node;
        // The size is compared only for rows that are found; what a failed call leaves in it is
        // not checked.
        if (c.found)
        {
            EXPECT_EQ(size, c.size) << c.node;
        }
    }
    CSize size(0, 0);
    EXPECT_TRUE(m_loader.imageElementSize(m_loader.findNode("/images/solid/img"), size, "img/variants/a.2.png"));
    EXPECT_EQ(size, CSize(10, 10));  // a plain size wins over the explicit file
    // This node has no plain size, so the explicit file is measured: 200 x 100. With the empty
    // path below, the node's own file answers with 80 x 90.
    EXPECT_TRUE(m_loader.imageElementSize(m_loader.findNode("/images/button/img"), size, "img/variants/a.2.png"));
    EXPECT_EQ(size, CSize(200, 100));
    EXPECT_TRUE(m_loader.imageElementSize(m_loader.findNode("/images/button/img"), size, CStringUtf8()));
    EXPECT_EQ(size, CSize(80, 90));
    EXPECT_FALSE(m_loader.imageElementSize(CXmlElem(), size, CStringUtf8()));
    // The override folder lacks flags.png: the plain folder's flags.png (20 x 56) answers, where a
    // picture's file would be looked for at img/img/variants/flags.png.
    EXPECT_TRUE(m_loader.imageElementSize(m_loader.findNode("/overrides/fallback/img"), size, CStringUtf8()));
    EXPECT_EQ(size, CSize(20, 56));
    // imageNodeSize follows the picture lookup and finds no file there, so the node that has just
    // given a size through imageElementSize gives none here.
    EXPECT_FALSE(m_loader.imageNodeSize(m_loader.findNode("/overrides/fallback/img"), size));
}

TEST_F(SkinImages, BackgroundFoldersOfTheClientAndTableSkins)
{
    CClientSkinsManager& client = CClientSkinsManager::instance();
    client.loadSkin(skinFolder("skins/client/base"));
    CClientBackgroundSkinsManager& background = CClientBackgroundSkinsManager::instance();
    // Trying a folder that is not there leaves this singleton without a loaded skin, whatever an
    // earlier test had loaded into it.
    background.loadSkin(skinFolder("skins/client/missing"));
    CStringUtf8 name;
    CStringUtf8 prefix;
    EXPECT_FALSE(client.getResLoader().backgroundFolder(name, prefix));  // the background did not load

    background.loadSkin(skinFolder("skins/client_background/base"));
    ASSERT_TRUE(client.getResLoader().backgroundFolder(name, prefix));
    EXPECT_EQ(text(name), "base");
    EXPECT_EQ(text(prefix), "../../../client_backgrounds/");
    // The prefix depends on the idiom at the time of the call: nothing is reloaded, and the same
    // loader now answers with the mobile folder.
    Poker::cc::setUiIdiom(Poker::cc::kIdiomPhone);
    ASSERT_TRUE(client.getResLoader().backgroundFolder(name, prefix));
    EXPECT_EQ(text(prefix), "../../../client_backgrounds_mobile/");
    // The idiom is global, so desktop is put back for the table checks below and for the tests
    // that follow.
    Poker::cc::setUiIdiom(Poker::cc::kIdiomDesktop);

    CTableSkinsManager& table = CClientTableSkinsManager::instance().getOrCreate(nullptr);
    table.loadSkin(skinFolder("skins/table/green"));
    CClientTableBackgroundSkinsManager::instance().getOrCreate(nullptr).loadSkin(
        skinFolder("skins/table_background/base"));
    // The table skin's loader answers from the table folders. The name is "base" as it was for the
    // client, so it is the prefix that tells the two apart.
    ASSERT_TRUE(table.getResLoader().backgroundFolder(name, prefix));
    EXPECT_EQ(text(name), "base");
    EXPECT_EQ(text(prefix), "../../../table_backgrounds/");

    // A reader no manager owns.
    EXPECT_FALSE(m_loader.backgroundFolder(name, prefix));
}

}  // namespace

}  // namespace zad_res_loader_images_test
