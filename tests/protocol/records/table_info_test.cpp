/*
 * Checks the table record and its separate parts against exact bytes, sizes and text across
 * protocol versions. A filled record is written at one version, read into an object that already
 * holds other values, and compared with what a reader of that version should end up with, so a
 * field neither read nor reset shows up. Other tests feed the reader shortened or altered bytes
 * and look at the stream's failure state or the exception. The remaining play time is tested under
 * a fixed clock, which is installed first and removed at the end.
 */
#include "protocol/records/table_info.h"

#include <string>

#include <gtest/gtest.h>

#include "base/clock.h"
#include "base/date_time.h"
#include "base/exception.h"
#include "config/core/value_text_converters.h"
#include "tests/protocol/records/record_test_util.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_info_test
{

namespace
{

using Poker::CTableInfo;
using Poker::CTableInfoPermanent;
using Poker::CTableInfoState;
using recordtest::Bytes;
using recordtest::bytesOf;
using recordtest::hex;
using recordtest::readAll;
using recordtest::str;

// Holds both sides of each version gate, such as 240 and 241 for the player count, plus the
// extremes. A new gate needs its two neighbours here and a branch in expectedAt, or the round trip
// will not cover its edge.
const std::uint32_t kVersions[] = {0, 185, 186, 187, 203, 204, 205, 206, 216, 217, 240, 241, 248, 0xFFFFFFFFu};

class TableInfoTest : public ::testing::Test
{
protected:
    // Runs once before the first test of the suite, so the converters are in place before a record
    // is turned into text.
    static void SetUpTestSuite() { initValueTextConverters(); }
};

// Every field away from its default.
CTableInfo fullTable()
{
    CTableInfo t;
    t.m_id = 4242;
    t.m_tour = 77;
    t.m_gameType = 'O';
    t.m_name = "Main \xC3\xA9vent";
    t.m_blinds = {50, 100};
    t.m_ante = 10;
    t.m_potType = 'P';
    t.m_moneyType = 'R';
    t.m_speed = 8;
    t.m_seats = 9;
    // Bit 30 has no letter in the printed flags: FullText expects only P and T from this value,
    // yet the bit must survive the round trip.
    t.m_flags = CTableInfoPermanent::kFlagPrivate | CTableInfoPermanent::kFlagTimeLimited | (1u << 30);
    t.m_tag = "vip";
    t.m_requirePlayerTag = true;
    t.m_templateTableId = 3;
    t.m_numRestraddleAllowed = 2;
    t.m_creatorId = 99;
    t.m_rakeTN = "rk";
    t.m_decks = 2;
    t.m_ffMaxEntries = 3;
    t.m_ffOccupancy = 70;
    t.m_ffMinPlayers = 5;
    t.m_useGroupActivityFilter = true;
    t.m_style = "blue";
    t.m_isClubTable = true;
    t.m_needClubOwnerConfirm = true;
    t.m_club = 12;
    t.m_playTimeLimit = 3600;
    t.m_minBuyinAmount = 2000;
    t.m_maxBuyinAmount = 1000000;
    t.m_mixedGameTypeName = "HORSE";
    t.m_cashTableName = "cash";
    t.m_ipRestrictionMode = 'I';
    t.m_gpsRestrictionMode = 'G';
    t.m_watchersWriteToChatMode = 'W';
    t.m_useFixedRake = true;
    t.m_fixedRakePart = 0.05;
    t.m_fixedRakeCap = -300;
    t.m_chineseContinuousPlay = 'C';
    t.m_expectingStopStamp = "2024-05-06 07:08:09";
    t.m_isAutoResumedByNumPlayers = 1;
    t.m_autoResumedNumPlayers = 4;
    t.m_runItTwiceMode = 'A';
    t.m_balancedMode = 'B';
    t.m_rummyCardsOnHand = 200;
    t.m_rummyNumDeals = 3;
    t.m_rabbitHuntingPrice = 5;
    t.m_rummyPoolType = 2;
    t.m_tbtRakeSchema = 'S';
    t.m_gameAnteType = 'A';
    t.m_trelloxJackpotType = 'J';
    t.m_jackpotBankId = 8;
    t.m_vpipMinValue = 0.25;
    t.m_vpipMinHands = 300;
    t.m_numOfTables = 4;
    // Too large for one byte, so versions below 241, which send a single byte, deliver 300 - 256 =
    // 44.
    t.m_plrs = 300;
    t.m_cash = {100, 900, 450};
    t.m_chDisabled = true;
    t.m_paused = true;
    t.m_adminPaused = true;
    t.m_handsPerHour = 61;
    // Needs more than 32 bits, so a narrowed write or read would change it.
    t.m_avgPot = 12345678901LL;
    t.m_numAwaitingPlrs = -2;
    t.m_gameServerId = 5;
    t.m_doneAutoResumeByNumPlayers = true;
    t.m_doneManualResume = true;
    t.m_resumeStamp = "2024-01-02 03:04:05";
    t.m_rummyPrizePool = 777;
    t.m_tableState = 3;
    t.m_numRemainingBatch = 6;
    t.m_gaFlags = 0x11;
    t.m_gactivities = {4, 9};
    t.attributeList().add("a", "1");
    t.attributeList().add("b", "2");
    return t;
}

// Another object with other values than fullTable(): reading must replace them.
CTableInfo otherTable()
{
    CTableInfo t;
    t.m_id = 1;
    t.m_name = "other";
    // The gated values from here on differ from those in fullTable and from the reader's
    // fallbacks, so a reset can be told from a field left alone.
    t.m_watchersWriteToChatMode = 'X';
    t.m_vpipMinValue = 9.5;
    t.m_vpipMinHands = 9;
    t.m_numOfTables = 9;
    t.m_plrs = 1;
    t.m_tableState = 9;
    t.m_numRemainingBatch = 9;
    t.m_gactivities = {1, 2, 3};
    // Expected to remain after a read below version 217.
    t.attributeList().add("kept", "yes");
    return t;
}

// What a reader of that version ends with after reading fullTable() written at it.
CTableInfo expectedAt(std::uint32_t version)
{
    CTableInfo t = fullTable();
    // Below its gate a field is reset, not kept: vpipMinValue ends as 0, not as the 9.5 that
    // otherTable put there.
    if (version < 186)
    {
        t.m_vpipMinValue = 0.0;
        t.m_vpipMinHands = 0;
    }
    if (version < 187)
    {
        t.m_tableState = 0;
        t.m_numRemainingBatch = 0;
    }
    // The fallback need not be zero: this mode becomes an underscore, and the table count below
    // 206 becomes 1.
    if (version < 204)
        t.m_watchersWriteToChatMode = '_';
    if (version < 206)
        t.m_numOfTables = 1;
    // Attributes are the exception to the reset. The older bytes do not carry them, and the reader
    // leaves the list the object already held.
    if (version < 217)
        t.attributeList() = otherTable().attributeList();
    if (version < 241)
        t.m_plrs = 300 & 0xFF;
    return t;
}

// Records compare by their newest wire form and their newest text.
void expectSame(const CTableInfo& actual, const CTableInfo& expected, std::uint32_t version)
{
    // Writing both at the newest version brings the gated fields into the comparison even when the
    // record came from a version that lacked them. The version argument only labels a failure
    // message.
    EXPECT_EQ(bytesOf(actual, 0xFFFFFFFFu), bytesOf(expected, 0xFFFFFFFFu)) << "version " << version;
    EXPECT_EQ(str(actual.toString(0xFFFFFFFFu)), str(expected.toString(0xFFFFFFFFu))) << "version " << version;
}

TEST_F(TableInfoTest, RoundTripAtEveryGateEdge)
{
    const CTableInfo table = fullTable();
    for (std::uint32_t version : kVersions)
    {
        const Bytes bytes = bytesOf(table, version);
        // A fresh object could hide a skipped field behind a matching default.
        CTableInfo back = otherTable();
        readAll(back, bytes, version);
        expectSame(back, expectedAt(version), version);
        // Written again at the same version, the bytes are the same.
        EXPECT_EQ(bytesOf(back, version), bytes) << version;
    }
}

TEST_F(TableInfoTest, SizeMatchesTheBytesAtEveryVersion)
{
    const CTableInfo table = fullTable();
    // These copies slice the record, so the size and bytes of each part are checked without the
    // rest of the table.
    const CTableInfoState state = table;
    const CTableInfoPermanent permanent = table;
    CTableInfo mark = table;
    mark.m_updateFlag = CTableInfo::kUpdateUnchanged;
    std::vector<std::uint32_t> versions;
    for (std::uint32_t v = 0; v <= 248; ++v)
        versions.push_back(v);
    versions.push_back(0xFFFFFFFFu);
    for (std::uint32_t version : versions)
    {
        // bytesOf checks size(version) against the bytes written.
        bytesOf(table, version);
        bytesOf(state, version);
        bytesOf(permanent, version);
        // The mark's size must not follow the gates that the full record has.
        EXPECT_EQ(bytesOf(mark, version).size(), 5u);
    }
}

TEST_F(TableInfoTest, SizeFollowsEveryGate)
{
    const CTableInfo table = fullTable();
    // Taken from the list itself, so changing the pairs in fullTable needs no change to the step
    // at 217.
    const std::uint32_t attributes = table.attributeList().size();
    struct Step
    {
        std::uint32_t from;
        std::uint32_t to;
        std::uint32_t grows;
    };
    // vpip 8 + varu(300) 2; tableState and numRemainingBatch 2; watchers mode 1; numOfTables 1;
    // attributes; plrs 300 takes two bytes instead of one.
    const Step steps[] = {{185, 186, 10}, {186, 187, 2}, {203, 204, 1}, {205, 206, 1},
                          {216, 217, attributes}, {240, 241, 1}, {241, 248, 0}, {248, 0xFFFFFFFFu, 0}};
    // Each difference is what one gate adds for these particular values. With a player count below
    // 128 the step from 240 to 241 would be 0, because such a count still fits in one
    // variable-length byte.
    for (const Step& s : steps)
        EXPECT_EQ(table.size(s.to) - table.size(s.from), s.grows) << s.from << " -> " << s.to;
    // The earliest gate is 186, so both versions must give the same size.
    EXPECT_EQ(table.size(0), table.size(185));
}

TEST_F(TableInfoTest, PartsTravelOnTheirOwn)
{
    const CTableInfo table = fullTable();
    for (std::uint32_t version : kVersions)
    {
        const CTableInfoState state = table;  // the part alone, sliced off
        const Bytes stateBytes = bytesOf(state, version);
        CTableInfoState stateBack;
        // Set away from zero so that the 0 expected below 187 proves a reset.
        stateBack.m_tableState = 9;
        readAll(stateBack, stateBytes, version);
        EXPECT_EQ(stateBack.m_id, 4242u);
        EXPECT_EQ(stateBack.m_cash, table.m_cash);
        EXPECT_EQ(stateBack.m_resumeStamp, table.m_resumeStamp);
        EXPECT_EQ(stateBack.m_tableState, version >= 187 ? 3u : 0u) << version;
        // Writing the part again also covers the fields that have no check of their own here.
        EXPECT_EQ(bytesOf(stateBack, version), stateBytes);

        const CTableInfoPermanent permanent = table;
        const Bytes permanentBytes = bytesOf(permanent, version);
        CTableInfoPermanent permanentBack;
        // The 9 must be gone at either side of the gate: 1 is the fallback below 206, and 4 is
        // read from there on.
        permanentBack.m_numOfTables = 9;
        readAll(permanentBack, permanentBytes, version);
        EXPECT_EQ(permanentBack.m_name, table.m_name);
        EXPECT_EQ(permanentBack.m_numOfTables, version >= 206 ? 4u : 1u) << version;
        EXPECT_EQ(bytesOf(permanentBack, version), permanentBytes);
    }
}

TEST_F(TableInfoTest, PlayersAreVariableLengthFrom241)
{
    CTableInfoState state;
    state.m_id = 0x01020304;
    state.m_plrs = 300;
    const Bytes at241 = bytesOf(state, 241);
    const Bytes at240 = bytesOf(state, 240);
    // The id goes first, low byte first. 300 is 0x12C: its low seven bits, 0x2C, with the
    // continuation bit set give 0xAC, and 300 >> 7 = 2 gives the next byte.
    EXPECT_EQ(Bytes(at241.begin(), at241.begin() + 6), hex({0x04, 0x03, 0x02, 0x01, 0xAC, 0x02}));
    EXPECT_EQ(Bytes(at240.begin(), at240.begin() + 5), hex({0x04, 0x03, 0x02, 0x01, 0x2C}));
    CTableInfoState back;
    readAll(back, at240, 240);
    EXPECT_EQ(back.m_plrs, 44u);
    // The object still holds 44 from the read before, which the newer bytes must replace.
    readAll(back, at241, 241);
    EXPECT_EQ(back.m_plrs, 300u);
}

TEST_F(TableInfoTest, UnchangedMarkIsFiveBytesAndKeepsTheRest)
{
    CTableInfo mark;
    mark.m_id = 0x0A0B0C0D;
    // With this flag the writer stops after the id and the flag, so the name and attribute set
    // below must leave no trace in the bytes.
    mark.m_updateFlag = CTableInfo::kUpdateUnchanged;
    mark.m_name = "not sent";
    mark.attributeList().add("x", "y");
    for (std::uint32_t version : kVersions)
    {
        const Bytes bytes = bytesOf(mark, version);
        EXPECT_EQ(bytes, hex({0x0D, 0x0C, 0x0B, 0x0A, 0x02})) << version;

        CTableInfo held = fullTable();
        // Reading the mark replaces the id and flag and leaves the rest as held. Those two are
        // then put back so that everything else can be compared with fullTable at once.
        readAll(held, bytes, version);
        EXPECT_EQ(held.m_id, 0x0A0B0C0Du);
        EXPECT_EQ(held.m_updateFlag, 2);
        held.m_id = fullTable().m_id;
        held.m_updateFlag = CTableInfo::kUpdateFull;
        expectSame(held, fullTable(), version);
    }
    // The text is cut short as well, whatever the version; 0x0A0B0C0D is 168496141 in decimal.
    EXPECT_EQ(str(mark.toString(248)), "Table[168496141] [UNCHANGED]");
    EXPECT_EQ(str(mark.toString(0)), "Table[168496141] [UNCHANGED]");
}

TEST_F(TableInfoTest, CopiesEveryPart)
{
    CTableInfo source = fullTable();
    source.m_updateFlag = 7;
    const CTableInfo copy(source);
    expectSame(copy, source, 0);
    EXPECT_EQ(copy.m_updateFlag, 7);
    CTableInfo assigned;
    assigned = source;
    expectSame(assigned, source, 0);
    // The comparison above sees the attributes through bytes and text; this one compares the lists
    // directly.
    EXPECT_EQ(assigned.attributeList(), source.attributeList());
}

TEST_F(TableInfoTest, GroupActivitiesAreAnOrderedSet)
{
    CTableInfo table;
    // The default record ends in four bytes of flags, four of count and one for the empty
    // attribute list, so the group part starts nine bytes before the end.
    const Bytes full = bytesOf(table, 248);
    // Put gaFlags, count 3 and the ids 7, 3, 7 where the default's empty group part lies.
    const std::size_t groupAt = full.size() - 1 - 8;
    Bytes received(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(groupAt));
    // 0x21 sets bits 0 and 5. The last zero puts back the empty attribute list that was cut off
    // with the old group part.
    const Bytes group = hex({0x21, 0, 0, 0, 3, 0, 0, 0, 7, 0, 0, 0, 3, 0, 0, 0, 7, 0, 0, 0, 0x00});
    received.insert(received.end(), group.begin(), group.end());
    CTableInfo back;
    readAll(back, received, 248);
    EXPECT_EQ(back.m_gactivities, (std::set<std::uint32_t>{3, 7}));
    EXPECT_TRUE(back.hasGroupActivityFlag(0));
    EXPECT_TRUE(back.hasGroupActivityFlag(5));
    EXPECT_TRUE(back.hasGroupActivityFlag(37));  // taken modulo 32
    EXPECT_FALSE(back.hasGroupActivityFlag(1));

    // The count written is that of the set, 2, not the 3 received, which makes 4 + 4 + 2 * 4 = 16
    // bytes before the attribute byte.
    const Bytes again = bytesOf(back, 248);
    EXPECT_EQ(Bytes(again.end() - 1 - 16, again.end() - 1),
              hex({0x21, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 7, 0, 0, 0}));
}

TEST_F(TableInfoTest, HugeGroupActivityCountReadsOnlyWhatIsThere)
{
    Poker::CTableInfoGroupActivity group;
    // After the flags and the count come two whole ids and two stray bytes, too few for a third.
    const Bytes received = hex({0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 5, 0, 0, 0, 6, 0, 0, 0, 9, 0});
    Poker::CInStream in(received.data(), received.size(), 248);
    group.read(in);
    EXPECT_TRUE(in.failed());
    // The unfinished third id is not added. Reading has to end when the stream fails, since a loop
    // run on the count alone would take over four billion rounds.
    EXPECT_EQ(group.m_gactivities, (std::set<std::uint32_t>{5, 6}));
}

TEST_F(TableInfoTest, BadInputFromTheServer)
{
    const Bytes full = bytesOf(fullTable(), 248);
    // Every cut fails the stream and never runs past the data.
    for (std::size_t cut = 0; cut < full.size(); ++cut)
    {
        // The full length is left out of the loop because it reads without failing.
        CTableInfo table;
        Poker::CInStream in(full.data(), cut, 248);
        table.read(in);
        EXPECT_TRUE(in.failed()) << cut;
        EXPECT_LE(in.bytesRead(), cut);
    }

    // The name (after id, flag, tour and the game type) holds a lone 0xE9.
    Bytes badName = bytesOf(CTableInfo(), 248);
    // Guards the fixed offsets: 4 bytes of id, 1 of flag, 4 of tour and 1 of game type make 10.
    // The length takes two bytes, so the text starts at 12.
    ASSERT_EQ(badName[10], 13);  // length of "Unnamed table"
    // 0xE9 announces a three-byte sequence, but a plain n follows, so the name is not valid UTF-8.
    // The reader throws here, whereas short data only marks the stream as failed.
    badName[12] = static_cast<std::uint8_t>(0xE9);
    CTableInfo table;
    Poker::CInStream in(badName.data(), badName.size(), 248);
    EXPECT_THROW(table.read(in), zad::base::EUtf8EncodingException);
}

TEST_F(TableInfoTest, NewRecordText)
{
    const std::string text = str(CTableInfo().toString(248));
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // check.
    EXPECT_EQ(text.rfind("Table[0], tour=0, name=Unnamed table, GT=gt.holdem, PType=", 0), 0u) << text;
    EXPECT_NE(text.find(", blinds=1/2, speed="), std::string::npos) << text;
    EXPECT_NE(text.find(", seats=6 ante=0 decks=1 tag= requirePlayerTag=0 templateTableId=0"), std::string::npos)
        << text;
    EXPECT_NE(text.find(" expectingStopStamp=0000-00-00 00:00:00 isAutoResumedByNumPlayers=0"), std::string::npos)
        << text;
    // A new record already has the Rj flag set.
    EXPECT_NE(text.find(" jackpotBankId=0 vpipMinValue=0 vpipMinHands=0 numOfTables=1 [_____Rj____]"
                        ", plrs=0, cash=0-0-0, chDisabled=false, paused=false, adminPaused=false, H/hr=0"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(", doneManualResume=0, resumeStamp=0000-00-00 00:00:00, rummyPrizePool=0"
                        ", tableState=0, numRemainingBatch=0, gaFlags=0, gactivities=0, attributes=[]"),
              std::string::npos)
        << text;
    // The expected tail is 15 characters long, so nothing may follow the attribute list.
    EXPECT_EQ(text.substr(text.size() - 15), ", attributes=[]") << text;
}

TEST_F(TableInfoTest, FlagLetters)
{
    struct Case
    {
        std::uint32_t flags;
        const char* letters;
    };
    // There are ten positions, and an unset one prints a single underscore even where the set one
    // prints two letters, as with Rj, Sa and Cp. Bits 3 and 26 share the J position.
    const Case cases[] = {
        {0, " [__________]"},
        {CTableInfoPermanent::kFlagRj, " [_____Rj____]"},
        {0xFFFFFFFFu, " [PMJSFRjTVSaCp]"},
        {1u << 3, " [__J_______]"},
        {1u << 26, " [__J_______]"},
        // Anonymous and all-in-or-fold are not printed.
        {CTableInfoPermanent::kFlagAnonymous | CTableInfoPermanent::kFlagAllInOrFold, " [__________]"},
        {(1u << 0) | (1u << 21) | (1u << 29), " [P_____T__Cp]"},
    };
    for (const Case& k : cases)
    {
        CTableInfoPermanent table;
        table.m_flags = k.flags;
        const std::string text = str(table.toString(248));
        EXPECT_EQ(text.substr(text.size() - std::string(k.letters).size()), k.letters) << k.flags;
    }
}

TEST_F(TableInfoTest, VersionDependentTextParts)
{
    struct Case
    {
        std::uint32_t version;
        bool vpip;
        bool numOfTables;
        bool tableState;
    };
    // The text follows the gates of the bytes: 186 for vpip, 187 for the table state and 206 for
    // the table count.
    const Case cases[] = {
        {0, false, false, false},     {185, false, false, false}, {186, true, false, false},
        {187, true, false, true},     {205, true, false, true},   {206, true, true, true},
        {0xFFFFFFFFu, true, true, true},
    };
    const CTableInfo table = fullTable();
    for (const Case& k : cases)
    {
        const std::string text = str(table.toString(k.version));
        EXPECT_EQ(text.find(" vpipMinValue=0.25 vpipMinHands=300") != std::string::npos, k.vpip) << k.version;
        EXPECT_EQ(text.find(" numOfTables=4") != std::string::npos, k.numOfTables) << k.version;
        EXPECT_EQ(text.find(", tableState=3, numRemainingBatch=6") != std::string::npos, k.tableState)
            << k.version;
        // The attributes print whatever the version.
        EXPECT_NE(text.find(", attributes=[a:1,b:2]"), std::string::npos) << k.version;
    }
}

TEST_F(TableInfoTest, FullText)
{
    const std::string text = str(fullTable().toString(248));
    // Only fragments are compared; what follows PType= and speed= is not pinned.
    const char* pieces[] = {
        "Table[4242], tour=77, name=Main \xC3\xA9vent, GT=gt.omaha, PType=",
        ", blinds=50/100, speed=",
        " ipRestrictionMode=I gpsRestrictionMode=G chineseContinuousPlay=C watchersWriteToChatMode=W",
        " useFixedRake=1 fixedRakePart=0.05 fixedRakeCap=-300",
        " rummyCardsOnHand=200 rummyNumDeals=3 rummyPoolType=2 rabbitHuntingPrice=5",
        " [P_____T___]",
        ", plrs=300, cash=100-900-450, chDisabled=true, paused=true, adminPaused=true, H/hr=61",
        ", avgPot=12345678901, numAwaitingPlrs=-2, gameServerId=5, doneAutoResumeByNumPlayers=1",
        ", gaFlags=17, gactivities=2\n[0] (4)\n[1] (9)\n, attributes=[a:1,b:2]",
    };
    for (const char* piece : pieces)
        EXPECT_NE(text.find(piece), std::string::npos) << piece << "\n" << text;
}

TEST_F(TableInfoTest, OddCodesPrintWithoutThrowing)
{
    CTableInfo table;
    table.m_gameType = '?';
    // As a signed char this is -23, yet the text must show two hex digits and not a sign-extended
    // number.
    table.m_ipRestrictionMode = static_cast<signed char>(0xE9);  // as read from the wire
    // A zero code prints nothing after the equals sign.
    table.m_gpsRestrictionMode = 0;
    table.m_runItTwiceMode = 0xFF;
    std::string text;
    ASSERT_NO_THROW(text = str(table.toString(248)));
    EXPECT_NE(text.find(", GT=default,"), std::string::npos) << text;
    EXPECT_NE(text.find(" ipRestrictionMode=\\xE9 gpsRestrictionMode= chineseContinuousPlay=_"), std::string::npos)
        << text;
    EXPECT_NE(text.find(" runItTwiceMode=\\xFF "), std::string::npos) << text;
}

TEST_F(TableInfoTest, RemainingPlayTime)
{
    std::int64_t now = 1700000000;
    // Must come before the two stamps are built, because they are derived from the same fixed time
    // that the expected results assume.
    zad::base::clock::setUtcClockForTests([&now] { return now; });
    const zad::base::CStringUtf8 tenMinutesAgo = zad::base::addSeconds(zad::base::utcNowAsString(), -600);
    const zad::base::CStringUtf8 twoHoursAgo = zad::base::addSeconds(zad::base::utcNowAsString(), -7200);

    struct Case
    {
        std::uint32_t flags;
        std::uint32_t limit;
        zad::base::CStringUtf8 resumeStamp;
        std::int32_t remaining;
    };
    // The result is the limit minus the time since the stamp: 3600 - 600 = 3000, or 3600 - 7200 =
    // -3600 once overrun. A zero stamp leaves the whole limit. Without the flag, or with a limit
    // of 0, the result is -1, and a limit too large for a signed 32-bit value is held at its
    // maximum.
    const Case cases[] = {
        {CTableInfoPermanent::kFlagTimeLimited, 3600, tenMinutesAgo, 3000},
        {CTableInfoPermanent::kFlagTimeLimited, 3600, twoHoursAgo, -3600},
        {CTableInfoPermanent::kFlagTimeLimited, 3600, "0000-00-00 00:00:00", 3600},
        {CTableInfoPermanent::kFlagTimeLimited, 0, tenMinutesAgo, -1},
        {0, 3600, tenMinutesAgo, -1},
        {CTableInfoPermanent::kFlagTimeLimited, 0xFFFFFFFFu, "0000-00-00 00:00:00", INT32_MAX},
    };
    for (const Case& k : cases)
    {
        CTableInfo table;
        table.m_flags = k.flags;
        table.m_playTimeLimit = k.limit;
        table.m_resumeStamp = k.resumeStamp;
        EXPECT_EQ(table.remainingPlayTime(), k.remaining) << str(k.resumeStamp);
    }

    CTableInfo broken;
    broken.m_flags = CTableInfoPermanent::kFlagTimeLimited;
    broken.m_playTimeLimit = 60;
    // Unlike the zero stamp, text that is no date at all makes the calculation throw.
    broken.m_resumeStamp = "yesterday";
    EXPECT_THROW(broken.remainingPlayTime(), zad::base::ELogicError);
    // An empty function takes the test clock out again. Left installed, the lambda would refer to
    // the local variable now after this test has returned.
    zad::base::clock::setUtcClockForTests({});
}

}  // namespace

}  // namespace zad_table_info_test
