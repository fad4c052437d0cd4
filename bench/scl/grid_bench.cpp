// The lobby's lists are grids that ask their owner for every cell on every paint. Bars (release
// build): a refresh of 1,000 rows × 10 columns plus every role of every cell of one screen
// (30 rows) through a trivial owner within 5 ms; one screen of 30 rows × 10 columns with three
// icons per cell painted within 8 ms; the same with one marked-up cell in ten within three times
// the plain screen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/bar_counters.h"
#include "bench/support/qt_application.h"
#include "scl/grid.h"
#include "scl/image.h"
#include "scl/qt_custom_table_view.h"
#include "scl/qt_table_data_model.h"

namespace
{

using Poker::scl::CGrid;
using Poker::scl::CGridCellData;
using Poker::scl::CImage;
using Poker::scl::CPosition;
using zad::base::CStringUtf8;

constexpr int kColumns = 10;
constexpr int kScreenRows = 30;
constexpr int kRowHeight = 20;

class CTrivialOwner : public Poker::scl::IGridEvents
{
public:
    std::int32_t getRowCount(CGrid&) override { return rows; }
    CStringUtf8 getCellText(CGrid&, std::int32_t row, const CStringUtf8&) override
    {
        if (markupEvery > 0 && row % markupEvery == 0)
            return CStringUtf8("<b>Table</b> <i>Seven</i>");
        return CStringUtf8("Table Seven");
    }
    std::vector<CGridCellData> getCellIcons(CGrid&, std::int32_t, const CStringUtf8&) override { return icons; }

    std::int32_t rows = 1000;
    int markupEvery = 0;
    std::vector<CGridCellData> icons;
};

struct Fixture
{
    Fixture()
    {
        zad::bench::ensureApplication<QApplication>("bench_scl_grid");
        QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
        parent = std::make_unique<QWidget>();
        parent->resize(kColumns * 80, kScreenRows * kRowHeight + 40);
        form = std::make_unique<Poker::scl::CWidgetWindow>(parent.get(), false);
    }

    std::unique_ptr<CGrid> makeGrid(CTrivialOwner& owner)
    {
        auto grid = std::make_unique<CGrid>(&owner);
        CPosition position(0, 0, kColumns * 80, kScreenRows * kRowHeight + 24);
        position.widthGiven = true;
        position.heightGiven = true;
        grid->create(form.get(), position, Poker::scl::CFontDescription(), Poker::scl::CFontDescription(), 0, 1);
        for (int c = 0; c < kColumns; ++c)
        {
            const std::string name = "c" + std::to_string(c);
            grid->addColumn(CStringUtf8(name.c_str()), CStringUtf8(name.c_str()), 80, c % 3, 0, 0xFF000000u, false);
        }
        grid->setRowHeight(kRowHeight);
        grid->setSpaceBetweenIcons(2);
        for (const char* icon : {"a", "b", "c"})
        {
            QPixmap pixmap(16, 16);
            pixmap.fill(Qt::red);
            auto image = std::make_shared<CImage>();
            image->setPixmap(pixmap);
            grid->addIcon(CGridCellData{CStringUtf8(icon), image, CStringUtf8("")});
        }
        grid->resort();
        parent->show();
        QApplication::processEvents();
        return grid;
    }

    std::unique_ptr<QWidget> parent;
    std::unique_ptr<Poker::scl::CWidgetWindow> form;
};

Fixture& fixture()
{
    // Never destroyed: Qt's own statics are gone by the time static objects are destroyed.
    static Fixture* instance = new Fixture;
    return *instance;
}

using zad::bench::reportBarUs;

void BM_RefreshAndScreenRoles(benchmark::State& state)
{
    CTrivialOwner owner;
    std::unique_ptr<CGrid> grid = fixture().makeGrid(owner);
    Poker::scl::QtTableDataModel* model = grid->model();
    const int roles[] = {Qt::DisplayRole, Qt::ToolTipRole, Qt::FontRole, Qt::TextAlignmentRole, Qt::BackgroundRole,
                         Qt::ForegroundRole, Qt::UserRole, Qt::UserRole + 1};
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
    {
        model->reload();
        for (int row = 0; row < kScreenRows; ++row)
            for (int column = 0; column < kColumns; ++column)
            {
                const QModelIndex index = model->index(row, column);
                for (int role : roles)
                    benchmark::DoNotOptimize(model->data(index, role));
            }
    }
    reportBarUs(state, start, 5000);
}
BENCHMARK(BM_RefreshAndScreenRoles)->Name("RefreshAndScreenRoles/bar_us_5000")->Unit(benchmark::kMicrosecond);

double g_plainScreenUs = 0;

double paintScreen(benchmark::State& state, int markupEvery)
{
    CTrivialOwner owner;
    owner.rows = kScreenRows;
    owner.markupEvery = markupEvery;
    owner.icons = {CGridCellData{CStringUtf8("a"), nullptr, CStringUtf8("")},
                   CGridCellData{CStringUtf8("b"), nullptr, CStringUtf8("")},
                   CGridCellData{CStringUtf8("c"), nullptr, CStringUtf8("")}};
    std::unique_ptr<CGrid> grid = fixture().makeGrid(owner);
    QWidget* viewport = grid->tableView()->viewport();
    QImage canvas(viewport->size(), QImage::Format_ARGB32_Premultiplied);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
    {
        canvas.fill(0);
        viewport->render(&canvas);
    }
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() /
           static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
}

void BM_PaintPlainScreen(benchmark::State& state)
{
    const double us = paintScreen(state, 0);
    g_plainScreenUs = us;
    state.counters["us_per_op"] = us;
    state.counters["bar_us"] = 8000;
    state.counters["meets_bar"] = us < 8000 ? 1 : 0;
}
BENCHMARK(BM_PaintPlainScreen)->Name("PaintPlainScreen/bar_us_8000")->Unit(benchmark::kMicrosecond);

void BM_PaintMarkupMixScreen(benchmark::State& state)
{
    // One marked-up cell in ten: every tenth row is marked up in all its columns.
    const double us = paintScreen(state, 10);
    const double bar = 3 * (g_plainScreenUs > 0 ? g_plainScreenUs : 8000);
    state.counters["us_per_op"] = us;
    state.counters["bar_us"] = bar;
    state.counters["meets_bar"] = us < bar ? 1 : 0;
}
BENCHMARK(BM_PaintMarkupMixScreen)->Name("PaintMarkupMixScreen/bar_3x_plain")->Unit(benchmark::kMicrosecond);

}  // namespace
