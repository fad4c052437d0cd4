#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "base/string_utf8.h"

namespace Poker::forms
{

// The registration page's texts as rules, kept apart from the window: the items of its page
// commands, the name a new account logs in with and the items its address gets. No state; any
// thread.

// The widget type of the room's registration page.
extern const char* const kRegistrationWidgetType;

// The items of the query after the first "?" of a page command, cut at "&" and "=" and then each
// decoded once ("%XY" its byte; a "+" stays), as the page encoded them; the first of a repeated
// name counts. None without a "?".
std::map<std::string, zad::base::CStringUtf8> pageCommandItems(const zad::base::CStringUtf8& command);

// Which names the room takes as login name.
struct CLoginNameSwitches
{
    bool nick = true;
    bool email = false;
    bool phone = false;
};

// The login name of a new account: the nick when nicks log in, else the e-mail address, else the
// phone number, each only when set and allowed; empty when none fits.
zad::base::CStringUtf8 chooseLoginName(const zad::base::CStringUtf8& nick, const zad::base::CStringUtf8& email,
                                       const zad::base::CStringUtf8& phone, const CLoginNameSwitches& switches);

// What the registration page is handed when it opens.
struct CRegistrationHandOver
{
    zad::base::CStringUtf8 loginName;
    zad::base::CStringUtf8 password;
    bool passCredentials = false;
    zad::base::CStringUtf8 identityProvider;
    zad::base::CStringUtf8 accessToken;
    // A JSON text of prefilled form values.
    zad::base::CStringUtf8 defaultValues;
};

// The page's items, named "widget-registration-form[key]" for the registration widget and
// "widget-registration[key]" for any other: the login name and password (when handed over and
// both set), the provider and access token (both set), the default values (set and not "{}").
// The login name, password and token are secrets: without `secretsAllowed` (the page is not one
// of the room's https pages) they are left out.
std::vector<std::pair<zad::base::CStringUtf8, zad::base::CStringUtf8>> registrationPageItems(
    const zad::base::CStringUtf8& widgetType, const CRegistrationHandOver& handOver, bool secretsAllowed);

}  // namespace Poker::forms
