/*
 * Writes chat segments as HTML that sits inside a double-quoted script string. Every public way to
 * HTML ends in appendHtml, which hands the text to appendTextElement and the picture to
 * appendImageElement. Literal markup is appended with its quotes already escaped, while segment
 * texts, picture addresses and family names pass through appendEscaped. The context carries values
 * shared by a row and fills its two caches even when const, so one context should serve all
 * segments of a row.
 */
#include "table/chat/chat_segment.h"

#include <QString>
#include <QUrl>

#include <cmath>
#include <cstddef>
#include <limits>
#include <string>

#include "app/core_simple_app_manager.h"
#include "app/ui_idiom.h"
#include "scl/image.h"
#include "scl/position.h"
#include "utils/css_color.h"

namespace Poker::utils
{

using zad::base::CStringUtf8;

namespace
{

// The code point at `p` (at most `end`); a byte that begins no sequence reads as U+FFFD and
// counts one byte, so a text appended unchecked never stops the walk.
std::uint32_t nextCodePoint(const char*& p, const char* end)
{
    // The caller must make sure that p is before end. Each path moves p on by at least one byte,
    // which is what ends the callers' loops.
    const auto lead = static_cast<unsigned char>(*p);
    const int length = zad::base::utf8LeadLength(lead);
    if (length <= 1 || length > 4 || end - p < length)
    {
        ++p;
        return length == 1 ? lead : 0xFFFDu;
    }
    // The mask keeps the payload bits of the lead byte: for length 3 it is 0x0F. The bytes E2 82
    // AC give 0x2, then 0x82, then 0x20AC.
    std::uint32_t value = lead & (0xFFu >> (length + 1));
    for (int i = 1; i < length; ++i)
    {
        const auto next = static_cast<unsigned char>(p[i]);
        if ((next & 0xC0u) != 0x80u)
        {
            // Only the lead byte is consumed, so the byte that broke the sequence is read again on
            // its own. In E2 3C 61 the "<" still comes out as an entity.
            ++p;
            return 0xFFFDu;
        }
        value = (value << 6) | (next & 0x3Fu);
    }
    p += length;
    return value;
}

void appendText(std::string& out, const char* text)
{
    out += text;
}

void appendNumber(std::string& out, long long value)
{
    out += std::to_string(value);
}

// Doubles in a width or height may come from skin scales: kept inside the int range.
long long roundedPixels(double value)
{
    // NaN is the one value unequal to itself. It is caught first because it would pass both limit
    // tests below and reach llround.
    if (!(value == value))
        return 0;
    constexpr double kLimit = static_cast<double>(std::numeric_limits<std::int32_t>::max());
    if (value > kLimit)
        return static_cast<long long>(kLimit);
    if (value < -kLimit)
        return static_cast<long long>(-kLimit);
    return std::llround(value);
}

bool isPlainByte(unsigned char c)
{
    // Has to exclude each byte that appendEscaped treats specially, or that byte would be copied
    // unescaped within a run. Bytes from 0x80 up are excluded so that they are decoded and
    // checked.
    return c >= 0x20 && c < 0x7F && c != '&' && c != '"' && c != '\'' && c != '<' && c != '>' && c != '\\';
}

void appendEscaped(std::string& out, const CStringUtf8& text)
{
    const char* p = text.c_str();
    const char* end = p + text.size();
    while (p < end)
    {
        // Runs of plain ASCII go over whole.
        const char* run = p;
        while (p < end && isPlainByte(static_cast<unsigned char>(*p)))
            ++p;
        if (p != run)
            out.append(run, static_cast<std::size_t>(p - run));
        if (p >= end)
            break;
        // Remembers where the sequence began, since nextCodePoint moves p and the default case
        // copies the original bytes.
        const char* start = p;
        const std::uint32_t c = nextCodePoint(p, end);
        switch (c)
        {
        case '&': appendText(out, "&amp;"); break;
        case '"': appendText(out, "&quot;"); break;
        case '\'': appendText(out, "&apos;"); break;
        case '<': appendText(out, "&lt;"); break;
        case '>': appendText(out, "&gt;"); break;
        case '\n': appendText(out, "<br>"); break;
        case '\\': appendText(out, "\\\\"); break;
        case '\t': out += '\t'; break;
        case '\r':
            if (p < end && *p == '\n')
            {
                // A carriage return and line feed pair counts as one line end and gives one <br>.
                ++p;
                appendText(out, "<br>");
            }
            else
            {
                // A lone carriage return would end the script string.
                appendText(out, "\\r");
            }
            break;
        // JavaScript treats these two separators as line ends, and older engines do not accept
        // them raw inside a string.
        case 0x2028: appendText(out, "\\u2028"); break;
        case 0x2029: appendText(out, "\\u2029"); break;
        case 0xFFFD:
            // A byte that begins no sequence, or the character itself.
            appendText(out, "\xEF\xBF\xBD");
            break;
        default:
            if (c < 0x20 || c == 0x7F)
            {
                static const char kHex[] = "0123456789ABCDEF";
                appendText(out, "\\u00");
                out += kHex[(c >> 4) & 0xF];
                out += kHex[c & 0xF];
            }
            else
            {
                // A whole sequence read as valid: its bytes as they are.
                out.append(start, static_cast<std::size_t>(p - start));
            }
            break;
        }
    }
}

struct WeightEntry
{
    const char* name;
    std::int32_t number;
};

// The names must stay in lower case, because chatWeightNumber lowers only the name it is given.
// "normal" has no entry and gets the fallback of 400.
constexpr WeightEntry kWeights[] = {
    {"thin", 100}, {"extralight", 200}, {"light", 300}, {"medium", 500},
    {"demibold", 600}, {"bold", 700}, {"extrabold", 800}, {"black", 900},
};

// A family name goes inside a CSS string of a style attribute: only names made of letters,
// digits, blanks, "-" and "_" (and characters beyond ASCII) are written, so that a registry
// key can never end the string and add a property that loads something.
bool isPlainFamilyName(const CStringUtf8& family)
{
    if (family.empty())
        return false;
    const char* p = family.c_str();
    const char* end = p + family.size();
    while (p < end)
    {
        const std::uint32_t c = nextCodePoint(p, end);
        // Characters beyond ASCII pass, except the two separators and U+FFFD; the latter also
        // stands for malformed bytes, so a broken name is refused.
        const bool ascii = c < 0x80;
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' ||
                           c == '-' || c == '_';
        if ((ascii && !plain) || c == 0x2028 || c == 0x2029 || c == 0xFFFD)
            return false;
    }
    return true;
}

// The device factor of high-density phone screens; 1 elsewhere.
double deviceFactor()
{
    if (scl::isHighDpi() && cc::isPhoneIdiom())
        return scl::devicePixelRatio();
    return 1.0;
}

// The returned reference points into context.colours and lasts only until a later call adds a
// colour or clears the list. The caller therefore copies the text at once.
const CStringUtf8& colourText(std::uint32_t colour, const CChatHtmlContext& context)
{
    for (const auto& known : context.colours)
    {
        if (known.first == colour)
            return known.second;
    }
    // Bounds the cache, which is searched from front to back. Dropping everything is harmless, as
    // a colour's text can be worked out again.
    if (context.colours.size() >= 64)
        context.colours.clear();
    context.colours.emplace_back(colour, cssColor(colour, true));
    return context.colours.back().second;
}

void appendTextElement(std::string& out, const CChatSegment& segment, const CChatHtmlContext& context)
{
    // A factor of 1 leaves the size untouched. Otherwise it is scaled and rounded: 13 pixels at
    // 1.5 make 19.5, written as 20.
    const double factor = context.deviceFactor;
    const std::int32_t size =
        factor != 1.0 ? static_cast<std::int32_t>(roundedPixels(segment.pixelSize * factor)) : segment.pixelSize;
    appendText(out, "<font style=\\\"color: ");
    const CStringUtf8& colour = colourText(segment.colour, context);
    out.append(colour.c_str(), colour.size());
    appendText(out, "; font-size: ");
    appendNumber(out, size);
    appendText(out, "px;");
    if (!segment.weight.empty() && segment.weight.toLower() != CStringUtf8("normal"))
    {
        // The style is set on a copy to see whether the weight leads to another family name; only
        // then is something added to the style attribute.
        scl::CFontDescription weighted = segment.font;
        weighted.setStyle(segment.weight);
        if (weighted.family() != segment.font.family())
        {
            // The other family is named only if the page's registry has it and the name is plain
            // enough for a CSS string. If not, or without a registry, the numeric weight is
            // written instead.
            const bool registered = segment.fonts != nullptr &&
                                    segment.fonts->find(weighted.family()) != segment.fonts->end() &&
                                    isPlainFamilyName(weighted.family());
            if (registered)
            {
                appendText(out, " font-family: '");
                appendEscaped(out, weighted.family());
                appendText(out, "';");
            }
            else
            {
                appendText(out, "font-weight: ");
                appendNumber(out, chatWeightNumber(segment.weight));
                appendText(out, ";");
            }
        }
    }
    appendText(out, "\\\">");
    if (segment.bold)
        appendText(out, "<b>");
    appendEscaped(out, segment.text);
    if (segment.bold)
        appendText(out, "</b>");
    appendText(out, "</font>");
}

// Cuts the application-data folder off the front and turns the rest into a URL. The folder must
// come in lower case, as only the path is lowered for the comparison; the cut is made on the
// original path, so its letter case survives. An empty result tells the caller to write no
// picture.
CStringUtf8 imageAddress(const scl::CImage& image, const CStringUtf8& folder)
{
    CStringUtf8 path = image.filePath();
    if (path.empty())
        return path;
    if (!folder.empty() && path.size() >= folder.size() && path.toLower().startsWith(folder))
        path = CStringUtf8(path.c_str() + folder.size(), path.size() - folder.size());
    const QByteArray url =
        QUrl::fromLocalFile(QString::fromUtf8(path.c_str(), static_cast<int>(path.size()))).toString().toUtf8();
    return CStringUtf8(url.constData(), static_cast<std::size_t>(url.size()));
}

void appendImageElement(std::string& out, const CChatSegment& segment, const CChatHtmlContext& context)
{
    const double factor = context.deviceFactor;
    const scl::CImage& image = *segment.image;
    if (image.filePath().empty())
        return;
    // The key is the file path alone, so all regions cut from one sheet share an entry and the
    // file's size is asked for once per context.
    auto known = context.pictures.find(image.filePath());
    if (known == context.pictures.end())
    {
        // The whole picture file's size: a region read from a sheet knows only its own.
        CChatHtmlContext::Picture picture{imageAddress(image, context.appDataFolder),
                                          scl::CImage::imageFileSize(image.filePath())};
        known = context.pictures.emplace(image.filePath(), std::move(picture)).first;
    }
    const CStringUtf8& address = known->second.address;
    const scl::CSize& sheet = known->second.sheet;
    if (address.empty())
        return;
    const scl::CPosition& source = image.sourceRect();
    // True when the picture is only a region of its file. If the sheet's size is unknown, the
    // image is written whole at its shown size.
    const bool part = sheet.width > 0 && sheet.height > 0 &&
                      (source.left() != 0 || source.top() != 0 || source.width != sheet.width ||
                       source.height != sheet.height);
    const long long shownWidth = roundedPixels(image.width() * factor);
    const long long shownHeight = roundedPixels(image.height() * factor);

    long long left = 0;
    long long top = 0;
    long long width = shownWidth;
    long long height = shownHeight;
    long long fullWidth = shownWidth;
    long long fullHeight = shownHeight;
    if (part)
    {
        // This box has the size of the visible region and hides whatever of the sheet reaches
        // beyond it.
        appendText(out, "<div style=\\\"display: inline-block; overflow: hidden; width: ");
        appendNumber(out, shownWidth);
        appendText(out, "px; height: ");
        appendNumber(out, shownHeight);
        appendText(out, "px;\\\">");
        // The region and the sheet are scaled by the same factors, so that the offsets below fit
        // the sheet as it is drawn.
        const double ratio = image.pixelRatio() > 1 ? image.pixelRatio() : 1.0;
        const double horizontal = image.horizontalScale();
        const double vertical = image.verticalScale();
        left = roundedPixels(source.left() * ratio * horizontal);
        width = roundedPixels(source.width * ratio * horizontal);
        top = roundedPixels(source.top() * ratio * vertical);
        height = roundedPixels(source.height * ratio * vertical);
        fullWidth = roundedPixels(sheet.width * ratio * horizontal);
        fullHeight = roundedPixels(sheet.height * ratio * vertical);
    }

    appendText(out, "<img src=\\\"");
    appendEscaped(out, address);
    appendText(out, "\\\" ");
    if (!segment.alternativeText.empty())
    {
        appendText(out, "alt=\\\"");
        appendEscaped(out, segment.alternativeText);
        appendText(out, "\\\" ");
    }
    appendText(out, "style=\\\"");
    if (part)
    {
        // The sheet is drawn in full, clipped to the region, and pulled into place by negative
        // margins. With a sheet width of 100, a region at 20 of width 10 and a scale of 2, left is
        // 40, right 60 and fullWidth 200. The right inset is 140 and the side margins are -40 and
        // -140, which leaves 20 pixels, the region's width.
        const long long right = left + width;
        const long long bottom = top + height;
        appendText(out, "clip-path: inset( ");
        appendNumber(out, top);
        appendText(out, "px ");
        appendNumber(out, fullWidth - right);
        appendText(out, "px ");
        appendNumber(out, fullHeight - bottom);
        appendText(out, "px ");
        appendNumber(out, left);
        appendText(out, "px ); margin-left: ");
        appendNumber(out, -left);
        appendText(out, "px; margin-top: ");
        appendNumber(out, -top);
        appendText(out, "px; margin-right: ");
        appendNumber(out, right - fullWidth);
        appendText(out, "px; margin-bottom: ");
        appendNumber(out, bottom - fullHeight);
        appendText(out, "px; ");
    }
    // For a region this is the size of the whole scaled sheet, not of the visible part; the box
    // around it does the limiting.
    appendText(out, "width: ");
    appendNumber(out, fullWidth);
    appendText(out, "px; height: ");
    appendNumber(out, fullHeight);
    appendText(out, "px;\\\">");
    if (part)
        appendText(out, "</div>");
}

}  // namespace

// The comparison ignores case, so "Bold" gives 700; an empty name gives 400.
std::int32_t chatWeightNumber(const CStringUtf8& weight)
{
    const CStringUtf8 lower = weight.toLower();
    for (const WeightEntry& entry : kWeights)
    {
        if (lower == CStringUtf8(entry.name))
            return entry.number;
    }
    return 400;
}

CStringUtf8 escapeChatText(const CStringUtf8& text)
{
    std::string out;
    appendEscaped(out, text);
    return CStringUtf8(out.c_str(), out.size());
}

CChatHtmlContext chatHtmlContext()
{
    CChatHtmlContext context;
    // Lowered here once because imageAddress compares it with a lowered path.
    context.appDataFolder = cc::getAppDataPath().toLower();
    context.deviceFactor = deviceFactor();
    return context;
}

CStringUtf8 toHtml(const CChatSegment& segment)
{
    // Builds a new context for this one segment, so nothing cached carries over to the next call.
    // For several segments, the overload that takes a context saves that work.
    return toHtml(segment, chatHtmlContext());
}

void appendHtml(std::string& out, const CChatSegment& segment, const CChatHtmlContext& context)
{
    if (!segment.text.empty())
        appendTextElement(out, segment, context);
    // appendImageElement dereferences the picture without a test of its own and relies on this
    // one. A segment with neither text nor picture adds nothing.
    if (segment.image != nullptr && !segment.image->isNull())
        appendImageElement(out, segment, context);
}

CStringUtf8 toHtml(const CChatSegment& segment, const CChatHtmlContext& context)
{
    std::string out;
    appendHtml(out, segment, context);
    return CStringUtf8(out.c_str(), out.size());
}

}  // namespace Poker::utils
