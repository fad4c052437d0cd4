/*
 * Checks the player row in its three forms: the base row, the one with the chat flag and the club
 * row. A default row is compared byte by byte, while filled rows are written around each version
 * gate and read into objects with other values to see which fields are taken over, reset or kept.
 * The printed text is held to the same gates. Altered bytes with huge counts, repeated keys or a
 * cut end show what the reader keeps and when the stream fails.
 */
#include "protocol/records/table_player_info.h"

#include <string>

#include <gtest/gtest.h>

#include "config/core/value_text_converters.h"
#include "tests/protocol/records/record_test_util.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_player_info_test
{

namespace
{

using Poker::CClubTablePlayerInfoEx;
using Poker::CTablePlayerInfo;
using Poker::CTablePlayerInfoEx;
using recordtest::Bytes;
using recordtest::bytesOf;
using recordtest::hex;
using recordtest::readAll;
using recordtest::str;

class TablePlayerInfoTest : public ::testing::Test
{
protected:
    // Prepares the converters once for the whole suite; the balance tests expect converted names
    // such as mt.money-17.
    static void SetUpTestSuite() { initValueTextConverters(); }
};

bool endsWith(const std::string& text, const std::string& tail)
{
    // The length test must come first: with a tail longer than the text the subtraction would wrap
    // around, and compare would throw std::out_of_range.
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Spells out the row at the last version before the sticker list: 41 bytes up to and including the
// stamp's length, 19 characters and one closing byte, 61 in all. Numbers are low byte first. The
// field order is not that of the text, where entryCnt comes after leavedEntriesMask.
Bytes defaultRowAt242()
{
    Bytes b = hex({0, 0, 0, 0,              // playerId
                   0, 0,                    // playerNick
                   0,                       // cash, one byte
                   0, 0, 0, 0,              // playerRate
                   0, 0,                    // avatar, level
                   0,                       // pro
                   0x00, 0x00, 0xFF, 0x00,  // proColor 0xFF0000
                   0, 0,                    // displayName
                   0, 0, 0, 0,              // playerCountryId
                   1, 1,                    // entryCnt, extraEntryIdx
                   0, 0,                    // bounty, bntyKnockoutReward
                   0, 0, 0,                 // playerEntryIdx, entryState, leavedEntriesMask
                   255, 0,                  // seatIdx, isSeatReserved
                   0, 0, 0, 0, 0, 0,        // playerName, playerFamilyName, tag2
                   19, 0});
    for (char c : std::string("0000-00-00 00:00:00"))
        b.push_back(static_cast<std::uint8_t>(c));
    b.push_back(0);  // rabbit hunting
    return b;
}

// Fills the row so that the gated club fields differ from what an older version leaves in them.
// The byte counts in ClubRowGates depend on these numbers, so both must change together.
CClubTablePlayerInfoEx fullClubRow()
{
    CClubTablePlayerInfoEx r;
    r.m_playerId = 501;
    r.m_playerNick = "Nick";
    r.m_cash = 123456;
    r.m_playerRate = 3;
    r.m_playerAvatar = 200;
    r.m_playerLevel = 7;
    r.m_pro = true;
    r.m_proColor = 0x00FF00;
    r.m_displayName = "Shown";
    r.m_playerCountryId = 49;
    r.m_entryCnt = 3;
    r.m_extraEntryIdx = 2;
    r.m_bounty = true;
    r.m_bntyKnockoutReward = 500;
    r.m_playerEntryIdx = 1;
    r.m_entryState = 'A';
    r.m_leavedEntriesMask = 4;
    r.m_seatIdx = 5;
    r.m_isSeatReserved = true;
    r.m_playerName = "Ann";
    r.m_playerFamilyName = "Lee";
    r.m_tag2 = "t2";
    r.m_lastPlayerActivity = "2024-06-01 10:00:00";
    r.m_isRabbitHuntingPurchased = true;
    // 70000 does not fit in 16 bits, so an id cut to two bytes would be noticed.
    r.m_stickers = {7, 70000};
    r.m_chatDisabled = true;
    r.m_clubPlayerRole = 'M';
    r.m_clubPlayerAgentType = 'A';
    r.m_clubAgentPlayerId = 9;
    r.m_clubAgentPlayerNick = "agent";
    r.m_clubCanApproveMemberRequests = true;
    r.m_clubAccessToAllGames = true;
    r.m_clubSumToTable = 1000;
    r.m_clubSumCommission = 20;
    r.m_clubSumFromTable = 900;
    r.m_clubSumRake = 30;
    r.m_clubLastLogin = "2024-06-01 09:00:00";
    r.m_clubSumGames = 11;
    r.m_clubSumHands = 222;
    r.m_clubSumResult = -100;
    r.m_clubSumFee = 5;
    r.m_clubSumOnTable = 300;
    r.m_clubSumInTournament = 40;
    // A single entry keeps bytes and text predictable, since the map is unordered and several
    // entries could come out in any order.
    r.m_balances = {{'P', 1500}};
    return r;
}

TEST_F(TablePlayerInfoTest, DefaultRowBytesAndStickerGate)
{
    const CTablePlayerInfo row;
    EXPECT_EQ(bytesOf(row, 242), defaultRowAt242());
    Bytes at243 = defaultRowAt242();
    for (int i = 0; i < 4; ++i)
        at243.push_back(0);  // an empty sticker list
    EXPECT_EQ(bytesOf(row, 243), at243);

    // At 242 the text has no sticker part at all, while at 243 it appears even for an empty list.
    const std::string text242 = str(row.toString(242));
    EXPECT_EQ(text242,
              "CTablePlayerInfo( playerId=0, playerNick=, cash=0, playerRate=0, playerAvatar=0, playerLevel=0, "
              "pro=false, proColor=16711680, displayName=, playerCountryId=0, bounty=false, bntyKnockoutReward=0, "
              "playerEntryIdx=0, entryState=0, leavedEntriesMask=0, entryCnt=1, extraEntryIdx=1, seatIdx=255, "
              "isSeatReserved=false, playerName=, playerFamilyName=, tag2=, "
              "lastPlayerActivity=0000-00-00 00:00:00, is-rabbit-hunting-purchased=0 )");
    const std::string text243 = str(row.toString(243));
    EXPECT_TRUE(endsWith(text243, ", stickerListSize=0[] )")) << text243;
}

TEST_F(TablePlayerInfoTest, StickersFrom243AndKeptFromOlderPeers)
{
    CTablePlayerInfo row;
    row.m_stickers = {1, 2, 300};
    CTablePlayerInfo back;
    // Survives the read at 242, because bytes without a sticker list leave the receiver's list
    // alone. At 243 the received list replaces it and is not appended.
    back.m_stickers = {9};
    readAll(back, bytesOf(row, 242), 242);
    EXPECT_EQ(back.m_stickers, (std::vector<std::uint32_t>{9}));
    readAll(back, bytesOf(row, 243), 243);
    EXPECT_EQ(back.m_stickers, (std::vector<std::uint32_t>{1, 2, 300}));
    EXPECT_NE(str(back.toString(243)).find(", stickerListSize=3[1,2,300] )"), std::string::npos);
}

TEST_F(TablePlayerInfoTest, ExAddsChatDisabled)
{
    CTablePlayerInfoEx row;
    row.m_chatDisabled = true;
    const Bytes bytes = bytesOf(row, 248);
    // The flag costs one byte, placed behind the complete base row.
    EXPECT_EQ(bytes.size(), bytesOf(CTablePlayerInfo(), 248).size() + 1);
    EXPECT_EQ(bytes.back(), 1);
    CTablePlayerInfoEx back;
    readAll(back, bytes, 248);
    EXPECT_TRUE(back.m_chatDisabled);
    const std::string text = str(back.toString(248));
    EXPECT_EQ(text.rfind("CTablePlayerInfoEx( playerId=0, ", 0), 0u);
    EXPECT_TRUE(endsWith(text, ", stickerListSize=0[], chatDisabled=true )")) << text;
}

// Each club gate with the bytes it adds and the old-peer values below it.
TEST_F(TablePlayerInfoTest, ClubRowGates)
{
    const CClubTablePlayerInfoEx full = fullClubRow();
    // Bytes gained by fullClubRow: the result and fee at 195, 3 and 1; the two sums at 198, 3
    // each; the sticker count and two ids at 243, 4 each; two single bytes at 247. Amounts are
    // compact, so 5 takes less room than 40 or -100.
    const struct
    {
        std::uint32_t gate;
        std::uint32_t gained;
    } gates[] = {{195, 3 + 1}, {198, 3 + 3}, {243, 4 + 4 + 4}, {247, 1 + 1}};
    for (const auto& g : gates)
    {
        EXPECT_EQ(full.size(g.gate) - full.size(g.gate - 1), g.gained) << g.gate;
        for (std::uint32_t version : {g.gate - 1, g.gate})
        {
            CClubTablePlayerInfoEx back;
            // Seeds that differ from the fallbacks, so a field missing from the bytes is seen to
            // be reset and not just left alone.
            back.m_clubPlayerAgentType = 'Q';
            back.m_clubAccessToAllGames = true;
            back.m_clubSumResult = 1;
            back.m_clubSumFee = 1;
            back.m_clubSumOnTable = 1;
            back.m_clubSumInTournament = 1;
            back.m_balances = {{'R', 1}, {'T', 2}};
            readAll(back, bytesOf(full, version), version);
            // 88 is the letter X, the fallback for versions that do not send this field.
            EXPECT_EQ(back.m_clubPlayerAgentType, version >= 247 ? 'A' : 88u) << version;
            EXPECT_EQ(back.m_clubAccessToAllGames, version >= 247) << version;
            EXPECT_EQ(back.m_clubSumResult, version >= 195 ? -100 : 0) << version;
            EXPECT_EQ(back.m_clubSumFee, version >= 195 ? 5 : 0) << version;
            EXPECT_EQ(back.m_clubSumOnTable, version >= 198 ? 300 : 0) << version;
            EXPECT_EQ(back.m_clubSumInTournament, version >= 198 ? 40 : 0) << version;
            // The balances stand last in the row, so a gated field read at the wrong version would
            // shift them. The seeded R and T entries must be gone as well.
            EXPECT_EQ(back.m_balances, full.m_balances) << version;
            EXPECT_EQ(back.m_clubSumHands, 222u);
            EXPECT_TRUE(back.m_chatDisabled);
        }
    }
    // The returned bytes are not needed: the calls are made for the size check inside bytesOf,
    // here also between the gates and beyond the last one.
    for (std::uint32_t version = 0; version <= 249; ++version)
        bytesOf(full, version);
}

TEST_F(TablePlayerInfoTest, ClubTextFollowsTheVersion)
{
    const CClubTablePlayerInfoEx full = fullClubRow();
    const std::string at194 = str(full.toString(194));
    const std::string at195 = str(full.toString(195));
    const std::string at197 = str(full.toString(197));
    const std::string at198 = str(full.toString(198));
    const std::string at247 = str(full.toString(247));
    // Each gate is looked at from both sides: 194 and 195, 197 and 198, 246 and 247.
    EXPECT_EQ(at194.find("clubSumResult"), std::string::npos);
    EXPECT_NE(at195.find(", clubSumHands=222, clubSumResult=-100, clubSumFee=5, balanceListSize="), std::string::npos);
    EXPECT_EQ(at197.find("clubSumOnTable"), std::string::npos);
    EXPECT_NE(at198.find(", clubSumFee=5, clubSumOnTable=300, clubSumInTournament=40, balanceListSize="),
              std::string::npos);
    EXPECT_EQ(str(full.toString(246)).find("clubPlayerAgentType"), std::string::npos);
    // Role and agent type print as numbers, not letters: M is 77 and A is 65.
    EXPECT_NE(at247.find(", chatDisabled=true, clubPlayerRole=77, clubPlayerAgentType=65, clubAgentPlayerId=9, "
                         "clubAgentPlayerNick=agent, clubCanApproveMemberRequests=true, clubAccessToAllGames=true, "
                         "clubSumToTable=1000, "),
              std::string::npos)
        << at247;
    EXPECT_EQ(at247.rfind("CClubTablePlayerInfoEx( playerId=501, playerNick=Nick, cash=123456, ", 0), 0u);
}

TEST_F(TablePlayerInfoTest, ClubBalanceText)
{
    CClubTablePlayerInfoEx row = fullClubRow();
    const std::string one = str(row.toString(248));
    // Each entry gets a line of its own, while the empty list below prints its size and no line
    // break.
    EXPECT_TRUE(endsWith(one, ", balanceListSize=1\n[0] (mt.money-17, 1500)\n )")) << one;

    row.m_balances.clear();
    const std::string none = str(row.toString(248));
    EXPECT_TRUE(endsWith(none, ", balanceListSize=0 )")) << none;

    row.m_balances = {{'P', 1}, {'R', -2}};
    const std::string two = str(row.toString(248));
    // The order of the two entries is not fixed, so the indexes are checked apart from the
    // amounts.
    EXPECT_NE(two.find(", balanceListSize=2\n[0] ("), std::string::npos);
    EXPECT_NE(two.find("[1] ("), std::string::npos);
    EXPECT_NE(two.find("(mt.money-01, -2)\n"), std::string::npos);
}

// The balances end the club row: a u32 count, then a letter and a compact amount per entry.
Bytes clubRowWithBalances(const Bytes& balanceBytes)
{
    // An empty map is written as a zero count alone, so dropping the last four bytes leaves the
    // row right up to its balances. The caller's bytes must therefore bring their own count.
    CClubTablePlayerInfoEx row = fullClubRow();
    row.m_balances.clear();
    Bytes bytes = bytesOf(row, 248);
    bytes.resize(bytes.size() - 4);
    bytes.insert(bytes.end(), balanceBytes.begin(), balanceBytes.end());
    return bytes;
}

TEST_F(TablePlayerInfoTest, RepeatedBalanceLetterKeepsTheLaterAmount)
{
    CClubTablePlayerInfoEx back;
    back.m_balances = {{'T', 5}};
    // Three entries are announced and read, but P comes twice: 20 replaces 10, so two remain, and
    // the T held before is dropped. Amounts this small take one byte each.
    readAll(back, clubRowWithBalances(hex({3, 0, 0, 0, 'P', 10, 'R', 3, 'P', 20})), 248);
    EXPECT_EQ(back.m_balances, (std::unordered_map<std::int32_t, std::int64_t>{{'P', 20}, {'R', 3}}));
}

TEST_F(TablePlayerInfoTest, HugeCountsAddWhatArrives)
{
    CClubTablePlayerInfoEx back;
    // No amount follows the R, so only P is a whole entry and the broken one must not reach the
    // map.
    const Bytes balances = clubRowWithBalances(hex({0xFF, 0xFF, 0xFF, 0xFF, 'P', 10, 'R'}));
    Poker::CInStream in(balances.data(), balances.size(), 248);
    back.read(in);
    EXPECT_TRUE(in.failed());
    EXPECT_EQ(back.m_balances, (std::unordered_map<std::int32_t, std::int64_t>{{'P', 10}}));

    // A sticker count of 0xFFFFFFFF followed by two ids.
    Bytes stickers = bytesOf(CTablePlayerInfo(), 242);
    // The sticker list is the last thing in the base row, so appending it to bytes written at 242
    // gives a row that can be read at 243. The closing 9 is one byte of a third id that stays
    // incomplete.
    for (int b : {0xFF, 0xFF, 0xFF, 0xFF, 7, 0, 0, 0, 8, 0, 0, 0, 9})
        stickers.push_back(static_cast<std::uint8_t>(b));
    CTablePlayerInfo row;
    Poker::CInStream stickerIn(stickers.data(), stickers.size(), 243);
    row.read(stickerIn);
    EXPECT_TRUE(stickerIn.failed());
    EXPECT_EQ(row.m_stickers, (std::vector<std::uint32_t>{7, 8}));
}

TEST_F(TablePlayerInfoTest, ShortDataFailsTheStreamAtEveryLength)
{
    const Bytes bytes = bytesOf(fullClubRow(), 248);
    // Stops one short of the full length, at which the read would succeed.
    for (std::size_t length = 0; length < bytes.size(); ++length)
    {
        CClubTablePlayerInfoEx back;
        Poker::CInStream in(bytes.data(), length, 248);
        back.read(in);
        EXPECT_TRUE(in.failed()) << length;
    }
}

TEST_F(TablePlayerInfoTest, EntryIndexBelowCount)
{
    CTablePlayerInfo row;
    // The comparison is strict: index 1 with a count of 1 is already outside, and a count of 0
    // admits no index, not even 0.
    const struct
    {
        std::uint32_t index;
        std::uint32_t count;
        bool below;
    } cases[] = {{0, 1, true}, {1, 1, false}, {2, 3, true}, {0, 0, false}};
    for (const auto& c : cases)
    {
        row.m_playerEntryIdx = c.index;
        row.m_entryCnt = c.count;
        EXPECT_EQ(row.entryIndexBelowCount(), c.below) << c.index << "/" << c.count;
    }
}

}  // namespace

}  // namespace zad_table_player_info_test
