/*
 * Implements the single-line edit by reading and writing the properties of a QML text field by
 * name. The live text stays in the field: getText reads it there, while m_text holds what
 * applyText is to write. create saves the state of an earlier item, makes the new one through its
 * driver, binds it, and only then sets text, font, place and colours. Without an item the setters
 * write no property and the getters return empty, zero or -1. The context menu is built on the
 * first request and lives until destroyWindow or the destructor.
 */
#include "scl/quick_edit.h"

#include <QAction>
#include <QMetaObject>
#include <QQuickItem>
#include <QVariant>

#include "config/qt_text.h"
#include "scl/edit_context_menu.h"
#include "scl/menu.h"
#include "scl/qt_quick_edit.h"

namespace Poker::scl
{

using zad::base::CStringUtf8;

namespace
{

using Poker::common::toQString;

using Poker::common::fromQString;

// The numbers of the QML TextInput echo modes Normal and Password, passed as plain ints because
// the property is set by name.
constexpr int kEchoNormal = 0;
constexpr int kEchoPassword = 2;

void call(QObject* item, const char* method)
{
    // A direct connection runs the method before this returns, so the caller can rely on its
    // effect. A null item is ignored, which lets the callers pass object() unchecked.
    if (item != nullptr)
        QMetaObject::invokeMethod(item, method, Qt::DirectConnection);
}

}  // namespace

CQuickEdit::CQuickEdit(IEditEvents* events, bool passwordMode)
    : CEditImpl<CQuickControl>(events, passwordMode)
{
}

CQuickEdit::~CQuickEdit()
{
    m_menu.reset();
}

QtQuickEdit* CQuickEdit::quickHelper() const
{
    return qobject_cast<QtQuickEdit*>(helper());
}

void CQuickEdit::create(IWindow* parentForm, const CPosition& position, const CStringUtf8& text,
                        const CFontDescription& font, std::uint32_t style, std::int32_t id)
{
    setImageless(images().isEmpty());
    // Taken before setHelper deletes the driver of an earlier item, so that what that item held
    // can go over to the new one.
    CStateList state = saveState(style);
    auto helper = std::make_unique<QtQuickEdit>(this);
    // The plain pointer stays usable after the move, because setHelper keeps the object alive in
    // the base class.
    QtQuickEdit* created = helper.get();
    setHelper(std::move(helper));
    if (!created->createItem(parentForm != nullptr ? parentForm->object() : nullptr))
    {
        setHelper(nullptr);
        return;
    }
    attachControl(created->item(), id, state);
    if (!isValid())
        return;
    QObject* o = object();
    o->setProperty("horizontalAlignment", static_cast<int>(toQtHorizontalAlignment(position.hAnchor)));
    o->setProperty("verticalAlignment", static_cast<int>(toQtVerticalAlignment(position.vAnchor)));
    if (m_passwordMode)
        o->setProperty("echoMode", kEchoPassword);
    o->setProperty("selectByMouse", true);
    if (!text.empty())
    {
        // applyText writes m_text, so the member has to be set first.
        m_text = text;
        applyText();
    }
    {
        // The new item is placed and given its look once, below.
        CLookBatch batch(*this);
        setFont(font);
    }
    setPosition(position);
    applyTextColor();
}

void CQuickEdit::setPasswordMode(bool on)
{
    IEdit::setPasswordMode(on);
    // With no item yet nothing is written here; create sets the password echo itself from
    // m_passwordMode.
    if (QObject* o = object())
        o->setProperty("echoMode", on ? kEchoPassword : kEchoNormal);
}

CStringUtf8 CQuickEdit::placeholderText() const
{
    const QObject* o = object();
    return o != nullptr ? fromQString(o->property("placeholderText").toString()) : CStringUtf8();
}

void CQuickEdit::setPlaceholderText(const CStringUtf8& text)
{
    if (QObject* o = object())
        o->setProperty("placeholderText", toQString(text));
}

bool CQuickEdit::isReadOnly() const
{
    const QObject* o = object();
    return o != nullptr && o->property("readOnly").toBool();
}

void CQuickEdit::setReadOnly(bool readOnly)
{
    if (QObject* o = object())
        o->setProperty("readOnly", readOnly);
}

void CQuickEdit::setInputMask(const CStringUtf8& mask)
{
    applyInputMaskMode(mask);
    if (QObject* o = object())
        o->setProperty("inputMask", toQString(mask));
}

std::int32_t CQuickEdit::maxLength() const
{
    const QObject* o = object();
    return o != nullptr ? o->property("maximumLength").toInt() : 0;
}

void CQuickEdit::setMaxLength(std::int32_t length)
{
    if (QObject* o = object())
        o->setProperty("maximumLength", length);
}

void CQuickEdit::appendText(const CStringUtf8& text)
{
    if (object() == nullptr)
        return;
    // Starts from the field's text rather than from m_text, so that what the user has typed is
    // kept: "12" in the field and "3" appended give "123".
    CStringUtf8 current;
    getText(current);
    m_text = current + text;
    applyText();
}

// The QML field's clear is no edit of the user's and reports nothing; the owner learns of it as
// from the Widgets line.
void CQuickEdit::clear()
{
    QObject* o = object();
    if (o == nullptr)
        return;
    // Has to be read before the call, since afterwards the field is empty either way. Clearing an
    // empty field therefore reports no change.
    const bool hadText = !o->property("text").toString().isEmpty();
    call(o, "clear");
    if (hadText)
        onTextChanged();
}

std::int32_t CQuickEdit::selectionStart() const
{
    const QObject* o = object();
    return o != nullptr ? o->property("selectionStart").toInt() : -1;
}

std::int32_t CQuickEdit::selectionLength() const
{
    const QObject* o = object();
    if (o == nullptr)
        return 0;
    // Both ends are character positions with the end exclusive, so 2 and 5 give a length of 3.
    const int length = o->property("selectionEnd").toInt() - o->property("selectionStart").toInt();
    return length > 0 ? length : 0;
}

void CQuickEdit::setSelection(std::int32_t start, std::int32_t length)
{
    QObject* o = object();
    if (o == nullptr || start < 0)
        return;
    const int textLength = o->property("length").toInt();
    // The start is cut to the text's length: with 5 characters, a start of 9 becomes 5. The end is
    // summed in 64 bits because a start of 2 with a length of 2147483647 would overflow an int;
    // clampToInt brings the sum back into range for the call.
    const std::int64_t from = start < textLength ? start : textLength;
    const std::int64_t to = from + length;
    // The TextField refuses an end past the text and keeps its selection.
    QMetaObject::invokeMethod(o, "select", Qt::DirectConnection, Q_ARG(int, static_cast<int>(from)),
                              Q_ARG(int, clampToInt(to)));
}

void CQuickEdit::selectAll()
{
    call(object(), "selectAll");
}

void CQuickEdit::deselect()
{
    call(object(), "deselect");
}

void CQuickEdit::applyValidator()
{
    QObject* o = object();
    if (o == nullptr)
        return;
    o->setProperty("validator", m_validator != nullptr ? QVariant::fromValue(m_validator) : QVariant());
    const CPosition& pos = currentPosition;
    if (m_inputMode == ModeDecimal)
    {
        o->setProperty("inputMethodHints", static_cast<int>(Qt::ImhFormattedNumbersOnly));
        return;
    }
    if (m_inputMode == ModeInteger)
    {
        o->setProperty("inputMethodHints", static_cast<int>(Qt::ImhPreferNumbers));
        return;
    }
    // Digits override the alignment only for a centred anchor; a left or right anchor keeps its
    // own.
    if (m_inputMode == ModeDigits)
    {
        // Amounts line up at the right when the skin centres the field.
        if (pos.hAnchor == CPosition::kAnchorCentre)
            o->setProperty("horizontalAlignment", static_cast<int>(Qt::AlignRight));
    }
    else
    {
        // Takes back the right alignment that ModeDigits gave a centred field, and writes only
        // when the value differs.
        const int wanted = static_cast<int>(toQtHorizontalAlignment(pos.hAnchor));
        if (o->property("horizontalAlignment").toInt() != wanted)
            o->setProperty("horizontalAlignment", wanted);
    }
    o->setProperty("inputMethodHints", static_cast<int>(Qt::ImhNone));
}

void CQuickEdit::getText(CStringUtf8& out) const
{
    const QObject* o = object();
    out = o != nullptr ? fromQString(o->property("text").toString()) : CStringUtf8();
}

void CQuickEdit::applyText()
{
    if (QObject* o = object())
        o->setProperty("text", toQString(m_text));
}

void CQuickEdit::showCapturedText(const QString& text)
{
    m_text = fromQString(text);
    applyText();
}

void CQuickEdit::applyTextColor()
{
    // The base sets the colour first; the background is applied last, once the paddings are in
    // place.
    CEditImpl<CQuickControl>::applyTextColor();
    QObject* o = object();
    if (o == nullptr)
        return;
    const CMargins& margins = textMargins();
    o->setProperty("leftPadding", static_cast<double>(margins.left));
    o->setProperty("topPadding", static_cast<double>(margins.top));
    o->setProperty("rightPadding", static_cast<double>(margins.right));
    o->setProperty("bottomPadding", static_cast<double>(margins.bottom));
    if (QtQuickEdit* h = quickHelper())
        h->applyBackground();
}

void CQuickEdit::destroyWindow()
{
    // The menu was created with this edit as its receiver, so it goes while the edit still has its
    // item.
    m_menu.reset();
    CEditImpl<CQuickControl>::destroyWindow();
}

bool CQuickEdit::showContextMenu(const CPoint& globalPoint, const CPoint& localPoint)
{
    QObject* o = object();
    if (o == nullptr)
        return false;
    // The parameters are const, so local copies go to placeEditContextMenu, and the menu pops up
    // at the global point as that call leaves it.
    CPoint global = globalPoint;
    CPoint local = localPoint;
    placeEditContextMenu(*this, global, local);
    // Made once and reused; the enabled states are worked out again for each request.
    if (!m_menu)
        m_menu = createEditContextMenu(kind(), this);
    if (!m_menu)
        return false;
    CStringUtf8 text;
    getText(text);
    const std::int32_t selected = selectionLength();
    const bool readOnly = isReadOnly();
    // With "abc" fully selected, Copy is on and Select All is off, as 3 is not less than 3. With
    // nothing selected it is the other way round, and an empty field offers neither.
    CEditMenuEnabling enabling;
    enabling.copy = selected > 0;
    // A read-only field offers neither: pasting would do nothing and Delete would empty it.
    enabling.paste = !readOnly && o->property("canPaste").toBool();
    enabling.remove = !readOnly && !text.empty();
    enabling.selectAll = selected < o->property("length").toInt();
    enableEditContextMenu(*m_menu, enabling);
    m_menu->popup(global);
    return true;
}

void CQuickEdit::onMenuCommand(IMenu* menu, IMenuItem* item, std::int32_t id)
{
    (void)item;
    // Only commands of this edit's own menu count; the comparison by address also drops any that
    // arrive when no menu exists.
    if (menu == nullptr || menu != m_menu.get())
        return;
    switch (id)
    {
        case EditMenuCopy:
            call(object(), "copy");
            break;
        case EditMenuPaste:
            call(object(), "paste");
            break;
        case EditMenuDelete:
            call(object(), "clear");
            break;
        case EditMenuSelectAll:
            call(object(), "selectAll");
            break;
        default:
            break;
    }
}

}  // namespace Poker::scl
