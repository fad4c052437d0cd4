#pragma once

#include <cstdint>

#include "base/string_utf8.h"
#include "protocol/core/serializable.h"

namespace Poker
{

// A seat that the server offers the player at a cash table with the buy-in that goes with it
// (the answer to a play-now request); the client opens each offered table and takes the seat.
class CTableSeat : public ISerializable
{
public:
    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size(std::uint32_t version) const override;
    // "CTableSeat( tableId=0, tableMT=mt.unknown, ..., seatIdx=255, serverId=0 )".
    zad::base::CStringUtf8 toString(std::uint32_t version) const override;

    std::uint32_t m_tableId = 0;
    std::int32_t m_tableMT = '_';  // money-type letter, one byte on the wire
    std::int64_t m_buyInAmount = 0;
    std::uint32_t m_buyInBBMult = 0;
    std::uint32_t m_seatIdx = 255;  // 255: no particular seat
    std::uint32_t m_serverId = 0;

private:
    template <class Self, class Walker>
    static void walk(Self& self, Walker& w);
};

}  // namespace Poker
