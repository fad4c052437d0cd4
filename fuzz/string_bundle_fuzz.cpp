// The string bundle file ("strings.txt") with any bytes: it loads, skipping and reporting the
// lines it cannot read, and every text it holds fills a template.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/exception.h"
#include "base/str_format.h"
#include "config/core/string_bundle.h"
#include "fuzz/fuzz_support.h"

namespace
{

std::string g_path;

void removeFile()
{
    if (!g_path.empty())
        ::unlink(g_path.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    zad::fuzz::quietLogging();
    char pattern[] = "/tmp/zad-fuzz-strings-XXXXXX";
    const int fd = ::mkstemp(pattern);
    if (fd < 0)
        zad::fuzz::finding("no temporary file for the bundle");
    ::close(fd);
    g_path = pattern;
    std::atexit(removeFile);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::FILE* file = std::fopen(g_path.c_str(), "wb");
    if (file == nullptr)
        zad::fuzz::finding("cannot write the bundle file");
    if (size != 0 && std::fwrite(data, 1, size, file) != size)
        zad::fuzz::finding("cannot write the bundle file");
    std::fclose(file);

    CStringBundle bundle;
    try
    {
        bundle.load(zad::base::CStringUtf8(g_path.c_str()));
    }
    catch (const zad::base::EException&)
    {
        return 0;
    }
    // The keys a window would ask for: the first line's key and a language variant of it.
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string key = text.substr(0, std::min(text.find(":="), text.find('\n')));
    try
    {
        const zad::base::CStringUtf8 wanted(key.c_str());
        const zad::base::CStringUtf8 value = bundle.getText(wanted, zad::base::CStringUtf8("de"));
        bundle.hasText(wanted);
        zad::base::strFormat(value, zad::base::CStringUtf8("argument"));
    }
    catch (const zad::base::EUtf8EncodingException&)
    {
        // a key that is not text cannot be asked for
    }
    return 0;
}
