#pragma once

#include <cstdint>

#include <QObject>
#include <QPointer>

#include "scl/qt_view_stack_animator_base.h"

class QQuickItem;

namespace Poker::scl
{

// The view-stack animator of Qt Quick views: X and Y animators for slides, an opacity animator
// for presents and fades (items inside windows only; a top-level window shows at once), all in
// one QML ParallelAnimation. Resizes apply at once. A transition that builds no running
// animation completes when it starts, with its notifications.
//
// The factories make the QML animation objects from short inline texts on the library's one QML
// engine, each component compiled once (a component that fails is logged, dropped and built
// again on the next call). They are public: other animations of the client build on them.
class QtQuickViewStackAnimator : public QtViewStackAnimatorBase
{
    Q_OBJECT

public:
    static constexpr std::int32_t kDefaultDuration = 250;
    // Markers of a fade on the faded view.
    static constexpr const char* kIsFadeAnimationProperty = "isFadeAnimation";

    explicit QtQuickViewStackAnimator(CViewStackController* controller);
    ~QtQuickViewStackAnimator() override;

    std::int32_t kind() const override { return 1; }
    void start() override;
    void stop() override;
    // The running QML ParallelAnimation, null between transitions.
    QObject* quickGroup() const { return m_quickGroup.data(); }

    // Each answers a new object owned by C++ with the given parent, or null (logged).
    static QObject* createParallelAnimationGroup(QObject* parent);
    static QObject* createSequentialAnimationGroup(QObject* parent);
    static QObject* createXAnimator(QObject* parent);
    static QObject* createYAnimator(QObject* parent);
    static QObject* createOpacityAnimator(QObject* parent);
    static QObject* createNumberAnimation(QObject* parent);
    // A FastBlur beside the source: the source's parent item, position and size.
    static QQuickItem* createFastBlurItem(QQuickItem* source);
    // Adds the animation to a QML parallel or sequential group; false for null or a failed call.
    static bool appendToGroup(QObject* animation, QObject* group);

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
    QObject* ensureGroup(IWindow* view);
    void dropGroup();
    // Sets up an X or Y animator and adds it to the group; false (and the animator deleted)
    // when it could not be made or added.
    bool addMove(bool horizontal, QQuickItem* target, double from, double to, std::int32_t duration);

    QPointer<QObject> m_quickGroup;
    // Where the incoming view of a slide ends: set again at the end in case the render loop
    // never wrote the animators' last values back.
    bool m_hasIncomingEnd = false;
    CPoint m_incomingEnd;
};

}  // namespace Poker::scl
