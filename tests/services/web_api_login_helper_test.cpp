/*
 * Drives the web API login helper end to end against two loopback servers: a plain HTTP one for
 * the web API and a TLS one for the providers' profile services. A login request goes through the
 * requestor to the first server, and its answer ends as a game login, an error text or a profile
 * fetch from the second. The callbacks set in the fixture append to plain vectors, which the tests
 * compare whole, so a repeated or missing call shows as well as a wrong one. Answers arrive on the
 * Qt event loop, so a test queues its answer first, then sends, then spins until the helper is
 * idle.
 */
#include <gtest/gtest.h>

#include <QSslCertificate>

#include <memory>
#include <string>
#include <vector>

#include "config/core/string_bundle.h"
#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "services/oauth_authentication_dialog.h"
#include "services/social_info_requestor.h"
#include "services/web_api_login_helper.h"
#include "tests/services/web_api_test_support.h"
#include "tests/support/http_server.h"
#include "tests/support/manual_clock.h"
#include "tests/support/test_certs.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_web_api_login_helper_test
{

namespace
{

using Poker::cc::CNetworkClient;
using Poker::cc::CWebServicesRequestor;
using Poker::qz::CSocialProfile;
using Poker::qz::SocialInfoRequestor;
using Poker::qz::WebApiLoginHelper;
using zad::base::CStringUtf8;
using zad::test::HttpAnswer;
using zad::test::HttpServer;

// Records what the helper does with the open sign-in dialog. The helper is never handed this
// object; it finds it through the static open instance that the test registers.
class OAuthDialog : public Poker::forms::IOAuthAuthenticationDialog
{
public:
    void setPageUrl(const CStringUtf8& url) override { pages.push_back(url.c_str()); }
    void showDialog() override { ++shown; }
    std::vector<std::string> pages;
    int shown = 0;
};

// One call of the game login callback given to the helper's constructor, with the texts copied so
// that they can be read after the call.
struct GameLogin
{
    std::string login;
    std::string password;
    std::string oldAuth;
    int kind;
};

// The authority behind the profile server's certificate. With an empty list in its place the
// profile request fails, which the trust case below relies on.
QList<QSslCertificate> testAuthority()
{
    return QSslCertificate::fromData(QByteArray::fromStdString(zad::test::certText("ca.pem")));
}

// Holds both servers, the helper and the record of its callbacks. Configuration, string bundle and
// open dialog are shared by the whole process, so SetUp fills what the tests need and TearDown
// puts it back to empty.
class WebApiLoginHelperTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { webapitest::ensureGuiApplication(); }

    void SetUp() override
    {
        // The requestor refuses to send under the web API key while the client id is empty, so
        // this has to be set before a test signs in.
        Poker::common::CPokerConfiguration::instance()->setWebApiClientId("cid-1");
        {
            CStringBundleHolder& strings = CStringBundle::globalInstance();
            // The bundle is global and guarded by its own lock; the enclosing block releases it
            // before the servers and the helper are set up.
            zad::base::CCriticalSectionLock lock(strings.lock);
            strings.bundle.clear();
            // The texts all differ, so an expected "title|text" pair tells which entry was used. A
            // failed login and a failed profile fetch share the sign-in title and differ in the
            // text alone.
            strings.bundle.addEntry("dlg.login.oauth.error.title", "Sign-in failed");
            strings.bundle.addEntry("dlg.login.oauth.error.text", "No account data");
            strings.bundle.addEntry("dlg.logout.oauth.error.title", "Sign-out failed");
            strings.bundle.addEntry("dlg.logout.oauth.unknown-error", "Unknown sign-out error");
            strings.bundle.addEntry("dlg.login.oauth.login-error", "Profile unavailable");
        }
        m_api.routePrefix("/api/", HttpAnswer::respond(200, "{}"));
        m_requestor.configured = m_api.url("/api");
        // The base address is read from the override at this call, so it has to follow the
        // assignment above. The base class constructor could not have reached the override of a
        // derived class.
        m_requestor.reloadBaseUrl();
        m_profiles.routePrefix("/", HttpAnswer::respond(200, "{}"));

        // The helper gets plain pointers to the requestor and the model, and the callbacks capture
        // the fixture, so these must outlive it.
        m_helper = std::make_unique<WebApiLoginHelper>(
            &m_requestor, m_model.get(),
            [this](const CStringUtf8& login, const CStringUtf8& password, const CStringUtf8& oldAuth, int kind) {
                logins.push_back({login.c_str(), password.c_str(), oldAuth.c_str(), kind});
            });
        Poker::qz::CSocialInfoEndpoints endpoints;
        // Base addresses: the requestor adds the rest itself, giving "/google/tokeninfo" and
        // "/graph/v4.0/me" on the profile server.
        endpoints.google = m_profiles.url("/google").c_str();
        endpoints.facebook = m_profiles.url("/graph/").c_str();
        m_helper->profileRequestor().setEndpoints(endpoints);
        m_helper->profileRequestor().setAuthorities(testAuthority());
        m_helper->setLoggedInCallback([this](const CStringUtf8& token) { loggedIn.push_back(token.c_str()); });
        m_helper->setErrorCallback([this](const CStringUtf8& title, const CStringUtf8& text) {
            errors.push_back(std::string(title.c_str()) + "|" + text.c_str());
        });
        m_helper->setProfileCallback([this](const CStringUtf8& json) { profiles.push_back(json.c_str()); });
        m_helper->setProfileErrorCallback([this](const CStringUtf8& title, const CStringUtf8& text) {
            profileErrors.push_back(std::string(title.c_str()) + "|" + text.c_str());
        });
    }

    void TearDown() override
    {
        // The helper goes first, while the requestor, the model and the vectors its callbacks
        // write to still exist. Left to member destruction, the vectors would die before it, being
        // declared later.
        m_helper.reset();
        // A test registers a dialog on its own stack, which is gone by now; the static pointer
        // must not reach the next test.
        Poker::forms::IOAuthAuthenticationDialog::setOpenInstance(nullptr);
        Poker::common::CPokerConfiguration::instance()->setWebApiClientId(QString());
        CStringBundleHolder& strings = CStringBundle::globalInstance();
        zad::base::CCriticalSectionLock lock(strings.lock);
        strings.bundle.clear();
    }

    // Signs in with the answer given to the login request and waits until the helper is idle.
    void signIn(const std::string& provider, const std::string& token, HttpAnswer answer)
    {
        // The answer is queued before the request is sent, so the request cannot meet the default
        // "{}" instead.
        m_api.queueAnswer("/api/", std::move(answer));
        m_helper->loginWithAccessToken(provider.c_str(), token.c_str());
        // A failed ASSERT here leaves signIn alone, not the calling test, which then goes on with
        // its own checks.
        ASSERT_TRUE(m_helper->isBusy());
        ASSERT_NE(0u, m_helper->pendingRequestId());
        // For an unregistered account the helper stays busy through the profile fetch too; the
        // profile test below reads the profile right after this returns.
        ASSERT_TRUE(webapitest::spinUntil([&] { return !m_helper->isBusy(); }));
        EXPECT_EQ(0u, m_helper->pendingRequestId());
    }

    HttpServer m_api;
    // Speaks TLS because the profile requestor refuses a plain HTTP address, as the end of the
    // provider test shows.
    HttpServer m_profiles{HttpAnswer::respond(200, "{}"), zad::test::HttpTls{zad::test::certText("server-with-key.pem")}};
    CNetworkClient m_client;
    webapitest::TestAddresses m_addresses;
    // Takes the addresses of the client and the address builder, which are declared above it and
    // so are destroyed after it.
    webapitest::Requestor m_requestor{nullptr, nullptr, &m_client, CWebServicesRequestor::kWebApiKey, &m_addresses};
    std::unique_ptr<Poker::cdm::CClientDataModel> m_model =
        std::make_unique<Poker::cdm::CClientDataModel>(CStringUtf8("client pem"), CStringUtf8("ca pem"));
    std::unique_ptr<WebApiLoginHelper> m_helper;
    std::vector<GameLogin> logins;
    std::vector<std::string> loggedIn;
    std::vector<std::string> errors;
    std::vector<std::string> profiles;
    std::vector<std::string> profileErrors;
};

// The provider's access token goes to the web API, and the room token from its answer is what logs
// in to the game server.
TEST_F(WebApiLoginHelperTest, WebLoginLogsInToTheGameServerWithTheRoomToken)
{
    // The slash and the space would change under percent-encoding. The token is expected back
    // unchanged because it travels as a form part, while the provider's name is a query item.
    signIn("google", "tok/1 2",
           HttpAnswer::respond(200, R"({"data": [{"type": "users", "attributes": {"auth": "room-tok", "x": 1}}]})"));
    const auto request = m_api.requests("/api/").back();
    EXPECT_EQ("POST", request.method);
    EXPECT_EQ("/api/v2/login", request.path());
    EXPECT_EQ("google", webapitest::queryValue(request.target, "identityProvider"));
    EXPECT_EQ("tok/1 2", request.part("accessToken").body);

    ASSERT_EQ(1u, logins.size());
    // The room token takes the password's place and the login name stays empty. The provider's own
    // token goes to the logged-in callback and the player state instead.
    EXPECT_EQ("", logins[0].login);
    EXPECT_EQ("room-tok", logins[0].password);
    EXPECT_EQ("", logins[0].oldAuth);
    EXPECT_EQ(95, logins[0].kind);
    EXPECT_EQ((std::vector<std::string>{"tok/1 2"}), loggedIn);
    EXPECT_EQ("google", std::string(m_model->playerState().getIdentityProvider().c_str()));
    EXPECT_EQ("tok/1 2", std::string(m_model->playerState().getAccessToken().c_str()));
    EXPECT_TRUE(errors.empty());
}

// A login that yields no room token ends in one error and leaves the player state untouched.
TEST_F(WebApiLoginHelperTest, FailedWebLoginsReachTheErrorCallback)
{
    struct Case
    {
        const char* what;
        HttpAnswer answer;
        const char* error;
    };
    // The web API's own detail text wins when there is one. An empty "data" list and an account
    // without "auth" both fall back to the bundle's text.
    const std::vector<Case> cases = {
        {"the web API's error", HttpAnswer::respond(200, R"({"errors": [{"detail": "Account blocked"}]})"),
         "Sign-in failed|Account blocked"},
        {"no account data", HttpAnswer::respond(200, R"({"data": []})"), "Sign-in failed|No account data"},
        {"no room token", HttpAnswer::respond(200, R"({"data": [{"attributes": {"name": "x"}}]})"),
         "Sign-in failed|No account data"},
    };
    for (const Case& c : cases)
    {
        // Just the errors start afresh for each case. The logins and the stored token are left to
        // pile up, so the checks after the loop cover the three cases together.
        errors.clear();
        signIn("google", "tok", c.answer);
        EXPECT_EQ((std::vector<std::string>{c.error}), errors) << c.what;
    }
    EXPECT_TRUE(logins.empty());
    EXPECT_TRUE(loggedIn.empty());
    EXPECT_EQ("", std::string(m_model->playerState().getAccessToken().c_str()));

    // Either text empty: no request at all.
    const std::size_t sent = m_api.requests().size();
    m_helper->loginWithAccessToken("", "tok");
    m_helper->loginWithAccessToken("google", "");
    EXPECT_FALSE(m_helper->isBusy());
    // A wrongly sent request would reach the server through the event loop, so the loop has to run
    // before the count means anything.
    webapitest::spinFor(100);
    EXPECT_EQ(sent, m_api.requests().size());
}

// An account the web API does not know is not an error to the player: the helper asks the provider
// for the profile and hands it on.
TEST_F(WebApiLoginHelperTest, UnknownGoogleAccountFetchesTheProfile)
{
    // "sub" becomes userId, "given_name" firstName and "family_name" familyName. "email_verified"
    // does not appear in the result.
    m_profiles.route("/google/tokeninfo",
                     HttpAnswer::respond(200, R"({"sub": "42", "given_name": "Ann", "family_name": "Lee",
                                                  "email": "ann@example.com", "email_verified": "true"})"));
    signIn("google", "id+tok/1",
           HttpAnswer::respond(200, R"({"errors": [{"detail": "User is not registered yet"}]})"));
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(logins.empty());
    ASSERT_EQ(1u, profiles.size());
    // The JSON is compact and its keys come in alphabetical order, so it can be compared as one
    // text.
    EXPECT_EQ(R"({"email":"ann@example.com","familyName":"Lee","firstName":"Ann","userId":"42"})", profiles[0]);
    const auto asked = m_profiles.requests("/google/tokeninfo");
    ASSERT_EQ(1u, asked.size());
    // The token is one query value, encoded.
    EXPECT_EQ("/google/tokeninfo?id_token=id%2Btok%2F1", asked[0].target);
}

// Calls the profile requestor directly, so its error texts come without the title that the helper
// puts before them.
TEST_F(WebApiLoginHelperTest, ProviderProfilesAndTheirErrors)
{
    SocialInfoRequestor& requestor = m_helper->profileRequestor();
    std::vector<std::string> infos;
    std::vector<std::string> failures;
    requestor.setInfoCallback([&](const CStringUtf8& json) { infos.push_back(json.c_str()); });
    requestor.setErrorCallback([&](const CStringUtf8& text) { failures.push_back(text.c_str()); });

    // Another provider: "{}" on a later pass of the event loop, never at once.
    requestor.requestInfo("apple", "tok");
    // A caller can rely on requestInfo returning before the answer is delivered, even where no
    // server is asked.
    EXPECT_TRUE(infos.empty());
    ASSERT_TRUE(webapitest::spinUntil([&] { return !infos.empty(); }));
    EXPECT_EQ("{}", infos[0]);

    struct Case
    {
        const char* provider;
        const char* route;
        HttpAnswer answer;
        const char* info;   // null: no profile
        const char* error;  // null: no error text
    };
    // Facebook's birthday and location are asked for but not passed on. Its error text is the
    // top-level "message": one nested inside "error" is not looked up and gives "Unknown error".
    // Google's comes from "error_description". An array or an empty body calls neither callback.
    const std::vector<Case> cases = {
        {"facebook", "/graph/v4.0/me",
         HttpAnswer::respond(200, R"({"id": "9", "first_name": "Bo", "last_name": "Ek", "email": "bo@x.se",
                                      "birthday": "01/02/1990", "location": {"id": "1", "name": "Oslo"}})"),
         R"({"email":"bo@x.se","familyName":"Ek","firstName":"Bo","userId":"9"})", nullptr},
        {"facebook", "/graph/v4.0/me", HttpAnswer::respond(200, R"({"error": {"code": 190}, "message": "Expired"})"),
         nullptr, "Expired"},
        {"facebook", "/graph/v4.0/me", HttpAnswer::respond(200, R"({"error": {"message": "nested"}})"), nullptr,
         "Unknown error"},
        {"google", "/google/tokeninfo",
         HttpAnswer::respond(200, R"({"error": "invalid_token", "error_description": "Invalid Value"})"), nullptr,
         "Invalid Value"},
        {"google", "/google/tokeninfo", HttpAnswer::respond(200, "[1, 2]"), nullptr, nullptr},
        {"google", "/google/tokeninfo", HttpAnswer::respond(200, ""), nullptr, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.route);
        infos.clear();
        failures.clear();
        m_profiles.queueAnswer(c.route, c.answer);
        // The cases share two routes, so arrival is seen as a growing count and not as a first
        // request.
        const std::size_t before = m_profiles.requests(c.route).size();
        requestor.requestInfo(c.provider, "t&k");
        ASSERT_TRUE(webapitest::spinUntil([&] { return m_profiles.requests(c.route).size() > before; }));
        // Two cases expect no callback at all, so there is nothing to wait for; a fixed time
        // stands in for every case and also lets a second, unwanted call show up.
        webapitest::spinFor(300);
        // A null expectation turns into an empty vector, so this checks both the text and that it
        // came exactly once or not at all.
        EXPECT_EQ(c.info ? std::vector<std::string>{c.info} : std::vector<std::string>{}, infos);
        EXPECT_EQ(c.error ? std::vector<std::string>{c.error} : std::vector<std::string>{}, failures);
    }
    // The token "t&k" arrives as "t%26k"; a bare "&" would end the value after "t" and start a new
    // item. The commas of the field list are encoded in the same way.
    const auto graph = m_profiles.requests("/graph/v4.0/me").back();
    EXPECT_EQ("/graph/v4.0/me?fields=email%2Cfirst_name%2Clast_name%2Cbirthday%2Clocation%2Cid&access_token=t%26k",
              graph.target);

    // The token never travels in the clear.
    Poker::qz::CSocialInfoEndpoints plain;
    // The web API server speaks plain HTTP, so its address is refused. That failure is reported
    // within requestInfo itself, hence the check without spinning.
    plain.google = m_api.url("/google").c_str();
    requestor.setEndpoints(plain);
    failures.clear();
    const std::size_t before = m_api.requests().size();
    requestor.requestInfo("google", "tok");
    EXPECT_EQ((std::vector<std::string>{"Profile unavailable"}), failures);
    webapitest::spinFor(100);
    EXPECT_EQ(before, m_api.requests().size());
}

// A profile service that keeps silent, or trickles its answer, ends the request with the failure
// the player hears of any other; nothing waits for ever.
TEST_F(WebApiLoginHelperTest, SilentAndTricklingProfileServicesTimeOut)
{
    // The timeouts follow this clock, so long limits pass in a few steps. spinFor measures real
    // time and merely gives timers and sockets their turn.
    zad::test::ManualClock clock;
    SocialInfoRequestor& requestor = m_helper->profileRequestor();
    std::vector<std::string> failures;
    requestor.setErrorCallback([&](const CStringUtf8& text) { failures.push_back(text.c_str()); });
    struct Case
    {
        const char* name;
        HttpAnswer answer;
        std::int64_t deadlineMs;
        std::int64_t stepMs;  // one step of the clock; the service's byte, if any, comes between
        std::int64_t endsAtMs;
    };
    // The silent service is cut off at the idle limit, the trickling one at its total deadline of
    // 3000 ms.
    const std::vector<Case> cases = {
        {"silence", HttpAnswer::never(), SocialInfoRequestor::kDefaultDeadlineMs, 1000,
         SocialInfoRequestor::kIdleTimeoutMs},
        {"one byte every 100 ms", HttpAnswer::trickle(200, 100), 3000, 500, 3000},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        failures.clear();
        requestor.setDeadlineMs(c.deadlineMs);
        m_profiles.queueAnswer("/google/tokeninfo", c.answer);
        const std::size_t before = m_profiles.requests("/google/tokeninfo").size();
        requestor.requestInfo("google", "tok");
        // The clock may move once the server holds the request, so that the steps count against
        // the wait for the answer.
        ASSERT_TRUE(webapitest::spinUntil([&] { return m_profiles.requests("/google/tokeninfo").size() > before; }));
        // Stops one step short of the limit. For the trickle, moved runs from 500 to 2500, which
        // is five steps or 2500 ms, and the single step after the check reaches 3000.
        for (std::int64_t moved = c.stepMs; moved < c.endsAtMs; moved += c.stepMs)
        {
            clock.advance(c.stepMs);
            webapitest::spinFor(10);
        }
        // Two check intervals of real time let the timeout check run at least once, so a limit
        // that is too short would show here.
        webapitest::spinFor(2 * SocialInfoRequestor::kTimeoutCheckMs);
        // The message is evaluated when the assertion fails, and then failures has an element to
        // read.
        ASSERT_TRUE(failures.empty()) << "ended early: " << failures[0];
        clock.advance(c.stepMs);
        ASSERT_TRUE(webapitest::spinUntil([&] { return !failures.empty(); }));
        // Leaves time for a second failure notice, which the comparison below would catch.
        webapitest::spinFor(50);
        EXPECT_EQ((std::vector<std::string>{"Profile unavailable"}), failures);
    }
}

// A failed profile reply signals an error and finishes with a body that may hold the provider's
// error too: the player hears of it once.
TEST_F(WebApiLoginHelperTest, AFailedProfileReplyReachesTheProfileErrorCallbackOnce)
{
    struct Case
    {
        const char* what;
        bool trusted;
    };
    // The first case fails after an HTTP answer, the second while the connection is being secured;
    // the player must hear the same in both.
    const Case cases[] = {
        {"an error status with the provider's error", true},
        {"a server the client does not trust", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        profileErrors.clear();
        m_helper->profileRequestor().setAuthorities(c.trusted ? testAuthority() : QList<QSslCertificate>{});
        m_profiles.queueAnswer("/google/tokeninfo",
                               HttpAnswer::respond(401, R"({"error": "invalid_token", "error_description": "Invalid"})"));
        signIn("google", "tok", HttpAnswer::respond(200, R"({"errors": [{"detail": "User is not registered"}]})"));
        // The count below proves a single call just if a second one has had time to arrive.
        webapitest::spinFor(300);
        // The error signal comes first; the body's own error is not told a second time.
        ASSERT_EQ(1u, profileErrors.size());
        // With the 401 status the general text is used, not the provider's "Invalid"; the same
        // kind of body under status 200 gives the provider's text in the test above.
        EXPECT_EQ("Sign-in failed|Profile unavailable", profileErrors[0]);
        EXPECT_TRUE(profiles.empty());
    }
}

// Empty members are left out, so an empty profile gives "{}". The birthday is filled here and
// still absent from the JSON, and the quote in userId comes out escaped.
TEST_F(WebApiLoginHelperTest, ProfileJsonHoldsOnlyTheFilledMembers)
{
    CSocialProfile profile;
    EXPECT_EQ("{}", std::string(SocialInfoRequestor::profileJson(profile).c_str()));
    profile.country = "NO";
    profile.birthday = "1990";
    profile.userId = "7\"x";
    EXPECT_EQ(R"({"country":"NO","userId":"7\"x"})", std::string(SocialInfoRequestor::profileJson(profile).c_str()));
}

// A logout answer names a page that the open dialog must load and show; without an open dialog the
// answer has no visible effect.
TEST_F(WebApiLoginHelperTest, WebLogoutShowsTheOpenOAuthDialog)
{
    OAuthDialog dialog;
    Poker::forms::IOAuthAuthenticationDialog::setOpenInstance(&dialog);
    // Here "data" is a single object, while the login answer has a list.
    m_api.queueAnswer("/api/", HttpAnswer::respond(200, R"({"data": {"location": "https://id.example/logout?x=1"}})"));
    m_helper->logout("google", "tok");
    ASSERT_TRUE(m_helper->isBusy());
    ASSERT_TRUE(webapitest::spinUntil([&] { return !m_helper->isBusy(); }));
    const auto request = m_api.requests("/api/").back();
    EXPECT_EQ("/api/auth/oauth2/logout", request.path());
    EXPECT_EQ("tok", request.part("accessToken").body);
    EXPECT_EQ("google", request.part("identityProvider").body);
    EXPECT_EQ((std::vector<std::string>{"https://id.example/logout?x=1"}), dialog.pages);
    EXPECT_EQ(1, dialog.shown);

    // Failures: the web API's text, or the unknown-error text.
    m_api.queueAnswer("/api/", HttpAnswer::respond(200, R"({"errors": [{"detail": "Session gone"}]})"));
    // The errors are not cleared between the two failures, so the comparison below also fixes
    // their order. An empty "errors" list has no text to show and falls back to the unknown-error
    // entry.
    m_helper->logout("google", "tok");
    ASSERT_TRUE(webapitest::spinUntil([&] { return !m_helper->isBusy(); }));
    m_api.queueAnswer("/api/", HttpAnswer::respond(200, R"({"errors": []})"));
    m_helper->logout("google", "tok");
    ASSERT_TRUE(webapitest::spinUntil([&] { return !m_helper->isBusy(); }));
    EXPECT_EQ((std::vector<std::string>{"Sign-out failed|Session gone", "Sign-out failed|Unknown sign-out error"}),
              errors);
    EXPECT_EQ(1, dialog.shown);

    // A closed dialog is not reached.
    Poker::forms::IOAuthAuthenticationDialog::clearOpenInstance(&dialog);
    m_api.queueAnswer("/api/", HttpAnswer::respond(200, R"({"data": {"location": "https://id.example/again"}})"));
    m_helper->logout("google", "tok");
    ASSERT_TRUE(webapitest::spinUntil([&] { return !m_helper->isBusy(); }));
    // Still the one page of the first logout: the second address was answered but not delivered to
    // the dialog.
    EXPECT_EQ(1u, dialog.pages.size());
}

// A second login replaces the first, whose answer must not log the player in when it turns up
// later.
TEST_F(WebApiLoginHelperTest, OnlyTheLatestRequestIsFollowed)
{
    m_api.queueAnswer("/api/", HttpAnswer::late(200, R"({"data": [{"attributes": {"auth": "first"}}]})"));
    m_helper->loginWithAccessToken("google", "one");
    const std::uint32_t first = m_helper->pendingRequestId();
    // The first request must take the held-back answer from the queue before the next one is
    // queued; otherwise the two logins could get each other's answers.
    ASSERT_TRUE(webapitest::spinUntil([&] { return m_api.requests("/api/").size() == 1; }));
    m_api.queueAnswer("/api/", HttpAnswer::respond(200, R"({"data": [{"attributes": {"auth": "second"}}]})"));
    m_helper->loginWithAccessToken("google", "two");
    EXPECT_NE(first, m_helper->pendingRequestId());
    ASSERT_TRUE(webapitest::spinUntil([&] { return !m_helper->isBusy(); }));
    // The stale answer is let go after the second login has ended, and the wait gives it every
    // chance to be taken by mistake.
    m_api.releaseLate();
    webapitest::spinFor(300);
    ASSERT_EQ(1u, logins.size());
    EXPECT_EQ("second", logins[0].password);
}

}  // namespace

}  // namespace zad_web_api_login_helper_test
