// Request operations of the data model for the lobby's lists, player look-ups, histories and
// reports.

#include <cstdint>
#include <vector>

#include "base/string_utf8.h"
#include "datamodel/client_data_model.h"
#include "datamodel/request_message.h"
#include "datamodel/request_steps.h"

namespace Poker::cdm
{

using zad::base::CStringUtf8;
using namespace requests;

namespace
{

// Used when the configuration has no list interval of its own.
constexpr std::uint32_t kDefaultListIntervalSeconds = 30;

// A request of that type and key pending at the dispatcher for less than the interval.
bool pendingWithin(const CRequestDispatcher& dispatcher, std::uint32_t type, std::int32_t key,
                   const char* field, std::uint32_t intervalSeconds)
{
    // The limit holds back repeats just while an earlier request waits for its answer; once that
    // is completed or timed out, the next call sends at once. With 30 seconds, a repeat after 10
    // is dropped, while one at exactly 30 goes out because the comparison is strict. The key is
    // compared as unsigned, so -1 is looked up as 4294967295.
    double seconds = 0;
    return dispatcher.findPendingRequest(type, static_cast<std::uint32_t>(key), field, seconds) &&
           seconds < static_cast<double>(intervalSeconds);
}

}  // namespace

// No check for a pending twin: each call sends a request with its own id. A refused registration
// raises to the caller here, since the steps do not run inside logged().
void CClientDataModel::requestLobbyState(void* requester)
{
    CRequestMessage request(kGetLobbyState);
    registerAndSend(*m_lobbyDispatcher, m_lobbyServer, request, requester);
}

// The type is a signed field, hence number() and not id().
void CClientDataModel::requestGameServer(std::int32_t gameType, void* requester)
{
    CRequestMessage request(kGetGameServer);
    request.number("gameType", gameType);
    registerAndSend(*m_lobbyDispatcher, m_lobbyServer, request, requester);
}

void CClientDataModel::requestTablesList(std::int32_t gameType, bool force, void* requester,
                                         bool showPlayNowChildTables)
{
    // A forced call skips the look at the dispatcher and sends even when the same list was
    // requested a moment ago.
    if (!force &&
        pendingWithin(*m_gameDispatcher, kGetTablesList, gameType, "gameType",
                      m_miniConfig.customOptionUInt("TablesListUpdateInterval", kDefaultListIntervalSeconds)))
        return;
    // A logic error, such as having no application server, ends as a warning and the caller
    // returns normally; other exceptions still pass through. The lambda may capture by reference
    // because logged() runs it before returning.
    logged("requestTablesList", {gameType},
           [&]
           {
               // Kept in a local so that the reference lasts through both registration and
               // sending.
               const CServerRef server = m_gameServers.getAppServerOrThrow();
               CRequestMessage request(kGetTablesList);
               request.number("gameType", gameType).flag("showPlayNowChildTables", showPlayNowChildTables);
               registerAndSend(*m_gameDispatcher, *server.get(), request, requester);
           });
}

void CClientDataModel::requestTournamentsList(std::int32_t tournamentType, void* requester)
{
    // Built before the server is chosen because both branches send the same message; when neither
    // does, it is freed on return.
    CRequestMessage request(kGetTournamentsList);
    request.number("tournamentType", tournamentType);
    const std::uint32_t interval =
        m_miniConfig.customOptionUInt("TournamentsListUpdateInterval", kDefaultListIntervalSeconds);
    // The application server keeps the list when it is there; the lobby only stands in for it,
    // and nothing waits for a lobby that is down.
    const CServerRef appServer = m_gameServers.getAppServer();
    // Once the application server is connected the lobby is not tried, even if the request is held
    // back as a repeat.
    if (appServer && appServer->isConnected())
    {
        if (!pendingWithin(*m_gameDispatcher, kGetTournamentsList, tournamentType, "tournamentType",
                           interval))
            registerAndSend(*m_gameDispatcher, *appServer.get(), request, requester);
        return;
    }
    // The repeat check looks at the lobby's own dispatcher, so a request still pending at an
    // application server that has since dropped does not block this one.
    if (!pendingWithin(*m_lobbyDispatcher, kGetTournamentsList, tournamentType, "tournamentType", interval) &&
        m_lobbyServer.isConnected())
        registerAndSend(*m_lobbyDispatcher, m_lobbyServer, request, requester);
}

// Returns the message id under which the answer is tracked in m_playerTables.
std::uint32_t CClientDataModel::requestPlayerTablesByNick(const CStringUtf8& nick, void* requester)
{
    CRequestMessage request(kGetPlayerTablesByNick);
    request.text("nick", nick).flag("synchronous", false);
    // Read now because registerAndSend moves the message out, after which messageId() would
    // dereference null.
    const std::uint32_t id = request.messageId();
    // Listed before the request goes, so that its answer always finds it.
    m_playerTables.addRequest(id);
    registerAndSend(*m_lobbyDispatcher, m_lobbyServer, request, requester);
    return id;
}

std::uint32_t CClientDataModel::requestPlayerTablesByPlayerId(std::uint32_t playerId, void* requester)
{
    CRequestMessage request(kGetPlayerTablesByPlayerId);
    request.id("playerId", playerId).flag("synchronous", false);
    // The same order as in the look-up by nick: take the id, list it, then send.
    const std::uint32_t id = request.messageId();
    m_playerTables.addRequest(id);
    registerAndSend(*m_lobbyDispatcher, m_lobbyServer, request, requester);
    return id;
}

// The tournament just selects the server and is not part of the message, which carries the player
// id alone. The request therefore goes through the game dispatcher, unlike the look-ups by nick
// and by player id.
std::uint32_t CClientDataModel::requestPlayerTables(std::uint32_t tournamentId, std::uint32_t playerId,
                                                    void* requester)
{
    const CServerRef server = m_gameServers.getServerForTournament(tournamentId);
    // Without a server for the tournament nothing is built or listed, and 0 tells the caller that
    // no request went out.
    if (!server)
        return 0;
    CRequestMessage request(kGetPlayerTables);
    request.id("playerId", playerId);
    const std::uint32_t id = request.messageId();
    m_playerTables.addRequest(id);
    registerAndSend(*m_gameDispatcher, *server.get(), request, requester);
    return id;
}

void CClientDataModel::requestPlayersByPartOfNick(const CStringUtf8& pattern, void* requester)
{
    CRequestMessage request(kGetPlayersByPartOfNick);
    request.text("pattern", pattern);
    registerAndSend(*m_lobbyDispatcher, m_lobbyServer, request, requester);
}

void CClientDataModel::requestPlayerTournaments(std::uint32_t playerId, void* requester)
{
    CRequestMessage request(kGetPlayerTournaments);
    request.id("playerId", playerId);
    registerAndSend(*m_lobbyDispatcher, m_lobbyServer, request, requester);
}

void CClientDataModel::requestPlayerStatistic(std::uint32_t playerId, std::uint32_t tableId,
                                              void* /*requester*/)
{
    // Sent without registration, so there is no busy notification, no time-out and no response
    // handler; the requester is unused for that reason. An answer is handled just by the message
    // handler of its type.
    CRequestMessage request(kPlayerStatisticRequest);
    request.id("playerId", playerId).id("tableId", tableId);
    m_lobbyServer.send(request.take());
}

void CClientDataModel::requestHandsHistory(std::uint32_t tournamentId, std::uint32_t tableId,
                                           const CStringUtf8& dateFrom, const CStringUtf8& dateTo,
                                           void* requester)
{
    CRequestMessage request(kGetHandsHistory);
    request.id("tableId", tableId)
        .id("tournamentId", tournamentId)
        .text("dateFrom", dateFrom)
        .text("dateTo", dateTo);
    registerAndSend(*m_lobbyDispatcher, m_lobbyServer, request, requester);
}

void CClientDataModel::requestTableHandsHistory(std::uint32_t tableId, void* requester)
{
    // Tournament comes first and table second; both are 32-bit ids, so the compiler would not
    // notice a swap.
    requestHandsHistory(0, tableId, CStringUtf8(), CStringUtf8(), requester);
}

void CClientDataModel::requestTbtTablesHistory(std::uint32_t tableId, const CStringUtf8& dateFrom,
                                               const CStringUtf8& dateTo, bool onlySessionPlayerHistory,
                                               bool onlyClosedTableHistory, void* requester)
{
    // Fields are set by name, so the order of the setters is free, but the two adjacent bool
    // parameters are easy to exchange at a call.
    CRequestMessage request(kGetTbtTablesHistory);
    request.text("dateFrom", dateFrom)
        .text("dateTo", dateTo)
        .id("tableId", tableId)
        .flag("onlySessionPlayerHistory", onlySessionPlayerHistory)
        .flag("onlyClosedTableHistory", onlyClosedTableHistory);
    registerAndSend(*m_lobbyDispatcher, m_lobbyServer, request, requester);
}

void CClientDataModel::requestGameReplay(std::uint32_t gameId, void* requester)
{
    // Carries the same gameId field as the game report; the message type alone separates the two,
    // and it also picks the response handler.
    CRequestMessage request(kGetGameReplay);
    request.id("gameId", gameId);
    registerAndSend(*m_lobbyDispatcher, m_lobbyServer, request, requester);
}

void CClientDataModel::requestGameReport(std::uint32_t gameId, void* requester)
{
    CRequestMessage request(kGetGameReport);
    request.id("gameId", gameId);
    registerAndSend(*m_lobbyDispatcher, m_lobbyServer, request, requester);
}

void CClientDataModel::requestTransactions(const std::vector<std::int32_t>& moneyTypes,
                                           const CStringUtf8& fromStamp, const CStringUtf8& toStamp,
                                           void* requester)
{
    CRequestMessage request(kGetTransactions);
    // Money types go as one list of signed numbers, in the caller's order and with duplicates
    // kept; both stamps pass through as unchecked text.
    request.numbers("moneyTypes", moneyTypes).text("fromStamp", fromStamp).text("toStamp", toStamp);
    registerAndSend(*m_lobbyDispatcher, m_lobbyServer, request, requester);
}

}  // namespace Poker::cdm
