#include "scl/quick_button.h"

#include <QMetaObject>
#include <QQuickItem>
#include <QRectF>
#include <QString>
#include <QVariant>

#include <memory>

#include "config/qt_text.h"
#include "scl/qt_quick_button.h"

namespace Poker::scl
{

using zad::base::CStringUtf8;

namespace
{

using Poker::common::toQString;

// A property the object does not have reads as false too, because its QVariant is invalid.
bool boolProperty(const QObject* object, const char* name)
{
    return object != nullptr && object->property(name).toBool();
}

}  // namespace

CQuickButton::CQuickButton(IButtonEvents* events, bool earlyClick, bool adjustWidth)
    : CButtonImpl<CQuickControl>(events, earlyClick, adjustWidth)
{
}

CQuickButton::~CQuickButton() = default;

void CQuickButton::create(IWindow* parentForm, const CPosition& position, const CStringUtf8& text,
                          const CFontDescription& font, std::uint32_t style, std::int32_t id,
                          const CFontDescription* altFont, const CFontDescription* hoverFont)
{
    setImageless(images().isEmpty());
    CStateList state = saveState(style);
    auto helper = std::make_unique<QtQuickButton>(this);
    // Taken before the move below empties the unique_ptr; setText later needs the helper by its
    // own type.
    QtQuickButton* created = helper.get();
    setHelper(std::move(helper));
    if (!attachNewItem(parentForm, id, style, state, true) || !isValid())
        return;
    {
        // The new item is placed once, below.
        CLookBatch batch(*this);
        // A null altFont or hoverFont falls back to the normal font, so these states are never
        // left without one.
        setFont(font);
        setAltFont(altFont != nullptr ? *altFont : font);
        setHoverFont(hoverFont != nullptr ? *hoverFont : font);
    }
    // The caption is elided to the content width that the paddings of the item not yet placed
    // leave; the look of the placed button follows at the end.
    applyTextColor();
    setPosition(position);
    displayText(m_caption, text);
    if (!text.empty())
        created->setText(toQString(m_caption));
    // Only a one-line caption sets the width: "OK" is fitted, while "Yes\nNo" keeps the width from
    // position.
    if (m_adjustWidth && text.findChar('\n') == text.end())
        adjustWidthToText(m_caption);
    // Needed again because the default paddings depend on the client width, which placing and
    // fitting may have changed since the first call.
    applyTextColor();
}

bool CQuickButton::isDown() const
{
    // In Qt Quick Controls "pressed" is the physical press and "down" the visual one, so this does
    // not read back what setDown wrote.
    return boolProperty(object(), "pressed");
}

void CQuickButton::setDown(bool down)
{
    if (QObject* o = object())
    {
        o->setProperty("down", down);
        applyTextColor();
    }
}

bool CQuickButton::isCheckable() const
{
    return boolProperty(object(), "checkable");
}

void CQuickButton::setCheckable(bool checkable)
{
    if (QObject* o = object())
        o->setProperty("checkable", checkable);
}

bool CQuickButton::isChecked() const
{
    return boolProperty(object(), "checked");
}

void CQuickButton::setChecked(bool checked)
{
    if (QObject* o = object())
    {
        o->setProperty("checked", checked);
        applyTextColor();
    }
}

bool CQuickButton::autoRepeat() const
{
    return boolProperty(object(), "autoRepeat");
}

void CQuickButton::setAutoRepeat(bool repeat)
{
    if (QObject* o = object())
        o->setProperty("autoRepeat", repeat);
}

void CQuickButton::click()
{
    if (isEnabled())
        makeReal();
    QObject* o = object();
    if (o != nullptr && isEnabled())
        QMetaObject::invokeMethod(o, "clicked", Qt::DirectConnection);
}

bool CQuickButton::isAltState() const
{
    const QtQuickButton* h = quickButton();
    // Example: row 1 is the alternative state. Row 2 is hover when the style has a hover image,
    // and otherwise counts as alternative. Row 0 is neither.
    return !isHovered() && h != nullptr && h->imageRow() != 0;
}

bool CQuickButton::isHovered() const
{
    const QtQuickButton* h = quickButton();
    return (styleWord() & IControl::StyleHasHoverImage) != 0 && h != nullptr && h->imageRow() == 2;
}

void CQuickButton::getText(CStringUtf8& out) const
{
    // A stand-in has no caption of its own: the button's is the one the real item will get.
    const QObject* o = isStandIn() ? nullptr : object();
    out = o != nullptr ? Poker::common::fromQString(o->property("text").toString()) : m_caption;
}

void CQuickButton::applyText()
{
    if (QtQuickButton* h = quickButton())
        h->setText(toQString(m_caption));
}

void CQuickButton::applyRealLook(const QRectF& place)
{
    // Placed, the look of the placed button, the caption elided to the width that leaves.
    placeRealItem(place);
    applyTextColor();
    if (QtQuickButton* h = quickButton())
        h->setText(toQString(m_caption));
}

void CQuickButton::applyTextColor()
{
    // The base goes first: the item's "color" is copied to the content item further down and must
    // be current by then.
    CQuickControl::applyTextColor();
    QQuickItem* quickItem = item();
    QtQuickButton* h = quickButton();
    if (quickItem == nullptr || h == nullptr)
        return;
    CMargins m = textMargins();
    // The default applies only when no margin at all is set. A button 80 wide then leaves 70 for
    // its caption, one 10 wide gets no padding, and a top margin alone turns the default off.
    if (m == CMargins() && clientRect().width > 10)
    {
        m.left = 5;
        m.right = 5;
    }
    quickItem->setProperty("leftPadding", m.left);
    quickItem->setProperty("topPadding", m.top);
    quickItem->setProperty("rightPadding", m.right);
    quickItem->setProperty("bottomPadding", m.bottom);
    quickItem->setProperty("capitalize", isUpperCase());
    if (auto* content = quickItem->property("contentItem").value<QQuickItem*>())
    {
        content->setProperty("horizontalAlignment", static_cast<int>(toQtHorizontalAlignment(m_textAlign)));
        content->setProperty("verticalAlignment", static_cast<int>(toQtVerticalAlignment(m_textVAlign)));
        content->setProperty("color", quickItem->property("color"));
    }
    h->applyBackground();
}

QtQuickButton* CQuickButton::quickButton() const
{
    // Null without a helper or with one of another type, so callers test the result.
    return qobject_cast<QtQuickButton*>(helper());
}

void CQuickButton::restyle()
{
    if (isValid())
        applyTextColor();
}

}  // namespace Poker::scl
