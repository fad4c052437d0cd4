#pragma once

// The poker table window of the benchmarks: the Widgets poker window made top-level over the
// shipped default skin (built into the tree's "content"), offscreen on the software back end, at
// a cash Hold'em table of blinds 10/20 that the data model knows, with a logged-in player.

#include <QCoreApplication>

#include <memory>
#include <string>

#include "bench/table/common/bench_common_window.h"
#include "config/core/value_text_converters.h"
#include "datamodel/client_data_model.h"
#include "datamodel/login_state.h"
#include "datamodel/tables_cache.h"
#include "gui/poker_dialogs_holder.h"
#include "gui/skins_manager.h"
#include "protocol/records/table_info.h"
#include "table/poker/table_dialog_impl.h"

namespace benchpoker
{

inline void loadDefaultSkin()
{
    initValueTextConverters();
    const std::string content = ZAD_BENCH_CLIENT_CONTENT "/";
    const auto path = [&](const char* folder) { return zad::base::CStringUtf8((content + folder).c_str()); };
    Poker::gui::CClientTableSkinsManager::instance().getOrCreate(nullptr).loadSkin(path("skins/table/base"));
    Poker::gui::CClientSkinsManager::instance().loadSkin(path("skins/client/base"));
    Poker::gui::CClientTableBackgroundSkinsManager::instance().getOrCreate(nullptr).loadSkin(
        path("skins/table_background/base"));
    Poker::gui::CClientFeltSkinsManager::instance().getOrCreate(nullptr).loadSkin(path("skins/felt/base"));
    Poker::gui::CClientCardsSkinsManager::instance().getOrCreate(nullptr).loadSkin(path("skins/cards/base"));
    Poker::gui::CClientCardBackSkinsManager::instance().getOrCreate(nullptr).loadSkin(
        path("skins/card_back/base"));
}

// The data model, the dialogs holder and a window W (a CWidgetTableDialog) of the table, shown.
template <typename W>
struct CBenchPokerTable
{
    CBenchPokerTable(const char* program, std::uint32_t tableId, std::uint32_t seats)
    {
        benchtable::ensureApplication(program);
        loadDefaultSkin();
        model.loginState().setLoggedIn(true);
        info.m_id = tableId;
        info.m_gameType = 'H';
        info.m_potType = 'U';
        info.m_seats = seats;
        info.m_blinds = {10, 20};
        info.m_name = "Bench";
        model.tables().setTablePermanent(info.m_id, info);
        window = std::make_unique<W>(&model, nullptr, info, &holder);
        window->setAutoDelete(false);
        window->createGameData(info, 0, false);
        window->createTopLevel(nullptr);
        QCoreApplication::processEvents();
    }
    ~CBenchPokerTable()
    {
        if (window->formWindow() != nullptr)
            window->formWindow()->destroyWindow();
    }
    CBenchPokerTable(const CBenchPokerTable&) = delete;
    CBenchPokerTable& operator=(const CBenchPokerTable&) = delete;

    Poker::cdm::CClientDataModel model{zad::base::CStringUtf8(), zad::base::CStringUtf8()};
    Poker::gui::CPokerDialogsHolder holder;
    Poker::CTableInfo info;
    std::unique_ptr<W> window;
};

}  // namespace benchpoker
