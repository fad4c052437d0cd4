/*
 * Builds and runs Qt property animations for a view stack's transitions. The base class records
 * the views and calls the animate functions here, which put their animations into one lazily made
 * parallel group; start() then plays that group, so everything prepared before it moves at once. A
 * fade differs from the other kinds: it lays an overlay with two snapshots over the view and
 * animates the upper one. The group's end, an abort, or a start() with nothing to play leads to
 * finish(), which settles a fade here and leaves the rest to the base class.
 */
#include "scl/qt_view_stack_animator.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QMainWindow>
#include <QParallelAnimationGroup>
#include <QPixmap>
#include <QPropertyAnimation>
#include <QVariant>
#include <QWidget>

#include <vector>

#include "base/logging/call_guarded.h"
#include "scl/fixed_size_window.h"
#include "scl/form.h"
#include "scl/static.h"
#include "scl/view_stack_controller.h"
#include "scl/window.h"

namespace Poker::scl
{

// The end value comes before the start value, so a fade-in is (1.0, 0.0, group). The returned
// effect has no owner until the caller installs it on a widget. The animation belongs to the group
// if there is one, otherwise it deletes itself when it stops.
QtCustomGraphicsOpacityEffect* createOpacityEffect(double end, double start, QParallelAnimationGroup* group)
{
    auto* effect = new QtCustomGraphicsOpacityEffect;
    // Set by hand because a grouped animation writes its start value only once the group runs;
    // until then the widget would be painted fully opaque.
    effect->setOpacity(start);
    auto* animation = new QPropertyAnimation(effect, "opacity");
    animation->setDuration(QtViewStackAnimator::kPresentDuration);
    animation->setEasingCurve(QEasingCurve::InSine);
    animation->setStartValue(start);
    animation->setEndValue(end);
    if (group != nullptr)
        group->addAnimation(animation);
    else
        animation->start(QAbstractAnimation::DeleteWhenStopped);
    return effect;
}

QtViewStackAnimator::QtViewStackAnimator(CViewStackController* controller)
    : QtViewStackAnimatorBase(controller, kDefaultDuration)
{
}

// abort() reaches finish() through a virtual call, which still finds this class's version here but
// would find the base's in the base destructor.
QtViewStackAnimator::~QtViewStackAnimator()
{
    // Ended here, while this class's part of the end still exists.
    abort();
    delete m_overlay.data();
}

// The group is created by the first animation that needs it and shared by those that follow.
// finish() drops it, so a group serves one transition.
QParallelAnimationGroup* QtViewStackAnimator::ensureGroup()
{
    if (auto* group = qobject_cast<QParallelAnimationGroup*>(m_group.data()))
        return group;
    auto* group = new QParallelAnimationGroup;
    m_group = group;
    return group;
}

void QtViewStackAnimator::start()
{
    // A second call during a run would connect the finished signal twice and end the transition
    // twice.
    if (m_running)
        return;
    QAbstractAnimation* group = m_group.data();
    auto* parallel = qobject_cast<QParallelAnimationGroup*>(group);
    // This happens when no view had a widget to animate, for instance. finish() notifies the
    // controller, whose listener may delete this animator, so nothing may follow it but the
    // return.
    if (parallel == nullptr || parallel->animationCount() == 0)
    {
        // Nothing to animate: the transition ends now, with its notifications, instead of
        // holding its views and refusing every later one.
        if (hasTransition())
            finish();
        return;
    }
    // Set before the group starts, because a group without length can finish inside start(): with
    // a duration of 1 ms a resize gets 1 / 2 = 0 ms. Set afterwards, the flag would stay true and
    // block later transitions.
    m_running = true;
    connect(group, &QAbstractAnimation::finished, this, &QtViewStackAnimator::onAnimationDone);
    group->start();
}

// Stopping a group before its end does not emit finished, so this alone does not end the
// transition; abort() calls finish() itself after it.
void QtViewStackAnimator::stop()
{
    if (QAbstractAnimation* group = m_group.data())
        group->stop();
}

void QtViewStackAnimator::onAnimationDone()
{
    zad::base::callGuarded("QtViewStackAnimator::onAnimationDone", [this] { finish(); });
}

// The start is wherever the widget stands now, so prepareSlide() must have moved the incoming view
// to its off-screen place before this call. A view without a widget is left out, and the other one
// still slides.
void QtViewStackAnimator::animateSlide(IWindow* incoming, IWindow* outgoing, const CPoint& incomingEnd,
                                       const CPoint& outgoingEnd)
{
    QParallelAnimationGroup* group = ensureGroup();
    const auto add = [&](IWindow* view, const CPoint& end) {
        QWidget* widget = viewWidget(view);
        if (widget == nullptr)
            return;
        auto* animation = new QPropertyAnimation(widget, "pos");
        animation->setStartValue(widget->pos());
        animation->setEndValue(QPoint(end.x, end.y));
        animation->setDuration(m_duration);
        animation->setEasingCurve(QEasingCurve::OutCubic);
        group->addAnimation(animation);
    };
    if (outgoing != nullptr)
        add(outgoing, outgoingEnd);
    if (incoming != nullptr)
        add(incoming, incomingEnd);
}

void QtViewStackAnimator::animateEdgeSlide(IWindow* view, bool in, bool horizontal, bool vertical,
                                           const CPoint& start, const CPoint& end)
{
    (void)vertical;
    QWidget* widget = viewWidget(view);
    if (widget == nullptr)
        return;
    // With a duration of 200 ms a horizontal slide takes 400 ms, a vertical one 200 ms in and 300
    // ms out; a static takes three times that, 1200, 600 or 900 ms. A diagonal slide counts as
    // horizontal.
    std::int32_t duration = horizontal ? m_duration * 2 : (in ? m_duration : m_duration + m_duration / 2);
    if (dynamic_cast<IStatic*>(view) != nullptr)
        duration *= 3;
    auto* animation = new QPropertyAnimation(widget, "pos");
    animation->setStartValue(QPoint(start.x, start.y));
    animation->setEndValue(QPoint(end.x, end.y));
    animation->setDuration(duration);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    ensureGroup()->addAnimation(animation);
}

void QtViewStackAnimator::animateResize(const CPosition& rect)
{
    if (m_running)
        return;
    IWindow* view = windowOf(m_incoming);
    QWidget* widget = viewWidget(view);
    // This also covers a view that has died, since viewWidget() gives null for null; below this
    // point view can be used without a check.
    if (widget == nullptr)
        return;
    QParallelAnimationGroup* group = ensureGroup();
    if (widget->pos() != QPoint(rect.left(), rect.top()))
    {
        auto* move = new QPropertyAnimation(widget, "pos");
        move->setStartValue(widget->pos());
        move->setEndValue(QPoint(rect.left(), rect.top()));
        // Position and size both take half the duration, 100 ms for 200, so that they end
        // together.
        move->setDuration(m_duration / 2);
        move->setEasingCurve(QEasingCurve::OutCubic);
        group->addAnimation(move);
    }
    // The rectangle is the frame's: the client part loses what the frame takes.
    const CPosition window = view->windowRect();
    const CPosition client = view->clientRect();
    // The widget's size property excludes the window frame. With a window of 416 x 439, a client
    // area of 400 x 400 and a target of 516 x 539, the size animated to is 516 - 16 by 539 - 39,
    // that is 500 x 500.
    auto* size = new QPropertyAnimation(widget, "size");
    size->setStartValue(QSize(client.width, client.height));
    size->setEndValue(QSize(rect.width - (window.width - client.width), rect.height - (window.height - client.height)));
    size->setDuration(m_duration / 2);
    size->setEasingCurve(QEasingCurve::OutCubic);
    // Equal minimum and maximum sizes would clamp every step of the animation to the old size.
    if (widget->isWindow() && isFixedSizeWindow(widget) && widget->minimumSize() == widget->maximumSize())
    {
        // A pinned window is let go while it grows or shrinks, and pinned at the size it ends at.
        widget->setMinimumSize(0, 0);
        widget->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        // The widget is the connection's context, so the lambda is not called once the widget is
        // gone.
        QObject::connect(size, &QAbstractAnimation::finished, widget,
                         [widget] { widget->setFixedSize(widget->size()); });
    }
    group->addAnimation(size);
}

void QtViewStackAnimator::animatePresent(bool show)
{
    IWindow* view = windowOf(m_presented);
    QWidget* widget = viewWidget(view);
    if (widget == nullptr)
        return;
    const double startOpacity = show ? 0.0 : 1.0;
    const double endOpacity = show ? 1.0 : 0.0;
    QParallelAnimationGroup* group = ensureGroup();
    // A graphics effect can sit on one widget at a time, so each target gets its own, which the
    // widget then owns. The base finish() removes them by asking presentTargetsOf() again. The
    // time is kPresentDuration, whatever setDuration() was given.
    for (QWidget* target : presentTargetsOf(widget))
        target->setGraphicsEffect(createOpacityEffect(endOpacity, startOpacity, group));
}

// For a fade that cannot be animated. It adds nothing to the group, and its callers return
// straight after it, because the notified listener may start another transition or delete this
// animator.
void QtViewStackAnimator::completeFadeAtOnce(IWindow* view, bool show, bool notify)
{
    forgetPresented();
    view->showWindow(show);
    if (!notify)
        return;
    if (show)
    {
        if (IForm* form = IForm::fromWindow(view))
            form->checkForScrollable(false);
        m_controller->notifyAppear(false, view, nullptr, true);
    }
    else
        m_controller->notifyDisappear(false, view, true);
}

// For a main window the overlay is its child, so the window has to be visible throughout the fade.
// Other views stay hidden behind an overlay placed beside them in their parent: a view fading in
// is shown by finish(), one fading out is hidden here.
void QtViewStackAnimator::animateFade(bool show, IWindow* reference)
{
    IWindow* view = windowOf(m_presented);
    QWidget* widget = viewWidget(view);
    if (widget == nullptr)
        return;
    const bool isMain = qobject_cast<QMainWindow*>(view->object()) != nullptr;
    const CPosition client = view->clientRect();
    // At least 1 x 1, since a pixmap with an empty size is null and cannot be painted on.
    const QSize size(std::max(client.width, 1), std::max(client.height, 1));
    QPixmap background(size);
    QPixmap foreground(size);

    if (isMain)
    {
        IForm* form = IForm::fromWindow(view);
        IForm* referenceForm = reference != nullptr ? IForm::fromWindow(reference) : nullptr;
        // Without a reference, or between forms of different orientation, a main window switches
        // at once and still notifies.
        if (reference == nullptr ||
            (form != nullptr && referenceForm != nullptr && form->orientation() != referenceForm->orientation()))
        {
            completeFadeAtOnce(view, show, true);
            return;
        }
        if (show)
            view->showWindow(true);
        QWidget* behind = viewWidget(reference);
        if (behind == nullptr)
            behind = QApplication::activeWindow();
        if (behind == nullptr)
        {
            completeFadeAtOnce(view, show, false);
            return;
        }
        background.fill(Qt::black);
        const CPosition rect = viewRect(view);
        // Centres the window behind on the black background: a view 800 wide over a window 600
        // wide gives an offset of 100. A wider window gives a negative offset and loses its edges.
        const QPoint offset((rect.width - behind->frameSize().width()) / 2,
                            (rect.height - behind->frameSize().height()) / 2);
        behind->render(&background, offset, QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    }
    else
    {
        // The bare backdrop behind the view: each window up the chain paints the area under it,
        // the outermost first, without its children, and a form's background picture over it.
        background.fill(Qt::transparent);
        std::vector<IWindow*> chain;
        // The limit of 64 ends the walk even if the parent links form a loop.
        for (IWindow* w = reference != nullptr ? reference : view->parentWindow(true); w != nullptr && chain.size() < 64;
             w = w->parentWindow(true))
            chain.push_back(w);
        const QPoint topLeftGlobal = widget->mapToGlobal(QPoint(0, 0));
        for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        {
            auto* behind = qobject_cast<QWidget*>((*it)->object());
            if (behind == nullptr)
                continue;
            // The area under the view in this window's own coordinates: a view at global (100,
            // 150) over a window whose client area begins at (60, 50) gives an area starting at
            // (40, 100).
            const QRect area(behind->mapFromGlobal(topLeftGlobal), size);
            behind->render(&background, QPoint(), QRegion(area), QWidget::DrawWindowBackground);
            IForm* form = IForm::fromWindow(*it);
            IStatic* picture = form != nullptr ? form->backgroundStatic() : nullptr;
            auto* pictureWindow = dynamic_cast<IWindow*>(picture);
            if (picture != nullptr && pictureWindow != nullptr && pictureWindow->isValid() &&
                form->backgroundImage() != nullptr && !form->backgroundImage()->isNull())
            {
                if (auto* label = qobject_cast<QWidget*>(pictureWindow->object()))
                {
                    const QRect labelArea(label->mapFromGlobal(topLeftGlobal), size);
                    label->render(&background, QPoint(), QRegion(labelArea), QWidget::DrawChildren);
                }
            }
        }
    }
    foreground.fill(Qt::transparent);
    // Taken before the overlay exists, because a main window's overlay is its child and would be
    // drawn into the picture.
    widget->render(&foreground, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);

    // finish() recognises a main window's fade by this parent, so the two choices must stay in
    // step.
    auto* overlay = new QGraphicsView(isMain ? widget : widget->parentWidget());
    overlay->setBackgroundBrush(Qt::NoBrush);
    overlay->resize(size);
    overlay->move(isMain ? QPoint(0, 0) : widget->pos());
    overlay->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    overlay->setFrameShape(QFrame::NoFrame);
    overlay->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    overlay->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A top-level view needs an overlay that is a window too. Changing the flags hides a widget,
    // so this must come before show().
    if (!isMain && widget->isWindow())
        overlay->setWindowFlags(widget->windowFlags());
    // The overlay owns the scene and the scene owns its items, so deleting the overlay frees them
    // together.
    auto* scene = new QGraphicsScene(0, 0, size.width(), size.height(), overlay);
    scene->setBackgroundBrush(Qt::NoBrush);
    overlay->setScene(scene);
    auto* back = new CFadingPixmapItem(background);
    back->setPos(0, 0);
    back->setZValue(1);
    scene->addItem(back);
    auto* front = new CFadingPixmapItem(foreground);
    front->setPos(0, 0);
    front->setZValue(100);
    // Keeps the view's picture from flashing at full opacity before the animation starts.
    if (show)
        front->setOpacity(0);
    scene->addItem(front);
    if (!show && !isMain)
        view->showWindow(false);
    overlay->show();
    overlay->raise();
    // Remembers the direction for finish(), which has no other record of it.
    overlay->setProperty(kFadeInOutProperty, show);
    m_overlay = overlay;

    auto* animation = new QPropertyAnimation(front, "opacity");
    animation->setStartValue(show ? 0.0 : 1.0);
    animation->setEndValue(show ? 1.0 : 0.0);
    animation->setEasingCurve(QEasingCurve::InSine);
    animation->setDuration(isMain ? m_duration * 3 : m_duration);
    ensureGroup()->addAnimation(animation);
}

// Ends a fade, if there is one, then lets the base class end whatever else was prepared. The
// overlay is taken out of the member first, and both it and this object are watched, because the
// notified listener may delete either.
void QtViewStackAnimator::finish()
{
    const QPointer<QGraphicsView> overlay = m_overlay;
    m_overlay.clear();
    const QPointer<QtViewStackAnimatorBase> self(this);
    if (overlay != nullptr && !m_presented.isNull())
    {
        const bool show = overlay->property(kFadeInOutProperty).toBool();
        IWindow* view = windowOf(m_presented);
        // Forgotten before the notification, so that the base finish() does not end the same view
        // again as a present.
        forgetPresented();
        if (view != nullptr)
        {
            const bool isMain = viewWidget(view) == overlay->parentWidget();
            if (show)
            {
                if (!isMain)
                    view->showWindow(true);
                if (IForm* form = IForm::fromWindow(view))
                    form->checkForScrollable(false);
                m_controller->notifyAppear(false, view, nullptr, true);
            }
            else
            {
                if (isMain)
                    view->showWindow(false);
                m_controller->notifyDisappear(false, view, true);
            }
        }
    }
    // Removed after the view has reached its final state, so the snapshots cover the switch. The
    // pointer is null if the overlay died with its parent.
    delete overlay.data();
    if (!self.isNull())
        QtViewStackAnimatorBase::finish();
}

}  // namespace Poker::scl
