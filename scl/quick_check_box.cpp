/*
 * Drives a QML CheckBox or RadioButton item, with m_radio choosing the path in create, isChecked,
 * click and setCheckedSilently. A check box keeps its state in "checkState" and is changed with
 * its signals blocked; a radio button keeps it in "checked" and is changed with signals on, so
 * that its group can react. click then emits "clicked" for both kinds, while setCheckedSilently
 * does not. QML unchecks the other radio buttons on its own, so refreshSiblingRadioButtons
 * restyles them afterwards.
 */
#include "scl/quick_check_box.h"

#include <QMetaObject>
#include <QQuickItem>
#include <QRectF>
#include <QSignalBlocker>
#include <QString>
#include <QVariant>

#include <memory>

#include "config/qt_text.h"
#include "scl/qt_quick_check_box.h"

namespace Poker::scl
{

using zad::base::CStringUtf8;

namespace
{

// Qt::Checked and Qt::Unchecked as the item's "checkState".
constexpr int kChecked = 2;
constexpr int kUnchecked = 0;

}  // namespace

CQuickCheckBox::CQuickCheckBox(ICheckBoxEvents* events) : CCheckBoxImpl<CQuickControl>(events) {}

CQuickCheckBox::~CQuickCheckBox() = default;

void CQuickCheckBox::create(IWindow* parentForm, const CPosition& position, const CStringUtf8& text,
                            const CFontDescription& font, std::uint32_t style, std::int32_t id,
                            const CFontDescription* altFont)
{
    setImageless(images().isEmpty());
    decideKind(style);
    CStateList state = saveState(style);
    std::unique_ptr<QtQuickControl> helper;
    if (m_radio)
        helper = std::make_unique<QtQuickRadioButton>(this, (style & StyleRadioGroupStart) != 0);
    else
        helper = std::make_unique<QtQuickCheckBox>(this);
    setHelper(std::move(helper));
    // A radio button joins its group as it is made: it is made at once, in its group's order.
    if (!attachNewItem(parentForm, id, style, state, !m_radio) || !isValid())
        return;
    {
        // Placed by finishCreate after its fonts, and given its look once, below.
        CLookBatch batch(*this);
        finishCreate(position, text, font, altFont);
    }
    applyTextColor();
}

bool CQuickCheckBox::isDown() const
{
    const QObject* o = object();
    return o != nullptr && o->property("pressed").toBool();
}

bool CQuickCheckBox::isChecked() const
{
    const QObject* o = object();
    if (o == nullptr)
        return false;
    if (m_radio)
        return o->property("checked").toBool();
    // A partially checked box (1) counts as not checked.
    return o->property("checkState").toInt() == kChecked;
}

void CQuickCheckBox::click()
{
    if (isEnabled())
        makeReal();
    QObject* o = object();
    if (o == nullptr || !isEnabled())
        return;
    if (m_radio)
    {
        // The group must see the change to uncheck the others: only the click is direct.
        o->setProperty("checked", true);
    }
    else
    {
        // The blocker silences every signal of the item, so its scope has to end before "clicked"
        // is invoked below; otherwise that signal would be lost as well.
        const QSignalBlocker blocker(o);
        // Toggles between two states: 2 becomes 0, and both 0 and the partial 1 become 2. A radio
        // button, above, is only ever set, so clicking a checked one leaves it checked.
        o->setProperty("checkState", isChecked() ? kUnchecked : kChecked);
    }
    QMetaObject::invokeMethod(o, "clicked", Qt::DirectConnection);
}

bool CQuickCheckBox::isAltState() const
{
    return !images().isEmpty() && (stateFlags() & IControl::StatePressed) != 0;
}

void CQuickCheckBox::getText(CStringUtf8& out) const
{
    const QObject* o = object();
    out = o != nullptr ? Poker::common::fromQString(o->property("text").toString()) : m_caption;
}

void CQuickCheckBox::applyText()
{
    QQuickItem* quickItem = item();
    if (quickItem == nullptr)
        return;
    const QString text = QString::fromUtf8(m_caption.c_str(), static_cast<int>(m_caption.size()));
    // The text is written twice: to the item, where getText reads it back, and to the label in the
    // content item.
    quickItem->setProperty("text", text);
    QtQuickControl::setLabelText(quickItem->property("contentItem").value<QQuickItem*>(), text, nullptr);
}

void CQuickCheckBox::applyTextColor()
{
    CQuickControl::applyTextColor();
    QQuickItem* quickItem = item();
    if (quickItem == nullptr)
        return;
    const CPoint offset = textOffset();
    quickItem->setProperty("leftPadding", offset.x);
    // An invalid QVariant resets the property, so an offset of 0 returns the item to its own
    // default top padding instead of forcing 0. An offset of 3 is written as 3. The left padding
    // is written even when it is 0.
    quickItem->setProperty("topPadding", offset.y != 0 ? QVariant(offset.y) : QVariant());
    if (auto* content = quickItem->property("contentItem").value<QQuickItem*>())
    {
        // The alignment is fixed here; the caption is moved by the paddings above, not by an
        // alignment setting.
        content->setProperty("horizontalAlignment", static_cast<int>(Qt::AlignLeft));
        content->setProperty("verticalAlignment", static_cast<int>(Qt::AlignVCenter));
        content->setProperty("color", quickItem->property("color"));
    }
    // Cast to the common base, because the helper may be the check box's or the radio button's.
    if (auto* h = qobject_cast<QtQuickControl*>(helper()))
        h->applyBackground();
}

void CQuickCheckBox::applyRealLook(const QRectF& place)
{
    // As create gives it: placed, the caption, the look.
    placeRealItem(place);
    applyText();
    applyTextColor();
}

void CQuickCheckBox::refreshSiblingRadioButtons()
{
    IWindow* parent = parentWindow(false);
    if (parent == nullptr)
        return;
    for (IWindow* sibling : parent->childWindows())
    {
        // Siblings are picked by kind, not by group: with two radio groups under one parent, both
        // are restyled.
        auto* box = dynamic_cast<ICheckBox*>(sibling);
        if (box != nullptr && box != this && box->isRadioButton())
            sibling->applyTextColor();
    }
}

void CQuickCheckBox::setCheckedSilently(bool checked)
{
    QObject* o = object();
    if (o == nullptr)
        return;
    if (m_radio)
    {
        // Signals stay on here, as in click, so that the group unchecks the others before they are
        // restyled on the next line. This button is left out of that pass.
        o->setProperty("checked", checked);
        refreshSiblingRadioButtons();
        return;
    }
    const QSignalBlocker blocker(o);
    o->setProperty("checkState", checked ? kChecked : kUnchecked);
}

void CQuickCheckBox::repaintCheck()
{
    // Without a valid control there is nothing to draw; the look is applied at the end of create.
    if (isValid())
        applyTextColor();
}

}  // namespace Poker::scl
