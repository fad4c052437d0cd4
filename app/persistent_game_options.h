#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "app/game_options_holder.h"
#include "base/string_utf8.h"
#include "config/mini_config_values.h"
#include "services/favorite_seats.h"
#include "services/favorite_tables.h"
#include "services/player_notes.h"

namespace Poker::cc
{

class CSettings;

// What the persistent options need of the data model: the login, the player and his level, the
// server-sent configuration, the display currencies, and the player-option requests. The core
// manager's link goes to its data model; a test records what is sent.
class IGameOptionsLink
{
public:
    virtual ~IGameOptionsLink() = default;

    virtual bool isLoggedIn() const = 0;
    // 0 when nobody is logged in.
    virtual std::uint32_t playerId() const = 0;
    virtual bool mayChangeChatColor() const = 0;
    // The server-sent configuration (its built-in values before any arrived).
    virtual CMiniConfigValues miniConfig() const = 0;
    virtual std::vector<int> displayMoneyTypes() const = 0;
    virtual void setDisplayMoneyType(std::int32_t moneyType) = 0;
    // CustomOptionsQuery 'I' with one name and value text.
    virtual void sendOption(const zad::base::CStringUtf8& name, const zad::base::CStringUtf8& value) = 0;
    // CustomOptionsQuery 'R' for one name.
    virtual void removeOption(const zad::base::CStringUtf8& name) = 0;
    // A notification without parameters into the data model's queue.
    virtual void postNotification(std::int32_t type) = 0;
};

// The option holder that keeps the player's options: loaded from the settings store at start and
// at login, the options the server keeps sent to it as player options, the per-player choices
// written under "PlayerSpecificOptions/<player id>/". Old settings keys of server-kept options are
// sent again at every login until the server acknowledges them (the acknowledgement removes them).
// GUI thread.
class CPersistentGameOptions : public Poker::gui::CGameOptionsHolder
{
public:
    static constexpr std::int32_t kOptionsChangedNotification = 76;
    static constexpr std::int32_t kFavoriteTablesNotification = 106;
    static constexpr int kDisplayBetAmountsActionCode = 40112;
    static constexpr int kDisplayFlagOnAvatarActionCode = 40215;

    CPersistentGameOptions();
    ~CPersistentGameOptions() override;

    // Where the options go; without a link nobody is logged in, nothing is sent and the
    // configuration has its built-in values. Not owned.
    void setGameOptionsLink(IGameOptionsLink* link) noexcept { m_optionsLink = link; }
    // An INI file instead of the per-user store (tests, portable installs).
    void setGameOptionsSettingsPath(const zad::base::CStringUtf8& path) { m_settingsPath = path; }

    // The option holders of the open windows, in the order of their dialogs' text ids; the
    // application manager walks its dialogs holder. Each change the player makes reaches them too.
    using OpenHolders = std::function<std::vector<Poker::gui::CGameOptionsHolder*>()>;
    void setOpenOptionHolders(OpenHolders openHolders) { m_openHolders = std::move(openHolders); }

    // The start-up load from the global keys.
    void loadStartupGameOptions();
    // The display options that depend on the menus the program offers: DisplayBetAmounts is read
    // only when the menu offers it (true otherwise); an absent DisplayFlagOnAvatar is true only
    // when its menu is offered.
    void applyMenuGameOptions(const std::function<bool(int)>& isKnownActionCode);
    // The login load: per-player keys, then the old keys of server-kept options.
    void loadPlayerGameOptions();

    // The per-player key of an option for the logged-in player (id 0 when nobody is).
    zad::base::CStringUtf8 playerKey(const zad::base::CStringUtf8& name) const;

    // Recolours the frames of the table windows after a hot-key change.
    virtual void updateTableFrames() {}

    // Options kept in memory only: stored, then given to the open windows.
    void setAnimation(bool value) override;
    void setSound(bool value) override;
    void setDisplayBetAmounts(bool value) override;
    void setAutoOpenTable(bool value) override;
    void setBetOnEnterPressed(bool value) override;
    void setDisableStatistics(bool value) override;
    void setDontOpenTournLobbyOnStart(bool value) override;
    void setMuckLosingHand(bool value) override;
    void setAutoPostBlinds(bool value) override;
    void setAutoPostAnte(bool value) override;
    void setBankUp(bool value) override;
    void setHideOtherPlayersBankUp(bool value) override;
    void setDisablePopUpChatMessages(bool value) override;
    void setDisableDealerChatMessages(bool value) override;
    void setUseFoldAsFastFold(bool value) override;
    void setDontConfirmFold(bool value) override;
    void setLockTableOrientation(bool value) override;

    // Server-kept and per-player setters; what changed reaches the open windows.
    void setRunItTwice(bool value) override;
    void setActivateWheelEventForRatesSlider(bool value) override;
    void setRatesSliderWheelStepEqualBB(bool value) override;
    void setShowRatesSliderButtons(bool value) override;
    void setBetPresets(const Poker::gui::CBetPresets& presets) override;
    void setPlayerAvatarHidden(PlayerId playerId, bool hidden) override;
    void setPlayerPopupChatHidden(PlayerId playerId, bool hidden) override;
    void setPlayerChatBlocked(PlayerId playerId, bool blocked) override;
    void setPlayerAvatarBacklight(PlayerId playerId, Color color) override;
    void removePlayerAvatarBacklight(PlayerId playerId) override;
    void setConvertTableFundsToBB(bool value) override;
    void setConvertTournamentTableFundsToBB(bool value) override;
    void setTableHotKeys(const Poker::gui::CTableHotKeys& hotKeys) override;
    void setChineseLeavedCardsDisplayOption(int value) override;
    void setChinesePocketCardsSortOrder(int value) override;
    void setAutoStraddle(bool on) override;
    void setNoStraddle(bool on) override;
    void setPlayerChatColor(const Color& color) override;
    void setDisplayFlagOnAvatar(bool value) override;
    void setQuickSeatingEnabled(bool value) override;
    void setQuickSeatingAmountInBb(std::int64_t value) override;
    void setAmounts(bool enabled, std::int64_t minLimitInBb, std::int64_t amountInBb) override;

    // The player's preferences outside the holder.
    virtual void savePlayerSpecificOption(bool fastTournamentRegistration);
    bool fastTournamentRegistration() const noexcept { return m_fastTournamentRegistration; }
    void setConsiderReRegisterInSpin(bool value);
    bool considerReRegisterInSpin() const noexcept { return m_considerReRegisterInSpin; }
    void setDailyResetStatistics(bool value);
    bool dailyResetStatistics() const noexcept { return m_dailyResetStatistics; }
    // Seat 255 forgets the table size's seat.
    void setFavoriteSeat(std::int32_t seatCount, std::uint32_t seat);
    void addFavoriteTable(std::uint32_t tableId);
    void removeFavoriteTable(std::uint32_t tableId);
    const CFavoriteSeats& favoriteSeats() const noexcept { return m_favoriteSeats; }
    const CFavoriteTables& favoriteTables() const noexcept { return m_favoriteTables; }

    // Stores the note on a player (a new one with its nick) stamped with the UTC time and sends
    // it as "player_note_<id>"; false, with nothing sent, when the text is the note's already.
    bool setPlayerNote(std::uint32_t playerId, const zad::base::CStringUtf8& nick, const zad::base::CStringUtf8& text);
    CPlayerNotes& playerNotes() noexcept { return m_playerNotes; }

    // Value texts of player options.
    static zad::base::CStringUtf8 boolText(bool value);
    static zad::base::CStringUtf8 realText(double value);

protected:
    std::unique_ptr<CSettings> openOptionsSettings() const;
    // Values the server sent (or the logout's defaults): stored, never sent back.
    void storeConsiderReRegisterInSpin(bool value) noexcept { m_considerReRegisterInSpin = value; }
    void storeDailyResetStatistics(bool value) noexcept { m_dailyResetStatistics = value; }
    CFavoriteSeats& favoriteSeatsStore() noexcept { return m_favoriteSeats; }
    CFavoriteTables& favoriteTablesStore() noexcept { return m_favoriteTables; }

private:
    bool loggedIn() const;
    // Calls the same setter on every open window's holder.
    void propagate(const std::function<void(Poker::gui::CGameOptionsHolder&)>& call) const;
    void send(const zad::base::CStringUtf8& name, const zad::base::CStringUtf8& value);
    void sendBool(const zad::base::CStringUtf8& name, bool value) { send(name, boolText(value)); }
    // A server-kept boolean: sent when it changes or while its old key exists, stored when it
    // changes; nothing while logged out.
    void setServerBool(const char* name, bool value, bool current, const std::function<void(bool)>& store,
                       const std::function<void(Poker::gui::CGameOptionsHolder&)>& forward);
    void writePlayerList(const char* name, const std::vector<PlayerId>& ids);
    void readPlayerList(const CSettings& settings, const char* name, void (CPersistentGameOptions::*mark)(PlayerId));
    void markAvatarHidden(PlayerId id) { CGameOptionsHolder::setPlayerAvatarHidden(id, true); }
    void markPopupChatHidden(PlayerId id) { CGameOptionsHolder::setPlayerPopupChatHidden(id, true); }
    void markChatBlocked(PlayerId id) { CGameOptionsHolder::setPlayerChatBlocked(id, true); }

    IGameOptionsLink* m_optionsLink = nullptr;
    OpenHolders m_openHolders;
    zad::base::CStringUtf8 m_settingsPath;
    bool m_fastTournamentRegistration = false;
    bool m_considerReRegisterInSpin = true;
    bool m_dailyResetStatistics = false;
    CFavoriteSeats m_favoriteSeats;
    CFavoriteTables m_favoriteTables;
    CPlayerNotes m_playerNotes;
};

}  // namespace Poker::cc
