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

// How many releases ran since the program started, and whether one is due; for tests.
int freedMemoryReleases();
bool freedMemoryReleasePending();

}  // namespace Poker::gui
