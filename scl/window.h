#pragma once

#include <cstdint>
#include <vector>

#include <QPointer>

#include "base/string_utf8.h"
#include "scl/control_text.h"
#include "scl/point.h"
#include "scl/position.h"
#include "scl/size.h"
#include "scl/timers_holder.h"
#include "scl/window_kind.h"

class QCursor;
class QFont;
class QObject;
class QScreen;
class QVariant;

namespace Poker::scl
{

class CImage;

// The root of every window of the control library, form or control: binds one library object
// to one Qt object (a QWidget, QQuickWindow or QQuickItem) in both directions, carries the
// window's text settings and timers, and declares what the Widgets and Qt Quick back ends
// implement. The Qt object carries the window's address in "sclObjAddress", its control id in
// "sclDlgCtrlID" and the object name "ZAD" + its own address in upper-case hexadecimal.
//
// The Qt object may die first (with its Qt parent): the window then reads as not valid, and
// the binding operations and queries give neutral answers. The back ends' operations are for
// bound windows. GUI thread only.
class IWindow : public CControlText, public CTimersHolder
{
public:
    IWindow();
    // Binds `object` when it is not null.
    IWindow(QObject* object, bool owns);
    // Kills the timers; an owned object is destroyed with its child windows, a borrowed one
    // loses "sclObjAddress" and lives on.
    ~IWindow() override;

    using CControlText::setTextMargins;

    // Held by a control's create while it gives the new window its fonts: meanwhile the text
    // setters record the fonts and apply the state's font alone, and the control neither
    // re-applies its whole look nor places itself again for each of them. The create applies the
    // look and places the control once afterwards.
    class CLookBatch
    {
    public:
        explicit CLookBatch(IWindow& window) noexcept : m_window(window) { ++m_window.m_lookBatches; }
        ~CLookBatch() { --m_window.m_lookBatches; }
        CLookBatch(const CLookBatch&) = delete;
        CLookBatch& operator=(const CLookBatch&) = delete;

    private:
        IWindow& m_window;
    };

    // The text setters push the change to a bound Qt object.
    void setFont(const CFontDescription& font) override;
    void setAltFont(const CFontDescription& font) override;
    void setHoverFont(const CFontDescription& font) override;
    void setAdjustFont(bool adjust) override;
    void setTextMargins(const CMargins& margins) override;

    virtual CPosition clientRect() const = 0;
    virtual CPosition windowRect() const = 0;
    virtual void setWindowRect(const CPosition& position) = 0;
    virtual void setMinimumSize(const CSize& size) = 0;
    // Binds the object; "sclObjAddress" and the object name are written, no control id.
    virtual void attach(QObject* object, bool owns);
    // Kills the timers and unbinds; the object keeps its name and control id.
    virtual void detach();
    // Kills the timers, destroys the child windows, hides a top-level object and deletes it.
    virtual void destroyWindow();
    virtual void setVisible(bool show);
    virtual WindowKind kind() const = 0;
    virtual bool isEnabled() const = 0;
    virtual void setEnabled(bool enabled) = 0;
    virtual bool hasFocus() const = 0;
    virtual bool isTabStop() const = 0;
    virtual void setTabStop(bool tabStop) = 0;
    virtual void setFocus() = 0;
    virtual bool isTopLevel() const = 0;
    // The window of the parent Qt object; a top-level window answers null unless
    // `includeOwner`.
    virtual IWindow* parentWindow(bool includeOwner) const = 0;
    virtual void setParentWindow(IWindow* parent) = 0;
    virtual QCursor cursor() const = 0;
    virtual void setCursor(const QCursor& cursor) = 0;
    virtual void unsetCursor() = 0;
    virtual bool isVisible() const = 0;
    virtual bool isHidden() const = 0;
    // Window- or application-modal.
    virtual bool isModal() const = 0;
    virtual bool isActiveWindow() const = 0;
    virtual bool isFullScreen() const = 0;
    virtual CPosition nativeFrameRect() const = 0;
    virtual CPoint mapFromGlobal(const CPoint& point) const = 0;
    virtual CPoint mapToGlobal(const CPoint& point) const = 0;
    virtual zad::base::CStringUtf8 styleSheet() const = 0;
    virtual bool isAncestorOf(const IWindow* window) const = 0;
    virtual bool close() = 0;
    virtual void update() = 0;
    // True suspends repainting, false resumes it.
    virtual void lockUpdates(bool lock) = 0;
    // Renders the window into the image at the offset (a null image is made at the window's size);
    // false when nothing could be grabbed.
    virtual bool grab(CImage& image, const CPoint& offset) = 0;
    // Application-modal wins; neither gives a window that is not modal.
    virtual void setWindowModality(bool windowModal, bool applicationModal) = 0;
    // Repaint after a text, font or colour change.
    virtual void invalidate() = 0;
    virtual CSize minimumSize() const = 0;
    virtual void showWindow(bool show) = 0;
    virtual void applyFont(const QFont& font) = 0;
    virtual void applyText() = 0;
    virtual void applyTextColor() = 0;
    virtual void refresh() = 0;
    virtual void lower() = 0;
    virtual void raise() = 0;
    // Only between windows of the same kind.
    virtual void stackUnder(IWindow* window) = 0;
    // Binds an object the window has just created and owns, with its control id.
    virtual void setObject(QObject* object, std::int32_t id);

    bool isValid() const noexcept { return !m_object.isNull(); }
    // The bound Qt object, null when unbound or gone.
    QObject* object() const noexcept { return m_object.data(); }
    bool ownsObject() const noexcept { return m_ownsObject; }
    // Within a CLookBatch.
    bool isLookBatched() const noexcept { return m_lookBatches != 0; }

    // "sclDlgCtrlID"; -1 when not valid or absent.
    std::int32_t controlId() const;
    void setControlId(std::int32_t id);
    // "sclCtrlTag"; empty when not valid or absent.
    zad::base::CStringUtf8 tag() const;
    void setTag(const zad::base::CStringUtf8& tag);

    // The windows of the direct children of the Qt object, in child order; a child without a
    // window counts through a QScrollArea's widget or a "scrollView" item's "contentItem".
    std::vector<IWindow*> childWindows() const;
    // The first child window with that control id, or null.
    IWindow* findChildById(std::int32_t id) const;
    // The outermost window up the parent windows; null without a parent window.
    IWindow* rootWindow(bool includeOwner) const;
    // "ownerScreen", else the screen of the window's native window, else the primary screen.
    QScreen* screen() const;

    void move(const CPoint& point);
    void setGeometry(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height);
    // Resizes the window so that its client area gets the size; a full-screen window keeps its
    // centre.
    void setClientSize(const CSize& size);
    void setClientSize(std::int32_t width, std::int32_t height);
    // Back ends that override setMinimumSize(const CSize&) bring this one back with a using.
    void setMinimumSize(std::int32_t width, std::int32_t height);
    CPosition windowPosition() const { return windowRect(); }
    CPosition mapPositionToGlobal(const CPosition& position) const;

    // The window bound to the object, or null; a "sclObjAddress" of another type is no window.
    static IWindow* fromObject(const QObject* object);
    // The visible window that holds the keyboard focus, or null.
    static IWindow* focusedWindow();
    static std::vector<IWindow*> topLevelWindows();
    static CPoint cursorPos();

protected:
    // How a parent that is being destroyed ends this window: plain windows are destroyed,
    // forms close with the result -1.
    virtual void closeByParent();
    // Ends every child window still alive.
    void destroyChildren();

private:
    void bind(QObject* object, bool owns);
    // Removes "sclObjAddress" from an object that still names this window.
    void releaseAddress(QObject* object);

    QPointer<QObject> m_object;
    bool m_ownsObject = false;
    std::uint32_t m_lookBatches = 0;
};

// The value of the "ownerScreen" property for a screen.
QVariant screenVariant(QScreen* screen);

}  // namespace Poker::scl
