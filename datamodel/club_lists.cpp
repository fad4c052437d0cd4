#include "datamodel/club_lists.h"

#include "datamodel/client_data_model.h"
#include "protocol/records/table_info.h"
#include "protocol/records/tournament_info.h"

namespace Poker::cdm::clublists
{

void applyClubTablesList(CClientDataModel& model, const std::vector<CTableInfo>& kept, std::uint32_t clubId)
{
    // The tables cache's rule for a club's list: its tables the list lacks go for good.
    model.tables().applyClubTablesList(kept, 0, clubId, false);
}

void applyClubTournamentsList(CClientDataModel& model, const std::vector<CTournamentInfo>& list,
                              std::uint32_t clubId)
{
    // Club 0 is no club: its records are merged, but the lobby's own list is not the club's to
    // retire, so no candidate is offered and no club lists are set.
    if (clubId == 0)
    {
        model.tournaments().applyTournamentsList(list, 0, {});
        return;
    }
    model.applyTournamentsList(list, clubId);
}

}  // namespace Poker::cdm::clublists
