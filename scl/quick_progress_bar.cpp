/*
 * Keeps the bar's numbers in the QML item itself: range and value are read from and written to its
 * properties "from", "to" and "value", with no copy on this side. create() makes the item through
 * a QtQuickProgressBar helper, and each number written is followed by a refresh and a new caption.
 * The helper paints the bar by cutting a picture to the filled share and handing it to the content
 * item.
 */
#include "scl/quick_progress_bar.h"

#include <QQuickItem>
#include <QString>
#include <QVariant>

#include <memory>

#include "scl/image.h"
#include "scl/int_clamp.h"

namespace Poker::scl
{

namespace
{

// A disabled bar is drawn dimmed.
constexpr double kQuickProgressBarDisabledOpacity = 144.0 / 255.0;

}  // namespace

CQuickProgressBar::CQuickProgressBar(std::int32_t orientation) : CProgressBarImpl<CQuickControl>(orientation) {}

CQuickProgressBar::~CQuickProgressBar() = default;

void CQuickProgressBar::setTextFormat(const zad::base::CStringUtf8& format)
{
    IProgressBar::setTextFormat(format);
    if (isValid())
        updateCaption();
}

void CQuickProgressBar::create(IWindow* parentForm, const CPosition& position, const CFontDescription& font,
                               std::uint32_t style, std::int32_t id)
{
    setImageless(images().isEmpty());
    CStateList state = saveState(style);
    auto helper = std::make_unique<QtQuickProgressBar>(this);
    // The raw pointer is taken first because the unique_ptr is moved from on the next line.
    QtQuickProgressBar* created = helper.get();
    setHelper(std::move(helper));
    if (!created->createItem(parentForm != nullptr ? parentForm->object() : nullptr))
    {
        setHelper(nullptr);
        return;
    }
    attachControl(created->item(), id, state);
    if (!isValid())
        return;
    finishCreate(position, font);
    // Both calls work on the label found through object(), so they wait until the item is
    // attached.
    applyTextColor();
    updateCaption();
}

std::int32_t CQuickProgressBar::readNumber(const char* name) const
{
    const QObject* o = object();
    if (o == nullptr)
        return 0;
    // QML may hold any real: a non-finite one reads as 0.
    return toInt(o->property(name).toDouble(), false);
}

void CQuickProgressBar::writeNumber(const char* name, std::int32_t number)
{
    QObject* o = object();
    if (o == nullptr)
        return;
    // Stored as a double, the type readNumber() converts back from.
    o->setProperty(name, static_cast<double>(number));
    refresh();
    updateCaption();
}

std::int32_t CQuickProgressBar::minimum() const
{
    return readNumber("from");
}

void CQuickProgressBar::setMinimum(std::int32_t minimum)
{
    writeNumber("from", minimum);
}

std::int32_t CQuickProgressBar::maximum() const
{
    return readNumber("to");
}

void CQuickProgressBar::setMaximum(std::int32_t maximum)
{
    writeNumber("to", maximum);
}

std::int32_t CQuickProgressBar::value() const
{
    return readNumber("value");
}

void CQuickProgressBar::setValue(std::int32_t value)
{
    writeNumber("value", value);
}

QQuickItem* CQuickProgressBar::textItem() const
{
    const QObject* o = object();
    if (o == nullptr)
        return nullptr;
    // The cast gives null when the property is missing or holds no visual item; the visibility
    // methods then report hidden or do nothing.
    return qobject_cast<QQuickItem*>(o->property("textItem").value<QObject*>());
}

bool CQuickProgressBar::isTextVisible() const
{
    const QQuickItem* text = textItem();
    return text != nullptr && text->isVisible();
}

void CQuickProgressBar::setTextVisible(bool visible)
{
    if (QQuickItem* text = textItem())
        text->setVisible(visible);
}

void CQuickProgressBar::applyTextColor()
{
    CQuickControl::applyTextColor();
    // object() cannot be null here, since textItem() found a label through it.
    if (QQuickItem* text = textItem())
        text->setProperty("color", object()->property("color"));
    refresh();
}

void CQuickProgressBar::updatePosition()
{
    CProgressBarImpl<CQuickControl>::updatePosition();
    refresh();
}

void CQuickProgressBar::updateCaption()
{
    const zad::base::CStringUtf8 text = caption();
    QtQuickControl::setLabelText(textItem(), QString::fromUtf8(text.c_str(), static_cast<int>(text.size())), nullptr);
}

QtQuickProgressBar::QtQuickProgressBar(CQuickProgressBar* owner) : QtQuickControl(owner), m_bar(owner) {}

bool QtQuickProgressBar::createItem(QObject* parent)
{
    return createFromComponent(parent);
}

void QtQuickProgressBar::applyBackground()
{
    QQuickItem* quickItem = item();
    const CImageList& list = m_bar->images();
    if (quickItem == nullptr || m_bar->isImageless() || !list.isValid())
        return;
    quickItem->setOpacity((m_bar->stateFlags() & IControl::StateDisabled) != 0 ? kQuickProgressBarDisabledOpacity : 1.0);
    // With two or more rows, row 0 is the background and row 1 the bar. A single row is the bar
    // itself, and no background is set.
    std::int32_t barRow = 0;
    if (list.rows() > 1)
    {
        if (QQuickItem* back = background())
            setImageSource(back, list.at(0, 0), QStringLiteral("0"));
        barRow = 1;
    }
    auto* content = quickItem->property("contentItem").value<QQuickItem*>();
    if (content == nullptr)
        return;
    // A horizontal bar 200 wide with a fraction of 0.25 gets w = 50 and keeps its full height; a
    // vertical one has its height cut instead.
    const double f = progressFraction(m_bar->value(), m_bar->minimum(), m_bar->maximum());
    std::int32_t w = toInt(quickItem->width(), false);
    std::int32_t h = toInt(quickItem->height(), false);
    if (m_bar->isHorizontal())
        w = toInt(w * f, false);
    else
        h = toInt(h * f, false);
    if (w > 0 && h > 0)
    {
        CImage filled;
        list.at(0, barRow).copyRegion(CPosition(0, 0, w, h), filled, -1, -1);
        // The key is "100" or "101" depending on the row, apart from the background's "0".
        setImageSource(content, filled, QString::number(barRow + 100));
    }
    else
        setImageSource(content, CImage(), QString::number(barRow + 100));
    // Also runs for the empty picture, so at a fraction of 0 the content item shrinks to nothing
    // along the bar.
    content->setSize(QSizeF(w, h));
}

}  // namespace Poker::scl
