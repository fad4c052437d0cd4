// Golden wire forms and texts of the game states (base, poker, rummy) and the parts that travel
// on their own: the desk, a seat and the Chinese-poker results. Every field is set to a value of its own and
// the bytes are written out from the field tables below (tests/protocol/records/golden.h).

#include <gtest/gtest.h>

#include "config/core/value_text_converters.h"
#include "protocol/gamestate/chinese_hand_results.h"
#include "protocol/gamestate/client_game_state.h"
#include "protocol/gamestate/client_seat.h"
#include "protocol/gamestate/desk.h"
#include "protocol/gamestate/rummy_client_game_state.h"
#include "protocol/records/animation_event.h"
#include "protocol/gamestate/game_replay_info.h"
#include "tests/protocol/records/golden.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_golden_gamestate_test
{

namespace
{

using namespace golden;
using Poker::CBaseSeat;
using Poker::CClientSeat;
using zad::base::CStringUtf8;

// The fields of every game state: an empty and an unchanged seat (a full seat is checked on
// its own above), a desk, actions, indexes, times and seat rakes.
void fillStateBase(Poker::CClientGameStateBase& r)
{
    // One value, two texts: the base and rummy states print these flags as [A_], the poker state
    // as [_TA_]. Changing it means changing the expected texts of every state case, not just the
    // row in stateBaseFields().
    r.flags = 0x00000005;
    r.tableState = 2;
    r.gameType = 'O';
    // The texts print this as "unknown" while the wire still carries the letter, so a type without
    // a name must pass through unaltered.
    r.potType = 'L';
    // The first seat stays as constructed and is sent as the single marker 0. The second is sent
    // as marker 2, without its id.
    r.seats.resize(2);
    r.seats[1].id = 0x0A0B0C0D;  // seated, not changed: sent as unchanged
    // Card numbers are four times the rank, counted from the deuce, plus the suit in the order c,
    // d, h, s. So 30 = 4 * 7 + 2 prints as 9h, and 32 = 4 * 8 + 0 as 10c.
    r.desk.setBoards({30, 31}, {32});
    r.desk.addFundsToPot(5000);
    r.desk.addRake(150);
    // Given out of order on purpose: the wire rows and the text expect 17, 19, 23, so the
    // container or the writer must put them in ascending order.
    r.available = {23, 17, 19};
    r.dealerIdx = 3;
    r.activeIdx = 4;
    r.clientIdx = 5;
    r.playerEntryIdx = 7;
    r.gameId = 0x01020304;
    r.tableId = 0x11121314;
    r.tournId = 0x21222324;
    r.tournLevel = 11;
    r.roundN = 13;
    // Sent as a letter but printed as its code, 80. A change of letter therefore needs a new
    // number in each text.
    r.tablePauseType = 'P';
    // Negative on purpose: the field travels in two bytes and has to come out as -20, not as a
    // large positive number.
    r.pausedSec = -20;
    r.secPerMove = 25;
    r.secRemains = 12;
    r.secTimeBank = 60;
    // The second rake is below zero, which shows that amounts keep their sign on the wire.
    r.seatRakes = {70, -2};
}

// The rows stand in wire order, which is not a matter of style: they are turned into the expected
// bytes one after another. The poker, rummy and replay cases append their own rows to these, so a
// row added or moved here shifts all four layouts. A new base field needs a value in
// fillStateBase(), a row here and a place in the texts.
Table stateBaseFields()
{
    return {
        u32("flags", 0x00000005),
        u8("tableState", 2),
        chr("gameType", 'O'),
        chr("potType", 'L'),
        count("seats", Form::u8, 2),
        count("seats[0] marker (empty)", Form::u8, 0),
        count("seats[1] marker (unchanged)", Form::u8, 2),
        count("desk.board", Form::u8, 2),
        u8("desk.board[0]", 30),
        u8("desk.board[1]", 31),
        count("desk.secondBoard", Form::u8, 1),
        u8("desk.secondBoard[0]", 32),
        amount("desk.pot", 5000),
        amount("desk.rake", 150),
        count("desk.rh", Form::bool8, 0),
        count("available", Form::u8, 3),
        u8("available[0]", 17),
        u8("available[1]", 19),
        u8("available[2]", 23),
        u8("dealerIdx", 3),
        u8("activeIdx", 4),
        u8("clientIdx", 5),
        u8("playerEntryIdx", 7),
        u32("gameId", 0x01020304),
        u32("tableId", 0x11121314),
        u32("tournId", 0x21222324),
        u8("tournLevel", 11),
        u8("roundN", 13),
        chr("tablePauseType", 'P'),
        u16("pausedSec", -20),
        u16("secPerMove", 25),
        u16("secRemains", 12),
        u16("secTimeBank", 60),
        count("seatRakes", Form::u8, 2),
        amount("seatRakes[0]", 70),
        amount("seatRakes[1]", -2),
    };
}

// A poker state whose own fields keep their defaults: the replay below pins where the state
// stands, the poker case above pins the state itself.
Table pokerDefaultsAfterBase()
{
    // The defaults are not all zero: the two blind indexes start at 255. An amount of zero takes
    // one zero byte, while an empty string still takes the two bytes of its length. These rows
    // follow the base rows directly and need one for each field the poker state writes.
    return {
        count("sidePots", Form::u8, 0),          count("sbIdx", Form::u8, 255),
        count("bbIdx", Form::u8, 255),           count("callFunds", Form::u8, 0),
        count("minRaiseFunds", Form::u8, 0),     count("maxRaiseFunds", Form::u8, 0),
        count("stepFunds", Form::u8, 0),         count("maxBet", Form::u8, 0),
        count("highCName", Form::u16, 0),        count("lowCName", Form::u16, 0),
        count("highCMnemo", Form::u16, 0),       count("lowCMnemo", Form::u16, 0),
        count("p2pResults", Form::u8, 0),        count("playerHandResults", Form::u8, 0),
        count("handResults", Form::u8, 0),       count("chineseBatchCount", Form::u8, 0),
        count("chineseBatchIndex", Form::u8, 0), count("mixedBatchCount", Form::u8, 0),
        count("mixedBatchIndex", Form::u8, 0),   count("lowerCard", Form::u8, 0),
    };
}

class GoldenGameState : public ::testing::Test
{
protected:
    // Texts print through the global converters: each test starts from the built-in tables.
    void SetUp() override { initValueTextConverters(); }
};

// Each entry gives a name, a function that fills the record, the wire rows and the exact text. The
// rows and the text are checked against the same filled record, so a new field has to be added in
// all three places. The text may order fields differently from the wire, so neither can be derived
// from the other.
TEST_F(GoldenGameState, WireAndText)
{
    expectGolden({
        // A replay: its game, an unchanged table mark, and one step with its state and animation.
        of<Poker::CGameReplayInfo>(
            "CGameReplayInfo",
            [](Poker::CGameReplayInfo& r)
            {
                r.m_gameId = 0x7A7B7C7D;
                r.m_tableInfo.m_id = 0x6A6B6C6D;
                // With this mark the table sends only its id and the mark itself, which is why no
                // other table rows follow. The text shows it as [UNCHANGED].
                r.m_tableInfo.m_updateFlag = 2;
                Poker::CGameReplaySnapshot step;
                // Only the base part is filled, so the poker fields of the step are written from
                // their defaults and the text shows SBIdx=255 and maxBet=0.
                fillStateBase(step.state);
                // The type decides which fields travel. For this table message the rows end with
                // seat and message; the two mnemonic strings appear in the text, empty, but have
                // no rows.
                Poker::CAnimationEvent message(15);
                // A letter on the wire, but its code in the text: 'x' prints as action=120.
                message.m_action = 'x';
                message.m_funds = 29;
                message.m_extraFunds = 900000;
                // Set after the amounts here and written after them too: the wire order is type,
                // action, funds, extra funds, seat, message.
                message.m_seatIdx = 6;
                message.m_tableMessage = CStringUtf8("Break");
                step.animations.push_back(message);
                r.m_snapshots.push_back(step);
            },
            Table{
                u32("gameId", 0x7A7B7C7D),
                u32("tableInfo.id", 0x6A6B6C6D),
                count("tableInfo.update flag", Form::u8, 2),
                count("snapshots", Form::u32, 1),
            } + stateBaseFields() +
                pokerDefaultsAfterBase() +
                Table{
                    count("animations", Form::u32, 1),
                    u8("animations[0].type", 15),
                    chr("animations[0].action", 'x'),
                    amount("animations[0].funds", 29),
                    amount("animations[0].extraFunds", 900000).gate(197),
                    count("animations[0].seatIdx", Form::u8, 6),
                    str("animations[0].tableMessage", "Break"),
                },
            "CGameReplayInfo( gameId=2054913149\ntableInfo = Table[1785425005] [UNCHANGED]\n"
            "snapshots = array[1]\n[0] ======================>\nCClientGameState( tableState=2 "
            "gameType=Omaha "
            "potType=unknown\n  0. --EMPTY--\n  1. --UNCHANGED--\nCDesk({9h 9s}, {10c} pot = 5000, rake = "
            "150, "
            "rh = 0)\nSide pots [ ]\nAvailable[Fold&Show Stand Pat Surrender ] )\ndealerIdx=3 SBIdx=255 "
            "BBIdx=255   activeIdx=4   clientIdx=5   playerEntryIdx=7\ngameId=16909060   tableId=286397204   "
            "tournId=555885348\ntournLevel=11   roundN=13\ncallFunds=0   minRaiseFunds=0   maxRaiseFunds=0   "
            "stepFunds=0   maxBet=0\ntablePauseType=80   pausedSec=-20   secPerMove=25   secRemains=12   "
            "secTimeBank=60\nFlags=[_TA_]\nhighCName=\nlowCName=\nhighCMnemo=\nlowCMnemo=\n\n"
            "Seat rakes [ 70 -2 ]\n\nanimations = array[1]\n    [0] => CAnimationEvent( "
            "type=at.table-message, "
            "action=120, funds=29, extraFunds=900000, seatIdx=6 highCMnemo= lowCMnemo= tableMessage=/Break "
            ")\n"),
        of<Poker::CClientGameStateBase>(
            "CClientGameStateBase", fillStateBase, stateBaseFields(),
            "CClientGameStateBase( tableState=2 gameType=Omaha potType=unknown\n  0. --EMPTY--\n"
            "  1. --UNCHANGED--\nCDesk({9h 9s}, {10c} pot = 5000, rake = 150, rh = 0)\n"
            "Available[Fold&Show Stand Pat Surrender ] )\ndealerIdx=3   activeIdx=4   clientIdx=5   "
            "playerEntryIdx=7\ngameId=16909060   tableId=286397204   tournId=555885348\ntournLevel=11   "
            "roundN=13\ntablePauseType=80   pausedSec=-20   secPerMove=25   secRemains=12   secTimeBank=60\n"
            "Flags=[A_]\n\nSeat rakes [ 70 -2 ]\n"),
        of<Poker::CClientGameState>(
            "CClientGameState",
            [](Poker::CClientGameState& r)
            {
                // Comes first so that the base part matches stateBaseFields(); the poker fields
                // set below are written after it, from the side pots on.
                fillStateBase(r);
                r.sidePots = {1000, 2500};
                // Both blinds travel right after the side pots, but the text prints them beside
                // the dealer index. They differ from 255, so they cannot be mistaken for their
                // defaults.
                r.sbIdx = 8;
                r.bbIdx = 9;
                r.callFunds = 300;
                r.minRaiseFunds = 600;
                r.maxRaiseFunds = 90000;
                r.stepFunds = 50;
                r.maxBet = 77777;
                r.highCName = CStringUtf8("Full house");
                r.lowCName = CStringUtf8("Eight low");
                r.highCMnemo = CStringUtf8("FH");
                r.lowCMnemo = CStringUtf8("L8");
                // The constructor takes player, opponent and points in the same order as the wire
                // rows. The points are negative to check the sign in two bytes.
                r.p2pResults = {Poker::CChineseP2PResult(0x31323334, 0x41424344, -6)};
                // Results are nested lists: each list writes its count before its elements, and
                // the extra points of a player come before the count of rows. One element per
                // level is enough to fix that order.
                r.playerHandResults.resize(1);
                r.playerHandResults[0].playerId = 0x51525354;
                r.playerHandResults[0].extraPoints = 14;
                r.playerHandResults[0].rows.resize(1);
                r.playerHandResults[0].rows[0].handType = 'T';
                r.playerHandResults[0].rows[0].points = 15;
                r.playerHandResults[0].rows[0].bonusPoints = 16;
                r.handResults.resize(1);
                r.handResults[0].handNumber = 33;
                // A score is a pair of player id and points; the text prints it as "1633837924:
                // -27", the id in decimal.
                r.handResults[0].scores = {{0x61626364, -27}};
                // On the wire the count comes before the index, in the text the index comes first:
                // 41/40 here and 43/42 for the mixed batch. An index above its count is accepted,
                // as neither is checked against the other.
                r.chineseBatchCount = 40;
                r.chineseBatchIndex = 41;
                r.mixedBatchCount = 42;
                r.mixedBatchIndex = 43;
                // Printed as the plain number 24, unlike the cards of the desk, which are printed
                // by rank and suit.
                r.lowerCard = 24;
            },
            stateBaseFields() +
                Table{
                    count("sidePots", Form::u8, 2),
                    amount("sidePots[0]", 1000),
                    amount("sidePots[1]", 2500),
                    u8("sbIdx", 8),
                    u8("bbIdx", 9),
                    amount("callFunds", 300),
                    amount("minRaiseFunds", 600),
                    amount("maxRaiseFunds", 90000),
                    amount("stepFunds", 50),
                    amount("maxBet", 77777),
                    str("highCName", "Full house"),
                    str("lowCName", "Eight low"),
                    str("highCMnemo", "FH"),
                    str("lowCMnemo", "L8"),
                    count("p2pResults", Form::u8, 1),
                    u32("p2pResults[0].playerId", 0x31323334),
                    u32("p2pResults[0].opponentId", 0x41424344),
                    u16("p2pResults[0].points", -6),
                    count("playerHandResults", Form::u8, 1),
                    u32("playerHandResults[0].playerId", 0x51525354),
                    u16("playerHandResults[0].extraPoints", 14),
                    count("playerHandResults[0].rows", Form::u8, 1),
                    chr("playerHandResults[0].rows[0].handType", 'T'),
                    u16("playerHandResults[0].rows[0].points", 15),
                    u16("playerHandResults[0].rows[0].bonusPoints", 16),
                    count("handResults", Form::u8, 1),
                    u8("handResults[0].handNumber", 33),
                    count("handResults[0].scores", Form::u8, 1),
                    u32("handResults[0].scores[0].playerId", 0x61626364),
                    u16("handResults[0].scores[0].points", -27),
                    u8("chineseBatchCount", 40),
                    u8("chineseBatchIndex", 41),
                    u8("mixedBatchCount", 42),
                    u8("mixedBatchIndex", 43),
                    u8("lowerCard", 24),
                },
            "CClientGameState( tableState=2 gameType=Omaha potType=unknown\n  0. --EMPTY--\n  1. "
            "--UNCHANGED--\n"
            "CDesk({9h 9s}, {10c} pot = 5000, rake = 150, rh = 0)\nSide pots [ 1000 2500 ]\n"
            "Available[Fold&Show Stand Pat Surrender ] )\ndealerIdx=3 SBIdx=8 BBIdx=9   activeIdx=4   "
            "clientIdx=5   playerEntryIdx=7\ngameId=16909060   tableId=286397204   tournId=555885348\n"
            "tournLevel=11   roundN=13\ncallFunds=300   minRaiseFunds=600   maxRaiseFunds=90000   "
            "stepFunds=50   "
            "maxBet=77777\ntablePauseType=80   pausedSec=-20   secPerMove=25   secRemains=12   "
            "secTimeBank=60\n"
            "Flags=[_TA_]\nhighCName=Full house\nlowCName=Eight low\nhighCMnemo=FH\nlowCMnemo=L8\n\n"
            "chineseBatch=41/40\nmixedBatch=43/42\n  0. CChineseP2PResult( playerId=825373492, "
            "opponentId=1094861636, points=-6 )\n\n  0. CChinesePlayerHandResults( playerId=1364349780, "
            "extraPoints=14 )\n    0. CChinesePlayerHandResult( handType=84, points=15, bonusPoints=16 "
            ")\n\n\n"
            "  0. CChineseHandResults( handNumber=33 )\n    0. 1633837924: -27\n\n\nSeat rakes [ 70 -2 ]\n\n"
            "LowerCard=24"),
        of<Poker::CRummyClientGameState>(
            "CRummyClientGameState",
            [](Poker::CRummyClientGameState& r)
            {
                fillStateBase(r);
                // The rummy text prints this value, 82 for 'R', under the label tableState, where
                // the other states print the base field. The base value 2 still travels in its own
                // row, so both have to be set.
                r.rummyState = 'R';
                // This and the finish slot are card numbers: 45 = 4 * 11 + 1 prints as Kd and 46
                // as Kh.
                r.wildJoker = 45;
                r.finishSlot = 46;
                // The pair is card, then seat, and is written that way; the text turns it round to
                // ( 6 : Ks ).
                r.openDeck = {{47, 6}};
                // As with the poker batches, the count is written first and the text shows
                // index/count, here 50/49.
                r.batchCount = 49;
                r.batchIndex = 50;
                r.handResults.resize(1);
                r.handResults[0].m_handNumber = 51;
                // The key 52 is the seat. The initializer starts with the score, -120, and then
                // the won value, 35, but the wire has won before score. Swapping the two here
                // would break the rows as well as the text.
                r.handResults[0].m_results[52] = {-120, 35, -4500, 1, true};
                // Written after the hand results, although the text prints it earlier, next to the
                // finish slot.
                r.finishSeat = 53;
                r.sharedPrizes = {8000, -9000};
                // A pair of seat and text; the seat is one byte and the text follows with its
                // length in front.
                r.seatsAtBatchStart = {{54, CStringUtf8("Ann")}};
            },
            stateBaseFields() +
                Table{
                    chr("rummyState", 'R'),
                    u8("wildJoker", 45),
                    u8("finishSlot", 46),
                    count("openDeck", Form::u8, 1),
                    u8("openDeck[0].card", 47),
                    u8("openDeck[0].seat", 6),
                    u8("batchCount", 49),
                    u8("batchIndex", 50),
                    count("handResults", Form::u8, 1),
                    u8("handResults[0].handNumber", 51),
                    count("handResults[0].seats", Form::u8, 1),
                    u8("handResults[0].seat", 52),
                    u16("handResults[0].won", 35),
                    u16("handResults[0].score", -120),
                    amount("handResults[0].funds", -4500),
                    u8("handResults[0].type", 1),
                    boolean("handResults[0].lostBatch"),
                    u8("finishSeat", 53),
                    count("sharedPrizes", Form::u8, 2),
                    amount("sharedPrizes[0]", 8000),
                    amount("sharedPrizes[1]", -9000),
                    count("seatsAtBatchStart", Form::u8, 1),
                    u8("seatsAtBatchStart[0].seat", 54),
                    str("seatsAtBatchStart[0].text", "Ann"),
                },
            "CRummyClientGameState( tableState=82 gameType=Omaha potType=unknown\n  0. --EMPTY--\n"
            "  1. --UNCHANGED--\nCDesk({9h 9s}, {10c} pot = 5000, rake = 150, rh = 0)\n"
            "Available[Fold&Show Stand Pat Surrender ] )\ndealerIdx=3   activeIdx=4   clientIdx=5   "
            "playerEntryIdx=7\nwildJoker=Kd   finishSlot=Kh   finishSeat=53   openDeck=[( 6 : Ks )]\n"
            "gameId=16909060   tableId=286397204   tournId=555885348\ntournLevel=11   roundN=13   "
            "batch=50/49\n"
            "tablePauseType=80   pausedSec=-20   secPerMove=25   secRemains=12   "
            "secTimeBank=60\nFlags=[A_]\n\n"
            "Seat rakes [ 70 -2 ]\nShared prizes [8000 -9000 ]\nHand results [\n    CRummyHandResults( "
            "handNumber=51, [seat=52, type=1, score=-120, won=35, funds=-4500, lostBatch=1] )\n]\n"
            "seatsAtBatchStart={ [54] Ann}\n"),
        // The desk's last flag has no setter: only a desk read from the server holds it, so it
        // stays false here.
        of<Poker::CDesk>(
            "CDesk",
            [](Poker::CDesk& r)
            {
                // The boards have different lengths, so each must carry its own count. The unknown
                // card -1 is written as the byte 0xFF and printed as ##.
                r.setBoards({51, 38, 25}, {12, -1});
                r.addFundsToPot(150000);
                // A negative rake is accepted here, whereas adding negative funds to the pot
                // raises an error.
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
                // The three bits together make the 0x8042 of the flags row. The changed bit
                // matters for the form: this seat goes out in full behind marker 1, while the
                // unchanged seat of the state cases is only a marker 2.
                r.flags = CBaseSeat::kChanged | CBaseSeat::kInHand | CBaseSeat::kFemale;
                r.flags2 = 0x00030008;
                r.cash = 987654;
                r.bet = 1200;
                r.ante = -3;
                r.points = -300;
                r.spentSec = 4000;
                r.lvl = 140;
                // Plain assignment leaves the set undivided, so the count of parts after the cards
                // is 0. The same holds for the second cards.
                r.cards.assign({40, 41});
                r.secondCards.assign({7});
                r.code = 'K';
                // All four bits are set, which gives the 0xF of the row, and each has its string
                // below: hcnu, lcnu, hcnl and lcnl. The bits go out well before the strings, with
                // the id and names in between.
                r.clientFlags = CClientSeat::kHasHcnu | CClientSeat::kHasLcnu | CClientSeat::kHasHcnl |
                                CClientSeat::kHasLcnl;
                r.id = 0x01020304;
                r.nk = CStringUtf8("nick");
                r.avt = 300;
                r.pr = 0x11121314;
                r.dn = CStringUtf8("Shown");
                r.pei = 6;
                r.ec = 9;
                // Held as a float but written as a double. 62.5 is exact in binary, so widening it
                // changes nothing; a value such as 62.4 would come out with different digits than
                // the same literal written as a double.
                r.wc = 62.5f;
                r.hcnu = CStringUtf8("FH");
                r.lcnu = CStringUtf8("L8");
                r.hcnl = CStringUtf8("fh");
                r.lcnl = CStringUtf8("l8");
                r.insFee = 44;
                // Larger than two bytes can hold, so an amount cut down to 16 bits would show.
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
                // The hand type is a letter on the wire and its code, 77, in the text.
                r.handType = 'M';
                // One negative value and one above 255 show that both point fields use their full
                // two bytes and keep the sign.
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
                // Two rows with different values, so that a reader or writer that repeats the
                // first row, or steps by the wrong size, fails. The text numbers them from 0, each
                // on a line of its own.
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
                // Filled field by field, unlike the poker case, which uses the constructor. Both
                // must end in the same layout of two four-byte ids and two-byte points.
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
                // Two scores show that the count and the pairs repeat correctly. 18000 needs both
                // bytes of the points and -18 needs the sign.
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

}  // namespace zad_golden_gamestate_test
