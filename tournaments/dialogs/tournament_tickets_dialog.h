#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "base/string_utf8.h"
#include "gui/poker_dialog_bases.h"
#include "protocol/records/grant_ticket_info.h"
#include "protocol/records/tournament_info.h"
#include "scl/button.h"
#include "scl/check_box.h"
#include "scl/grid_events.h"
#include "tournaments/dialogs/grid_cell_controls.h"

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

// The player's active grant tickets ("/tournament-tickets"): one row per ticket with the
// tournament it is good for, a use button per row (the tournament's lobby, or the choice of a
// tournament in CSelectTicketTournamentDialog) and the redeem button for a convertible ticket,
// confirmed by CTicketRedemptionResultDialog. The wallet panel and the room's pages make it on
// the heap and show it without blocking (it deletes itself when closed); the cashier runs it on
// its stack. Qt Widgets, GUI thread.
class CTournamentTicketsDialog : public Poker::gui::CWidgetPokerDialog,
                                 public Poker::scl::IButtonEvents,
                                 public Poker::scl::ICheckBoxEvents,
                                 public Poker::scl::IGridEvents
{
public:
    enum ControlId : std::int32_t
    {
        kCloseId = 0,
        kGridId = 11501,
        kRedeemId = 11502,
        kRefreshId = 11503,
        kRadioId = 11504,
        kUseId = 11505,
    };

    CTournamentTicketsDialog(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                             Poker::gui::CPokerDialogsHolder* holder = nullptr);
    ~CTournamentTicketsDialog() override;

    zad::base::CStringUtf8 getSkinNodeName() const override { return "/tournament-tickets"; }
    zad::base::CStringUtf8 getDialogId() const override { return getSkinNodeName(); }
    zad::base::CStringUtf8 getCaptionText() const override;
    void initDialog() override;
    void setupControls() override;
    // The count static and the redeem button.
    void updateCaption() override;
    void destroyWindow() override;

    void onClick(Poker::scl::IButton* button) override;
    void onCheck(Poker::scl::ICheckBox* checkBox) override;

    // IGridEvents
    std::int32_t getRowCount(Poker::scl::CGrid& grid) override;
    zad::base::CStringUtf8 getCellText(Poker::scl::CGrid& grid, std::int32_t row,
                                       const zad::base::CStringUtf8& column) override;
    void sortRows(Poker::scl::CGrid& grid, const zad::base::CStringUtf8& column, bool ascending) override;
    void onSelChange(Poker::scl::CGrid& grid, std::int32_t newRow, std::int32_t oldRow) override;
    void onRefreshEnd(Poker::scl::CGrid& grid) override;
    bool isSortEnabled(Poker::scl::CGrid&) override { return true; }
    bool isCellMarkup(Poker::scl::CGrid&, std::int32_t, const zad::base::CStringUtf8&) override { return false; }

    // Empties the list and asks the room for the player's tickets.
    void refresh();
    // Uses the ticket of the row: its tournament's lobby, or the choice of a tournament.
    void useTicket(std::int32_t row);

    // Whether the ticket can no longer be used: not active, past its expiry, or an expiry that
    // does not read.
    static bool isExpired(const Poker::CGrantTicketInfo& ticket);

    const std::vector<Poker::CGrantTicketInfo>& tickets() const noexcept { return m_tickets; }
    // The tournament the ticket is shown with, or null.
    const Poker::CTournamentInfo* ticketTournament(std::uint32_t ticketId) const;
    bool hasTournamentColumn() const noexcept { return m_hasTournamentColumn; }
    const Poker::CGrantTicketInfo& redeemedTicket() const noexcept { return m_redeemedTicket; }
    std::int32_t selectedRow() const;
    Poker::scl::CGrid& grid() const { return *m_grid; }
    Poker::scl::CWidgetStatic& countStatic() const { return *m_count; }
    Poker::scl::CWidgetButton& redeemButton() const { return *m_redeem; }
    Poker::scl::CWidgetButton& refreshButton() const { return *m_refresh; }
    const std::vector<std::unique_ptr<Poker::scl::CWidgetCheckBox>>& radioButtons() const noexcept
    {
        return m_radioButtons;
    }
    const std::vector<std::unique_ptr<Poker::scl::CWidgetButton>>& useButtons() const noexcept { return m_useButtons; }

protected:
    void dispatchNotification(const Poker::cdm::CNotification& notification) override;

private:
    void* requester() { return static_cast<Poker::cc::IQueuedNotificationSink*>(this); }
    void onTicketList(const Poker::CMessage& reply);
    void onTicketTournaments(const Poker::cdm::CNotification& notification);
    void onRedeemReply(const Poker::CMessage& reply);
    void onPlayerChanged();
    void redraw();
    void checkRadio(std::int32_t row);
    void deleteRowControls();
    void rebuildRadioButtons();
    void rebuildUseButtons();
    // The row of one of the rows' use buttons, or -1.
    std::int32_t useButtonRow(Poker::scl::IButton* button) const;
    void runUseTicket(std::uint32_t ticketId);
    void redeemSelected();

    std::vector<Poker::CGrantTicketInfo> m_tickets;
    std::unordered_map<std::uint32_t, Poker::CTournamentInfo> m_ticketTournaments;
    bool m_hasTournamentColumn = false;
    std::vector<std::unique_ptr<Poker::scl::CWidgetCheckBox>> m_radioButtons;
    CGridCellControls m_radioCells;
    std::vector<std::unique_ptr<Poker::scl::CWidgetButton>> m_useButtons;
    CGridCellControls m_useCells;
    Poker::CGrantTicketInfo m_redeemedTicket;

    // The row selected when the list was emptied for a refresh: the refreshed list selects it
    // again (or its last row).
    std::int32_t m_keptRow = 0;
    std::unique_ptr<Poker::scl::CGrid> m_grid;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_title;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_count;
    std::unique_ptr<Poker::scl::CWidgetButton> m_redeem;
    std::unique_ptr<Poker::scl::CWidgetButton> m_refresh;
    std::unique_ptr<Poker::scl::CWidgetButton> m_close;
};

}  // namespace Poker::forms
