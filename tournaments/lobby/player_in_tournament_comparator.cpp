/*
 * Puts the player rows of a tournament in the order of a chosen grid column and works out each
 * row's rank number. sortTournamentPlayers() reads the name setting from the configuration, builds
 * a comparator for the column and reorders the rows in place, with a separate path for names. The
 * comparator takes rank order from the tournament's ranking, which also breaks ties between equal
 * prizes or bounties. tournamentPlayerRanks() uses such a ranking on indices instead, leaving the
 * rows where they are.
 */
#include "tournaments/lobby/player_in_tournament_comparator.h"

#include <algorithm>
#include <numeric>
#include <unordered_map>
#include <utility>

#include <QString>

#include "config/mini_config.h"
#include "datamodel/client_data_model.h"
#include "datamodel/countries_cache.h"
#include "protocol/records/player_in_tournament_info.h"
#include "protocol/records/tournament_info_ex.h"

namespace Poker::forms
{

namespace
{

bool playerInTournamentComparatorIsOut(const Poker::CPlayerInTournamentInfo& player)
{
    // Only -1 means still playing; any other level, 0 included, counts as out.
    return player.m_outLevel != -1;
}

// A row without a display name falls back to its nick even when display names are on. Lower-casing
// makes "Bob" and "bob" equal for sorting.
QString lowerName(const Poker::CPlayerInTournamentInfo& player, bool useDisplayName)
{
    const zad::base::CStringUtf8& name =
        useDisplayName && !player.m_displayName.empty() ? player.m_displayName : player.m_nick;
    return QString::fromUtf8(name.c_str(), static_cast<int>(name.size())).toLower();
}

CPlayerInTournamentComparator::Column columnOf(const zad::base::CStringUtf8& column)
{
    using Column = CPlayerInTournamentComparator::Column;
    if (column == "player")
        return Column::Player;
    if (column == "rank")
        return Column::Rank;
    if (column == "prize")
        return Column::Prize;
    if (column == "bounty")
        return Column::Bounty;
    if (column == "country-flag")
        return Column::CountryFlag;
    // An unknown column is no error: it yields an order in which no row precedes another.
    return Column::Other;
}

std::uint64_t entryKey(const Poker::CPlayerInTournamentInfo& player)
{
    // The id fills the upper 32 bits and the entry index the lower ones, so id 5 with entry 2
    // gives 0x500000002. Widening before the shift keeps the id's bits from being lost.
    return (static_cast<std::uint64_t>(player.m_id) << 32) | player.m_plEntryIdx;
}

}  // namespace

CPlayerInTournamentComparator::CPlayerInTournamentComparator(const Poker::CTournamentInfoEx& tournament,
                                                             const zad::base::CStringUtf8& column, bool ascending,
                                                             const Poker::cdm::CCountriesCache& countries,
                                                             bool useDisplayName)
    : m_ranking(tournament, useDisplayName),
      m_column(columnOf(column)),
      m_ascending(ascending),
      m_countries(countries),
      m_useDisplayName(useDisplayName)
{
}

std::int64_t CPlayerInTournamentComparator::prizeValue(const Poker::CPlayerInTournamentInfo& player) const
{
    return m_ranking.worth(player);
}

// A player who is out counts with the bounty prize, one still playing with the knockout reward.
// valueLess() separates the two groups before it looks at values, so the two kinds of amount are
// never compared with each other.
std::int64_t CPlayerInTournamentComparator::bountyValue(const Poker::CPlayerInTournamentInfo& player)
{
    return playerInTournamentComparatorIsOut(player) ? player.m_bntyPrize : player.m_bntyKnockoutReward;
}

bool CPlayerInTournamentComparator::valueLess(const Poker::CPlayerInTournamentInfo& a,
                                              const Poker::CPlayerInTournamentInfo& b, std::int64_t valueA,
                                              std::int64_t valueB) const
{
    // Entries out come first in an ascending list, last in a descending one.
    if (playerInTournamentComparatorIsOut(a) != playerInTournamentComparatorIsOut(b))
        return m_ascending ? playerInTournamentComparatorIsOut(a) : playerInTournamentComparatorIsOut(b);
    // Reached only when both rows are out or both are playing. An out row worth 50 therefore
    // precedes a playing row worth 10 in an ascending list, despite the larger value.
    if (valueA != valueB)
        return m_ascending ? valueA < valueB : valueA > valueB;
    // Equal values follow the standings the other way round, so that a descending list shows
    // the best of them first.
    return m_ascending ? m_ranking(b, a) : m_ranking(a, b);
}

// Descending order swaps the operands instead of negating the result. A negated comparison would
// be true for equal rows, which breaks the strict weak ordering std::sort requires.
bool CPlayerInTournamentComparator::less(const Poker::CPlayerInTournamentInfo& a,
                                         const Poker::CPlayerInTournamentInfo& b) const
{
    switch (m_column)
    {
    case Column::Player:
    {
        const QString nameA = lowerName(a, m_useDisplayName);
        const QString nameB = lowerName(b, m_useDisplayName);
        return m_ascending ? nameA < nameB : nameB < nameA;
    }
    case Column::Rank:
        // Ascending shows the best standing first, since the ranking puts the better entry ahead.
        return m_ascending ? m_ranking(a, b) : m_ranking(b, a);
    case Column::Prize:
        return valueLess(a, b, prizeValue(a), prizeValue(b));
    case Column::Bounty:
        return valueLess(a, b, bountyValue(a), bountyValue(b));
    case Column::CountryFlag:
        // Countries are ordered by name, not by id. Rows of the same country compare equal and may
        // end up in any order among themselves.
        return m_ascending ? m_countries.lessByName(a.m_playerCountryId, b.m_playerCountryId)
                           : m_countries.lessByName(b.m_playerCountryId, a.m_playerCountryId);
    case Column::Other:
        break;
    }
    return false;
}

void sortTournamentPlayers(std::vector<Poker::CPlayerInTournamentInfo>& players,
                           const Poker::CTournamentInfoEx& tournament, const zad::base::CStringUtf8& column,
                           bool ascending, Poker::cdm::CClientDataModel& model)
{
    const bool useDisplayName = model.miniConfig().get(&CMiniConfigValues::UseDisplayNameInsteadOfNickInClient);
    const CPlayerInTournamentComparator order(tournament, column, ascending, model.countries(), useDisplayName);
    // Returning early keeps the present order; std::sort is not stable and could shuffle rows that
    // all compare equal.
    if (order.m_column == CPlayerInTournamentComparator::Column::Other)
        return;
    if (order.m_column != CPlayerInTournamentComparator::Column::Player)
    {
        std::sort(players.begin(), players.end(), order);
        return;
    }
    // The names are lower-cased once per row rather than once per comparison.
    std::vector<std::pair<QString, std::size_t>> keys;
    keys.reserve(players.size());
    // Each key carries its row's original index, so only the small pairs move during the sort.
    for (std::size_t i = 0; i < players.size(); ++i)
        keys.emplace_back(lowerName(players[i], useDisplayName), i);
    // The index takes no part in the comparison, so rows with equal names have no fixed order.
    std::sort(keys.begin(), keys.end(), [ascending](const auto& a, const auto& b) {
        return ascending ? a.first < b.first : b.first < a.first;
    });
    std::vector<Poker::CPlayerInTournamentInfo> sorted;
    sorted.reserve(players.size());
    // Each index occurs once, so no row is moved from twice. Names Cy, al, Bo sorted ascending
    // give indices 1, 2, 0 and the rows al, Bo, Cy.
    for (const auto& key : keys)
        sorted.push_back(std::move(players[key.second]));
    players = std::move(sorted);
}

// Element i of the result is the rank of players[i], counted from 1, whatever order the rows are
// in.
std::vector<std::uint32_t> tournamentPlayerRanks(const std::vector<Poker::CPlayerInTournamentInfo>& players,
                                                 const Poker::CTournamentInfoEx& tournament, bool useDisplayName)
{
    std::vector<std::size_t> order(players.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    const Poker::cdm::CTournamentEntryRanking ranking(tournament, useDisplayName);
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return ranking(players[a], players[b]); });
    // A row's rank is the first position of its (player, entry) in the standings, as a look-up
    // by those two keys finds it.
    std::unordered_map<std::uint64_t, std::uint32_t> firstPosition;
    // emplace() keeps the first position stored for a key. If two rows with the same key lead the
    // standings, both get rank 1 and the next entry gets 3.
    for (std::size_t position = 0; position < order.size(); ++position)
        firstPosition.emplace(entryKey(players[order[position]]), static_cast<std::uint32_t>(position + 1));
    std::vector<std::uint32_t> ranks;
    ranks.reserve(players.size());
    // Every row's key was stored above, so the look-up never inserts a zero rank.
    for (const Poker::CPlayerInTournamentInfo& player : players)
        ranks.push_back(firstPosition[entryKey(player)]);
    return ranks;
}

}  // namespace Poker::forms
