#pragma once

// The poker window of a back end for every table the application object opens at the table-move
// room (tests/table/common/tournament_move_room_fixture.h), over every table skin of the tests.

#include <cstdint>
#include <memory>

#include "datamodel/client_data_model.h"
#include "gui/poker_dialogs_holder.h"
#include "protocol/records/table_info.h"
#include "tests/table/poker/poker_table_test_skins.h"

namespace Poker::cc
{
class CNotificationPumpBase;
}

namespace pokertabletest
{

template <typename End>
struct PokerWindowMaker
{
    using Window = typename End::Window;
    static std::unique_ptr<Window> make(Poker::cdm::CClientDataModel* model, Poker::cc::CNotificationPumpBase* pump,
                                        const Poker::CTableInfo& table, std::uint32_t entry,
                                        Poker::gui::CPokerDialogsHolder* holder)
    {
        auto window = std::make_unique<Window>(model, pump, table, holder);
        window->setAutoDelete(false);
        window->createGameData(table, entry, false);
        return window;
    }
    static void loadSkins() { loadAllTableSkins(); }
};

}  // namespace pokertabletest
