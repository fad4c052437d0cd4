/*
 * Scales widgets from one screen density to another, centres and raises windows, and adjusts
 * labels and buttons of the control library. The base functions supply the densities for the
 * factors of scaleWidget, which changes the widget itself and then descends through its children.
 * Density is asked of widgetPlatform(), so an installed platform can replace it, while centring
 * asks Qt's screens directly.
 */
#include "utils/skinned/widget_helpers.h"

#include <QDialog>
#include <QFont>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include "base/string_utf8.h"
#include "scl/button.h"
#include "scl/static.h"
#include "scl/window.h"
#include "utils/skinned/widget_platform.h"

namespace Poker::utils
{

namespace
{

// The range test is negated so that NaN, which fails both comparisons, also gives 0. Other values
// are cut towards zero: 99.9 gives 99 and -3.7 gives -3.
std::int32_t truncated(double value)
{
    // Screen and widget numbers are small; anything beyond the int range is no size at all.
    if (!(value > -2147483648.0 && value < 2147483647.0))
        return 0;
    return static_cast<std::int32_t>(value);
}

void scaleFont(QWidget* widget, double factorY)
{
    QFont font = widget->font();
    // A font set in points has no pixel size to scale.
    if (font.pixelSize() <= 0)
        return;
    // One pixel less than the scaled size: 12 pixels at a factor of 1.25 give 15 - 1 = 14.
    const std::int32_t size = truncated(font.pixelSize() * factorY) - 1;
    if (size <= 0)
        return;
    font.setPixelSize(size);
    widget->setFont(font);
}

// The children of `parent` and everything below them, each moved and resized once.
void scaleChildren(QWidget* parent, double factorX, double factorY, bool scaleFonts)
{
    for (QObject* object : parent->children())
    {
        auto* child = qobject_cast<QWidget*>(object);
        // A top-level window parented here (a dialog) keeps its own geometry.
        if (child == nullptr || child->isWindow())
            continue;
        child->move(truncated(child->x() * factorX), truncated(child->y() * factorY));
        child->resize(truncated(child->width() * factorX), truncated(child->height() * factorY));
        if (scaleFonts)
            scaleFont(child, factorY);
        // Passing false limits font scaling to the direct children; Qt itself hands a parent's
        // font down to children that have set none of their own.
        scaleChildren(child, factorX, factorY, false);
    }
}

}  // namespace

std::int32_t defaultBaseWidth()
{
    return truncated(widgetPlatform().logicalDpiX());
}

std::int32_t defaultBaseHeight()
{
    return truncated(widgetPlatform().logicalDpiY());
}

std::int32_t baseWidth(const QWidget* widget)
{
    return widget != nullptr && widget->baseSize().width() > 0 ? widget->baseSize().width() : defaultBaseWidth();
}

std::int32_t baseHeight(const QWidget* widget)
{
    return widget != nullptr && widget->baseSize().height() > 0 ? widget->baseSize().height() : defaultBaseHeight();
}

void scaleWidget(QWidget* widget, double factorX, double factorY, bool scaleFonts)
{
    if (widget == nullptr)
        return;
    double x = widget->x();
    double y = widget->y();
    if (qobject_cast<QDialog*>(widget) != nullptr)
    {
        // Half of the growth goes to each side, worked out from the old size, so this must precede
        // the resizing. A dialog 400 wide at x 100 with factor 1.5 grows by 200 and moves to x 0;
        // its centre stays at 300.
        x -= widget->width() * (factorX - 1.0) * 0.5;
        y -= widget->height() * (factorY - 1.0) * 0.5;
        const std::int32_t height = truncated(widget->height() * factorY);
        const std::int32_t width = truncated(widget->width() * factorX);
        widget->setFixedHeight(height);
        widget->setFixedWidth(width);
        // A default QSize is -1 by -1, which is not above 0, so baseWidth and baseHeight then fall
        // back to the screen's density.
        widget->setBaseSize(QSize());
    }
    else
    {
        widget->resize(truncated(widget->width() * factorX), truncated(widget->height() * factorY));
        x *= factorX;
        y *= factorY;
    }
    if (scaleFonts)
        scaleFont(widget, factorY);
    widget->move(truncated(x), truncated(y));
    scaleChildren(widget, factorX, factorY, scaleFonts);
}

void centerOnScreen(QWidget* widget)
{
    if (widget == nullptr)
        return;
    const QWindow* native = widget->windowHandle();
    QScreen* screen = native != nullptr ? native->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    QRect rect = widget->rect();
    rect.moveCenter(screen->availableGeometry().center());
    widget->move(rect.topLeft());
}

void bringToFront(QWidget* widget)
{
    if (widget == nullptr)
        return;
    if (widget->isHidden())
        widget->show();
    if (!widget->isMinimized())
    {
        widget->raise();
        widget->activateWindow();
    }
    else
    {
        // Only the minimised bit is dropped, so a maximised window comes back maximised.
        widget->setWindowState((widget->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    }
}

void appendRequiredMark(Poker::scl::IWindow* control)
{
    if (control == nullptr || dynamic_cast<Poker::scl::IStatic*>(control) == nullptr || !control->isValid())
        return;
    // Looking for a star first makes a repeated call harmless: "Name" becomes "Name *" and then
    // stays so.
    const zad::base::CStringUtf8 text = control->text();
    if (text.findChar('*') != text.end())
        return;
    control->setText(text + " *");
}

void showOneButton(bool enabled, std::int32_t index, std::initializer_list<Poker::scl::IButton*> buttons)
{
    std::int32_t position = 0;
    for (Poker::scl::IButton* button : buttons)
    {
        if (button == nullptr)
            break;
        Poker::scl::IWindow* window = button->buttonWindow();
        if (window != nullptr && window->isValid())
        {
            const bool chosen = position == index;
            window->setVisible(chosen);
            window->setEnabled(chosen && enabled);
        }
        // A button without a valid window still takes up a position, so the indexes after it do
        // not shift. An index that no position reaches hides every button visited.
        ++position;
    }
}

}  // namespace Poker::utils
