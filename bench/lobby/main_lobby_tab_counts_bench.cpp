// The lobby's list refresh with tab counts on, over 10,000 cached tables of every counted kind:
// filter, recount every position, write the captions and sort (bar: 30 ms).
// Release build; offscreen when there is no display.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdint>
#include <memory>
#include <string>

#include "base/critical_section.h"
#include "bench/support/qt_application.h"
#include "bench/support/room_currency.h"
#include "config/core/string_bundle.h"
#include "datamodel/client_data_model.h"
#include "lobby/main_lobby.h"
#include "utils/skinned/tt_filter_tables.h"

namespace
{

using zad::base::CStringUtf8;

// Times CMainLobby's refreshList as a whole on a list that is already filled. The Fixture prepares
// everything once, in order: application, caption text, tables, lobby, game type tabs, view and
// money type, and last the rows. The benchmark then only repeats the refresh on unchanged data and
// reads m_tabCounts afterwards for its counter.
constexpr std::uint32_t kTables = 10000;

void application()
{
    zad::bench::ensureApplication<QApplication>("bench_lobby_main_lobby_tab_counts",
                                                zad::bench::QtPlatform::kDisplayWhenPresent);
}

class BenchLobby : public Poker::forms::CMainLobby
{
public:
    using CMainLobby::CMainLobby;
    using CMainLobby::fillGameTypeGroup;
    using CMainLobby::m_currentView;
    using CMainLobby::m_tabCounts;
    using CMainLobby::refreshList;
};

// Hold'em, Omaha, stud, draw and fast-fold tables, some styled with a label.
struct Fixture
{
    Fixture()
    {
        application();
        {
            // The bundle is global, so it is changed under its own lock; the inner block releases
            // that lock before the rest of the setup runs.
            CStringBundleHolder& global = CStringBundle::globalInstance();
            zad::base::CCriticalSectionLock lock(global.lock);
            global.bundle.addEntry(CStringUtf8("dlg.mainlobby.btn-gt.count"), CStringUtf8(" (%1)"));
        }
        zad::bench::addDefaultDollar(model);
        // The last entry is one escaped backslash, so the array has 8 elements and no terminator;
        // id 7 gets the backslash and id 8 wraps to 'H'.
        static const char kGameTypes[] = {'H', 'O', 'P', 'X', 'S', 'D', 'B', '\\'};
        for (std::uint32_t id = 1; id <= kTables; ++id)
        {
            Poker::CTableInfo table;
            table.m_id = id;
            table.m_gameType = kGameTypes[id % sizeof kGameTypes];
            table.m_moneyType = 'R';
            // Sets bit 8 on 909 of the tables. As 11 and 8 share no factor, the flag falls on
            // every game type in turn and not just on one; the same holds for the style on every
            // fifth table below.
            table.m_flags = (id % 11) == 0 ? (1u << 8) : 0u;
            table.m_name = CStringUtf8(("Table " + std::to_string((id * 7919u) % kTables)).c_str());
            if (id % 5 == 0)
                table.m_style = CStringUtf8("{\"label\":\"Featured\",\"is-bold\":true}");
            const std::int64_t small = 1 + static_cast<std::int64_t>(id % 13) * 50;
            table.m_blinds = {small, 2 * small};
            table.m_seats = 2 + id % 8;
            table.m_plrs = id % (table.m_seats + 1);
            model.tables().applyTableInfo(table);
        }
        lobby = std::make_unique<BenchLobby>(&model, nullptr);
        lobby->fillGameTypeGroup();
        lobby->m_currentView = Poker::forms::LobbyMode::AllGames;
        Poker::utils::TTFilterTables::instance().setMoneyTypeSelection(true, 'R');
        // Comes last, after the view and the money type are chosen. The benchmark never refills
        // the list, so these rows serve all its passes.
        lobby->fillTablesList(0);
    }

    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    std::unique_ptr<BenchLobby> lobby;
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

void BM_RefreshListWithTabCounts(benchmark::State& state)
{
    BenchLobby& lobby = *fixture().lobby;
    for (auto _ : state)
    {
        lobby.refreshList();
        benchmark::DoNotOptimize(lobby.m_tabCounts.size());
    }
    std::uint32_t all = 0;
    // Uses find, so a missing key 0 leaves the sum at 0 and adds no entry to the lobby's map. The
    // sum is taken after the loop and is not timed.
    if (const auto it = lobby.m_tabCounts.find(0); it != lobby.m_tabCounts.end())
    {
        for (const auto& entry : it->second) all += entry.second;
    }
    state.counters["counted"] = static_cast<double>(all);
}
BENCHMARK(BM_RefreshListWithTabCounts)->Unit(benchmark::kMillisecond);

}  // namespace
