/*
 * Looks up a player by nick and lists the tables where that player sits, from which a table, an
 * invitation or the profile page can be opened. A search stores the nick and a request id and asks
 * the data model; the answer comes back as a notification, is matched by that id and rebuilds the
 * rows shown in the grid. The found player id, the table list and the rows are shared by the
 * methods, and updateCaption derives the buttons' state from them, so it must run after each
 * change. The nick itself lives outside the dialog, in playerSearchNick().
 */
#include "lobby/dialogs/player_search_dialog.h"

#include <QString>

#include <algorithm>
#include <exception>
#include <string>

#include "app/manager/app_manager.h"
#include "base/logging/call_guarded.h"
#include "base/exception.h"
#include "config/qt_text.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "datamodel/tables_cache.h"
#include "gui/res_loader.h"
#include "lobby/dialogs/lobby_dialog_windows.h"
#include "protocol/records/table_info.h"
#include "scl/grid.h"
#include "scl/widget_button.h"
#include "scl/widget_edit.h"
#include "scl/widget_static.h"
#include "services/table_window_key.h"
#include "utils/skinned/player_search_nick.h"
#include "utils/skinned/table_list_cell_formatter.h"
#include "utils/skinned/tables_list_sort_context.h"

namespace Poker::forms
{

namespace
{
using zad::base::CStringUtf8;

constexpr std::uint32_t kPlayerSearchDialogButtonFlags = 11;

// Null when the application services are absent or are not a CAppManager; callers test for it.
Poker::cc::CAppManager* playerSearchDialogAppManager()
{
    return dynamic_cast<Poker::cc::CAppManager*>(Poker::gui::IPokerDialog::appServices());
}

// At most `limit` characters (code points), cut at a character boundary.
CStringUtf8 firstCharacters(const CStringUtf8& text, int limit)
{
    const QString whole = Poker::common::toQString(text);
    // Counted in code points, not UTF-16 units: with limit 3, two letters, an emoji and a letter
    // are five units but four characters, so the text is cut after the emoji and its surrogate
    // pair stays whole.
    if (whole.toUcs4().size() <= limit)
        return text;
    return Poker::common::fromQString(QString::fromUcs4(whole.toUcs4().constData(), limit));
}

CStringUtf8 decimal(std::uint32_t value)
{
    return CStringUtf8(std::to_string(value).c_str());
}

// The row of a player who sits nowhere, or who was not found: only its "nick" cell says
// anything.
Poker::CTableInfo placeholderRow()
{
    Poker::CTableInfo row;
    // cachedTable recognises this row by id 0 and does not ask the cache about it.
    row.m_id = 0;
    row.m_name = CStringUtf8();
    row.m_gameType = 0;
    row.m_blinds = {0, 0};
    row.m_potType = 'F';
    row.m_moneyType = '_';
    row.m_speed = 0;
    row.m_seats = 0;
    return row;
}
}  // namespace

// The nick is cut to the same kMaxNickLength that initDialog sets on the input, so a prefilled
// nick never exceeds what can be typed.
CPlayerSearchDialog::CPlayerSearchDialog(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                         const CStringUtf8& nick)
    : CWidgetPokerDialog(model, pump, nullptr, true),
      m_heading(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_nickLabel(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_nickEdit(std::make_unique<Poker::scl::CWidgetEdit>(this, false)),
      m_resultLabel(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_grid(std::make_unique<Poker::scl::CGrid>(this)),
      m_find(std::make_unique<Poker::scl::CWidgetButton>(this, false, false)),
      m_invite(std::make_unique<Poker::scl::CWidgetButton>(this, false, false)),
      m_profile(std::make_unique<Poker::scl::CWidgetButton>(this, false, false)),
      m_openTable(std::make_unique<Poker::scl::CWidgetButton>(this, false, false)),
      m_close(std::make_unique<Poker::scl::CWidgetButton>(this, false, false)),
      m_nick(firstCharacters(nick, kMaxNickLength))
{
    // The caller owns the dialog: it lives on the opener's stack.
    setAutoDelete(false);
}

// The grid calls back into this object for rows and cell texts, so its window is destroyed here,
// while m_rows still exists.
CPlayerSearchDialog::~CPlayerSearchDialog()
{
    if (m_grid->isValid())
        m_grid->destroyWindow();
}

CStringUtf8 CPlayerSearchDialog::getCaptionText() const
{
    return getString("dlg.player-search.st-caption");
}

// With several base classes, the address as void* depends on the base it is taken from. The casts
// fix it to the IQueuedNotificationSink part; a void* made from another base could not be turned
// back into that type correctly.
void* CPlayerSearchDialog::requester()
{
    return static_cast<Poker::cc::IQueuedNotificationSink*>(static_cast<Poker::gui::IPokerDialog*>(this));
}

void CPlayerSearchDialog::setupControls()
{
    CWidgetPokerDialog::setupControls();
    setText(getString("dlg.player-search.caption"));
    Poker::gui::CResLoader& loader = getResLoader();
    const CStringUtf8 node = getSkinNodeName();
    // The heading is optional: a skin without its node raises EXmlException, and the dialog goes
    // on without it. Only that exception type is swallowed.
    try
    {
        loader.applyStaticProperties(this, -1, node + "/st-find-player", 0,
                                     getString("dlg.player-search.st-find-player"), *m_heading);
    }
    catch (const zad::base::xml::EXmlException&)
    {
    }
    loader.applyEditProperties(this, kNickEditId, node + "/edit-nick", 0, m_nick, *m_nickEdit);
    if (hasString("dlg.player-search.ed-nickname-placeholder"))
        m_nickEdit->setPlaceholderText(getString("dlg.player-search.ed-nickname-placeholder"));
    loader.applyStaticProperties(this, kNickLabelId, node + "/lbl-nick", 0, getString("dlg.player-search.lbl-nick"),
                                 *m_nickLabel);
    loader.applyStaticProperties(this, kResultLabelId, node + "/lbl-result", 0,
                                 getString("dlg.player-search.lbl-result"), *m_resultLabel);
    loader.applyButtonProperties(this, kFindId, node + "/button-find", kPlayerSearchDialogButtonFlags,
                                 getString("dlg.player-search.btn-find"), *m_find, CStringUtf8(), true);
    loader.applyButtonProperties(this, kInviteId, node + "/button-invite", kPlayerSearchDialogButtonFlags,
                                 getString("common-string.button.invite"), *m_invite, CStringUtf8(), true);
    // The profile button is optional in the same way, which is one reason why updateCaption tests
    // each button with isValid before using it.
    try
    {
        loader.applyButtonProperties(this, kProfileId, node + "/button-view", kPlayerSearchDialogButtonFlags, CStringUtf8(), *m_profile,
                                     CStringUtf8(), true);
    }
    catch (const zad::base::xml::EXmlException&)
    {
    }
    loader.applyButtonProperties(this, kOpenTableId, node + "/button-take-seat", kPlayerSearchDialogButtonFlags,
                                 getString("dlg.player-search.btn-open-table"), *m_openTable, CStringUtf8(), true);
    loader.applyButtonProperties(this, kCloseId, node + "/button-cancel", kPlayerSearchDialogButtonFlags,
                                 getString("common-string.button.close"), *m_close, CStringUtf8(), true);
    loader.applyListProperties(this, kGridId, node + "/grid-result", 0, *m_grid);
    localizeGridCaptions("dlg.player-search.grid-result.hdr.", *m_grid);
}

void CPlayerSearchDialog::initDialog()
{
    // Stays false if the base initialisation throws, so that nothing below touches controls that
    // may not have been built.
    bool built = false;
    initDialogReportingErrors([&] {
        CWidgetPokerDialog::initDialog();
        built = true;
    });
    if (!built || !isValid())
        return;
    updateCaption();
    m_nickEdit->setMaxLength(kMaxNickLength);
    if (m_nickEdit->isValid())
        m_nickEdit->setFocus();
    m_grid->resort();
    // A nick given by the opener is searched at once, but through a deferred call, so that the
    // search does not run inside the initialisation.
    if (!m_nick.empty())
        postDeferredCall([this] { search(m_nick); }, true);
}

// Find arrives here as a close result, not in onClick. The search is started and the close
// refused, so the dialog stays open to show the answer, even if the search throws. Any other
// result may close it.
bool CPlayerSearchDialog::canClose(std::int32_t result)
{
    if (result != kFindId)
        return true;
    zad::base::callGuarded("CPlayerSearchDialog::canClose", [&] {
        // The text is read from the input, since m_nick keeps only the nick the dialog was opened
        // with.
        const CStringUtf8 nick = m_nickEdit->isValid() ? m_nickEdit->text() : CStringUtf8();
        if (nick.empty())
            showWarning(getString("error-message.player-search.no-nick"), getString("dlg.messagebox-caption.error"));
        else
            search(nick);
    });
    return false;
}

void CPlayerSearchDialog::onClose(std::int32_t result)
{
    // Gives up the server reference taken by openSelectedTable, which is needed only while the
    // dialog is open.
    m_server = Poker::cdm::CServerRef();
    CWidgetPokerDialog::onClose(result);
}

void CPlayerSearchDialog::search(const CStringUtf8& nick)
{
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    // With no rows left, the updateCaption call at the end disables Invite, Profile and Open table
    // until an answer has filled the rows again.
    m_rows.clear();
    Poker::utils::playerSearchNick() = nick;
    if (model == nullptr)
        return;
    m_requestId = model->requestPlayerTablesByNick(nick, requester());
    // The entry is read straight after the request to take over whatever the model already holds
    // for it; the rows themselves are built only in onPlayerTables.
    const Poker::cdm::CPlayerTablesEntry entry = model->playerTables().getRequestEntry(m_requestId);
    m_foundPlayerId = entry.playerId;
    m_playerTables = entry.tables;
    updateCaption();
}

void CPlayerSearchDialog::handleNotification(const Poker::cdm::CNotification& notification)
{
    if (!isValid())
        return;
    zad::base::callGuarded("CPlayerSearchDialog::handleNotification", [&] {
        if (notification.type() == Poker::cdm::NTPlayerTables)
            onPlayerTables(notification.objectId());
    });
    // Checked a second time because handling the answer may have left the window invalid.
    if (isValid())
        CWidgetPokerDialog::handleNotification(notification);
}

void CPlayerSearchDialog::onPlayerTables(std::uint32_t requestId)
{
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    // A reply to an earlier search than the last one is stale.
    if (model == nullptr || requestId == 0 || requestId != m_requestId)
        return;
    const Poker::cdm::CPlayerTablesEntry entry = model->playerTables().getRequestEntry(requestId);
    m_foundPlayerId = entry.playerId;
    m_playerTables = entry.tables;
    // Taken before the rows are cleared. A negative selection becomes 0, so with nothing selected
    // the first row is chosen after the reload.
    const std::int32_t selected = m_grid->isValid() ? std::max(m_grid->selectedRow(), 0) : 0;
    m_rows.clear();
    // The shared nick text is replaced before the grid is reloaded. invitePlayer cannot pass this
    // replacement on as a nick, because it stops when the player id is 0.
    if (m_foundPlayerId == 0)
        Poker::utils::playerSearchNick() = Poker::utils::kPlayerSearchNickNotFound;
    auto addRow = [&](const Poker::CTableInfo& table) {
        m_rows.records().push_back(table);
        // The view holds indexes into the records, so each record needs its entry here to be
        // shown: adding the third record pushes 2.
        m_rows.view().push_back(static_cast<std::uint32_t>(m_rows.records().size() - 1));
    };
    // An empty list covers both a player who sits nowhere and one who was not found; either way
    // the grid gets one row.
    if (m_playerTables.empty())
    {
        addRow(placeholderRow());
    }
    else
    {
        for (const Poker::cdm::CPlayerTableEntries& table : m_playerTables)
        {
            const Poker::CTableInfo info = model->tables().getTableInfo(table.tableId);
            bool present = false;
            // A table gets one row even when it is listed more than once: entries for tables 7, 7
            // and 9 give two rows, though m_playerTables has three elements. Its size is therefore
            // not the row count.
            for (const Poker::CTableInfo& row : m_rows.records())
                present = present || row.m_id == info.m_id;
            if (!present)
                addRow(info);
        }
    }
    if (m_grid->isValid())
    {
        // The grid's reload drops its selection: the row is chosen once the rows stand, so that
        // Open table works without a click on a row first.
        m_grid->resort();
        // The new answer may be shorter than the last: with row 3 remembered and two rows now, no
        // row is selected here.
        if (static_cast<std::size_t>(selected) < m_rows.view().size())
            m_grid->selectRow(selected);
    }
    updateCaption();
    if (m_grid->isValid())
        m_grid->setFocus();
}

// Takes the table's id from the row but its data from the cache again, so that decisions rest on
// the cache's present record and not on the copy made when the answer came. A missing model, a row
// out of range and the placeholder row all give a default record.
Poker::CTableInfo CPlayerSearchDialog::cachedTable(std::int32_t row) const
{
    Poker::cdm::CClientDataModel* model = const_cast<CPlayerSearchDialog*>(this)->sink().dataModel();
    if (model == nullptr || row < 0 || static_cast<std::size_t>(row) >= m_rows.view().size())
        return Poker::CTableInfo();
    const std::uint32_t tableId = m_rows.at(static_cast<std::size_t>(row)).m_id;
    if (tableId == 0)
        return Poker::CTableInfo();
    return model->tables().getTableInfo(tableId);
}

bool CPlayerSearchDialog::canOpenSelectedTable() const
{
    if (m_rows.view().empty() || m_foundPlayerId == 0 || !m_grid->isValid())
        return false;
    const std::int32_t selected = m_grid->selectedRow();
    // Rejects the placeholder row: it is shown when m_playerTables is empty, so even row 0 is out
    // of range here. The limit against the actual rows is checked in cachedTable.
    if (selected < 0 || static_cast<std::size_t>(selected) >= m_playerTables.size())
        return false;
    // A table the cache does not know has no server to open it at.
    const Poker::CTableInfo table = cachedTable(selected);
    return table.m_id != 0 && table.m_tour == 0;
}

void CPlayerSearchDialog::updateCaption()
{
    CWidgetPokerDialog::updateCaption();
    if (!isValid())
        return;
    // The placeholder row counts as a row, so a player who was found but sits at no table can
    // still be invited and looked up; only Open table stays disabled. For a player not found the
    // id is 0 and all three are disabled.
    const bool hasRows = !m_rows.view().empty() && m_foundPlayerId != 0;
    if (m_invite->isValid())
        m_invite->setEnabled(hasRows);
    if (m_profile->isValid())
        m_profile->setEnabled(hasRows);
    if (m_openTable->isValid())
        m_openTable->setEnabled(canOpenSelectedTable());
}

void CPlayerSearchDialog::onClick(Poker::scl::IButton* button)
{
    zad::base::callGuarded("CPlayerSearchDialog::onClick", [&] {
        // IButton is not used for the id directly; the cast reaches the window side of the same
        // object, which has controlId. A button that is no IWindow is ignored.
        auto* window = dynamic_cast<Poker::scl::IWindow*>(button);
        if (window == nullptr)
            return;
        switch (window->controlId())
        {
        case kInviteId:
            invitePlayer();
            break;
        case kProfileId:
            openProfilePage();
            break;
        case kOpenTableId:
            openSelectedTable();
            break;
        default:
            break;
        }
    });
}

void CPlayerSearchDialog::openSelectedTable()
{
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    if (model == nullptr || !m_grid->isValid())
        return;
    // The conditions of canOpenSelectedTable are tested again, because a double click on a row
    // comes here without passing through the button's enabled state.
    const std::int32_t selected = m_grid->selectedRow();
    if (selected < 0 || static_cast<std::size_t>(selected) >= m_playerTables.size())
        return;
    const Poker::CTableInfo table = cachedTable(selected);
    if (table.m_id == 0 || table.m_tour != 0)
        return;
    // The table's game server stays referenced while the dialog is open, so that it is not
    // dropped between the selection and the table window.
    Poker::cdm::CServerRef server;
    server.attach(*model, table.m_id, 0);
    // Attached to a local first and moved in afterwards: if attach throws, m_server keeps the
    // reference it had.
    m_server = std::move(server);
    Poker::cc::CAppManager* app = playerSearchDialogAppManager();
    if (app == nullptr)
        return;
    const bool entryKeyed = (table.m_flags & Poker::CTableInfoPermanent::kFlagF) != 0;
    const CStringUtf8 key = Poker::gui::makeTableWindowKey(entryKeyed, table.m_id, false, 0);
    // A dialog already registered under this table's key means that no second one is opened.
    if (app->findPokerDialog(key, true) != nullptr)
        return;
    app->openTable(table, 0, this, true);
}

void CPlayerSearchDialog::invitePlayer()
{
    if (m_foundPlayerId == 0)
        return;
    // The nick passed on is the one stored by the last search, not what the input holds now, so it
    // belongs to the same search as m_foundPlayerId.
    if (IInvitePlayerDialogFactory* factory = invitePlayerDialogFactory())
        factory->runInvitePlayerDialog(this, sink().dataModel(), sink().pump(), m_foundPlayerId,
                                       Poker::utils::playerSearchNick());
}

void CPlayerSearchDialog::openProfilePage()
{
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    Poker::cc::CAppManager* app = playerSearchDialogAppManager();
    if (m_foundPlayerId == 0 || model == nullptr || app == nullptr)
        return;
    const CStringUtf8 url = model->miniConfig().httpEndpointUrl("PlayerProfileURL");
    // Without a configured address there is no page to open, and the click has no effect.
    if (url.empty())
        return;
    app->openWebUrl(url, "playerId", decimal(m_foundPlayerId));
}

std::int32_t CPlayerSearchDialog::getRowCount(Poker::scl::CGrid& grid)
{
    if (&grid != m_grid.get())
        return 0;
    // Capped at the largest std::int32_t, 2147483647, so that the cast cannot turn a huge size
    // into a negative count.
    return static_cast<std::int32_t>(std::min<std::size_t>(m_rows.view().size(), 0x7FFFFFFF));
}

CStringUtf8 CPlayerSearchDialog::getCellText(Poker::scl::CGrid& grid, std::int32_t row, const CStringUtf8& column)
{
    // The grid's row is checked against the view before it is used as an index; a row outside it
    // gives an empty text.
    if (&grid != m_grid.get() || row < 0 || static_cast<std::size_t>(row) >= m_rows.view().size())
        return CStringUtf8();
    return Poker::utils::CTableListCellFormatter(&m_rows.at(static_cast<std::size_t>(row)), column, *this).text();
}

bool CPlayerSearchDialog::isSortEnabled(Poker::scl::CGrid& grid)
{
    return &grid == m_grid.get();
}

void CPlayerSearchDialog::sortRows(Poker::scl::CGrid& grid, const CStringUtf8& column, bool ascending)
{
    if (&grid != m_grid.get() || column.empty())
        return;
    zad::base::callGuarded("CPlayerSearchDialog::sortRows", [&] {
        const Poker::utils::CTablesListSortContext order(column, ascending, *this);
        // Sorts the view and leaves m_playerTables in its old order. Opening a table still finds
        // the right one, because cachedTable goes from the selected row through m_rows to the
        // table id.
        m_rows.sortView([&order](const Poker::CTableInfo& a, const Poker::CTableInfo& b) { return order.lessThan(a, b); });
    });
}

void CPlayerSearchDialog::onSelChange(Poker::scl::CGrid& grid, std::int32_t newRow, std::int32_t oldRow)
{
    static_cast<void>(grid);
    static_cast<void>(newRow);
    static_cast<void>(oldRow);
    // The arguments are not needed: updateCaption reads the current selection from the grid and
    // enables or disables Open table to match.
    zad::base::callGuarded("CPlayerSearchDialog::onSelChange", [&] { updateCaption(); });
}

void CPlayerSearchDialog::onCellDoubleClick(Poker::scl::CGrid& grid, std::int32_t row, std::int32_t column)
{
    static_cast<void>(row);
    static_cast<void>(column);
    // Acts on the grid's selection and not on the row passed in, just as the Open table button
    // does.
    if (&grid == m_grid.get())
        zad::base::callGuarded("CPlayerSearchDialog::onCellDoubleClick", [&] { openSelectedTable(); });
}

// No column is declared as markup, so nicks and table names are offered to the grid as plain text.
bool CPlayerSearchDialog::isCellMarkup(Poker::scl::CGrid&, std::int32_t, const CStringUtf8&)
{
    return false;
}

}  // namespace Poker::forms
