// Closing table windows at the scripted room, with the application object: a watcher leaves
// without a question, a seated player is asked, the application's closing-all flag refuses or
// is decided by the open question, and the tournament stays subscribed until its last table
// window closes.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <QCoreApplication>
#include <QMessageBox>
#include <QTemporaryDir>

#include "app/manager/app_manager.h"
#include "config/poker_configuration.h"
#include "datamodel/external_worker.h"
#include "datamodel/login_state.h"
#include "datamodel/notification.h"
#include "datamodel/server_address.h"
#include "protocol/gamestate/client_game_state.h"
#include "tests/support/game_room.h"
#include "tests/support/http_server.h"
#include "tests/support/room_script.h"
#include "tests/table/common/table_common_window.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_dialog_common_close_room_test
{

namespace
{

using namespace commontest;

// The two final tables carry this tournament id and the cash table has none, which lets the tests
// tell leaving a table from leaving the tournament.
constexpr std::uint32_t kTournament = 9001;
constexpr std::uint32_t kCashTable = 402;
constexpr std::uint32_t kFirstFinal = 401;
constexpr std::uint32_t kSecondFinal = 409;

// Takes notifications off the model's queue and drops them, since nothing in these tests reads
// them. It keeps a reference to the model, so it must be detached before either is destroyed;
// TearDown does that.
class DrainingWorker : public Poker::cdm::IExternalWorker
{
public:
    explicit DrainingWorker(Poker::cdm::CClientDataModel& model) : m_model(model) {}
    void work() override
    {
        while (auto note = m_model.notifications().take())
        {
        }
    }

private:
    Poker::cdm::CClientDataModel& m_model;
};

// Polls the condition while running Qt events, because replies from the room arrive through the
// event loop of this same thread. The condition is called many times, so it should have no side
// effects.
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
    // One last look after the deadline, so a change brought by the final round of events still
    // counts.
    return condition();
}

zad::test::RoomScriptOptions scriptOptions()
{
    zad::test::RoomScriptOptions options;
    zad::test::ScriptTable cash;
    cash.id = kCashTable;
    cash.name = "Cash";
    cash.server = "game1";
    zad::test::ScriptTable first;
    first.id = kFirstFinal;
    first.name = "Final";
    first.tournamentId = kTournament;
    first.server = "game1";
    // Copying the first table carries over the tournament id and the server; just the id and the
    // name are changed, so both tables belong to tournament 9001.
    zad::test::ScriptTable second = first;
    second.id = kSecondFinal;
    second.name = "Final 2";
    options.tables = {cash, first, second};
    zad::test::ScriptTournament tournament;
    tournament.id = kTournament;
    tournament.name = "Sunday";
    tournament.server = "game1";
    options.tournaments = {tournament};
    return options;
}

// Returns the first field of that name. A missing field gives "(none)", which matches no expected
// id and is easy to spot in a failure message.
std::string fieldOf(const zad::test::RoomMessage& message, const std::string& name)
{
    for (const auto& [field, value] : message.fields)
        if (field == name)
            return value;
    return "(none)";
}

// The harness window whose close question runs `duringQuestion` before it answers, as another
// table or the application's exit does while the question is open.
template <typename End>
class QuestionWindow : public CommonTestWindow<End>
{
public:
    using CommonTestWindow<End>::CommonTestWindow;
    std::int32_t messageBox(std::int32_t icon, const CStringUtf8& text, const CStringUtf8& caption, bool question,
                            bool raise, const CStringUtf8& check, bool* checked, const CStringUtf8& ok,
                            const CStringUtf8& no) override
    {
        // The hook runs inside the close call, before the answer is given, so changes to the
        // application's state take effect while the question counts as open.
        if (duringQuestion)
            duringQuestion();
        return CommonTestWindow<End>::messageBox(icon, text, caption, question, raise, check, checked, ok, no);
    }
    // Stays set until it is replaced, so a window that is closed twice runs it on both occasions
    // unless the test assigns a new one.
    std::function<void()> duringQuestion;
};

template <typename End>
class CloseRoomTest : public testing::Test
{
protected:
    using Window = QuestionWindow<End>;
    static void SetUpTestSuite() { tablewindowtest::loadTableWindowTestSkins(); }
    // Brings the client to a logged-in state with its lists loaded. The scripts are installed
    // before connecting so the room can answer, and each step waits for its reply because the next
    // one builds on it.
    void SetUp() override
    {
        ASSERT_TRUE(runtime.isValid());
        app = std::make_unique<Poker::cc::CAppManager>(nullptr, CStringUtf8(), runtime.path());
        // This is a process-wide configuration, so the change would reach later tests; TearDown
        // puts the earlier value back.
        config()->setEnableSimpleSocket(true);
        script.installLogin();
        script.installLobbyLists();
        script.installTables();
        model.setExternalWorker(&drain);
        model.connectToLobby(Poker::cdm::CServerAddress("127.0.0.1", room.port("lobby")));
        model.login("alice", "s3cret", "", '_', nullptr);
        ASSERT_TRUE(eventually([this] { return model.loginState().isLoggedIn(); })) << room.lastMessagesText();
        model.requestTablesList('H', true, nullptr);
        ASSERT_TRUE(eventually([this] { return model.tables().getTableInfo(kCashTable).m_id == kCashTable; }))
            << room.lastMessagesText(10);
        model.requestTournamentsList('S', nullptr);
        ASSERT_TRUE(eventually([this] { return model.tournaments().getTournamentInfo(kTournament).m_id == kTournament; }))
            << room.lastMessagesText(10);
    }
    // The order matters: windows go first because they point to the model and the application,
    // then their deferred deletions run while both still exist, and the application is released
    // last.
    void TearDown() override
    {
        windows.clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        model.setExternalWorker(nullptr);
        app.reset();
        config()->setEnableSimpleSocket(simpleSocket);
    }
    static Poker::common::CPokerConfiguration* config() { return Poker::common::CPokerConfiguration::instance(); }

    // A window of the table registered with the application object, subscribed at the room.
    Window* open(std::uint32_t table, std::uint32_t tournament, bool seated)
    {
        Poker::CTableInfo info = model.tables().getTableInfo(table);
        // A table the model does not know comes back with a different id. An entry is then made by
        // hand, with the tournament id, so the window has something to open on.
        if (info.m_id != table)
        {
            info = commonTable(table, tournament);
            model.tables().setTablePermanent(info.m_id, info);
        }
        windows.push_back(std::make_unique<Window>(&model, info, app.get()));
        Window* window = windows.back().get();
        window->setAppManager(app.get());
        window->setAnimation(false);
        zad::test::openHost(*window, QSize(zad::test::kTableWidth, zad::test::kTableHeight));
        QCoreApplication::processEvents();
        // Counted before the request, since a test may open the same table twice and an earlier
        // subscription would otherwise end the wait at once.
        const std::size_t subscribed = received("SubscribeTable").size();
        model.requestSubscribeTable(table, 0, "", window);
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and this
        // function has to return the window.
        EXPECT_TRUE(eventually([&] { return received("SubscribeTable").size() > subscribed; }))
            << room.lastMessagesText(10);
        if (seated)
        {
            // Giving the window a game state with a client index is what makes it a seated
            // player's window; without it the window belongs to a watcher.
            auto state = std::make_shared<Poker::CClientGameState>(10);
            state->clientIdx = 3;
            window->gameData()->setGameState(state);
        }
        return window;
    }
    std::vector<zad::test::RoomMessage> received(const std::string& typeName) const
    {
        std::vector<zad::test::RoomMessage> out;
        for (const auto& message : room.messages())
            if (message.typeName == typeName)
                out.push_back(message);
        return out;
    }
    // The tables the room was asked to leave, once a later request has arrived.
    std::vector<std::string> leftTables()
    {
        // The list request acts as a marker: an empty result means something only after a later
        // request has come in. The result is cumulative over the test, so a second call repeats
        // the earlier ids.
        const std::size_t lists = received("GetTablesList").size();
        model.requestTablesList('H', true, nullptr);
        EXPECT_TRUE(eventually([&] { return received("GetTablesList").size() > lists; }));
        std::vector<std::string> out;
        for (const auto& message : received("LeaveTable"))
            out.push_back(fieldOf(message, "tableId"));
        return out;
    }
    bool closes(Window* window, std::int32_t code)
    {
        window->close(code);
        QCoreApplication::processEvents();
        // The object stays in windows after closing, so the caller can still ask it for its state
        // and its recorded questions.
        return !window->isValid();
    }

    QTemporaryDir runtime;
    std::unique_ptr<Poker::cc::CAppManager> app;
    // Read while the fixture is being constructed, which is before SetUp changes the setting.
    bool simpleSocket = config()->enableSimpleSocket();
    zad::test::GameRoom room{{zad::test::RoomScript::lobbyServer(), zad::test::RoomServerOptions{"game1"}}};
    zad::test::HttpServer http;
    zad::test::RoomScript script{room, http, scriptOptions()};
    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    DrainingWorker drain{model};
    // Declared last and so destroyed first: members go in reverse order, and the windows refer to
    // the model and the application above.
    std::vector<std::unique_ptr<Window>> windows;
};
TYPED_TEST_SUITE(CloseRoomTest, BothEnds, EndNames);

TYPED_TEST(CloseRoomTest, AWatcherAndTheApplicationCloseWithoutAQuestion)
{
    auto* watcher = this->open(kCashTable, 0, false);
    EXPECT_TRUE(this->closes(watcher, 0));
    EXPECT_TRUE(watcher->boxes.empty());
    auto* seated = this->open(kCashTable, 0, true);
    // Code 7 closes a seated player's window without a question, where code 0 would ask.
    EXPECT_TRUE(this->closes(seated, 7));
    EXPECT_TRUE(seated->boxes.empty());
    // Two entries for one table: each window sent its own leave request.
    EXPECT_EQ(this->leftTables(), (std::vector<std::string>{"402", "402"})) << this->room.lastMessagesText(10);
}

TYPED_TEST(CloseRoomTest, WhileAllTablesCloseASeatedTableRefusesWithoutAsking)
{
    auto* seated = this->open(kCashTable, 0, true);
    this->app->setClosingApplication(true);
    EXPECT_FALSE(this->closes(seated, 0));
    EXPECT_TRUE(seated->boxes.empty());
    EXPECT_TRUE(this->leftTables().empty());
    // A refusal leaves the flag set, unlike the answer No in the next test, which clears it.
    EXPECT_TRUE(this->app->closingApplication());
}

TYPED_TEST(CloseRoomTest, TheOpenQuestionDecidesForAll)
{
    // No while the application exits: the exit is cancelled and the table stays.
    auto* first = this->open(kCashTable, 0, true);
    first->boxAnswer = QMessageBox::No;
    // The flag is set from inside the question. Set beforehand, it would make the seated table
    // refuse without asking, as in the test above.
    first->duringQuestion = [this] { this->app->setClosingApplication(true); };
    EXPECT_FALSE(this->closes(first, 0));
    EXPECT_EQ(first->boxes.size(), 1u);
    EXPECT_FALSE(this->app->closingApplication());
    EXPECT_EQ(this->app->openTableQuestions(), 0);

    // Yes while another table's question is still open: this table goes, the lobby stays.
    auto* lobby = this->open(kFirstFinal, kTournament, false);
    // A watcher's table window plays the main dialog here, so its validity shows whether the
    // application went on to close the lobby.
    this->app->setMainDialog(lobby);
    first->boxAnswer = QMessageBox::Yes;
    first->duringQuestion = [this]
    {
        this->app->setClosingApplication(true);
        // Stands for a second table whose question is still open, so the answer given here is not
        // the last one.
        this->app->addOpenTableQuestions(1);
    };
    EXPECT_TRUE(this->closes(first, 0));
    QCoreApplication::processEvents();
    EXPECT_TRUE(lobby->isValid());
    // The added question remains while this window's own no longer counts, so the total is 1 and
    // not 2.
    EXPECT_EQ(this->app->openTableQuestions(), 1);

    // Yes to the last open question: the main lobby closes with 7.
    this->app->addOpenTableQuestions(-1);
    // The flag must be down before the next close, or the seated table would refuse instead of
    // asking.
    this->app->setClosingApplication(false);
    auto* last = this->open(kCashTable, 0, true);
    last->boxAnswer = QMessageBox::Yes;
    last->duringQuestion = [this] { this->app->setClosingApplication(true); };
    EXPECT_TRUE(this->closes(last, 0));
    // The lobby may close after the table's close call has returned, so the test waits for it.
    EXPECT_TRUE(eventually([lobby] { return !lobby->isValid(); }, 3000));
    // The application outlives the windows in TearDown and must not keep a pointer to one of them.
    this->app->setMainDialog(nullptr);
}

TYPED_TEST(CloseRoomTest, TheTournamentIsLeftWithItsLastTableWindow)
{
    auto* first = this->open(kFirstFinal, kTournament, false);
    auto* second = this->open(kSecondFinal, kTournament, false);
    EXPECT_TRUE(this->closes(first, 0));
    EXPECT_EQ(this->leftTables(), std::vector<std::string>{"401"}) << this->room.lastMessagesText(10);
    // The second final is still open, so the tournament subscription has to survive the first
    // close.
    EXPECT_TRUE(this->received("UnsubscribeTournament").empty()) << this->room.lastMessagesText(10);
    EXPECT_TRUE(this->closes(second, 0));
    EXPECT_EQ(this->leftTables(), (std::vector<std::string>{"401", "409"})) << this->room.lastMessagesText(10);
    const auto unsubscribed = this->received("UnsubscribeTournament");
    // Exactly one request is expected, and the check is fatal because the next line reads element
    // 0.
    ASSERT_EQ(unsubscribed.size(), 1u) << this->room.lastMessagesText(10);
    EXPECT_EQ(fieldOf(unsubscribed[0], "tournamentId"), std::to_string(kTournament));
}

}  // namespace

}  // namespace zad_table_dialog_common_close_room_test
