#include "app/notification_pump.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include <QCoreApplication>
#include <QObject>

#include <gtest/gtest.h>

#include "base/string_utf8.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "protocol/core/message.h"
#include "protocol/core/message_factory.h"
#include "protocol/core/self_holder.h"
#include "protocol/records/table_event.h"
#include "services/table_window_key.h"
#include "tests/support/manual_clock.h"
#include "tests/support/test_application.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_notification_pump_test
{

namespace
{

using Poker::CMessageFactory;
using Poker::CSelfHolder;
using Poker::CTableEvent;
using Poker::cc::CNotificationPump;
using Poker::cdm::CClientDataModel;
using Poker::cdm::CNotification;
using zad::base::CStringUtf8;

QCoreApplication& application()
{
    return zad::test::application();
}

// A TableEvent as the data model announces it; eventType numbers the events of a test.
std::unique_ptr<CNotification> tableEvent(std::uint32_t tableId, std::int32_t mark, bool fastFold = false,
                                          std::uint32_t entry = 0)
{
    auto message = CMessageFactory::instance().createMessage(nullptr, CClientDataModel::kTableEventType);
    CTableEvent& event = message->holderAs<CSelfHolder<CTableEvent>>("event").value();
    event.m_tableId = tableId;
    event.m_playerEntryIdx = entry;
    event.m_eventType = mark;
    auto notification = std::make_unique<CNotification>(Poker::cdm::NTMessageReceived, 7u);
    notification->setIntValue("isFastFoldTable", fastFold ? 1 : 0);
    notification->setMessage(std::move(message));
    return notification;
}

}  // namespace

// Records the mark of every TableEvent it receives, -1000 - type for other notifications.
class MarkSink : public QObject
{
    Q_OBJECT
public:
    explicit MarkSink(Poker::cc::CNotificationPumpBase& pump) : m_pump(pump) {}
    std::vector<std::int32_t> marks;

public slots:
    void handleCdmNotification()
    {
        auto notification = m_pump.takeNotification(this);
        if (!notification)
            return;
        const Poker::CMessage* message = notification->message();
        if (message != nullptr && message->type() == CClientDataModel::kTableEventType)
            marks.push_back(message->holderAs<CSelfHolder<CTableEvent>>("event").value().m_eventType);
        else
            marks.push_back(-1000 - notification->type());
    }

private:
    Poker::cc::CNotificationPumpBase& m_pump;
};

namespace
{

// The pump over a real data-model queue, driven by calling work on the test's thread with the
// clock moved by hand.
class NotificationPumpTest : public ::testing::Test
{
protected:
    NotificationPumpTest()
    {
        application();
        model = std::make_unique<CClientDataModel>(CStringUtf8("client pem"), CStringUtf8("ca pem"));
        pump = std::make_unique<CNotificationPump>(model.get(), false);
        pump->release();
        // The test runs the worker's side itself.
        model->setExternalWorker(nullptr);
        sink = std::make_unique<MarkSink>(*pump);
        pump->subscribe(sink.get());
    }
    ~NotificationPumpTest() override
    {
        sink.reset();
        pump.reset();
        model.reset();
        QCoreApplication::processEvents();
    }

    void push(std::unique_ptr<CNotification> notification) { model->notifications().push(std::move(notification)); }

    // One worker pass, then the GUI thread's queued calls.
    std::vector<std::int32_t> pass()
    {
        pump->work();
        QCoreApplication::sendPostedEvents();
        std::vector<std::int32_t> got;
        got.swap(sink->marks);
        return got;
    }

    zad::test::ManualClock clock;
    std::unique_ptr<CClientDataModel> model;
    std::unique_ptr<CNotificationPump> pump;
    std::unique_ptr<MarkSink> sink;
};

using Marks = std::vector<std::int32_t>;

TEST_F(NotificationPumpTest, HeldEventsComeOutInArrivalOrderOnceTheWindowOpensBeforeLaterOnes)
{
    push(tableEvent(5, 1));
    push(std::make_unique<CNotification>(Poker::cdm::NTPlayerChanged));
    push(tableEvent(5, 2));
    push(tableEvent(6, 60));
    push(tableEvent(5, 3));
    EXPECT_EQ(pass(), Marks({-1000 - Poker::cdm::NTPlayerChanged}));
    EXPECT_EQ(pump->heldKeyCount(), 2u);

    pump->markTableWindowOpened("5_e");
    push(tableEvent(5, 4));
    push(std::make_unique<CNotification>(Poker::cdm::NTTableChanged));
    EXPECT_EQ(pass(), Marks({1, 2, 3, 4, -1000 - Poker::cdm::NTTableChanged}));
    EXPECT_TRUE(pump->isTableWindowOpened("5_e"));
    EXPECT_FALSE(pump->isTableWindowOpened("6_e"));

    // Open now: later events pass at once.
    push(tableEvent(5, 5));
    EXPECT_EQ(pass(), Marks({5}));
}

TEST_F(NotificationPumpTest, FastFoldAndOrdinaryEventsOfOneTableWaitForTheirOwnKeys)
{
    struct Case
    {
        bool fastFold;
        std::uint32_t entry;
        const char* openedKey;
        bool delivered;
    };
    const Case cases[] = {
        {false, 0, "12_e", true},    {false, 3, "12_e", true},    {true, 2, "12_e_2", true},
        {true, 2, "12_e", false},    {true, 2, "12_e_3", false},  {false, 0, "12_e_0", false},
        {true, 0, "12_e_0", true},   {false, 0, "12_p_e", false}, {false, 0, "120_e", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.openedKey);
        pump.reset();
        sink = std::make_unique<MarkSink>(*(pump = std::make_unique<CNotificationPump>(model.get(), false)));
        pump->release();
        // The test runs the worker's side itself.
        model->setExternalWorker(nullptr);
        pump->subscribe(sink.get());
        pump->markTableWindowOpened(c.openedKey);
        push(tableEvent(12, 9, c.fastFold, c.entry));
        EXPECT_EQ(pass(), c.delivered ? Marks({9}) : Marks());
    }
}

TEST_F(NotificationPumpTest, HeldEventsAreDroppedOnceTheOldestIsMoreThanTenWholeSecondsOld)
{
    struct Case
    {
        std::int64_t waitMs;  // before the window opens
        Marks delivered;
    };
    // The cases start on a whole second; 10.999 s are 10 whole seconds.
    const Case cases[] = {{0, {1, 2}}, {10000, {1, 2}}, {10999, {1, 2}}, {11000, {}}, {60000, {}}};
    std::uint32_t table = 100;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.waitMs);
        clock.advance(1000 - clock.monotonicMs() % 1000);
        ++table;
        // The hold time counts from the pass that holds the event.
        push(tableEvent(table, 1));
        EXPECT_EQ(pass(), Marks());
        clock.advance(c.waitMs / 2);
        push(tableEvent(table, 2));
        EXPECT_EQ(pass(), Marks());
        clock.advance(c.waitMs - c.waitMs / 2);
        EXPECT_EQ(pass(), Marks());
        pump->markTableWindowOpened(Poker::gui::makeTableWindowKey(false, table, false, 0));
        EXPECT_EQ(pass(), c.delivered);
        EXPECT_EQ(pump->heldKeyCount(), 0u);
    }
}

TEST_F(NotificationPumpTest, EventsHeldForAWindowThatClosedAreDropped)
{
    push(tableEvent(7, 1));
    push(tableEvent(7, 2));
    EXPECT_EQ(pass(), Marks());
    pump->markTableWindowOpened("7_e");
    pump->markTableWindowClosed("7_e");
    EXPECT_EQ(pass(), Marks());
    EXPECT_EQ(pump->heldKeyCount(), 0u);

    // The same table's window opened again: its close no longer counts.
    push(tableEvent(8, 3));
    pump->markTableWindowClosed("8_e");
    EXPECT_EQ(pass(), Marks());
    pump->markTableWindowOpened("8_e");
    EXPECT_EQ(pass(), Marks({3}));
}

TEST_F(NotificationPumpTest, RegisteringAKeyForgetsKeysRegisteredSixHundredSecondsBefore)
{
    pump->markTableWindowOpened("1_e");
    clock.advance(599999);
    pump->markTableWindowOpened("2_e");
    EXPECT_TRUE(pump->isTableWindowOpened("1_e")) << "599 whole seconds";
    clock.advance(1);
    EXPECT_TRUE(pump->isTableWindowOpened("1_e")) << "expiry runs only when a key is registered";
    pump->markTableWindowClosed("9_e");
    EXPECT_TRUE(pump->isTableWindowOpened("1_e")) << "a closed key expires only the closed ones";
    pump->markTableWindowOpened("3_e");
    EXPECT_FALSE(pump->isTableWindowOpened("1_e"));
    EXPECT_TRUE(pump->isTableWindowOpened("2_e"));
    EXPECT_TRUE(pump->isTableWindowOpened("3_e"));

    // An expired key's window waits again like a new one, and its events are dropped in time.
    push(tableEvent(1, 1));
    EXPECT_EQ(pass(), Marks());
    clock.advance(11000);
    EXPECT_EQ(pass(), Marks());
    EXPECT_EQ(pump->heldKeyCount(), 0u);
}

TEST_F(NotificationPumpTest, AFloodForTablesThatNeverOpenIsFreedAfterTheHoldTime)
{
    for (std::uint32_t i = 0; i < 3000; ++i)
        push(tableEvent(1000 + i % 500, static_cast<std::int32_t>(i)));
    EXPECT_EQ(pass(), Marks());
    EXPECT_EQ(pump->heldKeyCount(), 500u);
    clock.advance(10999);
    EXPECT_EQ(pass(), Marks());
    EXPECT_EQ(pump->heldKeyCount(), 500u);
    clock.advance(1);
    EXPECT_EQ(pass(), Marks());
    EXPECT_EQ(pump->heldKeyCount(), 0u);
    EXPECT_EQ(model->notifications().size(), 0u);
}

// The data model's worker runs the pump and a producer fills the model's queue while the GUI
// thread opens and closes windows and takes what it is given (a ThreadSanitizer target).
TEST(NotificationPumpThreads, WorkerFillsQueuesWhileTheGuiThreadOpensAndClosesWindows)
{
    application();
    auto model = std::make_unique<CClientDataModel>(CStringUtf8("client pem"), CStringUtf8("ca pem"));
    auto pump = std::make_unique<CNotificationPump>(model.get(), false);
    MarkSink sink(*pump);
    pump->subscribe(&sink);
    pump->release();

    std::atomic<bool> done{false};
    std::thread producer([&] {
        for (std::int32_t i = 0; i < 4000 && !done.load(); ++i)
        {
            model->notifications().push(tableEvent(static_cast<std::uint32_t>(i % 8), i));
            if (i % 50 == 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(600);
    std::uint32_t round = 0;
    while (std::chrono::steady_clock::now() < until)
    {
        const CStringUtf8 key = Poker::gui::makeTableWindowKey(false, round % 8, false, 0);
        if (round % 3 == 2)
            pump->markTableWindowClosed(key);
        else
            pump->markTableWindowOpened(key);
        (void)pump->isTableWindowOpened(key);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
        ++round;
    }
    done.store(true);
    producer.join();
    QCoreApplication::processEvents();
    EXPECT_FALSE(sink.marks.empty());
    // Once the pump is stopped nothing more is posted; what was posted must not reach the sink.
    pump.reset();
    QCoreApplication::removePostedEvents(&sink);
    model.reset();
}

}  // namespace

}  // namespace zad_notification_pump_test

#include "notification_pump_test.moc"
