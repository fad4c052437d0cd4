#pragma once

#include <cstdint>
#include <vector>

#include <QObject>
#include <QPointer>

#include "scl/point.h"
#include "scl/position.h"

class QAbstractAnimation;
class QWidget;

namespace Poker::scl
{

class CViewStackController;
class IWindow;

// The one transition a view stack runs at a time: which views leave, enter, present, fade,
// resize or slide at an edge, their start and end points, and the end of the transition, which
// hides, moves back or closes the views and sends the controller's after-notifications. The
// back ends build and run the animations. Every entry point is refused while a transition runs
// or views are recorded for one that has not started. Views are held by their Qt objects: a
// view that goes away is skipped, and the end sends what is left.
class QtViewStackAnimatorBase : public QObject
{
    Q_OBJECT

public:
    // Markers on view objects.
    static constexpr const char* kSlideInOutProperty = "slideInOut";
    static constexpr const char* kOriginalPosProperty = "originalPos";
    static constexpr const char* kIsResizingProperty = "isResizing";
    static constexpr const char* kFadeInOutProperty = "fadeInOut";

    QtViewStackAnimatorBase(CViewStackController* controller, std::int32_t defaultDuration);
    ~QtViewStackAnimatorBase() override;

    virtual std::int32_t kind() const = 0;
    // Runs the prepared transition; one that has nothing to animate completes at once.
    virtual void start() = 0;
    virtual void stop() = 0;

    // Entry points; false when refused (the caller keeps what it handed in).
    bool slideForward(IWindow* outgoing, IWindow* incoming, bool destroyOutgoing);
    bool slideBack(IWindow* outgoing, IWindow* incoming, bool destroyOutgoing);
    bool present(IWindow* view, bool show);
    bool fade(IWindow* view, bool show, IWindow* reference);
    bool resize(IWindow* view, const CPosition& rect);
    bool edgeSlide(IWindow* view, bool in, std::int32_t edges);
    // Stops a running transition, ends it with its notifications and drops its group.
    void abort();
    void setBackButton(IWindow* backButton, bool visible, IWindow* titleControl, const CPosition& rect);

    bool isRunning() const noexcept { return m_running; }
    // Views recorded for a transition that has not ended.
    bool hasTransition() const;
    std::int32_t duration() const noexcept { return m_duration; }
    void setDuration(std::int32_t milliseconds);
    QAbstractAnimation* group() const;

    // The widget that carries a view's position (a form's scroll host, else its object).
    static QWidget* viewWidget(IWindow* view);
    // The form's rectangle in its parent, else the window's.
    static CPosition viewRect(IWindow* view);
    static void moveView(IWindow* view, const CPoint& point);

protected:
    virtual void prepareSlide(std::int32_t offset);
    virtual void prepareEdgeSlide(bool in, std::int32_t edges);
    // Subclasses extend it and call the base last.
    virtual void finish();
    virtual void animateFade(bool show, IWindow* reference) = 0;
    virtual void animatePresent(bool show) = 0;
    virtual void animateResize(const CPosition& rect) = 0;
    virtual void animateSlide(IWindow* incoming, IWindow* outgoing, const CPoint& incomingEnd,
                              const CPoint& outgoingEnd) = 0;
    virtual void animateEdgeSlide(IWindow* view, bool in, bool horizontal, bool vertical, const CPoint& start,
                                  const CPoint& end) = 0;

    static IWindow* windowOf(const QPointer<QObject>& object);
    // Ends a transition whose notifications were sent at once (nothing left to animate).
    void forgetPresented() { m_presented.clear(); }

    CViewStackController* m_controller;
    QPointer<QObject> m_outgoing;
    // The popped view the transition closes at its end (owned until then).
    IWindow* m_outgoingOwned = nullptr;
    QPointer<QObject> m_incoming;
    QPointer<QObject> m_presented;
    std::vector<QPointer<QObject>> m_edgeViews;
    bool m_destroyOutgoing = false;
    bool m_running = false;
    std::int32_t m_duration;
    std::int32_t m_defaultDuration;
    QPointer<QAbstractAnimation> m_group;

private:
    bool slide(IWindow* outgoing, IWindow* incoming, bool destroyOutgoing, bool forward);
};

// The widgets a present transition gives an opacity effect: the view, the viewport of its first
// graphics view, and a calendar's inner widgets, which paint through surfaces of their own.
std::vector<QWidget*> presentTargetsOf(QWidget* widget);

}  // namespace Poker::scl
