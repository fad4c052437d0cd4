#pragma once

#include <cstdint>

#include "base/string_utf8.h"

class QObject;

namespace Poker::cdm
{
class CClientDataModel;
}

namespace Poker::cc
{
class CAppManager;
}

namespace Poker::gui
{
class CResLoader;
class IPokerDialog;
}  // namespace Poker::gui

namespace Poker::qz
{
class WebApiLoginHelper;
}

namespace Poker::forms
{
class ILoginDialog;
}

// What the login forms read of the application object and the data model, kept out of their
// templates. GUI thread.
namespace Poker::forms::loginsupport
{

// The client's application object, or null (tests without one).
Poker::cc::CAppManager* appManager();

// The node of a login form: `base`, or base + "_xphone" on phones; for a table, base + "_table"
// (and its "_xphone" form on phones) when the client skin has it.
zad::base::CStringUtf8 chooseNode(const Poker::gui::CResLoader& loader, const char* base, bool isTable);

// The native handle of the form's window (QWidget or QWindow), 0 for none.
std::uint32_t nativeWindowId(QObject* object);
// The pump's hold lifted for a first login window, and taken again when it closes.
void releasePump(Poker::cc::CAppManager& app);
void holdPump(Poker::cc::CAppManager& app);

bool isLoggedIn(const Poker::cdm::CClientDataModel* model);
// A Login is pending at the lobby.
bool isLoginPending(const Poker::cdm::CClientDataModel* model);
// The state of the lobby's server entry (0 without a model or entry).
std::int32_t lobbyState(const Poker::cdm::CClientDataModel* model);
// The Login button may start a login: the lobby entry connected (4), the server ready, no Login
// pending at the lobby and the web login helper idle.
bool loginPossible(const Poker::cdm::CClientDataModel* model, bool serverReady,
                   const Poker::qz::WebApiLoginHelper* helper);
// The data model's current login name and password (empty without a model).
void currentCredentials(const Poker::cdm::CClientDataModel* model, zad::base::CStringUtf8& name,
                        zad::base::CStringUtf8& password);
// The stored nick and password, loaded afresh.
void storedCredentials(zad::base::CStringUtf8& name, zad::base::CStringUtf8& password);
// Which kinds of login name the room accepts (its mini-config; the defaults without a model).
void allowedLoginKinds(const Poker::cdm::CClientDataModel* model, bool& nick, bool& email, bool& phone);
// The password-restore page over the dialog, through the application's user-interface helper.
void openForgotPasswordPage(Poker::cdm::CClientDataModel* model, Poker::gui::IPokerDialog* dialog);
// The process-wide login dialog pointer: set by a new dialog, cleared only by the one it names.
void rememberLoginDialog(Poker::forms::ILoginDialog* dialog);
void forgetLoginDialog(Poker::forms::ILoginDialog* dialog);

}  // namespace Poker::forms::loginsupport
