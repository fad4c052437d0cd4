/*
 * Runs the notification pump over a real data-model queue and records what reaches Qt sinks and
 * plain listeners. Tests post notification types into the model, drop the pump's own starting hold
 * with release() and then run the GUI event loop until the sinks have fetched what is expected.
 * Delivery crosses threads: a worker empties the model's queue and posts calls, and a sink's slot
 * takes one notification per call on the GUI thread. Sinks and listeners are handed over as raw
 * pointers, so pumps, sinks and queued calls have to be taken down in a careful order.
 */
#include "app/notification_pump_base.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <functional>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include <QCoreApplication>
#include <QObject>

#include <gtest/gtest.h>

#include <mutex>

#include "base/logging/buffer_appender.h"
#include "base/logging/logging_manager.h"
#include "base/string_utf8.h"
#include "base/xml/xml_document.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "tests/support/test_application.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_notification_pump_base_test
{

namespace
{

using Poker::cc::CNotificationPumpBase;
using Poker::cdm::CClientDataModel;
using Poker::cdm::CNotification;
using zad::base::CStringUtf8;

QCoreApplication& application()
{
    return zad::test::application();
}

// Processes GUI-thread events until the condition holds or two seconds pass.
bool pumpEventsUntil(const std::function<bool()>& condition)
{
    // The condition is tried before the clock, so one that already holds returns true without
    // processing an event. processEvents() does not wait for new events, so the loop polls.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// Lets the worker thread run a few passes and the GUI thread handle what they posted.
void settle()
{
    // Something that must not happen cannot be waited for, so negative checks run events for a
    // fixed 150 ms and look afterwards.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(150);
    while (std::chrono::steady_clock::now() < until)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

}  // namespace

// A GUI sink as the windows are: each queued call fetches one notification.
class TestSink : public QObject
{
    Q_OBJECT
public:
    // Keeps a reference without owning the pump: a queued slot call that ran after the pump's end
    // would reach through it.
    explicit TestSink(CNotificationPumpBase& pump) : m_pump(pump) {}

    std::vector<std::int32_t> received;
    int calls = 0;
    // Counts calls that found nothing to take; 0 at the end means that each call that ran had a
    // notification waiting.
    int emptyFetches = 0;

public slots:
    void handleCdmNotification()
    {
        ++calls;
        // The fetch comes before the hook because the hook may destroy the pump; nothing after the
        // hook touches m_pump.
        if (auto notification = m_pump.takeNotification(this))
            received.push_back(notification->type());
        else
            ++emptyFetches;
        if (afterFetch)
            afterFetch();
    }

public:
    // Runs inside the slot after the fetch (a modal box, a window closing the pump).
    std::function<void()> afterFetch;

private:
    CNotificationPumpBase& m_pump;
};

namespace
{

class RecordingListener : public Poker::cc::INotificationListener
{
public:
    explicit RecordingListener(bool throws = false) : m_throws(throws) {}
    void handleNotification(const CNotification& notification) override
    {
        {
            // The type is recorded before the throw, so even a failing listener shows what it was
            // given. The inner block releases the mutex before the exception starts.
            std::lock_guard<std::mutex> guard(lock);
            seen.push_back(notification.type());
        }
        if (m_throws)
            throw std::runtime_error("listener failed");
    }
    // From another thread than the one that delivers.
    std::vector<std::int32_t> seenTypes()
    {
        std::lock_guard<std::mutex> guard(lock);
        return seen;
    }
    std::size_t seenCount()
    {
        std::lock_guard<std::mutex> guard(lock);
        return seen.size();
    }
    std::mutex lock;
    std::vector<std::int32_t> seen;

private:
    bool m_throws;
};

namespace logging = zad::base::logging;

// Appender type "pumpbuffer": a buffer appender whose text the test reads.
std::atomic<logging::CBufferAppender*> g_buffer{nullptr};

class BufferFactory : public logging::IAppenderFactory
{
public:
    std::unique_ptr<logging::IAppender> create(const CStringUtf8& name, std::int32_t level,
                                               const CStringUtf8& baseFolder) override
    {
        // Ownership leaves with the returned pointer. g_buffer only borrows the appender and is
        // overwritten at each create().
        auto appender = std::make_unique<logging::CBufferAppender>(name, level, baseFolder);
        g_buffer = appender.get();
        return appender;
    }
};

// Every line of the pump's category at warnings goes to one buffer, emptied here.
void captureWarnings()
{
    // The static initialiser runs once per process, so later calls skip the registration and only
    // configure again.
    static const bool registered = [] {
        logging::CLoggingManager::instance().registerFactory("pumpbuffer", std::make_unique<BufferFactory>());
        return true;
    }();
    (void)registered;
    zad::base::xml::CXmlDocument document;
    document.parse(CStringUtf8("<logging appenders='b' level='warn'><appender name='b' type='pumpbuffer'/>"
                               "<logger prefix='CC.NotificationPumpBase' appenders='b' level='warn'/></logging>"));
    logging::CLoggingManager::instance().configure(document.root());
    ASSERT_NE(g_buffer.load(), nullptr);
    g_buffer.load()->take();
}

class NotificationPumpBaseTest : public ::testing::Test
{
protected:
    NotificationPumpBaseTest()
    {
        // The application must exist before queued calls can be delivered. The false leaves the
        // pump without a thread of its own, so the data model's worker drives it.
        application();
        model = std::make_unique<CClientDataModel>(CStringUtf8("client pem"), CStringUtf8("ca pem"));
        pump = std::make_unique<CNotificationPumpBase>(model.get(), false);
    }
    ~NotificationPumpBaseTest() override
    {
        // The pump goes first because it was built on a raw pointer to the model. The last
        // processEvents() runs what is still posted, so that it does not spill into the next test.
        pump.reset();
        model.reset();
        QCoreApplication::processEvents();
    }

    void post(std::initializer_list<std::int32_t> types)
    {
        for (std::int32_t type : types)
            model->notifications().post(type);
    }

    std::unique_ptr<CClientDataModel> model;
    std::unique_ptr<CNotificationPumpBase> pump;
};

TEST_F(NotificationPumpBaseTest, HoldsUntilEveryHoldIsReleasedThenDeliversInOrder)
{
    struct Case
    {
        int extraHolds;
        int releases;
        bool delivers;
    };
    // The pump starts with one hold of its own.
    const Case cases[] = {{0, 0, false}, {0, 1, true}, {1, 1, false}, {1, 2, true}, {0, 3, true}};
    // The count starts at extraHolds + 1. {1, 1} leaves 2 - 1 = 1, so nothing is delivered; {1, 2}
    // reaches 0; {0, 3} has two releases too many and must still deliver.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "holds " << c.extraHolds + 1 << " releases " << c.releases);
        // Assigning the new pump directly would build it while the old one still lived, and both
        // would then work on one model queue.
        pump.reset();
        pump = std::make_unique<CNotificationPumpBase>(model.get(), false);
        TestSink sink(*pump);
        pump->subscribe(&sink);
        for (int i = 0; i < c.extraHolds; ++i)
            pump->hold();
        post({5, 6, 7});
        for (int i = 0; i < c.releases; ++i)
            pump->release();
        if (c.delivers)
        {
            ASSERT_TRUE(pumpEventsUntil([&] { return sink.received.size() == 3; }));
            EXPECT_EQ(sink.received, (std::vector<std::int32_t>{5, 6, 7}));
            EXPECT_FALSE(pump->isHolding());
        }
        else
        {
            settle();
            EXPECT_TRUE(sink.received.empty());
            EXPECT_EQ(model->notifications().size(), 3u) << "held notifications stay in the model's queue";
            EXPECT_TRUE(pump->isHolding());
        }
        settle();
        EXPECT_EQ(sink.emptyFetches, 0);
        pump->unsubscribe(&sink);
        // A case that holds leaves 5, 6 and 7 in the model; without this drain the next case would
        // start with them and its counts of 3 would fail.
        while (model->notifications().take())
        {
        }
    }
}

TEST_F(NotificationPumpBaseTest, ExtraReleasesKeepTheCountAtZeroSoOneHoldStopsDeliveryAgain)
{
    TestSink sink(*pump);
    pump->subscribe(&sink);
    // Three releases meet one hold. If the count went down to -2, the single hold() further on
    // would only raise it to -1 and notification 2 would slip through.
    pump->release();
    pump->release();
    pump->release();
    post({1});
    ASSERT_TRUE(pumpEventsUntil([&] { return sink.received.size() == 1; }));

    pump->hold();
    post({2});
    settle();
    EXPECT_EQ(sink.received.size(), 1u);
    pump->release();
    ASSERT_TRUE(pumpEventsUntil([&] { return sink.received.size() == 2; }));
}

TEST_F(NotificationPumpBaseTest, EverySinkGetsEachNotificationOnceEvenWhenSubscribedTwice)
{
    TestSink first(*pump);
    TestSink second(*pump);
    pump->subscribe(&first);
    // Were the repeated subscription counted twice, four notifications would cause eight calls to
    // this sink, which the checks on calls and emptyFetches would show.
    pump->subscribe(&first);
    pump->subscribe(&second);
    post({10, 11, 12, 13});
    pump->release();
    ASSERT_TRUE(pumpEventsUntil([&] { return first.received.size() == 4 && second.received.size() == 4; }));
    settle();
    const std::vector<std::int32_t> expected{10, 11, 12, 13};
    EXPECT_EQ(first.received, expected);
    EXPECT_EQ(second.received, expected);
    EXPECT_EQ(first.calls, 4) << "one queued call per notification per sink";
    EXPECT_EQ(first.emptyFetches, 0);
}

TEST_F(NotificationPumpBaseTest, DestroyedSinkIsDroppedAtTheNextNotification)
{
    TestSink survivor(*pump);
    auto doomed = std::make_unique<TestSink>(*pump);
    pump->subscribe(&survivor);
    pump->subscribe(doomed.get());
    pump->release();
    post({1});
    ASSERT_TRUE(pumpEventsUntil([&] { return survivor.received.size() == 1 && doomed->received.size() == 1; }));

    pump->hold();
    post({2});
    pump->release();
    // No events are processed here: the notification waits in the doomed sink's queue and its
    // posted call dies with it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    // An empty model queue only shows that the worker has taken notification 2. The extra 100 ms
    // gives it time to queue the notification for both sinks and post their calls.
    while (model->notifications().size() != 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // Saved before reset() because the smart pointer is null afterwards. The test uses the address
    // only as the key for the dead sink's queue and does not dereference it.
    QObject* doomedAddress = doomed.get();
    doomed.reset();
    post({3});
    ASSERT_TRUE(pumpEventsUntil([&] { return survivor.received.size() == 3; }));
    EXPECT_EQ(survivor.received, (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(pump->takeNotification(doomedAddress), nullptr) << "the dead sink's queue is dropped";
}

TEST_F(NotificationPumpBaseTest, WithoutSinksTheQueueIsDrainedAndListenersStillHearEveryNotification)
{
    captureWarnings();
    RecordingListener throwing(true);
    RecordingListener listener;
    pump->addListener(&throwing);
    pump->addListener(&listener);
    post({3, 4});
    pump->release();
    ASSERT_TRUE(pumpEventsUntil([&] { return model->notifications().size() == 0 && listener.seenCount() == 2; }));
    EXPECT_EQ(listener.seenTypes(), (std::vector<std::int32_t>{3, 4}));
    EXPECT_EQ(throwing.seenTypes(), (std::vector<std::int32_t>{3, 4})) << "a throwing listener does not stop delivery";
    std::string logged;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    // Waits for the second "listener failed". With none logged the inner find gives npos, npos + 1
    // wraps to 0 and the outer search starts at the beginning and fails too; with one, it starts
    // just behind that hit.
    while (logged.find("listener failed", logged.find("listener failed") + 1) == std::string::npos &&
           std::chrono::steady_clock::now() < deadline)
    {
        logged += g_buffer.load()->take().c_str();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_NE(logged.find("[CC.NotificationPumpBase] Exception in notification handle Exception "), std::string::npos)
        << logged;
    EXPECT_NE(logged.find("runtime_error caught. Message: listener failed"), std::string::npos) << logged;
    EXPECT_NE(logged.find("-WARN"), std::string::npos) << logged;
    // Both listeners are locals, while the fixture's pump lives until the destructor, so they have
    // to be taken out before they go.
    pump->removeListener(&throwing);
    pump->removeListener(&listener);
}

TEST_F(NotificationPumpBaseTest, SlotRunningANestedEventLoopDoesNotStopTheOtherSinks)
{
    TestSink modal(*pump);
    TestSink other(*pump);
    pump->subscribe(&modal);
    pump->subscribe(&other);
    bool nested = false;
    bool othersDoneInside = false;
    modal.afterFetch = [&] {
        if (nested)
            return;
        // Set before the loop starts, since the loop can run this sink's slot again for 2 and 3.
        // Those calls then return at once and do not open a further loop.
        nested = true;
        // A modal box opened by the first notification: its loop must still deliver.
        othersDoneInside = pumpEventsUntil([&] { return other.received.size() == 3; });
    };
    post({1, 2, 3});
    pump->release();
    ASSERT_TRUE(pumpEventsUntil([&] { return modal.received.size() == 3 && other.received.size() == 3; }));
    EXPECT_TRUE(othersDoneInside);
    EXPECT_EQ(modal.received, (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(other.received, (std::vector<std::int32_t>{1, 2, 3}));
    settle();
    EXPECT_EQ(modal.emptyFetches + other.emptyFetches, 0);
}

TEST_F(NotificationPumpBaseTest, SlotThatDestroysThePumpEndsTheDeliveryCleanly)
{
    TestSink closer(*pump);
    TestSink other(*pump);
    pump->subscribe(&closer);
    pump->subscribe(&other);
    closer.afterFetch = [&] { pump.reset(); };
    post({1, 2, 3});
    pump->release();
    // unique_ptr::reset() clears the pointer before it deletes the pump. The condition runs on the
    // same thread as the slot, so it sees null only after the slot has returned.
    ASSERT_TRUE(pumpEventsUntil([&] { return pump == nullptr; }));
    settle();
    // processEvents() does not handle deferred deletes when no event loop is running, so they are
    // sent explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(closer.received.size(), 1u);
    // Sinks are called in address order, so the other sink may come before or after the closer:
    // one notification or none are both right.
    EXPECT_LE(other.received.size(), 1u) << "nothing is delivered once the pump is gone";
}

TEST_F(NotificationPumpBaseTest, UnsubscribedSinkGetsNothingMore)
{
    TestSink sink(*pump);
    pump->subscribe(&sink);
    pump->release();
    pump->unsubscribe(&sink);
    post({8});
    // With no sink left, an empty model queue is the sign that the worker has handled notification
    // 8.
    ASSERT_TRUE(pumpEventsUntil([&] { return model->notifications().size() == 0; }));
    settle();
    EXPECT_TRUE(sink.received.empty());
    EXPECT_EQ(sink.calls, 0);
}

// A window that another sink's handler closes while calls for it are still queued is called for
// none of them; the sinks after it get theirs.
TEST_F(NotificationPumpBaseTest, ASinkUnsubscribedWithCallsQueuedIsCalledForNoneOfThem)
{
    TestSink a(*pump);
    TestSink b(*pump);
    TestSink c(*pump);
    // The calls of one notification go to the sinks in the order of their addresses.
    TestSink* sinks[] = {&a, &b, &c};
    // Gives the three roles fixed places in the call order, however a, b and c lie on the stack:
    // opener runs first and unsubscribes closed before the call for 4 reaches it.
    std::sort(std::begin(sinks), std::end(sinks));
    TestSink& opener = *sinks[0];
    TestSink& closed = *sinks[1];
    TestSink& other = *sinks[2];
    for (TestSink* sink : sinks) pump->subscribe(sink);
    opener.afterFetch = [&] { pump->unsubscribe(&closed); };
    post({4, 5, 6});
    pump->release();
    ASSERT_TRUE(pumpEventsUntil([&] { return other.received.size() == 3; }));
    settle();
    EXPECT_EQ(opener.received, (std::vector<std::int32_t>{4, 5, 6}));
    EXPECT_EQ(closed.calls, 0);
    EXPECT_EQ(other.calls, 3);
    EXPECT_EQ(other.emptyFetches, 0);
}

// A derived pump keeps back every notification of type 50 and hands it out after the others.
class DeferringPump : public CNotificationPumpBase
{
public:
    explicit DeferringPump(CClientDataModel* model, bool ownThread) : CNotificationPumpBase(model, ownThread) {}
    // The worker calls the virtual functions below, which use m_kept and m_sinceKept. It has to
    // stop here, before those members are destroyed and the object is only its base class.
    ~DeferringPump() override { stopPump(); }

protected:
    std::unique_ptr<CNotification> takeDeferred() override
    {
        // A kept notification waits until at least one other has passed. For {50, 51}: 50 is kept
        // and the counter set to 0, 51 raises it to 1, then 50 is handed out.
        if (m_kept.empty() || m_sinceKept < 1)
            return nullptr;
        auto out = std::move(m_kept.front());
        m_kept.erase(m_kept.begin());
        return out;
    }
    bool defer(std::unique_ptr<CNotification>& notification) override
    {
        if (notification->type() == 50)
        {
            // Returning true goes with having moved the notification out; with false it stays with
            // the caller for normal delivery.
            m_kept.push_back(std::move(notification));
            m_sinceKept = 0;
            return true;
        }
        ++m_sinceKept;
        return false;
    }

private:
    std::vector<std::unique_ptr<CNotification>> m_kept;
    int m_sinceKept = 0;
};

TEST_F(NotificationPumpBaseTest, OwnThreadPumpRunsTheDerivedDeferralAndStopsCleanly)
{
    // The fixture's pump is removed so that the deferring pump alone takes from the model's queue.
    pump.reset();
    auto own = std::make_unique<DeferringPump>(model.get(), true);
    TestSink sink(*own);
    own->subscribe(&sink);
    post({50, 51});
    own->release();
    ASSERT_TRUE(pumpEventsUntil([&] { return sink.received.size() == 2; }));
    EXPECT_EQ(sink.received, (std::vector<std::int32_t>{51, 50}));
    own.reset();
    // A call still posted would make the sink fetch through its reference to the destroyed pump.
    QCoreApplication::removePostedEvents(&sink);
}

TEST_F(NotificationPumpBaseTest, DestroyingThePumpWhileTheWorkerDeliversIsSafe)
{
    TestSink sink(*pump);
    pump->subscribe(&sink);
    pump->release();
    for (int round = 0; round < 20; ++round)
    {
        // 200 notifications per round keep the worker busy, so that over 20 rounds the pump's
        // destructor meets a delivery at different points.
        for (int i = 0; i < 200; ++i)
            model->notifications().post(i);
        pump.reset();
        QCoreApplication::removePostedEvents(&sink);
        pump = std::make_unique<CNotificationPumpBase>(model.get(), false);
        pump->release();
    }
}

}  // namespace

}  // namespace zad_notification_pump_base_test

#include "notification_pump_base_test.moc"
