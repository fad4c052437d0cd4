#pragma once

#include <cstdint>

#include "base/string_utf8.h"
#include "scl/control_bitmap.h"
#include "scl/image.h"
#include "scl/position.h"

namespace Poker::scl
{

class CFontDescription;
class IComboBox;
class IControl;
class IWindow;

// What a combo box reports to its owner; only the user's picks and the opening of the list are
// reported, never changes made by the program.
class IComboBoxEvents
{
public:
    virtual ~IComboBoxEvents();
    virtual void onSelChange(IComboBox* comboBox, std::int32_t index);
    virtual void onPopupWillShow(IComboBox* comboBox);
};

// The state row of a closed combo box or date-time picker and the opacity it is drawn at:
// disabled 3 (with a hover row) or 2 with a disabled row, else row 0 dimmed to 144/255; pressed
// 1; hovered 2 with a hover row; else 0.
struct CFieldLook
{
    std::int32_t row = 0;
    double opacity = 1.0;
};
CFieldLook fieldLook(std::uint32_t style, std::int32_t stateFlags);

// The drop-down list of the control library: a closed field showing the current item, a list of
// items (text, 64-bit data and, on Qt Widgets, an icon) and optionally an editable line. Item
// texts are currency, table and tournament names, shown as plain text. Back-end neutral; the
// kinds are CWidgetComboBox and CQuickComboBox.
class IComboBox : public CControlBitmap
{
public:
    // Kind 0 makes a Widgets combo box, kind 1 a Qt Quick one; any other kind gives null. The caller owns it and calls
    // create next; the events receiver is borrowed (null: nothing is reported).
    static IComboBox* createInstance(std::int32_t kind, IComboBoxEvents* events);

    explicit IComboBox(IComboBoxEvents* events) : m_events(events) {}
    ~IComboBox() override;
    IComboBox(const IComboBox&) = delete;
    IComboBox& operator=(const IComboBox&) = delete;

    // Builds (or re-creates, keeping items and current index) the backing object under the form.
    virtual void create(IWindow* parentForm, const CPosition& position, const CFontDescription& font,
                        std::uint32_t style, std::int32_t id) = 0;
    virtual std::int32_t count() const = 0;
    // -1 when none.
    virtual std::int32_t currentIndex() const = 0;
    virtual void setCurrentIndex(std::int32_t index) = 0;
    virtual zad::base::CStringUtf8 itemText(std::int32_t index) const = 0;
    virtual void setItemText(std::int32_t index, const zad::base::CStringUtf8& text) = 0;
    // 0 when the item has none.
    virtual std::int64_t itemData(std::int32_t index) const = 0;
    virtual void setItemData(std::int32_t index, std::int64_t data) = 0;
    // A null image when the item has no icon.
    virtual CImage itemImage(std::int32_t index) const = 0;
    virtual void setItemImage(std::int32_t index, const CImage& image) = 0;
    // Data 0 is stored as no data.
    virtual void addItem(const zad::base::CStringUtf8& text, std::int64_t data) = 0;
    virtual void removeItem(std::int32_t index) = 0;
    virtual void setMaxVisibleItems(std::int32_t count) = 0;
    virtual void clear() = 0;
    virtual bool isEditable() const = 0;
    virtual void setEditable(bool editable) = 0;
    // A skin's own style sheet; it replaces the built one at the next rebuild.
    virtual void setStyleSheet(const zad::base::CStringUtf8& sheet) = 0;

    // Each stores the value and, when it changed, restyles and repaints a valid window.
    void setHAlign(std::int32_t align);
    void setVAlign(std::int32_t align);
    void setPopupBgColor(std::uint32_t colour);
    void setPopupBorderColor(std::uint32_t colour);
    void setPopupTextColor(std::uint32_t colour);
    void setPopupSelectionColor(std::uint32_t colour);
    void setPopupSelectionTextColor(std::uint32_t colour);
    void setPopupPressedColor(std::uint32_t colour);
    void setPressed(bool pressed);
    // All six colours unset; restyles and repaints a valid window.
    void resetPopupColors();

    std::int32_t hAlign() const { return m_hAlign; }
    std::int32_t vAlign() const { return m_vAlign; }
    std::uint32_t popupBgColor() const { return m_popupBgColor; }
    std::uint32_t popupBorderColor() const { return m_popupBorderColor; }
    std::uint32_t popupTextColor() const { return m_popupTextColor; }
    std::uint32_t popupSelectionColor() const { return m_popupSelectionColor; }
    std::uint32_t popupSelectionTextColor() const { return m_popupSelectionTextColor; }
    std::uint32_t popupPressedColor() const { return m_popupPressedColor; }
    bool isPressed() const { return m_pressed; }
    IComboBoxEvents* events() const { return m_events; }
    void setEvents(IComboBoxEvents* events) { m_events = events; }

    // The user picked an item, or the list is about to open: to the receiver when there is one.
    void notifySelChange(std::int32_t index);
    void notifyPopupWillShow();

    // The state flags with 8 while pressed, and the row and opacity they give.
    CFieldLook currentLook() const;

    // The window and control sides.
    virtual IWindow* comboWindow() = 0;
    virtual IControl* comboControl() = 0;
    const IControl* comboControl() const { return const_cast<IComboBox*>(this)->comboControl(); }

private:
    void setAndRestyle(std::uint32_t& field, std::uint32_t value);
    void restyle();

    std::int32_t m_hAlign = 1;
    std::int32_t m_vAlign = 1;
    std::uint32_t m_popupBgColor = 0;
    std::uint32_t m_popupBorderColor = 0;
    std::uint32_t m_popupTextColor = 0;
    std::uint32_t m_popupSelectionColor = 0;
    std::uint32_t m_popupSelectionTextColor = 0;
    std::uint32_t m_popupPressedColor = 0;
    bool m_pressed = false;
    IComboBoxEvents* m_events = nullptr;
};

}  // namespace Poker::scl
