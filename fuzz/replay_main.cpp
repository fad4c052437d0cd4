// Runs a fuzz target over files and folders of inputs, as CI does with the seeds and the
// regression inputs: built with the normal compiler and its sanitizers instead of libFuzzer.

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "fuzz/fuzz_support.h"

#if defined(__has_include)
#if __has_include(<sanitizer/common_interface_defs.h>)
#include <sanitizer/common_interface_defs.h>
#define ZAD_HAVE_SANITIZER_INTERFACE 1
#endif
#endif

namespace
{

// The input being replayed, named when a sanitizer or the target ends the process.
char g_current[4096];

void nameCurrentInput()
{
    const char head[] = "while replaying: ";
    [[maybe_unused]] ssize_t ignored = ::write(2, head, sizeof head - 1);
    ignored = ::write(2, g_current, std::strlen(g_current));
    ignored = ::write(2, "\n", 1);
}

extern "C" void onAbort(int)
{
    nameCurrentInput();
    std::signal(SIGABRT, SIG_DFL);
    std::raise(SIGABRT);
}

std::vector<std::uint8_t> readAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

int main(int argc, char** argv)
{
    LLVMFuzzerInitialize(&argc, &argv);
#ifdef ZAD_HAVE_SANITIZER_INTERFACE
    __sanitizer_set_death_callback(nameCurrentInput);
#endif
    std::signal(SIGABRT, onAbort);
    std::vector<std::filesystem::path> inputs;
    for (int i = 1; i < argc; ++i)
    {
        const std::filesystem::path path(argv[i]);
        if (std::filesystem::is_directory(path))
        {
            for (const auto& entry : std::filesystem::recursive_directory_iterator(path))
                if (entry.is_regular_file())
                    inputs.push_back(entry.path());
        }
        else if (std::filesystem::is_regular_file(path))
        {
            inputs.push_back(path);
        }
        else
        {
            std::fprintf(stderr, "no such input: %s\n", argv[i]);
            return 2;
        }
    }
    if (inputs.empty())
    {
        std::fprintf(stderr, "no inputs to replay\n");
        return 2;
    }
    for (const auto& path : inputs)
    {
        const std::vector<std::uint8_t> bytes = readAll(path);
        std::snprintf(g_current, sizeof g_current, "%s", path.c_str());
        LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    }
    std::printf("replayed %zu inputs\n", inputs.size());
    return 0;
}
