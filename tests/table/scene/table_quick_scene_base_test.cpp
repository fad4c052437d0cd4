// The table scene base on both back ends: the scene's own QQuickWidget or its place under the
// Qt Quick window's content item, the shared engine and component, the composed background in
// the grabs, the seat holders, clearing a seat, the winner popups, and the stepped animation
// driver of the scene tests.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWidget>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QUrl>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "base/exception.h"
#include "datamodel/client_data_model.h"
#include "protocol/records/table_player_info.h"
#include "scl/image.h"
#include "scl/qt_quick_control.h"
#include "scl/image_with_point.h"
#include "scl/quick_static.h"
#include "scl/quick_window.h"
#include "table/gamedata/game_data_helper.h"
#include "table/graphics/table_graphics_data.h"
#include "table/scene/scene_items_holder.h"
#include "table/scene/table_quick_scene_base.h"
#include "tests/support/manual_clock.h"
#include "tests/support/table_graphics_fixture.h"
#include "tests/support/table_scene_kit.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_table_quick_scene_base_test
{

namespace
{

using Poker::gui::CSceneItemsHolder;
using Poker::gui::CTableQuickSceneBase;
using Poker::scl::CImage;
using Poker::scl::CImageWithPoint;
using Poker::scl::CPoint;
using zad::base::CStringUtf8;

// Hosts, opened forms and expected pictures share this one size, so unless a test scales the
// scene, a scene point and a pixel of the grab have the same coordinates.
const QSize kSize(zad::test::kTableWidth, zad::test::kTableHeight);

CImage solid(int width, int height, const QColor& colour)
{
    QPixmap pixmap(width, height);
    pixmap.fill(colour);
    CImage image;
    image.setPixmap(pixmap);
    return image;
}

// A scene of a table window on one back end.
struct SceneWindow
{
    // gtest's ASSERT macros return from the function they stand in, which a constructor does not
    // allow. The result of opening is therefore kept in opened, and a test that depends on the
    // window asserts it itself.
    SceneWindow(bool quick, std::uint32_t flags = 0, std::int32_t tableState = 1) : table(flags, tableState)
    {
        if (quick)
            host.reset(new zad::test::CQuickSceneHost(kSize));
        else
            host.reset(new zad::test::CWidgetSceneHost(kSize));
        opened = zad::test::openHost(*form(), kSize);
        // The host is held by its events interface, so the dialog interface is reached by a cast
        // across the same object. The scene is given bare pointers to the host and the table data,
        // and both have to outlive it.
        scene = std::make_unique<CTableQuickSceneBase>(dynamic_cast<Poker::gui::IPokerDialog*>(host.get()),
                                                       table.data.get());
    }
    // The scene goes first, while the window and the table data it points to still exist. The
    // window is then destroyed through its form, and the host object itself is freed with the
    // members afterwards.
    ~SceneWindow()
    {
        scene.reset();
        if (Poker::scl::IWindow* window = form()->formWindow())
            window->destroyWindow();
    }
    // A cast across from the events interface to the form interface of the same host. The callers
    // dereference the result unchecked, so a new kind of host has to implement both.
    Poker::scl::IForm* form() const { return dynamic_cast<Poker::scl::IForm*>(host.get()); }
    QObject* windowObject() const { return form()->formWindow()->object(); }

    // Members are destroyed in reverse order, so keep the table declared first: its data then
    // outlasts both the host and the scene. The constructor also needs it ready before it builds
    // the scene.
    zad::test::CSceneTable table;
    std::unique_ptr<Poker::gui::ITableQuickSceneEvents> host;
    std::unique_ptr<CTableQuickSceneBase> scene;
    bool opened = false;
};

// The parameter picks the back end: true is a Qt Quick window, false a widget window with a
// QQuickWidget in it.
class TableQuickSceneBaseTest : public testing::TestWithParam<bool>
{
protected:
    static void SetUpTestSuite() { zad::test::ensureSceneApplication(); }
    // The override is static and would reach the scenes of later tests. TearDown runs even when an
    // ASSERT has left the test early, so a broken scene address cannot leak out of the test that
    // set it.
    void TearDown() override { CTableQuickSceneBase::setSceneUrlOverride(QString()); }
    const char* backEnd() const { return GetParam() ? "quick" : "widgets"; }
};

// A ten-seat table drawn by the base scene: the table background and the felt at their points;
// the jackpot logo only under its flag bits.
TEST_P(TableQuickSceneBaseTest, TheFixtureTableGrabsWithItsBackgroundColours)
{
    for (const std::uint32_t flags : {0u, 0x8u})
    {
        SceneWindow w(GetParam(), flags);
        ASSERT_TRUE(w.opened) << backEnd();
        w.scene->initScene();
        const QImage picture = zad::test::grabScene(*w.scene);
        ASSERT_FALSE(picture.isNull()) << backEnd();
        EXPECT_EQ(picture.size(), kSize) << backEnd();
        EXPECT_TRUE(zad::test::pixelNear(picture, zad::test::tableBackgroundProbe(), zad::test::kTableBackgroundColour))
            << backEnd();
        EXPECT_TRUE(zad::test::pixelNear(picture, zad::test::feltProbe(), zad::test::kFeltColour)) << backEnd();
        // One probe point serves both rounds: under 0x8 it must show the logo's colour, and with
        // no flags the table background, so the logo is known to be absent and not merely drawn
        // elsewhere.
        const QColor logo = flags != 0 ? zad::test::kJackpotLogoColour : zad::test::kTableBackgroundColour;
        EXPECT_TRUE(zad::test::pixelNear(picture, zad::test::jackpotLogoProbe(), logo)) << backEnd() << flags;

        ASSERT_NE(w.scene->backgroundStatic(), nullptr);
        auto* background = qobject_cast<QQuickItem*>(w.scene->backgroundStatic()->object());
        ASSERT_NE(background, nullptr);
        EXPECT_EQ(background->z(), 0);
        EXPECT_EQ(background->parentItem(), w.scene->sceneItem());
        // The layers were let go once composed.
        EXPECT_TRUE(w.table.data->tableImages[0].isUnloaded());
    }
}

TEST_P(TableQuickSceneBaseTest, TheSceneHangsWhereItsBackEndPutsIt)
{
    SceneWindow w(GetParam());
    ASSERT_TRUE(w.opened);
    w.scene->initScene();
    QQuickItem* scene = w.scene->sceneItem();
    QQuickItem* root = w.scene->rootItem();
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(scene->parentItem(), root);
    EXPECT_EQ(scene->size(), QSizeF(kSize));
    EXPECT_NE(w.scene->tableItems(), nullptr);
    EXPECT_FALSE(w.scene->tableItems()->formLayout());
    if (GetParam())
    {
        EXPECT_EQ(w.scene->quickWidget(), nullptr);
        EXPECT_EQ(w.scene->widgetControl(), nullptr);
        auto* window = qobject_cast<QQuickWindow*>(w.windowObject());
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(root->parentItem(), window->contentItem());
        // Siblings of equal z are painted in child order, so as the first child the scene lies
        // beneath the window's other items of that z.
        EXPECT_EQ(window->contentItem()->childItems().first(), root);
        EXPECT_FALSE(root->clip());
        root->setPosition(QPointF(10, 20));
        // The root sits at (10, 20) in the window, so (15, 27) in the dialog is (15 - 10, 27 - 20)
        // = (5, 7) in the scene.
        EXPECT_EQ(w.scene->mapFromDialog(QPoint(15, 27)), QPoint(5, 7));
    }
    else
    {
        QQuickWidget* view = w.scene->quickWidget();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->parentWidget(), qobject_cast<QWidget*>(w.windowObject()));
        EXPECT_EQ(view->quickWindow()->color(), QColor(Qt::black));
        EXPECT_EQ(view->size(), kSize);
        EXPECT_TRUE(view->isVisible());
        EXPECT_TRUE(root->clip());
        EXPECT_EQ(view->rootObject(), root);
        // Here the widget is moved and not the root item: on this back end the offset between
        // dialog and scene is the place of the view in its parent, and the mapping has to take
        // that into account.
        view->move(10, 20);
        EXPECT_EQ(w.scene->mapFromDialog(QPoint(15, 27)), QPoint(5, 7));
    }
    // A scene scaled down into a smaller window: its points come back in design coordinates.
    scene->setTransformOrigin(QQuickItem::TopLeft);
    // The offset of (10, 20) from the branch above still holds, so (65, 77) becomes ((65 - 10) /
    // 0.5, (77 - 20) / 0.5) = (110, 114). The origin is set to the top left because an item scales
    // about its centre by default, which would shift these numbers.
    scene->setScale(0.5);
    EXPECT_EQ(w.scene->mapFromDialog(QPoint(65, 77)), QPoint(110, 114));
    scene->setScale(1.0);
    w.scene->clearScene();
    EXPECT_EQ(w.scene->sceneItem(), nullptr);
    EXPECT_EQ(w.scene->rootItem(), nullptr);
    EXPECT_EQ(w.scene->quickWidget(), nullptr);
    // With no scene left to map into, the point comes back unchanged.
    EXPECT_EQ(w.scene->mapFromDialog(QPoint(3, 4)), QPoint(3, 4));
}

TEST_P(TableQuickSceneBaseTest, ScenesShareOneEngineAndOneComponent)
{
    SceneWindow first(GetParam());
    first.scene->initScene();
    QQmlEngine* engine = CTableQuickSceneBase::sharedEngine();
    ASSERT_NE(engine, nullptr);
    // The forms' Qt Quick controls run on the same engine: one type loader thread, one script heap.
    EXPECT_EQ(engine, Poker::scl::QtQuickControl::engine());
    // The count is read after the first scene is built and is only compared with itself, because
    // earlier tests in the process may already have compiled the component.
    const int compilations = CTableQuickSceneBase::componentCompilations();
    // The second scene uses the other back end, so the engine and the component are shown to be
    // shared across back ends and not just between scenes of one kind.
    SceneWindow second(!GetParam());
    second.scene->initScene();
    EXPECT_EQ(CTableQuickSceneBase::sharedEngine(), engine);
    EXPECT_EQ(CTableQuickSceneBase::componentCompilations(), compilations);
    EXPECT_EQ(qmlEngine(first.scene->sceneItem()), engine);
    EXPECT_EQ(qmlEngine(second.scene->sceneItem()), engine);
    EXPECT_NE(first.scene->sceneItem(), second.scene->sceneItem());
}

// A scene file that does not compile fails every scene with its error, and the next scene
// compiles again once the file is mended.
TEST_P(TableQuickSceneBaseTest, ABrokenSceneFileFailsWithItsErrorAndTheNextSceneRetries)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("QtTableScene.qml");
    {
        // The inner block closes the file, which writes its content out before the QML engine
        // reads it.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The property without a value is a syntax error on the second line of the file, which is
        // why the message is searched for "QtTableScene.qml:2" below.
        file.write("import QtQuick 2.12\nItem { objectName: }\n");
    }
    CTableQuickSceneBase::setSceneUrlOverride(QUrl::fromLocalFile(path).toString());
    // The second round meets the same broken file. Its compilation count must rise by one again,
    // which shows that the failed component was dropped and not kept for the next scene.
    for (int round = 0; round < 2; ++round)
    {
        SceneWindow w(GetParam());
        const int before = CTableQuickSceneBase::componentCompilations();
        try
        {
            w.scene->initScene();
            ADD_FAILURE() << "no exception";
        }
        catch (const zad::base::xml::EXmlException& e)
        {
            const std::string what = e.what();
            EXPECT_EQ(what.rfind("Cannot create Table Scene component: ", 0), 0u) << what;
            EXPECT_NE(what.find("QtTableScene.qml:2"), std::string::npos) << what;
        }
        EXPECT_FALSE(CTableQuickSceneBase::hasSharedComponent());
        EXPECT_EQ(CTableQuickSceneBase::componentCompilations(), before + 1);
    }
    // A file whose root is no item (a file of its own: the engine keeps what it compiled by
    // address).
    const QString objectPath = dir.filePath("QtTableSceneObject.qml");
    {
        QFile file(objectPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // This file compiles, so the failure comes one step later, when the created object turns
        // out to be no item, and it carries a different message.
        file.write("import QtQuick 2.12\nQtObject {}\n");
    }
    CTableQuickSceneBase::setSceneUrlOverride(QUrl::fromLocalFile(objectPath).toString());
    {
        SceneWindow w(GetParam());
        try
        {
            w.scene->initScene();
            ADD_FAILURE() << "no exception";
        }
        catch (const zad::base::xml::EXmlException& e)
        {
            EXPECT_STREQ(e.what(), "Cannot create Table Scene object!");
        }
    }
    CTableQuickSceneBase::setSceneUrlOverride(QString());
    SceneWindow w(GetParam());
    // An ordinary scene is built in the same process after both kinds of failure, so neither of
    // them may leave anything behind in the shared engine or component.
    w.scene->initScene();
    EXPECT_NE(w.scene->sceneItem(), nullptr);
}

TEST_P(TableQuickSceneBaseTest, SeatHoldersGrowOnDemandOnlyWithinTheTable)
{
    // Not drawn yet: the full redraw makes the holder of every seat of the table.
    SceneWindow w(GetParam());
    // Holders are made up to and including the seat asked for: seat 1 gives two (0 and 1), seat 5
    // gives six. Asking for a seat again returns the holder it already has.
    ASSERT_NE(w.scene->seatItems(1), nullptr);
    EXPECT_EQ(w.scene->seatHolderCount(), 2u);
    CSceneItemsHolder* five = w.scene->seatItems(5);
    ASSERT_NE(five, nullptr);
    EXPECT_EQ(w.scene->seatHolderCount(), 6u);
    EXPECT_EQ(w.scene->seatItems(5), five);
    EXPECT_FALSE(five->formLayout());
    // Seat numbers from the server past the table's seats get none.
    for (const int seat : {10, 255, 4000, -1})
        EXPECT_EQ(w.scene->seatItems(seat), nullptr) << seat;
    // The refused seats must not have grown the list either: a number such as 4000 would otherwise
    // create thousands of holders.
    EXPECT_EQ(w.scene->seatHolderCount(), 6u);
}

TEST_P(TableQuickSceneBaseTest, ClearSeatKeepsCardsAndWinChanceByName)
{
    SceneWindow w(GetParam());
    w.scene->initScene();
    const char* names[] = {"playersHiddenCards", "playersShownCards", "seatMixedCards", "seatWinChanceBarImage",
                           "seatBgImage", "seatNickText"};
    struct Case
    {
        bool withWinChance;
        bool withCards;
        std::vector<std::string> kept;
    };
    // Each flag adds its own names to what is cleared: the three card names go only with
    // withCards, the win chance bar only with withWinChance. The background and the nick are in
    // neither group, so they go in all four cases.
    const Case cases[] = {
        {false, false, {"playersHiddenCards", "playersShownCards", "seatMixedCards", "seatWinChanceBarImage"}},
        {true, false, {"playersHiddenCards", "playersShownCards", "seatMixedCards"}},
        {false, true, {"seatWinChanceBarImage"}},
        {true, true, {}},
    };
    for (const Case& c : cases)
    {
        // The holder is the same one in each round. All six items are set again first, so a case
        // does not depend on what the one before it removed.
        CSceneItemsHolder* seat = w.scene->seatItems(3);
        ASSERT_NE(seat, nullptr);
        for (const char* name : names)
            seat->setImageItem(name, std::uint32_t{0}, CImageWithPoint(CPoint(0, 0), solid(4, 4, Qt::red)), 6000, 255);
        w.scene->clearSeat(3, c.withWinChance, c.withCards);
        std::vector<std::string> kept;
        for (const Poker::gui::CSceneItemEntry& e : seat->entries())
            kept.push_back(e.name.c_str());
        // The kept names are compared as a sorted list, so the order of the holder's entries does
        // not matter, but the names in the cases above have to be written in alphabetical order.
        std::sort(kept.begin(), kept.end());
        EXPECT_EQ(kept, c.kept) << c.withWinChance << c.withCards;
    }
    // Seats outside the table are passed over. Nothing is checked afterwards; the calls just have
    // to return.
    w.scene->clearSeat(10, true, true);  // no such seat
    w.scene->clearSeat(-1, true, true);
}

TEST_P(TableQuickSceneBaseTest, WinnerPopupsStayInStatesTwoAndThreeAndTheWinnerSeatInTwo)
{
    struct Case
    {
        std::int32_t state;
        bool popupKept;
        bool seatKept;
    };
    // States 2 and 3 differ only in the seat: in state 3 the popups stay although the winner's
    // seat is already forgotten.
    const Case cases[] = {{0, false, false}, {1, false, false}, {2, true, true}, {3, true, false}};
    for (const Case& c : cases)
    {
        SceneWindow w(GetParam());
        w.table.data->winnerPopupImage = CImageWithPoint(CPoint(10, 10), solid(30, 10, Qt::white));
        w.scene->initScene();
        // Popups are put on two seats while only seat 4 is the winner, so the test shows that the
        // state decides whether they stay, not the winning seat.
        for (int seat : {0, 4})
            w.scene->seatItems(seat)->setImageItem("winnerPopupImage", CImageWithPoint(CPoint(0, 0), solid(4, 4, Qt::red)),
                                                   CTableQuickSceneBase::kTopAnimationZ, 255);
        w.scene->setWinnerSeat(4);
        w.table.setTableState(c.state);
        w.scene->showWinnerPopups(true);
        for (int seat : {0, 4})
            EXPECT_EQ(w.scene->seatItems(seat)->item("winnerPopupImage") != nullptr, c.popupKept) << c.state;
        // 255 is what winnerSeat() reads once the seat has been dropped.
        EXPECT_EQ(w.scene->winnerSeat(), c.seatKept ? 4 : 255) << c.state;
    }
}

TEST_P(TableQuickSceneBaseTest, AZeroSizeSceneStillBuilds)
{
    SceneWindow w(GetParam());
    // The graphics data is itself an image, and the scene takes its size from that part. Assigning
    // through the base reference empties only this image and leaves the layers and the other data
    // as they were.
    static_cast<CImage&>(*w.table.data) = CImage();
    w.scene->initScene();
    ASSERT_NE(w.scene->sceneItem(), nullptr);
    EXPECT_EQ(w.scene->sceneItem()->size(), QSizeF(0, 0));
    EXPECT_NE(w.scene->backgroundStatic(), nullptr);
}

TEST_P(TableQuickSceneBaseTest, ReloadTableBackgroundComposesFromTheFilesAgain)
{
    SceneWindow w(GetParam());
    w.scene->initScene();
    // Composing the background has already released this layer, so the reload below cannot simply
    // use the picture in memory.
    ASSERT_TRUE(w.table.data->tableImages[1].isUnloaded());
    w.scene->reloadTableBackground();
    const QImage picture = zad::test::grabScene(*w.scene);
    EXPECT_TRUE(zad::test::pixelNear(picture, zad::test::feltProbe(), zad::test::kFeltColour)) << backEnd();
    EXPECT_TRUE(zad::test::pixelNear(picture, zad::test::tableBackgroundProbe(), zad::test::kTableBackgroundColour))
        << backEnd();
}

// The same table on both back ends: one picture, up to a small tolerance.
TEST(TableQuickSceneBackEnds, BothBackEndsDrawTheSamePicture)
{
    zad::test::ensureSceneApplication();
    QImage pictures[2];
    for (const bool quick : {false, true})
    {
        SceneWindow w(quick, 0x1000u);
        ASSERT_TRUE(w.opened);
        w.scene->initScene();
        // The chip covers (390, 300) to (405, 315), so the point (398, 308) probed at the end lies
        // well inside it, away from its edges.
        w.scene->tableItems()->setImageItem("dealerChip", CImageWithPoint(CPoint(390, 300), solid(16, 16, Qt::white)),
                                            6000, 128);
        w.scene->repaintScene();
        // Both grabs are brought to one pixel format without alpha, so that the comparison sees
        // only differences in colour.
        pictures[quick ? 1 : 0] = zad::test::grabScene(*w.scene).convertToFormat(QImage::Format_RGB32);
    }
    EXPECT_TRUE(zad::test::imagesNear(pictures[1], pictures[0], "scene_back_ends", 2));
    // Half-transparent white over the felt.
    const QColor felt = zad::test::kFeltColour;
    // White at half opacity over a channel c gives (255 + c) / 2: 55 becomes 155. The chip's real
    // opacity is 128 / 255, slightly over a half, and the tolerance of 3 takes up that difference
    // and the rounding.
    const QColor half((255 + felt.red()) / 2, (255 + felt.green()) / 2, (255 + felt.blue()) / 2);
    for (const QImage& picture : pictures)
        EXPECT_TRUE(zad::test::pixelNear(picture, QPoint(398, 308), half, 3));
}

INSTANTIATE_TEST_SUITE_P(BothBackEnds, TableQuickSceneBaseTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Quick" : "Widgets"; });

// The stepped driver moves the Animator types frame by frame under the software render loop.
// Animators move what is drawn (the item's node); the item's own property is written back only
// when the animator stops, so the frames are read from the grabs.
struct AnimatorCase
{
    const char* animator;
    // The ends are text because they are pasted into the QML source as they stand; the test turns
    // them into numbers with std::stod for the expected values.
    const char* from;
    const char* to;
};

class SteppedAnimatorTest : public testing::TestWithParam<AnimatorCase>
{
protected:
    static void SetUpTestSuite() { zad::test::ensureSceneApplication(); }
};

// 300 ms, OutSine: at 150 ms the animation is at sin(pi / 4) of its way.
const double kHalfWay = std::sin(std::acos(-1.0) / 4);

// The drawn value of the animated property in a frame of the 400 x 400 window, where a red
// 200 x 10 bar starts at (0, 0) (rotation: centred on (200, 200)).
double drawnValue(const char* animator, const QImage& frame)
{
    const QColor red(Qt::red);
    const std::string kind = animator;
    if (kind == "XAnimator")
    {
        // Row 5 runs through the 10 pixel high bar, so the first red pixel from the left is the
        // bar's x. If no red is found the answer is -1, which is outside the tolerance of all
        // expected positions.
        for (int x = 0; x < frame.width(); ++x)
            if (frame.pixelColor(x, 5) == red)
                return x;
        return -1;
    }
    if (kind == "YAnimator")
    {
        for (int y = 0; y < frame.height(); ++y)
            if (frame.pixelColor(5, y) == red)
                return y;
        return -1;
    }
    // Red has no green and the white window has it in full, so the green channel tells how much
    // white shows through. At opacity 0.293 it is about 180, and 1 - 180 / 255 gives 0.294.
    if (kind == "OpacityAnimator")
        return 1.0 - frame.pixelColor(5, 5).green() / 255.0;
    // Rotation: the angle whose ray from the centre, 80 pixels out, lands on the bar.
    for (int degrees = 0; degrees <= 90; ++degrees)
    {
        const double a = degrees * std::acos(-1.0) / 180;
        // Window y grows downwards and QML turns items clockwise, so adding the sine to y follows
        // the rotation. A radius of 80 stays within the bar, which reaches 100 pixels from its
        // centre.
        const QPoint p(static_cast<int>(std::lround(200 + 80 * std::cos(a))),
                       static_cast<int>(std::lround(200 + 80 * std::sin(a))));
        if (frame.pixelColor(p) == red)
        {
            // The bar is 10 pixels thick, so at this radius it covers about 3.6 degrees to each
            // side of its true angle. The middle of the first and last angle that hit it is taken:
            // at 63.6 degrees, hits from about 61 to 67 give 64.
            int last = degrees;
            while (last < 90)
            {
                const double b = (last + 1) * std::acos(-1.0) / 180;
                const QPoint q(static_cast<int>(std::lround(200 + 80 * std::cos(b))),
                               static_cast<int>(std::lround(200 + 80 * std::sin(b))));
                if (frame.pixelColor(q) != red)
                    break;
                ++last;
            }
            return (degrees + last) / 2.0;
        }
    }
    return -1;
}

TEST_P(SteppedAnimatorTest, AnAnimatorDrawsItsEasedValuesAtZeroHalfAndFullTime)
{
    const AnimatorCase c = GetParam();
    zad::test::ManualClock clock;
    zad::test::CSteppedAnimationDriver driver(clock);
    // Installed before the window and its animator exist, so that the animation takes its time
    // from the manual clock from the start and not from real time.
    driver.install();
    {
        // The inner block ends the window, the engine and the animated item before the driver is
        // uninstalled. Within it the object is declared after the engine and so is destroyed
        // before it.
        QQuickWindow window;
        window.setColor(Qt::white);
        window.resize(400, 400);
        window.show();
        QQmlEngine engine;
        QQmlComponent component(&engine);
        // An item turns about its centre, and a 200 x 10 bar at (100, 195) has its centre at (200,
        // 200), the point drawnValue() measures from. The other bars stay at (0, 0).
        const std::string rotation = std::string(c.animator) == "RotationAnimator" ? "x: 100; y: 195; " : "";
        // An animation declared on a property starts by itself when the item is created. With
        // running set to false it waits until the item is in the window and the test starts it.
        const std::string source = "import QtQuick 2.12\nRectangle { width: 200; height: 10; color: 'red'; " + rotation +
                                   "\n  " + c.animator + " on " +
                                   (std::string(c.animator) == "XAnimator"         ? "x"
                                    : std::string(c.animator) == "YAnimator"       ? "y"
                                    : std::string(c.animator) == "OpacityAnimator" ? "opacity"
                                                                                   : "rotation") +
                                   " { objectName: 'animator'; from: " + c.from + "; to: " + c.to +
                                   "; duration: 300; easing.type: Easing.OutSine; running: false } }\n";
        component.setData(QByteArray::fromStdString(source), QUrl());
        std::unique_ptr<QObject> object(component.create());
        ASSERT_NE(object, nullptr) << component.errorString().toStdString();
        auto* item = qobject_cast<QQuickItem*>(object.get());
        // This sets the visual parent only. The unique_ptr still owns the item and deletes it
        // before the window goes.
        item->setParentItem(window.contentItem());
        QObject* animator = item->findChild<QObject*>("animator");
        ASSERT_NE(animator, nullptr);
        animator->setProperty("running", true);
        // The first frame after the start hands the animator to the scene graph; time runs
        // from there.
        QCoreApplication::processEvents();
        (void)Poker::scl::grabQuickWindow(window);
        clock.advance(0);
        QCoreApplication::processEvents();
        const double from = std::stod(c.from);
        const double to = std::stod(c.to);
        // OutSine has covered 0.707 of the way at half time: 0 to 300 passes 212.1, opacity 1 to 0
        // passes 0.293, and 0 to 90 degrees passes 63.6.
        const double expected[] = {from, from + (to - from) * kHalfWay, to};
        // Rotation needs the full 1.5: the search is cut off at 0 and 90 degrees, so a level bar
        // is hit from 0 to 3 and read as 1.5, and an upright one from 87 to 90 and read as 88.5.
        const double tolerance = std::string(c.animator) == "OpacityAnimator" ? 0.02 : 1.5;
        for (int step = 0; step < 3; ++step)
        {
            // The first frame is read without moving the clock, so the three frames stand at 0,
            // 150 and 300 ms.
            if (step > 0)
                clock.advance(150);
            QCoreApplication::processEvents();
            const QImage frame = Poker::scl::grabQuickWindow(window);
            ASSERT_FALSE(frame.isNull());
            EXPECT_NEAR(drawnValue(c.animator, frame), expected[step], tolerance)
                << c.animator << " at " << step * 150 << " ms";
        }
    }
    driver.uninstall();
}

// The animator's name becomes part of the test's name, and gtest wants those unique, so a second
// case for the same animator needs another way of naming.
INSTANTIATE_TEST_SUITE_P(AnimatorTypes, SteppedAnimatorTest,
                         testing::Values(AnimatorCase{"XAnimator", "0", "300"}, AnimatorCase{"YAnimator", "0", "300"},
                                         AnimatorCase{"OpacityAnimator", "1", "0"},
                                         AnimatorCase{"RotationAnimator", "0", "90"}),
                         [](const testing::TestParamInfo<AnimatorCase>& info) { return std::string(info.param.animator); });

// The scene copies the players at its own table from the data model at each full redraw, and
// holds nothing without a data model.
TEST(TableQuickScenePlayers, EachRedrawCopiesThePlayersAtItsTable)
{
    zad::test::ensureSceneApplication();
    Poker::cdm::CClientDataModel model{CStringUtf8(), CStringUtf8()};
    Poker::CTablePlayerInfo alice;
    alice.m_playerId = 7;
    alice.m_playerNick = CStringUtf8("alice");
    alice.m_stickers = {3, 4};
    Poker::CTablePlayerInfo elsewhere;
    elsewhere.m_playerId = 9;
    model.tables().setSeatedPlayers(116, {alice});
    // A player at another table of the same model: the copy must hold alice alone, picked by the
    // table id 116 that the helper is given below.
    model.tables().setSeatedPlayers(117, {elsewhere});

    Poker::CTableInfoPermanent info;
    info.m_id = 116;
    info.m_gameType = 'H';
    info.m_seats = 6;
    Poker::gui::CGameDataHelper helper(info, 0, &model, false, false);
    Poker::gui::CTableGraphicsData data(&helper, false);
    // The scene has no dialog and initScene() is never called, so copying the players must work
    // without a window or any items.
    CTableQuickSceneBase scene(nullptr, &data);

    scene.showWinnerPopups(false);
    ASSERT_EQ(scene.playerInfos().size(), 1u);
    EXPECT_EQ(scene.playerInfos()[0].m_playerId, 7u);
    EXPECT_EQ(scene.playerInfos()[0].m_stickers, (std::vector<std::uint32_t>{3, 4}));

    // A copy, refreshed on the next redraw: the players who left are gone.
    model.tables().setSeatedPlayers(116, {});
    // The model is already empty here, but the scene still shows the one player it copied; only
    // the next call of showWinnerPopups() brings the change over.
    EXPECT_EQ(scene.playerInfos().size(), 1u);
    scene.showWinnerPopups(false);
    EXPECT_TRUE(scene.playerInfos().empty());

    Poker::gui::CGameDataHelper unbound(info, 0, nullptr, false, false);
    Poker::gui::CTableGraphicsData unboundData(&unbound, false);
    CTableQuickSceneBase withoutModel(nullptr, &unboundData);
    // The helper was built with a null data model, so the refresh has nothing to read from and
    // must leave the list empty.
    withoutModel.refreshPlayerInfos();
    EXPECT_TRUE(withoutModel.playerInfos().empty());
}

}  // namespace

}  // namespace zad_table_quick_scene_base_test
