// The selected table's players in the lobby's player list: seated players in seat order, the
// empty seats with their Take Seat buttons, and the wait list below a blank row and a title.
#include "lobby/main_lobby.h"

#include <QGridLayout>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_set>

#include "base/exception.h"
#include "gui/res_loader.h"
#include "app/manager/app_manager.h"
#include "datamodel/client_data_model.h"
#include "services/skinned/country_icons.h"
#include "datamodel/countries_cache.h"
#include "gui/poker_panel.h"
#include "lobby/table_preview_container_panel.h"
#include "scl/button.h"
#include "scl/qt_custom_table_view.h"
#include "scl/qt_table_data_model.h"
#include "utils/skinned/text_formatter.h"
#include "utils/skinned/text_rules.h"

namespace Poker::forms
{

using Poker::utils::CTablePlayerInfoEx;
using zad::base::CStringUtf8;

namespace
{

// The kind of a row in m_playerRows. Waiting players use kWaitingPlayerRow and every number above
// it, one per place in the queue, so a further kind cannot be added after it.
enum PlayerRowKind : std::int32_t
{
    kSeatRow = 0,
    kSeparatorRow = 1,
    kWaitListTitleRow = 2,
    kWaitingPlayerRow = 3,
};

constexpr std::uint32_t kTablePlayersNoSeat = 255;
constexpr std::int32_t kTakeSeatButtonId = 12871;
constexpr std::uint32_t kTakeSeatButtonStyle = 11;
// A seat count from the server beyond one byte is not a table the list lays out seat by seat.
constexpr std::uint32_t kMostSeats = 255;

}  // namespace

// Recognises the default-built rows that refreshPlayerList pads with. The separator and title rows
// carry no player either, so the row kind has to be tested along with the id. Without the Take
// Seat button no row counts as an empty seat.
bool CMainLobby::isEmptySeatRow(std::int32_t row) const
{
    if (!m_hasTakeSeatButton || row < 0 || static_cast<std::size_t>(row) >= m_playerRows.size())
        return false;
    const CTablePlayerInfoEx& player = m_playerRows[static_cast<std::size_t>(row)];
    return player.m_playerId == 0 && player.rowKind == kSeatRow;
}

void CMainLobby::markPlayerListDirty()
{
    if (m_playerListDirty)
        return;
    m_playerListDirty = true;
    // A busy table sends change after change: the rows and their buttons are built once they
    // have all arrived, not once each. The call goes with the window.
    postDeferredCall(
        [this]
        {
            // A direct refreshPlayerList in the meantime clears the flag, and the posted call then
            // has nothing left to do.
            if (!m_playerListDirty)
                return;
            m_playerListDirty = false;
            refreshPlayerList(true);
        },
        true);
}

// Rebuilds m_playerRows from the selected table. With reload false, or with no table selected, the
// rows are just emptied and the preview is hidden.
void CMainLobby::refreshPlayerList(bool reload)
{
    m_playerListDirty = false;
    const std::size_t before = m_playerRows.size();
    m_playerRows.clear();
    Poker::scl::CGrid& modeGrid = gridForMode(m_currentView);
    const std::int32_t row = isListMode() && modeGrid.isValid() ? modeGrid.selectedRow() : -1;
    // Grid rows and the list's view share their indexes. The pointer refers into m_tableList, so
    // the list must not change before the preview has been given the table.
    const Poker::CTableInfo* table =
        row >= 0 && static_cast<std::size_t>(row) < m_tableList.view().size() && !isTournamentMode(m_currentView)
            ? &m_tableList.at(static_cast<std::size_t>(row))
            : nullptr;
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    if (reload && table != nullptr && m_gridTableInfo.isValid() && model != nullptr)
    {
        std::vector<Poker::CTablePlayerInfo> players = model->tables().getTablePlayerList(table->m_id);
        // The padding below relies on ascending seats: a low seat coming after a higher one would
        // find the rows already past its place.
        std::sort(players.begin(), players.end(),
                  [](const Poker::CTablePlayerInfo& a, const Poker::CTablePlayerInfo& b)
                  { return a.m_seatIdx < b.m_seatIdx; });
        const bool fastFold = (table->m_flags & Poker::CTableInfoPermanent::kFlagF) != 0;
        if (fastFold)
        {
            // A player sitting with several entries is listed once.
            std::unordered_set<std::uint32_t> listed;
            for (const Poker::CTablePlayerInfo& player : players)
            {
                if (listed.insert(player.m_playerId).second)
                    m_playerRows.emplace_back(player, kSeatRow);
            }
        }
        else
        {
            for (const Poker::CTablePlayerInfo& player : players)
            {
                // A seat beyond the table's seats is appended, never padded up to.
                if (m_hasTakeSeatButton && player.m_seatIdx < std::min(table->m_seats, kMostSeats))
                {
                    // Padding makes the row index equal the seat index. With 6 seats and players
                    // in seats 1 and 4, row 0 is padded, row 1 is the first player, rows 2 and 3
                    // are padded and row 4 is the second; the loop after this one adds row 5.
                    while (m_playerRows.size() < player.m_seatIdx)
                        m_playerRows.emplace_back();
                }
                m_playerRows.emplace_back(player, kSeatRow);
            }
            // A table listed as occupied whose players have not arrived yet shows no empty seats.
            if (m_hasTakeSeatButton && (table->m_plrs == 0 || !players.empty()))
            {
                const std::size_t seats = std::min(table->m_seats, kMostSeats);
                while (m_playerRows.size() < seats)
                    m_playerRows.emplace_back();
            }
        }
        const std::vector<Poker::CTablePlayerInfo> waiting = model->tables().getWaitList(table->m_id);
        if (!waiting.empty())
        {
            // The kind keeps this blank row from being taken for an empty seat and given a button.
            m_playerRows.emplace_back(Poker::CTablePlayerInfo(), kSeparatorRow);
            Poker::CTablePlayerInfo title;
            title.m_playerNick = getString(CStringUtf8("dlg.mainlobby.wait-list.title"));
            m_playerRows.emplace_back(title, kWaitListTitleRow);
            std::int32_t kind = kWaitingPlayerRow;
            for (const Poker::CTablePlayerInfo& player : waiting)
            {
                // Each waiting player gets the next kind, 3, 4, 5 and so on, which records the
                // queue order in the row itself. The count stops at the largest value because
                // signed overflow is undefined.
                m_playerRows.emplace_back(player, kind);
                if (kind < INT32_MAX)
                    ++kind;
            }
        }
    }
    // When the rows are only cleared and there were none before, the grid has nothing new to show
    // and is left alone.
    if (m_gridTableInfo.isValid() && (reload || before != m_playerRows.size()))
        m_gridTableInfo.resort();
    // The preview follows the selection: the selected table, or nothing.
    if (ITablePreviewContainerPanel* preview = tablePreview())
    {
        if (reload && table != nullptr)
            preview->showTable(*table);
        else
            preview->hidePreview(row < 0);
    }
}

// Gives null when there is no container, when it is gone or when it is of another type, so callers
// must test the result. The isAlive test has to come first, since a dynamic_cast on a destroyed
// object is undefined.
ITablePreviewContainerPanel* CMainLobby::tablePreview()
{
    return m_tablePreviewContainer != nullptr && Poker::gui::IPokerPanel::isAlive(m_tablePreviewContainer)
               ? dynamic_cast<ITablePreviewContainerPanel*>(m_tablePreviewContainer)
               : nullptr;
}

void CMainLobby::hideTablePreview()
{
    if (ITablePreviewContainerPanel* preview = tablePreview())
        preview->hidePreview(true);
}

// Takes the money type from the selected list row if there is one, otherwise from the data model
// by the selected object's id. Without a model it is the default of an empty CTableInfo.
std::int32_t CMainLobby::playerListMoneyType()
{
    Poker::scl::CGrid& modeGrid = gridForMode(m_currentView);
    const std::int32_t row = isListMode() && modeGrid.isValid() ? modeGrid.selectedRow() : -1;
    if (row >= 0 && static_cast<std::size_t>(row) < m_tableList.view().size() && !isTournamentMode(m_currentView))
        return m_tableList.at(static_cast<std::size_t>(row)).m_moneyType;
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    return model != nullptr ? model->tables().getTableInfo(selectedObjectId()).m_moneyType
                            : Poker::CTableInfo().m_moneyType;
}

CStringUtf8 CMainLobby::playerCellText(std::int32_t row, const CStringUtf8& column)
{
    if (row < 0 || static_cast<std::size_t>(row) >= m_playerRows.size())
        return CStringUtf8();
    if (isEmptySeatRow(row))
    {
        // An empty seat shows text in the first column only, and only until its button exists;
        // otherwise the caption would appear behind the button as well.
        if (m_gridTableInfo.columnIndex(column) != 0 || m_takeSeatButtons.count(row) != 0)
            return CStringUtf8();
        const CStringUtf8 key("dlg.mainlobby.btn-take-seat");
        return hasString(key) ? getString(key) : CStringUtf8("\xE2\x96\xBA");
    }
    const CTablePlayerInfoEx& player = m_playerRows[static_cast<std::size_t>(row)];
    if (column == "player")
        return Poker::utils::displayedPlayerName(player.m_playerNick, player.m_displayName);
    if (column == "country")
    {
        Poker::cdm::CClientDataModel* model = sink().dataModel();
        return model != nullptr ? model->countries().getCountryInfo(player.m_playerCountryId).m_name : CStringUtf8();
    }
    if (column == "cash")
    {
        // Only seat rows have a stack to show; the blank row, the title and the waiting players
        // leave the cell empty.
        if (player.rowKind != kSeatRow)
            return CStringUtf8();
        return Poker::utils::formatAmountInCurrentCurrency(player.m_cash, playerListMoneyType(), true, true, false);
    }
    if (column == "num-entries")
        return CStringUtf8::fromUInt32(player.m_entryCnt);
    return CStringUtf8();
}

CStringUtf8 CMainLobby::playerCellToolTip(std::int32_t row, const CStringUtf8& column)
{
    // The flag column has no text of its own, so its tooltip borrows the country name.
    if (column == "country-flag")
        return playerCellText(row, CStringUtf8("country"));
    return playerCellText(row, column);
}

// Reorders m_playerRows in place, so anything keyed by row index, such as m_takeSeatButtons, fits
// only the order it was built for. Without a data model the order stays as it is, because the
// comparison needs the countries.
void CMainLobby::sortPlayerRows(const CStringUtf8& column, bool ascending)
{
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    if (model == nullptr)
        return;
    const Poker::cdm::CCountriesCache& countries = model->countries();
    std::sort(m_playerRows.begin(), m_playerRows.end(),
              [&](const CTablePlayerInfoEx& a, const CTablePlayerInfoEx& b)
              { return Poker::utils::playerRowLess(a, b, column, ascending, countries); });
}

// Puts a button into every empty-seat row and merges that row's cells. m_takeSeatButtonsOwned owns
// the buttons, while m_takeSeatButtons holds bare pointers for lookup by row.
void CMainLobby::addTakeSeatButtons(Poker::scl::CGrid& grid)
{
    Poker::scl::QtCustomTableView* view = grid.tableView();
    Poker::scl::QtTableDataModel* data = grid.model();
    if (!m_hasTakeSeatButton || view == nullptr || data == nullptr || data->columnCount() < 2)
        return;
    // The buttons of the last refresh go once the event that may be one of their clicks is over.
    if (!m_takeSeatButtonsOwned.empty())
    {
        // A lambda holding the vector itself could not be copied, because unique_ptr cannot be;
        // the shared pointer gets round that and keeps the old buttons alive until the posted call
        // runs.
        auto retired = std::make_shared<std::vector<std::unique_ptr<Poker::scl::IButton>>>(
            std::move(m_takeSeatButtonsOwned));
        m_takeSeatButtonsOwned.clear();
        postDeferredCall([retired] { retired->clear(); }, true);
    }
    Poker::gui::CResLoader& loader = getResLoader();
    const bool scaled = loader.needsScaling();
    // Pairs with the relayout after the loop; both are left out when the loader does the scaling.
    if (!scaled)
        updateScreenSizes(nullptr);
    const std::int32_t columns = data->columnCount();
    // Takes the smaller of the two row counts, so that a row is valid in the model and in the
    // grid.
    const std::int32_t rows = std::min<std::int32_t>(data->rowCount(), getRowCount(grid));
    const CStringUtf8 path = CStringUtf8(kSkinNode) + "/btn_take_seat";
    const CStringUtf8 caption = getString(CStringUtf8("dlg.mainlobby.btn-take-seat"));
    for (std::int32_t row = 0; row < rows; ++row)
    {
        if (!isEmptySeatRow(row))
        {
            // A row that was an empty seat before may still be merged, which would hide the
            // player's other columns.
            if (view->columnSpan(row, 0) > 1)
                view->setSpan(row, 0, 1, 1);
            continue;
        }
        // The local pointer owns the button until the end of the loop body, so each early continue
        // below also destroys it.
        std::unique_ptr<Poker::scl::IButton> button(Poker::scl::IButton::createInstance(kind(), this, false, false));
        if (button == nullptr)
            continue;
        try
        {
            loader.applyButtonProperties(this, kTakeSeatButtonId, path, kTakeSeatButtonStyle, CStringUtf8(), *button,
                                         caption, true);
        }
        catch (const zad::base::xml::EXmlException&)
        {
            continue;  // the row keeps its placeholder text
        }
        Poker::scl::IWindow* window = button->buttonWindow();
        auto* widget = window != nullptr ? qobject_cast<QWidget*>(window->object()) : nullptr;
        const QModelIndex index = data->index(row, 0);
        if (widget == nullptr || !index.isValid())
            continue;
        // The row number travels with the window as its tag, in decimal.
        window->setTag(CStringUtf8::fromInt32(row));
        m_takeSeatButtons[row] = button.get();
        // The button keeps its skin size in the middle of the merged row.
        const QSize size = widget->size();
        widget->setMinimumSize(size);
        widget->setMaximumSize(size);
        auto* cell = new QWidget();
        auto* layout = new QGridLayout(cell);
        layout->setContentsMargins(grid.cellTextPadding(), 0, grid.cellTextPadding(), 0);
        layout->addWidget(widget, 0, 0, Qt::AlignHCenter | Qt::AlignVCenter);
        // The view takes ownership of the cell, and the layout has made the button's widget a
        // child of it. The IButton object itself is still ours and is stored next.
        view->setIndexWidget(index, cell);
        m_takeSeatButtonsOwned.push_back(std::move(button));
        if (view->columnSpan(row, 0) < columns)
            view->setSpan(row, 0, 1, columns);
    }
    if (!scaled)
        relayout(nullptr);
    // A hidden grid is skipped, since the second call would make it visible.
    if (grid.isVisible())
    {
        grid.showWindow(false);
        grid.showWindow(true);
    }
}

// Chooses the set of flag images and, if the grid has a flag column, registers them there under
// their country codes. The skin's own set is preferred to the application's.
void CMainLobby::setupCountryFlags()
{
    m_countryIcons.reset();
    if (!m_gridTableInfo.isValid())
        return;
    const bool flagColumn = m_gridTableInfo.columnIndex(CStringUtf8("country-flag")) >= 0;
    Poker::cc::CAppManager* app = dynamic_cast<Poker::cc::CAppManager*>(Poker::gui::IPokerDialog::appServices());
    // Without a flag column the images are still wanted when flags are displayed on avatars, so
    // only the absence of both ends the set-up here.
    if (!flagColumn && (app == nullptr || !app->getDisplayFlagOnAvatar()))
        return;
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    Poker::gui::CResLoader& loader = getResLoader();
    const CStringUtf8 node = CStringUtf8(kSkinNode) + "/country-flags";
    const Poker::cc::CCountryIcons* icons = nullptr;
    if (model != nullptr && loader.hasNode(node))
    {
        m_countryIcons = std::make_unique<Poker::cc::CCountryIcons>(loader, node, model->countries());
        icons = m_countryIcons.get();
    }
    else if (app != nullptr)
    {
        // This set belongs to the application and is only borrowed; m_countryIcons stays empty.
        icons = app->getCountryIcons();
    }
    if (icons == nullptr || !flagColumn)
        return;
    // Icons of an earlier set-up are removed first, so a repeated call does not add to them.
    m_gridTableInfo.clearIcons();
    for (const auto& [code, image] : icons->icons())
    {
        const Poker::CCountryInfo country =
            model != nullptr ? model->countries().getCountryByCode(code) : Poker::CCountryInfo();
        // A country id of 0 means that the code was not found; the image is still added, but
        // without a name.
        m_gridTableInfo.addIcon({code, image, country.m_id != 0 ? country.m_name : CStringUtf8()});
    }
    if (icons->defaultIcon())
        m_gridTableInfo.addIcon({CStringUtf8("??"), icons->defaultIcon(), CStringUtf8()});
    if (m_gridTableInfo.isVisible())
        m_gridTableInfo.resort();
}

}  // namespace Poker::forms
