/*
 * Holds the choices of a lobby filter as sets of codes and gives the neutral behaviour that
 * derived filters override: every row passes and nothing is stored. The editing methods hand their
 * set to the templates of the header, which share one convention, that 0 means no choice. Editing
 * a set does not refresh m_useAdvancedOptions; of the methods here only clearSets does.
 */
#include "utils/tt_filter.h"

#include <algorithm>

#include "utils/game_type_lists.h"

namespace Poker::utils
{

// The sets start empty and load() is not called: from a constructor the virtual call would reach
// this class's empty version, not a derived one.
TTFilter::TTFilter(const zad::base::CStringUtf8& listName, bool useMoneyType, std::int32_t moneyType,
                   bool hidePlayMoney)
    : m_listName(listName), m_useMoneyType(useMoneyType), m_moneyType(moneyType), m_hidePlayMoney(hidePlayMoney)
{
}

TTFilter::~TTFilter() = default;

bool TTFilter::match(const Poker::CTournamentInfo&, const CSkinTextStyle&) const
{
    return true;
}

bool TTFilter::matchText(const Poker::CTableInfo&, const CSkinTextStyle&) const
{
    return true;
}

// Pot types, stake classes, the private mode and the search text do not count here.
bool TTFilter::anyCriterionSet() const
{
    return m_hidePlayMoney || !m_gameTypes.empty() || !m_maxPlayers.empty() || !m_baseTimeouts.empty();
}

void TTFilter::load()
{
}

void TTFilter::save()
{
}

void TTFilter::clearSets()
{
    m_gameTypes.clear();
    m_potTypes.clear();
    m_stakeTypes.clear();
    m_maxPlayers.clear();
    m_baseTimeouts.clear();
    // This has to follow the clearing. With the base test the five sets no longer contribute, so
    // the result equals m_hidePlayMoney; an override may still count criteria of its own.
    m_useAdvancedOptions = anyCriterionSet();
}

void TTFilter::rebuildMinBuyInRanges()
{
}

namespace
{

template <class Set>
typename Set::value_type firstOf(const Set& set)
{
    // The set is ordered, so its first element is the smallest. The editing methods never insert
    // 0, which leaves it free to mean an empty set.
    return set.empty() ? 0 : *set.begin();
}

}  // namespace

// Starting from {65}, adding 66 gives {65, 66}, setting 66 gives {66}, and adding 0 gives the
// empty set, for which isGameTypeSelected(0) is true.
void TTFilter::addGameType(std::int32_t value) { addFilterValue(m_gameTypes, value); }
void TTFilter::removeGameType(std::int32_t value) { removeFilterValue(m_gameTypes, value); }
void TTFilter::setGameType(std::int32_t value) { setFilterValue(m_gameTypes, value); }
bool TTFilter::isGameTypeSelected(std::int32_t value) const { return isFilterValueSelected(m_gameTypes, value); }
std::int32_t TTFilter::firstGameType() const { return firstOf(m_gameTypes); }
void TTFilter::addPotType(std::int32_t value) { addFilterValue(m_potTypes, value); }
void TTFilter::removePotType(std::int32_t value) { removeFilterValue(m_potTypes, value); }
void TTFilter::setPotType(std::int32_t value) { setFilterValue(m_potTypes, value); }
bool TTFilter::isPotTypeSelected(std::int32_t value) const { return isFilterValueSelected(m_potTypes, value); }
std::int32_t TTFilter::firstPotType() const { return firstOf(m_potTypes); }
void TTFilter::addStakeType(std::int32_t value) { addFilterValue(m_stakeTypes, value); }
void TTFilter::removeStakeType(std::int32_t value) { removeFilterValue(m_stakeTypes, value); }
bool TTFilter::isStakeTypeSelected(std::int32_t value) const { return isFilterValueSelected(m_stakeTypes, value); }
void TTFilter::addMaxPlayers(std::uint32_t value) { addFilterValue(m_maxPlayers, value); }
void TTFilter::removeMaxPlayers(std::uint32_t value) { removeFilterValue(m_maxPlayers, value); }
void TTFilter::setMaxPlayers(std::uint32_t value) { setFilterValue(m_maxPlayers, value); }
bool TTFilter::isMaxPlayersSelected(std::uint32_t value) const { return isFilterValueSelected(m_maxPlayers, value); }
std::uint32_t TTFilter::firstMaxPlayers() const { return firstOf(m_maxPlayers); }
void TTFilter::addBaseTimeout(std::uint32_t value) { addFilterValue(m_baseTimeouts, value); }
void TTFilter::removeBaseTimeout(std::uint32_t value) { removeFilterValue(m_baseTimeouts, value); }
void TTFilter::setBaseTimeout(std::uint32_t value) { setFilterValue(m_baseTimeouts, value); }
bool TTFilter::isBaseTimeoutSelected(std::uint32_t value) const
{
    return isFilterValueSelected(m_baseTimeouts, value);
}
std::uint32_t TTFilter::firstBaseTimeout() const { return firstOf(m_baseTimeouts); }

bool TTFilter::isGameTypeAccepted(std::int32_t gameType) const
{
    if (m_tabGameTypes.count(gameType) != 0)
        return true;
    // Once a choice exists the display order is not consulted: with {65} chosen, 66 passes only
    // through the tab's set above.
    if (!m_gameTypes.empty())
        return m_gameTypes.count(gameType) != 0;
    const std::vector<std::int32_t>& order = gameTypesDisplayOrder();
    return std::find(order.begin(), order.end(), gameType) != order.end();
}

// Each test relies on the ones before it: 600 fails the first bound and gives 2, 100 gives 3 and
// 25 gives 4. The test for 0 or less comes first because such a value would otherwise fall through
// to 4.
std::int32_t TTFilter::stakeClassOfSmallBlind(std::int64_t smallBlind)
{
    if (smallBlind <= 0)
        return 5;
    if (smallBlind > 600)
        return 1;
    if (smallBlind > 100)
        return 2;
    if (smallBlind > 25)
        return 3;
    return 4;
}

}  // namespace Poker::utils
