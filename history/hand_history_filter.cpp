// The hand-history window's filter model.

#include "history/hand_history_filter.h"

#include "protocol/records/table_info.h"
#include "services/settings.h"

namespace Poker::forms
{

// Decides which cash hands are listed by testing each hand's table description against the stored
// choices. The constructor loads them by qualified name, since virtual dispatch would not reach a
// further derived class there.
CHandHistoryFilter::CHandHistoryFilter() : TTListFilter(kListName, false, kNoMoneyType, false)
{
    CHandHistoryFilter::load();
}

bool CHandHistoryFilter::matchText(const Poker::CTableInfo& table, const Poker::utils::CSkinTextStyle&) const
{
    if (m_useMoneyType && m_moneyType != kNoMoneyType && table.m_moneyType != m_moneyType)
        return false;
    // With game types 1 and 2 chosen, a table of type 3 is rejected; with none chosen it passes.
    if (!m_gameTypes.empty() && m_gameTypes.count(table.m_gameType) == 0)
        return false;
    if (!m_potTypes.empty() && m_potTypes.count(table.m_potType) == 0)
        return false;
    if (!m_stakeTypes.empty() && m_stakeTypes.count(stakeClassOfSmallBlind(table.m_blinds[0])) == 0)
        return false;
    return true;
}

void CHandHistoryFilter::load()
{
    Poker::cc::CSettings settings;
    loadSharedKeys(settings);
}

void CHandHistoryFilter::save()
{
    Poker::cc::CSettings settings;
    saveSharedKeys(settings);
}

}  // namespace Poker::forms
