// The players tab over a tournament of 1,000 and 10,000 entries: the standings positions of all
// rows, which the tab computes once per refresh for its "rank" texts (bar: well under 100 ms at
// 10,000), and a sort of the rows by each column (bar: under 20 ms at 10,000). Release build.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "datamodel/client_data_model.h"
#include "datamodel/countries_cache.h"
#include "protocol/records/country_info.h"
#include "protocol/records/player_in_tournament_info.h"
#include "protocol/records/tournament_info_ex.h"
#include "tournaments/lobby/player_in_tournament_comparator.h"

namespace
{

using zad::base::CStringUtf8;

// A running tournament: a fifth of the entries out with places and prizes, the rest playing with
// chips; names with upper case, Cyrillic and repeats; several countries.
std::vector<Poker::CPlayerInTournamentInfo> entries(std::size_t count)
{
    // The seed is fixed, so a given count produces the same rows on every call and the columns are
    // timed on equal data. The draws below share one generator, so adding, removing or reordering
    // one changes all the values drawn after it.
    std::mt19937 random(2024);
    std::vector<Poker::CPlayerInTournamentInfo> rows;
    rows.reserve(count);
    const char* stems[] = {"Player", "player", "\xD0\x98\xD0\xB3\xD1\x80\xD0\xBE\xD0\xBA", "Shark", "fish"};
    for (std::size_t i = 0; i < count; ++i)
    {
        Poker::CPlayerInTournamentInfo p;
        // Two neighbouring rows share an id and differ in the entry index: rows 0 and 1 are
        // entries 0 and 1 of id 1, rows 2 and 3 those of id 2. A row is identified by both fields
        // together.
        p.m_id = static_cast<std::uint32_t>(i / 2 + 1);
        p.m_plEntryIdx = static_cast<std::uint32_t>(i % 2);
        p.m_entryCnt = 2;
        // The number runs from 0 to count / 3, so 1,000 rows draw from 5 * 334 = 1,670 possible
        // nicks and some repeat. The + 1 keeps the divisor above zero for a count below 3.
        p.m_nick = CStringUtf8((std::string(stems[random() % 5]) + std::to_string(random() % (count / 3 + 1))).c_str());
        const bool out = random() % 5 == 0;
        p.m_outLevel = out ? 3 : -1;
        // Each row has its own i, so no two places are equal: with 1,000 rows, row 0 would get
        // place 1000 and row 999 place 1. A row still playing carries -1.
        p.m_place = out ? static_cast<std::int32_t>(count - i) : -1;
        p.m_cash = out ? 0 : static_cast<std::int64_t>(random() % 100000);
        // The && stops early, so the draws for the prize happen only for a row that is out; a
        // playing row gets 0 without using the generator.
        p.m_mainPrizeAmount = out && random() % 3 == 0 ? static_cast<std::int64_t>(random() % 5000) : 0;
        p.m_bntyKnockoutReward = static_cast<std::int64_t>(random() % 300);
        p.m_bntyPrize = static_cast<std::int64_t>(random() % 300);
        // Ids run from 0 to 11 while model() fills only 1 to 8, so the country sort also meets ids
        // that are not in the list.
        p.m_playerCountryId = static_cast<std::uint32_t>(random() % 12);
        rows.push_back(p);
    }
    return rows;
}

Poker::CTournamentInfoEx runningTournament()
{
    Poker::CTournamentInfoEx record;
    record.m_id = 1;
    record.m_state = 'R';
    return record;
}

Poker::cdm::CClientDataModel& model()
{
    static Poker::cdm::CClientDataModel instance{CStringUtf8(), CStringUtf8()};
    // The initialiser of this static runs once, on the first call, and fills the countries of the
    // static instance above it; later calls only return the instance.
    static const bool filled = [] {
        std::vector<Poker::CCountryInfo> list;
        const char* names[] = {"Austria", "Brazil", "Canada", "Denmark", "Egypt", "France", "Germany", "Hungary"};
        for (std::uint32_t id = 1; id <= 8; ++id)
        {
            Poker::CCountryInfo c;
            c.m_id = id;
            // Id 1 gives "B" and id 8 gives "I": distinct one-letter codes that are not derived
            // from the names.
            c.m_isoCode = CStringUtf8(std::string(1, static_cast<char>('A' + id)).c_str());
            c.m_name = names[id - 1];
            list.push_back(c);
        }
        instance.countries().setCountries(list);
        return true;
    }();
    (void)filled;
    return instance;
}

void rankTexts(benchmark::State& state)
{
    const std::vector<Poker::CPlayerInTournamentInfo> rows = entries(static_cast<std::size_t>(state.range(0)));
    const Poker::CTournamentInfoEx record = runningTournament();
    for (auto _ : state)
    {
        std::vector<std::uint32_t> ranks = Poker::forms::tournamentPlayerRanks(rows, record, false);
        benchmark::DoNotOptimize(ranks.data());
    }
}
BENCHMARK(rankTexts)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void sortBy(benchmark::State& state, const char* column)
{
    const std::vector<Poker::CPlayerInTournamentInfo> rows = entries(static_cast<std::size_t>(state.range(0)));
    const Poker::CTournamentInfoEx record = runningTournament();
    // Fetched before the loop, so the one-time filling of the countries is not part of the
    // measured time.
    Poker::cdm::CClientDataModel& data = model();
    bool ascending = false;
    for (auto _ : state)
    {
        // Each pass needs its own unsorted copy, since sorting the previous result would measure
        // nearly ordered input. The copy is made with the clock stopped. The direction flips as
        // well: the first pass is ascending, the second descending.
        state.PauseTiming();
        std::vector<Poker::CPlayerInTournamentInfo> copy = rows;
        ascending = !ascending;
        state.ResumeTiming();
        Poker::forms::sortTournamentPlayers(copy, record, column, ascending, data);
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK_CAPTURE(sortBy, player, "player")->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(sortBy, rank, "rank")->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(sortBy, prize, "prize")->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(sortBy, bounty, "bounty")->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(sortBy, country, "country-flag")->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
