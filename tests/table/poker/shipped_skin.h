#pragma once

// The skin the program ships in place of the test skin, for the poker table window tests that
// look at the default skin.

#include <string>

#include "base/critical_section.h"
#include "base/string_utf8.h"
#include "config/core/string_bundle.h"
#include "gui/skins_manager.h"
#include "tests/support/table_scene_kit.h"
#include "tests/table/window/table_dialog_impl_window.h"

namespace pokertabletest
{

// The skins of the built content folder (`content` ends in '/'), with the program's own texts
// beside them: without those the table showed raw keys.
inline void loadShippedSkins(const std::string& content)
{
    tablewindowtest::loadTableWindowTestSkins();
    const auto path = [&](const char* folder) { return zad::base::CStringUtf8((content + folder).c_str()); };
    {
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
    Poker::gui::CClientCardBackSkinsManager::instance().getOrCreate(nullptr).loadSkin(path("skins/card_back/base"));
}

// The shipped skins loaded once for the test program, its scene application made first.
inline void loadShippedSkinsOnce(const std::string& content)
{
    static bool loaded = false;
    if (loaded)
        return;
    loaded = true;
    zad::test::ensureSceneApplication();
    loadShippedSkins(content);
}

}  // namespace pokertabletest
