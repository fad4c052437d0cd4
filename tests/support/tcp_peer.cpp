/*
 * Runs a script of steps over plain loopback sockets, either on connections a listener accepts or
 * on one outgoing connection made on its own thread. Both ways end in `serve`, which wraps the
 * socket in a `RawChannel` and hands it to `runPeerScript` along with the index of its record in
 * `m_state`.
 */
#include "tests/support/tcp_peer.h"

#include <cerrno>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace zad::test
{

namespace
{

class RawChannel : public PeerChannel
{
public:
    explicit RawChannel(int fd) : m_fd(fd) {}

    long read(char* buffer, std::size_t count) override
    {
        // 0 means the other side has ended its stream, -1 that nothing came yet and the call may
        // be repeated, -2 that the connection failed.
        ssize_t n = ::recv(m_fd, buffer, count, 0);
        if (n >= 0)
            return static_cast<long>(n);
        if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)
            return -1;
        return -2;
    }

    long write(const char* bytes, std::size_t count) override
    {
        // Without MSG_NOSIGNAL, a send to a closed connection would raise SIGPIPE and end the test
        // process.
        ssize_t n = ::send(m_fd, bytes, count, MSG_NOSIGNAL);
        if (n >= 0)
            return n == 0 ? -1 : static_cast<long>(n);
        if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)
            return -1;
        return -2;
    }

    // Ends only the sending direction, so reads still work afterwards.
    void closeNotify() override { ::shutdown(m_fd, SHUT_WR); }
    int fd() const override { return m_fd; }

private:
    int m_fd;
};

}  // namespace

TcpPeer::TcpPeer(std::vector<PeerStep> script, int receiveBufferSize) : m_script(std::move(script))
{
    m_listener = listenLoopback(receiveBufferSize);
    startListening();
}

TcpPeer::TcpPeer(ConnectTag, unsigned short port, std::vector<PeerStep> script) : m_script(std::move(script))
{
    m_thread = std::thread(
        [this, port]
        {
            int fd = ::socket(AF_INET, SOCK_STREAM, 0);
            // Added before connecting, so that a failed connect also has a record to report in.
            std::size_t index = m_state.add();
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            address.sin_port = htons(port);
            if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
            {
                PeerRecord record;
                record.error = "connect failed";
                record.finished = true;
                m_state.update(index, record);
                if (fd >= 0)
                    ::close(fd);
                return;
            }
            serve(fd, index);
        });
}

std::unique_ptr<TcpPeer> TcpPeer::connectTo(unsigned short port, std::vector<PeerStep> script)
{
    return std::unique_ptr<TcpPeer>(new TcpPeer(ConnectTag{}, port, std::move(script)));
}

TcpPeer::~TcpPeer()
{
    // Called here because `m_script` and this `serve` are gone once the base destructor runs.
    stop();
}

void TcpPeer::serve(int fd, std::size_t index)
{
    setIoTimeouts(fd, 20);
    RawChannel channel(fd);
    PeerRecord record;
    if (runPeerScript(channel, m_script, m_state, index, record))
        ::close(fd);
}

}  // namespace zad::test
