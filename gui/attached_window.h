#pragma once

namespace Poker::gui
{

// A window that belongs to another top-level window and sits against its edge (a table's mini
// games window): the owner shows it through showAttached and tells it after each of its own
// moves and size changes, `resizeStep` after an applied new rectangle. GUI thread only.
class IAttachedWindow
{
public:
    virtual ~IAttachedWindow() = default;
    virtual void showAttached() = 0;
    virtual void followTable(bool resizeStep) = 0;
};

}  // namespace Poker::gui
