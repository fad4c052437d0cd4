// One game-state step of a ten-seat table applied by the table window base: the helper's step
// begun, the state read into the drawing data (parseGraphicData), the event's sound and
// animation group (prepareAnimation) and the redraw (showWinnerPopups), for a bet, a deal and a
// pot paid to a player (offscreen, software back end). Bar: under 2 ms each, well under one
// 60 Hz frame (16.7 ms), in a release build.
#include <benchmark/benchmark.h>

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
#include "table/scene/table_quick_scene.h"
#include "table/window/table_dialog_base.h"

namespace
{

using namespace Poker::gui;
using Poker::CAnimationEvent;
using Poker::CClientGameState;
using Poker::scl::CImage;
using Poker::scl::CPosition;
using zad::base::CStringUtf8;

// Times one game-state step of a table window, from setting the step to the redraw. Table builds
// the window, its helper, drawing data and scene around a starting state called before. A
// benchmark derives the state after the step from it, describes the change as an event and passes
// both to Table::step. That loop plays the same step repeatedly and, with the clock stopped, puts
// the starting state back, so iterations do not build on one another.
constexpr int kWidth = 800;
constexpr int kHeight = 560;
constexpr int kSeats = 10;

void ensureApplication()
{
    // Static storage is needed because QApplication refers to argc and argv for as long as it
    // lives.
    static int argc = 1;
    static char name[] = "bench_table_step";
    static char* argv[] = {name, nullptr};
    if (QCoreApplication::instance() == nullptr)
    {
        // Both choices must come before the application is constructed, or Qt will already have
        // started with others.
        zad::bench::chooseQtPlatform();
        qputenv("QT_QUICK_BACKEND", "software");
        new QApplication(argc, argv);
    }
}

// The poker helper whose step the benchmark sets, as the walk of a record sets it.
class CStepHelper : public CGameDataHelper
{
public:
    using CGameDataHelper::CGameDataHelper;
    // Builds the three states of a step as separate copies, so the caller's objects stay
    // unchanged. The middle one starts as before and is moved on by beginEvent, whose last
    // argument is true only for an event with parameters: here the deal, not the bet or the pot.
    // Table::step calls this with the clock running, so the copies are part of the measured time.
    void setStep(const CClientGameState& before, const CClientGameState& after, const CAnimationEvent& event)
    {
        auto during = std::make_shared<CClientGameState>(before);
        during->beginEvent(event, after, !event.m_params.empty());
        m_step.before = std::make_shared<CClientGameState>(before);
        m_step.during = during;
        m_step.after = std::make_shared<CClientGameState>(after);
        m_step.event = event;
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

// Builds a sparser table than a full skin would: the seat template has one picture per variant.
// The seats form an ellipse with place 0 at the bottom centre, (400, 500).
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
    data.addPot(CPosition(kWidth / 2, kHeight / 2, 0, 0), 0);
    // A 160 x 20 strip cut into 8 columns gives chips of 20 x 20.
    data.chipSet.chipImages.load(solid(8 * 20, 20, Qt::red), 8, 1);
    data.chipSet.chipVSpacing = 3;
    // All four styles point at the chip set inside data, so they depend on that object staying
    // alive.
    for (chips::CChipStackStyle* style :
         {&data.betChipsStyle, &data.anteChipsStyle, &data.potChipsStyle, &data.winChipsStyle})
        style->chipSet = &data.chipSet;
    CSeatTemplateGraphicsData t;
    for (CSeatTemplateVariant* v : {&t.own, &t.others})
        v->activeImage = solid(80, 60, Qt::darkGreen);
    data.seatTemplates[1] = t;
    for (int p = 0; p < kSeats; ++p)
    {
        CSeatGraphicsData& seat = data.seats[static_cast<std::size_t>(p)];
        const double angle = 3.14159265358979 / 2 + p * 2 * 3.14159265358979 / kSeats;
        const int cx = kWidth / 2 + static_cast<int>(std::lround(330 * std::cos(angle)));
        const int cy = kHeight / 2 + static_cast<int>(std::lround(220 * std::sin(angle)));
        seat.setPosition(CPosition(cx - 40, cy - 30, 80, 60));
        seat.templateId = 1;
        seat.downCardAngle = -90;
        for (CSeatPlaceVariant* v : {&seat.own, &seat.others})
        {
            v->hiddenCards = CPosition(cx, cy - 60, 0, 0, CPosition::kAnchorCentre, 0);
            // Chips lie halfway between the seat and the table's centre: for place 0, y is (500 +
            // 280) / 2 = 390.
            v->chips = CPosition((cx + kWidth / 2) / 2, (cy + kHeight / 2) / 2, 0, 0);
            v->namedPlaces["nick"] = CPosition(cx - 40, cy - 28, 80, 16);
            v->namedPlaces["money"] = CPosition(cx - 40, cy + 12, 80, 16);
        }
    }
}

// The smallest window on the table base over the layout above.
class CBenchWindow : public CQuickPokerDialog, public ITableDialogBase
{
public:
    explicit CBenchWindow(const Poker::CTableInfo& info)
        : CQuickPokerDialog(nullptr, nullptr, nullptr, false), ITableDialogBase(info)
    {
        // A unique_ptr in Table owns the window, so it must not delete itself as well.
        setAutoDelete(false);
    }
    // The scene was given this window and its drawing data by address, so it is released first,
    // before any member or base is destroyed.
    ~CBenchWindow() override { m_scene.reset(); }
    zad::base::CStringUtf8 getSkinNodeName() const override { return "/table_step_bench"; }
    zad::base::CStringUtf8 getDialogId() const override { return "table_step_bench"; }
    void initDialog() override { setDesignSize(Poker::scl::CSize(kWidth, kHeight)); }
    std::unique_ptr<CGameDataHelperBase> createGameDataHelper(const Poker::CTableInfoPermanent& info,
                                                              std::uint32_t entry, bool isReplay) override
    {
        // helper() relies on this exact type, since it casts the game data back to CStepHelper and
        // uses the result unchecked.
        return std::make_unique<CStepHelper>(info, entry, nullptr, isReplay, false);
    }
    std::unique_ptr<CTableGraphicsDataBase> createGraphicsData() override
    {
        // The drawing data is built on the helper, so the game data must exist before this is
        // called.
        auto data = std::make_unique<CTableGraphicsData>(dynamic_cast<CGameDataHelper*>(gameData()), false);
        fillLayout(*data);
        return data;
    }
    std::unique_ptr<CTableQuickSceneBase> createScene() override
    {
        return std::make_unique<CTableQuickScene>(this, dynamic_cast<CTableGraphicsData*>(graphicsData()));
    }
    // The order is fixed: createScene reads graphicsData(), so the drawing data must be set first,
    // and the scene must be set before it can be initialised.
    void build()
    {
        setGraphicsData(createGraphicsData());
        setScene(createScene());
        scene()->initScene();
        scene()->setControlTimeout(600000);
    }
    // Valid only after createGameData; before that there is no helper to refer to.
    CStepHelper& helper() { return *dynamic_cast<CStepHelper*>(gameData()); }
};

// Wraps the call in a constructor so that it can run as a member of Table, ahead of the members
// declared after it.
struct Application
{
    Application() { ensureApplication(); }
};

struct Table
{
    Table()
    {
        Poker::CTableInfo info;
        info.m_id = 1;
        info.m_gameType = 'H';
        info.m_seats = kSeats;
        info.m_blinds = {5, 10};
        window = std::make_unique<CBenchWindow>(info);
        window->createTopLevel(nullptr);
        if (auto* quick = qobject_cast<QQuickWindow*>(window->formWindow()->object()))
            quick->resize(kWidth, kHeight);
        // Sound is switched off so that playback does not disturb the timing.
        window->setSound(false);
        window->createGameData(info, 0, false);
        before.gameType = 'H';
        before.tableState = 1;
        before.tableId = 1;
        before.gameId = 9;
        for (int seat = 0; seat < kSeats; ++seat)
        {
            Poker::CClientSeat& s = before.seats[static_cast<std::size_t>(seat)];
            s.id = 100 + static_cast<std::uint32_t>(seat);
            s.nk = CStringUtf8("player");
            s.cash = 2000;
            s.flags = 0x2;
        }
        // The helper gets a copy of the starting state before build() creates the drawing data and
        // the scene on top of it.
        window->helper().setGameState(std::make_shared<CClientGameState>(before));
        window->build();
    }
    ~Table()
    {
        // A running animation is stopped before the window it plays in is destroyed.
        if (window->scene() != nullptr)
            window->scene()->stopAnimation();
        window->formWindow()->destroyWindow();
    }
    // One step as the window's loop takes it.
    void step(const CClientGameState& after, const CAnimationEvent& event, benchmark::State& state)
    {
        for (auto _ : state)
        {
            window->helper().setStep(before, after, event);
            window->helper().beginStep();
            window->parseGraphicData(false);
            // The group is prepared only when the window has not already dealt with the event
            // itself.
            if (!window->onAnimationEvent(*window->gameData()->gameState(), event))
                window->prepareAnimation(event);
            window->scene()->showWinnerPopups(false);
            // Using the resulting group keeps the compiler from treating it as unneeded.
            benchmark::DoNotOptimize(window->scene()->currentGroup());
            // Clearing up is not timed: the animation is stopped, the step closed and a fresh copy
            // of before set. Pending Qt events are handled here too, so they do not pile up over
            // the iterations.
            state.PauseTiming();
            window->scene()->stopAnimation();
            window->helper().finishStep();
            window->helper().setGameState(std::make_shared<CClientGameState>(before));
            QCoreApplication::processEvents();
            state.ResumeTiming();
        }
    }

    // Must stay the first member: members are built in order of declaration, and the window needs
    // a running application.
    Application application;
    std::unique_ptr<CBenchWindow> window;
    CClientGameState before{kSeats};
};

void BM_StepBet(benchmark::State& state)
{
    Table table;
    CClientGameState after = table.before;
    // Stack and bet must agree with the event's funds: 2000 - 40 leaves 1960, with 40 in front of
    // seat 3.
    after.seats[3].cash -= 40;
    after.seats[3].bet = 40;
    CAnimationEvent bet(CAnimationEvent::kPlayerAction);
    bet.m_seatIdx = 3;
    bet.m_action = 8;
    bet.m_funds = 40;
    table.step(after, bet, state);
}
BENCHMARK(BM_StepBet)->Unit(benchmark::kMillisecond);

void BM_StepDeal(benchmark::State& state)
{
    Table table;
    // The argument of the run, 1 or 0, turns the animation on or off before the step is timed.
    table.window->setAnimation(state.range(0) != 0);
    CClientGameState after = table.before;
    for (int seat = 0; seat < kSeats; ++seat)
        after.seats[static_cast<std::size_t>(seat)].cards.assign({-1, -1});
    CAnimationEvent deal(CAnimationEvent::kCardToPlayer);
    deal.m_seatIdx = 0;
    // The first card's seat is already in m_seatIdx, so round 0 starts at seat 1. That gives 9 +
    // 10 = 19 parameters, and with the first card 20 cards, two for each of ten seats.
    for (int round = 0; round < 2; ++round)
        for (int seat = round == 0 ? 1 : 0; seat < kSeats; ++seat)
            deal.m_params.push_back(seat);
    table.step(after, deal, state);
}
// Arg 1: with the animation group; arg 0: the window's own share (the group is the scene's).
BENCHMARK(BM_StepDeal)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_StepPotToPlayer(benchmark::State& state)
{
    Table table;
    table.window->setAnimation(state.range(0) != 0);
    // The starting state is changed before after is copied from it. The change reaches the
    // measured step because step() reads before anew in each iteration.
    table.before.desk.addFundsToPot(600);
    table.before.tableState = 2;
    CClientGameState after = table.before;
    // An empty desk takes the 600 out of the pot, and seat 5 goes from 2000 to 2600, so no chips
    // are lost between the two states.
    after.desk = Poker::CDesk();
    after.seats[5].cash += 600;
    CAnimationEvent pot(CAnimationEvent::kPotToPlayer);
    pot.m_seatIdx = 5;
    pot.m_funds = 600;
    table.step(after, pot, state);
}
BENCHMARK(BM_StepPotToPlayer)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
