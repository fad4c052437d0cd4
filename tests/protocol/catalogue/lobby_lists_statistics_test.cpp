#include <gtest/gtest.h>

#include <functional>

#include "config/core/value_text_converters.h"
#include "protocol/catalogue/catalogue_groups.h"
#include "protocol/catalogue/record_field_types.h"
#include "protocol/core/vector_field_descriptor.h"
#include "tests/protocol/catalogue/catalogue_test_util.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_lobby_lists_statistics_test
{

namespace
{

using cattest::Bytes;
using cattest::str;
using Poker::CMessage;
using Poker::CMessageFactory;
using zad::base::CStringUtf8;
template <class R>
using RecordListHolder = typename Poker::CVectorFieldDescriptor<R>::Holder;

constexpr std::uint32_t kPlayersOnline = 287;
constexpr std::uint32_t kPlayerInfoLightList = 289;
constexpr std::uint32_t kCreateGrantTicket = 333;
constexpr std::uint32_t kPlayerStatisticRequest = 572;

class LobbyListsStatistics : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { initValueTextConverters(); }
};

std::string fieldBytes(const CMessage& message, std::uint32_t version)
{
    const Bytes bytes = cattest::bytesOf(message, version);
    return cattest::hex(Bytes(bytes.begin() + 6, bytes.end()));
}

TEST_F(LobbyListsStatistics, GroupMatchesItsTable)
{
    const auto& group = Poker::catalogue::lobbyListsStatisticsGroup();
    EXPECT_EQ(group.messageCount, 50u);
    EXPECT_EQ(group.fieldCount, 104u);
    EXPECT_EQ(group.messages[0].type, 276u);
    EXPECT_EQ(group.messages[group.messageCount - 1].type, 343u);
    const std::string listing = cattest::listingOf(CMessageFactory::instance(), group);
    EXPECT_EQ(cattest::sha1Hex(listing), group.listingDigest) << listing;
}

TEST_F(LobbyListsStatistics, DefaultsAndVersions)
{
    struct Case
    {
        const char* what;
        std::function<std::string()> run;
        std::string expected;
    };
    const auto statistic = [](std::uint32_t version) {
        auto message = cattest::create(kPlayerStatisticRequest);
        message->uintHolder("playerId").setValue(7);
        message->uintHolder("tableId").setValue(9);
        return fieldBytes(*message, version);
    };
    const Case cases[] = {
        {"PlayerStatisticRequest at 185", [&] { return statistic(185); }, "07 00 00 00"},
        {"PlayerStatisticRequest at 186", [&] { return statistic(186); }, "07 00 00 00 09 00 00 00"},
        {"PlayerStatisticRequest before the version is known", [&] { return statistic(0); }, "07 00 00 00"},
        {"ServerReadyToWork has no fields", [] { return fieldBytes(*cattest::create(276), 248); }, ""},
        {"CreateGrantTicket defaults", [] { return fieldBytes(*cattest::create(kCreateGrantTicket), 248); },
         "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"},
        {"GetFirstPartOfTablesList game type as one byte",
         [] {
             auto message = cattest::create(295);
             message->valueHolder<int>("gameType").setValue('H');
             return fieldBytes(*message, 248);
         },
         "48 00 00 00 00 00 00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.run(), c.expected) << c.what;
}

// The player directory lists travel with their records and print them.
TEST_F(LobbyListsStatistics, PlayerListsRoundTrip)
{
    auto online = cattest::create(kPlayersOnline);
    Poker::CConnectedPlayerInfo connected;
    connected.m_id = 5;
    connected.m_nick = "Ann";
    connected.m_ip = "10.0.0.1";
    online->holderAs<RecordListHolder<Poker::CConnectedPlayerInfo>>("players").append(connected);

    auto light = cattest::create(kPlayerInfoLightList);
    Poker::CPlayerInfoLight player;
    player.m_id = 6;
    player.m_avatar = 200;
    player.m_nick = "Bo";
    light->holderAs<RecordListHolder<Poker::CPlayerInfoLight>>("players").append(player);

    for (const CMessage* message : {online.get(), light.get()})
    {
        bool fits = false;
        const Bytes bytes = cattest::bytesOf(*message, 248, &fits);
        EXPECT_TRUE(fits);
        std::string error;
        const auto copy = cattest::readBack(bytes, bytes.size(), 248, &error);
        ASSERT_NE(copy, nullptr) << error;
        EXPECT_EQ(cattest::bytesOf(*copy, 248), bytes);
        EXPECT_EQ(str(copy->toString(248)), str(message->toString(248)));
    }
    EXPECT_NE(str(online->toString(248)).find("CConnectedPlayerInfo( id=5, nick=Ann, ip=10.0.0.1 )"),
              std::string::npos);
    EXPECT_NE(fieldBytes(*light, 248).find("06 00 00 00 C8 01 02 00 42 6F"), std::string::npos);
}

}  // namespace

}  // namespace zad_lobby_lists_statistics_test
