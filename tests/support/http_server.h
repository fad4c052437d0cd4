#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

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
    std::string body;  // de-chunked when it came chunked

    // The first header of that name (case-insensitive), empty when absent.
    std::string header(const std::string& name) const;
    // The parts of a multipart body, in order; empty for any other body.
    std::vector<HttpPart> multipartParts() const;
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
    };

    Kind kind = Kind::Respond;
    int status = 200;
    std::string reason;  // empty: the usual text of the status
    HttpHeaders headers;
    std::string body;
    int delayMillis = -1;

    static HttpAnswer respond(int status, std::string body, HttpHeaders headers = {});
    static HttpAnswer late(int status, std::string body, int delayMillis = -1);
    static HttpAnswer never();
    static HttpAnswer reset();
    // Sends a head announcing more bytes than `body`, the body, then resets the connection.
    static HttpAnswer resetAfter(int status, std::string body);
};

// A loopback HTTP/1.1 server for tests: listens on 127.0.0.1 at an ephemeral port and serves
// every connection on its own thread with poll. Each request takes the next queued answer, or
// the default one; every response closes its connection. Requests are recorded in order.
//   HttpServer server(HttpAnswer::respond(200, "OK:0:SUCCESS"));
//   ... post to server.url("/upload") ...; server.requests()[0].multipartParts()
class HttpServer
{
public:
    explicit HttpServer(HttpAnswer defaultAnswer = HttpAnswer::respond(200, ""));
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    unsigned short port() const { return m_port; }
    // "http://127.0.0.1:<port>" + path.
    std::string url(const std::string& path = "/") const;

    void setDefaultAnswer(HttpAnswer answer);
    // Answers for the next requests, in order.
    void queueAnswer(HttpAnswer answer);
    // Answers the requests held by late answers without a delay.
    void releaseLate();

    std::vector<HttpRequest> requests() const;
    // Waits (real time, for loopback events only) until `count` requests arrived.
    bool waitForRequests(std::size_t count, int timeoutMillis = 10000) const;

    // Stops the thread and closes every connection; the destructor calls it.
    void stop();

private:
    struct Connection;

    void run();
    void wake();
    HttpAnswer takeAnswer();
    void record(HttpRequest request);

    int m_listener = -1;
    int m_wakeRead = -1;
    int m_wakeWrite = -1;
    unsigned short m_port = 0;
    std::thread m_thread;

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_arrived;
    HttpAnswer m_default;
    std::deque<HttpAnswer> m_queue;
    std::vector<HttpRequest> m_requests;
    bool m_stop = false;
    bool m_release = false;
};

}  // namespace zad::test
