#pragma once

#include <cstdint>

#include "base/net/big_buffer.h"
#include "protocol/framing/distiler.h"

namespace Poker
{

// What the byte framers share: the buffer of framed bytes not yet sent, the text-protocol flag
// (never set: every framer speaks the binary protocol) and the protocol version (0 until set).
// A framer kind supplies read, resetRead and write.
class CBaseDistiler : public IDistiler
{
public:
    CBaseDistiler() noexcept = default;
    CBaseDistiler(const CBaseDistiler&) = delete;
    CBaseDistiler& operator=(const CBaseDistiler&) = delete;

    bool hasPendingWrite() override;
    // Offers the unsent bytes to the socket once; when all went out the buffer is emptied.
    void flush(zad::base::net::ISocket& socket) override;
    // Requires an empty write buffer ("Wrong state of writeBuffer"), then write and flush.
    void send(zad::base::net::ISocket& socket, const CMessage& message) override;
    void resetWrite() override;
    bool isTextProtocol() const override { return m_textProtocol; }
    void setProtocolVersion(std::uint32_t version) override { m_protocolVersion = version; }

    // Appends one frame of the message to the write buffer; sends nothing.
    virtual void write(const CMessage& message) = 0;

    std::uint32_t protocolVersion() const noexcept { return m_protocolVersion; }
    const zad::base::net::CBigBuffer& writeBuffer() const noexcept { return m_writeBuffer; }

protected:
    zad::base::net::CBigBuffer m_writeBuffer;
    bool m_textProtocol = false;
    std::uint32_t m_protocolVersion = 0;
};

}  // namespace Poker
