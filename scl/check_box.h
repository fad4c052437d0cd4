#pragma once

#include "scl/control_bitmap.h"

namespace Poker::scl
{

class ICheckBox;
class IWindow;

// The receiver of a check box's state changes.
class ICheckBoxEvents
{
public:
    virtual ~ICheckBoxEvents();
    virtual void onCheck(ICheckBox* checkBox) = 0;
};

// The check box and radio button control, as far as forms read it: a dialog's finish reports
// the state of its first visible check box. The Widgets and Qt Quick kinds implement it.
class ICheckBox : public CControlBitmap
{
public:
    ~ICheckBox() override;
    virtual bool isDown() const = 0;
    virtual bool isChecked() const = 0;
    virtual void setChecked(bool checked) = 0;
    virtual void click() = 0;

    bool isRadio() const noexcept { return m_radio; }
    void setEvents(ICheckBoxEvents* events) noexcept { m_events = events; }
    ICheckBoxEvents* events() const noexcept { return m_events; }

protected:
    bool m_radio = false;
    ICheckBoxEvents* m_events = nullptr;
};

}  // namespace Poker::scl
