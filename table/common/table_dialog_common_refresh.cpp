// The action buttons of the client's turn as the common table window lays them out (the rummy
// window keeps this version; the poker window has its own).

#include <algorithm>
#include <climits>
#include <set>
#include <cstdint>
#include <memory>
#include <vector>

#include <QString>

#include "app/core_app_manager.h"
#include "base/clock.h"
#include "base/logging/call_guarded.h"
#include "config/core/value_text_converter.h"
#include "config/core/value_text_converters.h"
#include "config/mini_config.h"
#include "datamodel/client_data_model.h"
#include "gui/action_button.h"
#include "gui/foreground_queue.h"
#include "protocol/gamestate/base_seat.h"
#include "protocol/gamestate/client_game_state_base.h"
#include "protocol/records/table_info.h"
#include "scl/button.h"
#include "scl/form.h"
#include "scl/static.h"
#include "scl/window.h"
#include "table/common/table_dialog_common_impl.h"
#include "table/dialogs/anti_bot_code_dialog.h"
#include "table/gamedata/game_data_helper_base.h"
#include "table/graphics/table_graphics_data_base.h"
#include "table/scene/table_quick_scene_base.h"

namespace Poker::forms
{

namespace
{

using zad::base::CStringUtf8;

// The PlayEx request: while it is pending the buttons stay as they are.
constexpr std::uint32_t kPlayExRequest = 307;
constexpr std::int32_t kTurnSound = 8;
// A player in a hand this long without the turn is asked for the anti-bot code.
constexpr std::int64_t kAntiBotWatchSeconds = 60;
// The pause of the rabbit-hunting break, and the client seat's second flag that lets it hunt.
constexpr std::int32_t kRabbitHuntingBreak = 'r';
constexpr std::uint32_t kSeatMayHunt = 0x10;
constexpr std::uint32_t kRabbitHuntingTableFlag = 0x20000;

// Set once a code was accepted in this process: the check never runs again.
bool g_antiBotCodeAccepted = false;

// Captions compare in lower case; a button may give its caption back without the final line
// feed.
QString lowerText(const CStringUtf8& text)
{
    // Turns both "Fold\n" and "fold" into "fold", so a difference in case or in final line feeds
    // is not taken for a new action.
    QString out = QString::fromUtf8(text.c_str(), static_cast<int>(text.size())).toLower();
    while (out.endsWith(QLatin1Char('\n')))
        out.chop(1);
    return out;
}

}  // namespace

// Gives each offered action a free button that can perform it, then hides the buttons left over.
// The sound and the call for attention depend on whether this pass changed what is shown, so
// repeated refreshes of the same turn stay quiet.
template <typename B>
void CTableDialogCommonImpl<B>::SetActionControls(bool silent)
{
    const Poker::gui::CGameDataHelperBase* data = Poker::gui::ITableDialogBase::gameData();
    if (data == nullptr)
        return;
    Poker::cdm::CClientDataModel* model = data->dataModel();
    // The request is looked up for this table and this entry, so one pending elsewhere does not
    // hold these buttons.
    if (model != nullptr &&
        model->isTableEntryRequestPending(kPlayExRequest, data->tableInfo().m_id, data->playerEntryIdx()))
        return;

    // Three views of one button, gathered once to save repeated casts. The pointers do not own
    // anything; m_actionButtons does.
    struct CSlot
    {
        Poker::gui::IActionButton* action;
        Poker::scl::IButton* button;
        Poker::scl::IWindow* window;
    };
    // Starts with the usable buttons and shrinks as actions are placed, so what remains at the end
    // is what has to be hidden.
    std::vector<CSlot> idle;
    for (const std::unique_ptr<Poker::gui::IActionButton>& action : m_actionButtons)
    {
        auto* button = dynamic_cast<Poker::scl::IButton*>(action.get());
        Poker::scl::IWindow* window = button != nullptr ? button->buttonWindow() : nullptr;
        if (window == nullptr || !window->isValid())
            continue;
        window->setTag(CStringUtf8());
        idle.push_back({action.get(), button, window});
    }

    bool changed = false;
    bool used = false;
    const Poker::CClientGameStateBase* state = data->gameState().get();
    // Without a state no action is placed, and the buttons are hidden further down.
    if (state != nullptr)
    {
        for (const std::int32_t offered : state->available)
        {
            // The first free button that can perform the action is taken, so both the order of the
            // offers and the order of the buttons matter. If two offers fit the same single
            // button, the first gets it and the second is dropped.
            auto slot = std::find_if(idle.begin(), idle.end(),
                                     [&](const CSlot& s) { return s.action->hasAction(offered); });
            if (slot == idle.end())
                continue;
            // Copied before the erase, which makes the iterator invalid.
            const CSlot taken = *slot;
            idle.erase(slot);
            used = true;
            CStringUtf8 caption = Poker::scl::escapeMnemonics(::PlayerAction.item(offered).text);
            // A caption without a line feed gets one at its end: "Check" becomes "Check\n", while
            // a text that already has two lines stays as it is.
            if (caption.find(CStringUtf8("\n")) == nullptr)
                caption += "\n";
            // The old caption, action and visibility have to be read before they are overwritten
            // below, since comparing them is what detects a change.
            CStringUtf8 shown;
            taken.window->getText(shown);
            const std::int32_t before = taken.action->currentAction();
            if (lowerText(shown) != lowerText(caption) || before != offered || taken.window->isHidden())
                changed = true;
            taken.action->setCurrentAction(offered);
            taken.window->setText(caption);
            taken.window->showWindow(true);
            if (m_hideTabsOnAction)
                this->onTabButtonClicked(-1);
        }
    }

    auto* form = static_cast<Poker::scl::IForm*>(this);
    // A button that merely disappears does not count as a change; a new caption, a new action or a
    // button that was hidden does.
    if (changed)
    {
        // The silent argument mutes the sound alone; the window may still be queued or flashed.
        if (this->getSound() && !silent)
            this->playTableSound(kTurnSound);
        // An enabled window whose table opens by itself waits in the queue to come forward.
        // Otherwise it flashes, unless it is already the active one.
        if (static_cast<Poker::scl::IWindow*>(this)->isEnabled() && this->getAutoOpenTable())
            Poker::gui::CForegroundQueue::instance().push(form);
        else if (!form->isActiveForm(false))
            form->flash(true);
    }
    // Resetting the action keeps findActionButtonByAction from finding a hidden button by an
    // action of an earlier turn.
    for (const CSlot& slot : idle)
    {
        slot.window->showWindow(false);
        slot.action->setCurrentAction(0);
    }
    // With no action placed, the pre-action boxes and the layout are left as they were.
    if (!used)
        return;
    // The boxes for choosing an action in advance give way to the real action buttons.
    showPreActionCheckBoxes(false);
    if (!form->isLocked())
    {
        layoutActionButtons();
        return;
    }
    // The form lays its controls out when it is unlocked: the rows follow afterwards.
    this->postDeferredCall([this] { layoutActionButtons(); }, true);
}

bool ITableDialogCommon::antiBotCodeAccepted() noexcept
{
    return g_antiBotCodeAccepted;
}

void ITableDialogCommon::setAntiBotCodeAccepted(bool accepted) noexcept
{
    // The flag belongs to the process, so setting it stops the check in the other table windows
    // too, and clearing it lets them ask again.
    g_antiBotCodeAccepted = accepted;
}

template <typename B>
void CTableDialogCommonImpl<B>::onGameStateChanged()
{
    // Refreshes the controls without redrawing the table.
    onGameStateChanged(false, false);
}

template <typename B>
void CTableDialogCommonImpl<B>::onGameStateChanged(bool redraw, bool gameStarted)
{
    const Poker::gui::CGameDataHelperBase* data = Poker::gui::ITableDialogBase::gameData();
    const Poker::CClientGameStateBase* state = data != nullptr ? data->gameState().get() : nullptr;
    // Runs before the redraw, so that the seats are already turned when the new state is drawn.
    if (state != nullptr)
        keepSeatRotation(*state);
    UpdateAutoActionCheckboxes();
    updateSeatCheckBoxes();
    updateStandUpButton();
    if (redraw)
        B::onDrawingGameStateChanged(gameStarted);
    // The redraw may have replaced the game data (a seat count that no longer matches).
    data = Poker::gui::ITableDialogBase::gameData();
    state = data != nullptr ? data->gameState().get() : nullptr;

    bool playing = state != nullptr && data->isClientInHand(*state, true);
    if (playing)
    {
        // In the hand strictly: not folded either.
        playing = (state->seats[state->clientIdx].flags & Poker::CBaseSeat::kFolded) == 0;
    }
    auto* form = static_cast<Poker::scl::IForm*>(this);
    if (playing)
    {
        watchAntiBot();
        dropStaleSelectedCards(*state);
    }
    else
    {
        // Once the client is out of the hand, the window no longer needs attention: it leaves the
        // queue and stops the flashing that SetActionControls may have started.
        Poker::gui::CForegroundQueue::instance().remove(form);
        form->flash(false);
        if (Poker::gui::CTableGraphicsDataBase* drawing = this->graphicsData())
            drawing->clearSelectedCards();
    }
    if (data != nullptr && data->tableInfo().m_tour != 0)
        updateSharePrizeLabels();
    // Called whether or not the client is still in the hand, since the button belongs to a pause
    // of the table and has to be hidden again afterwards.
    if (state != nullptr)
        updateRabbitHuntingButton(*state);
}

template <typename B>
void CTableDialogCommonImpl<B>::dropStaleSelectedCards(const Poker::CClientGameStateBase& drawn)
{
    Poker::gui::CTableGraphicsDataBase* drawing = this->graphicsData();
    if (drawing == nullptr)
        return;
    // When no hand is being played, no selection can be valid, so the cards need not be compared.
    if (isNotPlayingState())
    {
        drawing->clearSelectedCards();
        return;
    }
    const std::set<std::int32_t>& selected = drawing->selectedCardsSet();
    if (selected.empty() || drawn.clientIdx >= drawn.seats.size())
        return;
    const std::vector<std::int32_t>& own = drawn.seats[drawn.clientIdx].cards.cards();
    // The cards to keep are copied out first: the selection is read through a reference, and
    // clearing it would lose them.
    std::vector<std::int32_t> kept;
    for (const std::int32_t card : selected)
    {
        if (std::find(own.begin(), own.end(), card) != own.end())
            kept.push_back(card);
    }
    // The kept cards are a part of the selection, so an equal count means that none was stale, and
    // the drawing is left alone. With 5, 12 and 30 selected and 12 gone from the hand, two of
    // three remain: the selection is cleared, then 5 and 30 are selected again.
    if (kept.size() == selected.size())
        return;
    drawing->clearSelectedCards();
    for (const std::int32_t card : kept)
        drawing->selectCard(card);
}

// Chooses the turn of the seats when the client sits down, then leaves it alone until the client
// has no seat, so that a rotation made by hand is not undone by the next state.
template <typename B>
void CTableDialogCommonImpl<B>::keepSeatRotation(const Poker::CClientGameStateBase& state)
{
    Poker::gui::CTableGraphicsDataBase* drawing = this->graphicsData();
    // A skin that fixes the client's chair turns the seats itself.
    if (drawing == nullptr || drawing->clientSeatId >= 0)
        return;
    const std::int64_t count = drawing->seatCount();
    if (count <= 0)
        return;
    // The remainder of a negative number is negative in C++, hence the added count. For nine seats
    // a shift of -5 becomes 4, and 13 becomes 4 as well.
    auto wrap = [count](std::int64_t shift) { return static_cast<std::int32_t>(((shift % count) + count) % count); };
    const Poker::gui::CTableQuickSceneBase* scene = this->scene();
    // A shift the scene has yet to carry out counts as the current one, with INT_MIN meaning that
    // there is none. Comparing with the drawn shift instead could order the same turn again.
    const int pending = scene != nullptr ? scene->pendingSeatShift() : INT_MIN;
    const std::int32_t current = wrap(pending != INT_MIN ? pending : drawing->seatShift);
    const bool seated = state.clientIdx < state.seats.size() && state.clientIdx < static_cast<std::uint64_t>(count);
    std::int32_t shift = 0;
    // Giving up the seat allows a new choice at the next one; the shift stays 0, so the table goes
    // back to its plain order.
    if (!seated)
        m_seatRotationChosen = false;
    else if (m_seatRotationChosen)
        return;
    else
    {
        const Poker::gui::CGameDataHelperBase* data = Poker::gui::ITableDialogBase::gameData();
        const Poker::cc::CCoreAppManager* app = this->appManager();
        // The favourite chair is stored by table size. Without an application there is no
        // favourite, and a tournament table may still fall back to its default below.
        std::uint32_t chair = app != nullptr ? app->favoriteSeats().seatFor(static_cast<std::int32_t>(count))
                                             : kNoSeat;
        // The favourite comes first and the tournament default replaces it just when it does not
        // fit. For chair 4, client seat 7 and nine seats, the shift is -3, wrapped to 6: seat 7
        // then lands on 13, which is chair 4.
        if (chair >= count && data != nullptr && data->tableInfo().m_tour != 0)
            chair = defaultTournamentSeat();
        // A chair the table does not have (an old setting) is no chair.
        if (chair < count)
            shift = wrap(static_cast<std::int64_t>(chair) - static_cast<std::int64_t>(state.clientIdx));
    }
    // Nothing has to turn. The choice is not marked as made here, so it is worked out again at the
    // next state.
    if (shift == current)
        return;
    this->setSeatShift(shift, true);
    if (seated)
        m_seatRotationChosen = true;
}

// Turns the table so that the client's own seat appears at the given chair. It needs a drawn state
// in which the client is seated, and a skin that does not fix the chair itself.
template <typename B>
void CTableDialogCommonImpl<B>::rotateSeatsTo(std::uint32_t seat)
{
    Poker::gui::CTableGraphicsDataBase* drawing = this->graphicsData();
    const Poker::CClientGameStateBase* state = this->drawnState();
    if (drawing == nullptr || state == nullptr || drawing->clientSeatId >= 0)
        return;
    const std::int64_t count = drawing->seatCount();
    if (state->clientIdx >= state->seats.size() || state->clientIdx >= count || seat >= count)
        return;
    // Marks the rotation as chosen, which keeps the next keepSeatRotation from replacing it with
    // the favourite or default chair.
    m_seatRotationChosen = true;
    // The shift may be negative: chair 1 for client seat 5 gives -4. keepSeatRotation wraps the
    // value when it compares shifts.
    this->setSeatShift(static_cast<std::int32_t>(static_cast<std::int64_t>(seat) - state->clientIdx), true);
    updateSeatCheckBoxes();
}

bool rabbitHuntingShown(const Poker::CClientGameStateBase& loaded, const CRabbitHuntingOffer& offer)
{
    // These conditions come before any right to hunt: a seated client, the matching pause, and a
    // desk that does not have its rh mark set.
    if (!offer.clientSeated || loaded.tablePauseType != kRabbitHuntingBreak || loaded.desk.rh())
        return false;
    // The right given to the seat is enough by itself; neither the table flag nor a price is
    // looked at.
    if (loaded.clientIdx < loaded.seats.size() && (loaded.seats[loaded.clientIdx].flags2 & kSeatMayHunt) != 0)
        return true;
    // Without that right the table must offer it, at a price or through a chosen product. A price
    // of 0 counts as a price; with -1 both the product and fast purchasing are needed.
    return (offer.tableFlags & kRabbitHuntingTableFlag) != 0 &&
           (offer.price >= 0 || (offer.productChosen && offer.fastPurchasing));
}

template <typename B>
void CTableDialogCommonImpl<B>::updateRabbitHuntingButton(const Poker::CClientGameStateBase& drawn)
{
    Poker::scl::IWindow* button = windowOf(m_btnRabbitHunting.get());
    const Poker::gui::CGameDataHelperBase* data = Poker::gui::ITableDialogBase::gameData();
    if (button == nullptr || !button->isValid() || data == nullptr)
        return;
    // The pause and the seat's rights are read from a newly loaded state, while being seated is
    // judged by the state on display. If loading fails, the button keeps its present look.
    std::shared_ptr<Poker::CClientGameStateBase> loaded;
    if (!data->loadGameState(loaded) || loaded == nullptr)
        return;
    CRabbitHuntingOffer offer;
    offer.clientSeated = drawn.clientIdx < drawn.seats.size();
    offer.tableFlags = data->tableInfo().m_flags;
    offer.price = data->tableInfo().m_rabbitHuntingPrice;
    offer.productChosen = hasRabbitHuntingProduct();
    Poker::cdm::CClientDataModel* model = data->dataModel();
    // Without a data model fast purchasing counts as off, so a negative price then hides the
    // button unless the seat itself has the right.
    offer.fastPurchasing = model != nullptr && model->miniConfig().values().UseRabbitHuntingFastPurchasing;
    const bool shown = rabbitHuntingShown(*loaded, offer);
    if (button->isHidden() == shown)
        button->showWindow(shown);
}

template <typename B>
void CTableDialogCommonImpl<B>::watchAntiBot()
{
    const std::int64_t now = zad::base::clock::monotonicMs();
    // A value below 1 means that the watch has not started. The first call in a hand starts it and
    // checks nothing; showAntiBotCode sets it back to 0 for a new start.
    if (m_antiBotClock < 1)
    {
        m_antiBotClock = now;
        return;
    }
    if (g_antiBotCodeAccepted || CAntiBotCodeDialog::isAnyOpen() || m_antiBotAttempts <= 0)
        return;
    const Poker::gui::CGameDataHelperBase* data = Poker::gui::ITableDialogBase::gameData();
    // Whole seconds are compared: 59999 ms counts as 59 and waits, 60000 ms is enough. While the
    // client can act the question is put off, so that it does not cover a decision.
    if ((now - m_antiBotClock) / 1000 < kAntiBotWatchSeconds || data == nullptr || data->canClientAct())
        return;
    Poker::cdm::CClientDataModel* model = data->dataModel();
    if (model != nullptr && model->miniConfig().values().AntibotEnabled)
    {
        // Copied because the member is set to zero below, before the deferred call gets to run.
        const std::int32_t attempts = m_antiBotAttempts;
        this->postDeferredCall([this, attempts] { showAntiBotCode(attempts); }, true);
    }
    // Zero keeps later states from queueing a second dialog while one is on its way. It is also
    // set when the check is switched off or there is no model, which ends the watch until
    // something restores the attempts.
    m_antiBotAttempts = 0;
}

template <typename B>
void CTableDialogCommonImpl<B>::showAntiBotCode(std::int32_t attempts)
{
    const Poker::gui::CGameDataHelperBase* data = Poker::gui::ITableDialogBase::gameData();
    if (data == nullptr)
        return;
    auto* form = static_cast<Poker::scl::IForm*>(this);
    form->flash(true);
    // The last argument is the number of attempts already used up, so it is 0 while the full
    // number is still left.
    std::unique_ptr<CAntiBotCodeDialog> dialog =
        CAntiBotCodeDialog::create(B::kind(), data->dataModel(), this->sink().pump(), this, this->holder(),
                                   data->tableInfo().m_id, data->playerEntryIdx(), kAntiBotAttempts - attempts);
    if (dialog == nullptr)
        return;
    // The modal run lets the table window close meanwhile: the token says whether it still lives.
    const std::shared_ptr<bool> alive = m_antiBotAlive.flag;
    const std::int32_t result = dialog->run(form);
    // The dialog is destroyed before the check, because it is a local object and must go in either
    // case. Past the check members are used, so the order of these lines matters.
    dialog.reset();
    if (!*alive)
        return;
    if (result == CAntiBotCodeDialog::kCodeAccepted)
    {
        m_antiBotAttempts = 0;
        // Accepted once, the code counts for the other table windows of the process as well.
        g_antiBotCodeAccepted = true;
    }
    else
        m_antiBotAttempts = attempts - 1;
    // The next call of watchAntiBot starts a full new waiting time instead of asking again at
    // once.
    m_antiBotClock = 0;
}

// Lists the template members defined in this source file; one added here and used from another
// source needs its line too, or the link fails.
#define ZAD_TABLE_COMMON_REFRESH(B)                                       \
    template void CTableDialogCommonImpl<B>::SetActionControls(bool);    \
    template void CTableDialogCommonImpl<B>::onGameStateChanged();       \
    template void CTableDialogCommonImpl<B>::onGameStateChanged(bool, bool); \
    template void CTableDialogCommonImpl<B>::dropStaleSelectedCards(const Poker::CClientGameStateBase&); \
    template void CTableDialogCommonImpl<B>::keepSeatRotation(const Poker::CClientGameStateBase&); \
    template void CTableDialogCommonImpl<B>::rotateSeatsTo(std::uint32_t); \
    template void CTableDialogCommonImpl<B>::updateRabbitHuntingButton(const Poker::CClientGameStateBase&); \
    template void CTableDialogCommonImpl<B>::watchAntiBot();             \
    template void CTableDialogCommonImpl<B>::showAntiBotCode(std::int32_t);

ZAD_TABLE_COMMON_REFRESH(Poker::gui::CTableDialogBaseImpl<Poker::gui::CWidgetPokerDialog>)
ZAD_TABLE_COMMON_REFRESH(Poker::gui::CTableDialogBaseImpl<Poker::gui::CQuickPokerDialog>)
#undef ZAD_TABLE_COMMON_REFRESH

}  // namespace Poker::forms
