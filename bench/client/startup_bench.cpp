// The start-up's heavy steps on the default skin the program ships (offscreen, software Qt Quick
// back end, release build):
// - SkinLoad: the application texts and the skins of the client and of the table parsed, with
//   the picture caches emptied, and the first dialog the player meets (the login dialog) built
//   and shown. Bar: 100 ms. Measured by scripts/bench-startup.sh on the development machine
//   (Xvfb, release build): the login dialog is ready 840 ms after exec, of which loading the
//   libraries and making the application take 250 ms and the lobby 380 ms, while the yardstick
//   client's main window shows after 200 ms; the skin and the first dialog get half of that.
//   Here they take some 35 ms.
// - TableWindowOpen: a cash table's window made from the loaded skin and shown, ready for the
//   table's first state. Bar: 250 ms each, a table opened with no wait the player sees (measured
//   here: some 150 ms); the window after the first draws with the first one's pictures.
// - SecondTableWindowOpen: with a table's window open, another cash table's window on the same
//   skin made and shown. Bar: 50 ms, and no picture decoded: the second window draws with the
//   pictures the first one decoded, from the shared cache.
// The file-existence caches are on, as in the client after its start; the skin load starts with
// them empty.
// All report the pictures decoded and the loads answered from the picture cache per iteration.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>

#include "account/login_dialog.h"
#include "base/critical_section.h"
#include "bench/support/qt_application.h"
#include "config/core/string_bundle.h"
#include "config/core/value_text_converters.h"
#include "datamodel/client_data_model.h"
#include "gui/poker_dialog.h"
#include "gui/poker_dialogs_holder.h"
#include "gui/res_data_provider.h"
#include "gui/skins_manager.h"
#include "protocol/records/table_info.h"
#include "scl/form.h"
#include "scl/image.h"
#include "scl/image_cache_counts.h"
#include "scl/window.h"
#include "table/poker/table_dialog.h"

namespace
{

using zad::base::CStringUtf8;

const std::string kContent = ZAD_CLIENT_CONTENT "/";

CStringUtf8 skinFolder(const char* category)
{
    return CStringUtf8((kContent + "skins/" + category + "/base").c_str());
}

void ensureApplication()
{
    static int argc = 1;
    static char name[] = "bench_client_startup";
    static char* argv[] = {name, nullptr};
    if (QCoreApplication::instance() != nullptr)
        return;
    zad::bench::chooseQtPlatform();
    qputenv("QT_QUICK_BACKEND", "software");
    new QApplication(argc, argv);
    // As in the client once its start token is accepted: the skin files' existence is asked of
    // the file system once and then answered from the process-wide caches.
    Poker::gui::setFileExistsCacheEnabled(true);
}

void loadSkins()
{
    {
        CStringBundleHolder& global = CStringBundle::globalInstance();
        zad::base::CCriticalSectionLock lock(global.lock);
        global.bundle.load(CStringUtf8((kContent + "strings.txt").c_str()));
    }
    using namespace Poker::gui;
    CClientSkinsManager::instance().loadSkin(skinFolder("client"));
    CClientBackgroundSkinsManager::instance().loadSkin(skinFolder("client_background"));
    CClientTableSkinsManager::instance().getOrCreate(nullptr).loadSkin(skinFolder("table"));
    CClientTableBackgroundSkinsManager::instance().getOrCreate(nullptr).loadSkin(skinFolder("table_background"));
    CClientFeltSkinsManager::instance().getOrCreate(nullptr).loadSkin(skinFolder("felt"));
    CClientCardsSkinsManager::instance().getOrCreate(nullptr).loadSkin(skinFolder("cards"));
    CClientCardBackSkinsManager::instance().getOrCreate(nullptr).loadSkin(skinFolder("card_back"));
}

// The bar counters of bar_counters.h over the times of the steps alone (what each iteration
// does besides, closing the window, is left out).
void reportStepBar(benchmark::State& state, double totalUs, double barUs)
{
    const double us = totalUs / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["us_per_op"] = us;
    state.counters["bar_us"] = barUs;
    state.counters["meets_bar"] = us < barUs ? 1 : 0;
}

// Pictures decoded and loads answered from the cache, per iteration, since the counts given.
void reportPictures(benchmark::State& state, const Poker::scl::CImageCacheCounts& before)
{
    const Poker::scl::CImageCacheCounts after = Poker::scl::imageCacheCounts();
    const double n = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["pictures_decoded"] = static_cast<double>(after.decoded - before.decoded) / n;
    state.counters["pictures_reused"] = static_cast<double>(after.reused - before.reused) / n;
}

double usSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

// Runs the events a shown window posts to itself (layout, first paint).
void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void SkinLoad(benchmark::State& state)
{
    ensureApplication();
    initValueTextConverters();
    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    double totalUs = 0;
    Poker::scl::CImageCacheCounts pictures;
    for (auto _ : state)
    {
        Poker::scl::CImage::clearImageCaches();
        Poker::gui::clearFileExistsCaches();
        const auto start = std::chrono::steady_clock::now();
        loadSkins();
        std::unique_ptr<Poker::forms::ILoginDialog> login(
            Poker::forms::createLoginDialog(&model, nullptr, false, false));
        Poker::scl::IForm* form = login->form();
        form->createTopLevel(nullptr);
        form->formWindow()->showWindow(true);
        settle();
        benchmark::DoNotOptimize(form->formWindow()->isValid());
        const double us = usSince(start);
        totalUs += us;
        state.SetIterationTime(us / 1e6);
        // The caches are emptied before each load: what one load decoded and reused.
        const Poker::scl::CImageCacheCounts counts = Poker::scl::imageCacheCounts();
        pictures.decoded += counts.decoded;
        pictures.reused += counts.reused;
        form->formWindow()->destroyWindow();
        login.reset();
        settle();
    }
    reportStepBar(state, totalUs, 100000.0);
    const double n = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["pictures_decoded"] = static_cast<double>(pictures.decoded) / n;
    state.counters["pictures_reused"] = static_cast<double>(pictures.reused) / n;
}
BENCHMARK(SkinLoad)->Unit(benchmark::kMillisecond)->Iterations(10)->UseManualTime();

void TableWindowOpen(benchmark::State& state)
{
    ensureApplication();
    initValueTextConverters();
    loadSkins();
    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    Poker::gui::CPokerDialogsHolder holder;
    std::uint32_t id = 1000;
    double totalUs = 0;
    const Poker::scl::CImageCacheCounts before = Poker::scl::imageCacheCounts();
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        Poker::CTableInfo info;
        info.m_id = ++id;
        info.m_gameType = 'H';
        info.m_seats = 6;
        info.m_blinds = {5, 10};
        model.tables().setTablePermanent(info.m_id, info);
        Poker::forms::ITableDialog* window =
            Poker::forms::ITableDialog::createInstance(&model, nullptr, info, 0, &holder);
        auto* form = dynamic_cast<Poker::scl::IForm*>(window);
        form->createTopLevel(nullptr);
        form->formWindow()->showWindow(true);
        settle();
        benchmark::DoNotOptimize(form->formWindow()->isValid());
        const double us = usSince(start);
        totalUs += us;
        state.SetIterationTime(us / 1e6);
        form->formWindow()->destroyWindow();
        settle();
    }
    reportStepBar(state, totalUs, 250000.0);
    reportPictures(state, before);
}
BENCHMARK(TableWindowOpen)->Unit(benchmark::kMillisecond)->Iterations(10)->UseManualTime();

// A cash table's window made and shown, its first state to come; the caller closes it.
Poker::scl::IForm* openTableWindow(Poker::cdm::CClientDataModel& model, Poker::gui::CPokerDialogsHolder& holder,
                                   std::uint32_t id)
{
    Poker::CTableInfo info;
    info.m_id = id;
    info.m_gameType = 'H';
    info.m_seats = 6;
    info.m_blinds = {5, 10};
    model.tables().setTablePermanent(info.m_id, info);
    Poker::forms::ITableDialog* window = Poker::forms::ITableDialog::createInstance(&model, nullptr, info, 0, &holder);
    auto* form = dynamic_cast<Poker::scl::IForm*>(window);
    form->createTopLevel(nullptr);
    form->formWindow()->showWindow(true);
    settle();
    return form;
}

void SecondTableWindowOpen(benchmark::State& state)
{
    ensureApplication();
    initValueTextConverters();
    loadSkins();
    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    Poker::gui::CPokerDialogsHolder holder;
    Poker::scl::CImage::clearImageCaches();
    std::uint32_t id = 2000;
    // The first table: what it decodes, the second one finds.
    Poker::scl::IForm* first = openTableWindow(model, holder, ++id);
    double totalUs = 0;
    const Poker::scl::CImageCacheCounts before = Poker::scl::imageCacheCounts();
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        Poker::scl::IForm* second = openTableWindow(model, holder, ++id);
        benchmark::DoNotOptimize(second->formWindow()->isValid());
        const double us = usSince(start);
        totalUs += us;
        state.SetIterationTime(us / 1e6);
        second->formWindow()->destroyWindow();
        settle();
    }
    reportStepBar(state, totalUs, 50000.0);
    reportPictures(state, before);
    first->formWindow()->destroyWindow();
    settle();
}
BENCHMARK(SecondTableWindowOpen)->Unit(benchmark::kMillisecond)->Iterations(10)->UseManualTime();

}  // namespace
