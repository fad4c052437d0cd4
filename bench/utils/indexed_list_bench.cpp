// Filtering the lobby's table list: applyFilter over 5,000 tables with a filter that accepts
// every other table. Bar: under 1 ms per pass (a release build).
#include <benchmark/benchmark.h>

#include "utils/indexed_table_list.h"
#include "utils/tt_filter.h"

namespace
{

constexpr int kTables = 5000;

class EveryOtherTable : public Poker::utils::TTFilter
{
public:
    bool matchText(const Poker::CTableInfo& table, const Poker::utils::CSkinTextStyle&) const override
    {
        return table.m_id % 2 == 0;
    }
};

void BM_ApplyFilter(benchmark::State& state)
{
    Poker::CIndexedTableList list;
    for (int i = 0; i < kTables; ++i)
    {
        Poker::CTableInfo table;
        table.m_id = static_cast<std::uint32_t>(i + 1);
        list.records().push_back(table);
        if (i % 10 == 0)
            list.styles()[table.m_id].m_isBold = true;
    }
    EveryOtherTable filter;
    for (auto _ : state)
    {
        list.applyFilter(&filter);
        if (list.view().size() != kTables / 2)
            state.SkipWithError("the filter kept the wrong rows");
        benchmark::DoNotOptimize(list.view().data());
    }
    state.SetItemsProcessed(state.iterations() * kTables);
}
BENCHMARK(BM_ApplyFilter)->Unit(benchmark::kMicrosecond);

}  // namespace
