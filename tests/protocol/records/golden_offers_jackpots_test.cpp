// Golden wire forms and texts of the in-hand offers, game results, jackpots, achievements and
// money transactions: every field set to a value of its own, the bytes written out from the
// field tables below.

#include <gtest/gtest.h>

#include "config/core/value_text_converters.h"
#include "protocol/records/batch_transaction_item.h"
#include "protocol/records/game_done_callback.h"
#include "protocol/records/game_info.h"
#include "protocol/records/insurance_history_info.h"
#include "protocol/records/insurance_offer.h"
#include "protocol/records/interserver_achievement.h"
#include "protocol/records/jackpot_candidate_info.h"
#include "protocol/records/jackpot_game_info.h"
#include "protocol/records/participation_info.h"
#include "protocol/records/personal_jackpot.h"
#include "protocol/records/player_achievement.h"
#include "protocol/records/run_it_twice_offer.h"
#include "protocol/records/spin_tournament_bank_info.h"
#include "protocol/records/table_event.h"
#include "protocol/records/table_spectator_info.h"
#include "protocol/records/transaction_notification_info.h"
#include "tests/protocol/records/golden.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_golden_offers_jackpots_test
{

namespace
{

using namespace golden;
using zad::base::CStringUtf8;

// The player rows of a game-done callback, also checked on their own.
void fillGameDoneCallbackParticipation(Poker::CGameDoneCallbackParticipation& r)
{
    // Kept in one helper because these values are needed twice: once for the standalone row and
    // once for participations[0] inside CGameDoneCallback. A value changed here has to change in
    // gameDoneCallbackParticipationFields and in both expected texts. The id is above 16777215, so
    // all four bytes of its u32 carry something.
    r.m_playerId = 275146342;
    r.m_externalId = CStringUtf8("Extern103");
    r.m_externalSystemCode = CStringUtf8("Extern104");
    // The amounts mix signs: bet and she are negative, pot, rake and shb positive. A sign lost on
    // the wire or in the text therefore shows up.
    r.m_bet = -105007;
    r.m_pot = 106007;
    r.m_rake = 107007;
    // The matching boolean() rows take no value, so the table has no place to write an expected
    // false; every bool filled in this file is true.
    r.m_isOut = true;
    r.m_outRound = 119;
    r.m_isWin = true;
    // Three kinds of row follow from this one call: a u8 count of 2, the bytes 21 and 50, then a
    // separate "parts" count of 0. In the text the pair prints as raw numbers, 21;50, and comes
    // after she rather than at its wire position.
    r.m_highComb.assign({21, 50});
    r.m_isAway = true;
    r.m_isSB = true;
    r.m_isBB = true;
    // Same layout as highComb: count 2, bytes 33 and 26, parts count 0. This record prints the
    // codes as 33;26, whereas CParticipationInfo prints the same two codes as card names.
    r.m_cards.assign({33, 26});
    r.m_shb = 116007;
    r.m_she = -117007;
}

// Builds the expected rows for one participation. The prefix goes in front of each row name, so
// the standalone case passes an empty string and the nested case passes "participations[0].",
// which tells a mismatch in the nested row from one in the standalone record. The values
// themselves do not depend on the prefix.
Table gameDoneCallbackParticipationFields(const std::string& at)
{
    // Row order is wire order, and it is not the order of the text: highComb sits between isWin
    // and isAway here but near the end of the printed line. A new field has to go in at its exact
    // wire position, since moving a row moves the bytes expected after it.
    return {
        u32(at + "playerId", 275146342),
        str(at + "externalId", "Extern103"),
        str(at + "externalSystemCode", "Extern104"),
        amount(at + "bet", -105007),
        amount(at + "pot", 106007),
        amount(at + "rake", 107007),
        boolean(at + "isOut"),
        u8(at + "outRound", 119),
        boolean(at + "isWin"),
        count(at + "highComb", Form::u8, 2),
        u8(at + "highComb[0]", 21),
        u8(at + "highComb[1]", 50),
        count(at + "highComb.parts", Form::u8, 0),
        boolean(at + "isAway"),
        boolean(at + "isSB"),
        boolean(at + "isBB"),
        count(at + "cards", Form::u8, 2),
        u8(at + "cards[0]", 33),
        u8(at + "cards[1]", 26),
        count(at + "cards.parts", Form::u8, 0),
        amount(at + "shb", 116007),
        amount(at + "she", -117007),
    };
}

// The converter tables are global to the process, so a change made by an earlier test would
// otherwise leak into the texts expected here. GoogleTest runs SetUp before each test body. The
// CGameInfo case plainly leans on this, because its gameType and potType print as looked-up names
// and not as their stored characters.
class GoldenOffersAndJackpots : public ::testing::Test
{
protected:
    // Texts print through the global converters: each test starts from the built-in tables.
    void SetUp() override { initValueTextConverters(); }
};

// One test walks through all the records. Each entry gives a type, its name, a function that fills
// it, the rows its wire form must have, and the text it must print. The three descriptions are
// written by hand and independently, so adding a field to a record means editing the fill, the
// table and, where the field is printed, the text.
TEST_F(GoldenOffersAndJackpots, WireAndText)
{
    // The first entry checks the participation row alone. If it passes and the CGameDoneCallback
    // entry below fails, the trouble lies in the enclosing record or in how it nests its rows, not
    // in the row's own fields.
    expectGolden({
        of<Poker::CGameDoneCallbackParticipation>("CGameDoneCallbackParticipation",
                                                  fillGameDoneCallbackParticipation,
                                                  gameDoneCallbackParticipationFields(""),
                                                  "playerId=275146342, externalId=Extern103, "
                                                  "externalSystemCode=Extern104, bet=-105007, pot=106007, "
                                                  "rake=107007, isOut=true, outRound=119, isWin=true, "
                                                  "isAway=true, isSB=true, isBB=true, shb=116007, "
                                                  "she=-117007, highComb=21;50, cards=33;26"),
        of<Poker::CGameDoneCallback>(
            "CGameDoneCallback",
            [](Poker::CGameDoneCallback& r)
            {
                // The text does not follow wire order: gameStart and gameEnd are fourth-line
                // neighbours of totalRake on the wire, but print together as [GameSt6 - GameEn7]
                // after rakeCap.
                r.m_gameId = 268567042;
                r.m_tableId = 1003333;
                r.m_tournamentId = 268698628;
                r.m_totalRake = 5007;
                r.m_gameStart = CStringUtf8("GameSt6");
                r.m_gameEnd = CStringUtf8("GameEn7");
                // Prints as the raw codes 24;5. CGameInfo below holds the same two codes and
                // prints them as {8c 3d}, so the two texts cannot be copied from each other.
                r.m_cards.assign({24, 5});
                // Covered by the field table alone: the expected text has a cards entry but none
                // for cards2, so changing these codes alters the bytes and not the printed line.
                r.m_cards2.assign({27, 12});
                // 10.25 has an exact binary form, so the f64 row can be compared bit for bit and
                // the text prints without rounding digits.
                r.m_rakePart = 10.25;
                r.m_rakeCap = 11007;
                // The row must exist before it is filled through index 0. The size also becomes
                // the u8 count of 1 on the wire and "participations=1" in the text, followed by
                // one line per row starting with its index, [0].
                r.m_participations.resize(1);
                // Reuses the standalone filler, so the nested bytes are the same rows appended to
                // the outer table with +. In the text the row's own output is wrapped in round
                // brackets and ended by a newline.
                fillGameDoneCallbackParticipation(r.m_participations[0]);
            },
            Table{
                u32("gameId", 268567042),
                u32("tableId", 1003333),
                u32("tournamentId", 268698628),
                amount("totalRake", 5007),
                str("gameStart", "GameSt6"),
                str("gameEnd", "GameEn7"),
                count("cards", Form::u8, 2),
                u8("cards[0]", 24),
                u8("cards[1]", 5),
                count("cards.parts", Form::u8, 0),
                count("cards2", Form::u8, 2),
                u8("cards2[0]", 27),
                u8("cards2[1]", 12),
                count("cards2.parts", Form::u8, 0),
                f64("rakePart", 10.25),
                amount("rakeCap", 11007),
                count("participations", Form::u8, 1),
            } + gameDoneCallbackParticipationFields("participations[0]."),
            "CGameDoneCallback gameId=268567042, tableId=1003333, tournamentId=268698628, totalRake=5007, "
            "cards=24;5, rakePart=10.25, rakeCap=11007, [GameSt6 - GameEn7], participations=1\n"
            "[0] (playerId=275146342, externalId=Extern103, externalSystemCode=Extern104, bet=-105007, "
            "pot=106007, rake=107007, isOut=true, outRound=119, isWin=true, isAway=true, isSB=true, "
            "isBB=true, "
            "shb=116007, she=-117007, highComb=21;50, cards=33;26)\n"),
        of<Poker::CInsuranceOffer>(
            "CInsuranceOffer",
            [](Poker::CInsuranceOffer& r)
            {
                // Both indexes are single bytes on the wire, while the timeout further down uses a
                // varu row instead of a fixed-width one.
                r.m_favSeatIdx = 3;
                r.m_potIdx = 2;
                r.m_pot = 120000;
                r.m_timeout = 150;
                r.m_turn = -45;
                r.m_bet = 7000;
                // 0.625 is five eighths, exact in binary, so neither the f64 bytes nor the printed
                // 0.625 depends on rounding.
                r.m_maxPotPart = 0.625;
                // Covers both ends of the card codes and a non-card. A code divided by four, plus
                // two, gives the rank, and the remainder gives the suit in the order c, d, h, s:
                // 12 gives 5 and c, so 5c; 51 gives 14 and s, so As. The -1 travels as byte 0xFF
                // and prints as ##.
                r.m_outs = {12, 51, -1};
                // Each seat is index, win share, outs: {4, 0.75f, 9} becomes idx=4, win=0.75,
                // outs=9. The share is a float in the record but an f64 on the wire; quarters
                // survive that widening exactly, where a value such as 0.1f would not equal the
                // double 0.1. The outs here are a number per seat, unrelated to the length of
                // m_outs.
                r.m_seats = {{4, 0.75f, 9}, {6, 0.25f, 8}};
            },
            {
                u8("favSeatIdx", 3),
                u8("potIdx", 2),
                amount("pot", 120000),
                varu("timeout", 150),
                amount("turn", -45),
                amount("bet", 7000),
                f64("maxPotPart", 0.625),
                count("outs", Form::u8, 3),
                u8("outs[0]", 12),
                u8("outs[1]", 51),
                u8("outs[2]", 0xFF),
                count("seats", Form::u8, 2),
                u8("seats[0].idx", 4),
                f64("seats[0].win", 0.75),
                u8("seats[0].outs", 9),
                u8("seats[1].idx", 6),
                f64("seats[1].win", 0.25),
                u8("seats[1].outs", 8),
            },
            "InsuranceOffer( favSeatIdx=3, potIdx=2, pot=120000, timeout=150, turn=-45, bet=7000, "
            "maxPotPart=0.625, outs=5c;As;##, seats=[( idx=4, win=0.75, outs=9) ( idx=6, win=0.25, outs=8) "
            "]"),
        of<Poker::CRunItTwiceOffer>(
            "CRunItTwiceOffer",
            [](Poker::CRunItTwiceOffer& r)
            {
                // The layout resembles CInsuranceOffer but is shorter: no potIdx, turn, bet or
                // maxPotPart, so the pot follows the seat index directly and the outs follow the
                // timeout.
                r.m_favSeatIdx = 5;
                r.m_pot = -3300;
                r.m_timeout = 20;
                // By the same code-to-card rule, 7 is rank 1 + 2 = 3 with remainder 3, so 3s, and
                // 44 is rank 11 + 2 = 13 with remainder 0, so Kc.
                r.m_outs = {7, 44};
                // Seats are listed with index 3 before index 1, and both the table and the text
                // keep that order, so sorting them by seat would break this case. Eighths are
                // exact as float and as double.
                r.m_seats = {{3, 0.875f, 9}, {1, 0.125f, 11}};
            },
            {
                u8("favSeatIdx", 5),
                amount("pot", -3300),
                varu("timeout", 20),
                count("outs", Form::u8, 2),
                u8("outs[0]", 7),
                u8("outs[1]", 44),
                count("seats", Form::u8, 2),
                u8("seats[0].idx", 3),
                f64("seats[0].win", 0.875),
                u8("seats[0].outs", 9),
                u8("seats[1].idx", 1),
                f64("seats[1].win", 0.125),
                u8("seats[1].outs", 11),
            },
            "RunItTwiceOffer( favSeatIdx=5, pot=-3300, timeout=20, outs=3s;Kc, seats=[( idx=3, win=0.875, "
            "outs=9) ( idx=1, win=0.125, outs=11) ]"),
        of<Poker::CGameInfo>(
            "CGameInfo",
            [](Poker::CGameInfo& r)
            {
                // The three ids differ from one another, so swapping any two of them changes both
                // the bytes and the text.
                r.m_id = 268567042;
                r.m_tabId = 1003333;
                r.m_ffRealTabId = 268698628;
                // On the wire the two stamps come straight after the ids; in the text they close
                // the line as [GameSt5 - GameEn6].
                r.m_gameStart = CStringUtf8("GameSt5");
                r.m_gameEnd = CStringUtf8("GameEn6");
                r.m_rake = 7007;
                // These card lists have a count and their codes but no "parts" row, unlike the
                // lists filled with assign() elsewhere in this file. Adding such a row here would
                // shift everything after it by a byte.
                r.m_cards1 = {24, 5};
                r.m_cards2 = {27, 12};
                r.m_cards3 = {30, 19};
                // The text shows each list as named cards in braces: 30 is rank 7 + 2 = 9 with
                // remainder 2, so 9h, and 19 is rank 4 + 2 = 6 with remainder 3, so 6s.
                r.m_gameType = 'A';
                // The wire carries the plain character, but the text goes through the converter
                // tables: 'A' prints as gt.rummy.points and the pot type 'B' as default. A change
                // to the built-in tables can therefore fail this text while the bytes still match.
                r.m_potType = 'B';
                // rakePart and rakeCap appear in the field table but not in the expected text, so
                // the wire form is what pins them.
                r.m_rakePart = 13.25;
                r.m_rakeCap = 14007;
            },
            {
                u32("id", 268567042),         u32("tabId", 1003333),     u32("ffRealTabId", 268698628),
                str("gameStart", "GameSt5"),  str("gameEnd", "GameEn6"), amount("rake", 7007),
                count("cards1", Form::u8, 2), u8("cards1[0]", 24),       u8("cards1[1]", 5),
                count("cards2", Form::u8, 2), u8("cards2[0]", 27),       u8("cards2[1]", 12),
                count("cards3", Form::u8, 2), u8("cards3[0]", 30),       u8("cards3[1]", 19),
                chr("gameType", 'A'),         chr("potType", 'B'),       f64("rakePart", 13.25),
                amount("rakeCap", 14007),
            },
            "CGameInfo( id=268567042, tabId=1003333, ffRealTabId=268698628, gameType=gt.rummy.points, "
            "potType=default, rake=7007, {8c 3d}, {8s 5c}, {9h 6s}, [GameSt5 - GameEn6] )"),
        of<Poker::CParticipationInfo>(
            "CParticipationInfo",
            [](Poker::CParticipationInfo& r)
            {
                // Wire and text order differ here too: isWin comes right after isOut in the bytes
                // but after firstCashAmount in the text, and the cards move from the middle of the
                // record to the very end.
                r.m_plId = 268567042;
                r.m_plEntryIdx = 13;
                r.m_bet = 4007;
                r.m_pot = 5007;
                r.m_isOut = true;
                r.m_isWin = true;
                r.m_outRnd = 18;
                // rake and ratePoints print with three decimals, -9007 as -9.007 and 10007 as
                // 10.007, while the other amounts of this record print as plain integers, such as
                // bet=4007. On the wire all of them are the same kind of amount row.
                r.m_rake = -9007;
                r.m_ratePoints = 10007;
                // Printed as {10d 8h}: 33 is rank 8 + 2 = 10 with remainder 1, d, and 26 is rank 6
                // + 2 = 8 with remainder 2, h. The empty parts list still takes its own zero count
                // on the wire.
                r.m_cards.assign({33, 26});
                r.m_lastCashAmount = -12007;
                // Prints as 1, although the other flags of this record print as true; the expected
                // text has to keep both styles.
                r.m_lastCashValid = true;
                r.m_firstCashAmount = 14007;
                r.m_cardsShown = true;
                r.m_isAway = true;
                r.m_isSB = true;
                r.m_isBB = true;
                // The three point fields are signed and use vars rows, not amount rows. Their
                // values are one apart, so reading them in the wrong order is visible.
                r.m_scorePoints = -169;
                r.m_wonPoints = -170;
                r.m_totalPoints = -171;
                r.m_loginSessionId = 269882902;
                r.m_extras = 23007;
                // This row and the governmentFee row after it are the ones in the file that carry
                // a gate, 189 and 200. They also stand last in the table, so the rows before them
                // keep their positions whether or not a gated field is present.
                r.m_jackpotFeeFromWinningAmount = -24007;
                r.m_governmentFee = 25007;
            },
            {
                u32("plId", 268567042),
                u8("plEntryIdx", 13),
                amount("bet", 4007),
                amount("pot", 5007),
                boolean("isOut"),
                boolean("isWin"),
                u8("outRnd", 18),
                amount("rake", -9007),
                amount("ratePoints", 10007),
                count("cards", Form::u8, 2),
                u8("cards[0]", 33),
                u8("cards[1]", 26),
                count("cards.parts", Form::u8, 0),
                amount("lastCashAmount", -12007),
                boolean("lastCashValid"),
                amount("firstCashAmount", 14007),
                boolean("cardsShown"),
                boolean("isAway"),
                boolean("isSB"),
                boolean("isBB"),
                vars("scorePoints", -169),
                vars("wonPoints", -170),
                vars("totalPoints", -171),
                u32("loginSessionId", 269882902),
                amount("extras", 23007),
                amount("jackpotFeeFromWinningAmount", -24007).gate(189),
                amount("governmentFee", 25007).gate(200),
            },
            "CParticipationInfo( plId=268567042, plEntryIdx=13, bet=4007, pot=5007, isOut=true, outRnd=18, "
            "rake=-9.007, ratePoints=10.007, lastCashAmount=-12007, lastCashValid=1, firstCashAmount=14007, "
            "isWin=true, cardsShown=true, isAway=true, isSB=true, isBB=true, scorePoints=-169, "
            "wonPoints=-170, "
            "totalPoints=-171, loginSessionId=269882902, extras=23007, jackpotFeeFromWinningAmount=-24007, "
            "governmentFee=25007, {10d 8h} )"),
        of<Poker::CJackpotGameInfo>(
            "CJackpotGameInfo",
            [](Poker::CJackpotGameInfo& r)
            {
                // tableId precedes gameId on the wire, and the expected text closes its bracket
                // right after 5007, without the space that CTableEvent has there. Spacing is part
                // of the expected text.
                r.m_tableId = 268567042;
                r.m_gameId = 1003333;
                r.m_jpp = 4007;
                r.m_jrp = 5007;
            },
            {
                u32("tableId", 268567042),
                u32("gameId", 1003333),
                amount("jpp", 4007),
                amount("jrp", 5007),
            },
            "CJackpotGameInfo( tableId=268567042, gameId=1003333, jpp=4007, jrp=5007)"),
        of<Poker::CTableEvent>(
            "CTableEvent",
            [](Poker::CTableEvent& r)
            {
                r.m_tableId = 268567042;
                r.m_playerEntryIdx = 13;
                // The character prints as its number, 65 for 'A', whereas CPersonalJackpot prints
                // its type characters as letters. The wire row is chr in both.
                r.m_eventType = 'A';
                r.m_text = CStringUtf8("Text5");
            },
            {
                u32("tableId", 268567042),
                u8("playerEntryIdx", 13),
                chr("eventType", 'A'),
                str("text", "Text5"),
            },
            "CTableEvent( tableId=268567042, playerEntryIdx=13, eventType=65, text=Text5 )"),
        of<Poker::CInterserverAchievement>(
            "CInterserverAchievement",
            [](Poker::CInterserverAchievement& r)
            {
                // command and type are signed 32-bit fields, so they get negative values; read as
                // unsigned they would print as large positive numbers. The ids beside them are u32
                // and stay positive.
                r.m_command = -2002222;
                r.m_playerId = 1003333;
                r.m_type = -2004444;
                r.m_value = 5007;
                r.m_stamp = CStringUtf8("Stamp6");
                r.m_tableId = 1007777;
            },
            {
                i32("command", -2002222),
                u32("playerId", 1003333),
                i32("type", -2004444),
                amount("value", 5007),
                str("stamp", "Stamp6"),
                u32("tableId", 1007777),
            },
            "CInterserverAchievement( command=-2002222, playerId=1003333, type=-2004444, value=5007, "
            "stamp=Stamp6, tableId=1007777 )"),
        of<Poker::CPlayerAchievement>(
            "CPlayerAchievement",
            [](Poker::CPlayerAchievement& r)
            {
                // Type, value and stamp keep the relative order they have in
                // CInterserverAchievement, but without the command and ids around them. Here the
                // value is negative as well, which covers the sign of an amount that the other
                // record leaves positive.
                r.m_type = -2002222;
                r.m_value = -3007;
                r.m_stamp = CStringUtf8("Stamp4");
            },
            {
                i32("type", -2002222),
                amount("value", -3007),
                str("stamp", "Stamp4"),
            },
            "CPlayerAchievement( type=-2002222, value=-3007, stamp=Stamp4 )"),
        of<Poker::CPersonalJackpot>(
            "CPersonalJackpot",
            [](Poker::CPersonalJackpot& r)
            {
                r.m_playerId = 268567042;
                r.m_playerEntryIdx = 13;
                r.m_playerNickOrDisplayName = CStringUtf8("Player4");
                r.m_amount = 5007;
                r.m_jackpotBankId = 268830214;
                // Three different letters keep the adjacent one-character fields apart: exchanging
                // any two would alter the bytes and the printed A, B, C.
                r.m_jackpotType = 'A';
                r.m_jackpotMoneyType = 'B';
                r.m_jackpotPlayerType = 'C';
                r.m_combination = CStringUtf8("Combin10");
            },
            {
                u32("playerId", 268567042),
                u8("playerEntryIdx", 13),
                str("playerNickOrDisplayName", "Player4"),
                amount("amount", 5007),
                u32("jackpotBankId", 268830214),
                chr("jackpotType", 'A'),
                chr("jackpotMoneyType", 'B'),
                chr("jackpotPlayerType", 'C'),
                str("combination", "Combin10"),
            },
            "CPersonalJackpot( playerId=268567042, playerEntryIdx=13, playerNickOrDisplayName=Player4, "
            "amount=5007, jackpotBankId=268830214, jackpotType=A, jackpotMoneyType=B, jackpotPlayerType=C, "
            "combination=Combin10 )"),
        of<Poker::CTableSpectatorInfo>(
            "CTableSpectatorInfo",
            [](Poker::CTableSpectatorInfo& r)
            {
                // Three u32 ids followed by three strings. Fields of the same kind sit next to
                // each other, so the distinct values are what reveals a swapped pair.
                r.m_tableId = 268567042;
                r.m_playerId = 1003333;
                r.m_avatarId = 268698628;
                r.m_nickName = CStringUtf8("NickNa5");
                r.m_displayName = CStringUtf8("Displa6");
                // The stamp is an ordinary string on the wire, and the text repeats it unchanged,
                // including the space and colons inside it.
                r.m_lastVisitStamp = CStringUtf8("2026-08-08 10:07:00");
            },
            {
                u32("tableId", 268567042),
                u32("playerId", 1003333),
                u32("avatarId", 268698628),
                str("nickName", "NickNa5"),
                str("displayName", "Displa6"),
                str("lastVisitStamp", "2026-08-08 10:07:00"),
            },
            "CTableSpectatorInfo( tableId=268567042, playerId=1003333, avatarId=268698628, nickName=NickNa5, "
            "displayName=Displa6, lastVisitStamp=2026-08-08 10:07:00)"),
        of<Poker::CInsuranceHistoryInfo>(
            "CInsuranceHistoryInfo",
            [](Poker::CInsuranceHistoryInfo& r)
            {
                // Six amounts stand in a row on the wire, from pot to claim, each with its own
                // size and with bet and subFee negative, so a misplaced or missing one shifts a
                // recognisable value.
                r.m_plId = 268567042;
                r.m_plEntryIdx = 13;
                r.m_potIdx = 14;
                r.m_pot = 5007;
                r.m_bet = -6007;
                r.m_fee = 7007;
                r.m_minFee = 8007;
                r.m_subFee = -9007;
                r.m_claim = 10007;
                r.m_outs = 21;
                r.m_selOuts = 22;
                // Stored as f64 between one-byte fields; 13.25 is exact in binary and prints
                // without rounding.
                r.m_odds = 13.25;
                r.m_round = 24;
                // This flag prints as 1, not true, though its wire row is the same boolean used by
                // the records that print true.
                r.m_retainFavor = true;
            },
            {
                u32("plId", 268567042),
                u8("plEntryIdx", 13),
                u8("potIdx", 14),
                amount("pot", 5007),
                amount("bet", -6007),
                amount("fee", 7007),
                amount("minFee", 8007),
                amount("subFee", -9007),
                amount("claim", 10007),
                u8("outs", 21),
                u8("selOuts", 22),
                f64("odds", 13.25),
                u8("round", 24),
                boolean("retainFavor"),
            },
            "CInsuranceHistoryInfo( plId=268567042, plEntryIdx=13, potIdx=14, pot=5007, bet=-6007, fee=7007, "
            "minFee=8007, subFee=-9007, claim=10007, outs=21, selOuts=22, odds=13.25, round=24, "
            "retainFavor=1"),
        of<Poker::CJackpotCandidateInfo>(
            "CJackpotCandidateInfo",
            [](Poker::CJackpotCandidateInfo& r)
            {
                // The smallest record here: two u32 ids, player first. The jackpot game record
                // starts with the table id instead, so the two layouts are not interchangeable.
                r.m_playerId = 268567042;
                r.m_tableId = 1003333;
            },
            {
                u32("playerId", 268567042),
                u32("tableId", 1003333),
            },
            "CJackpotCandidateInfo( playerId=268567042, tableId=1003333 )"),
        of<Poker::CBatchTransactionItem>(
            "CBatchTransactionItem",
            [](Poker::CBatchTransactionItem& r)
            {
                r.m_playerId = 268567042;
                // Printed as the number 65, while the wire holds the character itself.
                r.m_moneyType = 'A';
                r.m_amount = 4007;
                r.m_subtype = -2005555;
                r.m_notes = CStringUtf8("Notes6");
                // Both flags are adjacent on the wire and print as 1. The result fields are filled
                // along with the request fields, since the record carries them together in one
                // layout.
                r.m_isReverse = true;
                r.m_isResultSuccess = true;
                r.m_resultText = CStringUtf8("Result9");
                r.m_resultTransactionId = 269093386;
            },
            {
                u32("playerId", 268567042),
                chr("moneyType", 'A'),
                amount("amount", 4007),
                i32("subtype", -2005555),
                str("notes", "Notes6"),
                boolean("isReverse"),
                boolean("isResultSuccess"),
                str("resultText", "Result9"),
                u32("resultTransactionId", 269093386),
            },
            "CBatchTransactionItem( playerId=268567042, moneyType=65, amount=4007, subtype=-2005555, "
            "notes=Notes6, isReverse=1, isResultSuccess=1, resultText=Result9, "
            "resultTransactionId=269093386)"),
        of<Poker::CTransactionNotificationInfo>(
            "CTransactionNotificationInfo",
            [](Poker::CTransactionNotificationInfo& r)
            {
                // The expected text separates its fields with spaces alone, where the other
                // records use commas. Both type fields are signed, so negative values are used.
                r.m_transactionType = -2002222;
                r.m_transactionSubType = -2003333;
                r.m_playerId = 268698628;
                r.m_externalId = CStringUtf8("Extern5");
                r.m_externalSystemCode = CStringUtf8("Extern6");
                r.m_amount = 7007;
                // The stamp contains a space, the same character that separates the fields in this
                // text, so the printed line cannot simply be split at spaces.
                r.m_createdStamp = CStringUtf8("2026-09-09 10:08:00");
                r.m_paramTableId = 1009999;
                r.m_paramTournamentId = 269093386;
            },
            {
                i32("transactionType", -2002222),
                i32("transactionSubType", -2003333),
                u32("playerId", 268698628),
                str("externalId", "Extern5"),
                str("externalSystemCode", "Extern6"),
                amount("amount", 7007),
                str("createdStamp", "2026-09-09 10:08:00"),
                u32("paramTableId", 1009999),
                u32("paramTournamentId", 269093386),
            },
            "CTransactionNotificationInfo( transactionType=-2002222 transactionSubType=-2003333 "
            "playerId=268698628 externalId=Extern5 externalSystemCode=Extern6 amount=7007 "
            "createdStamp=2026-09-09 10:08:00 paramTableId=1009999 paramTournamentId=269093386)"),
        of<Poker::CSpinTournamentBankInfo>(
            "CSpinTournamentBankInfo",
            [](Poker::CSpinTournamentBankInfo& r)
            {
                r.m_id = 268567042;
                // The wire holds 'A' as a character, and the text shows 65, the same style as
                // CBatchTransactionItem.
                r.m_moneyType = 'A';
                r.m_prizeTable = CStringUtf8("PrizeT4");
                r.m_pool = 5007;
                // The negative value sits between two positive amounts, so the sign and the order
                // of pool, limit and top-up are checked together.
                r.m_poolUpperLimit = -6007;
                r.m_autoTopUp = 7007;
            },
            {
                u32("id", 268567042),
                chr("moneyType", 'A'),
                str("prizeTable", "PrizeT4"),
                amount("pool", 5007),
                amount("poolUpperLimit", -6007),
                amount("autoTopUp", 7007),
            },
            "CSpinTournamentBankInfo( id=268567042, moneyType=65, prizeTable=PrizeT4, pool=5007, "
            "poolUpperLimit=-6007, autoTopUp=7007)"),
    });
}

}  // namespace

}  // namespace zad_golden_offers_jackpots_test
