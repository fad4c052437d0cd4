// The local room's real-money transfers between players: the nickname search and the transfer
// with its refusals, on a room of one lobby and a head-less client.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "devtools/local_room/money_transfers.h"
#include "protocol/core/message.h"
#include "protocol/core/vector_field_descriptor.h"
#include "protocol/records/player_info_light.h"
#include "tests/support/game_room.h"
#include "tests/support/room_client.h"

namespace zad::localroom
{

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_money_transfers_test
{
namespace
{

// The id that the fixture gives for whichever connection asks, so every transfer in these tests is
// paid by "alice".
constexpr std::uint32_t kSender = 100001;

// Members are built in declaration order: the room first, because the client needs its lobby port.
// The constructor body then installs the transfers, after the client exists but before a test
// sends its first request.
class MoneyTransfersTest : public ::testing::Test
{
protected:
    MoneyTransfersTest()
    {
        transfers.install(
            room, [](std::size_t) { return kSender; },
            [] {
                // "Ann101" and "annette" share a prefix in different case, which the search test
                // relies on; "alice" carries the sender's own id, for the refusal of a transfer to
                // oneself.
                return std::vector<KnownPlayer>{{kSender, "alice"}, {900011, "Ann101"}, {900012, "Bert101"},
                                                {100002, "annette"}};
            });
    }

    // The Result's code, and its text in `text`.
    std::int32_t transfer(const std::string& nick, std::int64_t amount, char moneyType = 'R', std::string* text = nullptr)
    {
        auto ask = zad::test::GameRoom::create("RequestMoneyTransferToPlayer");
        zad::test::GameRoom::setField(*ask, "playerNick", nick);
        zad::test::GameRoom::setField(*ask, "amount", std::to_string(amount));
        // std::to_string promotes the char to int, so 'R' goes into the field as "82", not as the
        // letter.
        zad::test::GameRoom::setField(*ask, "moneyType", std::to_string(moneyType));
        client.send(*ask);
        std::unique_ptr<Poker::CMessage> reply = client.expect("Result");
        // An EXPECT, since gtest's fatal ASSERT cannot be used in a function that returns a value.
        // Without a reply the result is -1, which matches neither the 0 nor the 1 the tests
        // compare with, and `text` stays as it was.
        EXPECT_NE(reply, nullptr) << nick;
        if (reply != nullptr && text != nullptr)
            *text = reply->valueHolder<zad::base::CStringUtf8>("text").value().c_str();
        return reply != nullptr ? reply->valueHolder<int>("resultCode").value() : -1;
    }

    zad::test::GameRoom room{{zad::test::RoomServerOptions{"lobby"}}};
    CMoneyTransfers transfers{100000};
    zad::test::RoomClient client{room.port("lobby")};
};

TEST_F(MoneyTransfersTest, TheSearchFindsAPartOfTheNicknameInAnyCase)
{
    // The empty pattern finds nobody, though every nickname contains it. The vectors are compared
    // in order, so "Ann101" has to come before "annette".
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"ann", {"Ann101", "annette"}}, {"BERT", {"Bert101"}}, {"zed", {}}, {"", {}}};
    for (const auto& [pattern, expected] : cases)
    {
        auto ask = zad::test::GameRoom::create("GetPlayersByPartOfNick");
        zad::test::GameRoom::setField(*ask, "pattern", pattern);
        client.send(*ask);
        std::unique_ptr<Poker::CMessage> reply = client.expect("PlayerInfoLightList");
        // Fatal, because the reply is dereferenced next; the remaining patterns are then not
        // tried.
        ASSERT_NE(reply, nullptr) << pattern;
        const auto& players = reply->holderAs<Poker::CVectorFieldDescriptor<Poker::CPlayerInfoLight>::Holder>("players");
        std::vector<std::string> found;
        for (std::size_t i = 0; i < players.count(); ++i)
            found.push_back(players.at(i).m_nick.c_str());
        EXPECT_EQ(found, expected) << pattern;
    }
}

TEST_F(MoneyTransfersTest, MoneyMovesExactlyAndRefusalsMoveNothing)
{
    // The lower-case nickname reaches the player listed as "Ann101".
    EXPECT_EQ(transfer("ann101", 1234), 0);
    EXPECT_EQ(transfers.balance(kSender), 100000 - 1234);
    EXPECT_EQ(transfers.balance(900011), 100000 + 1234);
    // Each refusal is a failed Result with its reason, never a code the lobby reads as a login's.
    const struct
    {
        const char* nick;
        std::int64_t amount;
        char moneyType;
        std::string text;
    } refusals[] = {
        {"Cleo", 100, 'R', "There is no player with the nickname Cleo."},
        {"Alice", 100, 'R', "You cannot transfer money to yourself."},
        {"Bert101", 0, 'R', "Only a positive amount of real money can be transferred."},
        {"Bert101", 100, 'P', "Only a positive amount of real money can be transferred."},
        {"Bert101", 100000, 'R', "Your balance is too small for this transfer."},
    };
    // The sender holds 98766 here, so the last case, 100000, is 1234 too much.
    for (const auto& r : refusals)
    {
        std::string text;
        EXPECT_EQ(transfer(r.nick, r.amount, r.moneyType, &text), 1) << r.nick;
        EXPECT_EQ(text, r.text) << r.nick;
    }
    EXPECT_EQ(transfers.balance(kSender), 100000 - 1234);
    // All that is left passes.
    EXPECT_EQ(transfer("Bert101", 100000 - 1234), 0);
    // An amount equal to the balance is accepted: 98766 - 98766 leaves 0.
    EXPECT_EQ(transfers.balance(kSender), 0);
}

}  // namespace
}  // namespace zad_money_transfers_test

}  // namespace zad::localroom
