/*
 * Checks the Qt Quick combo box through the common IComboBox interface and, where needed, through
 * the QML item behind it. makeBox() creates a box with three items in a window that is already
 * exposed, and CRecordingEvents notes what the box reports. User actions are imitated by invoking
 * the QML signals and popup methods by name, which separates them from changes made by code: those
 * must report nothing. The last tests look at recreation, state pictures, dimming and the pixels
 * actually drawn.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QMetaObject>
#include <QPainter>
#include <QPixmap>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "scl/combo_box.h"
#include "scl/control.h"
#include "scl/font_description.h"
#include "scl/image.h"
#include "scl/qt_quick_combo_box.h"
#include "scl/quick_combo_box.h"
#include "scl/quick_window.h"
#include "tests/support/test_application.h"

namespace Poker::scl
{

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_quick_combo_box_test
{
namespace
{

using zad::base::CStringUtf8;

CPosition given(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h)
{
    CPosition p(x, y, w, h);
    p.widthGiven = true;
    p.heightGiven = true;
    return p;
}

std::string str(const CStringUtf8& s)
{
    return std::string(s.c_str(), s.size());
}

// getText() fills a string passed to it, so this wrapper turns it into a value that can be
// compared in one expression.
std::string textOf(const IWindow& window)
{
    CStringUtf8 out;
    window.getText(out);
    return str(out);
}

class CRecordingEvents : public IComboBoxEvents
{
public:
    void onSelChange(IComboBox*, std::int32_t index) override { picks.push_back(index); }
    void onPopupWillShow(IComboBox* box) override
    {
        ++popups;
        pressedAtPopup = box->isPressed();
    }
    std::vector<std::int32_t> picks;
    int popups = 0;
    // Starts as true, so a false after the popup proves that the callback ran and saw the box not
    // yet pressed.
    bool pressedAtPopup = true;
};

class QuickComboBoxes : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        zad::test::application();
    }

    QuickComboBoxes()
    {
        window.resize(300, 300);
        window.show();
        // Popups and grabs need an exposed window, so the wait comes before a box is made.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    ~QuickComboBoxes() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // The strip goes in before create() and the items after it. The box gets the bare events
    // pointer, so tests declare the recorder first and it outlives the box. "Dollar" has data 0,
    // the same number itemData() gives for a bad index.
    std::unique_ptr<IComboBox> makeBox(IComboBoxEvents* events, const CImage& strip = CImage(), std::int32_t rows = 0,
                                       std::uint32_t style = 0)
    {
        std::unique_ptr<IComboBox> box(IComboBox::createInstance(WindowKindQuick, events));
        if (!strip.isNull())
            box->images().load(strip, 1, rows);
        box->create(&form, given(10, 10, 150, 30), CFontDescription(), style, 5);
        box->addItem("Euro", 978);
        box->addItem("Dollar", 0);
        box->addItem("Pound", 826);
        return box;
    }

    // The pointer holds until the next create(), which puts another item in place.
    static QQuickItem* itemOf(IComboBox& box) { return qobject_cast<QQuickItem*>(box.comboWindow()->object()); }

    QQuickWindow window;
    CQuickWindow form{&window, false};
};

TEST_F(QuickComboBoxes, ModelOperationsReportNothing)
{
    CRecordingEvents events;
    auto box = makeBox(&events);
    ASSERT_TRUE(box->comboWindow()->isValid());
    EXPECT_NE(dynamic_cast<CQuickComboBox*>(box.get()), nullptr);
    EXPECT_EQ(box->count(), 3);
    EXPECT_EQ(str(box->itemText(2)), "Pound");
    EXPECT_EQ(box->itemData(0), 978);
    EXPECT_EQ(box->itemData(1), 0);
    box->setCurrentIndex(2);
    EXPECT_EQ(box->currentIndex(), 2);
    EXPECT_EQ(textOf(*box->comboWindow()), "Pound");
    box->setItemText(2, "Sterling");
    box->setItemData(2, 1);
    // Setters ignore an index outside the list, above or below; the matching getters answer with
    // an empty text and 0.
    box->setItemText(9, "x");
    box->setItemData(-1, 5);
    EXPECT_EQ(str(box->itemText(2)), "Sterling");
    EXPECT_EQ(box->itemData(2), 1);
    EXPECT_EQ(str(box->itemText(9)), "");
    EXPECT_EQ(box->itemData(9), 0);
    QPixmap red(8, 8);
    red.fill(Qt::red);
    CImage icon;
    icon.setPixmap(red);
    box->setItemImage(0, icon);
    // This back end keeps no item pictures: the call is accepted, yet nothing can be read back.
    EXPECT_TRUE(box->itemImage(0).isNull());
    // Later items move up, so "Dollar" is now at index 0; removing index 7 of two items changes
    // nothing.
    box->removeItem(0);
    box->removeItem(7);
    EXPECT_EQ(box->count(), 2);
    EXPECT_EQ(str(box->itemText(0)), "Dollar");
    box->setMaxVisibleItems(3);
    box->setStyleSheet("QComboBox { }");
    box->clear();
    EXPECT_EQ(box->count(), 0);
    EXPECT_TRUE(events.picks.empty());
    EXPECT_EQ(events.popups, 0);
}

TEST_F(QuickComboBoxes, SetTextAndAcceptedEdits)
{
    CRecordingEvents events;
    auto box = makeBox(&events);
    box->comboWindow()->setText("Dollar");
    EXPECT_EQ(box->currentIndex(), 1);
    // On a box that is not editable a text selects the item it matches, and one without a match
    // leaves the index alone. Once editable, the same text goes into the edit field.
    box->comboWindow()->setText("Franc");
    EXPECT_EQ(box->currentIndex(), 1);
    box->setEditable(true);
    EXPECT_TRUE(box->isEditable());
    box->comboWindow()->setText("Franc");
    QQuickItem* item = itemOf(*box);
    EXPECT_EQ(item->property("editText").toString(), QStringLiteral("Franc"));
    // An accepted text that matches no item joins the list with data 0, silently.
    ASSERT_TRUE(QMetaObject::invokeMethod(item, "accepted"));
    ASSERT_EQ(box->count(), 4);
    EXPECT_EQ(str(box->itemText(3)), "Franc");
    EXPECT_EQ(box->itemData(3), 0);
    // "Euro" is already in the list, so accepting it must not add a second entry and the count
    // stays at 4.
    item->setProperty("editText", QStringLiteral("Euro"));
    ASSERT_TRUE(QMetaObject::invokeMethod(item, "accepted"));
    EXPECT_EQ(box->count(), 4);
    EXPECT_TRUE(events.picks.empty());
}

TEST_F(QuickComboBoxes, PicksAndPopup)
{
    CRecordingEvents events;
    auto box = makeBox(&events);
    QQuickItem* item = itemOf(*box);
    // The QML control emits activated when the user picks an entry, so the signal alone must lead
    // to one report.
    ASSERT_TRUE(QMetaObject::invokeMethod(item, "activated", Q_ARG(int, 2)));
    EXPECT_EQ(events.picks, std::vector<std::int32_t>{2});
    auto* popup = item->property("popup").value<QObject*>();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(QMetaObject::invokeMethod(popup, "open"));
    EXPECT_EQ(events.popups, 1);
    EXPECT_FALSE(events.pressedAtPopup);
    // The pressed state follows the popup with some delay, so it is polled for up to two seconds
    // rather than read at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return box->isPressed(); }, 2000));
    ASSERT_TRUE(QMetaObject::invokeMethod(popup, "close"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !box->isPressed(); }, 2000));
    // Closing without a choice adds no pick to the earlier one.
    EXPECT_EQ(events.picks, std::vector<std::int32_t>{2});
}

TEST_F(QuickComboBoxes, PopupColours)
{
    auto box = makeBox(nullptr);
    auto* helper = dynamic_cast<CQuickComboBox&>(*box).quickHelper();
    ASSERT_NE(helper, nullptr);
    // Before a colour is set the helper holds an invalid value, which is distinct from black or
    // transparent.
    EXPECT_FALSE(helper->popupListBgColor().isValid());
    EXPECT_FALSE(helper->popupListPressedColor().isValid());
    // Colours are packed as alpha, blue, green, red from the highest byte down: 0x80FF0000 is blue
    // at alpha 128, not red.
    box->setPopupBgColor(0x80FF0000u);
    box->setPopupPressedColor(0xFF00FF00u);
    EXPECT_EQ(helper->popupListBgColor().value<QColor>(), QColor(0, 0, 255, 128));
    EXPECT_EQ(helper->popupListPressedColor().value<QColor>(), QColor(0, 255, 0));
}

TEST_F(QuickComboBoxes, RecreationKeepsItemsIndexAndEditable)
{
    auto box = makeBox(nullptr);
    box->setCurrentIndex(2);
    box->setEditable(true);
    QQuickItem* old = itemOf(*box);
    box->create(&form, given(10, 10, 150, 30), CFontDescription(), 0, 5);
    // A new item proves that the control was really rebuilt, so the contents checked below were
    // carried over. The old pointer is compared but not used.
    ASSERT_NE(itemOf(*box), old);
    ASSERT_EQ(box->count(), 3);
    EXPECT_EQ(str(box->itemText(1)), "Dollar");
    EXPECT_EQ(box->itemData(2), 826);
    EXPECT_EQ(box->currentIndex(), 2);
    EXPECT_TRUE(box->isEditable());
}

TEST_F(QuickComboBoxes, StatePictureAndDimming)
{
    QPixmap pixmap(150, 60);
    pixmap.fill(Qt::red);
    {
        // The block ends the painter before the pixmap is passed on; the strip then has a red row
        // above a green one, each 150 by 30.
        QPainter painter(&pixmap);
        painter.fillRect(0, 30, 150, 30, Qt::green);
    }
    CImage strip;
    strip.setPixmap(pixmap);
    auto box = makeBox(nullptr, strip, 2);
    QQuickItem* item = itemOf(*box);
    auto* background = item->property("background").value<QQuickItem*>();
    ASSERT_NE(background, nullptr);
    EXPECT_FALSE(background->property("source").toUrl().isEmpty());
    EXPECT_DOUBLE_EQ(item->opacity(), 1.0);
    box->comboWindow()->setEnabled(false);
    // A disabled box is dimmed as a whole through its opacity, 144 / 255 or about 0.565.
    EXPECT_NEAR(item->opacity(), 144.0 / 255.0, 1e-6);
}

// A field without skin pictures draws its drop-down arrow at its right end in the text colour;
// a skinned field leaves the arrow to its picture.
TEST_F(QuickComboBoxes, AFieldWithoutPicturesHasItsArrow)
{
    QPixmap pixmap(150, 60);
    // One colour for both rows makes a dark pixel in the skinned field stand out as an arrow.
    pixmap.fill(Qt::green);
    CImage strip;
    strip.setPixmap(pixmap);
    auto plain = makeBox(nullptr);
    plain->setCurrentIndex(0);
    auto skinned = makeBox(nullptr, strip, 2);
    // Both boxes are created at y 10, so the second is moved to rows 60 to 89, clear of rows 10 to
    // 39.
    dynamic_cast<IControl*>(skinned.get())->setPosition(given(10, 60, 150, 30));
    // The arrow is painted on the next frame.
    QTest::qWait(50);

    CQuickWindow content(window.contentItem(), false);
    CImage shot;
    ASSERT_TRUE(content.grab(shot, CPoint(0, 0)));
    const QImage image = shot.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    // Counts dark pixels in the last 20 columns, 140 to 159, over the 30 rows from top. The alpha
    // test is needed because a fully transparent pixel reads as black and would count too.
    const auto darkIn = [&](int top)
    {
        int dark = 0;
        for (int y = top; y < top + 30; ++y)
        {
            for (int x = 10 + 150 - 20; x < 10 + 150; ++x)
                dark += qGray(image.pixel(x, y)) < 64 && qAlpha(image.pixel(x, y)) > 200 ? 1 : 0;
        }
        return dark;
    };
    EXPECT_GT(darkIn(10), 15) << "the plain field's arrow";
    EXPECT_EQ(darkIn(60), 0) << "the skinned field shows its picture only";
    // The picture must be there at the place of the arrow; otherwise a field that drew nothing
    // would also have no dark pixels.
    EXPECT_EQ(image.pixelColor(150, 75).rgb(), QColor(Qt::green).rgb());
}

}  // namespace
}  // namespace zad_quick_combo_box_test

}  // namespace Poker::scl
