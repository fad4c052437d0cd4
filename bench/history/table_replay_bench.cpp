// The hand replay window's hot paths on a ten-seat hand of 200 states that the data model
// followed, the window on Qt Widgets over the shipped default skin (the tree's "content"),
// offscreen (release build):
// - preparing the hand (prepareReplay: the walk to the state where the hand is over, the seats,
//   the redraw and the buttons); bar 20 ms;
// - one jump to the next or the previous state with its redraw (moveToState); bar 5 ms;
// - the button states the window sets after every step (updateCaption, whose previous-state
//   button needs where the hand's first finished state is); bar 1 ms;
// - that first-state walk itself over the whole hand (the games store's cursor from the start to
//   the end), which the window does once per hand; bar 1 ms.
// Counters: "us_per_op", "bar_us", "meets_bar" (1 or 0).
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "bench/history/history_bench_skin.h"
#include "bench/support/bar_counters.h"
#include "datamodel/client_data_model.h"
#include "datamodel/games_cache.h"
#include "datamodel/login_state.h"
#include "datamodel/tables_cache.h"
#include "gui/poker_dialogs_holder.h"
#include "history/table_replay_dialog_impl.h"
#include "protocol/gamestate/client_game_state.h"
#include "protocol/records/table_info.h"
#include "scl/window.h"

namespace
{

using zad::base::CStringUtf8;

constexpr std::uint32_t kTable = 160;
constexpr std::uint32_t kGame = 880001;
constexpr std::uint32_t kSeats = 10;
constexpr int kStates = 200;

using historybench::ensureApplication;
using historybench::loadDefaultSkin;

// The hand as the server sent it: ten players, the seats betting in turn, 200 states, the last
// one with the hand over.
void followHand(Poker::cdm::CClientDataModel& model)
{
    Poker::CClientGameState state(kSeats);
    state.tableId = kTable;
    state.gameId = kGame;
    state.gameType = 'H';
    state.tableState = 1;
    state.clientIdx = Poker::CClientGameStateBase::kNoSeat;
    state.dealerIdx = 0;
    for (std::uint32_t seat = 0; seat < kSeats; ++seat)
    {
        Poker::CClientSeat& s = state.seats[seat];
        s.id = 700 + seat;
        s.nk = CStringUtf8(("player" + std::to_string(seat)).c_str());
        s.dn = s.nk;
        s.cash = 100000;
        s.flags = 0x2;
        s.cards.assign({-1, -1});
    }
    for (int i = 0; i < kStates; ++i)
    {
        Poker::CClientSeat& s = state.seats[static_cast<std::size_t>(i) % kSeats];
        s.cash -= 10;
        s.bet += 10;
        state.activeIdx = static_cast<std::uint32_t>(i + 1) % kSeats;
        if (i == kStates - 1)
            state.tableState = 3;
        model.processGameState(state, {});
    }
}

struct Replay
{
    Replay()
    {
        ensureApplication();
        loadDefaultSkin();
        model.loginState().setLoggedIn(true);
        info.m_id = kTable;
        info.m_gameType = 'H';
        info.m_potType = 'U';
        info.m_seats = kSeats;
        info.m_blinds = {10, 20};
        info.m_name = "Bench";
        model.tables().setTablePermanent(info.m_id, info);
        followHand(model);
        window = std::make_unique<Poker::forms::CWidgetTableReplayDialog>(&model, nullptr, info, &holder);
        window->setAutoDelete(false);
        window->createGameData(info, 0, false);
        window->setAnimation(false);
        window->createTopLevel(nullptr);
        QCoreApplication::processEvents();
    }
    ~Replay()
    {
        if (window->formWindow() != nullptr)
            window->formWindow()->destroyWindow();
    }
    Replay(const Replay&) = delete;
    Replay& operator=(const Replay&) = delete;

    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    Poker::gui::CPokerDialogsHolder holder;
    Poker::CTableInfo info;
    std::unique_ptr<Poker::forms::CWidgetTableReplayDialog> window;
};

void BM_PrepareReplayOfATenSeatHandOf200States(benchmark::State& state)
{
    Replay replay;
    if (replay.model.games().stepCount(kGame) < static_cast<std::size_t>(kStates))
    {
        state.SkipWithError("the hand was not followed whole");
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        replay.window->prepareReplay(kGame);
    zad::bench::reportBarUs(state, start, 20000.0);
}
BENCHMARK(BM_PrepareReplayOfATenSeatHandOf200States)->Unit(benchmark::kMillisecond);

// Back and forth across the last state: every iteration is two jumps.
void BM_StateJumpWithItsRedraw(benchmark::State& state)
{
    Replay replay;
    replay.window->prepareReplay(kGame);
    replay.window->moveToState(false);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
    {
        replay.window->moveToState(true);
        replay.window->moveToState(false);
    }
    state.SetItemsProcessed(state.iterations() * 2);
    zad::bench::reportBarUs(state, start, 2 * 5000.0);
}
BENCHMARK(BM_StateJumpWithItsRedraw)->Unit(benchmark::kMicrosecond);

void BM_ButtonStatesAfterAStep(benchmark::State& state)
{
    Replay replay;
    replay.window->prepareReplay(kGame);
    replay.window->moveToState(false);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        replay.window->updateCaption();
    zad::bench::reportBarUs(state, start, 1000.0);
}
BENCHMARK(BM_ButtonStatesAfterAStep)->Unit(benchmark::kMicrosecond);

// The walk the previous-state button needs once per hand, over all 200 states.
void BM_FirstFinishedStateWalkOverTheHand(benchmark::State& state)
{
    ensureApplication();
    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    Poker::CTableInfo info;
    info.m_id = kTable;
    info.m_gameType = 'H';
    info.m_seats = kSeats;
    model.tables().setTablePermanent(info.m_id, info);
    followHand(model);
    Poker::cdm::CGamesCache& games = model.games();
    const std::size_t bound = games.stepCount(kGame) * 2 + 2;
    std::size_t walked = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
    {
        Poker::cdm::CGameCursor cursor = games.cursorAtStart(kGame, false);
        cursor.notify = false;
        Poker::cdm::CGameStateStep step;
        walked = 0;
        for (std::size_t i = 0; i < bound && games.nextStep(cursor, step, true); ++i)
        {
            ++walked;
            if (step.event.m_type == Poker::cdm::CGamesCache::kEndData)
                break;
        }
        benchmark::DoNotOptimize(cursor);
    }
    state.counters["steps"] = static_cast<double>(walked);
    zad::bench::reportBarUs(state, start, 1000.0);
}
BENCHMARK(BM_FirstFinishedStateWalkOverTheHand)->Unit(benchmark::kMicrosecond);

}  // namespace
