/*
 * Supplies the seat counts that the shared table-size check boxes offer for Sit&Go tournaments;
 * building the boxes and editing the filter are left to the base class.
 */
#include "lobby/filters/sit_and_go_table_size_filter_panel.h"

#include "config/mini_config.h"
#include "datamodel/client_data_model.h"
#include "utils/skinned/tt_filter_tournaments.h"

namespace Poker::forms
{

CSitAndGoTableSizeFilterPanel::CSitAndGoTableSizeFilterPanel(Poker::cdm::CClientDataModel* model,
                                                             Poker::cc::INotificationFeed* pump,
                                                             Poker::gui::CPokerDialogsHolder* holder,
                                                             Poker::utils::TTFilterSitAngGoTournaments* filter,
                                                             const zad::base::CStringUtf8& caption)
    : CTableSizeFilterPanel(model, pump, holder, filter, caption, true)
{
}

// The configuration is read on each call, nothing is cached here, and without a data model the
// list is empty.
std::vector<std::uint32_t> CSitAndGoTableSizeFilterPanel::allowedSeats() const
{
    // The cast gives sink() a non-const panel inside a const method; the body itself changes
    // nothing.
    Poker::cdm::CClientDataModel* data = const_cast<CSitAndGoTableSizeFilterPanel*>(this)->sink().dataModel();
    if (data == nullptr)
        return {};
    return data->miniConfig().get(&CMiniConfigValues::TournamentAllowedMaxPlayers);
}

}  // namespace Poker::forms
