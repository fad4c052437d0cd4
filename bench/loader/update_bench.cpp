// Hot paths of the update engine. Bars: hashing a 64 MiB file at 300 MB/s or more (209,715 us
// per file at most), beside OpenSSL's SHA-256 of the same bytes in memory (bar 1.3: reading the
// file costs a little); deciding what to fetch from a 10,000-entry list within 50 ms, names
// turned to "/" and checked included.

#include <benchmark/benchmark.h>

#include <openssl/evp.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>

#include "bench/support/bar_counters.h"
#include "bench/support/side_by_side.h"
#include "loader/update_decisions.h"
#include "loader/update_signature.h"

namespace
{

using zad::base::CStringUtf8;

constexpr std::size_t kFileBytes = std::size_t(64) << 20;

// Times hashing from disk and hashing from memory side by side on the same bytes, so the ratio
// shows what reading the file adds.
void BM_HashFile(benchmark::State& state)
{
    char path[] = "/tmp/zad_update_bench_XXXXXX";
    // mkstemp replaces the six X's in the array with the name it chose, so path must be writable
    // and afterwards names the real file, up to the unlink.
    const int fd = ::mkstemp(path);
    std::string bytes(kFileBytes, '\0');
    // A repeatable spread of byte values taken from bits 24 to 31 of the product: index 1 gives
    // 0x9E, index 2 gives 0x3C.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 2654435761u) >> 24);
    (void)::write(fd, bytes.data(), bytes.size());
    ::close(fd);
    zad::bench::SideBySideOptions options;
    options.bar = 1.3;
    options.bytesPerOp = static_cast<double>(kFileBytes);
    options.batchNs = 2e8;
    zad::bench::sideBySide(
        state, options,
        [&]
        {
            std::uint64_t size = 0;
            benchmark::DoNotOptimize(Poker::cc::CUpdateSignature::sha256File(path, kFileBytes, size));
        },
        [&]
        {
            unsigned char digest[EVP_MAX_MD_SIZE];
            unsigned int length = 0;
            EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
            benchmark::DoNotOptimize(digest);
        });
    ::unlink(path);
}
// A fixed count, as each operation handles 64 MiB and the helper does its own batching.
BENCHMARK(BM_HashFile)->Iterations(5)->Unit(benchmark::kMillisecond);

// Measures the file hash alone against an absolute bar. One MB/s is one byte per microsecond, so
// the size divided by 300 is already in microseconds: 67,108,864 / 300 is about 223,696.
void BM_HashFileBar(benchmark::State& state)
{
    char path[] = "/tmp/zad_update_bench_XXXXXX";
    const int fd = ::mkstemp(path);
    // One repeated byte will do, since SHA-256 does the same work whatever the content.
    const std::string bytes(kFileBytes, 'h');
    (void)::write(fd, bytes.data(), bytes.size());
    ::close(fd);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
    {
        std::uint64_t size = 0;
        benchmark::DoNotOptimize(Poker::cc::CUpdateSignature::sha256File(path, kFileBytes, size));
    }
    // 64 MiB at 300 MB/s.
    zad::bench::reportBarUs(state, start, static_cast<double>(kFileBytes) / 300.0);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(kFileBytes));
    ::unlink(path);
}
BENCHMARK(BM_HashFileBar)->Unit(benchmark::kMillisecond);

void BM_DecideTenThousand(benchmark::State& state)
{
    Poker::cc::UpdateSectionMap remote;
    Poker::cc::UpdateSectionMap local;
    for (int i = 0; i < 10000; ++i)
    {
        // Backslashes give normaliseNames a separator to turn in every name.
        const std::string name =
            "skins\\set" + std::to_string(i % 50) + "\\file" + std::to_string(i) + ".png";
        remote[CStringUtf8(i % 2 ? "Content" : "App")][CStringUtf8(name.c_str())] = 7;
        // Every third entry differs from the remote value 7, which makes 3,334 of the 10,000 out
        // of step.
        local[CStringUtf8(i % 2 ? "Content" : "App")][CStringUtf8(name.c_str())] = i % 3 ? 7 : 6;
    }
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
    {
        // Normalising changes the maps in place, so each iteration starts from copies with
        // backslashes; the copying counts towards the measured time.
        Poker::cc::UpdateSectionMap remoteCopy = remote;
        Poker::cc::UpdateSectionMap localCopy = local;
        CStringUtf8 bad;
        Poker::cc::update::normaliseNames(remoteCopy, bad);
        Poker::cc::update::normaliseNames(localCopy, bad);
        // The callback answers from the name's length alone, so no disk access enters the timing:
        // a 20-character name such as "skins/set0/file0.png" gets false, one of 21 gets true.
        benchmark::DoNotOptimize(Poker::cc::update::computeFilesToFetch(
            remoteCopy, localCopy,
            [](const CStringUtf8&, const CStringUtf8& name) { return name.size() % 5 != 0; }));
    }
    zad::bench::reportBarUs(state, start, 50000);
}
BENCHMARK(BM_DecideTenThousand)->Unit(benchmark::kMillisecond);

}  // namespace
