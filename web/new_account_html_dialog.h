#pragma once

#include <functional>

#include "base/string_utf8.h"
#include "scl/button.h"

namespace Poker::cc
{
class INotificationFeed;
}

namespace Poker::cdm
{
class CClientDataModel;
}

namespace Poker::forms
{

// The registration dialog: the room's registration page in a bannered dialog. The page reports
// a finished registration ("on-register"); the dialog keeps the new credentials, logs the new
// account in (with its name and password, or with the social sign-in's token it was opened
// with) and tells the player. The page may also ask a question ("show-confirm") or switch to the
// login dialog ("open-login-window"). Its openers (the lobby's menu, the application object's
// user-interface helper) run it modally and delete it. GUI thread only.
class INewAccountHTMLDialog : public Poker::scl::IButtonEvents
{
public:
    // Closing results: the close button or a token sign-in done before any message; the
    // registration finished and acknowledged; the login dialog instead or a wrong page.
    static constexpr std::int32_t kClosedByButton = 7;
    static constexpr std::int32_t kRegistered = 1;
    static constexpr std::int32_t kAbandoned = 0;

    ~INewAccountHTMLDialog() override = default;
    // The social sign-in whose account the room does not know yet: its provider, token and the
    // profile's values (JSON) for the page.
    virtual void setSignInData(const zad::base::CStringUtf8& identityProvider,
                               const zad::base::CStringUtf8& accessToken,
                               const zad::base::CStringUtf8& defaultValues) = 0;
};

// The dialog on the back end its node's "windowType" names: "/create-new-account", with "_xphone"
// on phones. `passCredentials`: the page gets the login name and password when both are set.
// Owned by the caller.
INewAccountHTMLDialog* createNewAccountHTMLDialog(Poker::cdm::CClientDataModel* model,
                                                  Poker::cc::INotificationFeed* pump,
                                                  const zad::base::CStringUtf8& loginName,
                                                  const zad::base::CStringUtf8& password, bool passCredentials);

// Where the registration page's nick goes when it asks for the login dialog: the program installs
// the login dialog's user-name setter; none installed drops it.
using LoginNameSetter = std::function<void(const zad::base::CStringUtf8&)>;
void setLoginNameSetter(LoginNameSetter setter);
void putNameIntoLoginDialog(const zad::base::CStringUtf8& name);

// Keeps a new account's credentials: the nick as user, the password (kept only when the player's
// stored choice keeps passwords), empty codes, and no guest account any more.
void storeNewAccountCredentials(const zad::base::CStringUtf8& nick, const zad::base::CStringUtf8& password);

}  // namespace Poker::forms
