// The plain framer over arbitrary received bytes, delivered in chunks of any size. Every message
// it cuts out prints as text and goes back through a framer unchanged.
//
// Input: one byte for the protocol version (0 to 248), one for the chunk size (0: all at once),
// then the received bytes.

#include <cstdint>
#include <memory>
#include <string>

#include "base/exception.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/message_bytes.h"
#include "protocol/core/message.h"
#include "protocol/core/protocol_version.h"
#include "protocol/framing/framing_lost.h"
#include "protocol/framing/memory_buffered_fake_socket.h"
#include "protocol/framing/raw_distiler.h"

using Poker::CMemoryBufferedFakeSocket;
using Poker::CMessage;
using Poker::CRawDistiler;

namespace
{

// Frames the message with a fresh framer and reads the frame back with another.
void reframe(const CMessage& message, std::uint32_t version)
{
    CRawDistiler writer;
    writer.setProtocolVersion(version);
    writer.write(message);
    CMemoryBufferedFakeSocket socket;
    socket.input().append(writer.writeBuffer().readPtr(), writer.writeBuffer().unreadSize());
    CRawDistiler reader;
    reader.setProtocolVersion(version);
    std::unique_ptr<CMessage> back;
    try
    {
        back = reader.read(socket, nullptr);
    }
    catch (const zad::base::EException& e)
    {
        zad::fuzz::finding("a framed message is refused by the framer", std::string(e.what()) + "\n" +
                                                                           zad::fuzz::str(message.toString(version)));
    }
    if (!back || !socket.input().empty())
        zad::fuzz::finding("a framed message does not come back whole", zad::fuzz::str(message.toString(version)));
    if (zad::fuzz::messageBytes(*back, version) != zad::fuzz::messageBytes(message, version))
        zad::fuzz::finding("a framed message comes back changed", zad::fuzz::str(message.toString(version)));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    zad::fuzz::quietLogging();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    zad::fuzz::CInputReader input(data, size);
    const std::uint32_t version = input.byte() % (Poker::kClientProtocolVersion + 1);
    const std::size_t chunk = input.byte();
    const std::uint8_t* bytes = input.rest();
    const std::size_t length = input.restSize();

    CRawDistiler framer;
    framer.setProtocolVersion(version);
    CMemoryBufferedFakeSocket socket;
    std::size_t delivered = 0;
    while (delivered < length)
    {
        const std::size_t count = chunk == 0 ? length - delivered : std::min<std::size_t>(chunk, length - delivered);
        socket.input().append(bytes + delivered, static_cast<std::uint32_t>(count));
        delivered += count;
        // Each call takes bytes or returns none, so the socket's bytes bound the loop.
        for (;;)
        {
            std::unique_ptr<CMessage> message;
            try
            {
                message = framer.read(socket, nullptr);
            }
            catch (const Poker::EFramingLost&)
            {
                return 0;  // the connection reconnects
            }
            catch (const zad::base::EException&)
            {
                continue;  // the frame is gone: the connection reports it and reads on
            }
            if (!message)
                break;
            message->toString(version);
            reframe(*message, version);
        }
    }
    return 0;
}
