/*
 * Runs the info tip tests against the widget and the Quick back end. Tests of common behaviour are
 * parameterised by window kind: they make a tip through the factory, place it on the form that the
 * fixture picks for that kind, and reach its window and control sides by dynamic_cast. Tests of
 * the look build the concrete tip class directly and inspect painted pixels or QML properties. A
 * tip is created first and positioned afterwards, because positioning is what shows it.
 */
#include "scl/info_tip.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QLabel>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QWidget>

#include <memory>

#include "scl/font_description.h"
#include "scl/qt_quick_label.h"
#include "scl/quick_static.h"
#include "scl/widget_static.h"
#include "scl/widget_window.h"
#include "tests/support/test_application.h"

namespace Poker::scl
{

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_info_tip_test
{
namespace
{

using zad::base::CStringUtf8;

// The parameter is the window kind. Both forms are built for every test, whichever kind it uses,
// and each parent is declared before its form so that the form is destroyed first.
class InfoTips : public testing::TestWithParam<std::int32_t>
{
protected:
    static void SetUpTestSuite()
    {
        zad::test::application();
    }

    InfoTips()
    {
        widgetParent.resize(300, 200);
        quickParent.resize(300, 200);
    }

    // Carries out pending deferred deletions here, since no event loop runs between tests to do
    // it. Members are destroyed after this body, so the parents and forms still exist while the
    // queued objects go.
    ~InfoTips() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // The cast gives the conditional operator a common type; the two form classes are different
    // types, and the Quick pointer then converts to IWindow by itself.
    IWindow* form() { return GetParam() == WindowKindWidgets ? static_cast<IWindow*>(&widgetForm) : &quickForm; }

    // Red is chosen to lose: the first test expects the tip to show the tool tip text colour in
    // place of this one.
    static CFontDescription redFont()
    {
        CFontDescription font;
        font.setPointSize(10);
        font.setColor(QColor(200, 0, 0));
        return font;
    }

    QWidget widgetParent;
    CWidgetWindow widgetForm{&widgetParent, false};
    QQuickWindow quickParent;
    CQuickWindow quickForm{&quickParent, false};
};

TEST_P(InfoTips, HiddenUntilPositionedInTheToolTipColours)
{
    std::unique_ptr<IInfoTip> tip(IInfoTip::createInstance(GetParam()));
    ASSERT_NE(tip, nullptr);
    tip->create(form(), CPosition(50, 50, 0, 0), CStringUtf8("Tip"), redFont(), 0, 9);
    auto* window = dynamic_cast<IWindow*>(tip.get());
    auto* control = dynamic_cast<IControl*>(tip.get());
    ASSERT_TRUE(window->isValid());
    EXPECT_TRUE(window->isHidden());
    EXPECT_EQ(window->font().color(), toolTipTextColour());
    EXPECT_EQ(control->currentPosition.vAnchor, CPosition::kAnchorCentre);
    EXPECT_EQ(control->designPosition.vAnchor, CPosition::kAnchorCentre);

    // Creation leaves the tip hidden, and this call both moves and shows it. Code that skips the
    // positioning step never gets a visible tip.
    control->setPosition(CPosition(60, 40, 0, 0));
    EXPECT_FALSE(window->isHidden());
    EXPECT_EQ(control->currentPosition.x, 60);

    // Re-creation hides it again and keeps the text.
    tip->create(form(), CPosition(50, 50, 0, 0), CStringUtf8(), redFont(), 0, 9);
    EXPECT_TRUE(window->isHidden());
    CStringUtf8 text;
    window->getText(text);
    EXPECT_STREQ(text.c_str(), "Tip");
}

TEST_P(InfoTips, OneLineIsCentredSeveralAreLeftAligned)
{
    std::unique_ptr<IInfoTip> tip(IInfoTip::createInstance(GetParam()));
    tip->create(form(), CPosition(50, 50, 0, 0), CStringUtf8("Tip"), redFont(), 0, 9);
    auto* window = dynamic_cast<IWindow*>(tip.get());
    auto* control = dynamic_cast<IControl*>(tip.get());
    struct Case
    {
        const char* text;
        std::int32_t anchor;
    };
    // Anchor 0 is left and 1 is centred. Neighbouring cases differ in their anchor, so each
    // setText has to change the result of the one before. A trailing line break alone, as in the
    // last case, already counts as several lines.
    for (const Case& c : {Case{"two\nlines", 0}, Case{"one line", 1}, Case{"a\n", 0}})
    {
        window->setText(CStringUtf8(c.text));
        EXPECT_EQ(control->currentPosition.hAnchor, c.anchor) << c.text;
        EXPECT_EQ(control->designPosition.hAnchor, c.anchor) << c.text;
        if (GetParam() == WindowKindQuick)
        {
            window->applyTextColor();
            const int alignment = window->object()->property("horizontalAlignment").toInt();
            EXPECT_EQ(alignment, static_cast<int>(c.anchor == 0 ? Qt::AlignLeft : Qt::AlignHCenter)) << c.text;
        }
    }
}

TEST_P(InfoTips, NaturalSizeIsTheTextPlusTheFrame)
{
    std::unique_ptr<IInfoTip> tip(IInfoTip::createInstance(GetParam()));
    tip->create(form(), CPosition(50, 50, 0, 0), CStringUtf8("Some help"), redFont(), 0, 9);
    // A plain static with the same text and font serves as the ruler, so the test holds no font
    // measurements and passes with whatever font is installed.
    std::unique_ptr<IStatic> plain(IStatic::createInstance(GetParam(), nullptr));
    plain->create(form(), CPosition(50, 50, 0, 0), CStringUtf8("Some help"), redFont(), 0, 10);
    CSize tipSize;
    CSize textSize;
    ASSERT_TRUE(dynamic_cast<IControl*>(tip.get())->contentSize(tipSize));
    ASSERT_TRUE(dynamic_cast<IControl*>(plain.get())->contentSize(textSize));
    EXPECT_GT(textSize.width, 0);
    // The frame adds 14 across and 10 down. On the widget side that is the label's margins, 5 + 9
    // and 3 + 7, so a text of 60 x 15 would make a tip of 74 x 25.
    EXPECT_EQ(tipSize.width, textSize.width + 14);
    EXPECT_EQ(tipSize.height, textSize.height + 10);
    // The position passed to create had a zero size and no given flags, so the tip filled in its
    // natural size.
    const CPosition placed = dynamic_cast<IControl*>(tip.get())->currentPosition;
    EXPECT_EQ(placed.width, tipSize.width);
    EXPECT_EQ(placed.height, tipSize.height);
}

INSTANTIATE_TEST_SUITE_P(BothBackEnds, InfoTips, testing::Values(WindowKindWidgets, WindowKindQuick));

// These tests use TEST_F and so have no parameter. They must not call form(), which needs
// GetParam(), and name the widget or Quick form themselves.
class InfoTipLook : public InfoTips
{
};

TEST_F(InfoTipLook, WidgetsPaintsTheToolTipPanelWithAShadow)
{
    CWidgetInfoTip tip;
    tip.create(&widgetForm, CPosition(0, 0, 0, 0), CStringUtf8("i"), redFont(), 0, 9);
    CPosition placed(0, 0, 80, 30);
    // Without the given flags the tip would take its natural size; with them it stays at 80 x 30,
    // which the pixel positions below rely on.
    placed.widthGiven = true;
    placed.heightGiven = true;
    tip.setPosition(placed);
    QLabel* label = tip.label();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->contentsMargins(), QMargins(5, 3, 9, 7));
    const QImage image = label->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    // This also guards the coordinates: on a screen with a device pixel ratio of 2 the picture
    // would be 160 x 60 and the positions below would hit other parts.
    ASSERT_EQ(image.size(), QSize(80, 30));
    // Inside the panel (away from the border and the text) the tool tip's base colour.
    EXPECT_EQ(image.pixelColor(4, 13).rgb(), label->palette().color(QPalette::ToolTipBase).rgb());
    // The shadow strip beyond the panel's bottom-right corner.
    const QColor shadow = image.pixelColor(77, 27);
    // QColor::rgb() reports an opaque alpha byte whatever the real alpha is, so it is masked off
    // and the alpha is checked on its own.
    EXPECT_EQ(shadow.rgb() & 0xffffff, 0u);
    EXPECT_EQ(shadow.alpha(), 96);
    // Nothing left of the shadow's offset.
    EXPECT_EQ(image.pixelColor(1, 27).alpha(), 0);
    // The shadow covers (77, 27) but stops short of the last pixel of the 80 x 30 picture, which
    // stays transparent.
    EXPECT_EQ(image.pixelColor(79, 29).alpha(), 0);
}

TEST_F(InfoTipLook, QmlKeepsOnlyTheColouredPanel)
{
    CQuickInfoTip tip;
    tip.create(&quickForm, CPosition(0, 0, 0, 0), CStringUtf8("i"), redFont(), 0, 9);
    QQuickItem* item = tip.item();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(tip.quickLabel()->background(), nullptr);
    EXPECT_EQ(item->property("animatedBackground").value<QObject*>(), nullptr);
    auto* panel = item->property("coloredBackground").value<QQuickItem*>();
    ASSERT_NE(panel, nullptr);
    // The panel is a child of the label item, and its negative z puts it beneath the item's own
    // text.
    EXPECT_EQ(panel->parentItem(), item);
    EXPECT_EQ(panel->z(), -10);
    // isVisible() on a Quick item also depends on its parents, so the tip has to be shown before
    // the panel can report itself visible.
    tip.setPosition(CPosition(0, 0, 0, 0));
    EXPECT_TRUE(panel->isVisible());
    tip.refresh();
    EXPECT_EQ(panel->property("color").value<QColor>(), toolTipBaseColour());
    const QObject* border = panel->property("border").value<QObject*>();
    ASSERT_NE(border, nullptr);
    EXPECT_EQ(border->property("color").value<QColor>(), toolTipTextColour());
    EXPECT_EQ(item->property("leftPadding").toInt(), 9);
    EXPECT_EQ(item->property("topPadding").toInt(), 5);

    // Other labels drop the panel.
    CQuickStatic label(nullptr);
    // A plain static is the reverse of the tip: it has a background and no coloured panel.
    label.create(&quickForm, CPosition(0, 0, 40, 20), CStringUtf8("x"), redFont(), 0, 10);
    EXPECT_EQ(label.item()->property("coloredBackground").value<QObject*>(), nullptr);
    EXPECT_NE(label.quickLabel()->background(), nullptr);
}

}  // namespace
}  // namespace zad_info_tip_test

}  // namespace Poker::scl
