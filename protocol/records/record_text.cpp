/*
 * Builds small pieces of log text, each function appending to the string it is given; codeText
 * wraps appendCode for callers that want a separate string.
 */
#include "protocol/records/record_text.h"

#include "config/core/value_text_converter.h"

namespace Poker
{

void appendCode(zad::base::CStringUtf8& text, std::int32_t code)
{
    // Keeping the low byte undoes sign extension: a code held as -23 becomes 0xE9 and prints as
    // "\xE9".
    const auto byte = static_cast<std::uint8_t>(code);
    if (byte == 0)
        return;
    if (byte < 0x80)
    {
        const char letter[] = {static_cast<char>(byte), '\0'};
        text.append(letter);
        return;
    }
    static const char kHex[] = "0123456789ABCDEF";
    const char escape[] = {'\\', 'x', kHex[byte >> 4], kHex[byte & 0x0F], '\0'};
    text.append(escape);
}

zad::base::CStringUtf8 codeText(std::int32_t code)
{
    zad::base::CStringUtf8 text;
    appendCode(text, code);
    return text;
}

void appendConverterKey(zad::base::CStringUtf8& text, const CValueTextConverter& converter, std::int32_t value)
{
    text += converter.item(value).key;
}

void appendBool10(zad::base::CStringUtf8& text, bool value)
{
    text.append(value ? "1" : "0");
}

void appendTrueFalse(zad::base::CStringUtf8& text, bool value)
{
    text.append(value ? "true" : "false");
}

// Groups print in array order. With masks 1 and 2 lettered "A" and "B", flags 2 gives " [_B]";
// bits outside every mask leave no trace.
void appendFlagLetters(zad::base::CStringUtf8& text, std::uint32_t flags, const CFlagLetters* groups,
                       std::size_t count)
{
    text.append(" [");
    for (std::size_t i = 0; i < count; ++i)
        text.append((flags & groups[i].mask) != 0 ? groups[i].letters : "_");
    text.append("]");
}

}  // namespace Poker
