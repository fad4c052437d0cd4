// The date-time text parser: any text parses or raises the format error; a parsed date-time's
// own text parses to the same fields, and moving or comparing it stays within 32-bit time.
//
// Input: four bytes of seconds to move by (little-endian, signed), then the text.

#include <cstdint>
#include <ctime>

#include "base/date_time.h"
#include "base/exception.h"
#include "base/string_utf8.h"
#include "fuzz/fuzz_support.h"

using zad::base::CStringUtf8;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    zad::fuzz::quietLogging();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    zad::fuzz::CInputReader input(data, size);
    std::uint32_t raw = 0;
    for (int i = 0; i < 4; ++i)
        raw |= static_cast<std::uint32_t>(input.byte()) << (8 * i);
    const auto seconds = static_cast<std::int32_t>(raw);
    CStringUtf8 text;
    try
    {
        text = CStringUtf8(reinterpret_cast<const char*>(input.rest()), input.restSize());
    }
    catch (const zad::base::EUtf8EncodingException&)
    {
        return 0;  // bytes that are not UTF-8 never become a text to parse
    }

    std::tm fields;
    try
    {
        fields = zad::base::parseDateTime(text);
    }
    catch (const zad::base::EException&)
    {
        return 0;
    }
    const CStringUtf8 printed = zad::base::formatDateTime(fields);
    std::tm back;
    try
    {
        back = zad::base::parseDateTime(printed);
    }
    catch (const zad::base::EException& e)
    {
        zad::fuzz::finding("a date-time's own text does not parse", zad::fuzz::str(printed) + ": " + e.what());
    }
    if (!(zad::base::formatDateTime(back) == printed))
        zad::fuzz::finding("a date-time's own text parses to other fields",
                           zad::fuzz::str(text) + " -> " + zad::fuzz::str(printed));

    const CStringUtf8 moved = zad::base::addSeconds(text, seconds);
    CStringUtf8 movedMs = text;
    zad::base::addMilliseconds(movedMs, static_cast<std::int64_t>(seconds) * 1000);
    zad::base::subtractMilliseconds(movedMs, static_cast<std::int64_t>(seconds) * 1000);
    try
    {
        zad::base::timeDiff(moved, text);
        zad::base::timeDiffMs(text, CStringUtf8("2000-01-01 00:00:00"));
    }
    catch (const zad::base::EInvalidArgument&)
    {
        // a time outside 32-bit time cannot be compared
    }
    return 0;
}
