/*
 * Checks the progress bar twice: first the shared rules for fraction, caption and picture rows as
 * plain functions, then whole bars drawn by the widget and the Qt Quick back end. The fixture
 * takes the window kind as its parameter and holds a parent and a form of both kinds. A test
 * builds its bar with make(), changes it through the common interface and reads pixels from
 * render(), so both back ends have to meet the same expectations. Where they differ, the test
 * branches on widgets().
 */
#include "scl/progress_bar.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QWidget>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "scl/font_description.h"
#include "scl/image.h"
#include "scl/quick_progress_bar.h"
#include "scl/widget_progress_bar.h"
#include "scl/widget_window.h"
#include "tests/support/test_application.h"

namespace Poker::scl
{

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_progress_bar_test
{
namespace
{

using zad::base::CStringUtf8;

// The flags make the size count as set by the position; without them an open size is taken from
// the picture. The anchors stay 0, so x and y are the top left corner, which render() relies on
// when it cuts the bar out.
CPosition given(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h)
{
    CPosition p(x, y, w, h);
    p.widthGiven = true;
    p.heightGiven = true;
    return p;
}

// Stacks equal rows of one colour from top to bottom. In the two-row strips of these tests row 0
// is the background and row 1 the fill.
CImage strip(const std::vector<QColor>& rows, int width, int height)
{
    QPixmap pixmap(width, height * static_cast<int>(rows.size()));
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    for (std::size_t i = 0; i < rows.size(); ++i)
        painter.fillRect(0, static_cast<int>(i) * height, width, height, rows[i]);
    // Painting has to be finished before the pixmap is handed to the image.
    painter.end();
    CImage image;
    image.setPixmap(pixmap);
    return image;
}

TEST(ProgressBarRules, FractionsCaptionsAndRows)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        double value;
        double minimum;
        double maximum;
        double fraction;
    };
    // The fraction is (value - minimum) / (maximum - minimum), held within 0 and 1. An empty or
    // reversed range gives 0 and so do NaN and infinity, so an infinite value does not count as
    // full. The last row has a range of 4294967295, more than a 32-bit difference can hold.
    for (const Case& c : {Case{25, 0, 100, 0.25}, Case{150, 0, 100, 1.0}, Case{-5, 0, 100, 0.0}, Case{5, 5, 5, 0.0},
                          Case{5, 10, 0, 0.0}, Case{nan, 0, 100, 0.0}, Case{inf, 0, 100, 0.0},
                          Case{-2147483648.0, -2147483648.0, 2147483647.0, 0.0}})
        EXPECT_DOUBLE_EQ(progressFraction(c.value, c.minimum, c.maximum), c.fraction) << c.value << " " << c.minimum;

    // %1 becomes the value and %% a single percent sign; a lone percent sign at the end is
    // dropped, which leaves "3 " with its space.
    EXPECT_STREQ(progressCaption(CStringUtf8("%1%%"), 57).c_str(), "57%");
    EXPECT_STREQ(progressCaption(CStringUtf8("%1 word"), 3).c_str(), "3 word");
    EXPECT_STREQ(progressCaption(CStringUtf8("%1 %"), 3).c_str(), "3 ");
    // The style bit 0x4000 means a strip with the fill row alone; otherwise a background row comes
    // first.
    EXPECT_EQ(progressImageRowCount(0x4000), 1);
    EXPECT_EQ(progressImageRowCount(0), 2);
}

class ProgressBars : public testing::TestWithParam<std::int32_t>
{
protected:
    static void SetUpTestSuite()
    {
        zad::test::application();
    }

    ProgressBars()
    {
        widgetParent.resize(300, 200);
        quickParent.resize(300, 200);
    }
    // No event loop runs between tests, so objects waiting for deleteLater are deleted here. The
    // parent windows still exist at this point, because members are destroyed after the destructor
    // body.
    ~ProgressBars() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    bool widgets() const { return GetParam() == WindowKindWidgets; }
    IWindow* form() { return widgets() ? static_cast<IWindow*>(&widgetForm) : &quickForm; }

    std::unique_ptr<IProgressBar> make(std::int32_t orientation, const CPosition& position, const CImage& image,
                                       std::int32_t rows)
    {
        // The picture is loaded before create(), which needs its size when the position leaves
        // width or height open. The style bit has to agree with the number of rows in the strip.
        std::unique_ptr<IProgressBar> bar(IProgressBar::createInstance(GetParam(), orientation));
        if (!image.isNull())
            bar->images().load(image, 1, rows);
        bar->create(form(), position, CFontDescription(), rows == 1 ? 0x4000u : 0u, 3);
        return bar;
    }

    // The bar as drawn, at its place in the parent.
    QImage render(IProgressBar* bar)
    {
        // A widget grabs itself, so the picture already starts at the corner of the bar.
        if (widgets())
            return static_cast<CWidgetProgressBar*>(bar)->bar()->grab().toImage().convertToFormat(
                QImage::Format_ARGB32);
        quickParent.show();
        // Qt Quick draws nothing before its window is exposed. The check is an EXPECT because the
        // ASSERT macros return without a value, which a function returning QImage does not allow.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&quickParent));
        CQuickWindow content(quickParent.contentItem(), false);
        CImage shot;
        EXPECT_TRUE(content.grab(shot, CPoint(0, 0)));
        // The whole window content is grabbed, so the bar is cut out at its current position;
        // setPosition() is followed this way.
        const CPosition& at = dynamic_cast<IControl*>(bar)->currentPosition;
        return shot.pixmap().toImage().convertToFormat(QImage::Format_ARGB32).copy(
            QRect(at.x, at.y, at.width, at.height));
    }

    // Each parent is declared before the form that points to it, so the form is destroyed first.
    QWidget widgetParent;
    CWidgetWindow widgetForm{&widgetParent, false};
    QQuickWindow quickParent;
    CQuickWindow quickForm{&quickParent, false};
};

TEST_P(ProgressBars, ANewBarAndARecreatedOne)
{
    auto bar = make(2, given(0, 0, 100, 20), CImage(), 2);
    EXPECT_EQ(bar->minimum(), 0);
    EXPECT_EQ(bar->maximum(), 100);
    EXPECT_EQ(bar->value(), 0);
    EXPECT_FALSE(bar->isTextVisible());
    EXPECT_EQ(bar->orientation(), 2);

    bar->setMaximum(80);
    bar->setValue(40);
    bar->setTextVisible(true);
    EXPECT_EQ(bar->value(), 40);
    // A second create() resets range and value to 0, 100 and 0, but the visible text survives.
    bar->create(form(), given(0, 0, 100, 20), CFontDescription(), 0, 3);
    EXPECT_EQ(bar->minimum(), 0);
    EXPECT_EQ(bar->maximum(), 100);
    EXPECT_EQ(bar->value(), 0);
    EXPECT_TRUE(bar->isTextVisible());

    // Pictures give the size a position leaves open.
    auto sized = make(1, CPosition(0, 30, 0, 0), strip({Qt::blue, Qt::red}, 64, 12), 2);
    // The strip is 64 by 24 with two rows, so one row gives the bar its size of 64 by 12.
    const CPosition placed = dynamic_cast<IControl*>(sized.get())->currentPosition;
    EXPECT_EQ(placed.width, 64);
    EXPECT_EQ(placed.height, 12);
}

TEST_P(ProgressBars, TheBarPictureIsCutToTheValue)
{
    const QColor blue(Qt::blue);
    const QColor red(Qt::red);
    auto bar = make(1, given(0, 0, 200, 20), strip({blue, red}, 200, 20), 2);
    struct Case
    {
        std::int32_t value;
        int redUpTo;
    };
    // Values outside the range are the Qt controls' business (both keep their range); the
    // fraction itself is clamped (see the rules above).
    for (const Case& c : {Case{25, 50}, Case{0, 0}, Case{100, 200}, Case{1, 2}})
    {
        // Going back to 0 first makes each case start from the same state.
        bar->setValue(0);
        bar->setValue(c.value);
        const QImage image = render(bar.get());
        ASSERT_EQ(image.size(), QSize(200, 20));
        const int redUpTo = c.redUpTo;
        for (int x : {0, 1, 2, 49, 50, 199})
        {
            const QColor expected = x < redUpTo ? red : blue;
            EXPECT_EQ(image.pixelColor(x, 10).rgb(), expected.rgb()) << c.value << " at " << x;
        }
    }
    // An empty range draws an empty bar.
    bar->setValue(50);
    // A plain QProgressBar with the range 0 to 0 shows a busy animation; the skinned bar has to
    // show its background instead.
    bar->setMaximum(0);
    EXPECT_EQ(render(bar.get()).pixelColor(0, 10).rgb(), blue.rgb());
}

// A bar moved and resized after its value was set still ends its fill at the value, and the
// caption shows over the fill.
TEST_P(ProgressBars, TheFillEndsAtTheValueAfterAResizeUnderTheCaption)
{
    const QColor blue(Qt::blue);
    const QColor red(Qt::red);
    auto bar = make(1, given(0, 0, 100, 20), strip({blue, red}, 100, 20), 2);
    bar->setValue(60);
    bar->setTextVisible(true);
    // 60 percent of the new width 200 ends at column 120. A fill kept from the old width 100 would
    // end at 60 and fail at column 119.
    dynamic_cast<IControl*>(bar.get())->setPosition(given(10, 30, 200, 24));
    if (!widgets())
    {
        // Qt Quick lays the bar's content item out again on every change of its geometry.
        auto* item = qobject_cast<QQuickItem*>(static_cast<CQuickProgressBar*>(bar.get())->object());
        ASSERT_NE(item, nullptr);
        // Setting 24 at once would change nothing, as the item already has that height. Going
        // through 23 causes two geometry changes and ends at the same size.
        item->setHeight(23);
        item->setHeight(24);
    }
    const QImage image = render(bar.get());
    ASSERT_EQ(image.size(), QSize(200, 24));
    // Row 2 lies above the rows searched for the caption below, so text cannot disturb these
    // samples.
    for (int x : {2, 30, 119}) EXPECT_EQ(image.pixelColor(x, 2).rgb(), red.rgb()) << x;
    for (int x : {121, 160, 198}) EXPECT_EQ(image.pixelColor(x, 2).rgb(), blue.rgb()) << x;
    // "60%" in the middle, which the fill reaches: some of its pixels are neither picture's.
    int text = 0;
    for (int y = 4; y < 20; ++y)
    {
        for (int x = 80; x < 118; ++x)
        {
            const QRgb seen = image.pixel(x, y);
            if (seen != red.rgb() && seen != blue.rgb())
                ++text;
        }
    }
    EXPECT_GT(text, 10);
}

TEST_P(ProgressBars, VerticalHalfAndSingleRow)
{
    // Orientation 2 fills from the top: half of 40 is rows 0 to 19 in red, and row 20 is the first
    // blue one.
    auto bar = make(2, given(0, 0, 20, 40), strip({Qt::blue, Qt::red}, 20, 40), 2);
    bar->setValue(50);
    const QImage image = render(bar.get());
    EXPECT_EQ(image.pixelColor(10, 5).rgb(), QColor(Qt::red).rgb());
    EXPECT_EQ(image.pixelColor(10, 19).rgb(), QColor(Qt::red).rgb());
    EXPECT_EQ(image.pixelColor(10, 20).rgb(), QColor(Qt::blue).rgb());

    // The first bar must be gone before another one is drawn in the same place.
    bar.reset();
    auto single = make(1, given(0, 0, 20, 40), strip({Qt::red}, 20, 40), 1);
    single->setValue(50);
    const QImage one = render(single.get());
    EXPECT_EQ(one.pixelColor(5, 20).rgb(), QColor(Qt::red).rgb());
    // No background row: nothing of the picture beyond the bar.
    EXPECT_NE(one.pixelColor(15, 20).rgb(), QColor(Qt::red).rgb());
}

TEST_P(ProgressBars, CaptionFollowsTheFormat)
{
    auto bar = make(1, given(0, 0, 100, 20), CImage(), 2);
    bar->setValue(57);
    EXPECT_STREQ(bar->caption().c_str(), "57%");
    bar->setTextFormat(CStringUtf8("%1 word"));
    bar->setValue(3);
    EXPECT_STREQ(bar->caption().c_str(), "3 word");
    if (!widgets())
    {
        auto* quick = static_cast<CQuickProgressBar*>(bar.get());
        // The QML text item receives the finished caption, whereas the QProgressBar below keeps
        // the raw pattern. Qt's own format knows %p, %v and %m but not %1, so the number has to be
        // filled in by caption().
        auto* text = qobject_cast<QQuickItem*>(quick->object()->property("textItem").value<QObject*>());
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->property("text").toString(), QStringLiteral("3 word"));
    }
    else
    {
        EXPECT_EQ(static_cast<CWidgetProgressBar*>(bar.get())->bar()->format(), QStringLiteral("%1 word"));
    }
}

TEST_P(ProgressBars, ADisabledQmlBarIsDimmed)
{
    // One row: QML dims each picture of the item on its own.
    auto bar = make(1, given(0, 0, 200, 20), strip({Qt::red}, 200, 20), 1);
    dynamic_cast<IWindow*>(bar.get())->setEnabled(false);
    bar->setValue(100);
    const QColor pixel = render(bar.get()).pixelColor(10, 10);
    EXPECT_EQ(pixel.rgb(), QColor(Qt::red).rgb());
    // QColor::rgb() ignores alpha, so the dimming is checked separately here. One picture at 144
    // of 255 keeps alpha 144; a second one beneath it would raise the sum to about 207. The widget
    // bar stays opaque.
    EXPECT_NEAR(pixel.alpha(), widgets() ? 255 : 144, 1);
}

INSTANTIATE_TEST_SUITE_P(BothBackEnds, ProgressBars, testing::Values(WindowKindWidgets, WindowKindQuick));

}  // namespace
}  // namespace zad_progress_bar_test

}  // namespace Poker::scl
