#pragma once

#include <cstddef>
#include <cstdint>

#include "base/string_utf8.h"

class CValueTextConverter;

// Pieces of the records' text forms ("name=value" lines for the logs). None of them throws on
// odd received values: record texts go into logs.
namespace Poker
{

// A one-letter code as itself; 0 prints nothing and a byte above 127 (which a code held in an
// int carries sign-extended) prints as an escape such as "\xE9".
void appendCode(zad::base::CStringUtf8& text, std::int32_t code);
zad::base::CStringUtf8 codeText(std::int32_t code);

// The localisation key of the value in the converter ("default" for a value it does not hold).
void appendConverterKey(zad::base::CStringUtf8& text, const CValueTextConverter& converter, std::int32_t value);

// A label followed by a text, a decimal number or a one-letter code (as appendCode prints it).
inline void appendLabelledText(zad::base::CStringUtf8& text, const char* label, const zad::base::CStringUtf8& value)
{
    text.append(label);
    text += value;
}
template <class T>
void appendLabelledNumber(zad::base::CStringUtf8& text, const char* label, T value)
{
    text.append(label);
    text << value;
}
inline void appendLabelledCode(zad::base::CStringUtf8& text, const char* label, std::int32_t code)
{
    text.append(label);
    appendCode(text, code);
}

// "1"/"0" and "true"/"false".
void appendBool10(zad::base::CStringUtf8& text, bool value);
void appendTrueFalse(zad::base::CStringUtf8& text, bool value);

// One printed group of a flag word: the letters when any bit of the mask is set, else '_'.
struct CFlagLetters
{
    const char* letters;
    std::uint32_t mask;
};

// " [" + each group's letters or '_' + "]".
void appendFlagLetters(zad::base::CStringUtf8& text, std::uint32_t flags, const CFlagLetters* groups,
                       std::size_t count);

template <std::size_t N>
void appendFlagLetters(zad::base::CStringUtf8& text, std::uint32_t flags, const CFlagLetters (&groups)[N])
{
    appendFlagLetters(text, flags, groups, N);
}

// Each row on a line of its own as "[i] (row text)", with a line break before the first.
template <class Rows>
void appendRowLines(zad::base::CStringUtf8& text, const Rows& rows, std::uint32_t version)
{
    if (!rows.empty())
        text.append("\n");
    std::uint32_t index = 0;
    for (const auto& row : rows)
    {
        text.append("[");
        text << index++;
        text.append("] (");
        text += row.toString(version);
        text.append(")\n");
    }
}

}  // namespace Poker
