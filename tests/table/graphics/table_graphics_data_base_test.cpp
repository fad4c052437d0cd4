// The table's drawing data: seat rotation, card rectangles and hit tests, seat frames and turn
// marks, reused chip stacks and composed frame colours, on the ten-seat test layout.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "protocol/gamestate/client_game_state.h"
#include "table/gamedata/game_data_helper.h"
#include "table/graphics/table_graphics_data_base.h"
#include "tests/support/table_graphics_fixture.h"
#include "tests/table/graphics/table_graphics_test_support.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_graphics_data_base_test
{

namespace
{

using Poker::CBaseSeat;
using Poker::CClientGameState;
using Poker::CTableInfoPermanent;
using Poker::gui::CGameDataHelper;
using Poker::gui::CTableGraphicsDataBase;
using tablegraphicstest::colourName;
using tablegraphicstest::pixelAt;
using zad::test::CTableLayoutOptions;

// The id, the blinds and the money type are the same for all tables here. A tournament number
// other than 0 makes it a tournament table, which changes how antes are drawn.
CTableInfoPermanent description(std::int32_t gameType, std::uint32_t seats, std::uint32_t tournament = 0)
{
    CTableInfoPermanent info;
    info.m_id = 77;
    info.m_gameType = gameType;
    info.m_seats = seats;
    info.m_blinds = {5, 10};
    info.m_moneyType = 'P';
    info.m_tour = tournament;
    return info;
}

// A helper, its drawn state and the drawing data on the ten-seat layout.
struct Table
{
    // Members are initialised in the order of their declaration, so the helper and the state exist
    // before the body runs. The drawing data comes last because it is built on the helper's
    // address, after the helper has received its first state.
    explicit Table(std::uint32_t seats = 10, std::int32_t gameType = 'H', const CTableLayoutOptions& options = {},
                   std::uint32_t tournament = 0)
        : helper(description(gameType, seats, tournament), 0, nullptr, false, false),
          state(std::make_shared<CClientGameState>(seats))
    {
        // Comes before the drawing data is created and filled, as Qt's fonts and pictures need an
        // application object.
        tablegraphicstest::ensureApplication();
        state->gameType = gameType;
        state->tableState = 1;
        helper.setGameState(state);
        data = std::make_unique<CTableGraphicsDataBase>(&helper, false);
        zad::test::fillTenSeatLayout(*data, options);
    }

    // The client at `seat` holding the cards, dealt in.
    void deal(std::uint32_t seat, const std::vector<std::int32_t>& cards, bool client)
    {
        Poker::CClientSeat& s = state->seats[seat];
        s.id = 100 + seat;
        // Assigned, not added, so dealing to a seat again also removes a fold. The client index
        // changes only when `client` is true, which lets a test deal to other seats after the
        // client's.
        s.flags = CBaseSeat::kInHand;
        s.cards.assign(cards);
        if (client)
            state->clientIdx = seat;
        helper.setGameState(state);
    }

    // Hands the edited state to the helper again. Tests that change seats or the board directly
    // call this before they ask the drawing data, whereas isSeatActing() and its relatives take
    // the state as an argument and need no redraw.
    void redraw() { helper.setGameState(state); }

    // The order matters at the end of a test too: members are destroyed in reverse, so the drawing
    // data goes before the helper it points to.
    CGameDataHelper helper;
    std::shared_ptr<CClientGameState> state;
    std::unique_ptr<CTableGraphicsDataBase> data;
};

TEST(TableGraphicsDataBaseTest, EveryPerSeatMemberHasTheTablesSeatCount)
{
    // Covers the smallest table, the full ten-seat layout and two sizes between, so a container
    // fixed at ten entries would be noticed.
    for (std::uint32_t n : {2u, 6u, 9u, 10u})
    {
        Table table(n);
        const CTableGraphicsDataBase& d = *table.data;
        EXPECT_EQ(d.seatCount(), static_cast<std::int32_t>(n));
        for (std::size_t size : {d.winnerMarks.size(), d.seatNickTexts.size(), d.seatMoneyTexts.size(),
                                 d.seatActionTexts.size(), d.seatActionLabels.size(), d.seatStatusTexts.size(),
                                 d.seatStackInBlindsTexts.size(), d.seatFurtherTexts.size(), d.seatEmojiImages.size(),
                                 d.seatFramePictures.size(), d.seatFrameColours.size(), d.seats.size()})
            EXPECT_EQ(size, n) << n;
    }
    // Two tables of the same size that differ only in the game type: the seat shift is animated
    // for 'H' and not for 'F'.
    EXPECT_TRUE(Table(6, 'H').data->animateSeatShift);
    EXPECT_FALSE(Table(6, 'F').data->animateSeatShift);
}

TEST(TableGraphicsDataBaseTest, RotationMapsSeatsToPositionsAndBackForEveryShift)
{
    for (std::uint32_t n : {2u, 6u, 9u, 10u})
    {
        Table table(n);
        CTableGraphicsDataBase& d = *table.data;
        const auto count = static_cast<std::int32_t>(n);
        // Runs from a full turn backwards to almost two turns forwards, so negative shifts and
        // shifts beyond the seat count are both covered.
        for (std::int32_t shift = -count; shift < 2 * count; ++shift)
        {
            d.seatShift = shift;
            std::vector<bool> used(n, false);
            for (std::int32_t seat = 0; seat < count; ++seat)
            {
                const std::int32_t p = d.drawnPosition(seat);
                // Fatal checks, because p is used as an index into `used` a few lines below.
                ASSERT_GE(p, 0);
                ASSERT_LT(p, count);
                // In C++ the remainder of a negative number is negative or zero, hence the added
                // count. With 6 seats, seat 0 and shift -1 the inner remainder is -1, and (-1 + 6)
                // % 6 gives position 5.
                EXPECT_EQ(p, ((seat + shift) % count + count) % count) << n << " " << shift << " " << seat;
                // Together with the range check this proves that a shift only permutes the seats:
                // no two share a place, so none is left empty.
                EXPECT_FALSE(used[static_cast<std::size_t>(p)]);
                used[static_cast<std::size_t>(p)] = true;
                EXPECT_EQ(d.viewSeatIndex(p), seat);
                if (shift == 0)
                {
                    EXPECT_EQ(p, seat);
                }
            }
        }
    }
    Table six(6);
    six.data->seatShift = 2;
    EXPECT_EQ(six.data->drawnPosition(5), 1);
    EXPECT_EQ(six.data->viewSeatIndex(1), 5);
    // Seat records are stored by drawn position, not by table seat. Seat 5 shifted by 2 is (5 + 2)
    // % 6 = 1, so its record is seats[1].
    EXPECT_EQ(six.data->seatRecordOf(5), &six.data->seats[1]);
    EXPECT_EQ(six.data->seatRecordOf(6), nullptr);
    EXPECT_EQ(six.data->seatRecordOf(-1), nullptr);
}

// The client at seat 0 (position 0, own anchor (400, 430)) holds three cards; seat 3 (position 3)
// holds two. Own step 16, others' 12; cards 20 x 28.
TEST(TableGraphicsDataBaseTest, CardRectanglesFollowTheSeatsVariantSelectionAndHeight)
{
    struct Case
    {
        const char* name;
        std::int32_t seat;
        std::int32_t card;
        bool fullHeight;
        bool selected;
        std::int32_t stepV;
        std::int32_t angle;
        QRect expected;
        std::int32_t shift = 0;
    };
    const QPoint other = zad::test::shownCardsAnchor(3, false);
    // The expected rectangles below are written out from this anchor, so a changed layout should
    // fail here first and not in a dozen rows.
    ASSERT_EQ(zad::test::shownCardsAnchor(0, true), QPoint(400, 430));
    // Three own cards span 2 * 16 + 20 = 52, so the row starts at 400 - 26 = 374 and the cards lie
    // at 374, 390 and 406. Half height is 14 and a selected card rises by 10, from 430 to 420. The
    // other seat's two cards span 12 + 20 = 32, hence its anchor minus 16. Cards or seats that do
    // not exist give an empty rectangle.
    const std::vector<Case> cases = {
        {"own first, half height", 0, 0, false, false, 0, 0, QRect(374, 430, 20, 14), 0},
        {"own last", 0, 2, false, false, 0, 0, QRect(406, 430, 20, 14), 0},
        {"own full height", 0, 0, true, false, 0, 0, QRect(374, 430, 20, 28), 0},
        {"own selected, full height", 0, 1, true, true, 0, 0, QRect(390, 420, 20, 28), 0},
        {"own selected, half height", 0, 1, false, true, 0, 0, QRect(390, 420, 20, 14), 0},
        {"own stepped down", 0, 1, true, false, 5, 0, QRect(390, 435, 20, 38), 0},
        {"own stepped down, selected: one card high", 0, 1, true, true, 5, 0, QRect(390, 425, 20, 28), 0},
        {"own angled: no vertical growth", 0, 1, true, false, 5, 10, QRect(390, 435, 20, 28), 0},
        {"other seat", 3, 1, false, false, 0, 0, QRect(other.x() - 16 + 12, other.y(), 20, 14), 0},
        {"other seat drawn two places on", 3, 0, false, false, 0, 0,
         QRect(zad::test::shownCardsAnchor(5, false).x() - 16, zad::test::shownCardsAnchor(5, false).y(), 20, 14), 2},
        {"card past the seat's cards", 0, 3, true, false, 0, 0, QRect(), 0},
        {"negative card", 0, -1, true, false, 0, 0, QRect(), 0},
        {"seat past the table", 12, 0, true, false, 0, 0, QRect(), 0},
        {"empty seat", 5, 0, true, false, 0, 0, QRect(), 0},
    };
    for (const Case& c : cases)
    {
        // A new table for each row, so that no selection, shift or step is carried over from the
        // row before.
        Table table;
        table.deal(0, {48, 44, 40}, true);
        table.deal(3, {0, 1}, false);
        CTableGraphicsDataBase& d = *table.data;
        d.seatShift = c.shift;
        d.drawFullHeight = c.fullHeight;
        d.ownUpCardSpaceV = c.stepV;
        d.ownUpCardAngleBetween = c.angle;
        // Selection goes by card code, not by place in the hand, so the code is looked up first.
        // The rows with a card number outside the hand are not marked as selected and never reach
        // this index.
        if (c.selected && c.seat == 0)
            d.selectCard(table.state->seats[0].cards.cards()[static_cast<std::size_t>(c.card)]);
        EXPECT_EQ(d.cardRect(c.seat, c.card), c.expected) << c.name;
    }
}

TEST(TableGraphicsDataBaseTest, ClicksSelectTheTopmostCardWithinTheLimit)
{
    Table table;
    table.deal(0, {48, 44, 40}, true);
    CTableGraphicsDataBase& d = *table.data;
    // x 392 lies on card 0 (374-393) and card 1 (390-409): card 1 is drawn on top.
    EXPECT_TRUE(d.toggleCardAt(QPoint(392, 435), 5));
    // 44 is the code of card 1, the second one dealt.
    EXPECT_EQ(d.selectedCardsSet(), (std::set<std::int32_t>{44}));
    // The lower half of a card takes no click without "draw-full-height".
    EXPECT_FALSE(d.toggleCardAt(QPoint(380, 450), 5));
    // Unselected cards now reach from 430 to 457. The click at y 450 was below the half-height
    // rectangle, which ends at 443, and now hits card 0.
    d.drawFullHeight = true;
    EXPECT_TRUE(d.toggleCardAt(QPoint(380, 450), 5));
    EXPECT_EQ(d.selectedCardsCount(), 2);
    // At the limit an unselected card is refused; a selected one can still be removed.
    EXPECT_FALSE(d.toggleCardAt(QPoint(420, 440), 2));
    // Cards 48 and 44 are selected, which is the limit of 2 passed with the click, so the third
    // card, at x 406 to 425, was refused.
    EXPECT_EQ(d.selectedCardsCount(), 2);
    EXPECT_TRUE(d.toggleCardAt(QPoint(380, 425), 2));  // card 0, raised by 10
    EXPECT_EQ(d.selectedCardsSet(), (std::set<std::int32_t>{44}));

    // Not dealt in, or no client seat: nothing is selected.
    d.clearSelectedCards();
    // The redraw() after each change matters, as the click looks at the state through the helper.
    table.state->seats[0].flags = 0;
    table.redraw();
    EXPECT_FALSE(d.toggleCardAt(QPoint(392, 435), 5));
    table.state->seats[0].flags = CBaseSeat::kInHand;
    table.state->clientIdx = 255;
    table.redraw();
    EXPECT_FALSE(d.toggleCardAt(QPoint(392, 435), 5));
    table.state->clientIdx = 40;  // a seat the table does not have
    table.redraw();
    EXPECT_FALSE(d.toggleCardAt(QPoint(392, 435), 5));
    EXPECT_FALSE(d.hasSelectedCards());

    // Gives the drag a selection to clear: dragging a card drops the selected ones, even when the
    // dragged card is not among them. After the reset -1 means that no card is dragged.
    d.selectCard(7);
    d.startCardDrag(44, QPoint(3, 4));
    EXPECT_EQ(d.draggedCard, 44);
    EXPECT_FALSE(d.hasSelectedCards());
    d.resetDraggedCard();
    EXPECT_EQ(d.draggedCard, -1);
}

TEST(TableGraphicsDataBaseTest, CardImagesComeFromTheSheetAndTheBack)
{
    Table table;
    const CTableGraphicsDataBase& d = *table.data;
    ASSERT_EQ(d.cardImage(-1), &d.cardBack);
    ASSERT_NE(d.cardImage(0), nullptr);
    // The result points into the loaded sheet and is not a copy, so it is valid only as long as
    // the sheet is.
    EXPECT_EQ(d.cardImage(0), &d.ownFaces.at(0, 0));
    // The codes run from 0 to 55. Both ends are tested, along with 51 and 52 and two low codes.
    // Beyond that range only -1 has a picture, the back, and other codes give null.
    for (std::int32_t code : {0, 1, 5, 51, 52, 55})
    {
        const Poker::scl::CImage* image = d.cardImage(code);
        ASSERT_NE(image, nullptr) << code;
        EXPECT_EQ(colourName(pixelAt(*image, 10, 14)), colourName(zad::test::cardSheetColour(code))) << code;
    }
    EXPECT_EQ(d.cardImage(56), nullptr);
    EXPECT_EQ(d.cardImage(-2), nullptr);
    EXPECT_EQ(d.cardImage(1000), nullptr);
    EXPECT_EQ(&d.hiddenCardImage(), &d.cardBack);
    // The switch chooses where the hidden card comes from: the table's own back, or the cell in
    // column 13 of the small sheet.
    table.data->useTableHiddenCard = false;
    EXPECT_EQ(&d.hiddenCardImage(), &d.smallFaces.at(13, 0));
}

TEST(TableGraphicsDataBaseTest, HiddenAndUndistributedCardPoints)
{
    Table table;
    table.deal(3, {-1, -1, 8}, false);
    CTableGraphicsDataBase& d = *table.data;
    const QPoint centre = zad::test::seatCentre(3);
    // Two hidden cards of 8 and a shown one of the card set's 20 x 28, centred on the place.
    const std::int32_t width = 8 + 8 + 20;
    // The row is 36 wide and starts 18 left of the centre. The third card follows two hidden ones
    // of 8, so it lies 16 further on.
    EXPECT_EQ(d.hiddenCardPoint(3, 0), QPoint(centre.x() - width / 2, centre.y() - 40));
    EXPECT_EQ(d.hiddenCardPoint(3, 2), QPoint(centre.x() - width / 2 + 16, centre.y() - 40));
    // With both spacings at 0 the hidden cards still stand 8 apart, so that step does not come
    // from either of them.
    d.downCardSpace = 0;
    d.tableCardSpace = 0;
    EXPECT_EQ(d.hiddenCardPoint(3, 1).x() - d.hiddenCardPoint(3, 0).x(), 8);
    // A seat beyond the table gives the default point (0, 0).
    EXPECT_EQ(d.hiddenCardPoint(30, 1), QPoint());
    // Five board cards of 20 with gaps of 3 centred on (400, 240): the row starts at 344; the
    // next card to deal comes after the two on the board.
    table.state->desk.setBoards({1, 2}, {});
    table.redraw();
    d.tableCardSpace = 3;
    // The full row is 5 * 20 + 4 * 3 = 112 wide, so it starts at 400 - 56 = 344, and each place is
    // 23 further on. Two cards are on the board, so card 0 still to deal goes to the third place,
    // at 390.
    EXPECT_EQ(d.undistributedCardPoint(0, false), QPoint(344 + 2 * 23, 240));
    // With true the cards already on the board are not counted: index 1 is the second place of the
    // row, at 344 + 23 = 367.
    EXPECT_EQ(d.undistributedCardPoint(1, true), QPoint(344 + 23, 240));
}

TEST(TableGraphicsDataBaseTest, ActingFrameAndTurnMarks)
{
    Table table;
    table.deal(0, {1, 2}, true);
    table.deal(4, {3, 5}, false);
    table.deal(6, {6, 7}, false);
    // References to the table's own state and data, so the edits below act on the same objects
    // that the calls receive.
    CClientGameState& s = *table.state;
    CTableGraphicsDataBase& d = *table.data;
    s.activeIdx = 4;
    EXPECT_TRUE(d.isSeatActing(s, 4));
    EXPECT_FALSE(d.isSeatActing(s, 6));
    EXPECT_FALSE(d.isSeatActing(s, 99));
    // Everybody acts at once in the one round of 'N', unless the seat has already played.
    s.gameType = 'N';
    // activeIdx is still 4, so seat 6 can count as acting only through the rule for 'N'.
    s.roundN = 1;
    EXPECT_TRUE(d.isSeatActing(s, 6));
    // This bit marks the seat as having played. It is cleared again before the fold, so that each
    // of the two reasons is tested alone.
    s.seats[6].flags2 = 0x1;
    EXPECT_FALSE(d.isSeatActing(s, 6));
    s.seats[6].flags2 = 0;
    s.seats[6].flags |= CBaseSeat::kFolded;
    EXPECT_FALSE(d.isSeatActing(s, 6));
    // Back to the rule of a single active seat. Seat 6 stays folded for the rest of the test, so
    // what lights it up below cannot be its turn.
    s.gameType = 'H';

    EXPECT_FALSE(d.isSeatFrameOn(s, 4));  // no time bar runs
    d.timeBarShown = true;
    EXPECT_TRUE(d.isSeatFrameOn(s, 4));
    s.activeIdx = 0;
    EXPECT_TRUE(d.isSeatFrameOn(s, 0));
    EXPECT_TRUE(d.isSeatTurnOn(s, 0));
    // Switches off both the frame and the turn mark of the client's own seat, although it is still
    // the acting one.
    d.showOwnSeatActive = false;
    EXPECT_FALSE(d.isSeatFrameOn(s, 0));
    EXPECT_FALSE(d.isSeatTurnOn(s, 0));

    // A highlighted seat shows its template's active frame; a template the skin never loaded
    // has none.
    d.seatShift = 3;
    // Seat 6 with shift 3 is drawn at position 9, and the flag belongs to that position's record.
    // Writing to seats[6] would highlight another seat.
    d.seats[static_cast<std::size_t>(d.drawnPosition(6))].highlighted = true;
    EXPECT_TRUE(d.isSeatFrameOn(s, 6));
    d.seats[static_cast<std::size_t>(d.drawnPosition(6))].templateId = 99;
    EXPECT_FALSE(d.isSeatFrameOn(s, 6));
    EXPECT_TRUE(d.seatTemplate(99).frame.isNull());
    // Highlighting affects the frame alone. The turn mark needs the seat's turn or, as below, the
    // `marked` flag.
    EXPECT_FALSE(d.isSeatTurnOn(s, 6));
    d.seats[static_cast<std::size_t>(d.drawnPosition(6))].marked = true;
    EXPECT_TRUE(d.isSeatTurnOn(s, 6));
    EXPECT_FALSE(d.isSeatFrameOn(s, 12));
}

TEST(TableGraphicsDataBaseTest, SeatTextsAndMarksCheckTheSeat)
{
    Table table(6);
    CTableGraphicsDataBase& d = *table.data;
    using Poker::gui::ESeatCodedText;
    using Poker::gui::ESeatText;
    EXPECT_TRUE(d.setSeatText(ESeatText::Status, 2, zad::base::CStringUtf8("Sitting out")));
    EXPECT_TRUE(d.hasSeatText(ESeatText::Status, 2));
    EXPECT_TRUE(d.setSeatTextAndValue(ESeatCodedText::Action, 2, 4, zad::base::CStringUtf8("Call")));
    // Setting the action text removed the status text, so a seat does not show both.
    EXPECT_FALSE(d.hasSeatText(ESeatText::Status, 2));
    EXPECT_EQ(d.seatCodedText(ESeatCodedText::Action, 2).code, 4);
    // One below the first seat, one past the last and a large number. Setters with a result must
    // return false, and the getter returns an entry with code 0.
    for (std::int32_t bad : {-1, 6, 255})
    {
        EXPECT_FALSE(d.setSeatText(ESeatText::Nick, bad, zad::base::CStringUtf8("x")));
        EXPECT_FALSE(d.setSeatTextAndValue(ESeatCodedText::ActionLabel, bad, 1, zad::base::CStringUtf8("x")));
        EXPECT_FALSE(d.setSeatColouredText(Poker::gui::ESeatColouredText::Money, bad, zad::base::CStringUtf8("x")));
        EXPECT_FALSE(d.setSeatImage(bad, Poker::scl::CImage()));
        EXPECT_FALSE(d.setWinnerMark(bad, true));
        EXPECT_EQ(d.seatCodedText(ESeatCodedText::Action, bad).code, 0);
        // These two calls return nothing, so the test is simply that they come back without
        // touching memory outside the seat lists.
        d.setSeatFrameColour(bad, 0xff2080ff);
        d.clearSeatPictures(bad);
    }
    EXPECT_TRUE(d.setWinnerMark(5, true));
    d.setSeatMarkCount(3);
    d.setSeatMarksEnabled(false);
    // Disabling the marks clears the winner mark set just above and resets the count from 3 to 0.
    EXPECT_FALSE(d.winnerMarks[5]);
    EXPECT_EQ(d.seatMarkCount, 0);

    // Table information texts change only where the skin placed the element.
    d.tableTexts[9].setPosition(Poker::scl::CPosition(10, 10, 100, 20));
    // A negative x stands for an element the skin did not place. The club name goes to this text
    // and is dropped, while the table name reaches text 9.
    d.tableTexts[10].setPosition(Poker::scl::CPosition(-1, 10, 100, 20));
    d.setTableNameText(zad::base::CStringUtf8("Table A"));
    d.setClubNameText(zad::base::CStringUtf8("Club"));
    zad::base::CStringUtf8 text;
    d.tableTexts[9].getText(text);
    EXPECT_EQ(text, zad::base::CStringUtf8("Table A"));
    d.tableTexts[10].getText(text);
    EXPECT_EQ(text, zad::base::CStringUtf8());
}

// ---- Chip stacks ----

struct BetTable : Table
{
    // The base constructor has already built the drawing data, so the seats are filled in
    // afterwards and passed on with one redraw(). Bets are different for each seat, 10 to 100, and
    // the ante of 2 can be recognised when it is added to a bet: 20 becomes 22.
    explicit BetTable(const CTableLayoutOptions& options = {}, std::uint32_t tournament = 0)
        : Table(10, 'H', options, tournament)
    {
        for (std::uint32_t s = 0; s < 10; ++s)
        {
            state->seats[s].id = 100 + s;
            state->seats[s].flags = CBaseSeat::kInHand;
            state->seats[s].bet = 10 * (s + 1);
            state->seats[s].ante = 2;
        }
        state->clientIdx = 0;
        state->desk.addRake(3);
        redraw();
    }
    // The addresses serve as identities: the same address before and after means the stack was
    // kept. They own nothing and are only compared, because a rebuild may free the stacks behind
    // them.
    std::vector<const Poker::gui::chips::CChipStack*> bets() const
    {
        std::vector<const Poker::gui::chips::CChipStack*> out;
        for (const auto& stack : data->betStacks) out.push_back(stack.get());
        return out;
    }
};

TEST(TableGraphicsDataBaseTest, UnchangedStacksAreKeptAndChangedOnesRebuilt)
{
    BetTable table;
    CTableGraphicsDataBase& d = *table.data;
    d.rebuildChipStacks(false);
    ASSERT_EQ(d.betStacks.size(), 10u);
    ASSERT_NE(d.rakeStack, nullptr);
    EXPECT_EQ(d.rakeStack->amount, 3);
    EXPECT_EQ(d.betStacks[4]->amount, 50);
    EXPECT_FALSE(d.betStacks[4]->isEmpty());
    const auto before = table.bets();
    const auto* rake = d.rakeStack.get();
    // Counting the built stacks also catches one that was rebuilt without need outside the bets,
    // such as an ante.
    const std::int32_t built = d.stacksBuilt();

    d.rebuildChipStacks(false);
    EXPECT_EQ(table.bets(), before);
    EXPECT_EQ(d.rakeStack.get(), rake);
    EXPECT_EQ(d.stacksBuilt(), built);

    table.state->seats[7].bet = 500;
    table.redraw();
    d.rebuildChipStacks(false);
    const auto after = table.bets();
    // Both sides are booleans: the addresses must be equal for each seat except 7, whose bet
    // changed.
    for (std::size_t s = 0; s < 10; ++s)
        EXPECT_EQ(after[s] == before[s], s != 7) << s;
    EXPECT_EQ(d.betStacks[7]->amount, 500);
    // Exactly one more: the ante and rake stacks were not rebuilt along with the bet of seat 7.
    EXPECT_EQ(d.stacksBuilt(), built + 1);

    // The text flag, or a forced rebuild, makes every stack anew.
    d.setShowChipAmounts(false);
    d.rebuildChipStacks(false);
    EXPECT_FALSE(d.betStacks[0]->showAmount);
    EXPECT_NE(d.betStacks[0].get(), after[0]);
    const auto again = table.bets();
    // Nothing changed since the last call, so the new address is due to the argument alone.
    d.rebuildChipStacks(true);
    EXPECT_NE(d.betStacks[3].get(), again[3]);

    d.clearChipStacks();
    EXPECT_TRUE(d.betStacks.empty());
    EXPECT_TRUE(d.anteStacks.empty());
    EXPECT_EQ(d.rakeStack, nullptr);
}

// Where a seat has no ante place its ante is added to the bet, so seat 1 has 20 + 2 = 22 and seat
// 4 has 50 + 2 = 52. A tournament table has no ante stacks at all, and there the bets do not
// include the ante.
TEST(TableGraphicsDataBaseTest, AntesStandApartOnlyWhereTheSeatHasAnAntePlace)
{
    struct Case
    {
        const char* name;
        CTableLayoutOptions options;
        std::uint32_t tournament;
        std::vector<std::int64_t> bets;   // per seat
        std::vector<std::int64_t> antes;  // per seat; -1: no ante stack
    };
    const std::vector<Case> cases = {
        {"every seat has an ante place", {}, 0, {10, 20, 30, 40, 50, 60, 70, 80, 90, 100},
         {2, 2, 2, 2, 2, 2, 2, 2, 2, 2}},
        {"no ante places", {{}, true}, 0, {12, 22, 32, 42, 52, 62, 72, 82, 92, 102},
         {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1}},
        // Each ante stack stays at its seat index after a seat without a place.
        {"places on some seats only", {{1, 4}, false}, 0, {10, 22, 30, 40, 52, 60, 70, 80, 90, 100},
         {2, -1, 2, 2, -1, 2, 2, 2, 2, 2}},
        {"tournament table", {}, 9, {10, 20, 30, 40, 50, 60, 70, 80, 90, 100}, {}},
    };
    for (const Case& c : cases)
    {
        BetTable table(c.options, c.tournament);
        CTableGraphicsDataBase& d = *table.data;
        d.rebuildChipStacks(false);
        ASSERT_EQ(d.betStacks.size(), 10u) << c.name;
        for (std::size_t s = 0; s < 10; ++s)
            EXPECT_EQ(d.betStacks[s]->amount, c.bets[s]) << c.name << " seat " << s;
        // No list of antes means that the container itself must be empty. The rest of the loop
        // indexes it, so the row ends here.
        if (c.antes.empty())
        {
            EXPECT_TRUE(d.anteStacks.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(d.anteStacks.size(), 10u) << c.name;
        for (std::size_t s = 0; s < 10; ++s)
        {
            // A seat without an ante place keeps a null entry, so code that walks anteStacks has
            // to check each pointer.
            if (c.antes[s] < 0)
                EXPECT_EQ(d.anteStacks[s], nullptr) << c.name << " seat " << s;
            else
            {
                ASSERT_NE(d.anteStacks[s], nullptr) << c.name << " seat " << s;
                EXPECT_EQ(d.anteStacks[s]->amount, c.antes[s]) << c.name << " seat " << s;
            }
        }
        // Unchanged antes are kept too.
        const auto* ante = d.anteStacks[0].get();
        d.rebuildChipStacks(false);
        // In the row without ante places both pointers are null, so there it checks that no stack
        // appears on the second call.
        EXPECT_EQ(d.anteStacks[0].get(), ante) << c.name;
    }
}

TEST(TableGraphicsDataBaseTest, ChipStacksSkipSeatsPastTheTable)
{
    // A state of more seats than the table has: only the table's seats get stacks.
    BetTable table;
    auto wide = std::make_shared<CClientGameState>(12);
    wide->gameType = 'H';
    for (auto& seat : wide->seats) seat.bet = 5;
    // The helper now holds the wide state while table.state is still the ten-seat one. Calling
    // redraw() here would put the old state back.
    table.helper.setGameState(wide);
    table.data->rebuildChipStacks(false);
    EXPECT_EQ(table.data->betStacks.size(), 10u);
}

TEST(TableGraphicsDataBaseTest, TemplateIdsHashAsTheirFourBytesWithFnv1a)
{
    // FNV-1a over the id's bytes in memory order, lowest first.
    const Poker::gui::CTemplateIdHash hash;
    EXPECT_EQ(hash(0), 0x4b95f515u);
    EXPECT_EQ(hash(1), 0xfb69b604u);
    // Four different bytes, hashed as 04, 03, 02, 01, so a hash that took them in another order
    // would give another value.
    EXPECT_EQ(hash(0x01020304), 0x9b35d555u);
    EXPECT_EQ(hash(-1), 0xe3160fb1u);
    Table table;
    // These settings affect the order in which the map is walked, so they are pinned down together
    // with the hash.
    EXPECT_GE(table.data->seatTemplates.bucket_count(), 8u);
    EXPECT_EQ(table.data->seatTemplates.max_load_factor(), 1.0f);
}

// ---- Frame colours ----

TEST(TableGraphicsDataBaseTest, FrameColourIsComposedOncePerColour)
{
    Table table;
    table.deal(2, {1, 2}, true);
    CTableGraphicsDataBase& d = *table.data;
    // The lowest byte is red, whereas colourName() writes alpha, red, green, blue. The tint
    // therefore reads as #ffff8020 in the checks below.
    constexpr std::uint32_t kTint = 0xff2080ff;  // red ff, green 80, blue 20
    d.setSeatFrameColour(0, kTint);
    EXPECT_EQ(d.frameCompositions(), 1);
    d.setSeatFrameColour(0, kTint);
    // The second call with the same colour did no work; the counter shows it, as the picture alone
    // could not.
    EXPECT_EQ(d.frameCompositions(), 1);
    const Poker::scl::CImage& frame = d.seatFramePictures[0];
    ASSERT_FALSE(frame.isNull());
    EXPECT_EQ(colourName(pixelAt(frame, 20, 5)), "#ffff8020");   // tinted frame
    EXPECT_EQ(colourName(pixelAt(frame, 20, 25)), "#fff0f000");  // overlay over the frame
    EXPECT_EQ(pixelAt(frame, 20, 35).alpha(), 0);               // no frame, no overlay

    // Template 2 has no overlay: the tint reaches the overlay's rows.
    d.setSeatFrameColour(1, kTint);
    EXPECT_EQ(colourName(pixelAt(d.seatFramePictures[1], 20, 25)), "#ffff8020");
    EXPECT_EQ(d.frameCompositions(), 2);

    // Colour 0: the plain frame of the seat's variant.
    d.setSeatFrameColour(0, 0);
    // A different colour from seat 2 below: seat 2 is the client's and uses the other variant of
    // the frame.
    EXPECT_EQ(colourName(pixelAt(d.seatFramePictures[0], 20, 20)), "#ff4080c1");
    d.setSeatFrameColour(2, 0);
    EXPECT_EQ(colourName(pixelAt(d.seatFramePictures[2], 20, 20)), "#ffc08041");
    // Two for the tints and two for the plain frames. Seat 2 never had a colour, yet its first
    // call with 0 still composes a picture.
    EXPECT_EQ(d.frameCompositions(), 4);
    d.setSeatFrameColour(0, kTint);
    // Seat 0 had this tint before, but going through 0 in between means it is composed anew: only
    // the current colour is compared, and earlier pictures are not kept.
    EXPECT_EQ(d.frameCompositions(), 5);

    // A seat whose template the skin never loaded gets no frame, and nothing breaks.
    d.seats[3].templateId = 1234;
    d.setSeatFrameColour(3, kTint);
    // The seat ends with a null picture, so drawing code has to expect one.
    EXPECT_TRUE(d.seatFramePictures[3].isNull());
}

}  // namespace

}  // namespace zad_table_graphics_data_base_test
