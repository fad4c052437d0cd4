// The table texts, the dealer chat popup, the table's turn-time bar and the poker table's
// Chinese-poker and insurance elements, loaded from the test skin and from changed copies of it.

#include <gtest/gtest.h>

#include <cstddef>
#include <initializer_list>
#include <string>

#include "scl/graphics_text.h"
#include "scl/position.h"
#include "table/graphics/rounded_time_bar.h"
#include "table/graphics/time_bar.h"
#include "tests/table/graphics/table_graphics_load_fixture.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_graphics_texts_test
{

namespace
{

using Poker::gui::CRoundedTimeBar;
using Poker::gui::CTableGraphicsData;
using Poker::gui::CTableGraphicsDataBase;
using Poker::scl::CGraphicsText;
using Poker::scl::CPosition;
using tablegraphicstest::colourName;
using tablegraphicstest::pixelAt;
using tablegraphicstest::replaced;
using tablegraphicstest::replacedAll;
using zad::base::CStringUtf8;

// Places in `tableTexts`.
constexpr std::size_t kTableInfo = 0;
// Places 2 to 6 are the pot, rake and message texts. They are exactly the gap in kInfoTexts below,
// because their resets differ from that of the information texts.
constexpr std::size_t kPotLabel = 2;
constexpr std::size_t kPotValue = 3;
constexpr std::size_t kRakeLabel = 4;
constexpr std::size_t kRakeValue = 5;
constexpr std::size_t kMessage = 6;
constexpr std::size_t kTableName = 9;
// The ten information texts.
constexpr std::size_t kInfoTexts[] = {0, 1, 7, 8, 9, 10, 11, 12, 13, 14};

// One sample in the middle is enough to tell the test pictures apart, since they are told by
// colour. An empty picture has no middle, so pixelAt answers transparent and the comparison with
// an opaque colour fails instead of reading out of range.
std::string centreColour(const Poker::scl::CImage& image)
{
    return colourName(pixelAt(image, image.width() / 2, image.height() / 2));
}

std::string textOf(const CGraphicsText& text)
{
    CStringUtf8 out;
    text.getText(out);
    return out.c_str();
}

// Every element of that name (with or without attributes, self-closing or not) taken out.
std::string withoutElements(std::string text, std::initializer_list<const char*> names)
{
    // The names are handled one after the other on the same text, so a later name is searched for
    // in what the earlier ones have left.
    for (const char* name : names)
    {
        const std::string open = std::string("<") + name;
        const std::string close = std::string("</") + name + ">";
        std::size_t at = 0;
        while ((at = text.find(open, at)) != std::string::npos)
        {
            // The character after the name decides whether this is the element itself or one whose
            // name merely begins the same way. Without this check, taking out "grid" would also
            // take out "grid_27" and "grid-inactive". A name followed by a line break or a tab is
            // not recognised.
            const char next = text[at + open.size()];
            if (next != '>' && next != ' ' && next != '/')
            {
                // Moves past the longer name. With the position left where it is, find would
                // return the same place forever.
                at += open.size();
                continue;
            }
            const std::size_t tagEnd = text.find('>', at);
            // A slash just before the first '>' marks a self-closing element, which ends right
            // there. Otherwise the element runs through its first closing tag, children included,
            // so an element nested in another of the same name would end the cut too early.
            std::size_t end = text[tagEnd - 1] == '/' ? tagEnd + 1 : text.find(close, at) + close.size();
            // The position stays where it is after the cut: the text that followed the element now
            // begins there and may itself start with the next match.
            text.erase(at, end - at);
        }
    }
    return text;
}

// The reset of an information text without its element.
CPosition unplaced()
{
    // All four numbers are -1, yet both sizes are marked as given. This differs from the all-zero
    // place that expectDefaultText expects, so the two kinds of reset cannot be mixed up.
    CPosition position(-1, -1, -1, -1);
    position.widthGiven = true;
    position.heightGiven = true;
    return position;
}

// The reset of the rake texts and of the insurance label and value when their element is missing:
// a 10 x 10 box at -1, -1, anchored at its end in both directions.
CPosition corner()
{
    return CPosition(-1, -1, 10, 10, CPosition::kAnchorEnd, CPosition::kAnchorEnd);
}

// The state of the pot and message texts when the skin has no element for them: no words, a zero
// box and a size of 10. The empty text matters for the pot label, which the full skin fills with
// "Pot:".
void expectDefaultText(const CGraphicsText& text)
{
    EXPECT_EQ(textOf(text), "");
    EXPECT_EQ(text.currentPosition, CPosition(0, 0, 0, 0));
    EXPECT_DOUBLE_EQ(text.font().pointSize(), 10.0);
}

class TableGraphicsTextsTest : public tablegraphicstest::TableGraphicsLoadTest
{
protected:
    // The start of the loader's own error text.
    std::string loaderError(const std::string& message) const
    {
        // The path is taken from tableSkin at the time of the call, so call this after
        // useChangedSkin, when the skin in use is the one whose loading failed.
        return "The table skin " + std::string(tableSkin.descriptionFilePath().c_str()) +
               " cannot be read: " + message;
    }
};

TEST_F(TableGraphicsTextsTest, TestSkinFillsTheTextsPopupTableBarAndPokerElements)
{
    // 'H' picks the Hold'em variants of the elements. The second argument asks for the poker
    // table's drawing data, which t.poker() below depends on; with false the Chinese-poker and
    // insurance elements are not read.
    auto t = target('H', true);
    load(*t.data);
    const CTableGraphicsDataBase& d = *t.data;

    // A centred box is placed by its middle; the Hold'em variant of the table name wins.
    EXPECT_EQ(d.tableTexts[kTableInfo].currentPosition.x, 400);
    EXPECT_EQ(d.tableTexts[kTableInfo].currentPosition.y, 180);
    EXPECT_DOUBLE_EQ(d.tableTexts[kTableInfo].font().pointSize(), 11.0);
    EXPECT_EQ(d.tableTexts[kTableName].currentPosition.x, 12);
    EXPECT_EQ(d.tableTexts[kTableName].currentPosition.y, 14);
    EXPECT_DOUBLE_EQ(d.tableTexts[kTableName].font().pointSize(), 15.0);
    // The test skin gives no element for place 10, so a complete skin too leaves this text at its
    // reset.
    EXPECT_EQ(d.tableTexts[10].currentPosition, unplaced());

    EXPECT_EQ(textOf(d.tableTexts[kPotLabel]), "Pot:");
    EXPECT_EQ(d.tableTexts[kPotLabel].currentPosition.x, 400);
    EXPECT_DOUBLE_EQ(d.tableTexts[kPotLabel].font().pointSize(), 13.0);
    // A value has a place from the skin but no words of its own, unlike its label, which arrives
    // already filled.
    EXPECT_EQ(textOf(d.tableTexts[kPotValue]), "");
    EXPECT_EQ(d.tableTexts[kPotValue].currentPosition.x, 404);
    EXPECT_EQ(textOf(d.tableTexts[kRakeLabel]), "Rake:");
    EXPECT_EQ(d.tableTexts[kRakeLabel].currentPosition.x, 340);
    EXPECT_DOUBLE_EQ(d.tableTexts[kRakeLabel].font().pointSize(), 9.0);
    EXPECT_EQ(d.tableTexts[kRakeValue].currentPosition.y, 330);
    EXPECT_DOUBLE_EQ(d.tableTexts[kRakeValue].font().pointSize(), 8.0);
    EXPECT_EQ(d.tableTexts[kMessage].currentPosition.x, 400);
    EXPECT_EQ(d.tableTexts[kMessage].currentPosition.y, 520);

    // The size is asserted, not just expected, because the indexing below would run past the end
    // of a shorter list.
    ASSERT_EQ(d.dealerPopupImages.size(), 2u);
    EXPECT_EQ(centreColour(d.dealerPopupImages[0]), "#ffd0e0f1");
    EXPECT_EQ(d.dealerPopupImages[0].point().y, 400);
    EXPECT_EQ(centreColour(d.dealerPopupImages[1]), "#ffd0e0f2");
    ASSERT_EQ(d.dealerPopupTextPositions.size(), 2u);
    EXPECT_EQ(d.dealerPopupTextPositions[0], CPosition(30, 405, 100, 30));
    EXPECT_EQ(d.dealerPopupTextPositions[1], CPosition(30, 385, 140, 50));
    EXPECT_TRUE(d.dealerPopupFont.bold());
    EXPECT_DOUBLE_EQ(d.dealerPopupFont.pointSize(), 12.0);

    // The drawing data holds the bar through its base type. The cast shows that type="round" made
    // the round kind, and it gives access to the range and the angles, which the straight bar
    // lacks.
    const auto* bar = dynamic_cast<const CRoundedTimeBar*>(d.commonTimeBar.get());
    ASSERT_NE(bar, nullptr);
    EXPECT_DOUBLE_EQ(bar->range, 300.0);
    EXPECT_DOUBLE_EQ(bar->angleStart, 90.0);
    EXPECT_DOUBLE_EQ(bar->angleProgress, 6.0);
    // A divisor of 6 turns the warning picture on for the last sixth of the turn, for example from
    // 6000 ms down in a turn of 36000 ms.
    EXPECT_EQ(bar->warningDivisor, 6);
    EXPECT_EQ(centreColour(bar->background), colourName(tablegraphicstest::kBackgroundColour));
    EXPECT_EQ(bar->backgroundPosition.x, 330);
    EXPECT_EQ(bar->barPosition.y, 430);
    // The round bar's picture is the normal look over the warning look.
    ASSERT_EQ(bar->barImages.rows(), 2);
    EXPECT_EQ(centreColour(bar->barImages.at(0, 0)), colourName(tablegraphicstest::kRoundColour));
    EXPECT_EQ(centreColour(bar->barImages.at(0, 1)), colourName(tablegraphicstest::kWarningColour));
    // The time's box (370, 490, 60 x 20) is centred and bottom-anchored: its anchor point.
    EXPECT_TRUE(bar->showText);
    // Across, the middle of the box is 370 + 60 / 2 = 400; down, its lower edge is 490 + 20 = 510.
    EXPECT_EQ(bar->textPosition.x, 400);
    EXPECT_EQ(bar->textPosition.y, 510);
    EXPECT_DOUBLE_EQ(bar->font.pointSize(), 7.0);

    const CTableGraphicsData& p = t.poker();
    EXPECT_EQ(p.chineseResultsMargin[0], 12);
    EXPECT_EQ(p.chineseResultsMargin[1], 6);
    struct Slot
    {
        std::size_t slot;
        const char* colour;
    };
    // Each picture of the skin has its own centre colour, so a picture that lands in the wrong
    // slot shows up. The two colours that occur twice, ending in 53 and 54, are the slots filled
    // from another element.
    const Slot expected[] = {
        {CTableGraphicsData::kGridSlot, "#ff304051"},
        {CTableGraphicsData::kGridInactiveSlot, "#ff304052"},
        {CTableGraphicsData::kOpponentGridSlot, "#ff304053"},
        {CTableGraphicsData::kGrid27Slot, "#ff304054"},
        // No opponent_grid_27: the opponents' grid; no grid_inactive_27: grid_27.
        {CTableGraphicsData::kOpponentGrid27Slot, "#ff304053"},
        {CTableGraphicsData::kGridInactive27Slot, "#ff304054"},
        {CTableGraphicsData::kCombinationSlot, "#ff506071"},
        {CTableGraphicsData::kOwnCombinationSlot, "#ff506072"},
        {CTableGraphicsData::kResults1OpponentSlot, "#ff708091"},
        {CTableGraphicsData::kResults2OpponentsSlot, "#ff708092"},
        {CTableGraphicsData::kResults3OpponentsSlot, "#ff708093"},
    };
    // The trace prints the slot number, without which a failure in this loop would not tell which
    // picture is wrong.
    for (const Slot& s : expected)
    {
        SCOPED_TRACE(s.slot);
        EXPECT_EQ(centreColour(p.chineseImages[s.slot]), s.colour);
    }
    EXPECT_EQ(p.tableInsuranceText.currentPosition.x, 400);
    EXPECT_EQ(textOf(p.insuranceLabel), "Insurance:");
    EXPECT_DOUBLE_EQ(p.insuranceLabel.font().pointSize(), 18.0);
    EXPECT_EQ(p.insuranceValue.currentPosition.x, 420);
    EXPECT_DOUBLE_EQ(p.insuranceValue.font().pointSize(), 19.0);
    EXPECT_EQ(centreColour(p.insuranceBackground), "#ff90a0b1");
    EXPECT_EQ(p.insuranceBackground.point().x, 310);
}

TEST_F(TableGraphicsTextsTest, SkinWithoutTextsPopupAndBarLeavesTheirResets)
{
    useChangedSkin(
        [](const std::string& text)
        {
            // common_loadbar has to be listed apart from its longer relatives: withoutElements
            // matches whole names, so one entry does not cover common_loadbar_bg or
            // common_loadbar_time.
            return withoutElements(text, {"table-info",
                                          "table-name",
                                          "pot-label",
                                          "pot-value",
                                          "rake-label",
                                          "rake-label-chinese",
                                          "rake-value",
                                          "table-message",
                                          "dealer-chat-msg-popup",
                                          "common_loadbar-props",
                                          "common_loadbar_bg",
                                          "common_loadbar",
                                          "common_loadbar_time",
                                          "chinese_results_margin",
                                          "grid-inactive",
                                          "grid_27",
                                          "owncombination",
                                          "table-insurance",
                                          "insurance-label",
                                          "insurance-value",
                                          "insurance-background"});
        });
    auto t = target('H', true);
    load(*t.data);
    const CTableGraphicsDataBase& d = *t.data;

    for (const std::size_t i : kInfoTexts)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(d.tableTexts[i].currentPosition, unplaced());
    }
    // Three different resets are in play: the information texts are unplaced, the pot and message
    // texts have a zero box, and the rake texts sit in the end corner.
    expectDefaultText(d.tableTexts[kPotLabel]);
    expectDefaultText(d.tableTexts[kPotValue]);
    expectDefaultText(d.tableTexts[kMessage]);
    EXPECT_EQ(d.tableTexts[kRakeLabel].currentPosition, corner());
    EXPECT_EQ(d.tableTexts[kRakeValue].currentPosition, corner());
    EXPECT_TRUE(d.dealerPopupImages.empty());
    EXPECT_TRUE(d.dealerPopupTextPositions.empty());
    EXPECT_FALSE(d.dealerPopupFont.bold());

    // A straight bar with nothing of its own.
    ASSERT_NE(d.commonTimeBar, nullptr);
    EXPECT_EQ(dynamic_cast<const CRoundedTimeBar*>(d.commonTimeBar.get()), nullptr);
    // Zero switches the warning off; the 6 of the full skin is for round bars.
    EXPECT_EQ(d.commonTimeBar->warningDivisor, 0);
    EXPECT_FALSE(d.commonTimeBar->showText);
    EXPECT_FALSE(d.commonTimeBar->barImages.isValid());
    EXPECT_TRUE(d.commonTimeBar->background.isNull());

    const CTableGraphicsData& p = t.poker();
    EXPECT_EQ(p.chineseResultsMargin[0], 0);
    EXPECT_EQ(p.chineseResultsMargin[1], 0);
    EXPECT_EQ(centreColour(p.chineseImages[CTableGraphicsData::kGridInactiveSlot]), "#ff304051");
    EXPECT_EQ(centreColour(p.chineseImages[CTableGraphicsData::kGrid27Slot]), "#ff304051");
    EXPECT_EQ(centreColour(p.chineseImages[CTableGraphicsData::kGridInactive27Slot]), "#ff304051");
    // The opponents' 27 slot goes to opponent_grid, colour 53, and not to the player's own grid,
    // so the loss of grid_27 leaves it unchanged.
    EXPECT_EQ(centreColour(p.chineseImages[CTableGraphicsData::kOpponentGrid27Slot]), "#ff304053");
    EXPECT_EQ(centreColour(p.chineseImages[CTableGraphicsData::kOwnCombinationSlot]), "#ff506071");
    EXPECT_EQ(p.tableInsuranceText.currentPosition, unplaced());
    EXPECT_EQ(p.insuranceLabel.currentPosition, corner());
    EXPECT_EQ(p.insuranceValue.currentPosition, corner());
    EXPECT_TRUE(p.insuranceBackground.isNull());
}

TEST_F(TableGraphicsTextsTest, ChineseTablesReadOnlyTheChineseRakeTexts)
{
    {
        // The inner block ends this target before the skin is changed and frees the name t for the
        // second load.
        auto t = target('F', false);
        load(*t.data);
        // The ordinary rake-label of the same skin is at x 340 with size 9, so 300 and 17 prove
        // that the Chinese element was read.
        EXPECT_EQ(t.data->tableTexts[kRakeLabel].currentPosition.x, 300);
        EXPECT_DOUBLE_EQ(t.data->tableTexts[kRakeLabel].font().pointSize(), 17.0);
        // The skin has no rake-value-chinese; rake-value is not read.
        EXPECT_EQ(t.data->tableTexts[kRakeValue].currentPosition, corner());
    }
    useChangedSkin([](const std::string& text) { return withoutElements(text, {"rake-label-chinese"}); });
    auto t = target('F', false);
    load(*t.data);
    // The ordinary rake-label is still in this skin, but a Chinese table does not fall back to it;
    // the text keeps its reset corner.
    EXPECT_EQ(t.data->tableTexts[kRakeLabel].currentPosition, corner());
}

TEST_F(TableGraphicsTextsTest, DealerPopupListsEndAtTheFirstGapOrAtNinetyNine)
{
    // Each text place carries its own number as x, so the x of the last one kept tells where the
    // reading stopped.
    std::string manyTexts;
    for (int n = 1; n <= 120; ++n)
        manyTexts += "<text-" + std::to_string(n) + " x=\"" + std::to_string(n) + "\" y=\"2\"/>";
    // The placeholder stands in the opening and the closing tag, so both have to be filled with
    // the same number, which is why numbered uses replacedAll. The popups share one picture, as
    // only their count is compared.
    const std::string popup =
        R"(<popup-%1><pos x="20" y="40"/><img src="img/tablegraphics/dealer_popup_1.png"/></popup-%1>)";
    const auto numbered = [&](int n) { return replacedAll(popup, "%1", std::to_string(n)); };
    struct Case
    {
        const char* name;
        std::string children;
        std::size_t images;
        std::size_t texts;
    };
    // Reading goes 1, 2, 3 and so on and stops at the first missing number: 1, 2 and 4 give two
    // entries, and a lone 2 gives none. A popup that exists but has no picture does not stop the
    // reading, it just adds nothing, so 2 and 3 still count.
    const Case cases[] = {
        {"popups 1, 2 and 4", numbered(1) + numbered(2) + numbered(4), 2, 0},
        {"no popup 1", numbered(2), 0, 0},
        {"a popup without a picture is passed over",
         "<popup-1><pos x=\"1\" y=\"1\"/></popup-1>" + numbered(2) + numbered(3), 2, 0},
        {"text places 1 to 120", manyTexts, 0, 99},
        {"text places 1, 2 and 4", R"(<text-1 x="1"/><text-2 x="2"/><text-4 x="4"/>)", 0, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        useChangedSkin(
            [&](const std::string& text)
            {
                // The skin's own popup is removed first, so that the case's children are the sole
                // popup content. The new element goes in just before the bar's properties, which
                // serve as a fixed place in the description.
                return replaced(
                    withoutElements(text, {"dealer-chat-msg-popup"}), "<common_loadbar-props",
                    "<dealer-chat-msg-popup>" + c.children + "</dealer-chat-msg-popup><common_loadbar-props");
            });
        auto t = target('H', false);
        load(*t.data);
        EXPECT_EQ(t.data->dealerPopupImages.size(), c.images);
        // Asserted because index 98 is used next. With 99 entries the last is text-99, so its x
        // must be 99; 100 to 120 are ignored.
        ASSERT_EQ(t.data->dealerPopupTextPositions.size(), c.texts);
        if (c.texts == 99)
        {
            EXPECT_EQ(t.data->dealerPopupTextPositions[98].x, 99);
        }
        // No font anywhere up the description: the popup keeps its font.
        EXPECT_FALSE(t.data->dealerPopupFont.bold());
    }
}

TEST_F(TableGraphicsTextsTest, TableBarKindFromItsPropertiesAndTheRoundBarsNumbers)
{
    struct Case
    {
        const char* name;
        const char* props;  // null: no element
        bool round;
        double range;
        // "loader: " + the message of the loader's own error
        std::string error;
    };
    // An empty error means that loading succeeds, and then round and range are compared. In the
    // failing rows these two are placeholders that nothing reads. An unknown type is reported by
    // the loader with the skin's path, while a malformed number gives the bare conversion message;
    // a missing attribute counts as an empty number.
    const Case cases[] = {
        {"no properties: straight", nullptr, false, 0, ""},
        {"bar", R"(<common_loadbar-props type="bar"/>)", false, 0, ""},
        {"range 400 sweeps 360",
         R"(<common_loadbar-props type="round" range="400" angleStart="0" angleProgress="1"/>)", true, 360,
         ""},
        {"range 0 sweeps 360",
         R"(<common_loadbar-props type="round" range="0" angleStart="0" angleProgress="1"/>)", true, 360, ""},
        {"range 120",
         R"(<common_loadbar-props type="round" range="120" angleStart="-90" angleProgress="0.5"/>)", true,
         120, ""},
        {"a capital letter", R"(<common_loadbar-props type="Round"/>)", false, 0,
         "loader: Unknown time bar type: 'Round'"},
        {"no type", R"(<common_loadbar-props range="300"/>)", false, 0, "loader: Unknown time bar type: ''"},
        {"a malformed range",
         R"(<common_loadbar-props type="round" range="3x" angleStart="0" angleProgress="1"/>)", false, 0,
         "CStringUtf8 conversion to float: '3x' has bad format"},
        {"no range", R"(<common_loadbar-props type="round" angleStart="0" angleProgress="1"/>)", false, 0,
         "CStringUtf8 conversion to float: '' has bad format"},
        {"a start of nan",
         R"(<common_loadbar-props type="round" range="90" angleStart="nan" angleProgress="1"/>)", false, 0,
         "CStringUtf8 conversion to float: 'nan' has bad format"},
        {"an infinite step",
         R"(<common_loadbar-props type="round" range="90" angleStart="0" angleProgress="inf"/>)", false, 0,
         "CStringUtf8 conversion to float: 'inf' has bad format"},
    };
    // This has to match the element in the test skin character for character, since it is the text
    // that gets replaced. The cases also count on useChangedSkin starting from the unchanged
    // description each time: after the first case the element would otherwise be gone.
    const std::string skinProps =
        R"(<common_loadbar-props type="round" range="300" angleStart="90" angleProgress="6"/>)";
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A null props puts nothing in the element's place, which tests a missing element and not
        // one with empty attributes.
        useChangedSkin([&](const std::string& text)
                       { return replaced(text, skinProps, c.props != nullptr ? c.props : ""); });
        auto t = target('H', false);
        const std::string error = loadError(*t.data);
        const std::string prefix = "loader: ";
        // rfind with position 0 asks whether the text starts with the prefix. If so, the prefix is
        // cut off and the rest is wrapped in the loader's wording; otherwise the message is
        // compared as it stands.
        EXPECT_EQ(error,
                  c.error.rfind(prefix, 0) == 0 ? loaderError(c.error.substr(prefix.size())) : c.error);
        if (!c.error.empty())
        {
            // The bar of the new drawing data was never made.
            EXPECT_EQ(t.data->commonTimeBar, nullptr);
            continue;
        }
        ASSERT_NE(t.data->commonTimeBar, nullptr);
        const auto* round = dynamic_cast<const CRoundedTimeBar*>(t.data->commonTimeBar.get());
        EXPECT_EQ(round != nullptr, c.round);
        // The divisor belongs to the round kind. The same skin with a straight bar gives 0, so no
        // warning.
        EXPECT_EQ(t.data->commonTimeBar->warningDivisor, c.round ? 6 : 0);
        // The bar's picture is one cell for a straight bar, two rows for a round one.
        EXPECT_EQ(t.data->commonTimeBar->barImages.rows(), c.round ? 2 : 1);
        if (round != nullptr)
        {
            EXPECT_DOUBLE_EQ(round->range, c.range);
        }
    }
}

TEST_F(TableGraphicsTextsTest, TableBarPiecesNeedTheirPlaceAndTheTimeAFont)
{
    useChangedSkin(
        [](std::string text)
        {
            // Just the places and the font are taken out; the pictures and the time element stay
            // in the description. That separates "has no place" from "is not there", and both must
            // leave the bar's fields at their defaults.
            text = replaced(text, R"(<common_loadbar_bg><pos x="330" y="420"/>)", "<common_loadbar_bg>");
            text = replaced(text, R"(<common_loadbar><pos x="370" y="430"/>)", "<common_loadbar>");
            return replaced(text, R"(<font size="7"/>)", "");
        });
    auto t = target('H', false);
    load(*t.data);
    const Poker::gui::CTimeBar& bar = *t.data->commonTimeBar;
    EXPECT_TRUE(bar.background.isNull());
    EXPECT_EQ(bar.backgroundPosition, CPosition());
    EXPECT_FALSE(bar.barImages.isValid());
    EXPECT_EQ(bar.barPosition, CPosition());
    EXPECT_FALSE(bar.showText);
    EXPECT_EQ(bar.textPosition, CPosition());
}

TEST_F(TableGraphicsTextsTest, PokerTableNeedsItsGridsCombinationAndResults)
{
    // One element is removed at a time, so the error has to name that very element. The skin's
    // other five are present and cannot cause it.
    for (const char* element : {"grid", "opponent_grid", "combination", "chinese-results-1-opponent",
                                "chinese-results-2-opponents", "chinese-results-3-opponents"})
    {
        SCOPED_TRACE(element);
        useChangedSkin([&](const std::string& text) { return withoutElements(text, {element}); });
        auto poker = target('H', true);
        const std::string error = loadError(*poker.data);
        // Only the start of the message is compared, and the whole of it is printed on failure.
        EXPECT_EQ(error.rfind(notFound(std::string("/table/tablegraphics/") + element), 0), 0u) << error;

        // A drawing data of no game family reads none of them.
        auto other = target('H', false);
        EXPECT_EQ(loadError(*other.data), "");
    }
}

TEST_F(TableGraphicsTextsTest, ScreenMarginsShiftTheTextsPopupBarAndInsurance)
{
    // The margins have to be set before the load, which works them into the positions; the loaded
    // data is not moved afterwards by this test.
    form.marginLeft = 10;
    form.marginTop = 5;
    auto t = target('H', true);
    load(*t.data);
    const CTableGraphicsDataBase& d = *t.data;
    // The margins also take 10 and 5 off the screen, which the table's "D" rule takes off the
    // widths and heights of the boxes: the centred texts' anchor points move by half of that.
    EXPECT_EQ(d.tableTexts[kTableInfo].currentPosition.x, 300 + 190 / 2 + 10);
    EXPECT_EQ(d.tableTexts[kPotLabel].currentPosition.y, 285);
    EXPECT_EQ(d.tableTexts[kMessage].currentPosition.x, 250 + 290 / 2 + 10);
    EXPECT_EQ(d.dealerPopupImages[0].point().x, 30);
    EXPECT_EQ(d.dealerPopupTextPositions[0].y, 410);
    EXPECT_EQ(d.commonTimeBar->backgroundPosition.x, 340);
    // This comes to 510, the same as without margins: the box loses 5 of its height, which lifts
    // its lower edge, and the shift of 5 brings it down again.
    EXPECT_EQ(d.commonTimeBar->textPosition.y, 490 + 15 + 5);
    EXPECT_EQ(t.poker().insuranceBackground.point().y, 170);
    EXPECT_EQ(t.poker().insuranceLabel.currentPosition.x, 330);
}

}  // namespace

}  // namespace zad_table_graphics_texts_test
