#include "loader/program/simple_app_manager.h"

#include "base/critical_section.h"
#include "config/core/string_bundle.h"
#include "gui/skins_manager.h"
#include "services/settings.h"
#include "services/skinned/sound_provider.h"

namespace Poker::cc
{

using zad::base::CStringUtf8;

namespace
{

CStringUtf8 stringsLanguage()
{
    CStringBundleHolder& holder = CStringBundle::globalInstance();
    zad::base::CCriticalSectionLock lock(holder.lock);
    return holder.suffix;
}

}  // namespace

void CSimpleAppManager::saveLocale()
{
    const CStringUtf8 language = stringsLanguage();
    Poker::gui::CClientSkinsManager::instance().setLanguage(language);
    // The loader never plays the Chinese game, so its table registry is never in use here.
    Poker::gui::CClientTableSkinsManager::instance().setLanguage(language);
    CCoreSimpleAppManager::saveLocale();
}

void CSimpleAppManager::loadSoundSettings()
{
    Poker::cc::loadSoundSettings();
    // "Sound" stores whether sounds play; the switch says whether they are silenced.
    Poker::cc::setSoundsMuted(!CSettings().getBool(CStringUtf8("Sound"), false));
}

void CSimpleAppManager::loadSkins()
{
    using namespace Poker::gui;
    const CStringUtf8 content = contentPath();
    for (CSkinsList* catalogue :
         {&CClientSkinsManager::availableSkins(), &CClientBackgroundSkinsManager::availableSkins(),
          &CTableSkinsManager::availableSkins(), &CTableBackgroundSkinsManager::availableSkins(),
          &CFeltSkinsManager::availableSkins(), &CCardsSkinsManager::availableSkins(),
          &CCardBackSkinsManager::availableSkins()})
        catalogue->scan(content);
    CClientSkinsManager::instance().loadSelectedSkin(content, CClientSkinsManager::availableSkins().defaultSkinPath());
    CClientBackgroundSkinsManager::instance().loadSelectedSkin(
        content, CClientBackgroundSkinsManager::availableSkins().defaultSkinPath());
    const CStringUtf8 language = stringsLanguage();
    CClientSkinsManager::instance().setLanguage(language);
    CClientBackgroundSkinsManager::instance().setLanguage(language);
}

void CSimpleAppManager::registerRunningInstance(std::uint32_t windowId)
{
    instanceGuard().publishWindow(windowId);
}

}  // namespace Poker::cc
