#pragma once

#include "app/manager/table_window.h"
#include "gui/poker_dialog.h"

namespace Poker::cc
{

// The table window of a registered dialog that is still alive, or null.
inline ITableWindow* tableWindowOf(Poker::gui::IPokerDialog* dialog)
{
    return dialog != nullptr && Poker::gui::IPokerDialog::isAlive(dialog) ? dynamic_cast<ITableWindow*>(dialog)
                                                                          : nullptr;
}

}  // namespace Poker::cc
