#pragma once

#include <cstddef>
#include <memory>

#include "base/string_utf8.h"

class QTimer;

namespace Poker::cc
{

// The client's last word when it faults. Handlers for SIGSEGV, SIGBUS, SIGILL, SIGFPE and SIGABRT
// (on an alternate stack for the installing thread) write one crash record of our own into the
// crash folder, named "DUMP-7-9-2-158317-<yyyymmdd>-<hhmmss>-<pid>-<tid>.dmp" (local time, the
// faulting thread's id), restart the client when the restart flag is set, and end the process
// with exit code 2. Everything the handler needs (folder, program path, arguments, the local
// time's offset) is prepared at install time, and the handler itself makes only calls that are
// safe in a signal handler. A record holds the signal, the fault address, the stack's return
// addresses and the process's memory map; no heap contents and nothing the player typed.
//
// Only the first fault of a process writes a record; a fault of another thread meanwhile waits
// for the first to end the process.
class CCrashHandler
{
public:
    // The restart arguments carry a start token; it is renewed this often so that a restarted
    // client always finds it fresh.
    static constexpr int kTokenRefreshSeconds = 60;
    // The records' name begins with this and ends with ".dmp".
    static constexpr const char* kRecordPrefix = "DUMP-";
    static constexpr const char* kRecordSuffix = ".dmp";

    // Installs the handlers. `crashFolder` ("/" at the end) receives the records; the restart
    // starts `applicationDir` + "VantorPoker". Makes the first restart token (failures leave it
    // empty: the restarted client then goes through the loader). Installing again replaces the
    // folders.
    static void install(const zad::base::CStringUtf8& crashFolder, const zad::base::CStringUtf8& applicationDir);
    static bool isInstalled() noexcept;

    // Whether the handler restarts the client after writing the record: off until the lobby is
    // up, so that a client that cannot start does not start itself again and again.
    static void setRestartOnCrash(bool restart) noexcept;
    static bool restartOnCrash() noexcept;

    // Makes a new start token for the restart arguments and re-reads the local time's offset.
    // Raises nothing.
    static void refreshLaunchToken() noexcept;
    // A timer (owned by the caller, on the GUI thread) that calls refreshLaunchToken every
    // kTokenRefreshSeconds.
    static std::unique_ptr<QTimer> startTokenRefreshTimer();

    // The record's path for this moment, process and calling thread: false when it and its zero
    // do not fit `capacity`. Safe in a signal handler.
    static bool makeCrashDumpPath(char* buffer, std::size_t capacity) noexcept;
    // The name (no folder) of the record this process wrote; empty before any.
    static const char* lastDumpFileName() noexcept;

    // True for a bare file name of the records' form: "DUMP-", then only letters, digits and
    // "-", then ".dmp"; no separators, no "..".
    static bool isCrashDumpName(const zad::base::CStringUtf8& name) noexcept;
};

}  // namespace Poker::cc
