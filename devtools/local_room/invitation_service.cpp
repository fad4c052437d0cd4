#include "devtools/local_room/invitation_service.h"

#include <memory>
#include <utility>
#include <vector>

#include "devtools/local_room/room_log.h"
#include "protocol/core/message.h"
#include "tests/support/game_room.h"
#include "tests/support/http_server.h"

namespace zad::localroom
{

namespace
{
const char* const kPath = "/tournament-invitation";
}  // namespace

CInvitationService::CInvitationService(const std::string& serverPem)
{
    m_server = std::make_unique<zad::test::HttpServer>(zad::test::HttpAnswer::respond(404, ""),
                                                       zad::test::HttpTls{serverPem});
    m_server->routeHandler(kPath, [](const zad::test::HttpRequest& request) {
        if (request.method != "POST" || request.path() != kPath)
            return zad::test::HttpAnswer::respond(404, "");
        roomLog("tournament invitation of player " + request.part("PlayerID").body + " to tournament " +
                request.part("TournamentID").body + " (" + request.part("TournamentName").body + ")");
        return zad::test::HttpAnswer::respond(200, "OK:0:SUCCESS", {{"Content-Type", "text/plain"}});
    });
}

CInvitationService::~CInvitationService() = default;

std::string CInvitationService::url() const
{
    return m_server->url(kPath);
}

std::size_t CInvitationService::invitations() const
{
    return m_server->requests(kPath).size();
}

void installPlayerSearch(zad::test::GameRoom& room, std::function<std::uint32_t(const std::string& nick)> playerByName)
{
    room.addRule(zad::test::RoomRule::on("GetPlayerTablesByNick")
                     .withReplies([playerByName = std::move(playerByName)](const zad::test::RoomMessage& request) {
                         const std::string nick = request.field("nick");
                         const std::uint32_t player = playerByName(nick);
                         auto reply = zad::test::GameRoom::create("PlayerTables");
                         reply->uintHolder("srcMsgId").setValue(request.id);
                         reply->uintHolder("playerId").setValue(player);
                         roomLog("player search for \"" + nick + "\": " +
                                 (player != 0 ? "player " + std::to_string(player) : std::string("not found")));
                         std::vector<std::unique_ptr<Poker::CMessage>> out;
                         out.push_back(std::move(reply));
                         return out;
                     }));
}

}  // namespace zad::localroom
