// Kinetic scrolling and touch input of the Qt Widgets touched list: the list object's scroller,
// presses, long presses, the wheel and the painted overlay bars.
#include <QAbstractAnimation>
#include <QCursor>
#include <QEasingCurve>
#include <QGestureEvent>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsSceneWheelEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <QScrollEvent>
#include <QScrollPrepareEvent>
#include <QScroller>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/logging/call_guarded.h"
#include "scl/qt_touched_list_view.h"
#include "scl/widget_window.h"

namespace Poker::scl
{

namespace
{

// Milliseconds a painted bar takes to go from its present opacity to zero.
constexpr int kBarFadeMs = 500;
// The overshoot a scroll event carries when the view's own scroll bar moved.
constexpr qreal kScrollBarMarker = -777;

// Climbs from the item that was hit to the nearest cell, trying at most eight items. A label's
// proxy is depth 0 and its cell depth 1, so a press on the label finds the cell. Null means the
// press belongs to no list row.
QtTouchedListViewCell* listCellOf(QGraphicsItem* item)
{
    // A press on an embedded label lands on the proxy inside the cell: the cell takes it.
    for (int depth = 0; item != nullptr && depth < 8; ++depth, item = item->parentItem())
    {
        auto* cell = dynamic_cast<QtTouchedListViewCell*>(item);
        if (cell != nullptr)
        {
            // Header cells derive from the cell class, so the cast above matches them too. They
            // and dying cells end the climb with null, because neither may be pressed or clicked
            // as a row.
            if (dynamic_cast<QtTouchedListViewHeaderCell*>(cell) != nullptr || cell->isFrozen())
                return nullptr;
            return cell;
        }
    }
    return nullptr;
}

}  // namespace

// ---- list object ----

QtTouchedListObject::QtTouchedListObject(QtTouchedListView* view) : m_view(view)
{
    // The port is as large as the whole content and slides about under this item. Without the
    // clipping, scrolled rows would paint over the header above.
    setFlag(QGraphicsItem::ItemClipsChildrenToShape);
    m_port = new QtTouchedListViewPort(view);
    m_port->setParentItem(this);
    m_port->setPos(0, 0);
    // A long press then arrives in sceneEvent as a Gesture event, which handleEvent passes on to
    // handleTapAndHold.
    grabGesture(Qt::TapAndHoldGesture);
}

QtTouchedListObject::~QtTouchedListObject()
{
    zad::base::callGuarded("QtTouchedListObject::~QtTouchedListObject", [this] {
        if (m_verticalFade)
            m_verticalFade->stop();
        if (m_horizontalFade)
            m_horizontalFade->stop();
        // This runs when setupScroller's connection still stands, or when the view is hidden.
        if (m_scrollerConnected || !m_view->isVisible())
        {
            dropPress();
            // QScroller::scroller() creates a scroller where there is none, so hasScroller is
            // asked first.
            if (QScroller::hasScroller(this))
                disconnect(QScroller::scroller(this), nullptr, this, nullptr);
            QScroller::ungrabGesture(this);
            m_scrollerConnected = false;
        }
    });
}

// The viewport less the header strip. It serves as the clip of the rows, the page size given to
// the scroller and the limit for the wheel. A header taller than the viewport, say 60 in 40, gives
// height 0 and not -20.
QRectF QtTouchedListObject::boundingRect() const
{
    const QRect area = m_view->viewport() != nullptr ? m_view->viewport()->rect() : QRect();
    return QRectF(0, 0, area.width(), std::max(0, area.height() - m_view->headerHeight()));
}

// Nothing to paint here: the cells below the port draw themselves.
void QtTouchedListObject::paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) {}

// Runs from the event loop after the window is activated. It may run many times without harm to
// the click reports, and releaseScroller undoes it once the view is hidden.
void QtTouchedListObject::setupScroller()
{
    zad::base::callGuarded("QtTouchedListObject::setupScroller", [this] {
        setupKineticScrolling(this, false, m_view->owner()->overshootMode());
        QScroller* scroller = QScroller::scroller(this);
        // A horizontal list gives way at its left and right ends, so overshoot is forced on for
        // that axis and off for the vertical one, after the general setup above.
        if (m_view->owner()->isHorizontal())
        {
            QScrollerProperties properties = scroller->scrollerProperties();
            const QScrollerProperties::OvershootPolicy off = QScrollerProperties::OvershootAlwaysOff;
            const QScrollerProperties::OvershootPolicy on = QScrollerProperties::OvershootAlwaysOn;
            properties.setScrollMetric(QScrollerProperties::VerticalOvershootPolicy,
                                       QVariant(overshootPolicyTypeId(), &off));
            properties.setScrollMetric(QScrollerProperties::HorizontalOvershootPolicy,
                                       QVariant(overshootPolicyTypeId(), &on));
            // scrollerProperties() handed out a copy, so the changed metrics count only once they
            // are written back.
            scroller->setScrollerProperties(properties);
        }
        // One connection however often the window is activated: a second one would report every
        // selection and click twice.
        connect(scroller, &QScroller::stateChanged, this, &QtTouchedListObject::scrollerStateChanged,
                Qt::UniqueConnection);
        m_scrollerConnected = true;
    });
}

// The counterpart of setupScroller, called after the window is deactivated. A list that is still
// visible keeps its scroller and its connection, so losing the focus alone changes nothing.
void QtTouchedListObject::releaseScroller()
{
    zad::base::callGuarded("QtTouchedListObject::releaseScroller", [this] {
        if (m_view->isVisible())
            return;
        // The press is forgotten before the scroller goes, so that no highlight stays behind on a
        // cell whose release will not be reported.
        dropPress();
        if (QScroller::hasScroller(this))
        {
            QScroller* scroller = QScroller::scroller(this);
            // Disconnected ahead of stop(): the change to Inactive that stop() can cause would
            // otherwise run onInactive on a hidden list.
            disconnect(scroller, &QScroller::stateChanged, this, &QtTouchedListObject::scrollerStateChanged);
            // A gesture cut off here never sees its release: the next press starts afresh.
            scroller->stop();
        }
        QScroller::ungrabGesture(this);
        m_scrollerConnected = false;
    });
}

// Forgets the press without reporting a click. The touched flag tells whether the highlight still
// belongs to this press, and clearing it also turns a pending makeTouched timer into a no-op.
void QtTouchedListObject::dropPress()
{
    QtTouchedListViewCell* cell = m_pressedCell.data();
    if (cell != nullptr && cell->isTouched())
    {
        cell->setTouched(false);
        cell->setSelected(false);
    }
    m_pressedCell.clear();
    m_pressPos = QPointF();
}

// The scroller's state signal carries no position, so the cursor is read and taken from screen to
// viewport to scene coordinates.
QPointF QtTouchedListObject::cursorScenePos() const
{
    return m_view->mapToScene(m_view->viewport()->mapFromGlobal(QCursor::pos()));
}

void QtTouchedListObject::repaintBars()
{
    if (QtTouchedListScrollBar* bar = m_view->verticalBar())
        bar->update();
    if (QtTouchedListScrollBar* bar = m_view->horizontalBar())
        bar->update();
}

// Picks out the two scroller events; whatever is not handled here goes to the base class, which is
// skipped for a handled event.
bool QtTouchedListObject::event(QEvent* event)
{
    bool handled = false;
    // The scroller's own events come here; the scene's come through sceneEvent.
    zad::base::callGuarded("QtTouchedListObject::event", [this, event, &handled] {
        if (event->type() == QEvent::ScrollPrepare || event->type() == QEvent::Scroll)
            handled = handleEvent(event);
    });
    return handled || QGraphicsObject::event(event);
}

// Answers true for what the list has dealt with. The rest goes on to the base class, including
// window activation, for which handleEvent does its work and still answers false.
bool QtTouchedListObject::sceneEvent(QEvent* event)
{
    bool handled = false;
    zad::base::callGuarded("QtTouchedListObject::sceneEvent", [this, event, &handled] {
        switch (event->type())
        {
        case QEvent::GraphicsSceneMousePress:
        case QEvent::TouchBegin:
            // Taken so that the scroller sees the whole gesture; the scroller's states do the rest.
            event->accept();
            handled = true;
            break;
        case QEvent::ScrollPrepare:
        case QEvent::Scroll:
            // Handled once, by event.
            break;
        default:
            handled = handleEvent(event);
            break;
        }
    });
    return handled || QGraphicsObject::sceneEvent(event);
}

// The common dispatcher of event and sceneEvent. A true answer keeps the event from the base
// class.
bool QtTouchedListObject::handleEvent(QEvent* event)
{
    switch (event->type())
    {
    case QEvent::WindowActivate:
        // The zero timer lets the delivery of this event finish before the scroller is set up.
        // With this object as its context, the call is dropped if the list is destroyed first.
        QTimer::singleShot(0, this, &QtTouchedListObject::setupScroller);
        return false;
    case QEvent::WindowDeactivate:
        QTimer::singleShot(0, this, &QtTouchedListObject::releaseScroller);
        return false;
    case QEvent::ScrollPrepare:
        handleScrollPrepare(event);
        return true;
    case QEvent::Scroll:
        handleScroll(event);
        return true;
    case QEvent::GraphicsSceneWheel:
        handleWheel(event);
        // handleWheel ignores the event when the wheel is not its business, and the answer is then
        // false so that the base class gets it.
        return event->isAccepted();
    case QEvent::Gesture:
        return handleTapAndHold(event);
    default:
        return false;
    }
}

// Tells the scroller the geometry it works with. With content 900 high in an area of 400 the
// position may run from 0 to 500; content shorter than the area gives 0 to 0.
void QtTouchedListObject::handleScrollPrepare(QEvent* event)
{
    auto* prepare = static_cast<QScrollPrepareEvent*>(event);
    const QRectF area = boundingRect();
    prepare->setViewportSize(area.size());
    prepare->setContentPosRange(QRectF(0, 0, std::max(0.0, m_view->contentWidth() - area.width()),
                                       std::max(0.0, m_view->contentHeight() - area.height())));
    // The content position is the port's position negated: a port at y -120 means the content is
    // scrolled by 120.
    prepare->setContentPos(-m_port->pos());
    prepare->accept();
}

// Moves the port for two kinds of sender: the scroller, and the view's scrollContentsBy, which
// marks its events with a special overshoot.
void QtTouchedListObject::handleScroll(QEvent* event)
{
    auto* scroll = static_cast<QScrollEvent*>(event);
    QPointF content = scroll->contentPos();
    QPointF overshoot = scroll->overshootDistance();
    bool fromScrollBar = false;
    // The marker counts only for a list that shows the system scroll bar. It is replaced by zero,
    // since taken as a real overshoot it would throw the port 777 pixels off.
    if (m_view->owner()->showScrollBar() && overshoot == QPointF(kScrollBarMarker, kScrollBarMarker))
    {
        overshoot = QPointF(0, 0);
        fromScrollBar = true;
    }
    else
    {
        // The scroller signals Dragging once, on entering that state. Calling the handler again on
        // each scroll step lets onDragging notice when the finger has gone far enough to cancel
        // the press.
        if (QScroller::hasScroller(this) && QScroller::scroller(this)->state() == QScroller::Dragging)
            scrollerStateChanged(QScroller::Dragging);
        // A pressed cell holds the content still.
        if (!m_pressedCell.isNull())
        {
            // The port's own position is fed back, so the move below changes nothing. Once
            // onDragging has dropped the press, the following content goes through, in this same
            // call.
            content = -m_port->pos();
            overshoot = QPointF(0, 0);
        }
    }
    // Content and overshoot add up: content 100 with overshoot 20 puts the port at -120.
    m_port->setPos(-content.x() - overshoot.x(), -content.y() - overshoot.y());
    // The system bar follows the scroller here. When the bar itself sent the event it already has
    // its value, so this is skipped.
    if (!fromScrollBar && m_view->owner()->showScrollBar())
    {
        QScrollBar* bar = m_view->owner()->isHorizontal() ? m_view->horizontalScrollBar() : m_view->verticalScrollBar();
        if (bar != nullptr)
        {
            // With the bar's signals blocked, setValue does not come back through scrollContentsBy
            // as a further scroll event.
            const QSignalBlocker blocker(bar);
            const double value = m_view->owner()->isHorizontal() ? -m_port->pos().x() : -m_port->pos().y();
            // Clamped before the cast because converting a double outside the int range is
            // undefined.
            bar->setValue(static_cast<int>(std::clamp(value, -2147483648.0, 2147483647.0)));
        }
    }
    repaintBars();
    event->accept();
}

// Moves the port directly, without the scroller. With the system bar shown, or with a mouse button
// held, the event is ignored and left to others.
void QtTouchedListObject::handleWheel(QEvent* event)
{
    auto* wheel = static_cast<QGraphicsSceneWheelEvent*>(event);
    if (m_view->owner()->showScrollBar() || wheel->buttons() != Qt::NoButton)
    {
        event->ignore();
        return;
    }
    const int delta = wheel->delta();
    if (delta != 0)
    {
        // A quarter of the wheel delta in pixels: 120 gives 30. A fine delta such as 3 would
        // divide to 0, so it is used as it is and the list still moves.
        const int step = delta / 4 != 0 ? delta / 4 : delta;
        const bool horizontal = m_view->owner()->isHorizontal();
        const QRectF area = boundingRect();
        const double position = horizontal ? m_port->pos().x() : m_port->pos().y();
        const double viewLength = horizontal ? area.width() : area.height();
        const double contentLength = horizontal ? m_view->contentWidth() : m_view->contentHeight();
        double moved = position + step;
        // A negative step goes towards the end and stops where the last content meets the edge:
        // view 400 and content 900 give -500, so -490 with step -30 ends at -500 and not -520.
        // Content shorter than the view gives the limit 0. A positive step stops at 0.
        if (step < 0)
            moved = std::max(moved, std::min(0.0, viewLength - contentLength));
        else
            moved = std::min(moved, 0.0);
        if (horizontal)
            m_port->setX(moved);
        else
            m_port->setY(moved);
        if (QtTouchedListScrollBar* bar = m_view->axisBar())
            bar->update();
        // Shows the bar of the scrolled axis at full opacity and starts its fade at once, so
        // successive wheel steps keep it visible.
        showScrollBars(!horizontal, horizontal);
    }
    event->accept();
}

// Offers a long press to the owner and answers true only when the owner consumed it. It needs a
// pressed cell, so a hold after a drag has dropped the press is not reported.
bool QtTouchedListObject::handleTapAndHold(QEvent* event)
{
    QtTouchedListViewCell* pressed = m_pressedCell.data();
    if (pressed == nullptr)
        return false;
    auto* gestures = static_cast<QGestureEvent*>(event);
    auto* hold = static_cast<QTapAndHoldGesture*>(gestures->gesture(Qt::TapAndHoldGesture));
    if (hold == nullptr)
        return false;
    const QPoint screen(static_cast<int>(std::trunc(hold->position().x())),
                        static_cast<int>(std::trunc(hold->position().y())));
    const QPoint inView = m_view->viewport()->mapFromGlobal(screen);
    // The hold must lie over the very cell that was pressed, otherwise the owner would hear of a
    // row the press did not start on.
    if (listCellOf(m_view->itemAt(inView)) != pressed)
        return false;
    const QPoint inCell = pressed->mapFromScene(m_view->mapToScene(inView)).toPoint();
    ITouchedListView* owner = m_view->owner();
    ITouchedListViewEvents* events = owner->events();
    // The list may have shrunk since the press; an index past the present count would name a row
    // the owner no longer has.
    if (events == nullptr || pressed->index() >= m_view->cellCount())
        return false;
    // The owner may close the list inside the callback, so this pointer is asked before the
    // members are touched again.
    QPointer<QtTouchedListObject> self = this;
    const bool consumed =
        events->onCellTapAndHold(owner, pressed->row(), pressed->column(), CPoint(inCell.x(), inCell.y()));
    if (!consumed || self.isNull())
        return false;
    // The press is cleared before the scroller is stopped: stopping can lead to onInactive, which
    // would otherwise find the cell and report a click after the long press.
    if (QtTouchedListViewCell* cell = m_pressedCell.data())
        cell->setTouched(false);
    m_pressedCell.clear();
    m_pressPos = QPointF();
    if (QScroller::hasScroller(this))
        QScroller::scroller(this)->stop();
    gestures->accept();
    return true;
}

// Drives the press, drag and release steps. It is called by the scroller's signal and, for
// Dragging, directly from handleScroll, so sender() is used in the Pressed case alone.
void QtTouchedListObject::scrollerStateChanged(QScroller::State state)
{
    zad::base::callGuarded("QtTouchedListObject::scrollerStateChanged", [this, state] {
        QPointer<QtTouchedListObject> self = this;
        switch (state)
        {
        case QScroller::Pressed:
            onPressed(qobject_cast<QScroller*>(sender()));
            // A press handed to an embedded control ends here without repainting.
            return;
        case QScroller::Dragging:
            onDragging();
            break;
        case QScroller::Inactive:
            onInactive();
            break;
        case QScroller::Scrolling:
            break;
        }
        // Owner callbacks made from a drag or a release may have destroyed this object.
        if (!self.isNull())
            repaintBars();
    });
}

// Decides who takes the press: an embedded control, in which case the scroller is stopped, or the
// cell under the cursor, which becomes the pressed cell and is highlighted a little later.
void QtTouchedListObject::onPressed(QScroller* scroller)
{
    const QPoint inView = m_view->viewport()->mapFromGlobal(QCursor::pos());
    const QPointF scenePoint = m_view->mapToScene(inView);
    QGraphicsItem* item = m_view->itemAt(inView);
    if (auto* proxy = dynamic_cast<QGraphicsProxyWidget*>(item))
    {
        QWidget* widget = proxy->widget();
        // For a group box the child under the point decides. childAt answers null on its empty
        // area, and then, as with labels, the press goes on to the cell.
        if (auto* group = qobject_cast<QGroupBox*>(widget))
            widget = group->childAt(proxy->mapFromScene(scenePoint).toPoint());
        if (widget != nullptr && qobject_cast<QLabel*>(widget) == nullptr && qobject_cast<QGroupBox*>(widget) == nullptr)
        {
            // The press belongs to the control.
            if (scroller == nullptr && QScroller::hasScroller(this))
                scroller = QScroller::scroller(this);
            if (scroller != nullptr)
                scroller->stop();
            if (scene() != nullptr)
                scene()->invalidate(scene()->sceneRect(), QGraphicsScene::AllLayers);
            return;
        }
    }
    // Rearms the single clearing that onDragging does for a drag.
    m_dragCancelled = false;
    QtTouchedListViewCell* candidate = listCellOf(item);
    // A press on the cell that is already held changes nothing. Any other result, null included,
    // first takes the highlight off the former cell.
    if (candidate != m_pressedCell.data())
    {
        if (QtTouchedListViewCell* previous = m_pressedCell.data())
        {
            if (previous->isTouched())
            {
                previous->setTouched(false);
                previous->setSelected(false);
            }
        }
        m_pressedCell = candidate;
        m_pressPos = scenePoint;
        if (candidate != nullptr)
        {
            candidate->setTouched(true);
            // The highlight waits so that a flick does not flash a row. makeTouched checks the
            // touched flag, which dropPress clears as soon as the drag is recognised.
            QTimer::singleShot(kHighlightDelayMs, candidate, &QtTouchedListViewCell::makeTouched);
        }
    }
    repaintBars();
}

// Turns a press into a drag once the pointer has moved kMoveThreshold along the scroll axis;
// movement across it does not count. After that, further steps just keep the bar visible.
void QtTouchedListObject::onDragging()
{
    const QPointF point = cursorScenePos();
    const bool horizontal = m_view->owner()->isHorizontal();
    const double now = horizontal ? point.x() : point.y();
    const double start = horizontal ? m_pressPos.x() : m_pressPos.y();
    const bool moved = std::abs(std::abs(now) - std::abs(start)) >= kMoveThreshold;
    if (!moved && !m_dragCancelled)
        return;
    if (!m_dragCancelled)
    {
        // One clearing per drag: the owner hears (-1, -1) once, not once per scroll step.
        m_dragCancelled = true;
        QPointer<QtTouchedListObject> self = this;
        // This takes the highlight off and tells the owner, but leaves the view's selected index
        // alone, so onInactive can put the selection back. The owner may close the list here,
        // hence the check that follows.
        m_view->clearCellsSelection();
        if (self.isNull())
            return;
        dropPress();
    }
    if (QtTouchedListScrollBar* bar = m_view->axisBar())
    {
        QPointer<QAbstractAnimation>& fade = bar->isVertical() ? m_verticalFade : m_horizontalFade;
        // The fade has to stop before the opacity is set, or its next tick would overwrite the
        // 1.0.
        if (fade)
            fade->stop();
        fade.clear();
        bar->setBarOpacity(1.0);
    }
}

// Ends a gesture: restores the selection, turns a press that survived into a selection and a
// click, then fades the bars. A drag has already dropped its press, so it reports no click here.
void QtTouchedListObject::onInactive()
{
    m_dragCancelled = false;
    m_view->restoreCellSelection();
    QtTouchedListViewCell* cell = m_pressedCell.data();
    // The press is copied and cleared before the owner is called, so a callback that comes back
    // into the list finds no press left over.
    const QPointF pressPos = m_pressPos;
    m_pressedCell.clear();
    m_pressPos = QPointF();
    if (cell != nullptr)
    {
        // While rows are still sliding, or a mouse button is still down, the release does not
        // count as a click.
        const bool busy = cell->isAnimating() || m_view->anyCellAnimating() ||
                          QGuiApplication::mouseButtons() != Qt::NoButton;
        // A cell past the owner's count (the list shrank meanwhile) reports nothing either.
        const bool gone = cell->isFrozen() || cell->index() < 0 || cell->index() >= m_view->cellCount();
        if (busy || gone)
        {
            if (cell->isTouched())
            {
                cell->setTouched(false);
                cell->setSelected(false);
            }
        }
        else if (cell->isTouched())
        {
            cell->setTouched(false);
            ITouchedListView* owner = m_view->owner();
            ITouchedListViewEvents* events = owner->events();
            // Read before the callbacks, because a refresh made by the owner may delete the cell.
            const std::int32_t index = cell->index();
            const std::int32_t row = cell->row();
            const std::int32_t column = cell->column();
            const QPoint inCell = cell->mapFromScene(pressPos).toPoint();
            QPointer<QtTouchedListObject> self = this;
            // The owner hears of the new selection before the click. A click on the row already
            // selected brings onCellClick without another onSelChange.
            if (index != m_view->selectedIndex())
            {
                m_view->setSelectedIndex(index);
                if (events != nullptr)
                    events->onSelChange(owner, row, column);
            }
            else if (!cell->isSelected())
            {
                cell->setSelected(true);
            }
            // The owner may have refreshed or closed the list meanwhile.
            if (self.isNull())
                return;
            if (events != nullptr)
                events->onCellClick(owner, row, column, CPoint(inCell.x(), inCell.y()));
            if (self.isNull())
                return;
        }
        else
        {
            cell->setSelected(false);
        }
    }
    m_verticalFade = startBarFade(m_view->verticalBar());
    m_horizontalFade = startBarFade(m_view->horizontalBar());
}

// Sets the bars of the asked axes to full opacity, then starts fades on both bars afresh.
void QtTouchedListObject::showScrollBars(bool vertical, bool horizontal)
{
    if (vertical && m_view->verticalBar() != nullptr)
    {
        if (m_verticalFade)
            m_verticalFade->stop();
        m_verticalFade.clear();
        m_view->verticalBar()->setBarOpacity(1.0);
    }
    if (horizontal && m_view->horizontalBar() != nullptr)
    {
        if (m_horizontalFade)
            m_horizontalFade->stop();
        m_horizontalFade.clear();
        m_view->horizontalBar()->setBarOpacity(1.0);
    }
    // A fade may still run on the axis that was not asked for. Starting another over it would
    // leave two animations writing the same opacity.
    if (m_verticalFade)
        m_verticalFade->stop();
    if (m_horizontalFade)
        m_horizontalFade->stop();
    m_verticalFade = startBarFade(m_view->verticalBar());
    m_horizontalFade = startBarFade(m_view->horizontalBar());
}

// Fades a bar out from its present opacity. Null means there is no bar or it is already invisible.
// The animation is a child of the bar and deletes itself when stopped; callers keep the result so
// that they can stop it early.
QAbstractAnimation* QtTouchedListObject::startBarFade(QtTouchedListScrollBar* bar)
{
    if (bar == nullptr || !(bar->barOpacity() > 0))
        return nullptr;
    auto* animation = new QPropertyAnimation(bar, "barOpacity", bar);
    animation->setStartValue(bar->barOpacity());
    animation->setEndValue(0.0);
    animation->setDuration(kBarFadeMs);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    connect(animation, &QAbstractAnimation::finished, this, &QtTouchedListObject::onScrollBarFadeAnimationFinished);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
    return animation;
}

// Finds out from the animation's target which bar has faded out, and clears that axis's handle so
// that a finished fade is not stopped again.
void QtTouchedListObject::onScrollBarFadeAnimationFinished()
{
    zad::base::callGuarded("QtTouchedListObject::onScrollBarFadeAnimationFinished", [this] {
        auto* animation = qobject_cast<QPropertyAnimation*>(sender());
        if (animation == nullptr)
            return;
        QObject* target = animation->targetObject();
        if (target != nullptr && target == m_view->verticalBar())
            m_verticalFade.clear();
        else if (target != nullptr && target == m_view->horizontalBar())
            m_horizontalFade.clear();
    });
}

// ---- painted bars ----

QtTouchedListScrollBar::QtTouchedListScrollBar(QtTouchedListView* view, bool vertical) : m_view(view), m_vertical(vertical)
{
}

// A strip kThickness across, as long as the viewport. The vertical one is shorter by the header,
// because placeBars puts its top below it.
QRectF QtTouchedListScrollBar::boundingRect() const
{
    const QRect area = m_view->viewport() != nullptr ? m_view->viewport()->rect() : QRect();
    if (m_vertical)
        return QRectF(0, 0, kThickness, std::max(0, area.height() - m_view->headerHeight()));
    return QRectF(0, 0, area.width(), kThickness);
}

// The fade writes this property on its ticks. An unchanged value returns early, which saves the
// immediate repaint of the strip.
void QtTouchedListScrollBar::setBarOpacity(double value)
{
    if (value == m_barOpacity)
        return;
    m_barOpacity = value;
    update();
    if (QWidget* viewport = m_view->viewport())
    {
        const QRectF bounds = boundingRect();
        viewport->repaint(static_cast<int>(pos().x()), static_cast<int>(pos().y()), static_cast<int>(bounds.width()),
                          static_cast<int>(bounds.height()));
    }
}

bool QtTouchedListScrollBar::thumb(double& start, double& length) const
{
    const QtTouchedListViewPort* port = m_view->port();
    const QRectF bounds = boundingRect();
    const double track = m_vertical ? bounds.height() : bounds.width();
    const double content = m_vertical ? m_view->contentHeight() : m_view->contentWidth();
    if (port == nullptr || !(content > 0) || !(track > 0))
        return false;
    const double ratio = track / content;
    double t = track * ratio;
    // Content shorter than the track needs no thumb: track 400 and content 200 give length 800,
    // which is more than the track.
    if (t > track)
        return false;
    double s = -(m_vertical ? port->pos().y() : port->pos().x()) * ratio;
    // Overshoot squeezes the thumb against the end. With ratio 0.5 and length 200, a port at 40
    // gives start -20, which becomes start 0 and length 180. Past the far end the length is cut in
    // the same way.
    if (s < 0)
    {
        t += s;
        s = 0;
    }
    else if (s + t > track)
    {
        t = track - s;
    }
    // The thumb is kept at least as long as it is thick, since paint needs room for two round
    // ends, and is pushed back if that would take it off the track.
    if (t < kThickness)
    {
        t = kThickness;
        if (s + kThickness > track)
            s = track - kThickness;
    }
    start = s;
    length = t;
    return true;
}

void QtTouchedListScrollBar::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    zad::base::callGuarded("QtTouchedListScrollBar::paint", [this, painter] {
        double s = 0;
        double t = 0;
        if (!(m_barOpacity > 0) || !thumb(s, t))
            return;
        // The view runs with DontSavePainterState, so an opacity left on the painter would carry
        // over to the next item; it is put back at the end.
        const qreal opacity = painter->opacity();
        painter->setOpacity(m_barOpacity);
        painter->setPen(Qt::NoPen);
        painter->setBrush(QColor(144, 144, 144, 180));
        const double k = kThickness;
        const double half = k / 2;
        if (m_vertical)
        {
            // A half disc at either end with a rectangle between. Each half takes k / 2 of the
            // length, so the middle is t - k long, and at t equal to k the two halves form a full
            // circle. drawPie counts angles in sixteenths of a degree.
            painter->drawPie(QRectF(0, s, k, k), 0, 180 * 16);
            if (t > k)
                painter->drawRect(QRectF(0, s + half, k, t - k));
            painter->drawPie(QRectF(0, s + t - k, k, k), 180 * 16, 180 * 16);
        }
        else
        {
            painter->drawPie(QRectF(s, 0, k, k), 90 * 16, 180 * 16);
            if (t > k)
                painter->drawRect(QRectF(s + half, 0, t - k, k));
            painter->drawPie(QRectF(s + t - k, 0, k, k), -90 * 16, 180 * 16);
        }
        painter->setOpacity(opacity);
    });
}

}  // namespace Poker::scl
