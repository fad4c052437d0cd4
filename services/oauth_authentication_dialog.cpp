/*
 * Keeps a plain, unowned pointer to one dialog, without locking. Registering overwrites it, while
 * clearing compares first: after A then B, clearing A leaves B.
 */
#include "services/oauth_authentication_dialog.h"

namespace Poker::forms
{

namespace
{
IOAuthAuthenticationDialog* g_openDialog = nullptr;
}  // namespace

IOAuthAuthenticationDialog* IOAuthAuthenticationDialog::openInstance()
{
    return g_openDialog;
}

void IOAuthAuthenticationDialog::setOpenInstance(IOAuthAuthenticationDialog* dialog)
{
    g_openDialog = dialog;
}

void IOAuthAuthenticationDialog::clearOpenInstance(IOAuthAuthenticationDialog* dialog)
{
    if (g_openDialog == dialog)
        g_openDialog = nullptr;
}

}  // namespace Poker::forms
