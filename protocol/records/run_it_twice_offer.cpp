/*
 * Writes and reads an offer as three scalars followed by two lists, with the list formats left to
 * the offerwire helpers. size adds up the same five parts, so a change in write has to be made in
 * read and size too. read gives up between parts once the stream has failed.
 */
#include "protocol/records/run_it_twice_offer.h"

#include "protocol/core/in_stream.h"
#include "protocol/core/out_stream.h"
#include "protocol/core/serializer.h"
#include "protocol/core/var_int_serializer.h"
#include "protocol/records/cards_text.h"

namespace Poker
{

void CRunItTwiceOffer::write(COutStream& out) const
{
    // Has to stay ahead of the first byte: a throw further down would leave half an offer in the
    // stream.
    offerwire::checkCounts("RunItTwiceOffer", m_outs, m_seats);
    // One byte on the wire, so the index has to stay within 0 to 255; the default 255 just fits.
    out.writeByte(static_cast<std::uint8_t>(m_favSeatIdx));
    CSerializer<long long>::instance().write(out, m_pot);
    CVarUIntMSBSerializer<unsigned int>::instance().write(out, m_timeout);
    offerwire::writeOuts(out, m_outs);
    offerwire::writeSeats(out, m_seats);
}

void CRunItTwiceOffer::read(CInStream& in)
{
    std::uint8_t favSeat = 0;
    if (in.readByte(favSeat))
        m_favSeatIdx = favSeat;
    // The serializer reads into its own value type, which need not be the member's type, so the
    // value goes through a local.
    long long pot = m_pot;
    CSerializer<long long>::instance().read(in, pot);
    m_pot = pot;
    unsigned int timeout = m_timeout;
    CVarUIntMSBSerializer<unsigned int>::instance().read(in, timeout);
    m_timeout = timeout;
    if (in.failed())
        return;
    // Reached only while the stream holds, so an offer cut off in its scalars leaves both lists as
    // they were.
    offerwire::readOuts(in, m_outs);
    if (in.failed())
        return;
    offerwire::readSeats(in, m_seats);
}

std::uint32_t CRunItTwiceOffer::size(std::uint32_t version) const
{
    return 1 + CSerializer<long long>::instance().size(m_pot, version) +
           CVarUIntMSBSerializer<unsigned int>::instance().size(m_timeout, version) + offerwire::outsSize(m_outs) +
           offerwire::seatsSize(m_seats);
}

zad::base::CStringUtf8 CRunItTwiceOffer::toString(std::uint32_t) const
{
    zad::base::CStringUtf8 text(256);
    text.append("RunItTwiceOffer");
    text.append("( favSeatIdx=");
    text << m_favSeatIdx;
    text.append(", pot=");
    text << m_pot;
    text.append(", timeout=");
    text << m_timeout;
    text.append(", outs=");
    text += cardTextsJoined(m_outs);
    text.append(", seats=[");
    offerwire::appendSeats(text, m_seats);
    text.append("]");
    return text;
}

}  // namespace Poker
