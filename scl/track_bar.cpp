/*
 * Chooses the slider back end by kind and derives the number of thumb picture rows from the
 * style's hover bit, ignoring all other bits.
 */
#include "scl/track_bar.h"

#include "scl/control.h"
#include "scl/control_impl.h"
#include "scl/quick_track_bar.h"
#include "scl/widget_track_bar.h"

namespace Poker::scl
{

std::int32_t thumbRows(std::uint32_t style)
{
    return (style & IControl::StyleHasHoverImage) != 0 ? 2 : 1;
}

ITrackBar* ITrackBar::createInstance(std::int32_t kind, ITrackBarEvents* events)
{
    return createControlInstance<ITrackBar, CWidgetTrackBar, CQuickTrackBar>(kind, events);
}

ITrackBar::~ITrackBar() = default;

}  // namespace Poker::scl
