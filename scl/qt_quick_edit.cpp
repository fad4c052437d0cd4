/*
 * Links a QML text field and its CQuickEdit in both directions. The field's handlers call the
 * invokable methods, which pass focus and text changes on to the control inside a guarded call. A
 * key press takes a longer path: in hot-key mode it is checked against the control's key classes,
 * turned into a native key name and shown through the control, and the returned flag tells the QML
 * whether the key is used up. applyBackground goes the other way, reading colour, state and
 * pictures from the control and writing them to the item.
 */
#include "scl/qt_quick_edit.h"

#include <QColor>
#include <QKeySequence>
#include <QQuickItem>
#include <QString>
#include <QUrl>

#include "base/logging/call_guarded.h"
#include "scl/colour_word.h"
#include "scl/control.h"
#include "scl/image.h"
#include "scl/quick_edit.h"

namespace Poker::scl
{

namespace
{

constexpr double kQtQuickEditDisabledOpacity = 144.0 / 255.0;
// Shift, Ctrl, Alt and Meta as Qt's modifier bits, 0x02000000 up to 0x10000000. The keypad bit
// 0x20000000 is left out, so it never gets into a captured key name.
constexpr int kHeldModifiers = 0x1e000000;

bool isModifierKey(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Meta || key == Qt::Key_Alt;
}

// The native name of a modifier key pressed alone. The key's own sequence has no name (it reads
// as stray characters), so it is the modifier's text ("Shift+") without its joining "+".
QString quickEditModifierKeyName(int key)
{
    // Alt is what remains when no test below matches, so the key must be one that isModifierKey
    // accepts.
    int modifier = Qt::AltModifier;
    if (key == Qt::Key_Shift)
        modifier = Qt::ShiftModifier;
    else if (key == Qt::Key_Control)
        modifier = Qt::ControlModifier;
    else if (key == Qt::Key_Meta)
        modifier = Qt::MetaModifier;
    QString name = QKeySequence(modifier).toString(QKeySequence::NativeText);
    // Where the native text is a bare symbol, as on macOS, there is no "+" to cut.
    if (name.endsWith(QLatin1Char('+')))
        name.chop(1);
    return name;
}

}  // namespace

// The driver does not own the edit and uses m_edit without a null check, so the owner must be
// given and must outlive the driver.
QtQuickEdit::QtQuickEdit(CQuickEdit* owner) : QtQuickControl(owner), m_edit(owner) {}

QtQuickEdit::~QtQuickEdit() = default;

bool QtQuickEdit::createItem(QObject* parent)
{
    return createFromComponent(parent);
}

void QtQuickEdit::onFocusChanged(bool activeFocus)
{
    zad::base::callGuarded("QtQuickEdit::onFocusChanged",
                           [&]
                           {
                               // The item is recorded only after its component has built it, and
                               // forgotten before it is deleted, so signals fired during either
                               // are not passed on.
                               if (item() == nullptr)
                                   return;
                               if (activeFocus)
                                   m_edit->onFocusIn();
                               else
                                   m_edit->onFocusOut();
                           });
}

void QtQuickEdit::onTextChanged()
{
    zad::base::callGuarded("QtQuickEdit::onTextChanged",
                           [&]
                           {
                               if (item() != nullptr)
                                   m_edit->onTextChanged();
                           });
}

bool QtQuickEdit::onKeyPressed(QVariant ev)
{
    // Stays false unless hotKey returns true, so a call cut short leaves the key to the field.
    bool consumed = false;
    zad::base::callGuarded("QtQuickEdit::onKeyPressed", [&] { consumed = hotKey(ev.value<QObject*>()); });
    return consumed;
}

// The key names of the hot-key mode. The classes say which keys may be captured; any other key
// empties the field and goes no further.
bool QtQuickEdit::hotKey(QObject* event)
{
    const std::int32_t classes = m_edit->hotKeyClasses();
    if (item() == nullptr || event == nullptr || !m_edit->hotKeyMode() || classes == 0)
        return false;
    const int key = event->property("key").toInt();
    if (key == Qt::Key_unknown)
        return false;
    const bool all = (classes & IEdit::HotKeyAll) != 0;
    const bool letter = key >= Qt::Key_A && key <= Qt::Key_Z;
    const bool digit = key >= Qt::Key_0 && key <= Qt::Key_9;
    const bool arrow = key >= Qt::Key_Left && key <= Qt::Key_Down;
    const bool plusMinus = key == Qt::Key_Plus || key == Qt::Key_Minus;
    const bool escapeOrBack = key == Qt::Key_Escape || key == Qt::Key_Backspace;
    const bool modifier = isModifierKey(key);
    // HotKeyAll stands in for each class except modifiers, which need their own flag even then.
    // Escape and Backspace have no flag and pass only with HotKeyAll. A key of none of these
    // groups, such as F5, is not refused here.
    const bool refused = (letter && !all && (classes & IEdit::HotKeyLetters) == 0) ||
                         (digit && !all && (classes & IEdit::HotKeyDigits) == 0) ||
                         (arrow && !all && (classes & IEdit::HotKeyArrows) == 0) ||
                         (plusMinus && !all && (classes & IEdit::HotKeyPlusMinus) == 0) ||
                         (escapeOrBack && !all) || (modifier && (classes & IEdit::HotKeyModifiers) == 0);
    if (refused)
    {
        m_edit->showCapturedText(QString());
        return true;
    }
    if (modifier)
    {
        m_edit->showCapturedText(quickEditModifierKeyName(key));
        return true;
    }
    const int modifiers = event->property("modifiers").toInt();
    // A keypad key carries KeypadModifier with nothing held down, so its modifiers differ from
    // NoModifier; the last test lets it through.
    if ((classes & IEdit::HotKeyModifiers) != 0 || modifiers == Qt::NoModifier ||
        (modifiers & Qt::KeypadModifier) != 0)
    {
        // Key and modifier bits do not overlap: Ctrl with A is 0x04000000 | 0x41, which is named
        // "Ctrl+A" where the platform writes modifiers as words.
        m_edit->showCapturedText(
            QKeySequence(key | (modifiers & kHeldModifiers)).toString(QKeySequence::NativeText));
        // acceptableInput judges the text the field holds, so it is read after the name is shown;
        // a rejected name gives way to an empty text.
        if (!item()->property("acceptableInput").toBool())
            m_edit->showCapturedText(QString());
        return false;
    }
    // Reached when a modifier is held but the classes do not allow modifiers, for example Ctrl
    // with A.
    m_edit->showCapturedText(QString());
    return true;
}

void QtQuickEdit::applyBackground()
{
    QQuickItem* field = item();
    if (field == nullptr)
        return;
    // The skin's colour lies over the picture (a translucent one tints it), as on the Widgets edit.
    const std::uint32_t colour = m_edit->backgroundColor();
    // A top byte of zero means no colour: 0x00ff0000 gives transparent, not red.
    field->setProperty("backgroundColor",
                       (colour >> 24) != 0 ? colourFromWord(colour) : QColor(Qt::transparent));
    if (m_edit->isImageless())
        return;
    field->setOpacity((m_edit->stateFlags() & IControl::StateDisabled) != 0 ? kQtQuickEditDisabledOpacity : 1.0);
    QQuickItem* picture = background(field);
    if (picture == nullptr)
        return;
    const CImageList& list = m_edit->images();
    if (list.isEmpty())
    {
        picture->setProperty("source", QUrl());
        return;
    }
    // The same picture serves the enabled and disabled states; only the opacity set above tells
    // them apart.
    setImageSource(picture, scaledImage(list.at(0, 0)), QStringLiteral("bg"));
}

}  // namespace Poker::scl
