// The handlers of the messages that fill game records: game states, replays, hand lists and the
// seats shown for a replay.

#include "datamodel/client_data_model.h"
#include "datamodel/message_handlers.h"
#include "datamodel/notification.h"
#include "datamodel/notification_types.h"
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

// The table a hand-history row names, as far as the row tells it.
CTableInfo historyTableInfo(const CHandHistoryRec& rec)
{
    CTableInfo info;
    info.m_id = rec.m_tableId;
    info.m_name = rec.m_tableName;
    info.m_tour = rec.m_tournamentId;
    info.m_gameType = rec.m_gameType;
    info.m_potType = rec.m_potType;
    info.m_moneyType = rec.m_moneyType;
    info.m_blinds = rec.m_blinds;
    info.m_flags = rec.m_tableFlags;
    return info;
}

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
    // The table goes into the cache first (kept out of the lobby's lists when the lobby does not
    // have it), so that the replay of a table the lobby dropped still finds its description.
    model.tables().addHistoryGame(replay.m_gameId, replay.m_tableInfo);
    model.games().applyGameReplay(replay.m_gameId, replay);
    // An answer without snapshots opens nothing.
    if (replay.m_gameId == 0 || replay.m_snapshots.empty())
        return;
    auto note = std::make_unique<CNotification>(NTGameReplay, replay.m_gameId);
    note->setTag(zad::base::CStringUtf8::fromUInt32(replay.m_tableInfo.m_id));
    model.notifications().push(std::move(note));
}

void onHandsHistory(CClientDataModel& model, CServerCB&, const CMessage& message)
{
    for (const CHandHistoryRec& rec : message.holderAs<CVectorFieldDescriptor<CHandHistoryRec>::Holder>("recs").values())
    {
        // A row names its table without the seat count: only a table the cache already
        // describes takes the game, so that no description with a guessed seat count stands in
        // for the one a replay brings.
        if (rec.m_gameId != 0 && rec.m_tableId != 0 && model.tables().getTablePermanent(rec.m_tableId).m_id == rec.m_tableId)
            model.tables().addHistoryGame(rec.m_gameId, historyTableInfo(rec));
        model.games().applyHandHistory(rec);
    }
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
