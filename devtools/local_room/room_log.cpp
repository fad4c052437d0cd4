/*
 * Turns a text into one printable, time-stamped line and writes it to standard error under a lock.
 */
#include "devtools/local_room/room_log.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>

namespace zad::localroom
{

void roomLog(const std::string& line)
{
    static std::mutex mutex;
    std::string text;
    text.reserve(line.size());
    for (const char c : line)
    {
        // Without the cast a signed char above 0x7F would be negative and print as more than two
        // digits. A newline becomes \x0A, so one call stays one line.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7F)
        {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02X", byte);
            text += escape;
        }
        else
            text += c;
    }
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%H:%M:%S", &utc);
    std::lock_guard<std::mutex> lock(mutex);
    std::fprintf(stderr, "%s local room: %s\n", stamp, text.c_str());
    std::fflush(stderr);
}

}  // namespace zad::localroom
