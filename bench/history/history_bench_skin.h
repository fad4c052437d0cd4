/*
 * Readies a process for benchmarks that draw: one function brings up Qt, the other fills the
 * process-wide string bundle and skin managers. Both may be called by every benchmark in a binary,
 * since repeated calls return without doing the work again. The application comes first, then the
 * skins, and both last until the process ends.
 */
#pragma once

// What the history benchmarks share: an offscreen application with the software Qt Quick scene,
// and the shipped default skin (the tree's "content", ZAD_BENCH_CLIENT_CONTENT) loaded once with
// its global texts and every table skin.

#include <QApplication>
#include <QCoreApplication>

#include <string>

#include "bench/support/qt_application.h"
#include "config/core/string_bundle.h"
#include "config/core/value_text_converters.h"
#include "gui/skins_manager.h"

namespace historybench
{

inline void ensureApplication()
{
    // Static because QApplication keeps references to argc and argv for as long as it lives.
    static int argc = 1;
    static char name[] = "bench_history";
    static char* argv[] = {name, nullptr};
    // An application that already exists is kept as it is. Otherwise the platform and the scene
    // backend are chosen before construction, when Qt reads the platform.
    if (QCoreApplication::instance() == nullptr)
    {
        zad::bench::chooseQtPlatform();
        qputenv("QT_QUICK_BACKEND", "software");
        new QApplication(argc, argv);
    }
}

inline void loadDefaultSkin()
{
    static bool loaded = false;
    if (loaded)
        return;
    loaded = true;
    initValueTextConverters();
    const std::string content = ZAD_BENCH_CLIENT_CONTENT "/";
    const auto path = [&](const char* folder) { return zad::base::CStringUtf8((content + folder).c_str()); };
    {
        // The inner block releases the bundle's lock before the skins load.
        CStringBundleHolder& global = CStringBundle::globalInstance();
        zad::base::CCriticalSectionLock lock(global.lock);
        global.bundle.load(path("strings.txt"));
    }
    Poker::gui::CClientTableSkinsManager::instance().getOrCreate(nullptr).loadSkin(path("skins/table/base"));
    Poker::gui::CClientSkinsManager::instance().loadSkin(path("skins/client/base"));
    Poker::gui::CClientTableBackgroundSkinsManager::instance().getOrCreate(nullptr).loadSkin(
        path("skins/table_background/base"));
    Poker::gui::CClientFeltSkinsManager::instance().getOrCreate(nullptr).loadSkin(path("skins/felt/base"));
    Poker::gui::CClientCardsSkinsManager::instance().getOrCreate(nullptr).loadSkin(path("skins/cards/base"));
    Poker::gui::CClientCardBackSkinsManager::instance().getOrCreate(nullptr).loadSkin(
        path("skins/card_back/base"));
}

}  // namespace historybench
