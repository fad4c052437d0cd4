#pragma once

#include <cstdint>
#include <memory>

#include "app/table_hot_keys.h"
#include "base/string_utf8.h"

namespace Poker::scl
{
class CWidgetButton;
class CWidgetCheckBox;
class CWidgetStatic;
class IButtonEvents;
class ICheckBoxEvents;
class IStaticEvents;
class IWindow;
}  // namespace Poker::scl

namespace Poker::cc
{
class CPersistentGameOptions;
}

namespace Poker::forms
{

class COptionsDialogPage;

// The table frame controls an option page carries (the table settings page, the special
// capabilities page): the move-cursor, activate-on-mouse-move and coloured-frames switches, and
// for each of the active, next and insistent table frames a label, an optional swatch and a
// colour button. The block keeps the page's copy of the hot-key record; only its three switches
// and three colours are the block's, and only those go back to the application. Both pages show
// one setting: what the player changes in one block is shown at once by every other live block,
// and a block made later starts from what a live one holds. Owned by its page; GUI thread.
class CTableFrameBlock
{
public:
    static constexpr std::int32_t kMoveCursorId = 500001;
    static constexpr std::int32_t kActivateOnMouseMoveId = 500002;
    static constexpr std::int32_t kColoredFramesId = 500003;
    static constexpr std::int32_t kActiveButtonId = 500004;
    static constexpr std::int32_t kNextButtonId = 500005;
    static constexpr std::int32_t kInsistentButtonId = 500006;
    static constexpr std::int32_t kActiveSwatchId = 500007;
    static constexpr std::int32_t kNextSwatchId = 500008;
    static constexpr std::int32_t kInsistentSwatchId = 500009;
    enum class Frame
    {
        Active,
        Next,
        Insistent,
    };

    // The switches report to `checks`, the buttons to `buttons`, the swatches' clicks to `swatches`.
    CTableFrameBlock(Poker::scl::ICheckBoxEvents* checks, Poker::scl::IButtonEvents* buttons,
                     Poker::scl::IStaticEvents* swatches);
    ~CTableFrameBlock();

    // One switch (0 move cursor, 1 activate on mouse move, 2 coloured frames) from its node under
    // the page's; a missing node throws.
    void setupSwitch(COptionsDialogPage& page, std::int32_t index);
    // The three labels, the swatches the skin has, then the three buttons; the first missing
    // required node throws, leaving the later controls without windows.
    void setupColourControls(COptionsDialogPage& page);

    // The application's record copied in; the switches and colours from another live block when
    // there is one (the player's choice not applied yet).
    void load(const Poker::gui::CTableHotKeys& record);
    // Switch states from the record (false, without notification) or into it (true, which the
    // other live blocks then show); a switch without a window leaves its field alone.
    void exchange(bool save);
    // Labels, swatches and buttons enabled exactly while the coloured-frames switch is on.
    void updateEnabled();
    void paintSwatches();

    // A colour button's or swatch's code: the colour dialog from the frame's colour; a confirmed
    // colour is kept opaque and its swatch repainted. False for any other code.
    bool chooseFrameColor(std::int32_t code, Poker::scl::IWindow& page);

    // The block's fields written into the application's current record, which then goes to
    // `setTableHotKeys`: the hot keys another page applied in the same OK stay.
    void apply(Poker::cc::CPersistentGameOptions& options) const;

    const Poker::gui::CTableHotKeys& record() const noexcept { return m_hotKeys; }
    std::uint32_t frameColor(Frame frame) const;
    Poker::scl::CWidgetCheckBox& switchBox(std::int32_t index) const { return *m_switches[index]; }
    Poker::scl::CWidgetStatic& label(Frame frame) const { return *m_labels[static_cast<int>(frame)]; }
    Poker::scl::CWidgetStatic& swatch(Frame frame) const { return *m_swatches[static_cast<int>(frame)]; }
    Poker::scl::CWidgetButton& button(Frame frame) const { return *m_buttons[static_cast<int>(frame)]; }

private:
    std::uint32_t& colorField(Frame frame);
    void paintSwatch(Frame frame);
    // The block's switches and colours taken from `from`.
    void takeFrom(const CTableFrameBlock& from);
    // The block's switches and colours handed to every other live block, shown there at once.
    void shareWithOthers() const;

    Poker::gui::CTableHotKeys m_hotKeys;
    std::unique_ptr<Poker::scl::CWidgetCheckBox> m_switches[3];
    std::unique_ptr<Poker::scl::CWidgetStatic> m_labels[3];
    std::unique_ptr<Poker::scl::CWidgetStatic> m_swatches[3];
    std::unique_ptr<Poker::scl::CWidgetButton> m_buttons[3];
};

}  // namespace Poker::forms
