#pragma once

class QObject;
class QSize;

namespace Poker::scl
{

// The property of a top-level Qt object that the program alone sizes (a fixed-size dialog), set
// by the dialog framework's fixed-size mode. A window manager on X11 reads no flag for that: it
// learns it from the window's minimum and maximum sizes being equal. The window back ends pin
// both to the window's size once that size is final, when the window is shown, and again to each
// size the program gives it afterwards (its rectangle, or a minimum it grows to), so that the
// window manager allows neither resizing nor maximising while the program still sizes it.
inline constexpr const char* kFixedSizeProperty = "sclFixedSize";

bool isFixedSizeWindow(const QObject* object);

// The size a pinned window takes when the program asks for a minimum: its own, grown to the
// minimum.
QSize grownToMinimum(const QSize& size, const QSize& minimum);

}  // namespace Poker::scl
