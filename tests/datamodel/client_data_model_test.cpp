/*
 * Exercises the model's worker thread and its notification queue without a live server. A test
 * external worker is attached to the model, which calls it once per pass, and it records the start
 * and end of its calls under a mutex while the test thread waits on a condition variable. From
 * these times the tests check the pause between passes, recovery from an exception and the rules
 * for detaching. A worker must be detached, or the model destroyed, before the worker goes out of
 * scope. The last tests call announceReceived directly and inspect the notifications it queues.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "datamodel/client_data_model.h"
#include "datamodel/external_worker.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "datamodel/server_address.h"
#include "protocol/core/message.h"
#include "protocol/core/message_factory.h"
#include "protocol/core/self_holder.h"
#include "protocol/records/table_event.h"
#include "tests/datamodel/datamodel_test_support.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace Poker::cdm::zad_client_data_model_test
{
namespace
{

using Clock = std::chrono::steady_clock;
using cdmtest::CountedMessage;
using zad::base::CStringUtf8;

// An external worker that records when each pass called it and can be told to throw or to
// take its time.
class RecordingWorker : public IExternalWorker
{
public:
    // Runs on the model's thread. The lock is held just for the bookkeeping and not during the
    // sleep, so the test can query or change the worker while a slow call is running.
    void work() override
    {
        const Clock::time_point start = Clock::now();
        bool throwNow = false;
        std::chrono::milliseconds slow{0};
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_starts.push_back(start);
            // Calls are counted from 1, and this one has already been added, so the default of 0
            // never matches.
            throwNow = m_throwOnCall == static_cast<int>(m_starts.size());
            slow = m_slow;
            m_inside = true;
        }
        m_changed.notify_all();
        if (slow.count() > 0)
            std::this_thread::sleep_for(slow);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_ends.push_back(Clock::now());
            m_inside = false;
        }
        m_changed.notify_all();
        // Thrown last, after the end was recorded and the waiters woken, so a failing call still
        // has its entry in m_ends.
        if (throwNow)
            throw std::runtime_error("pump broke");
    }

    // Waits (at most 10 s) until `count` calls have begun.
    bool waitForCalls(std::size_t count)
    {
        // Returns false when the ten seconds pass without enough calls, since wait_for gives back
        // the condition's final value.
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(10), [&] { return m_starts.size() >= count; });
    }
    // Waits until a call is running.
    bool waitInside()
    {
        // Use setSlow first: a quick call may be over again before this thread wakes and looks.
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(10), [&] { return m_inside; });
    }

    void throwOnCall(int call)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_throwOnCall = call;
    }
    void setSlow(std::chrono::milliseconds slow)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_slow = slow;
    }
    std::size_t calls()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_starts.size();
    }
    bool inside()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_inside;
    }
    // Returns a copy, so the caller can go through it while further calls add to the original.
    std::vector<Clock::time_point> starts()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_starts;
    }
    std::vector<Clock::time_point> ends()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_ends;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<Clock::time_point> m_starts;
    std::vector<Clock::time_point> m_ends;
    int m_throwOnCall = 0;
    std::chrono::milliseconds m_slow{0};
    bool m_inside = false;
};

std::unique_ptr<CClientDataModel> makeModel()
{
    return std::make_unique<CClientDataModel>(CStringUtf8("client pem"), CStringUtf8("ca pem"));
}

TEST(ClientDataModelTest, ModelWithoutLobbyRunsPassesAndConnectsNothing)
{
    auto model = makeModel();
    RecordingWorker worker;
    model->setExternalWorker(&worker);
    ASSERT_TRUE(worker.waitForCalls(5));
    // No connection was started: nothing announced connecting, connected or anything else.
    EXPECT_EQ(model->notifications().size(), 0u);
    // The worker is declared after the model and so is destroyed first. Detaching keeps the model
    // from calling a dead object, and it also means that no later pass adds to the recorded
    // starts.
    model->setExternalWorker(nullptr);

    const std::vector<Clock::time_point> starts = worker.starts();
    // Start to start covers the work and the pause, so the pause is a lower bound. There is no
    // upper bound, as a busy machine may delay a pass.
    for (std::size_t i = 1; i < starts.size(); ++i)
        EXPECT_GE(starts[i] - starts[i - 1], std::chrono::milliseconds(CClientDataModel::kPassPauseMs));
}

TEST(ClientDataModelTest, StartsWithItsDocumentedSettings)
{
    auto model = makeModel();
    EXPECT_EQ(model->getDisplayMoneyType(), '_');
    EXPECT_FALSE(model->isKeepAliveEnabled());
    // 30 s jittered by up to a quarter, rounded.
    EXPECT_GE(model->keepAliveSeconds(), 30);
    // A quarter of 30 is 7.5, and 37.5 rounds up to 38.
    EXPECT_LE(model->keepAliveSeconds(), 38);
    EXPECT_EQ(model->clientCertificate(), CStringUtf8("client pem"));
    EXPECT_EQ(model->caCertificate(), CStringUtf8("ca pem"));
}

TEST(ClientDataModelTest, ModelWithLobbyAddressBuildsAndStops)
{
    // Nothing here depends on whether the connection succeeds. The test asks that passes go on
    // with an address set and that the destructor returns.
    auto model = std::make_unique<CClientDataModel>(CServerAddress("127.0.0.1", 1, "/ws"), CStringUtf8(),
                                                    CStringUtf8());
    RecordingWorker worker;
    model->setExternalWorker(&worker);
    ASSERT_TRUE(worker.waitForCalls(2));
    model.reset();
}

TEST(ClientDataModelTest, DestructionDeletesQueuedNotificationsUndelivered)
{
    // The count is shared by the process, so the test compares with its value at the start instead
    // of with zero.
    const int before = CountedMessage::alive().load();
    auto model = makeModel();
    RecordingWorker worker;
    model->setExternalWorker(&worker);
    for (int i = 0; i < 3; ++i)
    {
        auto notification = std::make_unique<CNotification>(NTMessageReceived);
        notification->setMessage(std::make_unique<CountedMessage>(1));
        model->notifications().push(std::move(notification));
    }
    // Makes sure the worker thread is running when the model is destroyed with three notifications
    // still queued.
    ASSERT_TRUE(worker.waitForCalls(1));
    model.reset();
    EXPECT_EQ(CountedMessage::alive().load(), before);
}

TEST(ClientDataModelTest, ModelNeverGivenAPumpDestroysCleanly)
{
    // The thread must also stop when no worker was ever attached and a notification is still
    // waiting. Repeated, because stopping right after starting depends on timing.
    for (int i = 0; i < 3; ++i)
    {
        auto model = makeModel();
        model->notifications().post(NTLobbyState);
        model.reset();
    }
}

TEST(ClientDataModelTest, ThrowingWorkerIsLoggedAndTheNextPassFollowsThePause)
{
    const std::string line = " Exception std::runtime_error caught. Message: pump broke";
    // The log is shared with other tests, so only the growth in matching lines counts.
    const std::size_t linesBefore = cdmtest::linesLogged("CDM", line);
    auto model = makeModel();
    RecordingWorker worker;
    worker.throwOnCall(2);
    model->setExternalWorker(&worker);
    // Two calls beyond the failing second one show that the exception did not end the thread.
    ASSERT_TRUE(worker.waitForCalls(4));
    model->setExternalWorker(nullptr);

    EXPECT_EQ(cdmtest::linesLogged("CDM", line), linesBefore + 1);
    EXPECT_EQ(cdmtest::levelOfLastLine("CDM", line), "ERROR");
    // The failed pass still paused before the next one began.
    const std::vector<Clock::time_point> starts = worker.starts();
    const std::vector<Clock::time_point> ends = worker.ends();
    // Indexes start at 0, so this is the gap from the end of the second call, which threw, to the
    // start of the third.
    EXPECT_GE(starts[2] - ends[1], std::chrono::milliseconds(CClientDataModel::kPassPauseMs));
}

TEST(ClientDataModelTest, ClearingTheWorkerWaitsForARunningCall)
{
    auto model = makeModel();
    RecordingWorker worker;
    // Long enough for the test to detach while the call is still running.
    worker.setSlow(std::chrono::milliseconds(150));
    model->setExternalWorker(&worker);
    ASSERT_TRUE(worker.waitInside());
    // Blocks until the running call has returned. After this the caller may destroy the worker.
    model->setExternalWorker(nullptr);
    // The call that was running has returned, and no other begins.
    EXPECT_FALSE(worker.inside());
    const std::size_t calls = worker.calls();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(worker.calls(), calls);
}

// A pump that detaches itself from inside its own work call, on the worker thread.
class SelfDetachingWorker : public IExternalWorker
{
public:
    explicit SelfDetachingWorker(CClientDataModel& model) : m_model(model) {}
    void work() override
    {
        // Atomic, because the test thread reads the count while the model's thread raises it.
        ++m_calls;
        // Detaching normally waits for the running call. Made from inside that call it must not
        // wait, or the thread would wait for itself forever.
        m_model.setExternalWorker(nullptr);
    }
    std::atomic<int> m_calls{0};

private:
    CClientDataModel& m_model;
};

TEST(ClientDataModelTest, WorkerMayDetachItselfDuringWork)
{
    auto model = makeModel();
    SelfDetachingWorker worker(*model);
    model->setExternalWorker(&worker);
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(10);
    while (worker.m_calls.load() == 0 && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Leaves time for the call to return and for another pass to show itself; the count must still
    // be 1.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(worker.m_calls.load(), 1);
}

// Built by the factory from its type number, so the event record is reached by field name through
// its holder.
std::unique_ptr<CMessage> tableEvent(std::uint32_t tableId)
{
    auto message = CMessageFactory::instance().createMessage(nullptr, CClientDataModel::kTableEventType);
    message->holderAs<CSelfHolder<CTableEvent>>("event").value().m_tableId = tableId;
    message->holderAs<CSelfHolder<CTableEvent>>("event").value().m_text = "closed";
    return message;
}

TEST(ClientDataModelTest, ReceivedMessageIsAnnouncedWithACopy)
{
    auto model = makeModel();
    auto result = CMessageFactory::instance().createMessage(nullptr, 1);
    result->valueHolder<int>("resultCode").setValue(3);
    model->announceReceived(0, "lobby", {}, *result);
    model->announceReceived(41, "game", {'H', 'O'}, *result);
    // The copy is the model's own: the handler may change or delete the received one.
    result->valueHolder<int>("resultCode").setValue(4);

    // Notifications come out in the order they were announced, lobby before game.
    auto lobby = model->notifications().take();
    auto game = model->notifications().take();
    ASSERT_TRUE(lobby && game);
    EXPECT_EQ(lobby->type(), NTMessageReceived);
    EXPECT_EQ(lobby->objectId(), 0u);
    // Object id 0 is still stored as a parameter, so the lobby's id is given and not just missing.
    EXPECT_EQ(lobby->params().count("objectId"), 1u);
    EXPECT_EQ(lobby->tag(), CStringUtf8("lobby"));
    EXPECT_TRUE(lobby->ids().empty());
    // The fast-fold parameter is absent for this message, while a table event gets one even when
    // the answer is no.
    EXPECT_EQ(lobby->params().count("isFastFoldTable"), 0u);
    ASSERT_NE(lobby->message(), nullptr);
    // A different object with the same type, id and content, still holding 3 although the original
    // now says 4.
    EXPECT_NE(lobby->message(), result.get());
    EXPECT_EQ(lobby->message()->type(), 1u);
    EXPECT_EQ(lobby->message()->id(), result->id());
    EXPECT_EQ(lobby->message()->valueHolder<int>("resultCode").value(), 3);

    EXPECT_EQ(game->objectId(), 41u);
    EXPECT_EQ(game->tag(), CStringUtf8("game"));
    EXPECT_EQ(game->ids(), (std::vector<std::uint32_t>{'H', 'O'}));
}

TEST(ClientDataModelTest, TableEventForATableNotCachedIsNotFastFold)
{
    auto model = makeModel();
    auto event = tableEvent(5150);
    model->announceReceived(7, "game", {'H'}, *event);
    auto notification = model->notifications().take();
    ASSERT_TRUE(notification);
    // An unknown table gives an explicit "0", and the message is announced with its table id
    // intact.
    EXPECT_EQ(notification->param("isFastFoldTable"), CStringUtf8("0"));
    ASSERT_NE(notification->message(), nullptr);
    EXPECT_EQ(notification->message()->holderAs<CSelfHolder<CTableEvent>>("event").value().m_tableId, 5150u);
}

}  // namespace
}  // namespace Poker::cdm::zad_client_data_model_test
