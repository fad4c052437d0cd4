/*
 * Gives targets that ignore stopped timers an empty default.
 */
#include "scl/timer_events.h"

namespace Poker::scl
{

void ITimerEvents::onTimerStopped(CTimer*) {}

}  // namespace Poker::scl
