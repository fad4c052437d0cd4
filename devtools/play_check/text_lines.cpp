#include "devtools/play_check/text_lines.h"

#include <algorithm>
#include <cstdlib>

#include <QImage>

namespace zad::playcheck
{
namespace
{

// The index of the colour nearest the pixel among those within the tolerance, or -1.
int colourOf(QRgb pixel, const std::vector<QRgb>& colours, int tolerance)
{
    int best = -1;
    int bestDistance = 0;
    for (std::size_t i = 0; i < colours.size(); ++i)
    {
        const QRgb c = colours[i];
        const int red = std::abs(qRed(pixel) - qRed(c));
        const int green = std::abs(qGreen(pixel) - qGreen(c));
        const int blue = std::abs(qBlue(pixel) - qBlue(c));
        if (red > tolerance || green > tolerance || blue > tolerance)
            continue;
        const int distance = red + green + blue;
        if (best < 0 || distance < bestDistance)
        {
            best = static_cast<int>(i);
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace

std::vector<TextLine> textLines(const QImage& image, const QRect& place, const std::vector<QRgb>& colours,
                                int tolerance, int minPixels)
{
    std::vector<TextLine> lines;
    // The image may be a grab of a part of the screen, whose offset is its place there: the
    // place and the lines' rows are the screen's.
    const QPoint origin = image.offset();
    const QRect area = place.intersected(QRect(origin, image.size()));
    if (area.isEmpty() || colours.empty())
        return lines;
    std::vector<int> counts(colours.size(), 0);
    int top = -1;
    const auto close = [&](int bottom)
    {
        std::size_t most = 0;
        for (std::size_t i = 1; i < counts.size(); ++i)
            if (counts[i] > counts[most])
                most = i;
        if (counts[most] >= minPixels)
            lines.push_back({top, bottom, colours[most], counts[most]});
        std::fill(counts.begin(), counts.end(), 0);
        top = -1;
    };
    for (int y = area.top(); y <= area.bottom(); ++y)
    {
        std::vector<int> row(colours.size(), 0);
        int inRow = 0;
        for (int x = area.left(); x <= area.right(); ++x)
        {
            const int c = colourOf(image.pixel(x - origin.x(), y - origin.y()), colours, tolerance);
            if (c >= 0)
            {
                ++row[static_cast<std::size_t>(c)];
                ++inRow;
            }
        }
        if (inRow >= 2)
        {
            if (top < 0)
                top = y;
            for (std::size_t i = 0; i < row.size(); ++i) counts[i] += row[i];
        }
        else if (top >= 0)
            close(y - 1);
    }
    if (top >= 0)
        close(area.bottom());
    return lines;
}

bool captionOverFigures(const std::vector<TextLine>& lines, QRgb caption, const std::vector<QRgb>& figures,
                        int figureLines)
{
    const auto same = [](QRgb a, QRgb b) { return (a & 0xffffffu) == (b & 0xffffffu); };
    if (lines.empty() || !same(lines.front().colour, caption))
        return false;
    int count = 0;
    for (std::size_t i = 1; i < lines.size(); ++i)
        count += std::any_of(figures.begin(), figures.end(), [&](QRgb c) { return same(lines[i].colour, c); })
                     ? 1
                     : 0;
    return count >= figureLines;
}

}  // namespace zad::playcheck
