// The client's actions from the poker table window: the one road to the room's PlayEx, with
// the fold-on-check question, the bet and raise amount checked against the bounds, the Chinese
// hand check and the card positions; and whether an action button may be pressed now.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/game_options_holder.h"
#include "app/table_hot_keys.h"
#include "base/log_levels.h"
#include "base/logging/logger.h"
#include "config/core/game_parameters.h"
#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "gui/action_button.h"
#include "gui/foreground_queue.h"
#include "protocol/gamestate/client_game_state.h"
#include "protocol/gamestate/client_seat.h"
#include "protocol/records/table_info.h"
#include "scl/button.h"
#include "scl/check_box.h"
#include "scl/form.h"
#include "scl/static.h"
#include "scl/window.h"
#include "services/settings.h"
#include "table/gamedata/game_data_helper.h"
#include "table/graphics/table_funds.h"
#include "table/graphics/table_graphics_data.h"
#include "table/graphics/table_graphics_data_base.h"
#include "table/poker/table_dialog_impl.h"
#include "table/poker/table_stake_panel.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

// Action codes as the room numbers them. The ones named here need extra work in the window: a
// question, an amount, card positions or a change to the check boxes. A code not named here still
// passes through doPlayerAction, as long as the drawn turn offers it, and is sent with no cards
// and no typed amount.
constexpr std::int32_t kActionsFold = 1;
constexpr std::int32_t kActionsCheck = 2;
constexpr std::int32_t kBigBlind = 7;
constexpr std::int32_t kActionsBet = 8;
constexpr std::int32_t kActionsRaise = 9;
constexpr std::int32_t kActionsShowCards = 10;
constexpr std::int32_t kActionsWaitBigBlind = 14;
constexpr std::int32_t kActionsTime = 15;
constexpr std::int32_t kActionsDrawCards = 18;
constexpr std::int32_t kActionsStandPat = 19;
constexpr std::int32_t kChinesePlay = 21;
constexpr std::int32_t kActionsDoubleBet = 24;
constexpr std::int32_t kFoldAnswerYes = 5;

// Sums and doubles of server amounts and typed amounts: false when the result leaves 64 bits.
bool addAmounts(std::int64_t a, std::int64_t b, std::int64_t& out)
{
    // The built-in stores a wrapped value on overflow, so out means something only when the result
    // is true. The inputs are copies, which lets a caller pass the same variable as input and
    // output.
    return !__builtin_add_overflow(a, b, &out);
}

}  // namespace

// Hands one action to the data model, addressed by the table's id and the player's entry index.
// Without game data or a model it returns quietly and nothing is sent. The turn, the offer and the
// amount are not looked at here; doPlayerAction has done that before calling.
template <typename B>
void CTableDialogImpl<B>::sendPlayAction(std::int32_t action, std::int64_t funds, const std::vector<std::int32_t>& cards)
{
    const Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    Poker::cdm::CClientDataModel* model = helper != nullptr ? helper->dataModel() : nullptr;
    if (model == nullptr)
        return;
    model->requestPlayAction(helper->tableInfo().m_id, helper->playerEntryIdx(), action, funds, cards,
                             static_cast<Poker::gui::IPokerDialog*>(this));
}

// Runs an action from the click to the request: turn, fold question, offer, amount, Chinese hand,
// then clearing the window, sending and adjusting the check boxes. True means the call is finished
// with, even if it was ignored or a fold question took over. False means the player still has
// something to do or declined: the stake panel was opened, the amount was refused, or the invalid
// hand was not played. An automatic call takes the lowest amount and leaves out the log lines for
// ignored actions.
template <typename B>
bool CTableDialogImpl<B>::doPlayerAction(std::int32_t action, bool confirm, bool automatic)
{
    Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    if (helper == nullptr)
        return true;
    if (!helper->canClientAct())
    {
        // The player's action comes when the drawn state gives no turn: said in the log, as a
        // click that does nothing is what the player sees.
        if (!automatic)
        {
            const Poker::CClientGameStateBase& drawn = *helper->gameState();
            const std::string text = "action " + std::to_string(action) + " ignored: game " +
                                     std::to_string(drawn.gameId) + ", active seat " + std::to_string(drawn.activeIdx) +
                                     ", client seat " + std::to_string(drawn.clientIdx) + ", actions " +
                                     std::to_string(drawn.available.size()) + ", turn ms left " +
                                     std::to_string(helper->turnRemainingMs());
            ITableDialogCommon::tableImplLogger().log(zad::base::logging::kLevelInfo, text.c_str());
        }
        return true;
    }
    const Poker::CClientGameState& state = helper->clientGameState();
    // The seat index is the server's: one outside the seats is no seat (logged).
    const Poker::CClientSeat* seat = clientSeatOf(state);
    if (seat == nullptr)
        return true;
    auto* form = static_cast<Poker::scl::IForm*>(this);
    const bool dontConfirmFold = applicationOptions()->getDontConfirmFold();

    // Only a fold that could have been a free check is questioned. answerFoldQuestion comes back
    // with confirm false, which skips this block, so the question cannot repeat itself.
    if (action == kActionsFold && confirm && state.isActionAvailable(kActionsCheck) && !dontConfirmFold)
    {
        form->bringToFront(true);
        // The box does not wait: the answer may come after the window went.
        std::weak_ptr<bool> alive = this->m_antiBotAlive.flag;
        // Has to be read before the question opens, since afterwards the newest box could be the
        // question itself. keepTurnBox gets it for comparison.
        QObject* before = form->newestMessageBox();
        form->askQuestionAsyncEx(this->getString(CStringUtf8("confirmation-message.table.fold-on-check")),
                                 this->getCaptionText(),
                                 this->getString(CStringUtf8("dlg.messagebox.checkbox.dont-remind-fold-on-check")),
                                 false,
                                 [this, alive, automatic](std::int32_t answer, bool checked)
                                 {
                                     // The handler holds a bare pointer to the window, so the flag
                                     // is tested before any member is touched. An expired flag and
                                     // one that reads false both mean the window is gone.
                                     const std::shared_ptr<bool> live = alive.lock();
                                     if (live == nullptr || !*live)
                                         return;
                                     answerFoldQuestion(answer, checked, automatic);
                                 });
        // The question is the turn's: it goes when the turn ends, unanswered.
        this->keepTurnBox(before);
        return true;
    }

    // Stays 0 for actions that take no amount.
    std::int64_t amount = 0;
    if (!state.isActionAvailable(action))
    {
        // A player's click on an action the drawn turn does not offer (a button of an earlier
        // offer): nothing is sent, which the log says, as the player sees a click do nothing.
        if (!automatic && ITableDialogCommon::tableImplLogger().level() <= zad::base::logging::kLevelInfo)
        {
            std::string text = "action " + std::to_string(action) + " not offered: game " +
                               std::to_string(state.gameId) + ", round " + std::to_string(state.roundN) +
                               ", actions";
            for (const std::int32_t offered : state.available) text += " " + std::to_string(offered);
            ITableDialogCommon::tableImplLogger().log(zad::base::logging::kLevelInfo, text.c_str());
        }
        // An action that is not offered still takes the window out of the foreground queue, just
        // as a sent one does. The paths that return false leave it there, because the player is
        // still needed.
        Poker::gui::CForegroundQueue::instance().remove(form);
        return true;
    }
    const Poker::CTableInfoPermanent& table = helper->tableInfo();
    // On a table with pot type 'F' no amount is read or checked, even for a bet or a raise.
    const bool takesAmount = (action == kActionsBet || action == kActionsRaise || action == kActionsDoubleBet) && table.m_potType != 'F';
    if (takesAmount)
    {
        const Poker::common::CPokerConfiguration* config = Poker::common::CPokerConfiguration::instance();
        // The preset buttons can replace the stake controls only if both options are on, the
        // buttons are on screen and the caller did not ask for confirmation.
        const bool presetsStandIn = config != nullptr && config->useChangeCashButtons() &&
                                    config->useChangeCashButtonsOnTable() && betPresetButtons != nullptr &&
                                    betPresetButtons->isShown() && !confirm;
        // False in one case only: a player's own click while stake controls exist, allow editing,
        // are hidden, and no presets stand in. That is also why stakeControls can be used below
        // without a null test.
        const bool canTake = automatic || (stakeControls != nullptr && stakeControls->isShown()) ||
                             stakeControls == nullptr || !stakeControls->amountEditing() || presetsStandIn;
        if (!canTake && stakeControls->inPanel())
        {
            // The first click only opens the panel and sends nothing. A later call that finds the
            // controls shown goes on to read the amount.
            stakeControls->openForAction(action);
            return false;
        }
        if (canTake)
        {
            const std::int64_t step = action == kActionsRaise ? state.minRaiseFunds : state.stepFunds;
            std::int64_t lowest = 0;
            std::int64_t highest = 0;
            std::int64_t raise = step;
            // Both bounds are totals that include what the seat has already bet. With 100 bet, a
            // minimum raise of 200 and a maximum of 900, the range is 300 to 1000. A double bet
            // counts its step twice, so a step of 50 adds 100. An overflow stops the chain and
            // makes fits false.
            bool fits = (action != kActionsDoubleBet || addAmounts(step, step, raise)) && addAmounts(seat->bet, raise, lowest) &&
                        addAmounts(seat->bet, state.maxRaiseFunds, highest);
            // A seat with less than the minimum may still act with what it has: a lowest of 300
            // against 250 in cash becomes 250.
            if (fits && lowest > seat->cash)
                lowest = seat->cash;
            if (automatic)
                amount = lowest;
            else if (stakeControls != nullptr)
            {
                // For a double bet the entered figure is a single stake: 150 becomes 300 before it
                // meets the bounds, which were built from the doubled step.
                amount = stakeControls->currentAmount();
                if (action == kActionsDoubleBet && !addAmounts(amount, amount, amount))
                    fits = false;
            }
            const std::int64_t bigBlind = helper->bigBlind();
            auto shown = [&](std::int64_t value) { return Poker::gui::formatTableFunds(value, table, bigBlind, true); };
            if (fits && amount > 0)
            {
                // Compared as displayed text, because formatting may hide small differences. If
                // 1049 and 1050 read the same, an amount of 1049 becomes the lowest bound of 1050
                // instead of being refused with a warning that shows two equal figures. The lowest
                // bound is tried first and wins if both read alike.
                if (shown(lowest) == shown(amount))
                    amount = lowest;
                else if (shown(highest) == shown(amount))
                    amount = highest;
            }
            // An amount of 0, as when there are no stake controls, is not held against the range.
            // An overflow in the bounds or in the doubling is refused whatever the amount.
            if (!fits || (amount > 0 && !this->snapAmountToRange(amount, lowest, highest)))
            {
                form->bringToFront(true);
                if (stakeControls != nullptr && !this->tableHotKeys().m_useHotKeys)
                {
                    // The input takes focus at once only if the window is already the active one;
                    // otherwise this is put off. With hot keys in use the focus is left where it
                    // is.
                    if (form->isActiveForm(false))
                        stakeControls->focusInput(false);
                    else
                        focusAmountLater();
                }
                // The warning does not wait: the click that got here may come from a button the
                // turn's end takes away, which must not be gone while its handler runs. Its
                // answer writes the nearer bound back while the turn lasts; the turn's end closes
                // it.
                std::weak_ptr<bool> alive = this->m_antiBotAlive.flag;
                QObject* before = form->newestMessageBox();
                // Worked out now and captured by value, since the handler runs after this call has
                // returned. In a range of 300 to 1000, a raise to 1200 is written back as 1000 and
                // one to 120 as 300. After an overflow outside is false and the input keeps its
                // text.
                const bool outside = fits && (amount < lowest || amount > highest);
                const std::int64_t bound = amount < lowest ? lowest : highest;
                form->showWarningAsync(
                    this->getStringWithArgs(CStringUtf8("error-message.table.cash-out-of-range"), shown(amount),
                                            shown(lowest), shown(highest)),
                    this->getCaptionText(),
                    [this, alive, outside, bound](std::int32_t, bool)
                    {
                        const std::shared_ptr<bool> live = alive.lock();
                        if (live == nullptr || !*live || !outside)
                            return;
                        // Game data is fetched again instead of using the pointer from the click,
                        // and the turn must still be the player's, or an old bound would land in a
                        // later turn's input.
                        const Poker::gui::CGameDataHelperBase* now = Poker::gui::ITableDialogBase::gameData();
                        if (stakeControls == nullptr || now == nullptr || !now->canClientAct())
                            return;
                        stakeControls->setAmountText(bound, 0);
                        stakeControls->syncSliderToAmount();
                    });
                this->keepTurnBox(before);
                return false;
            }
        }
    }

    const std::int32_t game = helper->gameParameters().gameType();
    // The hand is checked for game type 'N', or for any game while the seat is placing cards.
    // Answering yes plays the invalid arrangement as it stands.
    if (action == kChinesePlay && (game == 'N' || (seat->flags & kSeatPlacingCards) != 0) && !isArrangedHandValid())
    {
        std::weak_ptr<bool> alive = this->m_antiBotAlive.flag;
        const bool play = form->askQuestion(this->getString(CStringUtf8("dlg.table.invalid-chinese-hand.confirm")),
                                            this->getString(CStringUtf8("dlg.table.invalid-chinese-hand.caption")));
        // The question waits: the turn may have passed or the window gone meanwhile.
        const std::shared_ptr<bool> live = alive.lock();
        // The window's flag is tested before helper is used again. A no, a closed window or a
        // passed turn all end here with nothing sent.
        if (!play || live == nullptr || !*live || !helper->canClientAct())
            return false;
    }

    std::vector<std::int32_t> cards;
    // A time request does not answer the turn, so the turn timer, the buttons and the card
    // selection stay as they are and the card list is empty.
    if (action != kActionsTime)
    {
        this->killTimer(Poker::gui::ITableDialogBase::kTurnTimer);
        updateSeatCheckBoxes();
        this->hideActionButtons();
        if (action == kActionsShowCards || action == kActionsDrawCards)
        {
            const Poker::gui::CTableGraphicsDataBase* drawing = this->graphicsData();
            const std::vector<std::int32_t>& hand = seat->cards.cards();
            // What is sent are positions in the seat's hand, not card values: with the first and
            // fourth cards selected, the list is 0 and 3. Without drawing data it stays empty.
            for (std::size_t i = 0; i < hand.size() && drawing != nullptr; ++i)
                if (drawing->isCardSelected(hand[i]))
                    cards.push_back(static_cast<std::int32_t>(i));
        }
        else if (action == kChinesePlay)
        {
            // The arrangement is read before the selection is cleared.
            cards = arrangedCardIndexes();
            this->m_selectedCards.clear();
        }
    }
    std::int64_t funds = 0;
    // The request carries the difference to the seat's present bet, not the total: an amount of
    // 300 with 100 already bet sends 200. If the subtraction overflows, 0 is sent.
    if (__builtin_sub_overflow(amount, seat->bet, &funds))
        funds = 0;
    // Copied before sending because state is a reference into the helper's data, which the request
    // may change. The time branch below needs the game and round the action was made in.
    const std::uint32_t gameId = state.gameId;
    const std::uint32_t round = state.roundN;
    sendPlayAction(action, funds, cards);
    // The turn is answered (a time-bank request leaves it open): its buttons stay away until
    // the room's next state, even when the room's reply comes first.
    if (action != kActionsTime)
        helper->markTurnAnswered();

    // From here on only the window changes. The wait box follows the action taken, so it ends up
    // checked even if the action did not start from the box itself.
    if (action == kActionsWaitBigBlind)
    {
        if (ITableDialogCommon::isLive(m_chkWaitBigBlind.get()) && !m_chkWaitBigBlind->isChecked())
            m_chkWaitBigBlind->setChecked(true, false);
        showWaitBigBlindHelp("dlg.table.label-wait-bb-help.on");
    }
    else if (action == kBigBlind)
    {
        // Once the big blind is posted there is nothing left to wait for, so the box and its help
        // text are hidden.
        if (ITableDialogCommon::isLive(m_chkWaitBigBlind.get()))
            ITableDialogCommon::windowOf(m_chkWaitBigBlind.get())->setVisible(false);
        if (ITableDialogCommon::isLive(m_lblWaitBigBlindHelp.get()))
            ITableDialogCommon::windowOf(m_lblWaitBigBlindHelp.get())->setVisible(false);
    }
    else if (action == kActionsDrawCards || action == kActionsStandPat)
    {
        // Drawing and standing pat both settle the draw, so the advance choice is cleared and does
        // not carry over.
        if (ITableDialogCommon::isLive(m_chkStandPat.get()))
            m_chkStandPat->setChecked(false, false);
    }
    else if (action == kActionsTime && stakeControls != nullptr)
    {
        // The turn stays open after a time request, so the entered amount is kept under its game
        // and round.
        stakeControls->rememberAmount(gameId, round);
    }
    Poker::gui::CForegroundQueue::instance().remove(form);
    return true;
}

// Says whether a Chinese arrangement may be played with cards still in hand. An empty hand always
// may. Otherwise more cards than the starting deal must be out, and either the leftovers fit the
// discard or the rows are full. With 5 dealt at the start, 1 discarded and 13 hole cards: 0 placed
// and 5 waiting fails, 7 placed and 1 waiting passes, 7 placed and 2 waiting fails.
bool ITableDialog::chinesePlayAllowed(const Poker::CGameParameters& game, std::size_t placed, std::size_t waiting)
{
    if (waiting == 0)
        return true;
    // Counts from the drawing data's rows: a few dozen cards at most.
    const std::int64_t rows = static_cast<std::int64_t>(std::min<std::size_t>(placed, 1000));
    const std::int64_t hand = static_cast<std::int64_t>(std::min<std::size_t>(waiting, 1000));
    return rows + hand > game.cardsDealtAtStart() && (hand <= game.cardsDiscarded() || rows >= game.holeCards());
}

// Runs later, from the question's handler, once the window is known to exist. Any answer but yes
// leaves the turn open and also drops the tick for not asking again.
template <typename B>
void CTableDialogImpl<B>::answerFoldQuestion(std::int32_t answer, bool dontAskAgain, bool automatic)
{
    if (answer != kFoldAnswerYes)
        return;
    // The question is asked only while the option is off.
    if (dontAskAgain)
    {
        // Both places are written: doPlayerAction reads the option object, so the setting alone
        // would not stop the question from coming back.
        Poker::cc::CSettings().setBool("DontConfirmFold", true);
        applicationOptions()->setDontConfirmFold(true);
    }
    const Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    // The answer may arrive after the turn has passed, so the turn is tested again. The fold then
    // goes through the offer check like any other action.
    if (helper != nullptr && helper->canClientAct())
        doPlayerAction(kActionsFold, false, automatic);
}

// Enables or disables a visible button by the state of the cards. It does not ask whether the room
// offers the action; doPlayerAction does that on the click. The time button is left untouched. In
// a draw game the draw button needs at least one selected card.
template <typename B>
void CTableDialogImpl<B>::updateActionButton(Poker::gui::IActionButton* button)
{
    // The cast gives null for a null button as well as for one that is no window, so the test
    // below covers both before button is used.
    auto* window = dynamic_cast<Poker::scl::IWindow*>(button);
    const Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    if (window == nullptr || !window->isValid() || window->isHidden() || helper == nullptr)
        return;
    const std::int32_t action = button->currentAction();
    if (action == kActionsTime)
        return;
    // Code 0 means the button carries no action at present.
    if (action == 0)
    {
        window->setEnabled(false);
        return;
    }
    const Poker::CGameParameters& game = helper->gameParameters();
    bool enabled = true;
    if (Poker::gui::CGameDataHelper::isChineseGameType(game.gameType()))
    {
        const auto* graphics = dynamic_cast<const Poker::gui::CTableGraphicsData*>(this->tableGraphicsData());
        // Without drawing data of the expected type the play button stays enabled. A negative
        // count is raised to 0 first, as converting it to an unsigned size would make it huge.
        enabled = action != kChinesePlay || graphics == nullptr ||
                  chinesePlayAllowed(game, static_cast<std::size_t>(std::max(0, graphics->placedCount())),
                                     graphics->rows[Poker::gui::CTableGraphicsData::kHandRow].size());
    }
    else if (game.isDrawGame() && action == kActionsDrawCards)
        enabled = this->graphicsData() != nullptr && this->graphicsData()->hasSelectedCards();
    window->setEnabled(enabled);
}

// The member templates are defined in this source file, so other sources can link to them only
// through these explicit instantiations. A new member template needs a line here, and a new window
// base needs its own use of the macro.
#define ZAD_INSTANTIATE_POKER_TABLE_ACTIONS(B)                                                                        \
    template void CTableDialogImpl<B>::sendPlayAction(std::int32_t, std::int64_t, const std::vector<std::int32_t>&); \
    template bool CTableDialogImpl<B>::doPlayerAction(std::int32_t, bool, bool);                                     \
    template void CTableDialogImpl<B>::answerFoldQuestion(std::int32_t, bool, bool);                                 \
    template void CTableDialogImpl<B>::updateActionButton(Poker::gui::IActionButton*);
ZAD_INSTANTIATE_POKER_TABLE_ACTIONS(CWidgetTableDialogCommon)
ZAD_INSTANTIATE_POKER_TABLE_ACTIONS(CQuickTableDialogCommon)
#undef ZAD_INSTANTIATE_POKER_TABLE_ACTIONS

}  // namespace Poker::forms
