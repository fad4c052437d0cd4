#pragma once

#include <cstdint>
#include <memory>

#include "base/string_utf8.h"
#include "gui/res_loader.h"
#include "scl/progress_bar.h"
#include "tournaments/lobby/tournament_lobby_info_panel_base.h"

namespace Poker::forms
{

// The controls of the panel, in the order the panel lists them.
inline constexpr const char* kLevelInfoControls[] = {"st-cap-break-time-left",
                                                     "st-break-time-left",
                                                     "st-cap-next-level-left",
                                                     "st-next-level-left",
                                                     "st-cap-starting-stack",
                                                     "st-starting-stack",
                                                     "st-cap-blinds",
                                                     "st-blinds",
                                                     "st-cap-unit-cost",
                                                     "st-unit-cost",
                                                     "st-cap-ante",
                                                     "st-ante",
                                                     "st-cap-next-blinds",
                                                     "st-next-blinds",
                                                     "st-cap-next-unit-cost",
                                                     "st-next-unit-cost",
                                                     "st-cap-next-ante",
                                                     "st-next-ante"};

// The level panel of the tournament lobby: the countdowns to the next break (or the end of the
// break) and to the next level with a progress bar, the starting stack, the current and next
// blinds (unit costs in Chinese poker) and antes, and the level number in the caption. The
// countdowns run from the level record's receipt on the client's clock between two level
// messages (39). Hosted by the status tab. Kind 0 builds the Qt Widgets panel, kind 1 the Qt
// Quick one, any other kind null; the caller owns the panel. GUI thread.
class ITournamentLobbyLevelInfoPanel
{
public:
    static ITournamentLobbyLevelInfoPanel* createInstance(std::int32_t kind,
                                                          Poker::cdm::CClientDataModel* model,
                                                          Poker::cc::INotificationFeed* pump,
                                                          std::uint32_t tournamentId,
                                                          const zad::base::CStringUtf8& nodePath);
    explicit ITournamentLobbyLevelInfoPanel(std::int32_t kind);
    virtual ~ITournamentLobbyLevelInfoPanel();

    // The information panel behind the interface.
    virtual ITournamentLobbyInfoPanelBase& info() = 0;
    // The bar of the next-level countdown (its window only when the skin places it).
    Poker::scl::IProgressBar* progressBar() const noexcept { return m_progressBar.get(); }

protected:
    void setupProgressBar(ITournamentLobbyInfoPanelBase& panel);
    void refreshLevelRows(ITournamentLobbyInfoPanelBase& panel);
    // "caption" with the level number while the tournament plays, else "caption.no-level".
    static zad::base::CStringUtf8 levelCaptionText(const ITournamentLobbyInfoPanelBase& panel);
    static void handleLevelNotification(ITournamentLobbyInfoPanelBase& panel,
                                        const Poker::cdm::CNotification& notification);

private:
    std::unique_ptr<Poker::scl::IProgressBar> m_progressBar;
};

template <typename B>
class CTournamentLobbyLevelInfoPanelImpl : public CTournamentLobbyInfoPanelBaseImpl<B>,
                                           public ITournamentLobbyLevelInfoPanel
{
public:
    CTournamentLobbyLevelInfoPanelImpl(Poker::cdm::CClientDataModel* model,
                                       Poker::cc::INotificationFeed* pump, std::uint32_t tournamentId,
                                       const zad::base::CStringUtf8& nodePath)
        : CTournamentLobbyInfoPanelBaseImpl<B>(model, pump, tournamentId, nodePath),
          ITournamentLobbyLevelInfoPanel(B::kind())
    {
        for (const char* name : kLevelInfoControls) this->addControl(name);
    }

    ITournamentLobbyInfoPanelBase& info() override { return *this; }
    zad::base::CStringUtf8 getKeyPrefix() const override { return "dlg.tournament-lobby.level-info-panel."; }
    void refreshValues() override { refreshLevelRows(*this); }
    void setupControls() override
    {
        CTournamentLobbyInfoPanelBaseImpl<B>::setupControls();
        setupProgressBar(*this);
    }

protected:
    const char* defaultNode() const override { return "/tournamentlevelinfopanel"; }
    zad::base::CStringUtf8 infoCaptionText() const override { return levelCaptionText(*this); }
    void handleInfoNotification(const Poker::cdm::CNotification& notification) override
    {
        handleLevelNotification(*this, notification);
        CTournamentLobbyInfoPanelBaseImpl<B>::handleInfoNotification(notification);
    }
};

}  // namespace Poker::forms
