/*
 * Turns a font description into a QFont on demand and shares the results between descriptions.
 * Setters change fields and, where a field shapes the QFont, discard the built one; the next
 * font() call runs createFont, which packs those fields into a byte key and tries a process-wide
 * cache before resolving the family. Colour, shadow and resize rules stay out of the key because
 * the QFont carries none of them. The cache has no lock, so building belongs on one thread.
 */
#include "scl/font_description.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include <QByteArray>
#include <QFont>
#include <QString>

#include "config/qt_text.h"
#include "scl/font_family.h"
#include "scl/int_clamp.h"

namespace Poker::scl
{

namespace
{

using Poker::common::toQString;

zad::base::CStringUtf8 fontDescriptionFromQString(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    return zad::base::CStringUtf8(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

// Fonts built before, by what builds them. A list paints every cell's font on every paint, and
// resolving a family against the installed ones costs more than the rest of the paint of a cell;
// copies of a description start without their font, so the same few fonts are asked for again
// and again. The installed families are read once, so a kept font stays what a new build gives.
struct BuiltFont
{
    QFont font;
    zad::base::CStringUtf8 family;
};

// A pointer from find() holds only until keep() clears the map, so createFont copies the entry at
// once.
class BuiltFonts
{
public:
    const BuiltFont* find(const std::string& key) const
    {
        const auto found = m_fonts.find(key);
        return found != m_fonts.end() ? &found->second : nullptr;
    }

    void keep(std::string key, BuiltFont built)
    {
        // Skins name a handful of fonts; a full cache starts again rather than grow.
        if (m_fonts.size() >= kMaxFonts)
            m_fonts.clear();
        m_fonts.emplace(std::move(key), std::move(built));
    }

private:
    static constexpr std::size_t kMaxFonts = 512;
    std::unordered_map<std::string, BuiltFont> m_fonts;
};

BuiltFonts& builtFonts()
{
    static BuiltFonts* fonts = new BuiltFonts;  // never destroyed: QFont must not outlive Qt
    return *fonts;
}

}  // namespace

CFontDescription::CFontDescription() : m_family("Arial"), m_baseFamily("Arial") {}

// A new field must be added both here and in operator=, or copies silently get its default.
CFontDescription::CFontDescription(const CFontDescription& other)
    : m_family(other.m_family),
      m_baseFamily(other.m_baseFamily),
      m_pointSize(other.m_pointSize),
      m_bold(other.m_bold),
      m_italic(other.m_italic),
      m_underline(other.m_underline),
      m_quality(other.m_quality),
      m_color(other.m_color),
      m_shadowBlurRadius(other.m_shadowBlurRadius),
      m_shadowColor(other.m_shadowColor),
      m_shadowOffset(other.m_shadowOffset),
      m_resizePolicy(other.m_resizePolicy),
      m_altResizePolicy(other.m_altResizePolicy),
      m_designPointSize(other.m_designPointSize)
{
}

CFontDescription& CFontDescription::operator=(const CFontDescription& other)
{
    if (this == &other)
        return *this;
    dropFont();
    m_family = other.m_family;
    m_baseFamily = other.m_baseFamily;
    m_pointSize = other.m_pointSize;
    m_bold = other.m_bold;
    m_italic = other.m_italic;
    m_underline = other.m_underline;
    m_quality = other.m_quality;
    m_color = other.m_color;
    m_shadowBlurRadius = other.m_shadowBlurRadius;
    m_shadowColor = other.m_shadowColor;
    m_shadowOffset = other.m_shadowOffset;
    m_resizePolicy = other.m_resizePolicy;
    m_altResizePolicy = other.m_altResizePolicy;
    m_designPointSize = other.m_designPointSize;
    return *this;
}

// Defined here because deleting the QFont needs its full type, which the header only
// forward-declares.
CFontDescription::~CFontDescription() = default;

// The reference lasts until the font is dropped or built again, so don't hold it across a setter,
// an assignment or createFont().
const QFont& CFontDescription::font() const
{
    if (!m_font)
        createFont();
    return *m_font;
}

void CFontDescription::createFont() const
{
    // What the build below reads, as bytes: the size's exact bits and the flags (a fixed length),
    // then the family.
    std::string key(reinterpret_cast<const char*>(&m_pointSize), sizeof m_pointSize);
    // Bold with underline gives 1 + 4 = 5. Of the quality only the antialiasing switch counts, so
    // qualities 4 and 5 share an entry. A new input to the build must join the key, or different
    // fonts would be mixed up.
    key.push_back(static_cast<char>((m_bold ? 1 : 0) | (m_italic ? 2 : 0) | (m_underline ? 4 : 0) |
                                    (m_quality == kQualityNonAntialiased ? 8 : 0)));
    key.append(m_family.c_str(), m_family.size());
    BuiltFonts& fonts = builtFonts();
    if (const BuiltFont* built = fonts.find(key))
    {
        m_resolvedFamily = built->family;
        m_font = std::make_unique<QFont>(built->font);
        return;
    }
    // Starts from the bold flag; resolving the family may replace it with the weight named in the
    // family, so this must precede the QFont constructor.
    int weight = m_bold ? QFont::Bold : QFont::Normal;
    const QString name = resolveFontFamily(toQString(m_family), weight, installedFontFamilies());
    m_resolvedFamily = fontDescriptionFromQString(name);
    // Skin sizes arrive unchecked: QFont ignores sizes below 1 and would keep its default.
    const int points = std::max(toInt(m_pointSize, false), 1);
    auto font = std::make_unique<QFont>(name, points, weight, m_italic);
    // The pixel size replaces the point size given above, so the result doesn't depend on the
    // screen's DPI. 0.5 points truncate to 0 pixels and are raised to 1.
    font->setPixelSize(std::max(pointsToPixels(m_pointSize), 1));
    if (m_underline)
        font->setUnderline(true);
    font->setStyleStrategy(m_quality == kQualityNonAntialiased ? QFont::NoAntialias : QFont::PreferAntialias);
    // The cache takes its copy first; once the pointer has moved to m_font, there is nothing left
    // to dereference.
    fonts.keep(std::move(key), BuiltFont{*font, m_resolvedFamily});
    m_font = std::move(font);
}

void CFontDescription::assignFromQFont(const QFont& font)
{
    m_font = std::make_unique<QFont>(font);
    m_family = fontDescriptionFromQString(font.family());
    m_baseFamily = m_family;
    // Qt reports -1 for the pixel size of a font sized in points, hence the test. A 16-pixel font
    // reads back as 12 points.
    m_pointSize = font.pixelSize() > 0 ? pixelsToPoints(font.pixelSize()) : font.pointSizeF();
    m_bold = font.bold();
    m_italic = font.italic();
    m_underline = font.underline();
    m_quality = 5;
    m_color = QColor(0, 0, 0, 255);
    m_shadowBlurRadius = 0;
    m_shadowColor = QColor(0, 0, 0, 0);
    m_shadowOffset = CPoint();
    m_designPointSize = m_pointSize;
}

void CFontDescription::setFamily(const zad::base::CStringUtf8& family)
{
    if (family == m_family)
        return;
    dropFont();
    m_family = family;
    m_baseFamily = family;
}

void CFontDescription::setStyle(const zad::base::CStringUtf8& style)
{
    std::string lower(style.c_str(), style.size());
    for (char& c : lower)
    {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    // Starting from the base family makes a new style replace the old one: "Arial" styled "Light"
    // and then "Black" ends as "Arial Black". Lower case serves the search only; the style is
    // appended as written.
    zad::base::CStringUtf8 family = m_baseFamily;
    if (!style.empty() && lower.find("normal") == std::string::npos && lower.find("regular") == std::string::npos)
    {
        family.append(" ");
        family += style;
    }
    if (family == m_family)
        return;
    dropFont();
    m_family = family;
}

void CFontDescription::setPointSize(double points)
{
    // Setting the same value again keeps the built font; the other setters that drop it test
    // likewise.
    if (points == m_pointSize)
        return;
    dropFont();
    m_pointSize = points;
}

void CFontDescription::setBold(bool bold)
{
    if (bold == m_bold)
        return;
    dropFont();
    m_bold = bold;
}

void CFontDescription::setItalic(bool italic)
{
    if (italic == m_italic)
        return;
    dropFont();
    m_italic = italic;
}

void CFontDescription::setUnderline(bool underline)
{
    if (underline == m_underline)
        return;
    dropFont();
    m_underline = underline;
}

void CFontDescription::setQuality(std::int32_t quality)
{
    if (quality == m_quality)
        return;
    dropFont();
    m_quality = quality;
}

void CFontDescription::setResizePolicy(const CResizePolicy& policy, const CResizePolicy& altPolicy)
{
    m_resizePolicy = policy;
    m_altResizePolicy = altPolicy;
}

void CFontDescription::dropFont() noexcept
{
    m_font.reset();
}

std::int32_t pointsToPixels(double points) noexcept
{
    return toInt(points * 96.0 / 72.0, false);
}

double pixelsToPoints(std::int32_t pixels) noexcept
{
    // The round trip loses what truncation cut: 10 points become 13 pixels, which come back as
    // 9.75 points.
    return pixels * 72.0 / 96.0;
}

}  // namespace Poker::scl
