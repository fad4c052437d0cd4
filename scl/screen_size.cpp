#include "scl/screen_size.h"

#include <QGuiApplication>
#include <QScreen>

#include "scl/window.h"

namespace Poker::scl
{
namespace
{

CSize& configured()
{
    static CSize size(0, 0);
    return size;
}

}  // namespace

void setConfiguredScreenSize(const CSize& size)
{
    configured() = size;
}

CSize configuredScreenSize()
{
    return configured();
}

CSize screenSizeOf(const IWindow* window)
{
    const CSize set = configured();
    if (set.width > 0 && set.height > 0)
        return set;
    QScreen* screen = window != nullptr ? window->screen() : nullptr;
    if (screen == nullptr && QGuiApplication::instance() != nullptr)
        screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return CSize(0, 0);
    const QSize size = screen->size();
    return CSize(size.width(), size.height());
}

}  // namespace Poker::scl
