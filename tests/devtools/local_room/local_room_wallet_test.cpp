// The local room's wallet: the player's real money and play chips in the details, and the money
// of a type with the chips on the room's cash tables; asked before a login, refused.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "devtools/local_room/local_room.h"
#include "protocol/core/message.h"
#include "protocol/core/serializer.h"
#include "protocol/core/vec_holder.h"
#include "protocol/records/cash_info.h"
#include "tests/support/game_room.h"
#include "tests/support/room_client.h"

namespace zad::localroom
{

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_local_room_wallet_test
{
namespace
{

using zad::test::GameRoom;
using zad::test::RoomClient;
using CashList = Poker::CVecHolder<Poker::CCashInfo, Poker::CSerializer<Poker::ISerializable>>;

std::string typeOf(const Poker::CMessage& message)
{
    return message.descriptor().name().c_str();
}

std::int64_t amountOf(const Poker::CMessage& message, int moneyType)
{
    const auto& cash = message.holderAs<CashList>("cashInfoList");
    for (std::size_t i = 0; i < cash.count(); ++i)
        if (cash.at(i).m_mt == moneyType)
            return cash.at(i).m_ma;
    return -1;
}

// The first message of the type (or a Result) that the lobby sends next.
std::unique_ptr<Poker::CMessage> answer(RoomClient& lobby, const std::string& type)
{
    std::unique_ptr<Poker::CMessage> message;
    while ((message = lobby.next(3000)))
        if (typeOf(*message) == type || typeOf(*message) == "Result")
            return message;
    return nullptr;
}

std::unique_ptr<Poker::CMessage> stacksRequest(char moneyType)
{
    auto asked = GameRoom::create("GetPlayerBalanceWithTableStacks");
    GameRoom::setField(*asked, "moneyType", std::to_string(static_cast<int>(moneyType)));
    return asked;
}

TEST(LocalRoomWalletTest, ThePlayerHoldsBothCurrenciesAndTheirMoneyInPlay)
{
    LocalRoomOptions options;
    options.tls = false;
    options.sitAndGoFillMs = 600000;
    CLocalRoom room(options);
    RoomClient lobby(room.lobbyPort());

    lobby.send(*stacksRequest('P'));
    const auto refused = answer(lobby, "PlayerBalanceWithTableStacks");
    ASSERT_NE(refused, nullptr);
    ASSERT_EQ(typeOf(*refused), "Result");
    EXPECT_EQ(refused->valueHolder<int>("resultCode").value(), 1);

    auto login = GameRoom::create("Login");
    GameRoom::setField(*login, "login", "purse");
    lobby.send(*login);
    const auto details = answer(lobby, "UserDetails");
    ASSERT_NE(details, nullptr);
    ASSERT_EQ(typeOf(*details), "UserDetails");
    EXPECT_EQ(amountOf(*details, 'R'), 250000);
    EXPECT_EQ(amountOf(*details, 'P'), 1000000);
    // The login's own answer after the details.
    const auto loggedIn = answer(lobby, "Result");
    ASSERT_NE(loggedIn, nullptr);

    struct Case
    {
        char moneyType;
        long long balance;
    };
    for (const Case c : {Case{'P', 1000000}, Case{'R', 250000}})
    {
        lobby.send(*stacksRequest(c.moneyType));
        const auto stacks = answer(lobby, "PlayerBalanceWithTableStacks");
        ASSERT_NE(stacks, nullptr) << c.moneyType;
        ASSERT_EQ(typeOf(*stacks), "PlayerBalanceWithTableStacks") << c.moneyType;
        EXPECT_EQ(stacks->valueHolder<long long>("balance").value(), c.balance) << c.moneyType;
        // Seated nowhere: no chips in play; the play-money line is listed.
        EXPECT_EQ(stacks->valueHolder<long long>("tableStacks").value(), 0) << c.moneyType;
        EXPECT_EQ(amountOf(*stacks, 'P'), 0) << c.moneyType;
    }
}

}  // namespace
}  // namespace zad_local_room_wallet_test

}  // namespace zad::localroom
