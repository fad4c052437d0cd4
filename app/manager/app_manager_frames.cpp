/*
 * Gives each open table window the frame color that tells the player where to act. It first reads
 * the active table and the queue of tables needing action, then goes over the open table dialogs
 * and sets one color on each. Tables are matched by id, not by dialog pointer.
 */
#include <algorithm>
#include <cstdint>
#include <vector>

#include "app/manager/app_manager.h"
#include "app/manager/table_window.h"
#include "app/manager/table_window_of.h"
#include "app/manager/tables_state.h"
#include "app/table_hot_keys.h"
#include "gui/poker_dialog.h"

namespace Poker::cc
{

using Poker::gui::IPokerDialog;

void CAppManager::updateTableFrames()
{
    const Poker::gui::CTableHotKeys& hotKeys = tableHotKeys();

    // Dialogs in the queue may have closed since they asked for action: they count for nothing.
    auto tableOf = [](IPokerDialog* dialog, std::uint32_t& tableId) {
        ITableWindow* window = tableWindowOf(dialog);
        if (window == nullptr)
            return false;
        tableId = window->windowTableId();
        return true;
    };
    std::uint32_t activeId = 0;
    const bool hasActive = tableOf(activeTable(), activeId);

    bool hasNext = false;
    std::uint32_t nextId = 0;
    std::vector<std::uint32_t> waiting;
    for (const auto& entry : tablesNeedingAction())
    {
        std::uint32_t tableId = 0;
        if (!tableOf(entry.first, tableId))
            continue;
        waiting.push_back(tableId);
        // The next table is the first in the queue that is not the active one. With 7, 4, 9
        // waiting and 7 active, 4 is next, 9 gets the insistent color and 7 the active one.
        if (!hasNext && !(hasActive && tableId == activeId))
        {
            hasNext = true;
            nextId = tableId;
        }
    }

    std::vector<IPokerDialog*> dialogs;
    findPokerDialogs(dialogs, TableDialogFilter{});
    for (IPokerDialog* dialog : dialogs)
    {
        ITableWindow* window = tableWindowOf(dialog);
        if (window == nullptr)
            continue;
        const std::uint32_t tableId = window->windowTableId();
        // Stays 0 for a table that is not concerned, and for every table when colored frames are
        // off, which replaces a color set earlier.
        std::uint32_t color = 0;
        if (hotKeys.m_useColoredFrames)
        {
            if (hasActive && tableId == activeId)
                color = hotKeys.m_activeFrameColor;
            else if (hasNext && tableId == nextId)
                color = hotKeys.m_nextFrameColor;
            else if (std::find(waiting.begin(), waiting.end(), tableId) != waiting.end())
                color = hotKeys.m_insistentFrameColor;
        }
        window->setFrameColor(color);
    }
}

}  // namespace Poker::cc
