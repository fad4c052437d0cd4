#pragma once

#include <cstdint>
#include <memory>

#include "base/logging/call_guarded.h"
#include "base/string_utf8.h"
#include "gui/poker_dialog_bases.h"
#include "protocol/records/grant_ticket_info.h"
#include "scl/button.h"

namespace Poker::cdm
{
class CClientDataModel;
}

namespace Poker::cc
{
class INotificationFeed;
}

namespace Poker::forms
{

// The tournament lobby window: a thin top-level frame around the tabbed lobby panel
// ("/lobby-panel" under its node), with its own close button. It is registered under the decimal
// tournament id, so a tournament has one lobby window. The panel is built again on every skin
// reload and takes the window's ticket each time. All of its logic is here;
// CTournamentLobbyCombinedDialogImpl joins it to a back end. GUI thread.
class ITournamentLobbyCombinedDialog : public Poker::scl::IButtonEvents
{
public:
    static constexpr std::int32_t kCloseId = 7;

    // The Qt Widgets window, or the Qt Quick one when the window's node asks for it. The native
    // window is left to the caller.
    static ITournamentLobbyCombinedDialog* createInstance(Poker::cdm::CClientDataModel* model,
                                                          Poker::cc::INotificationFeed* pump,
                                                          Poker::gui::CPokerDialogsHolder* holder,
                                                          std::uint32_t tournamentId);

    explicit ITournamentLobbyCombinedDialog(std::uint32_t id) : tournamentId(id) {}
    ~ITournamentLobbyCombinedDialog() override;

    // The ticket a following registration uses; the panel, when it exists, takes it at once.
    void setGrantTicket(const Poker::CGrantTicketInfo& ticket);
    // The close button (and a click of a button whose window is gone) closes with 7.
    void onClick(Poker::scl::IButton* button) override;

    virtual Poker::gui::IPokerDialog& dialog() = 0;

    zad::base::CStringUtf8 lobbyDialogNodeName() const;
    zad::base::CStringUtf8 lobbyCaptionText() const;
    // The panel again, then the close button and the title.
    void setupLobbyWindow();
    // The window's title follows the tournament and the login (a new login's nick, none once
    // logged out), as the caption does.
    void refreshLobbyTitle();
    void destroyLobbyPanel();

    const std::uint32_t tournamentId;
    Poker::CGrantTicketInfo grantTicket;
    Poker::gui::IPokerPanel* lobbyPanel = nullptr;
    std::unique_ptr<Poker::scl::IButton> closeButton;
};

// The window on a back end: B is Poker::gui::CWidgetPokerDialog or Poker::gui::CQuickPokerDialog.
template <typename B>
class CTournamentLobbyCombinedDialogImpl : public B, public ITournamentLobbyCombinedDialog
{
public:
    CTournamentLobbyCombinedDialogImpl(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                       Poker::gui::CPokerDialogsHolder* holder, std::uint32_t id)
        : B(model, pump, holder, true), ITournamentLobbyCombinedDialog(id)
    {
        closeButton.reset(Poker::scl::IButton::createInstance(B::kind(), this, false, false));
    }
    ~CTournamentLobbyCombinedDialogImpl() override
    {
        if (B::isValid())
            B::destroyWindow();
        destroyLobbyPanel();
    }

    Poker::gui::IPokerDialog& dialog() override { return *this; }

    zad::base::CStringUtf8 getSkinNodeName() const override { return lobbyDialogNodeName(); }
    zad::base::CStringUtf8 getDialogId() const override
    {
        return zad::base::CStringUtf8(std::to_string(tournamentId).c_str());
    }
    zad::base::CStringUtf8 getCaptionText() const override { return lobbyCaptionText(); }
    void updateCaption() override
    {
        B::updateCaption();
        zad::base::callGuarded("ITournamentLobbyCombinedDialog::updateCaption", [&] { refreshLobbyTitle(); });
    }
    void initDialog() override
    {
        this->initDialogReportingErrors([this] { B::initDialog(); });
    }
    void setupControls() override
    {
        destroyLobbyPanel();
        B::setupControls();
        setupLobbyWindow();
    }
    void onClose(std::int32_t result) override
    {
        zad::base::callGuarded("ITournamentLobbyCombinedDialog::onClose", [&] { destroyLobbyPanel(); });
        B::onClose(result);
    }
};

}  // namespace Poker::forms
