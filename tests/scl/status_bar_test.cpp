/*
 * Checks the status bar control against a real QStatusBar. Items are added to the control first;
 * create then attaches it to the bar and gives each visible item an icon label and a text label,
 * and later calls change items by name. The tests read those labels, their style sheets and the
 * bar's own sheet. Labels are children of the Qt bar, so much of the checking concerns which of
 * the two objects goes first and what is kept when items are hidden or the bar is replaced.
 */
#include "scl/status_bar.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QLabel>
#include <QMainWindow>
#include <QPalette>
#include <QPixmap>
#include <QStatusBar>

#include <string>

#include "scl/image.h"
#include "tests/support/test_application.h"

namespace Poker::scl
{

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_status_bar_test
{
namespace
{

using zad::base::CStringUtf8;

std::string str(const CStringUtf8& text)
{
    return std::string(text.c_str(), text.size());
}

// Starts each test with two visible items, one hidden item and one registered picture, not yet
// attached to a bar: a test calls create itself, because the font and the order of calls are what
// it varies.
class StatusBars : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        zad::test::application();
    }

    StatusBars()
    {
        // The arguments are the item's name, its picture's name, caption, value and visibility.
        // The picture "people" may be registered after the item that names it, as no labels exist
        // before create.
        bar.addItem(CStringUtf8("players"), CStringUtf8("people"), CStringUtf8("Players:"), CStringUtf8("1200"), true);
        bar.addItem(CStringUtf8("tables"), CStringUtf8(""), CStringUtf8("Tables:"), CStringUtf8(""), true);
        bar.addItem(CStringUtf8("hidden"), CStringUtf8(""), CStringUtf8("Hidden"), CStringUtf8("x"), false);
        QPixmap people(12, 12);
        people.fill(Qt::red);
        CImage image;
        image.setPixmap(people);
        bar.setImage(CStringUtf8("people"), image);
    }

    ~StatusBars() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Looks only at the bar's direct children, so a label left behind by a hidden item would be
    // counted too. The first call to statusBar() makes the bar.
    QList<QLabel*> labels() { return window.statusBar()->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly); }

    QMainWindow window;
    // Declared after window and so destroyed before it; the opposite order has a test of its own.
    CStatusBar bar;
};

// The owner's font comes after the bar made its labels (create attaches, then sets the font):
// the labels take its colour, and a later font changes it again.
TEST_F(StatusBars, TheLabelsTakeTheColourOfAFontSetAfterThem)
{
    CFontDescription light;
    light.setColor(QColor(201, 209, 218));
    bar.create(window.statusBar(), light, 0, 3);
    const QString lightSheet("color: rgba( 201, 209, 218, 1 ); background-color: transparent;");
    for (const char* name : {"players", "tables"})
    {
        const CStatusBar::CItem* item = bar.item(CStringUtf8(name));
        ASSERT_NE(item, nullptr);
        ASSERT_NE(item->textLabel, nullptr);
        EXPECT_EQ(item->textLabel->styleSheet(), lightSheet) << name;
        EXPECT_EQ(item->iconLabel->styleSheet(), lightSheet) << name;
    }
    // Nothing is created again here: setFont alone has to restyle the labels that exist.
    CFontDescription red;
    red.setColor(QColor(255, 0, 0));
    bar.setFont(red);
    EXPECT_EQ(bar.item(CStringUtf8("players"))->textLabel->styleSheet(),
              QString("color: rgba( 255, 0, 0, 1 ); background-color: transparent;"));
}

TEST_F(StatusBars, ItemsShowCaptionSpaceValueAsPlainText)
{
    bar.create(window.statusBar(), CFontDescription(), 0, 3);
    ASSERT_TRUE(bar.isValid());
    const CStatusBar::CItem* players = bar.item(CStringUtf8("players"));
    ASSERT_NE(players, nullptr);
    ASSERT_NE(players->textLabel, nullptr);
    EXPECT_EQ(players->textLabel->text(), QString("Players: 1200"));
    EXPECT_EQ(players->textLabel->textFormat(), Qt::PlainText);
    EXPECT_EQ(players->iconLabel->pixmap(Qt::ReturnByValue).size(), QSize(12, 12));
    EXPECT_EQ(players->textLabel->styleSheet(), QString("color: rgba( 0, 0, 0, 1 ); background-color: transparent;"));
    // The space after the caption stays even when no value follows it.
    EXPECT_EQ(bar.item(CStringUtf8("tables"))->textLabel->text(), QString("Tables: "));
    // A hidden item is still found by name but has no labels, so callers must check the label for
    // null.
    EXPECT_EQ(bar.item(CStringUtf8("hidden"))->textLabel, nullptr);
    // Two visible items with an icon and a text label each: 2 * 2 = 4.
    EXPECT_EQ(labels().size(), 4);

    // The tags appear as typed, because the labels are set to plain text.
    bar.setItemValue(CStringUtf8("tables"), CStringUtf8("<b>88</b>"));
    EXPECT_EQ(bar.item(CStringUtf8("tables"))->textLabel->text(), QString("Tables: <b>88</b>"));
    // Setting the value of an unknown name is ignored and adds no item.
    bar.setItemValue(CStringUtf8("nothing"), CStringUtf8("1"));
    EXPECT_EQ(bar.item(CStringUtf8("nothing")), nullptr);
}

TEST_F(StatusBars, HidingDeletesTheLabelsAndShowingMakesNewOnesAtTheEnd)
{
    bar.create(window.statusBar(), CFontDescription(), 0, 3);
    bar.setItemVisible(CStringUtf8("players"), false);
    EXPECT_EQ(bar.item(CStringUtf8("players"))->textLabel, nullptr);
    // Both labels of the players item are gone at once, leaving the two of the tables item.
    EXPECT_EQ(labels().size(), 2);
    bar.setItemVisible(CStringUtf8("players"), true);
    const CStatusBar::CItem* players = bar.item(CStringUtf8("players"));
    ASSERT_NE(players->textLabel, nullptr);
    EXPECT_EQ(labels().size(), 4);
    EXPECT_EQ(players->textLabel->text(), QString("Players: 1200"));
    // Placed after the tables item's labels.
    window.resize(600, 200);
    // Label positions mean nothing until the window is shown and its layout has run, so x() is
    // compared only after the events are processed.
    window.show();
    QApplication::processEvents();
    EXPECT_GT(players->textLabel->x(), bar.item(CStringUtf8("tables"))->textLabel->x());
}

// The window may go first (a main window closed and deleted before its owner's controls): the
// labels went with its bar; later changes and the control's end touch none of them.
TEST_F(StatusBars, AControlOutlivingItsWindowDeletesNoLabelTwice)
{
    CStatusBar outliving;
    outliving.addItem(CStringUtf8("lobby"), CStringUtf8(""), CStringUtf8("Lobby"), CStringUtf8("up"), true);
    {
        // The inner scope destroys the window, and with it the bar and the labels, while the
        // control lives on.
        QMainWindow shortLived;
        outliving.create(shortLived.statusBar(), CFontDescription(), 0, 3);
        ASSERT_NE(outliving.item(CStringUtf8("lobby"))->textLabel, nullptr);
    }
    EXPECT_FALSE(outliving.isValid());
    // The label field turns null by itself when the window deletes the label, which is what lets
    // the control tell that it has nothing to delete.
    EXPECT_TRUE(outliving.item(CStringUtf8("lobby"))->textLabel.isNull());
    // Changes are still stored in the item, so the new value can be read back although no label
    // shows it.
    outliving.setItemValue(CStringUtf8("lobby"), CStringUtf8("down"));
    outliving.setItemImage(CStringUtf8("lobby"), CStringUtf8("bad"));
    EXPECT_EQ(str(outliving.item(CStringUtf8("lobby"))->value), "down");
}

TEST_F(StatusBars, AnUnknownImageNameRegistersAnEmptyPicture)
{
    bar.create(window.statusBar(), CFontDescription(), 0, 3);
    bar.setItemImage(CStringUtf8("tables"), CStringUtf8("never"));
    const CStatusBar::CItem* tables = bar.item(CStringUtf8("tables"));
    EXPECT_EQ(str(tables->imageName), "never");
    // A name without a picture is kept on the item and clears the icon, rather than leaving the
    // earlier one or failing. Naming a registered picture afterwards brings an icon back.
    EXPECT_TRUE(tables->iconLabel->pixmap(Qt::ReturnByValue).isNull());
    EXPECT_TRUE(bar.image(CStringUtf8("never")).isNull());
    bar.setItemImage(CStringUtf8("tables"), CStringUtf8("people"));
    EXPECT_EQ(tables->iconLabel->pixmap(Qt::ReturnByValue).size(), QSize(12, 12));
    bar.setItemImage(CStringUtf8("tables"), CStringUtf8(""));
    EXPECT_TRUE(tables->iconLabel->pixmap(Qt::ReturnByValue).isNull());
}

TEST_F(StatusBars, TheBarTakesTheGradientOrThePalettesButtonColour)
{
    bar.create(window.statusBar(), CFontDescription(), 0, 3);
    // Read from the running palette, since the button colour depends on the platform's style and
    // could not be written out here.
    const QColor button = QApplication::palette().color(QPalette::Button);
    const std::string plain = str(bar.buildStyleSheet());
    const std::string buttonCss = "rgba( " + std::to_string(button.red()) + ", " + std::to_string(button.green()) + ", " +
                                  std::to_string(button.blue()) + ", 1 )";
    EXPECT_NE(plain.find(" background-color: " + buttonCss + "; } QStatusBar::item { border: none; }"), std::string::npos)
        << plain;
    // From y = 0 to y = 1 with x unchanged, so the first colour is at the top and the second at
    // the bottom. The gradient takes the place of the palette colour.
    bar.setGradientColors(QColor(255, 0, 0), QColor(0, 0, 255));
    const std::string gradient = str(bar.buildStyleSheet());
    EXPECT_NE(gradient.find(" background-color: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 rgba( 255, 0, 0, 1 ), "
                            "stop:1 rgba( 0, 0, 255, 1 )); } QStatusBar::item { border: none; }"),
              std::string::npos)
        << gradient;
    // The new sheet is already on the Qt bar, without another call to create.
    EXPECT_EQ(window.statusBar()->styleSheet().toStdString(), gradient);
}

TEST_F(StatusBars, TheSizeGripSurvivesAReCreation)
{
    bar.create(window.statusBar(), CFontDescription(), 0, 3);
    // Set on the first bar only; the control has to remember it and apply it to the next one.
    bar.setSizeGripEnabled(false);
    auto* replacement = new QStatusBar;
    // The control moves to the new bar while the old one still exists. setStatusBar then gives the
    // window ownership of the replacement and discards the old bar.
    bar.create(replacement, CFontDescription(), 0, 3);
    window.setStatusBar(replacement);
    EXPECT_FALSE(replacement->isSizeGripEnabled());
    // The labels were made anew under the replacement, so they do not go with the old bar.
    EXPECT_EQ(bar.item(CStringUtf8("players"))->textLabel->parent(), replacement);
}

}  // namespace
}  // namespace zad_status_bar_test

}  // namespace Poker::scl
