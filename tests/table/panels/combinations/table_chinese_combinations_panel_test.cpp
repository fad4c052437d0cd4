// The Chinese-poker combinations panel on the table test skin: which buttons the unplaced cards
// enable, the selection walking through a kind's combinations, a broken game state, and the
// panel hiding itself when nothing is left to arrange, on both back ends.

#include <QtTest/QTest>

#include "protocol/records/cards_set.h"
#include "scl/form.h"
#include "table/graphics/table_graphics_data.h"
#include "table/panels/combinations/table_chinese_combinations_panel.h"
#include "tests/table/panels/combinations/panel_host_support.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_chinese_combinations_panel_test
{

namespace
{

using namespace insurancetest;
using Poker::forms::ITableChineseCombinationsPanel;

// "7h 7d" as codes (rank × 4 + suit; suits c, d, h, s).
std::vector<std::int32_t> cards(const std::string& text)
{
    // The place in each string is the number used, so "7h" is 5 * 4 + 2 = 22 and "2c" is 0.
    // Letters outside these strings have no valid code, so the text must be well formed.
    const std::string ranks = "23456789TJQKA";
    const std::string suits = "cdhs";
    std::vector<std::int32_t> codes;
    // Each card takes two letters and a space, hence the step of 3. Writing i + 1 < size rather
    // than i < size - 1 keeps an empty text from wrapping the unsigned size, so "" gives no cards.
    for (std::size_t i = 0; i + 1 < text.size(); i += 3)
        codes.push_back(static_cast<std::int32_t>(ranks.find(text[i]) * 4 + suits.find(text[i + 1])));
    return codes;
}

// Keeps a helper and drawing data of its own, since the game type and the seat's flags differ
// between tests. Panels receive raw pointers to both, so these objects have to outlive any use of
// the panel.
class ChineseCombinationsTest : public InsuranceFixture
{
public:
    void SetUp() override
    {
        // The base comes first because useTable() builds on its table info and model.
        InsuranceFixture::SetUp();
        useTable('N');
    }
    void TearDown() override
    {
        // Reverse order of construction: the drawing data was built on m_chinese, and m_chinese on
        // the base fixture's model.
        m_drawing.reset();
        m_chinese.reset();
        InsuranceFixture::TearDown();
    }
    // Swaps in a new helper and new drawing data. A panel opened earlier was given the old
    // pointers, so call this before open() for any panel the test goes on to use.
    void useTable(std::int32_t gameType, bool seatArranging = true)
    {
        // Dropped before m_chinese is replaced below, because it was built on the old helper.
        m_drawing.reset();
        Poker::CTableInfo info = tableInfo();
        info.m_gameType = gameType;
        m_chinese = std::make_unique<Poker::gui::CGameDataHelper>(info, 0, m_model.get(), false, false);
        Poker::CClientGameState state(6);
        state.gameType = gameType;
        state.clientIdx = 1;
        state.seats[1].id = 501;
        state.seats[1].nk = "alice";
        // This bit on the client's own seat, seat 1, is all that seatArranging changes; the
        // open-face test depends on it.
        if (seatArranging)
            state.seats[1].flags |= 0x00400000;
        m_chinese->setGameState(std::make_shared<Poker::CClientGameState>(state));
        m_drawing = std::make_unique<Poker::gui::CTableGraphicsData>(m_chinese.get(), false);
    }
    template <typename HostBase>
    std::unique_ptr<HostDialog<HostBase>> host()
    {
        return paneltest::shownHost<HostBase>(skin());
    }
    // Returns a raw pointer, null if the panel was not kept, so each test checks it first. The
    // callback captures the fixture and counts the redraws the panel asks for.
    template <typename HostBase>
    ITableChineseCombinationsPanel* open(HostDialog<HostBase>& owner)
    {
        return paneltest::placedPanel<ITableChineseCombinationsPanel>(owner, [&] {
            return Poker::forms::createTableChineseCombinationsPanel(owner, m_chinese.get(), m_drawing.get(),
                                                                     [this] { ++redraws; });
        });
    }
    // Replaces the whole hand row without telling the panel; the tests then call
    // collectCombinations() or updateCaption() to make it look again.
    void unplaced(const std::string& text) { m_drawing->rows[Poker::gui::CTableGraphicsData::kHandRow] = cards(text); }

    std::unique_ptr<Poker::gui::CGameDataHelper> m_chinese;
    std::unique_ptr<Poker::gui::CTableGraphicsData> m_drawing;
    int redraws = 0;
};

// Kind k lands at index k - 1. A missing button reads as disabled, so this alone cannot tell the
// two apart; pairAndTwoPair() checks separately that all nine exist.
std::vector<bool> enabledButtons(ITableChineseCombinationsPanel* panel)
{
    std::vector<bool> enabled;
    for (std::int32_t kind = 1; kind <= 9; ++kind)
    {
        Poker::scl::IButton* button = panel->combinationButton(kind);
        enabled.push_back(button != nullptr && button->buttonWindow()->isEnabled());
    }
    return enabled;
}

std::set<std::int32_t> selected(const Poker::gui::CTableGraphicsData& drawing)
{
    return drawing.selectedCardsSet();
}

// A free template because a TEST_F body cannot be one. It returns void, as the ASSERT macros need,
// and a failed ASSERT leaves just this function.
template <typename HostBase>
void pairAndTwoPair(ChineseCombinationsTest& test)
{
    auto owner = test.host<HostBase>();
    ITableChineseCombinationsPanel* panel = test.open(*owner);
    ASSERT_NE(panel, nullptr);
    for (std::int32_t kind = 1; kind <= 9; ++kind)
    {
        Poker::scl::IButton* button = panel->combinationButton(kind);
        ASSERT_NE(button, nullptr) << kind;
        // Ids run from 12101 for kind 1 to 12109 for kind 9.
        EXPECT_EQ(button->buttonWindow()->controlId(), 12100 + kind);
    }
    // Two sevens, two kings and a lone deuce: enough for kinds 1 and 2, at indexes 0 and 1, and
    // for none of the other seven.
    test.unplaced("7h 7d Ks Kd 2c");
    panel->collectCombinations();
    panel->updateButtons();
    EXPECT_EQ(enabledButtons(panel), (std::vector<bool>{true, true, false, false, false, false, false, false, false}));
    spinFor(400);
    keepPicture(owner->grabbed(), std::string("chinese_combinations_") + (owner->kind() == 0 ? "widgets" : "quick"));
}

TEST_F(ChineseCombinationsTest, SevensAndKingsEnablePairAndTwoPairOnlyWidgets)
{
    pairAndTwoPair<Poker::gui::CWidgetPokerDialog>(*this);
}

TEST_F(ChineseCombinationsTest, SevensAndKingsEnablePairAndTwoPairOnlyQuick)
{
    pairAndTwoPair<Poker::gui::CQuickPokerDialog>(*this);
}

TEST_F(ChineseCombinationsTest, PairClicksWalkFromTheStrongestToTheWeakestAndRoundAgain)
{
    auto owner = host<Poker::gui::CWidgetPokerDialog>();
    ITableChineseCombinationsPanel* panel = open(*owner);
    ASSERT_NE(panel, nullptr);
    unplaced("7h 7d Ks Kd 2c 2h");
    panel->collectCombinations();
    Poker::scl::IButton* pair = panel->combinationButton(1);
    // As codes: kings 47 and 45, sevens 22 and 21, deuces 0 and 2. Sets are compared, so the order
    // of the two cards in a pair does not matter.
    const std::vector<std::set<std::int32_t>> expected = {
        {cards("Ks")[0], cards("Kd")[0]}, {cards("7h")[0], cards("7d")[0]}, {cards("2c")[0], cards("2h")[0]}};
    // The second round proves the wrap: the fourth click must select the kings again after the
    // third chose the deuces.
    for (int round = 0; round < 2; ++round)
        for (const auto& cardsOfPair : expected)
        {
            panel->onClick(pair);
            EXPECT_EQ(selected(*m_drawing), cardsOfPair);
        }
    // Two rounds of three clicks, one redraw each. Opening the panel and collecting the
    // combinations add none to the count.
    EXPECT_EQ(redraws, 6);
    // A new collection starts again at the strongest.
    panel->collectCombinations();
    panel->onClick(pair);
    EXPECT_EQ(selected(*m_drawing), expected[0]);
    // A kind without combinations only clears the selection.
    panel->onClick(panel->combinationButton(7));
    EXPECT_TRUE(selected(*m_drawing).empty());
}

TEST_F(ChineseCombinationsTest, OneCardEnablesNothingAndNineteenCardsAreABrokenStateThatEnablesNothing)
{
    auto owner = host<Poker::gui::CWidgetPokerDialog>();
    ITableChineseCombinationsPanel* panel = open(*owner);
    ASSERT_NE(panel, nullptr);
    unplaced("7h 7d");
    panel->collectCombinations();
    panel->updateButtons();
    // Shows the pair button enabled first, so the disabled buttons below are a real change and not
    // the starting state.
    ASSERT_TRUE(enabledButtons(panel)[0]);
    unplaced("7h");
    panel->collectCombinations();
    panel->updateButtons();
    EXPECT_TRUE(panel->combinations().empty());
    EXPECT_EQ(enabledButtons(panel), std::vector<bool>(9, false));
    // Codes 0 to 18 hold plenty of pairs, 0 to 3 being the four deuces, so an empty result here
    // comes from the number of cards and not from a lack of combinations.
    std::vector<std::int32_t> nineteen;
    for (std::int32_t code = 0; code < 19; ++code) nineteen.push_back(code);
    m_drawing->rows[Poker::gui::CTableGraphicsData::kHandRow] = nineteen;
    EXPECT_NO_THROW(panel->collectCombinations());
    panel->updateButtons();
    EXPECT_TRUE(panel->combinations().empty());
    EXPECT_EQ(enabledButtons(panel), std::vector<bool>(9, false));
}

TEST_F(ChineseCombinationsTest, AnOpenFaceTableWithoutTheArrangingSeatChangesNothing)
{
    // Replaces the 'N' table from SetUp() before the panel is opened, so the panel is built on the
    // open-face helper.
    useTable('F', false);
    auto owner = host<Poker::gui::CWidgetPokerDialog>();
    ITableChineseCombinationsPanel* panel = open(*owner);
    ASSERT_NE(panel, nullptr);
    unplaced("7h 7d Ks Kd 2c");
    panel->collectCombinations();
    EXPECT_TRUE(panel->combinations().empty());
    useTable('F', true);
    // Asks the free function directly: with the seat bit set the same game type may arrange, and a
    // null helper gives false.
    EXPECT_TRUE(Poker::forms::canArrangeChineseCards(m_chinese.get()));
    EXPECT_FALSE(Poker::forms::canArrangeChineseCards(nullptr));
}

TEST_F(ChineseCombinationsTest, NothingLeftToArrangeHidesThePanel)
{
    auto owner = host<Poker::gui::CWidgetPokerDialog>();
    ITableChineseCombinationsPanel* panel = open(*owner);
    ASSERT_NE(panel, nullptr);
    auto* pokerPanel = dynamic_cast<Poker::gui::IPokerPanel*>(panel);
    spinFor(400);
    unplaced("7h 7d");
    // updateCaption() is where the panel decides whether to stay. With a pair in the hand row it
    // does; with the row emptied below, the same call hides it.
    dynamic_cast<Poker::gui::IPokerDialog*>(panel)->updateCaption();
    EXPECT_FALSE(pokerPanel->hiding);
    unplaced("");
    dynamic_cast<Poker::gui::IPokerDialog*>(panel)->updateCaption();
    EXPECT_TRUE(pokerPanel->hiding);
    // The hide button hides too, and shows its text only when its node asks for it.
    EXPECT_EQ(str(panel->hideButton()->buttonWindow()->text()), "Hide");
}

}  // namespace

}  // namespace zad_table_chinese_combinations_panel_test
