#pragma once

#include "lobby/dialogs/lobby_dialog_windows.h"

namespace Poker::forms
{
struct CLobbyPanelFactories;
}

namespace Poker::main
{

// The plain find-a-tournament dialog the program hands to the lobby for skins without
// "/find-tournament" (the skin's window comes with the lobby shell's makers).
void addTournamentSearchMakers(Poker::forms::CLobbyPanelFactories& factories);

// The invitation of a found player to a tournament, which the player search opens.
class CProgramInvitePlayerDialogFactory : public Poker::forms::IInvitePlayerDialogFactory
{
public:
    void runInvitePlayerDialog(Poker::scl::IForm* owner, Poker::cdm::CClientDataModel* model,
                               Poker::cc::INotificationFeed* pump, std::uint32_t playerId,
                               const zad::base::CStringUtf8& nick) override;
};

// Installs the program's invitation factory while it lives and takes it back after.
class CProgramInvitePlayerDialogInstall
{
public:
    CProgramInvitePlayerDialogInstall();
    ~CProgramInvitePlayerDialogInstall();
    CProgramInvitePlayerDialogInstall(const CProgramInvitePlayerDialogInstall&) = delete;
    CProgramInvitePlayerDialogInstall& operator=(const CProgramInvitePlayerDialogInstall&) = delete;

private:
    CProgramInvitePlayerDialogFactory m_factory;
};

}  // namespace Poker::main
