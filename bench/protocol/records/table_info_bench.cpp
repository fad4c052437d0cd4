// Reading a lobby table list: 2,000 table descriptions at protocol version 248.
// Bar: under 10 ms for the whole list (a release build).
#include <vector>

#include <benchmark/benchmark.h>

#include "protocol/core/in_stream.h"
#include "protocol/core/out_stream.h"
#include "protocol/records/table_info.h"

namespace
{

constexpr std::uint32_t kVersion = 248;
constexpr int kTables = 2000;

// Only the id differs from table to table. The optional-looking parts (tag, stamps, activities, an
// attribute) are filled in too, so that reading has strings and lists to build.
Poker::CTableInfo sampleTable(std::uint32_t id)
{
    Poker::CTableInfo t;
    t.m_id = id;
    t.m_name = "NL Hold'em 0.50/1 Table";
    t.m_blinds = {50, 100};
    t.m_moneyType = 'R';
    t.m_seats = 9;
    t.m_tag = "regular";
    t.m_minBuyinAmount = 4000;
    t.m_maxBuyinAmount = 20000;
    t.m_expectingStopStamp = "2024-05-06 07:08:09";
    t.m_plrs = 7;
    t.m_cash = {1500, 45000, 12000};
    t.m_avgPot = 2350;
    t.m_gameServerId = 3;
    t.m_resumeStamp = "2024-05-06 06:00:00";
    t.m_gactivities = {1, 5, 9};
    t.attributeList().add("lang", "en");
    return t;
}

std::vector<std::uint8_t> tableList()
{
    std::vector<Poker::CTableInfo> tables;
    std::uint32_t total = 0;
    for (int i = 0; i < kTables; ++i)
    {
        tables.push_back(sampleTable(static_cast<std::uint32_t>(i + 1)));
        // The buffer is exactly the sum of the sizes, so size() and the out stream must use the
        // same version.
        total += tables.back().size(kVersion);
    }
    std::vector<std::uint8_t> bytes(total);
    Poker::COutStream out(bytes.data(), bytes.size(), kVersion);
    for (const Poker::CTableInfo& t : tables)
        t.write(out);
    return bytes;
}

void BM_ReadTableList(benchmark::State& state)
{
    const std::vector<std::uint8_t> bytes = tableList();
    for (auto _ : state)
    {
        // The vector starts empty in each iteration, so its growth and the release of all records
        // are part of the measured time.
        std::vector<Poker::CTableInfo> tables;
        Poker::CInStream in(bytes.data(), bytes.size(), kVersion);
        for (int i = 0; i < kTables && !in.failed(); ++i)
        {
            tables.emplace_back();
            tables.back().read(in);
        }
        // Both tests are needed: a failure in the last record still leaves kTables entries, since
        // the entry is added before it is read.
        if (in.failed() || tables.size() != kTables)
            state.SkipWithError("the list did not read back");
        benchmark::DoNotOptimize(tables.data());
    }
    state.SetItemsProcessed(state.iterations() * kTables);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_ReadTableList)->Unit(benchmark::kMillisecond);

}  // namespace
