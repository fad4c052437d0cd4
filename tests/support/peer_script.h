#pragma once

#include <atomic>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace zad::test
{

// A script step with its kind set and every other field at its default.
template <class Step>
Step stepOf(typename Step::Kind kind)
{
    Step step;
    step.kind = kind;
    return step;
}

// One step of a loopback peer's script. The peers (TcpPeer, TlsServer) run their script on their own
// thread for each connection, then wait until the other side closes (recording what arrives).
struct PeerStep
{
    enum class Kind
    {
        Send,         // write these bytes (all of them)
        Receive,      // wait until this many more bytes have arrived (or the other side closed)
        Pause,        // sleep this many milliseconds
        Echo,         // send back whatever arrives until the other side closes
        AwaitClose,   // record what arrives until the other side closes
        Hold,         // read nothing until release() or stop: the other side's sends go partial
        CloseNotify,  // TLS: send close notify (the connection stays open); plain TCP: shut down sending
        Close,        // close the connection at once (TLS: without close notify)
        Reset,        // close with SO_LINGER 0, so that the other side gets a reset
    };

    Kind kind = Kind::Pause;
    std::string bytes;
    std::size_t count = 0;
    int millis = 0;

    static PeerStep send(std::string bytes);
    static PeerStep receive(std::size_t count);
    static PeerStep pause(int millis);
    static PeerStep echo();
    static PeerStep awaitClose();
    static PeerStep hold();
    static PeerStep closeNotify();
    static PeerStep close();
    static PeerStep reset();
};

// What one connection of a peer saw.
struct PeerRecord
{
    bool finished = false;         // the script ran to its end or gave up
    std::string received;          // every byte that arrived
    bool otherSideClosed = false;  // an orderly close (end of stream or close notify) arrived
    bool otherSideReset = false;   // the connection was reset or failed
    std::string error;             // why the script gave up, empty when it did not
    // TLS only
    bool handshakeOk = false;
    std::string serverName;  // the SNI host name the client sent
    std::string protocol;    // "TLSv1.2", "TLSv1.3", ...
    bool clientCertificate = false;
    std::string clientCommonName;
};

// Shared state of a peer and its connections; used by the peers, not by tests.
class PeerState
{
public:
    std::size_t add();
    void update(std::size_t index, const PeerRecord& record);
    void appendReceived(std::size_t index, const char* bytes, std::size_t count);
    std::vector<PeerRecord> snapshot() const;
    std::size_t receivedSize(std::size_t index) const;

    std::atomic<bool> stop{false};
    std::atomic<bool> release{false};

private:
    mutable std::mutex m_mutex;
    std::vector<PeerRecord> m_records;
};

// Polls until the predicate holds; false when it still does not after timeoutMillis (real time:
// used to wait for events on loopback, never to test a time-out).
template <class Predicate>
bool waitFor(Predicate predicate, int timeoutMillis = 10000);

// A byte channel over one connection (raw or TLS), as the script runner sees it.
class PeerChannel
{
public:
    virtual ~PeerChannel() = default;
    // > 0 bytes read; 0 orderly close; -1 nothing yet (try again); -2 reset or failure.
    virtual long read(char* buffer, std::size_t count) = 0;
    // > 0 bytes written; -1 no room yet (try again); -2 failure.
    virtual long write(const char* bytes, std::size_t count) = 0;
    virtual void closeNotify() = 0;
    virtual int fd() const = 0;
};

// A channel over a plain TCP socket (the channel does not own fd).
class SocketChannel : public PeerChannel
{
public:
    explicit SocketChannel(int fd) : m_fd(fd) {}

    long read(char* buffer, std::size_t count) override;
    long write(const char* bytes, std::size_t count) override;
    void closeNotify() override;
    int fd() const override { return m_fd; }

private:
    int m_fd;
};

// Reads once (at most `limit` bytes) into the record, published to `state`; `got` (when given) counts
// the bytes. True while the connection may still deliver bytes.
bool readIntoRecord(PeerChannel& channel, PeerState& state, std::size_t index, PeerRecord& record,
                    std::size_t limit = static_cast<std::size_t>(-1), std::size_t* got = nullptr);
// Writes all the bytes (20 s at most); false, with the record's error set, when they did not go.
bool writeAllBytes(PeerChannel& channel, const std::string& bytes, const PeerState& state, PeerRecord& record);

// Runs a script over a channel, keeping the record of connection `index` in `state` up to date.
// Ends with the connection still open (the caller closes it) unless a Close or Reset step closed it;
// returns false when the fd was closed by the script.
bool runPeerScript(PeerChannel& channel, const std::vector<PeerStep>& script, PeerState& state,
                   std::size_t index, PeerRecord& record);

// Common part of the loopback peers: a thread that serves connections one after the other.
class LoopbackPeer
{
public:
    virtual ~LoopbackPeer();
    LoopbackPeer(const LoopbackPeer&) = delete;
    LoopbackPeer& operator=(const LoopbackPeer&) = delete;

    // The listening port on 127.0.0.1 (0 for a peer that connects out).
    unsigned short port() const { return m_port; }
    std::vector<PeerRecord> connections() const { return m_state.snapshot(); }
    // The record of one connection; an empty record while it does not exist yet.
    PeerRecord connection(std::size_t index = 0) const;
    // How many bytes that connection received so far, without copying them (for polls).
    std::size_t receivedSize(std::size_t index = 0) const { return m_state.receivedSize(index); }
    // Waits until `count` connections were accepted / have finished their script.
    bool waitForConnections(std::size_t count = 1, int timeoutMillis = 10000) const;
    bool waitFinished(std::size_t count = 1, int timeoutMillis = 10000) const;
    // Ends a Hold step.
    void releaseHold() { m_state.release = true; }
    // Stops the thread; connections still open are closed.
    void stop();

protected:
    LoopbackPeer() = default;
    // Starts the accept loop on m_listener; serve() runs for each accepted connection.
    void startListening();
    virtual void serve(int fd, std::size_t index) = 0;

    PeerState m_state;
    std::thread m_thread;
    unsigned short m_port = 0;
    int m_listener = -1;
};

// Socket helpers shared by the peers.
int listenLoopback(int receiveBufferSize);  // 127.0.0.1, ephemeral port; throws on failure
unsigned short localPortOf(int fd);
int acceptWithStop(int listener, const std::atomic<bool>& stop);  // -1 when stopped
void setIoTimeouts(int fd, int millis);
void closeWithReset(int fd);

}  // namespace zad::test

#include <chrono>
#include <thread>

template <class Predicate>
bool zad::test::waitFor(Predicate predicate, int timeoutMillis)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMillis);
    while (!predicate())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}
