#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "base/exception.h"
#include "base/no_copy.h"
#include "base/string_utf8.h"
#include "config/core/string_bundle.h"
#include "gui/res_data_provider.h"
#include "gui/res_loader.h"

namespace Poker::gui
{

// The loaded skin of one category: its folder (the provider's root), its description and its own
// strings, and the user's choice under a settings key. Categories live below
// "<content>/skins/<category>/<skin>"; "base" is every category's default. GUI thread only; the
// strings holder is locked because texts are read from other threads too.
class CSkinsManagerBase : private zad::base::NoCopy
{
public:
    CSkinsManagerBase(const zad::base::CStringUtf8& settingsKey, const zad::base::CStringUtf8& descriptionFileName);
    virtual ~CSkinsManagerBase();

    // Parses "<folder>/<description>" first: when it fails, its exception reaches the caller and
    // the manager keeps its previous folder, description and strings. Otherwise the folder
    // becomes the root and "strings.txt" replaces the strings (none when it is missing).
    virtual void loadSkin(const zad::base::CStringUtf8& folder);
    // Stores the loaded folder less the content folder's length under the settings key.
    virtual void saveSelectedSkin(const zad::base::CStringUtf8& contentFolder);
    // Loads the saved choice below the content folder, or the default folder when there is no
    // choice, it lacks the description or it names a step "..".
    virtual void loadSelectedSkin(const zad::base::CStringUtf8& contentFolder,
                                  const zad::base::CStringUtf8& defaultFolder);

    zad::base::CStringUtf8 skinFolder() const { return m_provider.root(); }
    zad::base::CStringUtf8 descriptionFilePath() const { return joinPaths(skinFolder(), m_descriptionFileName); }
    const zad::base::CStringUtf8& settingsKey() const noexcept { return m_settingsKey; }

    CResLoader& getResLoader() noexcept { return m_resLoader; }
    CStringBundleHolder& getSkinStrings() noexcept { return m_strings; }
    IResDataProvider& getProvider() noexcept { return m_provider; }
    // Sets the strings holder's language under its lock.
    void setLanguage(const zad::base::CStringUtf8& suffix);

private:
    CNLSTagProvider m_tagProvider;
    CResFSDataProviderWithNLS m_provider;
    CResLoader m_resLoader;
    CStringBundleHolder m_strings;
    zad::base::CStringUtf8 m_settingsKey;
    zad::base::CStringUtf8 m_descriptionFileName;
};

class CSkinsList;

class CClientSkinsManagerBase : public CSkinsManagerBase
{
public:
    using CSkinsManagerBase::CSkinsManagerBase;
};

// The skin of the client's windows. A new skin brings its sounds: the sound service installs a
// hook that reloads them after every successful load (none until it does).
class CClientSkinsManager : public CClientSkinsManagerBase
{
public:
    using SoundReloadHook = std::function<void(CClientSkinsManager&)>;

    CClientSkinsManager(const zad::base::CStringUtf8& settingsKey, const zad::base::CStringUtf8& descriptionFileName);
    void loadSkin(const zad::base::CStringUtf8& folder) override;

    static CClientSkinsManager& instance();
    static CSkinsList& availableSkins();
    // Replaces the hook; an empty one removes it.
    static void setSoundReloadHook(SoundReloadHook hook);

    // Plays a sound of the skin by type (12 the click); the sound service installs the player,
    // none plays nothing. An empty hook removes it.
    using SoundPlayHook = std::function<void(std::int32_t type)>;
    static void setSoundPlayHook(SoundPlayHook hook);
    static void playSound(std::int32_t type);
};

// The client background; a skin that fails to load is recorded, not thrown.
class CClientBackgroundSkinsManager : public CSkinsManagerBase
{
public:
    using CSkinsManagerBase::CSkinsManagerBase;
    void loadSkin(const zad::base::CStringUtf8& folder) override;
    bool isLoaded() const noexcept { return m_loaded; }

    static CClientBackgroundSkinsManager& instance();
    static CSkinsList& availableSkins();

private:
    bool m_loaded = false;
};

class CTableSkinsManager : public CSkinsManagerBase
{
public:
    CTableSkinsManager(const zad::base::CStringUtf8& settingsKey, const zad::base::CStringUtf8& descriptionFileName,
                       const void* owner);
    const void* owner() const noexcept { return m_owner; }
    static CSkinsList& availableSkins();

private:
    const void* m_owner;
};

class CTableBackgroundSkinsManager : public CSkinsManagerBase
{
public:
    using CSkinsManagerBase::CSkinsManagerBase;
    static CSkinsList& availableSkins();
};

class CFeltSkinsManager : public CSkinsManagerBase
{
public:
    using CSkinsManagerBase::CSkinsManagerBase;
    static CSkinsList& availableSkins();
};

class CCardsSkinsManager : public CSkinsManagerBase
{
public:
    using CSkinsManagerBase::CSkinsManagerBase;
    static CSkinsList& availableSkins();
};

class CCardBackSkinsManager : public CSkinsManagerBase
{
public:
    using CSkinsManagerBase::CSkinsManagerBase;
    static CSkinsList& availableSkins();
};

// Managers of one table-side category per owner (an opaque pointer, never dereferenced); the
// null owner's manager is the default the others fall back to. Owns its managers.
template <typename Manager>
class CSkinsManagerRegistry : private zad::base::NoCopy
{
public:
    virtual ~CSkinsManagerRegistry()
    {
        for (auto& entry : m_managers)
            delete entry.second;
    }

    // The owner's manager, made (unloaded) when there is none.
    Manager& getOrCreate(const void* owner)
    {
        const auto key = reinterpret_cast<std::uintptr_t>(owner);
        auto found = m_managers.find(key);
        if (found == m_managers.end())
            found = m_managers.emplace(key, createManager(owner)).first;
        return *found->second;
    }
    // The owner's manager, else the default one; null when there is neither.
    Manager* findManager(const void* owner) const
    {
        auto found = m_managers.find(reinterpret_cast<std::uintptr_t>(owner));
        if (found == m_managers.end())
            found = m_managers.find(0);
        return found == m_managers.end() ? nullptr : found->second;
    }
    // As findManager; the default manager must exist.
    Manager& get(const void* owner) const
    {
        Manager* manager = findManager(owner);
        if (manager == nullptr)
            throw zad::base::ELogicError("no default skins manager");
        return *manager;
    }
    // In owner order, the default first.
    std::vector<Manager*> managers() const
    {
        std::vector<Manager*> all;
        for (const auto& entry : m_managers)
            all.push_back(entry.second);
        return all;
    }
    void removeOwnedManagers()
    {
        for (auto it = m_managers.begin(); it != m_managers.end();)
        {
            if (it->first == 0)
            {
                ++it;
                continue;
            }
            delete it->second;
            it = m_managers.erase(it);
        }
    }
    void setLanguage(const zad::base::CStringUtf8& suffix)
    {
        for (const auto& entry : m_managers)
            entry.second->setLanguage(suffix);
    }
    void loadSkinForAll(const zad::base::CStringUtf8& folder)
    {
        for (const auto& entry : m_managers)
            entry.second->loadSkin(folder);
    }

protected:
    virtual Manager* createManager(const void* owner) const = 0;

private:
    std::map<std::uintptr_t, Manager*> m_managers;
};

class CClientTableSkinsManager : public CSkinsManagerRegistry<CTableSkinsManager>
{
public:
    explicit CClientTableSkinsManager(bool chinese) : m_chinese(chinese) {}
    bool isChinese() const noexcept { return m_chinese; }
    CTableSkinsManager* find(const void* owner) const { return findManager(owner); }

    static CClientTableSkinsManager& instance();
    static CClientTableSkinsManager& chineseInstance();

protected:
    CTableSkinsManager* createManager(const void* owner) const override;

private:
    bool m_chinese;
};

class CClientTableBackgroundSkinsManager : public CSkinsManagerRegistry<CTableBackgroundSkinsManager>
{
public:
    static CClientTableBackgroundSkinsManager& instance();

protected:
    CTableBackgroundSkinsManager* createManager(const void* owner) const override;
};

class CClientFeltSkinsManager : public CSkinsManagerRegistry<CFeltSkinsManager>
{
public:
    static CClientFeltSkinsManager& instance();

protected:
    CFeltSkinsManager* createManager(const void* owner) const override;
};

class CClientCardsSkinsManager : public CSkinsManagerRegistry<CCardsSkinsManager>
{
public:
    static CClientCardsSkinsManager& instance();

protected:
    CCardsSkinsManager* createManager(const void* owner) const override;
};

class CClientCardBackSkinsManager : public CSkinsManagerRegistry<CCardBackSkinsManager>
{
public:
    static CClientCardBackSkinsManager& instance();

protected:
    CCardBackSkinsManager* createManager(const void* owner) const override;
};

// One skin found on disk for the selection dialog.
struct CSkinInfo
{
    zad::base::CStringUtf8 path;
    zad::base::CStringUtf8 title;
    zad::base::CStringUtf8 setup;

    bool isValid() const { return fileExists(joinPaths(path, "res.xml")); }
    zad::base::CStringUtf8 logoPath() const { return joinPaths(path, "logo.png"); }
    zad::base::CStringUtf8 parentLogoPath() const { return joinPaths(path, "../logo.png"); }
    zad::base::CStringUtf8 previewPath() const { return joinPaths(path, "preview.png"); }
};

// The skins of one category found below "<root>/skins/<category>".
class CSkinsList
{
public:
    explicit CSkinsList(const zad::base::CStringUtf8& category);

    // Lists the category's sub-folders that carry a "description.xml", "base" first, the others
    // in byte order. A folder whose description cannot be read is logged and left out.
    void scan(const zad::base::CStringUtf8& root);
    // Appends the folder's record when it has a "description.xml"; a broken one raises the XML
    // exceptions ("title" with "value" and "setup" with "src" are required).
    void addSkin(const zad::base::CStringUtf8& folder);
    zad::base::CStringUtf8 defaultSkinPath() const;

    const std::vector<CSkinInfo>& skins() const noexcept { return m_skins; }
    const zad::base::CStringUtf8& root() const noexcept { return m_root; }
    const zad::base::CStringUtf8& categoryPath() const noexcept { return m_categoryPath; }
    const zad::base::CStringUtf8& defaultSkinName() const noexcept { return m_defaultSkinName; }

private:
    std::vector<CSkinInfo> m_skins;
    zad::base::CStringUtf8 m_root;
    zad::base::CStringUtf8 m_categoryPath;
    zad::base::CStringUtf8 m_defaultSkinName;
};

// The index of the record whose path equals the folder with A-Z lowered on both sides, or -1.
std::int32_t indexOfSkin(const CSkinsList& list, const zad::base::CStringUtf8& folder);

// Scans the content folder's seven skin catalogues (lobby, lobby background, table, table
// background, felt, cards, card backs), as a program does before it loads its skins.
void scanSkinCatalogues(const zad::base::CStringUtf8& content);

}  // namespace Poker::gui
