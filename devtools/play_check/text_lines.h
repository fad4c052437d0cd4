#pragma once

#include <vector>

#include <QColor>
#include <QRect>

class QImage;

namespace zad::playcheck
{

// One line of text a place of the screen shows: the rows from its tallest letter's top to its
// lowest one's bottom, the colour most of its letters' pixels have (one of those asked for) and
// how many pixels of that colour it holds.
struct TextLine
{
    int top = 0;
    int bottom = 0;
    QRgb colour = 0;
    int pixels = 0;
};

// The lines of text in the place, top to bottom: bands of rows each holding at least two pixels
// of one of the colours (within the tolerance on every channel), a row without any ending a band;
// a pixel counts for the colour it is nearest. A band of fewer than `minPixels` such pixels (a
// cursor, a frame's edge) is no line. What the check reads of a list or a text box, where the
// client is not asked for its texts. The place and the rows are the screen's: an image that is a
// grab of a part of it (its offset() that part's top-left) is read where it lies.
std::vector<TextLine> textLines(const QImage& image, const QRect& place, const std::vector<QRgb>& colours,
                                int tolerance, int minPixels);

// The lines read as a list of figures under its caption: the first line in the caption's colour,
// then at least `figureLines` lines in one of the figures' colours (a list's thin grey letters
// come out nearer to its second grey than to their own on the screen). A list holding one line
// of text (a "no hands yet") is none, whatever its colour.
bool captionOverFigures(const std::vector<TextLine>& lines, QRgb caption, const std::vector<QRgb>& figures,
                        int figureLines);

}  // namespace zad::playcheck
