// The scene items holder: keys of names and suffixes, items made once and updated in place (an
// unchanged picture is not loaded again), removal of empty elements and of a name's items, the
// z sentinel, opacities, and the fitting of items to a window shown at another size.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPainter>
#include <QPixmap>
#include <QQmlListReference>
#include <QQuickItem>
#include <QQuickWindow>
#include <QThread>
#include <QVector3D>

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "scl/font_description.h"
#include "scl/graphics_text.h"
#include "scl/image.h"
#include "scl/image_with_point.h"
#include "scl/quick_control.h"
#include "scl/resize_policy.h"
#include "scl/static.h"
#include "table/graphics/table_graphics_data.h"
#include "table/scene/scene_items_holder.h"
#include "table/scene/table_quick_scene_base.h"
#include "tests/support/table_graphics_fixture.h"
#include "tests/support/table_scene_kit.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_scene_items_holder_test
{

namespace
{

using Poker::gui::CSceneItemsHolder;
using Poker::scl::CImage;
using Poker::scl::CImageWithPoint;
using Poker::scl::CPoint;
using Poker::scl::IStatic;
using zad::base::CStringUtf8;

CImage solid(int width, int height, const QColor& colour)
{
    QPixmap pixmap(width, height);
    pixmap.fill(colour);
    CImage image;
    image.setPixmap(pixmap);
    return image;
}

QQuickItem* quickOf(IStatic* item)
{
    auto* window = dynamic_cast<Poker::scl::IWindow*>(item);
    return window != nullptr ? qobject_cast<QQuickItem*>(window->object()) : nullptr;
}

std::string text(const CStringUtf8& s)
{
    return std::string(s.c_str(), s.size());
}

Poker::scl::CGraphicsText textAt(const char* string, int x, int y, int width, int height)
{
    Poker::scl::CPosition position(x, y, width, height);
    position.widthGiven = true;
    position.heightGiven = true;
    return Poker::scl::CGraphicsText(CStringUtf8(string), position);
}

// A holder over the real scene of a Qt Quick table window at its design size.
class SceneItemsHolderTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { zad::test::ensureSceneApplication(); }

    void SetUp() override
    {
        host = std::make_unique<zad::test::CQuickSceneHost>(kSize);
        ASSERT_TRUE(zad::test::openHost(*host, kSize));
        table = std::make_unique<zad::test::CSceneTable>();
        scene = std::make_unique<Poker::gui::CTableQuickSceneBase>(host.get(), table->data.get());
        scene->initScene();
        scene->sceneControl()->setResizePolicy(Poker::scl::CResizePolicy(2, 2, 2, 2));
        holder = std::make_unique<CSceneItemsHolder>(host.get(), scene->sceneControl());
        holder->setFormLayout(false);
    }
    void TearDown() override
    {
        holder.reset();
        scene.reset();
        table.reset();
        if (host)
            host->destroyWindow();
        host.reset();
    }

    const QSize kSize{zad::test::kTableWidth, zad::test::kTableHeight};
    std::unique_ptr<zad::test::CQuickSceneHost> host;
    std::unique_ptr<zad::test::CSceneTable> table;
    std::unique_ptr<Poker::gui::CTableQuickSceneBase> scene;
    std::unique_ptr<CSceneItemsHolder> holder;
};

TEST(SceneItemKeys, NameCarriageReturnAndSuffix)
{
    struct Case
    {
        CStringUtf8 key;
        const char* expected;
    };
    const Case cases[] = {
        {CSceneItemsHolder::makeKey("insuranceBgImage", std::int32_t{-1}), "insuranceBgImage\r-1"},
        {CSceneItemsHolder::makeKey("insuranceBgImage", std::uint32_t{4294967295u}), "insuranceBgImage\r4294967295"},
        {CSceneItemsHolder::makeKey("insuranceBgImage", CStringUtf8("x")), "insuranceBgImage\rx"},
        {CSceneItemsHolder::makeKey("seatBgImage", CStringUtf8()), "seatBgImage\r"},
        {CSceneItemsHolder::makeKey("seatBgImage", std::int32_t{3}), "seatBgImage\r3"},
        {CSceneItemsHolder::makeKey("seatBgImage", std::uint32_t{3}), "seatBgImage\r3"},
        {CSceneItemsHolder::makeKey("potToPlayer", std::int32_t{-2147483647 - 1}), "potToPlayer\r-2147483648"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(text(c.key), c.expected);
}

TEST_F(SceneItemsHolderTest, SignedAndUnsignedIndexesFindTheSameItem)
{
    IStatic* item = holder->setImageItem("seatBgImage", std::int32_t{3}, CImageWithPoint(CPoint(5, 6), solid(10, 10, Qt::red)),
                                         100, 255);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(holder->item("seatBgImage", std::uint32_t{3}), item);
    EXPECT_EQ(holder->item("seatBgImage", CStringUtf8("3")), item);
    EXPECT_EQ(holder->item("seatBgImage"), nullptr);
    const std::vector<Poker::gui::CSceneItemEntry> entries = holder->entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(text(entries[0].name), "seatBgImage");
    EXPECT_EQ(text(entries[0].suffix), "3");
}

// The visit of every item gives the name part of each key (with and without a suffix), the item
// and its QML item, and leaves out the kept ones.
TEST_F(SceneItemsHolderTest, EveryItemIsVisitedWithItsNameAndItsQmlItem)
{
    IStatic* seat = holder->setImageItem("seatBgImage", std::int32_t{3}, CImageWithPoint(CPoint(5, 6), solid(10, 10, Qt::red)),
                                         100, 255);
    IStatic* plain = holder->setImageItem("dealerImage", CImageWithPoint(CPoint(1, 2), solid(8, 8, Qt::blue)), 100, 255);
    IStatic* kept = holder->setImageItem("chip", std::uint32_t{1}, CImageWithPoint(CPoint(3, 3), solid(8, 8, Qt::green)), 100, 255);
    ASSERT_NE(seat, nullptr);
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(kept, nullptr);
    holder->removeItem("chip", std::uint32_t{1});
    std::map<std::string, std::pair<IStatic*, QQuickItem*>> seen;
    holder->forEachItem([&](std::string_view name, IStatic* item, QQuickItem* quick) {
        seen[std::string(name)] = {item, quick};
    });
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen["seatBgImage"].first, seat);
    EXPECT_EQ(seen["seatBgImage"].second, quickOf(seat));
    EXPECT_EQ(seen["dealerImage"].first, plain);
    EXPECT_NE(seen["dealerImage"].second, nullptr);
}

TEST_F(SceneItemsHolderTest, AnUnchangedPictureIsNotLoadedAgainAndAMoveOnlyMoves)
{
    const CImage red = solid(30, 20, Qt::red);
    IStatic* first = holder->setImageItem("chip", std::uint32_t{1}, CImageWithPoint(CPoint(10, 20), red), 6000, 255);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(holder->imageLoads(), 1);
    IStatic* second = holder->setImageItem("chip", std::uint32_t{1}, CImageWithPoint(CPoint(40, 50), red), 6000, 255);
    EXPECT_EQ(second, first);
    EXPECT_EQ(holder->imageLoads(), 1);
    QQuickItem* quick = quickOf(second);
    ASSERT_NE(quick, nullptr);
    EXPECT_EQ(quick->position(), QPointF(40, 50));
    EXPECT_EQ(quick->size(), QSizeF(30, 20));

    // Another pixmap with the same pixels (a picture painted again as it was) is no change; one of
    // another colour, or of another size, is loaded.
    holder->setImageItem("chip", std::uint32_t{1}, CImageWithPoint(CPoint(40, 50), solid(30, 20, Qt::red)), 6000, 255);
    EXPECT_EQ(holder->imageLoads(), 1);
    holder->setImageItem("chip", std::uint32_t{1}, CImageWithPoint(CPoint(40, 50), solid(30, 20, Qt::blue)), 6000, 255);
    EXPECT_EQ(holder->imageLoads(), 2);
    holder->setImageItem("chip", std::uint32_t{1}, CImageWithPoint(CPoint(40, 50), solid(30, 21, Qt::blue)), 6000, 255);
    EXPECT_EQ(holder->imageLoads(), 3);
    EXPECT_EQ(holder->size(), 1u);
}

TEST_F(SceneItemsHolderTest, NullPicturesAndEmptyTextsRemoveTheirItems)
{
    ASSERT_NE(holder->setImageItem("dealer", CImageWithPoint(CPoint(1, 1), solid(8, 8, Qt::white)), 10, 255), nullptr);
    EXPECT_EQ(holder->setImageItem("dealer", CImageWithPoint(CPoint(1, 1), CImage()), 10, 255), nullptr);
    EXPECT_EQ(holder->item("dealer"), nullptr);
    EXPECT_NE(holder->setImageItem("dealer", CImageWithPoint(CPoint(1, 1), solid(8, 8, Qt::white)), 10, 255), nullptr);
    // A picture of no size is null too.
    EXPECT_EQ(holder->setImageItem("empty", CImageWithPoint(CPoint(1, 1), CImage(0, 0)), 10, 255), nullptr);

    struct Case
    {
        Poker::scl::CGraphicsText text;
        bool kept;
    };
    const Case cases[] = {
        {textAt("Nick", 10, 10, 80, 20), true},
        {textAt("", 10, 10, 80, 20), false},
        {textAt("Nick", 10, 10, 0, 20), false},
        {textAt("Nick", 10, 10, 80, 0), false},
    };
    for (const Case& c : cases)
    {
        holder->setTextItem("seatNick", std::uint32_t{0}, textAt("Before", 0, 0, 50, 20), 5000);
        IStatic* item = holder->setTextItem("seatNick", std::uint32_t{0}, c.text, 5000);
        EXPECT_EQ(item != nullptr, c.kept);
        EXPECT_EQ(holder->item("seatNick", std::uint32_t{0}) != nullptr, c.kept);
    }
}

TEST_F(SceneItemsHolderTest, TextsUpdateInPlaceAndTheOffsetFormMovesACopy)
{
    IStatic* item = holder->setTextItem("potText", textAt("Pot: 10", 100, 100, 120, 20), 5000);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(holder->setTextItem("potText", textAt("Pot: 20", 100, 100, 120, 20), 5000), item);
    EXPECT_EQ(text(item->shownText()), "Pot: 20");
    // Names stay plain text: markup is shown as it stands.
    EXPECT_FALSE(item->textFormat());

    const Poker::scl::CGraphicsText original = textAt("Stack", 10, 20, 60, 20);
    IStatic* moved = holder->setTextItem("stack", std::uint32_t{2}, CPoint(5, 7), original, 5000);
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(quickOf(moved)->position(), QPointF(15, 27));
    EXPECT_EQ(original.currentPosition.x, 10);
}

// A text set again as it stands (a seat redrawn whole, a countdown between two seconds) leaves
// its label alone, so that the window renders nothing; another text, font or place is applied,
// and so is the same one over an item an animation moved away.
TEST_F(SceneItemsHolderTest, ATextSetAgainAsItStandsRendersNothingAndAMovedOneIsPutBack)
{
    QQuickWindow* window = scene->sceneItem()->window();
    ASSERT_NE(window, nullptr);
    int frames = 0;
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [&frames] { ++frames; });
    const auto settle = [] {
        for (int i = 0; i < 20; ++i)
        {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QThread::msleep(5);
        }
    };
    IStatic* item = holder->setTextItem("seatTimeBarText", textAt("12 sec", 30, 40, 60, 14), 7003);
    ASSERT_NE(item, nullptr);
    settle();
    ASSERT_GT(frames, 0) << "the window never rendered the text";

    frames = 0;
    for (int tick = 0; tick < 5; ++tick)
    {
        EXPECT_EQ(holder->setTextItem("seatTimeBarText", textAt("12 sec", 30, 40, 60, 14), 7003), item);
        settle();
    }
    EXPECT_EQ(frames, 0) << "frames rendered for a text that did not change";

    Poker::scl::CGraphicsText bold = textAt("12 sec", 30, 40, 60, 14);
    Poker::scl::CFontDescription font = bold.font();
    font.setBold(!font.bold());
    bold.setFont(font);
    struct Case
    {
        const char* name;
        Poker::scl::CGraphicsText text;
    };
    const Case cases[] = {
        {"another text", textAt("11 sec", 30, 40, 60, 14)},
        {"another place", textAt("11 sec", 31, 40, 60, 14)},
        {"another font", bold},
    };
    for (const Case& c : cases)
    {
        frames = 0;
        EXPECT_EQ(holder->setTextItem("seatTimeBarText", c.text, 7003), item) << c.name;
        settle();
        EXPECT_GT(frames, 0) << c.name;
    }

    // An animation's run stopped half way leaves the item elsewhere: the same text puts it back.
    QQuickItem* quick = quickOf(item);
    ASSERT_NE(quick, nullptr);
    const QPointF place = quick->position();
    quick->setPosition(place + QPointF(50, 60));
    holder->setTextItem("seatTimeBarText", bold, 7003);
    EXPECT_EQ(quick->position(), place);
    EXPECT_EQ(text(item->shownText()), "12 sec");
}

TEST_F(SceneItemsHolderTest, TheZSentinelKeepsZAndOpacityIsTheByteOver255)
{
    const CImageWithPoint picture(CPoint(0, 0), solid(10, 10, Qt::blue));
    IStatic* item = holder->setImageItem("potImage", picture, 1998, 255);
    ASSERT_NE(item, nullptr);
    QQuickItem* quick = quickOf(item);
    EXPECT_EQ(quick->z(), 1998);
    holder->setImageItem("potImage", picture, CSceneItemsHolder::kKeepZ, 128);
    EXPECT_EQ(quick->z(), 1998);
    EXPECT_DOUBLE_EQ(quick->opacity(), 128 / 255.0);
    EXPECT_DOUBLE_EQ(item->labelOpacity(), 128 / 255.0);
    holder->setImageItem("potImage", picture, 2002, 0);
    EXPECT_EQ(quick->z(), 2002);
    EXPECT_EQ(quick->opacity(), 0.0);
    EXPECT_EQ(holder->item("potImage"), item);

    IStatic* label = holder->setTextItem("potText", textAt("1", 0, 0, 20, 20), 5000);
    holder->setTextItem("potText", textAt("2", 0, 0, 20, 20), CSceneItemsHolder::kKeepZ);
    EXPECT_EQ(quickOf(label)->z(), 5000);
}

TEST_F(SceneItemsHolderTest, RemoveItemsTakesEveryItemOfTheNameAndNoLongerName)
{
    const CImageWithPoint picture(CPoint(0, 0), solid(4, 4, Qt::green));
    holder->setImageItem("chineseLeavedCardsBgImage", picture, 1, 255);
    holder->setImageItem("chineseLeavedCardsBgImage", std::int32_t{-1}, picture, 1, 255);
    holder->setImageItem("chineseLeavedCardsBgImage", std::uint32_t{7}, picture, 1, 255);
    holder->setImageItem("chineseLeavedCardsBgImage", CStringUtf8("x"), picture, 1, 255);
    holder->setImageItem("chineseLeavedCardsBgImages", std::uint32_t{1}, picture, 1, 255);
    holder->setImageItem("chineseLeavedCardsBgImages", picture, 1, 255);
    EXPECT_EQ(holder->items("chineseLeavedCardsBgImage").size(), 4u);

    holder->removeItems("chineseLeavedCardsBgImage");
    EXPECT_TRUE(holder->items("chineseLeavedCardsBgImage").empty());
    EXPECT_EQ(holder->items("chineseLeavedCardsBgImages").size(), 2u);
    holder->removeItem("chineseLeavedCardsBgImages", std::uint32_t{1});
    holder->removeItem("nothing", std::uint32_t{1});
    EXPECT_EQ(holder->size(), 1u);
    holder->clear();
    EXPECT_EQ(holder->size(), 0u);
}

// Fitting with transforms: at the design size nothing is scaled; nearly equal factors scale
// uniformly about the scene's origin; others get one Scale transform.
TEST_F(SceneItemsHolderTest, ScaleItemTable)
{
    const CImageWithPoint picture(CPoint(100, 40), solid(20, 10, Qt::yellow));
    IStatic* item = holder->setImageItem("seatBgImage", std::uint32_t{0}, picture, 10, 255);
    ASSERT_NE(item, nullptr);
    auto* control = dynamic_cast<Poker::scl::IControl*>(item);
    QQuickItem* quick = quickOf(item);
    const int w = zad::test::kTableWidth;
    const int h = zad::test::kTableHeight;

    // 1.5 and 1.505: one uniform scale of 1.5 about (-100, -40).
    holder->scaleItem(control, w * 3 / 2, static_cast<int>(h * 1.505));
    EXPECT_DOUBLE_EQ(quick->scale(), 1.5);
    EXPECT_EQ(quick->transformOrigin(), QQuickItem::TopLeft);
    EXPECT_EQ(quick->transformOriginPoint(), QPointF(-100, -40));
    EXPECT_EQ(QQmlListReference(quick, "transform").count(), 0);

    // 1.5 and 1.2: a Scale transform; twice still gives one.
    for (int round = 0; round < 2; ++round)
        holder->scaleItem(control, w * 3 / 2, h * 6 / 5);
    QQmlListReference transforms(quick, "transform");
    ASSERT_EQ(transforms.count(), 1);
    QObject* scale = transforms.at(0);
    EXPECT_EQ(scale->objectName(), "scale");
    EXPECT_DOUBLE_EQ(scale->property("xScale").toDouble(), 1.5);
    EXPECT_DOUBLE_EQ(scale->property("yScale").toDouble(), 1.2);
    EXPECT_EQ(scale->property("origin").value<QVector3D>(), QVector3D(-100, -40, 0));

    // At the design size: scale 1 and neither "scale" nor "translate" is left.
    holder->scaleItem(control, w, h);
    EXPECT_DOUBLE_EQ(quick->scale(), 1.0);
    EXPECT_EQ(quick->transformOrigin(), QQuickItem::Center);
    EXPECT_EQ(QQmlListReference(quick, "transform").count(), 0);

    // The window's own size is the design size here.
    holder->scaleItem(control, w * 2, h * 2);
    EXPECT_DOUBLE_EQ(quick->scale(), 2.0);
    holder->scaleItem(control);
    EXPECT_DOUBLE_EQ(quick->scale(), 1.0);
    holder->scaleItem(nullptr);
}

// The kit's dump lists every entry with its place, stacking, look and content.
TEST_F(SceneItemsHolderTest, TheDumpListsEveryEntry)
{
    holder->setImageItem("seatBgImage", std::uint32_t{2}, CImageWithPoint(CPoint(10, 20), solid(30, 40, Qt::red)), 7000, 255);
    holder->setTextItem("seatNick", std::uint32_t{2}, textAt("<b>Ann</b>", 5, 6, 70, 20), 7100);
    const std::vector<std::string> lines = zad::test::dumpHolder(*holder);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].rfind("seatBgImage|2 at 10,20 30x40 z 7000 opacity 1 shown scale 1 image 30x40 key ", 0), 0u)
        << lines[0];
    EXPECT_EQ(lines[1].rfind("seatNick|2 at 5,6 70x20 z 7100 opacity 1 shown scale 1", 0), 0u) << lines[1];
    EXPECT_NE(lines[1].find(" text \"<b>Ann</b>\""), std::string::npos) << lines[1];
}

// With the form's layout, an item made or updated while the window is shown larger than its
// design size is laid out at once for the window's size, and keeps the opacity it was given.
TEST_F(SceneItemsHolderTest, WithTheFormLayoutItemsFollowAResizedWindowAndKeepTheirOpacity)
{
    auto* window = qobject_cast<QQuickWindow*>(host->formWindow()->object());
    ASSERT_NE(window, nullptr);
    window->resize(kSize * 3 / 2);
    QCoreApplication::processEvents();
    ASSERT_EQ(host->formWindow()->clientRect().width, zad::test::kTableWidth * 3 / 2);
    holder->setFormLayout(true);
    IStatic* item = holder->setImageItem("seatBgImage", CImageWithPoint(CPoint(100, 40), solid(20, 10, Qt::yellow)), 10, 128);
    ASSERT_NE(item, nullptr);
    QQuickItem* quick = quickOf(item);
    EXPECT_EQ(quick->position(), QPointF(150, 60));
    EXPECT_EQ(quick->size(), QSizeF(30, 15));
    EXPECT_DOUBLE_EQ(quick->opacity(), 128 / 255.0);
    EXPECT_DOUBLE_EQ(quick->scale(), 1.0);
}

}  // namespace

}  // namespace zad_scene_items_holder_test
