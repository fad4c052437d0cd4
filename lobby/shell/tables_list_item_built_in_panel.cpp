/*
 * Shows the actions of a lobby table row as skin buttons, decides from the table's record and the
 * player's place there which of them apply, and turns a press into an action on m_currentTableId.
 * Both the row's text and the row's clicks go through visibleButtons, which first refreshes the
 * buttons for that row's table, so one panel can serve many rows. A press is posted as a deferred
 * call. Play and the wait list pass ensureLoggedIn first, and the login and password paths test
 * isAlive before they touch the panel again.
 */
#include "lobby/shell/tables_list_item_built_in_panel.h"

#include <utility>

#include "app/manager/app_manager.h"
#include "app/manager/table_window.h"
#include "app/ui_idiom.h"
#include "base/logging/call_guarded.h"
#include "base/str_format.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "datamodel/server_ref.h"
#include "datamodel/tables_cache.h"
#include "gui/res_loader.h"
#include "lobby/shell/list_item_panel_support.h"
#include "protocol/records/table_info.h"
#include "scl/widget_button.h"
#include "services/table_window_key.h"
#include "table/dialogs/password_dialog.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

// Shown after set-up unless the node says "visible" "false".
constexpr std::uint32_t kTablesListItemBuiltInPanelButtonFlags = 0x4B;

// The path is a suffix below the panel's own node, and the id is what onClick switches on, so each
// id must differ from the others.
struct TablesListItemBuiltInPanelButtonNode
{
    const char* node;
    std::int32_t id;
    const char* textKey;
};

constexpr TablesListItemBuiltInPanelButtonNode kPlay{"/btn-play", CTablesListItemBuiltInPanel::kPlayId, "dlg.tables-list-built-in-panel.btn-play"};
constexpr TablesListItemBuiltInPanelButtonNode kJoin{"/btn-join-wait-list", CTablesListItemBuiltInPanel::kJoinWaitListId,
                           "dlg.tables-list-built-in-panel.btn-join-wait-list"};
constexpr TablesListItemBuiltInPanelButtonNode kLeave{"/btn-leave-wait-list", CTablesListItemBuiltInPanel::kLeaveWaitListId,
                            "dlg.tables-list-built-in-panel.btn-leave-wait-list"};
constexpr TablesListItemBuiltInPanelButtonNode kWatch{"/btn-watch", CTablesListItemBuiltInPanel::kWatchId,
                            "dlg.tables-list-built-in-panel.btn-watch"};
constexpr TablesListItemBuiltInPanelButtonNode kFavorite{"/btn-favorite", CTablesListItemBuiltInPanel::kFavoriteId,
                               "dlg.tables-list-built-in-panel.btn-favorite"};

// The isValid test lets refreshButtons treat all five buttons alike, even when the skin gives some
// of them no node.
void applyState(Poker::scl::CWidgetButton& button, bool visible, bool enabled)
{
    if (!button.isValid())
        return;
    button.showWindow(visible);
    button.setEnabled(enabled);
}

}  // namespace

// The buttons are created here and stay for the panel's life, so their pointers can be used
// without a null test. Whether a button can be shown is settled later, in setupControls.
CTablesListItemBuiltInPanel::CTablesListItemBuiltInPanel(Poker::cdm::CClientDataModel* model,
                                                         Poker::cc::INotificationFeed* pump,
                                                         Poker::gui::CPokerDialogsHolder* holder,
                                                         const CStringUtf8& node, std::uint32_t tableId,
                                                         RowSelection rowSelection)
    : CWidgetPokerPanel(model, pump, holder, true),
      m_node(node),
      m_currentTableId(tableId),
      m_rowSelection(std::move(rowSelection)),
      m_play(std::make_unique<Poker::scl::CWidgetButton>(this, false, false)),
      m_join(std::make_unique<Poker::scl::CWidgetButton>(this, false, false)),
      m_leave(std::make_unique<Poker::scl::CWidgetButton>(this, false, false)),
      m_watch(std::make_unique<Poker::scl::CWidgetButton>(this, false, false)),
      m_favorite(std::make_unique<Poker::scl::CWidgetButton>(this, false, false))
{
}

// Defined here because the header only forward-declares CWidgetButton, and unique_ptr needs the
// complete type to delete it.
CTablesListItemBuiltInPanel::~CTablesListItemBuiltInPanel() = default;

CStringUtf8 CTablesListItemBuiltInPanel::getSkinNodeName() const
{
    if (!m_node.empty())
        return m_node;
    return Poker::cc::isPhoneIdiom() ? "/tables_list_builtin_panel_xphone" : "/tables_list_builtin_panel";
}

CStringUtf8 CTablesListItemBuiltInPanel::getDialogId() const
{
    // The id follows m_currentTableId, so it changes when clickAt moves the panel to another row.
    // Node "/tables_list_builtin_panel" with table 42 gives "/tables_list_builtin_panel_42".
    return zad::base::strFormat<CStringUtf8, unsigned>("%1_%2", getSkinNodeName(), m_currentTableId);
}

CStringUtf8 CTablesListItemBuiltInPanel::delimiterTextKey() const
{
    return "dlg.tables-list-built-in-panel.delimiter";
}

void CTablesListItemBuiltInPanel::initDialog()
{
    {
        // The inner braces end the hold before refreshButtons runs, so it covers the base set-up
        // alone.
        CHolderFlagHold hold(holder());
        CWidgetPokerPanel::initDialog();
    }
    refreshButtons(nullptr);
}

void CTablesListItemBuiltInPanel::close(std::int32_t result)
{
    // The hold lasts until the base close has returned.
    CHolderFlagHold hold(holder());
    CWidgetPokerPanel::close(result);
}

void CTablesListItemBuiltInPanel::setupControls()
{
    CWidgetPokerPanel::setupControls();
    const CStringUtf8 node = getSkinNodeName();
    Poker::gui::CResLoader& loader = getResLoader();
    const std::pair<const TablesListItemBuiltInPanelButtonNode*, Poker::scl::CWidgetButton*> buttons[] = {
        {&kPlay, m_play.get()}, {&kJoin, m_join.get()}, {&kLeave, m_leave.get()},
        {&kWatch, m_watch.get()}, {&kFavorite, m_favorite.get()}};
    for (const auto& [entry, button] : buttons)
    {
        // A skin may leave out any of the buttons; such a button gets no properties here.
        if (!controlHasSkinNode(entry->node, button))
            continue;
        loader.applyButtonProperties(this, entry->id, node + entry->node, kTablesListItemBuiltInPanelButtonFlags, getString(entry->textKey), *button,
                                     CStringUtf8(), true);
    }
}

// Sets visibility, enabling and the favourite mark from one record. A record passed in wins over
// the cache, so the words match the row that is being drawn or clicked.
void CTablesListItemBuiltInPanel::refreshButtons(const Poker::CTableInfo* table)
{
    // With neither a record nor a table id there is nothing to describe, so all words are hidden
    // before the model is asked.
    if (table == nullptr && m_currentTableId == 0)
    {
        for (Poker::scl::CWidgetButton* button : {m_play.get(), m_join.get(), m_leave.get(), m_watch.get(), m_favorite.get()})
            applyState(*button, false, false);
        m_favorite->setSelected(false);
        return;
    }
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    // Without a model a passed record still decides the seats and the flags, while the questions
    // about the player keep the answer false.
    Poker::CTableInfo record = table != nullptr ? *table : Poker::CTableInfo();
    bool seated = false;
    bool inWaitList = false;
    bool pending = false;
    if (model != nullptr)
    {
        if (table == nullptr)
            record = model->tables().getTableInfo(m_currentTableId);
        const std::uint32_t player = model->playerState().getPlayerId();
        seated = model->tables().isPlayerSeated(record.m_id, player);
        // Being seated rules out the wait list, so a seated player is offered play and not leave.
        inWaitList = !seated && model->tables().isPlayerInWaitList(record.m_id, player);
        pending = model->isRequestPending(kJoinWaitListRequest, 0);
    }
    // Seat counts only choose words.
    const bool freeSeats = record.m_plrs != record.m_seats;
    const bool watch = (record.m_flags & kFastFoldFlag) == 0;
    // One of join, leave and play holds in every case. With 8 of 9 seats taken it is play; with 9
    // of 9 it is play for a seated player, leave for a waiting one and join for anyone else.
    const bool join = !freeSeats && !inWaitList && !seated;
    const bool leave = !freeSeats && inWaitList;
    const bool play = freeSeats || seated;
    applyState(*m_watch, watch, watch);
    // A pending request disables the two wait-list words but leaves them visible, so the row keeps
    // its words while the answer is awaited.
    applyState(*m_join, join, join && !pending);
    applyState(*m_leave, leave, leave && !pending);
    applyState(*m_play, play, play);
    applyState(*m_favorite, true, true);
    Poker::cc::CAppManager* app = rowPanelAppManager();
    // The mark is read from the application's favourites on each refresh; without an application
    // manager it is cleared.
    m_favorite->setSelected(app != nullptr && app->favoriteTables().contains(record.m_id));
}

std::vector<Poker::scl::IButton*> CTablesListItemBuiltInPanel::visibleButtons(const Poker::CTableInfo* table)
{
    // The buttons keep the state of the last table they were set for, so they must be refreshed
    // before they are read. Disabled buttons stay in the result, which lets clickAt tell a
    // disabled word from empty space. The pointers still belong to the panel.
    refreshButtons(table);
    std::vector<Poker::scl::IButton*> shown;
    for (Poker::scl::CWidgetButton* button : {m_play.get(), m_join.get(), m_leave.get(), m_watch.get(), m_favorite.get()})
    {
        if (button->isValid() && !button->isHidden())
            shown.push_back(button);
    }
    return shown;
}

CStringUtf8 CTablesListItemBuiltInPanel::rowText(const Poker::CTableInfo& table, const QPoint& point)
{
    return buildRowHtml(*this, visibleButtons(&table), point);
}

void CTablesListItemBuiltInPanel::clickAt(const Poker::CTableInfo& table, const QPoint& point)
{
    for (Poker::scl::IButton* button : visibleButtons(&table))
    {
        Poker::scl::IWindow* window = button->buttonWindow();
        if (!window->windowRect().contains(point))
            continue;
        // A disabled word takes the click without acting: the return below ends the search either
        // way.
        if (window->isEnabled())
        {
            // Must be set before onClick, because the posted action carries no table id and reads
            // this member when it runs.
            m_currentTableId = table.m_id;
            onClick(button);
        }
        return;
    }
}

// The action runs after the click handler has returned, so opening a dialog or a table does not
// happen inside the click.
void CTablesListItemBuiltInPanel::post(void (CTablesListItemBuiltInPanel::*action)())
{
    postDeferredCall(
        [this, action] { zad::base::callGuarded("CTablesListItemBuiltInPanel action", [&] { (this->*action)(); }); },
        true);
}

void CTablesListItemBuiltInPanel::onClick(Poker::scl::IButton* button)
{
    Poker::scl::IWindow* window = button != nullptr ? button->buttonWindow() : nullptr;
    // A null button gives -1, which matches no case and ends in the default branch.
    const std::int32_t id = window != nullptr ? window->controlId() : -1;
    switch (id)
    {
    case kPlayId: post(&CTablesListItemBuiltInPanel::playTable); break;
    // Both words share one action, since joinOrLeaveWaitList finds the direction from the cache.
    case kJoinWaitListId:
    case kLeaveWaitListId: post(&CTablesListItemBuiltInPanel::toggleWaitList); break;
    case kWatchId: post(&CTablesListItemBuiltInPanel::watchTable); break;
    case kFavoriteId: post(&CTablesListItemBuiltInPanel::toggleFavorite); break;
    default:
        showInformationAsync("Not implemented yet!", window != nullptr ? window->text() : CStringUtf8(), nullptr);
        break;
    }
}

void CTablesListItemBuiltInPanel::selectRow()
{
    // The lobby always gives one; without it the row is simply not selected.
    if (m_rowSelection)
        m_rowSelection(m_currentTableId);
}

// On false the caller must stop. The action is kept only if the login was started and the panel is
// still there; otherwise it is dropped. Callers pass themselves as the action, so after the login
// all their checks run again.
bool CTablesListItemBuiltInPanel::ensureLoggedIn(std::function<void()> action)
{
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    if (model != nullptr && model->loginState().isLoggedIn())
        return true;
    Poker::cc::CAppManager* app = rowPanelAppManager();
    if (app == nullptr)
        return false;
    Poker::gui::IPokerDialog* owner = rowPanelOwner(*this);
    const bool started = app->requestLogin(owner);
    // The login dialog may have run a loop in which this panel went away.
    if (started && Poker::gui::IPokerDialog::isAlive(this) && isValid())
        setPendingAction(std::move(action));
    return false;
}

void CTablesListItemBuiltInPanel::watchTable()
{
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    if (model == nullptr)
        return;
    // Watching needs no login, unlike play and the wait list.
    const Poker::CTableInfo table = model->tables().getTableInfo(m_currentTableId);
    selectRow();
    if (Poker::cc::CAppManager* app = rowPanelAppManager())
        app->openTable(table, 0, rowPanelOwner(*this), true);
}

void CTablesListItemBuiltInPanel::playTable()
{
    if (!ensureLoggedIn([this] { playTable(); }))
        return;
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    Poker::cc::CAppManager* app = rowPanelAppManager();
    if (model == nullptr || app == nullptr)
        return;
    // Read before watchTable, so the steps after it use only the locals and not the panel's
    // current table.
    const Poker::CTableInfo table = model->tables().getTableInfo(m_currentTableId);
    watchTable();
    // For a fast-fold table the window is opened and no seat is requested.
    if ((table.m_flags & kFastFoldFlag) != 0)
        return;
    const CStringUtf8 key = Poker::gui::makeTableWindowKey(false, table.m_id, false, 0);
    // The cast gives null when no dialog has this key or when it is not a table window, and then
    // no seat is requested.
    if (auto* window = dynamic_cast<Poker::cc::ITableWindow*>(app->findPokerDialog(key, true)))
        window->takeSeat(kAnySeat, 0);
}

void CTablesListItemBuiltInPanel::toggleWaitList()
{
    if (!ensureLoggedIn([this] { toggleWaitList(); }))
        return;
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    if (model == nullptr)
        return;
    const Poker::CTableInfo table = model->tables().getTableInfo(m_currentTableId);
    Poker::gui::IPokerDialog* owner = rowPanelOwner(*this);
    selectRow();
    // The password dialog answers later: the panel may be gone by then.
    auto continuation = [this](bool ok, const CStringUtf8& password, const Poker::CTableInfo& record) {
        // The lambda holds a plain pointer to the panel, so this test must come before any use of
        // a member.
        if (!Poker::gui::IPokerDialog::isAlive(this))
            return;
        zad::base::callGuarded("CTablesListItemBuiltInPanel::joinOrLeaveWaitList",
                               [&] { joinOrLeaveWaitList(ok, password, record); });
    };
    if ((table.m_flags & kPasswordFlag) != 0)
    {
        // The owner is passed as a form; the cast gives null when it is not one.
        CPasswordDialog::askTablePassword(model, sink().pump(), table, dynamic_cast<Poker::scl::IForm*>(owner),
                                          continuation);
        return;
    }
    // A table without a password takes the same path at once, with ok true and an empty password.
    continuation(true, CStringUtf8(), table);
}

void CTablesListItemBuiltInPanel::joinOrLeaveWaitList(bool ok, const CStringUtf8& password,
                                                      const Poker::CTableInfo& table)
{
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    if (!ok || model == nullptr)
        return;
    Poker::gui::IPokerDialog* owner = rowPanelOwner(*this);
    // The table's server stays referenced while the request is made.
    Poker::cdm::CServerRef server;
    server.attach(*model, table.m_id, 0);
    const std::uint32_t player = model->playerState().getPlayerId();
    // The direction is decided now and not by the word that was clicked, because the player's
    // place may have changed while the password dialog was open.
    if (model->tables().isPlayerInWaitList(table.m_id, player))
        model->requestLeaveWaitList(table.m_id, owner);
    else
        model->requestJoinWaitList(table.m_id, password, owner);
}

void CTablesListItemBuiltInPanel::toggleFavorite()
{
    Poker::cc::CAppManager* app = rowPanelAppManager();
    if (!m_favorite->isValid() || app == nullptr)
        return;
    // The application's list decides the direction; the button's mark only follows it.
    if (app->favoriteTables().contains(m_currentTableId))
    {
        app->removeFavoriteTable(m_currentTableId);
        m_favorite->setSelected(false);
    }
    else
    {
        app->addFavoriteTable(m_currentTableId);
        m_favorite->setSelected(true);
    }
}

void CTablesListItemBuiltInPanel::handleNotification(const Poker::cdm::CNotification& notification)
{
    // Tested here and again below, because the panel may go away during the refresh; the base
    // class is called only for a living panel.
    if (!Poker::gui::IPokerDialog::isAlive(this) || !isValid())
        return;
    zad::base::callGuarded("CTablesListItemBuiltInPanel::handleNotification", [&] {
        // A list change refreshes for any table. A change of one table counts only for the current
        // one: with table 42 current, a change of table 43 is passed on without a refresh.
        if (notification.type() == kTablesListChanged ||
            (notification.type() == kTableChanged && notification.objectId() == m_currentTableId))
            refreshButtons(nullptr);
    });
    if (Poker::gui::IPokerDialog::isAlive(this) && isValid())
        CWidgetPokerPanel::handleNotification(notification);
}

}  // namespace Poker::forms
