// Hot paths of the protocol core, with their bars:
//   size + write + read of the Result message at 248: under 1 us;
//   the same for a 40-field message with strings, vectors and records: under 5 us;
//   fieldIndex of the last field of a 40-field descriptor: under 100 ns, no allocation.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>
#include <vector>

#include "protocol/core/list_specific_serializer.h"
#include "protocol/core/message.h"
#include "protocol/core/message_factory.h"
#include "protocol/core/self_holder.h"
#include "protocol/core/vec_holder.h"
#include "tests/protocol/core/test_catalogue.h"

namespace
{
// Single-threaded benchmarks: a plain counter keeps the cost of counting out of the timings.
std::size_t g_allocations = 0;
}

// Replaces the global allocator for the whole program, not just this file. The standard array form
// of new forwards to this one, so array allocations are counted too.
void* operator new(std::size_t size)
{
    ++g_allocations;
    // malloc(0) may return null, which would look like exhausted memory, so a request for zero
    // bytes asks for one.
    if (void* p = std::malloc(size != 0 ? size : 1))
        return p;
    throw std::bad_alloc();
}

// Must release with free(), because the replaced operator new takes its memory from malloc().
void operator delete(void* p) noexcept
{
    std::free(p);
}

// The sized form, which the compiler may call instead when it knows the object's size; it has to
// match malloc() as well.
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

namespace Poker
{
namespace
{

using zad::base::CStringUtf8;

// Gives every field of the big test message a value, choosing the type by position: fields 0, 10,
// 20 and 30 are unsigned integers, 1, 11, 21 and 31 signed ones, and so on. The casts are
// unchecked, so this order must match the message's descriptor in the test catalogue; a differing
// field type would be undefined behaviour.
void fillBig(CMessage& message)
{
    using IntVec = CVecHolder<int, CListSpecificSerializer<int>>;
    using UIntVec = CVecHolder<unsigned int, CListSpecificSerializer<unsigned int>>;
    using StringVec = CVecHolder<CStringUtf8, CSerializer<CStringUtf8>>;
    using RecordVec = CVecHolder<test::CTestRecord, CSerializer<ISerializable>>;
    for (std::size_t i = 0; i < message.holderCount(); ++i)
    {
        const auto n = static_cast<int>(i);
        CHolder& holder = message.holder(i);
        switch (i % 10)
        {
        case 0: static_cast<CVHolder<unsigned int>&>(holder).setValue(1000u * n); break;
        case 1: static_cast<CVHolder<int>&>(holder).setValue(-n); break;
        case 2: static_cast<CVHolder<CStringUtf8>&>(holder).setValue("a table name of some length"); break;
        case 3: static_cast<CVHolder<long long>&>(holder).setValue(1000000LL * n); break;
        case 4: static_cast<CVHolder<bool>&>(holder).setValue(true); break;
        case 5: static_cast<IntVec&>(holder).setValues({n, -n, 7, 8}); break;
        case 6: static_cast<StringVec&>(holder).setValues({CStringUtf8("alpha"), CStringUtf8("beta")}); break;
        case 7: static_cast<CSelfHolder<test::CTestRecord>&>(holder).setValue(test::CTestRecord(n, "player", 500)); break;
        case 8:
            static_cast<RecordVec&>(holder).setValues(
                {test::CTestRecord(1, "seat one", 100), test::CTestRecord(2, "seat two", -300)});
            break;
        default: static_cast<UIntVec&>(holder).setValues({1u, 2u, 3u}); break;
        }
    }
}

// Times size, write and read together. The message is filled by the caller and the 64 KiB buffer
// is allocated once, so neither adds to the loop.
void roundTrip(benchmark::State& state, const CMessage& message)
{
    CMessageFactory& registry = CMessageFactory::instance();
    std::vector<char> buffer(1 << 16);
    for (auto _ : state)
    {
        const std::uint32_t size = message.size(248);
        // The stream gets just the computed size rather than the whole buffer, so a size() that
        // came out too small can show up as a failed write.
        COutStream out(buffer.data(), size, 248);
        message.write(out);
        CInStream in(buffer.data(), out.bytesWritten(), 248);
        auto back = registry.readMessage(nullptr, in);
        benchmark::DoNotOptimize(back.get());
        if (in.failed() || out.failed())
            state.SkipWithError("stream failed");
    }
    state.counters["bytes"] = message.size(248);
}

void BM_ResultSizeWriteRead(benchmark::State& state)
{
    auto message = CMessageFactory::instance().createMessage(nullptr, test::kResultType);
    message->uintHolder("srcMsgId").setValue(12345);
    message->valueHolder<CStringUtf8>("text").setValue("OK");
    roundTrip(state, *message);
}
BENCHMARK(BM_ResultSizeWriteRead);

void BM_FortyFieldSizeWriteRead(benchmark::State& state)
{
    auto message = CMessageFactory::instance().createMessage(nullptr, test::kBigType);
    fillBig(*message);
    roundTrip(state, *message);
}
BENCHMARK(BM_FortyFieldSizeWriteRead);

void BM_FieldIndexLastOfForty(benchmark::State& state)
{
    const CMessageDescriptor* descriptor = CMessageFactory::instance().findDescriptor(test::kBigType);
    // Taken after the descriptor lookup, so that only allocations from the loop onwards make the
    // comparison below fail.
    const std::size_t before = g_allocations;
    for (auto _ : state)
        benchmark::DoNotOptimize(descriptor->fieldIndex("f39"));
    if (g_allocations != before)
        state.SkipWithError("fieldIndex allocated");
}
BENCHMARK(BM_FieldIndexLastOfForty);

void BM_CompactAmountWrite(benchmark::State& state)
{
    const auto& amounts = CSerializer<long long>::instance();
    // Room for 64 values of nine bytes; the loop writes 62.
    char buffer[9 * 64];
    for (auto _ : state)
    {
        COutStream out(buffer, sizeof buffer, 248);
        // Writes the powers of two from 1 to 2^61, covering small and large magnitudes. Stopping
        // below 2^62 keeps the shift clear of signed overflow.
        for (long long v = 1; v < (1LL << 62); v <<= 1)
            amounts.write(out, v);
        benchmark::DoNotOptimize(buffer);
    }
}
BENCHMARK(BM_CompactAmountWrite);

}  // namespace
}  // namespace Poker
