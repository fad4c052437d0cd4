#include "scl/timers_holder.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/logging/crash_reporter.h"
#include "base/logging/event_report.h"
#include "base/logging/logging_manager.h"
#include "base/logging/call_guarded.h"
#include "scl/qt_custom_timer.h"
#include "scl/timer.h"
#include "tests/support/test_application.h"

namespace Poker::scl
{

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_timers_test
{
namespace
{

namespace logging = zad::base::logging;

// Runs the GUI thread's loop for a while.
void spinFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Runs the loop until `done` holds, at most two seconds.
bool spinUntil(const std::function<bool()>& done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done())
    {
        if (clock.hasExpired(2000))
            return false;
        spinFor(1);
    }
    return true;
}

std::size_t occurrences(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// A window's timer table that records what it hears. `handler`, when set for an id, runs
// before the default onTimer; it answers false to skip the default.
class CRecordingHolder : public CTimersHolder
{
public:
    void onTimer(CTimer* timer) override
    {
        fired.push_back(timer->id());
        firedTimers.push_back(timer);
        const auto found = handlers.find(timer->id());
        if (found != handlers.end())
        {
            // A copy: the handler may destroy the holder and its table of handlers.
            const std::function<bool(CTimer*)> handler = found->second;
            if (!handler(timer))
                return;
        }
        CTimersHolder::onTimer(timer);
    }

    void onTimerStopped(CTimer* timer) override
    {
        stopped.push_back(timer->id());
        stoppedTimers.push_back(timer);
        CTimersHolder::onTimerStopped(timer);
    }

    std::size_t firedCount(int id) const
    {
        std::size_t count = 0;
        for (int each : fired)
            count += each == id ? 1 : 0;
        return count;
    }

    std::map<int, std::function<bool(CTimer*)>> handlers;
    std::vector<int> fired;
    std::vector<CTimer*> firedTimers;
    std::vector<int> stopped;
    std::vector<CTimer*> stoppedTimers;
};

// A bare target for timers that no holder owns.
class CRecordingTarget : public ITimerEvents
{
public:
    void onTimer(CTimer* timer) override { fired.push_back(timer); }
    void onTimerStopped(CTimer* timer) override { stopped.push_back(timer); }

    std::vector<CTimer*> fired;
    std::vector<CTimer*> stopped;
};

class Timers : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        zad::test::application();
    }

    Timers() : m_logStart(startupText().size()) { resetReports(); }

    ~Timers() override
    {
        // Shut-down Qt timers delete themselves through the loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        resetReports();
    }

    static void resetReports()
    {
        logging::CEventReportSettings::instance().setEnabled(false);
        logging::reporter::clearCapturedEvents();
        logging::reporter::clearScope();
    }

    static std::string startupText() { return logging::CLoggingManager::instance().startupText().c_str(); }
    // What this test added: the start-up buffer lives as long as the process, which runs the
    // tests more than once.
    std::string logText() const
    {
        const std::string text = startupText();
        return text.size() >= m_logStart ? text.substr(m_logStart) : text;
    }

    const std::size_t m_logStart;
};

TEST_F(Timers, ASecondSetTimerWithTheSameIdReplacesTheFirst)
{
    CRecordingHolder holder;
    CTimer* first = holder.setTimer(7, 0, false);
    CTimer* second = holder.setTimer(7, 20, false);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(holder.timer(7), second);
    EXPECT_EQ(holder.stoppedTimers, std::vector<CTimer*>{first});

    ASSERT_TRUE(spinUntil([&] { return !holder.fired.empty(); }));
    spinFor(40);
    // The first, due at once, never fired: only the replacement did, once.
    EXPECT_EQ(holder.firedTimers, std::vector<CTimer*>{second});
    EXPECT_EQ(holder.timer(7), nullptr);
}

TEST_F(Timers, ASingleShotTimerFiresOnceAndIsReleased)
{
    // Negative intervals count as 0: such a timer still fires.
    for (int interval : {0, 5, -100})
    {
        SCOPED_TRACE(interval);
        CRecordingHolder holder;
        CTimer* timer = holder.setTimer(3, interval, false);
        EXPECT_FALSE(timer->isRepeat());
        EXPECT_TRUE(timer->isRunning());
        EXPECT_EQ(timer->id(), 3);
        EXPECT_TRUE(timer->name().empty());
        ASSERT_TRUE(spinUntil([&] { return !holder.fired.empty(); }));
        EXPECT_EQ(holder.timer(3), nullptr);
        EXPECT_EQ(holder.stopped, std::vector<int>{3});
        spinFor(30);
        EXPECT_EQ(holder.fired, std::vector<int>{3});
    }
}

TEST_F(Timers, ARepeatingTimerFiresUntilKilled)
{
    CRecordingHolder holder;
    CTimer* timer = holder.setTimer(4, 2, true);
    ASSERT_TRUE(spinUntil([&] { return holder.fired.size() >= 3; }));
    EXPECT_EQ(holder.timer(4), timer);
    EXPECT_TRUE(holder.stopped.empty());

    holder.killTimer(4);
    EXPECT_EQ(holder.timer(4), nullptr);
    EXPECT_EQ(holder.stopped, std::vector<int>{4});
    const std::size_t firings = holder.fired.size();
    spinFor(30);
    EXPECT_EQ(holder.fired.size(), firings);
}

TEST_F(Timers, UnknownIdsAreIgnored)
{
    CRecordingHolder holder;
    holder.setTimer(1, 1000, false);
    holder.killTimer(99);
    EXPECT_EQ(holder.timer(99), nullptr);
    EXPECT_TRUE(holder.stopped.empty());
    EXPECT_NE(holder.timer(1), nullptr);
}

TEST_F(Timers, KillAllTimersLeavesNothingToFireOrReport)
{
    CRecordingHolder holder;
    holder.setTimer(1, 0, false);
    holder.setTimer(2, 1, true);
    holder.setTimer(3, 0, true);
    ASSERT_TRUE(spinUntil([&] { return holder.firedCount(3) >= 1; }));
    holder.fired.clear();
    holder.stopped.clear();

    holder.killAllTimers();
    for (int id : {1, 2, 3})
        EXPECT_EQ(holder.timer(id), nullptr);
    EXPECT_TRUE(holder.stopped.empty());
    spinFor(30);
    EXPECT_TRUE(holder.fired.empty());
    EXPECT_TRUE(holder.stopped.empty());
}

TEST_F(Timers, RestartingARunningTimerKeepsItWithoutAReport)
{
    CRecordingHolder holder;
    CTimer* timer = holder.setTimer(8, 0, true);
    timer->start(15, false);
    EXPECT_TRUE(holder.stopped.empty());
    EXPECT_EQ(holder.timer(8), timer);
    EXPECT_FALSE(timer->isRepeat());

    ASSERT_TRUE(spinUntil([&] { return !holder.fired.empty(); }));
    spinFor(30);
    // The old repeating Qt timer, due at once, never reached the holder.
    EXPECT_EQ(holder.firedTimers, std::vector<CTimer*>{timer});
    EXPECT_EQ(holder.timer(8), nullptr);
}

TEST_F(Timers, DestroyingARunningTimerOrItsHolderSilencesIt)
{
    CRecordingTarget target;
    {
        CTimer timer(&target, 1);
        EXPECT_FALSE(timer.isRunning());
        timer.stop();  // nothing runs: nothing to report
        timer.start(0, true);
        timer.start(0, true);
    }
    EXPECT_TRUE(target.stopped.empty());

    auto holder = std::make_unique<CRecordingHolder>();
    holder->setTimer(1, 0, true);
    holder->setTimer(2, 0, false);
    holder.reset();

    spinFor(30);
    EXPECT_TRUE(target.fired.empty());
}

// A window's handler may kill or restart its own timer, or close the window, and still pass
// the timer on to the default handling.
TEST_F(Timers, AHandlerMayKillReplaceOrDropItsOwnTimer)
{
    {
        CRecordingHolder holder;
        holder.handlers[5] = [&holder](CTimer*) {
            holder.killTimer(5);
            return true;
        };
        holder.setTimer(5, 0, true);
        ASSERT_TRUE(spinUntil([&] { return !holder.fired.empty(); }));
        spinFor(30);
        EXPECT_EQ(holder.fired, std::vector<int>{5});
        EXPECT_EQ(holder.stopped, std::vector<int>{5});
        EXPECT_EQ(holder.timer(5), nullptr);
    }
    {
        // Rescheduling under the same id from inside the handler, three times over.
        CRecordingHolder holder;
        int rounds = 0;
        holder.handlers[6] = [&holder, &rounds](CTimer*) {
            if (++rounds < 3)
                holder.setTimer(6, 0, false);
            return true;
        };
        holder.setTimer(6, 0, false);
        ASSERT_TRUE(spinUntil([&] { return rounds == 3; }));
        spinFor(30);
        EXPECT_EQ(rounds, 3);
        EXPECT_EQ(holder.timer(6), nullptr);
        EXPECT_EQ(holder.stopped, (std::vector<int>{6, 6, 6}));
    }
    {
        // Every timer killed, the firing one included.
        CRecordingHolder holder;
        holder.handlers[7] = [&holder](CTimer*) {
            holder.killAllTimers();
            return true;
        };
        holder.setTimer(7, 0, true);
        holder.setTimer(8, 1, true);
        ASSERT_TRUE(spinUntil([&] { return holder.firedCount(7) == 1; }));
        spinFor(30);
        EXPECT_EQ(holder.firedCount(7), 1u);
        EXPECT_EQ(holder.timer(7), nullptr);
        EXPECT_EQ(holder.timer(8), nullptr);
    }
    {
        // The window closes itself on its timer.
        auto* holder = new CRecordingHolder();
        int closes = 0;
        holder->handlers[9] = [&holder, &closes](CTimer*) {
            ++closes;
            delete holder;
            holder = nullptr;
            return false;
        };
        holder->setTimer(9, 0, true);
        holder->setTimer(10, 0, true);
        ASSERT_TRUE(spinUntil([&] { return holder == nullptr; }));
        spinFor(30);
        EXPECT_EQ(closes, 1);
    }
}

TEST_F(Timers, AThrowingHandlerIsCaughtAndTheLoopGoesOn)
{
    logging::CEventReportSettings::instance().setEnabled(true);
    CRecordingHolder holder;
    holder.handlers[11] = [](CTimer*) -> bool { throw std::runtime_error("single shot broke"); };
    holder.handlers[12] = [](CTimer*) -> bool { throw std::runtime_error("repeating broke"); };
    holder.setTimer(11, 0, false);
    holder.setTimer(12, 1, true);
    ASSERT_TRUE(spinUntil([&] { return holder.firedCount(11) == 1 && holder.firedCount(12) >= 2; }));

    // The single-shot timer is released as the default would have done; the repeating one
    // goes on; a later timer still fires.
    EXPECT_EQ(holder.timer(11), nullptr);
    EXPECT_NE(holder.timer(12), nullptr);
    holder.killTimer(12);
    holder.setTimer(13, 0, false);
    ASSERT_TRUE(spinUntil([&] { return holder.firedCount(13) == 1; }));

    EXPECT_EQ(occurrences(logText(), "CTimer::fire Exception std::runtime_error caught. Message: single shot broke\n"),
              1u);
    EXPECT_GE(occurrences(logText(), "CTimer::fire Exception std::runtime_error caught. Message: repeating broke\n"),
              2u);
    const std::vector<logging::reporter::CValue> events = logging::reporter::capturedEvents();
    ASSERT_GE(events.size(), 3u);
    const logging::reporter::CValue* extra = events[0].get("extra");
    ASSERT_NE(extra, nullptr);
    ASSERT_NE(extra->get("where"), nullptr);
    EXPECT_EQ(extra->get("where")->asString(), "CTimer::fire");
}

TEST_F(Timers, AThrowingQueuedCallIsCaughtAndTheNextOneRuns)
{
    logging::CEventReportSettings::instance().setEnabled(true);
    QObject receiver;
    std::vector<int> ran;
    QMetaObject::invokeMethod(
        &receiver,
        [&ran] {
            zad::base::callGuarded("Timers.queued", [&ran] {
                ran.push_back(1);
                throw std::logic_error("queued call broke");
            });
        },
        Qt::QueuedConnection);
    QMetaObject::invokeMethod(
        &receiver, [&ran] { zad::base::callGuarded("Timers.queued", [&ran] { ran.push_back(2); }); },
        Qt::QueuedConnection);
    ASSERT_TRUE(spinUntil([&] { return ran.size() == 2; }));
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_EQ(occurrences(logText(), "Timers.queued Exception std::logic_error caught. Message: queued call broke\n"),
              1u);
    EXPECT_EQ(logging::reporter::capturedEvents().size(), 1u);
}

TEST_F(Timers, AQtTimerCallsItsOwnerOnlyUntilItIsShutDown)
{
    CRecordingTarget target;
    CTimer owner(&target, 21);
    {
        QPointer<QtCustomTimer> timer = new QtCustomTimer(&owner);
        ASSERT_TRUE(QMetaObject::invokeMethod(timer, "onFired", Qt::DirectConnection));
        EXPECT_EQ(target.fired, std::vector<CTimer*>{&owner});

        timer->shutDown(false);
        EXPECT_TRUE(timer->isShutDown());
        EXPECT_FALSE(timer->isActive());
        // A timeout that was already on its way when the timer was shut down.
        ASSERT_TRUE(QMetaObject::invokeMethod(timer, "onFired", Qt::DirectConnection));
        EXPECT_EQ(target.fired.size(), 1u);
        EXPECT_TRUE(target.stopped.empty());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(timer.isNull());
    }
    {
        // Shut down with notification, twice: the owner hears it once.
        auto* timer = new QtCustomTimer(&owner);
        timer->start(0);
        timer->shutDown(true);
        timer->shutDown(true);
        EXPECT_EQ(target.stopped, std::vector<CTimer*>{&owner});
        spinFor(20);
        EXPECT_EQ(target.fired.size(), 1u);
    }
    {
        // Deleted by another hand while running: the owner is told it stopped.
        target.stopped.clear();
        auto* timer = new QtCustomTimer(&owner);
        timer->start(0);
        delete timer;
        EXPECT_EQ(target.stopped, std::vector<CTimer*>{&owner});
    }
}

}  // namespace
}  // namespace zad_timers_test

}  // namespace Poker::scl
