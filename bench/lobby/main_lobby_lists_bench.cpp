// The lobby's cash list over 10,000 generated tables: filling it from the tables cache with the
// mode's filter (bar: 20 ms), filtering and sorting it by "stakes" and by "name" (bar: 5 ms
// each), and the texts, colours and icons of one visible page of 30 rows and 10 columns (bar:
// 1 ms). The page uses the lobby's grid callbacks as the grid's model asks them when it paints.
// Release build; offscreen when there is no display.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/qt_application.h"
#include "bench/support/room_currency.h"
#include "datamodel/client_data_model.h"
#include "lobby/main_lobby.h"
#include "utils/skinned/tt_filter_tables.h"

namespace
{

using zad::base::CStringUtf8;

// Times a lobby's cash list piece by piece: filling, filtering, sorting and answering the grid's
// cell questions. One Fixture, built on the first call of fixture(), holds the data model with the
// generated tables and the lobby that reads them, and the benchmarks share both. Since each of
// them changes the same m_tableList, they clear and refill it first, so none depends on the order
// or filter result another left behind. Setup stays outside the timed loop, except in the fill
// benchmark, where clearing and filling are the work measured.
constexpr std::uint32_t kTables = 10000;

void application()
{
    zad::bench::ensureApplication<QApplication>("bench_lobby_main_lobby_lists",
                                                zad::bench::QtPlatform::kDisplayWhenPresent);
}

class BenchLobby : public Poker::forms::CMainLobby
{
public:
    using CMainLobby::CMainLobby;
    using CMainLobby::m_currentView;
    using CMainLobby::m_gridGameTables;
    using CMainLobby::m_tableList;
};

// Tables of the display order's first game types, all stakes, some full, some empty.
struct Fixture
{
    // The application has to exist before the lobby, as Qt needs it before any widget; that is why
    // the lobby is a pointer filled in this body and not a plain member.
    Fixture()
    {
        application();
        zad::bench::addDefaultDollar(model);
        static const char kGameTypes[] = {'H', 'O', 'P', 'X', 'S', 'D', 'B'};
        for (std::uint32_t id = 1; id <= kTables; ++id)
        {
            Poker::CTableInfo table;
            table.m_id = id;
            table.m_gameType = kGameTypes[id % sizeof kGameTypes];
            table.m_moneyType = 'R';
            // 7919 shares no factor with 10,000, so the names are all different and out of id
            // order: id 1 gives "Table 7919", id 2 gives "Table 5838". A sort by name therefore
            // has real work to do.
            table.m_name = CStringUtf8(("Table " + std::to_string((id * 7919u) % kTables)).c_str());
            // Thirteen stakes from 1/2 to 601/1202; id 1 gives 51/102. Many tables share a stake,
            // so the sort by stakes meets long runs of equal keys.
            const std::int64_t small = 1 + static_cast<std::int64_t>(id % 13) * 50;
            table.m_blinds = {small, 2 * small};
            table.m_seats = 2 + id % 8;
            // Between 0 and m_seats inclusive: id 8 has 2 seats and 2 players (full), id 24 has 2
            // seats and none (empty).
            table.m_plrs = id % (table.m_seats + 1);
            table.m_potType = (id % 3) == 0 ? 'F' : (id % 3) == 1 ? 'P' : 'U';
            model.tables().applyTableInfo(table);
        }
        lobby = std::make_unique<BenchLobby>(&model, nullptr);
        lobby->m_currentView = Poker::forms::LobbyMode::AllGames;
        // This selection lives in a shared instance, not in the lobby, and has to match the 'R'
        // given to the tables above.
        Poker::utils::TTFilterTables::instance().setMoneyTypeSelection(true, 'R');
    }

    // Declared before the lobby, which holds a pointer to it, so that it is destroyed after the
    // lobby.
    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    std::unique_ptr<BenchLobby> lobby;
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

void BM_FillTablesList(benchmark::State& state)
{
    BenchLobby& lobby = *fixture().lobby;
    for (auto _ : state)
    {
        // Part of the measured time; it makes each pass fill an empty list.
        lobby.m_tableList.clear();
        lobby.fillTablesList(0);
        benchmark::DoNotOptimize(lobby.m_tableList.view().size());
    }
    state.counters["listed"] = static_cast<double>(lobby.m_tableList.view().size());
}
BENCHMARK(BM_FillTablesList)->Unit(benchmark::kMillisecond);

void filterAndSort(benchmark::State& state, const char* key)
{
    BenchLobby& lobby = *fixture().lobby;
    lobby.m_tableList.clear();
    lobby.fillTablesList(0);
    bool ascending = true;
    for (auto _ : state)
    {
        lobby.m_tableList.applyFilter(lobby.filterForMode(lobby.m_currentView));
        lobby.sortRows(lobby.m_gridGameTables, CStringUtf8(key), ascending);
        // Flipping the direction keeps the passes from repeating one and the same sort.
        ascending = !ascending;
        benchmark::DoNotOptimize(lobby.m_tableList.view().data());
    }
}
void BM_FilterAndSortByStakes(benchmark::State& state)
{
    filterAndSort(state, "stakes");
}
void BM_FilterAndSortByName(benchmark::State& state)
{
    filterAndSort(state, "name");
}
BENCHMARK(BM_FilterAndSortByStakes)->Unit(benchmark::kMillisecond);

// The two halves apart, to see which one a regression is in.
void BM_FilterOnly(benchmark::State& state)
{
    BenchLobby& lobby = *fixture().lobby;
    lobby.m_tableList.clear();
    lobby.fillTablesList(0);
    for (auto _ : state)
    {
        lobby.m_tableList.applyFilter(lobby.filterForMode(lobby.m_currentView));
        benchmark::DoNotOptimize(lobby.m_tableList.view().data());
    }
}
BENCHMARK(BM_FilterOnly)->Unit(benchmark::kMillisecond);

void BM_SortOnlyByStakes(benchmark::State& state)
{
    BenchLobby& lobby = *fixture().lobby;
    lobby.m_tableList.clear();
    lobby.fillTablesList(0);
    bool ascending = true;
    for (auto _ : state)
    {
        // No filter runs between passes, so each sort starts from the order the previous one left,
        // which is the opposite direction from the second pass on.
        lobby.sortRows(lobby.m_gridGameTables, CStringUtf8("stakes"), ascending);
        ascending = !ascending;
        benchmark::DoNotOptimize(lobby.m_tableList.view().data());
    }
}
BENCHMARK(BM_SortOnlyByStakes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterAndSortByName)->Unit(benchmark::kMillisecond);

void BM_VisiblePage(benchmark::State& state)
{
    BenchLobby& lobby = *fixture().lobby;
    lobby.m_tableList.clear();
    lobby.fillTablesList(0);
    static const char* const kColumns[] = {"name",  "stakes",  "players", "game-type", "buy-in",
                                           "seats", "avg-pot", "speed",   "waiting",   "icons"};
    // The keys are converted once here, so that building strings is not counted as painting cost.
    std::vector<CStringUtf8> columns;
    for (const char* column : kColumns) columns.emplace_back(column);
    Poker::scl::CGrid& grid = lobby.m_gridGameTables;
    const Poker::scl::CFontDescription font;
    std::int32_t first = 0;
    for (auto _ : state)
    {
        // One pass is 30 rows by 10 columns with five questions per cell, 1,500 calls; the
        // reported time is for the whole page, not for a cell. With first wrapping at 3,000, the
        // pages start at 0, 30 and so on up to 2,970, so the list needs at least 3,000 rows for
        // every page to be full.
        for (std::int32_t row = first; row < first + 30; ++row)
        {
            for (std::int32_t column = 0; column < 10; ++column)
            {
                const CStringUtf8& key = columns[static_cast<std::size_t>(column)];
                benchmark::DoNotOptimize(lobby.getCellText(grid, row, key));
                benchmark::DoNotOptimize(lobby.getCellTextColor(grid, row, column, 0xFF000000u));
                benchmark::DoNotOptimize(lobby.getCellBackgroundColor(grid, row, column, 0));
                benchmark::DoNotOptimize(lobby.getCellFont(grid, row, column, font));
                benchmark::DoNotOptimize(lobby.getCellIcons(grid, row, key));
            }
        }
        // The next page, as a scroll would show it.
        first = (first + 30) % 3000;
    }
}
BENCHMARK(BM_VisiblePage)->Unit(benchmark::kMicrosecond);

}  // namespace
