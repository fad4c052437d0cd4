// The rummy table window follows the game: the client's hand at each step, the table messages
// of the rummy states with their countdowns, the results panel's opening and closing, the seat
// texts, and the practice hints of practice tables.

#include "base/clock.h"
#include "base/logging/call_guarded.h"
#include "datamodel/games_cache.h"
#include "gui/poker_panel.h"
#include "protocol/gamestate/rummy_client_game_state.h"
#include "protocol/records/animation_event.h"
#include "protocol/records/rummy_hand_results.h"
#include "scl/static.h"
#include "scl/window.h"
#include "table/gamedata/game_data_helper_rummy.h"
#include "table/graphics/table_graphics_data_rummy.h"
#include "table/rummy/rummy_table_rules.h"
#include "table/rummy/table_dialog_rummy_impl.h"
#include "table/rummy/table_rummy_game_progress_panel.h"
#include "table/rummy/table_rummy_results_panel.h"
#include "table/scene/table_quick_scene_rummy.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

// Member functions of one class template are defined here and instantiated at the end for both
// table window bases. The functions that share a name with a base one run the base version first
// or hand it the events they do not take; longer rummy work runs under callGuarded. A game step
// sets the hand and seat texts in parseGraphicData, and the messages, countdowns and results panel
// in onGameStateChanged. These share the key of the last message, the two panel pointers, the
// start times of the countdowns, and the kind and expiry of the practice hint. Countdown ticks
// work out the time left from the monotonic clock, so a late tick does not stretch a pause.
constexpr std::int32_t kEventCardToPlayer = 1;
constexpr std::int32_t kEventPlayerAction = 9;
constexpr std::int32_t kEventCardToOpenDeck = 27;
constexpr std::int32_t kEventCardFromOpenDeck = 28;
constexpr std::int32_t kEventCardToFinishSlot = 29;
constexpr std::int32_t kEventFinishSlotDiscarded = 30;
constexpr std::int32_t kEventExtraTime = 33;
constexpr std::int32_t kEventDeckTurned = 34;
constexpr std::int32_t kMoveCardSound = 2;
constexpr std::int32_t kResultInitDrop = 2;
constexpr std::int32_t kResultMidDrop = 4;
// Fewer seated players than this keep a cash table waiting.
constexpr std::size_t kMinPlayers = 2;
constexpr std::int32_t kDeckTurnedMs = 1000;
constexpr std::int32_t kFinishSlotMs = 3000;
constexpr std::int32_t kDeadGameMs = 3000;
constexpr std::int32_t kPauseTickMs = 1000;
constexpr std::int32_t kResultsTickMs = 500;

// Folds the liveness check into a null result, so callers need one pointer test before they touch
// a label's window.
Poker::scl::IWindow* liveStatic(Poker::scl::CControlBitmap* control)
{
    return ITableDialogCommon::isLive(control) ? ITableDialogCommon::windowOf(control) : nullptr;
}

// A later step of the deal a results panel shows that leaves its results as they were (the
// batch's money moved, the seats that may play on marked): same game, deal results and shares.
bool sameDealResults(const Poker::CRummyClientGameState& shown, const Poker::CRummyClientGameState& now)
{
    // Deal results are compared by count and shares by value. If the panel shows two deal results
    // and the new step carries three, the deal counts as a new one; with two in both and equal
    // shares it is the same deal, whatever else in the state has moved.
    return shown.gameId == now.gameId && shown.handResults.size() == now.handResults.size() &&
           shown.sharedPrizes == now.sharedPrizes;
}

}  // namespace

template <typename B>
CStringUtf8 CTableDialogRummyImpl<B>::seatName(std::uint32_t seat) const
{
    // Names come from the drawn state, so a text matches the players on screen. A seat index past
    // the end gives an empty name, which also covers an index that stands for no seat.
    const Poker::CClientGameStateBase* state = this->drawnState();
    if (state == nullptr || seat >= state->seats.size())
        return CStringUtf8();
    return this->displayedName(state->seats[seat]);
}

template <typename B>
void CTableDialogRummyImpl<B>::showTableMessage(const CStringUtf8& text, std::int32_t milliseconds, const char* key)
{
    this->showPopupInfo(text, milliseconds, CStringUtf8(key));
    // Only the last key is kept. Once "need-declare" has been shown, a later hide of
    // "wait-players" no longer matches and leaves the new message alone.
    m_messageKey = CStringUtf8(key);
    m_messageShown = true;
}

template <typename B>
void CTableDialogRummyImpl<B>::hideTableMessage(const char* key)
{
    const CStringUtf8 tag(key);
    // A named key hides only the message last shown under that key, which lets onGameStateChanged
    // ask for hides on every step without harm. An empty key hides whatever is up. A message shown
    // with an empty key, such as the turned deck, is therefore out of reach of the named hides.
    if (!tag.empty() && (!m_messageShown || tag != m_messageKey))
        return;
    this->clearPopupInfo(tag);
    m_messageShown = false;
    m_messageKey = CStringUtf8();
}

template <typename B>
void CTableDialogRummyImpl<B>::showResultsPanel()
{
    // A skin without the panel shows the results on the table only. A closing window opens
    // none: its next-game question would outlive it.
    if (m_closing || m_resultsPanel != nullptr || !this->getResLoader().hasNode(ITableRummyResultsPanel::kNode))
        return;
    auto* dialogs = static_cast<Poker::gui::IPokerDialog*>(this);
    auto* holder = static_cast<Poker::gui::CPokerDialogsHolder*>(this);
    // The panel is built by a factory passed to createPanel. The two base pointers are taken
    // beforehand, so that the lambda can reach the data model, the pump and the dialogs holder
    // through them.
    m_resultsPanel = this->createPanel(
        static_cast<Poker::scl::IWindow*>(this),
        [this, dialogs, holder]
        {
            return ITableRummyResultsPanel::createInstance(B::kind(), dialogs->sink().dataModel(),
                                                           dialogs->sink().pump(), holder, *this, CStringUtf8());
        },
        true, true);
    // This runs before the null test, so rememberPanel also receives null when nothing was
    // created.
    rememberPanel(m_resultsPanel);
    if (m_resultsPanel == nullptr)
        return;
    // The progress panel gives way only once the results panel exists; a failed creation returns
    // above and leaves it in place.
    if (m_gameProgressPanel != nullptr)
        this->destroyPanel(m_gameProgressPanel);
    if (Poker::scl::IWindow* window = m_resultsPanel->panelWindow())
        window->setVisible(true);
    if (Poker::gui::CTableQuickSceneBase* scene = Poker::gui::ITableDialogBase::scene())
        scene->coverSeatTooltips();
}

template <typename B>
void CTableDialogRummyImpl<B>::showGameProgressPanel()
{
    // A panel its close button hid is still held: it shows again as it was.
    if (m_gameProgressPanel == nullptr)
    {
        // The skin is asked only when a panel has to be created. Without the node the call does
        // nothing.
        if (!this->getResLoader().hasNode(ITableRummyGameProgressPanel::kNode))
            return;
        auto* dialogs = static_cast<Poker::gui::IPokerDialog*>(this);
        m_gameProgressPanel = this->createPanel(
            static_cast<Poker::scl::IWindow*>(this),
            [this, dialogs]
            {
                return ITableRummyGameProgressPanel::createInstance(B::kind(), dialogs->sink().dataModel(),
                                                                    dialogs->sink().pump(), *this);
            },
            true, true);
        rememberPanel(m_gameProgressPanel);
    }
    if (m_gameProgressPanel == nullptr)
        return;
    if (Poker::scl::IWindow* window = m_gameProgressPanel->panelWindow())
    {
        window->setVisible(true);
        // Showing is not enough for a panel held from earlier, because windows opened since then
        // may lie above it.
        window->raise();
    }
    if (Poker::gui::CTableQuickSceneBase* scene = Poker::gui::ITableDialogBase::scene())
        scene->coverSeatTooltips();
}

template <typename B>
void CTableDialogRummyImpl<B>::closeResultsPanel()
{
    // The close is posted, and m_resultsPanel is not cleared here. Until the close has gone
    // through, showResultsPanel still finds the pointer set and opens no second panel.
    if (m_resultsPanel != nullptr)
        if (auto* dialog = dynamic_cast<Poker::gui::IPokerDialog*>(m_resultsPanel))
            dialog->postClose(7);
}

template <typename B>
CStringUtf8 CTableDialogRummyImpl<B>::pauseText(std::int64_t seconds) const
{
    const Poker::gui::CGameDataHelperBase* helper = gameDataHelper();
    // Game type 'V' has its own wording for the pause. Without a helper the general wording is
    // used.
    const bool deals = helper != nullptr && helper->tableInfo().m_gameType == 'V';
    return this->getStringWithArg(deals ? "dlg.table.rummy.wait-start-pause.deals-rummy" : "dlg.table.rummy.wait-start-pause",
                                  CStringUtf8(std::to_string(seconds).c_str()));
}

template <typename B>
void CTableDialogRummyImpl<B>::parseGraphicData(bool redraw)
{
    // The base fills its graphics first; the hand, the seat texts and the hints below are laid
    // over the result. Reversed, the base could overwrite them.
    B::parseGraphicData(redraw);
    zad::base::callGuarded(
        ITableDialogCommon::commonLogger(), "CTableDialogRummyImpl::parseGraphicData",
        [&]
        {
            const Poker::CRummyClientGameState* state = rummyState();
            Poker::gui::CTableGraphicsDataRummy* hand = rummyGraphicsData();
            Poker::gui::CGameDataHelperRummy* helper = gameDataHelper();
            if (state == nullptr || hand == nullptr || helper == nullptr)
                return;
            const Poker::CAnimationEvent& event = helper->step().event;
            // A client index outside the seats means that the client only watches. The hand and
            // the practice panel are then left alone, while the table messages and seat texts
            // below are still handled.
            const bool seated = state->clientIdx < state->seats.size();
            if (seated)
            {
                if (state->rummyState == rummy::kStateWaiting)
                {
                    hand->clearClientCards();
                }
                else
                {
                    // The client's own discard or finish can arrive while a card is still being
                    // dragged. The drag is ended before updateClientCards stores the new hand, so
                    // that draggedCard does not go on naming a card of the old one.
                    if (event.m_type == kEventPlayerAction && event.m_seatIdx == state->clientIdx &&
                        (event.m_action == rummy::kActionDiscard || event.m_action == rummy::kActionFinish) &&
                        hand->draggedCard != Poker::gui::CTableGraphicsDataBase::kNoCard)
                        this->finishCardDrag(false, Poker::scl::CPoint{-1000, -1000});
                    hand->updateClientCards(state->seats[state->clientIdx].cards);
                }
                // The order matters: the cards are set, then laid out, then drawn. It also runs in
                // the waiting state, so that the hand just cleared disappears from the table.
                hand->layoutClientCards();
                redrawClientCards();
                updatePracticePanel();
            }
            if (event.m_type == kEventDeckTurned)
                showTableMessage(this->getString("dlg.table.rummy.deck-upside-down"), kDeckTurnedMs, "");
            if (event.m_type == kEventFinishSlotDiscarded)
            {
                CStringUtf8 text;
                // The client's own seat is tested first and gets the text without a name. Another
                // seat is named only if its index is valid; otherwise the text stays empty and no
                // message is shown.
                if (seated && event.m_seatIdx == state->clientIdx)
                    text = this->getString("dlg.table.rummy.discard-finish-slot");
                else if (event.m_seatIdx < state->seats.size())
                    text = this->getStringWithArg("dlg.table.rummy.discard-finish-slot-player", seatName(event.m_seatIdx));
                if (!text.empty())
                    showTableMessage(text, kFinishSlotMs, "");
            }
            if (state->rummyState == rummy::kStatePlaying || state->rummyState == rummy::kStateDeclaring)
            {
                for (const Poker::CRummyHandResults& results : state->handResults)
                {
                    // Results of earlier deals stay in the list, so only those of the current
                    // batch index count: at batch index 3, a result with hand number 2 is skipped.
                    // The negative test must come before the cast, since -1 would turn into
                    // 4294967295.
                    if (results.m_handNumber < 0 ||
                        static_cast<std::uint32_t>(results.m_handNumber) != state->batchIndex)
                        continue;
                    for (const auto& entry : results.m_results)
                    {
                        // A result for a seat the table does not have is left out.
                        if (entry.first >= state->seats.size())
                            continue;
                        // Both kinds of drop give the same status text. Other results leave the
                        // text as it was.
                        if (entry.second.type == kResultInitDrop || entry.second.type == kResultMidDrop)
                            hand->setSeatText(Poker::gui::ESeatText::Status, static_cast<std::int32_t>(entry.first),
                                              this->getString("dlg.table.tablegraphics.rummy.player.dropped-text"));
                    }
                }
            }
            // Outside drawing and declaring the card buttons are hidden: a step there hides them
            // even when it brings no turn of the client's (the deal's results after another
            // player's declaration), which would otherwise leave Sort over the results.
            if (event.m_type == kEventCardFromOpenDeck || event.m_type == kEventCardToPlayer ||
                state->isActionAvailable(rummy::kActionDiscard) ||
                (state->rummyState != rummy::kStatePlaying && state->rummyState != rummy::kStateDeclaring))
                updateCardButtons();
            // The hint is worked out last, from the same step and event. On a table that is not
            // for practice the call returns at once.
            updatePracticeHint();
        });
}

template <typename B>
std::int32_t CTableDialogRummyImpl<B>::onGameEvent(const Poker::CAnimationEvent& event)
{
    // These three card moves share one sound and do not reach the base. With animation off they
    // return 0 instead of the sound number.
    if (event.m_type == kEventCardToOpenDeck || event.m_type == kEventCardFromOpenDeck ||
        event.m_type == kEventCardToFinishSlot)
        return this->getAnimation() ? kMoveCardSound : 0;
    return B::onGameEvent(event);
}

template <typename B>
bool CTableDialogRummyImpl<B>::onAnimationEvent(const Poker::CClientGameStateBase& state,
                                                const Poker::CAnimationEvent& event)
{
    const auto* rummyStep = dynamic_cast<const Poker::CRummyClientGameState*>(&state);
    const Poker::gui::CGameDataHelperBase* helper = gameDataHelper();
    // While the deal is still in progress, each card dealt to a player returns true here and the
    // base does not see the event. How many cards make a full hand comes from the table info. A
    // state that is not a rummy one, or a missing helper, goes to the base.
    if (rummyStep != nullptr && helper != nullptr && rummyStep->rummyState == rummy::kStateDealing &&
        event.m_type == kEventCardToPlayer &&
        rummy::dealInProgress(*rummyStep, helper->tableInfo().m_rummyCardsOnHand))
        return true;
    return B::onAnimationEvent(state, event);
}

template <typename B>
void CTableDialogRummyImpl<B>::updateSeatStatus(std::int32_t seat)
{
    // The base writes its own status first. The text below only fills a status that is still
    // empty, so this call has to stay in front.
    B::updateSeatStatus(seat);
    zad::base::callGuarded(
        ITableDialogCommon::commonLogger(), "CTableDialogRummyImpl::updateSeatStatus",
        [&]
        {
            const Poker::CRummyClientGameState* state = rummyState();
            Poker::gui::CTableGraphicsDataRummy* hand = rummyGraphicsData();
            // The negative test comes before the cast to size_t, where a negative seat would turn
            // into a huge index.
            if (state == nullptr || hand == nullptr || seat < 0 || static_cast<std::size_t>(seat) >= state->seats.size())
                return;
            const std::int32_t t = state->rummyState;
            if (t != rummy::kStatePlaying && t != rummy::kStateDeclaring && t != rummy::kStateResults &&
                t != rummy::kStateDealing)
                return;
            const Poker::CClientSeat& record = state->seats[static_cast<std::size_t>(seat)];
            // "Waiting" is for a player who sat down after the batch began. Someone who takes seat
            // 3 in the middle of a deal has no in-hand flag and is not in seatsAtBatchStart, so
            // the text is set. A player who started the batch and then left the hand is in that
            // set and does not get it.
            if (!record.hasPlayer() || (record.flags & Poker::CBaseSeat::kInHand) != 0 ||
                state->seatsAtBatchStart.count(static_cast<std::uint8_t>(seat)) != 0 ||
                !hand->seatText(Poker::gui::ESeatText::Status, seat).empty())
                return;
            hand->setSeatText(Poker::gui::ESeatText::Status, seat,
                              this->getString("dlg.table.tablegraphics.rummy.player.waiting-text"));
        });
}

template <typename B>
void CTableDialogRummyImpl<B>::onGameStateChanged(bool redraw, bool gameStarted)
{
    B::onGameStateChanged(redraw, gameStarted);
    zad::base::callGuarded(
        ITableDialogCommon::commonLogger(), "CTableDialogRummyImpl::onGameStateChanged",
        [&]
        {
            const Poker::CRummyClientGameState* state = rummyState();
            Poker::gui::CGameDataHelperRummy* helper = gameDataHelper();
            if (state == nullptr || helper == nullptr)
                return;
            const Poker::CTableInfoPermanent& table = helper->tableInfo();
            const bool seated = state->clientIdx < state->seats.size();
            // Closing is the default: any state that does not clear this flag closes an open
            // results panel after the switch. Only the results case clears it.
            bool closeResults = true;
            switch (state->rummyState)
            {
                case rummy::kStateWaiting:
                {
                    std::size_t occupied = 0;
                    for (const Poker::CClientSeat& seat : state->seats)
                        if (seat.hasPlayer())
                            ++occupied;
                    // The message is for a seated client at a cash table, which has m_tour at 0.
                    // With the client alone, one occupied seat is below kMinPlayers and the
                    // message shows; when a second player sits down, 2 >= 2 hides it.
                    if (table.m_tour != 0 || !seated || occupied >= kMinPlayers)
                        hideTableMessage("wait-players");
                    else
                        showTableMessage(this->getString("dlg.table.rummy.wait-players"), 0, "wait-players");
                    break;
                }
                case rummy::kStatePlaying:
                    if ((state->flags & rummy::kDeadGameFlag) != 0)
                        showTableMessage(this->getString("dlg.table.rummy.dead-game"), kDeadGameMs, "dead-game");
                    break;
                case rummy::kStateDeclaring:
                    // Practice tables are left out because updatePracticeHint guides the player
                    // there. An invalid finishSeat means that nobody's finish is being judged, so
                    // there is no name to show.
                    if (!isPracticeTable() && state->finishSeat < state->seats.size())
                    {
                        // A client who still has to act is told whose finish to answer. One who
                        // can no longer act gets the success text only if the finish was their
                        // own.
                        if (helper->canClientAct())
                            showTableMessage(
                                this->getStringWithArg("dlg.table.rummy.need-declare", seatName(state->finishSeat)), 0,
                                "need-declare");
                        else if (state->finishSeat == state->clientIdx)
                            showTableMessage(this->getString("dlg.table.rummy.success-declare"), 0, "success-declare");
                    }
                    break;
                case rummy::kStateResults:
                {
                    // Dealer selection also runs in the results state, recognised by every in-game
                    // seat holding a single card. It has no deal results, so it opens no panel and
                    // starts no countdown.
                    const bool dealerSelection = rummy::allInGameSeatsHaveOneCard(*state);
                    // A message still on its timer holds the panel back, so that the panel does
                    // not cover it before it has been read.
                    const bool timedMessage = this->timer(kMessageTimer) != nullptr;
                    if (!dealerSelection && !timedMessage && m_resultsPanel == nullptr)
                    {
                        showResultsPanel();
                        // The pointer is tested again because showResultsPanel may open nothing,
                        // for instance with a skin that lacks the panel. The message is then kept,
                        // since the table alone shows the results. The empty key removes whichever
                        // message is up.
                        if (m_resultsPanel != nullptr)
                        {
                            hideTableMessage("");
                            closeResults = false;
                        }
                    }
                    // A later step that leaves the panel's results as they were keeps it and the
                    // next game's offer it made, or makes the offer the step brings: closed, the
                    // question would go unanswered (the steps that follow find it closing and
                    // open none). New results (a pool's shares gone) close it, to come again.
                    auto* shown = dynamic_cast<ITableRummyResultsPanel*>(m_resultsPanel);
                    // A panel opened just above passes through this test as well, so its offer can
                    // be made on the same step. With no panel the cast gives null and the test is
                    // skipped.
                    if (shown != nullptr && sameDealResults(shown->shownState(), *state))
                    {
                        closeResults = false;
                        shown->offerNextGame();
                    }
                    // For game type 'W' the panel stays for as long as the state has shared
                    // prizes, even when the comparison above found a different deal.
                    if (m_resultsPanel != nullptr && table.m_gameType == 'W' && !state->sharedPrizes.empty())
                        closeResults = false;
                    // Later steps of the same results phase find the timer running and leave the
                    // start time alone; otherwise each of them would push the next game further
                    // away.
                    if (!dealerSelection && this->timer(kResultsCountdownTimer) == nullptr)
                    {
                        this->startTableTimer(kResultsCountdownTimer, kResultsTickMs, true);
                        m_resultsCountdownStart = zad::base::clock::monotonicMs();
                    }
                    break;
                }
                case rummy::kStatePause:
                {
                    // The countdown runs from the pause it was started with; a state that tells
                    // another pause starts it again from the room's figure.
                    const std::int64_t seconds = state->pausedSec > 0 ? state->pausedSec : 0;
                    // With a 10-second pause running, a step that again says 10 changes nothing,
                    // while one that says 15 starts over from 15. Negative figures were clamped to
                    // 0 above, so the comparison is always with a usable value.
                    if (this->timer(kPauseCountdownTimer) == nullptr || seconds != m_pauseCountdownSeconds)
                    {
                        showTableMessage(pauseText(seconds), rummy::secondsToTimerMs(seconds), "wait-start-pause");
                        // A timer already running is kept for the new pause. Resetting the start
                        // time and the seconds below is enough, because each tick computes from
                        // those two.
                        if (this->timer(kPauseCountdownTimer) == nullptr)
                            this->startTableTimer(kPauseCountdownTimer, kPauseTickMs, true);
                        m_pauseCountdownStart = zad::base::clock::monotonicMs();
                        m_pauseCountdownSeconds = seconds;
                    }
                    break;
                }
                default:
                    break;
            }
            // The results and the pause before the next game show the players' names, not the
            // last actions of the deal ("Declare", "Draw from closed deck").
            if ((state->rummyState == rummy::kStateResults && !rummy::allInGameSeatsHaveOneCard(*state)) ||
                state->rummyState == rummy::kStatePause)
                this->refreshSeats(true, true);
            // These hides run on every step and take down messages whose state has passed. They
            // are keyed, so a message just shown by the switch survives them.
            if (state->rummyState != rummy::kStateResults)
                hideTableMessage("show-result");
            if (state->rummyState != rummy::kStateWaiting)
                hideTableMessage("wait-players");
            // This comes after the switch, when the results case has had its chance to keep the
            // panel.
            if (closeResults && m_resultsPanel != nullptr)
                closeResultsPanel();
            // The deals counter is filled only for game type 'V': batch index 2 of 6 deals reads
            // "2/6". A skin without the label skips it.
            if (table.m_gameType == 'V')
                if (Poker::scl::IWindow* deals = liveStatic(m_lblDealsCounter.get()))
                    deals->setText(CStringUtf8(
                        rummy::formatTwoNumbers("%1/%2", state->batchIndex, table.m_rummyNumDeals).c_str()));
        });
}

template <typename B>
void CTableDialogRummyImpl<B>::onPauseCountdown()
{
    const std::int64_t left =
        rummy::pauseSecondsLeft(m_pauseCountdownSeconds, zad::base::clock::monotonicMs() - m_pauseCountdownStart);
    if (left <= 0)
    {
        // The message goes together with the timer. With the timer stopped, the next pause state
        // starts a new countdown even if it names the same number of seconds.
        hideTableMessage("wait-start-pause");
        this->stopTableTimer(kPauseCountdownTimer);
        return;
    }
    showTableMessage(pauseText(left), 0, "wait-start-pause");
}

template <typename B>
void CTableDialogRummyImpl<B>::onResultsCountdown()
{
    const Poker::CRummyClientGameState* state = rummyState();
    // The pause is read from the current state on every tick, so a changed figure moves the end of
    // the countdown without a restart. A missing or negative figure counts as 0.
    const std::int64_t pause = state != nullptr && state->pausedSec > 0 ? state->pausedSec : 0;
    bool timeUp = false;
    const std::int64_t left =
        rummy::resultSecondsLeft(pause, zad::base::clock::monotonicMs() - m_resultsCountdownStart, &timeUp);
    // The helper reports the end through timeUp. The countdown also ends when the game leaves the
    // results state, so it cannot write its text over the next deal.
    if (timeUp || state == nullptr || state->rummyState != rummy::kStateResults)
    {
        this->stopTableTimer(kResultsCountdownTimer);
        hideTableMessage("show-result");
        return;
    }
    // Each tick shows the message again with the new number under the same key, which is the one
    // onGameStateChanged uses to take it down.
    showTableMessage(this->getStringWithArg("dlg.table-rummy-results.st-next-game",
                                            CStringUtf8(std::to_string(left).c_str())),
                     0, "show-result");
}

// ---- Practice hints ----

template <typename B>
bool CTableDialogRummyImpl<B>::isPracticeTable() const
{
    // Without a helper the table does not count as a practice one, so no hints appear until its
    // data is there.
    const Poker::gui::CGameDataHelperBase* helper = gameDataHelper();
    return helper != nullptr && (helper->tableInfo().m_flags & rummy::kPracticeTableFlag) != 0;
}

template <typename B>
void CTableDialogRummyImpl<B>::showHint(std::int32_t kind, const CStringUtf8& text)
{
    // The kind alone decides whether the label is written, so repeated steps of one kind leave it
    // untouched. The kind is recorded even when the skin has no such label, which keeps the
    // choices in updatePracticeHint the same.
    if (Poker::scl::IWindow* hint = liveStatic(m_lblPracticeHint.get()); hint != nullptr && kind != m_hintKind)
    {
        hint->setText(text);
        hint->setVisible(true);
    }
    m_hintKind = kind;
    // An untimed hint drops any earlier expiry, so the next player's turn hint need not wait for
    // it.
    m_hintTimed = false;
}

template <typename B>
void CTableDialogRummyImpl<B>::showTimedHint(std::int32_t kind, const CStringUtf8& text, std::int32_t durationMs)
{
    if (Poker::scl::IWindow* hint = liveStatic(m_lblPracticeHint.get()); hint != nullptr && kind != m_hintKind)
    {
        hint->setText(text);
        // Kind 0 means no hint, so the label is hidden instead of shown.
        hint->setVisible(kind != 0);
    }
    m_hintKind = kind;
    m_hintTimed = durationMs > 0;
    // The expiry is set even when the kind is unchanged, so a second event of the same kind
    // extends the hint. Shown at 50000 for 2000 ms, it runs out at 52000. Nothing is scheduled
    // here: updatePracticeHint compares the clock with this value.
    m_hintExpiry = zad::base::clock::monotonicMs() + durationMs;
}

template <typename B>
void CTableDialogRummyImpl<B>::clearHint()
{
    // Kind 0 means that the label is already empty, so it is not touched again.
    if (Poker::scl::IWindow* hint = liveStatic(m_lblPracticeHint.get()); hint != nullptr && m_hintKind != 0)
    {
        hint->setText(CStringUtf8());
        hint->setVisible(false);
    }
    m_hintKind = 0;
    m_hintTimed = false;
}

template <typename B>
void CTableDialogRummyImpl<B>::updatePracticeHint()
{
    if (!isPracticeTable())
        return;
    const Poker::CRummyClientGameState* state = rummyState();
    Poker::gui::CGameDataHelperRummy* helper = gameDataHelper();
    if (state == nullptr || helper == nullptr)
        return;
    // The index must be valid and not the client's own. For a client who only watches, any valid
    // active seat is another player's.
    const bool activeOther = state->activeIdx < state->seats.size() && state->activeIdx != state->clientIdx;
    switch (state->rummyState)
    {
        case rummy::kStatePlaying:
        case rummy::kStateDeclaring:
        {
            // Kind 4 is the dealing hint. It no longer holds once play has begun, and the branches
            // below may show nothing in its place.
            if (m_hintKind == 4)
                clearHint();
            // What the client can do now comes before anything about other players, and replaces
            // even a timed hint still running. The tests follow the order of a turn: draw, then
            // discard or finish, then declare.
            if (state->isActionAvailable(rummy::kActionDrawClosed))
            {
                // The text names the open deck only when drawing from it is allowed as well.
                showHint(5, this->getString(state->isActionAvailable(rummy::kActionDrawOpen)
                                                ? "dlg.table.rummy.practice.draw-from-open-or-closed"
                                                : "dlg.table.rummy.practice.draw-from-closed"));
                return;
            }
            if (state->isActionAvailable(rummy::kActionFinish) || state->isActionAvailable(rummy::kActionDiscard))
            {
                showHint(6, this->getString("dlg.table.rummy.practice.need-discard"));
                return;
            }
            if (state->isActionAvailable(rummy::kActionDeclare))
            {
                showHint(7, this->getString("dlg.table.rummy.practice.need-declare"));
                return;
            }
            // A timed hint still running is not replaced by the plain turn hint, so there is time
            // to read it.
            const bool timedRunning = m_hintTimed && zad::base::clock::monotonicMs() < m_hintExpiry;
            if (activeOther && !timedRunning)
            {
                showHint(8, this->getStringWithArg("dlg.table.rummy.practice.player-turn", seatName(state->activeIdx)));
                return;
            }
            const Poker::CAnimationEvent& event = helper->step().event;
            const bool own = event.m_seatIdx == state->clientIdx;
            if (event.m_type == kEventPlayerAction)
            {
                const std::int32_t action = event.m_action;
                // After one of these moves of the client's own, the instruction that led to it is
                // done with.
                if (own && (action == rummy::kActionDeclare || action == rummy::kActionDiscard ||
                            action == rummy::kActionDrop || action == rummy::kActionFinish))
                    clearHint();
                else if (!own && action == rummy::kActionDrawOpen)
                    showTimedHint(2, this->getStringWithArg("dlg.table.rummy.practice.player-draw-from-opened-deck",
                                                            seatName(event.m_seatIdx)),
                                  kTimedHintMs);
                else if (!own && action == rummy::kActionDrawClosed)
                    showTimedHint(2, this->getStringWithArg("dlg.table.rummy.practice.player-draw-from-closed-deck",
                                                            seatName(event.m_seatIdx)),
                                  kTimedHintMs);
            }
            else if (event.m_type == kEventExtraTime)
            {
                // There is no test for the client's own seat here: extra time is announced by name
                // for whichever player receives it.
                showTimedHint(3, this->getStringWithArg("dlg.table.rummy.practice.player-extra-time",
                                                        seatName(event.m_seatIdx)),
                              kTimedHintMs);
            }
            return;
        }
        case rummy::kStateResults:
            // During dealer selection the active seat is the dealer. Without a valid active seat,
            // or with real deal results, the hint is cleared instead.
            if (rummy::allInGameSeatsHaveOneCard(*state) && state->activeIdx < state->seats.size())
            {
                const CStringUtf8 text =
                    state->activeIdx == state->clientIdx
                        ? this->getString("dlg.table.rummy.practice.you-dealer")
                        : this->getStringWithArg("dlg.table.rummy.practice.player-dealer", seatName(state->activeIdx));
                // Kind 1 is the dealer hint. The label is written when that kind first appears and
                // then left alone by the later steps of the selection.
                if (Poker::scl::IWindow* hint = liveStatic(m_lblPracticeHint.get()); hint != nullptr && m_hintKind != 1)
                {
                    hint->setText(text);
                    hint->setVisible(true);
                }
                m_hintKind = 1;
                m_hintTimed = false;
                return;
            }
            clearHint();
            return;
        case rummy::kStateWaiting:
        case rummy::kStatePause:
            clearHint();
            return;
        case rummy::kStateDealing:
            // Kind 4 is removed by the playing and declaring cases above, so the number has to
            // match there.
            showHint(4, this->getString("dlg.table.rummy.practice.dealing-hands"));
            return;
        default:
            // A state not listed leaves the current hint as it is.
            return;
    }
}

// The template bodies live in this source file, so other sources can link to them only through
// these explicit instantiations. A member added above needs a line here with exactly the same
// signature, or its callers elsewhere may fail to link.
#define ZAD_INSTANTIATE_RUMMY_STATES(B)                                                                      \
    template CStringUtf8 CTableDialogRummyImpl<B>::seatName(std::uint32_t) const;                            \
    template void CTableDialogRummyImpl<B>::showTableMessage(const CStringUtf8&, std::int32_t, const char*); \
    template void CTableDialogRummyImpl<B>::hideTableMessage(const char*);                                   \
    template void CTableDialogRummyImpl<B>::showResultsPanel();                                              \
    template void CTableDialogRummyImpl<B>::showGameProgressPanel();                                         \
    template void CTableDialogRummyImpl<B>::closeResultsPanel();                                             \
    template CStringUtf8 CTableDialogRummyImpl<B>::pauseText(std::int64_t) const;                            \
    template void CTableDialogRummyImpl<B>::parseGraphicData(bool);                                          \
    template std::int32_t CTableDialogRummyImpl<B>::onGameEvent(const Poker::CAnimationEvent&);              \
    template bool CTableDialogRummyImpl<B>::onAnimationEvent(const Poker::CClientGameStateBase&,             \
                                                             const Poker::CAnimationEvent&);                 \
    template void CTableDialogRummyImpl<B>::updateSeatStatus(std::int32_t);                                  \
    template void CTableDialogRummyImpl<B>::onGameStateChanged(bool, bool);                                  \
    template void CTableDialogRummyImpl<B>::onPauseCountdown();                                              \
    template void CTableDialogRummyImpl<B>::onResultsCountdown();                                            \
    template bool CTableDialogRummyImpl<B>::isPracticeTable() const;                                         \
    template void CTableDialogRummyImpl<B>::showHint(std::int32_t, const CStringUtf8&);                      \
    template void CTableDialogRummyImpl<B>::showTimedHint(std::int32_t, const CStringUtf8&, std::int32_t);   \
    template void CTableDialogRummyImpl<B>::clearHint();                                                     \
    template void CTableDialogRummyImpl<B>::updatePracticeHint();
// The instantiations stand after all the definitions because the compiler needs each body in view
// at this point. A further window base would need its own line here.
ZAD_INSTANTIATE_RUMMY_STATES(CWidgetTableDialogCommon)
ZAD_INSTANTIATE_RUMMY_STATES(CQuickTableDialogCommon)
#undef ZAD_INSTANTIATE_RUMMY_STATES

}  // namespace Poker::forms
