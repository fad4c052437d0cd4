/*
 * Compares two rows of a player list for sorting. playerRowLess separates the blocks first, then
 * picks the rule for the column, with one helper for byte order and one for the direction of
 * numbers.
 */
#include "utils/skinned/table_player_rows.h"

#include <cstring>

#include "datamodel/countries_cache.h"
#include "utils/skinned/text_rules.h"

namespace Poker::utils
{

namespace
{

// Byte order of unsigned bytes, a prefix before the longer text.
int compareBytes(const zad::base::CStringUtf8& a, const zad::base::CStringUtf8& b)
{
    const std::size_t shorter = a.size() < b.size() ? a.size() : b.size();
    // Comparing only the shorter length keeps memcmp inside both texts. For "Ann" and "Anna" the
    // first 3 bytes match, and the sizes 3 and 4 then give -1.
    const int common = shorter == 0 ? 0 : std::memcmp(a.c_str(), b.c_str(), shorter);
    if (common != 0)
        return common;
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

template <typename T>
bool ordered(T a, T b, bool ascending)
{
    // Swapping the operands keeps 5 and 5 false in both directions; negating the result would put
    // each before the other, which a sort must not be told.
    return ascending ? a < b : b < a;
}

}  // namespace

bool playerRowLess(const CTablePlayerInfoEx& a, const CTablePlayerInfoEx& b, const zad::base::CStringUtf8& column,
                   bool ascending, const Poker::cdm::CCountriesCache& countries)
{
    if (a.rowKind != b.rowKind)
        return a.rowKind < b.rowKind;
    if (column == "player")
    {
        const int order = compareBytes(displayedPlayerName(a.m_playerNick, a.m_displayName),
                                       displayedPlayerName(b.m_playerNick, b.m_displayName));
        return ascending ? order < 0 : order > 0;
    }
    if (column == "country" || column == "country-flag")
        return ascending ? countries.lessByName(a.m_playerCountryId, b.m_playerCountryId)
                         : countries.lessByName(b.m_playerCountryId, a.m_playerCountryId);
    if (column == "cash")
        return ordered(a.m_cash, b.m_cash, ascending);
    if (column == "num-entries")
        return ordered(a.m_entryCnt, b.m_entryCnt, ascending);
    return false;
}

}  // namespace Poker::utils
