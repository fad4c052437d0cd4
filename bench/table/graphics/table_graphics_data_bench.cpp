// Every game-state step brings the chip stacks of the drawing data in line with the drawn state
// and sets the per-seat texts. A ten-seat table where nothing changed: no stack is rebuilt and
// nothing is allocated (bar: a few microseconds). A ten-seat table where every bet changed: ten
// stacks composed anew (bar: well under 1 ms, a release build).
#include <benchmark/benchmark.h>

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <cstdlib>
#include <memory>
#include <new>

#include "bench/support/qt_application.h"
#include "protocol/gamestate/client_game_state.h"
#include "table/gamedata/game_data_helper.h"
#include "table/graphics/table_graphics_data.h"

namespace
{
// Single-threaded benchmarks: a plain counter keeps the cost of counting out of the timings.
std::size_t g_allocations = 0;
}  // namespace

void* operator new(std::size_t size)
{
    ++g_allocations;
    if (void* p = std::malloc(size != 0 ? size : 1))
        return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

namespace
{

using namespace Poker::gui;
using zad::base::CStringUtf8;

void ensureApplication()
{
    static int argc = 1;
    static char name[] = "bench_table_graphics_data";
    static char* argv[] = {name, nullptr};
    if (QCoreApplication::instance() == nullptr)
    {
        zad::bench::chooseQtPlatform();
        new QGuiApplication(argc, argv);
    }
}

Poker::scl::CImage picture(int width, int height, int cells)
{
    QImage image(width, height, QImage::Format_ARGB32);
    QPainter painter(&image);
    for (int i = 0; i < cells; ++i)
        painter.fillRect(width * i / cells, 0, width / cells, height, QColor::fromHsv(i * 360 / cells, 200, 200));
    painter.end();
    Poker::scl::CImage out;
    out.setPixmap(QPixmap::fromImage(image));
    return out;
}

Poker::CTableInfoPermanent tenSeats()
{
    Poker::CTableInfoPermanent info;
    info.m_id = 1;
    info.m_gameType = 'H';
    info.m_seats = 10;
    info.m_blinds = {50, 100};
    return info;
}

// A ten-seat hold'em table with every seat betting.
struct Table
{
    Table()
    {
        ensureApplication();
        helper = std::make_unique<CGameDataHelper>(tenSeats(), 0, nullptr, false, false);
        state = std::make_shared<Poker::CClientGameState>(10);
        state->clientIdx = 0;
        state->sidePots = {12000, 3400};
        for (std::uint32_t s = 0; s < 10; ++s)
        {
            state->seats[s].id = 100 + s;
            state->seats[s].flags = Poker::CBaseSeat::kInHand;
            state->seats[s].bet = 5236 + 100 * s;
            state->seats[s].ante = 10;
        }
        helper->setGameState(state);
        data = std::make_unique<CTableGraphicsData>(helper.get(), false);
        data->chipSet.chipImages.load(picture(336, 16, 14), 14, 1);
        data->chipSet.shadow = picture(28, 6, 1);
        data->chipSet.chipVSpacing = 4;
        data->multiPot = true;
        data->rebuildChipStacks(false);
    }

    void step()
    {
        data->rebuildChipStacks(false);
        for (std::int32_t s = 0; s < 10; ++s)
        {
            data->setSeatText(ESeatText::Nick, s, nick);
            data->setSeatColouredText(ESeatColouredText::Money, s, money);
        }
    }

    std::unique_ptr<CGameDataHelper> helper;
    std::shared_ptr<Poker::CClientGameState> state;
    std::unique_ptr<CTableGraphicsData> data;
    const CStringUtf8 nick{"player"};
    const CStringUtf8 money{"52.36"};
};

void BM_UnchangedTenSeatTable(benchmark::State& state)
{
    Table table;
    table.step();
    const std::int32_t built = table.data->stacksBuilt();
    const std::size_t before = g_allocations;
    for (auto _ : state)
    {
        table.step();
        benchmark::DoNotOptimize(table.data->betStacks.data());
    }
    if (g_allocations != before)
        state.SkipWithError("an unchanged step allocated");
    if (table.data->stacksBuilt() != built)
        state.SkipWithError("an unchanged step rebuilt a stack");
}
BENCHMARK(BM_UnchangedTenSeatTable)->Unit(benchmark::kMicrosecond);

void BM_EveryBetChanged(benchmark::State& state)
{
    Table table;
    std::int64_t round = 0;
    for (auto _ : state)
    {
        ++round;
        for (auto& seat : table.state->seats) seat.bet += (round % 2 == 0) ? 1 : -1;
        table.helper->setGameState(table.state);
        table.step();
        benchmark::DoNotOptimize(table.data->betStacks.data());
    }
}
BENCHMARK(BM_EveryBetChanged)->Unit(benchmark::kMicrosecond);

}  // namespace
