#include "lobby/shell/tournament_common_info_panel.h"

#include <cstdint>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "base/date_time.h"
#include "config/poker_configuration.h"
#include "datamodel/server_address.h"
#include "datamodel/tournaments_cache.h"
#include "scl/timer.h"
#include "tests/lobby/shell/shell_test_support.h"
#include "tests/support/game_room.h"
#include "tests/support/http_server.h"
#include "tests/support/room_script.h"
#include "utils/skinned/text_formatter.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_tournament_common_info_panel_room_test
{

namespace
{

using namespace shelltest;
using Poker::forms::ITournamentCommonInfoPanel;
using Poker::gui::CWidgetPokerDialog;
using Poker::gui::CWidgetPokerPanel;
using zad::test::RoomScript;
using P = ITournamentCommonInfoPanel;

constexpr std::uint32_t kShown = 15;
constexpr std::uint32_t kOther = 16;

class InfoRoomHost : public HostDialog<CWidgetPokerDialog>
{
public:
    using HostDialog<CWidgetPokerDialog>::HostDialog;
    CStringUtf8 getSkinNodeName() const override { return "/tournament_info_host"; }
};

// The room's ConfigureClient and LobbyTournamentInfo reach the head block through the data
// model; what the model posts reaches the panel as the pump would hand it on.
class TournamentInfoRoomTest : public ShellTest
{
protected:
    void SetUp() override
    {
        fixtureCurrencies = false;
        ShellTest::SetUp();
        auto* config = Poker::common::CPokerConfiguration::instance();
        m_simpleSocket = config->enableSimpleSocket();
        config->setEnableSimpleSocket(true);
        m_host = std::make_unique<InfoRoomHost>(skin());
        m_host->createTopLevel(nullptr);
        m_host->showWindow(true);
    }
    void TearDown() override
    {
        if (m_panel != nullptr && Poker::gui::IPokerPanel::isAlive(m_panel))
            m_host->destroyPanel(m_panel);
        m_host.reset();
        ShellTest::TearDown();
        Poker::common::CPokerConfiguration::instance()->setEnableSimpleSocket(m_simpleSocket);
    }

    // The tournament the head block shows, in a state.
    static zad::test::ScriptTournament sundayMajor(char state)
    {
        zad::test::ScriptTournament shown;
        shown.id = kShown;
        shown.name = "Sunday Major";
        shown.state = state;
        return shown;
    }
    // The head block of the shown tournament, in the host.
    void makePanel()
    {
        m_panel = m_host->createPanel(
            m_host.get(),
            [&]() -> Poker::gui::IPokerPanel* {
                return new Skinned<Poker::forms::CTournamentCommonInfoPanelImpl<CWidgetPokerPanel>>(
                    skin(), &model(), nullptr, kShown, "");
            },
            false, false);
    }
    // Hands the posted notifications over; whether a 32 about `tournament` was among them.
    bool deliver(std::uint32_t tournament = 0)
    {
        auto& dialog = *dynamic_cast<Poker::gui::IPokerDialog*>(m_panel);
        bool seen = false;
        while (std::unique_ptr<Poker::cdm::CNotification> n = model().notifications().take())
        {
            seen = seen || (n->type() == P::kTournamentChanged && n->objectId() == tournament);
            dialog.handleNotification(*n);
        }
        return seen;
    }
    std::string text(P::Label which) const
    {
        auto* info = dynamic_cast<P*>(m_panel);
        return str(dynamic_cast<Poker::scl::IWindow*>(info->label(which))->text());
    }

    std::unique_ptr<InfoRoomHost> m_host;
    Poker::gui::IPokerPanel* m_panel = nullptr;
    bool m_simpleSocket = false;
};

TEST_F(TournamentInfoRoomTest, ServerClockAndTournamentRepliesReachTheHeadBlock)
{
    zad::test::GameRoom room({RoomScript::lobbyServer(), {"game1"}});
    zad::test::HttpServer http;
    zad::test::RoomScriptOptions options;
    // The server's clock is 90 s behind the client's.
    options.clockShiftSeconds = -90;
    zad::test::ScriptTournament shown = sundayMajor('A');
    zad::test::ScriptTournament other = shown;
    other.id = kOther;
    other.name = "Monday Minor";
    options.tournaments = {shown, other};
    RoomScript script(room, http, options);
    script.installLogin();
    script.installLobbyLists();

    makePanel();
    ASSERT_NE(m_panel, nullptr);
    auto* info = dynamic_cast<P*>(m_panel);
    const auto serverNow = [](std::int32_t shift) {
        return zad::base::addSeconds(zad::base::utcNowAsString(), shift);
    };
    const auto formatted = [&](const CStringUtf8& time) {
        return str(dynamic_cast<Poker::gui::IPokerDialog*>(m_panel)->formatTime(time, QString()));
    };

    model().connectToLobby(Poker::cdm::CServerAddress("127.0.0.1", room.port("lobby")));
    ASSERT_TRUE(spinUntil([&] { return model().loginState().isConfigured(); }, 5000)) << room.lastMessagesText();
    const std::int64_t offset = model().miniConfig().serverClockOffset();
    EXPECT_TRUE(offset == 90 || offset == 91) << offset;
    const std::string before = formatted(serverNow(-static_cast<std::int32_t>(offset)));
    info->restart();
    const std::string after = formatted(serverNow(-static_cast<std::int32_t>(offset)));
    EXPECT_TRUE(text(P::kTime) == before || text(P::kTime) == after) << text(P::kTime) << " " << before;
    EXPECT_NE(text(P::kTime), formatted(serverNow(0))) << "the server's time, not the client's";

    Poker::scl::CTimer* clock = m_panel->panelWindow()->timer(P::kClockTimerId);
    ASSERT_NE(clock, nullptr);
    EXPECT_TRUE(clock->isRepeat());
    EXPECT_TRUE(clock->isRunning());
    // No tick in between: the replies alone redraw.
    m_panel->panelWindow()->killTimer(P::kClockTimerId);
    deliver();
    EXPECT_EQ(text(P::kName), "");
    // The lists the lobby sends by itself may bring the records first: wait for the replies' own 32.
    model().requestLobbyTournamentInfo(kOther, nullptr);
    ASSERT_TRUE(spinUntil([&] { return deliver(kOther); }, 5000)) << room.lastMessagesText();
    EXPECT_EQ(text(P::kName), "") << "another tournament's reply";
    model().requestLobbyTournamentInfo(kShown, nullptr);
    ASSERT_TRUE(spinUntil([&] { return deliver(kShown); }, 5000)) << room.lastMessagesText();
    EXPECT_EQ(text(P::kName), "Sunday Major");
    EXPECT_EQ(text(P::kId), "ID 15 (100%)");
    EXPECT_EQ(info->stateLetter(), 'A');
}

// The room's clock is 90 s behind the client's and its Sit&Go starts ten minutes after the
// room's now: the head block counts down the ten minutes on the room's clock, as its clock and the
// lobby's lists do, not 8m 30s on the client's (two countdowns for one start).
TEST_F(TournamentInfoRoomTest, TheStartCountsDownOnTheRoomsClock)
{
    zad::test::GameRoom room({RoomScript::lobbyServer(), {"game1"}});
    zad::test::HttpServer http;
    zad::test::RoomScriptOptions options;
    options.clockShiftSeconds = -90;
    zad::test::ScriptTournament shown = sundayMajor('G');
    shown.tournamentType = 'S';
    const CStringUtf8 start = zad::base::addSeconds(zad::base::utcNowAsString(), -90 + 600);
    shown.start = std::string(start.c_str(), start.size());
    options.tournaments = {shown};
    RoomScript script(room, http, options);
    script.installLogin();
    script.installLobbyLists();

    makePanel();
    ASSERT_NE(m_panel, nullptr);
    m_panel->panelWindow()->killTimer(P::kClockTimerId);
    model().connectToLobby(Poker::cdm::CServerAddress("127.0.0.1", room.port("lobby")));
    ASSERT_TRUE(spinUntil([&] { return model().loginState().isConfigured(); }, 5000)) << room.lastMessagesText();
    const std::int64_t offset = model().miniConfig().serverClockOffset();
    ASSERT_TRUE(offset == 90 || offset == 91) << offset;
    model().requestLobbyTournamentInfo(kShown, nullptr);
    ASSERT_TRUE(spinUntil([&] { return deliver(kShown); }, 5000)) << room.lastMessagesText();
    auto& strings = *dynamic_cast<Poker::gui::CSkinLS*>(m_panel);
    const auto period = [&](std::int32_t seconds) {
        return str(Poker::utils::formatDateTimePeriod(strings, seconds, false));
    };
    // A second may pass, and the offset is whole seconds of a clock read between two of ours.
    const std::string left = text(P::kStartLeft);
    EXPECT_TRUE(left == "starts in " + period(600) || left == "starts in " + period(599) ||
                left == "starts in " + period(601))
        << left;
    const std::string at = text(P::kStart);
    EXPECT_TRUE(at == "in " + period(600) || at == "in " + period(599) || at == "in " + period(601)) << at;
}

}  // namespace

}  // namespace zad_tournament_common_info_panel_room_test
