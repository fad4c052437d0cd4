#pragma once

#include <cstdint>
#include <deque>

#include "gui/safe_area_panel.h"
#include "scl/control_position.h"
#include "scl/position.h"
#include "scl/size.h"

namespace Poker::scl
{
class IForm;
class IWindow;
}  // namespace Poker::scl

namespace Poker::gui
{

class IPokerDialog;

// A dialog embedded in another window: placed from its own skin node like a control (the
// position part), shown with an animation and hidden again, after which it closes with the
// result given to hidePanel. The panel's form is always a child form. GUI thread only.
class IPokerPanel : public Poker::scl::CControlPosition<IPokerPanel>, public ISafeAreaPanel
{
public:
    // Edges of `anchor`: 1 left, 2 right, 3 centred horizontally, 4 top, 8 bottom, 12 centred
    // vertically; a horizontal and a vertical value or-ed, 0 none.
    static constexpr std::int32_t kAnchorLeft = 1;
    static constexpr std::int32_t kAnchorRight = 2;
    static constexpr std::int32_t kAnchorHCentre = 3;
    static constexpr std::int32_t kAnchorTop = 4;
    static constexpr std::int32_t kAnchorBottom = 8;
    static constexpr std::int32_t kAnchorVCentre = 12;

    // How the panel comes and goes: a fade, or a slide towards the edges of `direction`.
    struct Movement
    {
        bool fade = false;
        std::int32_t direction = 0;
    };
    static Movement movementFor(std::int32_t anchor, std::int32_t verticalAnchor);

    IPokerPanel();
    ~IPokerPanel() override;
    // Whether `panel` is constructed and not yet destroyed; any pointer may be asked.
    static bool isAlive(const IPokerPanel* panel);
    IPokerPanel(const IPokerPanel&) = delete;
    IPokerPanel& operator=(const IPokerPanel&) = delete;

    // The window, form and dialog of the panel object itself.
    virtual Poker::scl::IWindow* panelWindow() = 0;
    virtual Poker::scl::IForm* panelForm() = 0;
    virtual IPokerDialog* panelDialog() = 0;

    // The size the form's background gives, scaled by the rule while the parent form is
    // shown at another size than its layout size.
    bool contentSize(Poker::scl::CSize& size) override;
    // Completes the size, then places the window at the anchored top-left corner; the position
    // keeps its anchors and flags across the window's own move.
    void updatePosition() override;

    virtual void showPanel() = 0;
    // The first result of a hide stays: a second hidePanel changes nothing.
    virtual void hidePanel(std::int32_t result) = 0;
    // Called by the panel applier after placing; container panels lay out their content.
    virtual void onPlaced() {}

    // First in, first out: push appends whether the window is hidden (no window counts as
    // hidden), pop takes the oldest entry and shows or hides the window to match it. Panels that
    // hold pages save theirs beside it.
    // hidden), pop takes the oldest entry and shows or hides the window to match it. A panel
    // that hosts another one nests its content's entries after its own.
    virtual void pushVisibility(std::deque<bool>& list);
    virtual void popVisibility(std::deque<bool>& list);

    bool ignoresSafeArea() const override { return ignoreSafeArea; }

    bool hiding = false;
    std::int32_t anchor = 0;
    bool ignoreSafeArea = false;

protected:
    // The parent form is laid out at another size than the one it was designed for.
    bool parentLayoutChanged();
    bool isScaledWithForm() const override;
};

}  // namespace Poker::gui
