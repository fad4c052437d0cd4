#pragma once

#include <cstdint>

#include <QGraphicsOpacityEffect>
#include <QGraphicsPixmapItem>
#include <QGraphicsView>
#include <QObject>
#include <QPointer>

#include "scl/qt_view_stack_animator_base.h"

class QAbstractAnimation;
class QParallelAnimationGroup;

namespace Poker::scl
{

// The opacity effect of present transitions.
class QtCustomGraphicsOpacityEffect : public QGraphicsOpacityEffect
{
    Q_OBJECT

public:
    using QGraphicsOpacityEffect::QGraphicsOpacityEffect;
};

// A pixmap item whose opacity an animation can drive.
class CFadingPixmapItem : public QObject, public QGraphicsPixmapItem
{
    Q_OBJECT
    Q_PROPERTY(double opacity READ itemOpacity WRITE setItemOpacity)

public:
    explicit CFadingPixmapItem(const QPixmap& pixmap) : QGraphicsPixmapItem(pixmap) {}
    double itemOpacity() const { return opacity(); }
    void setItemOpacity(double value) { setOpacity(value); }
};

// The view-stack animator of Qt Widgets views: property animations of positions, sizes and
// opacities in one parallel group, and fades of a form over a snapshot of what lies behind it.
class QtViewStackAnimator : public QtViewStackAnimatorBase
{
    Q_OBJECT

public:
    static constexpr std::int32_t kDefaultDuration = 200;
    static constexpr std::int32_t kPresentDuration = 150;

    explicit QtViewStackAnimator(CViewStackController* controller);
    ~QtViewStackAnimator() override;

    std::int32_t kind() const override { return 0; }
    void start() override;
    void stop() override;
    QGraphicsView* overlay() const { return m_overlay.data(); }

public slots:
    void onAnimationDone();

protected:
    void finish() override;
    void animateFade(bool show, IWindow* reference) override;
    void animatePresent(bool show) override;
    void animateResize(const CPosition& rect) override;
    void animateSlide(IWindow* incoming, IWindow* outgoing, const CPoint& incomingEnd,
                      const CPoint& outgoingEnd) override;
    void animateEdgeSlide(IWindow* view, bool in, bool horizontal, bool vertical, const CPoint& start,
                          const CPoint& end) override;

private:
    QParallelAnimationGroup* ensureGroup();
    // Shows or hides a faded view at once and sends its after-notification.
    void completeFadeAtOnce(IWindow* view, bool show, bool notify);

    QPointer<QGraphicsView> m_overlay;
};

// An opacity effect from `start` to `end` over 150 ms (InSine), its animation added to the group,
// or, without one, started at once and deleted when it stops.
QtCustomGraphicsOpacityEffect* createOpacityEffect(double end, double start, QParallelAnimationGroup* group);

}  // namespace Poker::scl
