/*
 * Writes, reads, sizes and prints the out and seat lists of an offer. The writers cut each list
 * size to one byte without looking, so checkCounts has to run before them. The readers go the
 * other way and stop quietly at the first failed read, keeping the complete elements they have;
 * the caller learns of the failure from the stream.
 */
#include "protocol/records/offer_seat.h"

#include <limits>

#include "base/exception.h"
#include "protocol/core/in_stream.h"
#include "protocol/core/out_stream.h"
#include "protocol/core/serializer.h"

namespace Poker::offerwire
{

namespace
{
constexpr std::size_t kMaxCount = 0xFF;
// Bytes per seat: idx, win as a double, outs. It must follow writeSeats, or seatsSize disagrees
// with what is sent.
constexpr std::uint32_t kSeatBytes = 1 + 8 + 1;

// Builds a message such as "name: 300 outs do not fit a one-byte count" and throws, so it never
// returns to checkCounts.
[[noreturn]] void refuse(const char* record, const char* what, std::size_t count)
{
    zad::base::CStringUtf8 text(128);
    text.append(record);
    text.append(": ");
    text << static_cast<std::uint64_t>(count);
    text.append(" ");
    text.append(what);
    text.append(" do not fit a one-byte count");
    throw zad::base::ELogicError(text);
}
// A received double beyond the float range becomes an infinity (a plain narrowing would be
// undefined).
float narrowWin(double value)
{
    // NaN fails both comparisons and reaches the cast, which keeps it a NaN.
    if (value > std::numeric_limits<float>::max())
        return std::numeric_limits<float>::infinity();
    if (value < -std::numeric_limits<float>::max())
        return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}
}  // namespace

void checkCounts(const char* record, const std::vector<std::int32_t>& outs, const std::vector<OfferSeat>& seats)
{
    // 255 elements still fit. With 256 the count byte would be 0 while 256 elements followed it.
    if (outs.size() > kMaxCount)
        refuse(record, "outs", outs.size());
    if (seats.size() > kMaxCount)
        refuse(record, "seats", seats.size());
}

void writeOuts(COutStream& out, const std::vector<std::int32_t>& outs)
{
    out.writeByte(static_cast<std::uint8_t>(outs.size()));
    // Keeps the low byte, so a code of -1 travels as 0xFF and readOuts turns it back into -1.
    for (std::int32_t code : outs)
        out.writeByte(static_cast<std::uint8_t>(code));
}

void writeSeats(COutStream& out, const std::vector<OfferSeat>& seats)
{
    out.writeByte(static_cast<std::uint8_t>(seats.size()));
    for (const OfferSeat& seat : seats)
    {
        out.writeByte(static_cast<std::uint8_t>(seat.idx));
        // The float member is widened to the wire's double, which loses nothing.
        CSerializer<double>::instance().write(out, static_cast<double>(seat.win));
        out.writeByte(static_cast<std::uint8_t>(seat.outs));
    }
}

void readOuts(CInStream& in, std::vector<std::int32_t>& outs)
{
    outs.clear();
    std::uint8_t count = 0;
    if (!in.readByte(count))
        return;
    // A one-byte index is enough: with the largest count, 255, the loop ends when i reaches 255,
    // before it could wrap.
    for (std::uint8_t i = 0; i < count; ++i)
    {
        std::uint8_t byte = 0;
        if (!in.readByte(byte))
            return;
        // Card codes are signed: 0xFF is a hidden card (-1).
        outs.push_back(static_cast<std::int32_t>(static_cast<std::int8_t>(byte)));
    }
}

void readSeats(CInStream& in, std::vector<OfferSeat>& seats)
{
    seats.clear();
    std::uint8_t count = 0;
    if (!in.readByte(count))
        return;
    for (std::uint8_t i = 0; i < count; ++i)
    {
        OfferSeat seat;
        std::uint8_t idx = 0;
        double win = 0;
        std::uint8_t outs = 0;
        if (!in.readByte(idx))
            return;
        CSerializer<double>::instance().read(in, win);
        // The double's read is checked through the stream state. A seat is added after all three
        // parts have arrived, so a cut stream leaves no half-filled one.
        if (in.failed() || !in.readByte(outs))
            return;
        seat.idx = idx;
        seat.win = narrowWin(win);
        seat.outs = outs;
        seats.push_back(seat);
    }
}

std::uint32_t outsSize(const std::vector<std::int32_t>& outs)
{
    return 1 + static_cast<std::uint32_t>(outs.size());
}

std::uint32_t seatsSize(const std::vector<OfferSeat>& seats)
{
    // Three seats take 1 + 3 * 10 = 31 bytes; an empty list is just its count byte.
    return 1 + kSeatBytes * static_cast<std::uint32_t>(seats.size());
}

// Every seat ends with a blank, the last one too, and an empty list adds nothing.
void appendSeats(zad::base::CStringUtf8& text, const std::vector<OfferSeat>& seats)
{
    for (const OfferSeat& seat : seats)
    {
        text.append("( idx=");
        text << seat.idx;
        text.append(", win=");
        text += zad::base::CStringUtf8::fromDouble(static_cast<double>(seat.win));
        text.append(", outs=");
        text << seat.outs;
        text.append(") ");
    }
}

}  // namespace Poker::offerwire
