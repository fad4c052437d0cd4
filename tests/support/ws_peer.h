#pragma once

#include <atomic>
#include <mutex>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/peer_script.h"

typedef struct ssl_ctx_st SSL_CTX;

namespace zad::test
{

// WebSocket wire helpers (RFC 6455), independent of the code under test.

enum class WsLength
{
    Shortest,  // 7-bit up to 125, 16-bit up to 65535, else 64-bit
    Bits7,
    Bits16,
    Bits64,
};

// One frame: FIN set (unless `fin` is false), the opcode, the payload; masked with `mask` when one
// is given (4 bytes).
std::string wsFrame(std::uint8_t opcode, const std::string& payload, WsLength length = WsLength::Shortest,
                    const std::uint8_t* mask = nullptr, bool fin = true);
// Just a frame head with a 64-bit length field as given (payload not included): for lengths that
// a payload does not have.
std::string wsHead64(std::uint8_t opcode, std::uint64_t length);
// A close frame's payload: the code big-endian, then the reason.
std::string wsClosePayload(std::uint16_t code, const std::string& reason = "");
// Base64 of the SHA-1 of the key and the RFC 6455 GUID (computed with OpenSSL).
std::string wsAcceptFor(const std::string& key);
// The value of the first "name: value" line of an HTTP header block (name in any letter case),
// empty when there is none.
std::string httpHeader(const std::string& block, const std::string& name);

// A frame whose first byte (FIN, the three reserved bits, the opcode) is given as it stands.
std::string wsRawFrame(std::uint8_t firstByte, const std::string& payload, WsLength length = WsLength::Shortest,
                       const std::uint8_t* mask = nullptr);

// Server frames that break RFC 6455, for the error paths of a client framer.
enum class WsFault
{
    ReservedBits,          // a binary frame with the three reserved bits set
    UnknownDataOpcode,     // opcode 0x3
    UnknownControlOpcode,  // opcode 0xB
    FragmentedControl,     // a ping without FIN
    LongControl,           // a ping of more than 125 bytes (the payload padded with 'x' to 126)
    OrphanContinuation,    // a continuation with no data frame before it
    BadCloseCode,          // a close frame with code 1005, which never travels; the payload is its reason
    TopBitLength,          // a binary frame whose 64-bit length has its top bit set
    MaskedFromServer,      // a masked binary frame
};

// The faulty frame, carrying `payload` as the fault allows.
std::string wsFaultyFrame(WsFault fault, const std::string& payload = "");
const char* wsFaultName(WsFault fault);

struct WsFrame
{
    bool fin = false;
    std::uint8_t opcode = 0;
    bool masked = false;
    std::uint8_t mask[4] = {};
    int lengthBits = 7;       // 7, 16 or 64: the length form on the wire
    std::string payload;      // unmasked
};

// The whole frames at the start of `bytes`; `consumed` (when given) gets their byte count.
std::vector<WsFrame> parseWsFrames(const std::string& bytes, std::size_t* consumed = nullptr);

// One step of a WsPeer's script.
struct WsStep
{
    enum class Kind
    {
        ReadRequest,   // read the upgrade request up to its blank line; keeps its Sec-WebSocket-Key
        Reply,         // send a text with "{accept}" / "{key}" filled in, cut into pieces
        Send,          // send bytes as they stand
        ExpectFrames,  // wait until this many frames in all have come after the request
        Pause,         // sleep (real time; for ordering on loopback, never to test a time-out)
        Hold,          // read and send nothing until the test calls proceed()
        Close,         // close the connection at once
    };

    Kind kind = Kind::Pause;
    std::string bytes;
    std::vector<std::size_t> cuts;
    std::size_t count = 0;
    int millis = 0;

    static WsStep readRequest();
    // The text is sent in pieces cut at the given offsets, with `pauseMillis` between them.
    static WsStep reply(std::string text, std::vector<std::size_t> cuts = {}, int pauseMillis = 0);
    static WsStep send(std::string bytes);
    static WsStep expectFrames(std::size_t count);
    static WsStep pause(int millis);
    static WsStep hold();
    static WsStep close();
};

// "HTTP/1.1 101 Switching Protocols" with Upgrade, Connection and "Sec-WebSocket-Accept: {accept}",
// then the blank line.
std::string wsUpgradeReply();

// What one connection of a WsPeer saw.
struct WsConnection
{
    std::string request;             // the upgrade request, blank line included
    std::string key;                 // its Sec-WebSocket-Key
    std::vector<WsFrame> frames;     // every whole frame that came after the request
    std::string rest;                // bytes after the last whole frame
    PeerRecord record;               // the raw record (all bytes, closes, errors, TLS details)
};

// A scripted WebSocket server on 127.0.0.1 (ephemeral port), over plain TCP or TLS (the test
// server certificate), serving connections one after the other. The script answers the client's
// upgrade request with the right or a wrong accept, in pieces, with data right after the header,
// then sends any frames; everything the client sends is logged and parsed into frames.
//   WsPeer peer({WsStep::readRequest(), WsStep::reply(wsUpgradeReply()), WsStep::expectFrames(1)});
//   ... connect to peer.port() ...; peer.waitForFrames(1); peer.ws().frames[0].payload
class WsPeer : public LoopbackPeer
{
public:
    struct Options
    {
        bool tls = false;
        // > 0 makes the accepted sockets' receive buffer small, so that the client's sends go
        // partial soon while the script holds.
        int receiveBufferSize = 0;
    };

    explicit WsPeer(std::vector<WsStep> script);
    WsPeer(std::vector<WsStep> script, Options options);
    ~WsPeer() override;

    WsConnection ws(std::size_t index = 0) const;
    // Waits (real time) until `count` frames of connection `index` have arrived.
    bool waitForFrames(std::size_t count, std::size_t index = 0, int timeoutMillis = 10000) const;
    // Waits until the script of connection `index` has run past `steps` steps.
    bool waitForStep(std::size_t steps, std::size_t index = 0, int timeoutMillis = 10000) const;
    // Ends the current Hold step.
    void proceed() { ++m_proceeds; }

private:
    void serve(int fd, std::size_t index) override;
    // False when the script closed the connection itself.
    bool runScript(PeerChannel& channel, std::size_t index, PeerRecord& record);

    std::vector<WsStep> m_script;
    Options m_options;
    SSL_CTX* m_context = nullptr;
    std::atomic<int> m_proceeds{0};
    int m_holdsPassed = 0;  // peer thread only
    mutable std::mutex m_stepsMutex;
    std::vector<std::size_t> m_stepsDone;  // per connection
};

}  // namespace zad::test
