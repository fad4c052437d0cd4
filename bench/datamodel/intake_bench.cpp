// Every received message is copied into a notification and queued before its handler runs, so
// intake costs the worker thread once per message. Bar: a GameState of a full ten-seat hand with
// a dozen animation events cloned, wrapped and queued in tens of microseconds at most.
#include <cstdint>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "protocol/core/message.h"
#include "protocol/core/message_factory.h"
#include "protocol/core/self_holder.h"
#include "protocol/core/vec_holder.h"
#include "protocol/gamestate/client_game_state.h"
#include "protocol/records/animation_event.h"

namespace
{

constexpr std::uint32_t kGameStateType = 22;

std::unique_ptr<Poker::CMessage> gameStateMessage()
{
    auto message = Poker::CMessageFactory::instance().createMessage(nullptr, kGameStateType);
    Poker::CClientGameState& state = message->holderAs<Poker::CSelfHolder<Poker::CClientGameState>>("gameState").value();
    state = Poker::CClientGameState(10);
    for (std::uint32_t i = 0; i < 10; ++i)
    {
        Poker::CClientSeat& seat = state.seats[i];
        seat.id = 100000 + i;
        seat.flags = Poker::CBaseSeat::kChanged | Poker::CBaseSeat::kInHand;
        seat.cash = 1234567 + i;
        seat.bet = 2000;
        seat.cards.assign({static_cast<std::int32_t>(i), static_cast<std::int32_t>(i + 20)});
        seat.nk = "player_nick_long";
        seat.dn = "Display Name";
    }
    state.desk.addBoardCard(51);
    state.desk.addBoardCard(45);
    state.desk.addBoardCard(22);
    state.desk.addFundsToPot(50000);
    auto& events =
        message->holderAs<Poker::CVecHolder<Poker::CAnimationEvent, Poker::CSerializer<Poker::ISerializable>>>("events");
    for (std::uint32_t i = 0; i < 12; ++i)
    {
        Poker::CAnimationEvent event(3);
        event.m_seatIdx = i % 10;
        event.m_funds = 2000;
        events.append(event);
    }
    return message;
}

void BM_CloneGameState(benchmark::State& state)
{
    const auto message = gameStateMessage();
    for (auto _ : state)
    {
        auto copy = message->clone();
        benchmark::DoNotOptimize(copy.get());
    }
}
BENCHMARK(BM_CloneGameState);

// Announce (clone, notification, push) and take it out again, as the pump does.
void BM_AnnounceGameState(benchmark::State& state)
{
    const auto message = gameStateMessage();
    Poker::cdm::CClientDataModel model{zad::base::CStringUtf8(), zad::base::CStringUtf8()};
    const std::vector<std::uint32_t> gameTypes = {'H', 'O'};
    for (auto _ : state)
    {
        model.announceReceived(17, "game", gameTypes, *message);
        auto notification = model.notifications().take();
        benchmark::DoNotOptimize(notification.get());
    }
}
BENCHMARK(BM_AnnounceGameState);

}  // namespace
