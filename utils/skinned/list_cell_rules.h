#pragma once

#include <cstdint>
#include <map>

#include "base/string_utf8.h"

class CValueTextConverter;

namespace Poker::gui
{
class CSkinLS;
}

namespace Poker::utils
{

// Rules that the cash-table and the tournament list cells share. GUI thread.

// Mixed games ('#'), the rummy games ('A', 'V', 'W') and the open-face Chinese games ('F', 'I',
// 'L', 'M', 'U') have no pot kind.
bool gameTypeHasPotKind(std::int32_t gameType);
bool isRummyGameType(std::int32_t gameType);
// The label of a row's style text (a JSON object with "label"), or empty when the text is no
// JSON object, is an empty one or has no text label.
zad::base::CStringUtf8 styleLabel(const zad::base::CStringUtf8& styleText);
// The seconds from b to a (a - b) when both are set date-times that parse; false otherwise, so
// that a server's odd date never raises while a list paints or sorts.
bool secondsBetween(const zad::base::CStringUtf8& a, const zad::base::CStringUtf8& b, std::int64_t& seconds);
// Whether a date-time text is set: not empty and not the zero date-time.
bool isDateTimeSet(const zad::base::CStringUtf8& text);
// The UTC time now; empty when the clock is beyond the texts' range.
zad::base::CStringUtf8 utcNowText();
// The UTC time on the server's clock (the formatter model's clock offset taken off).
zad::base::CStringUtf8 serverNowText();

// The texts of converter items, looked up once per value for one paint or sort pass: a sort
// compares the same few game, pot and speed values many thousand times.
class CConverterTexts
{
public:
    const zad::base::CStringUtf8& text(CValueTextConverter& converter, std::int32_t value);
    const zad::base::CStringUtf8& key(CValueTextConverter& converter, std::int32_t value);

private:
    struct Entry
    {
        zad::base::CStringUtf8 key;
        zad::base::CStringUtf8 text;
    };
    const Entry& entry(CValueTextConverter& converter, std::int32_t value);

    std::map<std::pair<const CValueTextConverter*, std::int32_t>, Entry> m_entries;
};

// Amounts converted into the display currency (amountInDisplayCurrency), each money type and
// amount once per sort pass: the same stakes and buy-ins come back in every comparison.
class CDisplayAmounts
{
public:
    std::int64_t convert(std::int64_t amount, std::int32_t moneyType);

private:
    std::map<std::pair<std::int32_t, std::int64_t>, std::int64_t> m_amounts;
};

}  // namespace Poker::utils
