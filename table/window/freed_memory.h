#pragma once

namespace Poker::gui
{

// Hands the heap's freed pages back to the system a moment after a table window went: first the
// shared QML engine collects what the closed scene's scripts held, then the C library's freed
// pages are trimmed. The C library keeps what a window's scene, pictures and QML objects freed
// for the program's next allocations: without this a player who closed tables sees none of it
// come back (a hundred megabytes after three tables). The windows that close together (a layout, the lobby's logout)
// trim once. Made and called on the GUI thread; nothing without a Qt application.
void scheduleFreedMemoryRelease();

// Table windows mark their life here (the lobby's previews, which draw with the same scene, do
// not): the pictures a table reads stay in the picture cache for the next table window, and once
// the last one closed, the release also lets go of those that came in while tables were open and
// that no window or preview shows any more.
void tableWindowOpened();
void tableWindowClosed();

// How many releases ran since the program started, and whether one is due; for tests.
int freedMemoryReleases();
bool freedMemoryReleasePending();

}  // namespace Poker::gui
