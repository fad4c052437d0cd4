/*
 * Puts the track bar through the same checks on its widget and its Quick back end: silent program
 * changes, values kept over re-creation, and groove, progress and thumb in their places. The test
 * parameter picks the back end; make() builds a bar on the matching form, render() turns it into
 * an image and handle() finds the thumb, so flat-coloured pictures can be recognised by pixel.
 * User input has one test for each back end, as they report a drag differently. The last test
 * needs no form and checks picture rows and style sheet text.
 */
#include "scl/track_bar.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSlider>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <vector>

#include "scl/image.h"
#include "scl/qt_custom_slider.h"
#include "scl/quick_track_bar.h"
#include "scl/widget_track_bar.h"
#include "scl/widget_window.h"
#include "tests/support/test_application.h"

namespace Poker::scl
{

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_track_bar_test
{
namespace
{

using zad::base::CStringUtf8;

// The two flags mark the size as chosen by the caller, so a bar whose pictures are smaller keeps
// it.
CPosition given(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h)
{
    CPosition p(x, y, w, h);
    p.widthGiven = true;
    p.heightGiven = true;
    return p;
}

// Needs a running application, because a QPixmap cannot be made without one.
CImage filled(const QColor& colour, int width, int height)
{
    QPixmap pixmap(width, height);
    pixmap.fill(colour);
    CImage image;
    image.setPixmap(pixmap);
    return image;
}

class CRecordingEvents : public ITrackBarEvents
{
public:
    void onValueChanged(ITrackBar* trackBar, std::int32_t value) override
    {
        values.push_back(value);
        // Asks the bar from inside the report. Where values and current agree, the new value was
        // already in place when the owner heard of it.
        current.push_back(trackBar->value());
    }
    void onSliderReleased(ITrackBar*) override { ++released; }
    std::vector<std::int32_t> values;
    std::vector<std::int32_t> current;
    int released = 0;
};

// Each layer has a colour channel to itself, so a layer is still recognisable by its strongest
// channel when dimming mixes it with those below.
const QColor kGroove(Qt::blue);
const QColor kProgress(Qt::green);
const QColor kThumb(Qt::red);

class TrackBars : public testing::TestWithParam<std::int32_t>
{
protected:
    static void SetUpTestSuite()
    {
        // The fixture holds widgets and a window as members, and these need the application before
        // the first fixture is built.
        zad::test::application();
    }

    TrackBars()
    {
        widgetParent.resize(300, 300);
        quickParent.resize(300, 300);
    }
    // Bars are locals of the tests and are gone by now; the objects they left for later deletion
    // go here, while both parents still exist.
    ~TrackBars() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    bool widgets() const { return GetParam() == WindowKindWidgets; }
    IWindow* form() { return widgets() ? static_cast<IWindow*>(&widgetForm) : &quickForm; }

    // Direction and pictures are set before create(). Pictures match the control's size, and the
    // thumb is 10 pixels along the track and as wide as the track across it.
    std::unique_ptr<ITrackBar> make(const CPosition& position, bool vertical, bool skinned)
    {
        std::unique_ptr<ITrackBar> bar(ITrackBar::createInstance(GetParam(), &events));
        bar->setVertical(vertical);
        if (skinned)
        {
            bar->images().load(filled(kGroove, position.width, position.height), 1, 1);
            bar->progressImages().load(filled(kProgress, position.width, position.height), 1, 1);
            bar->thumbImages().load(vertical ? filled(kThumb, position.width, 10) : filled(kThumb, 10, position.height),
                                    1, 1);
        }
        bar->create(form(), position, 0, 3);
        return bar;
    }

    // Gives an image whose origin is the bar's own corner on both back ends, so that its pixels
    // and the rectangle from handle() share coordinates.
    QImage render(ITrackBar* bar)
    {
        const CPosition& at = dynamic_cast<IControl*>(bar)->currentPosition;
        if (widgets())
        {
            // Without the window's background, so that a dimmed picture shows in the alpha channel.
            QSlider* slider = static_cast<CWidgetTrackBar*>(bar)->slider();
            QImage image(slider->size(), QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            slider->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
            return image.convertToFormat(QImage::Format_ARGB32);
        }
        // Quick draws only in an exposed window, so the window is shown first and its whole
        // content is grabbed.
        quickParent.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&quickParent));
        CQuickWindow content(quickParent.contentItem(), false);
        CImage shot;
        EXPECT_TRUE(content.grab(shot, CPoint(0, 0)));
        // Cuts the bar out of the window's picture at the place it was created at.
        return shot.pixmap().toImage().convertToFormat(QImage::Format_ARGB32).copy(at.x, at.y, at.width, at.height);
    }

    // The handle's rectangle inside the control.
    QRect handle(ITrackBar* bar)
    {
        if (widgets())
            return static_cast<QtCustomSlider*>(static_cast<CWidgetTrackBar*>(bar)->slider())->handleRect();
        // The Quick slider offers its thumb as the "handle" property; its position is relative to
        // the slider and may be fractional, hence the rounding.
        auto* item = static_cast<CQuickTrackBar*>(bar)->item()->property("handle").value<QQuickItem*>();
        return QRectF(item->x(), item->y(), item->width(), item->height()).toRect();
    }

    CRecordingEvents events;
    // Each form wraps the parent declared just before it, so these pairs have to keep their order.
    QWidget widgetParent;
    CWidgetWindow widgetForm{&widgetParent, false};
    QQuickWindow quickParent;
    CQuickWindow quickForm{&quickParent, false};
};

TEST_P(TrackBars, ProgramChangesReportNothingAndRecreationKeepsTheValues)
{
    auto bar = make(given(10, 10, 200, 20), false, false);
    ASSERT_TRUE(dynamic_cast<IWindow*>(bar.get())->isValid());
    // The range comes before the value: a fresh Quick bar ends at 1, as seen below, and has no
    // room for 20.
    bar->setMinimum(5);
    bar->setMaximum(50);
    bar->setSingleStep(1);
    bar->setPageStep(10);
    bar->setValue(20);
    bar->setSliderDown(false);
    EXPECT_TRUE(events.values.empty());
    EXPECT_EQ(bar->value(), 20);
    // QML has one step: the page step is the single step.
    EXPECT_EQ(bar->pageStep(), 10);
    EXPECT_EQ(bar->singleStep(), widgets() ? 1 : 10);

    // Creating the same bar again replaces the control behind it. The values must be carried over,
    // and doing so must not look like a user's change to the owner.
    bar->create(form(), given(10, 10, 200, 20), 0, 3);
    EXPECT_EQ(bar->minimum(), 5);
    EXPECT_EQ(bar->maximum(), 50);
    EXPECT_EQ(bar->value(), 20);
    EXPECT_EQ(bar->pageStep(), 10);
    EXPECT_TRUE(events.values.empty());

    // A first creation keeps the slider's own defaults.
    std::unique_ptr<ITrackBar> fresh(ITrackBar::createInstance(GetParam(), &events));
    fresh->create(form(), given(10, 40, 200, 20), 0, 4);
    EXPECT_EQ(fresh->minimum(), 0);
    // 99 is the default maximum of QSlider, 1 the default upper end of the QML slider.
    EXPECT_EQ(fresh->maximum(), widgets() ? 99 : 1);
    EXPECT_EQ(fresh->value(), 0);
}

TEST_P(TrackBars, PaintsGrooveProgressAndThumb)
{
    for (const bool vertical : {false, true})
    {
        for (const bool enabled : {true, false})
        {
            auto bar = make(vertical ? given(10, 10, 20, 200) : given(10, 10, 200, 20), vertical, true);
            bar->setMaximum(100);
            dynamic_cast<IWindow*>(bar.get())->setEnabled(enabled);
            // Both values keep the 10-pixel thumb away from the ends, so the points 2 and 197
            // along the track show only groove or progress.
            for (const std::int32_t value : {25, 70})
            {
                bar->setValue(value);
                const QImage image = render(bar.get());
                const QRect h = handle(bar.get());
                const int alpha = enabled ? 255 : 144;
                // Disabled, every layer is drawn at 144/255: the groove alone keeps its colour at
                // that alpha, the layers above it mix with it but keep their hue.
                const auto check = [&](QPoint p, const QColor& colour, const char* what) {
                    const QColor seen = image.pixelColor(p);
                    const bool onGroove = colour == kGroove;
                    if (enabled || onGroove)
                    {
                        EXPECT_EQ(seen.rgb(), colour.rgb())
                            << what << " vertical " << vertical << " enabled " << enabled << " value " << value;
                        EXPECT_NEAR(seen.alpha(), alpha, 2) << what;
                        return;
                    }
                    const int dominant = colour == kThumb ? seen.red() : seen.green();
                    // With whole numbers this means "no channel is stronger": red 200 as the
                    // maximum passes as 200 > 199, while red 100 beside blue 120 fails as 100 >
                    // 119.
                    EXPECT_GT(dominant, std::max({seen.red(), seen.green(), seen.blue()}) - 1)
                        << what << " vertical " << vertical << " value " << value;
                    EXPECT_LT(seen.alpha(), 255) << what;
                };
                check(h.center(), kThumb, "thumb");
                if (vertical)
                {
                    // The vertical maximum is at the top, so progress fills the part below the
                    // thumb and the groove stays visible above it. Horizontally it is the other
                    // way round.
                    check(QPoint(10, 2), kGroove, "groove before the handle");
                    check(QPoint(10, 197), kProgress, "progress after the handle");
                }
                else
                {
                    check(QPoint(2, 10), kProgress, "progress before the handle");
                    check(QPoint(197, 10), kGroove, "groove after the handle");
                }
            }
        }
    }
}

// Skin pictures drawn for a smaller track than the control's: the progress still reaches the
// handle with no groove between them, and a thumb lower than the track sits on its middle.
TEST_P(TrackBars, PicturesOfAnotherSizeStayTogether)
{
    for (const bool vertical : {false, true})
    {
        std::unique_ptr<ITrackBar> bar(ITrackBar::createInstance(GetParam(), &events));
        bar->setVertical(vertical);
        // Half the track in both directions: 100 by 10 for a control of 200 by 20.
        bar->images().load(vertical ? filled(kGroove, 10, 100) : filled(kGroove, 100, 10), 1, 1);
        bar->progressImages().load(vertical ? filled(kProgress, 10, 100) : filled(kProgress, 100, 10), 1, 1);
        bar->thumbImages().load(vertical ? filled(kThumb, 8, 10) : filled(kThumb, 10, 8), 1, 1);
        bar->create(form(), vertical ? given(10, 10, 20, 200) : given(10, 10, 200, 20), 0, 3);
        bar->setMaximum(100);
        // Vertical sliders keep Qt's sense: the maximum at the top.
        bar->setValue(vertical ? 80 : 90);
        const QImage image = render(bar.get());
        const QRect h = handle(bar.get());
        const QPoint centre = h.center();
        SCOPED_TRACE(vertical ? "vertical" : "horizontal");
        EXPECT_EQ(image.pixelColor(centre).rgb(), kThumb.rgb());
        if (vertical)
        {
            // At 80 of 100 about a fifth of the 200 pixels is left above the thumb, so its centre
            // is near 40 and the points from 100 on lie in the progress.
            ASSERT_LT(centre.y(), 60);
            // From just below the handle to the far end: progress all the way.
            for (int y : {centre.y() + 8, 100, 150, 198})
                EXPECT_EQ(image.pixelColor(10, y).rgb(), kProgress.rgb()) << "y " << y;
            EXPECT_EQ(image.pixelColor(10, 2).rgb(), kGroove.rgb());
            // Thumb 8 wide, centred on the 20-pixel track.
            EXPECT_EQ(image.pixelColor(6, centre.y()).rgb(), kThumb.rgb());
            // (20 - 8) / 2 = 6, so the thumb covers 6 to 13 across the track; 3 and 16 are just
            // outside on either side.
            EXPECT_NE(image.pixelColor(3, centre.y()).rgb(), kThumb.rgb());
            EXPECT_NE(image.pixelColor(16, centre.y()).rgb(), kThumb.rgb());
        }
        else
        {
            // At 90 of 100 the centre is near 180, which puts 100 and 150 before the thumb.
            ASSERT_GT(centre.x(), 150);
            // The thumb reaches 5 pixels from its centre, so the point 8 before it is the last
            // stretch of progress. A gap there would show the blue groove.
            for (int x : {2, 100, 150, centre.x() - 8})
                EXPECT_EQ(image.pixelColor(x, 10).rgb(), kProgress.rgb()) << "x " << x;
            EXPECT_EQ(image.pixelColor(198, 10).rgb(), kGroove.rgb());
            EXPECT_EQ(image.pixelColor(centre.x(), 6).rgb(), kThumb.rgb());
            // Across the track the thumb covers 6 to 13 here too, so 3 and 16 must miss it.
            EXPECT_NE(image.pixelColor(centre.x(), 3).rgb(), kThumb.rgb());
            EXPECT_NE(image.pixelColor(centre.x(), 16).rgb(), kThumb.rgb());
        }
    }
}

// Runs the TEST_P cases once for each back end. The tests of TrackBarInput are not part of this.
INSTANTIATE_TEST_SUITE_P(BothBackEnds, TrackBars, testing::Values(WindowKindWidgets, WindowKindQuick));

// Its tests are plain TEST_F and have no parameter. widgets(), form(), make(), render() and
// handle() lead to GetParam() and cannot be used in them, so each test names its back end and its
// form directly.
class TrackBarInput : public TrackBars
{
};

TEST_F(TrackBarInput, WidgetsDragReportsEveryValueAndOneRelease)
{
    widgetParent.show();
    std::unique_ptr<ITrackBar> bar(ITrackBar::createInstance(WindowKindWidgets, &events));
    bar->create(&widgetForm, given(0, 0, 200, 20), 0, 3);
    bar->setMaximum(10);
    QSlider* slider = static_cast<CWidgetTrackBar*>(bar.get())->slider();
    // The press has to hit the thumb: only then do the moves drag it, while a press on the groove
    // would be handled as a jump.
    const QPoint start = static_cast<QtCustomSlider*>(slider)->handleRect().center();
    QTest::mousePress(slider, Qt::LeftButton, Qt::NoModifier, start);
    // Eleven values over 200 pixels leave many pixels to each, so moves of one pixel cannot skip a
    // value.
    for (int x = start.x(); x <= 199; ++x)
    {
        QMouseEvent move(QEvent::MouseMove, QPointF(x, start.y()), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(slider, &move);
    }
    QTest::mouseRelease(slider, Qt::LeftButton, Qt::NoModifier, QPoint(199, start.y()));
    ASSERT_FALSE(events.values.empty());
    // Starting from 0, the reports must be 1, 2, 3 up to 10, without gaps or repeats, although
    // most moves change nothing.
    for (std::size_t i = 0; i < events.values.size(); ++i)
        EXPECT_EQ(events.values[i], static_cast<std::int32_t>(i) + 1);
    EXPECT_EQ(events.values.back(), 10);
    EXPECT_EQ(events.released, 1);
}

TEST_F(TrackBarInput, QmlReportsOneChangePerUserMove)
{
    quickParent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&quickParent));
    std::unique_ptr<ITrackBar> bar(ITrackBar::createInstance(WindowKindQuick, &events));
    bar->create(&quickForm, given(0, 0, 200, 20), 0, 3);
    bar->setMaximum(10);
    // Whole steps, so that a click between two values lands on one of them.
    bar->setSingleStep(1);
    // A click on the track moves the value in one go, so half way along it there must be a single
    // report, not one for each value passed.
    QTest::mouseClick(&quickParent, Qt::LeftButton, Qt::NoModifier, QPoint(100, 10));
    ASSERT_EQ(events.values.size(), 1u);
    EXPECT_EQ(events.values[0], bar->value());
    EXPECT_GT(bar->value(), 0);
    QTest::mouseClick(&quickParent, Qt::LeftButton, Qt::NoModifier, QPoint(190, 10));
    ASSERT_EQ(events.values.size(), 2u);
    EXPECT_EQ(events.values, events.current);
    // Releases are not reported on this back end, whereas the widget one reports exactly one for
    // its drag.
    EXPECT_EQ(events.released, 0);

    // A drag: one report per move that changed the value, none for the release.
    events.values.clear();
    events.current.clear();
    // Brings the thumb back to the start, so the drag to the right can only raise the value. The
    // thumb's place is read after this for the same reason.
    bar->setValue(0);
    auto* handleItem = static_cast<CQuickTrackBar*>(bar.get())->item()->property("handle").value<QQuickItem*>();
    ASSERT_NE(handleItem, nullptr);
    const QRect h = QRectF(handleItem->x(), handleItem->y(), handleItem->width(), handleItem->height()).toRect();
    QTest::mousePress(&quickParent, Qt::LeftButton, Qt::NoModifier, h.center());
    // 5 pixels are less than one value's share of the track, so several moves in a row leave the
    // value alone and must stay unreported.
    for (int x = h.center().x(); x <= 190; x += 5)
        QTest::mouseMove(&quickParent, QPoint(x, h.center().y()));
    QTest::mouseRelease(&quickParent, Qt::LeftButton, Qt::NoModifier, QPoint(190, h.center().y()));
    ASSERT_GE(events.values.size(), 5u);
    EXPECT_EQ(events.values, events.current);
    // Strictly rising values show that no value was reported twice.
    for (std::size_t i = 1; i < events.values.size(); ++i)
        EXPECT_GT(events.values[i], events.values[i - 1]);
    EXPECT_EQ(events.values.back(), bar->value());
    EXPECT_EQ(events.released, 0);
}

TEST(TrackBarRules, ThumbRowsAndStyleSheet)
{
    // One row of thumb pictures is the normal case; the hover style adds a second.
    EXPECT_EQ(thumbRows(0), 1);
    EXPECT_EQ(thumbRows(IControl::StyleHasHoverImage), 2);

    // Comes before the first picture, as filled() makes a pixmap.
    zad::test::application();
    // The bar is never created: the style sheet is built from pictures, margins and direction
    // alone, so it can be checked without a form or an owner.
    CWidgetTrackBar bar(nullptr);
    EXPECT_STREQ(bar.buildStyleSheet().c_str(), "");
    // Width and height differ on purpose: the horizontal sheet must take the 20 as its width and
    // the vertical one the 30 as its height. Likewise the margins 1 to 4 show that left, top,
    // right and bottom are not mixed up.
    bar.thumbImages().load(filled(kThumb, 20, 30), 1, 1);
    bar.setTextMargins(1, 2, 3, 4);
    EXPECT_STREQ(bar.buildStyleSheet().c_str(),
                 "QSlider::groove:horizontal { border: 1px solid #808080; } QSlider::handle:horizontal {  "
                 "border: 1px solid #808080;  width: 20px;  margin-left: 1px;  margin-top: 2px;  margin-right: 3px;  "
                 "margin-bottom: 4px; }");
    // The comparison is literal, blanks included, and the two directions are spaced differently:
    // the horizontal text has double blanks between its entries, the vertical one single blanks.
    bar.setVertical(true);
    EXPECT_STREQ(bar.buildStyleSheet().c_str(),
                 "QSlider::groove:vertical { border: 1px solid #808080; } QSlider::handle:vertical { border: 1px "
                 "solid #808080; height: 30px; margin-left: 1px; margin-top: 2px; margin-right: 3px; "
                 "margin-bottom: 4px; }");
}

}  // namespace
}  // namespace zad_track_bar_test

}  // namespace Poker::scl
