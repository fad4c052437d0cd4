/*
 * Checks the raw framer, whose wire form is a 4-byte length followed by a message body. Bytes go
 * through a memory socket or over loopback TCP: read() returns a message once a whole frame is
 * there and nullptr before that, and send() passes a frame through the write buffer, with flush()
 * for what the socket did not take. The tests also watch the state between calls: readState() is 0
 * while a prefix is awaited and 1 while a body is, and a pool block that was borrowed must be
 * given back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/exception.h"
#include "protocol/framing/framing_lost.h"
#include "protocol/framing/raw_distiler.h"
#include "tests/protocol/framing/framing_test_support.h"
#include "tests/support/tcp_peer.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace Poker::test::zad_raw_distiler_test
{
namespace
{

using zad::base::CStringUtf8;
using zad::base::ELogicError;
using zad::test::PeerStep;
using zad::test::TcpPeer;
using zad::test::waitFor;

// Above 233, so notes built with this version carry their since233 field on the wire.
constexpr std::uint32_t kVersion = 248;

class RawDistilerTest : public ::testing::Test
{
protected:
    // A framer without a version works at version 0 and would not expect the since233 field that
    // frames built at kVersion contain. Each test gets a new fixture, so no read state or unsent
    // bytes carry over.
    void SetUp() override { m_framer.setProtocolVersion(kVersion); }

    CRawDistiler m_framer;
    CMemoryBufferedFakeSocket m_socket;
};

// The prefix arrives as 1, 2 and 1 bytes, and the framer has to keep the part it has between
// calls. The body then comes together with the next frame, to show that a read takes only its own
// frame from the socket.
TEST_F(RawDistilerTest, PrefixInPiecesLeavesTheNextFrameInTheSocket)
{
    const auto note = makeNote(17, "hello");
    const std::string frame = rawFrameOf(*note, kVersion);
    const std::string next = rawFrameOf(*makeNote(18, "next"), kVersion);

    feed(m_socket, frame.substr(0, 1));
    EXPECT_EQ(m_framer.read(m_socket, nullptr), nullptr);
    feed(m_socket, frame.substr(1, 2));
    EXPECT_EQ(m_framer.read(m_socket, nullptr), nullptr);
    EXPECT_EQ(m_framer.readState(), 0u);
    // The last prefix byte alone: the body is asked for and is not there yet.
    feed(m_socket, frame.substr(3, 1));
    EXPECT_EQ(m_framer.read(m_socket, nullptr), nullptr);
    EXPECT_EQ(m_framer.readState(), 1u);
    EXPECT_EQ(m_framer.messageLength(), frame.size() - 4);

    feed(m_socket, frame.substr(4) + next);
    auto message = m_framer.read(m_socket, nullptr);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->type(), kNoteType);
    EXPECT_EQ(message->id(), note->id());
    EXPECT_EQ(message->valueHolder<CStringUtf8>("text").value(), "hello");
    EXPECT_EQ(message->valueHolder<int>("since233").value(), 7);
    EXPECT_EQ(m_framer.readState(), 0u);
    // Not one byte of the next frame was taken.
    EXPECT_EQ(unread(m_socket.input()), next);

    message = m_framer.read(m_socket, nullptr);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->valueHolder<CStringUtf8>("text").value(), "next");
}

// A length of 0 or above 0x400000 is refused as soon as the prefix is read. Only the 4 prefix
// bytes are consumed and no pool block is kept, so the good frame that follows here can be read
// without a reset.
TEST_F(RawDistilerTest, BadLengthsRaiseFramingLostAndConsumeThePrefix)
{
    struct Case
    {
        std::uint32_t length;
        const char* error;
    };
    // 0x400001 is 4194305, one above the limit. 0xFFFFFFFF checks that the length is unsigned: as
    // a signed number it would be -1 and pass an upper bound.
    const Case cases[] = {
        {0, "read: Binary message size is zero"},
        {0x400001, "read: Binary message is too long: size=4194305"},
        {0xFFFFFFFF, "read: Binary message is too long: size=4294967295"},
    };
    const std::string good = rawFrameOf(*makeNote(1, "after"), kVersion);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.length);
        feed(m_socket, le32(c.length) + good);
        EXPECT_EQ(messageOf<EFramingLost>([&] { m_framer.read(m_socket, nullptr); }), c.error);
        EXPECT_EQ(m_framer.readState(), 0u);
        EXPECT_FALSE(m_framer.readBuffer().isPooled());
        // The prefix is gone: the next read starts at the following bytes.
        EXPECT_EQ(unread(m_socket.input()), good);
        auto message = m_framer.read(m_socket, nullptr);
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->valueHolder<CStringUtf8>("text").value(), "after");
    }
}

// A handler for ELogicError catches EFramingLost as well, so code that treats the two differently
// has to catch EFramingLost first.
TEST_F(RawDistilerTest, FramingLostIsAnOrdinaryLogicErrorToo)
{
    feed(m_socket, le32(0));
    EXPECT_THROW(m_framer.read(m_socket, nullptr), ELogicError);
}

// The read buffer holds bodies of up to 5120 bytes itself and borrows a pool block from 5121 on.
// The block is taken when the length is known, before the body arrives, which is why the prefix is
// fed alone first.
TEST_F(RawDistilerTest, BodiesOverTheInlineStorageBorrowAPoolBlockUntilReturned)
{
    struct Case
    {
        std::uint32_t body;
        bool pooled;
    };
    const Case cases[] = {{5120, false}, {5121, true}, {0x400000, true}};
    const std::uint32_t before = poolInUse();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.body);
        // Subtracting the overhead makes the body exactly c.body bytes long. With an overhead of
        // 10, a body of 5121 bytes needs a blob of 5111.
        const auto blob = makeBlob(c.body - kBlobOverhead, 'x');
        const std::string frame = rawFrameOf(*blob, kVersion);
        ASSERT_EQ(frame.size(), c.body + 4u);

        feed(m_socket, frame.substr(0, 4));
        EXPECT_EQ(m_framer.read(m_socket, nullptr), nullptr);
        EXPECT_EQ(m_framer.readState(), 1u);
        EXPECT_EQ(m_framer.readBuffer().isPooled(), c.pooled);

        feed(m_socket, frame.substr(4));
        auto message = m_framer.read(m_socket, nullptr);
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(blobOf(*message).size(), c.body - kBlobOverhead);
        EXPECT_FALSE(m_framer.readBuffer().isPooled());
        EXPECT_EQ(poolInUse(), before);
    }
}

// A type takes two bytes, low byte first. In a body of one byte the high byte is missing and is
// reported as 0.
TEST_F(RawDistilerTest, AOneByteBodyIsAnUnknownType)
{
    CapturedReports reports;
    feed(m_socket, le32(1) + "\x05");
    EXPECT_EQ(messageOf<ELogicError>([&] { m_framer.read(m_socket, nullptr); }),
              "ERROR: Trying restore from stream message of unknown type");
    EXPECT_EQ(levelOfLastLine("Poker.Commonserver.Distiler", "Error creating a message with type: (Lo: 5, hi: 0)"),
              "ERROR");
    EXPECT_EQ(m_framer.readState(), 0u);
}

// An unknown type leaves an ERROR line in the log, one report with the two type bytes as extras,
// and an exception for the caller. The frame is used up by then, so the next one can be read.
TEST_F(RawDistilerTest, UnknownTypeIsLoggedReportedRethrownAndTheNextFrameReads)
{
    CapturedReports reports;
    // Type 999 = 0x03E7: low byte 231, high byte 3.
    const std::string body = std::string("\xE7\x03", 2) + le32(44) + "rest of it";
    const std::string good = rawFrameOf(*makeNote(2, "good"), kVersion);
    feed(m_socket, rawFrame(body) + good);
    // The log may already hold this line from another test, so the count is compared with its
    // earlier value and not with 1.
    const std::size_t before =
        linesLogged("Poker.Commonserver.Distiler", "Error creating a message with type: (Lo: 231, hi: 3)");

    EXPECT_EQ(messageOf<ELogicError>([&] { m_framer.read(m_socket, nullptr); }),
              "ERROR: Trying restore from stream message of unknown type");
    EXPECT_EQ(linesLogged("Poker.Commonserver.Distiler", "Error creating a message with type: (Lo: 231, hi: 3)"),
              before + 1);
    EXPECT_EQ(levelOfLastLine("Poker.Commonserver.Distiler", "Error creating a message with type: (Lo: 231, hi: 3)"),
              "ERROR");
    const auto events = reports.events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].get("message")->asString(), "CRawDistiler::read: Error creating a message");
    EXPECT_EQ(events[0].get("level")->asString(), "error");
    EXPECT_EQ(extraOf(events[0], "lowPos"), "231");
    EXPECT_EQ(extraOf(events[0], "hiPos"), "3");

    // The bad body is dropped with the frame; no reset is needed.
    EXPECT_EQ(m_framer.readState(), 0u);
    auto message = m_framer.read(m_socket, nullptr);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->valueHolder<CStringUtf8>("text").value(), "good");
}

// The error gives the length of the body and how far the parser got. Both are 14 here, because the
// cut text ran to the end of the body.
TEST_F(RawDistilerTest, AShortBodyFailsWithTheConsumedCountAndGoesWithItsFrame)
{
    const std::string body = bodyOf(*makeNote(3, "truncated"), kVersion);
    // Cut inside the text: type, id, field id, then part of the text.
    const std::string cut = body.substr(0, 14);
    feed(m_socket, rawFrame(cut) + rawFrameOf(*makeNote(4, "good"), kVersion));
    EXPECT_EQ(messageOf<ELogicError>([&] { m_framer.read(m_socket, nullptr); }),
              "read: error in stream: msgType=1, length=14, size=14");
    // The next read starts at the next frame, with no reset.
    EXPECT_EQ(m_framer.readState(), 0u);

    auto message = m_framer.read(m_socket, nullptr);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->valueHolder<CStringUtf8>("text").value(), "good");
}

// The prefix decides where a frame ends, not the parser. The 5 extra bytes are counted in the
// length and skipped, so the next read starts on a prefix.
TEST_F(RawDistilerTest, TrailingBodyBytesAreDroppedWithTheFrame)
{
    const std::string body = bodyOf(*makeNote(5, "with tail"), kVersion) + "tail!";
    feed(m_socket, rawFrame(body) + rawFrameOf(*makeNote(6, "next"), kVersion));
    auto message = m_framer.read(m_socket, nullptr);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->valueHolder<CStringUtf8>("text").value(), "with tail");
    message = m_framer.read(m_socket, nullptr);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->valueHolder<CStringUtf8>("text").value(), "next");
}

TEST_F(RawDistilerTest, WritesTheLengthThenTheBody)
{
    const auto note = makeNote(9, "out");
    m_framer.send(m_socket, *note);
    EXPECT_FALSE(m_framer.hasPendingWrite());
    EXPECT_EQ(unread(m_socket.output()), rawFrameOf(*note, kVersion));
}

// At version 0 the since233 field is left out, which makes the frame 4 bytes shorter. The reader
// then gives the field the value -1, not the 55 set by the sender.
TEST_F(RawDistilerTest, UntilAVersionIsSetMessagesTravelAtVersionZero)
{
    CRawDistiler fresh;
    const auto note = makeNote(10, "v0", 55);
    fresh.send(m_socket, *note);
    const std::string written = unread(m_socket.output());
    EXPECT_EQ(written, rawFrameOf(*note, 0));
    // The field of version 233 is not on the wire.
    EXPECT_EQ(written.size() + 4, rawFrameOf(*note, kVersion).size());

    feed(m_socket, written);
    auto message = fresh.read(m_socket, nullptr);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->valueHolder<int>("since233").value(), -1);
}

// The write buffer holds 0x400000 bytes with the prefix included, so the largest body is 4194304 -
// 4 = 4194300 bytes. One more gives the 4194301 in the error, and nothing of that message stays in
// the buffer.
TEST_F(RawDistilerTest, TheLargestBodyFitsAnEmptyWriteBufferAndOneMoreByteDoesNot)
{
    const std::uint32_t largest = 0x400000 - 4;
    const auto fits = makeBlob(largest - kBlobOverhead);
    m_framer.write(*fits);
    EXPECT_EQ(m_framer.writeBuffer().unreadSize(), 0x400000u);
    m_framer.resetWrite();
    EXPECT_FALSE(m_framer.writeBuffer().isPooled());

    const auto tooLong = makeBlob(largest + 1 - kBlobOverhead);
    EXPECT_EQ(messageOf<ELogicError>([&] { m_framer.write(*tooLong); }),
              "write: Binary message is too long: type=2, length=4194301");
    EXPECT_FALSE(m_framer.hasPendingWrite());
}

// The prefix is written from the calculated size before the body is serialized, so a wrong size
// has to be caught afterwards. A claim of 31 lets all 30 bytes through and the comparison fails; a
// claim of 29 runs out of room after 29 bytes and the stream fails.
TEST_F(RawDistilerTest, AMessageThatWritesOtherThanItsSizeFails)
{
    struct Case
    {
        int skew;
        const char* error;
    };
    // Blob of 20 bytes: its true body is 30 bytes.
    const Case cases[] = {
        {1, "write: serialized size not equal calculated msg size: msgType=2, length=31, size=30"},
        {-1, "write: error in out stream: msgType=2, length=29, size=29"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.skew);
        auto blob = makeBlob(20);
        blob->holderAs<CSelfHolder<CBlobRecord>>("blob").value().m_sizeSkew = c.skew;
        EXPECT_EQ(messageOf<ELogicError>([&] { m_framer.write(*blob); }), c.error);
        // The prefix stays committed; the caller resets the write side.
        EXPECT_EQ(m_framer.writeBuffer().unreadSize(), 4u);
        // Without this reset the 4 prefix bytes of the first case would still be there when the
        // second one starts.
        m_framer.resetWrite();
    }
}

// The check comes before the second message reaches the buffer, so the first frame stays there
// byte for byte.
TEST_F(RawDistilerTest, SendWithUnsentBytesFailsAndLeavesThemAlone)
{
    const auto first = makeNote(11, "first");
    m_framer.write(*first);
    const std::string before = unread(m_framer.writeBuffer());
    EXPECT_EQ(messageOf<ELogicError>([&] { m_framer.send(m_socket, *makeNote(12, "second")); }),
              "Wrong state of writeBuffer");
    EXPECT_EQ(unread(m_framer.writeBuffer()), before);
    EXPECT_TRUE(m_framer.hasPendingWrite());
}

TEST_F(RawDistilerTest, TheRawFramerNeverClosesAndSpeaksBinary)
{
    EXPECT_FALSE(m_framer.isClosed());
    EXPECT_FALSE(m_framer.isTextProtocol());
}

// Over loopback: a peer that stops reading makes the send partial; flush sends the rest.
TEST(RawDistilerLoopback, APartialSendStaysPendingUntilFlushSendsTheRest)
{
    TcpPeer peer({PeerStep::hold(), PeerStep::awaitClose()}, 4096);
    auto socket = connectLoopback(peer.port());
    CRawDistiler framer;
    framer.setProtocolVersion(kVersion);
    const std::uint32_t before = poolInUse();

    // The frame has 0x3F0000 + 10 + 4 = 4128782 bytes: below the limit of the write buffer, but
    // meant to be more than the connection takes while the peer holds.
    const auto blob = makeBlob(0x3F0000, 'p');
    framer.send(*socket, *blob);
    EXPECT_TRUE(framer.hasPendingWrite());
    framer.flush(*socket);
    EXPECT_TRUE(framer.hasPendingWrite());

    peer.releaseHold();
    EXPECT_TRUE(waitFor([&] {
        framer.flush(*socket);
        return !framer.hasPendingWrite();
    }));
    EXPECT_EQ(framer.writeBuffer().writePosition(), 0u);
    EXPECT_EQ(poolInUse(), before);

    const std::string expected = rawFrameOf(*blob, kVersion);
    EXPECT_TRUE(waitFor([&] { return peer.receivedSize() >= expected.size(); }));
    socket->disconnect();
    peer.waitFinished();
    // A plain comparison keeps a failure from printing two strings of about 4 MB.
    EXPECT_TRUE(peer.connection().received == expected);
}

// The last piece the peer sends holds the rest of the first frame and the whole second one, so the
// first read must leave the second message for the next. The echo then covers both directions on
// one connection.
TEST(RawDistilerLoopback, MessagesSurviveAnEchoAndAPrefixCutIntoPieces)
{
    const auto first = makeNote(21, "one");
    const std::string frame = rawFrameOf(*first, kVersion);
    const std::string second = rawFrameOf(*makeNote(22, "two"), kVersion);
    TcpPeer peer({PeerStep::send(frame.substr(0, 1)), PeerStep::pause(30), PeerStep::send(frame.substr(1, 2)),
                  PeerStep::pause(30), PeerStep::send(frame.substr(3) + second), PeerStep::echo()});
    auto socket = connectLoopback(peer.port());
    CRawDistiler framer;
    framer.setProtocolVersion(kVersion);

    auto message = readMessage(framer, *socket);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->valueHolder<CStringUtf8>("text").value(), "one");
    message = readMessage(framer, *socket);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->valueHolder<CStringUtf8>("text").value(), "two");

    const auto out = makeNote(23, "echoed");
    framer.send(*socket, *out);
    EXPECT_FALSE(framer.hasPendingWrite());
    message = readMessage(framer, *socket);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->id(), out->id());
    EXPECT_EQ(message->valueHolder<CStringUtf8>("text").value(), "echoed");
}

}  // namespace
}  // namespace Poker::test::zad_raw_distiler_test
