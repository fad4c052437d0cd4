// The scene's animation engine on both back ends: the group of a step and its tree, pause
// splitting, the start and finish reports, the watchdog, stopping, the seat shift and the card
// deals to players and to the widow.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEasingCurve>
#include <QElapsedTimer>
#include <QMetaObject>
#include <QPixmap>
#include <QQuickItem>
#include <QThread>
#include <QVariantAnimation>
#include <QVariant>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "config/poker_configuration.h"
#include "protocol/gamestate/client_game_state.h"
#include "protocol/records/animation_event.h"
#include "scl/image.h"
#include "scl/position.h"
#include "scl/static.h"
#include "scl/window.h"
#include "table/graphics/table_graphics_data.h"
#include "table/scene/scene_items_holder.h"
#include "table/scene/table_quick_scene_base.h"
#include "tests/support/captured_log.h"
#include "tests/support/manual_clock.h"
#include "tests/support/table_graphics_fixture.h"
#include "tests/support/table_scene_kit.h"
#include "tests/table/scene/table_scene_test_table.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_scene_animation_test
{

namespace
{

using Poker::CAnimationEvent;
using Poker::gui::CTableQuickSceneBase;
using Poker::scl::CImage;
using Poker::scl::CPosition;
using zad::base::CStringUtf8;

// Runs the event loop for about `ms` milliseconds.
void pump(int ms)
{
    QElapsedTimer timer;
    timer.start();
    do
    {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    } while (timer.elapsed() < ms);
}

// Runs the event loop until the scene's prepared group has started (bounded). The start comes
// from a zero timer, which the event loop may hold back behind its other sources for a pass or
// more on a busy machine: frames counted from before it would differ by one from run to run.
void waitForStart(CTableQuickSceneBase& scene)
{
    QElapsedTimer timer;
    timer.start();
    while (scene.currentGroup() != nullptr && !scene.controlTimerActive() && timer.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

const QSize kSize(zad::test::kTableWidth, zad::test::kTableHeight);
constexpr std::int32_t kScripted = 100;

CImage solid(int width, int height, const QColor& colour)
{
    QPixmap pixmap(width, height);
    pixmap.fill(colour);
    CImage image;
    image.setPixmap(pixmap);
    return image;
}

// A scene whose scripted event (type kScripted) adds what the test's script says: a number is a
// pause of that length, "move" a 300 ms flight of a fresh moving item.
class ScriptScene : public CTableQuickSceneBase
{
public:
    using CTableQuickSceneBase::CTableQuickSceneBase;
    void playAnimationEvent(const CAnimationEvent& event) override
    {
        if (event.m_type != kScripted)
        {
            CTableQuickSceneBase::playAnimationEvent(event);
            return;
        }
        int n = 0;
        for (const std::string& entry : script)
        {
            if (entry == "move")
            {
                const CImage image = solid(10, 10, Qt::red);
                addMovingImage("scripted", n, image, CPosition(10 * n, 0, 10, 10), CPosition(10 * n + 50, 100, 10, 10),
                               300, kEasingOutSine, kTopAnimationZ, false);
                ++n;
            }
            else
            {
                animatePause(std::stoi(entry));
            }
        }
    }
    std::vector<std::string> script;
};

struct SceneWindow
{
    explicit SceneWindow(bool quick)
    {
        if (quick)
            host.reset(new zad::test::CQuickSceneHost(kSize));
        else
            host.reset(new zad::test::CWidgetSceneHost(kSize));
        opened = zad::test::openHost(*form(), kSize);
        scene = std::make_unique<ScriptScene>(dynamic_cast<Poker::gui::IPokerDialog*>(host.get()), table.data.get());
        scene->initScene();
    }
    ~SceneWindow()
    {
        scene.reset();
        if (Poker::scl::IWindow* window = form()->formWindow())
            window->destroyWindow();
        // Its deferred deletion delivered: no animation of this window runs on under the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    Poker::scl::IForm* form() const { return dynamic_cast<Poker::scl::IForm*>(host.get()); }
    std::vector<zad::test::CSceneReport>& reports()
    {
        if (auto* q = dynamic_cast<zad::test::CQuickSceneHost*>(host.get()))
            return q->reports;
        return dynamic_cast<zad::test::CWidgetSceneHost*>(host.get())->reports;
    }
    // "start:0 finish:0" and so on.
    std::string reportText()
    {
        std::string text;
        for (const auto& r : reports())
            text += std::string(text.empty() ? "" : " ") + (r.started ? "start:" : "finish:") + std::to_string(r.kind);
        return text;
    }
    // Runs the event loop until the scene is idle again (bounded).
    bool waitIdle(int ms = 4000)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < ms)
        {
            pump(10);
            if (!scene->animationRunning() && scene->currentGroup() == nullptr)
                return true;
        }
        return false;
    }

    zad::test::CSceneTable table;
    std::unique_ptr<Poker::gui::ITableQuickSceneEvents> host;
    std::unique_ptr<ScriptScene> scene;
    bool opened = false;
};

using scenetest::childAt;
using scenetest::childCount;

// The animations of a test move on a manual clock only: what a test sees between a group's
// start and its end does not depend on how fast a busy machine runs the event loop.
struct FrozenAnimations
{
    FrozenAnimations() : driver(clock) { driver.install(); }
    ~FrozenAnimations() { driver.uninstall(); }
    // Frames of 16 ms, each rendered, until the scene is idle (at most `ms` of animation time).
    bool stepToIdle(SceneWindow& w, int ms = 4000)
    {
        waitForStart(*w.scene);
        for (int t = 0; t <= ms; t += 16)
        {
            QCoreApplication::processEvents();
            if (!w.scene->animationRunning() && w.scene->currentGroup() == nullptr)
                return true;
            // Animators start and move as the scene renders its frames.
            (void)zad::test::grabScene(*w.scene);
            clock.advance(16);
        }
        return false;
    }
    zad::test::ManualClock clock;
    zad::test::CSteppedAnimationDriver driver;
};

// The group's tree: "par[...]", "seq[...]", "pause(500)", "x(300)", "y(300)".
std::string tree(QObject* object)
{
    if (object == nullptr)
        return "null";
    const QString name = object->objectName();
    if (name == QLatin1String("parallelAnimation") || name == QLatin1String("sequentialAnimation"))
    {
        std::string text = name == QLatin1String("parallelAnimation") ? "par[" : "seq[";
        for (int i = 0; i < childCount(object); ++i)
            text += (i > 0 ? "," : "") + tree(childAt(object, i));
        return text + "]";
    }
    const std::string duration = std::to_string(object->property("duration").toInt());
    if (name == QLatin1String("pauseAnimation"))
        return "pause(" + duration + ")";
    if (name == QLatin1String("xAnimator"))
        return "x(" + duration + ")";
    if (name == QLatin1String("yAnimator"))
        return "y(" + duration + ")";
    if (name == QLatin1String("numberAnimation"))
        return "turn(" + std::to_string(object->property("from").toInt()) + "-" +
               std::to_string(object->property("to").toInt()) + "," + duration + ")";
    return name.toStdString();
}

CAnimationEvent scripted()
{
    return CAnimationEvent(kScripted);
}

class TableSceneAnimationTest : public testing::TestWithParam<bool>
{
protected:
    static void SetUpTestSuite() { zad::test::ensureSceneApplication(); }
    const char* backEnd() const { return GetParam() ? "quick" : "widgets"; }
};

TEST_P(TableSceneAnimationTest, AStepWithoutAnimationLeavesTheSceneIdle)
{
    SceneWindow w(GetParam());
    ASSERT_TRUE(w.opened);
    for (const std::int32_t type : {CAnimationEvent::kPlayerAction, CAnimationEvent::kTableMessage, kScripted})
    {
        CAnimationEvent event(type);
        w.scene->prepareAnimationGroup(event);
        EXPECT_FALSE(w.scene->animationRunning()) << type;
        EXPECT_EQ(w.scene->currentGroup(), nullptr) << type;
        EXPECT_EQ(w.scene->registeredAnimationCount(), 0u) << type;
    }
    pump(20);
    EXPECT_EQ(w.reportText(), "") << backEnd();
    // Stopping an idle scene does nothing either.
    w.scene->stopAnimation();
    pump(20);
    EXPECT_EQ(w.reportText(), "");
}

// Pauses divide a step into segments played in turn; consecutive pauses wait together.
TEST_P(TableSceneAnimationTest, PausesSplitTheStepIntoSegments)
{
    struct Case
    {
        std::vector<std::string> script;
        const char* tree;
    };
    const Case cases[] = {
        {{"move", "move"}, "par[par[x(300),y(300)],par[x(300),y(300)]]"},
        {{"500"}, "par[pause(500)]"},
        {{"move", "move", "40", "move"}, "par[seq[par[par[x(300),y(300)],par[x(300),y(300)]],pause(40),par[x(300),y(300)]]]"},
        {{"move", "300", "500", "move"}, "par[seq[par[x(300),y(300)],par[pause(300),pause(500)],par[x(300),y(300)]]]"},
        {{"300", "move"}, "par[seq[pause(300),par[x(300),y(300)]]]"},
        {{"move", "-20"}, "par[seq[par[x(300),y(300)],pause(0)]]"},
    };
    SceneWindow w(GetParam());
    ASSERT_TRUE(w.opened);
    for (const Case& c : cases)
    {
        w.scene->script = c.script;
        w.scene->prepareAnimationGroup(scripted());
        const std::string actual = tree(w.scene->currentGroup());
        EXPECT_TRUE(w.scene->animationRunning());
        w.scene->stopAnimation();
        EXPECT_EQ(w.scene->currentGroup(), nullptr);
        EXPECT_EQ(w.scene->registeredAnimationCount(), 0u);
        pump(5);
        EXPECT_EQ(actual, c.tree);
    }
}

TEST_P(TableSceneAnimationTest, ARunReportsItsStartThenItsFinishOnLaterPasses)
{
    FrozenAnimations frozen;
    SceneWindow w(GetParam());
    ASSERT_TRUE(w.opened);
    w.scene->setControlTimeout(120000);
    w.scene->script = {"60"};
    w.scene->prepareAnimationGroup(scripted());
    // Nothing is reported inside the preparing call.
    EXPECT_EQ(w.reportText(), "");
    EXPECT_TRUE(w.scene->animationRunning());
    ASSERT_TRUE(frozen.stepToIdle(w));
    pump(5);
    EXPECT_EQ(w.reportText(), "start:0 finish:0") << backEnd();
    EXPECT_EQ(w.reports().front().scene, w.scene.get());
    EXPECT_FALSE(w.scene->controlTimerActive());
    EXPECT_EQ(w.scene->registeredAnimationCount(), 0u);
}

TEST_P(TableSceneAnimationTest, StoppingARunningGroupStillFinishesOnce)
{
    FrozenAnimations frozen;
    SceneWindow w(GetParam());
    ASSERT_TRUE(w.opened);
    w.scene->setControlTimeout(120000);
    w.scene->script = {"move", "1000"};
    w.scene->prepareAnimationGroup(scripted());
    waitForStart(*w.scene);
    pump(30);
    EXPECT_EQ(w.reportText(), "start:0");
    w.scene->stopAnimation();
    EXPECT_EQ(w.scene->currentGroup(), nullptr);
    EXPECT_EQ(w.scene->movingItems(), nullptr);
    pump(50);
    EXPECT_FALSE(w.scene->animationRunning());
    // At most one finish, never a second start.
    const std::string text = w.reportText();
    EXPECT_TRUE(text == "start:0 finish:0" || text == "start:0") << text;
}

// A 5 s pause is cut by the watchdog 2 s after its start: one warning, one finish. The pause
// stands still on the manual clock, so only the watchdog (real time) can end it, however late a
// busy machine lets its timer fire.
TEST_P(TableSceneAnimationTest, TheWatchdogCutsALongRun)
{
    zad::test::CapturedLog log;
    FrozenAnimations frozen;
    SceneWindow w(GetParam());
    ASSERT_TRUE(w.opened);
    CAnimationEvent pause(18);
    pause.m_funds = 5000;
    QElapsedTimer timer;
    timer.start();
    w.scene->prepareAnimationGroup(pause);
    ASSERT_TRUE(w.waitIdle(30000));
    const qint64 took = timer.elapsed();
    EXPECT_GE(took, 1900);
    pump(50);
    EXPECT_EQ(w.reportText(), "start:0 finish:0") << backEnd();
    const std::string lines = log.take();
    const std::string warning = "Animation control timer detects running animation, abort.";
    const auto first = lines.find(warning);
    EXPECT_NE(first, std::string::npos) << lines;
    EXPECT_EQ(lines.find(warning, first + 1), std::string::npos) << lines;
    EXPECT_NE(lines.find("Client.TableQuickSceneBase"), std::string::npos) << lines;
}

// The slot fired by hand on a chain with queued groups: they are deleted unplayed.
TEST_P(TableSceneAnimationTest, TheWatchdogDropsTheQueue)
{
    FrozenAnimations frozen;
    SceneWindow w(GetParam());
    ASSERT_TRUE(w.opened);
    w.scene->setControlTimeout(120000);
    w.scene->script = {"1500"};
    w.scene->prepareAnimationGroup(scripted());
    waitForStart(*w.scene);
    pump(20);
    EXPECT_EQ(w.reportText(), "start:0");
    QObject* group = w.scene->currentGroup();
    ASSERT_NE(group, nullptr);
    w.scene->onControlTimerFired();
    EXPECT_TRUE(group->property("wasAnimationGroupFinishedCalled").toBool());
    EXPECT_FALSE(w.scene->animationRunning());
    pump(30);
    EXPECT_EQ(w.reportText(), "start:0 finish:0");
    // A second firing finds nothing to do.
    w.scene->onControlTimerFired();
    pump(20);
    EXPECT_EQ(w.reportText(), "start:0 finish:0");
}

TEST_P(TableSceneAnimationTest, DeletingTheSceneCancelsPendingSingleShots)
{
    SceneWindow w(GetParam());
    ASSERT_TRUE(w.opened);
    w.scene->script = {"move", "50"};
    w.scene->prepareAnimationGroup(scripted());
    w.scene.reset();
    pump(100);
    EXPECT_EQ(w.reportText(), "");
}

TEST_P(TableSceneAnimationTest, MovesBetweenEqualPositionsNeedAlways)
{
    SceneWindow w(GetParam());
    ASSERT_TRUE(w.opened);
    w.scene->script = {"move"};
    w.scene->prepareAnimationGroup(scripted());
    Poker::scl::IStatic* item = w.scene->movingItems()->item("scripted", 0);
    ASSERT_NE(item, nullptr);
    const CPosition here(5, 6, 10, 10);
    EXPECT_EQ(w.scene->createMoveAnimation(item, here, here, 100, 0, false), nullptr);
    QObject* held = w.scene->createMoveAnimation(item, here, here, 100, 0, true);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->objectName(), "xAnimator");
    EXPECT_EQ(held->property("from").toInt(), 5);
    EXPECT_EQ(held->property("to").toDouble(), 5.0);
    QObject* onlyY = w.scene->createMoveAnimation(item, here, CPosition(5, 60, 10, 10), 100, 18, false);
    ASSERT_NE(onlyY, nullptr);
    EXPECT_EQ(onlyY->objectName(), "yAnimator");
    EXPECT_EQ(onlyY->property("easing").value<QEasingCurve>().type(), QEasingCurve::OutSine);
    EXPECT_EQ(w.scene->createMoveAnimation(nullptr, here, CPosition(1, 1, 1, 1), 100, 0, true), nullptr);
    w.scene->stopAnimation();
}

TEST_P(TableSceneAnimationTest, TheSeatShiftStepsOnePositionAtATimeWithoutWrapping)
{
    // On the manual clock: under a busy sanitized run the real watchdog must not cut the shift.
    FrozenAnimations frozen;
    SceneWindow w(GetParam());
    ASSERT_TRUE(w.opened);
    w.scene->setControlTimeout(120000);
    const int n = static_cast<int>(w.table.data->seats.size());
    ASSERT_GE(n, 2);
    EXPECT_FALSE(w.scene->requestSeatShift(0));
    EXPECT_EQ(w.reportText(), "");
    ASSERT_TRUE(w.scene->requestSeatShift(n - 1));
    QObject* top = w.scene->currentGroup();
    ASSERT_NE(top, nullptr);
    ASSERT_EQ(childCount(top), 1);
    QObject* sequence = childAt(top, 0);
    ASSERT_EQ(sequence->objectName(), "sequentialAnimation");
    // n - 1 forward steps of 100 ms, never one step backwards.
    EXPECT_EQ(childCount(sequence), n - 1);
    EXPECT_EQ(w.scene->animationKind(), 1);
    EXPECT_FALSE(w.scene->requestSeatShift(n - 1));
    ASSERT_TRUE(frozen.stepToIdle(w));
    pump(5);
    EXPECT_EQ(w.reportText(), "start:1 finish:1") << backEnd();
    EXPECT_EQ(w.table.data->seatShift, n - 1);
}

TEST_P(TableSceneAnimationTest, ASeatShiftAskedDuringAStepPlaysAfterIt)
{
    FrozenAnimations frozen;
    SceneWindow w(GetParam());
    ASSERT_TRUE(w.opened);
    w.scene->setControlTimeout(120000);
    w.scene->script = {"50"};
    w.scene->prepareAnimationGroup(scripted());
    EXPECT_TRUE(w.scene->requestSeatShift(2));
    EXPECT_EQ(w.scene->animationKind(), 0);
    // The shift queued behind the step starts after it: step on until it has ended too.
    for (int round = 0; round < 4 && w.reportText().find("finish:1") == std::string::npos; ++round)
    {
        ASSERT_TRUE(frozen.stepToIdle(w));
        pump(5);
    }
    pump(20);
    // The window hears of both runs once, when the shift ends.
    EXPECT_EQ(w.reportText(), "start:0 start:1 finish:1") << backEnd();
    EXPECT_EQ(w.table.data->seatShift, 2);
}

// Two cards to each of three seats: each seat's cards are named by their place in the hand,
// fly 300 ms with OutSine from the widow point (shifted for the second card) and hide until the
// group starts.
TEST_P(TableSceneAnimationTest, CardsToPlayersFlyFromTheWidow)
{
    FrozenAnimations frozen;
    SceneWindow w(GetParam());
    ASSERT_TRUE(w.opened);
    w.scene->setControlTimeout(120000);
    CAnimationEvent deal(CAnimationEvent::kCardToPlayer);
    deal.m_seatIdx = 0;
    // Seat 77 and -1 are not the table's: skipped.
    deal.m_params = {3, 5, 77, -1, 0, 3, 5};
    w.scene->prepareAnimationGroup(deal);
    Poker::gui::CSceneItemsHolder* moving = w.scene->movingItems();
    ASSERT_NE(moving, nullptr);
    EXPECT_EQ(moving->size(), 6u);
    const Poker::gui::CTableGraphicsData& data = *w.table.data;
    const CImage& card = data.hiddenCardImage();
    for (int seat : {0, 3, 5})
    {
        for (int n : {0, 1})
        {
            Poker::scl::IStatic* item = moving->item(CStringUtf8(("cardToPlayer_" + std::to_string(n)).c_str()), seat);
            ASSERT_NE(item, nullptr) << seat << " " << n;
            auto* quick = qobject_cast<QQuickItem*>(dynamic_cast<Poker::scl::IWindow*>(item)->object());
            ASSERT_NE(quick, nullptr);
            EXPECT_FALSE(quick->isVisible());
            const int offset = data.hiddenCardPoint(seat, n).x() - data.hiddenCardPoint(seat, 0).x();
            EXPECT_EQ(static_cast<int>(quick->x()), data.widowPoint.x() - card.width() / 2 + offset) << seat << n;
            EXPECT_EQ(static_cast<int>(quick->y()), data.widowPoint.y());
        }
    }
    const std::string t = tree(w.scene->currentGroup());
    EXPECT_EQ(t.find("pause"), std::string::npos) << t;
    waitForStart(*w.scene);
    pump(20);
    EXPECT_EQ(w.reportText(), "start:0");
    // Shown once the group runs.
    Poker::scl::IStatic* first = w.scene->movingItems()->item("cardToPlayer_0", 0);
    auto* quick = qobject_cast<QQuickItem*>(dynamic_cast<Poker::scl::IWindow*>(first)->object());
    EXPECT_TRUE(quick->isVisible());
    ASSERT_TRUE(frozen.stepToIdle(w));
    pump(5);
    EXPECT_EQ(w.reportText(), "start:0 finish:0");
    EXPECT_EQ(w.scene->movingItems(), nullptr);
}

// Cards back to the widow: two entries per card with the seat first; the card flies from the
// seat's hidden-card place to the widow point. An entry list cut in the middle of a pair loses
// only that pair.
TEST_P(TableSceneAnimationTest, CardsToTheWidowFlyFromTheSeats)
{
    SceneWindow w(GetParam());
    ASSERT_TRUE(w.opened);
    CAnimationEvent back(CAnimationEvent::kCardToWidow);
    back.m_seatIdx = 4;
    back.m_params = {4, 0, 9, 0, 6};
    w.scene->prepareAnimationGroup(back);
    Poker::gui::CSceneItemsHolder* moving = w.scene->movingItems();
    ASSERT_NE(moving, nullptr);
    EXPECT_EQ(moving->size(), 3u);
    const Poker::gui::CTableGraphicsData& data = *w.table.data;
    for (const auto& [seat, n] : std::vector<std::pair<int, int>>{{4, 0}, {4, 1}, {9, 0}})
    {
        Poker::scl::IStatic* item = moving->item(CStringUtf8(("cardToWidow_" + std::to_string(n)).c_str()), seat);
        ASSERT_NE(item, nullptr) << seat << " " << n;
        auto* quick = qobject_cast<QQuickItem*>(dynamic_cast<Poker::scl::IWindow*>(item)->object());
        EXPECT_TRUE(quick->isVisible());
        EXPECT_EQ(quick->position().toPoint(), data.hiddenCardPoint(seat, n));
    }
    EXPECT_EQ(moving->item("cardToWidow_0", 6), nullptr);
    w.scene->stopAnimation();
}

// Pot to cash waits 250 ms; a player's win adds nothing in the base scene.
TEST_P(TableSceneAnimationTest, PotToCashIsAPauseAndAWinIsNothing)
{
    SceneWindow w(GetParam());
    ASSERT_TRUE(w.opened);
    w.scene->prepareAnimationGroup(CAnimationEvent(CAnimationEvent::kPotToCash));
    EXPECT_EQ(tree(w.scene->currentGroup()), "par[pause(250)]");
    w.scene->stopAnimation();
    w.scene->prepareAnimationGroup(CAnimationEvent(CAnimationEvent::kPlayerWin));
    EXPECT_EQ(w.scene->currentGroup(), nullptr);
    EXPECT_FALSE(w.scene->animationRunning());
}

// A deal stepped on the manual clock: at 0, 150 and 300 ms each card's picture is where the
// OutSine curve puts it (half the time covers sin(pi/4) of the way).
TEST_P(TableSceneAnimationTest, ASteppedDealShowsTheCardsAtTheirEasedPlaces)
{
    zad::test::ManualClock clock;
    zad::test::CSteppedAnimationDriver driver(clock);
    driver.install();
    {
        SceneWindow w(GetParam());
        ASSERT_TRUE(w.opened);
        // The frames rendered under the sanitizers on a busy machine must not meet the
        // watchdog's real 2 s.
        w.scene->setControlTimeout(120000);
        const Poker::gui::CTableGraphicsData& data = *w.table.data;
        const CImage& card = data.hiddenCardImage();
        ASSERT_FALSE(card.isNull());
        const QImage face = card.pixmap().toImage();
        const QPoint middle(card.width() / 2, card.height() / 2);
        const QColor colour = face.pixelColor(middle);
        CAnimationEvent deal(CAnimationEvent::kCardToPlayer);
        deal.m_seatIdx = 2;
        deal.m_params = {7};
        w.scene->prepareAnimationGroup(deal);
        waitForStart(*w.scene);
        (void)zad::test::grabScene(*w.scene);
        clock.advance(0);
        QCoreApplication::processEvents();
        const double eased[] = {0.0, std::sin(std::acos(-1.0) / 4), 1.0};
        for (int step = 0; step < 3; ++step)
        {
            if (step > 0)
                clock.advance(150);
            QCoreApplication::processEvents();
            const QImage frame = zad::test::grabScene(*w.scene);
            ASSERT_FALSE(frame.isNull());
            for (int seat : {2, 7})
            {
                const QPoint from(data.widowPoint.x() - card.width() / 2, data.widowPoint.y());
                const QPoint to = data.hiddenCardPoint(seat, 0);
                const QPoint at(static_cast<int>(std::lround(from.x() + (to.x() - from.x()) * eased[step])),
                                static_cast<int>(std::lround(from.y() + (to.y() - from.y()) * eased[step])));
                EXPECT_TRUE(zad::test::pixelNear(frame, at + middle, colour, 16))
                    << backEnd() << " seat " << seat << " at " << step * 150 << " ms";
            }
        }
    }
    driver.uninstall();
}

// The stepped clock's own promise, whatever else animates in the process: an animation started
// under it joins at the clock's present and moves by the clock's steps only. Alone, and while a
// looping animation of real time keeps Qt's animation timer running, its last real tick a while
// back when the driver takes over (a window of an earlier test still going away).
TEST(SteppedAnimationDriver, AnAnimationStartedOnItMovesByTheClocksStepsOnly)
{
    zad::test::ensureSceneApplication();
    for (const bool another : {false, true})
    {
        SCOPED_TRACE(another ? "while another animation runs" : "alone");
        QVariantAnimation other;
        if (another)
        {
            other.setDuration(1000);
            other.setLoopCount(-1);
            other.setStartValue(0.0);
            other.setEndValue(1.0);
            other.start();
            QElapsedTimer ticking;
            ticking.start();
            while (other.currentTime() == 0 && ticking.elapsed() < 5000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            ASSERT_GT(other.currentTime(), 0);
            // A spell without ticks, shorter than the spell Qt makes up for by itself (50 ms).
            QThread::msleep(20);
        }
        zad::test::ManualClock clock;
        zad::test::CSteppedAnimationDriver driver(clock);
        driver.install();
        QVariantAnimation moved;
        moved.setDuration(1000);
        moved.setStartValue(0.0);
        moved.setEndValue(1000.0);
        moved.start();
        ASSERT_TRUE(driver.waitForStartedAnimations());
        EXPECT_EQ(moved.currentTime(), 0);
        clock.advance(100);
        EXPECT_EQ(moved.currentTime(), 100);
        clock.advance(250);
        EXPECT_EQ(moved.currentTime(), 350);
        moved.stop();
        other.stop();
        driver.uninstall();
    }
}

INSTANTIATE_TEST_SUITE_P(BothBackEnds, TableSceneAnimationTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Quick" : "Widgets"; });

// ---- The card, chip and pot moves on the ten-seat table with players ----

using Poker::CClientGameState;

// The table of the seat and element tests, its reports, and the manual clock that moves its
// animations.
struct SteppedClock
{
    SteppedClock() : driver(clock) { driver.install(); }
    ~SteppedClock() { driver.uninstall(); }
    zad::test::ManualClock clock;
    zad::test::CSteppedAnimationDriver driver;
};

struct MovesTable
{
    // The clock drives the animations before the scene's window exists.
    explicit MovesTable(bool quick) : clock(stepped.clock), table(quick)
    {
        const char* nicks[] = {"me", "ann", "bo", "cy", "di", "ed", "flo", "gus", "hal", "ivy"};
        for (int seat = 0; seat < zad::test::kLayoutSeats; ++seat)
            table.sit(seat, 100 + static_cast<std::uint32_t>(seat), nicks[seat], 2000);
        table.state->clientIdx = 0;
        table.state->dealerIdx = 3;
        table.state->activeIdx = 1;
        table.apply();
        table.scene->initScene();
        // The animations move with the manual clock; frames rendered under the sanitizers must
        // not meet the watchdog's real 2 s.
        table.scene->setControlTimeout(120000);
    }
    ~MovesTable() { table.scene.reset(); }
    std::vector<zad::test::CSceneReport>& reports()
    {
        if (auto* q = dynamic_cast<zad::test::CQuickSceneHost*>(table.host.get()))
            return q->reports;
        return dynamic_cast<zad::test::CWidgetSceneHost*>(table.host.get())->reports;
    }
    std::string reportText()
    {
        std::string text;
        for (const auto& r : reports())
            text += std::string(text.empty() ? "" : " ") + (r.started ? "start:" : "finish:") + std::to_string(r.kind);
        return text;
    }
    CTableQuickSceneBase& scene() { return *table.scene; }
    // Frames of 16 ms on the manual clock, each rendered, until the scene is idle (at most
    // `ms`); the time taken.
    int runToIdle(int ms = 1800, const std::function<void(int, const QImage&)>& onFrame = {})
    {
        waitForStart(scene());
        int t = 0;
        for (; t <= ms; t += 16)
        {
            QCoreApplication::processEvents();
            if (!scene().animationRunning() && scene().currentGroup() == nullptr)
                return t;
            // Animators start and move as the scene renders its frames.
            const QImage frame = zad::test::grabScene(scene());
            if (onFrame)
                onFrame(t, frame);
            clock.advance(16);
        }
        return -1;
    }
    // The step's states: `during` is `before` with the event begun, as the walk makes it.
    void begin(const CClientGameState& before, const CClientGameState& after, const CAnimationEvent& event)
    {
        CClientGameState during = before;
        during.beginEvent(event, after, !event.m_params.empty());
        table.beginStep(before, during, after);
    }
    // The window's end of a step: the final state drawn.
    void finish(const CClientGameState& after)
    {
        *table.state = after;
        table.apply();
        table.data->rebuildChipStacks(true);
        table.scene->showWinnerPopups(false);
    }
    QPoint itemAt(Poker::gui::CSceneItemsHolder& holder, const char* name, int key = -1)
    {
        QQuickItem* quick = table.quick(holder, name, key);
        return quick != nullptr ? quick->position().toPoint() : QPoint(-9999, -9999);
    }

    SteppedClock stepped;
    zad::test::ManualClock& clock;
    scenetest::SceneTable table;
};

// With ZAD_ANIMATION_GRABS=<folder> set, the pictures a test looks at are written there.
void keepGrab(const QImage& image, const std::string& name)
{
    if (const char* folder = std::getenv("ZAD_ANIMATION_GRABS"))
        image.save(QString::fromStdString(std::string(folder) + "/" + name + ".png"));
}

class TableSceneMovesTest : public testing::TestWithParam<bool>
{
protected:
    static void SetUpTestSuite() { zad::test::ensureSceneApplication(); }
    const char* backEnd() const { return GetParam() ? "quick" : "widgets"; }
};

// A flop: three backs fly to the first free place (200 ms), turn over together in the first
// queued group (66 + 66 ms about the y axis) and spread to their places in the second (150 ms).
TEST_P(TableSceneMovesTest, AFlopFliesFaceDownTurnsOverAndSpreads)
{
    MovesTable m(GetParam());
    ASSERT_TRUE(m.table.opened);
    const CClientGameState before = *m.table.state;
    CClientGameState after = before;
    for (std::int32_t code : {8, 21, 42})
        after.addBoardCard(code);
    CAnimationEvent flop(CAnimationEvent::kCardToTable);
    flop.m_params = {0, 0};
    m.begin(before, after, flop);
    m.scene().prepareAnimationGroup(flop);
    EXPECT_EQ(tree(m.scene().currentGroup()), "par[par[x(200),y(200)],par[x(200),y(200)],par[x(200),y(200)]]");
    ASSERT_EQ(m.scene().queuedGroupCount(), 2u);
    EXPECT_EQ(tree(m.scene().queuedGroup(0)),
              "par[seq[turn(0-90,66),turn(270-360,66)],seq[turn(0-90,66),turn(270-360,66)],"
              "seq[turn(0-90,66),turn(270-360,66)]]");
    // The first card is already at its place: its spread only holds the time.
    EXPECT_EQ(tree(m.scene().queuedGroup(1)), "par[x(150),x(150),x(150)]");
    Poker::gui::CSceneItemsHolder& moving = *m.scene().movingItems();
    const Poker::gui::CTableGraphicsData& d = *m.table.data;
    for (int k = 0; k < 3; ++k)
    {
        QQuickItem* back = m.table.quick(moving, "hiddenCardToTable_0", k);
        ASSERT_NE(back, nullptr) << k;
        EXPECT_FALSE(back->isVisible());
        QQuickItem* face = m.table.quick(moving, "shownCardToTable_0", k);
        ASSERT_NE(face, nullptr) << k;
        EXPECT_EQ(face->position().toPoint(), d.undistributedCardPoint(0, false)) << k;
    }
    // The three groups in turn, each handing over on the next frame.
    // Half way through each phase, and the last frame.
    QImage lastFrame;
    const int took = m.runToIdle(1800, [&](int t, const QImage& frame) {
        if (t == 96 || t == 256 || t == 400)
            keepGrab(frame, "flop_" + std::to_string(t) + "_" + backEnd());
        lastFrame = frame;
    });
    // The faces lie at their places when the spread ends.
    for (int k = 0; k < 3; ++k)
    {
        const QPoint place = d.undistributedCardPoint(k, false);
        const CImage face = m.scene().tableCardImage(after.desk.board()[static_cast<std::size_t>(k)]);
        const QPoint middle(face.width() / 2, face.height() / 2);
        EXPECT_TRUE(zad::test::pixelNear(lastFrame, place + middle, face.pixmap().toImage().pixelColor(middle), 16))
            << backEnd() << " card " << k;
    }
    EXPECT_GE(took, 200 + 2 * 66 + 150) << backEnd();
    EXPECT_LE(took, 200 + 2 * 66 + 150 + 6 * 16) << backEnd();
    EXPECT_EQ(m.reportText(), "start:0 finish:0");
}

// The moving items of a finished step are hidden and kept: the next step under the same names
// shows them again (turned back, at the new start) instead of making new ones, and its frames
// are those of the first run; between the runs the table looks as if they were gone.
TEST_P(TableSceneMovesTest, AnotherFlopReusesTheHiddenItemsAndDrawsTheSame)
{
    MovesTable m(GetParam());
    ASSERT_TRUE(m.table.opened);
    // A step of its own first: on a busy machine the first step of a new scene can start part of
    // a frame early (Qt's animation timer counts real time into its first tick), which would set
    // the first run's frames between the second's.
    {
        CClientGameState before = *m.table.state;
        CClientGameState after = before;
        after.dealerIdx = 5;
        CAnimationEvent change(CAnimationEvent::kChangeDealer);
        change.m_seatIdx = 3;
        m.begin(before, after, change);
        m.scene().prepareAnimationGroup(change);
        ASSERT_GE(m.runToIdle(), 0);
        m.finish(after);
    }
    const QImage empty = zad::test::grabScene(m.scene());
    const CClientGameState before = *m.table.state;
    CClientGameState after = before;
    for (std::int32_t code : {8, 21, 42})
        after.addBoardCard(code);
    CAnimationEvent flop(CAnimationEvent::kCardToTable);
    flop.m_params = {0, 0};
    std::vector<QImage> runs[2];
    std::vector<QQuickItem*> items[2];
    for (int run = 0; run < 2; ++run)
    {
        m.begin(before, after, flop);
        m.scene().prepareAnimationGroup(flop);
        ASSERT_NE(m.scene().movingItems(), nullptr);
        Poker::gui::CSceneItemsHolder& moving = *m.scene().movingItems();
        EXPECT_EQ(moving.size(), 6u);
        EXPECT_EQ(moving.retiredCount(), 0u);
        for (int k = 0; k < 3; ++k)
        {
            QQuickItem* back = m.table.quick(moving, "hiddenCardToTable_0", k);
            QQuickItem* face = m.table.quick(moving, "shownCardToTable_0", k);
            ASSERT_NE(back, nullptr);
            ASSERT_NE(face, nullptr);
            EXPECT_FALSE(back->isVisible()) << run << k;
            EXPECT_EQ(face->position().toPoint(), m.table.data->undistributedCardPoint(0, false)) << run << k;
            items[run].push_back(back);
            items[run].push_back(face);
        }
        const int took = m.runToIdle(1800, [&](int, const QImage& frame) { runs[run].push_back(frame); });
        EXPECT_GT(took, 0);
        EXPECT_EQ(m.scene().movingItems(), nullptr);
        for (QQuickItem* item : items[run])
            EXPECT_FALSE(item->isVisible()) << run;
        const QImage idle = zad::test::grabScene(m.scene());
        keepGrab(idle, "reused_idle_" + std::to_string(run) + "_" + backEnd());
        EXPECT_EQ(idle, empty) << backEnd() << " run " << run;
    }
    EXPECT_EQ(items[1], items[0]);
    // The hand-overs from one group to the next and the end reach the scene through the event
    // loop, whose passes a busy machine spaces differently from run to run: in one run each of
    // the three groups may begin, or the step end, a frame later than in the other, so the runs
    // drift apart by up to a frame per hand-over. Each frame of the second run is a frame the
    // first run drew within that drift of the same moment.
    constexpr std::size_t kDrift = 4;
    const std::size_t shorter = std::min(runs[0].size(), runs[1].size());
    const std::size_t longer = std::max(runs[0].size(), runs[1].size());
    ASSERT_GT(shorter, 0u);
    ASSERT_LE(longer - shorter, kDrift);
    for (std::size_t f = 0; f < runs[1].size(); ++f)
    {
        bool same = false;
        const std::size_t from = f > kDrift ? f - kDrift : 0;
        for (std::size_t g = from; g < runs[0].size() && g <= f + kDrift && !same; ++g)
            same = runs[1][f] == runs[0][g];
        EXPECT_TRUE(same) << backEnd() << " frame " << f;
    }
    if (!runs[1].empty())
        keepGrab(runs[1][runs[1].size() / 2], "reused_flop_middle_" + std::string(backEnd()));
    EXPECT_EQ(m.reportText(), "start:0 finish:0 start:0 finish:0 start:0 finish:0");
}

// Unknown cards only fly face down; the second row's cards are named by it; a list of entries
// longer than two boards deals no more than fits.
TEST_P(TableSceneMovesTest, AnUnknownBoardCardOnlyFliesFaceDown)
{
    MovesTable m(GetParam());
    ASSERT_TRUE(m.table.opened);
    CClientGameState before = *m.table.state;
    for (std::int32_t code : {8, 21, 42})
        before.addBoardCard(code);
    CClientGameState after = before;
    after.addBoardCard(-1);
    CAnimationEvent turn(CAnimationEvent::kCardToTable);
    m.begin(before, after, turn);
    m.scene().prepareAnimationGroup(turn);
    EXPECT_EQ(tree(m.scene().currentGroup()), "par[par[x(200),y(200)]]");
    EXPECT_EQ(m.scene().queuedGroupCount(), 0u);
    EXPECT_NE(m.table.quick(*m.scene().movingItems(), "hiddenCardToTable_0", 3), nullptr);
    m.scene().stopAnimation();

    CAnimationEvent lower(CAnimationEvent::kCardToTable);
    lower.m_action = 1;
    lower.m_params.assign(100000, 1);
    m.scene().prepareAnimationGroup(lower);
    ASSERT_NE(m.scene().movingItems(), nullptr);
    EXPECT_NE(m.table.quick(*m.scene().movingItems(), "hiddenCardToTable_1", 0), nullptr);
    EXPECT_LE(m.scene().movingItems()->size(), 16u);
    m.scene().stopAnimation();
}

TEST_P(TableSceneMovesTest, TheDealerChipMovesToTheNewDealer)
{
    MovesTable m(GetParam());
    ASSERT_TRUE(m.table.opened);
    const Poker::gui::CTableGraphicsData& d = *m.table.data;
    struct Case
    {
        std::uint32_t drawn;  // the dealer of the drawn state
        std::uint32_t eventSeat;
        std::uint32_t next;
    };
    for (const Case c : {Case{3, 3, 255}, Case{3, 3, 5}, Case{255, 2, 7}})
    {
        SCOPED_TRACE(std::to_string(c.drawn) + " " + std::to_string(c.next));
        CClientGameState before = *m.table.state;
        before.dealerIdx = c.drawn;
        CClientGameState after = before;
        after.dealerIdx = c.next;
        CAnimationEvent change(CAnimationEvent::kChangeDealer);
        change.m_seatIdx = c.eventSeat;
        m.begin(before, after, change);
        if (c.drawn == 255)
        {
            // Not drawn: made at the event's seat first.
            EXPECT_EQ(m.scene().tableItems()->item("dealerChipImage"), nullptr);
        }
        m.scene().prepareAnimationGroup(change);
        EXPECT_EQ(tree(m.scene().currentGroup()).find("par[par[x(600),y(600)]"), 0u) << tree(m.scene().currentGroup());
        ASSERT_GE(m.runToIdle(), 0);
        const CPosition target = m.scene().dealerChipPlace(after, static_cast<int>(c.next));
        EXPECT_EQ(m.itemAt(*m.scene().tableItems(), "dealerChipImage"), QPoint(target.left(), target.top()));
        if (c.next == 255)
        {
            EXPECT_EQ(target.left(), d.widowPoint.x() - d.dealerButton.width() / 2);
        }
        m.finish(after);
    }
    EXPECT_EQ(m.reportText(), "start:0 finish:0 start:0 finish:0 start:0 finish:0");
}

// A drawn item that a stopped run left half way is put back where the next redraw draws it.
TEST_P(TableSceneMovesTest, ARedrawPutsBackAnItemAStoppedRunMoved)
{
    MovesTable m(GetParam());
    ASSERT_TRUE(m.table.opened);
    CClientGameState before = *m.table.state;
    CClientGameState after = before;
    after.dealerIdx = 7;
    CAnimationEvent change(CAnimationEvent::kChangeDealer);
    change.m_seatIdx = 3;
    m.table.beginStep(before, before, after);
    const QPoint drawn = m.itemAt(*m.scene().tableItems(), "dealerChipImage");
    m.scene().prepareAnimationGroup(change);
    for (int t = 0; t < 300; t += 16)
    {
        QCoreApplication::processEvents();
        (void)zad::test::grabScene(m.scene());
        m.clock.advance(16);
    }
    QCoreApplication::processEvents();
    m.scene().stopAnimation();
    QCoreApplication::processEvents();
    ASSERT_NE(m.itemAt(*m.scene().tableItems(), "dealerChipImage"), drawn);
    m.scene().redrawAll();
    EXPECT_EQ(m.itemAt(*m.scene().tableItems(), "dealerChipImage"), drawn) << backEnd();
}

// The turn mark goes to the new active seat, centred on a place of another size; from or to no
// seat nothing moves.
TEST_P(TableSceneMovesTest, TheTurnMarkMovesCentredAndNotFromNoSeat)
{
    MovesTable m(GetParam());
    ASSERT_TRUE(m.table.opened);
    Poker::gui::CTableGraphicsData& d = *m.table.data;
    const int to = 6;
    CPosition& place = d.seats[static_cast<std::size_t>(d.drawnPosition(to))].others.turnMark;
    place.width = 20;
    place.height = 21;
    CClientGameState before = *m.table.state;
    CClientGameState after = before;
    after.activeIdx = to;
    CAnimationEvent change(CAnimationEvent::kChangeActive);
    change.m_seatIdx = 1;
    m.begin(before, after, change);
    // The step's drawn state has nobody on turn: the mark is made at the seat it leaves.
    EXPECT_EQ(m.table.seatItem(1, "seatTurnMarkImage"), nullptr);
    m.scene().prepareAnimationGroup(change);
    ASSERT_NE(m.table.seatItem(1, "seatTurnMarkImage"), nullptr);
    EXPECT_EQ(tree(m.scene().currentGroup()), "par[par[x(400),y(400)]]");
    ASSERT_GE(m.runToIdle(), 400);
    // A 12 x 12 mark in a 20 x 21 place: 4 and 4.5 (rounded away) in.
    EXPECT_EQ(m.itemAt(m.table.seatHolder(1), "seatTurnMarkImage"), QPoint(place.x + 4, place.y + 5));
    for (const auto& [from, next] : std::vector<std::pair<std::uint32_t, std::uint32_t>>{{255, 6}, {1, 255}})
    {
        CClientGameState b = before;
        b.activeIdx = from;
        CClientGameState a = before;
        a.activeIdx = next;
        CAnimationEvent e(CAnimationEvent::kChangeActive);
        m.begin(b, a, e);
        m.scene().prepareAnimationGroup(e);
        EXPECT_EQ(m.scene().currentGroup(), nullptr) << from << " " << next;
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(m.reportText(), "start:0 finish:0");
}

// Bets sweep to the event's pot in 550 ms, OutSine: with chip amounts hidden the drawn stacks
// themselves, with amounts shown composed copies from the seats' bet places; a pot the skin has
// no place for moves nothing.
TEST_P(TableSceneMovesTest, BetsAndAntesGoToThePot)
{
    MovesTable m(GetParam());
    ASSERT_TRUE(m.table.opened);
    Poker::gui::CTableGraphicsData& d = *m.table.data;
    CClientGameState before = *m.table.state;
    before.seats[1].bet = 100;
    before.seats[2].bet = 250;
    before.seats[5].bet = 40;
    CClientGameState after = before;
    after.clearAllBets();
    CAnimationEvent sweep(CAnimationEvent::kBetsToPot);
    sweep.m_action = 1;
    // Drawn with the bets (a redraw of the state before): the stacks move.
    m.table.beginStep(before, before, after);
    m.scene().prepareAnimationGroup(sweep);
    // Seat 5's stack lies straight above the pot.
    EXPECT_EQ(tree(m.scene().currentGroup()), "par[par[x(550),y(550)],par[x(550),y(550)],y(550)]");
    EXPECT_EQ(m.scene().movingItems(), nullptr);
    ASSERT_GE(m.runToIdle(), 550);
    const CPosition& pot = d.potPositions[1];
    for (int seat : {1, 2, 5})
    {
        QQuickItem* chips = m.table.seatItem(seat, "playersChipImage");
        ASSERT_NE(chips, nullptr);
        EXPECT_EQ(chips->position().toPoint(), QPoint(pot.x - static_cast<int>(chips->width()) / 2, pot.y)) << seat;
    }
    // Drawn as the walk draws it (the bets already taken): copies fly.
    d.setShowChipAmounts(true);
    m.begin(before, after, sweep);
    m.scene().prepareAnimationGroup(sweep);
    ASSERT_NE(m.scene().movingItems(), nullptr);
    EXPECT_EQ(m.scene().movingItems()->size(), 3u);
    for (int seat : {1, 2, 5})
        EXPECT_NE(m.scene().movingItems()->item("singleBetToPot", seat), nullptr) << seat;
    m.scene().stopAnimation();

    // Antes: to the ante place's copies, or as bets where the seat has none.
    CClientGameState antes = *m.table.state;
    antes.seats[3].ante = 10;
    antes.seats[4].ante = 10;
    d.seats[static_cast<std::size_t>(d.drawnPosition(4))].others.anteChips = CPosition(INT32_MIN, INT32_MIN, 0, 0);
    CClientGameState antesAfter = antes;
    CAnimationEvent collect(CAnimationEvent::kAnteToPot);
    m.begin(antes, antesAfter, collect);
    m.scene().prepareAnimationGroup(collect);
    ASSERT_NE(m.scene().movingItems(), nullptr);
    EXPECT_NE(m.scene().movingItems()->item("singleAnteToPotAni", 3), nullptr);
    EXPECT_NE(m.scene().movingItems()->item("singleBetToPot", 4), nullptr);
    m.scene().stopAnimation();

    // A pot index from the server beyond the skin's pots, a seat beyond the table.
    for (const std::int32_t potIndex : {3, -1, 1000})
    {
        CAnimationEvent wrong(CAnimationEvent::kBetsToPot);
        wrong.m_action = potIndex;
        m.begin(before, after, wrong);
        m.scene().prepareAnimationGroup(wrong);
        EXPECT_EQ(m.scene().currentGroup(), nullptr) << potIndex;
    }
    CAnimationEvent single(CAnimationEvent::kSingleBetToPot);
    single.m_seatIdx = 200;
    single.m_funds = 50;
    m.scene().prepareAnimationGroup(single);
    EXPECT_EQ(m.scene().currentGroup(), nullptr);
    single.m_seatIdx = 2;
    single.m_funds = 0;
    m.scene().prepareAnimationGroup(single);
    EXPECT_EQ(m.scene().currentGroup(), nullptr);
    single.m_funds = 50;
    m.scene().prepareAnimationGroup(single);
    EXPECT_EQ(tree(m.scene().currentGroup()), "par[par[x(550),y(550)]]");
    m.scene().stopAnimation();
}

// Pots go to their winners with a popup each ("Winner" for the main pot, "Side Pot" for the
// others), none for an uncalled bet; elements that name no seat or pot of the table are skipped.
TEST_P(TableSceneMovesTest, PotsGoToTheWinnersWithTheirPopups)
{
    MovesTable m(GetParam());
    ASSERT_TRUE(m.table.opened);
    Poker::gui::CTableGraphicsData& d = *m.table.data;
    d.winnerPopupImage = Poker::scl::CImageWithPoint(Poker::scl::CPoint(360, 280), scenetest::solid(90, 24, Qt::darkYellow));
    const CImage main = m.scene().winnerPopupPicture(0);
    const CImage side = m.scene().winnerPopupPicture(1);
    ASSERT_FALSE(main.isNull());
    EXPECT_NE(main.pixmap().toImage(), side.pixmap().toImage());
    EXPECT_NE(main.pixmap().toImage(), d.winnerPopupImage.pixmap().toImage());

    CClientGameState before = *m.table.state;
    before.tableState = 2;
    before.desk.addFundsToPot(900);
    CClientGameState after = before;
    CAnimationEvent pay(CAnimationEvent::kPotToPlayer);
    pay.m_seatIdx = 2;
    pay.m_funds = 500;
    pay.m_action = 0;
    pay.m_params = {5, 300, 1, 0, /*uncalled*/ 6, 100, 0, 1, /*no seat*/ 99, 10, 0, 0, /*no pot*/ 3, 10, 9, 0,
                    /*nothing*/ 4, 0, 0, 0, /*cut short*/ 7, 10};
    m.begin(before, after, pay);
    m.scene().prepareAnimationGroup(pay);
    Poker::gui::CSceneItemsHolder* moving = m.scene().movingItems();
    ASSERT_NE(moving, nullptr);
    EXPECT_EQ(moving->size(), 3u);
    EXPECT_NE(moving->item("potToPlayer_0", 2), nullptr);
    EXPECT_NE(moving->item("potToPlayer_1", 5), nullptr);
    EXPECT_NE(moving->item("potToPlayer_0", 6), nullptr);
    for (const auto& [seat, popup] : std::vector<std::pair<int, bool>>{{2, true}, {5, true}, {6, false}, {3, false}})
        EXPECT_EQ(m.table.seatItem(seat, "winnerPopupImage") != nullptr, popup) << seat;
    // The chips end where the popups stand: each popup stays above every moving item, so that its
    // text reads over the arriving pot.
    for (const int seat : {2, 5})
    {
        QQuickItem* shown = m.table.seatItem(seat, "winnerPopupImage");
        ASSERT_NE(shown, nullptr);
        for (const auto& [name, key] : std::vector<std::pair<const char*, int>>{
                 {"potToPlayer_0", 2}, {"potToPlayer_1", 5}, {"potToPlayer_0", 6}})
        {
            QQuickItem* chips = m.table.quick(*moving, name, key);
            ASSERT_NE(chips, nullptr) << name << " " << key;
            EXPECT_GT(shown->z(), chips->z()) << "seat " << seat << "'s popup under " << name << " " << key;
        }
    }
    // Pots and popups move together, without a pause.
    EXPECT_EQ(tree(m.scene().currentGroup()).find("pause"), std::string::npos);
    ASSERT_GE(m.runToIdle(), 550);
    // The popup stays at the winner's bet place after the run.
    QQuickItem* popup = m.table.seatItem(2, "winnerPopupImage");
    ASSERT_NE(popup, nullptr);
    const CPosition& chips = d.seats[static_cast<std::size_t>(d.drawnPosition(2))].others.chips;
    EXPECT_EQ(popup->position().toPoint(), QPoint(chips.x - 45, chips.y));

    // Shown in turn: the winning cards are marked for 550 ms before the pot moves.
    Poker::common::CPokerConfiguration* config = Poker::common::CPokerConfiguration::instance();
    const bool saved = config->useSequentialAnimationsPotToPlayer();
    config->setUseSequentialAnimationsPotToPlayer(true);
    CAnimationEvent one(CAnimationEvent::kPotToPlayer);
    one.m_seatIdx = 5;
    one.m_funds = 900;
    m.scene().prepareAnimationGroup(one);
    config->setUseSequentialAnimationsPotToPlayer(saved);
    EXPECT_EQ(tree(m.scene().currentGroup()), "par[seq[pause(550),par[par[x(550),y(550)],par[x(550),y(550)]]]]");
    EXPECT_EQ(m.scene().winnerSeat(), 5);
    m.scene().stopAnimation();
    // An uncalled bet comes back without popup or pause.
    config->setUseSequentialAnimationsPotToPlayer(true);
    one.m_highCMnemoU = "UB";
    m.table.seatHolder(5).removeItem("winnerPopupImage");
    m.scene().prepareAnimationGroup(one);
    config->setUseSequentialAnimationsPotToPlayer(saved);
    EXPECT_EQ(tree(m.scene().currentGroup()), "par[par[x(550),y(550)]]");
    EXPECT_EQ(m.table.seatItem(5, "winnerPopupImage"), nullptr);
    m.scene().stopAnimation();
}

// A seat that takes the main pot and a side pot keeps the main pot's "Winner" popup, whether both
// pots come in one event or one after the other; a seat that took only a side pot reads "Side
// Pot". The winner of a whole all-in showdown read "Side Pot", the last pot's caption. A new
// hand's popups start afresh.
TEST_P(TableSceneMovesTest, AWinnerOfTheMainPotAndASidePotKeepsTheMainPotsCaption)
{
    MovesTable m(GetParam());
    ASSERT_TRUE(m.table.opened);
    Poker::gui::CTableGraphicsData& d = *m.table.data;
    d.winnerPopupImage = Poker::scl::CImageWithPoint(Poker::scl::CPoint(360, 280), scenetest::solid(90, 24, Qt::darkYellow));
    const QImage main = m.scene().winnerPopupPicture(0).pixmap().toImage();
    const QImage side = m.scene().winnerPopupPicture(1).pixmap().toImage();
    ASSERT_NE(main, side);
    const auto shown = [&](int seat) {
        Poker::gui::CSceneItemsHolder* holder = m.scene().seatItems(seat);
        Poker::scl::IStatic* popup = holder != nullptr ? holder->item(CStringUtf8("winnerPopupImage")) : nullptr;
        auto* bitmap = dynamic_cast<Poker::scl::CControlBitmap*>(popup);
        return bitmap != nullptr && !bitmap->images().isEmpty() ? bitmap->images().cells().front().pixmap().toImage()
                                                                 : QImage();
    };
    CClientGameState before = *m.table.state;
    before.tableState = 2;
    before.desk.addFundsToPot(2045);
    const CClientGameState after = before;
    const auto pay = [&](std::vector<std::int64_t> elements) {
        CAnimationEvent event(CAnimationEvent::kPotToPlayer);
        event.m_seatIdx = static_cast<std::int32_t>(elements[0]);
        event.m_funds = elements[1];
        event.m_action = static_cast<std::int32_t>(elements[2]);
        event.m_params.assign(elements.begin() + 4, elements.end());
        m.begin(before, after, event);
        m.scene().prepareAnimationGroup(event);
        m.runToIdle();
    };
    // One event: seat 2 the main pot and the first side pot, seat 5 the second side pot.
    pay({2, 465, 0, 0, 2, 1580, 1, 0, 5, 300, 2, 0});
    EXPECT_EQ(shown(2), main);
    EXPECT_EQ(shown(5), side);
    // Two events in turn, the side pot last.
    m.finish(after);
    CClientGameState next = before;
    next.tableState = 1;
    m.finish(next);
    EXPECT_TRUE(shown(2).isNull()) << "a new hand shows no popup";
    pay({3, 465, 0, 0});
    pay({3, 1580, 1, 0});
    EXPECT_EQ(shown(3), main);
    m.scene().stopAnimation();
}


// A winner whose bet place lies by the table's edge gets the popup inside the table: at the right
// seats of the default skin the "Winner" picture reached past the window.
TEST_P(TableSceneMovesTest, AWinnersPopupByTheTablesEdgeStaysInside)
{
    MovesTable m(GetParam());
    ASSERT_TRUE(m.table.opened);
    Poker::gui::CTableGraphicsData& d = *m.table.data;
    ASSERT_GT(d.width(), 200);
    d.winnerPopupImage = Poker::scl::CImageWithPoint(Poker::scl::CPoint(360, 280), scenetest::solid(90, 24, Qt::darkYellow));
    const struct
    {
        CPosition chips;
        QPoint expected;
    } cases[] = {
        {CPosition(d.width() - 10, 40, 0, 0), QPoint(d.width() - 90, 40)},
        {CPosition(-30, d.height() - 5, 0, 0), QPoint(0, d.height() - 24)},
        {CPosition(100, 60, 0, 0), QPoint(100, 60)},
    };
    for (const auto& c : cases)
    {
        d.seats[static_cast<std::size_t>(d.drawnPosition(2))].others.chips = c.chips;
        CClientGameState before = *m.table.state;
        before.tableState = 2;
        before.desk.addFundsToPot(900);
        CAnimationEvent pay(CAnimationEvent::kPotToPlayer);
        pay.m_seatIdx = 2;
        pay.m_funds = 500;
        m.begin(before, before, pay);
        m.scene().prepareAnimationGroup(pay);
        ASSERT_GE(m.runToIdle(), 550);
        QQuickItem* popup = m.table.seatItem(2, "winnerPopupImage");
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->position().toPoint(), c.expected) << c.chips.x << "," << c.chips.y;
        m.table.seatHolder(2).removeItem("winnerPopupImage");
    }
}

// Bets to the winners: three entries an element (from, amount, to), named by the winner.
TEST_P(TableSceneMovesTest, BetsGoToTheWinners)
{
    MovesTable m(GetParam());
    ASSERT_TRUE(m.table.opened);
    CAnimationEvent pay(CAnimationEvent::kBetToWinner);
    pay.m_seatIdx = 1;
    pay.m_funds = 50;
    pay.m_action = 4;
    pay.m_params = {2, 30, 4, 7, 0, 3, 8, 20, 300, 3, 10};
    const CClientGameState before = *m.table.state;
    m.begin(before, before, pay);
    m.scene().prepareAnimationGroup(pay);
    Poker::gui::CSceneItemsHolder* moving = m.scene().movingItems();
    ASSERT_NE(moving, nullptr);
    EXPECT_EQ(moving->size(), 2u);
    EXPECT_NE(moving->item("betToWinner_4", 1), nullptr);
    EXPECT_NE(moving->item("betToWinner_4", 2), nullptr);
    // Seat 1's bet place is straight above seat 4's.
    EXPECT_EQ(tree(m.scene().currentGroup()), "par[y(550),par[x(550),y(550)]]");
    m.scene().stopAnimation();
}

// Each event type's groups as built, without rendering: every animation's type, object name,
// target, from, to, duration, easing and nesting (the current group, then the queued ones).
TEST_P(TableSceneMovesTest, EachEventTypeBuildsItsGroupTree)
{
    struct Case
    {
        const char* name;
        std::function<CAnimationEvent(MovesTable&)> begin;
        const char* dump;
    };
    const Case cases[] = {
        {"deal to players",
         [](MovesTable& m) {
             CAnimationEvent e(CAnimationEvent::kCardToPlayer);
             e.m_seatIdx = 6;
             e.m_params = {6};
             m.begin(*m.table.state, *m.table.state, e);
             return e;
         },
         "QtTableSceneParallelAnimation parallelAnimation\n"
         "  ParallelAnimation parallelAnimation\n"
         "    XAnimator xAnimator moving:cardToPlayer_0|6 from 390 to 584 300ms OutSine\n"
         "    YAnimator yAnimator moving:cardToPlayer_0|6 from 60 to 62 300ms OutSine\n"
         "  ParallelAnimation parallelAnimation\n"
         "    XAnimator xAnimator moving:cardToPlayer_1|6 from 398 to 592 300ms OutSine\n"
         "    YAnimator yAnimator moving:cardToPlayer_1|6 from 60 to 62 300ms OutSine\n"},
        {"widow",
         [](MovesTable& m) {
             CAnimationEvent e(CAnimationEvent::kCardToWidow);
             e.m_seatIdx = 4;
             e.m_params = {4, 0};
             m.table.beginStep(*m.table.state, *m.table.state, *m.table.state);
             return e;
         },
         "QtTableSceneParallelAnimation parallelAnimation\n"
         "  ParallelAnimation parallelAnimation\n"
         "    XAnimator xAnimator moving:cardToWidow_0|4 from 196 to 390 300ms OutSine\n"
         "    YAnimator yAnimator moving:cardToWidow_0|4 from 62 to 60 300ms OutSine\n"
         "  ParallelAnimation parallelAnimation\n"
         "    XAnimator xAnimator moving:cardToWidow_1|4 from 204 to 398 300ms OutSine\n"
         "    YAnimator yAnimator moving:cardToWidow_1|4 from 62 to 60 300ms OutSine\n"},
        {"board cards",
         [](MovesTable& m) {
             CClientGameState before = *m.table.state;
             for (std::int32_t code : {8, 21, 42})
                 before.addBoardCard(code);
             CClientGameState after = before;
             after.addBoardCard(30);
             CAnimationEvent e(CAnimationEvent::kCardToTable);
             m.begin(before, after, e);
             return e;
         },
         "QtTableSceneParallelAnimation parallelAnimation\n"
         "  ParallelAnimation parallelAnimation\n"
         "    XAnimator xAnimator moving:hiddenCardToTable_0|3 from 400 to 413 200ms OutSine\n"
         "    YAnimator yAnimator moving:hiddenCardToTable_0|3 from 60 to 240 200ms OutSine\n"
         "then\n"
         "QtTableSceneParallelAnimation parallelAnimation\n"
         "  SequentialAnimation sequentialAnimation\n"
         "    NumberAnimation numberAnimation moving:hiddenCardToTable_0|3 [rotation] from 0 to 90 66ms OutSine\n"
         "    NumberAnimation numberAnimation moving:shownCardToTable_0|3 [rotation] from 270 to 360 66ms OutSine\n"
         "then\n"
         "QtTableSceneParallelAnimation parallelAnimation\n"
         "  XAnimator xAnimator moving:shownCardToTable_0|3 from 413 to 413 150ms OutSine\n"},
        {"dealer chip",
         [](MovesTable& m) {
             CClientGameState after = *m.table.state;
             after.dealerIdx = 5;
             CAnimationEvent e(CAnimationEvent::kChangeDealer);
             e.m_seatIdx = 3;
             m.begin(*m.table.state, after, e);
             return e;
         },
         "QtTableSceneParallelAnimation parallelAnimation\n"
         "  ParallelAnimation parallelAnimation\n"
         "    XAnimator xAnimator table:dealerChipImage| from 128 to 442 600ms OutSine\n"
         "    YAnimator yAnimator table:dealerChipImage| from 212 to 60 600ms OutSine\n"},
        {"turn mark",
         [](MovesTable& m) {
             CClientGameState after = *m.table.state;
             after.activeIdx = 6;
             CAnimationEvent e(CAnimationEvent::kChangeActive);
             e.m_seatIdx = 1;
             m.begin(*m.table.state, after, e);
             return e;
         },
         "QtTableSceneParallelAnimation parallelAnimation\n"
         "  ParallelAnimation parallelAnimation\n"
         "    XAnimator xAnimator seat1:seatTurnMarkImage| from 200 to 588 400ms OutSine\n"
         "    YAnimator yAnimator seat1:seatTurnMarkImage| from 490 to 134 400ms OutSine\n"},
        {"bets to pot",
         [](MovesTable& m) {
             CClientGameState before = *m.table.state;
             before.seats[1].bet = 100;
             before.seats[5].bet = 40;
             CClientGameState after = before;
             after.clearAllBets();
             CAnimationEvent e(CAnimationEvent::kBetsToPot);
             e.m_action = 1;
             m.table.beginStep(before, before, after);
             return e;
         },
         "QtTableSceneParallelAnimation parallelAnimation\n"
         "  ParallelAnimation parallelAnimation\n"
         "    XAnimator xAnimator seat1:playersChipImage| from 256 to 386 550ms OutSine\n"
         "    YAnimator yAnimator seat1:playersChipImage| from 398 to 290 550ms OutSine\n"
         "  YAnimator yAnimator seat5:playersChipImage| from 133 to 290 550ms OutSine\n"},
        {"antes to pot",
         [](MovesTable& m) {
             CClientGameState before = *m.table.state;
             before.seats[3].ante = 10;
             CAnimationEvent e(CAnimationEvent::kAnteToPot);
             m.begin(before, before, e);
             return e;
         },
         "QtTableSceneParallelAnimation parallelAnimation\n"
         "  ParallelAnimation parallelAnimation\n"
         "    XAnimator xAnimator moving:singleAnteToPotAni|3 from 176 to 286 550ms OutSine\n"
         "    YAnimator yAnimator moving:singleAnteToPotAni|3 from 258 to 290 550ms OutSine\n"},
        {"pot to player",
         [](MovesTable& m) {
             CClientGameState before = *m.table.state;
             before.tableState = 2;
             before.desk.addFundsToPot(500);
             CAnimationEvent e(CAnimationEvent::kPotToPlayer);
             e.m_seatIdx = 2;
             e.m_funds = 500;
             e.m_action = 0;
             m.begin(before, before, e);
             return e;
         },
         "QtTableSceneParallelAnimation parallelAnimation\n"
         "  ParallelAnimation parallelAnimation\n"
         "    XAnimator xAnimator moving:potToPlayer_0|2 from 286 to 176 550ms OutSine\n"
         "    YAnimator yAnimator moving:potToPlayer_0|2 from 290 to 325 550ms OutSine\n"},
        {"bets to winners",
         [](MovesTable& m) {
             CAnimationEvent e(CAnimationEvent::kBetToWinner);
             e.m_seatIdx = 1;
             e.m_funds = 50;
             e.m_action = 4;
             m.begin(*m.table.state, *m.table.state, e);
             return e;
         },
         "QtTableSceneParallelAnimation parallelAnimation\n"
         "  YAnimator yAnimator moving:betToWinner_4|1 from 398 to 161 550ms OutSine\n"},
        {"pause",
         [](MovesTable& m) {
             CAnimationEvent e(CAnimationEvent::kPotToCash);
             m.begin(*m.table.state, *m.table.state, e);
             return e;
         },
         "QtTableSceneParallelAnimation parallelAnimation\n"
         "  PauseAnimation pauseAnimation 250ms\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        MovesTable m(GetParam());
        ASSERT_TRUE(m.table.opened);
        const CAnimationEvent event = c.begin(m);
        m.scene().prepareAnimationGroup(event);
        std::string dump = scenetest::animationGroupDump(m.scene(), m.scene().currentGroup());
        for (std::size_t i = 0; i < m.scene().queuedGroupCount(); ++i)
            dump += "then\n" + scenetest::animationGroupDump(m.scene(), m.scene().queuedGroup(i));
        EXPECT_EQ(dump, c.dump) << backEnd();
        // Built, not run.
        EXPECT_EQ(m.reportText(), "");
        m.scene().stopAnimation();
    }
}

// Whatever the server's lists hold, building a step neither throws nor makes more items than
// the table can show.
TEST_P(TableSceneMovesTest, OddEventsBuildBoundedGroups)
{
    MovesTable m(GetParam());
    ASSERT_TRUE(m.table.opened);
    CClientGameState before = *m.table.state;
    before.seats[1].bet = 100;
    const std::vector<std::int64_t> junk = {-1, 255, 1LL << 40, INT64_MIN, INT64_MAX, 3, 7, 0, 2};
    for (const std::int32_t type :
         {CAnimationEvent::kCardToPlayer, CAnimationEvent::kCardToTable, CAnimationEvent::kBetsToPot,
          CAnimationEvent::kChangeDealer, CAnimationEvent::kChangeActive, CAnimationEvent::kPotToPlayer,
          CAnimationEvent::kSingleBetToPot, CAnimationEvent::kCardToWidow, CAnimationEvent::kBetToWinner,
          CAnimationEvent::kAnteToPot, 18})
    {
        CAnimationEvent event(type);
        event.m_seatIdx = 254;
        event.m_action = -7;
        event.m_funds = INT64_MIN;
        for (int i = 0; i < 20000; ++i)
            event.m_params.push_back(junk[static_cast<std::size_t>(i) % junk.size()]);
        m.table.helper->setStep(before, before, before);
        EXPECT_NO_THROW(m.scene().prepareAnimationGroup(event)) << type;
        if (Poker::gui::CSceneItemsHolder* moving = m.scene().movingItems())
        {
            EXPECT_LE(moving->size(), static_cast<std::size_t>(10 * 14 + 2 * 16)) << type;
        }
        m.scene().stopAnimation();
    }
}

// A colour of the picture where it is not transparent (from its centre outwards).
QPoint opaquePixel(const QImage& image)
{
    for (int dy = 0; dy < image.height(); ++dy)
        for (int x = 0; x < image.width(); ++x)
        {
            const int y = (image.height() / 2 + dy) % image.height();
            if (qAlpha(image.pixel(x, y)) == 255)
                return QPoint(x, y);
        }
    return QPoint(-1, -1);
}

// Bets of two seats swept into the pot, stepped on the manual clock: at 0 ms each stack's
// colour is at its seat, at 275 ms where OutSine puts it, at the end at the pot.
TEST_P(TableSceneMovesTest, ASteppedSweepShowsTheChipsOnTheirWay)
{
    MovesTable m(GetParam());
    ASSERT_TRUE(m.table.opened);
    Poker::gui::CTableGraphicsData& d = *m.table.data;
    CClientGameState before = *m.table.state;
    before.seats[2].bet = 500;
    before.seats[7].bet = 5;
    CClientGameState after = before;
    after.clearAllBets();
    CAnimationEvent sweep(CAnimationEvent::kBetsToPot);
    m.table.beginStep(before, before, after);
    struct Stack
    {
        int seat;
        QPoint start;
        QPoint pixel;
        QColor colour;
    };
    std::vector<Stack> stacks;
    for (int seat : {2, 7})
    {
        QQuickItem* item = m.table.seatItem(seat, "playersChipImage");
        ASSERT_NE(item, nullptr);
        const QImage picture = d.betStacks[static_cast<std::size_t>(seat)]->image->pixmap().toImage();
        const QPoint pixel = opaquePixel(picture);
        ASSERT_GE(pixel.x(), 0);
        stacks.push_back({seat, item->position().toPoint(), pixel, picture.pixelColor(pixel)});
    }
    m.scene().prepareAnimationGroup(sweep);
    const CPosition& pot = d.potPositions[0];
    auto placeAt = [&](const Stack& s, double progress) {
        const QPoint end(pot.x - static_cast<int>(m.table.seatItem(s.seat, "playersChipImage")->width()) / 2, pot.y);
        return QPoint(static_cast<int>(std::lround(s.start.x() + (end.x() - s.start.x()) * progress)),
                      static_cast<int>(std::lround(s.start.y() + (end.y() - s.start.y()) * progress))) +
               s.pixel;
    };
    // The group starts on a later pass and its animators on the next frames; the clock stands
    // still until they are running.
    waitForStart(m.scene());
    QImage frame;
    for (int i = 0; i < 2; ++i)
    {
        QCoreApplication::processEvents();
        frame = zad::test::grabScene(m.scene());
        m.clock.advance(0);
    }
    for (const Stack& s : stacks)
        EXPECT_TRUE(zad::test::pixelNear(frame, placeAt(s, 0), s.colour, 16)) << backEnd() << " seat " << s.seat;
    // Frame by frame to half the time, each frame rendered, as a window shows it.
    for (int t = 0; t < 275; t += 25)
    {
        m.clock.advance(25);
        QCoreApplication::processEvents();
        frame = zad::test::grabScene(m.scene());
    }
    keepGrab(frame, std::string("sweep_half_") + backEnd());
    // OutSine: sin(pi/4) of the way, give or take the frame a back end starts its animators on;
    // not where a linear move would be.
    const double pi = std::acos(-1.0);
    for (const Stack& s : stacks)
    {
        bool onCurve = false;
        for (const int ms : {250, 275, 300})
            onCurve = onCurve || zad::test::pixelNear(frame, placeAt(s, std::sin(pi / 2 * ms / 550)), s.colour, 16);
        EXPECT_TRUE(onCurve) << backEnd() << " seat " << s.seat;
        EXPECT_FALSE(zad::test::pixelNear(frame, placeAt(s, 0.5), s.colour, 16)) << backEnd() << " seat " << s.seat;
    }
    ASSERT_GE(m.runToIdle(), 0);
    const QImage last = zad::test::grabScene(m.scene());
    keepGrab(last, std::string("sweep_end_") + backEnd());
    // Both stacks lie on the pot; the one drawn above shows its colour there.
    int found = 0;
    for (const Stack& s : stacks)
    {
        const QPoint end(pot.x - static_cast<int>(m.table.seatItem(s.seat, "playersChipImage")->width()) / 2, pot.y);
        found += zad::test::pixelNear(last, end + s.pixel, s.colour, 16) ? 1 : 0;
        EXPECT_FALSE(zad::test::pixelNear(last, s.start + s.pixel, s.colour, 16)) << s.seat;
    }
    EXPECT_GE(found, 1);
}

// A short hand played step by step, once with every step's animation run on the manual clock,
// once drawing the final states only: the last pictures are the same.
TEST_P(TableSceneMovesTest, AHandPlayedWithAnimationEndsAsWithout)
{
    struct Step
    {
        CAnimationEvent event;
        CClientGameState after;
    };
    auto hand = [](const CClientGameState& start) {
        std::vector<Step> steps;
        CClientGameState s = start;
        s.tableState = 1;
        s.dealerIdx = 3;
        s.activeIdx = 4;
        auto push = [&](CAnimationEvent e) { steps.push_back({std::move(e), s}); };
        CAnimationEvent dealer(CAnimationEvent::kChangeDealer);
        dealer.m_seatIdx = 2;
        push(dealer);
        s.seats[4].bet = 5;
        s.seats[5].bet = 10;
        s.seats[4].ante = 2;
        s.seats[6].ante = 2;
        CAnimationEvent deal(CAnimationEvent::kCardToPlayer);
        deal.m_seatIdx = 0;
        for (int seat : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9})
        {
            s.seats[static_cast<std::size_t>(seat)].cards.assign({seat == 0 ? 48 : -1, seat == 0 ? 49 : -1});
            if (seat != 0)
                deal.m_params.push_back(seat);
        }
        push(deal);
        s.activeIdx = 6;
        CAnimationEvent active(CAnimationEvent::kChangeActive);
        active.m_seatIdx = 4;
        push(active);
        s.seats[6].bet = 10;
        CAnimationEvent antes(CAnimationEvent::kAnteToPot);
        s.seats[4].ante = 0;
        s.seats[6].ante = 0;
        s.desk.addFundsToPot(4);
        push(antes);
        CAnimationEvent sweep(CAnimationEvent::kBetsToPot);
        s.seats[4].bet = 0;
        s.seats[5].bet = 0;
        s.seats[6].bet = 0;
        s.desk.addFundsToPot(25);
        push(sweep);
        CAnimationEvent flop(CAnimationEvent::kCardToTable);
        flop.m_params = {0, 0};
        for (std::int32_t code : {8, 21, 42})
            s.addBoardCard(code);
        push(flop);
        CAnimationEvent river(CAnimationEvent::kCardToTable);
        s.addBoardCard(13);
        push(river);
        s.tableState = 3;
        s.activeIdx = 255;
        CAnimationEvent pay(CAnimationEvent::kPotToPlayer);
        pay.m_seatIdx = 6;
        pay.m_funds = 29;
        s.seats[6].cash += 29;
        push(pay);
        return steps;
    };
    QImage pictures[2];
    for (const bool animated : {true, false})
    {
        MovesTable m(GetParam());
        ASSERT_TRUE(m.table.opened);
        m.table.data->setShowChipAmounts(true);
        CClientGameState start = *m.table.state;
        start.seats[8].flags = 0x1;
        m.finish(start);
        CClientGameState current = start;
        for (const Step& step : hand(start))
        {
            if (animated)
            {
                m.begin(current, step.after, step.event);
                m.scene().prepareAnimationGroup(step.event);
                ASSERT_GE(m.runToIdle(), 0) << step.event.m_type;
            }
            m.finish(step.after);
            current = step.after;
        }
        QCoreApplication::processEvents();
        pictures[animated ? 0 : 1] = zad::test::grabScene(m.scene());
        if (animated)
        {
            EXPECT_EQ(m.reportText().size(), std::string("start:0 finish:0 ").size() * 8 - 1) << m.reportText();
        }
    }
    keepGrab(pictures[0], std::string("hand_") + backEnd());
    EXPECT_TRUE(zad::test::imagesNear(pictures[0], pictures[1], std::string("hand_") + backEnd()));
}

INSTANTIATE_TEST_SUITE_P(BothBackEnds, TableSceneMovesTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Quick" : "Widgets"; });

}  // namespace

}  // namespace zad_table_scene_animation_test
