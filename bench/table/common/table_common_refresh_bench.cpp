// The common refresh that follows every drawn game-state step of a table window
// (onGameStateChanged): a ten-seat hand in which the client is seated and nothing changed since the
// last step: the seat rotation is kept, the anti-bot watch compares its clock, the selection is
// checked against the client's cards and the rabbit-hunting button is tested against the table's
// newest state from the data model. Bar: under 1 ms (well under one 60 Hz frame), in a release
// build. The window is a Widgets common window made top-level over a one-node skin with the
// rabbit-hunting button, without a scene.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <memory>

#include "bench/table/common/bench_common_window.h"
#include "datamodel/client_data_model.h"
#include "datamodel/games_cache.h"
#include "datamodel/login_state.h"
#include "datamodel/tables_cache.h"
#include "gui/poker_dialogs_holder.h"
#include "protocol/gamestate/base_seat.h"
#include "protocol/gamestate/client_game_state.h"
#include "protocol/records/table_info.h"
#include "scl/button.h"
#include "table/gamedata/game_data_helper.h"
#include "table/graphics/table_graphics_data.h"

namespace
{

using zad::base::CStringUtf8;

constexpr std::uint32_t kTable = 133;
constexpr std::uint32_t kSeats = 10;
constexpr std::uint32_t kClient = 3;
constexpr std::uint32_t kGame = 9001;

// The bench window with drawing data and the rabbit-hunting button bound to the bench skin.
class BenchWindow : public benchtable::CBenchCommonWindow
{
public:
    using CBenchCommonWindow::CBenchCommonWindow;
    std::unique_ptr<Poker::gui::CTableGraphicsDataBase> createGraphicsData() override
    {
        return std::make_unique<Poker::gui::CTableGraphicsData>(
            dynamic_cast<Poker::gui::CGameDataHelper*>(gameData()), false);
    }

    void build()
    {
        setGraphicsData(createGraphicsData());
        Poker::scl::IButton* button = m_btnRabbitHunting.get();
        getResLoader().setupButton(static_cast<Poker::scl::IWindow*>(this), 11764,
                                   getSkinNodeName() + "/btn-rabbit-hunting", 0, CStringUtf8(),
                                   button, CStringUtf8(), 1);
    }
    bool buttonShown() const
    {
        Poker::scl::IWindow* button = windowOf(m_btnRabbitHunting.get());
        return button != nullptr && button->isValid() && !button->isHidden();
    }
};

// A hand of ten seats in the rabbit-hunting break, the client holding two cards.
Poker::CClientGameState handState()
{
    Poker::CClientGameState state(kSeats);
    state.gameType = 'H';
    state.tableState = 1;
    state.tableId = kTable;
    state.gameId = kGame;
    state.clientIdx = kClient;
    state.activeIdx = 6;
    state.tablePauseType = 'r';
    for (std::uint32_t seat = 0; seat < kSeats; ++seat)
    {
        Poker::CClientSeat& s = state.seats[seat];
        s.id = 100 + seat;
        s.nk = CStringUtf8("player");
        s.cash = 2000;
        s.flags = Poker::CBaseSeat::kInHand;
        s.cards.assign({-1, -1});
    }
    state.seats[kClient].cards.assign({12, 40});
    state.seats[kClient].flags2 = 0x10;
    return state;
}

struct Table
{
    Table()
    {
        benchtable::ensureApplication("bench_table_common_refresh");
        benchtable::loadBenchSkin(
            folder, "<btn-rabbit-hunting><pos x=\"700\" y=\"500\" w=\"80\" h=\"20\"/></btn-rabbit-hunting>");
        model.loginState().setLoggedIn(true);
        Poker::CTableInfo info;
        info.m_id = kTable;
        info.m_gameType = 'H';
        info.m_seats = kSeats;
        info.m_blinds = {5, 10};
        info.m_name = "Bench";
        model.tables().setTablePermanent(info.m_id, info);
        const Poker::CClientGameState state = handState();
        model.tables().addGame(kTable, kGame, 0);
        model.games().addGameState({}, state);
        window = std::make_unique<BenchWindow>(&model, info, &holder);
        window->createTopLevel(nullptr);
        QCoreApplication::processEvents();
        window->build();
        window->gameData()->setGameState(std::make_shared<Poker::CClientGameState>(state));
        window->graphicsData()->selectCard(12);
        // The first state starts the watch and settles the rotation and the button.
        window->onGameStateChanged(false, false);
    }
    ~Table()
    {
        if (window->formWindow() != nullptr)
            window->formWindow()->destroyWindow();
    }

    QTemporaryDir folder;
    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    Poker::gui::CPokerDialogsHolder holder;
    std::unique_ptr<BenchWindow> window;
};

void BM_GameStateUnchangedTenSeats(benchmark::State& state)
{
    Table table;
    if (!table.window->isValid() || !table.window->buttonShown())
    {
        state.SkipWithError("the window or its rabbit-hunting button was not built");
        return;
    }
    for (auto _ : state)
        table.window->onGameStateChanged(false, false);
    state.counters["selected"] = static_cast<double>(table.window->graphicsData()->selectedCardsCount());
}
BENCHMARK(BM_GameStateUnchangedTenSeats)->Unit(benchmark::kMicrosecond);

}  // namespace
