#include <gtest/gtest.h>

#include <QFile>
#include <QMediaPlayer>
#include <QStringList>

#include <memory>
#include <string>
#include <vector>

#include "base/exception.h"
#include "base/logging/buffer_appender.h"
#include "base/logging/logging_manager.h"
#include "base/xml/xml_document.h"
#include "gui/skins_manager.h"
#include "services/settings.h"
#include "services/skinned/sound_provider.h"
#include "tests/gui/test_skin_loader.h"
#include "tests/services/user_store_fixture.h"
#include "tests/support/test_skin.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_sound_provider_test
{

using namespace Poker::cc;
using Poker::gui::CClientSkinsManager;
using Poker::gui::CClientTableSkinsManager;
using zad::base::CStringUtf8;

namespace
{

constexpr SoundKind kFold = kActionSoundBase + 1;
constexpr SoundKind kCheck = kActionSoundBase + 2;
constexpr SoundKind kBet = kActionSoundBase + 8;

QStringList g_qtMessages;

void keepQtMessage(QtMsgType, const QMessageLogContext&, const QString& message)
{
    g_qtMessages << message;
}

std::string text(const CStringUtf8& value)
{
    return std::string(value.c_str(), value.size());
}

bool endsWith(const std::string& value, const std::string& end)
{
    return value.size() >= end.size() && value.compare(value.size() - end.size(), end.size(), end) == 0;
}

namespace logging = zad::base::logging;

logging::CBufferAppender* g_buffer = nullptr;

class BufferFactory : public logging::IAppenderFactory
{
public:
    std::unique_ptr<logging::IAppender> create(const CStringUtf8& name, std::int32_t level,
                                               const CStringUtf8& baseFolder) override
    {
        auto appender = std::make_unique<logging::CBufferAppender>(name, level, baseFolder);
        g_buffer = appender.get();
        return appender;
    }
};

// The client skin of the test skin loaded into the process-wide manager, with the sound reload
// hook in place; the default table skin "base" and an owner whose table skin has no sounds.
class SoundProviders : public UserStoreTest
{
protected:
    static void SetUpTestSuite()
    {
        skin_test::ensureWidgetsApp();
        // Once per process: the suite may run again in the same process. The type name is this file's
        // own, since the logging manager's types are the whole process's.
        static const bool registered = [] {
            logging::CLoggingManager::instance().registerFactory("sound_provider_buffer", std::make_unique<BufferFactory>());
            return true;
        }();
        (void)registered;
    }

    std::string logged() const
    {
        const CStringUtf8 lines = g_buffer->take();
        return std::string(lines.c_str(), lines.size());
    }

    void SetUp() override
    {
        UserStoreTest::SetUp();
        zad::base::xml::CXmlDocument document;
        document.parse(CStringUtf8("<logging appenders='b' level='debug'><appender name='b' type='sound_provider_buffer'/>"
                                   "<logger prefix='CC.SoundProvider' appenders='b' level='info'/></logging>"));
        logging::CLoggingManager::instance().configure(document.root());
        ASSERT_NE(g_buffer, nullptr);
        soundMasterVolume = 100;
        soundsMuted = false;
        m_content = zad::test::testSkinContentPath();
        installSoundReloadHook();
        CClientSkinsManager::instance().loadSkin(skin("client/base"));
        CClientTableSkinsManager::instance().getOrCreate(nullptr).loadSkin(skin("table/base"));
        CClientTableSkinsManager::instance().getOrCreate(&m_greenOwner).loadSkin(skin("table/green"));
        m_customFile = m_folder.path() + "/mine.wav";
        QFile file(m_customFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("RIFF");
    }

    void TearDown() override
    {
        CClientSkinsManager::setSoundReloadHook({});
        CClientTableSkinsManager::instance().removeOwnedManagers();
        soundMasterVolume = 100;
        soundsMuted = false;
        UserStoreTest::TearDown();
    }

    CStringUtf8 skin(const char* name) const { return CStringUtf8((m_content + "skins/" + name).c_str()); }
    std::string customFile() const { return m_customFile.toStdString(); }

    std::string m_content;
    int m_greenOwner = 0;
    int m_otherOwner = 0;
    QString m_customFile;
};

TEST_F(SoundProviders, ChoosesFileAndVolume)
{
    struct Setting
    {
        const char* key;
        const char* value;  // "$CUSTOM": the test's own sound file
    };
    struct Case
    {
        const char* name;
        bool muted;
        std::int32_t master;
        std::vector<Setting> settings;
        SoundKind kind;
        const char* fileEnd;  // empty: nothing handed to a player
        std::int32_t volume;
    };
    const Case cases[] = {
        {"plain", false, 100, {}, kFold, "skins/client/base/sounds/fold.wav", 100},
        {"muted", true, 100, {}, kFold, "", 0},
        {"master 0", false, 0, {}, kFold, "", 0},
        {"master below 0", false, -5, {}, kFold, "", 0},
        {"master and custom volume", false, 50, {{"Sounds/Custom/fold/volume", "30"}}, kFold,
         "skins/client/base/sounds/fold.wav", 15},
        {"custom volume 0 silences its kind", false, 100, {{"Sounds/Custom/fold/volume", "0"}}, kFold, "", 0},
        {"... only", false, 100, {{"Sounds/Custom/fold/volume", "0"}}, kCheck,
         "skins/client/base/sounds/check.wav", 100},
        {"disabled", false, 100, {{"Sounds/Custom/fold/enabled", "false"}}, kFold, "", 0},
        {"custom without a path", false, 100, {{"Sounds/Custom/fold/custom", "true"}}, kFold,
         "skins/client/base/sounds/fold.wav", 100},
        {"custom file", false, 80,
         {{"Sounds/Custom/fold/custom", "true"}, {"Sounds/Custom/fold/path", "$CUSTOM"}}, kFold, "/mine.wav", 80},
        {"custom path not followed when not custom", false, 100, {{"Sounds/Custom/fold/path", "$CUSTOM"}}, kFold,
         "skins/client/base/sounds/fold.wav", 100},
        {"custom file for a kind the skin lacks", false, 100,
         {{"Sounds/Custom/bet/custom", "true"}, {"Sounds/Custom/bet/path", "$CUSTOM"}}, kBet, "", 0},
        {"missing custom file", false, 100,
         {{"Sounds/Custom/fold/custom", "true"}, {"Sounds/Custom/fold/path", "/no/such/file.wav"}}, kFold, "", 0},
        {"kind without a node", false, 100, {}, kSoundMoveCard, "", 0},
        {"click is the application's", false, 100, {}, kSoundClick, "", 0},
        {"not a kind", false, 100, {}, 999, "", 0},
    };
    for (const Case& c : cases)
    {
        resetSoundSettings();
        {
            CSettings settings;
            for (const Setting& s : c.settings)
            {
                const std::string value = std::string(s.value) == "$CUSTOM" ? customFile() : s.value;
                settings.setString(s.key, CStringUtf8(value.c_str()));
            }
        }
        soundsMuted = c.muted;
        soundMasterVolume = c.master;
        // The green table skin has no "/sounds": the client skin's sounds play.
        CTableSoundProvider provider(&m_greenOwner, 'H');
        provider.loadSounds();
        const bool played = provider.play(c.kind);
        const std::string handed = text(provider.lastRequest().file);
        if (std::string(c.fileEnd).empty())
        {
            EXPECT_FALSE(played) << c.name;
            EXPECT_EQ(handed, "") << c.name;
            continue;
        }
        EXPECT_TRUE(endsWith(handed, c.fileEnd)) << c.name << ": " << handed;
        EXPECT_EQ(provider.lastRequest().volume, c.volume) << c.name;
    }
}

TEST_F(SoundProviders, TableSkinsWithSoundsKeepToThem)
{
    // An owner without a table skin of its own falls back to the default one, which has sounds.
    CTableSoundProvider provider(&m_otherOwner, 'O');
    ASSERT_EQ(provider.skin(), &CClientTableSkinsManager::instance().getOrCreate(nullptr).getResLoader());
    provider.loadSounds();
    EXPECT_TRUE(endsWith(text(provider.soundFile(kFold)), "skins/table/base/sounds/fold.wav"));
    EXPECT_EQ(text(provider.soundFile(kCheck)), "");
    EXPECT_FALSE(provider.play(kCheck));
    // Action 1 (fold) is kind 14.
    provider.playAction(1);
    EXPECT_TRUE(endsWith(text(provider.lastRequest().file), "skins/table/base/sounds/fold.wav"));

    // The table kinds in the order of the options pages, each with its settings entry.
    ASSERT_EQ(provider.sounds().size(), 26u);
    EXPECT_EQ(provider.sounds().front().kind, kActionSoundBase + 6);
    EXPECT_EQ(text(provider.customSounds().front().name), "smallblind");
    EXPECT_EQ(text(provider.customSounds().back().name), "gamechange");
}

// Qt Multimedia without a back end, as on a machine where no media service is installed: a player
// made there warns ("no service found") and never becomes idle, so that every sound left one more
// player behind and one more warning on the output. The first player tells that the service is
// missing; after it no sound asks again, and what each one chose is still known.
TEST_F(SoundProviders, WithoutAMediaServiceTheSoundsMakeNoPlayers)
{
    // Asked of the plug-ins alone, without making a player.
    if (QMediaPlayer::hasSupport(QStringLiteral("audio/x-wav")) != QMultimedia::NotSupported ||
        !QMediaPlayer::supportedMimeTypes().isEmpty())
        GTEST_SKIP() << "this machine has a media player service";
    CTableSoundProvider provider(&m_greenOwner, 'H');
    provider.loadSounds();
    g_qtMessages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(keepQtMessage);
    for (int i = 0; i < 20; ++i)
    {
        EXPECT_FALSE(provider.play(i % 2 == 0 ? kFold : kCheck)) << i;
        EXPECT_EQ(provider.playerCount(), 0u) << i;
    }
    qInstallMessageHandler(previous);
    EXPECT_TRUE(endsWith(text(provider.lastRequest().file), "skins/client/base/sounds/check.wav"));
    EXPECT_EQ(provider.lastRequest().volume, 100);
    // At most the first player of the process asked for the service.
    EXPECT_LE(g_qtMessages.size(), 1) << g_qtMessages.join('\n').toStdString();
}

TEST_F(SoundProviders, ResetRemovesTheSoundsGroup)
{
    soundMasterVolume = 40;
    saveMasterVolume();
    soundMasterVolume = 100;
    loadSoundSettings();
    EXPECT_EQ(soundMasterVolume, 40);

    CSettings().setString("Sounds/Custom/fold/volume", "20");
    CSettings().setString("Other/Key", "kept");
    CTableSoundProvider provider(&m_greenOwner, 'H');
    soundsMuted = true;
    provider.resetSettings();
    EXPECT_EQ(soundMasterVolume, 100);
    EXPECT_FALSE(soundsMuted);
    const CSettings settings;
    EXPECT_FALSE(settings.contains("Sounds/MasterVolume"));
    EXPECT_FALSE(settings.contains("Sounds/Custom/fold/volume"));
    EXPECT_TRUE(settings.contains("Other/Key"));
    for (const CCustomSoundSettings& entry : provider.customSounds())
        EXPECT_EQ(entry.volume, 100) << text(entry.name);

    // An entry saves what it holds and reads it back.
    CCustomSoundSettings entry(kFold, "fold");
    entry.volume = 7;
    entry.custom = true;
    entry.customPath = CStringUtf8(customFile().c_str());
    entry.save();
    const CCustomSoundSettings again(kFold, "fold");
    EXPECT_EQ(again.volume, 7);
    EXPECT_TRUE(again.custom);
    EXPECT_EQ(text(again.customPath), customFile());
}

TEST_F(SoundProviders, SkinLoadsReloadTheApplicationSounds)
{
    CSoundProvider& provider = CSoundProvider::instance();
    const std::string baseClick = text(provider.soundFile(kSoundClick));
    EXPECT_TRUE(endsWith(baseClick, "skins/client/base/sounds/click.wav")) << baseClick;
    EXPECT_TRUE(endsWith(text(provider.soundFile(kSoundError)), "skins/client/base/sounds/error.wav"));

    // The dark skin's click node has no file name: its loading is logged, never passed on; the
    // error sound read before it is the dark one, the click keeps the earlier file.
    logged();
    EXPECT_NO_THROW(CClientSkinsManager::instance().loadSkin(skin("client/dark")));
    const std::string lines = logged();
    EXPECT_NE(lines.find("Error loading sounds: "), std::string::npos) << lines;
    EXPECT_TRUE(endsWith(text(provider.soundFile(kSoundError)), "skins/client/dark/sounds/error.wav"));
    EXPECT_EQ(text(provider.soundFile(kSoundClick)), baseClick);
    // The dark error file does not exist.
    EXPECT_FALSE(provider.play(kSoundError));
    EXPECT_EQ(text(provider.lastRequest().file), "");
    // Called directly, the load reports the broken node.
    EXPECT_THROW(provider.loadSounds(), zad::base::xml::EXmlNullNode);

    CClientSkinsManager::instance().loadSkin(skin("client/base"));
    EXPECT_TRUE(endsWith(text(provider.soundFile(kSoundError)), "skins/client/base/sounds/error.wav"));
    // Without the hook a skin load leaves the sounds alone.
    CClientSkinsManager::setSoundReloadHook({});
    CClientSkinsManager::instance().loadSkin(skin("client/dark"));
    EXPECT_TRUE(endsWith(text(provider.soundFile(kSoundError)), "skins/client/base/sounds/error.wav"));
}

}  // namespace

}  // namespace zad_sound_provider_test
