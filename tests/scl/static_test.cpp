/*
 * Checks the label control from outside: by the state it reports, the text its QLabel holds and
 * the pixels it paints. A test builds a label under the fixture's parent widget, changes it
 * through its setters and reads the result back. Input runs the other way: enter events, clicks
 * and links are given to the label's Qt widget, and the control passes them to a recording
 * receiver whose counts the test compares. The application must exist before the first widget, and
 * the fixture clears widgets left for deferred deletion when it ends. The moc file is included
 * last because a Q_OBJECT class is defined in this source.
 */
#include "scl/static.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QDesktopServices>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QTest>
#include <QUrl>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "scl/image.h"
#include "scl/picture_font.h"
#include "scl/qt_custom_label.h"
#include "scl/widget_static.h"
#include "tests/support/test_application.h"

namespace Poker::scl
{

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_static_test
{
namespace
{

using zad::base::CStringUtf8;

std::string str(const CStringUtf8& text)
{
    return std::string(text.c_str(), text.size());
}

// A position whose size is fixed by the test: both flags are set, so the label keeps w by h
// whatever it shows. The tests of content sizing build CPosition directly with zero width and
// height instead.
CPosition given(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h)
{
    CPosition p(x, y, w, h);
    p.widthGiven = true;
    p.heightGiven = true;
    return p;
}

// One column of square cells, one colour per row.
CImage strip(const std::vector<QColor>& rows, int cell)
{
    // With a cell of 10 and three colours the pixmap is 10 wide and 30 high, and row i starts at y
    // = 10 * i.
    QPixmap pixmap(cell, cell * static_cast<int>(rows.size()));
    // A new QPixmap holds undefined pixels until it is filled.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    for (std::size_t i = 0; i < rows.size(); ++i)
        painter.fillRect(0, static_cast<int>(i) * cell, cell, cell, rows[i]);
    // The painter has to finish before the pixmap is handed on; a pixmap must not be shared while
    // it is still being painted.
    painter.end();
    CImage image;
    image.setPixmap(pixmap);
    return image;
}

QImage render(CWidgetStatic& label)
{
    // grab() paints the widget even when it is not on the screen. ARGB32 keeps colour and alpha
    // unmultiplied, and places the label leaves unpainted read as alpha 0, which the fit test
    // relies on.
    return label.label()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

// Counts what the label reports and answers as the test has set it. The IStatic pointer is
// ignored, so one receiver should serve one label at a time.
class CRecordingEvents : public IStaticEvents
{
public:
    void onClick(IStatic*) override { ++clicks; }
    bool onLinkClicked(IStatic*, const CStringUtf8& link) override
    {
        links.push_back(str(link));
        // The answer decides where the link goes next: true keeps it here, false lets the label
        // offer it to the desktop.
        return handleLinks;
    }
    bool toolTip(IStatic*, const CPoint&, CStringUtf8& text) override
    {
        ++toolTips;
        // The text is passed by reference, so a receiver may replace the tool tip just before it
        // is shown.
        text = CStringUtf8("changed");
        return showToolTip;
    }

    int clicks = 0;
    int toolTips = 0;
    bool handleLinks = false;
    bool showToolTip = true;
    std::vector<std::string> links;
};

// Takes the links the desktop would open.
class CLinkCatcher : public QObject
{
    Q_OBJECT

public slots:
    // QDesktopServices finds this by its name, "open", at run time, so it must stay a slot taking
    // one QUrl; renaming it would still compile but no link would arrive.
    void open(const QUrl& url) { opened.push_back(url.toString().toStdString()); }

public:
    std::vector<std::string> opened;
};

// Gives each test a fresh parent widget and a window wrapped round it. Labels are locals of the
// test body, so they go before the form they were created on.
class Labels : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        zad::test::application();
    }

    // No event loop runs between tests, so deleteLater() alone would leave widgets waiting. They
    // are deleted here while parent and form still exist, since members are destroyed after this
    // body.
    ~Labels() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    std::unique_ptr<CWidgetStatic> makeLabel(const CPosition& position, const char* text,
                                             const CPictureFont* pictureFont = nullptr, std::uint32_t style = 0)
    {
        auto label = std::make_unique<CWidgetStatic>(pictureFont);
        label->create(&form, position, CStringUtf8(text), CFontDescription(), style, 3);
        return label;
    }

    QWidget parent;
    // Declared after parent because it holds parent's address, and so it is also destroyed first.
    CWidgetWindow form{&parent, false};
};

TEST_F(Labels, FactoryMakesAWidgetsLabelOnly)
{
    // The caller owns the instance, hence the unique_ptr. Kind 0 is the widget label; the unknown
    // kind 7 gives null, not a default label.
    std::unique_ptr<IStatic> widgets(IStatic::createInstance(0, nullptr));
    EXPECT_NE(dynamic_cast<CWidgetStatic*>(widgets.get()), nullptr);
    EXPECT_EQ(IStatic::createInstance(7, nullptr), nullptr);
}

TEST_F(Labels, ShownTextByWrapRichAdjustAndPictureFont)
{
    CPictureFont digits;
    // Each glyph is 8 wide, so "77" makes a picture 8 + 8 = 16 wide, the cell width expected
    // below.
    digits.setGlyph(CStringUtf8("7"), CImage(8, 12, 0xff0000ffu));
    const std::string longText = "A rather long player name that never fits";
    struct Case
    {
        std::string text;
        bool rich;
        bool adjust;
        bool pictureFont;
        bool elided;
        bool wraps;
        bool richShown;
    };
    // After the text come three settings (rich, adjust, picture font) and three expectations
    // (elided, wraps, shown as rich). The label is 60 by 20, too narrow for the long name: it is
    // elided only when it is plain, on one line and not adjusted.
    const Case cases[] = {
        {"Hi", false, false, false, false, false, false},
        {longText, false, false, false, true, false, false},
        {"line one\nline two of a long text", false, false, false, false, true, false},
        {"<b>" + longText + "</b>", true, false, false, false, false, true},
        // A player's text with tags stays plain text, and so is elided like any other.
        {"<b>" + longText + "</b>", false, false, false, true, false, false},
        {longText, false, true, false, false, false, false},
        {"77", false, false, true, false, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        auto label = std::make_unique<CWidgetStatic>(c.pictureFont ? &digits : nullptr);
        label->setRichText(c.rich);
        label->create(&form, given(0, 0, 60, 20), CStringUtf8(), CFontDescription(), 0, 3);
        label->setAdjustFont(c.adjust);
        // Set after create and after the adjust flag, so the text is laid out with every setting
        // of the case in force.
        label->setText(CStringUtf8(c.text.c_str()));
        const QString shown = label->label()->text();
        // The control reports the whole text even where the QLabel below holds a shortened one.
        EXPECT_EQ(str(label->shownText()), c.text);
        EXPECT_EQ(label->wordWrap(), c.wraps);
        EXPECT_EQ(label->textFormat(), c.richShown);
        if (c.pictureFont)
        {
            EXPECT_TRUE(shown.isEmpty());
            ASSERT_FALSE(label->images().isEmpty());
            EXPECT_EQ(label->images().cellWidth(), 16);
        }
        else if (c.elided)
        {
            // 0x2026 is the single ellipsis character, not three full stops.
            EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
            EXPECT_LT(shown.size(), QString::fromStdString(c.text).size());
        }
        else
        {
            EXPECT_EQ(shown.toStdString(), c.text);
        }
    }
}

TEST_F(Labels, OnlyAChangedTextIsPushedUnlessAPictureFontIsSet)
{
    auto label = makeLabel(given(0, 0, 200, 20), "Fold");
    // Written into the QLabel behind the control's back. If the marker survives setText with the
    // same text, nothing was pushed; "Call" differs from "Fold" and replaces it.
    label->label()->setText(QStringLiteral("marker"));
    label->setText(CStringUtf8("Fold"));
    EXPECT_EQ(label->label()->text(), QStringLiteral("marker"));
    label->setText(CStringUtf8("Call"));
    EXPECT_EQ(label->label()->text(), QStringLiteral("Call"));

    CPictureFont digits;
    digits.setGlyph(CStringUtf8("1"), CImage(10, 20, 0xff0000ffu));
    auto pictured = makeLabel(given(0, 0, 200, 20), "1", &digits);
    EXPECT_EQ(pictured->images().cellWidth(), 10);
    // The text stays "1" but its glyph grows from 10 to 15. The new width shows that the same text
    // is drawn again and that the label reads the font it was given a pointer to, so the font must
    // outlive the label.
    digits.setGlyph(CStringUtf8("1"), CImage(15, 20, 0xff0000ffu));
    pictured->setText(CStringUtf8("1"));
    EXPECT_EQ(pictured->images().cellWidth(), 15);
}

TEST_F(Labels, LineFeedSwitchesWordWrapAndRecreationKeepsIt)
{
    auto label = makeLabel(given(0, 0, 200, 40), "");
    EXPECT_FALSE(label->wordWrap());
    label->setText(CStringUtf8("two\nlines"));
    EXPECT_TRUE(label->wordWrap());
    // A second create with an empty text keeps the text already set, and the word wrap that its
    // line feed switched on.
    label->create(&form, given(0, 0, 200, 40), CStringUtf8(), CFontDescription(), 0, 3);
    EXPECT_TRUE(label->wordWrap());
    EXPECT_EQ(str(label->shownText()), "two\nlines");
    label->setText(CStringUtf8("one line"));
    EXPECT_FALSE(label->wordWrap());
}

TEST_F(Labels, ContentSizedLabelTakesItsTextWidthAndStaysInsideTheParent)
{
    parent.resize(100, 50);
    auto label = makeLabel(CPosition(10, 5, 0, 0), "");
    label->setText(CStringUtf8("Hi"));
    CSize measured;
    label->measureText(measured, CStringUtf8("Hi"), 0, &label->stateFont());
    // The parent is 100 wide and the label starts at 10, leaving 90. A wider text would be cut at
    // the edge and the equalities below would no longer test the measured size.
    ASSERT_LT(measured.width, 90);
    EXPECT_EQ(label->currentPosition.width, measured.width);
    EXPECT_EQ(label->currentPosition.height, measured.height);
    EXPECT_EQ(label->windowRect().width, measured.width);

    // Near the right edge a long text is cut at the parent's edge.
    auto edge = makeLabel(CPosition(80, 5, 0, 0), "A rather long player name that never fits");
    // 100 - 80 leaves 20 up to the parent's right edge.
    EXPECT_EQ(edge->currentPosition.width, 20);
    // A centred label overhanging the left edge shrinks by twice the overhang.
    auto centred = makeLabel(CPosition(0, 5, 0, 0, CPosition::kAnchorCentre, 0), "");
    // A picture 30 wide centred on x = 0 would span -15 to 15. The overhang of 15 is taken from
    // both sides, 30 - 2 * 15 = 0, so the label stays centred on its anchor. Centred on 50 it
    // spans 35 to 65 and keeps its 30.
    centred->images().load(strip({Qt::red}, 30), 1, 1);
    centred->setImage(0, 0);
    EXPECT_EQ(centred->currentPosition.width, 0);
    auto inside = makeLabel(CPosition(50, 5, 0, 0, CPosition::kAnchorCentre, 0), "");
    inside->images().load(strip({Qt::red}, 30), 1, 1);
    inside->setImage(0, 0);
    EXPECT_EQ(inside->currentPosition.width, 30);
}

// Escaping doubles a lone ampersand and leaves a pair as it is, so "R&&D" is not escaped twice.
// Removing takes out one character only: "R&&D" becomes "R&D", and "&A & B" keeps its second
// ampersand.
TEST_F(Labels, MnemonicHelpers)
{
    const struct
    {
        const char* in;
        const char* escaped;
        const char* withoutFirst;
    } cases[] = {
        {"R&D", "R&&D", "RD"},     {"R&&D", "R&&D", "R&D"}, {"Fold &", "Fold &&", "Fold "},
        {"&A & B", "&&A && B", "A & B"}, {"none", "none", "none"}, {"", "", ""},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(str(escapeMnemonics(CStringUtf8(c.in))), c.escaped) << c.in;
        EXPECT_EQ(str(removeFirstAmpersand(CStringUtf8(c.in))), c.withoutFirst) << c.in;
    }
}

// The shown row and the dimming by style word and enabled state, on a strip with one colour
// per row; a strip shorter than the style word says falls back instead of failing.
TEST_F(Labels, DisabledRowAndDimmingFollowTheStyleWord)
{
    // Row 0 is red, row 1 green, row 2 blue. Disabled, style 0x20 shows row 1, 0x28 row 2 and 0
    // stays on row 0. With too few rows the last one is shown: 0x28 on two rows gives row 1, 0x20
    // on one row gives row 0. Each disabled case is dimmed to alpha 144.
    const QColor rowColours[] = {Qt::red, Qt::green, Qt::blue};
    const struct
    {
        std::uint32_t style;
        int rows;
        bool enabled;
        int shownRow;
        int alpha;
    } cases[] = {
        {0x20, 3, true, 0, 255},  {0x20, 3, false, 1, 144}, {0x28, 3, false, 2, 144},
        {0x00, 3, false, 0, 144}, {0x28, 2, false, 1, 144}, {0x20, 1, false, 0, 144},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "style " << c.style << " rows " << c.rows << " enabled " << c.enabled);
        auto label = std::make_unique<CWidgetStatic>(nullptr);
        label->images().load(strip(std::vector<QColor>(rowColours, rowColours + c.rows), 10), 1, c.rows);
        label->create(&form, given(0, 0, 10, 10), CStringUtf8(), CFontDescription(), c.style, 3);
        ASSERT_EQ(label->images().rows(), c.rows);
        label->setEnabled(c.enabled);
        const QColor pixel = render(*label).pixelColor(5, 5);
        const QColor expected = rowColours[c.shownRow];
        EXPECT_NEAR(pixel.alpha(), c.alpha, 2);
        // Only which channels are strong is compared, because colours read back from half
        // transparent pixels are subject to rounding.
        EXPECT_EQ(pixel.red() > 128, expected.red() > 128);
        EXPECT_EQ(pixel.green() > 128, expected.green() > 128);
        EXPECT_EQ(pixel.blue() > 128, expected.blue() > 128);
    }
}

// Fit takes the smaller scale and fill the larger, both centred. For 100x50 in 100x100, fit scales
// by 1 and starts at (100 - 50) / 2 = 25; fill scales by 2 to 200x100 and starts at (100 - 200) /
// 2 = -50, outside the area. With neither flag, or with an image of no size, the whole area is
// returned.
TEST_F(Labels, PictureRectangles)
{
    const struct
    {
        QRect area;
        QSize image;
        bool fit;
        bool fill;
        QRect expected;
    } cases[] = {
        {QRect(0, 0, 100, 100), QSize(100, 50), true, false, QRect(0, 25, 100, 50)},
        {QRect(0, 0, 100, 100), QSize(50, 100), true, false, QRect(25, 0, 50, 100)},
        {QRect(0, 0, 100, 100), QSize(100, 50), false, false, QRect(0, 0, 100, 100)},
        {QRect(0, 0, 100, 100), QSize(100, 50), false, true, QRect(-50, 0, 200, 100)},
        {QRect(0, 0, 100, 100), QSize(50, 100), false, true, QRect(0, -50, 100, 200)},
        {QRect(0, 0, 100, 100), QSize(100, 100), true, false, QRect(0, 0, 100, 100)},
        {QRect(0, 0, 100, 100), QSize(0, 0), true, false, QRect(0, 0, 100, 100)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QtCustomLabel::pictureRect(c.area, c.image, c.fit, c.fill), c.expected)
            << c.image.width() << "x" << c.image.height() << " fit " << c.fit << " fill " << c.fill;
}

TEST_F(Labels, FitAndFillPaintTheirGeometry)
{
    CImage picture;
    strip({Qt::red}, 50).scaled(100, 50, picture);
    ASSERT_EQ(picture.width(), 100);

    auto fit = std::make_unique<CWidgetStatic>(nullptr);
    fit->setKeepAspectFit(true);
    fit->create(&form, given(0, 0, 100, 100), CStringUtf8(), CFontDescription(), picture, 0, 3);
    QImage image = render(*fit);
    // The picture is 100x50 in a 100x100 label, so it covers rows 25 to 74; the pixels on both
    // sides of each edge are tested.
    EXPECT_EQ(image.pixelColor(50, 24).alpha(), 0);
    EXPECT_EQ(image.pixelColor(50, 25), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(50, 74), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(50, 75).alpha(), 0);

    auto stretched = std::make_unique<CWidgetStatic>(nullptr);
    stretched->create(&form, given(0, 0, 100, 100), CStringUtf8(), CFontDescription(), picture, 0, 3);
    image = render(*stretched);
    EXPECT_EQ(image.pixelColor(50, 2), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(50, 97), QColor(Qt::red));

    auto fill = std::make_unique<CWidgetStatic>(nullptr);
    fill->setKeepAspectFill(true);
    fill->create(&form, given(0, 0, 100, 100), CStringUtf8(), CFontDescription(), picture, 0, 3);
    image = render(*fill);
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(99, 99), QColor(Qt::red));
    // Fit wins when both are asked for.
    fill->setKeepAspectFit(true);
    EXPECT_FALSE(fill->keepAspectFill());
}

TEST_F(Labels, InfoLabelShowsItsToolTipOnEnterAndTogglesPerClick)
{
    CRecordingEvents events;
    auto label = makeLabel(given(0, 0, 100, 20), "info");
    label->setEvents(&events);
    label->setToolTipToggle(true);
    label->setToolTip(CStringUtf8("Blinds rise every 10 minutes"));
    auto* widget = static_cast<QtCustomLabel*>(label->label());
    parent.show();

    QEvent enter(QEvent::Enter);
    // sendEvent delivers at once; processEvents then runs whatever the label has queued, so the
    // checks see the finished state.
    QCoreApplication::sendEvent(widget, &enter);
    QCoreApplication::processEvents();
    EXPECT_EQ(events.toolTips, 1);
    EXPECT_TRUE(widget->toolTipShown());

    // The tool tip is already up, so this click hides it. The receiver hears of the click but is
    // not asked for a text; the next click shows the tip and asks again.
    QTest::mouseClick(widget, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(events.clicks, 1);
    EXPECT_FALSE(widget->toolTipShown());
    EXPECT_EQ(events.toolTips, 1);

    QTest::mouseClick(widget, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_TRUE(widget->toolTipShown());
    EXPECT_EQ(events.toolTips, 2);

    // Without a tool tip text nothing is asked.
    label->setToolTip(CStringUtf8());
    QCoreApplication::sendEvent(widget, &enter);
    QCoreApplication::processEvents();
    EXPECT_EQ(events.toolTips, 2);
    parent.hide();
}

TEST_F(Labels, ClicksOfAPlainLabelReachTheReceiver)
{
    CRecordingEvents events;
    auto label = makeLabel(given(0, 0, 100, 20), "Seat 4");
    label->setEvents(&events);
    QTest::mouseClick(label->label(), Qt::LeftButton);
    EXPECT_EQ(events.clicks, 1);
    EXPECT_EQ(events.toolTips, 0);
    // A detached widget forwards nothing.
    auto* widget = label->label();
    // Detaching leaves the widget alive but cut off from the control. Its pointer is fetched
    // beforehand, and the test deletes it itself.
    label->detach();
    QTest::mouseClick(widget, Qt::LeftButton);
    EXPECT_EQ(events.clicks, 1);
    delete widget;
}

TEST_F(Labels, LinksGoToTheReceiverElseToTheDesktop)
{
    CLinkCatcher catcher;
    // Both schemes are caught, so no link in this test opens a real program and a file link that
    // got through would be seen in the catcher.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
    CRecordingEvents events;
    auto label = makeLabel(given(0, 0, 100, 20), "rules");
    auto* widget = static_cast<QtCustomLabel*>(label->label());

    // Without a receiver link a goes to the desktop. Link b is offered to the receiver, which
    // declines, so it appears in both lists; link c is handled and stops there. The file link
    // reaches neither list.
    widget->onLinkClicked(QStringLiteral("https://example.com/a"));
    label->setEvents(&events);
    widget->onLinkClicked(QStringLiteral("https://example.com/b"));
    events.handleLinks = true;
    widget->onLinkClicked(QStringLiteral("https://example.com/c"));
    // Only web addresses leave for the desktop.
    label->setEvents(nullptr);
    widget->onLinkClicked(QStringLiteral("file:///etc/passwd"));

    // The handlers are process-wide while the catcher is a local, so they are withdrawn before it
    // goes out of scope.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    EXPECT_EQ(events.links, (std::vector<std::string>{"https://example.com/b", "https://example.com/c"}));
    EXPECT_EQ(catcher.opened, (std::vector<std::string>{"https://example.com/a", "https://example.com/b"}));
}

}  // namespace
}  // namespace zad_static_test

}  // namespace Poker::scl

#include "static_test.moc"
