#pragma once

#include <QHash>
#include <QPointer>
#include <QQuickItem>

#include "scl/qt_form_event_watcher.h"

class QGesture;
class QGestureRecognizer;

namespace Poker::scl
{

class IForm;

// The watcher of a Qt Quick form. Qt's gesture framework does not serve QML windows and items,
// so this watcher runs the library's recognisers itself on the events it filters and sends the
// gestures, with their states, to the form's object, where the common handling turns them into
// the form's hooks.
class QtQuickFormEventWatcher : public QtFormEventWatcherBase
{
    Q_OBJECT

public:
    // The swipe's gesture type here: fixed, never registered with Qt.
    static constexpr Qt::GestureType kSwipeType = static_cast<Qt::GestureType>(257);

    explicit QtQuickFormEventWatcher(IForm* form);
    ~QtQuickFormEventWatcher() override;

    bool eventFilter(QObject* watched, QEvent* event) override;
    void grabSwipeGesture(bool on) override;
    void grabTapAndHoldGesture(bool on) override;

private:
    void processGesture(QGestureRecognizer* recognizer, Qt::GestureType type, QObject* watched, QEvent* event);
    void deliver(QGesture* gesture);
    void dropGesture(Qt::GestureType type);
    void removeRecognizer(Qt::GestureType type);

    QHash<int, QGestureRecognizer*> m_recognizers;
    QHash<int, QPointer<QGesture>> m_activeGestures;
};

// The QML item of a Qt Quick panel form: it clips, takes hover and every mouse button, and
// reports its moves (first) and resizes and the pointer entering and leaving to its form.
class QtCustomQuickItem : public QQuickItem
{
    Q_OBJECT

public:
    QtCustomQuickItem(IForm* form, QQuickItem* parentItem);

protected:
    void geometryChanged(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void hoverEnterEvent(QHoverEvent* event) override;
    void hoverLeaveEvent(QHoverEvent* event) override;

private:
    IForm* m_form;
};

}  // namespace Poker::scl
