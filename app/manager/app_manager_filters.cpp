#include "app/manager/app_manager.h"
#include "base/logging/call_guarded.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "gui/poker_dialog.h"

namespace Poker::cc
{

void CAppManager::onNTPlayerDetails(const Poker::cdm::CNotification&)
{
    Poker::cdm::CClientDataModel* model = dataModel();
    if (model != nullptr && model->loginState().isLoggedIn())
    {
        // Later, once the lobby has taken in the details: the banner's page is the player's.
        if (Poker::gui::IPokerDialog* lobby = mainDialog())
            lobby->postDeferredCall(
                [this, lobby] { zad::base::callGuarded("CAppManager::showContextBanner", [&] { showContextBanner(lobby); }); },
                true);
    }
    // Runs before the core's reaction, which marks the login's first details as seen.
    applyPreferredCurrencyToFilters(m_lobbyFilters);
}

void CAppManager::onNTCurrencyList(const Poker::cdm::CNotification&)
{
    repairFiltersForCurrencies(m_lobbyFilters);
}

}  // namespace Poker::cc
