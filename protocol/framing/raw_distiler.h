#pragma once

#include <cstdint>

#include "base/net/big_buffer.h"
#include "protocol/framing/base_distiler.h"

namespace Poker
{

// The plain framer of the game protocol: each message travels as a little-endian u32 body length
// (1 to 0x400000) followed by the message's own bytes. It never asks the socket for more than the
// current frame still needs, so the bytes of the next frame stay in the socket. Frames up to 5120
// bytes stay in the buffers' inline storage; larger ones borrow a pool block until the buffer is
// empty again. A zero or oversized length raises EFramingLost.
class CRawDistiler : public CBaseDistiler
{
public:
    static constexpr std::uint32_t kMaxMessageLength = 0x400000;

    CRawDistiler() noexcept = default;

    std::unique_ptr<CMessage> read(zad::base::net::ISocket& socket, CMessageOrigin* origin) override;
    void resetRead() override;
    bool isClosed() const override { return false; }
    void write(const CMessage& message) override;

    // 0 awaiting the length prefix, 1 awaiting the body.
    std::uint32_t readState() const noexcept { return m_readState; }
    std::uint32_t messageLength() const noexcept { return m_messageLength; }
    const zad::base::net::CBigBuffer& readBuffer() const noexcept { return m_readBuffer; }

private:
    [[noreturn]] void creationFailed();

    std::uint32_t m_readState = 0;
    std::uint32_t m_messageLength = 0;
    zad::base::net::CBigBuffer m_readBuffer;
};

}  // namespace Poker
