/*
 * Checks how calls reach a target on the GUI thread, both from that thread and from a worker. The
 * test body itself runs on the GUI thread, so a call queued by a worker is delivered only when the
 * body turns the event loop, through spinUntil() or processEvents(). The recording target keeps
 * the calls and their threads under one mutex and derives its answer from the call, so a returned
 * number tells which call it belongs to.
 */
#include "loader/gui_call_marshaller.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>

#include <atomic>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "tests/support/spin_until.h"
#include "tests/support/test_application.h"

namespace Poker::cc
{

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_gui_call_marshaller_test
{
namespace
{

// Records every call with the thread it ran on and answers method * 10 + number of arguments.
class Target : public IGuiCallMarshaller
{
public:
    // The answer encodes both inputs: method 4 with two arguments gives 42, method 5 with one
    // gives 51. A call that was only queued answers 0, which no method number from 1 up can
    // produce here.
    int invokeMarshalled(int method, const std::vector<int>& arguments) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        calls.emplace_back(method, arguments);
        threads.push_back(QThread::currentThread());
        return method * 10 + static_cast<int>(arguments.size());
    }

    std::vector<std::pair<int, std::vector<int>>> snapshot()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return calls;
    }

    std::mutex mutex;
    std::vector<std::pair<int, std::vector<int>>> calls;
    std::vector<QThread*> threads;
};

class GuiCallMarshallerTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        zad::test::application();
    }

    Target m_target;
    // Declared after m_target because it takes its address; it is therefore also destroyed first.
    CGuiCallMarshaller m_marshaller{&m_target};
};

TEST_F(GuiCallMarshallerTest, OnTheGuiThreadACallRunsAtOnceEvenUnwaited)
{
    EXPECT_EQ(m_marshaller.call(4, false, {7, 8}), 42);
    EXPECT_EQ(m_marshaller.callNoArguments(3, true), 30);
    ASSERT_EQ(m_target.snapshot().size(), 2u);
    EXPECT_EQ(m_target.snapshot()[0], (std::pair<int, std::vector<int>>(4, {7, 8})));
    EXPECT_EQ(m_target.threads[0], QThread::currentThread());
}

TEST_F(GuiCallMarshallerTest, ArgumentsEndAtTheFirstZero)
{
    // A zero in first place leaves no arguments at all, while a negative value passes through and
    // ends nothing.
    const struct
    {
        std::initializer_list<int> given;
        std::vector<int> arrived;
    } cases[] = {
        {{3, 0, 5}, {3}},
        {{0, 5}, {}},
        {{-1, 2, 3}, {-1, 2, 3}},
    };
    for (const auto& c : cases)
    {
        m_target.calls.clear();
        m_marshaller.call(1, true, c.given);
        ASSERT_EQ(m_target.calls.size(), 1u);
        EXPECT_EQ(m_target.calls[0].second, c.arrived);
    }
}

TEST_F(GuiCallMarshallerTest, FromAWorkerQueuedCallsAnswerZeroAndWaitingOnesTheTargetsAnswerInOrder)
{
    std::atomic<bool> done{false};
    std::vector<int> answers;
    std::thread worker(
        [&]
        {
            // Not waited for, so the answer is 0 although the target would later compute 11 for
            // it.
            answers.push_back(m_marshaller.call(1, false, {3, 0, 5}));
            answers.push_back(m_marshaller.call(2, false, {4}));
            // Blocks the worker until the GUI thread has run it. The two calls queued earlier must
            // be delivered before it, which the order in expected checks.
            answers.push_back(m_marshaller.call(5, true, {2}));
            answers.push_back(m_marshaller.call(6, false, {}));
            answers.push_back(m_marshaller.call(7, true, {1, 2}));
            done = true;
        });
    // The unwaited calls do not run on the worker: nothing has reached the target before the
    // GUI thread turns its events.
    EXPECT_TRUE(zad::test::spinUntil([&] { return done.load(); }, 10000));
    worker.join();
    zad::test::spinUntil([&] { return m_target.snapshot().size() == 5; }, 10000);

    EXPECT_EQ(answers, (std::vector<int>{0, 0, 51, 0, 72}));
    const std::vector<std::pair<int, std::vector<int>>> expected = {
        {1, {3}}, {2, {4}}, {5, {2}}, {6, {}}, {7, {1, 2}}};
    EXPECT_EQ(m_target.snapshot(), expected);
    for (QThread* thread : m_target.threads)
        EXPECT_EQ(thread, QThread::currentThread());
}

TEST_F(GuiCallMarshallerTest, AQueuedCallWaitsForTheGuiThreadsEvents)
{
    std::thread worker([&] { EXPECT_EQ(m_marshaller.call(9, false, {1}), 0); });
    worker.join();
    EXPECT_TRUE(m_target.snapshot().empty());
    // One pass is enough: the worker has been joined, so its call is already in the queue.
    QCoreApplication::processEvents();
    EXPECT_EQ(m_target.snapshot().size(), 1u);
}

TEST_F(GuiCallMarshallerTest, AfterTheTargetIsClearedCallsAnswerZeroAndReachNothing)
{
    // Queued while the target is still set and delivered after clearTarget(), so this covers a
    // call already under way as well as the new one below.
    std::thread worker([&] { m_marshaller.call(9, false, {1}); });
    worker.join();
    m_marshaller.clearTarget();
    QCoreApplication::processEvents();
    EXPECT_EQ(m_marshaller.call(3, false, {}), 0);
    EXPECT_TRUE(m_target.snapshot().empty());
}

}  // namespace
}  // namespace zad_gui_call_marshaller_test

}  // namespace Poker::cc
