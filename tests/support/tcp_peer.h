#pragma once

#include <memory>
#include <vector>

#include "tests/support/peer_script.h"

namespace zad::test
{

// A scripted plain TCP peer on loopback. As a server it listens on 127.0.0.1 (ephemeral port) and runs
// its script on each accepted connection, one after the other; as a client it connects once.
//   TcpPeer server({PeerStep::send("ab"), PeerStep::pause(20), PeerStep::send("cd"), PeerStep::close()});
//   ... connect to server.port() ...; server.waitFinished(); server.connection().received
class TcpPeer : public LoopbackPeer
{
public:
    // receiveBufferSize > 0 makes the accepted sockets' receive buffer small, so that the other
    // side's sends go partial soon while the script holds.
    explicit TcpPeer(std::vector<PeerStep> script, int receiveBufferSize = 0);
    // A peer that connects to 127.0.0.1:port and runs the script once.
    static std::unique_ptr<TcpPeer> connectTo(unsigned short port, std::vector<PeerStep> script);
    ~TcpPeer() override;

private:
    struct ConnectTag
    {
    };
    TcpPeer(ConnectTag, unsigned short port, std::vector<PeerStep> script);
    void serve(int fd, std::size_t index) override;

    std::vector<PeerStep> m_script;
};

}  // namespace zad::test
