/*
 * Moves an insurance offer to and from the wire and works out the amounts a player may or must
 * insure. There is no shared field walk here: write, read and size each spell out the layout, so a
 * change to one has to be made in the other two. The calculations check the odds, divide as
 * doubles, then pass the quotient to one rounding helper. Odds or results that cannot be used give
 * 0 and a warning instead of an exception.
 */
#include "protocol/records/insurance_offer.h"

#include <cmath>

#include "base/logging/logger.h"
#include "protocol/core/in_stream.h"
#include "protocol/core/out_stream.h"
#include "protocol/core/serializer.h"
#include "protocol/core/var_int_serializer.h"
#include "protocol/records/amount_math.h"
#include "protocol/records/cards_text.h"

namespace Poker
{

namespace
{

zad::base::logging::CLogger g_logger("Poker.Records.CInsuranceOffer");

// Odds and pot shares come from server settings; a quotient that is no amount is reported and
// taken as 0 instead of being converted (which would be undefined).
void reportNoAmount(const char* operation, double value)
{
    try
    {
        // The level is tested first so that the text is built only when warnings are logged.
        if (g_logger.level() <= zad::base::logging::kLevelWarn)
        {
            zad::base::CStringUtf8 text(128);
            text.append("CInsuranceOffer::");
            text.append(operation);
            text.append(": no amount for ");
            text += zad::base::CStringUtf8::fromDouble(value);
            text.append(", taken as 0");
            g_logger.log(zad::base::logging::kLevelWarn, text.c_str());
        }
    }
    catch (...)
    {
        // The amount stays 0 whether or not the line could be written.
    }
}

// The upper bound is exclusive because 2^63 is one more than the largest int64, while -2^63 is
// itself an int64 and passes.
bool isAmount(double value)
{
    // The int64 range, both ends as exact doubles.
    return std::isfinite(value) && value >= -9223372036854775808.0 && value < 9223372036854775808.0;
}

// Odds are used as a divisor, so zero, negative, infinite and NaN values are turned away before
// any division.
bool areOdds(double odds)
{
    return std::isfinite(odds) && odds > 0;
}

// The integral part (toward zero), plus 1 when asked and the fraction is above 0.1.
std::int64_t roundAmount(const char* operation, double value, bool roundUp)
{
    // Has to come before the cast below, which is undefined for a value outside the int64 range.
    if (!isAmount(value))
    {
        reportNoAmount(operation, value);
        return 0;
    }
    double integral = 0;
    const double fraction = std::modf(value, &integral);
    std::int64_t result = static_cast<std::int64_t>(integral);
    // With roundUp, 12.3 gives 13 but 12.05 stays 12. A negative value has a negative fraction, so
    // -3.7 gives -3 either way. The increment cannot overflow: doubles near the ends of the range
    // have no fraction.
    if (roundUp && fraction > 0.1)
        ++result;
    return result;
}

}  // namespace

void CInsuranceOffer::write(COutStream& out) const
{
    // Comes ahead of the first byte, so an exception from it leaves no partial offer in the
    // stream.
    offerwire::checkCounts("InsuranceOffer", m_outs, m_seats);
    // The cast keeps the low eight bits, so both indexes have to stay within 0 to 255 to arrive
    // unchanged.
    out.writeByte(static_cast<std::uint8_t>(m_favSeatIdx));
    out.writeByte(static_cast<std::uint8_t>(m_potIdx));
    CSerializer<long long>::instance().write(out, m_pot);
    CVarUIntMSBSerializer<unsigned int>::instance().write(out, m_timeout);
    CSerializer<long long>::instance().write(out, m_turn);
    CSerializer<long long>::instance().write(out, m_bet);
    CSerializer<double>::instance().write(out, m_maxPotPart);
    offerwire::writeOuts(out, m_outs);
    offerwire::writeSeats(out, m_seats);
}

void CInsuranceOffer::read(CInStream& in)
{
    std::uint8_t byte = 0;
    // The index is replaced only if a byte was really read.
    if (in.readByte(byte))
        m_favSeatIdx = byte;
    if (in.readByte(byte))
        m_potIdx = byte;
    // The serializer reads into a long long. The copy starts from the field's own value, so a read
    // that stores nothing leaves the field as it was; the timeout, turn and bet follow the same
    // pattern.
    long long amount = m_pot;
    CSerializer<long long>::instance().read(in, amount);
    m_pot = amount;
    unsigned int timeout = m_timeout;
    CVarUIntMSBSerializer<unsigned int>::instance().read(in, timeout);
    m_timeout = timeout;
    amount = m_turn;
    CSerializer<long long>::instance().read(in, amount);
    m_turn = amount;
    amount = m_bet;
    CSerializer<long long>::instance().read(in, amount);
    m_bet = amount;
    CSerializer<double>::instance().read(in, m_maxPotPart);
    // A stream that has failed by now leaves the outs and seats untouched; the test after the outs
    // does the same for the seats.
    if (in.failed())
        return;
    offerwire::readOuts(in, m_outs);
    if (in.failed())
        return;
    offerwire::readSeats(in, m_seats);
}

std::uint32_t CInsuranceOffer::size(std::uint32_t version) const
{
    const CSerializer<long long>& amount = CSerializer<long long>::instance();
    // Follows write term by term: 1 + 1 for the two index bytes, 8 for the double, and the
    // remaining terms from the serializers and list helpers.
    return 1 + 1 + amount.size(m_pot, version) + CVarUIntMSBSerializer<unsigned int>::instance().size(m_timeout, version) +
           amount.size(m_turn, version) + amount.size(m_bet, version) + 8 + offerwire::outsSize(m_outs) +
           offerwire::seatsSize(m_seats);
}

zad::base::CStringUtf8 CInsuranceOffer::toString(std::uint32_t) const
{
    zad::base::CStringUtf8 text(256);
    text.append("InsuranceOffer");
    text.append("( favSeatIdx=");
    text << m_favSeatIdx;
    text.append(", potIdx=");
    text << m_potIdx;
    text.append(", pot=");
    text << m_pot;
    text.append(", timeout=");
    text << m_timeout;
    text.append(", turn=");
    text << m_turn;
    text.append(", bet=");
    text << m_bet;
    text.append(", maxPotPart=");
    text += zad::base::CStringUtf8::fromDouble(m_maxPotPart);
    text.append(", outs=");
    text += cardTextsJoined(m_outs);
    text.append(", seats=[");
    offerwire::appendSeats(text, m_seats);
    text.append("]");
    return text;
}

// Takes the smaller of two limits: the pot divided by the odds, and the allowed share of the pot
// less the turn amount. With pot 1000, share 0.5 and turn 100, odds of 4 give min(250, 400) = 250,
// and odds of 2 give min(500, 400) = 400. The result is not clamped at zero: a turn of 600 gives
// -100.
std::int64_t CInsuranceOffer::maxInsuranceAmount(double odds) const
{
    if (!areOdds(odds))
    {
        reportNoAmount("maxInsuranceAmount", odds);
        return 0;
    }
    const double byOdds = static_cast<double>(m_pot) / odds;
    const double byShare = m_maxPotPart * static_cast<double>(m_pot) - static_cast<double>(m_turn);
    return roundAmount("maxInsuranceAmount", byShare < byOdds ? byShare : byOdds, true);
}

std::int64_t CInsuranceOffer::mandatoryInsuranceAmount(bool allOutsChosen, double odds, double otherOdds) const
{
    // The other odds matter only when some outs are left out, so with all outs chosen any value
    // may be passed for them.
    if (!areOdds(odds) || (!allOutsChosen && !areOdds(otherOdds)))
    {
        // Reports whichever of the two odds failed, the first one if both did.
        reportNoAmount("mandatoryInsuranceAmount", areOdds(odds) ? otherOdds : odds);
        return 0;
    }
    const double turn = static_cast<double>(m_turn);
    // For turn 300 and odds 3, choosing all outs gives 300 / 3 = 100. With other odds of 2 the
    // amount is 3 * 300 / 3 / 2 = 150, as the factor (otherOdds + 1) / otherOdds raises it.
    const double value = allOutsChosen ? turn / odds : (otherOdds + 1) * turn / odds / otherOdds;
    return roundAmount("mandatoryInsuranceAmount", value, true);
}

std::int64_t CInsuranceOffer::betCoverAmount(double odds) const
{
    if (!areOdds(odds))
    {
        reportNoAmount("betCoverAmount", odds);
        return 0;
    }
    // A bet of 100 at odds 3 is 33.33, which rounds up to 34.
    return roundAmount("betCoverAmount", static_cast<double>(m_bet) / odds, true);
}

std::int64_t CInsuranceOffer::coverAmount(bool allOutsChosen, std::int64_t amount, double odds) const
{
    // Answered before the odds are looked at, so unusable odds cause no warning in this case.
    if (allOutsChosen)
        return 0;
    if (!areOdds(odds))
    {
        reportNoAmount("coverAmount", odds);
        return 0;
    }
    // The sum is taken in integers first; at the ends of the range it stops there.
    const std::int64_t sum = saturatingAdd(m_turn, amount);
    // Turn 200 plus amount 50 at odds 4 is 62.5, which rounds up to 63.
    return roundAmount("coverAmount", static_cast<double>(sum) / odds, true);
}

// Gives callers the same rounding and range check as the amounts above, with rounding up left to
// them; it uses no field of the offer.
std::int64_t CInsuranceOffer::roundInsuranceAmount(double value, bool roundUp)
{
    return roundAmount("roundInsuranceAmount", value, roundUp);
}

}  // namespace Poker
