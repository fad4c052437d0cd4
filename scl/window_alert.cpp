#include "scl/window_alert.h"

#include <QMetaObject>
#include <QWindow>

namespace Poker::scl
{

namespace
{

// Qt starts an alert (QWindow::alert with no time limit lasts until the window is activated) but
// has no public stop: the window's own slot that a timed alert ends with clears the platform's
// alert state.
void desktopAlert(QWindow* window, bool on)
{
    if (on)
        window->alert(0);
    else
        QMetaObject::invokeMethod(window, "_q_clearAlert", Qt::DirectConnection);
}

WindowAlertHandler g_handler = nullptr;

}  // namespace

void alertWindow(QWindow* window, bool on)
{
    if (window == nullptr)
        return;
    if (g_handler != nullptr)
        g_handler(window, on);
    else
        desktopAlert(window, on);
}

void setWindowAlertHandler(WindowAlertHandler handler)
{
    g_handler = handler;
}

}  // namespace Poker::scl
