/*
 * Runs the skin managers, their per-owner registries and the skin lists against small skin folders
 * written into a temporary content folder. A test writes its folders, loads one through a manager
 * and recognises it by the single marker node in its res.xml; texts are read from the manager's
 * bundle under that bundle's lock. Saved selections pass through CSettings, so what one manager
 * stores another can load. Settings and the sound hooks are shared by the whole process, so the
 * fixture removes the selection keys and the reload hook before a test runs. List tests also need
 * a description.xml in a folder, since a scan passes over folders without one.
 */
#include "gui/skins_manager.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <memory>

#include "base/exception.h"
#include "services/settings.h"
#include "skin_test_support.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_skins_manager_test
{

using namespace Poker::gui;
using skin_test::GlobalLanguage;
using skin_test::utf8;
using skin_test::writeFile;
using zad::base::CStringUtf8;

namespace
{

// The keys SetUp removes. A test that saves under a key not listed here would leave its choice to
// the tests after it, because the settings home is one for the process.
const char* const kSelectionKeys[] = {"SelectedClientSkin",          "SelectedBackgroundSkin", "SelectedTableSkin",
                                      "SelectedChineseTableSkin",    "SelectedTableBackgroundSkin",
                                      "SelectedFeltSkin",            "SelectedCardsSkin",      "SelectedCardBackSkin"};

// Takes pointer and size, so a zero byte inside the value would not cut a comparison short.
std::string text(const CStringUtf8& value)
{
    return std::string(value.c_str(), value.size());
}

// Reads a text from the manager's own bundle in the manager's current language. A key the bundle
// lacks comes back as the key itself, which is how the tests recognise an empty bundle.
std::string skinText(CSkinsManagerBase& manager, const char* key)
{
    CStringBundleHolder& holder = manager.getSkinStrings();
    // Held over the reading of the suffix and the lookup, so both belong to the same state; the
    // result is copied out before the lock is released.
    zad::base::CCriticalSectionLock lock(holder.lock);
    return text(holder.bundle.getText(key, holder.suffix));
}

// Each test gets a new fixture object and with it a new folder, so skins never carry over on disk.
// What is process-wide has to be reset by hand in SetUp and TearDown.
class SkinsManager : public testing::Test
{
protected:
    // Runs before the first SetUp, which already opens CSettings; the settings home has to be in
    // place by then.
    static void SetUpTestSuite()
    {
        skin_test::ensureGuiApp();
        skin_test::ensureSettingsHome();
    }

    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // Answers remembered for paths of an earlier test must not decide what this one finds on
        // disk.
        clearFileExistsCaches();
        Poker::cc::CSettings settings;
        for (const char* key : kSelectionKeys)
            settings.remove(key);
        // The trailing slash matters: makeSkin puts the relative path directly behind it.
        m_content = m_dir.path() + "/content/";
        CClientSkinsManager::setSoundReloadHook(nullptr);
    }
    void TearDown() override
    {
        // A hook set by a test captures that test's locals by reference, so it must not stay
        // installed once the test has ended.
        CClientSkinsManager::setSoundReloadHook(nullptr);
        clearFileExistsCaches();
    }

    // A skin folder below the content folder with a description holding one marker node.
    QString makeSkin(const QString& relative, const char* marker, const char* strings = nullptr)
    {
        // The marker "green" gives <skin><green/></skin>, which the resource loader then finds as
        // /green.
        writeFile(m_content, relative + "/res.xml", QByteArray("<skin><") + marker + "/></skin>");
        if (strings)
            writeFile(m_content, relative + "/strings.txt", strings);
        // Returned without a trailing slash: tests compare it text for text with skinFolder() and
        // append "/res.xml" to it.
        return m_content + relative;
    }
    // Makes a folder visible to CSkinsList. Both the title and the setup source are required
    // there, and the title goes into the XML unescaped, so it must not hold quotes or markup.
    void describe(const QString& relative, const char* title)
    {
        writeFile(m_content, relative + "/description.xml",
                  QByteArray("<skin><title value=\"") + title + "\"/><setup src=\"setup.zip\"/></skin>");
    }

    CStringUtf8 content() const { return utf8(m_content); }

    // Deletes the folder and all it holds when the fixture object is destroyed, which is after
    // TearDown.
    QTemporaryDir m_dir;
    QString m_content;
};

TEST_F(SkinsManager, LoadSkinReplacesFolderDescriptionAndStrings)
{
    // Each line is key:=text, with the language tag behind the key for a variant. The lookup of
    // "seat" gives "Green seat" at first and "Platz" once the language is "de".
    const QString green = makeSkin("skins/table/green", "green", "seat:=Green seat\nseat.de:=Platz\n");
    const QString blue = makeSkin("skins/table/blue", "blue");
    CTableSkinsManager manager("SelectedTableSkin", "res.xml", nullptr);
    EXPECT_TRUE(manager.skinFolder().empty());
    manager.loadSkin(utf8(green));
    EXPECT_EQ(text(manager.skinFolder()), text(utf8(green)));
    EXPECT_EQ(text(manager.descriptionFilePath()), text(utf8(green + "/res.xml")));
    EXPECT_TRUE(manager.getResLoader().hasNode("/green"));
    EXPECT_EQ(skinText(manager, "seat"), "Green seat");
    // Changes only the suffix used for lookups; the skin is not loaded again for the new text to
    // appear.
    manager.setLanguage("de");
    EXPECT_EQ(skinText(manager, "seat"), "Platz");

    // A skin without strings leaves the skin's bundle empty.
    manager.loadSkin(utf8(blue));
    EXPECT_TRUE(manager.getResLoader().hasNode("/blue"));
    // The key itself comes back, so neither "Green seat" nor "Platz" is left over from the green
    // skin.
    EXPECT_EQ(skinText(manager, "seat"), "seat");
}

TEST_F(SkinsManager, FailingDescriptionLeavesTheLoadedSkinInPlace)
{
    const QString green = makeSkin("skins/client/green", "green", "title:=Green\n");
    // The open tag is never closed, so parsing fails. The strings.txt beside it is well formed,
    // which lets the last check show that a failed description keeps the new strings out too.
    writeFile(m_content, "skins/client/broken/res.xml", "<skin><open></skin>");
    writeFile(m_content, "skins/client/broken/strings.txt", "title:=Broken\n");
    CClientSkinsManager manager("SelectedClientSkin", "res.xml");
    manager.loadSkin(utf8(green));
    EXPECT_THROW(manager.loadSkin(utf8(m_content + "skins/client/broken")), zad::base::xml::EXmlException);
    // The folder does not exist at all: this fails as well, and the checks below cover both
    // failures together.
    EXPECT_THROW(manager.loadSkin(utf8(m_content + "skins/client/missing")), zad::base::EException);
    EXPECT_EQ(text(manager.skinFolder()), text(utf8(green)));
    EXPECT_TRUE(manager.getResLoader().hasNode("/green"));
    EXPECT_EQ(skinText(manager, "title"), "Green");
}

TEST_F(SkinsManager, SoundsAreReloadedAfterASuccessfulClientLoadOnly)
{
    const QString green = makeSkin("skins/client/green", "green");
    int reloads = 0;
    CStringUtf8 seenFolder;
    // The hook receives the manager after its folder has changed, so the hook can read the new
    // skin from it; seenFolder records that.
    CClientSkinsManager::setSoundReloadHook([&](CClientSkinsManager& loaded) {
        ++reloads;
        seenFolder = loaded.skinFolder();
    });
    CClientSkinsManager manager("SelectedClientSkin", "res.xml");
    manager.loadSkin(utf8(green));
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(text(seenFolder), text(utf8(green)));
    // The load throws and the hook is not called, so the count stays at 1.
    EXPECT_THROW(manager.loadSkin(utf8(m_content + "skins/client/none")), zad::base::EException);
    EXPECT_EQ(reloads, 1);
}

TEST_F(SkinsManager, SoundsPlayThroughTheInstalledPlayerOnly)
{
    CClientSkinsManager::playSound(12);  // no player: nothing happens
    std::vector<std::int32_t> played;
    CClientSkinsManager::setSoundPlayHook([&](std::int32_t type) { played.push_back(type); });
    CClientSkinsManager::playSound(12);
    CClientSkinsManager::setSoundPlayHook(nullptr);
    CClientSkinsManager::playSound(3);
    // The first 12 came before the player was installed and the 3 after it was removed, so a
    // single 12 remains.
    EXPECT_EQ(played, std::vector<std::int32_t>{12});
}

TEST_F(SkinsManager, BackgroundFailureIsRecordedNotThrown)
{
    const QString base = makeSkin("skins/client_background/base", "bg");
    CClientBackgroundSkinsManager manager("SelectedBackgroundSkin", "res.xml");
    EXPECT_FALSE(manager.isLoaded());
    manager.loadSkin(utf8(base));
    EXPECT_TRUE(manager.isLoaded());
    EXPECT_NO_THROW(manager.loadSkin(utf8(m_content + "skins/client_background/none")));
    // isLoaded tells how the last load went, not whether a description is present: after the
    // failure it is false while the /bg node of the earlier skin can still be read.
    EXPECT_FALSE(manager.isLoaded());
    EXPECT_TRUE(manager.getResLoader().hasNode("/bg"));
}

TEST_F(SkinsManager, SelectedSkinFallsBackToTheDefault)
{
    const QString base = makeSkin("skins/client/base", "base");
    const QString dark = makeSkin("skins/client/dark", "dark");
    writeFile(m_content, "skins/client/empty/strings.txt", "x:=y\n");
    // A skin outside the content folder, reachable only by stepping out of it.
    writeFile(m_dir.path(), "outside/res.xml", "<skin><outside/></skin>");

    struct Case
    {
        const char* saved;
        const char* marker;
    };
    // Kept in a named string because the table below stores only its c_str() pointer.
    const std::string absoluteDark = text(utf8(dark));
    // The outside skin does have a res.xml, so its three cases fall back because the path leaves
    // the content folder, not because a file is missing. In "skins/client/../../../outside" two
    // steps up reach the content folder and the third leaves it. Had the skin been loaded, its
    // marker would be /outside and the check for /base would fail.
    const Case cases[] = {
        {"", "base"},
        {"skins/client/dark", "dark"},
        {absoluteDark.c_str(), "dark"},  // already below the content folder: used unchanged
        {"skins/client/empty", "base"},  // no res.xml
        {"skins/client/nowhere", "base"},
        {"../outside", "base"},
        {"skins/client/../../../outside", "base"},
        {"..\\outside", "base"},
    };
    for (const Case& c : cases)
    {
        // An empty entry stands for a key that is absent, not for one stored with an empty value.
        if (*c.saved)
            Poker::cc::CSettings().setString("SelectedClientSkin", c.saved);
        else
            Poker::cc::CSettings().remove("SelectedClientSkin");
        // A new manager for each case, so that a marker cannot be left over from the case before.
        CClientSkinsManager manager("SelectedClientSkin", "res.xml");
        manager.loadSelectedSkin(content(), utf8(base));
        EXPECT_TRUE(manager.getResLoader().hasNode(CStringUtf8("/") + CStringUtf8(c.marker))) << c.saved;
    }

    // The default folder itself is not checked.
    Poker::cc::CSettings().remove("SelectedClientSkin");
    CClientSkinsManager manager("SelectedClientSkin", "res.xml");
    // The folder holds strings.txt but no res.xml. As a saved choice it gave way to the default;
    // as the default it has nothing to fall back to, so the load throws.
    EXPECT_THROW(manager.loadSelectedSkin(content(), utf8(m_content + "skins/client/empty")), zad::base::EException);
}

TEST_F(SkinsManager, SaveStoresTheFolderBelowTheContentFolder)
{
    const QString green = makeSkin("skins/table/green", "green");
    CTableSkinsManager manager("SelectedTableSkin", "res.xml", nullptr);
    manager.loadSkin(utf8(green));
    manager.saveSelectedSkin(content());
    // The content folder, with its closing slash, is cut from the front of the loaded folder,
    // which leaves a relative path with no leading slash.
    EXPECT_EQ(text(Poker::cc::CSettings().getString("SelectedTableSkin", "")), "skins/table/green");

    // A content folder as long as the loaded folder stores nothing.
    Poker::cc::CSettings().remove("SelectedTableSkin");
    manager.saveSelectedSkin(utf8(green));
    EXPECT_FALSE(Poker::cc::CSettings().contains("SelectedTableSkin"));

    // Two managers of one kind share the key: what one saves the other loads.
    const QString red = makeSkin("skins/table/red", "red");
    const QString base = makeSkin("skins/table/base", "base");
    CTableSkinsManager other("SelectedTableSkin", "res.xml", &manager);
    other.loadSkin(utf8(red));
    other.saveSelectedSkin(content());
    // This manager still holds green and is given base as the default, so /red can only come from
    // the setting the other manager saved.
    manager.loadSelectedSkin(content(), utf8(base));
    EXPECT_TRUE(manager.getResLoader().hasNode("/red"));
}

TEST_F(SkinsManager, RegistriesGiveOwnersTheirManagersOverTheDefault)
{
    const QString base = makeSkin("skins/table/base", "base");
    const QString green = makeSkin("skins/table/green", "green");
    // Owners are told apart by address alone; the values of these two are not used.
    int ownerA = 0;
    int ownerB = 0;

    CClientTableSkinsManager registry(false);
    // On an empty registry find gives null and creates nothing.
    EXPECT_EQ(registry.find(&ownerA), nullptr);
    CTableSkinsManager& fallback = registry.getOrCreate(nullptr);
    EXPECT_EQ(&registry.getOrCreate(nullptr), &fallback);
    EXPECT_EQ(text(fallback.settingsKey()), "SelectedTableSkin");
    // Once the default manager exists, both get and find answer with it for an owner that has no
    // manager of its own.
    EXPECT_EQ(&registry.get(&ownerA), &fallback);
    EXPECT_EQ(registry.find(&ownerA), &fallback);

    CTableSkinsManager& a = registry.getOrCreate(&ownerA);
    EXPECT_NE(&a, &fallback);
    EXPECT_EQ(a.owner(), &ownerA);
    EXPECT_EQ(&registry.get(&ownerA), &a);
    EXPECT_EQ(&registry.get(&ownerB), &fallback);
    registry.getOrCreate(&ownerB);
    // The default and one for each of the two owners, with the default in front.
    ASSERT_EQ(registry.managers().size(), 3u);
    EXPECT_EQ(registry.managers().front(), &fallback);

    registry.loadSkinForAll(utf8(green));
    registry.setLanguage("ru");
    for (CTableSkinsManager* manager : registry.managers())
    {
        EXPECT_TRUE(manager->getResLoader().hasNode("/green"));
        zad::base::CCriticalSectionLock lock(manager->getSkinStrings().lock);
        EXPECT_EQ(text(manager->getSkinStrings().suffix), "ru");
    }

    // Takes away the managers of both owners and keeps the default, so ownerA is answered by the
    // default again.
    registry.removeOwnedManagers();
    ASSERT_EQ(registry.managers().size(), 1u);
    EXPECT_EQ(&registry.get(&ownerA), &fallback);

    CClientTableSkinsManager chinese(true);
    EXPECT_EQ(text(chinese.getOrCreate(&ownerA).settingsKey()), "SelectedChineseTableSkin");
    // This registry has a manager for ownerA but no default, so there is nothing to give ownerB
    // and the expression throws.
    EXPECT_THROW(chinese.get(&ownerB).skinFolder(), zad::base::ELogicError);
    EXPECT_EQ(&CClientTableSkinsManager::instance(), &CClientTableSkinsManager::instance());
    EXPECT_TRUE(CClientTableSkinsManager::chineseInstance().isChinese());
    EXPECT_FALSE(CClientTableSkinsManager::instance().isChinese());

    struct Kind
    {
        const char* key;
        // A reference to the common base lets managers of different kinds stand in one table; the
        // registries above own them and must outlive it.
        CSkinsManagerBase& manager;
    };
    CClientFeltSkinsManager felts;
    CClientCardsSkinsManager cards;
    CClientCardBackSkinsManager backs;
    CClientTableBackgroundSkinsManager backgrounds;
    const Kind kinds[] = {{"SelectedFeltSkin", felts.getOrCreate(nullptr)},
                          {"SelectedCardsSkin", cards.getOrCreate(nullptr)},
                          {"SelectedCardBackSkin", backs.getOrCreate(nullptr)},
                          {"SelectedTableBackgroundSkin", backgrounds.getOrCreate(nullptr)},
                          {"SelectedClientSkin", CClientSkinsManager::instance()},
                          {"SelectedBackgroundSkin", CClientBackgroundSkinsManager::instance()}};
    for (const Kind& kind : kinds)
        EXPECT_EQ(text(kind.manager.settingsKey()), kind.key);
}

TEST_F(SkinsManager, ScanListsDescribedSkinsDefaultFirst)
{
    makeSkin("skins/table/base", "base");
    makeSkin("skins/table/Alpha", "a");
    makeSkin("skins/table/zeta", "z");
    // Created last and in lower case, so the expected order can match neither the order of
    // creation nor a comparison that ignores case.
    makeSkin("skins/table/aardvark", "aa");
    makeSkin("skins/table/undescribed", "u");
    describe("skins/table/base", "Base");
    describe("skins/table/Alpha", "Alpha");
    describe("skins/table/zeta", "Zeta");
    describe("skins/table/aardvark", "Aardvark");
    // Broken descriptions: not XML, no title, no setup source.
    writeFile(m_content, "skins/table/broken1/description.xml", "<skin><title value=");
    writeFile(m_content, "skins/table/broken2/description.xml", "<skin><setup src=\"a\"/></skin>");
    writeFile(m_content, "skins/table/broken3/description.xml", "<skin><title value=\"t\"/><setup/></skin>");
    // A plain file among the skin folders must not become an entry.
    writeFile(m_content, "skins/table/file.txt", "not a folder");

    CSkinsList list("table");
    list.scan(content());
    const CStringUtf8 folder = joinPaths(content(), "skins/table/");
    std::vector<std::string> paths;
    for (const CSkinInfo& info : list.skins())
        paths.push_back(text(info.path));
    // The default comes first, the rest follow by the bytes of their paths: 'A' is 65 and 'a' is
    // 97, so Alpha stands before aardvark. Sorting by title would put Aardvark before Alpha.
    const std::vector<std::string> expected = {text(folder) + "base", text(folder) + "Alpha",
                                               text(folder) + "aardvark", text(folder) + "zeta"};
    EXPECT_EQ(paths, expected);
    ASSERT_EQ(list.skins().size(), 4u);
    EXPECT_EQ(text(list.skins()[0].title), "Base");
    EXPECT_EQ(text(list.skins()[0].setup), "setup.zip");
    EXPECT_TRUE(list.skins()[0].isValid());
    EXPECT_EQ(text(list.skins()[0].logoPath()), text(folder) + "base/logo.png");
    // The step up stays in the path as "..", it is not resolved.
    EXPECT_EQ(text(list.skins()[0].parentLogoPath()), text(folder) + "base/../logo.png");
    EXPECT_EQ(text(list.skins()[0].previewPath()), text(folder) + "base/preview.png");
    EXPECT_EQ(text(list.defaultSkinPath()), text(folder) + "base");
    EXPECT_EQ(text(list.categoryPath()), "skins/table");

    // The search ignores case: SKINS/TABLE/zeta is found at index 3, the last of the four. A
    // folder the scan left out gives -1.
    EXPECT_EQ(indexOfSkin(list, joinPaths(content(), "SKINS/TABLE/zeta")), 3);
    EXPECT_EQ(indexOfSkin(list, joinPaths(content(), "skins/table/ALPHA")), 1);
    EXPECT_EQ(indexOfSkin(list, joinPaths(content(), "skins/table/undescribed")), -1);

    // The scan passes over a broken description silently, while adding the same folder directly
    // reports what is missing from it.
    EXPECT_THROW(list.addSkin(joinPaths(content(), "skins/table/broken2")), zad::base::xml::EElementNotFound);
    EXPECT_THROW(list.addSkin(joinPaths(content(), "skins/table/broken3")), zad::base::xml::EAttributeNotFound);

    // A rescan of a missing category empties the list.
    list.scan(utf8(m_dir.path() + "/nothing"));
    EXPECT_TRUE(list.skins().empty());
}

TEST_F(SkinsManager, EveryCategoryHasItsList)
{
    struct Case
    {
        // Refers to the list each manager class hands out; path and default name are checked
        // without a scan.
        CSkinsList& list;
        const char* category;
    };
    const Case cases[] = {{CClientSkinsManager::availableSkins(), "skins/client"},
                          {CClientBackgroundSkinsManager::availableSkins(), "skins/client_background"},
                          {CTableSkinsManager::availableSkins(), "skins/table"},
                          {CTableBackgroundSkinsManager::availableSkins(), "skins/table_background"},
                          {CFeltSkinsManager::availableSkins(), "skins/felt"},
                          {CCardsSkinsManager::availableSkins(), "skins/cards"},
                          {CCardBackSkinsManager::availableSkins(), "skins/card_back"}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(text(c.list.categoryPath()), c.category);
        EXPECT_EQ(text(c.list.defaultSkinName()), "base");
    }
}

}  // namespace

}  // namespace zad_skins_manager_test
