/*
 * Drives the analytics client against a local TLS collector and reads back what it queued or
 * posted. Report calls add payload lines to a queue, a flush turns the queue into POST bodies of
 * such lines, and the helpers split a body and pick single pairs out of a line. Tests of queueing
 * rules read the queue directly, while tests of the transport flush and then run the event loop
 * until the posts have arrived. The fixture's network client is given the test authority, which
 * lets it reach the collector over HTTPS.
 */
#include <gtest/gtest.h>

#include <QSslCertificate>

#include <algorithm>
#include <string>
#include <vector>

#include "services/google_analytics.h"
#include "tests/services/web_api_test_support.h"
#include "tests/support/http_server.h"
#include "tests/support/test_certs.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_google_analytics_test
{

namespace
{

using Poker::cc::CGoogleAnalytics;
using Poker::cc::CNetworkClient;
using zad::base::CStringUtf8;
using zad::test::HttpAnswer;
using zad::test::HttpServer;

// A trailing line feed adds no empty last line: for "a\nb\n" start goes 0, 2, 4, and 4 is the
// size, so the loop ends. An empty line in the middle is kept, and an empty body gives no lines.
std::vector<std::string> linesOf(const std::string& body)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < body.size())
    {
        std::size_t end = body.find('\n', start);
        // The last line may lack a line feed. Taking the size as its end sets start to size + 1,
        // which ends the loop.
        if (end == std::string::npos)
            end = body.size();
        lines.push_back(body.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// The value of a pair of a payload line, as the line carries it (still encoded).
std::string pairValue(const std::string& line, const std::string& key)
{
    // The key has to begin a pair, either at the start of the line or behind an ampersand, so a
    // longer key that merely ends in it does not match.
    const std::string needle = key + "=";
    std::size_t at = line.compare(0, needle.size(), needle) == 0 ? 0 : line.find("&" + needle);
    if (at == std::string::npos)
        return "<absent>";
    // A match further on points at the ampersand, which has to be skipped as well. For t in
    // "v=1&t=x", at moves from 3 to 6, where the value starts.
    at += at == 0 ? needle.size() : needle.size() + 1;
    const std::size_t end = line.find('&', at);
    return line.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

class GoogleAnalyticsTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { webapitest::ensureGuiApplication(); }

    void SetUp() override { m_collector.route("/batch", HttpAnswer::respond(200, "")); }

    // Flushes and gathers the posted bodies.
    std::vector<std::string> flushAndCollect(CGoogleAnalytics& analytics, std::size_t posts)
    {
        // Posts from earlier in the test are left out, so the result holds only what this flush
        // sent.
        const std::size_t before = m_collector.requests("/batch").size();
        analytics.flush();
        EXPECT_TRUE(webapitest::spinUntil([&] { return m_collector.requests("/batch").size() >= before + posts; }));
        // The condition stays false, so this just runs the event loop for 100 ms more. A surplus
        // post would arrive meanwhile and spoil the caller's exact count.
        webapitest::spinUntil([&] { return false; }, 100);
        std::vector<std::string> bodies;
        const auto requests = m_collector.requests("/batch");
        for (std::size_t i = before; i < requests.size(); ++i)
        {
            EXPECT_EQ("POST", requests[i].method);
            EXPECT_EQ("application/octet-stream", requests[i].header("Content-Type"));
            bodies.push_back(requests[i].body);
        }
        return bodies;
    }

    // Declared before the client, so it is destroyed after it and outlives the client's
    // connections.
    HttpServer m_collector{HttpAnswer::respond(200, ""), zad::test::HttpTls{zad::test::certText("server-with-key.pem")}};
    CNetworkClient m_client{QSslCertificate::fromData(QByteArray::fromStdString(zad::test::certText("ca.pem")))};
};

TEST_F(GoogleAnalyticsTest, EmptyTrackingIdQueuesAndSendsNothing)
{
    CGoogleAnalytics analytics(&m_client, CStringUtf8(), "1.0", m_collector.url("/batch").c_str());
    analytics.reportLogin("u1");
    analytics.reportChatSent("u1");
    analytics.reportException("u1", "boom", true);
    // Checked ahead of the flush: the hits are dropped when they are reported, not when they would
    // be sent.
    EXPECT_TRUE(analytics.queuedHits().empty());
    analytics.flush();
    webapitest::spinFor(200);
    EXPECT_TRUE(m_collector.requests().empty());
}

TEST_F(GoogleAnalyticsTest, HitsLeaveInBatchesOfTwenty)
{
    CGoogleAnalytics analytics(&m_client, "UA-1", "1.0", m_collector.url("/batch").c_str());
    // 45 hits make batches of 20, 20 and 5, hence three posts.
    for (int i = 0; i < 45; ++i)
        analytics.reportCashierClick("u1");
    std::vector<std::string> bodies = flushAndCollect(analytics, 3);
    ASSERT_EQ(3u, bodies.size());
    EXPECT_TRUE(analytics.queuedHits().empty());
    // The posts may arrive in either order. The longest come first, which puts the batch of five
    // last; the two full ones can swap places without changing the checks.
    std::sort(bodies.begin(), bodies.end(), [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    std::vector<std::size_t> counts;
    for (const std::string& body : bodies)
        counts.push_back(linesOf(body).size());
    EXPECT_EQ((std::vector<std::size_t>{20, 20, 5}), counts);
    // Two batches were taken while more remained: they end with a line feed, the last does not.
    EXPECT_EQ('\n', bodies[0].back());
    EXPECT_EQ('\n', bodies[1].back());
    EXPECT_NE('\n', bodies[2].back());

    // An empty queue posts nothing.
    analytics.flush();
    webapitest::spinFor(200);
    EXPECT_EQ(3u, m_collector.requests("/batch").size());
}

TEST_F(GoogleAnalyticsTest, FullQueueKeepsTheNewest101)
{
    CGoogleAnalytics analytics(&m_client, "UA-1", "1.0", m_collector.url("/batch").c_str());
    // These are s0 to s149. With room for 101, the oldest 49 (s0 to s48) fall out and s49 is left
    // at the front.
    for (int i = 0; i < 150; ++i)
        analytics.reportScreenView("u1", ("s" + std::to_string(i)).c_str());
    ASSERT_EQ(101u, analytics.queuedHits().size());
    EXPECT_EQ("s49", pairValue(analytics.queuedHits().front().c_str(), "cd"));
    EXPECT_EQ("s149", pairValue(analytics.queuedHits().back().c_str(), "cd"));
}

TEST_F(GoogleAnalyticsTest, OneChatHitPerSession)
{
    CGoogleAnalytics analytics(&m_client, "UA-1", "1.0", m_collector.url("/batch").c_str());
    // The first report disarms the chat hit, so the second queues nothing. The session end arms it
    // again for the third.
    analytics.reportChatSent("u1");
    analytics.reportChatSent("u1");
    EXPECT_FALSE(analytics.isChatArmed());
    analytics.reportSessionEnd("u1");
    analytics.reportChatSent("u1");
    std::vector<std::string> kinds;
    for (const CStringUtf8& hit : analytics.queuedHits())
        kinds.push_back(pairValue(hit.c_str(), "ec") + "/" + pairValue(hit.c_str(), "sc"));
    EXPECT_EQ((std::vector<std::string>{"chat/<absent>", "<absent>/end", "chat/<absent>"}), kinds);
}

TEST_F(GoogleAnalyticsTest, PairsAreEncodedAndReadAtTheCollector)
{
    CGoogleAnalytics analytics(&m_client, "UA-1", "8.1.1.10.158317", m_collector.url("/batch").c_str());
    // A raw ampersand would end the value early and turn x=1 into a pair of its own, which the
    // check for an absent x would catch.
    analytics.reportScreenView("Ann Lee", "lobby/cash tables&x=1");
    // An empty description leaves the exd pair out instead of sending it empty.
    analytics.reportException("7", CStringUtf8(), false);
    analytics.reportLogin("7");
    const std::vector<std::string> bodies = flushAndCollect(analytics, 1);
    ASSERT_EQ(1u, bodies.size());
    const std::vector<std::string> lines = linesOf(bodies[0]);
    ASSERT_EQ(3u, lines.size());

    const std::string& view = lines[0];
    EXPECT_EQ(0u, view.find("v=1&t=screenview&tid=UA-1&uid=Ann%20Lee&av=8.1.1.10.158317%20%28")) << view;
    EXPECT_EQ("VantorPoker", pairValue(view, "an"));
    EXPECT_EQ("lobby%2Fcash%20tables%26x%3D1", pairValue(view, "cd"));
    EXPECT_EQ("<absent>", pairValue(view, "x"));

    const std::string& exception = lines[1];
    EXPECT_EQ("exception", pairValue(exception, "t"));
    EXPECT_EQ("<absent>", pairValue(exception, "exd"));
    EXPECT_EQ("0", pairValue(exception, "exf"));
    EXPECT_NE(std::string::npos, exception.find("&exf=0&sr=")) << exception;
    EXPECT_NE("<absent>", pairValue(exception, "ul"));
    EXPECT_NE("<absent>", pairValue(exception, "ua"));

    const std::string& login = lines[2];
    EXPECT_NE(std::string::npos, login.find("&an=VantorPoker&ec=Authentication&ea=Login&sr=")) << login;
}

TEST_F(GoogleAnalyticsTest, TimerFlushesAndPlainHttpCollectorIsRefused)
{
    CGoogleAnalytics analytics(&m_client, "UA-1", "1.0", m_collector.url("/batch").c_str());
    const Poker::scl::CTimer& timer = analytics.flushTimer();
    EXPECT_TRUE(timer.isRunning());
    EXPECT_TRUE(timer.isRepeat());
    analytics.reportSignup("u1");
    // Calls the handler directly instead of waiting out the timer's period. The accessor gives a
    // const reference, hence the cast.
    analytics.onTimer(const_cast<Poker::scl::CTimer*>(&timer));
    ASSERT_TRUE(webapitest::spinUntil([&] { return m_collector.requests("/batch").size() >= 1; }));

    HttpServer plain;
    plain.route("/batch", HttpAnswer::respond(200, ""));
    CGoogleAnalytics cleartext(&m_client, "UA-1", "1.0", plain.url("/batch").c_str());
    cleartext.reportSignup("u1");
    cleartext.flush();
    webapitest::spinFor(200);
    EXPECT_TRUE(plain.requests().empty());
    // The hit is gone although nothing was sent: a refused batch is not kept for another try.
    EXPECT_TRUE(cleartext.queuedHits().empty());
}

}  // namespace

}  // namespace zad_google_analytics_test
