// The skins managers over the project's own test skin (tests/fixtures/skin), as the client finds
// it below its content folder.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <string>
#include <vector>

#include "base/exception.h"
#include "gui/res_data_provider.h"
#include "gui/skin_ls.h"
#include "gui/skins_manager.h"
#include "services/settings.h"
#include "skin_test_support.h"
#include "tests/support/test_skin.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_test_skin_tree_test
{

using namespace Poker::gui;
using skin_test::GlobalLanguage;
using zad::base::CStringUtf8;

namespace
{

std::string text(const CStringUtf8& value)
{
    return std::string(value.c_str(), value.size());
}

// Decodes as UTF-8, so that a path with letters beyond ASCII reaches QImage unchanged.
QString qtext(const CStringUtf8& value)
{
    return QString::fromUtf8(value.c_str(), static_cast<int>(value.size()));
}

// The path ends with a slash; tests append "skins/client/" directly to the same value.
CStringUtf8 content()
{
    return CStringUtf8(zad::test::testSkinContentPath().c_str());
}

// Nodes of the test skin carry a "which" attribute that names their own place, so the value tells
// which skin or which language variant answered the path.
std::string which(CSkinsManagerBase& manager, const char* path)
{
    return text(manager.getResLoader().getAttribute(path, "which"));
}

// Asks only the skin's own bundle; the global strings take no part, unlike in the lookups through
// CSkinLSImpl below.
std::string skinText(CSkinsManagerBase& manager, const char* key)
{
    CStringBundleHolder& holder = manager.getSkinStrings();
    zad::base::CCriticalSectionLock lock(holder.lock);
    return text(holder.bundle.getText(key, holder.suffix));
}

class TestSkinTree : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        skin_test::ensureGuiApp();
        skin_test::ensureSettingsHome();
    }
    void SetUp() override
    {
        clearFileExistsCaches();
        // The one selection key this suite stores. It is removed again in TearDown because other
        // suites in the process share the settings.
        Poker::cc::CSettings().remove("SelectedClientSkin");
    }
    void TearDown() override
    {
        Poker::cc::CSettings().remove("SelectedClientSkin");
        clearFileExistsCaches();
    }
};

TEST_F(TestSkinTree, EveryCategoryListsItsSkinsBaseFirst)
{
    struct Case
    {
        const char* category;
        std::vector<std::string> skins;
    };
    // client: no_description has no description.xml and broken_description does not parse, so
    // neither is listed; no_res and broken_res are listed and fail only when loaded.
    const Case cases[] = {
        {"client", {"base", "broken_res", "dark", "no_res"}},
        {"client_background", {"base"}},
        {"table", {"base", "green"}},
        {"table_background", {"base"}},
        {"felt", {"base"}},
        {"cards", {"base"}},
        {"card_back", {"base", "red"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.category);
        CSkinsList list(c.category);
        list.scan(content());
        std::vector<std::string> names;
        for (const CSkinInfo& info : list.skins())
        {
            const std::string path = text(info.path);
            // For a path ending in "skins/client/dark" this leaves "dark". Without a slash rfind
            // gives npos, and adding 1 wraps to 0, so the whole path would remain.
            names.push_back(path.substr(path.rfind('/') + 1));
        }
        EXPECT_EQ(names, c.skins);
        // Fatal on purpose: the next line reads the first element.
        ASSERT_FALSE(list.skins().empty());
        const CSkinInfo& base = list.skins()[0];
        EXPECT_EQ(text(base.path), text(list.defaultSkinPath()));
        EXPECT_TRUE(base.isValid());
        EXPECT_FALSE(base.title.empty());
        EXPECT_FALSE(base.setup.empty());
        // Each picture has to decode, not merely exist: QImage is null for a missing file and for
        // one it cannot read.
        for (const CStringUtf8& picture : {base.logoPath(), base.previewPath(), base.parentLogoPath()})
            EXPECT_FALSE(QImage(qtext(picture)).isNull()) << text(picture);
    }
}

TEST_F(TestSkinTree, IncompleteSkinsAreRefusedOrFallBack)
{
    CSkinsList list("client");
    list.scan(content());
    const std::string folder = zad::test::testSkinContentPath() + "skins/client/";
    EXPECT_EQ(indexOfSkin(list, CStringUtf8((folder + "no_description").c_str())), -1);
    // The list is base, broken_res, dark, no_res, so this is 3.
    const std::int32_t noRes = indexOfSkin(list, CStringUtf8((folder + "no_res").c_str()));
    // Stops the test on -1, which the cast below would turn into a huge index.
    ASSERT_GE(noRes, 0);
    // Having a description is enough to be listed; without a res.xml the entry is still not valid.
    EXPECT_FALSE(list.skins()[static_cast<std::size_t>(noRes)].isValid());
    // The scan left this folder out without an error; adding it by name lets the parse error
    // through.
    EXPECT_THROW(list.addSkin(CStringUtf8((folder + "broken_description").c_str())), zad::base::xml::EXmlException);

    CClientSkinsManager manager("SelectedClientSkin", "res.xml");
    manager.loadSkin(list.defaultSkinPath());
    EXPECT_EQ(which(manager, "/marker"), "client/base");
    EXPECT_EQ(skinText(manager, "skin.only"), "skin only");
    // A description that does not parse leaves the loaded skin, its strings included.
    EXPECT_THROW(manager.loadSkin(CStringUtf8((folder + "broken_res").c_str())), zad::base::xml::EXmlException);
    EXPECT_EQ(which(manager, "/marker"), "client/base");
    EXPECT_EQ(skinText(manager, "shared.key"), "skin shared");

    // Saved choices: the second valid skin loads, one without res.xml gives the default.
    const struct
    {
        // no_description loads although no list shows it: a saved choice needs a res.xml, and
        // description.xml matters only for listing.
        const char* saved;
        const char* marker;
    } cases[] = {{"skins/client/dark", "client/dark"},
                 {"skins/client/no_res", "client/base"},
                 {"skins/client/no_description", "client/no_description"}};
    for (const auto& c : cases)
    {
        Poker::cc::CSettings().setString("SelectedClientSkin", c.saved);
        CClientSkinsManager selected("SelectedClientSkin", "res.xml");
        selected.loadSelectedSkin(content(), list.defaultSkinPath());
        EXPECT_EQ(which(selected, "/marker"), c.marker) << c.saved;
    }
}

TEST_F(TestSkinTree, LanguageVariantsOfTheClientDescription)
{
    CClientSkinsManager manager("SelectedClientSkin", "res.xml");
    manager.loadSkin(CStringUtf8((zad::test::testSkinContentPath() + "skins/client/base").c_str()));
    struct Case
    {
        const char* language;
        const char* path;
        const char* expected;
    };
    // A variant may stand at any step of the path: "de" finds /a/b under a.de, "ru" finds /a/c as
    // c.ru under the plain a. The tag goes before a selector, so /money[type=3] becomes
    // money.ru[type=3]. Where a language has no variant, as "ru" for type 1, the plain node
    // answers.
    const Case cases[] = {
        {"de", "/a/b", "a.de/b"},         {"ru", "/a/b", "a/b"},      {"", "/a/b", "a/b"},
        {"ru", "/a/c", "a/c.ru"},         {"de", "/a/c", "a/c"},      {"ru", "/money[type=3]", "money.ru[type=3]"},
        {"de", "/money[type=3]", "money[type=3]"}, {"ru", "/money[type=1]", "money[type=1]"},
    };
    for (const Case& c : cases)
    {
        // Only the global language is set here, not the manager's own: the variants of the
        // description follow the global one. It is restored at the end of each round.
        GlobalLanguage language(c.language);
        EXPECT_EQ(which(manager, c.path), c.expected) << c.language << " " << c.path;
    }
    CResLoader& loader = manager.getResLoader();
    EXPECT_TRUE(loader.isVisible("/visibility/shown"));
    EXPECT_FALSE(loader.isVisible("/visibility/hidden"));
    EXPECT_TRUE(loader.isVisible("/visibility/capital"));
    EXPECT_TRUE(loader.isVisible("/visibility/plain"));
    EXPECT_TRUE(loader.hasNode("/sounds/sound[type=click]"));
    EXPECT_TRUE(loader.hasNode("/country-flags/rows"));
}

TEST_F(TestSkinTree, SkinTextsComeBeforeTheGlobalStrings)
{
    CStringBundleHolder& global = CStringBundle::globalInstance();
    {
        // The block releases the lock before the lookups below start.
        zad::base::CCriticalSectionLock lock(global.lock);
        global.bundle.load((zad::test::testSkinContentPath() + "strings.txt").c_str());
    }
    CClientSkinsManager manager("SelectedClientSkin", "res.xml");
    manager.loadSkin(CStringUtf8((zad::test::testSkinContentPath() + "skins/client/base").c_str()));
    CSkinLSImpl texts(&manager);
    struct Case
    {
        const char* language;
        const char* key;
        const char* expected;
    };
    // Traced for "de": shared.key has a German text in the skin, global.only is missing there and
    // comes from the global strings in German, and skin.only has no German text, so its plain one
    // is used. A key found in neither place comes back as itself.
    const Case cases[] = {
        {"", "shared.key", "skin shared"},       {"", "skin.only", "skin only"},
        {"", "global.only", "global only"},      {"", "no.such.key", "no.such.key"},
        {"de", "shared.key", "skin shared (de)"}, {"de", "global.only", "global only (de)"},
        {"de", "skin.only", "skin only"},         {"ru", "skin.only", "skin only (ru)"},
        {"ru", "shared.key", "skin shared"},      // the skin's plain text wins over the global variant
        {"de", "common-format.month.full.5", "Mai"},
    };
    for (const Case& c : cases)
    {
        GlobalLanguage language(c.language);
        // Both languages are needed: the line above sets the one for the global strings, this one
        // the one for the skin's bundle. The manager keeps the last case's language after the
        // loop.
        manager.setLanguage(c.language);
        EXPECT_EQ(text(texts.getString(c.key)), c.expected) << c.language << " " << c.key;
    }
    // The two numbers are put into the skin's text in the order given.
    EXPECT_EQ(text(texts.format2("skin.seat", 3u, 9u)), "Seat 3 of 9");
    {
        // The global bundle belongs to the whole process, so it is emptied again; otherwise later
        // tests would find these texts where they expect a bare key. The checks above do not end
        // the test when they fail, so this is still reached.
        zad::base::CCriticalSectionLock lock(global.lock);
        global.bundle.clear();
    }
}

}  // namespace

}  // namespace zad_test_skin_tree_test
