#pragma once

#include <cstdint>
#include <vector>

#include "protocol/records/insurance_offer.h"

class CMiniConfig;

namespace Poker
{
struct OfferSeat;
}  // namespace Poker

namespace Poker::forms
{

// The amounts and outs the favourite chose in the full insurance panel; travels from panel to
// panel when one replaces another. Empty while both amounts are 0.
struct CInsuranceSelection
{
    std::int64_t insuranceAmount = 0;
    std::int64_t subAmount = 0;
    std::vector<std::int32_t> outs;

    bool empty() const noexcept { return insuranceAmount == 0 && subAmount == 0; }
};

// A panel's own copy of an insurance offer and the clock its timeout counts on. The clock is the
// monotonic one of base/clock.h: the decision time is real time, and a wall clock set back by
// the user must not give the favourite more of it. GUI thread.
class CInsuranceOfferClock
{
public:
    explicit CInsuranceOfferClock(const Poker::CInsuranceOffer& offer);

    const Poker::CInsuranceOffer& offer() const noexcept { return m_offer; }
    // Seconds left: timeout minus the time since the copy was made or the timeout replaced; may
    // be negative once the time ran out.
    double remainingSeconds() const;
    // A new timeout, counted from now.
    void updateTimeout(std::uint32_t seconds);
    // A copy of the offer whose timeout is the whole seconds left, never below 0.
    Poker::CInsuranceOffer offerWithRemainingTime() const;

private:
    Poker::CInsuranceOffer m_offer;
    std::int64_t m_startMs = 0;
};

// Table flag of the all-in-or-fold tables, which have odds of their own.
constexpr std::uint32_t kAllInOrFoldTable = 0x400;

// The odds of the configuration's table for the game type and all-in-or-fold flag: those of the
// largest listed outs count not above outsCount; -1 when none applies (also for outsCount 0 or
// below). The table is copied under the configuration's lock.
double insuranceOddsFor(const ::CMiniConfig& config, std::int32_t gameType, std::int32_t outsCount,
                        bool allInOrFold);
// The configuration's MaxUsedOuts for that many players in the hand; 0 when none is listed.
std::uint32_t maxUsedOutsFor(const ::CMiniConfig& config, std::uint32_t numPlayers);
// Whether the favourite must insure the whole turn premium again: a premium was paid on the turn,
// the players in the hand have a MaxUsedOuts, and the offer has more outs than that.
bool isAutoMandatory(const Poker::CInsuranceOffer& offer, std::uint32_t maxUsedOuts);
// The max button's premium: the mandatory premium over every out when auto-mandatory, else the
// largest premium. odds are those of the offer's outs count.
std::int64_t maxButtonAmount(const Poker::CInsuranceOffer& offer, double odds, bool autoMandatory);
// Whether the secure and max buttons may send a premium: odds missing (not above 0) or a negative
// amount send nothing, since a decision of 0 is a pass to the server.
bool isSendablePremium(double odds, std::int64_t amount);

// Outs as the panels show them: rank high to low, equal ranks by suit 3, 1, 2, 0.
void sortOuts(std::vector<std::int32_t>& outs);
// Seats by win chance, high to low (a chance that is no number counts as 0).
void sortSeatsByWin(std::vector<Poker::OfferSeat>& seats);

}  // namespace Poker::forms
