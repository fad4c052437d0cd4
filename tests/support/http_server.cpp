/*
 * Runs a scripted HTTP/1.x server on a loopback port, so that tests can meet ordinary, late,
 * broken and endless answers, with or without TLS. One background thread polls the listener, a
 * wake pipe and the connections; it feeds arriving bytes to a request parser, picks an answer
 * through the routes and writes it out. A connection carries one request and is then closed or
 * held. Test threads talk to that thread through state guarded by one mutex: they change routes
 * and queues, read recorded requests and faults, or wait on a condition variable. Changes the poll
 * loop must notice at once are followed by a byte in the wake pipe.
 */
#include "tests/support/http_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <csignal>
#include <stdexcept>

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>

#include "base/clock.h"
#include "tests/support/manual_clock.h"

namespace zad::test
{

namespace
{

// Counts the head with its closing blank line, so exactly 65536 bytes still pass. It also bounds
// the trailer lines after a last chunk.
constexpr std::size_t kMaxHead = 64 * 1024;
// Applied to a Content-Length, to a single chunk's size and to the sum of the chunks.
constexpr std::size_t kMaxBody = 64 * 1024 * 1024;
constexpr std::size_t kMaxChunkLine = 1024;
// A fault keeps at most this much of what was received, so a huge broken request does not stay in
// memory whole.
constexpr std::size_t kMaxFaultBytes = 64 * 1024;
// A late answer's due time is read from a clock that a test may replace: look at it this often
// (a ManualClock also wakes the server when it moves).
constexpr int kLateSliceMillis = 10;

// Works on ASCII letters alone and so does not depend on the process locale.
char lowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalsIgnoreCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
    {
        if (lowerAscii(a[i]) != lowerAscii(b[i]))
            return false;
    }
    return true;
}

// Strips blanks and tabs from both ends; a text of nothing else becomes empty.
std::string trim(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    const std::size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// The first header of that name wins, whatever its letter case. A missing header and one with an
// empty value look the same to the caller.
std::string headerOf(const HttpHeaders& headers, const std::string& name)
{
    for (const auto& [key, value] : headers)
    {
        if (equalsIgnoreCase(key, name))
            return value;
    }
    return std::string();
}

// The value of `name=` in a header such as Content-Type or Content-Disposition, unquoted.
std::string parameterOf(const std::string& header, const std::string& name)
{
    // Whatever stands before the first semicolon, such as the media type itself, is skipped; a
    // header without a semicolon has no parameters.
    std::size_t pos = header.find(';');
    while (pos != std::string::npos)
    {
        ++pos;
        const std::size_t equals = header.find('=', pos);
        if (equals == std::string::npos)
            return std::string();
        const std::string key = trim(header.substr(pos, equals - pos));
        const std::size_t valueStart = header.find_first_not_of(" \t", equals + 1);
        if (valueStart == std::string::npos)
            return std::string();
        std::string value;
        std::size_t next;
        if (header[valueStart] == '"')
        {
            // Looking for the closing quote first lets a quoted value contain semicolons: in
            // `form-data; name="a;b"; filename=x` the value of name is a;b and the scan goes on at
            // the semicolon after the quote. Without a closing quote the value runs to the end of
            // the header.
            std::size_t close = header.find('"', valueStart + 1);
            if (close == std::string::npos)
                close = header.size();
            value = header.substr(valueStart + 1, close - valueStart - 1);
            next = header.find(';', close);
        }
        else
        {
            next = header.find(';', valueStart);
            value = trim(header.substr(valueStart, next == std::string::npos ? std::string::npos : next - valueStart));
        }
        if (equalsIgnoreCase(key, name))
            return value;
        pos = next;
    }
    return std::string();
}

// Splits a block of CRLF-separated lines into name and value pairs, keeping their order and any
// duplicates. The last line needs no CRLF.
HttpHeaders parseHeaderLines(const std::string& block)
{
    HttpHeaders headers;
    std::size_t pos = 0;
    while (pos < block.size())
    {
        std::size_t end = block.find("\r\n", pos);
        if (end == std::string::npos)
            end = block.size();
        const std::string line = block.substr(pos, end - pos);
        // The first colon separates, so a value may hold more of them: "Host: a:80" gives "Host"
        // and "a:80". A line without a colon is dropped.
        const std::size_t colon = line.find(':');
        if (colon != std::string::npos)
            headers.emplace_back(trim(line.substr(0, colon)), trim(line.substr(colon + 1)));
        pos = end + 2;
    }
    return headers;
}

const char* reasonOf(int status)
{
    switch (status)
    {
        case 100: return "Continue";
        case 200: return "OK";
        case 201: return "Created";
        case 204: return "No Content";
        case 301: return "Moved Permanently";
        case 302: return "Found";
        case 400: return "Bad Request";
        case 401: return "Unauthorized";
        case 403: return "Forbidden";
        case 404: return "Not Found";
        case 413: return "Payload Too Large";
        case 431: return "Request Header Fields Too Large";
        case 500: return "Internal Server Error";
        case 502: return "Bad Gateway";
        case 503: return "Service Unavailable";
        default: return "Status";
    }
}

// The length is passed in rather than taken from the body, because a caller may announce more than
// it sends, as the reset answers do.
std::string responseHead(const HttpAnswer& answer, std::size_t contentLength)
{
    std::string head = "HTTP/1.1 " + std::to_string(answer.status) + " " +
                       (answer.reason.empty() ? reasonOf(answer.status) : answer.reason) + "\r\n";
    head += "Content-Length: " + std::to_string(contentLength) + "\r\n";
    // The server closes the connection after its answer, and this tells the client not to reuse
    // it.
    head += "Connection: close\r\n";
    // The answer's own headers are added to the two above; they do not replace them.
    for (const auto& [name, value] : answer.headers)
        head += name + ": " + value + "\r\n";
    head += "\r\n";
    return head;
}

// The head of an answer whose body the connection's end delimits, or one that announces a length
// it may never keep.
std::string streamHead(const HttpAnswer& answer)
{
    std::string head = "HTTP/1.1 " + std::to_string(answer.status) + " " +
                       (answer.reason.empty() ? reasonOf(answer.status) : answer.reason) + "\r\n";
    // Zero is a real announced length; a negative value leaves the header out.
    if (answer.announcedLength >= 0)
        head += "Content-Length: " + std::to_string(answer.announcedLength) + "\r\n";
    head += "Connection: close\r\n";
    for (const auto& [name, value] : answer.headers)
        head += name + ": " + value + "\r\n";
    head += "\r\n";
    return head;
}

// How much an endless answer puts in its buffer each time the previous block has gone.
constexpr std::size_t kEndlessBlock = 64 * 1024;

// 64 header lines of 1 KiB each, "X-Filler: zzz...\r\n".
std::string fillerLines()
{
    // The 12 is the ten characters of "X-Filler: " plus CRLF, which makes the line exactly 1024
    // bytes, and 65536 / 1024 gives 64 lines.
    const std::string line = "X-Filler: " + std::string(1024 - 12, 'z') + "\r\n";
    std::string block;
    for (std::size_t i = 0; i < kEndlessBlock / line.size(); ++i)
        block += line;
    return block;
}

// The characters HTTP allows in a token; the parser uses it to check the request method.
bool isTokenChar(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           std::string("!#$%&'*+-.^_`|~").find(c) != std::string::npos;
}

// A decimal number of at most `limit`; false for anything else (signs, blanks, overflow).
bool parseDecimal(const std::string& text, std::size_t limit, std::size_t& value, bool& tooLarge)
{
    // Tells the two kinds of failure apart: true when the number passes the limit, false when the
    // text is no number. On either failure `value` keeps what it had.
    tooLarge = false;
    if (text.empty())
        return false;
    std::uint64_t result = 0;
    for (const char c : text)
    {
        if (c < '0' || c > '9')
            return false;
        result = result * 10 + static_cast<std::uint64_t>(c - '0');
        // Checking after each digit keeps the result small before the next multiplication, so a
        // very long run of digits cannot wrap around. The scan stops here, so what follows the
        // digit that passed the limit is not looked at.
        if (result > limit)
        {
            tooLarge = true;
            return false;
        }
    }
    value = static_cast<std::size_t>(result);
    return true;
}

// Gives 0 to 15, or -1 for a character that is no hex digit; the chunk parser relies on the -1 to
// find the end of the size.
int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

void closeWithReset(int fd)
{
    // Lingering with a zero timeout makes close drop unsent data and send a reset instead of the
    // normal end of the stream.
    linger option{1, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &option, sizeof option);
    ::close(fd);
}

void setNonBlocking(int fd)
{
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
}

// A TCP socket bound to a free loopback port, listening when asked, and that port; throws
// std::runtime_error naming `who` when it cannot be had.
int boundLoopbackSocket(bool listening, unsigned short& port, const char* who)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        throw std::runtime_error(std::string(who) + ": socket failed");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port; getsockname below then reads back which one it was.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        (listening && ::listen(fd, 64) != 0) ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    {
        ::close(fd);
        // The descriptor is a plain int that nothing else owns yet, so it has to be closed before
        // the exception leaves.
        throw std::runtime_error(std::string(who) + ": cannot " + (listening ? "listen" : "bind") + " on 127.0.0.1");
    }
    port = ntohs(address.sin_port);
    return fd;
}

// Due times are set and compared with this one clock, so replacing it in a test moves late and
// trickling answers alike.
std::int64_t nowMs()
{
    return zad::base::clock::monotonicMs();
}

// Bytes in or out of a connection, through its TLS session when it has one. -1 with errno EAGAIN
// when the call would block.
ssize_t sendSome(int fd, SSL* ssl, const char* bytes, std::size_t count)
{
    if (ssl == nullptr)
        return ::send(fd, bytes, count, MSG_NOSIGNAL);
    // SSL_get_error also looks at the thread's error queue; an old entry left there would make a
    // harmless "try again" look like a failure.
    ERR_clear_error();
    // SSL_write takes an int, so one call offers at most 1 MiB. The caller adds the returned count
    // to what it has sent and comes back for the rest.
    const int n = SSL_write(ssl, bytes, static_cast<int>(std::min<std::size_t>(count, 1 << 20)));
    if (n > 0)
        return n;
    const int error = SSL_get_error(ssl, n);
    // Both "want" results become EAGAIN, so the poll loop treats TLS and plain sockets alike; any
    // other failure is reported as a broken connection.
    errno = error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE ? EAGAIN : ECONNRESET;
    return -1;
}

// Returns what recv would: a positive count, 0 when the peer has ended the stream, or -1 with
// errno set.
ssize_t receiveSome(int fd, SSL* ssl, char* bytes, std::size_t count)
{
    if (ssl == nullptr)
        return ::recv(fd, bytes, count, 0);
    ERR_clear_error();
    const int n = SSL_read(ssl, bytes, static_cast<int>(count));
    if (n > 0)
        return n;
    const int error = SSL_get_error(ssl, n);
    // The peer's TLS close notice is the orderly end of the session and is reported like the end
    // of a plain stream.
    if (error == SSL_ERROR_ZERO_RETURN)
        return 0;
    errno = error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE ? EAGAIN : ECONNRESET;
    return -1;
}

}  // namespace

namespace
{

// What a feed led to. After NeedMore the reader goes on from its kept place; after Complete or Bad
// it gets no more bytes.
enum class Progress
{
    NeedMore,
    Complete,
    Bad,
};

// Reads one request from a connection's bytes as they come, keeping its place between calls so
// that a large body is not searched again on every read.
class RequestReader
{
public:
    Progress feed(const char* data, std::size_t size)
    {
        m_in.append(data, size);
        // Bounds the raw bytes, including the chunk framing that the limit on the decoded body
        // does not count: 64 KiB of head plus twice 64 MiB.
        if (m_in.size() > kMaxHead + 2 * kMaxBody)
            return fail("body too large");
        return parse();
    }

    // Not const, because the server moves the finished request out. The connection has left the
    // Reading state by the time more bytes arrive, so the emptied reader is not fed again.
    HttpRequest& request() { return m_request; }
    const std::string& error() const { return m_error; }
    const std::string& received() const { return m_in; }
    // Means something once the head has been parsed; before that the headers are not there yet.
    bool wantsContinue() const { return m_headDone && equalsIgnoreCase(m_request.header("Expect"), "100-continue"); }

private:
    // The text is more than a message: statusForFault picks the refusal's status by comparing it,
    // so a changed wording must be changed there too.
    Progress fail(const char* error)
    {
        m_error = error;
        return Progress::Bad;
    }

    Progress parse()
    {
        if (!m_headDone)
        {
            const Progress head = parseHead();
            if (head != Progress::Complete)
                return head;
        }
        if (m_chunked)
            return parseChunks();
        // The head is complete here, so m_in reaches at least to m_bodyStart and the subtraction
        // cannot wrap. With neither a length nor chunks m_contentLength is 0, and the request is
        // complete with an empty body.
        if (m_in.size() - m_bodyStart < m_contentLength)
            return Progress::NeedMore;
        // Bytes after the announced length are left out of the request.
        m_request.body = m_in.substr(m_bodyStart, m_contentLength);
        return Progress::Complete;
    }

    Progress parseHead()
    {
        // Starts three bytes before the end of the last search, because the four-byte terminator
        // may be split between reads. If 50 bytes were searched and they end in CR LF CR, the
        // search resumes at 47 and finds it when the LF comes.
        const std::size_t headEnd = m_in.find("\r\n\r\n", m_scanned > 3 ? m_scanned - 3 : 0);
        if (headEnd == std::string::npos)
        {
            m_scanned = m_in.size();
            return m_in.size() > kMaxHead ? fail("head too large") : Progress::NeedMore;
        }
        if (headEnd + 4 > kMaxHead)
            return fail("head too large");
        // Is found whenever the head's end was, at the latest at the same position.
        const std::size_t lineEnd = m_in.find("\r\n");
        const std::string line = m_in.substr(0, lineEnd);
        const std::size_t sp1 = line.find(' ');
        const std::size_t sp2 = sp1 == std::string::npos ? std::string::npos : line.find(' ', sp1 + 1);
        if (sp2 == std::string::npos)
            return fail("bad request line");
        m_request.method = line.substr(0, sp1);
        m_request.target = line.substr(sp1 + 1, sp2 - sp1 - 1);
        m_request.version = line.substr(sp2 + 1);
        // The version check compares the first seven characters, so both HTTP/1.0 and HTTP/1.1
        // pass.
        if (m_request.method.empty() || !std::all_of(m_request.method.begin(), m_request.method.end(), isTokenChar) ||
            m_request.target.empty() || m_request.version.compare(0, 7, "HTTP/1.") != 0)
            return fail("bad request line");
        // When the request line is the whole head, both positions are equal and the length below
        // would wrap around; the headers then stay empty.
        if (lineEnd < headEnd)
            m_request.headers = parseHeaderLines(m_in.substr(lineEnd + 2, headEnd - lineEnd - 2));
        m_bodyStart = headEnd + 4;
        m_chunkAt = m_bodyStart;
        // Chunked framing takes precedence: a Content-Length sent beside it is not even parsed.
        m_chunked = equalsIgnoreCase(m_request.header("Transfer-Encoding"), "chunked");
        const std::string length = m_request.header("Content-Length");
        if (!m_chunked && !length.empty())
        {
            bool tooLarge = false;
            if (!parseDecimal(length, kMaxBody, m_contentLength, tooLarge))
                return fail(tooLarge ? "body too large" : "bad length");
        }
        // Set last, once the whole head has been accepted; later feeds then go straight to the
        // body.
        m_headDone = true;
        return Progress::Complete;
    }

    // Takes over as many whole chunks as have arrived. m_chunkAt moves past a chunk after its data
    // is in the body, so NeedMore can return at any point and the next call rereads no more than
    // the current chunk's size line.
    Progress parseChunks()
    {
        for (;;)
        {
            const std::size_t sizeEnd = m_in.find("\r\n", m_chunkAt);
            // Without a line end yet, a size line that is already too long is refused rather than
            // waited for.
            if (sizeEnd == std::string::npos)
                return m_in.size() - m_chunkAt > kMaxChunkLine ? fail("bad chunk") : Progress::NeedMore;
            if (sizeEnd - m_chunkAt > kMaxChunkLine)
                return fail("bad chunk");
            std::size_t size = 0;
            std::size_t digits = 0;
            std::size_t at = m_chunkAt;
            for (; at < sizeEnd && hexDigit(m_in[at]) >= 0; ++at, ++digits)
            {
                // Adds one hex digit: "1A" gives 1 and then 1 * 16 + 10 = 26. Checking the limit
                // after each digit stops the loop long before the number could overflow.
                size = size * 16 + static_cast<std::size_t>(hexDigit(m_in[at]));
                if (size > kMaxBody)
                    return fail("body too large");
            }
            // Only chunk extensions (";name=value") may follow the size.
            while (at < sizeEnd && (m_in[at] == ' ' || m_in[at] == '\t'))
                ++at;
            // A size needs at least one digit, and after optional blanks the line must end or go
            // on with an extension, which is ignored.
            if (digits == 0 || (at < sizeEnd && m_in[at] != ';'))
                return fail("bad chunk");
            // Trailer lines are waited for but not stored, so they do not show up among the
            // request's headers.
            if (size == 0)
            {
                // The last chunk, then trailer lines up to a blank line.
                if (m_in.compare(sizeEnd + 2, 2, "\r\n") == 0 || m_in.find("\r\n\r\n", sizeEnd) != std::string::npos)
                    return Progress::Complete;
                return m_in.size() - sizeEnd > kMaxHead ? fail("head too large") : Progress::NeedMore;
            }
            if (m_request.body.size() + size > kMaxBody)
                return fail("body too large");
            // Counts the size line's CRLF, the data and the CRLF behind it. For "5", CRLF,
            // "hello", CRLF starting at 100, sizeEnd is 101 and 101 + 2 + 5 + 2 = 110 bytes are
            // needed; the next chunk then starts at 110.
            if (m_in.size() < sizeEnd + 2 + size + 2)
                return Progress::NeedMore;
            // The data must be followed by CRLF exactly where the size says, otherwise size and
            // data do not agree.
            if (m_in.compare(sizeEnd + 2 + size, 2, "\r\n") != 0)
                return fail("bad chunk");
            m_request.body.append(m_in, sizeEnd + 2, size);
            m_chunkAt = sizeEnd + 2 + size + 2;
        }
    }

    std::string m_in;
    HttpRequest m_request;
    std::string m_error;
    std::size_t m_scanned = 0;
    bool m_headDone = false;
    bool m_chunked = false;
    std::size_t m_bodyStart = 0;
    std::size_t m_contentLength = 0;
    std::size_t m_chunkAt = 0;
};

// Matches the reader's error texts; those not named here, such as "bad chunk" or "bad length",
// become 400.
int statusForFault(const std::string& error)
{
    if (error == "head too large")
        return 431;
    if (error == "body too large")
        return 413;
    return 400;
}

}  // namespace

std::string HttpRequest::header(const std::string& name) const
{
    return headerOf(headers, name);
}

std::string HttpRequest::path() const
{
    std::string result = target;
    // The absolute form a client sends to a proxy.
    const std::size_t scheme = result.find("://");
    if (scheme != std::string::npos && result.compare(0, 1, "/") != 0)
    {
        const std::size_t slash = result.find('/', scheme + 3);
        result = slash == std::string::npos ? "/" : result.substr(slash);
    }
    const std::size_t end = result.find_first_of("?#");
    if (end != std::string::npos)
        result.erase(end);
    return result;
}

// Cuts a multipart body into its parts, in order. Another content type, or one without a boundary,
// gives an empty list, and a part with no delimiter after it is left out.
std::vector<HttpPart> HttpRequest::multipartParts() const
{
    std::vector<HttpPart> parts;
    const std::string type = header("Content-Type");
    if (type.size() < 10 || !equalsIgnoreCase(type.substr(0, 10), "multipart/"))
        return parts;
    const std::string boundary = parameterOf(type, "boundary");
    if (boundary.empty())
        return parts;
    const std::string delimiter = "--" + boundary;
    std::size_t pos = body.find(delimiter);
    while (pos != std::string::npos)
    {
        pos += delimiter.size();
        // Two dashes right after the delimiter mark the closing one; what follows it is ignored.
        if (body.compare(pos, 2, "--") == 0)
            break;
        if (body.compare(pos, 2, "\r\n") == 0)
            pos += 2;
        const std::size_t headEnd = body.find("\r\n\r\n", pos);
        if (headEnd == std::string::npos)
            break;
        // The CRLF before a delimiter belongs to the delimiter and not to the part, so it is
        // searched for together with it and stays out of the body.
        const std::size_t next = body.find("\r\n" + delimiter, headEnd + 4);
        if (next == std::string::npos)
            break;
        HttpPart part;
        part.headers = parseHeaderLines(body.substr(pos, headEnd - pos));
        const std::string disposition = headerOf(part.headers, "Content-Disposition");
        part.name = parameterOf(disposition, "name");
        part.fileName = parameterOf(disposition, "filename");
        part.contentType = headerOf(part.headers, "Content-Type");
        part.body = body.substr(headEnd + 4, next - headEnd - 4);
        parts.push_back(std::move(part));
        // Skips that CRLF so that pos stands on the delimiter itself, which the top of the loop
        // expects.
        pos = next + 2;
    }
    return parts;
}

// Parses the body afresh on each call and gives the first part of that name. A missing part comes
// back as an empty HttpPart, so a caller who must tell it from an empty one has to look at
// multipartParts().
HttpPart HttpRequest::part(const std::string& name) const
{
    for (HttpPart& part : multipartParts())
    {
        if (part.name == name)
            return std::move(part);
    }
    return HttpPart();
}

HttpAnswer HttpAnswer::respond(int status, std::string body, HttpHeaders headers)
{
    HttpAnswer answer;
    answer.status = status;
    answer.body = std::move(body);
    answer.headers = std::move(headers);
    return answer;
}

// A delay of zero or more is a due time. A negative one means no time at all: the answer is held
// until releaseLate().
HttpAnswer HttpAnswer::late(int status, std::string body, int delayMillis)
{
    HttpAnswer answer = respond(status, std::move(body));
    answer.kind = Kind::Late;
    answer.delayMillis = delayMillis;
    return answer;
}

HttpAnswer HttpAnswer::never()
{
    HttpAnswer answer;
    answer.kind = Kind::Never;
    return answer;
}

// Status 0 is the sign that nothing is to be written before the reset.
HttpAnswer HttpAnswer::reset()
{
    HttpAnswer answer;
    answer.kind = Kind::Reset;
    answer.status = 0;
    return answer;
}

// With a status above 0 the head and body go out first; the head announces more than the body
// holds, so the client is still reading when the reset comes.
HttpAnswer HttpAnswer::resetAfter(int status, std::string body)
{
    HttpAnswer answer = respond(status, std::move(body));
    answer.kind = Kind::Reset;
    return answer;
}

// A negative length sends no Content-Length; any other value is announced but not kept to.
HttpAnswer HttpAnswer::endless(int status, long long announcedLength)
{
    HttpAnswer answer;
    answer.kind = Kind::Endless;
    answer.status = status;
    answer.announcedLength = announcedLength;
    return answer;
}

// The delay field serves here as the pause between single bytes; the server waits at least 1 ms
// whatever is given.
HttpAnswer HttpAnswer::trickle(int status, int intervalMillis)
{
    HttpAnswer answer;
    answer.kind = Kind::Trickle;
    answer.status = status;
    answer.delayMillis = intervalMillis;
    return answer;
}

// Like trickle(), but the bytes lengthen a header value, so the head itself never ends.
HttpAnswer HttpAnswer::trickleHead(int intervalMillis)
{
    HttpAnswer answer;
    answer.kind = Kind::TrickleHead;
    answer.delayMillis = intervalMillis;
    return answer;
}

HttpAnswer HttpAnswer::endlessHead()
{
    HttpAnswer answer;
    answer.kind = Kind::EndlessHead;
    return answer;
}

// The bytes go out as they are, with no status line or headers added, which allows answers that
// are not valid HTTP.
HttpAnswer HttpAnswer::raw(std::string bytes)
{
    HttpAnswer answer;
    answer.kind = Kind::Raw;
    answer.body = std::move(bytes);
    return answer;
}

// One accepted socket and its progress. Connections belong to the server thread alone and are
// therefore used without the lock.
struct HttpServer::Connection
{
    // Reading collects the request, Waiting holds an answer back or pauses between trickled bytes,
    // and Writing sends `out`. A trickling answer goes back and forth between the last two.
    enum class State
    {
        Reading,
        Waiting,
        Writing,
    };

    // A value of -1 marks a closed connection, which stays in the list until the next pass removes
    // it.
    int fd = -1;
    // With TLS: the session, and where its handshake stands.
    SSL* ssl = nullptr;
    bool handshaking = false;
    // Which readiness the handshake needs next; poll is asked for that instead of what the state
    // would suggest.
    bool wantWrite = false;
    State state = State::Reading;
    RequestReader reader;
    bool continueSent = false;
    std::string out;
    std::size_t sent = 0;
    bool resetAfterWrite = false;
    HttpAnswer answer;
    // The name of the route that answered, kept so that releaseLate(route) can find the held
    // connection.
    std::string route;
    bool timed = false;
    // In milliseconds of nowMs(). For a late answer it counts only while `timed` is set.
    std::int64_t due = 0;
    // Endless and trickling answers: what follows once `out` has gone, and for endless ones
    // what went so far.
    bool endless = false;
    bool endlessHead = false;
    bool trickling = false;
    // Counts head and body bytes as given to the socket or TLS session, without the TLS framing.
    std::size_t handed = 0;
};

// Starts the plain server first, so its thread is already running while the certificate loads.
HttpServer::HttpServer(HttpAnswer defaultAnswer, HttpTls tls) : HttpServer(std::move(defaultAnswer))
{
    SSL_CTX* context = SSL_CTX_new(TLS_server_method());
    BIO* pem = BIO_new_mem_buf(tls.certificateWithKey.data(), static_cast<int>(tls.certificateWithKey.size()));
    // Both reads go on from where the previous one stopped, so the text must hold the certificate
    // first and the key after it.
    X509* certificate = PEM_read_bio_X509(pem, nullptr, nullptr, nullptr);
    EVP_PKEY* key = PEM_read_bio_PrivateKey(pem, nullptr, nullptr, nullptr);
    const bool loaded = context != nullptr && certificate != nullptr && key != nullptr &&
                        SSL_CTX_use_certificate(context, certificate) == 1 && SSL_CTX_use_PrivateKey(context, key) == 1;
    // The context keeps its own references to both, and the free functions accept null, so this
    // serves success and failure alike.
    X509_free(certificate);
    EVP_PKEY_free(key);
    BIO_free(pem);
    if (!loaded)
    {
        SSL_CTX_free(context);
        // Once the delegated constructor has finished, an exception thrown here also runs the
        // destructor. Its second stop() returns at once, and m_tls has not been given the context
        // freed above.
        stop();
        throw std::runtime_error("HttpServer: the TLS certificate and key do not load");
    }
    // Partial writes let SSL_write report progress on a large buffer instead of insisting on all
    // of it; the other mode lets a retried write come from a different address.
    SSL_CTX_set_mode(context, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
    // Set before the first connection: the thread reads it only for connections accepted later.
    std::lock_guard<std::mutex> lock(m_mutex);
    // From here on the server owns the context, and the destructor frees it.
    m_tls = context;
}

RefusingPort::RefusingPort()
{
    // Bound, never listening, and without SO_REUSEADDR: the kernel refuses connections to it and
    // gives the port to no other socket meanwhile.
    m_socket = boundLoopbackSocket(false, m_port, "RefusingPort");
}

RefusingPort::~RefusingPort()
{
    ::close(m_socket);
}

// The scheme is https although nothing speaks TLS here: the connection is refused before a
// handshake could begin.
std::string RefusingPort::url(const std::string& path) const
{
    return "https://127.0.0.1:" + std::to_string(m_port) + path;
}

HttpServer::HttpServer(HttpAnswer defaultAnswer) : m_default(std::move(defaultAnswer))
{
    // A client that goes away while we write must not end the test process.
    std::signal(SIGPIPE, SIG_IGN);
    m_listener = boundLoopbackSocket(true, m_port, "HttpServer");
    // The accept loop runs until accept fails, so a blocking listener would hang the thread once
    // the backlog is empty.
    setNonBlocking(m_listener);
    int ends[2];
    // Both ends are non-blocking: the server can drain the pipe until it is empty, and a wake()
    // into a full pipe returns instead of stalling the caller.
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
    {
        ::close(m_listener);
        throw std::runtime_error("HttpServer: pipe failed");
    }
    m_wakeRead = ends[0];
    m_wakeWrite = ends[1];
    // The callback writes to the pipe, so the pipe has to exist before it is registered.
    m_clockListener = ManualClock::addListener([this] { wake(); });
    // Started last, since run() uses the listener and the pipe from its first pass.
    m_thread = std::thread([this] { run(); });
}

HttpServer::~HttpServer()
{
    // Joins the thread before the context it uses is freed.
    stop();
    SSL_CTX_free(m_tls);
}

std::string HttpServer::url(const std::string& path) const
{
    return (m_tls != nullptr ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(m_port) + path;
}

// Affects requests that arrive from now on; an answer already chosen is the connection's own copy.
void HttpServer::setDefaultAnswer(HttpAnswer answer)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_default = std::move(answer);
}

// Used for requests that no route has an answer for, one answer per request in the order queued.
void HttpServer::queueAnswer(HttpAnswer answer)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_queue.push_back(std::move(answer));
}

// Frees the late answers without a due time that are being held when the server thread sees the
// flag, not ones that start later. After waitForRequests() has seen the request it is not too
// early: the thread puts the answer on hold before it looks at the flag again.
void HttpServer::releaseLate()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_releaseAll = true;
    }
    wake();
}

void HttpServer::route(const std::string& path, HttpAnswer defaultAnswer)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Creates the route or finds the existing one; answers already queued on it stay and are used
    // before the new default.
    Route& route = m_exact[path];
    route.hasDefault = true;
    route.defaultAnswer = std::move(defaultAnswer);
}

void HttpServer::routePrefix(const std::string& prefix, HttpAnswer defaultAnswer)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    Route& route = m_prefixes[prefix];
    route.hasDefault = true;
    route.defaultAnswer = std::move(defaultAnswer);
}

// The handler runs on the server thread with m_mutex held. It must not call methods of this server
// that take the lock, or it would deadlock, and while it runs no other connection is served.
void HttpServer::routeHandler(const std::string& prefix, Handler handler)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_prefixes[prefix].handler = std::move(handler);
}

void HttpServer::queueAnswer(const std::string& route, HttpAnswer answer)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto prefix = m_prefixes.find(route);
    // A registered prefix gets the answer unless an exact route has the same name. A name known to
    // neither becomes an exact route without a default, so once its queue is empty such requests
    // fall through to the general queue and default.
    Route& target = prefix != m_prefixes.end() && m_exact.count(route) == 0 ? prefix->second : m_exact[route];
    target.queue.push_back(std::move(answer));
}

// The name must be the path or prefix as it was registered, since it is compared with the route
// the connection was matched to.
void HttpServer::releaseLate(const std::string& route)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_releaseRoutes.insert(route);
    }
    wake();
}

std::vector<HttpRequest> HttpServer::requests() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

std::vector<HttpRequest> HttpServer::requests(const std::string& route) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<HttpRequest> result;
    for (const HttpRequest& request : m_requests)
    {
        if (request.route == route)
            result.push_back(request);
    }
    return result;
}

// Takes no lock itself: the caller must hold m_mutex, as the wait predicate below does.
std::size_t HttpServer::countFor(const std::string& route) const
{
    return static_cast<std::size_t>(std::count_if(m_requests.begin(), m_requests.end(),
                                                  [&](const HttpRequest& request) { return request.route == route; }));
}

// Counts the requests since the server started, not since the call, so it returns at once when
// enough have already come. False means the time ran out.
bool HttpServer::waitForRequests(std::size_t count, int timeoutMillis) const
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_arrived.wait_for(lock, std::chrono::milliseconds(timeoutMillis),
                              [&] { return m_requests.size() >= count; });
}

bool HttpServer::waitForRequests(const std::string& route, std::size_t count, int timeoutMillis) const
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_arrived.wait_for(lock, std::chrono::milliseconds(timeoutMillis), [&] { return countFor(route) >= count; });
}

std::vector<HttpFault> HttpServer::faults() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_faults;
}

// One entry for each endless answer whose connection has closed, in the order of closing; a
// running one is not listed yet.
std::vector<std::size_t> HttpServer::endlessSent() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_endlessSent;
}

bool HttpServer::waitForEndlessSent(std::size_t count, int timeoutMillis) const
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // The condition variable is shared with requests and faults, so a wake-up may concern
    // something else and the count is tested again.
    return m_arrived.wait_for(lock, std::chrono::milliseconds(timeoutMillis),
                              [&] { return m_endlessSent.size() >= count; });
}

bool HttpServer::waitForFaults(std::size_t count, int timeoutMillis) const
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_arrived.wait_for(lock, std::chrono::milliseconds(timeoutMillis), [&] { return m_faults.size() >= count; });
}

void HttpServer::stop()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Makes a second call harmless, such as the destructor's after an explicit stop().
        if (m_stop && !m_thread.joinable())
            return;
        m_stop = true;
    }
    // Without due times the thread sleeps in poll with no timeout and would not see m_stop; the
    // lock is released first, because the thread needs it to look.
    wake();
    if (m_thread.joinable())
        m_thread.join();
    // The listener writes to the wake pipe, so it is removed before the pipe is closed.
    if (m_clockListener != 0)
        ManualClock::removeListener(m_clockListener);
    m_clockListener = 0;
    // Closed after the join, because the thread polls the listener and the pipe's read end until
    // it ends.
    for (int* fd : {&m_listener, &m_wakeRead, &m_wakeWrite})
    {
        if (*fd >= 0)
            ::close(*fd);
        *fd = -1;
    }
}

void HttpServer::wake()
{
    const char byte = 1;
    // The result does not matter: if the pipe is full, unread bytes are already there to wake the
    // thread.
    [[maybe_unused]] const ssize_t ignored = ::write(m_wakeWrite, &byte, 1);
}

// Chooses the answer and records the request under one lock, so queued answers are handed out in
// the same order in which requests() lists them.
HttpAnswer HttpServer::admit(HttpRequest request, std::string& routeName)
{
    HttpAnswer answer;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const std::string path = request.path();
        Route* route = nullptr;
        routeName.clear();
        // An exact path beats every prefix, even when it has no answer of its own left.
        if (auto exact = m_exact.find(path); exact != m_exact.end())
        {
            route = &exact->second;
            routeName = path;
        }
        else
        {
            for (auto& [prefix, candidate] : m_prefixes)
            {
                // The longest matching prefix wins: with "/a" and "/a/b" registered, "/a/b/c" goes
                // to "/a/b".
                if (path.compare(0, prefix.size(), prefix) == 0 && (route == nullptr || prefix.size() > routeName.size()))
                {
                    route = &candidate;
                    routeName = prefix;
                }
            }
        }
        // The order of choice is the route's queue, its handler, its default, then the general
        // queue and the general default.
        if (route != nullptr && !route->queue.empty())
        {
            answer = std::move(route->queue.front());
            route->queue.pop_front();
        }
        else if (route != nullptr && route->handler)
            answer = route->handler(request);
        else if (route != nullptr && route->hasDefault)
            answer = route->defaultAnswer;
        else if (!m_queue.empty())
        {
            answer = std::move(m_queue.front());
            m_queue.pop_front();
        }
        else
            answer = m_default;
        request.route = routeName;
        // Recorded before any byte of the answer is sent, so a client that has its answer can be
        // sure to find the request here.
        m_requests.push_back(std::move(request));
    }
    m_arrived.notify_all();
    return answer;
}

void HttpServer::recordFault(std::string error, const std::string& received)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_faults.push_back(HttpFault{std::move(error), received.substr(0, kMaxFaultBytes)});
    }
    m_arrived.notify_all();
}

void HttpServer::run()
{
    std::vector<std::unique_ptr<Connection>> connections;

    // Closes the socket but leaves the Connection in the list, so references held by the loops
    // below stay valid.
    auto closeConnection = [this](Connection& c, bool reset) {
        // Reports how much an endless answer handed over, whether the client left or the server
        // stops. Clearing the flag keeps it from being reported twice.
        if (c.endless)
        {
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_endlessSent.push_back(c.handed);
            }
            m_arrived.notify_all();
            c.endless = false;
        }
        if (c.ssl != nullptr)
        {
            // The TLS close notice belongs to an orderly end; a reset must look abrupt, and an
            // unfinished handshake has no session to close.
            if (!reset && !c.handshaking)
                SSL_shutdown(c.ssl);
            SSL_free(c.ssl);
            c.ssl = nullptr;
        }
        if (reset)
            closeWithReset(c.fd);
        else
            ::close(c.fd);
        c.fd = -1;
    };

    // Turns the chosen answer into the connection's next state. Apart from a bare reset, which
    // closes at once, it sends nothing itself: the poll loop does the writing.
    auto startAnswer = [&closeConnection](Connection& c) {
        const HttpAnswer& a = c.answer;
        switch (a.kind)
        {
            case HttpAnswer::Kind::Respond:
                c.out = responseHead(a, a.body.size()) + a.body;
                c.sent = 0;
                c.state = Connection::State::Writing;
                break;
            case HttpAnswer::Kind::Late:
                c.state = Connection::State::Waiting;
                // Keeps a negative delay from ever coming due by time; such an answer waits for a
                // release.
                c.timed = a.delayMillis >= 0;
                c.due = nowMs() + std::max(a.delayMillis, 0);
                break;
            case HttpAnswer::Kind::Never:
                c.state = Connection::State::Waiting;
                c.timed = false;
                break;
            case HttpAnswer::Kind::Reset:
                if (a.status > 0)
                {
                    // Announces 100 bytes more than are sent: with a body of 20 the client expects
                    // 120 and is still waiting when the reset arrives.
                    c.out = responseHead(a, a.body.size() + 100) + a.body;
                    c.sent = 0;
                    c.resetAfterWrite = true;
                    c.state = Connection::State::Writing;
                }
                else
                    closeConnection(c, true);
                break;
            case HttpAnswer::Kind::Endless:
                c.out = streamHead(a);
                c.sent = 0;
                c.endless = true;
                c.state = Connection::State::Writing;
                break;
            case HttpAnswer::Kind::EndlessHead:
                // Just the status line; header lines follow for as long as the client reads, and
                // the blank line that would end the head never comes.
                c.out = "HTTP/1.1 200 OK\r\n";
                c.sent = 0;
                c.endless = true;
                c.endlessHead = true;
                c.state = Connection::State::Writing;
                break;
            case HttpAnswer::Kind::Raw:
                c.out = a.body;
                c.sent = 0;
                c.state = Connection::State::Writing;
                break;
            case HttpAnswer::Kind::Trickle:
            case HttpAnswer::Kind::TrickleHead:
                c.out = a.kind == HttpAnswer::Kind::Trickle ? streamHead(a) : "HTTP/1.1 200 OK\r\nX-Trickle: ";
                c.sent = 0;
                c.trickling = true;
                c.state = Connection::State::Writing;
                break;
        }
    };

    for (;;)
    {
        bool releaseAll = false;
        std::set<std::string> releaseRoutes;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // Leaving the loop also leaves this block and releases the lock, which closeConnection
            // needs again during the clean-up at the end.
            if (m_stop)
                break;
            // Taken and cleared in one step, so a release works for a single pass.
            releaseAll = std::exchange(m_releaseAll, false);
            releaseRoutes.swap(m_releaseRoutes);
        }
        const std::int64_t now = nowMs();
        for (auto& c : connections)
        {
            // A trickled byte is due: one more "a" goes out, and after it the connection waits
            // again.
            if (c->fd >= 0 && c->trickling && c->state == Connection::State::Waiting && now >= c->due)
            {
                c->out = "a";
                c->sent = 0;
                c->state = Connection::State::Writing;
                continue;
            }
            // An answer of kind Never is waiting too, but it is passed over here, so neither time
            // nor a release sends it.
            if (c->fd < 0 || c->state != Connection::State::Waiting || c->answer.kind != HttpAnswer::Kind::Late)
                continue;
            const bool released = releaseAll || releaseRoutes.count(c->route) != 0;
            if ((c->timed && now >= c->due) || (!c->timed && released))
            {
                // Turns the held answer into an ordinary one, so the same code sends it.
                c->answer.kind = HttpAnswer::Kind::Respond;
                startAnswer(*c);
            }
        }
        // Done before the poll list is built, because entry i of that list must belong to
        // connection i - 2.
        connections.erase(std::remove_if(connections.begin(), connections.end(),
                                         [](const std::unique_ptr<Connection>& c) { return c->fd < 0; }),
                          connections.end());

        std::vector<pollfd> fds;
        fds.push_back({m_wakeRead, POLLIN, 0});
        fds.push_back({m_listener, POLLIN, 0});
        int timeout = -1;
        for (auto& c : connections)
        {
            // A waiting connection is still polled for input, which is how the server notices that
            // the client has given up.
            short events = c->state == Connection::State::Writing ? POLLOUT : POLLIN;
            if (c->handshaking)
                events = c->wantWrite ? POLLOUT : POLLIN;
            fds.push_back({c->fd, events, 0});
            const bool late = c->timed && c->answer.kind == HttpAnswer::Kind::Late;
            if (c->state == Connection::State::Waiting && (c->trickling || late))
            {
                // Sleeps at most 10 ms at a time: an answer due in 250 ms gives a timeout of 10
                // and is looked at again, one already overdue gives 0.
                const std::int64_t left = std::clamp<std::int64_t>(c->due - now, 0, kLateSliceMillis);
                timeout = timeout < 0 ? static_cast<int>(left) : std::min(timeout, static_cast<int>(left));
            }
        }
        if (::poll(fds.data(), fds.size(), timeout) < 0 && errno != EINTR)
            break;

        if (fds[0].revents & POLLIN)
        {
            // Many wake-ups may have piled up; emptying the pipe lets one pass answer them all.
            char drain[64];
            while (::read(m_wakeRead, drain, sizeof drain) > 0)
            {
            }
        }
        if (fds[1].revents & POLLIN)
        {
            for (;;)
            {
                // An accepted socket does not take over the listener's non-blocking mode on Linux,
                // so it is asked for here.
                const int fd = ::accept4(m_listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
                if (fd < 0)
                    break;
                auto c = std::make_unique<Connection>();
                c->fd = fd;
                // The TLS context is set by the constructor after this thread started: read under
                // the lock it is set under, as each connection comes.
                SSL_CTX* tls = nullptr;
                {
                    std::lock_guard<std::mutex> lock(m_mutex);
                    tls = m_tls;
                }
                if (tls != nullptr)
                {
                    c->ssl = SSL_new(tls);
                    SSL_set_fd(c->ssl, fd);
                    SSL_set_accept_state(c->ssl);
                    c->handshaking = true;
                }
                // New connections go behind those already polled; the loop below runs over the
                // poll list and reaches them in the next pass.
                connections.push_back(std::move(c));
            }
        }
        for (std::size_t i = 2; i < fds.size(); ++i)
        {
            Connection& c = *connections[i - 2];
            // Skips connections with nothing to report.
            if (c.fd != fds[i].fd || fds[i].revents == 0)
                continue;
            if (c.handshaking)
            {
                ERR_clear_error();
                const int done = SSL_do_handshake(c.ssl);
                const int error = done == 1 ? SSL_ERROR_NONE : SSL_get_error(c.ssl, done);
                // A handshake may need to write as well as read; this decides what the next poll
                // waits for.
                c.wantWrite = error == SSL_ERROR_WANT_WRITE;
                if (done == 1)
                    c.handshaking = false;
                else if (error != SSL_ERROR_WANT_READ && error != SSL_ERROR_WANT_WRITE)
                {
                    // The client refused the server (or spoke no TLS): no request ever comes.
                    recordFault("tls handshake failed", std::string());
                    closeConnection(c, false);
                }
                continue;
            }
            if (c.state == Connection::State::Writing)
            {
                const ssize_t count = sendSome(c.fd, c.ssl, c.out.data() + c.sent, c.out.size() - c.sent);
                if (count < 0 && (errno == EAGAIN || errno == EINTR))
                    continue;
                if (count < 0)
                {
                    closeConnection(c, false);
                    continue;
                }
                c.sent += static_cast<std::size_t>(count);
                if (c.endless)
                    c.handed += static_cast<std::size_t>(count);
                if (c.sent < c.out.size())
                    continue;
                // An endless answer refills its buffer and carries on until the client leaves or
                // the server stops.
                if (c.endless)
                {
                    if (c.endlessHead)
                        c.out = fillerLines();
                    else
                        c.out.assign(kEndlessBlock, 'z');
                    c.sent = 0;
                    continue;
                }
                if (c.trickling)
                {
                    c.state = Connection::State::Waiting;
                    // Counted from the moment the last byte went out. At least 1 ms keeps an
                    // interval of 0 from turning the loop into a busy spin.
                    c.due = nowMs() + std::max(c.answer.delayMillis, 1);
                    continue;
                }
                closeConnection(c, c.resetAfterWrite);
                continue;
            }

            // A TLS session may hold decrypted bytes that poll cannot see: read until it is empty.
            bool more = true;
            while (more && c.fd >= 0 && c.state != Connection::State::Writing)
            {
                more = false;
                char block[65536];
                const ssize_t count = receiveSome(c.fd, c.ssl, block, sizeof block);
                // Saved at once, before another call can change errno.
                const int error = count < 0 ? errno : 0;
                if (count < 0 && (error == EAGAIN || error == EINTR))
                    break;
                if (count <= 0)
                {
                    // A client that leaves after sending part of a request is a fault; one that
                    // connects and leaves without a byte, or gives up on a held answer, is not.
                    if (c.state == Connection::State::Reading && !c.reader.received().empty())
                        recordFault(count == 0 ? "closed early" : "reset early", c.reader.received());
                    closeConnection(c, false);
                    break;
                }
                // A plain socket needs no second read here, since poll reports what is left in the
                // next pass.
                more = c.ssl != nullptr && SSL_pending(c.ssl) > 0;
                if (c.state == Connection::State::Waiting)
                    continue;  // held: whatever else arrives is ignored
                const Progress progress = c.reader.feed(block, static_cast<std::size_t>(count));
                if (progress == Progress::Bad)
                {
                    // Such a request is listed among the faults and never reaches admit(), so
                    // requests() does not show it. The client still gets a status for it.
                    recordFault(c.reader.error(), c.reader.received());
                    HttpAnswer refusal = HttpAnswer::respond(statusForFault(c.reader.error()), "");
                    c.out = responseHead(refusal, 0);
                    c.sent = 0;
                    c.state = Connection::State::Writing;
                    break;
                }
                if (progress == Progress::NeedMore)
                {
                    // The client holds its body back until it is told to go on; the flag keeps the
                    // interim answer from being sent again on later reads.
                    if (c.reader.wantsContinue() && !c.continueSent)
                    {
                        const char interim[] = "HTTP/1.1 100 Continue\r\n\r\n";
                        sendSome(c.fd, c.ssl, interim, sizeof interim - 1);
                        c.continueSent = true;
                    }
                    continue;
                }
                c.answer = admit(std::move(c.reader.request()), c.route);
                // May close the connection or put it on hold, which is why the loop tests the
                // descriptor and the state before it reads again.
                startAnswer(c);
            }
        }
    }

    // Held and half-written connections are closed here, so their clients see an end when the
    // server stops, and endless answers still report their count.
    for (auto& c : connections)
    {
        if (c->fd >= 0)
            closeConnection(*c, false);
    }
}

}  // namespace zad::test
