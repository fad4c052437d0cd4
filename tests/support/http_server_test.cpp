/*
 * Drives the loopback HTTP test server with real client sockets and checks the answers it sends,
 * the requests it records and the faults it notes. A typical test builds a server, sets routes or
 * queued answers, sends bytes through RawClient, collects the reply with readToEnd and then asks
 * the server what it saw; roundTrip folds the client steps into one call. The server works on its
 * own thread, so tests wait for a recorded request or fault before relying on it. Client reads are
 * limited in real time, while server delays follow ManualClock where a test creates one. The HTTPS
 * test lays OpenSSL over the same RawClient socket.
 */
#include "tests/support/http_server.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509_vfy.h>

#include "tests/support/manual_clock.h"
#include "tests/support/test_certs.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_http_server_test
{

namespace
{

using zad::test::HttpAnswer;
using zad::test::HttpFault;
using zad::test::HttpRequest;
using zad::test::HttpServer;
using SteadyClock = std::chrono::steady_clock;

// A plain blocking client socket on the server's port.
class RawClient
{
public:
    // Connects at once and throws when that fails, so a test that gets past this line holds an
    // open connection. It ends when the object goes out of scope or when reset() is called, and
    // several tests use an inner block to choose that moment.
    explicit RawClient(unsigned short port)
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(port);
        if (m_fd < 0 || ::connect(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
            throw std::runtime_error("test client: no connection");
    }
    ~RawClient()
    {
        // The descriptor is -1 after reset(), so nothing is closed a second time.
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // The object owns its descriptor; a copy would close the same number twice.
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    int fd() const { return m_fd; }

    // False when the server closed the connection before everything went out.
    bool send(const std::string& bytes)
    {
        std::size_t sent = 0;
        // A blocking send may still take only part of the bytes, so the loop goes on from the
        // first unsent one. An empty string sends nothing and returns true.
        while (sent < bytes.size())
        {
            // MSG_NOSIGNAL turns a write to a connection the server has closed into an error
            // return. Without it SIGPIPE would end the whole test process.
            const ssize_t count = ::send(m_fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (count <= 0)
                return false;
            sent += static_cast<std::size_t>(count);
        }
        return true;
    }

    // Goes away with a reset instead of a clean close.
    void reset()
    {
        // Linger switched on with a time of zero makes close() drop the connection with an RST
        // instead of the usual FIN.
        linger option{1, 0};
        ::setsockopt(m_fd, SOL_SOCKET, SO_LINGER, &option, sizeof option);
        ::close(m_fd);
        // Server and client share one process, so the freed number may soon belong to another
        // socket; forgetting it keeps the destructor from closing that one.
        m_fd = -1;
    }

    // What one readToEnd call collected. With both flags false the time ran out while the
    // connection was still open, or recv failed with something other than a reset.
    struct Received
    {
        std::string bytes;
        bool closed = false;  // clean end of stream
        bool reset = false;
    };

    // Reads until the server ends the connection, or until `waitMillis` passes (real time).
    Received readToEnd(int waitMillis = 10000)
    {
        // Starts empty on each call: bytes returned by an earlier call are not repeated, so a test
        // that reads in steps has to append them itself.
        Received result;
        const auto deadline = SteadyClock::now() + std::chrono::milliseconds(waitMillis);
        for (;;)
        {
            // Worked out anew on each turn, so a steady flow of bytes cannot stretch the wait past
            // the deadline. The cast drops fractions: with less than 1 ms left the count is 0 and
            // the loop ends.
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now());
            if (left.count() <= 0)
                return result;
            pollfd fd{m_fd, POLLIN, 0};
            // A timeout or an interrupted poll goes back to the deadline check above, which
            // decides whether to stop.
            if (::poll(&fd, 1, static_cast<int>(left.count())) <= 0)
                continue;
            char block[4096];
            const ssize_t count = ::recv(m_fd, block, sizeof block, 0);
            if (count > 0)
            {
                result.bytes.append(block, static_cast<std::size_t>(count));
                continue;
            }
            // recv gives 0 for an orderly end of stream. On a negative result errno tells a reset
            // apart from other errors, and it is read before another call can change it.
            if (count == 0)
                result.closed = true;
            else
                result.reset = errno == ECONNRESET;
            return result;
        }
    }

private:
    int m_fd = -1;
};

// The parts of an answer the tests compare. A status of 0 means the bytes did not start with an
// HTTP/1.1 status line.
struct Response
{
    int status = 0;
    std::string body;
};

// Looks only at the start and at the first blank line: "HTTP/1.1 404 Not Found" gives 404, because
// atoi stops at the space. The body is whatever follows the blank line, without a check against
// Content-Length and without de-chunking. It stays empty when no blank line came.
Response parseResponse(const std::string& bytes)
{
    Response response;
    if (bytes.compare(0, 9, "HTTP/1.1 ") == 0)
        response.status = std::atoi(bytes.c_str() + 9);
    const std::size_t blank = bytes.find("\r\n\r\n");
    if (blank != std::string::npos)
        response.body = bytes.substr(blank + 4);
    return response;
}

// Needs an answer that ends by itself. With a held or endless one readToEnd would run to its 10
// second limit and the check on closed would fail.
Response roundTrip(const HttpServer& server, const std::string& request)
{
    RawClient client(server.port());
    EXPECT_TRUE(client.send(request));
    const RawClient::Received received = client.readToEnd();
    EXPECT_TRUE(received.closed) << "every answer closes its connection";
    return parseResponse(received.bytes);
}

std::string get(const std::string& target)
{
    return "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
}

// Content-Length counts the bytes of the string, so bodies with NUL bytes or line breaks go out
// whole.
std::string post(const std::string& target, const std::string& body, const std::string& type = "text/plain")
{
    return "POST " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: " + type +
           "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// A refusing port refuses every connection and is no other socket's while it is held: a test
// beside this one cannot take it and answer there.
TEST(RefusingPort, RefusesConnectionsAndLendsItsPortToNoOne)
{
    const zad::test::RefusingPort refusing;
    ASSERT_NE(refusing.port(), 0);
    EXPECT_EQ(refusing.url("/x"), "https://127.0.0.1:" + std::to_string(refusing.port()) + "/x");

    // This one address serves both halves of the test: first as the target of a connect, then as
    // the address a second socket tries to bind.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(refusing.port());
    const int client = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(client, 0);
    EXPECT_NE(::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // errno is checked straight after connect, before close can overwrite it. ECONNREFUSED shows
    // that the kernel turned the connection down, as opposed to a timeout or an unreachable
    // address.
    EXPECT_EQ(errno, ECONNREFUSED);
    ::close(client);

    // A server's own socket asks to reuse the address, as Qt's and this file's server do.
    const int other = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(other, 0);
    const int on = 1;
    // SO_REUSEADDR loosens the rules for bind, so the EADDRINUSE below holds even for a socket
    // that asks for the lenient treatment.
    ASSERT_EQ(::setsockopt(other, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on), 0);
    EXPECT_NE(::bind(other, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    EXPECT_EQ(errno, EADDRINUSE);
    ::close(other);
}

TEST(HttpServer, EachRouteAnswersItsOwnRequests)
{
    HttpServer server(HttpAnswer::respond(404, "none"));
    server.route("/crash", HttpAnswer::respond(200, "OK:0:SUCCESS"));
    server.routePrefix("/api/", HttpAnswer::respond(201, "{\"code\":0}", {{"Content-Type", "application/json"}}));
    EXPECT_EQ(server.url("/crash"), "http://127.0.0.1:" + std::to_string(server.port()) + "/crash");

    // One request with the answer it should get, the route it should be recorded under and the
    // path it should be reduced to.
    struct Case
    {
        std::string request;
        int status;
        std::string body;
        std::string route;
        std::string path;
    };
    // The near misses matter as much as the hits. "/crash/more" is not taken by the exact route
    // "/crash", and "/api" lacks the final slash of the prefix "/api/", so both get the server's
    // 404 and an empty route name. The last target is an absolute URL with a fragment, which still
    // comes down to "/crash".
    const Case cases[] = {
        {post("/crash?build=8.1", "dump"), 200, "OK:0:SUCCESS", "/crash", "/crash"},
        {get("/api/v1/players/7?clientId=3&auth=x"), 201, "{\"code\":0}", "/api/", "/api/v1/players/7"},
        {get("/crash/more"), 404, "none", "", "/crash/more"},
        {get("/api"), 404, "none", "", "/api"},
        {get("http://127.0.0.1:1/crash#top"), 200, "OK:0:SUCCESS", "/crash", "/crash"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.request.substr(0, c.request.find('\r')));
        const Response response = roundTrip(server, c.request);
        EXPECT_EQ(response.status, c.status);
        EXPECT_EQ(response.body, c.body);
        const std::vector<HttpRequest> requests = server.requests();
        ASSERT_FALSE(requests.empty());
        EXPECT_EQ(requests.back().route, c.route);
        EXPECT_EQ(requests.back().path(), c.path);
    }
    // The first and the last case went to "/crash", one went to "/api/" and two matched no route,
    // which gives the 2, 1 and 2 expected here.
    ASSERT_EQ(server.requests("/crash").size(), 2u);
    EXPECT_EQ(server.requests("/crash")[0].method, "POST");
    EXPECT_EQ(server.requests("/crash")[0].target, "/crash?build=8.1");
    EXPECT_EQ(server.requests("/crash")[0].body, "dump");
    EXPECT_EQ(server.requests("/api/").size(), 1u);
    EXPECT_EQ(server.requests("").size(), 2u);
    // A timeout of 0 asks about the present state: two requests are there already, and a third is
    // not waited for.
    EXPECT_TRUE(server.waitForRequests("/crash", 2, 0));
    EXPECT_FALSE(server.waitForRequests("/crash", 3, 0));
}

TEST(HttpServer, AnswersComeFromTheRouteQueueTheRouteTheServerQueueThenTheServer)
{
    HttpServer server(HttpAnswer::respond(200, "server default"));
    server.queueAnswer(HttpAnswer::respond(200, "server queue"));
    server.route("/a", HttpAnswer::respond(200, "a default"));
    server.queueAnswer("/a", HttpAnswer::respond(200, "a queue"));
    server.queueAnswer("/b", HttpAnswer::respond(200, "b queue"));  // a route without its own default
    server.routePrefix("/p/", HttpAnswer::respond(200, "p"));
    server.routePrefix("/p/q/", HttpAnswer::respond(200, "pq"));
    server.route("/p/q/x", HttpAnswer::respond(200, "pqx"));
    server.queueAnswer("/p/", HttpAnswer::respond(200, "p queue"));

    // The order of the cases counts, since queued answers are used up. "/b" shows the whole
    // fall-through: its own queue first, then, having no default, the server's queue, and finally
    // the server's default. That leaves only the default for "/c". "/p/q/z" goes to the longer
    // prefix, "/p/q/x?y" to the exact route, and "/p" is too short for "/p/".
    const std::pair<const char*, const char*> cases[] = {
        {"/a", "a queue"},       {"/a", "a default"},     {"/b", "b queue"},
        {"/b", "server queue"},  {"/b", "server default"}, {"/c", "server default"},
        {"/p/z", "p queue"},     {"/p/z", "p"},           {"/p/q/z", "pq"},
        {"/p/q/x?y", "pqx"},     {"/p", "server default"},
    };
    for (const auto& [target, body] : cases)
    {
        SCOPED_TRACE(target);
        EXPECT_EQ(roundTrip(server, get(target)).body, body);
    }
    // Requests for "/b" count under that route even when the server's queue or default supplied
    // the answer, hence 3. Under "/p/" there are only the two for "/p/z", as the deeper paths
    // belong to their own routes.
    EXPECT_EQ(server.requests("/b").size(), 3u);
    EXPECT_EQ(server.requests("/p/").size(), 2u);
}

// A handler route answers each request from what it was sent, after the route's queued answers.
TEST(HttpServer, AHandlerRouteAnswersEachRequestAfterItsQueue)
{
    HttpServer server(HttpAnswer::respond(404, "none"));
    int seen = 0;
    // The answer repeats method, path and body, so the test can tell that the handler was given
    // the complete request with the query removed from the path.
    server.routeHandler("/h/", [&seen](const HttpRequest& request) {
        ++seen;
        return HttpAnswer::respond(200, request.method + " " + request.path() + " " + request.body);
    });
    server.queueAnswer("/h/", HttpAnswer::respond(202, "queued"));
    EXPECT_EQ(roundTrip(server, get("/h/x")).body, "queued");
    EXPECT_EQ(roundTrip(server, post("/h/y?q=1", "data")).body, "POST /h/y data");
    EXPECT_EQ(roundTrip(server, get("/h/z")).status, 200);
    EXPECT_EQ(roundTrip(server, get("/other")).body, "none");
    // Four requests were sent, but the first took the queued answer and "/other" lies outside the
    // prefix, so the handler ran for "/h/y" and "/h/z" only. The queued one still counts among the
    // 3 requests of the route below.
    EXPECT_EQ(seen, 2);
    EXPECT_EQ(server.requests("/h/").size(), 3u);
}

TEST(HttpServer, ALateAnswerWaitsForTheTestClock)
{
    // Declared before the server and so destroyed after it: the clock outlives the server thread
    // that reads it.
    zad::test::ManualClock clock;
    HttpServer server;
    server.route("/resolve", HttpAnswer::late(200, "late", 65000));
    RawClient client(server.port());
    ASSERT_TRUE(client.send(post("/resolve", "auth=x")));
    // The clock must not move before the request has arrived, or the delay could start from a time
    // already advanced.
    ASSERT_TRUE(server.waitForRequests("/resolve", 1));
    // Real time passing does not bring the answer: only the test clock does.
    EXPECT_TRUE(client.readToEnd(100).bytes.empty());
    // One millisecond short of the 65000 ms delay: nothing may come yet. The next step of 1 ms
    // reaches it exactly.
    clock.advance(64999);
    EXPECT_TRUE(client.readToEnd(50).bytes.empty());
    clock.advance(1);
    const RawClient::Received received = client.readToEnd();
    EXPECT_TRUE(received.closed);
    EXPECT_EQ(parseResponse(received.bytes).body, "late");
}

TEST(HttpServer, ReleasingOneRouteLeavesTheOthersHeld)
{
    HttpServer server;
    // Without a delay argument a late answer is held until it is released; the clock does not
    // bring it.
    server.route("/a", HttpAnswer::late(200, "a"));
    server.route("/b", HttpAnswer::late(202, "b"));
    RawClient first(server.port());
    RawClient second(server.port());
    ASSERT_TRUE(first.send(get("/a")));
    ASSERT_TRUE(second.send(get("/b")));
    // releaseLate acts on requests held at the time of the call, so both have to be in before the
    // first release.
    ASSERT_TRUE(server.waitForRequests(2));

    server.releaseLate("/a");
    EXPECT_EQ(parseResponse(first.readToEnd().bytes).body, "a");
    EXPECT_TRUE(second.readToEnd(100).bytes.empty());
    server.releaseLate();
    const Response response = parseResponse(second.readToEnd().bytes);
    EXPECT_EQ(response.status, 202);
    EXPECT_EQ(response.body, "b");
}

TEST(HttpServer, NeverAnswersUntilTheServerStops)
{
    HttpServer server;
    server.route("/api/", HttpAnswer::respond(200, "unused"));
    // The queued answer comes before the route's default, so "unused" must not reach the client.
    server.queueAnswer("/api/", HttpAnswer::never());
    RawClient client(server.port());
    ASSERT_TRUE(client.send(get("/api/")));
    ASSERT_TRUE(server.waitForRequests("/api/", 1));
    EXPECT_TRUE(client.readToEnd(100).bytes.empty());
    server.stop();
    const RawClient::Received received = client.readToEnd();
    EXPECT_TRUE(received.bytes.empty());
    // Either kind of ending will do, but there must be one: if the connection were still open
    // after stop(), both flags would be false.
    EXPECT_TRUE(received.closed || received.reset);
}

TEST(HttpServer, EndlessAndTricklingAnswersNeverEnd)
{
    zad::test::ManualClock clock;
    HttpServer server;
    // Announces 5 bytes and then sends without end, which lets a client be tested against a body
    // longer than its Content-Length.
    server.route("/endless", HttpAnswer::endless(200, 5));
    server.route("/trickle", HttpAnswer::trickle(200, 1000));
    server.route("/head", HttpAnswer::trickleHead(1000));
    {
        // Far more than announced, and no end.
        RawClient client(server.port());
        ASSERT_TRUE(client.send(get("/endless")));
        const RawClient::Received received = client.readToEnd(300);
        EXPECT_FALSE(received.closed || received.reset);
        // rfind with position 0 can match only at the start, so this checks a prefix without
        // searching the rest of a large string.
        EXPECT_EQ(received.bytes.rfind("HTTP/1.1 200 OK\r\nContent-Length: 5\r\n", 0), 0u)
            << received.bytes.substr(0, 80);
        EXPECT_GT(received.bytes.size(), 256u * 1024u);
    }
    RawClient body(server.port());
    RawClient head(server.port());
    ASSERT_TRUE(body.send(get("/trickle")));
    ASSERT_TRUE(head.send(get("/head")));
    // The endless request above counts too, so the two trickling ones make three.
    ASSERT_TRUE(server.waitForRequests(3));
    std::string bodyBytes = body.readToEnd(100).bytes;
    std::string headBytes = head.readToEnd(100).bytes;
    // The first blank line is also the end of what arrived: before the clock moves, the head is
    // out and no body byte has followed.
    EXPECT_EQ(bodyBytes.find("\r\n\r\n") + 4, bodyBytes.size()) << "the head alone";
    EXPECT_EQ(headBytes, "HTTP/1.1 200 OK\r\nX-Trickle: ");
    // One byte each per second of the test clock.
    for (int second = 1; second <= 3; ++second)
    {
        // Each advance equals one interval of both answers, so after n steps each has sent n
        // bytes: "aaa" after the third. The reads append, as each returns only what is new.
        clock.advance(1000);
        bodyBytes += body.readToEnd(100).bytes;
        headBytes += head.readToEnd(100).bytes;
        EXPECT_EQ(bodyBytes.substr(bodyBytes.find("\r\n\r\n") + 4), std::string(second, 'a'));
        EXPECT_EQ(headBytes, "HTTP/1.1 200 OK\r\nX-Trickle: " + std::string(second, 'a'));
    }
    // The server goes on answering others.
    EXPECT_EQ(roundTrip(server, get("/other")).status, 200);
}

TEST(HttpServer, AnEndlessHeadCountsWhatItHandedOverAndRawBytesGoAsTheyStand)
{
    HttpServer server;
    server.route("/head", HttpAnswer::endlessHead());
    server.route("/raw", HttpAnswer::raw("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n-1\r\n"));
    {
        RawClient client(server.port());
        ASSERT_TRUE(client.send(get("/head")));
        const RawClient::Received received = client.readToEnd(300);
        EXPECT_FALSE(received.closed || received.reset);
        ASSERT_GT(received.bytes.size(), 256u * 1024u);
        EXPECT_EQ(received.bytes.rfind("HTTP/1.1 200 OK\r\nX-Filler: zzz", 0), 0u) << received.bytes.substr(0, 80);
        EXPECT_EQ(received.bytes.find("\r\n\r\n"), std::string::npos) << "a head that never ends";
        EXPECT_TRUE(server.endlessSent().empty()) << "still sending";
        // The count is recorded when the connection ends, so the client has to go away before the
        // test can wait for it.
        client.reset();
        ASSERT_TRUE(server.waitForEndlessSent(1));
        // Not an equality: the server may have handed over bytes that were still in socket buffers
        // when the client stopped reading.
        EXPECT_GE(server.endlessSent()[0], received.bytes.size());
    }
    RawClient client(server.port());
    ASSERT_TRUE(client.send(get("/raw")));
    const RawClient::Received received = client.readToEnd();
    EXPECT_TRUE(received.closed);
    // The chunk size "-1" is not valid HTTP; it has to arrive unchanged, as the purpose of a raw
    // answer is to send what a well-behaved server would not.
    EXPECT_EQ(received.bytes, "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n-1\r\n");
    EXPECT_EQ(server.endlessSent().size(), 1u) << "only endless answers count";
}

TEST(HttpServer, AResetIsSeenByTheClient)
{
    HttpServer server;
    server.route("/reset", HttpAnswer::reset());
    server.route("/cut", HttpAnswer::resetAfter(200, "partial"));
    {
        RawClient client(server.port());
        ASSERT_TRUE(client.send(get("/reset")));
        const RawClient::Received received = client.readToEnd();
        EXPECT_TRUE(received.reset);
        EXPECT_TRUE(received.bytes.empty());
    }
    {
        RawClient client(server.port());
        ASSERT_TRUE(client.send(get("/cut")));
        const RawClient::Received received = client.readToEnd();
        EXPECT_TRUE(received.reset);
        // The head promises 107 bytes while "partial" has 7, so the client is still owed 100 when
        // the reset comes.
        EXPECT_NE(received.bytes.find("Content-Length: 107\r\n"), std::string::npos) << received.bytes;
        EXPECT_EQ(parseResponse(received.bytes).body, "partial");
    }
}

TEST(HttpServer, RecordsTheMultipartPartsOfAForm)
{
    // The crash upload form, and a file body with the bytes that could confuse a parser.
    const std::string file = std::string("PK\x03\x04\0\r\n--bound\r\n\r\n\xFF\xFE", 20) + "--boundary-not\r\n";
    // Further traps: a preamble that belongs to no part, a Content-Type ahead of the
    // Content-Disposition, and a quoted file name with a semicolon, which a plain split at ";"
    // would cut to "crash 1".
    const std::string body =
        "preamble\r\n"
        "--boundary\r\n"
        "Content-Disposition: form-data; name=\"version\"\r\n\r\n"
        "8.1.1.10.158317\r\n"
        "--boundary\r\n"
        "Content-Disposition: form-data; name=\"hash\"\r\n\r\n"
        "0123456789abcdef0123456789abcdef\r\n"
        "--boundary\r\n"
        "Content-Type: image/jpeg\r\n"
        "Content-Disposition: form-data; name=\"dump\"; filename=\"crash 1;2.zip\"\r\n\r\n" +
        file +
        "\r\n--boundary--\r\n";
    HttpServer server;
    server.route("/upload", HttpAnswer::respond(200, "OK:0:SUCCESS"));
    // The boundary is quoted here, and the quotes are not part of the delimiter in the body.
    const std::string type = "multipart/form-data; boundary=\"boundary\"";
    // Whole, in pieces, and chunked.
    std::string chunked = "POST /upload HTTP/1.1\r\nContent-Type: " + type + "\r\nTransfer-Encoding: chunked\r\n\r\n";
    for (std::size_t at = 0; at < body.size(); at += 37)
    {
        const std::string piece = body.substr(at, 37);
        char size[16];
        // Chunk sizes are hexadecimal: a full piece of 37 bytes is announced as "25". The first
        // size line also carries an extension, which must be skipped.
        std::snprintf(size, sizeof size, "%zx", piece.size());
        chunked += std::string(size) + (at == 0 ? ";ext=1" : "") + "\r\n" + piece + "\r\n";
    }
    // The zero chunk ends the body, and the trailer line after it must not be added to the
    // recorded body.
    chunked += "0\r\nX-Trailer: 1\r\n\r\n";
    const std::string whole = post("/upload", body, type);
    // The cut positions are offsets into the request and must ascend, because each piece runs from
    // the previous cut to the next. The third cut of "in pieces" falls exactly between head and
    // body, and the last one leaves only "-\r\n" of the closing delimiter to come.
    for (const auto& [label, request, cuts] :
         std::vector<std::tuple<const char*, std::string, std::vector<std::size_t>>>{
             {"whole", whole, {}},
             {"in pieces", whole, {5, 60, whole.size() - body.size(), whole.size() - 3}},
             {"chunked", chunked, {100, 200, 301}}})
    {
        SCOPED_TRACE(label);
        const std::size_t before = server.requests("/upload").size();
        RawClient client(server.port());
        std::size_t from = 0;
        for (std::size_t cut : cuts)
        {
            ASSERT_TRUE(client.send(request.substr(from, cut - from)));
            from = cut;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));  // lets the pieces arrive apart
        }
        ASSERT_TRUE(client.send(request.substr(from)));
        EXPECT_EQ(parseResponse(client.readToEnd().bytes).status, 200);
        const std::vector<HttpRequest> requests = server.requests("/upload");
        ASSERT_EQ(requests.size(), before + 1);
        EXPECT_EQ(requests.back().body, body);
        const auto parts = requests.back().multipartParts();
        ASSERT_EQ(parts.size(), 3u);
        EXPECT_EQ(parts[0].name, "version");
        EXPECT_EQ(parts[0].fileName, "");
        EXPECT_EQ(parts[0].body, "8.1.1.10.158317");
        EXPECT_EQ(parts[1].name, "hash");
        EXPECT_EQ(parts[1].body, "0123456789abcdef0123456789abcdef");
        EXPECT_EQ(parts[2].name, "dump");
        EXPECT_EQ(parts[2].fileName, "crash 1;2.zip");
        EXPECT_EQ(parts[2].contentType, "image/jpeg");
        EXPECT_EQ(parts[2].body, file);
        EXPECT_EQ(requests.back().part("dump").body, file);
        EXPECT_EQ(requests.back().part("missing").name, "");
    }
    // Not a multipart body: no parts.
    roundTrip(server, post("/upload", body));
    // The same bytes sent as text/plain give no parts: the Content-Type decides, not the look of
    // the body.
    EXPECT_TRUE(server.requests("/upload").back().multipartParts().empty());
}

TEST(HttpServer, GarbageAndHalfRequestsAreRecordedAndTheServerGoesOn)
{
    HttpServer server;
    server.route("/ok", HttpAnswer::respond(200, "fine"));
    struct Case
    {
        const char* label;
        std::string bytes;
        bool resetAfter;  // else the client closes after sending, or waits for the refusal
        const char* error;
        int refusal;  // the status the client reads, 0 when it ends the connection itself
    };
    // 70 KiB in a single header line and no blank line, so the head is refused for its size before
    // it could ever be complete.
    const std::string hugeHead = "GET /ok HTTP/1.1\r\nX-Big: " + std::string(70 * 1024, 'a');
    // The two length cases differ: "-5" is no valid length, while the 23-digit number is well
    // formed but beyond 64 bits and has to be reported as too large. In the second chunk case the
    // size 2 covers "ab", so "cd" stands where the line end belongs. The last two have refusal 0,
    // as the client leaves before any answer.
    const Case cases[] = {
        {"garbage", std::string("\x16\x03\x01\0\xFF hello\r\n\r\n", 16), false, "bad request line", 400},
        {"no version", "GET /ok\r\n\r\n", false, "bad request line", 400},
        {"bad method", "G(T /ok HTTP/1.1\r\n\r\n", false, "bad request line", 400},
        {"negative length", "POST /ok HTTP/1.1\r\nContent-Length: -5\r\n\r\n", false, "bad length", 400},
        {"huge length", "POST /ok HTTP/1.1\r\nContent-Length: 99999999999999999999999\r\n\r\n", false,
         "body too large", 413},
        {"bad chunk size", "POST /ok HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\nab\r\n", false, "bad chunk",
         400},
        {"chunk without its line end", "POST /ok HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nabcd\r\n", false,
         "bad chunk", 400},
        {"huge head", hugeHead, false, "head too large", 431},
        {"half a head, then a close", "POST /ok HTTP/1.1\r\nContent-Le", false, "closed early", 0},
        {"half a body, then a reset", "POST /ok HTTP/1.1\r\nContent-Length: 10\r\n\r\nabc", true, "reset early", 0},
    };
    std::size_t faults = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        {
            RawClient client(server.port());
            client.send(c.bytes);  // the server may refuse before everything went out
            if (c.resetAfter)
                client.reset();
            else if (c.refusal != 0)
            {
                // Waiting for the answer keeps the client from closing first, which could turn the
                // expected refusal into another fault.
                const RawClient::Received received = client.readToEnd();
                // A refusal sent while the client still writes may be overtaken by a reset.
                if (!received.reset)
                {
                    EXPECT_EQ(parseResponse(received.bytes).status, c.refusal);
                }
            }
        }
        // The block above has ended, so the client is gone by now. For the half head that close is
        // itself the event being tested. The counter rises by one per case, so back() below is
        // this case's fault.
        ASSERT_TRUE(server.waitForFaults(++faults));
        const HttpFault fault = server.faults().back();
        EXPECT_EQ(fault.error, c.error);
        EXPECT_EQ(fault.received.substr(0, 10), c.bytes.substr(0, 10));
        EXPECT_LE(fault.received.size(), 64u * 1024u + 65536u);
        EXPECT_EQ(roundTrip(server, get("/ok")).body, "fine") << "the server goes on";
    }
    // The "/ok" round trip after each case is the one whole request per case; the broken ones must
    // not show up here.
    EXPECT_EQ(server.requests().size(), std::size(cases)) << "only the whole requests";
    // A connection that sent nothing is no fault.
    {
        RawClient idle(server.port());
    }
    EXPECT_EQ(roundTrip(server, get("/ok")).body, "fine");
    // Read after a later connection was served, and still the same number as before the idle one.
    EXPECT_EQ(server.faults().size(), faults);
}

TEST(HttpServer, AnswersAnExpectedContinueBeforeTheBody)
{
    HttpServer server(HttpAnswer::respond(200, "got it"));
    RawClient client(server.port());
    ASSERT_TRUE(client.send("POST /x HTTP/1.1\r\nExpect: 100-continue\r\nContent-Length: 4\r\n\r\n"));
    // The client holds its body back, so this read ends by its 300 ms limit with the connection
    // open. It also takes the interim answer out of the way, leaving the next read to start with
    // the final status line.
    EXPECT_EQ(client.readToEnd(300).bytes, "HTTP/1.1 100 Continue\r\n\r\n");
    ASSERT_TRUE(client.send("body"));
    const RawClient::Received received = client.readToEnd();
    EXPECT_EQ(parseResponse(received.bytes).body, "got it");
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].body, "body");
}

}  // namespace

namespace
{

// A blocking TLS client that trusts one authority file and checks the address 127.0.0.1.
// Answers the whole response, or "" when the handshake failed.
std::string tlsRoundTrip(const HttpServer& server, const std::string& authorityFile, const std::string& request)
{
    // The context trusts just the one certificate added below, as the system's authorities are not
    // loaded. That is what makes the choice of authority file decide whether the handshake
    // succeeds.
    SSL_CTX* context = SSL_CTX_new(TLS_client_method());
    const std::string authorities = zad::test::certText(authorityFile);
    // A memory BIO reads from the string's own buffer without copying it, so the string has to
    // stay alive and unchanged until the BIO is freed.
    BIO* pem = BIO_new_mem_buf(authorities.data(), static_cast<int>(authorities.size()));
    X509* authority = PEM_read_bio_X509(pem, nullptr, nullptr, nullptr);
    X509_STORE_add_cert(SSL_CTX_get_cert_store(context), authority);
    // The store holds its own reference to the certificate, so this gives up only the local one.
    X509_free(authority);
    BIO_free(pem);
    // Makes a failed certificate check end the handshake; the client default would carry on
    // regardless.
    SSL_CTX_set_verify(context, SSL_VERIFY_PEER, nullptr);
    RawClient client(server.port());
    SSL* ssl = SSL_new(context);
    // Without this the chain alone would be checked, and a certificate issued by the authority for
    // some other address would pass too.
    X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(ssl), "127.0.0.1");
    // The SSL object uses the descriptor but does not own it; RawClient still closes it at the end
    // of the function.
    SSL_set_fd(ssl, client.fd());
    std::string answer;
    if (SSL_connect(ssl) == 1 && SSL_write(ssl, request.data(), static_cast<int>(request.size())) > 0)
    {
        char block[4096];
        int count = 0;
        // Zero or a negative result ends the loop, whether from the end of the stream or an error,
        // and what came before is returned.
        while ((count = SSL_read(ssl, block, sizeof block)) > 0)
            answer.append(block, static_cast<std::size_t>(count));
    }
    SSL_free(ssl);
    SSL_CTX_free(context);
    return answer;
}

TEST(HttpServer, ServesHttpsWithTheTestCertificate)
{
    HttpServer server(HttpAnswer::respond(200, "OK:0:SUCCESS"), zad::test::HttpTls{zad::test::certText("server-with-key.pem")});
    EXPECT_EQ(server.url("/crash"), "https://127.0.0.1:" + std::to_string(server.port()) + "/crash");
    // A TLS record holds at most 16384 bytes of content, so this body needs several and the server
    // has to put them together again.
    const std::string body(100000, 'd');
    const Response response = parseResponse(tlsRoundTrip(server, "ca.pem", post("/crash", body)));
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, "OK:0:SUCCESS");
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_EQ(server.requests()[0].body, body);

    // A client that does not trust the server goes away during the handshake.
    EXPECT_EQ(tlsRoundTrip(server, "unknown-ca.pem", get("/crash")), "");
    ASSERT_TRUE(server.waitForFaults(1));
    EXPECT_EQ(server.faults()[0].error, "tls handshake failed");
    // The refused handshake leaves a fault but no request, so the count stays at the one from
    // before.
    EXPECT_EQ(server.requests().size(), 1u);
}

}  // namespace

}  // namespace zad_http_server_test
