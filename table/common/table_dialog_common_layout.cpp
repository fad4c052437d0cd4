// The action buttons' row compaction of the table window's common logic.

#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

#include "gui/action_button.h"
#include "scl/button.h"
#include "scl/control.h"
#include "scl/int_clamp.h"
#include "scl/position.h"
#include "scl/window.h"
#include "table/common/table_dialog_common.h"

namespace Poker::forms
{

namespace
{

// Puts the action buttons at their skin places, then closes the gaps that hidden ones leave.
// Buttons are grouped by row and left edge; in each row, a wholly hidden group makes the groups on
// one side of it slide over its place. Alignment 0 walks left to right and pulls later groups
// left, alignment 2 walks right to left and pushes earlier groups right.
struct CPlacedButton
{
    Poker::scl::IControl* control;
    Poker::scl::IWindow* window;
};

// The buttons sharing one skin row (key: the vertical centre) and one left edge.
using ButtonGroup = std::vector<CPlacedButton>;
using ButtonRow = std::map<std::int32_t, ButtonGroup>;

bool allHidden(const ButtonGroup& group)
{
    return std::all_of(group.begin(), group.end(), [](const CPlacedButton& b) { return b.window->isHidden(); });
}

// Starts from currentPosition, not designPosition, so the shifts of several hidden groups can add
// up. The sum is made in 64 bits and clamped before it is stored.
void shiftGroup(ButtonGroup& group, std::int64_t dx)
{
    for (CPlacedButton& button : group)
    {
        Poker::scl::CPosition moved = button.control->currentPosition;
        moved.x = Poker::scl::clampToInt(std::int64_t{moved.x} + dx);
        button.window->setWindowRect(moved);
    }
}

}  // namespace

void ITableDialogCommon::layoutActionButtons()
{
    // Other alignments leave before the reset below, so their buttons are not touched.
    if (m_actionButtonAlignment != 0 && m_actionButtonAlignment != 2)
        return;
    std::map<std::int32_t, ButtonRow> rows;
    for (const std::unique_ptr<Poker::gui::IActionButton>& action : m_actionButtons)
    {
        auto* button = dynamic_cast<Poker::scl::IButton*>(action.get());
        if (button == nullptr)
            continue;
        Poker::scl::IControl* control = button->buttonControl();
        Poker::scl::IWindow* window = button->buttonWindow();
        if (control == nullptr || window == nullptr || !window->isValid())
            continue;
        const Poker::scl::CPosition skin = control->designPosition;
        window->setWindowRect(skin);
        // A button without an action is back at its skin place but joins no row, so it neither
        // moves nor counts as a gap.
        if (action->currentAction() == 0)
            continue;
        rows[skin.centerY()][std::max(skin.left(), 0)].push_back({control, window});
    }
    for (auto& [rowKey, row] : rows)
    {
        (void)rowKey;
        if (m_actionButtonAlignment == 0)
        {
            for (auto gap = row.begin(); gap != row.end(); ++gap)
            {
                auto next = std::next(gap);
                if (next == row.end() || !allHidden(gap->second))
                    continue;
                // With left edges 0, 100 and 250 and the first group hidden, the distance is 100
                // and the others land at 0 and 150.
                const std::int64_t distance = std::int64_t{next->first} - gap->first;
                for (auto later = next; later != row.end(); ++later) shiftGroup(later->second, -distance);
            }
        }
        else
        {
            for (auto gap = row.rbegin(); gap != row.rend(); ++gap)
            {
                auto before = std::next(gap);
                if (before == row.rend() || !allHidden(gap->second))
                    continue;
                // With the same edges and the group at 250 hidden, the distance is 150: 100 moves
                // to 250 and 0 to 150.
                const std::int64_t distance = std::int64_t{gap->first} - before->first;
                for (auto earlier = before; earlier != row.rend(); ++earlier) shiftGroup(earlier->second, distance);
            }
        }
    }
}

}  // namespace Poker::forms
