#pragma once

class QWindow;

namespace Poker::scl
{

// Draws the user's attention to a top-level window (the desktop's taskbar flash) until the window
// is activated, or stops doing so. Forms flash through it (IForm::flash); tests put a recorder in
// place of the desktop with setWindowAlertHandler. GUI thread only.
void alertWindow(QWindow* window, bool on);

using WindowAlertHandler = void (*)(QWindow* window, bool on);
// Replaces the desktop call; null puts it back.
void setWindowAlertHandler(WindowAlertHandler handler);

}  // namespace Poker::scl
