#pragma once

#include "scl/size.h"

namespace Poker::scl
{

// What a control asks of the form it sits in to scale itself: the size the form was designed
// for, the size it is laid out at now, and which of the two resize rules its elements follow.
// Every form implements it; a control finds its form by a checked cast of its parent window.
class IFormLayout
{
public:
    virtual ~IFormLayout() = default;

    virtual CSize designSize() const = 0;
    // The design size when the form is fixed or the design size is not positive, else the
    // client area fitted to the design aspect, less the bars.
    virtual CSize fittedBackgroundSize() const = 0;
    // While true, elements follow their "resize-alt" rule.
    virtual bool useAltResizePolicy() const = 0;

    // The form is shown at a size of its own.
    bool isResizedFromDesign() const { return fittedBackgroundSize() != designSize(); }
};

}  // namespace Poker::scl
