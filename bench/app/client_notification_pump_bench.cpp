// The client's pump and sinks on the GUI path of every table event:
// - one TableEvent of an open window through filter and work to 20 subscribers (bar 50 us);
// - the hold-back walk with 200 held keys and none due (bar 50 us);
// - one notification other than a reply through a sink's dispatch (bar 10 us besides the
//   target's handler).
// Counters: "us" per operation, the "bar" and "meets_bar" (1 or 0).
#include <chrono>
#include <memory>
#include <vector>

#include <QCoreApplication>
#include <QObject>

#include <benchmark/benchmark.h>

#include "app/notification_pump.h"
#include "base/string_utf8.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "protocol/core/message.h"
#include "protocol/core/message_factory.h"
#include "protocol/core/self_holder.h"
#include "protocol/records/table_event.h"
#include "services/notification_sink_base.h"

// The slot fetches nothing, so what the pump queues for this sink stays there until the benchmark
// drains it outside its own clock.
class ClientBenchSink : public QObject
{
    Q_OBJECT
public slots:
    void handleCdmNotification() {}
};

namespace
{

using Poker::cdm::CClientDataModel;
using Poker::cdm::CNotification;
using zad::base::CStringUtf8;

// Every PumpSetup calls this, yet Qt allows one application object per process, so it is created
// once, if none exists, and then kept. QCoreApplication holds on to argc and argv by reference,
// which is why they are static too.
void ensureApplication()
{
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = QCoreApplication::instance() != nullptr ? nullptr : new QCoreApplication(argc, argv);
    (void)app;
}

// Builds a received-message notification around a table event whose only varied field is the table
// id, so the id alone decides which table an event belongs to.
std::unique_ptr<CNotification> tableEvent(std::uint32_t tableId)
{
    auto message = Poker::CMessageFactory::instance().createMessage(nullptr, CClientDataModel::kTableEventType);
    message->holderAs<Poker::CSelfHolder<Poker::CTableEvent>>("event").value().m_tableId = tableId;
    auto notification = std::make_unique<CNotification>(Poker::cdm::NTMessageReceived, 1u);
    notification->setIntValue("isFastFoldTable", 0);
    notification->setMessage(std::move(message));
    return notification;
}

// Reaching the bar exactly still meets it: 50 us against a bar of 50 reports 1.
void setBar(benchmark::State& state, double microsPerOperation, double bar)
{
    state.counters["us"] = microsPerOperation;
    state.counters["bar"] = bar;
    state.counters["meets_bar"] = microsPerOperation <= bar ? 1 : 0;
}

// The pump works on a raw pointer to the model, so the model is created first and destroyed last.
// The application has to exist before either of them.
struct PumpSetup
{
    PumpSetup()
    {
        ensureApplication();
        model = std::make_unique<CClientDataModel>(CStringUtf8("client pem"), CStringUtf8("ca pem"));
        pump = std::make_unique<Poker::cc::CNotificationPump>(model.get(), false);
        pump->release();
        // The benchmark runs the worker's side itself.
        model->setExternalWorker(nullptr);
    }
    ~PumpSetup()
    {
        pump.reset();
        model.reset();
    }
    std::unique_ptr<CClientDataModel> model;
    std::unique_ptr<Poker::cc::CNotificationPump> pump;
};

void BM_TableEventThroughFilterAndWorkTo20Sinks(benchmark::State& state)
{
    PumpSetup setup;
    std::vector<std::unique_ptr<ClientBenchSink>> sinks;
    for (int i = 0; i < 20; ++i)
    {
        sinks.push_back(std::make_unique<ClientBenchSink>());
        setup.pump->subscribe(sinks.back().get());
    }
    // Names table 77, the id of the events pushed below, as having an open window. The hold-back
    // benchmark leaves this call out, and its events end up held.
    setup.pump->markTableWindowOpened("77_e");
    constexpr int kBatch = 200;
    double seconds = 0;
    std::int64_t events = 0;
    for (auto _ : state)
    {
        // Building and pushing the 200 events is setup and stays out of the library's timing.
        state.PauseTiming();
        for (int i = 0; i < kBatch; ++i)
            setup.model->notifications().push(tableEvent(77));
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        setup.pump->work();
        // This clock covers work() alone, while the library's own time is paused and resumed
        // around the rest. The "us" counter comes from here.
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        events += kBatch;
        state.PauseTiming();
        // The queued slot calls (empty here), then whatever the sinks left.
        QCoreApplication::sendPostedEvents();
        // Emptying every sink's queue keeps notifications from piling up over the iterations,
        // which would make later passes run on a different state than the first.
        for (auto& sink : sinks)
        {
            while (setup.pump->takeNotification(sink.get()))
            {
            }
        }
        state.ResumeTiming();
    }
    // Divides by events, not by iterations: a pass of 8 ms over 200 events is 40 us per event and
    // meets the bar.
    setBar(state, seconds * 1e6 / static_cast<double>(events), 50);
}
BENCHMARK(BM_TableEventThroughFilterAndWorkTo20Sinks)->Unit(benchmark::kMicrosecond);

void BM_HoldBackWalkWith200HeldKeysNoneDue(benchmark::State& state)
{
    PumpSetup setup;
    // 200 different table ids give 200 different keys, and no window is opened for them. The first
    // work() call moves them from the queue into the held set before any timing starts.
    for (std::uint32_t table = 1; table <= 200; ++table)
        setup.model->notifications().push(tableEvent(table));
    setup.pump->work();
    // With fewer keys held the walk would be shorter and the figure would look better than it is,
    // so the run is marked as failed instead.
    if (setup.pump->heldKeyCount() != 200)
        state.SkipWithError("the 200 keys are not held");
    double seconds = 0;
    std::int64_t walks = 0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        // Nothing queued: one walk of the held keys, nothing due.
        setup.pump->work();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++walks;
    }
    setBar(state, seconds * 1e6 / static_cast<double>(walks), 50);
}
BENCHMARK(BM_HoldBackWalkWith200HeldKeysNoneDue)->Unit(benchmark::kMicrosecond);

// Hands the same notification out for every queued call.
class RepeatingFeed : public Poker::cc::INotificationFeed
{
public:
    void subscribe(QObject*) override {}
    void unsubscribe(QObject*) override {}
    NotificationRef takeNotification(QObject*) override { return notification; }
    NotificationRef notification;
};

// Does no work beyond counting, so the time measured is that of the dispatch; the count proves
// afterwards that the dispatch arrived.
class EmptyTarget : public Poker::cc::IQueuedNotificationSink
{
public:
    void handleNotification(const CNotification&) override { ++handled; }
    std::uint32_t getHandledMask() const override { return 0x400; }
    long handled = 0;
};

void BM_NonReplyThroughSinkDispatch(benchmark::State& state)
{
    PumpSetup setup;
    RepeatingFeed feed;
    // Created once and shared by every round, so neither its construction nor its destruction is
    // timed.
    feed.notification = std::make_shared<const CNotification>(Poker::cdm::NTTableChanged, 5u);
    Poker::cc::CNotificationSinkBase sink(setup.model.get(), &feed, true);
    EmptyTarget target;
    sink.setSink(&target);
    double seconds = 0;
    std::int64_t dispatches = 0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        // Called directly in place of Qt's queued call, so posting and event delivery are not part
        // of the figure.
        sink.handleCdmNotification();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++dispatches;
    }
    // A notification dropped on the way would make the dispatch look fast, so each round must have
    // reached the target exactly once.
    if (target.handled != dispatches)
        state.SkipWithError("not every notification reached the target");
    // Each dispatch is timed singly, so the figure includes the small cost of reading the clock.
    setBar(state, seconds * 1e6 / static_cast<double>(dispatches), 10);
}
BENCHMARK(BM_NonReplyThroughSinkDispatch)->Unit(benchmark::kMicrosecond);

}  // namespace

#include "client_notification_pump_bench.moc"
