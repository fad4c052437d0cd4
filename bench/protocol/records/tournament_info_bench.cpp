// Reading a tournament list at protocol version 248: 1,000 lobby tournament records and 200
// extended records. Bar: under 10 ms for both lists together (a release build).
#include <vector>

#include <benchmark/benchmark.h>

#include "protocol/core/in_stream.h"
#include "protocol/core/out_stream.h"
#include "protocol/records/tournament_info.h"
#include "protocol/records/tournament_info_ex.h"

namespace
{

constexpr std::uint32_t kVersion = 248;
constexpr int kTournaments = 1000;
constexpr int kExtended = 200;

// One template serves both record types, so each must have all the members set here; dropping or
// renaming one in either type stops the build. Apart from the id, all records of a list are alike.
template <class Record>
Record sample(std::uint32_t id)
{
    Record t;
    t.m_id = id;
    t.m_name = "Daily Deepstack $10K Guaranteed";
    t.m_state = 'G';
    t.m_start = "2024-06-01 18:00:00";
    t.m_buyIn = 10000;
    t.m_entryFee = 1000;
    t.m_plrs = {120, 118, 12};
    t.m_moneyType = 'R';
    t.m_maxPl = 1000;
    t.m_flags = (1u << 9) | (1u << 12);
    t.m_guaranteedPrizePool = 1000000;
    t.m_tblSize = 9;
    t.m_style = "{\"label\":\"hot\"}";
    t.m_gameServerId = 4;
    t.m_groupActivities = {2, 7};
    t.m_mphSubphasesFinalDate = "2024-06-02 18:00:00";
    t.attributeList().add("lang", "en");
    return t;
}

template <class Record>
std::vector<std::uint8_t> listBytes(int count)
{
    std::vector<Record> records;
    std::uint32_t total = 0;
    for (int i = 0; i < count; ++i)
    {
        records.push_back(sample<Record>(static_cast<std::uint32_t>(i + 1)));
        total += records.back().size(kVersion);
    }
    // Sized to the exact total, which holds only while size() and the stream are given the same
    // version.
    std::vector<std::uint8_t> bytes(total);
    Poker::COutStream out(bytes.data(), bytes.size(), kVersion);
    for (const Record& r : records)
        r.write(out);
    return bytes;
}

// Appends to records and then compares the whole size with count, so the caller must pass an empty
// vector: one leftover entry would make a good read return false. Reading ends at the first
// failure.
template <class Record>
bool readList(const std::vector<std::uint8_t>& bytes, int count, std::vector<Record>& records)
{
    Poker::CInStream in(bytes.data(), bytes.size(), kVersion);
    // Room up front, as the message's list holder makes it for a count that the data can hold.
    records.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count && !in.failed(); ++i)
    {
        records.emplace_back();
        records.back().read(in);
    }
    return !in.failed() && static_cast<int>(records.size()) == count;
}

void BM_ReadTournamentLists(benchmark::State& state)
{
    const std::vector<std::uint8_t> plain = listBytes<Poker::CTournamentInfo>(kTournaments);
    const std::vector<std::uint8_t> extended = listBytes<Poker::CTournamentInfoEx>(kExtended);
    for (auto _ : state)
    {
        // Fresh vectors in each iteration meet that need, and put the allocation and release of
        // both lists in the measured time.
        std::vector<Poker::CTournamentInfo> tournaments;
        std::vector<Poker::CTournamentInfoEx> details;
        if (!readList(plain, kTournaments, tournaments) || !readList(extended, kExtended, details))
            state.SkipWithError("the lists did not read back");
        benchmark::DoNotOptimize(tournaments.data());
        benchmark::DoNotOptimize(details.data());
    }
    // Each iteration counts as 1,200 items, plain and extended records together, so the rate is an
    // average over two kinds of record.
    state.SetItemsProcessed(state.iterations() * (kTournaments + kExtended));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(plain.size() + extended.size()));
}
BENCHMARK(BM_ReadTournamentLists)->Unit(benchmark::kMillisecond);

}  // namespace
