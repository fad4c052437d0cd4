/*
 * Holds the input rules shared by the two kinds of text field: what may be typed, and how a value
 * moves into the placeholder and back on focus changes. The mode setters replace one another: they
 * drop the current validator, build a new one when switched on, record the mode and end with
 * applyValidator. The focus handlers work as a pair through m_hintShown and m_savedPlaceholder.
 * They also depend on the mode, as onFocusOut formats an amount only in digits mode.
 */
#include "scl/edit.h"

#include <QDoubleValidator>
#include <QIntValidator>
#include <QLocale>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QString>

#include "config/qt_text.h"
#include "scl/image.h"
#include "scl/quick_edit.h"
#include "scl/widget_edit.h"
#include "scl/window.h"
#include "scl/window_kind.h"

namespace Poker::scl
{

using zad::base::CStringUtf8;

namespace
{

using Poker::common::toQString;

QLocale validatorLocale(const CStringUtf8& name, QLocale::NumberOptions options)
{
    QLocale locale(toQString(name));
    locale.setNumberOptions(options);
    return locale;
}

// The ending has two to four letters, as the check of the address when the form is confirmed
// (utils/skinned/text_rules.cpp): the edit takes no address that OK would then refuse.
const QString kEmailPattern = QStringLiteral("\\b[a-zA-Z0-9+._-]+@[a-zA-Z0-9._-]+\\.[a-zA-Z]{2,4}\\b");

// The key names a hot-key field accepts (the native texts of single keys).
const QString kHotKeyPattern =
    QStringLiteral("Right|Left|Up|Down|Del|PgUp|PgDown|Ins|End|Home|[a-zA-Z\\+\\-\\*\\/';\\.,`\\\\=]");

}  // namespace

IEditEvents::~IEditEvents() = default;

void IEditEvents::onChange(IEdit* edit)
{
    (void)edit;
}

void IEditEvents::onSetFocus(IEdit* edit)
{
    (void)edit;
}

void IEditEvents::onKillFocus(IEdit* edit)
{
    (void)edit;
}

IEditCurrencyFormatter::~IEditCurrencyFormatter() = default;

// Returns a new object of the class for the window kind, or null for any other kind, so the result
// needs a check before use.
IEdit* IEdit::createInstance(std::int32_t kind, IEditEvents* events, bool passwordMode)
{
    if (kind == WindowKindWidgets)
        return new CWidgetEdit(events, passwordMode);
    if (kind == WindowKindQuick)
        return new CQuickEdit(events, passwordMode);
    return nullptr;
}

IEdit::~IEdit()
{
    m_events = nullptr;
    // The validators are built without a Qt parent, so the edit itself has to delete the last one.
    delete m_validator;
    m_validator = nullptr;
}

void IEdit::create(IWindow* parentForm, const CPosition& position, const CStringUtf8& textKey,
                   const CFontDescription& font, const CImage& image, std::uint32_t style, std::int32_t id)
{
    // The picture is loaded before the other create runs, so that one already finds it in
    // images(). A null image leaves the pictures as they were.
    if (!image.isNull())
        images().load(image, 1, 1);
    create(parentForm, position, textKey, font, style, id);
}

// An empty name means "en", where 1.5 is written with a point; under "de" the decimal validator
// expects "1,5".
CStringUtf8 IEdit::effectiveLocaleName() const
{
    return m_localeName.empty() ? CStringUtf8("en") : m_localeName;
}

// Takes ownership of the new validator, which may be null. The member is switched before the old
// one is deleted, so it does not point to a freed object in between.
void IEdit::replaceValidator(QValidator* validator)
{
    QValidator* old = m_validator;
    m_validator = validator;
    delete old;
}

// A mask and a validator are not used together: the validator goes even when the mask is empty,
// which returns the field to plain text.
void IEdit::applyInputMaskMode(const CStringUtf8& mask)
{
    replaceValidator(nullptr);
    m_inputMode = mask.empty() ? ModeText : ModeInputMask;
    applyValidator();
}

// Switching off clears whichever mode was set, not just the decimal one: a call with `on` false
// after setIntValidator also leaves plain text. The stored locale and decimals then keep their
// last values.
void IEdit::setDoubleValidator(bool on, const CStringUtf8& localeName, std::int32_t decimals)
{
    replaceValidator(nullptr);
    m_inputMode = ModeText;
    if (on)
    {
        m_localeName = localeName;
        m_decimals = decimals;
        auto* validator = new QDoubleValidator();
        // Standard notation keeps out exponents such as "1e5", which QDoubleValidator accepts by
        // default.
        validator->setNotation(QDoubleValidator::StandardNotation);
        validator->setDecimals(decimals);
        validator->setLocale(validatorLocale(effectiveLocaleName(), QLocale::RejectGroupSeparator));
        m_validator = validator;
        m_inputMode = ModeDecimal;
    }
    applyValidator();
}

void IEdit::setIntValidator(bool on, const CStringUtf8& localeName, std::int32_t minimum, std::int32_t maximum)
{
    replaceValidator(nullptr);
    m_inputMode = ModeText;
    if (on)
    {
        m_localeName = localeName;
        m_minimum = minimum;
        m_maximum = maximum;
        auto* validator = new QIntValidator();
        // INT_MIN and INT_MAX stand for no limit; a new QIntValidator already spans the whole int
        // range.
        if (minimum != INT_MIN)
            validator->setBottom(minimum);
        if (maximum != INT_MAX)
            validator->setTop(maximum);
        validator->setLocale(validatorLocale(effectiveLocaleName(), QLocale::RejectGroupSeparator));
        m_validator = validator;
        m_inputMode = ModeInteger;
    }
    applyValidator();
}

// The formatter is borrowed and used again in onFocusOut, so it must live as long as this mode is
// on. Without one, only digits pass.
void IEdit::setDigitsValidator(bool on, const CStringUtf8& localeName, IEditCurrencyFormatter* formatter,
                               std::int32_t decimals)
{
    replaceValidator(nullptr);
    m_inputMode = ModeText;
    if (on)
    {
        m_localeName = localeName;
        m_decimals = decimals;
        m_currencyFormatter = formatter;
        // The separators come from the configuration: escaped, a letter or a backslash in them
        // stays that character instead of turning into a class such as \d.
        QString allowed = QStringLiteral("0-9");
        if (formatter != nullptr)
        {
            allowed += QRegularExpression::escape(toQString(formatter->groupSeparator()));
            if (decimals >= 1)
                allowed += QRegularExpression::escape(toQString(formatter->decimalSeparator()));
        }
        // The pattern limits which characters are typed, not their order or number. With "," and
        // "." as separators and 2 decimals, "1,234.50" passes; with 0 decimals the point is
        // refused.
        auto* validator =
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^[") + allowed + QStringLiteral("]*$")));
        validator->setLocale(validatorLocale(effectiveLocaleName(), QLocale::RejectGroupSeparator));
        m_validator = validator;
        m_inputMode = ModeDigits;
    }
    applyValidator();
}

void IEdit::setEmailValidator(bool on, const CStringUtf8& localeName)
{
    replaceValidator(nullptr);
    m_inputMode = ModeText;
    if (on)
    {
        m_localeName = localeName;
        // The validator matches the whole text but lets an unfinished one stand: "user@host"
        // counts as intermediate, so typing can go on to the ending.
        auto* validator = new QRegularExpressionValidator(QRegularExpression(kEmailPattern));
        validator->setLocale(validatorLocale(effectiveLocaleName(), QLocale::OmitGroupSeparator));
        m_validator = validator;
        m_inputMode = ModeEmail;
    }
    applyValidator();
}

// The key classes are stored even when the mode is switched off. The locale is fixed to "en"
// rather than taken from the caller.
void IEdit::setHotKeyMode(bool on, std::int32_t keyClasses)
{
    replaceValidator(nullptr);
    m_hotKeyMode = on;
    m_hotKeyClasses = keyClasses;
    m_inputMode = ModeText;
    if (on)
    {
        m_localeName = "en";
        auto* validator = new QRegularExpressionValidator(QRegularExpression(kHotKeyPattern));
        validator->setLocale(validatorLocale(m_localeName, QLocale::OmitGroupSeparator));
        m_validator = validator;
        m_inputMode = ModeHotKey;
    }
    applyValidator();
}

void IEdit::setBackgroundColor(std::uint32_t colour)
{
    // The colour is kept even while there is no valid window to apply it to.
    m_backgroundColor = colour;
    IWindow* w = editWindow();
    if (w != nullptr && w->isValid())
        w->applyTextColor();
}

void IEdit::onTextChanged()
{
    if (m_events != nullptr)
        m_events->onChange(this);
}

void IEdit::onFocusIn()
{
    IWindow* w = editWindow();
    if (w == nullptr || !w->isValid())
        return;
    // With valueHint on, focusing turns the value into a hint: a field holding "50" becomes empty
    // with "50" as its placeholder. The m_hintShown test keeps a second focus-in from saving that
    // "50" over the real prompt.
    if (valueHint && !m_hintShown)
    {
        CStringUtf8 value;
        w->getText(value);
        if (!value.empty())
        {
            m_savedPlaceholder = placeholderText();
            setPlaceholderText(value);
            w->setText(CStringUtf8());
            m_hintShown = true;
        }
    }
    if (m_events != nullptr)
        m_events->onSetFocus(this);
}

void IEdit::onFocusOut()
{
    IWindow* w = editWindow();
    if (w == nullptr || !w->isValid())
        return;
    // Only a value that focusing moved into the placeholder comes back: the placeholder of an
    // empty field is a prompt, never a value.
    if (valueHint && m_hintShown)
    {
        CStringUtf8 typed;
        w->getText(typed);
        if (typed.empty())
        {
            // Nothing was typed, so the old value returns from the placeholder: "50" is the text
            // again.
            w->setText(placeholderText());
        }
        else if (m_inputMode == ModeDigits && m_currencyFormatter != nullptr)
        {
            // A typed amount is replaced by its formatted form; an empty result from the formatter
            // brings the old value back instead. In other modes the typed text stays as it is.
            const CStringUtf8 formatted = m_currencyFormatter->formatAmount(typed);
            w->setText(formatted.empty() ? placeholderText() : formatted);
        }
        // The prompt goes back only now, because the branches above still read the old value from
        // the placeholder.
        setPlaceholderText(m_savedPlaceholder);
        m_savedPlaceholder.clear();
        m_hintShown = false;
    }
    // The receiver is told last, so it reads the restored or formatted text and not the emptied
    // field.
    if (m_events != nullptr)
        m_events->onKillFocus(this);
}

}  // namespace Poker::scl
