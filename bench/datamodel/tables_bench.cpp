// The lobby's table list and the per-table look-up of the tables cache. Bars: getCashTables(0)
// over 5,000 tables in a few milliseconds; getTableInfo well under a microsecond.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "datamodel/tables_cache.h"

namespace
{

constexpr std::uint32_t kTables = 5000;

void fill(Poker::cdm::CTablesCache& cache)
{
    for (std::uint32_t id = 1; id <= kTables; ++id)
    {
        Poker::CTableInfoPermanent permanent;
        permanent.m_gameType = id % 3 == 0 ? 'O' : 'H';
        permanent.m_tour = id % 10 == 0 ? id : 0;
        permanent.m_name = "Table";
        cache.setTablePermanent(id, permanent);
        cache.setTableState(id, Poker::CTableInfoState());
    }
}

void BM_GetCashTablesAll(benchmark::State& state)
{
    Poker::cdm::CTablesCache cache;
    fill(cache);
    for (auto _ : state)
        benchmark::DoNotOptimize(cache.getCashTables(0));
}
BENCHMARK(BM_GetCashTablesAll)->Unit(benchmark::kMillisecond);

void BM_GetTableInfo(benchmark::State& state)
{
    Poker::cdm::CTablesCache cache;
    fill(cache);
    std::uint32_t id = 0;
    for (auto _ : state)
    {
        id = id % kTables + 1;
        benchmark::DoNotOptimize(cache.getTableInfo(id));
    }
}
BENCHMARK(BM_GetTableInfo);

}  // namespace
