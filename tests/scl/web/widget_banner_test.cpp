#include "scl/web/widget_banner.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QList>
#include <QPixmap>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "scl/banner.h"
#include "scl/image.h"
#include "scl/static.h"
#include "scl/web/qt_web_engine_view.h"
#include "scl/web/qt_web_page.h"
#include "scl/web/qt_web_view_event_watcher.h"
#include "scl/web/quick_banner.h"
#include "scl/web/web_engine_processes.h"
#include "scl/widget_form.h"
#include "tests/scl/web/web_test_support.h"
#include "tests/support/http_server.h"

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
using zad::test::HttpServer;

// The processes whose parent is one of the given ones.
std::vector<qint64> childrenOf(const std::vector<qint64>& parents)
{
    std::vector<qint64> children;
    for (const QString& entry : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot))
    {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        QFile stat("/proc/" + entry + "/stat");
        if (!number || !stat.open(QIODevice::ReadOnly))
            continue;
        // The parent's id is the second field after the command's closing parenthesis.
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() >= 2 && std::find(parents.begin(), parents.end(), fields[1].toLongLong()) != parents.end())
            children.push_back(pid);
    }
    return children;
}

// The web engine's renderer processes: with the sandbox on, the engine's zygotes (children of
// this process) fork them, so that they carry the zygote's command line and the zygotes' children
// are the renderers; without it (as these tests run) the engine starts them itself.
std::vector<qint64> rendererProcesses()
{
    std::vector<qint64> zygotes;
    std::vector<qint64> renderers;
    for (const qint64 pid : childrenOf({QCoreApplication::applicationPid()}))
    {
        QFile command("/proc/" + QString::number(pid) + "/cmdline");
        if (!command.open(QIODevice::ReadOnly))
            continue;
        const QByteArray words = command.readAll();
        if (words.contains("--type=zygote"))
            zygotes.push_back(pid);
        else if (words.contains("--type=renderer"))
            renderers.push_back(pid);
    }
    for (const qint64 pid : childrenOf(zygotes))
        renderers.push_back(pid);
    return renderers;
}

// A form that shows a banner and takes its page's commands.
class CBannerForm : public CWidgetForm, public webtest::CBannerEventsRecorder
{
};

// A banner whose page picture is a known one, for the snapshot's bookkeeping.
class CPictureBanner : public CWidgetBanner
{
public:
    void grabPage(CImage& image) override
    {
        ++grabs;
        QPixmap picture(width, height);
        picture.fill(Qt::red);
        image.setPixmap(picture);
    }
    int grabs = 0;
    int width = 300;
    int height = 200;
};

class WidgetBannerTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { webtest::ensureApplication("test_scl_web_page"); }
    void SetUp() override
    {
        IBanner::setDefaultEventsHandler(nullptr);
        setPageCommandHosts({QStringLiteral("127.0.0.1")});
        form.createTopLevel(nullptr);
        form.setWindowRect(CPosition(0, 0, 400, 300));
    }
    void TearDown() override
    {
        setPageCommandHosts({});
        setHiddenPageFreezeMs(kHiddenPageFreezeMs);
    }

    std::unique_ptr<CWidgetBanner> makeBanner(IWindow* parent = nullptr, std::uint32_t style = 0)
    {
        std::unique_ptr<CWidgetBanner> banner(static_cast<CWidgetBanner*>(IBanner::createInstance(0)));
        banner->events = &form;
        banner->create(parent != nullptr ? parent : &form, CPosition(10, 20, 300, 200), style, 5);
        return banner;
    }
    // Runs a script without waiting once the page counts as loaded (a refused navigation ends
    // as a failed load a moment later; scripts do not run meanwhile).
    static void runIdle(CWidgetBanner& banner, const char* script)
    {
        ASSERT_TRUE(waitUntil([&] { return banner.view()->watcher()->loadFinished(); }));
        banner.runJavaScript(CStringUtf8(script), true);
    }
    static std::string text(IBanner& banner)
    {
        return str(banner.runJavaScript(CStringUtf8("document.body ? document.body.textContent : ''"), false));
    }
    static bool showsText(IBanner& banner, const std::string& expected)
    {
        return waitUntil([&] { return text(banner).find(expected) != std::string::npos; });
    }

    CBannerForm form;
};

// A view left hidden has its page frozen after the delay (its scripts stop in the shared renderer,
// a page kept for a later visit grows no further); shown again, the page is active and runs on. A
// view hidden for less than the delay is left alone.
TEST_F(WidgetBannerTest, AViewLeftHiddenHasItsPageFrozenUntilItShowsAgain)
{
    HttpServer server;
    server.route("/ticks", html("<html><body>ticks<script>window.ticks = 0;"
                                " setInterval(function() { ++window.ticks; }, 10);</script></body></html>"));
    form.showWindow(true);
    auto banner = makeBanner(&form);
    banner->navigate(utf8(server.url("/ticks")));
    ASSERT_TRUE(showsText(*banner, "ticks"));
    QWebEnginePage* page = banner->view()->page();
    std::vector<QWebEnginePage::LifecycleState> states;
    // The page outlives the test (it goes later): the recording ends with the test.
    QObject recording;
    QObject::connect(page, &QWebEnginePage::lifecycleStateChanged, &recording,
                     [&states](QWebEnginePage::LifecycleState state) { states.push_back(state); });
    const auto ticks = [&] { return std::stoi("0" + str(banner->runJavaScript(CStringUtf8("window.ticks"), false))); };

    // Hidden a moment, within the delay: left alone.
    setHiddenPageFreezeMs(400);
    banner->showWindow(false);
    pump(100);
    banner->showWindow(true);
    pump(600);
    EXPECT_TRUE(states.empty());
    EXPECT_EQ(page->lifecycleState(), QWebEnginePage::LifecycleState::Active);

    // Left hidden: frozen once the delay is over.
    setHiddenPageFreezeMs(50);
    banner->showWindow(false);
    ASSERT_TRUE(waitUntil([&] { return page->lifecycleState() == QWebEnginePage::LifecycleState::Frozen; }));
    EXPECT_EQ(states, std::vector<QWebEnginePage::LifecycleState>{QWebEnginePage::LifecycleState::Frozen});

    // Shown again: active, its scripts run on.
    banner->showWindow(true);
    EXPECT_EQ(page->lifecycleState(), QWebEnginePage::LifecycleState::Active);
    const int before = ticks();
    EXPECT_TRUE(waitUntil([&] { return ticks() > before + 5; })) << before;
    form.showWindow(false);
}

// Pages in views of their own, each loaded: one renderer process serves them all (the engine would
// start one for each view).
TEST_F(WidgetBannerTest, PagesOfSeveralViewsShareOneRendererProcess)
{
    HttpServer server;
    server.route("/one", html("<html><body>one</body></html>"));
    server.route("/two", html("<html><body>two</body></html>"));
    CBannerForm second;
    second.createTopLevel(nullptr);
    second.setWindowRect(CPosition(0, 0, 400, 300));
    form.showWindow(true);
    second.showWindow(true);
    auto first = makeBanner(&form);
    auto other = makeBanner(&second);
    first->navigate(utf8(server.url("/one")));
    other->navigate(utf8(server.url("/two")));
    ASSERT_TRUE(showsText(*first, "one"));
    ASSERT_TRUE(showsText(*other, "two"));
    // The two pages' own renderer: one process. (A count of the program's renderers also took
    // in those that earlier tests' pages leave for a moment, or the engine's spare one.)
    const qint64 firstRenderer = first->view()->page()->renderProcessPid();
    const std::vector<qint64> renderers = rendererProcesses();
    EXPECT_NE(std::find(renderers.begin(), renderers.end(), firstRenderer), renderers.end())
        << firstRenderer << " is no renderer of the program's engine";
    EXPECT_EQ(other->view()->page()->renderProcessPid(), firstRenderer);
    other.reset();
    second.destroyWindow();
}

TEST_F(WidgetBannerTest, KindsMakeTheirBackEnds)
{
    std::unique_ptr<IBanner> widgets(IBanner::createInstance(0));
    std::unique_ptr<IBanner> quick(IBanner::createInstance(1));
    EXPECT_NE(dynamic_cast<CWidgetBanner*>(widgets.get()), nullptr);
    EXPECT_NE(dynamic_cast<CQuickBanner*>(quick.get()), nullptr);
    for (const std::int32_t kind : {-1, 2, 77})
        EXPECT_EQ(IBanner::createInstance(kind), nullptr) << kind;
    // The snapshot label is of the banner's own back end.
    EXPECT_EQ(static_cast<CWidgetBanner*>(widgets.get())->snapshotStatic()->staticWindow()->kind(), WindowKindWidgets);
    EXPECT_EQ(static_cast<CQuickBanner*>(quick.get())->snapshotStatic()->staticWindow()->kind(), WindowKindQuick);
}

TEST_F(WidgetBannerTest, LoadsTheRealPageRunsScriptsAndServesCommands)
{
    HttpServer server;
    server.route("/page", html("<html><head><title>Cashier</title></head><body>cashier"
                               "<a id='out' href='/away'>x</a></body></html>"));
    server.route("/away", html("<html><body>away</body></html>"));
    CDesktopCatcher desktop;
    auto banner = makeBanner(&form, IBanner::kStyleScrollBars);
    ASSERT_TRUE(banner->isValid());
    EXPECT_EQ(banner->controlId(), 5);
    EXPECT_EQ(banner->windowRect(), CPosition(10, 20, 300, 200));
    EXPECT_TRUE(banner->scrollBars);
    EXPECT_TRUE(banner->view()->page()->settings()->testAttribute(QWebEngineSettings::ShowScrollBars));
    EXPECT_EQ(str(banner->buildStyleSheet()), "");
    banner->setText(CStringUtf8("ignored"));
    CStringUtf8 shown("x");
    banner->getText(shown);
    EXPECT_EQ(str(shown), "");
    CSize size;
    EXPECT_TRUE(banner->contentSize(size));
    EXPECT_EQ(size.width, 300);
    EXPECT_EQ(size.height, 200);

    // Nothing loaded yet: no script runs.
    EXPECT_EQ(str(banner->runJavaScript(CStringUtf8("1"), false)), "");
    banner->url = utf8(server.url("/page"));
    banner->loadUrl();
    EXPECT_EQ(banner->loadDelayMs(), 100);
    EXPECT_FALSE(banner->isPageReady());
    ASSERT_TRUE(waitUntil([&] { return banner->isPageReady(); }));
    ASSERT_EQ(server.requests("/page").size(), 1u);
    EXPECT_EQ(server.requests("/page")[0].target, "/page?webview=true");
    EXPECT_TRUE(banner->loadedOnce);

    EXPECT_EQ(str(banner->runJavaScript(CStringUtf8("document.title"), false)), "Cashier");
    EXPECT_EQ(str(banner->runJavaScript(CStringUtf8("document.title"), true)), "");

    // A command of the page reaches the form, decoded, with its argument and query.
    runIdle(*banner, "location.href = 'poker://open-cashier/usd%20x?tab=2/'");
    ASSERT_TRUE(waitUntil([&] { return !form.commands.empty(); }));
    EXPECT_EQ(form.commands, std::vector<std::string>{"open-cashier/usd x?tab=2"});

    // A link leaves for the desktop; the page stays.
    runIdle(*banner, "document.getElementById('out').click()");
    ASSERT_TRUE(waitUntil([&] { return !desktop.opened.empty(); }));
    EXPECT_EQ(desktop.opened, std::vector<std::string>{server.url("/away")});
    EXPECT_TRUE(banner->isPageReady());
    EXPECT_TRUE(server.requests("/away").empty());

    // Re-creation on the real page shows it again.
    banner->create(&form, CPosition(10, 20, 300, 200), 0, 5);
    ASSERT_TRUE(waitUntil([&] { return banner->isPageReady(); }));
    EXPECT_EQ(server.requests("/page").size(), 2u);

    // A later load waits two seconds, also across a re-creation.
    banner->loadUrl();
    EXPECT_EQ(banner->loadDelayMs(), 2000);
    EXPECT_EQ(str(banner->url), server.url("/page") + "?webview=true");
    EXPECT_FALSE(banner->isPageReady());
    banner->create(&form, CPosition(10, 20, 300, 200), 0, 5);
    EXPECT_FALSE(banner->isShowingPage());
    EXPECT_EQ(banner->loadDelayMs(), 2000);
    ASSERT_TRUE(waitUntil([&] { return banner->isPageReady(); }));
    EXPECT_EQ(server.requests("/page").size(), 3u);
}

// A page that records the navigations it is asked for and refuses them. Like every page of the
// program it prepares the engine's processes first: a plain page made the engine start without
// them, and later tests of the program then found a renderer for each view.
class CRecordingPage : public QWebEnginePage
{
public:
    CRecordingPage() : QWebEnginePage((Poker::scl::prepareWebEngineProcesses(), static_cast<QObject*>(nullptr))) {}
    std::vector<std::string> asked;

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override
    {
        if (isMainFrame)
            asked.push_back(url.toString().toStdString());
        return false;
    }
};

// The engine takes a navigation that comes while the page before is still loading into that
// load, and reports one end for both: when that end is the page before's, nothing more comes for
// the new address, whose load then starts again; an earlier page's late end alone changes nothing.
TEST_F(WidgetBannerTest, TheEndOfTheLoadBeforeANavigationTakenInLoadsItsAddressAgain)
{
    const QUrl first(QStringLiteral("http://127.0.0.1:1/first"));
    const QUrl second(QStringLiteral("http://127.0.0.1:1/second"));
    struct Case
    {
        const char* name;
        std::vector<QUrl> accepted;
        bool loadsAgain;
    } cases[] = {
        {"taken into the load before", {first, second}, true},
        {"a late end of the load before", {second}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CRecordingPage page;
        QtWebViewEventWatcher watcher(nullptr, &page);
        emit page.loadStarted();
        for (const QUrl& url : c.accepted)
            watcher.navigationAccepted(url);
        // The end the engine reports is not the accepted address's.
        emit page.loadFinished(true);
        EXPECT_FALSE(watcher.loadFinished());
        EXPECT_EQ(waitUntil([&] { return !page.asked.empty(); }, c.loadsAgain ? 15000 : 500), c.loadsAgain);
        if (c.loadsAgain)
        {
            EXPECT_EQ(page.asked, std::vector<std::string>{second.toString().toStdString()});
        }
    }
}

TEST_F(WidgetBannerTest, DefaultAndErrorPagesAndReCreation)
{
    QTemporaryDir dir;
    const auto write = [&](const char* name, const char* body) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(body);
        return dir.filePath(QString::fromLatin1(name)).toStdString();
    };
    const std::string defaultPage = write("default.html", "<html><body>default page</body></html>");
    const std::string errorPage = write("error.html", "<html><body>error page</body></html>");
    HttpServer gone;
    const std::string dead = gone.url("/cashier");
    gone.stop();

    auto banner = makeBanner();
    banner->setErrorPage(utf8(errorPage));
    banner->url = utf8(dead);
    banner->setDefaultPage(utf8(defaultPage));
    EXPECT_TRUE(banner->showingDefaultPage());
    EXPECT_EQ(banner->loadDelayMs(), 60000);
    EXPECT_EQ(str(banner->currentAddress), "file://" + defaultPage);
    ASSERT_TRUE(showsText(*banner, "default page"));
    EXPECT_FALSE(banner->isPageReady());

    // The real page fails: the error page, once.
    banner->loadUrl();
    EXPECT_EQ(banner->loadDelayMs(), 500);
    ASSERT_TRUE(showsText(*banner, "error page"));
    EXPECT_TRUE(banner->showingErrorPage());
    EXPECT_FALSE(banner->isPageReady());

    // Re-creation keeps hidden and shows the error page again.
    banner->showWindow(false);
    banner->create(&form, CPosition(10, 20, 300, 200), 0, 5);
    ASSERT_TRUE(banner->isValid());
    EXPECT_TRUE(banner->isHidden());
    ASSERT_TRUE(showsText(*banner, "error page"));

    // An error page that is a missing file gives the built-in page.
    banner->setErrorPage(utf8(dir.filePath(QStringLiteral("missing.html")).toStdString()));
    ASSERT_TRUE(showsText(*banner, "404 Not found. Press ESC to close this window"));
}

TEST_F(WidgetBannerTest, ScriptDialogsAreTheOwningFormsBoxes)
{
    HttpServer server;
    server.route("/ask", html("<html><head><title>Cashier</title></head><body><script>"
                              "function ask() { alert('Paid <b>5</b>'); var a = confirm('Sure?');"
                              " var b = confirm('Really?'); location.href = 'poker://answers/' + a + '/' + b; }"
                              "</script></body></html>"));
    struct Case
    {
        bool inForm;
        const char* owner;
    };
    for (const Case& c : {Case{true, "owned"}, Case{false, "free"}})
    {
        SCOPED_TRACE(c.owner);
        form.commands.clear();
        form.showWindow(c.inForm);
        // Without a form the banner's view is a window of its own: a temporary form hosts the boxes.
        std::unique_ptr<CWidgetBanner> banner(static_cast<CWidgetBanner*>(IBanner::createInstance(0)));
        banner->events = &form;
        banner->create(c.inForm ? &form : nullptr, CPosition(0, 0, 300, 200), 0, 5);
        banner->navigate(utf8(server.url("/ask")));
        ASSERT_TRUE(waitUntil([&] { return banner->isPageReady(); }));
        CBoxAnswerer answerer({QMessageBox::Ok, QMessageBox::Yes, QMessageBox::No});
        runIdle(*banner, "ask()");
        ASSERT_TRUE(waitUntil([&] { return !form.commands.empty(); }));
        EXPECT_EQ(form.commands, std::vector<std::string>{"answers/true/false"});
        const std::string suffix = std::string("|") + c.owner;
        EXPECT_EQ(answerer.boxes, (std::vector<std::string>{"Cashier|Paid <b>5</b>" + suffix, "Cashier|Sure?" + suffix,
                                                            "Cashier|Really?" + suffix}));
    }
    form.showWindow(false);
}

TEST_F(WidgetBannerTest, PopUpsReplaceTheViewOnlyWhenNavigationIsEnabled)
{
    HttpServer server;
    server.route("/main", html("<html><body>main<a id='pop' target='_blank' href='/popup'>p</a></body></html>"));
    server.route("/popup", html("<html><body>popup</body></html>"));
    CDesktopCatcher desktop;
    auto banner = makeBanner();
    banner->navigationEnabled = true;
    banner->navigate(utf8(server.url("/main")));
    ASSERT_TRUE(waitUntil([&] { return banner->isPageReady(); }));
    QWebEnginePage* first = banner->view()->page();

    runIdle(*banner, "document.getElementById('pop').click()");
    ASSERT_TRUE(waitUntil([&] { return banner->view()->page() != first && banner->isPageReady(); }));
    EXPECT_EQ(banner->view()->page()->url().path(), QStringLiteral("/popup"));
    EXPECT_TRUE(desktop.opened.empty());
    ASSERT_TRUE(showsText(*banner, "popup"));

    // The pop-up closing itself brings the first page back; the form is not asked.
    runIdle(*banner, "window.close()");
    ASSERT_TRUE(waitUntil([&] { return banner->view()->page() == first; }));
    EXPECT_EQ(form.closes, 0);
    ASSERT_TRUE(showsText(*banner, "main"));

    // Without navigation the pop-up goes to the desktop and leaves no page behind.
    banner->navigationEnabled = false;
    runIdle(*banner, "document.getElementById('pop').click()");
    ASSERT_TRUE(waitUntil([&] { return !desktop.opened.empty(); }));
    EXPECT_EQ(desktop.opened, std::vector<std::string>{server.url("/popup")});
    pump(200);
    EXPECT_EQ(banner->view()->page(), first);
    EXPECT_EQ(banner->view()->findChildren<QtWebPage*>().size(), 1);
    EXPECT_EQ(server.requests("/popup").size(), 1u);

    // The only page closing asks the form.
    runIdle(*banner, "window.close()");
    ASSERT_TRUE(waitUntil([&] { return form.closes == 1; }));
}

TEST_F(WidgetBannerTest, SnapshotStandsInForTheView)
{
    auto banner = std::make_unique<CPictureBanner>();
    banner->create(&form, CPosition(10, 20, 300, 200), 0, 5);
    IWindow* label = banner->snapshotStatic()->staticWindow();

    banner->setSnapshotMode(true);
    banner->setSnapshotMode(true);
    EXPECT_EQ(banner->grabs, 1);
    ASSERT_TRUE(label->isValid());
    EXPECT_EQ(label->controlId(), -777);
    EXPECT_EQ(label->windowRect(), CPosition(10, 20, 300, 200));
    ASSERT_FALSE(banner->snapshotStatic()->images().isEmpty());
    EXPECT_FALSE(banner->isHidden());
    pump(30);
    EXPECT_TRUE(banner->isHidden());
    EXPECT_FALSE(label->isHidden());
    // Show and hide go to the label meanwhile.
    banner->showWindow(false);
    EXPECT_TRUE(label->isHidden());
    banner->showWindow(true);
    EXPECT_FALSE(label->isHidden());
    EXPECT_TRUE(banner->isHidden());

    // Re-creation shows the same picture again, the view still standing behind it.
    banner->create(&form, CPosition(10, 20, 300, 200), 0, 5);
    ASSERT_TRUE(label->isValid());
    EXPECT_FALSE(label->isHidden());
    pump(30);
    EXPECT_TRUE(banner->isHidden());
    ASSERT_FALSE(banner->snapshotStatic()->images().isEmpty());
    EXPECT_EQ(banner->grabs, 1);
    EXPECT_EQ(banner->snapshotStatic()->images().at(0, 0).width(), 300);

    banner->setSnapshotMode(false);
    pump(30);
    EXPECT_TRUE(banner->isHidden());
    ASSERT_TRUE(waitUntil([&] { return !banner->isHidden(); }, 1000));
    EXPECT_FALSE(label->isValid());

    // On and off within 100 ms: the view stays visible, the label goes.
    banner->setSnapshotMode(true);
    EXPECT_EQ(banner->grabs, 2);
    banner->setSnapshotMode(false);
    pump(500);
    EXPECT_FALSE(banner->isHidden());
    EXPECT_FALSE(label->isValid());

    // A picture of another size is fitted to the banner; none gives a label of the banner's size.
    banner->width = 600;
    banner->height = 100;
    banner->setSnapshotMode(true);
    ASSERT_TRUE(label->isValid());
    EXPECT_EQ(banner->snapshotStatic()->images().at(0, 0).width(), 300);
    EXPECT_EQ(banner->snapshotStatic()->images().at(0, 0).height(), 200);
    banner->setSnapshotMode(false);
    // The banner destroyed before the delayed steps: they do nothing.
    banner.reset();
    pump(500);
}

TEST_F(WidgetBannerTest, GrabPageTakesTheShownPage)
{
    HttpServer server;
    server.route("/blue", html("<html><body style='margin: 0; background: rgb(0, 128, 255)'>&nbsp;</body></html>"));
    server.route("/clear", html("<html><body>&nbsp;</body></html>"));
    form.showWindow(true);
    auto banner = makeBanner();
    banner->navigate(utf8(server.url("/blue")));
    ASSERT_TRUE(waitUntil([&] { return banner->isPageReady(); }));
    CImage picture;
    ASSERT_TRUE(waitUntil([&] {
        banner->grabPage(picture);
        return !picture.isNull() && picture.pixmap().toImage().pixel(150, 100) == qRgb(0, 128, 255);
    }, 5000));
    EXPECT_EQ(picture.width(), 300);
    EXPECT_EQ(picture.height(), 200);

    // The page's transparent background stays transparent in the picture.
    banner->navigate(utf8(server.url("/clear")));
    ASSERT_TRUE(waitUntil([&] { return banner->isPageReady(); }));
    ASSERT_TRUE(waitUntil([&] {
        banner->grabPage(picture);
        return !picture.isNull() && qAlpha(picture.pixmap().toImage().pixel(150, 100)) == 0;
    }, 5000));
    form.showWindow(false);
}

TEST_F(WidgetBannerTest, BannerDestroyedDuringAScriptWait)
{
    HttpServer server;
    server.route("/page", html("<html><body>page</body></html>"));
    auto banner = makeBanner();
    banner->navigate(utf8(server.url("/page")));
    ASSERT_TRUE(waitUntil([&] { return banner->isPageReady(); }));
    CWidgetBanner* raw = banner.get();
    QTimer::singleShot(50, [&] { banner.reset(); });
    const CStringUtf8 slow("var t = Date.now(); while (Date.now() - t < 300) {} 5");
    EXPECT_EQ(str(raw->runJavaScript(slow, false)), "");
    EXPECT_TRUE(banner == nullptr);
    pump(400);
}

// A script run without waiting answers later, from the event loop; a banner gone meanwhile is
// never answered.
TEST_F(WidgetBannerTest, ScriptsRunWithoutWaitingAnswerLater)
{
    HttpServer server;
    server.route("/page", html("<html><body>page</body></html>"));
    auto banner = makeBanner();
    std::vector<std::string> answers;
    const auto record = [&answers](const CStringUtf8& result) { answers.push_back(str(result)); };
    EXPECT_FALSE(banner->runJavaScriptAsync(CStringUtf8("1"), record));
    banner->navigate(utf8(server.url("/page")));
    ASSERT_TRUE(waitUntil([&] { return banner->isPageReady(); }));

    ASSERT_TRUE(banner->runJavaScriptAsync(CStringUtf8("6 * 7"), record));
    EXPECT_TRUE(answers.empty());
    ASSERT_TRUE(waitUntil([&] { return answers.size() == 1; }));
    EXPECT_EQ(answers[0], "42");
    ASSERT_TRUE(banner->runJavaScriptAsync(CStringUtf8("undefined"), record));
    ASSERT_TRUE(waitUntil([&] { return answers.size() == 2; }));
    EXPECT_EQ(answers[1], "");

    ASSERT_TRUE(banner->runJavaScriptAsync(CStringUtf8("var t = Date.now(); while (Date.now() - t < 200) {} 5"), record));
    banner.reset();
    pump(500);
    EXPECT_EQ(answers.size(), 2u);
}

// A control stacked over the page, made before the form shows or after, gets a native window, which
// X stacks over the engine's frames.
TEST_F(WidgetBannerTest, ControlsOverThePageGetWindowsOfTheirOwn)
{
    auto* formWidget = qobject_cast<QWidget*>(form.object());
    ASSERT_NE(formWidget, nullptr);
    auto* under = new QWidget(formWidget);
    under->setGeometry(20, 30, 40, 20);
    auto banner = makeBanner();
    QWidget* view = banner->view();
    ASSERT_NE(view, nullptr);
    auto* over = new QWidget(formWidget);
    over->setGeometry(270, 25, 30, 20);
    auto* beside = new QWidget(formWidget);
    beside->setGeometry(330, 250, 30, 20);
    form.showWindow(true);
    ASSERT_TRUE(waitUntil([&] { return over->testAttribute(Qt::WA_NativeWindow); }));

    auto* later = new QWidget(formWidget);
    later->setGeometry(12, 200, 30, 20);
    later->show();
    EXPECT_TRUE(waitUntil([&] { return later->testAttribute(Qt::WA_NativeWindow); }));
    // The stacking is the parent's: the lifted controls stay above the view.
    const QObjectList order = formWidget->children();
    EXPECT_GT(order.indexOf(over), order.indexOf(view));
    EXPECT_GT(order.indexOf(later), order.indexOf(view));
    EXPECT_LT(order.indexOf(under), order.indexOf(view));
    EXPECT_TRUE(over->isVisible());
    // Nothing of the page moved to another parent.
    EXPECT_EQ(view->parentWidget(), formWidget);
    form.showWindow(false);
}

// Only what stands over the page is lifted: the controls beside it, and those joining a lifted
// control later (rows a list adds on each refresh), keep drawing in the form, with no window of
// their own to make on each change. A control over a lifted one is lifted too, or the lifted one
// would hide it.
TEST_F(WidgetBannerTest, ALiftedControlLeavesItsNeighboursAndItsContentsInTheForm)
{
    auto* formWidget = qobject_cast<QWidget*>(form.object());
    ASSERT_NE(formWidget, nullptr);
    auto banner = makeBanner();
    QWidget* view = banner->view();
    ASSERT_NE(view, nullptr);
    // The page spans 10..310 across: "over" reaches past its right edge, "cover" lies on "over"
    // beyond the page.
    auto* over = new QWidget(formWidget);
    over->setGeometry(300, 25, 40, 20);
    auto* cover = new QWidget(formWidget);
    cover->setGeometry(320, 30, 30, 10);
    auto* beside = new QWidget(formWidget);
    beside->setGeometry(330, 250, 30, 20);
    form.showWindow(true);
    ASSERT_TRUE(waitUntil([&] { return over->testAttribute(Qt::WA_NativeWindow); }));
    EXPECT_TRUE(cover->testAttribute(Qt::WA_NativeWindow)) << "a control over a lifted one stays under it";
    EXPECT_FALSE(beside->testAttribute(Qt::WA_NativeWindow));
    EXPECT_EQ(beside->internalWinId(), 0u) << "a control beside the page got a window";

    // A button made in the form and moved into a row of the lifted control, as a list places
    // its buttons; and a control joining the form away from the page.
    auto* button = new QWidget(formWidget);
    auto* row = new QWidget();
    button->setParent(row);
    row->setGeometry(2, 2, 10, 10);
    row->setParent(over);
    row->show();
    auto* joined = new QWidget(formWidget);
    joined->setGeometry(330, 200, 30, 20);
    joined->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(row->internalWinId(), 0u) << "a row joining a lifted control got a window";
    EXPECT_EQ(button->internalWinId(), 0u);
    EXPECT_EQ(joined->internalWinId(), 0u) << "a control joining away from the page got a window";
    EXPECT_NE(over->internalWinId(), 0u);
    form.showWindow(false);
}

// A control made under the page and raised and shown over it later, as the web dialogs' close
// buttons are, gets its native window then; under the page it needed none.
TEST_F(WidgetBannerTest, AControlRaisedOverThePageLaterGetsItsWindowThen)
{
    auto* formWidget = qobject_cast<QWidget*>(form.object());
    ASSERT_NE(formWidget, nullptr);
    auto* close = new QWidget(formWidget);
    close->setGeometry(250, 22, 50, 20);
    close->hide();
    auto banner = makeBanner();
    form.showWindow(true);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_FALSE(close->testAttribute(Qt::WA_NativeWindow));
    close->raise();
    close->show();
    EXPECT_TRUE(waitUntil([&] { return close->testAttribute(Qt::WA_NativeWindow); }));
    form.showWindow(false);
}

}  // namespace
}  // namespace Poker::scl
