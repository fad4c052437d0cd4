// The poker window's labels and seat buttons: the jackpot and insurance labels, the draws left
// at draw games, the stand-pat box once no draw is left, the Chinese-poker confirm-playing,
// stand-up and sit-out buttons, and the sit-in that unticks the sit-out box.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>

#include "config/mini_config.h"
#include "config/mini_config_values.h"
#include "datamodel/client_data_model.h"
#include "datamodel/login_state.h"
#include "datamodel/small_caches.h"
#include "gui/foreground_queue.h"
#include "gui/poker_dialog.h"
#include "gui/poker_panel.h"
#include "gui/res_data_provider.h"
#include "gui/skin_ls.h"
#include "protocol/gamestate/client_game_state.h"
#include "protocol/gamestate/client_game_state_base.h"
#include "protocol/gamestate/client_seat.h"
#include "protocol/records/table_info.h"
#include "scl/button.h"
#include "scl/check_box.h"
#include "scl/form.h"
#include "scl/static.h"
#include "scl/window.h"
#include "table/gamedata/game_data_helper.h"
#include "table/graphics/table_graphics_data.h"
#include "table/panels/combinations/table_chinese_hands_results_panel.h"
#include "table/poker/table_dialog_impl.h"
#include "utils/integer_format.h"
#include "utils/skinned/text_formatter.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

// A seat with this bit is skipped when the draws label counts cards, even if kSeatInHand is set,
// and it does not count as playing when the stand-up and sit-out buttons are decided.
constexpr std::uint32_t kSeatFlag8 = 0x8;
// Outside the confirm state, this bit or kSeatFlag100 hides stand-up and sit-out, just as
// kSeatAway does.
constexpr std::uint32_t kSeatFlag80 = 0x80;
constexpr std::uint32_t kSeatFlag100 = 0x100;
// With this bit set and kLabelsSeatShortChineseStack clear, a seat at table state 0 gets the
// confirm button. With both set, the confirm, stand-up and sit-out buttons are all hidden.
constexpr std::uint32_t kLabelsSeatConfirmAwaited = 0x2000000;
constexpr std::uint32_t kLabelsSeatShortChineseStack = 0x4000000;
// The room's jackpot among the lobby state's jackpots.
constexpr const char* kTableJackpotName = "badBeatJackpot";

// Tested before each windowOf call on a control here, because a skin or a closing window may leave
// the control without a live window.
bool labelsLive(Poker::scl::CControlBitmap* control)
{
    return ITableDialogCommon::isLive(control);
}

// Shows or hides the control only when that changes it.
void showIf(Poker::scl::CControlBitmap* control, bool visible)
{
    if (!labelsLive(control))
        return;
    Poker::scl::IWindow* window = ITableDialogCommon::windowOf(control);
    // Hidden equal to wanted-visible means the two disagree: a hidden window (true) that should be
    // visible (true) is switched, while a shown one (false) that should be visible is left alone.
    if (window->isHidden() == visible)
        window->setVisible(visible);
}

// The letter 'J' is not in this list. updateDrawsAndResults adds it by hand, so such a game shares
// the stand-pat handling but its draws label stays hidden.
bool labelsIsDrawGame(std::int32_t type)
{
    for (const char letter : {'D', '^', 'B', 'E', 'C', 'K', 'Q'})
    {
        // The game type is an integer holding a character code, so a type of 68 matches 'D'.
        if (type == letter)
            return true;
    }
    return false;
}

// The hand's own game type wins over the table's, so a state with 'D' at a table set to 'J' is
// treated as 'D'. With no state, or a state whose type is 0, the table's type is used.
std::int32_t currentGameType(const Poker::CClientGameStateBase* state, std::int32_t tableGame)
{
    return state != nullptr && state->gameType != 0 ? state->gameType : tableGame;
}

}  // namespace

// The count is used twice: first to choose the string whose plural form fits n in this language,
// then to fill the number into that string.
CStringUtf8 ITableDialog::drawsRemainText(const Poker::gui::CSkinLS& texts, const CStringUtf8& language, std::int32_t n)
{
    const CStringUtf8 format = texts.getString(Poker::utils::pluralEnding("dlg.table.draws-remain", language, n));
    // The text travels with the skin: only integer conversions are filled.
    return Poker::utils::formatIntegers(format, &n, 1);
}

// Runs once the dialog is initialised. Without a data model or a live label it leaves everything
// as it was.
void ITableDialog::updateJackpotLabel()
{
    const Poker::gui::CGameDataHelperBase* data = gameDataHelper();
    Poker::cdm::CClientDataModel* model = data != nullptr ? data->dataModel() : nullptr;
    if (!labelsLive(m_lblJackpot.get()) || model == nullptr)
        return;
    // Held in a local so that the iterator from find and the end it is compared with belong to the
    // same map, which stays alive until the amount is read.
    const Poker::cdm::CLobbyStats stats = model->lobbySessionState().lobbyStats();
    const auto found = stats.jackpots.find(CStringUtf8(kTableJackpotName));
    // A jackpot missing from the map is shown as an amount of 0; the label is not hidden.
    const std::int64_t amount = found != stats.jackpots.end() ? found->second : 0;
    const std::int32_t moneyType = model->miniConfig().get(&CMiniConfigValues::JackpotMoneyType);
    ITableDialogCommon::windowOf(m_lblJackpot.get())
        ->setText(Poker::utils::formatAmountInCurrentCurrency(amount, moneyType, true, true, false));
}

// Writes the text only at tables with the insurance flag, and only when the skin's drawing data
// gives the label a place.
void ITableDialog::updateInsuranceLabel()
{
    auto* graphics = dynamic_cast<Poker::gui::CTableGraphicsData*>(tableGraphicsData());
    const Poker::gui::IPokerDialog* dialog = pokerDialog();
    if (graphics == nullptr || dialog == nullptr || (tableFlags() & kInsuranceTableFlag) == 0)
        return;
    const Poker::scl::CPosition at = graphics->insuranceLabel.currentPosition;
    // Zero is a valid coordinate, so a label at (0, 5) gets its text, while one at (-1, 5) is left
    // untouched.
    if (at.x >= 0 && at.y >= 0)
        graphics->insuranceLabel.setText(dialog->getString(CStringUtf8("dlg.table.label-table-insurance-enable")));
}

// Called after every game state the window takes in. It works from the state and the helper's draw
// count alone, so it can be repeated without harm. The draw-game part and the Chinese results part
// are tested separately.
void ITableDialog::updateDrawsAndResults()
{
    const auto* data = dynamic_cast<const Poker::gui::CGameDataHelper*>(gameDataHelper());
    const Poker::CClientGameStateBase* state = currentGameState();
    if (data == nullptr || state == nullptr)
        return;
    const std::int32_t game = currentGameType(state, gameType());
    if (labelsIsDrawGame(game) || game == 'J')
    {
        const std::int32_t n = data->drawsLeft();
        // The box is hidden and unticked together, so that a tick the player can no longer see
        // does not stay set. Nothing in this method shows the box again.
        if (n == 0 && labelsLive(m_chkStandPat.get()))
        {
            ITableDialogCommon::windowOf(m_chkStandPat.get())->setVisible(false);
            m_chkStandPat->setChecked(false, false);
        }
        if (labelsLive(m_lblDrawsRemained.get()))
        {
            // The seats in the hand: every one holding exactly one card, and the fewest cards.
            bool allOneCard = true;
            bool anyInHand = false;
            // Starts at the largest value so that the first counted seat replaces it. Hands of 5
            // and 3 cards give a fewest of 3 and turn allOneCard off.
            std::size_t fewest = std::numeric_limits<std::size_t>::max();
            for (const Poker::CClientSeat& seat : state->seats)
            {
                if ((seat.flags & kSeatInHand) == 0 || (seat.flags & kSeatFlag8) != 0)
                    continue;
                anyInHand = true;
                const std::size_t count = seat.cards.cards().size();
                allOneCard = allOneCard && count == 1;
                fewest = std::min(fewest, count);
            }
            if (!anyInHand)
            {
                // With no seat counted, the starting values would read as "all hold one card" and
                // a huge minimum. They are reset so that the condition below sees an empty table.
                allOneCard = false;
                fewest = 0;
            }
            const Poker::cdm::CClientDataModel* model = data->dataModel();
            const bool loggedIn = model != nullptr && model->loginState().isLoggedIn();
            // In round 1 the label waits until every counted seat holds cards: counts of 5 and 0
            // give a fewest of 0 and hide it, while 5 and 5 show it. From round 2 on, the card
            // count matters only through allOneCard. A client without a seat does not see the
            // label.
            const bool show = game != 'J' && loggedIn && clientSeatOf(*state) != nullptr && !allOneCard &&
                              state->tableState == 1 && (state->roundN > 1 || fewest != 0);
            showIf(m_lblDrawsRemained.get(), show);
            const Poker::gui::IPokerDialog* dialog = pokerDialog();
            // The text is set even while the label is hidden, so it is already right when a later
            // state shows it.
            if (game != 'J' && dialog != nullptr)
                ITableDialogCommon::windowOf(m_lblDrawsRemained.get())
                    ->setText(drawsRemainText(*dialog, Poker::gui::currentLanguageTag(), n));
        }
    }
    if (Poker::gui::CGameDataHelper::isChineseGameType(game) && chineseHandsResultsPanel != nullptr &&
        Poker::gui::IPokerPanel::isAlive(chineseHandsResultsPanel))
    {
        Poker::scl::IWindow* window = chineseHandsResultsPanel->panelWindow();
        auto* results = dynamic_cast<ITableChineseHandsResultsPanel*>(chineseHandsResultsPanel);
        // A hidden results panel is not refreshed, which saves rebuilding a list nobody sees.
        if (results != nullptr && window != nullptr && window->isValid() && !window->isHidden())
            results->refreshList();
    }
    // The marked cards of the drawing data belong to the hand: a state with a game id clears
    // them. The drawing data keeps no marked-card set of its own yet (the card selection
    // builds it); nothing to clear here until then.
}

// Returns true when the game is a Chinese one and the buttons have been decided here, even if
// there is no state or seat. False tells updateStandUpButton to apply the common window's rule
// instead.
bool ITableDialog::updateChineseSeatButtons()
{
    auto* common = dynamic_cast<ITableDialogCommon*>(this);
    const Poker::CClientGameStateBase* state = currentGameState();
    const std::int32_t game = currentGameType(state, gameType());
    if (common == nullptr || !Poker::gui::CGameDataHelper::isChineseGameType(game))
        return false;
    const Poker::CClientSeat* seat = state != nullptr ? clientSeatOf(*state) : nullptr;
    const std::uint32_t flags = seat != nullptr ? seat->flags : 0;
    const bool confirm = state != nullptr && state->tableState == 0 && seat != nullptr &&
                         (flags & kLabelsSeatConfirmAwaited) != 0 && (flags & kLabelsSeatShortChineseStack) == 0;

    if (labelsLive(common->m_btnConfirmPlaying.get()))
    {
        Poker::scl::IWindow* button = ITableDialogCommon::windowOf(common->m_btnConfirmPlaying.get());
        // Acting only on a change also means the table is brought forward or flashed once when the
        // confirmation starts, not again on each later update.
        if (button->isHidden() == confirm)
        {
            button->setVisible(confirm);
            auto* form = dynamic_cast<Poker::scl::IForm*>(this);
            auto* window = dynamic_cast<Poker::scl::IWindow*>(this);
            const auto* options = dynamic_cast<const Poker::gui::CGameOptionsHolder*>(this);
            if (confirm && form != nullptr)
            {
                // The player is asked to confirm: the table comes forward or flashes.
                if (window != nullptr && window->isEnabled() && options != nullptr && options->getAutoOpenTable())
                    Poker::gui::CForegroundQueue::instance().push(form);
                else if (!form->isActiveForm(false))
                    form->flash(true);
            }
        }
    }

    bool visible = true;
    // While the confirmation is offered, stand-up and sit-out stay visible. These tests must be
    // skipped then, because the awaited bit alone would hide both buttons.
    if (!confirm)
    {
        const auto* full = dynamic_cast<const Poker::CClientGameState*>(state);
        const bool batch = full != nullptr && full->chineseBatchIndex != 0;
        // A non-zero batch index counts as a running hand even at table state 0, so a seated
        // player in the hand cannot leave between the hands of a batch.
        const bool handRunning = state != nullptr && (batch || state->tableState != 0);
        if (seat == nullptr || (flags & kLabelsSeatConfirmAwaited) != 0)
            visible = false;
        else if ((flags & kSeatInHand) != 0 && (flags & kSeatFlag8) == 0 && handRunning)
            visible = false;
        else if ((flags & (kSeatAway | kSeatFlag100 | kSeatFlag80)) != 0)
            visible = false;
    }
    showIf(common->m_btnStandUp.get(), visible);
    showIf(common->m_btnSitOut.get(), visible);
    return true;
}

// ---- The window's overrides ----

template <typename B>
void CTableDialogImpl<B>::afterInitDialog()
{
    // The base goes first, since updateJackpotLabel writes only to a label that is already live.
    B::afterInitDialog();
    updateJackpotLabel();
}

template <typename B>
void CTableDialogImpl<B>::sitIn()
{
    // Unticked without its command: sitting in ends the sit-out at the next big blind.
    if (labelsLive(m_chkSitOutNextBigBlind.get()))
        m_chkSitOutNextBigBlind->setChecked(false, false);
    B::sitIn();
}

template <typename B>
void CTableDialogImpl<B>::updateStandUpButton()
{
    // The common rule runs only when the Chinese one did not apply; running both would let the
    // second overwrite the first.
    if (!updateChineseSeatButtons())
        B::updateStandUpButton();
}

template <typename B>
void CTableDialogImpl<B>::onGameStateChanged(bool redraw, bool gameStarted)
{
    B::onGameStateChanged(redraw, gameStarted);
    // Comes after the base layer, so that the labels are worked out from the state the base has
    // finished handling.
    updateDrawsAndResults();
    // Marks made while no hand had an id last until the next hand's first state.
    const Poker::CClientGameStateBase* state = this->currentGameState();
    // Marks tied to game 57 survive further states of game 57. The first state of game 58 clears
    // them and sets the id back to 0, and with 0 stored, states without a game id leave new marks
    // alone.
    if (state != nullptr && state->gameId != this->selectionGameId)
    {
        if (auto* graphics = dynamic_cast<Poker::gui::CTableGraphicsData*>(this->tableGraphicsData()))
            graphics->markedCards.clear();
        this->selectionGameId = 0;
    }
}

// The member bodies live in this source file, so they must be instantiated here for both window
// bases or other sources would fail to link. A new override defined here needs its own line in the
// macro.
#define ZAD_POKER_TABLE_LABELS(B)                                  \
    template void CTableDialogImpl<B>::afterInitDialog();          \
    template void CTableDialogImpl<B>::sitIn();                    \
    template void CTableDialogImpl<B>::updateStandUpButton();      \
    template void CTableDialogImpl<B>::onGameStateChanged(bool, bool);

ZAD_POKER_TABLE_LABELS(CWidgetTableDialogCommon)
ZAD_POKER_TABLE_LABELS(CQuickTableDialogCommon)
#undef ZAD_POKER_TABLE_LABELS

}  // namespace Poker::forms
