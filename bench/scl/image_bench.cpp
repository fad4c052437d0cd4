// Pictures are drawn every frame. Bars (release build): a cached raster load under 10 µs; drawing
// a 64 × 64 cell within 1.5 × a bare QPainter::drawPixmap of the same pixmap; a cached SVG
// rendering and cutting a four-row state picture measured for reference.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPixmap>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>

#include "bench/support/qt_application.h"
#include "bench/support/side_by_side.h"
#include "scl/image.h"
#include "scl/image_list.h"

namespace
{

using Poker::scl::CImage;
using Poker::scl::CImageList;
using Poker::scl::CPoint;
using Poker::scl::CPosition;
using zad::base::CStringUtf8;

// The application and the picture files, made once for every benchmark.
struct Fixture
{
    Fixture()
    {
        zad::bench::ensureApplication<QGuiApplication>("bench_scl_image");
        QImage states(64, 256, QImage::Format_ARGB32);
        for (int row = 0; row < 4; ++row)
        {
            QPainter painter(&states);
            painter.fillRect(0, row * 64, 64, 64, QColor(60 * row, 200, 255 - 60 * row, 200 + row * 10));
        }
        QImageWriter(dir.filePath("states.png"), "png").write(states);
        QFile svg(dir.filePath("icon.svg"));
        svg.open(QIODevice::WriteOnly);
        svg.write("<?xml version=\"1.0\"?><svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\" "
                  "viewBox=\"0 0 64 64\"><circle cx=\"32\" cy=\"32\" r=\"30\" fill=\"#3a7\"/></svg>");
    }

    CStringUtf8 path(const char* name) const
    {
        const QByteArray utf8 = dir.filePath(name).toUtf8();
        return CStringUtf8(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    }

    QTemporaryDir dir;
};

Fixture& fixture()
{
    static Fixture instance;
    return instance;
}

void BM_CachedRasterLoad(benchmark::State& state)
{
    const CStringUtf8 path = fixture().path("states.png");
    CImage image;
    image.load(path);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
    {
        if (!image.load(path))
            state.SkipWithError("the picture did not load");
        benchmark::DoNotOptimize(image.width());
    }
    const double us =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() /
        static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["us_per_load"] = us;
    state.counters["bar_us"] = 10;
    state.counters["meets_bar"] = us < 10 ? 1 : 0;
}
BENCHMARK(BM_CachedRasterLoad)->Name("CachedRasterLoad/bar_us_10")->Unit(benchmark::kMicrosecond);

void DrawCell_vs_QPainter_drawPixmap(benchmark::State& state)
{
    CImageList list;
    list.loadFile(fixture().path("states.png"), 1, 4);
    CImage& cell = list.at(0, 2);
    const QPixmap bare = cell.pixmap();
    QPixmap canvas(256, 256);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    zad::bench::SideBySideOptions options;
    options.bar = 1.5;
    zad::bench::sideBySide(
        state, options, [&] { cell.draw(painter, CPoint(10, 10)); },
        [&] { painter.drawPixmap(QRect(10, 10, 64, 64), bare, QRect(0, 0, 64, 64)); });
}
BENCHMARK(DrawCell_vs_QPainter_drawPixmap)
    ->Name("DrawCell_vs_QPainter_drawPixmap/bar_ratio_1.5")
    ->Iterations(21)->Unit(benchmark::kMicrosecond);

void BM_CachedSvgRendering(benchmark::State& state)
{
    const CStringUtf8 path = fixture().path("icon.svg");
    CImage image;
    image.load(path);
    for (auto _ : state)
    {
        CImage larger;
        image.scaled(48, 48, larger);
        benchmark::DoNotOptimize(larger.pixmap().cacheKey());
    }
}
BENCHMARK(BM_CachedSvgRendering)->Unit(benchmark::kMicrosecond);

void BM_ImageListLoadFourStates(benchmark::State& state)
{
    CImage states;
    states.load(fixture().path("states.png"));
    for (auto _ : state)
    {
        CImageList list;
        if (!list.load(states, 1, 4))
            state.SkipWithError("the list did not load");
        benchmark::DoNotOptimize(list.cells().data());
    }
}
BENCHMARK(BM_ImageListLoadFourStates)->Unit(benchmark::kMicrosecond);

}  // namespace
