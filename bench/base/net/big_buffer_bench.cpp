// Big buffers on the framers' path. Bars: a frame that fits the inline storage costs no allocation and
// stays within a few times a plain memcpy; a large frame borrows a pooled block for about the price of
// two lock round trips, far below allocating 4 MiB each time (the std::vector line).
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "base/net/big_buffer.h"
#include "base/net/big_buffers_pool.h"

using zad::base::net::CBigBuffer;

namespace
{

// Append one frame, read it, consume it, as the raw framer does per message.
void BM_SmallFramesInline(benchmark::State& state)
{
    const std::vector<std::uint8_t> frame(static_cast<std::size_t>(state.range(0)), 0x5A);
    CBigBuffer buffer;
    for (auto _ : state)
    {
        buffer.append(frame.data(), frame.size());
        benchmark::DoNotOptimize(buffer.readPtr()[0]);
        buffer.consume(buffer.unreadSize());
        buffer.compact();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_SmallFramesInline)->Arg(64)->Arg(1024)->Arg(5120);

void BM_MemcpyReference(benchmark::State& state)
{
    const std::vector<std::uint8_t> frame(static_cast<std::size_t>(state.range(0)), 0x5A);
    std::vector<std::uint8_t> target(frame.size());
    for (auto _ : state)
    {
        std::memcpy(target.data(), frame.data(), frame.size());
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_MemcpyReference)->Arg(64)->Arg(1024)->Arg(5120);

// A frame just over the inline storage: borrow a block, give it back.
void BM_LargeFramePooled(benchmark::State& state)
{
    zad::base::net::CBigBuffersPool::instance().initialize();
    const std::vector<std::uint8_t> frame(static_cast<std::size_t>(state.range(0)), 0x5A);
    CBigBuffer buffer;
    for (auto _ : state)
    {
        buffer.append(frame.data(), frame.size());
        benchmark::DoNotOptimize(buffer.readPtr()[0]);
        buffer.clear();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_LargeFramePooled)->Arg(5121)->Arg(65536);

// The same frame with a fresh 4 MiB allocation each time.
void BM_LargeFrameFreshAllocation(benchmark::State& state)
{
    const std::vector<std::uint8_t> frame(static_cast<std::size_t>(state.range(0)), 0x5A);
    for (auto _ : state)
    {
        std::vector<std::uint8_t> block(0x400000);
        std::memcpy(block.data(), frame.data(), frame.size());
        benchmark::DoNotOptimize(block.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_LargeFrameFreshAllocation)->Arg(5121)->Arg(65536);

}  // namespace
