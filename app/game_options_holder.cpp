/*
 * Keeps table options in memory: single values in members, per-player choices in maps keyed by
 * player id. Setters write straight to these and getters read them back, so a change shows at the
 * next read and nobody is notified from here. The few links between options are the two straddle
 * flags, which clear one another, and setAmounts, which goes through three other setters. Nothing
 * here locks, so threads that share a holder must arrange that themselves.
 */
#include "app/game_options_holder.h"

#include "config/poker_configuration.h"

namespace Poker::gui
{

namespace
{

// Looks the player up with find, so asking about an unknown id adds no entry. A missing entry and
// a stored false give the same answer.
bool flagOf(const std::map<CGameOptionsHolder::PlayerId, bool>& map, CGameOptionsHolder::PlayerId playerId)
{
    const auto it = map.find(playerId);
    return it != map.end() && it->second;
}

// Entries stored as false are left out, since clearing a flag keeps the player in the map. The
// map's key order makes the result ascending: {3: false, 5: true, 7: true} gives 5, 7.
std::vector<CGameOptionsHolder::PlayerId> flaggedPlayers(
    const std::map<CGameOptionsHolder::PlayerId, bool>& map)
{
    std::vector<CGameOptionsHolder::PlayerId> ids;
    for (const auto& [id, flag] : map)
    {
        if (flag)
        {
            ids.push_back(id);
        }
    }
    return ids;
}

}  // namespace

CGameOptionsHolder::CGameOptionsHolder()
{
    // Read once per default construction: a later change of the configuration does not reach
    // holders that exist, and a copied holder takes its source's values instead. The configuration
    // instance must be available by the time a holder is built.
    const bool fundsInBb =
        common::CPokerConfiguration::instance()->useTableFundsToBbConversionDefaultEnabled();
    // Both options start from the same value but are separate afterwards; setting one leaves the
    // other alone. The members are written directly because a virtual call in a constructor would
    // not reach a derived class's override.
    m_convertTableFundsToBB = fundsInBb;
    m_convertTournamentTableFundsToBB = fundsInBb;
}

CGameOptionsHolder::~CGameOptionsHolder() = default;

bool CGameOptionsHolder::getAnimation() const
{
    return m_animation;
}

bool CGameOptionsHolder::getSound() const
{
    return m_sound;
}

bool CGameOptionsHolder::getDisplayBetAmounts() const
{
    return m_displayBetAmounts;
}

bool CGameOptionsHolder::getAutoOpenTable() const
{
    return m_autoOpenTable;
}

bool CGameOptionsHolder::getBetOnEnterPressed() const
{
    return m_betOnEnterPressed;
}

bool CGameOptionsHolder::getDisableStatistics() const
{
    return m_disableStatistics;
}

bool CGameOptionsHolder::getDontOpenTournLobbyOnStart() const
{
    return m_dontOpenTournLobbyOnStart;
}

bool CGameOptionsHolder::getMuckLosingHand() const
{
    return m_muckLosingHand;
}

bool CGameOptionsHolder::getAutoPostBlinds() const
{
    return m_autoPostBlinds;
}

bool CGameOptionsHolder::getAutoPostAnte() const
{
    return m_autoPostAnte;
}

bool CGameOptionsHolder::getRunItTwice() const
{
    return m_runItTwice;
}

bool CGameOptionsHolder::getBankUp() const
{
    return m_bankUp;
}

bool CGameOptionsHolder::getHideOtherPlayersBankUp() const
{
    return m_hideOtherPlayersBankUp;
}

bool CGameOptionsHolder::getActivateWheelEventForRatesSlider() const
{
    return m_activateWheelEventForRatesSlider;
}

bool CGameOptionsHolder::getRatesSliderWheelStepEqualBB() const
{
    return m_ratesSliderWheelStepEqualBB;
}

bool CGameOptionsHolder::getShowRatesSliderButtons() const
{
    return m_showRatesSliderButtons;
}

// The reference is to the holder's own member: it shows later setBetPresets calls and is valid
// only while the holder lives. Copy it to keep a snapshot.
const CBetPresets& CGameOptionsHolder::getBetPresets() const
{
    return m_betPresets;
}

bool CGameOptionsHolder::isPlayerAvatarHidden(PlayerId playerId) const
{
    return flagOf(m_avatarHidden, playerId);
}

bool CGameOptionsHolder::getDisablePopUpChatMessages() const
{
    return m_disablePopUpChatMessages;
}

bool CGameOptionsHolder::getDisableDealerChatMessages() const
{
    return m_disableDealerChatMessages;
}

bool CGameOptionsHolder::isPlayerPopupChatHidden(PlayerId playerId) const
{
    return flagOf(m_popupChatHidden, playerId);
}

// Blocked chat, hidden pop-up chat and hidden avatar are three independent maps; setting one flag
// for a player does not change the answers for the other two.
bool CGameOptionsHolder::isPlayerChatBlocked(PlayerId playerId) const
{
    return flagOf(m_chatBlocked, playerId);
}

bool CGameOptionsHolder::getPlayerAvatarBacklight(PlayerId playerId, Color& color) const
{
    // Being in the map is what marks a player, not the colour: a player stored with colour 0 still
    // yields true and writes 0.
    const auto it = m_avatarBacklight.find(playerId);
    if (it == m_avatarBacklight.end())
    {
        return false;
    }
    color = it->second;
    return true;
}

bool CGameOptionsHolder::getConvertTableFundsToBB() const
{
    return m_convertTableFundsToBB;
}

bool CGameOptionsHolder::getConvertTournamentTableFundsToBB() const
{
    return m_convertTournamentTableFundsToBB;
}

bool CGameOptionsHolder::getUseFoldAsFastFold() const
{
    return m_useFoldAsFastFold;
}

bool CGameOptionsHolder::getDontConfirmFold() const
{
    return m_dontConfirmFold;
}

bool CGameOptionsHolder::getAutoStraddle() const
{
    return m_autoStraddle;
}

// Both straddle flags may be false together, but the setters here never leave both true.
bool CGameOptionsHolder::getNoStraddle() const
{
    return m_noStraddle;
}

bool CGameOptionsHolder::getLockTableOrientation() const
{
    return m_lockTableOrientation;
}

const CGameOptionsHolder::Color& CGameOptionsHolder::getPlayerChatColor() const
{
    return m_playerChatColor;
}

bool CGameOptionsHolder::getDisplayFlagOnAvatar() const
{
    return m_displayFlagOnAvatar;
}

bool CGameOptionsHolder::getAutoDiscard() const
{
    return m_autoDiscard;
}

bool CGameOptionsHolder::getQuickSeatingEnabled() const
{
    return m_quickSeatingEnabled;
}

// The amount is stored apart from the enabled flag and returned even while quick seating is off,
// so a caller that acts on it has to check getQuickSeatingEnabled as well.
std::int64_t CGameOptionsHolder::getQuickSeatingAmountInBb() const
{
    return m_quickSeatingAmountInBb;
}

bool CGameOptionsHolder::getAutoRebuyEnabled() const
{
    return m_autoRebuyEnabled;
}

// The limit and the rebuy amount are not compared with each other anywhere in this class, and both
// stay readable while automatic rebuy is off.
std::int64_t CGameOptionsHolder::getAutoRebuyMinLimitInBb() const
{
    return m_autoRebuyMinLimitInBb;
}

std::int64_t CGameOptionsHolder::getAutoRebuyAmountInBb() const
{
    return m_autoRebuyAmountInBb;
}

void CGameOptionsHolder::setAnimation(bool value)
{
    m_animation = value;
}

void CGameOptionsHolder::setSound(bool value)
{
    m_sound = value;
}

void CGameOptionsHolder::setDisplayBetAmounts(bool value)
{
    m_displayBetAmounts = value;
}

void CGameOptionsHolder::setAutoOpenTable(bool value)
{
    m_autoOpenTable = value;
}

void CGameOptionsHolder::setBetOnEnterPressed(bool value)
{
    m_betOnEnterPressed = value;
}

void CGameOptionsHolder::setDisableStatistics(bool value)
{
    m_disableStatistics = value;
}

void CGameOptionsHolder::setDontOpenTournLobbyOnStart(bool value)
{
    m_dontOpenTournLobbyOnStart = value;
}

void CGameOptionsHolder::setMuckLosingHand(bool value)
{
    m_muckLosingHand = value;
}

void CGameOptionsHolder::setAutoPostBlinds(bool value)
{
    m_autoPostBlinds = value;
}

void CGameOptionsHolder::setAutoPostAnte(bool value)
{
    m_autoPostAnte = value;
}

void CGameOptionsHolder::setRunItTwice(bool value)
{
    m_runItTwice = value;
}

void CGameOptionsHolder::setBankUp(bool value)
{
    m_bankUp = value;
}

void CGameOptionsHolder::setHideOtherPlayersBankUp(bool value)
{
    m_hideOtherPlayersBankUp = value;
}

void CGameOptionsHolder::setActivateWheelEventForRatesSlider(bool value)
{
    m_activateWheelEventForRatesSlider = value;
}

void CGameOptionsHolder::setRatesSliderWheelStepEqualBB(bool value)
{
    m_ratesSliderWheelStepEqualBB = value;
}

void CGameOptionsHolder::setShowRatesSliderButtons(bool value)
{
    m_showRatesSliderButtons = value;
}

// Replaces the whole set. To change one preset, copy the current set, alter the copy and pass it
// back.
void CGameOptionsHolder::setBetPresets(const CBetPresets& presets)
{
    m_betPresets = presets;
}

void CGameOptionsHolder::setPlayerAvatarHidden(PlayerId playerId, bool hidden)
{
    // Creates the entry or overwrites it, so repeating a call is harmless. Passing false stores
    // false rather than erasing the player.
    m_avatarHidden[playerId] = hidden;
}

void CGameOptionsHolder::setDisablePopUpChatMessages(bool value)
{
    m_disablePopUpChatMessages = value;
}

void CGameOptionsHolder::setDisableDealerChatMessages(bool value)
{
    m_disableDealerChatMessages = value;
}

void CGameOptionsHolder::setPlayerPopupChatHidden(PlayerId playerId, bool hidden)
{
    m_popupChatHidden[playerId] = hidden;
}

void CGameOptionsHolder::setPlayerChatBlocked(PlayerId playerId, bool blocked)
{
    m_chatBlocked[playerId] = blocked;
}

void CGameOptionsHolder::setPlayerAvatarBacklight(PlayerId playerId, Color color)
{
    // A second call for the same player replaces the colour, so there is at most one mark per
    // player.
    m_avatarBacklight[playerId] = color;
}

void CGameOptionsHolder::removePlayerAvatarBacklight(PlayerId playerId)
{
    // Erasing is the only way to take a mark away, as no colour value means unmarked. For a player
    // without a mark this does nothing.
    m_avatarBacklight.erase(playerId);
}

void CGameOptionsHolder::setConvertTableFundsToBB(bool value)
{
    m_convertTableFundsToBB = value;
}

void CGameOptionsHolder::setConvertTournamentTableFundsToBB(bool value)
{
    m_convertTournamentTableFundsToBB = value;
}

void CGameOptionsHolder::setTableHotKeys(const CTableHotKeys& hotKeys)
{
    m_tableHotKeys = hotKeys;
}

void CGameOptionsHolder::setChineseLeavedCardsDisplayOption(int value)
{
    m_chineseLeavedCardsDisplayOption = value;
}

void CGameOptionsHolder::setChinesePocketCardsSortOrder(int value)
{
    m_chinesePocketCardsSortOrder = value;
}

void CGameOptionsHolder::setUseFoldAsFastFold(bool value)
{
    m_useFoldAsFastFold = value;
}

void CGameOptionsHolder::setDontConfirmFold(bool value)
{
    m_dontConfirmFold = value;
}

// The two straddle choices exclude each other. Only the other flag is cleared, not set through
// its setter: the core sends the option it was asked to change and nothing else.
void CGameOptionsHolder::setAutoStraddle(bool on)
{
    m_autoStraddle = on;
    // Starting with noStraddle on, setAutoStraddle(true) leaves auto on and no off. A following
    // setAutoStraddle(false) leaves both off: the earlier choice is not restored.
    if (on)
    {
        m_noStraddle = false;
    }
}

void CGameOptionsHolder::setNoStraddle(bool on)
{
    m_noStraddle = on;
    // Without this test, switching noStraddle off would also switch off an autoStraddle that the
    // player had chosen.
    if (on)
    {
        m_autoStraddle = false;
    }
}

void CGameOptionsHolder::setLockTableOrientation(bool value)
{
    m_lockTableOrientation = value;
}

void CGameOptionsHolder::setPlayerChatColor(const Color& color)
{
    m_playerChatColor = color;
}

void CGameOptionsHolder::setDisplayFlagOnAvatar(bool value)
{
    m_displayFlagOnAvatar = value;
}

void CGameOptionsHolder::setAutoDiscard(bool value)
{
    m_autoDiscard = value;
}

void CGameOptionsHolder::setQuickSeatingEnabled(bool value)
{
    m_quickSeatingEnabled = value;
}

void CGameOptionsHolder::setQuickSeatingAmountInBb(std::int64_t value)
{
    m_quickSeatingAmountInBb = value;
}

void CGameOptionsHolder::setAutoRebuyEnabled(bool value)
{
    m_autoRebuyEnabled = value;
}

void CGameOptionsHolder::setAutoRebuyMinLimitInBb(std::int64_t value)
{
    m_autoRebuyMinLimitInBb = value;
}

void CGameOptionsHolder::setAutoRebuyAmountInBb(std::int64_t value)
{
    m_autoRebuyAmountInBb = value;
}

void CGameOptionsHolder::setAmounts(bool enabled, std::int64_t minLimitInBb, std::int64_t amountInBb)
{
    // The flag goes first, so an override of setAutoRebuyEnabled that reads the amounts still sees
    // the old ones. From (false, 0, 0), setAmounts(true, 40, 100) passes through (true, 0, 0) and
    // (true, 40, 0) before it reaches (true, 40, 100).
    setAutoRebuyEnabled(enabled);
    setAutoRebuyMinLimitInBb(minLimitInBb);
    setAutoRebuyAmountInBb(amountInBb);
}

// This and the two lists below return a new vector, which later setters do not alter. They read
// the holder's own maps, so a derived class that overrides the matching is... query does not
// change what is listed.
std::vector<CGameOptionsHolder::PlayerId> CGameOptionsHolder::avatarHiddenPlayers() const
{
    return flaggedPlayers(m_avatarHidden);
}

std::vector<CGameOptionsHolder::PlayerId> CGameOptionsHolder::popupChatHiddenPlayers() const
{
    return flaggedPlayers(m_popupChatHidden);
}

std::vector<CGameOptionsHolder::PlayerId> CGameOptionsHolder::chatBlockedPlayers() const
{
    return flaggedPlayers(m_chatBlocked);
}

}  // namespace Poker::gui
