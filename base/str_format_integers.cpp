/*
 * Expands printf-like integer conversions from an array of 64-bit values. formatIntegers scans the
 * template and parses each conversion into an IntegerSpec, and convert renders it with the next
 * unused value. Whatever is not a complete integer conversion is copied as text and uses up no
 * argument.
 */
#include <algorithm>
#include <cstdint>
#include <string>

#include "base/str_format.h"

namespace zad::base
{

namespace
{

bool isDigit(char c) noexcept
{
    return c >= '0' && c <= '9';
}

// Reads a decimal field at p (advancing it), saturated at the cap.
std::size_t readField(const char*& p, const char* end)
{
    std::size_t value = 0;
    while (p < end && isDigit(*p))
    {
        // Capping at each digit keeps the multiplication from overflowing however long the field
        // is; the surplus digits are still consumed.
        value = std::min<std::size_t>(value * 10 + static_cast<std::size_t>(*p - '0'), kMaxIntegerFieldWidth);
        ++p;
    }
    return value;
}

struct IntegerSpec
{
    bool left = false;
    bool zero = false;
    bool plus = false;
    bool space = false;
    std::size_t width = 0;
    bool hasPrecision = false;
    std::size_t precision = 0;
    char conversion = 'd';
};

std::string convert(const IntegerSpec& spec, std::int64_t value)
{
    std::uint64_t magnitude = 0;
    bool negative = false;
    if (spec.conversion == 'u')
    {
        // Only the low 32 bits count for "u": -1 prints as 4294967295.
        magnitude = static_cast<std::uint32_t>(value);
    }
    else if (value < 0)
    {
        negative = true;
        // Negating the smallest 64-bit value directly would overflow. Adding 1 first gives
        // 9223372036854775807, and the final 1 is added unsigned.
        magnitude = static_cast<std::uint64_t>(-(value + 1)) + 1;
    }
    else
    {
        magnitude = static_cast<std::uint64_t>(value);
    }
    std::string digits;
    // The body runs at least once, so zero yields "0".
    do
    {
        digits.insert(digits.begin(), static_cast<char>('0' + magnitude % 10));
        magnitude /= 10;
    } while (magnitude != 0);
    if (spec.hasPrecision)
    {
        // As in printf, "%.0d" with 0 prints no digits, though a sign and the width still apply.
        if (spec.precision == 0 && digits == "0")
            digits.clear();
        if (digits.size() < spec.precision)
            digits.insert(0, spec.precision - digits.size(), '0');
    }
    std::string sign;
    if (negative)
        sign = "-";
    else if (spec.conversion != 'u' && spec.plus)
        sign = "+";
    else if (spec.conversion != 'u' && spec.space)
        sign = " ";
    const std::size_t used = sign.size() + digits.size();
    if (used >= spec.width)
        return sign + digits;
    const std::size_t pad = spec.width - used;
    if (spec.left)
        return sign + digits + std::string(pad, ' ');
    // Zeros go between sign and digits: "%05d" with -42 gives "-0042". A precision switches this
    // off, so "%05.3d" with 42 gives "  042"; left alignment was handled before and wins too.
    if (spec.zero && !spec.hasPrecision)
        return sign + std::string(pad, '0') + digits;
    return std::string(pad, ' ') + sign + digits;
}

}  // namespace

CStringUtf8 formatIntegers(const CStringUtf8& templ, const std::int64_t* args, std::size_t count)
{
    CStringUtf8 result;
    const char* p = templ.begin();
    const char* const end = templ.end();
    std::size_t next = 0;
    while (p < end)
    {
        const char* run = p;
        while (p < end && *p != '%')
            ++p;
        result.append(run, p);
        if (p >= end)
            break;
        const char* const start = p++;
        if (p < end && *p == '%')
        {
            result.appendAscii('%');
            ++p;
            continue;
        }
        IntegerSpec spec;
        // Flags may come in any order and repeat. A leading zero is taken here, so "%010d" means
        // zero padding and width 10.
        for (; p < end; ++p)
        {
            if (*p == '-')
                spec.left = true;
            else if (*p == '0')
                spec.zero = true;
            else if (*p == '+')
                spec.plus = true;
            else if (*p == ' ')
                spec.space = true;
            else
                break;
        }
        spec.width = readField(p, end);
        if (p < end && *p == '.')
        {
            ++p;
            spec.hasPrecision = true;
            // A point without digits gives precision 0.
            spec.precision = readField(p, end);
        }
        // Length letters, as in "%lld", change nothing: "d" prints the full 64-bit value and "u"
        // the low 32 bits.
        for (int letters = 0; letters < 2 && p < end && (*p == 'h' || *p == 'l'); ++letters)
            ++p;
        if (p < end && (*p == 'd' || *p == 'i' || *p == 'u') && next < count)
        {
            spec.conversion = *p == 'u' ? 'u' : 'd';
            const std::string text = convert(spec, args[next++]);
            result.append(text.data(), text.data() + text.size());
            ++p;
            continue;
        }
        // Not an integer conversion (or no argument left): the "%" is copied and the scan goes
        // on after it, so the sequence's other characters are copied as they stand.
        result.append(start, start + 1);
        // Going back here makes "%5x" come out unchanged, and the argument stays for the next
        // conversion.
        p = start + 1;
    }
    return result;
}

}  // namespace zad::base
