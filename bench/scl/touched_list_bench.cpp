// Every painted cell of a touched list asks its owner for the cell's contents. Bars (release
// build): a 400 × 800 list painting its 20 visible cells of six items, a frame under 8 ms; a
// refresh of 1,000 cells whose count did not change, under 10 ms (no cell created or deleted);
// one cell's data assembled and filled with six items, at most 20 µs; a scroll step (one wheel
// step and the repaint of every visible cell) under 8 ms; wheel handling alone under 1 ms. The
// QML list on a software-backend window: one six-item cell laid out under 100 µs, the 20
// visible rows laid out again under 4 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFontDatabase>
#include <QGraphicsScene>
#include <QGraphicsSceneWheelEvent>
#include <QImage>
#include <QPainter>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "bench/support/bar_counters.h"
#include "bench/support/qt_application.h"
#include "scl/qt_quick_list_view.h"
#include "scl/qt_touched_list_view.h"
#include "scl/quick_touched_list_view.h"
#include "scl/quick_window.h"
#include "scl/touched_list_view.h"
#include "scl/widget_touched_list_view.h"
#include "scl/widget_window.h"

namespace
{

using namespace Poker::scl;
using zad::base::CStringUtf8;

class COwner : public ITouchedListViewEvents
{
public:
    std::int32_t getCellCount(ITouchedListView*) override { return count; }
    void fillCell(ITouchedListView*, std::int32_t row, std::int32_t, bool, CTouchedListViewCellData& data) override
    {
        if (CTouchedListViewCellItem* item = data.item(CStringUtf8("leftText")))
            item->text = CStringUtf8("Table ") + CStringUtf8(std::to_string(row).c_str());
        if (CTouchedListViewCellItem* item = data.item(CStringUtf8("leftSubText")))
            item->text = CStringUtf8("No Limit Hold'em 0.50/1");
        if (CTouchedListViewCellItem* item = data.item(CStringUtf8("rightText")))
            item->text = CStringUtf8("6/9");
        if (CTouchedListViewCellItem* item = data.item(CStringUtf8("rightSubText")))
            item->text = CStringUtf8("$1,250");
    }
    std::int32_t count = 0;
};

struct Fixture
{
    Fixture()
    {
        QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
        zad::bench::ensureApplication<QApplication>("bench_scl_touched_list");
        QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
    }
};

// Never destroyed: the application outlives every list, and fonts must not be torn down after
// the platform plugin has gone at exit.
Fixture& fixture()
{
    static Fixture* instance = new Fixture;
    return *instance;
}

// A list of `count` cells, 400 × 800, rows 40 high with six placed items.
struct CList
{
    explicit CList(std::int32_t count)
    {
        owner.count = count;
        list.reset(ITouchedListView::createInstance(0, &owner, false));
        CTouchedListViewSubCell& layout = list->cellLayout(CStringUtf8());
        layout.size = CSize(400, 40);
        layout.backgroundColor = 0xFF202020u;
        const CPosition places[] = {{4, 4, 32, 32, 0, 1},   {40, 2, 200, 18, 0, 1}, {40, 20, 200, 16, 0, 1},
                                    {364, 4, 32, 32, 2, 1}, {250, 2, 110, 18, 2, 1}, {250, 20, 110, 16, 2, 1}};
        for (std::size_t i = 0; i < layout.items.size() && i < 6; ++i)
        {
            layout.items[i].position = places[i];
            layout.items[i].font.setFamily("DejaVu Sans");
            layout.items[i].font.setPointSize(10.0);
            layout.items[i].font.setColor(QColor(230, 230, 230));
        }
        list->create(&form, CPosition(0, 0, 400, 800), CFontDescription(), 0, 1);
        parent.resize(400, 800);
    }
    QtTouchedListView* view() const { return dynamic_cast<CWidgetTouchedListView*>(list.get())->view(); }

    // The application comes before any widget.
    Fixture& application = fixture();
    QWidget parent;
    CWidgetWindow form{&parent, false};
    COwner owner;
    std::unique_ptr<ITouchedListView> list;
};

using zad::bench::reportBarUs;

void BM_PaintTwentyVisibleCells(benchmark::State& state)
{
    CList list(200);
    QImage frame(400, 800, QImage::Format_ARGB32_Premultiplied);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
    {
        QPainter painter(&frame);
        list.view()->render(&painter);
    }
    reportBarUs(state, start, 8000.0);
}
BENCHMARK(BM_PaintTwentyVisibleCells)->Unit(benchmark::kMillisecond);

void BM_RefreshThousandCellsUnchangedCount(benchmark::State& state)
{
    CList list(1000);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        list.list->refreshRows(-1);
    reportBarUs(state, start, 10000.0);
    state.counters["cells"] = static_cast<double>(list.view()->cells().size());
}
BENCHMARK(BM_RefreshThousandCellsUnchangedCount)->Unit(benchmark::kMillisecond);

void BM_AssembleOneCell(benchmark::State& state)
{
    CList list(1);
    const CTouchedListViewSubCell& layout = list.list->findCellLayout(CStringUtf8());
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
    {
        CTouchedListViewCellData data;
        ITouchedListView::prepareCellData(layout, false, data);
        list.owner.fillCell(list.list.get(), 0, 0, false, data);
        benchmark::DoNotOptimize(data);
    }
    reportBarUs(state, start, 20.0);
}
BENCHMARK(BM_AssembleOneCell)->Unit(benchmark::kMicrosecond);

// One wheel step down then up, alternating, so that the list never reaches an end.
void sendWheel(CList& list, int& direction)
{
    QGraphicsSceneWheelEvent event(QEvent::GraphicsSceneWheel);
    event.setDelta(direction * 120);
    event.setOrientation(Qt::Vertical);
    list.view()->scene()->sendEvent(list.view()->listObject(), &event);
    direction = -direction;
}

void BM_ScrollStepRepaintsVisibleCells(benchmark::State& state)
{
    CList list(200);
    QImage frame(400, 800, QImage::Format_ARGB32_Premultiplied);
    int direction = -1;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
    {
        sendWheel(list, direction);
        QPainter painter(&frame);
        list.view()->render(&painter);
    }
    reportBarUs(state, start, 8000.0);
}
BENCHMARK(BM_ScrollStepRepaintsVisibleCells)->Unit(benchmark::kMillisecond);

void BM_WheelHandling(benchmark::State& state)
{
    CList list(200);
    int direction = -1;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        sendWheel(list, direction);
    reportBarUs(state, start, 1000.0);
}
BENCHMARK(BM_WheelHandling)->Unit(benchmark::kMicrosecond);

// The QML list, 400 × 800, rows 40 high with six placed items, on a shown window.
struct CQuickList
{
    explicit CQuickList(std::int32_t count)
    {
        owner.count = count;
        window.resize(400, 800);
        window.show();
        list.reset(ITouchedListView::createInstance(1, &owner, false));
        CTouchedListViewSubCell& layout = list->cellLayout(CStringUtf8());
        layout.size = CSize(400, 40);
        layout.backgroundColor = 0xFF202020u;
        const CPosition places[] = {{4, 4, 32, 32, 0, 1},   {40, 2, 200, 18, 0, 1}, {40, 20, 200, 16, 0, 1},
                                    {364, 4, 32, 32, 2, 1}, {250, 2, 110, 18, 2, 1}, {250, 20, 110, 16, 2, 1}};
        for (std::size_t i = 0; i < layout.items.size() && i < 6; ++i)
        {
            layout.items[i].position = places[i];
            layout.items[i].position.widthGiven = true;
            layout.items[i].position.heightGiven = true;
            layout.items[i].font.setFamily("DejaVu Sans");
            layout.items[i].font.setPointSize(10.0);
        }
        CPosition place(0, 0, 400, 800);
        place.widthGiven = true;
        place.heightGiven = true;
        list->create(&form, place, CFontDescription(), 0, 1);
        list->refreshRows(-1);
        QCoreApplication::processEvents();
    }
    QtQuickListView* driver() const { return dynamic_cast<CQuickTouchedListView*>(list.get())->listController(); }
    QQuickItem* firstCell() const
    {
        std::vector<QQuickItem*> pending{driver()->item()};
        // A bounded walk of the item tree.
        for (std::size_t i = 0; i < pending.size() && i < 100000; ++i)
        {
            if (pending[i]->objectName() == QLatin1String("cell"))
                return pending[i];
            for (QQuickItem* child : pending[i]->childItems())
                pending.push_back(child);
        }
        return nullptr;
    }

    Fixture& application = fixture();
    QQuickWindow window;
    CQuickWindow form{&window, false};
    COwner owner;
    std::unique_ptr<ITouchedListView> list;
};

void BM_QuickPrepareSixItemCell(benchmark::State& state)
{
    CQuickList list(200);
    QQuickItem* cell = list.firstCell();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        benchmark::DoNotOptimize(list.driver()->prepareCell(cell, 0, 0));
    reportBarUs(state, start, 100.0);
}
BENCHMARK(BM_QuickPrepareSixItemCell)->Unit(benchmark::kMicrosecond);

void BM_QuickRefreshTwentyVisibleRows(benchmark::State& state)
{
    CQuickList list(200);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        list.driver()->refreshVisibleRows();
    reportBarUs(state, start, 4000.0);
}
BENCHMARK(BM_QuickRefreshTwentyVisibleRows)->Unit(benchmark::kMillisecond);

}  // namespace
