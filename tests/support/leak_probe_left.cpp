// A test program of the shared test main that leaves a window standing, as a test that never
// deletes what it made does. Only the application keeps such a window reachable: the test main
// deletes it at the end, so the leak check must report the window. The case that deletes its
// window shows that the test main's own end leaves nothing behind, and the case that leaves its
// window to a zero-time timer, as a closed panel deletes itself, that the step runs once the case
// has ended.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include "tests/support/test_application.h"

namespace
{

// 248 bytes, a size the report names.
class LeftWidget : public QWidget
{
public:
    char marker[248 - sizeof(QWidget)] = {};
};

// Shows a window and lets its events be handled, then lets later events through as a test goes
// on: the thread's event queue keeps the slots of the events it delivered, the window's address
// among them, until later events take them, and the leak check reads what that memory still says.
LeftWidget* shownWindow()
{
    zad::test::application();
    auto* window = new LeftWidget;
    window->resize(40, 30);
    window->show();
    QCoreApplication::processEvents();
    QObject later;
    for (int i = 0; i < 64; ++i)
        QCoreApplication::postEvent(&later, new QEvent(QEvent::User));
    QCoreApplication::sendPostedEvents();
    return window;
}

TEST(LeakProbe, DISABLED_LeavesAWindowStanding)
{
    shownWindow();
}

TEST(LeakProbe, DISABLED_DeletesItsWindow)
{
    delete shownWindow();
}

TEST(LeakProbe, DISABLED_LeavesItsWindowToATimer)
{
    LeftWidget* window = shownWindow();
    QTimer::singleShot(0, [window] { delete window; });
}

}  // namespace
