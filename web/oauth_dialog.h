#pragma once

#include "base/string_utf8.h"
#include "services/oauth_authentication_dialog.h"

namespace Poker::cc
{
class INotificationFeed;
}

namespace Poker::cdm
{
class CClientDataModel;
}

namespace Poker::gui
{
class CPokerDialogsHolder;
class IPokerDialog;
}

namespace Poker::forms
{

// The social sign-in dialog (oauth_dialog_impl.h): the provider's sign-in page, the room's
// account page for social accounts, or the provider's sign-out page, in a bannered dialog. It
// receives the access token on the local listener, signs in to the web API with it, hands an
// account the room does not know to the registration dialog, and lets the player go on as a
// guest. One exists at a time (IOAuthAuthenticationDialog::openInstance). GUI thread only.

// Makes the dialog on the back end its node's "windowType" names (node + "_xphone" on phones),
// registered with the holder; not shown yet. Owned by the caller until shown without blocking.
IOAuthAuthenticationDialog* createOAuthAuthenticationDialog(Poker::cdm::CClientDataModel* model,
                                                            Poker::cc::INotificationFeed* pump,
                                                            Poker::gui::CPokerDialogsHolder* holder,
                                                            const zad::base::CStringUtf8& nodeName);
bool isOAuthDialogOpen();
// The open dialog, else a new one on the node, shown without blocking over the owner and deleted
// when it closes.
IOAuthAuthenticationDialog* getOAuthDialog(Poker::gui::IPokerDialog* owner, const zad::base::CStringUtf8& nodeName);
// Signs in with the provider: "/oauth-login" showing the web API's sign-in page of the provider.
void openOAuthLogin(Poker::gui::IPokerDialog* owner, const zad::base::CStringUtf8& providerName);
// Makes a room account of a social one: "/create-new-oauth-account" showing the skin's page.
void openOAuthAccountCreation(Poker::gui::IPokerDialog* owner, const zad::base::CStringUtf8& providerName);
// Signs out of the social account after a logout: the web API answers with the provider's
// sign-out page, shown in the dialog run modally over the owner. Nothing when either text is
// empty.
void signOutOAuth(Poker::gui::IPokerDialog* owner, const zad::base::CStringUtf8& identityProvider,
                  const zad::base::CStringUtf8& accessToken);

}  // namespace Poker::forms
