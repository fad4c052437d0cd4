// The skin node that draws a table and the short table texts of the game data helpers.

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <string>

#include "gui/res_data_provider.h"
#include "gui/res_loader.h"
#include "table/gamedata/game_data_helper.h"
#include "table/gamedata/game_data_helper_base.h"
#include "table/gamedata/game_data_helper_rummy.h"
#include "tests/datamodel/games_test_support.h"
#include "tests/support/test_skin.h"
#include "tests/support/test_application.h"
#include "tests/utils/skinned/formatter_test_support.h"
#include "utils/skinned/text_formatter.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_game_data_helper_texts_test
{

namespace
{

using namespace gamestest;
using Poker::CTableInfoPermanent;
using Poker::gui::CGameDataHelperBase;
using Poker::gui::CGameDataHelperRummy;
using Poker::gui::CResLoader;
using zad::base::CStringUtf8;

// The id 77 is the key the Chinese poker test passes to setBuyInRange(), and the blinds 5/10 are
// what the stakes and limit expectations are computed from, so these numbers can't be changed here
// alone.
CTableInfoPermanent description(std::uint32_t seats, std::int32_t gameType = 'H')
{
    CTableInfoPermanent info;
    info.m_id = 77;
    info.m_seats = seats;
    info.m_gameType = gameType;
    info.m_blinds = {5, 10};
    return info;
}

class GameDataHelperTextsTest : public formattertest::FormatterTest
{
protected:
    void SetUp() override
    {
        // The process's application, of the executable's kind, before the formatter fixture
        // would make a core one.
        zad::test::application();
        FormatterTest::SetUp();
        // The folder serves twice: as the root the provider resolves resources from, and as the
        // place of the res.xml that the skin loads. The root is set first so that it is in place
        // when the skin loads.
        const std::string folder = zad::test::testSkinContentPath() + "skins/table/base";
        provider.setRoot(CStringUtf8(folder.c_str()));
        skin.load(CStringUtf8((folder + "/res.xml").c_str()));
    }

    // Declared ahead of the skin, whose constructor takes its address. Members are destroyed in
    // reverse order, so the provider also outlives the skin.
    Poker::gui::CResFSDataProvider provider;
    CResLoader skin{&provider, nullptr};
    // Helpers get this as a raw pointer. They are locals of the tests and so are gone before the
    // fixture releases the model.
    std::unique_ptr<Poker::cdm::CClientDataModel> model = makeModel();
};

TEST_F(GameDataHelperTextsTest, TheVerticalNodeNeedsTheLayoutOfTheSeatCount)
{
    struct Case
    {
        const char* name;
        std::uint32_t seats;
        bool preview;
        bool phone;
        std::int32_t orientation;
        const char* node;
        bool vertical;
    };
    // The flag can't be read off the node's name: "/table" is vertical with six seats at
    // orientation 0 but not with nine seats at orientation 1. The seat count matters on the phone
    // too, where orientation 1 is vertical with nine seats and not with two. In the last row the
    // preview falls back to the phone's ordinary node.
    const Case cases[] = {
        {"plain", 6, false, false, 0, "/table", true},
        {"vertical", 6, false, false, 1, "/table_vertical", true},
        {"no nine-seat layout", 9, false, false, 1, "/table", false},
        {"horizontal of nine", 9, false, false, 2, "/table", false},
        {"phone, nine seats", 9, false, true, 1, "/table_vertical_xphone", true},
        {"phone, two seats", 2, false, true, 1, "/table_xphone", false},
        {"preview", 6, true, false, 1, "/table_preview", false},
        {"preview the skin lacks", 6, true, true, 1, "/table_vertical_xphone", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CGameDataHelperBase helper(description(c.seats), 0, model.get(), false, c.preview);
        helper.setPhoneLayout(c.phone);
        // Starts as the opposite of the expected value, so a helper that never writes the flag
        // fails. For "plain" it goes in as false and has to come back as true.
        bool vertical = !c.vertical;
        EXPECT_EQ(helper.tableSkinNode(skin, c.orientation, &vertical), CStringUtf8(c.node));
        EXPECT_EQ(vertical, c.vertical);
        // The flag is optional: with a null pointer the same node has to come back.
        EXPECT_EQ(helper.tableSkinNode(skin, c.orientation, nullptr), CStringUtf8(c.node));
    }
}

TEST_F(GameDataHelperTextsTest, RummyHelpersUseTheRummyNodesAndNeverARummyVariant)
{
    // A preview at orientation 1, which for other games leads to nodes with a preview or vertical
    // suffix. Here both are expected to have no effect on the name, and the flag, set to true
    // beforehand, has to be written to false.
    CGameDataHelperRummy preview(description(4, 'A'), 0, model.get(), false, true);
    bool vertical = true;
    EXPECT_EQ(preview.tableSkinNode(skin, 1, &vertical), CStringUtf8("/table_rummy"));
    EXPECT_FALSE(vertical);
    // True although description() sets no tournament id.
    EXPECT_TRUE(preview.isTournamentTable());
    EXPECT_FALSE(preview.hasRummyVariant(1, skin, CStringUtf8("/table")));
    EXPECT_FALSE(preview.hasRummyVariant(2, skin, CStringUtf8("/table")));
}

TEST_F(GameDataHelperTextsTest, StakesCaptionAndHandNumber)
{
    formattertest::TestSkin texts({"common-string.table-stakes-fmt:=%1/%2",
                                   "common-string.table-stakes-ante-only-fmt:=ante %1 (%2)",
                                   "dlg.table.tablegraphics.hand-current-val:=Hand #%1"});
    // The expected amounts come from the formatter itself, so the test fixes how the two are
    // joined and not how money is written. The 'P' here has to match the money type given to the
    // table below.
    const CStringUtf8 five = Poker::utils::formatAmountInCurrentCurrency(5, 'P', true, true, false);
    const CStringUtf8 ten = Poker::utils::formatAmountInCurrentCurrency(10, 'P', true, true, false);
    CTableInfoPermanent info = description(6);
    info.m_moneyType = 'P';
    CGameDataHelperBase holdem(info, 0, model.get(), false, false);
    CStringUtf8 expected = five;
    expected += "/";
    expected += ten;
    EXPECT_EQ(holdem.stakesText(texts), expected);
    EXPECT_EQ(holdem.windowCaption(texts, CStringUtf8("Table 7")), CStringUtf8("Table 7"));

    // The number is above 2147483647, the largest signed 32-bit value. Formatted as signed it
    // would read -171507507, so the test holds the hand number to unsigned output.
    auto state = std::make_shared<CClientGameState>(table(4123456789u));
    holdem.setGameState(state);
    EXPECT_EQ(holdem.handNumberText(texts), CStringUtf8("Hand #4123456789"));

    info.m_gameType = 'K';
    CGameDataHelperBase anteOnly(info, 0, model.get(), false, false);
    // rfind() from position 0 can match only at the start, so a result of 0 means "begins with".
    // The game type 'K' has selected the ante-only template instead of "%1/%2".
    EXPECT_EQ(std::string(anteOnly.stakesText(texts).c_str()).rfind("ante ", 0), 0u);
}

TEST_F(GameDataHelperTextsTest, ChinesePokerHasItsOwnNodesAndStakes)
{
    Poker::gui::CGameDataHelper chinese(description(3, 'F'), 0, model.get(), false, false);
    bool vertical = false;
    EXPECT_EQ(chinese.tableSkinNode(skin, 1, &vertical), CStringUtf8("/table"));
    EXPECT_FALSE(vertical);  // the plain vertical node has no Chinese layout
    EXPECT_FALSE(chinese.hasChineseVariant(1, skin, CStringUtf8("/table")));
    // The setter works on the existing helper: with the same skin and orientation 1 the node
    // changes from "/table" to "/table_vertical_chinese", and the flag changes with it.
    chinese.setHasChineseSkin(true);
    EXPECT_EQ(chinese.tableSkinNode(skin, 1, &vertical), CStringUtf8("/table_vertical_chinese"));
    EXPECT_TRUE(vertical);
    EXPECT_EQ(chinese.tableSkinNode(skin, 0, nullptr), CStringUtf8("/table_chinese"));
    EXPECT_TRUE(chinese.hasChineseVariant(1, skin, CStringUtf8("/table")));
    EXPECT_TRUE(chinese.hasChineseVariant(2, skin, CStringUtf8("/table")));
    EXPECT_FALSE(chinese.hasChineseVariant(3, skin, CStringUtf8("/table")));

    // The unit limit: the table's stake over its small blind; none for a small blind of 0.
    setGlobalStrings({"common-string.table-stakes-chinese-fmt-ext:=unit %1",
                      "dlg.table.window-caption.chinese-unit-limit:=, limit %1"});
    // Filed under the id from description(), whose small blind is 5: 500 / 5 = 100, the limit
    // expected below.
    model->tables().setBuyInRange(77, 500, 1000);
    // This skin has no strings of its own. The unit and limit formats come from the global strings
    // set just above.
    formattertest::TestSkin texts;
    const std::string stakes = chinese.stakesText(texts).c_str();
    EXPECT_EQ(stakes.rfind("unit ", 0), 0u) << stakes;
    EXPECT_NE(stakes.find(", limit 100"), std::string::npos) << stakes;
    CTableInfoPermanent free = description(3, 'F');
    // A small blind of 0 can't be a divisor, so the limit part is left out and the unit part
    // stays. The table id is still 77, so the buy-in range exists and the blind alone makes the
    // difference.
    free.m_blinds = {0, 0};
    Poker::gui::CGameDataHelper noBlind(free, 0, model.get(), false, false);
    const std::string text = noBlind.stakesText(texts).c_str();
    EXPECT_EQ(text.rfind("unit ", 0), 0u) << text;
    EXPECT_EQ(text.find("limit"), std::string::npos) << text;
}

TEST_F(GameDataHelperTextsTest, SpinAndGoBackgroundNodeByBackgroundAndGame)
{
    struct Case
    {
        std::int32_t gameType;
        std::int32_t index;
        const char* node;
    };
    // The node's number is the index plus one: 0 gives bg1, 1 gives bg2 and -1 gives bg0. A node
    // for the game is preferred where the skin has one, and its attribute may hold the letter
    // ("O") or the character code (72 is 'H'). Otherwise the plain node is the answer, as for the
    // backslash.
    for (const Case& c : {Case{'H', 0, "/table/tablegraphics/spin_and_go_table_bg1"},
                          Case{'O', 0, "/table/tablegraphics/spin_and_go_table_bg1[game=\"O\"]"},
                          Case{'H', 1, "/table/tablegraphics/spin_and_go_table_bg2[game=72]"},
                          Case{'O', -1, "/table/tablegraphics/spin_and_go_table_bg0"},
                          Case{'\\', 0, "/table/tablegraphics/spin_and_go_table_bg1"}})
    {
        SCOPED_TRACE(c.node);
        CGameDataHelperBase helper(description(6, c.gameType), 0, model.get(), false, false);
        EXPECT_EQ(helper.spinAndGoBackgroundNode(skin, CStringUtf8("/table"), c.index), CStringUtf8(c.node));
    }
}

TEST_F(GameDataHelperTextsTest, PrizePoolTextOfASpinAndGo)
{
    // The data model is the money texts' currency source.
    const auto add = [this](std::uint32_t id, int moneyType, const char* format) {
        Poker::CCurrencyInfo info;
        info.setId(id);
        info.setMt(moneyType);
        info.setFlags(Poker::CCurrencyInfo::kActive);
        info.setPrec(2);
        info.setPrecShow(2);
        info.setFormat(format);
        info.setDecimalSep(".");
        model->currencies().updateCurrency(info);
    };
    // The two templates differ in where the sign stands. A leading sign is parted from the amount
    // by a space in the result, "$ 1500", though the template has none.
    add(1, 'R', "$%1");
    add(2, 'A', "%1$");
    formattertest::TestSkin texts({"dlg.table.tablegraphics.prize-pool:=Prize: %1"});
    Poker::CTournamentInfoEx record;
    record.m_id = 900;
    record.m_prizeDistribution = 'P';
    record.m_moneyType = 'R';
    // The amount is in hundredths: with a precision of 2, 150000 becomes 1500, and the zero cents
    // are not shown.
    record.m_spinTotalPrizeAmount = 150000;
    model->tournaments().applyTournamentInfoEx(record);
    CTableInfoPermanent info = description(3);
    // Links the table to the record above. The ids have to match for the helper to find the prize.
    info.m_tour = 900;
    CGameDataHelperBase helper(info, 0, model.get(), false, false);
    EXPECT_EQ(std::string(helper.prizePoolText(texts).c_str()), "Prize: $ 1500");
    helper.setPrizePoolHidden(true);
    EXPECT_EQ(helper.prizePoolText(texts), CStringUtf8());
    helper.setPrizePoolHidden(false);

    // A sign at the end stays as it is.
    record.m_moneyType = 'A';
    // Applying the record again under the same id changes what the existing helper returns, so the
    // helper has to read the data model on each call and not keep the text.
    model->tournaments().applyTournamentInfoEx(record);
    EXPECT_EQ(std::string(helper.prizePoolText(texts).c_str()), "Prize: 1500$");

    // Only the distribution changes here. Amount and currency are still valid, yet the text has to
    // be empty.
    record.m_prizeDistribution = 'T';
    model->tournaments().applyTournamentInfoEx(record);
    EXPECT_EQ(helper.prizePoolText(texts), CStringUtf8());
}

}  // namespace

}  // namespace zad_game_data_helper_texts_test
