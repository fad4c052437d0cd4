/*
 * Covers four small records: table events, two kinds of achievement and personal jackpots. Default
 * bytes and texts come first, then round trips with values chosen for narrowing, sign, compact
 * amounts and unprintable letters. The last test drops the final byte of each record and expects
 * the stream to fail.
 */
#include "protocol/records/table_event.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "config/core/value_text_converters.h"
#include "protocol/records/interserver_achievement.h"
#include "protocol/records/personal_jackpot.h"
#include "protocol/records/player_achievement.h"
#include "tests/protocol/records/record_test_util.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_event_test
{

namespace
{

using Poker::CInterserverAchievement;
using Poker::CPersonalJackpot;
using Poker::CPlayerAchievement;
using Poker::CTableEvent;
using recordtest::Bytes;
using recordtest::bytesOf;
using recordtest::hex;
using recordtest::readAll;
using recordtest::str;

// The converters are set up once for the suite, ahead of the toString calls in its tests.
class TableEventRecords : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { initValueTextConverters(); }
};

TEST_F(TableEventRecords, DefaultBytesAndTexts)
{
    // The expected bytes are the same for versions 0, 185 and 248, so none of these default
    // records changes its layout between them.
    struct Case
    {
        std::shared_ptr<Poker::ISerializable> record;
        Bytes bytes;
        std::string text;
    };
    const Case cases[] = {
        {std::make_shared<CTableEvent>(), Bytes(8, 0),
         "CTableEvent( tableId=0, playerEntryIdx=0, eventType=0, text= )"},
        {std::make_shared<CInterserverAchievement>(), Bytes(19, 0),
         "CInterserverAchievement( command=0, playerId=0, type=0, value=0, stamp=, tableId=0 )"},
        {std::make_shared<CPlayerAchievement>(), Bytes(7, 0),
         "CPlayerAchievement( type=0, value=0, stamp= )"},
        {std::make_shared<CPersonalJackpot>(), hex({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '_', '_', '_', 0, 0}),
         "CPersonalJackpot( playerId=0, playerEntryIdx=0, playerNickOrDisplayName=, amount=0, "
         "jackpotBankId=0, "
         "jackpotType=_, jackpotMoneyType=_, jackpotPlayerType=_, combination= )"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        for (std::uint32_t version : {0u, 185u, 248u}) EXPECT_EQ(bytesOf(*c.record, version), c.bytes);
        EXPECT_EQ(str(c.record->toString(248)), c.text);
    }
}

// Entry index and event type each travel as one byte and come back differently: the index
// unsigned, the type signed. So 300 is sent as 0x2C and returns as 44, while 200 is sent as 0xC8
// and returns as -56.
TEST_F(TableEventRecords, TableEventNarrowedFields)
{
    struct Case
    {
        std::uint32_t entry;
        std::int32_t eventType;
        std::uint8_t entryByte;
        std::uint8_t typeByte;
        std::uint32_t entryBack;
        std::int32_t typeBack;
    };
    const Case cases[] = {
        {0, -1, 0x00, 0xFF, 0, -1},
        {255, 21, 0xFF, 0x15, 255, 21},
        {300, 200, 0x2C, 0xC8, 44, -56},
    };
    for (const Case& c : cases)
    {
        CTableEvent e;
        e.m_tableId = 0x01020304;
        e.m_playerEntryIdx = c.entry;
        e.m_eventType = c.eventType;
        e.m_text = "closed";
        const Bytes bytes = bytesOf(e, 248);
        // Table id 4, index 1, type 1, text length 2 and the six letters of "closed". The
        // assertion stops the test before the iterators below could run past shorter data.
        ASSERT_EQ(bytes.size(), 14u);
        EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 8), hex({4, 3, 2, 1, c.entryByte, c.typeByte, 6, 0}));
        CTableEvent back;
        readAll(back, bytes, 248);
        EXPECT_EQ(back.m_playerEntryIdx, c.entryBack);
        EXPECT_EQ(back.m_eventType, c.typeBack);
        EXPECT_EQ(str(back.toString(248)),
                  "CTableEvent( tableId=16909060, playerEntryIdx=" + std::to_string(c.entryBack) +
                      ", eventType=" + std::to_string(c.typeBack) + ", text=closed )");
    }
}

TEST_F(TableEventRecords, AchievementsRoundTrip)
{
    CInterserverAchievement a;
    a.m_command = -3;
    // Above the largest signed 32-bit value, so a signed read or print of the id would show a
    // negative number.
    a.m_playerId = 4000000000u;
    a.m_type = 7;
    a.m_value = -1;
    a.m_stamp = "2025-02-03 04:05:06";
    a.m_tableId = 12;
    CInterserverAchievement aBack;
    readAll(aBack, bytesOf(a, 248), 248);
    EXPECT_EQ(str(aBack.toString(248)),
              "CInterserverAchievement( command=-3, playerId=4000000000, type=7, value=-1, "
              "stamp=2025-02-03 04:05:06, tableId=12 )");

    CPlayerAchievement p;
    p.m_type = -2;
    p.m_value = 1LL << 40;
    p.m_stamp = "now";
    const Bytes bytes = bytesOf(p, 248);
    // The type takes 4 bytes, the amount 9 because 2 to the 40th needs the long form, and the
    // stamp 2 for its length plus 3 letters.
    EXPECT_EQ(bytes.size(), 4u + 9u + 5u);
    CPlayerAchievement pBack;
    readAll(pBack, bytes, 248);
    EXPECT_EQ(str(pBack.toString(248)), "CPlayerAchievement( type=-2, value=1099511627776, stamp=now )");
}

TEST_F(TableEventRecords, PersonalJackpotAmountsAndLetters)
{
    struct AmountCase
    {
        std::int64_t amount;
        Bytes bytes;
    };
    // Up to 31 an amount fits in one byte. For 32 the first byte is the marker 0x40 with low five
    // bits of 0, and the next two hold 32 / 32 = 1, lowest byte first. A negative amount adds 0x20
    // to the first byte, which gives 0x60.
    const AmountCase amounts[] = {
        {31, hex({0x1F})},
        {32, hex({0x40, 0x01, 0x00})},
        {-32, hex({0x60, 0x01, 0x00})},
    };
    for (const AmountCase& c : amounts)
    {
        CPersonalJackpot j;
        j.m_amount = c.amount;
        const Bytes bytes = bytesOf(j, 248);
        // The amount starts at offset 7, after the player id (4), the entry index (1) and the
        // length of the empty nick (2). A longer nick would move it.
        EXPECT_EQ(Bytes(bytes.begin() + 7, bytes.begin() + 7 + c.bytes.size()), c.bytes) << c.amount;
        CPersonalJackpot back;
        readAll(back, bytes, 248);
        EXPECT_EQ(back.m_amount, c.amount);
    }

    // Letters travel as raw bytes; a zero prints "\0" and a byte above 127 an escape.
    CPersonalJackpot j;
    j.m_playerId = 5;
    j.m_playerEntryIdx = 2;
    // Two characters in three bytes; the accented letter must pass through the text unchanged,
    // unlike the single letters below, which are escaped.
    j.m_playerNickOrDisplayName = "Z\xC3\xA9";
    j.m_jackpotBankId = 3;
    j.m_jackpotType = 'B';
    j.m_jackpotMoneyType = '\0';
    // The cast keeps the byte 0xE9 whether char is signed or not, and the comparison after the
    // read uses the same cast.
    j.m_jackpotPlayerType = static_cast<char>(0xE9);
    j.m_combination = "royal";
    CPersonalJackpot back;
    readAll(back, bytesOf(j, 248), 248);
    EXPECT_EQ(back.m_jackpotPlayerType, static_cast<char>(0xE9));
    // The doubled backslashes stand for one printed backslash, so the zero letter appears as two
    // visible characters and does not end the text.
    EXPECT_EQ(
        str(back.toString(248)),
        "CPersonalJackpot( playerId=5, playerEntryIdx=2, playerNickOrDisplayName=Z\xC3\xA9, amount=0, "
        "jackpotBankId=3, jackpotType=B, jackpotMoneyType=\\0, jackpotPlayerType=\\xE9, combination=royal )");
}

TEST_F(TableEventRecords, ShortDataFailsTheStream)
{
    const std::shared_ptr<Poker::ISerializable> records[] = {
        std::make_shared<CTableEvent>(), std::make_shared<CInterserverAchievement>(),
        std::make_shared<CPlayerAchievement>(), std::make_shared<CPersonalJackpot>()};
    for (const auto& record : records)
    {
        const Bytes full = bytesOf(*record, 248);
        // The stream is told of one byte less than the record needs, so the failure comes at the
        // very last field: half a text length for three of the records, and part of the table id
        // for the interserver achievement.
        Poker::CInStream in(full.data(), full.size() - 1, 248);
        record->read(in);
        EXPECT_TRUE(in.failed()) << str(record->toString(248));
    }
}

}  // namespace

}  // namespace zad_table_event_test
