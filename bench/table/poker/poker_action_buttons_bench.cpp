// One pass of the poker window's action controls for the client's turn (SetActionControls) on a
// six-seat table that offers six actions (fold, check, call, bet, raise, double bet) with amounts
// that did not change since the last pass: the captions are built again and found unchanged, so
// nothing alerts the player. Bar: under 0.5 ms in a release build. The window is the Widgets poker
// window made top-level over the shipped default skin (whose three action buttons each take the
// first offered action they hold), without drawing data or a scene, offscreen on the software
// back end.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>

#include "bench/table/poker/bench_poker_window.h"
#include "gui/action_button.h"
#include "protocol/gamestate/base_seat.h"
#include "protocol/gamestate/client_game_state.h"
#include "scl/button.h"
#include "table/gamedata/game_data_helper_base.h"
#include "table/graphics/table_graphics_data_base.h"
#include "table/poker/table_dialog_impl.h"
#include "table/scene/table_quick_scene_base.h"

namespace
{

using zad::base::CStringUtf8;

constexpr std::uint32_t kTable = 139;
constexpr std::uint32_t kSeats = 6;
constexpr std::uint32_t kClient = 2;

class BenchWindow : public Poker::forms::CWidgetTableDialog
{
public:
    using Poker::forms::CWidgetTableDialog::CWidgetTableDialog;
    // No drawing data or scene: the pass lays out buttons only.
    std::unique_ptr<Poker::gui::CTableGraphicsDataBase> createGraphicsData() override { return nullptr; }
    std::unique_ptr<Poker::gui::CTableQuickSceneBase> createScene() override { return nullptr; }
};

// The client's turn: bet 20 of a stack of 1000, call 40, raise 80 to 980, step 40.
Poker::CClientGameState turnState()
{
    Poker::CClientGameState state(kSeats);
    state.gameType = 'H';
    state.tableState = 1;
    state.tableId = kTable;
    state.gameId = 4001;
    state.roundN = 2;
    state.clientIdx = kClient;
    state.activeIdx = kClient;
    state.secPerMove = 600;
    state.secRemains = 600;
    state.available = {1, 2, 3, 8, 9, 24};
    state.callFunds = 40;
    state.minRaiseFunds = 80;
    state.maxRaiseFunds = 980;
    state.stepFunds = 40;
    for (std::uint32_t seat = 0; seat < kSeats; ++seat)
    {
        Poker::CClientSeat& s = state.seats[seat];
        s.id = 100 + seat;
        s.nk = CStringUtf8("player");
        s.cash = 1000;
        s.flags = Poker::CBaseSeat::kInHand;
    }
    state.seats[kClient].bet = 20;
    return state;
}

void BM_ActionControlsSixActionsUnchanged(benchmark::State& state)
{
    benchpoker::CBenchPokerTable<BenchWindow> table("bench_table_poker_action_buttons", kTable, kSeats);
    BenchWindow* window = table.window.get();
    window->gameData()->setGameState(std::make_shared<Poker::CClientGameState>(turnState()));
    window->gameData()->setTurnRemainingMs(600000);
    window->SetActionControls(true);
    int shown = 0;
    for (const auto& button : window->m_actionButtons)
        shown += button->currentAction() != 0 ? 1 : 0;
    // The default skin has fewer buttons than actions: each button takes the first it holds.
    const int expected = std::min<int>(6, static_cast<int>(window->m_actionButtons.size()));
    if (!window->isValid() || shown == 0 || shown != expected)
    {
        const std::string why = "the window or its action buttons were not laid out: valid " +
                                std::to_string(window->isValid()) + ", buttons " +
                                std::to_string(window->m_actionButtons.size()) + ", laid out " +
                                std::to_string(shown) + ", can act " +
                                std::to_string(window->gameData()->canClientAct());
        state.SkipWithError(why.c_str());
        return;
    }
    for (auto _ : state)
        window->SetActionControls(true);
    state.counters["buttons"] = shown;
}
BENCHMARK(BM_ActionControlsSixActionsUnchanged)->Unit(benchmark::kMicrosecond);

}  // namespace
