// The delay between the client's turn arriving at the poker table window and its action buttons
// showing, with animations on and the hand's steps queued before the turn: a six-seat no-limit
// Hold'em hand that a scripted game server on loopback plays to the flop, where the client (big
// blind) may check. The whole hand comes at once; the window draws the steps before the turn
// without their animations and its turn within one animation. Bar: under 1 s in a release build
// (one animation lasts well under a second; drawn one after another the hand's steps take about
// eight). Each iteration is a fresh room, data model and window; only the delay is timed. The
// window is the Widgets poker window over the shipped default skin, offscreen.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include <QCoreApplication>
#include <QWidget>

#include "app/notification_pump_base.h"
#include "bench/table/poker/bench_poker_window.h"
#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "datamodel/game_servers.h"
#include "datamodel/games_cache.h"
#include "datamodel/login_state.h"
#include "datamodel/server_address.h"
#include "datamodel/tables_cache.h"
#include "gui/action_button.h"
#include "gui/poker_dialogs_holder.h"
#include "protocol/gamestate/client_game_state.h"
#include "scl/button.h"
#include "scl/window.h"
#include "table/gamedata/game_data_helper_base.h"
#include "table/poker/table_dialog_impl.h"
#include "table/scene/table_quick_scene_base.h"
#include "tests/support/game_room.h"
#include "tests/support/hand_builder.h"
#include "tests/support/http_server.h"
#include "tests/support/room_script.h"
#include "tests/table/common/table_common_room.h"
#include "tests/table/poker/queued_turn_hand.h"

namespace
{

using commontest::eventually;
using zad::base::CStringUtf8;

constexpr std::uint32_t kTable = 721;
constexpr std::uint32_t kMe = 1001;
constexpr std::int32_t kCheck = 2;
constexpr std::uint32_t kVersion = 248;

class BenchWindow : public Poker::forms::CWidgetTableDialog
{
public:
    using Poker::forms::CWidgetTableDialog::CWidgetTableDialog;
    // The action button of `action`, shown.
    bool actionShown(std::int32_t action) const
    {
        for (const auto& each : m_actionButtons)
        {
            auto* native = dynamic_cast<Poker::scl::IButton*>(each.get());
            if (each->currentAction() == action && native != nullptr && native->buttonWindow()->isValid() &&
                !native->buttonWindow()->isHidden())
                return true;
        }
        return false;
    }
};

zad::test::RoomScriptOptions roomOptions()
{
    zad::test::RoomScriptOptions options;
    options.protocolVersion = kVersion;
    zad::test::ScriptTable table;
    table.id = kTable;
    table.name = "Turn";
    table.smallBlind = 5;
    table.bigBlind = 10;
    table.seats = 6;
    table.server = "game1";
    options.tables = {table};
    return options;
}

zad::test::RoomServerOptions gameServer()
{
    zad::test::RoomServerOptions options{"game1"};
    options.protocolVersion = kVersion;
    options.announceVersion = true;
    return options;
}

// One room, one logged-in data model and one window watching the table.
struct TurnRoom
{
    TurnRoom()
    {
        script.installLogin();
        script.installLobbyLists();
        script.installTables();
        pump = std::make_unique<Poker::cc::CNotificationPumpBase>(&model, false);
        pump->release();
        model.connectToLobby(Poker::cdm::CServerAddress("127.0.0.1", room.port("lobby")));
        model.login("alice", "s3cret", "", '_', nullptr);
        ready = eventually([this]
                           { return model.loginState().isLoggedIn() && model.gameServers().isAppServerConnected(); });
        model.requestTablesList('H', true, nullptr);
        ready = ready && eventually([this] { return model.tables().getTableInfo(kTable).m_id == kTable; });
        if (!ready)
            return;
        const Poker::CTableInfo info = model.tables().getTableInfo(kTable);
        window = std::make_unique<BenchWindow>(&model, pump.get(), info, &holder);
        window->setAutoDelete(false);
        window->createGameData(info, 0, false);
        window->setAnimation(false);
        window->createTopLevel(nullptr);
        Poker::scl::IWindow* form = window->formWindow();
        auto* widget = form != nullptr ? qobject_cast<QWidget*>(form->object()) : nullptr;
        ready = widget != nullptr;
        if (!ready)
            return;
        widget->show();
        QCoreApplication::processEvents();
        model.requestSubscribeTable(kTable, 0, "", nullptr);
        ready = eventually([this] { return script.watchers(kTable).size() == 1; });
        window->setAnimation(true);
        window->setSound(true);
    }
    ~TurnRoom()
    {
        if (window != nullptr && window->formWindow() != nullptr)
            window->formWindow()->destroyWindow();
        window.reset();
        pump.reset();
    }
    TurnRoom(const TurnRoom&) = delete;
    TurnRoom& operator=(const TurnRoom&) = delete;

    // The room offers the client its actions in the last state the data model holds.
    bool turnArrived()
    {
        const std::uint32_t game = model.tables().getLastGameId(kTable, 0, false);
        const auto last = game != 0 ? model.games().lastState(game, false) : nullptr;
        return last != nullptr && last->activeIdx == 0 && last->clientIdx == 0 && !last->available.empty();
    }

    zad::test::GameRoom room{{zad::test::RoomScript::lobbyServer(kVersion), gameServer()}};
    zad::test::HttpServer http;
    zad::test::RoomScript script{room, http, roomOptions()};
    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    std::unique_ptr<Poker::cc::CNotificationPumpBase> pump;
    Poker::gui::CPokerDialogsHolder holder;
    std::unique_ptr<BenchWindow> window;
    bool ready = false;
};

void BM_TurnShowsBehindQueuedAnimations(benchmark::State& state)
{
    benchtable::ensureApplication("bench_table_poker_turn_delay");
    benchpoker::loadDefaultSkin();
    Poker::common::CPokerConfiguration* config = Poker::common::CPokerConfiguration::instance();
    const bool simpleSocket = config->enableSimpleSocket();
    config->setEnableSimpleSocket(true);
    const zad::test::Hand hand = turnhand::queuedFlopTurn(kTable, kMe);
    std::int64_t animatedRuns = 0;
    for (auto _ : state)
    {
        TurnRoom turn;
        if (!turn.ready)
        {
            state.SkipWithError("the room did not bring the window to its table");
            break;
        }
        if (turn.script.playHand(kTable, hand) != 1u)
        {
            state.SkipWithError("the room did not take the hand");
            break;
        }
        bool animated = false;
        // The window steps on its own, as its game event notifications and the scene's ends of
        // animation ask it to; the clock starts once the turn's state is in the data model.
        if (!eventually(
                [&]
                {
                    animated = animated || turn.window->scene()->animationRunning();
                    return turn.turnArrived();
                }))
        {
            state.SkipWithError("the turn did not arrive");
            break;
        }
        const auto arrived = std::chrono::steady_clock::now();
        const bool shown = eventually(
            [&]
            {
                animated = animated || turn.window->scene()->animationRunning();
                return turn.window->actionShown(kCheck);
            },
            20000);
        const auto took = std::chrono::steady_clock::now() - arrived;
        if (!shown)
        {
            state.SkipWithError("the turn's buttons did not show");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(took).count());
        if (animated)
            ++animatedRuns;
    }
    config->setEnableSimpleSocket(simpleSocket);
    // A run in which the window animated nothing measured no queue.
    state.counters["animated_runs"] = static_cast<double>(animatedRuns);
}
BENCHMARK(BM_TurnShowsBehindQueuedAnimations)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
