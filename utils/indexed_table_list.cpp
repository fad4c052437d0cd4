#include "utils/indexed_table_list.h"

#include <stdexcept>

namespace Poker
{

void CIndexedTableList::applyFilter(utils::TTFilter* filter)
{
    rebuildView(filter, [](const utils::TTFilter& f, const CTableInfo& table, const utils::CSkinTextStyle& style) {
        return f.matchText(table, style);
    });
}

bool CIndexedTableList::removeAt(std::size_t position)
{
    if (position >= m_records.size())
        throw std::out_of_range("no table at that position");
    m_styles.erase(m_records[position].m_id);
    m_records.erase(m_records.begin() + static_cast<std::ptrdiff_t>(position));
    const auto removed = static_cast<std::uint32_t>(position);
    // One pass: entries of the removed table go (so none is left past the records), higher
    // positions move down by one, the order stays.
    bool shown = false;
    auto kept = m_view.begin();
    for (const std::uint32_t entry : m_view)
    {
        if (entry == removed)
        {
            shown = true;
            continue;
        }
        *kept++ = entry > removed ? entry - 1 : entry;
    }
    m_view.erase(kept, m_view.end());
    return shown;
}

}  // namespace Poker
