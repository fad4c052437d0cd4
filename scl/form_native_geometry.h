#pragma once

#include <cstdint>
#include <functional>

#include <QObject>
#include <QPointer>
#include <QTimer>

#include "scl/point.h"
#include "scl/position.h"
#include "scl/size.h"

namespace Poker::scl
{

class IForm;
class QtFormEventWatcherBase;

// The window-manager side of main forms, built on Qt's events: there are no window messages
// to hook, so a user move or resize is told from the events the program did not cause, and
// dragged rectangles are corrected after the fact.

// The edges a resize from `from` to `to` moved: 1 left, 2 right, 4 top, 8 bottom.
std::int32_t sizingEdges(const CPosition& from, const CPosition& to);

// The maximized window of a form that keeps its proportions: the available area less twice the
// maximized position's offset and the frame, fitted by `fit`, centred horizontally.
CPosition maximizedRect(const CPosition& available, const CSize& frame, const CPoint& maxOffset,
                        const std::function<void(CSize&)>& fit);

// Where an attached window goes when its parent moves: its frame's left at the parent frame's
// right edge (less the attached window's own inset), top-aligned with the parent's frame.
CPoint attachedWindowPosition(const CPosition& parentFrame, std::int32_t inset);

// The window size after a display change: the window limited to the available size, its client
// part fitted by `fit`, the frame added back.
CSize displayChangeSize(const CSize& window, const CSize& client, const CSize& available,
                        const std::function<void(CSize&)>& fit);

// Keeps the outer rectangle the program last asked of a top-level window on its object. The window
// system reports such a change later (offscreen, X11), as if the user had made it; the watcher below
// tells the program's own changes by it. A null object is ignored.
void noteRequestedRect(QObject* object, const CPosition& rect);

// Follows the user's moves and resizes of a main form's window: "IsInSizeMove" and the form's
// beginGeometryChange at the first change the program did not cause; each resize offered to
// formResizing and corrected when the form asks; the end (proportional snap, then
// endGeometryChange) once no mouse button is held and 300 ms passed without a change. A parent
// drags its attached window ("AttachedChildWindow") along its right edge; an attached window
// ("IsAttachedWindow") dragged itself goes back. Refits the window after a display change.
// Owned by the form's watcher; every step asks the watcher for the form again.
class QtUserGeometryWatcher : public QObject
{
    Q_OBJECT

public:
    static constexpr int kQuietMs = 300;

    QtUserGeometryWatcher(QtFormEventWatcherBase* watcher, QObject* formObject);

    bool eventFilter(QObject* watched, QEvent* event) override;
    // A change of the window's rectangle; `byUser` when the program did not cause it.
    void geometryChanged(const CPosition& from, const CPosition& to, bool byUser);
    bool isTracking() const noexcept { return m_tracking; }

    // Tests answer which mouse buttons are held (null: the application's).
    static void setMouseButtonsQuery(std::function<Qt::MouseButtons()> query);

public slots:
    void onQuietTimer();
    void onDisplayChanged();

private:
    IForm* form() const;
    void followWithAttachedWindow();
    void returnToParentEdge();

    QtFormEventWatcherBase* m_watcher;
    QPointer<QObject> m_formObject;
    QTimer m_quietTimer;
    bool m_tracking = false;
    bool m_correcting = false;
};

}  // namespace Poker::scl
