/*
 * Checks the bytes and the text of a small record made of an id and a name, both empty and filled.
 */
#include "protocol/records/tournament_prize_scheme.h"

#include <gtest/gtest.h>

#include "tests/protocol/records/record_test_util.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_tournament_prize_scheme_test
{

namespace
{

using Poker::CTournamentPrizeScheme;
using recordtest::bytesOf;
using recordtest::hex;
using recordtest::readAll;
using recordtest::str;

TEST(TournamentPrizeSchemeTest, WireAndText)
{
    // Four bytes of id and a two-byte name length, all zero; an empty name adds nothing more.
    EXPECT_EQ(bytesOf(CTournamentPrizeScheme(), 248), hex({0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(str(CTournamentPrizeScheme().toString(0)), "CTournamentPrizeScheme( id=0 name= )");

    CTournamentPrizeScheme scheme;
    scheme.m_id = 3;
    scheme.m_name = "Top 3";
    // The length 5 is stored low byte first and no terminator follows the characters.
    EXPECT_EQ(bytesOf(scheme, 0), hex({3, 0, 0, 0, 5, 0, 'T', 'o', 'p', ' ', '3'}));
    CTournamentPrizeScheme back;
    readAll(back, bytesOf(scheme, 0), 0);
    EXPECT_EQ(back.m_id, 3u);
    EXPECT_EQ(str(back.toString(0)), "CTournamentPrizeScheme( id=3 name=Top 3 )");
}

}  // namespace

}  // namespace zad_tournament_prize_scheme_test
