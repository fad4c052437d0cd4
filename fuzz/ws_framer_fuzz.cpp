// The WebSocket client framer: the server's reply to the opening handshake, and the server's
// frames once the connection is open, delivered in chunks of any size. Every message it hands
// over prints as text and writes the size it announces.
//
// Input: one byte for the protocol version (0 to 248); one for the kind: even, the bytes start
// with the server's handshake reply, where "@ACCEPT@" stands for the accept value of this
// connection's key; odd, the handshake is done and the bytes are frames; one byte for the chunk
// size (0: all at once); then the received bytes.

#include <cstdint>
#include <memory>
#include <string>

#include "base/exception.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/message_bytes.h"
#include "protocol/core/message.h"
#include "protocol/core/protocol_version.h"
#include "protocol/framing/memory_buffered_fake_socket.h"
#include "protocol/framing/raw_distiler.h"
#include "protocol/framing/ws_frame_distiler.h"

using Poker::CMemoryBufferedFakeSocket;
using Poker::CMessage;
using Poker::CRawDistiler;
using Poker::CWSFrameDistiler;

namespace
{

constexpr char kAcceptMark[] = "@ACCEPT@";

std::string withAccept(std::string bytes, const std::string& accept)
{
    for (std::size_t at = bytes.find(kAcceptMark); at != std::string::npos;
         at = bytes.find(kAcceptMark, at + accept.size()))
        bytes.replace(at, sizeof kAcceptMark - 1, accept);
    return bytes;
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
    const bool open = (input.byte() & 1) != 0;
    const std::size_t chunk = input.byte();

    CWSFrameDistiler framer(CWSFrameDistiler::Client, std::make_unique<CRawDistiler>(),
                            zad::base::CStringUtf8("/game"));
    framer.setProtocolVersion(version);
    CMemoryBufferedFakeSocket socket;
    try
    {
        framer.flush(socket);  // sends the upgrade request and makes the key
    }
    catch (const zad::base::EException& e)
    {
        zad::fuzz::finding("the client cannot start its handshake", e.what());
    }
    socket.output().clear();
    const std::string accept = zad::fuzz::str(CWSFrameDistiler::acceptValue(framer.clientKey()));

    std::string bytes = input.restText();
    if (open)
        bytes = "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                "Sec-WebSocket-Accept: " + accept + "\r\n\r\n" + bytes;
    else
        bytes = withAccept(bytes, accept);
    if (bytes.size() > CWSFrameDistiler::kMaxFrameSize)
        return 0;

    // One frame per call, and every frame takes at least two bytes: that bounds the calls. While
    // bytes are still to come, a few calls that hand nothing over mean the framer waits for more.
    std::size_t budget = bytes.size() / 2 + 16;
    auto readSome = [&](std::size_t idleLimit)
    {
        for (std::size_t idle = 0; idle < idleLimit && budget > 0 && !framer.isClosed(); --budget)
        {
            std::unique_ptr<CMessage> message = framer.read(socket, nullptr);
            if (message)
            {
                idle = 0;
                message->toString(version);
                zad::fuzz::messageBytes(*message, version);
            }
            else
            {
                ++idle;
            }
            // Answers to pings and close frames go out; the close handshake then waits for its
            // time-out, which never comes here.
            if (framer.hasPendingWrite() && !framer.isClosed())
            {
                framer.flush(socket);
                socket.output().clear();
            }
        }
    };
    try
    {
        std::size_t delivered = 0;
        while (delivered < bytes.size() && !framer.isClosed())
        {
            const std::size_t count =
                chunk == 0 ? bytes.size() - delivered : std::min<std::size_t>(chunk, bytes.size() - delivered);
            socket.input().append(bytes.data() + delivered, count);
            delivered += count;
            readSome(4);
        }
        readSome(budget);
    }
    catch (const zad::base::EException&)
    {
        // The connection reports the error and starts over.
    }
    return 0;
}
