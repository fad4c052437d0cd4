/*
 * Drives a QML slider and paints it from picture lists. Range, step and value live in the item's
 * properties, not in members here; they pass through readNumber() and writeNumber() and read as 0
 * while nothing is bound. A user's move enters at QtQuickSlider::onMoved(), which reports the new
 * value to the listener and then repaints. applyBackground() composes the groove afresh from the
 * item's current position and handle, so it has to run again after the handle moves.
 */
#include "scl/quick_track_bar.h"

#include <QQuickItem>
#include <QString>
#include <QVariant>

#include <cmath>
#include <memory>

#include "base/logging/call_guarded.h"
#include "scl/image.h"
#include "scl/int_clamp.h"

namespace Poker::scl
{

namespace
{

// A disabled slider is drawn dimmed.
constexpr double kQuickTrackBarDisabledOpacity = 144.0 / 255.0;
// Qt.Vertical as the item's "orientation".
constexpr int kVertical = 2;

}  // namespace

ITrackBarEvents::~ITrackBarEvents() = default;

void ITrackBarEvents::onSliderReleased(ITrackBar* trackBar)
{
    (void)trackBar;
}

CQuickTrackBar::CQuickTrackBar(ITrackBarEvents* events) : CTrackBarImpl<CQuickControl>(events) {}

CQuickTrackBar::~CQuickTrackBar() = default;

void CQuickTrackBar::create(IWindow* parentForm, const CPosition& position, std::uint32_t style, std::int32_t id)
{
    // A painted slider needs both lists: with either one empty the control counts as imageless,
    // and applyBackground() leaves the item's look alone.
    setImageless(images().isEmpty() || m_thumbImages.isEmpty());
    CStateList state = saveState(style);
    auto helper = std::make_unique<QtQuickSlider>(this);
    QtQuickSlider* created = helper.get();
    setHelper(std::move(helper));
    if (!created->createItem(parentForm != nullptr ? parentForm->object() : nullptr))
    {
        setHelper(nullptr);
        return;
    }
    attachControl(created->item(), id, state);
    if (!isValid())
        return;
    finishCreate(position);
    if (m_vertical)
        object()->setProperty("orientation", kVertical);
    // Comes last because the paddings are written to the bound item and would go nowhere without
    // one.
    applyTextColor();
}

std::int32_t CQuickTrackBar::readNumber(const char* name) const
{
    const QObject* o = object();
    // A real QML may hold (a non-finite one reads as 0), rounded to the nearest int.
    return o != nullptr ? toInt(o->property(name).toDouble(), true) : 0;
}

// An int32 fits a double exactly, so nothing is lost on the way in. Without a bound item the
// number is dropped, not kept for later.
void CQuickTrackBar::writeNumber(const char* name, double number)
{
    QObject* o = object();
    if (o == nullptr)
        return;
    o->setProperty(name, number);
    refresh();
}

std::int32_t CQuickTrackBar::minimum() const
{
    return readNumber("from");
}

void CQuickTrackBar::setMinimum(std::int32_t minimum)
{
    writeNumber("from", minimum);
}

std::int32_t CQuickTrackBar::maximum() const
{
    return readNumber("to");
}

void CQuickTrackBar::setMaximum(std::int32_t maximum)
{
    writeNumber("to", maximum);
}

std::int32_t CQuickTrackBar::singleStep() const
{
    return readNumber("stepSize");
}

void CQuickTrackBar::setSingleStep(std::int32_t step)
{
    writeNumber("stepSize", step);
}

std::int32_t CQuickTrackBar::pageStep() const
{
    return readNumber("stepSize");
}

// Overwrites what setSingleStep() wrote: after setSingleStep(1) and setPageStep(10), singleStep()
// reads 10 as well.
void CQuickTrackBar::setPageStep(std::int32_t step)
{
    writeNumber("stepSize", step);
}

std::int32_t CQuickTrackBar::value() const
{
    return readNumber("value");
}

void CQuickTrackBar::setValue(std::int32_t value)
{
    writeNumber("value", value);
}

bool CQuickTrackBar::isSliderDown() const
{
    const QObject* o = object();
    return o != nullptr && o->property("pressed").toBool();
}

void CQuickTrackBar::setSliderDown(bool down)
{
    if (QObject* o = object())
    {
        o->setProperty("pressed", down);
        refresh();
    }
}

void CQuickTrackBar::applyTextColor()
{
    QObject* o = object();
    if (o == nullptr)
        return;
    const CMargins& m = textMargins();
    o->setProperty("leftPadding", m.left);
    o->setProperty("topPadding", m.top);
    o->setProperty("rightPadding", m.right);
    o->setProperty("bottomPadding", m.bottom);
    refresh();
}

QtQuickSlider::QtQuickSlider(CQuickTrackBar* owner) : QtQuickControl(owner), m_trackBar(owner) {}

bool QtQuickSlider::createItem(QObject* parent)
{
    return createFromComponent(parent);
}

void QtQuickSlider::onMoved()
{
    zad::base::callGuarded("QtQuickSlider::onMoved", [&] {
        if (item() == nullptr)
            return;
        // The listener goes first and may set another value; the repaint after it then shows the
        // position that resulted.
        if (ITrackBarEvents* events = m_trackBar->events())
            events->onValueChanged(m_trackBar, m_trackBar->value());
        applyBackground();
    });
}

void QtQuickSlider::applyBackground()
{
    QQuickItem* quickItem = item();
    if (quickItem == nullptr || m_trackBar->isImageless() || !m_trackBar->images().isValid())
        return;
    const std::int32_t state = m_trackBar->stateFlags();
    // Set before the background is looked up, so a disabled slider dims to about 0.56 even without
    // a background item. An imageless one has already returned and is not dimmed here.
    quickItem->setOpacity((state & IControl::StateDisabled) != 0 ? kQuickTrackBarDisabledOpacity : 1.0);
    QQuickItem* back = background();
    if (back == nullptr)
        return;
    CImage picture = m_trackBar->images().at(0, 0);
    // A copy of its own: the progress is drawn onto it, not onto the cached groove.
    picture.setPixmap(picture.pixmap().copy());
    const double position = quickItem->property("position").toDouble();
    auto* handle = quickItem->property("handle").value<QQuickItem*>();
    const CImageList& progress = m_trackBar->progressImages();
    // At position 0 the handle's centre already lies half a handle in, so without this test a
    // strip of progress would show at the minimum.
    if (position > 0.0 && handle != nullptr && progress.isValid())
    {
        // The handle moves in the item's pixels, the pictures keep the design size the item is
        // stretched from.
        CPosition r = picture.rect();
        if (m_trackBar->isVertical())
        {
            // Vertical progress runs from the handle's centre to the bottom. With a groove 200
            // high, an item 100 high and a handle at y 40 that is 20 high, the scale is 2 and top
            // is (40 + 10) * 2 = 100, which leaves the lower 100 rows. A zero height takes scale 1
            // to avoid the division.
            const double scale = quickItem->height() > 0 ? r.height / quickItem->height() : 1.0;
            const std::int32_t top = toInt((handle->y() + handle->height() * 0.5) * scale, true);
            r.y = top;
            r.height -= top;
        }
        else
        {
            // Horizontal progress starts at the left edge; the same numbers taken as widths give a
            // copied width of 100.
            const double scale = quickItem->width() > 0 ? r.width / quickItem->width() : 1.0;
            r.width = toInt((handle->x() + handle->width() * 0.5) * scale, true);
        }
        // Source and target offsets are equal, so the progress picture has to line up with the
        // groove pixel for pixel.
        if (r.width > 0 && r.height > 0)
            progress.at(0, 0).copyRegion(r, picture, r.x, r.y);
    }
    setImageSource(back, picture, QStringLiteral("0"));
    if (handle == nullptr || !m_trackBar->thumbImages().isValid())
        return;
    const std::int32_t row = m_trackBar->thumbRow();
    const CImage& thumb = m_trackBar->thumbImages().at(0, row);
    // Row 2 gives "102", which cannot be confused with the groove's "0".
    setImageSource(handle, thumb, QString::number(100 + row));
    if (isHighDpi())
        handle->setSize(QSizeF(thumb.width(), thumb.height()));
}

}  // namespace Poker::scl
