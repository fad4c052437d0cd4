/*
 * Checks the web services requestor against a loopback HTTP server: which request each type turns
 * into, how an answer becomes a result tree, and what is refused before anything is sent.
 * sendRequest returns at once with an id, or with id 0 and an error text; the start and finish
 * notices follow on the event loop. A listener stores those notices and the server stores the
 * requests, so the tests compare both ends. Most tests queue an answer or set a route, send, and
 * spin until the number of finish notices has grown.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QUrl>

#include <functional>
#include <string>
#include <vector>

#include "config/poker_configuration.h"
#include "datamodel/notification.h"
#include "services/web_services_requestor.h"
#include "services/service_address.h"
#include "tests/support/http_server.h"
#include "tests/support/test_application.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_web_services_requestor_test
{

namespace
{

using Poker::cc::CNetworkClient;
using Poker::cc::CWebServicesDataItem;
using Poker::cc::CWebServicesRequestor;
using Poker::cc::IWebServicesRequestorEvents;
using zad::base::CStringUtf8;
using zad::test::HttpAnswer;
using zad::test::HttpServer;

// The application core's address rules in small: the player's "auth" and "channel" at the end,
// items replaced by key, keys and values percent-encoded.
class TestAddresses : public Poker::cc::IWebAddressBuilder
{
public:
    // The inner call runs first, so "auth" comes before "channel". The expected targets further
    // down depend on that order.
    CStringUtf8 buildWebUrlDefault(const CStringUtf8& url) const override
    {
        return appendUrlParameters(appendUrlParameters(url, "auth", "S3CRET"), "channel", "desk");
    }
    CStringUtf8 appendUrlParameters(const CStringUtf8& url, const CStringUtf8& key,
                                    const CStringUtf8& value) const override
    {
        std::string text = url.c_str();
        const std::string item = QUrl::toPercentEncoding(key.c_str()).toStdString() + "=" +
                                 QUrl::toPercentEncoding(value.c_str()).toStdString();
        // The first item opens the query and later ones join it: "users/me" becomes
        // "users/me?auth=S3CRET", then "users/me?auth=S3CRET&channel=desk".
        text += (text.find('?') == std::string::npos ? "?" : "&") + item;
        return text.c_str();
    }
};

// Lets a test choose the base address. A change to configured takes effect when the requestor
// rereads it, through reloadBaseUrl or the configuration notification.
class Requestor : public CWebServicesRequestor
{
public:
    using CWebServicesRequestor::CWebServicesRequestor;
    std::string configured;

protected:
    CStringUtf8 configuredBaseUrl() const override { return configured.c_str(); }
};

// One notice as a listener got it. For a start, ok is false and result is empty, as neither is
// known yet.
struct Event
{
    std::string what;  // "start" or "finish"
    int type;
    int id;
    bool ok;
    CWebServicesDataItem result;
};

// Keeps the notices in the order they came, so that tests can check order and number as well as
// content.
class Listener : public IWebServicesRequestorEvents
{
public:
    void webServiceRequestDidStart(CWebServicesRequestor*, int type, int requestId) override
    {
        events.push_back({"start", type, requestId, false, {}});
    }
    void webServiceRequestDidFinish(CWebServicesRequestor*, int type, int requestId, bool ok,
                                    const CWebServicesDataItem& result) override
    {
        // Stores a copy of the result, so it can be read after the notice has returned.
        events.push_back({"finish", type, requestId, ok, result});
    }
    // Builds a new vector at each call. The tests mostly use its size to see whether another
    // request has ended.
    std::vector<Event> finishes() const
    {
        std::vector<Event> out;
        for (const Event& e : events)
            if (e.what == "finish")
                out.push_back(e);
        return out;
    }
    std::vector<Event> events;
};

// "start 1, finish 1, ...": what a listener heard, in order.
std::string describe(const std::vector<Event>& events)
{
    std::string text;
    for (const Event& e : events)
        text += (text.empty() ? "" : ", ") + e.what + " " + std::to_string(e.id);
    return text;
}

// Writes a result tree as "path=value" lines, depth first, so that a whole tree can be compared as
// one text. A child "code" holding 0 and a child "data" whose child "n" holds 5 give "code=0" and
// "data.n=5". The root's own value is not written.
void flatten(const CWebServicesDataItem& item, const std::string& prefix, std::string& out)
{
    for (const auto& [key, child] : item.children)
    {
        const std::string name = prefix.empty() ? key.c_str() : prefix + "." + key.c_str();
        // A node that merely groups others gets no line of its own. An empty leaf does, as
        // "name=", so a missing member and an empty one can be told apart.
        if (!child.value.empty() || child.children.empty())
            out += name + "=" + child.value.c_str() + "\n";
        flatten(child, name, out);
    }
}

// Gives each test a fresh server and requestor, so ids start at 1 and request counts at 0. The
// client id lives in the process-wide configuration and is cleared again in TearDown.
class WebServicesRequestorTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        zad::test::application();
    }

    void SetUp() override
    {
        Poker::common::CPokerConfiguration::instance()->setWebApiClientId("cid-1");
        // The fallback for requests without a queued answer, such as the repeated GET below.
        m_server.routePrefix("/api/", HttpAnswer::respond(200, "{}"));
        m_requestor.configured = m_server.url("/api");
        // Must follow the assignment of configured; until then the requestor does not know the
        // server's address.
        m_requestor.reloadBaseUrl();
        m_requestor.addEventsSink(&m_listener);
    }

    void TearDown() override { Poker::common::CPokerConfiguration::instance()->setWebApiClientId(QString()); }

    // Tests the condition before the time, so a condition that already holds returns true without
    // running the loop. On timeout it returns false and leaves it to the caller to fail the test.
    static bool spinUntil(const std::function<bool()>& done, int timeoutMillis = 10000)
    {
        QElapsedTimer timer;
        timer.start();
        while (!done())
        {
            if (timer.elapsed() > timeoutMillis)
                return false;
            // Handles events for at most about 20 ms at a time, so the condition and the timeout
            // are looked at again soon.
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        return true;
    }

    // Sends one request answered by `answer` and returns its finish notice.
    Event roundTrip(int type, HttpAnswer answer, const CWebServicesDataItem& params = CWebServicesDataItem())
    {
        m_server.queueAnswer("/api/", std::move(answer));
        // The count is taken before sending, so finishes of earlier requests do not end the wait.
        const std::size_t before = m_listener.finishes().size();
        const auto sent = m_requestor.sendRequest(type, params, 0, 0);
        // An id of 0 means refused; the second member then holds the reason, which is printed
        // here.
        EXPECT_NE(0u, sent.first) << sent.second.c_str();
        EXPECT_TRUE(spinUntil([&] { return m_listener.finishes().size() > before; }));
        // The last finish belongs to this request as long as the test has no other one under way.
        return m_listener.finishes().back();
    }

    HttpServer m_server;
    CNetworkClient m_client;
    TestAddresses m_addresses;
    Requestor m_requestor{nullptr, nullptr, &m_client, CWebServicesRequestor::kWebApiKey, &m_addresses};
    Listener m_listener;
};

// Sends each request type with the same full set of parameters, so a type that passes on too much
// is caught as well as one that passes on too little.
TEST_F(WebServicesRequestorTest, CatalogueReachesTheServer)
{
    // The item's own value is the nickname, which types 2 and 3 send as "nick"; the other
    // parameters are its children.
    CWebServicesDataItem params("nick1");
    // A name that no address uses shows that unknown parameters are passed on too. Its space
    // becomes "%20" in a query and stays a space in a form.
    params.children["zeta"].value = "z z";
    params.children["accessToken"].value = "tok";
    params.children["identityProvider"].value = "prov";
    params.children["clubId"].value = "12";
    params.children["unionId"].value = "34";
    // The slash shows the encoding in a path: type 29 must give "devices/dev%2F1/...", since a
    // bare slash would add a path segment.
    params.children["deviceId"].value = "dev/1";
    params.children["playerId"].value = "123";
    params.children["tournamentId"].value = "77";
    // The parameters go out sorted by name, not in the order they were set above.
    const std::string all = "accessToken=tok&clubId=12&deviceId=dev%2F1&identityProvider=prov&playerId=123"
                            "&tournamentId=77&unionId=34&zeta=z%20z";
    // The address builder adds "auth" and "channel"; the requestor then adds the client id.
    const std::string player = "auth=S3CRET&channel=desk&clientId=cid-1";
    const std::string allForm = "accessToken=tok;clubId=12;deviceId=dev/1;identityProvider=prov;playerId=123;"
                                "tournamentId=77;unionId=34;zeta=z z;";
    struct Case
    {
        int type;
        const char* method;
        std::string target;  // path and query under /api/
        std::string form;    // "name=value;" per part
    };
    // Most GET types drop the parameters. Types 12 and 30 put them after the player's items, types
    // 16, 24 and 26 before. An id used in the path, as in 18, 22, 29 and 36, is still sent in the
    // form. Type 28 splits its two: the provider goes to the query and the token to the form.
    const std::vector<Case> cases = {
        {1, "GET", "clientapi/users/can-change-nick?" + player, ""},
        {2, "POST", "clientapi/users/nickname-availability-check?" + player, "nick=nick1;"},
        {3, "POST", "clientapi/users/change-nick?" + player, "nick=nick1;"},
        {4, "GET", "clientapi/friends/count?" + player, ""},
        {5, "GET", "treasure-chests/info/open-chests?" + player, ""},
        {6, "POST", "regulars/game-environment/settings?" + player, allForm},
        {7, "GET", "clientapi/player/account-data?" + player, ""},
        {8, "POST", "clientapi/player/set-data?" + player, allForm},
        {9, "GET", "clientapi/player/resend-phone-number-confirmation-code?" + player, ""},
        {10, "POST", "clientapi/player/confirm-phone-number?" + player, allForm},
        {11, "POST", "calculate/chance?" + player, allForm},
        {12, "GET", "users/check-lat-long-location?" + player + "&" + all, ""},
        {13, "GET", "in-app-purchase/app-store/products?" + player, ""},
        {14, "POST", "in-app-purchase/app-store/transaction/verify?" + player, allForm},
        {15, "GET", "clubs/in-app-purchase/app-store/products?" + player, ""},
        {16, "GET", "in-app-purchase/internal/products?" + all + "&" + player, ""},
        {17, "POST", "in-app-purchase/internal/product/purchase?" + player, allForm},
        {18, "POST", "clubs/12/in-app-purchase/app-store/transaction/verify?" + player, allForm},
        {19, "GET", "users/get-user-balance?" + player, ""},
        {20, "GET", "users/me/in-app-purchase/purchases?" + player, ""},
        {21, "POST", "notifications/onesignal/device?" + player, allForm},
        {22, "POST", "clubs/12/export/results?" + player, allForm},
        {23, "GET", "users/me/features?" + player, ""},
        {24, "GET", "in-app-purchase/internal/products?" + all + "&" + player, ""},
        {25, "POST", "in-app-purchase/internal/product/purchase?" + player, allForm},
        {26, "GET", "clubs/in-app-purchase/internal/products?" + all + "&" + player, ""},
        {27, "POST", "in-app-purchase/internal/product/purchase?" + player, allForm},
        {28, "POST", "v2/login?" + player + "&identityProvider=prov", "accessToken=tok;"},
        {29, "POST", "devices/dev%2F1/appsflyer/bind?" + player, allForm},
        {30, "GET", "money/history?" + player + "&" + all, ""},
        {31, "POST", "tfa/type?" + player, allForm},
        {32, "POST", "tfa/operations?" + player, allForm},
        {33, "POST", "tfa/code/send?" + player, allForm},
        {34, "POST", "tfa/code/check?" + player, allForm},
        {35, "GET", "banners/places?" + player, ""},
        {36, "POST", "unions/34/export/results?" + player, allForm},
        {37, "GET", "users/me?" + player, ""},
        {38, "GET", "users/123/profile?" + player, ""},
        {39, "POST", "notifications/onesignal/push-notification/opened?" + player, allForm},
        {40, "GET", "tournaments/77/trophies?" + player, ""},
        {41, "GET", "casino/category-list?" + player, ""},
        {42, "POST", "auth/oauth2/logout?" + player, "accessToken=tok;identityProvider=prov;"},
    };
    ASSERT_EQ(42u, cases.size());  // the table covers every type once
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        // For types 1 to 4 and 6 this answer counts as a failure. That does not matter here, as
        // roundTrip waits for a finish of either kind and the test looks at the request.
        roundTrip(c.type, HttpAnswer::respond(200, "{}"), params);
        const auto requests = m_server.requests("/api/");
        ASSERT_FALSE(requests.empty());
        const zad::test::HttpRequest& request = requests.back();
        EXPECT_EQ(c.method, request.method);
        EXPECT_EQ("/api/" + c.target, request.target);
        std::string form;
        // Joins the parts in the order sent, so the order is checked too. A GET is expected to
        // have none and leaves the text empty.
        for (const auto& part : request.multipartParts())
            form += part.name + "=" + part.body + ";";
        EXPECT_EQ(c.form, form);
    }
}

// Fixes how status, body and request type together decide between success and failure, and what
// the listener finds in the result.
TEST_F(WebServicesRequestorTest, ResultShapes)
{
    struct Case
    {
        const char* name;
        int type;
        HttpAnswer answer;
        bool ok;
        std::string result;  // "<error>" stands for any non-empty text, the same in both places
    };
    // A body that cannot be used gives code -1 and is copied whole as the error text, once at the
    // top and once under "data". A body with a code other than 0 keeps its code and text. Types 1
    // to 4 insist on a code, while type 7 takes a missing one as 0. Type 6 accepts a plain
    // "ok:0:Success" and rejects JSON. Numbers keep 13 significant digits, so 12345678901234 reads
    // 1.234567890123e+13.
    const std::vector<Case> cases = {
        {"code 0", 4, HttpAnswer::respond(200, R"({"code":0,"data":3})"), true, "code=0\ndata=3\n"},
        {"code 0 wrong payload", 4, HttpAnswer::respond(200, R"({"code":0,"data":{"count":3}})"), false, "code=0\n"},
        {"code 17", 7, HttpAnswer::respond(200, R"({"code":17,"error":"too many"})"), false,
         "code=17\nerror=too many\n"},
        {"code 17 without text", 7, HttpAnswer::respond(200, R"({"code":17})"), false,
         "code=17\nerror=error-message.operation-failed\n"},
        {"types 1 to 4 need the code", 4, HttpAnswer::respond(200, R"({"data":3})"), false,
         "code=-1\ndata.code=-1\ndata.error={\"data\":3}\nerror={\"data\":3}\n"},
        {"no code", 7, HttpAnswer::respond(200, R"({"data":{"n":12345678901234}})"), true,
         "code=0\ndata.n=1.234567890123e+13\n"},
        {"array", 7, HttpAnswer::respond(200, "[1,2]"), false, "code=-1\ndata.code=-1\ndata.error=[1,2]\nerror=[1,2]\n"},
        {"not json", 7, HttpAnswer::respond(200, "{oops}"), false,
         "code=-1\ndata.code=-1\ndata.error={oops}\nerror={oops}\n"},
        {"http 500", 7, HttpAnswer::respond(500, R"({"code":0})"), false, "<error>"},
        {"post 204", 8, HttpAnswer::respond(204, ""), false, "code=-1\ndata.code=-1\ndata.error=HTTP 204\nerror=HTTP 204\n"},
        {"post not json", 8, HttpAnswer::respond(200, "OK:0:SUCCESS"), false,
         "code=-1\ndata.code=-1\ndata.error=OK:0:SUCCESS\nerror=OK:0:SUCCESS\n"},
        {"post json", 8, HttpAnswer::respond(200, " \r\n{\"code\":0}\t"), true, "code=0\n"},
        {"type 6 text", 6, HttpAnswer::respond(200, "ok:0:Success"), true, ""},
        {"type 6 json", 6, HttpAnswer::respond(200, "{}"), false, "code=-1\ndata.code=-1\ndata.error={}\nerror={}\n"},
        {"errors", 12, HttpAnswer::respond(200, R"({"errors":[{"detail":"a"},{"detail":"b"}]})"), false,
         "code=0\ndata.canLogin=false\ndata.error=a\nb\n"},
        {"not utf-8", 7, HttpAnswer::respond(200, std::string("{\"a\":\"\xff\"}")), false,
         "code=-1\ndata.code=-1\ndata.error=error-message.operation-failed\nerror=error-message.operation-failed\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Event finish = roundTrip(c.type, c.answer);
        EXPECT_EQ(c.ok, finish.ok);
        std::string out;
        flatten(finish.result, "", out);
        // The text for an HTTP error status is not fixed here. It must be non-empty and the same
        // in both places, so the expected tree is built from the text received.
        if (c.result == "<error>")
        {
            const std::string error = finish.result.getString("error").c_str();
            EXPECT_FALSE(error.empty());
            EXPECT_EQ("code=-1\ndata.code=-1\ndata.error=" + error + "\nerror=" + error + "\n", out);
        }
        else
            EXPECT_EQ(c.result, out);
    }
}

// Covers the numbering of requests and the delivery of notices to several listeners, including one
// added twice and one removed.
TEST_F(WebServicesRequestorTest, IdsNoticesAndListeners)
{
    Listener second;
    m_requestor.addEventsSink(&second);
    m_requestor.addEventsSink(&m_listener);  // twice: no effect
    // Replaces the fixture's answer, since two requests are under way and either may reach the
    // server first. Types 7 and 37 both accept a body without a code.
    m_server.routePrefix("/api/", HttpAnswer::respond(200, R"({"data":{"a":1}})"));
    const auto first = m_requestor.sendRequest(7, 0, 0);
    const auto next = m_requestor.sendRequest(37, 0, 0);
    EXPECT_EQ(1u, first.first);
    EXPECT_EQ(2u, next.first);
    EXPECT_TRUE(first.second.empty());
    EXPECT_TRUE(m_listener.events.empty());  // nothing synchronously
    // Each listener hears each request start, then finish, even when the answer comes before
    // the start's turn.
    ASSERT_TRUE(spinUntil([&] { return second.finishes().size() == 2 && m_listener.finishes().size() == 2; }));
    // Two requests with a start and a finish each. Had the second registration of the same
    // listener counted, there would be eight.
    ASSERT_EQ(4u, m_listener.events.size()) << describe(m_listener.events);
    EXPECT_EQ(m_listener.events.size(), second.events.size()) << describe(second.events);
    for (std::size_t i = 0; i < second.events.size(); ++i)
    {
        EXPECT_EQ(m_listener.events[i].what, second.events[i].what);
        EXPECT_EQ(m_listener.events[i].id, second.events[i].id);
    }
    for (const Event& e : m_listener.finishes())
    {
        EXPECT_TRUE(e.ok);
        // The two answers may come in either order, so the id is matched by type: type 7 was sent
        // first and has id 1, type 37 has id 2.
        EXPECT_EQ(e.type == 7 ? 1 : 2, e.id);
    }
    m_requestor.removeEventsSink(&second);
    // Numbering goes on at 3. The removed listener stays at the two finishes it had, although the
    // third request ends normally.
    EXPECT_EQ(3u, m_requestor.sendRequest(7, 0, 0).first);
    ASSERT_TRUE(spinUntil([&] { return m_listener.finishes().size() == 3; }));
    EXPECT_EQ(2u, second.finishes().size());
}

// The HTTP client drops a GET of an address it is still fetching for the same requestor: the second
// request finishes with the first one's answer, and the server is asked once.
TEST_F(WebServicesRequestorTest, AGetAskedAgainWhileInFlightFinishesWithTheFirst)
{
    // The delay keeps the first GET in flight while the second is asked for; an immediate answer
    // could end it too early to test this.
    m_server.queueAnswer("/api/", HttpAnswer::late(200, R"({"data":{"a":1}})", 300));
    const auto first = m_requestor.sendRequest(7, 0, 0);
    const auto again = m_requestor.sendRequest(7, 0, 0);
    ASSERT_NE(0u, first.first);
    ASSERT_NE(0u, again.first);
    EXPECT_NE(first.first, again.first);
    EXPECT_TRUE(m_listener.events.empty());  // nothing synchronously
    ASSERT_TRUE(spinUntil([&] { return m_listener.finishes().size() == 2; }));
    std::vector<int> ids;
    // Both finishes must carry the full result, not just the first, as a caller waiting on the
    // second id has no other way to get the data.
    for (const Event& e : m_listener.finishes())
    {
        ids.push_back(e.id);
        EXPECT_TRUE(e.ok);
        EXPECT_EQ(7, e.type);
        std::string flat;
        flatten(e.result, "", flat);
        EXPECT_NE(flat.find("a=1"), std::string::npos) << flat;
    }
    // The requests finish in the order they were asked. The casts are needed because sendRequest
    // returns unsigned ids and the notices carry int.
    EXPECT_EQ((std::vector<int>{static_cast<int>(first.first), static_cast<int>(again.first)}), ids);
    EXPECT_EQ(1u, m_server.requests("/api/").size());

    // Once the first has finished, the same GET goes to the server again.
    const auto later = m_requestor.sendRequest(7, 0, 0);
    // This request gets the fixture's "{}", the queued answer being used up. What counts is its
    // own id and a second request at the server.
    ASSERT_TRUE(spinUntil([&] { return m_listener.finishes().size() == 3; }));
    EXPECT_EQ(static_cast<int>(later.first), m_listener.finishes().back().id);
    EXPECT_EQ(2u, m_server.requests("/api/").size());
}

// Goes through the reasons for refusal. A refused call returns id 0 and a text key, and nothing
// reaches the server.
TEST_F(WebServicesRequestorTest, RefusalsAndBaseAddress)
{
    // SetUp configured "/api" without a final slash and the requestor added one; "/v2/" below
    // already has it and stays as it is. Paths can thus be appended directly.
    EXPECT_EQ(m_server.url("/api/"), m_requestor.baseUrl().c_str());
    m_requestor.configured = m_server.url("/v2/");
    m_requestor.reloadBaseUrl();
    EXPECT_EQ(m_server.url("/v2/"), m_requestor.baseUrl().c_str());

    // The server's configuration arrives: the next request goes to the new base.
    m_requestor.configured = m_server.url("/api");
    // Notification 7 must leave the old base in place even though configured has changed; 6 is the
    // one that makes the requestor read it again.
    m_requestor.handleNotification(Poker::cdm::CNotification(7));
    EXPECT_EQ(m_server.url("/v2/"), m_requestor.baseUrl().c_str());
    m_requestor.handleNotification(Poker::cdm::CNotification(6));
    EXPECT_EQ(m_server.url("/api/"), m_requestor.baseUrl().c_str());

    // The accepted types are 1 to 42, so 0 and 43 are the nearest values outside on either side.
    for (int type : {0, 43, -1})
    {
        const auto refused = m_requestor.sendRequest(type, 0, 0);
        EXPECT_EQ(0u, refused.first);
        EXPECT_EQ("error-message.web-service.unknown-request-type", std::string(refused.second.c_str()));
    }
    // Stays empty to the end of the test: the requestor with another key must work without it, and
    // the first one must still refuse at the end.
    Poker::common::CPokerConfiguration::instance()->setWebApiClientId(QString());
    auto refused = m_requestor.sendRequest(7, 0, 0);
    EXPECT_EQ(0u, refused.first);
    EXPECT_EQ("error-message.web-service.clientId-not-found", std::string(refused.second.c_str()));

    // Another key name sends no client id at all.
    Requestor other(nullptr, nullptr, &m_client, "otherUrl", &m_addresses);
    other.configured = m_server.url("/api");
    other.reloadBaseUrl();
    other.addEventsSink(&m_listener);
    // Each requestor counts its own ids, so this one starts at 1. It shares the listener, which
    // has heard no finish so far, as the earlier calls were refused.
    ASSERT_EQ(1u, other.sendRequest(7, 0, 0).first);
    ASSERT_TRUE(spinUntil([&] { return m_listener.finishes().size() == 1; }));
    EXPECT_EQ("/api/clientapi/player/account-data?auth=S3CRET&channel=desk", m_server.requests("/api/").back().target);

    // An empty address is taken over on reload as well; the old one is not kept, and requests are
    // refused until another is set.
    other.configured.clear();
    other.reloadBaseUrl();
    refused = other.sendRequest(7, 0, 0);
    EXPECT_EQ(0u, refused.first);
    EXPECT_EQ("error-message.url-not-configured", std::string(refused.second.c_str()));
    EXPECT_EQ(0u, m_requestor.sendRequest(7, 0, 0).first);
    // Of the calls in this test, the one accepted request of the second requestor is all the
    // server has seen.
    EXPECT_EQ(1u, m_server.requests().size());
}

// Runs the same request under the strict and the lenient rule for plain HTTP, overriding what the
// build itself would choose.
TEST_F(WebServicesRequestorTest, AReleaseBuildRefusesAPlainHttpAddress)
{
    // The loopback server speaks http; a release build sends "auth" over https only.
    struct PlainHttpRule
    {
        // Sets the override for the life of the object. The destructor puts -1 back even when an
        // ASSERT leaves the test early, so later tests do not inherit it.
        explicit PlainHttpRule(int allowed) { Poker::cc::setPlainHttpAllowedForTests(allowed); }
        ~PlainHttpRule() { Poker::cc::setPlainHttpAllowedForTests(-1); }
    };
    {
        const PlainHttpRule release(0);
        const auto refused = m_requestor.sendRequest(7, 0, 0);
        EXPECT_EQ(0u, refused.first);
        EXPECT_EQ("error-message.operation-failed", std::string(refused.second.c_str()));
        // Refused in turn for a foreign scheme, a missing host and plain HTTP. The scheme is
        // compared without regard to case, as the upper-case address below shows.
        for (const char* address : {"ftp://host/api/", "https:///api/", "http://host/api/"})
            EXPECT_FALSE(Poker::cc::isAcceptedServiceAddress(address)) << address;
        EXPECT_TRUE(Poker::cc::isAcceptedServiceAddress("https://host/api/"));
        EXPECT_TRUE(Poker::cc::isAcceptedServiceAddress("HTTPS://host/api/"));
    }
    // Nothing is expected, so there is no condition to wait for; the loop runs for 50 ms to let a
    // request that had slipped out arrive.
    spinUntil([] { return false; }, 50);
    EXPECT_TRUE(m_server.requests().empty());
    EXPECT_TRUE(m_listener.finishes().empty());

    const PlainHttpRule debug(1);
    // The id is 1, so the refused call above did not use up a number.
    EXPECT_EQ(1u, m_requestor.sendRequest(7, 0, 0).first);
    ASSERT_TRUE(spinUntil([&] { return m_listener.finishes().size() == 1; }));
    EXPECT_EQ(1u, m_server.requests().size());
}

}  // namespace

}  // namespace zad_web_services_requestor_test
