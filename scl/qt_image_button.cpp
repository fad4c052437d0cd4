/*
 * Draws a push button from its owner's picture strip and passes its clicks to that owner, falling
 * back to Qt's own painting when there is no owner or no pictures. With early click on, a press
 * starts a timer and the click is reported either by a quick release or by the timer while the
 * button is still held, never by both for one press. The pending timer is the shared state that
 * decides this: whichever side comes first drops it. Hover, press and enable changes invalidate
 * the owner, because the look is worked out from the owner's state at each painting.
 */
#include "scl/qt_image_button.h"

#include <QDialog>
#include <QEvent>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QTimer>
#include <QToolTip>

#include "base/logging/call_guarded.h"
#include "scl/control_text_painter.h"
#include "scl/image.h"
#include "scl/widget_button.h"

namespace Poker::scl
{

QtImageButton::QtImageButton(CWidgetButton* owner, const QString& caption, int controlId, QWidget* parent)
    : QPushButton(caption, parent), m_owner(owner)
{
    // Within a QDialog, id 1 accepts and id 0 rejects through Qt directly, so onClick() is not
    // connected and the owner gets no notifyClick() from here. Id 5 only becomes the default
    // button. Early click is connected once, so it must be set on the owner before the button is
    // built.
    if (controlId == 1 || controlId == 5)
        setDefault(true);
    auto* dialog = qobject_cast<QDialog*>(parent);
    if (controlId == 1 && dialog != nullptr)
        connect(this, &QAbstractButton::clicked, dialog, &QDialog::accept);
    else if (controlId == 0 && dialog != nullptr)
        connect(this, &QAbstractButton::clicked, dialog, &QDialog::reject);
    else
    {
        connect(this, &QAbstractButton::clicked, this, &QtImageButton::onClick);
        if (owner != nullptr && owner->earlyClick())
            connect(this, &QAbstractButton::pressed, this, &QtImageButton::onPress);
    }
    connect(this, &QAbstractButton::pressed, this, &QtImageButton::onStateChanged);
    connect(this, &QAbstractButton::released, this, &QtImageButton::onStateChanged);
    connect(this, &QAbstractButton::toggled, this, &QtImageButton::onStateChanged);
}

QtImageButton::~QtImageButton()
{
    // Cleared first, so that nothing running during the teardown reaches the owner.
    m_owner = nullptr;
    disconnect(this, nullptr, this, nullptr);
    delete m_pressTimer;
}

void QtImageButton::setTotalOpacity(double opacity)
{
    m_totalOpacity = opacity;
    repaint();
}

void QtImageButton::dropPressTimer()
{
    // Needs a pending timer. It is deleted later, not at once, because onPressTimerFired() gets
    // here from the timer's own timeout signal.
    m_pressTimer->stop();
    m_pressTimer->deleteLater();
    m_pressTimer = nullptr;
}

void QtImageButton::onClick(bool checked)
{
    (void)checked;
    zad::base::callGuarded("QtImageButton::onClick", [&] {
        if (m_owner == nullptr)
            return;
        if (!m_owner->earlyClick())
        {
            m_owner->notifyClick();
            return;
        }
        // Released within the early-click delay; a held button has clicked already.
        if (m_pressTimer == nullptr)
            return;
        // Timer and repaint are settled before the owner is told, so no member is used once its
        // click handler has run.
        dropPressTimer();
        update();
        m_owner->notifyClick();
    });
}

void QtImageButton::onPress()
{
    zad::base::callGuarded("QtImageButton::onPress", [&] {
        // A press released outside the button emits no clicked(), so its timer may still be
        // pending when the next press comes.
        delete m_pressTimer;
        m_pressTimer = new QTimer();
        m_pressTimer->setSingleShot(true);
        connect(m_pressTimer, &QTimer::timeout, this, &QtImageButton::onPressTimerFired);
        m_pressTimer->start(kEarlyClickMs);
        update();
    });
}

void QtImageButton::onPressTimerFired()
{
    zad::base::callGuarded("QtImageButton::onPressTimerFired", [&] {
        if (m_pressTimer == nullptr)
            return;
        // Dropped before the click is reported: a release that arrives while the owner's handler
        // runs finds no timer in onClick() and does not click again.
        dropPressTimer();
        // A button released or dragged off before the delay ended is no longer down and reports
        // nothing.
        if (isDown() && m_owner != nullptr)
            m_owner->notifyClick();
        if (m_owner != nullptr && m_owner->isValid())
            m_owner->invalidate();
        update();
    });
}

void QtImageButton::onStateChanged()
{
    zad::base::callGuarded("QtImageButton::onStateChanged", [&] {
        if (m_owner != nullptr && m_owner->isValid())
            m_owner->invalidate();
    });
}

bool QtImageButton::event(QEvent* event)
{
    // Returning false for Up and Down leaves the key to the parent widget; QPushButton would
    // handle it itself. Left and Right still go to QPushButton.
    if (event->type() == QEvent::KeyPress)
    {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // The arrows move between the form's controls.
        if (key == Qt::Key_Down || key == Qt::Key_Up)
            return false;
    }
    // A tool tip set on the button wins; the cut caption is offered only without one, and when
    // nothing was cut the event takes Qt's normal way.
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty())
    {
        bool shown = false;
        zad::base::callGuarded("QtImageButton::event", [&] { shown = showCutCaption(*static_cast<QHelpEvent*>(event)); });
        if (shown)
            return true;
    }
    // The event still goes on to QPushButton below; this only asks for a new painting.
    if (event->type() == QEvent::Enter || event->type() == QEvent::Leave || event->type() == QEvent::EnabledChange)
    {
        zad::base::callGuarded("QtImageButton::event", [&] {
            if (m_owner != nullptr && m_owner->isValid())
                m_owner->invalidate();
            else if (updatesEnabled() && isVisible())
                update();
        });
    }
    return QPushButton::event(event);
}

void QtImageButton::mousePressEvent(QMouseEvent* event)
{
    // The pressed picture waits for the early-click delay: no repaint during the press itself.
    const bool early = m_owner != nullptr && m_owner->earlyClick();
    // Read once, so that disabling and enabling stay paired even if the owner's setting changes
    // during the press. Enabling updates again schedules a repaint.
    if (early)
        setUpdatesEnabled(false);
    QPushButton::mousePressEvent(event);
    if (early)
        setUpdatesEnabled(true);
}

void QtImageButton::paintEvent(QPaintEvent* event)
{
    if (m_owner == nullptr || m_owner->isImageless() || m_owner->images().isEmpty())
    {
        QPushButton::paintEvent(event);
        return;
    }
    zad::base::callGuarded("QtImageButton::paintEvent", [&] { paintSkin(); });
}

const CFontDescription& QtImageButton::captionFont() const
{
    // Takes the same inputs as paintSkin(), so the tool tip check measures the font that is drawn.
    // The owner must not be null; both callers are reached only after that check.
    const CButtonLook look = buttonLook(m_owner->styleWord(), m_owner->stateFlags(),
                                        m_owner->earlyClick() && isPressHeld(), m_owner->images().rows());
    if (look.font == ButtonFont::Hover)
        return m_owner->hoverFont();
    if (look.font == ButtonFont::Alt)
        return m_owner->altFont();
    return m_owner->font();
}

bool QtImageButton::showCutCaption(const QHelpEvent& help)
{
    // Only the skin's drawing cuts a caption; one that shrinks its font to fit, or wraps, is whole.
    if (m_owner == nullptr || m_owner->isImageless() || m_owner->images().isEmpty() || m_owner->isAdjustFont())
        return false;
    QString caption = text();
    if (caption.isEmpty() || caption.contains(QLatin1Char('\n')))
        return false;
    // The skin's '&' marks a mnemonic, "&&" an ampersand.
    caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    // The placeholder keeps a doubled ampersand apart from the mnemonic marks: "Save && &Exit"
    // becomes "Save & Exit", as it appears on the button.
    caption.remove(QLatin1Char('&'));
    caption.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    const QRect area = m_owner->textRect(rect());
    // Measured without the marks; a caption exactly as wide as the text area still counts as
    // whole.
    if (QFontMetrics(captionFont().font()).horizontalAdvance(caption) <= area.width())
        return false;
    // The caption may be a server's text: shown as text, never as markup.
    QToolTip::showText(help.globalPos(), QStringLiteral("<p style=\"white-space:pre\">") + caption.toHtmlEscaped() +
                                             QStringLiteral("</p>"),
                       this, rect());
    return true;
}

void QtImageButton::paintSkin()
{
    const CImageList& strip = m_owner->images();
    const CButtonLook look =
        buttonLook(m_owner->styleWord(), m_owner->stateFlags(), m_owner->earlyClick() && isPressHeld(), strip.rows());
    QPainter painter(this);
    // The opacities multiply: a total of 0.5 and a look of 0.8 paint at 0.4. Picture, icon and
    // caption share this painter, each drawn over the one before.
    painter.setOpacity(painter.opacity() * m_totalOpacity * look.opacity);
    const QRect whole = rect();
    CImage picture = strip.at(0, look.row);
    picture.draw(painter, CPosition(whole));

    const CImageList& icons = m_owner->iconImages();
    if (icons.isValid())
    {
        // An icon strip may have fewer rows than the button's. For look row 3, a strip of two rows
        // gives row 1 and a strip of one row gives row 0.
        const std::int32_t iconRow = look.row < icons.rows() ? look.row : (icons.rows() > 1 ? 1 : 0);
        CImage icon = icons.at(0, iconRow);
        // Works on a copy, so the owner's position keeps its anchors. Here x and y count from the
        // button's top left corner, and a size not given comes from the icon itself.
        CPosition at = m_owner->iconPosition;
        at.hAnchor = 0;
        at.vAnchor = 0;
        at.x += whole.left();
        at.y += whole.top();
        if (!at.widthGiven)
            at.width = icon.width();
        if (!at.heightGiven)
            at.height = icon.height();
        icon.draw(painter, at);
    }

    const QString caption = text();
    if (caption.isEmpty())
        return;
    drawControlText(caption, captionFont(), m_owner->textRect(whole), m_owner->textAlign(), m_owner->textVAlign(), m_owner,
                    &painter, m_owner->isAdjustFont());
}

}  // namespace Poker::scl
