#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "protocol/records/table_info.h"

namespace zad::test
{
class GameRoom;
class HttpServer;
}  // namespace zad::test

namespace zad::localroom
{

// The room's tournament invitation service: an https server of its own (the room's certificate,
// issued by the build's authority) whose "/tournament-invitation" takes the client's multipart
// invitation and answers "OK:0:SUCCESS". Each invitation is one line of the room's log (who, to
// which tournament; never the session's "auth"). The mini-config names it "TournamentInvitationURL".
class CInvitationService
{
public:
    // `serverPem`: the certificate followed by its key; throws std::runtime_error when it does
    // not load.
    explicit CInvitationService(const std::string& serverPem);
    ~CInvitationService();
    CInvitationService(const CInvitationService&) = delete;
    CInvitationService& operator=(const CInvitationService&) = delete;

    // The address the mini-config gives the client.
    std::string url() const;
    // How many invitations were taken.
    std::size_t invitations() const;
    // The invitations taken, in order: "player <id> to tournament <id>".
    std::vector<std::string> invited() const;

private:
    std::unique_ptr<zad::test::HttpServer> m_server;
};

// A player the player search found: the id (0: nobody of that name) and the tables the player
// sits at, as the lobby lists them.
struct FoundPlayer
{
    std::uint32_t playerId = 0;
    std::vector<Poker::CTableInfo> tables;
};

// The lobby's answer to the player search (GetPlayerTablesByNick): the player `find` knows by
// that name with the tables it sits at (each with entry index 0, as cash tables have no
// entries), or nobody (player id 0, no tables).
void installPlayerSearch(zad::test::GameRoom& room, std::function<FoundPlayer(const std::string& nick)> find);

}  // namespace zad::localroom
