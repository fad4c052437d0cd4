#pragma once

// Whether the screen shows a translucent top-level window as such. Without a compositing
// manager an X server shows such a window's see-through pixels black, so the forms ask here
// before they make themselves translucent and draw opaque in the skin's colours otherwise. Used
// by the forms of both back ends and the program's start-up (the Qt Quick alpha buffer).

namespace Poker::scl
{

// True where the platform blends top-level windows: on X11 while a compositing manager owns the
// screen's "_NET_WM_CM_S<n>" selection (asked anew at each call: one may start or stop at any
// time); always on the other platforms (they compose, or draw off screen). False when the X
// server cannot be asked.
bool translucentWindowsShown();

}  // namespace Poker::scl
