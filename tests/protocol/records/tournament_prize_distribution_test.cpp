/*
 * Checks the wire size, text form and short-data handling of one prize distribution row. The tests
 * share fullRow(), whose fields all differ from their defaults, and measure later versions against
 * its size at version 236. Two trailing flags join the row at 237 and 242, so reading older data
 * must also reset them.
 */
#include "protocol/records/tournament_prize_distribution.h"

#include <gtest/gtest.h>

#include "tests/protocol/records/record_test_util.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_tournament_prize_distribution_test
{

namespace
{

using Poker::CTournamentPrizeDistribution;
using recordtest::bytesOf;
using recordtest::readAll;
using recordtest::str;

// A non-default value in each field makes a lost or swapped one visible. The negative second prize
// checks the sign, and round 200 is large enough to need two varu bytes.
CTournamentPrizeDistribution fullRow()
{
    CTournamentPrizeDistribution d;
    d.m_placeFrom = 4;
    d.m_placeTo = 9;
    d.m_mainPrizeAmount = 150000;
    d.m_mainPrizePercent = "2.5";
    d.m_secondPrizeAmount = -3;
    d.m_secondPrizePercent = "0.1";
    d.m_satteliteTicket = true;
    d.m_specialPrize = true;
    d.m_payed = true;
    d.m_fiftyFiftyPrizePer100Chips = 7;
    d.m_shootoutRound = 200;
    d.m_secondPrizeHasToken = true;
    d.m_tokenPrize = true;
    return d;
}

TEST(TournamentPrizeDistributionTest, GrowsAByteAt237AndAnotherAt242)
{
    const CTournamentPrizeDistribution d = fullRow();
    // Size before either token flag is sent. The cases below state only the bytes added to it.
    const std::size_t base = bytesOf(d, 236).size();
    // The varu shootoutRound (200) ends the row at 236.
    EXPECT_EQ(bytesOf(d, 236)[base - 2], 0xC8);
    // 200 is 72 plus 1 * 128, so the low seven bits go out as 0xC8 with the continuation bit set,
    // followed by 0x01. Finding them last proves that no flag follows at 236.
    EXPECT_EQ(bytesOf(d, 236)[base - 1], 0x01);
    const struct
    {
        std::uint32_t version;
        std::size_t extra;
        bool hasToken;
        bool tokenPrize;
    } cases[] = {{185, 0, false, false}, {236, 0, false, false}, {237, 1, true, false},
                 {241, 1, true, false},  {242, 2, true, true},   {248, 2, true, true}};
    for (const auto& c : cases)
    {
        const auto bytes = bytesOf(d, c.version);
        EXPECT_EQ(bytes.size(), base + c.extra) << c.version;
        CTournamentPrizeDistribution back;
        // Both flags start as true so that an older version has to clear them. Starting from
        // false, the test would pass even if the reader never touched them.
        back.m_secondPrizeHasToken = true;
        back.m_tokenPrize = true;
        readAll(back, bytes, c.version);
        EXPECT_EQ(back.m_secondPrizeHasToken, c.hasToken) << c.version;
        EXPECT_EQ(back.m_tokenPrize, c.tokenPrize) << c.version;
        EXPECT_EQ(back.m_shootoutRound, 200u);
        EXPECT_EQ(back.m_mainPrizeAmount, 150000);
        // Fields ahead of the new flags must read the same in each version, sign included.
        EXPECT_EQ(back.m_secondPrizeAmount, -3);
    }
}

TEST(TournamentPrizeDistributionTest, Text)
{
    EXPECT_EQ(str(CTournamentPrizeDistribution().toString(248)),
              "CTournamentPrizeDistribution( placeFrom=0 placeTo=0 mainPrizeAmount=0 mainPrizePercent= "
              "secondPrizeAmount=0 secondPrizePercent= satteliteTicket=0 specialPrize=0 payed=0 "
              "fiftyFiftyPrizePer100Chips=0 shootoutRound=0 secondPrizeHasToken=0 tokenPrize=0 )");
    // The version does not filter the text: at 236 both token flags print as 1 although the wire
    // does not carry them yet.
    EXPECT_EQ(str(fullRow().toString(236)),
              "CTournamentPrizeDistribution( placeFrom=4 placeTo=9 mainPrizeAmount=150000 mainPrizePercent=2.5 "
              "secondPrizeAmount=-3 secondPrizePercent=0.1 satteliteTicket=1 specialPrize=1 payed=1 "
              "fiftyFiftyPrizePer100Chips=7 shootoutRound=200 secondPrizeHasToken=1 tokenPrize=1 )");
}

TEST(TournamentPrizeDistributionTest, ShortDataFailsTheStream)
{
    const auto bytes = bytesOf(fullRow(), 248);
    // Covers each cut from empty input to one byte short of the full row, including the loss of
    // just the last flag.
    for (std::size_t length = 0; length < bytes.size(); ++length)
    {
        CTournamentPrizeDistribution back;
        Poker::CInStream in(bytes.data(), length, 248);
        back.read(in);
        EXPECT_TRUE(in.failed()) << length;
    }
}

}  // namespace

}  // namespace zad_tournament_prize_distribution_test
