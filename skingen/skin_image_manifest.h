#pragma once

#include <QImage>
#include <QString>
#include <QtGlobal>

#include <stdexcept>
#include <string>
#include <vector>

namespace Poker::skingen
{

// The pictures of a skin are made from a manifest, one picture a line:
//   <path> <width> <height> solid <colour>
//   <path> <width> <height> strip <colour> ...                 one band of rows per colour, top down
//   <path> <width> <height> matrix <columns>x<rows> <colour> ... one cell per colour, row by row
//   <path> <width> <height> gradient <top colour> <bottom colour>
//   <path> <width> <height> dropdown <arrow colour> <colour> ...   bands as a strip, each with a
//                                                        down arrow in the square at its right end
// and the drawn kinds of the shipped skin (skin_image_drawn.h; skingen/README.md has their words):
//   font <name> <font file>                                        a font for the lines below it
//   <path> <width> <height> panel <radius> <border> <border colour> <top colour> <bottom colour>
//   <path> <width> <height> buttons <radius> <border colour> <normal> <pressed> <hover> <disabled>
//   <path> <width> <height> chip <font> <value> <edge colour> <body colour> <text colour>
//   <path> <width> <height> chips <edge colour> <body colour> ...  a row of chips, one cell per body
//   <path> <width> <height> felt <seed> <centre colour> <edge colour>
//   <path> <width> <height> cards <font> <face colour> <red colour> <black colour>
//   <path> <width> <height> cardcolumns <font> <face colour> <red colour> <black colour>
//                                                        the same faces turned: a column per suit
//   <path> <width> <height> back <rim colour> <fill colour> <pattern colour>
//   <path> <width> <height> deck <rim colour> <fill colour> <pattern colour>
//                                                        three such backs stacked, a step apart
//   <path> <width> <height> dials <colour> ...                 one band of rows per colour, each a
//                                                        disc on a clear ground (a round turn timer)
//   <path> <width> <height> dials <font> <sign>=<colour> ...   the same discs, each with its sign
//                                                        (a message box's icons)
//   <path> <width> <height> glyph <font> <character> <background colour> <ink colour>
//                                                        one character of a picture font
// Colours are "#RRGGBB" or "#AARRGGBB"; "#" at the start of a line and blank lines are skipped.
// The path is relative to the output folder ("skins/client/base/logo.png").
enum class ImageKind
{
    Solid,
    Strip,
    Matrix,
    Gradient,
    Dropdown,
    Panel,
    Buttons,
    Chip,
    ChipRow,
    Felt,
    Cards,
    // The card faces a card picker reads: 4 x 14 cells, columns the suits, rows the ranks.
    CardColumns,
    Back,
    Glyph,
    // Discs, one band of rows each, top down.
    Dials,
    // Three card backs stacked.
    Deck,
};

// The card sheet's shape: columns rank 2 to ace then the joker, rows clubs, diamonds, hearts, spades.
constexpr int kCardSheetColumns = 14;
constexpr int kCardSheetRows = 4;
// Card cells narrower than this are thumbnails: the rank large over the suit (skin_image_drawn.cpp).
constexpr int kCardThumbnailWidth = 20;

struct ImageSpec
{
    std::string path;
    int width = 0;
    int height = 0;
    ImageKind kind = ImageKind::Solid;
    int columns = 1;
    int rows = 1;
    std::vector<QRgb> colours;
    int line = 0;
    // The drawn kinds: corner radius and border width of panels and buttons, the felt's grain seed,
    // a chip's value text and the font file (an absolute path) of chips and card sheets.
    int radius = 0;
    int border = 0;
    quint32 seed = 0;
    std::string text;
    QString fontFile;
    // A chip row with values: one value text a cell, in the order of the body colours; signed dials:
    // one sign a band.
    std::vector<std::string> values;
};

// A manifest line that cannot be made; what() reads "line <n>: <reason>".
class EManifestError : public std::runtime_error
{
public:
    EManifestError(int line, const std::string& reason);
    int line() const noexcept { return m_line; }

private:
    int m_line;
};

constexpr int kMaxImageSide = 8192;

// Every line of the manifest, checked: sizes 1..8192, a known kind, the colours it needs, sides
// that divide into its bands or cells, a relative path that stays inside the output folder, each
// path once; a font file that loads and holds every glyph its lines draw. Relative font files are
// read from baseFolder (the manifest's folder for the generator). Fonts need a QGuiApplication.
std::vector<ImageSpec> parseManifest(const std::string& text, const QString& baseFolder = QString());

// The picture of one line. The same line always gives the same pixels.
QImage renderImage(const ImageSpec& spec);

// Where a picture shows which colour: the centre of every band or cell, the first and the last row
// of a gradient; for a drop-down strip the middle of each band left of its arrow, then the arrow's
// top row. The drawn kinds: a panel's top border row and first and last inside rows (and its
// transparent corner), each button row's middle, a chip's edge mark, rim gap and inner disc (in a
// chip row, each cell's edge mark and its body colour above the value), each
// card's middle pip (the suit's colour) and face, a back's rim, emblem and fill, the felt's middle
// and corner within its grain, each dial's middle and its band's clear corner,
// a deck's top rim and emblem, its lowest rim and its clear top left corner. The self-tests and the skin's own pixel tests read pictures at these
// points; a point matches when each channel is within tolerance.
struct SamplePoint
{
    int x = 0;
    int y = 0;
    QRgb colour = 0;
    int tolerance = 0;
};
bool matches(const SamplePoint& point, QRgb pixel);
std::vector<SamplePoint> samplePoints(const ImageSpec& spec);

// Writes every picture below the folder as PNG, making folders on the way; throws EManifestError
// (with the line) when a picture cannot be written.
void writeImages(const std::vector<ImageSpec>& specs, const QString& outputFolder);

}  // namespace Poker::skingen
