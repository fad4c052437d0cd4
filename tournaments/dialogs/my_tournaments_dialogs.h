#pragma once

#include <cstdint>
#include <memory>

#include "base/string_utf8.h"
#include "tournaments/dialogs/my_tournaments_panel_base.h"
#include "tournaments/dialogs/tournaments_panel_shell.h"

namespace Poker::scl
{
class CWidgetButton;
}

namespace Poker::forms
{

// The player's tournaments that are registering, seating or running, with a View button that
// opens the selected one's lobby and a Close button (7) that unregisters from all when the box
// is checked. Hosted by IMyTournamentsDialog. Qt Widgets, GUI thread.
class CMyTournamentsPanel : public CMyTournamentsPanelBase
{
public:
    static constexpr std::int32_t kViewId = 10704;
    static constexpr std::int32_t kCloseId = 7;
    static constexpr std::int32_t kDetailsTimer = 7394;

    CMyTournamentsPanel(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                        Poker::gui::CPokerDialogsHolder* holder, const zad::base::CStringUtf8& node,
                        Poker::scl::IButtonEvents* fallback);
    ~CMyTournamentsPanel() override;

    bool acceptsTournament(const Poker::CTournamentInfo& tournament) const override;
    zad::base::CStringUtf8 unregisterAllCaption() const override;
    std::int32_t unregisterAllResultCode() const override { return kCloseId; }
    std::int32_t detailsTimerId() const override { return kDetailsTimer; }
    zad::base::CStringUtf8 getSkinNodeName() const override;
    void setupControls() override;
    void updateCaption() override;
    void onClick(Poker::scl::IButton* button) override;
    void onCellDoubleClick(Poker::scl::CGrid& grid, std::int32_t row, std::int32_t column) override;

    Poker::scl::CWidgetButton& viewButton() const { return *m_view; }
    Poker::scl::CWidgetButton& closeButton() const { return *m_close; }

protected:
    // The Spin&Go panel sets its buttons up whether or not the skin has their nodes.
    virtual bool buttonsAlways() const { return false; }
    const zad::base::CStringUtf8& storedNode() const noexcept { return m_node; }

private:
    std::unique_ptr<Poker::scl::CWidgetButton> m_view;
    std::unique_ptr<Poker::scl::CWidgetButton> m_close;
    zad::base::CStringUtf8 m_node;
};

// The same list restricted to Spin&Go tournaments (prize distribution 'P').
class CMySpinTournamentsPanel : public CMyTournamentsPanel
{
public:
    static constexpr std::int32_t kDetailsTimer = 7396;

    using CMyTournamentsPanel::CMyTournamentsPanel;

    bool acceptsTournament(const Poker::CTournamentInfo& tournament) const override;
    std::int32_t detailsTimerId() const override { return kDetailsTimer; }
    zad::base::CStringUtf8 getSkinNodeName() const override;

protected:
    bool buttonsAlways() const override { return true; }
};

// The my tournaments window: at most one at a time ("/dlg-mytournaments" by default, its panel
// on "<node>/mytournaments" when the skin has it). It closes with the panel's Close (7) and
// Escape (0).
class IMyTournamentsDialog : public CTournamentsPanelHost
{
public:
    // The living dialog, unchanged, or a new one without a window yet.
    static IMyTournamentsDialog* createInstance(Poker::cdm::CClientDataModel* model,
                                                Poker::cc::INotificationFeed* pump,
                                                Poker::gui::CPokerDialogsHolder* holder,
                                                const zad::base::CStringUtf8& node);
    static IMyTournamentsDialog* current() noexcept;
    IMyTournamentsDialog();
    ~IMyTournamentsDialog() override;
};

// The my Spin&Go tournaments window ("/dlg_my_spin_tournaments", its panel on
// "<node>/my_spin_tournaments").
class IMySpinTournamentsDialog : public CTournamentsPanelHost
{
public:
    static IMySpinTournamentsDialog* createInstance(Poker::cdm::CClientDataModel* model,
                                                    Poker::cc::INotificationFeed* pump,
                                                    Poker::gui::CPokerDialogsHolder* holder,
                                                    const zad::base::CStringUtf8& node);
    static IMySpinTournamentsDialog* current() noexcept;
    IMySpinTournamentsDialog();
    ~IMySpinTournamentsDialog() override;
};

class CMyTournamentsDialogImpl final : public CTournamentsPanelShell<IMyTournamentsDialog>
{
public:
    CMyTournamentsDialogImpl(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                             Poker::gui::CPokerDialogsHolder* holder, const zad::base::CStringUtf8& node);

protected:
    CMyTournamentsPanelBase* makePanel(const zad::base::CStringUtf8& panelNode) override;
};

class CMySpinTournamentsDialogImpl final : public CTournamentsPanelShell<IMySpinTournamentsDialog>
{
public:
    CMySpinTournamentsDialogImpl(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                 Poker::gui::CPokerDialogsHolder* holder, const zad::base::CStringUtf8& node);

protected:
    CMyTournamentsPanelBase* makePanel(const zad::base::CStringUtf8& panelNode) override;
};

// Which of the player's tournaments each list shows: flag bits 2 and 3 clear, registered, and
// in one of the list's states (and, for Spin&Go, distributing the drawn prize).
bool isListedInMyTournaments(const Poker::CTournamentInfo& tournament);
bool isListedInMySpinTournaments(const Poker::CTournamentInfo& tournament);
bool isListedInUnregisterDialog(const Poker::CTournamentInfo& tournament);

}  // namespace Poker::forms
