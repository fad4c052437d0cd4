/*
 * Pins the byte layout and text of CLobbyStatDetail: two single-byte letters, then three 32-bit
 * counts with the low byte first. The tests write a record, read it back and compare the printed
 * text, and check that input too short for the record marks the stream as failed.
 */
#include "protocol/records/lobby_stat_detail.h"

#include <gtest/gtest.h>

#include "tests/protocol/records/record_test_util.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_lobby_stat_detail_test
{

namespace
{

using Poker::CLobbyStatDetail;
using recordtest::bytesOf;
using recordtest::hex;
using recordtest::readAll;
using recordtest::str;

TEST(LobbyStatDetailTest, FourteenBytesAtEveryVersion)
{
    CLobbyStatDetail d;
    d.m_dt = 'C';
    d.m_mt = 'R';
    d.m_nTables = 0x01020304;
    d.m_nPlayers = 5;
    d.m_nCountries = 0xFFFFFFFFu;
    const auto expected = hex({'C', 'R', 4, 3, 2, 1, 5, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF});
    for (std::uint32_t version = 0; version <= 249; ++version)
        ASSERT_EQ(bytesOf(d, version), expected) << version;
    // The largest version number gives the same bytes too, so no field here depends on a version.
    EXPECT_EQ(bytesOf(d, 0xFFFFFFFFu), expected);

    CLobbyStatDetail back;
    readAll(back, expected, 185);
    EXPECT_EQ(str(back.toString(185)), str(d.toString(185)));
}

TEST(LobbyStatDetailTest, TextPrintsTheLettersAsNumbers)
{
    CLobbyStatDetail d;
    EXPECT_EQ(str(d.toString(248)), "CLobbyStatDetail( dt=0 mt=80 n_tables=0 n_players=0 n_countries=0 )");
    // A byte above 127 reads sign-extended and prints as a signed number.
    CLobbyStatDetail back;
    // 0xE9 is 233 and reads as 233 - 256 = -23, while 'P' stays 80.
    readAll(back, hex({0xE9, 'P', 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0}), 248);
    EXPECT_EQ(str(back.fieldsToString()), "dt=-23 mt=80 n_tables=1 n_players=2 n_countries=3");
}

TEST(LobbyStatDetailTest, ShortDataFailsTheStream)
{
    // Thirteen bytes leave the last count one byte short.
    const auto bytes = hex({'C', 'R', 4, 3, 2, 1, 5, 0, 0, 0, 0xFF, 0xFF, 0xFF});
    CLobbyStatDetail back;
    Poker::CInStream in(bytes.data(), bytes.size(), 248);
    back.read(in);
    EXPECT_TRUE(in.failed());
}

}  // namespace

}  // namespace zad_lobby_stat_detail_test
