// Conversions between CStringUtf8 texts and numbers. None of them reads the process locale.

#include <locale.h>
#include <cerrno>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "base/exception.h"
#include "base/string_utf8.h"

namespace zad::base
{

namespace
{

enum class ParseResult
{
    Ok,
    BadFormat,
    Overflow
};

[[noreturn]] void throwConversion(const char* typeName, const CStringUtf8& text, ParseResult result)
{
    CStringUtf8 message(256);
    message.append("CStringUtf8 conversion to ");
    message.append(typeName);
    message.append(": '");
    // The text goes in as it is, even when a raw append left odd bytes in it.
    message.append(text.begin(), text.end());
    message.append(result == ParseResult::Overflow ? "' overflow" : "' has bad format");
    throw EConversionException(message);
}

bool isCSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

int digitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z')
        return c - 'A' + 10;
    return 99;
}

// Parses the whole text as an integer in the radix: white space, sign, "0x" in radix 16 (and 0),
// digits, nothing after. The magnitude is checked against `limitPositive` / `limitNegative`.
ParseResult parseInteger(const char* p, const char* end, int radix, bool isUnsigned,
                         std::uint64_t limitPositive, std::uint64_t limitNegative, bool& negative,
                         std::uint64_t& magnitude)
{
    negative = false;
    magnitude = 0;
    if (radix != 0 && (radix < 2 || radix > 36))
        return ParseResult::BadFormat;
    while (p < end && isCSpace(*p)) ++p;
    if (p < end && (*p == '+' || *p == '-'))
    {
        negative = *p == '-';
        ++p;
    }
    // The unsigned forms refuse a minus sign (even before a zero) rather than wrap it around.
    if (negative && isUnsigned)
        return ParseResult::BadFormat;
    const bool hasHexPrefix =
        end - p >= 3 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X') && digitValue(p[2]) < 16;
    if (radix == 0)
        radix = hasHexPrefix ? 16 : (p < end && *p == '0') ? 8 : 10;
    if (radix == 16 && hasHexPrefix)
        p += 2;
    if (p >= end)
        return ParseResult::BadFormat;
    bool overflow = false;
    const std::uint64_t limit = negative ? limitNegative : limitPositive;
    for (; p < end; ++p)
    {
        const int d = digitValue(*p);
        if (d >= radix)
            return ParseResult::BadFormat;
        if (overflow)
            continue;
        if (magnitude > (limit - static_cast<std::uint64_t>(d)) / static_cast<std::uint64_t>(radix))
            overflow = true;
        else
            magnitude = magnitude * static_cast<std::uint64_t>(radix) + static_cast<std::uint64_t>(d);
    }
    return overflow ? ParseResult::Overflow : ParseResult::Ok;
}

template <typename T>
T toInteger(const CStringUtf8& text, int radix, const char* typeName)
{
    constexpr bool isUnsigned = std::is_unsigned_v<T>;
    constexpr auto limitPositive = static_cast<std::uint64_t>(std::numeric_limits<T>::max());
    constexpr std::uint64_t limitNegative = isUnsigned ? 0 : limitPositive + 1;
    bool negative = false;
    std::uint64_t magnitude = 0;
    const ParseResult r = parseInteger(text.begin(), text.end(), radix, isUnsigned, limitPositive,
                                       limitNegative, negative, magnitude);
    if (r != ParseResult::Ok)
        throwConversion(typeName, text, r);
    if (!negative)
        return static_cast<T>(magnitude);
    // Two's complement negation of the magnitude, done in unsigned arithmetic.
    return static_cast<T>(static_cast<std::uint64_t>(0) - magnitude);
}

void checkRadix(int radix)
{
    if (radix < 2 || radix > 36)
        throw EInvalidArgument("CStringUtf8::from*: radix should be in range [2-36]");
}

CStringUtf8 unsignedText(std::uint64_t magnitude, bool negative, int radix)
{
    static const char kDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    char buffer[72];
    char* p = buffer + sizeof buffer;
    *--p = 0;
    const auto base = static_cast<std::uint64_t>(radix);
    do
    {
        *--p = kDigits[magnitude % base];
        magnitude /= base;
    } while (magnitude != 0);
    if (negative)
        *--p = '-';
    CStringUtf8 result;
    result.append(p);
    return result;
}

template <typename T>
CStringUtf8 integerText(T value, int radix)
{
    checkRadix(radix);
    if constexpr (std::is_signed_v<T>)
    {
        const bool negative = value < 0;
        const auto magnitude = negative ? static_cast<std::uint64_t>(0) - static_cast<std::uint64_t>(value)
                                        : static_cast<std::uint64_t>(value);
        return unsignedText(magnitude, negative, radix);
    }
    else
    {
        return unsignedText(static_cast<std::uint64_t>(value), false, radix);
    }
}

locale_t cLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

}  // namespace

std::int32_t CStringUtf8::toInt32(int radix) const
{
    return toInteger<std::int32_t>(*this, radix, "int32");
}

std::uint32_t CStringUtf8::toUInt32(int radix) const
{
    return toInteger<std::uint32_t>(*this, radix, "uint32");
}

std::int64_t CStringUtf8::toInt64(int radix) const
{
    return toInteger<std::int64_t>(*this, radix, "int64");
}

std::uint64_t CStringUtf8::toUInt64(int radix) const
{
    return toInteger<std::uint64_t>(*this, radix, "uint64");
}

double CStringUtf8::toDouble() const
{
    const char* p = begin();
    const char* e = end();
    while (p < e && isCSpace(*p)) ++p;
    const char* number = p;
    if (p < e && *p == '+')
    {
        ++p;
        // from_chars takes no plus sign; "+-1" must stay a bad format.
        if (p < e && *p == '-')
            throwConversion("float", *this, ParseResult::BadFormat);
    }
    double value = 0;
    const auto r = std::from_chars(p, e, value, std::chars_format::general);
    if (r.ec == std::errc::invalid_argument || r.ptr != e)
        throwConversion("float", *this, ParseResult::BadFormat);
    if (r.ec == std::errc::result_out_of_range)
    {
        // Too large or too small: the C library tells which, and gives the nearest value of an
        // underflow. The text is well formed here and has no leading spaces left.
        CStringUtf8 copy;
        copy.append(number, e);
        errno = 0;
        value = strtod_l(copy.c_str(), nullptr, cLocale());
        if (std::isinf(value))
            throwConversion("float", *this, ParseResult::Overflow);
    }
    return value;
}

CStringUtf8 CStringUtf8::fromInt32(std::int32_t value, int radix)
{
    return integerText(value, radix);
}

CStringUtf8 CStringUtf8::fromUInt32(std::uint32_t value, int radix)
{
    return integerText(value, radix);
}

CStringUtf8 CStringUtf8::fromInt64(std::int64_t value, int radix)
{
    return integerText(value, radix);
}

CStringUtf8 CStringUtf8::fromUInt64(std::uint64_t value, int radix)
{
    return integerText(value, radix);
}

CStringUtf8 CStringUtf8::fromDouble(double value)
{
    return fromDouble(value, 13);
}

CStringUtf8 CStringUtf8::fromDouble(double value, int precision)
{
    // "%g" semantics without the locale's decimal point; the text is cut at 59 characters.
    if (precision < 0)
        precision = 6;
    if (precision > 1100)
        precision = 1100;
    char buffer[1500];
    const auto r =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, precision);
    std::size_t n = r.ec == std::errc() ? static_cast<std::size_t>(r.ptr - buffer) : 0;
    if (n > 59)
        n = 59;
    CStringUtf8 result;
    result.append(buffer, buffer + n);
    return result;
}

}  // namespace zad::base
