/*
 * Turns a byte stream into messages and messages into length-prefixed frames. Reading is a
 * two-step state machine over m_readBuffer: read() collects the prefix, then the body, returns
 * null whenever the socket runs short, and resumes at the same point on the next call. A complete
 * body is parsed straight from the buffer; after success, a factory exception or a stream failure
 * the frame is dropped and the state goes back to the prefix. write() appends frames to
 * m_writeBuffer and touches no socket itself.
 */
#include "protocol/framing/raw_distiler.h"

#include <cstring>

#include "base/exception.h"
#include "base/logging/crash_reporter.h"
#include "base/logging/event_report.h"
#include "base/logging/logger.h"
#include "base/net/socket.h"
#include "base/str_format.h"
#include "protocol/core/in_stream.h"
#include "protocol/core/message.h"
#include "protocol/core/message_factory.h"
#include "protocol/core/out_stream.h"
#include "protocol/framing/framing_lost.h"

namespace Poker
{

using zad::base::CStringUtf8;
using zad::base::ELogicError;
using zad::base::strFormat;

namespace
{

constexpr std::uint32_t kPrefixSize = 4;

zad::base::logging::CLogger& distilerLogger()
{
    static zad::base::logging::CLogger logger("Poker.Commonserver.Distiler");
    return logger;
}

[[maybe_unused]] const zad::base::logging::CLogger& g_distilerLogger = distilerLogger();

std::uint32_t loadLittleEndian(const std::uint8_t* p) noexcept
{
    // The bytes 10 27 00 00 (hex) give 0x2710, or 10000. Each byte is widened before the shift, so
    // a high last byte cannot run into the sign bit of an int.
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

void storeLittleEndian(std::uint8_t* p, std::uint32_t value) noexcept
{
    p[0] = static_cast<std::uint8_t>(value);
    p[1] = static_cast<std::uint8_t>(value >> 8);
    p[2] = static_cast<std::uint8_t>(value >> 16);
    p[3] = static_cast<std::uint8_t>(value >> 24);
}

}  // namespace

std::unique_ptr<CMessage> CRawDistiler::read(zad::base::net::ISocket& socket, CMessageOrigin* origin)
{
    if (m_readState == 0)
    {
        // Only the missing part of the prefix: the body may not have arrived yet, and bytes of
        // the next frame must stay in the socket.
        const std::uint32_t missing = kPrefixSize - m_readBuffer.unreadSize();
        // If three prefix bytes arrive first, this call returns null and the next one asks for the
        // single byte still missing.
        m_readBuffer.commit(socket.recv(m_readBuffer.writePtr(), missing));
        if (m_readBuffer.unreadSize() < kPrefixSize)
            return nullptr;

        m_messageLength = loadLittleEndian(m_readBuffer.readPtr());
        m_readBuffer.clear();
        if (m_messageLength == 0)
            throw EFramingLost("read: Binary message size is zero");
        if (m_messageLength > kMaxMessageLength)
            throw EFramingLost(strFormat(CStringUtf8("read: Binary message is too long: size=%1"),
                                         static_cast<unsigned>(m_messageLength)));
        // The buffer is empty here, so the whole body has to fit its free space: 5000 bytes stay
        // inline, 6000 need the pool block.
        if (m_messageLength > m_readBuffer.freeSpace())
            m_readBuffer.grow();
        m_readState = 1;
    }

    // A call that resumes a body asks for the remainder: with 60 of 100 bytes buffered it requests
    // 40.
    const std::uint32_t missing = m_messageLength - m_readBuffer.unreadSize();
    if (missing != 0)
        m_readBuffer.commit(socket.recv(m_readBuffer.writePtr(), missing));
    if (m_readBuffer.unreadSize() < m_messageLength)
        return nullptr;

    // The body is read in place.
    CInStream in(m_readBuffer.readPtr(), m_messageLength, m_protocolVersion);
    std::unique_ptr<CMessage> message;
    try
    {
        message = CMessageFactory::instance().readMessage(origin, in);
    }
    catch (const std::exception&)
    {
        // Does not return, so the code below runs only after the factory has returned normally.
        creationFailed();
    }
    if (in.failed())
    {
        // The frame goes: the connection reports it and reads on from the next one.
        const std::uint32_t type = message->type();
        // The type was saved first, because the message is gone by the time the error text is
        // built.
        message.reset();
        m_readBuffer.clear();
        m_readState = 0;
        throw ELogicError(strFormat(CStringUtf8("read: error in stream: msgType=%1, length=%2, size=%3"),
                                    static_cast<unsigned>(type), static_cast<unsigned>(m_messageLength),
                                    static_cast<unsigned>(in.bytesRead())));
    }
    // Body bytes the message did not read go with the frame.
    m_readBuffer.clear();
    m_readState = 0;
    return message;
}

void CRawDistiler::creationFailed()
{
    // Called inside the catch block: logs, reports and rethrows the factory's exception.
    const std::uint8_t* body = m_readBuffer.readPtr();
    // Read before the buffer is cleared, since body points into it. A one-byte body reports hi as
    // 0.
    const unsigned lo = m_messageLength > 0 ? body[0] : 0;
    const unsigned hi = m_messageLength > 1 ? body[1] : 0;
    m_readBuffer.clear();
    // The whole body has already left the socket, so the next read starts at the following frame's
    // prefix.
    m_readState = 0;

    auto& logger = distilerLogger();
    if (logger.level() <= zad::base::logging::kLevelError)
    {
        CStringUtf8 text(static_cast<std::size_t>(256));
        text.append("Error creating a message with type: (Lo: ");
        text << lo;
        text.append(", hi: ");
        text << hi;
        text.append(")");
        logger.log(zad::base::logging::kLevelError, text.c_str());
    }
    {
        zad::base::logging::CEventReport report(zad::base::logging::reporter::kLevelError);
        report.message() += CStringUtf8("CRawDistiler::read: Error creating a message");
        CStringUtf8 loText;
        loText << lo;
        CStringUtf8 hiText;
        hiText << hi;
        addCrashReportField(addCrashReportField(report, "lowPos", loText), "hiPos", hiText);
    }
    // A bare throw passes on the exception being handled with its original type; outside a handler
    // it would terminate the program.
    throw;
}

void CRawDistiler::resetRead()
{
    // Forgets a half-received frame, so the next byte read counts as the first byte of a prefix.
    m_readBuffer.clear();
    m_readState = 0;
    m_messageLength = 0;
}

void CRawDistiler::write(const CMessage& message)
{
    const std::uint32_t size = message.size(m_protocolVersion);
    // Summed in 64 bits: a size of 0xFFFFFFFE plus 4 would wrap to 2 in 32 bits and pass the space
    // checks.
    const std::uint64_t needed = static_cast<std::uint64_t>(size) + kPrefixSize;
    if (m_writeBuffer.freeSpace() < needed)
        m_writeBuffer.grow();
    if (m_writeBuffer.freeSpace() < needed)
        throw ELogicError(strFormat(CStringUtf8("write: Binary message is too long: type=%1, length=%2"),
                                    static_cast<unsigned>(message.type()), static_cast<unsigned>(size)));

    storeLittleEndian(m_writeBuffer.writePtr(), size);
    m_writeBuffer.commit(kPrefixSize);

    // The message writes itself in place.
    COutStream out(m_writeBuffer.writePtr(), size, m_protocolVersion);
    message.write(out);
    if (out.failed())
        throw ELogicError(strFormat(CStringUtf8("write: error in out stream: msgType=%1, length=%2, size=%3"),
                                    static_cast<unsigned>(message.type()), static_cast<unsigned>(size),
                                    static_cast<unsigned>(out.bytesWritten())));
    // The prefix already announces size bytes. A shorter body would make the receiver take the
    // start of the next frame as part of this one.
    if (out.bytesWritten() != size)
        throw ELogicError(
            strFormat(CStringUtf8("write: serialized size not equal calculated msg size: msgType=%1, length=%2, size=%3"),
                      static_cast<unsigned>(message.type()), static_cast<unsigned>(size),
                      static_cast<unsigned>(out.bytesWritten())));
    // The body becomes part of the unread data only after both checks have passed.
    m_writeBuffer.commit(size);
}

}  // namespace Poker
