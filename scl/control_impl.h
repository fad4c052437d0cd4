#pragma once

#include <cstdint>
#include <utility>

#include "scl/control.h"
#include "scl/window_kind.h"

class QObject;

namespace Poker::scl
{

// A control over the window back end `W` (CWidgetWindow or CQuickWindow): the window's font
// setters re-place the control (its natural size may have changed), every geometry change
// through the window is kept as currentPosition, and attachControl binds the new backing
// object before the common part restores the kept state.
template <typename W>
class CControlImpl : public IControl, public W
{
public:
    CControlImpl() = default;
    // Binds an existing object (borrowed) with its control id; a valid window starts with its
    // own rectangle as both positions.
    CControlImpl(QObject* object, std::int32_t id) : W(object, false)
    {
        if (!W::isValid())
            return;
        W::setControlId(id);
        currentPosition = W::windowRect();
        designPosition = currentPosition;
    }

    void setFont(const CFontDescription& font) override
    {
        W::setFont(font);
        if (W::isValid() && !W::isLookBatched())
            updatePosition();
    }
    void setAltFont(const CFontDescription& font) override
    {
        W::setAltFont(font);
        if (W::isValid() && !W::isLookBatched())
            updatePosition();
    }
    void setHoverFont(const CFontDescription& font) override
    {
        W::setHoverFont(font);
        if (W::isValid() && !W::isLookBatched())
            updatePosition();
    }
    void setWindowRect(const CPosition& position) override
    {
        W::setWindowRect(position);
        currentPosition = position;
    }
    void attachControl(QObject* object, std::int32_t id, CStateList& state) override
    {
        W::setObject(object, id);
        IControl::attachControl(object, id, state);
    }
};

// The body of every kind's static createInstance: a new Widgets control for kind 0, a new Qt
// Quick control for kind 1, null for any other kind (callers test it). The caller owns it.
template <typename Interface, typename WidgetKind, typename QuickKind, typename... Args>
Interface* createControlInstance(std::int32_t kind, Args&&... args)
{
    if (kind == WindowKindWidgets)
        return new WidgetKind(std::forward<Args>(args)...);
    if (kind == WindowKindQuick)
        return new QuickKind(std::forward<Args>(args)...);
    return nullptr;
}

}  // namespace Poker::scl
