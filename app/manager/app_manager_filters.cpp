#include "app/manager/app_manager.h"
#include "datamodel/notification.h"

namespace Poker::cc
{

void CAppManager::onNTPlayerDetails(const Poker::cdm::CNotification&)
{
    // Runs before the core's reaction, which marks the login's first details as seen.
    applyPreferredCurrencyToFilters(m_lobbyFilters);
}

void CAppManager::onNTCurrencyList(const Poker::cdm::CNotification&)
{
    repairFiltersForCurrencies(m_lobbyFilters);
}

}  // namespace Poker::cc
