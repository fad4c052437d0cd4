#include <gtest/gtest.h>

#include <functional>

#include "config/core/value_text_converters.h"
#include "protocol/catalogue/catalogue_groups.h"
#include "protocol/catalogue/record_field_types.h"
#include "protocol/core/self_holder.h"
#include "protocol/core/vector_field_descriptor.h"
#include "tests/protocol/catalogue/catalogue_test_util.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_clubs_history_roles_test
{

namespace
{

using cattest::Bytes;
using cattest::str;
using Poker::CClubMemberInfo;
using Poker::CClubOwnerHistoryInfoForTable;
using Poker::CClubOwnerHistoryInfoForTournament;
using Poker::CClubOwnerHistoryPlayerInfoForTable;
using Poker::CClubOwnerHistoryPlayerInfoForTournament;
using Poker::CClubPlayerOfAgentInfo;
using Poker::CMessage;
using Poker::CMessageFactory;
using zad::base::CStringUtf8;
template <class R>
using RecordListHolder = typename Poker::CVectorFieldDescriptor<R>::Holder;
template <class R>
using RecordHolder = Poker::CSelfHolder<R>;

constexpr std::uint32_t kClubOwnerHistory = 539;
constexpr std::uint32_t kStep2TableDetails = 684;
constexpr std::uint32_t kGetMemberStatistics = 657;
constexpr std::uint32_t kAgentDetailsInfo = 673;
constexpr std::uint32_t kMemberStatistics = 658;
constexpr std::uint32_t kAssignRole = 542;
constexpr std::uint32_t kSetAgentOptions = 544;

class ClubsHistoryRoles : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { initValueTextConverters(); }
};

std::string sizeAt(std::uint32_t type, std::uint32_t version)
{
    return std::to_string(cattest::bytesOf(*cattest::create(type), version).size());
}

std::string fieldBytes(const CMessage& message, std::uint32_t version)
{
    const Bytes bytes = cattest::bytesOf(message, version);
    return cattest::hex(Bytes(bytes.begin() + 6, bytes.end()));
}

std::string fieldBytesOf(std::uint32_t type, std::uint32_t version)
{
    return fieldBytes(*cattest::create(type), version);
}

TEST_F(ClubsHistoryRoles, GroupMatchesItsTable)
{
    const auto& group = Poker::catalogue::clubsHistoryRolesGroup();
    EXPECT_EQ(group.messageCount, 35u);
    EXPECT_EQ(group.fieldCount, 116u);
    EXPECT_EQ(group.messages[0].type, 536u);
    EXPECT_EQ(group.messages[group.messageCount - 1].type, 533u);
    const std::string listing = cattest::listingOf(CMessageFactory::instance(), group);
    EXPECT_EQ(cattest::sha1Hex(listing), group.listingDigest) << listing;
}

TEST_F(ClubsHistoryRoles, VersionGatesAndDefaults)
{
    const std::string memberInfoAt193 = std::to_string(CClubMemberInfo().size(193));
    struct Case
    {
        const char* what;
        std::function<std::string()> run;
        std::string expected;
    };
    const Case cases[] = {
        {"GetClubMemberInfoStatistics at 192", [] { return fieldBytesOf(kGetMemberStatistics, 192); },
         "00 00 00 00 00 00 00 00 00 00 00 00"},
        {"GetClubMemberInfoStatistics at 193", [] { return fieldBytesOf(kGetMemberStatistics, 193); },
         "00 00 00 00 00 00 00 00 00 00 00 00 00"},
        {"ClubAgentDetailsInfo at 204", [] { return fieldBytesOf(kAgentDetailsInfo, 204); }, "00 00 00 00 00 00"},
        {"ClubAgentDetailsInfo at 205", [] { return fieldBytesOf(kAgentDetailsInfo, 205); },
         "00 00 00 00 00 00 00 00"},
        {"ClubMemberInfoStatistics at 192: the four totals",
         [] { return fieldBytesOf(kMemberStatistics, 192); },
         "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"},
        {"ClubMemberInfoStatistics at 193: the record and the list",
         [] { return std::to_string(cattest::bytesOf(*cattest::create(kMemberStatistics), 193).size() - 6 - 4 - 2); },
         memberInfoAt193},
        {"ClubAssignRole at 246", [] { return fieldBytesOf(kAssignRole, 246); },
         "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"},
        {"ClubAssignRole at 247: agentType 88", [] { return fieldBytesOf(kAssignRole, 247); },
         "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 58 00 00 00"},
        {"ClubSetAgentOptions at 246", [] { return sizeAt(kSetAgentOptions, 246); }, "19"},
        {"ClubSetAgentOptions at 247", [] { return sizeAt(kSetAgentOptions, 247); }, "20"},
        {"GetClubOwnerHistoryStep1Total userId", [] { return fieldBytesOf(681, 248); },
         "00 00 00 00 00 00 00 00 DC 00 00 00 00 00 00 00"},
        {"GetClubOwnerHistoryStep2TableDetails userId", [] { return fieldBytesOf(683, 248); },
         "00 00 00 00 00 00 00 00 DC 00 00 00 00 00 00 00 00 00 00 00"},
        {"GetClubOwnerHistoryStep2TournamentDetails userId", [] { return fieldBytesOf(685, 248); },
         "00 00 00 00 00 00 00 00 DC 00 00 00 00 00 00 00 00 00 00 00"},
        {"GetClubOwnerHistory has no userId", [] { return fieldBytesOf(538, 248); },
         "00 00 00 00 00 00 00 00 00 00 00 00"},
        {"a callback", [] { return fieldBytesOf(533, 248); }, "00 00 00 00 00 00 00 00 00 00 00 00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.run(), c.expected) << c.what;
}

// The four totals of ClubMemberInfoStatistics travel only to peers below 193; they cannot be
// addressed by name, and a newer peer's message does not carry them.
TEST_F(ClubsHistoryRoles, RemovedTotals)
{
    auto message = cattest::create(kMemberStatistics);
    for (const char* name : {"totalGames", "totalHands", "totalRake", "totalResult"})
        EXPECT_EQ(cattest::errorOf([&] { message->descriptor().fieldIndex(name); }),
                  std::string("ERROR: deleted field: ClubMemberInfoStatistics.") + name);

    const Bytes old = {0x92, 0x02, 1, 0, 0, 0, 7, 0, 0, 0, 10, 0, 0, 0, 20, 0, 0, 0, 30, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF};
    std::string error;
    const auto fromOldPeer = cattest::readBack(old, old.size(), 192, &error);
    ASSERT_NE(fromOldPeer, nullptr) << error;
    EXPECT_EQ(fromOldPeer->uintHolder("srcMsgId").value(), 7u);
    EXPECT_EQ(cattest::hex(cattest::bytesOf(*fromOldPeer, 192)), cattest::hex(old));
    EXPECT_EQ(cattest::readBack(old, old.size(), 193), nullptr);

    // From 193 the member's figures and the referrals travel instead.
    auto statistics = cattest::create(kMemberStatistics);
    statistics->holderAs<RecordHolder<CClubMemberInfo>>("playerStatistic").value().m_playerId = 55;
    CClubMemberInfo referral;
    referral.m_playerId = 56;
    statistics->holderAs<RecordListHolder<CClubMemberInfo>>("referalsStatistic").append(referral);
    const Bytes bytes = cattest::bytesOf(*statistics, 193);
    const auto copy = cattest::readBack(bytes, bytes.size(), 193, &error);
    ASSERT_NE(copy, nullptr) << error;
    EXPECT_EQ(copy->holderAs<RecordHolder<CClubMemberInfo>>("playerStatistic").value().m_playerId, 55u);
    const auto& referrals = copy->holderAs<RecordListHolder<CClubMemberInfo>>("referalsStatistic");
    ASSERT_EQ(referrals.count(), 1u);
    EXPECT_EQ(referrals.at(0).m_playerId, 56u);
    // The same message for an old peer is the id and four zero totals.
    EXPECT_EQ(cattest::bytesOf(*statistics, 192).size(), 6u + 4u + 16u);
}

CClubOwnerHistoryInfoForTable ownerTable()
{
    CClubOwnerHistoryInfoForTable table;
    table.m_tableId = 300;
    table.m_tableName = "Owners NL";
    table.m_sumOnTable = 1234;
    CClubOwnerHistoryPlayerInfoForTable row;
    row.m_playerId = 7;
    row.m_playerNick = "ann";
    row.m_sumIsVpip = 5;
    table.m_playersInfo = {row, row};
    table.m_playersInfo[1].m_playerId = 8;
    return table;
}

// The owner's history with table and tournament summaries travels whole at each side of the
// summaries' gates; every shorter body is refused.
TEST_F(ClubsHistoryRoles, OwnerHistoryRoundTrip)
{
    auto message = cattest::create(kClubOwnerHistory);
    message->uintHolder("srcMsgId").setValue(41);
    message->holderAs<RecordListHolder<CClubOwnerHistoryInfoForTable>>("tables").append(ownerTable());
    CClubOwnerHistoryInfoForTournament tournament;
    tournament.m_tourType = 'G';
    tournament.m_playersInfo.resize(3);
    message->holderAs<RecordListHolder<CClubOwnerHistoryInfoForTournament>>("tournaments").append(tournament);

    for (std::uint32_t version : {200u, 201u, 218u, 219u})
    {
        SCOPED_TRACE(version);
        bool fits = false;
        const Bytes bytes = cattest::bytesOf(*message, version, &fits);
        ASSERT_TRUE(fits);
        std::string error;
        const auto copy = cattest::readBack(bytes, bytes.size(), version, &error);
        ASSERT_NE(copy, nullptr) << error;
        EXPECT_EQ(cattest::hex(cattest::bytesOf(*copy, version)), cattest::hex(bytes));
        const auto& tables = copy->holderAs<RecordListHolder<CClubOwnerHistoryInfoForTable>>("tables");
        ASSERT_EQ(tables.count(), 1u);
        EXPECT_EQ(tables.at(0).m_sumOnTable, version >= 201 ? 1234 : 0);
        ASSERT_EQ(tables.at(0).m_playersInfo.size(), 2u);
        EXPECT_EQ(tables.at(0).m_playersInfo[1].m_sumIsVpip, version >= 219 ? 5u : 0u);
        const auto& tournaments = copy->holderAs<RecordListHolder<CClubOwnerHistoryInfoForTournament>>("tournaments");
        ASSERT_EQ(tournaments.count(), 1u);
        EXPECT_EQ(tournaments.at(0).m_playersInfo.size(), 3u);
        EXPECT_EQ(str(copy->toString(version)), str(message->toString(version)));
        for (std::size_t length = 0; length < bytes.size(); ++length)
            EXPECT_EQ(cattest::readBack(bytes, length, version), nullptr) << length;
    }
    const std::string text = str(message->toString(219));
    EXPECT_NE(text.find("[1] (CClubPlayerHandHistoryPlayerInfoForTable(playerId=8, playerNick=ann,"), std::string::npos)
        << text;
    EXPECT_NE(text.find("tourType=tt.sit-and-go"), std::string::npos) << text;
}

// One summary as a record field; a huge player-row count inside it is refused with the message.
TEST_F(ClubsHistoryRoles, TableDetailsWithADamagedRowCount)
{
    auto message = cattest::create(kStep2TableDetails);
    message->holderAs<RecordHolder<CClubOwnerHistoryInfoForTable>>("table").value() = ownerTable();
    Bytes bytes = cattest::bytesOf(*message, 219);
    std::string error;
    const auto copy = cattest::readBack(bytes, bytes.size(), 219, &error);
    ASSERT_NE(copy, nullptr) << error;
    EXPECT_EQ(copy->holderAs<RecordHolder<CClubOwnerHistoryInfoForTable>>("table").value().m_playersInfo.size(), 2u);

    const std::size_t countAt = bytes.size() - 2 * ownerTable().m_playersInfo[0].size(219) - 4;
    ASSERT_EQ(bytes[countAt], 2);
    for (std::size_t i = 0; i < 4; ++i)
        bytes[countAt + i] = 0xFF;
    EXPECT_EQ(cattest::readBack(bytes, bytes.size(), 219), nullptr);
}

TEST_F(ClubsHistoryRoles, AgentDetailsRoundTrip)
{
    auto message = cattest::create(kAgentDetailsInfo);
    message->valueHolder<CStringUtf8>("localNow").setValue("2026-12-13 20:00:00");
    CClubPlayerOfAgentInfo player;
    player.m_agentPlayerId = 3;
    player.m_lastLogin = "2026-12-13 19:00:00";
    player.m_weekSumOnTable = -9;
    auto& recs = message->holderAs<RecordListHolder<CClubPlayerOfAgentInfo>>("recs");
    recs.append(player);
    recs.append(player);
    for (std::uint32_t version : {202u, 204u, 205u, 209u})
    {
        SCOPED_TRACE(version);
        const Bytes bytes = cattest::bytesOf(*message, version);
        std::string error;
        const auto copy = cattest::readBack(bytes, bytes.size(), version, &error);
        ASSERT_NE(copy, nullptr) << error;
        EXPECT_EQ(str(copy->valueHolder<CStringUtf8>("localNow").value()),
                  version >= 205 ? "2026-12-13 20:00:00" : "");
        const auto& got = copy->holderAs<RecordListHolder<CClubPlayerOfAgentInfo>>("recs");
        ASSERT_EQ(got.count(), 2u);
        EXPECT_EQ(str(got.at(1).m_lastLogin), version >= 203 ? "2026-12-13 19:00:00" : "0000-00-00 00:00:00");
        EXPECT_EQ(got.at(1).m_weekSumOnTable, version >= 209 ? -9 : 0);
        EXPECT_EQ(cattest::hex(cattest::bytesOf(*copy, version)), cattest::hex(bytes));
    }
}

}  // namespace

}  // namespace zad_clubs_history_roles_test
