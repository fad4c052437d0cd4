/*
 * Checks the arithmetic and ordering behind the insurance panels without opening a window.
 * loadConfig supplies small odds and player tables, and offer builds an offer from the numbers
 * that matter. The amounts test chains the rules as a panel needs them: whether the insurance is
 * forced, then the largest premium, then whether that premium may be sent. The last test runs the
 * offer's countdown on a manual clock.
 */
#include "table/panels/insurance/insurance_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "base/xml/xml_document.h"
#include "config/core/value_text_converters.h"
#include "config/mini_config.h"
#include "protocol/records/offer_seat.h"
#include "tests/support/manual_clock.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_insurance_rules_test
{

namespace
{

using Poker::CInsuranceOffer;
using Poker::forms::CInsuranceOfferClock;

// Hold'em odds for 4 and 6 outs; MaxUsedOuts 4 for two players, none listed for three.
void loadConfig(::CMiniConfig& config)
{
    // The list marked allin-or-fold is separate from the plain hold'em list and starts at 1 out,
    // so a mix-up of the two shows at once in the look-up.
    const char* text =
        R"(<mini-config><custom-options/><rate-table/>)"
        R"(<insurance-odds><odds game-type="gt.holdem"><item outs="4" odds="8"/><item outs="6" odds="4"/></odds>)"
        R"(<odds game-type="gt.holdem" allin-or-fold="true"><item outs="1" odds="2"/></odds></insurance-odds>)"
        R"(<insurance-players><players num="2"><property-uint name="MaxUsedOuts" value="4"/></players>)"
        R"(<players num="3"><property-uint name="MaxUsedOuts" value="0"/></players></insurance-players>)"
        R"(</mini-config>)";
    initValueTextConverters();
    zad::base::xml::CXmlDocument document;
    document.parse(zad::base::CStringUtf8(text));
    config.load(document.root());
}

CInsuranceOffer offer(std::int64_t pot, std::int64_t bet, std::int64_t turn, double maxPotPart, std::size_t outs)
{
    CInsuranceOffer o;
    o.m_pot = pot;
    o.m_bet = bet;
    o.m_turn = turn;
    o.m_maxPotPart = maxPotPart;
    // The outs are just 0, 1, 2 and so on, since the amounts depend on their number and not on the
    // cards.
    for (std::size_t i = 0; i < outs; ++i) o.m_outs.push_back(static_cast<std::int32_t>(i));
    return o;
}

// The look-up takes the entry with the most outs that does not exceed the number asked for. So 5
// outs get the 8.0 listed for 4, 20 outs get the 4.0 listed for 6, and 3 outs lie below the list
// and get -1.
TEST(InsuranceRules, OddsLookUp)
{
    ::CMiniConfig config;
    loadConfig(config);
    struct Case
    {
        std::int32_t outs;
        bool allInOrFold;
        double odds;
    } cases[] = {{0, false, -1.0}, {-3, false, -1.0}, {3, false, -1.0}, {4, false, 8.0}, {5, false, 8.0},
                 {7, false, 4.0},  {20, false, 4.0}, {1, true, 2.0},    {9, true, 2.0}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(Poker::forms::insuranceOddsFor(config, 'H', c.outs, c.allInOrFold), c.odds)
            << c.outs << " " << c.allInOrFold;
    // A game type without a list of its own also gets -1 and does not borrow the hold'em odds.
    EXPECT_DOUBLE_EQ(Poker::forms::insuranceOddsFor(config, 'O', 6, false), -1.0);
    EXPECT_EQ(Poker::forms::maxUsedOutsFor(config, 2), 4u);
    EXPECT_EQ(Poker::forms::maxUsedOutsFor(config, 3), 0u);
    // Five players have no entry at all, and the answer is the same 0 as for a listed 0. Callers
    // read 0 as no limit.
    EXPECT_EQ(Poker::forms::maxUsedOutsFor(config, 5), 0u);
}

TEST(InsuranceRules, AmountsOfTheButtons)
{
    // With the flag set, a fraction of 0.0625 is dropped while 0.125 already lifts the amount to
    // the next whole number. Small noise from a division therefore does not cost an extra unit.
    EXPECT_EQ(CInsuranceOffer::roundInsuranceAmount(12.0625, true), 12);
    EXPECT_EQ(CInsuranceOffer::roundInsuranceAmount(12.125, true), 13);
    EXPECT_EQ(CInsuranceOffer::roundInsuranceAmount(12.9, false), 12);
    // The same tolerance applies below one: 0.1 becomes 0 and is not raised to a smallest premium
    // of 1.
    EXPECT_EQ(CInsuranceOffer::roundInsuranceAmount(0.1, true), 0);

    struct Case
    {
        const char* name;
        std::int64_t turn;
        std::size_t outs;
        std::uint32_t maxUsedOuts;
        double odds;
        bool autoMandatory;
        std::int64_t maxButton;
        std::int64_t secure;
        bool sendable;
    } cases[] = {
        // pot 1000, bet 300; at most half the pot is insured
        {"turn 0: the largest premium", 0, 8, 4, 4.0, false, 250, 75, true},
        {"turn 300 below the max outs", 300, 4, 4, 4.0, false, 200, 75, true},
        {"turn 300 with more outs: mandatory", 300, 5, 4, 4.0, true, 75, 75, true},
        {"MaxUsedOuts 0 is never mandatory", 300, 9, 0, 4.0, false, 200, 75, true},
        {"odds missing", 0, 8, 4, -1.0, false, 0, 0, false},
        {"odds 0", 300, 8, 4, 0.0, true, 0, 0, false},
        {"odds that are no number", 0, 8, 4, std::nan(""), false, 0, 0, false},
    };
    // The forced flag is worked out first because it changes the maximum. With turn 300 and odds
    // 4, four outs allow up to 200, while a fifth out forces exactly 300 / 4 = 75.
    for (const Case& c : cases)
    {
        const CInsuranceOffer o = offer(1000, 300, c.turn, 0.5, c.outs);
        const bool autoMandatory = Poker::forms::isAutoMandatory(o, c.maxUsedOuts);
        EXPECT_EQ(autoMandatory, c.autoMandatory) << c.name;
        const std::int64_t max = Poker::forms::maxButtonAmount(o, c.odds, autoMandatory);
        EXPECT_EQ(max, c.maxButton) << c.name;
        EXPECT_EQ(o.betCoverAmount(c.odds), c.secure) << c.name;
        // The odds are checked as well as the amount, so missing, zero or not-a-number odds block
        // the request, and the premium shown for them is 0.
        EXPECT_EQ(Poker::forms::isSendablePremium(c.odds, max), c.sendable) << c.name;
    }
    EXPECT_FALSE(Poker::forms::isSendablePremium(4.0, -1));
    // turn 0 makes the mandatory premium 0 for any odds.
    EXPECT_EQ(offer(1000, 300, 0, 0.5, 8).mandatoryInsuranceAmount(true, 4.0, -1.0), 0);
    EXPECT_EQ(offer(1000, 300, 0, 0.5, 8).mandatoryInsuranceAmount(false, 4.0, 2.0), 0);
    // Sub-insurance: 0 over every out, else (turn + amount) / rest odds rounded up.
    EXPECT_EQ(offer(1000, 300, 300, 0.5, 8).coverAmount(true, 100, 2.0), 0);
    EXPECT_EQ(offer(1000, 300, 300, 0.5, 8).coverAmount(false, 101, 2.0), 201);
    EXPECT_EQ(offer(1000, 300, 0, 0.5, 8).coverAmount(false, 100, 3.0), 34);
}

TEST(InsuranceRules, OrdersOfOutsAndSeats)
{
    // Codes rank x 4 + suit: 2c=0 (rank 0 suit 0), Ad=50 (rank 12 suit 2), As=51, Ah=49, Ac=48.
    std::vector<std::int32_t> outs = {0, 48, 50, 49, 51, 21, 23, 20, 22};
    // Ranks go from high to low, and within a rank the suits go 3, 1, 2, 0. That is why 49 stands
    // before 50 although its code is smaller.
    Poker::forms::sortOuts(outs);
    EXPECT_EQ(outs, (std::vector<std::int32_t>{51, 49, 50, 48, 23, 21, 22, 20, 0}));

    // Seats go by falling win chance, and the one whose chance is not a number goes last. That
    // case needs its own rule, because every comparison with such a value is false and would leave
    // the sort without a valid order.
    std::vector<Poker::OfferSeat> seats = {{1, 0.1f, 3}, {2, 0.7f, 0}, {3, std::nanf(""), 1}, {4, 0.2f, 5}};
    Poker::forms::sortSeatsByWin(seats);
    std::vector<std::uint32_t> order;
    for (const Poker::OfferSeat& s : seats) order.push_back(s.idx);
    EXPECT_EQ(order, (std::vector<std::uint32_t>{2, 4, 1, 3}));
}

TEST(InsuranceRules, OfferClockCountsRealTime)
{
    // The clock is replaced before the offer clock is made, so that its start and all later
    // readings come from the same source.
    zad::test::ManualClock clock;
    CInsuranceOffer o = offer(1000, 300, 0, 0.5, 2);
    o.m_timeout = 10;
    CInsuranceOfferClock copy(o);
    EXPECT_DOUBLE_EQ(copy.remainingSeconds(), 10.0);
    clock.advance(2500);
    EXPECT_DOUBLE_EQ(copy.remainingSeconds(), 7.5);
    // The whole seconds are cut down, 7.5 to 7, so a handed-on offer does not promise more time
    // than is left.
    EXPECT_EQ(copy.offerWithRemainingTime().m_timeout, 7u);
    EXPECT_EQ(copy.offerWithRemainingTime().m_pot, 1000);
    // A wall clock set back does not give more time.
    clock.setUtcSeconds(0);
    EXPECT_EQ(copy.offerWithRemainingTime().m_timeout, 7u);
    clock.advance(9000);
    // 11.5 seconds have passed by now. The plain reading may go below zero, but m_timeout is
    // unsigned and must be held at 0, or it would wrap to a huge number.
    EXPECT_LT(copy.remainingSeconds(), 0.0);
    EXPECT_EQ(copy.offerWithRemainingTime().m_timeout, 0u);
    // The new time counts from this call, so the overrun of the old offer is not taken off: one
    // second later 19 are left.
    copy.updateTimeout(20);
    EXPECT_EQ(copy.offer().m_timeout, 20u);
    clock.advance(1000);
    EXPECT_EQ(copy.offerWithRemainingTime().m_timeout, 19u);
}

}  // namespace

}  // namespace zad_insurance_rules_test
