/*
 * Builds the two callbacks that open the layout dialogs. Each creates its dialog on the stack,
 * runs it modally over the owner and returns once it has closed, so no dialog outlives its call.
 * The layouts are asked for again at every opening of the management dialog instead of being kept
 * between calls.
 */
#include "options/tables_layout_dialogs.h"

#include <utility>

#include "app/manager/app_manager.h"
#include "app/table_layout_edits.h"
#include "gui/poker_dialog.h"
#include "gui/poker_dialogs_holder.h"
#include "options/tables_layout_management_dialog.h"
#include "options/tables_layout_name_dialog.h"
#include "scl/form.h"
#include "table/panels/layout_menu/table_layout_menu_container.h"

namespace Poker::forms
{

using zad::base::CStringUtf8;

namespace
{

// The window's own holder when it is one, else the holder it is registered with.
Poker::gui::CPokerDialogsHolder* holderOf(Poker::gui::IPokerDialog& owner)
{
    if (auto* holder = dynamic_cast<Poker::gui::CPokerDialogsHolder*>(&owner))
        return holder;
    return owner.holder();
}

}  // namespace

CTablesLayoutDialogs makeTablesLayoutDialogs(std::function<Poker::cc::CTableLayouts*()> layouts,
                                             const CStringUtf8& settingsPath)
{
    CTablesLayoutDialogs dialogs;
    dialogs.askLayoutName = [](Poker::gui::IPokerDialog& owner, CStringUtf8& name) -> std::int32_t {
        CTablesLayoutNameDialog dialog(owner.sink().dataModel(), owner.sink().pump(), holderOf(owner), false);
        const std::int32_t result = dialog.runModal(dynamic_cast<Poker::scl::IForm*>(&owner), true);
        // On any other result the caller's name stays untouched, and the returned code alone tells
        // what happened.
        if (result == 1)
            name = dialog.layoutName();
        return result;
    };
    // The function and the path are captured by value, so the callback stays usable after this
    // function has returned.
    dialogs.manageLayouts = [layouts = std::move(layouts), settingsPath](Poker::gui::IPokerDialog& owner) {
        Poker::cc::CTableLayouts* stored = layouts ? layouts() : nullptr;
        if (stored == nullptr)
            return;
        // Declared before the dialog that works on it, so it is destroyed after the dialog.
        Poker::cc::CTableLayoutEdits edits(*stored, settingsPath);
        CTablesLayoutManagementDialog dialog(owner.sink().dataModel(), owner.sink().pump(), holderOf(owner), edits);
        dialog.runModal(dynamic_cast<Poker::scl::IForm*>(&owner), true);
    };
    return dialogs;
}

CTablesLayoutDialogs applicationTablesLayoutDialogs()
{
    return makeTablesLayoutDialogs([]() -> Poker::cc::CTableLayouts* {
        // Services that are absent or of another type give null, and manageLayouts then opens
        // nothing.
        auto* app = dynamic_cast<Poker::cc::CAppManager*>(Poker::gui::IPokerDialog::appServices());
        return app != nullptr ? &app->tableLayouts() : nullptr;
    });
}

}  // namespace Poker::forms
