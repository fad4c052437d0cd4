/*
 * Turns two texts and five numbers into views over the caller's strings and stack buffers, then
 * passes them in placeholder order to substituteArgs.
 */
#include "base/str_format_seven.h"

#include <charconv>
#include <cstddef>
#include <string_view>

#include "base/exception.h"
#include "base/str_format.h"

namespace zad::base
{

namespace
{

std::string_view textArg(const char* value)
{
    if (value == nullptr)
        return std::string_view();
    const std::string_view text(value);
    if (!CStringUtf8::isValidUtf8(text.data(), text.size()))
        throw EUtf8EncodingException();
    return text;
}

// The view points into buffer, which must have 16 bytes and outlive it; a 32-bit int needs at most
// 11 (-2147483648), so the conversion always fits.
std::string_view numberArg(int value, char* buffer)
{
    const auto result = std::to_chars(buffer, buffer + 16, value);
    return std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer));
}

}  // namespace

CStringUtf8 strFormat(const CStringUtf8& templ, const char* a1, int a2, const char* a3, int a4, int a5, int a6,
                      int a7)
{
    // One buffer per number: the five views are in use together, so a shared one would overwrite
    // earlier numbers.
    char buffers[5][16];
    const std::string_view texts[] = {textArg(a1),
                                      numberArg(a2, buffers[0]),
                                      textArg(a3),
                                      numberArg(a4, buffers[1]),
                                      numberArg(a5, buffers[2]),
                                      numberArg(a6, buffers[3]),
                                      numberArg(a7, buffers[4])};
    return substituteArgs(templ, texts, 7);
}

}  // namespace zad::base
