/*
 * Runs a combo box over a QML item, with its data in two places. The entries (text and a 64-bit
 * value) live in the helper's model, which the item methods reach through quickHelper. The count,
 * current index, current text and editable flag are properties of the item itself. create must
 * succeed before these methods have an effect: until then setters do nothing and getters return an
 * empty or default value.
 */
#include "scl/quick_combo_box.h"

#include <memory>

#include <QMetaObject>
#include <QQuickItem>
#include <QString>
#include <QVariant>

#include "config/qt_text.h"
#include "scl/qt_quick_combo_box.h"

namespace Poker::scl
{

using zad::base::CStringUtf8;

namespace
{

using Poker::common::toQString;

using Poker::common::fromQString;

}  // namespace

CQuickComboBox::CQuickComboBox(IComboBoxEvents* events) : CComboBoxImpl<CQuickControl>(events) {}

CQuickComboBox::~CQuickComboBox() = default;

QtQuickComboBox* CQuickComboBox::quickHelper() const
{
    return qobject_cast<QtQuickComboBox*>(helper());
}

void CQuickComboBox::create(IWindow* parentForm, const CPosition& position, const CFontDescription& font,
                            std::uint32_t style, std::int32_t id)
{
    setImageless(images().isEmpty());
    CStateList state = saveState(style);
    auto helper = std::make_unique<QtQuickComboBox>(this);
    // Kept because the unique_ptr is moved into setHelper before the item is created through it.
    QtQuickComboBox* created = helper.get();
    setHelper(std::move(helper));
    if (!created->createItem(parentForm != nullptr ? parentForm->object() : nullptr))
    {
        // Dropping the helper makes quickHelper return null, so later model calls do nothing
        // instead of filling a model that has no item.
        setHelper(nullptr);
        return;
    }
    attachControl(created->item(), id, state);
    if (!isValid())
        return;
    createCommon(position, font);
    // Applied last, once the position and font are set.
    applyTextColor();
}

std::int32_t CQuickComboBox::count() const
{
    const QObject* o = object();
    return o != nullptr ? o->property("count").toInt() : 0;
}

std::int32_t CQuickComboBox::currentIndex() const
{
    const QObject* o = object();
    // -1 is also Qt's value for "nothing selected", so callers need no separate case for a missing
    // item.
    return o != nullptr ? o->property("currentIndex").toInt() : -1;
}

void CQuickComboBox::setCurrentIndex(std::int32_t index)
{
    // The index is not checked here; it goes to the item as given.
    if (QObject* o = object())
        o->setProperty("currentIndex", index);
}

CStringUtf8 CQuickComboBox::itemText(std::int32_t index) const
{
    const QtQuickComboBox* h = quickHelper();
    // The model is asked before at() is called, so an index it does not hold, or a missing helper,
    // gives an empty text.
    if (h == nullptr || !h->model().contains(index))
        return CStringUtf8();
    return fromQString(h->model().at(index).text);
}

void CQuickComboBox::setItemText(std::int32_t index, const CStringUtf8& text)
{
    // The index goes to the model unchecked, unlike in itemText.
    if (QtQuickComboBox* h = quickHelper())
        h->model().setText(index, toQString(text));
}

std::int64_t CQuickComboBox::itemData(std::int32_t index) const
{
    const QtQuickComboBox* h = quickHelper();
    // 0 stands for a missing entry but may also be stored data, so the result alone does not tell
    // the two apart.
    if (h == nullptr || !h->model().contains(index))
        return 0;
    return h->model().at(index).data;
}

void CQuickComboBox::setItemData(std::int32_t index, std::int64_t data)
{
    if (QtQuickComboBox* h = quickHelper())
        h->model().setData(index, data);
}

CImage CQuickComboBox::itemImage(std::int32_t index) const
{
    (void)index;
    return CImage();
}

void CQuickComboBox::setItemImage(std::int32_t index, const CImage& image)
{
    (void)index;
    (void)image;
}

void CQuickComboBox::addItem(const CStringUtf8& text, std::int64_t data)
{
    if (QtQuickComboBox* h = quickHelper())
        h->model().append(toQString(text), data);
}

void CQuickComboBox::removeItem(std::int32_t index)
{
    if (QtQuickComboBox* h = quickHelper())
        h->model().remove(index);
}

void CQuickComboBox::setMaxVisibleItems(std::int32_t count)
{
    (void)count;
}

void CQuickComboBox::clear()
{
    if (QtQuickComboBox* h = quickHelper())
        h->model().clear();
}

bool CQuickComboBox::isEditable() const
{
    const QObject* o = object();
    return o != nullptr && o->property("editable").toBool();
}

void CQuickComboBox::setEditable(bool editable)
{
    if (QObject* o = object())
        o->setProperty("editable", editable);
}

void CQuickComboBox::setStyleSheet(const CStringUtf8& sheet)
{
    (void)sheet;
}

void CQuickComboBox::getText(CStringUtf8& out) const
{
    const QObject* o = object();
    // There is no fallback to a stored caption as in the button and the check box: without an item
    // the text is empty.
    out = o != nullptr ? fromQString(o->property("currentText").toString()) : CStringUtf8();
}

void CQuickComboBox::setText(const CStringUtf8& text)
{
    QObject* o = object();
    if (o == nullptr)
        return;
    const QString wanted = toQString(text);
    // Starts at the "not found" value, so a failed call and a search without a match end the same
    // way.
    int found = -1;
    // invokeMethod looks the method up by its name and argument types and returns false if none
    // fits, so these types must stay in step with the item's find.
    const bool called = QMetaObject::invokeMethod(o, "find", Qt::DirectConnection, Q_RETURN_ARG(int, found),
                                                  Q_ARG(QString, wanted), Q_ARG(Qt::MatchFlags, Qt::MatchExactly));
    // With the entries "Fold", "Call" and "Raise", the text "Call" selects index 1. "Check" is not
    // an entry: it goes to the edit field of an editable box and changes nothing in any other.
    if (called && found >= 0)
        setCurrentIndex(found);
    else if (isEditable())
        o->setProperty("editText", wanted);
}

void CQuickComboBox::applyTextColor()
{
    // Runs before the rest because the item's "color" is copied to the content item below.
    CComboBoxImpl<CQuickControl>::applyTextColor();
    QObject* o = object();
    if (o == nullptr)
        return;
    if (auto* content = o->property("contentItem").value<QQuickItem*>())
    {
        const CMargins& margins = textMargins();
        // Margins are written as they are, as doubles to suit QML's real paddings. No default is
        // put in for zero margins, unlike in the button.
        content->setProperty("leftPadding", static_cast<double>(margins.left));
        content->setProperty("topPadding", static_cast<double>(margins.top));
        content->setProperty("rightPadding", static_cast<double>(margins.right));
        content->setProperty("bottomPadding", static_cast<double>(margins.bottom));
        content->setProperty("horizontalAlignment", static_cast<int>(toQtHorizontalAlignment(hAlign())));
        content->setProperty("verticalAlignment", static_cast<int>(toQtVerticalAlignment(vAlign())));
        content->setProperty("color", o->property("color"));
    }
    // Outside the test above, so the background is refreshed even when the item has no content
    // item.
    if (QtQuickComboBox* h = quickHelper())
        h->applyBackground();
}

}  // namespace Poker::scl
