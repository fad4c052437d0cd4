// Top-level forms on a real X server without a compositing manager (Xvfb, started here on a free
// display): the screen is asked, translucency stays off, and a borderless form of either back end
// shows its picture on the screen instead of black. A window that takes the compositing manager's
// selection turns translucency on while it holds it. The screen's own pixels are read (the root
// window), not the form's grab; the pictures are kept for a look (ZAD_KEEP_PICTURES). Controls
// that Qt made native answer their places as the X server has them.

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <string>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QColor>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QRect>
#include <QUrl>
#include <QWidget>
#include <QQuickWindow>
#include <QScreen>

#include "scl/position.h"
#include "scl/quick_form.h"
#include "scl/translucency.h"
#include "scl/widget_form.h"
#include "scl/widget_window.h"
#include "tests/support/child_environment.h"
#include "tests/support/xvfb_server.h"

namespace Poker::scl
{
namespace
{

zad::test::XvfbServer* g_server = nullptr;

// The server stops with the test program, whatever ran.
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

// A stand-in compositing manager: it takes "_NET_WM_CM_S0" with a window of its own while it
// lives.
class CompositorStandIn
{
public:
    CompositorStandIn() : m_connection(xcb_connect(nullptr, nullptr))
    {
        if (xcb_connection_has_error(m_connection) != 0)
            return;
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        m_window = xcb_generate_id(m_connection);
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_window, screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        const char* name = "_NET_WM_CM_S0";
        xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
            nullptr);
        if (atom == nullptr)
            return;
        xcb_set_selection_owner(m_connection, m_window, atom->atom, XCB_CURRENT_TIME);
        std::free(atom);
        std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    }
    ~CompositorStandIn() { xcb_disconnect(m_connection); }
    CompositorStandIn(const CompositorStandIn&) = delete;
    CompositorStandIn& operator=(const CompositorStandIn&) = delete;

private:
    xcb_connection_t* m_connection;
    xcb_window_t m_window = 0;
};

// The screen's pixels where the form stands, after the window system has had time to show it.
// The screen's pixels in the rectangle (the root window's), after the window system has had
// time to show what stands there.
QImage screenAt(const QRect& rect)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 1500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QScreen* screen = QGuiApplication::primaryScreen();
    const QImage seen = screen->grabWindow(0, rect.x(), rect.y(), rect.width(), rect.height()).toImage();
    if (const char* folder = std::getenv("ZAD_KEEP_PICTURES"))
        seen.save(QString::fromUtf8(folder) + "/translucency_xvfb.png");
    return seen;
}

std::set<QRgb> coloursOf(const QImage& image)
{
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); y += 4)
        for (int x = 0; x < image.width(); x += 4)
            colours.insert(image.pixel(x, y) & 0xffffffu);
    return colours;
}

// The X-facing tests run in a child of this program: Qt's keyboard set-up on a real X server reads
// a keymap name with strndup past its end in the system's libxkbcommon, which the sanitizer's
// strict string checks stop at. The child runs them with that one check off.
constexpr const char* kChildMark = "ZAD_TRANSLUCENCY_XVFB_CHILD";

TEST(TranslucencyXvfbRun, TheScreenTestsPassOnAnXServerOfTheirOwn)
{
    if (std::getenv(kChildMark) != nullptr)
        GTEST_SKIP() << "the child itself";
    std::string options = std::getenv("ASAN_OPTIONS") != nullptr ? std::getenv("ASAN_OPTIONS") : "";
    for (std::size_t at = options.find("strict_string_checks=1"); at != std::string::npos;
         at = options.find("strict_string_checks=1"))
        options.replace(at, std::strlen("strict_string_checks=1"), "strict_string_checks=0");
    zad::test::ChildEnvironment environment({{kChildMark, "1"}, {"ASAN_OPTIONS", options}});
    char program[] = "test_scl_translucency_xvfb";
    char filter[] = "--gtest_filter=TranslucencyXvfb.*";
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

class TranslucencyXvfb : public testing::Test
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
        // The program draws with the default scene graph (OpenGL), as a player's desktop does.
        unsetenv("QT_QUICK_BACKEND");
        // As the program starts: the Qt Quick alpha buffer only where the screen blends.
        QQuickWindow::setDefaultAlphaBuffer(Poker::scl::translucentWindowsShown());
        static int argc = 1;
        static char name[] = "translucency_xvfb";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
    }

    void SetUp() override
    {
        if (std::getenv(kChildMark) == nullptr)
            GTEST_SKIP() << "run in the child (TranslucencyXvfbRun)";
        ASSERT_TRUE(g_server != nullptr && !g_server->display().empty()) << "Xvfb did not start";
        ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    }
};

TEST_F(TranslucencyXvfb, TranslucencyFollowsTheCompositingManagersSelection)
{
    EXPECT_FALSE(translucentWindowsShown());
    {
        CompositorStandIn compositor;
        EXPECT_TRUE(translucentWindowsShown());
    }
    EXPECT_FALSE(translucentWindowsShown());
}

// A top-level Qt Quick window as the program makes its pop-ups (the default alpha buffer as
// the program sets it at start): a dark frame round a light panel with a red band.
TEST_F(TranslucencyXvfb, AQtQuickPopUpShowsItsColoursOnTheScreen)
{
    QQuickWindow window;
    window.setColor(QColor(0x26, 0x2e, 0x38));
    auto* panel = new QQuickItem(window.contentItem());
    static_cast<void>(panel);
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtQuick 2.15\n"
                      "Rectangle { x: 10; y: 10; width: 220; height: 140; color: '#e8edf2'\n"
                      "  Rectangle { y: 50; width: 220; height: 30; color: '#d23f35' } }",
                      QUrl());
    std::unique_ptr<QObject> made(component.create());
    auto* item = qobject_cast<QQuickItem*>(made.get());
    ASSERT_NE(item, nullptr) << component.errorString().toStdString();
    item->setParentItem(window.contentItem());
    window.setGeometry(40, 60, 240, 160);
    window.show();
    const QImage seen = screenAt(QRect(40, 60, 240, 160));
    ASSERT_FALSE(seen.isNull());
    EXPECT_GT(coloursOf(seen).size(), 1u) << "the window shows one colour";
    EXPECT_EQ(seen.pixel(3, 3) & 0xffffffu, 0x262e38u);
    EXPECT_EQ(seen.pixel(120, 30) & 0xffffffu, 0xe8edf2u);
    EXPECT_EQ(seen.pixel(120, 75) & 0xffffffu, 0xd23f35u);
    window.hide();
}

// Without a compositing manager a borderless form stays opaque: a widget form takes no
// translucent background, a Qt Quick form clears in an opaque colour.
TEST_F(TranslucencyXvfb, BorderlessFormsStayOpaque)
{
    CWidgetForm widgets;
    widgets.createTopLevel(nullptr);
    widgets.setBorderless();
    auto* widget = qobject_cast<QWidget*>(widgets.object());
    ASSERT_NE(widget, nullptr);
    EXPECT_FALSE(widget->testAttribute(Qt::WA_TranslucentBackground));

    CQuickForm quick;
    quick.createTopLevel(nullptr);
    quick.setBorderless();
    auto* window = qobject_cast<QQuickWindow*>(quick.object());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->color().alpha(), 255);
    {
        // Where a compositing manager runs, the same forms are translucent.
        CompositorStandIn compositor;
        CWidgetForm blended;
        blended.createTopLevel(nullptr);
        blended.setBorderless();
        EXPECT_TRUE(qobject_cast<QWidget*>(blended.object())->testAttribute(Qt::WA_TranslucentBackground));
        CQuickForm blendedQuick;
        blendedQuick.createTopLevel(nullptr);
        blendedQuick.setBorderless();
        EXPECT_EQ(qobject_cast<QQuickWindow*>(blendedQuick.object())->color().alpha(), 0);
    }
}

// A control made native (a sibling lifted over a web page makes its siblings native too) answers
// its place in its parent, not its native window's frame, which lags while it is hidden: the
// lobby laid its filter row out from that frame and lost the row once a tab had hidden it.
TEST_F(TranslucencyXvfb, ANativeChildAnswersItsPlaceInItsParent)
{
    QWidget parent;
    parent.setGeometry(20, 20, 400, 300);
    auto* lifted = new QWidget(&parent);
    lifted->setGeometry(0, 200, 400, 40);
    auto* child = new QWidget(&parent);
    child->setGeometry(10, 106, 380, 34);
    parent.show();
    screenAt(QRect(20, 20, 10, 10));
    child->hide();
    lifted->setAttribute(Qt::WA_NativeWindow);
    ASSERT_NE(child->windowHandle(), nullptr) << "Qt made the sibling native";
    CWidgetWindow window(child, false);
    window.setWindowRect(CPosition(10, 108, 380, 34));
    child->show();
    screenAt(QRect(20, 20, 10, 10));
    EXPECT_EQ(window.windowRect(), CPosition(10, 108, 380, 34));
    EXPECT_EQ(window.clientRect(), CPosition(0, 0, 380, 34));
    window.setWindowRect(CPosition(10, 50, 200, 20));
    EXPECT_EQ(child->geometry(), QRect(10, 50, 200, 20));
    EXPECT_EQ(window.windowRect(), CPosition(10, 50, 200, 20));
}

}  // namespace
}  // namespace Poker::scl
