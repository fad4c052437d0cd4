// The data model's requests about private tables and clubs. All go to the lobby: the message is
// created, filled by field name, registered on the lobby dispatcher (busy notification for the
// requester) and sent. Failures reach the caller.

#include <memory>

#include "config/mini_config.h"
#include "datamodel/client_data_model.h"
#include "protocol/core/message.h"
#include "protocol/core/message_factory.h"
#include "protocol/core/self_holder.h"
#include "protocol/records/table_info.h"

namespace Poker::cdm
{

using zad::base::CStringUtf8;

namespace
{

constexpr std::uint32_t kCreateTableType = 18;
constexpr std::uint32_t kDeleteTableType = 464;
constexpr std::uint32_t kUpdateTableType = 663;
constexpr std::uint32_t kOwnerClubsListType = 489;
constexpr std::uint32_t kPlayerClubsListType = 490;
constexpr std::uint32_t kCreateTableForClubType = 505;
constexpr std::uint32_t kDestroyTableForClubType = 506;
constexpr std::uint32_t kUpdateTableForClubType = 507;
constexpr std::uint32_t kClubTablesListType = 508;
constexpr std::uint32_t kParticipationRequestListType = 520;
constexpr std::uint32_t kResumeClubTableType = 534;
constexpr std::uint32_t kOwnerHistoryTotalType = 681;
constexpr std::uint32_t kOwnerHistoryTableType = 683;
constexpr std::uint32_t kOwnerHistoryTournamentType = 685;

// Seconds a club's tables list is not asked again while one is pending, unless forced.
constexpr std::uint32_t kDefaultTablesListInterval = 30;

std::unique_ptr<CMessage> create(std::uint32_t type)
{
    return CMessageFactory::instance().createMessage(nullptr, type);
}

void setId(CMessage& message, const char* name, std::uint32_t value)
{
    message.valueHolder<unsigned int>(name).setValue(value);
}

void setText(CMessage& message, const char* name, const CStringUtf8& value)
{
    message.valueHolder<CStringUtf8>(name).setValue(value);
}

void setTable(CMessage& message, const char* name, const CTableInfo& info)
{
    message.holderAs<CSelfHolder<CTableInfo>>(name).setValue(info);
}

std::unique_ptr<CMessage> historyRequest(std::uint32_t type, std::uint32_t clubId, std::uint32_t userId,
                                         const CStringUtf8& dateFrom, const CStringUtf8& dateTo)
{
    auto message = create(type);
    setText(*message, "dateFrom", dateFrom);
    setText(*message, "dateTo", dateTo);
    setId(*message, "clubId", clubId);
    setId(*message, "userId", userId);
    // The lobby answers for the logged-in owner whatever this says.
    setId(*message, "ownerPlayerId", 0);
    return message;
}


}  // namespace

void CClientDataModel::requestCreateTable(const CTableInfo& info, const CStringUtf8& password, void* requester)
{
    const bool forClub = info.m_club != 0;
    auto message = create(forClub ? kCreateTableForClubType : kCreateTableType);
    setTable(*message, "info", info);
    setText(*message, "password", password);
    if (forClub)
    {
        setId(*message, "clubId", info.m_club);
        setId(*message, "creatorPlayerId", currentPlayerId());
    }
    sendToLobby(std::move(message), requester);
}

void CClientDataModel::requestUpdateTable(const CTableInfo& info, void* requester)
{
    auto message = create(kUpdateTableType);
    setTable(*message, "table", info);
    sendToLobby(std::move(message), requester);
}

void CClientDataModel::requestDeleteTable(std::uint32_t tableId, void* requester)
{
    auto message = create(kDeleteTableType);
    setId(*message, "tableId", tableId);
    sendToLobby(std::move(message), requester);
}

void CClientDataModel::requestUpdateTableForClub(const CTableInfo& info, void* requester)
{
    auto message = create(kUpdateTableForClubType);
    setId(*message, "clubId", info.m_club);
    setId(*message, "tableId", info.m_id);
    setTable(*message, "info", info);
    sendToLobby(std::move(message), requester);
}

void CClientDataModel::requestDestroyTableForClub(std::uint32_t clubId, std::uint32_t tableId, void* requester)
{
    auto message = create(kDestroyTableForClubType);
    setId(*message, "clubId", clubId);
    setId(*message, "tableId", tableId);
    sendToLobby(std::move(message), requester);
}

void CClientDataModel::requestResumeClubTableByOwner(std::uint32_t clubId, std::uint32_t tableId, void* requester)
{
    auto message = create(kResumeClubTableType);
    setId(*message, "clubId", clubId);
    setId(*message, "tableId", tableId);
    sendToLobby(std::move(message), requester);
}

void CClientDataModel::requestClubTableParticipationRequestList(std::uint32_t clubId, std::uint32_t tableId,
                                                                void* requester)
{
    auto message = create(kParticipationRequestListType);
    setId(*message, "clubId", clubId);
    setId(*message, "tableId", tableId);
    sendToLobby(std::move(message), requester);
}

void CClientDataModel::requestClubTablesList(std::uint32_t clubId, bool force, void* requester)
{
    if (!force)
    {
        double seconds = 0;
        if (m_lobbyDispatcher->findPendingRequest(kClubTablesListType, clubId, "clubId", seconds) &&
            seconds < m_miniConfig.customOptionUInt("TablesListUpdateInterval", kDefaultTablesListInterval))
            return;
    }
    auto message = create(kClubTablesListType);
    setId(*message, "clubId", clubId);
    setId(*message, "playerId", 0);
    sendToLobby(std::move(message), requester);
}

void CClientDataModel::requestOwnerClubsList(bool force, void* requester)
{
    double seconds = 0;
    if (!force && m_lobbyDispatcher->isRequestPending(kOwnerClubsListType, seconds))
        return;
    auto message = create(kOwnerClubsListType);
    setId(*message, "ownerPlayerId", 0);
    sendToLobby(std::move(message), requester);
}

void CClientDataModel::requestPlayerClubsList(bool force, void* requester)
{
    double seconds = 0;
    if (!force && m_lobbyDispatcher->isRequestPending(kPlayerClubsListType, seconds))
        return;
    auto message = create(kPlayerClubsListType);
    setId(*message, "playerId", 0);
    sendToLobby(std::move(message), requester);
}

void CClientDataModel::requestClubOwnerHistoryTotal(std::uint32_t clubId, std::uint32_t userId,
                                                    const CStringUtf8& dateFrom, const CStringUtf8& dateTo,
                                                    void* requester)
{
    sendToLobby(historyRequest(kOwnerHistoryTotalType, clubId, userId, dateFrom, dateTo), requester);
}

void CClientDataModel::requestClubOwnerHistoryTableDetails(std::uint32_t clubId, std::uint32_t userId,
                                                           std::uint32_t tableId, const CStringUtf8& dateFrom,
                                                           const CStringUtf8& dateTo, void* requester)
{
    auto message = historyRequest(kOwnerHistoryTableType, clubId, userId, dateFrom, dateTo);
    setId(*message, "tableId", tableId);
    sendToLobby(std::move(message), requester);
}

void CClientDataModel::requestClubOwnerHistoryTournamentDetails(std::uint32_t clubId, std::uint32_t userId,
                                                                std::uint32_t tournamentId,
                                                                const CStringUtf8& dateFrom,
                                                                const CStringUtf8& dateTo, void* requester)
{
    auto message = historyRequest(kOwnerHistoryTournamentType, clubId, userId, dateFrom, dateTo);
    setId(*message, "tournamentId", tournamentId);
    sendToLobby(std::move(message), requester);
}

}  // namespace Poker::cdm
