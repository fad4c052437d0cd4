#include "protocol/records/hand_history_rec.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "base/exception.h"
#include "protocol/records/money_format.h"
#include "config/core/value_text_converters.h"
#include "protocol/records/trans_history_rec.h"
#include "tests/protocol/records/record_test_util.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_hand_history_rec_test
{

namespace
{

using Poker::CHandHistoryRec;
using Poker::CTransHistoryRec;
using recordtest::Bytes;
using recordtest::bytesOf;
using recordtest::hex;
using recordtest::readAll;
using recordtest::str;

class HandHistoryRecTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { initValueTextConverters(); }
};

CHandHistoryRec fullRow()
{
    CHandHistoryRec r;
    r.m_gameId = 0xA1B2C3D4u;
    r.m_tableId = 77;
    r.m_tableName = "Table \xC3\xA9t\xC3\xA9";
    r.m_gameEnd = "2024-06-01 18:05:00";
    r.m_result = "+250";
    r.m_gameStart = "2024-06-01 18:00:00";
    r.m_playerPot = 125;
    r.m_tablePot = 5000000000LL;
    r.m_replayReady = true;
    r.m_tableCards.assign({51, 34, 0, -1, 12});
    r.m_handCards.assign({48, 49});
    r.m_tournamentId = 9;
    r.m_gameType = 'H';
    r.m_potType = 'U';
    r.m_moneyType = 'R';
    r.m_blinds = {10, 20};
    r.m_tableFlags = 0x80000001u;
    r.m_winners = {"A", "B"};
    return r;
}

void expectSame(const CHandHistoryRec& a, const CHandHistoryRec& b)
{
    EXPECT_EQ(a.m_gameId, b.m_gameId);
    EXPECT_EQ(a.m_tableId, b.m_tableId);
    EXPECT_EQ(str(a.m_tableName), str(b.m_tableName));
    EXPECT_EQ(str(a.m_gameEnd), str(b.m_gameEnd));
    EXPECT_EQ(str(a.m_result), str(b.m_result));
    EXPECT_EQ(str(a.m_gameStart), str(b.m_gameStart));
    EXPECT_EQ(a.m_playerPot, b.m_playerPot);
    EXPECT_EQ(a.m_tablePot, b.m_tablePot);
    EXPECT_EQ(a.m_replayReady, b.m_replayReady);
    EXPECT_EQ(a.m_tableCards.cards(), b.m_tableCards.cards());
    EXPECT_EQ(a.m_handCards.cards(), b.m_handCards.cards());
    EXPECT_EQ(a.m_tournamentId, b.m_tournamentId);
    EXPECT_EQ(a.m_gameType, b.m_gameType);
    EXPECT_EQ(a.m_potType, b.m_potType);
    EXPECT_EQ(a.m_moneyType, b.m_moneyType);
    EXPECT_EQ(a.m_blinds, b.m_blinds);
    EXPECT_EQ(a.m_tableFlags, b.m_tableFlags);
    ASSERT_EQ(a.m_winners.size(), b.m_winners.size());
    for (std::size_t i = 0; i < a.m_winners.size(); ++i) EXPECT_EQ(str(a.m_winners[i]), str(b.m_winners[i]));
}

TEST_F(HandHistoryRecTest, DefaultRowSizeFollowsTheVersionGates)
{
    const struct
    {
        std::uint32_t version;
        std::size_t bytes;
    } cases[] = {{0, 30}, {231, 30}, {232, 31}, {234, 31}, {235, 35}, {248, 35}};
    const CHandHistoryRec row;
    for (const auto& c : cases)
    {
        EXPECT_EQ(bytesOf(row, c.version).size(), c.bytes) << "version " << c.version;
        EXPECT_EQ(row.size(c.version), c.bytes) << "version " << c.version;
    }
}

TEST_F(HandHistoryRecTest, RoundTripsAroundBothGates)
{
    const struct
    {
        std::uint32_t version;
        std::int64_t tablePot;
        std::uint32_t tableFlags;
    } cases[] = {
        {231, 0, 0}, {232, 5000000000LL, 0}, {234, 5000000000LL, 0}, {235, 5000000000LL, 0x80000001u}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.version);
        CHandHistoryRec expected = fullRow();
        expected.m_tablePot = c.tablePot;
        expected.m_tableFlags = c.tableFlags;
        // The target starts away from every value: a gated field the peer does not send is 0.
        CHandHistoryRec back;
        back.m_tablePot = 99;
        back.m_tableFlags = 99;
        back.m_winners = {"old"};
        back.m_tableCards.assign({1, 2, 3, 4, 5, 6, 7});
        readAll(back, bytesOf(fullRow(), c.version), c.version);
        expectSame(back, expected);
    }
}

TEST_F(HandHistoryRecTest, WireLayoutOfAFilledRowAt235)
{
    const Bytes bytes = bytesOf(fullRow(), 235);
    const std::string name = "Table \xC3\xA9t\xC3\xA9";
    // Skip the fixed-width head and the four strings, then check the rest byte by byte.
    const std::size_t head = 4 + 4 + (2 + name.size()) + (2 + 19) + (2 + 4) + (2 + 19);
    ASSERT_GT(bytes.size(), head);
    const Bytes tail(bytes.begin() + head, bytes.end());
    // playerPot 125 = 0b11_11101: low five bits 29, code 1, shifted magnitude 3 -> 5D 03 00.
    EXPECT_EQ(tail[0], 0x5D);
    EXPECT_EQ(tail[1], 0x03);
    EXPECT_EQ(tail[2], 0x00);
    const Bytes rest(tail.begin() + 3 + 5, tail.end());                // tablePot takes 5 bytes
    EXPECT_EQ(rest, hex({0x01,                                         // replayReady
                         0x05, 51,   34,   0,    0xFF, 12,             // tableCards
                         0x02, 48,   49,                               // handCards
                         9,    0,    0,    0,                          // tournamentId
                         'H',  'U',  'R',                              // letters
                         10,   20,                                     // blinds
                         0x01, 0,    0,    0x80,                       // tableFlags
                         0x02, 0x01, 0x00, 0x41, 0x01, 0x00, 0x42}));  // winners A, B
}

TEST_F(HandHistoryRecTest, TextForms)
{
    const CHandHistoryRec row;
    const std::string head =
        "CHandHistoryRec( gameId=0, tableId=0, tournamentId=0, tableName=, gameStart=, gameEnd=, "
        "playerPot=0, "
        "tablePot=0, tableCards={}, handCards={}, replayReady=false, result=, gameType=default, "
        "potType=pt.none, "
        "moneyType=95, blinds=0/0";
    EXPECT_EQ(str(row.toString(234)), head + ", winners=[])");
    EXPECT_EQ(str(row.toString(231)), head + ", winners=[])");
    EXPECT_EQ(str(row.toString(235)), head + ", tableFlags=0, winners=[])");

    const CHandHistoryRec full = fullRow();
    EXPECT_EQ(
        str(full.toString(235)),
        "CHandHistoryRec( gameId=2712847316, tableId=77, tournamentId=9, tableName=Table \xC3\xA9t\xC3\xA9, "
        "gameStart=2024-06-01 18:00:00, gameEnd=2024-06-01 18:05:00, playerPot=125, tablePot=5000000000, "
        "tableCards={As 10h 2c ## 5c}, handCards={Ac Ad}, replayReady=true, result=+250, gameType=gt.holdem, "
        "potType=pt.unlimited, moneyType=82, blinds=10/20, tableFlags=2147483649, winners=[A,B])");
    // tablePot prints below its version too.
    EXPECT_NE(str(full.toString(231)).find("tablePot=5000000000"), std::string::npos);
}

TEST_F(HandHistoryRecTest, CardSetLimits)
{
    CHandHistoryRec row;
    std::vector<std::int32_t> cards(255, 7);
    row.m_handCards.assign(cards);
    const Bytes bytes = bytesOf(row, 248);
    // handCards follows the replay flag and the empty tableCards.
    const std::size_t at = 4 + 4 + 8 + 1 + 1 + 1 + 1;
    EXPECT_EQ(bytes[at], 0xFF);
    EXPECT_EQ(bytes[at + 1], 7);
    EXPECT_EQ(bytes.size(), 35u + 255u);

    cards.push_back(7);
    row.m_tableCards.assign(cards);
    Bytes buffer(1024);
    Poker::COutStream out(buffer.data(), buffer.size(), 248);
    try
    {
        row.write(out);
        FAIL() << "a 256-card set was written";
    }
    catch (const zad::base::ELogicError& e)
    {
        EXPECT_STREQ(e.what(), "vector size too long");
    }
    // The fields before the set are in the stream, its count is not.
    EXPECT_EQ(out.bytesWritten(), 4u + 4u + 8u + 1u + 1u + 1u);
}

// A winner count far beyond the data ends at the first name that is not there.
TEST_F(HandHistoryRecTest, HugeWinnerCountStopsAtTheData)
{
    Bytes bytes = bytesOf(CHandHistoryRec(), 248);
    bytes.pop_back();
    for (std::uint8_t b : {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}) bytes.push_back(b);  // 4,294,967,295
    bytes.insert(bytes.end(), {0x01, 0x00, 'Z'});
    CHandHistoryRec row;
    Poker::CInStream in(bytes.data(), bytes.size(), 248);
    const auto start = std::chrono::steady_clock::now();
    row.read(in);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_TRUE(in.failed());
    ASSERT_EQ(row.m_winners.size(), 1u);
    EXPECT_EQ(str(row.m_winners[0]), "Z");
}

// The winner count is base-128, low group first: 0 is one byte, 200 two (C8 01). A count whose
// groups run past five bytes or beyond 32 bits fails the read with the winners read so far.
TEST_F(HandHistoryRecTest, WinnerCountForms)
{
    CHandHistoryRec none;
    const Bytes empty = bytesOf(none, 248);
    EXPECT_EQ(empty.back(), 0x00);

    CHandHistoryRec many;
    many.m_winners.assign(200, "w");
    const Bytes bytes = bytesOf(many, 248);
    ASSERT_EQ(bytes.size(), empty.size() + 1 + 200 * 3);  // each name: its 2-byte length and "w"
    EXPECT_EQ(bytes[empty.size() - 1], 0xC8);
    EXPECT_EQ(bytes[empty.size()], 0x01);
    CHandHistoryRec back;
    readAll(back, bytes, 248);
    EXPECT_EQ(back.m_winners.size(), 200u);

    const struct
    {
        std::vector<std::uint8_t> count;
        const char* what;
    } bad[] = {
        {{0x80, 0x80, 0x80, 0x80, 0x80, 0x01}, "six bytes"},
        {{0x80, 0x80, 0x80, 0x80, 0x10}, "above 32 bits"},
        {{0x80, 0x80, 0x80, 0x80, 0x08}, "2^31"},
        {{0x80}, "cut short"},
    };
    for (const auto& b : bad)
    {
        Bytes wire = empty;
        wire.pop_back();
        wire.insert(wire.end(), b.count.begin(), b.count.end());
        wire.insert(wire.end(), {0x01, 0x00, 'Z'});
        CHandHistoryRec row;
        row.m_winners = {"old"};
        Poker::CInStream in(wire.data(), wire.size(), 248);
        row.read(in);
        EXPECT_TRUE(in.failed()) << b.what;
        EXPECT_LE(row.m_winners.size(), 1u) << b.what;
    }
}

// A card code of -1 travels as FF and comes back as -1.
TEST_F(HandHistoryRecTest, UnknownCardIsByteFF)
{
    CHandHistoryRec row;
    row.m_tableCards.assign({-1, 0, 55});
    const Bytes bytes = bytesOf(row, 248);
    const std::size_t at = 4 + 4 + 8 + 1 + 1 + 1;  // ids, four empty texts, playerPot, tablePot, replayReady
    ASSERT_GT(bytes.size(), at + 3);
    EXPECT_EQ(bytes[at], 3);
    EXPECT_EQ(bytes[at + 1], 0xFF);
    EXPECT_EQ(bytes[at + 2], 0x00);
    EXPECT_EQ(bytes[at + 3], 55);
    CHandHistoryRec back;
    readAll(back, bytes, 248);
    EXPECT_EQ(back.m_tableCards.cards(), (std::vector<std::int32_t>{-1, 0, 55}));
}

TEST_F(HandHistoryRecTest, TransactionRowWireAndText)
{
    const CTransHistoryRec row;
    EXPECT_EQ(bytesOf(row, 248), hex({0, 0, 0, 0, 0, 0, '_', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '_', 0, 0}));

    CTransHistoryRec full;
    full.m_transactionId = 4000000000u;
    full.m_stamp = "2024-06-01 18:00:00";
    full.m_type = 592;
    full.m_subType = 3;
    full.m_amount = -1500;
    full.m_notes = "bounty";
    full.m_moneyType = 'R';
    full.m_bb = 40;
    full.m_ba = 1LL << 40;
    CTransHistoryRec back;
    readAll(back, bytesOf(full, 248), 248);
    EXPECT_EQ(back.m_transactionId, full.m_transactionId);
    EXPECT_EQ(str(back.m_stamp), str(full.m_stamp));
    EXPECT_EQ(back.m_type, 592);
    EXPECT_EQ(back.m_subType, 3u);
    EXPECT_EQ(back.m_amount, -1500);
    EXPECT_EQ(str(back.m_notes), "bounty");
    EXPECT_EQ(back.m_moneyType, 'R');
    EXPECT_EQ(back.m_bb, 40);
    EXPECT_EQ(back.m_ba, 1LL << 40);

    const std::string money0 = str(formatMoney(0, '_', true, true, false, '_'));
    EXPECT_EQ(str(row.toString(248)),
              "CTransHistoryRec( transactionId=0, stamp=, type=_, subType=0, amount=" + money0 +
                  ", notes=, moneyType=95, bb=" + money0 + ", ba=" + money0 + ")");

    const struct
    {
        std::int32_t type;
        const char* printed;
    } kinds[] = {{'_', "_"},      {'T', "T"},     {592, "592"},  {256, "256"},  {0, "\\0"},
                 {0xE9, "\\xE9"}, {-23, "\\xE9"}, {-1, "\\xFF"}, {0x141, "321"}};
    for (const auto& k : kinds)
    {
        CTransHistoryRec t;
        t.m_type = k.type;
        const std::string text = str(t.toString(248));
        EXPECT_NE(text.find(std::string(", type=") + k.printed + ", subType="), std::string::npos)
            << k.type << ": " << text;
    }
}

}  // namespace

}  // namespace zad_hand_history_rec_test
