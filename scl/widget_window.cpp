#include "scl/widget_window.h"

#include <algorithm>
#include <vector>

#include <QByteArray>
#include <QCursor>
#include <QEasingCurve>
#include <QFont>
#include <QGuiApplication>
#include <QMetaType>
#include <QPixmap>
#include <QPoint>
#include <QRegion>
#include <QScroller>
#include <QSize>
#include <QScrollerProperties>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <QWindow>

#include "base/logging/call_guarded.h"
#include "config/qt_text.h"
#include "scl/colour_word.h"
#include "scl/fixed_size_window.h"
#include "scl/form_native_geometry.h"
#include "scl/image.h"
#include "scl/int_clamp.h"
#include "scl/window_stacking.h"
#include "utils/css_color.h"

// The resource bundle's initialiser lives in the global namespace.
static void initControlLibraryResources()
{
    Q_INIT_RESOURCE(control_library);
}

namespace Poker::scl
{

namespace
{

using zad::base::CStringUtf8;

using Poker::common::fromQString;

using Poker::common::toQString;

bool isStyleSpace(char c)
{
    return c == '\t' || c == '\n' || c == '\v' || c == '\r' || c == ' ';
}

// Owner chains are short; the bound only guards against one that loops.
constexpr int kMaxOwnedSteps = 4096;

// Where a widget window keeps its Qt Quick owner until it is shown (form.cpp).
const char kWidgetWindowOwnerWindowProperty[] = "ownerWindow";

// The native window whose frame is the widget's own: a top-level's. A control made native (one
// lifted over a web page, and Qt then makes its siblings native too) keeps its place in its
// parent's geometry; its native window's frame lags behind while it is hidden.
const QWindow* nativeTopLevel(const QWidget* w)
{
    return w->isWindow() ? w->windowHandle() : nullptr;
}

}  // namespace

CWidgetWindow::CWidgetWindow() = default;

CWidgetWindow::CWidgetWindow(QObject* object, bool owns) : IWindow(object, owns) {}

CWidgetWindow::~CWidgetWindow() = default;

QWidget* CWidgetWindow::widget() const
{
    QObject* bound = object();
    return bound != nullptr && bound->isWidgetType() ? static_cast<QWidget*>(bound) : nullptr;
}

void CWidgetWindow::getText(CStringUtf8& out) const
{
    if (QWidget* w = widget())
        out = fromQString(w->windowTitle());
    else
        out = CStringUtf8();
}

void CWidgetWindow::setText(const CStringUtf8& text)
{
    QWidget* w = widget();
    if (w == nullptr)
        return;
    CStringUtf8 shown;
    displayText(shown, text);
    w->setWindowTitle(toQString(shown));
}

CPosition CWidgetWindow::clientRect() const
{
    QWidget* w = widget();
    if (w == nullptr)
        return CPosition();
    if (const QWindow* handle = nativeTopLevel(w))
    {
        QRect frame = handle->frameGeometry();
        if (!frame.isEmpty())
        {
            const QMargins margins = handle->frameMargins();
            if (!margins.isNull())
                frame = frame.marginsRemoved(margins);
            return CPosition(0, 0, CPosition(frame).width, CPosition(frame).height);
        }
    }
    return CPosition(w->rect());
}

CPosition CWidgetWindow::windowRect() const
{
    QWidget* w = widget();
    if (w == nullptr)
        return CPosition();
    if (const QWindow* handle = nativeTopLevel(w))
    {
        const QRect frame = handle->frameGeometry();
        if (!frame.isEmpty())
            return CPosition(frame);
    }
    // Qt answers the frame of a top-level widget that has no window yet one pixel short on
    // each side; such a widget has no frame yet, and its geometry is the whole of it.
    if (w->isWindow() && w->windowHandle() == nullptr)
        return CPosition(w->geometry());
    return CPosition(w->frameGeometry());
}

void CWidgetWindow::setWindowRect(const CPosition& requested)
{
    QWidget* w = widget();
    if (w == nullptr)
        return;
    const CPosition position = requested.withinWidgetRange();
    const CPosition outer = windowRect();
    const CPosition client = clientRect();
    const std::int64_t frameWidth = std::int64_t{outer.width} - client.width;
    const std::int64_t frameHeight = std::int64_t{outer.height} - client.height;
    if (w->isWindow())
        noteRequestedRect(w, position);
    const QSize size(std::max(0, clampToInt(position.width - frameWidth)),
                     std::max(0, clampToInt(position.height - frameHeight)));
    // A shown fixed-size window stays pinned to each size the program gives it.
    const bool pinned = w->isWindow() && isFixedSizeWindow(w) && w->minimumSize() == w->maximumSize();
    QWindow* handle = w->isWindow() ? w->windowHandle() : nullptr;
    if (handle != nullptr && handle->frameMargins().isNull())
    {
        // A native window whose frame is not known yet (just made or just shown, before the
        // window manager has framed it): a move would place its client area at the frame's
        // corner, and the title bar would stand above the place asked. Its frame is placed
        // instead, which the window manager honours (north-west gravity); the size goes first,
        // since a resize places the client area again.
        if (pinned)
            w->setFixedSize(size);
        else
            w->resize(size);
        handle->setFramePosition(QPoint(position.left(), position.top()));
        return;
    }
    w->move(position.left(), position.top());
    if (pinned)
        w->setFixedSize(size);
    else
        w->resize(clampToInt(position.width - frameWidth), clampToInt(position.height - frameHeight));
}

void CWidgetWindow::setMinimumSize(const CSize& size)
{
    // A folded section takes its height off the minimum, which may go below 0: no minimum then.
    QWidget* w = widget();
    if (w == nullptr)
        return;
    const QSize minimum(std::max(0, size.width), std::max(0, size.height));
    if (w->isWindow() && isFixedSizeWindow(w) && w->minimumSize() == w->maximumSize())
    {
        // Pinned: the window grows to the minimum (a box sized to its text after it was shown)
        // and stays pinned at the size it reaches.
        w->setFixedSize(grownToMinimum(w->size(), minimum));
        return;
    }
    w->setMinimumSize(minimum);
}

bool CWidgetWindow::isEnabled() const
{
    QWidget* w = widget();
    return w != nullptr && w->isEnabled();
}

void CWidgetWindow::setEnabled(bool enabled)
{
    if (QWidget* w = widget())
        w->setEnabled(enabled);
}

bool CWidgetWindow::hasFocus() const
{
    QWidget* w = widget();
    return w != nullptr && w->hasFocus();
}

bool CWidgetWindow::isTabStop() const
{
    QWidget* w = widget();
    return w != nullptr && (w->focusPolicy() & Qt::TabFocus) != 0;
}

void CWidgetWindow::setTabStop(bool tabStop)
{
    QWidget* w = widget();
    if (w == nullptr)
        return;
    const int policy = w->focusPolicy();
    const int changed = tabStop ? (policy | Qt::TabFocus) : (policy & ~Qt::TabFocus);
    w->setFocusPolicy(static_cast<Qt::FocusPolicy>(changed));
}

void CWidgetWindow::setFocus()
{
    if (QWidget* w = widget())
        w->setFocus(Qt::MouseFocusReason);
}

bool CWidgetWindow::isTopLevel() const
{
    QWidget* w = widget();
    return w != nullptr && w->isWindow();
}

IWindow* CWidgetWindow::parentWindow(bool includeOwner) const
{
    QWidget* w = widget();
    if (w == nullptr || (!includeOwner && w->isWindow()))
        return nullptr;
    if (QWidget* parent = w->parentWidget(); parent != nullptr || !w->isWindow())
        return fromObject(parent);
    // A window owned by a Qt Quick window (a box over a table) has no parent widget: its owner
    // waits in "ownerWindow" until the first show, and is its transient parent from then on.
    const QVariant owner = w->property(kWidgetWindowOwnerWindowProperty);
    if (owner.isValid())
        return fromObject(owner.value<QWindow*>());
    const QWindow* handle = w->windowHandle();
    return handle != nullptr ? fromObject(handle->transientParent()) : nullptr;
}

void CWidgetWindow::setParentWindow(IWindow* parent)
{
    QWidget* w = widget();
    if (w == nullptr)
        return;
    QWidget* parentWidget = nullptr;
    if (parent != nullptr && parent->kind() == WindowKindWidgets)
        parentWidget = qobject_cast<QWidget*>(parent->object());
    w->setParent(parentWidget, w->windowFlags());
}

QCursor CWidgetWindow::cursor() const
{
    QWidget* w = widget();
    return w != nullptr ? w->cursor() : QCursor();
}

void CWidgetWindow::setCursor(const QCursor& cursor)
{
    if (QWidget* w = widget())
        w->setCursor(cursor);
}

void CWidgetWindow::unsetCursor()
{
    if (QWidget* w = widget())
        w->unsetCursor();
}

bool CWidgetWindow::isVisible() const
{
    QWidget* w = widget();
    if (w == nullptr)
        return false;
    return w->isWindow() ? w->isVisible() : !w->isHidden();
}

bool CWidgetWindow::isHidden() const
{
    QWidget* w = widget();
    return w == nullptr || w->isHidden();
}

bool CWidgetWindow::isModal() const
{
    QWidget* w = widget();
    return w != nullptr && w->windowModality() != Qt::NonModal;
}

bool CWidgetWindow::isActiveWindow() const
{
    QWidget* w = widget();
    return w != nullptr && w->isActiveWindow();
}

bool CWidgetWindow::isFullScreen() const
{
    QWidget* w = widget();
    return w != nullptr && (w->windowState() & Qt::WindowFullScreen) != 0;
}

CPosition CWidgetWindow::nativeFrameRect() const
{
    return windowRect();
}

CPoint CWidgetWindow::mapFromGlobal(const CPoint& point) const
{
    QWidget* w = widget();
    if (w == nullptr)
        return CPoint();
    const QPoint mapped = w->mapFromGlobal(QPoint(point.x, point.y));
    return CPoint(mapped.x(), mapped.y());
}

CPoint CWidgetWindow::mapToGlobal(const CPoint& point) const
{
    QWidget* w = widget();
    if (w == nullptr)
        return CPoint();
    const QPoint mapped = w->mapToGlobal(QPoint(point.x, point.y));
    return CPoint(mapped.x(), mapped.y());
}

CStringUtf8 CWidgetWindow::styleSheet() const
{
    return buildStyleSheet();
}

bool CWidgetWindow::isAncestorOf(const IWindow* window) const
{
    QWidget* w = widget();
    if (w == nullptr || window == nullptr)
        return false;
    const QObject* other = window->object();
    if (other == nullptr || !other->isWidgetType())
        return false;
    return w->isAncestorOf(static_cast<const QWidget*>(other));
}

bool CWidgetWindow::close()
{
    QWidget* w = widget();
    return w != nullptr && w->close();
}

void CWidgetWindow::update()
{
    QWidget* w = widget();
    if (w != nullptr && w->updatesEnabled() && w->isVisible())
        w->update();
}

void CWidgetWindow::lockUpdates(bool lock)
{
    QWidget* w = widget();
    if (w != nullptr && lock == w->updatesEnabled())
        w->setUpdatesEnabled(!lock);
}

bool CWidgetWindow::grab(CImage& image, const CPoint& offset)
{
    QWidget* w = widget();
    if (w == nullptr)
        return false;
    bool grabbed = false;
    zad::base::callGuarded("CWidgetWindow::grab", [&] {
        if (image.isNull())
        {
            const CPosition outer = windowRect();
            image = CImage(outer.width, outer.height);
        }
        QPixmap& canvas = image.canvas();
        if (canvas.isNull())
            return;
        w->render(&canvas, QPoint(offset.x, offset.y), QRegion(),
                  QWidget::DrawWindowBackground | QWidget::DrawChildren);
        grabbed = true;
    });
    return grabbed;
}

void CWidgetWindow::setWindowModality(bool windowModal, bool applicationModal)
{
    QWidget* w = widget();
    if (w == nullptr)
        return;
    if (applicationModal)
        w->setWindowModality(Qt::ApplicationModal);
    else
        w->setWindowModality(windowModal ? Qt::WindowModal : Qt::NonModal);
}

void CWidgetWindow::invalidate()
{
    update();
}

CSize CWidgetWindow::minimumSize() const
{
    QWidget* w = widget();
    if (w == nullptr)
        return CSize();
    return CSize(w->minimumWidth(), w->minimumHeight());
}

void CWidgetWindow::showWindow(bool show)
{
    QWidget* w = widget();
    if (w == nullptr)
        return;
    if (show && w->isHidden())
    {
        // A fixed-size window's size is final once it is shown: pinned for the window manager.
        if (w->isWindow() && isFixedSizeWindow(w))
            w->setFixedSize(w->size());
        w->show();
        // Without a window manager nothing restacks a window that is mapped: one made before
        // others would open under them. A window shown now stands over the program's others, as
        // a window manager would put it.
        if (w->isWindow() && programStacksWindows())
            w->raise();
    }
    else if (!show && !w->isHidden())
        w->hide();
}

void CWidgetWindow::applyFont(const QFont& font)
{
    if (QWidget* w = widget())
        w->setFont(font);
}

void CWidgetWindow::applyText() {}

void CWidgetWindow::applyTextColor()
{
    applyStyleSheet();
}

void CWidgetWindow::refresh()
{
    invalidate();
}

void CWidgetWindow::lower()
{
    if (QWidget* w = widget())
        w->lower();
}

void CWidgetWindow::raise()
{
    if (QWidget* w = widget())
        w->raise();
}

void CWidgetWindow::stackUnder(IWindow* window)
{
    QWidget* w = widget();
    if (w == nullptr || window == nullptr || window->kind() != kind())
        return;
    if (auto* other = qobject_cast<QWidget*>(window->object()))
        w->stackUnder(other);
}

void CWidgetWindow::setObject(QObject* object, std::int32_t id)
{
    IWindow::setObject(object, id);
    if (object != nullptr)
        applyStyleSheet();
}

CStringUtf8 CWidgetWindow::buildStyleSheet() const
{
    QWidget* w = widget();
    if (w == nullptr)
        return CStringUtf8();
    const CFontDescription& font = stateFont();
    CStringUtf8 sheet("*#");
    sheet += fromQString(w->objectName());
    sheet += " { color: ";
    sheet += utils::cssColor(colourWord(font.color()), true);
    sheet += ";";
    return sheet;
}

void CWidgetWindow::applyStyleSheet()
{
    QWidget* w = widget();
    if (w == nullptr)
        return;
    const CStringUtf8 built = buildStyleSheet();
    const char* begin = built.begin();
    const char* end = built.end();
    while (begin != end && isStyleSpace(*begin))
        ++begin;
    while (end != begin && isStyleSpace(*(end - 1)))
        --end;
    if (begin == end)
        return;
    QByteArray sheet(begin, static_cast<int>(end - begin));
    if (sheet.contains('{') && !sheet.endsWith('}'))
        sheet += " }";
    const QString text = QString::fromUtf8(sheet);
    // Qt re-polishes the widget (and its children) on every call, even for the same sheet.
    if (text != w->styleSheet())
        w->setStyleSheet(text);
}

// ---------------------------------------------------------------------------------------------
// Free operations

int overshootPolicyTypeId()
{
    static const int id = qRegisterMetaType<QScrollerProperties::OvershootPolicy>("QScrollerProperties::OvershootPolicy");
    return id;
}

void setupKineticScrolling(QObject* target, bool touch, std::int32_t overshootMode)
{
    if (target == nullptr)
        return;
    QScroller::grabGesture(target, touch ? QScroller::TouchGesture : QScroller::LeftMouseButtonGesture);
    QScroller* scroller = QScroller::scroller(target);
    if (scroller == nullptr)
        return;
    QScrollerProperties properties = scroller->scrollerProperties();
    const double overshoot = overshootMode == 2 ? 0.33 : 0.0;
    properties.setScrollMetric(QScrollerProperties::AxisLockThreshold, 0.66);
    properties.setScrollMetric(QScrollerProperties::ScrollingCurve, QEasingCurve(QEasingCurve::OutExpo));
    properties.setScrollMetric(QScrollerProperties::DecelerationFactor, 0.05);
    properties.setScrollMetric(QScrollerProperties::MaximumVelocity, 0.635);
    properties.setScrollMetric(QScrollerProperties::OvershootDragResistanceFactor, 0.33);
    properties.setScrollMetric(QScrollerProperties::OvershootDragDistanceFactor, overshoot);
    properties.setScrollMetric(QScrollerProperties::OvershootScrollDistanceFactor, overshoot);
    properties.setScrollMetric(QScrollerProperties::SnapPositionRatio, 0.93);
    properties.setScrollMetric(QScrollerProperties::DragStartDistance, 0.001);
    properties.setScrollMetric(QScrollerProperties::MaximumClickThroughVelocity, 0);
    properties.setScrollMetric(QScrollerProperties::MinimumVelocity, 0.0);
    properties.setScrollMetric(QScrollerProperties::MousePressEventDelay, 0.0);
    const QScrollerProperties::OvershootPolicy policy = QScrollerProperties::OvershootAlwaysOn;
    properties.setScrollMetric(QScrollerProperties::VerticalOvershootPolicy,
                               QVariant(overshootPolicyTypeId(), &policy));
    scroller->setScrollerProperties(properties);
}

int registerControlLibraryResources()
{
    initControlLibraryResources();
    return 1;
}

QWindow* findLastOwnedWindow(QWindow* owner)
{
    QWindow* current = owner;
    if (current == nullptr)
        return nullptr;
    // Each step moves one window down the chain; a window that owns itself or a loop ends it.
    for (int step = 0; step < kMaxOwnedSteps; ++step)
    {
        QWindow* next = nullptr;
        for (QWindow* window : QGuiApplication::topLevelWindows())
        {
            if (window != current && window != owner && window->transientParent() == current)
            {
                next = window;
                break;
            }
        }
        if (next == nullptr)
            break;
        current = next;
    }
    return current;
}

void raiseOwnedWindows(QWindow* owner)
{
    if (owner == nullptr)
        return;
    // Breadth first from the owner: each round raises the windows the last round's windows own.
    // The rounds are bounded, so a chain that loops ends.
    std::vector<QWindow*> level{owner};
    std::vector<QWindow*> seen{owner};
    for (int step = 0; step < kMaxOwnedSteps && !level.empty(); ++step)
    {
        std::vector<QWindow*> next;
        for (QWindow* window : QGuiApplication::topLevelWindows())
        {
            if (!window->isVisible() || std::find(seen.begin(), seen.end(), window) != seen.end())
                continue;
            if (std::find(level.begin(), level.end(), window->transientParent()) != level.end())
            {
                next.push_back(window);
                seen.push_back(window);
            }
        }
        for (QWindow* window : next)
            window->raise();
        level = std::move(next);
    }
}

}  // namespace Poker::scl
