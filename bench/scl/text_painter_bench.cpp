// Every Widgets caption is drawn by drawControlText in every paint. Bars (release build): the plain
// path within 1.5 × a bare QPainter::drawText of the same caption; a shadowed caption (blur 4)
// under 1 ms. Elided, font-fitting (from 16 px) and rich captions are measured for reference. All
// draw into a 200 × 40 image.
#include <benchmark/benchmark.h>

#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>

#include "bench/support/qt_application.h"
#include "bench/support/side_by_side.h"
#include "scl/control_text_painter.h"
#include "scl/font_description.h"

namespace
{

using Poker::scl::CFontDescription;
using Poker::scl::drawControlText;

const QRect kRect(0, 0, 200, 40);

struct Fixture
{
    Fixture()
    {
        zad::bench::ensureApplication<QGuiApplication>("bench_scl_text_painter");
        QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
        font.setFamily("DejaVu Sans");
        font.setPointSize(12.0);
        font.setColor(QColor(20, 20, 20));
        font.font();
    }

    CFontDescription font;
};

Fixture& fixture()
{
    static Fixture instance;
    return instance;
}

void DrawCaption_vs_QPainter_drawText(benchmark::State& state)
{
    const CFontDescription& font = fixture().font;
    const QString text = QStringLiteral("Fold");
    QImage canvas(kRect.size(), QImage::Format_ARGB32_Premultiplied);
    canvas.fill(0);
    QPainter painter(&canvas);
    const QFont qfont = font.font();
    zad::bench::SideBySideOptions options;
    options.bar = 1.5;
    zad::bench::sideBySide(
        state, options,
        [&]
        {
            painter.setOpacity(1.0);
            drawControlText(text, font, kRect, 1, 1, nullptr, &painter, false);
        },
        [&]
        {
            painter.setOpacity(0.95);
            painter.setPen(font.color());
            painter.setFont(qfont);
            painter.drawText(kRect, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextShowMnemonic, text);
        });
}
BENCHMARK(DrawCaption_vs_QPainter_drawText)
    ->Name("DrawCaption_vs_QPainter_drawText/bar_ratio_1.5")
    ->Iterations(21)
    ->Unit(benchmark::kMicrosecond);

// One caption drawn per iteration; `barUs` above 0 adds the bar counters.
void drawLoop(benchmark::State& state, const QString& text, const CFontDescription& font, bool adjust,
              double barUs)
{
    QImage canvas(kRect.size(), QImage::Format_ARGB32_Premultiplied);
    canvas.fill(0);
    QPainter painter(&canvas);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
    {
        painter.setOpacity(1.0);
        drawControlText(text, font, kRect, 1, 1, nullptr, &painter, adjust);
    }
    const double us =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() /
        static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["us_per_caption"] = us;
    if (barUs > 0)
    {
        state.counters["bar_us"] = barUs;
        state.counters["meets_bar"] = us < barUs ? 1 : 0;
    }
}

void BM_ElidedCaption(benchmark::State& state)
{
    drawLoop(state, QStringLiteral("A caption far too long for two hundred pixels of width"), fixture().font,
             false, 0);
}
BENCHMARK(BM_ElidedCaption)->Unit(benchmark::kMicrosecond);

void BM_AdjustFontFrom16px(benchmark::State& state)
{
    drawLoop(state, QStringLiteral("Tournament registration open"), fixture().font, true, 0);
}
BENCHMARK(BM_AdjustFontFrom16px)->Unit(benchmark::kMicrosecond);

void BM_RichCaption(benchmark::State& state)
{
    drawLoop(state, QStringLiteral("<b>Fold</b> or <i>call</i>"), fixture().font, false, 0);
}
BENCHMARK(BM_RichCaption)->Unit(benchmark::kMicrosecond);

void BM_ShadowedCaption(benchmark::State& state)
{
    CFontDescription font = fixture().font;
    font.setShadowBlurRadius(4);
    font.setShadowOffset(Poker::scl::CPoint(1, 2));
    font.setShadowColor(QColor(0, 0, 0, 160));
    drawLoop(state, QStringLiteral("Fold"), font, false, 1000);
}
BENCHMARK(BM_ShadowedCaption)->Name("ShadowedCaption/bar_us_1000")->Unit(benchmark::kMicrosecond);

}  // namespace
