/*
 * Gives list row panels a scoped hold on their dialogs holder's flag word and a look-up of the
 * dialog that is to own what a panel opens, which falls back on the application object's main
 * dialog.
 */
#include "lobby/shell/list_item_panel_support.h"

#include "app/manager/app_manager.h"
#include "gui/poker_dialog.h"
#include "gui/poker_dialogs_holder.h"
#include "scl/window.h"

namespace Poker::forms
{

CHolderFlagHold::CHolderFlagHold(Poker::gui::CPokerDialogsHolder* holder) : m_holder(holder)
{
    if (m_holder != nullptr)
        m_holder->setFlagWord(0);
}

CHolderFlagHold::~CHolderFlagHold()
{
    // Writes a fixed 1, not the value found at construction, so with two nested holds on one
    // holder the word is 1 as soon as the inner one ends.
    if (m_holder != nullptr)
        m_holder->setFlagWord(1);
}

Poker::cc::CAppManager* rowPanelAppManager()
{
    return dynamic_cast<Poker::cc::CAppManager*>(Poker::gui::IPokerDialog::appServices());
}

Poker::gui::IPokerDialog* rowPanelOwner(Poker::gui::IPokerDialog& panel)
{
    if (auto* window = dynamic_cast<Poker::scl::IWindow*>(&panel))
    {
        if (auto* root = dynamic_cast<Poker::gui::IPokerDialog*>(window->rootWindow(false)))
            return root;
    }
    Poker::cc::CAppManager* app = rowPanelAppManager();
    return app != nullptr ? app->mainDialog() : nullptr;
}

}  // namespace Poker::forms
