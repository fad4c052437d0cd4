/*
 * Compares the column's values first, then the names, then the ids, with the direction applied at
 * whichever step decides. Descending order therefore reverses the tie-breaks too.
 */
#include "utils/list_presentation_manager_item_comparator_base.h"

namespace Poker::utils
{

bool ListPresentationManagerItemComparatorBase::compareByName() const
{
    const int order = compareRowNames();
    if (order != 0)
        return m_ascending ? order < 0 : order > 0;
    // Equal ids give false in both directions, which keeps the order strict.
    return ordered(rowId(true), rowId(false));
}

bool ListPresentationManagerItemComparatorBase::compareTexts(const zad::base::CStringUtf8& a,
                                                             const zad::base::CStringUtf8& b) const
{
    const int order = a.compare(b);
    if (order != 0)
        return m_ascending ? order < 0 : order > 0;
    return compareByName();
}

bool ListPresentationManagerItemComparatorBase::compareCounts(std::uint32_t a, std::uint32_t b) const
{
    if (a == b)
        return compareByName();
    // Descending, counts 5 and 9 ask 9 < 5: false, so the row with 9 comes first.
    return ordered(a, b);
}

bool ListPresentationManagerItemComparatorBase::compareAmounts(std::int64_t a, std::int64_t b) const
{
    if (a == b)
        return compareByName();
    return ordered(a, b);
}

}  // namespace Poker::utils
