// The data model's requests about private tables and clubs. All go to the lobby: the message is
// built by field name, registered on the lobby dispatcher (busy notification for the requester)
// and sent. Failures reach the caller.

#include "config/mini_config.h"
#include "datamodel/client_data_model.h"
#include "datamodel/request_message.h"
#include "datamodel/request_steps.h"
#include "protocol/records/table_info.h"

namespace Poker::cdm
{

using zad::base::CStringUtf8;

namespace
{

// These numbers go straight into the CRequestMessage constructor as the message type, so each one
// must match the field names its method fills in below.
constexpr std::uint32_t kCreateTableType = 18;
constexpr std::uint32_t kDeleteTableType = 464;
constexpr std::uint32_t kUpdateTableType = 663;
constexpr std::uint32_t kOwnerClubsListType = 489;
constexpr std::uint32_t kPlayerClubsListType = 490;
constexpr std::uint32_t kCreateTableForClubType = 505;
constexpr std::uint32_t kDestroyTableForClubType = 506;
constexpr std::uint32_t kUpdateTableForClubType = 507;
// Used twice: as the type of the message sent and as the key under which requestClubTablesList
// looks for a pending request.
constexpr std::uint32_t kClubTablesListType = 508;
constexpr std::uint32_t kParticipationRequestListType = 520;
constexpr std::uint32_t kResumeClubTableType = 534;
constexpr std::uint32_t kOwnerHistoryTotalType = 681;
constexpr std::uint32_t kOwnerHistoryTableType = 683;
constexpr std::uint32_t kOwnerHistoryTournamentType = 685;

// Seconds a club's tables list is not asked again while one is pending, unless forced.
constexpr std::uint32_t kDefaultTablesListInterval = 30;

// Fills the fields shared by the three owner history requests and sends nothing. Callers add their
// own id, such as tableId, to the returned message before passing it to registerAndSend.
CRequestMessage historyRequest(std::uint32_t type, std::uint32_t clubId, std::uint32_t userId,
                               const CStringUtf8& dateFrom, const CStringUtf8& dateTo)
{
    CRequestMessage request(type);
    request.text("dateFrom", dateFrom).text("dateTo", dateTo).id("clubId", clubId).id("userId", userId);
    // The lobby answers for the logged-in owner whatever this says.
    request.id("ownerPlayerId", 0);
    return request;
}

}  // namespace

// The record's m_club picks the message. With 0 it is type 18 carrying info and password; with
// club 7 it is type 505 carrying the same two fields plus clubId 7 and the current player as
// creatorPlayerId.
void CClientDataModel::requestCreateTable(const CTableInfo& info, const CStringUtf8& password, void* requester)
{
    const bool forClub = info.m_club != 0;
    CRequestMessage request(forClub ? kCreateTableForClubType : kCreateTableType);
    request.record("info", info).text("password", password);
    if (forClub)
        request.id("clubId", info.m_club).id("creatorPlayerId", currentPlayerId());
    requests::registerAndSend(*m_lobbyDispatcher, m_lobbyServer, request, requester);
}

// Sends the same message whatever info.m_club holds, so the caller has to choose
// requestUpdateTableForClub itself for a club's table. The record travels under the name "table"
// here, not "info" as in the create and club update messages.
void CClientDataModel::requestUpdateTable(const CTableInfo& info, void* requester)
{
    CRequestMessage request(kUpdateTableType);
    request.record("table", info);
    requests::registerAndSend(*m_lobbyDispatcher, m_lobbyServer, request, requester);
}

// Identifies the table by id alone; the club counterpart, requestDestroyTableForClub, sends the
// club id as well.
void CClientDataModel::requestDeleteTable(std::uint32_t tableId, void* requester)
{
    CRequestMessage request(kDeleteTableType);
    request.id("tableId", tableId);
    requests::registerAndSend(*m_lobbyDispatcher, m_lobbyServer, request, requester);
}

// Both ids are read from the record, so m_club and m_id must be filled in before the call.
void CClientDataModel::requestUpdateTableForClub(const CTableInfo& info, void* requester)
{
    CRequestMessage request(kUpdateTableForClubType);
    request.id("clubId", info.m_club).id("tableId", info.m_id).record("info", info);
    requests::registerAndSend(*m_lobbyDispatcher, m_lobbyServer, request, requester);
}

// Takes the club id explicitly because there is no record here to read it from.
void CClientDataModel::requestDestroyTableForClub(std::uint32_t clubId, std::uint32_t tableId, void* requester)
{
    CRequestMessage request(kDestroyTableForClubType);
    request.id("clubId", clubId).id("tableId", tableId);
    requests::registerAndSend(*m_lobbyDispatcher, m_lobbyServer, request, requester);
}

void CClientDataModel::requestResumeClubTableByOwner(std::uint32_t clubId, std::uint32_t tableId, void* requester)
{
    CRequestMessage request(kResumeClubTableType);
    request.id("clubId", clubId).id("tableId", tableId);
    requests::registerAndSend(*m_lobbyDispatcher, m_lobbyServer, request, requester);
}

// Asks for one table of one club, the same pair of ids under which CClubsCache files participation
// requests.
void CClientDataModel::requestClubTableParticipationRequestList(std::uint32_t clubId, std::uint32_t tableId,
                                                                void* requester)
{
    CRequestMessage request(kParticipationRequestListType);
    request.id("clubId", clubId).id("tableId", tableId);
    requests::registerAndSend(*m_lobbyDispatcher, m_lobbyServer, request, requester);
}

// Unless forced, the call returns without sending while a request for the same club is pending and
// younger than the configured interval. With the default of 30, a request pending for 12 seconds
// suppresses this one, while one pending for 30 seconds does not. A suppressed call does not
// register its requester. Requests for different clubs do not hold each other back, because the
// lookup also compares clubId.
void CClientDataModel::requestClubTablesList(std::uint32_t clubId, bool force, void* requester)
{
    if (!force)
    {
        // Filled in by findPendingRequest and compared only when that call reports a match, which
        // the order of the && operands ensures.
        double seconds = 0;
        if (m_lobbyDispatcher->findPendingRequest(kClubTablesListType, clubId, "clubId", seconds) &&
            seconds < m_miniConfig.customOptionUInt("TablesListUpdateInterval", kDefaultTablesListInterval))
            return;
    }
    CRequestMessage request(kClubTablesListType);
    request.id("clubId", clubId).id("playerId", 0);
    requests::registerAndSend(*m_lobbyDispatcher, m_lobbyServer, request, requester);
}

// Without force, a pending request is enough to hold this one back: unlike the club tables list,
// no age limit is applied here.
void CClientDataModel::requestOwnerClubsList(bool force, void* requester)
{
    CRequestMessage request(kOwnerClubsListType);
    request.id("ownerPlayerId", 0);
    if (force)
        requests::registerAndSend(*m_lobbyDispatcher, m_lobbyServer, request, requester);
    else
        requests::registerAndSendUnlessPending(*m_lobbyDispatcher, m_lobbyServer, request, requester);
}

// Follows the same force rule as requestOwnerClubsList, with its own message type and the playerId
// field.
void CClientDataModel::requestPlayerClubsList(bool force, void* requester)
{
    CRequestMessage request(kPlayerClubsListType);
    request.id("playerId", 0);
    if (force)
        requests::registerAndSend(*m_lobbyDispatcher, m_lobbyServer, request, requester);
    else
        requests::registerAndSendUnlessPending(*m_lobbyDispatcher, m_lobbyServer, request, requester);
}

// The totals need no field beyond those historyRequest fills in.
void CClientDataModel::requestClubOwnerHistoryTotal(std::uint32_t clubId, std::uint32_t userId,
                                                    const CStringUtf8& dateFrom, const CStringUtf8& dateTo,
                                                    void* requester)
{
    CRequestMessage request = historyRequest(kOwnerHistoryTotalType, clubId, userId, dateFrom, dateTo);
    requests::registerAndSend(*m_lobbyDispatcher, m_lobbyServer, request, requester);
}

// Narrows the history to one table by adding tableId to the shared fields.
void CClientDataModel::requestClubOwnerHistoryTableDetails(std::uint32_t clubId, std::uint32_t userId,
                                                           std::uint32_t tableId, const CStringUtf8& dateFrom,
                                                           const CStringUtf8& dateTo, void* requester)
{
    CRequestMessage request = historyRequest(kOwnerHistoryTableType, clubId, userId, dateFrom, dateTo);
    request.id("tableId", tableId);
    requests::registerAndSend(*m_lobbyDispatcher, m_lobbyServer, request, requester);
}

// Narrows the history to one tournament; only the type and the added id differ from the table
// variant.
void CClientDataModel::requestClubOwnerHistoryTournamentDetails(std::uint32_t clubId, std::uint32_t userId,
                                                                std::uint32_t tournamentId,
                                                                const CStringUtf8& dateFrom,
                                                                const CStringUtf8& dateTo, void* requester)
{
    CRequestMessage request = historyRequest(kOwnerHistoryTournamentType, clubId, userId, dateFrom, dateTo);
    request.id("tournamentId", tournamentId);
    requests::registerAndSend(*m_lobbyDispatcher, m_lobbyServer, request, requester);
}

}  // namespace Poker::cdm
