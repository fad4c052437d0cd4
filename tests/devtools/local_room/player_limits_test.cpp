// The local room's responsible-gaming limits: kept per player and money type, changed by the
// client's requests, refused when the request makes no sense.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "base/date_time.h"
#include "devtools/local_room/player_limits.h"
#include "protocol/core/message.h"
#include "protocol/core/self_holder.h"
#include "protocol/records/player_limits_info.h"
#include "tests/support/game_room.h"
#include "tests/support/room_client.h"

namespace zad::localroom
{

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_player_limits_test
{
namespace
{

using zad::test::GameRoom;
using zad::test::RoomClient;
using LimitsHolder = Poker::CSelfHolder<Poker::CPlayerLimitsInfo>;

// Sends one message and waits for the answer of the named type. The caller gets null when
// client.expect comes back without one, so both helpers below check the pointer before they read a
// field.
std::unique_ptr<Poker::CMessage> ask(RoomClient& client, const std::string& type,
                                     std::initializer_list<std::pair<const char*, std::string>> fields,
                                     const std::string& answer)
{
    auto message = GameRoom::create(type);
    for (const auto& [name, value] : fields)
        GameRoom::setField(*message, name, value);
    client.send(*message);
    return client.expect(answer);
}

// Hands back the reply's resultCode, or -1 when no Result came, so a missing answer passes neither
// for an accepted change (0) nor for a refused one (1). The money type travels as the number of
// its character: 'R' is sent as "82".
int change(RoomClient& client, int operation, bool active, std::int64_t value, char moneyType)
{
    auto reply = ask(client, "ClientChangePlayerLimits",
                     {{"operation", std::to_string(operation)},
                      {"active", active ? "1" : "0"},
                      {"value", std::to_string(value)},
                      {"moneyType", std::to_string(moneyType)}},
                     "Result");
    return reply != nullptr ? reply->valueHolder<int>("resultCode").value() : -1;
}

// Without a PlayerLimits message the caller gets a default-constructed record.
Poker::CPlayerLimitsInfo limits(RoomClient& client, char moneyType)
{
    auto reply = ask(client, "GetPlayerLimits", {{"moneyType", std::to_string(moneyType)}}, "PlayerLimits");
    if (reply == nullptr)
        return Poker::CPlayerLimitsInfo();
    // The answer repeats the money type it was asked for, so limits of another currency cannot
    // pass as these.
    EXPECT_EQ(reply->valueHolder<int>("moneyType").value(), moneyType);
    return reply->holderAs<LimitsHolder>("playerLimits").value();
}

TEST(LocalRoomPlayerLimitsTest, EachPlayerKeepsTheLimitsOfEachMoneyType)
{
    GameRoom room({zad::test::RoomServerOptions{"lobby"}});
    // Two lobby connections, two players.
    installPlayerLimits(room, [](std::size_t connection) { return static_cast<std::uint32_t>(connection + 7); });
    // The order of connecting matters: player 7, expected below, is connection 0 plus 7, so this
    // client has to be the first.
    RoomClient first(room.port("lobby"));
    RoomClient second(room.port("lobby"));

    EXPECT_FALSE(limits(first, 'R').m_weeklyDepositLimitActive);
    // The operation number picks the limit: 6 reads back as the weekly deposit, 3 as the low bet,
    // 4 as the tournament buy-in and 1 as the self-exclusion, whose value is a length in hours.
    EXPECT_EQ(change(first, 6, true, 125000, 'R'), 0);
    EXPECT_EQ(change(first, 3, true, 100, 'R'), 0);
    EXPECT_EQ(change(first, 4, true, 0, 'E'), 0);  // a ban in euros
    EXPECT_EQ(change(first, 1, true, 24, 'R'), 0);

    const Poker::CPlayerLimitsInfo dollars = limits(first, 'R');
    EXPECT_EQ(dollars.m_playerId, 7u);
    EXPECT_TRUE(dollars.m_weeklyDepositLimitActive);
    EXPECT_EQ(dollars.m_weeklyDepositLimitAmount, 125000);
    EXPECT_TRUE(dollars.m_lowBetLimitNLPLActive);
    EXPECT_EQ(dollars.m_lowBetLimitNLPLAmount, 100);
    // The buy-in ban was set for 'E', so the 'R' record must not show it.
    EXPECT_FALSE(dollars.m_mttBuyinLimitActive);
    ASSERT_TRUE(dollars.m_selfExcludeActive);
    // 24 hours are 24 * 3600 = 86400 seconds between the start and the end.
    EXPECT_EQ(zad::base::timeDiff(dollars.m_selfExcludeEndDate, dollars.m_selfExcludeStartDate), 86400);
    const Poker::CPlayerLimitsInfo euros = limits(first, 'E');
    EXPECT_TRUE(euros.m_mttBuyinLimitActive);
    // An active limit of 0 is kept as a limit, which is why the flag and the amount are checked
    // apart.
    EXPECT_EQ(euros.m_mttBuyinLimitAmount, 0);
    EXPECT_FALSE(euros.m_weeklyDepositLimitActive);
    EXPECT_FALSE(limits(second, 'R').m_weeklyDepositLimitActive);

    // Switched off: the amount goes with it.
    EXPECT_EQ(change(first, 6, false, 999, 'R'), 0);
    // The 999 sent along with the switch-off is not kept either: the amount reads 0.
    EXPECT_FALSE(limits(first, 'R').m_weeklyDepositLimitActive);
    EXPECT_EQ(limits(first, 'R').m_weeklyDepositLimitAmount, 0);
}

TEST(LocalRoomPlayerLimitsTest, ChangesThatMakeNoSenseAreRefusedAndChangeNothing)
{
    GameRoom room({zad::test::RoomServerOptions{"lobby"}});
    installPlayerLimits(room, [](std::size_t) { return 7u; });
    RoomClient client(room.port("lobby"));
    // A valid limit comes first, so that the refusals below have something they could spoil; 500
    // must still be there afterwards.
    ASSERT_EQ(change(client, 6, true, 500, 'R'), 0);
    EXPECT_EQ(change(client, 2, true, 1, 'R'), 1);        // not the client's operation
    EXPECT_EQ(change(client, 9, true, 1, 'R'), 1);
    EXPECT_EQ(change(client, 6, true, -5, 'R'), 1);
    EXPECT_EQ(change(client, 1, true, 87601, 'R'), 1);    // more than ten years
    // 600000000 hours still fit a 32-bit integer, but the same span in seconds, 2160000000000,
    // does not.
    EXPECT_EQ(change(client, 1, true, 600000000, 'R'), 1);
    const Poker::CPlayerLimitsInfo kept = limits(client, 'R');
    EXPECT_EQ(kept.m_weeklyDepositLimitAmount, 500);
    EXPECT_FALSE(kept.m_selfExcludeActive);

    GameRoom nobody({zad::test::RoomServerOptions{"lobby"}});
    // Here the connection has player id 0, and both the change and the question are turned down.
    installPlayerLimits(nobody, [](std::size_t) { return 0u; });
    RoomClient stranger(nobody.port("lobby"));
    EXPECT_EQ(change(stranger, 6, true, 500, 'R'), 1);
    // The question is answered by a Result in place of PlayerLimits; the test waits for that type
    // and leaves its code unread.
    EXPECT_NE(ask(stranger, "GetPlayerLimits", {{"moneyType", std::to_string('R')}}, "Result"), nullptr);
}

}  // namespace
}  // namespace zad_player_limits_test

}  // namespace zad::localroom
