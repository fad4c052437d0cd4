// The input driver's report read as the client program tests read it while the program runs: a
// step that waits in vain is reported with the windows the program shows, and the reader, which
// stops at the time-out line and ends the program, has them all.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QWidget>

#include <algorithm>

#include "tests/support/input_driver/driver_report.h"
#include "tests/support/test_application.h"

namespace zad::test
{
namespace
{

QStringList reportLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
}

// The program the driver runs in: this executable again, the driver loaded by Qt's environment,
// showing a widget window and a Qt Quick window until the driver's script has stopped.
TEST(InputDriverReportHost, ShowsAWidgetAndASceneUntilTheScriptStops)
{
    const QString report = qEnvironmentVariable("ZAD_INPUT_REPORT");
    if (report.isEmpty())
        GTEST_SKIP() << "the program of InputDriverReport's test, run by it";
    application();
    QWidget widget;
    widget.setObjectName("hostWidget");
    widget.resize(300, 200);
    widget.show();
    QQuickWindow scene;
    scene.setObjectName("hostScene");
    scene.resize(800, 560);
    scene.show();
    QElapsedTimer clock;
    clock.start();
    while (!driverScriptStopped(reportLines(report)) && clock.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

TEST(InputDriverReport, AStepWaitingInVainReportsTheShownWindowsBeforeItsTimeOutLine)
{
    application();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString script = dir.filePath("script.txt");
    const QString report = dir.filePath("report.txt");
    QFile file(script);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("wait 424242\n");
    file.close();

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_PLUGIN_PATH", ZAD_TEST_PLUGINS);
    env.insert("QT_QPA_GENERIC_PLUGINS", "zadinput");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("QT_QUICK_BACKEND", "software");
    env.insert("ZAD_INPUT_SCRIPT", script);
    env.insert("ZAD_INPUT_REPORT", report);
    env.insert("ZAD_INPUT_STEP_MS", "300");
    // The host test runs whole in its process, whichever part of this executable runs here.
    env.remove("GTEST_TOTAL_SHARDS");
    env.remove("GTEST_SHARD_INDEX");
    QProcess host;
    host.setProcessEnvironment(env);
    host.setProcessChannelMode(QProcess::ForwardedChannels);
    host.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=InputDriverReportHost.*"});
    ASSERT_TRUE(host.waitForStarted(10000));

    // Read as the client program tests read it: the program is ended at the first stop line.
    QStringList lines;
    QElapsedTimer clock;
    clock.start();
    while (host.state() == QProcess::Running && clock.elapsed() < 60000)
    {
        host.waitForFinished(20);
        lines = reportLines(report);
        if (driverScriptStopped(lines))
            break;
    }
    host.terminate();
    if (!host.waitForFinished(10000))
    {
        host.kill();
        host.waitForFinished(5000);
    }

    const QString text = lines.join('\n');
    ASSERT_FALSE(lines.isEmpty()) << "no report";
    EXPECT_EQ(lines.last(), "timeout wait 424242") << text.toStdString();
    const auto reported = [&](const QString& start)
    { return std::any_of(lines.cbegin(), lines.cend(), [&](const QString& line) { return line.startsWith(start); }); };
    EXPECT_TRUE(reported("  qwindow hostScene QQuickWindow")) << text.toStdString();
    EXPECT_TRUE(reported("  window hostWidget QWidget")) << text.toStdString();
    EXPECT_TRUE(QFile::exists(report + ".hostScene.png"));
}

}  // namespace
}  // namespace zad::test
