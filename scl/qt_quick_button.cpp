/*
 * Drives a QML button item: pointer notices become clicks, and the pictures and caption follow the
 * button's state. Without early clicks, the item's click is delivered as it comes. With them, a
 * press starts a timer, and either the timer or the item's click uses it up, so a non-null
 * m_pressTimer means that a click is still owed. Both routes meet in deliverClick(), which
 * notifies the button or ends a dialog's modal run.
 */
#include "scl/qt_quick_button.h"

#include <QPointer>
#include <QQuickItem>
#include <QTimer>
#include <QVariant>

#include "base/logging/call_guarded.h"
#include "scl/dialog_form.h"
#include "scl/quick_button.h"

namespace Poker::scl
{

QtQuickButton::QtQuickButton(CQuickButton* owner) : QtQuickControl(owner), m_button(owner) {}

// The timer is created without a parent, so nobody else would delete it.
QtQuickButton::~QtQuickButton()
{
    delete m_pressTimer;
    m_pressTimer = nullptr;
}

bool QtQuickButton::createItem(QObject* parent)
{
    return createFromComponent(parent);
}

void QtQuickButton::setText(const QString& text)
{
    QQuickItem* quickItem = item();
    if (quickItem == nullptr)
        return;
    quickItem->setProperty("text", text);
    // The alternate state wins over hover, and hover over the normal font. The font stays null
    // while the button is not valid.
    const CFontDescription* font = nullptr;
    if (m_button->isValid())
    {
        if (m_button->isAltState())
            font = &m_button->altFont();
        else if (m_button->isHovered())
            font = &m_button->hoverFont();
        else
            font = &m_button->font();
    }
    setLabelText(quickItem->property("contentItem").value<QQuickItem*>(), text, font);
}

std::int32_t QtQuickButton::imageRow() const
{
    if (m_button->isImageless() || (m_button->styleWord() & IControl::StyleNoStateImages) != 0)
        return 0;
    // Passes the same arguments to buttonLook() as applyBackground(), so the row reported here
    // agrees with the picture drawn; keep the two calls alike.
    return buttonLook(m_button->styleWord(), m_button->stateFlags(), m_button->earlyClick() && isPressHeld(),
                      m_button->images().rows())
        .row;
}

void QtQuickButton::applyBackground()
{
    QQuickItem* quickItem = item();
    const CImageList& strip = m_button->images();
    if (quickItem == nullptr || m_button->isImageless() || strip.isEmpty())
        return;
    const CButtonLook look = buttonLook(m_button->styleWord(), m_button->stateFlags(),
                                        m_button->earlyClick() && isPressHeld(), strip.rows());
    // Opacity belongs to the whole item, so it is set even when there is no background item to
    // carry a picture.
    quickItem->setOpacity(look.opacity);
    QQuickItem* back = background();
    if (back == nullptr)
        return;
    setImageSource(back, strip.at(0, look.row), QString::number(look.row));

    const CImageList& icons = m_button->iconImages();
    auto* indicator = quickItem->property("indicator").value<QQuickItem*>();
    if (!icons.isValid() || indicator == nullptr)
        return;
    // An icon strip may have fewer rows than the button strip. With look row 3, four icon rows
    // give row 3, two rows fall back to row 1, and a single row gives row 0.
    const std::int32_t iconRow = look.row < icons.rows() ? look.row : (icons.rows() > 1 ? 1 : 0);
    const CImage& icon = icons.at(0, iconRow);
    setImageSource(indicator, icon, QStringLiteral("i_") + QString::number(iconRow));
    // Works on a copy, so the bounds offset and the picture's size never pile up in the button's
    // own iconPosition over repeated calls.
    CPosition at = m_button->iconPosition;
    const QRectF bounds = quickItem->boundingRect();
    at.x += static_cast<std::int32_t>(bounds.left());
    at.y += static_cast<std::int32_t>(bounds.top());
    if (!at.widthGiven)
        at.width = icon.width();
    if (!at.heightGiven)
        at.height = icon.height();
    indicator->setPosition(QPointF(at.left(), at.top()));
    indicator->setSize(QSizeF(at.width, at.height));
}

void QtQuickButton::restyle()
{
    if (m_button->isValid())
        m_button->applyTextColor();
}

// May run inside the timer's own timeout signal, hence deleteLater() instead of delete. The
// pointer is cleared at once, so isPressHeld() turns false before the object is gone.
void QtQuickButton::dropPressTimer()
{
    if (m_pressTimer == nullptr)
        return;
    m_pressTimer->stop();
    m_pressTimer->deleteLater();
    m_pressTimer = nullptr;
}

void QtQuickButton::deliverClick()
{
    IWindow* parent = m_button->parentWindow(true);
    auto* dialog = dynamic_cast<IDialogForm*>(parent);
    const std::int32_t id = m_button->controlId();
    // A null parent leaves dialog null, and testing that first keeps parent from being
    // dereferenced. For these ids the click is not notified at all: id 1 in a dialog ends the run
    // with 1, while id 1 elsewhere is an ordinary click.
    if (dialog != nullptr && parent->isValid() && dialog->isDialog() && (id == 0 || id == 1 || id == 5 || id == 6))
    {
        // The form may go before the loop comes back: the call is tied to its object and the
        // form is looked up again when it runs.
        QPointer<QObject> form = parent->object();
        QTimer::singleShot(0, form.data(), [form, id] {
            zad::base::callGuarded("QtQuickButton::endModal", [&] {
                if (auto* target = dynamic_cast<IDialogForm*>(IWindow::fromObject(form.data())))
                    target->endModal(id);
            });
        });
        return;
    }
    m_button->notifyClick();
}

void QtQuickButton::onClicked()
{
    zad::base::callGuarded("QtQuickButton::onClicked", [&] {
        if (item() == nullptr)
            return;
        if (m_button->earlyClick())
        {
            // A press held past the early-click delay has clicked already.
            if (m_pressTimer == nullptr)
                return;
            dropPressTimer();
            // The click may end the button.
            QPointer<QtQuickButton> self(this);
            deliverClick();
            if (!self.isNull())
                restyle();
            return;
        }
        deliverClick();
    });
}

void QtQuickButton::onPressed()
{
    zad::base::callGuarded("QtQuickButton::onPressed", [&] {
        QQuickItem* quickItem = item();
        if (quickItem == nullptr)
            return;
        if (m_button->earlyClick())
        {
            // A new press replaces a timer left from an earlier one, so the 200 ms count from the
            // latest press.
            delete m_pressTimer;
            m_pressTimer = new QTimer();
            m_pressTimer->setSingleShot(true);
            connect(m_pressTimer, &QTimer::timeout, this, &QtQuickButton::onPressTimerFired);
            m_pressTimer->start(kEarlyClickMs);
            // The item's own pressed look is held off; buttonLook() learns of the hold through
            // isPressHeld() instead.
            quickItem->setProperty("down", false);
        }
        restyle();
    });
}

// Drops the timer before clicking, which makes onClicked() ignore the release that follows. Held
// for 300 ms, the button clicks at 200 ms and not again on release; let go at 120 ms, it clicks
// from onClicked() and this never runs.
void QtQuickButton::onPressTimerFired()
{
    zad::base::callGuarded("QtQuickButton::onPressTimerFired", [&] {
        if (m_pressTimer == nullptr)
            return;
        dropPressTimer();
        if (m_button->isDown())
        {
            deliverClick();
            restyle();
        }
    });
}

void QtQuickButton::onCanceled()
{
    zad::base::callGuarded("QtQuickButton::onCanceled", [&] {
        if (item() == nullptr)
            return;
        // A cancelled press must not click later, and without the timer neither route can deliver
        // one.
        dropPressTimer();
        restyle();
    });
}

// Leaves the timer alone: after a quick release, onClicked() still needs it as the sign that the
// click is owed.
void QtQuickButton::onReleased()
{
    zad::base::callGuarded("QtQuickButton::onReleased", [&] {
        if (item() != nullptr)
            restyle();
    });
}

void QtQuickButton::onMouseEnter()
{
    zad::base::callGuarded("QtQuickButton::onMouseEnter", [&] {
        if (item() != nullptr)
            restyle();
    });
}

void QtQuickButton::onMouseLeave()
{
    zad::base::callGuarded("QtQuickButton::onMouseLeave", [&] {
        if (item() != nullptr)
            restyle();
    });
}

}  // namespace Poker::scl
