/*
 * Draws the owner's picture behind a text line and, while the owner is in hot-key mode, replaces
 * the content with the name of the pressed key. keyPressEvent asks hotKeyText for the new text and
 * how to treat it, then writes it with setText, so the change reaches the owner through
 * textChanged just as typed text does. The owner can detach while the widget lives on, so m_owner
 * is tested for null before it is used.
 */
#include "scl/qt_custom_line_edit.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QPainter>

#include "base/logging/call_guarded.h"
#include "scl/image.h"
#include "scl/widget_edit.h"

namespace Poker::scl
{

namespace
{

// A disabled edit draws its picture dimmed.
constexpr double kQtCustomLineEditDisabledOpacity = 144.0 / 255.0;

// Leaves out Qt::KeypadModifier, so a 5 from the keypad is named like the 5 of the main row.
constexpr int kModifierMask = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

// The modifier a modifier key stands for; 0 for any other key.
int modifierOfKey(int key)
{
    switch (key)
    {
    case Qt::Key_Shift:
        return Qt::ShiftModifier;
    case Qt::Key_Control:
        return Qt::ControlModifier;
    case Qt::Key_Meta:
        return Qt::MetaModifier;
    case Qt::Key_Alt:
        return Qt::AltModifier;
    default:
        return 0;
    }
}

// The native name of a modifier key pressed alone. A key sequence of the key itself has no
// name, so it is the modifier's own text ("Shift+") without its joining "+".
QString customLineEditModifierKeyName(int modifier)
{
    QString name = QKeySequence(modifier).toString(QKeySequence::NativeText);
    if (name.endsWith(QLatin1Char('+')))
        name.chop(1);
    return name;
}

}  // namespace

QtCustomLineEdit::QtCustomLineEdit(CWidgetEdit* owner, const QString& text, QWidget* parent)
    : QLineEdit(text, parent), m_owner(owner)
{
    setAttribute(Qt::WA_InputMethodEnabled);
    connect(this, &QLineEdit::textChanged, this, &QtCustomLineEdit::onTextChanged);
}

QtCustomLineEdit::~QtCustomLineEdit()
{
    // The base destructor still runs after this body; with the owner cleared and the connection
    // cut, nothing it does can reach the owner.
    m_owner = nullptr;
    disconnect(this, nullptr, this, nullptr);
}

void QtCustomLineEdit::onTextChanged(const QString& text)
{
    (void)text;
    zad::base::callGuarded("QtCustomLineEdit::onTextChanged", [&] {
        if (m_owner != nullptr)
            m_owner->onTextChanged();
    });
}

QtCustomLineEdit::HotKeyResult QtCustomLineEdit::hotKeyText(const QKeyEvent* event, std::int32_t classes,
                                                          QString& text) const
{
    const int key = event->key();
    if (key == Qt::Key_unknown)
        return HotKeyResult::Unchanged;
    text.clear();
    // The class bits filter only their own groups. F5 belongs to none of them, so it passes
    // whatever the bits are, while Escape is refused unless HotKeyAll is set. A refused key
    // returns Set with empty text, which clears the field.
    if ((classes & IEdit::HotKeyAll) == 0)
    {
        const bool letter = key >= Qt::Key_A && key <= Qt::Key_Z;
        const bool digit = key >= Qt::Key_0 && key <= Qt::Key_9;
        // Qt numbers Left, Up, Right and Down consecutively, so the range covers exactly the four
        // arrows.
        const bool arrow = key >= Qt::Key_Left && key <= Qt::Key_Down;
        const bool plusMinus = key == Qt::Key_Plus || key == Qt::Key_Minus;
        if ((letter && (classes & IEdit::HotKeyLetters) == 0) || (digit && (classes & IEdit::HotKeyDigits) == 0) ||
            (arrow && (classes & IEdit::HotKeyArrows) == 0) ||
            (plusMinus && (classes & IEdit::HotKeyPlusMinus) == 0) || key == Qt::Key_Escape)
            return HotKeyResult::Set;
    }
    if (key == Qt::Key_Backspace)
        return HotKeyResult::Set;
    const bool modifiersToo = (classes & IEdit::HotKeyModifiers) != 0;
    // A modifier pressed alone shows its own name until the next key replaces it: Ctrl first gives
    // "Ctrl", then A with Ctrl held gives "Ctrl+A". Without the modifier class it clears the
    // field.
    if (const int modifier = modifierOfKey(key))
    {
        if (modifiersToo)
            text = customLineEditModifierKeyName(modifier);
        return HotKeyResult::Set;
    }
    const Qt::KeyboardModifiers held = event->modifiers();
    if (!modifiersToo && (held & kModifierMask) != 0 && (held & Qt::KeypadModifier) == 0)
        return HotKeyResult::Set;
    text = QKeySequence(key | static_cast<int>(held & kModifierMask)).toString(QKeySequence::NativeText);
    return HotKeyResult::SetIfValid;
}

void QtCustomLineEdit::keyPressEvent(QKeyEvent* event)
{
    // Hot-key mode with no class set also falls back to normal typing.
    if (m_owner == nullptr || !m_owner->hotKeyMode() || m_owner->hotKeyClasses() == 0)
    {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // The line's own handling never sees the key: the field shows key names, not typed text.
    zad::base::callGuarded("QtCustomLineEdit::keyPressEvent", [&] {
        QString text;
        const HotKeyResult result = hotKeyText(event, m_owner->hotKeyClasses(), text);
        if (result == HotKeyResult::Unchanged)
            return;
        // setText does not refuse what the validator rejects, so the name is written first and
        // tested in place. A rejected name therefore causes two text changes, the name and then
        // the empty text.
        setText(text);
        // Only the names the validator knows stay (with the hot-key pattern single keys only).
        if (result == HotKeyResult::SetIfValid && !text.isEmpty() && !hasAcceptableInput())
            setText(QString());
    });
}

void QtCustomLineEdit::focusInEvent(QFocusEvent* event)
{
    zad::base::callGuarded("QtCustomLineEdit::focusInEvent", [&] {
        if (m_owner != nullptr)
            m_owner->onFocusIn();
    });
    QLineEdit::focusInEvent(event);
}

void QtCustomLineEdit::focusOutEvent(QFocusEvent* event)
{
    zad::base::callGuarded("QtCustomLineEdit::focusOutEvent", [&] {
        if (m_owner != nullptr)
            m_owner->onFocusOut();
    });
    QLineEdit::focusOutEvent(event);
}

void QtCustomLineEdit::paintEvent(QPaintEvent* event)
{
    zad::base::callGuarded("QtCustomLineEdit::paintEvent", [&] {
        if (m_owner == nullptr || m_owner->isImageless() || m_owner->images().isEmpty())
            return;
        // The painter must end before QLineEdit paints on the same widget, so it lives inside the
        // lambda. The early return above leaves only the lambda, and the text is still painted.
        QPainter painter(this);
        if ((m_owner->stateFlags() & IControl::StateDisabled) != 0)
            painter.setOpacity(painter.opacity() * kQtCustomLineEditDisabledOpacity);
        const QRect r = rect();
        m_owner->images().cells().front().draw(painter, CPosition(r.x(), r.y(), r.width(), r.height()));
    });
    QLineEdit::paintEvent(event);
}

}  // namespace Poker::scl
