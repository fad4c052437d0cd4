#pragma once

#include <cstdint>

#include "base/string_utf8.h"
#include "protocol/core/serializable.h"

namespace Poker
{

// One row of a tournament's prize distribution: the places it covers and what they win. The
// tournament lobby shows the rows. Newer peers add secondPrizeHasToken (237) and tokenPrize
// (242), one byte each.
class CTournamentPrizeDistribution : public ISerializable
{
public:
    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size(std::uint32_t version) const override;
    // "CTournamentPrizeDistribution( placeFrom=... tokenPrize=0 )"; all fields at every version.
    zad::base::CStringUtf8 toString(std::uint32_t version) const override;

    std::uint32_t m_placeFrom = 0;
    std::uint32_t m_placeTo = 0;
    std::int64_t m_mainPrizeAmount = 0;
    zad::base::CStringUtf8 m_mainPrizePercent;
    std::int64_t m_secondPrizeAmount = 0;
    zad::base::CStringUtf8 m_secondPrizePercent;
    bool m_satteliteTicket = false;
    bool m_specialPrize = false;
    bool m_payed = false;
    std::int64_t m_fiftyFiftyPrizePer100Chips = 0;
    std::uint32_t m_shootoutRound = 0;  // varu
    bool m_secondPrizeHasToken = false;  // since 237
    bool m_tokenPrize = false;           // since 242

private:
    template <class Self, class Walker>
    static void walk(Self& self, Walker& w);
};

}  // namespace Poker
