/*
 * Checks that a second client started on the same folder finds the first, asks it to raise its
 * window and gives way. A guard is opened on a folder, then the running client publishes its
 * window id and creates the mutex; a later guard on that folder reads the id and sends a raise
 * request over a local socket. Some tests run real helper processes, to cover exit codes and a
 * killed client, while the others put two guards in one process. Each test has its own temporary
 * folder, which keeps its guards apart from those of other tests.
 */
#include "app/single_instance_guard.h"

#include "app/instance_hand_over.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QWindow>

#include <gtest/gtest.h>
#include "tests/support/test_application.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_single_instance_guard_test
{

namespace
{

using Poker::cc::CSingleInstanceGuard;

void ensureApplication()
{
    zad::test::application();
}

// Runs the event loop until the condition holds or the time is up. The condition is tested before
// the deadline, so one that comes true during the last round still counts. A condition that is
// never true turns this into a plain wait that keeps serving events.
bool processEventsUntil(const std::function<bool()>& condition, int ms = 3000)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

class SingleInstanceGuardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ensureApplication();
        ASSERT_TRUE(folder.isValid());
    }

    // Starts the helper and waits for its first line.
    void startHelper(QProcess& process, const char* mode, const QByteArray& expectedLine)
    {
        // The folder is passed on so that the helper's guard and the test's own guards meet in the
        // same place.
        process.start(QStringLiteral(ZAD_SINGLE_INSTANCE_HELPER), {QString::fromLatin1(mode), folder.path()});
        ASSERT_TRUE(process.waitForStarted(5000));
        // A sanitized helper can take many seconds to start on a busy machine.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        // Waits in slices of 100 ms, so the deadline is looked at between them.
        while (!process.canReadLine() && std::chrono::steady_clock::now() < deadline)
            process.waitForReadyRead(100);
        ASSERT_EQ(process.readLine().trimmed(), expectedLine);
    }

    QTemporaryDir folder;
};

TEST_F(SingleInstanceGuardTest, SecondClientAsksTheFirstToRaiseAndEndsWithTwo)
{
    QProcess first;
    startHelper(first, "first", "READY");
    // The helper prints READY after publishing its window and creating the mutex, so the client
    // can be found from here on.
    EXPECT_TRUE(CSingleInstanceGuard::isClientRunning(folder.path()));

    QProcess second;
    startHelper(second, "second", "SENT 4242");
    ASSERT_TRUE(second.waitForFinished(60000));
    EXPECT_EQ(second.exitCode(), 2);

    ASSERT_TRUE(first.waitForFinished(60000));
    // startHelper has already consumed the READY line, which leaves just the line printed by the
    // raise handler.
    EXPECT_EQ(first.readAll().trimmed(), "RAISED 4242");
    EXPECT_EQ(first.exitCode(), 0);
    EXPECT_FALSE(CSingleInstanceGuard::isClientRunning(folder.path()));
}

// The running client's side of a second start: its hidden, minimised window comes back shown,
// in its normal state, raised and active; the second client ends with 2.
TEST_F(SingleInstanceGuardTest, TheRunningClientsHiddenMinimisedWindowIsRestoredShownAndActivated)
{
    QWindow window;
    window.resize(120, 80);
    window.show();
    ASSERT_TRUE(processEventsUntil([&] { return window.isExposed(); }));
    window.setWindowState(Qt::WindowMinimized);
    window.hide();
    ASSERT_FALSE(window.isVisible());

    CSingleInstanceGuard running(folder.path());
    // Starts as true so that the check below shows the call itself cleared it when no other client
    // was found.
    bool raised = true;
    ASSERT_EQ(Poker::cc::handOverToRunningClient(running, &raised), 0);
    EXPECT_FALSE(raised);
    // The window id can be published only after the hand-over has returned 0, when this guard is
    // known to be the first.
    running.publishWindow(static_cast<std::uint32_t>(window.winId()));

    CSingleInstanceGuard second(folder.path());
    EXPECT_EQ(Poker::cc::handOverToRunningClient(second, &raised), Poker::cc::kAnotherClientExitCode);
    EXPECT_TRUE(raised);
    EXPECT_EQ(second.windowId(), static_cast<std::uint32_t>(window.winId()));
    // Both guards live on this thread, so the event loop is run here to let the window come back.
    // The test installs no raise handler of its own.
    ASSERT_TRUE(processEventsUntil([&] { return window.isVisible(); }));
    EXPECT_EQ(window.windowState() & Qt::WindowMinimized, 0);
    EXPECT_TRUE(processEventsUntil([&] { return QGuiApplication::focusWindow() == &window; }));
}

TEST_F(SingleInstanceGuardTest, KilledClientLeavesNoStaleGuard)
{
    QProcess crashed;
    startHelper(crashed, "first", "READY");
    crashed.kill();  // SIGKILL: no clean-up runs
    ASSERT_TRUE(crashed.waitForFinished(60000));
    EXPECT_FALSE(CSingleInstanceGuard::isClientRunning(folder.path()));

    // The next client takes over, socket file left behind included.
    QProcess next;
    startHelper(next, "first", "READY");
    QProcess third;
    // READY shows that the new client took the guard; the third one's request shows that its
    // socket also answers in spite of the leftover file.
    startHelper(third, "second", "SENT 4242");
    ASSERT_TRUE(third.waitForFinished(60000));
    EXPECT_EQ(third.exitCode(), 2);
    ASSERT_TRUE(next.waitForFinished(60000));
    EXPECT_EQ(next.exitCode(), 0);
}

TEST_F(SingleInstanceGuardTest, ClientStillStartingIsFoundButNothingIsRaised)
{
    CSingleInstanceGuard running(folder.path());
    // Opened without publishing a window: a later client finds the guard, but the id reads 0 and
    // there is nothing to raise.
    running.open();
    ASSERT_FALSE(running.alreadyRunning());

    CSingleInstanceGuard later(folder.path());
    later.open();
    EXPECT_TRUE(later.alreadyRunning());
    EXPECT_EQ(later.windowId(), 0u);
    EXPECT_FALSE(later.bringRunningInstanceToFront(200));
}

TEST_F(SingleInstanceGuardTest, ClosedGuardIsNotFoundByTheNextClientNorByTheLoader)
{
    CSingleInstanceGuard running(folder.path());
    running.open();
    // Four different bytes, stored as 04 03 02 01, so a lost or repeated byte would change the id
    // read back.
    running.publishWindow(0x01020304u);
    running.createMutex();
    EXPECT_TRUE(CSingleInstanceGuard::isClientRunning(folder.path()));
    {
        // The inner scope ends this probe before the running guard closes, so it cannot be what
        // the later checks find.
        CSingleInstanceGuard probe(folder.path());
        probe.open();
        EXPECT_TRUE(probe.alreadyRunning());
        EXPECT_EQ(probe.windowId(), 0x01020304u) << "the id is stored little-endian in bytes 0 to 3";
    }
    running.close();
    EXPECT_EQ(running.windowId(), 0u);
    EXPECT_FALSE(CSingleInstanceGuard::isClientRunning(folder.path()));
    CSingleInstanceGuard next(folder.path());
    next.open();
    EXPECT_FALSE(next.alreadyRunning());
}

TEST_F(SingleInstanceGuardTest, OnlyTheExactRaiseRequestIsHonoured)
{
    CSingleInstanceGuard running(folder.path());
    std::vector<std::uint32_t> raised;
    running.setRaiseHandler([&raised](std::uint32_t id) { raised.push_back(id); });
    running.open();
    running.publishWindow(77);
    const QString socketName = folder.path() + QStringLiteral("/Vantor Poker Poker Client Module.sock");

    // The request is "raise" with a newline. These miss the newline, use the wrong case, repeat
    // it, send 4096 bytes without one, or name another command.
    const QByteArray requests[] = {"raise", "RAISE\n", "raise\nraise\n", QByteArray(4096, 'x'), "lower\n"};
    for (const QByteArray& request : requests)
    {
        SCOPED_TRACE(request.left(16).toStdString());
        QLocalSocket socket;
        socket.connectToServer(socketName);
        ASSERT_TRUE(socket.waitForConnected(2000));
        socket.write(request);
        socket.flush();
        // Gives the guard 150 ms of event loop to read the bytes; after the abort, another 50 ms
        // let it notice the disconnect before the next round.
        processEventsUntil([] { return false; }, 150);
        socket.abort();
        processEventsUntil([] { return false; }, 50);
    }
    // "raise\nraise\n" carries the request but more than it: read bounded, it may count once.
    EXPECT_LE(raised.size(), 1u);
    // A count left by the doubled request would end the wait below before the good request had
    // arrived.
    raised.clear();

    QLocalSocket good;
    good.connectToServer(socketName);
    ASSERT_TRUE(good.waitForConnected(2000));
    good.write(CSingleInstanceGuard::kRaiseRequest);
    good.flush();
    ASSERT_TRUE(processEventsUntil([&] { return !raised.empty(); }));
    EXPECT_EQ(raised, std::vector<std::uint32_t>{77});
}

TEST_F(SingleInstanceGuardTest, BlockThatIsASymbolicLinkIsNotFollowed)
{
    QTemporaryDir elsewhere;
    const QString target = elsewhere.path() + QStringLiteral("/victim");
    QFile victim(target);
    ASSERT_TRUE(victim.open(QIODevice::WriteOnly));
    victim.write("keep me");
    // Closed first so that "keep me" is on disk before the guard meets the link at its block's
    // path.
    victim.close();
    ASSERT_TRUE(QFile::link(target, folder.path() + QStringLiteral("/Vantor Poker Poker Client Module")));

    CSingleInstanceGuard guard(folder.path());
    guard.open();
    EXPECT_FALSE(guard.alreadyRunning());
    QFile check(target);
    ASSERT_TRUE(check.open(QIODevice::ReadOnly));
    EXPECT_EQ(check.readAll(), "keep me");
}

}  // namespace

}  // namespace zad_single_instance_guard_test
