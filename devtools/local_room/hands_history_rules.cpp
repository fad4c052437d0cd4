#include "devtools/local_room/hands_history_rules.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "protocol/core/message.h"
#include "tests/support/game_room.h"
#include "tests/support/hand_archive.h"

namespace zad::localroom
{

namespace
{

// A number field of the request; a missing or unreadable one reads 0.
std::uint32_t uintOf(const zad::test::RoomMessage& request, const char* name)
{
    const std::string text = request.field(name);
    if (text.empty() || text.size() > 10 || text.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    const unsigned long long value = std::stoull(text);
    return value > 0xFFFFFFFFull ? 0 : static_cast<std::uint32_t>(value);
}

}  // namespace

void installPlayerHandsHistory(zad::test::GameRoom& room, const zad::test::HandArchive& archive,
                               std::function<std::uint32_t(std::size_t connection)> playerOf,
                               std::uint32_t sitAndGoId)
{
    using zad::test::RoomMessage;
    using zad::test::RoomRule;
    const zad::test::HandArchive* kept = &archive;
    room.addRule(RoomRule::on("GetHandsHistory", [](const RoomMessage& request) { return uintOf(request, "tableId") == 0; })
                     .at("lobby")
                     .withReply([kept, playerOf](const RoomMessage& request) {
                         return kept->playerHandsHistory(request.id, playerOf(request.connection),
                                                         uintOf(request, "tournamentId"), request.field("dateFrom"),
                                                         request.field("dateTo"));
                     }));
    room.addRule(RoomRule::on("HistoryPlayerInTournamentReqest")
                     .at("lobby")
                     .withReply([kept, playerOf, sitAndGoId](const RoomMessage& request) {
                         return kept->playerTournaments(
                             request.id, playerOf(request.connection), request.field("dateFrom"),
                             request.field("dateTo"),
                             [sitAndGoId](std::uint32_t id) { return id == sitAndGoId ? 'G' : 'S'; });
                     }));
}

}  // namespace zad::localroom
