// Before the player logs out or the client closes: the unregister dialog for tournaments still
// registering, or the plain close question.
#include "lobby/main_lobby.h"

#include <algorithm>
#include <vector>

#include "app/core_simple_app_manager.h"
#include "app/manager/app_manager.h"
#include "datamodel/client_data_model.h"
#include "datamodel/login_state.h"
#include "gui/res_loader.h"
#include "lobby/lobby_panel_factories.h"
#include "protocol/records/tournament_info.h"
#include "scl/form.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

// The tournament state of a tournament that takes registrations.
constexpr std::int32_t kRegistering = 'G';

}  // namespace

bool CMainLobby::confirmCloseOrLogout(bool askCloseQuestion, bool isLogout)
{
    Poker::cdm::CClientDataModel* model = sink().dataModel();
    if (model != nullptr && model->loginState().isLoggedIn())
    {
        const std::vector<Poker::CTournamentInfo> tournaments =
            model->tournaments().getTournamentsOfPlayer(model->currentPlayerId());
        const bool registering =
            std::any_of(tournaments.begin(), tournaments.end(), [](const Poker::CTournamentInfo& tournament) {
                return tournament.m_playerRegistered != 0 && tournament.m_state == kRegistering;
            });
        if (registering)
        {
            CStringUtf8 node("/dlg_unregister_from_tournaments");
            if (!getResLoader().hasNode(node))
            {
                node = CStringUtf8("/unregister_from_tournaments");
                if (!getResLoader().hasNode(node))
                    return true;
            }
            const CLobbyPanelFactories& makers = lobbyPanelFactories();
            Poker::scl::IForm* dialog =
                makers.unregisterFromTournaments
                    ? makers.unregisterFromTournaments(model, sink().pump(), holder(), !isLogout, node)
                    : nullptr;
            if (dialog == nullptr)
                return true;
            // The dialog replaces the close question.
            return dialog->runModal(lobbyForm(), true) == 1;
        }
    }
    if (!askCloseQuestion)
        return true;
    return askQuestion(getString(CStringUtf8("confirmation-message.application.close")),
                       CStringUtf8(Poker::cc::CCoreSimpleAppManager::kApplicationName));
}

void CMainLobby::logout()
{
    if (!confirmCloseOrLogout(false, true))
        return;
    // The application object asks itself when tables are open, and does nothing logged out.
    if (auto* app = dynamic_cast<Poker::cc::CAppManager*>(Poker::gui::IPokerDialog::appServices()))
        app->logout(this, true);
}

}  // namespace Poker::forms
