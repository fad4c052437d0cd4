/*
 * Keeps the state of a view-stack transition and does the parts that need no animation. A
 * transition is prepared by one or more calls that record the views, place them and hand the
 * movement to the derived class's animate functions; start() then plays it. Views are held as
 * guarded object pointers and looked up again at use, since they may die meanwhile, while a popped
 * view that must be closed is held directly. finish() empties this state, settles the views and
 * tells the controller, after which a new transition can be prepared.
 */
#include "scl/qt_view_stack_animator_base.h"

#include <QAbstractAnimation>
#include <QCalendarWidget>
#include <QGraphicsEffect>
#include <QGraphicsView>
#include <QPoint>
#include <QVariant>
#include <QWidget>

#include <utility>

#include "scl/control.h"
#include "scl/form.h"
#include "scl/view_stack_controller.h"
#include "scl/window.h"

namespace Poker::scl
{

QtViewStackAnimatorBase::QtViewStackAnimatorBase(CViewStackController* controller, std::int32_t defaultDuration)
    : m_controller(controller), m_duration(defaultDuration), m_defaultDuration(defaultDuration)
{
}

// The transition is not finished from here, as a virtual call would no longer reach the derived
// class; derived destructors call abort() for that.
QtViewStackAnimatorBase::~QtViewStackAnimatorBase()
{
    // A popped view still waiting for its slide to end is closed with the animator.
    if (m_outgoingOwned != nullptr)
    {
        IWindow* owned = m_outgoingOwned;
        // Cleared before closing, so that nothing run by the closing finds the view still
        // recorded.
        m_outgoingOwned = nullptr;
        CViewStackController::closeView(owned);
    }
    delete m_group.data();
}

void QtViewStackAnimatorBase::setDuration(std::int32_t milliseconds)
{
    // Values below 1 bring back the default: with a default of 200, 350 gives 350 and 0 gives 200.
    // Animations read the duration when they are built, so a change does not affect those already
    // prepared.
    m_duration = milliseconds >= 1 ? milliseconds : m_defaultDuration;
}

QAbstractAnimation* QtViewStackAnimatorBase::group() const
{
    return m_group.data();
}

bool QtViewStackAnimatorBase::hasTransition() const
{
    // True from the first preparation, before anything runs. The owned view is tested apart from
    // its guarded pointer, which turns null if the object dies while the view still has to be
    // closed.
    return m_outgoingOwned != nullptr || !m_outgoing.isNull() || !m_incoming.isNull() || !m_presented.isNull() ||
           !m_edgeViews.empty() || !m_group.isNull();
}

IWindow* QtViewStackAnimatorBase::windowOf(const QPointer<QObject>& object)
{
    return object.isNull() ? nullptr : IWindow::fromObject(object.data());
}

// A form inside a scroll host is represented by the host, so that moving or fading it takes the
// host along. The result is null for a null view or one whose object is not a widget, and callers
// must check for it.
QWidget* QtViewStackAnimatorBase::viewWidget(IWindow* view)
{
    if (view == nullptr)
        return nullptr;
    if (IForm* form = IForm::fromWindow(view))
    {
        if (auto* host = qobject_cast<QWidget*>(form->scrollHost()))
            return host;
    }
    return qobject_cast<QWidget*>(view->object());
}

CPosition QtViewStackAnimatorBase::viewRect(IWindow* view)
{
    if (IForm* form = IForm::fromWindow(view))
        return form->formRect();
    return view->windowRect();
}

void QtViewStackAnimatorBase::moveView(IWindow* view, const CPoint& point)
{
    if (QWidget* widget = viewWidget(view))
        widget->move(point.x, point.y);
    else
        view->move(point);
}

bool QtViewStackAnimatorBase::slideForward(IWindow* outgoing, IWindow* incoming, bool destroyOutgoing)
{
    return slide(outgoing, incoming, destroyOutgoing, true);
}

bool QtViewStackAnimatorBase::slideBack(IWindow* outgoing, IWindow* incoming, bool destroyOutgoing)
{
    return slide(outgoing, incoming, destroyOutgoing, false);
}

// Refused, with nothing recorded, while a transition runs or either place is taken; a prepared
// resize also occupies the incoming one. The outgoing view's width sets the distance for both
// views, positive for forward and negative for back.
bool QtViewStackAnimatorBase::slide(IWindow* outgoing, IWindow* incoming, bool destroyOutgoing, bool forward)
{
    if (m_running || outgoing == nullptr || !m_outgoing.isNull() || m_outgoingOwned != nullptr || !m_incoming.isNull())
        return false;
    m_outgoing = outgoing->object();
    if (destroyOutgoing)
        m_outgoingOwned = outgoing;
    if (incoming != nullptr)
        m_incoming = incoming->object();
    m_destroyOutgoing = destroyOutgoing;
    const std::int32_t width = viewRect(outgoing).width;
    prepareSlide(forward ? width : -width);
    return true;
}

bool QtViewStackAnimatorBase::present(IWindow* view, bool show)
{
    if (m_running || view == nullptr || !m_presented.isNull() || !view->isValid())
        return false;
    m_presented = view->object();
    // Tells finish() whether the view appeared or disappeared.
    view->object()->setProperty(kSlideInOutProperty, show);
    animatePresent(show);
    // Shown after animatePresent() has installed the effects at opacity 0, so the view does not
    // flash. A view being hidden stays visible until finish().
    if (show && !m_presented.isNull())
        view->showWindow(true);
    return true;
}

// Shares its slot with present(), so the two exclude each other until finish(). The direction is
// not stored here; animateFade() has to keep it.
bool QtViewStackAnimatorBase::fade(IWindow* view, bool show, IWindow* reference)
{
    if (m_running || view == nullptr || !m_presented.isNull() || !view->isValid())
        return false;
    m_presented = view->object();
    animateFade(show, reference);
    return true;
}

bool QtViewStackAnimatorBase::resize(IWindow* view, const CPosition& rect)
{
    if (m_running || view == nullptr || !m_incoming.isNull() || !view->isValid())
        return false;
    // A resize borrows the incoming slot, and the property set next lets finish() report it as a
    // resize and not as an appearance.
    m_incoming = view->object();
    view->object()->setProperty(kIsResizingProperty, true);
    animateResize(rect);
    return true;
}

// Unlike the other kinds, several views may be prepared before one start(); the same view twice is
// refused. The edges are bits: 1 left, 2 right, 4 top, 8 bottom.
bool QtViewStackAnimatorBase::edgeSlide(IWindow* view, bool in, std::int32_t edges)
{
    if (m_running || view == nullptr || !view->isValid())
        return false;
    for (const QPointer<QObject>& known : m_edgeViews)
    {
        if (known.data() == view->object())
            return false;
    }
    // Must come before prepareEdgeSlide(), which works on the last entry.
    m_edgeViews.emplace_back(view->object());
    prepareEdgeSlide(in, edges);
    return true;
}

// Ends a prepared or running transition at once, with its notifications; without one it does
// nothing, so no listener hears of an end that had no beginning. The animator may have been
// deleted by a listener when this returns.
void QtViewStackAnimatorBase::abort()
{
    if (!hasTransition())
        return;
    if (m_running)
        stop();
    finish();
}

void QtViewStackAnimatorBase::setBackButton(IWindow* backButton, bool visible, IWindow* titleControl,
                                            const CPosition& rect)
{
    // Hiding the button does not skip the title, which still takes its new rectangle.
    if (backButton != nullptr)
        backButton->showWindow(visible);
    if (titleControl != nullptr && titleControl->isValid())
    {
        if (auto* control = dynamic_cast<IControl*>(titleControl))
            control->setPosition(rect);
        else
            titleControl->setWindowRect(rect);
    }
}

// With an offset of 320 and both views resting at x = 0, the incoming view goes from 320 to 0 and
// the outgoing one from 0 to -320. Going back, the offset is -320 and both run the other way.
void QtViewStackAnimatorBase::prepareSlide(std::int32_t offset)
{
    IWindow* incoming = windowOf(m_incoming);
    IWindow* outgoing = m_outgoingOwned != nullptr ? m_outgoingOwned : windowOf(m_outgoing);
    CPoint incomingEnd;
    CPoint outgoingEnd;
    if (incoming != nullptr)
    {
        // Read before the move below, because the view's present place is where the slide must
        // end.
        const CPosition rect = viewRect(incoming);
        incomingEnd = CPoint(rect.left(), rect.top());
        // Moved first and shown second, or the view would appear for a moment at its final place.
        moveView(incoming, CPoint(rect.left() + offset, rect.top()));
        incoming->showWindow(true);
    }
    if (outgoing != nullptr && outgoing->isValid())
    {
        const CPosition rect = viewRect(outgoing);
        outgoingEnd = CPoint(rect.left() - offset, rect.top());
    }
    animateSlide(incoming, outgoing != nullptr && outgoing->isValid() ? outgoing : nullptr, incomingEnd, outgoingEnd);
}

void QtViewStackAnimatorBase::prepareEdgeSlide(bool in, std::int32_t edges)
{
    IWindow* view = windowOf(m_edgeViews.back());
    if (view == nullptr)
        return;
    const CPosition rect = viewRect(view);
    const QPoint original(rect.left(), rect.top());
    // The resting place, which finish() gives back to the view after a slide in either direction.
    view->object()->setProperty(kOriginalPosProperty, original);
    const bool left = (edges & 1) != 0;
    const bool right = (edges & 2) != 0;
    const bool top = (edges & 4) != 0;
    const bool bottom = (edges & 8) != 0;
    // Opposite edges cancel out: 3 (left and right) gives no horizontal movement, while 5 (left
    // and top) gives a diagonal one.
    const bool horizontal = left != right;
    const bool vertical = top != bottom;
    CPosition parentClient;
    if (IWindow* parent = view->parentWindow(true))
        parentClient = parent->clientRect();
    // The place just outside the parent. For a view of 100 x 50 at (10, 20) in a client area of
    // 400 x 300, right gives (400, 20), left (-100, 20), bottom (10, 300) and top (10, -50).
    CPoint away(original.x(), original.y());
    if (horizontal)
        away.x = right ? parentClient.width : -rect.width;
    if (vertical)
        away.y = bottom ? parentClient.height : -rect.height;
    CPoint start(original.x(), original.y());
    CPoint end = start;
    if (in)
    {
        start = away;
        moveView(view, away);
        view->showWindow(true);
    }
    else
        end = away;
    view->object()->setProperty(kSlideInOutProperty, in);
    animateEdgeSlide(view, in, horizontal, vertical, start, end);
}

// Called once to install the effects and again in finish() to remove them, so it must find the
// same widgets both times; a widget missing from the second list would keep its effect. The view's
// own widget comes first, and null gives an empty list.
std::vector<QWidget*> presentTargetsOf(QWidget* widget)
{
    std::vector<QWidget*> targets;
    if (widget == nullptr)
        return targets;
    targets.push_back(widget);
    if (auto* graphics = widget->findChild<QGraphicsView*>())
        targets.push_back(graphics->viewport());
    if (auto* calendar = widget->findChild<QCalendarWidget*>())
    {
        for (QWidget* child : calendar->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            targets.push_back(child);
        // The object name Qt gives the calendar's inner table view.
        if (auto* view = calendar->findChild<QWidget*>(QStringLiteral("qt_calendar_calendarview")))
        {
            for (QWidget* child : view->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
                targets.push_back(child);
        }
    }
    return targets;
}

// Settles the outgoing view first, then the presented or edge views, and the incoming or resized
// view last. After the state is taken into locals, no member is used again, because each
// notification may destroy this object.
void QtViewStackAnimatorBase::finish()
{
    // Taken first: a listener may start the next transition, or delete the stack and this
    // animator with it.
    const QPointer<QObject> outgoingObject = m_outgoing;
    IWindow* owned = std::exchange(m_outgoingOwned, nullptr);
    const bool destroyOutgoing = m_destroyOutgoing;
    const QPointer<QObject> incomingObject = m_incoming;
    const QPointer<QObject> presentedObject = m_presented;
    const std::vector<QPointer<QObject>> edgeViews = std::move(m_edgeViews);
    m_outgoing.clear();
    m_incoming.clear();
    m_presented.clear();
    m_edgeViews.clear();
    m_destroyOutgoing = false;
    m_running = false;
    if (QAbstractAnimation* group = m_group.data())
    {
        group->disconnect(this);
        // Not deleted directly, since this often runs inside the group's own finished signal. The
        // pointer is cleared at once, so a transition started by a listener gets a fresh group.
        group->deleteLater();
    }
    m_group.clear();

    const QPointer<QtViewStackAnimatorBase> self(this);
    CViewStackController* controller = m_controller;
    // Asked before each notification: once the animator is gone the controller may be too, but the
    // views still have to be hidden, moved or closed.
    const auto alive = [&self] { return !self.isNull(); };

    IWindow* incoming = windowOf(incomingObject);
    IWindow* outgoing = owned != nullptr ? owned : windowOf(outgoingObject);
    if (outgoing != nullptr)
    {
        if (alive())
            controller->notifyDisappear(false, outgoing, true);
        // The listener may have closed it.
        outgoing = owned != nullptr ? owned : windowOf(outgoingObject);
        // Closed after the notification, so that the listener still receives an existing view.
        if (destroyOutgoing && owned != nullptr)
            CViewStackController::closeView(owned);
        else if (outgoing != nullptr && outgoing->isValid())
        {
            outgoing->showWindow(false);
            incoming = windowOf(incomingObject);
            if (incoming != nullptr)
            {
                const CPosition rect = viewRect(incoming);
                // The hidden view is parked where the incoming one stands. Left at -320 after a
                // slide of 320, it would take that as its resting place the next time it slides
                // in.
                moveView(outgoing, CPoint(rect.left(), rect.top()));
            }
        }
    }
    else if (owned != nullptr)
        CViewStackController::closeView(owned);

    if (IWindow* presented = windowOf(presentedObject))
    {
        QObject* object = presented->object();
        const bool appeared = object->property(kSlideInOutProperty).toBool();
        // An invalid value removes the property, so this direction cannot leak into a later
        // transition.
        object->setProperty(kSlideInOutProperty, QVariant());
        // Removing an effect also deletes it, and the widgets paint directly again.
        for (QWidget* target : presentTargetsOf(viewWidget(presented)))
            target->setGraphicsEffect(nullptr);
        if (appeared)
        {
            if (IForm* form = IForm::fromWindow(presented))
                form->checkForScrollable(false);
            if (alive())
                controller->notifyAppear(false, presented, nullptr, true);
        }
        else
        {
            presented->showWindow(false);
            if (alive())
                controller->notifyDisappear(false, presented, true);
        }
    }
    else
    {
        for (const QPointer<QObject>& edgeObject : edgeViews)
        {
            IWindow* view = windowOf(edgeObject);
            if (view == nullptr)
                continue;
            QObject* object = view->object();
            const bool slidIn = object->property(kSlideInOutProperty).toBool();
            const QPoint original = object->property(kOriginalPosProperty).toPoint();
            object->setProperty(kSlideInOutProperty, QVariant());
            object->setProperty(kOriginalPosProperty, QVariant());
            const CPosition rect = viewRect(view);
            if (slidIn)
            {
                // A slide that ran to its end is already there; an aborted one is put in place
                // here.
                if (QPoint(rect.left(), rect.top()) != original)
                    moveView(view, CPoint(original.x(), original.y()));
                if (IForm* form = IForm::fromWindow(view))
                    form->checkForScrollable(false);
                if (alive())
                    controller->notifyAppear(false, view, nullptr, true);
            }
            else
            {
                view->showWindow(false);
                // Moved back after hiding, so the jump is not seen. The next edge slide reads this
                // position as the resting place.
                moveView(view, CPoint(original.x(), original.y()));
                if (alive())
                    controller->notifyDisappear(false, view, true);
            }
        }
    }

    // Looked up again, as the notifications above may have closed the view.
    incoming = windowOf(incomingObject);
    if (incoming != nullptr)
    {
        if (IForm* form = IForm::fromWindow(incoming))
            form->checkForScrollable(false);
        QObject* object = incoming->object();
        const bool resizing = object->property(kIsResizingProperty).toBool();
        // Cleared here, or a view resized once would later end a slide as a resize.
        object->setProperty(kIsResizingProperty, QVariant());
        if (alive())
        {
            if (resizing)
                controller->notifyResize(false, incoming, true);
            else
                controller->notifyAppear(false, incoming, controller->topInfo(), true);
        }
    }
}

}  // namespace Poker::scl
