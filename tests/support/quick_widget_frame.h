// The pending frame of a QQuickWidget drawn before a test grabs the window it is in.
#pragma once

#include <QCoreApplication>
#include <QQuickWidget>
#include <QResizeEvent>
#include <QWidget>

namespace zad::test
{

// Makes a QQuickWidget draw its pending changes into the picture it paints, at once: it draws
// them on a timer of its own, and a grab of its window before that timer shows the frame before.
// A resize to its own size draws them. (QQuickWidget::grabFramebuffer is no way to it: it draws
// the changes into a picture of its own, and the widget's picture, which draws only what changed
// since it last drew, then never shows them.)
inline void drawPendingFrame(QQuickWidget& widget)
{
    QResizeEvent resize(widget.size(), widget.size());
    QCoreApplication::sendEvent(&widget, &resize);
}

// The same for every QQuickWidget in `window`.
inline void drawPendingFrames(QWidget& window)
{
    for (QQuickWidget* widget : window.findChildren<QQuickWidget*>())
        drawPendingFrame(*widget);
}

}  // namespace zad::test
