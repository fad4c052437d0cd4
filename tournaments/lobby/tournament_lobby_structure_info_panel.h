#pragma once

#include <cstdint>

#include "base/string_utf8.h"
#include "tournaments/lobby/tournament_lobby_info_panel_base.h"

namespace Poker::forms
{

// The controls of the panel, in the order the panel lists them.
inline constexpr const char* kStructureInfoControls[] = {
    "st-cap-bounty",     "st-bounty",     "st-cap-breaks",        "st-breaks",
    "st-cap-table-size", "st-table-size", "st-cap-late-reg-time", "st-late-reg-time",
    "st-cap-max-re-buy", "st-max-re-buy", "st-cap-re-buy-time",   "st-re-buy-time",
    "st-cap-add-on",     "st-add-on",     "st-cap-min-players",   "st-min-players",
    "st-cap-break-time", "st-break-time"};

// The structure panel of the tournament lobby: the fixed rules (knockout bounty, synchronized breaks,
// table size, late registration, re-buys and re-entries, add-on, minimum players, break time).
// Every value always gets a text, none where a rule does not apply. Hosted by the levels tab.
// Kind 0 builds the Qt Widgets panel, kind 1 the Qt Quick one, any other kind null; the caller
// owns the panel. GUI thread.
class ITournamentLobbyStructureInfoPanel
{
public:
    static ITournamentLobbyStructureInfoPanel* createInstance(std::int32_t kind,
                                                              Poker::cdm::CClientDataModel* model,
                                                              Poker::cc::INotificationFeed* pump,
                                                              std::uint32_t tournamentId,
                                                              const zad::base::CStringUtf8& nodePath);
    virtual ~ITournamentLobbyStructureInfoPanel();

    // The information panel behind the interface.
    virtual ITournamentLobbyInfoPanelBase& info() = 0;

protected:
    static void refreshStructureRows(ITournamentLobbyInfoPanelBase& panel);
};

template <typename B>
class CTournamentLobbyStructureInfoPanelImpl : public CTournamentLobbyInfoPanelBaseImpl<B>,
                                               public ITournamentLobbyStructureInfoPanel
{
public:
    CTournamentLobbyStructureInfoPanelImpl(Poker::cdm::CClientDataModel* model,
                                           Poker::cc::INotificationFeed* pump, std::uint32_t tournamentId,
                                           const zad::base::CStringUtf8& nodePath)
        : CTournamentLobbyInfoPanelBaseImpl<B>(model, pump, tournamentId, nodePath)
    {
        for (const char* name : kStructureInfoControls) this->addControl(name);
    }

    ITournamentLobbyInfoPanelBase& info() override { return *this; }
    zad::base::CStringUtf8 getKeyPrefix() const override
    {
        return "dlg.tournament-lobby.structure-info-panel.";
    }
    void refreshValues() override { refreshStructureRows(*this); }

protected:
    const char* defaultNode() const override { return "/tournamentstructureinfopanel"; }
};

}  // namespace Poker::forms
