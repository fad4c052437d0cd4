/*
 * Supplies the lobby with the plain tournament search dialog and the player search with its
 * invitation dialog. The first is a maker stored in the lobby's factories and run on demand; the
 * second is a factory object registered globally for as long as its install object lives.
 */
#include "client/program_tournament_dialogs.h"

#include <memory>

#include "app/core_app_manager.h"
#include "app/notification_pump_base.h"
#include "gui/poker_dialog.h"
#include "lobby/lobby_panel_factories.h"
#include "tournaments/dialogs/invite_player_to_tournament_dialog.h"
#include "tournaments/dialogs/tournament_search_dialog.h"

namespace Poker::main
{

void addTournamentSearchMakers(Poker::forms::CLobbyPanelFactories& factories)
{
    using Factories = Poker::forms::CLobbyPanelFactories;
    // The plain dialog hears the room through the application object's pump.
    factories.tournamentSearch = [](Factories::Model model, Factories::Holder,
                                    QWidget* parent) -> std::unique_ptr<Poker::forms::ITournamentSearchDialog> {
        // The application object is looked up on each call, not when the maker is stored, so the
        // dialog gets the pump current at that moment, or null without such an object.
        auto* app = dynamic_cast<Poker::cc::CCoreAppManager*>(Poker::gui::IPokerDialog::appServices());
        return std::make_unique<Poker::forms::CTournamentSearchDialog>(
            model, app != nullptr ? app->notificationPump() : nullptr, parent);
    };
}

void CProgramInvitePlayerDialogFactory::runInvitePlayerDialog(Poker::scl::IForm* owner,
                                                              Poker::cdm::CClientDataModel* model,
                                                              Poker::cc::INotificationFeed* pump,
                                                              std::uint32_t playerId,
                                                              const zad::base::CStringUtf8& nick)
{
    // The searched nick names the invited player in the dialog's texts.
    Poker::forms::runInvitePlayerToTournamentDialog(owner, model, pump, playerId, nick);
}

CProgramInvitePlayerDialogInstall::CProgramInvitePlayerDialogInstall()
{
    Poker::forms::setInvitePlayerDialogFactory(&m_factory);
}

CProgramInvitePlayerDialogInstall::~CProgramInvitePlayerDialogInstall()
{
    // A factory registered later by someone else is left alone; only this object's own address is
    // withdrawn, before the member behind it is destroyed.
    if (Poker::forms::invitePlayerDialogFactory() == &m_factory)
        Poker::forms::setInvitePlayerDialogFactory(nullptr);
}

}  // namespace Poker::main
