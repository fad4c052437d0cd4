#include "scl/banner.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <memory>
#include <string>
#include <vector>

#include "scl/script_wait.h"
#include "scl/timer.h"
#include "scl/timers_holder.h"
#include "scl/web_navigation.h"
#include "tests/support/test_application.h"

namespace Poker::scl
{

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_web_bridge_test
{
namespace
{

using zad::base::CStringUtf8;

// The length is passed along, so a zero byte inside the text would not cut the copy short.
std::string str(const CStringUtf8& text)
{
    return std::string(text.c_str(), text.size());
}

// The result is UTF-8, which lets the tables spell non-ASCII expectations as bytes, such as
// "caf\xC3\xA9".
std::string str(const QString& text)
{
    return text.toStdString();
}

// A banner without a view: it records the scripts it runs and the pages it shows.
class CScriptRecorder : public IBanner, public CTimersHolder
{
public:
    // An address that checkLocalFile turns down leaves no entry of its own. That is why a missing
    // local page appears in shown as the built-in text alone.
    void navigate(const CStringUtf8& address) override
    {
        if (checkLocalFile(address))
            shown.push_back(str(address));
    }
    // The "html:" prefix keeps literal page text apart from addresses, as both go into the same
    // vector in the order they were shown.
    void setHtml(const CStringUtf8& html, const CStringUtf8&) override { shown.push_back("html:" + str(html)); }
    void grabPage(CImage&) override {}
    // The banner's own timers are offered to onBannerTimer first; an id it does not claim falls
    // through to the holder's default handling.
    void onTimer(CTimer* timer) override
    {
        if (!onBannerTimer(timer->id()))
            CTimersHolder::onTimer(timer);
    }
    // The timer does not exist until a load has been scheduled, hence the null test before
    // isRunning.
    bool loadPending() const { return timer(kLoadTimerId) != nullptr && timer(kLoadTimerId)->isRunning(); }
    // Runs the load at once instead of waiting out its delay. The load timer must exist already,
    // so call it after a loadUrl or setDefaultPage that scheduled one.
    void fireLoadTimer() { timer(kLoadTimerId)->fire(); }
    std::vector<std::string> shown;

protected:
    CTimersHolder& bannerTimers() override { return *this; }

public:
    // Answers with an empty string, as there is no page to compute a result. The entry in waited
    // is the negated noWait flag and has the same index as its script.
    CStringUtf8 runJavaScript(const CStringUtf8& script, bool noWait) override
    {
        scripts.push_back(str(script));
        waited.push_back(!noWait);
        return CStringUtf8();
    }
    std::vector<std::string> scripts;
    std::vector<bool> waited;
};

// Records a command before answering, so a receiver that declines still shows that it was asked.
// The constructor argument is the fixed answer: false lets the command travel on to the next
// receiver, true ends its way.
class CCommandReceiver : public IBannerEvents
{
public:
    explicit CCommandReceiver(bool handles) : m_handles(handles) {}
    bool onCustomCommand(IBanner* banner, const CStringUtf8& command) override
    {
        banners.push_back(banner);
        commands.push_back(str(command));
        return m_handles;
    }
    std::vector<IBanner*> banners;
    std::vector<std::string> commands;

private:
    bool m_handles;
};

// One pass may not be enough, since an event handled in it can post another; three passes cover
// short chains of deferred work.
void runNextLoopTurn()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// Starts a test with no default receiver, one command host (games.example) and an empty clipboard,
// so that its outcome does not depend on what ran before it.
class WebBridgeTest : public ::testing::Test
{
protected:
    // The clipboard, the timers and the event loop used below need the application object, so it
    // is obtained before the first test.
    static void SetUpTestSuite()
    {
        zad::test::application();
    }
    void SetUp() override
    {
        IBanner::setDefaultEventsHandler(nullptr);
        setPageCommandHosts({QStringLiteral("games.example")});
        QGuiApplication::clipboard()->clear();
    }
    // The test body's local banners and receivers are destroyed by now. The default handler is
    // cleared before events are processed, so deferred work cannot reach a receiver that lived on
    // the test's stack.
    void TearDown() override
    {
        IBanner::setDefaultEventsHandler(nullptr);
        setPageCommandHosts({});
        runNextLoopTurn();
    }
};

// A row lists the address, its type, the main-frame, navigation-enabled and new-window flags, the
// page it came from, the back end, whether the view is alive, and the expected action.
// Neighbouring rows often differ in a single column, which shows what that column decides: the
// second-last new-window row loads under Widgets, the last one goes to the desktop under Quick.
TEST_F(WebBridgeTest, NavigationPolicyTable)
{
    using T = WebNavigationType;
    using A = WebNavigationAction;
    const QUrl room(QStringLiteral("https://games.example/cashier"));
    const QUrl foreign(QStringLiteral("https://ads.elsewhere.test/x"));
    const QUrl command(QStringLiteral("poker://open-table/12"));
    const QUrl page(QStringLiteral("https://games.example/next"));
    struct Row
    {
        QUrl url;
        T type;
        bool mainFrame;
        bool navigationEnabled;
        bool newWindow;
        QUrl origin;
        WebBackEnd backEnd;
        bool viewAlive;
        A expected;
    };
    const WebBackEnd W = WebBackEnd::Widgets;
    const WebBackEnd Q = WebBackEnd::Quick;
    const std::vector<Row> rows = {
        // Commands: only from the main frame of a room page.
        {command, T::LinkClicked, true, false, false, room, W, true, A::Command},
        {command, T::Other, true, true, false, room, Q, true, A::Command},
        {command, T::LinkClicked, false, false, false, room, W, true, A::Refuse},
        {command, T::LinkClicked, true, false, false, foreign, W, true, A::Refuse},
        {command, T::LinkClicked, true, false, true, room, W, true, A::Command},
        {command, T::LinkClicked, true, false, false, room, W, false, A::Refuse},
        {QUrl(QStringLiteral("POKER://Open")), T::Typed, true, false, false, room, W, true, A::Command},
        // Main-frame links, history and script navigations leave for the desktop.
        {page, T::LinkClicked, true, false, false, room, W, true, A::Desktop},
        {page, T::BackForward, true, false, false, room, Q, true, A::Desktop},
        {page, T::Other, true, false, false, room, W, true, A::Desktop},
        // ...unless the banner lets its page navigate.
        {page, T::LinkClicked, true, true, false, room, W, true, A::Load},
        {page, T::Other, true, true, false, room, Q, true, A::Load},
        // Typed addresses, form posts, reloads, redirects and sub-frames load in place.
        {page, T::Typed, true, false, false, room, W, true, A::Load},
        {page, T::FormSubmitted, true, false, false, room, Q, true, A::Load},
        {page, T::Reload, true, false, false, room, W, true, A::Load},
        {page, T::Redirect, true, false, false, room, W, true, A::Load},
        {page, T::LinkClicked, false, false, false, room, W, true, A::Load},
        {page, T::Other, false, false, false, foreign, Q, true, A::Load},
        // New windows: the desktop, except a Widgets pop-up page of a navigating banner.
        {page, T::LinkClicked, true, false, true, room, W, true, A::Desktop},
        {page, T::LinkClicked, true, true, true, room, W, true, A::Load},
        {page, T::LinkClicked, true, true, true, room, Q, true, A::Desktop},
        // Schemes outside the web never load nor reach the system.
        {QUrl(QStringLiteral("mailto:a@b.test")), T::LinkClicked, true, false, false, room, W, true, A::Refuse},
        {QUrl(QStringLiteral("ms-settings:privacy")), T::Typed, true, true, false, room, Q, true, A::Refuse},
        {QUrl(QStringLiteral("about:blank")), T::Typed, false, false, false, room, W, true, A::Load},
        // A view that is gone accepts nothing.
        {page, T::Typed, true, true, false, room, W, false, A::Refuse},
    };
    // Fields are assigned by name, so the order of members in CWebNavigationRequest does not
    // matter here; the order in Row does, because the table fills it by position.
    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        const Row& r = rows[i];
        CWebNavigationRequest request;
        request.url = r.url;
        request.type = r.type;
        request.mainFrame = r.mainFrame;
        request.navigationEnabled = r.navigationEnabled;
        request.newWindow = r.newWindow;
        request.viewAlive = r.viewAlive;
        request.backEnd = r.backEnd;
        // The frame flag enters twice, in the request and in the origin. A sub-frame of the room
        // page therefore has a room address but is still refused as the source of a command.
        request.origin = CPageCommandOrigin::fromPage(r.origin, r.mainFrame);
        // The index is printed on failure because the rows have no names; it counts from 0.
        EXPECT_EQ(decideNavigation(request), r.expected) << "row " << i;
    }
}

TEST_F(WebBridgeTest, CommandOriginTable)
{
    // The entry has spaces and capitals on purpose and must still match. The empty entry next to
    // it must match nothing, or the foreign hosts in the table would pass.
    setPageCommandHosts({QStringLiteral(" Games.Example "), QString()});
    const struct
    {
        const char* page;
        bool mainFrame;
        bool trusted;
    } rows[] = {
        {"https://games.example/a?auth=1", true, true},
        {"http://cdn.games.example/a", true, true},
        {"https://GAMES.EXAMPLE/", true, true},
        {"https://games.example/a", false, false},
        {"https://evilgames.example/", true, false},
        {"https://games.example.evil.test/", true, false},
        {"ftp://games.example/", true, false},
        {"file:///opt/skin/banner.html", true, true},
        {"file:///opt/skin/banner.html", false, false},
        {"data:text/html,hello", true, false},
        {"", true, false},
    };
    for (const auto& r : rows)
        EXPECT_EQ(isTrustedCommandOrigin(CPageCommandOrigin::fromPage(QUrl(QString::fromUtf8(r.page)), r.mainFrame)),
                  r.trusted)
            << r.page << " main " << r.mainFrame;
    // Text the banner sets itself has no address to compare, so it has an origin of its own.
    EXPECT_TRUE(isTrustedCommandOrigin(CPageCommandOrigin::localText()));
    // An empty list switches off web pages as a source of commands, including the host accepted a
    // moment ago.
    setPageCommandHosts({});
    EXPECT_FALSE(isTrustedCommandOrigin(
        CPageCommandOrigin::fromPage(QUrl(QStringLiteral("https://games.example/")), true)));
}

// The part before the first literal "?" is percent-decoded, the part after it is kept as written,
// and trailing slashes are dropped. So "on%20x%3Fy?a=%C3%A9" becomes "on x?y?a=%C3%A9": the
// encoded question mark does not start the query. Bytes that are not valid UTF-8 turn into U+FFFD,
// one for each of the two in the table.
TEST_F(WebBridgeTest, DecodesCommands)
{
    const struct
    {
        std::string address;
        bool isCommand;
        std::string command;
    } rows[] = {
        {"poker://copy-to-clipboard/Hello%20World/", true, "copy-to-clipboard/Hello World"},
        // The query is its receiver's to decode, item by item: decoded here, the "&" of a value
        // would split it.
        {"PoKeR://Open-Table/12?seat=3&x=%2F///", true, "Open-Table/12?seat=3&x=%2F"},
        {"poker://open-link?url=https%3A%2F%2Fa.example%2F%3Fx%3D1%26y%3D2", true,
         "open-link?url=https%3A%2F%2Fa.example%2F%3Fx%3D1%26y%3D2"},
        {"poker://on%20x%3Fy?a=%C3%A9", true, "on x?y?a=%C3%A9"},
        {"poker://caf%C3%A9", true, "caf\xC3\xA9"},
        {"poker://bad%FF%FEend", true, "bad\xEF\xBF\xBD\xEF\xBF\xBD" "end"},
        {"poker://", true, ""},
        {"poker:////", true, ""},
        {"http://poker/x", false, ""},
        {"poker:x", false, ""},
        {"po-ker://x", false, ""},
        {"", false, ""},
    };
    for (const auto& r : rows)
    {
        // The output starts with other text to prove that it is overwritten in both outcomes; a
        // refused address must leave it empty.
        QString command = QStringLiteral("stale");
        EXPECT_EQ(decodePageCommand(CStringUtf8(r.address.c_str()), command), r.isCommand) << r.address;
        EXPECT_EQ(str(command), r.command) << r.address;
    }
    // Commands above 64 KiB are refused; one at the limit passes.
    const std::string head = "poker://x/";
    QString command;
    // The filler is shortened by the 10 bytes of head, so the whole address, scheme included, is
    // exactly kMaxPageCommandBytes long.
    const std::string atLimit = head + std::string(kMaxPageCommandBytes - head.size(), 'a');
    EXPECT_TRUE(decodePageCommand(CStringUtf8(atLimit.c_str()), command));
    EXPECT_EQ(static_cast<std::size_t>(command.size()), kMaxPageCommandBytes - 8);
    const std::string above = atLimit + "a";
    EXPECT_FALSE(decodePageCommand(CStringUtf8(above.c_str()), command));
    // The successful call before left a long command here, so this also shows that a refusal
    // clears it.
    EXPECT_TRUE(command.isEmpty());
}

// The command word is matched in any case, while the text after it keeps its own case and loses
// its percent-encoding and trailing slash.
TEST_F(WebBridgeTest, CopyToClipboardInAnyCase)
{
    CScriptRecorder banner;
    for (const char* address : {"poker://copy-to-clipboard/Hello%20World/", "POKER://COPY-TO-CLIPBOARD/Hello%20World"})
    {
        QGuiApplication::clipboard()->clear();
        EXPECT_TRUE(IBanner::handleCustomUrl(&banner, CStringUtf8(address), nullptr));
        EXPECT_EQ(str(QGuiApplication::clipboard()->text()), "Hello World") << address;
    }
    // Nothing after the "/", or no "/": the clipboard keeps its text.
    for (const char* address : {"poker://copy-to-clipboard/", "poker://copy-to-clipboard"})
    {
        QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
        // Copying needs no banner, so null is passed here. The address still counts as handled
        // although it changes nothing.
        EXPECT_TRUE(IBanner::handleCustomUrl(nullptr, CStringUtf8(address), nullptr));
        EXPECT_EQ(str(QGuiApplication::clipboard()->text()), "kept") << address;
    }
    EXPECT_TRUE(banner.scripts.empty());
}

// The script is built from text the page did not choose, so quotes, backslashes and line ends must
// arrive escaped or they would end the string literal early.
TEST_F(WebBridgeTest, ClipboardTextReachesThePageOnTheNextTurnAsAJsonString)
{
    CScriptRecorder banner;
    // U+2028 is included because older JavaScript engines treat it as a line end inside a string
    // literal; JSON allows it unescaped, so it needs explicit care.
    const QString text = QStringLiteral("it's \"x\" \\ \n</script>\t") + QChar(0x2028);
    QGuiApplication::clipboard()->setText(text);
    EXPECT_TRUE(IBanner::handleCustomUrl(&banner, CStringUtf8("poker://Get-Clipboard-Text/"), nullptr));
    EXPECT_TRUE(banner.scripts.empty());  // not inside the navigation handler
    runNextLoopTurn();
    // This has to be an ASSERT, since the next lines index the vectors.
    ASSERT_EQ(banner.scripts.size(), 1u);
    EXPECT_EQ(banner.scripts[0],
              "pokerWidgets.send( 'clipboard-text', { text: \"it's \\\"x\\\" \\\\ \\n</script>\\t\\u2028\" } );");
    // The script was run with noWait false.
    EXPECT_TRUE(banner.waited[0]);

    QGuiApplication::clipboard()->setText(QStringLiteral("abc"));
    EXPECT_TRUE(IBanner::handleCustomUrl(&banner, CStringUtf8("poker://paste-from-clipboard"), nullptr));
    runNextLoopTurn();
    ASSERT_EQ(banner.scripts.size(), 2u);
    EXPECT_EQ(banner.scripts[1], "document.execCommand( \"paste\" );");

    // An empty clipboard sends nothing.
    QGuiApplication::clipboard()->clear();
    IBanner::handleCustomUrl(&banner, CStringUtf8("poker://get-clipboard-text"), nullptr);
    runNextLoopTurn();
    // The count stays at the two scripts from before.
    EXPECT_EQ(banner.scripts.size(), 2u);
}

// Both commands queue work for a banner that is gone when the event loop gets to it. The queued
// work has to notice that before it touches the banner.
TEST_F(WebBridgeTest, BannerDestroyedBeforeTheDeferredScriptGetsNothing)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("abc"));
    auto banner = std::make_unique<CScriptRecorder>();
    IBanner::handleCustomUrl(banner.get(), CStringUtf8("poker://get-clipboard-text"), nullptr);
    IBanner::handleCustomUrl(banner.get(), CStringUtf8("poker://paste-from-clipboard"), nullptr);
    // Destroyed before the loop has turned, so both scripts are still outstanding.
    banner.reset();
    // A new banner, possibly at the same address, is not the one the command came from.
    CScriptRecorder other;
    runNextLoopTurn();
    EXPECT_TRUE(other.scripts.empty());
    // Without a banner (a rich text's link) nothing is deferred.
    EXPECT_TRUE(IBanner::handleCustomUrl(nullptr, CStringUtf8("poker://get-clipboard-text"), nullptr));
    // There is no banner to inspect; the point is that this turn passes without touching a null
    // one.
    runNextLoopTurn();
}

// The form is asked first and the default receiver second, and both see the same decoded text. In
// "12%2F3?Seat=2%262//" the path becomes "12/3", the query keeps its "%26", and the two closing
// slashes go.
TEST_F(WebBridgeTest, OtherCommandsReachTheFormThenTheDefaultReceiver)
{
    CScriptRecorder banner;
    CCommandReceiver form(false);
    CCommandReceiver application(true);
    IBanner::setDefaultEventsHandler(&application);
    EXPECT_TRUE(IBanner::handleCustomUrl(&banner, CStringUtf8("poker://Open-Table/12%2F3?Seat=2%262//"), &form));
    EXPECT_EQ(form.commands, std::vector<std::string>{"Open-Table/12/3?Seat=2%262"});
    EXPECT_EQ(application.commands, std::vector<std::string>{"Open-Table/12/3?Seat=2%262"});
    // The receiver also gets the banner the command came from; the calls below pass null for a
    // link without one.
    EXPECT_EQ(application.banners, std::vector<IBanner*>{&banner});

    // A form that handles it keeps it from the application.
    CCommandReceiver handling(true);
    EXPECT_TRUE(IBanner::handleCustomUrl(nullptr, CStringUtf8("poker://cashier"), &handling));
    EXPECT_EQ(handling.commands, std::vector<std::string>{"cashier"});
    // Still the one command from the first part: "cashier" did not get past the form.
    EXPECT_EQ(application.commands.size(), 1u);

    // Nobody to handle it: still a command, the navigation is refused.
    IBanner::setDefaultEventsHandler(nullptr);
    // The return value says that the address was a command, not that somebody acted on it.
    // Returning false would let the view try to load it.
    EXPECT_TRUE(IBanner::handleCustomUrl(nullptr, CStringUtf8("poker://unknown"), nullptr));

    // Another scheme is no command.
    EXPECT_FALSE(IBanner::handleCustomUrl(&banner, CStringUtf8("https://games.example/x"), &form));
    // The form was not even asked about the web address.
    EXPECT_EQ(form.commands.size(), 1u);
}

// A refused command is still reported as handled, so the view does not go on to load its address,
// but it has no effect on the clipboard, the page or the receivers.
TEST_F(WebBridgeTest, CommandsFromUntrustedFramesAreRefused)
{
    CScriptRecorder banner;
    CCommandReceiver form(true);
    // Unlike the static handleCustomUrl, handleUrl takes no receiver argument; it finds the form
    // through this member.
    banner.events = &form;
    QGuiApplication::clipboard()->setText(QStringLiteral("secret"));
    const CPageCommandOrigin subFrame =
        CPageCommandOrigin::fromPage(QUrl(QStringLiteral("https://games.example/")), false);
    const CPageCommandOrigin foreign =
        CPageCommandOrigin::fromPage(QUrl(QStringLiteral("https://ads.elsewhere.test/")), true);
    // The two origins fail for different reasons: the first has the right host in the wrong frame,
    // the second has the right frame on another host.
    for (const CPageCommandOrigin& origin : {subFrame, foreign})
    {
        EXPECT_TRUE(banner.handleUrl(CStringUtf8("poker://get-clipboard-text"), origin));
        EXPECT_TRUE(banner.handleUrl(CStringUtf8("poker://copy-to-clipboard/pwned"), origin));
        EXPECT_TRUE(banner.handleUrl(CStringUtf8("poker://buy-in/1000"), origin));
    }
    // The clipboard script would run on a later turn, so checking scripts without this call would
    // prove nothing.
    runNextLoopTurn();
    EXPECT_TRUE(banner.scripts.empty());
    EXPECT_TRUE(form.commands.empty());
    EXPECT_EQ(str(QGuiApplication::clipboard()->text()), "secret");

    const CPageCommandOrigin room = CPageCommandOrigin::fromPage(QUrl(QStringLiteral("https://games.example/")), true);
    // The same command passes from the room's main frame, which shows that the origin and not the
    // command caused the refusals above.
    EXPECT_TRUE(banner.handleUrl(CStringUtf8("poker://buy-in/1000"), room));
    EXPECT_EQ(form.commands, std::vector<std::string>{"buy-in/1000"});
}

// Covers the helpers that banners use to turn what they were given into a loadable address, to
// choose a delay and to look for local files.
TEST_F(WebBridgeTest, PageAddressesAndLoadDelays)
{
    const struct
    {
        const char* url;
        const char* expected;
    } rows[] = {
        {"https://games.example/p", "https://games.example/p?webview=true"},
        {"https://games.example/p?a=1", "https://games.example/p?a=1&webview=true"},
        {"https://games.example/p?webview=true", "https://games.example/p?webview=true"},
        {"https://games.example/p?a=1&webview=true&b=2", "https://games.example/p?a=1&webview=true&b=2"},
        {"games.example/p", "games.example/p"},  // no scheme: not loaded at all
        {"", ""},
    };
    for (const auto& r : rows)
    {
        const CStringUtf8 once = webViewAddress(CStringUtf8(r.url));
        EXPECT_EQ(str(once), r.expected) << r.url;
        // Applying the function to its own result must change nothing, because loadUrl may run
        // repeatedly on an address that already carries the flag.
        EXPECT_EQ(str(webViewAddress(once)), r.expected) << r.url;
    }
    EXPECT_EQ(loadDelayMs(false, false), 100);
    EXPECT_EQ(loadDelayMs(false, true), 2000);
    // With the first flag set the second no longer matters. Without it the second chooses between
    // 100 and 2000, the delays LoadTimerDelaysAndPages sees before and after a first load.
    EXPECT_EQ(loadDelayMs(true, false), 500);
    EXPECT_EQ(loadDelayMs(true, true), 500);
    EXPECT_EQ(kDefaultPageLimitMs, 60000);

    EXPECT_EQ(str(pageAddress(CStringUtf8("/opt/skin/wait.html"))), "file:///opt/skin/wait.html");
    // A relative path gets a leading slash, so it is resolved from the file system root and not
    // from the working directory.
    EXPECT_EQ(str(pageAddress(CStringUtf8("skin/wait.html"))), "file:///skin/wait.html");
    EXPECT_EQ(str(pageAddress(CStringUtf8("https://games.example/w"))), "https://games.example/w");

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString present = dir.filePath(QStringLiteral("page.html"));
    QFile file(present);
    // Opening for writing creates the file; an empty one is enough, since the check is about
    // existence.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // Builds the encoded form of the address, so a temporary path with spaces or non-ASCII letters
    // still makes a valid URL.
    const auto local = [](const QString& path) {
        const QByteArray bytes = QUrl::fromLocalFile(path).toEncoded();
        return CStringUtf8(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    };
    EXPECT_FALSE(isMissingLocalFile(local(present)));
    EXPECT_TRUE(isMissingLocalFile(local(dir.filePath(QStringLiteral("gone.html")))));
    // Web addresses are not looked up on disk and so do not count as missing.
    EXPECT_FALSE(isMissingLocalFile(CStringUtf8("https://games.example/gone.html")));
}

TEST_F(WebBridgeTest, LoggedAddressesCarryNoCredentials)
{
    EXPECT_EQ(str(addressForLog(CStringUtf8("https://user:pw@games.example:8443/cashier?auth=SECRET#t"))),
              "https://games.example/cashier");
    EXPECT_EQ(str(addressForLog(CStringUtf8("poker://login/SECRET?auth=SECRET"))), "poker://login");
    EXPECT_EQ(str(addressForLog(CStringUtf8("poker://cashier?auth=SECRET"))), "poker://cashier");
    EXPECT_EQ(str(addressForLog(QUrl())), "<invalid address>");
}

// Waiting handles events, so timers can finish the call or destroy the banner while
// waitForScriptResult is still on the stack. The wait has three ways to end, and done is set after
// each of them.
TEST_F(WebBridgeTest, ScriptWaitEndsOnResultTimeOutOrDisappearance)
{
    // The state is shared between the waiter and the callback, so a callback that comes after the
    // wait has ended still finds a live object.
    auto state = std::make_shared<CScriptCallState>();
    QTimer::singleShot(30, [state] {
        // The callback must look at done first; once the wait has given up, a late result is to be
        // discarded.
        if (!state->done)
        {
            state->done = true;
            state->result = CStringUtf8("42");
        }
    });
    EXPECT_EQ(str(waitForScriptResult(state, [] { return true; })), "42");

    // Time-out: empty, and the late callback finds the call over.
    auto slow = std::make_shared<CScriptCallState>();
    // Nothing completes this call, so the wait runs out and marks it as done itself.
    EXPECT_EQ(str(waitForScriptResult(slow, [] { return true; }, 3, 5)), "");
    EXPECT_TRUE(slow->done);

    // The banner destroyed during the wait (by an event handled inside it).
    auto banner = std::make_unique<CScriptRecorder>();
    const IBanner* address = banner.get();
    // Both values are read while the banner exists. Afterwards isAlive can be asked without
    // dereferencing the pointer, and the serial tells this banner from a later one at the same
    // address.
    const std::uint64_t serial = banner->serial();
    // Runs inside the wait below, which is why the banner is captured by reference: the timer must
    // empty this very unique_ptr.
    QTimer::singleShot(10, [&banner] { banner.reset(); });
    auto orphan = std::make_shared<CScriptCallState>();
    EXPECT_EQ(str(waitForScriptResult(orphan, [&] { return IBanner::isAlive(address, serial); })), "");
    EXPECT_EQ(banner, nullptr);
    EXPECT_TRUE(orphan->done);
}

// Follows one banner through its states: no scheme, first load, repeated load, default page,
// failed load. The steps build on each other, so their order matters; shown is cleared in between
// to keep expectations short.
TEST_F(WebBridgeTest, LoadTimerDelaysAndPages)
{
    // What shown holds when the built-in error text is used, including the prefix added by the
    // recorder's setHtml.
    const std::string builtIn = std::string("html:") + IBanner::kErrorHtmlPrefix + IBanner::kErrorHtmlSuffix;
    CScriptRecorder banner;
    // Without a scheme nothing is loaded and no timer starts.
    banner.url = CStringUtf8("games.example/p");
    banner.loadUrl();
    EXPECT_FALSE(banner.loadPending());
    // The address is left as it was, without the webview flag.
    EXPECT_EQ(str(banner.url), "games.example/p");

    banner.url = CStringUtf8("https://games.example/p?a=1");
    banner.loadUrl();
    EXPECT_TRUE(banner.loadPending());
    EXPECT_EQ(banner.loadDelayMs(), 100);
    // Scheduling does not count as showing; this turns true when the timer fires.
    EXPECT_FALSE(banner.isShowingPage());
    banner.loadUrl();  // the flag is added once
    EXPECT_EQ(str(banner.url), "https://games.example/p?a=1&webview=true");
    // Fired by hand, so the test does not wait for the 100 ms.
    banner.fireLoadTimer();
    EXPECT_FALSE(banner.loadPending());
    EXPECT_TRUE(banner.loadedOnce);
    EXPECT_TRUE(banner.isShowingPage());
    EXPECT_EQ(banner.shown, std::vector<std::string>{"https://games.example/p?a=1&webview=true"});
    EXPECT_EQ(str(banner.currentAddress), "https://games.example/p?a=1&webview=true");
    banner.loadUrl();
    // loadedOnce is set by now, so a repeated load waits 2000 ms instead of 100.
    EXPECT_EQ(banner.loadDelayMs(), 2000);

    // A default page: shown now, the real page 60 s later at the latest, 500 ms after a new loadUrl.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString wait = dir.filePath(QStringLiteral("wait.html"));
    QFile file(wait);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    banner.shown.clear();
    // Called while a load is pending: the default page is shown without a timer, and the pending
    // load is put off to 60000 ms.
    banner.setDefaultPage(CStringUtf8(wait.toUtf8().constData()));
    EXPECT_TRUE(banner.showingDefaultPage());
    EXPECT_EQ(banner.loadDelayMs(), 60000);
    // The temporary path is absolute, so its own leading slash becomes the third one after
    // "file:".
    EXPECT_EQ(banner.shown, std::vector<std::string>{"file://" + wait.toStdString()});
    banner.loadUrl();
    EXPECT_EQ(banner.loadDelayMs(), 500);
    banner.fireLoadTimer();
    EXPECT_FALSE(banner.showingDefaultPage());

    // A failed load shows the error page once; a missing error page shows the built-in text.
    banner.shown.clear();
    // No errorPage is set yet, so the built-in text is used.
    banner.pageLoadFinished(false);
    EXPECT_EQ(banner.shown, std::vector<std::string>{builtIn});
    banner.errorPage = CStringUtf8((dir.filePath(QStringLiteral("error.html"))).toUtf8().constData());
    banner.shown.clear();
    banner.pageLoadFinished(false);
    EXPECT_TRUE(banner.showingErrorPage());
    EXPECT_EQ(banner.shown, std::vector<std::string>{builtIn});
    // The error page itself failing must not bring it up again, or a broken error page would
    // reload itself without end.
    banner.pageLoadFinished(false);
    EXPECT_EQ(banner.shown.size(), 1u);

    // A missing local default page shows the built-in error text.
    CScriptRecorder local;
    local.setDefaultPage(CStringUtf8(dir.filePath(QStringLiteral("gone.html")).toUtf8().constData()));
    EXPECT_EQ(local.shown, std::vector<std::string>{builtIn});
    EXPECT_FALSE(local.loadPending());  // no url: nothing to load later
}

// The one test here that lets the real 100 ms timer run instead of calling fireLoadTimer.
TEST_F(WebBridgeTest, RealLoadTimerFiresOnce)
{
    CScriptRecorder banner;
    banner.url = CStringUtf8("https://games.example/p");
    banner.loadUrl();
    // A round sleeps 5 ms, so 100 rounds last at least 500 ms, well beyond the delay. The loop
    // stops as soon as a page appears.
    for (int i = 0; i < 100 && banner.shown.empty(); ++i)
    {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
    // Gives an entry that is already due the chance to show up before the vector is compared with
    // exactly one page.
    runNextLoopTurn();
    EXPECT_EQ(banner.shown, std::vector<std::string>{"https://games.example/p?webview=true"});
}

}  // namespace
}  // namespace zad_web_bridge_test

}  // namespace Poker::scl
