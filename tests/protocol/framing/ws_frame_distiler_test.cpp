/*
 * Drives the WebSocket framer in both roles over loopback TCP, TLS and memory sockets. A client
 * starts in InitialClient, moves to WaitResponse once its upgrade request is written, and reaches
 * Open when read() finds the right accept value; a server starts in WaitForClientRequest and
 * answers the request inside read(). In Open the payload of binary frames goes to an inner raw
 * framer, which cuts the messages out, and a close frame leads to Closing. A call may make only
 * partial progress, so the tests repeat flush() and read() until a mode, a message or the closed
 * flag appears.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/exception.h"
#include "base/net/simple_socket.h"
#include "base/net/ssl_context.h"
#include "base/net/ssl_socket.h"
#include "protocol/framing/framing_lost.h"
#include "protocol/framing/raw_distiler.h"
#include "protocol/framing/ws_frame_distiler.h"
#include "tests/protocol/framing/framing_test_support.h"
#include "tests/support/tcp_peer.h"
#include "tests/support/test_certs.h"
#include "tests/support/ws_peer.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace Poker::test::zad_ws_frame_distiler_test
{
namespace
{

using zad::base::CStringUtf8;
using zad::base::ELogicError;
using zad::base::net::CSimpleSocket;
using zad::base::net::ISocket;
using zad::test::parseWsFrames;
using zad::test::PeerStep;
using zad::test::TcpPeer;
using zad::test::waitFor;
using zad::test::WsFrame;
using zad::test::WsLength;
using zad::test::WsPeer;
using zad::test::WsStep;
using zad::test::wsClosePayload;
using zad::test::wsFrame;
using zad::test::wsUpgradeReply;

constexpr std::uint32_t kVersion = 248;
// Opcodes of RFC 6455. 2 marks a data frame with a binary payload; 8, 9 and 10 are control frames,
// which the framer deals with itself and does not return as messages.
constexpr std::uint8_t kBinary = 2;
constexpr std::uint8_t kClose = 8;
constexpr std::uint8_t kPing = 9;
constexpr std::uint8_t kPong = 10;
const char* const kWsCategory = "Poker.Server.WSDistiler";

// The framer owns the inner raw framer it is given. The version is set on the outer one and has to
// reach the inner one, or the payloads would not match the raw frames that the tests build at
// kVersion.
std::unique_ptr<CWSFrameDistiler> newFramer(std::uint32_t role, const char* path = "")
{
    auto framer = std::make_unique<CWSFrameDistiler>(role, std::make_unique<CRawDistiler>(), CStringUtf8(path));
    framer->setProtocolVersion(kVersion);
    return framer;
}

// The peer's usual opening: read the request, answer with the right accept.
std::vector<WsStep> opening(std::vector<WsStep> then = {})
{
    // The peer plays its script anew for each connection, so a test that reconnects gets this
    // opening again. The steps in then start right after the reply, so their first frames can
    // arrive in the same read as the reply.
    std::vector<WsStep> script{WsStep::readRequest(), WsStep::reply(wsUpgradeReply())};
    script.insert(script.end(), then.begin(), then.end());
    return script;
}

// A WebSocket client on a loopback socket.
struct WsClient
{
    explicit WsClient(unsigned short port, const char* path = "/lobby")
        : socket(connectLoopback(port)), framer(newFramer(CWSFrameDistiler::Client, path))
    {
    }

    // Sends the request and reads until the handshake is over (open or given up).
    bool handshake()
    {
        // One flush is expected to write the whole short request, so the loop only reads. A true
        // result does not mean that the connection is open, as a closed framer ends the loop too;
        // callers check mode() or isClosed() where it matters.
        framer->flush(*socket);
        return waitFor([&] {
            framer->read(*socket, nullptr);
            return framer->mode() == CWSFrameDistiler::Open || framer->isClosed();
        });
    }

    std::unique_ptr<CMessage> next(int timeoutMillis = 10000) { return readMessage(*framer, *socket, timeoutMillis); }

    // Reads until the condition holds (frames may also have come with the upgrade reply).
    template <class Predicate>
    bool readUntil(Predicate predicate)
    {
        return waitFor([&] {
            // The result of read() is dropped, so a message that arrives here is lost. This fits
            // only where no message is expected before the condition holds.
            framer->read(*socket, nullptr);
            return predicate();
        });
    }

    bool readUntilMode(std::uint32_t mode)
    {
        return readUntil([&] { return framer->mode() == mode; });
    }

    void flushAll()
    {
        // Closing ends the loop too, whatever is still pending, so a close from the peer does not
        // make the wait run out.
        EXPECT_TRUE(waitFor([&] {
            framer->flush(*socket);
            return framer->mode() == CWSFrameDistiler::Closing || !framer->hasPendingWrite();
        }));
    }

    std::unique_ptr<CSimpleSocket> socket;
    std::unique_ptr<CWSFrameDistiler> framer;
};

std::string textOf(const CMessage& message)
{
    return message.valueHolder<CStringUtf8>("text").value().c_str();
}

// The accept value is the base64 form of the SHA-1 over the key and a fixed GUID. The first pair
// is the example of RFC 6455, and the second is compared with the calculation in the test support.
TEST(WsFrameDistiler, AcceptValueOfTheRfcExample)
{
    EXPECT_EQ(CWSFrameDistiler::acceptValue("dGhlIHNhbXBsZSBub25jZQ=="), "s3pPLMBiTxaQ9kYGzzhZRbK+xOo=");
    EXPECT_EQ(CWSFrameDistiler::acceptValue("x3JJHMbDL1EzLkh9GBhXDw=="), zad::test::wsAcceptFor("x3JJHMbDL1EzLkh9GBhXDw==").c_str());
}

// Follows a whole client session with one message each way. The peer sends its frame only after it
// has received one, so the order of the two messages is fixed.
TEST(WsFrameDistiler, ClientRequestsTheUpgradeAndCarriesOneRawFramePerBinaryFrame)
{
    const auto incoming = makeNote(31, "from server");
    WsPeer peer(opening({WsStep::expectFrames(1), WsStep::send(wsFrame(kBinary, rawFrameOf(*incoming, kVersion)))}));
    WsClient client(peer.port());
    EXPECT_EQ(client.framer->mode(), CWSFrameDistiler::InitialClient);
    EXPECT_TRUE(client.framer->hasPendingWrite());

    // A message sent before the handshake waits in the queue.
    const auto outgoing = makeNote(32, "from client");
    // Besides queueing the message, send() writes the upgrade request: the mode is WaitResponse
    // afterwards without a flush(). hasPendingWrite() is false although a message waits, because
    // nothing may be written before the reply, and it turns true once the framer is Open.
    client.framer->send(*client.socket, *outgoing);
    EXPECT_EQ(client.framer->mode(), CWSFrameDistiler::WaitResponse);
    EXPECT_FALSE(client.framer->hasPendingWrite());
    ASSERT_TRUE(waitFor([&] {
        client.framer->read(*client.socket, nullptr);
        return client.framer->mode() == CWSFrameDistiler::Open;
    }));
    EXPECT_FALSE(client.framer->isClosed());

    const CStringUtf8 key = client.framer->clientKey();
    // This is the base64 length of 16 bytes: 15 of them give 20 characters, and the last gives 4
    // with its padding.
    EXPECT_EQ(key.size(), 24u);
    // The request is compared as a whole, so the order, spelling and spacing of the header lines
    // count.
    const std::string expected = "GET /lobby HTTP/1.1\r\n"
                                 "Upgrade: Websocket\r\n"
                                 "Connection: Upgrade\r\n"
                                 "Sec-Websocket-Version: 13\r\n"
                                 "Sec-Websocket-Key: " +
                                 std::string(key.c_str()) +
                                 "\r\n"
                                 "Accept: */*\r\n"
                                 "Host: 127.0.0.1:" +
                                 std::to_string(peer.port()) +
                                 "\r\n"
                                 "User-Agent: unknown/1.0\r\n"
                                 "\r\n";
    EXPECT_TRUE(waitFor([&] { return peer.ws().request.size() >= expected.size(); }));
    EXPECT_EQ(peer.ws().request, expected);

    EXPECT_TRUE(client.framer->hasPendingWrite());
    client.flushAll();
    ASSERT_TRUE(peer.waitForFrames(1));
    const WsFrame frame = peer.ws().frames[0];
    EXPECT_TRUE(frame.fin);
    EXPECT_EQ(frame.opcode, kBinary);
    // RFC 6455 has clients mask their frames. The peer's record holds the unmasked payload, which
    // is why it can be compared with the plain raw frame.
    EXPECT_TRUE(frame.masked);
    EXPECT_EQ(frame.payload, rawFrameOf(*outgoing, kVersion));

    auto message = client.next();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->id(), incoming->id());
    EXPECT_EQ(textOf(*message), "from server");
}

// The accept value depends on the key, so with a new key for each framer the reply to one
// handshake does not fit another.
TEST(WsFrameDistiler, TwoClientsUseDifferentKeys)
{
    WsPeer peer(opening());
    WsClient first(peer.port());
    ASSERT_TRUE(first.handshake());
    first.socket->disconnect();
    WsClient second(peer.port());
    ASSERT_TRUE(second.handshake());
    EXPECT_NE(first.framer->clientKey(), second.framer->clientKey());
}

// The path gets a leading slash when it has none: an empty path becomes / and lobby becomes
// /lobby, while /a/b stays as it is. The memory socket takes the request in one flush, so no peer
// is needed.
TEST(WsFrameDistiler, RequestPathForms)
{
    struct Case
    {
        const char* path;
        const char* line;
    };
    const Case cases[] = {{"", "GET / HTTP/1.1\r\n"}, {"lobby", "GET /lobby HTTP/1.1\r\n"}, {"/a/b", "GET /a/b HTTP/1.1\r\n"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        CMemoryBufferedFakeSocket memory;
        auto framer = newFramer(CWSFrameDistiler::Client, c.path);
        framer->flush(memory);
        EXPECT_EQ(framer->mode(), CWSFrameDistiler::WaitResponse);
        EXPECT_EQ(unread(memory.output()).rfind(c.line, 0), 0u);
    }
}

// The first part ends inside a header name, after Acc, and read() has to keep it without giving
// up. The second part completes the header and brings a data frame with it, which must survive the
// change to Open.
TEST(WsFrameDistiler, ASplitReplyIsCompletedAndDataAfterItIsKept)
{
    const auto note = makeNote(33, "right after the header");
    const std::string reply = wsUpgradeReply();
    const std::size_t cut = reply.find("Accept") + 3;
    WsPeer peer({WsStep::readRequest(), WsStep::reply(reply.substr(0, cut)), WsStep::hold(),
                 WsStep::reply(reply.substr(cut) + wsFrame(kBinary, rawFrameOf(*note, kVersion)))});
    WsClient client(peer.port());
    const std::string warning = "Server sent some data immediately after header. It is atypical.";
    const std::size_t warnings = linesLogged(kWsCategory, warning);

    client.framer->flush(*client.socket);
    // The step and the readable socket are both awaited, so that the single read below meets the
    // first part and not an empty socket.
    ASSERT_TRUE(peer.waitForStep(2));
    EXPECT_TRUE(waitFor([&] { return client.socket->isDataToReadAvailable(); }));
    client.framer->read(*client.socket, nullptr);
    EXPECT_EQ(client.framer->mode(), CWSFrameDistiler::WaitResponse);
    EXPECT_FALSE(client.framer->isClosed());

    peer.proceed();
    ASSERT_TRUE(waitFor([&] {
        client.framer->read(*client.socket, nullptr);
        return client.framer->mode() == CWSFrameDistiler::Open;
    }));
    EXPECT_EQ(linesLogged(kWsCategory, warning), warnings + 1);
    EXPECT_EQ(levelOfLastLine(kWsCategory, warning), "WARN ");
    // The frame came with the header; the socket has nothing more.
    auto message = client.framer->read(*client.socket, nullptr);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(textOf(*message), "right after the header");
}

// The header name matches in any case, but it must be followed by a colon and one space: without
// the space the line is not seen, and a second space counts as part of the value. Lines end at CR
// LF, so a lone line feed stays inside the value. The value itself has to match exactly. A
// mismatch sets the closed flag, leaves the mode at WaitResponse and logs both values.
TEST(WsFrameDistiler, AcceptHeaderMatching)
{
    struct Case
    {
        const char* name;
        std::string reply;
        bool open;
        std::string received;  // the accept value the warning shows when the handshake fails
    };
    const std::string head = "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\n";
    // {accept} is replaced by the right value when the peer answers. It cannot be written out
    // here, because it depends on the key the client makes.
    const Case cases[] = {
        {"lower-case name", head + "sec-websocket-accept: {accept}\r\n\r\n", true, ""},
        {"upper-case name", head + "SEC-WEBSOCKET-ACCEPT: {accept}\r\n\r\n", true, ""},
        {"space after the colon", head + "Sec-WebSocket-Accept:  {accept}\r\n\r\n", false, " {accept}"},
        {"no space after the colon", head + "Sec-WebSocket-Accept:{accept}\r\n\r\n", false, ""},
        {"wrong accept", head + "Sec-WebSocket-Accept: AAAAAAAAAAAAAAAAAAAAAAAAAAA=\r\n\r\n", false,
         "AAAAAAAAAAAAAAAAAAAAAAAAAAA="},
        {"the first line wins", head + "Sec-WebSocket-Accept: wrong\r\nSec-WebSocket-Accept: {accept}\r\n\r\n", false,
         "wrong"},
        {"a second colon hides the line", head + "Sec-WebSocket-Accept: {accept}: x\r\n\r\n", false, ""},
        {"a zero byte after the value", head + "Sec-WebSocket-Accept: {accept}" + std::string(1, '\0') + "\r\n\r\n",
         false, "{accept}\\x00"},
        {"a line feed inside the value is escaped in the log", head + "Sec-WebSocket-Accept: x\ny\r\n\r\n", false,
         "x\\x0Ay"},
        {"no accept at all", head + "\r\n", false, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        WsPeer peer({WsStep::readRequest(), WsStep::reply(c.reply)});
        WsClient client(peer.port());
        ASSERT_TRUE(client.handshake());
        EXPECT_EQ(client.framer->isClosed(), !c.open);
        EXPECT_EQ(client.framer->mode(), c.open ? CWSFrameDistiler::Open : CWSFrameDistiler::WaitResponse);
        if (!c.open)
        {
            const std::string key = client.framer->clientKey().c_str();
            const std::string accept = zad::test::wsAcceptFor(key);
            // Puts the real value in place of the 8 characters of {accept} and keeps what
            // surrounds them: the space in front in one case, the escaped zero byte behind in
            // another.
            std::string received = c.received;
            if (received.rfind(" {accept}", 0) == 0 || received.rfind("{accept}", 0) == 0)
                received.replace(received.find("{accept}"), 8, accept);
            const std::string warning = "WS response key is not valid. expecting: " + accept + " received: " + received;
            EXPECT_EQ(levelOfLastLine(kWsCategory, warning), "WARN ");
        }
    }
}

// 0xFF does not occur in UTF-8 at all, and 0xC3 needs another byte after it. The second reply has
// no blank line, so the closed flag has to be set without waiting for the end of the header.
TEST(WsFrameDistiler, AReplyThatIsNotUtf8SetsTheClosedFlag)
{
    struct Case
    {
        const char* name;
        std::string reply;
    };
    const Case cases[] = {
        {"bad byte in the header", "HTTP/1.1 101 Switching\xFF Protocols\r\nSec-WebSocket-Accept: {accept}\r\n\r\n"},
        {"sequence cut off, no blank line yet", "HTTP/1.1 101 Switching \xC3"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        WsPeer peer({WsStep::readRequest(), WsStep::reply(c.reply)});
        WsClient client(peer.port());
        ASSERT_TRUE(client.handshake());
        EXPECT_TRUE(client.framer->isClosed());
        EXPECT_EQ(client.framer->mode(), CWSFrameDistiler::WaitResponse);
    }
}

// The limit itself still passes: at 30000 ms the handshake goes on, and at 30001 ms the next
// read() gives up. The clock is made before the client, so that the framer takes its start time
// from it.
TEST(WsFrameDistiler, TheHandshakeTimesOutAfterThirtySecondsAndAResetRestartsTheClock)
{
    FakeClock clock;
    WsPeer peer({WsStep::readRequest(), WsStep::hold()});
    WsClient client(peer.port());
    client.framer->flush(*client.socket);
    clock.advance(30000);
    client.framer->read(*client.socket, nullptr);
    EXPECT_FALSE(client.framer->isClosed());
    clock.advance(1);
    client.framer->read(*client.socket, nullptr);
    EXPECT_TRUE(client.framer->isClosed());
    EXPECT_EQ(client.framer->mode(), CWSFrameDistiler::WaitResponse);

    // A reset long after construction starts a new handshake with its own 30 seconds.
    client.framer->resetRead();
    client.framer->resetWrite();
    EXPECT_FALSE(client.framer->isClosed());
    EXPECT_EQ(client.framer->mode(), CWSFrameDistiler::InitialClient);
    // The framer is handed a socket with each call, so a reconnect is a new socket used with the
    // same framer.
    client.socket = connectLoopback(peer.port());
    client.framer->flush(*client.socket);
    // Counted from the reset this is 29000 ms. Counted from construction it would be 30001 + 29000
    // = 59001 ms, and the framer would close.
    clock.advance(29000);
    client.framer->read(*client.socket, nullptr);
    EXPECT_FALSE(client.framer->isClosed());
    peer.proceed();
}

// The payload of a close frame is a two-byte status code and a reason, and an acceptable one is
// sent back unchanged. 1005, 1006 and 1015 are reserved by RFC 6455 and may not be sent, so they
// are answered with 1002, as are codes outside 1000 to 4999 and a single byte, which is too short
// for a code. An empty payload is answered with 1000.
TEST(WsFrameDistiler, CloseFramesAreAnswered)
{
    struct Case
    {
        const char* name;
        std::string payload;
        std::string answer;
    };
    const std::string reason128(128, 'r');
    const Case cases[] = {
        {"going away with a reason", wsClosePayload(1001, "bye"), wsClosePayload(1001, "bye")},
        {"no status received", wsClosePayload(1005), wsClosePayload(1002)},
        {"abnormal closure", wsClosePayload(1006, "x"), wsClosePayload(1002)},
        {"TLS failure", wsClosePayload(1015), wsClosePayload(1002)},
        {"empty payload", "", wsClosePayload(1000)},
        {"one byte", std::string(1, '\x03'), wsClosePayload(1002)},
        {"reason of 128 bytes", wsClosePayload(1000, reason128), wsClosePayload(1000, reason128)},
        {"reason of 129 bytes", wsClosePayload(1000, reason128 + "s"), wsClosePayload(1002)},
        {"code below 1000", wsClosePayload(999), wsClosePayload(1002)},
        {"code above 4999", wsClosePayload(5000), wsClosePayload(1002)},
        {"code 4999", wsClosePayload(4999, "app"), wsClosePayload(4999, "app")},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        WsPeer peer(opening({WsStep::send(wsFrame(kClose, c.payload))}));
        WsClient client(peer.port());
        ASSERT_TRUE(client.handshake());
        ASSERT_TRUE(client.readUntilMode(CWSFrameDistiler::Closing));
        // Receiving the close frame does not set the closed flag yet, because the answer still has
        // to be written.
        EXPECT_FALSE(client.framer->isClosed());
        EXPECT_TRUE(client.framer->hasPendingWrite());
        client.framer->flush(*client.socket);
        ASSERT_TRUE(peer.waitForFrames(1));
        const WsFrame answer = peer.ws().frames[0];
        EXPECT_EQ(answer.opcode, kClose);
        EXPECT_TRUE(answer.masked);
        EXPECT_EQ(answer.payload, c.answer);
    }
}

// In Closing a message is neither sent nor queued, but send() still writes the waiting close
// answer: no flush() is called before the peer has it. Afterwards the framer allows 3000 ms for
// the connection to end, and the first flush() beyond that sets the closed flag.
TEST(WsFrameDistiler, AfterTheCloseAnswerSendsAreDroppedAndTheConnectionEnds)
{
    FakeClock clock;
    WsPeer peer(opening({WsStep::send(wsFrame(kClose, wsClosePayload(1000)))}));
    WsClient client(peer.port());
    ASSERT_TRUE(client.handshake());
    ASSERT_TRUE(client.readUntilMode(CWSFrameDistiler::Closing));

    client.framer->send(*client.socket, *makeNote(40, "dropped"));
    EXPECT_EQ(client.framer->queuedCount(), 0u);
    ASSERT_TRUE(peer.waitForFrames(1));

    // 3 seconds after the answer the framer gives up.
    clock.advance(3000);
    client.framer->flush(*client.socket);
    EXPECT_FALSE(client.framer->isClosed());
    clock.advance(1);
    client.framer->flush(*client.socket);
    EXPECT_TRUE(client.framer->isClosed());
    EXPECT_EQ(peer.ws().frames.size(), 1u);
}

// The peer sends its second close frame only after it has received the answer to the first. The
// second one sets the closed flag and is not answered itself, so the peer still has one frame.
TEST(WsFrameDistiler, ASecondCloseFrameAfterTheAnswerSetsTheClosedFlag)
{
    WsPeer peer(opening({WsStep::send(wsFrame(kClose, wsClosePayload(1000))), WsStep::expectFrames(1),
                         WsStep::send(wsFrame(kClose, wsClosePayload(1000)))}));
    WsClient client(peer.port());
    ASSERT_TRUE(client.handshake());
    ASSERT_TRUE(client.readUntilMode(CWSFrameDistiler::Closing));
    EXPECT_FALSE(client.framer->isClosed());
    client.framer->flush(*client.socket);
    ASSERT_TRUE(peer.waitForFrames(1));
    EXPECT_TRUE(client.readUntil([&] { return client.framer->isClosed(); }));
    EXPECT_EQ(peer.ws().frames.size(), 1u);
}

// That a close was answered belongs to one connection. If the note of it survived the reset, the
// first close on the new connection would count as a second one and set the closed flag without an
// answer.
TEST(WsFrameDistiler, AResetForgetsTheCloseAnswerSoTheNextConnectionAnswersAgain)
{
    const std::vector<WsStep> script =
        opening({WsStep::send(wsFrame(kClose, wsClosePayload(1001, "again"))), WsStep::expectFrames(1)});
    WsPeer peer(script);
    WsClient client(peer.port());
    for (std::size_t connection = 0; connection < 2; ++connection)
    {
        SCOPED_TRACE(connection);
        if (connection == 1)
        {
            client.framer->resetRead();
            client.framer->resetWrite();
            client.socket = connectLoopback(peer.port());
        }
        ASSERT_TRUE(client.handshake());
        ASSERT_TRUE(client.readUntilMode(CWSFrameDistiler::Closing));
        EXPECT_FALSE(client.framer->isClosed());
        client.framer->flush(*client.socket);
        ASSERT_TRUE(peer.waitForFrames(1, connection));
        EXPECT_EQ(peer.ws(connection).frames[0].payload, wsClosePayload(1001, "again"));
    }
}

// The ping is answered with a pong that carries the same payload. The unasked pong, the reserved
// opcode 3 and the continuation frame are read and dropped, so the peer gets exactly one frame,
// and the data frame behind them is still read.
TEST(WsFrameDistiler, PingsGetMaskedPongsAndOtherControlFramesAreDropped)
{
    const auto note = makeNote(41, "after the control frames");
    WsPeer peer(opening({WsStep::send(wsFrame(kPing, "abc") + wsFrame(kPong, "unasked") + wsFrame(3, "reserved") +
                                      wsFrame(0, "continuation") + wsFrame(kBinary, rawFrameOf(*note, kVersion)))}));
    WsClient client(peer.port());
    ASSERT_TRUE(client.handshake());

    // One frame per read: the ping, the pong, the reserved and the continuation frame give none.
    std::unique_ptr<CMessage> message;
    ASSERT_TRUE(waitFor([&] {
        message = client.framer->read(*client.socket, nullptr);
        return message != nullptr;
    }));
    EXPECT_EQ(textOf(*message), "after the control frames");
    EXPECT_TRUE(client.framer->hasPendingWrite());
    client.flushAll();

    ASSERT_TRUE(peer.waitForFrames(1));
    const auto frames = peer.ws().frames;
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].opcode, kPong);
    EXPECT_TRUE(frames[0].masked);
    EXPECT_EQ(frames[0].payload, "abc");
    EXPECT_EQ(frames[0].lengthBits, 7);
}

// A length of up to 125 takes 7 bits, up to 65535 takes 16 and more takes 64, and the cases lie on
// both sides of each change. The blob is sized so that the raw frame hits the number exactly: for
// 125 it has 125 - 4 - 10 = 111 bytes.
TEST(WsFrameDistiler, OutgoingFramesUseTheShortestLengthForm)
{
    struct Case
    {
        std::uint32_t payload;
        int bits;
    };
    const Case cases[] = {{125, 7}, {126, 16}, {65535, 16}, {65536, 64}};
    WsPeer peer(opening({WsStep::expectFrames(4)}));
    WsClient client(peer.port());
    ASSERT_TRUE(client.handshake());
    std::vector<std::string> sent;
    for (const Case& c : cases)
    {
        // The raw frame is the payload: 4 length bytes and the body.
        const auto blob = makeBlob(c.payload - 4 - kBlobOverhead);
        sent.push_back(rawFrameOf(*blob, kVersion));
        client.framer->send(*client.socket, *blob);
        client.flushAll();
    }
    ASSERT_TRUE(peer.waitForFrames(4));
    const auto frames = peer.ws().frames;
    for (std::size_t i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(cases[i].payload);
        EXPECT_EQ(frames[i].lengthBits, cases[i].bits);
        EXPECT_TRUE(frames[i].masked);
        EXPECT_EQ(frames[i].payload.size(), cases[i].payload);
        EXPECT_TRUE(frames[i].payload == sent[i]);
    }
}

// Longer forms than needed are accepted: a blob of 20 bytes makes a payload of 34 and comes in all
// three. 111 and 112 give 125 and 126, the two sides of the 7-bit limit, and 65522 gives 65536,
// the first size that needs 64 bits.
TEST(WsFrameDistiler, IncomingFramesInEveryLengthForm)
{
    struct Case
    {
        std::size_t blob;
        WsLength length;
    };
    const Case cases[] = {
        {20, WsLength::Bits7},   {20, WsLength::Bits16},   {20, WsLength::Bits64},
        {111, WsLength::Bits7},  {112, WsLength::Bits16},  {65522, WsLength::Bits64},
        {200000, WsLength::Bits64},
    };
    std::string frames;
    const std::uint8_t mask[4] = {0x12, 0x34, 0x56, 0x78};
    // Odd cases are masked and even ones are not, so the client has to go by the mask bit of each
    // frame and not by its role. Each blob has its own fill letter, so that swapped frames show.
    for (std::size_t i = 0; i < std::size(cases); ++i)
        frames += wsFrame(kBinary, rawFrameOf(*makeBlob(cases[i].blob, static_cast<char>('a' + i)), kVersion),
                          cases[i].length, i % 2 == 0 ? nullptr : mask);
    WsPeer peer(opening({WsStep::send(frames)}));
    WsClient client(peer.port());
    ASSERT_TRUE(client.handshake());
    for (std::size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(i);
        auto message = client.next();
        ASSERT_NE(message, nullptr);
        EXPECT_TRUE(blobOf(*message) == std::string(cases[i].blob, static_cast<char>('a' + i)));
    }
}

// The borders of WebSocket frames and raw frames are independent. The first 6 bytes are the prefix
// and the start of the body, so the inner framer has to keep its state from one binary frame to
// the next. A payload with two raw frames gives two messages, one for each read.
TEST(WsFrameDistiler, RawFramesSplitOverBinaryFramesOrSharingOne)
{
    const std::string first = rawFrameOf(*makeNote(51, "split"), kVersion);
    const std::string second = rawFrameOf(*makeNote(52, "shared one"), kVersion);
    const std::string third = rawFrameOf(*makeNote(53, "shared two"), kVersion);
    WsPeer peer(opening({WsStep::hold(), WsStep::send(wsFrame(kBinary, first.substr(0, 6))), WsStep::hold(),
                         WsStep::send(wsFrame(kBinary, first.substr(6))), WsStep::hold(),
                         WsStep::send(wsFrame(kBinary, second + third))}));
    WsClient client(peer.port());
    ASSERT_TRUE(client.handshake());

    peer.proceed();
    // Without this wait the two empty reads below could pass just because nothing has arrived.
    EXPECT_TRUE(waitFor([&] { return client.socket->isDataToReadAvailable(); }));
    EXPECT_EQ(client.framer->read(*client.socket, nullptr), nullptr);
    EXPECT_EQ(client.framer->read(*client.socket, nullptr), nullptr);
    peer.proceed();
    auto message = client.next();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(textOf(*message), "split");

    peer.proceed();
    message = client.next();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(textOf(*message), "shared one");
    // The second raw frame of the same payload is kept for the next read.
    EXPECT_FALSE(client.socket->isDataToReadAvailable());
    message = client.framer->read(*client.socket, nullptr);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(textOf(*message), "shared two");
}

// Header and payload together must fit in 0x400000 bytes, and this is decided on the header alone.
// The peer sends only 8 bytes of payload, so a framer that waited for the rest would not raise the
// error.
TEST(WsFrameDistiler, FramesThatCannotFitFourMiBAreRefusedAtTheirHeader)
{
    struct Case
    {
        const char* name;
        std::string head;
    };
    // The low 32 bits of the first two lengths are 5 and 16, so they would pass as small frames if
    // the length were cut to 32 bits. The last case is over by one: 10 header bytes and 0x400000 -
    // 9 of payload make 0x400001.
    const Case cases[] = {
        {"upper bits of the 64-bit length", zad::test::wsHead64(kBinary, 0x100000005ull)},
        {"only the top bit", zad::test::wsHead64(kBinary, 0x8000000000000010ull)},
        {"4 MiB payload", zad::test::wsHead64(kBinary, 0x400000)},
        {"4 MiB with the header", zad::test::wsHead64(kBinary, 0x400000 - 9)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        WsPeer peer(opening({WsStep::send(c.head + "abcdefgh")}));
        WsClient client(peer.port());
        ASSERT_TRUE(client.handshake());
        std::string error;
        EXPECT_TRUE(waitFor([&] {
            try
            {
                client.framer->read(*client.socket, nullptr);
            }
            catch (const EFramingLost& e)
            {
                error = e.what();
            }
            return !error.empty();
        }));
        EXPECT_EQ(error, "read: not enough space for frame data");
    }
}

// This is the largest frame that fits. The inner braces destroy the framer, the message and the
// peer before the pool is counted again, so a block that was not given back shows.
TEST(WsFrameDistiler, AFrameOfExactlyFourMiBIsRead)
{
    const std::uint32_t before = poolInUse();
    {
        // 10 header bytes, then a raw frame filling the rest.
        const std::size_t blob = 0x400000 - 10 - 4 - kBlobOverhead;
        const std::string payload = rawFrameOf(*makeBlob(blob, 'm'), kVersion);
        const std::string frame = wsFrame(kBinary, payload, WsLength::Bits64);
        ASSERT_EQ(frame.size(), 0x400000u);
        WsPeer peer(opening({WsStep::send(frame)}));
        WsClient client(peer.port());
        ASSERT_TRUE(client.handshake());
        auto message = client.next(30000);
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(blobOf(*message).size(), blob);
    }
    EXPECT_EQ(poolInUse(), before);
}

// The frames come to 6 MiB, and a buffer holds 4 MiB, so the framer must leave in the socket what
// it has no room for. The fill characters show that the messages come out whole and in order.
TEST(WsFrameDistiler, ABacklogOfLargeFramesIsReadOneFrameAtATime)
{
    // Four frames of 1.5 MiB: more than one pool block waits in the socket at once.
    std::string frames;
    for (char fill : {'1', '2', '3', '4'})
        frames += wsFrame(kBinary, rawFrameOf(*makeBlob(1536 * 1024, fill), kVersion));
    WsPeer peer(opening({WsStep::send(frames)}));
    WsClient client(peer.port());
    ASSERT_TRUE(client.handshake());
    for (char fill : {'1', '2', '3', '4'})
    {
        SCOPED_TRACE(fill);
        auto message = client.next(30000);
        ASSERT_NE(message, nullptr);
        EXPECT_TRUE(blobOf(*message) == std::string(1536 * 1024, fill));
    }
}

// Errors of the inner framer reach the caller with their type and text unchanged. An unknown type
// costs one message, and the good frame in the same payload can still be read; a zero length
// raises EFramingLost.
TEST(WsFrameDistiler, ErrorsOfTheInnerFramerPassThrough)
{
    const std::string unknownType = rawFrame(std::string("\xE7\x03", 2) + le32(1));
    const std::string good = rawFrameOf(*makeNote(61, "after the error"), kVersion);
    WsPeer peer(opening({WsStep::send(wsFrame(kBinary, unknownType + good)), WsStep::hold(),
                         WsStep::send(wsFrame(kBinary, le32(0) + good))}));
    WsClient client(peer.port());
    ASSERT_TRUE(client.handshake());

    std::string error;
    auto readCatching = [&] {
        try
        {
            return client.framer->read(*client.socket, nullptr);
        }
        catch (const ELogicError& e)
        {
            error = e.what();
        }
        // A lambda without a declared return type needs the same type in each return, so a bare
        // nullptr would not compile here.
        return std::unique_ptr<CMessage>();
    };
    EXPECT_TRUE(waitFor([&] { return readCatching() != nullptr || !error.empty(); }));
    EXPECT_EQ(error, "ERROR: Trying restore from stream message of unknown type");
    auto message = client.framer->read(*client.socket, nullptr);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(textOf(*message), "after the error");

    peer.proceed();
    EXPECT_TRUE(waitFor([&] { return client.socket->isDataToReadAvailable(); }));
    EXPECT_EQ(messageOf<EFramingLost>([&] {
                  waitFor([&] { return client.framer->read(*client.socket, nullptr) != nullptr; });
              }),
              "read: Binary message size is zero");
}

// The peer sends 4.5 MiB without a blank line. The header is collected in a buffer that may take
// one pool block, and when that is full the read fails; resetRead() then gives the block back.
TEST(WsFrameDistiler, AHandshakeThatNeverEndsStaysWithinOnePoolBlock)
{
    const std::uint32_t before = poolInUse();
    {
        WsPeer peer({WsStep::readRequest(), WsStep::send(std::string(0x480000, 'a'))});
        WsClient client(peer.port());
        client.framer->flush(*client.socket);
        std::string error;
        EXPECT_TRUE(waitFor([&] {
            try
            {
                client.framer->read(*client.socket, nullptr);
                EXPECT_LE(poolInUse(), before + 1);
            }
            catch (const ELogicError& e)
            {
                error = e.what();
            }
            return !error.empty();
        }));
        EXPECT_EQ(error, "WaitResponse.read: not enough space for frame data");
        client.framer->resetRead();
        EXPECT_EQ(poolInUse(), before);
    }
    EXPECT_EQ(poolInUse(), before);
}

// No flush() is made here, so the framer is still in InitialClient, where no bytes from the server
// are expected.
TEST(WsFrameDistiler, DataBeforeTheRequestIsAnError)
{
    TcpPeer peer({PeerStep::send("early"), PeerStep::awaitClose()});
    WsClient client(peer.port());
    EXPECT_TRUE(waitFor([&] { return client.socket->isDataToReadAvailable(); }));
    EXPECT_EQ(messageOf<ELogicError>([&] { client.framer->read(*client.socket, nullptr); }),
              "CWSFrameDistiler::read() - Unexpected readed data in InitialClient state");
}

// A read() while part of the request is unsent returns nullptr, logs an ERROR line and sends one
// report with the mode and the socket handle. The 2 in these texts is SendingRequest. It does no
// lasting harm: once the peer reads, flush() finishes the request.
TEST(WsFrameDistiler, AReadWhileTheRequestIsPartlySentIsLoggedAndReported)
{
    CapturedReports reports;
    // Fill the connection so that the request cannot go out whole. The system may still free some
    // room just afterwards; then the attempt is made again on a new connection.
    const std::string junk(65536, 'j');
    std::unique_ptr<TcpPeer> peer;
    std::unique_ptr<WsClient> client;
    for (int attempt = 0; attempt < 20; ++attempt)
    {
        peer = std::make_unique<TcpPeer>(std::vector<PeerStep>{PeerStep::hold(), PeerStep::awaitClose()}, 4096);
        client = std::make_unique<WsClient>(peer->port());
        // Fills the connection with pieces of 65536, 4096, 256, 16 and 1 bytes, going to the next
        // size when send() takes nothing. The limit of 1000 sends for each size keeps the loop
        // finite if room is freed all the time.
        for (std::uint32_t chunk = 65536; chunk != 0; chunk /= 16)
            for (int i = 0; i < 1000 && client->socket->send(junk.data(), chunk) != 0; ++i)
            {
            }
        client->framer->flush(*client->socket);
        if (client->framer->mode() == CWSFrameDistiler::SendingRequest)
            break;
    }
    ASSERT_EQ(client->framer->mode(), CWSFrameDistiler::SendingRequest);
    EXPECT_TRUE(client->framer->hasPendingWrite());

    EXPECT_EQ(client->framer->read(*client->socket, nullptr), nullptr);
    const std::string sid = std::to_string(client->socket->handle());
    EXPECT_EQ(levelOfLastLine(kWsCategory, "Call CWSFrameDistiler::read() in unexpected mode=2 sid=" + sid), "ERROR");
    const auto events = reports.events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].get("message")->asString(), "Call CWSFrameDistiler::read() in unexpected mode");
    EXPECT_EQ(extraOf(events[0], "state"), "2");
    EXPECT_EQ(extraOf(events[0], "sid"), sid);

    peer->releaseHold();
    EXPECT_TRUE(waitFor([&] {
        client->framer->flush(*client->socket);
        return client->framer->mode() == CWSFrameDistiler::WaitResponse;
    }));
}

// The server role against a client that sends a fixed request (the RFC's example key).
struct ServerSide
{
    // Port 0 lets the system choose a free port, which port() then reports. In non-blocking mode
    // the listener returns nullptr while no client waits, and the loop in accept() counts on that.
    ServerSide() : listener(false)
    {
        listener.setNonBlockMode(true);
        listener.bind("127.0.0.1", 0);
        listener.listen();
    }

    void accept()
    {
        EXPECT_TRUE(waitFor([&] { return (socket = listener.accept()) != nullptr; }));
    }

    unsigned short port() { return static_cast<unsigned short>(listener.localPort()); }

    CSimpleSocket listener;
    std::shared_ptr<ISocket> socket;
    std::unique_ptr<CWSFrameDistiler> framer = newFramer(CWSFrameDistiler::Server);
};

// The key is the one for which RFC 6455 gives the accept value, so the server's response can be
// compared with a fixed text.
const std::string kRfcRequest = "GET /chat HTTP/1.1\r\n"
                                "Host: server.example.com\r\n"
                                "Upgrade: websocket\r\n"
                                "Connection: Upgrade\r\n"
                                "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
                                "Sec-WebSocket-Version: 13\r\n"
                                "\r\n";

// The request and a data frame arrive together. The read that opens the connection logs a warning
// with the size of the extra bytes and keeps them, and the next read returns the message. The last
// comparison fixes the order on the wire, response, data, ping, and shows that the server does not
// mask.
TEST(WsFrameDistilerServer, AnswersTheRequestAndSendsUnmaskedFrames)
{
    FakeClock clock;
    ServerSide server;
    const std::uint8_t mask[4] = {1, 2, 3, 4};
    const auto incoming = makeNote(71, "masked by the client");
    const std::string frame = wsFrame(kBinary, rawFrameOf(*incoming, kVersion), WsLength::Shortest, mask);
    auto client = TcpPeer::connectTo(server.port(), {PeerStep::send(kRfcRequest + frame), PeerStep::awaitClose()});
    server.accept();
    EXPECT_EQ(server.framer->mode(), CWSFrameDistiler::WaitForClientRequest);
    EXPECT_FALSE(server.framer->hasPendingWrite());

    const std::string warning = "Client sent some data immediately after header. It is atypical. Num bytes=" +
                                std::to_string(frame.size());
    const std::size_t warnings = linesLogged(kWsCategory, warning);
    ASSERT_TRUE(waitFor([&] {
        server.framer->read(*server.socket, nullptr);
        return server.framer->mode() != CWSFrameDistiler::WaitForClientRequest;
    }));
    EXPECT_EQ(server.framer->mode(), CWSFrameDistiler::Open);
    EXPECT_EQ(linesLogged(kWsCategory, warning), warnings + 1);
    auto message = server.framer->read(*server.socket, nullptr);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(textOf(*message), "masked by the client");

    const auto outgoing = makeNote(72, "to the client");
    server.framer->send(*server.socket, *outgoing);
    // Pings every 30 seconds, unmasked and empty.
    clock.advance(30000);
    EXPECT_FALSE(server.framer->hasPendingWrite());
    // At exactly 30000 ms no ping is due yet. One millisecond later hasPendingWrite() turns true
    // by the clock alone, with no message queued, and flush() writes the ping.
    clock.advance(1);
    EXPECT_TRUE(server.framer->hasPendingWrite());
    server.framer->flush(*server.socket);
    EXPECT_FALSE(server.framer->hasPendingWrite());

    const std::string response = "HTTP/1.1 101 Switching Protocols\r\n"
                                 "Upgrade: Websocket\r\n"
                                 "Connection: upgrade\r\n"
                                 "Transfer-Encoding: chunked\r\n"
                                 "Sec-Websocket-Accept: s3pPLMBiTxaQ9kYGzzhZRbK+xOo=\r\n"
                                 "Content-Type: application/octet-stream\r\n"
                                 "Server: Unknown/1.0\r\n"
                                 "\r\n";
    const std::string data = wsFrame(kBinary, rawFrameOf(*outgoing, kVersion)) + wsFrame(kPing, "");
    EXPECT_TRUE(waitFor([&] { return client->receivedSize() >= response.size() + data.size(); }));
    EXPECT_EQ(client->connection().received, response + data);
}

// Without a key no accept value can be formed. The server sets the closed flag, stays in
// WaitForClientRequest and logs at INFO, where the client logs a bad accept value at WARN.
TEST(WsFrameDistilerServer, ARequestWithoutKeySetsTheClosedFlag)
{
    ServerSide server;
    auto client = TcpPeer::connectTo(server.port(), {PeerStep::send("GET / HTTP/1.1\r\nHost: x\r\n\r\n"),
                                                     PeerStep::awaitClose()});
    server.accept();
    ASSERT_TRUE(waitFor([&] {
        server.framer->read(*server.socket, nullptr);
        return server.framer->isClosed();
    }));
    EXPECT_EQ(server.framer->mode(), CWSFrameDistiler::WaitForClientRequest);
    const std::string line = "Sec-Websocket-Key not found in WS request. sid=" + std::to_string(server.socket->handle());
    EXPECT_EQ(levelOfLastLine(kWsCategory, line), "INFO ");
}

// Runs the two roles against each other instead of against a scripted peer. The blobs grow from
// 10000 to 30000 bytes, and the server's flush() is repeated in the read loop in case send() could
// not write the whole frame.
TEST(WsFrameDistilerServer, ServerAndClientRolesTalkAndKeepAlive)
{
    FakeClock clock;
    ServerSide server;
    WsClient client(server.port(), "game");
    server.accept();

    client.framer->flush(*client.socket);
    ASSERT_TRUE(waitFor([&] {
        server.framer->read(*server.socket, nullptr);
        client.framer->read(*client.socket, nullptr);
        return server.framer->mode() == CWSFrameDistiler::Open && client.framer->mode() == CWSFrameDistiler::Open;
    }));

    for (int round = 0; round < 3; ++round)
    {
        SCOPED_TRACE(round);
        const auto up = makeNote(80 + round, "up");
        client.framer->send(*client.socket, *up);
        auto received = readMessage(*server.framer, *server.socket);
        ASSERT_NE(received, nullptr);
        EXPECT_EQ(received->id(), up->id());

        const auto down = makeBlob(10000 * (round + 1), 'd');
        server.framer->send(*server.socket, *down);
        received.reset();
        EXPECT_TRUE(waitFor([&] {
            server.framer->flush(*server.socket);
            return (received = client.framer->read(*client.socket, nullptr)) != nullptr;
        }));
        ASSERT_NE(received, nullptr);
        EXPECT_EQ(blobOf(*received).size(), 10000u * (round + 1));
    }

    // The server's ping is answered by the client's pong, which the server drops.
    clock.advance(30001);
    ASSERT_TRUE(server.framer->hasPendingWrite());
    server.framer->flush(*server.socket);
    EXPECT_FALSE(client.framer->hasPendingWrite());
    EXPECT_TRUE(waitFor([&] {
        client.framer->read(*client.socket, nullptr);
        return client.framer->hasPendingWrite();
    }));
    client.framer->flush(*client.socket);
    EXPECT_FALSE(client.framer->hasPendingWrite());
    // Waits for the pong to arrive, so that the nullptr below comes from dropping it and not from
    // an empty socket.
    EXPECT_TRUE(waitFor([&] { return server.socket->isDataToReadAvailable(); }));
    EXPECT_EQ(server.framer->read(*server.socket, nullptr), nullptr);
    EXPECT_FALSE(server.framer->isClosed());
    EXPECT_FALSE(client.framer->isClosed());

    const auto last = makeNote(90, "still talking");
    client.framer->send(*client.socket, *last);
    auto received = readMessage(*server.framer, *server.socket);
    ASSERT_NE(received, nullptr);
    EXPECT_EQ(textOf(*received), "still talking");
}

// The framer gets a TLS socket here through the same calls as a plain one. A non-blocking
// connect() may return false while it is still under way, so checkConnect() is repeated until the
// socket is connected, and only then is the request flushed.
TEST(WsFrameDistilerTls, TheHandshakeAndDataWorkOverTls)
{
    const auto incoming = makeNote(91, "over TLS");
    WsPeer peer(opening({WsStep::expectFrames(1), WsStep::send(wsFrame(kBinary, rawFrameOf(*incoming, kVersion)))}),
                WsPeer::Options{true, 0});
    zad::base::net::CSSLContext context(false, "TLSv1");
    context.addCACertificates(zad::test::certText("ca.pem").c_str());
    zad::base::net::CSSLSocket socket(false, context);
    socket.setNonBlockMode(true);
    if (!socket.connect("127.0.0.1", peer.port()))
    {
        ASSERT_TRUE(waitFor([&] {
            socket.checkConnect();
            return socket.isConnected();
        }));
    }

    auto framer = newFramer(CWSFrameDistiler::Client, "/tls");
    framer->flush(socket);
    ASSERT_TRUE(waitFor([&] {
        framer->read(socket, nullptr);
        return framer->mode() == CWSFrameDistiler::Open || framer->isClosed();
    }));
    EXPECT_FALSE(framer->isClosed());
    EXPECT_TRUE(peer.connection().handshakeOk);

    const auto outgoing = makeNote(92, "client over TLS");
    framer->send(socket, *outgoing);
    ASSERT_TRUE(peer.waitForFrames(1));
    EXPECT_EQ(peer.ws().frames[0].payload, rawFrameOf(*outgoing, kVersion));
    auto message = readMessage(*framer, socket);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(textOf(*message), "over TLS");
}

// Goes through the stages in memory, without waiting. The server writes its response inside
// read(), which is why nothing is pending when it reaches Open.
TEST(WsFrameDistiler, PendingWritesByMode)
{
    FakeClock clock;
    CMemoryBufferedFakeSocket memory;
    auto client = newFramer(CWSFrameDistiler::Client);
    auto server = newFramer(CWSFrameDistiler::Server);
    EXPECT_TRUE(client->hasPendingWrite());    // the request is to be written
    EXPECT_FALSE(server->hasPendingWrite());   // waiting for a request
    client->flush(memory);
    EXPECT_FALSE(client->hasPendingWrite());   // waiting for the response
    // The client's request, handed to the server through memory.
    CMemoryBufferedFakeSocket serverSide;
    serverSide.input().append(memory.output().readPtr(), memory.output().unreadSize());
    server->read(serverSide, nullptr);
    EXPECT_EQ(server->mode(), CWSFrameDistiler::Open);
    EXPECT_FALSE(server->hasPendingWrite());
    server->send(serverSide, *makeNote(1, "x"));
    EXPECT_FALSE(server->hasPendingWrite());   // the memory socket takes everything
    EXPECT_FALSE(server->isTextProtocol());
}

// The connection resets after an exception; a part frame the inner framer held must not poison
// the frames of the new stream.
TEST(WsFrameDistiler, AResetAlsoForgetsThePartFrameOfTheInnerFramer)
{
    const std::uint8_t mask[4] = {9, 8, 7, 6};
    auto server = newFramer(CWSFrameDistiler::Server);
    CMemoryBufferedFakeSocket memory;
    const std::string body = bodyOf(*makeNote(95, "truncated"), kVersion);
    // The raw frame has a correct length for its 14 bytes, but the text in it ends early. The
    // first read therefore opens the connection, and the second fails in the inner framer.
    feed(memory, kRfcRequest + wsFrame(kBinary, rawFrame(body.substr(0, 14)), WsLength::Shortest, mask));
    server->read(memory, nullptr);
    ASSERT_EQ(server->mode(), CWSFrameDistiler::Open);
    EXPECT_EQ(messageOf<ELogicError>([&] { server->read(memory, nullptr); }),
              "read: error in stream: msgType=1, length=14, size=14");

    // The reset takes the server back to waiting for a request, so the new stream has to begin
    // with a handshake before its data frame.
    server->resetRead();
    EXPECT_EQ(server->mode(), CWSFrameDistiler::WaitForClientRequest);
    feed(memory, kRfcRequest + wsFrame(kBinary, rawFrameOf(*makeNote(96, "fresh"), kVersion), WsLength::Shortest, mask));
    server->read(memory, nullptr);
    ASSERT_EQ(server->mode(), CWSFrameDistiler::Open);
    auto message = server->read(memory, nullptr);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(textOf(*message), "fresh");
}

}  // namespace
}  // namespace Poker::test::zad_ws_frame_distiler_test
