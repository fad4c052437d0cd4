#pragma once

#include <cstdint>
#include <vector>

#include "lobby/filters/check_box_filter_panels.h"

namespace Poker::utils
{
class TTFilterSitAngGoTournaments;
}

namespace Poker::forms
{

// The players pop-up of the Sit&Go bar: an "any" box and one box per seat count of the server's
// "TournamentAllowedMaxPlayers", each at "/chk_table_size<position + 1>" (every position gets a
// box), editing "MaxPlayersSet" of the bar's filter in place; the bar saves once it closes.
// Qt Widgets only; GUI thread.
class CSitAndGoTableSizeFilterPanel : public CTableSizeFilterPanel
{
public:
    CSitAndGoTableSizeFilterPanel(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationFeed* pump,
                                  Poker::gui::CPokerDialogsHolder* holder,
                                  Poker::utils::TTFilterSitAngGoTournaments* filter,
                                  const zad::base::CStringUtf8& caption);

protected:
    zad::base::CStringUtf8 baseNode() const override { return "/sit_and_go_table_size_panel"; }
    std::vector<std::uint32_t> allowedSeats() const override;
};

}  // namespace Poker::forms
