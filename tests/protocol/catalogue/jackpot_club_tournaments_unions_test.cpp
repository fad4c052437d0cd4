#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "config/core/value_text_converters.h"
#include "protocol/catalogue/catalogue_groups.h"
#include "protocol/catalogue/record_field_types.h"
#include "protocol/core/self_holder.h"
#include "protocol/core/vector_field_descriptor.h"
#include "tests/protocol/catalogue/catalogue_test_util.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_jackpot_club_tournaments_unions_test
{

namespace
{

using cattest::Bytes;
using cattest::str;
using Poker::CClubUnionInfo;
using Poker::CMessageFactory;
using zad::base::CStringUtf8;
template <class R>
using RecordListHolder = typename Poker::CVectorFieldDescriptor<R>::Holder;
template <class R>
using RecordHolder = Poker::CSelfHolder<R>;

constexpr std::uint32_t kUnionMembersList = 594;
constexpr std::uint32_t kUnionUpdate = 586;
constexpr std::uint32_t kUnionList = 598;

class JackpotClubTournamentsUnions : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { initValueTextConverters(); }
};

std::string fieldBytesOf(std::uint32_t type, std::uint32_t version)
{
    const Bytes bytes = cattest::bytesOf(*cattest::create(type), version);
    return cattest::hex(Bytes(bytes.begin() + 6, bytes.end()));
}

TEST_F(JackpotClubTournamentsUnions, GroupMatchesItsTable)
{
    const auto& group = Poker::catalogue::jackpotClubTournamentsUnionsGroup();
    EXPECT_EQ(group.messageCount, 59u);
    EXPECT_EQ(group.fieldCount, 174u);
    EXPECT_EQ(group.messages[0].type, 546u);
    EXPECT_EQ(group.messages[group.messageCount - 1].type, 608u);
    const std::string listing = cattest::listingOf(CMessageFactory::instance(), group);
    EXPECT_EQ(cattest::sha1Hex(listing), group.listingDigest) << listing;
}

TEST_F(JackpotClubTournamentsUnions, VersionGates)
{
    const struct
    {
        const char* what;
        std::uint32_t type;
        std::uint32_t version;
        const char* bytes;
    } cases[] = {
        {"clubUnionMembersList at 204: no localNow", kUnionMembersList, 204, "00 00 00 00 00 00 00 00 00 00"},
        {"clubUnionMembersList at 205: localNow", kUnionMembersList, 205,
         "00 00 00 00 00 00 00 00 00 00 00 00"},
        {"CreateTournamentForClub keeps its fields at 150", 560, 150, "00 00 00 00"},
    };
    for (const auto& c : cases) EXPECT_EQ(fieldBytesOf(c.type, c.version), c.bytes) << c.what;

    // localNow read from a 205 peer, and left out for a 204 peer.
    auto message = cattest::create(kUnionMembersList);
    message->valueHolder<CStringUtf8>("localNow").setValue("2026-12-13 20:00:00");
    for (std::uint32_t version : {204u, 205u})
    {
        const Bytes bytes = cattest::bytesOf(*message, version);
        std::string error;
        const auto copy = cattest::readBack(bytes, bytes.size(), version, &error);
        ASSERT_NE(copy, nullptr) << error;
        EXPECT_EQ(str(copy->valueHolder<CStringUtf8>("localNow").value()),
                  version >= 205 ? "2026-12-13 20:00:00" : "");
    }
}

// Types 568 and 569 share a name: by name the registry finds the later one, by number both.
TEST_F(JackpotClubTournamentsUnions, DuplicateNameFindsTheLaterType)
{
    const CMessageFactory& factory = CMessageFactory::instance();
    const Poker::CMessageDescriptor* byName =
        factory.findDescriptor(CStringUtf8("ClubTournamentRegistrationRequestList"));
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(byName->type(), 569u);
    EXPECT_EQ(byName->fields().size(), 4u);
    const Poker::CMessageDescriptor* request = factory.findDescriptor(568);
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(str(request->name()), "ClubTournamentRegistrationRequestList");
    EXPECT_EQ(request->fields().size(), 2u);
    EXPECT_EQ(cattest::create(568)->type(), 568u);
}

// The union record travels embedded and in a list, and prints inside the message.
TEST_F(JackpotClubTournamentsUnions, UnionsTravelWhole)
{
    CClubUnionInfo u;
    u.m_id = 77;
    u.m_name = "Harbour";
    u.m_balanceList = {{'T', 5}, {'T', 5}};
    auto update = cattest::create(kUnionUpdate);
    update->holderAs<RecordHolder<CClubUnionInfo>>("union").setValue(u);
    auto list = cattest::create(kUnionList);
    list->holderAs<RecordListHolder<CClubUnionInfo>>("unions").append(u);
    list->holderAs<RecordListHolder<CClubUnionInfo>>("unions").append(CClubUnionInfo());

    const Bytes one = cattest::bytesOf(*update, 248);
    std::string error;
    const auto updateCopy = cattest::readBack(one, one.size(), 248, &error);
    ASSERT_NE(updateCopy, nullptr) << error;
    EXPECT_EQ(updateCopy->holderAs<RecordHolder<CClubUnionInfo>>("union").value().m_id, 77u);
    EXPECT_NE(str(updateCopy->toString(248)).find("ClubUnionInfo( id=77, name=Harbour,"), std::string::npos);

    const Bytes many = cattest::bytesOf(*list, 248);
    const auto listCopy = cattest::readBack(many, many.size(), 248, &error);
    ASSERT_NE(listCopy, nullptr) << error;
    const auto& unions = listCopy->holderAs<RecordListHolder<CClubUnionInfo>>("unions");
    ASSERT_EQ(unions.count(), 2u);
    EXPECT_EQ(str(unions.at(0).m_name), "Harbour");
    EXPECT_EQ(unions.at(1).m_gamePermissionSchema, 'U');
}

// Tournament, login and session secrets print as "***" whatever their length and travel
// unchanged.
TEST_F(JackpotClubTournamentsUnions, SecretsAreMasked)
{
    const std::pair<std::uint32_t, const char*> cases[] = {
        {559, "password"}, {581, "auth"}, {581, "password"}, {582, "auth"}, {601, "auth"}, {634, "auth"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.first) + " " + c.second);
        auto message = cattest::create(c.first);
        auto shortOne = cattest::create(c.first);
        message->valueHolder<CStringUtf8>(c.second).setValue("s3cr3t-Value-QZ");
        shortOne->valueHolder<CStringUtf8>(c.second).setValue("x");
        const std::string text = str(message->toString(248));
        EXPECT_EQ(text.find("s3cr3t"), std::string::npos) << text;
        EXPECT_NE(text.find(std::string("\n  ") + c.second + "=***"), std::string::npos) << text;
        const std::string other = str(shortOne->toString(248));
        EXPECT_EQ(text.substr(text.find('\n')), other.substr(other.find('\n')));

        const Bytes bytes = cattest::bytesOf(*message, 248);
        const auto copy = cattest::readBack(bytes, bytes.size(), 248);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(str(copy->valueHolder<CStringUtf8>(c.second).value()), "s3cr3t-Value-QZ");
    }
    // The login name next to them is no secret.
    auto login = cattest::create(581);
    login->valueHolder<CStringUtf8>("login").setValue("ann");
    EXPECT_NE(str(login->toString(248)).find("\n  login=ann"), std::string::npos);
}

}  // namespace

}  // namespace zad_jackpot_club_tournaments_unions_test
