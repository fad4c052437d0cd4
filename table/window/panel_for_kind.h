#pragma once

#include <utility>

#include "scl/window.h"
#include "scl/window_kind.h"

namespace Poker::gui
{

// The side panels of a table window exist on both back ends: Impl<CWidgetPokerPanel> for an
// owner of kind 0, Impl<CQuickPokerPanel> for kind 1, null for any other kind or an owner that
// is no window. The two panel bases are template arguments so that this header stays light.
template <template <typename> class Impl, typename WidgetsBase, typename QuickBase, typename Result,
          typename Owner, typename... Args>
Result* makePanelForKind(Owner& owner, Args&&... args)
{
    auto* window = dynamic_cast<Poker::scl::IWindow*>(&owner);
    if (window == nullptr)
        return nullptr;
    switch (window->kind())
    {
        case Poker::scl::WindowKindWidgets:
            return new Impl<WidgetsBase>(owner, std::forward<Args>(args)...);
        case Poker::scl::WindowKindQuick:
            return new Impl<QuickBase>(owner, std::forward<Args>(args)...);
        default:
            return nullptr;
    }
}

}  // namespace Poker::gui
