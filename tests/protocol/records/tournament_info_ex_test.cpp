/*
 * Tests the extended tournament record and the cache record derived from it. The wire tests use
 * the fixture's full and old-peer records to check version gates, the move of the prize table
 * name, the short unchanged mark and truncated data. The remaining tests cover texts, equality and
 * two calculations: the prize pool, driven by a table of cases, and the total chips.
 */
#include "protocol/records/tournament_info_ex.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "tests/protocol/records/record_test_util.h"
#include "tests/protocol/records/tournament_fixture.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_tournament_info_ex_test
{

namespace
{

using Poker::CInterserverTournamentsCacheTournamentInfoEx;
using Poker::CTournamentInfo;
using Poker::CTournamentInfoEx;
using recordtest::Bytes;
using recordtest::bytesOf;
using recordtest::readAll;
using recordtest::str;

TEST(TournamentInfoExTest, EveryGateAtVersionAndOneBelow)
{
    // Each sum follows the full record's values, with texts counted as two length bytes plus their
    // characters. At 221, two switches take 1 each, 500 takes 3 and 7 takes 1. At 234 the record
    // gains a 4-byte id and a 21-byte date text but drops 8 bytes.
    const std::initializer_list<tournamenttest::GateCase> cases = {
        {192, 4},
        {194, 8 * 4},
        {215, 0},  // prizeTableName moves from this part into the lobby part
        {217, 1 + 3 + 3},
        {221, 1 + 3 + 1 + 1},
        {223, 3 + 3 + 1 + 1 + 1 + 1 + 1 + 1},  // cash 100, 9000, 30; tables; places; entries
        {224, 4},
        {234, 4 + 21 - 8},
        {237, 4},
        {239, 1},
        {242, 1 + 3 + 1},
        {244, 2 + 19},  // sngCancelDate
        {245, 4},
    };
    tournamenttest::expectGates(cases, tournamenttest::fullEx(), tournamenttest::fillOtherEx,
                                tournamenttest::applyOldPeerEx);
}

TEST(TournamentInfoExTest, RoundTripAndSizeAtEveryVersion)
{
    const CTournamentInfoEx full = tournamenttest::fullEx();
    CInterserverTournamentsCacheTournamentInfoEx cache;
    // Assigns just the inherited part and leaves the cache record's own four stamps for the lines
    // below.
    static_cast<CTournamentInfoEx&>(cache) = full;
    cache.m_originalStartDate = "2024-06-01 18:00:00";
    cache.m_originalEndedStamp = "end";
    for (std::uint32_t version = 0; version <= 249; ++version)
    {
        bytesOf(full, version);
        bytesOf(cache, version);
    }
    // 185 is below the lowest gate listed above, 222 is just under the gate for the standing
    // fields, and the largest value stands for a peer newer than any gate.
    for (std::uint32_t version : {185u, 222u, 248u, 0xFFFFFFFFu})
    {
        CInterserverTournamentsCacheTournamentInfoEx back;
        tournamenttest::fillOtherEx(back);
        // The data holds an empty text for this stamp, which must still overwrite the old one.
        back.m_originalCreatedStamp = "replaced";
        readAll(back, bytesOf(cache, version), version);
        CTournamentInfoEx expected = full;
        tournamenttest::applyOldPeerEx(expected, version);
        // The type is named because the two arguments differ in class and deduction would fail.
        tournamenttest::expectSameRecord<CTournamentInfoEx>(back, expected, version);
        EXPECT_EQ(str(back.m_originalStartDate), "2024-06-01 18:00:00");
        EXPECT_EQ(str(back.m_originalCreatedStamp), "");
        EXPECT_EQ(str(back.m_originalEndedStamp), "end");
        // The cache record adds four texts after any version's extended size: 19 characters, two
        // empty ones and "end", each with a 2-byte length.
        EXPECT_EQ(cache.size(version), full.size(version) + 2 + 19 + 2 + 2 + 2 + 3);
    }
}

TEST(TournamentInfoExTest, PrizeTableNameMovesBetweenTheParts)
{
    const CTournamentInfoEx full = tournamenttest::fullEx();
    const CTournamentInfo& base = full;
    // The length bytes 6 and 0 matter: the tournament's own name also starts with Sunday, but its
    // length is 13, so the search cannot stop there.
    const Bytes name = {6, 0, 'S', 'u', 'n', 'd', 'a', 'y'};
    // Below 215 it follows ticketPrice (1100) in the extended part; from 215 it is in the
    // lobby part and no longer in the extended one.
    const Bytes afterTicketPrice = {0x40 | (1100 & 0x1F), (1100 >> 5) & 0xFF, 0, 6, 0, 'S', 'u', 'n', 'd', 'a', 'y'};
    const Bytes at214 = bytesOf(full, 214);
    // The qualified call gives the size of the lobby part alone, which is where the extended part
    // begins. A name that was not found would pass this check as well, so the next one proves that
    // it is there.
    EXPECT_GE(recordtest::findBytes(at214, name), base.CTournamentInfo::size(214));
    EXPECT_NE(recordtest::findBytes(at214, afterTicketPrice), std::string::npos);
    const Bytes at215 = bytesOf(full, 215);
    EXPECT_LT(recordtest::findBytes(at215, name), base.CTournamentInfo::size(215));
    EXPECT_EQ(recordtest::findBytes(at215, afterTicketPrice), std::string::npos);

    for (std::uint32_t version : {214u, 215u})
    {
        CTournamentInfoEx back;
        readAll(back, bytesOf(full, version), version);
        EXPECT_EQ(str(back.m_prizeTableName), "Sunday") << version;
    }
}

TEST(TournamentInfoExTest, StandingFieldsFromOlderPeers)
{
    CTournamentInfoEx back;
    tournamenttest::fillOtherEx(back);
    // One version below gate 223, so none of the standing fields is in the data and the 9s set
    // before must be replaced.
    readAll(back, bytesOf(tournamenttest::fullEx(), 222), 222);
    EXPECT_EQ(back.m_playerPlace[0], -1);
    EXPECT_EQ(back.m_playerPlace[1], -1);
    EXPECT_EQ(back.m_playerExpectedPlace, -1);
    EXPECT_EQ(back.m_minCash, 0);
    EXPECT_EQ(back.m_maxCash, 0);
    EXPECT_EQ(back.m_avgCash, 0);
    EXPECT_EQ(back.m_numTables, 0u);
    EXPECT_EQ(back.m_playerEntryCnt, 0u);
}

TEST(TournamentInfoExTest, UnchangedMarkIsFiveBytesInBothForms)
{
    CTournamentInfoEx ex;
    CInterserverTournamentsCacheTournamentInfoEx cache;
    // The cast gives both list entries one pointer type; the calls on the second still act on the
    // cache record.
    for (CTournamentInfoEx* mark : {&ex, static_cast<CTournamentInfoEx*>(&cache)})
    {
        mark->m_id = 7;
        mark->m_updateFlag = CTournamentInfo::kUpdateUnchanged;
        // Four bytes of id and the flag byte 2. An unchanged record sends nothing else, whatever
        // the version or the class.
        for (std::uint32_t version : {0u, 185u, 214u, 223u, 248u, 0xFFFFFFFFu})
            EXPECT_EQ(bytesOf(*mark, version), recordtest::hex({7, 0, 0, 0, 2})) << version;
    }
    EXPECT_EQ(str(ex.toString(248)), "CTournamentInfoEx( id=7 [UNCHANGED] )");
    EXPECT_EQ(str(cache.toString(248)), "CInterserverTournamentsCacheTournamentInfoEx( id=7 [UNCHANGED] )");

    // Reading a mark must touch the id and spare the rest, so this record starts fully filled.
    CInterserverTournamentsCacheTournamentInfoEx held;
    tournamenttest::fillEx(held);
    held.m_originalEndedStamp = "kept";
    // Copies just the extended part, for comparison after the read.
    const CTournamentInfoEx before = held;
    readAll(held, bytesOf(cache, 248), 248);
    EXPECT_EQ(held.m_id, 7u);
    EXPECT_EQ(held.m_startFunds, before.m_startFunds);
    EXPECT_EQ(held.m_playerPlace[1], 5);
    EXPECT_EQ(str(held.m_originalEndedStamp), "kept");
}

TEST(TournamentInfoExTest, Texts)
{
    CTournamentInfoEx t;
    const std::string plain = str(t.toString(248));
    // With a start position of 0, rfind tests for a prefix and does not search the rest of the
    // text.
    EXPECT_EQ(plain.rfind("CTournamentInfoEx( id=0 name= ", 0), 0u) << plain;
    for (const char* piece :
         {" [_________________] lvl=0 le= seatTime=90 playTime=1800 brTime=240 regPeriod=0 minPlrs=2 "
          "startFunds=100000 regDate= sngCancelDate= lstBegDate= lstEndDuration=0 lstCancelDuration=0 tag= "
          "requirePlayerTag=0 levelChange=84 ",
          " ticketDistribution=32 ticketPrice=0 levelTableName=Default specialPrizeDescription= "
          "sharedPrizeType=_ playingTimeoutPrizeType=_ ",
          " spinSelectedPrizeItemIndex=-1 ",
          " numTables=0 playerPlace=-1/-1 playerExpectedPlace=-1 playerEntryCnt=0 )"})
        EXPECT_NE(plain.find(piece), std::string::npos) << piece << "\n" << plain;

    // levelChange is derived from the count and the amount, not stored. It prints 84 for the
    // defaults and 67 when the count is 1, or when the count is 0 and the amount is -1.
    t.m_levelChangeCount = 1;
    EXPECT_NE(str(t.toString(248)).find(" levelChange=67 "), std::string::npos);
    t.m_levelChangeCount = 0;
    t.m_levelChangeAmount = -1;
    EXPECT_NE(str(t.toString(248)).find(" levelChange=67 "), std::string::npos);

    CInterserverTournamentsCacheTournamentInfoEx cache;
    cache.m_originalStartDate = "a";
    cache.m_originalEndedStamp = "d";
    const std::string cacheText = str(cache.toString(248));
    EXPECT_EQ(cacheText.rfind("CInterserverTournamentsCacheTournamentInfoEx( id=0 ", 0), 0u);
    EXPECT_NE(cacheText.find(" playerEntryCnt=0 originalStartDate =a originalCreatedStamp = "
                             "originalStartedStamp = originalEndedStamp =d )"),
              std::string::npos)
        << cacheText;
}

TEST(TournamentInfoExTest, EqualityComparesTheExtendedFields)
{
    const CTournamentInfoEx a = tournamenttest::fullEx();
    CTournamentInfoEx b = a;
    // The update flag and the club commission are left out of equality, so changing both keeps the
    // records equal.
    b.m_updateFlag = 3;
    b.m_clubBuyinCommission = 1;
    EXPECT_TRUE(a == b);
    // Restored before each change, so that each mismatch comes from a single field.
    b = a;
    b.m_carriedEx12 = 2;
    EXPECT_FALSE(a == b);
    b = a;
    b.m_playerPlace[1] = 6;
    EXPECT_FALSE(a == b);
    b = a;
    // A lobby field, which shows that the extended comparison includes the inherited part.
    b.m_state = 'D';
    EXPECT_FALSE(a == b);
}

// Inputs and expected result of one prize pool calculation. The defaults describe an ordinary
// tournament with nobody in it and no money, so a case sets just the values it is about.
struct PoolCase
{
    const char* what;
    std::int32_t prizeDistribution = 'T';
    std::int32_t tournamentType = 'S';
    std::uint32_t maxPl = 0;
    std::uint32_t entries = 0;
    // Counted within entries, not on top of them: 10 entries with 3 re-entries are 7 first
    // entries.
    std::uint32_t reEntries = 0;
    std::int64_t buyIn = 0;
    std::int64_t reEntryBuyIn = 0;
    bool separateReEntry = false;
    std::uint32_t flags = 0;
    std::int64_t guaranteed = 0;
    std::uint32_t kicked = 0;
    std::uint32_t notParticipated = 0;
    std::uint32_t withTickets = 0;
    std::uint32_t club = 0;
    std::int64_t commission = 0;
    std::int64_t shadow = 0;
    std::int32_t ticketDistribution = ' ';
    std::int64_t extraBuyIn = 0;
    std::int64_t bountyPool = 0;
    // Counts as the tournament's own money here, since recordOf leaves the record's money type at
    // its default; the case with 'R' stands for another money.
    std::int32_t bountyMoneyType = 'P';
    std::int64_t spinTotal = 0;
    std::int64_t expected = 0;
};

CTournamentInfoEx recordOf(const PoolCase& c)
{
    CTournamentInfoEx t;
    t.m_prizeDistribution = c.prizeDistribution;
    t.m_tournamentType = c.tournamentType;
    t.m_maxPl = c.maxPl;
    // Entries go into the second slot and re-entries into the third; the first plays no part in
    // these cases.
    t.m_plrs = {0, c.entries, c.reEntries};
    t.m_buyIn = c.buyIn;
    t.m_reEntryBuyIn = c.reEntryBuyIn;
    t.m_useSeparateBuyInForReEntry = c.separateReEntry;
    t.m_flags = c.flags;
    t.m_guaranteedPrizePool = c.guaranteed;
    t.m_numPlayersKicked = c.kicked;
    t.m_numPlayersNotParticipated = c.notParticipated;
    t.m_numPlayersWithTickets = c.withTickets;
    t.m_club = c.club;
    t.m_clubBuyinCommission = c.commission;
    t.m_shadowCopyPrizePool = c.shadow;
    t.m_ticketDistribution = c.ticketDistribution;
    t.m_extraBuyIn = c.extraBuyIn;
    t.m_bountyPrizePool = c.bountyPool;
    t.m_bntyMoneyType = c.bountyMoneyType;
    t.m_spinTotalPrizeAmount = c.spinTotal;
    return t;
}

// Sets the label, the one member without a default, so no case carries an indeterminate pointer.
PoolCase poolCase(const char* what)
{
    PoolCase c;
    c.what = what;
    return c;
}

TEST(TournamentInfoExTest, PrizePoolTable)
{
    constexpr std::uint32_t bit21 = 1u << 21;
    constexpr std::uint32_t bit30 = 1u << 30;
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    std::vector<PoolCase> cases;
    // Each case begins from a fresh default and is changed by the callback, so values cannot leak
    // from one case to the next.
    auto add = [&cases](const char* what, auto set) {
        PoolCase c = poolCase(what);
        set(c);
        cases.push_back(c);
    };
    add("sit-and-go 6 x 1000, guarantee 5000", [](PoolCase& c) {
        // A sit-and-go counts its seats, not its entries: 6 * 1000 = 6000 with two players in,
        // which is above the guarantee.
        c.tournamentType = 'G', c.maxPl = 6, c.entries = 2, c.buyIn = 1000, c.guaranteed = 5000, c.expected = 6000;
    });
    add("sit-and-go 6 x 1000, guarantee 8000", [](PoolCase& c) {
        // The same 6000 is now below the guarantee, which takes its place rather than being added.
        c.tournamentType = 'G', c.maxPl = 6, c.entries = 2, c.buyIn = 1000, c.guaranteed = 8000, c.expected = 8000;
    });
    add("'P' takes the spin prize", [](PoolCase& c) {
        c.prizeDistribution = 'P', c.entries = 3, c.buyIn = 1000, c.spinTotal = 12345, c.expected = 12345;
    });
    add("kicked, absent and ticket players do not pay", [](PoolCase& c) {
        // 10 - 1 - 2 - 3 leaves 4 paying players at 100 each.
        c.entries = 10, c.kicked = 1, c.notParticipated = 2, c.withTickets = 3, c.buyIn = 100, c.expected = 400;
    });
    add("separate re-entry buy-in", [=](PoolCase& c) {
        // The separate price needs both the switch and bit 21 of the flags; the next case drops
        // the bit and charges 100 for all ten entries.
        c.entries = 10, c.reEntries = 3, c.buyIn = 100, c.reEntryBuyIn = 50, c.separateReEntry = true,
        c.flags = bit21, c.expected = 7 * 100 + 3 * 50;
    });
    add("re-entry switch without bit 21", [](PoolCase& c) {
        c.entries = 10, c.reEntries = 3, c.buyIn = 100, c.reEntryBuyIn = 50, c.separateReEntry = true,
        c.expected = 1000;
    });
    add("club commission comes off both buy-ins", [=](PoolCase& c) {
        // The commission of 10 leaves 90 of the buy-in and 50 of the re-entry price: 720 + 100 =
        // 820.
        c.entries = 10, c.reEntries = 2, c.buyIn = 100, c.reEntryBuyIn = 60, c.separateReEntry = true,
        c.flags = bit21, c.club = 5, c.commission = 10, c.expected = 8 * 90 + 2 * 50;
    });
    add("commission without a club is ignored", [](PoolCase& c) {
        c.entries = 10, c.buyIn = 100, c.commission = 10, c.expected = 1000;
    });
    add("bit 30 takes the shadow copy", [=](PoolCase& c) {
        // The stored copy replaces the 1000 that the entries would give.
        c.entries = 10, c.buyIn = 100, c.flags = bit30, c.shadow = 777, c.expected = 777;
    });
    add("ticket distribution 'G' on a scheduled tournament", [](PoolCase& c) {
        c.entries = 10, c.buyIn = 100, c.ticketDistribution = 'G', c.shadow = 777, c.expected = 777;
    });
    add("ticket distribution 'G' on a sit-and-go not yet full", [](PoolCase& c) {
        // With 5 of 6 seats taken the stored copy does not apply yet, so the pool is the computed
        // 6 * 100. The next case fills the last seat and gets 777.
        c.tournamentType = 'G', c.maxPl = 6, c.entries = 5, c.buyIn = 100, c.ticketDistribution = 'G',
        c.shadow = 777, c.expected = 600;
    });
    add("ticket distribution 'G' on a full sit-and-go", [](PoolCase& c) {
        c.tournamentType = 'G', c.maxPl = 6, c.entries = 6, c.buyIn = 100, c.ticketDistribution = 'G',
        c.shadow = 777, c.expected = 777;
    });
    add("negative pool is 0 before extraBuyIn", [](PoolCase& c) {
        // 10 * (100 - 300) is -2000, which is raised to 0 before the 50 is added. Adding first
        // would lose the 50.
        c.entries = 10, c.buyIn = 100, c.club = 1, c.commission = 300, c.extraBuyIn = 50, c.expected = 50;
    });
    add("negative shadow copy is 0 before extraBuyIn", [=](PoolCase& c) {
        c.flags = bit30, c.shadow = -500, c.extraBuyIn = 25, c.expected = 25;
    });
    add("extraBuyIn adds to the pool", [](PoolCase& c) {
        c.entries = 10, c.buyIn = 100, c.extraBuyIn = 250, c.expected = 1250;
    });
    add("guarantee less a bounty pool of the same money", [](PoolCase& c) {
        // The bounty pool covers 2000 of the guarantee, and the remaining 3000 is more than the
        // 1000 collected.
        c.entries = 10, c.buyIn = 100, c.guaranteed = 5000, c.bountyPool = 2000, c.expected = 3000;
    });
    add("bounty pool of another money does not count", [](PoolCase& c) {
        c.entries = 10, c.buyIn = 100, c.guaranteed = 5000, c.bountyPool = 2000, c.bountyMoneyType = 'R',
        c.expected = 5000;
    });
    add("pool and bounty reach the guarantee", [](PoolCase& c) {
        // 5000 - 4500 leaves 500 to guarantee, less than the 1000 collected, so the collected pool
        // stands.
        c.entries = 10, c.buyIn = 100, c.guaranteed = 5000, c.bountyPool = 4500, c.expected = 1000;
    });
    add("more absent players than entries wrap", [](PoolCase& c) {
        // The player count is unsigned 32-bit arithmetic: 2 - 5 becomes 4294967293, and a buy-in
        // of 1 makes that the pool. The case pins this result.
        c.entries = 2, c.kicked = 5, c.buyIn = 1, c.expected = 4294967293LL;
    });
    add("huge values saturate", [=](PoolCase& c) {
        // Both the multiplication and the later addition would overflow; each has to stop at the
        // largest value.
        c.entries = 0xFFFFFFFFu, c.buyIn = kMax, c.extraBuyIn = kMax, c.expected = kMax;
    });
    add("commission on the smallest buy-in saturates", [](PoolCase& c) {
        // Taking 1 from the smallest value must stay there instead of wrapping to a large positive
        // one. The negative pool then becomes 0 and the extra 3 remains.
        c.entries = 1, c.buyIn = std::numeric_limits<std::int64_t>::min(), c.club = 1, c.commission = 1,
        c.extraBuyIn = 3, c.expected = 3;
    });
    for (const PoolCase& c : cases)
        EXPECT_EQ(recordOf(c).prizePool(), c.expected) << c.what;
}

TEST(TournamentInfoExTest, TotalChips)
{
    CTournamentInfoEx t;
    t.m_startFunds = 1500;
    t.m_plrs = {0, 10, 2};
    t.m_maxPl = 6;
    // 1500 for each of the 10 entries; the 2 re-entries are not added again.
    EXPECT_EQ(t.totalChips(), 15000);
    t.m_tournamentType = 'G';
    // A sit-and-go again counts its seats, so 6 * 1500 = 9000 whatever the entries.
    EXPECT_EQ(t.totalChips(), 9000);
    t.m_maxPl = 0xFFFFFFFFu;
    // Half the smallest value times the largest seat count is far out of range, so the product
    // must stop at the lower limit.
    t.m_startFunds = std::numeric_limits<std::int64_t>::min() / 2;
    EXPECT_EQ(t.totalChips(), std::numeric_limits<std::int64_t>::min());
}

TEST(TournamentInfoExTest, ShortDataFailsTheStreamAtEveryLength)
{
    CInterserverTournamentsCacheTournamentInfoEx cache;
    tournamenttest::fillEx(cache);
    cache.m_originalEndedStamp = "e";
    // One version on each side of the prize table name's move, so cuts fall in both layouts.
    for (std::uint32_t version : {214u, 248u})
    {
        const Bytes bytes = bytesOf(cache, version);
        // The longest cut is one byte short of the whole record, so even a loss at the very end
        // has to be reported.
        for (std::size_t length = 0; length < bytes.size(); ++length)
        {
            CInterserverTournamentsCacheTournamentInfoEx back;
            Poker::CInStream in(bytes.data(), length, version);
            back.read(in);
            EXPECT_TRUE(in.failed()) << version << " " << length;
        }
    }
}

}  // namespace

}  // namespace zad_tournament_info_ex_test
