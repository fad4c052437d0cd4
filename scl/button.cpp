/*
 * Works out how a button looks in each state and keeps the settings both back ends share.
 * buttonLook turns style bits and state flags into a picture row, an opacity and a caption font,
 * while stateImageCount tells how many rows the same style bits call for. The setters call restyle
 * only when a value really changes.
 */
#include "scl/button.h"

#include <QRect>

#include "scl/control.h"
#include "scl/quick_button.h"
#include "scl/widget_button.h"
#include "scl/window.h"
#include "scl/window_kind.h"

namespace Poker::scl
{

namespace
{

// A disabled button without a disabled picture is its normal picture dimmed.
constexpr double kButtonDisabledOpacity = 144.0 / 255.0;

}  // namespace

IButtonEvents::~IButtonEvents() = default;

CButtonLook buttonLook(std::uint32_t style, std::int32_t stateFlags, bool pressHeld, std::int32_t rows)
{
    // Disabled wins over pressed, and pressed over hover. With StyleNoStateImages row 0 is used at
    // full opacity, even for a disabled button.
    CButtonLook look;
    const bool hoverRow = (style & IControl::StyleHasHoverImage) != 0;
    const bool inside = (stateFlags & IControl::StateHovered) != 0;
    if ((style & IControl::StyleNoStateImages) != 0)
        look.row = 0;
    else if ((stateFlags & IControl::StateDisabled) != 0)
    {
        // The hover row, when there is one, sits before the disabled row: disabled is row 3 with
        // it and row 2 without.
        if ((style & IControl::StyleHasDisabledImage) != 0)
            look.row = hoverRow ? 3 : 2;
        else
            look.opacity = kButtonDisabledOpacity;
    }
    else if ((stateFlags & IControl::StatePressed) != 0 && !pressHeld)
        look.row = (style & IControl::StyleHasPressedHoverImage) != 0 && inside ? 4 : 1;
    else
        look.row = hoverRow && inside ? 2 : 0;
    // Asking for row 4 of a 4-row strip gives row 1; a strip of one row or none gives row 0. The
    // opacity is not changed here.
    if (look.row >= rows)
        look.row = rows > 1 ? 1 : 0;
    // Chosen after the fallback so the font matches the row drawn. Without a hover row, row 2 is
    // the disabled picture and takes the Alt font.
    if (look.row == 2 && hoverRow)
        look.font = ButtonFont::Hover;
    else if (look.row != 0)
        look.font = ButtonFont::Alt;
    return look;
}

std::int32_t stateImageCount(std::uint32_t style)
{
    if ((style & IControl::StyleNoStateImages) != 0)
        return 1;
    // The normal and pressed rows are always counted; all three optional rows make 5.
    std::int32_t count = 2;
    if ((style & IControl::StyleHasHoverImage) != 0)
        ++count;
    if ((style & IControl::StyleHasDisabledImage) != 0)
        ++count;
    if ((style & IControl::StyleHasPressedHoverImage) != 0)
        ++count;
    return count;
}

IButton* IButton::createInstance(std::int32_t kind, IButtonEvents* events, bool earlyClick, bool adjustWidth)
{
    return createControlInstance<IButton, CWidgetButton, CQuickButton>(kind, events, earlyClick, adjustWidth);
}

IButton::~IButton() = default;

void IButton::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    restyle();
}

void IButton::setTextAlign(std::int32_t align)
{
    if (align == m_textAlign)
        return;
    m_textAlign = align;
    restyle();
}

void IButton::setTextVAlign(std::int32_t align)
{
    if (align == m_textVAlign)
        return;
    m_textVAlign = align;
    restyle();
}

void IButton::notifyClick()
{
    if (m_events != nullptr)
        m_events->onClick(this);
}

QRect IButton::textRect(const QRect& rect)
{
    QRect r = rect;
    IWindow* w = buttonWindow();
    // QRect::isNull needs both width and height to be zero, so a rectangle with only one of them
    // zero is used as given.
    if (r.isNull() && w != nullptr)
        r = w->clientRect().toRect();
    if (w == nullptr)
        return r;
    // One non-zero margin turns the default padding off on both sides. With no margins a width of
    // 100 becomes 90, while a width of 10 stays 10.
    const CMargins& margins = w->textMargins();
    if (margins.left != 0 || margins.top != 0 || margins.right != 0 || margins.bottom != 0)
        r.adjust(margins.left, margins.top, -margins.right, -margins.bottom);
    else if (r.width() > 10)
        r.adjust(5, 0, -5, 0);
    return r;
}

}  // namespace Poker::scl
