/*
 * Draws a label's picture, info panel and text, and turns Qt's mouse, resize and help events into
 * calls on the owner. The handlers check the owner pointer before using it, because it can be
 * cleared while the widget lives on. Entering or releasing the mouse sets a flag and posts a help
 * event; event() later reads that flag to show or hide the tip. Painting goes from paintEvent to
 * paintContent, which creates its painter only once there is something to draw.
 */
#include "scl/qt_custom_label.h"

#include <cmath>

#include <QByteArray>
#include <QCoreApplication>
#include <QCursor>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QMovie>
#include <QPainter>
#include <QResizeEvent>
#include <QStyleOptionFrame>
#include <QStyle>
#include <QToolTip>

#include "base/logging/call_guarded.h"
#include "config/desktop/desktop_utils.h"
#include "config/qt_text.h"
#include "scl/control_text_painter.h"
#include "scl/hyper_link.h"
#include "scl/image.h"
#include "scl/info_tip.h"
#include "scl/widget_static.h"

namespace Poker::scl
{

using zad::base::CStringUtf8;

namespace
{

using Poker::common::toQString;

using Poker::common::fromQString;

// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
int roundHalfAway(double value)
{
    return static_cast<int>(std::lround(value));
}

// A disabled label is drawn dimmed.
constexpr double kQtCustomLabelDisabledOpacity = 144.0 / 255.0;

}  // namespace

QtCustomLabel::QtCustomLabel(CWidgetStatic* owner, QWidget* parent) : QLabel(parent), m_owner(owner)
{
    // QLabel emits linkActivated only while openExternalLinks is off, which is its default.
    connect(this, &QLabel::linkActivated, this, &QtCustomLabel::onLinkClicked);
}

QtCustomLabel::~QtCustomLabel()
{
    // The owner is dropped, not deleted, and the link connection is cut before the base
    // destructors run.
    m_owner = nullptr;
    disconnect(this, nullptr, this, nullptr);
}

// With neither flag the picture is stretched over the area; with both, fit wins. Example: a
// 200x200 picture in a 100x50 area has ratio 1, so w is 50. Fit keeps the height and gives 50x50
// starting at x 25; fill matches the width and gives 100x100 starting at y -25.
QRect QtCustomLabel::pictureRect(const QRect& area, const QSize& imageSize, bool fit, bool fill)
{
    QRect r = area;
    if ((!fit && !fill) || imageSize.width() <= 0 || imageSize.height() <= 0 || r.size() == imageSize)
        return r;
    const double ratio = static_cast<double>(imageSize.width()) / imageSize.height();
    const int w = roundHalfAway(r.height() * ratio);
    // Fit keeps the whole picture inside; fill covers the area and lets the overflow be clipped.
    const bool matchWidth = fit ? w > r.width() : w < r.width();
    if (matchWidth)
    {
        const int h = roundHalfAway(r.width() / ratio);
        // setTop moves the top edge and leaves the bottom in place, which changes the height. The
        // offset therefore has to be computed from the old height, and setHeight has to come after
        // it.
        r.setTop(r.top() + (r.height() - h) / 2);
        r.setHeight(h);
    }
    else
    {
        r.setLeft(r.left() + (r.width() - w) / 2);
        r.setWidth(w);
    }
    return r;
}

void QtCustomLabel::onLinkClicked(const QString& link)
{
    zad::base::callGuarded("QtCustomLabel::onLinkClicked", [&] {
        if (m_owner == nullptr)
            return;
        // A hyperlink owner handles its own activation, so neither the receiver nor the browser
        // sees the link.
        if (auto* hyperLink = dynamic_cast<IHyperLink*>(m_owner))
        {
            hyperLink->activate();
            return;
        }
        if (IStaticEvents* events = m_owner->events())
        {
            // True from the receiver ends the handling; false, or no receiver at all, sends the
            // link on to openExternalUrl.
            if (events->onLinkClicked(m_owner, fromQString(link)))
                return;
        }
        // Only http and https leave for the browser; everything else is refused there.
        openExternalUrl(fromQString(link));
    });
}

bool QtCustomLabel::event(QEvent* event)
{
    if (event->type() != QEvent::ToolTip || m_owner == nullptr || !m_owner->toolTipToggle())
        return QLabel::event(event);
    zad::base::callGuarded("QtCustomLabel::event", [&] {
        auto* help = static_cast<QHelpEvent*>(event);
        CStringUtf8 text = m_owner->toolTip();
        bool show = false;
        // While toggled off, show stays false and the tip is hidden without asking anyone. While
        // on, the receiver decides if there is one; otherwise a non-empty text is enough.
        if (m_toolTipShown)
        {
            if (IStaticEvents* events = m_owner->events())
                show = events->toolTip(m_owner, CPoint(help->globalPos().x(), help->globalPos().y()), text);
            else
                show = !text.empty();
        }
        if (show)
        {
            QToolTip::showText(help->globalPos(), toQString(text), this);
        }
        else
        {
            QToolTip::hideText();
            event->ignore();
        }
    });
    return true;
}

void QtCustomLabel::mousePressEvent(QMouseEvent* event)
{
    QLabel::mousePressEvent(event);
    zad::base::callGuarded("QtCustomLabel::mousePressEvent", [&] {
        // The click is reported on the press, for whichever button was used.
        if (m_owner != nullptr && m_owner->events() != nullptr)
            m_owner->events()->onClick(m_owner);
    });
}

void QtCustomLabel::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    zad::base::callGuarded("QtCustomLabel::mouseReleaseEvent", [&] {
        if (m_owner == nullptr || !m_owner->toolTipToggle())
            return;
        // Entering sets the flag, so the first release hides the tip, the second shows it again,
        // and so on.
        m_toolTipShown = !m_toolTipShown;
        requestToolTip();
    });
}

void QtCustomLabel::enterEvent(QEvent* event)
{
    QLabel::enterEvent(event);
    zad::base::callGuarded("QtCustomLabel::enterEvent", [&] {
        // dynamic_cast of a null pointer gives null, so this may stand before the owner check
        // below.
        if (auto* hyperLink = dynamic_cast<IHyperLink*>(m_owner))
        {
            hyperLink->updateHoverState();
            setCursor(Qt::PointingHandCursor);
        }
        if (m_owner == nullptr || !m_owner->toolTipToggle())
            return;
        m_toolTipShown = true;
        requestToolTip();
    });
}

void QtCustomLabel::leaveEvent(QEvent* event)
{
    QLabel::leaveEvent(event);
    zad::base::callGuarded("QtCustomLabel::leaveEvent", [&] {
        // The tip flag is left alone here, since the next enter sets it to true anyway.
        if (auto* hyperLink = dynamic_cast<IHyperLink*>(m_owner))
        {
            hyperLink->updateHoverState();
            unsetCursor();
        }
    });
}

void QtCustomLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    zad::base::callGuarded("QtCustomLabel::resizeEvent", [&] {
        if (m_owner != nullptr && event->size() != event->oldSize())
            m_owner->applyText();
    });
}

// Nothing is posted when there is no owner or no text. The event queue owns the posted event and
// deletes it; event() reads only its global position.
void QtCustomLabel::requestToolTip()
{
    if (m_owner == nullptr || m_owner->toolTip().empty())
        return;
    // Posted, so the tip shows from the event loop once the enter or release has finished.
    QCoreApplication::postEvent(this, new QHelpEvent(QEvent::ToolTip, pos(), QCursor::pos()));
}

void QtCustomLabel::paintEvent(QPaintEvent* event)
{
    const bool hasMovie = movie() != nullptr;
    // QLabel draws the movie frame with its own painter, which must be finished before another one
    // opens on this widget. The text then goes on top.
    if (hasMovie)
        QLabel::paintEvent(event);
    zad::base::callGuarded("QtCustomLabel::paintEvent", [&] {
        QPainter* painter = nullptr;
        // The pointer is passed by reference so that a painter created before an early return is
        // still deleted here. With none created, delete does nothing.
        paintContent(painter, hasMovie);
        delete painter;
    });
}

void QtCustomLabel::paintContent(QPainter*& painter, bool hasMovie)
{
    if (m_owner == nullptr)
        return;
    const QRect whole = rect();
    QRect textRect = whole;
    if (!hasMovie && dynamic_cast<IInfoTip*>(m_owner) != nullptr)
    {
        // The tool-tip panel of the style with a soft shadow below and right of it.
        QStyleOptionFrame option;
        option.initFrom(this);
        // The 4 spare pixels hold the shadow: in a 100x40 label the panel is 96x36 and the shadow,
        // moved by 2, ends at 98x38. The shadow is filled first so that the panel covers most of
        // it.
        const QRect panel(option.rect.topLeft(), option.rect.size() - QSize(4, 4));
        painter = new QPainter(this);
        painter->fillRect(panel.translated(2, 2), QColor(0, 0, 0, 96));
        QStyleOptionFrame panelOption(option);
        panelOption.rect = panel;
        style()->drawPrimitive(QStyle::PE_PanelTipLabel, &panelOption, painter, this);
        // The margins put the text inside the panel: 5 and 3 pixels from its edges, the shadow
        // strip excluded.
        const QMargins margins = contentsMargins();
        textRect = option.rect.adjusted(margins.left(), margins.top(), -margins.right(), -margins.bottom());
    }
    else if (!hasMovie)
    {
        painter = new QPainter(this);
        // The opacity is set outside the save and restore pair below, so it dims the text as well
        // as the picture.
        if ((m_owner->stateFlags() & IControl::StateDisabled) != 0)
            painter->setOpacity(painter->opacity() * kQtCustomLabelDisabledOpacity);
        if (const CImage* cell = m_owner->cellFor(m_owner->imageColumn(), m_owner->imageRow()))
        {
            const QRect target = pictureRect(whole, QSize(cell->width(), cell->height()), m_owner->keepAspectFit(),
                                             m_owner->keepAspectFill());
            if (target.size() != QSize(cell->width(), cell->height()))
                painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
            painter->save();
            // A fill target can be larger than the label, so its overflow is cut here.
            painter->setClipRect(whole);
            CImage shown = *cell;
            shown.draw(*painter, CPosition(target));
            painter->restore();
        }
    }
    if (m_owner->pictureFont() != nullptr)
        return;
    const QString shownText = m_owner->paintedText(whole.width());
    if (shownText.isEmpty())
        return;
    const CMargins& margins = m_owner->textMargins();
    textRect.adjust(margins.left, margins.top, -margins.right, -margins.bottom);
    // Still null only when a movie is playing, as both branches above create a painter.
    if (painter == nullptr)
        painter = new QPainter(this);
    const CPosition& pos = m_owner->currentPosition;
    // A link under the pointer shows in its hover font.
    const bool hoveredLink = dynamic_cast<IHyperLink*>(m_owner) != nullptr &&
                             (m_owner->stateFlags() & IControl::StateHovered) != 0;
    drawControlText(shownText, hoveredLink ? m_owner->hoverFont() : m_owner->font(), textRect, pos.hAnchor, pos.vAnchor, m_owner, painter,
                    m_owner->isAdjustFont(), !m_owner->isPlainTextOnly());
}

}  // namespace Poker::scl
