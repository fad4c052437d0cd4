#pragma once

#include <cstdint>
#include <memory>

#include "base/string_utf8.h"
#include "tournaments/dialogs/my_tournaments_panel_base.h"
#include "tournaments/dialogs/tournaments_panel_shell.h"

namespace Poker::scl
{
class CWidgetButton;
class CWidgetStatic;
}  // namespace Poker::scl

namespace Poker::forms
{

// The list of the tournaments still registering that the player is in, shown before a logout
// (mode 0) or the client's close (mode 1): Yes (1) lets it go on, with the box checked after
// unregistering from all; No (0) stops it. Yes waits for the player's tournaments to arrive.
// Hosted by IUnregisterFromTournamentsDialog. Qt Widgets, GUI thread.
class CUnregisterFromTournamentsPanel : public CMyTournamentsPanelBase
{
public:
    static constexpr std::int32_t kYesId = 1;
    static constexpr std::int32_t kNoId = 0;
    static constexpr std::int32_t kDetailsTimer = 7395;
    static constexpr std::int32_t kClosingMode = 1;

    CUnregisterFromTournamentsPanel(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                    Poker::gui::CPokerDialogsHolder* holder, const zad::base::CStringUtf8& node,
                                    std::int32_t mode, Poker::scl::IButtonEvents* fallback);
    ~CUnregisterFromTournamentsPanel() override;

    bool acceptsTournament(const Poker::CTournamentInfo& tournament) const override;
    zad::base::CStringUtf8 unregisterAllCaption() const override;
    std::int32_t unregisterAllResultCode() const override { return kYesId; }
    std::int32_t detailsTimerId() const override { return kDetailsTimer; }
    void onPlayerTournamentsChanged(const Poker::cdm::CNotification& notification) override;
    zad::base::CStringUtf8 getSkinNodeName() const override;
    void setupControls() override;

    std::int32_t mode() const noexcept { return m_mode; }
    Poker::scl::CWidgetStatic& confirmation() const { return *m_confirmation; }
    Poker::scl::CWidgetButton& yesButton() const { return *m_yes; }
    Poker::scl::CWidgetButton& noButton() const { return *m_no; }

private:
    std::int32_t m_mode;
    zad::base::CStringUtf8 m_node;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_confirmation;
    std::unique_ptr<Poker::scl::CWidgetButton> m_yes;
    std::unique_ptr<Poker::scl::CWidgetButton> m_no;
};

// The window of that list ("/dlg_unregister_from_tournaments" by default, its panel on
// "<node>/unregister_from_tournaments" when the skin has it), run modally by the lobby. At most
// one at a time; it goes once its run has ended.
class IUnregisterFromTournamentsDialog : public CTournamentsPanelHost
{
public:
    static IUnregisterFromTournamentsDialog* createInstance(Poker::cdm::CClientDataModel* model,
                                                            Poker::cc::INotificationFeed* pump,
                                                            Poker::gui::CPokerDialogsHolder* holder,
                                                            std::int32_t mode, const zad::base::CStringUtf8& node);
    static IUnregisterFromTournamentsDialog* current() noexcept;
    IUnregisterFromTournamentsDialog();
    ~IUnregisterFromTournamentsDialog() override;

    std::int32_t mode() const noexcept { return m_mode; }

protected:
    std::int32_t m_mode = 0;
};

class CUnregisterFromTournamentsDialogImpl final : public CTournamentsPanelShell<IUnregisterFromTournamentsDialog>
{
public:
    CUnregisterFromTournamentsDialogImpl(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                         Poker::gui::CPokerDialogsHolder* holder, std::int32_t mode,
                                         const zad::base::CStringUtf8& node);
    // The modal run ended and took the window: the dialog goes on the next loop turn.
    void destroyWindow() override;

protected:
    CMyTournamentsPanelBase* makePanel(const zad::base::CStringUtf8& panelNode) override;
};

}  // namespace Poker::forms
