// The poker window's table options while the table is open: each option setter stores the value
// and then shows it at once (its box, its player command, a redraw); the automatic top-up check;
// the option marks of the context menu.

#include <cstdint>
#include <limits>
#include <memory>

#include "app/bet_presets.h"
#include "base/log_levels.h"
#include "base/logging/logger.h"
#include "config/poker_configuration.h"
#include "gui/poker_dialog.h"
#include "gui/poker_panel.h"
#include "protocol/core/message.h"
#include "protocol/core/self_holder.h"
#include "protocol/gamestate/client_game_state.h"
#include "protocol/gamestate/client_game_state_base.h"
#include "protocol/gamestate/client_seat.h"
#include "protocol/records/run_it_twice_offer.h"
#include "protocol/records/table_info.h"
#include "scl/button.h"
#include "scl/check_box.h"
#include "scl/form.h"
#include "scl/menu.h"
#include "scl/window.h"
#include "table/gamedata/game_data_helper.h"
#include "table/graphics/table_graphics_data.h"
#include "table/panels/insurance/insurance_mini_panel.h"
#include "table/poker/table_dialog_impl.h"
#include "table/poker/table_stake_panel.h"
#include "table/scene/table_quick_scene.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

// Seat flags and table states the top-up check reads.
constexpr std::uint32_t kOptionsSeatConfirmAwaited = 0x2000000;
constexpr std::uint32_t kOptionsSeatShortChineseStack = 0x4000000;
// The same bit value as the fast-fold flag below, but of another word: this one is tested in the
// seat's flags2, that one in the table's flags.
constexpr std::uint32_t kSeatNoTopUp2 = 0x100;
constexpr std::uint32_t kOptionsFastFoldTableFlag = 0x100;
// The key looked up among the state's available actions when the funds display picks the amount to
// show again.
constexpr std::int32_t kOptionsRaiseAction = 9;

// The option entries of the context menu.
constexpr std::int32_t kMenuMuck = 40113;
constexpr std::int32_t kMenuAutoPostBlinds = 40116;
constexpr std::int32_t kMenuRunItTwice = 40152;
constexpr std::int32_t kMenuBankUp = 40153;
constexpr std::int32_t kMenuAutoPostAnte = 40209;

bool optionsLive(Poker::scl::CControlBitmap* control)
{
    return ITableDialogCommon::isLive(control);
}

// The live test has to come first, because the control's window is asked for only when the control
// passed it.
bool shown(Poker::scl::CControlBitmap* control)
{
    return optionsLive(control) && !ITableDialogCommon::windowOf(control)->isHidden();
}

// A box set to the value without telling its receiver.
void setQuietly(Poker::scl::ICheckBox* box, bool value)
{
    if (optionsLive(box))
        box->setChecked(value, false);
}

// Compares the number with each character code up to the terminating zero, so a type of 0 matches
// no list. For example 'P' against "HOPX" is found at the third letter.
bool isOneOf(std::int32_t value, const char* letters)
{
    for (const char* letter = letters; *letter != '\0'; ++letter)
    {
        if (value == *letter)
            return true;
    }
    return false;
}

bool isChineseGame(std::int32_t type)
{
    return Poker::gui::CGameDataHelper::isChineseGameType(type);
}

// A narrower test than isChineseGame: only these five type letters count, and only the leaved
// cards' drawing depends on it here.
bool isOpenFaceChinese(std::int32_t type)
{
    return isOneOf(type, "FUILM");
}

// Adds without signed overflow, which would be undefined behaviour. The sign of b is tested first
// so that the subtraction in the check cannot overflow either. With a = max - 5 and b = 10, a is
// above max - 10 and the result is max; with a = 100 and b = 20 it is simply 120.
std::int64_t saturatingSum(std::int64_t a, std::int64_t b)
{
    if (b > 0 && a > std::numeric_limits<std::int64_t>::max() - b)
        return std::numeric_limits<std::int64_t>::max();
    if (b < 0 && a < std::numeric_limits<std::int64_t>::min() - b)
        return std::numeric_limits<std::int64_t>::min();
    return a + b;
}

}  // namespace

// ---- What an option change does to the open window ----

bool ITableDialog::gameAllowsRunItTwice(std::int32_t gameType, std::int32_t potType)
{
    // Both letters must fit: game 'H' with pot 'U' passes, while game 'H' with any pot letter
    // other than 'U' and 'P' does not.
    return isOneOf(gameType, "HOPXG[]6ZYJ") && (potType == 'U' || potType == 'P');
}

// A configuration that does not exist yet counts as switched off. The preset setter, the slider
// option setters and the wheel handling all depend on this answer.
bool ITableDialog::betPresetsConfigured()
{
    const Poker::common::CPokerConfiguration* configuration = Poker::common::CPokerConfiguration::instance();
    return configuration != nullptr && configuration->useChangeCashButtons();
}

// The box follows the value in any case, but the room is told only when the current state has a
// seat for this client. The commands go out as a pair, the on or off command first and its
// follow-up second.
void ITableDialog::applyMuckLosingHand(bool value)
{
    setQuietly(m_chkMuck.get(), value);
    const Poker::CClientGameStateBase* state = currentGameState();
    if (state == nullptr || clientSeatOf(*state) == nullptr)
        return;
    sendPlayerCommand(value ? kMuckLosingHandOn : kMuckLosingHandOff);
    sendPlayerCommand(value ? kMuckLosingHandOnFollow : kMuckLosingHandOffFollow);
}

// The box is set before the command because sendAutoPostBlinds gets no value from here. A box that
// is missing or hidden means that nothing is sent.
void ITableDialog::applyAutoPostBlinds(bool value)
{
    setQuietly(m_chkBlind.get(), value);
    if (shown(m_chkBlind.get()))
        sendAutoPostBlinds();
}

void ITableDialog::applyAutoPostAnte(bool value)
{
    setQuietly(m_chkAnte.get(), value);
    if (shown(m_chkAnte.get()))
        sendAnte();
}

// Only the box changes here; unlike the neighbouring options, no command is sent from this step.
void ITableDialog::applyBankUp(bool value)
{
    setQuietly(m_chkBankUp.get(), value);
}

void ITableDialog::applyRunItTwice(bool value)
{
    setQuietly(m_chkRunItTwice.get(), value);
    const Poker::gui::CGameDataHelperBase* data = gameDataHelper();
    const Poker::CClientGameStateBase* state = currentGameState();
    if (data == nullptr || state == nullptr || clientSeatOf(*state) == nullptr)
        return;
    const Poker::CTableInfoPermanent& table = data->tableInfo();
    // The state's game type wins, since it can differ from the table's fixed one; 0 means the
    // state names none. A state with 'O' on a table of type 'H' is judged as 'O', a state with 0
    // as 'H'.
    const std::int32_t game = state->gameType != 0 ? state->gameType : table.m_gameType;
    // The command is held back when the game and pot do not allow the option or when the table's
    // mode is '_'. The box has been moved by then, so it shows the choice even if the room is not
    // told.
    if (!gameAllowsRunItTwice(game, table.m_potType) || table.m_runItTwiceMode == '_')
        return;
    sendPlayerCommand(value ? kRunItTwiceOn : kRunItTwiceOff);
}

void ITableDialog::applyLeavedCardsDisplay(std::int32_t value)
{
    auto* graphics = dynamic_cast<Poker::gui::CTableGraphicsData*>(tableGraphicsData());
    if (graphics == nullptr)
        return;
    // The value is kept before the scene is looked at, so a change made during an animation or
    // without a quick scene is still stored, only not drawn at once.
    graphics->showLeavedCards = value;
    auto* scene = dynamic_cast<Poker::gui::CTableQuickScene*>(tableScene());
    if (isOpenFaceChinese(gameType()) && scene != nullptr && !scene->animationRunning())
        scene->drawLeavedCards();
}

// Marks the two users of the presets as out of date. The preset buttons are marked only if the
// configuration puts them on the table, the stake controls whenever they exist.
void ITableDialog::applyBetPresets()
{
    const Poker::common::CPokerConfiguration* configuration = Poker::common::CPokerConfiguration::instance();
    if (configuration != nullptr && configuration->useChangeCashButtonsOnTable() && betPresetButtons != nullptr)
        betPresetButtons->markPresetsDirty();
    if (stakeControls != nullptr)
        stakeControls->markPresetsDirty();
}

void ITableDialog::applyFundsDisplay(bool tournamentOption)
{
    // Cash tables and tournaments have separate options, and the argument tells which one changed.
    // Changing the tournament option at a cash table therefore alters nothing on the screen.
    if (tournamentOption != isTournamentTable())
        return;
    const Poker::CClientGameStateBase* state = currentGameState();
    const Poker::CClientSeat* seat = state != nullptr ? clientSeatOf(*state) : nullptr;
    // A null state makes this cast null as well, so the test below covers a missing state, a
    // missing seat and a state of another type together.
    const auto* full = dynamic_cast<const Poker::CClientGameState*>(state);
    if (seat != nullptr && full != nullptr && stakeControls != nullptr)
    {
        // The amount offered is the minimum raise when raising is available, and the step amount
        // otherwise. The text is set first, because the slider is then moved to match it.
        const std::int64_t amount =
            state->available.count(kOptionsRaiseAction) != 0 ? full->minRaiseFunds : full->stepFunds;
        stakeControls->setAmountText(amount, seat->bet);
        stakeControls->syncSliderToAmount();
    }
    // Every amount on the table is drawn again in the new unit; the reload dies with the window.
    Poker::gui::IPokerDialog* dialog = pokerDialog();
    // Without a scene there is nothing to draw again. The reload is posted instead of called, so
    // it runs after the option's setter has finished.
    if (dialog != nullptr && tableScene() != nullptr)
        dialog->postDeferredCall([dialog] { dialog->onSkinReload(); }, true);
}

// Builds the sort button's text from two translated strings, the sentence and the name of the
// order. 1 is by suit, 2 by value, and every other number takes the name for no order. Without a
// dialog there are no translations and the text is empty.
CStringUtf8 ITableDialog::cardSortOrderCaption(std::int32_t order) const
{
    const Poker::gui::IPokerDialog* dialog = pokerDialog();
    if (dialog == nullptr)
        return CStringUtf8();
    const char* name = order == 1   ? "dlg.table.order-state.by-suit"
                       : order == 2 ? "dlg.table.order-state.by-value"
                                    : "dlg.table.order-state.none";
    const std::string state = dialog->getString(CStringUtf8("dlg.table.order-state")).c_str();
    const std::string replacement = dialog->getString(CStringUtf8(name)).c_str();
    // Every "%1" takes the order's name.
    std::string out;
    // The name goes straight into the output and is not searched again, so a "%1" inside it could
    // not cause a loop. "A %1 B %1" with the name "x" becomes "A x B x". A '%' as the last
    // character is copied as it is, since the bounds test comes before the look at the next
    // character.
    for (std::size_t i = 0; i < state.size(); ++i)
    {
        if (state[i] == '%' && i + 1 < state.size() && state[i + 1] == '1')
        {
            out += replacement;
            ++i;
        }
        else
            out += state[i];
    }
    return CStringUtf8(out.c_str());
}

// Applies to Chinese games only; in other games neither the cards nor the sort controls are
// touched. The game type comes from the state if it names one, otherwise from the table.
void ITableDialog::applyCardSortOrder(std::int32_t order)
{
    const Poker::CClientGameStateBase* state = currentGameState();
    const std::int32_t game = state != nullptr && state->gameType != 0 ? state->gameType : gameType();
    if (!isChineseGame(game))
        return;
    Poker::gui::CTableGraphicsDataBase* graphics = tableGraphicsData();
    if (graphics != nullptr && tableScene() != nullptr)
    {
        // The mode has to be stored before sortCards, which gets no argument, and the redraw comes
        // last so that it shows the sorted cards.
        graphics->cardOrderMode = order;
        graphics->sortCards();
        redrawOwnChineseCards();
    }
    // The three boxes work as one choice: each is set from the same number, so at most one ends up
    // checked. They are set quietly, so that no box reports a change and starts the setter again.
    setQuietly(m_chkSortCardsNone.get(), order == 0);
    setQuietly(m_chkSortCardsSuit.get(), order == 1);
    setQuietly(m_chkSortCardsValue.get(), order == 2);
    if (optionsLive(m_btnToggleSortCards.get()))
        ITableDialogCommon::windowOf(m_btnToggleSortCards.get())->setText(cardSortOrderCaption(order));
}

// Returns true only if the wheel was used up by the slider; the caller passes it on otherwise. The
// option must be on and the stake controls must be visible.
bool ITableDialog::stepStakeSliderOnWheel(std::int32_t delta)
{
    const auto* options = dynamic_cast<const Poker::gui::CGameOptionsHolder*>(this);
    if (!betPresetsConfigured() || delta == 0 || options == nullptr || !options->getActivateWheelEventForRatesSlider() ||
        stakeControls == nullptr || !stakeControls->isShown())
        return false;
    // Only the sign counts: a delta of 120 and one of 240 both move the slider up by a single
    // step.
    if (delta > 0)
        stakeControls->stepSliderUp(1);
    else
        stakeControls->stepSliderDown(1);
    return true;
}

// ---- The automatic top-up ----

void ITableDialog::checkAutoRebuy(std::int64_t threshold)
{
    auto* common = dynamic_cast<ITableDialogCommon*>(this);
    std::shared_ptr<Poker::CClientGameStateBase> state;
    // Every top-up decision reads the latest state, so without one this pass changes nothing. The
    // shared pointer keeps that state, and the seat found in it, alive until the method returns.
    if (common == nullptr || !latestGameState(state))
        return;
    const Poker::CClientSeat* seat = clientSeatOf(*state);
    const std::int32_t game = state->gameType != 0 ? state->gameType : gameType();
    const bool chinese = isChineseGame(game);
    // Chips already bet still count as the player's, so a stack of 0 behind a bet of 300 is 300
    // and not an empty seat. Without a seat the total is 0, which keeps the wait below going.
    const std::int64_t total = seat != nullptr ? saturatingSum(seat->cash, seat->bet) : 0;

    // The seat cash dialog closed with cash to add: nothing more until the cash is there.
    if (common->m_seatCashAwaited || common->m_seatCashDialogClosed)
    {
        // Once chips are seen both marks are cleared, but this pass still ends here. A further
        // top-up can be scheduled by the next pass at the earliest.
        if (total > 0)
        {
            common->m_seatCashAwaited = false;
            common->m_seatCashDialogClosed = false;
        }
        return;
    }
    // The seat is tested only now because the wait above works without one, through the total of
    // 0.
    if (seat == nullptr)
        return;
    // A nonzero id means that a top-up was scheduled in that game and is still open. While it is
    // set this method can only clear it, never schedule another.
    if (common->m_topUpGameId != 0)
    {
        // The money has arrived once a later game shows the seat in the hand with chips. The end
        // of the hand that scheduled the top-up still shows the seat in that hand: it counts only
        // for a later game, or every pass there would schedule the same shortage again.
        const bool laterGame = state->gameId > common->m_topUpGameId;
        // Table states 1 and 2 count even in the game that scheduled the top-up, state 3 only
        // later and not in Chinese games. Scheduled in game 100, a state 3 of game 100 leaves the
        // mark; a state 3 of game 101 with the seat in the hand, not away and holding 500 clears
        // it.
        const bool playing =
            state->tableState == 1 || state->tableState == 2 || (state->tableState == 3 && !chinese && laterGame);
        if (state->gameId >= common->m_topUpGameId && playing && (seat->flags & kSeatInHand) != 0 &&
            (seat->flags & kSeatAway) == 0 && total > 0)
            common->m_topUpGameId = 0;
        return;
    }
    // New money is not asked for while it cannot be fetched, after a failed sit-down, or while the
    // seat still has to confirm.
    if (!common->canGetMoney() || common->m_sitDownFailed || (seat->flags & kOptionsSeatConfirmAwaited) != 0)
        return;
    // Table states 0 and 3 are the only ones in which a top-up may start; in the others the check
    // waits for a later pass.
    if ((seat->flags2 & kSeatNoTopUp2) != 0 || (state->tableState != 0 && state->tableState != 3))
        return;
    const Poker::gui::CGameDataHelperBase* data = gameDataHelper();
    // A Chinese seat can be short while it still has chips, so here the cash is measured against
    // the first blind value instead of the threshold. With a threshold of 0, cash of 50 and a
    // first blind of 100, the flagged seat is topped up although 50 is above the threshold.
    const bool shortChinese = chinese && (seat->flags & kOptionsSeatShortChineseStack) != 0 && data != nullptr &&
                              seat->cash < data->tableInfo().m_blinds[0];
    // A total equal to the threshold is already low: with 200 as the limit, 200 goes on to the
    // top-up and 201 returns.
    if (total > threshold && !shortChinese)
        return;
    // The mark is set before the request is posted, so that another pass arriving before getMoney
    // runs finds the top-up open and does not post a second one.
    common->m_topUpGameId = state->gameId;
    if (auto* form = dynamic_cast<Poker::scl::IForm*>(this))
        form->flash(true);
    if (Poker::gui::IPokerDialog* dialog = pokerDialog())
        dialog->postDeferredCall([common] { common->getMoney(); }, true);
}

// Matters only while a top-up is open. Any result other than 6 drops the mark, so that a later
// check may schedule again. Result 6 keeps it and checks the latest state at once, since the chips
// may be there already. With the mark set, checkAutoRebuy does not get as far as comparing the
// cash passed here as its threshold.
void ITableDialog::onTopUpSitDownAnswered(std::int64_t resultCode)
{
    auto* common = dynamic_cast<ITableDialogCommon*>(this);
    if (common == nullptr || common->m_topUpGameId == 0)
        return;
    if (resultCode != 6)
    {
        common->m_topUpGameId = 0;
        return;
    }
    std::shared_ptr<Poker::CClientGameStateBase> state;
    if (!latestGameState(state))
        return;
    if (const Poker::CClientSeat* seat = clientSeatOf(*state))
        common->checkLowStack(seat->cash);
}

void ITableDialog::markOptionMenuItems()
{
    auto* common = dynamic_cast<ITableDialogCommon*>(this);
    // The marks are read from the stored options and not from the boxes, so they are right even if
    // a box does not exist.
    const auto* own = dynamic_cast<const Poker::gui::CGameOptionsHolder*>(this);
    Poker::scl::IMenu* menu = common != nullptr ? common->m_menu.get() : nullptr;
    if (menu == nullptr || own == nullptr || menu->isEmpty())
        return;
    const Poker::CClientGameStateBase* state = currentGameState();
    // Run-it-twice and bank-up can be chosen only with a seat. The other three entries get their
    // check mark here, and their enabled state is left alone.
    const bool seated = state != nullptr && clientSeatOf(*state) != nullptr;
    menu->setItemChecked(kMenuMuck, own->getMuckLosingHand());
    menu->setItemChecked(kMenuRunItTwice, own->getRunItTwice());
    menu->setItemEnabled(kMenuRunItTwice, seated);
    menu->setItemChecked(kMenuBankUp, own->getBankUp());
    menu->setItemEnabled(kMenuBankUp, seated);
    menu->setItemChecked(kMenuAutoPostBlinds, own->getAutoPostBlinds());
    menu->setItemChecked(kMenuAutoPostAnte, own->getAutoPostAnte());
}

// The result is a reference and not a copy, so it must not be kept longer than the message it was
// read from.
const Poker::CRunItTwiceOffer& ITableDialog::runItTwiceOfferField(const Poker::CMessage& message, const char* name)
{
    return message.holderAs<Poker::CSelfHolder<Poker::CRunItTwiceOffer>>(name).value();
}

// True as soon as one open panel is an insurance panel. The table flag is tested first, which
// spares tables without insurance the walk over the panels.
bool ITableDialog::insurancePanelHoldsAnimation() const
{
    const auto* common = dynamic_cast<const ITableDialogCommon*>(this);
    if (common == nullptr || (tableFlags() & kInsuranceTableFlag) == 0)
        return false;
    // The list may hold null entries, so each one is tested before the cast.
    for (Poker::gui::IPokerPanel* panel : common->panels())
    {
        if (panel != nullptr && dynamic_cast<const IInsuranceMiniPanel*>(panel) != nullptr)
            return true;
    }
    return false;
}

// ---- The window's setters ----

template <typename B>
void CTableDialogImpl<B>::setMuckLosingHand(bool value)
{
    B::setMuckLosingHand(value);
    // The value is read back from the options instead of passed on, so the box and the command
    // follow what the base actually stored. The four setters after this one work the same way.
    applyMuckLosingHand(this->getMuckLosingHand());
}

template <typename B>
void CTableDialogImpl<B>::setAutoPostBlinds(bool value)
{
    B::setAutoPostBlinds(value);
    applyAutoPostBlinds(this->getAutoPostBlinds());
}

template <typename B>
void CTableDialogImpl<B>::setAutoPostAnte(bool value)
{
    B::setAutoPostAnte(value);
    applyAutoPostAnte(this->getAutoPostAnte());
}

template <typename B>
void CTableDialogImpl<B>::setRunItTwice(bool value)
{
    B::setRunItTwice(value);
    applyRunItTwice(this->getRunItTwice());
}

template <typename B>
void CTableDialogImpl<B>::setBankUp(bool value)
{
    B::setBankUp(value);
    applyBankUp(this->getBankUp());
}

// Without configured bet presets the request is dropped and the stored option keeps its old value.
template <typename B>
void CTableDialogImpl<B>::setActivateWheelEventForRatesSlider(bool value)
{
    if (betPresetsConfigured())
        B::setActivateWheelEventForRatesSlider(value);
}

template <typename B>
void CTableDialogImpl<B>::setRatesSliderWheelStepEqualBB(bool value)
{
    if (!betPresetsConfigured())
        return;
    // Stored first, because the controls set up below have to find the new step.
    B::setRatesSliderWheelStepEqualBB(value);
    // The slider is set up again with the step this option selects.
    SetActionControls(false);
}

template <typename B>
void CTableDialogImpl<B>::setShowRatesSliderButtons(bool value)
{
    if (betPresetsConfigured())
        B::setShowRatesSliderButtons(value);
}

// The presets are stored before their users are marked out of date, so whoever refreshes after the
// mark reads the new ones.
template <typename B>
void CTableDialogImpl<B>::setBetPresets(const Poker::gui::CBetPresets& presets)
{
    if (!betPresetsConfigured())
        return;
    B::setBetPresets(presets);
    applyBetPresets();
}

template <typename B>
void CTableDialogImpl<B>::setConvertTableFundsToBB(bool value)
{
    // An unchanged value ends here, which saves a reload of the whole window.
    if (value == this->getConvertTableFundsToBB())
        return;
    // The options holder is named directly, so the call goes to its version and passes by any
    // override in the back end.
    Poker::gui::CGameOptionsHolder::setConvertTableFundsToBB(value);
    applyFundsDisplay(false);
}

template <typename B>
void CTableDialogImpl<B>::setConvertTournamentTableFundsToBB(bool value)
{
    if (value == this->getConvertTournamentTableFundsToBB())
        return;
    Poker::gui::CGameOptionsHolder::setConvertTournamentTableFundsToBB(value);
    // True stands for the tournament option, so applyFundsDisplay goes on only at a tournament
    // table.
    applyFundsDisplay(true);
}

template <typename B>
void CTableDialogImpl<B>::setChineseLeavedCardsDisplayOption(int value)
{
    B::setChineseLeavedCardsDisplayOption(value);
    applyLeavedCardsDisplay(value);
}

// The order is stored in every game, while the cards and boxes follow only if the current game is
// a Chinese one.
template <typename B>
void CTableDialogImpl<B>::setChinesePocketCardsSortOrder(int value)
{
    B::setChinesePocketCardsSortOrder(value);
    applyCardSortOrder(value);
}

// The option is stored even at tables without the fast-fold flag; only the new layout depends on
// it. A missing scene counts as not animating, so the controls are still updated then.
template <typename B>
void CTableDialogImpl<B>::setUseFoldAsFastFold(bool value)
{
    B::setUseFoldAsFastFold(value);
    // The fold and fast-fold buttons are laid out again, unless the scene is animating.
    if ((tableFlags() & kOptionsFastFoldTableFlag) != 0 && !(this->scene() != nullptr && this->sceneAnimating()))
        this->updateTableControls();
}

template <typename B>
void CTableDialogImpl<B>::setAutoStraddle(bool on)
{
    // The option is stored before the command is sent, because sendAutoStraddle is not given the
    // value.
    B::setAutoStraddle(on);
    sendAutoStraddle();
}

template <typename B>
void CTableDialogImpl<B>::setAutoDiscard(bool value)
{
    B::setAutoDiscard(value);
    sendAutoDiscard();
}

// The stake slider gets the wheel first. When it takes a step the base does not see the event, so
// one turn cannot act twice.
template <typename B>
bool CTableDialogImpl<B>::onMouseWheel(const Poker::scl::CPoint& pos, std::int32_t delta)
{
    if (stepStakeSliderOnWheel(delta))
        return true;
    return B::onMouseWheel(pos, delta);
}

// The amount is the threshold of the top-up check: a seat whose cash and bet together are not
// above it is low.
template <typename B>
void CTableDialogImpl<B>::checkLowStack(std::int64_t amount)
{
    checkAutoRebuy(amount);
}

template <typename B>
void CTableDialogImpl<B>::onSitDownAnswered(std::int64_t resultCode)
{
    onTopUpSitDownAnswered(resultCode);
}

// While an insurance panel is open no event is animated; otherwise the base decides.
template <typename B>
bool CTableDialogImpl<B>::checkAnimationNeeded(const Poker::CAnimationEvent& event)
{
    if (insurancePanelHoldsAnimation())
        return false;
    return B::checkAnimationNeeded(event);
}

// A setter or handler defined above but not listed here would have no code for other sources to
// link against, so a new one needs its own line.
#define ZAD_POKER_TABLE_OPTIONS(B)                                                             \
    template void CTableDialogImpl<B>::setMuckLosingHand(bool);                                \
    template void CTableDialogImpl<B>::setAutoPostBlinds(bool);                                \
    template void CTableDialogImpl<B>::setAutoPostAnte(bool);                                  \
    template void CTableDialogImpl<B>::setRunItTwice(bool);                                    \
    template void CTableDialogImpl<B>::setBankUp(bool);                                        \
    template void CTableDialogImpl<B>::setActivateWheelEventForRatesSlider(bool);              \
    template void CTableDialogImpl<B>::setRatesSliderWheelStepEqualBB(bool);                   \
    template void CTableDialogImpl<B>::setShowRatesSliderButtons(bool);                        \
    template void CTableDialogImpl<B>::setBetPresets(const Poker::gui::CBetPresets&);          \
    template void CTableDialogImpl<B>::setConvertTableFundsToBB(bool);                         \
    template void CTableDialogImpl<B>::setConvertTournamentTableFundsToBB(bool);               \
    template void CTableDialogImpl<B>::setChineseLeavedCardsDisplayOption(int);                \
    template void CTableDialogImpl<B>::setChinesePocketCardsSortOrder(int);                    \
    template void CTableDialogImpl<B>::setUseFoldAsFastFold(bool);                             \
    template void CTableDialogImpl<B>::setAutoStraddle(bool);                                  \
    template void CTableDialogImpl<B>::setAutoDiscard(bool);                                   \
    template bool CTableDialogImpl<B>::onMouseWheel(const Poker::scl::CPoint&, std::int32_t); \
    template void CTableDialogImpl<B>::checkLowStack(std::int64_t);                            \
    template void CTableDialogImpl<B>::onSitDownAnswered(std::int64_t);                         \
    template bool CTableDialogImpl<B>::checkAnimationNeeded(const Poker::CAnimationEvent&);

ZAD_POKER_TABLE_OPTIONS(CWidgetTableDialogCommon)
ZAD_POKER_TABLE_OPTIONS(CQuickTableDialogCommon)
#undef ZAD_POKER_TABLE_OPTIONS

}  // namespace Poker::forms
