#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/string_utf8.h"
#include "protocol/records/player_in_tournament_info.h"
#include "tournaments/lobby/tournament_lobby_info_panel_base.h"

namespace Poker::forms
{

// The controls of the panel, in the order the panel lists them.
inline constexpr const char* kEntriesInfoControls[] = {"st-cap-registration-at",
                                                       "st-registration-at",
                                                       "st-cap-registered",
                                                       "st-registered",
                                                       "st-cap-active-registered",
                                                       "st-active-registered",
                                                       "st-cap-active",
                                                       "st-active",
                                                       "st-cap-rank",
                                                       "st-rank",
                                                       "st-cap-rank-positive",
                                                       "st-rank-positive",
                                                       "st-cap-rank-negative",
                                                       "st-rank-negative",
                                                       "st-cap-re-entries",
                                                       "st-re-entries",
                                                       "st-cap-re-buys",
                                                       "st-re-buys",
                                                       "st-cap-places-paid",
                                                       "st-places-paid"};

// The entries panel of the tournament lobby: when registration opens, the registered and
// remaining players, the logged-in player's own rank with its trend since the last refresh,
// re-entries, re-buys and the paid places. Refreshes also when the prize distribution arrives
// (55). Hosted by the status and prizes tabs. Kind 0 builds the Qt Widgets panel, kind 1 the Qt
// Quick one, any other kind null; the caller owns the panel. GUI thread.
class ITournamentLobbyEntriesInfoPanel
{
public:
    static ITournamentLobbyEntriesInfoPanel* createInstance(std::int32_t kind,
                                                            Poker::cdm::CClientDataModel* model,
                                                            Poker::cc::INotificationFeed* pump,
                                                            std::uint32_t tournamentId,
                                                            const zad::base::CStringUtf8& nodePath);
    virtual ~ITournamentLobbyEntriesInfoPanel();

    // The information panel behind the interface.
    virtual ITournamentLobbyInfoPanelBase& info() = 0;

    // The own rank at the last refresh that found the player (-1 none) and its trend: +1 the
    // rank number grew, -1 it shrank, 0 none. Both live for one refresh cycle.
    std::int32_t previousRank() const noexcept { return m_previousRank; }
    std::int32_t rankTrend() const noexcept { return m_rankTrend; }

protected:
    void resetRankTrend() noexcept
    {
        m_previousRank = -1;
        m_rankTrend = 0;
    }
    void refreshEntriesRows(ITournamentLobbyInfoPanelBase& panel);
    // The 1-based standing of the logged-in player's first entry in the players tab's "rank"
    // order, 0 when the list holds none of the player's entries.
    std::size_t ownStanding(const std::vector<Poker::CPlayerInTournamentInfo>& players,
                            const Poker::CTournamentInfoEx& record, Poker::cdm::CClientDataModel& model);
    static void handleEntriesNotification(ITournamentLobbyInfoPanelBase& panel,
                                          const Poker::cdm::CNotification& notification);

private:
    std::int32_t m_previousRank = -1;
    std::int32_t m_rankTrend = 0;
    // The list index of the entry ownStanding found.
    std::size_t m_ownIndex = 0;
};

template <typename B>
class CTournamentLobbyEntriesInfoPanelImpl : public CTournamentLobbyInfoPanelBaseImpl<B>,
                                             public ITournamentLobbyEntriesInfoPanel
{
public:
    CTournamentLobbyEntriesInfoPanelImpl(Poker::cdm::CClientDataModel* model,
                                         Poker::cc::INotificationFeed* pump, std::uint32_t tournamentId,
                                         const zad::base::CStringUtf8& nodePath)
        : CTournamentLobbyInfoPanelBaseImpl<B>(model, pump, tournamentId, nodePath)
    {
        for (const char* name : kEntriesInfoControls) this->addControl(name);
    }

    ITournamentLobbyInfoPanelBase& info() override { return *this; }
    zad::base::CStringUtf8 getKeyPrefix() const override
    {
        return "dlg.tournament-lobby.entries-info-panel.";
    }
    void refreshValues() override { refreshEntriesRows(*this); }
    void startRefresh() override
    {
        resetRankTrend();
        CTournamentLobbyInfoPanelBaseImpl<B>::startRefresh();
    }

protected:
    const char* defaultNode() const override { return "/tournamententriesinfopanel"; }
    void handleInfoNotification(const Poker::cdm::CNotification& notification) override
    {
        handleEntriesNotification(*this, notification);
        CTournamentLobbyInfoPanelBaseImpl<B>::handleInfoNotification(notification);
    }
};

}  // namespace Poker::forms
