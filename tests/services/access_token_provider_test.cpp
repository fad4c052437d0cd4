/*
 * Runs the browser sign-in of CAccessTokenProvider against real sockets on the loopback address.
 * requestAccessToken starts the listener and passes a page address to a callback; visit then plays
 * the browser that comes back with a token, and the fixture collects pages, tokens and errors in
 * vectors. The waits spin the event loop, without which the sockets would make no progress. The
 * port is fixed and the strings and configuration switches are global, so TearDown has to release
 * and reset them for the next test.
 */
#include <gtest/gtest.h>

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include <memory>
#include <string>
#include <vector>

#include "base/xml/xml_document.h"
#include "config/core/string_bundle.h"
#include "config/mini_config.h"
#include "config/poker_configuration.h"
#include "services/access_token_provider.h"
#include "tests/services/web_api_test_support.h"
#include "tests/support/manual_clock.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_access_token_provider_test
{

// Port 1337 is the sign-in's fixed port: CTest runs this executable under a resource lock on it.

namespace
{

using Poker::qz::CAccessTokenHelpSocket;
using Poker::qz::CAccessTokenProvider;
using zad::base::CStringUtf8;

// The search goes on behind the inserted text, so a replacement that contains the pattern is not
// replaced again: "a" to "aa" turns "aba" into "aabaa". `from` must not be empty, as an empty
// pattern matches at each position and the loop would not end.
std::string replaceAll(std::string text, const std::string& from, const std::string& to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// A browser in small: sends the bytes to the listener and reads the answer until the listener
// closes the connection.
struct BrowserVisit
{
    // Tells a connection that was never made from one that was closed without an answer; `answer`
    // is empty in both.
    bool connected = false;
    std::string answer;
};

BrowserVisit visit(const std::string& bytes, int timeoutMillis = 5000)
{
    BrowserVisit result;
    QTcpSocket socket;
    socket.connectToHost(QHostAddress(QStringLiteral("127.0.0.1")), CAccessTokenProvider::kPort);
    // A refused connection does not end this wait early, since it looks for the connected state
    // alone. A caller that expects a refusal should pass a short timeout.
    if (!webapitest::spinUntil([&] { return socket.state() == QAbstractSocket::ConnectedState; }, timeoutMillis))
        return result;
    result.connected = true;
    socket.write(bytes.data(), static_cast<qint64>(bytes.size()));
    webapitest::spinUntil(
        [&] {
            // The condition also collects the data, so the answer grows while the loop waits for
            // the listener to close.
            result.answer += socket.readAll().toStdString();
            return socket.state() == QAbstractSocket::UnconnectedState;
        },
        timeoutMillis);
    // Picks up bytes that arrived together with the close. After a timeout the result is whatever
    // came until then.
    result.answer += socket.readAll().toStdString();
    return result;
}

class AccessTokenProviderTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { webapitest::ensureGuiApplication(); }

    void SetUp() override
    {
        zad::base::xml::CXmlDocument document;
        // The address ends in "/" on purpose: the sign-in test expects it to be used unchanged,
        // with "//" in the page address.
        document.parse(CStringUtf8(R"(<mini-config><custom-options>
            <option name="webApiUrl" value="https://api.room.test/" use-in-client="true"/>
            </custom-options><rate-table/></mini-config>)"));
        m_config.load(document.root());
        {
            CStringBundleHolder& strings = CStringBundle::globalInstance();
            zad::base::CCriticalSectionLock lock(strings.lock);
            strings.bundle.clear();
            // The angle brackets show that the text is escaped before it goes into the page; the
            // browser must receive "&lt;now&gt;".
            strings.bundle.addEntry("dlg.login.oauth-close-tab", "You may close this tab <now>");
        }
        makeProvider();
    }

    void TearDown() override
    {
        // Ends the provider first, which also frees the port, before the global strings that its
        // answer page uses are cleared.
        m_provider.reset();
        CStringBundleHolder& strings = CStringBundle::globalInstance();
        zad::base::CCriticalSectionLock lock(strings.lock);
        strings.bundle.clear();
        Poker::common::CPokerConfiguration::instance()->setGoogleOauthEnabled(false);
        Poker::common::CPokerConfiguration::instance()->setFacebookOauthEnabled(false);
    }

    void makeProvider()
    {
        // The new provider is built before the assignment destroys the old one, so two exist for a
        // moment. With one fixed port this works because listening starts with requestAccessToken
        // and not in the constructor.
        m_provider = std::make_unique<CAccessTokenProvider>(&m_config);
        m_provider->setOpenPageCallback([this](const CStringUtf8& url) { pages.push_back(url.c_str()); });
        m_provider->setTokenCallback([this](const CStringUtf8& token) { tokens.push_back(token.c_str()); });
        m_provider->setErrorCallback(
            [this](const CStringUtf8& a, const CStringUtf8& b) { errors.push_back(std::string(a.c_str()) + "|" + b.c_str()); });
    }

    // Declared before the provider, which is given its address, and so destroyed after it.
    CMiniConfig m_config;
    std::unique_ptr<CAccessTokenProvider> m_provider;
    std::vector<std::string> pages;
    std::vector<std::string> tokens;
    std::vector<std::string> errors;
};

TEST_F(AccessTokenProviderTest, SignInOpensThePageWithAStateAndListensOnlyMeanwhile)
{
    EXPECT_FALSE(m_provider->isListening());
    m_provider->requestAccessToken("google");
    EXPECT_TRUE(m_provider->isListening());
    const std::string state = m_provider->signInState().c_str();
    ASSERT_EQ(32u, state.size());
    EXPECT_EQ(std::string::npos, state.find_first_not_of("0123456789abcdef"));
    // The option is used as it stands, a final "/" included.
    ASSERT_EQ(1u, pages.size());
    EXPECT_EQ("https://api.room.test//auth/oauth2/login?identityProvider=google&state=" + state, pages[0]);
    EXPECT_EQ("google", std::string(m_provider->identityProvider().c_str()));

    // A provider name is one query value, whatever it holds.
    EXPECT_EQ("https://api.room.test//auth/oauth2/login?identityProvider=a%26b%3Dc%20d&state=" + state,
              std::string(m_provider->signInPageUrl("a&b=c d").c_str()));

    const BrowserVisit browser = visit("GET /?access_token=abc&x=1&state=" + state + " HTTP/1.1\r\nHost: x\r\n\r\n");
    ASSERT_TRUE(browser.connected);
    EXPECT_EQ(0u, browser.answer.find("HTTP/1.1 200 OK\r\n")) << browser.answer;
    EXPECT_NE(std::string::npos, browser.answer.find("<p>You may close this tab &lt;now&gt;</p>")) << browser.answer;
    // The browser may have its full answer before the token callback has run, so the token needs a
    // wait of its own.
    ASSERT_TRUE(webapitest::spinUntil([&] { return !tokens.empty(); }));
    // The value ends at the next "&": "abc&x=1" gives "abc".
    EXPECT_EQ((std::vector<std::string>{"abc"}), tokens);
    EXPECT_EQ("abc", std::string(m_provider->accessToken().c_str()));
    EXPECT_FALSE(m_provider->isListening());
    // The sign-in is over and nobody listens any more. The short timeout limits the wait for a
    // connection that cannot come.
    EXPECT_FALSE(visit("GET /?access_token=zzz HTTP/1.1\r\n\r\n", 500).connected);

    // A second sign-in listens again under a new state; the old token stays until a new one comes.
    m_provider->requestAccessToken("facebook");
    EXPECT_TRUE(m_provider->isListening());
    EXPECT_NE(state, std::string(m_provider->signInState().c_str()));
    EXPECT_EQ("abc", std::string(m_provider->accessToken().c_str()));
    EXPECT_TRUE(errors.empty());
}

TEST_F(AccessTokenProviderTest, BrowserRequestsTakenOrRefused)
{
    struct Case
    {
        const char* what;
        bool stateRequired;
        std::string request;  // "{S}" stands for the sign-in's state
        const char* status;   // the answer's status line; empty when the listener only closes
        const char* token;    // what the token callback hears; null when it hears nothing
        bool stillListening;
    };
    // 9000 bytes of padding push the request over the listener's size limit, although its token
    // and state are right.
    const std::string big(9000, 'a');
    // A state that is sent has to match even when none is required; leaving it out is accepted
    // unless it is required. A request answered without a usable token reports an empty one and
    // the listener stays for another try. The oversize request alone reports nothing.
    const std::vector<Case> cases = {
        {"token then more", false, "GET /?access_token=abc&x=1&state={S} HTTP/1.1\r\n\r\n", "200", "abc", false},
        {"token at the end", false, "GET /?state={S}&access_token=t0k-_.9 HTTP/1.1\r\n\r\n", "200", "t0k-_.9", false},
        {"no state, none asked", false, "GET /?access_token=abc HTTP/1.1\r\nHost: 127.0.0.1:1337\r\n\r\n", "200",
         "abc", false},
        {"no token", false, "GET /?state={S} HTTP/1.1\r\n\r\n", "200", "", true},
        {"no state", true, "GET /?access_token=abc HTTP/1.1\r\n\r\n", "400", "", true},
        {"wrong state", false, "GET /?access_token=abc&state=0123 HTTP/1.1\r\n\r\n", "400", "", true},
        {"wrong path", false, "GET /favicon.ico?access_token=abc&state={S} HTTP/1.1\r\n\r\n", "404", "", true},
        {"not a GET", false, "POST /?access_token=abc&state={S} HTTP/1.1\r\n\r\n", "405", "", true},
        {"garbage", false, "hello there\r\n\r\n", "400", "", true},
        {"token not in the request line", false, "GET /?state={S} HTTP/1.1\r\nX: access_token=abc\r\n\r\n", "200", "",
         true},
        {"oversize", false, "GET /?access_token=abc&state={S}&pad=" + big + " HTTP/1.1\r\n\r\n", "431", nullptr, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Several cases leave the listener open, so each case gets a new provider with the port
        // free again and a state of its own.
        makeProvider();
        tokens.clear();
        m_provider->setStateRequired(c.stateRequired);
        m_provider->requestAccessToken("google");
        // The state exists once the sign-in has begun, so "{S}" can be filled in no earlier than
        // here.
        const std::string request = replaceAll(c.request, "{S}", m_provider->signInState().c_str());
        const BrowserVisit browser = visit(request);
        ASSERT_TRUE(browser.connected);
        EXPECT_EQ(0u, browser.answer.find(std::string("HTTP/1.1 ") + c.status)) << browser.answer;
        // Gives a late callback time to arrive. Waiting for a token would not do, as one case
        // expects none.
        webapitest::spinFor(50);
        if (c.token)
            EXPECT_EQ((std::vector<std::string>{c.token}), tokens);
        else
            EXPECT_TRUE(tokens.empty());
        EXPECT_EQ(c.stillListening, m_provider->isListening());
    }
}

TEST_F(AccessTokenProviderTest, BusyPortIsReportedAndThePageStillOpens)
{
    QTcpServer squatter;
    // Takes the port before the provider can. The sign-in page must open all the same, with one
    // error reported and no listener running.
    ASSERT_TRUE(squatter.listen(QHostAddress(QStringLiteral("127.0.0.1")), CAccessTokenProvider::kPort));
    m_provider->requestAccessToken("google");
    EXPECT_EQ((std::vector<std::string>{"Listen error|Error"}), errors);
    EXPECT_EQ(1u, pages.size());
    EXPECT_FALSE(m_provider->isListening());
}

TEST_F(AccessTokenProviderTest, IdleAndTricklingConnectionsAreClosed)
{
    zad::test::ManualClock clock;
    m_provider->requestAccessToken("google");
    struct Case
    {
        const char* name;
        std::int64_t stepMs;  // the client sends one byte of its head after each step, or nothing
        bool trickles;
        std::int64_t closedAtMs;
    };
    // The silent client is cut off by the idle limit. The other keeps sending, which must not put
    // off the overall deadline.
    const Case cases[] = {
        {"silent", 1000, false, CAccessTokenHelpSocket::kIdleMs},
        {"one byte every 5 s", 5000, true, CAccessTokenHelpSocket::kDeadlineMs},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        QTcpSocket socket;
        socket.connectToHost(QHostAddress(QStringLiteral("127.0.0.1")), CAccessTokenProvider::kPort);
        ASSERT_TRUE(webapitest::spinUntil([&] { return socket.state() == QAbstractSocket::ConnectedState; }));
        // The head lacks its closing blank line and stays incomplete throughout, so the connection
        // ends by time and not by an answer.
        socket.write("GET /?access_token=abc");
        webapitest::spinFor(100);
        // Stops one step short of the limit. If the limit were 10000 with steps of 1000, the loop
        // would advance nine times to 9000, and the tenth step below would reach it.
        for (std::int64_t moved = c.stepMs; moved < c.closedAtMs; moved += c.stepMs)
        {
            clock.advance(c.stepMs);
            if (c.trickles)
                socket.write("x");
            webapitest::spinFor(50);
        }
        // Real time passes here while the manual clock stands still. This lets a listener that
        // closes too soon do so before the next check.
        webapitest::spinFor(600);
        ASSERT_EQ(QAbstractSocket::ConnectedState, socket.state()) << "closed early";
        clock.advance(c.stepMs);
        EXPECT_TRUE(webapitest::spinUntil([&] { return socket.state() == QAbstractSocket::UnconnectedState; }));
    }
    // An unfinished request reports nothing at all, unlike a complete one without a token, which
    // reports an empty string.
    EXPECT_TRUE(tokens.empty());
    EXPECT_TRUE(m_provider->isListening());
}

TEST_F(AccessTokenProviderTest, ConfigurationSwitchesGateTheProviders)
{
    // Both switches are off at this point, and a login call must then neither open a page nor
    // start the listener.
    m_provider->loginWithGoogle();
    m_provider->loginWithFacebook();
    EXPECT_TRUE(pages.empty());
    EXPECT_FALSE(m_provider->isListening());

    // Switching on one provider must not open the other: of the two calls below, just the second
    // leads to a page.
    Poker::common::CPokerConfiguration::instance()->setFacebookOauthEnabled(true);
    m_provider->loginWithGoogle();
    m_provider->loginWithFacebook();
    ASSERT_EQ(1u, pages.size());
    EXPECT_NE(std::string::npos, pages[0].find("identityProvider=facebook&"));
}

}  // namespace

}  // namespace zad_access_token_provider_test
