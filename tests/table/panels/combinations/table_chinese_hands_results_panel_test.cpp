// The Chinese-poker hands results panel on the table test skin: the rows and texts while a hand
// of the batch is played and after it, the colours of the points, the headers, and switching
// between the collapsed and the expanded node, on both back ends.

#include "protocol/gamestate/client_game_state.h"
#include "gui/skin_color.h"
#include "scl/form.h"
#include "table/panels/combinations/table_chinese_hands_results_panel.h"
#include "tests/table/panels/combinations/panel_host_support.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_chinese_hands_results_panel_test
{

namespace
{

using namespace insurancetest;
using Poker::forms::ITableChineseHandsResultsPanel;

class ResultsPanelTest : public InsuranceFixture
{
public:
    template <typename HostBase>
    std::unique_ptr<HostDialog<HostBase>> host()
    {
        return paneltest::shownHost<HostBase>(skin());
    }
    template <typename HostBase>
    ITableChineseHandsResultsPanel* open(HostDialog<HostBase>& owner)
    {
        return paneltest::placedPanel<ITableChineseHandsResultsPanel>(
            owner, [&] { return ITableChineseHandsResultsPanel::create(owner, m_helper.get()); });
    }
    // Seats 0 (ann, 11), 2 (ben, 12) and 4 (cid, 13) play; hand h scored ann +h, ben -h, cid 0.
    void batch(std::uint32_t current, std::int32_t tableState, std::uint32_t count = 5)
    {
        Poker::CClientGameState state(6);
        state.gameType = 'N';
        state.tableState = tableState;
        state.chineseBatchCount = count;
        state.chineseBatchIndex = current;
        const char* names[] = {"ann", "ben", "cid"};
        for (std::uint32_t i = 0; i < 3; ++i)
        {
            state.seats[i * 2].id = 11 + i;
            state.seats[i * 2].nk = names[i];
            state.seats[i * 2].flags |= 0x2;
        }
        for (std::int32_t hand = 1; hand <= 9; ++hand)
        {
            Poker::CChineseHandResults results(hand);
            results.scores = {{11u, hand}, {12u, -hand}, {13u, 0}};
            state.handResults.push_back(results);
        }
        m_helper->setGameState(std::make_shared<Poker::CClientGameState>(state));
    }
};

struct Cell
{
    std::string text;
    std::uint32_t color;
};

Cell cellOf(ITableChineseHandsResultsPanel* panel, std::int32_t row, std::int32_t column)
{
    Poker::scl::CTouchedListViewCellData data;
    Poker::scl::ITouchedListView::prepareCellData(panel->resultsList()->findCellLayout(""), false, data);
    const std::uint32_t before = data.item("leftText")->color;
    panel->fillCell(panel->resultsList(), row, column, false, data);
    const auto* item = data.item("leftText");
    return Cell{str(item->text), item->color == before ? 0u : item->color};
}

std::string headerOf(ITableChineseHandsResultsPanel* panel, std::int32_t column)
{
    Poker::scl::CTouchedListViewHeaderCellData data;
    panel->fillHeaderCell(panel->resultsList(), column, data);
    return str(data.item("text")->text);
}

template <typename HostBase>
void collapsedRow(ResultsPanelTest& test)
{
    auto owner = test.host<HostBase>();
    ITableChineseHandsResultsPanel* panel = test.open(*owner);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(str(dynamic_cast<Poker::gui::IPokerDialog*>(panel)->getSkinNodeName()), "/table_chinese_hands_results");
    EXPECT_EQ(panel->resultsList()->listWindow()->controlId(), 18001);
    EXPECT_EQ(panel->expandButton()->buttonWindow()->controlId(), 18002);
    EXPECT_EQ(str(panel->expandButton()->buttonWindow()->text()), "More");
    // Hand 3 is played: the row shows hand 2 (ann +2 green, ben -2 red, cid +0 uncoloured).
    test.batch(3, 1);
    EXPECT_EQ(panel->getSubCellCount(panel->resultsList()), 3);
    EXPECT_EQ(panel->getCellCount(panel->resultsList()), 3);
    EXPECT_EQ(cellOf(panel, 0, 0).text, "+2");
    EXPECT_EQ(cellOf(panel, 0, 0).color, 0xFF00FF00u);
    EXPECT_EQ(cellOf(panel, 0, 1).text, "-2");
    EXPECT_EQ(cellOf(panel, 0, 1).color, 0xFF0000FFu);
    EXPECT_EQ(cellOf(panel, 0, 2).text, "+0");
    EXPECT_EQ(cellOf(panel, 0, 2).color, 0u);
    // Hand 3 over: its own results.
    test.batch(3, 3);
    EXPECT_EQ(cellOf(panel, 0, 0).text, "+3");
    // The batch's first hand while it is played: nothing to show yet (the test skin's none-value).
    test.batch(1, 1);
    for (std::int32_t column = 0; column < 3; ++column) EXPECT_EQ(cellOf(panel, 0, column).text, "none");
    EXPECT_EQ(headerOf(panel, 0), "ann");
    EXPECT_EQ(headerOf(panel, 2), "cid");
    // A column without a seat in the hand.
    EXPECT_EQ(headerOf(panel, 3), "Player 3");
    test.batch(2, 3);
    panel->refreshList();
    spinFor(300);
    keepPicture(owner->grabbed(), std::string("chinese_results_") + (owner->kind() == 0 ? "widgets" : "quick"));
}

TEST_F(ResultsPanelTest, CollapsedOneRowOfTheLatestKnownHandWidgets)
{
    collapsedRow<Poker::gui::CWidgetPokerDialog>(*this);
}

TEST_F(ResultsPanelTest, CollapsedOneRowOfTheLatestKnownHandQuick)
{
    collapsedRow<Poker::gui::CQuickPokerDialog>(*this);
}

TEST_F(ResultsPanelTest, ExpandedARowPerHandWithTheSkinsColours)
{
    auto owner = host<Poker::gui::CWidgetPokerDialog>();
    ITableChineseHandsResultsPanel* panel = open(*owner);
    ASSERT_NE(panel, nullptr);
    panel->onClick(panel->expandButton());
    // Deferred: the click only posts the switch.
    EXPECT_FALSE(panel->expanded());
    ASSERT_TRUE(spinUntil([panel] { return panel->expanded(); }));
    EXPECT_EQ(str(dynamic_cast<Poker::gui::IPokerDialog*>(panel)->getSkinNodeName()),
              "/table_chinese_hands_results_expanded");
    // The expanded node's colours: a positive one of its own, a negative one that does not parse.
    EXPECT_EQ(panel->positiveColor(), Poker::gui::parseSkinColor("#2080FF"));
    EXPECT_EQ(panel->negativeColor(), 0xFF0000FFu);
    EXPECT_EQ(str(panel->expandButton()->buttonWindow()->text()), "Less");
    batch(5, 1);
    EXPECT_EQ(panel->getSubCellCount(panel->resultsList()), 4);
    struct Case
    {
        std::uint32_t current;
        std::int32_t tableState;
        std::int32_t rows;
    };
    // Hand 5 played: hands 1 to 4; over: five rows; a hand number beyond the batch of 5: five.
    for (const Case& c : {Case{5, 1, 4}, Case{5, 3, 5}, Case{9, 3, 5}, Case{1, 1, 0}})
    {
        batch(c.current, c.tableState);
        EXPECT_EQ(panel->getCellCount(panel->resultsList()), c.rows * 4) << c.current;
    }
    batch(5, 1);
    EXPECT_EQ(cellOf(panel, 3, 0).text, "4");
    EXPECT_EQ(cellOf(panel, 3, 1).text, "+4");
    EXPECT_EQ(cellOf(panel, 3, 1).color, panel->positiveColor());
    EXPECT_EQ(cellOf(panel, 3, 2).text, "-4");
    EXPECT_EQ(headerOf(panel, 0), "Hand");
    EXPECT_EQ(headerOf(panel, 1), "ann");
    panel->refreshList();
    spinFor(300);
    keepPicture(owner->grabbed(), "chinese_results_expanded");
}

}  // namespace

}  // namespace zad_table_chinese_hands_results_panel_test
