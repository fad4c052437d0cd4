/*
 * Stateless helpers that format durations and percentages, split text, tag file names, reorder
 * colour bytes and compute checksums. Each works on its arguments alone and returns a new value,
 * so calls need no particular order.
 */
#include "config/text_utils.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

using zad::base::CStringUtf8;

namespace
{
// Needs a value from 0 to 99; a larger one would give a character that is no digit. The callers
// pass remainders below 60.
void appendTwoDigits(CStringUtf8& text, std::int64_t value)
{
    const char digits[2] = {static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
    text.append(digits, digits + 2);
}
}  // namespace

CStringUtf8 formatDuration(std::int32_t seconds)
{
    // 64 bits: the magnitude of the most negative value does not fit 32.
    std::int64_t magnitude = seconds;
    CStringUtf8 text;
    if (magnitude < 0)
    {
        text.append("-");
        magnitude = -magnitude;
    }
    const std::int64_t days = magnitude / 86400;
    if (days > 0)
    {
        text << days;
        text.append("d ");
    }
    // Hours wrap at 24 because whole days were written above: 90061 seconds is 1 day, then 25 % 24
    // = 1 hour, 1501 % 60 = 1 minute and 1 second.
    appendTwoDigits(text, magnitude / 3600 % 24);
    text.append(":");
    appendTwoDigits(text, magnitude / 60 % 60);
    text.append(":");
    appendTwoDigits(text, magnitude % 60);
    return text;
}

CStringUtf8 formatPercent(std::uint32_t part, std::uint32_t whole)
{
    if (whole == 0)
        return CStringUtf8("0.0");
    // Up to 2^32 * 1000 tenths: 64 bits.
    const std::int64_t tenths =
        static_cast<std::int64_t>(static_cast<double>(part) / static_cast<double>(whole) * 1000.0);
    CStringUtf8 text;
    // For 1 of 3, tenths is 333, which gives "33" and then "3"; the cut digits are not rounded.
    text << tenths / 10;
    text.append(".");
    text << tenths % 10;
    return text;
}

std::vector<CStringUtf8> splitString(const CStringUtf8& text, std::uint32_t separator)
{
    std::vector<CStringUtf8> pieces;
    const char* from = text.begin();
    while (true)
    {
        const char* at = text.findChar(separator, from);
        const CStringUtf8 piece = CStringUtf8(from, static_cast<std::size_t>(at - from)).trim();
        if (!piece.empty())
            pieces.push_back(piece);
        // Tested after the piece is stored, so the text behind the last separator is kept as well.
        if (at == text.end())
            break;
        // A separator may take several bytes in UTF-8, so its lead byte tells how far to step. The
        // check below stops a cut-off sequence from moving past the end.
        from = at + zad::base::utf8LeadLength(static_cast<unsigned char>(*at));
        if (from > text.end())
            break;
    }
    return pieces;
}

CStringUtf8 boolToText(bool value)
{
    return CStringUtf8(value ? "1" : "0");
}

std::uint32_t swapRedBlue(std::uint32_t rgb)
{
    // The top byte of the input is ignored: 0x00112233 becomes 0xFF332211.
    return 0xFF000000u | ((rgb & 0xFFu) << 16) | (rgb & 0xFF00u) | ((rgb >> 16) & 0xFFu);
}

CStringUtf8 insertBeforeExtension(const CStringUtf8& fileName, const CStringUtf8& tag)
{
    if (tag.empty())
        return fileName;
    // The last dot counts, so "a.b.png" with "de" gives "a.b.de.png". Comparing bytes is enough,
    // as no multi-byte UTF-8 character contains the byte of a dot.
    const char* lastDot = nullptr;
    for (const char* p = fileName.begin(); p != fileName.end(); ++p)
    {
        if (*p == '.')
            lastDot = p;
    }
    CStringUtf8 result(fileName.size() + tag.size() + 2);
    if (lastDot == nullptr)
    {
        result += fileName;
        result.append(".");
        result += tag;
        return result;
    }
    result.append(fileName.begin(), lastDot);
    result.append(".");
    result += tag;
    result.append(lastDot, fileName.end());
    return result;
}

std::uint32_t crc32(const void* data, std::size_t length)
{
    // The start value for an empty input is 0, and with length 0 the data pointer is never read.
    uLong crc = ::crc32(0L, Z_NULL, 0);
    const Bytef* bytes = static_cast<const Bytef*>(data);
    while (length > 0)
    {
        // zlib takes a 32-bit length on common platforms, so a longer block is fed in parts, each
        // continuing from the previous checksum.
        const uInt chunk = static_cast<uInt>(std::min<std::size_t>(length, std::numeric_limits<uInt>::max()));
        crc = ::crc32(crc, bytes, chunk);
        bytes += chunk;
        length -= chunk;
    }
    return static_cast<std::uint32_t>(crc);
}
