#pragma once

// Helpers of the game-record tests: states and events built by hand, the game states of a hand
// fixture, and a data model whose notifications the test takes.

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "protocol/core/in_stream.h"
#include "protocol/core/message.h"
#include "protocol/core/out_stream.h"
#include "protocol/core/self_holder.h"
#include "protocol/core/vector_field_descriptor.h"
#include "protocol/gamestate/client_game_state.h"
#include "protocol/gamestate/rummy_client_game_state.h"
#include "protocol/records/animation_event.h"
#include "tests/support/hand_builder.h"

namespace gamestest
{

using Poker::CAnimationEvent;
using Poker::CClientGameState;
using Poker::CClientGameStateBase;
using Poker::CRummyClientGameState;

inline CAnimationEvent ev(std::int32_t type, std::uint32_t seat, std::int32_t action = 0, std::int64_t funds = 0,
                          const char* highU = "")
{
    CAnimationEvent e(type);
    e.m_seatIdx = seat;
    e.m_action = action;
    e.m_funds = funds;
    e.m_highCMnemoU = highU;
    return e;
}

// A poker state of game gameId at table tableId: six seats, players 11, 12 and 13 at seats 0, 1
// and 2 with 1,000 each, in the hand, table state 1.
template <class State = CClientGameState>
State table(std::uint32_t gameId, std::uint32_t tableId = 77)
{
    State state(6);
    state.gameType = 'H';
    state.gameId = gameId;
    state.tableId = tableId;
    state.tableState = 1;
    const char* nicks[] = {"ann", "bob", "cid"};
    for (std::uint32_t i = 0; i < 3; ++i)
    {
        Poker::CClientSeat& seat = state.seats[i];
        seat.id = 11 + i;
        seat.nk = nicks[i];
        seat.cash = 1000;
        // Sent in full, as in the first state a client gets.
        seat.flags = Poker::CBaseSeat::kInHand | Poker::CBaseSeat::kChanged;
    }
    return state;
}

struct GameStateMessage
{
    std::shared_ptr<CClientGameStateBase> state;
    std::vector<CAnimationEvent> events;
};

// The state as the client reads it from the wire: seats sent as unchanged become placeholders.
template <class State>
std::shared_ptr<CClientGameStateBase> throughWire(const State& sent)
{
    std::stringstream bytes;
    Poker::COutStream out(bytes, 248);
    sent.write(out);
    auto received = std::make_shared<State>();
    Poker::CInStream in(bytes, 248);
    received->read(in);
    return received;
}

// The GameState and RummyGameState messages of a hand, in order, as the client reads them.
inline std::vector<GameStateMessage> gameStates(const zad::test::Hand& hand)
{
    std::vector<GameStateMessage> out;
    for (const auto& message : hand.messages)
    {
        const std::string type(message->descriptor().name().c_str());
        GameStateMessage item;
        if (type == "GameState")
            item.state = throughWire(message->holderAs<Poker::CSelfHolder<CClientGameState>>("gameState").value());
        else if (type == "RummyGameState")
            item.state = throughWire(message->holderAs<Poker::CSelfHolder<CRummyClientGameState>>("gameState").value());
        else
            continue;
        item.events = message->holderAs<Poker::CVectorFieldDescriptor<CAnimationEvent>::Holder>("events").values();
        out.push_back(std::move(item));
    }
    return out;
}

// Everything queued on the model so far, taken out.
inline std::vector<std::unique_ptr<Poker::cdm::CNotification>> takeAll(Poker::cdm::CClientDataModel& model)
{
    std::vector<std::unique_ptr<Poker::cdm::CNotification>> out;
    while (auto notification = model.notifications().take())
        out.push_back(std::move(notification));
    return out;
}

inline std::vector<int> typesOf(const std::vector<std::unique_ptr<Poker::cdm::CNotification>>& notifications)
{
    std::vector<int> types;
    for (const auto& n : notifications)
        types.push_back(n->type());
    return types;
}

inline std::unique_ptr<Poker::cdm::CClientDataModel> makeModel()
{
    return std::make_unique<Poker::cdm::CClientDataModel>(zad::base::CStringUtf8(), zad::base::CStringUtf8());
}

}  // namespace gamestest
