/*
 * Builds the "TableState" message from plain seat rows, so that callers need not handle the
 * protocol's records. One helper fills both the seats and the wait list, and the caller's order is
 * kept in each.
 */
#include "devtools/local_room/table_state_reply.h"

#include "protocol/core/message.h"
#include "protocol/core/serializer.h"
#include "protocol/core/vec_holder.h"
#include "protocol/records/table_player_info.h"
#include "tests/support/game_room.h"

namespace zad::localroom
{

std::unique_ptr<Poker::CMessage> makeTableStateReply(std::uint32_t requestId, std::uint32_t tableId,
                                                     const std::vector<SeatedRow>& rows,
                                                     const std::vector<SeatedRow>& waiting)
{
    using Rows = Poker::CVecHolder<Poker::CTablePlayerInfo, Poker::CSerializer<Poker::ISerializable>>;
    auto message = zad::test::GameRoom::create("TableState");
    message->uintHolder("srcMsgId").setValue(requestId);
    message->uintHolder("tableId").setValue(tableId);
    // Appends one protocol record per row to the named list; an empty vector leaves the list
    // without additions.
    const auto fill = [&message](const char* list, const std::vector<SeatedRow>& from)
    {
        // Must be a reference, since a copy would leave the message unfilled. It hides the
        // function's parameter of the same name.
        auto& rows = message->holderAs<Rows>(list);
        for (const SeatedRow& each : from)
        {
            Poker::CTablePlayerInfo row;
            row.m_playerId = each.playerId;
            row.m_playerNick = each.nick.c_str();
            // The room has no separate display name here, so the nick fills both fields.
            row.m_displayName = each.nick.c_str();
            row.m_cash = each.cash;
            row.m_entryCnt = 1;
            row.m_seatIdx = each.seat;
            rows.append(row);
        }
    };
    fill("seats", rows);
    fill("waitList", waiting);
    zad::test::GameRoom::setField(*message, "isRealTable", "1");
    return message;
}

}  // namespace zad::localroom
