// The table window common class at the scripted room: a window's set-up at a tournament table
// subscribes to the tournament and asks for the player's status in it; at a cash table it asks
// nothing of the tournament servers.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "config/poker_configuration.h"
#include "datamodel/external_worker.h"
#include "datamodel/login_state.h"
#include "datamodel/notification.h"
#include "datamodel/server_address.h"
#include "tests/support/game_room.h"
#include "tests/support/http_server.h"
#include "tests/support/room_script.h"
#include "tests/table/common/table_common_window.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_dialog_common_room_test
{

namespace
{

using namespace commontest;

// Logs a client data model in to a scripted room, opens table windows on both back ends and checks
// which messages the room received. SetUp() installs the script, connects and waits for the login;
// open() then hands the model a table's record and shows its window, and received() and fieldOf()
// read the room's log. Messages travel asynchronously, so a test waits with eventually() for what
// should come. To show that something was not sent, it makes a later tables request and waits for
// that to arrive first.
constexpr std::uint32_t kTournament = 9001;

// The application's pump as a head-less test has it: each pass drains the queue.
class DrainingWorker : public Poker::cdm::IExternalWorker
{
public:
    // Only a reference is kept, so the model has to outlive the worker; the fixture declares the
    // model first for that.
    explicit DrainingWorker(Poker::cdm::CClientDataModel& model) : m_model(model) {}
    void work() override
    {
        // Notifications are dropped unread; the loop ends at the first empty result from take().
        while (auto note = m_model.notifications().take())
        {
        }
    }

private:
    Poker::cdm::CClientDataModel& m_model;
};

// Polls the condition while running this thread's events, which the client needs to make progress.
// An idle round takes about 5 ms, so the default limit allows up to some 2000 checks. The steady
// clock keeps the limit right if the system time is changed.
bool eventually(const std::function<bool()>& condition, int deadlineMs = 10000)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(deadlineMs);
    while (std::chrono::steady_clock::now() < deadline)
    {
        if (condition())
            return true;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // One more check counts a condition met during the last sleep, and gives a zero deadline its
    // single try.
    return condition();
}

// A cash table and a table of a running tournament, both on the room's game server.
zad::test::RoomScriptOptions scriptOptions()
{
    // Only tables 401 and 402 are scripted. The later tests use 403 to 407, which the model knows
    // just from the records open() stores.
    zad::test::RoomScriptOptions options;
    zad::test::ScriptTable table;
    table.id = 402;
    table.name = "Cash";
    // The server name has to match the "game1" server the fixture's room is built with.
    table.server = "game1";
    zad::test::ScriptTable tournamentTable;
    tournamentTable.id = 401;
    tournamentTable.name = "Final";
    tournamentTable.tournamentId = kTournament;
    tournamentTable.server = "game1";
    options.tables = {table, tournamentTable};
    zad::test::ScriptTournament tournament;
    tournament.id = kTournament;
    tournament.name = "Sunday";
    tournament.server = "game1";
    options.tournaments = {tournament};
    return options;
}

std::string fieldOf(const zad::test::RoomMessage& message, const std::string& name)
{
    for (const auto& [field, value] : message.fields)
        if (field == name)
            return value;
    // A missing field reads differently from one sent empty: "(none)" against nothing at all. The
    // replay test's expected "[] []" depends on this.
    return "(none)";
}

template <typename End>
class TableDialogCommonRoomTest : public testing::Test
{
protected:
    using Window = CommonTestWindow<End>;
    static void SetUpTestSuite() { tablewindowtest::loadTableWindowTestSkins(); }
    void SetUp() override
    {
        // The configuration is a shared instance, so the change would leak into other tests if
        // TearDown() did not put the old value back.
        config()->setEnableSimpleSocket(true);
        // The answers are installed before the client connects, so that the room can reply to the
        // login.
        script.installLogin();
        script.installLobbyLists();
        script.installTables();
        model.setExternalWorker(&drain);
        model.connectToLobby(Poker::cdm::CServerAddress("127.0.0.1", room.port("lobby")));
        model.login("alice", "s3cret", "", '_', nullptr);
        // A failure here skips the test body, so each test can count on a logged-in player;
        // TearDown() still runs.
        ASSERT_TRUE(eventually([this] { return model.loginState().isLoggedIn(); }))
            << room.lastMessagesText();
    }
    void TearDown() override
    {
        // The worker is destroyed before the model, so it is taken out first and the model is not
        // left pointing at it.
        model.setExternalWorker(nullptr);
        config()->setEnableSimpleSocket(simpleSocket);
    }
    static Poker::common::CPokerConfiguration* config()
    {
        return Poker::common::CPokerConfiguration::instance();
    }

    std::unique_ptr<Window> open(const Poker::CTableInfo& info, CommonWindowOptions options = {})
    {
        // The record goes in before the window is built, as the window works from the same model.
        model.tables().setTablePermanent(info.m_id, info);
        auto window = std::make_unique<Window>(&model, info, &holder, std::move(options));
        window->setAnimation(false);
        zad::test::openHost(*window, QSize(zad::test::kTableWidth, zad::test::kTableHeight));
        QCoreApplication::processEvents();
        return window;
    }
    // The messages of that type the room received, in order.
    std::vector<zad::test::RoomMessage> received(const std::string& typeName) const
    {
        std::vector<zad::test::RoomMessage> out;
        // Type names must match exactly, and copies are returned, so a result stays as it was
        // while further messages arrive.
        for (const auto& message : room.messages())
            if (message.typeName == typeName)
                out.push_back(message);
        return out;
    }

    // Read while the fixture is being constructed, before SetUp() changes the setting.
    bool simpleSocket = config()->enableSimpleSocket();
    zad::test::GameRoom room{{zad::test::RoomScript::lobbyServer(), zad::test::RoomServerOptions{"game1"}}};
    zad::test::HttpServer http;
    // The script is built from the room and the HTTP server, so both have to be declared above it.
    zad::test::RoomScript script{room, http, scriptOptions()};
    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    DrainingWorker drain{model};
    Poker::gui::CPokerDialogsHolder holder;
};
TYPED_TEST_SUITE(TableDialogCommonRoomTest, BothEnds, EndNames);

TYPED_TEST(TableDialogCommonRoomTest, ATournamentTableSubscribesToItsTournamentAndAsksThePlayersStatus)
{
    // The client knows the tournament's server from the lobby's list.
    this->model.requestTournamentsList('S', nullptr);
    // The id matches only once the list has come in, so the window is not opened before the model
    // knows the tournament.
    ASSERT_TRUE(eventually(
        [this] { return this->model.tournaments().getTournamentInfo(kTournament).m_id == kTournament; }))
        << this->room.lastMessagesText(10);
    auto window = this->open(commonTable(401, kTournament));
    ASSERT_TRUE(window->isValid());
    ASSERT_TRUE(eventually(
        [this]
        {
            return !this->received("SubscribeTournament").empty() &&
                   !this->received("PlayerInTournamentStatusRequest").empty();
        }))
        << this->room.lastMessagesText(10);
    const auto subscribe = this->received("SubscribeTournament");
    const auto status = this->received("PlayerInTournamentStatusRequest");
    // Exactly one of each: a set-up that subscribed or asked twice would fail here, and the
    // indexing below needs an element.
    ASSERT_EQ(subscribe.size(), 1u) << this->room.lastMessagesText(10);
    ASSERT_EQ(status.size(), 1u) << this->room.lastMessagesText(10);
    EXPECT_EQ(fieldOf(subscribe[0], "tournamentId"), std::to_string(kTournament))
        << this->room.lastMessagesText(10);
    EXPECT_EQ(fieldOf(status[0], "tournamentId"), std::to_string(kTournament))
        << this->room.lastMessagesText(10);
    // The subscription has to reach the room before the status request.
    EXPECT_LT(subscribe[0].order, status[0].order);
    // The connection check runs from the end of the set-up.
    ASSERT_NE(window->timerOf(8364), nullptr);
    EXPECT_TRUE(window->timerOf(8364)->isRunning());
}

TYPED_TEST(TableDialogCommonRoomTest, ACashTableAsksNothingOfATournament)
{
    auto window = this->open(commonTable(402));
    ASSERT_TRUE(window->isValid());
    // Anything the window sent has arrived once a later request has.
    const std::size_t lists = this->received("GetTablesList").size();
    // The count is taken before the request and must grow, since earlier list requests may already
    // be in the log.
    this->model.requestTablesList('H', true, nullptr);
    ASSERT_TRUE(eventually([this, lists] { return this->received("GetTablesList").size() > lists; }))
        << this->room.lastMessagesText(10);
    EXPECT_TRUE(this->received("SubscribeTournament").empty()) << this->room.lastMessagesText(10);
    EXPECT_TRUE(this->received("PlayerInTournamentStatusRequest").empty()) << this->room.lastMessagesText(10);
    ASSERT_NE(window->timerOf(8364), nullptr);
}

TYPED_TEST(TableDialogCommonRoomTest, AClubTableAsksItsCreatorsWindowForTheParticipationRequests)
{
    const std::uint32_t me = this->model.currentPlayerId();
    // A real id is needed: the cases use it for the player's own table and id + 1 for somebody
    // else's.
    ASSERT_NE(me, 0u);
    const struct
    {
        std::uint32_t table;
        std::uint32_t creator;
        bool asked;
    } cases[] = {{403, me, true}, {404, me + 1, false}};
    for (const auto& c : cases)
    {
        Poker::CTableInfo info = commonTable(c.table);
        // Both tables belong to the same club, so the creator is the only difference that can
        // decide whether the window asks.
        info.m_club = 77;
        info.m_creatorId = c.creator;
        auto window = this->open(info);
        ASSERT_TRUE(window->isValid());
    }
    const std::size_t lists = this->received("GetTablesList").size();
    this->model.requestTablesList('H', true, nullptr);
    ASSERT_TRUE(eventually([this, lists] { return this->received("GetTablesList").size() > lists; }))
        << this->room.lastMessagesText(10);
    std::vector<std::string> asked;
    // Any type name containing "Participation" counts, for either table, so a request for table
    // 404 would make the total two.
    for (const auto& message : this->room.messages())
        if (message.typeName.find("Participation") != std::string::npos)
            asked.push_back(message.typeName + " " + fieldOf(message, "clubId") + " " +
                            fieldOf(message, "tableId"));
    ASSERT_EQ(asked.size(), 1u) << this->room.lastMessagesText(12);
    EXPECT_NE(asked[0].find(" 77 403"), std::string::npos) << asked[0];
}

TYPED_TEST(TableDialogCommonRoomTest, AReplayWindowOfALoggedInPlayerAsksForItsTablesHands)
{
    // Only table 405 meets both conditions; 406 is no replay and 407 opens while the player counts
    // as logged out.
    const struct
    {
        std::uint32_t table;
        bool replay;
        bool loggedIn;
    } cases[] = {{405, true, true}, {406, false, true}, {407, true, false}};
    for (const auto& c : cases)
    {
        // This changes only the client's own login mark, and it has to be set before the window's
        // set-up reads it.
        this->model.loginState().setLoggedIn(c.loggedIn);
        CommonWindowOptions options;
        options.replay = c.replay;
        auto window = this->open(commonTable(c.table), options);
        // Put back at once, ahead of the assertion and the next request, so one case does not
        // affect the next.
        this->model.loginState().setLoggedIn(true);
        ASSERT_TRUE(window->isValid());
    }
    const std::size_t lists = this->received("GetTablesList").size();
    this->model.requestTablesList('H', true, nullptr);
    ASSERT_TRUE(eventually([this, lists] { return this->received("GetTablesList").size() > lists; }))
        << this->room.lastMessagesText(10);
    std::vector<std::string> asked;
    for (const auto& message : this->room.messages())
        if (message.typeName.find("HandsHistory") != std::string::npos)
            asked.push_back(fieldOf(message, "tableId") + " " + fieldOf(message, "tournamentId") + " [" +
                            fieldOf(message, "dateFrom") + "] [" + fieldOf(message, "dateTo") + "]");
    ASSERT_EQ(asked.size(), 1u) << this->room.lastMessagesText(12);
    // Table 405, tournament 0 and two date fields that were sent but left empty; an absent date
    // would show as "[(none)]".
    EXPECT_EQ(asked[0], "405 0 [] []");
}

}  // namespace

}  // namespace zad_table_dialog_common_room_test
