/*
 * Copies one options holder's table settings into another, reading through getters and writing
 * through setters, so whatever a setter of the target does runs for each value. Scalar options are
 * overwritten, whereas the per-player entries are only added or updated. The source is const and
 * stays as it was.
 */
#include "table/common/table_options_copy.h"

#include "app/game_options_holder.h"

namespace Poker::forms
{

namespace
{

// The order the application stores the sort orders in: 0 is "never chosen", shown as 2.
constexpr int kDefaultChinesePocketCardsSortOrder = 2;

}  // namespace

void copyTableOptions(const Poker::gui::CGameOptionsHolder& from, Poker::gui::CGameOptionsHolder& to,
                      bool withSliderOptions)
{
    to.setAnimation(from.getAnimation());
    to.setSound(from.getSound());
    to.setDisplayBetAmounts(from.getDisplayBetAmounts());
    to.setAutoOpenTable(from.getAutoOpenTable());
    to.setBetOnEnterPressed(from.getBetOnEnterPressed());
    to.setDisableStatistics(from.getDisableStatistics());
    to.setMuckLosingHand(from.getMuckLosingHand());
    to.setAutoPostAnte(from.getAutoPostAnte());
    to.setRunItTwice(from.getRunItTwice());
    to.setBankUp(from.getBankUp());
    to.setHideOtherPlayersBankUp(from.getHideOtherPlayersBankUp());
    // Without this flag the target keeps its own slider options and bet presets.
    if (withSliderOptions)
    {
        to.setActivateWheelEventForRatesSlider(from.getActivateWheelEventForRatesSlider());
        to.setRatesSliderWheelStepEqualBB(from.getRatesSliderWheelStepEqualBB());
        to.setShowRatesSliderButtons(from.getShowRatesSliderButtons());
        to.setBetPresets(from.getBetPresets());
    }
    to.setDisablePopUpChatMessages(from.getDisablePopUpChatMessages());
    to.setDisableDealerChatMessages(from.getDisableDealerChatMessages());
    to.setAutoStraddle(from.getAutoStraddle());
    to.setLockTableOrientation(from.getLockTableOrientation());
    const int sortOrder = from.chinesePocketCardsSortOrder();
    // A stored 0 arrives as 2, while any other value, such as 1 or 3, passes unchanged.
    to.setChinesePocketCardsSortOrder(sortOrder == 0 ? kDefaultChinesePocketCardsSortOrder : sortOrder);
    // These loops only ever set a flag to true: a player already flagged in the target but absent
    // from the source stays flagged, so copying into a used holder merges the two lists.
    for (const auto id : from.avatarHiddenPlayers()) to.setPlayerAvatarHidden(id, true);
    for (const auto id : from.popupChatHiddenPlayers()) to.setPlayerPopupChatHidden(id, true);
    for (const auto id : from.chatBlockedPlayers()) to.setPlayerChatBlocked(id, true);
    // The backlight colours the player gave others follow them to every table.
    for (const auto& [id, color] : from.playerAvatarBacklights()) to.setPlayerAvatarBacklight(id, color);
    to.setUseFoldAsFastFold(from.getUseFoldAsFastFold());
    to.setQuickSeatingEnabled(from.getQuickSeatingEnabled());
    to.setQuickSeatingAmountInBb(from.getQuickSeatingAmountInBb());
    // The enabled flag, lower limit and amount go over in one call, so the setter sees the three
    // together.
    to.setAmounts(from.getAutoRebuyEnabled(), from.getAutoRebuyMinLimitInBb(), from.getAutoRebuyAmountInBb());
}

}  // namespace Poker::forms
