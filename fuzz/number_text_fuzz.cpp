// The number text parsers: any text in any radix parses or raises the conversion error, and a
// parsed number's own text parses back to the same number.
//
// Input: one byte choosing the parser (int32, uint32, int64, uint64, double), one for the radix
// (0 to 37: the invalid radixes are refused), then the text.

#include <cmath>
#include <cstdint>

#include "base/exception.h"
#include "base/string_utf8.h"
#include "fuzz/fuzz_support.h"

using zad::base::CStringUtf8;

namespace
{

template <typename T, typename Parse, typename Print>
void integer(const CStringUtf8& text, int radix, Parse parse, Print print)
{
    T value;
    try
    {
        value = (text.*parse)(radix);
    }
    catch (const zad::base::EConversionException&)
    {
        return;
    }
    const int printRadix = radix == 0 ? 10 : radix;
    const CStringUtf8 printed = print(value, printRadix);
    T back = 0;
    try
    {
        back = (printed.*parse)(printRadix);
    }
    catch (const zad::base::EConversionException& e)
    {
        zad::fuzz::finding("a number's own text does not parse", zad::fuzz::str(printed) + ": " + e.what());
    }
    if (back != value)
        zad::fuzz::finding("a number's own text parses to another number",
                           zad::fuzz::str(text) + " -> " + zad::fuzz::str(printed));
}

void floating(const CStringUtf8& text)
{
    double value;
    try
    {
        value = text.toDouble();
    }
    catch (const zad::base::EConversionException&)
    {
        return;
    }
    CStringUtf8::fromDouble(value);
    if (!std::isfinite(value))
        return;
    const CStringUtf8 printed = CStringUtf8::fromDouble(value, 17);
    double back = 0;
    try
    {
        back = printed.toDouble();
    }
    catch (const zad::base::EConversionException& e)
    {
        zad::fuzz::finding("a number's own text does not parse", zad::fuzz::str(printed) + ": " + e.what());
    }
    if (back != value)
        zad::fuzz::finding("a number's own text parses to another number",
                           zad::fuzz::str(text) + " -> " + zad::fuzz::str(printed));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    zad::fuzz::quietLogging();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    zad::fuzz::CInputReader input(data, size);
    const int kind = input.byte() % 5;
    const int radix = input.byte() % 38;
    CStringUtf8 text;
    try
    {
        text = CStringUtf8(reinterpret_cast<const char*>(input.rest()), input.restSize());
    }
    catch (const zad::base::EUtf8EncodingException&)
    {
        return 0;  // bytes that are not UTF-8 never become a text to parse
    }
    // A radix outside 2 to 36 (0 picks one from the text) is a caller's error, not the text's.
    if (radix == 1 || radix > 36)
    {
        try
        {
            text.toInt32(radix);
        }
        catch (const zad::base::EException&)
        {
        }
        return 0;
    }
    switch (kind)
    {
        case 0:
            integer<std::int32_t>(text, radix, &CStringUtf8::toInt32,
                                  [](std::int32_t v, int r) { return CStringUtf8::fromInt32(v, r); });
            break;
        case 1:
            integer<std::uint32_t>(text, radix, &CStringUtf8::toUInt32,
                                   [](std::uint32_t v, int r) { return CStringUtf8::fromUInt32(v, r); });
            break;
        case 2:
            integer<std::int64_t>(text, radix, &CStringUtf8::toInt64,
                                  [](std::int64_t v, int r) { return CStringUtf8::fromInt64(v, r); });
            break;
        case 3:
            integer<std::uint64_t>(text, radix, &CStringUtf8::toUInt64,
                                   [](std::uint64_t v, int r) { return CStringUtf8::fromUInt64(v, r); });
            break;
        default:
            floating(text);
            break;
    }
    return 0;
}
