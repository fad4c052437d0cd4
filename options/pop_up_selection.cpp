/*
 * Shows a button's pop-up selection over a window chosen from the button's own dialog, and hides
 * it again on request. Opening ties the button's checked state to whether a panel was made. Hiding
 * leaves the caller's pointer as it is; a later call that finds the panel gone clears it.
 */
#include "options/pop_up_selection.h"

#include "gui/poker_panel.h"
#include "scl/button.h"
#include "scl/window.h"

namespace Poker::forms
{

Poker::gui::IPokerPanel* openSelectionPanel(Poker::gui::IPokerDialog& buttonDialog, Poker::scl::IButton& button,
                                            const Poker::gui::IPokerDialog::PanelFactory& make)
{
    auto* own = dynamic_cast<Poker::scl::IWindow*>(&buttonDialog);
    Poker::scl::IWindow* parent = own != nullptr ? own->parentWindow(false) : nullptr;
    Poker::scl::IWindow* hostWindow = parent != nullptr && parent->isModal() ? parent
                                      : own != nullptr                      ? own->rootWindow(false)
                                                                            : nullptr;
    // The chosen window can host the panel only if it is a poker dialog too. Otherwise the
    // button's own dialog takes over, and hostWindow changes with it so that both name the same
    // object.
    auto* host = dynamic_cast<Poker::gui::IPokerDialog*>(hostWindow);
    if (host == nullptr)
    {
        host = &buttonDialog;
        hostWindow = own;
    }
    Poker::gui::IPokerPanel* selection = host->createPanel(hostWindow, make, true, false);
    button.setChecked(selection != nullptr);
    if (selection != nullptr)
        selection->showPanel();
    return selection;
}

bool hideOpenSelection(Poker::gui::IPokerPanel*& selection)
{
    // isAlive is asked before the pointer is used, so hidePanel is never called on a panel already
    // destroyed.
    if (selection == nullptr || !Poker::gui::IPokerPanel::isAlive(selection))
    {
        selection = nullptr;
        return false;
    }
    selection->hidePanel(0);
    return true;
}

}  // namespace Poker::forms
