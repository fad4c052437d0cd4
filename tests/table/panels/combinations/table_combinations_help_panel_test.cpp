// The combinations help panel on the table test skin's "/table_combinations_help_panel": its rows
// by game type, the example pictures with the combination's cards opaque and the others faded,
// the straight's two lines, and how it closes, on both back ends.

#include <QImage>
#include <QtTest/QTest>

#include "scl/form.h"
#include "scl/image.h"
#include "table/graphics/table_graphics_data_base.h"
#include "table/panels/combinations/table_combinations_help_panel.h"
#include "tests/table/panels/combinations/panel_host_support.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_combinations_help_panel_test
{

namespace
{

using namespace insurancetest;
using Poker::forms::ITableCombinationsHelpPanel;

// Opens help panels over a chosen helper while the drawing data stays on the base fixture's table.
// That lets a test vary the game type without touching the card pictures.
class HelpPanelTest : public InsuranceFixture
{
public:
    void SetUp() override
    {
        InsuranceFixture::SetUp();
        m_drawing = std::make_unique<Poker::gui::CTableGraphicsDataBase>(m_helper.get(), false);
        // The large cards: one solid colour per card, 10 × 10 pixels.
        m_drawing->ownFaces = cardMatrix();
        // Cards outside the combination are drawn at half of this, which is the 100 the picture
        // test expects.
        m_drawing->combinationAlpha = 200;
    }
    void TearDown() override
    {
        // The drawing data was built on the base fixture's helper, so it has to go before the base
        // is torn down.
        m_drawing.reset();
        m_other.reset();
        InsuranceFixture::TearDown();
    }
    template <typename HostBase>
    std::unique_ptr<HostDialog<HostBase>> host()
    {
        return paneltest::shownHost<HostBase>(skin());
    }
    // The helper is a parameter because it decides which rows the panel builds. The result is null
    // if the panel was not kept.
    template <typename HostBase>
    ITableCombinationsHelpPanel* open(HostDialog<HostBase>& owner, const Poker::gui::CGameDataHelperBase* helper)
    {
        return paneltest::placedPanel<ITableCombinationsHelpPanel>(
            owner, [&] { return ITableCombinationsHelpPanel::createInstance(owner, helper, m_drawing.get()); });
    }
    // Each call destroys the helper of the call before, so a pointer from here, and a panel made
    // with it, must be finished with before the next call.
    const Poker::gui::CGameDataHelperBase* helperOf(std::int32_t gameType)
    {
        Poker::CTableInfo info = tableInfo();
        info.m_gameType = gameType;
        m_other = std::make_unique<Poker::gui::CGameDataHelper>(info, 0, m_model.get(), false, false);
        return m_other.get();
    }

    std::unique_ptr<Poker::gui::CTableGraphicsDataBase> m_drawing;
    std::unique_ptr<Poker::gui::CGameDataHelper> m_other;
};

// Keeps the order of the rows, so a comparison checks the ranking as well as the set of keys.
std::vector<std::string> keysOf(const ITableCombinationsHelpPanel* panel)
{
    std::vector<std::string> keys;
    for (const auto& row : panel->rows()) keys.push_back(str(row.key));
    return keys;
}

Poker::scl::IWindow& formOf(ITableCombinationsHelpPanel* panel)
{
    return *dynamic_cast<Poker::scl::IWindow*>(panel);
}

const std::string kPrefix = "dlg.table.combinations-help.combination.";

template <typename HostBase>
void showsTenRows(HelpPanelTest& test)
{
    auto owner = test.host<HostBase>();
    ITableCombinationsHelpPanel* panel = test.open(*owner, test.m_helper.get());
    ASSERT_NE(panel, nullptr);
    std::vector<std::string> expected;
    for (const char* letter : {"A", "B", "C", "E", "D", "G", "F", "H", "I", "J"}) expected.push_back(kPrefix + letter);
    EXPECT_EQ(keysOf(panel), expected);
    ASSERT_NE(panel->list(), nullptr);
    EXPECT_EQ(panel->getCellCount(panel->list()), 10);
    // Row 6 takes the other layout because its picture holds two example lines instead of one.
    for (std::int32_t row = 0; row < 10; ++row)
        EXPECT_EQ(str(panel->getCellLayoutName(panel->list(), row, 0)), row == 6 ? "cell-2" : "cell-1") << row;
    Poker::scl::CTouchedListViewCellData cell;
    // The cell data gets its items from the layout first; fillCell() then sets the text and
    // picture of those items, so the order matters.
    Poker::scl::ITouchedListView::prepareCellData(panel->list()->findCellLayout("cell-1"), false, cell);
    panel->fillCell(panel->list(), 8, 0, false, cell);
    EXPECT_EQ(str(cell.item("leftText")->text), "One pair");
    EXPECT_FALSE(cell.item("rightImage")->image.isNull());
    spinFor(500);
    keepPicture(owner->grabbed(), std::string("combinations_help_") + (owner->kind() == 0 ? "widgets" : "quick"));
}

TEST_F(HelpPanelTest, AHoldemTableShowsTenRowsInRankingOrderWidgets)
{
    showsTenRows<Poker::gui::CWidgetPokerDialog>(*this);
}

TEST_F(HelpPanelTest, AHoldemTableShowsTenRowsInRankingOrderQuick)
{
    showsTenRows<Poker::gui::CQuickPokerDialog>(*this);
}

TEST_F(HelpPanelTest, ChineseRummyAndDrawLowballTablesShowNoRows)
{
    auto owner = host<Poker::gui::CWidgetPokerDialog>();
    for (std::int32_t type : {'N', 'F', 'U', 'I', 'L', 'M', 'A', 'V', 'W', 'D', '^', 'B', 'E', 'C', 'R', '#', 'O'})
    {
        SCOPED_TRACE(static_cast<char>(type));
        // The first fourteen types in the loop must give no rows; the last three, 'R', '#' and
        // 'O', must give all ten.
        const bool none = std::string("NFUILMAVWD^BEC").find(static_cast<char>(type)) != std::string::npos;
        // The rows alone: the panel is not placed.
        std::unique_ptr<ITableCombinationsHelpPanel> panel(
            ITableCombinationsHelpPanel::createInstance(*owner, helperOf(type), m_drawing.get()));
        ASSERT_NE(panel, nullptr);
        // Called by hand because this panel was never shown; the placed panels in the other tests
        // have their rows without it. The panel dies at the end of each pass, before helperOf()
        // replaces its helper.
        panel->buildRows();
        EXPECT_EQ(panel->rows().size(), none ? 0u : 10u);
    }
}

// The pixel at the middle of the card drawn at place `index` of line `line`.
QColor cardPixel(const QImage& image, std::size_t index, std::int32_t line, std::int32_t w, std::int32_t gap,
                 std::int32_t h)
{
    const int x = static_cast<int>(index) * (w + gap) + w / 2;
    const int y = (gap + 1) / 2 + line * (gap + h) + h / 2;
    return image.pixelColor(x, y);
}

TEST_F(HelpPanelTest, TheCombinationsCardsAreOpaqueAndTheOthersFadedToHalfTheTableAlpha)
{
    auto owner = host<Poker::gui::CWidgetPokerDialog>();
    ITableCombinationsHelpPanel* panel = open(*owner, m_helper.get());
    ASSERT_NE(panel, nullptr);
    const Poker::scl::CTouchedListViewSubCell& one = panel->list()->findCellLayout("cell-1");
    // cell-1's picture is 32 high: cards of 10 become 32 × 32, the gap of 1 becomes 3.
    const QImage pair = panel->rowPicture(8, one).pixmap().toImage();
    // One gap is added to the height, but just the four gaps between cards to the width: 35 high
    // and 172 wide.
    ASSERT_EQ(pair.height(), 3 + 32);
    ASSERT_EQ(pair.width(), 5 * 32 + 4 * 3);
    keepPicture(pair, "combinations_help_pair");
    const Poker::CPokerCombination& example = panel->rows()[8].examples.front();
    // The picture follows the order of displayCards(), so index i here is also the place of the
    // card in the picture.
    const std::vector<std::int32_t> shown = example.displayCards();
    ASSERT_EQ(shown.size(), 5u);
    int opaque = 0;
    for (std::size_t i = 0; i < shown.size(); ++i)
    {
        const QColor pixel = cardPixel(pair, i, 0, 32, 3, 32);
        const QColor card = cardColour(shown[i]);
        // Codes are rank times 4 plus suit with the deuce as rank 0, so rank 4 is the six.
        const bool inPair = shown[i] == 4 * 4 + 0 || shown[i] == 4 * 4 + 1;  // 6c, 6d
        SCOPED_TRACE(shown[i]);
        // Half of 200, as the painter rounds it.
        EXPECT_NEAR(pixel.alpha(), inPair ? 255 : 100, 1);
        // The colour must survive the fading, so a card drawn in the wrong place is noticed as
        // well as a wrong alpha. The margin of 2 leaves room for rounding.
        EXPECT_NEAR(pixel.red(), card.red(), 2);
        EXPECT_NEAR(pixel.green(), card.green(), 2);
        opaque += inPair ? 1 : 0;
    }
    // Without this count the loop would also pass if neither six were among the five cards shown
    // and all of them were faded.
    EXPECT_EQ(opaque, 2);

    // The straight: two lines of five in one picture; each line's cards are opaque where the
    // evaluator counts them in that example's combination.
    const Poker::scl::CTouchedListViewSubCell& two = panel->list()->findCellLayout("cell-2");
    const QImage straight = panel->rowPicture(6, two).pixmap().toImage();
    keepPicture(straight, "combinations_help_straight");
    // 68 / 2 = 34 high cards, gap round(1 × 3.4) = 3.
    ASSERT_EQ(straight.height(), 2 * (3 + 34));
    ASSERT_EQ(panel->rows()[6].examples.size(), 2u);
    for (std::int32_t line = 0; line < 2; ++line)
    {
        // The expected alpha comes from the example itself, so the second line may mix opaque and
        // faded cards without the test naming them.
        const Poker::CPokerCombination& hand = panel->rows()[6].examples[static_cast<std::size_t>(line)];
        const std::vector<std::int32_t> cards = hand.displayCards();
        ASSERT_EQ(cards.size(), 5u);
        for (std::size_t i = 0; i < 5; ++i)
        {
            const QColor pixel = cardPixel(straight, i, line, 34, 3, 34);
            EXPECT_NEAR(pixel.alpha(), hand.combinationCards().contains(cards[i]) ? 255 : 100, 1) << line << i;
            EXPECT_NEAR(pixel.blue(), cardColour(cards[i]).blue(), 2);
        }
    }
    // The first line is a straight: all five opaque.
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(cardPixel(straight, i, 0, 34, 3, 34).alpha(), 255);
}

// Three separate causes of a null picture: no card faces, a cell without a size, and a row number
// past the end.
TEST_F(HelpPanelTest, CardPicturesOfNoSizeGiveNoPicture)
{
    auto owner = host<Poker::gui::CWidgetPokerDialog>();
    // Emptied before the panel opens, so opening and showing it must also cope with having no card
    // faces.
    m_drawing->ownFaces = Poker::scl::CImageList();
    ITableCombinationsHelpPanel* panel = open(*owner, m_helper.get());
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->rowPicture(0, panel->list()->findCellLayout("cell-1")).isNull());
    Poker::scl::CTouchedListViewSubCell flat;
    // The faces are put back so that the null below can come just from the cell, and the one after
    // it just from row 99 of ten.
    m_drawing->ownFaces = cardMatrix();
    EXPECT_TRUE(panel->rowPicture(0, flat).isNull());
    EXPECT_TRUE(panel->rowPicture(99, panel->list()->findCellLayout("cell-1")).isNull());
}

// Each block has its own host, because a panel that has begun hiding cannot be used to test a
// second way of closing.
TEST_F(HelpPanelTest, APressInsideTheTextDoesNothingOutsideItClosesWithZeroTheButtonWithMinusOne)
{
    {
        auto owner = host<Poker::gui::CWidgetPokerDialog>();
        ITableCombinationsHelpPanel* panel = open(*owner, m_helper.get());
        ASSERT_NE(panel, nullptr);
        // The form's object is a QWidget on this back end, which is what QTest::mouseClick needs
        // here. The Quick block calls onClick() instead of sending a mouse event.
        auto* widget = dynamic_cast<QWidget*>(formOf(panel).object());
        ASSERT_NE(widget, nullptr);
        // The press inside the text comes first, while hiding is still false; after the press
        // outside, the flag could no longer show that this one did nothing.
        QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(100, 100));
        EXPECT_FALSE(dynamic_cast<Poker::gui::IPokerPanel*>(panel)->hiding);
        QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(20, 500));
        EXPECT_TRUE(dynamic_cast<Poker::gui::IPokerPanel*>(panel)->hiding);
        EXPECT_EQ(dynamic_cast<Poker::scl::IForm*>(panel)->modalResult(), 0);
    }
    {
        auto owner = host<Poker::gui::CQuickPokerDialog>();
        ITableCombinationsHelpPanel* panel = open(*owner, m_helper.get());
        ASSERT_NE(panel, nullptr);
        panel->onClick(panel->closeButton());
        // The result tells the two ways of closing apart: -1 for the button, 0 for a press outside
        // the text.
        EXPECT_EQ(dynamic_cast<Poker::scl::IForm*>(panel)->modalResult(), -1);
    }
}

}  // namespace

}  // namespace zad_table_combinations_help_panel_test
