/*
 * Adds the loader's own steps to the core manager's start-up: log rotation, completion of an
 * interrupted install, sound settings, skins and their language. Each step is an override for the
 * core manager to call, and the state they change lives mostly in the shared skin managers and the
 * sound provider.
 */
#include "loader/program/simple_app_manager.h"

#include "app/log_files.h"
#include "config/core/string_bundle.h"
#include "gui/skins_manager.h"
#include "loader/update_installer.h"
#include "services/settings.h"
#include "services/skinned/sound_provider.h"

namespace Poker::cc
{

using zad::base::CStringUtf8;

void CSimpleAppManager::saveLocale()
{
    const CStringUtf8 language = getLanguageCode();
    Poker::gui::CClientSkinsManager::instance().setLanguage(language);
    // The loader never plays the Chinese game, so its table registry is never in use here.
    Poker::gui::CClientTableSkinsManager::instance().setLanguage(language);
    CCoreSimpleAppManager::saveLocale();
}

void CSimpleAppManager::finishInterruptedInstall()
{
    CUpdateInstaller(UpdateFolders{appDataPath(), contentPath(), applicationDirPath()}).finishInterruptedCommit();
}

void CSimpleAppManager::loadSoundSettings()
{
    // The qualification picks the free function; the bare name would call this method again. With
    // false as the fallback, a store without "Sound" leaves the sounds muted.
    Poker::cc::loadSoundSettings();
    // "Sound" stores whether sounds play; the switch says whether they are silenced.
    Poker::cc::setSoundsMuted(!CSettings().getBool(CStringUtf8("Sound"), false));
}

void CSimpleAppManager::initLogging()
{
    rotateLogFiles(logFolderPath(crashFilesFolder(*this)));
    CCoreSimpleAppManager::initLogging();
}

void CSimpleAppManager::loadSkins()
{
    using namespace Poker::gui;
    const CStringUtf8 content = contentPath();
    // The scan comes first because the default skin paths below are taken from the catalogues it
    // fills.
    scanSkinCatalogues(content);
    CClientSkinsManager::instance().loadSelectedSkin(content, CClientSkinsManager::availableSkins().defaultSkinPath());
    CClientBackgroundSkinsManager::instance().loadSelectedSkin(
        content, CClientBackgroundSkinsManager::availableSkins().defaultSkinPath());
    const CStringUtf8 language = getLanguageCode();
    CClientSkinsManager::instance().setLanguage(language);
    CClientBackgroundSkinsManager::instance().setLanguage(language);
}

void CSimpleAppManager::registerRunningInstance(std::uint32_t windowId)
{
    // Unlike saveLocale and initLogging, this does not go on to the core manager's version.
    instanceGuard().publishWindow(windowId);
}

}  // namespace Poker::cc
