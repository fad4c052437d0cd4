/*
 * Drives a Qt Quick web banner with a real engine against a local HTTP server, covering loads,
 * scripts, links, dialogs, page pictures and destruction during a wait. The fixture opens one form
 * before each test; it is both the banner's parent window and the recorder of its events. A test
 * registers its routes, makes a banner in that form, loads an address and polls with waitUntil,
 * because loads, clicks and navigations finish later in the event loop. Results are read from the
 * form's record, the server's request list or a script run in the page.
 */
#include "scl/web/quick_banner.h"

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QtWebEngine/qtwebengineglobal.h>

#include <memory>
#include <string>
#include <vector>

#include "scl/banner.h"
#include "scl/image.h"
#include "scl/quick_form.h"
#include "scl/web/qt_quick_web_engine_view.h"
#include "scl/web/qt_web_engine_view.h"
#include "scl/web_script_dialog.h"
#include "scl/window_kind.h"
#include "tests/scl/web/web_test_support.h"
#include "tests/support/http_server.h"
#include "tests/support/test_certs.h"

namespace Poker::scl
{
namespace
{

using webtest::CBoxAnswerer;
using webtest::CDesktopCatcher;
using webtest::html;
using webtest::pump;
using webtest::str;
using webtest::utf8;
using webtest::waitUntil;
using zad::base::CStringUtf8;
using zad::test::HttpAnswer;
using zad::test::HttpServer;
using zad::test::HttpTls;

// Hosting window and event recorder in one, so a test reads commands and closes from the form that
// holds the banner.
class CBannerForm : public CQuickForm, public webtest::CBannerEventsRecorder
{
public:
    void onContextMenu(IBanner*, const QPoint& point) override { menus.push_back(point); }
    std::vector<QPoint> menus;
};

class QuickBannerTest : public ::testing::Test
{
protected:
    // The Qt Quick web view needs the engine set up before the application object.
    static void SetUpTestSuite() { webtest::ensureApplication("test_scl_quick_web", [] { QtWebEngine::initialize(); }); }
    void SetUp() override
    {
        // Static state, so it is cleared before each test: events then go to the handler a test
        // sets on its own banner.
        IBanner::setDefaultEventsHandler(nullptr);
        // The list is shared too, so TearDown empties it and the permission does not outlast the
        // test.
        setPageCommandHosts({QStringLiteral("127.0.0.1")});
        form.createTopLevel(nullptr);
        form.setWindowRect(CPosition(0, 0, 400, 300));
    }
    void TearDown() override { setPageCommandHosts({}); }

    std::unique_ptr<CQuickBanner> makeBanner(IWindow* parent, std::uint32_t style = 0)
    {
        // The cast is unchecked: createInstance(1) has to yield a CQuickBanner. The unique_ptr
        // takes ownership.
        std::unique_ptr<CQuickBanner> banner(static_cast<CQuickBanner*>(IBanner::createInstance(1)));
        // A plain pointer to a fixture member. The form outlives the banner, which is a local of
        // the test body.
        banner->events = &form;
        banner->create(parent, CPosition(10, 20, 300, 200), style, 5);
        return banner;
    }
    // Runs a script without waiting once the item is not loading (a script asked for during a
    // load does not run; a refused navigation keeps the item loading for a moment).
    static void runIdle(CQuickBanner& banner, const char* script)
    {
        // On a timeout the assertion leaves only this helper, so the calling test goes on although
        // the script never ran.
        ASSERT_TRUE(waitUntil([&] { return !banner.webView()->item()->property("loading").toBool(); }));
        banner.runJavaScript(CStringUtf8(script), true);
    }
    static std::string text(IBanner& banner)
    {
        // A document without a body yet gives an empty text instead of a script error.
        return str(banner.runJavaScript(CStringUtf8("document.body ? document.body.textContent : ''"), false));
    }
    static bool showsText(IBanner& banner, const std::string& expected)
    {
        // Every poll runs a script in the page. While a load is under way the text comes back
        // empty, which just means another poll.
        return waitUntil([&] { return text(banner).find(expected) != std::string::npos; });
    }

    CBannerForm form;
};

TEST_F(QuickBannerTest, LoadsRunsScriptsAndFollowsTheNavigationRules)
{
    HttpServer server;
    server.route("/page", html("<html><head><title>Cashier</title></head><body>cashier"
                               "<a id='out' href='/away'>x</a><a id='pop' target='_blank' href='/popup'>p</a>"
                               "</body></html>"));
    server.route("/away", html("<html><body>away</body></html>"));
    server.route("/popup", html("<html><body>popup</body></html>"));
    CDesktopCatcher desktop;
    auto banner = makeBanner(&form, IBanner::kStyleScrollBars);
    ASSERT_TRUE(banner->isValid());
    EXPECT_EQ(banner->controlId(), 5);
    EXPECT_EQ(banner->windowRect(), CPosition(10, 20, 300, 200));
    QQuickItem* item = banner->webView()->item();
    EXPECT_EQ(item->parentItem(), qobject_cast<QQuickWindow*>(form.object())->contentItem());
    // Local pages reach nothing else unless the settings say so.
    auto* settings = item->property("settings").value<QObject*>();
    // The settings object is looked up by property name, so a renamed property would give null;
    // the assertion stops before it is used.
    ASSERT_NE(settings, nullptr);
    EXPECT_FALSE(settings->property("localContentCanAccessFileUrls").toBool());
    EXPECT_FALSE(settings->property("pluginsEnabled").toBool());
    EXPECT_FALSE(settings->property("errorPageEnabled").toBool());

    banner->url = utf8(server.url("/page"));
    banner->loadUrl();
    ASSERT_TRUE(waitUntil([&] { return banner->isPageReady(); }));
    // The banner adds webview=true to the address. The server files the request under the plain
    // path, while target keeps the query.
    EXPECT_EQ(server.requests("/page")[0].target, "/page?webview=true");
    EXPECT_EQ(str(banner->runJavaScript(CStringUtf8("document.title"), false)), "Cashier");
    // With true the call does not wait, so it returns an empty string even though the page has a
    // title.
    EXPECT_EQ(str(banner->runJavaScript(CStringUtf8("document.title"), true)), "");
    EXPECT_EQ(str(banner->runJavaScript(CStringUtf8("null"), false)), "");

    // A second waiting call while one waits answers empty at once.
    std::string nested = "unset";
    // The timer fires inside the event loop that the slow call below runs while it waits: 50 ms
    // falls well within its 300 ms script. Starting from "unset" tells an empty answer from a
    // timer that never fired.
    QTimer::singleShot(50, [&] { nested = str(banner->runJavaScript(CStringUtf8("2"), false)); });
    const CStringUtf8 slow("var t = Date.now(); while (Date.now() - t < 300) {} 5");
    EXPECT_EQ(str(banner->runJavaScript(slow, false)), "5");
    EXPECT_EQ(nested, "");
    // The refused nested call leaves nothing behind: a new waiting call gets its own answer again.
    EXPECT_EQ(str(banner->runJavaScript(CStringUtf8("3"), false)), "3");

    // Commands reach the form; links and pop-ups go to the desktop, pop-ups even with navigation.
    runIdle(*banner, "location.href = 'poker://open-cashier/usd%20x?tab=2/'");
    ASSERT_TRUE(waitUntil([&] { return !form.commands.empty(); }));
    EXPECT_EQ(form.commands, std::vector<std::string>{"open-cashier/usd x?tab=2"});
    runIdle(*banner, "document.getElementById('out').click()");
    ASSERT_TRUE(waitUntil([&] { return desktop.opened.size() == 1; }));
    banner->navigationEnabled = true;
    runIdle(*banner, "document.getElementById('pop').click()");
    ASSERT_TRUE(waitUntil([&] { return desktop.opened.size() == 2; }));
    EXPECT_EQ(desktop.opened, (std::vector<std::string>{server.url("/away"), server.url("/popup")}));
    // Neither address was fetched by the engine; both went to the desktop only.
    EXPECT_TRUE(server.requests("/away").empty());
    EXPECT_TRUE(server.requests("/popup").empty());
    ASSERT_TRUE(showsText(*banner, "cashier"));

    // window.close() asks the form (a page with a history of its own may not close).
    EXPECT_TRUE(banner->isPageReady());
    // Has to run before the in-place link below, since that load gives the page a history.
    runIdle(*banner, "window.close()");
    ASSERT_TRUE(waitUntil([&] { return form.closes == 1; }));

    // With navigation a link loads in place.
    runIdle(*banner, "document.getElementById('out').click()");
    // Relies on navigationEnabled still being true from the pop-up step.
    ASSERT_TRUE(showsText(*banner, "away"));
    EXPECT_EQ(server.requests("/away").size(), 1u);
    EXPECT_EQ(desktop.opened.size(), 2u);
}

TEST_F(QuickBannerTest, SameAddressReloadsOnlyOnceLoaded)
{
    HttpServer server;
    server.route("/page", html("<html><body>page</body></html>"));
    // The answer is held back until releaseLate, which keeps the banner loading for as long as the
    // test needs.
    server.route("/slow", HttpAnswer::late(200, "<html><body>slow</body></html>"));
    auto banner = makeBanner(&form);
    banner->navigate(utf8(server.url("/page")));
    ASSERT_TRUE(waitUntil([&] { return banner->isPageReady(); }));
    // The page is loaded by now, so the same address counts as a reload and the server sees a
    // second request.
    banner->navigate(utf8(server.url("/page")));
    ASSERT_TRUE(waitUntil([&] { return server.requests("/page").size() >= 2; }));

    // Still loading: the same address does nothing, and no script runs.
    banner->navigate(utf8(server.url("/slow")));
    ASSERT_TRUE(waitUntil([&] { return server.requests("/slow").size() >= 1; }));
    EXPECT_EQ(str(banner->runJavaScript(CStringUtf8("1"), false)), "");
    banner->navigate(utf8(server.url("/slow")));
    // Gives a wrongly repeated request time to reach the server before the count at the end.
    pump(200);
    server.releaseLate("/slow");
    ASSERT_TRUE(showsText(*banner, "slow"));
    EXPECT_EQ(server.requests("/slow").size(), 1u);
}

TEST_F(QuickBannerTest, CertificateErrorsShowTheErrorPage)
{
    HttpServer server(html("<html><body>secret</body></html>"), HttpTls{zad::test::certText("server-with-key.pem")});
    auto banner = makeBanner(&form);
    banner->navigate(utf8(server.url("/")));
    ASSERT_TRUE(showsText(*banner, "404 Not found. Press ESC to close this window"));
    // The body served over the refused connection must not show up beside the error text.
    EXPECT_EQ(text(*banner).find("secret"), std::string::npos);
}

TEST_F(QuickBannerTest, ScriptDialogsAreTheOwningFormsBoxes)
{
    HttpServer server;
    server.route("/ask", html("<html><head><title>Cashier</title></head><body><script>"
                              "function ask() { alert('Paid <b>5</b>'); var a = confirm('Sure?');"
                              " var b = confirm('Really?'); location.href = 'poker://answers/' + a + '/' + b; }"
                              "</script></body></html>"));
    auto banner = makeBanner(&form);
    banner->navigate(utf8(server.url("/ask")));
    ASSERT_TRUE(waitUntil([&] { return banner->isPageReady(); }));
    // The form is not shown: its boxes have no owner window, as a temporary form's would.
    CBoxAnswerer answerer({QMessageBox::Ok, QMessageBox::No, QMessageBox::Yes});
    runIdle(*banner, "ask()");
    // The script sets the address last, so a command means that all three boxes were answered.
    ASSERT_TRUE(waitUntil([&] { return !form.commands.empty(); }));
    EXPECT_EQ(form.commands, std::vector<std::string>{"answers/false/true"});
    EXPECT_EQ(answerer.boxes,
              (std::vector<std::string>{"Cashier|Paid <b>5</b>|free", "Cashier|Sure?|free", "Cashier|Really?|free"}));

    // Without an owning form a temporary Qt Quick form hosts the box.
    CBoxAnswerer alone({QMessageBox::Yes});
    EXPECT_TRUE(answerScriptDialog(nullptr, WindowKindQuick, true, QStringLiteral("Lobby"), QStringLiteral("Leave?")));
    EXPECT_EQ(alone.boxes, std::vector<std::string>{"Lobby|Leave?|free"});
}

TEST_F(QuickBannerTest, GrabPageTakesTheShownPage)
{
    HttpServer server;
    server.route("/blue", html("<html><body style='margin: 0; background: rgb(0, 128, 255)'>&nbsp;</body></html>"));
    // This test shows the form, because a picture can only be taken of a scene that is drawn.
    form.showWindow(true);
    auto banner = makeBanner(&form);
    banner->navigate(utf8(server.url("/blue")));
    ASSERT_TRUE(waitUntil([&] { return banner->isPageReady(); }));
    CImage picture;
    // A ready page may not be painted yet, so the grab is repeated until the centre pixel of the
    // 300 by 200 view turns blue. The null check comes first, so no pixel is read from an empty
    // picture.
    ASSERT_TRUE(waitUntil([&] {
        banner->grabPage(picture);
        return !picture.isNull() && picture.pixmap().toImage().pixel(150, 100) == qRgb(0, 128, 255);
    }, 5000));
    EXPECT_EQ(picture.width(), 300);
    EXPECT_EQ(picture.height(), 200);
    form.showWindow(false);
}

TEST_F(QuickBannerTest, BannerDestroyedDuringAScriptWait)
{
    HttpServer server;
    server.route("/page", html("<html><body>page</body></html>"));
    auto banner = makeBanner(&form);
    banner->navigate(utf8(server.url("/page")));
    ASSERT_TRUE(waitUntil([&] { return banner->isPageReady(); }));
    // banner is null once the timer has run, so the call goes through a plain pointer, which must
    // not be used after it returns.
    CQuickBanner* raw = banner.get();
    // Deletes the banner while its own runJavaScript is still on the stack. The wait has to notice
    // this and return empty without touching the object again.
    QTimer::singleShot(50, [&] { banner.reset(); });
    const CStringUtf8 slow("var t = Date.now(); while (Date.now() - t < 300) {} 5");
    EXPECT_EQ(str(raw->runJavaScript(slow, false)), "");
    EXPECT_TRUE(banner == nullptr);
    // The script is busy for 300 ms, so its late result can still arrive here, with no banner left
    // to take it.
    pump(400);
}

// A script run without waiting answers later, apart from the waiting calls; a banner gone
// meanwhile is never answered.
TEST_F(QuickBannerTest, ScriptsRunWithoutWaitingAnswerLater)
{
    HttpServer server;
    server.route("/page", html("<html><body>page</body></html>"));
    auto banner = makeBanner(&form);
    std::vector<std::string> answers;
    const auto record = [&answers](const CStringUtf8& result) { answers.push_back(str(result)); };
    banner->navigate(utf8(server.url("/page")));
    ASSERT_TRUE(waitUntil([&] { return banner->isPageReady(); }));

    // The answer comes through the callback; the returned value only tells that the script was
    // started.
    ASSERT_TRUE(banner->runJavaScriptAsync(CStringUtf8("6 * 7"), record));
    // A waiting call meanwhile gets its own answer.
    EXPECT_EQ(str(banner->runJavaScript(CStringUtf8("3"), false)), "3");
    ASSERT_TRUE(waitUntil([&] { return answers.size() == 1; }));
    EXPECT_EQ(answers[0], "42");

    ASSERT_TRUE(banner->runJavaScriptAsync(CStringUtf8("var t = Date.now(); while (Date.now() - t < 200) {} 5"), record));
    // Destroyed within the script's 200 ms. The 500 ms below outlast it, so a stray answer would
    // raise the count to 2.
    banner.reset();
    pump(500);
    EXPECT_EQ(answers.size(), 1u);
}

}  // namespace
}  // namespace Poker::scl
