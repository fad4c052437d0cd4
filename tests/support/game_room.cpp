/*
 * Runs scripted game servers on loopback for tests, with one background thread that serves the
 * sockets of all of them. Bytes from a client pass through a RoomSocket into the connection's
 * framer; each decoded message is recorded, matched against the rules, and its answers join that
 * connection's queue, which the same thread writes out in order. Calls from the test share one
 * mutex with that thread: they change state or queue items, then wake it through a pipe, while
 * waits sleep on a condition variable signalled after each pass. The static helpers build
 * messages, frames, lists and XML, valid or broken on purpose.
 */
#include "tests/support/game_room.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <limits>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "base/clock.h"
#include "base/net/socket.h"
#include "base/string_utf8.h"
#include "protocol/catalogue/field_instances.h"
#include "protocol/core/field_descriptor.h"
#include "protocol/core/message.h"
#include "protocol/core/message_descriptor.h"
#include "protocol/core/message_factory.h"
#include "protocol/core/v_holder.h"
#include "protocol/core/vec_holder.h"
#include "protocol/framing/framing_lost.h"
#include "protocol/framing/raw_distiler.h"
#include "protocol/framing/ws_frame_distiler.h"
#include "tests/support/manual_clock.h"
#include "tests/support/test_certs.h"

namespace Poker
{
namespace
{

// Calls `visit` with the list holder behind `holder`, typed; false when it is no list.
template <class E, class S, class F>
bool visitAs(CHolder& holder, F& visit)
{
    // The cast matches element type and serializer together, so a list of the same elements with
    // another serializer gives null here and is left to a later alternative.
    auto* list = dynamic_cast<CVecHolder<E, S>*>(&holder);
    if (list == nullptr)
        return false;
    visit(*list);
    return true;
}

// Tries each catalogued list type in turn and stops at the first that fits, so `visit` runs at
// most once. It is compiled for every listed element type, hence callers pass a generic lambda.
template <class F>
bool visitList(CHolder& holder, F&& visit)
{
#define ZAD_ROOM_VISIT_RECORDS(R) || visitAs<R, CSerializer<ISerializable>>(holder, visit)
#define ZAD_ROOM_VISIT_SIMPLE(E, S) || visitAs<E, S>(holder, visit)
    // The leading false gives the first expanded "||" its left operand; without it the macros
    // could not all begin the same way.
    return false ZAD_LISTED_FIELD_RECORDS(ZAD_ROOM_VISIT_RECORDS)
        ZAD_SIMPLE_FIELD_LISTS(ZAD_ROOM_VISIT_SIMPLE);
#undef ZAD_ROOM_VISIT_SIMPLE
#undef ZAD_ROOM_VISIT_RECORDS
}

}  // namespace
}  // namespace Poker

namespace zad::test
{

using Poker::CMessage;
using Poker::CMessageFactory;
using zad::base::CStringUtf8;
using SteadyClock = std::chrono::steady_clock;

namespace
{

constexpr std::size_t kReadsPerPass = 1000;  // bounded work per connection and pass

// Control bytes, backslashes and (in text that is not UTF-8) bytes from 0x80 up as "\xE9".
std::string printable(const std::string& bytes)
{
    static const char kHex[] = "0123456789ABCDEF";
    // The check covers the whole text, so one bad byte changes how all high bytes print: C3 A9
    // alone stays as it is, but C3 A9 FF becomes "\xC3\xA9\xFF".
    const bool utf8 = CStringUtf8::isValidUtf8(bytes.data(), bytes.size());
    std::string text;
    for (unsigned char c : bytes)
    {
        // A backslash is escaped as "\x5C", so that "\x" in the result can only come from an
        // escape.
        if ((c >= 0x20 && c < 0x7F && c != '\\') || (c >= 0x80 && utf8))
            text += static_cast<char>(c);
        else
        {
            text += "\\x";
            text += kHex[c >> 4];
            text += kHex[c & 15];
        }
    }
    return text;
}

// Keeps the other flags of the descriptor. The room thread depends on this mode: its accept and
// pipe-draining loops end when a call has nothing more to give.
void setNonBlocking(int fd)
{
    const int flags = ::fcntl(fd, F_GETFL, 0);
    ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
}

// Lingering switched on with a time of zero makes close() drop unsent data and send RST instead of
// an orderly FIN. The option has to be set before the close.
void resetAndClose(int fd)
{
    linger option{};
    option.l_onoff = 1;
    option.l_linger = 0;
    ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &option, sizeof option);
    ::close(fd);
}

// Binds 127.0.0.1:port (0: any free port); -1 when the port is taken.
int bindLoopback(unsigned short port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // Having no socket at all is an error, while a port that cannot be bound gives -1, so that
    // listen() can go on to another one.
    if (fd < 0)
        throw std::runtime_error("game room: socket() failed");
    // Lets restart() bind a port on which connections of the earlier listener still linger in
    // TIME_WAIT.
    const int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 64) != 0)
    {
        ::close(fd);
        return -1;
    }
    setNonBlocking(fd);
    return fd;
}

void setReceiveBuffer(int fd, int size)
{
    if (size > 0)
        ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
}

// Asks the kernel, because a socket bound to port 0 learns its real port only there. If the call
// fails, the zeroed address makes the result 0.
unsigned short portOf(int fd)
{
    sockaddr_in address{};
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    return ntohs(address.sin_port);
}

// Takes the first common name of the subject, or empty text when it has none. The OpenSSL pointers
// belong to the certificate, so the bytes are copied out before the caller frees it.
std::string commonNameOf(X509* certificate)
{
    X509_NAME* subject = X509_get_subject_name(certificate);
    const int position = X509_NAME_get_index_by_NID(subject, NID_commonName, -1);
    if (position < 0)
        return {};
    ASN1_STRING* data = X509_NAME_ENTRY_get_data(X509_NAME_get_entry(subject, position));
    return std::string(reinterpret_cast<const char*>(ASN1_STRING_get0_data(data)),
                       static_cast<std::size_t>(ASN1_STRING_length(data)));
}

// Builds a TLS context that demands a client certificate. The caller owns the result and releases
// it with SSL_CTX_free; a server certificate or key that does not load throws.
SSL_CTX* makeServerContext(const RoomServerOptions& options)
{
    SSL_CTX* context = SSL_CTX_new(TLS_server_method());
    if (context == nullptr)
        throw std::runtime_error("game room: SSL_CTX_new failed");
    SSL_CTX_set_session_cache_mode(context, SSL_SESS_CACHE_OFF);
    // A send may take part of the bytes, and a retry may pass them from another address. Both are
    // needed because the unsent rest sits in buffers that shift between tries.
    SSL_CTX_set_mode(context, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
    const std::string pem = options.certificatePem.empty() ? certText(options.certificate) : options.certificatePem;
    BIO* bio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
    // Both reads advance the same BIO and skip blocks of other kinds, so the certificate has to
    // stand before the key in the text.
    X509* certificate = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr);
    EVP_PKEY* key = PEM_read_bio_PrivateKey(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    const bool ok = certificate != nullptr && key != nullptr &&
                    SSL_CTX_use_certificate(context, certificate) == 1 &&
                    SSL_CTX_use_PrivateKey(context, key) == 1;
    // The context holds references of its own by now, so these are dropped on success and on
    // failure alike; both functions accept null.
    X509_free(certificate);
    EVP_PKEY_free(key);
    if (!ok)
    {
        SSL_CTX_free(context);
        throw std::runtime_error("game room: cannot load the server certificate");
    }
    const std::string authorities = options.authoritiesPem.empty() ? certText("ca.pem") : options.authoritiesPem;
    BIO* caBio = BIO_new_mem_buf(authorities.data(), static_cast<int>(authorities.size()));
    X509_STORE* store = SSL_CTX_get_cert_store(context);
    // Reads certificates until no further one parses, so the text may hold several authorities or
    // none.
    while (X509* authority = PEM_read_bio_X509(caBio, nullptr, nullptr, nullptr))
    {
        X509_STORE_add_cert(store, authority);
        // The store decides which client certificates verify; this list is what the server names
        // to the client when it asks for one.
        SSL_CTX_add_client_CA(context, authority);
        X509_free(authority);
    }
    BIO_free(caBio);
    // The loop above ends on a failed read, which leaves an entry in OpenSSL's error queue. Left
    // there, it could make a later SSL_get_error report a failure that never happened.
    ERR_clear_error();
    // On a server SSL_VERIFY_PEER alone would let a client through without a certificate; the
    // second flag turns that into a failed handshake.
    SSL_CTX_set_verify(context, SSL_VERIFY_PEER | SSL_VERIFY_FAIL_IF_NO_PEER_CERT, nullptr);
    return context;
}

// The socket the server-side framers drive: a non-blocking fd, plain or TLS, that keeps every
// received byte.
class RoomSocket : public zad::base::net::ISocket
{
public:
    // Borrows both handles: closeConnection() frees the TLS object and closes the descriptor. A
    // null `ssl` means plain TCP.
    RoomSocket(int fd, SSL* ssl) : m_fd(fd), m_ssl(ssl) {}

    int handle() const override { return m_fd; }
    CStringUtf8 peerAddress() override { return CStringUtf8("127.0.0.1"); }
    std::uint32_t peerPort() override { return 0; }
    CStringUtf8 localAddress() override { return CStringUtf8("127.0.0.1"); }
    std::uint32_t localPort() override { return portOf(m_fd); }
    // The room accepted the descriptor before this object existed and ends it itself, so the calls
    // that set up or tear down a connection do nothing and report success.
    bool isBound() const override { return true; }
    void bind(const CStringUtf8&, std::uint32_t) override {}
    void setLinger(bool, std::uint16_t) override {}
    void setNonBlockMode(bool) override {}
    bool connect(const CStringUtf8&, std::uint32_t) override { return true; }
    bool checkConnect() override { return true; }
    void disconnect() override {}
    // Returns how many bytes were taken. 0 may mean "not now" or "connection lost", and gone()
    // tells the two apart.
    std::uint32_t send(const void* bytes, std::uint32_t count) override
    {
        if (count == 0 || m_gone)
            return 0;
        if (m_ssl != nullptr)
        {
            const int written = SSL_write(m_ssl, bytes, static_cast<int>(count));
            if (written > 0)
                return static_cast<std::uint32_t>(written);
            // The error must be fetched before the queue is cleared, since SSL_get_error looks at
            // that queue. WANT_READ and WANT_WRITE just ask for another try later; anything else
            // ends the connection.
            const int error = SSL_get_error(m_ssl, written);
            if (error != SSL_ERROR_WANT_READ && error != SSL_ERROR_WANT_WRITE)
                m_gone = true;
            ERR_clear_error();
            return 0;
        }
        // MSG_NOSIGNAL turns a write to a closed peer into an error code instead of SIGPIPE.
        const ssize_t written = ::send(m_fd, bytes, count, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (written > 0)
            return static_cast<std::uint32_t>(written);
        if (written < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
            m_gone = true;
        return 0;
    }
    // Returns 0 both when nothing has arrived and when the connection has ended; only the second
    // sets the flag behind gone().
    std::uint32_t recv(void* buffer, std::uint32_t count) override
    {
        if (count == 0 || m_gone)
            return 0;
        long got = 0;
        if (m_ssl != nullptr)
        {
            const int read = SSL_read(m_ssl, buffer, static_cast<int>(count));
            if (read <= 0)
            {
                const int error = SSL_get_error(m_ssl, read);
                if (error != SSL_ERROR_WANT_READ && error != SSL_ERROR_WANT_WRITE)
                    m_gone = true;
                ERR_clear_error();
                return 0;
            }
            got = read;
        }
        else
        {
            const ssize_t read = ::recv(m_fd, buffer, count, MSG_DONTWAIT);
            // A read of 0 is the peer's orderly end. The three errno values mean no data yet or an
            // interrupted call, and leave the connection alive.
            if (read == 0 || (read < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR))
                m_gone = true;
            if (read <= 0)
                return 0;
            got = read;
        }
        // Each byte goes into two logs that are emptied at different times: one feeds the
        // connection's record, the other the raw bytes of a single message. With TLS they hold the
        // decrypted bytes.
        m_received.append(static_cast<const char*>(buffer), static_cast<std::size_t>(got));
        m_sinceLast.append(static_cast<const char*>(buffer), static_cast<std::size_t>(got));
        return static_cast<std::uint32_t>(got);
    }
    std::int32_t lastIoResult() const override { return 0; }
    std::int32_t lastSslError() const override { return 0; }
    void listen() override {}
    std::shared_ptr<ISocket> accept() override { return nullptr; }
    bool acceptHandshake() override { return true; }
    std::uint32_t state() const override
    {
        return m_gone ? zad::base::net::kSocketClosed : zad::base::net::kSocketConnected;
    }
    bool isClosed() const override { return m_gone; }
    bool isClosing() const override { return false; }
    bool isConnected() const override { return !m_gone; }
    bool isConnecting() const override { return false; }
    bool isIPv6() const override { return false; }
    CStringUtf8 compressionName() const override { return CStringUtf8(); }
    // recv() returns 0 without blocking when nothing is there, so this answer need not be exact.
    bool isDataToReadAvailable() const override { return true; }

    // Bytes waiting to be read, left in place.
    std::string peek(std::size_t count)
    {
        std::string bytes(count, '\0');
        long got = 0;
        if (m_ssl != nullptr)
        {
            got = SSL_peek(m_ssl, bytes.data(), static_cast<int>(count));
            ERR_clear_error();
        }
        else
            got = ::recv(m_fd, bytes.data(), count, MSG_DONTWAIT | MSG_PEEK);
        // An error, an ended connection and an empty socket all give empty text here. The gone
        // flag is left alone, so an end is noticed by the next recv().
        bytes.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
        return bytes;
    }

    bool gone() const { return m_gone; }
    // Hands over the log and empties it, so that no byte is delivered twice.
    std::string takeReceived() { return std::exchange(m_received, std::string()); }
    std::string takeSinceLast() { return std::exchange(m_sinceLast, std::string()); }

private:
    int m_fd;
    SSL* m_ssl;
    // Once set it stays set, and send() and recv() then return 0 without touching the socket.
    bool m_gone = false;
    std::string m_received;
    std::string m_sinceLast;
};

// The plain text of a single value (numbers in decimal, booleans 0 and 1); the holder's own text
// form for lists and records.
std::string fieldText(const Poker::CHolder& holder, std::uint32_t version)
{
    if (const auto* value = dynamic_cast<const Poker::CVHolder<CStringUtf8>*>(&holder))
    {
        const CStringUtf8 text = holder.toString(version);
        // A holder that shows itself as "***" is recorded that way, and its real value stays out
        // of the recorded fields.
        if (text == CStringUtf8("***"))
            return "***";
        return printable(std::string(value->value().c_str(), value->value().size()));
    }
    if (const auto* value = dynamic_cast<const Poker::CVHolder<unsigned int>*>(&holder))
        return std::to_string(value->value());
    if (const auto* value = dynamic_cast<const Poker::CVHolder<int>*>(&holder))
        return std::to_string(value->value());
    if (const auto* value = dynamic_cast<const Poker::CVHolder<long long>*>(&holder))
        return std::to_string(value->value());
    if (const auto* value = dynamic_cast<const Poker::CVHolder<bool>*>(&holder))
        return value->value() ? "1" : "0";
    // Doubles have no case above, so they take the holder's own text form as lists and records do.
    const CStringUtf8 text = holder.toString(version);
    return std::string(text.c_str(), text.size());
}

// Builds the generic "Result" answer. `srcMsgId` carries the id of the request, which ties the
// answer to it.
std::unique_ptr<CMessage> makeResult(std::uint32_t requestId, const RoomResult& result)
{
    auto message = GameRoom::create("Result");
    message->uintHolder("srcMsgId").setValue(requestId);
    message->valueHolder<int>("resultCode").setValue(result.code);
    message->valueHolder<int>("resultCodeExt").setValue(result.extendedCode);
    message->valueHolder<CStringUtf8>("text").setValue(CStringUtf8(result.text.c_str(), result.text.size()));
    return message;
}

}  // namespace

// ---- records and rules ----

bool RoomMessage::hasField(const std::string& name) const
{
    // Tells a missing field from an empty one, which field() cannot do because it returns empty
    // text for both.
    return std::any_of(fields.begin(), fields.end(), [&](const auto& entry) { return entry.first == name; });
}

std::string RoomMessage::field(const std::string& name) const
{
    for (const auto& entry : fields)
        if (entry.first == name)
            return entry.second;
    return {};
}

// With server "a", connection 0, order 3 and id 7 this reads "a#0 #3 ClientPing id=7 at 12 ms".
std::string RoomMessage::summary() const
{
    return server + "#" + std::to_string(connection) + " #" + std::to_string(order) + " " + typeName +
           " id=" + std::to_string(id) + " at " + std::to_string(timeMs) + " ms";
}

// Compares with the recorded text, not with the typed value, so a boolean has to be asked for as
// "1" or "0". A missing field does not match even when `text` is empty.
RoomPredicate fieldIs(const std::string& name, const std::string& text)
{
    return [name, text](const RoomMessage& message)
    { return message.hasField(name) && message.field(name) == text; };
}

// Starts a rule that the other calls refine. An empty `match` accepts every message of the type,
// and a rule left without any answer swallows the message silently.
RoomRule RoomRule::on(std::string type, RoomPredicate match)
{
    RoomRule rule;
    rule.type = std::move(type);
    rule.match = std::move(match);
    return rule;
}

// Limits the rule to one server; with an empty name it applies to all of them.
RoomRule& RoomRule::at(std::string serverName)
{
    server = std::move(serverName);
    return *this;
}

// The builder runs on the room thread with the room's mutex held, so it must not call a method
// that locks; port() takes no lock. Returning null sends nothing, and a std::exception becomes a
// fault of the connection.
RoomRule& RoomRule::withReply(std::function<std::unique_ptr<CMessage>(const RoomMessage&)> builder)
{
    reply = std::move(builder);
    return *this;
}

// Sends the messages in the order returned, after the one from withReply(); null entries are
// skipped. The limits on what a builder may call are the same.
RoomRule& RoomRule::withReplies(
    std::function<std::vector<std::unique_ptr<CMessage>>(const RoomMessage&)> builder)
{
    replies = std::move(builder);
    return *this;
}

// The result goes out after the messages of the other two builders and carries the request's id.
RoomRule& RoomRule::withResult(RoomResult value)
{
    result = std::move(value);
    return *this;
}

RoomRule& RoomRule::once()
{
    times = 1;
    return *this;
}

// A positive count goes down with each match, 0 means used up and a negative count never runs out.
// After the last use the message falls through to later rules.
RoomRule& RoomRule::repeated(int count)
{
    times = count;
    return *this;
}

// Removes the answers, not the rule: it still matches and ends the search, so neither a later rule
// nor the "no answer" result replies.
RoomRule& RoomRule::never()
{
    reply = {};
    replies = {};
    result.reset();
    return *this;
}

// The delay counts from the arrival of the request, on the monotonic clock that a test can move by
// hand. Zero or less sends at once.
RoomRule& RoomRule::late(int millis)
{
    delayMs = millis;
    return *this;
}

// Answers wait for releaseHeld(). Holding wins over late(): a released answer goes out without the
// delay.
RoomRule& RoomRule::hold()
{
    held = true;
    return *this;
}

// ---- the room ----

struct GameRoom::Impl
{
    // One step of a connection's output. Steps run strictly in order, so an item that is not due
    // yet holds back everything behind it.
    struct Outgoing
    {
        enum class Kind
        {
            Message,
            Bytes,
            Close,
            Reset,
        };
        Kind kind = Kind::Message;
        std::unique_ptr<CMessage> message;
        std::string bytes;
        int pauseMs = 0;  // real time before the item, once it is at the front
        // write() sets this when the item reaches the front; until then `notBefore` has no
        // meaning.
        bool started = false;
        SteadyClock::time_point notBefore;
        // Late answers: due at this time of the monotonic clock of base/clock.h.
        bool onClock = false;
        std::int64_t dueMs = 0;
        // Bytes of a frame: on a WebSocket server they wait for the upgrade.
        bool framed = false;

        // Due now; `now` is the real time, the clock is read here.
        bool due(SteadyClock::time_point now) const
        {
            if (onClock)
                return zad::base::clock::monotonicMs() >= dueMs;
            // An item whose pause has not begun counts as due. That makes the room ask for
            // POLLOUT, so that write() runs and starts the pause.
            return !started || notBefore <= now;
        }
    };

    // The state of one accepted socket, used with the mutex held. Closing it clears `open` but
    // keeps the object until the end of the pass.
    struct Connection
    {
        // Position in the server's `records`, not in `live`, which shrinks as connections end.
        std::size_t index = 0;
        int fd = -1;
        SSL* ssl = nullptr;
        bool handshaking = false;
        std::unique_ptr<RoomSocket> socket;
        std::unique_ptr<Poker::IDistiler> distiler;
        std::deque<Outgoing> out;
        // The unsent rest of a Bytes item. It bypasses the framer and goes out before anything
        // else, so no frame can land in the middle of it.
        std::string pendingBytes;
        bool open = true;
    };

    struct Server
    {
        RoomServerOptions options;
        int listener = -1;
        // Read without the lock (port()); a restart listens again on the same one.
        std::atomic<unsigned short> port{0};
        // How many of the next connections are reset as soon as they are accepted.
        int resetAccepts = 0;
        bool holdReading = false;
        bool holdUpgrade = false;
        SSL_CTX* context = nullptr;
        // Held by pointer because the room thread keeps raw Connection pointers over a pass in
        // which accept() may grow the vector.
        std::vector<std::unique_ptr<Connection>> live;
        // Grows with each recorded connection and is never shortened, so that an index stays valid
        // after the connection has ended.
        std::vector<RoomConnection> records;
    };

    // Names the connection by server and index rather than by pointer, since it may be gone when
    // the answer is released.
    struct HeldAnswer
    {
        std::string server;
        std::size_t connection = 0;
        std::unique_ptr<CMessage> message;
    };

    // Guards the shared state below, apart from the server ports and the list of servers itself,
    // which port() reads without it.
    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    std::vector<std::unique_ptr<Server>> servers;
    // The newest messages, with whether a wait has taken each; `received` counts all that came.
    std::deque<RoomMessage> messages;
    // Runs parallel to `messages`: both grow and shrink together, and index i means the same
    // message in each.
    std::deque<bool> taken;
    // Numbers the messages. It keeps counting when old ones are trimmed, so an order number is not
    // reused.
    std::size_t receivedCount = 0;
    RoomRecordLimits limits;
    std::vector<RoomRule> rules;  // the test's, then the defaults
    // How many rules at the end of `rules` are the room's own; addRule() inserts just before them.
    std::size_t defaultRules = 0;
    std::vector<HeldAnswer> held;
    std::int64_t startedMs = zad::base::clock::monotonicMs();
    std::size_t clockListener = 0;
    bool stopping = false;
    // A pipe that interrupts poll(): [0] is read by the room thread, [1] is written by poke().
    int wake[2] = {-1, -1};
    std::thread thread;

    Server& server(const std::string& name) const
    {
        for (const auto& entry : servers)
            if (entry->options.name == name)
                return *entry;
        throw std::invalid_argument("game room: no server named \"" + name + "\"");
    }

    // A full pipe makes the write fail, which does no harm: the unread bytes in it wake the poll
    // anyway.
    void poke() const
    {
        const char byte = 1;
        [[maybe_unused]] const ssize_t written = ::write(wake[1], &byte, 1);
    }

    // Uses the known port if there is one, searches a range for WebSocket, and otherwise lets the
    // kernel choose. It throws std::runtime_error when no port could be bound.
    void listen(Server& entry)
    {
        if (entry.port != 0)
            entry.listener = bindLoopback(entry.port);
        else if (entry.options.framing == RoomFraming::WebSocket)
        {
            // The client speaks WebSocket to ports below 10000.
            const unsigned start = 3000 + static_cast<unsigned>(::getpid() % 5000);
            // The process id spreads parallel test runs over the range. For id 12345 the start is
            // 3000 + 2345 = 5345, so the tries are 7345, 7352 and so on up to 9998, then 2006. As
            // 7 and 7999 share no factor, no port is tried twice.
            for (unsigned attempt = 0; attempt < 2000 && entry.listener < 0; ++attempt)
                entry.listener =
                    bindLoopback(static_cast<unsigned short>(2000 + (start + attempt * 7) % 7999));
        }
        else
            entry.listener = bindLoopback(0);
        if (entry.listener >= 0)
            setReceiveBuffer(entry.listener, entry.options.receiveBufferSize);
        if (entry.listener < 0)
            throw std::runtime_error("game room: cannot listen for \"" + entry.options.name + "\" on port " +
                                     std::to_string(entry.port.load()));
        // Remembers the port actually bound, which makes a later restart() come back on the same
        // one.
        entry.port = portOf(entry.listener);
    }

    // Does nothing the second time. TLS is ended before the descriptor is closed because its
    // shutdown still writes to it. The record stays, marked as closed.
    void closeConnection(Server& entry, Connection& connection, bool withReset)
    {
        if (!connection.open)
            return;
        if (connection.ssl != nullptr)
        {
            // Sends the TLS closing alert, which makes no sense for a reset or before the
            // handshake is complete.
            if (!withReset && !connection.handshaking)
                SSL_shutdown(connection.ssl);
            // The RoomSocket still holds this pointer, so nothing may read from or write to the
            // connection afterwards; the loops test `open` for that reason.
            SSL_free(connection.ssl);
            connection.ssl = nullptr;
        }
        if (withReset)
            resetAndClose(connection.fd);
        else
            ::close(connection.fd);
        connection.fd = -1;
        connection.open = false;
        entry.records[connection.index].open = false;
    }

    // Ends the connections and the listener but keeps the records, the port and the hold flags, so
    // a restarted server goes on with them. Call it with the mutex held, or after the room thread
    // has ended.
    void stopServer(Server& entry)
    {
        for (auto& connection : entry.live) closeConnection(entry, *connection, false);
        entry.live.clear();
        closeListener(entry);
    }

    // Stops listening at once: a socket closed while the room thread polls it would go on taking
    // connections until that poll returns.
    static void closeListener(Server& entry)
    {
        if (entry.listener >= 0)
        {
            ::shutdown(entry.listener, SHUT_RDWR);
            ::close(entry.listener);
        }
        // run() compares this with the descriptor it polled and so skips a listener that was
        // closed in the meantime.
        entry.listener = -1;
    }

    // Throws when no open connection takes the item.
    void queue(Server& entry, int connection, Outgoing item)
    {
        bool queued = false;
        for (auto& live : entry.live)
        {
            // A negative number addresses every open connection. One still in its TLS handshake
            // counts too, and its items wait until that is done.
            if (!live->open || (connection >= 0 && live->index != static_cast<std::size_t>(connection)))
                continue;
            // Each connection gets its own copy with a clone of the message. `started` and
            // `notBefore` are left out so that each pause runs separately; any other field added
            // to Outgoing must be copied here as well.
            Outgoing copy;
            copy.kind = item.kind;
            copy.bytes = item.bytes;
            copy.pauseMs = item.pauseMs;
            copy.onClock = item.onClock;
            copy.dueMs = item.dueMs;
            copy.framed = item.framed;
            if (item.message)
                copy.message = item.message->clone();
            live->out.push_back(std::move(copy));
            queued = true;
        }
        poke();
        // The room's connections and what it last received say why there is none.
        if (!queued)
            throw std::invalid_argument(failureText(
                "game room: no open connection" +
                (connection >= 0 ? " #" + std::to_string(connection) : std::string()) + " on \"" +
                entry.options.name + "\""));
    }

    // Takes at most 64 connections per pass; the rest stay in the listen queue for the next one.
    void accept(Server& entry)
    {
        for (int round = 0; round < 64; ++round)
        {
            const int fd = ::accept(entry.listener, nullptr, nullptr);
            if (fd < 0)
                return;
            // A connection reset here leaves no record, so waitForConnections() does not count it.
            if (entry.resetAccepts > 0)
            {
                --entry.resetAccepts;
                resetAndClose(fd);
                continue;
            }
            setNonBlocking(fd);
            // Sends small frames without waiting to merge them, which keeps the pieces and pauses
            // of sendRaw() from being joined by Nagle's algorithm.
            const int on = 1;
            ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
            auto connection = std::make_unique<Connection>();
            // The next free place in `records`; the record pushed at the end of this round has to
            // land exactly there.
            connection->index = entry.records.size();
            connection->fd = fd;
            if (entry.options.tls)
            {
                connection->ssl = SSL_new(entry.context);
                SSL_set_fd(connection->ssl, fd);
                connection->handshaking = true;
            }
            connection->socket = std::make_unique<RoomSocket>(fd, connection->ssl);
            if (entry.options.framing == RoomFraming::WebSocket)
                connection->distiler = std::make_unique<Poker::CWSFrameDistiler>(
                    Poker::CWSFrameDistiler::Server, std::make_unique<Poker::CRawDistiler>(), CStringUtf8());
            else
                connection->distiler = std::make_unique<Poker::CRawDistiler>();
            connection->distiler->setProtocolVersion(entry.options.protocolVersion);
            // Queued before the connection becomes visible to anyone else, so the version goes out
            // ahead of any answer or pushed message.
            if (entry.options.announceVersion)
            {
                Outgoing announce;
                announce.message = create("ServerVersion");
                setField(*announce.message, "version", entry.options.versionText);
                announce.message->uintHolder("protocolVersion").setValue(entry.options.protocolVersion);
                connection->out.push_back(std::move(announce));
            }
            RoomConnection record;
            record.server = entry.options.name;
            record.index = connection->index;
            entry.records.push_back(record);
            entry.live.push_back(std::move(connection));
        }
    }

    // Turns a decoded message into its record, then looks for an answer. The field texts and the
    // id are read before the message is moved into shared ownership.
    void record(Server& entry, Connection& connection, std::unique_ptr<CMessage> message)
    {
        RoomMessage received;
        received.server = entry.options.name;
        received.connection = connection.index;
        received.order = receivedCount++;
        // Milliseconds since the room was built, on the clock that also times late answers;
        // answer() adds the start back.
        received.timeMs = zad::base::clock::monotonicMs() - startedMs;
        received.type = message->type();
        received.typeName =
            std::string(message->descriptor().name().c_str(), message->descriptor().name().size());
        received.id = message->id();
        const auto& fields = message->descriptor().fields();
        const std::uint32_t version = entry.options.protocolVersion;
        for (std::size_t i = 0; i < fields.size() && i < message->holderCount(); ++i)
        {
            const Poker::CHolder& holder = message->holder(i);
            // A field that is not part of this server's protocol version is left out, so
            // hasField() is false for it.
            if (!holder.travels(version))
                continue;
            received.fields.emplace_back(fields[i]->name(), fieldText(holder, version));
        }
        // All bytes read since the previous message. For the first message on a WebSocket server
        // this includes the upgrade request.
        received.raw = connection.socket->takeSinceLast();
        received.message = std::shared_ptr<const CMessage>(std::move(message));
        messages.push_back(received);
        taken.push_back(false);
        // The answer is built before trimming, because it uses a reference into `messages` and a
        // small limit could remove this very entry.
        answer(entry, connection, messages.back());
        trimMessages();
    }

    // Drops the oldest messages, taken or not. A wait can no longer find what was dropped.
    void trimMessages()
    {
        while (messages.size() > limits.messages)
        {
            messages.pop_front();
            taken.pop_front();
        }
    }

    // Keeps the newest bytes: with a limit of 10 and 25 received, the first 15 go.
    void trimReceived(RoomConnection& info) const
    {
        if (info.received.size() > limits.bytes)
            info.received.erase(0, info.received.size() - limits.bytes);
    }

    // The first rule that fits decides alone, in list order. Its answers are held, delayed or
    // queued on the connection the request came from.
    void answer(Server& entry, Connection& connection, const RoomMessage& request)
    {
        const std::int64_t arrivedMs = startedMs + request.timeMs;
        for (auto& rule : rules)
        {
            // The rule's own predicate is tested last, so it sees only messages of the right
            // server and type.
            if (rule.times == 0 || (!rule.server.empty() && rule.server != entry.options.name) ||
                rule.type != request.typeName || (rule.match && !rule.match(request)))
                continue;
            // Counted before the builders run, so a rule whose builder throws has still used up
            // one turn.
            if (rule.times > 0)
                --rule.times;
            std::vector<std::unique_ptr<CMessage>> answers;
            try
            {
                if (rule.reply)
                    if (auto reply = rule.reply(request))
                        answers.push_back(std::move(reply));
                if (rule.replies)
                    for (auto& each : rule.replies(request))
                        if (each)
                            answers.push_back(std::move(each));
                if (rule.result)
                    answers.push_back(makeResult(request.id, *rule.result));
            }
            catch (const std::exception& error)
            {
                // Answers built before the exception are still sent; the ones after it are lost,
                // among them the rule's result.
                entry.records[connection.index].faults.push_back(std::string("rule for ") + rule.type +
                                                                 " failed: " + error.what());
            }
            for (auto& message : answers)
            {
                if (rule.held)
                {
                    held.push_back({entry.options.name, connection.index, std::move(message)});
                    continue;
                }
                Outgoing item;
                item.message = std::move(message);
                if (rule.delayMs > 0)
                {
                    item.onClock = true;
                    // A request that arrived at 500 with a delay of 200 is due at 700, however
                    // long the rule took.
                    item.dueMs = arrivedMs + rule.delayMs;
                }
                connection.out.push_back(std::move(item));
            }
            // Leaves even when the rule produced nothing, which is how a rule keeps a message
            // unanswered on purpose.
            return;
        }
        if (entry.options.answerUnmatched)
        {
            Outgoing item;
            item.message = makeResult(request.id, RoomResult{1, -1, "no answer for " + request.typeName});
            connection.out.push_back(std::move(item));
        }
    }

    // Called again on each pass until SSL_accept completes; while it still wants data or room to
    // write, `handshaking` stays set. Any other failure is recorded and closes the connection.
    void handshake(Server& entry, Connection& connection)
    {
        const int result = SSL_accept(connection.ssl);
        if (result == 1)
        {
            connection.handshaking = false;
            auto& record = entry.records[connection.index];
            if (const char* name = SSL_get_servername(connection.ssl, TLSEXT_NAMETYPE_host_name))
                record.serverName = name;
            // Returns a reference of its own, which has to be freed here; the name has been copied
            // by then.
            if (X509* peer = SSL_get_peer_certificate(connection.ssl))
            {
                record.clientCommonName = commonNameOf(peer);
                X509_free(peer);
            }
            return;
        }
        const int error = SSL_get_error(connection.ssl, result);
        if (error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE)
            return;
        // The reason is read before the queue is cleared, because clearing would lose it.
        char text[256] = {};
        ERR_error_string_n(ERR_peek_last_error(), text, sizeof text);
        ERR_clear_error();
        entry.records[connection.index].faults.push_back(std::string("TLS handshake failed: ") + text);
        closeConnection(entry, connection, false);
    }

    // Reads the path of the upgrade request before the framer answers it; false when the
    // connection was closed for a wrong path.
    bool checkUpgradePath(Server& entry, Connection& connection)
    {
        // Runs its check once per connection: a stored path marks it as done. It also returns true
        // while the first line is incomplete, and a later pass tries again.
        auto& info = entry.records[connection.index];
        if (entry.options.framing != RoomFraming::WebSocket || !info.upgradePath.empty())
            return true;
        // Peeking leaves the request in the socket for the framer, which has to read it whole to
        // answer the upgrade.
        const std::string head = connection.socket->peek(4096);
        const std::size_t lineEnd = head.find("\r\n");
        if (lineEnd == std::string::npos)
            return true;
        const std::string line = head.substr(0, lineEnd);
        const std::size_t first = line.find(' ');
        const std::size_t second = first == std::string::npos ? first : line.find(' ', first + 1);
        // For "GET /ws HTTP/1.1" the spaces are at 3 and 7, which gives the 3 characters "/ws". A
        // line without two spaces is kept whole, so that the fault shows it.
        info.upgradePath = second == std::string::npos ? line : line.substr(first + 1, second - first - 1);
        if (info.upgradePath == entry.options.wsPath)
            return true;
        info.faults.push_back("upgrade path \"" + printable(info.upgradePath) + "\", expected \"" +
                              entry.options.wsPath + "\"");
        // Take the request first: closing with unread bytes would reset the connection.
        std::string request(head.size(), '\0');
        connection.socket->recv(request.data(), static_cast<std::uint32_t>(request.size()));
        info.received += connection.socket->takeReceived();
        trimReceived(info);
        closeConnection(entry, connection, false);
        return false;
    }

    // Decodes messages until the framer has no complete one, within the bound per pass. This is
    // also where the end of a connection is noticed and recorded.
    void read(Server& entry, Connection& connection)
    {
        auto& info = entry.records[connection.index];
        if (!checkUpgradePath(entry, connection))
            return;
        for (std::size_t round = 0; round < kReadsPerPass && connection.open; ++round)
        {
            std::unique_ptr<CMessage> message;
            try
            {
                // Gives null when no whole message is there yet. Lost framing ends the connection,
                // while any other std::exception costs just one message.
                message = connection.distiler->read(*connection.socket, nullptr);
            }
            catch (const Poker::EFramingLost& error)
            {
                info.received += connection.socket->takeReceived();
                trimReceived(info);
                info.faults.push_back(std::string("framing lost: ") + error.what());
                closeConnection(entry, connection, false);
                break;
            }
            catch (const std::exception& error)
            {
                // The framer dropped the message and reads on from the next one.
                info.faults.push_back(std::string("bad message: ") + error.what());
                // Forgets the bytes of the dropped message, so that they do not show up in the raw
                // bytes of the next one.
                connection.socket->takeSinceLast();
            }
            info.received += connection.socket->takeReceived();
            trimReceived(info);
            if (message)
                record(entry, connection, std::move(message));
            else if (connection.distiler->isClosed() || connection.socket->gone())
            {
                // True when the socket itself ended or failed, false when just the framer reports
                // the end.
                info.peerClosed = connection.socket->gone();
                // Raw frames: what came since the last message is the start of one never finished.
                const std::string unfinished = connection.socket->takeSinceLast();
                if (entry.options.framing == RoomFraming::Raw && !unfinished.empty())
                    info.faults.push_back("ended with " + std::to_string(unfinished.size()) +
                                          " bytes of an unfinished message");
                closeConnection(entry, connection, false);
            }
            else
                break;
        }
    }

    // Sends as much as is due and the socket will take, in a fixed order: the rest of raw bytes,
    // then what the framer has buffered, then the next item. A lost connection is not closed here;
    // read() does that.
    void write(Server& entry, Connection& connection, SteadyClock::time_point now)
    {
        for (std::size_t round = 0; round < kReadsPerPass && connection.open; ++round)
        {
            if (!connection.pendingBytes.empty())
            {
                const auto sent =
                    connection.socket->send(connection.pendingBytes.data(),
                                            static_cast<std::uint32_t>(connection.pendingBytes.size()));
                // Drops what was sent. If a rest remains the socket is full, and the next POLLOUT
                // continues from there.
                connection.pendingBytes.erase(0, sent);
                if (!connection.pendingBytes.empty())
                    return;
            }
            try
            {
                // The framer's earlier output has to be out before a Bytes item may follow, or raw
                // bytes would cut into a frame.
                if (connection.distiler->hasPendingWrite())
                {
                    connection.distiler->flush(*connection.socket);
                    if (connection.distiler->hasPendingWrite())
                        return;
                }
                if (connection.out.empty())
                    return;
                Outgoing& front = connection.out.front();
                if (!front.onClock && !front.started)
                {
                    // The pause counts from the moment the item reaches the front, so successive
                    // pauses add up instead of running side by side.
                    front.started = true;
                    front.notBefore = now + std::chrono::milliseconds(front.pauseMs);
                }
                if (!front.due(now))
                    return;
                // Waiting here also holds back the items behind it, which keeps the order.
                if (front.framed && !upgraded(connection))
                    return;
                switch (front.kind)
                {
                    case Outgoing::Kind::Message:
                        connection.distiler->send(*connection.socket, *front.message);
                        break;
                    case Outgoing::Kind::Bytes:
                        // Sent by the next round of the loop, not here.
                        connection.pendingBytes = std::move(front.bytes);
                        break;
                    case Outgoing::Kind::Close:
                        // Everything queued earlier has been handed to the socket by now. The rest
                        // of the queue is dropped with the connection.
                        closeConnection(entry, connection, false);
                        return;
                    case Outgoing::Kind::Reset:
                        closeConnection(entry, connection, true);
                        return;
                }
                // Removed only after the step succeeded; `front` must not be used past this line.
                connection.out.pop_front();
            }
            catch (const std::exception& error)
            {
                entry.records[connection.index].faults.push_back(std::string("send failed: ") + error.what());
                // Gives up the whole queue after one failure, so the fault is recorded once and
                // not again on each pass. The connection stays open.
                connection.out.clear();
                return;
            }
        }
    }

    // Has to agree with the checks in write(). Asking for POLLOUT when write() would send nothing
    // makes poll return at once, over and over.
    bool wantsWrite(const Connection& connection) const
    {
        return !connection.pendingBytes.empty() || connection.distiler->hasPendingWrite() ||
               (!connection.out.empty() && connection.out.front().due(SteadyClock::now()) &&
                (!connection.out.front().framed || upgraded(connection)));
    }

    // The upgrade request waits for resumeUpgrade(): the connection is not read (its path is
    // peeked at).
    static bool stalled(const Server& entry, const Connection& connection)
    {
        // The TLS handshake is let through, since the upgrade request comes after it. A raw
        // connection counts as upgraded and so is never stalled.
        return entry.holdUpgrade && !connection.handshaking && !upgraded(connection);
    }

    // Raw framing, or the WebSocket upgrade has been answered.
    static bool upgraded(const Connection& connection)
    {
        const auto* ws = dynamic_cast<const Poker::CWSFrameDistiler*>(connection.distiler.get());
        // Compares by order, so the modes after Open count as upgraded too.
        return ws == nullptr || ws->mode() >= Poker::CWSFrameDistiler::Open;
    }

    // How long poll may sleep: until the first queued item is due, at most 100 ms. Items due on
    // the monotonic clock of base/clock.h count too; a ManualClock wakes the room when it moves.
    int pollTimeout() const
    {
        const auto now = SteadyClock::now();
        std::int64_t wait = 100;
        for (const auto& entry : servers)
            for (const auto& connection : entry->live)
            {
                if (!connection->open || connection->out.empty())
                    continue;
                // Items due now wait for POLLOUT; an item waiting for the upgrade for POLLIN.
                const Outgoing& front = connection->out.front();
                // An item due now would make the timeout zero; POLLOUT already wakes the room as
                // soon as it can be sent.
                if (front.due(now) || (front.framed && !upgraded(*connection)))
                    continue;
                // In the real-time branch the conversion cuts off fractions, so 2.7 ms left
                // becomes 2 and the added 1 makes poll sleep 3, not wake early. Clock items are
                // whole milliseconds and need no such step.
                if (front.onClock)
                    wait = std::min(wait, front.dueMs - zad::base::clock::monotonicMs());
                else
                    wait = std::min<std::int64_t>(
                        wait,
                        std::chrono::duration_cast<std::chrono::milliseconds>(front.notBefore - now).count() +
                            1);
            }
        // The clock may have moved on since due() was asked. A negative timeout would make poll
        // wait without end.
        return static_cast<int>(std::max<std::int64_t>(wait, 0));
    }

    // True when no open connection has anything queued or half sent, and so also when there is
    // none. Answers kept by hold() are not counted, late ones are.
    bool quiet(const Server& entry) const
    {
        for (const auto& connection : entry.live)
            if (connection->open && (!connection->out.empty() || !connection->pendingBytes.empty() ||
                                     connection->distiler->hasPendingWrite()))
                return false;
        return true;
    }

    // The room thread. Each pass lists the descriptors under the lock, polls without it, then
    // takes it again to accept, shake hands, read and write. Test calls therefore get in while it
    // sleeps.
    void run()
    {
        std::vector<pollfd> fds;
        // Parallel to `fds`. Two nulls stand for the wake pipe and a null connection for a
        // listener.
        std::vector<std::pair<Server*, Connection*>> owners;
        for (;;)
        {
            int timeout = 100;
            {
                std::lock_guard<std::mutex> lock(mutex);
                if (stopping)
                    return;
                fds.clear();
                owners.clear();
                fds.push_back({wake[0], POLLIN, 0});
                owners.emplace_back(nullptr, nullptr);
                for (auto& entry : servers)
                {
                    if (entry->listener >= 0)
                    {
                        fds.push_back({entry->listener, POLLIN, 0});
                        owners.emplace_back(entry.get(), nullptr);
                    }
                    for (auto& connection : entry->live)
                    {
                        if (!connection->open)
                            continue;
                        // With no events asked for, the connection is still listed, and poll
                        // reports errors and hang-ups for it.
                        short events = 0;
                        if (!entry->holdReading && !stalled(*entry, *connection))
                            events |= POLLIN;
                        if (connection->handshaking ? !entry->holdReading : wantsWrite(*connection))
                            events |= POLLOUT;
                        fds.push_back({connection->fd, events, 0});
                        owners.emplace_back(entry.get(), connection.get());
                    }
                }
                timeout = pollTimeout();
            }
            ::poll(fds.data(), fds.size(), timeout);

            // The test may have closed, restarted or queued things during the sleep, so each
            // pointer collected above is looked up again before it is used.
            std::lock_guard<std::mutex> lock(mutex);
            if (stopping)
                return;
            if (fds[0].revents & POLLIN)
            {
                char drain[256];
                // Empties the pipe, so that many pokes cost one pass; a byte left in it would wake
                // the next poll at once.
                while (::read(wake[0], drain, sizeof drain) > 0)
                {
                }
            }
            const auto now = SteadyClock::now();
            // Starts at 1 because entry 0 is the wake pipe.
            for (std::size_t i = 1; i < fds.size(); ++i)
            {
                Server* entry = owners[i].first;
                Connection* connection = owners[i].second;
                // The test may have stopped the server meanwhile.
                if (std::none_of(servers.begin(), servers.end(),
                                 [&](const auto& s) { return s.get() == entry; }))
                    continue;
                if (connection == nullptr)
                {
                    // A restart may have put another listener in place of the polled one, in which
                    // case the event belongs to the old one.
                    if (entry->listener == fds[i].fd && (fds[i].revents & POLLIN))
                        accept(*entry);
                    continue;
                }
                // Compares addresses without following the pointer, since stopServer() may have
                // destroyed the connection.
                if (std::none_of(entry->live.begin(), entry->live.end(),
                                 [&](const auto& c) { return c.get() == connection; }) ||
                    !connection->open)
                    continue;
                if (connection->handshaking)
                {
                    if (entry->holdReading)
                        continue;
                    handshake(*entry, *connection);
                    // A finished handshake goes straight on to reading, as the client's first data
                    // may already sit inside the TLS layer, where poll cannot see it.
                    if (connection->handshaking || !connection->open)
                        continue;
                }
                // Reading does not depend on `revents`: the TLS layer or the framer may hold bytes
                // already taken from the socket. Held reading does not stop the writing below.
                if (!entry->holdReading)
                {
                    if (stalled(*entry, *connection))
                        checkUpgradePath(*entry, *connection);  // the request stays unanswered
                    else
                        read(*entry, *connection);
                }
                if (connection->open)
                    write(*entry, *connection, now);
            }
            // Connections accepted in this pass may have something to send at once.
            for (auto& entry : servers)
            {
                for (auto& connection : entry->live)
                    if (connection->open && !connection->handshaking)
                        write(*entry, *connection, now);
                // Closed connections are erased only now, when the loops that use them are over.
                entry->live.erase(std::remove_if(entry->live.begin(), entry->live.end(),
                                                 [](const auto& c) { return !c->open; }),
                                  entry->live.end());
            }
            // Signals after each pass, whether or not anything changed; the waiting calls test
            // their own condition again.
            changed.notify_all();
        }
    }

    // Describes the state of the room for a failed test. The caller must hold the mutex, as for
    // lastMessages(), which is the unlocked form of lastMessagesText().
    std::string failureText(const std::string& what) const
    {
        std::string text = what + "\nconnections:";
        for (const auto& entry : servers)
            for (const auto& record : entry->records)
            {
                text += "\n  " + record.server + "#" + std::to_string(record.index) +
                        (record.open ? " open" : record.peerClosed ? " closed by the client" : " closed") + ", " +
                        std::to_string(record.received.size()) +
                        " bytes";
                for (const auto& fault : record.faults) text += "; " + fault;
            }
        return text + "\nlast messages:" + lastMessages(5);
    }

    std::string lastMessages(std::size_t count) const
    {
        std::string text;
        // With 8 messages and a count of 5 it starts at index 3; with fewer than asked for it
        // shows all.
        const std::size_t first = messages.size() > count ? messages.size() - count : 0;
        for (std::size_t i = first; i < messages.size(); ++i) text += "\n  " + messages[i].summary();
        if (messages.empty())
            text += " none";
        return text;
    }

    // The first message not yet taken that matches, or messages.size().
    std::size_t find(const std::string& serverName, const std::string& type, const RoomPredicate& match) const
    {
        // Goes from old to new, so repeated waits take matching messages in the order they came.
        // The index holds only until the mutex is released.
        for (std::size_t i = 0; i < messages.size(); ++i)
        {
            const RoomMessage& message = messages[i];
            if (taken[i] || (!serverName.empty() && message.server != serverName) || message.typeName != type)
                continue;
            if (!match || match(message))
                return i;
        }
        return messages.size();
    }
};

// Opens all listeners before it returns, so a client may connect at once and ports are known.
// SIGPIPE is ignored for the whole process, since a TLS write cannot ask for that per call.
GameRoom::GameRoom(std::vector<RoomServerOptions> servers) : m_impl(std::make_unique<Impl>())
{
    ::signal(SIGPIPE, SIG_IGN);
    if (::pipe(m_impl->wake) != 0)
        throw std::runtime_error("game room: pipe() failed");
    // The read end must not block or draining would hang the room thread; the write end must not
    // block or poke() could hang on a full pipe.
    setNonBlocking(m_impl->wake[0]);
    setNonBlocking(m_impl->wake[1]);
    try
    {
        for (auto& options : servers)
        {
            auto entry = std::make_unique<Impl::Server>();
            entry->options = std::move(options);
            entry->port = entry->options.port;
            if (entry->options.tls)
                entry->context = makeServerContext(entry->options);
            m_impl->listen(*entry);
            m_impl->servers.push_back(std::move(entry));
        }
    }
    catch (...)
    {
        // The destructor does not run for a constructor that throws, so the servers already in the
        // list are stopped here.
        for (auto& entry : m_impl->servers)
        {
            m_impl->stopServer(*entry);
            SSL_CTX_free(entry->context);
        }
        ::close(m_impl->wake[0]);
        ::close(m_impl->wake[1]);
        throw;
    }
    // Pings are answered without a rule of the test's. A rule added later for the same type stands
    // before this one and wins.
    m_impl->rules.push_back(RoomRule::on("ClientPing").withResult({0, -1, ""}));
    m_impl->defaultRules = 1;
    // Started once the list of servers is complete, which is what lets port() read that list
    // without the lock.
    m_impl->thread = std::thread([this] { m_impl->run(); });
    // A hand-moved clock wakes the room, so that answers due on it go out at once.
    Impl* impl = m_impl.get();
    m_impl->clockListener = ManualClock::addListener([impl] { impl->poke(); });
}

// The lock is released before the join, because the thread needs it to see `stopping`. After the
// join nothing else serves the sockets, and they are closed without it.
GameRoom::~GameRoom()
{
    {
        std::lock_guard<std::mutex> lock(m_impl->mutex);
        m_impl->stopping = true;
    }
    m_impl->poke();
    m_impl->thread.join();
    // Has to come before the pipe is closed, as the listener writes to it and uses the Impl.
    ManualClock::removeListener(m_impl->clockListener);
    for (auto& entry : m_impl->servers)
    {
        m_impl->stopServer(*entry);
        SSL_CTX_free(entry->context);
    }
    ::close(m_impl->wake[0]);
    ::close(m_impl->wake[1]);
}

unsigned short GameRoom::port(const std::string& server) const
{
    // No lock: a rule may hold a lock of its program's while the program asks for a port under
    // that lock. The list of servers is fixed once the room is built.
    return m_impl->server(server).port.load();
}

// Drops the connections and listens again on the same port. Records, rules and hold flags stay as
// they were, and new connections continue the numbering.
void GameRoom::restart(const std::string& server)
{
    {
        std::lock_guard<std::mutex> lock(m_impl->mutex);
        m_impl->stopServer(m_impl->server(server));
        m_impl->poke();
    }
    // The old listener is gone only once the room thread's poll has let it go.
    const auto deadline = SteadyClock::now() + std::chrono::seconds(5);
    for (;;)
    {
        {
            // Taken anew for each try: between tries the room thread needs the mutex to finish its
            // pass and let go of the old listener. After five seconds the bind error reaches the
            // caller.
            std::lock_guard<std::mutex> lock(m_impl->mutex);
            Impl::Server& entry = m_impl->server(server);
            try
            {
                m_impl->listen(entry);
                m_impl->poke();
                return;
            }
            catch (const std::runtime_error&)
            {
                if (SteadyClock::now() > deadline)
                    throw;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// Closes the listener only. Existing connections go on, and new ones are refused until restart().
void GameRoom::refuse(const std::string& server)
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    m_impl->closeListener(m_impl->server(server));
    m_impl->poke();
}

// Replaces what was left of an earlier count, so 0 ends the resets. No wake-up is needed, as the
// number is read when a connection is accepted.
void GameRoom::resetOnAccept(const std::string& server, int count)
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    m_impl->server(server).resetAccepts = count;
}

// Looks the type up by name and throws for an unknown one, so a misspelt name fails at the call.
// It uses no state of a room.
std::unique_ptr<CMessage> GameRoom::create(const std::string& typeName)
{
    const auto* descriptor =
        CMessageFactory::instance().findDescriptor(CStringUtf8(typeName.c_str(), typeName.size()));
    if (descriptor == nullptr)
        throw std::invalid_argument("game room: no message type \"" + typeName + "\" in the catalogue");
    return CMessageFactory::instance().createMessage(nullptr, descriptor->type());
}

// Converts the text to the type of the field's holder. The text is checked before the value is
// stored, so a bad one throws and leaves the field as it was.
void GameRoom::setField(CMessage& message, const std::string& name, const std::string& text)
{
    const std::size_t index = message.descriptor().fieldIndex(name.c_str());
    Poker::CHolder& holder = message.holder(index);
    const auto bad = [&](const char* what)
    { return std::invalid_argument("game room: \"" + printable(text) + "\" is not " + what + " for " + name); };
    // Whole decimal text within [low, high]; no silent narrowing.
    const auto number = [&](long long low, long long high) -> long long
    {
        long long value = 0;
        const char* end = text.data() + text.size();
        // from_chars takes no leading blank or plus sign, and the test of `used` refuses a tail,
        // so "12a" fails rather than giving 12.
        const auto [used, error] = std::from_chars(text.data(), end, value, 10);
        if (error != std::errc() || used != end || text.empty())
            throw bad("a number");
        // For an unsigned int field 4294967295 passes, while 4294967296 and -1 are refused.
        if (value < low || value > high)
            throw bad("in the field's range");
        return value;
    };
    if (auto* value = dynamic_cast<Poker::CVHolder<CStringUtf8>*>(&holder))
        value->setValue(CStringUtf8(text.c_str(), text.size()));
    else if (auto* value = dynamic_cast<Poker::CVHolder<unsigned int>*>(&holder))
        value->setValue(static_cast<unsigned int>(number(0, std::numeric_limits<unsigned int>::max())));
    else if (auto* value = dynamic_cast<Poker::CVHolder<int>*>(&holder))
        value->setValue(static_cast<int>(
            number(std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));
    else if (auto* value = dynamic_cast<Poker::CVHolder<long long>*>(&holder))
        value->setValue(number(std::numeric_limits<long long>::min(), std::numeric_limits<long long>::max()));
    else if (auto* value = dynamic_cast<Poker::CVHolder<bool>*>(&holder))
    {
        if (text != "0" && text != "1" && text != "true" && text != "false")
            throw bad("a boolean");
        value->setValue(text == "1" || text == "true");
    }
    else if (auto* value = dynamic_cast<Poker::CVHolder<double>*>(&holder))
    {
        double number = 0;
        const char* end = text.data() + text.size();
        const auto [used, error] = std::from_chars(text.data(), end, number);
        if (error != std::errc() || used != end || text.empty())
            throw bad("a number");
        value->setValue(number);
    }
    else
        throw std::invalid_argument("game room: field " + name + " is not a single value");
}

// Encodes the message with a framer of its own, so no connection's state is touched. The result is
// a complete raw frame.
std::string GameRoom::rawFrame(const CMessage& message, std::uint32_t version)
{
    Poker::CRawDistiler framer;
    framer.setProtocolVersion(version);
    framer.write(message);
    const auto& buffer = framer.writeBuffer();
    return std::string(reinterpret_cast<const char*>(buffer.readPtr()), buffer.unreadSize());
}

// Queues the message and returns before it is sent; waitSent() waits for that. A negative
// `connection` addresses all open ones, each with its own clone.
void GameRoom::push(const std::string& server, std::unique_ptr<CMessage> message, int connection)
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    Impl::Outgoing item;
    item.message = std::move(message);
    m_impl->queue(m_impl->server(server), connection, std::move(item));
}

// Joins the frames into one item, so that they are offered to the socket in a single write and the
// client can receive several messages in one read.
void GameRoom::pushPacked(const std::string& server, std::vector<std::unique_ptr<CMessage>> messages,
                          int connection)
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    Impl::Server& entry = m_impl->server(server);
    if (entry.options.framing != RoomFraming::Raw)
        throw std::logic_error("game room: packed frames need raw framing");
    Impl::Outgoing item;
    item.kind = Impl::Outgoing::Kind::Bytes;
    for (const auto& message : messages) item.bytes += rawFrame(*message, entry.options.protocolVersion);
    m_impl->queue(entry, connection, std::move(item));
}

// Sends the bytes in pieces cut at the given offsets, with a pause before each piece but the
// first. The lock is held throughout, so nothing else gets between the pieces. They do not wait
// for a WebSocket upgrade.
void GameRoom::sendRaw(const std::string& server, RoomRawWrite write, int connection)
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    Impl::Server& entry = m_impl->server(server);
    std::vector<std::size_t> cuts = write.cuts;
    std::sort(cuts.begin(), cuts.end());
    std::size_t from = 0;
    // The end of the text serves as the last cut, so the remainder is sent too.
    cuts.push_back(write.bytes.size());
    for (const std::size_t cut : cuts)
    {
        const std::size_t to = std::min(cut, write.bytes.size());
        // Skips empty pieces. For 10 bytes and cuts 7, 3, 3, 20 the pieces are 0 to 3, 3 to 7 and
        // 7 to 10: the second 3 adds nothing, and 20 is brought down to 10.
        if (to <= from)
            continue;
        Impl::Outgoing item;
        item.kind = Impl::Outgoing::Kind::Bytes;
        item.bytes = write.bytes.substr(from, to - from);
        item.pauseMs = from == 0 ? 0 : write.pauseMs;
        m_impl->queue(entry, connection, std::move(item));
        from = to;
    }
    if (write.after != RoomRawWrite::After::Nothing)
    {
        Impl::Outgoing item;
        item.kind = write.after == RoomRawWrite::After::Close ? Impl::Outgoing::Kind::Close
                                                              : Impl::Outgoing::Kind::Reset;
        m_impl->queue(entry, connection, std::move(item));
    }
}

// The close takes its place in the queue, so items queued earlier, paused and late ones included,
// go out first.
void GameRoom::close(const std::string& server, int connection)
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    Impl::Outgoing item;
    item.kind = Impl::Outgoing::Kind::Close;
    m_impl->queue(m_impl->server(server), connection, std::move(item));
}

// Queued like close(), but ends with RST, which may discard data the client has not read yet.
void GameRoom::reset(const std::string& server, int connection)
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    Impl::Outgoing item;
    item.kind = Impl::Outgoing::Kind::Reset;
    m_impl->queue(m_impl->server(server), connection, std::move(item));
}

// Leaves incoming bytes in the kernel, so that the client's own sends fill up in time. This covers
// all connections of the server and also stops their TLS handshakes; output goes on.
void GameRoom::stopReading(const std::string& server)
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    m_impl->server(server).holdReading = true;
    m_impl->poke();
}

void GameRoom::resumeReading(const std::string& server)
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    m_impl->server(server).holdReading = false;
    m_impl->poke();
}

// Inserts before the room's own rules and after those added earlier: A and the ping rule become A,
// B and the ping rule. Of two rules that both fit, the older wins.
void GameRoom::addRule(RoomRule rule)
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    const auto position = m_impl->rules.end() - static_cast<std::ptrdiff_t>(m_impl->defaultRules);
    m_impl->rules.insert(position, std::move(rule));
}

// Queues the held answers in the order they were built. An answer whose connection has ended is
// dropped, and the rest still go.
void GameRoom::releaseHeld()
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    for (auto& answer : m_impl->held)
    {
        Impl::Outgoing item;
        item.message = std::move(answer.message);
        try
        {
            m_impl->queue(m_impl->server(answer.server), static_cast<int>(answer.connection),
                          std::move(item));
        }
        catch (const std::invalid_argument&)
        {
            // the connection has ended meanwhile
        }
    }
    m_impl->held.clear();
}

// Returns the oldest matching message not yet taken, which may have come before the call. The
// deadline is real time even under a manual clock. `match` runs with the mutex held, so it must
// not call locking methods of the room.
RoomWait GameRoom::waitFor(const std::string& server, const std::string& type, RoomPredicate match,
                           int deadlineMs)
{
    const auto deadline = SteadyClock::now() + std::chrono::milliseconds(deadlineMs);
    std::unique_lock<std::mutex> lock(m_impl->mutex);
    RoomWait result;
    for (;;)
    {
        const std::size_t found = m_impl->find(server, type, match);
        if (found < m_impl->messages.size())
        {
            // Marks the message as used, so that the same wait repeated returns the next one.
            m_impl->taken[found] = true;
            result.message = m_impl->messages[found];
            return result;
        }
        // Looks once more after a timeout, because a message may have come just before the lock
        // was regained. If so, the loop goes round and takes it.
        if (m_impl->changed.wait_until(lock, deadline) == std::cv_status::timeout &&
            m_impl->find(server, type, match) == m_impl->messages.size())
            break;
    }
    result.failure = m_impl->failureText("no " + type + (match ? " (with the fields asked for)" : "") +
                                         " from " + (server.empty() ? std::string("any server") : server) +
                                         " within " + std::to_string(deadlineMs) + " ms");
    return result;
}

// Empty text means that nothing came. A message received earlier and not yet taken counts as
// unexpected, and it is not marked as taken, so a later waitFor() can still return it.
std::string GameRoom::expectNone(const std::string& server, const std::string& type, RoomPredicate match,
                                 int windowMs)
{
    const auto deadline = SteadyClock::now() + std::chrono::milliseconds(windowMs);
    std::unique_lock<std::mutex> lock(m_impl->mutex);
    for (;;)
    {
        const std::size_t found = m_impl->find(server, type, match);
        if (found < m_impl->messages.size())
            return m_impl->failureText("unexpected " + m_impl->messages[found].summary());
        if (m_impl->changed.wait_until(lock, deadline) == std::cv_status::timeout)
        {
            const std::size_t last = m_impl->find(server, type, match);
            if (last < m_impl->messages.size())
                return m_impl->failureText("unexpected " + m_impl->messages[last].summary());
            return {};
        }
    }
}

// Counts every recorded connection, ended ones included. A counted TLS connection may still be in
// its handshake.
bool GameRoom::waitForConnections(const std::string& server, std::size_t count, int deadlineMs) const
{
    std::unique_lock<std::mutex> lock(m_impl->mutex);
    const Impl::Server& entry = m_impl->server(server);
    return m_impl->changed.wait_for(lock, std::chrono::milliseconds(deadlineMs),
                                    [&] { return entry.records.size() >= count; });
}

// Waits until the output has been handed to the system, which does not mean that the client has
// read it. An item due on a clock that stands still keeps this waiting until the deadline.
bool GameRoom::waitSent(const std::string& server, int deadlineMs) const
{
    std::unique_lock<std::mutex> lock(m_impl->mutex);
    const Impl::Server& entry = m_impl->server(server);
    return m_impl->changed.wait_for(lock, std::chrono::milliseconds(deadlineMs),
                                    [&] { return m_impl->quiet(entry); });
}

// Copies the messages still kept, whether or not a wait has taken them. The copies share the
// decoded message objects.
std::vector<RoomMessage> GameRoom::messages() const
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    return std::vector<RoomMessage>(m_impl->messages.begin(), m_impl->messages.end());
}

// Applies to what is already stored as well as to what comes later; the oldest messages and bytes
// go first.
void GameRoom::setRecordLimits(RoomRecordLimits limits)
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    m_impl->limits = limits;
    m_impl->trimMessages();
    for (const auto& entry : m_impl->servers)
        for (RoomConnection& record : entry->records)
            m_impl->trimReceived(record);
}

std::vector<RoomConnection> GameRoom::connections(const std::string& server) const
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    return m_impl->server(server).records;
}

std::string GameRoom::lastMessagesText(std::size_t count) const
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    return m_impl->lastMessages(count);
}

// Affects the connections not yet upgraded, now or later; those already open go on as before. The
// path is still checked, so a wrong one ends the connection even while stalled.
void GameRoom::stallUpgrade(const std::string& server)
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    Impl::Server& entry = m_impl->server(server);
    if (entry.options.framing != RoomFraming::WebSocket)
        throw std::logic_error("game room: \"" + server + "\" has no WebSocket upgrade");
    entry.holdUpgrade = true;
    m_impl->poke();
}

void GameRoom::resumeUpgrade(const std::string& server)
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    m_impl->server(server).holdUpgrade = false;
    m_impl->poke();
}

// ---- frame faults ----

std::string GameRoom::unknownTypeFrame(std::uint16_t type)
{
    std::string frame;
    const auto append = [&](std::uint32_t value, int bytes)
    {
        // Writes the lowest byte first: 6 in four bytes is 06 00 00 00. The length counts the type
        // and the id, 2 + 4 bytes, and not itself, so the frame has 10 bytes.
        for (int i = 0; i < bytes; ++i) frame += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    append(6, 4);     // length
    append(type, 2);  // type
    append(1, 4);     // id
    return frame;
}

// Four bytes that announce a length without a body, lowest byte first: 258 gives 02 01 00 00.
std::string GameRoom::lengthPrefix(std::uint32_t length)
{
    std::string prefix;
    for (int i = 0; i < 4; ++i) prefix += static_cast<char>((length >> (8 * i)) & 0xFF);
    return prefix;
}

std::string GameRoom::garbage(std::size_t count)
{
    // The fourth byte is altered below, so it has to exist.
    if (count < 4)
        throw std::invalid_argument("game room: garbage needs four bytes at least");
    std::string bytes;
    // A fixed start gives the same bytes on each run, which makes a failing test repeatable.
    std::uint32_t state = 0x2545F491;
    for (std::size_t i = 0; i < count; ++i)
    {
        state = state * 1664525u + 1013904223u;
        // Takes the top byte of the state, since the low bits of such a generator repeat after a
        // few steps.
        bytes += static_cast<char>(state >> 24);
    }
    // The high byte of the length: at least 0x80000000, far above any frame.
    bytes[3] = static_cast<char>(static_cast<unsigned char>(bytes[3]) | 0x80);
    return bytes;
}

// Wraps the bytes as the payload of one frame on a WebSocket server and sends them unchanged on a
// raw one. What is inside need not be a valid message.
void GameRoom::sendFramed(const std::string& server, std::string bytes, int connection)
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    Impl::Server& entry = m_impl->server(server);
    Impl::Outgoing item;
    item.kind = Impl::Outgoing::Kind::Bytes;
    item.framed = true;
    if (entry.options.framing == RoomFraming::WebSocket)
    {
        // A binary data frame, FIN set, unmasked as a server sends it.
        std::string head(1, static_cast<char>(0x82));
        const std::uint64_t size = bytes.size();
        int lengthBytes = 0;
        // Up to 125 the size fits the second header byte; 126 and 127 announce that 2 or 8 length
        // bytes follow. A size of 300 gives 126, 01, 2C, and 70000 gives 127 and then 70000 in
        // eight bytes.
        if (size < 126)
            head += static_cast<char>(size);
        else if (size <= 0xFFFF)
        {
            head += static_cast<char>(126);
            lengthBytes = 2;
        }
        else
        {
            head += static_cast<char>(127);
            lengthBytes = 8;
        }
        // Writes the highest byte first, as WebSocket asks. For a short frame `lengthBytes` is 0
        // and the loop does not run.
        for (int i = lengthBytes - 1; i >= 0; --i) head += static_cast<char>((size >> (8 * i)) & 0xFF);
        bytes.insert(0, head);
    }
    item.bytes = std::move(bytes);
    m_impl->queue(entry, connection, std::move(item));
}

// ---- field faults ----

namespace
{

Poker::CHolder& holderOf(CMessage& message, const std::string& name)
{
    return message.holder(message.descriptor().fieldIndex(name.c_str()));
}

[[noreturn]] void notAList(const std::string& name)
{
    throw std::invalid_argument("game room: field " + name + " is not a list");
}

// Reads one whole decimal number; `name` serves the error text only. Unlike setField() it takes
// leading blanks and a plus sign, as std::stoll does.
long long numberOf(const std::string& text, const std::string& name)
{
    std::size_t used = 0;
    long long value = 0;
    try
    {
        value = std::stoll(text, &used, 10);
    }
    catch (const std::exception&)
    {
        // Text without digits and numbers out of range end up here, so both give the same error as
        // a trailing tail.
        used = 0;
    }
    if (used == 0 || used != text.size())
        throw std::invalid_argument("game room: \"" + text + "\" is not a number for " + name);
    return value;
}

}  // namespace

std::size_t GameRoom::listLength(const CMessage& message, const std::string& name)
{
    std::size_t count = 0;
    // visitList() takes a holder that may be changed, hence the cast; the visitor only reads the
    // count.
    auto& holder = const_cast<CMessage&>(message).holder(message.descriptor().fieldIndex(name.c_str()));
    if (!Poker::visitList(holder, [&](auto& list) { count = list.count(); }))
        notAList(name);
    return count;
}

void GameRoom::setListLength(CMessage& message, const std::string& name, std::size_t count)
{
    // The wire counts elements in 16 bits.
    if (count > 0xFFFF)
        throw std::invalid_argument("game room: a list holds 65535 elements at most");
    const bool done = Poker::visitList(holderOf(message, name),
                                       [&](auto& list)
                                       {
                                           using Element =
                                               typename std::decay_t<decltype(list.values())>::value_type;
                                           std::vector<Element> values;
                                           // Keeps the first elements and fills up with default
                                           // ones: three elements set to five keep the three and
                                           // gain two, set to two they lose the last. The
                                           // moved-out elements are replaced as a whole by
                                           // setValues().
                                           for (std::size_t i = 0; i < count && i < list.count(); ++i)
                                               values.push_back(std::move(list.at(i)));
                                           while (values.size() < count) values.emplace_back();
                                           list.setValues(std::move(values));
                                       });
    if (!done)
        notAList(name);
}

// Replaces the list with the converted texts. All of them are converted before the list is
// touched, so one bad number leaves it as it was.
void GameRoom::setList(CMessage& message, const std::string& name, const std::vector<std::string>& texts)
{
    Poker::CHolder& holder = holderOf(message, name);
    using Poker::CListSpecificSerializer;
    if (auto* list = dynamic_cast<Poker::CVecHolder<int, CListSpecificSerializer<int>>*>(&holder))
    {
        std::vector<int> values;
        for (const auto& text : texts) values.push_back(static_cast<int>(numberOf(text, name)));
        list->setValues(std::move(values));
    }
    else if (auto* list =
                 dynamic_cast<Poker::CVecHolder<unsigned int, CListSpecificSerializer<unsigned int>>*>(
                     &holder))
    {
        std::vector<unsigned int> values;
        for (const auto& text : texts) values.push_back(static_cast<unsigned int>(numberOf(text, name)));
        list->setValues(std::move(values));
    }
    else if (auto* list =
                 dynamic_cast<Poker::CVecHolder<long long, CListSpecificSerializer<long long>>*>(&holder))
    {
        std::vector<long long> values;
        for (const auto& text : texts) values.push_back(numberOf(text, name));
        list->setValues(std::move(values));
    }
    else if (auto* list =
                 dynamic_cast<Poker::CVecHolder<CStringUtf8, Poker::CSerializer<CStringUtf8>>*>(&holder))
    {
        std::vector<CStringUtf8> values;
        for (const auto& text : texts) values.emplace_back(text.c_str(), text.size());
        list->setValues(std::move(values));
    }
    else
        throw std::invalid_argument("game room: field " + name + " is not a list of numbers or texts");
}

const std::vector<RoomParallelLists>& GameRoom::parallelLists()
{
    // The client takes the first two only when their lists have the same length.
    static const std::vector<RoomParallelLists> kLists = {
        {"PlayerTables", "tables", "playerEntryIdxs"},
        {"PlayersAwaitingRebuy", "playerIdxs", "playersEntryIdxs"},
        {"ClientPlayNowResponse", "tableSeats", "tables"},
        {"PlayersKnockoutFromTournament", "playerIds", "playerEntryIdxs"},
        {"PlayersToWinTicketPriceInsteadOfTicket", "players", "playersEntryIdx"},
    };
    return kLists;
}

// Fills the two lists of a known pair to the given lengths with default elements. The counts may
// also be equal, which gives a consistent message to compare with.
std::unique_ptr<CMessage> GameRoom::unequalLists(const std::string& typeName, std::size_t firstCount,
                                                 std::size_t secondCount)
{
    for (const auto& entry : parallelLists())
    {
        if (typeName != entry.type)
            continue;
        auto message = create(typeName);
        setListLength(*message, entry.first, firstCount);
        setListLength(*message, entry.second, secondCount);
        return message;
    }
    throw std::invalid_argument("game room: " + typeName + " has no parallel lists");
}

// Names the fields only; seatMessage() finds out from the holder whether a field is a single
// number or a list.
const std::vector<RoomSeatField>& GameRoom::seatFields()
{
    static const std::vector<RoomSeatField> kFields = {
        {"SeatReserved", "seatIdx"},
        {"GoToTable", "seatIdx"},
        {"PlayersAwaitingRebuy", "playerIdxs"},
    };
    return kFields;
}

// Builds a message that carries the given seat, which may be one that no table has. A type not in
// seatFields() throws.
std::unique_ptr<CMessage> GameRoom::seatMessage(const std::string& typeName, long long seat)
{
    for (const auto& entry : seatFields())
    {
        if (typeName != entry.type)
            continue;
        auto message = create(typeName);
        const std::string text = std::to_string(seat);
        // A single int goes through setField() with its range check; any other field is taken as a
        // list and gets the seat as its one element.
        if (dynamic_cast<Poker::CVHolder<int>*>(&holderOf(*message, entry.field)) != nullptr)
            setField(*message, entry.field, text);
        else
            setList(*message, entry.field, {text});
        // Only the seat is wrong: a parallel list gets one element too.
        for (const auto& lists : parallelLists())
        {
            // For PlayersAwaitingRebuy the seat goes into `playerIdxs`, so `playersEntryIdxs` gets
            // one default element and the lengths agree.
            if (typeName == lists.type && std::string(entry.field) == lists.first)
                setListLength(*message, lists.second, 1);
        }
        return message;
    }
    throw std::invalid_argument("game room: " + typeName + " names no seat");
}

// The XML texts are passed on without a check, so the output of malformedXml() can be used here.
std::unique_ptr<CMessage> GameRoom::configureClient(const std::string& convertersXml,
                                                    const std::string& miniConfigXml,
                                                    const std::string& serverUtcTime)
{
    auto message = create("ConfigureClient");
    setField(*message, "convertersXML", convertersXml);
    setField(*message, "miniConfigXML", miniConfigXml);
    setField(*message, "serverUTCTime", serverUtcTime);
    return message;
}

std::string GameRoom::malformedXml(const std::string& document, XmlFault fault)
{
    // The root element: the first '<' that opens an element (not "<?" or "<!").
    std::size_t open = document.find('<');
    // Steps over the declaration, so in <?xml version="1.0"?><a><b/></a> it stops at the bracket
    // that opens a.
    while (open != std::string::npos && open + 1 < document.size() &&
           (document[open + 1] == '?' || document[open + 1] == '!'))
        open = document.find('<', open + 1);
    const std::size_t nameEnd =
        open == std::string::npos ? open : document.find_first_of(" \t\r\n/>", open + 1);
    // In a well-formed document the last closing tag belongs to the root.
    const std::size_t close = document.rfind("</");
    // These two faults do not depend on the document, so they are answered even when it has no
    // root; the other faults need one and throw.
    if (nameEnd == std::string::npos || fault == XmlFault::NotXml || fault == XmlFault::Empty)
    {
        if (fault == XmlFault::Empty)
            return {};
        if (fault == XmlFault::NotXml)
            return "this is no document {\"xml\": false}";
        throw std::invalid_argument("game room: the document has no root element");
    }
    const std::string root = document.substr(open + 1, nameEnd - open - 1);
    switch (fault)
    {
        case XmlFault::Truncated:
            // Keeps half of what follows the start of the root, so the cut falls inside it:
            // <a><b/></a> has 11 characters and becomes <a><b.
            return document.substr(0, open + (document.size() - open) / 2);
        case XmlFault::Unclosed:
            // Normally the closing tag is cut off, so <a><b/></a> becomes <a><b/>. A root written
            // as <a/> has none and becomes <a> instead.
            if (close == std::string::npos || close < open)
                // A root written as <root/>: open it for good.
                return document.substr(0, document.rfind("/>")) + ">";
            return document.substr(0, close);
        case XmlFault::Mismatched:
            // The closing name gets an extra x: <a><b/></a> becomes <a><b/></ax>, and <a/> becomes
            // <a></ax>.
            if (close == std::string::npos || close < open)
                return document.substr(0, document.rfind("/>")) + "></" + root + "x>";
            return document.substr(0, close) + "</" + root + "x>";
        // Both were answered above; they are listed so that the switch names each fault.
        case XmlFault::NotXml:
        case XmlFault::Empty:
            break;
    }
    return {};
}

}  // namespace zad::test
