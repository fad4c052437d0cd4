#pragma once

#include "scl/point.h"

namespace Poker::scl
{

// A Qt Quick control with a context menu of its own (the QML edits): a Qt Quick form hands it
// the requests made over it or, from the keyboard, while it has the focus.
class IQuickContextMenu
{
public:
    virtual ~IQuickContextMenu() = default;
    // `globalPos` on the screen, `pos` in the control; false when no menu was shown.
    virtual bool showContextMenu(const CPoint& globalPos, const CPoint& pos) = 0;
};

}  // namespace Poker::scl
