/*
 * Plays the client's and the tables' sounds through Qt Multimedia. A provider is filled in steps:
 * addSound registers kinds, reloadCustomSounds reads the player's settings for them, and
 * loadSounds, a separate call, finds their files in the skin; until then play is silent. play
 * joins the file, the player's settings and the shared master volume and mute flag, and takes a
 * media player from a small pool. CSoundProvider is the single client-wide provider, reloaded by a
 * hook of the skins manager, while CTableSoundProvider picks its skin by the owner.
 */
#include "services/skinned/sound_provider.h"

#include <QFileInfo>
#include <QMediaContent>
#include <QMediaPlayer>
#include <QString>
#include <QUrl>

#include <mutex>

#include "base/exception.h"
#include "base/log_levels.h"
#include "base/logging/crash_reporter.h"
#include "base/logging/event_report.h"
#include "base/logging/logger.h"
#include "base/xml/xml_attr.h"
#include "base/xml/xml_elem.h"
#include "config/qt_text.h"
#include "gui/res_loader.h"
#include "gui/skins_manager.h"
#include "services/settings.h"

namespace Poker::cc
{

namespace logging = zad::base::logging;
using Poker::gui::CResLoader;
using zad::base::CStringUtf8;
using zad::base::xml::CXmlElem;

// In percent and shared by all providers; 0 or below silences play.
std::int32_t soundMasterVolume = 100;
// Held in memory only: loadSoundSettings and saveMasterVolume do not touch it, while
// resetSoundSettings clears it.
bool soundsMuted = false;

namespace
{

// Parent of the master volume key and of the "Sounds/Custom/" keys, so removing it clears both.
constexpr const char* kSoundsGroup = "Sounds";
constexpr const char* kMasterVolumeKey = "Sounds/MasterVolume";

// The table sounds in the order of the sound options pages.
const SoundSpec kTableSounds[] = {
    {"actions/sound[type=smallblind]", 19}, {"actions/sound[type=bigblind]", 20},
    {"actions/sound[type=wait-bb]", 27},    {"actions/sound[type=fold]", 14},
    {"actions/sound[type=check]", 15},      {"actions/sound[type=call]", 16},
    {"actions/sound[type=bet]", 21},        {"actions/sound[type=raise]", 22},
    {"actions/sound[type=show]", 23},       {"actions/sound[type=muck]", 24},
    {"actions/sound[type=hide]", 29},       {"actions/sound[type=ante]", 17},
    {"actions/sound[type=bringin]", 18},    {"actions/sound[type=fold-show]", 30},
    {"actions/sound[type=pass]", 42},       {"sound[type=yourturn]", kSoundYourTurn},
    {"sound[type=movecard]", kSoundMoveCard}, {"sound[type=movemoney]", kSoundMoveMoney},
    {"sound[type=away]", kSoundAway},       {"sound[type=error]", kSoundError},
    {"sound[type=congratulation]", kSoundCongratulation},
    {"sound[type=tablewarning1]", kSoundTableWarning1},
    {"sound[type=tablewarning2]", kSoundTableWarning2},
    {"sound[type=pot-to-player]", kSoundPotToPlayer},
    {"sound[type=change-active]", kSoundChangeActive},
    {"sound[type=gamechange]", kSoundGameChange},
};

// A global, so that it is bound when the logging configuration is read.
logging::CLogger g_soundProviderLogger("CC.SoundProvider");

logging::CLogger& soundProviderLogger()
{
    return g_soundProviderLogger;
}

using Poker::common::toQString;

bool fileExists(const CStringUtf8& path)
{
    if (path.empty())
        return false;
    const QFileInfo info(toQString(path));
    return info.exists() && info.isFile();
}

// One separator between folder and name, none added when either side has one.
CStringUtf8 joinFile(const CStringUtf8& folder, const CStringUtf8& name)
{
    if (folder.empty())
        return name;
    const char last = folder.c_str()[folder.size() - 1];
    const bool folderEnds = last == '/' || last == '\\';
    const bool nameStarts = !name.empty() && (name.c_str()[0] == '/' || name.c_str()[0] == '\\');
    return folderEnds || nameStarts ? folder + name : folder + "/" + name;
}

// "sound[type=fold]" keys its settings as "fold"; a path without "=" has no settings.
bool nameOf(const CStringUtf8& path, CStringUtf8& name)
{
    const std::string text(path.c_str(), path.size());
    const std::size_t equals = text.find('=');
    if (equals == std::string::npos)
        return false;
    const std::size_t close = text.find(']', equals + 1);
    name = CStringUtf8(text.substr(equals + 1, close == std::string::npos ? std::string::npos : close - equals - 1).c_str());
    return true;
}

// Without a loaded description there is no node to find.
bool skinHasNode(const CResLoader& skin, const CStringUtf8& path)
{
    try
    {
        return skin.hasNode(path);
    }
    catch (const zad::base::xml::EXmlException&)
    {
        return false;
    }
}

// Settings are keyed by the sound's name, not by its kind number: "fold" with "volume" gives
// "Sounds/Custom/fold/volume".
CStringUtf8 customKey(const CStringUtf8& name, const char* leaf)
{
    return CStringUtf8("Sounds/Custom/") + name + "/" + leaf;
}

// Without a media service (no back end of Qt Multimedia installed) a player warns when it is made
// and never reaches an idle state: the pool would grow by one player with every sound. Learnt
// from the first player made; GUI thread only, like the providers.
bool g_mediaServiceMissing = false;

// Stopped alone is not enough: a new player is stopped too, with no media yet. Only one whose file
// has ended or could not be played is free for reuse.
bool isIdle(const QMediaPlayer& player)
{
    return player.state() == QMediaPlayer::StoppedState &&
           (player.mediaStatus() == QMediaPlayer::EndOfMedia || player.mediaStatus() == QMediaPlayer::InvalidMedia);
}

}  // namespace

void resetSoundSettings()
{
    soundMasterVolume = 100;
    soundsMuted = false;
    CSettings().remove(kSoundsGroup);
}

void loadSoundSettings()
{
    soundMasterVolume = CSettings().getInt(kMasterVolumeKey, 100);
}

void saveMasterVolume()
{
    CSettings().setInt(kMasterVolumeKey, soundMasterVolume);
}

void setMasterVolume(std::int32_t volume)
{
    soundMasterVolume = volume;
}

void setSoundsMuted(bool muted)
{
    soundsMuted = muted;
}

// ---- CCustomSoundSettings ----

CCustomSoundSettings::CCustomSoundSettings(SoundKind kind, const CStringUtf8& name) : kind(kind), name(name)
{
    load();
}

CCustomSoundSettings::CCustomSoundSettings(SoundKind kind, const CStringUtf8& name, const CSettings& settings)
    : kind(kind), name(name)
{
    load(settings);
}

void CCustomSoundSettings::load()
{
    const CSettings settings;
    load(settings);
}

void CCustomSoundSettings::load(const CSettings& settings)
{
    // Absent keys give a sound that is enabled, at full volume and with the skin's file.
    volume = settings.getInt(customKey(name, "volume"), 100);
    enabled = settings.getBool(customKey(name, "enabled"), true);
    custom = settings.getBool(customKey(name, "custom"), false);
    customPath = settings.getString(customKey(name, "path"), CStringUtf8());
    // After a load, custom is true only together with a path; without one the skin's file is used.
    if (custom && customPath.empty())
        custom = false;
}

void CCustomSoundSettings::save() const
{
    CSettings settings;
    settings.setInt(customKey(name, "volume"), volume);
    settings.setBool(customKey(name, "enabled"), enabled);
    settings.setBool(customKey(name, "custom"), custom);
    settings.setString(customKey(name, "path"), customPath);
}

// ---- CSoundProviderBase ----

CSoundProviderBase::CSoundProviderBase(CResLoader* skin) : m_skin(skin) {}

// The players have no parent, so the provider owns them. deleteLater acts only when the event loop
// runs again, hence the stop, which silences them at once.
CSoundProviderBase::~CSoundProviderBase()
{
    for (QMediaPlayer* player : m_players)
    {
        if (player->state() != QMediaPlayer::StoppedState)
            player->stop();
        player->deleteLater();
    }
}

void CSoundProviderBase::addSound(const CStringUtf8& path, SoundKind kind)
{
    m_sounds.push_back(SoundSpec{path, kind});
}

void CSoundProviderBase::loadSounds()
{
    if (m_skin == nullptr)
        return;
    for (const SoundSpec& spec : m_sounds)
    {
        // "actions/sound[type=fold]" is looked up as "/sounds/actions/sound[type=fold]"; a kind
        // the skin lacks is passed over without an error.
        const CStringUtf8 path = CStringUtf8("/sounds/") + spec.path;
        if (!skinHasNode(*m_skin, path))
            continue;
        const CXmlElem node = m_skin->findNode(path);
        // A node without "sound" is a skin error that leaves the load here.
        if (!node.hasAttribute("sound"))
            throw zad::base::xml::EXmlNullNode();
        const CStringUtf8 name = node.attribute("sound").value();
        // resourceFullPath is asked for two folders, and the first wins if the file is there. The
        // second is stored unchecked, since play tests for the file again before using it.
        CStringUtf8 file = joinFile(m_skin->resourceFullPath(node, true), name);
        if (!fileExists(file))
            file = joinFile(m_skin->resourceFullPath(node, false), name);
        m_files[spec.kind] = file;
    }
}

void CSoundProviderBase::reloadCustomSounds()
{
    m_customSounds.clear();
    // One store for all the kinds: opening it looks at its file, for every window's provider.
    const CSettings settings;
    for (const SoundSpec& spec : m_sounds)
    {
        CStringUtf8 name;
        if (nameOf(spec.path, name))
            m_customSounds.emplace_back(spec.kind, name, settings);
    }
}

CStringUtf8 CSoundProviderBase::soundFile(SoundKind kind) const
{
    const auto found = m_files.find(kind);
    return found != m_files.end() ? found->second : CStringUtf8();
}

bool CSoundProviderBase::play(SoundKind kind)
{
    // Emptied first, so that after a refusal it does not still show the sound before.
    m_lastRequest = SoundRequest();
    if (soundsMuted || soundMasterVolume <= 0)
        return false;
    // The skin must name a file for the kind; a custom file replaces that one but does not stand
    // in for a missing entry.
    const auto found = m_files.find(kind);
    if (found == m_files.end())
        return false;
    CStringUtf8 file = found->second;
    std::int32_t volume = 100;
    for (const CCustomSoundSettings& entry : m_customSounds)
    {
        if (entry.kind != kind)
            continue;
        if (!entry.enabled || entry.volume < 1)
            return false;
        volume = entry.volume;
        // The player's own file is only ever handed to the media player, never run.
        if (entry.custom && !entry.customPath.empty())
            file = entry.customPath;
        break;
    }
    if (!fileExists(file))
        return false;

    // Both are percentages: master 50 and sound 80 give 40. The division is in floating point
    // because 50 / 100 in integers would be 0; the fraction is cut, so 25 and 50 give 12.
    const std::int32_t level = static_cast<std::int32_t>(soundMasterVolume / 100.0 * volume);
    // Recorded before a player is sought, so the request is known even where no media service
    // exists.
    m_lastRequest = SoundRequest{file, level};
    QMediaPlayer* player = g_mediaServiceMissing ? nullptr : idlePlayer();
    if (player == nullptr)
        return false;
    player->setMedia(QMediaContent(QUrl::fromLocalFile(toQString(file))));
    player->setVolume(level);
    player->play();
    // Read before the sweep, which may discard this very player if its file has already failed.
    const bool playing = player->state() == QMediaPlayer::PlayingState;
    sweepPlayers();
    return playing;
}

// Null only when the media service is missing. The caller does not own the result; it stays in
// m_players.
QMediaPlayer* CSoundProviderBase::idlePlayer()
{
    for (QMediaPlayer* player : m_players)
    {
        if (isIdle(*player))
            return player;
    }
    auto* player = new QMediaPlayer();
    if (player->availability() == QMultimedia::ServiceMissing)
    {
        g_mediaServiceMissing = true;
        delete player;
        if (soundProviderLogger().level() <= logging::kLevelWarn)
            soundProviderLogger().log(logging::kLevelWarn, "No media player service: the sounds are not played");
        return nullptr;
    }
    m_players.push_back(player);
    return player;
}

// Keeps the pool down to the players in use: three overlapping sounds make three players, and
// those that have ended go at a later play, except one that is reused for it.
void CSoundProviderBase::sweepPlayers()
{
    for (auto it = m_players.begin(); it != m_players.end();)
    {
        QMediaPlayer* player = *it;
        if (!isIdle(*player))
        {
            ++it;
            continue;
        }
        // Deletion is left to the event loop. erase gives the next valid position, so the loop
        // must not advance as well.
        player->deleteLater();
        it = m_players.erase(it);
    }
}

// The reload must follow the reset, as m_customSounds holds copies read earlier.
void CSoundProviderBase::resetSettings()
{
    resetSoundSettings();
    reloadCustomSounds();
}

// ---- CSoundProvider ----

CSoundProvider::CSoundProvider() : CSoundProviderBase(&Poker::gui::CClientSkinsManager::instance().getResLoader())
{
    // Registered before reloadCustomSounds, which reads settings only for known sounds. The click
    // is added only if the skin has it at this moment, the provider being made once.
    addSound("sound[type=error]", kSoundError);
    if (skinHasNode(*skin(), "/sounds/sound[type=click]"))
        addSound("sound[type=click]", kSoundClick);
    reloadCustomSounds();
}

CSoundProvider& CSoundProvider::instance()
{
    // Function statics are made once even when two threads ask together.
    static CSoundProvider provider;
    return provider;
}

// Each call of the hook looks the files up again; the first may also create the provider.
void installSoundReloadHook()
{
    Poker::gui::CClientSkinsManager::setSoundReloadHook([](Poker::gui::CClientSkinsManager&) {
        // A broken sound node in a skin update must not end the program: the skin stays loaded,
        // the kinds read before the error keep their files.
        try
        {
            CSoundProvider::instance().loadSounds();
        }
        catch (const zad::base::EException& error)
        {
            CStringUtf8 text("Error loading sounds: ");
            text += error.what();
            if (soundProviderLogger().level() <= logging::kLevelError)
                soundProviderLogger().log(logging::kLevelError, text.c_str());
        }
    });
}

// ---- CTableSoundProvider ----

namespace
{

// The choice is for the whole set: a table skin with "/sounds" but no fold sound leaves fold
// silent and does not borrow the client skin's. The pointer is not owned, so the loader must
// outlive the provider.
CResLoader* tableSkinOf(const void* owner)
{
    Poker::gui::CTableSkinsManager* manager = Poker::gui::CClientTableSkinsManager::instance().find(owner);
    if (manager != nullptr && skinHasNode(manager->getResLoader(), "/sounds"))
        return &manager->getResLoader();
    return &Poker::gui::CClientSkinsManager::instance().getResLoader();
}

}  // namespace

// The sounds are registered and their settings read here, but the skin's files come only with
// loadSounds, which throws on a node without "sound".
CTableSoundProvider::CTableSoundProvider(const void* owner, char /*gameType*/) : CSoundProviderBase(tableSkinOf(owner))
{
    for (const SoundSpec& spec : kTableSounds)
        addSound(spec.path, spec.kind);
    reloadCustomSounds();
}

}  // namespace Poker::cc
