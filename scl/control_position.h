#pragma once

#include <cstdint>

#include <QMainWindow>
#include <QWidget>

#include "scl/int_clamp.h"
#include "scl/position.h"
#include "scl/resize_policy.h"
#include "scl/size.h"
#include "scl/window.h"

namespace Poker::scl
{

// The placement every skin element carries (a control, a panel, a drawn text): the position it
// has now, the position as designed for the form's design size, and the "resize" and
// "resize-alt" rules. `T` is the owner type; each owner gets an instance of its own.
//
// A width or height the skin did not give is taken from the element's content (`contentSize`)
// when the element is positioned; the design position then takes it over too, unless the
// element is scaled with its form (the owner says so through `isScaledWithForm`).
template <typename T>
class CControlPosition
{
public:
    CControlPosition() = default;
    CControlPosition(const CControlPosition&) = default;
    CControlPosition& operator=(const CControlPosition&) = default;
    virtual ~CControlPosition() = default;

    // Both positions, then updatePosition.
    virtual void setPosition(const CPosition& position)
    {
        currentPosition = position;
        designPosition = position;
        updatePosition();
    }
    virtual void setDesignPosition(const CPosition& position) { designPosition = position; }
    // Both rules.
    virtual void setResizePolicy(const CResizePolicy& policy)
    {
        resizePolicy = policy;
        altResizePolicy = policy;
    }
    virtual void setAltResizePolicy(const CResizePolicy& policy) { altResizePolicy = policy; }
    // Completes a missing width or height from the content; owners that are windows then place
    // their window.
    virtual void updatePosition() { takeContentSize(); }
    // Moves the element down by the height of the visible menu bar of a main window; any other
    // form changes nothing.
    virtual void adjustBelowMenuBar(IWindow* form)
    {
        if (form == nullptr)
            return;
        auto* mainWindow = qobject_cast<QMainWindow*>(form->object());
        if (mainWindow == nullptr)
            return;
        const QWidget* menu = mainWindow->menuWidget();
        if (menu == nullptr || menu->isHidden())
            return;
        CPosition moved = currentPosition;
        moved.y = clampToInt(std::int64_t{moved.y} + menu->height());
        setPosition(moved);
    }
    // The size the content needs; false when the element has none.
    virtual bool contentSize(CSize& size)
    {
        (void)size;
        return false;
    }
    // Called after the content size was taken over.
    virtual void fitToParent() {}

    CPosition currentPosition;
    CPosition designPosition;
    CResizePolicy resizePolicy;
    CResizePolicy altResizePolicy;

protected:
    // True while the element is scaled with its form: a content size then stays out of the
    // design position.
    virtual bool isScaledWithForm() const { return false; }

    // The first step of every updatePosition; true when a content size was taken over.
    bool takeContentSize()
    {
        if (currentPosition.widthGiven && currentPosition.heightGiven)
            return false;
        CSize size(0, 0);
        if (!contentSize(size))
            return false;
        if (!currentPosition.widthGiven)
            currentPosition.width = size.width;
        if (!currentPosition.heightGiven)
            currentPosition.height = size.height;
        fitToParent();
        if (!isScaledWithForm())
        {
            designPosition.width = currentPosition.width;
            designPosition.height = currentPosition.height;
        }
        return true;
    }
};

}  // namespace Poker::scl
