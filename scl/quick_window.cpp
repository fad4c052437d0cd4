/*
 * Implements the window interface over one bound QObject that is either a QQuickWindow or a
 * QQuickItem. Nearly every method asks quickWindow() first and falls back to item(); with neither,
 * it does nothing or returns a neutral value. Window rectangles are outer, in screen coordinates,
 * and frame sizes are taken off on the way in, while item rectangles are relative to the parent
 * item. Fixed-size windows are pinned by equal minimum and maximum sizes, a state that
 * showWindow() sets and the sizing methods test and keep. Grabbing an item can run the event loop,
 * so objects may disappear during that call.
 */
#include "scl/quick_window.h"

#include <algorithm>

#include <QByteArray>
#include <QCoreApplication>
#include <QCursor>
#include <QFont>
#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QQuickItem>
#include <QQuickItemGrabResult>
#include <QQuickWindow>
#include <QScreen>
#include <QSharedPointer>
#include <QString>
#include <QThread>
#include <QVariant>
#include <QWindow>

#include "base/logging/call_guarded.h"
#include "scl/fixed_size_window.h"
#include "scl/form_native_geometry.h"
#include "scl/image.h"
#include "scl/int_clamp.h"
#include "scl/window_stacking.h"

namespace Poker::scl
{

namespace
{

using zad::base::CStringUtf8;

// Written by showWindow() and read by isHidden(); both have to use the same name, or a hidden item
// would no longer count as hidden.
const char kHiddenProperty[] = "hidden";
const char kFontProperty[] = "font";
const char kColorProperty[] = "color";

QWindow* windowOf(const IWindow* window)
{
    return window != nullptr ? asWindow(window->object()) : nullptr;
}

QQuickItem* quickWindowItemOf(const IWindow* window)
{
    return window != nullptr ? qobject_cast<QQuickItem*>(window->object()) : nullptr;
}

// Drops the fraction instead of rounding, so 10.9 becomes 10 and a point stays in the pixel it
// lies in.
CPoint truncated(const QPointF& point)
{
    return CPoint(toInt(point.x(), false), toInt(point.y(), false));
}

// The picture a grab gave, drawn into the target at the offset.
bool copyGrabbed(const QImage& grabbed, CImage& image, const CPoint& offset)
{
    CImage picture;
    picture.setPixmap(QPixmap::fromImage(grabbed));
    if (picture.isNull())
        return false;
    // An empty target is created at the picture's size; one that already has pixels keeps its size
    // and is drawn over.
    if (image.isNull())
        image = CImage(picture.width(), picture.height());
    picture.drawTo(offset.x, offset.y, image, 255);
    return true;
}

}  // namespace

// The cast is static, so the isWindowType() test before it is what makes it valid; null gives
// null.
QWindow* asWindow(QObject* object)
{
    return object != nullptr && object->isWindowType() ? static_cast<QWindow*>(object) : nullptr;
}

CQuickWindow::CQuickWindow() = default;

CQuickWindow::CQuickWindow(QObject* object, bool owns) : IWindow(object, owns) {}

CQuickWindow::~CQuickWindow() = default;

QQuickItem* CQuickWindow::item() const
{
    return qobject_cast<QQuickItem*>(object());
}

QQuickWindow* CQuickWindow::quickWindow() const
{
    return qobject_cast<QQuickWindow*>(object());
}

// In Qt Quick a window's own "color" is its background, so text colour and font go to the content
// item instead of the window.
QQuickItem* CQuickWindow::propertyTarget() const
{
    if (QQuickWindow* window = quickWindow())
        return window->contentItem();
    return item();
}

void CQuickWindow::getText(CStringUtf8& out) const
{
    if (QQuickWindow* window = quickWindow())
    {
        const QByteArray title = window->title().toUtf8();
        out = CStringUtf8(title.constData(), static_cast<std::size_t>(title.size()));
    }
}

// The title receives what displayText() makes of the text, so getText() later returns the shown
// form and not necessarily the string passed in. Items are left alone, as they have no title.
void CQuickWindow::setText(const CStringUtf8& text)
{
    QQuickWindow* window = quickWindow();
    if (window == nullptr)
        return;
    CStringUtf8 shown;
    displayText(shown, text);
    window->setTitle(QString::fromUtf8(shown.c_str(), static_cast<int>(shown.size())));
}

// The origin is (0, 0) in both cases; only the size carries information. A window framed at 816 x
// 639 with margins of 8 left, right and bottom and 31 on top answers 800 x 600.
CPosition CQuickWindow::clientRect() const
{
    if (QQuickWindow* window = quickWindow())
    {
        QRect frame = window->frameGeometry();
        const QMargins margins = window->frameMargins();
        if (!margins.isNull())
            frame = frame.marginsRemoved(margins);
        return CPosition(0, 0, CPosition(frame).width, CPosition(frame).height);
    }
    if (QQuickItem* quickItem = item())
        return CPosition(0, 0, toInt(quickItem->width(), false), toInt(quickItem->height(), false));
    return CPosition();
}

// Item geometry is real-valued and is cut to whole numbers, so an item at x 10.7 reports 10.
CPosition CQuickWindow::windowRect() const
{
    if (QQuickWindow* window = quickWindow())
        return CPosition(window->frameGeometry());
    if (QQuickItem* quickItem = item())
        return CPosition(toInt(quickItem->x(), false), toInt(quickItem->y(), false), toInt(quickItem->width(), false),
                         toInt(quickItem->height(), false));
    return CPosition();
}

void CQuickWindow::setWindowRect(const CPosition& requested)
{
    const CPosition position = requested.withinWidgetRange();
    if (QQuickWindow* window = quickWindow())
    {
        const CPosition outer = windowRect();
        const CPosition client = clientRect();
        // 64-bit arithmetic keeps extreme coordinates from overflowing before clampToInt() brings
        // them back. With an outer size of 816 x 639 and a client size of 800 x 600 the frame
        // takes 16 and 39; a request at (100, 100) then puts the client area at x 100 + 8 = 108
        // and y 100 + 39 - 8 = 131.
        const std::int64_t frameWidth = std::int64_t{outer.width} - client.width;
        const std::int64_t frameHeight = std::int64_t{outer.height} - client.height;
        const std::int64_t x = std::int64_t{position.left()} + frameWidth / 2;
        const std::int64_t y = std::int64_t{position.top()} + frameHeight - frameWidth / 2;
        noteRequestedRect(window, position);
        // A request smaller than the frame would go negative: width 10 less a frame of 16 is -6,
        // which becomes 0.
        const QSize size(std::max(0, clampToInt(position.width - frameWidth)),
                         std::max(0, clampToInt(position.height - frameHeight)));
        // A shown fixed-size window stays pinned to each size the program gives it.
        if (isFixedSizeWindow(window) && window->minimumSize() == window->maximumSize())
        {
            window->setMinimumSize(size);
            window->setMaximumSize(size);
        }
        // A native window exists here but reports no margins, so both frame differences are 0 and
        // size is the whole requested size.
        if (window->handle() != nullptr && window->frameMargins().isNull())
        {
            // Not framed yet: the frame's corner is placed (see CWidgetWindow::setWindowRect),
            // after the size, since a resize places the client area again.
            window->resize(size);
            window->setFramePosition(QPoint(position.left(), position.top()));
            return;
        }
        window->setPosition(clampToInt(x), clampToInt(y));
        window->resize(size);
        return;
    }
    if (QQuickItem* quickItem = item())
    {
        // Items have no frame, so the rectangle is applied as it is, in the parent item's
        // coordinates.
        quickItem->setPosition(QPointF(position.left(), position.top()));
        quickItem->setSize(QSizeF(position.width, position.height));
        refresh();
    }
}

void CQuickWindow::setMinimumSize(const CSize& size)
{
    QQuickWindow* window = quickWindow();
    if (window == nullptr)
        return;
    // Negative sizes count as 0, meaning no minimum in that direction.
    const QSize minimum(std::max(0, size.width), std::max(0, size.height));
    if (isFixedSizeWindow(window) && window->minimumSize() == window->maximumSize())
    {
        // Pinned: grown to the minimum and pinned there (see CWidgetWindow::setMinimumSize).
        const QSize grown = grownToMinimum(window->size(), minimum);
        // The maximum goes up first: growing from 300 to 400 the other way round would leave a
        // minimum of 400 above a maximum of 300 in between.
        window->setMaximumSize(grown);
        window->setMinimumSize(grown);
        window->resize(grown);
        return;
    }
    window->setMinimumSize(minimum);
}

// A window counts as enabled by its content item, the object setEnabled() switches. A window
// without one answers true, an unbound object false.
bool CQuickWindow::isEnabled() const
{
    if (QQuickWindow* window = quickWindow())
    {
        const QQuickItem* content = window->contentItem();
        return content == nullptr || content->isEnabled();
    }
    const QQuickItem* quickItem = item();
    return quickItem != nullptr && quickItem->isEnabled();
}

void CQuickWindow::setEnabled(bool enabled)
{
    QQuickItem* target = propertyTarget();
    if (target == nullptr)
        return;
    target->setEnabled(enabled);
    refresh();
    // The colour comes from stateFont(), so it is written again once the enabled state has
    // changed.
    applyTextColor();
}

bool CQuickWindow::hasFocus() const
{
    if (QQuickWindow* window = quickWindow())
        return window->isActive();
    const QQuickItem* quickItem = item();
    return quickItem != nullptr && quickItem->hasActiveFocus();
}

bool CQuickWindow::isTabStop() const
{
    const QQuickItem* quickItem = item();
    return quickItem != nullptr && quickItem->activeFocusOnTab();
}

void CQuickWindow::setTabStop(bool tabStop)
{
    if (QQuickItem* quickItem = item())
        quickItem->setActiveFocusOnTab(tabStop);
}

// For a window this is only a request to the windowing system, so hasFocus() may still answer
// false right afterwards. An item takes the focus within its focus scope, and gets active focus
// only if that scope has it.
void CQuickWindow::setFocus()
{
    if (QQuickWindow* window = quickWindow())
        window->requestActivate();
    else if (QQuickItem* quickItem = item())
        quickItem->setFocus(true, Qt::MouseFocusReason);
}

// Decided by the type of the bound object, not by its parent: a QQuickWindow placed inside another
// window still answers true.
bool CQuickWindow::isTopLevel() const
{
    return quickWindow() != nullptr;
}

IWindow* CQuickWindow::parentWindow(bool includeOwner) const
{
    if (QQuickWindow* window = quickWindow())
        return fromObject(window->parent(includeOwner ? QWindow::IncludeTransients : QWindow::ExcludeTransients));
    if (QQuickItem* quickItem = item())
    {
        QQuickItem* parent = quickItem->parentItem();
        QQuickWindow* window = quickItem->window();
        // An item placed directly in a window hangs under the content item, which is an internal
        // detail. The window itself is reported, matching setParentWindow(), which puts items
        // there.
        if (parent != nullptr && window != nullptr && parent == window->contentItem())
            return fromObject(window);
        return fromObject(parent);
    }
    return nullptr;
}

// A parent of another back end is ignored and the present parent stays. A null parent detaches: a
// window becomes top-level and an item leaves its scene.
void CQuickWindow::setParentWindow(IWindow* parent)
{
    if (parent != nullptr && parent->kind() != kind())
        return;
    if (QQuickWindow* window = quickWindow())
    {
        window->setParent(parent != nullptr ? qobject_cast<QQuickWindow*>(parent->object()) : nullptr);
        return;
    }
    QQuickItem* quickItem = item();
    if (quickItem == nullptr)
        return;
    QQuickItem* parentItem = nullptr;
    if (parent != nullptr)
    {
        if (auto* window = qobject_cast<QQuickWindow*>(parent->object()))
            parentItem = window->contentItem();
        else
            parentItem = quickWindowItemOf(parent);
    }
    quickItem->setParentItem(parentItem);
}

QCursor CQuickWindow::cursor() const
{
    if (QQuickWindow* window = quickWindow())
        return window->cursor();
    if (QQuickItem* quickItem = item())
        return quickItem->cursor();
    return QCursor();
}

void CQuickWindow::setCursor(const QCursor& cursor)
{
    if (QQuickWindow* window = quickWindow())
        window->setCursor(cursor);
    else if (QQuickItem* quickItem = item())
        quickItem->setCursor(cursor);
}

void CQuickWindow::unsetCursor()
{
    if (QQuickWindow* window = quickWindow())
        window->unsetCursor();
    else if (QQuickItem* quickItem = item())
        quickItem->unsetCursor();
}

bool CQuickWindow::isVisible() const
{
    if (QQuickWindow* window = quickWindow())
        return window->isVisible();
    const QQuickItem* quickItem = item();
    return quickItem != nullptr && quickItem->isVisible();
}

// An item's isVisible() is also false when an ancestor is hidden, so invisibility alone proves
// nothing; the mark left by showWindow() decides. A window needs no mark, and an unbound object
// answers false.
bool CQuickWindow::isHidden() const
{
    if (QQuickWindow* window = quickWindow())
        return !window->isVisible();
    const QQuickItem* quickItem = item();
    if (quickItem == nullptr || quickItem->isVisible())
        return false;
    const QVariant hidden = quickItem->property(kHiddenProperty);
    return hidden.isValid() && hidden.toBool();
}

bool CQuickWindow::isModal() const
{
    QQuickWindow* window = quickWindow();
    return window != nullptr && window->modality() != Qt::NonModal;
}

// An item has no activation of its own, so having active focus stands in for it.
bool CQuickWindow::isActiveWindow() const
{
    if (QQuickWindow* window = quickWindow())
        return window->isActive();
    return hasFocus();
}

bool CQuickWindow::isFullScreen() const
{
    QQuickWindow* window = quickWindow();
    return window != nullptr && (window->windowState() & Qt::WindowFullScreen) != 0;
}

CPosition CQuickWindow::nativeFrameRect() const
{
    // No desktop window manager to ask for the drawn frame.
    return windowRect();
}

CPoint CQuickWindow::mapFromGlobal(const CPoint& point) const
{
    if (QQuickWindow* window = quickWindow())
    {
        const QPoint mapped = window->mapFromGlobal(QPoint(point.x, point.y));
        return CPoint(mapped.x(), mapped.y());
    }
    // Items may sit at fractional positions or be scaled, so the mapping is done in reals and cut
    // afterwards.
    if (QQuickItem* quickItem = item())
        return truncated(quickItem->mapFromGlobal(QPointF(point.x, point.y)));
    return CPoint();
}

CPoint CQuickWindow::mapToGlobal(const CPoint& point) const
{
    if (QQuickWindow* window = quickWindow())
    {
        const QPoint mapped = window->mapToGlobal(QPoint(point.x, point.y));
        return CPoint(mapped.x(), mapped.y());
    }
    if (QQuickItem* quickItem = item())
        return truncated(quickItem->mapToGlobal(QPointF(point.x, point.y)));
    return CPoint();
}

// Qt Quick has no style sheets, so there is nothing to report.
CStringUtf8 CQuickWindow::styleSheet() const
{
    return CStringUtf8();
}

// A window looks for another window through parents and transient owners, but for an item only
// below its own content item; items in its dialogs are not found. An item is never the ancestor of
// a window, because the window fails the cast to an item.
bool CQuickWindow::isAncestorOf(const IWindow* window) const
{
    if (QQuickWindow* own = quickWindow())
    {
        if (QWindow* other = windowOf(window))
            return own->isAncestorOf(other, QWindow::IncludeTransients);
        QQuickItem* otherItem = quickWindowItemOf(window);
        const QQuickItem* content = own->contentItem();
        return otherItem != nullptr && content != nullptr && content->isAncestorOf(otherItem);
    }
    const QQuickItem* quickItem = item();
    QQuickItem* otherItem = quickWindowItemOf(window);
    return quickItem != nullptr && otherItem != nullptr && quickItem->isAncestorOf(otherItem);
}

bool CQuickWindow::close()
{
    QQuickWindow* window = quickWindow();
    return window != nullptr && window->close();
}

void CQuickWindow::update()
{
    refresh();
    if (QQuickWindow* window = quickWindow())
    {
        if (window->isVisible())
            window->requestUpdate();
    }
    else if (QQuickItem* quickItem = item())
    {
        // Qt warns when update() is called on an item that draws nothing itself, so the flag is
        // tested first.
        if (quickItem->isVisible() && (quickItem->flags() & QQuickItem::ItemHasContents) != 0)
            quickItem->update();
    }
}

void CQuickWindow::lockUpdates(bool) {}

// A window that is not exposed has nothing on the screen to fall back on, so the null picture is
// returned as it is.
QImage grabQuickWindow(QQuickWindow& window)
{
    QImage picture = window.grabWindow();
    // The software renderer on a platform without windowing (offscreen) grabs nothing itself; the
    // screen holds what it drew.
    if (picture.isNull() && window.isExposed())
    {
        if (QScreen* screen = window.screen())
            picture = screen->grabWindow(window.winId()).toImage();
    }
    return picture;
}

bool CQuickWindow::grab(CImage& image, const CPoint& offset)
{
    // Starts false outside the guarded block, so a block that ends early still answers false.
    bool grabbed = false;
    zad::base::callGuarded("CQuickWindow::grab", [&] {
        if (QQuickWindow* window = quickWindow())
        {
            const QImage picture = grabQuickWindow(*window);
            grabbed = !picture.isNull() && copyGrabbed(picture, image, offset);
        }
        else if (QQuickItem* quickItem = item())
        {
            grabbed = grabItem(quickItem, image, offset);
        }
    });
    return grabbed;
}

bool CQuickWindow::grabItem(QQuickItem* quickItem, CImage& image, const CPoint& offset)
{
    const double ratio = devicePixelRatio();
    // Left invalid unless in high DPI, which makes grabToImage() use the item's own size. In high
    // DPI a 100 x 50 item at ratio 2 asks for 200 x 100 pixels.
    QSize size;
    if (isHighDpi())
    {
        const CPosition rect = windowRect();
        size = QSize(toInt(rect.width * ratio, false), toInt(rect.height * ratio, false));
    }
    const QSharedPointer<QQuickItemGrabResult> result = quickItem->grabToImage(size);
    // Qt gives no result object when the grab cannot start, for instance for an item that is in no
    // window.
    if (result.isNull())
        return false;
    if (result->image().isNull())
    {
        bool ready = false;
        // The lambda refers to a local variable, so the connection has to be cut before this block
        // is left; the loop therefore breaks out and never returns.
        QObject::connect(result.data(), &QQuickItemGrabResult::ready, result.data(), [&ready] { ready = true; });
        // Event processing can delete the item, so the loop watches it through a guarded pointer
        // instead of trusting the raw one.
        const QPointer<QQuickItem> watched(quickItem);
        for (int round = 0; round < kGrabRounds && !ready && !watched.isNull(); ++round)
        {
            QCoreApplication::processEvents();
            // Tested again after the events so that a finished grab does not sleep another round.
            // The sleeps add up to 250 * 20 ms = 5 seconds at most; time spent handling events
            // comes on top.
            if (ready || watched.isNull())
                break;
            QThread::msleep(kGrabSleepMs);
        }
        QObject::disconnect(result.data(), &QQuickItemGrabResult::ready, result.data(), nullptr);
        // If the item went away the picture is refused, even when it had arrived.
        if (!ready || watched.isNull())
            return false;
    }
    QImage picture = result->image();
    if (picture.isNull())
        return false;
    if (ratio > picture.devicePixelRatio())
        picture.setDevicePixelRatio(ratio);
    else if (size.isValid())
        picture.setDevicePixelRatio(2 * ratio);
    return copyGrabbed(picture, image, offset);
}

void CQuickWindow::setWindowModality(bool windowModal, bool applicationModal)
{
    QQuickWindow* window = quickWindow();
    if (window == nullptr)
        return;
    // Application modality wins when both flags are set.
    if (applicationModal)
        window->setModality(Qt::ApplicationModal);
    else
        window->setModality(windowModal ? Qt::WindowModal : Qt::NonModal);
}

void CQuickWindow::invalidate()
{
    update();
}

CSize CQuickWindow::minimumSize() const
{
    if (QQuickWindow* window = quickWindow())
        return CSize(window->minimumWidth(), window->minimumHeight());
    return CSize();
}

void CQuickWindow::showWindow(bool show)
{
    // Returns when there is nothing to change. An item that is invisible only through its ancestor
    // is not hidden by isHidden(), so showing it stops here, while hiding it goes on and leaves
    // the mark.
    if (isHidden() != show)
        return;
    if (QQuickWindow* window = quickWindow())
    {
        if (show)
        {
            // Pinned at its final size, and over the program's other windows (see
            // CWidgetWindow::showWindow).
            if (isFixedSizeWindow(window))
            {
                // From here minimum equals maximum, the condition by which setWindowRect() and
                // setMinimumSize() recognise a pinned window. Before it is first shown the two may
                // differ and ordinary sizing applies.
                window->setMinimumSize(window->size());
                window->setMaximumSize(window->size());
            }
            window->show();
            if (programStacksWindows())
                window->raise();
        }
        else
            window->hide();
        return;
    }
    QQuickItem* quickItem = item();
    if (quickItem == nullptr)
        return;
    quickItem->setVisible(show);
    // An invalid QVariant removes a dynamic property, so a shown item carries no mark at all.
    quickItem->setProperty(kHiddenProperty, show ? QVariant() : QVariant(true));
}

void CQuickWindow::applyFont(const QFont& font)
{
    if (QQuickItem* target = propertyTarget())
        target->setProperty(kFontProperty, font);
}

void CQuickWindow::applyText() {}

// Runs on creation of a look and after each setEnabled(), writing all four channels, alpha
// included.
void CQuickWindow::applyTextColor()
{
    QQuickItem* target = propertyTarget();
    if (target == nullptr)
        return;
    const QColor& colour = stateFont().color();
    target->setProperty(kColorProperty, QColor(colour.red(), colour.green(), colour.blue(), colour.alpha()));
}

// Empty at this level; a derived class can override it to redraw. setWindowRect(), setEnabled()
// and update() call it after or before their own work.
void CQuickWindow::refresh() {}

void CQuickWindow::lower()
{
    if (QQuickWindow* window = quickWindow())
    {
        window->lower();
        return;
    }
    QQuickItem* quickItem = item();
    QQuickItem* parent = quickItem != nullptr ? quickItem->parentItem() : nullptr;
    if (parent == nullptr)
        return;
    // Among siblings of equal z the child order is the stacking order, first at the bottom:
    // lowering C in A, B, C gives C, A, B. An item already first is left alone, since it cannot be
    // stacked against itself.
    const QList<QQuickItem*> children = parent->childItems();
    if (!children.isEmpty() && children.first() != quickItem)
        quickItem->stackBefore(children.first());
}

void CQuickWindow::raise()
{
    if (QQuickWindow* window = quickWindow())
    {
        window->raise();
        return;
    }
    QQuickItem* quickItem = item();
    QQuickItem* parent = quickItem != nullptr ? quickItem->parentItem() : nullptr;
    if (parent == nullptr)
        return;
    // The last child is on top, so raising A in A, B, C gives B, C, A. Siblings with a higher z
    // still cover it.
    const QList<QQuickItem*> children = parent->childItems();
    if (!children.isEmpty() && children.last() != quickItem)
        quickItem->stackAfter(children.last());
}

void CQuickWindow::stackUnder(IWindow* window)
{
    if (window == nullptr || window->kind() != kind() || window->isTopLevel() != isTopLevel())
        return;
    if (QQuickWindow* own = quickWindow())
    {
        QWindow* other = windowOf(window);
        if (other == nullptr)
            return;
        // The order matters: this window is raised first and the other over it, which leaves this
        // one directly beneath. Both end up above the program's other windows.
        own->raise();
        other->raise();
        return;
    }
    QQuickItem* quickItem = item();
    QQuickItem* other = quickWindowItemOf(window);
    // Qt stacks only siblings against each other, so this takes effect when both items share a
    // parent; unlike the window case, the other item does not move.
    if (quickItem != nullptr && other != nullptr && quickItem != other)
        quickItem->stackBefore(other);
}

}  // namespace Poker::scl
