// Filtering the lobby's lists: applyFilter over 5,000 tables with a filter that accepts every
// other table (bar: under 1 ms per pass), and the lobby's own "Tables" and "Tournaments"
// filters over 10,000 generated rows with an empty filter, a typical choice, minimum-buy-in
// classes and a search text (bar: under 2 us per row, 20 ms per pass). Release build.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <memory>
#include <string>

#include "base/xml/xml_document.h"
#include "config/core/value_text_converters.h"
#include "config/currency_cache.h"
#include "datamodel/client_data_model.h"
#include "protocol/records/currency_info.h"
#include "utils/indexed_table_list.h"
#include "utils/indexed_tournament_list.h"
#include "utils/skinned/formatter_model.h"
#include "utils/skinned/tt_filter_tables.h"
#include "utils/skinned/tt_filter_tournaments.h"
#include "utils/tt_filter.h"

namespace
{

using zad::base::CStringUtf8;

constexpr int kTables = 5000;
constexpr int kRows = 10000;

class EveryOtherTable : public Poker::utils::TTFilter
{
public:
    // Only the id decides; the style is ignored. Ids 1 to 5,000 leave the 2,500 even ones, which
    // is the kTables / 2 that BM_ApplyFilter checks for.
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
        // Every tenth row, with ids 1, 11, 21 and so on, gets a style entry of its own: 500 in
        // all. These ids are odd, so the filter rejects every styled row.
        if (i % 10 == 0)
            list.styles()[table.m_id].m_isBold = true;
    }
    EveryOtherTable filter;
    for (auto _ : state)
    {
        list.applyFilter(&filter);
        // A pass that keeps the wrong number of rows would give a meaningless time, so the run is
        // marked as failed instead.
        if (list.view().size() != kTables / 2)
            state.SkipWithError("the filter kept the wrong rows");
        benchmark::DoNotOptimize(list.view().data());
    }
    // Items are the rows examined, not the rows kept, so the rate reads as the cost per table of
    // the list.
    state.SetItemsProcessed(state.iterations() * kTables);
}
BENCHMARK(BM_ApplyFilter)->Unit(benchmark::kMicrosecond);

// A data model with two active currencies and a "Default" cash-table set, as the filters read it.
Poker::cdm::CClientDataModel& benchModel()
{
    // The model is built on the first call and kept until the process ends. The formatter model
    // set below is a plain pointer to it, so this static has to remain the owner.
    static std::unique_ptr<Poker::cdm::CClientDataModel> model = [] {
        static int argc = 1;
        // QCoreApplication keeps references to argc and argv for its whole life, so all three are
        // static rather than locals of the lambda.
        static char name[] = "bench";
        static char* argv[] = {name, nullptr};
        if (QCoreApplication::instance() == nullptr)
            new QCoreApplication(argc, argv);
        initValueTextConverters();
        auto made = std::make_unique<Poker::cdm::CClientDataModel>(CStringUtf8(), CStringUtf8());
        for (const auto& [id, moneyType] : {std::make_pair(1u, 'R'), std::make_pair(2u, 'P')})
        {
            Poker::CCurrencyInfo info;
            info.setId(id);
            info.setMt(moneyType);
            info.setFlags(Poker::CCurrencyInfo::kActive);
            made->currencies().updateCurrency(info);
        }
        zad::base::xml::CXmlDocument document;
        document.parse(CStringUtf8("<mini-config><custom-options/><rate-table/><table-cash-table>"
                                   "<table-cash-item name=\"Default\" default-min-rate=\"40\" default-max-rate=\"100\"/>"
                                   "</table-cash-table></mini-config>"));
        made->miniConfig().load(document.root());
        return made;
    }();
    // Runs on every call, not only the first, so each benchmark that calls benchModel() starts
    // with this model installed.
    Poker::utils::setFormatterModel(model.get());
    return *model;
}

// Rows pick a letter by i % 8, so 'H' falls on every even i, half of the rows. The even rows are
// also the ones given 6 seats, so every 'H' row has 6.
const char* const kGameTypes = "HOHOHSHK";

// 0 empty, 1 typical (money type, stake classes, advanced game types and sizes), 2 minimum-buy-in
// classes, 3 a search text.
template <class Filter>
void choose(Filter& filter, int kind)
{
    // The money type is stored for every kind but switched on for kind 1 alone. Of the generated
    // rows, those with i % 3 != 0 carry 'R', about two thirds.
    filter.m_useMoneyType = kind == 1;
    filter.m_moneyType = 'R';
    if (kind == 1)
    {
        filter.addStakeType(2);
        filter.addStakeType(3);
        filter.m_useAdvancedOptions = true;
        filter.addGameType('H');
        filter.addMaxPlayers(6);
        filter.addMaxPlayers(9);
    }
    // The search text is in lower case while the generated names start with "Oak", such as "Oak 7"
    // or "Oak 712".
    if (kind == 3)
        filter.m_searchText = "oak 7";
}

void BM_TablesFilter(benchmark::State& state)
{
    // Called for its effect: it installs the formatter model and the converters before the filter
    // is made, and outside the timed loop.
    benchModel();
    Poker::CIndexedTableList list;
    for (int i = 0; i < kRows; ++i)
    {
        Poker::CTableInfo table;
        table.m_id = static_cast<std::uint32_t>(i + 1);
        table.m_name = CStringUtf8(("Oak " + std::to_string(i)).c_str());
        table.m_moneyType = i % 3 == 0 ? 'P' : 'R';
        table.m_gameType = kGameTypes[i % 8];
        // The pairs cycle through 700 steps, from 1/2 to 700/1400, so row 700 has the same blinds
        // as row 0.
        table.m_blinds = {(i % 700) + 1, 2 * ((i % 700) + 1)};
        table.m_seats = i % 2 == 0 ? 6 : 9;
        table.m_plrs = static_cast<std::uint32_t>(i % 7);
        list.records().push_back(table);
    }
    Poker::utils::TTFilterTables filter(CStringUtf8(), false, '_', false, false, false);
    choose(filter, static_cast<int>(state.range(0)));
    // Kind 2 is handled here and not in choose(), which holds only the choices that both filter
    // classes share.
    if (state.range(0) == 2)
    {
        filter.addMinBuyInType(2);
        filter.addMinBuyInType(4);
    }
    for (auto _ : state)
    {
        list.applyFilter(&filter);
        benchmark::DoNotOptimize(list.view().data());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_TablesFilter)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

void BM_TournamentsFilter(benchmark::State& state)
{
    benchModel();
    Poker::CIndexedTournamentList list;
    for (int i = 0; i < kRows; ++i)
    {
        Poker::CTournamentInfo tournament;
        tournament.m_id = static_cast<std::uint32_t>(i + 1);
        tournament.m_name = CStringUtf8(("Oak " + std::to_string(i)).c_str());
        tournament.m_moneyType = i % 3 == 0 ? 'P' : 'R';
        tournament.m_gameType = kGameTypes[i % 8];
        // Buy-ins go from 0 to 4,900 in steps of 100; rows 0, 50, 100 and so on have none, though
        // the fee stays 10.
        tournament.m_buyIn = (i % 50) * 100;
        tournament.m_entryFee = 10;
        tournament.m_maxPl = i % 2 == 0 ? 6 : 9;
        // Five values in turn: 180, 300, 420, 540 and 660.
        tournament.m_lvlTime = 180 + (i % 5) * 120;
        list.records().push_back(tournament);
    }
    Poker::utils::TTFilterTournaments filter(CStringUtf8(), false, '_', false, false);
    choose(filter, static_cast<int>(state.range(0)));
    // For tournaments, argument 2 adds scheduled types, not the minimum-buy-in classes that the
    // same argument selects in BM_TablesFilter. The two results for 2 therefore do not measure the
    // same choice.
    if (state.range(0) == 2)
    {
        filter.addScheduledType(1);
        filter.addScheduledType(7);
    }
    for (auto _ : state)
    {
        list.applyFilter(&filter);
        benchmark::DoNotOptimize(list.view().data());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_TournamentsFilter)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

}  // namespace
