/*
 * Stacks groups of windows from top to bottom and closes the space that hidden groups leave. A
 * layout pass measures the area the visible groups cover now, splits the height not needed by
 * fixed groups among the groups with stretch items, then walks the groups in order with a running
 * top and finally reports a shift to the callback. Two geometries are in play: the recorded
 * rectangle supplies the heights of fixed items, the live one tells where windows stand. Adding,
 * removing, showing or hiding a group moves nothing by itself; relayout has to be called
 * afterwards.
 */
#include "gui/v_layout.h"

#include <algorithm>
#include <cstdlib>

#include "gui/poker_panel.h"
#include "scl/control.h"
#include "scl/grid.h"
#include "scl/int_clamp.h"
#include "scl/window.h"

namespace Poker::gui
{

using Poker::scl::clampToInt;
using Poker::scl::CPosition;
using Poker::scl::IControl;
using Poker::scl::IWindow;

namespace
{

// Hidden items count too, so a group whose stretch item is hidden still takes a share of the
// height.
bool hasStretch(const CVLayoutItems& items)
{
    return std::any_of(items.begin(), items.end(), [](const CVLayoutItem& item) { return item.stretch; });
}

bool hasMovable(const CVLayoutItems& items)
{
    return std::any_of(items.begin(), items.end(), [](const CVLayoutItem& item) { return item.movable; });
}

// Covers the shown items as last recorded, by the item's constructor or refreshRects; with none
// shown it is a default rectangle.
CPosition recordedBounds(const CVLayoutItems& items)
{
    CPosition bounds;
    for (const CVLayoutItem& item : items)
    {
        if (item.isShown())
            bounds = bounds.united(item.rect);
    }
    return bounds;
}

// The same union over the live rectangles, so it changes while a layout pass moves windows.
CPosition currentBounds(const CVLayoutItems& items)
{
    CPosition bounds;
    for (const CVLayoutItem& item : items)
    {
        if (item.isShown())
            bounds = bounds.united(item.currentRect());
    }
    return bounds;
}

// The item's current rectangle at another top.
void moveTo(const CVLayoutItem& item, std::int64_t top)
{
    const CPosition current = item.currentRect();
    item.setCurrentRect(CPosition(current.left(), clampToInt(top), current.width, current.height));
}

// Runs `use` on the placement a control or an embedded panel keeps besides its window's
// geometry; false for a plain window.
template <typename F>
bool withPlacement(IWindow* window, F&& use)
{
    // Controls are tested first, so an object that is both a control and a panel uses its control
    // placement.
    if (auto* control = dynamic_cast<IControl*>(window))
    {
        use(*control);
        return true;
    }
    if (auto* panel = dynamic_cast<IPokerPanel*>(window))
    {
        use(*panel);
        return true;
    }
    return false;
}

}  // namespace

// The recorded rectangle is read through the window member, so the class must declare window
// before rect: members are initialised in declaration order, not in the order written here.
CVLayoutItem::CVLayoutItem(IWindow* w, bool s, bool m) : window(w), stretch(s), movable(m), rect(currentRect()) {}

// For a control or panel the placement is the authority, not the window's geometry. A null window
// gives a default rectangle.
CPosition CVLayoutItem::currentRect() const
{
    if (window == nullptr)
        return CPosition();
    CPosition rect;
    const bool placed = withPlacement(window, [&rect](const auto& owner) {
        const CPosition& at = owner.currentPosition;
        rect = CPosition(at.left(), at.top(), at.width, at.height);
    });
    return placed ? rect : window->windowRect();
}

// Window and placement are both written because currentRect reads the placement where there is
// one. The value also becomes the design position.
void CVLayoutItem::setCurrentRect(const CPosition& value) const
{
    if (window == nullptr)
        return;
    window->setWindowRect(value);
    withPlacement(window, [&value](auto& owner) {
        owner.currentPosition = value;
        owner.setDesignPosition(value);
    });
}

bool CVLayoutItem::isShown() const
{
    return window != nullptr && window->isValid() && !window->isHidden();
}

CVLayout::CVLayout(Callback callback) : m_callback(std::move(callback)) {}

// Ids count up and removal does not hand them back. Insertion can reallocate m_groups, so pointers
// got earlier from group or findGroup must not be kept across it.
std::int32_t CVLayout::insertAt(std::vector<CVLayoutGroup>::iterator at, const CVLayoutGroupSpec& spec)
{
    CVLayoutGroup added;
    added.id = m_nextId++;
    added.items = spec.items;
    added.visible = spec.visible;
    m_groups.insert(at, std::move(added));
    return m_nextId - 1;
}

std::int32_t CVLayout::addGroup(const CVLayoutGroupSpec& spec)
{
    return insertAt(m_groups.end(), spec);
}

// An unknown id puts the group at the front, not at the end.
std::int32_t CVLayout::insertGroupBefore(const CVLayoutGroupSpec& spec, std::int32_t id)
{
    auto at = std::find_if(m_groups.begin(), m_groups.end(), [id](const CVLayoutGroup& g) { return g.id == id; });
    return insertAt(at == m_groups.end() ? m_groups.begin() : at, spec);
}

std::int32_t CVLayout::insertGroupAtFront(const CVLayoutGroupSpec& spec)
{
    return insertAt(m_groups.begin(), spec);
}

void CVLayout::removeGroup(std::int32_t id)
{
    auto at = std::find_if(m_groups.begin(), m_groups.end(), [id](const CVLayoutGroup& g) { return g.id == id; });
    if (at != m_groups.end())
        m_groups.erase(at);
}

CVLayoutGroup* CVLayout::group(std::int32_t id)
{
    auto at = std::find_if(m_groups.begin(), m_groups.end(), [id](const CVLayoutGroup& g) { return g.id == id; });
    return at == m_groups.end() ? nullptr : &*at;
}

// Sum of the shifts that layout passes applied to the group: 30 down and then 10 up adds 20. An
// unknown id gives 0.
std::int64_t CVLayout::movedBy(std::int32_t id) const
{
    const auto at = std::find_if(m_groups.begin(), m_groups.end(), [id](const CVLayoutGroup& g) { return g.id == id; });
    return at == m_groups.end() ? 0 : at->moved;
}

CVLayoutItems* CVLayout::findGroup(std::int32_t id)
{
    CVLayoutGroup* found = group(id);
    return found != nullptr ? &found->items : nullptr;
}

CVLayoutItem* CVLayout::findItem(CVLayoutItems& items, const IWindow* window)
{
    auto at = std::find_if(items.begin(), items.end(), [window](const CVLayoutItem& i) { return i.window == window; });
    return at == items.end() ? nullptr : &*at;
}

// Matches by address, so the item must be an element of this very vector, as findItem returns it;
// a copy is not found and nothing is removed.
void CVLayout::removeItem(CVLayoutItems& items, const CVLayoutItem* item)
{
    auto at = std::find_if(items.begin(), items.end(), [item](const CVLayoutItem& i) { return &i == item; });
    if (at != items.end())
        items.erase(at);
}

// Grids are disabled as well as hidden, and showGroup undoes both.
void CVLayout::hideGroup(std::int32_t id)
{
    CVLayoutGroup* found = group(id);
    if (found == nullptr)
        return;
    for (const CVLayoutItem& item : found->items)
    {
        if (item.window == nullptr)
            continue;
        item.window->setVisible(false);
        if (dynamic_cast<Poker::scl::CGrid*>(item.window) != nullptr)
            item.window->setEnabled(false);
    }
    found->visible = false;
}

// Makes every window of the group visible, including one that was hidden on its own before. Grids
// are enabled before they appear.
void CVLayout::showGroup(std::int32_t id)
{
    CVLayoutGroup* found = group(id);
    if (found == nullptr)
        return;
    for (const CVLayoutItem& item : found->items)
    {
        if (item.window == nullptr)
            continue;
        if (dynamic_cast<Poker::scl::CGrid*>(item.window) != nullptr)
            item.window->setEnabled(true);
        item.window->setVisible(true);
    }
    found->visible = true;
}

// Makes the present geometry the reference. Needed after a fixed item's size changes from outside,
// since the layout takes its height from the record.
void CVLayout::refreshRects(CVLayoutItems& items)
{
    for (CVLayoutItem& item : items)
        item.rect = item.currentRect();
}

void CVLayout::refreshAllRects()
{
    for (CVLayoutGroup& g : m_groups)
        refreshRects(g.items);
}

void CVLayout::relayout()
{
    CPosition area;
    std::int64_t fixedHeight = 0;
    std::int64_t stretchable = 0;
    for (const CVLayoutGroup& g : m_groups)
    {
        if (!g.visible)
            continue;
        // The area is the union of what is visible now, so it must be measured before anything
        // moves.
        area = area.united(currentBounds(g.items));
        if (hasStretch(g.items))
            ++stretchable;
        else
            fixedHeight += recordedBounds(g.items).height;
    }
    // Example: an area 300 high with fixed groups of 60 and 40 leaves 200, which is 100 for each
    // of two stretch groups. Division drops the remainder, and the share is negative when the
    // fixed groups need more than the area.
    const std::int32_t share = stretchable > 0 ? clampToInt((area.height - fixedHeight) / stretchable) : 0;

    std::int64_t cursor = area.top();
    // Follows changes in the size of the shift, not the largest one: shifts of 0, -40, 40 report
    // -40, while 0, -40, 0 report 0.
    std::int32_t lastShift = 0;
    for (CVLayoutGroup& g : m_groups)
    {
        if (!g.visible)
            continue;
        std::int32_t shift = 0;
        if (hasStretch(g.items))
        {
            shift = layoutGroup(g, clampToInt(cursor), share);
        }
        else if (hasMovable(g.items))
        {
            // Example: with the cursor at 60 and the group at 100 the shift is -40. One movable
            // item is enough to move the whole group, hidden windows included, so its items keep
            // their distances.
            shift = clampToInt(cursor - currentBounds(g.items).top());
            if (shift != 0)
            {
                for (const CVLayoutItem& item : g.items)
                {
                    if (item.window != nullptr)
                        moveTo(item, std::int64_t{item.currentRect().top()} + shift);
                }
                g.moved += shift;
            }
        }
        // Measured after the group was laid out, so a stretched group counts with its new height.
        // A group with neither stretch nor movable items stays where it is but still advances the
        // cursor.
        cursor += currentBounds(g.items).height;
        // Of two shifts of the same size the first one is kept.
        if (std::llabs(std::int64_t{shift}) != std::llabs(std::int64_t{lastShift}))
            lastShift = shift;
    }
    // Called after each pass, even when nothing moved.
    if (m_callback)
        m_callback(*this, lastShift);
}

// Gives each stretch item an equal part of the share left by the fixed ones: a share of 200 with
// 50 fixed makes two stretch items 75 high each. Heights are added up, which assumes items one
// below another.
std::int32_t CVLayout::layoutGroup(CVLayoutGroup& g, std::int32_t top, std::int32_t share)
{
    if (!g.visible)
        return 0;
    std::int64_t stretchCount = 0;
    std::int64_t fixed = 0;
    for (const CVLayoutItem& item : g.items)
    {
        if (item.stretch)
            ++stretchCount;
        else if (item.isShown())
            fixed += item.rect.height;
    }
    // Rows that already fill the area leave a stretch item no height, never a negative one (that
    // would pull the items below it up over the rows above).
    const std::int32_t itemHeight =
        stretchCount > 0 ? clampToInt(std::max<std::int64_t>(share - fixed, 0) / stretchCount) : 0;

    const std::int32_t shift = clampToInt(std::int64_t{top} - currentBounds(g.items).top());
    g.moved += shift;
    // Height gained so far by the stretch items above, so items must be listed from top to bottom.
    // Example: with a shift of -40 and a stretch item grown from 100 to 140, an item at 180 below
    // it stays at 180.
    std::int64_t growth = 0;
    for (const CVLayoutItem& item : g.items)
    {
        const CPosition current = item.currentRect();
        const std::int64_t wanted = std::int64_t{current.top()} + shift + growth;
        if (item.stretch)
        {
            if (item.window != nullptr && (wanted != current.top() || current.height != itemHeight))
                item.setCurrentRect(CPosition(current.left(), clampToInt(wanted), current.width, itemHeight));
            // The height is read back after the change, so an item without a window adds nothing.
            growth += std::int64_t{item.currentRect().height} - current.height;
        }
        else if (item.movable && item.window != nullptr && wanted != current.top())
        {
            moveTo(item, wanted);
        }
    }
    return shift;
}

}  // namespace Poker::gui
