#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "base/no_copy.h"
#include "base/string_utf8.h"

class QMediaPlayer;

namespace Poker::gui
{
class CResLoader;
}

namespace Poker::cc
{

class CSettings;

// Sound kinds; a player action's sound is its action value plus kActionSoundBase.
using SoundKind = std::int32_t;
constexpr SoundKind kSoundError = 1;
constexpr SoundKind kSoundMoveCard = 2;
constexpr SoundKind kSoundMoveMoney = 3;
constexpr SoundKind kSoundAway = 4;
constexpr SoundKind kSoundCongratulation = 5;
constexpr SoundKind kSoundTableWarning1 = 6;
constexpr SoundKind kSoundTableWarning2 = 7;
constexpr SoundKind kSoundYourTurn = 8;
constexpr SoundKind kSoundPotToPlayer = 9;
constexpr SoundKind kSoundChangeActive = 10;
constexpr SoundKind kSoundGameChange = 11;
constexpr SoundKind kSoundClick = 12;
constexpr SoundKind kActionSoundBase = 13;

// Process-wide, GUI thread: the master volume (0 to 100) and the switch that silences every
// provider. The sound options pages read them directly.
extern std::int32_t soundMasterVolume;
extern bool soundsMuted;

// Master volume 100, unmuted, the "Sounds" settings group removed.
void resetSoundSettings();
// "Sounds/MasterVolume" (100 when absent) into the master volume.
void loadSoundSettings();
void saveMasterVolume();
void setMasterVolume(std::int32_t volume);
void setSoundsMuted(bool muted);

// A sound kind and its node below the skin's "/sounds/".
struct SoundSpec
{
    zad::base::CStringUtf8 path;
    SoundKind kind = 0;
};

// The player's own setting for one kind, under "Sounds/Custom/<name>/".
class CCustomSoundSettings
{
public:
    CCustomSoundSettings(SoundKind kind, const zad::base::CStringUtf8& name);
    // Read from a store the caller opened (one for all the kinds of a provider).
    CCustomSoundSettings(SoundKind kind, const zad::base::CStringUtf8& name, const CSettings& settings);
    // A custom entry without a path loads as not custom.
    void load();
    void load(const CSettings& settings);
    void save() const;

    SoundKind kind;
    zad::base::CStringUtf8 name;
    zad::base::CStringUtf8 customPath;
    std::int32_t volume = 100;
    bool enabled = true;
    bool custom = false;
};

// What the last call of `play` chose to play (the file and its volume), also when no media player
// could take it; empty when it chose nothing.
struct SoundRequest
{
    zad::base::CStringUtf8 file;
    std::int32_t volume = 0;
};

// Turns a sound kind into a file of the skin, applies the player's settings and the master
// volume and plays it on a pooled media player. GUI thread only.
class CSoundProviderBase : private zad::base::NoCopy
{
public:
    explicit CSoundProviderBase(Poker::gui::CResLoader* skin);
    virtual ~CSoundProviderBase();

    // Resolves the file of every registered kind in the skin. A kind whose node is missing keeps
    // the file of an earlier load; a node without "sound" throws EXmlNullNode, the kinds before
    // it loaded.
    void loadSounds();
    // One custom entry per registered kind with a name, each read from the settings.
    void reloadCustomSounds();
    // True when a player reports playing right after the start. Without a media player service
    // (Qt Multimedia without a back end) nothing plays and no player is made after the first.
    bool play(SoundKind kind);
    bool playAction(std::int32_t action) { return play(action + kActionSoundBase); }
    // resetSoundSettings, then the custom entries read again.
    void resetSettings();

    const std::vector<SoundSpec>& sounds() const noexcept { return m_sounds; }
    std::vector<CCustomSoundSettings>& customSounds() noexcept { return m_customSounds; }
    // The skin file of a kind; empty when it has none.
    zad::base::CStringUtf8 soundFile(SoundKind kind) const;
    const SoundRequest& lastRequest() const noexcept { return m_lastRequest; }
    // The media players the provider holds (playing, or not yet swept).
    std::size_t playerCount() const noexcept { return m_players.size(); }
    Poker::gui::CResLoader* skin() const noexcept { return m_skin; }

protected:
    void addSound(const zad::base::CStringUtf8& path, SoundKind kind);

private:
    QMediaPlayer* idlePlayer();
    void sweepPlayers();

    std::vector<SoundSpec> m_sounds;
    Poker::gui::CResLoader* m_skin;
    std::map<SoundKind, zad::base::CStringUtf8> m_files;
    std::vector<CCustomSoundSettings> m_customSounds;
    std::vector<QMediaPlayer*> m_players;
    SoundRequest m_lastRequest;
};

// The application-wide provider over the client skin: the error sound and, when the skin has
// one, the click sound.
class CSoundProvider : public CSoundProviderBase
{
public:
    static CSoundProvider& instance();

private:
    CSoundProvider();
};

// Makes the client skins manager reload the application-wide sounds after each skin it loads;
// a skin error there is logged, never passed on.
void installSoundReloadHook();

// The sounds of one table-like window, from the table skin of its owner (the default table
// skin when the owner has none), or from the client skin when that table skin has no "/sounds".
class CTableSoundProvider : public CSoundProviderBase
{
public:
    CTableSoundProvider(const void* owner, char gameType);
};

}  // namespace Poker::cc
