#include "gui/guarded_init_dialog.h"

#include "base/logging/call_guarded.h"
#include "gui/poker_dialog.h"

namespace Poker::gui
{

void guardedInitDialog(IPokerDialog& dialog, const std::function<void()>& frameworkInit)
{
    // The dialog's own reporting start-up shows the box and closes; anything that still escapes
    // it (an exception that is not a std::exception) is logged here.
    zad::base::callGuarded("guardedInitDialog", [&] { dialog.initDialogReportingErrors(frameworkInit); });
}

}  // namespace Poker::gui
