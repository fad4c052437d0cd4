#pragma once

#include <cstdint>

namespace zad::base
{
class CCriticalSection;
}
namespace zad::base::logging
{
class CLogger;
}

namespace Poker::cdm
{

// The data model's log categories, created before main so that the first logging configuration
// binds them.
zad::base::logging::CLogger& cdmLogger();                  // "CDM": the model and its worker loop
zad::base::logging::CLogger& requestsLogger();             // "ClientDM.Requests"
zad::base::logging::CLogger& serverCBLogger();             // "CDM.ServerCB"
zad::base::logging::CLogger& tablesLogger();               // "CDM.Tables"
zad::base::logging::CLogger& gameServersLogger();          // "CDM.GameServers"
zad::base::logging::CLogger& connectionIndicatorLogger();  // "CDM.ConnectionIndicator"
zad::base::logging::CLogger& gamesLogger();                // "CDM.CGames"
zad::base::logging::CLogger& handlersLogger();             // "CDM.Handlers"
zad::base::logging::CLogger& dispatcherLogger();           // "ClientDM.Dispatcher"
zad::base::logging::CLogger& handHistoryLogger();          // "HHW"
zad::base::logging::CLogger& connectionLogger();           // "CDM.Connection"
zad::base::logging::CLogger& sslAgentLogger();             // "Zad.ClientSSLAgent"

// The message types whose round trip the connection indicator times: Chat, ClientVersion,
// SitDown, Play, GetTablesList, GetGameServer, GetLobbyState, GetTournamentsList, PlayerCommand,
// ClientPing, PlayEx.
bool isTimedMessageType(std::uint32_t type) noexcept;

// The country code the lobby and tournament windows pass for the flag of a player without one.
constexpr char kPlaceholderCountryCode[] = "??";

// Taken by connections while they copy the referrer list of their server.
zad::base::CCriticalSection& connectionReferrerLock();

}  // namespace Poker::cdm
