/*
 * Creates check boxes for either back end and turns style and state flags into a picture row and
 * an opacity. Rows run normal, pressed, then hover and disabled where the style has them, and the
 * row count and the look functions must agree on that order.
 */
#include "scl/check_box.h"

#include "scl/control.h"
#include "scl/control_impl.h"
#include "scl/quick_check_box.h"
#include "scl/widget_check_box.h"

namespace Poker::scl
{

namespace
{

// A disabled control without a disabled picture is its picture dimmed.
constexpr double kCheckBoxDisabledOpacity = 144.0 / 255.0;

}  // namespace

ICheckBoxEvents::~ICheckBoxEvents() = default;

ICheckBox* ICheckBox::createInstance(std::int32_t kind, ICheckBoxEvents* events)
{
    return createControlInstance<ICheckBox, CWidgetCheckBox, CQuickCheckBox>(kind, events);
}

ICheckBox::~ICheckBox() = default;

void ICheckBox::notifyCheck()
{
    if (m_events != nullptr)
        m_events->onCheck(this);
}

std::int32_t stateImageRowCount(std::uint32_t style)
{
    // Normal and pressed are always counted; with both optional pictures the result is 4.
    std::int32_t rows = 2;
    if ((style & IControl::StyleHasHoverImage) != 0)
        ++rows;
    if ((style & IControl::StyleHasDisabledImage) != 0)
        ++rows;
    return rows;
}

CCheckLook checkBoxLook(std::int32_t stateFlags)
{
    CCheckLook look;
    // Hover and disabled rows are not used here: a disabled checked box is row 1 at 144/255, about
    // 0.56.
    look.row = (stateFlags & IControl::StatePressed) != 0 ? 1 : 0;
    if ((stateFlags & IControl::StateDisabled) != 0)
        look.opacity = kCheckBoxDisabledOpacity;
    return look;
}

CCheckLook radioButtonLook(std::uint32_t style, std::int32_t stateFlags)
{
    CCheckLook look;
    if ((stateFlags & IControl::StateDisabled) != 0)
    {
        // The disabled row comes after the hover row, so it is 3 with one and 2 without.
        if ((style & IControl::StyleHasDisabledImage) != 0)
            look.row = (style & IControl::StyleHasHoverImage) != 0 ? 3 : 2;
        else
            look.opacity = kCheckBoxDisabledOpacity;
        return look;
    }
    if ((stateFlags & IControl::StatePressed) != 0)
        look.row = 1;
    else if ((style & IControl::StyleHasHoverImage) != 0 && (stateFlags & IControl::StateHovered) != 0)
        look.row = 2;
    return look;
}

std::int32_t clampRow(std::int32_t row, std::int32_t rows)
{
    // A row the picture lacks falls back to the normal one: row 3 of 2 gives 0.
    return row >= 0 && row < rows ? row : 0;
}

}  // namespace Poker::scl
