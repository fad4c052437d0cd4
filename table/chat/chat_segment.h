#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/string_utf8.h"
#include "scl/font_description.h"
#include "scl/size.h"

namespace Poker::scl
{
class CImage;
}

namespace Poker::utils
{

// The chat view's page fonts: font family name to font file name.
using ChatFontRegistry = std::map<zad::base::CStringUtf8, zad::base::CStringUtf8>;

// One styled piece of a chat row: a text in a colour, size, weight and boldness, or a picture
// (an emoticon or a card symbol) with its replacement text. The chat processor builds a row as
// a list of them; toHtml writes each into the row's HTML.
struct CChatSegment
{
    const ChatFontRegistry* fonts = nullptr;
    zad::base::CStringUtf8 text;
    std::shared_ptr<const scl::CImage> image;
    zad::base::CStringUtf8 alternativeText;
    scl::CFontDescription font;
    std::uint32_t colour = 0xFF000000u;
    std::int32_t pixelSize = 0;
    bool bold = false;
    zad::base::CStringUtf8 weight;
};

// The HTML fragment of one segment: its text element (when it has text) followed by its image
// element (when it has a picture). The fragment goes between the double quotes of a script
// call, so the double quotes of the markup come with a backslash. Everything that comes from
// outside (the text, the replacement text, the picture's address, a font family) is escaped
// for HTML and then for a script string: a chat text can neither add markup nor end the
// string, so it can load nothing.
zad::base::CStringUtf8 toHtml(const CChatSegment& segment);

// What the HTML of the segments of a row shares: the application-data folder (in lower case)
// that picture addresses are made relative to, the device factor of high-density phone screens
// (1 elsewhere), and what is worked out once per picture file and colour as segments are written.
struct CChatHtmlContext
{
    struct Picture
    {
        zad::base::CStringUtf8 address;
        scl::CSize sheet;
    };

    zad::base::CStringUtf8 appDataFolder;
    double deviceFactor = 1.0;
    mutable std::map<zad::base::CStringUtf8, Picture> pictures;
    mutable std::vector<std::pair<std::uint32_t, zad::base::CStringUtf8>> colours;
};
CChatHtmlContext chatHtmlContext();
zad::base::CStringUtf8 toHtml(const CChatSegment& segment, const CChatHtmlContext& context);
// toHtml appended to a text being built (a row's script).
void appendHtml(std::string& out, const CChatSegment& segment, const CChatHtmlContext& context);

// The text escaped as a chat row writes it: "&", the double quote, "'", "<" and ">" as
// entities, line ends as "<br>", then for the script string a backslash doubled, a lone
// carriage return as "\r", U+2028 and U+2029 as "\u2028" and "\u2029", and the other control
// characters but the tab as "\u00XX".
zad::base::CStringUtf8 escapeChatText(const zad::base::CStringUtf8& text);

// The CSS number of a weight name ("thin" 100 ... "black" 900, compared in lower case); 400 for
// any other name.
std::int32_t chatWeightNumber(const zad::base::CStringUtf8& weight);

}  // namespace Poker::utils
