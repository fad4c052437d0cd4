#pragma once

#include <cstdint>
#include <vector>

#include "base/string_utf8.h"
#include "protocol/core/serializable.h"
#include "protocol/records/offer_seat.h"

namespace Poker
{

// The server's offer to deal the rest of the board twice: the favourite, the pot, the seconds
// left, the outs and each player's chance. Travels in the RunItTwiceOffer message. No field
// depends on the protocol version.
class CRunItTwiceOffer : public ISerializable
{
public:
    // Lists of more than 255 outs or seats raise zad::base::ELogicError and write nothing.
    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size(std::uint32_t version) const override;
    // "RunItTwiceOffer( favSeatIdx=255, pot=0, timeout=0, outs=, seats=[]"
    zad::base::CStringUtf8 toString(std::uint32_t version) const override;

    std::uint32_t m_favSeatIdx = 255;
    std::int64_t m_pot = 0;
    std::uint32_t m_timeout = 0;  // seconds
    std::vector<std::int32_t> m_outs;
    std::vector<OfferSeat> m_seats;
};

}  // namespace Poker
