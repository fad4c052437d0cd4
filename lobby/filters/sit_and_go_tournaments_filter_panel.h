#pragma once

#include <memory>

#include "lobby/filters/tournaments_filter_panel.h"

namespace Poker::forms
{

// The filter bar of a Sit&Go list: the tournaments bar's state, game type, buy-in and currency
// buttons with their captions, its hide-play-money box and pop-up handling, plus the players
// button, whose pop-up edits the table sizes of the list's Sit&Go filter; no buy-in kind,
// satellite or search controls. Qt Widgets only; GUI thread.
class CSitAndGoTournamentsFilterPanel : public CTournamentsFilterPanel
{
public:
    CSitAndGoTournamentsFilterPanel(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                    FilterChanged onFilterChanged);
    ~CSitAndGoTournamentsFilterPanel() override;

    void onClick(Poker::scl::IButton* button) override;
    // "/sit_and_go_tournaments_filter_panel" ("_xphone" on phones).
    zad::base::CStringUtf8 getSkinNodeName() const override;
    void setupControls() override;

    // The players template with the chosen seat counts, or "any" for none.
    zad::base::CStringUtf8 playersButtonCaption() const;
    Poker::scl::CWidgetButton* playersButton() const noexcept { return m_players.get(); }

protected:
    void renewCaptions() override;

private:
    std::unique_ptr<Poker::scl::CWidgetButton> m_players;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_playersLabel;
    std::unique_ptr<Poker::scl::CWidgetStatic> m_buyInLabel;
};

}  // namespace Poker::forms
