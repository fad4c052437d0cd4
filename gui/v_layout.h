#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "scl/position.h"

namespace Poker::scl
{
class IWindow;
}

namespace Poker::gui
{

// One control, panel or window of a group: whether the layout sets its height (stretch) and
// whether it follows the stretchable items above it (movable), with its recorded rectangle. The
// window is not owned and may be null or gone; such an item never counts as shown.
struct CVLayoutItem
{
    // The rectangle is recorded from the window's current one.
    CVLayoutItem(Poker::scl::IWindow* window, bool stretch, bool movable);

    // A control's or embedded panel's current position, else the window's geometry; null without
    // a window.
    Poker::scl::CPosition currentRect() const;
    // The window's geometry and, for a control or panel, its current and design positions, so
    // that later skin re-layouts start from the new place.
    void setCurrentRect(const Poker::scl::CPosition& rect) const;
    // Set, still valid and not hidden.
    bool isShown() const;

    Poker::scl::IWindow* window = nullptr;
    bool stretch = false;
    bool movable = false;
    Poker::scl::CPosition rect;
};

using CVLayoutItems = std::vector<CVLayoutItem>;

// What a caller builds before adding a group.
struct CVLayoutGroupSpec
{
    CVLayoutItems items;
    bool visible = true;
    // How far the layouts moved the group down since it was registered (negative: up).
    std::int64_t moved = 0;
};

struct CVLayoutGroup
{
    std::int32_t id = 0;
    CVLayoutItems items;
    bool visible = true;
    // How far the layouts moved the group down since it was registered (negative: up).
    std::int64_t moved = 0;
};

// Groups of controls stacked from the top of one area of a window (the main lobby's side
// panels): fixed groups keep their height, stretchable ones share what the fixed ones leave,
// and inside a stretchable group the stretch items share the group's part while the movable
// items below them follow. The owner records the rectangles after a size change
// (refreshAllRects), hides or shows groups and lays out again; after each layout the callback
// gets the last group's vertical shift. GUI thread only.
class CVLayout
{
public:
    using Callback = std::function<void(CVLayout& layout, std::int32_t shift)>;

    explicit CVLayout(Callback callback);

    // IDs count from 1 and are never given twice.
    std::int32_t addGroup(const CVLayoutGroupSpec& spec);
    // Before the group of that ID, or first when no group has it.
    std::int32_t insertGroupBefore(const CVLayoutGroupSpec& spec, std::int32_t id);
    std::int32_t insertGroupAtFront(const CVLayoutGroupSpec& spec);
    void removeGroup(std::int32_t id);
    // Removes every group; IDs go on counting from where they were.
    void clear() { m_groups.clear(); }
    // Null for an unknown ID.
    CVLayoutItems* findGroup(std::int32_t id);
    static CVLayoutItem* findItem(CVLayoutItems& items, const Poker::scl::IWindow* window);
    static void removeItem(CVLayoutItems& items, const CVLayoutItem* item);
    static bool isEmpty(const CVLayoutItems& items) { return items.empty(); }

    // Hide the windows (grids are disabled too) or show them (grids enabled first) and mark the
    // group; no layout runs. An unknown ID changes nothing.
    void hideGroup(std::int32_t id);
    void showGroup(std::int32_t id);

    static void refreshRects(CVLayoutItems& items);
    void refreshAllRects();

    // Shares the area of the visible groups between them and tells the callback.
    void relayout();
    // Lays one group out from `top` with `share` for its stretch items; its vertical shift.
    std::int32_t layoutGroup(CVLayoutGroup& group, std::int32_t top, std::int32_t share);

    const std::vector<CVLayoutGroup>& groups() const noexcept { return m_groups; }
    // How far the layouts moved the group since it was registered; 0 for an unknown ID. A control
    // the skin placed with the group's own joins it moved as far.
    std::int64_t movedBy(std::int32_t id) const;

private:
    std::int32_t insertAt(std::vector<CVLayoutGroup>::iterator at, const CVLayoutGroupSpec& spec);
    CVLayoutGroup* group(std::int32_t id);

    std::vector<CVLayoutGroup> m_groups;
    std::int32_t m_nextId = 1;
    Callback m_callback;
};

}  // namespace Poker::gui
