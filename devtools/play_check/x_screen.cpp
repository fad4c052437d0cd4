#include "devtools/play_check/x_screen.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <cstring>
#include <stdexcept>
#include <thread>

namespace zad::playcheck
{

namespace
{

void pause(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

QString windowTitle(Display* display, Window window)
{
    XTextProperty property{};
    if (XGetWMName(display, window, &property) == 0 || property.value == nullptr)
        return QString();
    QString title;
    char** list = nullptr;
    int count = 0;
    if (Xutf8TextPropertyToTextList(display, &property, &list, &count) >= Success && list != nullptr)
    {
        if (count > 0 && list[0] != nullptr)
            title = QString::fromUtf8(list[0]);
        XFreeStringList(list);
    }
    XFree(property.value);
    return title;
}

// A window the client closes between the list of windows and a question about it answers
// BadWindow: such errors are the screen changing, not the check failing (Xlib's own handler
// would end the program). The call that met one returns its failure code.
int ignoreXError(Display*, XErrorEvent*)
{
    return 0;
}

}  // namespace

CXScreen::CXScreen()
{
    XSetErrorHandler(ignoreXError);
    m_display = XOpenDisplay(nullptr);
    if (m_display == nullptr)
        throw std::runtime_error("cannot open the X display (DISPLAY)");
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    if (!XTestQueryExtension(m_display, &event, &error, &major, &minor))
    {
        XCloseDisplay(m_display);
        throw std::runtime_error("the X server has no XTest extension");
    }
    m_root = DefaultRootWindow(m_display);
}

CXScreen::~CXScreen()
{
    XCloseDisplay(m_display);
}

QSize CXScreen::size() const
{
    const int screen = DefaultScreen(m_display);
    return {DisplayWidth(m_display, screen), DisplayHeight(m_display, screen)};
}

QImage CXScreen::grab() const
{
    return grab(QRect(QPoint(0, 0), size()));
}

QImage CXScreen::grab(const QRect& area) const
{
    // The root's pixels show a window as the screen does only where the window has the root's
    // depth: over a window of another depth (a 32-bit see-through one) the protocol leaves what
    // the root's image holds undefined, and a judgement made on it would be a guess.
    const int rootDepth = DefaultDepth(m_display, DefaultScreen(m_display));
    for (const ScreenWindow& window : windows())
        if (window.depth != rootDepth)
            throw std::runtime_error("window \"" + window.title.toStdString() + "\" has depth " +
                                     std::to_string(window.depth) + ", the screen " + std::to_string(rootDepth) +
                                     ": its pixels cannot be read from the root window");
    const QRect part = area.intersected(QRect(QPoint(0, 0), size()));
    if (part.isEmpty())
        return QImage();
    XImage* image = XGetImage(m_display, m_root, part.x(), part.y(), static_cast<unsigned>(part.width()),
                              static_cast<unsigned>(part.height()), AllPlanes, ZPixmap);
    if (image == nullptr)
        throw std::runtime_error("XGetImage of the root window failed");
    QImage out(part.size(), QImage::Format_RGB32);
    out.setOffset(part.topLeft());
    // The usual true-colour layout is copied line by line; any other goes pixel by pixel.
    if (image->bits_per_pixel == 32 && image->byte_order == LSBFirst && image->red_mask == 0xFF0000 &&
        image->green_mask == 0xFF00 && image->blue_mask == 0xFF)
    {
        for (int y = 0; y < part.height(); ++y)
        {
            auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
            std::memcpy(line, image->data + static_cast<std::size_t>(y) * static_cast<std::size_t>(image->bytes_per_line),
                        static_cast<std::size_t>(part.width()) * 4);
            for (int x = 0; x < part.width(); ++x) line[x] |= 0xFF000000u;
        }
        XDestroyImage(image);
        return out;
    }
    for (int y = 0; y < part.height(); ++y)
    {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < part.width(); ++x)
        {
            const unsigned long pixel = XGetPixel(image, x, y);
            const auto channel = [pixel](unsigned long mask)
            {
                if (mask == 0)
                    return 0;
                unsigned long value = pixel & mask;
                while ((mask & 1) == 0)
                {
                    mask >>= 1;
                    value >>= 1;
                }
                return static_cast<int>(value * 255 / mask);
            };
            line[x] = qRgb(channel(image->red_mask), channel(image->green_mask), channel(image->blue_mask));
        }
    }
    XDestroyImage(image);
    return out;
}

std::vector<ScreenWindow> CXScreen::windows() const
{
    std::vector<ScreenWindow> out;
    Window rootReturn = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(m_display, m_root, &rootReturn, &parent, &children, &count) == 0)
        return out;
    for (unsigned int i = 0; i < count; ++i)
    {
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(m_display, children[i], &attributes) == 0 || attributes.map_state != IsViewable)
            continue;
        ScreenWindow window;
        window.id = children[i];
        window.rect = QRect(attributes.x, attributes.y, attributes.width, attributes.height);
        window.overrideRedirect = attributes.override_redirect != 0;
        window.depth = attributes.depth;
        window.title = windowTitle(m_display, children[i]);
        out.push_back(window);
    }
    if (children != nullptr)
        XFree(children);
    return out;
}

void CXScreen::raise(unsigned long window) const
{
    XRaiseWindow(m_display, static_cast<Window>(window));
    XFlush(m_display);
}

bool CXScreen::keysGoTo(unsigned long window) const
{
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(m_display, &focus, &revert);
    if (focus == None)
        return false;
    if (focus == PointerRoot)
    {
        Window rootReturn = 0;
        Window child = 0;
        int rootX = 0;
        int rootY = 0;
        int x = 0;
        int y = 0;
        unsigned int mask = 0;
        XQueryPointer(m_display, m_root, &rootReturn, &child, &rootX, &rootY, &x, &y, &mask);
        return child == static_cast<Window>(window);
    }
    // The focus may be a window inside the top-level one: up to the root's child.
    for (int depth = 0; depth < 64; ++depth)
    {
        Window rootReturn = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (XQueryTree(m_display, focus, &rootReturn, &parent, &children, &count) == 0)
            return false;
        if (children != nullptr)
            XFree(children);
        if (parent == m_root || parent == None)
            return focus == static_cast<Window>(window);
        focus = parent;
    }
    return false;
}

void CXScreen::moveTo(QPoint at) const
{
    XTestFakeMotionEvent(m_display, -1, at.x(), at.y(), CurrentTime);
    XFlush(m_display);
}

void CXScreen::click(QPoint at) const
{
    moveTo(at);
    pause(60);
    XTestFakeButtonEvent(m_display, 1, True, CurrentTime);
    XFlush(m_display);
    pause(40);
    XTestFakeButtonEvent(m_display, 1, False, CurrentTime);
    XFlush(m_display);
    pause(60);
}

void CXScreen::doubleClick(QPoint at) const
{
    moveTo(at);
    pause(60);
    for (int i = 0; i < 2; ++i)
    {
        XTestFakeButtonEvent(m_display, 1, True, CurrentTime);
        XFlush(m_display);
        pause(30);
        XTestFakeButtonEvent(m_display, 1, False, CurrentTime);
        XFlush(m_display);
        pause(60);
    }
}

void CXScreen::key(unsigned long keysym, bool shift) const
{
    const KeyCode code = XKeysymToKeycode(m_display, keysym);
    const KeyCode shiftCode = XKeysymToKeycode(m_display, XK_Shift_L);
    if (shift)
        XTestFakeKeyEvent(m_display, shiftCode, True, CurrentTime);
    XTestFakeKeyEvent(m_display, code, True, CurrentTime);
    XTestFakeKeyEvent(m_display, code, False, CurrentTime);
    if (shift)
        XTestFakeKeyEvent(m_display, shiftCode, False, CurrentTime);
    XFlush(m_display);
    pause(25);
}

bool CXScreen::type(const std::string& text) const
{
    for (const char c : text)
    {
        const bool lower = c >= 'a' && c <= 'z';
        const bool upper = c >= 'A' && c <= 'Z';
        const bool digit = c >= '0' && c <= '9';
        if (!lower && !upper && !digit && c != ' ' && c != '_' && c != '-' && c != '.')
            return false;
        unsigned long keysym = static_cast<unsigned char>(c);
        if (upper)
            keysym = static_cast<unsigned long>(c - 'A' + 'a');
        if (c == '_')
            keysym = XK_minus;
        if (c == '-')
            keysym = XK_minus;
        if (c == '.')
            keysym = XK_period;
        if (XKeysymToKeycode(m_display, keysym) == 0)
            return false;
        key(keysym, upper || c == '_');
    }
    return true;
}

void CXScreen::pressReturn() const
{
    key(XK_Return, false);
}

void CXScreen::pressEscape() const
{
    key(XK_Escape, false);
}

}  // namespace zad::playcheck
