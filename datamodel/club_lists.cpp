#include "datamodel/club_lists.h"

#include <unordered_set>

#include "datamodel/client_data_model.h"
#include "protocol/records/table_info.h"
#include "protocol/records/tournament_info.h"

namespace Poker::cdm::clublists
{

void applyClubTablesList(CClientDataModel& model, const std::vector<CTableInfo>& kept, std::uint32_t clubId)
{
    CTablesCache& tables = model.tables();
    std::unordered_set<std::uint32_t> listed;
    for (const CTableInfo& info : kept)
    {
        listed.insert(info.m_id);
        // An unchanged record carries only its id: the cache keeps what it holds.
        if (info.m_updateFlag == CTableInfo::kUpdateUnchanged)
            continue;
        tables.setTablePermanent(info.m_id, info);
        tables.setTableState(info.m_id, info);
    }
    for (const std::uint32_t id : tables.getAllTableIds())
    {
        if (listed.count(id) != 0)
            continue;
        const CTableInfoPermanent permanent = tables.getTablePermanent(id);
        if (permanent.m_tour == 0 && permanent.m_isClubTable && permanent.m_club == clubId)
            tables.markTableRemoved(id);
    }
}

void applyClubTournamentsList(CClientDataModel& model, const std::vector<CTournamentInfo>& list,
                              std::uint32_t clubId)
{
    CTournamentsCache& tournaments = model.tournaments();
    std::unordered_set<std::uint32_t> listed;
    std::vector<std::uint32_t> regular;
    std::vector<std::uint32_t> special;
    {
        zad::base::CCriticalSectionLock lock(tournaments.lock());
        for (const CTournamentInfo& record : list)
        {
            CTournamentEntry* entry = tournaments.find(record.m_id);
            if (entry == nullptr || record.m_updateFlag != CTournamentInfo::kUpdateUnchanged)
                static_cast<CTournamentInfo&>(tournaments.findOrCreateTournament(record.m_id).record) = record;
            tournaments.unmarkTournamentRemoved(record.m_id);
            listed.insert(record.m_id);
            ((record.m_flags & kSpecialTournamentFlag) != 0 ? special : regular).push_back(record.m_id);
        }
    }
    // Club 0 is no club: nothing of the lobby's own list is retired by a club's list.
    if (clubId == 0)
        return;
    for (const std::uint32_t id : model.clubs().getClubTournamentIds(clubId))
    {
        if (listed.count(id) == 0 && tournaments.getTournamentInfo(id).m_club == clubId)
            tournaments.markTournamentRemoved(id);
    }
    model.clubs().setClubTournaments(clubId, regular, special);
}

}  // namespace Poker::cdm::clublists
