/*
 * Turns the outcome of a hand into a flat byte record and back: hand number, seat count, then one
 * entry per seat, written in ascending seat order because the map iterates that way. read adds
 * entries one by one until the count is met or the stream runs out. size adds up the same layout
 * without touching a stream, so field order and widths have to change in all three methods
 * together.
 */
#include "protocol/records/rummy_hand_results.h"

#include "base/exception.h"
#include "protocol/core/in_stream.h"
#include "protocol/core/out_stream.h"
#include "protocol/core/serializer.h"

namespace Poker
{

namespace
{
constexpr std::size_t kMaxSeats = 0xFF;

// Keeps the low 16 bits, which is enough for -32768 to 32767: -40 goes out as 65496, and the
// signed cast in readShort turns it back into -40.
void writeShort(COutStream& out, std::int32_t value)
{
    CSerializer<unsigned short>::instance().write(out, static_cast<unsigned short>(value));
}

// Two bytes, sign-extended.
bool readShort(CInStream& in, std::int32_t& value)
{
    unsigned short wire = 0;
    if (in.read(&wire, sizeof(wire)) != sizeof(wire))
        return false;
    value = static_cast<std::int16_t>(wire);
    return true;
}
}  // namespace

void CRummyHandResults::write(COutStream& out) const
{
    // Has to come before the count is cast to a byte, where 256 seats would turn into a count of
    // 0.
    if (m_results.size() > kMaxSeats)
    {
        zad::base::CStringUtf8 text("CRummyHandResults: ");
        text << static_cast<std::uint64_t>(m_results.size());
        text.append(" seats do not fit a one-byte count");
        throw zad::base::ELogicError(text);
    }
    out.writeByte(static_cast<std::uint8_t>(m_handNumber));
    out.writeByte(static_cast<std::uint8_t>(m_results.size()));
    for (const auto& [seat, result] : m_results)
    {
        out.writeByte(static_cast<std::uint8_t>(seat));
        // Won travels before score.
        writeShort(out, result.won);
        writeShort(out, result.score);
        CSerializer<long long>::instance().write(out, result.funds);
        out.writeByte(static_cast<std::uint8_t>(result.type));
        out.writeByte(result.lostBatch ? 1 : 0);
    }
}

void CRummyHandResults::read(CInStream& in)
{
    std::uint8_t byte = 0;
    if (!in.readByte(byte))
        return;
    m_handNumber = byte;
    std::uint8_t count = 0;
    if (!in.readByte(count))
        return;
    // count is at most 255, so the byte-sized index reaches it without wrapping.
    for (std::uint8_t i = 0; i < count; ++i)
    {
        std::uint8_t seat = 0;
        RummySeatResult result;
        std::uint8_t type = 0;
        std::uint8_t lostBatch = 0;
        long long funds = 0;
        // An entry cut off here is dropped whole, while the entries before it are already in
        // m_results.
        if (!in.readByte(seat) || !readShort(in, result.won) || !readShort(in, result.score))
            return;
        CSerializer<long long>::instance().read(in, funds);
        if (in.failed() || !in.readByte(type) || !in.readByte(lostBatch))
            return;
        result.funds = funds;
        result.type = type;
        result.lostBatch = lostBatch != 0;
        // A seat named twice in the stream keeps the later entry.
        m_results[seat] = result;
    }
}

std::uint32_t CRummyHandResults::size(std::uint32_t version) const
{
    // Two bytes for hand number and count; each seat then adds 7 fixed bytes plus the size of its
    // funds.
    std::uint32_t total = 2;
    for (const auto& entry : m_results)
        total += 1 + 2 + 2 + CSerializer<long long>::instance().size(entry.second.funds, version) + 1 + 1;
    return total;
}

zad::base::CStringUtf8 CRummyHandResults::toString(std::uint32_t) const
{
    zad::base::CStringUtf8 text(256);
    text.append("CRummyHandResults( handNumber=");
    text << m_handNumber;
    for (const auto& [seat, result] : m_results)
    {
        text.append(", [seat=");
        text << seat;
        text.append(", type=");
        text << result.type;
        text.append(", score=");
        text << result.score;
        text.append(", won=");
        text << result.won;
        text.append(", funds=");
        text << result.funds;
        text.append(", lostBatch=");
        text << static_cast<std::int32_t>(result.lostBatch ? 1 : 0);
        text.append("]");
    }
    text.append(" )");
    return text;
}

// Returns a copy, so a later change to m_results does not reach the caller, and asking for an
// unknown seat adds no entry.
RummySeatResult CRummyHandResults::resultForSeat(std::uint32_t seat) const
{
    const auto it = m_results.find(seat);
    return it == m_results.end() ? RummySeatResult() : it->second;
}

}  // namespace Poker
