// The poker window's turn controls after a game-state step on a ten-seat table whose state did
// not change since the last pass, while another seat acts: the back buttons, the pre-action boxes
// with their captions and amounts, the automatic action (none ticked), the seat option boxes and
// the action buttons hidden. Bar: under 1 ms in a release build. The window is the Widgets poker
// window over the shipped default skin (built into the tree's "content"), offscreen. The bench has
// no game server: the pass's steps after the connection check are run in its order.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/table/poker/bench_poker_window.h"
#include "protocol/gamestate/base_seat.h"
#include "protocol/gamestate/client_game_state.h"
#include "scl/check_box.h"
#include "scl/window.h"
#include "table/gamedata/game_data_helper_base.h"
#include "table/poker/table_dialog_impl.h"

namespace
{

using zad::base::CStringUtf8;

constexpr std::uint32_t kTable = 140;
constexpr std::uint32_t kSeats = 10;
constexpr std::uint32_t kClient = 2;

class BenchWindow : public Poker::forms::CWidgetTableDialog
{
public:
    using Poker::forms::CWidgetTableDialog::CWidgetTableDialog;
    // The steps of the refresh after a step, past its connection check.
    void pass()
    {
        updateBackButtons();
        if (!applySitOut())
            UpdateAutoActionCheckboxes();
        const bool performed = gameData()->canClientAct() && performAutoAction();
        updateSeatCheckBoxes();
        if (!performed && gameData()->canClientAct())
            SetActionControls(false);
        else
            hideActionButtons();
        expireRefreshClock();
    }
};

// A flop bet of 100 to the client (bet 20, stack 900) while seat 5 acts; every seat in the hand.
Poker::CClientGameState flopState()
{
    Poker::CClientGameState state(kSeats);
    state.gameType = 'H';
    state.tableState = 1;
    state.tableId = kTable;
    state.gameId = 4002;
    state.roundN = 2;
    state.flags = Poker::CClientGameStateBase::kFlagA;
    state.clientIdx = kClient;
    state.activeIdx = 5;
    state.maxBet = 100;
    state.minRaiseFunds = 100;
    state.stepFunds = 100;
    for (std::uint32_t seat = 0; seat < kSeats; ++seat)
    {
        Poker::CClientSeat& s = state.seats[seat];
        s.id = 100 + seat;
        s.nk = CStringUtf8("player");
        s.cash = 900;
        s.flags = Poker::CBaseSeat::kInHand;
        s.cards.assign({static_cast<std::int32_t>(seat), static_cast<std::int32_t>(20 + seat)});
    }
    state.seats[kClient].bet = 20;
    state.seats[4].bet = 100;
    return state;
}

void BM_TableControlsAfterAnUnchangedStep(benchmark::State& state)
{
    benchpoker::CBenchPokerTable<BenchWindow> table("bench_table_poker_preaction", kTable, kSeats);
    BenchWindow* window = table.window.get();
    window->gameData()->setGameState(std::make_shared<Poker::CClientGameState>(flopState()));
    // The first pass hides the skin's action buttons; the second one finds the state unchanged.
    window->pass();
    window->pass();
    Poker::scl::IWindow* call = Poker::forms::ITableDialogCommon::isLive(window->m_chkCheckCall.get())
                                    ? Poker::forms::ITableDialogCommon::windowOf(window->m_chkCheckCall.get())
                                    : nullptr;
    if (!window->isValid() || call == nullptr || call->isHidden())
    {
        const std::string why = "the pre-action boxes were not shown: valid " + std::to_string(window->isValid()) +
                                ", box " + std::to_string(call != nullptr) + ", may preselect " +
                                std::to_string(window->canPreselectActions());
        state.SkipWithError(why.c_str());
        return;
    }
    for (auto _ : state)
        window->pass();
}
BENCHMARK(BM_TableControlsAfterAnUnchangedStep)->Unit(benchmark::kMicrosecond);

}  // namespace
