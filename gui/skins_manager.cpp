/*
 * Loads skins from folders, keeps the chosen one in the settings and lists those found on disk.
 * Loading parses a folder's description first, then switches the root and the strings; the strings
 * and the language suffix share one lock, which text look-ups take too. The client manager goes on
 * to call a sound hook, while the client background manager turns a failed load into a warning and
 * a flag. Each skin category has one static list, empty until scanned. Registries create the
 * table, felt, card and card back managers, each with the settings key of its choice.
 */
#include "gui/skins_manager.h"

#include <QDir>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string_view>
#include <utility>

#include "base/critical_section.h"
#include "base/log_levels.h"
#include "base/logging/logger.h"
#include "base/xml/xml_document.h"
#include "services/settings.h"

namespace Poker::gui
{

namespace
{

using zad::base::CStringUtf8;

zad::base::logging::CLogger g_skinsManagerLogger("GUI.SkinsManager");

void logWarning(const CStringUtf8& text)
{
    if (g_skinsManagerLogger.level() <= zad::base::logging::kLevelWarn)
        g_skinsManagerLogger.log(zad::base::logging::kLevelWarn, text.c_str());
}

// Guards both the reload hook and the play hook. Callers copy a hook under it and run the copy
// after unlocking.
std::mutex& hookMutex()
{
    static std::mutex mutex;
    return mutex;
}

CClientSkinsManager::SoundReloadHook& soundReloadHook()
{
    static CClientSkinsManager::SoundReloadHook hook;
    return hook;
}

bool skinsManagerIsSeparator(char c)
{
    return c == '/' || c == '\\';
}

// Whether one step of the relative text is "..": such a choice would leave the content folder.
bool leavesFolder(const CStringUtf8& relative)
{
    const std::string_view text(relative.c_str(), relative.size());
    std::size_t start = 0;
    // Runs one past the end so that the last step, which has no separator after it, is checked
    // too. "a/../b" is caught at its second step; "..a" is an ordinary name because the whole step
    // must equal "..".
    for (std::size_t i = 0; i <= text.size(); ++i)
    {
        if (i == text.size() || skinsManagerIsSeparator(text[i]))
        {
            if (text.substr(start, i - start) == "..")
                return true;
            start = i + 1;
        }
    }
    return false;
}

CStringUtf8 lowerAscii(const CStringUtf8& text)
{
    std::string lowered(text.c_str(), text.size());
    // Bytes of non-ASCII UTF-8 characters lie outside 'A' to 'Z' and stay as they are, so the text
    // remains valid UTF-8 but such letters still compare by case.
    for (char& c : lowered)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return CStringUtf8(lowered.data(), lowered.size());
}

// Drops `count` code points from the front; empty when the text has no more.
CStringUtf8 dropCodePoints(const CStringUtf8& text, std::size_t count)
{
    const char* p = text.begin();
    for (std::size_t i = 0; i < count; ++i)
    {
        if (p == text.end())
            return CStringUtf8();
        ++p;
        // UTF-8 continuation bytes have the form 10xxxxxx; skipping them after the lead byte drops
        // a whole character. A two-byte letter thus counts as one, not two.
        while (p != text.end() && (static_cast<unsigned char>(*p) & 0xC0) == 0x80)
            ++p;
    }
    return CStringUtf8(p, text.end());
}

bool bytesLess(const CStringUtf8& a, const CStringUtf8& b)
{
    // string_view compares chars as unsigned bytes, so the order does not depend on the locale.
    return std::string_view(a.c_str(), a.size()) < std::string_view(b.c_str(), b.size());
}

}  // namespace

CSkinsManagerBase::CSkinsManagerBase(const CStringUtf8& settingsKey, const CStringUtf8& descriptionFileName)
    : m_resLoader(&m_provider, &m_tagProvider), m_settingsKey(settingsKey), m_descriptionFileName(descriptionFileName)
{
}

CSkinsManagerBase::~CSkinsManagerBase() = default;

void CSkinsManagerBase::loadSkin(const CStringUtf8& folder)
{
    // The description is parsed before anything changes: a broken skin leaves the loaded one
    // whole instead of a new folder and strings over the old description.
    m_resLoader.load(joinPaths(folder, m_descriptionFileName));
    m_provider.setRoot(folder);

    // Loaded into a local bundle first, so the lock is not held during file reading and look-ups
    // on other threads see either the old strings or the new ones, not a mixture.
    CStringBundle strings;
    try
    {
        strings.load(joinPaths(folder, "strings.txt"));
    }
    catch (const zad::base::EException&)
    {
        // No strings file: the skin's texts come from the global strings.
        strings.clear();
    }
    // The suffix is left alone, so the chosen language carries over to the new skin.
    zad::base::CCriticalSectionLock lock(m_strings.lock);
    m_strings.bundle = std::move(strings);
}

void CSkinsManagerBase::saveSelectedSkin(const CStringUtf8& contentFolder)
{
    // The front is cut by length without being compared, so the loaded folder must lie under
    // contentFolder. With content "/data" and skin "/data/skins/client/base", "/skins/client/base"
    // is stored, its leading separator included.
    const CStringUtf8 relative = dropCodePoints(skinFolder(), contentFolder.length());
    // A folder no longer than the content folder leaves the earlier saved choice in place.
    if (relative.empty())
        return;
    Poker::cc::CSettings().setString(m_settingsKey, relative);
}

void CSkinsManagerBase::loadSelectedSkin(const CStringUtf8& contentFolder, const CStringUtf8& defaultFolder)
{
    const CStringUtf8 saved = Poker::cc::CSettings().getString(m_settingsKey, CStringUtf8());
    CStringUtf8 folder = defaultFolder;
    if (!saved.empty())
    {
        // The closing separator keeps a sibling from matching: "/data2/x" does not count as lying
        // under "/data".
        CStringUtf8 prefix = contentFolder;
        if (prefix.empty() || !skinsManagerIsSeparator(prefix.end()[-1]))
            prefix.appendAscii('/');
        if (saved.startsWith(prefix))
        {
            folder = saved;
        }
        else
        {
            // Appended without adding a separator, the mirror of saveSelectedSkin, which keeps the
            // one in front when contentFolder has none at its end.
            folder = contentFolder;
            folder += saved;
        }
        // The store is outside input too: a choice that steps out of the content folder or
        // lacks its description is not loaded.
        if (leavesFolder(saved) || !fileExists(joinPaths(folder, "res.xml")))
            folder = defaultFolder;
    }
    loadSkin(folder);
}

void CSkinsManagerBase::setLanguage(const CStringUtf8& suffix)
{
    // Look-ups read the suffix under this same lock, so the next one already uses the new
    // language.
    zad::base::CCriticalSectionLock lock(m_strings.lock);
    m_strings.suffix = suffix;
}

CClientSkinsManager::CClientSkinsManager(const CStringUtf8& settingsKey, const CStringUtf8& descriptionFileName)
    : CClientSkinsManagerBase(settingsKey, descriptionFileName)
{
}

void CClientSkinsManager::loadSkin(const CStringUtf8& folder)
{
    // Comes first because the hook receives this manager and needs the new skin in it; if the load
    // throws, the hook does not run.
    CSkinsManagerBase::loadSkin(folder);
    SoundReloadHook hook;
    {
        // The hook is copied here and called unlocked: std::mutex is not recursive, so a hook that
        // set a new hook would otherwise deadlock. A hook replaced meanwhile may still run once
        // more.
        std::lock_guard<std::mutex> lock(hookMutex());
        hook = soundReloadHook();
    }
    if (hook)
        hook(*this);
}

void CClientSkinsManager::setSoundReloadHook(SoundReloadHook hook)
{
    std::lock_guard<std::mutex> lock(hookMutex());
    soundReloadHook() = std::move(hook);
}

namespace
{

CClientSkinsManager::SoundPlayHook& soundPlayHook()
{
    static CClientSkinsManager::SoundPlayHook hook;
    return hook;
}

}  // namespace

void CClientSkinsManager::setSoundPlayHook(SoundPlayHook hook)
{
    std::lock_guard<std::mutex> lock(hookMutex());
    soundPlayHook() = std::move(hook);
}

void CClientSkinsManager::playSound(std::int32_t type)
{
    SoundPlayHook hook;
    {
        std::lock_guard<std::mutex> lock(hookMutex());
        hook = soundPlayHook();
    }
    // Without a hook the request is dropped silently.
    if (hook)
        hook(type);
}

CClientSkinsManager& CClientSkinsManager::instance()
{
    static CClientSkinsManager manager("SelectedClientSkin", "res.xml");
    return manager;
}

void CClientBackgroundSkinsManager::loadSkin(const CStringUtf8& folder)
{
    try
    {
        CSkinsManagerBase::loadSkin(folder);
        m_loaded = true;
    }
    catch (const zad::base::EException& e)
    {
        // The base load parses the description before changing anything, so after a broken one the
        // previous folder and strings are still there; m_loaded is what tells that the last load
        // failed.
        m_loaded = false;
        CStringUtf8 text("Client background skin not loaded: ");
        text += e.message();
        logWarning(text);
    }
}

CClientBackgroundSkinsManager& CClientBackgroundSkinsManager::instance()
{
    static CClientBackgroundSkinsManager manager("SelectedBackgroundSkin", "res.xml");
    return manager;
}

CTableSkinsManager::CTableSkinsManager(const CStringUtf8& settingsKey, const CStringUtf8& descriptionFileName,
                                       const void* owner)
    : CSkinsManagerBase(settingsKey, descriptionFileName), m_owner(owner)
{
}

CSkinsList& CClientSkinsManager::availableSkins()
{
    static CSkinsList list("client");
    return list;
}

CSkinsList& CClientBackgroundSkinsManager::availableSkins()
{
    static CSkinsList list("client_background");
    return list;
}

CSkinsList& CTableSkinsManager::availableSkins()
{
    static CSkinsList list("table");
    return list;
}

CSkinsList& CTableBackgroundSkinsManager::availableSkins()
{
    static CSkinsList list("table_background");
    return list;
}

CSkinsList& CFeltSkinsManager::availableSkins()
{
    static CSkinsList list("felt");
    return list;
}

CSkinsList& CCardsSkinsManager::availableSkins()
{
    static CSkinsList list("cards");
    return list;
}

CSkinsList& CCardBackSkinsManager::availableSkins()
{
    static CSkinsList list("card_back");
    return list;
}

CClientTableSkinsManager& CClientTableSkinsManager::instance()
{
    static CClientTableSkinsManager registry(false);
    return registry;
}

CClientTableSkinsManager& CClientTableSkinsManager::chineseInstance()
{
    // Differs from instance() by the flag alone, which makes createManager pick another settings
    // key, so the two keep separate choices.
    static CClientTableSkinsManager registry(true);
    return registry;
}

CTableSkinsManager* CClientTableSkinsManager::createManager(const void* owner) const
{
    // No pointer is kept here, so the caller takes charge of the new object. Managers from one
    // registry share a settings key and hence one saved choice, whatever their owner.
    return new CTableSkinsManager(m_chinese ? "SelectedChineseTableSkin" : "SelectedTableSkin", "res.xml", owner);
}

CClientTableBackgroundSkinsManager& CClientTableBackgroundSkinsManager::instance()
{
    static CClientTableBackgroundSkinsManager registry;
    return registry;
}

CTableBackgroundSkinsManager* CClientTableBackgroundSkinsManager::createManager(const void*) const
{
    return new CTableBackgroundSkinsManager("SelectedTableBackgroundSkin", "res.xml");
}

CClientFeltSkinsManager& CClientFeltSkinsManager::instance()
{
    static CClientFeltSkinsManager registry;
    return registry;
}

CFeltSkinsManager* CClientFeltSkinsManager::createManager(const void*) const
{
    return new CFeltSkinsManager("SelectedFeltSkin", "res.xml");
}

CClientCardsSkinsManager& CClientCardsSkinsManager::instance()
{
    static CClientCardsSkinsManager registry;
    return registry;
}

CCardsSkinsManager* CClientCardsSkinsManager::createManager(const void*) const
{
    return new CCardsSkinsManager("SelectedCardsSkin", "res.xml");
}

CClientCardBackSkinsManager& CClientCardBackSkinsManager::instance()
{
    static CClientCardBackSkinsManager registry;
    return registry;
}

CCardBackSkinsManager* CClientCardBackSkinsManager::createManager(const void*) const
{
    return new CCardBackSkinsManager("SelectedCardBackSkin", "res.xml");
}

// Until scan sets the root, the list is empty and defaultSkinPath has no content folder in front.
CSkinsList::CSkinsList(const CStringUtf8& category)
    : m_categoryPath(joinPaths("skins", category)), m_defaultSkinName("base")
{
}

void CSkinsList::scan(const CStringUtf8& root)
{
    // Cleared first so that a repeated scan does not list skins twice. The root changes even when
    // the category folder is missing, which then gives an empty list.
    m_skins.clear();
    m_root = root;
    const CStringUtf8 folder = joinPaths(joinPaths(root, m_categoryPath), "");
    const QDir dir(QString::fromUtf8(folder.c_str(), static_cast<int>(folder.size())));
    const QStringList names = dir.exists() ? dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)
                                           : QStringList();
    for (const QString& name : names)
    {
        const QByteArray bytes = name.toUtf8();
        const CStringUtf8 skin = joinPaths(folder, CStringUtf8(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        try
        {
            addSkin(skin);
        }
        catch (const zad::base::EException& e)
        {
            // Skins come with updates: one broken description leaves that skin out, not the list.
            CStringUtf8 text("Skin folder left out of the list: ");
            text += skin;
            text.append(": ");
            text += e.message();
            logWarning(text);
        }
    }
    // The slash makes the whole folder name count: ".../base" is the default, ".../redbase" is
    // not.
    CStringUtf8 defaultSuffix("/");
    defaultSuffix += m_defaultSkinName;
    std::sort(m_skins.begin(), m_skins.end(), [&](const CSkinInfo& a, const CSkinInfo& b) {
        const bool aDefault = a.path.endsWith(defaultSuffix);
        const bool bDefault = b.path.endsWith(defaultSuffix);
        // The default skin goes first and the rest follow in byte order: "alpha", "base", "zeta"
        // become "base", "alpha", "zeta".
        if (aDefault != bDefault)
            return aDefault;
        return bytesLess(a.path, b.path);
    });
}

void CSkinsList::addSkin(const CStringUtf8& folder)
{
    const CStringUtf8 description = joinPaths(folder, "description.xml");
    // A folder without a description is passed over without a warning, unlike a broken
    // description, whose exception scan logs.
    if (!fileExists(description))
        return;
    zad::base::xml::CXmlDocument document;
    document.loadFile(description);
    const zad::base::xml::CXmlElem root = document.root();
    CSkinInfo info;
    info.path = folder;
    info.title = root.child("title").attribute("value").value();
    info.setup = root.child("setup").attribute("src").value();
    // Added last, so a description that throws on the way leaves no half-filled entry.
    m_skins.push_back(std::move(info));
}

CStringUtf8 CSkinsList::defaultSkinPath() const
{
    // Put together from the last scanned root; whether the folder exists is not checked.
    return joinPaths(joinPaths(m_root, m_categoryPath), m_defaultSkinName);
}

void scanSkinCatalogues(const CStringUtf8& content)
{
    // Every list gets the same content root and adds its own category path to it. Running this
    // again replaces the entries, so indexes and references taken from a list earlier no longer
    // hold.
    for (CSkinsList* catalogue :
         {&CClientSkinsManager::availableSkins(), &CClientBackgroundSkinsManager::availableSkins(),
          &CTableSkinsManager::availableSkins(), &CTableBackgroundSkinsManager::availableSkins(),
          &CFeltSkinsManager::availableSkins(), &CCardsSkinsManager::availableSkins(),
          &CCardBackSkinsManager::availableSkins()})
        catalogue->scan(content);
}

std::int32_t indexOfSkin(const CSkinsList& list, const CStringUtf8& folder)
{
    const CStringUtf8 wanted = lowerAscii(folder);
    const std::vector<CSkinInfo>& skins = list.skins();
    // The bound keeps the index within the signed result. Apart from ASCII case the paths must
    // match exactly, separators included; -1 means no entry does.
    for (std::size_t i = 0; i < skins.size() && i < static_cast<std::size_t>(INT32_MAX); ++i)
        if (lowerAscii(skins[i].path) == wanted)
            return static_cast<std::int32_t>(i);
    return -1;
}

}  // namespace Poker::gui
