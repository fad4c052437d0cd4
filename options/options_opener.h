#pragma once

#include <cstdint>

#include "lobby/dialogs/lobby_dialog_windows.h"
#include "lobby/lobby_panel_factories.h"

namespace Poker::forms
{

// The lobby's and the lobby chat's way to the options dialog: a page button's id opens the dialog
// at that page (0 and 10001 the table settings, 10007 the table themes) and brings it to the
// front. GUI thread.
class COptionsDialogOpener : public IOptionsDialogOpener
{
public:
    void showOptionsDialog(std::int32_t pageButtonId) override;
};

// The lobby's hot keys, bet slider, quick seating and table skins commands: each shows the
// options dialog at its page (the dialog is modeless, so the two modal makers answer no form of
// their own).
void addOptionsDialogMakers(CLobbyPanelFactories& factories);

// The dialog of the process closed and deleted, at once (the program's end).
void destroyOptionsDialog();

}  // namespace Poker::forms
