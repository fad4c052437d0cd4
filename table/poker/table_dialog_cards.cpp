// The client's cards under the mouse in the poker table window: cards selected to draw, to
// discard or to show, and at Chinese-poker tables the dealt cards arranged into the three rows by
// double click, by a click on a row or by drag and drop. The rules (which press is taken, how many
// cards, what the deal allows) are here; the drawing data holds the cards, their places and the
// hit tests.

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>
#include <vector>

#include <QGuiApplication>
#include <QPoint>
#include <QRect>
#include <QStyleHints>

#include "config/core/game_parameters.h"
#include "datamodel/client_data_model.h"
#include "gui/poker_panel.h"
#include "protocol/gamestate/client_game_state_base.h"
#include "protocol/gamestate/client_seat.h"
#include "protocol/records/table_info.h"
#include "scl/check_box.h"
#include "scl/window.h"
#include "table/common/spin_slot_machine_panel.h"
#include "table/gamedata/game_data_helper.h"
#include "table/graphics/table_graphics_data.h"
#include "table/panels/insurance/insurance_mini_panel.h"
#include "table/panels/insurance/run_it_twice_panel.h"
#include "table/poker/table_dialog_impl.h"
#include "table/scene/table_quick_scene_base.h"

namespace Poker::forms
{

namespace
{

using Poker::gui::CTableGraphicsData;

// Turns presses, moves and clicks in the poker window's scene into changes of the card selection
// and of the row placement held by the drawing data. A press collects facts from the game state,
// the client's seat and the game parameters, lets cardPressRule decide whether it is taken and for
// how many cards, and then toggles the card under it. At tables with arrangement on, a move far
// enough from the press starts a drag, and the click handler either ends that drag or puts hand
// cards into the row clicked. The drag lives in the drawing data's draggedCard, which the move and
// click handlers share. Changes are redrawn through refreshOwnCards, and the placing handlers then
// call sendCardSelection.
constexpr std::int32_t kShowCardsAction = 10;
constexpr std::int32_t kShowAllAction = 16;
// Three neighbouring bits, 22 to 24, of the seat's flags. onSceneCardClick tests them against zero
// together, so one of them is enough to end the first stage.
constexpr std::uint32_t kSpecialDealFlags = 0x1C00000;
constexpr const char* kShowCardsText = "dlg.table.btn-show-n-cards";

// Game types are character codes, so the range takes in 'B', 'C', 'D' and 'E'.
bool isTripleDraw(std::int32_t game)
{
    return game >= 'B' && game <= 'E';
}

bool isSingleDraw(std::int32_t game)
{
    return game == 'K' || game == 'Q' || game == '^';
}

bool dialogCardsIsChinesePoker(std::int32_t game)
{
    return Poker::gui::CGameDataHelper::isChineseGameType(game);
}

// The left and top edges belong to the rectangle, the right and bottom ones do not: x = 10 with
// width 5 takes 10 to 14. The subtraction is done in 64 bits so that coordinates far apart cannot
// overflow, and a rectangle of zero width or height contains no point.
bool contains(const Poker::scl::CPosition& rect, const Poker::scl::CPoint& point)
{
    return point.x >= rect.x && point.y >= rect.y && static_cast<std::int64_t>(point.x) - rect.x < rect.width &&
           static_cast<std::int64_t>(point.y) - rect.y < rect.height;
}

QPoint toQPoint(const Poker::scl::CPoint& point)
{
    return QPoint(point.x, point.y);
}

// Widened before subtracting, since the difference of two 32-bit values may not fit in 32 bits.
std::int64_t distance(std::int32_t a, std::int32_t b)
{
    return std::llabs(static_cast<std::int64_t>(a) - b);
}

// The rows' capacities together: the hand size of a Chinese-poker deal.
std::int32_t rowsCapacity(const CTableGraphicsData& graphics)
{
    return graphics.rowCapacity(CTableGraphicsData::kFrontRow) + graphics.rowCapacity(CTableGraphicsData::kMiddleRow) +
           graphics.rowCapacity(CTableGraphicsData::kBackRow);
}

// Toggles the card under the point within the limit; with a limit of one a new card takes the
// place of the card selected before. Only known cards stay selected.
bool toggleSelection(Poker::gui::CTableGraphicsDataBase& graphics, const QPoint& point, std::int32_t limit)
{
    // The copy serves twice: to restore the selection when the second toggle leads nowhere, and to
    // find out at the end whether anything really changed.
    const std::set<std::int32_t> before = graphics.selectedCardsSet();
    bool changed = graphics.toggleCardAt(point, limit);
    // With card 7 selected and a press on card 12 refused, the selection is emptied and the toggle
    // tried again, so that 12 is counted against an empty selection. With higher limits a refusal
    // stands, because there is no single card to replace.
    if (!changed && limit == 1 && !before.empty())
    {
        graphics.clearSelectedCards();
        changed = graphics.toggleCardAt(point, limit);
        if (!changed || graphics.selectedCardsSet() == before)
        {
            // No card under the point, or the selected card itself (which the first toggle
            // would have let go).
            graphics.clearSelectedCards();
            for (std::int32_t code : before) graphics.selectCard(code);
            changed = false;
        }
    }
    if (graphics.selectedCardsSet().count(Poker::gui::CTableGraphicsDataBase::kNoCard) != 0)
    {
        // Copied before the clear, so the loop reads codes that clearing cannot take away.
        const std::set<std::int32_t> kept = graphics.selectedCardsSet();
        graphics.clearSelectedCards();
        for (std::int32_t code : kept)
            if (code >= 0)
                graphics.selectCard(code);
    }
    // The toggle's own answer is not enough: a press that selected just an unknown card has been
    // undone above, and must report no change.
    return changed && graphics.selectedCardsSet() != before;
}

}  // namespace

// Works from the facts alone, in an order that matters: first whether the game exchanges cards
// now, then the card limit, then show mode, which may override both, and last the Chinese-poker
// rule, which replaces the verdict altogether.
ITableDialog::CCardPressRule ITableDialog::cardPressRule(const CCardPressFacts& facts)
{
    CCardPressRule rule;
    const std::int32_t game = facts.gameType;
    const bool drawGame = Poker::CGameParameters::isDrawGame(game);
    bool exchange = false;
    bool exchangeRound = false;
    if (game == 'J')
    {
        exchange = true;
        // True while the player holds a card too many: with a hand size of 2, three cards held
        // open the exchange, and two cards close it.
        exchangeRound = facts.cardsHeld > facts.handSize;
    }
    else if (drawGame && facts.cardsHeld > 0)
    {
        // This says that an exchange is now or still to come, while exchangeRound says that it is
        // now. In round 3 of a 'B' game the first is true and the second false.
        exchange = (isTripleDraw(game) && facts.round <= 6) || (isSingleDraw(game) && facts.round <= 2);
        exchangeRound = facts.round == 2 || facts.round == 4 || facts.round == 6;
    }
    // 'K' and 'E' are tested before the general draw-game case, which would give them the whole
    // hand. A game that matches no branch keeps the limit CCardPressRule starts with.
    if (game == 'J')
        rule.limit = 1;
    else if (game == 'K')
        rule.limit = 4;
    else if (game == 'E')
        rule.limit = 5;
    else if (drawGame)
        rule.limit = facts.handSize;
    // An exchange that is due goes before showing: with both possible, the press selects cards to
    // exchange. Showing also needs its button text, not just the offered action.
    if (!(exchange && exchangeRound) && facts.showOffered && facts.showText)
    {
        rule.showMode = true;
        exchange = exchange || facts.action16Offered || facts.stateShowFlag;
        // Showing is not tied to the even rounds, so the round test is dropped here. The limit set
        // above is dropped too, and up to a whole hand can be selected.
        exchangeRound = exchange;
        rule.limit = facts.handSize;
    }
    // With no draws left there is nothing to exchange even in a draw round. Show mode is left out,
    // as showing uses up no draw.
    if (!rule.showMode && drawGame)
        exchangeRound = exchangeRound && facts.drawsLeft != 0;
    // The second half lets cards be picked ahead of the draw: a 'B' game in round 3 with one draw
    // left takes the press although it is no draw round. With no draws left, and outside show
    // mode, neither half holds.
    rule.taken = (exchange && exchangeRound) || (drawGame && exchange && facts.drawsLeft != 0);
    // Replaces whatever was worked out above, so at these tables rounds, draws and show offers
    // have no say in whether the press is taken.
    if (Poker::gui::CGameDataHelper::isChineseGameType(game))
        rule.taken = facts.arrangementOn && (facts.seatFlags & kSeatCardsLocked) == 0;
    return rule;
}

bool ITableDialog::isClientPlaying() const
{
    const Poker::CClientGameStateBase* state = currentGameState();
    const Poker::CClientSeat* seat = state != nullptr ? clientSeatOf(*state) : nullptr;
    // A seat is looked up just when there is a state, so a seat that is not null also proves the
    // state pointer good for the reads that follow.
    if (seat == nullptr || state->tableState < 1 || state->tableState > 3)
        return false;
    // Being in the hand is required, and either one of away and folded is enough to rule the
    // client out.
    return (seat->flags & kSeatInHand) != 0 && (seat->flags & (kSeatAway | Poker::CBaseSeat::kFolded)) == 0;
}

bool ITableDialog::isArrangingCards() const
{
    if (!cardArrangementOn || !isClientPlaying())
        return false;
    // Both pointers are used unchecked because isClientPlaying has just found the state and the
    // seat; keep that test first.
    const Poker::CClientSeat* seat = clientSeatOf(*currentGameState());
    return (seat->flags & kSeatCardsLocked) == 0;
}

// Tells whether one more card fits, by counts only; which row has room is not looked at. A missing
// state, seat or drawing data of another type gives false.
bool ITableDialog::mayPlaceAnotherCard() const
{
    const auto* graphics = dynamic_cast<const CTableGraphicsData*>(tableGraphicsData());
    const Poker::CClientGameStateBase* state = currentGameState();
    const Poker::CClientSeat* seat = state != nullptr ? clientSeatOf(*state) : nullptr;
    const Poker::gui::CGameDataHelperBase* data = gameDataHelper();
    if (graphics == nullptr || seat == nullptr || data == nullptr)
        return false;
    const std::int64_t placed = graphics->placedCount();
    // Without parts the rows' total is the bound: with capacities of 3, 5 and 5, a card is
    // accepted while 12 are placed and refused at 13.
    if (!seat->cards.hasParts())
        return placed < rowsCapacity(*graphics);
    const std::int64_t discarded = std::max(0, data->gameParameters().cardsDiscarded());
    // Cards that must be discarded are held back from the rows. With 17 cards and 4 to discard, 12
    // + 4 < 17 still lets one in, while 13 + 4 does not.
    return placed + discarded < static_cast<std::int64_t>(seat->cards.cardCount());
}

void ITableDialog::refreshOwnCards()
{
    // The rows, the hand being arranged and the dragged card are drawn apart from the seats.
    if (dialogCardsIsChinesePoker(gameType()))
        redrawOwnChineseCards();
    else if (auto* scene = tableScene())
        scene->redrawAll();
}

// Hides the open panels that the press missed. The result tells whether the press landed on a
// panel, not whether one was hidden, so a press beside the panels still goes on to the base class.
template <typename B>
bool CTableDialogImpl<B>::closeSceneOverlays(const Poker::scl::CPoint& point)
{
    bool handled = false;
    // Hiding a panel may take it out of the list; the last opened is asked first.
    const std::vector<Poker::gui::IPokerPanel*> panels = this->m_panels;
    for (auto it = panels.rbegin(); it != panels.rend(); ++it)
    {
        // The list is a copy, so a panel that went away while another was hidden may still stand
        // in it. isAlive has to come before any read through the pointer.
        Poker::gui::IPokerPanel* panel = *it;
        // A panel on its way out takes no press.
        if (!Poker::gui::IPokerPanel::isAlive(panel) || panel->hiding)
            continue;
        Poker::scl::IWindow* window = panel->panelWindow();
        if (window == nullptr || !window->isValid() || window->isHidden())
            continue;
        if (contains(window->windowRect(), point))
        {
            // The search goes on after a hit, so the other panels not under the point are still
            // hidden.
            handled = true;
            continue;
        }
        // The offers the player answers stay until answered.
        if (this->isKeptOverlayPanel(panel) || dynamic_cast<IRunItTwicePanel*>(panel) != nullptr)
            continue;
        // The slot machine's reel comes to rest before it goes.
        if (auto* slotMachine = dynamic_cast<ISpinAndGoSlotMachinePanel*>(panel))
            slotMachine->stop();
        panel->hidePanel(0);
    }
    if (handled)
        return true;
    return B::closeSceneOverlays(point);
}

template <typename B>
bool CTableDialogImpl<B>::onSceneDoubleClick(const Poker::scl::CPoint& point)
{
    // The base class sees each double click first, and its answer is returned wherever no card is
    // concerned.
    const bool noted = B::onSceneDoubleClick(point);
    auto* graphics = dynamic_cast<CTableGraphicsData*>(this->graphicsData());
    if (graphics == nullptr || !isArrangingCards())
        return noted;
    const QPoint at = toQPoint(point);
    const std::int32_t handCard = graphics->handCardAt(at, nullptr);
    if (handCard >= 0)
    {
        // With no room left the card stays in the hand, but the double click still counts as
        // handled.
        if (mayPlaceAnotherCard())
            graphics->autoPlaceCard(handCard);
    }
    else
    {
        const std::int32_t rowCard = graphics->rowCellAt(at, nullptr);
        // Cards of earlier deals stay where the server has them.
        if (rowCard < 0 || !graphics->isNewCard(rowCard))
            return noted;
        graphics->returnCardToHand(rowCard);
    }
    refreshOwnCards();
    sendCardSelection();
    SetActionControls(true);
    this->expireRefreshClock();
    return true;
}

// Gathers the facts for cardPressRule, then applies the checks that rule does not cover. The press
// is reported as taken only when the selection has changed.
template <typename B>
bool CTableDialogImpl<B>::onSceneCardPress(const Poker::scl::CPoint& point)
{
    Poker::gui::CTableGraphicsDataBase* graphics = this->graphicsData();
    const Poker::gui::CGameDataHelperBase* data = Poker::gui::ITableDialogBase::gameData();
    const Poker::CClientGameStateBase* state = currentGameState();
    const Poker::CClientSeat* seat = state != nullptr ? clientSeatOf(*state) : nullptr;
    if (graphics == nullptr || data == nullptr || seat == nullptr)
        return false;
    const std::int32_t game = data->gameParameters().gameType();
    CCardPressFacts facts;
    facts.gameType = game;
    facts.handSize = data->gameParameters().holeCards();
    facts.round = state->roundN;
    // Other helpers have no count of draws; the facts then keep their initial value.
    if (const auto* poker = dynamic_cast<const Poker::gui::CGameDataHelper*>(data))
        facts.drawsLeft = poker->drawsLeft();
    // Limited to the largest 32-bit value before the cast, so a huge count cannot turn negative.
    facts.cardsHeld = static_cast<std::int32_t>(std::min<std::size_t>(seat->cards.cardCount(), 0x7fffffff));
    facts.showOffered = state->available.count(kShowCardsAction) != 0;
    facts.showText = this->hasString(kShowCardsText);
    facts.action16Offered = state->available.count(kShowAllAction) != 0;
    facts.stateShowFlag = (state->flags & Poker::CClientGameStateBase::kShowWinChance) != 0;
    facts.arrangementOn = cardArrangementOn;
    facts.seatFlags = seat->flags;
    const CCardPressRule rule = cardPressRule(facts);
    if (!rule.taken)
        return false;
    // The rule looks at the lock for Chinese poker alone; here it holds for the other games too.
    if ((seat->flags & kSeatCardsLocked) != 0 || state->allInGameSeatsHaveOneCard())
        return false;
    Poker::cdm::CClientDataModel* model = data->dataModel();
    // While a play action of this entry at this table is still pending, the selection must not
    // change under it.
    if (model != nullptr &&
        model->isTableEntryRequestPending(kPlayActionRequestType, data->tableInfo().m_id, data->playerEntryIdx()))
        return false;
    if (!toggleSelection(*graphics, toQPoint(point), rule.limit))
        return false;
    refreshOwnCards();
    SetActionControls(true);
    this->expireRefreshClock();
    // Runs after the toggle, so the automatic discard goes out with the new selection in place.
    // The box is checked for being live before it is read.
    if (ITableDialogCommon::isLive(m_chkAutoDiscard.get()) && m_chkAutoDiscard->isChecked())
        sendAutoDiscard();
    return true;
}

// While a card is dragged each move just redraws. Otherwise the move is measured against the press
// point, and may start a drag.
template <typename B>
void CTableDialogImpl<B>::onSceneMouseMove(const Poker::scl::CPoint& point)
{
    auto* graphics = dynamic_cast<CTableGraphicsData*>(this->graphicsData());
    if (graphics == nullptr || !isArrangingCards())
        return;
    if (graphics->draggedCard != CTableGraphicsData::kNoCard)
    {
        // The scene draws the dragged card at the pointer.
        refreshOwnCards();
        return;
    }
    const Poker::scl::CPoint press = this->m_leftPressPoint;
    const std::int64_t dx = distance(point.x, press.x);
    const std::int64_t dy = distance(point.y, press.y);
    const int dragDistance = QGuiApplication::styleHints()->startDragDistance();
    // Reaching the distance on one axis is enough: with a distance of 10, a move of (9, 9) starts
    // nothing and (10, 0) does.
    if (dx < dragDistance && dy < dragDistance)
        return;
    // The hit tests use the press point, not the pointer, which may already have left the card the
    // player took hold of.
    const QPoint at = toQPoint(press);
    QRect drawn;
    std::int32_t card = graphics->handCardAt(at, &drawn);
    const bool inHand = card >= 0;
    // A selected hand card needs a longer pull than others, so a slightly shaky click on it does
    // not become a drag. Travel of exactly the slack is still too short.
    if (inHand && graphics->isCardSelected(card) && dx <= kRaisedCardDragSlack && dy <= kRaisedCardDragSlack)
        return;
    // A card already in a row was counted when it was placed, so moving it needs no free place. A
    // card from the hand does, hence the test in the other branch.
    if (!inHand)
    {
        card = graphics->rowCellAt(at, &drawn);
        if (card < 0 || !graphics->isNewCard(card))
            return;
    }
    else if (!mayPlaceAnotherCard())
    {
        return;
    }
    // The offset keeps the card under the pointer where it was gripped: a press at (110, 60) on a
    // card drawn at (100, 40) gives (10, 20).
    graphics->startCardDrag(card, at - drawn.topLeft());
    refreshOwnCards();
}

template <typename B>
void CTableDialogImpl<B>::onSceneCardClick(const Poker::scl::CPoint& point)
{
    auto* graphics = dynamic_cast<CTableGraphicsData*>(this->graphicsData());
    if (graphics == nullptr)
        return;
    // A click that ends a drag does nothing else; going on would treat the drop point as a click
    // on a row as well.
    if (graphics->draggedCard != CTableGraphicsData::kNoCard)
    {
        finishCardDrag(false, point);
        refreshCombinationsPanel();
        sendCardSelection();
        return;
    }
    const QPoint at = toQPoint(point);
    // The click that belongs to a double click is left to onSceneDoubleClick, and a click on a
    // card in a row places nothing.
    if (this->m_doubleClickFlag || !isArrangingCards() || graphics->rowCellAt(at, nullptr) >= 0)
        return;
    const std::int32_t row = graphics->rowAt(at);
    // The test for hand cards also protects the front() call below, which is undefined on an empty
    // row.
    if (row < 0 || !graphics->hasHandCards())
        return;
    const auto& cards = graphics->rows[static_cast<std::size_t>(row)];
    if (static_cast<std::int32_t>(cards.size()) >= graphics->rowCapacity(row))
        return;
    const Poker::CClientSeat* seat = clientSeatOf(*currentGameState());
    const Poker::gui::CGameDataHelperBase* data = Poker::gui::ITableDialogBase::gameData();
    const bool firstStage = !seat->cards.hasParts() && (seat->flags & kSpecialDealFlags) == 0;
    const std::int32_t firstDeal = std::max(0, data->gameParameters().cardsDealtAtStart());
    const std::int32_t discarded = std::max(0, data->gameParameters().cardsDiscarded());
    // Captures by reference and counts afresh on each call, so it can be asked before each card.
    // In the first stage, with 5 cards dealt, it allows a fifth card and no sixth. Later, with 1
    // card to discard and 3 in the hand, it allows two: 1 < 3, 1 < 2, then 1 < 1 fails.
    const auto allowed = [&]
    {
        const auto inHand = static_cast<std::int64_t>(graphics->rows[CTableGraphicsData::kHandRow].size());
        return firstStage ? graphics->placedCount() < firstDeal : discarded < inHand;
    };
    if (!allowed())
        return;
    // The selected cards in the order the hand shows them.
    std::vector<std::int32_t> chosen;
    // Collected before placing begins, so the placing loop does not walk the hand row while cards
    // are leaving it.
    for (std::int32_t code : graphics->rows[CTableGraphicsData::kHandRow])
        if (graphics->isCardSelected(code))
            chosen.push_back(code);
    std::size_t placed = 0;
    if (!chosen.empty())
    {
        for (std::int32_t code : chosen)
        {
            if (!allowed() || !graphics->placeCardInRow(code, row))
                break;
            ++placed;
        }
        // When placing stops halfway and the selection is gone, the cards left over are selected
        // again: of three chosen with two placed, the third is.
        if (placed > 0 && placed < chosen.size() && !graphics->hasSelectedCards())
            for (std::size_t k = placed; k < chosen.size(); ++k) graphics->selectCard(chosen[k]);
    }
    else if (graphics->placeCardInRow(graphics->rows[CTableGraphicsData::kHandRow].front(), row))
    {
        // With nothing selected, the click moves the first card of the hand, and just that one.
        placed = 1;
    }
    if (placed == 0)
        return;
    // Set only once a card has gone into a row; the returns above leave the mark as it was.
    this->m_placedByClickMark = true;
    refreshOwnCards();
    refreshCombinationsPanel();
    sendCardSelection();
    SetActionControls(true);
    this->expireRefreshClock();
}

// The redraw follows the base class's work, so that the hand and rows are drawn with the drag
// already ended or cancelled.
template <typename B>
void CTableDialogImpl<B>::finishCardDrag(bool cancel, const Poker::scl::CPoint& point)
{
    B::finishCardDrag(cancel, point);
    refreshOwnCards();
}

template <typename B>
std::vector<std::int32_t> CTableDialogImpl<B>::arrangedCardIndexes() const
{
    const auto* graphics = dynamic_cast<const CTableGraphicsData*>(this->graphicsData());
    return graphics != nullptr ? graphics->newPlacementList() : std::vector<std::int32_t>();
}

// The members are templates defined in a source file, so they have to be instantiated here for
// both window bases. A member added above without a line here would be missing at link time when
// used elsewhere.
#define ZAD_INSTANTIATE_POKER_TABLE_CARDS(B)                                                \
    template bool CTableDialogImpl<B>::closeSceneOverlays(const Poker::scl::CPoint&);       \
    template bool CTableDialogImpl<B>::onSceneDoubleClick(const Poker::scl::CPoint&);       \
    template bool CTableDialogImpl<B>::onSceneCardPress(const Poker::scl::CPoint&);         \
    template void CTableDialogImpl<B>::onSceneMouseMove(const Poker::scl::CPoint&);         \
    template void CTableDialogImpl<B>::onSceneCardClick(const Poker::scl::CPoint&);         \
    template void CTableDialogImpl<B>::finishCardDrag(bool, const Poker::scl::CPoint&);     \
    template std::vector<std::int32_t> CTableDialogImpl<B>::arrangedCardIndexes() const;
ZAD_INSTANTIATE_POKER_TABLE_CARDS(CWidgetTableDialogCommon)
ZAD_INSTANTIATE_POKER_TABLE_CARDS(CQuickTableDialogCommon)
#undef ZAD_INSTANTIATE_POKER_TABLE_CARDS

}  // namespace Poker::forms
