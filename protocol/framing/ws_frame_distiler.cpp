/*
 * Carries the inner framer's messages over a WebSocket connection, as client or server. m_mode
 * drives each call: the HTTP upgrade comes first, frames flow in Open, and answering a close frame
 * leads to Closing. Incoming bytes collect in m_frameIn; payloads are unmasked and appended to the
 * memory socket's input, from which the inner framer reads messages. Outgoing messages are
 * serialised into the memory socket's output, queued in m_queue, wrapped into m_frameOut and sent
 * as far as the socket accepts. read() may add pongs and close answers to m_frameOut, but flush()
 * and send() are what push frames out.
 */
#include "protocol/framing/ws_frame_distiler.h"

#include <cstring>
#include <string_view>

#include <openssl/rand.h>

#include "base/clock.h"
#include "base/exception.h"
#include "base/logging/crash_reporter.h"
#include "base/logging/event_report.h"
#include "base/logging/logger.h"
#include "base/net/socket.h"
#include "base/sha1.h"
#include "base/system/base64.h"
#include "protocol/core/message.h"
#include "protocol/framing/framing_lost.h"
#include "protocol/framing/raw_distiler.h"

namespace Poker
{

using zad::base::CStringUtf8;
using zad::base::ELogicError;
using zad::base::net::CBigBuffer;
using zad::base::net::ISocket;
namespace logging = zad::base::logging;

namespace
{

// RFC 6455 fixes this text. Both sides hash it together with the key, so with any other value the
// accept header would not match other implementations.
constexpr char kGuid[] = "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";
constexpr std::string_view kBlankLine = "\r\n\r\n";

constexpr std::uint8_t kOpText = 1;
constexpr std::uint8_t kOpBinary = 2;
constexpr std::uint8_t kOpClose = 8;
constexpr std::uint8_t kOpPing = 9;
constexpr std::uint8_t kOpPong = 10;

constexpr std::uint32_t kMaxCloseReason = 128;

logging::CLogger& wsLogger()
{
    static logging::CLogger logger("Poker.Server.WSDistiler");
    return logger;
}

[[maybe_unused]] const logging::CLogger& g_wsLogger = wsLogger();

bool logs(std::int32_t level)
{
    // The logger's level is a threshold: a line passes when its own level is at or above it.
    // Callers ask first, so that no text is built for a line that would be dropped.
    return wsLogger().level() <= level;
}

void logLine(std::int32_t level, const CStringUtf8& text)
{
    wsLogger().log(static_cast<std::uint32_t>(level), text.c_str());
}

std::int64_t now()
{
    return zad::base::clock::monotonicMs();
}

// Keys and masks must be unpredictable (RFC 6455, 10.3).
void randomBytes(std::uint8_t* out, int count)
{
    // RAND_bytes reports success with 1 alone; on any other result the output must not be used as
    // a key or mask.
    if (RAND_bytes(out, count) != 1)
        throw ELogicError("write: no random bytes for the WebSocket key or mask");
}

// XORs the bytes with the masking key, the first byte with key[0].
void applyMask(std::uint8_t* p, std::size_t count, const std::uint8_t key[4]) noexcept
{
    // The key is doubled to eight bytes so that whole words can be XORed. Going through memcpy
    // avoids alignment demands and keeps the byte order right on any machine.
    std::uint8_t wide[8];
    std::memcpy(wide, key, 4);
    std::memcpy(wide + 4, key, 4);
    std::uint64_t key8;
    std::memcpy(&key8, wide, 8);
    std::size_t i = 0;
    for (; i + 8 <= count; i += 8)
    {
        std::uint64_t word;
        std::memcpy(&word, p + i, 8);
        word ^= key8;
        std::memcpy(p + i, &word, 8);
    }
    // i is a multiple of 8 here, so the key continues in step. With 11 bytes, one word covers
    // bytes 0 to 7 and bytes 8 to 10 use key[0] to key[2]. Applying the same key twice restores
    // the input, so this both masks and unmasks.
    for (; i < count; ++i)
        p[i] ^= key[i & 3];
}

// Receives until the socket has nothing more or the buffer cannot take more. An inline buffer
// grows into a pool block; a pool block is compacted when it has room before its read position.
// True when it stopped because the buffer is full.
bool receiveInto(ISocket& socket, CBigBuffer& buffer)
{
    for (;;)
    {
        // Room is made before receiving, because a request for zero bytes would return 0 and look
        // like a socket with nothing to read.
        if (buffer.freeSpace() == 0)
        {
            // A full pool block that starts at position 0 has nothing to compact, so growing would
            // gain no room.
            if (buffer.isPooled() && buffer.readPosition() == 0)
                return true;
            buffer.grow();
        }
        const std::uint32_t got = socket.recv(buffer.writePtr(), buffer.freeSpace());
        if (got == 0)
            return false;
        buffer.commit(got);
    }
}

bool sameIgnoringAsciiCase(std::string_view a, std::string_view b) noexcept
{
    if (a.size() != b.size())
        return false;
    // Folds only A to Z, whatever the locale; other bytes must match exactly.
    for (std::size_t i = 0; i < a.size(); ++i)
    {
        char x = a[i];
        char y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

// The value of the first line "name: value" of the header block whose name matches in any letter
// case. A line counts only when ": " cuts it into exactly two pieces; the value is not trimmed.
std::string_view headerValue(std::string_view block, std::string_view name)
{
    std::size_t start = 0;
    while (start < block.size())
    {
        std::size_t end = block.find("\r\n", start);
        if (end == std::string_view::npos)
            end = block.size();
        const std::string_view line = block.substr(start, end - start);
        // On a last line without a line break, end is the block size, so start passes it and the
        // loop ends.
        start = end + 2;

        const std::size_t colon = line.find(": ");
        // "Host: a:80" counts, because its second colon has no space after it; "X: a: b" is
        // skipped. The blank line that ends the header has no separator and is skipped too.
        if (colon == std::string_view::npos || line.find(": ", colon + 2) != std::string_view::npos)
            continue;
        if (sameIgnoringAsciiCase(line.substr(0, colon), name))
            return line.substr(colon + 2);
    }
    // A missing header and one with an empty value look the same to the caller.
    return {};
}

// A received header value for a log line: control bytes are escaped ("\x0A").
CStringUtf8 printable(std::string_view value)
{
    static const char kDigits[] = "0123456789ABCDEF";
    CStringUtf8 text(value.size() + 1);
    for (const char c : value)
    {
        // Taken as unsigned so that bytes from 0x80 up do not turn negative and pass for control
        // bytes; they are copied unchanged.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F)
        {
            const char escape[] = {'\\', 'x', kDigits[byte >> 4], kDigits[byte & 15], 0};
            text.append(escape);
        }
        else
            text.append(&c, &c + 1);
    }
    return text;
}

// Places a handshake text into the buffer's inline storage; a longer text raises the buffer's
// overflow error.
void putHandshake(CBigBuffer& buffer, const CStringUtf8& text)
{
    if (text.size() <= buffer.freeSpace())
        std::memcpy(buffer.writePtr(), text.c_str(), text.size());
    buffer.commit(text.size());
}

}  // namespace

CWSFrameDistiler::CWSFrameDistiler(std::uint32_t role, std::unique_ptr<CRawDistiler> inner, const CStringUtf8& path)
    : m_inner(std::move(inner)), m_role(role), m_path(path)
{
    m_closeClock = m_handshakeClock = m_pingClock = now();
    // Relies on the initialisers above: the role selects the first mode, and the inner framer is
    // reset through its pointer, so inner must not be null.
    fullReset();
}

CWSFrameDistiler::~CWSFrameDistiler() = default;

CStringUtf8 CWSFrameDistiler::acceptValue(const CStringUtf8& key)
{
    zad::base::CSHA1 sha;
    sha.update(key);
    // sizeof also counts the terminating zero, which must stay out of the hash.
    sha.update(kGuid, sizeof kGuid - 1);
    sha.final();
    const auto digest = sha.digest();
    const std::string text = zad::base::base64Encode(digest.data(), digest.size());
    return CStringUtf8(text.c_str(), text.size());
}

void CWSFrameDistiler::fullReset()
{
    m_closed = false;
    // The client has to speak first, while the server waits for a request.
    m_mode = m_role == Client ? InitialClient : WaitForClientRequest;
    m_frameIn.clear();
    m_handshakeIn.clear();
    m_handshakeOut.clear();
    m_frameOut.clear();
    // Messages accepted by send() but not yet framed are discarded here, as are the unsent frames
    // above.
    m_queue.clear();
    m_memorySocket.input().clear();
    m_memorySocket.output().clear();
    // A new handshake starts from scratch: its own time-out, no close frame answered yet, and no
    // partial raw frame of the old stream left in the inner framer.
    m_handshakeClock = now();
    m_closeAnswered = false;
    m_inner->resetRead();
    m_inner->resetWrite();
}

void CWSFrameDistiler::resetRead()
{
    // Both directions share one handshake and one mode, so resetting reading also drops whatever
    // was waiting to be written.
    fullReset();
}

void CWSFrameDistiler::resetWrite()
{
    // Likewise drops received bytes that have not been read yet.
    fullReset();
}

bool CWSFrameDistiler::isClosed() const
{
    return m_closed || m_inner->isClosed();
}

void CWSFrameDistiler::setProtocolVersion(std::uint32_t version)
{
    // Message bodies are read and written by the inner framer, so the version has to reach it.
    m_inner->setProtocolVersion(version);
}

std::unique_ptr<CMessage> CWSFrameDistiler::read(ISocket& socket, CMessageOrigin* origin)
{
    // A read during SendingRequest or SendingResponse ends in the default branch: it is reported,
    // and the socket is not read.
    switch (m_mode)
    {
    case InitialClient:
    {
        // No request has gone out yet, so any byte received here breaks the protocol.
        std::uint8_t scratch[16];
        if (socket.recv(scratch, sizeof scratch) != 0)
            throw ELogicError("CWSFrameDistiler::read() - Unexpected readed data in InitialClient state");
        return nullptr;
    }
    case WaitResponse:
    case WaitForClientRequest:
        return readHandshake(socket);
    case Open:
    case Closing:
        return readFrame(socket, origin);
    default:
        readUnexpected(socket);
        return nullptr;
    }
}

void CWSFrameDistiler::readUnexpected(ISocket& socket)
{
    if (logs(logging::kLevelError))
    {
        CStringUtf8 text(static_cast<std::size_t>(256));
        text.append("Call CWSFrameDistiler::read() in unexpected mode=");
        text << m_mode;
        text.append(" sid=");
        text << socket.handle();
        logLine(logging::kLevelError, text);
    }
    // Built whatever the log level is, unlike the line above.
    logging::CEventReport report(logging::reporter::kLevelError);
    report.message() += CStringUtf8("Call CWSFrameDistiler::read() in unexpected mode");
    CStringUtf8 state;
    state << m_mode;
    CStringUtf8 sid;
    sid << socket.handle();
    addCrashReportField(addCrashReportField(report, "state", state), "sid", sid);
}

std::unique_ptr<CMessage> CWSFrameDistiler::readHandshake(ISocket& socket)
{
    // Bytes accumulate across calls, so a header split over several packets is searched again from
    // its start until the blank line shows up.
    const bool full = receiveInto(socket, m_handshakeIn);
    const auto* data = reinterpret_cast<const char*>(m_handshakeIn.readPtr());
    const std::string_view received(data, m_handshakeIn.unreadSize());
    const std::size_t blank = received.find(kBlankLine);

    if (blank == std::string_view::npos)
    {
        // A header that never ends leaves nothing to read on from.
        if (full)
            throw EFramingLost(m_role == Client ? "WaitResponse.read: not enough space for frame data"
                                                : "WaitForClientRequest.read: not enough space for frame data");
        if (!CStringUtf8::isValidUtf8(received.data(), received.size()))
            m_closed = true;
    }
    // Only the header has to be text: frames may follow it in the same packet.
    else if (!CStringUtf8::isValidUtf8(received.data(), blank + kBlankLine.size()))
    {
        m_closed = true;
    }
    else
    {
        // With a 200-byte header and 6 frame bytes in one packet, blank is 196, the block takes
        // 200 bytes and rest is 6.
        const std::string_view block = received.substr(0, blank + kBlankLine.size());
        const std::uint32_t rest = static_cast<std::uint32_t>(received.size() - block.size());
        if (m_role == Client)
        {
            // Recomputed from the key sent in the request. The comparison is exact, and a response
            // without the header yields an empty value, which fails as well.
            const CStringUtf8 expected = acceptValue(m_clientKey);
            const std::string_view accept = headerValue(block, "Sec-Websocket-Accept");
            if (accept != std::string_view(expected.c_str(), expected.size()))
            {
                m_closed = true;
                if (logs(logging::kLevelWarn))
                    logLine(logging::kLevelWarn,
                            "WS response key is not valid. expecting: " + expected + " received: " + printable(accept));
                // Follows the log line because accept is a view into this buffer.
                m_handshakeIn.consume(block.size());
            }
            else
            {
                m_handshakeIn.consume(block.size());
                if (rest != 0)
                {
                    // These bytes already belong to frames. They have to move to m_frameIn before
                    // the clear below, or the frame stream would start in the middle.
                    m_frameIn.append(m_handshakeIn.readPtr(), rest);
                    if (logs(logging::kLevelWarn))
                        logLine(logging::kLevelWarn, "Server sent some data immediately after header. It is atypical.");
                }
                m_handshakeIn.clear();
                m_mode = Open;
            }
        }
        else
        {
            const std::string_view keyText = headerValue(block, "Sec-Websocket-Key");
            const CStringUtf8 key(keyText.data(), keyText.size());
            m_handshakeIn.consume(block.size());
            // Also reached when the key's line did not split into exactly two pieces. The
            // connection is closed without a response.
            if (key.empty())
            {
                m_closed = true;
                if (logs(logging::kLevelInfo))
                {
                    CStringUtf8 text("Sec-Websocket-Key not found in WS request. sid=");
                    text << socket.handle();
                    logLine(logging::kLevelInfo, text);
                }
            }
            else
            {
                if (rest != 0)
                {
                    m_frameIn.append(m_handshakeIn.readPtr(), rest);
                    if (logs(logging::kLevelWarn))
                    {
                        CStringUtf8 text("Client sent some data immediately after header. It is atypical. Num bytes=");
                        text << rest;
                        logLine(logging::kLevelWarn, text);
                    }
                }
                m_handshakeIn.clear();
                // The leftover bytes are in m_frameIn by now, so the mode may switch to Open
                // inside this call.
                answerClientRequest(socket, key);
            }
        }
    }

    // Measured from the last full reset and checked only when reading. A handshake completed by
    // this very call is still closed if it came too late.
    if (!m_closed && now() - m_handshakeClock > kHandshakeTimeoutMs)
        m_closed = true;
    // The handshake itself yields no message; frames that came along with it wait in m_frameIn for
    // the next read.
    return nullptr;
}

void CWSFrameDistiler::startClientHandshake(ISocket& socket)
{
    std::uint8_t raw[16];
    randomBytes(raw, sizeof raw);
    const std::string key = zad::base::base64Encode(raw, sizeof raw);
    // Kept until the response arrives, where readHandshake derives the expected accept value from
    // it.
    m_clientKey = CStringUtf8(key.c_str(), key.size());

    CStringUtf8 request(static_cast<std::size_t>(512));
    request.append("GET ");
    // An empty path becomes "/", "play" becomes "/play", and "/play" stays as it is.
    if (m_path.empty())
        request.append("/");
    else
    {
        if (!m_path.startsWith("/"))
            request.append("/");
        request += m_path;
    }
    request.append(" HTTP/1.1\r\n");
    request.append("Upgrade: Websocket\r\n");
    request.append("Connection: Upgrade\r\n");
    request.append("Sec-Websocket-Version: 13\r\n");
    request.append("Sec-Websocket-Key: ");
    request += m_clientKey;
    request.append("\r\n");
    request.append("Accept: */*\r\n");
    request.append("Host: ");
    request += socket.peerAddress();
    request.append(":");
    request << socket.peerPort();
    request.append("\r\n");
    request.append("User-Agent: unknown/1.0\r\n");
    request.append("\r\n");

    putHandshake(m_handshakeOut, request);
    // If the socket takes only part of the request, the mode stays at SendingRequest and flush()
    // sends the rest before a response is awaited.
    m_mode = sendHandshakeRest(socket) ? WaitResponse : SendingRequest;
}

void CWSFrameDistiler::answerClientRequest(ISocket& socket, const CStringUtf8& key)
{
    CStringUtf8 response(static_cast<std::size_t>(512));
    response.append("HTTP/1.1 101 Switching Protocols\r\n");
    response.append("Upgrade: Websocket\r\n");
    response.append("Connection: upgrade\r\n");
    response.append("Transfer-Encoding: chunked\r\n");
    response.append("Sec-Websocket-Accept: ");
    response += acceptValue(key);
    response.append("\r\n");
    response.append("Content-Type: application/octet-stream\r\n");
    response.append("Server: Unknown/1.0\r\n");
    response.append("\r\n");

    putHandshake(m_handshakeOut, response);
    // Open has to wait for the last byte of the response; a frame sent earlier would land inside
    // the HTTP text.
    m_mode = sendHandshakeRest(socket) ? Open : SendingResponse;
}

bool CWSFrameDistiler::sendHandshakeRest(ISocket& socket)
{
    const std::uint32_t unsent = m_handshakeOut.unreadSize();
    // Drops just what the socket accepted. If it takes 120 of 300 bytes, 180 remain, the result is
    // false and a later call continues from there.
    if (unsent != 0)
        m_handshakeOut.consume(socket.send(m_handshakeOut.readPtr(), unsent));
    if (!m_handshakeOut.empty())
        return false;
    m_handshakeOut.clear();
    return true;
}

// Handles at most one WebSocket frame per call. Null does not mean that nothing is buffered: after
// a ping, for instance, further frames may still wait in m_frameIn.
std::unique_ptr<CMessage> CWSFrameDistiler::readFrame(ISocket& socket, CMessageOrigin* origin)
{
    // Raw frames left over from an earlier payload come first.
    if (!m_memorySocket.input().empty())
    {
        // Null here means the payload ended inside a raw frame, so the next WebSocket frame is
        // needed to complete it.
        if (std::unique_ptr<CMessage> message = m_inner->read(m_memorySocket, origin))
            return message;
    }

    // The result can be ignored: a full buffer may still hold a complete frame, and one that could
    // never fit is caught by the length check below.
    receiveInto(socket, m_frameIn);
    const std::uint8_t* head = m_frameIn.readPtr();
    const std::uint32_t available = m_frameIn.unreadSize();
    // Nothing is consumed until the whole frame is present, so each early return leaves the header
    // to be parsed again by the next call.
    if (available < 2)
        return nullptr;

    const std::uint8_t opcode = head[0] & 0x0F;
    const bool masked = (head[1] & 0x80) != 0;
    const std::uint8_t shortLength = head[1] & 0x7F;
    std::uint32_t headerSize = 2;
    std::uint64_t length = shortLength;
    // Lengths up to 125 sit in the second byte itself; 126 announces a 16-bit length and 127 a
    // 64-bit one, both big-endian. The bytes 126, 0x01, 0x2C mean 300.
    if (shortLength == 126)
    {
        headerSize += 2;
        if (available < headerSize)
            return nullptr;
        length = (static_cast<std::uint32_t>(head[2]) << 8) | head[3];
    }
    else if (shortLength == 127)
    {
        headerSize += 8;
        if (available < headerSize)
            return nullptr;
        length = 0;
        for (int i = 0; i < 8; ++i)
            length = (length << 8) | head[2 + i];
    }
    if (masked)
        headerSize += 4;
    // A frame that cannot fit the buffer can never be read, and its length cannot be skipped safely.
    if (length > kMaxFrameSize || headerSize + length > kMaxFrameSize)
        throw EFramingLost("read: not enough space for frame data");
    // The check above tests length alone first, so a length near the 64-bit limit is refused
    // before the sum could wrap.
    const auto frameSize = static_cast<std::uint32_t>(headerSize + length);
    if (available < frameSize)
        return nullptr;

    auto* payload = m_frameIn.readPtr() + headerSize;
    const auto payloadSize = static_cast<std::uint32_t>(length);
    // The masking key is the last part of the header, directly before the payload. Unmasking waits
    // for the complete frame, because a second pass over the same bytes would mask them again.
    if (masked)
        applyMask(payload, payloadSize, payload - 4);

    switch (opcode)
    {
    case kOpText:
    case kOpBinary:
    {
        CBigBuffer& input = m_memorySocket.input();
        input.append(payload, payloadSize);
        // The empty literal supplies its terminating zero, so a text protocol finds one zero byte
        // after each payload. send() strips such a zero on the way out when text frames are on.
        if (m_inner->isTextProtocol())
            input.append("", 1);
        // The payload has to be appended first, since consuming may move or release the bytes it
        // points to.
        consumeFrame(frameSize);
        return m_inner->read(m_memorySocket, origin);
    }
    case kOpClose:
        answerClose(payload, payloadSize);
        break;
    case kOpPing:
        // The pong repeats the ping's payload. It waits in m_frameOut until the next flush() or
        // send().
        writeFrame(kOpPong, payload, payloadSize);
        break;
    default:
        // Continuation, pong and reserved opcodes carry nothing for us.
        break;
    }
    // Released last, because the pong and the close answer read the payload in place.
    consumeFrame(frameSize);
    return nullptr;
}

// Pointers taken from m_frameIn before this call are stale afterwards. Small remainders are moved
// to the front at once; a large one in a pool block stays put, so many small frames do not each
// cause a big move.
void CWSFrameDistiler::consumeFrame(std::uint32_t size)
{
    m_frameIn.consume(size);
    if (m_frameIn.empty())
        m_frameIn.clear();
    else if (!m_frameIn.isPooled() || m_frameIn.unreadSize() <= CBigBuffer::kCompactThreshold)
        m_frameIn.compact();
    // A pool block with more waiting is moved to its start only when the next receive needs the room.
}

void CWSFrameDistiler::answerClose(const std::uint8_t* payload, std::uint32_t length)
{
    // Our close frame is already written, so another one from the peer completes the exchange.
    if (m_closeAnswered)
    {
        m_closed = true;
        return;
    }
    // A close frame without a payload is answered with 1000, normal closure.
    std::uint32_t code = 1000;
    std::uint32_t reasonLength = 0;
    if (length != 0)
    {
        // Protocol error, which stands unless the received code passes the checks below. A
        // one-byte payload cannot hold a code and keeps it.
        code = 1002;
        if (length >= 2)
        {
            // Big-endian: 0x03 0xE8 is 1000.
            const std::uint32_t received = (static_cast<std::uint32_t>(payload[0]) << 8) | payload[1];
            const std::uint32_t reasonReceived = length - 2;
            // RFC 6455 reserves these codes for local use; they must not appear in a close frame,
            // so they are not echoed.
            const bool reserved = received == 1005 || received == 1006 || received == 1015;
            if (reasonReceived <= kMaxCloseReason && received >= 1000 && received <= 4999 && !reserved)
            {
                code = received;
                reasonLength = reasonReceived;
            }
        }
    }
    std::uint8_t answer[2 + kMaxCloseReason];
    answer[0] = static_cast<std::uint8_t>(code >> 8);
    answer[1] = static_cast<std::uint8_t>(code);
    if (reasonLength != 0)
        std::memcpy(answer + 2, payload + 2, reasonLength);
    writeFrame(kOpClose, answer, 2 + reasonLength);
    // From here on send() takes no new messages, and flush() starts watching the close time-out.
    m_mode = Closing;
    m_closeAnswered = true;
    m_closeClock = now();
}

void CWSFrameDistiler::writeFrame(std::uint8_t opcode, const std::uint8_t* payload, std::uint32_t length)
{
    // RFC 6455 requires a client to mask its frames and forbids it to a server.
    const bool masked = m_role == Client;
    // The largest header: 2 basic bytes, 8 of length and 4 of masking key.
    std::uint8_t header[14];
    std::uint32_t headerSize = 0;
    // The top bit marks a final frame, so each message travels unfragmented.
    header[headerSize++] = static_cast<std::uint8_t>(0x80 | opcode);
    const std::uint8_t maskBit = masked ? 0x80 : 0x00;
    // Picks the shortest length form, as the standard demands: 5 fits the second byte, 300 is sent
    // as 126, 0x01, 0x2C, and 70000 takes the eight-byte form.
    if (length < 126)
        header[headerSize++] = static_cast<std::uint8_t>(maskBit | length);
    else if (length <= 0xFFFF)
    {
        header[headerSize++] = static_cast<std::uint8_t>(maskBit | 126);
        header[headerSize++] = static_cast<std::uint8_t>(length >> 8);
        header[headerSize++] = static_cast<std::uint8_t>(length);
    }
    else
    {
        header[headerSize++] = static_cast<std::uint8_t>(maskBit | 127);
        // The field has 64 bits but length has 32, so its upper four bytes are zero.
        for (int i = 0; i < 4; ++i)
            header[headerSize++] = 0;
        for (int i = 3; i >= 0; --i)
            header[headerSize++] = static_cast<std::uint8_t>(length >> (8 * i));
    }
    std::uint8_t* key = header + headerSize;
    if (masked)
    {
        // A fresh key for each frame, stored as the last header bytes where the receiver looks for
        // it.
        randomBytes(key, 4);
        headerSize += 4;
    }

    const std::uint64_t frameSize = static_cast<std::uint64_t>(headerSize) + length;
    if (m_frameOut.freeSpace() < frameSize)
        m_frameOut.grow();
    // Checked before anything is copied, so a frame that does not fit leaves m_frameOut without a
    // fragment of it.
    if (m_frameOut.freeSpace() < frameSize)
        throw ELogicError("write: not enough space");
    std::memcpy(m_frameOut.writePtr(), header, headerSize);
    std::uint8_t* body = m_frameOut.writePtr() + headerSize;
    if (length != 0)
        std::memcpy(body, payload, length);
    // Masks the copy in m_frameOut; the caller's payload stays unchanged.
    if (masked)
        applyMask(body, length, key);
    m_frameOut.commit(static_cast<std::size_t>(frameSize));
}

// Returns true only when nothing is left to send. After a partial send the rest stays at the read
// position and goes first next time.
bool CWSFrameDistiler::offerFrames(ISocket& socket)
{
    const std::uint32_t unsent = m_frameOut.unreadSize();
    if (unsent != 0)
        m_frameOut.consume(socket.send(m_frameOut.readPtr(), unsent));
    if (!m_frameOut.empty())
        return false;
    m_frameOut.clear();
    return true;
}

void CWSFrameDistiler::flushFrames(ISocket& socket)
{
    // Older frames must be out completely before a ping or a queued message is framed.
    if (!offerFrames(socket))
        return;
    if (m_role == Server && now() - m_pingClock >= kPingIntervalMs)
    {
        // Restarted when the ping is written, so a slow socket does not cause a second ping on the
        // next flush.
        m_pingClock = now();
        writeFrame(kOpPing, nullptr, 0);
        if (!offerFrames(socket))
            return;
    }
    // One entry is framed at a time and must leave entirely before the next. When the socket
    // stalls, the others stay in the queue unframed, and m_frameOut needs room for a single
    // message.
    while (!m_queue.empty())
    {
        const std::vector<std::uint8_t>& entry = m_queue.front();
        const std::uint8_t opcode = m_textFrames && m_inner->isTextProtocol() ? kOpText : kOpBinary;
        writeFrame(opcode, entry.data(), static_cast<std::uint32_t>(entry.size()));
        // entry refers to the front element, so it may be removed only after writeFrame has copied
        // its bytes.
        m_queue.pop_front();
        if (!offerFrames(socket))
            return;
    }
}

void CWSFrameDistiler::checkCloseTimeout()
{
    // m_closeClock was started by answerClose. A peer that never finishes the close exchange is
    // given up here, but only when flush() or send() is called.
    if (!m_closed && now() - m_closeClock > kCloseTimeoutMs)
        m_closed = true;
}

bool CWSFrameDistiler::hasPendingWrite()
{
    switch (m_mode)
    {
    case InitialClient:
    case SendingRequest:
    case SendingResponse:
    case Closing:
        // Closing counts as pending even with nothing to send, so a caller that flushes while this
        // is true also reaches the close time-out. InitialClient does so because flush() starts
        // the handshake.
        return true;
    case Open:
        // A ping that has become due counts as output, even when no message is waiting.
        return !m_frameOut.empty() || !m_queue.empty() ||
               (m_role == Server && now() - m_pingClock > kPingIntervalMs);
    default:
        // While the peer's half of the handshake is awaited, queued messages cannot go out yet and
        // are not reported.
        return false;
    }
}

void CWSFrameDistiler::flush(ISocket& socket)
{
    switch (m_mode)
    {
    case InitialClient:
        startClientHandshake(socket);
        break;
    case SendingRequest:
        if (sendHandshakeRest(socket))
            m_mode = WaitResponse;
        break;
    case SendingResponse:
        if (sendHandshakeRest(socket))
        {
            m_mode = Open;
            // Messages queued during the handshake leave at once instead of waiting for another
            // flush.
            flushFrames(socket);
        }
        break;
    case Open:
        flushFrames(socket);
        break;
    case Closing:
        flushFrames(socket);
        checkCloseTimeout();
        break;
    default:
        break;
    }
}

void CWSFrameDistiler::send(ISocket& socket, const CMessage& message)
{
    // A message sent after the close answer is dropped without an error.
    if (m_mode != Closing)
    {
        CBigBuffer& output = m_memorySocket.output();
        // Removes anything an earlier call left behind if it threw, so the queue entry holds this
        // message alone.
        output.clear();
        // The memory socket accepts all bytes in one call, so the serialised message can be picked
        // up from its output right away.
        m_inner->send(m_memorySocket, message);
        std::uint32_t size = output.unreadSize();
        if (size != 0 && m_textFrames && m_inner->isTextProtocol() && output.readPtr()[size - 1] == 0)
            --size;
        // The entry owns a copy of the bytes, so the output buffer can be cleared for the next
        // message.
        m_queue.emplace_back(output.readPtr(), output.readPtr() + size);
        output.clear();
    }
    switch (m_mode)
    {
    // The first send may start the handshake. Its message waits in the queue, as in the other
    // handshake modes, until the connection is Open.
    case InitialClient:
        startClientHandshake(socket);
        break;
    case Open:
        flushFrames(socket);
        break;
    case Closing:
        flushFrames(socket);
        checkCloseTimeout();
        break;
    default:
        break;
    }
}

}  // namespace Poker
