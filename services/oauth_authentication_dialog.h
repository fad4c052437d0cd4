#pragma once

#include "base/string_utf8.h"

namespace Poker::forms
{

// What the social sign-in needs of the OAuth authentication dialog of the web-page dialogs: while
// the dialog is open its one instance is reachable here; setting its page address loads that
// page; it can be shown. The dialog registers itself when it opens and unregisters when it
// closes. GUI thread only.
class IOAuthAuthenticationDialog
{
public:
    // The open dialog, or null.
    static IOAuthAuthenticationDialog* openInstance();
    // The dialog that has just opened, or null when it closes (only the registered one may
    // unregister, so a late close of an older dialog does not hide a newer one).
    static void setOpenInstance(IOAuthAuthenticationDialog* dialog);
    static void clearOpenInstance(IOAuthAuthenticationDialog* dialog);

    virtual void setPageUrl(const zad::base::CStringUtf8& url) = 0;
    virtual void showDialog() = 0;

protected:
    ~IOAuthAuthenticationDialog() = default;
};

}  // namespace Poker::forms
