#include "scl/progress_bar.h"

#include <cmath>

#include "scl/control.h"
#include "scl/control_impl.h"
#include "scl/quick_progress_bar.h"
#include "scl/widget_progress_bar.h"

namespace Poker::scl
{

std::int32_t progressImageRowCount(std::uint32_t style)
{
    return (style & IControl::StyleNoStateImages) != 0 ? 1 : 2;
}

double progressFraction(double value, double minimum, double maximum)
{
    const double span = maximum - minimum;
    if (!std::isfinite(value) || !std::isfinite(span) || !(span > 0.0))
        return 0.0;
    const double f = (value - minimum) / span;
    if (!(f > 0.0))
        return 0.0;
    return f < 1.0 ? f : 1.0;
}

zad::base::CStringUtf8 progressCaption(const zad::base::CStringUtf8& format, std::int32_t value)
{
    return formatInts(format, value, 0, 0, 0, 0);
}

IProgressBar* IProgressBar::createInstance(std::int32_t kind, std::int32_t orientation)
{
    return createControlInstance<IProgressBar, CWidgetProgressBar, CQuickProgressBar>(kind, orientation);
}

IProgressBar::~IProgressBar() = default;

}  // namespace Poker::scl
