#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Poker
{
class CMessage;
}

namespace zad::test
{

// How a game server of a room frames messages.
enum class RoomFraming
{
    Raw,        // little-endian u32 length, then the message
    WebSocket,  // the same frames inside WebSocket data frames, after the upgrade
};

// One server of a room: a lobby or a game server on 127.0.0.1.
struct RoomServerOptions
{
    std::string name;  // how the test names it ("lobby", "game1", ...)
    RoomFraming framing = RoomFraming::Raw;
    bool tls = false;  // client certificate required
    // The server's certificate and key among the test certificates ("expired-with-key.pem",
    // "unknown-with-key.pem" for a foreign authority...).
    std::string certificate = "server-with-key.pem";
    std::uint32_t protocolVersion = 248;
    // Sent to each new connection as its first message (fields "version", "protocolVersion").
    bool announceVersion = false;
    std::string versionText = "1.0";
    // WebSocket: the upgrade request must ask for this path, else the connection is closed.
    std::string wsPath = "/";
    unsigned short port = 0;  // 0: an ephemeral port
    // > 0: the accepted sockets' receive buffer, small so that the client's sends go partial soon
    // while the server does not read.
    int receiveBufferSize = 0;
    // Set: the server's certificate and key as PEM text, and the authorities its client
    // certificates must chain to, in place of the test certificates (the local room's own).
    std::string certificatePem{};
    std::string authoritiesPem{};
    // A request no rule takes gets a failing Result (code 1) naming its type: a room standing in
    // for the real one never leaves a client waiting. Off, it goes unanswered.
    bool answerUnmatched = false;
};

// One message a server received, as the room recorded it.
struct RoomMessage
{
    std::string server;
    std::size_t connection = 0;  // index among the server's connections, from 0
    std::size_t order = 0;       // position among all messages the room received, from 0 (kept or not)
    // Milliseconds since the room started, on the monotonic clock of base/clock.h (a ManualClock
    // installed before the room moves it).
    std::int64_t timeMs = 0;
    std::uint32_t type = 0;
    std::string typeName;
    std::uint32_t id = 0;
    // Every field that travels at the connection's version, by catalogue name: numbers in decimal,
    // booleans 0 and 1, texts as they stand (odd bytes as "\xE9", secrets as "***"), lists and
    // records in their own text form.
    std::vector<std::pair<std::string, std::string>> fields;
    // The bytes taken from the connection for this message (framing included).
    std::string raw;
    std::shared_ptr<const Poker::CMessage> message;

    bool hasField(const std::string& name) const;
    // The text form of a field, empty when there is no such field.
    std::string field(const std::string& name) const;
    // "lobby#0 #3 Login id=17".
    std::string summary() const;
};

using RoomPredicate = std::function<bool(const RoomMessage&)>;

// A predicate: the field's text form is exactly `text`.
RoomPredicate fieldIs(const std::string& name, const std::string& text);

// How much the room keeps of what it received, so that a room serving a client for hours (the
// local room of the run command) does not grow without end. The oldest messages go first; a wait
// for a message already dropped fails like one for a message that never came.
struct RoomRecordLimits
{
    std::size_t messages = 20000;
    std::size_t bytes = std::size_t{1} << 20;  // per connection
};

// What a connection of a server saw.
struct RoomConnection
{
    std::string server;
    std::size_t index = 0;
    bool open = true;
    bool peerClosed = false;          // orderly close or reset by the client
    std::string received;             // the bytes that arrived, the newest RoomRecordLimits::bytes
    std::vector<std::string> faults;  // framing errors, bad messages, failed handshakes
    std::string serverName;           // TLS: the SNI host name
    std::string clientCommonName;     // TLS: the client certificate's common name
    std::string upgradePath;          // WebSocket: the path of the upgrade request
};

// The answer a rule gives: a Result with these values, "srcMsgId" set to the request's id.
struct RoomResult
{
    int code = 2;
    int extendedCode = -1;
    std::string text;
};

// Answers requests: the first rule (in the order added) whose type and predicate match and that
// has answers left takes the message. It may answer with a message the test builds, a Result, or
// both (the message first, then the Result); a rule with neither swallows the request.
//   room.addRule(RoomRule::on("Login").withResult({2, -1, ""}).once());
// Predicates and reply builders run on the room's thread, under its lock: they must not call the room
// (port() aside, which takes no lock).
struct RoomRule
{
    std::string server;  // empty: every server
    std::string type;    // catalogue name
    RoomPredicate match;
    std::function<std::unique_ptr<Poker::CMessage>(const RoomMessage&)> reply;
    // Several messages, sent in order after `reply` and before the Result.
    std::function<std::vector<std::unique_ptr<Poker::CMessage>>(const RoomMessage&)> replies;
    std::optional<RoomResult> result;
    int times = -1;  // answers left; -1 without end
    // late: the answers go out this much after the request came, on the monotonic clock of
    // base/clock.h: with a ManualClock, when the test advances it that far (no real time passes).
    // What is sent to the connection after them waits behind them.
    int delayMs = 0;
    bool held = false;  // the answers wait for GameRoom::releaseHeld()

    static RoomRule on(std::string type, RoomPredicate match = {});
    RoomRule& at(std::string serverName);
    RoomRule& withReply(std::function<std::unique_ptr<Poker::CMessage>(const RoomMessage&)> builder);
    RoomRule& withReplies(
        std::function<std::vector<std::unique_ptr<Poker::CMessage>>(const RoomMessage&)> builder);
    RoomRule& withResult(RoomResult value);
    RoomRule& once();
    RoomRule& repeated(int count);
    RoomRule& never();
    RoomRule& late(int millis);
    RoomRule& hold();
};

// Bytes written around the framers, for misbehaviour: cut into pieces at the given offsets,
// `pauseMs` between pieces (real time, so that the pieces go out as writes of their own), then
// optionally a close or a reset.
struct RoomRawWrite
{
    enum class After
    {
        Nothing,
        Close,
        Reset,
    };
    std::string bytes;
    std::vector<std::size_t> cuts;
    int pauseMs = 0;
    After after = After::Nothing;
};

// A message type whose two list fields pair up element by element: a sound server sends them
// with the same length.
struct RoomParallelLists
{
    const char* type;
    const char* first;
    const char* second;
};

// A message type with a seat number that a server sends (a number field or a list of them).
struct RoomSeatField
{
    const char* type;
    const char* field;
};

// What is wrong with a document text (ConfigureClient's "convertersXML", "miniConfigXML").
enum class XmlFault
{
    Truncated,   // cut in the middle
    Unclosed,    // the root element never ends
    Mismatched,  // an end tag names another element
    NotXml,      // text that is no XML at all
    Empty,       // no text
};

// The result of a wait: the message, or why there was none.
struct RoomWait
{
    std::optional<RoomMessage> message;
    std::string failure;
    explicit operator bool() const { return message.has_value(); }
};

// A scripted room of game servers on 127.0.0.1, served by one thread with poll. Each server
// frames with the project's framers in the server role and builds and reads messages through the
// registry and the catalogue. Every received message is recorded; rules answer requests
// (ClientPing gets a Result 0 unless a rule of the test takes it). Late answers and recorded times
// follow the monotonic clock of base/clock.h: install a ManualClock before the room to move them by
// hand; the deadlines of waits stay real time (they are for loopback events).
//   GameRoom room({{"lobby"}, {"game1", RoomFraming::WebSocket, true}});
//   room.addRule(RoomRule::on("Login").withResult({2, -1, ""}));
//   ... connect to room.port("lobby") ...; auto login = room.waitFor("lobby", "Login", {}, 2000);
class GameRoom
{
public:
    explicit GameRoom(std::vector<RoomServerOptions> servers);
    ~GameRoom();
    GameRoom(const GameRoom&) = delete;
    GameRoom& operator=(const GameRoom&) = delete;

    // Takes no lock of the room: callable from rules, and under a lock that a rule takes.
    unsigned short port(const std::string& server) const;
    // Stops the server's listener and connections and listens again on the same port.
    void restart(const std::string& server);
    // Stops listening: new connections are refused until restart().
    void refuse(const std::string& server);
    // The next `count` connections are accepted, then reset at once (SO_LINGER 0).
    void resetOnAccept(const std::string& server, int count = 1);

    // A new message of the catalogue type, fields at their defaults; throws for an unknown name.
    static std::unique_ptr<Poker::CMessage> create(const std::string& typeName);
    // Sets a value field from text (numbers in decimal, booleans 0/1/true/false); throws when the
    // field is not a single value or the text does not fit it.
    static void setField(Poker::CMessage& message, const std::string& name, const std::string& text);
    // The message framed as the raw framer frames it at that version.
    static std::string rawFrame(const Poker::CMessage& message, std::uint32_t version);

    // Sends through the server's framer to one connection (-1: every open connection); throws
    // std::invalid_argument when no open connection takes it.
    void push(const std::string& server, std::unique_ptr<Poker::CMessage> message, int connection = -1);
    // The frames of all messages in one write (raw framing only).
    void pushPacked(const std::string& server, std::vector<std::unique_ptr<Poker::CMessage>> messages,
                    int connection = -1);
    // Bytes around the framer (see RoomRawWrite).
    void sendRaw(const std::string& server, RoomRawWrite write, int connection = -1);
    void close(const std::string& server, int connection = -1);
    void reset(const std::string& server, int connection = -1);
    // Stops reading a server's connections (the client's sends go partial; TLS handshakes and
    // WebSocket upgrades stall) until resumeReading().
    void stopReading(const std::string& server);
    void resumeReading(const std::string& server);

    // Holds the answer to the WebSocket upgrade request (the TLS handshake completes; the request
    // is read and its path recorded) until resumeUpgrade(); messages wait with it.
    void stallUpgrade(const std::string& server);
    void resumeUpgrade(const std::string& server);

    // ---- frame faults: bytes a server should not send ----
    // A whole raw frame of a type that the catalogue lacks (0x7FFF unless given), id 1, no fields.
    static std::string unknownTypeFrame(std::uint16_t type = 0x7FFF);
    // A length prefix alone (0, 0x400001, ...).
    static std::string lengthPrefix(std::uint32_t length);
    // Bytes that are no frame: the first four read as a length far above any limit.
    static std::string garbage(std::size_t count = 64);
    // Sends bytes where one raw frame goes: as they stand on a raw server, as the payload of one
    // binary data frame on a WebSocket server (once the upgrade is answered).
    void sendFramed(const std::string& server, std::string bytes, int connection = -1);

    // ---- field faults: messages a server should not send but might ----
    // The element count of a list field; throws std::invalid_argument when the field is no list.
    static std::size_t listLength(const Poker::CMessage& message, const std::string& name);
    // Makes a list field `count` elements long: the first ones stay, new ones take their defaults
    // (records as built by their default constructor, numbers 0, texts empty).
    static void setListLength(Poker::CMessage& message, const std::string& name, std::size_t count);
    // Sets a list of numbers or texts from texts; numbers in decimal, a negative number in a list
    // of unsigned ones as the wire carries it ("-1" gives 4294967295).
    static void setList(Poker::CMessage& message, const std::string& name,
                        const std::vector<std::string>& texts);
    // The catalogue's messages from servers with parallel lists.
    static const std::vector<RoomParallelLists>& parallelLists();
    // A message of such a type with lists of these lengths.
    static std::unique_ptr<Poker::CMessage> unequalLists(const std::string& typeName, std::size_t firstCount,
                                                         std::size_t secondCount);
    // The catalogue's messages from servers that name a seat.
    static const std::vector<RoomSeatField>& seatFields();
    // A message of such a type naming `seat` (beyond the table's seat count, or negative); a list
    // of seats holds just this one, its parallel list one default element.
    static std::unique_ptr<Poker::CMessage> seatMessage(const std::string& typeName, long long seat);
    // ConfigureClient carrying the two documents and the server time as they stand.
    static std::unique_ptr<Poker::CMessage> configureClient(const std::string& convertersXml,
                                                            const std::string& miniConfigXml,
                                                            const std::string& serverUtcTime = "");
    // The document (well-formed, with a root element) spoilt by the fault.
    static std::string malformedXml(const std::string& document, XmlFault fault);

    void addRule(RoomRule rule);
    // Sends the answers of held rules.
    void releaseHeld();

    // Waits (real time) for the next message of the type not returned by an earlier wait,
    // optionally of one server and matching the predicate.
    RoomWait waitFor(const std::string& server, const std::string& type, RoomPredicate match, int deadlineMs);
    // Empty when no such message came (within `windowMs`), else a failure text.
    std::string expectNone(const std::string& server, const std::string& type, RoomPredicate match,
                           int windowMs = 0);
    // Waits until the server has `count` connections.
    bool waitForConnections(const std::string& server, std::size_t count, int deadlineMs = 5000) const;
    // Waits until every queued write to the server's connections went out.
    bool waitSent(const std::string& server, int deadlineMs = 5000) const;

    // The messages kept (RoomRecordLimits), oldest first.
    std::vector<RoomMessage> messages() const;
    // Applies at once: what is over the new limits goes.
    void setRecordLimits(RoomRecordLimits limits);
    std::vector<RoomConnection> connections(const std::string& server) const;
    // The last messages received, one summary a line (for failure texts).
    std::string lastMessagesText(std::size_t count = 5) const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace zad::test
