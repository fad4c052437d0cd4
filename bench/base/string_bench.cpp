// Hot paths of the base library. Bars: no allocation for texts up to 19 bytes; splitting
// allocates only the pieces longer than 19 bytes and one list.
// Side by side with an anchor library on the same data (the "vs" benchmarks; bar = the highest
// ratio of our time to the anchor's): CRC-32 against zlib's crc32 and SHA-1 against OpenSSL's
// (both call them, bar 1.1); find against std::string_view::find (bar 1.5); the UTF-8 check
// against GLib's g_utf8_validate (bar 1.0).

#include <benchmark/benchmark.h>

#include <glib.h>
#include <openssl/sha.h>
#include <zlib.h>
#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <string_view>

#include "base/crc32.h"
#include "base/sha1.h"
#include "base/string_utf8.h"
#include "bench/support/side_by_side.h"

namespace
{
// Counts heap allocations through a replaced global operator new, and times string, hash, checksum
// and UTF-8 operations. Each function builds its input before the timed loop; those that care
// about allocations declare an AllocationCounter just ahead of the loop, so the setup stays out of
// the figure. The later functions give sideBySide two lambdas over the same data, ours first and
// the anchor second, with the highest ratio allowed. The counter is shared by the whole process,
// so an allocation on another thread would be counted too.
std::atomic<long> g_allocations{0};
}  // namespace

// Replacing the global operator must happen outside the unnamed namespace. The standard array form
// forwards here, so new[] is counted as well, while memory that C code takes straight from malloc
// is not.
void* operator new(std::size_t size)
{
    // Relaxed order is enough: only the total matters, and no other data is published through the
    // counter.
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like a failure and throw, so a request for zero
    // bytes asks for one.
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

// Has to be replaced together with operator new, since the blocks come from malloc and must go
// back through free.
void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

using zad::base::CCrc32;
using zad::base::CStringUtf8;

namespace
{

// Returns exactly n bytes: whole 45-byte sentences are appended until n is reached, then the
// surplus is cut. For n = 200, five copies make 225 bytes and 25 go. The cut cannot break a
// character, as each is one byte.
std::string asciiText(std::size_t n)
{
    std::string s;
    while (s.size() < n) s += "The quick brown fox jumps over the lazy dog. ";
    s.resize(n);
    return s;
}

// Mixed scripts: one-, two-, three- and four-byte sequences.
std::string mixedText(std::size_t n)
{
    std::string s;
    // The result is not cut to n, because that could split a multi-byte sequence and make the text
    // invalid. It is a multiple of 31 bytes and may exceed n: asking for 64 gives 93. Byte rates
    // over this text therefore have to use text.size(), not the requested length.
    while (s.size() < n)
        s += "Caf\xC3\xA9 \xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 \xE2\x82\xAC\xE6\x97\xA5 "
             "\xF0\x9F\x98\x80 ";
    return s;
}

// Scope object: the constructor notes the running total, the destructor reports the growth.
// Declare it after the inputs and before the loop; any earlier and their allocations would be
// spread over the iterations.
class AllocationCounter
{
public:
    explicit AllocationCounter(benchmark::State& state) : m_state(state), m_start(g_allocations.load()) {}
    ~AllocationCounter()
    {
        // kAvgIterations makes the library divide by the iteration count, so 2000 allocations over
        // 1000 iterations show as 2. The destructor runs after the loop, when that count is final.
        m_state.counters["allocs/iter"] = benchmark::Counter(
            static_cast<double>(g_allocations.load() - m_start), benchmark::Counter::kAvgIterations);
    }

private:
    benchmark::State& m_state;
    long m_start;
};

void BM_ConstructFromText(benchmark::State& state)
{
    const std::string text = asciiText(static_cast<std::size_t>(state.range(0)));
    AllocationCounter count(state);
    for (auto _ : state)
    {
        CStringUtf8 s(text.c_str());
        benchmark::DoNotOptimize(s.c_str());
    }
}
// 19 and 20 sit on either side of the inline limit, so the allocation count should change between
// them.
BENCHMARK(BM_ConstructFromText)->Arg(5)->Arg(19)->Arg(20)->Arg(200);

void BM_Copy(benchmark::State& state)
{
    const CStringUtf8 original(asciiText(static_cast<std::size_t>(state.range(0))).c_str());
    AllocationCounter count(state);
    for (auto _ : state)
    {
        CStringUtf8 copy(original);
        benchmark::DoNotOptimize(copy.c_str());
    }
}
BENCHMARK(BM_Copy)->Arg(5)->Arg(19)->Arg(20)->Arg(200);

// Appends four bytes at a time without passing the total: 4 appends for 16, 256 for 1024. The
// first stays within the inline limit, the second shows how often growth allocates.
void BM_AppendPieces(benchmark::State& state)
{
    const auto total = static_cast<std::size_t>(state.range(0));
    AllocationCounter count(state);
    for (auto _ : state)
    {
        CStringUtf8 s;
        while (s.size() + 4 <= total) s.append("abcd");
        benchmark::DoNotOptimize(s.c_str());
    }
}
BENCHMARK(BM_AppendPieces)->Arg(16)->Arg(1024);

// The filler never contains the needle, so the match is at offset 4096 and each search has to
// cross the whole text.
void BM_Find(benchmark::State& state)
{
    const CStringUtf8 text((asciiText(4096) + "needle").c_str());
    const CStringUtf8 needle("needle");
    for (auto _ : state) benchmark::DoNotOptimize(text.find(needle));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_Find);

// The pieces, "field0" to "field19", are at most 7 bytes long, so by the bar only the list may
// allocate.
void BM_Split(benchmark::State& state)
{
    std::string line;
    for (int i = 0; i < 20; ++i) line += "field" + std::to_string(i) + ";";
    const CStringUtf8 text(line.c_str());
    const CStringUtf8 separator(";");
    AllocationCounter count(state);
    for (auto _ : state) benchmark::DoNotOptimize(text.split(separator));
}
BENCHMARK(BM_Split);

void BM_Hash(benchmark::State& state)
{
    const CStringUtf8 text(asciiText(static_cast<std::size_t>(state.range(0))).c_str());
    for (auto _ : state) benchmark::DoNotOptimize(text.hash());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_Hash)->Arg(16)->Arg(4096)->Arg(1 << 20);

// Uses the same text and sizes as BM_Hash, so the two rates can be read next to each other.
void BM_ZlibCrc32(benchmark::State& state)
{
    const std::string text = asciiText(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(
            crc32(0L, reinterpret_cast<const Bytef*>(text.data()), static_cast<uInt>(text.size())));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_ZlibCrc32)->Arg(16)->Arg(4096)->Arg(1 << 20);

void BM_Utf8CheckAscii(benchmark::State& state)
{
    const std::string text = asciiText(1 << 20);
    for (auto _ : state) benchmark::DoNotOptimize(CStringUtf8::isValidUtf8(text.data(), text.size()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_Utf8CheckAscii);

// The text is 33826 copies of the 31-byte pattern, 1048606 bytes, slightly over 1 MiB.
void BM_Utf8CheckMixed(benchmark::State& state)
{
    const std::string text = mixedText(1 << 20);
    for (auto _ : state) benchmark::DoNotOptimize(CStringUtf8::isValidUtf8(text.data(), text.size()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_Utf8CheckMixed);

// Takes the same text as BM_Utf8CheckMixed, so the cost of building a string can be set against
// that of one check.
void BM_ConstructChecked1MB(benchmark::State& state)
{
    const std::string text = mixedText(1 << 20);
    for (auto _ : state)
    {
        CStringUtf8 s(text.c_str());
        benchmark::DoNotOptimize(s.c_str());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ConstructChecked1MB);

// Counterpart of BM_Split: the 20 pieces are 39 or 40 bytes long, past the inline limit, so the
// bar allows 21 allocations, one for each piece and one for the list.
void BM_SplitLongPieces(benchmark::State& state)
{
    std::string line;
    for (int i = 0; i < 20; ++i) line += "a field longer than the inline buffer " + std::to_string(i) + ";";
    const CStringUtf8 text(line.c_str());
    const CStringUtf8 separator(";");
    AllocationCounter count(state);
    for (auto _ : state) benchmark::DoNotOptimize(text.split(separator));
}
BENCHMARK(BM_SplitLongPieces);

void BM_Trim(benchmark::State& state)
{
    // The 200-byte filler itself ends in a space (200 = 4 * 45 + 20), so trimming leaves 199
    // bytes, still too long for inline storage.
    const CStringUtf8 text((" \t " + asciiText(200) + " \r\n").c_str());
    AllocationCounter count(state);
    for (auto _ : state) benchmark::DoNotOptimize(text.trim());
}
BENCHMARK(BM_Trim);

// ---------------------------------------------------------------------------------------------
// Side by side with the anchors

using zad::bench::SideBySideOptions;
using zad::bench::sideBySide;

// Given to Iterations(), which fixes the count instead of letting the library choose it from the
// elapsed time.
constexpr int kRounds = 40;

void Crc32_vs_zlib_crc32(benchmark::State& state)
{
    const std::string text = mixedText(static_cast<std::size_t>(state.range(0)));
    sideBySide(
        state, SideBySideOptions{1.1, static_cast<double>(text.size())},
        [&] { benchmark::DoNotOptimize(CCrc32::compute(text.data(), text.size())); },
        [&] {
            benchmark::DoNotOptimize(
                crc32(0L, reinterpret_cast<const Bytef*>(text.data()), static_cast<uInt>(text.size())));
        });
}
BENCHMARK(Crc32_vs_zlib_crc32)->Name("Crc32_vs_zlib_crc32/bar_ratio_1.1")->Arg(64)->Arg(4096)->Arg(1 << 20)->Iterations(kRounds);

void Sha1_vs_OpenSSL_SHA1(benchmark::State& state)
{
    const std::string text = mixedText(static_cast<std::size_t>(state.range(0)));
    sideBySide(
        state, SideBySideOptions{1.1, static_cast<double>(text.size())},
        [&] {
            // A new object for each call, so every digest starts from the initial state and the
            // setup is part of the measured time.
            zad::base::CSHA1 sha;
            sha.update(text.data(), text.size());
            sha.final();
            benchmark::DoNotOptimize(sha.digest());
        },
        [&] {
            unsigned char digest[SHA_DIGEST_LENGTH];
            benchmark::DoNotOptimize(SHA1(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest));
        });
}
BENCHMARK(Sha1_vs_OpenSSL_SHA1)->Name("Sha1_vs_OpenSSL_SHA1/bar_ratio_1.1")->Arg(64)->Arg(4096)->Arg(1 << 20)->Iterations(kRounds);

// The needle at the end of 4 KiB; range(0) 1 uses the mixed-script text.
void Find_vs_string_view_find(benchmark::State& state)
{
    const std::string raw = (state.range(0) != 0 ? mixedText(4096) : asciiText(4096)) + "needle";
    const CStringUtf8 text(raw.c_str());
    const CStringUtf8 needle("needle");
    // The view only points into raw, which must stay alive and unchanged while the lambdas run.
    const std::string_view view(raw);
    sideBySide(
        state, SideBySideOptions{1.5, static_cast<double>(raw.size())},
        [&] { benchmark::DoNotOptimize(text.find(needle)); },
        [&] { benchmark::DoNotOptimize(view.find("needle")); });
}
BENCHMARK(Find_vs_string_view_find)->Name("Find_vs_string_view_find/bar_ratio_1.5")->Arg(0)->Arg(1)->Iterations(kRounds);

void FindChar_vs_string_view_find(benchmark::State& state)
{
    // '#' does not occur in the sentence, so the search has to pass all 4096 bytes before it.
    const std::string raw = asciiText(4096) + "#";
    const CStringUtf8 text(raw.c_str());
    const std::string_view view(raw);
    sideBySide(
        state, SideBySideOptions{1.5, static_cast<double>(raw.size())},
        [&] { benchmark::DoNotOptimize(text.findChar('#')); },
        [&] { benchmark::DoNotOptimize(view.find('#')); });
}
BENCHMARK(FindChar_vs_string_view_find)->Name("FindChar_vs_string_view_find/bar_ratio_1.5")->Iterations(kRounds);

// Sets the upper halves of a wide register, as wide-register code of other libraries leaves them;
// nothing on a processor without them. (Not compiled for wide registers itself: the compiler would
// clear the halves again on the way out.)
#if defined(__GNUC__) && defined(__x86_64__)
void setUpperHalves()
{
    if (__builtin_cpu_supports("avx"))
        asm volatile("vpcmpeqd %%ymm15, %%ymm15, %%ymm15" ::: "xmm15");
}
#else
// On such builds case 2 of the check below measures the same as case 1.
void setUpperHalves() {}
#endif

// range(0) 0: pure ASCII, 1: mixed scripts, 2: mixed scripts, each check after code that left the
// wide registers' upper halves set (the SSE check ran three times slower there).
void Utf8Check_vs_g_utf8_validate(benchmark::State& state)
{
    const std::string text = state.range(0) != 0 ? mixedText(1 << 20) : asciiText(1 << 20);
    const bool afterWideCode = state.range(0) == 2;
    sideBySide(
        state, SideBySideOptions{1.0, static_cast<double>(text.size())},
        [&] {
            // Done inside both lambdas, before every check, so both sides start from the same
            // register state and both pay for setting it.
            if (afterWideCode)
                setUpperHalves();
            benchmark::DoNotOptimize(CStringUtf8::isValidUtf8(text.data(), text.size()));
        },
        [&] {
            if (afterWideCode)
                setUpperHalves();
            // The explicit length spares GLib a search for the terminator; the null end pointer
            // says that only the verdict is wanted.
            benchmark::DoNotOptimize(
                g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr));
        });
}
BENCHMARK(Utf8Check_vs_g_utf8_validate)
    ->Name("Utf8Check_vs_g_utf8_validate/bar_ratio_1.0")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Iterations(kRounds);

}  // namespace
