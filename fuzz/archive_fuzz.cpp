// The zip reader of downloaded packages and crash archives: any file opens or is refused, every
// entry name handed out stays inside its folder, and extraction succeeds or raises.
//
// Input: the archive's bytes.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "base/archive/archive.h"
#include "fuzz/fuzz_support.h"

using zad::base::CStringUtf8;

namespace
{

// Entries looked at per input, and entries extracted: a small input may announce any count and
// deflate to megabytes.
constexpr std::uint32_t kMaxEntries = 64;
constexpr std::uint32_t kMaxExtracted = 4;

std::string g_archive;
std::string g_output;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    zad::fuzz::quietLogging();
    const std::string base = "/tmp/zad-fuzz-archive-" + std::to_string(::getpid());
    g_archive = base + ".zip";
    g_output = base + ".out";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (g_archive.empty())
        LLVMFuzzerInitialize(nullptr, nullptr);
    std::FILE* file = std::fopen(g_archive.c_str(), "wb");
    if (file == nullptr)
        return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    try
    {
        Poker::cc::CArchive archive(Poker::cc::CArchive::kRead, CStringUtf8(g_archive.c_str()));
        const std::uint32_t count = archive.itemCount();
        for (std::uint32_t i = 0; i < count && i < kMaxEntries; ++i)
        {
            try
            {
                const CStringUtf8 name = archive.itemName(i);
                if (!Poker::cc::CArchive::isSafeItemName(name))
                    zad::fuzz::finding("an entry name leaves its folder", zad::fuzz::str(name));
                if (i < kMaxExtracted)
                    archive.extractItem(i, CStringUtf8(g_output.c_str()));
            }
            catch (const Poker::cc::CArchiveException&)
            {
                // a refused name or a damaged entry
            }
        }
    }
    catch (const Poker::cc::CArchiveException&)
    {
        // not an archive
    }
    ::unlink(g_output.c_str());
    ::unlink(g_archive.c_str());
    return 0;
}
