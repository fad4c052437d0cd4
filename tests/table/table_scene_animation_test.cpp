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
#include <QVariant>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "protocol/records/animation_event.h"
#include "scl/image.h"
#include "scl/position.h"
#include "scl/static.h"
#include "scl/window.h"
#include "table/scene_items_holder.h"
#include "table/table_graphics_data.h"
#include "table/table_quick_scene_base.h"
#include "tests/support/captured_log.h"
#include "tests/support/manual_clock.h"
#include "tests/support/table_graphics_fixture.h"
#include "tests/support/table_scene_kit.h"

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
    // The body runs before the time is checked, so even pump(0) gives the loop one pass. The total
    // can overshoot, because a pass handles events for up to 5 ms and then sleeps 1 ms to avoid
    // spinning.
    QElapsedTimer timer;
    timer.start();
    do
    {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    } while (timer.elapsed() < ms);
}

const QSize kSize(zad::test::kTableWidth, zad::test::kTableHeight);
// ScriptScene handles this type itself and passes other types to the base scene.
constexpr std::int32_t kScripted = 100;

// The image gets its picture through a pixmap, so a QGuiApplication must exist before the call.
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
    // Reached through prepareAnimationGroup(); what it adds here becomes the group that the tests
    // read back with currentGroup().
    void playAnimationEvent(const CAnimationEvent& event) override
    {
        if (event.m_type != kScripted)
        {
            CTableQuickSceneBase::playAnimationEvent(event);
            return;
        }
        // Counts moves and not script entries, so pauses leave no gaps. It serves as both the
        // item's index and its offset: move 0 flies from (0, 0) to (50, 100), move 1 from (10, 0)
        // to (60, 100). Both axes change, so a move yields an x and a y animator.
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
                // An entry other than "move" must start with a number, or std::stoi throws. A
                // negative one is passed on as it is: "-20" ends up as pause(0) in the tree.
                animatePause(std::stoi(entry));
            }
        }
    }
    // Set it before prepareAnimationGroup(). It stays in place between steps, and an empty script
    // adds nothing, which makes kScripted a step without animation.
    std::vector<std::string> script;
};

// Owns one scene with its host window and table data. The constructor argument picks the back end:
// true for quick, false for widgets.
struct SceneWindow
{
    explicit SceneWindow(bool quick)
    {
        if (quick)
            host.reset(new zad::test::CQuickSceneHost(kSize));
        else
            host.reset(new zad::test::CWidgetSceneHost(kSize));
        // Kept in a flag because gtest's fatal assertions cannot be used in a constructor; a test
        // has to check it with ASSERT_TRUE before using the scene.
        opened = zad::test::openHost(*form(), kSize);
        // The scene receives raw pointers to the host and the table data, so both must outlive it.
        scene = std::make_unique<ScriptScene>(dynamic_cast<Poker::gui::IPokerDialog*>(host.get()), table.data.get());
        scene->initScene();
    }
    ~SceneWindow()
    {
        // The scene goes first, while its host window still exists. A test may already have reset
        // it, in which case this does nothing.
        scene.reset();
        if (Poker::scl::IWindow* window = form()->formWindow())
            window->destroyWindow();
    }
    // A cross-cast from the events interface to the form interface of the same host object; host
    // keeps the ownership.
    Poker::scl::IForm* form() const { return dynamic_cast<Poker::scl::IForm*>(host.get()); }
    std::vector<zad::test::CSceneReport>& reports()
    {
        // The two hosts share no accessor for their reports, so the concrete type is probed. If it
        // is not the quick host it must be the widget one, as the constructor creates no other.
        if (auto* q = dynamic_cast<zad::test::CQuickSceneHost*>(host.get()))
            return q->reports;
        return dynamic_cast<zad::test::CWidgetSceneHost*>(host.get())->reports;
    }
    // "start:0 finish:0" and so on.
    std::string reportText()
    {
        // Joins the reports in order of arrival. The number is the kind of the run: 0 for a step,
        // 1 for a seat shift, so a shift alone reads "start:1 finish:1".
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
            // Pumps before the first check, since starts and finishes are reported on later passes
            // of the loop. Idle needs both conditions: nothing running and no current group. On
            // timeout the result is false, so callers assert it.
            pump(10);
            if (!scene->animationRunning() && scene->currentGroup() == nullptr)
                return true;
        }
        return false;
    }

    // Declared before host and scene and therefore destroyed after them, which keeps the data
    // pointer held by the scene valid.
    zad::test::CSceneTable table;
    std::unique_ptr<Poker::gui::ITableQuickSceneEvents> host;
    std::unique_ptr<ScriptScene> scene;
    bool opened = false;
};

// Calls the group's method by name through the meta-object system. The connection must be direct
// for the return value to be there at once. If the call fails, the variant stays invalid and the
// result is null, which tree() prints as "null".
QObject* childAt(QObject* group, int i)
{
    QVariant result;
    QMetaObject::invokeMethod(group, "animationAt", Qt::DirectConnection, Q_RETURN_ARG(QVariant, result),
                              Q_ARG(QVariant, i));
    return result.value<QObject*>();
}

// An invalid variant converts to 0, so an object without this method looks like an empty group.
int childCount(QObject* group)
{
    QVariant result;
    QMetaObject::invokeMethod(group, "animationCount", Qt::DirectConnection, Q_RETURN_ARG(QVariant, result));
    return result.toInt();
}

// The group's tree: "par[...]", "seq[...]", "pause(500)", "x(300)", "y(300)".
std::string tree(QObject* object)
{
    // Lets a test compare the text even when the scene has no current group.
    if (object == nullptr)
        return "null";
    const QString name = object->objectName();
    // Nodes are told apart by object name, and groups recurse into their children in playing
    // order. A group of one pause of 500 ms gives "par[pause(500)]".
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
    // An unknown node prints its own name, so an unexpected animation shows up in the failed
    // comparison.
    return name.toStdString();
}

CAnimationEvent scripted()
{
    return CAnimationEvent(kScripted);
}

// The parameter is the back end, true for quick, and goes straight into SceneWindow.
class TableSceneAnimationTest : public testing::TestWithParam<bool>
{
protected:
    // Runs once before the first test of the suite, because pixmaps, windows and the event loop
    // all need the application object.
    static void SetUpTestSuite() { zad::test::ensureSceneApplication(); }
    const char* backEnd() const { return GetParam() ? "quick" : "widgets"; }
};

TEST_P(TableSceneAnimationTest, AStepWithoutAnimationLeavesTheSceneIdle)
{
    SceneWindow w(GetParam());
    ASSERT_TRUE(w.opened);
    // The scripted type belongs in this list because the script is still empty here.
    for (const std::int32_t type : {CAnimationEvent::kPlayerAction, CAnimationEvent::kTableMessage, kScripted})
    {
        CAnimationEvent event(type);
        w.scene->prepareAnimationGroup(event);
        EXPECT_FALSE(w.scene->animationRunning()) << type;
        EXPECT_EQ(w.scene->currentGroup(), nullptr) << type;
        EXPECT_EQ(w.scene->registeredAnimationCount(), 0u) << type;
    }
    // Reports arrive on later passes of the loop, so an empty report text proves something only
    // after pumping.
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
    // Without a pause the moves sit directly in the outer parallel group. A pause brings in a
    // sequence: "move", "300", "500", "move" becomes a flight, then both pauses side by side, then
    // a flight. The middle part lasts 500 ms, the longer pause, and not 800.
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
        // The tree must be read before stopAnimation(), which clears the current group.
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
    SceneWindow w(GetParam());
    ASSERT_TRUE(w.opened);
    w.scene->script = {"60"};
    w.scene->prepareAnimationGroup(scripted());
    // Nothing is reported inside the preparing call.
    EXPECT_EQ(w.reportText(), "");
    EXPECT_TRUE(w.scene->animationRunning());
    ASSERT_TRUE(w.waitIdle());
    EXPECT_EQ(w.reportText(), "start:0 finish:0") << backEnd();
    // Compares the pointer in the report with the sender, so a window could tell which scene is
    // speaking.
    EXPECT_EQ(w.reports().front().scene, w.scene.get());
    EXPECT_FALSE(w.scene->controlTimerActive());
    EXPECT_EQ(w.scene->registeredAnimationCount(), 0u);
}

TEST_P(TableSceneAnimationTest, StoppingARunningGroupStillFinishesOnce)
{
    SceneWindow w(GetParam());
    ASSERT_TRUE(w.opened);
    // The flight and the pause take 1300 ms together, so after 30 ms the group is still in its
    // first segment, and the run is too short for the watchdog to step in.
    w.scene->script = {"move", "1000"};
    w.scene->prepareAnimationGroup(scripted());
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

// A 5 s pause is cut by the watchdog about 2 s after its start: one warning, one finish.
TEST_P(TableSceneAnimationTest, TheWatchdogCutsALongRun)
{
    // Created before the window so that it is already capturing when the watchdog writes its
    // warning.
    zad::test::CapturedLog log;
    SceneWindow w(GetParam());
    ASSERT_TRUE(w.opened);
    CAnimationEvent pause(18);
    pause.m_funds = 5000;
    QElapsedTimer timer;
    timer.start();
    w.scene->prepareAnimationGroup(pause);
    // The limit is below the 5000 ms of the pause, so reaching idle in time means that the run was
    // cut and did not end by itself.
    ASSERT_TRUE(w.waitIdle(4500));
    const qint64 took = timer.elapsed();
    // Wide bounds around the 2 s of the watchdog: the lower one allows for timer tolerance, the
    // upper one for a slow machine, while still staying well below 5 s.
    EXPECT_GE(took, 1900);
    EXPECT_LT(took, 3500);
    pump(50);
    EXPECT_EQ(w.reportText(), "start:0 finish:0") << backEnd();
    const std::string lines = log.take();
    const std::string warning = "Animation control timer detects running animation, abort.";
    const auto first = lines.find(warning);
    EXPECT_NE(first, std::string::npos) << lines;
    // Searching again from one character past the first hit proves that the warning was written
    // once.
    EXPECT_EQ(lines.find(warning, first + 1), std::string::npos) << lines;
    EXPECT_NE(lines.find("Client.TableQuickSceneBase"), std::string::npos) << lines;
}

// The slot fired by hand on a chain with queued groups: they are deleted unplayed.
TEST_P(TableSceneAnimationTest, TheWatchdogDropsTheQueue)
{
    SceneWindow w(GetParam());
    ASSERT_TRUE(w.opened);
    w.scene->script = {"1500"};
    w.scene->prepareAnimationGroup(scripted());
    pump(20);
    EXPECT_EQ(w.reportText(), "start:0");
    QObject* group = w.scene->currentGroup();
    // The pointer is kept across the slot call and its property is read right after it, before
    // another pass of the event loop could delete the group.
    ASSERT_NE(group, nullptr);
    w.scene->onControlTimerFired();
    EXPECT_TRUE(group->property("wasAnimationGroupFinishedCalled").toBool());
    // The scene stops running inside the call itself, while the finish report is checked only
    // after the loop has run.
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
    // No pass of the loop has run since the step was prepared, so the start report is still
    // pending. Deleting the scene must drop it, or it would reach the window from a dead scene
    // during the pump below.
    w.scene.reset();
    pump(100);
    EXPECT_EQ(w.reportText(), "");
}

TEST_P(TableSceneAnimationTest, MovesBetweenEqualPositionsNeedAlways)
{
    SceneWindow w(GetParam());
    ASSERT_TRUE(w.opened);
    // This run serves to obtain a real moving item; the items holder is there while the step is in
    // progress and is gone after stopAnimation().
    w.scene->script = {"move"};
    w.scene->prepareAnimationGroup(scripted());
    Poker::scl::IStatic* item = w.scene->movingItems()->item("scripted", 0);
    ASSERT_NE(item, nullptr);
    const CPosition here(5, 6, 10, 10);
    // The last argument asks for an animation even when nothing moves. Without it, equal positions
    // give null; with it, an x animator from 5 to 5 just holds the item for 100 ms.
    EXPECT_EQ(w.scene->createMoveAnimation(item, here, here, 100, 0, false), nullptr);
    QObject* held = w.scene->createMoveAnimation(item, here, here, 100, 0, true);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->objectName(), "xAnimator");
    EXPECT_EQ(held->property("from").toInt(), 5);
    EXPECT_EQ(held->property("to").toDouble(), 5.0);
    // Only y differs, so a bare y animator comes back with no group around it. The 18 is the
    // number of QEasingCurve::OutSine, which the check below confirms.
    QObject* onlyY = w.scene->createMoveAnimation(item, here, CPosition(5, 60, 10, 10), 100, 18, false);
    ASSERT_NE(onlyY, nullptr);
    EXPECT_EQ(onlyY->objectName(), "yAnimator");
    EXPECT_EQ(onlyY->property("easing").value<QEasingCurve>().type(), QEasingCurve::OutSine);
    // A null item gives null even when an animation is demanded.
    EXPECT_EQ(w.scene->createMoveAnimation(nullptr, here, CPosition(1, 1, 1, 1), 100, 0, true), nullptr);
    w.scene->stopAnimation();
}

TEST_P(TableSceneAnimationTest, TheSeatShiftStepsOnePositionAtATimeWithoutWrapping)
{
    SceneWindow w(GetParam());
    ASSERT_TRUE(w.opened);
    const int n = static_cast<int>(w.table.data->seats.size());
    // With fewer than two seats n - 1 would be 0, the very request that the next line expects to
    // be refused.
    ASSERT_GE(n, 2);
    // The table already has shift 0, so there is nothing to play: the request returns false and no
    // run is reported.
    EXPECT_FALSE(w.scene->requestSeatShift(0));
    EXPECT_EQ(w.reportText(), "");
    // The farthest target shows the direction. With 10 seats, shift 9 takes nine forward steps,
    // 900 ms in all, although a single step back would reach the same place.
    ASSERT_TRUE(w.scene->requestSeatShift(n - 1));
    QObject* top = w.scene->currentGroup();
    ASSERT_NE(top, nullptr);
    ASSERT_EQ(childCount(top), 1);
    QObject* sequence = childAt(top, 0);
    ASSERT_EQ(sequence->objectName(), "sequentialAnimation");
    // n - 1 forward steps of 100 ms, never one step backwards.
    EXPECT_EQ(childCount(sequence), n - 1);
    EXPECT_EQ(w.scene->animationKind(), 1);
    // Asking again for the target that is already being played is refused, so the shift is not
    // queued twice.
    EXPECT_FALSE(w.scene->requestSeatShift(n - 1));
    ASSERT_TRUE(w.waitIdle());
    EXPECT_EQ(w.reportText(), "start:1 finish:1") << backEnd();
    EXPECT_EQ(w.table.data->seatShift, n - 1);
}

TEST_P(TableSceneAnimationTest, ASeatShiftAskedDuringAStepPlaysAfterIt)
{
    SceneWindow w(GetParam());
    ASSERT_TRUE(w.opened);
    w.scene->script = {"50"};
    w.scene->prepareAnimationGroup(scripted());
    // Accepted while the step is still playing, but the kind stays 0 until the shift has its turn.
    EXPECT_TRUE(w.scene->requestSeatShift(2));
    EXPECT_EQ(w.scene->animationKind(), 0);
    ASSERT_TRUE(w.waitIdle());
    // Further passes after idle give a late extra report the chance to appear and fail the
    // comparison.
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
    SceneWindow w(GetParam());
    ASSERT_TRUE(w.opened);
    CAnimationEvent deal(CAnimationEvent::kCardToPlayer);
    // This seat takes the first card and m_params lists the following ones, so the order is 0, 3,
    // 5, then 0, 3, 5 again. A seat's second appearance makes its card number 1. Leaving out 77
    // and -1, that is six cards.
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
            // An item is found by its name together with the seat: the name carries the place in
            // the hand, the index the seat.
            Poker::scl::IStatic* item = moving->item(CStringUtf8(("cardToPlayer_" + std::to_string(n)).c_str()), seat);
            ASSERT_NE(item, nullptr) << seat << " " << n;
            // Items of both back ends are Quick items underneath, so the same checks on position
            // and visibility serve both.
            auto* quick = qobject_cast<QQuickItem*>(dynamic_cast<Poker::scl::IWindow*>(item)->object());
            ASSERT_NE(quick, nullptr);
            EXPECT_FALSE(quick->isVisible());
            // The second card starts as far to the right or left of the first as it will lie in
            // the hand, so a seat's two cards keep their spacing throughout the flight. For n = 0
            // the offset is 0.
            const int offset = data.hiddenCardPoint(seat, n).x() - data.hiddenCardPoint(seat, 0).x();
            // The card is centred on the widow point horizontally, hence half its width, while its
            // top edge lies at the point's y.
            EXPECT_EQ(static_cast<int>(quick->x()), data.widowPoint.x() - card.width() / 2 + offset) << seat << n;
            EXPECT_EQ(static_cast<int>(quick->y()), data.widowPoint.y());
        }
    }
    const std::string t = tree(w.scene->currentGroup());
    // No pause means a single segment: the six cards fly at the same time and not one after
    // another.
    EXPECT_EQ(t.find("pause"), std::string::npos) << t;
    pump(20);
    EXPECT_EQ(w.reportText(), "start:0");
    // Shown once the group runs.
    Poker::scl::IStatic* first = w.scene->movingItems()->item("cardToPlayer_0", 0);
    auto* quick = qobject_cast<QQuickItem*>(dynamic_cast<Poker::scl::IWindow*>(first)->object());
    EXPECT_TRUE(quick->isVisible());
    ASSERT_TRUE(w.waitIdle());
    EXPECT_EQ(w.reportText(), "start:0 finish:0");
    // The holder is gone once the run has finished, so item pointers taken earlier must not be
    // used from here on.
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
    // The first card comes from m_seatIdx, then the pairs (4, 0) and (9, 0) follow: two cards from
    // seat 4 and one from seat 9. The closing 6 has no partner and is dropped, so there are three
    // items.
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
        // Unlike dealt cards, these are visible before the group starts, lying where the seat's
        // hidden cards were.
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
    // The event adds no animation, so no group is made and the scene stays idle.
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
    // Installed before the window is created. The inner block then destroys the scene and window
    // before the driver is uninstalled.
    driver.install();
    {
        SceneWindow w(GetParam());
        ASSERT_TRUE(w.opened);
        const Poker::gui::CTableGraphicsData& data = *w.table.data;
        const CImage& card = data.hiddenCardImage();
        ASSERT_FALSE(card.isNull());
        const QImage face = card.pixmap().toImage();
        const QPoint middle(card.width() / 2, card.height() / 2);
        // The colour in the middle of the card's face is the mark looked for in each frame, at the
        // expected card position plus the same middle offset.
        const QColor colour = face.pixelColor(middle);
        CAnimationEvent deal(CAnimationEvent::kCardToPlayer);
        deal.m_seatIdx = 2;
        deal.m_params = {7};
        w.scene->prepareAnimationGroup(deal);
        QCoreApplication::processEvents();
        (void)zad::test::grabScene(*w.scene);
        // Advancing by zero gives the animations a tick at time 0, so the first frame shows the
        // start of the flight.
        clock.advance(0);
        QCoreApplication::processEvents();
        // OutSine is sin(t * pi / 2). At 150 of 300 ms t is 0.5, which gives about 0.707: a card
        // with 100 pixels to go has covered 71. acos(-1) supplies pi.
        const double eased[] = {0.0, std::sin(std::acos(-1.0) / 4), 1.0};
        for (int step = 0; step < 3; ++step)
        {
            // The first frame is taken without moving the clock, so the steps stand at 0, 150 and
            // 300 ms.
            if (step > 0)
                clock.advance(150);
            QCoreApplication::processEvents();
            const QImage frame = zad::test::grabScene(*w.scene);
            ASSERT_FALSE(frame.isNull());
            for (int seat : {2, 7})
            {
                // Both seats get a single card, so the start point needs no offset for a second
                // one.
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

// testing::Bool() runs every test with false and with true; the lambda turns the value into the
// readable suffix of the test's name.
INSTANTIATE_TEST_SUITE_P(BothBackEnds, TableSceneAnimationTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Quick" : "Widgets"; });

}  // namespace
