// The Qt Widgets spin of the Spin&Go slot machine: the wrap of one cell's place, and one frame of
// the spin of eight cells (each moved through the wrap and blurred) drawn offscreen, as the
// animation timer draws them 60 times a second. Bar: one frame well under one 60 Hz frame
// (16 ms); the wrap in nanoseconds (a sanitized debug build measured 3 ms a frame). Release
// build.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QGraphicsBlurEffect>
#include <QImage>
#include <QLabel>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <vector>

#include "bench/support/qt_application.h"
#include "tournaments/registration/spin_and_go_slot_machine_animation.h"
#include "tournaments/registration/spin_and_go_slot_machine_reel.h"

namespace
{

constexpr int kCells = 8;
constexpr int kCellHeight = 44;
constexpr int kViewWidth = 220;
constexpr int kViewHeight = 76;
constexpr int kReel = kCells * kCellHeight;

void reelWrap(benchmark::State& state)
{
    std::int32_t y = 3 * kReel;
    std::int64_t sum = 0;
    for (auto _ : state)
    {
        sum += Poker::forms::wrapReelTop(y, kCellHeight, kReel, kViewHeight);
        y = y > -3 * kReel ? y - 7 : 3 * kReel;
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(reelWrap);

// One frame: the group moved to the next 16 ms of its 8 s (every cell's place wrapped, every blur
// radius eased), then the view drawn with its blurred cells.
void spinFrame(benchmark::State& state)
{
    zad::bench::ensureApplication<QApplication>("bench_tournaments_registration_slot_machine");
    QWidget view;
    view.resize(kViewWidth, kViewHeight);
    view.setAttribute(Qt::WA_DontShowOnScreen);
    QParallelAnimationGroup group;
    for (int i = 0; i < kCells; ++i)
    {
        auto* cell = new QLabel(QString::number(100 * (i + 1)), &view);
        cell->setGeometry(0, i * kCellHeight, kViewWidth, kCellHeight);
        auto* move = new Poker::forms::CSpinAndGoSlotMachinePropertyAnimation(cell, "pos", kCellHeight, kReel,
                                                                              kViewHeight, {}, &group);
        move->setDuration(8000);
        move->setStartValue(cell->pos());
        move->setEndValue(QPoint(0, cell->y() - 3 * kReel));
        move->setEasingCurve(QEasingCurve::OutElastic);
        auto* blur = new QGraphicsBlurEffect();
        blur->setBlurHints(QGraphicsBlurEffect::AnimationHint);
        auto* fade = new QPropertyAnimation(blur, "blurRadius", &group);
        fade->setDuration(8000);
        fade->setStartValue(10.0);
        fade->setEndValue(1.0);
        cell->setGraphicsEffect(blur);
    }
    view.show();
    group.start();
    group.pause();
    QImage frame(view.size(), QImage::Format_ARGB32_Premultiplied);
    int time = 0;
    for (auto _ : state)
    {
        time = (time + 16) % 8000;
        group.setCurrentTime(time);
        view.render(&frame);
        benchmark::DoNotOptimize(frame.constBits());
    }
    group.stop();
}
BENCHMARK(spinFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
