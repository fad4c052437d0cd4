/*
 * Tests the widget combo box: items and their data, the editable line, picking from the list,
 * style sheets and the painting of the closed field and the open list. Most tests start from a box
 * with three items on a form shared through the fixture. They change it through its own methods
 * and check the result both there and on the Qt widget underneath. A recorder takes the callbacks,
 * which must come from picks by the user and not from changes by the program. The painting tests
 * load a strip with one colour per state, so a single pixel tells which row was drawn.
 */
#include "scl/combo_box.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QTest>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "scl/font_description.h"
#include "scl/image.h"
#include "scl/qt_custom_combo_box.h"
#include "scl/widget_combo_box.h"
#include "scl/widget_edit.h"
#include "scl/widget_window.h"
#include "tests/support/test_application.h"

namespace Poker::scl
{

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_combo_box_test
{
namespace
{

using zad::base::CStringUtf8;

// Fixes the size of the boxes, so the pixel positions in the painting tests do not depend on a
// measured text.
CPosition given(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h)
{
    CPosition p(x, y, w, h);
    p.widthGiven = true;
    p.heightGiven = true;
    return p;
}

// Passes the length along, so a zero byte inside the text would not cut it short.
std::string str(const CStringUtf8& s)
{
    return std::string(s.c_str(), s.size());
}

std::string textOf(const IWindow& window)
{
    CStringUtf8 out;
    window.getText(out);
    return str(out);
}

// One column, one colour per row.
CImage strip(const std::vector<QColor>& rows, int width, int height)
{
    // Row i covers y from i * height on: four colours at 60 x 20 give a 60 x 80 picture with the
    // third colour in y 40 to 59.
    QPixmap pixmap(width, height * static_cast<int>(rows.size()));
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    for (std::size_t i = 0; i < rows.size(); ++i)
        painter.fillRect(0, static_cast<int>(i) * height, width, height, rows[i]);
    painter.end();
    CImage image;
    image.setPixmap(pixmap);
    return image;
}

// Records the picked rows and counts the popups. It can also ask, at the moment of the popup
// callback, whether the list is already visible.
class CRecordingEvents : public IComboBoxEvents
{
public:
    explicit CRecordingEvents(std::function<bool()> listShown = {}) : m_listShown(std::move(listShown)) {}
    void onSelChange(IComboBox*, std::int32_t index) override { picks.push_back(index); }
    void onPopupWillShow(IComboBox*) override
    {
        ++popups;
        // Calling an empty std::function throws, and most recorders are made without one.
        if (m_listShown)
            listShownAtPopup = m_listShown();
    }
    std::vector<std::int32_t> picks;
    int popups = 0;
    // Starts as true so that a false result proves the callback ran and asked.
    bool listShownAtPopup = true;

private:
    std::function<bool()> m_listShown;
};

class ComboBoxes : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        zad::test::application();
    }

    ComboBoxes() { parent.resize(400, 300); }
    // Deletes widgets queued for deferred deletion while the parent and the form are still alive;
    // no event loop does it between tests.
    ~ComboBoxes() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Gives a box with the rows 0 Euro, 1 Dollar and 2 Pound, owned by the caller. The receiver
    // may be null; otherwise it has to outlive the box, so tests declare it first.
    std::unique_ptr<CWidgetComboBox> makeBox(IComboBoxEvents* events, const CFontDescription& font = CFontDescription())
    {
        auto box = std::make_unique<CWidgetComboBox>(events);
        box->create(&form, given(10, 10, 120, 24), font, 0, 6);
        box->addItem("Euro", 978);
        box->addItem("Dollar", 0);
        box->addItem("Pound", 826);
        return box;
    }

    // Declared before the form, which points to it and so has to be destroyed first.
    QWidget parent;
    CWidgetWindow form{&parent, false};
};

TEST_F(ComboBoxes, FactoryMakesWidgetsBoxesOnly)
{
    std::unique_ptr<IComboBox> widgets(IComboBox::createInstance(WindowKindWidgets, nullptr));
    EXPECT_NE(dynamic_cast<CWidgetComboBox*>(widgets.get()), nullptr);
    // An unknown kind yields null, not a box of some default kind.
    EXPECT_EQ(IComboBox::createInstance(9, nullptr), nullptr);
}

TEST_F(ComboBoxes, ItemsAndData)
{
    auto box = makeBox(nullptr);
    ASSERT_EQ(box->count(), 3);
    // Adding the first item to an empty box makes it current, without any call to setCurrentIndex.
    EXPECT_EQ(box->currentIndex(), 0);
    EXPECT_EQ(str(box->itemText(1)), "Dollar");
    EXPECT_EQ(box->itemData(0), 978);
    // Data 0 is no data.
    EXPECT_EQ(box->itemData(1), 0);
    // The widget holds no value at all for this row; the 0 read above is what a missing value
    // turns into.
    EXPECT_FALSE(box->comboBox()->itemData(1, Qt::UserRole).isValid());
    box->setItemData(1, INT64_C(-9000000000));
    // This number does not fit into 32 bits, so it shows that the data stays 64 bits wide and
    // keeps its sign.
    EXPECT_EQ(box->itemData(1), INT64_C(-9000000000));
    // Bad indexes change nothing and read empty.
    box->setItemText(7, "x");
    EXPECT_EQ(str(box->itemText(7)), "");
    EXPECT_EQ(box->itemData(-1), 0);
    EXPECT_TRUE(box->itemImage(5).isNull());
    // A valid row without a picture reads the same as a row that does not exist.
    EXPECT_TRUE(box->itemImage(0).isNull());
    QPixmap red(20, 10);
    red.fill(Qt::red);
    CImage icon;
    icon.setPixmap(red);
    box->setItemImage(0, icon);
    EXPECT_EQ(box->itemImage(0).width(), 20);
    // Setting a null image takes the picture away.
    box->setItemImage(0, CImage());
    EXPECT_TRUE(box->itemImage(0).isNull());
}

// No operation of the program reaches the receiver.
TEST_F(ComboBoxes, ProgramChangesAreNotReported)
{
    CRecordingEvents events;
    auto box = makeBox(&events);
    // The order matters, as all operations work on one box. removeItem takes away the current row,
    // setText selects another, clear empties the box and the last addItem makes row 0 current
    // again. These are steps at which a QComboBox by itself signals a changed index.
    const std::vector<std::pair<const char*, std::function<void(CWidgetComboBox&)>>> operations = {
        {"setCurrentIndex", [](CWidgetComboBox& b) { b.setCurrentIndex(2); }},
        {"setItemText", [](CWidgetComboBox& b) { b.setItemText(2, "Sterling"); }},
        {"setItemData", [](CWidgetComboBox& b) { b.setItemData(2, 1); }},
        {"setItemImage", [](CWidgetComboBox& b) { b.setItemImage(2, CImage()); }},
        {"removeItem", [](CWidgetComboBox& b) { b.removeItem(2); }},
        {"addItem", [](CWidgetComboBox& b) { b.addItem("Yen", 392); }},
        {"setText", [](CWidgetComboBox& b) { b.setText("Dollar"); }},
        {"setMaxVisibleItems", [](CWidgetComboBox& b) { b.setMaxVisibleItems(4); }},
        {"clear", [](CWidgetComboBox& b) { b.clear(); }},
        {"addItem to empty", [](CWidgetComboBox& b) { b.addItem("Euro", 978); }},
    };
    // The picks are never reset, so the first name printed on failure is the operation that
    // reported.
    for (const auto& operation : operations)
    {
        operation.second(*box);
        EXPECT_TRUE(events.picks.empty()) << operation.first;
    }
    EXPECT_EQ(box->count(), 1);
    EXPECT_EQ(box->currentIndex(), 0);
}

TEST_F(ComboBoxes, SetTextMatchesExactlyOrFillsTheLine)
{
    auto box = makeBox(nullptr);
    box->setText("Pound");
    EXPECT_EQ(box->currentIndex(), 2);
    box->setText("dollar");
    // The match is case sensitive. In a box that is not editable, a text without a match changes
    // nothing.
    EXPECT_EQ(box->currentIndex(), 2);
    EXPECT_EQ(textOf(*box), "Pound");
    box->setEditable(true);
    ASSERT_NE(box->lineEditControl(), nullptr);
    box->setText("Franc");
    // The free text goes into the line only; the selected row stays at Pound.
    EXPECT_EQ(box->currentIndex(), 2);
    EXPECT_EQ(box->comboBox()->lineEdit()->text(), QStringLiteral("Franc"));
}

TEST_F(ComboBoxes, EditableLineIsReplacedAndDropped)
{
    auto box = makeBox(nullptr);
    // Turning it off on a box that has no line must do nothing.
    box->setEditable(false);
    EXPECT_FALSE(box->isEditable());
    box->setEditable(true);
    QLineEdit* first = box->comboBox()->lineEdit();
    ASSERT_NE(first, nullptr);
    // The wrapper and the combo box must refer to the same line edit.
    EXPECT_EQ(first, box->lineEditControl()->lineEdit());
    // The line lets the box show through.
    EXPECT_TRUE(first->styleSheet().contains(QStringLiteral("background-color: transparent; }")));
    // The first line may be gone after this second call, so its pointer is not used from here on.
    box->setEditable(true);
    EXPECT_TRUE(box->isEditable());
    EXPECT_NE(box->comboBox()->lineEdit(), nullptr);
    EXPECT_EQ(box->comboBox()->lineEdit(), box->lineEditControl()->lineEdit());
    box->setEditable(false);
    EXPECT_FALSE(box->isEditable());
    EXPECT_EQ(box->lineEditControl(), nullptr);
    // Leaves the box editable, so that its destruction with a line in place is run as well.
    box->setEditable(true);
}

TEST_F(ComboBoxes, RecreationKeepsItemsAndIndexButNotTheLine)
{
    auto box = makeBox(nullptr);
    QPixmap red(8, 8);
    red.fill(Qt::red);
    CImage icon;
    icon.setPixmap(red);
    box->setItemImage(1, icon);
    box->setCurrentIndex(1);
    box->setEditable(true);
    // Kept only to compare addresses. After create it must not be dereferenced, because the box
    // then has another widget.
    QComboBox* old = box->comboBox();
    box->create(&form, given(10, 10, 120, 24), CFontDescription(), 0, 6);
    ASSERT_NE(box->comboBox(), old);
    ASSERT_EQ(box->count(), 3);
    EXPECT_EQ(str(box->itemText(2)), "Pound");
    EXPECT_EQ(box->itemData(2), 826);
    EXPECT_EQ(box->currentIndex(), 1);
    // Texts, data and the index move to the new widget. The editable line and the item pictures do
    // not, so a caller has to set them again.
    EXPECT_FALSE(box->isEditable());
    EXPECT_TRUE(box->itemImage(1).isNull());
}

TEST_F(ComboBoxes, UserPicksThroughTheList)
{
    CRecordingEvents events;
    auto box = makeBox(&events);
    // The question needs the box, which did not exist when the recorder was made. Assigning into
    // the same object keeps the pointer held by the box valid.
    events = CRecordingEvents([&] { return box->comboBox()->view()->isVisible(); });
    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    // Marks the box pressed, opens the list and clicks the middle of a row as a user would. The
    // short wait lets the list close and the pick arrive.
    const auto pick = [&](int row) {
        box->setPressed(true);
        box->comboBox()->showPopup();
        QAbstractItemView* list = box->comboBox()->view();
        EXPECT_TRUE(list->isVisible());
        // The cell is in viewport coordinates, so the click has to go to the viewport and not to
        // the list itself.
        const QRect cell = list->visualRect(list->model()->index(row, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        QTest::qWait(20);
    };
    pick(2);
    EXPECT_EQ(events.popups, 1);
    // The callback comes before the list is visible, so a receiver can still fill it.
    EXPECT_FALSE(events.listShownAtPopup);
    EXPECT_EQ(events.picks, std::vector<std::int32_t>{2});
    EXPECT_FALSE(box->isPressed());
    EXPECT_EQ(box->currentIndex(), 2);
    pick(2);
    // Picking the row that is already current is reported too; a signal for changed indexes alone
    // would miss it.
    EXPECT_EQ(events.picks, (std::vector<std::int32_t>{2, 2}));
    EXPECT_FALSE(box->isPressed());
    // A box without a receiver still opens and picks.
    box->setEvents(nullptr);
    pick(0);
    EXPECT_EQ(box->currentIndex(), 0);
    // The recorder still has its two picks, as it was detached before the third.
    EXPECT_EQ(events.picks.size(), 2u);
    // A press on the closed field marks it pressed until the list closes.
    QTest::mousePress(box->comboBox(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_TRUE(box->isPressed());
    box->comboBox()->hidePopup();
    EXPECT_FALSE(box->isPressed());
}

TEST_F(ComboBoxes, StyleSheets)
{
    CFontDescription font;
    font.setPointSize(10);
    font.setColor(QColor(1, 2, 3));
    auto box = makeBox(nullptr, font);
    QComboBox* widget = box->comboBox();
    // The font colour is not in the sheet while no popup colour is set; only the row height is.
    EXPECT_EQ(widget->styleSheet(), QStringLiteral("QAbstractItemView::item { height: 23px; }"));
    // The lowest byte of these values is red: 0xFF000010 becomes rgb( 16, 0, 0 ) and 0xFF0000FF
    // becomes rgb( 255, 0, 0 ).
    box->setPopupBgColor(0xFF000010u);
    box->setPopupSelectionColor(0xFF0000FFu);
    box->setPopupPressedColor(0xFF00FF00u);
    // The text colour rule is tied to the name of this one widget, so the expected sheet needs it.
    const QString name = widget->objectName();
    // The pressed colour leaves no trace in the sheet; the selection colour appears twice, for the
    // view and for its selected item.
    EXPECT_EQ(widget->styleSheet(),
              QStringLiteral("*#") + name +
                  QStringLiteral(" { color: rgba( 1, 2, 3, 1 ); } QAbstractItemView { background-color: rgb( 16, 0, 0 "
                                 "); selection-background-color: rgb( 255, 0, 0 ); outline: none; } "
                                 "QAbstractItemView::item { height: 23px; } QAbstractItemView::item:selected { "
                                 "background-color: rgb( 255, 0, 0 ); }"));
    // The same value again restyles nothing.
    widget->setStyleSheet(QStringLiteral("QComboBox { }"));
    // The sheet set directly on the widget is a marker: any rebuild would overwrite it.
    box->setPopupBgColor(0xFF000010u);
    EXPECT_EQ(widget->styleSheet(), QStringLiteral("QComboBox { }"));
    box->resetPopupColors();
    EXPECT_EQ(widget->styleSheet(), QStringLiteral("QAbstractItemView::item { height: 23px; }"));
    box->setStyleSheet("QComboBox { color: red; }");
    box->setHAlign(2);
    // Once a sheet is given, a change of alignment must not put the generated one back.
    EXPECT_EQ(widget->styleSheet(), QStringLiteral("QComboBox { color: red; }"));
    // The skin's own sheet takes the popup colours after it.
    box->setPopupSelectionColor(0xFF0000FFu);
    // Only the colour set since the reset is added. The row height and the font colour belong to
    // the generated sheet and stay out.
    EXPECT_EQ(widget->styleSheet(),
              QStringLiteral(
                  "QComboBox { color: red; } QAbstractItemView { selection-background-color: rgb( 255, 0, "
                  "0 ); outline: none; } QAbstractItemView::item:selected { background-color: rgb( 255, 0, "
                  "0 ); }"));
}

// The open list shows the current row in the skin's selection colours, the others in its
// list colours, also under a style sheet of the skin's own.
TEST_F(ComboBoxes, TheOpenListTakesThePopupColours)
{
    CRecordingEvents events;
    auto box = makeBox(&events);
    box->images().load(strip({QColor(90, 60, 30), QColor(30, 60, 90)}, 120, 24), 1, 2);
    box->setPopupBgColor(0xFFF0F8F8u);  // #F8F8F0
    box->setPopupTextColor(0xFF202020u);
    box->setPopupSelectionColor(0xFFC06020u);  // #2060C0
    box->setPopupSelectionTextColor(0xFFFFFFFFu);
    box->setStyleSheet("QComboBox { color: red; }");
    // Creates the widget anew, so pictures, colours, sheet and items must all carry over to it.
    box->create(&form, given(10, 10, 120, 24), CFontDescription(), 0, 6);
    box->setCurrentIndex(1);
    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    // Taken after the second create, since that one replaced the widget.
    QComboBox* combo = box->comboBox();
    combo->showPopup();
    QAbstractItemView* view = combo->view();
    // The list opens in a window of its own, so waiting for the parent would not be enough.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
    QApplication::processEvents();
    const QImage image = view->viewport()->grab().toImage();
    const QRect current = view->visualRect(combo->model()->index(1, 0));
    const QRect other = view->visualRect(combo->model()->index(2, 0));
    // Sampled near the right edge, away from the item text. 0xFFC06020 read from its lowest byte
    // gives red 0x20, green 0x60 and blue 0xC0.
    EXPECT_EQ(image.pixelColor(current.right() - 4, current.center().y()).rgb(),
              QColor(0x20, 0x60, 0xC0).rgb());
    EXPECT_EQ(image.pixelColor(other.right() - 4, other.center().y()).rgb(), QColor(0xF8, 0xF8, 0xF0).rgb());
    combo->hidePopup();
}

TEST_F(ComboBoxes, IconPlacement)
{
    // The icon starts 5 px from the left, 10 px of width and 4 px of height stay free, and it only
    // shrinks. In a height of 20, a 16 px icon sits at 0 for alignment 0, at (20 - 16) / 2 = 2 for
    // 1 and at 20 - 16 - 1 = 3 for 2. A 180 x 20 icon in a width of 100 becomes 90 x 10. A width
    // of 10 leaves nothing, so the result is an empty rectangle.
    const struct
    {
        QRect area;
        QSize icon;
        std::int32_t vAlign;
        QRect placed;
    } cases[] = {
        {QRect(0, 0, 100, 20), QSize(16, 16), 1, QRect(5, 2, 16, 16)},
        {QRect(0, 0, 100, 20), QSize(16, 16), 0, QRect(5, 0, 16, 16)},
        {QRect(0, 0, 100, 20), QSize(16, 16), 2, QRect(5, 3, 16, 16)},
        // Too wide: the width leaves 10 pixels, the height keeps the ratio.
        {QRect(0, 0, 100, 30), QSize(180, 20), 0, QRect(5, 0, 90, 10)},
        // Too high: 4 pixels stay free.
        {QRect(0, 0, 100, 20), QSize(32, 32), 0, QRect(5, 0, 16, 16)},
        {QRect(0, 0, 10, 20), QSize(8, 8), 1, QRect()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QtCustomComboBox::iconRect(c.area, c.icon, c.vAlign), c.placed)
            << c.icon.width() << "x" << c.icon.height() << " in " << c.area.width();
}

// A box whose state flags the test sets.
class CFixedStateComboBox : public CWidgetComboBox
{
public:
    CFixedStateComboBox() : CWidgetComboBox(nullptr) {}
    // Replaces the real state, so hover and press can be painted without moving a mouse.
    std::int32_t stateFlags() const override { return flags; }
    std::int32_t flags = IControl::StateEnabled;
};

TEST_F(ComboBoxes, ClosedFieldPaintsTheStatePicture)
{
    constexpr std::int32_t E = IControl::StateEnabled;
    constexpr std::int32_t D = IControl::StateDisabled;
    constexpr std::int32_t H = IControl::StateHovered;
    constexpr std::int32_t P = IControl::StatePressed;
    const std::vector<QColor> colours = {Qt::red, Qt::green, Qt::blue, Qt::yellow};
    // Style 0x28 has four rows with hover in row 2 and disabled in row 3; with 0x20 the disabled
    // row moves up to 2. Style 0 has neither: hover stays on row 0, and disabled paints row 0 at
    // alpha 144.
    const struct
    {
        std::uint32_t style;
        std::int32_t rows;
        std::int32_t flags;
        std::int32_t row;
        int alpha;
    } cases[] = {
        {0x28, 4, E, 0, 255}, {0x28, 4, E | H, 2, 255}, {0x28, 4, E | P, 1, 255}, {0x28, 4, D, 3, 255},
        {0x20, 3, D, 2, 255}, {0x00, 2, D, 0, 144},     {0x00, 2, E | H, 0, 255},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "style " << c.style << " flags " << c.flags);
        CFixedStateComboBox box;
        box.images().load(strip(std::vector<QColor>(colours.begin(), colours.begin() + c.rows), 60, 20), 1, c.rows);
        box.create(&form, given(0, 0, 60, 20), CFontDescription(), c.style, 2);
        // Set after create, so the box is built in the enabled state and only the painting sees
        // the case's flags.
        box.flags = c.flags;
        QImage image(60, 20, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        // Leaving out the window background keeps the image transparent under the picture, so the
        // alpha of a dimmed row can be read.
        box.comboBox()->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        const QColor pixel = image.pixelColor(2, 2);
        const QColor expected = colours[static_cast<std::size_t>(c.row)];
        EXPECT_NEAR(pixel.alpha(), c.alpha, 2);
        // Each channel is only sorted into high or low, which is enough to tell the four colours
        // apart and allows for rounding when they are dimmed.
        EXPECT_EQ(pixel.red() > 128, expected.red() > 128);
        EXPECT_EQ(pixel.green() > 128, expected.green() > 128);
        EXPECT_EQ(pixel.blue() > 128, expected.blue() > 128);
    }
}

TEST_F(ComboBoxes, ClosedFieldShowsIconAndText)
{
    CFontDescription font;
    font.setPointSize(12);
    font.setColor(Qt::black);
    auto box = std::make_unique<CWidgetComboBox>(nullptr);
    // Both state rows are white, so the only dark pixels in the left part come from the text.
    box->images().load(strip({Qt::white, Qt::white}, 120, 30), 1, 2);
    box->create(&form, given(0, 0, 120, 30), font, 0, 2);
    box->setHAlign(0);
    box->addItem("WWWW", 1);
    QPixmap red(16, 16);
    red.fill(Qt::red);
    CImage icon;
    icon.setPixmap(red);
    box->setItemImage(0, icon);
    const QImage image = box->comboBox()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    // The icon covers x 5 to 20, so this point lies inside it.
    EXPECT_EQ(image.pixelColor(10, 15), QColor(Qt::red));
    // The text starts after the icon width and 10 pixels, then 5 more.
    int darkFrom = -1;
    // Goes through the columns from the left and stops at the first one that holds a text pixel.
    for (int x = 0; x < 120 && darkFrom < 0; ++x)
    {
        for (int y = 0; y < 30; ++y)
        {
            // Pure red has a grey value of 255 * 11 / 32 = 87, below the limit of 100, so the icon
            // has to be excluded by its colour.
            if (qGray(image.pixel(x, y)) < 100 && image.pixelColor(x, y) != QColor(Qt::red))
            {
                darkFrom = x;
                break;
            }
        }
    }
    // The text area starts at 31. The 6 px above that allow for the blank edge of the first
    // letter; if no text is found, darkFrom stays -1 and fails here.
    EXPECT_GE(darkFrom, 16 + 10 + 5);
    EXPECT_LT(darkFrom, 16 + 10 + 5 + 6);
}

}  // namespace
}  // namespace zad_combo_box_test

}  // namespace Poker::scl
