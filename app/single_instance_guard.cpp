/*
 * Decides by file locks which client is the first, and lets later ones ask it to show its window.
 * open takes or fails to take the block's lock; the owner then calls publishWindow, which writes
 * the window id and starts the socket server, while a later client calls
 * bringRunningInstanceToFront with the id it read. A request that arrives intact from the same
 * user ends in the raise handler. createMutex and isClientRunning form a separate pair on a second
 * lock file. The server needs a running Qt event loop to answer.
 */
#include "app/single_instance_guard.h"

#include <cerrno>
#include <cstring>
#include <memory>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include "base/logging/call_guarded.h"

namespace Poker::cc
{

namespace
{

constexpr const char* kSocketSuffix = ".sock";
constexpr const char* kLockSuffix = ".lock";
// A request that is not complete within this time is dropped.
constexpr int kRequestTimeoutMs = 2000;

// A folder that is ours alone: a real folder (no link), owned by us, not open to others.
bool isPrivateFolder(const QByteArray& path)
{
    struct stat info
    {
    };
    // lstat looks at the path itself, so a symbolic link to a suitable folder is still refused.
    if (::lstat(path.constData(), &info) != 0)
        return false;
    // The mask covers all group and other bits: 0700 passes, while 0750 leaves 050 and fails.
    return S_ISDIR(info.st_mode) && info.st_uid == ::getuid() && (info.st_mode & 077) == 0;
}

int openFile(const QString& path, int flags)
{
    // Without O_CLOEXEC a started program would inherit the descriptor, and the flock would stay
    // held after this process closed its own. The mode 0600 matters only when the file is created.
    const QByteArray native = QFile::encodeName(path);
    return ::open(native.constData(), flags | O_CLOEXEC | O_NOFOLLOW, 0600);
}

// Closing the last descriptor of an open file also drops its flock. The reset to -1 makes a
// repeated call harmless and lets the file be opened again.
void closeFd(int& fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

// The kernel supplies the peer's user id, so the peer cannot choose it; a failed query counts as
// another user.
bool sameUser(const QLocalSocket& socket)
{
    const qintptr fd = socket.socketDescriptor();
    if (fd < 0)
        return false;
    struct ucred credentials
    {
    };
    socklen_t length = sizeof(credentials);
    if (::getsockopt(static_cast<int>(fd), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0)
        return false;
    return credentials.uid == ::getuid();
}

}  // namespace

QString CSingleInstanceGuard::defaultRuntimeFolder()
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && isPrivateFolder(runtime))
        return QFile::decodeName(runtime);
    const QString own = QDir::tempPath() + QStringLiteral("/vantorpoker-") + QString::number(::getuid());
    const QByteArray native = QFile::encodeName(own);
    // An existing folder is accepted here only provisionally: the check below decides whether it
    // is ours and private, since anyone may create names in the temporary folder.
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        return QString();
    return isPrivateFolder(native) ? own : QString();
}

CSingleInstanceGuard::CSingleInstanceGuard(QString runtimeFolder)
    : m_folder(std::move(runtimeFolder)), m_raiseHandler(raiseApplicationWindow)
{
}

CSingleInstanceGuard::~CSingleInstanceGuard()
{
    close();
}

QString CSingleInstanceGuard::pathOf(const char* name) const
{
    return m_folder + QLatin1Char('/') + QString::fromLatin1(name);
}

void CSingleInstanceGuard::open()
{
    if (m_blockFd >= 0 || m_folder.isEmpty())
        return;
    // Opened without O_TRUNC, so a later client does not wipe the id the owner has published.
    int fd = openFile(pathOf(kBlockName), O_RDWR | O_CREAT);
    if (fd < 0)
        return;
    // LOCK_NB answers at once instead of waiting for the running client to end.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
    {
        // The file outlives its owner, so the previous run's id is cleared before a later client
        // can take it for a live window.
        unsigned char zeros[kBlockSize] = {};
        if (::ftruncate(fd, static_cast<off_t>(kBlockSize)) != 0 ||
            ::pwrite(fd, zeros, kBlockSize, 0) != static_cast<ssize_t>(kBlockSize))
        {
            // The lock alone still keeps others out; the id stays 0 for them.
        }
        m_owner = true;
        m_alreadyRunning = false;
        m_windowId = 0;
    }
    else if (errno == EWOULDBLOCK)
    {
        // Bytes 34 12 00 00 (hex) give the id 0x1234. A short read leaves the id 0, and then no
        // raise request is sent.
        unsigned char bytes[4] = {};
        m_alreadyRunning = true;
        m_windowId = 0;
        if (::pread(fd, bytes, sizeof(bytes), 0) == static_cast<ssize_t>(sizeof(bytes)))
            m_windowId = static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
                         static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
    }
    else
    {
        ::close(fd);
        return;
    }
    // A later client keeps the descriptor too, but without the lock; m_owner stays false and
    // publishWindow writes nothing for it.
    m_blockFd = fd;
}

void CSingleInstanceGuard::publishWindow(std::uint32_t windowId)
{
    m_windowId = windowId;
    if (m_blockFd < 0 || !m_owner)
        return;
    // Shifts fix the byte order whatever the machine's own: 0x01020304 is stored as 04 03 02 01,
    // matching the read in open.
    const unsigned char bytes[4] = {static_cast<unsigned char>(windowId), static_cast<unsigned char>(windowId >> 8),
                                    static_cast<unsigned char>(windowId >> 16),
                                    static_cast<unsigned char>(windowId >> 24)};
    if (::pwrite(m_blockFd, bytes, sizeof(bytes), 0) != static_cast<ssize_t>(sizeof(bytes)))
        return;
    // Listening starts only after the id is in the block, because later clients send a request
    // only when they read a nonzero id.
    startListening();
}

void CSingleInstanceGuard::startListening()
{
    // A second publishWindow keeps the running server; its handler reads m_windowId at request
    // time and so uses the new id.
    if (m_server || QCoreApplication::instance() == nullptr)
        return;
    const QString name = pathOf(kBlockName) + QString::fromLatin1(kSocketSuffix);
    // Only the lock holder reaches here, so a socket file left by a crashed client is stale.
    QLocalServer::removeServer(name);
    auto server = std::make_unique<QLocalServer>();
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(name))
        return;
    // The lambdas need a pointer that stays valid when the unique_ptr moves into m_server. With
    // the server as context, the connection ends with it, and the guard owns the server, so "this"
    // outlives the calls.
    QLocalServer* raw = server.get();
    QObject::connect(raw, &QLocalServer::newConnection, raw, [this, raw] {
        zad::base::callGuarded("CSingleInstanceGuard::newConnection", [this, raw] {
            // One signal may stand for several waiting connections, so the queue is drained.
            while (QLocalSocket* socket = raw->nextPendingConnection())
            {
                // Pending sockets are children of the server; without this they would pile up
                // until the server is destroyed.
                QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
                if (!sameUser(*socket))
                {
                    socket->abort();
                    socket->deleteLater();
                    continue;
                }
                // The socket is the timer's context, so a socket deleted earlier cancels the call.
                QTimer::singleShot(kRequestTimeoutMs, socket, [socket] { socket->abort(); });
                // Shared across readyRead calls, since a request may arrive in pieces.
                auto pending = std::make_shared<QByteArray>();
                QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket, pending] {
                    zad::base::callGuarded("CSingleInstanceGuard::readyRead", [this, socket, pending] {
                        const QByteArray expected(kRaiseRequest);
                        // Bounded: anything longer than the one request is refused unread.
                        pending->append(socket->read(expected.size() + 1 - pending->size()));
                        // The text so far must be a beginning of the six-byte request: "rai" waits
                        // for more, "rax" is cut off, and a seventh byte breaks the match.
                        if (!expected.startsWith(*pending))
                        {
                            socket->abort();
                            return;
                        }
                        if (*pending == expected)
                        {
                            pending->clear();
                            socket->disconnectFromServer();
                            handleRaise(m_windowId);
                        }
                    });
                });
            }
        });
    });
    // Stored only once listening works, so after a failure the next publishWindow tries again.
    m_server = std::move(server);
}

void CSingleInstanceGuard::handleRaise(std::uint32_t windowId)
{
    if (m_raiseHandler)
        m_raiseHandler(windowId);
}

// Each of the three waits has its own time-out, so the call may block for about three times
// timeoutMs, 6 seconds by default. True says the bytes were sent, not that the window came
// forward.
bool CSingleInstanceGuard::bringRunningInstanceToFront(int timeoutMs)
{
    if (!m_alreadyRunning || m_windowId == 0 || m_folder.isEmpty())
        return false;
    QLocalSocket socket;
    socket.connectToServer(pathOf(kBlockName) + QString::fromLatin1(kSocketSuffix));
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(kRaiseRequest);
    const bool written = socket.waitForBytesWritten(timeoutMs);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(timeoutMs);
    return written;
}

void CSingleInstanceGuard::createMutex()
{
    if (m_mutexFd >= 0 || m_folder.isEmpty())
        return;
    int fd = openFile(pathOf(kMutexName) + QString::fromLatin1(kLockSuffix), O_RDWR | O_CREAT);
    if (fd < 0)
        return;
    // Shared locks coexist, so several clients may hold this one at once, yet each blocks the
    // exclusive lock that isClientRunning tries.
    if (::flock(fd, LOCK_SH | LOCK_NB) != 0)
    {
        ::close(fd);
        return;
    }
    m_mutexFd = fd;
}

void CSingleInstanceGuard::close()
{
    // The server goes first, while the block is still locked: it removes its socket file, which
    // must not happen after a new owner has created its own under the same name.
    m_server.reset();
    closeFd(m_blockFd);
    closeFd(m_mutexFd);
    m_owner = false;
    // m_alreadyRunning keeps its value, but with id 0 bringRunningInstanceToFront does nothing.
    m_windowId = 0;
}

void CSingleInstanceGuard::setRaiseHandler(RaiseHandler handler)
{
    m_raiseHandler = std::move(handler);
}

bool CSingleInstanceGuard::isClientRunning(const QString& runtimeFolder)
{
    if (runtimeFolder.isEmpty())
        return false;
    const QByteArray native =
        QFile::encodeName(runtimeFolder + QLatin1Char('/') + QString::fromLatin1(kMutexName) + QString::fromLatin1(kLockSuffix));
    // Opened without O_CREAT, so asking leaves no file behind; a missing file means no client.
    const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    // Only a refused lock means a client is there. A file left from an earlier run is not locked,
    // so the probe succeeds, the answer is false and close releases the lock again.
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

void raiseApplicationWindow(std::uint32_t windowId)
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        return;
    for (QWindow* window : QGuiApplication::allWindows())
    {
        // The block holds 32 bits, so the native id is cut to the same width before comparing.
        if (static_cast<std::uint32_t>(window->winId()) != windowId)
            continue;
        // Only a minimised window passes through showNormal, so a maximised one keeps its size.
        if (window->windowState() & Qt::WindowMinimized)
            window->showNormal();
        if (!window->isVisible())
            window->show();
        window->raise();
        window->requestActivate();
        return;
    }
}

}  // namespace Poker::cc
