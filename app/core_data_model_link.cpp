#include "app/core_data_model_link.h"

#include "datamodel/client_data_model.h"

namespace Poker::cc
{

void CCoreDataModelLink::setSessionAuth(Poker::cdm::CClientDataModel& model, const zad::base::CStringUtf8& token)
{
    model.miniConfig().setPreviousAuthentication(token);
    model.setLastSessionToken(token);
}

zad::base::CStringUtf8 CCoreDataModelLink::sessionAuth(const Poker::cdm::CClientDataModel& model)
{
    // The room's AuthState renews the text in the configuration; the model's own copy keeps the
    // one the session started with.
    zad::base::CStringUtf8 current = model.miniConfig().previousAuthentication();
    return current.empty() ? model.lastSessionToken() : current;
}

std::int32_t CCoreDataModelLink::setDisplayMoneyType(Poker::cdm::CClientDataModel& model, std::int32_t moneyType)
{
    model.setDisplayMoneyType(moneyType);
    displayMoneyType = model.getDisplayMoneyType();
    return displayMoneyType;
}

void CCoreDataModelLink::setHandHistoryOptions(Poker::cdm::CClientDataModel& model, bool enabled,
                                               const zad::base::CStringUtf8& folder, std::int32_t days)
{
    model.setHandHistoryOptions(enabled, folder, days);
    handHistoryEnabled = enabled;
    handHistoryFolder = folder;
    handHistoryDays = days;
}

void CCoreDataModelLink::requestAppWillBeClosed(Poker::cdm::CClientDataModel& model, void* requester)
{
    model.requestAppWillBeClosed(requester);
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
