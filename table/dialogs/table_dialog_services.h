#pragma once

#include <cstdint>

#include "app/manager/table_window.h"

namespace Poker::cc
{
class CCoreAppManager;
}

namespace Poker::forms
{

// The part of the application object's table window services that the dialogs of this folder
// answer: the table and tournament password prompts and the wait-list seat confirmation, over the
// manager's data model and pump (the answer of the confirmation goes to the manager's sink). The
// program's services derive from it and add the rest. GUI thread.
class CTableDialogServices : public Poker::cc::ITableWindowServices
{
public:
    // The manager outlives the services.
    explicit CTableDialogServices(Poker::cc::CCoreAppManager& manager);

    // The password dialog over the parent (a dead or null parent: none). An empty `done` throws
    // std::invalid_argument.
    void askTablePassword(Poker::gui::IPokerDialog* parent, const Poker::CTableInfo& table,
                          Poker::cc::ITableOpenSteps::PasswordDone done) override;
    // `done` runs once: with the password when the player confirms, with false when the dialog
    // goes without it (cancelled, closed, or never shown).
    void askTournamentPassword(Poker::gui::IPokerDialog* parent, const Poker::CTournamentInfo& tournament,
                               Poker::cc::ITableOpenSteps::PasswordDone done) override;
    void showWaitListConfirmation(std::int32_t timeout, std::uint32_t tableId, std::int32_t seatIndex) override;

private:
    Poker::cc::CCoreAppManager& m_manager;
};

}  // namespace Poker::forms
