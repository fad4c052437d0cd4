/*
 * Fills numbered placeholders in templates and turns numbers into decimal text. strFormat has
 * formatArgText make a view of each argument, then substituteArgs joins the template and those
 * views in one pass. The views may point into the arguments or into the caller's buffers, so both
 * must outlive that pass.
 */
#include "base/str_format.h"

#include <charconv>

#include "base/exception.h"

namespace zad::base
{

CStringUtf8 substituteArgs(const CStringUtf8& templ, const std::string_view* args, std::size_t count)
{
    CStringUtf8 result(256);
    const char* p = templ.begin();
    const char* end = templ.end();
    while (p < end)
    {
        if (*p != '%')
        {
            // Copy a run of characters up to the next "%", checking each sequence.
            const char* run = p;
            while (p < end && *p != '%')
            {
                if (static_cast<unsigned char>(*p) < 0x80)
                {
                    ++p;
                    continue;
                }
                // Decoding comes before the skip because it throws on an ill-formed sequence; only
                // then is the length from the lead byte used to advance.
                decodeUtf8(p);
                p += utf8LeadLength(static_cast<unsigned char>(*p));
            }
            result.append(run, p);
            continue;
        }
        ++p;
        if (p >= end)
            break;
        const std::uint32_t next = decodeUtf8(p);
        const int n = utf8LeadLength(static_cast<unsigned char>(*p));
        // A single digit is read, so "%12" is argument 1 followed by "2". With two arguments "%3"
        // fails the test and gives plain "3", and "%0" gives "0".
        if (next >= '1' && next < '1' + count && next <= '9')
        {
            const std::string_view& arg = args[next - '1'];
            result.append(arg.data(), arg.data() + arg.size());
        }
        else
        {
            result.append(p, p + n);
        }
        p += n;
    }
    return result;
}

namespace detail
{

std::string_view formatArgText(const CStringUtf8& value, char*)
{
    return std::string_view(value.c_str(), value.size());
}

std::string_view formatArgText(int value, char* buffer)
{
    // The longest value, "-2147483648", has 11 characters, so 16 bytes suffice and the result
    // needs no error check.
    auto r = std::to_chars(buffer, buffer + 16, value);
    return std::string_view(buffer, static_cast<std::size_t>(r.ptr - buffer));
}

std::string_view formatArgText(unsigned value, char* buffer)
{
    auto r = std::to_chars(buffer, buffer + 16, value);
    return std::string_view(buffer, static_cast<std::size_t>(r.ptr - buffer));
}

std::string_view formatArgText(char value, char* buffer)
{
    const auto b = static_cast<unsigned char>(value);
    if (b > 127)
        throw EAnsiEncodingException();
    // A backslash and the digit zero, two visible characters from a literal; the buffer stays
    // unused.
    if (b == 0)
        return std::string_view("\\0", 2);
    buffer[0] = value;
    return std::string_view(buffer, 1);
}

}  // namespace detail

CStringUtf8 formatArg1(const CStringUtf8& templ, const CStringUtf8& arg)
{
    return strFormat<CStringUtf8>(templ, arg);
}

CStringUtf8 formatString(const CStringUtf8& templ, std::int32_t value)
{
    return strFormat<int>(templ, value);
}

CStringUtf8& uintToString(CStringUtf8& target, std::uint32_t value)
{
    return target << value;
}

CStringUtf8& intToString(CStringUtf8& target, std::int32_t value)
{
    return target << value;
}

CStringUtf8& toDecimalString(CStringUtf8& target, std::int64_t value)
{
    return target << value;
}

}  // namespace zad::base
