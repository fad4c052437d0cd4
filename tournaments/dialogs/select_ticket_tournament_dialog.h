#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/string_utf8.h"
#include "gui/poker_dialog_bases.h"
#include "protocol/records/grant_ticket_info.h"
#include "protocol/records/tournament_info_ex.h"
#include "scl/button.h"
#include "scl/check_box.h"
#include "scl/grid_events.h"
#include "tournaments/dialogs/grid_cell_controls.h"
#include "utils/indexed_tournament_list.h"

namespace Poker
{
class CMessage;
}

namespace Poker::scl
{
class CGrid;
class CWidgetButton;
class CWidgetCheckBox;
class CWidgetStatic;
}  // namespace Poker::scl

namespace Poker::forms
{

// The tournaments one grant ticket can enter ("/select-ticket-tournament"): the selected one's
// description once it has rested half a second, registration with the ticket after the register
// dialog, and the tournament's lobby with the ticket handed to it. The tickets dialog runs it
// modally; the cashier shows it without blocking. It closes by itself when a registration paid
// with its ticket succeeds, whichever window sent it. Qt Widgets, GUI thread.
class CSelectTicketTournamentDialog : public Poker::gui::CWidgetPokerDialog,
                                      public Poker::scl::IButtonEvents,
                                      public Poker::scl::ICheckBoxEvents,
                                      public Poker::scl::IGridEvents
{
public:
    enum ControlId : std::int32_t
    {
        kCloseId = 0,
        kGridId = 11501,
        kRegisterId = 11502,
        kRefreshId = 11503,
        kInfoId = 11504,
        kRadioId = 11505,
    };
    static constexpr std::int32_t kDetailsTimer = 7393;
    static constexpr std::int32_t kDetailsDelayMs = 500;

    CSelectTicketTournamentDialog(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                  const Poker::CGrantTicketInfo& ticket);
    ~CSelectTicketTournamentDialog() override;

    zad::base::CStringUtf8 getSkinNodeName() const override { return "/select-ticket-tournament"; }
    zad::base::CStringUtf8 getDialogId() const override { return getSkinNodeName(); }
    zad::base::CStringUtf8 getCaptionText() const override;
    void initDialog() override;
    void setupControls() override;
    // The register and info buttons follow the selection.
    void updateCaption() override;
    void destroyWindow() override;
    void onTimer(Poker::scl::CTimer* timer) override;

    void onClick(Poker::scl::IButton* button) override;
    void onCheck(Poker::scl::ICheckBox* checkBox) override;

    // IGridEvents
    std::int32_t getRowCount(Poker::scl::CGrid& grid) override;
    zad::base::CStringUtf8 getCellText(Poker::scl::CGrid& grid, std::int32_t row,
                                       const zad::base::CStringUtf8& column) override;
    void sortRows(Poker::scl::CGrid& grid, const zad::base::CStringUtf8& column, bool ascending) override;
    void onSelChange(Poker::scl::CGrid& grid, std::int32_t newRow, std::int32_t oldRow) override;
    void onCellDoubleClick(Poker::scl::CGrid& grid, std::int32_t row, std::int32_t column) override;
    void onRefreshEnd(Poker::scl::CGrid& grid) override;
    bool isSortEnabled(Poker::scl::CGrid&) override { return true; }
    bool isCellMarkup(Poker::scl::CGrid&, std::int32_t, const zad::base::CStringUtf8&) override { return false; }

    // Empties the list and asks the room for the ticket's tournaments.
    void refresh();
    // Registers for the selected tournament with the ticket; before its details are known, asks
    // for them and keeps the click for when they arrive.
    void onRegister();
    // Opens the selected tournament's lobby and hands it the ticket.
    void openSelectedLobby();

    const Poker::CGrantTicketInfo& ticket() const noexcept { return m_ticket; }
    const Poker::CTournamentInfoEx& tournamentDetails() const noexcept { return m_details; }
    std::uint32_t selectedTournamentId() const noexcept { return m_selectedTournamentId; }
    const Poker::CIndexedTournamentList& list() const noexcept { return m_list; }
    // The record shown in the row, or null.
    const Poker::CTournamentInfo* recordAt(std::int32_t row) const;
    std::int32_t selectedRow() const;
    Poker::scl::CGrid& grid() const { return *m_grid; }
    Poker::scl::CWidgetStatic& descriptionStatic() const { return *m_description; }
    Poker::scl::CWidgetButton& registerButton() const { return *m_register; }
    Poker::scl::CWidgetButton& infoButton() const { return *m_info; }
    const std::vector<std::unique_ptr<Poker::scl::CWidgetCheckBox>>& radioButtons() const noexcept
    {
        return m_radioButtons;
    }

protected:
    void dispatchNotification(const Poker::cdm::CNotification& notification) override;

private:
    void* requester() { return static_cast<Poker::cc::IQueuedNotificationSink*>(this); }
    Poker::CTournamentInfo* mutableRecordAt(std::int32_t row);
    bool detailsPending(std::uint32_t tournamentId) const;
    void requestDetails(std::uint32_t tournamentId);
    void stopDetailsTimer();
    void onTournamentList(const Poker::CMessage& reply);
    void onLobbyInfo(const Poker::CMessage& message);
    void onRegisterReply(const Poker::cdm::CNotification& notification);
    void onTournamentChanged(std::uint32_t tournamentId);
    void onPlayerChanged();
    void clearList();
    void redraw();
    void checkRadio(std::int32_t row);
    void deleteRadioButtons();
    void rebuildRadioButtons();

    Poker::CTournamentInfoEx m_details;
    Poker::CIndexedTournamentList m_list;
    std::vector<std::unique_ptr<Poker::scl::CWidgetCheckBox>> m_radioButtons;
    CGridCellControls m_radioCells;
    Poker::CGrantTicketInfo m_ticket;
    std::uint32_t m_selectedTournamentId = 0;

    // The row selected when the list was emptied for a refresh: the refreshed list selects it
    // again (or its last row).
    std::int32_t m_keptRow = 0;
    std::unique_ptr<Poker::scl::CGrid> m_grid;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_selectTitle;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_listTitle;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_description;
    std::unique_ptr<Poker::scl::CWidgetButton> m_register;
    std::unique_ptr<Poker::scl::CWidgetButton> m_refresh;
    std::unique_ptr<Poker::scl::CWidgetButton> m_close;
    std::unique_ptr<Poker::scl::CWidgetButton> m_info;
};

}  // namespace Poker::forms
