#pragma once

#include "gui/action_button.h"

namespace Poker::scl
{
class IButtonEvents;
}

namespace Poker::gui
{

// A control-library button (Poker::scl::CWidgetButton or Poker::scl::CQuickButton) with the
// action part of an action button. Nothing is overridden: the parts meet through the caption.
template <class B>
class CActionButtonImpl : public IActionButton, public B
{
public:
    explicit CActionButtonImpl(Poker::scl::IButtonEvents* events) : B(events, false, false) {}
};

}  // namespace Poker::gui
