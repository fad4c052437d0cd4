#include "scl/screen_size.h"

#include <QGuiApplication>
#include <QScreen>

#include <utility>

#include "scl/form.h"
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

namespace
{

// IForm::orientation: 0 not set, 1 portrait, 2 landscape.
constexpr std::int32_t kOrientationLandscape = 2;

CSize unturnedScreenSize(const IWindow* window)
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

}  // namespace

CSize screenSizeOf(const IWindow* window)
{
    CSize size = unturnedScreenSize(window);
    // A form laid out in landscape sees the screen the long side across, however the device
    // reports it.
    const IForm* form = window != nullptr ? IForm::fromWindow(window) : nullptr;
    if (form != nullptr && form->orientation() == kOrientationLandscape && size.width < size.height)
        std::swap(size.width, size.height);
    return size;
}

}  // namespace Poker::scl
