/*
 * Checks the full player record: its default layout, a round trip with nearly all fields set, and
 * the rules for varints, name joining, flags and letter bytes. Several tests serialize a default
 * record, change bytes at fixed offsets and read the result back. Those offsets hold only while
 * the texts before them are empty (two bytes each) and the avatar is 0 (one byte). A field added,
 * removed or resized on the wire therefore shifts the offsets and sizes used in several tests at
 * once.
 */
#include "protocol/records/player_info.h"

#include <gtest/gtest.h>

#include "tests/protocol/records/record_test_util.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_player_info_test
{

namespace
{

using Poker::CPlayerInfo;
using recordtest::Bytes;
using recordtest::bytesOf;
using recordtest::hex;
using recordtest::readAll;
using recordtest::str;

// The gender and blocking-reason defaults are spaces, so their values look empty but are one
// character wide. The colour 16711680 is 0xFF0000. UnprintedTextNeverShows compares against this
// text too.
const char kDefaultText[] =
    "CPlayerInfo( id=0, name=, nick=, city=, chatDisabled=false, blocked=false, upTime=0, gender= , avatar=0, "
    "lvl=0, needApprove=0, rate=0, chatBanned=false, chatBanningLimit=, affiliate=false, tag=, pro=false, "
    "proColor=16711680, displayName=, playerCountryId=0, blocking-reason= , tag2=, prefered-currency-id=0, "
    "is-rabbit-hunting-purchased=0, skinId=0, numRegSteps=0 )";

TEST(PlayerInfo, DefaultRecord)
{
    // A default record takes 60 bytes, and the layout is the same for version 0 and version 248.
    const CPlayerInfo player;
    const Bytes bytes = bytesOf(player, 0);
    ASSERT_EQ(bytes.size(), 60u);
    EXPECT_EQ(bytesOf(player, 248), bytes);
    EXPECT_EQ(str(player.toString(248)), kDefaultText);
    // gender after the three flags, the up-time and the avatar; proColor little-endian.
    EXPECT_EQ(bytes[4 + 6 * 2 + 2 + 4 + 1], 0x20);
    // Bytes 37 to 40 hold the default colour 0x00FF0000 with the low byte first, hence 00 00 FF
    // 00.
    EXPECT_EQ(Bytes(bytes.begin() + 37, bytes.begin() + 41), hex({0x00, 0x00, 0xFF, 0x00}));
}

// Fills the record with values that differ from the defaults, leaving just the blocked and
// chatBanned flags false, so a dropped or swapped field shows up in the bytes or the text. The
// texts are all non-empty and the avatar needs two bytes, which lets the truncation test cut
// inside them.
CPlayerInfo fullPlayer()
{
    CPlayerInfo p;
    p.m_id = 7;
    p.m_firstName = "Ann";
    p.m_familyName = "Lee";
    p.m_middleName = "Q";
    p.m_nick = "ace";
    p.m_city = "Oslo";
    p.m_unprintedText = "hidden-note";
    p.m_chatDisabled = true;
    p.m_upTime = 9;
    p.m_avatar = 300;
    p.m_gender = 'F';
    p.m_lvl = 127;
    p.m_needApprove = true;
    p.m_rate = 4;
    p.m_chatBanningLimit = "2025-01-01 00:00:00";
    p.m_affiliate = true;
    p.m_tag = "t1";
    p.m_pro = true;
    p.m_proColor = -1;
    p.m_displayName = "Ace!";
    p.m_blockingReason = 'S';
    p.m_tag2 = "t2";
    p.m_preferedCurrencyId = 3;
    p.m_isRabbitHuntingPurchased = true;
    p.m_skinId = 11;
    p.m_playerCountryId = 44;
    p.m_numRegSteps = 200;
    return p;
}

TEST(PlayerInfo, FullRecordRoundTripAndText)
{
    const CPlayerInfo player = fullPlayer();
    const Bytes bytes = bytesOf(player, 248);
    CPlayerInfo copy;
    readAll(copy, bytes, 248);
    // Writing the copy again compares the fields without naming them one by one. A field missing
    // from both read and write would still pass this, so the text that is never printed gets its
    // own check on the next line.
    EXPECT_EQ(bytesOf(copy, 248), bytes);
    EXPECT_EQ(str(copy.m_unprintedText), "hidden-note");
    EXPECT_EQ(str(player.toString(248)),
              "CPlayerInfo( id=7, name=Ann Lee Q, nick=ace, city=Oslo, chatDisabled=true, blocked=false, upTime=9, "
              "gender=F, avatar=300, lvl=127, needApprove=1, rate=4, chatBanned=false, "
              "chatBanningLimit=2025-01-01 00:00:00, affiliate=true, tag=t1, pro=true, proColor=-1, displayName=Ace!, "
              "playerCountryId=44, blocking-reason=S, tag2=t2, prefered-currency-id=3, "
              "is-rabbit-hunting-purchased=1, skinId=11, numRegSteps=200 )");
}

TEST(PlayerInfo, VarintFields)
{
    struct Case
    {
        std::uint32_t value;
        Bytes expected;
    };
    // Values on both sides of a size step: 127 is the last that fits one byte and 128 the first
    // that needs two. 300 is 2 * 128 + 44, so it goes out as AC (44 plus the continue bit) and 02;
    // the largest 32-bit value takes five bytes.
    const Case cases[] = {{0, hex({0x00})}, {127, hex({0x7F})}, {128, hex({0x80, 0x01})}, {300, hex({0xAC, 0x02})},
                          {0xFFFFFFFFu, hex({0xFF, 0xFF, 0xFF, 0xFF, 0x0F})}};
    // The id, six empty texts, two flags and the up-time come first: 4 + 12 + 2 + 4 = 22.
    const std::size_t avatarAt = 4 + 6 * 2 + 2 + 4;
    for (const Case& c : cases)
    {
        CPlayerInfo player;
        player.m_avatar = c.value;
        const Bytes bytes = bytesOf(player, 0);
        EXPECT_EQ(Bytes(bytes.begin() + avatarAt, bytes.begin() + avatarAt + c.expected.size()), c.expected);
        // The other fields take 59 bytes in a default record, so the avatar's size is the whole
        // difference: 60 bytes for 0 and 64 for 0xFFFFFFFF.
        EXPECT_EQ(bytes.size(), 59u + c.expected.size());
        CPlayerInfo copy;
        readAll(copy, bytes, 0);
        EXPECT_EQ(copy.m_avatar, c.value);
    }
}

TEST(PlayerInfo, NameJoining)
{
    struct Case
    {
        const char* first;
        const char* family;
        const char* middle;
        const char* shown;
    };
    // The order is first, family, middle, and a non-empty family or middle name brings its own
    // leading space. That space stays when the first name is empty, so "", "Lee", "" prints as "
    // Lee", while an empty part adds no space.
    const Case cases[] = {
        {"Ann", "Lee", "Q", "name=Ann Lee Q, "}, {"Ann", "", "Q", "name=Ann Q, "}, {"", "Lee", "", "name= Lee, "},
        {"Ann", "", "", "name=Ann, "},          {"", "", "", "name=, "},          {"", "", "Q", "name= Q, "},
        {"Ann", "Lee", "", "name=Ann Lee, "},
    };
    for (const Case& c : cases)
    {
        CPlayerInfo player;
        player.m_firstName = c.first;
        player.m_familyName = c.family;
        player.m_middleName = c.middle;
        const std::string text = str(player.toString(0));
        // Searching from the comma before the field up to "nick=" pins the whole value; a stray
        // trailing space would make the match fail.
        EXPECT_NE(text.find(std::string(", ") + c.shown + "nick="), std::string::npos) << text;
    }
}

// Flags read from any non-zero byte print as set ("1" for needApprove) and go back out as 1.
TEST(PlayerInfo, FlagBytesAboveOne)
{
    Bytes bytes = bytesOf(CPlayerInfo(), 0);
    // Positions of the seven flags in a default record, in the order of the texts checked below.
    // They are valid only because the record has empty texts and a one-byte avatar.
    const std::size_t flagOffsets[] = {16, 17, 25, 30, 33, 36, 50};
    for (const std::size_t at : flagOffsets)
        bytes[at] = 2;
    CPlayerInfo player;
    readAll(player, bytes, 0);
    const std::string text = str(player.toString(0));
    for (const char* shown : {"chatDisabled=true", "blocked=true", "needApprove=1", "chatBanned=true",
                              "affiliate=true", "pro=true", "is-rabbit-hunting-purchased=1"})
        EXPECT_NE(text.find(shown), std::string::npos) << shown << " in " << text;
    const Bytes again = bytesOf(player, 0);
    for (const std::size_t at : flagOffsets)
        EXPECT_EQ(again[at], 1) << at;
}

// Letter bytes print as themselves, a zero as "\0" and a byte above 127 as an escape: the text
// goes into logs and must not throw.
TEST(PlayerInfo, LetterBytes)
{
    struct Case
    {
        std::uint8_t byte;
        const char* shown;
    };
    const Case cases[] = {{'M', "M"}, {0x00, "\\0"}, {0xE9, "\\xE9"}, {0x80, "\\x80"}, {' ', " "}};
    for (const Case& c : cases)
    {
        Bytes bytes = bytesOf(CPlayerInfo(), 0);
        bytes[4 + 6 * 2 + 2 + 4 + 1] = c.byte;  // gender
        // The display name starts at 41 and is empty, so its two length bytes put this letter at
        // 43.
        bytes[41 + 2] = c.byte;                 // blocking-reason, after displayName
        CPlayerInfo player;
        readAll(player, bytes, 0);
        std::string text;
        ASSERT_NO_THROW(text = str(player.toString(0)));
        EXPECT_NE(text.find(std::string("gender=") + c.shown + ", avatar="), std::string::npos) << text;
        EXPECT_NE(text.find(std::string("blocking-reason=") + c.shown + ", tag2="), std::string::npos) << text;
        // Escaping is a matter of the printed text alone: the raw byte must survive reading and
        // writing unchanged.
        EXPECT_EQ(bytesOf(player, 0), bytes);
    }
}

TEST(PlayerInfo, UnprintedTextNeverShows)
{
    CPlayerInfo player;
    player.m_unprintedText = "do-not-log-this";
    // The rest of the record is at its defaults, so equality with the full default text shows that
    // neither the value nor a label for it is printed.
    EXPECT_EQ(str(player.toString(248)), kDefaultText);
}

TEST(PlayerInfo, TruncatedRecordFailsTheStream)
{
    const Bytes bytes = bytesOf(fullPlayer(), 0);
    // Cuts the record at each possible length, from no data to one byte short, so the end falls
    // inside numbers, text lengths, text contents and the two-byte avatar. The read must report
    // this through the stream; an exception would fail the test.
    for (std::size_t length = 0; length < bytes.size(); ++length)
    {
        CPlayerInfo player;
        Poker::CInStream in(bytes.data(), length, 0);
        player.read(in);
        EXPECT_TRUE(in.failed()) << length;
    }
}

}  // namespace

}  // namespace zad_player_info_test
