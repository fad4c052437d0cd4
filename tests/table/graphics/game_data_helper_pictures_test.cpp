// The table pictures the game data helper loads from the table skin: the table-information
// picture with a Spin&Go prize pool drawn in the skin's picture font, and the Spin&Go background
// of the table background skin in use.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gui/skins_manager.h"
#include "table/gamedata/game_data_helper_base.h"
#include "table/graphics/table_graphics_data_base.h"
#include "tests/datamodel/games_test_support.h"
#include "tests/support/table_graphics_fixture.h"
#include "tests/support/test_skin.h"
#include "tests/table/graphics/table_graphics_test_support.h"
#include "tests/utils/skinned/formatter_test_support.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_game_data_helper_pictures_test
{

namespace
{

using Poker::CTableInfoPermanent;
using Poker::gui::CClientTableBackgroundSkinsManager;
using Poker::gui::CGameDataHelperBase;
using Poker::gui::CTableBackgroundSkinsManager;
using Poker::gui::CTableGraphicsDataBase;
using Poker::gui::CTableSkinsManager;
using tablegraphicstest::colourName;
using tablegraphicstest::pixelAt;
using zad::base::CStringUtf8;

constexpr std::size_t kInfo = CTableGraphicsDataBase::kTableInfoSlot;
constexpr std::size_t kSpin = CTableGraphicsDataBase::kSpinAndGoBackgroundSlot;

CStringUtf8 contentFolder(const char* relative)
{
    return CStringUtf8((zad::test::testSkinContentPath() + relative).c_str());
}

CTableInfoPermanent description(std::int32_t gameType, std::uint32_t tournament)
{
    CTableInfoPermanent info;
    info.m_id = 77;
    info.m_seats = 3;
    info.m_gameType = gameType;
    info.m_blinds = {5, 10};
    info.m_tour = tournament;
    return info;
}

class GameDataHelperPicturesTest : public formattertest::FormatterTest
{
protected:
    void SetUp() override
    {
        // Pictures need the GUI application; it must come before the formatter's core one.
        tablegraphicstest::ensureApplication();
        FormatterTest::SetUp();
        tableSkin.loadSkin(contentFolder("skins/table/base"));
        setGlobalStrings({"dlg.table.tablegraphics.prize-pool:=%1"});
        Poker::CCurrencyInfo dollars;
        dollars.setId(1);
        dollars.setMt('R');
        dollars.setFlags(Poker::CCurrencyInfo::kActive);
        dollars.setPrec(2);
        dollars.setPrecShow(2);
        dollars.setFormat("$%1");
        dollars.setDecimalSep(".");
        model->currencies().updateCurrency(dollars);
    }

    void TearDown() override
    {
        CClientTableBackgroundSkinsManager::instance().removeOwnedManagers();
        CTableBackgroundSkinsManager::availableSkins().scan(contentFolder("no-such-folder"));
        FormatterTest::TearDown();
    }

    // A Spin&Go tournament ('P' prize distribution unless said) of that total prize in dollars.
    void spinAndGo(std::int64_t prize, std::int32_t distribution = 'P')
    {
        Poker::CTournamentInfoEx record;
        record.m_id = 900;
        record.m_prizeDistribution = distribution;
        record.m_moneyType = 'R';
        record.m_spinTotalPrizeAmount = prize;
        model->tournaments().applyTournamentInfoEx(record);
    }

    // The table background skin "base" in use by the table skin's owner, among the available ones.
    void useBaseTableBackground()
    {
        CTableBackgroundSkinsManager::availableSkins().scan(contentFolder(""));
        CClientTableBackgroundSkinsManager::instance()
            .getOrCreate(&owner)
            .loadSkin(contentFolder("skins/table_background/base"));
    }

    int owner = 0;
    CTableSkinsManager tableSkin{CStringUtf8("SelectedTableSkin"), CStringUtf8("res.xml"), &owner};
    std::unique_ptr<Poker::cdm::CClientDataModel> model = gamestest::makeModel();
};

TEST_F(GameDataHelperPicturesTest, TableInformationPictureShowsTheSpinAndGoPrizeInTheSkinsCharacters)
{
    struct Case
    {
        const char* name;
        std::int64_t prize;
        bool hidden;
        std::int32_t distribution;
        // The characters' colours from the left with their widths; none: the plain picture.
        std::vector<std::pair<const char*, int>> glyphs;
    };
    const Case cases[] = {
        {"prize of a dollar sign and digits", 100000, false, 'P',
         {{"#fff01011", 6}, {"#fff0f012", 4}, {"#ff10f013", 5}, {"#fff010f5", 8}, {"#fff010f5", 8}, {"#fff010f5", 8}}},
        // "5" has no character: it is left out.
        {"a character the font lacks", 150000, false, 'P',
         {{"#fff01011", 6}, {"#fff0f012", 4}, {"#ff10f013", 5}, {"#fff010f5", 8}, {"#fff010f5", 8}}},
        {"prize pool hidden", 100000, true, 'P', {}},
        {"no Spin&Go", 100000, false, 'T', {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        spinAndGo(c.prize, c.distribution);
        CGameDataHelperBase helper(description('H', 900), 0, model.get(), false, false);
        helper.setPrizePoolHidden(c.hidden);
        CTableGraphicsDataBase data(&helper, false);
        helper.loadTableInfoGraphics(CStringUtf8("/table"), data, tableSkin);
        const Poker::scl::CImageWithPoint& picture = data.tableImages[kInfo];
        ASSERT_FALSE(picture.isNull());
        if (c.glyphs.empty())
        {
            // The skin's picture, centred on its place.
            EXPECT_EQ(picture.width(), 120);
            EXPECT_EQ(picture.height(), 30);
            EXPECT_EQ(colourName(pixelAt(picture, 60, 15)), "#ff5060a1");
            EXPECT_EQ(picture.x, 400 - 60);
            EXPECT_EQ(picture.y, 200);
            continue;
        }
        int width = 0;
        for (const auto& glyph : c.glyphs)
        {
            EXPECT_EQ(colourName(pixelAt(picture, width + glyph.second / 2, 5)), glyph.first) << width;
            width += glyph.second;
        }
        EXPECT_EQ(picture.width(), width);
        EXPECT_EQ(picture.height(), 10);
        // Placed again from the skin's position with the drawn text's size (an odd width puts
        // the larger half left of the centre).
        EXPECT_EQ(picture.x, 400 - (width + 1) / 2);
        EXPECT_EQ(picture.y, 200);
    }
}

TEST_F(GameDataHelperPicturesTest, TableInformationPictureNeedsTheCharactersAndItsOwnPicture)
{
    spinAndGo(100000);
    // No characters under the phone's table node; the preview's picture file is missing; a node
    // that is no node of the skin; a path the skin's reader refuses.
    for (const char* base : {"/table_xphone", "/table_preview", "/table_nowhere", "/table[", ""})
    {
        SCOPED_TRACE(base);
        CGameDataHelperBase helper(description('H', 900), 0, model.get(), false, false);
        CTableGraphicsDataBase data(&helper, false);
        helper.loadTableInfoGraphics(CStringUtf8(base), data, tableSkin);
        EXPECT_TRUE(data.tableImages[kInfo].isNull());
    }

    // Without a data model there is no tournament: the plain picture.
    CGameDataHelperBase alone(description('H', 900), 0, nullptr, false, false);
    CTableGraphicsDataBase data(&alone, false);
    alone.loadTableInfoGraphics(CStringUtf8("/table"), data, tableSkin);
    EXPECT_EQ(data.tableImages[kInfo].width(), 120);
}

TEST_F(GameDataHelperPicturesTest, SpinAndGoBackgroundOfTheTableBackgroundSkinInUse)
{
    struct Case
    {
        const char* name;
        bool baseBackground;
        std::int32_t gameType;
        const char* base;
        const char* colour;  // null: nothing loaded
    };
    const Case cases[] = {
        {"first background skin", true, 'H', "/table", "#ff60a051"},
        {"no background skin in use", false, 'H', "/table", "#ffa06051"},
        {"the game's node has an img without a file", true, 'O', "/table", nullptr},
        {"no such node", true, 'H', "/table_xphone", nullptr},
        {"a game letter that breaks the path", true, '\\', "/table", "#ff60a051"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (c.baseBackground)
            useBaseTableBackground();
        CGameDataHelperBase helper(description(c.gameType, 0), 0, model.get(), false, false);
        CTableGraphicsDataBase data(&helper, false);
        helper.loadSpinAndGoBackground(CStringUtf8(c.base), data, tableSkin);
        const Poker::scl::CImageWithPoint& picture = data.tableImages[kSpin];
        if (c.colour == nullptr)
        {
            EXPECT_TRUE(picture.isNull());
        }
        else
        {
            ASSERT_FALSE(picture.isNull());
            EXPECT_EQ(picture.width(), 200);
            EXPECT_EQ(colourName(pixelAt(picture, 100, 50)), c.colour);
        }
        CClientTableBackgroundSkinsManager::instance().removeOwnedManagers();
        CTableBackgroundSkinsManager::availableSkins().scan(contentFolder("no-such-folder"));
    }
}

}  // namespace

}  // namespace zad_game_data_helper_pictures_test
