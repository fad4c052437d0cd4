#pragma once

#include "gui/poker_dialog.h"

namespace Poker::scl
{
class IButton;
}

namespace Poker::forms
{

// What the lobby's language and info buttons share for the pop-up selection each opens beside
// itself (language_button_panel.h, info_panels.h). GUI thread.

// Opens the selection that `make` makes over the window the button's panel stands in (its modal
// parent when it has one, else its top-level window, else the panel itself) and shows it; the
// button stays checked while it is open. Null, and the button unchecked, when none could be made.
Poker::gui::IPokerPanel* openSelectionPanel(Poker::gui::IPokerDialog& buttonDialog, Poker::scl::IButton& button,
                                            const Poker::gui::IPokerDialog::PanelFactory& make);

// Hides an open selection (true); one already gone is forgotten (false).
bool hideOpenSelection(Poker::gui::IPokerPanel*& selection);

}  // namespace Poker::forms
