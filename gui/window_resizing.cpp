// Frame drags that keep a dialog's proportions, and the embedded panels that follow the form.
#include "gui/window_resizing.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include <QObject>
#include <QPointer>

#include "gui/poker_panel.h"
#include "scl/form.h"
#include "scl/int_clamp.h"
#include "scl/window.h"

namespace Poker::gui
{

namespace
{

using Poker::scl::clampToInt;

// value × numerator / denominator, rounded half away from zero, in range.
std::int32_t scaled(std::int64_t value, std::int32_t numerator, std::int32_t denominator)
{
    // The product is formed in double, so a large 64-bit value cannot overflow; 301 × 600 / 800
    // gives 225.75 and so 226. The denominator must not be zero, which the caller ensures by
    // checking both design sides first.
    const double exact = static_cast<double>(value) * numerator / denominator;
    const double rounded = std::round(exact);
    // The range is checked before the cast, because converting a double outside the int range is
    // undefined.
    if (rounded >= 2147483647.0)
        return 2147483647;
    if (rounded <= -2147483648.0)
        return -2147483647 - 1;
    return static_cast<std::int32_t>(rounded);
}

// The 64-bit parameters widen the int operands, so the total cannot overflow before clampToInt
// narrows it.
std::int64_t sum(std::int64_t a, std::int64_t b, std::int64_t c)
{
    return a + b + c;
}

// The window's new width, the right edge kept: x moves by the old width less the new one.
void setWidthKeepingRight(Poker::scl::CPosition& rect, std::int64_t width)
{
    const std::int32_t newWidth = clampToInt(width);
    // x has to be computed while rect.width still holds the old width, and from the clamped new
    // one, so that both fields describe the same right edge.
    rect.x = clampToInt(std::int64_t{rect.x} + rect.width - newWidth);
    rect.width = newWidth;
}

void setHeightKeepingBottom(Poker::scl::CPosition& rect, std::int64_t height)
{
    const std::int32_t newHeight = clampToInt(height);
    rect.y = clampToInt(std::int64_t{rect.y} + rect.height - newHeight);
    rect.height = newHeight;
}

// Only direct children that are panels are collected; the cast skips the rest. The pointers are
// not owned, and a form without a valid window gives an empty list, so the callers' loops do
// nothing.
std::vector<IPokerPanel*> childPanels(Poker::scl::IForm& form)
{
    std::vector<IPokerPanel*> panels;
    Poker::scl::IWindow* window = form.formWindow();
    if (window == nullptr || !window->isValid())
        return panels;
    for (Poker::scl::IWindow* child : window->childWindows())
    {
        if (auto* panel = dynamic_cast<IPokerPanel*>(child))
            panels.push_back(panel);
    }
    return panels;
}

}  // namespace

void keepDragProportions(Poker::scl::CPosition& proposed, std::int32_t edges, const Poker::scl::CSize& frame,
                         const Poker::scl::CSize& design, const Poker::scl::CSize& windowMinimum)
{
    // The proposal is a whole window rectangle, so the client minimum is raised by the frame
    // before the two are compared.
    const std::int64_t minWidth = std::int64_t{windowMinimum.width} + frame.width;
    const std::int64_t minHeight = std::int64_t{windowMinimum.height} + frame.height;
    // The parts of the proposal above the minimum.
    const std::int64_t cw = proposed.width - minWidth;
    // Either part is negative when the proposal is below the minimum. The scaled side then shrinks
    // too, and the checks at the end lift both.
    const std::int64_t ch = proposed.height - minHeight;
    const bool proportional = design.width > 0 && design.height > 0;
    if (proportional)
    {
        // On a side drag the dragged axis leads and the other is derived: with a design of 800 ×
        // 600, a width 400 above its minimum gives a height 300 above its own.
        switch (edges)
        {
        case kDragLeft:
            setHeightKeepingBottom(proposed, sum(scaled(cw, design.height, design.width), windowMinimum.height, frame.height));
            break;
        case kDragRight:
            proposed.height = clampToInt(sum(scaled(cw, design.height, design.width), windowMinimum.height, frame.height));
            break;
        case kDragTop:
            setWidthKeepingRight(proposed, sum(scaled(ch, design.width, design.height), windowMinimum.width, frame.width));
            break;
        case kDragBottom:
            proposed.width = clampToInt(sum(scaled(ch, design.width, design.height), windowMinimum.width, frame.width));
            break;
        case kDragLeft | kDragTop:
        case kDragRight | kDragTop:
        case kDragLeft | kDragBottom:
        case kDragRight | kDragBottom:
        {
            // The longer extent in pixels leads.
            std::int64_t width = cw;
            std::int64_t height = ch;
            // With 400 and 200 pixels above the minimum the width leads; when both are equal the
            // height does.
            if (cw > ch)
                height = scaled(cw, design.height, design.width);
            else
                width = scaled(ch, design.width, design.height);
            width = sum(width, windowMinimum.width, frame.width);
            height = sum(height, windowMinimum.height, frame.height);
            if ((edges & kDragLeft) != 0)
                setWidthKeepingRight(proposed, width);
            else
                proposed.width = clampToInt(width);
            if ((edges & kDragTop) != 0)
                setHeightKeepingBottom(proposed, height);
            else
                proposed.height = clampToInt(height);
            break;
        }
        default:
            break;
        }
    }
    // The minimum keeps the edge opposite the dragged one in place.
    if (proposed.width < minWidth)
    {
        // A right or bottom drag keeps x. A left drag from x 100 with width 200 and a minimum of
        // 250 ends at x 50, the right edge still at 300.
        if ((edges & kDragRight) != 0 || edges == kDragBottom)
            proposed.width = clampToInt(minWidth);
        else
            setWidthKeepingRight(proposed, minWidth);
    }
    if (proposed.height < minHeight)
    {
        if (edges == kDragLeft || edges == (kDragLeft | kDragTop) || (edges & kDragTop) != 0)
            setHeightKeepingBottom(proposed, minHeight);
        else
            proposed.height = clampToInt(minHeight);
    }
}

void relayoutPanels(Poker::scl::IForm& form, const Poker::scl::CSize& oldSize, const Poker::scl::CSize& newSize)
{
    const Poker::scl::CSize layout = form.designSize();
    // The old size serves only as a gate here: the new positions are worked out from the design
    // size, not from the step between old and new.
    if (oldSize.width <= 0 || oldSize.height <= 0 || layout.width <= 0 || layout.height <= 0 || newSize == oldSize)
        return;
    const Poker::scl::CSize target(clampToInt(std::int64_t{newSize.width} - form.extraWidth()),
                                   clampToInt(std::int64_t{newSize.height} - form.extraHeight()));
    // The form decides once for all its panels which of their two policies applies.
    const bool alt = form.useAltResizePolicy();
    for (IPokerPanel* panel : childPanels(form))
    {
        // Copies: the panel's own positions change on the way.
        const Poker::scl::CPosition design = panel->designPosition;
        const Poker::scl::CPosition current = panel->currentPosition;
        form.resizeControl(panel->panelWindow(), target, alt ? panel->altResizePolicy : panel->resizePolicy, design,
                           current);
    }
}

void shiftPanels(Poker::scl::IForm& form, std::int32_t dy)
{
    for (IPokerPanel* panel : childPanels(form))
    {
        // The shift starts from the design position, not the current one, so the window takes the
        // design rectangle's size as well. A negative dy moves the panel up.
        Poker::scl::CPosition moved = panel->designPosition;
        moved.y = clampToInt(std::int64_t{moved.y} + dy);
        panel->setDesignPosition(moved);
        panel->panelWindow()->setWindowRect(moved);
    }
}

}  // namespace Poker::gui
