// The client's rummy hand in the rummy drawing data: grouping, moving, sorting, arrangements,
// discards, new hands from the server, dragging and the layout of the hand.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "config/core/string_bundle.h"
#include "datamodel/client_data_model.h"
#include "gui/skin_ls.h"
#include "protocol/gamestate/rummy_client_game_state.h"
#include "protocol/records/cards_set.h"
#include "table/gamedata/game_data_helper_rummy.h"
#include "table/graphics/table_graphics_data_rummy.h"
#include "tests/support/table_graphics_fixture.h"
#include "tests/support/table_scene_kit.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_graphics_data_rummy_test
{

namespace
{

using Poker::CCardsSet;
using Poker::gui::CRummyCardRecord;
using Poker::gui::CTableGraphicsDataRummy;
using zad::base::CStringUtf8;

// A two-seat rummy table with the client at seat 0, built without a server. Tests either write a
// hand straight into the drawing data with hand(), or feed it through updateClientCards as a
// server list, then compare the result with dump().
struct RummyTable
{
    explicit RummyTable(std::uint32_t seats = 2) : model(CStringUtf8(), CStringUtf8())
    {
        // Card images are pixmaps, and Qt needs a GUI application object before one can be made,
        // so this runs ahead of everything else.
        zad::test::ensureSceneApplication();
        Poker::CTableInfoPermanent info;
        info.m_id = 122;
        info.m_gameType = 'A';
        info.m_seats = seats;
        info.m_blinds = {5, 5};
        helper = std::make_unique<Poker::gui::CGameDataHelperRummy>(info, 0, &model, false, false);
        state = std::make_shared<Poker::CRummyClientGameState>(seats);
        state->gameType = 'A';
        state->clientIdx = 0;
        state->seats[0].id = 41;
        state->wildJoker = -1;
        // The helper gets its state before the drawing data is built on it. The test keeps its own
        // shared pointer, so it can alter the state later and hand it in again.
        helper->setGameState(state);
        data = std::make_unique<CTableGraphicsDataRummy>(helper.get(), false);
        zad::test::fillTenSeatLayout(*data);
        zad::test::fillRummyLayout(*data);
    }

    // Groups of codes; ids in hand order.
    void hand(const std::vector<std::vector<std::int32_t>>& groups)
    {
        // The fields are written directly, so no server merging takes place and the cards have no
        // rectangles yet; a test that needs positions calls layoutClientCards afterwards. Ids run
        // on across groups: {{20, 8}, {12}} gives 20/0 8/1 | 12/2. Group numbers and groupSizes
        // must agree, because dump checks one against the other. Passing {} leaves an empty hand
        // with no groups.
        data->clientCards.clear();
        data->groupSizes.clear();
        std::int32_t id = 0;
        for (std::size_t g = 0; g < groups.size(); ++g)
        {
            for (std::int32_t code : groups[g])
            {
                CRummyCardRecord r;
                r.id = id++;
                r.code = code;
                r.group = static_cast<std::int32_t>(g);
                data->clientCards.push_back(r);
            }
            data->groupSizes.push_back(static_cast<std::int32_t>(groups[g].size()));
        }
    }

    // The declaration order matters: the helper holds a pointer to the model and the drawing data
    // one to the helper. Members are destroyed in reverse, so each user goes before what it points
    // to.
    Poker::cdm::CClientDataModel model;
    std::unique_ptr<Poker::gui::CGameDataHelperRummy> helper;
    std::shared_ptr<Poker::CRummyClientGameState> state;
    std::unique_ptr<CTableGraphicsDataRummy> data;
};

// "code/id code/id | code/id"; "BROKEN ..." when the records and the groups disagree.
std::string dump(const std::vector<CRummyCardRecord>& cards, const std::vector<std::int32_t>& groups)
{
    // Walks the sizes and the records in step. The index next is not reset between groups, so
    // every size has to account for exactly its own run of cards, and an empty group, a wrong
    // group number or a left-over card ends in a BROKEN text that no expected string matches.
    std::ostringstream out;
    std::size_t next = 0;
    for (std::size_t g = 0; g < groups.size(); ++g)
    {
        if (groups[g] <= 0)
            return "BROKEN empty group " + std::to_string(g);
        if (g > 0)
            out << " |";
        for (std::int32_t k = 0; k < groups[g]; ++k, ++next)
        {
            if (next >= cards.size())
                return "BROKEN sizes past the cards";
            if (cards[next].group != static_cast<std::int32_t>(g))
                return "BROKEN card " + std::to_string(next) + " in group " + std::to_string(cards[next].group) +
                       " counted in " + std::to_string(g);
            out << (next == 0 || (g > 0 && k == 0) ? " " : " ") << cards[next].code << "/" << cards[next].id;
        }
    }
    if (next != cards.size())
        return "BROKEN cards past the sizes";
    // Each card is written with a space in front, so the first character is cut off; an empty hand
    // has nothing to cut and gives an empty string.
    std::string text = out.str();
    return text.empty() ? text : text.substr(1);
}

std::string dump(const CTableGraphicsDataRummy& data)
{
    return dump(data.clientCards, data.groupSizes);
}

// Builds a server list. The parts are the sizes of consecutive groups, so {7, 8, 9, 10} with {1,
// 3} means 7 | 8 9 10; without parts the list carries no arrangement.
CCardsSet cardsOf(const std::vector<std::int32_t>& codes, const std::vector<std::int32_t>& parts = {})
{
    CCardsSet set(codes);
    for (std::int32_t part : parts)
        set.addPart(part);
    return set;
}

QPoint middleOf(const Poker::scl::CPosition& rect)
{
    return QPoint(rect.left() + rect.width / 2, rect.top() + rect.height / 2);
}

// ---- Arrangement ----

TEST(TableGraphicsDataRummyTest, ArrangementOperations)
{
    struct Case
    {
        const char* name;
        std::vector<std::vector<std::int32_t>> hand;
        // Positions in the hand, not codes. Right after hand() a card's position equals its id, so
        // {0, 1, 3} in the first case picks 20, 8 and 4.
        std::vector<std::int32_t> selected;
        std::function<void(CTableGraphicsDataRummy&)> run;
        const char* expected;
    };
    // Ids stay with their cards when they move, so the number after the slash shows where each
    // card started. A code is four times the rank, counted from the two, plus the suit: 10 is 2 *
    // 4 + 2, the four of hearts. In the arrangement list -1 is a break: {2, 0, -1, -1, 9, -7, 1,
    // 1} takes 9 and 7, breaks once, skips 9 and -7 as out of range, then takes 8 and skips its
    // repeat.
    const Case cases[] = {
        {"three cards from two groups make one new last group, sorted",
         {{20, 8}, {12, 4}, {40}}, {0, 1, 3}, [](CTableGraphicsDataRummy& d) { d.groupSelectedCards(); },
         "12/2 | 40/4 | 4/3 8/1 20/0"},
        {"grouping nothing changes nothing", {{20, 8}, {12}}, {}, [](CTableGraphicsDataRummy& d) { d.groupSelectedCards(); },
         "20/0 8/1 | 12/2"},
        {"grouping is not held to six groups", {{0}, {1}, {2}, {3}, {4}, {5, 6}}, {6},
         [](CTableGraphicsDataRummy& d) { d.groupSelectedCards(); }, "0/0 | 1/1 | 2/2 | 3/3 | 4/4 | 5/5 | 6/6"},
        {"moving to a group sorts it and drops the emptied group", {{20, 8}, {12, 4}, {40}}, {0, 4},
         [](CTableGraphicsDataRummy& d) { d.moveSelectedCardsToGroup(1); }, "8/1 | 4/3 12/2 20/0 40/4"},
        {"moving to a group that is not there does nothing", {{20, 8}, {12}}, {0},
         [](CTableGraphicsDataRummy& d) { d.moveSelectedCardsToGroup(2); }, "20/0 8/1 | 12/2"},
        {"sorting gives clubs, diamonds, hearts, spades and the two jokers last", {{53, 5, 0}, {52, 10, 3, 6}}, {},
         [](CTableGraphicsDataRummy& d) { d.sortCards(); }, "0/2 | 5/1 | 6/6 10/4 | 3/5 | 52/3 53/0"},
        {"an arrangement list skips bad and repeated indexes and empty groups", {{7, 8, 9}}, {},
         [](CTableGraphicsDataRummy& d) { d.setArrangement({2, 0, -1, -1, 9, -7, 1, 1}); }, "9/2 7/0 | 8/1"},
        {"removing id 0 lowers every other id, its group stays until the clean-up", {{7}, {8, 9}}, {},
         [](CTableGraphicsDataRummy& d) {
             // An id is the card's position in the server's list, so ids above the removed one
             // drop by one: 8/1 becomes 8/0 and 9/2 becomes 9/1. The sizes are then {0, 2}, which
             // dump would report as broken; grouping with nothing selected is called just for its
             // clean-up of empty groups.
             d.removeCard(0);
             EXPECT_EQ(d.removedCard.code, 7);
             EXPECT_EQ(d.groupSizes, (std::vector<std::int32_t>{0, 2}));
             d.groupSelectedCards();
         },
         "8/0 9/1"},
        {"removing the last id leaves the others", {{7}, {8, 9}}, {},
         [](CTableGraphicsDataRummy& d) {
             // No id lies above 2, so none changes, and with no drag under way the removal is not
             // marked as one made while dragging.
             d.removeCard(2);
             EXPECT_EQ(d.removedCard.code, 9);
             EXPECT_FALSE(d.removedWhileDragging);
         },
         "7/0 | 8/1"},
        {"removing an id nobody has does nothing", {{7}, {8, 9}}, {},
         [](CTableGraphicsDataRummy& d) {
             // An id without a match must leave the record of the removed card blank, which is id
             // -1.
             d.removeCard(5);
             EXPECT_EQ(d.removedCard.id, -1);
         },
         "7/0 | 8/1 9/2"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case gets a new table, so no selection or removed card carries over from the one
        // before.
        RummyTable t;
        t.hand(c.hand);
        for (std::int32_t i : c.selected)
            t.data->selectCard(i);
        // Checked before the operation runs, so a selection that was not accepted shows up here
        // and not as a puzzling arrangement.
        EXPECT_EQ(t.data->selectedCardsCount(), static_cast<std::int32_t>(c.selected.size()));
        c.run(*t.data);
        EXPECT_EQ(dump(*t.data), c.expected);
    }
}

TEST(TableGraphicsDataRummyTest, SelectionQueriesKeepToTheHand)
{
    RummyTable t;
    t.hand({{4, 5}, {6}});
    t.data->selectCard(2);
    // Positions 7 and -1 lie outside the three cards and must not enter the selection, or the
    // exact sets compared below would differ.
    t.data->selectCard(7);
    t.data->selectCard(-1);
    EXPECT_TRUE(t.data->isCardSelectedAt(2));
    EXPECT_FALSE(t.data->isCardSelectedAt(3));
    EXPECT_EQ(t.data->selectedCards(), (std::set<std::int32_t>{2}));
    EXPECT_EQ(t.data->selectedGroups(), (std::set<std::int32_t>{1}));
    // The result tells whether the card had been selected, so a second call for position 2 gives
    // false.
    EXPECT_FALSE(t.data->unselectCard(9));
    EXPECT_TRUE(t.data->unselectCard(2));
    EXPECT_FALSE(t.data->unselectCard(2));
    // A break stands only between groups; there is none after the last.
    EXPECT_EQ(t.data->cardCodesWithBreaks(), (std::vector<std::int32_t>{4, 5, -1, 6}));
    EXPECT_EQ(std::string(t.data->cardsText().c_str()), "3c;3d;| 3h;");
    // The point (10, 14) is the middle of a 20 x 28 card. Code 53 shows sheet colour 52, so a code
    // is not simply its index on the sheet. A code without a picture gives a null pointer, which
    // callers have to check for.
    EXPECT_EQ(t.data->cardImage(53)->pixmap().toImage().pixelColor(10, 14), zad::test::cardSheetColour(52));
    EXPECT_EQ(t.data->cardImage(56), nullptr);
}

// A new drawing data after a relayout takes over the hand, its groups and the drag index the old
// one had; the drag itself is not carried over.
TEST(TableGraphicsDataRummyTest, CopyFromTakesTheHand)
{
    RummyTable from;
    from.hand({{4, 5}, {6}});
    from.data->layoutClientCards();
    from.data->startDrag(1, QPoint());
    RummyTable to;
    to.data->copyFrom(*from.data);
    EXPECT_EQ(dump(*to.data), "4/0 5/1 | 6/2");
    // The source was dragging position 1. The copy keeps that as the last drag index only, while
    // its own drag index stays -1, so it does not take itself to be in a drag.
    EXPECT_EQ(to.data->lastDragIndex, 1);
    EXPECT_EQ(to.data->dragIndex, -1);
    // Copying onto itself must keep the hand; clearing the target before reading the source would
    // lose it.
    to.data->copyFrom(*to.data);
    EXPECT_EQ(dump(*to.data), "4/0 5/1 | 6/2");
}

TEST(TableGraphicsDataRummyTest, GroupKindTexts)
{
    // A skin whose strings come from a bundle filled by the test. The holder is mutable because
    // the const getter returns a non-const reference to it.
    struct Skin : Poker::gui::CSkinLS
    {
        CStringBundleHolder& getSkinStrings() const override { return holder; }
        mutable CStringBundleHolder holder;
    } skin;
    skin.holder.bundle.addEntry(CStringUtf8("dlg.table.tablegraphics.rummy.practice.invalid-group"), CStringUtf8("Invalid"));
    skin.holder.bundle.addEntry(CStringUtf8("dlg.table.tablegraphics.rummy.practice.valid-set"), CStringUtf8("Set"));
    // The argument is a kind as groupKinds returns it: 0 for an invalid group, 3 for a set. Kinds
    // outside the known range, such as 4 and -1, give an empty text.
    EXPECT_EQ(std::string(CTableGraphicsDataRummy::groupKindText(skin, 0).c_str()), "Invalid");
    EXPECT_EQ(std::string(CTableGraphicsDataRummy::groupKindText(skin, 3).c_str()), "Set");
    EXPECT_TRUE(CTableGraphicsDataRummy::groupKindText(skin, 4).empty());
    EXPECT_TRUE(CTableGraphicsDataRummy::groupKindText(skin, -1).empty());
}

TEST(TableGraphicsDataRummyTest, GroupKindsAndPointsFollowTheArrangement)
{
    RummyTable t;
    // 2c 3c 4c: pure sequence; 9c 9d 9h: set; 5s Ks: nothing.
    t.hand({{0, 4, 8}, {28, 29, 30}, {15, 47}});
    EXPECT_EQ(t.data->groupKinds(), (std::vector<std::int32_t>{1, 3, 0}));
    // The same hand written as a server list with parts 3 + 3 + 2 = 8 cards. The points are
    // compared with the game state's own count, and the check against zero rules out two matching
    // empty results.
    CCardsSet arranged(std::vector<std::int32_t>{0, 4, 8, 28, 29, 30, 15, 47});
    for (std::int32_t size : {3, 3, 2})
        arranged.addPart(size);
    EXPECT_EQ(t.data->handPoints(), Poker::CRummyClientGameState::handPoints(arranged, -1));
    EXPECT_GT(t.data->handPoints(), 0);
    // Without a client seat there are no points to show, even though the cards are still in the
    // drawing data.
    t.state->clientIdx = Poker::CClientGameStateBase::kNoSeat;
    t.helper->setGameState(t.state);
    EXPECT_EQ(t.data->handPoints(), 0);
}

// ---- New hands from the server ----

TEST(TableGraphicsDataRummyTest, UpdateClientCards)
{
    const std::vector<std::int32_t> thirteen{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    struct Case
    {
        const char* name;
        std::vector<std::vector<std::int32_t>> hand;
        CCardsSet cards;
        const char* expected;
    };
    // New ids are positions in the server's list, counting codes that are left out. In the second
    // case the parts {2, 2} cover 7 8 and 99 9; 99 is dropped, so 9 keeps id 3 and stands alone,
    // and 10 11 are past the parts. Without parts, cards are matched by code and keep their
    // groups. A fourteenth card counts as drawn and opens a group if there are fewer than six;
    // when thirteen cards stay thirteen, as with 44 for 12, the new one joins the last group.
    const Case cases[] = {
        {"parts replace the arrangement", {{9, 8}, {7}}, cardsOf({7, 8, 9, 10}, {1, 3}), "7/0 | 8/1 9/2 10/3"},
        {"parts are kept to the cards; cards past them make a group; odd codes are left out", {{1}},
         cardsOf({7, 8, 99, 9, 10, 11}, {2, 2}), "7/0 8/1 | 9/3 | 10/4 11/5"},
        {"parts past the cards stop at the cards", {}, cardsOf({7, 8, 9}, {2, 9}), "7/0 8/1 | 9/2"},
        {"without parts cards keep their group and order, ids follow the list", {{9, 8}, {7}},
         cardsOf({7, 8, 9}), "9/2 8/1 | 7/0"},
        {"a card that went leaves its group; an emptied group goes", {{9, 8}, {7}}, cardsOf({8, 9}), "9/1 8/0"},
        {"a drawn card opens a group while there are fewer than six",
         {{0, 1, 2}, {3, 4, 5}, {6, 7}, {8, 9}, {10, 11, 12}}, cardsOf({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 40}),
         "0/0 1/1 2/2 | 3/3 4/4 5/5 | 6/6 7/7 | 8/8 9/9 | 10/10 11/11 12/12 | 40/13"},
        {"a drawn card joins the last of six groups",
         {{0, 1, 2}, {3, 4, 5}, {6, 7}, {8, 9}, {10, 11}, {12}},
         cardsOf({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 40}),
         "0/0 1/1 2/2 | 3/3 4/4 5/5 | 6/6 7/7 | 8/8 9/9 | 10/10 11/11 | 12/12 40/13"},
        {"a card that replaced another joins the last group, whose size counts it",
         {{0, 1, 2, 3, 4, 5}, {6, 7, 8, 9, 10, 11, 12}}, cardsOf({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 44}),
         "0/0 1/1 2/2 3/3 4/4 5/5 | 6/6 7/7 8/8 9/9 10/10 11/11 44/12"},
        {"the first hand makes one group", {}, cardsOf(thirteen),
         "0/0 1/1 2/2 3/3 4/4 5/5 6/6 7/7 8/8 9/9 10/10 11/11 12/12"},
        {"two cards of one code are told apart", {{5}, {5}}, cardsOf({5, 5}), "5/0 | 5/1"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        RummyTable t;
        t.hand(c.hand);
        t.data->updateClientCards(c.cards);
        EXPECT_EQ(dump(*t.data), c.expected);
    }
}

// The client discards: the card leaves the hand, the next hand without it adds nothing back, and
// once the hand has its size again the removed card is forgotten.
TEST(TableGraphicsDataRummyTest, ADiscardedCardIsNotAddedBack)
{
    RummyTable t;
    // The hand is built through server lists here: thirteen cards make one group, then the
    // fourteenth, 40, opens a second.
    t.data->updateClientCards(cardsOf({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    t.data->updateClientCards(cardsOf({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 40}));
    ASSERT_EQ(t.data->groupCount(), 2);
    // The removed card is remembered, and that is what stops the next list, which still contains
    // code 3, from adding it as a new card. In that list 4 is again at position 4, so its id goes
    // back up.
    t.data->removeCard(3);
    EXPECT_EQ(t.data->removedCard.code, 3);
    EXPECT_EQ(t.data->removedCard.id, 3);
    // The server's hand still holds the card until the discard is confirmed.
    t.data->updateClientCards(cardsOf({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 40}));
    EXPECT_EQ(dump(*t.data), "0/0 1/1 2/2 4/4 5/5 6/6 7/7 8/8 9/9 10/10 11/11 12/12 | 40/13");
    // The confirmed list has thirteen cards, so 4 moves to id 3 and the removed card is cleared.
    // If it were kept, a later card of the same code could be mistaken for the discard.
    t.data->updateClientCards(cardsOf({0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 40}));
    EXPECT_EQ(dump(*t.data), "0/0 1/1 2/2 4/3 5/4 6/5 7/6 8/7 9/8 10/9 11/10 12/11 | 40/12");
    EXPECT_EQ(t.data->removedCard.id, -1);
}

// ---- Dragging ----

struct DragCase
{
    const char* name;
    // Where the drop happens: the middle of card k, the new-group slot, far away.
    enum Where
    {
        Card,
        Slot,
        Nowhere
    } where;
    // The code of the target card, read only for drops on a card. The hands in these cases are
    // numbered from zero, so it is also the card's first position. The value 2 also selects a drop
    // near the right edge instead of the left.
    std::int32_t card;
    std::vector<std::vector<std::int32_t>> hand;
    const char* expected;
};

TEST(TableGraphicsDataRummyTest, DragsEndOnACardOnTheSlotOrNowhere)
{
    // Every case drags card 0. In the first it passes over 4, giving 1 2 | 3 0 4, and then goes to
    // the left half of 3, giving 1 2 | 0 3 4. The slot with six groups and the drop far away both
    // have to undo the move made on the way.
    const DragCase cases[] = {
        {"dropped on a card of another group", DragCase::Card, 3, {{0, 1, 2}, {3, 4}}, "1/1 2/2 | 0/0 3/3 4/4"},
        {"dropped in the right half of a group's last card", DragCase::Card, 2, {{0, 1, 2}, {3, 4}},
         "1/1 2/2 0/0 | 3/3 4/4"},
        {"the slot opens a group", DragCase::Slot, 0, {{0, 1, 2}, {3, 4}}, "1/1 2/2 | 3/3 4/4 | 0/0"},
        {"the slot with six groups only ends the drag", DragCase::Slot, 0, {{0, 1}, {2}, {3}, {4}, {5}, {6}},
         "0/0 1/1 | 2/2 | 3/3 | 4/4 | 5/5 | 6/6"},
        {"nowhere restores the hand", DragCase::Nowhere, 0, {{0, 1, 2}, {3, 4}}, "0/0 1/1 2/2 | 3/3 4/4"},
        {"a lone card dropped nowhere gets its group back", DragCase::Nowhere, 0, {{0}, {1, 2}, {3}},
         "0/0 | 1/1 2/2 | 3/3"},
    };
    for (const DragCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        RummyTable t;
        t.hand(c.hand);
        // Selected beforehand to show that starting a drag clears the selection; selectedCards
        // then gives the dragged position alone.
        t.data->selectCard(1);
        t.data->layoutClientCards();
        t.data->startDrag(0, QPoint(5, 5));
        EXPECT_EQ(t.data->draggedCard, c.hand.front().front());
        EXPECT_FALSE(t.data->hasSelectedCards());
        EXPECT_EQ(t.data->selectedCards(), (std::set<std::int32_t>{0}));
        // On the way the card passes over the last card of the hand.
        std::int32_t position = -1;
        std::int32_t group = -1;
        // Two pixels left of the middle keeps the point in the left half, so the place found is in
        // front of the last card and not after it.
        const QPoint over = middleOf(t.data->clientCards.back().rect) - QPoint(2, 0);
        ASSERT_TRUE(t.data->findDropPlace(over, position, group));
        const std::int32_t moved = t.data->moveDraggedCardTo(position, group);
        // The move returns the card's new position, or -1 if nothing moved. The caller stores it,
        // and must not store -1, since that would mean no drag.
        if (moved != -1)
            t.data->dragIndex = moved;
        // The sizes and the records have to agree in the middle of a drag too, also when a lone
        // card has left its group. A text without the word gives npos, which differs from 0.
        EXPECT_NE(dump(*t.data).find("BROKEN"), 0u);
        QPoint drop(5000, 5000);
        if (c.where == DragCase::Card)
        {
            // The move changed the order of the cards, so the rectangles are laid out again before
            // a target is looked up.
            t.data->layoutClientCards();
            // Cards keep their hand order; find the target card by its code.
            const std::int32_t code = c.card;
            Poker::scl::CPosition rect;
            for (const CRummyCardRecord& r : t.data->clientCards)
                if (r.code == code)
                    rect = r.rect;
            drop = c.card == 2 ? QPoint(rect.right() - 2, rect.top() + 4) : QPoint(rect.left() + 2, rect.top() + 4);
            ASSERT_TRUE(t.data->findDropPlace(drop, position, group));
            const std::int32_t at = t.data->moveDraggedCardTo(position, group);
            if (at != -1)
                t.data->dragIndex = at;
        }
        else if (c.where == DragCase::Slot)
        {
            // The slot's place depends on the width of the hand, so it too is read only after a
            // new layout.
            t.data->layoutClientCards();
            drop = middleOf(t.data->newGroupSlot);
        }
        t.data->dropCardAt(drop);
        EXPECT_EQ(dump(*t.data), c.expected);
        // However the drag ended, no trace of it may remain: no card code, no position and no
        // saved starting hand.
        EXPECT_EQ(t.data->draggedCard, CTableGraphicsDataRummy::kNoCard);
        EXPECT_EQ(t.data->dragIndex, -1);
        EXPECT_TRUE(t.data->dragStartCards.empty());
    }
}

TEST(TableGraphicsDataRummyTest, FindDropPlaceEdges)
{
    RummyTable t;
    t.hand({{0, 1}, {2}});
    std::int32_t position = -1;
    std::int32_t group = -1;
    // A new table has no cards, so there is no place to find.
    EXPECT_FALSE(RummyTable().data->findDropPlace(QPoint(0, 0), position, group));
    t.data->layoutClientCards();
    const auto& cards = t.data->clientCards;
    // Left of the first card.
    ASSERT_TRUE(t.data->findDropPlace(QPoint(cards[0].rect.left() - 3, cards[0].rect.top() + 2), position, group));
    EXPECT_EQ(position, 0);
    EXPECT_EQ(group, 0);
    // Above a card, within half its height.
    ASSERT_TRUE(t.data->findDropPlace(QPoint(cards[2].rect.left() + 2, cards[2].rect.top() - 10), position, group));
    EXPECT_EQ(position, 2);
    EXPECT_EQ(group, 1);
    // The right half of a group's last card is after it.
    ASSERT_TRUE(t.data->findDropPlace(QPoint(cards[1].rect.right() - 1, cards[1].rect.top() + 2), position, group));
    // The same position 2 as in the check before, but in group 0. At a border between groups the
    // position alone does not say which side is meant, so both values are needed.
    EXPECT_EQ(position, 2);
    EXPECT_EQ(group, 0);
    // Cards are 28 high, so the reach above them is 14: a point 10 above still counts, one 20
    // above does not.
    EXPECT_FALSE(t.data->findDropPlace(QPoint(cards[2].rect.left(), cards[2].rect.top() - 20), position, group));
    // Without a drag nothing moves; a move to its own place does nothing.
    EXPECT_EQ(t.data->moveDraggedCardTo(1, 0), -1);
    t.data->startDrag(1, QPoint());
    EXPECT_EQ(t.data->moveDraggedCardTo(1, 0), -1);
    EXPECT_EQ(t.data->moveDraggedCardTo(-1, 0), -1);
    // A group past the last is the last.
    EXPECT_EQ(t.data->moveDraggedCardTo(3, 9), 2);
    // Position 3 was counted with the dragged card still at 1. Taking it out shifts the end of the
    // hand down by one, which is why the move returned 2.
    EXPECT_EQ(dump(*t.data), "0/0 | 2/2 1/1");
}

// A discard and a new hand while a card is dragged: the dragged card stays the one under the
// mouse, and a failed drop does not bring the discarded card back.
TEST(TableGraphicsDataRummyTest, ADiscardWhileDragging)
{
    RummyTable t;
    t.hand({{0, 1, 2}, {3, 4}});
    t.data->layoutClientCards();
    t.data->startDrag(3, QPoint());
    // The discarded card stood before the dragged one, so the drag index drops from 3 to 2 and
    // still points at code 3.
    t.data->removeCard(1);
    EXPECT_TRUE(t.data->removedWhileDragging);
    EXPECT_EQ(t.data->dragIndex, 2);
    EXPECT_EQ(t.data->clientCards[2].code, 3);
    // The list leaves out 1 and brings 50, so the failed drop below cannot simply put back the
    // hand saved at the start: 1 must stay away, 50 must stay, and the ids must be the new ones.
    t.data->updateClientCards(cardsOf({0, 2, 3, 4, 50}));
    ASSERT_EQ(t.data->dragIndex, 2);
    EXPECT_EQ(t.data->clientCards[2].code, 3);
    t.data->dropCardAt(QPoint(-5000, -5000));
    // Not drawn (fewer cards than a hand): the new card joins the last group.
    EXPECT_EQ(dump(*t.data), "0/0 2/1 | 3/2 4/3 50/4");
    // The dragged card itself discarded (dropped on the deck) ends the drag.
    t.data->layoutClientCards();
    t.data->startDrag(0, QPoint());
    t.data->removeCard(0);
    EXPECT_EQ(t.data->draggedCard, CTableGraphicsDataRummy::kNoCard);
    EXPECT_EQ(t.data->dragIndex, -1);
}

// ---- Layout ----

TEST(TableGraphicsDataRummyTest, LayoutFitsTheHandArea)
{
    RummyTable t;
    t.hand({{0, 1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 10}, {11, 12}});
    t.data->selectCard(4);
    t.data->layoutClientCards();
    // References, so the checks below see the values of the latest layout after each change of the
    // hand.
    const auto& cards = t.data->clientCards;
    const Poker::scl::CPosition& area = t.data->handArea;
    // Natural width: 6 groups of 15 + 13 cards of 10 = 220, within the 360 of the area.
    EXPECT_EQ(area.width, 220);
    EXPECT_EQ(area.left(), zad::test::kTableWidth / 2 - 110);
    EXPECT_EQ(cards[0].rect, Poker::scl::CPosition(area.left(), area.top(), 20, 28));
    // Card 3 opens the second group: one group offset of 15 and three cards of 10 put it 45 from
    // the left edge.
    EXPECT_EQ(cards[3].rect.left(), area.left() + 15 + 3 * 10);
    EXPECT_EQ(cards[4].rect.top(), area.top() - t.data->selectedCardsLedge);
    EXPECT_EQ(t.data->newGroupSlot, Poker::scl::CPosition(area.right() + 5, area.top(), 20, 28));
    // Group 1 holds cards 3 and 4. Its width is one step of 10 plus a whole card of 20, and its
    // height is 28 plus the 10 by which the selected card 4 is raised. A group that is not there
    // gives a null rectangle.
    EXPECT_EQ(t.data->groupRect(1), Poker::scl::CPosition(cards[3].rect.left(), area.top() - 10, 30, 38));
    EXPECT_TRUE(t.data->groupRect(7).isNull());

    // Forty cards in six groups are pressed together, never to less than a pixel a card.
    std::vector<std::vector<std::int32_t>> wide(6);
    // Deals 56 codes round six groups, ten cards in each of the first two and nine in the others,
    // so none is empty.
    for (std::int32_t code = 0; code < 56; ++code)
        wide[static_cast<std::size_t>(code % 6)].push_back(code);
    t.hand(wide);
    t.data->layoutClientCards();
    // The excess of 290 over 56 cards is a little more than 5 each. Taking off only 5 would give
    // 90 + 56 * 5 = 370, wider than the 360 allowed; taking off 6 leaves a step of 4 and a width
    // of 314.
    EXPECT_LE(area.width, zad::test::kRummyHandWidth);
    // Pressed into the skin's width, not to the narrower hand laid out before: 650 natural pixels
    // less the 290 beyond the area, 6 a card (rounded up), the groups' offsets kept.
    EXPECT_EQ(area.width, 6 * 15 + 56 * 4);
    // An empty hand, then a full one again: the same width.
    t.hand({});
    // Laying out an empty hand in between shows that the limit comes from the skin and not from
    // the area left by the previous layout.
    t.data->layoutClientCards();
    t.hand(wide);
    t.data->layoutClientCards();
    EXPECT_EQ(area.width, 6 * 15 + 56 * 4);
    // Every card must start to the right of the one before it, across group borders as well, or
    // some card could not be reached with the mouse.
    for (std::size_t i = 1; i < cards.size(); ++i)
        EXPECT_GT(cards[i].rect.left(), cards[i - 1].rect.left()) << i;
    EXPECT_GE(cards.back().rect.right(), cards.front().rect.left());
    std::int32_t index = -1;
    Poker::scl::CPosition rect;
    // The first group holds ten cards, so position 10 is the first card of the second group.
    ASSERT_TRUE(t.data->cardAt(QPoint(cards[10].rect.left(), cards[10].rect.top() + 5), index, rect));
    EXPECT_EQ(index, 10);
    EXPECT_FALSE(t.data->cardAt(QPoint(0, 0), index, rect));
}

}  // namespace

}  // namespace zad_table_graphics_data_rummy_test
