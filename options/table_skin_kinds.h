#pragma once

#include <cstdint>

#include "base/string_utf8.h"
#include "config/core/string_bundle.h"

namespace Poker::gui
{
class CSkinsList;
class CSkinsManagerBase;
}  // namespace Poker::gui

namespace Poker::forms
{

// The table-side skin kinds of the choosers (ISelectSkinPanel::SkinType: 0 table background,
// 1 felt, 2 card faces, 3 card backs) with their lists of available skins and per-table
// registries, as the skin panels apply them. GUI thread.

// The kind's list of available skins; null for another value.
const Poker::gui::CSkinsList* tableSideSkins(std::int32_t skinType);
// The position of the owner's skin of the kind (its own manager, else the default one) in the
// kind's list; -1 when it is not listed or there is no manager.
std::int32_t currentTableSideSkin(std::int32_t skinType, std::uint32_t owner);
// The value of notification 5's "intParam" for a change of the kind: 3 to 6 (0 for another).
std::int32_t skinChangeParam(std::int32_t skinType);

// Loads record `index` of the kind's list: for every table (target 0: every manager of the kind,
// and the default manager's folder stored below the content folder) or for the target table
// alone (its own manager, made on first use in the interface language; nothing stored). False,
// with nothing done, when the position is outside the list or already the target's skin.
bool applyTableSideSkin(std::int32_t skinType, std::int32_t index, std::uint32_t target,
                        const zad::base::CStringUtf8& contentFolder);

// The target's own manager of a registry, made on first use in the interface language, loads the
// folder; the default manager and the other tables keep theirs.
template <typename Registry>
void loadSkinForTable(Registry& registry, const void* target, const zad::base::CStringUtf8& folder)
{
    auto* manager = registry.findManager(target);
    if (manager == nullptr || manager == registry.findManager(nullptr))
    {
        registry.getOrCreate(target).setLanguage(getLanguageCode());
        manager = registry.findManager(target);
    }
    manager->loadSkin(folder);
}

// The folder relative to the content folder, or empty when it lies outside it or steps out of
// it with "..".
zad::base::CStringUtf8 storableSkinFolder(const zad::base::CStringUtf8& folder, const zad::base::CStringUtf8& content);
// The manager's folder stored under its settings key, relative to the content folder; a folder
// outside it is logged and not stored.
void storeSelectedSkin(Poker::gui::CSkinsManagerBase& manager, const zad::base::CStringUtf8& contentFolder);
// The content folder of the installed options application, else of the dialogs' application
// object; empty without either.
zad::base::CStringUtf8 applicationContentFolder();

}  // namespace Poker::forms
