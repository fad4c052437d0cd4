// The poker table window's keys: the player's table hot keys press the action buttons and move
// the bet amount; typed digits go to the bet amount, Return or Enter sends the chat line or bets,
// and Escape ends a card drag.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <QKeySequence>
#include <QString>

#include "app/game_options_holder.h"
#include "app/table_hot_keys.h"
#include "gui/action_button.h"
#include "protocol/gamestate/client_game_state.h"
#include "protocol/gamestate/client_seat.h"
#include "scl/button.h"
#include "scl/form.h"
#include "scl/rich_edit.h"
#include "scl/window.h"
#include "table/graphics/table_graphics_data_base.h"
#include "table/poker/table_dialog_impl.h"
#include "table/poker/table_stake_panel.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

// These codes are used to look up action buttons. Codes 8 and 9 are also tested against the
// state's offered actions and passed to doPlayerAction, so one number must mean the same in all
// three places.
constexpr std::int32_t kFoldAction = 1;
constexpr std::int32_t kCheckAction = 2;
constexpr std::int32_t kCallAction = 3;
constexpr std::int32_t kBetAction = 8;
constexpr std::int32_t kKeysRaiseAction = 9;
constexpr std::int32_t kFastFoldAction = 27;
// Tested against tableFlags(); only a table with this bit lets the fold key fall back to action
// 27.
constexpr std::uint32_t kKeysFastFoldTableFlag = 0x100;
// Ctrl, Alt and Meta; with Shift.
constexpr std::int32_t kCommandModifiers = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
// Shift is kept apart because a typed digit is still accepted with Shift held, while Return, Enter
// and Escape are not. The keypad modifier is in neither mask, so keypad digits and the keypad
// Enter pass both tests.
constexpr std::int32_t kHeldModifiers = kCommandModifiers | Qt::ShiftModifier;
// More digits than an amount has are no amount.
constexpr std::size_t kMaxAmountDigits = 18;

// The pressed keys and the stored settings both go through this one format, so they are compared
// as parsed sequences and a difference in letter case does not matter.
QKeySequence keySequenceOf(const CStringUtf8& text)
{
    return QKeySequence::fromString(QString::fromUtf8(text.c_str()), QKeySequence::PortableText);
}

// Accepts 1 to 18 ASCII digits and nothing else: "250" passes, while "", "2.5" and "-1" fail.
// Eighteen nines still fit a signed 64-bit integer.
bool isAmountText(const CStringUtf8& text)
{
    const std::string digits = text.c_str();
    return !digits.empty() && digits.size() <= kMaxAmountDigits &&
           std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A button is pressed only when it exists, is valid, enabled and visible.
bool pressButton(Poker::gui::IActionButton* action)
{
    // The cast of a null pointer gives null, so callers can pass a lookup result straight in and
    // get false when the button does not exist.
    auto* button = dynamic_cast<Poker::scl::IButton*>(action);
    Poker::scl::IWindow* window = button != nullptr ? button->buttonWindow() : nullptr;
    if (window == nullptr || !window->isValid() || !window->isEnabled() || !window->isVisible())
        return false;
    button->click();
    return true;
}

// The chat edit lies in the window: a corner of its rectangle inside the window's client area.
bool insideWindow(Poker::scl::IWindow& edit, Poker::scl::IWindow& window)
{
    const Poker::scl::CPosition rect = edit.windowRect();
    const Poker::scl::CPosition client = window.clientRect();
    const auto inside = [&](std::int64_t x, std::int64_t y)
    { return x >= client.x && y >= client.y && x - client.x < client.width && y - client.y < client.height; };
    // The last pixel inside the edit, hence the minus one: x 10 and width 5 give 14. The sum is
    // made in 64 bits so that it cannot overflow.
    const std::int64_t right = static_cast<std::int64_t>(rect.x) + rect.width - 1;
    const std::int64_t bottom = static_cast<std::int64_t>(rect.y) + rect.height - 1;
    return inside(rect.x, rect.y) || inside(right, rect.y) || inside(rect.x, bottom) || inside(right, bottom);
}

// Unlike pressButton, this does not ask whether the button is enabled: a visible but disabled one
// counts.
bool anyShown(const std::vector<std::unique_ptr<Poker::gui::IActionButton>>& buttons)
{
    return std::any_of(buttons.begin(), buttons.end(),
                       [](const std::unique_ptr<Poker::gui::IActionButton>& action)
                       {
                           auto* button = dynamic_cast<Poker::scl::IButton*>(action.get());
                           Poker::scl::IWindow* window = button != nullptr ? button->buttonWindow() : nullptr;
                           return window != nullptr && window->isValid() && window->isVisible();
                       });
}

}  // namespace

// True means the key was used up. The common window's keys come first, then the settings are tried
// in a fixed order, so when two settings hold the same keys the earlier test wins.
template <typename B>
bool CTableDialogImpl<B>::onHotKey(std::int32_t key, std::int32_t modifiers, const CStringUtf8& text,
                                   std::int32_t nativeKey, const CStringUtf8& sequence)
{
    if (B::onHotKey(key, modifiers, text, nativeKey, sequence))
        return true;
    const QKeySequence pressed = keySequenceOf(sequence);
    // Without this exit, an empty press would equal a setting whose text also parses to nothing.
    if (pressed.isEmpty())
        return false;
    const Poker::gui::CTableHotKeys& keys = this->tableHotKeys();
    // A setting with empty text has no key and never matches.
    const auto is = [&](const CStringUtf8& setting) { return !setting.empty() && keySequenceOf(setting) == pressed; };
    const auto button = [this](std::int32_t action) { return this->findActionButtonByAction(action); };
    if (is(keys.m_incrementBetAmount) || is(keys.m_decrementBetAmount))
    {
        // The key counts as used even when there are no stake controls to move.
        if (stakeControls != nullptr)
        {
            if (is(keys.m_incrementBetAmount))
                stakeControls->stepSliderUp(1);
            else
                stakeControls->stepSliderDown(1);
        }
        return true;
    }
    if (is(keys.m_check))
        return pressButton(button(kCheckAction));
    if (is(keys.m_fold))
    {
        // The fast fold is tried only when no ordinary fold button is found; a fold button that is
        // found but disabled does not lead to it, and the key then returns false.
        Poker::gui::IActionButton* fold = button(kFoldAction);
        if (fold == nullptr && (tableFlags() & kKeysFastFoldTableFlag) != 0)
            fold = button(kFastFoldAction);
        return pressButton(fold);
    }
    if (is(keys.m_bet))
    {
        Poker::gui::IActionButton* bet = button(kBetAction);
        return pressButton(bet != nullptr ? bet : button(kKeysRaiseAction));
    }
    if (is(keys.m_call))
        return pressButton(button(kCallAction));
    if (is(keys.m_allIn))
    {
        // The target is the first button found of bet, raise and call; with none of them the
        // amount stays untouched.
        Poker::gui::IActionButton* target = button(kBetAction);
        if (target == nullptr)
            target = button(kKeysRaiseAction);
        if (target == nullptr)
            target = button(kCallAction);
        if (target == nullptr)
            return false;
        const auto* state = dynamic_cast<const Poker::CClientGameState*>(currentGameState());
        const Poker::CClientSeat* seat = state != nullptr ? clientSeatOf(*state) : nullptr;
        if (seat != nullptr && stakeControls != nullptr)
        {
            // The smaller of the raise limit and the player's cash is entered: a limit of 5000
            // with 3200 in cash gives 3200, with 8000 in cash 5000. The slider is moved afterwards
            // because it follows the text.
            stakeControls->setAmountText(std::min(state->maxRaiseFunds, seat->cash), seat->bet);
            stakeControls->syncSliderToAmount();
        }
        // Without automatic betting the key only fills in the amount, and the player still has to
        // press the button.
        if (!keys.m_useAutoBet)
            return true;
        return pressButton(target);
    }
    if (is(keys.m_extraEntry))
        joinGame();
    return false;
}

// The order matters: digits are handled before the stricter modifier test, and Return or Enter
// serves the chat before it can bet.
template <typename B>
bool CTableDialogImpl<B>::onSceneKeyTyped(std::int32_t key, std::int32_t modifiers, const CStringUtf8& text)
{
    auto* form = static_cast<Poker::scl::IForm*>(this);
    Poker::scl::IWindow* chat = ITableDialogCommon::windowOf(this->m_chatEdit.get());
    const bool chatFocused = chat != nullptr && chat->isValid() && chat->hasFocus();
    if ((modifiers & kCommandModifiers) == 0 && isAmountText(text))
    {
        ITableStakePanel* stake = stakeControls.get();
        // While the chat or the amount edit has the focus, the digit is not taken here, so it
        // neither leaves the chat nor replaces an amount being typed.
        if (stake != nullptr && stake->amountEditUsable() && !chatFocused && !stake->amountEditHasFocus())
        {
            stake->clearUserEdited();
            // Only an active window takes the focus now; otherwise the amount edit gets it at the
            // next activation, though its text is set at once.
            if (form->isActiveForm(false))
                stake->focusInput(true);
            else
                focusAmountLater();
            // The digit that moved the focus is the amount's first.
            stake->setAmountEditText(text);
            stake->syncSliderToAmount();
            return true;
        }
    }
    if ((modifiers & kHeldModifiers) != 0)
        return false;
    // Return needs this window to be active, whereas the keypad Enter is accepted without that
    // test.
    const bool returnKey = key == Qt::Key_Return && form->isActiveForm(false);
    const bool keypadEnter = key == Qt::Key_Enter && (modifiers & Qt::KeypadModifier) != 0;
    if (returnKey || keypadEnter)
    {
        if (chatFocused && insideWindow(*chat, *static_cast<Poker::scl::IWindow*>(this)))
        {
            this->sendChatMessage();
            return true;
        }
        const auto* options = static_cast<const Poker::gui::CGameOptionsHolder*>(this);
        const Poker::CClientGameStateBase* state = currentGameState();
        // Betting needs the player's option, a current state and at least one visible action
        // button.
        if (options->getBetOnEnterPressed() && state != nullptr && anyShown(this->m_actionButtons))
        {
            // Bet goes before raise, and the state's offered actions decide, not the buttons. When
            // neither is offered nothing is sent, yet the key is still used up.
            if (state->available.count(kBetAction) != 0)
                doPlayerAction(kBetAction, true, false);
            else if (state->available.count(kKeysRaiseAction) != 0)
                doPlayerAction(kKeysRaiseAction, true, false);
        }
        return true;
    }
    if (key == Qt::Key_Escape && form->isActiveForm(false))
    {
        const Poker::gui::CTableGraphicsDataBase* graphics = this->graphicsData();
        // Escape is used up only while a card is being dragged; otherwise it is reported as not
        // handled.
        if (graphics != nullptr && graphics->draggedCard != Poker::gui::CTableGraphicsDataBase::kNoCard)
        {
            finishCardDrag(true, this->m_leftPressPoint);
            return true;
        }
    }
    return false;
}

// The header declares both instances extern, so the members defined in this source must be
// instantiated here for each base. Another member template added here needs its own line, with a
// signature that matches its definition.
#define ZAD_INSTANTIATE_POKER_TABLE_KEYS(B)                                                                       \
    template bool CTableDialogImpl<B>::onHotKey(std::int32_t, std::int32_t, const CStringUtf8&, std::int32_t,     \
                                                const CStringUtf8&);                                              \
    template bool CTableDialogImpl<B>::onSceneKeyTyped(std::int32_t, std::int32_t, const CStringUtf8&);
ZAD_INSTANTIATE_POKER_TABLE_KEYS(CWidgetTableDialogCommon)
ZAD_INSTANTIATE_POKER_TABLE_KEYS(CQuickTableDialogCommon)
#undef ZAD_INSTANTIATE_POKER_TABLE_KEYS

}  // namespace Poker::forms
