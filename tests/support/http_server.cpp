#include "tests/support/http_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <stdexcept>

namespace zad::test
{

namespace
{

using Clock = std::chrono::steady_clock;

constexpr std::size_t kMaxHead = 64 * 1024;
constexpr std::size_t kMaxBody = 64 * 1024 * 1024;

bool equalsIgnoreCase(const std::string& a, const std::string& b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string trim(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    const std::size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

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
        case 403: return "Forbidden";
        case 404: return "Not Found";
        case 500: return "Internal Server Error";
        case 503: return "Service Unavailable";
        default: return "Status";
    }
}

std::string responseHead(const HttpAnswer& answer, std::size_t contentLength)
{
    std::string head = "HTTP/1.1 " + std::to_string(answer.status) + " " +
                       (answer.reason.empty() ? reasonOf(answer.status) : answer.reason) + "\r\n";
    head += "Content-Length: " + std::to_string(contentLength) + "\r\n";
    head += "Connection: close\r\n";
    for (const auto& [name, value] : answer.headers)
        head += name + ": " + value + "\r\n";
    head += "\r\n";
    return head;
}

enum class Parse
{
    NeedMore,
    Complete,
    Bad,
};

// Reads one request from the front of `in`.
Parse parseRequest(const std::string& in, HttpRequest& request, bool& wantsContinue)
{
    const std::size_t headEnd = in.find("\r\n\r\n");
    if (headEnd == std::string::npos)
        return in.size() > kMaxHead ? Parse::Bad : Parse::NeedMore;
    const std::size_t lineEnd = in.find("\r\n");
    const std::string line = in.substr(0, lineEnd);
    const std::size_t sp1 = line.find(' ');
    const std::size_t sp2 = line.find(' ', sp1 + 1);
    if (sp1 == std::string::npos || sp2 == std::string::npos)
        return Parse::Bad;
    request.method = line.substr(0, sp1);
    request.target = line.substr(sp1 + 1, sp2 - sp1 - 1);
    request.version = line.substr(sp2 + 1);
    request.headers = parseHeaderLines(in.substr(lineEnd + 2, headEnd - lineEnd - 2));
    wantsContinue = equalsIgnoreCase(request.header("Expect"), "100-continue");

    const std::size_t bodyStart = headEnd + 4;
    if (equalsIgnoreCase(request.header("Transfer-Encoding"), "chunked"))
    {
        std::string body;
        std::size_t pos = bodyStart;
        for (;;)
        {
            const std::size_t sizeEnd = in.find("\r\n", pos);
            if (sizeEnd == std::string::npos)
                return Parse::NeedMore;
            const std::size_t size = std::strtoul(in.substr(pos, sizeEnd - pos).c_str(), nullptr, 16);
            if (size > kMaxBody || body.size() + size > kMaxBody)
                return Parse::Bad;
            if (size == 0)
            {
                if (in.find("\r\n\r\n", sizeEnd) == std::string::npos)
                    return Parse::NeedMore;
                request.body = body;
                return Parse::Complete;
            }
            if (in.size() < sizeEnd + 2 + size + 2)
                return Parse::NeedMore;
            body.append(in, sizeEnd + 2, size);
            pos = sizeEnd + 2 + size + 2;
        }
    }
    const std::string length = request.header("Content-Length");
    const std::size_t size = length.empty() ? 0 : std::strtoul(length.c_str(), nullptr, 10);
    if (size > kMaxBody)
        return Parse::Bad;
    if (in.size() < bodyStart + size)
        return Parse::NeedMore;
    request.body = in.substr(bodyStart, size);
    return Parse::Complete;
}

void closeWithReset(int fd)
{
    linger option{1, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &option, sizeof option);
    ::close(fd);
}

void setNonBlocking(int fd)
{
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
}

}  // namespace

std::string HttpRequest::header(const std::string& name) const
{
    return headerOf(headers, name);
}

std::vector<HttpPart> HttpRequest::multipartParts() const
{
    std::vector<HttpPart> parts;
    const std::string type = header("Content-Type");
    if (type.compare(0, 10, "multipart/") != 0)
        return parts;
    const std::string boundary = parameterOf(type, "boundary");
    if (boundary.empty())
        return parts;
    const std::string delimiter = "--" + boundary;
    std::size_t pos = body.find(delimiter);
    while (pos != std::string::npos)
    {
        pos += delimiter.size();
        if (body.compare(pos, 2, "--") == 0)
            break;
        if (body.compare(pos, 2, "\r\n") == 0)
            pos += 2;
        const std::size_t headEnd = body.find("\r\n\r\n", pos);
        if (headEnd == std::string::npos)
            break;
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
        pos = next + 2;
    }
    return parts;
}

HttpAnswer HttpAnswer::respond(int status, std::string body, HttpHeaders headers)
{
    HttpAnswer answer;
    answer.status = status;
    answer.body = std::move(body);
    answer.headers = std::move(headers);
    return answer;
}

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

HttpAnswer HttpAnswer::reset()
{
    HttpAnswer answer;
    answer.kind = Kind::Reset;
    answer.status = 0;
    return answer;
}

HttpAnswer HttpAnswer::resetAfter(int status, std::string body)
{
    HttpAnswer answer = respond(status, std::move(body));
    answer.kind = Kind::Reset;
    return answer;
}

struct HttpServer::Connection
{
    enum class State
    {
        Reading,
        Waiting,
        Writing,
    };

    int fd = -1;
    State state = State::Reading;
    std::string in;
    std::string out;
    std::size_t sent = 0;
    HttpAnswer answer;
    bool timed = false;
    Clock::time_point due;
    bool resetAfterWrite = false;
    bool continueSent = false;
};

HttpServer::HttpServer(HttpAnswer defaultAnswer) : m_default(std::move(defaultAnswer))
{
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_listener < 0)
        throw std::runtime_error("HttpServer: socket failed");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(m_listener, 64) != 0 ||
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    {
        ::close(m_listener);
        throw std::runtime_error("HttpServer: cannot listen on 127.0.0.1");
    }
    m_port = ntohs(address.sin_port);
    setNonBlocking(m_listener);
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
    {
        ::close(m_listener);
        throw std::runtime_error("HttpServer: pipe failed");
    }
    m_wakeRead = ends[0];
    m_wakeWrite = ends[1];
    m_thread = std::thread([this] { run(); });
}

HttpServer::~HttpServer()
{
    stop();
}

std::string HttpServer::url(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

void HttpServer::setDefaultAnswer(HttpAnswer answer)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_default = std::move(answer);
}

void HttpServer::queueAnswer(HttpAnswer answer)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_queue.push_back(std::move(answer));
}

void HttpServer::releaseLate()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_release = true;
    }
    wake();
}

std::vector<HttpRequest> HttpServer::requests() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

bool HttpServer::waitForRequests(std::size_t count, int timeoutMillis) const
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_arrived.wait_for(lock, std::chrono::milliseconds(timeoutMillis),
                              [&] { return m_requests.size() >= count; });
}

void HttpServer::stop()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_stop && !m_thread.joinable())
            return;
        m_stop = true;
    }
    wake();
    if (m_thread.joinable())
        m_thread.join();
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
    [[maybe_unused]] const ssize_t ignored = ::write(m_wakeWrite, &byte, 1);
}

HttpAnswer HttpServer::takeAnswer()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_queue.empty())
        return m_default;
    HttpAnswer answer = std::move(m_queue.front());
    m_queue.pop_front();
    return answer;
}

void HttpServer::record(HttpRequest request)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_requests.push_back(std::move(request));
    }
    m_arrived.notify_all();
}

void HttpServer::run()
{
    std::vector<std::unique_ptr<Connection>> connections;

    auto startAnswer = [](Connection& c) {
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
                c.timed = a.delayMillis >= 0;
                c.due = Clock::now() + std::chrono::milliseconds(std::max(a.delayMillis, 0));
                break;
            case HttpAnswer::Kind::Never:
                c.state = Connection::State::Waiting;
                c.timed = false;
                break;
            case HttpAnswer::Kind::Reset:
                if (a.status > 0)
                {
                    c.out = responseHead(a, a.body.size() + 100) + a.body;
                    c.sent = 0;
                    c.resetAfterWrite = true;
                    c.state = Connection::State::Writing;
                }
                else
                {
                    closeWithReset(c.fd);
                    c.fd = -1;
                }
                break;
        }
    };

    for (;;)
    {
        bool release = false;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_stop)
                break;
            release = std::exchange(m_release, false);
        }
        const Clock::time_point now = Clock::now();
        for (auto& c : connections)
        {
            if (c->fd < 0 || c->state != Connection::State::Waiting || c->answer.kind != HttpAnswer::Kind::Late)
                continue;
            if ((c->timed && now >= c->due) || (!c->timed && release))
            {
                c->answer.kind = HttpAnswer::Kind::Respond;
                startAnswer(*c);
            }
        }
        connections.erase(std::remove_if(connections.begin(), connections.end(),
                                         [](const std::unique_ptr<Connection>& c) { return c->fd < 0; }),
                          connections.end());

        std::vector<pollfd> fds;
        fds.push_back({m_wakeRead, POLLIN, 0});
        fds.push_back({m_listener, POLLIN, 0});
        int timeout = -1;
        for (auto& c : connections)
        {
            const short events = c->state == Connection::State::Writing ? POLLOUT : POLLIN;
            fds.push_back({c->fd, events, 0});
            if (c->state == Connection::State::Waiting && c->timed && c->answer.kind == HttpAnswer::Kind::Late)
            {
                const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(c->due - now).count();
                const int millis = static_cast<int>(std::max<long long>(left, 0));
                timeout = timeout < 0 ? millis : std::min(timeout, millis);
            }
        }
        if (::poll(fds.data(), fds.size(), timeout) < 0 && errno != EINTR)
            break;

        if (fds[0].revents & POLLIN)
        {
            char drain[64];
            while (::read(m_wakeRead, drain, sizeof drain) > 0)
            {
            }
        }
        if (fds[1].revents & POLLIN)
        {
            for (;;)
            {
                const int fd = ::accept4(m_listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
                if (fd < 0)
                    break;
                auto c = std::make_unique<Connection>();
                c->fd = fd;
                connections.push_back(std::move(c));
            }
        }
        for (std::size_t i = 2; i < fds.size(); ++i)
        {
            Connection& c = *connections[i - 2];
            if (c.fd != fds[i].fd || fds[i].revents == 0)
                continue;
            if (c.state == Connection::State::Writing)
            {
                const ssize_t count = ::send(c.fd, c.out.data() + c.sent, c.out.size() - c.sent, MSG_NOSIGNAL);
                if (count < 0 && (errno == EAGAIN || errno == EINTR))
                    continue;
                if (count < 0)
                {
                    ::close(c.fd);
                    c.fd = -1;
                    continue;
                }
                c.sent += static_cast<std::size_t>(count);
                if (c.sent < c.out.size())
                    continue;
                if (c.resetAfterWrite)
                    closeWithReset(c.fd);
                else
                    ::close(c.fd);
                c.fd = -1;
                continue;
            }

            char block[16384];
            const ssize_t count = ::recv(c.fd, block, sizeof block, 0);
            if (count < 0 && (errno == EAGAIN || errno == EINTR))
                continue;
            if (count <= 0)
            {
                ::close(c.fd);
                c.fd = -1;
                continue;
            }
            if (c.state == Connection::State::Waiting)
                continue;  // held: whatever else arrives is ignored
            c.in.append(block, static_cast<std::size_t>(count));
            HttpRequest request;
            bool wantsContinue = false;
            const Parse result = parseRequest(c.in, request, wantsContinue);
            if (result == Parse::Bad)
            {
                ::close(c.fd);
                c.fd = -1;
                continue;
            }
            if (result == Parse::NeedMore)
            {
                if (wantsContinue && !c.continueSent)
                {
                    const char interim[] = "HTTP/1.1 100 Continue\r\n\r\n";
                    ::send(c.fd, interim, sizeof interim - 1, MSG_NOSIGNAL);
                    c.continueSent = true;
                }
                continue;
            }
            record(std::move(request));
            c.answer = takeAnswer();
            startAnswer(c);
        }
    }

    for (auto& c : connections)
    {
        if (c->fd >= 0)
            ::close(c->fd);
    }
}

}  // namespace zad::test
