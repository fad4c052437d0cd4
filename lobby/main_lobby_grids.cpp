// The lobby's grids: row counts, cell texts and tool tips, sorting, the "control" cells with
// the row buttons, clicks and double clicks, and the hooks around a grid's refresh. Each
// callback looks at the kind of list the grid shows first.
#include "lobby/main_lobby.h"

#include <QHeaderView>
#include <QWidget>

#include <algorithm>
#include <climits>
#include <string>

#include "gui/poker_panel.h"
#include "lobby/shell/list_row_buttons.h"
#include "scl/qt_custom_table_view.h"
#include "scl/qt_table_data_model.h"
#include "utils/skinned/table_list_cell_formatter.h"
#include "utils/skinned/tables_list_sort_context.h"
#include "utils/skinned/tournament_list_cell_formatter.h"
#include "utils/skinned/tournaments_list_sort_context.h"

namespace Poker::forms
{

using Poker::gui::IPokerPanel;
using zad::base::CStringUtf8;

namespace
{

// The key is built on the first call and lives until the program ends, so callers may hold the
// returned reference. Every lookup of the column with the row buttons goes through it, which keeps
// the spelling in one place.
const CStringUtf8& controlKey()
{
    static const CStringUtf8 key("control");
    return key;
}

// A negative index from the grid means that its columns do not include the control column.
bool hasControlColumn(const Poker::scl::CGrid& grid)
{
    return grid.columnIndex(controlKey()) >= 0;
}

// Gives the panel as the wanted button interface, or null when there is no panel, it is no longer
// alive, or it does not implement that interface. Callers therefore need only one null check.
template <class Buttons>
Buttons* sharedButtons(IPokerPanel* panel)
{
    // The alive check has to come before the cast, because dynamic_cast reads the object itself
    // and must not touch one that has been destroyed.
    if (panel == nullptr || !IPokerPanel::isAlive(panel))
        return nullptr;
    return dynamic_cast<Buttons*>(panel);
}

}  // namespace

// The pointers refer to members of the lobby, so they stay valid exactly as long as the lobby does
// and must not be deleted by the caller.
std::vector<Poker::scl::CGrid*> CMainLobby::tableGrids()
{
    return {&m_gridGameTables, &m_gridChineseTables, &m_gridOpenFaceTables, &m_gridAllTables,
            &m_gridMixedTables, &m_gridRummyTables, &m_gridTablesExtra};
}

std::vector<Poker::scl::CGrid*> CMainLobby::tournamentGrids()
{
    return {&m_gridTournaments, &m_gridSitAndGo, &m_gridSpinAndGo, &m_gridLuckyHand, &m_gridMyTournaments};
}

// Grids are told apart by address, not by content. A grid added to the lobby has to be entered
// here as well, or it counts as None and gets no rows, no texts and no sorting.
LobbyGridKind CMainLobby::gridKind(const Poker::scl::CGrid& grid) const
{
    if (&grid == &m_gridTableInfo || &grid == &m_gridPlayers)
        return LobbyGridKind::Players;
    for (const Poker::scl::CGrid* tournaments :
         {&m_gridTournaments, &m_gridSitAndGo, &m_gridSpinAndGo, &m_gridLuckyHand, &m_gridMyTournaments})
    {
        if (&grid == tournaments)
            return LobbyGridKind::Tournaments;
    }
    for (const Poker::scl::CGrid* tables : {&m_gridGameTables, &m_gridChineseTables, &m_gridOpenFaceTables,
                                            &m_gridAllTables, &m_gridMixedTables, &m_gridRummyTables,
                                            &m_gridTablesExtra})
    {
        if (&grid == tables)
            return LobbyGridKind::Tables;
    }
    return LobbyGridKind::None;
}

// Grids of one kind share one list: each tournament grid reports the size of the same tournament
// view, and likewise for tables. The count is that of the view, not of the records behind it.
std::int32_t CMainLobby::getRowCount(Poker::scl::CGrid& grid)
{
    std::size_t rows = 0;
    switch (gridKind(grid))
    {
    case LobbyGridKind::Players:
        rows = m_playerRows.size();
        break;
    case LobbyGridKind::Tournaments:
        rows = m_tournamentList.view().size();
        break;
    case LobbyGridKind::Tables:
        rows = m_tableList.view().size();
        break;
    case LobbyGridKind::None:
        break;
    }
    // A plain cast of a larger count could turn negative: 3,000,000,000 rows would become
    // -1,294,967,296. The count stops at 2,147,483,647 instead.
    return rows > static_cast<std::size_t>(INT32_MAX) ? INT32_MAX : static_cast<std::int32_t>(rows);
}

// Tells where the mouse is inside the row's control cell, measured from the cell's top left
// corner, or {-1, -1} when it is elsewhere. With a cell at left 200, top 40 and the cursor at
// (215, 48) in the viewport, the result is (15, 8).
Poker::scl::CPoint CMainLobby::controlCellPoint(Poker::scl::CGrid& grid, std::int32_t row)
{
    // The view's own cell rectangle: the grid's cellRect measures the cell's text, which is
    // what is being asked for here.
    Poker::scl::QtCustomTableView* view = grid.tableView();
    const std::int32_t column = grid.columnIndex(controlKey());
    if (view == nullptr || grid.model() == nullptr || column < 0)
        return {-1, -1};
    // visualRect answers in viewport coordinates, so the cursor is mapped to the viewport as well.
    // Mapping it to the view itself would shift the result by the height of the header.
    const QRect cell = view->visualRect(grid.model()->index(row, column));
    const Poker::scl::CPoint global = Poker::scl::IWindow::cursorPos();
    const QPoint cursor = view->viewport()->mapFromGlobal(QPoint(global.x, global.y));
    if (!cell.isValid() || !cell.contains(cursor))
        return {-1, -1};
    return {cursor.x() - cell.left(), cursor.y() - cell.top()};
}

// For the control column this does more than return text: without a shared button panel it creates
// the row's own panel on first request and places it in the cell, leaving the text empty.
CStringUtf8 CMainLobby::getCellText(Poker::scl::CGrid& grid, std::int32_t row, const CStringUtf8& column)
{
    // Puts a row's panel into its control cell. It does nothing unless the panel has a valid
    // window that belongs to this lobby and the grid already has both a view and a model.
    const auto placeRowPanel = [this, &grid, row](IPokerPanel* panel)
    {
        Poker::scl::IWindow* window = panel != nullptr ? panel->panelWindow() : nullptr;
        Poker::scl::QtCustomTableView* view = grid.tableView();
        if (window == nullptr || !window->isValid() || view == nullptr || grid.model() == nullptr ||
            window->parentWindow(true) != dynamic_cast<Poker::scl::IWindow*>(this))
            return;
        auto* widget = qobject_cast<QWidget*>(window->object());
        const std::int32_t columnIndex = grid.columnIndex(controlKey());
        // From this call on the Qt view owns the widget and deletes it when the cell gets another
        // one or the view goes.
        if (widget != nullptr && columnIndex >= 0)
            view->setIndexWidget(grid.model()->index(row, columnIndex), widget);
    };

    switch (gridKind(grid))
    {
    case LobbyGridKind::Tables:
    {
        const Poker::CTableInfo* table = listRecordAt(m_tableList, row);
        if (table == nullptr)
            return CStringUtf8();
        if (column != controlKey())
            return Poker::utils::CTableListCellFormatter(table, column, *this).text();
        // A shared panel takes precedence over panels per row. It supplies the buttons of every
        // row as cell text and gets the cursor's place in the cell with each request. If it is set
        // but no longer usable, the cell stays empty and no row panel is made in its stead.
        if (m_tablesListBuiltInPanel != nullptr)
        {
            auto* buttons = sharedButtons<ITableRowButtons>(m_tablesListBuiltInPanel);
            return buttons != nullptr ? buttons->rowText(*table, controlCellPoint(grid, row)) : CStringUtf8();
        }
        // Row panels are kept by table id, not by row number, so a table that moves to another row
        // finds its own panel again. The id is also what the creating lambda captures, which
        // leaves it independent of the record's address.
        const std::uint32_t id = table->m_id;
        auto found = m_tableRowPanels.find(id);
        if (found == m_tableRowPanels.end())
        {
            IPokerPanel* made = createPanel(
                dynamic_cast<Poker::scl::IWindow*>(this), [this, id, &grid] { return makeTableRowPanel(id, grid); },
                true, false);
            // A failed creation is not stored, so the next request for this cell tries again.
            if (made != nullptr)
                found = m_tableRowPanels.emplace(id, made).first;
        }
        if (found != m_tableRowPanels.end())
            placeRowPanel(found->second);
        return CStringUtf8();
    }
    case LobbyGridKind::Tournaments:
    {
        const Poker::CTournamentInfo* tournament = listRecordAt(m_tournamentList, row);
        if (tournament == nullptr)
            return CStringUtf8();
        // The other tournament grids have no row buttons; a control column there is passed to the
        // formatter like any other column.
        const bool rowButtons =
            &grid == &m_gridTournaments || &grid == &m_gridSitAndGo || &grid == &m_gridLuckyHand;
        if (column != controlKey() || !rowButtons)
            return Poker::utils::CTournamentListCellFormatter(tournament, column, *this, &m_tournamentDetails).text();
        if (m_tournamentsListBuiltInPanel != nullptr)
        {
            auto* buttons = sharedButtons<ITournamentRowButtons>(m_tournamentsListBuiltInPanel);
            return buttons != nullptr ? buttons->rowText(*tournament, controlCellPoint(grid, row)) : CStringUtf8();
        }
        // Same scheme as for tables: one panel per tournament id, made on first request and reused
        // afterwards.
        const std::uint32_t id = tournament->m_id;
        auto found = m_tournamentRowPanels.find(id);
        if (found == m_tournamentRowPanels.end())
        {
            IPokerPanel* made = createPanel(
                dynamic_cast<Poker::scl::IWindow*>(this),
                [this, id, &grid] { return makeTournamentRowPanel(id, grid); }, true, false);
            if (made != nullptr)
                found = m_tournamentRowPanels.emplace(id, made).first;
        }
        if (found != m_tournamentRowPanels.end())
            placeRowPanel(found->second);
        return CStringUtf8();
    }
    case LobbyGridKind::Players:
        return playerCellText(row, column);
    case LobbyGridKind::None:
        break;
    }
    return CStringUtf8();
}

CStringUtf8 CMainLobby::getCellToolTip(Poker::scl::CGrid& grid, std::int32_t row, const CStringUtf8& column)
{
    // Going on to getCellText for this column would create and place row panels, or show the
    // buttons' cell text as a tip.
    if (column == controlKey())
        return CStringUtf8();
    if (gridKind(grid) == LobbyGridKind::Players)
        return playerCellToolTip(row, column);
    return getCellText(grid, row, column);
}

bool CMainLobby::isSortEnabled(Poker::scl::CGrid& grid)
{
    // The player list keeps its seat order while it shows take-seat buttons.
    return !(gridKind(grid) == LobbyGridKind::Players && m_hasTakeSeatButton);
}

// The rows are sorted in the list shared by all grids of the kind, so the new order applies to
// each of them.
void CMainLobby::sortRows(Poker::scl::CGrid& grid, const CStringUtf8& column, bool ascending)
{
    switch (gridKind(grid))
    {
    case LobbyGridKind::Tables:
    {
        Poker::utils::CTablesListSortContext context(column, ascending, *this);
        const auto less = [&context](const Poker::CTableInfo& a, const Poker::CTableInfo& b)
        { return context.lessThan(a, b); };
        // With no view set up, the records themselves are put in order. Otherwise only the view is
        // sorted. std::sort is not stable, so records that compare equal may change places.
        if (m_tableList.view().empty())
        {
            std::sort(m_tableList.records().begin(), m_tableList.records().end(), less);
        }
        else
        {
            // The view moves, the records stay: their keys are taken once, by position.
            context.prepareRows(m_tableList.records().data(), m_tableList.records().size());
            m_tableList.sortView(less);
        }
        break;
    }
    case LobbyGridKind::Tournaments:
    {
        const Poker::utils::CTournamentsListSortContext context(&m_tournamentDetails, column, ascending, *this, false);
        const auto less = [&context](const Poker::CTournamentInfo& a, const Poker::CTournamentInfo& b)
        { return context.lessThan(a, b); };
        if (m_tournamentList.view().empty())
            std::sort(m_tournamentList.records().begin(), m_tournamentList.records().end(), less);
        else
            m_tournamentList.sortView(less);
        break;
    }
    case LobbyGridKind::Players:
        sortPlayerRows(column, ascending);
        break;
    case LobbyGridKind::None:
        break;
    }
}

void CMainLobby::onCellClick(Poker::scl::CGrid& grid, std::int32_t row, std::int32_t column,
                             const Poker::scl::CPoint& pointInCell)
{
    // The negative check matters on its own: in a grid without a control column the lookup is
    // negative too, and a click reported with column -1 could pass the comparison.
    if (column < 0 || column != grid.columnIndex(controlKey()))
        return;
    if (&grid == &m_gridGameTables || &grid == &m_gridChineseTables || &grid == &m_gridOpenFaceTables ||
        &grid == &m_gridAllTables || &grid == &m_gridMixedTables || &grid == &m_gridTablesExtra)
    {
        const Poker::CTableInfo* table = listRecordAt(m_tableList, row);
        // This is null when the rows have panels of their own. Those are real widgets in the cells
        // and get their mouse events directly, so nothing is left to do here.
        auto* buttons = sharedButtons<ITableRowButtons>(m_tablesListBuiltInPanel);
        if (table != nullptr && buttons != nullptr)
            buttons->clickAt(*table, pointInCell);
    }
    else if (&grid == &m_gridTournaments || &grid == &m_gridSitAndGo || &grid == &m_gridLuckyHand)
    {
        const Poker::CTournamentInfo* tournament = listRecordAt(m_tournamentList, row);
        auto* buttons = sharedButtons<ITournamentRowButtons>(m_tournamentsListBuiltInPanel);
        if (tournament != nullptr && buttons != nullptr)
            buttons->clickAt(*tournament, pointInCell);
    }
}

// A double click on a table or tournament acts as a press of the matching button, through the same
// onClick handler. The whole row counts, whichever column was hit.
void CMainLobby::onCellDoubleClick(Poker::scl::CGrid& grid, std::int32_t row, std::int32_t column)
{
    static_cast<void>(column);
    // This will point to a button that is a member of the lobby, so the deferred call can keep the
    // pointer after this function returns.
    Poker::scl::IButton* button = nullptr;
    switch (gridKind(grid))
    {
    case LobbyGridKind::Tables:
        button = &m_btnGoto;
        break;
    case LobbyGridKind::Tournaments:
        button = m_btnGotoTournamentLobby.isValid() ? static_cast<Poker::scl::IButton*>(&m_btnGotoTournamentLobby)
                                                    : &m_btnGoto;
        break;
    case LobbyGridKind::Players:
        // While the list shows its seats, a row's number is its seat.
        if (m_hasTakeSeatButton)
        {
            // The seat is captured by value, since the row may have changed by the time the
            // deferred call runs.
            const CStringUtf8 seat = CStringUtf8::fromInt32(row);
            postDeferredCall([this, seat] { takeSeatFromList(seat); }, true);
        }
        return;
    case LobbyGridKind::None:
        return;
    }
    // The grid finishes its own handling (and the selection of the first click) first.
    postDeferredCall([this, button] { onClick(button); }, true);
}

void CMainLobby::onRefreshBegin(Poker::scl::CGrid& grid)
{
    // The grid tells the row it kept by number (onSelChange) before the refresh ends.
    m_refreshingTables = gridKind(grid) == LobbyGridKind::Tables ? &grid : nullptr;
    // Row panels are dropped before the refresh asks for cell texts, and getCellText then makes
    // new ones for the rows it is asked about.
    if (hasControlColumn(grid))
    {
        if (&grid == &m_gridGameTables || &grid == &m_gridChineseTables || &grid == &m_gridOpenFaceTables ||
            &grid == &m_gridAllTables || &grid == &m_gridMixedTables || &grid == &m_gridTablesExtra)
            destroyTableRowPanels();
        else if (&grid == &m_gridTournaments || &grid == &m_gridSitAndGo || &grid == &m_gridLuckyHand)
            destroyTournamentRowPanels();
    }
    if (gridKind(grid) == LobbyGridKind::Players)
        clearTakeSeatButtons();
}

void CMainLobby::onRefreshEnd(Poker::scl::CGrid& grid)
{
    // Only the grid that set the mark clears it; the end of another grid's refresh leaves it
    // alone.
    if (m_refreshingTables == &grid)
        m_refreshingTables = nullptr;
    // The counterpart of clearTakeSeatButtons in onRefreshBegin: the seat buttons are put back
    // once the new rows are in place.
    if (gridKind(grid) == LobbyGridKind::Players)
        addTakeSeatButtons(grid);
    const std::int32_t column = grid.columnIndex(controlKey());
    if (column < 0)
        return;
    if (QHeaderView* header = grid.tableView() != nullptr ? grid.tableView()->horizontalHeader() : nullptr)
    {
        // The header can have fewer sections than the grid has columns, and Qt requires an
        // existing section here. Fixed keeps the user from dragging the column to a width that
        // does not suit the buttons.
        if (column < header->count())
            header->setSectionResizeMode(column, QHeaderView::Fixed);
    }
}

// Without tracking, Qt reports mouse moves only while a button is held, and the row buttons could
// not follow the cursor.
bool CMainLobby::wantsMouseTracking(Poker::scl::CGrid& grid)
{
    return hasControlColumn(grid);
}

bool CMainLobby::isCellMarkup(Poker::scl::CGrid& grid, std::int32_t, const CStringUtf8& column)
{
    return gridKind(grid) != LobbyGridKind::Players && column == controlKey();
}

}  // namespace Poker::forms
