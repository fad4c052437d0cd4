/*
 * Runs a form of the Qt Quick back end, either as a window of its own or as a child panel, which
 * is an item inside another form. A child panel that does not fit its parent is moved into a
 * Flickable held in m_flickable; from then on the view carries the position and the form's item
 * carries the full size, and the geometry and parent look-ups here take account of that. A modal
 * run blocks in runModal on a local event loop that endModal or the destructor ends through
 * m_modalRun.
 */
#include "scl/quick_form.h"

#include <QByteArray>
#include <QColor>
#include <QDebug>
#include <QEventLoop>
#include <QPointF>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QVariant>
#include <QWidget>
#include <QWindow>

#include <cmath>

#include "scl/int_clamp.h"
#include "scl/qt_quick_control.h"
#include "scl/qt_quick_form_event_watcher.h"
#include "scl/quick_context_menu.h"
#include "scl/scene_graph.h"
#include "scl/static.h"
#include "scl/translucency.h"

namespace Poker::scl
{

namespace
{

// The scroll view of every scrolled panel; dropped only when it does not compile.
QQmlComponent* g_scrollViewComponent = nullptr;
QString g_scrollViewSourceOverride;

// Item descents are bounded: a QML tree is never this deep.
constexpr int kMaxItemDepth = 256;

// NaN and infinities become 0, a fraction is cut towards zero (-3.7 gives -3), and clampToInt
// handles what does not fit an int.
std::int32_t toIntTruncated(double value)
{
    if (!std::isfinite(value))
        return 0;
    return clampToInt(std::trunc(value));
}

void dropComponent()
{
    // Deletion is put off to the event loop, while the pointer is cleared at once so that the next
    // check builds a new component.
    if (g_scrollViewComponent != nullptr)
        g_scrollViewComponent->deleteLater();
    g_scrollViewComponent = nullptr;
}

}  // namespace

// A run of runModal: its own loop and result, and whether the form went during it.
struct CQuickModalRun
{
    QEventLoop loop;
    std::int32_t result = 0;
    bool formGone = false;
};

CQuickForm::CQuickForm() = default;

CQuickForm::~CQuickForm()
{
    // A form deleted during its modal run ends the run; the run touches nothing of it after.
    if (m_modalRun != nullptr)
    {
        m_modalRun->formGone = true;
        m_modalRun->loop.exit(0);
    }
    destroyWindow();
}

QString CQuickForm::scrollViewSource(bool horizontal, bool vertical)
{
    if (!g_scrollViewSourceOverride.isEmpty())
        return g_scrollViewSourceOverride;
    const QString on = QStringLiteral("policy: ScrollBar.AlwaysOn; interactive: true");
    const QString off = QStringLiteral("policy: ScrollBar.AlwaysOff");
    // The two-argument arg call fills %1 and %2 in a single pass. For a panel that is only too
    // wide, the horizontal bar is always on and the vertical one always off.
    return QStringLiteral("import QtQuick 2.12\n"
                          "import QtQuick.Controls 2.12\n"
                          "Flickable {\n"
                          "    objectName: \"scrollView\"; clip: true; pressDelay: 0\n"
                          "    ScrollBar.horizontal: ScrollBar {\n"
                          "        %1\n"
                          "    }\n"
                          "    ScrollBar.vertical: ScrollBar {\n"
                          "        %2\n"
                          "    }\n"
                          "}")
        .arg(horizontal ? on : off, vertical ? on : off);
}

void CQuickForm::setScrollViewSourceOverride(const QString& source)
{
    g_scrollViewSourceOverride = source;
    dropComponent();
}

QQuickItem* CQuickForm::formItem() const
{
    return item();
}

CPosition CQuickForm::formRect() const
{
    // In a scroll view the form's own item sits at 0, 0 of the content, so the visible rectangle
    // has to come from the view.
    if (const QQuickItem* view = m_flickable.data())
        return CPosition(toIntTruncated(view->x()), toIntTruncated(view->y()), toIntTruncated(view->width()),
                         toIntTruncated(view->height()));
    return windowRect();
}

QObject* CQuickForm::scrollHost() const
{
    return m_flickable.data();
}

void CQuickForm::dropScrollView(bool restoreItem)
{
    QQuickItem* view = m_flickable.data();
    // Cleared before the item is moved, so that code reached from the steps below, such as
    // parentWindow or setWindowRect, no longer goes through a view that is on its way out.
    m_flickable.clear();
    if (view == nullptr)
        return;
    if (QQuickItem* own = formItem())
    {
        if (restoreItem)
        {
            // The item takes over the view's parent, place and visibility, and so appears where
            // the view stood. This has to happen before the view is deleted.
            own->setParentItem(view->parentItem());
            own->setPosition(view->position());
            own->setVisible(view->isVisible());
        }
        else
        {
            // Back to the item its object belongs to, so that it is not deleted with the view.
            own->setParentItem(qobject_cast<QQuickItem*>(own->parent()));
        }
    }
    delete view;
}

void CQuickForm::checkForScrollable(bool showScrollBars)
{
    (void)showScrollBars;
    // Only panels inside another form scroll; a form with its own window is left alone.
    if (!isChildPanel())
        return;
    IWindow* parent = parentWindow(true);
    QQuickItem* own = formItem();
    if (parent == nullptr || own == nullptr)
        return;
    CPosition rect = windowRect();
    if (const QQuickItem* view = m_flickable.data())
    {
        // While a view exists, only the position comes from it. The size stays that of the form's
        // item, which is the full size the test below needs.
        rect.x = toIntTruncated(view->x());
        rect.y = toIntTruncated(view->y());
    }
    const CPosition client = parent->clientRect();
    const std::int64_t right = std::int64_t{rect.x} + rect.width;
    const std::int64_t bottom = std::int64_t{rect.y} + rect.height;
    // A panel fits when it ends no more than 2 pixels past the client area, and one that starts at
    // or beyond the right or bottom edge counts as fitting too. In a client 800 wide, a panel at x
    // 10 fits with a width of 792 (802 against 802) and overflows with 793. The sums are in 64
    // bits so that large coordinates cannot overflow. Past this test the position lies inside the
    // client area, so the view's size comes out positive.
    const bool fits = rect.x >= client.width || rect.y >= client.height ||
                      (std::int64_t{client.width} + 2 >= right && std::int64_t{client.height} + 2 >= bottom);
    if (fits)
    {
        dropScrollView(true);
        return;
    }
    if (!m_flickable.isNull())
        return;
    if (g_scrollViewComponent == nullptr)
    {
        const QString source = scrollViewSource(client.width < right, client.height < bottom);
        g_scrollViewComponent = new QQmlComponent(QtQuickControl::engine());
        g_scrollViewComponent->setData(source.toUtf8(), QUrl());
        if (g_scrollViewComponent->status() != QQmlComponent::Ready)
        {
            qDebug().noquote() << "CQuickForm::checkForScrollable failed: " + g_scrollViewComponent->errorString();
            // Dropping the broken component makes the next check compile again instead of creating
            // from it.
            dropComponent();
            return;
        }
    }
    // The result may be null or an object that is no item; deleting a null pointer does nothing,
    // so one branch covers both.
    QObject* created = g_scrollViewComponent->create();
    auto* view = qobject_cast<QQuickItem*>(created);
    if (view == nullptr)
    {
        delete created;
        return;
    }
    // Keeps the QML garbage collector from deleting the view, which dropScrollView deletes itself.
    QQmlEngine::setObjectOwnership(view, QQmlEngine::CppOwnership);
    m_flickable = view;
    view->setParentItem(own->parentItem());
    view->setClip(true);
    // The view covers what is left of the client area, while the content keeps the panel's full
    // size. A panel 900 wide at x 100 in a client 800 wide gets a view of 700 and scrolls over the
    // remaining 200.
    view->setSize(QSizeF(std::int64_t{client.width} - rect.x, std::int64_t{client.height} - rect.y));
    view->setPosition(own->position());
    view->setZ(own->z());
    // Scrolled children of a Flickable belong under its content item. The form's item has not
    // moved yet, so giving up here needs nothing put back.
    auto* content = view->property("contentItem").value<QQuickItem*>();
    if (content == nullptr)
    {
        m_flickable.clear();
        delete view;
        return;
    }
    own->setParentItem(content);
    // Follows the view's setPosition above, which needed the item's old position.
    own->setPosition(QPointF(0, 0));
    view->setProperty("contentWidth", rect.width);
    view->setProperty("contentHeight", rect.height);
    if (!isHidden())
    {
        view->setVisible(true);
        own->setVisible(true);
    }
}

void CQuickForm::onClose(std::int32_t result)
{
    IForm::onClose(result);
    dropScrollView(false);
}

void CQuickForm::destroyWindow()
{
    // The view goes first, so that the form's item is back under its own parent before the base
    // destroys it.
    dropScrollView(false);
    CFormImpl<CQuickWindow>::destroyWindow();
}

bool CQuickForm::onContextMenu(const CPoint& globalPos, const CPoint& pos, bool byMouse)
{
    // The focused window is the starting point for pointer requests as well: without an enabled
    // one in this form, no menu is shown.
    IWindow* target = IWindow::focusedWindow();
    if (target == nullptr || !target->isEnabled() || target->rootWindow(false) != this)
        return false;
    if (byMouse)
    {
        // windowRect is relative to the parent, so the pointer is mapped there before comparing.
        // The right and bottom edges lie outside: a control at x 10 with a width of 20 takes 10 to
        // 29.
        const IWindow* targetParent = target->parentWindow(false);
        const CPoint inParent = targetParent != nullptr ? targetParent->mapFromGlobal(globalPos) : globalPos;
        const CPosition targetRect = target->windowRect();
        const bool inside = inParent.x >= targetRect.x && inParent.y >= targetRect.y &&
                            std::int64_t{inParent.x} < std::int64_t{targetRect.x} + targetRect.width &&
                            std::int64_t{inParent.y} < std::int64_t{targetRect.y} + targetRect.height;
        if (!inside)
        {
            // The window under the pointer: the deepest item bound to a window.
            QQuickItem* current = nullptr;
            if (QQuickWindow* window = quickWindow())
                current = window->contentItem();
            else
                current = formItem();
            QPointF point(pos.x, pos.y);
            IWindow* candidate = nullptr;
            for (int depth = 0; current != nullptr && depth < kMaxItemDepth; ++depth)
            {
                // Each step goes one item deeper and maps the point into that child, as childAt
                // expects the coordinates of the item it is called on. The walk stops at the first
                // child that is not bound to a window, and the last one that was bound becomes the
                // target.
                QQuickItem* child = current->childAt(point.x(), point.y());
                IWindow* bound = child != nullptr ? IWindow::fromObject(child) : nullptr;
                if (bound == nullptr)
                    break;
                point = current->mapToItem(child, point);
                candidate = bound;
                current = child;
            }
            // A pointer over a disabled control gives no menu; it does not fall back to the
            // focused one.
            if (candidate == nullptr || !candidate->isEnabled())
                return false;
            target = candidate;
        }
    }
    auto* menuTarget = dynamic_cast<IQuickContextMenu*>(target);
    if (menuTarget == nullptr)
        return false;
    return menuTarget->showContextMenu(globalPos, target->mapFromGlobal(globalPos));
}

// Works out two things from the parent: the item a child panel goes under and the window that owns
// a top-level form. A parent that is a plain control or a valid child panel takes a new panel
// directly under its item, whereas a top-level form moves up to the root window. The parent's
// object may be a Quick window, a Quick item or a widget, and each gives its owner window in its
// own way.
QObject* CQuickForm::createWindow(IWindow* parent)
{
    QQuickItem* parentItem = nullptr;
    QWindow* ownerWindow = nullptr;
    if (parent != nullptr)
    {
        const IForm* parentForm = IForm::fromWindow(parent);
        if (parentForm == nullptr || (parent->isValid() && parentForm->isChildPanel()))
        {
            if (isChildPanel())
                parentItem = qobject_cast<QQuickItem*>(parent->object());
            else if (IWindow* root = parent->rootWindow(true))
                parent = root;
        }
        QObject* parentObject = parent->object();
        if (auto* window = qobject_cast<QQuickWindow*>(parentObject))
        {
            ownerWindow = window;
            if (parentItem == nullptr)
                parentItem = window->contentItem();
        }
        else if (auto* item = qobject_cast<QQuickItem*>(parentObject))
        {
            ownerWindow = item->window();
            if (parentItem == nullptr && item->window() != nullptr)
                parentItem = item->window()->contentItem();
        }
        else if (auto* widget = qobject_cast<QWidget*>(parentObject))
        {
            // The handle is null while the widget's top-level window has no native window; the
            // form then gets no transient parent.
            ownerWindow = widget->window()->windowHandle();
        }
    }
    if (isChildPanel())
        return new QtCustomQuickItem(this, parentItem);
    // Qt accepts a choice of scene graph back end only before the first QQuickWindow is
    // constructed, so this has to stay ahead of the next line.
    chooseSceneGraphBackend();
    auto* window = new QQuickWindow();
    QWindow* screenOwner = ownerWindow;
    if (ownerWindow != nullptr)
        window->setTransientParent(ownerWindow);
    else if (parentItem != nullptr)
        screenOwner = parentItem->window();
    setOwnerScreen(window, screenOwner);
    window->setFlags(Qt::WindowFlags(isDialog() ? kDialogFlags : kTopLevelFlags));
    return window;
}

QtFormEventWatcherBase* CQuickForm::createEventWatcher()
{
    return new QtQuickFormEventWatcher(this);
}

// Shows the form and blocks until endModal or the destructor leaves the loop. The run lives on
// this stack frame and m_modalRun points to it, while an outer run of the same form is remembered
// and put back afterwards. The result is read from the run and not from the form, which may be
// gone by then. Without a window the result is 0.
std::int32_t CQuickForm::runModal(IForm* owner, bool raiseAboveOwner)
{
    IForm* lifted = liftOwner(owner);
    if (!isValid())
        createDialog(lifted);
    QQuickWindow* window = quickWindow();
    if (window == nullptr)
        return 0;
    if (raiseAboveOwner)
        placeAboveOwner(lifted != nullptr ? lifted->formWindow() : nullptr, window, kind());
    CQuickModalRun run;
    CQuickModalRun* outer = m_modalRun;
    m_modalRun = &run;
    showWindow(true);
    run.loop.exec(QEventLoop::DialogExec);
    if (run.formGone)
        return run.result;
    m_modalRun = outer;
    // The window may already have been destroyed while the loop ran.
    if (quickWindow() != nullptr)
        destroyWindow();
    return run.result;
}

void CQuickForm::endModal(std::int32_t result)
{
    QQuickWindow* window = quickWindow();
    if (window == nullptr)
        return;
    if (isDialog())
    {
        // For a dialog, result 1 first needs the data exchange to succeed, and canClose may then
        // refuse any result. In both cases the dialog stays open and the loop keeps running.
        if (result == 1 && !exchangeDialogData(true))
            return;
        if (!canClose(result))
            return;
    }
    setModalResult(result);
    if (m_modalRun != nullptr)
    {
        m_modalRun->result = result;
        // exit only marks the loop as finished; runModal goes on after this handler has returned,
        // so the window still exists for the hide below.
        m_modalRun->loop.exit(result);
        window->hide();
        return;
    }
    // A dialog shown without blocking: its callback gets the result.
    window->hide();
    dialogFinished(window, result);
}

void CQuickForm::setWindowRect(const CPosition& requested)
{
    const CPosition position = requested.withinWidgetRange();
    QQuickItem* view = m_flickable.data();
    if (view == nullptr)
    {
        CQuickWindow::setWindowRect(position);
        return;
    }
    // A scrolled panel splits the request: the size goes to the form's item and the content, the
    // position to the view. The view grows by the same difference, so widening a panel from 900 to
    // 950 takes a view of 700 to 750 and sets contentWidth to 950.
    const CPosition current = windowRect();
    if (current.width != position.width || current.height != position.height)
    {
        CQuickWindow::setWindowRect(CPosition(current.x, current.y, position.width, position.height));
        view->setSize(QSizeF(view->width() + (position.width - current.width),
                             view->height() + (position.height - current.height)));
        view->setProperty("contentWidth", position.width);
        view->setProperty("contentHeight", position.height);
    }
    view->setPosition(QPointF(position.left(), position.top()));
}

IWindow* CQuickForm::parentWindow(bool includeOwner) const
{
    if (const QQuickItem* view = m_flickable.data())
    {
        // Starts above the view, so the Flickable around a scrolled panel is skipped and the
        // caller gets the same parent as without scrolling.
        for (QQuickItem* item = view->parentItem(); item != nullptr; item = item->parentItem())
        {
            if (IWindow* window = IWindow::fromObject(item))
                return window;
            // The content item is the top of a window's item tree, so the object to look up from
            // here is the QQuickWindow itself.
            if (item->window() != nullptr && item == item->window()->contentItem())
                return IWindow::fromObject(item->window());
        }
        return nullptr;
    }
    return CQuickWindow::parentWindow(includeOwner);
}

void CQuickForm::applyTextColor()
{
    CQuickWindow::applyTextColor();
    QQuickWindow* window = quickWindow();
    if (window == nullptr || isChildPanel())
        return;
    if (isBorderless() && translucentWindowsShown())
    {
        // A translucent window has to be cleared to full transparency, or the colour would show
        // wherever nothing is painted.
        window->setColor(Qt::transparent);
        return;
    }
    // The window colour is painted only while clearing is on, so it has to be on before the colour
    // below can count.
    if (!window->clearBeforeRendering())
        window->setClearBeforeRendering(true);
    // Nothing covers the client area without a background picture: the labels' default dark text
    // must stay readable.
    window->setColor(backgroundImage() == nullptr ? QGuiApplication::palette().window().color() : QColor(Qt::black));
}

void CQuickForm::refresh()
{
    if (!hasBackgroundStatic())
        return;
    // The background control is held under another interface, so the cast finds its window side;
    // an invalid one is skipped.
    if (auto* background = dynamic_cast<IWindow*>(backgroundStatic()); background != nullptr && background->isValid())
        background->refresh();
}

void CQuickForm::setObject(QObject* object, std::int32_t id)
{
    CFormImpl<CQuickWindow>::setObject(object, id);
    // Asking for winId makes Qt create the native window now rather than at the first show.
    if (QQuickWindow* window = quickWindow())
        window->winId();
}

}  // namespace Poker::scl
