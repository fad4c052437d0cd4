#pragma once

#include "base/net/big_buffer.h"
#include "base/net/socket.h"
#include "base/no_copy.h"

namespace Poker
{

// A socket over two memory buffers, so that a raw framer can read frames out of WebSocket
// payloads and write frames into memory: send appends everything to the output buffer, recv
// takes from the input buffer. It is always connected and never blocks.
class CMemoryBufferedFakeSocket : public zad::base::net::ISocket, private zad::base::NoCopy
{
public:
    CMemoryBufferedFakeSocket() noexcept = default;
    ~CMemoryBufferedFakeSocket() override;

    int handle() const override { return 0; }
    zad::base::CStringUtf8 peerAddress() override { return zad::base::CStringUtf8(); }
    std::uint32_t peerPort() override { return 0; }
    zad::base::CStringUtf8 localAddress() override { return zad::base::CStringUtf8(); }
    std::uint32_t localPort() override { return 0; }
    bool isBound() const override { return true; }
    void bind(const zad::base::CStringUtf8&, std::uint32_t) override {}
    void setLinger(bool, std::uint16_t) override {}
    void setNonBlockMode(bool) override {}
    bool connect(const zad::base::CStringUtf8&, std::uint32_t) override { return true; }
    bool checkConnect() override { return true; }
    void disconnect() override {}
    std::uint32_t send(const void* bytes, std::uint32_t count) override;
    std::uint32_t recv(void* buffer, std::uint32_t count) override;
    std::int32_t lastIoResult() const override { return 0; }
    std::int32_t lastSslError() const override { return 0; }
    void listen() override {}
    // ELogicError "should never be called".
    std::shared_ptr<zad::base::net::ISocket> accept() override;
    bool acceptHandshake() override { return true; }
    std::uint32_t state() const override { return zad::base::net::kSocketConnected; }
    bool isClosed() const override { return false; }
    bool isClosing() const override { return false; }
    bool isConnected() const override { return true; }
    bool isConnecting() const override { return false; }
    bool isIPv6() const override { return false; }
    zad::base::CStringUtf8 compressionName() const override { return zad::base::CStringUtf8(); }
    bool isDataToReadAvailable() const override { return !m_input.empty(); }

    zad::base::net::CBigBuffer& output() noexcept { return m_output; }
    zad::base::net::CBigBuffer& input() noexcept { return m_input; }

private:
    zad::base::net::CBigBuffer m_output;
    zad::base::net::CBigBuffer m_input;
};

}  // namespace Poker
