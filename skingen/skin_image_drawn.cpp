#include "skingen/skin_image_drawn.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

namespace Poker::skingen
{
namespace
{

constexpr int kSubsamples = 4;
constexpr double kPi = 3.14159265358979323846;

// Ranks by sheet column; the last column is the joker.
const char* const kRanks[] = {"2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A"};
// Suits by sheet row: clubs, diamonds, hearts, spades; the joker's star.
const char16_t kSuits[] = {u'\u2663', u'\u2666', u'\u2665', u'\u2660'};
constexpr char16_t kStar = u'\u2605';

int drawnChannel(QRgb colour, int shift)
{
    return static_cast<int>((colour >> shift) & 0xffu);
}

QRgb lerp(QRgb from, QRgb to, std::int64_t step, std::int64_t steps)
{
    if (steps <= 0)
        return from;
    quint32 result = 0;
    for (int shift = 0; shift < 32; shift += 8)
    {
        const std::int64_t a = drawnChannel(from, shift);
        const std::int64_t b = drawnChannel(to, shift);
        result |= static_cast<quint32>(a + (b - a) * step / steps) << shift;
    }
    return result;
}

bool insideRounded(double x, double y, double left, double top, double right, double bottom, double radius)
{
    if (x < left || x > right || y < top || y > bottom)
        return false;
    const double r = std::min({radius, (right - left) / 2, (bottom - top) / 2});
    const double cx = std::clamp(x, left + r, right - r);
    const double cy = std::clamp(y, top + r, bottom - r);
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

// Paints the pixels of a rectangle over what is there: each pixel is the average of 4 x 4 subsamples,
// each of which the function colours (fully transparent for none).
void paintCovered(QImage& image, int x0, int y0, int width, int height,
                  const std::function<QRgb(double, double, int, int)>& colourAt)
{
    for (int y = y0; y < y0 + height; ++y)
    {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = x0; x < x0 + width; ++x)
        {
            int sum[4] = {0, 0, 0, 0};
            for (int sy = 0; sy < kSubsamples; ++sy)
            {
                for (int sx = 0; sx < kSubsamples; ++sx)
                {
                    const QRgb c = qPremultiply(colourAt(x - x0 + (sx + 0.5) / kSubsamples,
                                                         y - y0 + (sy + 0.5) / kSubsamples, x - x0, y - y0));
                    for (int i = 0; i < 4; ++i)
                        sum[i] += drawnChannel(c, i * 8);
                }
            }
            constexpr int n = kSubsamples * kSubsamples;
            quint32 src = 0;
            for (int i = 0; i < 4; ++i)
                src |= static_cast<quint32>((sum[i] + n / 2) / n) << (i * 8);
            const QRgb dst = line[x];
            const int inverse = 255 - qAlpha(static_cast<QRgb>(src));
            quint32 out = 0;
            for (int i = 0; i < 4; ++i)
                out |= static_cast<quint32>(drawnChannel(src, i * 8) + (drawnChannel(dst, i * 8) * inverse + 127) / 255) << (i * 8);
            line[x] = out;
        }
    }
}

QImage blank(const ImageSpec& spec)
{
    QImage image(spec.width, spec.height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QImage finished(QImage image)
{
    return image.convertToFormat(QImage::Format_ARGB32);
}

// A rounded box with a border; the inside runs from the top colour on its first row to the bottom
// colour on its last.
void paintPanel(QImage& image, int x0, int y0, int width, int height, int radius, int border, QRgb borderColour,
                QRgb top, QRgb bottom)
{
    const int first = border;
    const int last = height - border - 1;
    paintCovered(image, x0, y0, width, height, [&](double x, double y, int, int row) -> QRgb {
        if (!insideRounded(x, y, 0, 0, width, height, radius))
            return 0;
        if (border > 0 && !insideRounded(x, y, border, border, width - border, height - border,
                                         std::max(radius - border, 0)))
            return borderColour;
        return lerp(top, bottom, std::clamp(row, first, last) - first, last - first);
    });
}

QPainterPath textPath(const QRawFont& font, const QString& text)
{
    QPainterPath path;
    const QVector<quint32> glyphs = font.glyphIndexesForString(text);
    const QVector<QPointF> advances = font.advancesForGlyphIndexes(glyphs);
    double x = 0;
    for (int i = 0; i < glyphs.size(); ++i)
    {
        QPainterPath glyph = font.pathForGlyph(glyphs[i]);
        glyph.translate(x, 0);
        path.addPath(glyph);
        x += advances.value(i).x();
    }
    return path;
}

// The text's outline scaled into the box (keeping its shape), centred on it or put at its top left.
QPainterPath fitted(const QPainterPath& path, const QRectF& box, bool centred)
{
    const QRectF bounds = path.boundingRect();
    if (bounds.isEmpty())
        return path;
    const double scale = std::min(box.width() / bounds.width(), box.height() / bounds.height());
    QTransform transform;
    if (centred)
        transform.translate(box.center().x() - bounds.center().x() * scale,
                            box.center().y() - bounds.center().y() * scale);
    else
        transform.translate(box.left() - bounds.left() * scale, box.top() - bounds.top() * scale);
    transform.scale(scale, scale);
    return transform.map(path);
}

void fillPath(QImage& image, const QPainterPath& path, QRgb colour)
{
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(path, QColor::fromRgba(colour));
}

QRawFont loadFont(const ImageSpec& spec)
{
    return QRawFont(spec.fontFile, 100, QFont::PreferNoHinting);
}

QImage renderPanel(const ImageSpec& spec)
{
    QImage image = blank(spec);
    paintPanel(image, 0, 0, spec.width, spec.height, spec.radius, spec.border, spec.colours[0], spec.colours[1],
               spec.colours[2]);
    return finished(image);
}

QImage renderButtons(const ImageSpec& spec)
{
    QImage image = blank(spec);
    const int band = spec.height / 4;
    for (int row = 0; row < 4; ++row)
    {
        const QRgb fill = spec.colours[static_cast<std::size_t>(row) + 1];
        paintPanel(image, 0, row * band, spec.width, band, spec.radius, 1, spec.colours[0], fill, fill);
    }
    return finished(image);
}

// A chip of radius R: edge marks in eight sectors of its outer quarter (one centred at the top), a
// thin ring at 0.62 R to 0.68 R and the value in the middle.
struct ChipShape
{
    double cx;
    double cy;
    double r;
};

ChipShape chipShape(const ImageSpec& spec)
{
    return {spec.width / 2.0, spec.height / 2.0, std::min(spec.width, spec.height) / 2.0};
}

// Paints one chip disc in the box; the value, when there is one, is written in the middle.
void paintChip(QImage& image, int x0, int y0, int width, int height, QRgb edge, QRgb body)
{
    const ChipShape chip{width / 2.0, height / 2.0, std::min(width, height) / 2.0};
    paintCovered(image, x0, y0, width, height, [&](double x, double y, int, int) -> QRgb {
        const double dx = x - chip.cx;
        const double dy = y - chip.cy;
        const double d = std::sqrt(dx * dx + dy * dy) / chip.r;
        if (d > 1)
            return 0;
        if (d >= 0.75)
        {
            const double degrees = std::atan2(dx, -dy) * 180 / kPi;
            const int sector = static_cast<int>(std::fmod(degrees + 22.5 + 360, 360) / 45);
            return sector % 2 == 0 ? edge : body;
        }
        return d >= 0.62 && d < 0.68 ? edge : body;
    });
}

QImage renderChip(const ImageSpec& spec)
{
    QImage image = blank(spec);
    paintChip(image, 0, 0, spec.width, spec.height, spec.colours[0], spec.colours[1]);
    const ChipShape chip = chipShape(spec);
    const QRectF box(chip.cx - 0.55 * chip.r, chip.cy - 0.25 * chip.r, 1.1 * chip.r, 0.5 * chip.r);
    fillPath(image, fitted(textPath(loadFont(spec), QString::fromStdString(spec.text)), box, true), spec.colours[2]);
    return finished(image);
}

// The value's ink on a chip: a dark shade of a light body, a light shade of a dark one, so that
// every chip of a row reads without a colour of its own for the text.
QRgb chipInk(QRgb body)
{
    const int luma = (299 * qRed(body) + 587 * qGreen(body) + 114 * qBlue(body)) / 1000;
    return luma >= 128 ? lerp(body, qRgb(0, 0, 0), 4, 5) : lerp(body, qRgb(255, 255, 255), 4, 5);
}

// Where a chip row's value is written: the middle band of the inner disc, below the point that
// samples the body.
QRectF chipValueBox(double cx, double cy, double r)
{
    return QRectF(cx - 0.5 * r, cy - 0.22 * r, r, 0.5 * r);
}

// A row of chips, one cell per body colour, all with the same edge marks; with values, each
// value written in the middle of its chip.
QImage renderChipRow(const ImageSpec& spec)
{
    QImage image = blank(spec);
    const int cell = spec.width / spec.columns;
    const QRawFont font = spec.values.empty() ? QRawFont() : loadFont(spec);
    for (int column = 0; column < spec.columns; ++column)
    {
        const QRgb body = spec.colours[static_cast<std::size_t>(column) + 1];
        paintChip(image, column * cell, 0, cell, spec.height, spec.colours[0], body);
        if (static_cast<std::size_t>(column) >= spec.values.size())
            continue;
        const QRectF box = chipValueBox(column * cell + cell / 2.0, spec.height / 2.0, std::min(cell, spec.height) / 2.0);
        fillPath(image, fitted(textPath(font, QString::fromStdString(spec.values[static_cast<std::size_t>(column)])), box, true),
                 chipInk(body));
    }
    return finished(image);
}

// A radial fall from the centre colour to the edge colour by the square of the distance, with a grain
// of -3 to +3 a pixel from a fixed-seed generator.
QImage renderFelt(const ImageSpec& spec)
{
    const bool opaque = qAlpha(spec.colours[0]) == 255 && qAlpha(spec.colours[1]) == 255;
    QImage image(spec.width, spec.height, opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32);
    const std::int64_t steps = std::int64_t(spec.width - 1) * (spec.width - 1) + std::int64_t(spec.height - 1) * (spec.height - 1);
    quint32 state = spec.seed * 2654435761u + 1u;
    for (int y = 0; y < spec.height; ++y)
    {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < spec.width; ++x)
        {
            const std::int64_t dx = 2 * x + 1 - spec.width;
            const std::int64_t dy = 2 * y + 1 - spec.height;
            const QRgb base = lerp(spec.colours[0], spec.colours[1], dx * dx + dy * dy, steps);
            state = state * 1664525u + 1013904223u;
            const int grain = static_cast<int>((state >> 24) % 7) - 3;
            quint32 out = static_cast<quint32>(qAlpha(base)) << 24;
            for (int shift = 0; shift < 24; shift += 8)
                out |= static_cast<quint32>(std::clamp(drawnChannel(base, shift) + grain, 0, 255)) << shift;
            line[x] = out;
        }
    }
    return image;
}

QRgb cardInk(const ImageSpec& spec, int row)
{
    return row == 1 || row == 2 ? spec.colours[1] : spec.colours[2];
}

int cardRadius(int cellWidth)
{
    return std::max(2, cellWidth / 10);
}

// One face a cell: a rounded white card, the rank with its small suit at the top left and a large
// suit in the middle; the joker shows a star in both places. The turned sheet puts the suits in
// columns and the ranks in rows. A thumbnail cell (narrower than kCardThumbnailWidth, the hand
// cards of the lobby's lists, drawn smaller still at a list's row height) gives the rank the
// card's top half and the suit its lower half: at the corner the rank was a smudge of two pixels.
QImage renderCards(const ImageSpec& spec)
{
    QImage image = blank(spec);
    const QRawFont font = loadFont(spec);
    const bool turned = spec.kind == ImageKind::CardColumns;
    const int cw = spec.width / (turned ? kCardSheetRows : kCardSheetColumns);
    const int ch = spec.height / (turned ? kCardSheetColumns : kCardSheetRows);
    const QRgb face = spec.colours[0];
    const QRgb edge = lerp(face, spec.colours[2], 1, 4);
    for (int row = 0; row < kCardSheetRows; ++row)
    {
        for (int column = 0; column < kCardSheetColumns; ++column)
        {
            const int x = (turned ? row : column) * cw;
            const int y = (turned ? column : row) * ch;
            paintPanel(image, x, y, cw, ch, cardRadius(cw), 1, edge, face, face);
            const bool joker = column == kCardSheetColumns - 1;
            const QString suit = QString(QChar(joker ? kStar : kSuits[row]));
            const QString rank = joker ? suit : QString::fromLatin1(kRanks[column]);
            const QRgb ink = cardInk(spec, row);
            if (cw < kCardThumbnailWidth)
            {
                const QRectF bigRank(x + cw * 0.1, y + ch * 0.08, cw * 0.8, ch * 0.44);
                fillPath(image, fitted(textPath(font, rank), bigRank, true), ink);
                fillPath(image, fitted(textPath(font, suit), QRectF(x + cw * 0.2, y + ch * 0.58, cw * 0.6, ch * 0.34), true),
                         ink);
                continue;
            }
            const QRectF rankBox(x + cw * 0.1, y + ch * 0.06, rank.size() > 1 ? cw * 0.42 : cw * 0.3, ch * 0.19);
            const QPainterPath rankPath = fitted(textPath(font, rank), rankBox, false);
            fillPath(image, rankPath, ink);
            if (!joker)
            {
                const double below = rankPath.boundingRect().bottom() + ch * 0.03;
                fillPath(image, fitted(textPath(font, suit), QRectF(x + cw * 0.1, below, cw * 0.22, ch * 0.13), false),
                         ink);
            }
            const QRectF pipBox(x + cw * 0.2, y + ch * 0.33, cw * 0.6, ch * 0.34);
            fillPath(image, fitted(textPath(font, suit), pipBox, true), ink);
        }
    }
    return finished(image);
}

struct BackShape
{
    int rim;
    int radius;
    double emblem;
};

BackShape backShape(int width, int height)
{
    return {std::max(2, width / 14), std::max(2, width / 10), std::min(width, height) / 6.0};
}

BackShape backShape(const ImageSpec& spec)
{
    return backShape(spec.width, spec.height);
}

bool onLattice(int x, int y)
{
    return (x + y) % 8 == 0 || (x - y + 8 * kMaxImageSide) % 8 == 0;
}

// A rounded card with a rim, a diagonal lattice over the fill and a disc emblem in the middle,
// painted over what is in the box.
void paintBack(QImage& image, int x0, int y0, int width, int height, QRgb rim, QRgb fill, QRgb pattern)
{
    const BackShape shape = backShape(width, height);
    const double cx = width / 2.0;
    const double cy = height / 2.0;
    paintCovered(image, x0, y0, width, height, [&](double x, double y, int px, int py) -> QRgb {
        if (!insideRounded(x, y, 0, 0, width, height, shape.radius))
            return 0;
        if (!insideRounded(x, y, shape.rim, shape.rim, width - shape.rim, height - shape.rim,
                           std::max(shape.radius - shape.rim, 0)))
            return rim;
        if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= shape.emblem * shape.emblem)
            return pattern;
        return onLattice(px, py) ? pattern : fill;
    });
}

QImage renderBack(const ImageSpec& spec)
{
    QImage image = blank(spec);
    paintBack(image, 0, 0, spec.width, spec.height, spec.colours[0], spec.colours[1], spec.colours[2]);
    return finished(image);
}

// The deck: three backs a step of kDeckStep pixels apart, the top one at the top right, so that
// the edges of the two below show at its left and bottom.
constexpr int kDeckCards = 3;
constexpr int kDeckStep = 2;

QImage renderDeck(const ImageSpec& spec)
{
    QImage image = blank(spec);
    const int shift = (kDeckCards - 1) * kDeckStep;
    for (int card = 0; card < kDeckCards; ++card)
        paintBack(image, card * kDeckStep, shift - card * kDeckStep, spec.width - shift, spec.height - shift,
                  spec.colours[0], spec.colours[1], spec.colours[2]);
    return finished(image);
}

// One character of a picture font: the ink on the background, sized by the font's own em (not
// by the glyph's outline), so that the characters of one font sit on one baseline.
QImage renderGlyph(const ImageSpec& spec)
{
    QImage image = blank(spec);
    image.fill(QColor::fromRgba(spec.colours[0]));
    const double pixelSize = 0.8 * spec.height;
    const QRawFont font(spec.fontFile, pixelSize, QFont::PreferNoHinting);
    const QString text = QString::fromStdString(spec.text);
    QPainterPath path = textPath(font, text);
    const QVector<quint32> glyphs = font.glyphIndexesForString(text);
    const QVector<QPointF> advances = font.advancesForGlyphIndexes(glyphs);
    const double advance = advances.isEmpty() ? 0.0 : advances.first().x();
    path.translate((spec.width - advance) / 2.0, 0.82 * spec.height);
    fillPath(image, path, spec.colours[1]);
    return finished(image);
}

// Discs of the band's colour, one a band of rows, on a clear ground: the turn timers cut their
// sector from a round picture. With signs (a message box's icons), each disc carries its sign in
// the middle, in an ink that reads on it; a fully clear band stays empty.
QImage renderDials(const ImageSpec& spec)
{
    QImage image = blank(spec);
    const int band = spec.height / spec.rows;
    const QRawFont font = spec.values.empty() ? QRawFont() : loadFont(spec);
    for (int row = 0; row < spec.rows; ++row)
    {
        const QRgb colour = spec.colours[static_cast<std::size_t>(row)];
        const double r = std::min(spec.width, band) / 2.0;
        const double cx = spec.width / 2.0;
        const double cy = band / 2.0;
        paintCovered(image, 0, row * band, spec.width, band, [&](double x, double y, int, int) -> QRgb {
            return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r ? colour : 0u;
        });
        if (static_cast<std::size_t>(row) >= spec.values.size() || qAlpha(colour) == 0)
            continue;
        const QRectF box(cx - 0.5 * r, row * band + cy - 0.6 * r, r, 1.2 * r);
        fillPath(image, fitted(textPath(font, QString::fromStdString(spec.values[static_cast<std::size_t>(row)])), box, true),
                 chipInk(colour));
    }
    return finished(image);
}

}  // namespace

bool isDrawnKind(ImageKind kind)
{
    switch (kind)
    {
    case ImageKind::Panel:
    case ImageKind::Buttons:
    case ImageKind::Chip:
    case ImageKind::ChipRow:
    case ImageKind::Felt:
    case ImageKind::Cards:
    case ImageKind::CardColumns:
    case ImageKind::Back:
    case ImageKind::Glyph:
    case ImageKind::Dials:
    case ImageKind::Deck:
        return true;
    default:
        return false;
    }
}

QString cardSheetGlyphs()
{
    QString glyphs = QStringLiteral("0123456789JQKA");
    for (const char16_t suit : kSuits)
        glyphs += QChar(suit);
    glyphs += QChar(kStar);
    return glyphs;
}

QImage renderDrawn(const ImageSpec& spec)
{
    switch (spec.kind)
    {
    case ImageKind::Panel:
        return renderPanel(spec);
    case ImageKind::Buttons:
        return renderButtons(spec);
    case ImageKind::Chip:
        return renderChip(spec);
    case ImageKind::ChipRow:
        return renderChipRow(spec);
    case ImageKind::Felt:
        return renderFelt(spec);
    case ImageKind::Cards:
    case ImageKind::CardColumns:
        return renderCards(spec);
    case ImageKind::Back:
        return renderBack(spec);
    case ImageKind::Glyph:
        return renderGlyph(spec);
    case ImageKind::Dials:
        return renderDials(spec);
    case ImageKind::Deck:
        return renderDeck(spec);
    default:
        return QImage();
    }
}

std::vector<SamplePoint> drawnSamplePoints(const ImageSpec& spec)
{
    std::vector<SamplePoint> points;
    const int midX = spec.width / 2;
    switch (spec.kind)
    {
    case ImageKind::Panel:
        if (spec.border > 0)
            points.push_back({midX, 0, spec.colours[0]});
        points.push_back({midX, spec.border, spec.colours[1]});
        points.push_back({midX, spec.height - spec.border - 1, spec.colours[2]});
        if (spec.radius >= 3)
            points.push_back({0, 0, 0u});
        break;
    case ImageKind::Buttons:
    {
        const int band = spec.height / 4;
        for (int row = 0; row < 4; ++row)
            points.push_back({midX, row * band + band / 2, spec.colours[static_cast<std::size_t>(row) + 1]});
        break;
    }
    case ImageKind::Chip:
    {
        const ChipShape chip = chipShape(spec);
        const double diagonal = 0.87 * chip.r / std::sqrt(2.0);
        points.push_back({static_cast<int>(chip.cx), static_cast<int>(chip.cy - 0.87 * chip.r), spec.colours[0]});
        points.push_back({static_cast<int>(chip.cx + diagonal), static_cast<int>(chip.cy - diagonal), spec.colours[1]});
        points.push_back({static_cast<int>(chip.cx), static_cast<int>(chip.cy - 0.45 * chip.r), spec.colours[1]});
        break;
    }
    case ImageKind::ChipRow:
    {
        const int cell = spec.width / spec.columns;
        const ChipShape chip{cell / 2.0, spec.height / 2.0, std::min(cell, spec.height) / 2.0};
        for (int column = 0; column < spec.columns; ++column)
        {
            points.push_back({column * cell + static_cast<int>(chip.cx), static_cast<int>(chip.cy - 0.87 * chip.r),
                              spec.colours[0]});
            // Above the value, when there is one; the middle otherwise.
            const double y = spec.values.empty() ? chip.cy : chip.cy - 0.45 * chip.r;
            points.push_back({column * cell + static_cast<int>(chip.cx), static_cast<int>(y),
                              spec.colours[static_cast<std::size_t>(column) + 1]});
        }
        break;
    }
    case ImageKind::Felt:
        points.push_back({spec.width / 2, spec.height / 2, spec.colours[0], 4});
        points.push_back({0, 0, spec.colours[1], 4});
        break;
    case ImageKind::Cards:
    case ImageKind::CardColumns:
    {
        const bool turned = spec.kind == ImageKind::CardColumns;
        const int cw = spec.width / (turned ? kCardSheetRows : kCardSheetColumns);
        const int ch = spec.height / (turned ? kCardSheetColumns : kCardSheetRows);
        for (int row = 0; row < kCardSheetRows; ++row)
        {
            for (int column = 0; column < kCardSheetColumns; ++column)
            {
                const int x = (turned ? row : column) * cw;
                const int y = (turned ? column : row) * ch;
                // A thumbnail's pip is its lower half, under the rank.
                const int pipY = cw < kCardThumbnailWidth ? y + ch * 3 / 4 : y + ch / 2;
                points.push_back({x + cw / 2, pipY, cardInk(spec, row)});
                points.push_back({x + cw - 3, pipY, spec.colours[0]});
            }
        }
        break;
    }
    case ImageKind::Back:
    {
        const BackShape shape = backShape(spec);
        points.push_back({midX, shape.rim / 2, spec.colours[0]});
        points.push_back({midX, spec.height / 2, spec.colours[2]});
        const int y = shape.rim + 2;
        int x = midX;
        while (onLattice(x, y) || onLattice(x + 1, y) || onLattice(x - 1, y))
            ++x;
        points.push_back({x, y, spec.colours[1]});
        break;
    }
    case ImageKind::Glyph:
        // The background at two corners, which no character of a font reaches.
        points.push_back({0, 0, spec.colours[0]});
        points.push_back({spec.width - 1, spec.height - 1, spec.colours[0]});
        break;
    case ImageKind::Deck:
    {
        // The top card's rim and emblem, the lowest card's rim below its left end, the clear
        // corner above that.
        const int shift = (kDeckCards - 1) * kDeckStep;
        const BackShape shape = backShape(spec.width - shift, spec.height - shift);
        const int topX = shift + (spec.width - shift) / 2;
        points.push_back({topX, shape.rim / 2, spec.colours[0]});
        points.push_back({topX, (spec.height - shift) / 2, spec.colours[2]});
        points.push_back({(spec.width - shift) / 2, spec.height - 1 - shape.rim / 2, spec.colours[0]});
        points.push_back({0, 0, 0u});
        break;
    }
    case ImageKind::Dials:
    {
        // A disc's middle, or with signs the disc above its sign.
        const int band = spec.height / spec.rows;
        const int above = spec.values.empty() ? 0 : static_cast<int>(0.8 * std::min(spec.width, band) / 2.0);
        for (int row = 0; row < spec.rows; ++row)
        {
            points.push_back({midX, row * band + band / 2 - above, spec.colours[static_cast<std::size_t>(row)]});
            points.push_back({0, row * band, 0u});
        }
        break;
    }
    default:
        break;
    }
    // A see-through colour comes back from premultiplied pixels a step or two off.
    for (SamplePoint& point : points)
        if (qAlpha(point.colour) != 0 && qAlpha(point.colour) != 255)
            point.tolerance = std::max(point.tolerance, 2);
    return points;
}

}  // namespace Poker::skingen
