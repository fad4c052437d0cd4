#pragma once

// The program's helper as far as poker tables go, for the tests that open tables through the
// application object: the poker window of the factory for every game but rummy, under the entry
// of the application's opening record, set up by building its form.

#include <cstdint>
#include <vector>

#include "app/app_manager_helper.h"
#include "app/core_app_manager.h"
#include "app/manager/table_window.h"
#include "gui/poker_dialog.h"
#include "scl/form.h"
#include "table/poker/table_dialog.h"
#include "table/window/table_dialog_base.h"
#include "tests/app/idle_app_manager_helper.h"

namespace pokertabletest
{

class PokerWindowHelper : public zad::test::IdleAppManagerHelper
{
public:
    Poker::gui::IPokerDialog* openTable(Poker::cdm::CClientDataModel* model, Poker::cc::CNotificationPumpBase* pump,
                                        const Poker::CTableInfo& table, const void* extra,
                                        Poker::gui::CPokerDialogsHolder* holder) override
    {
        if (table.m_gameType == 'A' || table.m_gameType == 'V' || table.m_gameType == 'W')
            return nullptr;
        const auto* opening = static_cast<const Poker::cc::CTableOpenExtra*>(extra);
        entries.push_back(opening != nullptr ? opening->entryIndex : 999u);
        Poker::forms::ITableDialog* window = Poker::forms::ITableDialog::createInstance(
            model, pump, table, opening != nullptr ? opening->entryIndex : 0, holder);
        dynamic_cast<Poker::gui::ITableDialogBase*>(window)->setAppManager(app);
        dynamic_cast<Poker::scl::IForm*>(window)->createTopLevel(nullptr);
        windows.push_back(window);
        dialogs.push_back(dynamic_cast<Poker::gui::IPokerDialog*>(window));
        return dialogs.back();
    }
    // Closes the windows still alive without the leave question of a seated player (-1: closed
    // quietly); a window closed before is only looked up by its dialog, never touched.
    void closeLiveWindows()
    {
        for (std::size_t i = 0; i < windows.size(); ++i)
        {
            if (Poker::gui::IPokerDialog::isAlive(dialogs[i]))
                dynamic_cast<Poker::cc::ITableWindow*>(windows[i])->closeTableWindow(-1);
        }
    }
    Poker::cc::CCoreAppManager* app = nullptr;
    std::vector<Poker::forms::ITableDialog*> windows;
    // The windows as dialogs, taken while they lived.
    std::vector<Poker::gui::IPokerDialog*> dialogs;
    std::vector<std::uint32_t> entries;
};

}  // namespace pokertabletest
