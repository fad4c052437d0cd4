#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

typedef struct _XDisplay Display;

namespace zad::playcheck
{

// A top-level window as the X server shows it: mapped, where it stands on the root window.
struct ScreenWindow
{
    unsigned long id = 0;
    QRect rect;
    QString title;
    bool overrideRedirect = false;  // menus, tool tips
    int depth = 0;                  // bits of its visual
};

// The X display the play check drives as a person would: real pointer and key events through
// the XTest extension, the root window's own pixels, and the list of shown top-level windows.
// The program under test is never asked anything.
class CXScreen
{
public:
    // Opens $DISPLAY; throws std::runtime_error when there is no display or no XTest.
    CXScreen();
    ~CXScreen();
    CXScreen(const CXScreen&) = delete;
    CXScreen& operator=(const CXScreen&) = delete;

    QSize size() const;
    // The whole screen as the X server shows it, RGB32: the root window's pixels, which are the
    // screen's own while every shown window has the root's depth (throws std::runtime_error when
    // one does not, and at a failed read).
    QImage grab() const;
    // The part of the screen in the area (clipped to the screen), read the same way: an image of
    // that part's size whose offset() is its top-left on the screen (a null image where the area
    // lies off the screen). A look at a few controls reads their pixels alone, not the screen's
    // eight megabytes.
    QImage grab(const QRect& area) const;
    std::vector<ScreenWindow> windows() const;  // mapped children of the root, bottom first

    // Brings a top-level window to the front, as a window manager does when it is clicked (none
    // runs on the check's display).
    void raise(unsigned long window) const;
    // Whether typed keys reach that top-level window now: the X server holds the keyboard focus
    // in it, or follows the pointer and the pointer is over it.
    bool keysGoTo(unsigned long window) const;
    void moveTo(QPoint at) const;
    void click(QPoint at) const;
    void doubleClick(QPoint at) const;
    // Types ASCII letters, digits, spaces and a few signs; returns false on a character without a key.
    bool type(const std::string& text) const;
    void pressReturn() const;
    void pressEscape() const;

private:
    void key(unsigned long keysym, bool shift) const;

    Display* m_display = nullptr;
    unsigned long m_root = 0;
};

}  // namespace zad::playcheck
