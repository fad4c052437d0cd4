#pragma once

#include <cstdint>
#include <utility>

#include "base/string_utf8.h"

namespace Poker::gui
{
class CResLoader;
class IPokerPanel;
}  // namespace Poker::gui

namespace Poker::scl
{
class IButton;
}

namespace Poker::forms
{

// What the poker table window's skin set-up asks of its stake controls (the bet and raise amount
// editor with its slider) when it rebuilds them after a skin load: whether an amount is being
// typed and its value and slider range, the panel mode, where the controls are placed and how
// the typed amount is put back. The window owns it (ITableDialog::stakeControls) and makes it
// through ITableDialog::createStakeControls. GUI thread only.
class ITableStakePanel
{
public:
    virtual ~ITableStakePanel() = default;

    // The controls are shown, and serve the client's turn.
    virtual bool isShown() const = 0;
    virtual bool inUse() const = 0;
    // The controls live in a panel of their own (mode 1), placed from the panel's node.
    virtual bool inPanel() const = 0;
    virtual std::int64_t currentAmount() const = 0;
    virtual std::pair<std::int32_t, std::int32_t> sliderRange() const = 0;
    // The panel of mode 1 (null in mode 0).
    virtual Poker::gui::IPokerPanel* panel() = 0;
    // Whether the panel's skin has its node ("/stake_controls", "_xphone" on a phone) and its
    // "_vertical" variant, for the form's back end (0 Widgets, 1 Quick).
    virtual void stakeNode(std::int32_t formKind, bool& hasNode, bool& hasVertical) const = 0;
    // Mode 0: the controls set up inside the window under `root`.
    virtual void loadStakeControls(Poker::gui::CResLoader& loader, const zad::base::CStringUtf8& root) = 0;
    // Mode 1: the panel is placed from its node, and its controls made, when the client's turn
    // first uses it (a table watched, or waited at, never shows it); until then it answers as a
    // panel not shown.
    virtual void placeWhenFirstUsed() {}
    virtual void applyBetPresetSettings() = 0;
    // The typed amount put back after a skin load.
    virtual void setAmountText(std::int64_t amount, std::int64_t extra) = 0;
    virtual void setSliderRange(const std::pair<std::int32_t, std::int32_t>& range) = 0;
    virtual void syncSliderToAmount() = 0;
    virtual void setControlsVisible(bool visible) = 0;
    // The Qt Quick panel's last step after it was shown again.
    virtual void finishQuickStakePanel() = 0;
    // The amount may be typed for the action buttons laid out now (a bet or raise button).
    virtual bool amountEditing() const = 0;
    // Mode 1: the panel opened to take the amount of the action (bet 8, raise 9).
    virtual void openForAction(std::int32_t action) = 0;
    // The keyboard focus to the cash edit (true) or the slider.
    virtual void focusInput(bool toEdit) = 0;
    // The amount and slider kept for that game and betting round.
    virtual void rememberAmount(std::uint32_t gameId, std::uint32_t round) = 0;
    // ---- For the action buttons of the client's turn ----
    // Set while a bet or raise button of this turn takes a chosen amount.
    virtual bool showFlag() const = 0;
    virtual void setShowFlag(bool on) = 0;
    // The button whose caption follows the amount (its tag followed by the amount); null: none.
    virtual void setBetButton(Poker::scl::IButton* button) = 0;
    virtual void setupSlider(std::int64_t amount) = 0;
    // The amount remembered for that game and round: true and the amount when there is one.
    virtual bool rememberedAmount(std::uint32_t gameId, std::uint32_t round, std::int64_t& amount) const = 0;
    virtual void restoreRememberedAmount() = 0;
    virtual void resetCashEditSelection() = 0;
    // ---- For the options changed at an open table ----
    // The slider moved by n steps (the mouse wheel); nothing without a slider.
    virtual void stepSliderUp(std::int32_t n) { (void)n; }
    virtual void stepSliderDown(std::int32_t n) { (void)n; }
    // The preset group applies the presets' kinds and values again at its next update.
    virtual void markPresetsDirty() {}
    // ---- For the window's typed keys and hot keys ----
    // The amount edit is enabled and not hidden; it has the keyboard focus.
    virtual bool amountEditUsable() const { return false; }
    virtual bool amountEditHasFocus() const { return false; }
    // Forgets that the player changed the amount by hand.
    virtual void clearUserEdited() {}
    virtual void setAmountEditText(const zad::base::CStringUtf8& text) { (void)text; }
    // The amount edit takes the focus when the window is next activated.
    virtual void focusInputLater() {}
    // The window was activated: the amount edit takes the focus promised by focusInputLater (once;
    // `keep` false drops the promise, another control was promised the focus since).
    virtual void applyFocusLater(bool keep) { (void)keep; }
    // The player typed the amount by hand since the edit last took the focus with a fresh amount.
    virtual bool userEdited() const { return false; }
    // ---- When the client's own action is drawn ----
    // The amount kept for a game and round is forgotten.
    virtual void clearRememberedAmount() {}
    // ---- When the turn's buttons go ----
    // A panel of their own is closed; controls inside the window are hidden.
    virtual void closeControls() {}
};

// The bet preset buttons of the poker table window: root + "/btn_change_cash_1", "_2" ... while
// the skin has the node, ids 12501, 12502 ..., hidden, no text. Made by
// ITableDialog::createBetPresetGroup. GUI thread only.
class ITableBetPresetGroup
{
public:
    virtual ~ITableBetPresetGroup() = default;
    virtual void loadBetPresetButtons(Poker::gui::CResLoader& loader, const zad::base::CStringUtf8& root) = 0;
    virtual bool isShown() const = 0;
    // For a turn that takes an amount: the presets updated, their settings applied, shown.
    virtual void showForTurn() = 0;
    // The presets are applied again at the next update of the buttons.
    virtual void markPresetsDirty() {}
    // Every button hidden when the turn's buttons go.
    virtual void hideButtons() {}
};

}  // namespace Poker::forms
