/*
 * Calls the model's club and table requests with a scripted lobby at the other end of a local
 * connection, and checks which messages arrive there, with which fields and how often. Requests
 * age by the manual clock, while real sleeps only give messages time to arrive. Unanswered
 * requests stay registered, which both the tests of withholding and the final count of pending
 * requests build on. SetUp therefore has to connect, open the connection and wait for the
 * greeting's request to be settled before a test starts. The last test goes the other way and lets
 * the lobby push a list to the model.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
#include "protocol/core/message.h"
#include "protocol/core/self_holder.h"
#include "protocol/core/vector_field_descriptor.h"
#include "protocol/records/club_union_info.h"
#include "protocol/records/table_info.h"
#include "tests/datamodel/connection_test_support.h"
#include "tests/support/game_room.h"
#include "tests/support/room_script.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace Poker::cdm::zad_club_requests_test
{
namespace
{

using zad::base::CStringUtf8;
using zad::test::fieldIs;
using zad::test::GameRoom;
using zad::test::RoomScript;

// A model whose worker talks to a scripted lobby that answers none of the club requests, so that
// they stay pending while the manual clock decides their age.
class ClubRequestsTest : public cdmtest::ConnectionFixture
{
protected:
    static constexpr std::uint32_t kSelf = 42;
    // An upper limit for messages that must arrive, handed to each wait on the room.
    static constexpr int kWaitMs = 3000;
    // Spent in full on every settle(), because the absence of a message can only be seen by
    // waiting for it.
    static constexpr int kQuietMs = 300;

    ClubRequestsTest()
    {
        guard.config()->setEnableSimpleSocket(true);
        model.playerState().setPlayerId(kSelf);
    }

    void SetUp() override
    {
        // The greeting's currency list is answered, so that a test starts with nothing pending.
        room.addRule(zad::test::RoomRule::on("GetCurrencyList").withResult({0, -1, ""}));
        model.connectToLobby(CServerAddress("127.0.0.1", room.port("lobby")));
        ASSERT_TRUE(room.waitForConnections("lobby", 1));
        // At most 500 rounds of 10 ms, about 5 s. The room seeing the connection does not mean
        // that the model has noted it yet, hence the second wait.
        for (int i = 0; i < 500 && !model.lobbyServer().isConnected(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_TRUE(model.lobbyServer().isConnected());
        model.lobbyServer().setOpened(true);
        model.lobbyServer().flushPending();
        // The greeting's request must be gone from the dispatcher before a test starts: one left
        // over would add to the pending count that is compared exactly further down.
        for (int i = 0; i < 500 && model.lobbyDispatcher().hasPendingRequests(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }

    // The next message of that type with the field, or a failure naming what the lobby saw.
    ::testing::AssertionResult sent(const std::string& type, const std::string& field, const std::string& value)
    {
        const zad::test::RoomWait wait = room.waitFor("lobby", type, fieldIs(field, value), kWaitMs);
        if (wait)
            return ::testing::AssertionSuccess();
        // Adds the lobby's latest messages, so that a message sent with a wrong value can be told
        // from one that was never sent.
        return ::testing::AssertionFailure() << type << " " << field << "=" << value << " not sent: " << wait.failure
                                             << "\n"
                                             << room.lastMessagesText();
    }

    // Counts everything that the room has recorded since the connection was made, so the expected
    // numbers grow in the course of a test.
    std::size_t count(const std::string& type) const
    {
        std::size_t n = 0;
        for (const auto& message : room.messages())
            n += message.typeName == type ? 1 : 0;
        return n;
    }

    // Waits a little so that anything wrongly sent would have arrived.
    void settle() const { std::this_thread::sleep_for(std::chrono::milliseconds(kQuietMs)); }

    // A member of the derived fixture, so it is destroyed before the model in the base. Its port
    // is available by the time SetUp connects.
    GameRoom room{{RoomScript::lobbyServer()}};
};

// A club id of 0 leads to the plain message; any other to the club message, which also names the
// own player as the creator.
TEST_F(ClubRequestsTest, CreateTablePicksTheMessageByTheClubId)
{
    CTableInfo own;
    own.m_name = "Own table";
    model.requestCreateTable(own, "pass-1", nullptr);
    // The empty condition accepts the first message of this type, whatever its fields.
    const zad::test::RoomWait created = room.waitFor("lobby", "CreateTable", {}, kWaitMs);
    ASSERT_TRUE(created) << room.lastMessagesText();
    EXPECT_EQ(created.message->message->valueHolder<CStringUtf8>("password").value(), "pass-1");
    EXPECT_EQ(created.message->message->holderAs<CSelfHolder<CTableInfo>>("info").value().m_name, "Own table");

    CTableInfo forClub;
    forClub.m_club = 5;
    model.requestCreateTable(forClub, "pass-2", nullptr);
    const zad::test::RoomWait clubCreated = room.waitFor("lobby", "createTableForClub", fieldIs("clubId", "5"), kWaitMs);
    ASSERT_TRUE(clubCreated) << room.lastMessagesText();
    EXPECT_EQ(clubCreated.message->field("creatorPlayerId"), std::to_string(kSelf));
    EXPECT_EQ(clubCreated.message->message->valueHolder<CStringUtf8>("password").value(), "pass-2");
    // Without this pause a second message could still be on its way. One of each type shows that
    // the table for the club did not go out as a plain CreateTable as well.
    settle();
    EXPECT_EQ(count("CreateTable"), 1u);
    EXPECT_EQ(count("createTableForClub"), 1u);
}

// By the manual clock: club 5 is asked at 0 s and withheld at 10 s, club 6 is asked at 10 s, and
// the forced request for 5 goes out at once, which makes three. The fourth is club 6 at 49 s.
TEST_F(ClubRequestsTest, ClubTablesListsAreWithheldWithinTheIntervalUnlessForced)
{
    model.requestClubTablesList(5, false, nullptr);
    ASSERT_TRUE(sent("getClubTablesList", "clubId", "5"));
    clock.advance(10000);
    model.requestClubTablesList(5, false, nullptr);  // younger than the interval: withheld
    model.requestClubTablesList(6, false, nullptr);  // another club
    ASSERT_TRUE(sent("getClubTablesList", "clubId", "6"));
    model.requestClubTablesList(5, true, nullptr);
    settle();
    EXPECT_EQ(count("getClubTablesList"), 3u);

    // The interval is at most 38 s (30 jittered): a pending list that old is asked again.
    clock.advance(39000);
    // Club 6 was last asked at 10 s and it is now 49 s, so its pending request is 39 s old and due
    // whatever the jitter chose.
    model.requestClubTablesList(6, false, nullptr);
    settle();
    EXPECT_EQ(count("getClubTablesList"), 4u);
    for (const auto& message : room.messages())
    {
        if (message.typeName == "getClubTablesList")
        {
            // The player field stays 0 in all four messages although the model knows its own id,
            // 42.
            EXPECT_EQ(message.field("playerId"), "0");
        }
    }
}

TEST_F(ClubRequestsTest, ClubsListsAreWithheldWhileOneOfTheirKindIsPending)
{
    // The two kinds do not block each other: the owner's list is already pending when the player's
    // is requested, and both go out.
    model.requestOwnerClubsList(false, nullptr);
    model.requestPlayerClubsList(false, nullptr);
    ASSERT_TRUE(sent("getOwerClubsList", "ownerPlayerId", "0"));
    ASSERT_TRUE(sent("getPlayerClubsList", "playerId", "0"));
    // Whatever its age, as long as it is pending (the time-out comes after 65 s).
    clock.advance(60000);
    // 60 s lies beyond the 38 s after which a tables list would be asked again, and still short of
    // the time-out, so only the pending state can hold these back.
    model.requestOwnerClubsList(false, nullptr);
    model.requestPlayerClubsList(false, nullptr);
    settle();
    EXPECT_EQ(count("getOwerClubsList"), 1u);
    EXPECT_EQ(count("getPlayerClubsList"), 1u);
    // Forcing sends a second request although the first of the same kind is still pending.
    model.requestOwnerClubsList(true, nullptr);
    model.requestPlayerClubsList(true, nullptr);
    settle();
    EXPECT_EQ(count("getOwerClubsList"), 2u);
    EXPECT_EQ(count("getPlayerClubsList"), 2u);
}

TEST_F(ClubRequestsTest, EachOperationSendsItsMessageWithItsKeys)
{
    CTableInfo info;
    info.m_id = 60;
    info.m_club = 5;
    struct Case
    {
        std::function<void()> call;
        const char* type;
        std::vector<std::pair<std::string, std::string>> fields;
    };
    // The lambdas capture by reference, so info has to outlive this table. An empty field list, as
    // for UpdateTable, checks only that the message arrives. The ids 61 to 66 occur in one row
    // each, so a key that ends up in the wrong message is noticed.
    const Case cases[] = {
        {[&] { model.requestUpdateTable(info, nullptr); }, "UpdateTable", {}},
        {[&] { model.requestDeleteTable(61, nullptr); }, "DeleteTable", {{"tableId", "61"}}},
        {[&] { model.requestUpdateTableForClub(info, nullptr); }, "updateTableForClub",
         {{"clubId", "5"}, {"tableId", "60"}}},
        {[&] { model.requestDestroyTableForClub(5, 62, nullptr); }, "destroyTableForClub",
         {{"clubId", "5"}, {"tableId", "62"}}},
        {[&] { model.requestResumeClubTableByOwner(5, 63, nullptr); }, "resumeClubTableByOwner",
         {{"clubId", "5"}, {"tableId", "63"}}},
        {[&] { model.requestClubTableParticipationRequestList(5, 64, nullptr); },
         "getClubTableParticipationRequestList", {{"clubId", "5"}, {"tableId", "64"}}},
        {[&] { model.requestClubOwnerHistoryTotal(5, 7, "2026-12-01", "2026-12-14", nullptr); },
         "GetClubOwnerHistoryStep1Total",
         {{"clubId", "5"}, {"userId", "7"}, {"dateFrom", "2026-12-01"}, {"dateTo", "2026-12-14"},
          {"ownerPlayerId", "0"}}},
        {[&] { model.requestClubOwnerHistoryTableDetails(5, 7, 65, "2026-12-01", "2026-12-14", nullptr); },
         "GetClubOwnerHistoryStep2TableDetails",
         {{"clubId", "5"}, {"userId", "7"}, {"tableId", "65"}, {"ownerPlayerId", "0"}}},
        {[&] { model.requestClubOwnerHistoryTournamentDetails(5, 7, 66, "2026-12-01", "2026-12-14", nullptr); },
         "GetClubOwnerHistoryStep2TournamentDetails",
         {{"clubId", "5"}, {"userId", "7"}, {"tournamentId", "66"}, {"ownerPlayerId", "0"}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        c.call();
        // No condition is needed, since each type occurs only once in the table.
        const zad::test::RoomWait wait = room.waitFor("lobby", c.type, {}, kWaitMs);
        ASSERT_TRUE(wait) << room.lastMessagesText();
        for (const auto& [name, value] : c.fields) EXPECT_EQ(wait.message->field(name), value) << name;
    }
    // Every one is registered: the lobby's dispatcher tracks the answers.
    EXPECT_EQ(model.lobbyDispatcher().pendingCount(), std::size(cases));
}

TEST_F(ClubRequestsTest, AUnionListFromTheLobbyStopsAtAUnionZero)
{
    auto list = GameRoom::create("clubUnionList");
    GameRoom::setListLength(*list, "unions", 3);
    // The elements exist only after the length has been set. The reference points into the message
    // and must not be used once that has been moved to the room.
    auto& unions = list->holderAs<CVectorFieldDescriptor<CClubUnionInfo>::Holder>("unions");
    unions.at(0).m_id = 1;
    unions.at(1).m_id = 2;
    unions.at(2).m_id = 0;
    room.push("lobby", std::move(list));

    bool posted = false;
    // Up to 300 rounds of 10 ms, about 3 s. Each round empties the queue, and notifications of
    // other types are discarded.
    for (int i = 0; i < 300 && !posted; ++i)
    {
        while (auto note = model.notifications().take())
            posted = posted || note->type() == NTUnions;
        if (!posted)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // The stores are read only after the notification was seen, because the pushed list is not
    // handled on the test thread and could otherwise be still on its way.
    ASSERT_TRUE(posted);
    EXPECT_EQ(model.clubs().getUnionInfo(1).m_id, 1u);
    EXPECT_EQ(model.clubs().getUnionInfo(2).m_id, 2u);
    EXPECT_EQ(model.clubs().getUnionInfo(0).m_id, 0u);
}

}  // namespace
}  // namespace Poker::cdm::zad_club_requests_test
