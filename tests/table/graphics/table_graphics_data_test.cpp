// The poker table's drawing data: the open-face Chinese rows placed by click, drag and
// automatically against the server's parts, the seen cards, the pot stacks and the pot row, and
// the marking of combination cards.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "protocol/gamestate/client_game_state.h"
#include "table/gamedata/game_data_helper.h"
#include "table/graphics/table_graphics_data.h"
#include "tests/support/hand_builder.h"
#include "tests/support/table_graphics_fixture.h"
#include "tests/table/graphics/table_graphics_test_support.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_graphics_data_test
{

namespace
{

using Poker::CBaseSeat;
using Poker::CCardsSet;
using Poker::CClientGameState;
using Poker::CTableInfoPermanent;
using Poker::gui::CGameDataHelper;
using Poker::gui::CTableGraphicsData;
using Rows = std::array<std::vector<std::int32_t>, 4>;
using zad::test::handCardCode;

std::vector<std::int32_t> cards(const std::vector<std::string>& texts)
{
    std::vector<std::int32_t> out;
    for (const auto& t : texts) out.push_back(handCardCode(t));
    return out;
}

CCardsSet withParts(const std::vector<std::int32_t>& codes, const std::vector<std::int32_t>& parts)
{
    CCardsSet set(codes);
    for (std::int32_t p : parts) set.addPart(p);
    return set;
}

CTableInfoPermanent description(std::int32_t gameType, std::uint32_t seats)
{
    CTableInfoPermanent info;
    info.m_id = 78;
    info.m_gameType = gameType;
    info.m_seats = seats;
    info.m_blinds = {5, 10};
    return info;
}

// Rows of the client at seat 0 (own anchor (400, 430), cards 20 x 28, capacities 3, 5, 5): the
// front row at (370, 430) 60 wide, the middle at (350, 458) and the back at (350, 486), 100
// wide. The hand row starts at (300, 530), one card every 20.
struct ChineseTable
{
    explicit ChineseTable(std::int32_t gameType = 'F')
        : helper(description(gameType, 4), 0, nullptr, false, false), state(std::make_shared<CClientGameState>(4))
    {
        tablegraphicstest::ensureApplication();
        state->gameType = gameType;
        state->tableState = 1;
        state->clientIdx = 0;
        state->seats[0].id = 100;
        state->seats[0].flags = CBaseSeat::kInHand;
        helper.setGameState(state);
        data = std::make_unique<CTableGraphicsData>(&helper, false);
        zad::test::fillTenSeatLayout(*data);
        data->handRowPosition = Poker::scl::CPosition(300, 530, 0, 0);
    }

    // The server's list of the client's cards; then the step's sync.
    bool serve(const CCardsSet& list)
    {
        state->seats[0].cards = list;
        helper.setGameState(state);
        return data->onClientCardsChanged();
    }

    static QPoint handCard(std::int32_t k) { return QPoint(305 + 20 * k, 540); }
    static QPoint rowPoint(std::int32_t row) { return QPoint(400, 440 + 28 * row); }
    void drag(std::int32_t code, QPoint to)
    {
        data->startCardDrag(code, QPoint());
        data->dropCardAt(to);
    }

    CGameDataHelper helper;
    std::shared_ptr<CClientGameState> state;
    std::unique_ptr<CTableGraphicsData> data;
};

TEST(TableGraphicsDataTest, AChineseHandIsPlacedByClicksDragsAndTheServer)
{
    ChineseTable t;
    CTableGraphicsData& d = *t.data;
    const std::vector<std::int32_t> dealt = cards({"Ac", "2d", "7h", "Ts", "4d"});
    ASSERT_TRUE(t.serve(CCardsSet(dealt)));
    EXPECT_EQ(d.rows, (Rows{{{}, {}, {}, dealt}}));
    EXPECT_FALSE(t.serve(CCardsSet(dealt)));  // nothing new

    // A click selects the hand card under it; autoPlaceCard fills the back row first.
    EXPECT_EQ(d.handCardAt(ChineseTable::handCard(2), nullptr), handCardCode("7h"));
    EXPECT_TRUE(d.toggleCardAt(ChineseTable::handCard(0), 5));
    EXPECT_TRUE(d.isCardSelected(handCardCode("Ac")));
    d.autoPlaceCard(handCardCode("Ac"));
    EXPECT_EQ(d.rows[2], cards({"Ac"}));
    EXPECT_FALSE(d.hasSelectedCards());

    // Drags onto the front row until it is full; a drop on a full row leaves the card in the hand.
    EXPECT_EQ(d.rowAt(ChineseTable::rowPoint(0)), 0);
    EXPECT_EQ(d.rowAt(QPoint(355, 440)), -1);  // beside the narrower front row
    t.drag(handCardCode("2d"), ChineseTable::rowPoint(0));
    t.drag(handCardCode("7h"), ChineseTable::rowPoint(0));
    t.drag(handCardCode("Ts"), ChineseTable::rowPoint(0));
    EXPECT_EQ(d.rows[0], cards({"2d", "7h", "Ts"}));  // by code
    t.drag(handCardCode("4d"), ChineseTable::rowPoint(0));
    EXPECT_EQ(d.rows[0].size(), 3u);
    EXPECT_EQ(d.rows[3], cards({"4d"}));
    EXPECT_EQ(d.draggedCard, -1);
    QRect cell;
    EXPECT_EQ(d.rowCellAt(QPoint(395, 440), &cell), handCardCode("7h"));
    EXPECT_EQ(cell, QRect(390, 430, 20, 28));
    EXPECT_EQ(d.rowCellAt(QPoint(420, 495), nullptr), -1);  // an empty cell of the back row

    // A row card dropped outside every row returns to the hand after the others, in game order.
    t.drag(handCardCode("7h"), QPoint(10, 10));
    EXPECT_EQ(d.rows[0], cards({"2d", "Ts"}));
    EXPECT_EQ(d.rows[3], cards({"7h", "4d"}));
    // A row card dragged onto another row moves there.
    t.drag(handCardCode("Ts"), ChineseTable::rowPoint(1));
    EXPECT_EQ(d.rows[0], cards({"2d"}));
    EXPECT_EQ(d.rows[1], cards({"Ts"}));

    // Positions in the client's list of each row's new cards, -1 after rows 0 and 1.
    EXPECT_EQ(d.newPlacementList(), (std::vector<std::int32_t>{1, -1, 3, -1, 0}));
    EXPECT_EQ(d.rowsAsCardSet().parts(), (std::vector<std::int32_t>{1, 1, 1}));
    EXPECT_TRUE(d.rowHasNewCards(0));
    EXPECT_FALSE(d.rowHasNewCards(3));

    // The client's own arrangement confirmed as it stands changes nothing.
    EXPECT_FALSE(t.serve(withParts(cards({"2d", "Ts", "Ac", "7h", "4d"}), {1, 1, 1})));
    // The server confirms another arrangement: all four rows follow its parts.
    const CCardsSet confirmed = withParts(cards({"7h", "Ts", "Ac", "2d", "4d"}), {1, 1, 1});
    EXPECT_TRUE(t.serve(confirmed));
    EXPECT_EQ(d.rows, (Rows{{cards({"7h"}), cards({"Ts"}), cards({"Ac"}), cards({"2d", "4d"})}}));
    EXPECT_FALSE(t.serve(confirmed));
    EXPECT_FALSE(d.rowHasNewCards(0));
    EXPECT_EQ(d.newPlacementList(), (std::vector<std::int32_t>{-1, -1}));

    // clearRow returns only the new cards.
    EXPECT_TRUE(d.placeCardInRow(handCardCode("2d"), 0));
    EXPECT_EQ(d.rows[0], cards({"2d", "7h"}));
    EXPECT_EQ(d.newPlacementList(), (std::vector<std::int32_t>{3, -1, -1}));
    d.clearRow(0);
    EXPECT_EQ(d.rows[0], cards({"7h"}));
    EXPECT_EQ(d.rows[3], cards({"2d", "4d"}));
}

TEST(TableGraphicsDataTest, AutoPlacingFillsBackThenMiddleThenFront)
{
    ChineseTable t;
    CTableGraphicsData& d = *t.data;
    std::vector<std::int32_t> thirteen;
    for (std::int32_t c = 0; c < 14; ++c) thirteen.push_back(c * 3);
    t.serve(CCardsSet(thirteen));
    for (std::int32_t i = 0; i < 13; ++i) d.autoPlaceCard(thirteen[static_cast<std::size_t>(i)]);
    EXPECT_EQ(d.rows[2].size(), 5u);
    EXPECT_EQ(d.rows[1].size(), 5u);
    EXPECT_EQ(d.rows[0].size(), 3u);
    EXPECT_EQ(d.rows[0], (std::vector<std::int32_t>{30, 33, 36}));
    // All rows full: nothing changes.
    d.autoPlaceCard(39);
    EXPECT_EQ(d.rows[3], (std::vector<std::int32_t>{39}));
    EXPECT_EQ(d.placedCount(), 13);
    EXPECT_EQ(d.cardCount(), 14);
    // A card that is not in the hand is not placed.
    d.clearRows();
    EXPECT_FALSE(d.placeCardInRow(39, 2));
    EXPECT_FALSE(d.placeCardInRow(39, 5));
}

TEST(TableGraphicsDataTest, TheHandSortsBySuitByCodeOrInGameOrder)
{
    struct Case
    {
        std::int32_t mode;
        std::vector<std::string> expected;
    };
    const std::vector<std::string> dealt = {"Ac", "2d", "7h", "Ts", "4d"};
    for (const Case& c : std::vector<Case>{{0, {"Ac", "2d", "7h", "Ts", "4d"}},
                                           {1, {"Ac", "4d", "2d", "7h", "Ts"}},
                                           {2, {"2d", "4d", "7h", "Ts", "Ac"}}})
    {
        ChineseTable t;
        t.data->cardOrderMode = c.mode;
        t.serve(CCardsSet(cards(dealt)));
        EXPECT_EQ(t.data->rows[3], cards(c.expected)) << c.mode;
        EXPECT_EQ(t.data->handShownOrder, cards(c.expected)) << c.mode;
    }
}

TEST(TableGraphicsDataTest, SelectionStopsAtTheCardsToPlace)
{
    // Pineapple: five confirmed, three new of which one is discarded: two may be chosen.
    ChineseTable t('I');
    CTableGraphicsData& d = *t.data;
    t.serve(withParts(cards({"2c", "3c", "4c", "5c", "6c", "7d", "8d", "9d"}), {1, 2, 2}));
    ASSERT_EQ(d.rows[3], cards({"7d", "8d", "9d"}));
    EXPECT_TRUE(d.toggleCardAt(ChineseTable::handCard(0), 3));
    EXPECT_TRUE(d.toggleCardAt(ChineseTable::handCard(1), 3));
    EXPECT_FALSE(d.toggleCardAt(ChineseTable::handCard(2), 3));
    EXPECT_TRUE(d.toggleCardAt(ChineseTable::handCard(1), 3));  // unselects
    EXPECT_EQ(d.selectedCardsCount(), 1);
    // With one selectable card at a time a new click replaces the selection.
    EXPECT_TRUE(d.toggleCardAt(ChineseTable::handCard(2), 1));
    EXPECT_EQ(d.selectedCardsSet(), (std::set<std::int32_t>{handCardCode("9d")}));

    // The first deal of 'F': five to place.
    ChineseTable first;
    first.serve(CCardsSet(cards({"2c", "3c", "4c", "5c", "6c"})));
    for (const char* c : {"2c", "3c", "4c", "5c"}) first.data->autoPlaceCard(handCardCode(c));
    EXPECT_FALSE(first.data->allPlaced);
    EXPECT_TRUE(first.data->toggleCardAt(ChineseTable::handCard(0), 5));
    first.data->autoPlaceCard(handCardCode("6c"));
    EXPECT_TRUE(first.data->allPlaced);

    // Not dealt in: no click counts.
    first.state->seats[0].flags = CBaseSeat::kInHand | CBaseSeat::kFolded;
    first.helper.setGameState(first.state);
    EXPECT_FALSE(first.data->toggleCardAt(ChineseTable::handCard(0), 5));
}

TEST(TableGraphicsDataTest, ServerListsOutsideTheRulesAreSkipped)
{
    ChineseTable t;
    CTableGraphicsData& d = *t.data;
    // Four cards for a front row of three, an unknown card and a code no deck has.
    EXPECT_TRUE(t.serve(withParts({0, 4, 8, 12, -1, 60, 20, 24}, {6, 0, 0})));
    EXPECT_EQ(d.rows[0], (std::vector<std::int32_t>{0, 4, 8}));
    EXPECT_EQ(d.rows[3], (std::vector<std::int32_t>{20, 24}));
    d.returnCardToHand(60);
    d.returnCardToHand(-1);
    EXPECT_EQ(d.rows[3], (std::vector<std::int32_t>{20, 24}));

    // No client seat: no hand card, no row; a dragged row card goes back to the hand.
    t.state->clientIdx = 255;
    t.helper.setGameState(t.state);
    EXPECT_EQ(d.handCardAt(ChineseTable::handCard(0), nullptr), -1);
    EXPECT_EQ(d.rowAt(ChineseTable::rowPoint(0)), -1);
    t.drag(4, ChineseTable::rowPoint(0));
    EXPECT_EQ(d.rows[0], (std::vector<std::int32_t>{0, 8}));
    t.state->clientIdx = 9;  // past the table's seats
    t.helper.setGameState(t.state);
    EXPECT_EQ(d.rowAt(ChineseTable::rowPoint(0)), -1);

    // A skin without card sizes: nothing is hit and nothing divides by zero.
    t.state->clientIdx = 0;
    t.helper.setGameState(t.state);
    d.ownFaces = Poker::scl::CImageList();
    EXPECT_EQ(d.rowAt(ChineseTable::rowPoint(0)), -1);
    EXPECT_EQ(d.rowCellAt(ChineseTable::rowPoint(0), nullptr), -1);
    EXPECT_EQ(d.handCardAt(ChineseTable::handCard(0), nullptr), -1);
    d.handRowPosition.widthGiven = true;
    EXPECT_EQ(d.handCardAt(ChineseTable::handCard(0), nullptr), -1);

    // A game without rows: every row has no room.
    ChineseTable holdem('H');
    EXPECT_EQ(holdem.data->rowCapacity(0), 0);
    EXPECT_EQ(holdem.data->rowAt(ChineseTable::rowPoint(2)), -1);
}

TEST(TableGraphicsDataTest, TheHandRowWrapsAndShrinks)
{
    ChineseTable t;
    CTableGraphicsData& d = *t.data;
    t.serve(CCardsSet(cards({"2c", "3c", "4c", "5c", "6c"})));
    // Squeezed into 60: a step of (60 - 20) / 4 = 10; the last card is whole.
    d.handRowMaxWidth = 60;
    QRect rect;
    EXPECT_EQ(d.handCardAt(QPoint(315, 540), &rect), handCardCode("3c"));
    EXPECT_EQ(rect, QRect(310, 530, 10, 28));
    EXPECT_EQ(d.handCardAt(QPoint(355, 540), &rect), handCardCode("6c"));
    EXPECT_EQ(rect, QRect(340, 530, 20, 28));
    // Wrapped in 40: two per line, growing upwards from the bottom of a 90-high place.
    d.handRowMaxWidth = 0;
    d.handRowPosition = Poker::scl::CPosition(300, 600, 40, 90, 0, 2);
    d.handRowPosition.widthGiven = true;
    d.handRowPosition.heightGiven = true;
    // The place spans 510..600: line 0 at 572, line 1 at 544, line 2 at 516.
    EXPECT_EQ(d.handCardAt(QPoint(305, 580), &rect), handCardCode("2c"));
    EXPECT_EQ(d.handCardAt(QPoint(325, 550), &rect), handCardCode("5c"));
    EXPECT_EQ(rect, QRect(320, 544, 20, 28));
    EXPECT_EQ(d.handCardAt(QPoint(305, 520), &rect), handCardCode("6c"));
    // A selected hand card is raised.
    d.selectCard(handCardCode("2c"));
    EXPECT_EQ(d.handCardAt(QPoint(305, 566), &rect), handCardCode("2c"));
    EXPECT_EQ(rect.top(), 562);
}

TEST(TableGraphicsDataTest, SeenCardsAreKeptPerHand)
{
    ChineseTable t;
    CTableGraphicsData& d = *t.data;
    t.state->seats[0].cards.assign({0, 5, -1});
    t.state->seats[2].cards.assign({9, 5, 77});
    t.state->desk.setBoards({13}, {});
    t.helper.setGameState(t.state);
    EXPECT_TRUE(d.collectSeenCards(7));
    EXPECT_EQ(d.seenCards, (std::vector<std::int32_t>{13, 0, 5, 9}));
    EXPECT_FALSE(d.collectSeenCards(7));
    EXPECT_TRUE(d.isSeenCard(9));
    t.state->seats[2].cards.assign({10});
    t.helper.setGameState(t.state);
    EXPECT_TRUE(d.collectSeenCards(8));
    EXPECT_EQ(d.seenCards, (std::vector<std::int32_t>{13, 0, 5, 10}));
    EXPECT_TRUE(d.clearSeenCards());
    EXPECT_FALSE(d.clearSeenCards());
}

TEST(TableGraphicsDataTest, CopyTakesTheRowsAndTheSeenCards)
{
    ChineseTable a;
    ChineseTable b;
    const CCardsSet dealt(cards({"Ac", "2d", "7h"}));
    a.serve(dealt);
    b.serve(dealt);
    a.data->autoPlaceCard(handCardCode("Ac"));
    a.data->seenCards = {1, 2};
    a.data->seatShift = 2;
    b.data->copyFrom(*a.data);
    EXPECT_EQ(b.data->rows, a.data->rows);
    EXPECT_EQ(b.data->seenCards, a.data->seenCards);
    EXPECT_EQ(b.data->seatShift, 2);
}

// ---- Pots ----

TEST(TableGraphicsDataTest, PotStacksAndThePotRowFollowThePots)
{
    ChineseTable t('H');
    CTableGraphicsData& d = *t.data;
    d.setShowChipAmounts(false);
    d.multiPot = true;
    d.potRow.font.setPointSize(12);
    d.potRow.font.setColor(QColor(0xFF, 0xFF, 0xFF));
    t.state->sidePots = {5236, 5236, 300};
    t.helper.setGameState(t.state);
    d.rebuildChipStacks(false);
    ASSERT_EQ(d.potStacks.size(), 3u);
    ASSERT_EQ(d.potRow.size(), 3u);
    EXPECT_EQ(d.potStacks[2]->amount, 300);
    const auto* first = d.potStacks[0].get();
    const auto* rowFirst = d.potRow.stack(0);

    // Unchanged pots keep their stacks; a pot fewer drops the last.
    t.state->sidePots = {5236, 5236};
    t.helper.setGameState(t.state);
    d.rebuildChipStacks(false);
    ASSERT_EQ(d.potStacks.size(), 2u);
    EXPECT_EQ(d.potStacks[0].get(), first);
    EXPECT_EQ(d.potRow.stack(0), rowFirst);
    EXPECT_EQ(d.potRow.size(), 2u);

    // Two pots: the divider stands in the gap after the first stack.
    const Poker::scl::CImage& image = d.potRow.composedImage();
    const std::int32_t gap = d.potRow.stack(0)->image->width();
    ASSERT_EQ(image.width(), 2 * gap + d.potRow.spacing);
    QRect ink;
    const QImage picture = image.pixmap().toImage();
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
        {
            const QColor c = picture.pixelColor(x, y);
            if (c.alpha() > 100 && c.red() > 240 && c.green() > 240 && c.blue() > 240)
                ink |= QRect(x, y, 1, 1);
        }
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GE(ink.left(), gap);
    EXPECT_LT(ink.right(), gap + d.potRow.spacing);

    d.rebuildChipStacks(true);
    EXPECT_NE(d.potStacks[0].get(), first);
    EXPECT_EQ(d.potRow.size(), 2u);
}

TEST(TableGraphicsDataTest, CombinationCardsComeFromTheHelpersLookUps)
{
    tablegraphicstest::ensureApplication();
    CGameDataHelper helper(description('P', 6), 0, nullptr, false, false);
    auto state = std::make_shared<CClientGameState>(6);
    state->gameType = 'P';
    state->potType = 'P';
    state->tableState = 2;
    state->clientIdx = 0;
    const std::vector<std::vector<std::string>> hands = {{"Ah", "3h", "9s", "9d"}, {"Kd", "Qs", "4d", "7c"}};
    for (std::size_t i = 0; i < hands.size(); ++i)
    {
        state->seats[i].id = static_cast<std::uint32_t>(11 + i);
        state->seats[i].flags = CBaseSeat::kInHand;
        state->seats[i].cards.assign(cards(hands[i]));
    }
    state->desk.setBoards(cards({"2c", "5d", "8h", "Kc", "Ks"}), cards({"9c", "Jh", "Js", "6c", "Td"}));
    helper.setGameState(state);
    CTableGraphicsData d(&helper, false);
    EXPECT_TRUE(d.isCardInCombination(handCardCode("Kd"), 255));   // best high
    EXPECT_TRUE(d.isCardInCombination(handCardCode("3h"), 255));   // best low
    EXPECT_TRUE(d.isCardInCombination(handCardCode("9s"), 255));   // best high of the second board
    EXPECT_FALSE(d.isCardInCombination(handCardCode("7c"), 255));
    EXPECT_FALSE(d.isCardInCombination(-1, 255));
    EXPECT_FALSE(d.isCardInCombination(handCardCode("Kd"), -3));
    // Without a hi-lo pot type the second board's high is not asked.
    state->potType = '_';
    helper.setGameState(state);
    EXPECT_FALSE(d.isCardInCombination(handCardCode("9s"), 255));
}

}  // namespace

}  // namespace zad_table_graphics_data_test
