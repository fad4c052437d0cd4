/*
 * Wraps a QLineEdit that holds the text, selection and limits, and answers neutral values when
 * there is no line. Calls that change the line from the program differ in one point: some block
 * its signals, such as appendText and applyText, while others, such as clear and setSelection, let
 * them through. The input mode decides validator, keyboard hints and alignment together in
 * applyValidator. buildStyleSheet completes the rule begun by the base class and adds one for the
 * disabled state.
 */
#include "scl/widget_edit.h"

#include <QColor>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSizePolicy>
#include <QString>

#include <string>

#include "config/core/string_bundle.h"
#include "config/qt_text.h"
#include "scl/colour_word.h"
#include "scl/combo_box.h"
#include "scl/font_description.h"
#include "scl/qt_custom_line_edit.h"
#include "utils/css_color.h"

namespace Poker::scl
{

using zad::base::CStringUtf8;

namespace
{

using Poker::common::toQString;

using Poker::common::fromQString;

// The text of a disabled line: the normal colour, partly transparent.
constexpr std::uint32_t kDisabledTextAlpha = 0x90;

}  // namespace

CWidgetEdit::CWidgetEdit(IEditEvents* events, bool passwordMode) : CEditImpl<CWidgetControl>(events, passwordMode) {}

CWidgetEdit::~CWidgetEdit()
{
    // The line was given this object at creation and has to let go of it before the object is
    // gone.
    if (QtCustomLineEdit* l = customLineEdit())
        l->detachOwner();
}

void CWidgetEdit::create(IWindow* parentForm, const CPosition& position, const CStringUtf8& textKey,
                         const CFontDescription& font, std::uint32_t style, std::int32_t id)
{
    setImageless(images().isEmpty());
    CStateList state = saveState(style);
    // The argument is a key into the string bundle, not the text to show.
    const CStringUtf8 text = CStringBundle::getGlobalText(textKey);
    QWidget* parentWidget = nullptr;
    if (parentForm != nullptr)
        parentWidget = qobject_cast<QWidget*>(parentForm->object());
    auto* created = new QtCustomLineEdit(this, toQString(text), parentWidget);
    attachControl(created, id, state);
    if (!isValid())
        return;
    created->setAlignment(toQtAlignment(position.hAnchor, position.vAnchor));
    created->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // A password mode chosen before the line existed takes effect here.
    if (m_passwordMode)
        created->setEchoMode(QLineEdit::Password);
    created->setFrame(false);
    setFont(font);
    setPosition(position);
}

void CWidgetEdit::setPasswordMode(bool on)
{
    // The base is told even when there is no line yet; create picks the echo mode from
    // m_passwordMode.
    IEdit::setPasswordMode(on);
    if (QLineEdit* l = lineEdit())
        l->setEchoMode(on ? QLineEdit::Password : QLineEdit::Normal);
}

CStringUtf8 CWidgetEdit::placeholderText() const
{
    const QLineEdit* l = lineEdit();
    return l != nullptr ? fromQString(l->placeholderText()) : CStringUtf8();
}

void CWidgetEdit::setPlaceholderText(const CStringUtf8& text)
{
    QLineEdit* l = lineEdit();
    if (l == nullptr)
        return;
    {
        // The inner block ends the silence before invalidate runs, so that call finds the line's
        // signals in their earlier state.
        const QSignalBlocker blocker(l);
        l->setPlaceholderText(toQString(text));
    }
    invalidate();
}

bool CWidgetEdit::isReadOnly() const
{
    const QLineEdit* l = lineEdit();
    return l != nullptr && l->isReadOnly();
}

void CWidgetEdit::setReadOnly(bool readOnly)
{
    QLineEdit* l = lineEdit();
    if (l == nullptr)
        return;
    const QSignalBlocker blocker(l);
    l->setReadOnly(readOnly);
}

void CWidgetEdit::setInputMask(const CStringUtf8& mask)
{
    // The mode is updated even without a line, and before the line gets the mask.
    applyInputMaskMode(mask);
    if (QLineEdit* l = lineEdit())
        l->setInputMask(toQString(mask));
}

std::int32_t CWidgetEdit::maxLength() const
{
    const QLineEdit* l = lineEdit();
    return l != nullptr ? l->maxLength() : 0;
}

void CWidgetEdit::setMaxLength(std::int32_t length)
{
    // Qt cuts text that is already longer than the new limit. Signals are not blocked here.
    if (QLineEdit* l = lineEdit())
        l->setMaxLength(length);
}

void CWidgetEdit::appendText(const CStringUtf8& text)
{
    QLineEdit* l = lineEdit();
    if (l == nullptr)
        return;
    const QSignalBlocker blocker(l);
    // setText replaces the whole content, so the cursor moves to the end and the selection and
    // undo history are lost. The length limit still holds: with a limit of 5, "abc" plus "def"
    // leaves "abcde".
    l->setText(l->text() + toQString(text));
}

void CWidgetEdit::clear()
{
    // Not blocked, unlike appendText: clearing a line that has text is signalled.
    if (QLineEdit* l = lineEdit())
        l->clear();
}

std::int32_t CWidgetEdit::selectionStart() const
{
    const QLineEdit* l = lineEdit();
    // -1 is also Qt's answer when nothing is selected.
    return l != nullptr ? l->selectionStart() : -1;
}

std::int32_t CWidgetEdit::selectionLength() const
{
    const QLineEdit* l = lineEdit();
    // Counted in UTF-16 units, as selectionStart is. These numbers do not index the UTF-8 result
    // of getText, where "é" is one unit here but two bytes there.
    return l != nullptr ? l->selectedText().length() : 0;
}

void CWidgetEdit::setSelection(std::int32_t start, std::int32_t length)
{
    if (QLineEdit* l = lineEdit())
        l->setSelection(start, length);
}

void CWidgetEdit::selectAll()
{
    QLineEdit* l = lineEdit();
    if (l == nullptr)
        return;
    const QSignalBlocker blocker(l);
    l->selectAll();
}

void CWidgetEdit::deselect()
{
    QLineEdit* l = lineEdit();
    if (l == nullptr)
        return;
    const QSignalBlocker blocker(l);
    l->deselect();
}

void CWidgetEdit::applyValidator()
{
    QLineEdit* l = lineEdit();
    if (l == nullptr)
        return;
    // The line does not take ownership of the validator; a null one removes the check.
    l->setValidator(m_validator);
    if (m_inputMode == ModeDecimal)
        l->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    else if (m_inputMode == ModeInteger)
        l->setInputMethodHints(Qt::ImhPreferNumbers);
    else
        l->setInputMethodHints(Qt::ImhNone);
    // Decimal and integer modes leave the alignment as it stands.
    if (m_inputMode == ModeDecimal || m_inputMode == ModeInteger)
        return;
    const CPosition& pos = currentPosition;
    if (m_inputMode == ModeDigits)
    {
        // Amounts line up at the right when the skin centres the field.
        if (pos.hAnchor == CPosition::kAnchorCentre)
            l->setAlignment(Qt::AlignRight | toQtVerticalAlignment(pos.vAnchor));
        return;
    }
    // Brings back the alignment of the position after digits mode may have changed it: a centred
    // field goes right for digits and returns to the centre here. The comparison avoids setting
    // the same alignment again.
    const Qt::Alignment wanted = toQtAlignment(pos.hAnchor, pos.vAnchor);
    if (l->alignment() != wanted)
        l->setAlignment(wanted);
}

void CWidgetEdit::setTextMargins(const CMargins& margins)
{
    // The base keeps the margins even when there is no line to receive them.
    CWidgetControl::setTextMargins(margins);
    if (QLineEdit* l = lineEdit())
        l->setTextMargins(margins.left, margins.top, margins.right, margins.bottom);
}

void CWidgetEdit::getText(CStringUtf8& out) const
{
    const QLineEdit* l = lineEdit();
    // text() gives the characters as entered, also in password mode, where the line displays
    // something else.
    out = l != nullptr ? fromQString(l->text()) : CStringUtf8();
}

void CWidgetEdit::applyText()
{
    QLineEdit* l = lineEdit();
    if (l == nullptr)
        return;
    // m_text is the source here, so the line must not report the change back as if the user had
    // typed it.
    const QSignalBlocker blocker(l);
    l->setText(toQString(m_text));
}

void CWidgetEdit::detach()
{
    // Done before the base detaches, while widget() still leads to the line.
    if (QtCustomLineEdit* l = customLineEdit())
        l->detachOwner();
    CWidgetControl::detach();
}

CStringUtf8 CWidgetEdit::buildStyleSheet() const
{
    const QLineEdit* l = lineEdit();
    if (l == nullptr)
        return CStringUtf8();
    // The base rule is still open at its end. Each of the three branches below therefore has to
    // add exactly one closing brace, or the disabled rule after it would be swallowed.
    const CStringUtf8 base = CWidgetControl::buildStyleSheet();
    std::string sheet(base.c_str(), base.size());
    // The line of an editable combo box lets the box show through.
    const bool inComboBox = dynamic_cast<const IComboBox*>(parentWindow(true)) != nullptr;
    // The top byte is the alpha. 0x80102030 is painted as a background, while 0x00102030 counts as
    // no colour and falls through to the next cases.
    if ((m_backgroundColor >> 24) != 0)
    {
        const CStringUtf8 css = utils::cssColor(m_backgroundColor, true);
        sheet += " background-color: ";
        sheet.append(css.c_str(), css.size());
        sheet += "; }";
    }
    else if (!images().isEmpty() || inComboBox)
    {
        sheet += " background-color: transparent; }";
    }
    else
    {
        sheet += " }";
    }
    const CStringUtf8 name = fromQString(l->objectName());
    // Keeps the red, green and blue of the font and replaces its alpha: 0xff203040 becomes
    // 0x90203040, a little over half opaque.
    const std::uint32_t disabled = (colourWord(font().color()) & 0x00ffffffu) | (kDisabledTextAlpha << 24);
    const CStringUtf8 disabledCss = utils::cssColor(disabled, true);
    // The selector uses the line's object name, so the rule applies to this line alone; after a
    // change of name the sheet has to be built again.
    sheet += " #";
    sheet.append(name.c_str(), name.size());
    sheet += ":disabled { color: ";
    sheet.append(disabledCss.c_str(), disabledCss.size());
    sheet += "; }";
    return CStringUtf8(sheet.data(), sheet.size());
}

QLineEdit* CWidgetEdit::lineEdit() const
{
    // The cast gives null for a null widget as well as for one of another type, so callers need
    // just one test.
    return qobject_cast<QLineEdit*>(widget());
}

QtCustomLineEdit* CWidgetEdit::customLineEdit() const
{
    return qobject_cast<QtCustomLineEdit*>(widget());
}

}  // namespace Poker::scl
