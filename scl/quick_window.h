#pragma once

#include <cstdint>

#include "scl/window.h"

class QImage;
class QObject;
class QQuickItem;
class QQuickWindow;
class QWindow;

namespace Poker::scl
{

// The window's picture: Qt Quick's own grab, else (the software renderer offscreen grabs nothing)
// what the screen shows of it; null when neither gives one.
QImage grabQuickWindow(QQuickWindow& window);

// The Qt Quick back end of IWindow. The bound object is a QQuickWindow (a top-level QML form)
// or a QQuickItem (a QML control, or a form shown inside another form); each operation asks
// which and works on the window or on the item. The back end writes three properties: "font"
// and "color" (on the window's content item, or the item) and "hidden" (on an item hidden
// through showWindow). An unbound window answers neutrally.
class CQuickWindow : public IWindow
{
public:
    // How many event-processing rounds of 20 ms an item grab waits for its picture at most.
    static constexpr int kGrabRounds = 250;
    static constexpr int kGrabSleepMs = 20;

    CQuickWindow();
    CQuickWindow(QObject* object, bool owns);
    ~CQuickWindow() override;

    using IWindow::setMinimumSize;

    // Items have no title: the output is left as the caller passed it.
    void getText(zad::base::CStringUtf8& out) const override;
    void setText(const zad::base::CStringUtf8& text) override;
    CPosition clientRect() const override;
    CPosition windowRect() const override;
    // A window's position is its outer rectangle: the client area goes inside the frame, whose
    // side and bottom borders count as half the frame width each, the rest of its height as the
    // title bar.
    void setWindowRect(const CPosition& position) override;
    void setMinimumSize(const CSize& size) override;
    WindowKind kind() const override { return WindowKindQuick; }
    bool isEnabled() const override;
    void setEnabled(bool enabled) override;
    bool hasFocus() const override;
    bool isTabStop() const override;
    void setTabStop(bool tabStop) override;
    void setFocus() override;
    bool isTopLevel() const override;
    IWindow* parentWindow(bool includeOwner) const override;
    void setParentWindow(IWindow* parent) override;
    QCursor cursor() const override;
    void setCursor(const QCursor& cursor) override;
    void unsetCursor() override;
    bool isVisible() const override;
    // An item is hidden only when it was hidden through showWindow, not when an ancestor is.
    bool isHidden() const override;
    bool isModal() const override;
    bool isActiveWindow() const override;
    bool isFullScreen() const override;
    CPosition nativeFrameRect() const override;
    CPoint mapFromGlobal(const CPoint& point) const override;
    CPoint mapToGlobal(const CPoint& point) const override;
    zad::base::CStringUtf8 styleSheet() const override;
    bool isAncestorOf(const IWindow* window) const override;
    bool close() override;
    void update() override;
    void lockUpdates(bool lock) override;
    // An item's picture may come asynchronously: the grab re-enters the event loop for at most
    // kGrabRounds rounds and answers false when it did not come or the item went meanwhile.
    bool grab(CImage& image, const CPoint& offset) override;
    void setWindowModality(bool windowModal, bool applicationModal) override;
    void invalidate() override;
    CSize minimumSize() const override;
    void showWindow(bool show) override;
    void applyFont(const QFont& font) override;
    void applyText() override;
    void applyTextColor() override;
    void refresh() override;
    void lower() override;
    void raise() override;
    // Only between windows of the same kind that are both top-level or both items.
    void stackUnder(IWindow* window) override;

    // The bound object as an item or as a window, else null.
    QQuickItem* item() const;
    QQuickWindow* quickWindow() const;

private:
    bool grabItem(QQuickItem* item, CImage& image, const CPoint& offset);
    // The item of a window's content, or the item itself; null without one.
    QQuickItem* propertyTarget() const;
};

// The object when it is a window object, else null.
QWindow* asWindow(QObject* object);

}  // namespace Poker::scl
