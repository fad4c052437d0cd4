/*
 * Expands integer conversions in one pass over the format, copying ordinary bytes straight to the
 * output. Each "%" is read piece by piece into a fresh specification, and only a complete,
 * accepted one reaches snprintf. Whatever fails on the way is copied as text and reading resumes
 * at the byte that stopped it. The caller must supply at least `count` integers at `args`.
 */
#include "utils/integer_format.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace Poker::utils
{

namespace
{

// Reads at most three digits at p as a number up to kMaxFieldWidth; false for more digits or a
// larger value.
bool readField(const char*& p, const char* end)
{
    int value = 0;
    int digits = 0;
    while (p < end && *p >= '0' && *p <= '9')
    {
        // Stopping at the fourth digit keeps the value at 999 or less, so it cannot overflow
        // however long the digit run is.
        if (++digits > 3)
            return false;
        value = value * 10 + (*p - '0');
        ++p;
    }
    // No digits at all gives 0 and passes, which is how an absent width or a bare "." is accepted.
    return value <= kMaxFieldWidth;
}

bool isFlag(char c)
{
    return c == '-' || c == '+' || c == ' ' || c == '#' || c == '0';
}

bool isConversion(char c)
{
    return c == 'd' || c == 'i' || c == 'u' || c == 'o' || c == 'x' || c == 'X';
}

}  // namespace

zad::base::CStringUtf8 formatIntegers(const zad::base::CStringUtf8& format, const std::int32_t* args,
                                      std::size_t count)
{
    std::string out;
    out.reserve(format.size() + 16);
    std::size_t next = 0;
    const char* p = format.begin();
    const char* const end = format.end();
    while (p < end)
    {
        if (*p != '%')
        {
            out.push_back(*p++);
            continue;
        }
        const char* const start = p++;
        if (p < end && *p == '%')
        {
            out.push_back('%');
            ++p;
            continue;
        }
        // The conversion is rebuilt from what was accepted, never handed over as read.
        std::string spec("%");
        int flags = 0;
        // A leading 0 is taken here as a flag, so "%02d" has flag 0 and width 2.
        while (p < end && isFlag(*p) && flags < 5)
        {
            spec.push_back(*p++);
            ++flags;
        }
        const char* field = p;
        bool valid = readField(p, end);
        if (valid)
            spec.append(field, p);
        if (valid && p < end && *p == '.')
        {
            field = p++;
            valid = readField(p, end);
            if (valid)
                spec.append(field, p);
        }
        if (valid)
        {
            // The length is read but left out of the specification, because the argument is passed
            // as a plain int or unsigned and "l" would make snprintf expect a long. "%02ld" with 5
            // becomes "%02d" and gives "05".
            int lengths = 0;
            while (p < end && (*p == 'h' || *p == 'l') && lengths < 2)
            {
                ++p;
                ++lengths;
            }
        }
        // A rejected conversion uses up no argument: "%s %d" with the single argument 5 gives "%s
        // 5".
        valid = valid && p < end && isConversion(*p) && next < count;
        if (!valid)
        {
            // Copy what was read; the byte that stopped the reading is taken as ordinary text.
            out.append(start, p);
            continue;
        }
        const char conversion = *p++;
        spec.push_back(conversion);
        // Width and precision stop at 64, so the longest result is 64 digits with a sign or "0x",
        // which fits.
        char buffer[160];
        const std::int32_t value = args[next++];
        int written;
        if (conversion == 'd' || conversion == 'i')
            written = std::snprintf(buffer, sizeof buffer, spec.c_str(), static_cast<int>(value));
        else
            written = std::snprintf(buffer, sizeof buffer, spec.c_str(),
                                    static_cast<unsigned>(static_cast<std::uint32_t>(value)));
        if (written > 0)
            out.append(buffer, std::strlen(buffer));
    }
    return zad::base::CStringUtf8(out.data(), out.size());
}

}  // namespace Poker::utils
