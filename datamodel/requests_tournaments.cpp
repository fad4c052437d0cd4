// Request operations of the data model around tournaments: registration, seats, rebuys and
// commands, following a tournament's updates, prize distributions, information, grant tickets
// and the player's tournament history.

#include <cstdint>

#include "base/string_utf8.h"
#include "datamodel/client_data_model.h"
#include "datamodel/request_message.h"
#include "datamodel/request_steps.h"
#include "protocol/core/message.h"

namespace Poker::cdm
{

using zad::base::CStringUtf8;
using namespace requests;

namespace
{

// Tells whether a request of this type is already waiting with the given value in the named field.
// Each dispatcher knows only its own requests, so the caller must pass the one it is about to send
// through. The waiting time that findPendingRequest reports is dropped.
bool pendingFor(const CRequestDispatcher& dispatcher, std::uint32_t type, std::uint32_t key,
                const char* field)
{
    double seconds = 0;
    return dispatcher.findPendingRequest(type, key, field, seconds);
}

// A request about a tournament, to the lobby.
void toLobby(CRequestDispatcher& dispatcher, CServerCB& lobby, std::uint32_t type, std::uint32_t tournamentId,
             void* requester)
{
    // Fits only message types whose single field is "tournamentId". Requests keyed by a grant
    // ticket or carrying more fields build their own message.
    CRequestMessage request(type);
    request.id("tournamentId", tournamentId);
    registerAndSend(dispatcher, lobby, request, requester);
}

}  // namespace

// Registration is handled by the lobby, so it needs no game server for the tournament. The
// conversion terms go out with this request and are not kept, unlike those of a multi-entry table
// in requestSitDown.
void CClientDataModel::requestRegisterInTournament(
    std::uint32_t tournamentId, std::uint32_t playerEntryIdx, const CStringUtf8& password,
    std::uint32_t grantTicketId, void* requester, bool useCurrencyConversion, std::uint32_t srcCurrencyId,
    std::int64_t acceptedExchangeRate, std::uint32_t acceptedPrecision, std::uint32_t paymentClubId)
{
    CRequestMessage request(kRegisterInTournament);
    request.id("tournamentId", tournamentId)
        .text("password", password)
        .id("grantTicketId", grantTicketId)
        .id("playerEntryIdx", playerEntryIdx)
        .flag("useCurrencyConversion", useCurrencyConversion)
        .id("srcCurrencyId", srcCurrencyId)
        .amount("acceptedExchangeRate", acceptedExchangeRate)
        .id("acceptedPrecision", acceptedPrecision)
        .id("paymentClubId", paymentClubId);
    registerAndSend(*m_lobbyDispatcher, m_lobbyServer, request, requester);
}

// No tournament id is sent. The request describes what is wanted by money type, buy-in and prize
// table, and says how many tournaments to join. A buyIn of 500 is sent as both buyInFrom and
// buyInTo.
void CClientDataModel::requestRegisterInSpinTournaments(
    std::int64_t buyIn, std::uint32_t numberOfTournaments, std::int32_t moneyType,
    const CStringUtf8& prizeTableName, void* requester, bool useCurrencyConversion,
    std::uint32_t srcCurrencyId, std::int64_t acceptedExchangeRate, std::uint32_t acceptedPrecision)
{
    CRequestMessage request(kRegisterInSpinTournamentsRequest);
    // One buy-in: the range is a single point.
    request.number("moneyType", moneyType)
        .amount("buyInFrom", buyIn)
        .amount("buyInTo", buyIn)
        .id("numberOfTournaments", numberOfTournaments)
        .text("prizeTableName", prizeTableName)
        .flag("useCurrencyConversion", useCurrencyConversion)
        .id("srcCurrencyId", srcCurrencyId)
        .amount("acceptedExchangeRate", acceptedExchangeRate)
        .id("acceptedPrecision", acceptedPrecision);
    registerAndSend(*m_lobbyDispatcher, m_lobbyServer, request, requester);
}

// Withdraws one entry only; a player registered several times sends one request for each
// playerEntryIdx.
void CClientDataModel::requestUnregisterInTournament(std::uint32_t tournamentId, std::uint32_t playerEntryIdx,
                                                     void* requester)
{
    CRequestMessage request(kUnregisterInTournament);
    request.id("tournamentId", tournamentId).id("playerEntryIdx", playerEntryIdx);
    registerAndSend(*m_lobbyDispatcher, m_lobbyServer, request, requester);
}

// Goes to the tournament's game server, not to the lobby that took the registration.
void CClientDataModel::requestTournamentConfirm(std::uint32_t tournamentId, std::uint32_t playerEntryIdx,
                                                void* requester)
{
    // This lookup gives an empty reference when there is no server, and the test below must come
    // before server is used. The methods in this group then return without a request, an exception
    // or a word to the requester. Here the return also comes before the position is reported.
    const CServerRef server = m_gameServers.getServerForTournament(tournamentId);
    if (!server)
        return;
    // A tournament that needs the position has it before the seat is confirmed.
    reportLocationForTournament(tournamentId);
    CRequestMessage request(kTournamentConfirm);
    request.id("tournamentId", tournamentId).id("playerEntryIdx", playerEntryIdx);
    registerAndSend(*m_gameDispatcher, *server.get(), request, requester);
}

// The kind of rebuy is given by type and passed on unchanged. Nothing is sent when the tournament
// has no game server.
void CClientDataModel::requestRebuy(std::uint32_t tournamentId, std::uint32_t playerEntryIdx,
                                    std::int32_t type, void* requester)
{
    const CServerRef server = m_gameServers.getServerForTournament(tournamentId);
    if (!server)
        return;
    CRequestMessage request(kRebuyRequest);
    // The server decides the chips of a rebuy.
    request.id("tournamentId", tournamentId)
        .id("playerEntryIdx", playerEntryIdx)
        .number("type", type)
        .amount("chipsAmount", 0);
    registerAndSend(*m_gameDispatcher, *server.get(), request, requester);
}

// Asks about one entry of the player. The requester is registered only if a game server is found.
void CClientDataModel::requestPlayerInTournamentStatus(std::uint32_t tournamentId,
                                                       std::uint32_t playerEntryIdx, void* requester)
{
    const CServerRef server = m_gameServers.getServerForTournament(tournamentId);
    if (!server)
        return;
    CRequestMessage request(kPlayerInTournamentStatusRequest);
    request.id("tournamentId", tournamentId).id("playerEntryIdx", playerEntryIdx);
    registerAndSend(*m_gameDispatcher, *server.get(), request, requester);
}

// The tournament form of a player command. It has its own message type and carries just the
// number, without the cards and amounts of kPlayerCommand.
void CClientDataModel::requestTournamentPlayerCommand(std::uint32_t tournamentId,
                                                      std::uint32_t playerEntryIdx, std::uint32_t command,
                                                      void* requester)
{
    const CServerRef server = m_gameServers.getServerForTournament(tournamentId);
    if (!server)
        return;
    CRequestMessage request(kTournamentPlayerCommand);
    request.id("tournamentId", tournamentId).id("playerEntryIdx", playerEntryIdx).id("command", command);
    registerAndSend(*m_gameDispatcher, *server.get(), request, requester);
}

// Several windows can follow one tournament over a single server subscription, and
// m_tournamentSubscriptions keeps track of who they are. A call either joins a running
// subscription or sends kSubscribeTournament and waits for onTournamentSubscribed to settle it.
void CClientDataModel::requestSubscribeTournament(std::uint32_t tournamentId, void* requester, bool force)
{
    // With force the shortcut is skipped and a new request goes out even though the tournament is
    // already subscribed.
    if (!force && m_tournamentSubscriptions.contains(tournamentId))
    {
        // The server already sends this tournament's updates: the window only listens in.
        m_tournamentSubscriptions.add(tournamentId, requester);
        return;
    }
    // Looked up before anything is counted. Were the pending entry added first, a missing server
    // would leave it behind with no reply to settle it.
    const CServerRef server = m_gameServers.getServerForTournament(tournamentId);
    if (!server)
        return;
    CRequestMessage request(kSubscribeTournament);
    request.id("tournamentId", tournamentId);
    // Counted before it goes, so that another window closing meanwhile does not leave the
    // tournament behind this one's back.
    m_tournamentSubscriptions.addPending(tournamentId, requester);
    registerAndSend(*m_gameDispatcher, *server.get(), request, requester);
}

// Ends the pending state begun in requestSubscribeTournament, for success and failure alike.
void CClientDataModel::onTournamentSubscribed(const CMessage& request, const CMessage& reply, void* requester)
{
    // A failure, the made-up one of a time-out included, subscribes nobody.
    const bool subscribed = reply.type() == kResult && reply.valueHolder<int>("resultCode").value() == 0;
    // The type is tested before resultCode is read, so a reply of another type counts as a failure
    // without its fields being touched. A kResult with code 0 gives true, one with code 5 gives
    // false. The tournament id comes from the request, so the reply need not repeat it.
    m_tournamentSubscriptions.settle(request.uintHolder("tournamentId").value(), requester, subscribed);
}

// Tells the server only when the last follower leaves. With windows A and B following, A's call
// removes A and stops because B remains; B's call removes B and sends kUnsubscribeTournament.
void CClientDataModel::requestUnsubscribeTournament(std::uint32_t tournamentId, void* requester)
{
    // Nobody follows the tournament, so there is nothing to remove and the server is not told.
    if (!m_tournamentSubscriptions.followed(tournamentId))
        return;
    // Must come before the second test of followed, which would otherwise still count this
    // requester and never let the message go.
    m_tournamentSubscriptions.remove(tournamentId, requester);
    // Others still follow it, or are about to. (A request still on its way is left by this one:
    // the server takes them in order.)
    if (m_tournamentSubscriptions.followed(tournamentId))
        return;
    // The requester is already removed at this point, so the local record is right even when there
    // is no connected server to tell.
    const CServerRef server = m_gameServers.getServerForTournament(tournamentId);
    if (!server || !server->isConnected())
        return;
    CRequestMessage request(kUnsubscribeTournament);
    request.id("tournamentId", tournamentId);
    registerAndSend(*m_gameDispatcher, *server.get(), request, requester);
}

// Asks the lobby, with one request pending per tournament at a time. A second call meanwhile is
// dropped, and its requester is not registered.
void CClientDataModel::requestTournamentPrizeDistribution(std::uint32_t tournamentId, void* requester)
{
    if (pendingFor(*m_lobbyDispatcher, kTournamentPrizeDistributionRequest, tournamentId, "tournamentId"))
        return;
    toLobby(*m_lobbyDispatcher, m_lobbyServer, kTournamentPrizeDistributionRequest, tournamentId, requester);
}

// Sends the same message type as the method above, but to the tournament's game server.
void CClientDataModel::requestGameServerTournamentPrizeDistribution(std::uint32_t tournamentId,
                                                                    void* requester)
{
    const CServerRef server = m_gameServers.getServerForTournament(tournamentId);
    if (!server)
        return;
    // Looks only at the game dispatcher, so a pending lobby request for the same tournament does
    // not hold this one back.
    if (pendingFor(*m_gameDispatcher, kTournamentPrizeDistributionRequest, tournamentId, "tournamentId"))
        return;
    CRequestMessage request(kTournamentPrizeDistributionRequest);
    request.id("tournamentId", tournamentId);
    registerAndSend(*m_gameDispatcher, *server.get(), request, requester);
}

// Has no test for a pending request, so every call sends one.
void CClientDataModel::requestLobbyTournamentInfo(std::uint32_t tournamentId, void* requester)
{
    toLobby(*m_lobbyDispatcher, m_lobbyServer, kGetLobbyTournamentInfo, tournamentId, requester);
}

// Uses kGetLobbyTournamentInfo too, although it goes to the game server; the two methods differ in
// whom they ask, not in what they send.
void CClientDataModel::requestGameServerTournamentInfo(std::uint32_t tournamentId, void* requester)
{
    const CServerRef server = m_gameServers.getServerForTournament(tournamentId);
    if (!server)
        return;
    CRequestMessage request(kGetLobbyTournamentInfo);
    request.id("tournamentId", tournamentId);
    registerAndSend(*m_gameDispatcher, *server.get(), request, requester);
}

// Has no fields: the request is not limited to a tournament.
void CClientDataModel::requestGrantTicketList(void* requester)
{
    CRequestMessage request(kGrantTicketListRequest);
    registerAndSend(*m_lobbyDispatcher, m_lobbyServer, request, requester);
}

// The narrower form of requestGrantTicketList, limited to one tournament.
void CClientDataModel::requestGrantTicketListForTournament(std::uint32_t tournamentId, void* requester)
{
    toLobby(*m_lobbyDispatcher, m_lobbyServer, kGrantTicketListForTournamentRequest, tournamentId, requester);
}

// Keyed by the ticket alone. No amount is sent, so the caller cannot set what the ticket is worth.
void CClientDataModel::requestConvertGrantTicketToMoney(std::uint32_t grantTicketId, void* requester)
{
    CRequestMessage request(kConvertGrantTicketToMoney);
    request.id("grantTicketId", grantTicketId);
    registerAndSend(*m_lobbyDispatcher, m_lobbyServer, request, requester);
}

// The message constant is spelled differently from the method, which matters when searching for
// its uses.
void CClientDataModel::requestGrantTicketTournamentSatellite(std::uint32_t tournamentId, void* requester)
{
    toLobby(*m_lobbyDispatcher, m_lobbyServer, kGrantTicketTournamentSatteliteRequest, tournamentId,
            requester);
}

// The pending test runs on "grantTicketId" here, which is why pendingFor takes the field name.
// toLobby cannot be used, as it writes a tournament id.
void CClientDataModel::requestTournamentsListForGrantTicket(std::uint32_t grantTicketId, void* requester)
{
    if (pendingFor(*m_lobbyDispatcher, kGetTournamentsListForGrantTicket, grantTicketId, "grantTicketId"))
        return;
    CRequestMessage request(kGetTournamentsListForGrantTicket);
    request.id("grantTicketId", grantTicketId);
    registerAndSend(*m_lobbyDispatcher, m_lobbyServer, request, requester);
}

// Both dates travel as text exactly as given, so the caller has to supply them in the form the
// server reads.
void CClientDataModel::requestHistoryPlayerInTournament(const CStringUtf8& dateFrom,
                                                        const CStringUtf8& dateTo, void* requester)
{
    CRequestMessage request(kHistoryPlayerInTournamentReqest);
    request.text("dateFrom", dateFrom).text("dateTo", dateTo);
    registerAndSend(*m_lobbyDispatcher, m_lobbyServer, request, requester);
}

}  // namespace Poker::cdm
