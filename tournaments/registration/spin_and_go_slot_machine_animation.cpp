/*
 * Turns the prize reel for both Qt back ends. On widgets, a property animation folds each
 * interpolated position back into the reel and reports its stop. On Qt Quick, the animator works
 * in two rounds: startSpin builds a group of scrolling passes, and that group's stopped signal
 * leads to handleDone, which builds the settle group. When the settle stops, handleDone runs
 * again, finds no blurred copies left to handle, schedules the animator's deletion and calls the
 * completion. The QML objects come from one replaceable table of factory functions, and a factory
 * that returns null makes the spin do with less.
 */
#include "tournaments/registration/spin_and_go_slot_machine_animation.h"

#include <QEasingCurve>
#include <QGraphicsEffect>
#include <QMetaObject>
#include <QPoint>
#include <QPointF>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QVariant>
#include <QWidget>

#include <utility>

#include "base/logging/call_guarded.h"
#include "scl/qt_quick_view_stack_animator.h"
#include "scl/static.h"
#include "scl/window.h"
#include "tournaments/registration/spin_and_go_slot_machine_reel.h"

namespace Poker::forms
{

namespace
{

constexpr std::int32_t kLinear = QEasingCurve::Linear;
constexpr std::int32_t kOutElastic = QEasingCurve::OutElastic;
constexpr qreal kElasticPeriod = 1.1;
constexpr qreal kElasticAmplitudeFactor = 4.0;
constexpr double kSettledBlurRadius = 1.0;

QQuickItem* blurItemOf(const QQuickItem* item)
{
    const QVariant held = item->property(CSpinAndGoSlotMachineQuickAnimator::kBlurItemProperty);
    if (!held.isValid())
        return nullptr;
    // The property was stored as a QQuickItem pointer; QVariant converts it to the QObject base,
    // and the cast brings it back. The stored pointer is a plain one, so the property has to be
    // cleared once its copy is deleted.
    return qobject_cast<QQuickItem*>(held.value<QObject*>());
}

// A FastBlur is a shader effect, which the software scene graph does not draw: there a blurred
// copy would leave the reel empty, so the cells move themselves.
bool blurDraws(const QQuickItem& item)
{
    if (QQuickWindow::sceneGraphBackend() == QLatin1String("software"))
        return false;
    const QQuickWindow* window = item.window();
    const QSGRendererInterface* renderer = window != nullptr ? window->rendererInterface() : nullptr;
    // An item that is in no window yet has no renderer to ask and counts as able to draw the blur.
    return renderer == nullptr || renderer->graphicsApi() != QSGRendererInterface::Software;
}

// The direct call runs the method, and the slots directly connected to signals it emits, before it
// returns. False means a null object or a method that could not be invoked by that name.
bool invokeByName(QObject* object, const char* method)
{
    return object != nullptr && QMetaObject::invokeMethod(object, method, Qt::DirectConnection);
}

}  // namespace

// ---- Qt Widgets ----

CSpinAndGoSlotMachinePropertyAnimation::CSpinAndGoSlotMachinePropertyAnimation(
    QObject* target, const QByteArray& property, std::int32_t symbolHeight, std::int32_t reelHeight,
    std::int32_t viewHeight, std::function<void()> onStopped, QObject* parent)
    : QPropertyAnimation(target, property, parent),
      m_symbolHeight(symbolHeight),
      m_reelHeight(reelHeight),
      m_viewHeight(viewHeight),
      m_onStopped(std::move(onStopped))
{
}

// The base class is not called, because it would write the unwrapped position, which over a spin
// runs several reel heights above the view. The target is null once the widget is deleted, and the
// step is then dropped.
void CSpinAndGoSlotMachinePropertyAnimation::updateCurrentValue(const QVariant& value)
{
    QPoint point = value.toPoint();
    point.setY(wrapReelTop(point.y(), m_symbolHeight, m_reelHeight, m_viewHeight));
    if (QObject* target = targetObject())
        target->setProperty(propertyName().constData(), point);
}

void CSpinAndGoSlotMachinePropertyAnimation::updateState(QAbstractAnimation::State newState,
                                                         QAbstractAnimation::State oldState)
{
    QPropertyAnimation::updateState(newState, oldState);
    // Only the change from Running to Stopped counts, whether the time ran out or the group was
    // stopped early. Starting and pausing must not report, or the panel's count of finished cells
    // would be wrong.
    if (oldState != QAbstractAnimation::Running || newState != QAbstractAnimation::Stopped)
        return;
    // Qt calls this from its animation timer: nothing may unwind through it.
    zad::base::callGuarded("CSpinAndGoSlotMachinePropertyAnimation::updateState", [&] {
        // Setting no effect deletes the cell's blur.
        if (auto* widget = qobject_cast<QWidget*>(targetObject()))
            widget->setGraphicsEffect(nullptr);
        if (m_onStopped)
            m_onStopped();
    });
}

// ---- Qt Quick ----

CSlotMachineQuickFactories defaultSlotMachineQuickFactories()
{
    using Poker::scl::QtQuickViewStackAnimator;
    // The order must match the fields of the struct. The first four functions have the same
    // signature, so swapping two of them would still compile.
    return CSlotMachineQuickFactories{
        &QtQuickViewStackAnimator::createParallelAnimationGroup,
        &QtQuickViewStackAnimator::createSequentialAnimationGroup,
        &QtQuickViewStackAnimator::createYAnimator,
        &QtQuickViewStackAnimator::createNumberAnimation,
        &QtQuickViewStackAnimator::createFastBlurItem,
        &QtQuickViewStackAnimator::appendToGroup,
    };
}

// Callers fetch this table by reference each time they run, so a pointer replaced here takes
// effect from the next factory call.
CSlotMachineQuickFactories& slotMachineQuickFactories()
{
    static CSlotMachineQuickFactories factories = defaultSlotMachineQuickFactories();
    return factories;
}

bool addYAnimator(QObject* group, QQuickItem* target, const QPointF& from, const QPointF& to,
                  std::int32_t easingType, std::int32_t durationMs)
{
    const CSlotMachineQuickFactories& factories = slotMachineQuickFactories();
    QObject* animator = factories.yAnimator(group);
    if (animator == nullptr)
        return false;
    QEasingCurve easing(static_cast<QEasingCurve::Type>(easingType));
    // Linear has neither period nor amplitude to set. For the elastic curve the default amplitude
    // is 1.0, so the factor makes it 4.0.
    if (easingType != kLinear)
    {
        easing.setPeriod(kElasticPeriod);
        easing.setAmplitude(easing.amplitude() * kElasticAmplitudeFactor);
    }
    animator->setProperty("target", QVariant::fromValue(target));
    animator->setProperty("duration", durationMs);
    animator->setProperty("from", from.y());
    animator->setProperty("to", to.y());
    animator->setProperty("easing", QVariant::fromValue(easing));
    if (!factories.appendToGroup(animator, group))
    {
        // An animator that did not join the group would never run, so it is deleted here and the
        // caller only has to count the failure.
        delete animator;
        return false;
    }
    return true;
}

// The cells are kept by reference, not copied: the panel's vector must outlive the animator.
// Clearing that vector is harmless, as handleDone then loops over nothing.
CSpinAndGoSlotMachineQuickAnimator::CSpinAndGoSlotMachineQuickAnimator(
    const std::vector<std::unique_ptr<Poker::scl::IStatic>>& cells, std::int32_t reelHeight,
    std::function<void()> onDone, QObject* parent)
    : QObject(parent), m_cells(cells), m_reelHeight(reelHeight), m_onDone(std::move(onDone))
{
}

// The running group is created under parent(), not under this object, so deleting the animator
// would not take the group along by itself.
CSpinAndGoSlotMachineQuickAnimator::~CSpinAndGoSlotMachineQuickAnimator()
{
    // A group stopped by its deletion reports to nobody.
    if (QObject* group = m_group.data())
    {
        group->disconnect(this);
        delete group;
    }
}

std::vector<std::int32_t> CSpinAndGoSlotMachineQuickAnimator::passDurations()
{
    std::vector<std::int32_t> durations{kFirstPassMs};
    // Truncating at each step gives 300, 360, 432, 518 and 621 ms, 2231 ms for the whole spin.
    // Each value grows from the truncated one before it.
    while (durations.size() < static_cast<std::size_t>(kSpinPasses))
        durations.push_back(static_cast<std::int32_t>(durations.back() * 1.2));
    return durations;
}

QQuickItem* CSpinAndGoSlotMachineQuickAnimator::itemOf(const Poker::scl::IStatic& cell) const
{
    // The cast is needed only because staticWindow is not const; nothing is changed through it.
    Poker::scl::IWindow* window = const_cast<Poker::scl::IStatic&>(cell).staticWindow();
    return window != nullptr ? qobject_cast<QQuickItem*>(window->object()) : nullptr;
}

bool CSpinAndGoSlotMachineQuickAnimator::startGroup(QObject* group)
{
    // Connected by name, since the group is known here only as a QObject. Renaming onAnimationDone
    // would therefore fail at run time, not at compile time. The connection comes before the start
    // so that an early stop is not missed.
    connect(group, SIGNAL(stopped()), this, SLOT(onAnimationDone()));
    return invokeByName(group, "start");
}

bool CSpinAndGoSlotMachineQuickAnimator::startSpin()
{
    const CSlotMachineQuickFactories& factories = slotMachineQuickFactories();
    QObject* group = factories.parallelGroup(parent());
    if (group == nullptr)
        return false;
    m_group = group;
    const std::vector<std::int32_t> durations = passDurations();
    std::size_t started = 0;
    for (const std::unique_ptr<Poker::scl::IStatic>& cell : m_cells)
    {
        QQuickItem* item = cell != nullptr ? itemOf(*cell) : nullptr;
        if (item == nullptr)
            continue;
        QObject* sequence = factories.sequentialGroup(parent());
        if (sequence == nullptr)
            continue;
        QQuickItem* blur = blurDraws(*item) ? factories.fastBlur(item) : nullptr;
        if (blur != nullptr)
        {
            blur->setProperty("radius", kSpinBlurRadius);
            // The animator keeps no list of its copies: handleDone finds each one again through
            // this property.
            item->setProperty(kBlurItemProperty, QVariant::fromValue(blur));
            item->setVisible(false);
        }
        // Without a copy the cell moves itself.
        QQuickItem* target = blur != nullptr ? blur : item;
        const QPointF from = item->position();
        // Each pass moves every cell up by the reel less one cell. With six cells of 100 the reel
        // is 600 and the travel 500, so the last cell goes from 500 to 0, the top place, while the
        // first ends at -500. The next pass starts again from the same place.
        const QPointF to(from.x(), from.y() - m_reelHeight + item->height());
        std::size_t added = 0;
        for (std::int32_t duration : durations)
            added += addYAnimator(sequence, target, from, to, kLinear, duration) ? 1 : 0;
        if (added > 0 && factories.appendToGroup(sequence, group))
        {
            ++started;
            // Only cells that really joined the group are noted, with the position they had before
            // moving.
            if (blur == nullptr)
                m_selfMoved.emplace_back(item, from);
        }
        else
        {
            delete sequence;
        }
    }
    if (started == 0)
    {
        m_group.clear();
        delete group;
        return false;
    }
    // Set before the start, because handleDone reads it to choose between settling and putting the
    // cells straight back.
    m_stopped = false;
    return startGroup(group);
}

void CSpinAndGoSlotMachineQuickAnimator::stop()
{
    // The flag must be set first: the group's stopped signal can reach handleDone while the call
    // below is still running, and handleDone would otherwise begin a settle.
    m_stopped = true;
    invokeByName(m_group.data(), "stop");
}

void CSpinAndGoSlotMachineQuickAnimator::onAnimationDone()
{
    zad::base::callGuarded("CSpinAndGoSlotMachineQuickAnimator::onAnimationDone", [this] { handleDone(); });
}

void CSpinAndGoSlotMachineQuickAnimator::handleDone()
{
    if (QObject* finished = m_group.data())
    {
        finished->disconnect(this);
        // This runs inside the group's own stopped signal, so deleting the group at once would
        // destroy the sender in the middle of its emission.
        finished->deleteLater();
    }
    m_group.clear();
    // Cells that turned themselves come to rest in their places.
    for (const auto& [item, home] : m_selfMoved)
        if (!item.isNull())
            item->setPosition(home);
    m_selfMoved.clear();

    const CSlotMachineQuickFactories& factories = slotMachineQuickFactories();
    QObject* settle = nullptr;
    bool triedSettle = false;
    for (std::size_t i = 0; i < m_cells.size(); ++i)
    {
        QQuickItem* item = m_cells[i] != nullptr ? itemOf(*m_cells[i]) : nullptr;
        QQuickItem* blur = item != nullptr ? blurItemOf(item) : nullptr;
        if (blur == nullptr)
            continue;
        if (m_stopped)
        {
            item->setVisible(true);
            delete blur;
        }
        else
        {
            if (!triedSettle)
            {
                // The factory is tried once for all cells; after a failure the remaining cells do
                // not ask again.
                triedSettle = true;
                settle = factories.parallelGroup(parent());
            }
            if (settle != nullptr)
            {
                // From the cell's own place, which the spin left alone.
                const double h = item->height();
                const double y = item->y();
                const double x = item->x();
                // The drawn prize rises into the top place from one cell below it; every other
                // copy rises by one cell above the reel.
                const QPointF from = i == 0 ? QPointF(x, y + h) : QPointF(x, y - m_reelHeight + h);
                // With a reel of 600 and cells of 100, the last cell goes from 0, where its final
                // pass ended, to -100, while the drawn prize comes from 100 to 0. The two move
                // together, so the reel seems to turn one place further.
                const QPointF to = i == 0 ? QPointF(x, y) : QPointF(x, y - m_reelHeight);
                addYAnimator(settle, blur, from, to, kOutElastic, kSettleMs);
                if (QObject* fade = factories.numberAnimation(settle))
                {
                    fade->setProperty("target", QVariant::fromValue(blur));
                    fade->setProperty("duration", kBlurFadeMs);
                    fade->setProperty("property", QStringLiteral("radius"));
                    fade->setProperty("easing", QVariant::fromValue(QEasingCurve(QEasingCurve::InQuad)));
                    fade->setProperty("from", blur->property("radius"));
                    fade->setProperty("to", kSettledBlurRadius);
                    if (!factories.appendToGroup(fade, settle))
                        delete fade;
                }
            }
        }
        // Marks the cell as handled. Without this, the settle's own stop would find the copy again
        // and start another settle, and the completion would never come.
        item->setProperty(kBlurItemProperty, QVariant());
    }
    if (settle != nullptr)
    {
        m_group = settle;
        // Once the settle runs, its stop brings control back to this method, so the completion
        // must wait. If it cannot start, the code below ends the spin at once.
        if (startGroup(settle))
            return;
        m_group.clear();
        settle->disconnect(this);
        delete settle;
    }
    // The deletion is only queued, so the members stay valid during the callback, and it still
    // happens if the callback throws.
    deleteLater();
    if (m_onDone)
        m_onDone();
}

}  // namespace Poker::forms
