#pragma once

#include <cstdint>

#include "base/string_utf8.h"

namespace Poker::gui
{
class CGameOptionsHolder;
class CPokerDialogsHolder;
}  // namespace Poker::gui

namespace Poker::forms
{

// What the seat buy-in dialog asks of the table window that opens it: the holder it registers
// with (the window learns of the close there and reads the dialog's results), the window's own
// options (quick seating, auto rebuy), the application's options (apply to all tables) and the
// cashier. The table window implements it; it outlives the dialog. GUI thread.
class ISeatCashHost
{
public:
    virtual ~ISeatCashHost() = default;

    virtual Poker::gui::CPokerDialogsHolder* seatDialogsHolder() = 0;
    virtual Poker::gui::CGameOptionsHolder& tableOptions() = 0;
    virtual Poker::gui::CGameOptionsHolder& applicationOptions() = 0;
    // The single cashier web dialog on a page (2: deposit) with a parameter, brought to the front.
    virtual void openCashierHTMLDialog(std::int32_t page, const zad::base::CStringUtf8& parameter) = 0;
};

}  // namespace Poker::forms
