#include <gtest/gtest.h>

#include <functional>

#include "config/core/value_text_converters.h"
#include "protocol/catalogue/catalogue_groups.h"
#include "protocol/catalogue/record_field_types.h"
#include "protocol/core/vector_field_descriptor.h"
#include "tests/protocol/catalogue/catalogue_test_util.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_clubs_membership_tables_test
{

namespace
{

using cattest::Bytes;
using cattest::str;
using Poker::CClubInfo;
using Poker::CClubTableParticipationRequestInfo;
using Poker::CMessage;
using Poker::CMessageFactory;
using zad::base::CStringUtf8;
template <class R>
using RecordListHolder = typename Poker::CVectorFieldDescriptor<R>::Holder;

constexpr std::uint32_t kClubsList = 491;
constexpr std::uint32_t kCreateTableForClub = 505;
constexpr std::uint32_t kClubOwnerToPlayerTransfer = 512;
constexpr std::uint32_t kClubPlayerToOwnerTransfer = 513;
constexpr std::uint32_t kParticipationRequestFromGS = 515;
constexpr std::uint32_t kParticipationRequestNotify = 522;
constexpr std::uint32_t kClubSystemToPlayerTransfer = 640;

class ClubsMembershipTables : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { initValueTextConverters(); }
};

// The message's field bytes (after type and id) at a version.
std::string fieldBytes(const CMessage& message, std::uint32_t version)
{
    const Bytes bytes = cattest::bytesOf(message, version);
    return cattest::hex(Bytes(bytes.begin() + 6, bytes.end()));
}

std::unique_ptr<CMessage> transfer(std::uint32_t type)
{
    auto message = cattest::create(type);
    message->valueHolder<unsigned int>("clubId").setValue(1);
    message->valueHolder<unsigned int>("playerId").setValue(2);
    message->valueHolder<unsigned int>("initiatorPlayerId").setValue(3);
    message->valueHolder<int>("moneyType").setValue('R');
    message->valueHolder<long long>("amount").setValue(5);
    return message;
}

std::unique_ptr<CMessage> systemTransfer()
{
    auto message = cattest::create(kClubSystemToPlayerTransfer);
    message->valueHolder<unsigned int>("playerId").setValue(1);
    message->valueHolder<int>("subType").setValue(7);
    message->valueHolder<int>("transactionType").setValue(8);
    return message;
}

TEST_F(ClubsMembershipTables, GroupMatchesItsTable)
{
    const auto& group = Poker::catalogue::clubsMembershipTablesGroup();
    EXPECT_EQ(group.messageCount, 48u);
    EXPECT_EQ(group.fieldCount, 166u);
    EXPECT_EQ(group.messages[0].type, 486u);
    EXPECT_EQ(group.messages[group.messageCount - 1].type, 535u);
    const std::string listing = cattest::listingOf(CMessageFactory::instance(), group);
    EXPECT_EQ(cattest::sha1Hex(listing), group.listingDigest) << listing;
    EXPECT_NE(listing.find("  password|string|str||0|0|"), std::string::npos);
    EXPECT_NE(listing.find("  moneyType|int|i8|0|0|0|"), std::string::npos);
}

TEST_F(ClubsMembershipTables, VersionGates)
{
    struct Case
    {
        const char* what;
        std::function<std::string()> run;
        std::string expected;
    };
    const Case cases[] = {
        {"system transfer at 187: no subType, no transactionType",
         [] { return fieldBytes(*systemTransfer(), 187); },
         "01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"},
        {"system transfer at 188: subType", [] { return fieldBytes(*systemTransfer(), 188); },
         "01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 07 00 00 00"},
        {"system transfer at 189: still no transactionType",
         [] { return fieldBytes(*systemTransfer(), 189); },
         "01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 07 00 00 00"},
        {"system transfer at 190: both", [] { return fieldBytes(*systemTransfer(), 190); },
         "01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 07 00 00 00 08 00 00 00"},
        {"owner to player at 224", [] { return fieldBytes(*transfer(kClubOwnerToPlayerTransfer), 224); },
         "01 00 00 00 02 00 00 00 52 00 00 00 05 00 00 00 00 00 00 00 00"},
        {"owner to player at 225", [] { return fieldBytes(*transfer(kClubOwnerToPlayerTransfer), 225); },
         "01 00 00 00 02 00 00 00 03 00 00 00 52 00 00 00 05 00 00 00 00 00 00 00 00"},
        {"player to owner at 224", [] { return fieldBytes(*transfer(kClubPlayerToOwnerTransfer), 224); },
         "01 00 00 00 02 00 00 00 52 00 00 00 05 00 00 00 00 00 00 00 00"},
        {"player to owner at 225", [] { return fieldBytes(*transfer(kClubPlayerToOwnerTransfer), 225); },
         "01 00 00 00 02 00 00 00 03 00 00 00 52 00 00 00 05 00 00 00 00 00 00 00 00"},
        {"participation request from GS: money type as one byte",
         []
         {
             auto message = cattest::create(kParticipationRequestFromGS);
             message->valueHolder<int>("moneyType").setValue('R');
             const Bytes bytes = cattest::bytesOf(*message, 248);
             return cattest::hex(Bytes(bytes.begin() + 6 + 13, bytes.begin() + 6 + 14)) + " " +
                    std::to_string(bytes.size());
         },
         "52 45"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.run(), c.expected) << c.what;
}

// A gated field read from an old peer keeps the field's default.
TEST_F(ClubsMembershipTables, OldPeerLeavesGatedFieldsAtDefault)
{
    for (std::uint32_t version : {224u, 225u})
    {
        SCOPED_TRACE(version);
        const Bytes bytes = cattest::bytesOf(*transfer(kClubOwnerToPlayerTransfer), version);
        std::string error;
        const auto copy = cattest::readBack(bytes, bytes.size(), version, &error);
        ASSERT_NE(copy, nullptr) << error;
        EXPECT_EQ(copy->valueHolder<unsigned int>("initiatorPlayerId").value(), version >= 225 ? 3u : 0u);
        EXPECT_EQ(copy->valueHolder<int>("moneyType").value(), 'R');
        EXPECT_EQ(copy->valueHolder<long long>("amount").value(), 5);
    }
}

// The club list carries whole club records, balances and gated fields included.
TEST_F(ClubsMembershipTables, ClubListRoundTrip)
{
    CClubInfo club;
    club.m_id = 9;
    club.m_name = "Sharks";
    club.m_playerAgentType = 'A';
    club.m_unionSumJackpot = 50;
    club.m_balanceList = {{'T', 100}, {'R', -3}};
    for (std::uint32_t version : {188u, 248u})
    {
        SCOPED_TRACE(version);
        auto message = cattest::create(kClubsList);
        message->valueHolder<unsigned int>("srcMsgId").setValue(4);
        message->holderAs<RecordListHolder<CClubInfo>>("clubs").append(club);
        const Bytes bytes = cattest::bytesOf(*message, version);
        EXPECT_EQ(bytes.size(), 6u + 4 + 2 + club.size(version));
        std::string error;
        const auto copy = cattest::readBack(bytes, bytes.size(), version, &error);
        ASSERT_NE(copy, nullptr) << error;
        const auto& clubs = copy->holderAs<RecordListHolder<CClubInfo>>("clubs");
        ASSERT_EQ(clubs.count(), 1u);
        EXPECT_EQ(clubs.at(0).m_balanceList, club.m_balanceList);
        EXPECT_EQ(clubs.at(0).m_playerAgentType, version >= 247 ? 'A' : 'X');
        EXPECT_EQ(clubs.at(0).m_unionSumJackpot, version >= 189 ? 50 : 0);
        EXPECT_NE(str(copy->toString(version)).find("name=Sharks"), std::string::npos);
    }
}

// The table id of a participation request does not travel inside the record: only the
// message's own field carries it.
TEST_F(ClubsMembershipTables, ParticipationNotifyCarriesTheTableOnce)
{
    CClubTableParticipationRequestInfo request;
    request.m_id = 1;
    request.m_buyIn = -1;
    request.m_tableId = 99;
    auto message = cattest::create(kParticipationRequestNotify);
    message->valueHolder<unsigned int>("tableId").setValue(12);
    message->holderAs<RecordListHolder<CClubTableParticipationRequestInfo>>("participationRequests")
        .append(request);
    const Bytes bytes = cattest::bytesOf(*message, 248);
    EXPECT_EQ(bytes.size(), 6u + 4 + 4 + 2 + 25);
    std::string error;
    const auto copy = cattest::readBack(bytes, bytes.size(), 248, &error);
    ASSERT_NE(copy, nullptr) << error;
    EXPECT_EQ(copy->valueHolder<unsigned int>("tableId").value(), 12u);
    const auto& got =
        copy->holderAs<RecordListHolder<CClubTableParticipationRequestInfo>>("participationRequests");
    ASSERT_EQ(got.count(), 1u);
    EXPECT_EQ(got.at(0).m_buyIn, -1);
    EXPECT_EQ(got.at(0).m_tableId, 0u);
}

// The club table's password prints as "***" whatever its length and travels unchanged.
TEST_F(ClubsMembershipTables, TablePasswordIsMasked)
{
    auto message = cattest::create(kCreateTableForClub);
    auto shortOne = cattest::create(kCreateTableForClub);
    message->valueHolder<CStringUtf8>("password").setValue("cl0bT4ble-pass");
    shortOne->valueHolder<CStringUtf8>("password").setValue("x");
    const std::string text = str(message->toString(248));
    EXPECT_EQ(text.find("cl0bT4ble"), std::string::npos) << text;
    EXPECT_NE(text.find("\n  password=***"), std::string::npos) << text;
    const std::string other = str(shortOne->toString(248));
    EXPECT_EQ(text.substr(text.find('\n')), other.substr(other.find('\n')));

    const Bytes bytes = cattest::bytesOf(*message, 248);
    const auto copy = cattest::readBack(bytes, bytes.size(), 248);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(str(copy->valueHolder<CStringUtf8>("password").value()), "cl0bT4ble-pass");
}

}  // namespace

}  // namespace zad_clubs_membership_tables_test
