// Hot paths of the catalogue's messages, with their bars (well under 10 us each):
//   a Play request created by type, filled by field name, written and read back at 248;
//   a message pushed onto a message list and popped off again.
#include <benchmark/benchmark.h>

#include <vector>

#include "protocol/core/in_stream.h"
#include "protocol/core/message.h"
#include "protocol/core/message_factory.h"
#include "protocol/core/out_stream.h"
#include "protocol/records/message_list.h"

namespace
{

constexpr std::uint32_t kPlay = 13;
constexpr std::uint32_t kVersion = 248;

void playRoundTrip(benchmark::State& state)
{
    Poker::CMessageFactory& factory = Poker::CMessageFactory::instance();
    std::vector<char> buffer(256);
    for (auto _ : state)
    {
        auto play = factory.createMessage(nullptr, kPlay);
        play->uintHolder("tableId").setValue(1234);
        play->valueHolder<int>("action").setValue(5);
        play->valueHolder<long long>("funds").setValue(250000);
        play->uintHolder("playerEntryIdx").setValue(1);

        Poker::COutStream out(buffer.data(), play->size(kVersion), kVersion);
        play->write(out);
        Poker::CInStream in(buffer.data(), out.bytesWritten(), kVersion);
        auto copy = factory.readMessage(nullptr, in);
        if (in.failed() || copy->valueHolder<long long>("funds").value() != 250000)
            state.SkipWithError("round trip lost the message");
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(playRoundTrip);

void messageListPushPop(benchmark::State& state)
{
    Poker::CMessageList list;
    auto message = Poker::CMessageFactory::instance().createMessage(nullptr, kPlay);
    for (auto _ : state)
    {
        list.push(std::move(message));
        message = list.pop();
        benchmark::DoNotOptimize(message);
    }
}
BENCHMARK(messageListPushPop);

}  // namespace
