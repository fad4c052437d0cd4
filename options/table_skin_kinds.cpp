/*
 * Maps the four table-side skin kinds to their skin lists and registries, so that callers can read
 * and change a table's skin by plain numbers. Reading and applying both begin with the kind's
 * list, where an unknown kind ends; a switch then picks the registry and hands over to a template
 * shared by the four. Applying for owner 0 reaches every manager and then stores the default
 * manager's folder, after a path check against the content folder. Another owner changes just its
 * own manager.
 */
#include "options/table_skin_kinds.h"

#include <string>

#include "app/core_simple_app_manager.h"
#include "base/logging/logger.h"
#include "gui/poker_dialog.h"
#include "gui/skins_manager.h"
#include "options/options_application.h"
#include "table/panels/menu/skin_choice_panels.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

zad::base::logging::CLogger g_tableSkinKindsLogger("GUI.Options.Skins");

// Turns the table number into the pointer type the registries use as key. Number 0 becomes the
// null pointer, the key under which the default manager is looked up.
const void* tableSkinKindsOwnerKey(std::uint32_t owner)
{
    return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(owner));
}

template <typename Registry>
std::int32_t currentIn(Registry& registry, const Poker::gui::CSkinsList& list, std::uint32_t owner)
{
    const auto* manager = registry.findManager(tableSkinKindsOwnerKey(owner));
    return manager != nullptr ? Poker::gui::indexOfSkin(list, manager->skinFolder()) : -1;
}

template <typename Registry>
bool applyIn(Registry& registry, const Poker::gui::CSkinsList& list, std::int32_t index, std::uint32_t target,
             const CStringUtf8& content)
{
    // The kind's chooser may offer more slots than the list has skins: such a pick changes nothing.
    if (index < 0 || static_cast<std::size_t>(index) >= list.skins().size())
        return false;
    // The index is at least 0 by now, so a -1 for an unlisted skin or a missing manager cannot
    // match and the load goes ahead.
    if (currentIn(registry, list, target) == index)
        return false;
    const CStringUtf8 folder = list.skins()[static_cast<std::size_t>(index)].path;
    if (target == 0)
    {
        registry.loadSkinForAll(folder);
        // The load has to come first, because what gets stored is the folder the default manager
        // holds afterwards.
        if (auto* manager = registry.findManager(nullptr))
            storeSelectedSkin(*manager, content);
        return true;
    }
    loadSkinForTable(registry, tableSkinKindsOwnerKey(target), folder);
    return true;
}

}  // namespace

const Poker::gui::CSkinsList* tableSideSkins(std::int32_t skinType)
{
    switch (skinType)
    {
    case ISelectSkinPanel::kTableBackground:
        return &Poker::gui::CTableBackgroundSkinsManager::availableSkins();
    case ISelectSkinPanel::kFelt:
        return &Poker::gui::CFeltSkinsManager::availableSkins();
    case ISelectSkinPanel::kCardFaces:
        return &Poker::gui::CCardsSkinsManager::availableSkins();
    case ISelectSkinPanel::kCardBacks:
        return &Poker::gui::CCardBackSkinsManager::availableSkins();
    default:
        return nullptr;
    }
}

std::int32_t currentTableSideSkin(std::int32_t skinType, std::uint32_t owner)
{
    const Poker::gui::CSkinsList* list = tableSideSkins(skinType);
    if (list == nullptr)
        return -1;
    // Other values have left with the null list above, so default stands for card backs alone.
    switch (skinType)
    {
    case ISelectSkinPanel::kTableBackground:
        return currentIn(Poker::gui::CClientTableBackgroundSkinsManager::instance(), *list, owner);
    case ISelectSkinPanel::kFelt:
        return currentIn(Poker::gui::CClientFeltSkinsManager::instance(), *list, owner);
    case ISelectSkinPanel::kCardFaces:
        return currentIn(Poker::gui::CClientCardsSkinsManager::instance(), *list, owner);
    default:
        return currentIn(Poker::gui::CClientCardBackSkinsManager::instance(), *list, owner);
    }
}

std::int32_t skinChangeParam(std::int32_t skinType)
{
    // Relies on the kinds being consecutive from 0 to 3: felt gives 1 + 3 = 4, while -1 or 4 gives
    // 0.
    return skinType >= ISelectSkinPanel::kTableBackground && skinType <= ISelectSkinPanel::kCardBacks ? skinType + 3
                                                                                                      : 0;
}

bool applyTableSideSkin(std::int32_t skinType, std::int32_t index, std::uint32_t target, const CStringUtf8& content)
{
    const Poker::gui::CSkinsList* list = tableSideSkins(skinType);
    if (list == nullptr)
        return false;
    switch (skinType)
    {
    case ISelectSkinPanel::kTableBackground:
        return applyIn(Poker::gui::CClientTableBackgroundSkinsManager::instance(), *list, index, target, content);
    case ISelectSkinPanel::kFelt:
        return applyIn(Poker::gui::CClientFeltSkinsManager::instance(), *list, index, target, content);
    case ISelectSkinPanel::kCardFaces:
        return applyIn(Poker::gui::CClientCardsSkinsManager::instance(), *list, index, target, content);
    default:
        return applyIn(Poker::gui::CClientCardBackSkinsManager::instance(), *list, index, target, content);
    }
}

CStringUtf8 storableSkinFolder(const CStringUtf8& folder, const CStringUtf8& content)
{
    // An empty content folder must leave here, since the boundary test below reads its last
    // character. Equal lengths mean the content folder itself, which has no relative part.
    if (content.empty() || !folder.startsWith(content) || folder.size() == content.size())
        return CStringUtf8();
    const std::string rest(folder.c_str() + content.size(), folder.size() - content.size());
    // A matching prefix is not enough: with content "/a/skins", the folder "/a/skins2/x" leaves
    // "2/x" and is turned down, while "/a/skins/x" leaves "/x" and passes, keeping its leading
    // separator.
    const bool boundary = content.end()[-1] == '/' || content.end()[-1] == '\\' || rest[0] == '/' || rest[0] == '\\';
    if (!boundary)
        return CStringUtf8();
    std::size_t start = 0;
    // Compares whole segments, so "/a/../b" is refused but "/a..b" is allowed. After a trailing
    // separator start equals the size, which compare still accepts; a larger start would throw,
    // and the loop ends before that.
    while (start <= rest.size())
    {
        std::size_t end = rest.find_first_of("/\\", start);
        if (end == std::string::npos)
            end = rest.size();
        if (rest.compare(start, end - start, "..") == 0)
            return CStringUtf8();
        start = end + 1;
    }
    return CStringUtf8(rest.c_str());
}

void storeSelectedSkin(Poker::gui::CSkinsManagerBase& manager, const CStringUtf8& contentFolder)
{
    if (storableSkinFolder(manager.skinFolder(), contentFolder).empty())
    {
        CStringUtf8 message("skin not stored, outside the content folder: ");
        message += manager.settingsKey();
        g_tableSkinKindsLogger.log(zad::base::logging::kLevelWarn, message.c_str());
        return;
    }
    manager.saveSelectedSkin(contentFolder);
}

CStringUtf8 applicationContentFolder()
{
    if (IOptionsApplication* application = optionsApplication())
        return application->contentPath();
    // Windows made before the options are installed (tests of one window) ask the application.
    auto* app = dynamic_cast<Poker::cc::CCoreSimpleAppManager*>(Poker::gui::IPokerDialog::appServices());
    // An empty result makes storableSkinFolder() refuse every folder, so skins still load but are
    // not stored.
    return app != nullptr ? app->contentPath() : CStringUtf8();
}

}  // namespace Poker::forms
