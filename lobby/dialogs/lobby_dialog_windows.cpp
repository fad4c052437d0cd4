/*
 * Keeps one process-wide pointer for each kind of opener and hands it back on request. Setting
 * replaces the previous pointer without deleting it, and null uninstalls it, so whoever installs
 * an object must uninstall it before destroying it.
 */
#include "lobby/dialogs/lobby_dialog_windows.h"

namespace Poker::forms
{

namespace
{
IInvitePlayerDialogFactory* g_inviteFactory = nullptr;
ICashierDialogOpener* g_cashierOpener = nullptr;
IOptionsDialogOpener* g_optionsOpener = nullptr;
}  // namespace

void setInvitePlayerDialogFactory(IInvitePlayerDialogFactory* factory) noexcept
{
    g_inviteFactory = factory;
}

IInvitePlayerDialogFactory* invitePlayerDialogFactory() noexcept
{
    return g_inviteFactory;
}

void setCashierDialogOpener(ICashierDialogOpener* opener) noexcept
{
    g_cashierOpener = opener;
}

ICashierDialogOpener* cashierDialogOpener() noexcept
{
    return g_cashierOpener;
}

void setOptionsDialogOpener(IOptionsDialogOpener* opener) noexcept
{
    g_optionsOpener = opener;
}

IOptionsDialogOpener* optionsDialogOpener() noexcept
{
    return g_optionsOpener;
}

}  // namespace Poker::forms
