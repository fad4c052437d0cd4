#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "base/string_utf8.h"

namespace zad::base
{

// Fills a template's numbered placeholders: "%1" is replaced by args[0], "%2" by args[1], ...
// (only as many as `count`); "%" followed by any other character gives that character, so "%%"
// gives "%"; a trailing "%" vanishes. Argument texts are appended unchanged and never rescanned.
// The template is walked by character: ill-formed UTF-8 in it raises EUtf8EncodingException.
// Every template filler of the system (strFormat, the string bundle and skin variants) uses it.
CStringUtf8 substituteArgs(const CStringUtf8& templ, const std::string_view* args, std::size_t count);

namespace detail
{
// Text of one strFormat argument, written into `buffer` (room for 16 bytes) when it is a number.
std::string_view formatArgText(const CStringUtf8& value, char* buffer);
std::string_view formatArgText(int value, char* buffer);
std::string_view formatArgText(unsigned value, char* buffer);
// A zero byte gives "\0"; a byte above 127 raises EAnsiEncodingException.
std::string_view formatArgText(char value, char* buffer);

template <typename T>
constexpr bool kIsFormatArg = std::is_same_v<T, CStringUtf8> || std::is_same_v<T, int> ||
                              std::is_same_v<T, unsigned> || std::is_same_v<T, char>;
}  // namespace detail

// strFormat<CStringUtf8>(t, a), strFormat<int,unsigned,unsigned>(t, a, b, c), ...: one to five
// arguments, each a CStringUtf8, an int, an unsigned or a char; numbers go in as decimal text.
template <typename... Args>
CStringUtf8 strFormat(const CStringUtf8& templ, const Args&... args)
{
    static_assert(sizeof...(Args) >= 1 && sizeof...(Args) <= 5, "strFormat takes one to five arguments");
    static_assert((detail::kIsFormatArg<Args> && ...),
                  "strFormat arguments: CStringUtf8, int, unsigned, char");
    char buffers[sizeof...(Args)][16];
    std::size_t i = 0;
    const std::string_view texts[] = {detail::formatArgText(args, buffers[i++])...};
    return substituteArgs(templ, texts, sizeof...(Args));
}

// A copy of the template with every "%1" replaced by the argument.
CStringUtf8 formatArg1(const CStringUtf8& templ, const CStringUtf8& arg);
// "%1" replaced by the decimal text of the number.
CStringUtf8 formatString(const CStringUtf8& templ, std::int32_t value);

// Append the decimal text of a number and return the same string.
CStringUtf8& uintToString(CStringUtf8& target, std::uint32_t value);
CStringUtf8& intToString(CStringUtf8& target, std::int32_t value);
CStringUtf8& toDecimalString(CStringUtf8& target, std::int64_t value);

}  // namespace zad::base
