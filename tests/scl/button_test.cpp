/*
 * Tests the skinned button from its pure look calculation up to painted pixels, mouse input, tips
 * and dialog behaviour. Pictures are built in memory with one plain colour per state row, so the
 * colour of a grabbed pixel tells which row was painted. Some tests force the state flags through
 * a subclass, while others send real Qt events. Buttons are created on a form window that wraps a
 * plain parent widget, and the fixture flushes deferred deletions before that form goes away.
 * Clicks are observed through a counting event sink.
 */
#include "scl/button.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QDialog>
#include <QHelpEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTest>
#include <QTextDocumentFragment>
#include <QToolTip>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <vector>

#include "scl/image.h"
#include "scl/qt_image_button.h"
#include "scl/widget_button.h"
#include "tests/support/test_application.h"

namespace Poker::scl
{

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_button_test
{
namespace
{

using zad::base::CStringUtf8;

// Flags width and height as explicitly given. A CPosition without these flags leaves the size to
// the button, which the width adjustment test relies on.
CPosition given(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h)
{
    CPosition p(x, y, w, h);
    p.widthGiven = true;
    p.heightGiven = true;
    return p;
}

// One column, one colour per row.
CImage strip(const std::vector<QColor>& rows, int width, int height)
{
    QPixmap pixmap(width, height * static_cast<int>(rows.size()));
    // A new pixmap has undefined content, so it is cleared before the rows are painted.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    for (std::size_t i = 0; i < rows.size(); ++i)
        painter.fillRect(0, static_cast<int>(i) * height, width, height, rows[i]);
    // Painting must be finished before the pixmap is handed to the image.
    painter.end();
    CImage image;
    image.setPixmap(pixmap);
    return image;
}

// The colours differ in which of red, green and blue exceed 128, so a row can be recognised from
// three threshold checks even when the picture is faded.
const std::vector<QColor> kRowColours = {Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::magenta};

class CCountingEvents : public IButtonEvents
{
public:
    // Counts instead of setting a flag, so that a second, unwanted click is noticed.
    void onClick(IButton*) override { ++clicks; }
    int clicks = 0;
};

// A button whose state flags the test sets, so that hover and press need no pointer.
class CFixedStateButton : public CWidgetButton
{
public:
    CFixedStateButton() : CWidgetButton(nullptr, false, false) {}
    // Replaces the state the button would otherwise work out for itself. Changing flags does not
    // notify the button, so a test has to repaint it or call invalidate afterwards.
    std::int32_t stateFlags() const override { return flags; }
    std::int32_t flags = IControl::StateEnabled;
};

// Grabbing paints the widget on the spot, so it works without showing the form and reflects the
// state at the time of the call.
QImage render(QWidget* widget)
{
    return widget->grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

class Buttons : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        zad::test::application();
    }

    // Objects waiting on deleteLater are deleted here. The destructor body runs before the members
    // are destroyed, so form and parent still exist at that point.
    ~Buttons() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    QWidget parent;
    CWidgetWindow form{&parent, false};
};

TEST_F(Buttons, StateImageCounts)
{
    // The plain word 0 gives 2 rows. In these cases 0x08 and 0x20 add one each, so 0x28 gives 4,
    // and 0x1028 reaches 5. 0x4000 overrides the others: 0x4028 still gives 1.
    const struct
    {
        std::uint32_t style;
        std::int32_t rows;
    } cases[] = {{0x08 | 0x20, 4}, {0x20, 3}, {0x4000, 1}, {0x4000 | 0x28, 1}, {0, 2}, {0x1028, 5}, {0x08, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(stateImageCount(c.style), c.rows) << c.style;
}

// Row, opacity and font by style word and state on a strip with one colour per row, strips
// shorter than the style word says included.
TEST_F(Buttons, RowOpacityAndFontTable)
{
    constexpr std::int32_t E = IControl::StateEnabled;
    constexpr std::int32_t D = IControl::StateDisabled;
    constexpr std::int32_t H = IControl::StateHovered;
    constexpr std::int32_t P = IControl::StatePressed;
    // With 0x28 the rows are normal, pressed, hovered, disabled. Pressed wins over hovered unless
    // a fifth row exists for both together, as with 0x1028. With 0x20 there is no hover row, so
    // disabled moves up to row 2. With 0 there is no disabled row either, and row 0 is painted at
    // alpha 144 instead. On short strips a disabled 0x28 button with two rows uses row 1 instead
    // of 3, while the missing fifth row falls back to the pressed row 1.
    const struct
    {
        std::uint32_t style;
        std::int32_t rows;
        std::int32_t flags;
        std::int32_t row;
        int alpha;
        ButtonFont font;
    } cases[] = {
        {0x28, 4, E, 0, 255, ButtonFont::Normal},
        {0x28, 4, E | P, 1, 255, ButtonFont::Alt},
        {0x28, 4, E | H, 2, 255, ButtonFont::Hover},
        {0x28, 4, E | H | P, 1, 255, ButtonFont::Alt},
        {0x28, 4, D | H, 3, 255, ButtonFont::Alt},
        {0x20, 3, D, 2, 255, ButtonFont::Alt},
        {0x20, 3, E | H, 0, 255, ButtonFont::Normal},
        {0x00, 2, D, 0, 144, ButtonFont::Normal},
        {0x4000, 1, E | P | H, 0, 255, ButtonFont::Normal},
        {0x1028, 5, E | P | H, 4, 255, ButtonFont::Alt},
        {0x1028, 5, E | P, 1, 255, ButtonFont::Alt},
        // Fewer rows than the style word says.
        {0x1008, 4, E | P | H, 1, 255, ButtonFont::Alt},
        {0x28, 2, D, 1, 255, ButtonFont::Alt},
        {0x28, 1, E | H, 0, 255, ButtonFont::Normal},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "style " << c.style << " rows " << c.rows << " flags " << c.flags);
        // The calculation is checked by itself first, then the same case is painted, which
        // separates a wrong choice of row from a wrong drawing of it.
        const CButtonLook look = buttonLook(c.style, c.flags, false, c.rows);
        EXPECT_EQ(look.row, c.row);
        EXPECT_EQ(look.font, c.font);

        CFixedStateButton button;
        button.images().load(strip(std::vector<QColor>(kRowColours.begin(), kRowColours.begin() + c.rows), 20, 10),
                             1, c.rows);
        button.create(&form, given(0, 0, 20, 10), CStringUtf8(), CFontDescription(), c.style, 3, nullptr, nullptr);
        // Set after create, so the button is created as enabled and the forced state first takes
        // effect in the grab below.
        button.flags = c.flags;
        const QColor pixel = render(button.button()).pixelColor(10, 5);
        const QColor expected = kRowColours[static_cast<std::size_t>(c.row)];
        // The tolerance of 2 absorbs rounding in the opacity blend.
        EXPECT_NEAR(pixel.alpha(), c.alpha, 2);
        EXPECT_EQ(pixel.red() > 128, expected.red() > 128);
        EXPECT_EQ(pixel.green() > 128, expected.green() > 128);
        EXPECT_EQ(pixel.blue() > 128, expected.blue() > 128);
    }
}

// Fonts that differ in colour alone, so the colour in the style sheet shows which font is in use.
CFontDescription colouredFont(int red, int green, int blue)
{
    CFontDescription font;
    font.setColor(QColor(red, green, blue));
    return font;
}

// The caption's state (hover row, other non-zero rows) and the style sheet's text colour that
// follows it once the button repaints.
TEST_F(Buttons, StateFontFollowsTheShownRow)
{
    constexpr std::int32_t E = IControl::StateEnabled;
    constexpr std::int32_t D = IControl::StateDisabled;
    constexpr std::int32_t H = IControl::StateHovered;
    constexpr std::int32_t P = IControl::StatePressed;
    const CFontDescription normal = colouredFont(1, 2, 3);
    const CFontDescription alt = colouredFont(10, 20, 30);
    const CFontDescription hover = colouredFont(100, 110, 120);
    // The font follows the row that is shown, not the raw state: a disabled button with style 0
    // stays on row 0 and keeps the normal font, and hovering changes nothing where the strip has
    // no hover row.
    const struct
    {
        std::uint32_t style;
        std::int32_t rows;
        std::int32_t flags;
        bool hovered;
        bool altState;
    } cases[] = {
        {0x28, 4, E, false, false},     {0x28, 4, E | H, true, false},  {0x28, 4, E | P, false, true},
        {0x28, 4, E | H | P, false, true}, {0x28, 4, D, false, true},   {0x00, 2, D, false, false},
        {0x00, 2, E | H, false, false}, {0x4000, 1, E | P, false, false},
        // Without pictures the style word tells the rows.
        {0x08, 0, E | H, true, false},  {0x00, 0, E | P, false, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "style " << c.style << " rows " << c.rows << " flags " << c.flags);
        CFixedStateButton button;
        if (c.rows > 0)
            button.images().load(strip(std::vector<QColor>(kRowColours.begin(), kRowColours.begin() + c.rows), 20, 10),
                                 1, c.rows);
        button.create(&form, given(0, 0, 20, 10), CStringUtf8("Bet"), normal, c.style, 3, &alt, &hover);
        button.flags = c.flags;
        // Needed because writing flags directly triggers no repaint, and the caption's state is
        // brought up to date by one.
        button.invalidate();
        EXPECT_EQ(button.isHovered(), c.hovered);
        EXPECT_EQ(button.isAltState(), c.altState);
        // The spacing must match the style sheet text exactly, since the check is a plain
        // substring search.
        const char* colour = c.hovered ? "rgba( 100, 110, 120, 1 )" : c.altState ? "rgba( 10, 20, 30, 1 )" : "rgba( 1, 2, 3, 1 )";
        EXPECT_TRUE(button.button()->styleSheet().contains(QString::fromLatin1(colour)))
            << button.button()->styleSheet().toStdString();
    }
}

// Uses an ordinary button and real mouse events, so the state comes from the button itself. With
// style 0x20 and three rows, pressing shows row 1 and disabling shows row 2; both are non-zero
// rows and take the alternative font.
TEST_F(Buttons, PressAndReleaseRestyleTheCaption)
{
    const CFontDescription normal = colouredFont(1, 2, 3);
    const CFontDescription alt = colouredFont(10, 20, 30);
    CWidgetButton button(nullptr, false, false);
    button.images().load(strip({Qt::red, Qt::green, Qt::blue}, 20, 10), 1, 3);
    button.create(&form, given(0, 0, 20, 10), CStringUtf8("Bet"), normal, 0x20, 3, &alt, nullptr);
    EXPECT_TRUE(button.button()->styleSheet().contains(QStringLiteral("rgba( 1, 2, 3, 1 )")));
    QTest::mousePress(button.button(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_TRUE(button.isAltState());
    EXPECT_TRUE(button.button()->styleSheet().contains(QStringLiteral("rgba( 10, 20, 30, 1 )")));
    QTest::mouseRelease(button.button(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_FALSE(button.isAltState());
    EXPECT_TRUE(button.button()->styleSheet().contains(QStringLiteral("rgba( 1, 2, 3, 1 )")));
    button.setEnabled(false);
    EXPECT_TRUE(button.button()->styleSheet().contains(QStringLiteral("rgba( 10, 20, 30, 1 )")));
}

TEST_F(Buttons, TotalOpacityHalvesPictureAndIcon)
{
    CFixedStateButton button;
    button.images().load(strip({Qt::red, Qt::green}, 40, 20), 1, 2);
    button.iconImages().load(strip({Qt::blue, Qt::blue}, 10, 10), 1, 2);
    // The 10 by 10 icon covers pixels 5 to 14 in both directions, so (8, 8) samples the icon and
    // (30, 10) the bare picture.
    button.iconPosition = CPosition(5, 5, 0, 0);
    button.create(&form, given(0, 0, 40, 20), CStringUtf8(), CFontDescription(), 0, 3, nullptr, nullptr);
    QImage image = render(button.button());
    EXPECT_EQ(image.pixelColor(8, 8), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(30, 10), QColor(Qt::red));
    button.imageButton()->setProperty("totalOpacity", 0.5);
    image = render(button.button());
    EXPECT_NEAR(image.pixelColor(30, 10).alpha(), 128, 2);
    // Picture and icon are faded separately and then blended: the picture gives about 128, and the
    // half-opaque icon covers half of the remaining 128, adding 64. Fading the finished
    // composition once would give 128 here.
    EXPECT_NEAR(image.pixelColor(8, 8).alpha(), 128 + 64, 3);
}

// Without loaded pictures the button still has to paint something: a visible pixel at its centre
// shows that it does not stay transparent.
TEST_F(Buttons, WithoutPicturesAPlainPushButtonIsPainted)
{
    CFixedStateButton button;
    button.create(&form, given(0, 0, 80, 30), CStringUtf8("Fold"), CFontDescription(), 0, 3, nullptr, nullptr);
    EXPECT_TRUE(button.isImageless());
    CStringUtf8 text;
    button.getText(text);
    EXPECT_EQ(std::string(text.c_str()), "Fold");
    const QImage image = render(button.button());
    EXPECT_GT(image.pixelColor(40, 15).alpha(), 0);
}

TEST_F(Buttons, AdjustWidthStretchesThePicturesToTheText)
{
    // Left half red, right half blue: the caps stay, the middle column repeats.
    QPixmap pixmap(40, 20);
    pixmap.fill(Qt::red);
    {
        // The inner block ends the painter before the pixmap is passed on.
        QPainter painter(&pixmap);
        painter.fillRect(20, 0, 20, 20, Qt::blue);
    }
    CImage picture;
    picture.setPixmap(pixmap);

    // The last constructor argument turns on fitting the width to the text. The earlier tests pass
    // false and keep the width they were given.
    auto button = std::make_unique<CWidgetButton>(nullptr, false, true);
    button->images().load(picture, 1, 1);
    CPosition position(0, 0, 0, 0);
    button->create(&form, position, CStringUtf8("Take a seat now"), CFontDescription(), 0, 3, nullptr, nullptr);
    CSize measured;
    // The expected width is measured with the button's own font, so the test does not depend on
    // the fonts installed on the machine.
    button->measureText(measured, CStringUtf8("Take a seat now"), 0, &button->stateFont());
    EXPECT_EQ(button->images().cellWidth(), measured.width + 25);
    EXPECT_EQ(button->images().cellHeight(), 20);
    EXPECT_EQ(button->currentPosition.width, measured.width + 25);
    const QImage cell = button->images().at(0, 0).pixmap().toImage();
    EXPECT_EQ(cell.pixelColor(5, 10), QColor(Qt::red));
    // The source's middle column, x = 20, is already blue, so the stretched part is blue and the
    // red left cap keeps its pixels.
    EXPECT_EQ(cell.pixelColor(cell.width() / 2, 10), QColor(Qt::blue));
    EXPECT_EQ(cell.pixelColor(cell.width() - 2, 10), QColor(Qt::blue));

    auto wrapped = std::make_unique<CWidgetButton>(nullptr, false, true);
    wrapped->images().load(picture, 1, 1);
    // A caption with a line break is not used for stretching, so the cell keeps the picture's 40
    // pixels.
    wrapped->create(&form, position, CStringUtf8("two\nlines"), CFontDescription(), 0, 3, nullptr, nullptr);
    EXPECT_EQ(wrapped->images().cellWidth(), 40);
}

TEST_F(Buttons, ClickAndDisabledClick)
{
    CCountingEvents events;
    auto button = std::unique_ptr<IButton>(IButton::createInstance(0, &events, false, false));
    // Stops the test here on null, because the following lines dereference the button. An
    // unsupported kind such as 3 yields null instead of a button.
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(IButton::createInstance(3, &events, false, false), nullptr);
    button->create(&form, given(0, 0, 40, 20), CStringUtf8("Call"), CFontDescription(), 0, 3, nullptr, nullptr);
    button->click();
    EXPECT_EQ(events.clicks, 1);
    // Disabling the window is enough to make click do nothing; the count stays at 1.
    button->buttonWindow()->setEnabled(false);
    button->click();
    EXPECT_EQ(events.clicks, 1);
}

TEST_F(Buttons, SelectedDownAndCheckedReportPressed)
{
    CWidgetButton button(nullptr, false, false);
    button.create(&form, given(0, 0, 40, 20), CStringUtf8(), CFontDescription(), 0, 3, nullptr, nullptr);
    EXPECT_EQ(button.stateFlags() & IControl::StatePressed, 0);
    button.setSelected(true);
    EXPECT_NE(button.stateFlags() & IControl::StatePressed, 0);
    // The selection is taken back first, so that the pressed flag below can come from the checked
    // state alone.
    button.setSelected(false);
    button.setCheckable(true);
    button.setChecked(true);
    EXPECT_NE(button.stateFlags() & IControl::StatePressed, 0);
}

TEST_F(Buttons, TextRectangle)
{
    CWidgetButton button(nullptr, false, false);
    button.create(&form, given(0, 0, 40, 20), CStringUtf8(), CFontDescription(), 0, 3, nullptr, nullptr);
    // By default 5 pixels are kept free on the left and right, but not when that would leave no
    // width: 10 pixels stay whole, while 11 leave 1 pixel at x = 5. An empty rectangle stands for
    // the whole button, 40 by 20, which gives 30 by 20.
    EXPECT_EQ(button.textRect(QRect(0, 0, 10, 20)), QRect(0, 0, 10, 20));
    EXPECT_EQ(button.textRect(QRect(0, 0, 11, 20)), QRect(5, 0, 1, 20));
    EXPECT_EQ(button.textRect(QRect()), QRect(5, 0, 30, 20));
    button.setTextMargins(2, 3, 4, 1);
    // The margins are left, top, right, bottom: 40 - 2 - 4 = 34 wide and 20 - 3 - 1 = 16 high.
    EXPECT_EQ(button.textRect(QRect(0, 0, 40, 20)), QRect(2, 3, 34, 16));
}

// The tip a hover asks for: the shown tip's text (its markup), empty when the button shows none
// (Qt ignores the request of a widget without a tip).
QString tipOver(QWidget* widget)
{
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), widget->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(widget, &help);
    // The accepted flag is checked first, because QToolTip::text might still hold the text of a
    // tip shown earlier.
    const QString shown = help.isAccepted() ? QToolTip::text() : QString();
    QToolTip::hideText();
    return shown;
}

// A skinned caption cut at the button's right edge ("Omaha ga…") shows whole as the tip; one that
// fits, one whose font shrinks to fit and a button with a tip of its own show no such tip. The
// caption goes in as text: a server's markup stays visible as characters.
TEST_F(Buttons, ACutCaptionShowsWholeAsTheTip)
{
    parent.resize(300, 100);
    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    // The mnemonic's ampersand is dropped from the tip, and a tip set by the caller takes
    // precedence over the caption.
    const struct
    {
        const char* name;
        const char* caption;
        int width;
        bool adjustFont;
        const char* ownTip;
        const char* shown;  // the tip's text with its markup taken off; empty: no tip
    } cases[] = {
        {"cut", "Omaha games and more", 60, false, "", "Omaha games and more"},
        {"mnemonic", "&Stud games and more", 60, false, "", "Stud games and more"},
        {"markup", "<b>Heads Up Hold'em</b>", 60, false, "", "<b>Heads Up Hold'em</b>"},
        {"fits", "Omaha", 200, false, "", ""},
        {"shrinks to fit", "Omaha games and more", 60, true, "", ""},
        {"own tip", "Omaha games and more", 60, false, "Choose an Omaha game", "Choose an Omaha game"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CWidgetButton button(nullptr, false, false);
        button.images().load(strip({Qt::darkGray, Qt::gray}, c.width, 24), 1, 2);
        button.create(&form, given(0, 0, c.width, 24), CStringUtf8(c.caption), CFontDescription(), 0, 3, nullptr,
                      nullptr);
        button.setAdjustFont(c.adjustFont);
        if (*c.ownTip != '\0')
            button.setToolTip(CStringUtf8(c.ownTip));
        const QString tip = tipOver(button.button());
        // Reading the tip as HTML undoes the escaping. Had the caption been inserted unescaped,
        // its b tags would be taken as formatting here and be missing from the plain text.
        EXPECT_EQ(QTextDocumentFragment::fromHtml(tip).toPlainText().toStdString(), c.shown) << tip.toStdString();
    }
}

// Fixture for buttons that click by themselves when held. The second constructor argument switches
// this on, and the two rows, red and green, show whether the released or the pressed picture is
// painted. The events object is declared before the button, so it outlives it.
class EarlyClick : public Buttons
{
protected:
    void SetUp() override
    {
        button = std::make_unique<CWidgetButton>(&events, true, false);
        button->images().load(strip({Qt::red, Qt::green}, 40, 20), 1, 2);
        button->create(&form, given(0, 0, 40, 20), CStringUtf8(), CFontDescription(), 0, 3, nullptr, nullptr);
        widget = button->imageButton();
        parent.resize(200, 200);
        parent.show();
    }
    void TearDown() override { parent.hide(); }

    CCountingEvents events;
    std::unique_ptr<CWidgetButton> button;
    // Owned by the button, so it is valid only while the button lives.
    QtImageButton* widget = nullptr;
};

TEST_F(EarlyClick, QuickTapClicksOnRelease)
{
    QTest::mousePress(widget, Qt::LeftButton);
    // Within the delay: the pending events run, but no fixed wait, which a busy machine stretches
    // past the 200 ms.
    QCoreApplication::processEvents();
    EXPECT_EQ(events.clicks, 0);
    // Still the released picture during the delay.
    EXPECT_EQ(render(widget).pixelColor(20, 10), QColor(Qt::red));
    QTest::mouseRelease(widget, Qt::LeftButton);
    EXPECT_EQ(events.clicks, 1);
    // Waits past the 200 ms delay to show that the release cancelled the pending click, so the tap
    // is not counted twice.
    QTest::qWait(250);
    EXPECT_EQ(events.clicks, 1);
}

TEST_F(EarlyClick, HeldButtonClicksOnceAfterTheDelay)
{
    QTest::mousePress(widget, Qt::LeftButton);
    // Polls for up to about 3 seconds rather than waiting a fixed time, so a slow machine passes
    // and a fast one moves on at once.
    for (int i = 0; i < 300 && events.clicks == 0; ++i)
        QTest::qWait(10);
    // Leaves time for an unwanted second click to arrive before counting.
    QTest::qWait(50);
    EXPECT_EQ(events.clicks, 1);
    EXPECT_EQ(render(widget).pixelColor(20, 10), QColor(Qt::green));
    QTest::mouseRelease(widget, Qt::LeftButton);
    EXPECT_EQ(events.clicks, 1);
}

TEST_F(EarlyClick, PressSlidOffBeforeTheDelayDoesNotClick)
{
    QTest::mousePress(widget, Qt::LeftButton);
    // Built by hand so that the event reports the left button as still held; Qt uses this together
    // with the position to raise the button when the pointer leaves it.
    QMouseEvent move(QEvent::MouseMove, QPointF(-50, -50), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &move);
    EXPECT_FALSE(widget->isDown());
    // Outlasts the delay, so a click still pending would have been counted by now.
    QTest::qWait(300);
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, QPoint(-50, -50));
    EXPECT_EQ(events.clicks, 0);
}

TEST_F(Buttons, DialogRolesByControlId)
{
    // Id 1 accepts the dialog and id 0 rejects it, and neither reports a click to the event sink.
    // Other ids leave the dialog open and report the click. Being the default button is a separate
    // matter: id 5 is one too, yet it does not close the dialog.
    const struct
    {
        std::int32_t id;
        bool isDefault;
        int result;
        int clicks;
    } cases[] = {{1, true, QDialog::Accepted, 0}, {0, false, QDialog::Rejected, 0}, {5, true, -1, 1},
                 {2, false, -1, 1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id);
        QDialog dialog;
        // A new dialog's result is 0, the same value as Rejected. Starting from -1 makes a
        // rejection distinguishable from no result at all.
        dialog.setResult(-1);
        CWidgetWindow dialogWindow(&dialog, false);
        CCountingEvents events;
        CWidgetButton button(&events, false, false);
        button.create(&dialogWindow, given(0, 0, 40, 20), CStringUtf8("OK"), CFontDescription(), 0, c.id, nullptr,
                      nullptr);
        EXPECT_EQ(button.button()->isDefault(), c.isDefault);
        dialog.show();
        button.click();
        EXPECT_EQ(dialog.result(), c.result);
        EXPECT_EQ(events.clicks, c.clicks);
    }
}

TEST_F(Buttons, ArrowKeysAreLeftToTheForm)
{
    CWidgetButton button(nullptr, false, false);
    button.create(&form, given(0, 0, 40, 20), CStringUtf8("OK"), CFontDescription(), 0, 3, nullptr, nullptr);
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    // A false return means the key was not handled, whereas a stock Qt button would use it to move
    // the focus. The cast is needed because event is public in QObject but protected in the widget
    // classes.
    EXPECT_FALSE(static_cast<QObject*>(button.button())->event(&down));
}

}  // namespace
}  // namespace zad_button_test

}  // namespace Poker::scl
