// What the client tells the servers about itself: its version, language and skin, the money type
// amounts are shown in, and the device's position where a table or tournament requires it.

#include <cstdint>
#include <memory>

#include <QString>

#include "base/string_utf8.h"
#include "config/core/string_bundle.h"
#include "config/mini_config.h"
#include "config/poker_configuration.h"
#include "datamodel/client_data_model.h"
#include "datamodel/request_message.h"
#include "datamodel/request_steps.h"
#include "protocol/core/message.h"
#include "protocol/core/protocol_version.h"
#include "protocol/records/table_info.h"
#include "protocol/records/tournament_info_ex.h"

namespace Poker::cdm
{

using zad::base::CStringUtf8;
using namespace requests;

namespace
{

// The money type of tables and tournaments that may only be played from a known place.
constexpr std::int32_t kLocationMoneyType = 'E';

}  // namespace

std::unique_ptr<CMessage> requests::clientVersionMessage()
{
    CStringUtf8 locale = getLanguageCode();
    if (locale.empty())
        locale = "en";
    // QString's UTF-8 is always well formed.
    const QString skin = Poker::common::CPokerConfiguration::instance()->clientSkinKey();
    CRequestMessage request(kClientVersion);
    request.text("clientVersion", CStringUtf8(kClientName))
        .id("protocolVersion", Poker::kClientProtocolVersion)
        .text("locale", locale)
        .text("skinName", CStringUtf8(skin.toUtf8().constData()));
    return request.take();
}

void CClientDataModel::resendClientVersion()
{
    if (m_lobbyServer.isConnected())
    {
        m_lobbyServer.sendNow(clientVersionMessage());
        requestCountries();
        requestCurrencyList(nullptr);
    }
    // The game servers hear of the new language even while the lobby is down.
    m_gameServers.sendClientVersion();
    sendDisplayMoneyTypeToAllServers();
}

void CClientDataModel::requestCountries()
{
    CRequestMessage request(kGetCountries);
    request.text("skin", CStringUtf8()).text("locale", CStringUtf8());
    m_lobbyServer.send(request.take());
}

void CClientDataModel::requestSetSessionDisplayMoneyType(CServerCB* server)
{
    if (server == nullptr || !server->isConnected())
        return;
    CRequestMessage request(kSetSessionDisplayMoneyType);
    request.number("displayMoneyType", getDisplayMoneyType());
    server->sendNow(request.take());
}

void CClientDataModel::sendDisplayMoneyTypeToAllServers()
{
    requestSetSessionDisplayMoneyType(&m_lobbyServer);
    for (const CServerRef& server : m_gameServers.getServers())
        requestSetSessionDisplayMoneyType(server.get());
}

void CClientDataModel::requestSetDeviceGPSCoordinates(CServerCB* server)
{
    double latitude = 0;
    double longitude = 0;
    if (server == nullptr || !m_location.get(latitude, longitude) || !server->isConnected())
        return;
    CRequestMessage request(kSetDeviceGPSCoordinates);
    request.real("latitude", latitude).real("longitude", longitude);
    server->sendNow(request.take());
}

void CClientDataModel::reportLocationForTable(std::uint32_t tableId)
{
    zad::base::CCriticalSectionLock hold(m_location.lock());
    double latitude = 0;
    double longitude = 0;
    if (!m_location.get(latitude, longitude))
        return;
    const CTableInfoPermanent table = m_tables.getTablePermanent(tableId);
    if (tableId == 0 || table.m_id != tableId)
        return;
    // A tournament table plays under its tournament's rules, whatever its own money type.
    if (table.m_tour != 0)
    {
        reportLocationForTournament(table.m_tour);
        return;
    }
    if (table.m_moneyType != kLocationMoneyType)
        return;
    const CServerRef server = m_gameServers.getServerForTable(tableId);
    requestSetDeviceGPSCoordinates(server.get());
    requestSetDeviceGPSCoordinates(&m_lobbyServer);
}

void CClientDataModel::reportLocationForTournament(std::uint32_t tournamentId)
{
    zad::base::CCriticalSectionLock hold(m_location.lock());
    double latitude = 0;
    double longitude = 0;
    if (!m_location.get(latitude, longitude))
        return;
    const CTournamentInfoEx tournament = m_tournamentsCache.getTournamentInfo(tournamentId);
    if (tournamentId == 0 || tournament.m_id != tournamentId || tournament.m_moneyType != kLocationMoneyType)
        return;
    const CServerRef server = m_gameServers.getServerForTournament(tournamentId);
    requestSetDeviceGPSCoordinates(server.get());
    requestSetDeviceGPSCoordinates(&m_lobbyServer);
}

void CClientDataModel::reportLocationToLobby()
{
    zad::base::CCriticalSectionLock hold(m_location.lock());
    requestSetDeviceGPSCoordinates(&m_lobbyServer);
}

}  // namespace Poker::cdm
