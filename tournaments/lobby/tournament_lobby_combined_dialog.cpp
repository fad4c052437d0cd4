/*
 * Builds the frame window of a tournament lobby and fills it with the tabbed panel, a close button
 * and a title. createInstance picks the back end from the skin. At each set-up the back-end
 * template destroys the old panel, lets its base class set up, and then calls setupLobbyWindow, so
 * the ticket and the tournament id live in the frame and are handed to each new panel. The title
 * comes from the panel, so it can be set just after the panel exists.
 */
#include "tournaments/lobby/tournament_lobby_combined_dialog.h"

#include <string>

#include "app/ui_idiom.h"
#include "gui/poker_dialog.h"
#include "gui/res_loader.h"
#include "tournaments/lobby/tournament_lobby_combined_panel.h"

namespace Poker::forms
{

namespace
{

using zad::base::CStringUtf8;

// The desktop client draws its windows with Qt Widgets unless the node asks for Qt Quick.
constexpr std::int32_t kDefaultWindowKind = 0;
constexpr std::uint32_t kCombinedDialogButtonFlags = 11;

}  // namespace

ITournamentLobbyCombinedDialog* ITournamentLobbyCombinedDialog::createInstance(Poker::cdm::CClientDataModel* model,
                                                                               Poker::cc::INotificationFeed* pump,
                                                                               Poker::gui::CPokerDialogsHolder* holder,
                                                                               std::uint32_t tournamentId)
{
    // The window kind is read through a dialog's own resource loader and node name, so a widget
    // dialog is built first to ask. Unless the answer is 1, that same dialog is the result.
    auto widgets = std::make_unique<CTournamentLobbyCombinedDialogImpl<Poker::gui::CWidgetPokerDialog>>(
        model, pump, holder, tournamentId);
    const std::int32_t kind =
        Poker::gui::getWindowType(widgets->getResLoader(), widgets->getSkinNodeName(), kDefaultWindowKind);
    if (kind != 1)
        return widgets.release();
    // The first dialog goes away before the second is built, so two dialogs with the same
    // tournament id and holder do not exist side by side.
    widgets.reset();
    return new CTournamentLobbyCombinedDialogImpl<Poker::gui::CQuickPokerDialog>(model, pump, holder, tournamentId);
}

ITournamentLobbyCombinedDialog::~ITournamentLobbyCombinedDialog() = default;

void ITournamentLobbyCombinedDialog::setGrantTicket(const Poker::CGrantTicketInfo& ticket)
{
    grantTicket = ticket;
    // With no panel yet the cast gives null, and setupLobbyWindow passes the stored ticket on
    // later.
    if (auto* panel = dynamic_cast<ITournamentLobbyCombinedPanel*>(lobbyPanel))
        panel->grantTicket = ticket;
}

void ITournamentLobbyCombinedDialog::onClick(Poker::scl::IButton* button)
{
    zad::base::callGuarded("ITournamentLobbyCombinedDialog::onClick", [&] {
        if (button == nullptr)
            return;
        Poker::scl::IWindow* window = button->buttonWindow();
        // The lobby panel also forwards its own close button here, so the control id it gives that
        // button has to equal kCloseId for the click to close the frame.
        if (window == nullptr || !window->isValid() || window->controlId() == kCloseId)
            dialog().postClose(kCloseId);
    });
}

CStringUtf8 ITournamentLobbyCombinedDialog::lobbyDialogNodeName() const
{
    return Poker::cc::isPhoneIdiom() ? CStringUtf8("/tournamentlobbydialog_xphone")
                                     : CStringUtf8("/tournamentlobbydialog");
}

CStringUtf8 ITournamentLobbyCombinedDialog::lobbyCaptionText() const
{
    auto* panel = dynamic_cast<ITournamentLobbyCombinedPanel*>(lobbyPanel);
    return panel != nullptr ? panel->lobbyCaptionText() : CStringUtf8();
}

void ITournamentLobbyCombinedDialog::destroyLobbyPanel()
{
    if (lobbyPanel != nullptr)
        dialog().destroyPanel(lobbyPanel);
    // Set-up, closing and the destructor each call this; clearing the pointer makes a repeated
    // call do nothing.
    lobbyPanel = nullptr;
}

void ITournamentLobbyCombinedDialog::setupLobbyWindow()
{
    Poker::gui::IPokerDialog& self = dialog();
    auto* window = dynamic_cast<Poker::scl::IWindow*>(&self);
    if (window == nullptr)
        return;
    // On the desktop this gives "/tournamentlobbydialog/lobby-panel". Because the path is not
    // empty, the panel uses it instead of its own default node.
    const CStringUtf8 node = lobbyDialogNodeName() + "/lobby-panel";
    const std::int32_t kind = static_cast<std::int32_t>(window->kind());
    Poker::cdm::CClientDataModel* model = self.sink().dataModel();
    Poker::cc::INotificationFeed* pump = self.sink().pump();
    const std::uint32_t id = tournamentId;
    const Poker::CGrantTicketInfo ticket = grantTicket;
    // The factory captures the locals above by reference, so it may run just during this call and
    // must not be stored.
    lobbyPanel = self.createPanel(
        window,
        [&]() -> Poker::gui::IPokerPanel* {
            ITournamentLobbyCombinedPanel* made =
                ITournamentLobbyCombinedPanel::createInstance(kind, model, pump, id, node, nullptr);
            if (made == nullptr)
                return nullptr;
            made->grantTicket = ticket;
            // The made object has to be a panel of the back end as well. If it is not, nobody else
            // owns it yet, so it is deleted here.
            auto* panel = dynamic_cast<Poker::gui::IPokerPanel*>(made);
            if (panel == nullptr)
                delete made;
            return panel;
        },
        false, true);
    if (lobbyPanel != nullptr)
        lobbyPanel->panelWindow()->showWindow(true);
    // One node gives both the close button's presence and its look: "/btn_close", else the
    // "/btn-close" some skins use.
    Poker::gui::CResLoader& loader = self.getResLoader();
    CStringUtf8 closeNode = "/btn_close";
    if (!loader.hasNode(lobbyDialogNodeName() + closeNode))
        closeNode = "/btn-close";
    if (self.controlHasSkinNode(closeNode, closeButton->buttonWindow()))
        loader.applyButtonProperties(window, kCloseId, lobbyDialogNodeName() + closeNode, kCombinedDialogButtonFlags,
                                     self.getString("dlg.tournament-lobby.btn-close"), *closeButton, CStringUtf8(),
                                     true);
    // Comes last because the caption is asked of the panel created above; without a panel the
    // title is empty.
    window->setText(lobbyCaptionText());
}

void ITournamentLobbyCombinedDialog::refreshLobbyTitle()
{
    auto* window = dynamic_cast<Poker::scl::IWindow*>(&dialog());
    // Before its set-up the window has no panel to name the tournament.
    if (window == nullptr || !window->isValid() || lobbyPanel == nullptr)
        return;
    const CStringUtf8 title = lobbyCaptionText();
    // The text is compared first, so frequent caption updates do not set an unchanged title again.
    if (window->text() != title)
        window->setText(title);
}

}  // namespace Poker::forms
