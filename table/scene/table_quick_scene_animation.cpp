// The scene's animation engine: building one QML group per game-state step or seat shift,
// starting, watching, finishing and stopping it, and the card animations that fill it.
#include "table/scene/table_quick_scene_base.h"

#include <QEasingCurve>
#include <QMetaObject>
#include <QQmlEngine>
#include <QQmlListReference>
#include <QQuickItem>
#include <QVariant>
#include <QVector3D>

#include <algorithm>
#include <map>

#include "base/log_levels.h"
#include "base/logging/logger.h"
#include "config/core/game_parameters.h"
#include "protocol/gamestate/client_game_state_base.h"
#include "protocol/records/animation_event.h"
#include "scl/image.h"
#include "scl/position.h"
#include "scl/static.h"
#include "table/gamedata/game_data_helper_base.h"
#include "table/graphics/seat_graphics_data.h"
#include "table/graphics/table_graphics_data_base.h"
#include "table/scene/scene_items_holder.h"
#include "table/scene/table_quick_scene_events.h"

namespace Poker::gui
{

using Poker::scl::CImage;
using Poker::scl::CPosition;
using zad::base::CStringUtf8;

namespace
{

zad::base::logging::CLogger g_logger("Client.TableQuickSceneBase");

// Set on a group by onAnimationGroupFinished and read back by onControlTimerFired, so that a group
// whose stop has already reported the finish is not finished a second time.
constexpr const char* kFinishedProperty = "wasAnimationGroupFinishedCalled";
constexpr int kCardDealMs = 300;
// Server lists of entries are bounded by what a table can show: seats times pocket cards plus
// the board.
constexpr int kMaxPocketCards = 14;
// And a row of the board never holds more than this.
constexpr int kMaxBoardCards = 16;
// Stands in the same switches as the named event types, so its value must differ from all of
// theirs.
constexpr std::int32_t kPauseEvent = 18;
constexpr int kAnimationChipsMs = 550;
// The three board phases play one after another: 200 ms of flight, two half turns of 66 ms and 150
// ms of spreading, 482 ms in all, however many cards the event deals.
constexpr int kBoardFlightMs = 200;
constexpr int kBoardTurnMs = 66;
constexpr int kBoardSpreadMs = 150;
// An index into the axes table of createItemRotationAnimation, where 1 is the vertical axis.
constexpr int kYAxis = 1;
constexpr std::int32_t kUnknownCard = -1;
// Codes from 0 to this one get a face picture in animateBoardCard; a code outside that range
// leaves the card face down.
constexpr std::int32_t kHighestCard = 55;

// A null item, a window without an object and an object that is no QQuickItem all end as null, so
// callers need to test the result alone.
QQuickItem* quickAnimationQuickItemOf(Poker::scl::IStatic* item)
{
    auto* window = dynamic_cast<Poker::scl::IWindow*>(item);
    return window != nullptr ? qobject_cast<QQuickItem*>(window->object()) : nullptr;
}

QObject* objectOf(const QVariant& value)
{
    if (!value.isValid())
        return nullptr;
    return value.value<QObject*>();
}

// The direct connection runs the script method before this returns, so handlers it triggers may
// already have changed the scene's members. False means a null object or a method that could not
// be called.
bool invokeOn(QObject* object, const char* method)
{
    return object != nullptr && QMetaObject::invokeMethod(object, method, Qt::DirectConnection);
}

// Takes its size from the picture. With a horizontal anchor the point is not the top-left corner,
// so read left() and top() and not x and y when the corner is needed.
CPosition rectAt(QPoint point, const Poker::scl::CImage& image, std::int32_t hAnchor = 0)
{
    return CPosition(point.x(), point.y(), image.width(), image.height(), hAnchor, 0);
}

}  // namespace

// ---- QML factories ----

QObject* CTableQuickSceneBase::invokeFactory(const char* function)
{
    // Calls a no-argument function of the scene's root QML item by name and hands back the object
    // it made, or null at any failure.
    QQuickItem* scene = sceneItem();
    if (scene == nullptr)
        return nullptr;
    QVariant result;
    if (!QMetaObject::invokeMethod(scene, function, Qt::DirectConnection, Q_RETURN_ARG(QVariant, result)))
        return nullptr;
    QObject* object = objectOf(result);
    // Without this the QML engine may garbage-collect the returned object while a C++ list still
    // points to it. In exchange the C++ side has to delete it.
    if (object != nullptr)
        QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
    return object;
}

// Puts the object on the list that releaseAnimations deletes from. Null passes through
// unregistered, so a failed factory call can be wrapped directly.
QObject* CTableQuickSceneBase::registerAnimation(QObject* object)
{
    if (object != nullptr)
        m_animations.emplace_back(object);
    return object;
}

// A top-level group is not registered: it belongs to m_currentGroup or m_queuedGroups, which are
// deleted separately. A nested group goes on the m_animations list like any animator.
QObject* CTableQuickSceneBase::createParallelAnimationGroup(bool topLevel)
{
    if (topLevel)
        return invokeFactory("createParallelAnimationGroup");
    return registerAnimation(invokeFactory("createNestedParallelAnimationGroup"));
}

QObject* CTableQuickSceneBase::createSequentialAnimationGroup()
{
    return registerAnimation(invokeFactory("createNestedSequentialAnimationGroup"));
}

// The groups' own script functions copy the whole list into a script array and assign it back
// on every call; a step of forty animators spent most of its building there. Appending to and
// reading the list property directly ends in the same list.
bool CTableQuickSceneBase::addAnimation(QObject* animation, QObject* group)
{
    // Null arguments are refused quietly, which lets callers pass on the result of a failed
    // factory without a test of their own.
    if (animation == nullptr || group == nullptr)
        return false;
    QQmlListReference animations(group, "animations");
    if (!animations.isValid() || !animations.canAppend())
        return false;
    return animations.append(animation);
}

// Takes the animation out of the group's list without deleting it; it stays registered and can be
// added to another group.
bool CTableQuickSceneBase::removeAnimation(QObject* animation, QObject* group)
{
    if (animation == nullptr || group == nullptr)
        return false;
    QQmlListReference animations(group, "animations");
    if (!animations.isValid() || !animations.canCount() || !animations.canAt())
        return false;
    for (int i = 0; i < animations.count(); ++i)
    {
        if (animations.at(i) == animation)
            return removeAnimationAt(group, i) != nullptr;
    }
    g_logger.log(zad::base::logging::kLevelDebug, "removeAnimation(): the item not found!");
    return false;
}

// A null group or an unreadable list counts as 0, which prepareAnimationGroup takes as a step with
// nothing to play.
int CTableQuickSceneBase::animationCount(QObject* group)
{
    if (group == nullptr)
        return 0;
    QQmlListReference animations(group, "animations");
    return animations.isValid() && animations.canCount() ? animations.count() : 0;
}

// The list is written back without the animation, in order, as a group's own script does.
QObject* CTableQuickSceneBase::removeAnimationAt(QObject* group, int index)
{
    if (group == nullptr)
        return nullptr;
    QQmlListReference animations(group, "animations");
    // Every ability is checked before the list is touched; otherwise it could be cleared and then
    // not refilled.
    if (!animations.isValid() || !animations.canCount() || !animations.canAt() || !animations.canClear() ||
        !animations.canAppend())
        return nullptr;
    const int count = animations.count();
    if (index < 0 || index >= count)
    {
        g_logger.log(zad::base::logging::kLevelDebug,
                     (CStringUtf8("removeAnimationAt(): invalid item index ") + CStringUtf8(std::to_string(index).c_str()))
                         .c_str());
        return nullptr;
    }
    // The pointers are copied out before the clear. For a list a, b, c and index 1 the group ends
    // with a, c and b is returned, still alive.
    std::vector<QObject*> kept;
    kept.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        kept.push_back(animations.at(i));
    QObject* removed = kept[static_cast<std::size_t>(index)];
    kept.erase(kept.begin() + index);
    animations.clear();
    for (QObject* animation : kept)
        animations.append(animation);
    return removed;
}

// Animates just the axes that differ and adds the result to m_currentGroup, so the caller must
// point that at the group to be filled. Returns the animator, or a nested group when both axes
// move. Null means either a failure or nothing to move.
QObject* CTableQuickSceneBase::createMoveAnimation(Poker::scl::IStatic* item, const CPosition& from,
                                                   const CPosition& to, int durationMs, int easing, bool always)
{
    QQuickItem* target = quickAnimationQuickItemOf(item);
    if (target == nullptr || !m_currentGroup)
        return nullptr;
    const int x1 = from.left();
    const int y1 = from.top();
    const int x2 = to.left();
    const int y2 = to.top();
    // With always set, an item that stays in place still gets an X animator with equal ends, which
    // fills the duration. From (10,20) to (10,50) makes a Y animator alone; from (10,20) to
    // (10,20) makes none, or with always one from 10 to 10.
    const bool needX = x1 != x2 || (y1 == y2 && always);
    const bool needY = y1 != y2;
    // Whatever is registered beyond this mark was made by this call, so undo can delete exactly
    // that part and leave earlier animations alone.
    const std::size_t mark = m_animations.size();
    auto undo = [this, mark] {
        while (m_animations.size() > mark)
        {
            // Deleted through the QPointer before the entry is popped; an object already gone
            // reads as null, and deleting null does nothing.
            delete m_animations.back().data();
            m_animations.pop_back();
        }
    };
    auto make = [&](const char* function, int start, int end) -> QObject* {
        QObject* animator = registerAnimation(invokeFactory(function));
        if (animator == nullptr)
            return nullptr;
        // The target is passed as a plain QObject pointer inside a QVariant, and a negative
        // duration is raised to 0.
        animator->setProperty("target", QVariant::fromValue(static_cast<QObject*>(target)));
        animator->setProperty("duration", std::max(0, durationMs));
        animator->setProperty("from", start);
        animator->setProperty("to", static_cast<double>(end));
        animator->setProperty("easing", QVariant::fromValue(QEasingCurve(static_cast<QEasingCurve::Type>(easing))));
        return animator;
    };
    QObject* xAnimator = needX ? make("createXAnimator", x1, x2) : nullptr;
    QObject* yAnimator = needY ? make("createYAnimator", y1, y2) : nullptr;
    if ((needX && xAnimator == nullptr) || (needY && yAnimator == nullptr))
    {
        undo();
        return nullptr;
    }
    // Both axes go into one parallel group so that the item moves in a straight diagonal. That
    // group is attached to the current one last, so a failure before then leaves the current group
    // unchanged.
    if (xAnimator != nullptr && yAnimator != nullptr)
    {
        QObject* group = createParallelAnimationGroup(false);
        if (group == nullptr || !addAnimation(xAnimator, group) || !addAnimation(yAnimator, group) ||
            !addAnimation(group, m_currentGroup))
        {
            undo();
            return nullptr;
        }
        return group;
    }
    QObject* single = xAnimator != nullptr ? xAnimator : yAnimator;
    // Neither axis needed an animator: nothing was registered, so there is nothing to undo.
    if (single == nullptr)
        return nullptr;
    if (!addAnimation(single, m_currentGroup))
    {
        undo();
        return nullptr;
    }
    return single;
}

// Registers the rotation but adds it to no group; the caller must place it. The target takes the
// initial angle as part of the script call, before anything plays.
QObject* CTableQuickSceneBase::createItemRotationAnimation(Poker::scl::IStatic* item, int axis, QPoint origin,
                                                           double initialAngle)
{
    QQuickItem* target = quickAnimationQuickItemOf(item);
    QQuickItem* scene = sceneItem();
    if (target == nullptr || scene == nullptr)
        return nullptr;
    const QVector3D axes[] = {QVector3D(1, 0, 0), QVector3D(0, 1, 0), QVector3D(0, 0, 1)};
    // An axis outside 0 to 2 is clamped, so it cannot index past the table.
    const QVector3D chosen = axes[std::clamp(axis, 0, 2)];
    QVariant result;
    // The arguments and the result are wrapped in QVariant because a QML function with untyped
    // parameters is exposed to invokeMethod with that signature.
    if (!QMetaObject::invokeMethod(scene, "createItemRotationAnimation", Qt::DirectConnection,
                                   Q_RETURN_ARG(QVariant, result),
                                   Q_ARG(QVariant, QVariant::fromValue(static_cast<QObject*>(target))),
                                   Q_ARG(QVariant, QVariant::fromValue(chosen)),
                                   Q_ARG(QVariant, QVariant::fromValue(QVector3D(origin.x(), origin.y(), 0))),
                                   Q_ARG(QVariant, initialAngle)))
        return nullptr;
    QObject* animation = objectOf(result);
    if (animation != nullptr)
        QQmlEngine::setObjectOwnership(animation, QQmlEngine::CppOwnership);
    return registerAnimation(animation);
}

void CTableQuickSceneBase::animatePause(int durationMs)
{
    // Without a group being built there is nowhere to put the pause, so the request is dropped.
    if (!m_currentGroup)
        return;
    QObject* pause = registerAnimation(invokeFactory("createPauseAnimation"));
    if (pause == nullptr)
        return;
    // A negative pause from the server counts as none; a long one meets the watchdog.
    pause->setProperty("duration", std::max(0, durationMs));
    addAnimation(pause, m_currentGroup);
}

// ---- Building a step ----

void CTableQuickSceneBase::playAnimationEvent(const Poker::CAnimationEvent& event)
{
    using E = Poker::CAnimationEvent;
    // Filters first: a type not listed returns before the winner popups are touched. A new event
    // type therefore has to be added to both switches.
    switch (event.m_type)
    {
    case E::kCardToPlayer:
    case E::kCardToTable:
    case E::kBetsToPot:
    case E::kChangeDealer:
    case E::kChangeActive:
    case E::kPotToPlayer:
    case E::kPlayerWin:
    case E::kSingleBetToPot:
    case E::kPotToCash:
    case E::kCardToWidow:
    case kPauseEvent:
    case E::kBetToWinner:
    case E::kAnteToPot:
        break;
    default:
        return;
    }
    const CGameDataHelperBase* helper = m_graphicsData != nullptr ? m_graphicsData->helper() : nullptr;
    // Runs for each handled event, before its animation is built. The flag is true just when a
    // helper exists and says this is a replay.
    showWinnerPopups(helper != nullptr && helper->isReplay());
    switch (event.m_type)
    {
    case E::kCardToPlayer:
        animateCardsToPlayers(event);
        break;
    case E::kCardToTable:
        animateCardsToTable(event);
        break;
    case E::kBetsToPot:
        animateBetsToPot(event);
        break;
    case E::kChangeDealer:
        animateDealerChip(event);
        break;
    case E::kChangeActive:
        animateTurnMark(event);
        break;
    case E::kPotToPlayer:
        animatePotsToPlayers(event);
        break;
    case E::kSingleBetToPot:
        animateSingleBetToPot(static_cast<int>(event.m_seatIdx), event.m_funds, event.m_action, kAnimationChipsMs, kEasingOutSine);
        break;
    case E::kBetToWinner:
        animateBetsToWinners(event);
        break;
    case E::kAnteToPot:
        animateAntesToPot(event);
        break;
    case E::kPlayerWin:
        onPlayerWin(event);
        break;
    case E::kPotToCash:
        animatePotToCash(event);
        break;
    case E::kCardToWidow:
        animateCardsToWidow(event);
        break;
    // The 64-bit length is clamped before it is narrowed to int, so 5,000,000,000 becomes
    // 3,600,000 ms, one hour, and does not wrap.
    case kPauseEvent:
        // The pause's length travels in the funds field.
        animatePause(static_cast<int>(std::clamp<std::int64_t>(event.m_funds, 0, 3600000)));
        break;
    default:
        break;
    }
}

// Builds one step: makes the top-level group, lets playAnimationEvent fill it through
// m_currentGroup, regroups it around pauses and schedules the start. If nothing was added, all of
// it is released and no start is scheduled.
void CTableQuickSceneBase::prepareAnimationGroup(const Poker::CAnimationEvent& event)
{
    m_currentGroup = createParallelAnimationGroup(true);
    if (!m_currentGroup)
        return;
    // An exception ends the building but not the step: animations added before the throw are still
    // played.
    try
    {
        playAnimationEvent(event);
    }
    catch (const std::exception& e)
    {
        g_logger.log(zad::base::logging::kLevelError,
                     (CStringUtf8("Building the animation failed: ") + CStringUtf8(e.what())).c_str());
    }
    // Only the current group is counted. Animations put into queued groups alone would be released
    // here with the rest.
    if (animationCount(m_currentGroup) == 0)
    {
        releaseAnimations();
        retireMovingItems();
        delete m_currentGroup.data();
        m_currentGroup = nullptr;
        return;
    }
    // Set before the deferred start, so a seat shift requested in between is remembered and does
    // not start a second run.
    m_animationRunning = true;
    // 0 marks a game-state step and 1 a seat shift; finishAnimationGroup chooses its ending by it.
    m_animationKind = 0;

    // Pauses divide the step into segments that play one after another; the rest runs together.
    const int count = animationCount(m_currentGroup);
    // Pauses are recognised by the object name "pauseAnimation", so the QML factory has to keep
    // giving them that name.
    bool hasPause = false;
    QQmlListReference topList(m_currentGroup, "animations");
    for (int i = 0; i < count && !hasPause && topList.canAt(); ++i)
    {
        QObject* object = topList.at(i);
        hasPause = object != nullptr && object->objectName() == QLatin1String("pauseAnimation");
    }
    // A pause that is the only child needs no regrouping and plays as it is.
    if (hasPause && count >= 2)
    {
        std::vector<QObject*> children;
        for (int i = 0; i < count; ++i)
        {
            // Taking index 0 each time keeps the order in which the events were built, and that
            // order decides which animations come before a pause.
            QObject* child = removeAnimationAt(m_currentGroup, 0);
            if (child != nullptr)
                children.push_back(child);
        }
        QObject* sequence = createSequentialAnimationGroup();
        QObject* segment = nullptr;
        std::vector<QObject*> pauses;
        // Closes the running segment. One with two or more animations is added as a parallel
        // group; a single animation is unwrapped and added directly, and the group around it is
        // deleted.
        auto endSegment = [&] {
            if (segment == nullptr)
                return;
            if (animationCount(segment) >= 2)
            {
                addAnimation(segment, sequence);
            }
            else
            {
                if (QObject* only = removeAnimationAt(segment, 0))
                    addAnimation(only, sequence);
                // Registered: the sweep skips it once it is gone.
                delete segment;
            }
            segment = nullptr;
        };
        // Adjacent pauses run side by side, so the longest one counts and not the sum: pauses of
        // 200 and 500 ms hold the sequence for 500 ms.
        auto flushPauses = [&] {
            if (pauses.size() >= 2)
            {
                QObject* together = createParallelAnimationGroup(false);
                for (QObject* pause : pauses)
                    addAnimation(pause, together);
                addAnimation(together, sequence);
            }
            else if (pauses.size() == 1)
            {
                addAnimation(pauses.front(), sequence);
            }
            pauses.clear();
        };
        // Children A, B, P1, P2, C, with P for a pause, become a sequence of A with B, then P1
        // with P2, then C.
        for (QObject* child : children)
        {
            if (child->objectName() == QLatin1String("pauseAnimation"))
            {
                endSegment();
                pauses.push_back(child);
                continue;
            }
            if (segment == nullptr)
                segment = createParallelAnimationGroup(false);
            addAnimation(child, segment);
            // The new segment joins the sequence when it is closed, not when it is opened, so
            // pauses flushed here still land in front of it.
            flushPauses();
        }
        // At most one of these two calls has work: a trailing pause has already closed its
        // segment, and a trailing animation has already flushed the pauses.
        endSegment();
        flushPauses();
        addAnimation(sequence, m_currentGroup);
    }
    // The start waits for the event loop, so the code that asked for the step returns first. With
    // this as the context the call is dropped if the scene is destroyed meanwhile.
    QTimer::singleShot(0, this, &CTableQuickSceneBase::startAnimationGroup);
}

// ---- Running ----

void CTableQuickSceneBase::startAnimationGroup()
{
    try
    {
        // The window hears of the start before the group runs, so a group that ends at once cannot
        // report its end first.
        if (ITableQuickSceneEvents* window = events())
            window->onTableSceneAnimationStarted(this, m_animationKind);
        // The watchdog is armed once the group could be started. If it could not, the step goes
        // straight to the finishing path, so the scene does not stay marked as running.
        if (invokeOn(m_currentGroup, "start"))
            m_controlTimer.start(m_controlTimeoutMs);
        else
            onAnimationGroupFinished(m_currentGroup);
    }
    catch (const std::exception& e)
    {
        g_logger.log(zad::base::logging::kLevelError,
                     (CStringUtf8("Starting the animation failed: ") + CStringUtf8(e.what())).c_str());
    }
}

// Reveals the copies that were placed hidden while the step was built. A group that is no longer
// current is ignored.
void CTableQuickSceneBase::onAnimationGroupStarted(QObject* group)
{
    if (group == nullptr || group != m_currentGroup || !m_movingItems)
        return;
    for (const CSceneItemEntry& entry : m_movingItems->entries())
    {
        if (QQuickItem* quick = quickAnimationQuickItemOf(entry.item))
        {
            if (!quick->isVisible())
                quick->setVisible(true);
        }
    }
}

// Either moves on to the next queued group or ends the step. A late report from a replaced group
// is ignored, as it no longer matches m_currentGroup.
void CTableQuickSceneBase::onAnimationGroupFinished(QObject* group)
{
    if (group == nullptr || group != m_currentGroup)
        return;
    // onControlTimerFired clears the flag before it reports here, so an aborted step skips its
    // queued groups.
    if (m_animationRunning && !m_queuedGroups.empty())
    {
        // Deleted later and not now, because the call may come from inside this group's own
        // signal.
        m_currentGroup->deleteLater();
        m_currentGroup = m_queuedGroups.front();
        // Removed from the queue before the start, since a group that finishes at once would
        // re-enter here and must find the next one in front. If the start fails, control falls
        // through and the whole step ends; the rest of the queue is released then.
        m_queuedGroups.erase(m_queuedGroups.begin());
        // The watchdog is not restarted: it limits the whole chain.
        if (invokeOn(m_currentGroup, "start"))
            return;
    }
    m_controlTimer.stop();
    if (m_currentGroup)
        m_currentGroup->setProperty(kFinishedProperty, true);
    // The cleanup deletes the group, so it is put off until the group's own handlers have
    // returned.
    QTimer::singleShot(0, this, &CTableQuickSceneBase::finishAnimationGroup);
}

void CTableQuickSceneBase::finishAnimationGroup()
{
    try
    {
        // The group goes first and the registered animations after it. Those that died with the
        // group read as null in their QPointer and are skipped.
        delete m_currentGroup.data();
        m_currentGroup = nullptr;
        releaseAnimations();
        retireMovingItems();
        // Cleared before the window is told, so that its handler can begin the next animation from
        // inside the notification.
        m_animationRunning = false;
        // The drawn seat shift changes here, after the movement and not before it. INT_MIN means
        // that no shift is pending. The pending value is read at the end, so a target requested
        // while the shift was running is the one applied.
        if (m_animationKind == 1)
        {
            if (m_pendingSeatShift != INT_MIN && m_graphicsData != nullptr)
                m_graphicsData->seatShift = m_pendingSeatShift;
            m_pendingSeatShift = INT_MIN;
        }
        else if (m_pendingSeatShift != INT_MIN)
        {
            // The window hears of both runs when the seat shift ends.
            animateSeatShift();
            return;
        }
        if (ITableQuickSceneEvents* window = events())
            window->onTableSceneAnimationFinished(this, m_animationKind);
    }
    catch (const std::exception& e)
    {
        g_logger.log(zad::base::logging::kLevelError,
                     (CStringUtf8("Finishing the animation failed: ") + CStringUtf8(e.what())).c_str());
    }
}

void CTableQuickSceneBase::onControlTimerFired()
{
    // The timer may fire after the step has ended; then there is nothing to abort.
    if (!m_animationRunning || !m_currentGroup)
        return;
    // Must come before the stop: a finish reported from inside it would otherwise start the next
    // queued group.
    m_animationRunning = false;
    invokeOn(m_currentGroup, "stop");
    g_logger.log(zad::base::logging::kLevelWarn, "Animation control timer detects running animation, abort.");
    // If the stop has already led to onAnimationGroupFinished, the property is set and the second
    // report is left out.
    if (m_currentGroup && !m_currentGroup->property(kFinishedProperty).toBool())
        onAnimationGroupFinished(m_currentGroup);
}

// Tears the step down at once, without waiting for the event loop. The flag is cleared before the
// stop so that the queue does not advance.
void CTableQuickSceneBase::stopAnimation()
{
    if (!m_animationRunning)
        return;
    m_animationRunning = false;
    m_controlTimer.stop();
    invokeOn(m_currentGroup, "stop");
    delete m_currentGroup.data();
    m_currentGroup = nullptr;
    releaseAnimations();
    retireMovingItems();
}

// Deletes the registered animations and the queued groups. The current group is not among them;
// callers delete it themselves, before or after, as the QPointers allow either order.
void CTableQuickSceneBase::releaseAnimations()
{
    std::vector<QPointer<QObject>> animations;
    // Swapped into a local list first, so that anything run by a destructor finds the member list
    // already empty.
    animations.swap(m_animations);
    for (auto& animation : animations)
        delete animation.data();
    std::vector<QPointer<QObject>> queued;
    queued.swap(m_queuedGroups);
    for (auto& group : queued)
        delete group.data();
}

void CTableQuickSceneBase::retireMovingItems()
{
    if (!m_movingItems)
        return;
    // The items stay, hidden, for the next step's copies under the same names.
    m_movingItems->retireItems();
    // addMovingImage takes this holder back at the next step, and the null left in m_movingItems
    // makes a second call do nothing.
    m_spareMovingItems = std::move(m_movingItems);
}

// ---- Seat shift ----

bool CTableQuickSceneBase::requestSeatShift(int shift)
{
    // Returns true when a run to the new shift starts now or will follow a run in progress, false
    // when the request changes nothing or cancels a waiting shift.
    if (m_graphicsData == nullptr)
        return false;
    const int current = m_graphicsData->seatShift;
    if ((m_pendingSeatShift == INT_MIN && shift == current) || shift == m_pendingSeatShift)
        return false;
    m_pendingSeatShift = shift;
    if (m_animationRunning)
    {
        // During a seat shift the new target simply replaces the old one. During a step it waits
        // for finishAnimationGroup, unless it names the shift already drawn: with shift 2 drawn
        // and 4 pending, asking for 2 clears the pending one.
        if (m_animationKind == 1 || shift != current)
            return true;
        m_pendingSeatShift = INT_MIN;
        return false;
    }
    if (shift != current)
    {
        animateSeatShift();
        return true;
    }
    m_pendingSeatShift = INT_MIN;
    return false;
}

// Moves the items of every seat to its new place, one place per step of 100 ms, with the steps in
// a sequence. Expects m_pendingSeatShift to hold the target.
void CTableQuickSceneBase::animateSeatShift()
{
    m_animationRunning = true;
    m_animationKind = 1;
    m_currentGroup = createParallelAnimationGroup(true);
    QObject* sequence = createSequentialAnimationGroup();
    addAnimation(sequence, m_currentGroup);
    const int n = m_graphicsData != nullptr ? static_cast<int>(m_graphicsData->seats.size()) : 0;
    if (n > 0 && sequence != nullptr)
    {
        // Brings any place number into 0 to n-1, negative ones included: with 6 seats, -1 gives
        // (-1 + 6) % 6 = 5. The wide type keeps the sums from overflowing.
        auto wrap = [n](long long p) { return static_cast<int>(((p % n) + n) % n); };
        long long s = m_graphicsData->seatShift;
        const long long t = m_pendingSeatShift;
        const int direction = t > s ? 1 : -1;
        // Shifts beyond the seat count add nothing but laps: bound the steps.
        const long long steps = std::min<long long>(t > s ? t - s : s - t, n);
        // Nothing moves while the run is being built, so the QML items still show their first
        // positions. This map carries the end of one step over as the start of the next.
        std::map<Poker::scl::IStatic*, CPosition> reached;
        QObject* saved = m_currentGroup;
        for (long long step = 0; step < steps; ++step, s += direction)
        {
            QObject* stepGroup = createParallelAnimationGroup(false);
            if (stepGroup == nullptr)
                break;
            addAnimation(stepGroup, sequence);
            // createMoveAnimation adds to the current group: point it at the step's group.
            m_currentGroup = stepGroup;
            // Seat j is drawn at place s + j. Going from shift 1 to 3 with 6 seats takes two
            // steps, and seat 0 moves from place 1 to 2 and then to 3.
            for (int j = 0; j < n; ++j)
            {
                const CSeatGraphicsData& source = m_graphicsData->seats[static_cast<std::size_t>(wrap(s + j))];
                const CSeatGraphicsData& target =
                    m_graphicsData->seats[static_cast<std::size_t>(wrap(s + j + direction))];
                // All items of a seat move by the distance between the two seat centres, so their
                // arrangement around the seat is kept on the way.
                const int dx = target.centerX() - source.centerX();
                const int dy = target.centerY() - source.centerY();
                CSceneItemsHolder* holder = seatItems(j);
                if (holder == nullptr)
                    continue;
                for (const CSceneItemEntry& entry : holder->entries())
                {
                    QQuickItem* quick = quickAnimationQuickItemOf(entry.item);
                    if (quick == nullptr)
                        continue;
                    auto found = reached.find(entry.item);
                    const CPosition start =
                        found != reached.end()
                            ? found->second
                            : CPosition(static_cast<int>(quick->x()), static_cast<int>(quick->y()),
                                        static_cast<int>(quick->width()), static_cast<int>(quick->height()));
                    CPosition end = start;
                    end.x += dx;
                    end.y += dy;
                    // The always flag gives an item an animator even when the two centres
                    // coincide.
                    createMoveAnimation(entry.item, start, end, 100, kEasingLinear, true);
                    reached[entry.item] = end;
                }
            }
            // Put back after each step, because the deferred start and the finish check both work
            // on the top-level group.
            m_currentGroup = saved;
        }
    }
    // Started even when there is no seat to move, since applying the shift is left to the
    // finishing path.
    QTimer::singleShot(0, this, &CTableQuickSceneBase::startAnimationGroup);
}

// Fractions of a pixel are cut off, and an item without a QML side gives a default position.
CPosition CTableQuickSceneBase::itemGeometry(Poker::scl::IStatic* item)
{
    QQuickItem* quick = quickAnimationQuickItemOf(item);
    if (quick == nullptr)
        return CPosition();
    return CPosition(static_cast<int>(quick->x()), static_cast<int>(quick->y()), static_cast<int>(quick->width()),
                     static_cast<int>(quick->height()));
}

QObject* CTableQuickSceneBase::moveItem(Poker::scl::IStatic* item, CPosition to, int durationMs, int easing)
{
    const CPosition from = itemGeometry(item);
    // A target without width and height takes the item's present size; one positive dimension is
    // enough to leave the target as given.
    if (to.width <= 0 && to.height <= 0)
    {
        to.width = from.width;
        to.height = from.height;
    }
    return createMoveAnimation(item, from, to, durationMs, easing, false);
}

// ---- Card animations ----

Poker::scl::IStatic* CTableQuickSceneBase::addMovingImage(const CStringUtf8& name, int key, const Poker::scl::CImage& image,
                                              const CPosition& from, const CPosition& to, int durationMs,
                                              int easing, std::int32_t z, bool always, QObject** animation)
{
    // Cleared first, so that the caller reads null on every path that fails.
    if (animation != nullptr)
        *animation = nullptr;
    if (!m_movingItems)
        m_movingItems = m_spareMovingItems ? std::move(m_spareMovingItems) : makeHolder();
    // Each new copy lies above those made before it: with three copies present it gets z + 3. The
    // sum is made in 64 bits and capped, so a z near the limit cannot wrap to the bottom.
    const std::int64_t layer = static_cast<std::int64_t>(z) + static_cast<std::int64_t>(m_movingItems->size());
    const auto stacked = static_cast<std::int32_t>(std::min<std::int64_t>(layer, INT_MAX));
    Poker::scl::IStatic* item = m_movingItems->setImageItem(name, static_cast<std::int32_t>(key),
                                                            Poker::scl::CPoint(from.x, from.y), image, stacked, 255);
    if (item == nullptr)
        return nullptr;
    QQuickItem* quick = quickAnimationQuickItemOf(item);
    // The animation starts from where the holder really put the item, which can differ from the
    // requested point when the window is not at its design size.
    const CPosition current =
        quick != nullptr ? CPosition(static_cast<int>(quick->x()), static_cast<int>(quick->y()),
                                     static_cast<int>(quick->width()), static_cast<int>(quick->height()))
                         : CPosition(from.x, from.y, image.width(), image.height());
    QObject* made = createMoveAnimation(item, current, to, durationMs, easing, always);
    // No animation was made, because of a failure or because the copy is already at its target.
    // The copy is removed so that it does not lie still on the table.
    if (made == nullptr)
    {
        m_movingItems->removeItem(name, static_cast<std::int32_t>(key));
        return nullptr;
    }
    if (animation != nullptr)
        *animation = made;
    return item;
}

void CTableQuickSceneBase::animateCardsToPlayers(const Poker::CAnimationEvent& event)
{
    if (m_graphicsData == nullptr)
        return;
    CTableGraphicsDataBase& data = *m_graphicsData;
    const Poker::scl::CImage& card = data.hiddenCardImage();
    int duration = kCardDealMs;
    int easing = kEasingOutSine;
    int divisor = cardDealDivisor();
    if (divisor > 1)
    {
        // Keeps the duration at 1 ms or more: a divisor of 3 gives 100 ms, while 400 would give 0
        // and is lowered to 300, which gives 1 ms.
        while (divisor > 1 && kCardDealMs / divisor == 0)
            --divisor;
        duration = kCardDealMs / divisor;
        easing = kEasingLinear;
    }
    std::vector<std::int64_t> seats;
    seats.push_back(static_cast<std::int64_t>(event.m_seatIdx));
    // Bounds the work by the table and not by the received list: 6 seats allow 84 entries.
    const std::size_t limit = static_cast<std::size_t>(std::max(0, data.seatCount())) * kMaxPocketCards;
    for (std::size_t i = 0; i < event.m_params.size() && seats.size() < limit; ++i)
        seats.push_back(event.m_params[i]);
    // Counts the cards dealt to each seat so far, which gives each entry its card number: seats 4,
    // 5, 4 mean cards 0 and 1 for seat 4 and card 0 for seat 5.
    std::map<std::int64_t, int> dealt;
    const int z = kTopAnimationZ + kMaxPocketCards;
    for (std::int64_t seat64 : seats)
    {
        // An entry outside the table is skipped and the remaining ones are still dealt.
        if (seat64 < 0 || seat64 >= data.seatCount())
            continue;
        const int seat = static_cast<int>(seat64);
        const int n = dealt[seat64]++;
        if (n >= kMaxPocketCards)
            continue;
        const QPoint first = data.hiddenCardPoint(seat, 0);
        const QPoint own = data.hiddenCardPoint(seat, n);
        CPosition from = rectAt(data.widowPoint, card, CPosition::kAnchorCentre);
        // The start is moved by the card's own offset within the hand, so the cards of one seat
        // fly with the spacing they will have on arrival.
        if (n > 0)
            from.x += own.x() - first.x();
        // A moving copy starts with its top-left at the start's anchored corner.
        const CPosition start(from.left(), from.top(), card.width(), card.height());
        // The card number is in the name and the seat is the index, so each copy has its own key,
        // and the next deal finds the kept item under the same one.
        Poker::scl::IStatic* item =
            addMovingImage(CStringUtf8(("cardToPlayer_" + std::to_string(n)).c_str()), seat, card, start,
                           rectAt(own, card), duration, easing, z, false);
        // Shown when its group starts.
        if (QQuickItem* quick = quickAnimationQuickItemOf(item))
            quick->setVisible(false);
    }
}

void CTableQuickSceneBase::animateCardsToWidow(const Poker::CAnimationEvent& event)
{
    if (m_graphicsData == nullptr)
        return;
    CTableGraphicsDataBase& data = *m_graphicsData;
    const Poker::scl::CImage& card = data.hiddenCardImage();
    // Two entries per card, the seat first; the first card's seat is the event's own.
    std::vector<std::int64_t> seats;
    seats.push_back(static_cast<std::int64_t>(event.m_seatIdx));
    const std::size_t limit = static_cast<std::size_t>(std::max(0, data.seatCount())) * kMaxPocketCards;
    // Reads the first value of each pair and ignores an unpaired last one: parameters 3, 0, 5, 0,
    // 7 add seats 3 and 5.
    for (std::size_t i = 0; i + 1 < event.m_params.size() && seats.size() < limit; i += 2)
        seats.push_back(event.m_params[i]);
    std::map<std::int64_t, int> dealt;
    const int z = kTopAnimationZ + kMaxPocketCards;
    for (std::int64_t seat64 : seats)
    {
        if (seat64 < 0 || seat64 >= data.seatCount())
            continue;
        const int seat = static_cast<int>(seat64);
        const int n = dealt[seat64]++;
        if (n >= kMaxPocketCards)
            continue;
        const QPoint first = data.hiddenCardPoint(seat, 0);
        const QPoint own = data.hiddenCardPoint(seat, n);
        CPosition to = rectAt(data.widowPoint, card, CPosition::kAnchorCentre);
        // The mirror of the deal: the end point carries the card's offset, so the hand keeps its
        // spacing as it gathers. These copies are visible from the moment they are placed.
        if (n > 0)
            to.x += own.x() - first.x();
        addMovingImage(CStringUtf8(("cardToWidow_" + std::to_string(n)).c_str()), seat, card, rectAt(own, card), to,
                       kCardDealMs, kEasingOutSine, z, false);
    }
}

// ---- Board cards ----

QObject* CTableQuickSceneBase::queuedGroupOrMake(std::size_t i)
{
    // Fills the queue up to index i, and the index is the playing order after the current group.
    // The groups are not registered; the queue itself is what releaseAnimations deletes them from.
    while (m_queuedGroups.size() <= i)
    {
        QObject* group = createParallelAnimationGroup(true);
        if (group == nullptr)
            return nullptr;
        m_queuedGroups.emplace_back(group);
    }
    return m_queuedGroups[i].data();
}

QObject* CTableQuickSceneBase::queuedGroup(std::size_t i) const
{
    return i < m_queuedGroups.size() ? m_queuedGroups[i].data() : nullptr;
}

void CTableQuickSceneBase::animateCardsToTable(const Poker::CAnimationEvent& event)
{
    animateBoardDeal(event, false);
}

// Works out row, position and code for each dealt card. The state during the step tells how many
// cards already lie in each row, and the state after it tells which cards were added; without
// both, nothing is dealt.
void CTableQuickSceneBase::animateBoardDeal(const Poker::CAnimationEvent& event, bool splitRows)
{
    const CGameDataHelperBase* helper = m_graphicsData != nullptr ? m_graphicsData->helper() : nullptr;
    if (helper == nullptr || helper->stepStateDuring() == nullptr || helper->stepStateAfter() == nullptr)
        return;
    const CClientGameStateBase& during = *helper->stepStateDuring();
    const CClientGameStateBase& after = *helper->stepStateAfter();
    // One entry per card after the first: non-zero names the second row.
    std::vector<int> rows;
    rows.push_back(event.m_action != 0 ? 1 : 0);
    for (std::size_t i = 0; i < event.m_params.size() && rows.size() < 2 * kMaxBoardCards; ++i)
        rows.push_back(event.m_params[i] != 0 ? 1 : 0);
    auto rowOf = [](const CClientGameStateBase& state, int row) -> const std::vector<std::int32_t>& {
        return row == 0 ? state.desk.board() : state.desk.secondBoard();
    };
    // Positions go on from the cards already on the board, while ordinals count this event's cards
    // from 0. With three cards lying, the next one has position 3 and ordinal 0.
    std::size_t next[2] = {rowOf(during, 0).size(), rowOf(during, 1).size()};
    int ordinals[2] = {0, 0};
    std::shared_ptr<CClientGameStateBase> latest;
    bool latestLoaded = false;
    for (std::size_t a = 0; a < rows.size(); ++a)
    {
        const int row = rows[a];
        const std::size_t index = next[row]++;
        if (index >= static_cast<std::size_t>(kMaxBoardCards))
            continue;
        const std::vector<std::int32_t>& cards = rowOf(after, row);
        std::int32_t code = index < cards.size() ? cards[index] : kUnknownCard;
        if (code == kUnknownCard)
        {
            // The step's state may not know the card yet; the latest record of the game may.
            if (!latestLoaded)
            {
                // Set before the attempt, so a load that fails is not repeated for the event's
                // other cards.
                latestLoaded = true;
                if (!helper->loadGameStateOf(latest, during.gameId))
                    latest.reset();
            }
            if (latest)
            {
                const std::vector<std::int32_t>& known = rowOf(*latest, row);
                if (index < known.size())
                    code = known[index];
            }
        }
        // The position names the copies, the ordinal picks the place in the row, and the running
        // number over both rows sets how far the start is fanned out.
        animateBoardCard(static_cast<int>(index), ordinals[row]++, code, splitRows, row, static_cast<int>(a));
    }
}

// Spreads one card over three groups: the flight in the current group, the turn in queued group 0
// and the move to its own place in queued group 1. Cards of one event share these groups, so they
// all fly, then all turn, then all spread.
void CTableQuickSceneBase::animateBoardCard(int boardIndex, int ordinal, std::int32_t code, bool splitRows, int row,
                                            int eventOrdinal)
{
    if (m_graphicsData == nullptr || !m_currentGroup)
        return;
    const CTableGraphicsDataBase& d = *m_graphicsData;
    row = row != 0 ? 1 : 0;
    const CImage& back = d.cardBack;
    const int a = eventOrdinal < 0 ? ordinal : eventOrdinal;
    // Split rows move apart by half a card and half the gap: height 70 and gap 10 raise row 0 by
    // 40 and lower row 1 by 40.
    const int shift = splitRows ? (back.height() + d.tableCardSpaceV) / 2 : 0;
    auto boardPlace = [&](int k) {
        QPoint p = d.undistributedCardPoint(k, row == 1);
        p.ry() += row == 0 ? -shift : shift;
        return p;
    };
    const QPoint firstFree = boardPlace(0);
    // Half the pocket-card offset at seat 0: when card 3 lies 36 to the right of card 0, the copy
    // starts 18 to the right of the dealer's point.
    const int spread = (d.hiddenCardPoint(0, std::clamp(a, 0, kMaxPocketCards)).x() - d.hiddenCardPoint(0, 0).x()) / 2;
    const CGameDataHelperBase* helper = d.helper();
    const int boardCount = helper != nullptr ? std::clamp(helper->gameParameters().boardCards(), 0, kMaxBoardCards) : 0;
    const std::int32_t z = kTopAnimationZ + boardCount;
    const CStringUtf8 rowText(std::to_string(row).c_str());

    // Phase 1: face down from the dealer to the row's first free place.
    const CPosition from(d.widowPoint.x() + spread, d.widowPoint.y(), back.width(), back.height());
    const CPosition first(firstFree.x(), firstFree.y(), back.width(), back.height());
    // Every card of the row flies to the same first place; they part in the third phase.
    Poker::scl::IStatic* hidden = addMovingImage(CStringUtf8("hiddenCardToTable_") + rowText, boardIndex, back, from,
                                                 first, kBoardFlightMs, kEasingOutSine, z, false);
    if (QQuickItem* quick = quickAnimationQuickItemOf(hidden))
        quick->setVisible(false);
    // A card still unknown, such as code -1, plays the flight alone and stays face down.
    if (code < 0 || code > kHighestCard)
        return;

    // Phase 3's card is made now, turned edge-on, so that it is invisible until its turn.
    const CImage face = tableCardImage(code);
    // Group 0 is asked for before group 1, and both before the face copy is made, so a failure
    // here leaves no face copy behind.
    QObject* turns = queuedGroupOrMake(0);
    QObject* spreads = queuedGroupOrMake(1);
    if (turns == nullptr || spreads == nullptr)
        return;
    const QPoint own = boardPlace(ordinal);
    QObject* move = nullptr;
    // The always flag matters for ordinal 0, whose own place is the first place. Without it no
    // animation would be made, and addMovingImage would remove the face copy again.
    Poker::scl::IStatic* shown =
        addMovingImage(CStringUtf8("shownCardToTable_") + rowText, boardIndex, face, first,
                       CPosition(own.x(), own.y(), face.width(), face.height()), kBoardSpreadMs, kEasingOutSine, z,
                       true, &move);
    if (shown == nullptr)
        return;
    // addMovingImage put the move into the current group, where it would play during the flight.
    // It is added to the third group only after being taken out of that one, so it cannot sit in
    // both.
    if (removeAnimation(move, m_currentGroup))
        addAnimation(move, spreads);

    // Phase 2: the back turns away about the vertical axis, then the face turns in.
    auto turn = [this](Poker::scl::IStatic* item, const CImage& image, double start, double end) -> QObject* {
        // The back may be missing if its flight could not be made. The null is passed on and
        // addAnimation ignores it, so the face still turns in.
        if (item == nullptr)
            return nullptr;
        // Turns about the picture's centre. The start angle is given at creation, which holds the
        // face at 270 degrees until its turn comes.
        QObject* rotation =
            createItemRotationAnimation(item, kYAxis, QPoint(image.width() / 2, image.height() / 2), start);
        if (rotation == nullptr)
            return nullptr;
        rotation->setProperty("from", start);
        rotation->setProperty("to", end);
        rotation->setProperty("duration", kBoardTurnMs);
        rotation->setProperty("easing", QVariant::fromValue(QEasingCurve(QEasingCurve::OutSine)));
        return rotation;
    };
    QObject* sequence = createSequentialAnimationGroup();
    if (sequence == nullptr)
        return;
    // The back goes from 0 to 90 degrees and the face from 270 to 360. Both meet edge-on, and the
    // face ends upright, where going on from 90 to 180 would show it mirrored.
    addAnimation(turn(hidden, back, 0, 90), sequence);
    addAnimation(turn(shown, face, 270, 360), sequence);
    addAnimation(sequence, turns);
}

// Adds no animation here, so a step made of this event alone is dropped as empty unless an
// override adds something.
void CTableQuickSceneBase::onPlayerWin(const Poker::CAnimationEvent&)
{
}

void CTableQuickSceneBase::animatePotToCash(const Poker::CAnimationEvent&)
{
    // Holds the step for a quarter of a second, which also keeps its group from being empty.
    animatePause(250);
}

}  // namespace Poker::gui
