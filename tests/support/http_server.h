#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

typedef struct ssl_ctx_st SSL_CTX;

namespace zad::test
{

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

// One part of a multipart/form-data body.
struct HttpPart
{
    HttpHeaders headers;
    std::string name;      // from Content-Disposition
    std::string fileName;  // from Content-Disposition, empty when none
    std::string contentType;
    std::string body;
};

// One request as it arrived.
struct HttpRequest
{
    std::string method;
    std::string target;
    std::string version;
    HttpHeaders headers;
    std::string body;   // de-chunked when it came chunked
    std::string route;  // the route that answered it; empty when the server's own answers did

    // The first header of that name (case-insensitive), empty when absent.
    std::string header(const std::string& name) const;
    // The target without query and fragment ("/crash?x=1" -> "/crash"; "http://h:1/a" -> "/a").
    std::string path() const;
    // The parts of a multipart body, in order; empty for any other body.
    std::vector<HttpPart> multipartParts() const;
    // The first part of that name; a part with an empty name when there is none.
    HttpPart part(const std::string& name) const;
};

// A connection that never brought a whole request: garbage, a head or body over the limits, or
// a client that closed or reset half-way.
struct HttpFault
{
    std::string error;     // "bad request line", "head too large", "bad length", "body too large",
                           // "bad chunk", "closed early", "reset early"
    std::string received;  // what came, at most the first 64 KiB
};

// How the server answers one request.
struct HttpAnswer
{
    enum class Kind
    {
        Respond,      // at once
        Late,         // after delayMillis, or when released (delayMillis < 0)
        Never,        // keep the connection open without answering until the server stops
        Reset,        // close with SO_LINGER 0 (after sending the head and body, when status > 0)
        Endless,      // the head, then body bytes as fast as the client takes them, for ever
        Trickle,      // the head, then one body byte every delayMillis, for ever
        TrickleHead,  // a head that never ends: one byte of a header line every delayMillis
        EndlessHead,  // a head that never ends: header lines as fast as the client takes them
        Raw,          // `body` as it stands (head and all), then the close
    };

    Kind kind = Kind::Respond;
    int status = 200;
    std::string reason;  // empty: the usual text of the status
    HttpHeaders headers;
    std::string body;
    int delayMillis = -1;
    // Endless: the Content-Length sent (none when negative; the connection's end delimits).
    long long announcedLength = -1;

    static HttpAnswer respond(int status, std::string body, HttpHeaders headers = {});
    // The delay runs on the monotonic clock of base/clock.h, so a ManualClock moves it.
    static HttpAnswer late(int status, std::string body, int delayMillis = -1);
    static HttpAnswer never();
    static HttpAnswer reset();
    // Sends a head announcing more bytes than `body`, the body, then resets the connection.
    static HttpAnswer resetAfter(int status, std::string body);
    // Answers that never end, until the client goes or the server stops. The intervals run on
    // the monotonic clock of base/clock.h, so a ManualClock moves them.
    static HttpAnswer endless(int status, long long announcedLength = -1);
    static HttpAnswer trickle(int status, int intervalMillis);
    static HttpAnswer trickleHead(int intervalMillis);
    // Lines "X-Filler-<n>: zzz...", about 1 KiB each, after the status line, for ever.
    static HttpAnswer endlessHead();
    // Bytes that need not be a well-formed answer: a chunked body, a head of odd lines.
    static HttpAnswer raw(std::string bytes);
};

// Serving HTTPS: the server's certificate followed by its key, PEM (certText("server-with-key.pem"),
// names localhost and 127.0.0.1, signed by the test authority ca.pem).
struct HttpTls
{
    std::string certificateWithKey;
};

// A loopback port where nothing listens, held for as long as the object lives: a connection to it
// is refused. A server stopped for that would free its port, which another test running beside
// this one may take at once and answer on.
class RefusingPort
{
public:
    // Throws std::runtime_error when no port can be held.
    RefusingPort();
    ~RefusingPort();
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;

    unsigned short port() const { return m_port; }
    // "https://127.0.0.1:<port>" + path.
    std::string url(const std::string& path = "/") const;

private:
    int m_socket = -1;
    unsigned short m_port = 0;
};

// A loopback HTTP/1.1 server for tests: listens on 127.0.0.1 at an ephemeral port and serves
// every connection from one thread with poll; every response closes its connection. Requests
// are recorded in order, with the route that answered them.
//
// Routes stand for the endpoints a client is configured with (crash upload, address resolver,
// web API): an exact route takes the requests of one path (query ignored), a prefix route those
// whose path starts with the prefix (the longest prefix wins; an exact route wins over any
// prefix). A request takes, in this order: the next queued answer of its route, the route's
// default answer, the next answer of the server's own queue, the server's default answer.
//   HttpServer server;
//   server.route("/crash", HttpAnswer::respond(200, "OK:0:SUCCESS"));
//   server.routePrefix("/api/", HttpAnswer::respond(200, "{}"));
//   ... post to server.url("/crash") ...; server.waitForRequests("/crash", 1);
//   server.requests("/crash")[0].part("dump").body
// With HttpTls it speaks HTTPS on every connection; a client that refuses the server's certificate
// leaves the fault "tls handshake failed".
class HttpServer
{
public:
    explicit HttpServer(HttpAnswer defaultAnswer = HttpAnswer::respond(200, ""));
    // Throws std::runtime_error when the certificate or key does not load.
    HttpServer(HttpAnswer defaultAnswer, HttpTls tls);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    unsigned short port() const { return m_port; }
    // "http://127.0.0.1:<port>" + path ("https://" with TLS).
    std::string url(const std::string& path = "/") const;

    void setDefaultAnswer(HttpAnswer answer);
    // Answers for the next requests that no route answers, in order.
    void queueAnswer(HttpAnswer answer);
    // Answers the requests held by late answers without a delay at the time of the call.
    void releaseLate();

    // Adds the exact route of `path`, or replaces its default answer (its queue stays).
    void route(const std::string& path, HttpAnswer defaultAnswer);
    // Adds a prefix route, or replaces its default answer.
    void routePrefix(const std::string& prefix, HttpAnswer defaultAnswer);
    // A prefix route whose answers are made per request, after its queued ones: for a peer that
    // keeps what it is sent (the local room's web API). The handler runs on the server's thread
    // with the server locked: it must not call the server.
    using Handler = std::function<HttpAnswer(const HttpRequest& request)>;
    void routeHandler(const std::string& prefix, Handler handler);
    // Answers for the next requests of a route, in order. Queued for a path without a route, it
    // makes an exact route without an answer of its own.
    void queueAnswer(const std::string& route, HttpAnswer answer);
    // Answers the requests of one route held by late answers without a delay.
    void releaseLate(const std::string& route);

    std::vector<HttpRequest> requests() const;
    // The requests a route answered (a route is named by its path or prefix as it was added).
    std::vector<HttpRequest> requests(const std::string& route) const;
    // Waits (real time, for loopback events only) until `count` requests arrived.
    bool waitForRequests(std::size_t count, int timeoutMillis = 10000) const;
    bool waitForRequests(const std::string& route, std::size_t count, int timeoutMillis = 10000) const;

    std::vector<HttpFault> faults() const;
    bool waitForFaults(std::size_t count, int timeoutMillis = 10000) const;

    // The bytes each endless answer (Endless, EndlessHead) had handed to its connection, head
    // included, when the connection ended (the client closed or reset it, or the server
    // stopped), in the order they ended.
    std::vector<std::size_t> endlessSent() const;
    bool waitForEndlessSent(std::size_t count, int timeoutMillis = 10000) const;

    // Stops the thread and closes every connection; the destructor calls it.
    void stop();

private:
    struct Connection;
    struct Route
    {
        bool hasDefault = false;
        HttpAnswer defaultAnswer;
        std::deque<HttpAnswer> queue;
        Handler handler;
    };

    void run();
    void wake();
    // Records a whole request and picks its answer.
    HttpAnswer admit(HttpRequest request, std::string& routeName);
    void recordFault(std::string error, const std::string& received);
    std::size_t countFor(const std::string& route) const;

    int m_listener = -1;
    int m_wakeRead = -1;
    int m_wakeWrite = -1;
    unsigned short m_port = 0;
    std::size_t m_clockListener = 0;
    std::thread m_thread;

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_arrived;
    HttpAnswer m_default;
    std::deque<HttpAnswer> m_queue;
    std::map<std::string, Route> m_exact;
    std::map<std::string, Route> m_prefixes;
    std::vector<HttpRequest> m_requests;
    std::vector<HttpFault> m_faults;
    std::vector<std::size_t> m_endlessSent;
    SSL_CTX* m_tls = nullptr;
    bool m_stop = false;
    bool m_releaseAll = false;
    std::set<std::string> m_releaseRoutes;
};

}  // namespace zad::test
