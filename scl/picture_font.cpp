#include "scl/picture_font.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace Poker::scl
{

using zad::base::CStringUtf8;

bool CPictureFont::CByteLess::operator()(const CStringUtf8& a, const CStringUtf8& b) const
{
    const std::size_t common = std::min(a.size(), b.size());
    const int order = common == 0 ? 0 : std::memcmp(a.c_str(), b.c_str(), common);
    return order != 0 ? order < 0 : a.size() < b.size();
}

CImage& CPictureFont::setGlyph(const CStringUtf8& character, const CImage& image)
{
    CImage& stored = m_glyphs[character];
    stored = image;
    return stored;
}

CImage CPictureFont::render(const CStringUtf8& text) const
{
    CImage result;
    const std::size_t count = text.length();
    for (std::size_t i = 0; i < count; ++i)
    {
        const auto found = m_glyphs.find(text.mid(i, 1));
        if (found == m_glyphs.end() || found->second.isNull())
            continue;
        const CImage& glyph = found->second;
        const std::int64_t width = std::int64_t{result.width()} + glyph.width();
        // A skin's glyphs cannot make a picture wider than the image code accepts.
        if (width > std::numeric_limits<std::int32_t>::max())
            break;
        const std::int32_t left = result.isNull() ? 0 : result.width();
        CImage extended;
        if (result.isNull())
            extended = CImage(glyph.width(), glyph.height());
        else
            result.placeOnCanvas(0, static_cast<std::int32_t>(width), 0, std::max(result.height(), glyph.height()),
                                 extended);
        glyph.copyRegion(glyph.rect(), extended, left, 0);
        result = extended;
    }
    return result;
}

}  // namespace Poker::scl
