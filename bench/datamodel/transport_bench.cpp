// The worker reads every message of every server through CConnection::transportInMessages: framing,
// decoding, the received-time stamp, the quality indicator and the hand-over to the incoming list.
// Bar: a 1 KB message in 20 us at most, over a plain loopback connection (no TLS).
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include "base/net/simple_socket.h"
#include "base/net/socket.h"
#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "datamodel/connection.h"
#include "protocol/core/message.h"
#include "protocol/core/message_factory.h"
#include "protocol/framing/raw_distiler.h"

namespace
{

// The batch is written in full before anything reads it, as both ends share one thread, so about
// 50 KB has to fit in the loopback socket buffers; a much larger batch could leave the flush loop
// waiting for ever.
constexpr int kBatch = 50;

std::unique_ptr<Poker::CMessage> kilobyteMessage()
{
    auto message = Poker::CMessageFactory::instance().createMessage(nullptr, 1);
    message->valueHolder<zad::base::CStringUtf8>("text").setValue(zad::base::CStringUtf8(std::string(1000, 't').c_str()));
    return message;
}

void BM_TransportInKilobyteMessage(benchmark::State& state)
{
    // Set before the connection is constructed, since the listener below speaks plain TCP only.
    Poker::common::CPokerConfiguration::instance()->setEnableSimpleSocket(true);
    Poker::cdm::CClientDataModel model{zad::base::CStringUtf8(), zad::base::CStringUtf8()};

    zad::base::net::CSimpleSocket listener(false);
    // Port 0 lets the system pick a free port, which localPort() then hands to the connection.
    listener.bind("127.0.0.1", 0);
    listener.listen();
    Poker::cdm::CConnection connection(model, "game", Poker::cdm::CServerAddress("127.0.0.1", listener.localPort()),
                                       {}, false);
    std::shared_ptr<zad::base::net::ISocket> server;
    // Connecting and accepting take turns on this thread, so the loop ends only once both sides
    // hold their end.
    while (!connection.isConnected() || !server)
    {
        connection.process();
        if (!server)
            server = listener.accept();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Whatever connecting queued is dropped, or it would count towards the first batch.
    while (connection.popIncoming())
    {
    }
    Poker::CRawDistiler framer;
    // The sending side has to frame in the version the connection expects.
    framer.setProtocolVersion(Poker::cdm::CConnection::kClientProtocolVersion);
    const auto message = kilobyteMessage();

    for (auto _ : state)
    {
        for (int i = 0; i < kBatch; ++i)
        {
            framer.send(*server, *message);
            while (framer.hasPendingWrite())
                framer.flush(*server);
        }
        // Only the calls that read something count.
        double seconds = 0;
        int received = 0;
        // One call may bring in nothing or only part of the batch, so calls repeat until all 50
        // messages are popped; popping stays outside the timed span.
        while (received < kBatch)
        {
            const auto start = std::chrono::steady_clock::now();
            connection.transportInMessages();
            const auto end = std::chrono::steady_clock::now();
            int taken = 0;
            while (connection.popIncoming())
                ++taken;
            if (taken > 0)
                seconds += std::chrono::duration<double>(end - start).count();
            received += taken;
        }
        state.SetIterationTime(seconds);
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
    // The rate is messages per manually timed second and kInvert flips it, so the stored value is
    // in seconds: 50 messages in 0.001 s give 0.00002, that is 20 us.
    state.counters["us_per_message"] = benchmark::Counter(
        static_cast<double>(state.iterations() * kBatch), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TransportInKilobyteMessage)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
