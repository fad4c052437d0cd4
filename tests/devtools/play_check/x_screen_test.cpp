// The play check's screen on an X server of the test's own, without a compositing manager: a window
// of the screen's depth is read as the server shows it, and a 32-bit one, whose pixels the root's
// image leaves undefined (a root grab showed such windows black while the screen showed them
// right), stops the reading with its name instead of being judged as black.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

#include <QImage>

#include "devtools/play_check/x_screen.h"
#include "tests/support/xvfb_server.h"

// Xlib's macros (Bool, Status, True) come after every Qt header.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace zad::playcheck
{
namespace
{

class XScreenTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_server = new zad::test::XvfbServer;
        if (!s_server->display().empty())
            setenv("DISPLAY", s_server->display().c_str(), 1);
    }
    static void TearDownTestSuite()
    {
        delete s_server;
        s_server = nullptr;
    }
    void SetUp() override
    {
        ASSERT_FALSE(s_server->display().empty()) << "Xvfb did not start";
        m_display = XOpenDisplay(nullptr);
        ASSERT_NE(m_display, nullptr);
    }
    void TearDown() override
    {
        if (m_display != nullptr)
            XCloseDisplay(m_display);
    }

    // A plain window of the given visual filled with one colour, shown at (x, y).
    Window showWindow(const XVisualInfo& visual, int x, int y, unsigned long pixel, const char* title)
    {
        const Window root = DefaultRootWindow(m_display);
        XSetWindowAttributes attributes{};
        attributes.colormap = XCreateColormap(m_display, root, visual.visual, AllocNone);
        attributes.background_pixel = pixel;
        attributes.border_pixel = 0;
        attributes.override_redirect = True;
        const Window window =
            XCreateWindow(m_display, root, x, y, 60, 40, 0, visual.depth, InputOutput, visual.visual,
                          CWColormap | CWBackPixel | CWBorderPixel | CWOverrideRedirect, &attributes);
        XStoreName(m_display, window, title);
        XMapWindow(m_display, window);
        XSync(m_display, False);
        return window;
    }

    XVisualInfo visualOfDepth(int depth)
    {
        XVisualInfo info{};
        EXPECT_NE(XMatchVisualInfo(m_display, DefaultScreen(m_display), depth, TrueColor, &info), 0)
            << "no " << depth << "-bit true-colour visual";
        return info;
    }

    static zad::test::XvfbServer* s_server;
    Display* m_display = nullptr;
};

zad::test::XvfbServer* XScreenTest::s_server = nullptr;

TEST_F(XScreenTest, AWindowOfTheScreensDepthIsReadAsShown)
{
    const Window window = showWindow(visualOfDepth(24), 100, 120, 0xC03020, "plain");
    CXScreen screen;
    const QImage image = screen.grab();
    EXPECT_EQ(image.pixel(130, 140), qRgb(0xC0, 0x30, 0x20));
    EXPECT_EQ(image.pixel(50, 50), qRgb(0, 0, 0));
    XDestroyWindow(m_display, window);
    XSync(m_display, False);
}

// A grab of an area reads the screen's pixels there, as the whole screen's grab shows them, into
// an image of the area's size placed by its offset; an area past the screen's edge is cut to it.
TEST_F(XScreenTest, AnAreasGrabHoldsTheScreensPixelsThere)
{
    const Window window = showWindow(visualOfDepth(24), 100, 120, 0xC03020, "plain");
    CXScreen screen;
    const QImage whole = screen.grab();
    const QRect area(90, 110, 30, 20);
    const QImage part = screen.grab(area);
    EXPECT_EQ(part.size(), area.size());
    EXPECT_EQ(part.offset(), area.topLeft());
    EXPECT_EQ(part, whole.copy(area));
    // (130, 140) of the screen is (40, 30) of the grab: inside the window; its corner is outside.
    EXPECT_EQ(part.pixel(15, 15), qRgb(0xC0, 0x30, 0x20));
    EXPECT_EQ(part.pixel(5, 5), qRgb(0, 0, 0));
    const QSize size = screen.size();
    const QImage edge = screen.grab(QRect(size.width() - 10, size.height() - 5, 40, 40));
    EXPECT_EQ(edge.size(), QSize(10, 5));
    EXPECT_EQ(edge.offset(), QPoint(size.width() - 10, size.height() - 5));
    EXPECT_TRUE(screen.grab(QRect(size.width() + 5, 0, 10, 10)).isNull());
    XDestroyWindow(m_display, window);
    XSync(m_display, False);
}

TEST_F(XScreenTest, ASeeThroughWindowStopsTheReadingInsteadOfPassingAsBlack)
{
    const XVisualInfo argb = visualOfDepth(32);
    ASSERT_EQ(argb.depth, 32);
    const Window window = showWindow(argb, 200, 220, 0xFFC03020, "see-through");
    CXScreen screen;
    try
    {
        screen.grab();
        ADD_FAILURE() << "a 32-bit window was read from the root window";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_NE(std::string(error.what()).find("\"see-through\" has depth 32"), std::string::npos) << error.what();
    }
    // Gone again, the screen reads.
    XDestroyWindow(m_display, window);
    XSync(m_display, False);
    EXPECT_NO_THROW(screen.grab());
}

}  // namespace
}  // namespace zad::playcheck
