/*
 * Checks CGameInfo, CParticipationInfo and CJackpotGameInfo byte by byte: a record is filled,
 * written by bytesOf for a chosen protocol version, compared with bytes spelled out by hand, read
 * back by readAll and compared again by field or by text. Writing and reading have to use the same
 * version, because the layout of CParticipationInfo depends on it. Two tests take the failing
 * paths: a card list too long to write, and one that ends early on reading.
 */
#include "protocol/records/game_info.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "base/exception.h"
#include "config/core/value_text_converters.h"
#include "protocol/records/jackpot_game_info.h"
#include "protocol/records/participation_info.h"
#include "tests/protocol/records/record_test_util.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_game_info_test
{

namespace
{

using Poker::CGameInfo;
using Poker::CJackpotGameInfo;
using Poker::CParticipationInfo;
using recordtest::Bytes;
using recordtest::bytesOf;
using recordtest::hex;
using recordtest::readAll;
using recordtest::str;

class GameResultRecords : public ::testing::Test
{
protected:
    // GoogleTest runs this once before the first test of the suite, not before each one, so a test
    // that changed the converters would pass its change on to the tests after it.
    static void SetUpTestSuite() { initValueTextConverters(); }
};

// The parentheses below pick count copies of 0; braces would take the two values as list elements.
Bytes zeros(std::size_t count)
{
    return Bytes(count, 0);
}

TEST_F(GameResultRecords, DefaultBytesAndTexts)
{
    struct Case
    {
        std::shared_ptr<Poker::ISerializable> record;
        std::uint32_t version;
        Bytes bytes;
        // Empty means that the text is not compared, as for CGameInfo at 248.
        std::string text;
    };
    // Three ids, two empty texts, the rake, three empty card lists, the letters, f64, rake cap.
    const Bytes gameBytes = hex(
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'H', 'F', 0, 0, 0, 0, 0, 0, 0, 0, 0});
    const std::string participationText =
        "CParticipationInfo( plId=0, plEntryIdx=0, bet=0, pot=0, isOut=false, outRnd=0, rake=0, "
        "ratePoints=0, "
        "lastCashAmount=0, lastCashValid=0, firstCashAmount=0, isWin=false, cardsShown=false, isAway=false, "
        "isSB=false, isBB=false, scorePoints=0, wonPoints=0, totalPoints=0, loginSessionId=0, extras=0, "
        "jackpotFeeFromWinningAmount=0, governmentFee=0, {} )";
    // CParticipationInfo grows from 29 to 30 bytes at version 189 and to 31 at 200, yet its text
    // names both fees at 188 too.
    const Case cases[] = {
        {std::make_shared<CGameInfo>(), 0, gameBytes,
         "CGameInfo( id=0, tabId=0, ffRealTabId=0, gameType=gt.holdem, potType=pt.fixed, rake=0, {}, {}, {}, "
         "[ - ] )"},
        {std::make_shared<CGameInfo>(), 248, gameBytes, ""},
        {std::make_shared<CParticipationInfo>(), 188, zeros(29), participationText},
        {std::make_shared<CParticipationInfo>(), 189, zeros(30), participationText},
        {std::make_shared<CParticipationInfo>(), 199, zeros(30), participationText},
        {std::make_shared<CParticipationInfo>(), 200, zeros(31), participationText},
        {std::make_shared<CJackpotGameInfo>(), 0, zeros(10),
         "CJackpotGameInfo( tableId=0, gameId=0, jpp=0, jrp=0)"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(str(c.record->toString(c.version)) + " at " + std::to_string(c.version));
        EXPECT_EQ(bytesOf(*c.record, c.version), c.bytes);
        if (!c.text.empty())
        {
            EXPECT_EQ(str(c.record->toString(c.version)), c.text);
        }
    }
    // Ids 12, text lengths 4, rake 1, list counts 3, letters 2, double 8 and rake cap 1 make 31.
    // The 255-card test counts from this size.
    EXPECT_EQ(gameBytes.size(), 31u);
}

TEST_F(GameResultRecords, GameInfoRoundTripAndText)
{
    CGameInfo game;
    game.m_id = 1000;
    game.m_tabId = 7;
    game.m_ffRealTabId = 8;
    game.m_gameStart = "2025-01-01 10:00:00";
    game.m_gameEnd = "2025-01-01 10:02:00";
    game.m_rake = 150;
    game.m_cards1 = {51, 47};
    // The code -1 travels as 0xFF and has to come back as -1, not 255; it prints as ##.
    game.m_cards2 = {-1, 0};
    game.m_cards3 = {};
    game.m_gameType = 'O';
    game.m_potType = 'P';
    game.m_rakePart = 0.05;
    game.m_rakeCap = 300;
    const Bytes bytes = bytesOf(game, 248);
    // The card lists: count byte, then one signed byte per code.
    const Bytes cards = hex({2, 51, 47, 2, 0xFF, 0, 0});
    // The slice skips 12 bytes of ids, two texts of 2 + 19 bytes and the rake, which needs three
    // bytes for 150.
    EXPECT_EQ(Bytes(bytes.begin() + 12 + 21 + 21 + 3, bytes.begin() + 12 + 21 + 21 + 3 + 7), cards);

    CGameInfo back;
    // Old content of another length shows whether read() replaces the list or appends to it.
    back.m_cards1 = {1, 2, 3, 4, 5};
    readAll(back, bytes, 248);
    EXPECT_EQ(back.m_cards1, game.m_cards1);
    EXPECT_EQ(back.m_cards2, game.m_cards2);
    EXPECT_TRUE(back.m_cards3.empty());
    // Exact comparison is right here, since the double travels as its eight bytes without
    // rounding.
    EXPECT_EQ(back.m_rakePart, 0.05);
    EXPECT_EQ(back.m_rakeCap, 300);
    EXPECT_EQ(
        str(back.toString(248)),
        "CGameInfo( id=1000, tabId=7, ffRealTabId=8, gameType=gt.omaha, potType=pt.pot-limit, rake=150, "
        "{As Ks}, {## 2c}, {}, [2025-01-01 10:00:00 - 2025-01-01 10:02:00] )");
}

TEST_F(GameResultRecords, CardListOf256CodesIsRefusedAnd255Pass)
{
    CGameInfo game;
    game.m_cards2.assign(255, 12);
    const Bytes bytes = bytesOf(game, 248);
    // The count byte is already among the 31, so only the 255 codes are added.
    EXPECT_EQ(bytes.size(), 31u + 255u);
    CGameInfo back;
    readAll(back, bytes, 248);
    EXPECT_EQ(back.m_cards2.size(), 255u);

    for (auto member : {&CGameInfo::m_cards1, &CGameInfo::m_cards2, &CGameInfo::m_cards3})
    {
        CGameInfo tooLong;
        (tooLong.*member).assign(256, 0);
        // Ample room for 256 codes and the other fields, so a refusal can only come from the list
        // length.
        Bytes buffer(1024);
        Poker::COutStream out(buffer.data(), buffer.size(), 248);
        try
        {
            tooLong.write(out);
            ADD_FAILURE() << "no exception";
        }
        catch (const zad::base::ELogicError& e)
        {
            EXPECT_STREQ(e.what(), "vector size too long");
        }
        // This holds for the third list too: a refused record leaves no part of itself on the
        // stream, although other fields come before the lists.
        EXPECT_EQ(out.bytesWritten(), 0u);
    }
}

TEST_F(GameResultRecords, HostileCardCountEndsWithTheData)
{
    // A count of 255 with three codes behind it: the list takes the three and the stream fails.
    Bytes bytes = hex({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 4, 5, 6});
    CGameInfo back;
    Poker::CInStream in(bytes.data(), bytes.size(), 248);
    back.read(in);
    EXPECT_TRUE(in.failed());
    EXPECT_EQ(back.m_cards1, (std::vector<std::int32_t>{4, 5, 6}));
    // The letter was never reached, so it keeps the default of a new record.
    EXPECT_EQ(back.m_gameType, 'H');
}

TEST_F(GameResultRecords, ParticipationFeesFollowTheVersion)
{
    CParticipationInfo p;
    p.m_extras = 1;
    p.m_jackpotFeeFromWinningAmount = 2;
    p.m_governmentFee = 3;
    struct Case
    {
        std::uint32_t version;
        std::size_t size;
        std::int64_t jackpotFee;
        std::int64_t governmentFee;
    };
    for (const Case& c : {Case{188, 29, 0, 0}, Case{189, 30, 2, 0}, Case{199, 30, 2, 0}, Case{200, 31, 2, 3}})
    {
        SCOPED_TRACE(c.version);
        const Bytes bytes = bytesOf(p, c.version);
        EXPECT_EQ(bytes.size(), c.size);
        EXPECT_EQ(p.size(c.version), c.size);
        CParticipationInfo back;
        // Values other than 0 prove that read() resets a fee the version does not carry: at 188
        // both 77s have to become 0.
        back.m_jackpotFeeFromWinningAmount = 77;
        back.m_governmentFee = 77;
        readAll(back, bytes, c.version);
        EXPECT_EQ(back.m_extras, 1);
        EXPECT_EQ(back.m_jackpotFeeFromWinningAmount, c.jackpotFee);
        EXPECT_EQ(back.m_governmentFee, c.governmentFee);
    }
}

TEST_F(GameResultRecords, ParticipationRoundTripPointsAndText)
{
    CParticipationInfo p;
    p.m_plId = 42;
    p.m_plEntryIdx = 3;
    p.m_bet = 200;
    p.m_pot = -5;
    p.m_cards = Poker::CCardsSet({51, 47});
    p.m_isOut = true;
    p.m_outRnd = 2;
    p.m_rake = 1500;
    p.m_ratePoints = 250;
    p.m_lastCashAmount = 10;
    p.m_lastCashValid = true;
    p.m_isWin = true;
    p.m_isBB = true;
    p.m_scorePoints = -1;
    p.m_wonPoints = 1;
    p.m_totalPoints = 64;
    p.m_loginSessionId = 9;
    const Bytes bytes = bytesOf(p, 200);
    // plId, entry, bet 200 (three bytes), pot -5 (one byte), out, win, round, rake 1500 (three bytes).
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 13),
              hex({42, 0, 0, 0, 3, 0x48, 0x06, 0x00, 0x25, 1, 1, 2, 0x5C}));
    CParticipationInfo back;
    readAll(back, bytes, 200);
    // The rake and the rate points print in thousandths, 1500 as 1.5 and 250 as 0.25, while bet
    // and pot print as they are.
    EXPECT_EQ(
        str(back.toString(200)),
        "CParticipationInfo( plId=42, plEntryIdx=3, bet=200, pot=-5, isOut=true, outRnd=2, rake=1.5, "
        "ratePoints=0.25, lastCashAmount=10, lastCashValid=1, firstCashAmount=0, isWin=true, "
        "cardsShown=false, isAway=false, isSB=false, isBB=true, scorePoints=-1, wonPoints=1, totalPoints=64, "
        "loginSessionId=9, extras=0, jackpotFeeFromWinningAmount=0, governmentFee=0, {As Ks} )");

    // Points are zig-zag varints: -1 is 01, 1 is 02, 64 is 80 01.
    CParticipationInfo points;
    // The default score takes one byte, so the size expected below is this one, less 1, plus the
    // length of the new varint.
    const std::size_t before = bytesOf(points, 200).size();
    struct Case
    {
        std::int32_t value;
        Bytes bytes;
    };
    for (const Case& c : {Case{-1, hex({0x01})}, Case{1, hex({0x02})}, Case{64, hex({0x80, 0x01})}})
    {
        points.m_scorePoints = c.value;
        const Bytes b = bytesOf(points, 200);
        ASSERT_EQ(b.size(), before - 1 + c.bytes.size());
        // The score starts at offset 21 only while the amounts before it are 0 and take one byte
        // each.
        EXPECT_EQ(Bytes(b.begin() + 21, b.begin() + 21 + c.bytes.size()), c.bytes) << c.value;
    }
}

TEST_F(GameResultRecords, JackpotGameInfoText)
{
    CJackpotGameInfo j;
    j.m_tableId = 7;
    j.m_gameId = 9;
    // Opposite signs make a lost sign or a swap of the two show in the text.
    j.m_jpp = 31;
    j.m_jrp = -32;
    CJackpotGameInfo back;
    readAll(back, bytesOf(j, 0), 0);
    EXPECT_EQ(str(back.toString(0)), "CJackpotGameInfo( tableId=7, gameId=9, jpp=31, jrp=-32)");
}

}  // namespace

}  // namespace zad_game_info_test
