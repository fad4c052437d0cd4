#pragma once

#include <functional>

#include "base/string_utf8.h"

namespace Poker::cc
{

class CCoreAppManager;
class ICrashDumpSender;
class ICrashUploadPrompt;

enum class ClientStartResult
{
    Started,          // the lobby window comes next
    AnotherInstance,  // another client runs: the process ends with code 2
    LoaderStarted,    // no valid start token: the loader looks for updates and starts the client
    // An installation was cut short (its journal stands): nothing was started here; the loader
    // finishes the installation, looks for updates and starts the client.
    InstallUnfinished,
};

// The steps of the client's start around its manager, each replaceable by a test. The defaults
// are the program's own: the crash handler, its restart switch, the log rotation, the crash
// upload offer and the start-token scan (launch_token.h).
struct ClientStartSteps
{
    std::function<void(const zad::base::CStringUtf8& crashFolder, const zad::base::CStringUtf8& applicationDir)>
        installCrashHandler;
    std::function<void(bool)> setRestartOnCrash;
    std::function<void(const zad::base::CStringUtf8& logFolder)> rotateLogs;
    // (arguments, crash files folder, crash upload address)
    std::function<void(int, const char* const*, const zad::base::CStringUtf8&, const zad::base::CStringUtf8&)>
        offerCrashUpload;
    std::function<bool(int, const char* const*, bool startLoader, CCoreAppManager&)> findLaunchToken;
    // The loader's start when the client does not run (launch_token.h).
    std::function<void(CCoreAppManager&)> startLoader;
    // The crash on purpose that "makeCrash" asks for; the default raises a memory-access fault.
    std::function<void()> crash;

    // The program's steps; the upload asks through the prompt and posts through the sender.
    static ClientStartSteps program(ICrashUploadPrompt& prompt, ICrashDumpSender& sender,
                                    zad::base::CStringUtf8 supportAddress);
};

// The client's start before its lobby window: records the client kind "desktop", installs the
// crash handler on the crash files folder, and, when the journal of an installation stands in the
// data folder (services/update_journal.h), starts the loader and ends with InstallUnfinished
// before anything of the installation is read. Otherwise it rotates the logs when a valid start token is given,
// starts the manager with (0, 1), offers the upload of a record the last run left, crashes on
// purpose when an argument is "makeCrash" (with the restart on, as after any crash of a running
// client), and starts the loader when no token was valid at the start (the token is judged once,
// before the upload's question waits for the player). The restart stays off otherwise: the
// lobby turns it on once it is shown (main_lobby_run.h). Exceptions of the manager's start reach
// the caller.
ClientStartResult startClient(CCoreAppManager& manager, int count, const char* const* arguments,
                              const ClientStartSteps& steps);

}  // namespace Poker::cc
