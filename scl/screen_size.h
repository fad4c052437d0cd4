#pragma once

#include "scl/size.h"

namespace Poker::scl
{

class IWindow;

// The screen size the layout code works with: a configured size (set by the program from its
// settings, or by a test) when both its sides are positive, else the size of the window's
// screen (the primary screen for no window), else (0, 0); for a form in landscape orientation
// the longer side comes first. GUI thread only.
void setConfiguredScreenSize(const CSize& size);
CSize configuredScreenSize();
CSize screenSizeOf(const IWindow* window);

}  // namespace Poker::scl
