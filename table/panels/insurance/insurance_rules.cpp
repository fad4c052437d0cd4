/*
 * Holds the arithmetic behind the insurance panels: a countdown kept as a start instant plus a
 * timeout, lookups of odds and limits in the configuration, and the display orders of outs and
 * seats. The free functions work on their arguments alone; the clock is what keeps state, its copy
 * of the offer and the start instant. Results feed one another: the outs limit goes into the
 * auto-mandatory test, whose answer, together with the odds, picks the max button's premium.
 */
#include "table/panels/insurance/insurance_rules.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/clock.h"
#include "config/insurance_odds.h"
#include "config/insurance_players_config.h"
#include "config/mini_config.h"
#include "config/mini_config_values.h"
#include "protocol/records/offer_seat.h"

namespace Poker::forms
{

CInsuranceOfferClock::CInsuranceOfferClock(const Poker::CInsuranceOffer& offer)
    : m_offer(offer), m_startMs(zad::base::clock::monotonicMs())
{
}

double CInsuranceOfferClock::remainingSeconds() const
{
    const std::int64_t elapsedMs = zad::base::clock::monotonicMs() - m_startMs;
    return static_cast<double>(m_offer.m_timeout) - static_cast<double>(elapsedMs) / 1000.0;
}

void CInsuranceOfferClock::updateTimeout(std::uint32_t seconds)
{
    // Start and timeout change together; with the old start, time already spent would be deducted
    // from the new timeout.
    m_startMs = zad::base::clock::monotonicMs();
    m_offer.m_timeout = seconds;
}

Poker::CInsuranceOffer CInsuranceOfferClock::offerWithRemainingTime() const
{
    Poker::CInsuranceOffer copy = m_offer;
    // The cast drops the fraction: a timeout of 15 after 4200 ms leaves 10.8, reported as 10. The
    // sign is tested first because casting a negative double to unsigned is undefined.
    const double remaining = remainingSeconds();
    // Never more than the timeout it started from, never below 0.
    copy.m_timeout = remaining > 0.0 ? std::min(m_offer.m_timeout, static_cast<std::uint32_t>(remaining)) : 0;
    return copy;
}

double insuranceOddsFor(const ::CMiniConfig& config, std::int32_t gameType, std::int32_t outsCount,
                        bool allInOrFold)
{
    // Tested before the cast below, which would turn -1 into a huge count.
    if (outsCount <= 0)
        return -1.0;
    const Poker::CInsuranceOdds odds = config.get(&::CMiniConfigValues::insuranceOdds);
    return odds.oddsFor(gameType, static_cast<std::uint32_t>(outsCount), allInOrFold);
}

std::uint32_t maxUsedOutsFor(const ::CMiniConfig& config, std::uint32_t numPlayers)
{
    const Poker::CInsurancePlayersConfig players = config.get(&::CMiniConfigValues::insurancePlayers);
    return players.maxUsedOuts(numPlayers);
}

bool isAutoMandatory(const Poker::CInsuranceOffer& offer, std::uint32_t maxUsedOuts)
{
    // A limit of 0 means none is listed. With limit 8, 9 outs pass the test and 8 do not.
    return offer.m_turn > 0 && maxUsedOuts != 0 && offer.m_outs.size() > maxUsedOuts;
}

std::int64_t maxButtonAmount(const Poker::CInsuranceOffer& offer, double odds, bool autoMandatory)
{
    return autoMandatory ? offer.mandatoryInsuranceAmount(true, odds, -1.0) : offer.maxInsuranceAmount(odds);
}

bool isSendablePremium(double odds, std::int64_t amount)
{
    return std::isfinite(odds) && odds > 0.0 && amount >= 0;
}

namespace
{

// Suits 3, 1, 2, 0 in this order.
int suitPlace(std::int32_t suit)
{
    switch (suit)
    {
        case 3: return 0;
        case 1: return 1;
        case 2: return 2;
        default: return 3;
    }
}

// A code outside the deck (a face-down card) sorts last.
std::int32_t rankOf(std::int32_t code) { return code >= 0 && code < 52 ? code / 4 : -1; }

// A NaN compares false with everything, which would break the ordering stable_sort relies on.
float winOf(const Poker::OfferSeat& seat) { return std::isfinite(seat.win) ? seat.win : 0.0f; }

}  // namespace

void sortOuts(std::vector<std::int32_t>& outs)
{
    // Codes 0, 48, 50, 51 come out as 51, 50, 48, 0.
    std::stable_sort(outs.begin(), outs.end(), [](std::int32_t a, std::int32_t b) {
        const std::int32_t ra = rankOf(a);
        const std::int32_t rb = rankOf(b);
        if (ra != rb)
            return ra > rb;
        // Codes outside the deck count as equal and keep their incoming order.
        if (ra < 0)
            return false;
        return suitPlace(a % 4) < suitPlace(b % 4);
    });
}

void sortSeatsByWin(std::vector<Poker::OfferSeat>& seats)
{
    std::stable_sort(seats.begin(), seats.end(),
                     [](const Poker::OfferSeat& a, const Poker::OfferSeat& b) { return winOf(a) > winOf(b); });
}

}  // namespace Poker::forms
