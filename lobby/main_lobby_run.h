#pragma once

#include <functional>
#include <memory>

#include "base/string_utf8.h"

namespace Poker::cdm
{
class CClientDataModel;
}

namespace Poker::cc
{
class CAppManager;
class INotificationFeed;
}

namespace Poker::forms
{

class CMainLobby;

// The steps of the main lobby's run that a test replaces. Empty ones are the program's own.
struct MainLobbyRunSteps
{
    // Builds the lobby; the default is a CMainLobby.
    std::function<std::unique_ptr<CMainLobby>(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump)>
        makeLobby;
    // Runs the event loop while the lobby is shown and answers its exit code; the default is
    // QApplication::exec.
    std::function<int(CMainLobby& lobby)> runEventLoop;
    // Tells the player why the client could not go on; the default is a critical box captioned
    // "Vantor Poker".
    std::function<void(const zad::base::CStringUtf8& text)> showFailure;
    // Turns the crash handler's restart of the client on or off; the default is the program's
    // crash handler.
    std::function<void(bool restart)> setRestartOnCrash;
};

// The lobby's part of the client's main function, after the manager has started: builds the lobby
// on the manager's data model and pump, creates its window with no owner (which initialises the
// dialog), and only when the window exists shows it, makes it the manager's main dialog, lets a
// crash restart the client from then on, hands its native window id to the single-instance guard,
// releases the pump's hold and runs the event loop; then destroys the lobby, which leaves the manager without a main dialog. An exception on
// the way (a side panel's maker, the window's set-up, the loop) is shown with showFailure after
// the lobby is gone. Answers the loop's exit code, or -1 when the loop did not run.
int runMainLobby(Poker::cc::CAppManager& manager, const MainLobbyRunSteps& steps = MainLobbyRunSteps());

}  // namespace Poker::forms
