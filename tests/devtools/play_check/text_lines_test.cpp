// The lines of text the play check reads off the screen, on pictures drawn as the table's
// statistics list draws its rows (rows of 15 pixels, the caption bold, the figures right of a
// label column): the list's figures are told from its one line of no hands yet, whatever colour
// that line has.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "devtools/play_check/text_lines.h"

namespace zad::playcheck
{
namespace
{

// The default table skin's statistics list: its ground and its colour set.
const QRgb kGround = qRgb(0x15, 0x1B, 0x22);
const QRgb kCaption = qRgb(0xF2, 0xA9, 0x3B);
const QRgb kFigures = qRgb(0xE5, 0xEA, 0xEF);
const QRgb kPots = qRgb(0xC9, 0xCE, 0xD4);

// A row of the list: its left and right texts, their colour, and whether they are bold.
struct Row
{
    const char* left;
    const char* right;
    QRgb colour;
    bool bold;
};

class TextLinesTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char name[] = "text_lines_test";
        static char* argv[] = {name, nullptr};
        if (QCoreApplication::instance() == nullptr)
            new QGuiApplication(argc, argv);
    }

    // The list's place (292 x 58) with the rows drawn 15 pixels apart, the last one cut by the
    // place's end, as the list shows them.
    static QImage list(const std::vector<Row>& rows)
    {
        QImage image(292, 58, QImage::Format_RGB32);
        image.fill(kGround);
        QPainter painter(&image);
        for (std::size_t i = 0; i < rows.size(); ++i)
        {
            QFont font("DejaVu Sans");
            font.setPixelSize(12);
            font.setBold(rows[i].bold);
            font.setStyleStrategy(QFont::NoAntialias);
            painter.setFont(font);
            painter.setPen(QColor(rows[i].colour));
            const int top = static_cast<int>(i) * 15;
            painter.drawText(QRect(4, top, 92, 15), Qt::AlignLeft | Qt::AlignVCenter, rows[i].left);
            painter.drawText(QRect(96, top, 192, 15), Qt::AlignLeft | Qt::AlignVCenter, rows[i].right);
        }
        return image;
    }
};

TEST_F(TextLinesTest, TheFiguresUnderTheirCaptionAreToldFromAListWithoutThem)
{
    const struct
    {
        const char* name;
        std::vector<Row> rows;
        std::vector<QRgb> colours;  // of the lines read, top to bottom
        bool figures;
    } cases[] = {
        {"the figures of a played hand",
         {{"Statistics: Hold'em", "", kCaption, true},
          {"Flops seen", "Big blind: 0 of 0 (0.0%)", kFigures, false},
          {"", "Small blind: 1 of 1 (100.0%)", kFigures, false},
          {"", "Other positions: 0 of 0 (0.0%)", kFigures, false}},
         {kCaption, kFigures, kFigures, kFigures},
         true},
        {"no hands yet", {{"No hands played here yet", "", kFigures, false}}, {kFigures}, false},
        // The line of no hands in the caption's colour is still one line.
        {"no hands yet in the caption's colour",
         {{"No hands played here yet", "", kCaption, false}},
         {kCaption},
         false},
        {"a caption without figures", {{"Statistics: Hold'em", "", kCaption, true}}, {kCaption}, false},
        {"figures without their caption",
         {{"Flops seen", "Big blind: 0 of 0 (0.0%)", kFigures, false},
          {"", "Small blind: 1 of 1 (100.0%)", kFigures, false},
          {"", "Other positions: 0 of 0 (0.0%)", kFigures, false}},
         {kFigures, kFigures, kFigures},
         false},
        {"the caption over the pots' lines",
         {{"Statistics: Hold'em", "", kCaption, true},
          {"Pots won", "Cards shown: 0 of 1 (0.0%)", kPots, false},
          {"", "Won: 1 of 1 hands (100.0%)", kPots, false}},
         {kCaption, kPots, kPots},
         true},
        {"the caption over one line of figures",
         {{"Statistics: Hold'em", "", kCaption, true},
          {"Flops seen", "Big blind: 0 of 0 (0.0%)", kFigures, false}},
         {kCaption, kFigures},
         false},
        {"an empty list", {}, {}, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const QImage image = list(c.rows);
        const std::vector<TextLine> lines =
            textLines(image, image.rect(), {kCaption, kFigures, kPots}, 24, 20);
        std::vector<QRgb> colours;
        for (const TextLine& line : lines)
        {
            colours.push_back(line.colour);
            EXPECT_LE(line.top, line.bottom);
            EXPECT_GE(line.pixels, 20);
        }
        EXPECT_EQ(colours, c.colours);
        EXPECT_EQ(captionOverFigures(lines, kCaption, {kFigures, kPots}, 2), c.figures);
    }
}

// A mark of a few pixels (a cursor, the edge of a button over the list) is no line, and a place
// partly off the picture is read where it lies on it.
TEST_F(TextLinesTest, AFewPixelsAreNoLineAndAPlaceOffThePictureIsCut)
{
    QImage image = list({{"Statistics: Hold'em", "", kCaption, true}});
    for (int y = 40; y < 44; ++y) image.setPixel(200, y, kFigures);
    const std::vector<TextLine> lines =
        textLines(image, QRect(-50, -10, 400, 100), {kCaption, kFigures}, 24, 20);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].colour, kCaption);
    EXPECT_GE(lines[0].top, 0);
    EXPECT_LT(lines[0].bottom, 15);
    EXPECT_TRUE(textLines(image, QRect(400, 0, 10, 10), {kCaption}, 24, 20).empty());
    EXPECT_TRUE(textLines(image, image.rect(), {}, 24, 20).empty());
}

// A grab of a part of the screen (its offset the part's place) is read in the screen's
// coordinates: the same lines, at the rows of the screen, as the whole screen's image gives.
TEST_F(TextLinesTest, AGrabOfAPartIsReadWhereItLiesOnTheScreen)
{
    const QImage part = list({{"Statistics: Hold'em", "", kCaption, true},
                              {"Flops seen", "Big blind: 0 of 0 (0.0%)", kFigures, false},
                              {"", "Small blind: 1 of 1 (100.0%)", kFigures, false}});
    const QPoint at(700, 410);
    QImage screen(1200, 800, QImage::Format_RGB32);
    screen.fill(qRgb(0, 0, 0));
    QPainter(&screen).drawImage(at, part);
    QImage grabbed = part;
    grabbed.setOffset(at);
    const QRect place(at, part.size());
    const std::vector<TextLine> whole = textLines(screen, place, {kCaption, kFigures}, 24, 20);
    const std::vector<TextLine> read = textLines(grabbed, place, {kCaption, kFigures}, 24, 20);
    ASSERT_EQ(read.size(), 3u);
    ASSERT_EQ(read.size(), whole.size());
    for (std::size_t i = 0; i < read.size(); ++i)
    {
        EXPECT_EQ(read[i].top, whole[i].top);
        EXPECT_EQ(read[i].bottom, whole[i].bottom);
        EXPECT_EQ(read[i].colour, whole[i].colour);
        EXPECT_EQ(read[i].pixels, whole[i].pixels);
    }
    EXPECT_GE(read[0].top, at.y());
    // Read at the part's place in its own coordinates, the grab shows nothing there.
    EXPECT_TRUE(textLines(grabbed, QRect(QPoint(0, 0), part.size()), {kCaption, kFigures}, 24, 20).empty());
}

}  // namespace
}  // namespace zad::playcheck
