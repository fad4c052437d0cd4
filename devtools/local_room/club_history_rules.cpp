/*
 * Adds refusals to a room for detail requests on club tables and tournaments in which the asking
 * player has no results, then installs the script's own answers for that history. The refusal test
 * queries the same archive the script exposes, so both draw on one source.
 */
#include "devtools/local_room/club_history_rules.h"

#include <string>

#include "base/string_utf8.h"
#include "devtools/local_room/refusal_text.h"
#include "devtools/local_room/room_log.h"
#include "protocol/core/message.h"
#include "tests/support/game_room.h"
#include "tests/support/hand_archive.h"
#include "tests/support/room_script.h"

namespace zad::localroom
{

namespace
{

// Reads a decimal id and returns 0 for anything unusable, which the callers treat as an unknown
// id. Digits only and at most ten of them means std::stoull cannot throw; 4294967295 is accepted
// while 4294967296 gives 0.
std::uint32_t idOf(const zad::test::RoomMessage& request, const char* name)
{
    const std::string text = request.field(name);
    if (text.empty() || text.size() > 10 || text.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    const unsigned long long value = std::stoull(text);
    return value > 0xFFFFFFFFull ? 0 : static_cast<std::uint32_t>(value);
}

}  // namespace

void installClubOwnerHistory(zad::test::GameRoom& room, zad::test::RoomScript& script,
                             std::function<std::uint32_t(std::size_t connection)> playerOf,
                             std::uint32_t sitAndGoId)
{
    using zad::test::RoomMessage;
    using zad::test::RoomRule;
    // The rules keep this pointer after the function returns, so the script's archive must outlive
    // the room's rules.
    const zad::test::HandArchive* archive = &script.handArchive();
    const auto kindOf = [sitAndGoId](std::uint32_t id) -> std::int32_t { return id == sitAndGoId ? 'G' : 'S'; };
    // Details the asking player has no results for: the table or tournament is none of theirs.
    const auto unknown = [archive, playerOf, kindOf](const RoomMessage& r) {
        const std::uint32_t player = playerOf(r.connection);
        const std::string from = r.field("dateFrom");
        const std::string to = r.field("dateTo");
        if (r.typeName == "GetClubOwnerHistoryStep2TableDetails")
        {
            // The id is tested first, so an unreadable one is refused without asking the archive.
            const std::uint32_t id = idOf(r, "tableId");
            return id == 0 || archive->clubTables(player, from, to, id, false).empty();
        }
        const std::uint32_t id = idOf(r, "tournamentId");
        return id == 0 || archive->clubTournaments(player, from, to, id, false, kindOf).empty();
    };
    for (const char* type : {"GetClubOwnerHistoryStep2TableDetails", "GetClubOwnerHistoryStep2TournamentDetails"})
    {
        // Copied into a string that each reply captures by value, as the replies run long after
        // the loop has ended.
        const std::string name = type;
        room.addRule(RoomRule::on(name, unknown).at("lobby").withReply([name](const RoomMessage& request) {
            roomLog("refused " + name + ": no results of the player's there");
            auto result = zad::test::GameRoom::create("Result");
            // Carries the request's id so the client can match the refusal to what it asked.
            result->uintHolder("srcMsgId").setValue(request.id);
            result->valueHolder<int>("resultCode").setValue(1);
            result->valueHolder<int>("resultCodeExt").setValue(-1);
            result->valueHolder<zad::base::CStringUtf8>("text").setValue(
                zad::base::CStringUtf8(refusalSentence("no such table or tournament").c_str()));
            return result;
        }));
    }
    // playerOf may be moved only here: the refusal test above captured its own copy.
    script.installClubOwnerHistory(std::move(playerOf), kindOf);
}

}  // namespace zad::localroom
