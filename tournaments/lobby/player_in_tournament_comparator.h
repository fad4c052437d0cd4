#pragma once

#include <cstdint>
#include <vector>

#include "base/string_utf8.h"
#include "datamodel/tournament_entry_ranking.h"

namespace Poker
{
class CPlayerInTournamentInfo;
class CTournamentInfoEx;
}

namespace Poker::cdm
{
class CClientDataModel;
class CCountriesCache;
}

namespace Poker::forms
{

// The order of a tournament's player rows by one column of the players tab: "player" (lower-cased
// shown names), "rank" (the standings, CTournamentEntryRanking), "prize" and "bounty" (entries out
// first, then the value, then the standings the other way round) and "country-flag" (the country
// choosers' order); any other column leaves rows unordered. A strict weak order built for one sort
// and dropped; it refers to the countries cache, which must outlive it. The players tab sorts its
// rows with it and the entries panel ranks with it.
class CPlayerInTournamentComparator
{
public:
    // useDisplayName: the mini-config's UseDisplayNameInsteadOfNickInClient.
    CPlayerInTournamentComparator(const Poker::CTournamentInfoEx& tournament, const zad::base::CStringUtf8& column,
                                  bool ascending, const Poker::cdm::CCountriesCache& countries, bool useDisplayName);

    bool less(const Poker::CPlayerInTournamentInfo& a, const Poker::CPlayerInTournamentInfo& b) const;
    bool operator()(const Poker::CPlayerInTournamentInfo& a, const Poker::CPlayerInTournamentInfo& b) const
    {
        return less(a, b);
    }

    // Playing: the chips shown (initial funds while a bit-30 tournament registers or seats);
    // out: the ticket price for a won ticket, else the main prize.
    std::int64_t prizeValue(const Poker::CPlayerInTournamentInfo& player) const;
    // Playing: the knockout reward won so far; out: the bounty prize.
    static std::int64_t bountyValue(const Poker::CPlayerInTournamentInfo& player);

    enum class Column
    {
        Player,
        Rank,
        Prize,
        Bounty,
        CountryFlag,
        Other,
    };
    Column column() const noexcept { return m_column; }
    bool ascending() const noexcept { return m_ascending; }

private:
    friend void sortTournamentPlayers(std::vector<Poker::CPlayerInTournamentInfo>& players,
                                      const Poker::CTournamentInfoEx& tournament, const zad::base::CStringUtf8& column,
                                      bool ascending, Poker::cdm::CClientDataModel& model);

    bool valueLess(const Poker::CPlayerInTournamentInfo& a, const Poker::CPlayerInTournamentInfo& b,
                   std::int64_t valueA, std::int64_t valueB) const;

    Poker::cdm::CTournamentEntryRanking m_ranking;
    Column m_column;
    bool m_ascending;
    const Poker::cdm::CCountriesCache& m_countries;
    bool m_useDisplayName;
};

// Sorts a tournament's players in place by the players tab's order of that column (unstable; rows
// the order finds equal end in no defined order). The model gives the countries and the name rule.
void sortTournamentPlayers(std::vector<Poker::CPlayerInTournamentInfo>& players,
                           const Poker::CTournamentInfoEx& tournament, const zad::base::CStringUtf8& column,
                           bool ascending, Poker::cdm::CClientDataModel& model);

// The 1-based standing of every player in `players` (the "rank" order ascending), in the order
// of `players`: computed once per refresh instead of once per cell.
std::vector<std::uint32_t> tournamentPlayerRanks(const std::vector<Poker::CPlayerInTournamentInfo>& players,
                                                 const Poker::CTournamentInfoEx& tournament, bool useDisplayName);

}  // namespace Poker::forms
