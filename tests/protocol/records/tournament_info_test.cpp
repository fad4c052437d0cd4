/*
 * Checks how a tournament record is written, read, printed, compared and priced across protocol
 * versions. Most tests start from the filled record of fullBase(), turn it into bytes with bytesOf
 * for one version, and either search those bytes or read them into a second record. Older versions
 * carry fewer fields, so expected values are adjusted or defaulted before comparing. Damaged input
 * is built by cutting or patching valid bytes, which ties those tests to the exact field order on
 * the wire.
 */
#include "protocol/records/tournament_info.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "base/exception.h"
#include "tests/protocol/records/record_test_util.h"
#include "tests/protocol/records/tournament_fixture.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_tournament_info_test
{

namespace
{

using Poker::CTournamentInfo;
using recordtest::Bytes;
using recordtest::bytesOf;
using recordtest::readAll;
using recordtest::str;

// Spells out a word lowest byte first, as the record stores it, so a test can search for it. For
// example 0x01020304 becomes 4, 3, 2, 1.
Bytes le32(std::uint32_t value)
{
    return {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
            static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
}

TEST(TournamentInfoTest, EveryGateAtVersionAndOneBelow)
{
    // Each pair is a version and the net number of bytes the record gains there, and a zero row
    // adds none. A string costs a two-byte length plus its bytes, hence 2 + 6 for "Sunday" and 3
    // for each one-letter string of the attribute list. At 234 an id (4) and a date (21) arrive
    // while two retired words (8) leave, a net gain of 17. A change to fullBase() values can
    // change these sizes.
    const std::initializer_list<tournamenttest::GateCase> cases = {
        {192, 4},        // postAddonLvlTime
        {194, 8 * 4},    // six multi-phase words and the two retired zero words
        {215, 2 + 6},    // prizeTableName "Sunday"
        {217, 1 + 3 + 3},  // attribute list [k:v]
        {221, 1 + 3 + 1 + 1},  // separate re-entry flags and amounts (500 and 7)
        {223, 0},
        {224, 4},        // re-entries
        {234, 4 + 21 - 8},  // final id and date replace the retired words
        {237, 0},
        {239, 1},        // handForHandMode
        {242, 1 + 3 + 1},  // token prize letter and amounts (2500 and 11)
        {244, 0},
        {245, 4},        // second flag word
    };
    tournamenttest::expectGates(cases, tournamenttest::fullBase(), tournamenttest::fillOther,
                                tournamenttest::applyOldPeerBase);
}

TEST(TournamentInfoTest, RoundTripAndSizeAtEveryVersion)
{
    const CTournamentInfo full = tournamenttest::fullBase();
    // The bytes are not kept here; the loop takes the writer through each version from 0 to 249,
    // so it crosses all the gates listed in the test above.
    for (std::uint32_t version = 0; version <= 249; ++version)
        bytesOf(full, version);
    // 185 lies below the first gate at 192 and 248 above the last at 245. 0xFFFFFFFF must act as
    // the newest version; a signed comparison would take it for -1 and drop the gated fields.
    for (std::uint32_t version : {185u, 248u, 0xFFFFFFFFu})
    {
        CTournamentInfo back;
        // The target is filled before reading, so a field that the reader forgets to set shows up
        // as a leftover instead of matching a default by luck.
        tournamenttest::fillOther(back);
        readAll(back, bytesOf(full, version), version);
        // An old version cannot carry the later fields, so the expectation is the full record
        // brought down to what a reader of that version ends up with. At 185, for instance, the
        // prize table name has to be "Default".
        CTournamentInfo expected = full;
        tournamenttest::applyOldPeerBase(expected, version);
        tournamenttest::expectSameRecord(back, expected, version);
    }
}

TEST(TournamentInfoTest, RetiredWordsTravelOnlyFrom194To233)
{
    const CTournamentInfo full = tournamenttest::fullBase();
    // These patterns must equal the multi-phase values set in fullBase(). A distinct repeated byte
    // for each field makes a match in the search point to one field.
    const Bytes templateId = le32(0x11111111u);
    const Bytes period = le32(0x22222222u);
    const Bytes levels = le32(0x66666666u);
    const Bytes finalId = le32(0x77777777u);
    const Bytes zero = le32(0);
    // The first argument is taken by value, so it can be extended and returned without touching
    // the caller's bytes; this also lets calls be nested.
    auto concat = [](Bytes a, const Bytes& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };

    EXPECT_EQ(recordtest::findBytes(bytesOf(full, 193), templateId), std::string::npos);
    for (std::uint32_t version : {194u, 233u})
    {
        Bytes bytes = bytesOf(full, version);
        // The pattern covers three adjacent words: id, zero, period. The offset found is that of
        // the id, so the retired word starts four bytes later; the same holds for the level limit
        // and the second zero word.
        const std::size_t first = recordtest::findBytes(bytes, concat(concat(templateId, zero), period));
        const std::size_t second = recordtest::findBytes(bytes, concat(levels, zero));
        ASSERT_NE(first, std::string::npos) << version;
        ASSERT_NE(second, std::string::npos) << version;
        // The final id takes its place only from 234 on, so at 194 and 233 it must not appear at
        // all.
        EXPECT_EQ(recordtest::findBytes(bytes, finalId), std::string::npos) << version;
        // Whatever a peer puts there is skipped.
        std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(first + 4), 4, 0xFF);
        std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(second + 4), 4, 0xFF);
        CTournamentInfo back;
        readAll(back, bytes, version);
        // Correct neighbours show that the reader still steps over exactly four bytes for each
        // retired word, whatever they hold. If it skipped too few, the period would pick up 0xFF
        // bytes.
        EXPECT_EQ(back.m_mphTemplateTournamentId, 0x11111111u);
        EXPECT_EQ(back.m_mphPeriodBetweenSubphases, 0x22222222u);
        EXPECT_EQ(back.m_mphLimitNumLevels, 0x66666666u);
        EXPECT_EQ(back.m_mphNumSubphases, 0x55555555u);
    }
    const Bytes at234 = bytesOf(full, 234);
    // From 234 on no zero word is left between id and period, and the final id follows the level
    // limit directly.
    EXPECT_NE(recordtest::findBytes(at234, concat(templateId, period)), std::string::npos);
    EXPECT_NE(recordtest::findBytes(at234, concat(levels, finalId)), std::string::npos);
}

TEST(TournamentInfoTest, PrizeTableNameFrom215AndDefaultBefore)
{
    const CTournamentInfo full = tournamenttest::fullBase();
    // A two-byte length, low byte first, then the six characters. Including the length makes the
    // search match the whole field and not just the text.
    const Bytes name = {6, 0, 'S', 'u', 'n', 'd', 'a', 'y'};
    EXPECT_EQ(recordtest::findBytes(bytesOf(full, 214), name), std::string::npos);
    EXPECT_NE(recordtest::findBytes(bytesOf(full, 215), name), std::string::npos);

    CTournamentInfo back;
    // The old text proves that reading version 214 actively sets "Default" and does not leave the
    // field as it was.
    back.m_prizeTableName = "held before";
    readAll(back, bytesOf(full, 214), 214);
    EXPECT_EQ(str(back.m_prizeTableName), "Default");
}

TEST(TournamentInfoTest, UnchangedMarkIsFiveBytesAndKeepsTheFields)
{
    CTournamentInfo mark;
    mark.m_id = 0x01020304;
    mark.m_updateFlag = CTournamentInfo::kUpdateUnchanged;
    // This entry would lengthen a normal record from version 217 on. The mark must stay at five
    // bytes, so 216 and 217 are both among the versions tried.
    mark.attributeList().add("not", "sent");
    // The id comes first, low byte first, then the flag, whose value is 2. Nothing after the flag
    // may be written in any version.
    for (std::uint32_t version : {0u, 185u, 216u, 217u, 248u, 0xFFFFFFFFu})
        EXPECT_EQ(bytesOf(mark, version), recordtest::hex({4, 3, 2, 1, 2})) << version;

    CTournamentInfo held = tournamenttest::fullBase();
    const CTournamentInfo before = held;
    readAll(held, bytesOf(mark, 248), 248);
    EXPECT_EQ(held.m_id, 0x01020304u);
    EXPECT_EQ(held.m_updateFlag, CTournamentInfo::kUpdateUnchanged);
    CTournamentInfo expected = before;
    expected.m_id = 0x01020304;
    // Only the id has to be copied into the expectation, because equality leaves the update flag
    // out. All other compared fields must have survived the read.
    EXPECT_TRUE(held == expected);
    EXPECT_EQ(str(mark.toString(248)), "CTournamentInfo( id=16909060 [UNCHANGED] )");
}

TEST(TournamentInfoTest, DefaultText)
{
    const CTournamentInfo t;
    // The text must match to the character, order and spacing included. Some letter codes print as
    // numbers, such as 84 for 'T' in prizeDistribution, while TT and GT print the letter itself.
    EXPECT_EQ(str(t.toString(248)),
              "CTournamentInfo( id=0 name= state=A plrs=0/0/0 gameServerId=0 numPlayersWithTickets=0 "
              "numPlayersNotParticipated=0 numPlayersKicked=0 TT=S GT=H PT=F MT=P maxPl=0 start= tblSize=6 "
              "prizeDistribution=84 playerRegistered=0 playerReEntryPossible=0 grantTicketTName= entryMethod=77 "
              "colorMark= grantTicketTId=0 lvlTime=300 postAddonLvlTime=0 style= bnty_useKnockout=0 "
              "bnty_knockoutValue=0 bnty_useProgressiveKnockout=0 bnty_progressiveKnockoutPart=0 bnty_useBounty=0 "
              "bnty_bountyValue=0 bnty_useBountyPro=0 bnty_bountyProValue=0 bnty_MoneyType=P maxEntries=1 "
              "entryUnionNumPlayers=18 fastFoldOccupancy=10 fastFoldMinPlayers=2 fastFoldFinalStageNumPlayers=18 "
              "reEntryTimeLimit=0 useSeparateBuyInForReEntry=0 reEntryBuyIn=0 useSeparateEntryFeeForReEntry=0 "
              "reEntryEntryFee=0 mixedGameTypeName= ipRestrictionMode=_ gpsRestrictionMode=_ "
              "chineseContinuousPlay=_ handForHandMode=_ needClubOwnerConfirm=0 club=0 clubBuyinCommission=0 "
              "playingTimeLimit=0 gameAnteType=_ mphTemplateTournamentId=0 mphPeriodBetweenSubphases=0 "
              "mphPhaseNumber=0 mphSubphaseNumber=0 mphNumSubphases=0 mphLimitNumLevels=0 mphFinalTournamentId=0 "
              "mphSubphasesFinalDate= prizeTableName=Default tokenPrizeMoneyType=_ tokenPrizeAmount=0 "
              "tokenPrizeTicketPrice=0 groupActivities= attributes=[] [_________________] )");
}

TEST(TournamentInfoTest, TextOfAFullRecord)
{
    CTournamentInfo t = tournamenttest::fullBase();
    const std::string text = str(t.toString(248));
    // The leading space keeps a piece from matching the tail of a longer field name. The
    // activities print in ascending order because they live in a set, and in the last brackets a
    // set flag prints two letters where an unset one prints a single underscore.
    for (const char* piece :
         {" plrs=40/37/5 ", " TT=M GT=O PT=P MT=R ", " prizeDistribution=83 ", " entryMethod=84 ",
          " bnty_progressiveKnockoutPart=0.5 ", " handForHandMode=H ", " clubBuyinCommission=20 ",
          " groupActivities=3,300,70000 attributes=[k:v] [Pr___________Lr__FrCp] )"})
        EXPECT_NE(text.find(piece), std::string::npos) << piece << "\n" << text;

    // A letter byte above 127 prints as an escape; the text never throws.
    t.m_state = static_cast<signed char>(0xE9);
    // A zero code has no letter, so nothing may be printed after "GT=", not even a zero byte that
    // would end up inside the text.
    t.m_gameType = 0;
    const std::string odd = str(t.toString(248));
    EXPECT_NE(odd.find(" state=\\xE9 "), std::string::npos) << odd;
    EXPECT_NE(odd.find(" GT= PT="), std::string::npos) << odd;
}

TEST(TournamentInfoTest, EqualityIgnoresTheUpdateFlagAndClubCommissionOnly)
{
    const CTournamentInfo a = tournamenttest::fullBase();
    CTournamentInfo b = a;
    b.m_updateFlag = 5;
    b.m_clubBuyinCommission = 999;
    EXPECT_TRUE(a == b);

    // Works on a fresh copy for each call, so one change alone has to make the records unequal.
    // The change must give a value that fullBase() does not hold: activity 4 is new to the set,
    // while inserting 3 would alter nothing.
    auto differs = [&a](auto change) {
        CTournamentInfo c = a;
        change(c);
        return a != c;
    };
    EXPECT_TRUE(differs([](CTournamentInfo& c) { c.m_groupActivities.insert(4); }));
    EXPECT_TRUE(differs([](CTournamentInfo& c) { c.attributeList().add("x", "y"); }));
    EXPECT_TRUE(differs([](CTournamentInfo& c) { c.m_carried26 = 1; }));
    EXPECT_TRUE(differs([](CTournamentInfo& c) { c.m_tokenPrizeTicketPrice = 1; }));
    EXPECT_TRUE(differs([](CTournamentInfo& c) { c.m_name = "Sunday \xC3\xA9venT"; }));
    EXPECT_TRUE(differs([](CTournamentInfo& c) { c.m_plrs[2] = 0; }));
}

// One row of the prize pool table. Rows are filled by position, so a field moved or added here
// shifts the values of all rows; what is printed when a row fails.
struct PoolCase
{
    const char* what;
    std::int32_t prizeDistribution;
    std::int32_t tournamentType;
    std::uint32_t maxPl;
    std::uint32_t entries;
    std::uint32_t reEntries;
    std::int64_t buyIn;
    std::int64_t reEntryBuyIn;
    bool separateReEntry;
    std::uint32_t flags;
    std::int64_t guaranteed;
    std::int64_t expected;
};

// The pool is buy-in times maxPl for type 'G' or times entries for type 'S', raised to the
// guarantee if that is higher. Distribution 'P' gives 0 even with a guarantee of 50000. With the
// switch and bit 21 both set, re-entries are priced apart: 10 entries with 3 re-entries give 7 *
// 100 + 3 * 50 = 850.
TEST(TournamentInfoTest, PrizePoolTable)
{
    constexpr std::uint32_t bit21 = 1u << 21;
    // Saturated results stop at this value instead of overflowing. In the last row 1 - 2 wraps to
    // a huge unsigned count, and multiplying it by the largest buy-in then hits the limit.
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    const PoolCase cases[] = {
        {"sit-and-go counts maxPl, guarantee below", 'T', 'G', 6, 2, 0, 1000, 0, false, 0, 5000, 6000},
        {"sit-and-go, guarantee above", 'T', 'G', 6, 2, 0, 1000, 0, false, 0, 8000, 8000},
        {"scheduled counts entries", 'T', 'S', 100, 10, 0, 1000, 0, false, 0, 0, 10000},
        {"spin distribution", 'P', 'G', 3, 3, 0, 1000, 0, false, 0, 50000, 0},
        {"separate re-entry buy-in", 'T', 'S', 0, 10, 3, 100, 50, true, bit21, 0, 7 * 100 + 3 * 50},
        {"bit 21 without the switch", 'T', 'S', 0, 10, 3, 100, 50, false, bit21, 0, 1000},
        {"switch without bit 21", 'T', 'S', 0, 10, 3, 100, 50, true, 0, 0, 1000},
        {"negative buy-in, guarantee wins", 'T', 'S', 0, 10, 0, -5, 0, false, 0, 0, 0},
        {"entries times buy-in saturates", 'T', 'S', 0, 0xFFFFFFFFu, 0, kMax / 2, 0, false, 0, 0, kMax},
        {"more re-entries than entries wrap, then saturate", 'T', 'S', 0, 1, 2, kMax, 0, true, bit21, 0, kMax},
    };
    for (const PoolCase& c : cases)
    {
        CTournamentInfo t;
        t.m_prizeDistribution = c.prizeDistribution;
        t.m_tournamentType = c.tournamentType;
        t.m_maxPl = c.maxPl;
        // Entries sit at index 1 and re-entries at index 2. Index 0 is left at zero and does not
        // figure in the expected results.
        t.m_plrs = {0, c.entries, c.reEntries};
        t.m_buyIn = c.buyIn;
        t.m_reEntryBuyIn = c.reEntryBuyIn;
        t.m_useSeparateBuyInForReEntry = c.separateReEntry;
        t.m_flags = c.flags;
        t.m_guaranteedPrizePool = c.guaranteed;
        EXPECT_EQ(t.prizePool(), c.expected) << c.what;
    }
}

TEST(TournamentInfoTest, ShortDataFailsTheStreamAtEveryLength)
{
    const Bytes bytes = bytesOf(tournamenttest::fullBase(), 248);
    // Stops one short of the full size, since the complete record must not fail. Length 0 covers
    // empty input.
    for (std::size_t length = 0; length < bytes.size(); ++length)
    {
        CTournamentInfo back;
        Poker::CInStream in(bytes.data(), length, 248);
        back.read(in);
        EXPECT_TRUE(in.failed()) << length;
    }
}

TEST(TournamentInfoTest, HugeGroupActivityCountAddsWhatArrives)
{
    const Bytes bytes = bytesOf(tournamenttest::fullBase(), 248);
    // gameServerId, then the count 3 and the ids 3, 300, 70000 as varu.
    const Bytes listed = {0x01, 0xDE, 0xC0, 0x5E, 0x03, 0x03, 0xAC, 0x02, 0xF0, 0xA2, 0x04};
    const std::size_t at = recordtest::findBytes(bytes, listed);
    ASSERT_NE(at, std::string::npos);
    // Keeps everything up to and including the four bytes of gameServerId. The count 3 is then
    // replaced by the five-byte varu for 4294967295, and the data ends right after the three ids.
    Bytes patched(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(at + 4));
    for (std::uint8_t b : {0xFF, 0xFF, 0xFF, 0xFF, 0x0F, 0x03, 0xAC, 0x02, 0xF0, 0xA2, 0x04})
        patched.push_back(b);

    CTournamentInfo back;
    Poker::CInStream in(patched.data(), patched.size(), 248);
    back.read(in);
    EXPECT_TRUE(in.failed());
    // Only ids that really arrived may be in the set. A reader that stored a value after the data
    // ran out would leave an extra entry here.
    EXPECT_EQ(back.m_groupActivities, (std::set<std::uint32_t>{3, 300, 70000}));
}

TEST(TournamentInfoTest, InvalidUtf8Raises)
{
    Bytes bytes = bytesOf(tournamenttest::fullBase(), 248);
    // id, flag, the name's length, "Sunday ", then the two bytes of the accented letter.
    ASSERT_EQ(bytes[14], 0xC3);
    // The offset is 4 + 1 + 2 + 7 = 14 for the lead byte, so this is its continuation byte. 0x28
    // lies outside the 0x80 to 0xBF range that UTF-8 requires there, while the length stays right.
    bytes[15] = 0x28;
    CTournamentInfo back;
    Poker::CInStream in(bytes.data(), bytes.size(), 248);
    // Bad text raises an exception, unlike short data, which only marks the stream as failed.
    // Callers of read have to handle both outcomes.
    EXPECT_THROW(back.read(in), zad::base::EUtf8EncodingException);
}

}  // namespace

}  // namespace zad_tournament_info_test
