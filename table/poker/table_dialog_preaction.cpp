// The poker window's pre-action boxes (the client's next action chosen while others act) and its
// seat option boxes: which show, their captions with the current amounts, what a click on one
// does, and the preselected action performed when the turn comes.

#include <algorithm>
#include <cstdint>
#include <memory>

#include "app/game_options_holder.h"
#include "base/log_levels.h"
#include "base/logging/logger.h"
#include "config/core/game_parameters.h"
#include "config/mini_config.h"
#include "datamodel/client_data_model.h"
#include "gui/action_button.h"
#include "protocol/gamestate/client_game_state.h"
#include "protocol/gamestate/client_seat.h"
#include "protocol/records/table_info.h"
#include "protocol/records/tournament_info.h"
#include "scl/button.h"
#include "scl/check_box.h"
#include "scl/position.h"
#include "scl/static.h"
#include "scl/window.h"
#include "services/settings.h"
#include "table/gamedata/game_data_helper.h"
#include "table/graphics/seat_graphics_data.h"
#include "table/graphics/table_funds.h"
#include "table/graphics/table_graphics_data_base.h"
#include "table/poker/table_dialog_impl.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

// Counts only together with the player's use-fold-as-fast-fold option. When both hold,
// UpdateAutoActionCheckboxes leaves the check-or-fold box alone and performAutoAction sends no
// fold.
constexpr std::uint32_t kPreactionFastFoldTableFlag = 0x100;
// On such a table the check/call box offers an all-in instead of a call, and the
// check-or-call-any, bet and raise choices give way once there is something to call.
constexpr std::uint32_t kAllInOrFoldTableFlag = 0x400;
// The client's seat has a bet in the round; its further seat states hold the wait box back.
constexpr std::uint32_t kSeatHasBet = 0x4;
// Either of these two bits on the newest seat hides the wait box, whatever the table state is.
constexpr std::uint32_t kSeatState10 = 0x10;
constexpr std::uint32_t kSeatState80 = 0x80;
// The game state's flag word: the hand is at its showdown with the client's cards to muck.
constexpr std::uint32_t kStateMuckable = 0x2;
// Read only while tableState is 1, where it hides the wait box just as a committed seat does.
constexpr std::uint32_t kStateFlag4 = 0x4;
// The pre-action box modes of "/chkcheckcall".
constexpr std::int32_t kCallModeCheck = 1;
// The mode says what a tick in the one check/call box means at the moment. It has to change
// together with the caption, because performAutoAction reads the mode and not the text.
constexpr std::int32_t kCallModeCall = 2;
constexpr std::int32_t kCallModeAllIn = 3;
// Player actions.
constexpr std::int32_t kPreactionFold = 1;
constexpr std::int32_t kPreactionCheck = 2;
constexpr std::int32_t kPreactionCall = 3;
constexpr std::int32_t kPreactionAnte = 4;
constexpr std::int32_t kPreactionBet = 8;
constexpr std::int32_t kPreactionRaise = 9;
constexpr std::int32_t kMuck = 11;
constexpr std::int32_t kPreactionWaitBigBlind = 14;
constexpr std::int32_t kHideWinning = 16;
constexpr std::int32_t kPreactionStandPat = 19;
// Sent only when the all-in mode is ticked and no plain call is offered; with a call on offer the
// same tick becomes a call.
constexpr std::int32_t kAllIn = 28;
// Tournaments count as bank-up tables unless the room turns it off; no configuration key does.
constexpr bool kTournamentBankUp = true;

// Gives null for a control that is not live, so the helpers below can be handed boxes that the
// current skin never bound.
Poker::scl::IWindow* preactionLiveWindow(Poker::scl::CControlBitmap* control)
{
    return ITableDialogCommon::isLive(control) ? ITableDialogCommon::windowOf(control) : nullptr;
}

// A control that is not live counts as not shown, so false does not prove that there is a hidden
// window to show.
bool isShown(Poker::scl::CControlBitmap* control)
{
    Poker::scl::IWindow* window = preactionLiveWindow(control);
    return window != nullptr && !window->isHidden();
}

// Shows or hides a control only when that changes it.
void setShown(Poker::scl::CControlBitmap* control, bool shown)
{
    Poker::scl::IWindow* window = preactionLiveWindow(control);
    if (window != nullptr && window->isHidden() == shown)
        window->setVisible(shown);
}

// A missing or dead box reads as unticked, which lets callers test optional boxes without a check
// of their own.
bool isTicked(Poker::scl::ICheckBox* box)
{
    return ITableDialogCommon::isLive(box) && box->isChecked();
}

// Writes only when the state differs, so repeated updates do not touch a box that is already
// right.
void tick(Poker::scl::ICheckBox* box, bool checked)
{
    if (ITableDialogCommon::isLive(box) && box->isChecked() != checked)
        box->setChecked(checked, false);
}

// A caption ends with a line break; an empty one stays empty.
void setCaption(Poker::scl::CControlBitmap* control, CStringUtf8 text)
{
    Poker::scl::IWindow* window = preactionLiveWindow(control);
    if (window == nullptr)
        return;
    // The empty test has to come first: size() - 1 on an empty text would index far outside it. A
    // text that already ends with a break does not get a second one.
    if (!text.empty() && text.c_str()[text.size() - 1] != '\n')
        text += "\n";
    window->setText(text);
}

// Decides only whether the stand-pat box takes part in showPreActionCheckBoxes; for other game
// types that box is left as it is.
bool preactionIsDrawGame(std::int32_t game)
{
    switch (game)
    {
        case 'B': case 'C': case 'D': case 'E': case 'K': case 'Q': case '^': case 'J':
            return true;
        default:
            return false;
    }
}

}  // namespace

// True as soon as one action button has a valid window that is not hidden. The cast gives null for
// an empty entry or for an action that is not an IButton, and both are passed over.
template <typename B>
bool CTableDialogImpl<B>::actionButtonShown() const
{
    for (const std::unique_ptr<Poker::gui::IActionButton>& action : this->m_actionButtons)
    {
        auto* button = dynamic_cast<Poker::scl::IButton*>(action.get());
        Poker::scl::IWindow* window = button != nullptr ? button->buttonWindow() : nullptr;
        if (window != nullptr && window->isValid() && !window->isHidden())
            return true;
    }
    return false;
}

// A tick alone is not enough, since the same box stands for check, call or all-in.
// UpdateAutoActionCheckboxes sets the mode, so the answer is as fresh as its last run.
template <typename B>
bool CTableDialogImpl<B>::isCheckCallMode(std::int32_t mode) const
{
    return isTicked(m_chkCheckCall.get()) && this->m_preActionCallMode == mode;
}

// Covers the six choices that exclude one another. The wait, stand-pat, ante and seat option boxes
// keep their ticks, so a choice made there outlives an action sent from here.
template <typename B>
void CTableDialogImpl<B>::clearAutoActionCheckboxes()
{
    for (Poker::scl::ICheckBox* box : {m_chkCheckFold.get(), m_chkFold.get(), m_chkCheckCall.get(), m_chkBetRaise.get(),
                                       m_chkCheckCallAny.get(), m_chkBetRaiseAny.get()})
        tick(box, false);
}

// Showing and hiding are not mirror images. Hiding covers the whole set, while showing brings back
// only check/call, check-or-call-any and, in draw games, stand pat. The fold, check-or-fold, bet
// and raise boxes depend on the amounts, so UpdateAutoActionCheckboxes shows those itself. Ticks
// are not changed either way.
template <typename B>
void CTableDialogImpl<B>::showPreActionCheckBoxes(bool show)
{
    // While an action button is on screen a request to show is dropped, so the two sets do not
    // appear together through this call. A request to hide goes through regardless.
    if (show && actionButtonShown())
        return;
    const bool allInOrFold = (tableFlags() & kAllInOrFoldTableFlag) != 0;
    setShown(m_chkCheckCall.get(), show);
    setShown(m_chkCheckCallAny.get(), show && !allInOrFold);
    // The number of draws left is read through the derived helper, so the cast has to succeed
    // before stand pat is considered. With no draws left the box is hidden even when the others
    // are shown.
    const auto* helper = dynamic_cast<const Poker::gui::CGameDataHelper*>(gameDataHelper());
    if (helper != nullptr && preactionIsDrawGame(gameType()) && preactionLiveWindow(m_chkStandPat.get()) != nullptr)
        setShown(m_chkStandPat.get(), show && helper->gameState() != nullptr && helper->drawsLeft() != 0);
    if (show)
        return;
    for (Poker::scl::CControlBitmap* box : {static_cast<Poker::scl::CControlBitmap*>(m_chkFold.get()),
                                            static_cast<Poker::scl::CControlBitmap*>(m_chkCheckFold.get()),
                                            static_cast<Poker::scl::CControlBitmap*>(m_chkBetRaise.get()),
                                            static_cast<Poker::scl::CControlBitmap*>(m_chkBetRaiseAny.get())})
        setShown(box, false);
}

// Works from the newest game state. It first drops stale ticks, then hides everything if the
// client cannot preselect or is on turn, and otherwise writes captions and call mode from the bets
// and shows the boxes that fit. The order matters: ticks are dropped before the early exits, so a
// stale choice is gone by the time performAutoAction looks at the boxes.
template <typename B>
void CTableDialogImpl<B>::UpdateAutoActionCheckboxes()
{
    const Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    if (helper == nullptr || helper->gameState() == nullptr)
        return;
    if (Poker::gui::CGameDataHelper::isChineseGameType(helper->gameParameters().gameType()) ||
        preactionLiveWindow(m_chkCheckCall.get()) == nullptr)
        return;
    // While a prize share is on offer at a tournament table and its box exists, the pre-action
    // boxes stay away altogether. The ticks are not cleared here.
    if (isTournamentTable() && helper->isSharePrizeAvailable() && preactionLiveWindow(this->m_chkSharePrize.get()) != nullptr)
    {
        showPreActionCheckBoxes(false);
        return;
    }
    std::shared_ptr<Poker::CClientGameStateBase> latest;
    if (!latestGameState(latest))
        return;
    // minRaiseFunds, stepFunds and the other amounts below are read through the derived state, so
    // a state of another type ends the update with the boxes unchanged.
    const auto* state = dynamic_cast<const Poker::CClientGameState*>(latest.get());
    if (state == nullptr)
        return;
    if (!canPreselectActions())
    {
        showPreActionCheckBoxes(false);
        return;
    }
    // A choice made against another largest bet is stale; an all-in call stays.
    const std::int64_t largest = state->maxSeatBet();
    // Example: the player ticks a call while the largest bet is 200, and 200 is stored. A raise
    // makes it 600, the numbers differ and the tick goes, so he does not call 600 by a choice made
    // for 200.
    if (isTicked(m_chkCheckCall.get()) && this->m_preActionCallMode != kCallModeAllIn &&
        this->m_preActionMaxBet != largest)
        tick(m_chkCheckCall.get(), false);
    // A preselected bet or raise has no exemption: any change of the largest bet since the click
    // removes it.
    if (isTicked(m_chkBetRaise.get()) && this->m_preActionMaxBet != largest)
        tick(m_chkBetRaise.get(), false);

    // Three cases end here: the client has no seat, it is his turn, or his seat is away. None of
    // them leaves room for choosing an action in advance.
    const Poker::CClientSeat* seat = clientSeatOf(*state);
    if (seat == nullptr || state->activeIdx == state->clientIdx || (seat->flags & kSeatAway) != 0)
    {
        // The action buttons take over; the ticks stay for the preselected action.
        showPreActionCheckBoxes(false);
        return;
    }

    const Poker::CTableInfoPermanent& table = helper->tableInfo();
    const bool allInOrFold = (table.m_flags & kAllInOrFoldTableFlag) != 0;
    const std::int64_t bigBlind = helper->bigBlind();
    auto money = [&](std::int64_t amount) { return Poker::gui::formatTableFunds(amount, table, bigBlind, true); };
    const std::int64_t bet = seat->bet;
    const std::int64_t stack = seat->cash;
    // What the client still has to add. With a largest bet of 600 and 200 already in, it is 400;
    // zero or less means that he can check.
    const std::int64_t toCall = state->maxBet - bet;
    bool betRaiseShown = true;
    bool checkFoldShown = true;
    // The total the seat would have in after the smallest bet, capped by the stack. With
    // minRaiseFunds 100, a stack of 60 and nothing in, it is 60.
    const std::int64_t betAmount = std::min(state->minRaiseFunds, stack) + bet;

    // Caption and mode are written as a pair. A caption without its mode would let
    // performAutoAction act on the earlier meaning of the tick.
    auto writeCheck = [&]
    {
        setCaption(m_chkCheckCall.get(), this->getString(CStringUtf8("dlg.table.chkcheck")));
        this->m_preActionCallMode = kCallModeCheck;
        setCaption(m_chkCheckCallAny.get(), this->getString(CStringUtf8("dlg.table.chkcheckcallany")));
    };
    // With no amount to bet the caption stays as it was, and the flag hides both bet/raise boxes
    // at the end of the update.
    auto writeBet = [&]
    {
        if (betAmount <= 0)
            betRaiseShown = false;
        else
            setCaption(m_chkBetRaise.get(), this->getStringWithArg(CStringUtf8("dlg.table.chkbet"), money(betAmount)));
    };

    // Nobody has bet and the client's seat has no bet flag, so the choices are check and bet. A
    // seat with the flag goes through the other branch, where a toCall of zero still leads to the
    // check caption.
    if (state->maxBet <= 0 && (seat->flags & kSeatHasBet) == 0)
    {
        writeCheck();
        writeBet();
    }
    else
    {
        // Nothing left to call still means check, even though there are bets on the table. An
        // all-in-or-fold table skips this and always offers fold against all-in here.
        if (toCall <= 0 && !allInOrFold)
        {
            writeCheck();
        }
        else
        {
            // Fold is shown here because showPreActionCheckBoxes(true) does not bring this box
            // back.
            setShown(m_chkFold.get(), true);
            // The comparison is strict, so a call that takes the whole stack is an all-in. With
            // 400 to call, a stack of 500 gives a call of 400, while stacks of 400 and 300 give an
            // all-in of 400 and 300.
            if (stack > toCall && !allInOrFold)
            {
                setCaption(m_chkCheckCall.get(),
                           this->getStringWithArg(CStringUtf8("dlg.table.chkcall"), money(toCall)));
                this->m_preActionCallMode = kCallModeCall;
            }
            else
            {
                // The smaller of the two amounts. The stack can be the larger one only on an
                // all-in-or-fold table, and there the caption names the amount to call.
                const std::int64_t amount = stack > toCall ? toCall : stack;
                const Poker::gui::CTableGraphicsDataBase* drawing = this->graphicsData();
                const CStringUtf8 allIn = drawing != nullptr ? drawing->allInText(*this) : CStringUtf8();
                setCaption(m_chkCheckCall.get(), allIn + " " + money(amount));
                betRaiseShown = false;
                this->m_preActionCallMode = kCallModeAllIn;
            }
            setCaption(m_chkCheckCallAny.get(), this->getString(CStringUtf8("dlg.table.chkcallany")));
            // There is a bet to answer, so checking is out and the check-or-fold box has to go;
            // its tick is carried over to fold further down.
            checkFoldShown = false;
        }
        if (state->maxBet > 0)
        {
            // The amount to add, capped by the stack, while the caption names the total. With
            // maxBet 600, stepFunds 400 and 200 in, the player adds 800 and reads 1000; with a
            // stack of only 500 he reads 700. After an all-in caption this text is written too,
            // but betRaiseShown keeps the box hidden.
            const std::int64_t raise = std::min(state->maxBet + state->stepFunds - bet, stack);
            setCaption(m_chkBetRaise.get(),
                       this->getStringWithArg(CStringUtf8("dlg.table.chkraise"), money(raise + bet)));
        }
        else
        {
            writeBet();
        }
    }

    // With both the flag and the option on, check-or-fold is neither shown, hidden nor turned into
    // fold by this method.
    const bool foldAsFastFold = (table.m_flags & kPreactionFastFoldTableFlag) != 0 && this->getUseFoldAsFastFold();
    if (!foldAsFastFold)
    {
        // Read before the clearing below, which would wipe the tick. Since that clearing also
        // unticks this box, the carry-over to fold happens once and does not override a later
        // choice of the player.
        const bool wasTicked = isTicked(m_chkCheckFold.get());
        setShown(m_chkCheckFold.get(), checkFoldShown);
        if (!checkFoldShown && wasTicked)
        {
            // Somebody bet: check-or-fold now means fold.
            clearAutoActionCheckboxes();
            tick(m_chkFold.get(), true);
        }
    }
    showPreActionCheckBoxes(true);
    // The shared method above can hide these two but not show them, so their state is settled
    // here, after it.
    setShown(m_chkBetRaise.get(), betRaiseShown);
    setShown(m_chkBetRaiseAny.get(), betRaiseShown);
}

// Turns the ticks into at most one action on the newest state. An action is sent only if the state
// offers it, so a tick that no longer fits does nothing. True means that something was sent; false
// leaves the turn to the player.
template <typename B>
bool CTableDialogImpl<B>::performAutoAction()
{
    const Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    std::shared_ptr<Poker::CClientGameStateBase> latest;
    if (helper == nullptr || !helper->loadGameState(latest) || latest == nullptr)
        return false;
    const Poker::CClientGameStateBase& state = *latest;
    auto offered = [&](std::int32_t action) { return state.isActionAvailable(action); };
    const bool betRaise = isBetRaiseChecked();
    const bool callAny = isCheckCallAnyChecked();
    const bool checkFold = isCheckFoldChecked();
    // The same pair of conditions as in UpdateAutoActionCheckboxes; the two places have to agree,
    // or a box could be shown whose tick is not carried out.
    const bool fastFold = (tableFlags() & kPreactionFastFoldTableFlag) != 0 && this->getUseFoldAsFastFold();
    // Zero means nothing chosen. The order is the rule: raise before bet, call before check, check
    // before fold. A ticked check-or-fold therefore checks whenever a check is offered and folds
    // only otherwise, and call-any calls a bet but checks when there is none.
    std::int32_t action = 0;
    if (betRaise && offered(kPreactionRaise))
        action = kPreactionRaise;
    else if (betRaise && offered(kPreactionBet))
        action = kPreactionBet;
    else if (offered(kPreactionCall) && (callAny || isCheckCallMode(kCallModeCall) || isCheckCallMode(kCallModeAllIn)))
        action = kPreactionCall;
    else if (offered(kPreactionCheck) && (callAny || checkFold || isCheckCallMode(kCallModeCheck)))
        action = kPreactionCheck;
    else if (offered(kPreactionFold) && (isFoldChecked() || checkFold) && !fastFold)
        action = kPreactionFold;
    else if (offered(kPreactionAnte) && isAnteChecked())
        action = kPreactionAnte;
    else if (offered(kAllIn) && isCheckCallMode(kCallModeAllIn))
        action = kAllIn;
    // A choice from the six boxes is used up by one action. Without the clearing, the same tick
    // would act again on the client's next turn.
    if (action != 0)
    {
        doPlayerAction(action, false, true);
        clearAutoActionCheckboxes();
        return true;
    }
    // A standing option rather than a one-time tick, so nothing is cleared after it acts. Hiding a
    // winning hand is tried before mucking.
    if (this->getMuckLosingHand())
    {
        if (offered(kHideWinning))
        {
            doPlayerAction(kHideWinning, true, true);
            return true;
        }
        // The offer alone is not enough for a muck: the state must also carry the muckable flag.
        if (offered(kMuck) && (state.flags & kStateMuckable) != 0)
        {
            doPlayerAction(kMuck, true, true);
            return true;
        }
    }
    // Reached only when none of the choices above acted. The tick stays, because waiting is a
    // lasting wish and not an answer to one turn.
    if (isWaitForBigBlindSelected() && offered(kPreactionWaitBigBlind))
    {
        doPlayerAction(kPreactionWaitBigBlind, true, true);
        return true;
    }
    // Last in line, so any other matching choice goes before standing pat. The box keeps its tick
    // here.
    if (isStandPatChecked() && offered(kPreactionStandPat))
    {
        doPlayerAction(kPreactionStandPat, true, true);
        return true;
    }
    return false;
}

// Returns true when the click was handled. Boxes that are not seat options go on to
// onPreActionCheckBox, which needs a seated client. Some options take the box's own tick and
// others flip the stored value, so the box and the option have to be kept in step.
template <typename B>
bool CTableDialogImpl<B>::onWindowCheckBox(Poker::scl::ICheckBox* box)
{
    if (box == nullptr)
        return false;
    // The seat options first: they hold whether or not the client sits.
    if (box == m_chkSitOutNextBigBlind.get())
        onSitOutNextBigBlindClicked(box->isChecked());
    else if (box == m_chkAnte.get())
        sendAnte();
    else if (box == m_chkBlind.get())
        this->setAutoPostBlinds(box->isChecked());  // sends the state while the box shows
    else if (box == m_chkMuck.get())
    {
        // The new value is the opposite of the window's option, not the box's tick. It is computed
        // once, before any setter runs, so the settings, the shared options and the window all
        // receive the same value.
        const bool muck = !this->getMuckLosingHand();
        Poker::cc::CSettings().setBool(CStringUtf8("MuckLosingHand"), muck);
        this->masterOptions().setMuckLosingHand(muck);
        // The application passes it on to its windows; a window without one keeps it itself.
        this->setMuckLosingHand(muck);
    }
    else if (box == m_chkRunItTwice.get())
        this->setRunItTwice(!this->getRunItTwice());
    else if (box == m_chkAutoDiscard.get())
        this->setAutoDiscard(box->isChecked());  // stores the choice, then sends it
    else if (box == m_chkBankUp.get())
        this->setBankUp(!this->getBankUp());
    else
        return onPreActionCheckBox(box);
    return true;
}

// Needs a game state with a seat for the client; without it, or for a box it does not know, it
// returns false and changes nothing.
template <typename B>
bool CTableDialogImpl<B>::onPreActionCheckBox(Poker::scl::ICheckBox* box)
{
    const Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    const Poker::CClientGameStateBase* state = helper != nullptr ? helper->gameState().get() : nullptr;
    if (state == nullptr || clientSeatOf(*state) == nullptr)
        return false;
    // Taken before anything is cleared: the clicked box can be one of the six that choose()
    // unticks, and after that its own state would be lost.
    const bool checked = box->isChecked();
    // One pre-action choice at a time: the others go before this one is ticked again.
    auto choose = [&](std::int64_t maxBet, bool keepsMaxBet)
    {
        // Unticking needs no further work: the other five were cleared when this box was ticked,
        // and the stored largest bet is compared only for a ticked box.
        if (!checked)
            return;
        clearAutoActionCheckboxes();
        tick(box, true);
        if (keepsMaxBet)
            this->m_preActionMaxBet = maxBet;
    };
    // Check/call and bet/raise store the largest bet they were chosen against, which lets a later
    // raise cancel them. The fold choices hold against any bet and leave the stored value alone.
    // The two "any" boxes store -1, and the stale test does not look at them, so they survive
    // every raise.
    if (box == m_chkCheckFold.get() || box == m_chkFold.get())
        choose(0, false);
    else if (box == m_chkCheckCall.get() || box == m_chkBetRaise.get())
        choose(state->maxSeatBet(), true);
    else if (box == m_chkCheckCallAny.get() || box == m_chkBetRaiseAny.get())
        choose(-1, true);
    else if (box == m_chkWaitBigBlind.get())
    {
        // If the client can already act, the wait is carried out at once instead of at the next
        // turn. The help text and the new state are sent along for both ticking and unticking.
        const bool waiting = isWaitForBigBlindSelected();
        if (waiting && helper->canClientAct())
            performAutoAction();
        showWaitBigBlindHelp(waiting ? "dlg.table.label-wait-bb-help.on" : "dlg.table.label-wait-bb-help.off");
        sendWaitForBigBlind();
    }
    else
        return false;
    return true;
}

// Shows the auto-post box as told, then decides whether the wait box may accompany it. All the
// reasons to hide are gathered first and applied once. Only a change from hidden to shown sets the
// default tick and sends the state, so the method can run on every update.
template <typename B>
void CTableDialogImpl<B>::updateWaitBigBlindBox(bool blindsShown)
{
    Poker::scl::ICheckBox* wait = m_chkWaitBigBlind.get();
    auto hideWait = [&]
    {
        if (!isShown(wait))
            return;
        setShown(wait, false);
        setShown(m_lblWaitBigBlindHelp.get(), false);
    };
    setShown(m_chkBlind.get(), blindsShown);
    if (!blindsShown)
    {
        hideWait();
        return;
    }
    const Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    std::shared_ptr<Poker::CClientGameStateBase> latest;
    // Without both states nothing can be decided, so the wait box stays as it is.
    if (helper == nullptr || helper->gameState() == nullptr || !latestGameState(latest))
        return;
    // Two states are compared: the one on screen, which can lag behind, and the newest one
    // received. The seat is looked up in each, since the client may be seated in only one of them.
    const Poker::CClientGameStateBase& drawn = *helper->gameState();
    const Poker::CClientGameStateBase& newest = *latest;
    const Poker::CClientSeat* drawnSeat = clientSeatOf(drawn);
    const Poker::CClientSeat* seat = clientSeatOf(newest);
    // Without a data model default values decide. Binding to a const reference keeps such a
    // temporary alive until the method ends.
    const auto& values = helper->dataModel() != nullptr ? helper->dataModel()->miniConfig().values()
                                                        : CMiniConfigValues();
    // A seat takes part in the hand if it has the bet flag, a positive bet or any cards; one of
    // the three is enough. No seat counts as not committed.
    auto committed = [](const Poker::CClientSeat* s)
    { return s != nullptr && ((s->flags & kSeatHasBet) != 0 || s->bet > 0 || !s->cards.cards().empty()); };
    const bool inHand = seat != nullptr && (seat->flags & kSeatInHand) != 0;
    bool hide = false;
    // The drawn seat is asked as well, so a player whose cards are still on screen is not offered
    // the wait while the newest state already moves on.
    if (seat != nullptr && newest.tableState == 1 && inHand &&
        ((seat->flags & kSeatHasBet) != 0 || committed(drawnSeat)))
        hide = true;
    // An empty list of actions says nothing, so it does not hide the box. Only a list with entries
    // that lacks the wait action does, and only for a box already showing.
    if (!values.WaitBBActionEnabled ||
        (!drawn.available.empty() && isShown(wait) && !drawn.isActionAvailable(kPreactionWaitBigBlind)))
        hide = true;
    if (helper->canClientActIn(drawn))
        hide = true;
    // The first matching reason decides. While tableState is 1, a committed seat or flag 4 hides
    // the box, except when allInGameSeatsHaveOneCard() holds and the client is not in the hand.
    if (seat == nullptr || (seat->flags & (kSeatState10 | kSeatState80)) != 0)
        hide = true;
    else if (newest.tableState == 1 && (committed(seat) || (newest.flags & kStateFlag4) != 0) &&
             (!newest.allInGameSeatsHaveOneCard() || inHand))
        hide = true;
    else if (this->m_hideCheckBoxesOnAction && inHand)
        hide = true;
    // At a hand's end the seat that played it still holds its cards (or is still in the hand):
    // that player is in the game, and waiting for the big blind is no choice of his.
    else if (newest.tableState != 1 && (inHand || committed(seat)))
        hide = true;
    if (hide)
    {
        hideWait();
        return;
    }
    // A box already on screen needs nothing more. Without this exit every update would send the
    // wait state again.
    if (isShown(wait) || preactionLiveWindow(wait) == nullptr)
        return;
    // The configured default is applied only as the box appears, and not for a player who has
    // chosen to post blinds automatically. After that his own click stands.
    if (!this->getAutoPostBlinds() && !wait->isChecked() && values.WaitBBActionEnabled &&
        values.WaitBBCheckedByDefault)
    {
        wait->setChecked(true, false);
        showWaitBigBlindHelp("dlg.table.label-wait-bb-help.on");
    }
    setShown(wait, true);
    setShown(m_lblWaitBigBlindHelp.get(), true);
    // Sent whether the box is ticked or not, so the choice is reported each time the box comes up.
    sendWaitForBigBlind();
}

// Works from the drawn state and settles each seat option box by its own rule. Controls for the
// arrangement games are only ever shown here; hideActionButtons takes them away when the turn
// ends.
template <typename B>
void CTableDialogImpl<B>::updateSeatCheckBoxes()
{
    const Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    if (helper == nullptr || helper->gameState() == nullptr)
        return;
    const Poker::CClientGameStateBase& drawn = *helper->gameState();
    const Poker::CTableInfoPermanent& table = helper->tableInfo();
    const std::int32_t game = helper->gameParameters().gameType();
    const bool chinese = Poker::gui::CGameDataHelper::isChineseGameType(game);
    const Poker::CClientSeat* seat = clientSeatOf(drawn);
    // An away seat is still found by clientSeatOf, so the flag has to be tested too. Rules below
    // that use only seat hold for an away player as well.
    const bool seatedHere = seat != nullptr && (seat->flags & kSeatAway) == 0;
    // Decides which sit-out boxes are possible: 0 allows both, 1 only the plain sit-out and 2 only
    // the one for the next big blind. Any other value hides both.
    const std::int32_t boxState = this->m_seatBoxState;

    // Sit out at the next big blind: cash tables with blinds only.
    if (table.m_tour != 0)
        setShown(m_chkSitOutNextBigBlind.get(), false);
    else if (!seatedHere || !Poker::CGameParameters::isBlindsGame(game) || table.m_gameAnteType == 'D' ||
             table.m_gameType == 'K' || (boxState != 0 && boxState != 2))
    {
        // Hidden and unticked together, so that the box does not come back with an old tick when
        // the seat or game allows it again.
        setShown(m_chkSitOutNextBigBlind.get(), false);
        tick(m_chkSitOutNextBigBlind.get(), false);
    }
    else
        setShown(m_chkSitOutNextBigBlind.get(), true);

    // In an arrangement game the box also needs continuous play 'E'; other games are not held to
    // that.
    if (seatedHere && (boxState == 0 || boxState == 1) && (!chinese || table.m_chineseContinuousPlay == 'E'))
        setShown(this->m_chkSitOut.get(), true);
    else
    {
        setShown(this->m_chkSitOut.get(), false);
        tick(this->m_chkSitOut.get(), false);
    }

    updateWaitBigBlindBox(canShowPostBlinds(this->m_hideCheckBoxesOnAction));

    setShown(m_chkMuck.get(), canShowMuck(this->m_hideCheckBoxesOnAction));
    setShown(m_chkRunItTwice.get(), canShowRunItTwice());
    setShown(this->m_chkInsurance.get(), canShowInsurance());
    setShown(m_chkAutoDiscard.get(), canShowAutoDiscard());
    setShown(m_chkAnte.get(), canShowAnte(this->m_hideCheckBoxesOnAction));

    const bool canAct = helper->canClientAct();
    if (canAct && chinese)
    {
        for (Poker::scl::ICheckBox* sort : {m_chkSortCardsNone.get(), m_chkSortCardsSuit.get(), m_chkSortCardsValue.get()})
            setShown(sort, true);
        // The clear buttons sit at the rows of the client's place; a place the drawing data does
        // not have leaves them where they are.
        const Poker::gui::CTableGraphicsDataBase* drawing = this->graphicsData();
        // The index comes from the drawn state, so the buttons line up with the seat as it is on
        // screen. No place is logged but does not stop the buttons from being shown.
        const Poker::gui::CSeatGraphicsData* place =
            drawing != nullptr ? drawing->seatRecordOf(static_cast<std::int32_t>(drawn.clientIdx)) : nullptr;
        if (place == nullptr)
            ITableDialogCommon::tableImplLogger().log(zad::base::logging::kLevelWarn,
                                                      "The client's seat has no place in the drawing data");
        // The index doubles as the row number in place->clearButtons, so the order front, middle,
        // back has to match that array.
        const Poker::scl::IButton* rows[] = {m_btnClearFront.get(), m_btnClearMiddle.get(), m_btnClearBack.get()};
        for (std::size_t row = 0; row < 3; ++row)
        {
            Poker::scl::IWindow* window = preactionLiveWindow(const_cast<Poker::scl::IButton*>(rows[row]));
            if (window == nullptr)
                continue;
            if (place != nullptr)
            {
                const Poker::scl::CPosition at = place->clearButtons[row];
                // Only the position comes from the place; width and height stay those the button
                // has now.
                const Poker::scl::CPosition now = window->windowRect();
                window->setWindowRect(Poker::scl::CPosition(at.x, at.y, now.width, now.height));
            }
            if (window->isHidden())
                window->setVisible(true);
        }
        setShown(m_btnToggleSortCards.get(), true);
    }

    // Bank-up: tables played for money of type 'R'.
    std::int32_t moneyType = table.m_moneyType;
    std::int32_t prizeKind = 0;
    if (table.m_tour != 0)
    {
        // For a tournament the money type comes from the tournament's record, which replaces the
        // table's own value.
        const Poker::CTournamentInfoEx tournament = helper->getTournamentInfo();
        moneyType = tournament.m_moneyType;
        prizeKind = tournament.m_prizeDistribution;
    }
    // A seated player at a cash table of type 'R' gets the box. In a tournament of type 'R' he
    // gets it too, unless its prize kind is 'T' or 'G'.
    const bool bankUp = moneyType == 'R' && seatedHere &&
                        (table.m_tour == 0 || (kTournamentBankUp && prizeKind != 'T' && prizeKind != 'G'));
    setShown(m_chkBankUp.get(), bankUp);
    setShown(m_btnBankUpInfo.get(), bankUp);

    setShown(m_chkStraddle.get(), canShowStraddle());
    if (chinese)
        setShown(m_chkAutoConfirm.get(), seat != nullptr);
    // Comes last, after the seat boxes are settled. Only the boxes go; their ticks stay for
    // performAutoAction.
    if (canAct)
        showPreActionCheckBoxes(false);
}

// The shared part goes first and ends the work if it reports true. Otherwise the wait box is
// enabled again for an away player, provided that the back button is not showing and no request to
// return is under way.
template <typename B>
void CTableDialogImpl<B>::updateBackButtons()
{
    if (this->updateCommonBackButtons())
        return;
    const Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    const Poker::CClientGameStateBase* state = helper != nullptr ? helper->gameState().get() : nullptr;
    const Poker::CClientSeat* seat = state != nullptr ? clientSeatOf(*state) : nullptr;
    Poker::cdm::CClientDataModel* model = helper != nullptr ? helper->dataModel() : nullptr;
    if (seat == nullptr || (seat->flags & kSeatAway) == 0 || isShown(this->m_btnBack.get()) ||
        (model != nullptr && model->isTableEntryRequestPending(ITableDialogCommon::kReturnFromAwayRequestType,
                                                                helper->tableInfo().m_id, helper->playerEntryIdx())))
        return;
    if (Poker::scl::IWindow* wait = preactionLiveWindow(m_chkWaitBigBlind.get()))
        wait->setEnabled(true);
}

// The base handles the click first, so the pending test below sees the requests as that call left
// them.
template <typename B>
void CTableDialogImpl<B>::onBackButton(std::int32_t id)
{
    B::onBackButton(id);
    const Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    Poker::cdm::CClientDataModel* model = helper != nullptr ? helper->dataModel() : nullptr;
    // While the return is still pending the sit-out choice is kept. Once nothing is pending, the
    // choice to sit out at the next big blind is withdrawn, as the player has just come back.
    if (helper == nullptr ||
        (model != nullptr && model->isTableEntryRequestPending(ITableDialogCommon::kReturnFromAwayRequestType,
                                                                helper->tableInfo().m_id, helper->playerEntryIdx())))
        return;
    onSitOutNextBigBlindClicked(false);
}

// The method bodies live in this source file, so other sources can link to them only through these
// explicit instantiations. A method added above needs a line here, which then serves both window
// bases.
#define ZAD_INSTANTIATE_POKER_TABLE_PREACTION(B)                                    \
    template bool CTableDialogImpl<B>::actionButtonShown() const;                  \
    template bool CTableDialogImpl<B>::isCheckCallMode(std::int32_t) const;        \
    template void CTableDialogImpl<B>::clearAutoActionCheckboxes();                \
    template void CTableDialogImpl<B>::showPreActionCheckBoxes(bool);              \
    template void CTableDialogImpl<B>::UpdateAutoActionCheckboxes();               \
    template bool CTableDialogImpl<B>::performAutoAction();                        \
    template bool CTableDialogImpl<B>::onWindowCheckBox(Poker::scl::ICheckBox*);   \
    template bool CTableDialogImpl<B>::onPreActionCheckBox(Poker::scl::ICheckBox*); \
    template void CTableDialogImpl<B>::updateWaitBigBlindBox(bool);                \
    template void CTableDialogImpl<B>::updateSeatCheckBoxes();                     \
    template void CTableDialogImpl<B>::updateBackButtons();                        \
    template void CTableDialogImpl<B>::onBackButton(std::int32_t);
ZAD_INSTANTIATE_POKER_TABLE_PREACTION(CWidgetTableDialogCommon)
ZAD_INSTANTIATE_POKER_TABLE_PREACTION(CQuickTableDialogCommon)
#undef ZAD_INSTANTIATE_POKER_TABLE_PREACTION

}  // namespace Poker::forms
