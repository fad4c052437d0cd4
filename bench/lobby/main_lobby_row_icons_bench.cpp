// What the lobby's lists ask per cell while they paint, over one visible page of 30 rows: the
// text colour (a fast-fold table looks for an open window under each of its 255 entry keys),
// the icon lists of tables and tournaments (tool tips with money texts included) and the row
// label drawn into a "style" cell. Bar: 5 us per cell. The counters give the time per cell.
// Release build; offscreen when there is no display.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/manager/app_manager.h"
#include "app/notification_pump_base.h"
#include "bench/support/qt_application.h"
#include "bench/support/room_currency.h"
#include "datamodel/client_data_model.h"
#include "lobby/main_lobby.h"
#include "tests/app/idle_app_manager_helper.h"

namespace
{

using Poker::scl::CGridCellData;
using zad::base::CStringUtf8;

constexpr std::int32_t kRows = 30;

void application()
{
    zad::bench::ensureApplication<QApplication>("bench_lobby_main_lobby_row_icons",
                                                zad::bench::QtPlatform::kDisplayWhenPresent);
}

class BenchLobby : public Poker::forms::CMainLobby
{
public:
    using CMainLobby::CMainLobby;
    using CMainLobby::m_drawnRowLabels;
    using CMainLobby::m_gridAllTables;
    using CMainLobby::m_gridTournaments;
    using CMainLobby::m_tableLabelStyle;
    using CMainLobby::m_tableList;
    using CMainLobby::m_tournamentList;
};

// A page of tables (every third a fast-fold pool of 255 entries, every other one styled with a
// label in one of eight colours) and a page of knockout tournaments, in an application object
// with no table window open.
struct Fixture
{
    Fixture()
    {
        application();
        app = std::make_unique<Poker::cc::CAppManager>(
            &helper, CStringUtf8((dir.path() + "/program/").toUtf8().constData()), dir.path() + "/run");
        app->initDataModel(false);
        app->notificationPump()->release();
        zad::bench::addDefaultDollar(*app->dataModel());
        lobby = std::make_unique<BenchLobby>(app->dataModel(), app->notificationPump());
        for (const char* key : {"name", "stakes", "players", "icons", "style", "control"})
            lobby->m_gridAllTables.addColumn(CStringUtf8(key), CStringUtf8(key), 60, 0, 0, 0, false);
        for (const char* key : {"tournament", "start", "buyin", "players", "control"})
            lobby->m_gridTournaments.addColumn(CStringUtf8(key), CStringUtf8(key), 60, 0, 0, 0, false);
        lobby->m_tableLabelStyle.image = Poker::scl::CImage(40, 14, 0xFF20C010u);
        lobby->m_tableLabelStyle.baseColor = 0xFF20C010u;
        lobby->m_tableLabelStyle.position = Poker::scl::CPosition(2, 1, 36, 12);
        static const char* const kColours[] = {"#C02080", "#2080C0", "#80C020", "#C08020",
                                               "#20C080", "#8020C0", "#C0C020", "#20C0C0"};
        for (std::uint32_t id = 1; id <= kRows; ++id)
        {
            Poker::CTableInfo table;
            table.m_id = id;
            table.m_name = CStringUtf8(("Table " + std::to_string(id)).c_str());
            table.m_moneyType = 'R';
            table.m_blinds = {static_cast<std::int64_t>(id) * 50, static_cast<std::int64_t>(id) * 100};
            table.m_flags = (id % 3 == 0 ? 0x100u : 0u) | (id % 4 == 0 ? 0x400u : 0u) | (id % 5 == 0 ? 0x1u : 0u);
            table.m_ffMaxEntries = id % 3 == 0 ? 255 : 1;
            table.m_ante = id % 2;
            lobby->m_tableList.records().push_back(table);
            lobby->m_tableList.view().push_back(id - 1);
            if (id % 2 == 0)
            {
                const std::string style = std::string(R"({"background-color":")") + kColours[id % 8] +
                                          R"(","text-color":"#FFFFFF","label":"HOT"})";
                lobby->m_tableList.styles()[id] = Poker::utils::CSkinTextStyle(CStringUtf8(style.c_str()));
            }

            Poker::CTournamentInfo tournament;
            tournament.m_id = id;
            tournament.m_lvlTime = 60 * id;
            tournament.m_bntyMoneyType = 'R';
            tournament.m_bntyUseKnockout = id % 2;
            tournament.m_bntyUseProgressiveKnockout = id % 4 == 0;
            tournament.m_bntyKnockoutValue = 1000 * id;
            tournament.m_bntyProgressiveKnockoutPart = 0.5;
            tournament.m_maxEntries = id % 3;
            tournament.m_flags = id % 5 == 0 ? 0x200000u : 0u;
            lobby->m_tournamentList.records().push_back(tournament);
            lobby->m_tournamentList.view().push_back(id - 1);
        }
    }
    ~Fixture()
    {
        lobby.reset();
        app.reset();
    }

    QTemporaryDir dir;
    zad::test::IdleAppManagerHelper helper;
    std::unique_ptr<Poker::cc::CAppManager> app;
    std::unique_ptr<BenchLobby> lobby;
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

void perCell(benchmark::State& state, std::int64_t cells)
{
    state.counters["per_cell"] = benchmark::Counter(static_cast<double>(cells),
                                                    benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
}

void BM_TableTextColours(benchmark::State& state)
{
    BenchLobby& lobby = *fixture().lobby;
    Poker::scl::CGrid& grid = lobby.m_gridAllTables;
    for (auto _ : state)
    {
        for (std::int32_t row = 0; row < kRows; ++row)
            for (std::int32_t column = 0; column < 6; ++column)
                benchmark::DoNotOptimize(lobby.getCellTextColor(grid, row, column, 0xFFF0F0F0u));
    }
    perCell(state, kRows * 6);
}
BENCHMARK(BM_TableTextColours)->Unit(benchmark::kMicrosecond);

void BM_TableCellIcons(benchmark::State& state)
{
    BenchLobby& lobby = *fixture().lobby;
    Poker::scl::CGrid& grid = lobby.m_gridAllTables;
    const std::vector<CStringUtf8> columns = {CStringUtf8("name"), CStringUtf8("stakes"), CStringUtf8("icons"),
                                              CStringUtf8("style")};
    for (auto _ : state)
    {
        for (std::int32_t row = 0; row < kRows; ++row)
            for (const CStringUtf8& column : columns)
                benchmark::DoNotOptimize(lobby.getCellIcons(grid, row, column));
    }
    perCell(state, kRows * static_cast<std::int64_t>(columns.size()));
}
BENCHMARK(BM_TableCellIcons)->Unit(benchmark::kMicrosecond);

void BM_TournamentCellIcons(benchmark::State& state)
{
    BenchLobby& lobby = *fixture().lobby;
    Poker::scl::CGrid& grid = lobby.m_gridTournaments;
    const CStringUtf8 column("tournament");
    for (auto _ : state)
    {
        for (std::int32_t row = 0; row < kRows; ++row)
            benchmark::DoNotOptimize(lobby.getCellIcons(grid, row, column));
    }
    perCell(state, kRows);
}
BENCHMARK(BM_TournamentCellIcons)->Unit(benchmark::kMicrosecond);

// The label of every styled row of the page, as a repaint asks for it; with `firstPaint` the
// drawn labels are forgotten before each page: what the first paint after a refresh or a skin
// change costs.
void labelsOfAPage(benchmark::State& state, bool firstPaint)
{
    BenchLobby& lobby = *fixture().lobby;
    Poker::scl::CGrid& grid = lobby.m_gridAllTables;
    const CStringUtf8 column("style");
    for (auto _ : state)
    {
        if (firstPaint)
            lobby.m_drawnRowLabels.clear();
        for (std::int32_t row = 1; row < kRows; row += 2)
        {
            CGridCellData icon{CStringUtf8("label"), nullptr, CStringUtf8()};
            lobby.adjustCellIcon(grid, row, column, icon);
            benchmark::DoNotOptimize(icon.image);
        }
    }
    perCell(state, kRows / 2);
}
void BM_AdjustCellIcon(benchmark::State& state)
{
    labelsOfAPage(state, false);
}
void BM_AdjustCellIconFirstPaint(benchmark::State& state)
{
    labelsOfAPage(state, true);
}
BENCHMARK(BM_AdjustCellIcon)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AdjustCellIconFirstPaint)->Unit(benchmark::kMicrosecond);

}  // namespace
