#pragma once

// Who stacks the program's top-level windows. A window manager raises a window it maps; an X
// server without one leaves a window where it was made in the stack, so that a window made
// before others and shown after them would open under them. The window back ends raise a
// top-level they show when the program stacks its windows itself.

namespace Poker::scl
{

// True on X11 while no window manager owns the screen's "WM_S<n>" selection (asked anew at each
// call); false on the other platforms (their window system stacks, or there is no screen) and
// when the X server cannot be asked.
bool programStacksWindows();

}  // namespace Poker::scl
