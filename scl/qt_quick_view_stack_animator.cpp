/*
 * Runs view-stack transitions by building QML animations from inline texts and collecting them in
 * one parallel group. The animate functions fill that group or, when nothing can be animated,
 * apply the end state directly and leave no group. start() then either runs the group or ends a
 * pending transition on the spot. The group's stopped signal leads through a queued
 * onAnimationDone() to finish(), which fixes final positions and opacity, sends the fade
 * notifications and hands over to the base class. m_quickGroup and m_running are the shared state,
 * so the animate calls must come before start().
 */
#include "scl/qt_quick_view_stack_animator.h"

#include <QDebug>
#include <QEasingCurve>
#include <QMetaObject>
#include <QPointF>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlListReference>
#include <QQuickItem>
#include <QUrl>
#include <QVariant>

#include <cmath>

#include "base/logging/call_guarded.h"
#include "scl/form.h"
#include "scl/qt_quick_control.h"
#include "scl/static.h"
#include "scl/view_stack_controller.h"
#include "scl/window.h"

namespace Poker::scl
{
namespace
{

// One inline QML text and the component compiled from it, kept for the process.
struct CInlineFactory
{
    // Goes into the log line when the component compiled but create() gave no object.
    const char* typeName;
    // Put in front of the component's own error text when the QML does not compile.
    const char* failurePrefix;
    const char* source;
    // A child of the engine. If the engine is deleted this pointer turns null, and the next call
    // compiles the text again.
    QPointer<QQmlComponent> component;
};

// Compiles the factory's text on first use and creates one object from it on each call. Null means
// the failure has been logged. With a null parent the caller alone is responsible for deleting the
// result.
QObject* createFrom(CInlineFactory& factory, QObject* parent)
{
    QQmlEngine* engine = QtQuickControl::engine();
    if (factory.component.isNull())
    {
        factory.component = new QQmlComponent(engine, engine);
        factory.component->setData(QByteArray(factory.source), QUrl());
    }
    QQmlComponent* component = factory.component.data();
    if (!component->isReady())
    {
        qDebug().noquote() << QString::fromLatin1(factory.failurePrefix) + component->errorString();
        // Built again on the next call: the import may be installed by then.
        component->deleteLater();
        // deleteLater() leaves the component alive until the event loop runs, so the pointer is
        // cleared by hand; otherwise a call before then would find the failed component again.
        factory.component.clear();
        return nullptr;
    }
    QObject* object = component->create(engine->rootContext());
    if (object == nullptr)
    {
        qDebug().noquote() << QStringLiteral("QQmlComponent::create() failed for %1 !!!")
                                  .arg(QString::fromLatin1(factory.typeName));
        return nullptr;
    }
    // appendToGroup() later passes the object to a JavaScript function. Explicit C++ ownership
    // keeps the QML garbage collector from deleting it.
    QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
    object->setParent(parent);
    return object;
}

// The QML function addAnimation copies the current animations into an array, appends the new one
// and assigns the whole list back: with two present, the next call assigns three. appendToGroup()
// calls it by name, so the name must match there.
CInlineFactory& parallelFactory()
{
    static CInlineFactory factory{"ParallelAnimation",
                                  "QtQuickViewStackAnimator::createParallelAnimationGroup failed: ",
                                  "import QtQuick 2.12\n"
                                  "import QtQuick.Controls 2.12\n"
                                  "ParallelAnimation {\n"
                                  "    id: parallelAni\n"
                                  "    objectName: \"parallelAnimation\"\n"
                                  "    function addAnimation(ani) {\n"
                                  "        var list = [];\n"
                                  "        for (var i = 0; i < parallelAni.animations.length; ++i)\n"
                                  "            list.push(parallelAni.animations[i]);\n"
                                  "        list.push(ani);\n"
                                  "        parallelAni.animations = list;\n"
                                  "    }\n"
                                  "}\n",
                                  {}};
    return factory;
}

// Has the same addAnimation function as the parallel group, which lets appendToGroup() serve both
// kinds without knowing which it got.
CInlineFactory& sequentialFactory()
{
    static CInlineFactory factory{"SequentialAnimation",
                                  "QtQuickViewStackAnimator::createSequentialAnimationGroup failed: ",
                                  "import QtQuick 2.12\n"
                                  "import QtQuick.Controls 2.12\n"
                                  "SequentialAnimation {\n"
                                  "    id: sequentialAni\n"
                                  "    objectName: \"sequentialAnimation\"\n"
                                  "    function addAnimation(ani) {\n"
                                  "        var list = [];\n"
                                  "        for (var i = 0; i < sequentialAni.animations.length; ++i)\n"
                                  "            list.push(sequentialAni.animations[i]);\n"
                                  "        list.push(ani);\n"
                                  "        sequentialAni.animations = list;\n"
                                  "    }\n"
                                  "}\n",
                                  {}};
    return factory;
}

// Moves an item's x. Animator types run on the scene graph's render thread where the render loop
// supports it, so the item's own x may lag until the animation ends.
CInlineFactory& xFactory()
{
    static CInlineFactory factory{"XAnimator", "QtQuickViewStackAnimator::createXAnimator failed: ",
                                  "import QtQuick 2.12\nimport QtQuick.Controls 2.12\n"
                                  "XAnimator { objectName: \"xAnimator\" }\n",
                                  {}};
    return factory;
}

CInlineFactory& yFactory()
{
    static CInlineFactory factory{"YAnimator", "QtQuickViewStackAnimator::createYAnimator failed: ",
                                  "import QtQuick 2.12\nimport QtQuick.Controls 2.12\n"
                                  "YAnimator { objectName: \"yAnimator\" }\n",
                                  {}};
    return factory;
}

CInlineFactory& opacityFactory()
{
    static CInlineFactory factory{"OpacityAnimator", "QtQuickViewStackAnimator::createOpacityAnimator failed: ",
                                  "import QtQuick 2.12\nimport QtQuick.Controls 2.12\n"
                                  "OpacityAnimator { objectName: \"opacityAnimator\" }\n",
                                  {}};
    return factory;
}

// Unlike the animators above, a NumberAnimation runs on the GUI thread and can drive any numeric
// property, not just x, y or opacity.
CInlineFactory& numberFactory()
{
    static CInlineFactory factory{"NumberAnimation", "QtQuickViewStackAnimator::createNumberAnimation failed: ",
                                  "import QtQuick 2.12\n"
                                  "NumberAnimation { objectName: \"numberAnimation\" }\n",
                                  {}};
    return factory;
}

// Depends on the QtGraphicalEffects module. Where that is not installed the component never
// becomes ready, and callers get null after the log line.
CInlineFactory& blurFactory()
{
    static CInlineFactory factory{"FastBlur", "QtQuickViewStackAnimator::createFastBlurItem failed: ",
                                  "import QtQuick 2.12\nimport QtGraphicalEffects 1.0\n"
                                  "FastBlur { objectName: \"fastBlur\" }\n",
                                  {}};
    return factory;
}

// Null for a null view and for one whose object is not a Quick item. Callers read null as "cannot
// be animated" and fall back to a direct change.
QQuickItem* qtQuickViewStackAnimatorItemOf(IWindow* view)
{
    return view != nullptr ? qobject_cast<QQuickItem*>(view->object()) : nullptr;
}

// Moves a Quick item within its parent item, or any other view through its own move(). A null view
// is ignored.
void placeItem(IWindow* view, const CPoint& point)
{
    if (QQuickItem* item = qtQuickViewStackAnimatorItemOf(view))
        item->setPosition(QPointF(point.x, point.y));
    else if (view != nullptr)
        view->move(point);
}

}  // namespace

QObject* QtQuickViewStackAnimator::createParallelAnimationGroup(QObject* parent)
{
    return createFrom(parallelFactory(), parent);
}

QObject* QtQuickViewStackAnimator::createSequentialAnimationGroup(QObject* parent)
{
    return createFrom(sequentialFactory(), parent);
}

QObject* QtQuickViewStackAnimator::createXAnimator(QObject* parent)
{
    return createFrom(xFactory(), parent);
}

QObject* QtQuickViewStackAnimator::createYAnimator(QObject* parent)
{
    return createFrom(yFactory(), parent);
}

QObject* QtQuickViewStackAnimator::createOpacityAnimator(QObject* parent)
{
    return createFrom(opacityFactory(), parent);
}

QObject* QtQuickViewStackAnimator::createNumberAnimation(QObject* parent)
{
    return createFrom(numberFactory(), parent);
}

// The blur is owned by the source's parent item, so it goes when that item goes. Without a source
// it has no parent and no geometry, and the caller must delete it.
QQuickItem* QtQuickViewStackAnimator::createFastBlurItem(QQuickItem* source)
{
    QQuickItem* parentItem = source != nullptr ? source->parentItem() : nullptr;
    QObject* object = createFrom(blurFactory(), parentItem);
    if (object == nullptr)
        return nullptr;
    auto* blur = qobject_cast<QQuickItem*>(object);
    if (blur == nullptr)
    {
        qDebug().noquote() << QStringLiteral("QQmlComponent::create() failed for FastBlur !!!");
        delete object;
        return nullptr;
    }
    if (source != nullptr)
    {
        // The QObject parent set by createFrom() governs only deletion. An item is drawn only once
        // it has a visual parent too.
        blur->setParentItem(parentItem);
        // Position and size are copied once, not bound: a source that moves or grows later does
        // not take the blur along.
        blur->setPosition(source->position());
        blur->setSize(source->size());
        blur->setProperty("source", QVariant::fromValue(source));
    }
    return blur;
}

// A function written in QML is exposed with QVariant arguments and a QVariant result, so the call
// must use exactly these types to be found. True says that the call went through.
bool QtQuickViewStackAnimator::appendToGroup(QObject* animation, QObject* group)
{
    if (animation == nullptr || group == nullptr)
        return false;
    QVariant result;
    return QMetaObject::invokeMethod(group, "addAnimation", Qt::DirectConnection, Q_RETURN_ARG(QVariant, result),
                                     Q_ARG(QVariant, QVariant::fromValue(animation)));
}

QtQuickViewStackAnimator::QtQuickViewStackAnimator(CViewStackController* controller)
    : QtViewStackAnimatorBase(controller, kDefaultDuration)
{
}

QtQuickViewStackAnimator::~QtQuickViewStackAnimator()
{
    // Cuts the stopped and destroyed connections first, so that ending the group below cannot call
    // back into an object under destruction.
    if (QObject* group = m_quickGroup.data())
        group->disconnect(this);
    // Ended here, while this class's part of the end still exists.
    abort();
    dropGroup();
}

// Answers the group of the current transition, building it on first need. Later callers share it
// whatever view they pass, so its parent remains the view that came first.
QObject* QtQuickViewStackAnimator::ensureGroup(IWindow* view)
{
    if (!m_quickGroup.isNull())
        return m_quickGroup.data();
    // Parented to the animated view: a render-thread animator finds its window through the
    // parents of its animation.
    QObject* group = createParallelAnimationGroup(view != nullptr ? view->object() : nullptr);
    if (group == nullptr)
        return nullptr;
    m_quickGroup = group;
    // A view deleted while its transition runs takes the group along: the transition then
    // ends on the next loop pass with what is left, instead of holding its views for ever.
    connect(group, &QObject::destroyed, this, [this] {
        QMetaObject::invokeMethod(
            this,
            [this] {
                zad::base::callGuarded("QtQuickViewStackAnimator::onGroupDestroyed", [this] {
                    // Checked one loop pass after the deletion. By then the transition may have
                    // ended or a new group may have been built, and in both cases there is nothing
                    // to finish.
                    if (m_running && m_quickGroup.isNull())
                        finish();
                });
            },
            Qt::QueuedConnection);
    });
    return group;
}

// Releases the group without ending the transition; harmless when there is none.
void QtQuickViewStackAnimator::dropGroup()
{
    QObject* group = m_quickGroup.data();
    // Cleared before the group is stopped, so that code reached from the stop already sees no
    // group.
    m_quickGroup.clear();
    if (group == nullptr)
        return;
    // Removes the stopped and the destroyed handler together: neither this stop nor the later
    // deletion counts as the end of a transition.
    group->disconnect(this);
    QMetaObject::invokeMethod(group, "stop", Qt::DirectConnection);
    // Not parented to a view any more: a view deleted meanwhile must not take it along.
    group->setParent(nullptr);
    group->deleteLater();
}

// Runs what the animate functions have built. A second call while running does nothing.
void QtQuickViewStackAnimator::start()
{
    if (m_running)
        return;
    QObject* group = m_quickGroup.data();
    if (group == nullptr)
    {
        // Nothing runs (applied at once, a top-level window, a resize): the transition ends now,
        // with its notifications, instead of holding its views and refusing every later one.
        if (hasTransition())
            finish();
        return;
    }
    // Set before the group starts, because onAnimationDone() ignores a stop that arrives while
    // this is false.
    m_running = true;
    // Queued: the group also stops while a view it belongs to is being deleted, and the end must
    // not touch that view half-way through its destruction.
    connect(group, SIGNAL(stopped()), this, SLOT(onAnimationDone()), Qt::QueuedConnection);
    QMetaObject::invokeMethod(group, "start", Qt::DirectConnection);
}

// Halts the group where it stands but keeps it in m_quickGroup, and leaves m_running unchanged.
// The disconnect also removes the destroyed handler.
void QtQuickViewStackAnimator::stop()
{
    if (QObject* group = m_quickGroup.data())
    {
        // The caller ends the transition itself.
        group->disconnect(this);
        QMetaObject::invokeMethod(group, "stop", Qt::DirectConnection);
    }
}

void QtQuickViewStackAnimator::onAnimationDone()
{
    zad::base::callGuarded("QtQuickViewStackAnimator::onAnimationDone", [this] {
        // The call was queued, so the transition may have been ended by another path in the
        // meantime; it must not be finished twice.
        if (!m_running)
            return;
        // Detached before the end runs, so that a view deleted from here on does not delete the
        // group with it.
        if (QObject* group = m_quickGroup.data())
            group->setParent(nullptr);
        finish();
    });
}

// Adds one axis of a move. The animator is a child of the group and is deleted with it. A failure
// leaves the group's other animations as they were.
bool QtQuickViewStackAnimator::addMove(bool horizontal, QQuickItem* target, double from, double to,
                                       std::int32_t duration)
{
    QObject* group = m_quickGroup.data();
    if (group == nullptr || target == nullptr)
        return false;
    QObject* animator = horizontal ? createXAnimator(group) : createYAnimator(group);
    if (animator == nullptr)
        return false;
    animator->setProperty("target", QVariant::fromValue(target));
    animator->setProperty("duration", duration);
    animator->setProperty("from", from);
    animator->setProperty("to", to);
    // Starts fast and slows towards the end: halfway through the time the item has covered 87.5
    // percent of the way.
    animator->setProperty("easing", QEasingCurve(QEasingCurve::OutCubic));
    if (!appendToGroup(animator, group))
    {
        // The group does not list it as an animation but is still its parent, so without this
        // delete it would linger until the group goes.
        delete animator;
        return false;
    }
    return true;
}

// Moves both views from where they are now to their ends, with one animator for each axis that
// changes. An item going from (0, 0) to (320, 0) gets an X animator only.
void QtQuickViewStackAnimator::animateSlide(IWindow* incoming, IWindow* outgoing, const CPoint& incomingEnd,
                                            const CPoint& outgoingEnd)
{
    // Kept for finish(), which places the incoming view there once more.
    m_hasIncomingEnd = incoming != nullptr;
    m_incomingEnd = incomingEnd;
    bool added = false;
    if (ensureGroup(incoming != nullptr ? incoming : outgoing) != nullptr)
    {
        const auto add = [&](IWindow* view, const CPoint& end) {
            QQuickItem* item = qtQuickViewStackAnimatorItemOf(view);
            if (item == nullptr)
                return;
            // Rounded so that a fractional rest does not count as a move: an x of 99.6 with an end
            // of 100 needs no animator.
            const double x = std::round(item->x());
            const double y = std::round(item->y());
            if (x != end.x)
                added = addMove(true, item, x, end.x, m_duration) || added;
            if (y != end.y)
                added = addMove(false, item, y, end.y, m_duration) || added;
        };
        add(outgoing, outgoingEnd);
        add(incoming, incomingEnd);
    }
    if (added)
        return;
    // With no group left, start() ends the transition at once. The end state is therefore applied
    // here.
    dropGroup();
    if (incoming != nullptr)
    {
        // Placed before it is shown, so it does not appear at its old position first.
        placeItem(incoming, incomingEnd);
        incoming->showWindow(true);
    }
    if (outgoing != nullptr)
    {
        // Hidden before it is moved, so the jump to its end is not seen.
        outgoing->showWindow(false);
        placeItem(outgoing, outgoingEnd);
    }
}

// Slides one view between two given points on the axes asked for. It may be called for several
// views in one transition, and their animators then share the group. The view must not be null,
// since the direct path calls it unchecked.
void QtQuickViewStackAnimator::animateEdgeSlide(IWindow* view, bool in, bool horizontal, bool vertical,
                                                const CPoint& start, const CPoint& end)
{
    bool added = false;
    QQuickItem* item = qtQuickViewStackAnimatorItemOf(view);
    if (item != nullptr && ensureGroup(view) != nullptr)
    {
        // An IStatic view takes twice as long: 500 instead of 250 with the default duration.
        const std::int32_t duration = dynamic_cast<IStatic*>(view) != nullptr ? m_duration * 2 : m_duration;
        if (horizontal)
            added = addMove(true, item, start.x, end.x, duration) || added;
        if (vertical)
            added = addMove(false, item, start.y, end.y, duration) || added;
    }
    if (added)
        return;
    // Another view's edge slide may have built the group already: keep it then.
    if (QObject* group = m_quickGroup.data())
    {
        // Dropped only when empty, since an empty group would be started for nothing; one that
        // holds another view's animators has to stay.
        if (QQmlListReference(group, "animations").count() == 0)
            dropGroup();
    }
    placeItem(view, end);
    view->showWindow(in);
}

// Animates the opacity of the presented view, or shows or hides it at once when it is top-level,
// is not a Quick item or the animator cannot be built.
void QtQuickViewStackAnimator::animatePresent(bool show)
{
    IWindow* view = windowOf(m_presented);
    if (view == nullptr)
        return;
    QQuickItem* item = qtQuickViewStackAnimatorItemOf(view);
    if (item != nullptr && !view->isTopLevel() && ensureGroup(view) != nullptr)
    {
        QObject* animator = createOpacityAnimator(m_quickGroup.data());
        if (animator != nullptr)
        {
            // Made transparent now, so that the item is not seen opaque before the animator
            // starts.
            if (show)
                item->setOpacity(0.0);
            animator->setProperty("target", QVariant::fromValue(item));
            // A present takes half the slide time, rounded: 250 gives 125, and 125 gives 63.
            animator->setProperty("duration", static_cast<int>(std::lround(m_duration / 2.0)));
            animator->setProperty("from", show ? 0.0 : 1.0);
            animator->setProperty("to", show ? 1.0 : 0.0);
            animator->setProperty("easing", QEasingCurve(QEasingCurve::InSine));
            if (appendToGroup(animator, m_quickGroup.data()))
                return;
            delete animator;
            // Undoes the transparency set above; the view is shown directly below and would
            // otherwise be invisible.
            item->setOpacity(1.0);
        }
        dropGroup();
    }
    view->showWindow(show);
}

// A present plus visibility and markers for finish(). A view fading out stays shown until the end
// hides it.
void QtQuickViewStackAnimator::animateFade(bool show, IWindow* reference)
{
    (void)reference;
    animatePresent(show);
    IWindow* view = windowOf(m_presented);
    if (view == nullptr)
        return;
    // A fade-in is visible while its opacity rises; the end shows it in any case.
    if (show && !m_quickGroup.isNull())
        view->showWindow(true);
    // Marked also without a group: the end, which comes at once then, must know it was a fade.
    view->object()->setProperty(kFadeInOutProperty, show);
    // finish() tests this marker first and reads the direction from the other property only when
    // it is set.
    view->object()->setProperty(kIsFadeAnimationProperty, true);
}

void QtQuickViewStackAnimator::animateResize(const CPosition& rect)
{
    // Applied at once; the end of the transition, which follows at its start, reports it.
    if (IWindow* view = windowOf(m_incoming))
        view->setWindowRect(rect);
}

// Settles the views, then notifies, then lets the base class finish. The group goes before the
// notifications, so whatever they do to the views no longer touches a running animation.
void QtQuickViewStackAnimator::finish()
{
    if (m_hasIncomingEnd)
    {
        // Cleared before use, so a later finish() without a slide does not move its incoming view
        // to an old point.
        m_hasIncomingEnd = false;
        if (IWindow* incoming = windowOf(m_incoming))
            placeItem(incoming, m_incomingEnd);
    }
    dropGroup();

    // A notification below may delete this animator. The guarded pointer then turns null and the
    // base part is skipped.
    const QPointer<QtViewStackAnimatorBase> self(this);
    if (IWindow* presented = windowOf(m_presented))
    {
        QObject* object = presented->object();
        QQuickItem* item = presented->isTopLevel() ? nullptr : qtQuickViewStackAnimatorItemOf(presented);
        if (object->property(kIsFadeAnimationProperty).toBool())
        {
            const bool show = object->property(kFadeInOutProperty).toBool();
            // An invalid QVariant removes a dynamic property. Were the markers left, the next
            // plain present of this view would be taken for a fade.
            object->setProperty(kFadeInOutProperty, QVariant());
            object->setProperty(kIsFadeAnimationProperty, QVariant());
            forgetPresented();
            // Reset after a fade-out too, so the hidden item is opaque when it is next shown.
            if (item != nullptr)
                item->setOpacity(1.0);
            presented->showWindow(show);
            if (show)
            {
                if (IForm* form = IForm::fromWindow(presented))
                    form->checkForScrollable(false);
                m_controller->notifyAppear(false, presented, nullptr, true);
            }
            else
                m_controller->notifyDisappear(false, presented, true);
        }
        else if (item != nullptr)
        {
            // A presented item ends opaque whichever way it went: one hidden at opacity 0 would
            // stay invisible when shown again without a fade.
            item->setOpacity(1.0);
        }
    }
    if (!self.isNull())
        QtViewStackAnimatorBase::finish();
}

}  // namespace Poker::scl
