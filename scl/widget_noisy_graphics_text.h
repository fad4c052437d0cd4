#pragma once

#include "scl/noisy_graphics_text_impl.h"
#include "scl/widget_static.h"

namespace Poker::scl
{

// The noisy text of the Qt Widgets back end; a form holds it as a member and creates its label
// like any other.
class CWidgetNoisyGraphicsText : public CNoisyGraphicsTextImpl<CWidgetStatic>
{
public:
    CWidgetNoisyGraphicsText() = default;
};

}  // namespace Poker::scl
