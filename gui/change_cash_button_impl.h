#pragma once

#include "gui/change_cash_button.h"

namespace Poker::scl
{
class IButtonEvents;
}

namespace Poker::gui
{

// A control-library button (Poker::scl::CWidgetButton or Poker::scl::CQuickButton) with the
// preset part of a bet preset button. Nothing is overridden: the parts meet through the caption.
template <class B>
class CChangeCashButtonImpl : public IChangeCashButton, public B
{
public:
    explicit CChangeCashButtonImpl(Poker::scl::IButtonEvents* events) : B(events, false, false) {}
};

}  // namespace Poker::gui
