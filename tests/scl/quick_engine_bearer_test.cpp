#include "scl/qt_quick_control.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QString>

#include "tests/support/test_application.h"

namespace Poker::scl
{
namespace
{

// The threads of this process whose name begins with `prefix` (the kernel keeps 15 characters).
int threadsNamed(const QString& prefix)
{
    int count = 0;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& id : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
    {
        QFile comm(tasks.filePath(id) + QStringLiteral("/comm"));
        if (comm.open(QIODevice::ReadOnly) && QString::fromUtf8(comm.readAll()).startsWith(prefix))
            ++count;
    }
    return count;
}

// Qt's network bearer management starts on the thread of the process's first network manager. The
// engine's picture reader makes one in its own thread, which ends before the process: the bus
// connection the management opened from there crashed the process's end. The engine starts the
// management itself, on the main thread, before any picture is read (an executable of its own: no
// network manager may have been made before).
TEST(QuickEngineBearer, TheEngineStartsTheNetworkManagementOnTheMainThreadBeforeAnyPictureIsRead)
{
    zad::test::application();
    const QString bearer = QStringLiteral("Qt bearer thre");
    ASSERT_EQ(threadsNamed(bearer), 0) << "a network manager was made before the engine";
    ASSERT_NE(QtQuickControl::engine(), nullptr);
    EXPECT_EQ(threadsNamed(bearer), 1);
}

}  // namespace
}  // namespace Poker::scl
