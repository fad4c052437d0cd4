// The real lobby, made from the test skin and shown offscreen, over 10,000 cash tables on its
// all-games tab. Bars (release build): filtering, sorting and drawing the visible rows of the
// shown grid (QWidget::render into a QImage) within 10 ms together, well inside a 60 Hz frame;
// a list of 10,000 tables applied to the data model, taken into the lobby's rows and drawn
// within 50 ms. Counters: "us_per_op", the bar "bar_us" and "meets_bar" (1 or 0).
// offscreen when there is no display; ZAD_TEST_DATA may name the test data.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/ui_idiom.h"
#include "base/critical_section.h"
#include "bench/support/bar_counters.h"
#include "bench/support/qt_application.h"
#include "bench/support/room_currency.h"
#include "config/core/string_bundle.h"
#include "datamodel/client_data_model.h"
#include "datamodel/notification.h"
#include "gui/skins_manager.h"
#include "lobby/lobby_modes.h"
#include "lobby/lobby_panel_factories.h"
#include "lobby/main_lobby.h"
#include "protocol/records/table_info.h"
#include "scl/grid.h"
#include "scl/qt_custom_table_view.h"
#include "scl/screen_size.h"
#include "tests/support/test_skin.h"
#include "utils/skinned/formatter_model.h"

namespace
{

using Poker::forms::LobbyMode::AllGames;
using zad::base::CStringUtf8;

constexpr std::uint32_t kTables = 10000;

class BenchLobby : public Poker::forms::CMainLobby
{
public:
    using CMainLobby::CMainLobby;
    using CMainLobby::filterForMode;
    using CMainLobby::gridForMode;
    using CMainLobby::m_btnGtAll;
    using CMainLobby::m_currentView;
    using CMainLobby::m_gameTypeTabs;
    using CMainLobby::m_tableList;
    using CMainLobby::onTablesList;
    using CMainLobby::selectGameTypeTab;
    using CMainLobby::sortRows;
    using CMainLobby::switchLobbyMode;
};

// Hold'em, Omaha, stud and draw tables of every stake, some full, some empty, some styled.
std::vector<Poker::CTableInfo> tablesList()
{
    static const char kGameTypes[] = {'H', 'O', 'P', 'X', 'S', 'D', 'B'};
    std::vector<Poker::CTableInfo> tables;
    for (std::uint32_t id = 1; id <= kTables; ++id)
    {
        Poker::CTableInfo table;
        table.m_id = id;
        table.m_gameServerId = 1;
        table.m_gameType = kGameTypes[id % sizeof kGameTypes];
        table.m_moneyType = 'R';
        table.m_name = CStringUtf8(("Table " + std::to_string((id * 7919u) % kTables)).c_str());
        const std::int64_t small = 1 + static_cast<std::int64_t>(id % 13) * 50;
        table.m_blinds = {small, 2 * small};
        table.m_seats = 2 + id % 8;
        table.m_plrs = id % (table.m_seats + 1);
        table.m_potType = (id % 3) == 0 ? 'F' : (id % 3) == 1 ? 'P' : 'U';
        if (id % 5 == 0)
            table.m_style = CStringUtf8("{\"label\":\"Featured\",\"is-bold\":true}");
        tables.push_back(table);
    }
    return tables;
}

struct Fixture
{
    Fixture()
    {
        zad::bench::ensureApplication<QApplication>("bench_lobby_main_lobby_shown_list",
                                                    zad::bench::QtPlatform::kDisplayWhenPresent);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
        Poker::cc::setUiIdiom(Poker::cc::kIdiomDesktop);
        Poker::scl::setConfiguredScreenSize(Poker::scl::CSize(1920, 1080));
        Poker::gui::CClientSkinsManager::instance().loadSkin(
            CStringUtf8((zad::test::testSkinContentPath() + "skins/client/base").c_str()));
        {
            CStringBundleHolder& global = CStringBundle::globalInstance();
            zad::base::CCriticalSectionLock lock(global.lock);
            global.bundle.load(CStringUtf8((zad::test::testSkinContentPath() + "strings.txt").c_str()));
        }
        Poker::forms::setLobbyPanelFactories(Poker::forms::CLobbyPanelFactories());
        zad::bench::addDefaultDollar(model);
        // The lists read the currencies of the application's model.
        Poker::utils::setFormatterModel(&model);
        tables = tablesList();
        model.applyTables(tables, 0, false);

        lobby = std::make_unique<BenchLobby>(&model, nullptr);
        lobby->createTopLevel(nullptr);
        lobby->setVisible(true);
        QApplication::processEvents();
        if (!lobby->m_btnGtAll.isValid())
            lobby->m_btnGtAll.create(lobby.get(), Poker::scl::CPosition(0, 0, 20, 10), CStringUtf8(),
                                     Poker::scl::CFontDescription(), 0x0B, 10841, nullptr, nullptr);
        lobby->selectGameTypeTab(lobby->m_btnGtAll.controlId(), 0);
        lobby->m_gameTypeTabs.select(&lobby->m_btnGtAll);
        lobby->switchLobbyMode();
        // The tab's list as the room's answer to its request fills it.
        lobby->onTablesList(Poker::cdm::CNotification(0));
        QApplication::processEvents();
        view = lobby->gridForMode(AllGames).tableView();
        // The test skin's list at its skin size.
        if (view != nullptr)
        {
            view->show();
            view->resize(380, 400);
        }
        QApplication::processEvents();
    }

    // The visible rows of the shown grid, drawn as a paint event draws them.
    void drawVisibleRows()
    {
        if (view == nullptr)
            return;
        if (picture.size() != view->size())
            picture = QImage(view->size(), QImage::Format_ARGB32_Premultiplied);
        view->render(&picture);
        if (const QByteArray folder = qgetenv("ZAD_PICTURES"); !folder.isEmpty() && !saved)
            saved = picture.save(QString::fromUtf8(folder) + "/bench_lobby_shown_list.png");
    }

    QTemporaryDir settings;
    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    std::vector<Poker::CTableInfo> tables;
    std::unique_ptr<BenchLobby> lobby;
    Poker::scl::QtCustomTableView* view = nullptr;
    QImage picture;
    bool saved = false;
};

Fixture& fixture()
{
    // Never destroyed: Qt's own statics are gone by the time static objects are destroyed.
    static Fixture* instance = new Fixture;
    return *instance;
}

using zad::bench::reportBarUs;

void BM_FilterSortAndDrawVisibleRows(benchmark::State& state)
{
    Fixture& f = fixture();
    BenchLobby& lobby = *f.lobby;
    if (f.view == nullptr || lobby.m_tableList.view().empty())
    {
        state.SkipWithError("the lobby lists no tables: is the test skin there?");
        return;
    }
    Poker::scl::CGrid& grid = lobby.gridForMode(AllGames);
    static const char* const kColumns[] = {"stakes", "name"};
    std::size_t turn = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
    {
        lobby.m_tableList.applyFilter(lobby.filterForMode(AllGames));
        lobby.sortRows(grid, CStringUtf8(kColumns[turn % 2]), (turn / 2) % 2 == 0);
        ++turn;
        f.drawVisibleRows();
        benchmark::DoNotOptimize(f.picture.constBits());
    }
    reportBarUs(state, start, 10000);
    state.counters["listed"] = static_cast<double>(lobby.m_tableList.view().size());
}
BENCHMARK(BM_FilterSortAndDrawVisibleRows)
    ->Name("FilterSortAndDrawVisibleRows/bar_us_10000")
    ->Unit(benchmark::kMillisecond);

void BM_TablesListAppliedAndShown(benchmark::State& state)
{
    Fixture& f = fixture();
    BenchLobby& lobby = *f.lobby;
    if (f.view == nullptr)
    {
        state.SkipWithError("the lobby has no shown list: is the test skin there?");
        return;
    }
    // The reply of a request for every game type (no request: game type 0).
    const Poker::cdm::CNotification reply(0);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
    {
        f.model.applyTables(f.tables, 0, false);
        lobby.onTablesList(reply);
        f.drawVisibleRows();
        benchmark::DoNotOptimize(f.picture.constBits());
    }
    reportBarUs(state, start, 50000);
    state.counters["listed"] = static_cast<double>(lobby.m_tableList.view().size());
}
BENCHMARK(BM_TablesListAppliedAndShown)->Name("TablesListAppliedAndShown/bar_us_50000")->Unit(benchmark::kMillisecond);

}  // namespace
