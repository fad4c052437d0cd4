#pragma once

#include <cstdint>

#include "base/string_utf8.h"
#include "protocol/core/serializable.h"

namespace Poker
{

// One row of a tournament's future prize table: for a range of entrant counts, the paid places
// and the places that win tickets. The tournament information window lists the rows. Always 20
// bytes on the wire.
class CTournamentFuturePrizeDistribution : public ISerializable
{
public:
    // playersTo of this value: the row has no upper bound.
    static constexpr std::uint32_t kNoUpperBound = 0xFFFFFFFFu;

    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size(std::uint32_t version) const override;
    // "CTournamentFuturePrizeDistribution(playersFrom=0,...,numTicketPlacesTo=0,)".
    zad::base::CStringUtf8 toString(std::uint32_t version) const override;

    std::uint32_t m_playersFrom = 0;
    std::uint32_t m_playersTo = 0;
    std::uint32_t m_numPrizePlaces = 0;
    std::uint32_t m_numTicketPlacesFrom = 0;
    std::uint32_t m_numTicketPlacesTo = 0;

private:
    template <class Self, class Walker>
    static void walk(Self& self, Walker& w);
};

}  // namespace Poker
