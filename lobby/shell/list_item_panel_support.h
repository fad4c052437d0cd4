#pragma once

#include <cstdint>

namespace Poker::cc
{
class CAppManager;
}

namespace Poker::gui
{
class CPokerDialogsHolder;
class IPokerDialog;
}  // namespace Poker::gui

namespace Poker::forms
{

// Holds the flag word of a list row panel's dialogs holder at 0 for its lifetime and sets it
// back to 1 when it ends, also while an exception passes. No holder: nothing.
class CHolderFlagHold
{
public:
    explicit CHolderFlagHold(Poker::gui::CPokerDialogsHolder* holder);
    ~CHolderFlagHold();
    CHolderFlagHold(const CHolderFlagHold&) = delete;
    CHolderFlagHold& operator=(const CHolderFlagHold&) = delete;

private:
    Poker::gui::CPokerDialogsHolder* m_holder;
};

// The application object the dialogs were given as their services, or null.
Poker::cc::CAppManager* rowPanelAppManager();

// The dialog that owns what a panel opens: the panel's root window when it is a dialog of the
// framework, else the application's main dialog (null without an application).
Poker::gui::IPokerDialog* rowPanelOwner(Poker::gui::IPokerDialog& panel);

}  // namespace Poker::forms
