/*
 * Runs check boxes and radio buttons through the widget and the Qt Quick back end and checks
 * state, size, grouping, notifications and painting. The tests on the parameterised fixture run
 * once per window kind, while the derived fixtures hold what is true of one back end only. A test
 * builds a box on one of the fixture's two forms, drives it by calls or simulated input, then
 * reads back its state and the list of boxes that reported a check. Pictures are loaded before the
 * box is created. The row and opacity rules are also tested as plain functions.
 */
#include "scl/check_box.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QButtonGroup>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QUrl>
#include <QWidget>

#include <memory>
#include <vector>

#include "scl/font_description.h"
#include "scl/image.h"
#include "scl/qt_custom_check_box.h"
#include "scl/qt_quick_check_box.h"
#include "scl/quick_check_box.h"
#include "scl/quick_window.h"
#include "scl/widget_check_box.h"
#include "scl/widget_window.h"
#include "tests/support/test_application.h"

namespace Poker::scl
{

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_check_box_test
{
namespace
{

using zad::base::CStringUtf8;

// Sets the two size flags beside the numbers. A position made by the constructor alone with size
// 0, as in make, ends up with the measured size instead.
CPosition given(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h)
{
    CPosition p(x, y, w, h);
    p.widthGiven = true;
    p.heightGiven = true;
    return p;
}

// Writes a grab into $ZAD_PICTURES (a folder ending in "/") when it is set, for a look.
void keepPicture(const QImage& picture, const char* name)
{
    // With the variable unset the folder is empty and nothing is written. The result of the save
    // is not looked at, so it has no effect on the test.
    if (const QByteArray folder = qgetenv("ZAD_PICTURES"); !folder.isEmpty())
        picture.save(QString::fromLocal8Bit(folder) + name + ".png");
}

// Stacks one coloured cell per entry, top to bottom: {red, green} at 16 x 16 gives a 16 x 32
// picture with red in y 0 to 15 and green in y 16 to 31. The order of the colours is therefore the
// order of the state rows.
CImage strip(const std::vector<QColor>& rows, int width, int height)
{
    QPixmap pixmap(width, height * static_cast<int>(rows.size()));
    // A new pixmap has undefined contents until it is filled.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    for (std::size_t i = 0; i < rows.size(); ++i)
        painter.fillRect(0, static_cast<int>(i) * height, width, height, rows[i]);
    // The painter has to let go of the pixmap before the pixmap is handed on.
    painter.end();
    CImage image;
    image.setPixmap(pixmap);
    return image;
}

// Keeps the boxes in the order they reported, repeats included. The pointers are not owned and
// serve only to compare identity.
class CRecordingEvents : public ICheckBoxEvents
{
public:
    void onCheck(ICheckBox* box) override { checked.push_back(box); }
    std::vector<ICheckBox*> checked;
};

// The parameter is the window kind. Both forms exist in every test, whichever kind is asked for.
class CheckBoxes : public testing::TestWithParam<std::int32_t>
{
protected:
    static void SetUpTestSuite()
    {
        // The fixture holds a QWidget as a member, so the application object must exist before the
        // first fixture is constructed. This hook runs early enough; the constructor's body would
        // be too late.
        zad::test::application();
    }

    CheckBoxes()
    {
        widgetParent.resize(300, 200);
        quickParent.resize(300, 200);
    }
    // No event loop runs between tests, so pending deferred deletions are carried out here by
    // hand. The body runs before the members are destroyed, so the parents and forms are still
    // alive at that moment.
    ~CheckBoxes() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // The cast gives both branches one type. GetParam works only in TEST_P tests, so TEST_F tests
    // name widgetForm or quickForm directly and do not call make.
    IWindow* form() { return GetParam() == WindowKindWidgets ? static_cast<IWindow*>(&widgetForm) : &quickForm; }

    // Builds a box of the current kind, owned by the caller, that reports to the fixture's
    // recorder. The default position leaves the size to the box.
    std::unique_ptr<ICheckBox> make(std::uint32_t style, const CPosition& position = CPosition(10, 10, 0, 0),
                                    const CImage& images = CImage(), const char* text = "Agree")
    {
        std::unique_ptr<ICheckBox> box(ICheckBox::createInstance(GetParam(), &events));
        // The pictures go in first, so the box has them when create works out its size. The row
        // count follows from 16 px cells: a 32 px high strip gives 2 rows.
        if (!images.isNull())
            box->images().load(images, 1, images.height() / 16);
        box->create(form(), position, CStringUtf8(text), CFontDescription(), style, 5, nullptr);
        return box;
    }

    // Reaches the IWindow part of the same object. The pointer is borrowed from the box, and is
    // null if the object has no such part.
    static IWindow* window(ICheckBox* box) { return dynamic_cast<IWindow*>(box); }

    // Members are destroyed in reverse order: each form goes before the parent it points to, and
    // the recorder outlives them all.
    CRecordingEvents events;
    QWidget widgetParent;
    CWidgetWindow widgetForm{&widgetParent, false};
    QQuickWindow quickParent;
    CQuickWindow quickForm{&quickParent, false};
};

TEST_P(CheckBoxes, SetCheckedAndNotify)
{
    auto box = make(0);
    ASSERT_TRUE(window(box.get())->isValid());
    struct Step
    {
        bool enabled;
        bool checked;
        bool notify;
        bool after;
        // The running total of notifications, not the number for this step.
        std::size_t notified;
    };
    // The steps build on each other. Setting the value it already has stays silent even with
    // notify (total 0); the two real changes that follow raise it to 1 and 2. While disabled, the
    // state still changes but the total stays 2.
    const Step steps[] = {
        {true, true, false, true, 0},  {true, true, true, true, 0},  {true, false, true, false, 1},
        {true, true, true, true, 2},   {false, false, true, false, 2}, {false, true, false, true, 2},
    };
    for (const Step& s : steps)
    {
        window(box.get())->setEnabled(s.enabled);
        box->setChecked(s.checked, s.notify);
        EXPECT_EQ(box->isChecked(), s.after) << s.checked << s.notify << s.enabled;
        EXPECT_EQ(events.checked.size(), s.notified) << s.checked << s.notify << s.enabled;
    }
    // A disabled control takes no click.
    box->click();
    // The last step left the box checked and disabled, so a click that got through would show as
    // unchecked.
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(events.checked.size(), 2u);
}

TEST_P(CheckBoxes, TheKindOfTheFirstCreationStaysAndTheStateSurvives)
{
    struct Case
    {
        std::uint32_t first;
        std::uint32_t second;
        bool radio;
    };
    // Each case creates with one style and then again with the other. The group start style counts
    // as a radio button too.
    for (const Case& c : {Case{0, ICheckBox::StyleRadioButton, false}, Case{ICheckBox::StyleRadioButton, 0, true},
                          Case{ICheckBox::StyleRadioGroupStart, 0, true}})
    {
        auto box = make(c.first);
        EXPECT_EQ(box->isRadioButton(), c.radio) << c.first;
        box->setChecked(true, false);
        // The second create passes another style and an empty caption. Kind, check mark and the
        // caption "Agree" must all come from before.
        box->create(form(), CPosition(10, 10, 0, 0), CStringUtf8(), CFontDescription(), c.second, 5, nullptr);
        EXPECT_EQ(box->isRadioButton(), c.radio) << c.first;
        EXPECT_TRUE(box->isChecked()) << c.first;
        CStringUtf8 text;
        window(box.get())->getText(text);
        EXPECT_STREQ(text.c_str(), "Agree");
    }
    // Neither the silent setChecked nor carrying the state over to the new control may notify.
    EXPECT_TRUE(events.checked.empty());
}

TEST_P(CheckBoxes, SizeAndCaptionOffset)
{
    auto box = make(0);
    CSize text;
    window(box.get())->measureText(text, CStringUtf8("Agree"), 0, &window(box.get())->font());
    const CPosition placed = dynamic_cast<IControl*>(box.get())->currentPosition;
    // Without a picture 20 px are kept for the indicator, and the height never falls below 20.
    EXPECT_EQ(placed.width, text.width + 20);
    EXPECT_EQ(placed.height, std::max(text.height, 20));
    EXPECT_EQ(window(box.get())->textOffset(), CPoint(20, 0));

    auto skinned = make(0, CPosition(10, 40, 0, 0), strip({Qt::red, Qt::green}, 16, 16), "");
    // With a picture the offset is the cell width plus 2: 16 + 2 = 18.
    EXPECT_EQ(window(skinned.get())->textOffset(), CPoint(18, 0));
    const CPosition cell = dynamic_cast<IControl*>(skinned.get())->currentPosition;
    // The caption's offset counts even without a caption.
    EXPECT_EQ(cell.width, 18);
    // With a picture and no caption the height is that of the 16 px cell; the minimum of 20 does
    // not apply.
    EXPECT_EQ(cell.height, 16);
    // Margins set by hand replace the offset and are not added to it: (3, 4), not (21, 4).
    window(skinned.get())->setTextMargins(3, 4, 0, 0);
    EXPECT_EQ(window(skinned.get())->textOffset(), CPoint(3, 4));
}

INSTANTIATE_TEST_SUITE_P(BothBackEnds, CheckBoxes, testing::Values(WindowKindWidgets, WindowKindQuick));

TEST(CheckBoxRows, RowCountsAndLooks)
{
    // Two rows are the base and each of the two styles adds one, up to 4.
    EXPECT_EQ(stateImageRowCount(0), 2);
    EXPECT_EQ(stateImageRowCount(IControl::StyleHasHoverImage), 3);
    EXPECT_EQ(stateImageRowCount(IControl::StyleHasDisabledImage), 3);
    EXPECT_EQ(stateImageRowCount(IControl::StyleHasHoverImage | IControl::StyleHasDisabledImage), 4);

    struct Case
    {
        std::uint32_t style;
        std::int32_t flags;
        std::int32_t row;
        bool dimmed;
    };
    const std::uint32_t both = IControl::StyleHasHoverImage | IControl::StyleHasDisabledImage;
    // A set bit 8 picks row 1 ahead of the hover row. The disabled row comes last: row 2 alone,
    // row 3 after a hover row. With no disabled row, flags 2 | 8 fall back to row 0 and are
    // dimmed, so the mark is lost; without a hover row, 1 | 4 stays on row 0.
    const Case radio[] = {
        {0, 1, 0, false},        {0, 1 | 8, 1, false},        {IControl::StyleHasHoverImage, 1 | 4, 2, false},
        {0, 1 | 4, 0, false},    {0, 2 | 8, 0, true},         {IControl::StyleHasDisabledImage, 2, 2, false},
        {both, 2 | 8, 3, false}, {both, 1 | 4 | 8, 1, false},
    };
    for (const Case& c : radio)
    {
        const CCheckLook look = radioButtonLook(c.style, c.flags);
        EXPECT_EQ(look.row, c.row) << c.style << " " << c.flags;
        EXPECT_EQ(look.opacity < 1.0, c.dimmed) << c.style << " " << c.flags;
    }
    EXPECT_EQ(checkBoxLook(1 | 8).row, 1);
    EXPECT_EQ(checkBoxLook(2).row, 0);
    // The same 144 of 255 turns up as the alpha of painted pixels in PaintedRows.
    EXPECT_DOUBLE_EQ(checkBoxLook(2 | 8).opacity, 144.0 / 255.0);
    // A row beyond the picture falls back to row 0, not to the last one.
    EXPECT_EQ(clampRow(3, 2), 0);
}

// Separate from the parameterised suite so that these tests run once, on widgets only.
class WidgetRadios : public CheckBoxes
{
};

TEST_F(WidgetRadios, AGroupStartsAtTheSwitchAndEndsUnderAnotherParent)
{
    widgetParent.show();
    std::vector<std::unique_ptr<ICheckBox>> radios;
    for (int i = 0; i < 3; ++i)
    {
        std::unique_ptr<ICheckBox> radio(ICheckBox::createInstance(WindowKindWidgets, &events));
        // The first radio button opens a group and the next two join it, at y 10, 40 and 70.
        radio->create(&widgetForm, given(10, 10 + 30 * i, 80, 20), CStringUtf8("option"), CFontDescription(),
                      i == 0 ? ICheckBox::StyleRadioGroupStart : ICheckBox::StyleRadioButton, 10 + i, nullptr);
        radios.push_back(std::move(radio));
    }
    // The unchecked downcast holds because the factory was asked for the widget kind.
    auto* first = static_cast<CWidgetCheckBox*>(radios[0].get());
    auto* third = static_cast<CWidgetCheckBox*>(radios[2].get());
    // This must stop the test on null, since two missing groups would compare equal in the next
    // check.
    ASSERT_NE(first->button()->group(), nullptr);
    EXPECT_EQ(first->button()->group(), third->button()->group());

    // Gives the click on the third button something to clear.
    radios[0]->setChecked(true, false);
    QTest::mouseClick(third->button(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 10));
    EXPECT_TRUE(radios[2]->isChecked());
    EXPECT_FALSE(radios[0]->isChecked());
    // Only the clicked button reports; the one that the group unchecks does not.
    EXPECT_EQ(events.checked, std::vector<ICheckBox*>{radios[2].get()});
    // A checked radio button clicked again stays checked and says nothing.
    QTest::mouseClick(third->button(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 10));
    EXPECT_TRUE(radios[2]->isChecked());
    EXPECT_EQ(events.checked.size(), 1u);

    // Under another parent: no group.
    auto* otherParent = new QWidget();
    {
        // The parent comes from new and is not deleted here, hence true; the fixture passes false
        // for parents that are its own members.
        CWidgetWindow otherForm(otherParent, true);
        CWidgetCheckBox loose(&events);
        loose.create(&otherForm, given(0, 0, 80, 20), CStringUtf8("x"), CFontDescription(),
                     ICheckBox::StyleRadioButton, 1, nullptr);
        // The group opened on the fixture's parent still exists here, yet a button under another
        // parent does not join it.
        EXPECT_EQ(loose.button()->group(), nullptr);
    }
    // The group goes with its parent (deleted from the event loop); the guarded pointer with it.
    auto* groupParent = new QWidget();
    {
        // The form is declared before the button, so the button is destroyed first.
        CWidgetWindow groupForm(groupParent, true);
        CWidgetCheckBox starter(&events);
        starter.create(&groupForm, given(0, 0, 80, 20), CStringUtf8("x"), CFontDescription(),
                       ICheckBox::StyleRadioGroupStart, 1, nullptr);
        EXPECT_NE(QtCustomRadioButton::currentGroup(), nullptr);
    }
    // Works only after the block above has closed, because the end of the form is what queues the
    // deletion of its parent.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(QtCustomRadioButton::currentGroup(), nullptr);
}

TEST_F(WidgetRadios, KeysSpaceTogglesArrowsDoNothing)
{
    widgetParent.show();
    std::unique_ptr<ICheckBox> box(ICheckBox::createInstance(WindowKindWidgets, &events));
    box->create(&widgetForm, given(10, 10, 80, 20), CStringUtf8("x"), CFontDescription(), 0, 1, nullptr);
    QAbstractButton* button = static_cast<CWidgetCheckBox*>(box.get())->button();
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Down);
    QTest::keyClick(button, Qt::Key_Up);
    EXPECT_FALSE(box->isChecked());
    // Press and release count as one toggle, so there is one notification.
    QTest::keyClick(button, Qt::Key_Space);
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(events.checked.size(), 1u);
    // A partially checked box reads false.
    static_cast<QCheckBox*>(button)->setTristate(true);
    // Qt's own button counts a partial state as checked, so the box cannot simply pass that answer
    // on.
    static_cast<QCheckBox*>(button)->setCheckState(Qt::PartiallyChecked);
    EXPECT_FALSE(box->isChecked());
}

TEST_F(WidgetRadios, PaintedRows)
{
    const QColor red(Qt::red);
    const QColor green(Qt::green);
    struct Case
    {
        bool radio;
        bool enabled;
        bool checked;
        QColor colour;
        int alpha;
    };
    // The two kinds differ when disabled and checked: the check box keeps its green row at alpha
    // 144, while the radio button falls back to the red row.
    const Case cases[] = {
        {false, true, false, red, 255},  {false, true, true, green, 255}, {false, false, false, red, 144},
        {false, false, true, green, 144}, {true, true, true, green, 255},  {true, false, true, red, 144},
    };
    for (const Case& c : cases)
    {
        std::unique_ptr<ICheckBox> box(ICheckBox::createInstance(WindowKindWidgets, &events));
        box->images().load(strip({red, green}, 16, 16), 1, 2);
        // The 16 px cell in a height of 20 starts at y = (20 - 16) / 2 = 2. So (8, 10) lies inside
        // it and (8, 1) above it.
        box->create(&widgetForm, given(0, 0, 60, 20), CStringUtf8(), CFontDescription(),
                    c.radio ? ICheckBox::StyleRadioButton : 0, 1, nullptr);
        box->setChecked(c.checked, false);
        window(box.get())->setEnabled(c.enabled);
        const QImage image =
            static_cast<CWidgetCheckBox*>(box.get())->button()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        const QColor pixel = image.pixelColor(8, 10);
        // rgb() leaves the alpha out, so colour and dimming are checked separately.
        EXPECT_EQ(pixel.rgb(), c.colour.rgb()) << c.radio << c.enabled << c.checked;
        EXPECT_NEAR(pixel.alpha(), c.alpha, 1) << c.radio << c.enabled << c.checked;
        // The cell is centred vertically: nothing above it.
        EXPECT_EQ(image.pixelColor(8, 1).alpha(), 0);
    }
}

class QuickRadios : public CheckBoxes
{
};

TEST_F(QuickRadios, EveryClickNotifiesAndSiblingsRefreshAtOnce)
{
    quickParent.show();
    // The clicks below go to the window and reach an item by position, so the scene must be on
    // screen first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&quickParent));
    std::vector<std::unique_ptr<ICheckBox>> radios;
    for (int i = 0; i < 3; ++i)
    {
        std::unique_ptr<ICheckBox> radio(ICheckBox::createInstance(WindowKindQuick, &events));
        radio->images().load(strip({Qt::red, Qt::green}, 16, 16), 1, 2);
        radio->create(&quickForm, given(10, 10 + 30 * i, 80, 20), CStringUtf8("option"), CFontDescription(),
                      i == 0 ? ICheckBox::StyleRadioGroupStart : ICheckBox::StyleRadioButton, 10 + i, nullptr);
        radios.push_back(std::move(radio));
    }
    // Reads which picture row the indicator shows: its source URL ends in the row number, "/0"
    // unchecked and "/1" checked. The indicator has such a source only because pictures were
    // loaded.
    const auto indicatorSource = [&](int i) {
        auto* item = static_cast<CQuickCheckBox*>(radios[static_cast<std::size_t>(i)].get())->item();
        return item->property("indicator").value<QQuickItem*>()->property("source").toUrl().toString();
    };
    EXPECT_TRUE(indicatorSource(0).endsWith(QStringLiteral("/0")));

    // The buttons start at y 10, 40 and 70 and are 20 high, so y 20 hits the first and y 50 the
    // second.
    QTest::mouseClick(&quickParent, Qt::LeftButton, Qt::NoModifier, QPoint(15, 20));
    EXPECT_TRUE(radios[0]->isChecked());
    EXPECT_TRUE(indicatorSource(0).endsWith(QStringLiteral("/1"))) << indicatorSource(0).toStdString();
    QTest::mouseClick(&quickParent, Qt::LeftButton, Qt::NoModifier, QPoint(15, 50));
    EXPECT_TRUE(radios[1]->isChecked());
    EXPECT_FALSE(radios[0]->isChecked());
    EXPECT_TRUE(indicatorSource(0).endsWith(QStringLiteral("/0"))) << indicatorSource(0).toStdString();
    EXPECT_TRUE(indicatorSource(1).endsWith(QStringLiteral("/1")));
    // Clicked again while checked: still checked, notified again.
    QTest::mouseClick(&quickParent, Qt::LeftButton, Qt::NoModifier, QPoint(15, 50));
    EXPECT_TRUE(radios[1]->isChecked());
    // Unlike the widget back end, a click on a radio button that is already checked is reported
    // again.
    EXPECT_EQ(events.checked,
              (std::vector<ICheckBox*>{radios[0].get(), radios[1].get(), radios[1].get()}));

    // The programmatic click takes the same road and keeps the group exclusive.
    radios[2]->click();
    EXPECT_TRUE(radios[2]->isChecked());
    EXPECT_FALSE(radios[1]->isChecked());
    EXPECT_EQ(events.checked.size(), 4u);
    // No events are processed after click(), so the sibling's picture must have changed within the
    // call.
    EXPECT_TRUE(indicatorSource(1).endsWith(QStringLiteral("/0")));
}

TEST_F(QuickRadios, CheckBoxRowsAndOpacity)
{
    std::unique_ptr<ICheckBox> box(ICheckBox::createInstance(WindowKindQuick, &events));
    // Three rows, as the hover style asks for: 2 + 1.
    box->images().load(strip({Qt::red, Qt::green, Qt::blue}, 16, 16), 1, 3);
    box->create(&quickForm, given(10, 10, 80, 20), CStringUtf8("x"), CFontDescription(), IControl::StyleHasHoverImage,
                1, nullptr);
    // Both pointers are kept through the state changes below, which update the same items and do
    // not rebuild them.
    auto* item = static_cast<CQuickCheckBox*>(box.get())->item();
    auto* indicator = item->property("indicator").value<QQuickItem*>();
    EXPECT_TRUE(indicator->property("source").toUrl().toString().endsWith(QStringLiteral("/0")));
    box->setChecked(true, false);
    EXPECT_TRUE(indicator->property("source").toUrl().toString().endsWith(QStringLiteral("/1")));
    EXPECT_TRUE(window(box.get())->isAltState());
    window(box.get())->setEnabled(false);
    box->setChecked(false, true);
    // The dimming is applied to the whole item, caption included.
    EXPECT_DOUBLE_EQ(item->opacity(), 144.0 / 255.0);
    EXPECT_TRUE(events.checked.empty());
    // The caption starts at the same 16 + 2 as textOffset gives for a picture of this size.
    EXPECT_EQ(item->property("leftPadding").toInt(), 18);
}

// Without a picture the indicator is drawn: a box (or circle) in the text colour, marked when checked,
// and the caption starts beside it.
TEST_F(QuickRadios, WithoutAPictureTheIndicatorIsDrawn)
{
    // The checks below tell dark from light, so the ground must be white.
    quickParent.setColor(Qt::white);
    quickParent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&quickParent));
    std::unique_ptr<ICheckBox> box(ICheckBox::createInstance(WindowKindQuick, &events));
    box->create(&quickForm, given(10, 10, 120, 20), CStringUtf8("Agree"), CFontDescription(), 0, 1, nullptr);
    std::unique_ptr<ICheckBox> radio(ICheckBox::createInstance(WindowKindQuick, &events));
    radio->create(&quickForm, given(10, 40, 120, 20), CStringUtf8("Option"), CFontDescription(),
                  ICheckBox::StyleRadioGroupStart, 2, nullptr);
    const auto grab = [&]
    {
        // Gives the scene time to draw the latest state before the grab.
        QTest::qWait(50);
        return grabQuickWindow(quickParent).convertToFormat(QImage::Format_RGB32);
    };
    const auto dark = [](const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 128; };
    // bottom() and right() of a QRect are the last pixels inside it, hence <= in both loops.
    const auto darkIn = [&](const QImage& image, const QRect& area)
    {
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) count += dark(image, x, y) ? 1 : 0;
        return count;
    };
    // The boxes are 14 px, centred in the 20 px rows: (10, 13) and (10, 43).
    const QImage unchecked = grab();
    keepPicture(unchecked, "check_box_without_picture");
    for (const int top : {13, 43})
    {
        // A square outline 14 px wide and 1 px thick has 4 x 14 - 4 = 52 pixels. Asking for 20
        // leaves room for the circle and for softened edges.
        EXPECT_GE(darkIn(unchecked, QRect(10, top, 14, 14)), 20) << "an outline at y " << top;
        // The middle of the indicator: 10 + 7 across and 7 below its top.
        EXPECT_FALSE(dark(unchecked, 17, top + 7)) << "an empty middle at y " << top;
        // The caption starts right of the indicator.
        EXPECT_EQ(darkIn(unchecked, QRect(25, top - 3, 2, 20)), 0) << top;
        EXPECT_GT(darkIn(unchecked, QRect(28, top - 3, 60, 20)), 0) << "a caption at y " << top;
    }
    box->setChecked(true, false);
    radio->setChecked(true, false);
    const QImage checked = grab();
    keepPicture(checked, "check_box_without_picture_checked");
    // The same middle points that were light before: 13 + 7 = 20 and 43 + 7 = 50.
    EXPECT_TRUE(dark(checked, 17, 20));
    EXPECT_TRUE(dark(checked, 17, 50));
}

}  // namespace
}  // namespace zad_check_box_test

}  // namespace Poker::scl
