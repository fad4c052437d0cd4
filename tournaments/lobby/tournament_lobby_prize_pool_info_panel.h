#pragma once

#include <cstdint>

#include "base/string_utf8.h"
#include "tournaments/lobby/tournament_lobby_info_panel_base.h"

namespace Poker::forms
{

// The controls of the panel, in the order the panel lists them.
inline constexpr const char* kPrizePoolInfoControls[] = {
    "st-cap-total-pool",  "st-total-pool",  "st-cap-regular-pool", "st-regular-pool",
    "st-cap-bounty-pool", "st-bounty-pool", "st-cap-buy-in",       "st-buy-in",
    "st-cap-max-re-buy",  "st-max-re-buy",  "st-cap-bounty",       "st-bounty"};

// The prize pool panel of the tournament lobby: total prize pool, the regular and bounty pools and the
// bounty of knockout tournaments, buy-in, and the most re-buys and re-entries. Hosted by the status
// and prizes tabs.
// Kind 0 builds the Qt Widgets panel, kind 1 the Qt Quick one, any other kind null; the caller
// owns the panel. GUI thread.
class ITournamentLobbyPrizePoolInfoPanel
{
public:
    static ITournamentLobbyPrizePoolInfoPanel* createInstance(std::int32_t kind,
                                                              Poker::cdm::CClientDataModel* model,
                                                              Poker::cc::INotificationFeed* pump,
                                                              std::uint32_t tournamentId,
                                                              const zad::base::CStringUtf8& nodePath);
    virtual ~ITournamentLobbyPrizePoolInfoPanel();

    // The information panel behind the interface.
    virtual ITournamentLobbyInfoPanelBase& info() = 0;

protected:
    static void refreshPrizePoolRows(ITournamentLobbyInfoPanelBase& panel);
};

template <typename B>
class CTournamentLobbyPrizePoolInfoPanelImpl : public CTournamentLobbyInfoPanelBaseImpl<B>,
                                               public ITournamentLobbyPrizePoolInfoPanel
{
public:
    CTournamentLobbyPrizePoolInfoPanelImpl(Poker::cdm::CClientDataModel* model,
                                           Poker::cc::INotificationFeed* pump, std::uint32_t tournamentId,
                                           const zad::base::CStringUtf8& nodePath)
        : CTournamentLobbyInfoPanelBaseImpl<B>(model, pump, tournamentId, nodePath)
    {
        for (const char* name : kPrizePoolInfoControls) this->addControl(name);
    }

    ITournamentLobbyInfoPanelBase& info() override { return *this; }
    zad::base::CStringUtf8 getKeyPrefix() const override
    {
        return "dlg.tournament-lobby.prize-pool-info-panel.";
    }
    void refreshValues() override { refreshPrizePoolRows(*this); }

protected:
    const char* defaultNode() const override { return "/tournamentprizepoolinfopanel"; }
};

}  // namespace Poker::forms
