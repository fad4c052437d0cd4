// The connection watch of the table window (timer 8364 and notifications 2 and 3) and the start
// of a new game or round (notifications 24 and 25).

#include <cstdint>
#include <memory>

#include "base/log_levels.h"
#include "base/logging/logger.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "datamodel/server_cb.h"
#include "protocol/gamestate/client_game_state_base.h"
#include "protocol/records/table_info.h"
#include "scl/timer.h"
#include "scl/window.h"
#include "services/settings.h"
#include "table/common/table_dialog_common_impl.h"
#include "table/gamedata/game_data_helper_base.h"
#include "table/gamedata/table_stat_processor.h"
#include "table/scene/table_quick_scene_base.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;
using Poker::cdm::CNotification;

// Compares the live link with m_serverConnected and m_serverDisconnected and replays a missed
// change through the same handlers that real notifications use. A handler that accepts the change
// flips both flags, so the next tick finds nothing to do. While both flags are false, neither
// branch runs.
template <typename B>
void CTableDialogCommonImpl<B>::onConnectionCheck()
{
    const Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    if (helper == nullptr)
        return;
    Poker::cdm::CServerCB* server = m_serverRef.get();
    const bool connected = server != nullptr && server->isConnected();
    const Poker::CTableInfoPermanent& table = helper->tableInfo();
    const auto logChange = [&](const char* text)
    {
        // Tested before the text is built, so a logger set above the info level costs no string
        // work.
        if (commonLogger().level() > zad::base::logging::kLevelInfo)
            return;
        const CStringUtf8 line = CStringUtf8(text) + CStringUtf8::fromUInt32(table.m_id);
        commonLogger().log(zad::base::logging::kLevelInfo, line.c_str());
    };
    // A change that reached this window without a notification is still seen within a tick.
    if (m_serverDisconnected && connected)
    {
        // The notification carries the two values that isOwnServerNotification compares: the
        // tournament id as object id and the server's tag. Without the tag the handler would turn
        // it down. At a table outside a tournament the id is 0 on both sides and still matches.
        CNotification local(Poker::cdm::NTConnected, table.m_tour);
        local.setTag(server->getTag());
        logChange("Reconnection detected by timer, table ID = ");
        onGameServerConnected(local);
        return;
    }
    if (m_serverConnected && !connected)
    {
        CNotification local(Poker::cdm::NTDisconnected, table.m_tour);
        if (server != nullptr)
            local.setTag(server->getTag());
        logChange("Disconnection detected by timer, table ID = ");
        onGameServerDisconnected(local);
    }
}

// Both server handlers ask this first. A true result also proves that the helper and m_serverRef
// are not null, which lets the handlers use them without further checks. A table whose id is still
// 0 accepts nothing.
template <typename B>
bool CTableDialogCommonImpl<B>::isOwnServerNotification(const CNotification& notification) const
{
    const Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    const Poker::cdm::CServerCB* server = m_serverRef.get();
    return server != nullptr && helper != nullptr && helper->tableInfo().m_id != 0 &&
           notification.tag().compare(server->getTag()) == 0 &&
           notification.objectId() == helper->tableInfo().m_tour;
}

// The link is asked again because the notification may be late: if the server has dropped in the
// meantime, the flags stay as they are. Expiring the refresh clock at the end lets the next
// updateCaption run its refresh without waiting for the interval.
template <typename B>
void CTableDialogCommonImpl<B>::onGameServerConnected(const CNotification& notification)
{
    if (!isOwnServerNotification(notification) || !m_serverRef->isConnected())
        return;
    m_serverConnected = true;
    m_serverDisconnected = false;
    this->hideInfoTip();
    const Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    Poker::cdm::CClientDataModel* model = Poker::gui::IPokerDialog::sink().dataModel();
    // A void pointer carries no type, so the address is fixed to the IPokerDialog base. With
    // several bases, a plain cast of this could give another address than the one used elsewhere
    // for the same window.
    void* const self = static_cast<Poker::gui::IPokerDialog*>(this);
    if (model != nullptr)
    {
        const Poker::CTableInfoPermanent& table = helper->tableInfo();
        model->requestSubscribeTable(table.m_id, helper->playerEntryIdx(),
                                     model->tables().getTablePermanent(table.m_id).m_name, self);
        if (table.m_tour != 0)
        {
            model->requestSubscribeTournament(table.m_tour, self, true);
            model->requestPlayerInTournamentStatus(table.m_tour, helper->playerEntryIdx(), self);
        }
    }
    this->expireRefreshClock();
}

// Leaves the state alone when there is no helper, no state or no seat to forget, so
// makeGameStateUnique is called only when something changes.
template <typename B>
void CTableDialogCommonImpl<B>::forgetOwnSeat()
{
    Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    // The seat is the server's to give back: the client no longer sits (a rummy table keeps it).
    if (helper != nullptr && !Poker::gui::CGameDataHelperBase::isRummyGameType(helper->tableInfo().m_gameType) &&
        helper->gameState() != nullptr && helper->gameState()->clientIdx != kNoSeat)
        helper->makeGameStateUnique()->forgetClientSeat();
}

// The order matters: the flags and the seat change first, so that updateTableControls and
// onGameStateChanged already see a client without a seat, except at a rummy table.
template <typename B>
void CTableDialogCommonImpl<B>::onGameServerDisconnected(const CNotification& notification)
{
    if (!isOwnServerNotification(notification) || m_serverRef->isConnected())
        return;
    m_serverConnected = false;
    m_serverDisconnected = true;
    this->stopTableTimer(kTableStateTimer);
    forgetOwnSeat();
    updateTableControls();
    this->expireRefreshClock();
    // No turn runs while the server is away: the countdown starts afresh with the next state.
    if (Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData())
    {
        helper->setTurnRemainingMs(0);
        helper->setTurnDurationMs(0);
        helper->startTurnClock();
    }
    Poker::gui::CTableQuickSceneBase* scene = this->scene();
    // A missing scene counts as one without animation, so the state change is then handled here at
    // once.
    if (scene == nullptr || !scene->animationRunning())
        onGameStateChanged();
    this->hideInfoTip();
    this->toggleInfoTip(this->getString("dlg.table.disconnected"));
    // Expired a second time, because a refresh run by one of the calls above would have restarted
    // the clock.
    this->expireRefreshClock();
}

// Refreshes the seats, records the game id and then splits by table kind: a tournament table
// updates its blinds and returns, and other tables go on to decide whether the table state timer
// runs.
template <typename B>
void CTableDialogCommonImpl<B>::onNewGameStarted(const CNotification& notification)
{
    (void)notification;
    Poker::gui::CGameDataHelperBase* helper = Poker::gui::ITableDialogBase::gameData();
    if (helper == nullptr)
        return;
    this->refreshSeats(true, true);
    // Without a state the id reads as 0, and a zero id leaves both the stored LastGameID and the
    // helper's last own game as they were.
    const std::uint32_t gameId = helper->gameState() != nullptr ? helper->gameState()->gameId : 0;
    if (gameId != 0)
    {
        Poker::cc::CSettings().setUInt("LastGameID", gameId);
        // With game 5012, a client taking part in the hand stores 5012 here, while one who only
        // watches stores 0. The setting above gets 5012 in both cases.
        helper->setLastOwnGameId(helper->isClientInCurrentHand(false) ? gameId : 0);
    }
    if (m_statProcessor != nullptr)
        m_statProcessor->refresh();
    const Poker::CTableInfoPermanent& table = helper->tableInfo();
    if (table.m_tour != 0)
    {
        updateTournamentBlindsBlock(true);
        return;
    }
    Poker::cdm::CClientDataModel* model = Poker::gui::IPokerDialog::sink().dataModel();
    const bool listed = model != nullptr && model->loginState().isLoggedIn() &&
                        model->tables().isPlayerSeated(table.m_id, model->currentPlayerId());
    if (!listed)
    {
        this->stopTableTimer(kTableStateTimer);
        return;
    }
    // Started once: a running timer keeps its rhythm.
    Poker::scl::IWindow* window = this->tableWindow();
    const Poker::scl::CTimer* running = window != nullptr ? window->timer(kTableStateTimer) : nullptr;
    if (running == nullptr || !running->isRunning())
        this->startTableTimer(kTableStateTimer, kTableStateMs, true);
}

// Clears the automatic actions so that a choice ticked in the previous round does not carry into
// this one.
template <typename B>
void CTableDialogCommonImpl<B>::onNewRoundStarted(const CNotification& notification)
{
    (void)notification;
    this->refreshSeats(false, false);
    clearAutoActionCheckboxes();
}

// The member bodies stand in this source file, so other files can link only to the instantiations
// made here. A member added above must be added to this list too. The macro takes one argument, so
// a base type with a comma in its template arguments would not fit.
#define ZAD_TABLE_COMMON_CONNECTION(B)                                                                   \
    template void CTableDialogCommonImpl<B>::onConnectionCheck();                                        \
    template bool CTableDialogCommonImpl<B>::isOwnServerNotification(const CNotification&) const;        \
    template void CTableDialogCommonImpl<B>::onGameServerConnected(const CNotification&);                \
    template void CTableDialogCommonImpl<B>::onGameServerDisconnected(const CNotification&);             \
    template void CTableDialogCommonImpl<B>::forgetOwnSeat();                                            \
    template void CTableDialogCommonImpl<B>::onNewGameStarted(const CNotification&);                     \
    template void CTableDialogCommonImpl<B>::onNewRoundStarted(const CNotification&);
ZAD_TABLE_COMMON_CONNECTION(Poker::gui::CTableDialogBaseImpl<Poker::gui::CWidgetPokerDialog>)
ZAD_TABLE_COMMON_CONNECTION(Poker::gui::CTableDialogBaseImpl<Poker::gui::CQuickPokerDialog>)
#undef ZAD_TABLE_COMMON_CONNECTION

}  // namespace Poker::forms
