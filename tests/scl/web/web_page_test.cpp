/*
 * Tests the parts under a web banner on a real engine and local server: the page, the watcher that
 * follows its loads, waiting script runs and the widget view that joins them. In the page tests
 * CTestHost takes the banner's place: the page asks it about navigation, hands it addresses and
 * dialogs, and it records what comes through. Addresses pass on to a small banner, whose events
 * lead back to the same host as commands. Accepted navigations are also passed to a watcher when a
 * test sets one, so it knows which load is current.
 */
#include "scl/web/qt_web_engine_view.h"
#include "scl/web/qt_web_page.h"
#include "scl/web/qt_web_view_event_watcher.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QWebEngineSettings>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <string>
#include <vector>

#include "scl/banner.h"
#include "scl/timers_holder.h"
#include "tests/scl/web/web_test_support.h"
#include "tests/support/http_server.h"
#include "tests/support/test_certs.h"

namespace Poker::scl
{
namespace
{

using webtest::CDesktopCatcher;
using webtest::html;
using webtest::waitUntil;
using zad::base::CStringUtf8;
using zad::test::HttpServer;
using zad::test::HttpTls;

// The least a banner can be: scripts answer empty and navigation does nothing. The only trace it
// keeps is the HTML it is given, which is how the tests see the error page.
class CNoScripts : public IBanner, public CTimersHolder
{
public:
    CStringUtf8 runJavaScript(const CStringUtf8&, bool) override { return CStringUtf8(); }
    void navigate(const CStringUtf8&) override {}
    void setHtml(const CStringUtf8& html, const CStringUtf8&) override { htmls.emplace_back(html.c_str(), html.size()); }
    void grabPage(CImage&) override {}
    std::vector<std::string> htmls;

protected:
    // The banner is its own timers holder, so no form is needed to provide one.
    CTimersHolder& bannerTimers() override { return *this; }
};

// The banner's side of the page, recording what reaches it.
class CTestHost : public IWebPageHost, public IBannerEvents
{
public:
    // Closes the circle: an address given to the banner comes back to this object through
    // onCustomCommand. The banner keeps a pointer to the host, so a host must stay where it was
    // made.
    CTestHost() { banner.events = this; }
    bool webNavigationEnabled() const override { return navigationEnabled; }
    bool webHandleUrl(const CStringUtf8& url, const CPageCommandOrigin& origin) override
    {
        // The banner's real command handling runs here, with the origin passed along, so commands
        // holds what a form would receive.
        return banner.handleUrl(url, origin);
    }
    void webCloseRequested(QWebEnginePage*) override { ++closes; }
    void webAlert(const QString& title, const QString& message) override
    {
        // Alerts and confirms share one list, which lets a test check their order as well.
        alerts.push_back((title + QStringLiteral("|") + message).toStdString());
    }
    bool webConfirm(const QString& title, const QString& message) override
    {
        alerts.push_back((title + QStringLiteral("|") + message).toStdString());
        return confirmAnswer;
    }
    void webNavigationAccepted(const QUrl& url) override
    {
        // Keeps the path only, so expectations do not depend on the server's port.
        accepted.push_back(url.path().toStdString());
        // Most tests set no watcher. When there is one, it has to learn the new address before the
        // load ends, or it could not tell this load's end from an earlier one's.
        if (watcher != nullptr)
            watcher->setActiveUrl(url);
    }
    // Not owned; the test that sets it keeps the watcher alive while the page loads.
    QtWebViewEventWatcher* watcher = nullptr;
    bool onCustomCommand(IBanner*, const CStringUtf8& command) override
    {
        commands.emplace_back(command.c_str(), command.size());
        return true;
    }

    CNoScripts banner;
    bool navigationEnabled = false;
    bool confirmAnswer = true;
    int closes = 0;
    std::vector<std::string> alerts;
    std::vector<std::string> accepted;
    std::vector<std::string> commands;
};

class WebPageTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { webtest::ensureApplication("test_scl_web_page"); }
    void SetUp() override
    {
        IBanner::setDefaultEventsHandler(nullptr);
        setPageCommandHosts({QStringLiteral("127.0.0.1")});
    }
    void TearDown() override { setPageCommandHosts({}); }

    // Loads the address and waits for the end of the load; its success.
    static bool load(QtWebPage& page, const QUrl& url)
    {
        // The first loadFinished ends the wait, whichever navigation it belongs to. A test with
        // refused navigations still pending needs a stricter wait of its own. A timeout leaves
        // finished false and counts as a failed load.
        bool finished = false;
        bool ok = false;
        const auto connection = QObject::connect(&page, &QWebEnginePage::loadFinished, [&](bool success) {
            finished = true;
            ok = success;
        });
        page.load(url);
        waitUntil([&] { return finished; });
        // The lambda refers to locals of this call, so it must be disconnected before they go out
        // of scope.
        QObject::disconnect(connection);
        return finished && ok;
    }
    static void run(QtWebPage& page, const QString& script)
    {
        bool done = false;
        // Waits for the script only. A click's navigation may still be pending on return, so
        // callers wait again for its effect.
        page.runJavaScript(script, [&](const QVariant&) { done = true; });
        waitUntil([&] { return done; });
    }
};

TEST_F(WebPageTest, CommandsLinksAndFramesOnARealPage)
{
    HttpServer server;
    // The frame comes from another host name of the same server: a foreign origin.
    const std::string frame = "http://localhost:" + std::to_string(server.port()) + "/frame";
    server.route("/main", html("<html><body><iframe src='" + frame +
                               "'></iframe><a id='out' href='/elsewhere'>out</a>"
                               "<a id='cmd' href='poker://open-table/12%2F3?seat=2/'>cmd</a></body></html>"));
    server.route("/frame", html("<html><body><script>location.href = 'poker://buy-in/1000';</script>"
                                "</body></html>"));
    server.route("/typed", html("<html><body>typed</body></html>"));
    server.route("/elsewhere", html("<html><body>elsewhere</body></html>"));
    CDesktopCatcher desktop;
    CTestHost host;
    QtWebPage page(&host, nullptr, false);

    ASSERT_TRUE(load(page, QUrl(QString::fromStdString(server.url("/main")))));
    // Makes sure the frame was really fetched; otherwise the single command expected at the end
    // would prove nothing about it.
    ASSERT_TRUE(waitUntil([&] { return server.requests("/frame").size() == 1; }));

    run(page, QStringLiteral("document.getElementById('cmd').click();"));
    ASSERT_TRUE(waitUntil([&] { return !host.commands.empty(); }));
    // %2F is decoded and the closing slash dropped: open-table/12%2F3?seat=2/ becomes
    // open-table/12/3?seat=2.
    EXPECT_EQ(host.commands, std::vector<std::string>{"open-table/12/3?seat=2"});

    // A main-frame link leaves for the desktop; the page stays.
    run(page, QStringLiteral("document.getElementById('out').click();"));
    ASSERT_TRUE(waitUntil([&] { return !desktop.opened.empty(); }));
    EXPECT_EQ(desktop.opened, std::vector<std::string>{server.url("/elsewhere")});
    EXPECT_TRUE(page.url().path() == QStringLiteral("/main"));

    // A typed address loads in place. Each refused navigation (the frame's command, the link)
    // reports a start and a failed end on the page some time after the refusal, the frame's
    // whenever its script ran, the link's at times not at all when the next load overtakes it:
    // the typed load's wait takes its own end only, the first success on the typed address.
    bool typedLoaded = false;
    const auto typedEnd = QObject::connect(&page, &QWebEnginePage::loadFinished, [&](bool ok) {
        // Once true it stays true, so a failed end reported after the success cannot undo it.
        typedLoaded = typedLoaded || (ok && page.url().path() == QStringLiteral("/typed"));
    });
    page.load(QUrl(QString::fromStdString(server.url("/typed"))));
    ASSERT_TRUE(waitUntil([&] { return typedLoaded; }));
    QObject::disconnect(typedEnd);
    EXPECT_EQ(page.url().path(), QStringLiteral("/typed"));
    EXPECT_EQ(host.accepted.back(), "/typed");

    // The foreign frame's command was refused all along.
    EXPECT_EQ(host.commands.size(), 1u);
    EXPECT_TRUE(server.requests("/elsewhere").empty());
}

TEST_F(WebPageTest, ScriptDialogsGoToTheHost)
{
    HttpServer server;
    server.route("/ask", html("<html><head><title>Cashier</title></head><body><script>"
                              "alert('<b>plain</b>'); location.href = 'poker://answer/' + confirm('Sure?');"
                              "</script></body></html>"));
    CTestHost host;
    host.confirmAnswer = true;
    QtWebPage page(&host, nullptr, false);
    // The result is ignored on purpose: the script changes the address during the load, and that
    // refused navigation may report a failed end. The command is the sure sign that the script got
    // through.
    load(page, QUrl(QString::fromStdString(server.url("/ask"))));
    ASSERT_TRUE(waitUntil([&] { return !host.commands.empty(); }));
    // confirm returned the host's confirmAnswer, and the script joined true to the address.
    EXPECT_EQ(host.commands, std::vector<std::string>{"answer/true"});
    // The markup reaches the host as written, and the page's title goes with both dialogs.
    EXPECT_EQ(host.alerts, (std::vector<std::string>{"Cashier|<b>plain</b>", "Cashier|Sure?"}));
}

TEST_F(WebPageTest, SelfSignedPageFailsOnce)
{
    HttpServer server(html("<html><body>secret</body></html>"), HttpTls{zad::test::certText("server-with-key.pem")});
    CTestHost host;
    QtWebPage page(&host, nullptr, false);
    int failures = 0;
    // Connected before the load and kept on after it, so it counts failed ends that the load
    // helper no longer sees.
    QObject::connect(&page, &QWebEnginePage::loadFinished, [&](bool ok) { failures += ok ? 0 : 1; });
    EXPECT_FALSE(load(page, QUrl(QString::fromStdString(server.url("/")))));
    // A condition that is never true makes this a plain 300 ms wait, in which a second failure
    // would show.
    waitUntil([] { return false; }, 300);
    EXPECT_EQ(failures, 1);
}

TEST_F(WebPageTest, LoadTrackingScriptsAndTheErrorPage)
{
    HttpServer server;
    server.route("/main", html("<html><body>main</body></html>"));
    CTestHost host;
    QtWebPage page(&host, nullptr, false);
    QtWebViewEventWatcher watcher(&host.banner, &page);
    // Set before the load, so the accepted navigation tells the watcher which address to follow.
    host.watcher = &watcher;
    ASSERT_TRUE(load(page, QUrl(QString::fromStdString(server.url("/main")))));
    EXPECT_TRUE(watcher.loadFinished());

    // Stands for an owner that outlives the wait; runPageScript asks it whether there is still
    // somebody to answer.
    const auto always = [] { return true; };
    EXPECT_EQ(std::string(runPageScript(&page, CStringUtf8("1 + 1"), false, always).c_str()), "2");
    EXPECT_EQ(std::string(runPageScript(&page, CStringUtf8("document.body.textContent"), false, always).c_str()),
              "main");
    // With true the call does not wait, so the result 'x' is not returned.
    EXPECT_EQ(std::string(runPageScript(&page, CStringUtf8("'x'"), true, always).c_str()), "");
    EXPECT_EQ(std::string(runPageScript(&page, CStringUtf8("null"), false, always).c_str()), "");

    // The banner destroyed while the script runs: empty, and the late result lands harmlessly.
    bool alive = true;
    // A zero timer cannot fire before the wait inside runPageScript runs the event loop, so the
    // owner disappears in mid-wait, well within the script's 200 ms.
    QTimer::singleShot(0, [&] { alive = false; });
    const CStringUtf8 slow("var t = Date.now(); while (Date.now() - t < 200) {} 5");
    EXPECT_EQ(std::string(runPageScript(&page, slow, false, [&] { return alive; }).c_str()), "");
    // The page itself deleted during the wait.
    auto* doomed = new QtWebPage(&host, nullptr, false);
    ASSERT_TRUE(load(*doomed, QUrl(QString::fromStdString(server.url("/main")))));
    QTimer::singleShot(0, [doomed] { delete doomed; });
    EXPECT_EQ(std::string(runPageScript(doomed, slow, false, always).c_str()), "");
    // Both slow scripts take 200 ms, so 300 ms lets their late results arrive while the test's
    // locals still exist.
    waitUntil([] { return false; }, 300);

    // A failed load shows the error page once.
    HttpServer gone;
    // The address is taken while the server runs. Once it has stopped nobody listens on that port,
    // so the load fails at the connection.
    const std::string address = gone.url("/");
    gone.stop();
    EXPECT_FALSE(load(page, QUrl(QString::fromStdString(address))));
    // Stops the test unless there is exactly one entry, which also makes the index below valid.
    ASSERT_EQ(host.banner.htmls.size(), 1u);
    EXPECT_NE(host.banner.htmls[0].find("404 Not found. Press ESC to close this window"), std::string::npos);
    // A late signal of an earlier load changes nothing.
    watcher.setActiveUrl(QUrl(QStringLiteral("http://127.0.0.1:1/other")));
    watcher.onLoadFinish(false);
    EXPECT_EQ(host.banner.htmls.size(), 1u);
}

// The engine delivers context menus to the view's handler itself (plain events are swallowed).
class CTestView : public QtWebEngineView
{
public:
    using QtWebEngineView::QtWebEngineView;
    using QtWebEngineView::contextMenuEvent;
};

// Only the events side is needed here, since the view brings its own page and watcher.
class CViewEvents : public IBannerEvents
{
public:
    void onCloseRequested(IBanner*) override { ++closes; }
    bool onCustomCommand(IBanner*, const CStringUtf8& command) override
    {
        commands.emplace_back(command.c_str(), command.size());
        return true;
    }
    void onContextMenu(IBanner*, const QPoint& point) override { menus.push_back(point); }
    int closes = 0;
    std::vector<std::string> commands;
    std::vector<QPoint> menus;
};

TEST_F(WebPageTest, ViewSettingsContextMenuCommandsAndClose)
{
    HttpServer server;
    server.route("/main", html("<html><body><a id='cmd' href='poker://lobby'>c</a></body></html>"));
    CNoScripts banner;
    CViewEvents events;
    banner.events = &events;
    // Declared before the views so that it is destroyed after them. The stack view further down
    // then leaves its parent first and is not deleted a second time as a child.
    QWidget parent;
    auto* view = new CTestView(&parent, &banner, false);
    QWebEngineSettings* settings = view->page()->settings();
    EXPECT_FALSE(settings->testAttribute(QWebEngineSettings::ErrorPageEnabled));
    EXPECT_FALSE(settings->testAttribute(QWebEngineSettings::ShowScrollBars));
    EXPECT_TRUE(settings->testAttribute(QWebEngineSettings::JavascriptCanOpenWindows));
    // Local pages reach nothing else and plugins stay off unless the settings say so.
    EXPECT_FALSE(settings->testAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls));
    EXPECT_FALSE(settings->testAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls));
    EXPECT_FALSE(settings->testAttribute(QWebEngineSettings::PluginsEnabled));
    CWebViewAccess open;
    open.localContentCanAccessFileUrls = true;
    // The access settings are shared and read when a view is made. They are put back right after
    // the second view is built, which keeps what it read, while the first view stays closed.
    setWebViewAccess(open);
    QtWebEngineView allowing(&parent, &banner, true);
    setWebViewAccess(CWebViewAccess());
    EXPECT_TRUE(allowing.page()->settings()->testAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls));
    EXPECT_FALSE(allowing.page()->settings()->testAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls));
    // The last constructor argument turns the scroll bars on; the first view was made with false
    // and has none.
    EXPECT_TRUE(allowing.page()->settings()->testAttribute(QWebEngineSettings::ShowScrollBars));
    EXPECT_FALSE(view->acceptDrops());
    // The parent is a plain widget, not a form, so there is no owner to find.
    EXPECT_EQ(view->owningForm(), nullptr);

    ASSERT_TRUE(load(*view->webPage(), QUrl(QString::fromStdString(server.url("/main")))));
    EXPECT_TRUE(view->watcher()->loadFinished());
    run(*view->webPage(), QStringLiteral("document.getElementById('cmd').click();"));
    ASSERT_TRUE(waitUntil([&] { return !events.commands.empty(); }));
    EXPECT_EQ(events.commands, std::vector<std::string>{"lobby"});

    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(7, 9));
    // Called directly through the name CTestView makes public, so the outcome does not hang on
    // event delivery.
    view->contextMenuEvent(&menu);
    EXPECT_TRUE(menu.isAccepted());
    // The point passed on is the position inside the view, not the one on the screen.
    EXPECT_EQ(events.menus, std::vector<QPoint>{QPoint(7, 9)});

    // The only page closing asks the form.
    emit view->webPage()->windowCloseRequested();
    EXPECT_EQ(events.closes, 1);

    // Without a live banner nothing reaches anybody.
    delete view;
    EXPECT_EQ(events.closes, 1);
}

}  // namespace
}  // namespace Poker::scl
