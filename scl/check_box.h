#pragma once

#include <cstdint>

#include "base/string_utf8.h"
#include "scl/control_bitmap.h"

namespace Poker::scl
{

class CFontDescription;
class CPosition;
class ICheckBox;
class IWindow;

// The receiver of a check box's user changes.
class ICheckBoxEvents
{
public:
    virtual ~ICheckBoxEvents();
    virtual void onCheck(ICheckBox* checkBox) = 0;
};

// The state picture row of a check box and the opacity it is drawn at.
struct CCheckLook
{
    std::int32_t row = 0;
    double opacity = 1.0;
};

// Rows a check box's state picture is cut into: 2, one more with a hover row (0x08), one more
// with a disabled row (0x20).
std::int32_t stateImageRowCount(std::uint32_t style);
// Check boxes (and Qt Quick radio buttons): row 1 when down or checked (state bit 8), dimmed to
// 144/255 when disabled (bit 2).
CCheckLook checkBoxLook(std::int32_t stateFlags);
// Widgets radio buttons: the disabled row (3 after a hover row, else 2) or row 0 dimmed when
// disabled; row 1 when down or checked; the hover row 2 under the pointer.
CCheckLook radioButtonLook(std::uint32_t style, std::int32_t stateFlags);
// A row the strip lacks is row 0.
std::int32_t clampRow(std::int32_t row, std::int32_t rows);

// The two-state toggle of the library: a check box, or a radio button of an exclusive group.
// Which one is decided by the style word of the first create and kept afterwards.
class ICheckBox : public CControlBitmap
{
public:
    static constexpr std::uint32_t StyleRadioButton = 0x0100;
    static constexpr std::uint32_t StyleRadioGroupStart = 0x2000;

    // Kind 0 makes a Widgets control, kind 1 a Qt Quick one; any other kind gives null.
    static ICheckBox* createInstance(std::int32_t kind, ICheckBoxEvents* events);

    explicit ICheckBox(ICheckBoxEvents* events) : m_events(events) {}
    ~ICheckBox() override;

    // `altFont` (null: the font) is the caption's font in the checked and other non-normal rows.
    virtual void create(IWindow* parentForm, const CPosition& position, const zad::base::CStringUtf8& text,
                        const CFontDescription& font, std::uint32_t style, std::int32_t id,
                        const CFontDescription* altFont) = 0;
    virtual bool isDown() const = 0;
    // A partially checked box reads false.
    virtual bool isChecked() const = 0;
    // Nothing when the state is already `checked`; with `notify` on an enabled control a user
    // click (one onCheck), otherwise a silent change.
    virtual void setChecked(bool checked, bool notify) = 0;
    // A user click of an enabled control; nothing on a disabled one.
    virtual void click() = 0;
    // The control is a radio button (and has a window).
    virtual bool isRadioButton() const = 0;

    bool radio() const noexcept { return m_radio; }
    ICheckBoxEvents* events() const noexcept { return m_events; }
    void setEvents(ICheckBoxEvents* events) noexcept { m_events = events; }
    // Calls the receiver's onCheck.
    void notifyCheck();

protected:
    ICheckBoxEvents* m_events = nullptr;
    bool m_radio = false;
};

}  // namespace Poker::scl
