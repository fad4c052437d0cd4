/*
 * Loads the client's skins and passes the language and the sound option on to the parts that use
 * them. loadSkins scans the catalogues below the content path first, then has each skins manager
 * load its selected skin and take the current language. reloadResources repeats that whole pass
 * before the core reload, while saveLocale hands the new language just to the managers with texts
 * and loads no skin. A process-wide flag decides whether the separate table skins for Chinese
 * poker take part, so it has to be set before loadSkins runs.
 */
#include <atomic>

#include "app/manager/app_manager.h"
#include "config/core/string_bundle.h"
#include "gui/skins_manager.h"
#include "services/settings.h"
#include "services/skinned/sound_provider.h"

namespace Poker::cc
{

using zad::base::CStringUtf8;

namespace
{

// Atomic, so that a read on another thread needs no lock. It stays off until
// setChinesePokerEnabled is called.
std::atomic<bool> g_chinesePoker{false};

void loadSelected(Poker::gui::CSkinsManagerBase& manager, const Poker::gui::CSkinsList& catalogue,
                  const CStringUtf8& content, const CStringUtf8& language)
{
    manager.loadSelectedSkin(content, catalogue.defaultSkinPath());
    manager.setLanguage(language);
}

template <typename Registry, typename Manager>
void loadDefault(Registry& registry, const CStringUtf8& content, const CStringUtf8& language)
{
    loadSelected(registry.getOrCreate(nullptr), Manager::availableSkins(), content, language);
}

// The language of every skins manager that has texts of its own.
void setSkinsLanguage(const CStringUtf8& language)
{
    Poker::gui::CClientSkinsManager::instance().setLanguage(language);
    Poker::gui::CClientTableSkinsManager::instance().setLanguage(language);
    if (CAppManager::chinesePokerEnabled())
        Poker::gui::CClientTableSkinsManager::chineseInstance().setLanguage(language);
}

}  // namespace

void CAppManager::setChinesePokerEnabled(bool enabled) noexcept
{
    g_chinesePoker = enabled;
}

bool CAppManager::chinesePokerEnabled() noexcept
{
    return g_chinesePoker;
}

void CAppManager::loadSkins()
{
    using namespace Poker::gui;
    const CStringUtf8 content = contentPath();
    scanSkinCatalogues(content);

    const CStringUtf8 language = getLanguageCode();
    installSoundReloadHook();
    loadSelected(CClientSkinsManager::instance(), CClientSkinsManager::availableSkins(), content, language);
    loadSelected(CClientBackgroundSkinsManager::instance(), CClientBackgroundSkinsManager::availableSkins(), content,
                 language);

    loadDefault<CClientTableSkinsManager, CTableSkinsManager>(CClientTableSkinsManager::instance(), content, language);
    // Setting the flag later loads nothing by itself: the Chinese instance gets its skin with the
    // next loadSkins or reloadResources.
    if (chinesePokerEnabled())
        loadDefault<CClientTableSkinsManager, CTableSkinsManager>(CClientTableSkinsManager::chineseInstance(), content,
                                                                  language);
    loadDefault<CClientTableBackgroundSkinsManager, CTableBackgroundSkinsManager>(
        CClientTableBackgroundSkinsManager::instance(), content, language);
    loadDefault<CClientFeltSkinsManager, CFeltSkinsManager>(CClientFeltSkinsManager::instance(), content, language);
    loadDefault<CClientCardsSkinsManager, CCardsSkinsManager>(CClientCardsSkinsManager::instance(), content, language);
    loadDefault<CClientCardBackSkinsManager, CCardBackSkinsManager>(CClientCardBackSkinsManager::instance(), content,
                                                                    language);
}

void CAppManager::loadSoundSettings()
{
    Poker::cc::loadSoundSettings();
    // The option says "on" while the call takes "muted", hence the negation: a Sound value of
    // false mutes, true lets the sounds play.
    setSoundsMuted(!openOptionsSettings()->getBool("Sound", false));
}

void CAppManager::saveLocale()
{
    setSkinsLanguage(getLanguageCode());
    CCoreAppManager::saveLocale();
}

void CAppManager::reloadResources()
{
    loadSkins();
    CCoreAppManager::reloadResources();
}

}  // namespace Poker::cc
