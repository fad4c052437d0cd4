/*
 * Checks the bytes wsFaultyFrame builds, then plays each faulty frame to the client framer over a
 * loopback connection, with a good frame right behind it. WsClient connects and upgrades in its
 * constructor, and next() then polls the framer for messages. Results with source ids 1 and 2 tell
 * the message inside the faulty frame from the good one. What the client answers is read from the
 * peer's log.
 */
#include "tests/support/ws_peer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "base/net/simple_socket.h"
#include "base/string_utf8.h"
#include "protocol/core/message.h"
#include "protocol/framing/framing_lost.h"
#include "protocol/framing/raw_distiler.h"
#include "protocol/framing/ws_frame_distiler.h"
#include "tests/support/game_room.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_ws_peer_test
{

namespace
{

using Poker::CMessage;
using Poker::CWSFrameDistiler;
using zad::test::GameRoom;
using zad::test::WsFault;
using zad::test::WsStep;
using SteadyClock = std::chrono::steady_clock;

// The project's WebSocket client framer over a plain socket, upgraded on construction.
class WsClient
{
public:
    explicit WsClient(unsigned short port)
        : m_socket(false),
          m_framer(CWSFrameDistiler::Client, std::make_unique<Poker::CRawDistiler>(), zad::base::CStringUtf8("/"))
    {
        // The same number goes to rawFrame in rawResult, so that the framer and the test's
        // messages agree on the version.
        m_framer.setProtocolVersion(248);
        m_socket.setNonBlockMode(true);
        // On a non-blocking socket connect may return before the connection stands, so the loop
        // below polls for its completion. The one deadline covers both connecting and upgrading.
        bool connected = m_socket.connect("localhost", port);
        const auto deadline = SteadyClock::now() + std::chrono::seconds(10);
        while (!connected && SteadyClock::now() < deadline)
        {
            connected = m_socket.checkConnect() || m_socket.isConnected();
            if (!connected)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (!connected)
            throw std::runtime_error("test client: no connection");
        // The loop also ends when the framer closes or time runs out; the check of the mode after
        // it turns both into an exception.
        while (m_framer.mode() != CWSFrameDistiler::Open && !m_framer.isClosed() && SteadyClock::now() < deadline)
        {
            if (m_framer.hasPendingWrite())
                m_framer.flush(m_socket);
            if (m_framer.mode() == CWSFrameDistiler::WaitResponse)
            {
                // This read is what takes in the server's reply. No frame is due before the
                // upgrade is complete, so a message here fails the test.
                if (auto early = m_framer.read(m_socket, nullptr))
                    throw std::runtime_error("test client: a message during the upgrade");
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (m_framer.mode() != CWSFrameDistiler::Open)
            throw std::runtime_error("test client: no upgrade");
    }

    // The next message, or none by the deadline (real time, for loopback events); framer errors
    // pass through. Whatever the framer has to send (pongs, close answers) goes out on the way.
    std::unique_ptr<CMessage> next(int deadlineMs = 10000)
    {
        const auto deadline = SteadyClock::now() + std::chrono::milliseconds(deadlineMs);
        // A closed framer ends the wait at once instead of using up the deadline; the caller gets
        // null in both cases.
        while (SteadyClock::now() < deadline && !m_framer.isClosed())
        {
            if (m_framer.hasPendingWrite())
                m_framer.flush(m_socket);
            if (auto message = m_framer.read(m_socket, nullptr))
                return message;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return nullptr;
    }

    CWSFrameDistiler& framer() { return m_framer; }

private:
    zad::base::net::CSimpleSocket m_socket;
    CWSFrameDistiler m_framer;
};

// The source id is written both as the number that sourceOf reads back and into the text, so 1
// gives "r1".
std::string rawResult(std::uint32_t source)
{
    auto message = GameRoom::create("Result");
    GameRoom::setField(*message, "srcMsgId", std::to_string(source));
    GameRoom::setField(*message, "resultCode", "2");
    GameRoom::setField(*message, "text", "r" + std::to_string(source));
    return GameRoom::rawFrame(*message, 248);
}

std::uint32_t sourceOf(const CMessage& message)
{
    return message.uintHolder("srcMsgId").value();
}

TEST(WsFaults, BuildersPutTheFaultOnTheWire)
{
    const std::string payload = "abc";
    struct Case
    {
        WsFault fault;
        std::string bytes;
    };
    // The expected bytes are spelled out by hand, not made with wsFrame, so a mistake in the
    // builder shows. The explicit sizes keep the zero bytes, and the payload is added separately
    // because "\x03abc" would take the letters as hex digits. In LongControl, 3 + 123 bytes make
    // 126 (7E); in BadCloseCode, the length 5 is two code bytes (03 ED is 1005) and three of
    // reason.
    const Case cases[] = {
        {WsFault::ReservedBits, std::string("\xF2\x03", 2) + payload},
        {WsFault::UnknownDataOpcode, std::string("\x83\x03", 2) + payload},
        {WsFault::UnknownControlOpcode, std::string("\x8B\x03", 2) + payload},
        {WsFault::FragmentedControl, std::string("\x09\x03", 2) + payload},
        {WsFault::LongControl, std::string("\x89\x7E\x00\x7E", 4) + payload + std::string(123, 'x')},
        {WsFault::OrphanContinuation, std::string("\x80\x03", 2) + payload},
        {WsFault::BadCloseCode, std::string("\x88\x05\x03\xED", 4) + payload},
        {WsFault::TopBitLength, std::string("\x82\x7F\x80\0\0\0\0\0\0\x03", 10) + payload},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(zad::test::wsFaultName(c.fault));
        EXPECT_EQ(zad::test::wsFaultyFrame(c.fault, payload), c.bytes);
    }
    // This fault is parsed back rather than compared byte by byte, which also shows that unmasking
    // restores the payload.
    const auto masked = zad::test::parseWsFrames(zad::test::wsFaultyFrame(WsFault::MaskedFromServer, payload));
    ASSERT_EQ(masked.size(), 1u);
    EXPECT_TRUE(masked[0].masked);
    EXPECT_EQ(masked[0].opcode, 2);
    EXPECT_EQ(masked[0].payload, payload);
}

// Each faulty frame is followed by a good one; what the client framer makes of the pair is what
// its design says: ignored bits and opcodes, control frames answered as they come, a length it
// cannot take reported as lost framing. It never crashes and never hands on a wrong message.
TEST(WsFaults, TheClientFramerHandlesEachFault)
{
    enum class Seen
    {
        FaultPayloadFirst,  // the message inside the faulty frame, then the good one
        GoodOnly,           // the faulty frame is dropped
        FramingLost,
    };
    struct Case
    {
        WsFault fault;
        bool carriesMessage;  // the faulty frame's payload is a raw frame
        Seen seen;
        int answerOpcode;        // a frame the client answers with, -1 for none
        std::string answerPayload;
    };
    // The line break and the control byte show that a pong returns the ping's bytes unchanged.
    const std::string ping = "p\r\n\x01";
    // The long ping is answered in full: 4 bytes of ping and 122 of padding make the 126 that
    // wsFaultyFrame sends. The bad close code is answered with a close frame of code 1002, and the
    // good message behind it is still delivered.
    const Case cases[] = {
        {WsFault::ReservedBits, true, Seen::FaultPayloadFirst, -1, ""},
        {WsFault::UnknownDataOpcode, true, Seen::GoodOnly, -1, ""},
        {WsFault::UnknownControlOpcode, true, Seen::GoodOnly, -1, ""},
        {WsFault::FragmentedControl, false, Seen::GoodOnly, 0xA, ping},
        {WsFault::LongControl, false, Seen::GoodOnly, 0xA, ping + std::string(122, 'x')},
        {WsFault::OrphanContinuation, true, Seen::GoodOnly, -1, ""},
        {WsFault::BadCloseCode, false, Seen::GoodOnly, 0x8, zad::test::wsClosePayload(1002)},
        {WsFault::TopBitLength, true, Seen::FramingLost, -1, ""},
        {WsFault::MaskedFromServer, true, Seen::FaultPayloadFirst, -1, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(zad::test::wsFaultName(c.fault));
        // Both frames go out in a single Send, the faulty one first. Where it carries a message,
        // that message has source 1, so a frame that should have been dropped would show up as a
        // wrong id.
        const std::string bytes =
            zad::test::wsFaultyFrame(c.fault, c.carriesMessage ? rawResult(1) : ping) + zad::test::wsFrame(2, rawResult(2));
        // Once the script has run, the peer goes on logging until the client closes, which is how
        // the answers get into its record. Each case has its own peer and client, so no framer
        // state carries over.
        zad::test::WsPeer peer({WsStep::readRequest(), WsStep::reply(zad::test::wsUpgradeReply()), WsStep::send(bytes)});
        WsClient client(peer.port());
        switch (c.seen)
        {
        case Seen::FaultPayloadFirst:
        {
            auto first = client.next();
            ASSERT_TRUE(first);
            EXPECT_EQ(sourceOf(*first), 1u);
            auto second = client.next();
            ASSERT_TRUE(second);
            EXPECT_EQ(sourceOf(*second), 2u);
            break;
        }
        case Seen::GoodOnly:
        {
            auto message = client.next();
            ASSERT_TRUE(message);
            // Source 2 in the very first message shows that nothing from the faulty frame was
            // handed on.
            EXPECT_EQ(sourceOf(*message), 2u);
            break;
        }
        case Seen::FramingLost:
            EXPECT_THROW(client.next(), Poker::EFramingLost);
            break;
        }
        if (c.answerOpcode >= 0)
        {
            // The answer has to travel back to the peer's thread first, so the test waits for one
            // frame and then checks that it is the only one.
            ASSERT_TRUE(peer.waitForFrames(1));
            const auto frames = peer.ws().frames;
            ASSERT_EQ(frames.size(), 1u);
            EXPECT_EQ(frames[0].opcode, c.answerOpcode);
            EXPECT_TRUE(frames[0].masked) << "a client masks what it sends";
            EXPECT_EQ(frames[0].payload, c.answerPayload);
        }
        else
        {
            EXPECT_TRUE(peer.ws().frames.empty());
        }
        // Compares two truth values, so it checks both ways: the bad close code must leave the
        // framer in Closing, and no other fault may.
        EXPECT_EQ(client.framer().mode() == CWSFrameDistiler::Closing, c.fault == WsFault::BadCloseCode);
    }
}

}  // namespace

}  // namespace zad_ws_peer_test
