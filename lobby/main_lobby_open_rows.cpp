// Opening the selected row of the lobby's lists, the keys that do it, the wait-list button and the
// Take Seat buttons of the player list.
#include "lobby/main_lobby.h"

#include <string>

#include "app/manager/app_manager.h"
#include "app/manager/table_window.h"
#include "base/logging/call_guarded.h"
#include "datamodel/client_data_model.h"
#include "datamodel/login_state.h"
#include "gui/poker_panel.h"
#include "lobby/pop_up_button_panel.h"
#include "services/table_window_key.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

// Return and Enter are separate codes here: onKeyPressed takes Return as it comes, but Enter needs
// the keypad bit set as well.
constexpr std::int32_t kKeyEscape = 0x01000000;
constexpr std::int32_t kKeyReturn = 0x01000004;
constexpr std::int32_t kKeyEnter = 0x01000005;
constexpr std::int32_t kKeypadModifier = 0x20000000;
// The mask is 0x02000000 + 0x04000000 + 0x08000000 + 0x10000000. The keypad bit, 0x20000000, lies
// outside it, so keypad Enter is not turned away as a key with a modifier held.
constexpr std::int32_t kHeldModifiers = 0x1E000000;  // Shift, Control, Alt, Meta
// Doubles as the failure value: seatFromTag returns it for a bad tag and takeSeatAtTable then
// opens the table without asking for a seat.
constexpr std::uint32_t kOpenRowsNoSeat = Poker::cc::CAppManager::kNoSeat;

// The cast gives null when the dialog services are absent or of another type, so callers test the
// result before use.
Poker::cc::CAppManager* openRowsAppManager()
{
    return dynamic_cast<Poker::cc::CAppManager*>(Poker::gui::IPokerDialog::appServices());
}

bool isFastFold(const Poker::CTableInfo& table)
{
    return (table.m_flags & Poker::CTableInfoPermanent::kFlagF) != 0;
}

// The seat a Take Seat tag names: a decimal number of at most three digits below the no-seat
// mark; anything else is no seat.
std::uint32_t seatFromTag(const CStringUtf8& tag)
{
    const std::string text = tag.c_str();
    // Three digits keep the sum at 999 or less, so the multiplication below cannot overflow.
    if (text.empty() || text.size() > 3)
        return kOpenRowsNoSeat;
    std::uint32_t seat = 0;
    for (const char c : text)
    {
        if (c < '0' || c > '9')
            return kOpenRowsNoSeat;
        // For "12" the value goes from 0 to 1 to 12. Leading zeros are accepted, so "07" names
        // seat 7, while "1a" has already been turned away.
        seat = seat * 10 + static_cast<std::uint32_t>(c - '0');
    }
    return seat < kOpenRowsNoSeat ? seat : kOpenRowsNoSeat;
}

// The result tells whether the panel is alive, not whether a pop-up was showing. A live panel
// without the pop-up interface also gives true.
bool hidePanelPopUp(Poker::gui::IPokerPanel* panel)
{
    if (panel == nullptr || !Poker::gui::IPokerPanel::isAlive(panel))
        return false;
    if (auto* popUp = dynamic_cast<IPopUpButtonPanel*>(panel))
        popUp->hideSelectionPanel();
    return true;
}

}  // namespace

// The grid's row number is used directly as an index into the table list, so openSelected deals
// with tournament modes before it calls this. The pointer refers to a record inside the list: copy
// the record before anything that may change the list.
const Poker::CTableInfo* CMainLobby::selectedTableRecord()
{
    if (!isListMode())
        return nullptr;
    Poker::scl::CGrid& grid = gridForMode(m_currentView);
    const std::int32_t row = grid.isValid() ? grid.selectedRow() : -1;
    // The grid and the list are checked separately, as the selected row may lie beyond the end of
    // the current view.
    if (row < 0 || static_cast<std::size_t>(row) >= m_tableList.view().size())
        return nullptr;
    return &m_tableList.at(static_cast<std::size_t>(row));
}

void CMainLobby::openSelected()
{
    if (!isListMode())
        return;
    Poker::scl::CGrid& grid = gridForMode(m_currentView);
    const std::int32_t row = grid.isValid() ? grid.selectedRow() : -1;
    if (row < 0)
        return;
    Poker::cc::CAppManager* app = openRowsAppManager();
    if (app == nullptr)
        return;
    if (isTournamentMode(m_currentView))
    {
        if (static_cast<std::size_t>(row) < m_tournamentList.view().size())
            app->openTournamentLobby(m_tournamentList.at(static_cast<std::size_t>(row)).m_id, 0);
        return;
    }
    const Poker::CTableInfo* table = selectedTableRecord();
    if (table == nullptr)
        return;
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    // Fast-fold tables need a login first. The whole method runs again afterwards, so it reads the
    // mode and the selection afresh instead of keeping the old record.
    if (isFastFold(*table) && (model == nullptr || !model->loginState().isLoggedIn()))
    {
        runLoggedIn([this] { openSelected(); });
        return;
    }
    // A copy: the opening may run loops of its own in which the list changes.
    const Poker::CTableInfo copy = *table;
    app->openTable(copy, 0, this, true);
}

// Keys with a held modifier, or pressed while the lobby is not the active form, go straight to the
// base class.
bool CMainLobby::onKeyPressed(std::int32_t key, std::int32_t modifiers, const CStringUtf8& text)
{
    if ((modifiers & kHeldModifiers) != 0 || !isActiveForm(false))
        return CWidgetPokerDialog::onKeyPressed(key, modifiers, text);
    if (key == kKeyReturn || (key == kKeyEnter && (modifiers & kKeypadModifier) != 0))
    {
        Poker::scl::CGrid& grid = gridForMode(m_currentView);
        // Without focus on the grid nothing opens, yet the key still counts as handled and does
        // not reach the base class.
        if (grid.isValid() && grid.hasFocus())
            zad::base::callGuarded("CMainLobby::openSelected", [this] { openSelected(); });
        return true;
    }
    if (key == kKeyEscape)
    {
        // Both results are stored before they are tested. Joining the calls in one condition could
        // skip the second and leave its pop-up open.
        const bool language = hidePanelPopUp(m_languageButtonPanel);
        const bool info = hidePanelPopUp(m_infoButtonPanel);
        // With neither panel alive Escape ends here. With at least one, the more menu is hidden
        // too and the base class still gets the key.
        if (!language && !info)
            return true;
        if (m_moreMenuPanel != nullptr && Poker::gui::IPokerPanel::isAlive(m_moreMenuPanel))
            m_moreMenuPanel->hidePanel(0);
    }
    return CWidgetPokerDialog::onKeyPressed(key, modifiers, text);
}

void CMainLobby::toggleWaitList()
{
    if (!isCashMode(m_currentView))
        return;
    const Poker::CTableInfo* table = selectedTableRecord();
    if (table == nullptr)
        return;
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    if (model == nullptr)
        return;
    if (!model->loginState().isLoggedIn())
    {
        // After the login the button click is replayed, so the mode, selection and password checks
        // run again on current data.
        runLoggedIn([this] { onClick(&m_btnWaitList); });
        return;
    }
    // The copy outlives changes to the list and is what the password callback captures below.
    const Poker::CTableInfo copy = *table;
    if ((copy.m_flags & Poker::CTableInfoPermanent::kFlagPrivate) == 0)
    {
        joinOrLeaveWaitList(copy, CStringUtf8());
        return;
    }
    // A password the data model kept for the table is used as it stands.
    const CStringUtf8 kept = model->tables().getTablePassword(copy.m_id);
    if (!kept.empty())
    {
        joinOrLeaveWaitList(copy, kept);
        return;
    }
    Poker::cc::CAppManager* app = openRowsAppManager();
    Poker::cc::ITableWindowServices* services = app != nullptr ? app->tableWindowServices() : nullptr;
    if (services == nullptr)
        return;
    // The dialog answers later; the lobby may be gone by then.
    services->askTablePassword(this, copy,
                               [this, copy](bool confirmed, const CStringUtf8& password)
                               {
                                   // A cancelled dialog leaves the wait list as it was. The
                                   // liveness test must come before the call, which uses the
                                   // lobby's members.
                                   if (confirmed && Poker::gui::IPokerDialog::isAlive(this))
                                       joinOrLeaveWaitList(copy, password);
                               });
}

// One entry point serves both directions: the data model's wait list at the moment of the call
// decides. The password goes with a join; a leave ignores it.
void CMainLobby::joinOrLeaveWaitList(const Poker::CTableInfo& table, const CStringUtf8& password)
{
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    if (model == nullptr)
        return;
    const std::uint32_t playerId = model->currentPlayerId();
    if (model->tables().isPlayerInWaitList(table.m_id, playerId))
        model->requestLeaveWaitList(table.m_id, static_cast<Poker::gui::IPokerDialog*>(this));
    else
        model->requestJoinWaitList(table.m_id, password, static_cast<Poker::gui::IPokerDialog*>(this));
}

void CMainLobby::takeSeatFromList(const CStringUtf8& tag)
{
    const Poker::CTableInfo* table = selectedTableRecord();
    if (table == nullptr || isFastFold(*table))
        return;
    // The id and seat are taken before the login and captured by value, so a selection that
    // changes meanwhile cannot redirect the request to another table.
    const std::uint32_t tableId = table->m_id;
    const std::uint32_t seat = seatFromTag(tag);
    runLoggedIn([this, tableId, seat] { takeSeatAtTable(tableId, seat); });
}

void CMainLobby::takeSeatAtTable(std::uint32_t tableId, std::uint32_t seatIndex)
{
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    Poker::cc::CAppManager* app = openRowsAppManager();
    if (model == nullptr || app == nullptr)
        return;
    const Poker::CTableInfo table = model->tables().getTableInfo(tableId);
    // The record is looked up again by id, and one that carries a different id means the table was
    // not found.
    if (table.m_id != tableId)
        return;
    app->openTable(table, 0, this, true);
    // The key must be built from the same fast-fold flag and entry 0 as the window just opened, or
    // the lookup misses it.
    const CStringUtf8 key = Poker::gui::makeTableWindowKey(isFastFold(table), tableId, false, 0);
    auto* window = dynamic_cast<Poker::cc::ITableWindow*>(app->findPokerDialog(key, true));
    // A tag that named no seat ends here, with the table already opened.
    if (window == nullptr || seatIndex == kOpenRowsNoSeat)
        return;
    for (const Poker::CTablePlayerInfo& player : model->tables().getTablePlayerList(tableId))
    {
        // An occupied seat is not requested: with seat 4 chosen and a player listed at index 4,
        // the window stays open and no takeSeat call follows.
        if (player.m_seatIdx == seatIndex)
            return;
    }
    window->takeSeat(seatIndex, 0);
}

}  // namespace Poker::forms
