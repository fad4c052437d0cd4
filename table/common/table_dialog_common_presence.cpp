// The client's own seat as the window keeps up with it: the back buttons while the client is
// away, the turn controls after every game-state step, the seat taken back after a reconnection
// and the default chair of tournament tables.

#include <cstdint>
#include <memory>
#include <string>

#include "app/manager/app_manager.h"
#include "base/log_levels.h"
#include "base/logging/call_guarded.h"
#include "base/logging/logger.h"
#include "datamodel/client_data_model.h"
#include "datamodel/server_cb.h"
#include "datamodel/tables_cache.h"
#include "gui/poker_panel.h"
#include "protocol/gamestate/base_seat.h"
#include "protocol/gamestate/client_game_state_base.h"
#include "protocol/gamestate/client_seat.h"
#include "protocol/records/table_info.h"
#include "scl/button.h"
#include "scl/form.h"
#include "scl/rich_edit.h"
#include "scl/window.h"
#include "table/common/table_dialog_common_impl.h"
#include "table/gamedata/game_data_helper_base.h"
#include "table/graphics/table_graphics_data_base.h"
#include "table/panels/chat/table_chat_panel.h"
#include "table/panels/chat/table_chat_selector_panel.h"

namespace Poker::forms
{

namespace
{

// The table sound of a seat that went away.
constexpr std::int32_t kAwaySound = 4;

// The window of a control that exists, is enabled and shows (it may take the focus).
Poker::scl::IWindow* focusableWindow(Poker::scl::CControlBitmap* control)
{
    if (!ITableDialogCommon::isLive(control))
        return nullptr;
    Poker::scl::IWindow* window = ITableDialogCommon::windowOf(control);
    return window->isEnabled() && !window->isHidden() ? window : nullptr;
}

bool hasFocus(Poker::scl::CControlBitmap* control)
{
    return ITableDialogCommon::isLive(control) && ITableDialogCommon::windowOf(control)->hasFocus();
}

void presenceSetShown(Poker::scl::CControlBitmap* control, bool shown)
{
    if (!ITableDialogCommon::isLive(control))
        return;
    Poker::scl::IWindow* window = ITableDialogCommon::windowOf(control);
    // A hidden window that should show, or a showing one that should hide, makes the two values
    // equal; in the other cases the window is already right and is left alone.
    if (window->isHidden() == shown)
        window->setVisible(shown);
}

}  // namespace

bool ITableDialogCommon::isServerConnected() const
{
    return m_serverRef && m_serverRef->isConnected();
}

std::uint32_t ITableDialogCommon::defaultTournamentSeatFor(std::uint32_t seatCount)
{
    // Seats count from zero, so a six-seat table gives the third chair and a nine-seat table the
    // fifth. Another size gives kNoSeat, and keepSeatRotation then has no default chair to turn
    // the client's seat to.
    switch (seatCount)
    {
        case 6:
            return 2;
        case 9:
            return 4;
        default:
            return kNoSeat;
    }
}

std::uint32_t ITableDialogCommon::defaultTournamentSeat() const
{
    const Poker::gui::CGameDataHelperBase* helper = gameData();
    // The size comes from the table record, not from the drawing; without game data there is no
    // default chair either.
    return helper != nullptr ? defaultTournamentSeatFor(helper->tableInfo().m_seats) : kNoSeat;
}

bool ITableDialogCommon::chatInputHasFocus() const
{
    // The first live panel of the class that fits the chat mode gives the answer, and the panels
    // after it are not asked. In selector mode a plain chat panel is passed over, and the other
    // way round.
    for (Poker::gui::IPokerPanel* panel : m_panels)
    {
        if (!Poker::gui::IPokerPanel::isAlive(panel))
            continue;
        if (m_chatSelectorMode)
        {
            if (const auto* selector = dynamic_cast<const ITableChatSelectorPanel*>(panel))
                return selector->inputHasFocus();
        }
        else if (const auto* chat = dynamic_cast<const ITableChatPanel*>(panel))
        {
            return chat->inputHasFocus();
        }
    }
    return false;
}

bool ITableDialogCommon::focusChatInput()
{
    // Picks the panel by the same rule as chatInputHasFocus. The result is that panel's own: if
    // its input refuses the focus, no further panel is tried.
    for (Poker::gui::IPokerPanel* panel : m_panels)
    {
        if (!Poker::gui::IPokerPanel::isAlive(panel))
            continue;
        if (m_chatSelectorMode)
        {
            if (auto* selector = dynamic_cast<ITableChatSelectorPanel*>(panel))
                return selector->focusInput();
        }
        else if (auto* chat = dynamic_cast<ITableChatPanel*>(panel))
        {
            return chat->focusInput();
        }
    }
    return false;
}

bool ITableDialogCommon::typingFocused() const
{
    // Asks the two editors first and walks through the panels only if neither has the focus.
    // updateTableControls needs this answer before it changes controls.
    return hasFocus(m_chatEdit.get()) || hasFocus(m_noteWindow.get()) || chatInputHasFocus();
}

void ITableDialogCommon::restoreTypingFocus()
{
    // The order is a priority: the chat edit comes before the note window, and the chat panel's
    // input is tried when neither can take the focus. A disabled or hidden editor is passed over.
    for (Poker::scl::CControlBitmap* editor :
         {static_cast<Poker::scl::CControlBitmap*>(m_chatEdit.get()), static_cast<Poker::scl::CControlBitmap*>(m_noteWindow.get())})
    {
        if (Poker::scl::IWindow* window = focusableWindow(editor))
        {
            window->setFocus();
            return;
        }
    }
    focusChatInput();
}

// Returns true when the client has no seat to come back to: no connection, no game state or no
// seat index. False means that the client has a seat, whether or not the buttons end up showing.
template <typename B>
bool CTableDialogCommonImpl<B>::updateCommonBackButtons()
{
    Poker::scl::IButton* back = m_btnBack.get();
    Poker::scl::IButton* anywhere = m_btnBackAnywhere.get();
    const Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    const Poker::CClientGameStateBase* state = helper != nullptr ? helper->gameState().get() : nullptr;
    if (!isServerConnected() || state == nullptr || state->clientIdx == kNoSeat)
    {
        presenceSetShown(back, false);
        presenceSetShown(anywhere, false);
        return true;
    }
    Poker::cdm::CClientDataModel* model = Poker::gui::IPokerDialog::sink().dataModel();
    // Once the client has asked to return, the buttons go at once, although the seat's flag still
    // says sitting out until a new state arrives. The request is looked up by table and entry, so
    // one for another entry does not count.
    const bool returning = model != nullptr && model->isTableEntryRequestPending(
                                                   kReturnFromAwayRequestType, tableKey(), helper->playerEntryIdx());
    // The seat index is the server's: one outside the seats is read as not away.
    const bool away = state->clientIdx < state->seats.size() &&
                      (state->seats[state->clientIdx].flags & Poker::CBaseSeat::kSittingOut) != 0;
    if (!away || returning)
    {
        presenceSetShown(back, false);
        presenceSetShown(anywhere, false);
        return false;
    }
    // The back button being hidden marks the moment the client goes away. Message boxes are closed
    // and the sound is played on that change; later calls find the button showing and skip the
    // block, so the sound is not repeated at each game-state step.
    if (isLive(back) && windowOf(back)->isHidden())
    {
        static_cast<Poker::scl::IForm*>(this)->closeMessageBoxes();
        updateSeatCheckBoxes();
        hideActionButtons();
        windowOf(back)->setVisible(true);
        if (this->getSound())
            this->playTableSound(kAwaySound);
    }
    // This button is looked at again on each call while the client is away, because table dialogs
    // may open or close without any change at this seat.
    if (isLive(anywhere))
    {
        const Poker::cc::CAppManager* app = appObject();
        presenceSetShown(anywhere, app != nullptr && app->hasOpenTableDialogs(false));
    }
    return false;
}

template <typename B>
void CTableDialogCommonImpl<B>::updateBackButtons()
{
    // The result is of no use here: updateTableControls goes on in the same way with or without a
    // seat.
    updateCommonBackButtons();
}

template <typename B>
void CTableDialogCommonImpl<B>::updateTableControls()
{
    Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    // Without a connection or a state there is nothing to act on, so the turn controls are hidden
    // and the method leaves before any automatic action could run.
    if (!isServerConnected() || helper == nullptr || helper->gameState() == nullptr)
    {
        showPreActionCheckBoxes(false);
        hideActionButtons();
        updateSeatCheckBoxes();
        updateBackButtons();
        return;
    }
    // Read before the controls are shown, hidden or moved, since those steps can take the focus
    // from an editor in which the client is typing.
    const bool typing = typingFocused();
    updateBackButtons();
    // When applySitOut reports true, the automatic action boxes are not refreshed in this pass.
    if (!applySitOut())
        UpdateAutoActionCheckboxes();
    // The automatic action may send the turn away and change the drawn state: each step asks
    // again.
    const bool performed = helper->canClientAct() && performAutoAction();
    updateSeatCheckBoxes();
    // Fetched again because the steps above may have replaced the game data or its state; the
    // earlier pointer must not be relied on from here.
    helper = Poker::gui::ITableDialogBase::gameData();
    const Poker::CClientGameStateBase* state = helper != nullptr ? helper->gameState().get() : nullptr;
    // A turn already answered by the automatic action gets no buttons, even if the state still
    // says that the client can act.
    if (state != nullptr && !performed && helper->canClientAct())
    {
        // The own seat is marked active when the state offers at least one action, not merely
        // because it is the client's turn.
        if (Poker::gui::CTableGraphicsDataBase* drawing = this->graphicsData())
            drawing->showOwnSeatActive = !state->available.empty();
        // Passing false lets a newly offered action play the turn sound.
        SetActionControls(false);
    }
    else
    {
        hideActionButtons();
    }
    this->expireRefreshClock();
    // Comes last, so that no later step of this method can take the focus away again.
    if (typing)
        restoreTypingFocus();
}

template <typename B>
void CTableDialogCommonImpl<B>::reclaimSeat()
{
    const Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    Poker::cdm::CClientDataModel* model = Poker::gui::IPokerDialog::sink().dataModel();
    // Losing the connection clears the mark of a sent request, so that one new request can go out
    // after the next reconnection.
    if (!isServerConnected() || helper == nullptr || model == nullptr)
    {
        m_reclaimAsked = false;
        return;
    }
    const std::uint32_t me = model->currentPlayerId();
    if (me == 0)
        return;
    std::shared_ptr<Poker::CClientGameStateBase> fresh;
    // The decision rests on a state loaded now, not on the one the helper already holds.
    if (!helper->loadGameState(fresh) || fresh == nullptr)
        return;
    // A known seat index means that the seat is the client's again, so a later loss may be asked
    // for anew.
    if (fresh->clientIdx != kNoSeat)
        m_reclaimAsked = false;
    // The search below runs just for a state that has seats but names none of them as the
    // client's.
    if (fresh->clientIdx != kNoSeat || fresh->seats.empty())
        return;
    const std::uint32_t entry = helper->playerEntryIdx();
    const std::size_t count = fresh->seats.size();
    for (std::size_t index = 0; index < count; ++index)
    {
        const Poker::CClientSeat& seat = fresh->seats[index];
        // The player's other entries at the table are theirs to take back.
        if (seat.id != me || seat.pei != entry)
            continue;
        // A seat that is no longer marked disconnected needs no request; clearing the mark allows
        // one if it drops out later.
        if ((seat.flags & Poker::CBaseSeat::kDisconnected) == 0)
            m_reclaimAsked = false;
        else if (!m_sitDownFailed && !m_reclaimAsked &&
                 !model->isTableEntryRequestPending(kSitDownRequestType, tableKey(), entry))
        {
            // Set before the request goes out, so that further calls do not send a second one
            // while the seat still reads as disconnected.
            m_reclaimAsked = true;
            model->requestSeatReconnect(tableKey(), entry, static_cast<std::int32_t>(index),
                                        model->tables().getTablePassword(tableKey()),
                                        static_cast<Poker::gui::IPokerDialog*>(this));
        }
        return;
    }
}

// The template members are defined in this source file, so they must be instantiated here for each
// base class the windows use. A new base needs its own line below, or its window will not link.
#define ZAD_TABLE_COMMON_PRESENCE(B)                                \
    template bool CTableDialogCommonImpl<B>::updateCommonBackButtons(); \
    template void CTableDialogCommonImpl<B>::updateBackButtons();      \
    template void CTableDialogCommonImpl<B>::updateTableControls();    \
    template void CTableDialogCommonImpl<B>::reclaimSeat();

ZAD_TABLE_COMMON_PRESENCE(Poker::gui::CTableDialogBaseImpl<Poker::gui::CWidgetPokerDialog>)
ZAD_TABLE_COMMON_PRESENCE(Poker::gui::CTableDialogBaseImpl<Poker::gui::CQuickPokerDialog>)
#undef ZAD_TABLE_COMMON_PRESENCE

}  // namespace Poker::forms
