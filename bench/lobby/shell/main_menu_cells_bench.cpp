// The list of a main-menu page fills every visible row on every repaint and scroll: all the cells
// of the cash-games filter page (every criterion chosen, so each row joins its texts) and of the
// cash game-type page (a tick per row). Bar: 50 µs a cell; filling sends no notification.
// Release build; offscreen when there is no display.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>

#include "app/ui_idiom.h"
#include "bench/support/qt_application.h"
#include "config/core/string_bundle.h"
#include "config/core/value_text_converters.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "gui/skins_manager.h"
#include "lobby/shell/main_menu_panel.h"
#include "protocol/records/currency_info.h"
#include "scl/touched_list_view.h"
#include "tests/support/main_menu_page_host.h"
#include "tests/support/test_skin.h"
#include "utils/skinned/formatter_model.h"
#include "utils/skinned/tables_game_type.h"
#include "utils/skinned/tt_filter_tables.h"

namespace
{

using zad::base::CStringUtf8;

// Measures how long a main-menu page takes to fill its cells and whether doing so posts
// notifications. One shared Fixture sets up the application, skin, currency and filter on first
// use, and its model serves both benchmarks. Each benchmark resets the global game type and passes
// a page number to fillAll(), which places that page in a fresh host, builds its rows and empties
// the notification queue. Only then does it time full passes over the rows, and it reports the
// cost per cell and the number of notifications posted.
struct Fixture
{
    Fixture()
    {
        zad::bench::ensureApplication<QApplication>("bench_lobby_shell_main_menu_cells",
                                                    zad::bench::QtPlatform::kDisplayWhenPresent);
        // Points user-scope native settings at the temporary folder, where that format is stored
        // in files. It comes before the skin and the filter are touched, because the path affects
        // only QSettings objects created afterwards.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
        Poker::cc::setUiIdiom(Poker::cc::kIdiomDesktop);
        initValueTextConverters();
        Poker::gui::CClientSkinsManager::instance().loadSkin(
            CStringUtf8((zad::test::testSkinContentPath() + "skins/client/base").c_str()));
        Poker::CCurrencyInfo euro;
        euro.setId(1);
        euro.setMt('R');
        euro.setName("Euro");
        euro.setFlags(Poker::CCurrencyInfo::kActive | Poker::CCurrencyInfo::kRealMoney);
        // The currency has to be in the model before pages are built; its money type 'R' is the
        // one the filter selects below.
        model.currencies().updateCurrency(euro);
        Poker::utils::setFormatterModel(&model);
        Poker::utils::TTFilterTables& filter = Poker::utils::TTFilterTables::instance();
        filter.m_gameTypes = {'H', 'O', 'P', 'S', 'R'};
        filter.m_potTypes = {'F', 'P', 'U'};
        filter.m_stakeTypes = {1, 2, 3, 4};
        filter.m_maxPlayers = {2, 6, 9};
        filter.m_baseTimeouts = {2, 3, 5};
        filter.setMoneyTypeSelection(true, 'R');
    }
    // The formatter holds a plain pointer to the model. A destructor body runs before the members
    // are destroyed, so the pointer is cleared while the model is still alive.
    ~Fixture() { Poker::utils::setFormatterModel(nullptr); }

    QTemporaryDir settings;
    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
};

Fixture& fixture()
{
    // Built on the first call, which fillAll() makes before its timed loop, so the set-up cost
    // stays out of the figures.
    static Fixture made;
    return made;
}

void fillAll(benchmark::State& state, std::int32_t number)
{
    Fixture& f = fixture();
    zad::test::MainMenuPageHost<Poker::gui::CWidgetPokerDialog> host;
    host.createTopLevel(nullptr);
    host.placePage(0, &f.model, number);
    // The cast gives null both for a missing page and for one that is not a main-menu panel, so
    // the check below covers either case.
    auto* menu = dynamic_cast<Poker::forms::IMainMenuPanel*>(host.page);
    if (menu != nullptr)
        menu->buildRows();
    if (menu == nullptr || menu->rows.empty())
    {
        state.SkipWithError("the page has no rows");
        return;
    }
    // Discards whatever building the page has queued; otherwise the posted counter at the end
    // would include notifications that filling did not send.
    while (f.model.notifications().take() != nullptr)
    {
    }
    const auto cells = static_cast<std::int32_t>(menu->rows.size());
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
    {
        for (std::int32_t row = 0; row < cells; ++row)
        {
            // A new cell for each call, so no items carry over from the previous row; making and
            // destroying it counts towards the time.
            Poker::scl::CTouchedListViewCellData cell;
            menu->fillCell(menu->list.get(), row, 0, false, cell);
            benchmark::DoNotOptimize(cell.items.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * cells);
    // The bar is per cell: the time of one pass shared out over its cells.
    const double passUs = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() /
                          static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    const double cellUs = passUs / cells;
    state.counters["us_per_cell"] = cellUs;
    state.counters["bar_us"] = 50;
    // The comparison is strict: exactly 50 us per cell reports 0.
    state.counters["meets_bar"] = cellUs < 50 ? 1 : 0;
    state.counters["cells"] = cells;
    int posted = 0;
    while (f.model.notifications().take() != nullptr)
        ++posted;
    state.counters["posted"] = posted;
}

void BM_CashFilterPageCells(benchmark::State& state)
{
    // This is a global that outlives the benchmark, so each one sets it before its page is built
    // and does not depend on which ran first.
    Poker::utils::tablesGameType() = 0;
    fillAll(state, 10);
}
BENCHMARK(BM_CashFilterPageCells)->Name("CashFilterPageCells/bar_us_50_per_cell")->Unit(benchmark::kMicrosecond);

void BM_CashGameTypePageCells(benchmark::State& state)
{
    Poker::utils::tablesGameType() = 0;
    fillAll(state, 18);
}
BENCHMARK(BM_CashGameTypePageCells)->Name("CashGameTypePageCells/bar_us_50_per_cell")->Unit(benchmark::kMicrosecond);

}  // namespace

// Expands to main(). The BENCHMARK lines register during static initialisation, so they are
// already known when it runs.
BENCHMARK_MAIN();
