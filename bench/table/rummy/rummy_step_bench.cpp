// One game-state step of a six-seat pool rummy table in the rummy window: the step read into the
// drawing data (the client's thirteen cards kept in their groups and drawn), the state's table
// messages, and the table controls with the sort, group and add-here buttons. The steps alternate
// between the client's turn to draw and to discard, so that the hand changes every time. The
// window is the Widgets rummy window over the shipped default skin (built into the tree's
// "content"), offscreen. Bar: 1 ms per step in a release build.
// Counters: "us" per step, the "bar" and "meets_bar" (1 or 0), and "first_two_ms", the window's
// first two steps, which are not counted in "us".
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include <QCoreApplication>

#include "bench/table/poker/bench_poker_window.h"
#include "protocol/gamestate/rummy_client_game_state.h"
#include "protocol/records/cards_set.h"
#include "table/gamedata/game_data_helper_rummy.h"
#include "table/graphics/table_graphics_data_rummy.h"
#include "table/rummy/table_dialog_rummy_impl.h"

namespace
{

constexpr std::uint32_t kTable = 160;
constexpr std::uint32_t kSeats = 6;
constexpr double kBarMicros = 1000.0;

// The table at the client's turn: drawing (13 cards, draw offered) or discarding (14 cards).
std::shared_ptr<Poker::CRummyClientGameState> turnState(bool drawn)
{
    auto state = std::make_shared<Poker::CRummyClientGameState>(kSeats);
    state->tableId = kTable;
    state->gameId = 7;
    state->gameType = 'W';
    state->tableState = 1;
    state->rummyState = 2;
    state->clientIdx = 0;
    state->activeIdx = 0;
    state->wildJoker = 20;
    state->openDeck.push_back({33, 3});
    state->available = drawn ? std::set<std::int32_t>{31, 32, 35} : std::set<std::int32_t>{32, 33, 34};
    for (std::uint32_t seat = 0; seat < kSeats; ++seat)
    {
        Poker::CClientSeat& record = state->seats[seat];
        record.id = 40 + seat;
        record.nk = zad::base::CStringUtf8("player");
        record.flags = Poker::CBaseSeat::kInHand;
        record.cash = 1000;
        record.cards = Poker::CCardsSet(std::vector<std::int32_t>(13, -1));
    }
    std::vector<std::int32_t> hand{0, 4, 8, 13, 17, 21, 26, 30, 34, 39, 43, 47, 52};
    if (drawn)
        hand.push_back(49);
    state->seats[0].cards = Poker::CCardsSet(hand);
    return state;
}

void BM_RummyStepOfSixSeats(benchmark::State& state)
{
    benchpoker::CBenchPokerTable<Poker::forms::CWidgetTableDialogRummy> table("bench_table_rummy_step", kTable, kSeats);
    Poker::forms::CWidgetTableDialogRummy* window = table.window.get();
    const std::shared_ptr<Poker::CRummyClientGameState> steps[2] = {turnState(false), turnState(true)};
    window->gameData()->setGameState(steps[0]);
    window->parseGraphicData(true);
    // The player's groups, which every step keeps.
    Poker::gui::CTableGraphicsDataRummy* hand = window->rummyGraphicsData();
    if (hand == nullptr || hand->clientCards.size() != 13)
    {
        state.SkipWithError("the window did not take the client's hand");
        return;
    }
    for (std::int32_t i = 0; i < 4; ++i)
        hand->selectCard(i);
    hand->groupSelectedCards();
    std::size_t step = 0;
    // The window's first steps after it opened (fonts, pictures and layouts met for the first time,
    // the program's own symbols bound) belong to the window's opening, which its own benchmark
    // times: a step is timed once each of the two states was drawn.
    const auto opened = std::chrono::steady_clock::now();
    for (int warm = 0; warm < 2; ++warm)
    {
        window->gameData()->setGameState(steps[++step % 2]);
        window->parseGraphicData(true);
        window->onGameStateChanged(true, false);
        window->updateTableControls();
    }
    const auto start = std::chrono::steady_clock::now();
    const double firstMillis = std::chrono::duration<double, std::milli>(start - opened).count();
    for (auto _ : state)
    {
        window->gameData()->setGameState(steps[++step % 2]);
        window->parseGraphicData(true);
        window->onGameStateChanged(true, false);
        window->updateTableControls();
    }
    const double micros =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() /
        static_cast<double>(state.iterations() > 0 ? state.iterations() : 1);
    state.counters["us"] = micros;
    state.counters["first_two_ms"] = firstMillis;
    state.counters["bar"] = kBarMicros;
    state.counters["meets_bar"] = micros <= kBarMicros ? 1.0 : 0.0;
    if (hand->groupCount() < 2)
        state.SkipWithError("the steps lost the player's groups");
}
BENCHMARK(BM_RummyStepOfSixSeats)->Unit(benchmark::kMicrosecond);

}  // namespace
