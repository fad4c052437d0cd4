#pragma once

#include <cstdint>

#include "base/string_utf8.h"
#include "scl/control_bitmap.h"
#include "scl/image_list.h"
#include "scl/position.h"
#include "scl/resize_policy.h"

class QRect;

namespace Poker::scl
{

class CFontDescription;
class IButton;
class IControl;
class IWindow;

// The receiver of a button's clicks.
class IButtonEvents
{
public:
    virtual ~IButtonEvents();
    virtual void onClick(IButton* button) = 0;
};

// Which font a button's caption takes in a state row.
enum class ButtonFont
{
    Normal,
    Hover,
    Alt,
};

// The state picture row of a button and the opacity it is drawn at, shared by the back ends.
struct CButtonLook
{
    std::int32_t row = 0;
    double opacity = 1.0;
    ButtonFont font = ButtonFont::Normal;
};

// The row for a style word and state flags (2 disabled, 4 pointer inside, 8 pressed) on a strip
// of `rows` rows. `pressHeld` is the first 200 ms of an early click, which still look released.
// Skins may hold fewer rows than their style word says: a missing row falls back to row 1, then 0.
CButtonLook buttonLook(std::uint32_t style, std::int32_t stateFlags, bool pressHeld, std::int32_t rows);

// Rows a skin's state strip holds for a style word.
std::int32_t stateImageCount(std::uint32_t style);

// The skinned push button: state pictures (one column, one row per state), an optional icon
// strip, a caption, and the click delivered to IButtonEvents. Back-end neutral; the Widgets kind
// is CWidgetButton.
class IButton : public CControlBitmap
{
public:
    // Kind 0 makes a Widgets button, kind 1 a Qt Quick one; any other kind gives null. The caller owns it.
    static IButton* createInstance(std::int32_t kind, IButtonEvents* events, bool earlyClick, bool adjustWidth);

    IButton(IButtonEvents* events, bool earlyClick, bool adjustWidth)
        : m_events(events), m_earlyClick(earlyClick), m_adjustWidth(adjustWidth)
    {
    }
    ~IButton() override;

    // `altFont` (pressed and other states) and `hoverFont` may be null: the normal font. The id
    // is also the button's dialog role: 1 and 5 are default buttons, 1 accepts and 0 rejects a
    // dialog parent.
    virtual void create(IWindow* parentForm, const CPosition& position, const zad::base::CStringUtf8& text,
                        const CFontDescription& font, std::uint32_t style, std::int32_t id,
                        const CFontDescription* altFont, const CFontDescription* hoverFont) = 0;
    virtual bool isDown() const = 0;
    virtual void setDown(bool down) = 0;
    virtual bool isCheckable() const = 0;
    virtual void setCheckable(bool checkable) = 0;
    virtual bool isChecked() const = 0;
    virtual void setChecked(bool checked) = 0;
    virtual bool autoRepeat() const = 0;
    virtual void setAutoRepeat(bool repeat) = 0;
    // A programmatic click of an enabled button.
    virtual void click() = 0;

    // Shown as pressed (the current tab of a group), independent of the checked state.
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    void setTextAlign(std::int32_t align);
    void setTextVAlign(std::int32_t align);
    std::int32_t textAlign() const { return m_textAlign; }
    std::int32_t textVAlign() const { return m_textVAlign; }
    bool earlyClick() const { return m_earlyClick; }
    bool adjustWidth() const { return m_adjustWidth; }
    // The skin may ask for it after construction (its "adjust-width"); the next create applies it.
    void setAdjustWidth(bool adjust) { m_adjustWidth = adjust; }
    void setEvents(IButtonEvents* events) { m_events = events; }
    IButtonEvents* events() const { return m_events; }

    // Calls the receiver's onClick.
    void notifyClick();
    // The caption's rectangle: the client rectangle for a null one, shrunk by the text margins
    // when any is set, else 5 off each side when wider than 10.
    QRect textRect(const QRect& rect);

    CImageList& iconImages() { return m_iconImages; }
    const CImageList& iconImages() const { return m_iconImages; }
    CPosition iconPosition;
    CPosition iconDesignPosition;
    CResizePolicy iconResizePolicy;
    CResizePolicy iconAltResizePolicy;
    std::int32_t iconDesignCellWidth = 0;
    std::int32_t iconDesignCellHeight = 0;

    // The window and control sides.
    virtual IWindow* buttonWindow() = 0;
    virtual IControl* buttonControl() = 0;

protected:
    // The window exists: re-apply the text colour and repaint.
    virtual void restyle() = 0;

    CImageList m_iconImages;
    IButtonEvents* m_events = nullptr;
    bool m_earlyClick = false;
    bool m_adjustWidth = false;
    bool m_selected = false;
    std::int32_t m_textAlign = 1;
    std::int32_t m_textVAlign = 1;
};

}  // namespace Poker::scl
