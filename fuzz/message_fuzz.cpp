// The message registry: any registered type, read at any version the client may speak, printed
// as text, written, and read back. What was read must write exactly the bytes it announced, and
// those bytes must read back into a message that writes and prints the same.
//
// Input: one byte for the protocol version (0 to 248), then a message as it travels: the type
// (2 bytes), the id and the fields.

#include <cstdint>
#include <memory>
#include <vector>

#include "base/exception.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/message_bytes.h"
#include "protocol/core/in_stream.h"
#include "protocol/core/message.h"
#include "protocol/core/message_factory.h"
#include "protocol/core/protocol_version.h"

using Poker::CInStream;
using Poker::CMessage;
using Poker::CMessageFactory;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    zad::fuzz::quietLogging();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    zad::fuzz::CInputReader input(data, size);
    const std::uint32_t version = input.byte() % (Poker::kClientProtocolVersion + 1);

    std::unique_ptr<CMessage> message;
    {
        CInStream in(input.rest(), input.restSize(), version);
        try
        {
            message = CMessageFactory::instance().readMessage(nullptr, in);
        }
        catch (const zad::base::EException&)
        {
            return 0;  // refused: the connection reports it
        }
        if (!message || in.failed())
            return 0;
    }

    const zad::base::CStringUtf8 text = message->toString(version);
    const std::vector<std::uint8_t> bytes = zad::fuzz::messageBytes(*message, version);

    std::unique_ptr<CMessage> back;
    CInStream in(bytes.data(), bytes.size(), version);
    try
    {
        back = CMessageFactory::instance().readMessage(nullptr, in);
    }
    catch (const zad::base::EException& e)
    {
        zad::fuzz::finding("a message does not read back what it wrote", std::string(e.what()) + "\n" + zad::fuzz::str(text));
    }
    if (!back || in.failed() || in.bytesRead() != bytes.size())
        zad::fuzz::finding("a message does not read back what it wrote", zad::fuzz::str(text));
    if (zad::fuzz::messageBytes(*back, version) != bytes)
        zad::fuzz::finding("a message read back writes other bytes", zad::fuzz::str(text));
    const zad::base::CStringUtf8 backText = back->toString(version);
    if (!(backText == text))
        zad::fuzz::finding("a message read back prints another text",
                           zad::fuzz::str(text) + "\n--- read back ---\n" + zad::fuzz::str(backText));
    return 0;
}
