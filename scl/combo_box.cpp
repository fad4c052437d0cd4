/*
 * Holds the back-end neutral half of the combo box: its look settings, the choice of picture row
 * and the reports to the receiver. A setter stores a changed value first and then restyles, so the
 * window reads the new value while it is repainted. The pressed flag reaches the picture through
 * the control's state flags, from which the current look is worked out.
 */
#include "scl/combo_box.h"

#include "scl/control.h"
#include "scl/quick_combo_box.h"
#include "scl/widget_combo_box.h"
#include "scl/window.h"
#include "scl/window_kind.h"

namespace Poker::scl
{

namespace
{

// A disabled field without a disabled picture is its normal picture dimmed.
constexpr double kComboBoxDisabledOpacity = 144.0 / 255.0;

}  // namespace

IComboBoxEvents::~IComboBoxEvents() = default;

// The empty bodies let a receiver override just the reports it wants.
void IComboBoxEvents::onSelChange(IComboBox* comboBox, std::int32_t index)
{
    (void)comboBox;
    (void)index;
}

void IComboBoxEvents::onPopupWillShow(IComboBox* comboBox)
{
    (void)comboBox;
}

CFieldLook fieldLook(std::uint32_t style, std::int32_t stateFlags)
{
    CFieldLook look;
    const bool hoverRow = (style & IControl::StyleHasHoverImage) != 0;
    // Disabled wins over pressed, and pressed over hovered. With both optional pictures, disabled
    // and pressed together give row 3, pressed and hovered row 1.
    if ((stateFlags & IControl::StateDisabled) != 0)
    {
        if ((style & IControl::StyleHasDisabledImage) != 0)
            look.row = hoverRow ? 3 : 2;
        else
            look.opacity = kComboBoxDisabledOpacity;
    }
    else if ((stateFlags & IControl::StatePressed) != 0)
        look.row = 1;
    else if (hoverRow && (stateFlags & IControl::StateHovered) != 0)
        look.row = 2;
    return look;
}

IComboBox* IComboBox::createInstance(std::int32_t kind, IComboBoxEvents* events)
{
    return createControlInstance<IComboBox, CWidgetComboBox, CQuickComboBox>(kind, events);
}

IComboBox::~IComboBox()
{
    m_events = nullptr;
}

void IComboBox::restyle()
{
    IWindow* w = comboWindow();
    // Values may be set before the window exists; they are then just stored.
    if (w == nullptr || !w->isValid())
        return;
    w->applyTextColor();
    w->invalidate();
}

void IComboBox::setAndRestyle(std::uint32_t& field, std::uint32_t value)
{
    // An unchanged value returns early, so setting the same colour repeatedly costs no repaint.
    if (field == value)
        return;
    field = value;
    restyle();
}

void IComboBox::setHAlign(std::int32_t align)
{
    if (m_hAlign == align)
        return;
    m_hAlign = align;
    restyle();
}

void IComboBox::setVAlign(std::int32_t align)
{
    if (m_vAlign == align)
        return;
    m_vAlign = align;
    restyle();
}

void IComboBox::setPopupBgColor(std::uint32_t colour)
{
    setAndRestyle(m_popupBgColor, colour);
}

void IComboBox::setPopupBorderColor(std::uint32_t colour)
{
    setAndRestyle(m_popupBorderColor, colour);
}

void IComboBox::setPopupTextColor(std::uint32_t colour)
{
    setAndRestyle(m_popupTextColor, colour);
}

void IComboBox::setPopupSelectionColor(std::uint32_t colour)
{
    setAndRestyle(m_popupSelectionColor, colour);
}

void IComboBox::setPopupSelectionTextColor(std::uint32_t colour)
{
    setAndRestyle(m_popupSelectionTextColor, colour);
}

void IComboBox::setPopupPressedColor(std::uint32_t colour)
{
    setAndRestyle(m_popupPressedColor, colour);
}

void IComboBox::setPressed(bool pressed)
{
    if (m_pressed == pressed)
        return;
    // The flag must change before restyle, since CComboBoxImpl::stateFlags reads it to add the
    // pressed bit.
    m_pressed = pressed;
    restyle();
}

void IComboBox::resetPopupColors()
{
    // The fields are written directly so that six changes cost one restyle; it runs even if they
    // were 0 already.
    m_popupBgColor = 0;
    m_popupBorderColor = 0;
    m_popupTextColor = 0;
    m_popupSelectionColor = 0;
    m_popupSelectionTextColor = 0;
    m_popupPressedColor = 0;
    restyle();
}

void IComboBox::notifySelChange(std::int32_t index)
{
    // A form may leave the receiver out: the pick then goes unreported.
    if (m_events != nullptr)
        m_events->onSelChange(this, index);
}

void IComboBox::notifyPopupWillShow()
{
    if (m_events != nullptr)
        m_events->onPopupWillShow(this);
}

CFieldLook IComboBox::currentLook() const
{
    const IControl* control = comboControl();
    // Without a control there are no flags to read, so the default look is used: row 0 at full
    // opacity.
    if (control == nullptr)
        return CFieldLook();
    return fieldLook(control->styleWord(), control->stateFlags());
}

}  // namespace Poker::scl
