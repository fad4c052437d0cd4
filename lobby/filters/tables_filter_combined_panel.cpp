/*
 * Adds a table-size list and a hide-options list to the combined bar by answering the list
 * callbacks for these two and leaving other lists to the base. The allowed sizes are kept in
 * m_tableSizes, and both drawing and clicking translate a row through tableSizeOfRow(), so they
 * agree on what it means. A click changes the cash-table filter first and commits it afterwards.
 * Notifications go the other way: they read the sizes again or refresh the lists from the filter.
 */
#include "lobby/filters/tables_filter_combined_panel.h"

#include <string>
#include <utility>

#include "app/ui_idiom.h"
#include "base/logging/call_guarded.h"
#include "config/mini_config.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "scl/widget_button.h"
#include "scl/widget_static.h"
#include "scl/widget_touched_list_view.h"
#include "utils/skinned/tt_filter_tables.h"

namespace Poker::forms
{

namespace
{
using zad::base::CStringUtf8;
}  // namespace

CTablesFilterCombinedPanel::CTablesFilterCombinedPanel(Poker::cdm::CClientDataModel* model,
                                                       Poker::cc::INotificationFeed* pump,
                                                       FilterChanged onFilterChanged, SizeChanged onSizeChanged)
    : CFilterCombinedPanelBase(model, pump, std::move(onFilterChanged), std::move(onSizeChanged)),
      m_sizeCaption(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_sizeList(std::make_unique<Poker::scl::CWidgetTouchedListView>(this, false)),
      m_hideCaption(std::make_unique<Poker::scl::CWidgetStatic>(nullptr)),
      m_hideList(std::make_unique<Poker::scl::CWidgetTouchedListView>(this, false))
{
    m_sizeList->setQuickListMode(true);
    m_hideList->setQuickListMode(true);
    // Read at construction, so the size list has its rows without waiting for a rules
    // notification.
    readTableSizes();
}

CTablesFilterCombinedPanel::~CTablesFilterCombinedPanel()
{
    // The section lists the controls: it goes before them.
    clearSection();
}

CStringUtf8 CTablesFilterCombinedPanel::getSkinNodeName() const
{
    return Poker::cc::isPhoneIdiom() ? "/tables_filter_combined_panel_xphone" : "/tables_filter_combined_panel";
}

// Replaces the whole list. Without a data model it becomes empty, and the size list then has no
// rows.
void CTablesFilterCombinedPanel::readTableSizes()
{
    Poker::cdm::CClientDataModel* data = sink().dataModel();
    m_tableSizes = data != nullptr ? data->miniConfig().allowedSeatsForGameType(0) : std::vector<std::uint32_t>();
}

void CTablesFilterCombinedPanel::setupControls()
{
    CFilterCombinedPanelBase::setupControls();
    setupFoldingLists({
        {m_sizeList.get(), kTableSizeListId, "/num-players-list", m_sizeCaption.get(), "/lbl-num-players-caption",
         "dlg.tables-filter-panel.lbl-num-players-caption"},
        {m_hideList.get(), kHideOptionsListId, "/hide-options-list", m_hideCaption.get(),
         "/lbl-hide-options-caption", "dlg.tables-filter-panel.lbl-hide-options-caption"},
    });
}

void CTablesFilterCombinedPanel::updateFromFilter()
{
    CFilterCombinedPanelBase::updateFromFilter();
    // The two lists hold no copy of the filter's choices: fillCell() reads the filter for each
    // cell, so a refresh is enough to show a change.
    refreshLists({m_sizeList.get(), m_hideList.get()});
}

std::int32_t CTablesFilterCombinedPanel::tableSizeRowCount() const
{
    const std::size_t n = m_tableSizes.size();
    // The server's list is short; a row count past int range is not drawn.
    if (n >= 100000)
        return 0;
    // The any row is added from two sizes on: no size gives 0 rows, the single size 6 gives 1, and
    // the sizes 2, 6, 9 give 4. With one size there is nothing to choose between.
    return n <= 1 ? static_cast<std::int32_t>(n) : static_cast<std::int32_t>(n + 1);
}

// Undoes the shift made by the any row. For the sizes 2, 6, 9, row 0 gives 0, row 1 gives 2, row 3
// gives 9 and row 4 gives -1; for the single size 6, row 0 gives 6. The signed 64-bit result keeps
// -1 apart from every 32-bit seat count.
std::int64_t CTablesFilterCombinedPanel::tableSizeOfRow(std::int32_t row) const
{
    if (row < 0 || row >= tableSizeRowCount())
        return -1;
    if (m_tableSizes.size() <= 1)
        return m_tableSizes[static_cast<std::size_t>(row)];
    return row == 0 ? 0 : m_tableSizes[static_cast<std::size_t>(row) - 1];
}

std::int32_t CTablesFilterCombinedPanel::getCellCount(Poker::scl::ITouchedListView* list)
{
    if (list != nullptr && list == m_sizeList.get())
        return tableSizeRowCount();
    // The two fixed rows are 0 for full tables and 1 for empty ones; fillCell() and onCellClick()
    // depend on that order.
    if (list != nullptr && list == m_hideList.get())
        return 2;
    return CFilterCombinedPanelBase::getCellCount(list);
}

void CTablesFilterCombinedPanel::fillCell(Poker::scl::ITouchedListView* list, std::int32_t row, std::int32_t subCell,
                                          bool selected, Poker::scl::CTouchedListViewCellData& data)
{
    if (list == nullptr || (list != m_sizeList.get() && list != m_hideList.get()))
    {
        CFilterCombinedPanelBase::fillCell(list, row, subCell, selected, data);
        return;
    }
    zad::base::callGuarded("CTablesFilterCombinedPanel::fillCell", [&] {
        const Poker::utils::TTFilterTables* model = tablesFilter();
        CStringUtf8 text;
        bool marked = false;
        if (list == m_sizeList.get())
        {
            const std::int64_t seats = tableSizeOfRow(row);
            // A row that no longer exists, for instance after the server's list became shorter,
            // leaves the cell data as it came.
            if (seats < 0)
                return;
            text = seats == 0 ? getString("dlg.table-size-panel.chk-any")
                              : CStringUtf8(std::to_string(seats).c_str());
            // For the any row this asks the filter about the count 0, the same value that a click
            // on the row hands to it.
            marked = model != nullptr && model->isMaxPlayersSelected(static_cast<std::uint32_t>(seats));
        }
        else
        {
            if (row < 0 || row > 1)
                return;
            text = getString(row == 0 ? "dlg.tables-filter-panel.chk-hide-full-tables"
                                      : "dlg.tables-filter-panel.chk-hide-empty-tables");
            marked = model != nullptr && (row == 0 ? model->m_hideFull : model->m_hideEmpty);
        }
        // A cell layout without a "leftText" item shows no text, but the row is still marked
        // below.
        if (Poker::scl::CTouchedListViewCellItem* item = data.item("leftText"))
            item->text = text;
        markRow(list, marked, data);
    });
}

void CTablesFilterCombinedPanel::onCellClick(Poker::scl::ITouchedListView* list, std::int32_t row,
                                             std::int32_t subCell, const Poker::scl::CPoint& point)
{
    zad::base::callGuarded("CTablesFilterCombinedPanel::onCellClick", [&] {
        Poker::utils::TTFilterTables* model = tablesFilter();
        if (model == nullptr || list == nullptr)
            return;
        bool changed = false;
        if (list == m_sizeList.get())
        {
            const std::int64_t seats = tableSizeOfRow(row);
            if (seats > 0)
            {
                const auto count = static_cast<std::uint32_t>(seats);
                // A size row toggles its own count and leaves the others alone, so several sizes
                // can be selected together.
                if (model->isMaxPlayersSelected(count))
                    model->removeMaxPlayers(count);
                else
                    model->addMaxPlayers(count);
                changed = true;
            }
            else if (seats == 0 && !model->m_maxPlayers.empty())
            {
                // Reached only while some size is selected; clicking the any row when it already
                // applies changes nothing and so saves nothing.
                model->addMaxPlayers(0);
                changed = true;
            }
        }
        else if (list == m_hideList.get() && (row == 0 || row == 1))
        {
            if (row == 0)
                model->m_hideFull = !model->m_hideFull;
            else
                model->m_hideEmpty = !model->m_hideEmpty;
            changed = true;
        }
        // One commit for the finished change. Clicks without effect, such as one on a row past the
        // end, do not save or report the filter.
        if (changed)
            commitFilterChange();
    });
    // The returns above leave only the lambda, so the base gets the click also when there is no
    // filter, and for the two lists of this class as well.
    CFilterCombinedPanelBase::onCellClick(list, row, subCell, point);
}

void CTablesFilterCombinedPanel::dispatchNotification(const Poker::cdm::CNotification& notification)
{
    switch (notification.type())
    {
    case Poker::cdm::NTRulesConfig:
        // The sizes have to be read before the refresh, or the rows would be drawn from the old
        // list.
        readTableSizes();
        updateFromFilter();
        break;
    case Poker::cdm::NTTablesFilterChanged:
    case Poker::cdm::NTLobbyFiltersChanged:
        updateFromFilter();
        break;
    default:
        break;
    }
    // Passed on for each type, including those handled above.
    CFilterCombinedPanelBase::dispatchNotification(notification);
}

}  // namespace Poker::forms
