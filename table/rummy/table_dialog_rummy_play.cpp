// The client's play with his rummy hand: selecting, sorting, grouping, dragging, the clicks on
// the decks and the finish slot, the rummy actions with their questions, the automatic drop and
// the arrangement kept at the server.

#include <algorithm>
#include <optional>

#include <QGuiApplication>
#include <QPointer>
#include <QStyleHints>

#include "base/logging/call_guarded.h"
#include "datamodel/client_data_model.h"
#include "gui/action_button.h"
#include "gui/foreground_queue.h"
#include "protocol/core/list_specific_serializer.h"
#include "protocol/core/message.h"
#include "protocol/core/self_holder.h"
#include "protocol/core/vec_holder.h"
#include "protocol/gamestate/rummy_client_game_state.h"
#include "protocol/records/cards_set.h"
#include "scl/button.h"
#include "scl/check_box.h"
#include "scl/form.h"
#include "scl/window.h"
#include "table/gamedata/game_data_helper_rummy.h"
#include "table/graphics/table_graphics_data_rummy.h"
#include "table/rummy/rummy_table_rules.h"
#include "table/rummy/table_dialog_rummy_impl.h"
#include "table/scene/table_quick_scene_rummy.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

// The request type doPlayerAction looks for among the pending ones, so that a second play is not
// sent while the first is unanswered.
constexpr std::uint32_t kPlayExRequest = 307;
using IntList = Poker::CVecHolder<int, Poker::CListSpecificSerializer<int>>;

// Gives the control's window, or null when the control is no longer live, so the callers need a
// single null test before they touch it.
Poker::scl::IWindow* liveControl(Poker::scl::CControlBitmap* control)
{
    return ITableDialogCommon::isLive(control) ? ITableDialogCommon::windowOf(control) : nullptr;
}

// The hand in the server's terms: each card's server index in display order, -1 between groups.
std::vector<std::int32_t> arrangementOf(const Poker::gui::CTableGraphicsDataRummy& hand)
{
    std::vector<std::int32_t> list;
    std::int32_t group = -1;
    for (const Poker::gui::CRummyCardRecord& card : hand.clientCards)
    {
        // A separator goes in only where the group changes, and none before the first card, for
        // which group is still -1. Cards 5 and 6 in group 0 followed by card 9 in group 1 give 5,
        // 6, -1, 9.
        if (group != -1 && card.group != group)
            list.push_back(-1);
        group = card.group;
        list.push_back(card.id);
    }
    return list;
}

}  // namespace

// True only for a seated client who is in the hand and not sitting out, while the table state is
// 1, 2 or 3. An index outside the seats means that the client has no seat, so it is tested before
// the seat is read.
template <typename B>
bool CTableDialogRummyImpl<B>::clientTakesPart() const
{
    const Poker::CClientGameStateBase* state = this->drawnState();
    if (state == nullptr || state->clientIdx >= state->seats.size())
        return false;
    const Poker::CClientSeat& seat = state->seats[state->clientIdx];
    return (seat.flags & Poker::CBaseSeat::kInHand) != 0 && (seat.flags & Poker::CBaseSeat::kSittingOut) == 0 &&
           state->tableState >= 1 && state->tableState <= 3;
}

template <typename B>
void CTableDialogRummyImpl<B>::redrawClientCards()
{
    if (Poker::gui::CTableQuickSceneRummy* scene = rummyScene())
    {
        scene->drawDraggedCard();
        scene->drawClientHand();
    }
}

// Sends the arrangement only if it differs from the last one sent, so it may be called after every
// drop without repeating itself to the server.
template <typename B>
void CTableDialogRummyImpl<B>::syncCardArrangement()
{
    const Poker::gui::CGameDataHelperBase* helper = gameDataHelper();
    const Poker::gui::CTableGraphicsDataRummy* hand = rummyGraphicsData();
    if (helper == nullptr || hand == nullptr || helper->dataModel() == nullptr)
        return;
    std::vector<std::int32_t> arrangement = arrangementOf(*hand);
    if (arrangement == m_sentArrangement)
        return;
    helper->dataModel()->requestPlayerGameCommand(helper->tableInfo().m_id, helper->playerEntryIdx(),
                                                  rummy::kArrangementCommand, arrangement,
                                                  static_cast<Poker::gui::IPokerDialog*>(this));
    // Remembered only after the request was made: if that throws, the old value stays and the next
    // call sends again. The list is moved from here, so it must not be used afterwards.
    m_sentArrangement = std::move(arrangement);
}

// Brings back the cards and groups kept at the server. Both fields are read before the hand is
// touched, so a malformed reply leaves the hand as it was, and a reply with no cards or no indexes
// is ignored.
template <typename B>
void CTableDialogRummyImpl<B>::restoreStoredCards(const Poker::CMessage& reply)
{
    // A field of another kind throws ("Wrong holder type:"): the notification is dropped.
    const Poker::CCardsSet& cards = reply.holderAs<Poker::CSelfHolder<Poker::CCardsSet>>("currentCards").value();
    const std::vector<int>& indexes = reply.holderAs<IntList>("cardIndexes").values();
    Poker::gui::CTableGraphicsDataRummy* hand = rummyGraphicsData();
    if (hand == nullptr || cards.cardCount() == 0 || indexes.empty())
        return;
    // The cards come first, because the groups are worked out from the size of the new hand. Done
    // the other way round, the indexes would be matched against the old number of cards.
    hand->updateClientCards(Poker::CCardsSet(cards.cards()));
    const std::vector<std::int32_t> indexList(indexes.begin(), indexes.end());
    const auto groups = rummy::storedGroups(static_cast<std::int32_t>(hand->clientCards.size()), indexList);
    // When the indexes yield no groups, the hand keeps the order that updateClientCards gave it.
    if (!groups.empty())
        hand->setArrangement(rummy::flattenGroups(groups));
    hand->layoutClientCards();
    redrawClientCards();
    updatePracticePanel();
}

template <typename B>
void CTableDialogRummyImpl<B>::updateTableControls()
{
    B::updateTableControls();
    zad::base::callGuarded(ITableDialogCommon::commonLogger(), "CTableDialogRummyImpl::updateTableControls",
                           [&] { updateCardButtons(); });
}

// Fills the input from the hand and lets cardButtonsView decide which buttons show. Without a
// seated client or a hand the default input goes the same way, so the buttons are still set and
// not left from an earlier hand.
template <typename B>
void CTableDialogRummyImpl<B>::updateCardButtons()
{
    const Poker::CRummyClientGameState* state = rummyState();
    const Poker::gui::CTableGraphicsDataRummy* hand = rummyGraphicsData();
    rummy::CCardButtonsInput input;
    if (state != nullptr && hand != nullptr && state->clientIdx < state->seats.size())
    {
        input.seated = true;
        input.handSize = static_cast<std::int32_t>(hand->clientCards.size());
        input.rummyState = state->rummyState;
        input.declared = (state->seats[state->clientIdx].flags & rummy::kDeclaredSeatFlag) != 0;
        input.selected = hand->selectedCardsCount();
        input.groups = hand->groupCount();
        for (const std::int32_t group : hand->selectedGroups())
            input.selectedGroups.insert(group);
    }
    const rummy::CCardButtonsView view = rummy::cardButtonsView(input);
    if (Poker::scl::IWindow* sort = liveControl(m_btnSort.get()))
        sort->setVisible(view.sort);
    if (Poker::scl::IWindow* group = liveControl(m_btnGroup.get()))
        group->setVisible(view.group);
    // The view may name fewer groups than there are buttons, and the surplus buttons are hidden.
    // With three entries, the buttons from index 3 on disappear.
    for (std::size_t i = 0; i < m_btnAddHere.size(); ++i)
        if (Poker::scl::IWindow* addHere = liveControl(m_btnAddHere[i].get()))
            addHere->setVisible(i < view.addHere.size() && view.addHere[i]);
    // Placing comes after the visibility is set, because placeCardButtons passes over hidden
    // add-here buttons and would otherwise work from the previous set.
    if (view.addHereAllowed)
        placeCardButtons(input.selected);
}

template <typename B>
void CTableDialogRummyImpl<B>::placeCardButtons(std::int32_t selectedCount)
{
    // The cards' places are those of the last drawing of the hand.
    const Poker::gui::CTableGraphicsDataRummy* hand = rummyGraphicsData();
    if (hand == nullptr)
        return;
    const std::set<std::int32_t> groups = hand->selectedGroups();
    // Moves a window sideways only and keeps its height on the table. A missing window, or a group
    // with no place yet, leaves everything where it is.
    auto centreOver = [&](Poker::scl::IWindow* window, std::int32_t group)
    {
        const Poker::scl::CPosition rect = hand->groupRect(group);
        if (window == nullptr || rect.isNull())
            return;
        Poker::scl::CPosition place = window->windowRect();
        place.setCenterX(rect.centerX());
        window->setWindowRect(place);
    };
    if (!groups.empty())
    {
        // The set is ordered, so its first element is the lowest group number. With cards chosen
        // in groups 3 and 1, the button goes over group 1.
        const std::int32_t lowest = *groups.begin();
        // A single selected card can be discarded, so the discard button is put over its group.
        // With several selected it is the group button that goes there.
        if (selectedCount == 1)
        {
            Poker::gui::IActionButton* discard = this->findActionButtonByAction(rummy::kActionDiscard);
            centreOver(dynamic_cast<Poker::scl::IWindow*>(discard), lowest);
        }
        else
        {
            centreOver(liveControl(m_btnGroup.get()), lowest);
        }
    }
    // Each add-here button over its group's centre. Over small neighbouring groups the buttons
    // would lie over one another: one that would goes a row up, still over its own group (the
    // groups run left to right in their order). The skin's place is the lowest row: the first
    // button shown always stands there, so the lowest of the buttons is in it.
    std::vector<Poker::scl::IWindow*> shown;
    std::vector<std::int32_t> centres;
    std::vector<std::int32_t> widths;
    std::optional<std::int32_t> lowest;
    for (std::size_t i = 0; i < m_btnAddHere.size(); ++i)
    {
        Poker::scl::IWindow* addHere = liveControl(m_btnAddHere[i].get());
        // The y axis grows downwards, so the largest y is the lowest row. Hidden buttons are
        // counted too, and buttons raised by an earlier pass do not shift the result: places of
        // 300, 270 and 300 still give 300.
        if (addHere != nullptr)
            lowest = std::max(lowest.value_or(addHere->windowRect().y), addHere->windowRect().y);
        const Poker::scl::CPosition group = hand->groupRect(static_cast<std::int32_t>(i));
        if (addHere == nullptr || addHere->isHidden() || group.isNull())
            continue;
        // The three lists grow together, so one index k names the same button in all of them and
        // in the rows worked out from them.
        shown.push_back(addHere);
        centres.push_back(group.centerX());
        widths.push_back(addHere->windowRect().width);
    }
    constexpr std::int32_t kButtonGap = 2;
    const std::vector<std::int32_t> rows = rummy::buttonRows(centres, widths, kButtonGap);
    for (std::size_t k = 0; k < shown.size() && k < rows.size(); ++k)
    {
        Poker::scl::CPosition place = shown[k]->windowRect();
        place.setCenterX(centres[k]);
        // Row 0 is the lowest row and each further row lies one button height plus the gap higher.
        // With lowest 300, height 28 and gap 2, row 1 stands at 270. Counting from lowest and not
        // from the button's present place keeps repeated calls from lifting it further.
        place.y = lowest.value_or(place.y) - rows[k] * (place.height + kButtonGap);
        shown[k]->setWindowRect(place);
    }
}

// The order matters: drawing the hand sets the group places that the buttons are centred over, and
// the action controls are refreshed before updateCardButtons, which may move the discard button
// among them.
template <typename B>
void CTableDialogRummyImpl<B>::afterHandChanged(bool refreshButtons)
{
    redrawClientCards();
    if (refreshButtons)
        this->SetActionControls(true);
    updateCardButtons();
    this->expireRefreshClock();
}

template <typename B>
QPoint CTableDialogRummyImpl<B>::handPoint(const Poker::scl::CPoint& point) const
{
    // The hand, the decks and the finish slot lie at their skin places in the scene, which a
    // window grown or shrunk past its design size scales: a pointer's window place is taken
    // through that scale before it is looked for among them.
    const QPoint at(point.x, point.y);
    const Poker::gui::CTableQuickSceneRummy* scene = rummyScene();
    return scene != nullptr ? scene->mapFromDialog(at) : at;
}

template <typename B>
bool CTableDialogRummyImpl<B>::onSceneCardPress(const Poker::scl::CPoint& point)
{
    // The press point is all a later move or release needs.
    (void)point;
    return false;
}

// Ends a drag if a card is being carried, and otherwise treats the release as a plain click on a
// deck, the finish slot or a card. The drag is handled before clientTakesPart is asked, so a card
// picked up earlier is put down even if the client has dropped out of the hand since.
template <typename B>
void CTableDialogRummyImpl<B>::onSceneCardClick(const Poker::scl::CPoint& point)
{
    Poker::gui::CTableGraphicsDataRummy* hand = rummyGraphicsData();
    const Poker::CRummyClientGameState* state = rummyState();
    if (hand == nullptr || state == nullptr)
        return;
    const QPoint at = handPoint(point);
    if (hand->draggedCard != Poker::gui::CTableGraphicsDataBase::kNoCard)
    {
        // A drop counts as a play only over the finish slot or the opened deck, and only while
        // that action is available. Anywhere else it just moves the card within the hand.
        // doPlayerAction takes its card from the selection, not from draggedCard.
        bool acted = false;
        if (state->isActionAvailable(rummy::kActionFinish) && hand->isInFinishSlot(at))
            acted = doPlayerAction(rummy::kActionFinish, false, false);
        else if (state->isActionAvailable(rummy::kActionDiscard) && hand->isInOpenedDeck(at))
            acted = doPlayerAction(rummy::kActionDiscard, false, false);
        const Poker::scl::CPoint dropped{at.x(), at.y()};
        // Read again on purpose, because the play above may have taken the card out of the hand.
        // The flag tells finishCardDrag whether a card is still being carried.
        if (hand->draggedCard != Poker::gui::CTableGraphicsDataBase::kNoCard)
            this->finishCardDrag(false, dropped);
        else
            this->finishCardDrag(true, dropped);
        if (!acted)
            redrawClientCards();
        updatePracticePanel();
        // A drop can change the order or the groups, so the arrangement goes to the server after
        // the drag is finished. Sent earlier, it would still be the old one.
        syncCardArrangement();
        updateCardButtons();
        return;
    }
    if (!clientTakesPart())
        return;
    std::int32_t index = -1;
    Poker::scl::CPosition rect;
    if (hand->isInOpenedDeck(at))
    {
        // The opened deck serves both for drawing and for discarding, and drawing comes first:
        // while it is available a click draws, even with a card selected. Only otherwise does a
        // single selected card go onto the deck.
        if (state->isActionAvailable(rummy::kActionDrawOpen))
            doPlayerAction(rummy::kActionDrawOpen, false, false);
        else if (hand->selectedCardsCount() == 1 && state->isActionAvailable(rummy::kActionDiscard))
            doPlayerAction(rummy::kActionDiscard, false, false);
    }
    else if (hand->isInClosedDeck(at))
    {
        // Availability is not tested here because doPlayerAction tests it itself and sends nothing
        // for an action that is not offered.
        doPlayerAction(rummy::kActionDrawClosed, false, false);
    }
    else if (hand->isInFinishSlot(at) && hand->selectedCardsCount() == 1)
    {
        doPlayerAction(rummy::kActionFinish, false, false);
    }
    else if (hand->cardAt(at, index, rect))
    {
        // A click toggles the card, so several can be gathered for grouping one click at a time.
        if (hand->isCardSelectedAt(index))
            hand->unselectCard(index);
        else
            hand->selectCard(index);
    }
    afterHandChanged(true);
}

// Starts a drag once the pointer has gone far enough from the press, and afterwards keeps the
// carried card drawn. Nothing happens unless card interaction is on and the client takes part in
// the hand.
template <typename B>
void CTableDialogRummyImpl<B>::onSceneMouseMove(const Poker::scl::CPoint& point)
{
    Poker::gui::CTableGraphicsDataRummy* hand = rummyGraphicsData();
    const Poker::CRummyClientGameState* state = rummyState();
    if (hand == nullptr || state == nullptr || !m_cardInteraction || !clientTakesPart())
        return;
    const bool declared = (state->seats[state->clientIdx].flags & rummy::kDeclaredSeatFlag) != 0;
    // Cards may be moved while the hand is played, and during declaring only until the client has
    // declared himself. After that his arrangement is settled.
    if (state->rummyState != rummy::kStatePlaying && !(state->rummyState == rummy::kStateDeclaring && !declared))
        return;
    const Poker::scl::CPoint press = this->m_leftPressPoint;
    // With a card already carried, a further move only draws and returns, so startDrag is not run
    // a second time for the same press.
    if (hand->draggedCard != Poker::gui::CTableGraphicsDataBase::kNoCard)
    {
        if (Poker::gui::CTableQuickSceneRummy* scene = rummyScene())
            scene->drawDraggedCard();
        std::int32_t index = -1;
        Poker::scl::CPosition rect;
        if (hand->cardAt(handPoint(press), index, rect))
            redrawClientCards();
        return;
    }
    // A press point of -1, -1 means that no left press is being held, so moving the pointer over
    // the hand does not pick up a card.
    if (press.x == -1 && press.y == -1)
        return;
    const int platform = QGuiApplication::styleHints()->startDragDistance();
    // The differences are taken in 64 bits so that extreme coordinates cannot overflow. Qt's own
    // drag distance serves as the limit on both axes, which keeps a slightly unsteady click a
    // click: a press at 100, 50 moved to 104, 52 has gone 4 and 2.
    if (!rummy::dragStarts(static_cast<std::int64_t>(point.x) - press.x, static_cast<std::int64_t>(point.y) - press.y,
                           platform, platform))
        return;
    std::int32_t index = -1;
    Poker::scl::CPosition rect;
    // The card is looked up where the button went down. By the time the distance is reached, the
    // pointer may already be over a neighbouring card.
    const QPoint pressed = handPoint(press);
    if (!hand->cardAt(pressed, index, rect))
        return;
    // The second argument is the place of the grip within the card, which keeps the card from
    // jumping under the pointer. A card at 200, 400 pressed at 215, 430 is held at 15, 30.
    hand->startDrag(index, QPoint(pressed.x() - rect.left(), pressed.y() - rect.top()));
    redrawClientCards();
}

// The cards are server indexes. The list is empty for a draw or a drop, holds one card for a
// discard or a finish, and holds the whole arrangement with its -1 separators for a declaration.
template <typename B>
void CTableDialogRummyImpl<B>::sendPlayAction(std::int32_t action, const std::vector<std::int32_t>& cards)
{
    const Poker::gui::CGameDataHelperBase* helper = gameDataHelper();
    if (helper == nullptr || helper->dataModel() == nullptr)
        return;
    helper->dataModel()->requestPlayAction(helper->tableInfo().m_id, helper->playerEntryIdx(), action, 0, cards,
                                           static_cast<Poker::gui::IPokerDialog*>(this));
}

// Returns true only if this call sent a request. False covers a turn that is not the client's, a
// request still pending, an action not offered, a refused question and a drop whose question is
// still open, so callers must not read it as an error.
template <typename B>
bool CTableDialogRummyImpl<B>::doPlayerAction(std::int32_t action, bool confirm, bool automatic)
{
    (void)automatic;
    Poker::gui::CGameDataHelperBase* helper = gameDataHelper();
    const Poker::CRummyClientGameState* state = rummyState();
    if (helper == nullptr || state == nullptr || !helper->canClientAct())
        return false;
    Poker::cdm::CClientDataModel* model = helper->dataModel();
    if (model != nullptr &&
        model->isTableEntryRequestPending(kPlayExRequest, helper->tableInfo().m_id, helper->playerEntryIdx()))
        return false;
    auto* form = static_cast<Poker::scl::IForm*>(this);
    bool sent = false;
    if (state->isActionAvailable(action))
    {
        std::vector<std::int32_t> cards;
        bool send = true;
        Poker::gui::CTableGraphicsDataRummy* hand = rummyGraphicsData();
        switch (action)
        {
            case rummy::kActionDeclare:
            {
                // The window may be destroyed while the question is open. The guard is therefore
                // tested right after the answer, before any member is touched, and a refusal
                // returns without touching one either.
                const QPointer<QObject> guard = B::object();
                if (!form->askQuestion(this->getString("dlg.table.rummy.confirm-declare"),
                                       this->getString("dlg.table.rummy.confirm-declare.caption")) ||
                    guard.isNull())
                    return false;
                if (hand != nullptr)
                    cards = arrangementOf(*hand);
                // Forgetting the last sent arrangement makes the next syncCardArrangement send the
                // hand again, even if it has not changed since.
                m_sentArrangement.clear();
                hideTableMessage("need-declare");
                break;
            }
            case rummy::kActionDiscard:
            case rummy::kActionFinish:
            {
                if (hand == nullptr)
                    return false;
                // A copy of the selection, so it stays valid when the card is removed from the
                // hand below. Anything but exactly one card stops the action before the hand is
                // changed.
                const std::set<std::int32_t> chosen = hand->selectedCards();
                if (chosen.size() != 1)
                    return false;
                // Finishing is asked about first, while a discard goes through at once. The card
                // is removed only after a yes, so a refusal leaves the hand whole.
                if (action == rummy::kActionFinish)
                {
                    const QPointer<QObject> guard = B::object();
                    if (!form->askQuestion(this->getString("dlg.table-rummy-ask-finish-combination"),
                                           this->getString("dlg.table-rummy-ask-finish-combination.caption")) ||
                        guard.isNull())
                        return false;
                }
                const std::int32_t id = *chosen.begin();
                cards.push_back(id);
                // The card leaves the hand with the request, without waiting for the room's
                // answer.
                hand->removeCard(id);
                break;
            }
            case rummy::kActionDrop:
                // This question does not block: the call returns false and the drop is made later
                // by a second call with confirm off. That call goes through all the checks again,
                // which matters because the turn may have passed by the time the client answers.
                if (confirm)
                {
                    const QPointer<QObject> guard = B::object();
                    form->askQuestionAsyncEx(
                        this->getString("dlg.table-rummy-ask-drop-and-go"), this->getCaptionText(),
                        this->getString("dlg.table-rummy-ask-drop-and-go.checkbox"), false,
                        [this, guard](std::int32_t answer, bool)
                        {
                            // The callback holds a plain pointer to the window and may run after
                            // its end, so the guard decides whether that pointer can still be
                            // used.
                            if (answer != ITableDialogCommon::kAnswerFirst || guard.isNull())
                                return;
                            zad::base::callGuarded(ITableDialogCommon::commonLogger(), "CTableDialogRummyImpl::drop",
                                                   [&] { doPlayerAction(rummy::kActionDrop, false, false); });
                        });
                    return false;
                }
                break;
            case rummy::kActionDrawOpen:
                // A wild card on top of the opened deck cannot be drawn: the client gets a warning
                // and nothing is sent. The turn is not marked as answered, so he can still draw
                // from the closed deck.
                if (rummy::openDeckTopIsWild(*state))
                {
                    form->showWarningAsync(this->getString("error-message.table.rummy-wild-joker-from-open-deck"),
                                           this->getCaptionText(), [](std::int32_t, bool) {});
                    send = false;
                }
                break;
            default:
                break;
        }
        if (send)
        {
            sendPlayAction(action, cards);
            // The room may answer before the window draws its next state: until then (or a
            // refusal) the turn is answered, and a second click finds nothing to play.
            helper->markTurnAnswered();
            sent = true;
        }
    }
    // Reached also when the action was not available or the draw was stopped by the warning. The
    // early returns above leave the window's place in the queue alone.
    Poker::gui::CForegroundQueue::instance().remove(form);
    return sent;
}

// Plays the drop the client ticked in advance, without asking him again. The tick is cleared
// afterwards, so it holds for one turn only. True means that the drop was tried and not that a
// request went out.
template <typename B>
bool CTableDialogRummyImpl<B>::performAutoAction()
{
    const Poker::CRummyClientGameState* state = rummyState();
    if (liveControl(m_chkAutoDrop.get()) == nullptr || !m_chkAutoDrop->isChecked() || state == nullptr ||
        !state->isActionAvailable(rummy::kActionDrop))
        return false;
    doPlayerAction(rummy::kActionDrop, false, true);
    clearAutoActionCheckboxes();
    return true;
}

// Handles the automatic drop box and returns false for any other, which leaves that box to the
// caller.
template <typename B>
bool CTableDialogRummyImpl<B>::onWindowCheckBox(Poker::scl::ICheckBox* box)
{
    if (box == nullptr || box != m_chkAutoDrop.get())
        return false;
    if (box->isChecked())
    {
        // Clearing also unticks the box just clicked, so it has to be ticked again after it and
        // not before.
        clearAutoActionCheckboxes();
        box->setChecked(true, false);
    }
    return true;
}

template <typename B>
void CTableDialogRummyImpl<B>::clearAutoActionCheckboxes()
{
    if (liveControl(m_chkAutoDrop.get()) != nullptr)
        m_chkAutoDrop->setChecked(false, false);
}

// Changes only whether the box is seen and keeps its tick, unlike updateSeatCheckBoxes, which
// unticks a box it hides.
template <typename B>
void CTableDialogRummyImpl<B>::UpdateAutoActionCheckboxes()
{
    Poker::scl::IWindow* box = liveControl(m_chkAutoDrop.get());
    if (box == nullptr)
        return;
    const Poker::CClientGameStateBase* state = this->drawnState();
    const bool playing = state != nullptr && state->clientIdx < state->seats.size() && state->tableState == 1 &&
                         (state->seats[state->clientIdx].flags & Poker::CBaseSeat::kInHand) != 0;
    box->setVisible(playing);
}

template <typename B>
void CTableDialogRummyImpl<B>::updateSeatCheckBoxes()
{
    const Poker::CClientGameStateBase* state = this->drawnState();
    const bool seated = state != nullptr && state->clientIdx < state->seats.size();
    const bool sittingOut = seated && (state->seats[state->clientIdx].flags & Poker::CBaseSeat::kSittingOut) != 0;
    if (Poker::scl::IWindow* sitOut = liveControl(this->m_chkSitOut.get()))
    {
        // The box is offered only to a seated client who is not already sitting out. Whenever it
        // is hidden it is also unticked, so that no choice stays set out of sight.
        const bool shown = seated && !sittingOut && (this->m_seatBoxState == 0 || this->m_seatBoxState == 1);
        sitOut->setVisible(shown);
        if (!shown)
            this->m_chkSitOut->setChecked(false, false);
    }
    if (Poker::scl::IWindow* drop = liveControl(m_chkAutoDrop.get()))
    {
        const Poker::gui::CGameDataHelperBase* helper = gameDataHelper();
        // The automatic drop can be chosen only while waiting for the turn. On the client's own
        // turn the box is hidden and unticked, so performAutoAction must have read the tick before
        // this runs, or the drop is lost.
        const bool shown = helper != nullptr && !helper->canClientAct() && clientTakesPart();
        drop->setVisible(shown);
        if (!shown)
            m_chkAutoDrop->setChecked(false, false);
    }
}

// Works only on buttons that are showing. It can hide the discard button but not bring it back,
// which is left to whatever shows the action controls again.
template <typename B>
void CTableDialogRummyImpl<B>::updateActionButton(Poker::gui::IActionButton* button)
{
    auto* window = dynamic_cast<Poker::scl::IWindow*>(button);
    if (window == nullptr || !window->isValid() || window->isHidden())
        return;
    const std::int32_t action = button->currentAction();
    if (action == rummy::kActionTimeBank)
        return;
    // Both actions need exactly one selected card, the same rule doPlayerAction applies. With none
    // or two selected, the finish button stays in view but disabled, while the discard button
    // disappears.
    if (action == rummy::kActionDiscard || action == rummy::kActionFinish)
    {
        const Poker::gui::CTableGraphicsDataRummy* hand = rummyGraphicsData();
        const bool one = hand != nullptr && hand->selectedCardsCount() == 1;
        window->setEnabled(one);
        if (action == rummy::kActionDiscard)
            window->setVisible(one);
        return;
    }
    window->setEnabled(action != 0);
}

// The rummy warning is given only while the client is in a hand being played or declared. In any
// other state the common dialog chooses the text, or none.
template <typename B>
CStringUtf8 CTableDialogRummyImpl<B>::confirmLeave()
{
    const Poker::CRummyClientGameState* state = rummyState();
    const bool inHand = state != nullptr && state->clientIdx < state->seats.size() &&
                        (state->seats[state->clientIdx].flags & Poker::CBaseSeat::kInHand) != 0;
    if (inHand && (state->rummyState == rummy::kStatePlaying || state->rummyState == rummy::kStateDeclaring))
        return this->getString("confirmation-message.table.leave-rummy");
    return B::confirmLeave();
}

template <typename B>
void CTableDialogRummyImpl<B>::confirmStandUp(std::int32_t leaveMethod)
{
    const Poker::CRummyClientGameState* state = rummyState();
    const bool inHand = state != nullptr && state->clientIdx < state->seats.size() &&
                        (state->seats[state->clientIdx].flags & Poker::CBaseSeat::kInHand) != 0;
    const bool playing =
        inHand && (state->rummyState == rummy::kStatePlaying || state->rummyState == rummy::kStateDeclaring);
    const QPointer<QObject> guard = B::object();
    // The answer comes after this method has returned, so everything the callback needs is
    // captured by value, and the guard tells whether the window is still there.
    auto answered = [this, guard, leaveMethod](std::int32_t answer, bool)
    {
        if (answer != ITableDialogCommon::kAnswerFirst || guard.isNull())
            return;
        zad::base::callGuarded(ITableDialogCommon::commonLogger(), "CTableDialogRummyImpl::standUp",
                               [&]
                               {
                                   // Looked at again when the answer arrives: the button may have
                                   // been disabled or removed while the question was open, and
                                   // then the yes has no effect.
                                   Poker::scl::IWindow* button = liveControl(this->m_btnStandUp.get());
                                   if (button != nullptr && button->isEnabled())
                                       this->standUp(leaveMethod);
                               });
    };
    this->askQuestionAsync(this->getString(playing ? "confirmation-message.table.standup-rummy"
                                                   : "confirmation-message.table.standup"),
                           this->getCaptionText(), answered);
}

// Each method that other files call needs its line here, since its body is visible only in this
// file. handPoint is not listed: the click and move handlers above use it and bring it in by
// themselves, so a call from another file would need a line for it.
#define ZAD_INSTANTIATE_RUMMY_PLAY(B)                                                                       \
    template bool CTableDialogRummyImpl<B>::clientTakesPart() const;                                        \
    template void CTableDialogRummyImpl<B>::redrawClientCards();                                            \
    template void CTableDialogRummyImpl<B>::syncCardArrangement();                                          \
    template void CTableDialogRummyImpl<B>::restoreStoredCards(const Poker::CMessage&);                     \
    template void CTableDialogRummyImpl<B>::updateTableControls();                                          \
    template void CTableDialogRummyImpl<B>::updateCardButtons();                                            \
    template void CTableDialogRummyImpl<B>::placeCardButtons(std::int32_t);                                 \
    template void CTableDialogRummyImpl<B>::afterHandChanged(bool);                                         \
    template bool CTableDialogRummyImpl<B>::onSceneCardPress(const Poker::scl::CPoint&);                    \
    template void CTableDialogRummyImpl<B>::onSceneCardClick(const Poker::scl::CPoint&);                    \
    template void CTableDialogRummyImpl<B>::onSceneMouseMove(const Poker::scl::CPoint&);                    \
    template void CTableDialogRummyImpl<B>::sendPlayAction(std::int32_t, const std::vector<std::int32_t>&); \
    template bool CTableDialogRummyImpl<B>::doPlayerAction(std::int32_t, bool, bool);                       \
    template bool CTableDialogRummyImpl<B>::performAutoAction();                                            \
    template bool CTableDialogRummyImpl<B>::onWindowCheckBox(Poker::scl::ICheckBox*);                       \
    template void CTableDialogRummyImpl<B>::clearAutoActionCheckboxes();                                    \
    template void CTableDialogRummyImpl<B>::UpdateAutoActionCheckboxes();                                   \
    template void CTableDialogRummyImpl<B>::updateSeatCheckBoxes();                                         \
    template void CTableDialogRummyImpl<B>::updateActionButton(Poker::gui::IActionButton*);                 \
    template CStringUtf8 CTableDialogRummyImpl<B>::confirmLeave();                                          \
    template void CTableDialogRummyImpl<B>::confirmStandUp(std::int32_t);
ZAD_INSTANTIATE_RUMMY_PLAY(CWidgetTableDialogCommon)
ZAD_INSTANTIATE_RUMMY_PLAY(CQuickTableDialogCommon)
#undef ZAD_INSTANTIATE_RUMMY_PLAY

}  // namespace Poker::forms
