#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include <QObject>
#include <QPointer>
#include <QPointF>
#include <QPropertyAnimation>

class QQuickItem;

namespace Poker::scl
{
class IStatic;
}

namespace Poker::forms
{

// One cell's move on the Qt Widgets reel: a "pos" animation whose values wrap around the reel
// (wrapReelTop), which takes its cell's blur away once it stops and then reports the stop. The
// panel's parallel group owns it. GUI thread.
class CSpinAndGoSlotMachinePropertyAnimation : public QPropertyAnimation
{
    Q_OBJECT

public:
    CSpinAndGoSlotMachinePropertyAnimation(QObject* target, const QByteArray& property, std::int32_t symbolHeight,
                                           std::int32_t reelHeight, std::int32_t viewHeight,
                                           std::function<void()> onStopped, QObject* parent);

protected:
    void updateCurrentValue(const QVariant& value) override;
    void updateState(QAbstractAnimation::State newState, QAbstractAnimation::State oldState) override;

private:
    std::int32_t m_symbolHeight;
    std::int32_t m_reelHeight;
    std::int32_t m_viewHeight;
    std::function<void()> m_onStopped;
};

// The QML factories the Qt Quick reel builds on (QtQuickViewStackAnimator's by default); tests
// put failing ones in their place and restore them.
struct CSlotMachineQuickFactories
{
    QObject* (*parallelGroup)(QObject* parent);
    QObject* (*sequentialGroup)(QObject* parent);
    QObject* (*yAnimator)(QObject* parent);
    QObject* (*numberAnimation)(QObject* parent);
    QQuickItem* (*fastBlur)(QQuickItem* source);
    bool (*appendToGroup)(QObject* animation, QObject* group);
};
CSlotMachineQuickFactories& slotMachineQuickFactories();
CSlotMachineQuickFactories defaultSlotMachineQuickFactories();

// A YAnimator in `group` moving `target` from `from`'s y to `to`'s y; any easing but linear (0)
// overshoots with period 1.1 and four times the default amplitude. False (nothing left behind)
// when it could not be made or added.
bool addYAnimator(QObject* group, QQuickItem* target, const QPointF& from, const QPointF& to,
                  std::int32_t easingType, std::int32_t durationMs);

// The Qt Quick reel: a blurred copy over every cell scrolls five times, each pass slower, then
// settles with an elastic overshoot, the drawn prize coming up into the top place, while the blur
// fades; the cells show again and `onDone` runs. A stop skips the settle. Deleting the animator
// deletes its running group and calls nothing. A child of the panel's Qt object, which it uses as
// the parent of its QML objects. GUI thread.
class CSpinAndGoSlotMachineQuickAnimator : public QObject
{
    Q_OBJECT

public:
    // The cell's item property that holds its blurred copy while the reel turns.
    static constexpr const char* kBlurItemProperty = "SlotMachineBlurItem";
    static constexpr std::int32_t kSpinPasses = 5;
    static constexpr std::int32_t kFirstPassMs = 300;
    static constexpr std::int32_t kSettleMs = 3000;
    static constexpr std::int32_t kBlurFadeMs = 1000;
    static constexpr double kSpinBlurRadius = 16.0;

    CSpinAndGoSlotMachineQuickAnimator(const std::vector<std::unique_ptr<Poker::scl::IStatic>>& cells,
                                       std::int32_t reelHeight, std::function<void()> onDone, QObject* parent);
    ~CSpinAndGoSlotMachineQuickAnimator() override;

    // The pass lengths: 300 ms, each next one 1.2 times the last, truncated.
    static std::vector<std::int32_t> passDurations();

    // Starts the spin; false when no cell could be set turning.
    bool startSpin();
    // The spin skips its settle; the running group stops.
    void stop();
    bool isStopped() const noexcept { return m_stopped; }
    QObject* group() const { return m_group.data(); }

public slots:
    void onAnimationDone();

private:
    QQuickItem* itemOf(const Poker::scl::IStatic& cell) const;
    bool startGroup(QObject* group);
    void handleDone();

    const std::vector<std::unique_ptr<Poker::scl::IStatic>>& m_cells;
    std::int32_t m_reelHeight;
    bool m_stopped = false;
    std::function<void()> m_onDone;
    QPointer<QObject> m_group;
    // The cells that turn themselves (no blurred copy) and their places, where the spin's end or
    // stop puts them back, the drawn prize on top.
    std::vector<std::pair<QPointer<QQuickItem>, QPointF>> m_selfMoved;
};

}  // namespace Poker::forms
