// The worker runs the time-out pass every 20 ms and hands every received message to a dispatcher.
// Bars: the pass over 1,000 pending requests, none expired, in 200 us at most; a 1 KB message
// dispatched to a trivial handler in 5 us at most.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "base/string_utf8.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "datamodel/request_dispatcher.h"
#include "datamodel/server_cb.h"
#include "protocol/core/message.h"
#include "protocol/core/message_factory.h"
#include "protocol/core/v_holder.h"

namespace
{

constexpr std::uint32_t kNotifyFromServerType = 32;
constexpr std::uint32_t kGetTablesListType = 15;

// Built on first use and shared by both benchmarks here, so notifications that one leaves in the
// queue are still there for the other.
Poker::cdm::CClientDataModel& model()
{
    static Poker::cdm::CClientDataModel instance{zad::base::CStringUtf8(), zad::base::CStringUtf8()};
    return instance;
}

void BM_CheckRequests1000Pending(benchmark::State& state)
{
    // Declared outside the block below, so it outlives the dispatcher that is given requests for
    // it.
    Poker::cdm::CServerCB server(model(), "game");
    {
        Poker::cdm::CRequestDispatcher dispatcher(model());
        for (int i = 0; i < 1000; ++i)
        {
            auto request = Poker::CMessageFactory::instance().createMessage(nullptr, kGetTablesListType);
            dispatcher.registerRequest(server, *request, nullptr);
        }
        // Empties the queue of whatever is waiting, so that the timed passes start with none.
        while (model().notifications().take())
        {
        }
        // Every pass goes over the same 1,000 requests and none is registered again, so a pass
        // that dropped some would make the later ones look cheaper.
        for (auto _ : state) dispatcher.checkRequests();
        benchmark::DoNotOptimize(dispatcher.pendingCount());
    }
}
BENCHMARK(BM_CheckRequests1000Pending)->Unit(benchmark::kMicrosecond);

void BM_Dispatch1KBMessage(benchmark::State& state)
{
    Poker::cdm::CServerCB server(model(), "lobby");
    Poker::cdm::CRequestDispatcher dispatcher(model());
    std::uint64_t handled = 0;
    // The handler holds a reference to the local counter, so a message of this type may be
    // dispatched only while this function runs.
    dispatcher.registerMessageHandler(
        kNotifyFromServerType, {"trivial", [&handled](Poker::cdm::CClientDataModel&, Poker::cdm::CServerCB&,
                                                      const Poker::CMessage&) { ++handled; }});
    auto message = Poker::CMessageFactory::instance().createMessage(nullptr, kNotifyFromServerType);
    // A text of 1,000 characters makes up nearly all of the 1 KB.
    message->valueHolder<zad::base::CStringUtf8>("message").value() =
        zad::base::CStringUtf8(std::string(1000, 'x').c_str());
    // Message and handler are both ready by now, so the loop times the dispatch alone.
    for (auto _ : state) dispatcher.dispatchMessage(server, *message);
    benchmark::DoNotOptimize(handled);
}
BENCHMARK(BM_Dispatch1KBMessage)->Unit(benchmark::kMicrosecond);

}  // namespace
