/*
 * Runs the network client against loopback servers with scripted answers and checks three sides of
 * each transfer: what the caller is told, what is left on disk and what the server received. A
 * test scripts an answer, hands a request and a recording events object to the client, and spins
 * the Qt event loop until the recorder holds the expected finish. The parametrised tests run once
 * for a page and once for an update, which take different reply implementations. Time-outs follow
 * a manual clock that is moved in steps with the event loop run in between, so long waits pass
 * quickly. The last groups feed updates hand-written bytes to test framing and limits, and check
 * how addresses are redacted for the log.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QThread>

#include <utime.h>

#include <atomic>
#include <cstddef>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "services/bounded_http_reply.h"
#include "services/network_client.h"
#include "tests/support/captured_log.h"
#include "tests/support/http_server.h"
#include "tests/support/manual_clock.h"
#include "tests/support/test_certs.h"
#include "tests/support/test_application.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_network_client_test
{

namespace
{

using Poker::cc::CBoundedHttpReply;
using Poker::cc::CNetworkClient;
using Poker::cc::CNetworkRequest;
using Poker::cc::INetworkClientEvents;
using zad::base::CStringUtf8;
using zad::test::HttpAnswer;
using zad::test::HttpServer;

// What was known at the moment of one finish. The request's flag is copied here so that tests need
// not touch the request after it has ended.
struct Finish
{
    bool ok = false;
    std::string answer;
    bool ifModifiedSince = false;
    // The starts told before this finish.
    int startsBefore = 0;
};

// Keeps what the client reports, in order, for checks afterwards. The lock covers the list of
// finishes, because a worker thread reads its length through finishCount. The tests read the
// fields directly on the thread that runs the event loop, without the lock.
class Recorder : public INetworkClientEvents
{
public:
    void requestDidStart(CNetworkClient*, CNetworkRequest*) override { ++starts; }
    void requestProgress(CNetworkClient*, CNetworkRequest*, qint64 done, qint64 total) override
    {
        progress.emplace_back(done, total);
    }
    void requestDidFinish(CNetworkClient*, CNetworkRequest* request, bool ok, const CStringUtf8& answer) override
    {
        std::lock_guard<std::mutex> guard(lock);
        // Storing the starts so far lets a test prove that the start came first; the final count
        // of starts could not show the order.
        finishes.push_back({ok, answer.c_str(), request->ifModifiedSince, starts});
    }
    // For a thread other than the client's (the client hands over through Qt's own locks).
    std::size_t finishCount()
    {
        std::lock_guard<std::mutex> guard(lock);
        return finishes.size();
    }
    bool isSuccessfulAnswer(CNetworkClient* client, CNetworkRequest* request, const CStringUtf8& answer) override
    {
        // Noted before acceptAll is looked at, so judged tells whether the client asked at all,
        // whatever the verdict.
        judged.emplace_back(answer.c_str());
        if (acceptAll)
            return true;
        // Without acceptAll the interface's own rule decides, so the cases that leave it off test
        // that default.
        return INetworkClientEvents::isSuccessfulAnswer(client, request, answer);
    }
    bool takesRefusalBody(CNetworkClient*, CNetworkRequest*) override { return refusalBodies; }

    std::mutex lock;
    bool acceptAll = false;
    bool refusalBodies = false;
    int starts = 0;
    std::vector<std::pair<qint64, qint64>> progress;
    std::vector<Finish> finishes;
    std::vector<std::string> judged;
};

// Qt takes a plain function as message handler, which cannot carry state, so the captured lines
// live at namespace scope. Messages can come from several threads, hence the mutex.
std::mutex s_debugMutex;
std::vector<std::string> s_debugLines;
void captureDebug(QtMsgType, const QMessageLogContext&, const QString& text)
{
    std::lock_guard<std::mutex> lock(s_debugMutex);
    s_debugLines.push_back(text.toStdString());
}

class NetworkClientTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        zad::test::application();
    }

    // Runs the event loop until the condition holds (real time: loopback only).
    static bool spinUntil(const std::function<bool()>& done, int timeoutMillis = 10000)
    {
        // Measures real time, so a manual clock that stands still in a test does not keep this
        // wait from ending.
        QElapsedTimer timer;
        timer.start();
        // The condition is tried first: if it holds already, the call returns true without
        // handling a single event.
        while (!done())
        {
            if (timer.elapsed() > timeoutMillis)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        return true;
    }

    // The directory is made anew for each test, so a name has to be unique only within its test.
    std::string path(const char* name) const { return (m_dir.path() + "/" + name).toStdString(); }

    // Moves the manual clock by `stepMs` up to `endsAtMs`: true when the request that was
    // `before`'s next finish still ran one step short of it and has finished at it.
    bool finishesAt(zad::test::ManualClock& clock, std::size_t before, std::int64_t endsAtMs, std::int64_t stepMs)
    {
        // endsAtMs has to be a multiple of stepMs, or the last step would overshoot it. With 4000
        // and 500 the loop makes seven steps to 3500, the check for an early finish follows, and
        // the step after it reaches 4000.
        for (std::int64_t moved = stepMs; moved < endsAtMs; moved += stepMs)
        {
            clock.advance(stepMs);
            // Gives the server 20 ms of real time to send what the new clock reading makes due,
            // and the client time to read it. One big jump would look like silence even for a
            // server that keeps sending.
            spinUntil([] { return false; }, 20);
        }
        const auto finished = [&] { return m_events.finishes.size() > before; };
        // One step short of the end the request must still run. A finish within this wait came too
        // early and fails the check.
        if (spinUntil(finished, 2 * CNetworkClient::kTimeoutCheckMs))
            return false;
        clock.advance(stepMs);
        return spinUntil(finished);
    }

    // Starts a GET (into `target` when set) or a POST of "hit" for `purpose` at the server's
    // `route`, whose answer was queued, and waits until the server has it.
    bool startAt(const char* route, bool post, const std::string& target, CNetworkRequest::Purpose purpose,
                 std::int64_t deadlineMs = 0)
    {
        // Counted before the request goes out, as the wait at the end looks for one more.
        const std::size_t requests = m_server.requests().size();
        auto* request =
            new CNetworkRequest(post ? CNetworkRequest::kPost : CNetworkRequest::kGet, m_server.url(route).c_str());
        // An empty target keeps the answer in memory, and a deadline of 0 leaves the purpose's
        // default in force.
        request->targetFile = target.c_str();
        request->body = "hit";
        request->purpose = purpose;
        request->deadlineMs = deadlineMs;
        // The last argument goes with the kind of POST in these tests: false for a raw body, true
        // for form fields.
        m_client.executeRequest(request, &m_events, false);
        // Callers move the clock only after this, so their steps count for a request that is
        // already at the server.
        return spinUntil([&] { return m_server.requests().size() > requests; });
    }

    // A date of 0 leaves the file's own. A failed ASSERT in here leaves only this helper, so the
    // calling test goes on and fails at its own checks.
    static void writeFile(const std::string& name, const std::string& content, time_t modified = 0)
    {
        QFile file(QString::fromStdString(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content.data(), static_cast<qint64>(content.size()));
        // Closed before the date is set, since buffered data written afterwards would change the
        // modification time again.
        file.close();
        if (modified)
        {
            struct utimbuf times;
            times.actime = times.modtime = modified;
            ASSERT_EQ(0, ::utime(name.c_str(), &times));
        }
    }

    static std::string readFile(const std::string& name)
    {
        QFile file(QString::fromStdString(name));
        if (!file.open(QIODevice::ReadOnly))
            return "<none>";
        return file.readAll().toStdString();
    }

    static bool exists(const std::string& name) { return QFile::exists(QString::fromStdString(name)); }

    // Allocated with new for executeRequest; the tests do not delete a request once they have
    // handed it over. The purpose comes from the fixture, so one test body covers both kinds of
    // reply.
    CNetworkRequest* get(const std::string& url, const std::string& target = std::string()) const
    {
        auto* request = new CNetworkRequest(CNetworkRequest::kGet, url.c_str());
        request->targetFile = target.c_str();
        request->purpose = m_purpose;
        return request;
    }

    // The purpose of the GETs `get` makes: updates take the client's own bounded reply, the
    // others Qt's.
    CNetworkRequest::Purpose m_purpose = CNetworkRequest::Purpose::kPage;
    QTemporaryDir m_dir;
    HttpServer m_server;
    CNetworkClient m_client;
    // Members are destroyed in reverse order, so this goes before the client. A client destroyed
    // with requests still running must therefore not call it, which
    // AClientThatGoesCallsNoEventsObject checks.
    Recorder m_events;
};

// The cases of GETs hold alike on Qt's reply (a page) and on the client's bounded one (an update).
class NetworkClientGetTest : public NetworkClientTest, public ::testing::WithParamInterface<CNetworkRequest::Purpose>
{
protected:
    // The constructor runs before the test body, so the GETs made there by get already carry the
    // parameter's purpose.
    NetworkClientGetTest() { m_purpose = GetParam(); }
};

INSTANTIATE_TEST_SUITE_P(Replies, NetworkClientGetTest,
                         ::testing::Values(CNetworkRequest::Purpose::kPage, CNetworkRequest::Purpose::kUpdate),
                         [](const ::testing::TestParamInfo<CNetworkRequest::Purpose>& info) {
                             // The text becomes the last part of the test's name, as in
                             // GetIntoMemory/Update. It has to be unique and, by GoogleTest's
                             // rules, free of blanks and punctuation.
                             return std::string(info.param == CNetworkRequest::Purpose::kUpdate ? "Update" : "Page");
                         });

const time_t kOctober2015 = 1445412480;  // Wed, 21 Oct 2015 07:28:00 GMT

// One row of the download table. With olderCopy the target holds "older" before the request; file
// is what it must hold after it.
struct DownloadCase
{
    const char* name;
    int status;
    std::string body;
    zad::test::HttpHeaders headers;
    bool olderCopy;
    bool ok;
    std::string answer;  // "*" for any text, "<target>" stands for the target file
    std::string file;    // "<none>" when the target must not exist
    time_t fileTime;     // 0: not checked
};

TEST_P(NetworkClientGetTest, DownloadsIntoFileThroughTemporaryName)
{
    // An empty 200 depends on what is there: without a copy it fails as a write error, with one it
    // succeeds and the copy stays. Error statuses leave the target as it was, and a redirect is
    // reported as a failure rather than followed.
    const std::vector<DownloadCase> cases = {
        {"fresh", 200, "new body", {}, false, true, "", "new body", 0},
        {"replaces older", 200, "new body", {}, true, true, "", "new body", 0},
        {"last modified", 200, "dated", {{"Last-Modified", "Wed, 21 Oct 2015 07:28:00 GMT"}}, false, true, "", "dated",
         kOctober2015},
        {"empty without copy", 200, "", {}, false, false, "Error writing <target>.downloading", "<none>", 0},
        {"empty with copy", 200, "", {}, true, true, "", "older", 0},
        {"not found keeps copy", 404, "missing", {}, true, false, "*", "older", 0},
        {"server error", 500, "boom", {}, false, false, "*", "<none>", 0},
        {"redirect", 301, "", {{"Location", "/elsewhere"}}, false, false, "HTTP 301", "<none>", 0},
    };
    int index = 0;
    for (const DownloadCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each row gets a target of its own, or the file of an earlier row would count as its
        // older copy.
        const std::string target = path(("file" + std::to_string(index++)).c_str());
        if (c.olderCopy)
            writeFile(target, "older");
        m_server.queueAnswer(HttpAnswer::respond(c.status, c.body, c.headers));
        // The recorder is shared by all rows and only grows, so a row waits for one finish more
        // than there were.
        const std::size_t before = m_events.finishes.size();
        m_client.executeRequest(get(m_server.url("/file"), target), &m_events, true);
        ASSERT_TRUE(spinUntil([&] { return m_events.finishes.size() > before; }));
        const Finish& finish = m_events.finishes.back();
        EXPECT_EQ(c.ok, finish.ok);
        std::string expected = c.answer;
        const auto at = expected.find("<target>");
        // The error names the full temporary path, which is known only at run time. The 8 is the
        // length of "<target>".
        if (at != std::string::npos)
            expected.replace(at, 8, target);
        if (expected == "*")
            EXPECT_FALSE(finish.answer.empty());
        else
            EXPECT_EQ(expected, finish.answer);
        EXPECT_EQ(c.file, readFile(target));
        // Holds for success and failure alike: by the time the finish is told, the temporary name
        // is gone.
        EXPECT_FALSE(exists(target + ".downloading"));
        if (c.fileTime && m_purpose == CNetworkRequest::Purpose::kUpdate)
        {
            // An update's file keeps the moment it arrived: the installation's own copies are
            // judged by their dates.
            EXPECT_GT(QFileInfo(QString::fromStdString(target)).lastModified().toSecsSinceEpoch(), c.fileTime);
        }
        else if (c.fileTime)
        {
            // A page's file takes the date from Last-Modified. That is the date a later
            // conditional GET sends back to the server.
            EXPECT_EQ(c.fileTime, QFileInfo(QString::fromStdString(target)).lastModified().toSecsSinceEpoch());
        }
    }
}

TEST_P(NetworkClientGetTest, ConditionalGetSendsFileTimeAndKeepsCopyOnNotModified)
{
    const std::string target = path("cached");
    // The date given to the file is what must come out as If-Modified-Since below, and a 304 must
    // leave both date and content alone.
    writeFile(target, "cached body", kOctober2015);
    m_server.queueAnswer(HttpAnswer::respond(304, ""));
    CNetworkRequest* request = get(m_server.url("/cached"), target);
    request->ifModifiedSince = true;
    m_client.executeRequest(request, &m_events, true);
    ASSERT_TRUE(spinUntil([&] { return !m_events.finishes.empty(); }));
    // A 304 counts as success, because the copy on disk is the answer.
    EXPECT_TRUE(m_events.finishes[0].ok);
    // The flag was set on the request, so the client has cleared it by the time of the finish.
    EXPECT_FALSE(m_events.finishes[0].ifModifiedSince);
    EXPECT_EQ("cached body", readFile(target));
    EXPECT_EQ(kOctober2015, QFileInfo(QString::fromStdString(target)).lastModified().toSecsSinceEpoch());
    const auto requests = m_server.requests();
    ASSERT_EQ(1u, requests.size());
    EXPECT_EQ("Wed, 21 Oct 2015 07:28:00 GMT", requests[0].header("If-Modified-Since"));
    // A conditional GET leaves out the max-age=0 that the unconditional ones send.
    EXPECT_EQ("", requests[0].header("Cache-Control"));
}

TEST_P(NetworkClientGetTest, UnconditionalGetAsksForNoCachedCopy)
{
    const std::string target = path("absent");
    CNetworkRequest* first = get(m_server.url("/a"), target);
    first->ifModifiedSince = true;  // but there is no file yet
    m_client.executeRequest(first, &m_events, true);
    m_client.executeRequest(get(m_server.url("/b")), &m_events, true);
    ASSERT_TRUE(spinUntil([&] { return m_events.finishes.size() == 2; }));
    // Both requests have to look alike: the first has the flag but no file to take a date from,
    // the second has neither.
    for (const auto& request : m_server.requests())
    {
        EXPECT_EQ("max-age=0", request.header("Cache-Control"));
        EXPECT_EQ("", request.header("If-Modified-Since"));
    }
}

TEST_P(NetworkClientGetTest, GetIntoMemory)
{
    struct Case
    {
        const char* name;
        std::string body;
        bool ok;
        std::string answer;
    };
    // The bytes ff and fe cannot occur in UTF-8, so that body cannot be handed over as text. The
    // 17 MiB body is sound text but passes the ceiling for answers in memory. Both fail with the
    // same message, while an empty answer is a success here, unlike a download without a copy.
    const std::vector<Case> cases = {
        {"text", "{\"a\":1}", true, "{\"a\":1}"},
        {"empty", "", true, ""},
        {"not utf-8", std::string("ab\xff\xfe", 4), false, "error-message.operation-failed"},
        {"over the limit", std::string(17 * 1024 * 1024, 'x'), false, "error-message.operation-failed"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_server.queueAnswer(HttpAnswer::respond(200, c.body));
        const std::size_t before = m_events.finishes.size();
        m_client.executeRequest(get(m_server.url("/mem")), &m_events, true);
        // Waits up to 30 s instead of 10, as one of the bodies has 17 MiB to move.
        ASSERT_TRUE(spinUntil([&] { return m_events.finishes.size() > before; }, 30000));
        EXPECT_EQ(c.ok, m_events.finishes.back().ok);
        EXPECT_EQ(c.answer, m_events.finishes.back().answer);
    }
    // Covers the reports of all rows. The total is positive and not below done, so a caller can
    // divide by it; the empty body must not yield a report of 0 out of 0.
    for (const auto& [done, total] : m_events.progress)
    {
        EXPECT_GE(total, done);
        EXPECT_GT(total, 0);
    }
}

TEST_P(NetworkClientGetTest, AnswersPastTheirCeilingAreCutWithoutLeavingFiles)
{
    struct Case
    {
        const char* name;
        HttpAnswer answer;
        bool toFile;
        qint64 maxBytes;
    };
    // A head that announces a length and a body that hardly comes: only the head can end these.
    const auto announcing = [](long long length) {
        HttpAnswer answer = HttpAnswer::trickle(200, 1000);
        answer.announcedLength = length;
        return answer;
    };
    // A maxBytes of 0 leaves the client's own ceiling in force. The row with 4096 announced and
    // 4095 allowed pins the limit to the byte. The last row asks for 2^40 bytes and is still cut,
    // so a request can lower the file ceiling but not raise it.
    const std::vector<Case> cases = {
        {"endless body into a file", HttpAnswer::endless(200), true, 256 * 1024},
        {"announced beyond the file ceiling", announcing(CNetworkClient::kMaxFileBytes + 1), true, 0},
        {"announced beyond the request's limit", announcing(4096), true, 4095},
        {"endless body in memory", HttpAnswer::endless(200), false, 64 * 1024},
        {"announced beyond the memory ceiling", announcing(CNetworkClient::kMaxBodyBytes + 1), false, 0},
        {"a request limit above the file ceiling", announcing(CNetworkClient::kMaxFileBytes + 1), true,
         qint64(1) << 40},
    };
    int index = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string target = c.toFile ? path(("cut" + std::to_string(index++)).c_str()) : std::string();
        // With a copy in place the row shows that a cut transfer neither replaces nor removes what
        // was there.
        if (c.toFile)
            writeFile(target, "older copy");
        m_server.queueAnswer(c.answer);
        const std::size_t before = m_events.finishes.size();
        CNetworkRequest* request = get(m_server.url("/endless"), target);
        request->maxBytes = c.maxBytes;
        // A client per case: Qt's connection to a server that is still sending may hold the
        // next request of the same client for seconds after the cut.
        CNetworkClient client;
        client.executeRequest(request, &m_events, true);
        ASSERT_TRUE(spinUntil([&] { return m_events.finishes.size() > before; }, 30000));
        EXPECT_FALSE(m_events.finishes.back().ok);
        EXPECT_EQ("error-message.operation-failed", m_events.finishes.back().answer);
        if (c.toFile)
        {
            EXPECT_FALSE(exists(target + ".downloading"));
            EXPECT_EQ("older copy", readFile(target));
        }
    }
    // No transfer ran on far past its limit.
    for (const auto& [done, total] : m_events.progress)
        EXPECT_LE(done, 2 * 1024 * 1024);
}


TEST_P(NetworkClientGetTest, ACutIsLoggedWithItsLimitAndNoSecret)
{
    const zad::test::CapturedLog log;
    // Without this check a log that is not being captured would be empty, and the search for the
    // secret would pass for the wrong reason.
    ASSERT_TRUE(log.capturing());

    m_server.queueAnswer(HttpAnswer::endless(200));
    CNetworkRequest* request = get(m_server.url("/endless?auth=S3CRET"));
    request->maxBytes = 4096;
    m_client.executeRequest(request, &m_events, true);
    ASSERT_TRUE(spinUntil([&] { return m_events.finishes.size() == 1; }));
    const std::string logged = log.take();
    // The log keeps the path and the name of the parameter, and only the value becomes ***. The
    // finished text also has to name the request's own limit, 4096, not the client's ceiling.
    EXPECT_NE(logged.find("Request cancelled, the answer passes its limit of 4096 bytes: " +
                          m_server.url("/endless?auth=***")),
              std::string::npos)
        << logged;
    EXPECT_EQ(logged.find("S3CRET"), std::string::npos);
}

TEST_P(NetworkClientGetTest, StalledRequestsTimeOutOnTheMonotonicClock)
{
    zad::test::ManualClock clock;
    const zad::test::CapturedLog log;
    // Two rules end a stalled request: idle when no counted byte moved for 30 s, slow when some
    // did but fewer than 1024. One byte a second gives about 30 bytes in that window, so it falls
    // under the second.
    const std::string idle = "Request timed out, nothing moved for 30 s: ";
    const std::string slow = "Request timed out, fewer than 1024 bytes moved in 30 s: ";
    struct Case
    {
        const char* name;
        HttpAnswer answer;
        bool toFile;
        std::string logged;  // the warning's text before the address
    };
    const std::vector<Case> cases = {
        {"no answer at all", HttpAnswer::never(), false, idle},
        // The bytes of a head in progress are not counted as they come.
        {"a head that never ends", HttpAnswer::trickleHead(1000), true, idle},
        {"a body of one byte a second into a file", HttpAnswer::trickle(200, 1000), true, slow},
        {"a body of one byte a second in memory", HttpAnswer::trickle(200, 1000), false, slow},
    };
    int index = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string target = c.toFile ? path(("slow" + std::to_string(index++)).c_str()) : std::string();
        m_server.queueAnswer(c.answer);
        const std::size_t requests = m_server.requests().size();
        const std::size_t before = m_events.finishes.size();
        m_client.executeRequest(get(m_server.url("/slow?auth=S3CRET"), target), &m_events, true);
        ASSERT_TRUE(spinUntil([&] { return m_server.requests().size() > requests; }));
        // Empties the log before the clock moves, so the text taken further down belongs to this
        // row's time-out.
        log.take();
        // Second by second the server sends its byte; short of the limit the request runs on.
        for (int second = 1; second < CNetworkClient::kIdleTimeoutMs / 1000; ++second)
        {
            clock.advance(1000);
            // Lets the byte of this second be sent and read before the clock moves again. A single
            // jump of 30 s would turn the slow rows into idle ones.
            spinUntil([] { return false; }, 20);
        }
        // The result is not used: the wait only gives the client time for a wrong early finish,
        // and the count on the next line judges it.
        spinUntil([&] { return m_events.finishes.size() > before; }, 2 * CNetworkClient::kTimeoutCheckMs);
        EXPECT_EQ(before, m_events.finishes.size());
        clock.advance(1000);
        ASSERT_TRUE(spinUntil([&] { return m_events.finishes.size() > before; }));
        EXPECT_FALSE(m_events.finishes.back().ok);
        // The caller hears the same words for both rules; only the log tells idle from slow.
        EXPECT_EQ("Operation timed out", m_events.finishes.back().answer);
        const std::string logged = log.take();
        EXPECT_NE(logged.find(c.logged + m_server.url("/slow?auth=***")), std::string::npos) << logged;
        EXPECT_EQ(logged.find("S3CRET"), std::string::npos) << logged;
        if (c.toFile)
        {
            EXPECT_FALSE(exists(target));
            EXPECT_FALSE(exists(target + ".downloading"));
        }
    }
}

TEST_P(NetworkClientGetTest, AnAnswerJustInsideTheIdleLimitArrives)
{
    zad::test::ManualClock clock;
    // Due at 29 s, one second inside the limit, so the request is silent for as long as a whole
    // second's margin allows.
    m_server.queueAnswer(HttpAnswer::late(200, "late but whole", CNetworkClient::kIdleTimeoutMs - 1000));
    m_client.executeRequest(get(m_server.url("/late")), &m_events, true);
    ASSERT_TRUE(spinUntil([&] { return m_server.requests().size() == 1; }));
    // Gives the client real time to handle what is pending before the clock jumps.
    spinUntil([] { return false; }, 50);
    // One jump is right here, since silence is what is being tested: nothing moves for 29 s and
    // the request must survive it.
    clock.advance(CNetworkClient::kIdleTimeoutMs - 1000);
    ASSERT_TRUE(spinUntil([&] { return m_events.finishes.size() == 1; }));
    EXPECT_TRUE(m_events.finishes[0].ok);
    EXPECT_EQ("late but whole", m_events.finishes[0].answer);
}

TEST_F(NetworkClientTest, TricklesEndAtTheirDeadlineWithTheTimeOutOfSilence)
{
    zad::test::ManualClock clock;
    const zad::test::CapturedLog log;
    // The four values differ, so a purpose that took another's deadline would end at the wrong
    // step and fail its row.
    Poker::cc::CNetworkDeadlines deadlines;
    deadlines.pageMs = 4000;
    deadlines.avatarMs = 3000;
    deadlines.updateMs = 5000;
    deadlines.analyticsMs = 2000;
    m_client.setDeadlines(deadlines);
    using Purpose = CNetworkRequest::Purpose;
    struct Case
    {
        const char* name;
        Purpose purpose;
        std::int64_t callersDeadlineMs;  // 0: the purpose's default
        bool toFile;
        bool post;
        std::int64_t endsAtMs;
    };
    // In the last row the caller's 1500 ms win over the 5000 ms set for updates. The other rows
    // pass 0 and get the value of their purpose.
    const std::vector<Case> cases = {
        {"a page", Purpose::kPage, 0, false, false, 4000},
        {"an avatar", Purpose::kAvatar, 0, true, false, 3000},
        {"an update", Purpose::kUpdate, 0, true, false, 5000},
        {"analytics", Purpose::kAnalytics, 0, false, true, 2000},
        {"the caller's own deadline", Purpose::kUpdate, 1500, true, false, 1500},
    };
    // Divides every endsAtMs in the table, as finishesAt requires. An avatar's 3000 ms take five
    // steps, the check that it still runs, and a sixth step.
    constexpr std::int64_t kStepMs = 500;
    int index = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string target = c.toFile ? path(("trickle" + std::to_string(index++)).c_str()) : std::string();
        // One byte every 100 ms: never idle, and the slow-window check needs 30 s to speak.
        m_server.queueAnswer(HttpAnswer::trickle(200, 100));
        const std::size_t before = m_events.finishes.size();
        // The clock runs on from row to row, so a deadline has to be counted from the start of its
        // own request.
        ASSERT_TRUE(startAt("/trickle", c.post, target, c.purpose, c.callersDeadlineMs));
        log.take();
        ASSERT_TRUE(finishesAt(clock, before, c.endsAtMs, kStepMs)) << "not ended at its deadline";
        EXPECT_FALSE(m_events.finishes.back().ok);
        EXPECT_EQ("Operation timed out", m_events.finishes.back().answer);
        const std::string logged = log.take();
        // The message names the deadline that applied, which proves that the deadline ended the
        // request and not the idle or the slow rule.
        EXPECT_NE(logged.find("Request timed out, its deadline of " + std::to_string(c.endsAtMs) +
                              " ms passed: " + m_server.url("/trickle")),
                  std::string::npos)
            << logged;
        if (c.toFile)
        {
            EXPECT_FALSE(exists(target));
            EXPECT_FALSE(exists(target + ".downloading"));
        }
    }
}

TEST_F(NetworkClientTest, AByteEveryTwentyNineSecondsEndsLikeSilenceForEveryKind)
{
    // Never idle for 30 s, so only the slow window (or a deadline of 30 s) can end it; the
    // caller hears the same time-out as of a silent server. Default deadlines throughout.
    zad::test::ManualClock clock;
    using Purpose = CNetworkRequest::Purpose;
    struct Case
    {
        const char* name;
        Purpose purpose;
        bool toFile;
        bool post;
    };
    const std::vector<Case> cases = {
        {"a page", Purpose::kPage, false, false},
        {"an avatar", Purpose::kAvatar, true, false},
        {"an update", Purpose::kUpdate, true, false},
        {"analytics", Purpose::kAnalytics, false, true},
    };
    int index = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string target = c.toFile ? path(("drip" + std::to_string(index++)).c_str()) : std::string();
        // A byte comes at 29 s, so the request is not idle for 30 s, yet a single byte is far
        // fewer than the 1024 the slow window asks for.
        m_server.queueAnswer(HttpAnswer::trickle(200, 29000));
        const std::size_t before = m_events.finishes.size();
        // No deadline is passed, so the purpose's default applies, and it must not end the request
        // before 30 s either.
        ASSERT_TRUE(startAt("/drip", c.post, target, c.purpose));
        // In steps of a second the request has to be alive at 29 s, just after its byte was due,
        // and finished at 30 s.
        ASSERT_TRUE(finishesAt(clock, before, CNetworkClient::kIdleTimeoutMs, 1000)) << "not ended at 30 s";
        EXPECT_FALSE(m_events.finishes.back().ok);
        EXPECT_EQ("Operation timed out", m_events.finishes.back().answer);
        if (c.toFile)
        {
            EXPECT_FALSE(exists(target + ".downloading"));
        }
    }
}

TEST_F(NetworkClientTest, PostStatusesAreJudged)
{
    // The field judged says whether the events object must have been asked about the answer. The
    // last field has a default, so rows that do not take refusal bodies can leave it out.
    struct Case
    {
        const char* name;
        int status;
        std::string body;
        zad::test::HttpHeaders headers;
        bool acceptAll;
        bool ok;
        std::string answer;  // "*": any non-empty text
        bool judged;
        bool refusalBodies = false;
    };
    const std::string refusal = "{\"errors\":[{\"detail\":\"The status is too long.\"}]}";
    // The statuses 200, 422 and 404 are put to the events object, unless the body is an image, not
    // UTF-8 or too long. The rows for 201, 204 and 500 set acceptAll and still fail unasked, so
    // the status alone decides there. The two 404 rows are both accepted by the recorder and
    // differ only in their body: the unregistered user passes, the other error does not.
    const std::vector<Case> cases = {
        {"200 success", 200, "OK:0:success", {}, false, true, "OK:0:success", true},
        {"200 refused", 200, "ERR:3:nope", {}, false, false, "ERR:3:nope", true},
        {"201", 201, "", {}, true, false, "HTTP 201", false},
        {"204", 204, "", {}, true, false, "HTTP 204", false},
        {"422 like 200", 422, "OK:0:SUCCESS", {}, false, true, "OK:0:SUCCESS", true},
        {"404 unregistered", 404, "{\"error\":\"User is not registered\"}", {}, true, true,
         "{\"error\":\"User is not registered\"}", true},
        {"404 other", 404, "{\"error\":\"gone\"}", {}, true, false, "{\"error\":\"gone\"}", true},
        {"image", 200, std::string("\x89PNG\xff", 5), {{"Content-Type", "image/png"}}, false, true, "", false},
        {"not utf-8", 200, std::string("\xff", 1), {}, true, false, "error-message.operation-failed", false},
        {"500", 500, "", {}, true, false, "*", false},
        // A refusal's JSON body only for a caller that reads its reasons; the others keep the
        // transport's text, never the raw body.
        {"400 refusal, body taken", 400, refusal, {}, false, false, refusal, false, true},
        {"400 refusal", 400, refusal, {}, false, false, "*", false},
        {"400 plain text, body taken", 400, "nope", {}, false, false, "*", false, true},
        {"over the limit", 200, "OK:0:SUCCESS" + std::string(17 * 1024 * 1024, ' '), {}, true, false,
         "error-message.operation-failed", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_events.acceptAll = c.acceptAll;
        m_events.refusalBodies = c.refusalBodies;
        // Cleared for each row, as the last check only asks whether anything was judged.
        m_events.judged.clear();
        m_server.queueAnswer(HttpAnswer::respond(c.status, c.body, c.headers));
        const std::size_t before = m_events.finishes.size();
        auto* request = new CNetworkRequest(CNetworkRequest::kPost, m_server.url("/post").c_str());
        request->addFormData("field", "value");
        // A client per case: Qt's connection to a server that is still sending may hold the
        // next request of the same client for seconds after the cut.
        CNetworkClient client;
        client.executeRequest(request, &m_events, true);
        ASSERT_TRUE(spinUntil([&] { return m_events.finishes.size() > before; }, 30000));
        EXPECT_EQ(c.ok, m_events.finishes.back().ok);
        if (c.answer == "*")
            EXPECT_FALSE(m_events.finishes.back().answer.empty());
        else
            EXPECT_EQ(c.answer, m_events.finishes.back().answer);
        if (c.answer == "*")
        {
            // The transport's own text holds no brace, so a brace here would mean that the raw
            // JSON body had been passed on.
            EXPECT_EQ(m_events.finishes.back().answer.find('{'), std::string::npos) << m_events.finishes.back().answer;
        }
        EXPECT_EQ(c.judged, !m_events.judged.empty());
    }
}

TEST_F(NetworkClientTest, RedirectAnswerIsJsonEvenWithQuotesInLocation)
{
    // The quote and the backslash would break JSON that was pasted together without escaping.
    // Parsing the answer and comparing the location shows that both survive.
    const std::string location = "https://x.test/a\"b\\c?d=1";
    m_server.queueAnswer(HttpAnswer::respond(302, "", {{"Location", location}}));
    m_events.acceptAll = true;
    auto* request = new CNetworkRequest(CNetworkRequest::kPost, m_server.url("/login").c_str());
    request->addFormData("a", "b");
    m_client.executeRequest(request, &m_events, true);
    ASSERT_TRUE(spinUntil([&] { return !m_events.finishes.empty(); }));
    EXPECT_TRUE(m_events.finishes[0].ok);
    // A redirect of a POST is put to the events object once, and with acceptAll it counts as a
    // success.
    ASSERT_EQ(1u, m_events.judged.size());
    const QJsonDocument json = QJsonDocument::fromJson(QByteArray::fromStdString(m_events.finishes[0].answer));
    ASSERT_TRUE(json.isObject());
    const QJsonObject data = json.object().value("data").toObject();
    // The code is expected as a JSON string: toString gives an empty text for a number, which
    // would fail here.
    EXPECT_EQ("302", data.value("http_code").toString().toStdString());
    EXPECT_EQ(location, data.value("location").toString().toStdString());
}

TEST_F(NetworkClientTest, PostsFormFieldsInOrderAndRawBodies)
{
    auto* form = new CNetworkRequest(CNetworkRequest::kPost, m_server.url("/form").c_str());
    // The ampersand and the blanks must arrive unchanged, because a multipart body carries its
    // values without URL encoding.
    form->addFormData("first", "1 & 2");
    form->addFormData("second", "zwei");
    m_client.executeRequest(form, &m_events, true);
    auto* raw = new CNetworkRequest(CNetworkRequest::kPost, m_server.url("/raw").c_str());
    // The control bytes show that a raw body is sent as it is, with octet-stream as the content
    // type though the test sets none.
    raw->body = QByteArray("\x01\x02raw", 5);
    m_client.executeRequest(raw, &m_events, false);
    ASSERT_TRUE(spinUntil([&] { return m_events.finishes.size() == 2; }));
    std::vector<zad::test::HttpRequest> forms;
    std::vector<zad::test::HttpRequest> raws;
    // Both requests run at once and may arrive in either order, so they are told apart by their
    // path.
    for (const auto& request : m_server.requests())
        (request.path() == "/form" ? forms : raws).push_back(request);
    ASSERT_EQ(1u, forms.size());
    const auto parts = forms[0].multipartParts();
    ASSERT_EQ(2u, parts.size());
    EXPECT_EQ("first", parts[0].name);
    EXPECT_EQ("1 & 2", parts[0].body);
    EXPECT_EQ("second", parts[1].name);
    ASSERT_EQ(1u, raws.size());
    EXPECT_EQ("application/octet-stream", raws[0].header("Content-Type"));
    EXPECT_EQ(std::string("\x01\x02raw", 5), raws[0].body);
}

TEST_P(NetworkClientGetTest, DuplicateGetsAreDroppedButPostsNever)
{
    // The answers are held back until releaseLate, so the first GETs are still running when their
    // duplicates are handed in.
    m_server.setDefaultAnswer(HttpAnswer::late(200, "x"));
    const std::string target = path("dup");
    // A GET into a file is a duplicate when the file is already being fetched, even from another
    // URL. The same URL into another file is a request of its own. A GET into memory has no file
    // and is compared by its URL.
    m_client.executeRequest(get(m_server.url("/one"), target), &m_events, true);
    m_client.executeRequest(get(m_server.url("/two"), target), &m_events, true);  // same file: dropped
    m_client.executeRequest(get(m_server.url("/one"), path("other")), &m_events, true);
    m_client.executeRequest(get(m_server.url("/mem?auth=S3CRET")), &m_events, true);
    s_debugLines.clear();
    // Installed for this one call only, so the list holds just the message about the duplicate.
    const QtMessageHandler previous = qInstallMessageHandler(captureDebug);
    // same URL in memory: dropped, and the logged address keeps the player's token out
    m_client.executeRequest(get(m_server.url("/mem?auth=S3CRET")), &m_events, true);
    qInstallMessageHandler(previous);
    ASSERT_EQ(1u, s_debugLines.size());
    EXPECT_EQ("CNetworkClient::executeRequest: duplicate request for " + m_server.url("/mem?auth=***"),
              s_debugLines[0]);
    Recorder other;
    m_client.executeRequest(get(m_server.url("/mem")), &other, true);  // another events object
    for (int i = 0; i < 2; ++i)
    {
        auto* post = new CNetworkRequest(CNetworkRequest::kPost, m_server.url("/post").c_str());
        post->addFormData("a", "b");
        m_client.executeRequest(post, &m_events, true);
    }
    // Six requests get through: /one twice, /mem with its token, the other recorder's /mem and the
    // two posts.
    ASSERT_TRUE(spinUntil([&] { return m_server.requests().size() >= 6; })) << m_server.requests().size();
    m_server.releaseLate();
    ASSERT_TRUE(spinUntil([&] { return m_events.finishes.size() == 5 && other.finishes.size() == 1; }));
    // One more turn of the event loop gives a surplus request or finish the chance to show in the
    // exact counts below.
    QCoreApplication::processEvents();
    EXPECT_EQ(6u, m_server.requests().size());
    EXPECT_EQ(5u, m_events.finishes.size());
    // Five requests of this recorder went out, and the two dropped ones were told neither a start
    // nor a finish.
    EXPECT_EQ(5, m_events.starts);
}

TEST_P(NetworkClientGetTest, CancelDuringDownloadFinishesBeforeReturnAndKeepsOlderCopy)
{
    m_server.setDefaultAnswer(HttpAnswer::never());
    const std::string first = path("first");
    const std::string second = path("second");
    writeFile(first, "older copy");
    m_client.executeRequest(get(m_server.url("/first"), first), &m_events, true);
    m_client.executeRequest(get(m_server.url("/second"), second), &m_events, true);
    ASSERT_TRUE(spinUntil([&] { return m_server.requests().size() >= 2; }));
    // The start is told through the event loop, so it may come later than the request's arrival at
    // the server.
    ASSERT_TRUE(spinUntil([&] { return m_events.starts == 2; }));
    // The temporary file is there although the server has not answered: it is opened when the
    // request starts, not when the body comes.
    EXPECT_TRUE(exists(first + ".downloading"));

    // One call ends one request, the earliest still running. Its finish is told and its temporary
    // file removed before the call returns, so the checks need no spinning.
    m_client.cancelRequest(&m_events);
    ASSERT_EQ(1u, m_events.finishes.size());
    EXPECT_FALSE(m_events.finishes[0].ok);
    EXPECT_FALSE(m_events.finishes[0].answer.empty());
    EXPECT_FALSE(exists(first + ".downloading"));
    EXPECT_EQ("older copy", readFile(first));
    EXPECT_TRUE(exists(second + ".downloading"));  // the later request still runs

    m_client.cancelRequest(&m_events);
    ASSERT_EQ(2u, m_events.finishes.size());
    EXPECT_FALSE(exists(second + ".downloading"));
    EXPECT_FALSE(exists(second));
    m_client.cancelRequest(&m_events);  // nothing left: nothing happens
    EXPECT_EQ(2u, m_events.finishes.size());
}

// A request that ends before its posted start has had its turn (here cancelled at once; under
// load an answer can overtake it too) is still told to start, before its end, and only once.
TEST_P(NetworkClientGetTest, ARequestEndedBeforeItsStartHadItsTurnIsToldToStartFirst)
{
    m_server.setDefaultAnswer(HttpAnswer::never());
    m_client.executeRequest(get(m_server.url("/early"), ""), &m_events, true);
    // No event has been handled since executeRequest, so the posted start cannot have been told
    // yet.
    m_client.cancelRequest(&m_events);
    ASSERT_EQ(1u, m_events.finishes.size());
    EXPECT_FALSE(m_events.finishes[0].ok);
    // Taken at the moment of the finish, this proves that the start was told before it.
    EXPECT_EQ(1, m_events.finishes[0].startsBefore);
    // Gives the posted start its turn after the end, to show that it does not reach the recorder a
    // second time.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(1, m_events.starts);
    EXPECT_EQ(1u, m_events.finishes.size());
}

TEST_P(NetworkClientGetTest, WorkerThreadCallsActAsOnClientThread)
{
    const std::string target = path("worker");
    writeFile(target, "cached", kOctober2015);
    m_server.queueAnswer("/worker", HttpAnswer::respond(304, ""));
    m_server.route("/raw", HttpAnswer::respond(200, "OK:0:SUCCESS"));
    std::atomic<bool> returned{false};
    s_debugLines.clear();
    // Qt warns through its message handler when objects are used across threads, so the captured
    // lines are searched for such a warning further down.
    const QtMessageHandler previous = qInstallMessageHandler(captureDebug);
    // The worker makes the same three kinds of call as the other tests: a conditional GET, a raw
    // POST and a form POST.
    QThread* worker = QThread::create([&] {
        CNetworkRequest* request = get(m_server.url("/worker"), target);
        request->ifModifiedSince = true;
        m_client.executeRequest(request, &m_events, true);
        auto* raw = new CNetworkRequest(CNetworkRequest::kPost, m_server.url("/raw").c_str());
        raw->body = "raw";
        m_client.executeRequest(raw, &m_events, false);
        auto* form = new CNetworkRequest(CNetworkRequest::kPost, m_server.url("/raw").c_str());
        form->addFormData("from", "worker");
        m_client.executeRequest(form, &m_events, true);
        returned = true;
    });
    worker->start();
    // The result is kept instead of asserted at once. An ASSERT that failed here would leave the
    // test with the worker not yet joined and the message handler still installed.
    const bool finished = spinUntil([&] { return m_events.finishes.size() == 3; });
    worker->wait();
    delete worker;
    qInstallMessageHandler(previous);
    ASSERT_TRUE(finished);
    {
        // Under the lock the worker wrote with: QThread::wait hands over through Qt's own locks.
        std::lock_guard<std::mutex> lock(s_debugMutex);
        for (const std::string& line : s_debugLines)  // the form must reach the client thread whole
            EXPECT_EQ(std::string::npos, line.find("different thread")) << line;
    }
    EXPECT_TRUE(returned.load());
    for (const Finish& finish : m_events.finishes)
        EXPECT_TRUE(finish.ok) << finish.answer;
    ASSERT_EQ(1u, m_server.requests("/worker").size());
    EXPECT_EQ("Wed, 21 Oct 2015 07:28:00 GMT", m_server.requests("/worker")[0].header("If-Modified-Since"));
    const auto posts = m_server.requests("/raw");
    ASSERT_EQ(2u, posts.size());
    // The two posts may arrive in either order. The raw one is known by having no multipart parts.
    const auto& rawPost = posts[0].multipartParts().empty() ? posts[0] : posts[1];
    const auto& formPost = posts[0].multipartParts().empty() ? posts[1] : posts[0];
    EXPECT_EQ("application/octet-stream", rawPost.header("Content-Type"));
    EXPECT_EQ("raw", rawPost.body);
    ASSERT_EQ(1u, formPost.multipartParts().size());
    EXPECT_EQ("worker", formPost.part("from").body);
}

TEST_P(NetworkClientGetTest, WorkerThreadCancelsBeforeReturning)
{
    m_server.setDefaultAnswer(HttpAnswer::never());
    m_client.executeRequest(get(m_server.url("/held")), &m_events, true);
    ASSERT_TRUE(spinUntil([&] { return m_server.requests().size() >= 1; }));
    // The worker's count can only be small, so 99 would show that it had stored nothing.
    std::atomic<std::size_t> seen{99};  // read after QThread::wait, which hands over through Qt's own locks
    QThread* worker = QThread::create([&] {
        m_client.cancelRequest(&m_events);
        // Read straight after the call and still on the worker, so a 1 proves that the finish was
        // told before cancelRequest returned.
        seen = m_events.finishCount();
    });
    worker->start();
    // Spins instead of blocking in wait at once, which keeps events being handled on this thread
    // while the worker's cancel is under way.
    ASSERT_TRUE(spinUntil([&] { return worker->isFinished(); }));
    worker->wait();
    delete worker;
    EXPECT_EQ(1u, seen.load());
    ASSERT_EQ(1u, m_events.finishes.size());
    EXPECT_FALSE(m_events.finishes[0].ok);
}

TEST_P(NetworkClientGetTest, HttpsVerifiesServerAgainstPinnedAuthorities)
{
    HttpServer tlsServer(HttpAnswer::respond(200, "secure"), zad::test::HttpTls{zad::test::certText("server-with-key.pem")});
    const QList<QSslCertificate> authorities =
        QSslCertificate::fromData(QByteArray::fromStdString(zad::test::certText("ca.pem")));
    // fromData gives an empty list for data it cannot read. Failing here points at the
    // certificate, not at a handshake further on.
    ASSERT_FALSE(authorities.isEmpty());
    CNetworkClient pinned(authorities);
    pinned.executeRequest(get(tlsServer.url("/a")), &m_events, true);
    ASSERT_TRUE(spinUntil([&] { return m_events.finishes.size() == 1; }));
    EXPECT_TRUE(m_events.finishes[0].ok);
    EXPECT_EQ("secure", m_events.finishes[0].answer);

    // The system's authorities do not know the test authority.
    m_client.executeRequest(get(tlsServer.url("/b")), &m_events, true);
    ASSERT_TRUE(spinUntil([&] { return m_events.finishes.size() == 2; }));
    EXPECT_FALSE(m_events.finishes[1].ok);
    // The failure has to show on the server's side as well, which ties it to the connection and
    // not to the answer, a 200 like the first.
    EXPECT_TRUE(tlsServer.waitForFaults(1));
}

TEST_P(NetworkClientGetTest, AClientThatGoesCallsNoEventsObject)
{
    m_server.setDefaultAnswer(HttpAnswer::never());
    {
        CNetworkClient client;
        client.executeRequest(get(m_server.url("/a"), path("gone")), &m_events, true);
        auto* post = new CNetworkRequest(CNetworkRequest::kPost, m_server.url("/b").c_str());
        post->addFormData("a", "b");
        client.executeRequest(post, &m_events, true);
        // Both requests have to be at the server before the scope closes, so that the client is
        // destroyed with them running.
        ASSERT_TRUE(spinUntil([&] { return m_server.requests().size() >= 2; }));
    }
    // Events posted before the client went get their turn now; one that still led to the recorder
    // would show up as a finish.
    QCoreApplication::processEvents();
    EXPECT_TRUE(m_events.finishes.empty());
}

// The most bytes the kernel may hold for one loopback connection: the largest send buffer of
// the server and receive buffer of the client it may grow to (the third value of each).
std::size_t kernelBufferBytes()
{
    std::size_t total = 0;
    for (const char* name : {"/proc/sys/net/ipv4/tcp_wmem", "/proc/sys/net/ipv4/tcp_rmem"})
    {
        std::ifstream in(name);
        std::size_t least = 0;
        std::size_t usual = 0;
        std::size_t most = 0;
        // Each file holds three numbers, of which the last is the largest size. If they cannot be
        // read, 32 MiB stand in, so the bound computed from the total stays generous instead of
        // shrinking to nothing.
        total += in >> least >> usual >> most ? most : std::size_t(32) << 20;
    }
    return total;
}

TEST_F(NetworkClientTest, AnUpdateHeadWithoutEndIsCutAtItsBoundAndTakesNoMore)
{
    // The clock stands still: no time-out can end the request, only the head's bound.
    zad::test::ManualClock clock;
    HttpServer tlsServer(HttpAnswer::endlessHead(), zad::test::HttpTls{zad::test::certText("server-with-key.pem")});
    CNetworkClient pinned(QSslCertificate::fromData(QByteArray::fromStdString(zad::test::certText("ca.pem"))));
    // This fixture takes no parameter, so the purpose is set by hand to get the client's own
    // bounded reply.
    m_purpose = CNetworkRequest::Purpose::kUpdate;
    const std::string target = path("Loader.ini");
    writeFile(target, "older copy");
    QElapsedTimer elapsed;
    elapsed.start();
    pinned.executeRequest(get(tlsServer.url("/content/Loader.ini"), target), &m_events, true);
    ASSERT_TRUE(spinUntil([&] { return m_events.finishes.size() == 1; }, 20000)) << "the head's bound did not end it";
    // Measured in real time, as the manual clock does not move in this test.
    EXPECT_LT(elapsed.elapsed(), 10000);
    EXPECT_FALSE(m_events.finishes[0].ok);
    EXPECT_EQ("The server's answer head passes its limit of 65536 bytes", m_events.finishes[0].answer);
    EXPECT_EQ("older copy", readFile(target));
    EXPECT_FALSE(exists(target + ".downloading"));
    // What the server could hand over before the close: the head up to its bound, what the
    // client's socket holds, and what the kernel holds between the two. Whatever the timing, no
    // more fits; without a bound the client takes all it is sent until its time-out.
    ASSERT_TRUE(tlsServer.waitForEndlessSent(1));
    // Only one connection was made, so the first entry is the count for it.
    const std::size_t sent = tlsServer.endlessSent()[0];
    const std::size_t bound = CBoundedHttpReply::kMaxHeadBytes + 2 * CBoundedHttpReply::kSocketBufferBytes +
                              kernelBufferBytes() + (std::size_t(1) << 20);
    // The lower bound shows that the server really sent more than the head's limit, so the cut
    // came from the size and not from an earlier failure. The upper one allows for the buffers on
    // the way and 1 MiB of slack.
    EXPECT_GT(sent, std::size_t(CBoundedHttpReply::kMaxHeadBytes));
    EXPECT_LT(sent, bound);
}

TEST_F(NetworkClientTest, UpdateAnswersPastTheirBoundsOrCutShortFailAndKeepTheOlderCopy)
{
    m_purpose = CNetworkRequest::Purpose::kUpdate;
    const std::string chunked = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
    std::string manyFields = "HTTP/1.1 200 OK\r\n";
    // Counting up to and including kMaxFields makes one field too many: 101 for the limit of 100
    // named in the expected text.
    for (int i = 0; i <= CBoundedHttpReply::kMaxFields; ++i)
        manyFields += "X-Field-" + std::to_string(i) + ": 1\r\n";
    const std::string malformedChunk = "The server's answer has a malformed chunk size";
    const std::string cutShort = "The server closed the connection before the answer was whole";
    struct Case
    {
        const char* name;
        std::string bytes;
        std::string answer;
    };
    // Each row breaks one rule and expects the text for that rule. The size 10000000000000000 is
    // hexadecimal for 2^64, one more than 64 bits hold. A chunk of 2 followed by "abc" leaves c
    // where the line end belongs. The 40 KiB head line and the 8 KiB size line never end, so their
    // limits have to act before an end is seen. A chunked body that stops after a complete chunk
    // is still cut short, since the closing chunk of size 0 is missing.
    const std::vector<Case> cases = {
        {"a head line past its limit", "HTTP/1.1 200 OK\r\nX-Long: " + std::string(17 * 1024, 'a') + "\r\n\r\nbody",
         "A line of the server's answer head passes its limit of 16384 bytes"},
        {"a head line without end", "HTTP/1.1 200 OK\r\nX-Long: " + std::string(40 * 1024, 'a'),
         "A line of the server's answer head passes its limit of 16384 bytes"},
        {"too many fields", manyFields + "\r\nbody", "The server's answer head passes its limit of 100 fields"},
        {"a chunk size past 64 bits", chunked + "10000000000000000\r\nx\r\n0\r\n\r\n", malformedChunk},
        {"a negative chunk size", chunked + "-1\r\nx\r\n0\r\n\r\n", malformedChunk},
        {"a chunk size line without end", chunked + std::string(8 * 1024, '0'),
         "A chunk size line of the server's answer passes its limit of 4096 bytes"},
        {"a chunk without its line end", chunked + "2\r\nabc\r\n0\r\n\r\n", "The server's answer has a malformed chunk"},
        {"a length that is no number", "HTTP/1.1 200 OK\r\nContent-Length: 12x\r\n\r\nbody",
         "The server's answer has a malformed Content-Length"},
        {"a length past 64 bits", "HTTP/1.1 200 OK\r\nContent-Length: 99999999999999999999\r\n\r\nbody",
         "The server's answer has a malformed Content-Length"},
        {"two lengths", "HTTP/1.1 200 OK\r\nContent-Length: 4\r\nContent-Length: 5\r\n\r\nbody",
         "The server's answer has a malformed Content-Length"},
        {"a body cut short", "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nshort", cutShort},
        {"a chunked body cut short", chunked + "5\r\nabc", cutShort},
        {"a chunked body without its last chunk", chunked + "5\r\nabcde\r\n", cutShort},
        {"a head cut short", "HTTP/1.1 200 OK\r\nX-A: 1\r\n", cutShort},
        {"no HTTP answer", "SSH-2.0-OpenSSH\r\n\r\n", "The server's answer is no HTTP/1 answer"},
        {"another transfer coding", "HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip\r\n\r\nbody",
         "The server's answer uses an unsupported transfer coding"},
    };
    int index = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string target = path(("bad" + std::to_string(index++)).c_str());
        writeFile(target, "older copy");
        // The bytes go out as they stand, so a row controls the framing down to the line ends.
        m_server.queueAnswer(HttpAnswer::raw(c.bytes));
        const std::size_t before = m_events.finishes.size();
        m_client.executeRequest(get(m_server.url("/content/bad"), target), &m_events, true);
        ASSERT_TRUE(spinUntil([&] { return m_events.finishes.size() > before; }));
        EXPECT_FALSE(m_events.finishes.back().ok);
        EXPECT_EQ(c.answer, m_events.finishes.back().answer);
        // Some rows fail after part of a body has come, such as "abc" of five bytes; even then the
        // copy must not be touched.
        EXPECT_EQ("older copy", readFile(target));
        EXPECT_FALSE(exists(target + ".downloading"));
    }
}

TEST_F(NetworkClientTest, UpdateAnswersArriveWholeHoweverTheyAreFramed)
{
    m_purpose = CNetworkRequest::Purpose::kUpdate;
    struct Case
    {
        const char* name;
        std::string bytes;
        std::string body;
    };
    // With a length of 5, only "hello" is taken from "hello and more". In the chunked row the
    // sizes 5 and 6 give 11 bytes, so the Content-Length of 3 beside them is ignored, as are the
    // extension and the trailer; the field name and the coding match in either case. Without a
    // length or chunks the body runs to the close, and bare line feeds pass as line ends. An
    // interim 100 is skipped and the next head is read as the answer.
    const std::vector<Case> cases = {
        {"by length, bytes after it ignored", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello and more", "hello"},
        {"chunked with extensions and a trailer",
         "HTTP/1.1 200 OK\r\ntransfer-encoding: Chunked\r\nContent-Length: 3\r\n\r\n"
         "5\r\nhello\r\n6;name=value\r\n world\r\n0\r\nX-Trailer: 1\r\n\r\n",
         "hello world"},
        {"until the close", "HTTP/1.0 200 OK\n\nto the end", "to the end"},
        {"after an interim answer", "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok", "ok"},
        {"a folded field", "HTTP/1.1 200 OK\r\nX-A: 1\r\n 2\r\nContent-Length: 1\r\n\r\nx", "x"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_server.queueAnswer(HttpAnswer::raw(c.bytes));
        const std::size_t before = m_events.finishes.size();
        m_client.executeRequest(get(m_server.url("/content/good?serial=7")), &m_events, true);
        ASSERT_TRUE(spinUntil([&] { return m_events.finishes.size() > before; }));
        EXPECT_TRUE(m_events.finishes.back().ok) << m_events.finishes.back().answer;
        EXPECT_EQ(c.body, m_events.finishes.back().answer);
    }
    // One request per connection, for the body as it stands.
    const zad::test::HttpRequest request = m_server.requests().back();
    EXPECT_EQ("GET", request.method);
    EXPECT_EQ("/content/good?serial=7", request.target);
    EXPECT_EQ("HTTP/1.1", request.version);
    // The port has to be part of Host, since the test server does not listen on the default one.
    EXPECT_EQ("127.0.0.1:" + std::to_string(m_server.port()), request.header("Host"));
    EXPECT_EQ("close", request.header("Connection"));
    EXPECT_EQ("identity", request.header("Accept-Encoding"));
    EXPECT_EQ("max-age=0", request.header("Cache-Control"));
}

TEST(RedactUrlForLog, TokenValuesAreHidden)
{
    // Keys are compared without regard to case and after percent-decoding: %61 is an a, so %61uth
    // counts as auth. The key is still written as it came, and only the value is replaced, up to
    // the next ampersand or the fragment. A key without an equals sign has no value to hide and
    // stays as it is.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"https://a.test/x", "https://a.test/x"},
        {"https://a.test/x?auth=SECRET&clientId=7", "https://a.test/x?auth=***&clientId=7"},
        {"https://a.test/x?a=1&access_token=T&AUTH=S#frag", "https://a.test/x?a=1&access_token=***&AUTH=***#frag"},
        {"https://a.test/x?%61uth=S", "https://a.test/x?%61uth=***"},
        {"https://a.test/x?auth", "https://a.test/x?auth"},
    };
    for (const auto& [url, expected] : cases)
        EXPECT_EQ(expected, Poker::cc::redactUrlForLog(url.c_str()).c_str()) << url;
}

}  // namespace

}  // namespace zad_network_client_test
