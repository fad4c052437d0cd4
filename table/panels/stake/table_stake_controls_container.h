#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "base/string_utf8.h"
#include "scl/button.h"
#include "scl/edit.h"
#include "scl/track_bar.h"

namespace Poker::gui
{
class CResLoader;
class CSkinLS;
}  // namespace Poker::gui

namespace Poker::scl
{
class IStatic;
class IWindow;
}  // namespace Poker::scl

namespace Poker::utils
{
class CEditControlCurrencyFormatter;
}

namespace Poker::forms
{

class CChangeCashButtonsGroup;
class IStakeSource;

// The options the stake controls follow.
struct CStakeControlsOptions
{
    bool useChangeCashButtons = false;         // configuration "useChangeCashButtons"
    bool useChangeCashButtonsOnTable = false;  // configuration "useChangeCashButtonsOnTable"
    bool showSliderButtons = true;             // option "ShowRatesSliderButtons"
};

// The controls with which the player chooses a bet or raise: the amount edit (the bet-to
// total), a slider over the legal additions, plus and minus, a unit label and the bet preset
// buttons. Not a window: it binds the controls to the skin node of its host (the stake controls
// panel, or the table window itself), keeps edit and slider in step and writes the amount into
// the bet button's caption. Owned by the stake controls panel; driven by the table window.
// GUI thread.
class CTableStakeControlsContainer : public Poker::scl::IEditEvents,
                                     public Poker::scl::ITrackBarEvents,
                                     public Poker::scl::IButtonEvents
{
public:
    static constexpr std::int32_t kCashLabelId = 11635;
    static constexpr std::int32_t kCashEditId = 11606;
    static constexpr std::int32_t kSliderId = 11607;
    static constexpr std::int32_t kPlusId = 12511;
    static constexpr std::int32_t kMinusId = 12512;
    static constexpr std::int32_t kMaxTextLength = 13;

    // `windowKind` 0 Widgets, 1 Quick; the source and owner events are borrowed (may be null).
    CTableStakeControlsContainer(bool inPanel, std::int32_t windowKind, const IStakeSource* source,
                                 const CStakeControlsOptions& options, Poker::scl::IEditEvents* ownerEditEvents,
                                 Poker::scl::ITrackBarEvents* ownerSliderEvents);
    ~CTableStakeControlsContainer() override;
    CTableStakeControlsContainer(const CTableStakeControlsContainer&) = delete;
    CTableStakeControlsContainer& operator=(const CTableStakeControlsContainer&) = delete;

    // Binds the controls to the nodes under `node` of the host form `form`; `strings` gives the
    // texts (kept, not owned).
    void setupControls(Poker::gui::CResLoader& loader, const zad::base::CStringUtf8& node, Poker::scl::IWindow* form,
                       const Poker::gui::CSkinLS& strings);
    void updateCashLabel();
    // The edit's amount in minor units; a text that is no number is 0.
    std::int64_t amount() const;
    void setAmount(std::int64_t amount, std::int64_t extra);
    std::int64_t sliderPositionToAmount(std::int32_t position) const;
    // The slider's range from the minimum addition, while the controls are hidden; then the presets.
    void prepareSlider(std::int64_t minimum);
    void syncSliderToAmount();
    void setPotFraction(double fraction);
    void stepSliderDown(std::int32_t n);
    void stepSliderUp(std::int32_t n);
    void hideControls();
    void showControls(bool show);
    // The edit is not hidden (embedded), or the panel is shown (`panelShown`, in panel mode).
    bool isShown() const;
    void setPanelShown(bool shown) noexcept { m_panelShown = shown; }
    void focusInput(bool toEdit);
    void saveState();
    void restoreState();
    void clearSavedState();
    // The amount saved for that game and betting round: true and the amount when there is one.
    bool savedAmountFor(std::uint32_t gameId, std::uint32_t round, std::int64_t& amount) const;
    void moveCursorToEnd();
    void setEditText(const zad::base::CStringUtf8& text);
    std::pair<std::int32_t, std::int32_t> sliderRange() const;
    void setSliderRange(const std::pair<std::int32_t, std::int32_t>& range);
    void markPresetsDirty();
    void loadPresetKinds();

    // The user-edited mark: the player typed into the amount edit since it last took the focus
    // with a fresh amount. While it is set, the edit taking the focus again keeps the typed text
    // editable (the cursor at its end) instead of turning it into the hint of an empty field.
    bool userEdited() const noexcept { return m_userEdited; }
    void markUserEdited() noexcept { m_userEdited = true; }
    void clearUserEdited() noexcept { m_userEdited = false; }

    void setBetButton(Poker::scl::IButton* button) noexcept { m_betButton = button; }
    bool inUse() const noexcept { return m_inUse; }
    void setInUse(bool inUse) noexcept { m_inUse = inUse; }
    bool inPanel() const noexcept { return m_inPanel; }

    Poker::scl::IEdit* cashEdit() const { return m_cashEdit.get(); }
    Poker::scl::ITrackBar* slider() const { return m_slider.get(); }
    Poker::scl::IStatic* cashLabel() const { return m_cashLabel.get(); }
    Poker::scl::IButton* plusButton() const { return m_btnPlus.get(); }
    Poker::scl::IButton* minusButton() const { return m_btnMinus.get(); }
    CChangeCashButtonsGroup* presets() const { return m_presets.get(); }
    // The bet button's caption for a bet-to total: its tag, the amount, a line feed.
    zad::base::CStringUtf8 betCaption(std::int64_t total) const;

    // IEditEvents, ITrackBarEvents, IButtonEvents.
    void onChange(Poker::scl::IEdit* edit) override;
    void onSetFocus(Poker::scl::IEdit* edit) override;
    void onValueChanged(Poker::scl::ITrackBar* trackBar, std::int32_t value) override;
    void onSliderReleased(Poker::scl::ITrackBar* trackBar) override;
    void onClick(Poker::scl::IButton* button) override;

private:
    Poker::scl::IWindow* sliderWindow() const;
    Poker::scl::IWindow* editWindow() const;
    bool sliderUsable() const;
    std::int64_t seatBet() const;
    std::int64_t sliderStep() const;
    void moveSliderBy(std::int32_t delta);
    void writeBetCaption(std::int64_t total);

    bool m_inPanel;
    bool m_panelShown = false;
    std::int32_t m_windowKind;
    const IStakeSource* m_source;
    CStakeControlsOptions m_options;
    Poker::scl::IEditEvents* m_ownerEditEvents;
    Poker::scl::ITrackBarEvents* m_ownerSliderEvents;
    const Poker::gui::CSkinLS* m_strings = nullptr;
    Poker::scl::IButton* m_betButton = nullptr;
    // The cash tables' amount format and validator; the edit borrows it, so it outlives the edit.
    std::unique_ptr<Poker::utils::CEditControlCurrencyFormatter> m_formatter;
    std::unique_ptr<Poker::scl::IStatic> m_cashLabel;
    std::unique_ptr<Poker::scl::IEdit> m_cashEdit;
    std::unique_ptr<Poker::scl::ITrackBar> m_slider;
    std::unique_ptr<Poker::scl::IButton> m_btnPlus;
    std::unique_ptr<Poker::scl::IButton> m_btnMinus;
    bool m_plusBound = false;
    bool m_inUse = false;
    bool m_userEdited = false;
    // Set while the container writes the edit itself: what it writes is no typing of the player.
    bool m_writing = false;
    std::unique_ptr<CChangeCashButtonsGroup> m_presets;
    std::uint32_t m_savedGameId = 0;
    std::uint32_t m_savedRound = 0;
    std::int64_t m_savedAmount = 0;
    std::int32_t m_savedSliderPos = 0;
    bool m_hasSavedState = false;
};

}  // namespace Poker::forms
