#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "protocol/gamestate/client_game_state.h"
#include "protocol/gamestate/rummy_client_game_state.h"
#include "protocol/records/animation_event.h"
#include "protocol/records/cards_set.h"

// The owner plays every game-state message out event by event on clones before the table window
// draws it: a whole hand of 30 events on a full 9-seat table must stay under 1 ms. The rummy
// window values the player's groups on every card move: a 13-card hand under 5 us.
namespace
{

Poker::CAnimationEvent event(std::int32_t type, std::uint32_t seat, std::int32_t action = 0, std::int64_t funds = 0)
{
    Poker::CAnimationEvent e(type);
    e.m_seatIdx = seat;
    e.m_action = action;
    e.m_funds = funds;
    return e;
}

struct CHand
{
    Poker::CClientGameState from{9};
    Poker::CClientGameState target{9};
    std::vector<Poker::CAnimationEvent> events;
};

CHand nineSeatHand()
{
    CHand hand;
    for (std::size_t i = 0; i < 9; ++i)
    {
        Poker::CClientSeat& seat = hand.from.seats[i];
        seat.id = static_cast<std::uint32_t>(1000 + i);
        seat.nk = "player";
        seat.cash = 100000;
        seat.flags = Poker::CBaseSeat::kChanged | Poker::CBaseSeat::kInHand;
    }
    hand.from.gameType = 'H';
    hand.from.secPerMove = 15;
    hand.from.secRemains = 15;
    hand.target = hand.from;
    for (std::size_t i = 0; i < 9; ++i)
        hand.target.seats[i].cards.assign({static_cast<std::int32_t>(2 * i), static_cast<std::int32_t>(2 * i + 1)});
    hand.target.desk.setBoards({40, 41, 42, 43, 44}, {});

    std::vector<Poker::CAnimationEvent>& e = hand.events;
    e.push_back(event(5, 0));  // dealer
    for (int round = 0; round < 2; ++round)
    {
        for (std::uint32_t seat = 0; seat < 9; ++seat)
            e.push_back(event(1, seat));
    }
    e.push_back(event(4, 1, 0, 50));  // blinds
    e.push_back(event(4, 2, 0, 100));
    e.push_back(event(6, 3));
    e.push_back(event(4, 3, 0, 100));
    e.push_back(event(9, 3, 3));
    e.push_back(event(3, 255));  // bets to pot
    for (int card = 0; card < 3; ++card)
        e.push_back(event(2, 255));
    e.push_back(event(7, 3, 0, 250));  // pot to player
    e.push_back(event(12, 3, 0, 250));
    return hand;  // 30 events
}

void BM_PlayNineSeatHand(benchmark::State& state)
{
    const CHand hand = nineSeatHand();
    for (auto _ : state)
    {
        std::unique_ptr<Poker::CClientGameStateBase> current = hand.from.clone();
        for (const Poker::CAnimationEvent& e : hand.events)
        {
            std::unique_ptr<Poker::CClientGameStateBase> during = current->clone();
            during->beginEvent(e, hand.target, false);
            std::unique_ptr<Poker::CClientGameStateBase> after = during->clone();
            after->finishEvent(e, hand.target, false);
            current = std::move(after);
        }
        benchmark::DoNotOptimize(current.get());
    }
    state.counters["events"] = static_cast<double>(hand.events.size());
}
BENCHMARK(BM_PlayNineSeatHand)->Unit(benchmark::kMicrosecond);

void BM_RummyHandPoints(benchmark::State& state)
{
    // 5h 6h 7h | 9c 9d 9s | Ks Joker Qs | 2d 8c 3h Ad: a pure run, a set, a run with a joker
    // and four loose cards.
    Poker::CCardsSet hand(std::vector<std::int32_t>{14, 18, 22, 28, 29, 31, 47, 52, 43, 1, 24, 6, 49});
    hand.addPart(3);
    hand.addPart(3);
    hand.addPart(3);
    hand.addPart(4);
    for (auto _ : state)
        benchmark::DoNotOptimize(Poker::CRummyClientGameState::handPoints(hand, 20));
}
BENCHMARK(BM_RummyHandPoints);

}  // namespace
