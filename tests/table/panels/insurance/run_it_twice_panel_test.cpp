// The run-it-twice panel on the table test skin's "/runittwice_panel", opened by a stand-in of
// the table window: what the favourite and the others see, the board, the countdown on the manual
// clock, the close at the end of the pause, and each answer's PlayerCommand read back at a
// scripted game server on loopback.

#include <chrono>

#include "datamodel/connection.h"
#include "datamodel/server_info_list.h"
#include "table/panels/insurance/run_it_twice_panel.h"
#include "tests/datamodel/connection_test_support.h"
#include "tests/support/game_room.h"
#include "tests/support/test_certs.h"
#include "tests/table/panels/insurance/mini_panel_test_support.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_run_it_twice_panel_test
{

namespace
{

using namespace insurancetest;
using Poker::forms::IRunItTwicePanel;
using zad::test::GameRoom;
using zad::test::RoomResult;
using zad::test::RoomRule;

// Drives the run-it-twice panel from a made-up offer and a paused table state, then checks what it
// shows, when it closes and what it sends. Each test feeds the state through receive() first and
// opens the panel second, because the state's client seat set against the offer's favourite seat
// decides which role the panel plays. The panel's results come back through the owner window,
// whose closes list holds the codes it was closed with. Most tests need no network; the last
// fixture adds a scripted server, so that a button click can be followed to the message it sends.
constexpr int kWaitMs = 3000;

// Builds an offer whose order differs from the one the panel keeps, so that sorting can be seen.
// Three outs give the codes 0, 4 and 8, and seat 4 with chance 0.3 stands before seat 1 with 0.7.
// Codes wrap at 52, so they repeat from the fourteenth out on (13 * 4 % 52 is 0 again); larger
// offers suit tests of the number of outs, not of their values.
Poker::CRunItTwiceOffer runItTwiceOffer(std::size_t outs = 3, std::uint32_t timeout = 10)
{
    Poker::CRunItTwiceOffer o;
    o.m_favSeatIdx = 1;
    o.m_pot = 2000;
    o.m_timeout = timeout;
    // Low to high: the panel shows them high to low.
    for (std::size_t i = 0; i < outs; ++i) o.m_outs.push_back(static_cast<std::int32_t>(i * 4 % 52));
    o.m_seats = {{4, 0.3f, static_cast<std::uint32_t>(outs)}, {1, 0.7f, 0}};
    return o;
}

// The client seat picks the role: 1 equals the offer's m_favSeatIdx and gives the favourite, while
// 4 gives the other player. Pause type 'W' is the one under which the panel stays open; a state
// with another type lets it close.
Poker::CClientGameState runItTwiceState(std::uint32_t clientIdx)
{
    Poker::CClientGameState state = pausedState({3, 51, 22}, clientIdx);
    state.tablePauseType = 'W';
    return state;
}

class RunItTwiceTest : public MiniPanelTest
{
public:
    // Opens the panel through the host's createPanel, as an owner window would, and hands it to
    // the host before the null check. HostBase picks the back end of the owner. The result is a
    // plain pointer that the caller must not delete, and it is null when no panel was made.
    template <typename HostBase>
    IRunItTwicePanel* openRunItTwice(OwnerHost<HostBase>& host, const Poker::CRunItTwiceOffer& o)
    {
        Poker::gui::IPokerPanel* made = host.createPanel(
            &host,
            [&]() -> Poker::gui::IPokerPanel* {
                // A cross-cast between two interfaces of one object. A null from createInstance
                // stays null through dynamic_cast, so a refused panel reaches the check below as
                // null.
                return dynamic_cast<Poker::gui::IPokerPanel*>(IRunItTwicePanel::createInstance(&host, o));
            },
            false, false);
        host.keepPanel(made);
        if (made == nullptr)
            return nullptr;
        made->panelWindow()->showWindow(true);
        return dynamic_cast<IRunItTwicePanel*>(made);
    }
};

std::string labelText(IRunItTwicePanel* panel, IRunItTwicePanel::StaticIndex index)
{
    return textOf(panel->label(index));
}

std::string buttonText(IRunItTwicePanel* panel, IRunItTwicePanel::ButtonIndex index)
{
    return textOf(panel->button(index));
}

TEST_F(RunItTwiceTest, TheFavouriteRunsTwiceOrClosesTheOthersAcceptOrRejectWithTheTip)
{
    struct Case
    {
        std::uint32_t clientIdx;
        bool fav;
        std::string runTwice, close, accept, reject, tip;
    };
    const Case cases[] = {
        {1, true, "Run twice", "Close", "<none>", "<none>", "<none>"},
        {4, false, "<none>", "<none>", "Accept", "Reject", "alice decides"},
    };
    for (const Case& c : cases)
    {
        receive(runItTwiceState(c.clientIdx));
        auto owner = host<Poker::gui::CWidgetPokerDialog>(0);
        IRunItTwicePanel* panel = openRunItTwice(*owner, runItTwiceOffer());
        // ASSERT rather than EXPECT, because the lines below dereference the panel.
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(str(dynamic_cast<Poker::gui::IPokerDialog*>(panel)->getSkinNodeName()), "/runittwice_panel");
        EXPECT_EQ(panel->isFavourite(), c.fav);
        EXPECT_EQ(buttonText(panel, IRunItTwicePanel::BtnRunTwice), c.runTwice) << c.clientIdx;
        EXPECT_EQ(buttonText(panel, IRunItTwicePanel::BtnClose), c.close) << c.clientIdx;
        EXPECT_EQ(buttonText(panel, IRunItTwicePanel::BtnAccept), c.accept) << c.clientIdx;
        EXPECT_EQ(buttonText(panel, IRunItTwicePanel::BtnReject), c.reject) << c.clientIdx;
        EXPECT_EQ(labelText(panel, IRunItTwicePanel::StFavTip), c.tip) << c.clientIdx;
        EXPECT_EQ(labelText(panel, IRunItTwicePanel::StDeskTitle), "Board");
        EXPECT_EQ(labelText(panel, IRunItTwicePanel::StPot), "Pot " + str(money(2000)));
        EXPECT_EQ(labelText(panel, IRunItTwicePanel::StOuts), "Outs 3");
        EXPECT_EQ(labelText(panel, IRunItTwicePanel::StPotRules), "Split pot");
        // Outs high to low, seats by win chance.
        EXPECT_EQ(panel->offer().m_outs, (std::vector<std::int32_t>{8, 4, 0}));
        // Seat 1 was second in the offer and comes first here, since 0.7 is above 0.3.
        EXPECT_EQ(panel->offer().m_seats[0].idx, 1u);
        // The outs strip keeps the skin's five columns, every box checked.
        EXPECT_EQ(panel->board().outs().cols(), 5);
        EXPECT_EQ(panel->board().selectedOutsCount(), 3u);
    }
}

// An unknown favourite seat must not stop the panel from opening. The name part turns empty, which
// leaves the tip as " decides" with its leading space, and the client at seat 4 still gets the
// buttons of the player who is not the favourite.
TEST_F(RunItTwiceTest, AFavouriteSeatTheStateLacksGivesAnEmptyName)
{
    receive(runItTwiceState(4));
    for (const std::uint32_t fav : {255u, 40u})
    {
        auto owner = host<Poker::gui::CWidgetPokerDialog>(0);
        Poker::CRunItTwiceOffer o = runItTwiceOffer();
        o.m_favSeatIdx = fav;
        IRunItTwicePanel* panel = openRunItTwice(*owner, o);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(labelText(panel, IRunItTwicePanel::StFavTip), " decides") << fav;
        EXPECT_EQ(buttonText(panel, IRunItTwicePanel::BtnAccept), "Accept") << fav;
    }
}

// Checks both sides of the limit: 16 outs still fit the five columns, while 17 is the first count
// that switches the strip to ten.
TEST_F(RunItTwiceTest, MoreOutsThanTheAskModeMaximumUseTenColumns)
{
    receive(runItTwiceState(1));
    struct Case
    {
        std::size_t outs;
        std::int32_t cols;
    };
    // "RunItTwiceAskModeMaxOuts" is 16 by default.
    for (const Case c : {Case{16, 5}, Case{17, 10}, Case{20, 10}})
    {
        auto owner = host<Poker::gui::CWidgetPokerDialog>(0);
        IRunItTwicePanel* panel = openRunItTwice(*owner, runItTwiceOffer(c.outs));
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->board().outs().cols(), c.cols) << c.outs;
    }
}

TEST_F(RunItTwiceTest, TheTimeTextCountsDownAndStopsAtZero)
{
    // Created before the panel, so that the countdown starts on the manual clock and real time
    // spent in the test doesn't change the text.
    zad::test::ManualClock clock;
    receive(runItTwiceState(1));
    auto owner = host<Poker::gui::CWidgetPokerDialog>(0);
    IRunItTwicePanel* panel = openRunItTwice(*owner, runItTwiceOffer(3, 10));
    ASSERT_NE(panel, nullptr);
    Poker::gui::IPokerDialog& dialog = *dynamic_cast<Poker::gui::IPokerDialog*>(panel);
    // Builds the expected text with the same formatter and dialog as the skin's strings, so the
    // test pins the number of seconds and not how a duration is written.
    auto left = [&](std::int32_t seconds) { return "Left " + str(Poker::utils::formatDuration(seconds, dialog)); };
    EXPECT_EQ(labelText(panel, IRunItTwicePanel::StTimeout), left(10));
    Poker::scl::IWindow& form = *dynamic_cast<Poker::scl::IWindow*>(panel);
    ASSERT_NE(form.timer(IRunItTwicePanel::kTimerId), nullptr);
    EXPECT_TRUE(form.timer(IRunItTwicePanel::kTimerId)->isRunning());
    clock.advance(4000);
    // The tick is fired by hand after the clock has moved. The text follows the clock and not the
    // number of ticks: one tick after 4000 ms takes 10 seconds to 6.
    form.timer(IRunItTwicePanel::kTimerId)->fire();
    EXPECT_EQ(labelText(panel, IRunItTwicePanel::StTimeout), left(6));
    // Now 64 seconds have passed of a 10 second offer. The remainder would be negative, and the
    // text must stop at 0.
    clock.advance(60000);
    form.timer(IRunItTwicePanel::kTimerId)->fire();
    EXPECT_EQ(labelText(panel, IRunItTwicePanel::StTimeout), left(0));
    // A stopped timer may be gone from the form or still be there without running; both count as
    // stopped.
    Poker::scl::CTimer* stopped = form.timer(IRunItTwicePanel::kTimerId);
    EXPECT_TRUE(stopped == nullptr || !stopped->isRunning());
}

// Three notifications tell the conditions for closing apart: the right table while still paused,
// another table after the pause, then the right table after the pause. Only the last may close the
// panel.
TEST_F(RunItTwiceTest, TheEndOfTheRunItTwicePauseClosesWithZero)
{
    receive(runItTwiceState(4));
    auto owner = host<Poker::gui::CWidgetPokerDialog>(0);
    IRunItTwicePanel* panel = openRunItTwice(*owner, runItTwiceOffer());
    ASSERT_NE(panel, nullptr);
    auto* dialog = dynamic_cast<Poker::gui::IPokerDialog*>(panel);
    dialog->handleNotification(Poker::cdm::CNotification(IRunItTwicePanel::kGameStateChanged, kTable));
    // Gives a deferred close time to arrive. Without the wait, the empty list would prove nothing.
    spinFor(300);
    EXPECT_TRUE(owner->closes.empty()) << "still paused for the offer";
    Poker::CClientGameState resumed = runItTwiceState(4);
    resumed.tablePauseType = 'N';
    receive(resumed);
    // The pause is already over in the model at this point, so the table id alone must keep the
    // panel open.
    dialog->handleNotification(Poker::cdm::CNotification(IRunItTwicePanel::kGameStateChanged, kTable + 1));
    spinFor(300);
    EXPECT_TRUE(owner->closes.empty()) << "another table";
    dialog->handleNotification(Poker::cdm::CNotification(IRunItTwicePanel::kGameStateChanged, kTable));
    EXPECT_TRUE(spinUntil([&] { return !owner->closes.empty(); }));
    // The code 0 marks a close without an answer; a clicked answer closes with 7. Comparing the
    // whole list also shows that the panel closed once.
    EXPECT_EQ(owner->closes, std::vector<std::int32_t>{0});
}

// Shared by both back ends, so they are held to the same pixels. The kind has to match HostBase: 0
// goes with the widget dialog and 1 with the quick one.
template <typename HostBase>
void paintsTheBoard(RunItTwiceTest& test, std::int32_t kind, const char* name)
{
    test.receive(runItTwiceState(4));
    auto owner = test.template host<HostBase>(kind);
    IRunItTwicePanel* panel = test.openRunItTwice(*owner, runItTwiceOffer());
    ASSERT_NE(panel, nullptr);
    // Lets the window paint before its picture is taken.
    spinFor(100);
    QImage image = owner->grabbed();
    ASSERT_FALSE(image.isNull());
    keepPicture(image, std::string("runittwice_panel_") + name);
    // The desk: three cards dealt, two face down; cells 30 apart from (10, 10).
    const std::vector<std::int32_t> desk = {3, 51, 22, -1, -1};
    // Samples one point inside each cell: x is 20, 50, 80, 110 and 140 for the five cells, at y
    // 25.
    for (std::size_t i = 0; i < desk.size(); ++i)
        EXPECT_EQ(QColor(image.pixel(10 + static_cast<int>(i) * 30 + 10, 10 + 15)), cardColour(desk[i]))
            << name << ": desk cell " << i;
    // The first out, high to low, at the outs strip's first cell.
    EXPECT_EQ(QColor(image.pixel(10 + 10, 50 + 4)), cardColour(8)) << name;
    // The panel's own picture around them.
    EXPECT_EQ(QColor(image.pixel(395, 5)), QColor("#201030")) << name;
    // The accept button of a player who is not the favourite.
    EXPECT_EQ(QColor(image.pixel(310 + 3, 150 + 3)), QColor("#306031")) << name;
}

TEST_F(RunItTwiceTest, TheBoardShowsTheCardFacesWidgets)
{
    paintsTheBoard<Poker::gui::CWidgetPokerDialog>(*this, 0, "widgets");
}

TEST_F(RunItTwiceTest, TheBoardShowsTheCardFacesQuick)
{
    paintsTheBoard<Poker::gui::CQuickPokerDialog>(*this, 1, "quick");
}

// Calls createInstance directly, since the refusal is its own: an owner of kind 2 and a null owner
// both give null instead of a panel.
TEST_F(RunItTwiceTest, OnlyTheTwoBackEndsAreMade)
{
    receive(runItTwiceState(1));
    auto owner = host<Poker::gui::CWidgetPokerDialog>(2);
    EXPECT_EQ(IRunItTwicePanel::createInstance(owner.get(), runItTwiceOffer()), nullptr);
    EXPECT_EQ(IRunItTwicePanel::createInstance(nullptr, runItTwiceOffer()), nullptr);
}

// Polls the condition while running Qt events on this thread, which the connection needs to make
// progress. The condition is tried once more after the deadline, so a result that arrived during
// the last round of events still counts.
bool eventually(const std::function<bool()>& condition, int deadlineMs = 5000)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(deadlineMs);
    while (std::chrono::steady_clock::now() < deadline)
    {
        if (condition())
            return true;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return condition();
}

// Adds a real connection to the panel tests: a model with a client certificate and a certificate
// authority, and a server reference kept for the length of the test.
class RunItTwiceRoomTest : public RunItTwiceTest
{
public:
    std::unique_ptr<Poker::cdm::CClientDataModel> createModel() override
    {
        return std::make_unique<Poker::cdm::CClientDataModel>(
            CStringUtf8(zad::test::certText("client-with-key.pem").c_str()),
            CStringUtf8(zad::test::certText("ca.pem").c_str()));
    }
    void SetUp() override
    {
        RunItTwiceTest::SetUp();
        // Set after the base SetUp and before a test opens its connection.
        cdmtest::ConfigurationGuard::config()->setEnableSimpleSocket(true);
        cdmtest::ConfigurationGuard::config()->setCheckServerCertificate(true);
    }
    void TearDown() override
    {
        // Lets go of the server references before the base fixture takes down what they came from.
        m_servers.clear();
        RunItTwiceTest::TearDown();
    }

    // Brings the model to the point where a command for kTable has a server to go to. Table state,
    // server info and connection are tied together by the server id 1 and the address, so all
    // three must agree.
    void openGameServer(GameRoom& room)
    {
        // The rule has to be in place before the server connects, or the login would find no
        // scripted answer.
        room.addRule(RoomRule::on("Login").at("game1").withResult(RoomResult{2, -1, "5"}));
        m_model->playerState().setPlayerId(501);
        m_model->loginState().setLoggedIn(true);
        const Poker::cdm::CServerAddress address("127.0.0.1", room.port("game1"));
        Poker::CServerInfo info;
        info.m_id = 1;
        m_model->serverInfoList().update(info, "game", address);
        Poker::cdm::CServerRef server = m_model->gameServers().createServer(address, 0, true, false);
        ASSERT_TRUE(eventually([&] { return server->isConnected(); }));
        server->setOpened(true);
        server->flushPending();
        // Being connected is not enough: the test goes on once the connection reports protocol
        // version 248. The connection may still be null during the wait, which counts as not
        // ready.
        ASSERT_TRUE(eventually([&] {
            Poker::cdm::CConnection* connection = server->getConnection();
            return connection != nullptr && connection->protocolVersion() == 248;
        }));
        m_servers.push_back(server);
        Poker::CTableInfoState state;
        // The same id as info.m_id above; this is what leads from the table to its server.
        state.m_gameServerId = 1;
        m_model->tables().setTableState(kTable, state);
    }

    std::vector<Poker::cdm::CServerRef> m_servers;
    cdmtest::ConfigurationGuard m_guard;
};

TEST_F(RunItTwiceRoomTest, EveryAnswerOfBothRolesSendsItsPlayerCommandAndClosesWithSeven)
{
    GameRoom room({{"lobby"}, {"game1"}});
    openGameServer(room);
    struct Case
    {
        std::uint32_t clientIdx;
        IRunItTwicePanel::ButtonIndex button;
        const char* command;
    };
    // Both roles share the two commands: 17 agrees to run twice and 18 declines, whether the
    // favourite or the other player clicks.
    const Case cases[] = {
        {1, IRunItTwicePanel::BtnRunTwice, "17"},
        {1, IRunItTwicePanel::BtnClose, "18"},
        {4, IRunItTwicePanel::BtnAccept, "17"},
        {4, IRunItTwicePanel::BtnReject, "18"},
    };
    for (const Case& c : cases)
    {
        receive(runItTwiceState(c.clientIdx));
        auto owner = host<Poker::gui::CWidgetPokerDialog>(0);
        IRunItTwicePanel* panel = openRunItTwice(*owner, runItTwiceOffer());
        ASSERT_NE(panel, nullptr);
        // Checks that this role really has the button before it is clicked.
        ASSERT_TRUE(panel->isValid(c.button)) << c.command;
        panel->onClick(panel->button(c.button));
        zad::test::RoomWait sent = room.waitFor("game1", "PlayerCommand", zad::test::fieldIs("command", c.command),
                                                kWaitMs);
        ASSERT_TRUE(sent) << room.lastMessagesText();
        EXPECT_EQ(sent.message->field("tableId"), "77") << c.command;
        EXPECT_TRUE(spinUntil([&] { return !owner->closes.empty(); }));
        // Code 7 on each of the four answers sets them apart from the close at the end of the
        // pause, which gives 0.
        EXPECT_EQ(owner->closes, std::vector<std::int32_t>{7}) << c.command;
    }
}

}  // namespace

}  // namespace zad_run_it_twice_panel_test
