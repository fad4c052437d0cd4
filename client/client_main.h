#pragma once

#include <functional>
#include <memory>

#include "base/string_utf8.h"

namespace Poker::common
{
class CPokerConfiguration;
}

namespace Poker::cc
{
class CAppManager;
struct ClientStartSteps;
}  // namespace Poker::cc

namespace Poker::main
{

// Exit codes of the client process besides the event loop's own.
constexpr int kExitDefault = 1;
constexpr int kExitNoInitialLogin = 0;
constexpr int kExitAnotherInstance = 2;
constexpr int kExitConfigurationError = 666;

// The product's web site, offered when the client asks for a new version.
constexpr const char* kProductWebSite = "https://www.vantorpoker.com/";
// The address a player is sent to when a crash record cannot be uploaded.
constexpr const char* kSupportAddress = "support@vantorpoker.com";

enum class ClientBox
{
    Critical,       // Ok
    AskNewVersion,  // Yes and No, No the default; answers true for Yes
};

// The parts of the client's run that a test replaces; empty ones are the program's own.
struct ClientProgramSteps
{
    // Applies the product's fixed configuration (the default leaves the built-in one).
    std::function<void(Poker::common::CPokerConfiguration&)> configure;
    // Builds the start steps around the manager's start (ClientStartSteps::program by default).
    std::function<void(Poker::cc::ClientStartSteps&)> adjustStartSteps;
    // A modal box without a parent under the caption "Vantor Poker"; true when Yes was chosen.
    std::function<bool(ClientBox kind, const zad::base::CStringUtf8& text)> showBox;
    // Opens an address in the default browser.
    std::function<void(const zad::base::CStringUtf8& address)> openUrl;
    // The initial login the configuration may ask for (the application object's login dialog by
    // default); true when the player logged in.
    std::function<bool(Poker::cc::CAppManager& manager)> initialLogin;
    // Runs the lobby's part once the client is up (runMainLobby by default); answers the event
    // loop's result or -1 when it did not run.
    std::function<int(Poker::cc::CAppManager& manager)> runLobby;
    // The application folder (the executable's by default).
    zad::base::CStringUtf8 applicationDir;
};

// The client program's main routine: configuration and its consistency check, the Qt
// application, the application object with its helper and window services, the start through
// the start token (client_start.h), "makeCrash", the initial login when the configuration asks
// for it, the main lobby and its event loop, and the shutdown. Answers the process's exit code.
// Expects no Qt application to exist yet, unless one was made by the caller (tests).
int runClient(int argc, char** argv, const ClientProgramSteps& steps = ClientProgramSteps());

}  // namespace Poker::main
