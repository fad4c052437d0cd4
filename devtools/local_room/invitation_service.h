#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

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

private:
    std::unique_ptr<zad::test::HttpServer> m_server;
};

// The lobby's answer to the player search (GetPlayerTablesByNick): a player the room knows by
// that login name (`playerByName`, 0 for none) is found, sitting at no table; anyone else is not
// found (player id 0).
void installPlayerSearch(zad::test::GameRoom& room, std::function<std::uint32_t(const std::string& nick)> playerByName);

}  // namespace zad::localroom
