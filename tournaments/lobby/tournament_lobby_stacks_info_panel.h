#pragma once

#include <cstdint>

#include "base/string_utf8.h"
#include "tournaments/lobby/tournament_lobby_info_panel_base.h"

namespace Poker::forms
{

// The controls of the panel, in the order the panel lists them.
inline constexpr const char* kStacksInfoControls[] = {"st-announce",     "st-cap-largest", "st-largest",
                                                      "st-cap-smallest", "st-smallest",    "st-cap-average",
                                                      "st-average"};

// The stacks panel of the tournament lobby: the largest, smallest and average stack over the running
// tournament's cached tables, and an announcement before play. Refreshes also when one of its
// tables (17) or the tables list (20) changes. Hosted by the status tab.
// Kind 0 builds the Qt Widgets panel, kind 1 the Qt Quick one, any other kind null; the caller
// owns the panel. GUI thread.
class ITournamentLobbyStacksInfoPanel
{
public:
    static ITournamentLobbyStacksInfoPanel* createInstance(std::int32_t kind,
                                                           Poker::cdm::CClientDataModel* model,
                                                           Poker::cc::INotificationFeed* pump,
                                                           std::uint32_t tournamentId,
                                                           const zad::base::CStringUtf8& nodePath);
    virtual ~ITournamentLobbyStacksInfoPanel();

    // The information panel behind the interface.
    virtual ITournamentLobbyInfoPanelBase& info() = 0;

protected:
    static void refreshStacksRows(ITournamentLobbyInfoPanelBase& panel);
    // Notifications 17 of a table of the tournament and 20 refresh too.
    static void handleStacksNotification(ITournamentLobbyInfoPanelBase& panel,
                                         const Poker::cdm::CNotification& notification);
};

template <typename B>
class CTournamentLobbyStacksInfoPanelImpl : public CTournamentLobbyInfoPanelBaseImpl<B>,
                                            public ITournamentLobbyStacksInfoPanel
{
public:
    CTournamentLobbyStacksInfoPanelImpl(Poker::cdm::CClientDataModel* model,
                                        Poker::cc::INotificationFeed* pump, std::uint32_t tournamentId,
                                        const zad::base::CStringUtf8& nodePath)
        : CTournamentLobbyInfoPanelBaseImpl<B>(model, pump, tournamentId, nodePath)
    {
        for (const char* name : kStacksInfoControls) this->addControl(name);
    }

    ITournamentLobbyInfoPanelBase& info() override { return *this; }
    zad::base::CStringUtf8 getKeyPrefix() const override { return "dlg.tournament-lobby.stacks-info-panel."; }
    void refreshValues() override { refreshStacksRows(*this); }

protected:
    void handleInfoNotification(const Poker::cdm::CNotification& notification) override
    {
        handleStacksNotification(*this, notification);
        CTournamentLobbyInfoPanelBaseImpl<B>::handleInfoNotification(notification);
    }
    const char* defaultNode() const override { return "/tournamentstacksinfopanel"; }
};

}  // namespace Poker::forms
