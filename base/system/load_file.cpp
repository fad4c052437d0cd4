/*
 * Reads a whole file into a growing byte buffer and returns the part before its first zero byte as
 * checked UTF-8 text.
 */
#include "base/system/load_file.h"

#include <cstring>
#include <string>

#include "base/system/base_loggers.h"
#include "base/system/file.h"

namespace zad::base
{

CStringUtf8 loadFileToString(const CStringUtf8& path)
{
    system::ILogChannel& logger = system::configLogger();
    if (logger.level() <= logging::kLevelInfo)
    {
        CStringUtf8 message(256);
        message.append("Loading file to string ");
        message += path;
        logger.log(logging::kLevelInfo, message.c_str());
    }

    system::CFile file;
    file.open(path, system::CFile::kReadOnly | system::CFile::kBinary);
    std::string bytes;
    // Seeking to the end yields the size; the second seek goes back so that reading starts at the
    // first byte.
    const std::int64_t size = file.seek(0, system::CFile::kSeekEnd);
    file.seek(0, system::CFile::kSeekStart);
    // The size is only a hint: read until the end, whatever the file does meanwhile.
    bytes.resize(static_cast<std::size_t>(size > 0 ? size : 0) + 1);
    std::size_t filled = 0;
    for (;;)
    {
        // The spare byte keeps the buffer from ever being empty and saves a doubling: with 10
        // bytes in the file the buffer is 11, the first read can fill 10, and the next still has
        // room to report the end with 0.
        if (filled == bytes.size())
            bytes.resize(bytes.size() * 2);
        const std::size_t count = file.read(&bytes[filled], bytes.size() - filled);
        if (count == 0)
            break;
        filled += count;
    }
    file.close();

    const void* zero = std::memchr(bytes.data(), 0, filled);
    const std::size_t length = zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - bytes.data()) : filled;
    return CStringUtf8(bytes.data(), length);
}

}  // namespace zad::base
