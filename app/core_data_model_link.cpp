#include "app/core_data_model_link.h"

#include "datamodel/client_data_model.h"
#include "datamodel/request_message.h"
#include "datamodel/request_steps.h"

namespace Poker::cc
{

namespace
{
constexpr std::uint32_t kAppWillBeClosedType = 369;
}

void CCoreDataModelLink::setSessionAuth(Poker::cdm::CClientDataModel& model, const zad::base::CStringUtf8& token)
{
    model.miniConfig().setPreviousAuthentication(token);
}

zad::base::CStringUtf8 CCoreDataModelLink::sessionAuth(const Poker::cdm::CClientDataModel& model)
{
    return model.miniConfig().previousAuthentication();
}

std::int32_t CCoreDataModelLink::setDisplayMoneyType(Poker::cdm::CClientDataModel& model, std::int32_t moneyType)
{
    displayMoneyType = moneyType;
    model.sendDisplayMoneyTypeToAllServers();
    return displayMoneyType;
}

void CCoreDataModelLink::setHandHistoryOptions(Poker::cdm::CClientDataModel&, bool enabled,
                                               const zad::base::CStringUtf8& folder, std::int32_t days)
{
    handHistoryEnabled = enabled;
    handHistoryFolder = folder;
    handHistoryDays = days;
}

void CCoreDataModelLink::requestAppWillBeClosed(Poker::cdm::CClientDataModel& model, void* requester)
{
    Poker::cdm::CRequestMessage request(kAppWillBeClosedType);
    Poker::cdm::requests::registerAndSend(model.lobbyDispatcher(), model.lobbyServer(), request, requester);
}

void CCoreDataModelLink::resendClientVersion(Poker::cdm::CClientDataModel& model)
{
    model.resendClientVersion();
}

void CCoreDataModelLink::enableServerPings(Poker::cdm::CClientDataModel& model, std::int32_t intervalSeconds)
{
    model.setKeepAliveEnabled(true);
    if (intervalSeconds > 0)
        model.setKeepAliveInterval(intervalSeconds);
}

}  // namespace Poker::cc
