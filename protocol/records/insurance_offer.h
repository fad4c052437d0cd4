#pragma once

#include <cstdint>
#include <vector>

#include "base/string_utf8.h"
#include "protocol/core/serializable.h"
#include "protocol/records/offer_seat.h"

namespace Poker
{

// The server's all-in insurance offer to the favourite of a pot: the pot, the seconds left, the
// outs and each player's chance; the insurance panel bounds its premium slider with the amount
// operations. Travels in the InsuranceOffer message. No field depends on the protocol version.
class CInsuranceOffer : public ISerializable
{
public:
    // Lists of more than 255 outs or seats raise zad::base::ELogicError and write nothing.
    void write(COutStream& out) const override;
    void read(CInStream& in) override;
    std::uint32_t size(std::uint32_t version) const override;
    // "InsuranceOffer( favSeatIdx=255, potIdx=0, ..., outs=As;Ac, seats=[( idx=...) ]"
    zad::base::CStringUtf8 toString(std::uint32_t version) const override;

    // Premium bounds for odds taken from the server's insurance settings. Odds that are not a
    // positive number, or a quotient that is not a finite amount, give 0 (and a log line).
    std::int64_t maxInsuranceAmount(double odds) const;
    std::int64_t mandatoryInsuranceAmount(bool allOutsChosen, double odds, double otherOdds) const;
    std::int64_t betCoverAmount(double odds) const;
    std::int64_t coverAmount(bool allOutsChosen, std::int64_t amount, double odds) const;
    // The integral part, plus 1 when rounding up and the fraction is above 0.1 (10.1 gives 10,
    // its fraction being just below 0.1). A value that is no finite amount gives 0.
    static std::int64_t roundInsuranceAmount(double value, bool roundUp);

    std::uint32_t m_favSeatIdx = 255;
    std::uint32_t m_potIdx = 0;
    std::int64_t m_pot = 0;
    std::uint32_t m_timeout = 0;  // seconds
    std::int64_t m_turn = 0;
    std::int64_t m_bet = 0;
    double m_maxPotPart = 0.0;
    std::vector<std::int32_t> m_outs;
    std::vector<OfferSeat> m_seats;
};

}  // namespace Poker
