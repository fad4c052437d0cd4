/*
 * Turns integer money amounts into display text by a currency's own rules, and carries that
 * currency record over the wire. formatAmount splits an amount into whole and fraction, rescales
 * the fraction from m_prec to m_precShow digits, groups the whole part and puts the number into
 * m_format. The digit helpers above the class do the low-level work, and groupDigits offers the
 * same grouping for text that is already formatted. write, read and size share walk, while
 * toString unpacks the flag word bit by bit.
 */
#include "protocol/records/currency_info.h"

#include <cstring>

#include "protocol/records/record_wire.h"

using zad::base::CStringUtf8;

namespace
{

// 10^0 to 10^18; the next power, 10^19, no longer fits a signed 64-bit integer.
constexpr std::int64_t kPowersOfTen[19] = {1LL,
                                           10LL,
                                           100LL,
                                           1000LL,
                                           10000LL,
                                           100000LL,
                                           1000000LL,
                                           10000000LL,
                                           100000000LL,
                                           1000000000LL,
                                           10000000000LL,
                                           100000000000LL,
                                           1000000000000LL,
                                           10000000000000LL,
                                           100000000000000LL,
                                           1000000000000000LL,
                                           10000000000000000LL,
                                           100000000000000000LL,
                                           1000000000000000000LL};

// A display precision that a faulty peer sets absurdly high is written with at most this many
// fraction digits.
constexpr std::int64_t kMaxFractionDigits = 64;

// Whether a separator follows a digit that has `k` digits of its run still to come.
bool separatorAfter(int mode, std::size_t k)
{
    // With "," as separator, 1234567 becomes 1,234,567 in mode 'A', 1234,567 in mode 'B' and
    // 12,34,567 in mode 'C', where k = 5 and k = 3 match.
    switch (mode)
    {
    case 'A':
        return k > 0 && k % 3 == 0;
    case 'B':
        return k == 3;
    case 'C':
        return k == 3 || (k > 3 && k % 2 == 1);
    default:
        return false;
    }
}

// Must name the same letters as separatorAfter: a mode added there but not here would be copied
// without separators.
bool isGrouping(int mode)
{
    return mode == 'A' || mode == 'B' || mode == 'C';
}

void appendGrouped(CStringUtf8& out, const char* digits, std::size_t count, const CStringUtf8& separator, int mode)
{
    if (!isGrouping(mode) || separator.empty())
    {
        // Nothing to insert, so the run is copied in one piece.
        out.append(digits, digits + count);
        return;
    }
    for (std::size_t i = 0; i < count; ++i)
    {
        out.append(digits + i, digits + i + 1);
        // After digit i there are count - i - 1 digits left. The last digit has 0 left, which
        // matches no mode, so the run does not end with a separator.
        if (separatorAfter(mode, count - i - 1))
            out += separator;
    }
}

// Decimal digits of the value written backwards from `end`; returns where they start.
template <typename Unsigned>
char* writeDigits(char* end, Unsigned value)
{
    char* p = end;
    // The body runs before the test so that 0 yields "0" and not an empty run. The caller's buffer
    // must have room for the longest value, and no terminator is written.
    do
    {
        *--p = static_cast<char>('0' + static_cast<int>(value % 10));
        value /= 10;
    } while (value != 0);
    return p;
}

void appendZeros(CStringUtf8& out, std::int64_t count)
{
    static const char kZeros[] = "0000000000000000000000000000000000000000000000000000000000000000";
    // The cap also keeps the copy below within kZeros, which must hold at least kMaxFractionDigits
    // characters. A zero or negative count appends nothing.
    if (count > kMaxFractionDigits)
        count = kMaxFractionDigits;
    if (count > 0)
        out.append(kZeros, kZeros + count);
}

// A one-letter field of the text: the character, "\0" for 0, an escape for any other byte
// outside printable ASCII.
void appendCurrencyLetter(CStringUtf8& out, int code)
{
    // Letters can arrive as negative numbers: -23 masks to 0xE9. It then differs from its own byte
    // value and takes the escape branch, giving "\xE9".
    const unsigned byte = static_cast<unsigned>(code) & 0xFFu;
    if (byte == 0)
    {
        out.append("\\0");
    }
    else if (byte < 0x80 && static_cast<unsigned>(code) == byte)
    {
        const char c = static_cast<char>(byte);
        out.append(&c, &c + 1);
    }
    else
    {
        static const char kHex[] = "0123456789ABCDEF";
        // The array has no terminating zero, hence the explicit length of 4 in the append.
        const char escape[4] = {'\\', 'x', kHex[byte >> 4], kHex[byte & 0xF]};
        out.append(escape, escape + 4);
    }
}

void appendField(CStringUtf8& out, const char* name, const CStringUtf8& value)
{
    out.append(name);
    out += value;
}

void appendField(CStringUtf8& out, const char* name, std::int64_t value)
{
    out.append(name);
    out << value;
}

// Bits count from 0, so bit 17 tests the value 0x20000.
void appendFlag(CStringUtf8& out, const char* name, std::uint32_t flags, unsigned bit)
{
    out.append(name);
    out.append(((flags >> bit) & 1u) != 0 ? "1" : "0");
}

}  // namespace

std::int64_t pow10Int64(int n)
{
    // Outside 0 to 18 the result is 1, so multiplying or dividing by it leaves a value unchanged
    // and cannot divide by zero.
    return n >= 0 && n <= 18 ? kPowersOfTen[n] : 1;
}

// Groups the first run of ASCII digits and leaves the rest alone: "$1234567.89" becomes
// "$1,234,567.89" with "," and mode 'A'. The fraction stays ungrouped because the run ends at the
// decimal point.
CStringUtf8 groupDigits(const CStringUtf8& text, const CStringUtf8& separator, int mode)
{
    const char* begin = text.begin();
    const char* end = text.end();
    const char* first = begin;
    while (first != end && !(*first >= '0' && *first <= '9'))
        ++first;
    // Text without a digit, an unknown mode or an empty separator gives the input back unchanged.
    if (first == end || !isGrouping(mode) || separator.empty())
        return text;
    const char* last = first;
    while (last != end && *last >= '0' && *last <= '9')
        ++last;
    // Mode 'C' is the densest, with a separator per two digits at the most, so half the run length
    // times the separator size covers the growth.
    CStringUtf8 out(text.size() + separator.size() * static_cast<std::size_t>(last - first) / 2 + 1);
    out.append(begin, first);
    appendGrouped(out, first, static_cast<std::size_t>(last - first), separator, mode);
    out.append(last, end);
    return out;
}

namespace Poker
{

// "%1" stands for the number alone, so a record that has not been read or set up formats amounts
// without a currency sign.
CCurrencyInfo::CCurrencyInfo() : m_format("%1"), m_decimalSep(".")
{
}

template <class Self, class Walker>
void CCurrencyInfo::walk(Self& self, Walker& w)
{
    w.u32(self.m_id);
    w.str(self.m_alias);
    w.chr(self.m_mt);
    w.str(self.m_name);
    w.str(self.m_isoCode);
    // The flags travel as one 32-bit word; toString gives the positions of the single bits.
    w.u32(self.m_flags);
    w.str(self.m_activateDate);
    w.i32(self.m_prec);
    w.i32(self.m_precShow);
    w.i32(self.m_round);
    w.str(self.m_fullName);
    w.str(self.m_format);
    w.str(self.m_decimalSep);
    w.str(self.m_digitGroupSep);
    w.chr(self.m_digitGroupType);
}

void CCurrencyInfo::write(COutStream& out) const
{
    CRecordWriter w(out);
    walk(*this, w);
}

void CCurrencyInfo::read(CInStream& in)
{
    CRecordReader r(in);
    walk(*this, r);
}

std::uint32_t CCurrencyInfo::size(std::uint32_t version) const
{
    CRecordSizer s(version);
    walk(*this, s);
    return s.total();
}

CStringUtf8 CCurrencyInfo::toString(std::uint32_t) const
{
    CStringUtf8 text(512);
    text.append("CurrencyInfo( id=");
    text << m_id;
    appendField(text, ", alias=", m_alias);
    text.append(", mt=");
    appendCurrencyLetter(text, m_mt);
    appendField(text, ", name=", m_name);
    appendField(text, ", fullName=", m_fullName);
    appendField(text, ", iso-code=", m_isoCode);
    appendField(text, ", format=", m_format);
    // The flags do not print in bit order: 0 and 17 come first, then 1 to 16 from the table, and
    // 19 and 20 at the end. Bit 18 has no entry.
    appendFlag(text, ", active-flag=", m_flags, 0);
    appendFlag(text, ", default=", m_flags, 17);
    appendField(text, ", activate-date=", m_activateDate);
    appendField(text, ", prec=", m_prec);
    appendField(text, ", prec-show=", m_precShow);
    appendField(text, ", round=", m_round);
    // Sixteen names for bits 1 to 16, found at index bit - 1. Their order is tied to the bit
    // numbers, so a name inserted in the middle would relabel those after it.
    static const char* const kFlagNames[] = {", allw-tbl-crtn=", ", allw-trn-crtn=", ", allw-deposit=",
                                             ", allw-p2p=",      ", use-rake=",      ", use-ratepoint=",
                                             ", use-casino=",    ", act-afflt=",     ", real-mt=",
                                             ", allowed-mt=",    ", play-mt=",       ", custom-mt=",
                                             ", allw-cnv-pref=", ", allw-pl-rej-lim=", ", scnd-prz-mt=",
                                             ", use-sys-locale="};
    for (unsigned bit = 1; bit <= 16; ++bit)
        appendFlag(text, kFlagNames[bit - 1], m_flags, bit);
    appendField(text, ", decimal-sep=", m_decimalSep);
    appendField(text, ", digit-group-sep=", m_digitGroupSep);
    text.append(", digit-group-type=");
    appendCurrencyLetter(text, m_digitGroupType);
    appendFlag(text, ", only-for-exchange=", m_flags, 19);
    appendFlag(text, ", display-money-type=", m_flags, 20);
    text.append(" )");
    return text;
}

CStringUtf8 CCurrencyInfo::formatAmount(std::int64_t amount, bool withFormat, bool withZeroWhole,
                                        bool withZeroFraction) const
{
    CStringUtf8 text;
    formatAmount(text, amount, withFormat, withZeroWhole, withZeroFraction);
    return text;
}

// With a factor of 100, two shown digits, "," and mode 'A', -1234567 splits into 12345 and 67 and
// gives "-12,345.67" before the format is applied. The result replaces what out held.
void CCurrencyInfo::formatAmount(CStringUtf8& out, std::int64_t amount, bool withFormat, bool withZeroWhole,
                                 bool withZeroFraction) const
{
    // The magnitude is unsigned so that the most negative amount has one.
    const std::uint64_t magnitude =
        amount < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(amount) : static_cast<std::uint64_t>(amount);
    // The factor has to be non-zero and agree with m_prec, because the rescaling below takes the
    // remainder to have m_prec digits.
    const std::uint64_t factor = static_cast<std::uint64_t>(precisionFactor());
    const std::uint64_t whole = magnitude / factor;
    // Below 10^18 before rescaling and below 10^36 after it.
    unsigned __int128 fraction = magnitude % factor;
    // Going from 2 to 4 digits turns 67 into 6700; going from 4 to 2 turns 6789 into 67, cut off
    // and not rounded. The subtraction is done in 64 bits so that extreme precisions cannot
    // overflow it.
    const std::int64_t difference = static_cast<std::int64_t>(m_precShow) - m_prec;
    if (difference > 0)
        fraction *= static_cast<std::uint64_t>(difference <= 18 ? pow10Int64(static_cast<int>(difference)) : 1);
    else if (difference < 0)
        fraction /= static_cast<std::uint64_t>(difference >= -18 ? pow10Int64(static_cast<int>(-difference)) : 1);

    CStringUtf8 number(64);
    // The sign is part of the number, so a format of "$%1" gives "$-5" and not "-$5".
    if (amount < 0)
        number.append("-");
    // A 64-bit value has at most 20 digits, so 24 bytes are enough.
    char wholeBuffer[24];
    char* const wholeEnd = wholeBuffer + sizeof(wholeBuffer);
    const char* const wholeBegin = writeDigits(wholeEnd, whole);
    const auto appendWhole = [&] {
        appendGrouped(number, wholeBegin, static_cast<std::size_t>(wholeEnd - wholeBegin), m_digitGroupSep,
                      m_digitGroupType);
    };
    // Tested after rescaling, so a fraction that was cut down to zero counts as none.
    if (fraction != 0)
    {
        // With a factor of 100 and two shown digits, an amount of 5 gives "0.05", or ".05" without
        // withZeroWhole.
        if (whole != 0 || withZeroWhole)
            appendWhole();
        number += m_decimalSep;
        // Room for the 36 digits that a rescaled fraction can reach.
        char fractionBuffer[48];
        char* const fractionEnd = fractionBuffer + sizeof(fractionBuffer);
        const char* const fractionBegin = writeDigits(fractionEnd, fraction);
        const std::int64_t digits = fractionEnd - fractionBegin;
        // Writing the fraction as a number loses its leading zeros, and they are put back here: 5
        // with two shown digits needs one zero to become "05".
        appendZeros(number, static_cast<std::int64_t>(m_precShow) - digits);
        number.append(fractionBegin, fractionEnd);
    }
    else
    {
        // Without a fraction the whole part is written even if it is 0, whatever withZeroWhole
        // says, so a zero amount does not come out empty.
        appendWhole();
        if (withZeroFraction)
        {
            number += m_decimalSep;
            appendZeros(number, m_precShow);
        }
    }

    if (!withFormat)
    {
        out = std::move(number);
        return;
    }
    CStringUtf8 result(m_format.size() + number.size() + 1);
    const char* p = m_format.begin();
    const char* const end = m_format.end();
    // "%1" inserts the number wherever it occurs, and "%" before another character yields that
    // character, so "%1 %%" gives "5 %" for 5.
    while (p != end)
    {
        if (*p != '%')
        {
            const char* run = p;
            while (p != end && *p != '%')
                ++p;
            result.append(run, p);
            continue;
        }
        ++p;
        if (p == end)
            break;  // a lone "%" at the end is dropped
        if (*p == '1')
            result += number;
        else
            result.append(p, p + 1);
        ++p;
    }
    out = std::move(result);
}

}  // namespace Poker
