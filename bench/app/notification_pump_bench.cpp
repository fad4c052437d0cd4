// One delivery pass of the notification pump: 10,000 notifications to 5 GUI sinks (budget 50 ms),
// from the model's side of the pump to every sink having fetched each notification on the GUI
// thread (one thread plays both sides here). Run it under Qt's default GLib event dispatcher too:
// a post per slot call would spend most of the pass on wake-up descriptor writes.
#include <memory>
#include <vector>

#include <QCoreApplication>
#include <QObject>

#include <benchmark/benchmark.h>

#include "app/notification_pump_base.h"
#include "datamodel/notification.h"

class BenchSink : public QObject
{
    Q_OBJECT
public:
    explicit BenchSink(Poker::cc::CNotificationPumpBase& pump) : m_pump(pump) {}
    int received = 0;

public slots:
    void handleCdmNotification()
    {
        if (m_pump.takeNotification(this))
            ++received;
    }

private:
    Poker::cc::CNotificationPumpBase& m_pump;
};

namespace
{

// Feeds the pass from a prepared list through the deferral hook, so that no data model runs.
class FeedingPump : public Poker::cc::CNotificationPumpBase
{
public:
    FeedingPump() : CNotificationPumpBase(nullptr, false) {}
    ~FeedingPump() override { stopPump(); }
    std::vector<std::unique_ptr<Poker::cdm::CNotification>> feed;

protected:
    std::unique_ptr<Poker::cdm::CNotification> takeDeferred() override
    {
        if (feed.empty())
            return nullptr;
        auto next = std::move(feed.back());
        feed.pop_back();
        return next;
    }
};

void BM_PumpPass10000To5Sinks(benchmark::State& state)
{
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = new QCoreApplication(argc, argv);
    (void)app;
    FeedingPump pump;
    std::vector<std::unique_ptr<BenchSink>> sinks;
    for (int i = 0; i < 5; ++i)
    {
        sinks.push_back(std::make_unique<BenchSink>(pump));
        pump.subscribe(sinks.back().get());
    }
    pump.release();
    for (auto _ : state)
    {
        state.PauseTiming();
        for (int i = 0; i < 10000; ++i)
            pump.feed.push_back(std::make_unique<Poker::cdm::CNotification>(i));
        state.ResumeTiming();
        pump.work();
        // Wake-ups posted while delivering go on until every queued call is made.
        for (int round = 0; round < 1000 && sinks.back()->received < 10000; ++round)
            QCoreApplication::sendPostedEvents();
        state.PauseTiming();
        for (auto& sink : sinks)
        {
            if (sink->received != 10000)
                state.SkipWithError("a sink missed notifications");
            sink->received = 0;
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PumpPass10000To5Sinks)->Unit(benchmark::kMillisecond);

}  // namespace

#include "notification_pump_bench.moc"
