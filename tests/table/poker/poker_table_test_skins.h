#pragma once

// The test skin as every skin a poker table window draws with: table, client, background, felt,
// cards and card backs (the window draws its table with its own loader).

#include <string>

#include "gui/skins_manager.h"
#include "tests/support/test_skin.h"
#include "tests/table/table_dialog_impl_window.h"

namespace pokertabletest
{

inline void loadAllTableSkins()
{
    tablewindowtest::loadTableWindowTestSkins();
    const std::string content = zad::test::testSkinContentPath();
    const auto path = [&](const char* folder) { return zad::base::CStringUtf8((content + folder).c_str()); };
    Poker::gui::CClientTableBackgroundSkinsManager::instance().getOrCreate(nullptr).loadSkin(
        path("skins/table_background/base"));
    Poker::gui::CClientFeltSkinsManager::instance().getOrCreate(nullptr).loadSkin(path("skins/felt/base"));
    Poker::gui::CClientCardsSkinsManager::instance().getOrCreate(nullptr).loadSkin(path("skins/cards/base"));
    Poker::gui::CClientCardBackSkinsManager::instance().getOrCreate(nullptr).loadSkin(path("skins/card_back/base"));
}

}  // namespace pokertabletest
