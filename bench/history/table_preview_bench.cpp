// The table preview's usual path: the lobby's selection moving between six-seat tables of one
// look, each a still picture of its lobby rows, so that the preview is re-pointed (refresh: the
// helper takes the table, the rows fill a fresh state, the drawing data is read and the scene
// redrawn). The preview on Qt Widgets over the shipped default skin (the tree's "content"),
// offscreen (release build); bar 5 ms per re-pointing.
// Counters: "us_per_op", "bar_us", "meets_bar" (1 or 0).
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench/history/history_bench_skin.h"
#include "bench/support/bar_counters.h"
#include "datamodel/client_data_model.h"
#include "datamodel/login_state.h"
#include "datamodel/notification.h"
#include "datamodel/notification_queue.h"
#include "datamodel/tables_cache.h"
#include "gui/poker_dialogs_holder.h"
#include "history/table_preview_dialog_impl.h"
#include "protocol/records/table_info.h"
#include "protocol/records/table_player_info.h"
#include "scl/window.h"

namespace
{

using zad::base::CStringUtf8;

constexpr std::uint32_t kFirstTable = 300;
constexpr std::uint32_t kTables = 2;
constexpr std::uint32_t kSeats = 6;

using historybench::ensureApplication;
using historybench::loadDefaultSkin;

// Two tables of one look, each with four players in its lobby rows.
struct Preview
{
    Preview()
    {
        ensureApplication();
        loadDefaultSkin();
        model.loginState().setLoggedIn(true);
        for (std::uint32_t t = 0; t < kTables; ++t)
        {
            Poker::CTableInfo info;
            info.m_id = kFirstTable + t;
            info.m_gameType = 'H';
            info.m_potType = 'U';
            info.m_seats = kSeats;
            info.m_blinds = {10, 20};
            info.m_name = "Bench";
            model.tables().setTablePermanent(info.m_id, info);
            std::vector<Poker::CTablePlayerInfo> rows;
            for (std::uint32_t seat = t; seat < kSeats; seat += 1 + (seat % 2))
            {
                Poker::CTablePlayerInfo row;
                row.m_playerId = 900 + 10 * t + seat;
                row.m_playerNick = CStringUtf8(("player" + std::to_string(seat)).c_str());
                row.m_cash = 5000;
                row.m_seatIdx = seat;
                rows.push_back(row);
            }
            model.tables().setSeatedPlayers(info.m_id, rows);
            tables.push_back(model.tables().getTableInfo(info.m_id));
        }
        preview = std::make_unique<Poker::forms::CWidgetTablePreviewDialog>(&model, nullptr, tables[0], &holder);
        preview->createGameData(tables[0], 0, false);
        preview->setAnimation(false);
        preview->setSound(false);
        preview->createTopLevel(nullptr);
        QCoreApplication::processEvents();
    }
    ~Preview()
    {
        if (preview->formWindow() != nullptr)
            preview->formWindow()->destroyWindow();
    }
    Preview(const Preview&) = delete;
    Preview& operator=(const Preview&) = delete;

    // The seat notifications the still pictures queue, dropped as the pump would deliver them.
    void drain()
    {
        while (model.notifications().take() != nullptr)
        {
        }
    }

    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    Poker::gui::CPokerDialogsHolder holder;
    std::vector<Poker::CTableInfo> tables;
    std::unique_ptr<Poker::forms::CWidgetTablePreviewDialog> preview;
};

void BM_RepointASixSeatPreviewAtAnotherTableOfItsLook(benchmark::State& state)
{
    Preview bench;
    std::size_t next = 1;
    if (!bench.preview->refresh(bench.tables[next]))
    {
        state.SkipWithError("the preview refused a table of its look");
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
    {
        next = (next + 1) % bench.tables.size();
        benchmark::DoNotOptimize(bench.preview->refresh(bench.tables[next]));
        bench.drain();
    }
    zad::bench::reportBarUs(state, start, 5000.0);
}
BENCHMARK(BM_RepointASixSeatPreviewAtAnotherTableOfItsLook)->Unit(benchmark::kMicrosecond);

}  // namespace
