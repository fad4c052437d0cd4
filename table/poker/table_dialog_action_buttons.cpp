// The poker table window's action buttons for the client's turn: one button per offered action,
// captioned with the action's text and, for the actions that put chips in, the seat's bet after
// the action; the stake controls and the bet presets made ready for a bet or raise; the player
// alerted when something changed; the unused buttons hidden and the rows compacted.

#include <memory>
#include <string>
#include <vector>

#include <QString>

#include "app/game_options_holder.h"
#include "app/table_hot_keys.h"
#include "config/core/game_parameters.h"
#include "config/core/value_text_converter.h"
#include "config/core/value_text_converters.h"
#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "gui/action_button.h"
#include "gui/foreground_queue.h"
#include "protocol/gamestate/client_game_state.h"
#include "protocol/gamestate/client_seat.h"
#include "protocol/records/table_info.h"
#include "scl/button.h"
#include "scl/control.h"
#include "scl/form.h"
#include "scl/static.h"
#include "scl/window.h"
#include "table/gamedata/game_data_helper.h"
#include "table/graphics/table_funds.h"
#include "table/graphics/table_graphics_data_base.h"
#include "table/poker/table_dialog_impl.h"
#include "table/poker/table_stake_panel.h"
#include "utils/skinned/text_formatter.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

// Each pass rebuilds the action buttons from the client game state: it walks the offered actions
// in order, gives each one a free button that supports it, builds the caption, and hides whatever
// is left over. The stake panel's show flag is lowered at the start and raised only by a bet or
// raise that leaves a choice of size, so later steps read it as the answer to "is there an amount
// to pick this turn". A second running value, `changed`, collects differences from what the
// buttons showed before and decides whether the player is alerted. The pass ends in the row
// layout, at once or deferred while the form is locked.
constexpr std::uint32_t kPlayExRequest = 307;
constexpr std::int32_t kTurnSound = 8;
constexpr std::uint32_t kActionButtonsFastFoldTableFlag = 0x100;
// This bit and the next are tested in the client seat's flags, not in the table's; without a
// client seat the flags read as 0 and both count as off.
constexpr std::uint32_t kTimeBankRunning = 0x20000000;
constexpr std::uint32_t kAutoTimeBank = 0x40000000;
constexpr std::int32_t kActionButtonsFold = 1;
constexpr std::int32_t kActionButtonsCall = 3;
constexpr std::int32_t kActionButtonsAnte = 4;
constexpr std::int32_t kBringIn = 5;
constexpr std::int32_t kActionButtonsBet = 8;
constexpr std::int32_t kActionButtonsRaise = 9;
constexpr std::int32_t kActionButtonsShowCards = 10;
constexpr std::int32_t kActionButtonsTime = 15;
constexpr std::int32_t kActionButtonsDrawCards = 18;
constexpr std::int32_t kActionButtonsStandPat = 19;
constexpr std::int32_t kActionButtonsDoubleBet = 24;
constexpr std::int32_t kStraddle = 25;
constexpr std::int32_t kFastFold = 27;

// An action listed here gets a money line under its text and may take its amount from the stake
// panel. One left out keeps its plain caption, or is handled by its own branch further on (draw,
// show cards, time).
bool carriesAmount(std::int32_t action)
{
    switch (action)
    {
    case kActionButtonsCall:
    case kActionButtonsAnte:
    case kBringIn:
    case 6:
    case 7:
    case kActionButtonsBet:
    case kActionButtonsRaise:
    case kActionButtonsDoubleBet:
    case kStraddle:
        return true;
    default:
        return false;
    }
}

// Server amounts: sums and doubles saturate at the ends of the 64-bit range.
std::int64_t plus(std::int64_t a, std::int64_t b)
{
    std::int64_t out = 0;
    if (!__builtin_add_overflow(a, b, &out))
        return out;
    // An addition overflows only when both operands have the same sign, so the sign of `b` alone
    // tells which end was passed.
    return b > 0 ? INT64_MAX : INT64_MIN;
}

// Button captions are kept at two lines or more; the caller appends a break when this finds none.
bool hasLineBreak(const CStringUtf8& text)
{
    return std::string(text.c_str()).find('\n') != std::string::npos;
}

// Goes through QString so that letters outside ASCII are lowered too.
QString lowered(const CStringUtf8& text)
{
    return QString::fromUtf8(text.c_str()).toLower();
}

// "%lu" becomes "%1", then every "%1" the count; a "%" before another character gives that
// character, a "%" at the end is dropped.
CStringUtf8 fillCount(const CStringUtf8& format, std::int32_t count)
{
    // The search resumes at `at + 2`, just behind the inserted "%1", so the loop always moves
    // forward and ends.
    std::string text = format.c_str();
    for (std::size_t at = text.find("%lu"); at != std::string::npos; at = text.find("%lu", at + 2))
        text.replace(at, 3, "%1");
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        // With count 3, "Draw %lu" has become "Draw %1" and gives "Draw 3", while "%%" gives a
        // single "%". The format is never handed to printf, so a stray specifier in a translated
        // text cannot read a missing argument.
        if (text[i] != '%')
        {
            out += text[i];
            continue;
        }
        if (i + 1 >= text.size())
            break;
        if (text[i + 1] == '1')
            out += std::to_string(count);
        else
            out += text[i + 1];
        ++i;
    }
    return CStringUtf8(out.c_str());
}

}  // namespace

// `quiet` silences only the turn sound; the window is still brought forward or flashed when
// something changed. Calling this again for the same state is expected: buttons are reassigned
// from scratch, and an amount already typed in a visible stake panel is carried over.
template <typename B>
void CTableDialogImpl<B>::SetActionControls(bool quiet)
{
    Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    if (helper == nullptr)
        return;
    // Runs before the early return below, so the blinds block is refreshed even while an answer is
    // pending.
    this->updateTournamentBlindsBlock(false);
    Poker::cdm::CClientDataModel* model = helper->dataModel();
    // Nothing to click twice: the action is on its way, or the room took it and its next state
    // has not come yet.
    if (helper->turnAnswered() ||
        (model != nullptr &&
         model->isTableEntryRequestPending(kPlayExRequest, helper->tableInfo().m_id, helper->playerEntryIdx())))
        return;
    const Poker::CClientGameState& state = helper->clientGameState();
    ITableStakePanel* stake = stakeControls.get();
    // Reset before the action loop, because the loop sets both again only for the actions that
    // need them; otherwise last turn's bet button would stay linked to the stake controls.
    if (stake != nullptr)
    {
        stake->setShowFlag(false);
        stake->setBetButton(nullptr);
    }

    std::vector<Poker::gui::IActionButton*> idle;
    for (const std::unique_ptr<Poker::gui::IActionButton>& action : this->m_actionButtons)
    {
        auto* window = dynamic_cast<Poker::scl::IButton*>(action.get());
        // The tag carries the caption part in front of the amount. Clearing it on every button
        // keeps a reused button from holding the prefix of an earlier action.
        if (window != nullptr && window->buttonWindow() != nullptr)
            window->buttonWindow()->setTag(CStringUtf8());
        idle.push_back(action.get());
    }
    // Kept to tell at the end whether any action found a button at all.
    const std::size_t buttonCount = idle.size();
    const Poker::CTableInfoPermanent& table = helper->tableInfo();
    const bool fastFoldTable = (table.m_flags & kActionButtonsFastFoldTableFlag) != 0;
    const bool foldAsFastFold = this->getUseFoldAsFastFold();
    const std::int32_t game = helper->gameParameters().gameType();
    const std::int64_t bigBlind = helper->bigBlind();
    auto money = [&](std::int64_t amount) { return Poker::gui::formatTableFunds(amount, table, bigBlind, true); };
    // Null when the client has no seat in this state; bet, cash and flags then count as 0.
    const Poker::CClientSeat* seat = clientSeatOf(state);
    const std::int64_t seatBet = seat != nullptr ? seat->bet : 0;
    const std::int64_t seatCash = seat != nullptr ? seat->cash : 0;
    const std::uint32_t seatFlags = seat != nullptr ? seat->flags : 0;
    const Poker::gui::CTableGraphicsDataBase* drawing = this->graphicsData();
    const std::int32_t selected = drawing != nullptr ? drawing->selectedCardsCount() : 0;
    const Poker::common::CPokerConfiguration* config = Poker::common::CPokerConfiguration::instance();
    const bool presetsOn = config != nullptr && config->useChangeCashButtons() && config->useChangeCashButtonsOnTable();

    bool changed = false;
    bool drawShown = false;
    for (const std::int32_t action : state.available)
    {
        // The button: from the last on a fast-fold table, where fast fold and fold choose
        // between them; from the first elsewhere.
        Poker::gui::IActionButton* button = nullptr;
        // On a fast-fold table with both folds offered, exactly one passes: with the
        // fold-as-fast-fold option on, fast fold may take a button (if the client can act) and
        // plain fold is refused; with it off, the reverse. When only fast fold is offered, the
        // option does not matter.
        auto takes = [&](Poker::gui::IActionButton* candidate)
        {
            if (candidate == nullptr || !candidate->hasAction(action))
                return false;
            if (!fastFoldTable)
                return true;
            if (action == kFastFold)
                return (foldAsFastFold || !state.isActionAvailable(kActionButtonsFold)) && helper->canClientAct();
            if (action == kActionButtonsFold)
                return !(foldAsFastFold && state.isActionAvailable(kFastFold));
            return true;
        };
        if (fastFoldTable)
        {
            for (auto it = idle.rbegin(); it != idle.rend() && button == nullptr; ++it)
                if (takes(*it))
                    button = *it;
        }
        else
        {
            for (Poker::gui::IActionButton* candidate : idle)
                if (button == nullptr && takes(candidate))
                    button = candidate;
        }
        auto* control = dynamic_cast<Poker::scl::IButton*>(button);
        Poker::scl::IWindow* window = control != nullptr ? control->buttonWindow() : nullptr;
        // An action without a free matching button is skipped. A null `button` passes through the
        // cast as null, so this one test covers both cases.
        if (window == nullptr)
            continue;
        // A taken button leaves the idle list, so no later action can claim it and the final
        // clean-up does not hide it.
        idle.erase(std::find(idle.begin(), idle.end(), button));

        // The double bet borrows the text of the plain bet; only its amount differs.
        CStringUtf8 caption = fastFoldTable && action == kActionButtonsFold
                                  ? this->getString(CStringUtf8("dlg.table.btn-fold-and-view"))
                                  : ::PlayerAction.item(action == kActionButtonsDoubleBet ? kActionButtonsBet : action).text;
        if (carriesAmount(action))
        {
            std::int64_t amount = action == kActionButtonsCall ? state.callFunds
                                  : (action == kActionButtonsRaise || action == kStraddle) ? state.minRaiseFunds
                                                                              : state.stepFunds;
            // A panel already on screen keeps the player's amount. The typed figure includes the
            // chips already bet, so the seat's bet is taken off: typed 500 with 100 in front gives
            // an amount of 400, and the total below comes back to 500.
            if (action != kActionButtonsCall && stake != nullptr && stake->isShown())
            {
                const std::int64_t typed = stake->currentAmount();
                amount = plus(typed, -seatBet);
                if (amount > state.maxRaiseFunds && typed > 0)
                    amount = state.maxRaiseFunds;
            }
            // A call that reaches the maximum is captioned as all-in. With 300 to call and a
            // maximum of 200, the amount is cut to 200, is no longer below the maximum, and the
            // all-in text with 200 is shown.
            if (action == kActionButtonsCall)
            {
                if (amount > state.maxRaiseFunds)
                    amount = state.maxRaiseFunds;
                if (amount < state.maxRaiseFunds)
                    caption = caption + "\n" + money(amount);
                else
                    caption = drawing != nullptr ? drawing->allInText(*this) + "\n" + money(amount)
                                                 : caption + "\n" + money(amount);
            }
            else if (action == kBringIn)
            {
                // Half of the seat's bet plus the amount, rounded down but never shown as 0: 0 + 5
                // gives 2, and 0 + 1 gives 1.
                std::int64_t half = plus(seatBet, amount) / 2;
                caption = caption + "\n" + money(half == 0 ? 1 : half);
            }
            else
            {
                if (amount > state.maxRaiseFunds)
                    amount = state.maxRaiseFunds;
                // Where a bring-in is offered beside the bet and the bet would take the seat's
                // whole cash, the text changes to all-in.
                if (action == kActionButtonsBet && state.isActionAvailable(kBringIn) && amount >= seatCash && drawing != nullptr)
                    caption = drawing->allInText(*this);
                // True when there is nothing to choose: with a minimum of 400 and a maximum of 250
                // the amount is cut to 250, and 400 >= 250 >= 250 holds. With a minimum of 100 the
                // first test fails and the stake controls are offered.
                const bool onlyMaximum = state.minRaiseFunds >= amount && amount >= state.maxRaiseFunds;
                if (!onlyMaximum && (action == kActionButtonsBet || action == kActionButtonsRaise) && table.m_potType != 'F' && stake != nullptr)
                {
                    // The flag must be raised before the checks below, which use it to choose
                    // between the remembered and the default amount and to decide whether the
                    // button shows money.
                    stake->setShowFlag(true);
                    stake->setupSlider(amount);
                    if (presetsOn && betPresetButtons != nullptr)
                        betPresetButtons->showForTurn();
                }
                // `total` is what the seat will have in front after the action; the ante stands
                // alone and is not added to the bet.
                std::int64_t total = action == kActionButtonsAnte ? amount : plus(seatBet, amount);
                if (stake != nullptr)
                {
                    std::int64_t remembered = 0;
                    // A panel about to appear gets back the amount remembered for this same game
                    // and round. If there is none, or the panel will not appear, the default is
                    // written. A panel that is visible and stays so matches neither branch, so the
                    // player's typing is not overwritten.
                    if (!stake->isShown() && stake->showFlag() &&
                        stake->rememberedAmount(state.gameId, state.roundN, remembered))
                    {
                        total = remembered;
                        stake->restoreRememberedAmount();
                    }
                    else if (!stake->isShown() || !stake->showFlag())
                    {
                        stake->setAmountText(amount, seatBet);
                    }
                }
                if (action == kActionButtonsDoubleBet)
                    total = plus(total, total);
                // When the stake controls sit in a panel of their own and are in use, the button
                // keeps the bare action text.
                if (!(stake != nullptr && stake->inPanel() && stake->showFlag()))
                {
                    const CStringUtf8 format("dlg.table.btn-raise-or-bet-format");
                    caption = caption + (this->hasString(format) ? this->getString(format) : CStringUtf8("\n"));
                    // Set before the money is appended, so the tag holds only the text in front of
                    // the amount.
                    window->setTag(caption);
                    if (stake != nullptr)
                        stake->setBetButton(control);
                    caption = caption + money(total);
                }
            }
        }
        else if (action == kActionButtonsDrawCards)
        {
            // Game 'J' has a fixed text; the other games put the number of selected cards into
            // theirs.
            caption = game == 'J' ? this->getString(CStringUtf8("dlg.table.btn-draw-cards-pineapple"))
                                  : fillCount(this->getString(CStringUtf8("dlg.table.btn-draw-cards")), selected);
            drawShown = true;
        }
        else if (action == kActionButtonsShowCards)
        {
            // The count appears only once a card is selected and if the skin has the text;
            // otherwise the action's own caption stays.
            const CStringUtf8 format("dlg.table.btn-show-n-cards");
            if (selected > 0 && this->hasString(format))
                caption = fillCount(this->getString(format), selected);
        }
        else if (action == kActionButtonsTime)
        {
            const CStringUtf8 format("dlg.table.btn-time-bank-format");
            const bool formatted = this->hasString(format);
            const std::int64_t bank = state.secTimeBank;
            // With a format text the countdown is rebuilt from nothing: the timer is stopped and
            // the button forgotten first, so neither outlives a turn in which the time bank is not
            // running.
            if (formatted)
            {
                this->m_timeBankButton = nullptr;
                this->stopTableTimer(ITableDialogCommon::kTimeBankTimer);
                caption = CStringUtf8();
            }
            else if (bank > 0 && (seatFlags & kAutoTimeBank) != 0)
            {
                caption = this->getStringWithArg(CStringUtf8("dlg.table.btn-auto-time-bank"), caption);
            }
            // While the bank runs, the caption shows the turn's remaining time in whole seconds
            // and the timer is started to keep it going. Otherwise it shows the stored bank, which
            // does not tick and needs no timer.
            if ((seatFlags & kTimeBankRunning) != 0)
            {
                if (formatted && seat != nullptr)
                {
                    this->m_timeBankButton = control;
                    this->startTableTimer(ITableDialogCommon::kTimeBankTimer, ITableDialogCommon::kTimeBankMs, true);
                    caption = this->timeBankCaption(this->getString(format),
                                                    helper->remainingTurnMs(state.clientIdx) / 1000);
                }
            }
            else
            {
                if (!formatted)
                    caption = caption + "\n";
                if (bank > 0)
                {
                    if (formatted)
                    {
                        this->m_timeBankButton = control;
                        caption = this->timeBankCaption(this->getString(format), bank);
                    }
                    else
                    {
                        caption = caption + Poker::utils::formatDateTimePeriod(*this, static_cast<std::int32_t>(bank), false);
                    }
                }
                else
                {
                    // The zero caption through the integer-only formatter: no printf on a text.
                    caption = formatted ? this->timeBankCaption(this->getString(format), 0)
                                        : this->timeBankCaption(
                                              this->getString(CStringUtf8("common-format.date-time-period-no-mins")), 0);
                }
            }
            // The button cannot be pressed with an empty bank, or when the seat uses its time bank
            // automatically.
            window->setEnabled(bank > 0 && (seatFlags & kAutoTimeBank) == 0);
        }

        // Must come before setCurrentAction, after which the two would always be equal.
        if (button->currentAction() != action)
            changed = true;
        button->setCurrentAction(action);
        // Escaping and the added line break come before the comparison, so that the new caption is
        // compared in the form in which it is stored on the button.
        caption = Poker::scl::escapeMnemonics(caption);
        if (!hasLineBreak(caption))
            caption = caption + "\n";
        CStringUtf8 present;
        window->getText(present);
        // Case is ignored, so a caption that differs only in capitals does not alert the player
        // again.
        if (!changed && lowered(present) != lowered(caption))
            changed = true;
        window->setText(caption);
        // Has to be read before showWindow below makes the button visible.
        if (!changed && window->isHidden())
            changed = true;

        // Draw and stand pat on one place: stand pat while no card is picked, draw after.
        bool shown = true;
        // The partner action that may share the place: draw for stand pat, stand pat for draw, 0
        // for all others.
        const std::int32_t other = action == kActionButtonsStandPat ? kActionButtonsDrawCards : action == kActionButtonsDrawCards ? kActionButtonsStandPat : 0;
        if (other != 0 && state.isActionAvailable(other))
        {
            for (const std::unique_ptr<Poker::gui::IActionButton>& candidate : this->m_actionButtons)
            {
                if (!candidate->hasAction(other))
                    continue;
                auto* otherControl = dynamic_cast<Poker::scl::IButton*>(candidate.get());
                if (candidate.get() != button && otherControl != nullptr && otherControl->buttonControl() != nullptr &&
                    control->buttonControl() != nullptr)
                {
                    // Only buttons whose design rectangles really overlap exclude each other; a
                    // skin that places them side by side shows both. On a shared place, 0 selected
                    // cards shows stand pat, and 1 or more shows draw. Only the first button
                    // supporting the partner action is examined.
                    const Poker::scl::CPosition overlap = otherControl->buttonControl()->designPosition.intersected(
                        control->buttonControl()->designPosition);
                    if (overlap.width > 0 && overlap.height > 0)
                        shown = action == kActionButtonsStandPat ? selected == 0 : selected > 0;
                }
                break;
            }
        }
        window->showWindow(shown);
        if (this->m_hideTabsOnAction)
            this->onTabButtonClicked(-1);
    }

    auto* form = static_cast<Poker::scl::IForm*>(this);
    if (changed)
    {
        // One alert for the whole pass, however many buttons changed.
        if (this->getSound() && !quiet)
            this->playTableSound(kTurnSound);
        // With the auto-open option on and the window enabled, the table is queued to come to the
        // front; otherwise it flashes, unless it is already the active form.
        if (static_cast<Poker::scl::IWindow*>(this)->isEnabled() && this->getAutoOpenTable())
            Poker::gui::CForegroundQueue::instance().push(form);
        else if (!form->isActiveForm(false))
            form->flash(true);
    }
    if (stake != nullptr)
    {
        // Hides the controls as well: without a sizable bet or raise in this pass the flag is
        // still false.
        stake->setControlsVisible(stake->showFlag());
        if (stake->showFlag())
        {
            // The slider takes the keys unless the player types in the chat or plays by hot keys.
            Poker::scl::IWindow* chat = ITableDialogCommon::isLive(this->m_chatEdit.get())
                                            ? ITableDialogCommon::windowOf(this->m_chatEdit.get())
                                            : nullptr;
            const bool hotKeys = this->tableHotKeys().m_useHotKeys;
            if (form->isActiveForm(false))
            {
                if (!(chat != nullptr && chat->hasFocus()) && !hotKeys)
                    stake->focusInput(false);
            }
            else if (!hotKeys)
            {
                // An inactive window does not take the focus now; the request is left for later.
                focusAmountLater();
            }
            stake->resetCashEditSelection();
        }
    }
    // The draw hint follows this pass: visible only if the draw action was given a button.
    if (Poker::scl::IWindow* hint = ITableDialogCommon::isLive(m_lblDrawHint.get())
                                        ? ITableDialogCommon::windowOf(m_lblDrawHint.get())
                                        : nullptr)
        hint->setVisible(drawShown);
    // Resetting the action to 0 matters as much as hiding: when the button is next used, its
    // action differs and the change is noticed.
    for (Poker::gui::IActionButton* button : idle)
    {
        auto* control = dynamic_cast<Poker::scl::IButton*>(button);
        if (control != nullptr && control->buttonWindow() != nullptr && control->buttonWindow()->isValid())
            control->buttonWindow()->showWindow(false);
        button->setCurrentAction(0);
    }
    // No action found a button, so it is not treated as the client's turn: the pre-action boxes
    // and the button rows stay as they are.
    if (idle.size() == buttonCount)
        return;
    // The real buttons are up now, so the boxes for choosing an action in advance go away.
    this->showPreActionCheckBoxes(false);
    if (!form->isLocked())
    {
        this->layoutActionButtons();
        return;
    }
    // The form lays its controls out when it is unlocked: the rows follow afterwards.
    this->postDeferredCall([this] { this->layoutActionButtons(); }, true);
}

// The template body is visible only in this source, so each back end's window needs its
// instantiation here; a new back end without a line of its own would fail to link.
template void CTableDialogImpl<CWidgetTableDialogCommon>::SetActionControls(bool);
template void CTableDialogImpl<CQuickTableDialogCommon>::SetActionControls(bool);

}  // namespace Poker::forms
