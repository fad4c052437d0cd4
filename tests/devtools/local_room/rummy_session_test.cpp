// A head-less client at the local room: the play-now row of the points table seats it, the table
// opens, the stored arrangement is asked for, and the client plays its turns (a card from the
// closed deck thrown back) until the deal's results.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "devtools/local_room/local_room.h"
#include "devtools/local_room/rummy_room.h"
#include "protocol/core/list_specific_serializer.h"
#include "protocol/core/message.h"
#include "protocol/core/self_holder.h"
#include "protocol/core/vec_holder.h"
#include "protocol/core/vector_field_descriptor.h"
#include "protocol/gamestate/rummy_client_game_state.h"
#include "protocol/records/cards_set.h"
#include "protocol/records/table_info.h"
#include "protocol/records/table_seat.h"
#include "tests/support/game_room.h"
#include "tests/support/room_client.h"

namespace zad::localroom
{

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_rummy_session_test
{
namespace
{

using zad::test::GameRoom;
using zad::test::RoomClient;
using IntList = Poker::CVecHolder<int, Poker::CListSpecificSerializer<int>>;

// Makes a std::string of the type's name, so the comparisons below compare text and not pointers.
std::string name(const Poker::CMessage& message)
{
    return message.descriptor().name().c_str();
}

TEST(RummySessionTest, APlayNowSeatsTheClientWhichPlaysADealToTheResults)
{
    LocalRoomOptions options;
    options.tls = false;
    // Short steps and a short pause between hands let a deal end within the 60 seconds the loop
    // below allows.
    options.stepMs = 20;
    options.handPauseMs = 100;
    options.seed = 3;
    CLocalRoom room(options);

    RoomClient client(room.gamePort());
    auto login = GameRoom::create("Login");
    GameRoom::setField(*login, "login", "rummyfan");
    client.send(*login);
    // The login's Result has to be taken here, or the first refusal below could mistake it for its
    // own answer.
    ASSERT_NE(client.expect("Result"), nullptr);

    // The play-now row of the points table seats the player there.
    auto playNow = GameRoom::create("ClientPlayNowRequest");
    // A play-now row is listed under its table's id less a fixed offset, so the id sent is the
    // row's, while the seat that comes back carries the table's.
    const std::string row = std::to_string(CRummyRoom::kPointsTable - CRummyRoom::kPlayNowOffset);
    playNow->valueHolder<zad::base::CStringUtf8>("strategy").setValue(
        ("TemplateTableId=" + row + ";PossibleMoneyTypes=80;PlayerCash=1000000;SortBy=seated4-bankroll").c_str());
    GameRoom::setField(*playNow, "withSitdown", "1");
    client.send(*playNow);
    auto answer = client.expect("ClientPlayNowResponse");
    ASSERT_NE(answer, nullptr);
    ASSERT_TRUE(answer->valueHolder<bool>("success").value())
        << answer->valueHolder<zad::base::CStringUtf8>("text").value().c_str();
    const auto& seats = answer->holderAs<Poker::CVectorFieldDescriptor<Poker::CTableSeat>::Holder>("tableSeats");
    ASSERT_EQ(seats.count(), 1u);
    EXPECT_EQ(seats.at(0).m_tableId, CRummyRoom::kPointsTable);
    const auto& tables = answer->holderAs<Poker::CVectorFieldDescriptor<Poker::CTableInfo>::Holder>("tables");
    ASSERT_EQ(tables.count(), 1u);
    EXPECT_EQ(tables.at(0).m_gameType, 'A');
    EXPECT_NE(tables.at(0).m_balancedMode, 'P');
    // A second play-now at the same table keeps the seat.
    client.send(*playNow);
    // Kept in a variable of its own: seats refers into the first answer, which must stay alive for
    // the comparison below.
    auto again = client.expect("ClientPlayNowResponse");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->holderAs<Poker::CVectorFieldDescriptor<Poker::CTableSeat>::Holder>("tableSeats").at(0).m_seatIdx,
              seats.at(0).m_seatIdx);

    const std::string table = std::to_string(CRummyRoom::kPointsTable);
    // Requests a sound window would not send are refused one by one, the seat kept.
    const struct
    {
        const char* type;
        std::uint32_t table;
        int action;
        std::vector<int> indexes;
        const char* text;
    } refusals[] = {
        {"SitDown", CRummyRoom::kPointsTable, 0, {}, "A rummy table seats its players by play now."},
        {"PlayEx", CRummyRoom::kPointsTable - CRummyRoom::kPlayNowOffset, 34, {}, "A play-now row has no table to open."},
        {"PlayEx", CRummyRoom::kDealsTable, 34, {}, "Not seated here."},
        {"PlayerCommand", CRummyRoom::kPointsTable, 15, {}, "No split is offered to you."},
        {"PlayerCommand", CRummyRoom::kPointsTable, 34, {0, 0, 1}, "An arrangement names each card of the hand once."},
    };
    for (const auto& refusal : refusals)
    {
        SCOPED_TRACE(std::string(refusal.type) + " " + refusal.text);
        auto bad = GameRoom::create(refusal.type);
        GameRoom::setField(*bad, "tableId", std::to_string(refusal.table));
        // The number goes into "action" for PlayEx and into "command" for PlayerCommand. A SitDown
        // gets the table id alone, without a number or a list of cards.
        if (std::string(refusal.type) != "SitDown")
        {
            GameRoom::setField(*bad, std::string(refusal.type) == "PlayEx" ? "action" : "command",
                               std::to_string(refusal.action));
            bad->holderAs<IntList>("cardIndexes").setValues(refusal.indexes);
        }
        client.send(*bad);
        std::unique_ptr<Poker::CMessage> answer;
        // The table goes on playing meanwhile, so its own messages can arrive before the Result.
        // Up to 50 messages are read for each refusal, and those of other types are dropped.
        for (int i = 0; i < 50 && !answer; ++i)
        {
            auto next = client.next(5000);
            ASSERT_NE(next, nullptr);
            if (name(*next) == "Result")
                answer = std::move(next);
        }
        ASSERT_NE(answer, nullptr);
        EXPECT_EQ(answer->valueHolder<int>("resultCode").value(), 1);
        EXPECT_EQ(std::string(answer->valueHolder<zad::base::CStringUtf8>("text").value().c_str()), refusal.text);
    }

    // Opens the table before asking for the stored arrangement; the answer to that is picked up in
    // the loop below, among the game states.
    auto select = GameRoom::create("SelectTable");
    GameRoom::setField(*select, "tableId", table);
    client.send(*select);
    auto stored = GameRoom::create("GetStoredOnTablePlayerCards");
    GameRoom::setField(*stored, "tableId", table);
    client.send(*stored);

    bool gotStored = false;
    bool results = false;
    std::size_t plays = 0;
    std::size_t refused = 0;
    // The size of the client's hand as last shown, kept between messages because the discard below
    // is named by its place in the hand.
    std::size_t hand = 0;
    // A steady clock, so that a change of the system time neither cuts the wait short nor
    // stretches it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!results && std::chrono::steady_clock::now() < deadline)
    {
        auto message = client.next(5000);
        ASSERT_NE(message, nullptr) << "the room went quiet";
        if (name(*message) == "StoredOnTablePlayerCards")
            gotStored = true;
        // From here on the client sends only plays the state offers, so a Result with a code other
        // than 0 is counted as a failure.
        if (name(*message) == "Result" && message->valueHolder<int>("resultCode").value() != 0)
            ++refused;
        if (name(*message) != "RummyGameState")
            continue;
        const auto state =
            message->holderAs<Poker::CSelfHolder<Poker::CRummyClientGameState>>("gameState").value();
        // A state without a seat for this client has an index past the seats, and reading seats
        // with it would run over the end.
        if (state.clientIdx >= state.seats.size())
            continue;
        // States without this flag at the client's seat leave the last known size alone.
        if ((state.seats[state.clientIdx].flags & 0x8000) != 0)
            hand = state.seats[state.clientIdx].cards.cardCount();
        // State 4 shows the deal's results and ends the loop after this pass.
        results = state.rummyState == 4;
        if (state.activeIdx != state.clientIdx)
            continue;
        auto play = GameRoom::create("PlayEx");
        GameRoom::setField(*play, "tableId", table);
        // The draw (34) goes before the discard (31). After a draw the hand has 14 cards, and the
        // discard names index 14 - 1 = 13, the card just drawn, so the 13 dealt cards stay as they
        // were.
        if (state.available.count(34) != 0)
            GameRoom::setField(*play, "action", "34");
        else if (state.available.count(31) != 0)
        {
            GameRoom::setField(*play, "action", "31");
            play->holderAs<IntList>("cardIndexes").setValues({static_cast<int>(hand) - 1});
        }
        else
            continue;
        client.send(*play);
        ++plays;
    }
    EXPECT_TRUE(gotStored);
    EXPECT_TRUE(results);
    // Without this a deal that the other players finished alone would pass as played by the
    // client.
    EXPECT_GT(plays, 0u);
    EXPECT_EQ(refused, 0u);
    bool counted = false;
    // The count of deals may be above 1 if the table has gone on meanwhile, but the seated clients
    // must be exactly 1, since the second play-now took no further seat. If the points table is
    // not listed, counted stays false and the check fails.
    for (const auto& [id, view] : room.rummyTables())
        if (id == CRummyRoom::kPointsTable)
            counted = view.dealsCompleted >= 1 && view.clientsSeated == 1;
    EXPECT_TRUE(counted);
}

}  // namespace
}  // namespace zad_rummy_session_test

}  // namespace zad::localroom
