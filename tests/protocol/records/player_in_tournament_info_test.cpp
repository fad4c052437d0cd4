/*
 * Pins the wire format, text form and key matching of CPlayerInTournamentInfo. A record starts
 * with a 15-byte key part whose last byte is the update kind; a full record goes on with the
 * remaining fields, some of which depend on the stream version, while the unchanged form ends
 * there. Most tests start from filledEntry(), write it through bytesOf, read it back with readAll
 * and compare fields or text. The last test covers replacePlayerInTournamentEntry, which
 * overwrites a stored entry only when a full update matches its key.
 */
#include "protocol/records/player_in_tournament_info.h"

#include <gtest/gtest.h>

#include "protocol/core/in_stream.h"
#include "tests/protocol/records/record_test_util.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_player_in_tournament_info_test
{

namespace
{

using Poker::CPlayerInTournamentInfo;
using recordtest::Bytes;
using recordtest::bytesOf;
using recordtest::hex;
using recordtest::readAll;
using recordtest::str;

// Gives every field it sets a value other than the default, so a field that is dropped or swapped
// on the way shows up in a comparison. m_updateKind is left at its default of 1, which makes this
// a full record. A new field of the record belongs here too, or the round trips will not notice
// it.
CPlayerInTournamentInfo filledEntry()
{
    CPlayerInTournamentInfo p;
    p.m_headerWord = 0xA1B2C3D4;
    p.m_id = 7;
    p.m_tournamentId = 900;
    p.m_plEntryIdx = 2;
    p.m_entryCnt = 3;
    p.m_nick = "ann";
    p.m_level = 300;
    p.m_outLevel = 4;
    p.m_cash = 150000;
    p.m_place = 12;
    p.m_placeTo = 14;
    p.m_participated = true;
    p.m_playerRate = 55;
    p.m_tableId = 31;
    p.m_mainPrizeAmount = 2500;
    p.m_secondPrizeAmount = -3;
    p.m_extraBuyIn = 100;
    p.m_rebuyFee = 10;
    p.m_addonFee = 20;
    p.m_numberRebuy = 1;
    p.m_numberAddon = 2;
    p.m_expectedPlace = 5;
    p.m_expectedPlaceTo = 6;
    p.m_withTicket = true;
    p.m_pro = true;
    p.m_proColor = 0x00FF00;
    p.m_satelliteId = 44;
    p.m_displayName = "Ann B.";
    p.m_playerCountryId = 33;
    p.m_playerName = "Ann";
    p.m_playerFamilyName = "Bell";
    p.m_tag2 = "t2";
    p.m_tableIdAtLeavingTournament = 30;
    p.m_wonTicket = true;
    p.m_avatar = 129;
    p.m_gender = 'F';
    p.m_entryFeeTransactionId = 1001;
    p.m_secondEntryFeeTransactionId = 1002;
    p.m_wonGrantTicket = true;
    p.m_wonTokenPrize = true;
    p.m_bounty = true;
    p.m_tournamentKnockout = true;
    p.m_bntyKnockoutReward = 500;
    p.m_bntyPrize = 700;
    p.m_isRabbitHuntingPurchased = true;
    p.m_shootoutRound = 2;
    p.m_endingFunds = 99999;
    p.m_subphaseWin = true;
    p.m_initialFundsForShow = 5000;
    return p;
}

// Bytes that each version gate adds: wonTokenPrize 1, endingFunds 3 (99999 as ci64) plus
// subphaseWin 1, initialFundsForShow 3 (5000 as ci64).
TEST(PlayerInTournamentInfoTest, VersionGatesWriteReadAndSize)
{
    const CPlayerInTournamentInfo p = filledEntry();
    // Version 193 lies below all three gates, so the other sizes are measured as a difference from
    // it.
    const std::uint32_t base = p.size(193);
    struct Case
    {
        std::uint32_t version;
        std::uint32_t extra;
        bool tokenPrize;
        bool endingFunds;
        bool initialFunds;
    };
    // Each gate is tested on both sides: 193 and 194, 237 and 238, 241 and 242. The extra bytes
    // add up to 3 + 1 = 4, then 4 + 3 = 7, then 7 + 1 = 8. wonTokenPrize has the newest gate but
    // sits in the middle of the record, so a reader that got its gate wrong would shift the fields
    // after it.
    const Case cases[] = {
        {193, 0, false, false, false}, {194, 4, false, true, false}, {237, 4, false, true, false},
        {238, 7, false, true, true},   {241, 7, false, true, true},  {242, 8, true, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.version);
        EXPECT_EQ(p.size(c.version), base + c.extra);
        const Bytes bytes = bytesOf(p, c.version);
        // The reader resets what the peer did not send, whatever the record held before.
        CPlayerInTournamentInfo back = filledEntry();
        // These start values differ from what a reset gives, so a gated field that the reader
        // merely skips would keep them and fail the checks.
        back.m_wonTokenPrize = true;
        back.m_endingFunds = 1;
        back.m_subphaseWin = true;
        back.m_initialFundsForShow = 1;
        back.m_nick = "old";
        readAll(back, bytes, c.version);
        EXPECT_EQ(back.m_wonTokenPrize, c.tokenPrize);
        EXPECT_EQ(back.m_endingFunds, c.endingFunds ? 99999 : 0);
        EXPECT_EQ(back.m_subphaseWin, c.endingFunds);
        EXPECT_EQ(back.m_initialFundsForShow, c.initialFunds ? 5000 : 0);
        EXPECT_EQ(str(back.m_nick), "ann");
        // The text form does not print the header word, so the comparison of texts below cannot
        // cover it.
        EXPECT_EQ(back.m_headerWord, 0xA1B2C3D4u);
        EXPECT_EQ(back.m_gender, 'F');
        EXPECT_EQ(back.m_avatar, 129u);
        EXPECT_EQ(back.m_secondPrizeAmount, -3);
        // Comparing texts covers the fields without a check of their own, as the full form prints
        // them by name.
        CPlayerInTournamentInfo expected = filledEntry();
        expected.m_wonTokenPrize = c.tokenPrize;
        expected.m_endingFunds = c.endingFunds ? 99999 : 0;
        expected.m_subphaseWin = c.endingFunds;
        expected.m_initialFundsForShow = c.initialFunds ? 5000 : 0;
        EXPECT_EQ(str(back.toString(c.version)), str(expected.toString(c.version)));
    }
}

// Key, then the whole default record at 242, field by field.
TEST(PlayerInTournamentInfoTest, DefaultBytes)
{
    // The key part: header word, id and tournament id with four bytes each, then one byte each for
    // plEntryIdx, entryCnt and the update kind, where 1 means a full record.
    Bytes expected = hex({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1});
    // Defaults of -1 show the field widths: outLevel takes one 0xFF byte, while the places take
    // two each. proColor is 0xFF0000, sent low byte first as 0, 0, 0xFF, 0. Amounts are compact
    // numbers that take a single byte at zero and more as they grow.
    const Bytes rest = hex({
        0, 0,                    // nick
        0,                       // level
        0xFF,                    // outLevel
        0,                       // cash
        0xFF, 0xFF, 0xFF, 0xFF,  // place, placeTo
        0,                       // participated
        0, 0, 0, 0, 0, 0, 0, 0,  // playerRate, tableId
        0, 0, 0, 0, 0,           // five amounts
        0, 0, 0, 0, 0, 0, 0, 0,  // numberRebuy, numberAddon
        0xFF, 0xFF, 0xFF, 0xFF,  // expectedPlace, expectedPlaceTo
        0, 0,                    // withTicket, pro
        0, 0, 0xFF, 0,           // proColor
        0, 0, 0, 0,              // satelliteId
        0, 0,                    // displayName
        0, 0, 0, 0,              // playerCountryId
        0, 0, 0, 0, 0, 0,        // playerName, playerFamilyName, tag2
        0, 0, 0, 0,              // tableIdAtLeavingTournament
        0, 0,                    // wonTicket, avatar
        ' ',                     // gender
        0, 0, 0, 0, 0, 0, 0, 0,  // the two transaction ids
        0, 0, 0, 0,              // wonGrantTicket, wonTokenPrize, bounty, knockout
        0, 0,                    // bntyKnockoutReward, bntyPrize
        0, 0,                    // rabbit hunting, shoot-out round
        0, 0,                    // endingFunds, subphaseWin
        0,                       // initialFundsForShow
    });
    expected.insert(expected.end(), rest.begin(), rest.end());
    EXPECT_EQ(bytesOf(CPlayerInTournamentInfo(), 242), expected);
}

TEST(PlayerInTournamentInfoTest, DefaultText)
{
    // The exact text matters, uneven parts included: pro prints as true or false while the other
    // flags print as 0 or 1, and a few labels contain hyphens.
    EXPECT_EQ(str(CPlayerInTournamentInfo().toString(242)),
              "CPlayerInTournamentInfo( id=0, tournamentId=0, plEntryIdx=0, entryCnt=0, nick=, level=0, "
              "outLevel=-1, cash=0, place=-1, placeTo=-1, participated=0, playerRate=0, tableId=0, "
              "mainPrizeAmount=0, secondPrizeAmount=0, extraBuyIn=0, rebuyFee=0, addonFee=0, numberRebuy=0, "
              "numberAddon=0, expectedPlace=-1, expectedPlaceTo=-1, withTicket=0, pro=false, "
              "proColor=16711680, satelliteId=0, displayName=, playerCountryId=0, playerName=, "
              "playerFamilyName=, tag2=, tableIdAtLeavingTournament=0, wonTicket=0, avatar=0, gender= , "
              "entryFeeTransactionId=0, secondEntryFeeTransactionId=0, wonGrantTicket=0, wonTokenPrize=0, "
              "bounty=0, tournament-knockout=0, bntyKnockoutReward=0, bntyPrize=0, "
              "is-rabbit-hunting-purchased=0, shootout-round=0, endingFunds=0, subphaseWin=0, "
              "initialFundsForShow=0 )");
    // Versioned fields print whatever the version.
    EXPECT_EQ(str(CPlayerInTournamentInfo().toString(193)), str(CPlayerInTournamentInfo().toString(242)));
}

TEST(PlayerInTournamentInfoTest, ShortFormKeepsTheStoredEntry)
{
    CPlayerInTournamentInfo marker;
    marker.m_id = 7;
    marker.m_tournamentId = 900;
    marker.m_updateKind = CPlayerInTournamentInfo::kUpdateUnchanged;
    // These two are set only to show that the short form leaves them out of the bytes.
    marker.m_nick = "not sent";
    marker.m_cash = 123;
    const Bytes bytes = bytesOf(marker, 248);
    // 900 is 0x0384, so the tournament id travels as 0x84, 0x03, 0, 0. The final 2 marks the
    // record as unchanged, and nothing follows it.
    EXPECT_EQ(bytes, hex({0, 0, 0, 0, 7, 0, 0, 0, 0x84, 0x03, 0, 0, 0, 0, 2}));
    EXPECT_EQ(marker.size(193), 15u);
    EXPECT_EQ(str(marker.toString(248)), "CPlayerInTournamentInfo( id=7, plEntryIdx=0 [UNCHANGED] )");

    // Reading the short form into a filled record replaces the whole key part, so plEntryIdx goes
    // from 2 to 0 and the header word to 0, but keeps the rest. Unlike fields missing because of
    // an old version, these are not reset.
    CPlayerInTournamentInfo stored = filledEntry();
    readAll(stored, bytes, 248);
    EXPECT_EQ(stored.m_updateKind, 2);
    EXPECT_EQ(stored.m_plEntryIdx, 0u);
    EXPECT_EQ(stored.m_entryCnt, 0u);
    EXPECT_EQ(stored.m_headerWord, 0u);
    EXPECT_EQ(str(stored.m_nick), "ann");
    EXPECT_EQ(stored.m_cash, 150000);
    EXPECT_EQ(stored.m_endingFunds, 99999);
    EXPECT_EQ(stored.m_initialFundsForShow, 5000);
}

TEST(PlayerInTournamentInfoTest, NarrowedFields)
{
    struct Case
    {
        const char* what;
        // Plain function pointers suffice because the lambdas in the table capture nothing.
        void (*set)(CPlayerInTournamentInfo&);
        bool (*check)(const CPlayerInTournamentInfo&);
    };
    // Several fields are wider in memory than on the wire, so large values come back changed. Two
    // signed bytes turn 40000 into 40000 - 65536 = -25536, and one signed byte turns 200 into 200
    // - 256 = -56. plEntryIdx and entryCnt travel as unsigned bytes: 300 becomes 300 - 256 = 44,
    // but 200 stays 200.
    const Case cases[] = {
        {"place 40000 reads back -25536", [](CPlayerInTournamentInfo& p) { p.m_place = 40000; },
         [](const CPlayerInTournamentInfo& p) { return p.m_place == -25536; }},
        {"expectedPlaceTo -2 stays", [](CPlayerInTournamentInfo& p) { p.m_expectedPlaceTo = -2; },
         [](const CPlayerInTournamentInfo& p) { return p.m_expectedPlaceTo == -2; }},
        {"plEntryIdx 300 travels as 44", [](CPlayerInTournamentInfo& p) { p.m_plEntryIdx = 300; },
         [](const CPlayerInTournamentInfo& p) { return p.m_plEntryIdx == 44u; }},
        {"entryCnt 200 stays unsigned", [](CPlayerInTournamentInfo& p) { p.m_entryCnt = 200; },
         [](const CPlayerInTournamentInfo& p) { return p.m_entryCnt == 200u; }},
        {"outLevel 200 reads back -56", [](CPlayerInTournamentInfo& p) { p.m_outLevel = 200; },
         [](const CPlayerInTournamentInfo& p) { return p.m_outLevel == -56; }},
        {"gender 0xE9 reads back -23", [](CPlayerInTournamentInfo& p) { p.m_gender = 0xE9; },
         [](const CPlayerInTournamentInfo& p) { return p.m_gender == -23; }},
    };
    for (const Case& c : cases)
    {
        CPlayerInTournamentInfo p = filledEntry();
        c.set(p);
        CPlayerInTournamentInfo back;
        readAll(back, bytesOf(p, 242), 242);
        EXPECT_TRUE(c.check(back)) << c.what;
    }
}

TEST(PlayerInTournamentInfoTest, GenderTextNeverThrows)
{
    // Gender prints as a character only when it is printable. Zero becomes \0 and other values
    // become the hex of their low byte: -23 is 0xE9, and a newline is 0x0A. The commas in the
    // expected pieces make sure that nothing else is printed around the value.
    const std::pair<std::int32_t, const char*> cases[] = {
        {'M', ", gender=M,"}, {0, ", gender=\\0,"}, {-23, ", gender=\\xE9,"}, {'\n', ", gender=\\x0A,"}};
    for (const auto& c : cases)
    {
        CPlayerInTournamentInfo p;
        p.m_gender = c.first;
        std::string text;
        ASSERT_NO_THROW(text = str(p.toString(242)));
        EXPECT_NE(text.find(c.second), std::string::npos) << text;
    }
}

TEST(PlayerInTournamentInfoTest, FilledText)
{
    const std::string text = str(filledEntry().toString(242));
    // The pieces cover the start, the middle and the end of the text; 0x00FF00 prints as the
    // decimal 65280.
    for (const char* piece : {"( id=7, tournamentId=900, plEntryIdx=2, entryCnt=3, nick=ann, level=300, outLevel=4, "
                              "cash=150000, place=12, placeTo=14, participated=1,",
                              ", pro=true, proColor=65280,", ", secondPrizeAmount=-3,",
                              ", shootout-round=2, endingFunds=99999, subphaseWin=1, initialFundsForShow=5000 )"})
        EXPECT_NE(text.find(piece), std::string::npos) << piece << "\n" << text;
}

TEST(PlayerInTournamentInfoTest, TruncatedStreamStopsQuietly)
{
    const Bytes whole = bytesOf(filledEntry(), 242);
    // Tries every length from empty up to one byte short of the record. The full length is left
    // out because reading it succeeds.
    for (std::size_t cut = 0; cut < whole.size(); ++cut)
    {
        const Bytes part(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut));
        CPlayerInTournamentInfo back;
        Poker::CInStream in(part.data(), part.size(), 242);
        back.read(in);
        EXPECT_TRUE(in.failed()) << cut;
        // A record that was only partly read must still be printable.
        EXPECT_NO_THROW(back.toString(242));
    }
}

TEST(PlayerInTournamentInfoTest, ReplaceByKey)
{
    CPlayerInTournamentInfo a = filledEntry();
    CPlayerInTournamentInfo b = filledEntry();
    // The two stored entries now differ only in plEntryIdx, 2 and 3, so a match on player and
    // tournament alone could not tell them apart.
    b.m_plEntryIdx = 3;
    std::vector<CPlayerInTournamentInfo> entries{a, b};

    CPlayerInTournamentInfo update = filledEntry();
    update.m_plEntryIdx = 3;
    update.m_cash = 42;
    // The header word is not part of the match; a new value does not prevent the replacement and
    // is copied with the rest.
    update.m_headerWord = 5;
    EXPECT_TRUE(Poker::replacePlayerInTournamentEntry(entries, update));
    EXPECT_EQ(entries[0].m_cash, 150000);
    EXPECT_EQ(entries[1].m_cash, 42);
    EXPECT_EQ(entries[1].m_headerWord, 5u);

    struct Case
    {
        const char* what;
        void (*change)(CPlayerInTournamentInfo&);
    };
    // Each case changes one thing in a record that would otherwise match entries[0], so that
    // change alone must cause the refusal.
    const Case untouched[] = {
        {"short form", [](CPlayerInTournamentInfo& p) { p.m_updateKind = 2; }},
        {"other tournament", [](CPlayerInTournamentInfo& p) { p.m_tournamentId = 901; }},
        {"other player", [](CPlayerInTournamentInfo& p) { p.m_id = 8; }},
        {"unknown entry", [](CPlayerInTournamentInfo& p) { p.m_plEntryIdx = 9; }},
    };
    for (const Case& c : untouched)
    {
        CPlayerInTournamentInfo other = filledEntry();
        // A cash value that neither stored entry has, so an unwanted replacement would be seen.
        other.m_cash = 1;
        c.change(other);
        EXPECT_FALSE(Poker::replacePlayerInTournamentEntry(entries, other)) << c.what;
        // An update for an unknown entry is refused, not appended.
        ASSERT_EQ(entries.size(), 2u) << c.what;
        EXPECT_EQ(entries[0].m_cash, 150000) << c.what;
        EXPECT_EQ(entries[1].m_cash, 42) << c.what;
    }
}

}  // namespace

}  // namespace zad_player_in_tournament_info_test
