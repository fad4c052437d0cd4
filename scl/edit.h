#pragma once

#include <climits>
#include <cstdint>

#include "base/string_utf8.h"
#include "scl/control_bitmap.h"
#include "scl/position.h"

class QValidator;

namespace Poker::scl
{

class CFontDescription;
class CImage;
class IControl;
class IEdit;
class IWindow;

// What a single-line edit reports to its owner (forms and panels, the editable combo box);
// every slot has an empty default.
class IEditEvents
{
public:
    virtual ~IEditEvents();
    virtual void onChange(IEdit* edit);
    virtual void onSetFocus(IEdit* edit);
    virtual void onKillFocus(IEdit* edit);
};

// Separators and formatting of the amounts typed into a digits field (the presentation layer
// implements it for a currency).
class IEditCurrencyFormatter
{
public:
    virtual ~IEditCurrencyFormatter();
    virtual zad::base::CStringUtf8 groupSeparator() const = 0;
    virtual zad::base::CStringUtf8 decimalSeparator() const = 0;
    virtual zad::base::CStringUtf8 toPlainNumber(const zad::base::CStringUtf8& text) const = 0;
    // The text as a formatted amount; text that is no amount comes back unchanged (an empty answer
    // shows the placeholder).
    virtual zad::base::CStringUtf8 formatAmount(const zad::base::CStringUtf8& text) const = 0;
};

// The single-line text field: user names and passwords, amounts, search fields, codes, e-mail
// addresses and hot-key fields. It validates by input mode, hides passwords, shows a
// placeholder, can move its value into the placeholder while it has the focus (`valueHint`),
// and reports changes and focus to IEditEvents. Back-end neutral; the Widgets kind is CWidgetEdit.
//
// Typed and pasted text meets the mode's validator (Qt refuses what it rejects); texts set by
// the program are not validated and report no change.
class IEdit : public CControlBitmap
{
public:
    // Input modes.
    static constexpr std::int32_t ModeText = 0;
    static constexpr std::int32_t ModeDecimal = 1;
    static constexpr std::int32_t ModeInteger = 2;
    static constexpr std::int32_t ModeDigits = 3;
    static constexpr std::int32_t ModeEmail = 4;
    static constexpr std::int32_t ModeHotKey = 7;
    static constexpr std::int32_t ModeInputMask = 8;

    // Key classes of the hot-key mode.
    static constexpr std::int32_t HotKeyAll = 0x01;
    static constexpr std::int32_t HotKeyLetters = 0x02;
    static constexpr std::int32_t HotKeyDigits = 0x04;
    static constexpr std::int32_t HotKeyArrows = 0x08;
    static constexpr std::int32_t HotKeyPlusMinus = 0x10;
    static constexpr std::int32_t HotKeyModifiers = 0x20;

    // The line edit's own limit, which a first creation keeps.
    static constexpr std::int32_t kDefaultMaxLength = 32767;

    // Kind 0 makes a Widgets edit, kind 1 a Qt Quick one; any other kind gives null. The caller
    // owns it and calls create next; the events receiver is borrowed.
    static IEdit* createInstance(std::int32_t kind, IEditEvents* events, bool passwordMode);

    IEdit(IEditEvents* events, bool passwordMode) : m_passwordMode(passwordMode), m_events(events) {}
    ~IEdit() override;
    IEdit(const IEdit&) = delete;
    IEdit& operator=(const IEdit&) = delete;

    virtual void setPasswordMode(bool on) { m_passwordMode = on; }
    // Builds (or re-creates, keeping enabled, hidden, text, selection, maximum length and the
    // validator) the line under the form; the initial text is the global strings' text of the key.
    virtual void create(IWindow* parentForm, const CPosition& position, const zad::base::CStringUtf8& textKey,
                        const CFontDescription& font, std::uint32_t style, std::int32_t id) = 0;
    // The same with a background picture loaded first as the only cell (a null one loads nothing).
    void create(IWindow* parentForm, const CPosition& position, const zad::base::CStringUtf8& textKey,
                const CFontDescription& font, const CImage& image, std::uint32_t style, std::int32_t id);
    virtual zad::base::CStringUtf8 placeholderText() const = 0;
    virtual void setPlaceholderText(const zad::base::CStringUtf8& text) = 0;
    virtual bool isReadOnly() const = 0;
    virtual void setReadOnly(bool readOnly) = 0;
    // A non-empty mask switches to ModeInputMask, an empty one back to ModeText.
    virtual void setInputMask(const zad::base::CStringUtf8& mask) = 0;
    virtual std::int32_t maxLength() const = 0;
    virtual void setMaxLength(std::int32_t length) = 0;
    // Adds to the text without reporting a change.
    virtual void appendText(const zad::base::CStringUtf8& text) = 0;
    // Empties the text and reports the change.
    virtual void clear() = 0;
    virtual std::int32_t selectionStart() const = 0;
    virtual std::int32_t selectionLength() const = 0;
    virtual void setSelection(std::int32_t start, std::int32_t length) = 0;
    virtual void selectAll() = 0;
    virtual void deselect() = 0;
    // Gives the line the validator, input-method hints and alignment of the current mode.
    virtual void applyValidator() = 0;

    // The validation modes. Each replaces the validator; `on` false returns to free text. The
    // locale is `localeName`, "en" when empty.
    void setDoubleValidator(bool on, const zad::base::CStringUtf8& localeName, std::int32_t decimals);
    // INT_MIN and INT_MAX mean no limit on that side.
    void setIntValidator(bool on, const zad::base::CStringUtf8& localeName, std::int32_t minimum,
                         std::int32_t maximum);
    // Digits and the formatter's separators; the decimal separator only with decimals. The
    // formatter is borrowed; without one only digits pass and the value hint keeps typed text.
    void setDigitsValidator(bool on, const zad::base::CStringUtf8& localeName, IEditCurrencyFormatter* formatter,
                            std::int32_t decimals);
    void setEmailValidator(bool on, const zad::base::CStringUtf8& localeName);
    // Captures key names instead of text; `keyClasses` as the Hot* constants.
    void setHotKeyMode(bool on, std::int32_t keyClasses);
    // Stores the colour word (alpha 0: none) and restyles the line.
    void setBackgroundColor(std::uint32_t colour);

    // The line's notifications (its text changed; it gains or loses the focus).
    void onTextChanged();
    void onFocusIn();
    void onFocusOut();

    bool passwordMode() const { return m_passwordMode; }
    bool hotKeyMode() const { return m_hotKeyMode; }
    std::int32_t hotKeyClasses() const { return m_hotKeyClasses; }
    std::int32_t inputMode() const { return m_inputMode; }
    const zad::base::CStringUtf8& localeName() const { return m_localeName; }
    std::int32_t decimals() const { return m_decimals; }
    std::int32_t minimum() const { return m_minimum; }
    std::int32_t maximum() const { return m_maximum; }
    IEditCurrencyFormatter* currencyFormatter() const { return m_currencyFormatter; }
    std::uint32_t backgroundColor() const { return m_backgroundColor; }
    IEditEvents* events() const { return m_events; }
    void setEvents(IEditEvents* events) { m_events = events; }
    // The current mode's validator, owned by the edit; null in free text and mask modes.
    QValidator* validator() const { return m_validator; }

    // While set, focusing the field moves its value into the placeholder (see onFocusIn).
    bool valueHint = false;

    // The window and control sides.
    virtual IWindow* editWindow() = 0;
    virtual IControl* editControl() = 0;

protected:
    // Deletes the validator; ModeInputMask for a non-empty mask, else ModeText; applyValidator.
    void applyInputMaskMode(const zad::base::CStringUtf8& mask);
    // The validator's locale name: `m_localeName`, "en" when empty.
    zad::base::CStringUtf8 effectiveLocaleName() const;

    bool m_passwordMode = false;
    bool m_hotKeyMode = false;
    std::int32_t m_hotKeyClasses = HotKeyAll;
    std::uint32_t m_backgroundColor = 0;
    IEditEvents* m_events = nullptr;
    std::int32_t m_inputMode = ModeText;
    zad::base::CStringUtf8 m_localeName;
    std::int32_t m_decimals = 0;
    std::int32_t m_minimum = INT_MIN;
    std::int32_t m_maximum = INT_MAX;
    IEditCurrencyFormatter* m_currencyFormatter = nullptr;
    zad::base::CStringUtf8 m_savedPlaceholder;
    // The value stands in the placeholder (set on focus in, ended on focus out).
    bool m_hintShown = false;
    QValidator* m_validator = nullptr;

private:
    void replaceValidator(QValidator* validator);
};

}  // namespace Poker::scl
