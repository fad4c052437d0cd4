/*
 * Tests five records about a player: statistics, features, levels, ready-made messages and
 * options. Two helpers, one joining byte parts and one encoding a short text, build the expected
 * bytes so that the layout can be read off the test. The statistic record depends on the version,
 * as its big blind exists on the wire from 186 on, and so it is checked on both sides of that
 * step. The other tests cover varints, permission bits, texts long enough for the larger length
 * form, and data cut short by one byte. A shared fixture sets up the converters behind keys such
 * as gt.holdem.
 */
#include "protocol/records/player_statistic_info.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "config/core/value_text_converters.h"
#include "protocol/records/fast_message_info.h"
#include "protocol/records/player_feature_info.h"
#include "protocol/records/player_level_info.h"
#include "protocol/records/player_option_info.h"
#include "tests/protocol/records/record_test_util.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_player_statistic_info_test
{

namespace
{

using Poker::CFastMessageInfo;
using Poker::CPlayerFeatureInfo;
using Poker::CPlayerLevelInfo;
using Poker::CPlayerOptionInfo;
using Poker::CPlayerStatisticInfo;
using recordtest::Bytes;
using recordtest::bytesOf;
using recordtest::hex;
using recordtest::readAll;
using recordtest::str;

const char kNotSet[] = "0000-00-00 00:00:00";

class PlayerFactRecords : public ::testing::Test
{
protected:
    // Runs once before the suite's first test; the printed game and feature types rely on it.
    static void SetUpTestSuite() { initValueTextConverters(); }
};

Bytes concat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Encodes a text as the records do: a length of two bytes, low byte first, then the characters.
// "gg" becomes 02 00 67 67. This holds for texts below 0x8000 bytes, as longer ones have four
// length bytes.
Bytes text(const std::string& value)
{
    Bytes bytes = hex({static_cast<int>(value.size() & 0xFF), static_cast<int>(value.size() >> 8)});
    bytes.insert(bytes.end(), value.begin(), value.end());
    return bytes;
}

TEST_F(PlayerFactRecords, DefaultBytesAndTexts)
{
    struct Case
    {
        std::shared_ptr<Poker::ISerializable> record;
        std::uint32_t version;
        Bytes bytes;
        std::string text;
    };
    const std::string statisticText =
        "CPlayerStatisticInfo( plr1=0, plr2=0, GT=default, statisticType=A, BB=0, numHands=0, vpip=0, pfr=0, "
        "bet3=0, foldToBet3=0, afq=0, cbet=0, wtsd=0, wsd=0 )";
    // In the statistic rows the first 8 bytes are the two player ids, then come game type,
    // statistic letter and, from 186 on, the big blind; the last 36 bytes hold the nine numbers
    // from numHands to wsd. The text prints BB=0 for 185 as well, since the version changes the
    // bytes and not the text.
    const Case cases[] = {
        {std::make_shared<CPlayerStatisticInfo>(), 186, concat({Bytes(8, 0), hex({0, 'A', 0}), Bytes(36, 0)}),
         statisticText},
        {std::make_shared<CPlayerStatisticInfo>(), 248, concat({Bytes(8, 0), hex({0, 'A', 0}), Bytes(36, 0)}),
         statisticText},
        {std::make_shared<CPlayerStatisticInfo>(), 185, concat({Bytes(8, 0), hex({0, 'A'}), Bytes(36, 0)}),
         statisticText},
        {std::make_shared<CPlayerFeatureInfo>(), 248,
         concat({Bytes(4, 0), hex({'X', 0}), text(kNotSet), Bytes(4, 0), hex({0, 0}), Bytes(4, 0)}),
         "CPlayerFeatureInfo( plr=0, FT=pft.unknown, on=0, exp=0000-00-00 00:00:00, expc=0, icon=, param=0 "
         ")"},
        {std::make_shared<CPlayerLevelInfo>(), 248, Bytes(6, 0),
         "CPlayerLevelInfo( id = 0, order=0, name = , minCashAmount = 0, allowUseChat = 0, "
         "allowChangeChatColor = 0, allowChangeAvatar = 0 )"},
        {std::make_shared<CFastMessageInfo>(), 248, Bytes(5, 0),
         "CFastMessageInfo( id = 0, message_name = , translated_name =  )"},
        {std::make_shared<CPlayerOptionInfo>(), 248, Bytes(4, 0), "CPlayerOptionInfo( key=, value= )"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text + " at " + std::to_string(c.version));
        EXPECT_EQ(bytesOf(*c.record, c.version), c.bytes);
        EXPECT_EQ(str(c.record->toString(c.version)), c.text);
    }
    // size() must agree with what is written: 8 + 3 + 36 = 47 from 186 on, and one less below,
    // where the zero big blind is left out.
    EXPECT_EQ(CPlayerStatisticInfo().size(186), 47u);
    EXPECT_EQ(CPlayerStatisticInfo().size(185), 46u);
    // The sum is 4 for the player, 2 for type and flag, 21 for the unset date, 4 for expc, 2 for
    // the empty icon and 4 for param.
    EXPECT_EQ(CPlayerFeatureInfo().size(0), 37u);
}

TEST_F(PlayerFactRecords, StatisticBigBlindGateAndLetters)
{
    CPlayerStatisticInfo s;
    s.m_plr1 = 1;
    s.m_plr2 = 2;
    s.m_GT = 'H';
    s.m_statisticType = 'T';
    s.m_BB = 100;
    s.m_numHands = 50;
    s.m_vpip = 255;
    s.m_wsd = 9;

    CPlayerStatisticInfo at186;
    readAll(at186, bytesOf(s, 186), 186);
    EXPECT_EQ(at186.m_BB, 100);
    EXPECT_EQ(str(at186.fieldsToString()),
              "plr1=1, plr2=2, GT=gt.holdem, statisticType=T, BB=100, numHands=50, "
              "vpip=255, pfr=0, bet3=0, foldToBet3=0, afq=0, cbet=0, wtsd=0, wsd=9");

    // Below 186 the row has no BB: a held value is reset to 0.
    CPlayerStatisticInfo at185;
    // Starts from a value other than 0, because a reader that just skipped the field would leave
    // 77 behind and go unnoticed on a fresh record.
    at185.m_BB = 77;
    const Bytes old = bytesOf(s, 185);
    // A big blind of 100 takes three bytes, where the default 0 takes one.
    EXPECT_EQ(old.size(), bytesOf(s, 186).size() - 3);
    readAll(at185, old, 185);
    EXPECT_EQ(at185.m_BB, 0);
    EXPECT_EQ(at185.m_numHands, 50u);

    // A game type byte of 0x80 or more reads back negative and writes back the same byte.
    Bytes bytes = bytesOf(s, 186);
    // Offset 8 is the game type, right after the two ids. 0x9A is 154 unsigned and -102 as a
    // signed byte.
    bytes[8] = 0x9A;
    CPlayerStatisticInfo negative;
    readAll(negative, bytes, 186);
    EXPECT_EQ(negative.m_GT, static_cast<std::int32_t>(static_cast<signed char>(0x9A)));
    EXPECT_EQ(bytesOf(negative, 186), bytes);

    struct LetterCase
    {
        char letter;
        const char* printed;
    };
    // A zero would end a C string, and E9 alone isn't valid UTF-8, so both letters must print as
    // escapes.
    for (const LetterCase& c :
         {LetterCase{'\0', "statisticType=\\0"}, LetterCase{static_cast<char>(0xE9), "statisticType=\\xE9"}})
    {
        CPlayerStatisticInfo odd;
        odd.m_statisticType = c.letter;
        EXPECT_NE(str(odd.toString(248)).find(c.printed), std::string::npos) << c.printed;
    }
}

TEST_F(PlayerFactRecords, FeatureRoundTrip)
{
    CPlayerFeatureInfo f;
    f.m_plr = 8;
    f.m_FT = 'R';
    f.m_on = true;
    f.m_exp = "2026-01-01 00:00:00";
    f.m_expc = 3;
    f.m_icon = "https://cdn/i.png";
    f.m_param = 11;
    CPlayerFeatureInfo back;
    readAll(back, bytesOf(f, 248), 248);
    EXPECT_EQ(str(back.toString(248)),
              "CPlayerFeatureInfo( plr=8, FT=pft.rabbit-hunting, on=1, "
              "exp=2026-01-01 00:00:00, expc=3, icon=https://cdn/i.png, param=11 )");
    // A feature letter without a key prints as "default". The 16 characters compared stop one
    // short of the end of that word.
    back.m_FT = 'q';
    EXPECT_EQ(str(back.fieldsToString()).substr(0, 16), "plr=8, FT=defaul");
}

TEST_F(PlayerFactRecords, VarintFieldsAndPermissions)
{
    CPlayerLevelInfo level;
    level.m_id = 300;
    level.m_order = 2;
    // The value 5 has two bits set, and two of the three printed permissions come out as 1. The
    // extra 0x100 matches no printed permission but must survive the round trip, so the flags have
    // to be kept as a whole number and not as three booleans.
    level.m_permissionFlags = 5 | 0x100;
    level.m_minCashAmount = -1;
    level.m_name = "Gold";
    const Bytes bytes = bytesOf(level, 248);
    // In wire order: 300 as AC 02, the order as 02, the flags 261 = 2 * 128 + 5 as 85 02, the
    // amount -1 as 21, and the name last, although the text prints it before the amount.
    EXPECT_EQ(bytes, concat({hex({0xAC, 0x02, 0x02, 0x85, 0x02, 0x21}), text("Gold")}));
    CPlayerLevelInfo back;
    readAll(back, bytes, 248);
    EXPECT_EQ(back.m_permissionFlags, 0x105u);
    EXPECT_EQ(str(back.toString(248)),
              "CPlayerLevelInfo( id = 300, order=2, name = Gold, minCashAmount = -1, "
              "allowUseChat = 1, allowChangeChatColor = 0, allowChangeAvatar = 1 )");

    struct Case
    {
        std::uint32_t id;
        Bytes bytes;
    };
    // The id is a varint, so its size moves the texts behind it: one byte up to 127, two from 128,
    // five for the largest value.
    for (const Case& c : {Case{127, hex({0x7F})}, Case{128, hex({0x80, 0x01})},
                          Case{0xFFFFFFFFu, hex({0xFF, 0xFF, 0xFF, 0xFF, 0x0F})}})
    {
        CFastMessageInfo m;
        m.m_id = c.id;
        m.m_message_name = "gg";
        m.m_translated_name = "Good game";
        const Bytes b = bytesOf(m, 248);
        EXPECT_EQ(b, concat({c.bytes, text("gg"), text("Good game")})) << c.id;
        CFastMessageInfo mBack;
        readAll(mBack, b, 248);
        EXPECT_EQ(str(mBack.toString(248)), "CFastMessageInfo( id = " + std::to_string(c.id) +
                                                ", message_name = gg, translated_name = Good game )");
    }
}

TEST_F(PlayerFactRecords, OptionTextPairAndLongTexts)
{
    CPlayerOptionInfo option;
    option.m_key = "sound";
    option.m_value = std::string(40000, 'v').c_str();
    const Bytes bytes = bytesOf(option, 248);
    // A text of 0x8000 bytes or more has four length bytes.
    ASSERT_EQ(bytes.size(), 2u + 5u + 4u + 40000u);
    // The length starts at 7, after the key's two length bytes and five characters. 40000 is 1 *
    // 32768 + 7232, and 7232 is 0x1C40; with the top bit set to mark the long form that gives 40
    // 9C, followed by the 1 as 01 00.
    EXPECT_EQ(Bytes(bytes.begin() + 7, bytes.begin() + 11), hex({0x40, 0x9C | 0x80, 0x01, 0x00}));
    CPlayerOptionInfo back;
    readAll(back, bytes, 248);
    EXPECT_EQ(back.m_value.size(), 40000u);
    EXPECT_EQ(str(back.m_key), "sound");

    // The shared two-text form is the option's form.
    Bytes buffer(64);
    Poker::COutStream out(buffer.data(), buffer.size(), 248);
    Poker::CTextPairWire::write(out, "k", "v");
    // The buffer starts larger than needed and is cut to the bytes written, so the comparison also
    // catches extra output.
    buffer.resize(out.bytesWritten());
    EXPECT_EQ(buffer, concat({text("k"), text("v")}));
    // Two length bytes and one character for each of the two texts.
    EXPECT_EQ(Poker::CTextPairWire::size("k", "v", 248), 6u);
    zad::base::CStringUtf8 first;
    zad::base::CStringUtf8 second;
    Poker::CInStream in(buffer.data(), buffer.size(), 248);
    Poker::CTextPairWire::read(in, first, second);
    EXPECT_FALSE(in.failed());
    EXPECT_EQ(str(first) + str(second), "kv");
}

TEST_F(PlayerFactRecords, ShortDataFailsTheStream)
{
    const std::shared_ptr<Poker::ISerializable> records[] = {
        std::make_shared<CPlayerStatisticInfo>(), std::make_shared<CPlayerFeatureInfo>(),
        std::make_shared<CPlayerLevelInfo>(), std::make_shared<CFastMessageInfo>(),
        std::make_shared<CPlayerOptionInfo>()};
    for (const auto& record : records)
    {
        const Bytes full = bytesOf(*record, 248);
        // Default records end in a number or an empty text, so the cut leaves either a partial
        // number or half of a text length. Both must fail the stream.
        Poker::CInStream in(full.data(), full.size() - 1, 248);
        record->read(in);
        EXPECT_TRUE(in.failed()) << str(record->toString(248));
    }
}

}  // namespace

}  // namespace zad_player_statistic_info_test
