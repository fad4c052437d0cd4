#pragma once

#include "scl/position.h"

namespace Poker::scl
{

class IWindow;

// The area a content-sized label is kept inside: its parent's client rectangle. A top-level form
// (or one whose window is not made yet) laid out in one orientation while its area has the other
// shape, and whose design size agrees with its orientation or is unknown, is about to turn: the
// area's width and height are swapped so that the label fits the turned form.
CPosition labelFitArea(const IWindow& parent);

}  // namespace Poker::scl
