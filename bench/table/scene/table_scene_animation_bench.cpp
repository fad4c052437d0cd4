// Every animator of a game-state step is made by the scene's script from QML text. Building the
// step's group for a ten-seat two-card deal and for a flop (the redraw that precedes every step
// included), and one frame of the deal moved by 16 ms and rendered (offscreen, software back
// end). Bar: each well under one 60 Hz frame, 16.7 ms (a release build).
#include <benchmark/benchmark.h>

#include <QAbstractAnimation>
#include <QApplication>
#include <QPixmap>
#include <QQuickWindow>

#include <cmath>
#include <memory>

#include "bench/support/qt_application.h"
#include "gui/poker_dialog_bases.h"
#include "protocol/gamestate/client_game_state.h"
#include "protocol/records/animation_event.h"
#include "protocol/records/table_info.h"
#include "scl/image.h"
#include "scl/image_list.h"
#include "table/gamedata/game_data_helper.h"
#include "table/graphics/table_graphics_data.h"
#include "table/scene/table_quick_scene_base.h"
#include "table/scene/table_quick_scene_events.h"

namespace
{

using namespace Poker::gui;
using Poker::CAnimationEvent;
using Poker::scl::CImage;
using Poker::scl::CPosition;
using zad::base::CStringUtf8;

constexpr int kWidth = 800;
constexpr int kHeight = 560;
constexpr int kSeats = 10;
// About one frame at 60 Hz, in whole milliseconds.
constexpr int kFrameMs = 16;

void ensureApplication()
{
    // Static because QApplication keeps references to both. The platform and the back end must be
    // settled before the application and its first window exist, so they are set just ahead of it.
    static int argc = 1;
    static char name[] = "bench_table_scene_animation";
    static char* argv[] = {name, nullptr};
    if (QCoreApplication::instance() == nullptr)
    {
        zad::bench::chooseQtPlatform();
        qputenv("QT_QUICK_BACKEND", "software");
        new QApplication(argc, argv);
    }
}

// Animations move only when the benchmark moves this clock, one frame at a time.
class CFrameDriver : public QAnimationDriver
{
public:
    qint64 elapsed() const override { return m_now - m_start; }
    void step(int ms)
    {
        // The clock also moves while no animation runs. After three idle steps m_now is 48;
        // start() then sets m_start to 48, so elapsed() begins at 0 and the next step makes it 16.
        m_now += ms;
        // advance() makes Qt read elapsed() and move its animations to that time, so m_now has to
        // be raised first.
        if (isRunning())
            advance();
    }

protected:
    void start() override
    {
        // Set before the base class starts, so that anything reading elapsed() from then on counts
        // from zero and not from the previous run.
        m_start = m_now;
        QAnimationDriver::start();
    }

private:
    qint64 m_now = 0;
    qint64 m_start = 0;
};

class CBenchHost : public CQuickPokerDialog, public ITableQuickSceneEvents
{
public:
    CBenchHost() : CQuickPokerDialog(nullptr, nullptr, nullptr, false) { setAutoDelete(false); }
    zad::base::CStringUtf8 getSkinNodeName() const override { return "/table_scene_animation_bench"; }
    zad::base::CStringUtf8 getDialogId() const override { return "table_scene_animation_bench"; }
    void initDialog() override { setDesignSize(Poker::scl::CSize(kWidth, kHeight)); }
    void onTableSceneAnimationStarted(CTableQuickSceneBase*, int) override {}
    void onTableSceneAnimationFinished(CTableQuickSceneBase*, int) override {}
};

// The poker helper with the step's states set as the walk of a record sets them.
class CStepHelper : public CGameDataHelper
{
public:
    using CGameDataHelper::CGameDataHelper;
    // Copies both states, so the caller may change its own afterwards. During the step the table
    // still shows the state before it: both fields share one object.
    void setStep(const Poker::CClientGameState& before, const Poker::CClientGameState& after)
    {
        m_step.before = std::make_shared<Poker::CClientGameState>(before);
        m_step.during = m_step.before;
        m_step.after = std::make_shared<Poker::CClientGameState>(after);
    }
};

CImage solid(int width, int height, const QColor& colour)
{
    QPixmap pixmap(width, height);
    pixmap.fill(colour);
    CImage image;
    image.setPixmap(pixmap);
    return image;
}

// Fills in by hand the least layout the scene draws with, in place of a skin: card faces, back,
// button, one seat template and the seats on an ellipse.
void fillLayout(CTableGraphicsData& data)
{
    static_cast<CImage&>(data) = CImage(kWidth, kHeight);
    Poker::scl::CImageList faces;
    faces.load(solid(14 * 20, 4 * 28, Qt::white), 14, 4);
    data.ownFaces = faces;
    data.smallFaces = faces;
    data.cardSet = faces;
    data.cardBack = solid(20, 28, Qt::blue);
    data.dealerButton = solid(16, 16, Qt::white);
    data.cardSelectorPoint = QPoint(kWidth / 2, kHeight / 2 - 40);
    data.widowPoint = QPoint(kWidth / 2, 60);
    CSeatTemplateGraphicsData t;
    for (CSeatTemplateVariant* v : {&t.own, &t.others})
        v->activeImage = solid(80, 60, Qt::darkGreen);
    // The template is stored as a copy, so both variants get their picture first. The key 1 is the
    // templateId that each seat below names.
    data.seatTemplates[1] = t;
    for (int p = 0; p < kSeats; ++p)
    {
        CSeatGraphicsData& seat = data.seats[static_cast<std::size_t>(p)];
        // Seats go round in steps of 36 degrees, clockwise from the bottom, as y grows downwards.
        // Seat 0 has its centre at (400, 500), seat 1 at (206, 458) and seat 5 at the top, (400,
        // 60). The radii of 330 and 220 leave room for half a seat, 40 by 30, inside the window.
        const double angle = 3.14159265358979 / 2 + p * 2 * 3.14159265358979 / kSeats;
        const int cx = kWidth / 2 + static_cast<int>(std::lround(330 * std::cos(angle)));
        const int cy = kHeight / 2 + static_cast<int>(std::lround(220 * std::sin(angle)));
        seat.setPosition(CPosition(cx - 40, cy - 30, 80, 60));
        seat.templateId = 1;
        seat.downCardAngle = -90;
        for (CSeatPlaceVariant* v : {&seat.own, &seat.others})
            v->hiddenCards = CPosition(cx, cy - 60, 0, 0, CPosition::kAnchorCentre, 0);
    }
}

// The application comes before any member that draws.
struct Application
{
    Application() { ensureApplication(); }
};

// A ten-seat table ready to animate, built from the bottom up: window, helper with its game state,
// layout, then the scene, drawn once so that the first group does not pay for the first drawing.
struct Table
{
    Table()
    {
        host.createTopLevel(nullptr);
        if (auto* window = qobject_cast<QQuickWindow*>(host.formWindow()->object()))
        {
            window->resize(kWidth, kHeight);
            quickWindow = window;
        }
        Poker::CTableInfoPermanent info;
        info.m_id = 1;
        info.m_gameType = 'H';
        info.m_seats = kSeats;
        info.m_blinds = {5, 10};
        helper = std::make_unique<CStepHelper>(info, 0, nullptr, false, false);
        game = std::make_shared<Poker::CClientGameState>(kSeats);
        game->gameType = 'H';
        game->tableState = 1;
        for (int seat = 0; seat < kSeats; ++seat)
        {
            Poker::CClientSeat& s = game->seats[static_cast<std::size_t>(seat)];
            s.id = 100 + static_cast<std::uint32_t>(seat);
            s.nk = CStringUtf8("player");
            s.cash = 2000;
            s.flags = 0x2;
        }
        helper->setGameState(game);
        data = std::make_unique<CTableGraphicsData>(helper.get(), false);
        fillLayout(*data);
        scene = std::make_unique<CTableQuickSceneBase>(&host, data.get());
        scene->initScene();
        scene->redrawAll();
    }
    ~Table()
    {
        // The scene goes first, while the window and the layout it points to still exist. The
        // other members follow after this body, in reverse order of declaration.
        scene.reset();
        host.formWindow()->destroyWindow();
    }
    static CAnimationEvent deal()
    {
        CAnimationEvent event(CAnimationEvent::kCardToPlayer);
        event.m_seatIdx = 0;
        // The first round starts at seat 1 because m_seatIdx already names seat 0; the second
        // takes all ten. That makes 9 + 10 = 19 parameters, and with m_seatIdx 20 cards, two for
        // each seat.
        for (int round = 0; round < 2; ++round)
            for (int seat = round == 0 ? 1 : 0; seat < kSeats; ++seat)
                event.m_params.push_back(seat);
        return event;
    }

    // Declaration order matters here: members are built from top to bottom, and data points to
    // helper as scene points to host and data.
    Application application;
    CBenchHost host;
    QQuickWindow* quickWindow = nullptr;
    std::unique_ptr<CStepHelper> helper;
    std::shared_ptr<Poker::CClientGameState> game;
    std::unique_ptr<CTableGraphicsData> data;
    std::unique_ptr<CTableQuickSceneBase> scene;
};

void BM_BuildTenSeatDealGroup(benchmark::State& state)
{
    Table table;
    const CAnimationEvent deal = Table::deal();
    for (auto _ : state)
    {
        table.scene->prepareAnimationGroup(deal);
        benchmark::DoNotOptimize(table.scene->currentGroup());
        // Stopping the group and handling the events it left are not part of building one. They
        // are done untimed, so that each iteration starts without a running group.
        state.PauseTiming();
        table.scene->stopAnimation();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    // Worked out, not counted in the scene: two cards for ten seats with two animators each, 40.
    state.counters["animators"] = static_cast<double>(2 * 2 * kSeats);
}
BENCHMARK(BM_BuildTenSeatDealGroup)->Unit(benchmark::kMillisecond);

void BM_BuildFlopGroup(benchmark::State& state)
{
    Table table;
    // A copy of the table's state with three board cards added. The flop is thus the difference
    // between the step's two states, which the helper must hold before the group is prepared.
    Poker::CClientGameState after = *table.game;
    for (std::int32_t code : {8, 21, 42})
        after.addBoardCard(code);
    table.helper->setStep(*table.game, after);
    CAnimationEvent flop(CAnimationEvent::kCardToTable);
    flop.m_params = {0, 0};
    for (auto _ : state)
    {
        table.scene->prepareAnimationGroup(flop);
        benchmark::DoNotOptimize(table.scene->currentGroup());
        state.PauseTiming();
        // Checked while the timer stands still. Any other number of queued groups would mean that
        // something else than the flop's two stages was built and timed.
        if (table.scene->queuedGroupCount() != 2)
            state.SkipWithError("the flop did not queue its turn and spread");
        table.scene->stopAnimation();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildFlopGroup)->Unit(benchmark::kMillisecond);

// One frame of the running deal: the animations moved by 16 ms and the window rendered.
void BM_SteppedDealFrame(benchmark::State& state)
{
    // Table would make the application too, but the driver is built before it and needs one
    // already.
    ensureApplication();
    CFrameDriver driver;
    // Installed before the table exists, so that its animations run on this clock from the start.
    // The inner block destroys the table before the driver is uninstalled.
    driver.install();
    {
        Table table;
        // The frames move on the benchmark's clock, not on the watchdog's.
        table.scene->setControlTimeout(600000);
        const CAnimationEvent deal = Table::deal();
        // Handles events after the stop, so that nothing left by the old deal reaches the new one,
        // and again after the preparation, so that the new deal is under way before the next
        // frame.
        auto restart = [&] {
            table.scene->stopAnimation();
            QCoreApplication::processEvents();
            table.scene->prepareAnimationGroup(deal);
            QCoreApplication::processEvents();
        };
        restart();
        for (auto _ : state)
        {
            // The loop usually needs more frames than one deal has, so a finished deal is started
            // anew off the clock; otherwise the remaining iterations would time a still table.
            if (!table.scene->animationRunning())
            {
                state.PauseTiming();
                restart();
                state.ResumeTiming();
            }
            driver.step(kFrameMs);
            QCoreApplication::processEvents();
            // grabWindow renders the window and returns the picture, so the time of a frame
            // includes reading it back. Without a Quick window just the step and its events are
            // timed.
            if (table.quickWindow != nullptr)
                benchmark::DoNotOptimize(table.quickWindow->grabWindow());
        }
        table.scene->stopAnimation();
    }
    // Gives Qt its own animation clock back, so that benchmarks run later in this process are not
    // left with a driver that nobody steps.
    driver.uninstall();
}
BENCHMARK(BM_SteppedDealFrame)->Unit(benchmark::kMillisecond);

}  // namespace
