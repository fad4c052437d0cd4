/*
 * Pins the wire bytes and the printed text of four club request records. A record is filled,
 * turned into bytes with bytesOf, read back into a second object with readAll, and then compared
 * by field, by text or by writing it out again. A string costs two bytes of length plus its
 * characters, so an untouched record is a short run of zero bytes. The later tests cover the
 * places where wire, text and memory differ: fields that travel but do not print, fields that do
 * neither, an index cut to one byte, and data that ends early.
 */
#include "protocol/records/club_membership_request_info.h"

#include <string>

#include <gtest/gtest.h>

#include "protocol/records/club_table_participation_request_info.h"
#include "protocol/records/club_tournament_registration_request_info.h"
#include "protocol/records/club_union_membership_request_info.h"
#include "tests/protocol/records/record_test_util.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_club_membership_request_info_test
{

namespace
{

using Poker::CClubMembershipRequestInfo;
using Poker::CClubTableParticipationRequestInfo;
using Poker::CClubTournamentRegistrationRequestInfo;
using Poker::CClubUnionMembershipRequestInfo;
using recordtest::Bytes;
using recordtest::bytesOf;
using recordtest::hex;
using recordtest::readAll;
using recordtest::str;

// Default records must be nothing but zero bytes: zero numbers, false flags, and empty strings
// whose two length bytes are zero. For the membership request that is six 4-byte ids, two flags
// and six empty strings, 24 + 2 + 12 = 38.
TEST(ClubRequestInfoTest, DefaultsBytesAndTexts)
{
    struct Case
    {
        // A reference, because the interface is abstract and the four records have different
        // types. The records must therefore be declared before the array and outlive it.
        const Poker::ISerializable& record;
        std::size_t size;
        const char* text;
    };
    const CClubMembershipRequestInfo membership;
    const CClubTableParticipationRequestInfo participation;
    const CClubTournamentRegistrationRequestInfo registration;
    const CClubUnionMembershipRequestInfo unionMembership;
    const Case cases[] = {
        {membership, 38,
         "ClubMembershipRequestInfo( id=0,clubId=0,playerId=0,reviewed=0,accepted=0,requestTimestamp=,"
         "decisionTimestamp=,comment=,requestText=,agentPlayerId=0,playerNick=,playerAvatarId=0,agentNick=,"
         "agentAvatarId=0 )"},
        {participation, 25,
         "ClubTableParticipationRequestInfo( "
         "id=0,clubId=0,playerId=0,reviewed=0,accepted=0,requestTimestamp=,"
         "decisionTimestamp=,buyIn=0,playerNick=,playerAvatarId=0 )"},
        {registration, 29,
         "ClubTournamentRegistrationRequestInfo( id=0,clubId=0,playerId=0,playerEntryIdx=0,reviewed=0,"
         "accepted=0,requestTimestamp=,decisionTimestamp=,playerNick=,playerAvatarId=0 )"},
        {unionMembership, 32,
         "ClubUnionMembershipRequestInfo( id=0,clubId=0,playerId=0,reviewed=0,accepted=0,requestTimestamp=,"
         "decisionTimestamp=,comment=,requestText=,clubName=,clubAvatarId=0,clubSearchId=0 )"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        // The size and text expected are the same at both versions, so a field gated by version in
        // one of these records would break this loop.
        for (std::uint32_t version : {0u, 248u})
        {
            const Bytes bytes = bytesOf(c.record, version);
            EXPECT_EQ(bytes, Bytes(c.size, 0));
            EXPECT_EQ(str(c.record.toString(version)), c.text);
        }
    }
}

TEST(ClubRequestInfoTest, MembershipRequestRoundTrip)
{
    CClubMembershipRequestInfo request;
    request.m_id = 1;
    request.m_clubId = 2;
    request.m_playerId = 3;
    request.m_reviewed = true;
    request.m_accepted = true;
    request.m_requestTimestamp = "2026-12-13 20:00:00";
    request.m_decisionTimestamp = "2026-12-13 21:00:00";
    request.m_comment = "welcome";
    request.m_requestText = "let me in";
    request.m_agentPlayerId = 4;
    request.m_playerNick = "p";
    request.m_playerAvatarId = 5;
    request.m_agentNick = "a";
    request.m_agentAvatarId = 6;
    const Bytes bytes = bytesOf(request, 248);
    // 38 bytes of empty record plus the characters of the six strings: two stamps of 19, then 7,
    // 9, 1 and 1, giving 94. The length prefixes are already part of the 38.
    EXPECT_EQ(bytes.size(), 38u + 19 + 19 + 7 + 9 + 1 + 1);
    CClubMembershipRequestInfo back;
    readAll(back, bytes, 248);
    EXPECT_EQ(
        str(back.toString(248)),
        "ClubMembershipRequestInfo( id=1,clubId=2,playerId=3,reviewed=1,accepted=1,"
        "requestTimestamp=2026-12-13 20:00:00,decisionTimestamp=2026-12-13 21:00:00,comment=welcome,"
        "requestText=let me in,agentPlayerId=4,playerNick=p,playerAvatarId=5,agentNick=a,agentAvatarId=6 )");
    // Writing the copy again must give the same bytes, which also catches a field that prints
    // correctly but is stored or written differently.
    EXPECT_EQ(bytesOf(back, 248), bytes);
}

// The buy-in is one compact byte for -1; the table id neither travels nor is touched by a read.
TEST(ClubRequestInfoTest, ParticipationBuyInAndTableId)
{
    CClubTableParticipationRequestInfo request;
    request.m_buyIn = -1;
    request.m_tableId = 77;
    const Bytes bytes = bytesOf(request, 248);
    EXPECT_EQ(bytes.size(), 25u);
    // The buy-in sits at offset 18, after three 4-byte ids, two flags and two empty stamps (12 + 2
    // + 4). In 0x21 the bit 0x20 is the sign and the low five bits are the magnitude 1.
    EXPECT_EQ(bytes[18], 0x21);
    EXPECT_NE(str(request.toString(248)).find(",buyIn=-1,"), std::string::npos);
    // No other field of this record can print 77, so its absence shows that the table id is left
    // out of the text.
    EXPECT_EQ(str(request.toString(248)).find("77"), std::string::npos);

    CClubTableParticipationRequestInfo back;
    // A value other than the default and other than the sender's 77 tells apart the three
    // outcomes: kept, reset or received.
    back.m_tableId = 5;
    readAll(back, bytes, 248);
    EXPECT_EQ(back.m_buyIn, -1);
    EXPECT_EQ(back.m_tableId, 5u);

    // Too large for the shorter compact forms, so this goes through the widest one. Reading into
    // the same object also shows that the earlier -1 is replaced.
    request.m_buyIn = 1LL << 40;
    readAll(back, bytesOf(request, 248), 248);
    EXPECT_EQ(back.m_buyIn, 1LL << 40);
}

// The entry index travels as its low byte; the tournament id travels but does not print.
TEST(ClubRequestInfoTest, RegistrationEntryIndexIsOneByte)
{
    CClubTournamentRegistrationRequestInfo request;
    request.m_tournamentId = 9;
    request.m_playerEntryIdx = 300;
    const Bytes bytes = bytesOf(request, 248);
    // The tournament id starts at offset 8 with its low byte first, and the entry index is the
    // single byte at 16. 300 is 0x12C, so only 0x2C, or 44, survives the trip.
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 17),
              hex({0, 0, 0, 0, 0, 0, 0, 0, 9, 0, 0, 0, 0, 0, 0, 0, 0x2C}));
    CClubTournamentRegistrationRequestInfo back;
    // Has bits above the low byte, so a read that replaced just that byte would not give 44.
    back.m_playerEntryIdx = 1000;
    readAll(back, bytes, 248);
    EXPECT_EQ(back.m_playerEntryIdx, 44u);
    EXPECT_EQ(back.m_tournamentId, 9u);
    EXPECT_EQ(str(back.toString(248)).find("9"), std::string::npos);

    Bytes high = bytes;
    // The byte is read as unsigned: 0xFF must become 255 and not a sign-extended value.
    high[16] = 0xFF;
    readAll(back, high, 248);
    EXPECT_EQ(back.m_playerEntryIdx, 255u);
}

TEST(ClubRequestInfoTest, UnionRequestRoundTripAndShortData)
{
    CClubUnionMembershipRequestInfo request;
    request.m_id = 1;
    request.m_clubId = 2;
    request.m_playerId = 3;
    request.m_accepted = true;
    request.m_clubName = "Sharks";
    request.m_clubAvatarId = 4;
    // The largest 32-bit value must print as 4294967295, which a signed conversion would turn into
    // -1.
    request.m_clubSearchId = 0xFFFFFFFF;
    const Bytes bytes = bytesOf(request, 248);
    CClubUnionMembershipRequestInfo back;
    readAll(back, bytes, 248);
    EXPECT_EQ(
        str(back.toString(248)),
        "ClubUnionMembershipRequestInfo( id=1,clubId=2,playerId=3,reviewed=0,accepted=1,requestTimestamp=,"
        "decisionTimestamp=,comment=,requestText=,clubName=Sharks,clubAvatarId=4,clubSearchId=4294967295 )");

    // Cut inside the name: the stream fails and the fields after it keep their values.
    CClubUnionMembershipRequestInfo cut;
    cut.m_clubSearchId = 8;
    // The avatar id and the search id are the last 8 bytes, so dropping 10 also removes two
    // characters of the name and leaves "Shar" where the length announces six.
    Poker::CInStream in(bytes.data(), bytes.size() - 10, 248);
    cut.read(in);
    // The failure is reported through the stream and the record stays partly filled: the id before
    // the cut has arrived, while the search id is still the 8 set above. A caller has to check the
    // stream before using the record.
    EXPECT_TRUE(in.failed());
    EXPECT_EQ(cut.m_id, 1u);
    EXPECT_EQ(cut.m_clubSearchId, 8u);
}

}  // namespace

}  // namespace zad_club_membership_request_info_test
