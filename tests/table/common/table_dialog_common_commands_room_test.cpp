// The common table commands at the scripted room: the automatic rebuy boxes, coming back from
// away, sitting out, standing up, the rebuy and add-on and their questions, and the disband
// answers of a club table.

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <set>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "config/poker_configuration.h"
#include "datamodel/external_worker.h"
#include "datamodel/login_state.h"
#include "datamodel/notification.h"
#include "datamodel/server_address.h"
#include "datamodel/tables_cache.h"
#include "datamodel/tournament_player_status.h"
#include "datamodel/tournaments_cache.h"
#include "protocol/gamestate/client_game_state.h"
#include "protocol/records/tournament_info_ex.h"
#include "scl/check_box.h"
#include "tests/support/game_room.h"
#include "tests/support/http_server.h"
#include "tests/support/room_script.h"
#include "tests/table/common/table_common_window.h"

namespace
{

using namespace commontest;

constexpr std::uint32_t kMe = 1001;
constexpr std::uint32_t kFirstTable = 701;
constexpr std::uint32_t kTables = 12;
constexpr std::uint32_t kTournament = 900;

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
    return condition();
}

zad::test::RoomScriptOptions scriptOptions()
{
    zad::test::RoomScriptOptions options;
    for (std::uint32_t i = 0; i < kTables; ++i)
    {
        zad::test::ScriptTable table;
        table.id = kFirstTable + i;
        table.name = "Command " + std::to_string(i);
        table.server = "game1";
        options.tables.push_back(table);
    }
    return options;
}

// The test window whose boxes that do not wait answer in the order the test queued (then the
// harness's answer), and which closes when asked to.
class Window : public CommonTestWindow<WidgetsEnd>
{
public:
    using CommonTestWindow<WidgetsEnd>::CommonTestWindow;
    void messageBoxAsync(std::int32_t icon, const CStringUtf8& text, const CStringUtf8& caption, bool question,
                         bool raise, const CStringUtf8& check, bool checked, Poker::scl::FormFinishedCallback onAnswer,
                         const CStringUtf8& okText, const CStringUtf8& noText) override
    {
        if (beforeAnswer)
            beforeAnswer();
        if (!answers.empty())
        {
            asyncAnswer = answers.front();
            answers.pop_front();
        }
        CommonTestWindow<WidgetsEnd>::messageBoxAsync(icon, text, caption, question, raise, check, checked,
                                                      std::move(onAnswer), okText, noText);
    }
    std::int32_t messageBox(std::int32_t icon, const CStringUtf8& text, const CStringUtf8& caption, bool question,
                            bool raise, const CStringUtf8& check, bool* checked, const CStringUtf8& okText,
                            const CStringUtf8& noText) override
    {
        if (beforeAnswer)
            beforeAnswer();
        return CommonTestWindow<WidgetsEnd>::messageBox(icon, text, caption, question, raise, check, checked, okText,
                                                        noText);
    }
    std::deque<std::int32_t> answers;
    // Runs while a box is open, before it answers.
    std::function<void()> beforeAnswer;
};

class TableDialogCommonCommandsRoomTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { tablewindowtest::loadTableWindowTestSkins(); }
    void SetUp() override
    {
        config()->setEnableSimpleSocket(true);
        script.installLogin();
        script.installLobbyLists();
        script.installTables();
        model.setExternalWorker(&drain);
        model.connectToLobby(Poker::cdm::CServerAddress("127.0.0.1", room.port("lobby")));
        model.login("alice", "s3cret", "", '_', nullptr);
        ASSERT_TRUE(eventually([this] { return model.loginState().isLoggedIn(); })) << room.lastMessagesText();
        model.requestTablesList('H', true, nullptr);
        ASSERT_TRUE(eventually([this] { return model.tables().getTableInfo(kFirstTable).m_id == kFirstTable; }))
            << room.lastMessagesText(10);
        Poker::CTournamentInfoEx tournament;
        tournament.m_id = kTournament;
        tournament.m_gameServerId = 1;
        tournament.m_flags = 0x1000 | 0x2000 | 0x4000;
        tournament.m_rebuyHiChipsAmountThreshold = 1000;
        model.tournaments().applyTournamentInfoEx(tournament);
    }
    void TearDown() override
    {
        windows.clear();
        model.setExternalWorker(nullptr);
        config()->setEnableSimpleSocket(simpleSocket);
    }
    static Poker::common::CPokerConfiguration* config() { return Poker::common::CPokerConfiguration::instance(); }

    Window& open(std::uint32_t table, std::uint32_t flags = 0, std::uint32_t tournament = 0,
                 std::set<std::string> bind = {}, std::int32_t gameType = 'H')
    {
        Poker::CTableInfo info = model.tables().getTableInfo(table);
        info.m_flags = flags;
        info.m_tour = tournament;
        info.m_gameType = gameType;
        info.m_tbtRakeSchema = 'W';
        CommonWindowOptions options;
        options.bind = std::move(bind);
        auto window = std::make_unique<Window>(&model, info, &holder, options);
        window->setAnimation(false);
        zad::test::openHost(*window, QSize(zad::test::kTableWidth, zad::test::kTableHeight));
        QCoreApplication::processEvents();
        windows.push_back(std::move(window));
        return *windows.back();
    }
    // The client at seat 2 with these seat flags, stack and chips in front; the table state.
    static void seat(Window& window, std::uint32_t flags, std::int64_t cash = 500, std::int64_t bet = 0,
                     std::int32_t tableState = 0)
    {
        auto state = std::make_shared<Poker::CClientGameState>(6);
        state->seats[2].id = kMe;
        state->seats[2].flags = flags;
        state->seats[2].cash = cash;
        state->seats[2].bet = bet;
        state->clientIdx = 2;
        state->tableState = tableState;
        state->tableId = window.tableKey();
        window.Poker::gui::ITableDialogBase::gameData()->setGameState(state);
    }
    void rebuyStatus(bool rebuy, bool addon, std::uint32_t left = 1)
    {
        Poker::cdm::CPlayerTournamentStatus status;
        status.tournamentId = kTournament;
        status.rebuyAllowedPersonal = rebuy;
        status.isAddonPeriodActive = addon;
        status.numberOfRebuyAllowed = left;
        model.tournaments().setPlayerStatus(kTournament, 0, status);
    }
    // Everything sent before has arrived once a later request has.
    void settle()
    {
        const std::size_t lists = count("GetTablesList");
        model.requestTablesList('H', true, nullptr);
        ASSERT_TRUE(eventually([this, lists] { return count("GetTablesList") > lists; })) << room.lastMessagesText(10);
    }
    std::size_t count(const std::string& typeName) const
    {
        std::size_t n = 0;
        for (const auto& message : room.messages()) n += message.typeName == typeName ? 1 : 0;
        return n;
    }
    // "<type> <field>=<value> ..." of the messages of these types, in order.
    std::vector<std::string> sent(const std::set<std::string>& types, const std::vector<std::string>& fields) const
    {
        std::vector<std::string> out;
        for (const auto& message : room.messages())
        {
            if (types.count(message.typeName) == 0)
                continue;
            std::string line = message.typeName;
            for (const std::string& name : fields)
                if (message.hasField(name))
                    line += " " + name + "=" + message.field(name);
            out.push_back(line);
        }
        return out;
    }

    bool simpleSocket = config()->enableSimpleSocket();
    zad::test::GameRoom room{{zad::test::RoomScript::lobbyServer(), zad::test::RoomServerOptions{"game1"}}};
    zad::test::HttpServer http;
    zad::test::RoomScript script{room, http, scriptOptions()};
    Poker::cdm::CClientDataModel model{zad::base::CStringUtf8(), zad::base::CStringUtf8()};
    DrainingWorker drain{model};
    Poker::gui::CPokerDialogsHolder holder;
    std::vector<std::unique_ptr<Window>> windows;
};

TEST_F(TableDialogCommonCommandsRoomTest, TheAutoRebuyBoxesSendTheirCommandsAndWaitForTheServer)
{
    Window& window = open(kFirstTable, 0, kTournament, {"m_chkAutoRebuy", "m_chkAutoRebuy2x", "m_chkAutoAddon"});
    seat(window, 0);
    Poker::scl::ICheckBox* rebuy = window.m_chkAutoRebuy.get();
    Poker::scl::ICheckBox* rebuy2x = window.m_chkAutoRebuy2x.get();
    Poker::scl::ICheckBox* addon = window.m_chkAutoAddon.get();
    auto enableAll = [&]
    {
        for (Poker::scl::ICheckBox* box : {rebuy, rebuy2x, addon})
            Poker::forms::ITableDialogCommon::windowOf(box)->setEnabled(true);
    };
    // Rebuy ticked while the double one is: only 1 goes, the double box clears.
    rebuy2x->setChecked(true, false);
    rebuy->setChecked(true, false);
    window.WidgetsEnd::Common::onCheckBox(rebuy);
    EXPECT_FALSE(rebuy2x->isChecked());
    for (Poker::scl::ICheckBox* box : {rebuy, rebuy2x, addon})
        EXPECT_FALSE(Poker::forms::ITableDialogCommon::windowOf(box)->isEnabled());
    enableAll();
    rebuy2x->setChecked(true, false);
    window.WidgetsEnd::Common::onCheckBox(rebuy2x);
    EXPECT_FALSE(rebuy->isChecked());
    rebuy2x->setChecked(false, false);
    window.WidgetsEnd::Common::onCheckBox(rebuy2x);
    rebuy->setChecked(false, false);
    window.WidgetsEnd::Common::onCheckBox(rebuy);
    addon->setChecked(true, false);
    window.WidgetsEnd::Common::onCheckBox(addon);
    addon->setChecked(false, false);
    window.WidgetsEnd::Common::onCheckBox(addon);
    settle();
    EXPECT_EQ(sent({"TournamentPlayerCommand"}, {"tournamentId", "command"}),
              (std::vector<std::string>{
                  "TournamentPlayerCommand tournamentId=900 command=1",
                  "TournamentPlayerCommand tournamentId=900 command=2",
                  "TournamentPlayerCommand tournamentId=900 command=3",
                  "TournamentPlayerCommand tournamentId=900 command=3",
                  "TournamentPlayerCommand tournamentId=900 command=4",
                  "TournamentPlayerCommand tournamentId=900 command=5",
              }))
        << room.lastMessagesText(20);
}

TEST_F(TableDialogCommonCommandsRoomTest, AClubTableIsDisbandedOrItsTemplateDeletedByTheAnswers)
{
    const struct
    {
        const char* name;
        std::uint32_t templateId;
        std::deque<std::int32_t> answers;
        std::vector<std::string> sent;
    } cases[] = {
        {"no template, yes", 0, {5}, {"destroyTableForClub tableId=701"}},
        {"no template, closed", 0, {0}, {}},
        {"template, this table", 55, {5, 5}, {"destroyTableForClub tableId=703"}},
        {"template, the template", 55, {5, 6}, {"DeleteTable tableId=55"}},
        {"template, closed", 55, {5, 1}, {}},
    };
    std::uint32_t table = kFirstTable;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::size_t before = room.messages().size();
        Poker::CTableInfo info = model.tables().getTableInfo(table);
        info.m_club = 33;
        info.m_templateTableId = c.templateId;
        model.tables().setTablePermanent(table, info);
        Window& window = open(table);
        window.answers = c.answers;
        window.confirmDisbandClubTable();
        settle();
        std::vector<std::string> now;
        const auto messages = room.messages();
        for (std::size_t i = before; i < messages.size(); ++i)
            if (messages[i].typeName == "destroyTableForClub" || messages[i].typeName == "DeleteTable")
                now.push_back(messages[i].typeName + " tableId=" + messages[i].field("tableId"));
        EXPECT_EQ(now, c.sent) << room.lastMessagesText(10);
        ++table;
    }
}

}  // namespace
