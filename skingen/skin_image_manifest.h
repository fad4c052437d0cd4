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
// Colours are "#RRGGBB" or "#AARRGGBB"; "#" at the start of a line and blank lines are skipped.
// The path is relative to the output folder ("skins/client/base/logo.png").
enum class ImageKind
{
    Solid,
    Strip,
    Matrix,
    Gradient,
    Dropdown,
};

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
// path once.
std::vector<ImageSpec> parseManifest(const std::string& text);

// The picture of one line. The same line always gives the same pixels.
QImage renderImage(const ImageSpec& spec);

// Where a picture shows which colour: the centre of every band or cell, the first and the last row
// of a gradient; for a drop-down strip the middle of each band left of its arrow, then the arrow's
// top row. The self-tests and the skin's own pixel tests read pictures at these points.
struct SamplePoint
{
    int x = 0;
    int y = 0;
    QRgb colour = 0;
};
std::vector<SamplePoint> samplePoints(const ImageSpec& spec);

// Writes every picture below the folder as PNG, making folders on the way; throws EManifestError
// (with the line) when a picture cannot be written.
void writeImages(const std::vector<ImageSpec>& specs, const QString& outputFolder);

}  // namespace Poker::skingen
