#include <memory>
#include <string>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/manager/app_manager.h"
#include "base/critical_section.h"
#include "config/core/string_bundle.h"
#include "gui/skins_manager.h"
#include "services/settings.h"
#include "services/skinned/sound_provider.h"
#include "tests/support/test_skin.h"

namespace
{

using Poker::cc::CAppManager;
using zad::base::CStringUtf8;

std::string language(Poker::gui::CSkinsManagerBase& manager)
{
    CStringBundleHolder& strings = manager.getSkinStrings();
    zad::base::CCriticalSectionLock lock(strings.lock);
    return strings.suffix.c_str();
}

void setGlobalLanguage(const char* suffix)
{
    CStringBundleHolder& holder = CStringBundle::globalInstance();
    zad::base::CCriticalSectionLock lock(holder.lock);
    holder.suffix = suffix;
}

bool endsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The manager's content folder is the test skin (a link to the shared tree, read only here).
class AppManagerSkinsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "app_manager_tests";
        static char* argv[] = {name, nullptr};
        if (QCoreApplication::instance() == nullptr)
            new QApplication(argc, argv);
        ASSERT_TRUE(home.isValid());
        qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
        qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
        QDir(home.path()).mkpath("run");
        manager = std::make_unique<CAppManager>(nullptr, CStringUtf8((home.path() + "/program/").toUtf8().constData()),
                                                home.path() + "/run");
        QString content = QString::fromUtf8(manager->contentPath().c_str());
        if (content.endsWith('/'))
            content.chop(1);
        QDir().mkpath(QFileInfo(content).absolutePath());
        QString skin = QString::fromStdString(zad::test::testSkinContentPath());
        if (skin.endsWith('/'))
            skin.chop(1);
        ASSERT_TRUE(QFile::link(skin, content)) << content.toStdString();
        for (const char* key : {"SelectedClientSkin", "SelectedBackgroundSkin", "Sound"})
            Poker::cc::CSettings().remove(key);
        Poker::cc::resetSoundSettings();
        setGlobalLanguage("");
    }
    void TearDown() override
    {
        manager.reset();
        Poker::cc::resetSoundSettings();
        setGlobalLanguage("");
    }

    QTemporaryDir home;
    std::unique_ptr<CAppManager> manager;
};

TEST_F(AppManagerSkinsTest, TheSkinsLoadFromTheContentFolderInTheStringsLanguageAndFollowItsChanges)
{
    setGlobalLanguage("de");
    manager->loadSkins();
    using namespace Poker::gui;
    struct Case
    {
        const char* what;
        CSkinsManagerBase* manager;
        const char* folder;
    };
    const Case cases[] = {
        {"client", &CClientSkinsManager::instance(), "skins/client/base/"},
        {"client background", &CClientBackgroundSkinsManager::instance(), "skins/client_background/base/"},
        {"table", &CClientTableSkinsManager::instance().get(nullptr), "skins/table/base/"},
        {"table background", &CClientTableBackgroundSkinsManager::instance().get(nullptr),
         "skins/table_background/base/"},
        {"felt", &CClientFeltSkinsManager::instance().get(nullptr), "skins/felt/base/"},
        {"cards", &CClientCardsSkinsManager::instance().get(nullptr), "skins/cards/base/"},
        {"card back", &CClientCardBackSkinsManager::instance().get(nullptr), "skins/card_back/base/"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::string folder = c.manager->skinFolder().c_str();
        if (!folder.empty() && folder.back() != '/')
            folder += '/';
        EXPECT_TRUE(endsWith(folder, c.folder)) << folder;
        EXPECT_EQ(language(*c.manager), "de");
    }
    EXPECT_FALSE(CClientSkinsManager::availableSkins().skins().empty());
    EXPECT_FALSE(CCardBackSkinsManager::availableSkins().skins().empty());

    // A new language reaches the skins with texts of their own before the core saves it.
    setGlobalLanguage("fr");
    manager->saveLocale();
    EXPECT_EQ(language(CClientSkinsManager::instance()), "fr");
    EXPECT_EQ(language(CClientTableSkinsManager::instance().get(nullptr)), "fr");
}

TEST_F(AppManagerSkinsTest, TheSoundSettingsReachTheSoundProviders)
{
    struct Case
    {
        const char* sound;
        int volume;
        bool muted;
    };
    // Without a stored choice the sounds stay off until the options load.
    for (const Case c : {Case{nullptr, 100, true}, Case{"true", 35, false}, Case{"false", 70, true}})
    {
        SCOPED_TRACE(c.sound == nullptr ? "absent" : c.sound);
        Poker::cc::CSettings settings;
        if (c.sound == nullptr)
            settings.remove("Sound");
        else
            settings.setBool("Sound", std::string(c.sound) == "true");
        if (c.volume == 100)
            settings.remove("Sounds/MasterVolume");
        else
            settings.setInt("Sounds/MasterVolume", c.volume);
        manager->loadSoundSettings();
        EXPECT_EQ(Poker::cc::soundMasterVolume, c.volume);
        EXPECT_EQ(Poker::cc::soundsMuted, c.muted);
    }
}

}  // namespace
