// Top-level forms on a real X server (Xvfb, started here on a free display), under a real window
// manager (openbox, started and stopped by the tests that need one) and without one: where the
// frames stand as the X server has them, what the window manager allows a fixed-size dialog, and
// the stacking of windows shown late. The screen's own windows are read through xcb, not Qt's
// view of them.

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "scl/fixed_size_window.h"
#include "scl/point.h"
#include "scl/position.h"
#include "scl/size.h"
#include "scl/widget_form.h"
#include "scl/window.h"
#include "tests/support/child_environment.h"
#include "tests/support/openbox.h"
#include "tests/support/xvfb_server.h"

// Readable points in test failures.
inline void PrintTo(const QPoint& point, std::ostream* out)
{
    *out << "(" << point.x() << ", " << point.y() << ")";
}
inline void PrintTo(const QSize& size, std::ostream* out)
{
    *out << size.width() << "x" << size.height();
}

namespace Poker::scl
{
namespace
{

zad::test::XvfbServer* g_server = nullptr;

class XvfbStopper : public testing::Environment
{
public:
    void TearDown() override
    {
        delete g_server;
        g_server = nullptr;
    }
};
const testing::Environment* const g_stopper = testing::AddGlobalTestEnvironment(new XvfbStopper);

// The test's own connection to the X server, to read what the server has.
class XServerView
{
public:
    XServerView() : m_connection(xcb_connect(nullptr, nullptr)) {}
    ~XServerView() { xcb_disconnect(m_connection); }
    XServerView(const XServerView&) = delete;
    XServerView& operator=(const XServerView&) = delete;

    bool isValid() const { return xcb_connection_has_error(m_connection) == 0; }
    xcb_window_t root() const { return xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root; }

    // True while some client holds the window manager's selection of screen 0.
    bool windowManagerRuns() { return zad::test::xWindowManagerRuns(m_connection); }

    // The window's top-level ancestor below the root (the window manager's frame, or the window
    // itself without one) and that ancestor's rectangle on the screen.
    xcb_window_t topLevelOf(xcb_window_t window)
    {
        for (int depth = 0; depth < 16; ++depth)
        {
            xcb_query_tree_reply_t* tree = xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, window), nullptr);
            if (tree == nullptr)
                return XCB_WINDOW_NONE;
            const xcb_window_t parent = tree->parent;
            std::free(tree);
            if (parent == root() || parent == XCB_WINDOW_NONE)
                return window;
            window = parent;
        }
        return XCB_WINDOW_NONE;
    }
    QRect frameOf(xcb_window_t window)
    {
        const xcb_window_t top = topLevelOf(window);
        xcb_get_geometry_reply_t* geometry =
            xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, top), nullptr);
        if (geometry == nullptr)
            return QRect();
        const QRect rect(geometry->x, geometry->y, geometry->width + 2 * geometry->border_width,
                         geometry->height + 2 * geometry->border_width);
        std::free(geometry);
        return rect;
    }

    // The root's children from the bottom of the stack to its top.
    std::vector<xcb_window_t> stack()
    {
        std::vector<xcb_window_t> windows;
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, root()), nullptr);
        if (tree == nullptr)
            return windows;
        const xcb_window_t* children = xcb_query_tree_children(tree);
        for (int i = 0; i < xcb_query_tree_children_length(tree); ++i)
            windows.push_back(children[i]);
        std::free(tree);
        return windows;
    }

    // The names of the actions the window manager allows the window ("_NET_WM_ACTION_...").
    std::vector<std::string> allowedActions(xcb_window_t window)
    {
        return zad::test::xAllowedActions(m_connection, window);
    }

    // The minimum and maximum sizes of the window's WM_NORMAL_HINTS (empty sizes where it sets none).
    std::pair<QSize, QSize> sizeHints(xcb_window_t window)
    {
        std::pair<QSize, QSize> sizes;
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            m_connection,
            xcb_get_property(m_connection, 0, window, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 0, 18),
            nullptr);
        if (reply == nullptr)
            return sizes;
        // flags, x, y, width, height, minimum width and height, maximum width and height, ...
        const auto* fields = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
        if (xcb_get_property_value_length(reply) >= 9 * 4)
        {
            constexpr std::uint32_t kMinimumSize = 16;
            constexpr std::uint32_t kMaximumSize = 32;
            if ((fields[0] & kMinimumSize) != 0)
                sizes.first = QSize(static_cast<int>(fields[5]), static_cast<int>(fields[6]));
            if ((fields[0] & kMaximumSize) != 0)
                sizes.second = QSize(static_cast<int>(fields[7]), static_cast<int>(fields[8]));
        }
        std::free(reply);
        return sizes;
    }

private:
    xcb_connection_t* m_connection;
};

// Runs the Qt event loop until the condition holds, five seconds at most; the condition's answer.
bool pumpUntil(const std::function<bool()>& condition)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 5000)
    {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (condition())
            return true;
        usleep(10000);
    }
    return condition();
}

// The window manager of a test, on the test's display; stopped by its process id.
class Openbox
{
public:
    ~Openbox()
    {
        m_openbox.reset();
        // The windows it framed go back to the root.
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 300)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }

private:
    std::unique_ptr<zad::test::Openbox> m_openbox = std::make_unique<zad::test::Openbox>();
};

// The X-facing tests run in a child of this program, whose sanitizer options let Qt's keyboard
// set-up on a real X server pass (see translucency_xvfb.cpp).
constexpr const char* kChildMark = "ZAD_WINDOW_MANAGER_XVFB_CHILD";

TEST(WindowManagerXvfbRun, TheScreenTestsPassOnAnXServerOfTheirOwn)
{
    if (std::getenv(kChildMark) != nullptr)
        GTEST_SKIP() << "the child itself";
    std::string options = std::getenv("ASAN_OPTIONS") != nullptr ? std::getenv("ASAN_OPTIONS") : "";
    for (std::size_t at = options.find("strict_string_checks=1"); at != std::string::npos;
         at = options.find("strict_string_checks=1"))
        options.replace(at, std::strlen("strict_string_checks=1"), "strict_string_checks=0");
    zad::test::ChildEnvironment environment({{kChildMark, "1"}, {"ASAN_OPTIONS", options}});
    char program[] = "test_scl_window_manager_xvfb";
    char filter[] = "--gtest_filter=WindowManagerXvfb.*:NoWindowManagerXvfb.*";
    char* argv[] = {program, filter, nullptr};
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        execve("/proc/self/exe", argv, environment.envp());
        _exit(127);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the child ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the screen tests failed (their output is above)";
}

class ScreenTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        if (std::getenv(kChildMark) == nullptr || QCoreApplication::instance() != nullptr)
            return;
        g_server = new zad::test::XvfbServer;
        if (g_server->display().empty())
            return;
        setenv("DISPLAY", g_server->display().c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        static int argc = 1;
        static char name[] = "window_manager_xvfb";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
    }

    void SetUp() override
    {
        if (std::getenv(kChildMark) == nullptr)
            GTEST_SKIP() << "run in the child (WindowManagerXvfbRun)";
        ASSERT_TRUE(g_server != nullptr && !g_server->display().empty()) << "Xvfb did not start";
        ASSERT_EQ(QGuiApplication::platformName(), "xcb");
        ASSERT_TRUE(m_view.isValid());
    }

    static QWidget* widgetOf(CWidgetForm& form) { return qobject_cast<QWidget*>(form.object()); }
    static xcb_window_t nativeOf(CWidgetForm& form) { return static_cast<xcb_window_t>(widgetOf(form)->winId()); }

    XServerView m_view;
};

// One window manager for the suite's tests: a second one started on the same server right after
// the first has gone manages no window.
class WindowManagerXvfb : public ScreenTest
{
protected:
    static void TearDownTestSuite()
    {
        if (s_openbox == nullptr)
            return;
        s_openbox.reset();
        // The server lets the selection go once it has seen the window manager's connection
        // close: the tests without one must not meet it.
        XServerView view;
        pumpUntil([&view] { return !view.windowManagerRuns(); });
    }

    void SetUp() override
    {
        ScreenTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        if (s_openbox == nullptr)
            s_openbox = std::make_unique<Openbox>();
        ASSERT_TRUE(pumpUntil([this] { return m_view.windowManagerRuns(); }))
            << "openbox did not start (scripts/install-deps.sh installs it)";
    }

    // True once the window manager has framed the form's window.
    bool framed(CWidgetForm& form)
    {
        const xcb_window_t native = nativeOf(form);
        return m_view.topLevelOf(native) != native && !widgetOf(form)->windowHandle()->frameMargins().isNull();
    }

    static inline std::unique_ptr<Openbox> s_openbox;
};

class NoWindowManagerXvfb : public ScreenTest
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        ASSERT_FALSE(m_view.windowManagerRuns());
    }
};

// The lobby is placed before it is shown; a table window is made (its native window first) and
// shown, and placed right then, before the window manager has framed it. Both frames stand where
// the program asked: the table's stood 20 px higher, its title bar above the place.
TEST_F(WindowManagerXvfb, AWindowPlacedAsItIsShownHasItsFrameWhereAsked)
{
    CWidgetForm lobby;
    lobby.createTopLevel(nullptr);
    lobby.setWindowRect(CPosition(20, 100, 300, 200));
    lobby.showWindow(true);

    CWidgetForm table;
    table.createTopLevel(nullptr);
    widgetOf(table)->resize(300, 200);
    (void)widgetOf(table)->winId();
    table.showWindow(true);
    table.setWindowRect(CPosition(400, 100, 300, 200));

    ASSERT_TRUE(pumpUntil([&] { return framed(lobby) && framed(table); }));
    // The window manager's last moves arrive after the framing, and reach the program's own idea of
    // the window when it has read them from its connection (later than this test's under load).
    pumpUntil([&] {
        return m_view.frameOf(nativeOf(table)).topLeft() == QPoint(400, 100) && table.windowRect().x == 400 &&
               table.windowRect().y == 100;
    });
    EXPECT_EQ(m_view.frameOf(nativeOf(lobby)).topLeft(), QPoint(20, 100));
    EXPECT_EQ(m_view.frameOf(nativeOf(table)).topLeft(), QPoint(400, 100));
    EXPECT_EQ(table.windowRect().x, 400);
    EXPECT_EQ(table.windowRect().y, 100);

    // Once framed, a move still places the frame.
    table.setWindowRect(CPosition(500, 300, 300, 200));
    EXPECT_TRUE(pumpUntil([&] { return m_view.frameOf(nativeOf(table)).topLeft() == QPoint(500, 300); }))
        << m_view.frameOf(nativeOf(table)).y();
}

bool allows(const std::vector<std::string>& actions, const char* action)
{
    return std::find(actions.begin(), actions.end(), std::string(action)) != actions.end();
}

// A fixed-size dialog, laid out to its size only after it was made: once shown, the window manager
// allows it neither resizing nor maximising, and the program still sizes it (a box that grows to
// its text after it is shown, a new rectangle). A dialog of no fixed size keeps both.
TEST_F(WindowManagerXvfb, AFixedSizeDialogCanBeNeitherResizedNorMaximised)
{
    CWidgetForm fixed;
    fixed.createTopLevel(nullptr);
    widgetOf(fixed)->setProperty(kFixedSizeProperty, true);
    // Made one pixel high, as the box is before its layout has a size.
    widgetOf(fixed)->resize(300, 1);
    fixed.setWindowRect(CPosition(40, 40, 320, 260));
    fixed.showWindow(true);

    CWidgetForm sizable;
    sizable.createTopLevel(nullptr);
    sizable.setWindowRect(CPosition(500, 40, 320, 260));
    sizable.showWindow(true);

    ASSERT_TRUE(pumpUntil([&] { return framed(fixed) && framed(sizable); }));
    const QSize shown = widgetOf(fixed)->size();
    EXPECT_GT(shown.height(), 100) << "sized before it was shown";
    ASSERT_TRUE(pumpUntil([&] { return !m_view.allowedActions(nativeOf(sizable)).empty(); }));
    const std::vector<std::string> free = m_view.allowedActions(nativeOf(sizable));
    EXPECT_TRUE(allows(free, "_NET_WM_ACTION_RESIZE"));
    EXPECT_TRUE(allows(free, "_NET_WM_ACTION_MAXIMIZE_VERT"));
    ASSERT_TRUE(pumpUntil([&] { return !allows(m_view.allowedActions(nativeOf(fixed)), "_NET_WM_ACTION_RESIZE"); }));
    const std::vector<std::string> pinned = m_view.allowedActions(nativeOf(fixed));
    EXPECT_FALSE(allows(pinned, "_NET_WM_ACTION_MAXIMIZE_VERT"));
    EXPECT_FALSE(allows(pinned, "_NET_WM_ACTION_MAXIMIZE_HORZ"));
    EXPECT_TRUE(allows(pinned, "_NET_WM_ACTION_CLOSE"));

    // The program grows it by its minimum, and sets a new rectangle: the window follows, pinned.
    fixed.setMinimumSize(CSize(shown.width(), shown.height() + 60));
    EXPECT_TRUE(pumpUntil([&] { return widgetOf(fixed)->height() == shown.height() + 60; }))
        << widgetOf(fixed)->height();
    const CPosition frame = fixed.windowRect();
    const CPosition client = fixed.clientRect();
    fixed.setWindowRect(CPosition(frame.x, frame.y, 400 + frame.width - client.width, 300 + frame.height - client.height));
    EXPECT_TRUE(pumpUntil([&] { return widgetOf(fixed)->size() == QSize(400, 300); }))
        << widgetOf(fixed)->width() << "x" << widgetOf(fixed)->height();
    EXPECT_EQ(widgetOf(fixed)->minimumSize(), widgetOf(fixed)->maximumSize());
}

// A fixed-size dialog shown for the first time by its modal run (a question, a registration): it
// is mapped with its minimum and maximum sizes pinned, which openbox reads as it maps the window,
// and the window manager allows it neither resizing nor maximising.
TEST_F(WindowManagerXvfb, AFixedSizeDialogRunModallyIsMappedPinned)
{
    CWidgetForm dialog;
    dialog.createDialog(nullptr);
    QWidget* widget = widgetOf(dialog);
    widget->setProperty(kFixedSizeProperty, true);
    widget->resize(320, 200);
    const xcb_window_t native = nativeOf(dialog);
    std::pair<QSize, QSize> hints;
    std::vector<std::string> actions;
    QElapsedTimer clock;
    clock.start();
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (clock.elapsed() > 5000)
        {
            dialog.endModal(0);
            return;
        }
        if (!framed(dialog) || m_view.allowedActions(native).empty())
            return;
        hints = m_view.sizeHints(native);
        actions = m_view.allowedActions(native);
        dialog.endModal(1);
    });
    watch.start(20);
    EXPECT_EQ(dialog.runModal(nullptr, false), 1) << "the dialog was never framed";
    watch.stop();
    EXPECT_EQ(hints.first, QSize(320, 200));
    EXPECT_EQ(hints.second, QSize(320, 200));
    EXPECT_FALSE(allows(actions, "_NET_WM_ACTION_RESIZE"));
    EXPECT_FALSE(allows(actions, "_NET_WM_ACTION_MAXIMIZE_VERT"));
    EXPECT_FALSE(allows(actions, "_NET_WM_ACTION_MAXIMIZE_HORZ"));
    EXPECT_TRUE(allows(actions, "_NET_WM_ACTION_CLOSE"));
}

// Without a window manager the program stacks its windows itself: a window made before another
// and shown after it stands over it, as a new table or box must over the tables already open.
TEST_F(NoWindowManagerXvfb, AWindowShownLateStandsOverTheOthers)
{
    CWidgetForm early;
    early.createTopLevel(nullptr);
    early.setWindowRect(CPosition(100, 100, 300, 200));
    const xcb_window_t earlyNative = nativeOf(early);

    CWidgetForm open;
    open.createTopLevel(nullptr);
    open.setWindowRect(CPosition(150, 150, 300, 200));
    open.showWindow(true);
    const xcb_window_t openNative = nativeOf(open);
    ASSERT_TRUE(pumpUntil([&] { return widgetOf(open)->isVisible(); }));

    early.showWindow(true);
    const auto above = [&] {
        const std::vector<xcb_window_t> stack = m_view.stack();
        const auto e = std::find(stack.begin(), stack.end(), earlyNative);
        const auto o = std::find(stack.begin(), stack.end(), openNative);
        return e != stack.end() && o != stack.end() && e > o;
    };
    EXPECT_TRUE(pumpUntil(above)) << "the window shown last lies under the one open before";
}

// The pointer's place is asked of the X server once for a pass of the event loop: a table's step
// refreshes its buttons and labels, each asking for its hover state, and each question was a round
// trip to the server (a thousand a second at a nine-seat table, the turn shown seconds late on a
// loaded machine). A later pass, or a pointer event in this one, asks again.
TEST_F(NoWindowManagerXvfb, ThePointersPlaceIsAskedOnceForAPassOfTheEventLoop)
{
    CWidgetForm form;
    form.createTopLevel(nullptr);
    form.setWindowRect(CPosition(100, 100, 300, 200));
    form.showWindow(true);
    ASSERT_TRUE(pumpUntil([&] { return widgetOf(form)->isVisible(); }));

    QCursor::setPos(20, 30);
    ASSERT_TRUE(pumpUntil([] { return IWindow::cursorPos() == CPoint(20, 30); }));
    // The server has the pointer elsewhere; this pass still reads the place it asked for.
    QCursor::setPos(700, 500);
    EXPECT_EQ(IWindow::cursorPos(), CPoint(20, 30));
    EXPECT_EQ(IWindow::cursorPos(), CPoint(20, 30));
    // The next pass asks again.
    QCoreApplication::processEvents();
    EXPECT_EQ(IWindow::cursorPos(), CPoint(700, 500));

    // Into the form: its pointer events are handled with the place the server has now.
    QCursor::setPos(250, 200);
    QPoint seen(-1, -1);
    struct Watch : QObject
    {
        QPoint* seen;
        explicit Watch(QPoint* at) : seen(at) {}
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter)
            {
                const CPoint at = IWindow::cursorPos();
                *seen = QPoint(at.x, at.y);
            }
            return false;
        }
    } watch(&seen);
    widgetOf(form)->installEventFilter(&watch);
    EXPECT_TRUE(pumpUntil([&] { return seen == QPoint(250, 200); }))
        << "the form's pointer event read " << seen.x() << "," << seen.y();
    widgetOf(form)->removeEventFilter(&watch);
}

}  // namespace
}  // namespace Poker::scl
