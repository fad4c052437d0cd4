// Line reading of a log-sized file and Base64 of a crash dump. Bars: readLines at least
// 100 MB/s; base64Encode side by side with OpenSSL's EVP_EncodeBlock writing the same text into
// a new string: ratio of our time to OpenSSL's at most 1.2.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/system/base64.h"
#include "base/system/file.h"
#include "bench/support/side_by_side.h"

namespace
{

// Times reading a log-like text file, whole and line by line, and Base64 encoding of a 1 MiB
// buffer. The inputs are function-local statics in linesFile() and dump(), built on first use and
// then shared, so every reader sees the same file and every encoder the same bytes. The temporary
// file lives as long as its static object and is removed at normal program exit.
struct LinesFile
{
    LinesFile()
    {
        // mkstemp overwrites the X characters in place, so the pattern must be a writable array,
        // and the path can be taken only after the call.
        char pattern[] = "/tmp/zad-bench-XXXXXX";
        const int fd = ::mkstemp(pattern);
        path = pattern;
        std::string line = "-INFO :<*0042> 2024-05-01 10:20:30 [CDM.Tables] table 17 caf\xC3\xA9 updated\r\n";
        std::string text;
        // Only whole lines are added, so the text ends slightly above 8 MiB: 116509 lines of 72
        // bytes, 8388648 in all.
        while (text.size() < 8 * 1024 * 1024)
            text += line;
        size = text.size();
        [[maybe_unused]] const ssize_t written = ::write(fd, text.data(), text.size());
        ::close(fd);
    }
    ~LinesFile() { std::remove(path.c_str()); }

    std::string path;
    std::size_t size = 0;
};

const LinesFile& linesFile()
{
    static const LinesFile file;
    return file;
}

void BM_ReadLines(benchmark::State& state)
{
    const LinesFile& source = linesFile();
    std::vector<zad::base::CStringUtf8> lines;
    for (auto _ : state)
    {
        // A new file object for each iteration, so every pass starts at the first line; opening
        // and closing are part of the time.
        zad::base::system::CFile file;
        file.open(zad::base::CStringUtf8(source.path.c_str()), zad::base::system::CFile::kReadOnly);
        benchmark::DoNotOptimize(file.readLines(lines));
        file.close();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * source.size));
}
BENCHMARK(BM_ReadLines);

void BM_ReadLineByLine(benchmark::State& state)
{
    const LinesFile& source = linesFile();
    for (auto _ : state)
    {
        zad::base::system::CFile file;
        file.open(zad::base::CStringUtf8(source.path.c_str()), zad::base::system::CFile::kReadOnly);
        // 1000 lines are far fewer than the file holds, so the end is never reached. The cost of
        // opening and closing is spread over these 1000 items.
        for (int i = 0; i < 1000; ++i)
            benchmark::DoNotOptimize(file.readLine());
        file.close();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * 1000));
}
BENCHMARK(BM_ReadLineByLine);

const std::string& dump()
{
    static const std::string bytes = [] {
        std::string out(1 << 20, '\0');
        // i * 131 alone would repeat every 256 bytes; the second term shifts the pattern by one
        // every 128. Byte 0 is 0, while byte 256 is 2.
        for (std::size_t i = 0; i < out.size(); ++i)
            out[i] = static_cast<char>(i * 131 + (i >> 7));
        return out;
    }();
    return bytes;
}

void BM_Base64Encode(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(zad::base::base64Encode(dump().data(), dump().size()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * dump().size()));
}
BENCHMARK(BM_Base64Encode);

void BM_OpenSslEncodeBlock(benchmark::State& state)
{
    // Every 3 bytes, or part of them, become 4 characters, and EVP_EncodeBlock adds a terminating
    // zero, hence the extra 1. The buffer is reused, so no allocation is timed here.
    std::string out((dump().size() + 2) / 3 * 4 + 1, '\0');
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(&out[0]),
                                                 reinterpret_cast<const unsigned char*>(dump().data()),
                                                 static_cast<int>(dump().size())));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * dump().size()));
}
BENCHMARK(BM_OpenSslEncodeBlock);

// range(0): bytes encoded (a handshake digest, a page, a crash dump).
void Base64_vs_EVP_EncodeBlock(benchmark::State& state)
{
    const std::string bytes = dump().substr(0, static_cast<std::size_t>(state.range(0)));
    zad::bench::sideBySide(
        state, zad::bench::SideBySideOptions{1.2, static_cast<double>(bytes.size())},
        [&] { benchmark::DoNotOptimize(zad::base::base64Encode(bytes.data(), bytes.size())); },
        [&] {
            // Created inside the lambda so that OpenSSL's side also pays for a new string. 20
            // bytes give 28 characters, and the terminating zero falls on the string's own
            // terminator.
            std::string out((bytes.size() + 2) / 3 * 4, '\0');
            EVP_EncodeBlock(reinterpret_cast<unsigned char*>(&out[0]),
                            reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
            benchmark::DoNotOptimize(out);
        });
}
BENCHMARK(Base64_vs_EVP_EncodeBlock)->Name("Base64_vs_EVP_EncodeBlock/bar_ratio_1.2")->Arg(20)->Arg(4096)->Arg(1 << 20)->Iterations(40);

}  // namespace
