#pragma once

#include <cstdint>

#include "scl/window.h"

class QObject;
class QWidget;
class QWindow;

namespace Poker::scl
{

// The Qt Widgets back end of IWindow: every operation works on the bound QWidget. All Widgets
// forms and controls derive from it. It styles the widget's text colour through a style sheet
// of its own object name ("*#ZAD… { color: rgba( … ); }"), which control back ends extend by
// overriding buildStyleSheet. An unbound window answers neutrally.
class CWidgetWindow : public IWindow
{
public:
    CWidgetWindow();
    CWidgetWindow(QObject* object, bool owns);
    ~CWidgetWindow() override;

    using IWindow::setMinimumSize;

    void getText(zad::base::CStringUtf8& out) const override;
    void setText(const zad::base::CStringUtf8& text) override;
    CPosition clientRect() const override;
    CPosition windowRect() const override;
    // The position is the outer rectangle, frame included.
    void setWindowRect(const CPosition& position) override;
    void setMinimumSize(const CSize& size) override;
    WindowKind kind() const override { return WindowKindWidgets; }
    bool isEnabled() const override;
    void setEnabled(bool enabled) override;
    bool hasFocus() const override;
    bool isTabStop() const override;
    void setTabStop(bool tabStop) override;
    void setFocus() override;
    bool isTopLevel() const override;
    IWindow* parentWindow(bool includeOwner) const override;
    // A window of another back end has no widget: the widget is detached from its parent.
    void setParentWindow(IWindow* parent) override;
    QCursor cursor() const override;
    void setCursor(const QCursor& cursor) override;
    void unsetCursor() override;
    // A child counts as visible while it is not hidden itself, whatever its parents.
    bool isVisible() const override;
    bool isHidden() const override;
    bool isModal() const override;
    bool isActiveWindow() const override;
    bool isFullScreen() const override;
    // There is no desktop window manager to ask for the drawn frame: the window rectangle.
    CPosition nativeFrameRect() const override;
    CPoint mapFromGlobal(const CPoint& point) const override;
    CPoint mapToGlobal(const CPoint& point) const override;
    zad::base::CStringUtf8 styleSheet() const override;
    bool isAncestorOf(const IWindow* window) const override;
    bool close() override;
    void update() override;
    void lockUpdates(bool lock) override;
    bool grab(CImage& image, const CPoint& offset) override;
    void setWindowModality(bool windowModal, bool applicationModal) override;
    void invalidate() override;
    CSize minimumSize() const override;
    // Shows only a hidden widget and hides only a shown one (no activation side effects).
    void showWindow(bool show) override;
    void applyFont(const QFont& font) override;
    void applyText() override;
    // Applies the style sheet.
    void applyTextColor() override;
    void refresh() override;
    void lower() override;
    void raise() override;
    void stackUnder(IWindow* window) override;
    void setObject(QObject* object, std::int32_t id) override;

    // "*#<object name> { color: <state font colour>;" without the closing brace: control back
    // ends append their declarations and close the rule themselves; applying closes it when
    // nobody did.
    virtual zad::base::CStringUtf8 buildStyleSheet() const;

    // The bound object when it is a widget, else null.
    QWidget* widget() const;

private:
    void applyStyleSheet();
};

// Kinetic scrolling of a scroll area's viewport or a graphics view: the scroller gesture (touch
// or left mouse button) and the scroller's metrics; `overshootMode` 2 lets it overshoot.
void setupKineticScrolling(QObject* target, bool touch, std::int32_t overshootMode);
// The meta-type id of QScrollerProperties::OvershootPolicy, registered on first use.
int overshootPolicyTypeId();
// Registers the control library's compiled-in resources (":/private/..."); the program calls it
// once before any QML control is made. Answers 1.
int registerControlLibraryResources();
// The last window of the chain of windows owned (as transient children) one by the other,
// starting at `owner`; `owner` itself when it owns none.
QWindow* findLastOwnedWindow(QWindow* owner);
// Raises the visible windows `owner` owns (as transient children, at any depth) above it, each
// owner before the windows it owns: an owner raised over its own question must not hide it where
// no window manager keeps transient windows on top.
void raiseOwnedWindows(QWindow* owner);

}  // namespace Poker::scl
