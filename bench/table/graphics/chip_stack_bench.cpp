// A table composes its chip stacks whenever a bet, pot or rake changes (every game-state step,
// up to ten seats), and the scene renders the turn-time bar on every tick. Composing a 5236-unit
// stack with its amount text, a 2^62-unit stack, a four-pot row, and rendering the straight and
// the round bar. Bar: well under 1 ms each (a release build).
#include <benchmark/benchmark.h>

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <memory>

#include "bench/support/qt_application.h"
#include "gui/skin_ls.h"
#include "scl/graphics_text.h"
#include "scl/image_with_point.h"
#include "table/graphics/chip_stack.h"
#include "table/graphics/multi_pot_stacks.h"
#include "table/graphics/rounded_time_bar.h"
#include "table/graphics/time_bar.h"

namespace
{

using namespace Poker::gui;
using zad::base::CStringUtf8;

void ensureApplication()
{
    // The application keeps a reference to argc and uses argv for as long as it lives, so these
    // must be static and not locals of the call.
    static int argc = 1;
    static char name[] = "bench_table_chip_stack";
    static char* argv[] = {name, nullptr};
    // The benchmark library may call a benchmark function several times and Qt allows one
    // application object, so later calls find the first one and do nothing.
    if (QCoreApplication::instance() == nullptr)
    {
        zad::bench::chooseQtPlatform();
        new QGuiApplication(argc, argv);
    }
}

Poker::scl::CImage picture(int width, int height, int cells)
{
    // A new QImage has undefined pixels, so the stripes have to cover all of it. They do when
    // width is a multiple of cells, as in 336 / 14 = 24; a remainder would leave a strip
    // unpainted.
    QImage image(width, height, QImage::Format_ARGB32);
    QPainter painter(&image);
    for (int i = 0; i < cells; ++i)
        painter.fillRect(width * i / cells, 0, width / cells, height, QColor::fromHsv(i * 360 / cells, 200, 200));
    // The painter must let go of the image before the image is turned into a pixmap.
    painter.end();
    Poker::scl::CImage out;
    out.setPixmap(QPixmap::fromImage(image));
    return out;
}

// Pictures need the application before they are made.
struct Application
{
    Application() { ensureApplication(); }
};

struct Skin
{
    Skin()
    {
        // The 14 by 1 split matches the 14 stripes drawn, so each chip picture is one stripe of 24
        // by 16 pixels in its own hue.
        set.chipImages.load(picture(336, 16, 14), 14, 1);
        set.shadow = picture(28, 6, 1);
        set.chipVSpacing = 4;
        set.chipHSpacing = 2;
        set.colVSpacing = 6;
        set.shadowVSpacing = 3;
        // This points into the same object, so a Skin must not be copied: the copy's style would
        // still refer to the set of the first one.
        style.chipSet = &set;
        style.textBackground = picture(30, 18, 1);
        style.textGap = 2;
    }
    // Must stay the first member, since the set and the style below contain images.
    Application application;
    chips::CChipSet set;
    chips::CChipStackStyle style;
};

class Texts : public CSkinLS
{
public:
    CStringBundleHolder& getSkinStrings() const override { return m_holder; }

private:
    // Mutable because the const getter has to hand out a non-const reference.
    mutable CStringBundleHolder m_holder;
};

void BM_StackWithText(benchmark::State& state)
{
    Skin skin;
    for (auto _ : state)
    {
        // The stack is composed in the constructor, so a new one is made in each iteration. The
        // amount text is passed ready-made and is not derived from 5236.
        chips::CChipStack stack(5236, 'R', 0, CStringUtf8("52.36"), skin.style, true, 1, true);
        benchmark::DoNotOptimize(stack.image);
    }
}
BENCHMARK(BM_StackWithText)->Unit(benchmark::kMicrosecond);

void BM_HugeStack(benchmark::State& state)
{
    Skin skin;
    for (auto _ : state)
    {
        // This is 2^62, half of the signed 64-bit range, and shows what composing costs for an
        // extreme amount.
        chips::CChipStack stack(4611686018427387904LL, 'R', 0, CStringUtf8("huge"), skin.style, true, 1, true);
        benchmark::DoNotOptimize(stack.image);
    }
}
BENCHMARK(BM_HugeStack)->Unit(benchmark::kMicrosecond);

void BM_FourPotRow(benchmark::State& state)
{
    Skin skin;
    chips::CMultiPotStacks row;
    row.background = picture(120, 30, 1);
    for (auto _ : state)
    {
        // The row outlives the iteration, so without this it would grow by four stacks each time.
        row.clear();
        for (std::int64_t amount : {5236LL, 120LL, 77LL, 100000LL})
            row.append(row.makeStack(amount, 'R', 0, CStringUtf8("pot"), skin.style, true, 1));
        benchmark::DoNotOptimize(row.composedImage());
    }
}
BENCHMARK(BM_FourPotRow)->Unit(benchmark::kMicrosecond);

// Both bar types share this setup and loop, so their timings differ only by their own render.
template <typename Bar>
void runBar(benchmark::State& state, Bar& bar)
{
    ensureApplication();
    Texts texts;
    bar.barImages.load(picture(60, 120, 2), 1, 2);
    bar.background = picture(140, 80, 1);
    bar.barPosition = Poker::scl::CPosition(40, 10, 0, 0);
    bar.showText = true;
    bar.totalMs = 36000;
    Poker::scl::CImageWithPoint image;
    Poker::scl::CGraphicsText text;
    Poker::scl::CImageWithPoint textImage;
    std::int32_t remaining = 36000;
    for (auto _ : state)
    {
        bar.remainingMs = remaining;
        // The time runs from 36000 down to 0 in steps of 100 and starts again, 361 different
        // values. No two successive renders get the same one, so none can reuse the previous
        // picture.
        remaining = remaining > 0 ? remaining - 100 : 36000;
        bar.render(texts, image, text, textImage);
        benchmark::DoNotOptimize(image);
    }
}

void BM_StraightBar(benchmark::State& state)
{
    // Needed here although runBar calls it too: the bar has image members and is constructed
    // before runBar starts.
    ensureApplication();
    CTimeBar bar;
    runBar(state, bar);
}
BENCHMARK(BM_StraightBar)->Unit(benchmark::kMicrosecond);

void BM_RoundBar(benchmark::State& state)
{
    // The application has to exist before the bar, as for the straight one.
    ensureApplication();
    CRoundedTimeBar bar(360, 270, 0);
    runBar(state, bar);
}
BENCHMARK(BM_RoundBar)->Unit(benchmark::kMicrosecond);

}  // namespace
