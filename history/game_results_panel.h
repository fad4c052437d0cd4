#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "base/string_utf8.h"
#include "gui/poker_dialog_bases.h"
#include "gui/poker_dialogs_holder.h"
#include "protocol/records/club_owner_history_info_for_table.h"
#include "protocol/records/club_owner_history_info_for_tournament.h"
#include "scl/button.h"
#include "scl/button_group.h"
#include "scl/date_time_picker.h"
#include "scl/grid_events.h"

namespace Poker
{
class CMessage;
}

namespace Poker::scl
{
class CGrid;
class CWidgetButton;
class CWidgetDateTimePicker;
class CWidgetStatic;
}  // namespace Poker::scl

namespace Poker::forms
{

// The body of the club game results window (Qt Widgets): the results of the club tables and club
// tournaments of a period as the lobby reports them to the logged-in player, in reply order, and
// under the row the player opens the details of that table or tournament. Built by
// CGameResultsDialog from its node ("/gameresults", or "/gameresults/gameresults-panel" when the
// skin has one). GUI thread.
class CGameResultsPanel : public Poker::gui::CWidgetPokerPanel,
                          public Poker::gui::CPokerDialogsHolder,
                          public Poker::scl::IButtonEvents,
                          public Poker::scl::IGridEvents,
                          public Poker::scl::IDateTimePickerEvents
{
public:
    static constexpr const char* kNode = "/gameresults";
    enum ControlId : std::int32_t
    {
        kTablesList = 13801,
        kTournamentsList = 13802,
        kTablesTab = 13803,
        kTournamentsTab = 13804,
        kDateFrom = 13805,
        kDateTo = 13806,
        kView = 13807,
        kRequest = 13808,
        kClose = 0,
    };
    // The start picker opens 30 days back.
    static constexpr std::int32_t kDefaultPeriodSeconds = 2592000;

    // The details open under one row of a list: the row, the list rows the panel takes and the
    // panel itself.
    struct Expansion
    {
        bool expanded = false;
        std::int32_t spannedRows = 0;
        std::int32_t row = -1;
        Poker::gui::IPokerPanel* panel = nullptr;

        // The record shown at a list row: -1 inside the details.
        std::int32_t recordAt(std::int32_t shownRow) const
        {
            if (!expanded || shownRow <= row)
                return shownRow;
            return shownRow <= row + spannedRows ? -1 : shownRow - spannedRows;
        }
    };

    CGameResultsPanel(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                      Poker::gui::CPokerDialogsHolder* holder, const zad::base::CStringUtf8& nodeName);
    ~CGameResultsPanel() override;

    zad::base::CStringUtf8 getSkinNodeName() const override;
    zad::base::CStringUtf8 getDialogId() const override { return getSkinNodeName(); }
    void setupControls() override;
    void initDialog() override;
    void updateCaption() override;
    void handleNotification(const Poker::cdm::CNotification& notification) override;
    void reloadSkin(bool relayout) override;
    void onClose(std::int32_t result) override;
    // A details panel that closes itself takes its expansion with it.
    void unregisterPokerDialog(Poker::gui::IPokerDialog* dialog, const zad::base::CStringUtf8& id,
                               std::int32_t result) override;

    void onClick(Poker::scl::IButton* button) override;
    void onDateChanged(Poker::scl::IDateTimePicker* picker) override;

    std::int32_t getRowCount(Poker::scl::CGrid& grid) override;
    zad::base::CStringUtf8 getCellText(Poker::scl::CGrid& grid, std::int32_t row,
                                       const zad::base::CStringUtf8& column) override;
    bool isSortEnabled(Poker::scl::CGrid&) override { return false; }
    void sortRows(Poker::scl::CGrid&, const zad::base::CStringUtf8&, bool) override {}
    void onSelChange(Poker::scl::CGrid& grid, std::int32_t newRow, std::int32_t oldRow) override;
    void onCellDoubleClick(Poker::scl::CGrid& grid, std::int32_t row, std::int32_t column) override;
    bool isCellMarkup(Poker::scl::CGrid&, std::int32_t, const zad::base::CStringUtf8&) override { return false; }

    // The selected tab (kTablesTab, kTournamentsTab), 0 before the first.
    std::int32_t currentTab() const;
    void selectTab(std::int32_t tab);
    void requestTotals();
    // Opens the details under the list row as shown (kTablesList or kTournamentsList).
    void expandDetails(std::int32_t list, std::int32_t row);
    void collapseDetails(std::int32_t list);

    const std::vector<Poker::CClubOwnerHistoryInfoForTable>& tableResults() const noexcept { return m_tables; }
    const std::vector<Poker::CClubOwnerHistoryInfoForTournament>& tournamentResults() const noexcept
    {
        return m_tournaments;
    }
    const Expansion& expansion(std::int32_t list) const
    {
        return list == kTournamentsList ? m_tournamentExpansion : m_tableExpansion;
    }
    std::size_t cachedTableDetails() const noexcept { return m_tableDetails.size(); }
    std::size_t cachedTournamentDetails() const noexcept { return m_tournamentDetails.size(); }
    std::uint32_t userId() const noexcept { return m_userId; }
    Poker::scl::CGrid* grid(std::int32_t id) const;
    Poker::scl::CWidgetButton* button(std::int32_t id) const;
    Poker::scl::CWidgetDateTimePicker* picker(std::int32_t id) const;

private:
    void* requester() { return static_cast<Poker::gui::IPokerDialog*>(this); }
    bool exists(const Poker::scl::IWindow* window) const;
    Poker::scl::CGrid* currentList() const;
    Expansion& expansionOf(std::int32_t list)
    {
        return list == kTournamentsList ? m_tournamentExpansion : m_tableExpansion;
    }
    void redraw(std::int32_t list);
    void emptyLists();
    void requestDetails(std::size_t record);
    void applyMessage(const Poker::CMessage& message);

    std::vector<Poker::CClubOwnerHistoryInfoForTable> m_tables;
    std::vector<Poker::CClubOwnerHistoryInfoForTournament> m_tournaments;
    std::uint32_t m_userId = 0;
    zad::base::CStringUtf8 m_dateFrom;
    zad::base::CStringUtf8 m_dateTo;
    zad::base::CStringUtf8 m_nodeName;
    std::unordered_map<std::uint32_t, Poker::CClubOwnerHistoryInfoForTable> m_tableDetails;
    std::unordered_map<std::uint32_t, Poker::CClubOwnerHistoryInfoForTournament> m_tournamentDetails;
    Expansion m_tableExpansion;
    Expansion m_tournamentExpansion;

    std::unique_ptr<Poker::scl::CWidgetButton> m_tablesTab;
    std::unique_ptr<Poker::scl::CWidgetButton> m_tournamentsTab;
    Poker::scl::CButtonGroup m_tabGroup;
    std::unique_ptr<Poker::scl::CWidgetDateTimePicker> m_pickerFrom;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_lblFrom;
    std::unique_ptr<Poker::scl::CWidgetDateTimePicker> m_pickerTo;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_lblTo;
    std::unique_ptr<Poker::scl::CWidgetButton> m_btnRequest;
    std::unique_ptr<Poker::scl::CGrid> m_tablesList;
    std::unique_ptr<Poker::scl::CGrid> m_tournamentsList;
    std::unique_ptr<Poker::scl::CWidgetButton> m_btnView;
    std::unique_ptr<Poker::scl::CWidgetButton> m_btnClose;
};

}  // namespace Poker::forms
