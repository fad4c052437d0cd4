// The lobby lists applied on the worker thread, one message each. Bars: a TablesList of 5,000
// records over 5,000 cached tables, a TournamentsList of 2,000 records and a TournamentPlayers of
// 10,000 rows each within 20 ms, growing linearly (the Complexity lines should read O(N)).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "datamodel/notification_queue.h"
#include "datamodel/tables_cache.h"
#include "datamodel/tournaments_cache.h"

namespace
{

using Poker::cdm::CNotificationQueue;
using Poker::cdm::CTablesCache;
using Poker::cdm::CTournamentsCache;

// Every fourth record unchanged, the others whole; game types alternate.
std::vector<Poker::CTableInfo> tablesList(std::uint32_t count)
{
    // Ids run from 1 without gaps, so the tests on id below decide exactly which records are
    // short, which are 'O' and which are left out later.
    std::vector<Poker::CTableInfo> list;
    for (std::uint32_t id = 1; id <= count; ++id)
    {
        Poker::CTableInfo info;
        info.m_id = id;
        if (id % 4 == 0)
        {
            // An unchanged record carries only its id and this flag; its other fields keep their
            // defaults.
            info.m_updateFlag = Poker::CTableInfo::kUpdateUnchanged;
        }
        else
        {
            // Of the whole records, those with an id divisible by 3 are 'O' and the rest 'H':
            // tables 1 and 2 are 'H', table 3 is 'O'.
            info.m_gameType = id % 3 == 0 ? 'O' : 'H';
            info.m_name = "Table";
            info.m_gameServerId = 1 + id % 4;
            info.m_cash = {100, 2000, 700};
        }
        list.push_back(info);
    }
    return list;
}

void BM_ApplyTablesList(benchmark::State& state)
{
    const auto count = static_cast<std::uint32_t>(state.range(0));
    CTablesCache cache;
    // Fills the cache before the timing. All flags are set to full here, so that the records
    // marked unchanged in the timed list refer to tables already sent once.
    std::vector<Poker::CTableInfo> whole = tablesList(count);
    for (Poker::CTableInfo& info : whole)
        info.m_updateFlag = Poker::CTableInfo::kUpdateFull;
    cache.applyTablesList(whole, 0, false);
    // One table in ten has left the lobby since.
    std::vector<Poker::CTableInfo> list = tablesList(count);
    // Leaves out every id divisible by 10: of 5,000 tables, 4,500 are sent and 500 are missing.
    std::vector<Poker::CTableInfo> shown;
    for (const Poker::CTableInfo& info : list)
        if (info.m_id % 10 != 0)
            shown.push_back(info);
    // The cache is not refilled between turns. Whatever the missing tables call for falls to the
    // first turn, and the later ones apply the same list to the result.
    for (auto _ : state)
        cache.applyTablesList(shown, 0, false);
    // N is the number of tables cached, not the nine tenths sent. The two grow together, so the
    // fitted order is the same.
    state.SetComplexityN(count);
}
BENCHMARK(BM_ApplyTablesList)->RangeMultiplier(2)->Range(1250, 5000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_ApplyTournamentsList(benchmark::State& state)
{
    const auto count = static_cast<std::uint32_t>(state.range(0));
    // Declared before the cache that is given it, so it is destroyed after it.
    CNotificationQueue queue;
    CTournamentsCache cache(queue);
    std::vector<Poker::CTournamentInfo> list;
    for (std::uint32_t id = 1; id <= count; ++id)
    {
        Poker::CTournamentInfo record;
        record.m_id = id;
        record.m_state = 'G';
        record.m_name = "Sunday";
        record.m_colorMark = "12#FF8800";
        record.m_club = id % 5 == 0 ? 7 : 0;
        // Every fourth tournament is also entered with its details before the timing, so the list
        // meets both known and new ids on the first turn.
        if (id % 4 == 0)
        {
            Poker::CTournamentInfoEx details;
            // Assigning through the base type copies only the shared fields; those that the
            // detailed record adds keep their defaults.
            static_cast<Poker::CTournamentInfo&>(details) = record;
            cache.applyTournamentInfoEx(details);
        }
        list.push_back(record);
    }
    // The ids are fetched anew for each call, inside the measured time.
    for (auto _ : state)
        cache.applyTournamentsList(list, 0, cache.getTournamentIds());
    state.SetComplexityN(count);
}
BENCHMARK(BM_ApplyTournamentsList)->RangeMultiplier(2)->Range(500, 2000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_ApplyTournamentPlayers(benchmark::State& state)
{
    const auto count = static_cast<std::uint32_t>(state.range(0));
    CNotificationQueue queue;
    CTournamentsCache cache(queue);
    std::vector<Poker::CPlayerInTournamentInfo> whole;
    for (std::uint32_t i = 0; i < count; ++i)
    {
        Poker::CPlayerInTournamentInfo row;
        // Rows 0 and 1 are entries 0 and 1 of player 100000, rows 2 and 3 those of player 100001.
        // A row is therefore told apart by id and entry index together.
        row.m_id = 100000 + i / 2;  // two entries a player
        row.m_tournamentId = 9;
        row.m_plEntryIdx = i % 2;
        row.m_nick = "player";
        row.m_cash = 1000 + i;
        // Nine rows to a table: rows 0 to 8 sit at table 1, row 9 starts table 2.
        row.m_tableId = 1 + i / 9;
        whole.push_back(row);
    }
    cache.applyTournamentPlayers(9, whole);
    // The next page: half the rows unchanged.
    std::vector<Poker::CPlayerInTournamentInfo> next = whole;
    // Every second row, the first entry of each player, becomes a marker with just the id, the
    // entry index and the flag. Without the index it would fit both of that player's rows.
    for (std::size_t i = 0; i < next.size(); i += 2)
    {
        Poker::CPlayerInTournamentInfo marker;
        marker.m_id = next[i].m_id;
        marker.m_plEntryIdx = next[i].m_plEntryIdx;
        marker.m_updateKind = Poker::CPlayerInTournamentInfo::kUpdateUnchanged;
        next[i] = marker;
    }
    // The same page is applied each turn to the rows stored before the loop, so each marker has a
    // full row to refer to.
    for (auto _ : state)
        cache.applyTournamentPlayers(9, next);
    state.SetComplexityN(count);
}
// Runs 2,500, 4,096, 8,192 and 10,000 rows.
BENCHMARK(BM_ApplyTournamentPlayers)->RangeMultiplier(2)->Range(2500, 10000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace
