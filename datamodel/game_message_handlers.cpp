// The handlers of the messages that fill game records: game states, replays, hand lists and the
// seats shown for a replay.

#include "datamodel/client_data_model.h"
#include "datamodel/message_handlers.h"
#include "protocol/core/message.h"
#include "protocol/core/self_holder.h"
#include "protocol/core/simple_vector_field_descriptor.h"
#include "protocol/core/vector_field_descriptor.h"
#include "protocol/gamestate/game_replay_info.h"
#include "protocol/records/hand_history_rec.h"

namespace Poker::cdm::handlers
{

namespace
{

constexpr std::uint32_t kRummyGameStateType = 611;

}  // namespace

void onGameState(CClientDataModel& model, CServerCB&, const CMessage& message)
{
    const auto& events = message.holderAs<CVectorFieldDescriptor<CAnimationEvent>::Holder>("events").values();
    if (message.type() == kRummyGameStateType)
        model.processGameState(message.holderAs<CSelfHolder<CRummyClientGameState>>("gameState").value(), events);
    else
        model.processGameState(message.holderAs<CSelfHolder<CClientGameState>>("gameState").value(), events);
}

void onGameReplay(CClientDataModel& model, CServerCB&, const CMessage& message)
{
    const CGameReplayInfo& replay = message.holderAs<CSelfHolder<CGameReplayInfo>>("replay").value();
    model.games().applyGameReplay(replay.m_gameId, replay);
}

void onHandsHistory(CClientDataModel& model, CServerCB&, const CMessage& message)
{
    for (const CHandHistoryRec& rec : message.holderAs<CVectorFieldDescriptor<CHandHistoryRec>::Holder>("recs").values())
        model.games().applyHandHistory(rec);
}

void onClientSeatsForReplay(CClientDataModel& model, CServerCB&, const CMessage& message)
{
    const std::uint32_t gameId = message.uintHolder("gameId").value();
    using SeatList = CSimpleVectorFieldDescriptor<CClientSeat, CSerializerAsNonObject>::Holder;
    model.games().setReplaySeats(gameId, message.holderAs<SeatList>("seats").values());
    // The seats usually come once the hand is over: show the mucked cards now.
    model.games().revealMuckedCards(gameId);
}

}  // namespace Poker::cdm::handlers
