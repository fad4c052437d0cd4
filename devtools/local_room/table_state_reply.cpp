#include "devtools/local_room/table_state_reply.h"

#include "protocol/core/message.h"
#include "protocol/core/serializer.h"
#include "protocol/core/vec_holder.h"
#include "protocol/records/table_player_info.h"
#include "tests/support/game_room.h"

namespace zad::localroom
{

std::unique_ptr<Poker::CMessage> makeTableStateReply(std::uint32_t requestId, std::uint32_t tableId,
                                                     const std::vector<SeatedRow>& rows)
{
    auto message = zad::test::GameRoom::create("TableState");
    message->uintHolder("srcMsgId").setValue(requestId);
    message->uintHolder("tableId").setValue(tableId);
    auto& seats =
        message->holderAs<Poker::CVecHolder<Poker::CTablePlayerInfo, Poker::CSerializer<Poker::ISerializable>>>("seats");
    for (const SeatedRow& each : rows)
    {
        Poker::CTablePlayerInfo row;
        row.m_playerId = each.playerId;
        row.m_playerNick = each.nick.c_str();
        row.m_displayName = each.nick.c_str();
        row.m_cash = each.cash;
        row.m_entryCnt = 1;
        row.m_seatIdx = each.seat;
        seats.append(row);
    }
    zad::test::GameRoom::setField(*message, "isRealTable", "1");
    return message;
}

}  // namespace zad::localroom
