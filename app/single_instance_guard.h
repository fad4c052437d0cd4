#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include <QString>

#include "base/no_copy.h"

class QLocalServer;

namespace Poker::cc
{

// Keeps one client per user desktop. The first client holds an exclusive lock on the block file
// "Vantor Poker Poker Client Module" in the user's runtime folder (32 bytes: the main window's
// native id, 32-bit little-endian, 0 until registered) for as long as it runs; the kernel drops the
// lock when the process ends, so a crashed client leaves no stale guard. A later client that cannot
// take the lock reads the id and asks the first, over a local socket beside the block, to bring its
// window forward. The running client also holds a shared lock on "VantorPokerPokerMutex", by which
// the loader recognises it (isClientRunning).
//
// No operation reports an error: a failing call leaves the guard as it was, and a block that cannot
// be created does not stop the start.
class CSingleInstanceGuard : private zad::base::NoCopy
{
public:
    static constexpr const char* kBlockName = "Vantor Poker Poker Client Module";
    static constexpr const char* kMutexName = "VantorPokerPokerMutex";
    static constexpr std::size_t kBlockSize = 32;
    // The one request the running client accepts on its socket.
    static constexpr const char* kRaiseRequest = "raise\n";

    // Raises the window with the given native id; the default finds the application's window with
    // that id and restores, shows, raises and activates it.
    using RaiseHandler = std::function<void(std::uint32_t windowId)>;

    // The per-user runtime folder ($XDG_RUNTIME_DIR, else a folder of the user's own under the
    // temporary folder); empty when none can be made safely.
    static QString defaultRuntimeFolder();

    explicit CSingleInstanceGuard(QString runtimeFolder = defaultRuntimeFolder());
    ~CSingleInstanceGuard();

    // Creates or opens the block; a second call does nothing while it is open.
    void open();
    // True when open found the block held by a running client.
    bool alreadyRunning() const noexcept { return m_alreadyRunning; }
    // The window id read from (or written to) the block.
    std::uint32_t windowId() const noexcept { return m_windowId; }
    // Asks the running client to raise the window open read. Nothing when the id is 0 or no client
    // answers within the time-out; true when the request was handed over.
    bool bringRunningInstanceToFront(int timeoutMs = 2000);
    // Remembers the id and writes it into the block; the owner starts answering raise requests.
    void publishWindow(std::uint32_t windowId);
    // Takes the shared lock that tells the loader a client runs; kept until close or exit.
    void createMutex();
    // Releases the block and the lock of the mutex and forgets the window id (before the loader
    // is started).
    void close();

    void setRaiseHandler(RaiseHandler handler);

    // True while a client holds the mutex in that runtime folder.
    static bool isClientRunning(const QString& runtimeFolder = defaultRuntimeFolder());

private:
    QString pathOf(const char* name) const;
    void startListening();
    void handleRaise(std::uint32_t windowId);

    QString m_folder;
    int m_blockFd = -1;
    int m_mutexFd = -1;
    bool m_owner = false;
    bool m_alreadyRunning = false;
    std::uint32_t m_windowId = 0;
    std::unique_ptr<QLocalServer> m_server;
    RaiseHandler m_raiseHandler;
};

// Restores, shows, raises and activates the application's window whose native id is given.
void raiseApplicationWindow(std::uint32_t windowId);

}  // namespace Poker::cc
