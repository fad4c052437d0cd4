/*
 * Reads manifest text into checked picture descriptions, renders them and stores them as PNG
 * files. parseManifest splits a line into words, keeps a map of the fonts named so far and passes
 * picture lines to parseLine, which lets parseDrawn try the drawn kinds before it handles the flat
 * ones. The later stages lean on those checks: renderImage and samplePoints divide by rows and
 * columns and index the colours without testing again, so a spec built by hand must keep the same
 * rules. Flat kinds are computed here in integers, while drawn kinds go on to renderDrawn and
 * drawnSamplePoints.
 */
#include "skingen/skin_image_manifest.h"

#include <QRawFont>

#include <QDir>
#include <QFileInfo>
#include <QImageWriter>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>

#include "skingen/skin_image_drawn.h"

namespace Poker::skingen
{
namespace
{

// Any run of whitespace parts two words, so a path or font file name cannot hold a space, and the
// carriage return of a CRLF line drops out. A blank line gives an empty list.
std::vector<std::string> splitWords(const std::string& line)
{
    std::vector<std::string> words;
    std::istringstream in(line);
    std::string word;
    while (in >> word)
        words.push_back(word);
    return words;
}

// Decimal digits with an optional "-"; more than nine digits is out of any range we accept.
int parseSide(int line, const std::string& text, const char* what)
{
    std::size_t at = 0;
    bool negative = false;
    // The sign is only remembered here, so that "-5" is reported as not positive while "-x" is
    // reported as malformed.
    if (!text.empty() && text[0] == '-')
    {
        negative = true;
        at = 1;
    }
    // A lone "-" has no digits left and fails here. The limit of nine digits also keeps the sum
    // below within an int, as 999999999 is under 2^31 - 1.
    if (at == text.size() || text.size() - at > 9)
        throw EManifestError(line, std::string("bad ") + what + " '" + text + "'");
    int value = 0;
    for (; at < text.size(); ++at)
    {
        if (text[at] < '0' || text[at] > '9')
            throw EManifestError(line, std::string("bad ") + what + " '" + text + "'");
        value = value * 10 + (text[at] - '0');
    }
    // Zero in any spelling ends here too, so callers may divide by the result. Leading zeros are
    // accepted: "007" gives 7.
    if (negative || value == 0)
        throw EManifestError(line, std::string(what) + " must be positive, not '" + text + "'");
    return value;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Gives the colour as 0xAARRGGBB. Eight digits fill the 32 bits exactly, so nothing is shifted
// out; with six digits the alpha byte is still zero and is set to opaque: "#102030" becomes
// 0xff102030.
QRgb parseColour(int line, const std::string& text)
{
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
        throw EManifestError(line, "bad colour '" + text + "'");
    quint32 value = 0;
    for (std::size_t i = 1; i < text.size(); ++i)
    {
        const int digit = hexDigit(text[i]);
        if (digit < 0)
            throw EManifestError(line, "bad colour '" + text + "'");
        value = value * 16 + static_cast<quint32>(digit);
    }
    if (text.size() == 7)
        value |= 0xff000000u;
    return value;
}

// A relative path of plain names: nothing the generator writes can land outside its folder.
void checkPath(int line, const std::string& path)
{
    // The lambda throws each time it is called, so the checks below may assume that the earlier
    // ones held.
    const auto refuse = [&](const char* why) { throw EManifestError(line, "path '" + path + "' " + why); };
    if (path.empty() || path.front() == '/')
        refuse("must be relative");
    for (char c : path)
    {
        // Backslash and colon are outside this set, which rules out Windows separators and drive
        // letters as well.
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                           c == '-' || c == '.' || c == '@' || c == '/';
        if (!plain)
            refuse("holds a character other than letters, digits, '_', '-', '.', '@' and '/'");
    }
    std::size_t start = 0;
    // The test is <= so that a trailing slash is caught: for "a/" the second round starts at 2,
    // the length of the path, and finds an empty step. For "a/b.png" the steps are "a" and
    // "b.png", then start is 8 and the loop ends.
    while (start <= path.size())
    {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        const std::string step = path.substr(start, end - start);
        if (step.empty() || step == "." || step == "..")
            refuse("has an empty, '.' or '..' step");
        start = end + 1;
    }
    // The length test comes first because size() - 4 would wrap round on a shorter path. The
    // ending is compared with its case, so ".PNG" is refused.
    if (path.size() < 5 || path.compare(path.size() - 4, 4, ".png") != 0)
        refuse("must end with '.png'");
}

// Splits at the first 'x': "14x4" gives 14 columns and 4 rows. In "2x3x4" the row text is "3x4",
// which parseSide refuses, as it does the empty text left by "x4" or "4x".
void parseMatrixShape(int line, const std::string& text, ImageSpec& spec)
{
    const std::size_t x = text.find('x');
    if (x == std::string::npos)
        throw EManifestError(line, "matrix shape '" + text + "' is not <columns>x<rows>");
    spec.columns = parseSide(line, text.substr(0, x), "column count");
    spec.rows = parseSide(line, text.substr(x + 1), "row count");
}

using FontMap = std::map<std::string, QString>;

// A font named by an earlier "font" line; the glyphs the line draws must be in it.
QString fontOf(int line, const FontMap& fonts, const std::string& name, const QString& glyphs)
{
    const auto found = fonts.find(name);
    if (found == fonts.end())
        throw EManifestError(line, "unknown font '" + name + "'");
    // The pixel size plays no part in the answer, since the font is opened here only to ask which
    // characters it has.
    const QRawFont font(found->second, 32, QFont::PreferNoHinting);
    for (const QChar c : glyphs)
    {
        if (!font.supportsCharacter(c))
            throw EManifestError(line, "the font '" + name + "' lacks the glyph U+" +
                                           QString::number(c.unicode(), 16).toUpper().rightJustified(4, '0').toStdString());
    }
    // The path is handed back rather than the loaded font, so a spec stays plain data and carries
    // all that is needed to open the font again.
    return found->second;
}

// Small counts of a drawn kind (radius, border width): 0 to 999.
int parseCount(int line, const std::string& text, const char* what)
{
    // Zero is taken here because parseSide refuses it; only the exact text "0" passes, not "00".
    if (text == "0")
        return 0;
    const int value = parseSide(line, text, what);
    if (value > 999)
        throw EManifestError(line, std::string(what) + " '" + text + "' is above 999");
    return value;
}

// Fills in everything but the colours and returns the index of the first colour word, from which
// parseLine reads to the end of the line. Zero can mean "not a drawn kind" because words[0] is the
// path. The caller must have made sure that words[3] exists.
std::size_t parseDrawn(int line, const std::vector<std::string>& words, const FontMap& fonts, ImageSpec& spec)
{
    const std::string& kind = words[3];
    // The count covers the words after the kind; the 4 stands for path, width, height and kind. An
    // exact count here also fixes how many colours parseLine will find.
    const auto need = [&](std::size_t count, const char* shape) {
        if (words.size() != 4 + count)
            throw EManifestError(line, "kind '" + kind + "' takes " + shape);
    };
    if (kind == "panel")
    {
        need(5, "<radius> <border> <border colour> <top colour> <bottom colour>");
        spec.kind = ImageKind::Panel;
        spec.radius = parseCount(line, words[4], "radius");
        spec.border = parseCount(line, words[5], "border");
        // The border is taken off both sides: a panel of 20 x 10 may have a border of 4, which
        // leaves 2 rows inside, but not 5.
        if (2 * spec.border >= std::min(spec.width, spec.height))
            throw EManifestError(line, "the border leaves no inside");
        return 6;
    }
    if (kind == "buttons")
    {
        need(6, "<radius> <border colour> <normal> <pressed> <hover> <disabled>");
        spec.kind = ImageKind::Buttons;
        spec.radius = parseCount(line, words[4], "radius");
        spec.border = 1;
        spec.rows = 4;
        if (spec.height % 4 != 0 || spec.height / 4 < 4 || spec.width < 4)
            throw EManifestError(line, "height " + std::to_string(spec.height) +
                                           " does not divide into 4 rows of 4 or more");
        return 5;
    }
    if (kind == "chip")
    {
        need(5, "<font> <value> <edge colour> <body colour> <text colour>");
        spec.kind = ImageKind::Chip;
        spec.text = words[5];
        // The length is in bytes of UTF-8, so a character outside ASCII uses up more than one of
        // the six.
        if (spec.text.size() > 6)
            throw EManifestError(line, "chip value '" + spec.text + "' is longer than 6 characters");
        if (std::min(spec.width, spec.height) < 16)
            throw EManifestError(line, "a chip needs 16 pixels or more a side");
        spec.fontFile = fontOf(line, fonts, words[4], QString::fromStdString(spec.text));
        return 6;
    }
    if (kind == "chips")
    {
        if (words.size() < 6)
            throw EManifestError(line, "kind 'chips' takes [<font>] <edge colour> <body colour> ...");
        spec.kind = ImageKind::ChipRow;
        // With a font, each body colour comes with its value: "<value>=<colour>".
        const bool valued = words[4].empty() || words[4][0] != '#';
        // The first word decides the form: one that starts with '#' is a colour, so a font whose
        // name starts with '#' cannot be used here.
        if (valued)
        {
            if (words.size() < 7)
                throw EManifestError(line, "kind 'chips' takes <font> <edge colour> <value>=<body colour> ...");
            QString glyphs;
            for (std::size_t i = 6; i < words.size(); ++i)
            {
                // The position of '=' is also the length of the value: "25=#ff0000" splits at 2
                // and gives the value "25".
                const std::size_t split = words[i].find('=');
                if (split == std::string::npos || split == 0 || split > 6)
                    throw EManifestError(line, "chip '" + words[i] + "' is not <value>=<body colour> with a value of 1 to 6 characters");
                // Values start at the first body colour but colours start at the edge colour, so
                // values[i] belongs to colours[i + 1].
                spec.values.push_back(words[i].substr(0, split));
                glyphs += QString::fromStdString(spec.values.back());
            }
            spec.fontFile = fontOf(line, fonts, words[4], glyphs);
        }
        // One column per body colour: nine words with a font, or eight without, give 3 chips. The
        // word counts tested above keep this at 1 or more, so the division below is never by zero.
        spec.columns = static_cast<int>(words.size() - (valued ? 6 : 5));
        if (spec.width % spec.columns != 0 || std::min(spec.width / spec.columns, spec.height) < (valued ? 16 : 8))
            throw EManifestError(line, valued ? "a chip row with values is cells of 16 x 16 pixels or more, one per chip"
                                              : "a chip row is cells of 8 x 8 pixels or more, one per body colour");
        // In both forms this is the index of the edge colour, which comes right after the font
        // when there is one.
        return valued ? 5 : 4;
    }
    if (kind == "felt")
    {
        need(3, "<seed> <centre colour> <edge colour>");
        spec.kind = ImageKind::Felt;
        if (std::min(spec.width, spec.height) < 16)
            throw EManifestError(line, "felt needs 16 pixels or more a side");
        // parseCount has limited the seed to 0 to 999, so the cast to unsigned cannot change it.
        spec.seed = static_cast<quint32>(parseCount(line, words[4], "seed"));
        return 5;
    }
    if (kind == "cards")
    {
        need(4, "<font> <face colour> <red colour> <black colour>");
        spec.kind = ImageKind::Cards;
        spec.columns = kCardSheetColumns;
        spec.rows = kCardSheetRows;
        // The smallest sheet that passes is 224 x 80 pixels, 14 times 16 by 4 times 20.
        if (spec.width % kCardSheetColumns != 0 || spec.height % kCardSheetRows != 0 ||
            spec.width / kCardSheetColumns < 16 || spec.height / kCardSheetRows < 20)
            throw EManifestError(line, "a card sheet is 14 x 4 cells of 16 x 20 pixels or more");
        spec.fontFile = fontOf(line, fonts, words[4], cardSheetGlyphs());
        return 5;
    }
    if (kind == "cardcolumns")
    {
        need(4, "<font> <face colour> <red colour> <black colour>");
        spec.kind = ImageKind::CardColumns;
        // The two constants change places because the sheet is turned: suits run across and ranks
        // run down. The smallest size is then 64 x 280.
        spec.columns = kCardSheetRows;
        spec.rows = kCardSheetColumns;
        if (spec.width % kCardSheetRows != 0 || spec.height % kCardSheetColumns != 0 ||
            spec.width / kCardSheetRows < 16 || spec.height / kCardSheetColumns < 20)
            throw EManifestError(line, "a turned card sheet is 4 x 14 cells of 16 x 20 pixels or more");
        spec.fontFile = fontOf(line, fonts, words[4], cardSheetGlyphs());
        return 5;
    }
    if (kind == "glyph")
    {
        need(4, "<font> <character> <background colour> <ink colour>");
        spec.kind = ImageKind::Glyph;
        spec.text = words[5];
        // Code points are counted, not bytes, so a character that takes several bytes in UTF-8
        // still counts as one. A letter followed by a separate combining mark counts as two and is
        // refused.
        if (QString::fromStdString(spec.text).toUcs4().size() != 1)
            throw EManifestError(line, "glyph '" + spec.text + "' is not one character");
        if (std::min(spec.width, spec.height) < 4)
            throw EManifestError(line, "a glyph needs 4 pixels or more a side");
        spec.fontFile = fontOf(line, fonts, words[4], QString::fromStdString(spec.text));
        return 6;
    }
    if (kind == "dials")
    {
        if (words.size() < 5)
            throw EManifestError(line, "kind 'dials' takes [<font>] <colour> ...");
        spec.kind = ImageKind::Dials;
        // With a font, each colour comes with the sign its disc carries: "<sign>=<colour>".
        const bool signed_ = words[4].empty() || words[4][0] != '#';
        // The same test as for chip rows tells the two forms apart, but there is no edge colour
        // here, so values[i] and colours[i] belong to the same disc.
        if (signed_)
        {
            if (words.size() < 6)
                throw EManifestError(line, "kind 'dials' takes <font> <sign>=<colour> ...");
            QString glyphs;
            for (std::size_t i = 5; i < words.size(); ++i)
            {
                // The first '=' ends the sign, so '=' itself cannot be one: "==#ff0000" gives an
                // empty sign and is refused below.
                const std::size_t split = words[i].find('=');
                const std::string sign = split == std::string::npos ? std::string() : words[i].substr(0, split);
                if (split == std::string::npos || QString::fromStdString(sign).toUcs4().size() != 1)
                    throw EManifestError(line, "dial '" + words[i] + "' is not <sign>=<colour> with a sign of one character");
                spec.values.push_back(sign);
                glyphs += QString::fromStdString(sign);
            }
            spec.fontFile = fontOf(line, fonts, words[4], glyphs);
        }
        // One band per colour: seven words with a font make 2 bands. The size tests above keep
        // this from being zero.
        spec.rows = static_cast<int>(words.size() - (signed_ ? 5 : 4));
        if (spec.height % spec.rows != 0 || std::min(spec.width, spec.height / spec.rows) < 8)
            throw EManifestError(line, "dials are bands of 8 x 8 pixels or more, one per colour");
        return signed_ ? 5 : 4;
    }
    if (kind == "deck")
    {
        need(3, "<rim colour> <fill colour> <pattern colour>");
        spec.kind = ImageKind::Deck;
        if (std::min(spec.width, spec.height) < 16)
            throw EManifestError(line, "a deck needs 16 pixels or more a side");
        return 4;
    }
    if (kind == "back")
    {
        need(3, "<rim colour> <fill colour> <pattern colour>");
        spec.kind = ImageKind::Back;
        if (std::min(spec.width, spec.height) < 12)
            throw EManifestError(line, "a card back needs 12 pixels or more a side");
        return 4;
    }
    // No branch matched, so spec is still as the caller passed it and parseLine can go on with the
    // flat kinds.
    return 0;
}

ImageSpec parseLine(int line, const std::vector<std::string>& words, const FontMap& fonts)
{
    // Five words are the shortest possible line, a solid with one colour. Kinds that need more
    // check their own count later, but words[3] and words[4] can be read from here on.
    if (words.size() < 5)
        throw EManifestError(line, "expected <path> <width> <height> <kind> <colours>");
    ImageSpec spec;
    spec.line = line;
    spec.path = words[0];
    checkPath(line, spec.path);
    spec.width = parseSide(line, words[1], "width");
    spec.height = parseSide(line, words[2], "height");
    // The cap comes before the kind is read, so the sums on sides below work with numbers of at
    // most 8192.
    if (spec.width > kMaxImageSide || spec.height > kMaxImageSide)
        throw EManifestError(line, "image larger than 8192 x 8192");

    const std::string& kind = words[3];
    if (const std::size_t first = parseDrawn(line, words, fonts, spec); first != 0)
    {
        for (std::size_t i = first; i < words.size(); ++i)
        {
            // A valued chip's word (after the edge colour) and a signed dial's are "<value>=<colour>".
            const bool edge = spec.kind == ImageKind::ChipRow && i == first;
            // The edge colour is read whole, so "5=#ffffff" in its place is refused as a bad
            // colour. In the words after it the text up to '=' is already in spec.values and only
            // the rest is a colour: "25=#ff0000" is read from position 3.
            const std::size_t split = spec.values.empty() || edge ? std::string::npos : words[i].find('=');
            spec.colours.push_back(parseColour(line, split == std::string::npos ? words[i] : words[i].substr(split + 1)));
        }
        return spec;
    }
    std::size_t first = 4;
    std::size_t needed = 0;
    if (kind == "solid")
    {
        spec.kind = ImageKind::Solid;
        needed = 1;
    }
    else if (kind == "strip")
    {
        // The number of colours sets the number of bands, so the count check further down holds by
        // construction; the five-word minimum gives at least one band.
        spec.kind = ImageKind::Strip;
        spec.rows = static_cast<int>(words.size() - first);
        needed = words.size() - first;
    }
    else if (kind == "matrix")
    {
        spec.kind = ImageKind::Matrix;
        parseMatrixShape(line, words[4], spec);
        first = 5;
        // This has to come before the product below: with both counts held to the image's sides,
        // the number of cells stays within 8192 x 8192. A shape of "2x2" then needs four colours
        // after it.
        if (spec.columns > spec.width || spec.rows > spec.height)
            throw EManifestError(line, "more cells than pixels");
        needed = static_cast<std::size_t>(spec.columns) * static_cast<std::size_t>(spec.rows);
    }
    else if (kind == "gradient")
    {
        spec.kind = ImageKind::Gradient;
        needed = 2;
    }
    else if (kind == "dropdown")
    {
        spec.kind = ImageKind::Dropdown;
        if (words.size() < first + 2)
            throw EManifestError(line, "kind 'dropdown' needs an arrow colour and at least one band colour");
        // The arrow colour comes first and makes no band, hence one row fewer than colours.
        spec.rows = static_cast<int>(words.size() - first - 1);
        needed = words.size() - first;
    }
    else
    {
        throw EManifestError(line, "unknown kind '" + kind + "'");
    }

    if (words.size() - first != needed)
        throw EManifestError(line, "kind '" + kind + "' needs " + std::to_string(needed) + " colours, found " +
                                       std::to_string(words.size() - first));
    for (std::size_t i = first; i < words.size(); ++i)
        spec.colours.push_back(parseColour(line, words[i]));
    // Kinds without bands or cells keep the default of 1 row and 1 column and pass. A strip of
    // four colours may be 88 high, with bands of 22, but not 90.
    if (spec.height % spec.rows != 0)
        throw EManifestError(line, "height " + std::to_string(spec.height) + " does not divide into " +
                                       std::to_string(spec.rows) + " rows");
    if (spec.width % spec.columns != 0)
        throw EManifestError(line, "width " + std::to_string(spec.width) + " does not divide into " +
                                       std::to_string(spec.columns) + " columns");
    const int band = spec.height / spec.rows;
    // The arrow takes a square as wide as the band is high; twice that width leaves at least as
    // much plain band to its left, where samplePoints looks for the band colour.
    if (spec.kind == ImageKind::Dropdown && (band < 4 || spec.width < 2 * band))
        throw EManifestError(line,
                             "a drop-down band needs a height of 4 or more and a width of twice its height");
    return spec;
}

// In a QRgb, shift 0 is blue, 8 green, 16 red and 24 alpha.
int manifestChannel(QRgb colour, int shift)
{
    return static_cast<int>((colour >> shift) & 0xffu);
}

// Integer steps from top to bottom, so the pixels do not depend on a painter's rounding.
QRgb gradientColour(const ImageSpec& spec, int y)
{
    // A single row has no step between top and bottom, and the division below would be by zero.
    if (spec.height == 1)
        return spec.colours[0];
    const QRgb top = spec.colours[0];
    const QRgb bottom = spec.colours[1];
    quint32 result = 0;
    for (int shift = 0; shift < 32; shift += 8)
    {
        const int from = manifestChannel(top, shift);
        const int to = manifestChannel(bottom, shift);
        // Multiplying before dividing makes the last row equal the bottom colour exactly. From 0
        // to 255 over 5 rows gives 0, 63, 127, 191 and 255. The result stays between the two ends,
        // so it fits its byte and cannot spill into the next channel.
        const int value = from + (to - from) * y / (spec.height - 1);
        result |= static_cast<quint32>(value) << shift;
    }
    return result;
}

// The arrow of a drop-down band of height h: a triangle pointing down in the square at the band's
// right end, h / 4 rows high from row 3h / 8, each row two pixels narrower than the one above.
bool inDropdownArrow(const ImageSpec& spec, int x, int yInBand)
{
    // For a band of 16 in an image 64 wide, the arrow has 4 rows from row 6 and its centre at x =
    // 56. Its first row covers x 52 to 59 and its last row x 55 and 56.
    const int band = spec.height / spec.rows;
    const int rows = std::max(band / 4, 1);
    const int top = band * 3 / 8;
    const int centre = spec.width - band / 2;
    const int row = yInBand - top;
    if (row < 0 || row >= rows)
        return false;
    const int half = rows - row;
    return x >= centre - half && x < centre + half;
}

}  // namespace

EManifestError::EManifestError(int line, const std::string& reason)
    : std::runtime_error("line " + std::to_string(line) + ": " + reason), m_line(line)
{
}

// The first bad line throws, so a caller gets either the whole list or nothing. Lines are read in
// order, and a font must stand above the lines that use it.
std::vector<ImageSpec> parseManifest(const std::string& text, const QString& baseFolder)
{
    std::vector<ImageSpec> specs;
    std::set<std::string> paths;
    FontMap fonts;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line))
    {
        // Counted before blank lines and comments are skipped, so error messages give the line's
        // place in the text.
        ++number;
        const std::vector<std::string> words = splitWords(line);
        if (words.empty() || words[0][0] == '#')
            continue;
        // A picture path must end with ".png", so the word "font" cannot be mistaken for one.
        if (words[0] == "font")
        {
            if (words.size() != 3)
                throw EManifestError(number, "expected font <name> <font file>");
            // An absolute font path is kept as it is; a relative one is joined to the base folder,
            // or to the current directory when none is given.
            const QString file = QDir(baseFolder.isEmpty() ? QDir::currentPath() : baseFolder)
                                     .absoluteFilePath(QString::fromStdString(words[2]));
            if (!QFileInfo(file).isFile())
                throw EManifestError(number, "font file '" + words[2] + "' not found");
            // Loading the font here reports a broken file at its own line, even when no picture
            // uses it.
            if (!QRawFont(file, 32, QFont::PreferNoHinting).isValid())
                throw EManifestError(number, "font file '" + words[2] + "' does not load");
            // Naming a font again replaces it for the lines below; specs already made hold their
            // own copy of the earlier path.
            fonts[words[1]] = file;
            continue;
        }
        ImageSpec spec = parseLine(number, words, fonts);
        if (!paths.insert(spec.path).second)
            throw EManifestError(number, "path '" + spec.path + "' is made twice");
        specs.push_back(std::move(spec));
    }
    return specs;
}

QImage renderImage(const ImageSpec& spec)
{
    if (isDrawnKind(spec.kind))
        return renderDrawn(spec);
    // One colour with any transparency gives the whole picture an alpha channel. Format_ARGB32 is
    // not premultiplied, so the manifest's values are stored unchanged.
    bool opaque = true;
    for (QRgb colour : spec.colours)
        opaque = opaque && qAlpha(colour) == 255;
    QImage image(spec.width, spec.height, opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32);
    const int cellWidth = spec.width / spec.columns;
    const int cellHeight = spec.height / spec.rows;
    for (int y = 0; y < spec.height; ++y)
    {
        // Both formats chosen above use 32 bits a pixel, which is what allows a scan line to be
        // written as QRgb.
        auto* pixels = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < spec.width; ++x)
        {
            QRgb colour = spec.colours[0];
            switch (spec.kind)
            {
            case ImageKind::Solid:
                break;
            case ImageKind::Strip:
                colour = spec.colours[static_cast<std::size_t>(y / cellHeight)];
                break;
            case ImageKind::Matrix:
                // Cells are numbered row by row: with 3 columns, the cell in row 1 and column 2,
                // both from zero, takes colour 5.
                colour = spec.colours[static_cast<std::size_t>((y / cellHeight) * spec.columns + x / cellWidth)];
                break;
            case ImageKind::Gradient:
                colour = gradientColour(spec, y);
                break;
            case ImageKind::Dropdown:
                // The arrow test works on the row within the band, so the arrow repeats in each
                // band; band colours start at index 1, after the arrow's.
                colour = inDropdownArrow(spec, x, y % cellHeight)
                             ? spec.colours[0]
                             : spec.colours[static_cast<std::size_t>(y / cellHeight) + 1];
                break;
            default:  // drawn kinds are made by renderDrawn
                break;
            }
            pixels[x] = colour;
        }
    }
    return image;
}

// Alpha is compared like the other channels. A difference equal to the tolerance still matches,
// and a tolerance of 0 asks for the exact colour.
bool matches(const SamplePoint& point, QRgb pixel)
{
    for (int shift = 0; shift < 32; shift += 8)
    {
        if (std::abs(manifestChannel(point.colour, shift) - manifestChannel(pixel, shift)) > point.tolerance)
            return false;
    }
    return true;
}

std::vector<SamplePoint> samplePoints(const ImageSpec& spec)
{
    if (isDrawnKind(spec.kind))
        return drawnSamplePoints(spec);
    std::vector<SamplePoint> points;
    if (spec.kind == ImageKind::Gradient)
    {
        points.push_back({spec.width / 2, 0, spec.colours[0]});
        points.push_back({spec.width / 2, spec.height - 1, spec.colours[1]});
        return points;
    }
    const int cellWidth = spec.width / spec.columns;
    const int cellHeight = spec.height / spec.rows;
    if (spec.kind == ImageKind::Dropdown)
    {
        for (int row = 0; row < spec.rows; ++row)
        {
            const int top = row * cellHeight;
            // The x is the middle of the part left of the arrow's square. With a width of 64 and
            // bands of 16, the first band is read at (24, 8) and its arrow at (56, 6), on the
            // arrow's widest row.
            points.push_back({(spec.width - cellHeight) / 2, top + cellHeight / 2,
                              spec.colours[static_cast<std::size_t>(row) + 1]});
            points.push_back({spec.width - cellHeight / 2, top + cellHeight * 3 / 8, spec.colours[0]});
        }
        return points;
    }
    for (int row = 0; row < spec.rows; ++row)
    {
        for (int column = 0; column < spec.columns; ++column)
        {
            const std::size_t index =
                spec.kind == ImageKind::Solid ? 0 : static_cast<std::size_t>(row * spec.columns + column);
            // Halves round down, so in a cell 4 pixels wide the point is its third pixel. A strip
            // has one column, which makes the index simply the band number.
            points.push_back(
                {column * cellWidth + cellWidth / 2, row * cellHeight + cellHeight / 2, spec.colours[index]});
        }
    }
    return points;
}

// Pictures are written in manifest order, and the first failure stops the run; files written
// before it stay in the folder.
void writeImages(const std::vector<ImageSpec>& specs, const QString& outputFolder)
{
    const QDir root(outputFolder);
    for (const ImageSpec& spec : specs)
    {
        const QString path = root.filePath(QString::fromStdString(spec.path));
        // mkpath also succeeds when the folder is already there, so pictures can share one.
        if (!QDir().mkpath(QFileInfo(path).absolutePath()))
            throw EManifestError(spec.line, "cannot make the folder of '" + spec.path + "'");
        QImageWriter writer(path, "png");
        // The error carries the line kept in the spec, which ties a failed write back to the
        // manifest.
        if (!writer.write(renderImage(spec)))
            throw EManifestError(spec.line, "cannot write '" + spec.path + "': " + writer.errorString().toStdString());
    }
}

}  // namespace Poker::skingen
