/*
 * Builds and parses WebSocket frames byte by byte, and runs a scripted server whose replies are
 * made of them. A test puts byte strings into a list of steps; for each connection serve opens a
 * plain or TLS channel and runScript walks the steps in order, logging what the client sends into
 * a PeerRecord. The record is published through m_state, and ws() and the wait methods work on
 * those published copies, parsing them anew on each call. Step counts are shared under
 * m_stepsMutex, while Hold steps are released through the atomic m_proceeds.
 */
#include "tests/support/ws_peer.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <thread>

#include <openssl/evp.h>
#include <openssl/sha.h>
#include <openssl/ssl.h>
#include <unistd.h>

#include "tests/support/test_certs.h"
#include "tests/support/tls_server.h"

namespace zad::test
{

namespace
{

using Clock = std::chrono::steady_clock;
// Applies to each step on its own, and only to the two kinds that wait for input, ReadRequest and
// ExpectFrames.
constexpr auto kStepLimit = std::chrono::seconds(20);
const std::string kBlankLine = "\r\n\r\n";

char lowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameName(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lowerAscii(a[i]) != lowerAscii(b[i]))
            return false;
    return true;
}

void replaceAll(std::string& text, const std::string& what, const std::string& with)
{
    // The search goes on behind the inserted text, so a replacement that happens to contain the
    // placeholder is not expanded again.
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

// Empty until the request's blank line has come, so header bytes are never parsed as frames.
std::string afterRequest(const std::string& received)
{
    const std::size_t blank = received.find(kBlankLine);
    return blank == std::string::npos ? std::string() : received.substr(blank + kBlankLine.size());
}

}  // namespace

std::string wsFrame(std::uint8_t opcode, const std::string& payload, WsLength length, const std::uint8_t* mask,
                    bool fin)
{
    // 126 and 127 are markers in the 7-bit field, so 125 is the last size that fits there: 126
    // bytes take the 16-bit form, 65536 the 64-bit one. A form named by the caller is kept even if
    // a shorter one would do.
    if (length == WsLength::Shortest)
        length = payload.size() < 126 ? WsLength::Bits7 : payload.size() <= 0xFFFF ? WsLength::Bits16 : WsLength::Bits64;
    std::string frame;
    frame += static_cast<char>((fin ? 0x80 : 0x00) | (opcode & 0x0F));
    const char maskBit = mask != nullptr ? static_cast<char>(0x80) : 0;
    const std::uint64_t size = payload.size();
    switch (length)
    {
    case WsLength::Bits7:
        // Just the low seven bits go out, so a forced Bits7 suits payloads of up to 125 bytes; 130
        // would be written as 2.
        frame += static_cast<char>(maskBit | static_cast<char>(size & 0x7F));
        break;
    case WsLength::Bits16:
        frame += static_cast<char>(maskBit | 126);
        // Network byte order, the casts keeping the low eight bits: 300 (0x012C) goes out as 01
        // 2C.
        frame += static_cast<char>(size >> 8);
        frame += static_cast<char>(size);
        break;
    default:
        frame += static_cast<char>(maskBit | 127);
        for (int i = 7; i >= 0; --i)
            frame += static_cast<char>(size >> (8 * i));
        break;
    }
    std::string body = payload;
    if (mask != nullptr)
    {
        // The mask itself travels in clear between the length and the body. XOR with it is its own
        // inverse, so parseWsFrames gets the payload back with the same loop.
        frame.append(reinterpret_cast<const char*>(mask), 4);
        for (std::size_t i = 0; i < body.size(); ++i)
            body[i] = static_cast<char>(body[i] ^ mask[i % 4]);
    }
    return frame + body;
}

std::string wsHead64(std::uint8_t opcode, std::uint64_t length)
{
    std::string head;
    head += static_cast<char>(0x80 | (opcode & 0x0F));
    head += static_cast<char>(127);
    for (int i = 7; i >= 0; --i)
        head += static_cast<char>(length >> (8 * i));
    return head;
}

std::string wsRawFrame(std::uint8_t firstByte, const std::string& payload, WsLength length, const std::uint8_t* mask)
{
    // Only the first byte is replaced afterwards; length, mask and body do not depend on it, so
    // the rest of the frame stays well formed.
    std::string frame = wsFrame(firstByte & 0x0F, payload, length, mask);
    frame[0] = static_cast<char>(firstByte);
    return frame;
}

std::string wsFaultyFrame(WsFault fault, const std::string& payload)
{
    static const std::uint8_t kMask[4] = {0x37, 0xFA, 0x21, 0x3D};
    switch (fault)
    {
    case WsFault::ReservedBits:
        // Gives 0xF2: FIN, the three reserved bits and the binary opcode. It has to go through
        // wsRawFrame, as wsFrame keeps no more than the opcode's four bits and FIN.
        return wsRawFrame(0x80 | 0x70 | 0x2, payload);
    case WsFault::UnknownDataOpcode:
        return wsRawFrame(0x80 | 0x3, payload);
    case WsFault::UnknownControlOpcode:
        return wsRawFrame(0x80 | 0xB, payload);
    case WsFault::FragmentedControl:
        // The FIN bit is left out on purpose; with it this byte would be 0x89, an ordinary ping.
        return wsRawFrame(0x9, payload);
    case WsFault::LongControl:
    {
        // 126 bytes is one more than a control frame may carry, and also the first size with a
        // 16-bit length, so the head becomes 89 7E 00 7E. A payload that is already longer goes
        // out unpadded.
        std::string padded = payload;
        if (padded.size() < 126)
            padded.resize(126, 'x');
        return wsFrame(0x9, padded);
    }
    case WsFault::OrphanContinuation:
        return wsRawFrame(0x80 | 0x0, payload);
    case WsFault::BadCloseCode:
        return wsFrame(0x8, wsClosePayload(1005, payload));
    case WsFault::TopBitLength:
        // The real size stays in the low bits: three payload bytes give the length field 80 00 00
        // 00 00 00 00 03.
        return wsHead64(0x2, (std::uint64_t{1} << 63) | payload.size()) + payload;
    case WsFault::MaskedFromServer:
        return wsFrame(0x2, payload, WsLength::Shortest, kMask);
    }
    // Reached only by a value outside the enumerators. With no default case above, a compiler can
    // warn when a new fault is not handled.
    return {};
}

const char* wsFaultName(WsFault fault)
{
    switch (fault)
    {
    case WsFault::ReservedBits: return "reserved bits";
    case WsFault::UnknownDataOpcode: return "unknown data opcode";
    case WsFault::UnknownControlOpcode: return "unknown control opcode";
    case WsFault::FragmentedControl: return "fragmented control frame";
    case WsFault::LongControl: return "control frame over 125 bytes";
    case WsFault::OrphanContinuation: return "continuation without a start";
    case WsFault::BadCloseCode: return "bad close code";
    case WsFault::TopBitLength: return "64-bit length with the top bit set";
    case WsFault::MaskedFromServer: return "masked frame from the server";
    }
    return "?";
}

std::string wsClosePayload(std::uint16_t code, const std::string& reason)
{
    std::string payload;
    // For example, 1002 (0x03EA) becomes 03 EA. The code is not checked, which lets wsFaultyFrame
    // pass 1005.
    payload += static_cast<char>(code >> 8);
    payload += static_cast<char>(code & 0xFF);
    return payload + reason;
}

std::string wsAcceptFor(const std::string& key)
{
    const std::string text = key + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";
    unsigned char digest[SHA_DIGEST_LENGTH];
    SHA1(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
    // The 20-byte digest becomes 28 Base64 characters and a terminating NUL, well within 64.
    // EVP_EncodeBlock returns the count without the NUL, so the string ends where it should.
    unsigned char encoded[64] = {};
    const int length = EVP_EncodeBlock(encoded, digest, SHA_DIGEST_LENGTH);
    return std::string(reinterpret_cast<const char*>(encoded), static_cast<std::size_t>(length));
}

std::string httpHeader(const std::string& block, const std::string& name)
{
    std::size_t start = 0;
    while (start < block.size())
    {
        std::size_t end = block.find("\r\n", start);
        // A last line without a line break still counts; start then lands past the end and the
        // loop stops.
        if (end == std::string::npos)
            end = block.size();
        const std::string line = block.substr(start, end - start);
        start = end + 2;
        const std::size_t colon = line.find(':');
        // This also passes over the request or status line, which is not a "name: value" line with
        // the wanted name.
        if (colon == std::string::npos || !sameName(line.substr(0, colon), name))
            continue;
        std::size_t value = colon + 1;
        // Only spaces before the value are dropped; spaces at the end of the line stay in the
        // result.
        while (value < line.size() && line[value] == ' ')
            ++value;
        return line.substr(value);
    }
    return {};
}

// Stops at the first frame that is not whole yet and leaves its bytes unconsumed, so callers can
// parse again from the start once more has come. Opcodes and reserved bits are not judged here.
std::vector<WsFrame> parseWsFrames(const std::string& bytes, std::size_t* consumed)
{
    std::vector<WsFrame> frames;
    std::size_t at = 0;
    for (;;)
    {
        const std::size_t left = bytes.size() - at;
        if (left < 2)
            break;
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
        WsFrame frame;
        frame.fin = (p[0] & 0x80) != 0;
        frame.opcode = p[0] & 0x0F;
        frame.masked = (p[1] & 0x80) != 0;
        std::uint64_t length = p[1] & 0x7F;
        std::size_t header = 2;
        // Each length form first checks that its whole field has arrived, so p is never read
        // beyond the received bytes.
        if (length == 126)
        {
            if (left < 4)
                break;
            frame.lengthBits = 16;
            length = (static_cast<std::uint64_t>(p[2]) << 8) | p[3];
            header = 4;
        }
        else if (length == 127)
        {
            if (left < 10)
                break;
            frame.lengthBits = 64;
            length = 0;
            for (int i = 0; i < 8; ++i)
                length = (length << 8) | p[2 + i];
            header = 10;
        }
        if (frame.masked)
        {
            if (left < header + 4)
                break;
            std::copy(p + header, p + header + 4, frame.mask);
            header += 4;
        }
        // Written as a subtraction because header + length could wrap with a 64-bit length. The
        // checks above ensure that left is at least header. A huge length therefore just counts as
        // a frame still incomplete.
        if (length > left - header)
            break;
        frame.payload = bytes.substr(at + header, static_cast<std::size_t>(length));
        if (frame.masked)
            for (std::size_t i = 0; i < frame.payload.size(); ++i)
                frame.payload[i] = static_cast<char>(frame.payload[i] ^ frame.mask[i % 4]);
        at += header + static_cast<std::size_t>(length);
        frames.push_back(std::move(frame));
    }
    if (consumed != nullptr)
        *consumed = at;
    return frames;
}

WsStep WsStep::readRequest()
{
    return stepOf<WsStep>(Kind::ReadRequest);
}

// The cuts are offsets into the text after the placeholders are filled in: "{accept}" has 8
// characters and its value 28, so whatever follows it moves by 20.
WsStep WsStep::reply(std::string text, std::vector<std::size_t> cuts, int pauseMillis)
{
    WsStep step = stepOf<WsStep>(Kind::Reply);
    step.bytes = std::move(text);
    step.cuts = std::move(cuts);
    step.millis = pauseMillis;
    return step;
}

WsStep WsStep::send(std::string bytes)
{
    WsStep step = stepOf<WsStep>(Kind::Send);
    step.bytes = std::move(bytes);
    return step;
}

// The count is a total since the request, not the number of new frames: after expectFrames(1),
// expectFrames(2) waits for one more.
WsStep WsStep::expectFrames(std::size_t count)
{
    WsStep step = stepOf<WsStep>(Kind::ExpectFrames);
    step.count = count;
    return step;
}

WsStep WsStep::pause(int millis)
{
    WsStep step = stepOf<WsStep>(Kind::Pause);
    step.millis = millis;
    return step;
}

WsStep WsStep::hold()
{
    return stepOf<WsStep>(Kind::Hold);
}

WsStep WsStep::close()
{
    return stepOf<WsStep>(Kind::Close);
}

std::string wsUpgradeReply()
{
    return "HTTP/1.1 101 Switching Protocols\r\n"
           "Upgrade: websocket\r\n"
           "Connection: Upgrade\r\n"
           "Sec-WebSocket-Accept: {accept}\r\n"
           "\r\n";
}

WsPeer::WsPeer(std::vector<WsStep> script) : WsPeer(std::move(script), Options{}) {}

WsPeer::WsPeer(std::vector<WsStep> script, Options options) : m_script(std::move(script)), m_options(options)
{
    // A client that goes away while we write must not end the test process.
    std::signal(SIGPIPE, SIG_IGN);
    // The context has to exist before startListening, because serve makes an SSL object from it
    // for each TLS connection.
    if (m_options.tls)
        m_context = newTlsServerContext(certText("server-with-key.pem"), "WebSocket test peer");
    m_listener = listenLoopback(m_options.receiveBufferSize);
    startListening();
}

WsPeer::~WsPeer()
{
    // Comes before the context is freed, since serve may still need it for a connection.
    stop();
    if (m_context != nullptr)
        SSL_CTX_free(m_context);
}

// Until the blank line has come only the partial request is filled in; key, frames and rest stay
// empty.
WsConnection WsPeer::ws(std::size_t index) const
{
    WsConnection result;
    result.record = connection(index);
    const std::size_t blank = result.record.received.find(kBlankLine);
    if (blank == std::string::npos)
    {
        result.request = result.record.received;
        return result;
    }
    result.request = result.record.received.substr(0, blank + kBlankLine.size());
    result.key = httpHeader(result.request, "Sec-WebSocket-Key");
    const std::string after = afterRequest(result.record.received);
    std::size_t consumed = 0;
    result.frames = parseWsFrames(after, &consumed);
    result.rest = after.substr(consumed);
    return result;
}

bool WsPeer::waitForFrames(std::size_t count, std::size_t index, int timeoutMillis) const
{
    return waitFor([&] { return ws(index).frames.size() >= count; }, timeoutMillis);
}

bool WsPeer::waitForStep(std::size_t steps, std::size_t index, int timeoutMillis) const
{
    return waitFor(
        [&] {
            std::lock_guard<std::mutex> lock(m_stepsMutex);
            // A connection not served yet has no entry, which counts as not having reached the
            // step.
            return index < m_stepsDone.size() && m_stepsDone[index] >= steps;
        },
        timeoutMillis);
}

void WsPeer::serve(int fd, std::size_t index)
{
    {
        std::lock_guard<std::mutex> lock(m_stepsMutex);
        // Makes this connection's counter before runScript increments it.
        m_stepsDone.resize(index + 1, 0);
    }
    setIoTimeouts(fd, 20);
    PeerRecord record;
    if (!m_options.tls)
    {
        SocketChannel channel(fd);
        // runScript returns false after a Close step. Closing the number again could then hit a
        // descriptor that has since been given to something else.
        if (runScript(channel, index, record))
            ::close(fd);
        return;
    }

    SSL* ssl = SSL_new(m_context);
    SSL_set_fd(ssl, fd);
    const TlsAccept handshake = acceptTls(ssl, m_state.stop);
    const bool accepted = handshake == TlsAccept::Done;
    // Any result but Done skips the script; only Failed is recorded as an error.
    if (handshake == TlsAccept::Failed)
        record.error = "handshake failed";
    bool open = true;
    if (accepted)
    {
        record.handshakeOk = true;
        record.protocol = SSL_get_version(ssl);
        // Published before the first step, so a test can see the handshake's outcome while the
        // script is still waiting.
        m_state.update(index, record);
        TlsChannel channel(ssl, fd);
        open = runScript(channel, index, record);
    }
    else
    {
        record.finished = true;
        m_state.update(index, record);
    }
    // SSL_free leaves the socket open, as SSL_set_fd does not hand over ownership of the
    // descriptor; hence the separate close.
    SSL_free(ssl);
    if (open)
        ::close(fd);
}

bool WsPeer::runScript(PeerChannel& channel, std::size_t index, PeerRecord& record)
{
    std::string key;
    bool open = true;
    auto stillOpen = [&] { return !record.otherSideClosed && !record.otherSideReset && !m_state.stop; };
    for (const WsStep& step : m_script)
    {
        // An error ends the script, but the reading loop after it still runs until the other side
        // closes.
        if (m_state.stop || !record.error.empty())
            break;
        const auto deadline = Clock::now() + kStepLimit;
        switch (step.kind)
        {
        case WsStep::Kind::ReadRequest:
            while (record.received.find(kBlankLine) == std::string::npos && stillOpen())
            {
                if (Clock::now() > deadline)
                {
                    record.error = "no upgrade request";
                    break;
                }
                readIntoRecord(channel, m_state, index, record);
            }
            // The key lives on for later Reply steps; without a ReadRequest before them it is
            // empty. Bytes behind the blank line stay in the record and count as frames.
            key = httpHeader(record.received.substr(0, record.received.find(kBlankLine)), "Sec-WebSocket-Key");
            break;
        case WsStep::Kind::Reply:
        {
            std::string text = step.bytes;
            replaceAll(text, "{accept}", wsAcceptFor(key));
            replaceAll(text, "{key}", key);
            std::size_t from = 0;
            std::vector<std::size_t> cuts = step.cuts;
            // The end of the text serves as the last cut. With cuts {10, 10, 500} on 100 bytes,
            // 0-10 goes out, the second 10 is skipped, 500 is clamped to 100 and sends 10-100, and
            // the final 100 has nothing left.
            cuts.push_back(text.size());
            for (std::size_t cut : cuts)
            {
                cut = std::min(cut, text.size());
                if (cut <= from)
                    continue;
                if (from != 0 && step.millis > 0)
                    std::this_thread::sleep_for(std::chrono::milliseconds(step.millis));
                if (!writeAllBytes(channel, text.substr(from, cut - from), m_state, record))
                    break;
                from = cut;
            }
            break;
        }
        case WsStep::Kind::Send:
            writeAllBytes(channel, step.bytes, m_state, record);
            break;
        case WsStep::Kind::ExpectFrames:
            while (parseWsFrames(afterRequest(record.received)).size() < step.count && stillOpen())
            {
                if (Clock::now() > deadline)
                {
                    record.error = "frames did not come";
                    break;
                }
                readIntoRecord(channel, m_state, index, record);
            }
            break;
        case WsStep::Kind::Pause:
            std::this_thread::sleep_for(std::chrono::milliseconds(step.millis));
            break;
        case WsStep::Kind::Hold:
            // Both counters only grow, so a proceed() called before the Hold is reached is not
            // lost. The second Hold (one passed) needs a second proceed(). The counts run on
            // across connections.
            while (m_proceeds.load() <= m_holdsPassed && !m_state.stop)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            ++m_holdsPassed;
            break;
        // Closes the bare descriptor, so over TLS no close_notify is sent first. Clearing open
        // skips the final reading and tells serve not to close again.
        case WsStep::Kind::Close:
            ::close(channel.fd());
            open = false;
            break;
        }
        // The record is published before the step is counted, so a test woken by waitForStep finds
        // what the step logged. A step that ended in an error is counted too.
        m_state.update(index, record);
        {
            std::lock_guard<std::mutex> lock(m_stepsMutex);
            ++m_stepsDone[index];
        }
        if (!open)
            break;
    }
    // After the script: log whatever still comes until the other side closes.
    while (open && stillOpen())
        if (!readIntoRecord(channel, m_state, index, record))
            break;
    record.finished = true;
    m_state.update(index, record);
    return open;
}

}  // namespace zad::test
