#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "app/bet_presets.h"
#include "app/table_hot_keys.h"

namespace Poker::gui
{

// The player's table options: display, automatic actions, chat filters, bet presets, table hot
// keys, automatic rebuy, quick seating and per-player choices. A plain value holder whose every
// access is virtual: the application core derives from it to persist what is set, the table
// windows to redraw, the options and lobby chat dialogs to edit their own copy. The holder's own
// setters only store; they interpret nothing (any id, amount or text is kept as given).
class CGameOptionsHolder
{
public:
    using PlayerId = std::uint32_t;
    // A 32-bit colour word as the settings store keeps it.
    using Color = std::uint32_t;

    // Every option at its default; the two funds-in-big-blinds options take the program
    // configuration's useTableFundsToBbConversionDefaultEnabled as it is at construction.
    CGameOptionsHolder();
    CGameOptionsHolder(const CGameOptionsHolder&) = default;
    CGameOptionsHolder(CGameOptionsHolder&&) = default;
    CGameOptionsHolder& operator=(const CGameOptionsHolder&) = default;
    CGameOptionsHolder& operator=(CGameOptionsHolder&&) = default;

    // The virtual operations: getters, then setters, each in the order the options are declared.
    virtual ~CGameOptionsHolder();

    virtual bool getAnimation() const;
    virtual bool getSound() const;
    virtual bool getDisplayBetAmounts() const;
    virtual bool getAutoOpenTable() const;
    virtual bool getBetOnEnterPressed() const;
    virtual bool getDisableStatistics() const;
    virtual bool getDontOpenTournLobbyOnStart() const;
    virtual bool getMuckLosingHand() const;
    virtual bool getAutoPostBlinds() const;
    virtual bool getAutoPostAnte() const;
    virtual bool getRunItTwice() const;
    virtual bool getBankUp() const;
    virtual bool getHideOtherPlayersBankUp() const;
    virtual bool getActivateWheelEventForRatesSlider() const;
    virtual bool getRatesSliderWheelStepEqualBB() const;
    virtual bool getShowRatesSliderButtons() const;
    virtual const CBetPresets& getBetPresets() const;
    // False for a player the holder knows nothing of.
    virtual bool isPlayerAvatarHidden(PlayerId playerId) const;
    virtual bool getDisablePopUpChatMessages() const;
    virtual bool getDisableDealerChatMessages() const;
    virtual bool isPlayerPopupChatHidden(PlayerId playerId) const;
    virtual bool isPlayerChatBlocked(PlayerId playerId) const;
    // True with `color` written when the player has a backlight; false with `color` untouched.
    virtual bool getPlayerAvatarBacklight(PlayerId playerId, Color& color) const;
    // Every marked player with the colour of the mark, for the lists that show the marks.
    const std::map<PlayerId, Color>& playerAvatarBacklights() const noexcept { return m_avatarBacklight; }
    virtual bool getConvertTableFundsToBB() const;
    virtual bool getConvertTournamentTableFundsToBB() const;
    virtual bool getUseFoldAsFastFold() const;
    virtual bool getDontConfirmFold() const;
    virtual bool getAutoStraddle() const;
    virtual bool getNoStraddle() const;
    virtual bool getLockTableOrientation() const;
    // 0 is no colour of the player's own.
    virtual const Color& getPlayerChatColor() const;
    virtual bool getDisplayFlagOnAvatar() const;
    // Not persisted: the table window's "/chk-auto-discard" check box toggles it.
    virtual bool getAutoDiscard() const;
    virtual bool getQuickSeatingEnabled() const;
    virtual std::int64_t getQuickSeatingAmountInBb() const;
    virtual bool getAutoRebuyEnabled() const;
    virtual std::int64_t getAutoRebuyMinLimitInBb() const;
    virtual std::int64_t getAutoRebuyAmountInBb() const;

    virtual void setAnimation(bool value);
    virtual void setSound(bool value);
    virtual void setDisplayBetAmounts(bool value);
    virtual void setAutoOpenTable(bool value);
    virtual void setBetOnEnterPressed(bool value);
    virtual void setDisableStatistics(bool value);
    virtual void setDontOpenTournLobbyOnStart(bool value);
    virtual void setMuckLosingHand(bool value);
    virtual void setAutoPostBlinds(bool value);
    virtual void setAutoPostAnte(bool value);
    virtual void setRunItTwice(bool value);
    virtual void setBankUp(bool value);
    virtual void setHideOtherPlayersBankUp(bool value);
    virtual void setActivateWheelEventForRatesSlider(bool value);
    virtual void setRatesSliderWheelStepEqualBB(bool value);
    virtual void setShowRatesSliderButtons(bool value);
    virtual void setBetPresets(const CBetPresets& presets);
    virtual void setPlayerAvatarHidden(PlayerId playerId, bool hidden);
    virtual void setDisablePopUpChatMessages(bool value);
    virtual void setDisableDealerChatMessages(bool value);
    virtual void setPlayerPopupChatHidden(PlayerId playerId, bool hidden);
    virtual void setPlayerChatBlocked(PlayerId playerId, bool blocked);
    virtual void setPlayerAvatarBacklight(PlayerId playerId, Color color);
    virtual void removePlayerAvatarBacklight(PlayerId playerId);
    virtual void setConvertTableFundsToBB(bool value);
    virtual void setConvertTournamentTableFundsToBB(bool value);
    virtual void setTableHotKeys(const CTableHotKeys& hotKeys);
    virtual void setChineseLeavedCardsDisplayOption(int value);
    virtual void setChinesePocketCardsSortOrder(int value);
    virtual void setUseFoldAsFastFold(bool value);
    virtual void setDontConfirmFold(bool value);
    // True also clears noStraddle; false leaves it as it is.
    virtual void setAutoStraddle(bool on);
    // True also clears autoStraddle; false leaves it as it is.
    virtual void setNoStraddle(bool on);
    virtual void setLockTableOrientation(bool value);
    virtual void setPlayerChatColor(const Color& color);
    virtual void setDisplayFlagOnAvatar(bool value);
    virtual void setAutoDiscard(bool value);
    virtual void setQuickSeatingEnabled(bool value);
    virtual void setQuickSeatingAmountInBb(std::int64_t value);
    virtual void setAutoRebuyEnabled(bool value);
    virtual void setAutoRebuyMinLimitInBb(std::int64_t value);
    virtual void setAutoRebuyAmountInBb(std::int64_t value);
    // Calls setAutoRebuyEnabled, setAutoRebuyMinLimitInBb and setAutoRebuyAmountInBb in this
    // order, virtually, so that what a derived class adds to each runs too.
    virtual void setAmounts(bool enabled, std::int64_t minLimitInBb, std::int64_t amountInBb);

    // The players whose flag is set, in ascending id order (what the core stores as a list).
    std::vector<PlayerId> avatarHiddenPlayers() const;
    std::vector<PlayerId> popupChatHiddenPlayers() const;
    std::vector<PlayerId> chatBlockedPlayers() const;

    // The options without a virtual getter: their users read them here.
    const CTableHotKeys& tableHotKeys() const { return m_tableHotKeys; }
    int chineseLeavedCardsDisplayOption() const { return m_chineseLeavedCardsDisplayOption; }
    int chinesePocketCardsSortOrder() const { return m_chinesePocketCardsSortOrder; }

private:
    bool m_animation = true;
    bool m_sound = true;
    bool m_displayBetAmounts = true;
    bool m_autoOpenTable = false;
    bool m_betOnEnterPressed = true;
    bool m_disableStatistics = false;
    bool m_dontOpenTournLobbyOnStart = false;
    bool m_muckLosingHand = false;
    bool m_autoPostBlinds = false;
    bool m_autoPostAnte = false;
    bool m_runItTwice = false;
    bool m_bankUp = false;
    bool m_hideOtherPlayersBankUp = false;
    bool m_activateWheelEventForRatesSlider = true;
    bool m_ratesSliderWheelStepEqualBB = true;
    bool m_showRatesSliderButtons = true;
    bool m_disablePopUpChatMessages = false;
    bool m_disableDealerChatMessages = false;
    bool m_convertTableFundsToBB = false;
    bool m_convertTournamentTableFundsToBB = false;
    bool m_useFoldAsFastFold = true;
    bool m_dontConfirmFold = false;
    bool m_autoStraddle = false;
    bool m_noStraddle = false;
    bool m_lockTableOrientation = true;
    Color m_playerChatColor = 0;
    bool m_displayFlagOnAvatar = true;
    bool m_autoDiscard = false;
    bool m_quickSeatingEnabled = false;
    std::int64_t m_quickSeatingAmountInBb = 0;
    bool m_autoRebuyEnabled = false;
    std::int64_t m_autoRebuyMinLimitInBb = 0;
    std::int64_t m_autoRebuyAmountInBb = 0;
    CBetPresets m_betPresets;
    std::map<PlayerId, bool> m_avatarHidden;
    std::map<PlayerId, bool> m_popupChatHidden;
    std::map<PlayerId, bool> m_chatBlocked;
    std::map<PlayerId, Color> m_avatarBacklight;
    CTableHotKeys m_tableHotKeys;
    int m_chineseLeavedCardsDisplayOption = 1;
    int m_chinesePocketCardsSortOrder = 0;
};

}  // namespace Poker::gui
