#pragma once

#include <memory>

#include "base/string_utf8.h"

namespace Poker::cc
{
class CAppManager;
}

namespace Poker::cdm
{
class CClientDataModel;
}

namespace Poker::cc
{
class INotificationFeed;
}

namespace Poker::gui
{
class IPokerDialog;
}

namespace Poker::scl
{
class IForm;
}

namespace Poker::main
{

// The registration page's dialog in the program: made for the lobby's menu (not shown yet; the
// lobby runs it modally and deletes it), or run modally over its parent for the application
// object's new-account operation (the login dialog's registration and the social sign-in's
// account creation).
std::unique_ptr<Poker::scl::IForm> makeNewAccountDialog(Poker::cdm::CClientDataModel* model,
                                                        Poker::cc::INotificationFeed* pump);
// `passCredentials`: the page gets the login name and password.
void runNewAccountDialog(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                         Poker::gui::IPokerDialog* parent, const zad::base::CStringUtf8& loginName,
                         const zad::base::CStringUtf8& password, const zad::base::CStringUtf8& identityProvider,
                         const zad::base::CStringUtf8& accessToken, const zad::base::CStringUtf8& defaultValues,
                         bool passCredentials);

// The lobby's social sign-in and sign-up buttons: the sign-in dialog on the node.
void openSocialSignIn(Poker::gui::IPokerDialog* lobby, const zad::base::CStringUtf8& node,
                      const zad::base::CStringUtf8& providerName, bool createAccount);

// The registration page's nick goes into the login dialog, and a logout after a social sign-in
// signs out of the social account; taken back by the second call.
void installRegistrationWindows(Poker::cc::CAppManager* app);
void removeRegistrationWindows(Poker::cc::CAppManager* app);

}  // namespace Poker::main
