/*
 * Runs the small https server that takes tournament invitations, and adds the lobby rule that
 * answers a player search. The service keeps no list of its own: the handler logs and answers each
 * invitation, while the counting and listing methods read back the requests the server has
 * recorded. The player search is separate from it and shares only the log; its rule asks the
 * caller's `find` and turns the result into one reply.
 */
#include "devtools/local_room/invitation_service.h"

#include <memory>
#include <utility>
#include <vector>

#include "devtools/local_room/room_log.h"
#include "protocol/core/message.h"
#include "protocol/core/serializer.h"
#include "protocol/core/vec_holder.h"
#include "tests/support/game_room.h"
#include "tests/support/http_server.h"

namespace zad::localroom
{

namespace
{
// Shared by the route, the address given out and the lookups of recorded requests, which have to
// agree.
const char* const kPath = "/tournament-invitation";
}  // namespace

CInvitationService::CInvitationService(const std::string& serverPem)
{
    // The 404 is the server's answer where no route applies.
    m_server = std::make_unique<zad::test::HttpServer>(zad::test::HttpAnswer::respond(404, ""),
                                                       zad::test::HttpTls{serverPem});
    m_server->routeHandler(kPath, [](const zad::test::HttpRequest& request) {
        // The path is compared again here, so the handler answers the exact path and POST only.
        if (request.method != "POST" || request.path() != kPath)
            return zad::test::HttpAnswer::respond(404, "");
        roomLog("tournament invitation of player " + request.part("PlayerID").body + " to tournament " +
                request.part("TournamentID").body + " (" + request.part("TournamentName").body + ")");
        return zad::test::HttpAnswer::respond(200, "OK:0:SUCCESS", {{"Content-Type", "text/plain"}});
    });
}

// Defined here, where HttpServer is a complete type; the header only declares it, and
// std::unique_ptr needs the full type to delete it.
CInvitationService::~CInvitationService() = default;

std::string CInvitationService::url() const
{
    return m_server->url(kPath);
}

std::size_t CInvitationService::invitations() const
{
    return m_server->requests(kPath).size();
}

std::vector<std::string> CInvitationService::invited() const
{
    std::vector<std::string> taken;
    // Other methods on this path got a 404 from the handler, so they are not listed as
    // invitations.
    for (const zad::test::HttpRequest& request : m_server->requests(kPath))
        if (request.method == "POST")
            taken.push_back("player " + request.part("PlayerID").body + " to tournament " +
                            request.part("TournamentID").body);
    return taken;
}

void installPlayerSearch(zad::test::GameRoom& room, std::function<FoundPlayer(const std::string& nick)> find)
{
    // `find` is moved into the rule and runs at each search, long after this function has
    // returned; whatever it refers to has to live as long as the rule.
    room.addRule(zad::test::RoomRule::on("GetPlayerTablesByNick")
                     .withReplies([find = std::move(find)](const zad::test::RoomMessage& request) {
                         const std::string nick = request.field("nick");
                         const FoundPlayer found = find(nick);
                         auto reply = zad::test::GameRoom::create("PlayerTables");
                         // Carries the request's id back, tying the answer to its search.
                         reply->uintHolder("srcMsgId").setValue(request.id);
                         reply->uintHolder("playerId").setValue(found.playerId);
                         using TableList = Poker::CVecHolder<Poker::CTableInfo, Poker::CSerializer<Poker::ISerializable>>;
                         auto& tables = reply->holderAs<TableList>("tables");
                         std::vector<std::string> entries;
                         // Both lists grow in the same loop so that they stay equally long: two
                         // tables give two "0" entries, and a player not found gives two empty
                         // lists.
                         for (const Poker::CTableInfo& table : found.tables)
                         {
                             tables.append(table);
                             entries.emplace_back("0");
                         }
                         zad::test::GameRoom::setList(*reply, "playerEntryIdxs", entries);
                         roomLog("player search for \"" + nick + "\": " +
                                 (found.playerId != 0 ? "player " + std::to_string(found.playerId) + " at " +
                                                            std::to_string(found.tables.size()) + " tables"
                                                      : std::string("not found")));
                         // Messages are held by std::unique_ptr and cannot be copied, so the reply
                         // is moved into the list instead of being given in braces.
                         std::vector<std::unique_ptr<Poker::CMessage>> out;
                         out.push_back(std::move(reply));
                         return out;
                     }));
}

}  // namespace zad::localroom
