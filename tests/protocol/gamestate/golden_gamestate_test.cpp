// Golden wire forms and texts of the game-state parts that travel on their own: the desk, a
// seat and the Chinese-poker results. Every field is set to a value of its own and the bytes
// are written out from the field tables below (tests/protocol/records/golden.h).

#include <gtest/gtest.h>

#include "config/value_text_converters.h"
#include "protocol/gamestate/chinese_hand_results.h"
#include "protocol/gamestate/client_seat.h"
#include "protocol/gamestate/desk.h"
#include "tests/protocol/records/golden.h"

namespace
{

using namespace golden;
using Poker::CBaseSeat;
using Poker::CClientSeat;
using zad::base::CStringUtf8;

class GoldenGameState : public ::testing::Test
{
protected:
    // Texts print through the global converters: each test starts from the built-in tables.
    void SetUp() override { initValueTextConverters(); }
};

TEST_F(GoldenGameState, WireAndText)
{
    expectGolden({
        // The desk's last flag has no setter: only a desk read from the server holds it, so it
        // stays false here.
        of<Poker::CDesk>(
            "CDesk",
            [](Poker::CDesk& r)
            {
                r.setBoards({51, 38, 25}, {12, -1});
                r.addFundsToPot(150000);
                r.addRake(-35);
            },
            {
                count("board", Form::u8, 3),
                u8("board[0]", 51),
                u8("board[1]", 38),
                u8("board[2]", 25),
                count("secondBoard", Form::u8, 2),
                u8("secondBoard[0]", 12),
                u8("secondBoard[1]", 0xFF),
                amount("pot", 150000),
                amount("rake", -35),
                count("rh", Form::bool8, 0),
            },
            "CDesk({As Jh 8d}, {5c ##} pot = 150000, rake = -35, rh = 0)"),
        of<CClientSeat>(
            "CClientSeat",
            [](CClientSeat& r)
            {
                r.flags = CBaseSeat::kChanged | CBaseSeat::kInHand | CBaseSeat::kFemale;
                r.flags2 = 0x00030008;
                r.cash = 987654;
                r.bet = 1200;
                r.ante = -3;
                r.points = -300;
                r.spentSec = 4000;
                r.lvl = 140;
                r.cards.assign({40, 41});
                r.secondCards.assign({7});
                r.code = 'K';
                r.clientFlags = CClientSeat::kHasHcnu | CClientSeat::kHasLcnu | CClientSeat::kHasHcnl |
                                CClientSeat::kHasLcnl;
                r.id = 0x01020304;
                r.nk = CStringUtf8("nick");
                r.avt = 300;
                r.pr = 0x11121314;
                r.dn = CStringUtf8("Shown");
                r.pei = 6;
                r.ec = 9;
                r.wc = 62.5f;
                r.hcnu = CStringUtf8("FH");
                r.lcnu = CStringUtf8("L8");
                r.hcnl = CStringUtf8("fh");
                r.lcnl = CStringUtf8("l8");
                r.insFee = 44;
                r.insClaim = 70000;
                r.playerCountryId = 0x21222324;
            },
            {
                count("marker", Form::u8, 1),
                u32("flags", 0x8042),
                u32("flags2", 0x00030008),
                amount("cash", 987654),
                amount("bet", 1200),
                amount("ante", -3),
                u16("points", -300),
                u16("spentSec", 4000),
                varu("lvl", 140),
                count("cards", Form::u8, 2),
                u8("cards[0]", 40),
                u8("cards[1]", 41),
                count("cards.parts", Form::u8, 0),
                count("secondCards", Form::u8, 1).gate(191),
                u8("secondCards[0]", 7).gate(191),
                count("secondCards.parts", Form::u8, 0).gate(191),
                chr("code", 'K').gate(225),
                u32("clientFlags", 0xF),
                u32("id", 0x01020304),
                str("nk", "nick"),
                varu("avt", 300),
                u32("pr", 0x11121314),
                str("dn", "Shown"),
                u8("pei", 6),
                u8("ec", 9),
                f64("wc", 62.5),
                str("hcnu", "FH"),
                str("lcnu", "L8"),
                str("hcnl", "fh"),
                str("lcnl", "l8"),
                amount("insFee", 44),
                amount("insClaim", 70000),
                u32("playerCountryId", 0x21222324),
            },
            "[_D__________________s_ 140  987654    1200 -3 {Qc Qd} *{3s} K -300 4000] id=16909060 nk=nick "
            "gnd=F "
            "avt=300 lvl=140 pr=286397204 dn=Shown pei=6 ec=9 hcnu=FH lcnu=L8 hcnl=fh lcnl=l8 wc=62.5% "
            "insFee=44 "
            "insClaim=70000 playerCountryId=555885348 [_0]"),
        of<Poker::CChinesePlayerHandResult>(
            "CChinesePlayerHandResult",
            [](Poker::CChinesePlayerHandResult& r)
            {
                r.handType = 'M';
                r.points = -7;
                r.bonusPoints = 300;
            },
            {
                chr("handType", 'M'),
                u16("points", -7),
                u16("bonusPoints", 300),
            },
            "CChinesePlayerHandResult( handType=77, points=-7, bonusPoints=300 )"),
        of<Poker::CChinesePlayerHandResults>(
            "CChinesePlayerHandResults",
            [](Poker::CChinesePlayerHandResults& r)
            {
                r.playerId = 0x01020304;
                r.extraPoints = -12;
                r.rows.resize(2);
                r.rows[0].handType = 'F';
                r.rows[0].points = 3;
                r.rows[0].bonusPoints = 4;
                r.rows[1].handType = 'B';
                r.rows[1].points = -5;
                r.rows[1].bonusPoints = 600;
            },
            {
                u32("playerId", 0x01020304),
                u16("extraPoints", -12),
                count("rows", Form::u8, 2),
                chr("rows[0].handType", 'F'),
                u16("rows[0].points", 3),
                u16("rows[0].bonusPoints", 4),
                chr("rows[1].handType", 'B'),
                u16("rows[1].points", -5),
                u16("rows[1].bonusPoints", 600),
            },
            "CChinesePlayerHandResults( playerId=16909060, extraPoints=-12 )\n    0. "
            "CChinesePlayerHandResult( "
            "handType=70, points=3, bonusPoints=4 )\n    1. CChinesePlayerHandResult( handType=66, "
            "points=-5, "
            "bonusPoints=600 )\n"),
        of<Poker::CChineseP2PResult>(
            "CChineseP2PResult",
            [](Poker::CChineseP2PResult& r)
            {
                r.playerId = 0x01020304;
                r.opponentId = 0x11121314;
                r.points = -9;
            },
            {
                u32("playerId", 0x01020304),
                u32("opponentId", 0x11121314),
                u16("points", -9),
            },
            "CChineseP2PResult( playerId=16909060, opponentId=286397204, points=-9 )"),
        of<Poker::CChineseHandResults>(
            "CChineseHandResults",
            [](Poker::CChineseHandResults& r)
            {
                r.handNumber = 42;
                r.scores = {{0x01020304, -18}, {0x11121314, 18000}};
            },
            {
                u8("handNumber", 42),
                count("scores", Form::u8, 2),
                u32("scores[0].playerId", 0x01020304),
                u16("scores[0].points", -18),
                u32("scores[1].playerId", 0x11121314),
                u16("scores[1].points", 18000),
            },
            "CChineseHandResults( handNumber=42 )\n    0. 16909060: -18\n    1. 286397204: 18000\n"),
    });
}

}  // namespace
