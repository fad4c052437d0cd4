/*
 * Plays the other side of a network connection for tests, on a thread of its own. LoopbackPeer
 * accepts connections and hands each, with the index of its record, to serve. runPeerScript takes
 * a list of steps over a channel and fills a local record, which it publishes to PeerState after
 * each step; tests read copies made under the same lock. The stop flag ends the waiting loops, and
 * stop() sets it before it joins the thread.
 */
#include "tests/support/peer_script.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <stdexcept>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace zad::test
{

// The factories set just the field that runPeerScript reads for the kind: bytes for Send, count
// for Receive, millis for Pause.
PeerStep PeerStep::send(std::string bytes)
{
    PeerStep step = stepOf<PeerStep>(Kind::Send);
    step.bytes = std::move(bytes);
    return step;
}

PeerStep PeerStep::receive(std::size_t count)
{
    PeerStep step = stepOf<PeerStep>(Kind::Receive);
    step.count = count;
    return step;
}

PeerStep PeerStep::pause(int millis)
{
    PeerStep step = stepOf<PeerStep>(Kind::Pause);
    step.millis = millis;
    return step;
}

PeerStep PeerStep::echo()
{
    return stepOf<PeerStep>(Kind::Echo);
}

PeerStep PeerStep::awaitClose()
{
    return stepOf<PeerStep>(Kind::AwaitClose);
}

PeerStep PeerStep::hold()
{
    return stepOf<PeerStep>(Kind::Hold);
}

// The script goes on after this step and the connection is still read; close and reset end the
// script at once.
PeerStep PeerStep::closeNotify()
{
    return stepOf<PeerStep>(Kind::CloseNotify);
}

PeerStep PeerStep::close()
{
    return stepOf<PeerStep>(Kind::Close);
}

PeerStep PeerStep::reset()
{
    return stepOf<PeerStep>(Kind::Reset);
}

std::size_t PeerState::add()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_records.emplace_back();
    return m_records.size() - 1;
}

void PeerState::update(std::size_t index, const PeerRecord& record)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (index < m_records.size())
        m_records[index] = record;
}

void PeerState::appendReceived(std::size_t index, const char* bytes, std::size_t count)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (index < m_records.size())
        m_records[index].received.append(bytes, count);
}

std::vector<PeerRecord> PeerState::snapshot() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_records;
}

std::size_t PeerState::receivedSize(std::size_t index) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return index < m_records.size() ? m_records[index].received.size() : 0;
}

namespace
{

using Clock = std::chrono::steady_clock;
// Bounds a Receive step and each write, so that a stalled connection ends in a recorded error.
// Echo's reads, AwaitClose and Hold wait without it, until the other side, the release or the stop
// flag ends them.
constexpr auto kStepLimit = std::chrono::seconds(20);

bool stillOpen(const PeerRecord& record)
{
    return !record.otherSideClosed && !record.otherSideReset;
}

}  // namespace

// Above 0 is a byte count, 0 the end of the stream, -1 nothing for now, -2 a failed connection;
// readIntoRecord tells its cases apart by these.
long SocketChannel::read(char* buffer, std::size_t count)
{
    ssize_t n = ::recv(m_fd, buffer, count, 0);
    if (n >= 0)
        return static_cast<long>(n);
    return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR ? -1 : -2;
}

long SocketChannel::write(const char* bytes, std::size_t count)
{
    // Without MSG_NOSIGNAL a write to a closed connection would raise SIGPIPE, which by default
    // ends the whole test program.
    ssize_t n = ::send(m_fd, bytes, count, MSG_NOSIGNAL);
    if (n > 0)
        return static_cast<long>(n);
    if (n == 0)
        return -1;
    return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR ? -1 : -2;
}

// Shuts the sending half only: the other side reads the end of the stream, while what it sends
// still arrives here.
void SocketChannel::closeNotify()
{
    ::shutdown(m_fd, SHUT_WR);
}

// True means the connection can still be read, even when no byte came. Bytes are published at
// once, but the closed and reset flags reach PeerState only with the caller's next update.
bool readIntoRecord(PeerChannel& channel, PeerState& state, std::size_t index, PeerRecord& record,
                    std::size_t limit, std::size_t* got)
{
    char buffer[16384];
    // The limit keeps a Receive step from taking bytes meant for the next step: with 20000 wanted
    // it asks for 16384, and if all of them come, then for 3616.
    long n = channel.read(buffer, limit < sizeof buffer ? limit : sizeof buffer);
    if (n > 0)
    {
        // Only the new bytes are published: copying the whole record at every read made a peer
        // that takes megabytes quadratic.
        record.received.append(buffer, static_cast<std::size_t>(n));
        state.appendReceived(index, buffer, static_cast<std::size_t>(n));
        if (got != nullptr)
            *got += static_cast<std::size_t>(n);
        return true;
    }
    if (n == 0)
    {
        record.otherSideClosed = true;
        return false;
    }
    if (n == -2)
    {
        record.otherSideReset = true;
        return false;
    }
    return true;
}

bool writeAllBytes(PeerChannel& channel, const std::string& bytes, const PeerState& state, PeerRecord& record)
{
    std::size_t offset = 0;
    const auto deadline = Clock::now() + kStepLimit;
    while (offset < bytes.size())
    {
        if (state.stop || Clock::now() > deadline)
        {
            record.error = "send did not finish";
            return false;
        }
        // A write may take only part of the bytes, so the offset moves by what was taken; -1
        // leaves it where it is and the loop tries again.
        long n = channel.write(bytes.data() + offset, bytes.size() - offset);
        if (n > 0)
            offset += static_cast<std::size_t>(n);
        else if (n == -2)
        {
            record.otherSideReset = true;
            record.error = "send failed";
            return false;
        }
    }
    return true;
}

// Returns whether the descriptor is still open, which leaves closing it to the caller. After false
// it must not be closed again, as its number may already belong to another socket.
bool runPeerScript(PeerChannel& channel, const std::vector<PeerStep>& script, PeerState& state,
                   std::size_t index, PeerRecord& record)
{
    bool open = true;
    for (const PeerStep& step : script)
    {
        // An error in one step keeps the later ones from running, which is why the result of
        // writeAllBytes needs no look below. A closed other side alone does not end the script.
        if (state.stop || !record.error.empty())
            break;
        const auto deadline = Clock::now() + kStepLimit;
        switch (step.kind)
        {
            case PeerStep::Kind::Send:
                writeAllBytes(channel, step.bytes, state, record);
                break;
            case PeerStep::Kind::Receive:
            {
                std::size_t got = 0;
                // When the other side closes early the step ends without an error; the short data
                // and the closed flag show it.
                while (got < step.count && stillOpen(record) && !state.stop)
                {
                    if (Clock::now() > deadline)
                    {
                        record.error = "receive did not finish";
                        break;
                    }
                    readIntoRecord(channel, state, index, record, step.count - got, &got);
                }
                break;
            }
            case PeerStep::Kind::Pause:
                std::this_thread::sleep_for(std::chrono::milliseconds(step.millis));
                break;
            case PeerStep::Kind::Echo:
                while (stillOpen(record) && !state.stop && record.error.empty())
                {
                    std::size_t before = record.received.size();
                    readIntoRecord(channel, state, index, record, static_cast<std::size_t>(-1), nullptr);
                    // With 5 bytes recorded before and 3 new ones, substr(5) sends back just those
                    // 3.
                    if (record.received.size() > before)
                        writeAllBytes(channel, record.received.substr(before), state, record);
                }
                break;
            case PeerStep::Kind::AwaitClose:
                while (stillOpen(record) && !state.stop)
                    readIntoRecord(channel, state, index, record, static_cast<std::size_t>(-1), nullptr);
                break;
            case PeerStep::Kind::Hold:
                // Nothing is read meanwhile, so what the other side sends piles up in the socket
                // buffers.
                while (!state.release && !state.stop)
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
                break;
            case PeerStep::Kind::CloseNotify:
                channel.closeNotify();
                break;
            case PeerStep::Kind::Close:
                ::close(channel.fd());
                open = false;
                break;
            case PeerStep::Kind::Reset:
                closeWithReset(channel.fd());
                open = false;
                break;
        }
        state.update(index, record);
        if (!open)
            break;
    }
    // After the script: record whatever still comes until the other side closes.
    while (open && stillOpen(record) && !state.stop)
        readIntoRecord(channel, state, index, record, static_cast<std::size_t>(-1), nullptr);
    // Set after an error or a stop as well, so that waitFinished does not wait on a script that
    // broke off.
    record.finished = true;
    state.update(index, record);
    return open;
}

LoopbackPeer::~LoopbackPeer()
{
    stop();
}

PeerRecord LoopbackPeer::connection(std::size_t index) const
{
    auto records = m_state.snapshot();
    return index < records.size() ? records[index] : PeerRecord{};
}

bool LoopbackPeer::waitForConnections(std::size_t count, int timeoutMillis) const
{
    return waitFor([&] { return m_state.snapshot().size() >= count; }, timeoutMillis);
}

bool LoopbackPeer::waitFinished(std::size_t count, int timeoutMillis) const
{
    return waitFor(
        [&]
        {
            auto records = m_state.snapshot();
            if (records.size() < count)
                return false;
            // Looks at the first count connections in the order they were accepted; later ones may
            // still be running.
            for (std::size_t i = 0; i < count; ++i)
                if (!records[i].finished)
                    return false;
            return true;
        },
        timeoutMillis);
}

void LoopbackPeer::stop()
{
    m_state.stop = true;
    // The thread polls the listener until it is joined, so the descriptor is closed only after
    // that. A second call finds no thread and no listener and does nothing.
    if (m_thread.joinable())
        m_thread.join();
    if (m_listener >= 0)
    {
        ::close(m_listener);
        m_listener = -1;
    }
}

void LoopbackPeer::startListening()
{
    m_port = localPortOf(m_listener);
    m_thread = std::thread(
        [this]
        {
            while (!m_state.stop)
            {
                int fd = acceptWithStop(m_listener, m_state.stop);
                if (fd < 0)
                    break;
                // The record exists before serve runs, and the next connection is accepted only
                // once serve has returned.
                serve(fd, m_state.add());
            }
        });
}

int listenLoopback(int receiveBufferSize)
{
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        throw std::runtime_error("test peer: socket failed");
    int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    // Accepted sockets inherit the receive buffer of the listener.
    if (receiveBufferSize > 0)
        ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &receiveBufferSize, sizeof receiveBufferSize);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, so that programs running side by side do not
    // collide; localPortOf tells which it was.
    address.sin_port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 16) != 0)
    {
        ::close(fd);
        throw std::runtime_error("test peer: bind or listen failed");
    }
    return fd;
}

unsigned short localPortOf(int fd)
{
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return 0;
    if (address.ss_family == AF_INET6)
        return ntohs(reinterpret_cast<sockaddr_in6*>(&address)->sin6_port);
    return ntohs(reinterpret_cast<sockaddr_in*>(&address)->sin_port);
}

int acceptWithStop(int listener, const std::atomic<bool>& stop)
{
    while (!stop)
    {
        pollfd entry{listener, POLLIN, 0};
        // Waits 20 ms at most, so that the stop flag is soon noticed; a failed accept just goes
        // round again.
        int ready = ::poll(&entry, 1, 20);
        if (ready > 0)
        {
            int fd = ::accept(listener, nullptr, nullptr);
            if (fd >= 0)
                return fd;
        }
    }
    return -1;
}

// Once the time is up, a blocking recv or send fails with EAGAIN, which SocketChannel reports as
// -1, so its callers get to look at the stop flag. 2500 becomes 2 s and 500000 us; 0 means no time
// limit.
void setIoTimeouts(int fd, int millis)
{
    timeval tv{};
    tv.tv_sec = millis / 1000;
    tv.tv_usec = (millis % 1000) * 1000;
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
}

void closeWithReset(int fd)
{
    linger option{};
    option.l_onoff = 1;
    // A linger time of 0 makes close drop unsent bytes and send a reset instead of the normal end
    // of the stream.
    option.l_linger = 0;
    ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &option, sizeof option);
    ::close(fd);
}

}  // namespace zad::test
