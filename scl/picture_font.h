#pragma once

#include <map>

#include "base/string_utf8.h"
#include "scl/image.h"

namespace Poker::scl
{

// A font drawn from one picture per character: skins use it for decorative digits and symbols.
// A label with a picture font shows its text as the picture the font renders.
class CPictureFont
{
public:
    // Stores a copy under the character (one code point as UTF-8), replacing an earlier one.
    CImage& setGlyph(const zad::base::CStringUtf8& character, const CImage& image);
    void clear() { m_glyphs.clear(); }
    bool isEmpty() const { return m_glyphs.empty(); }

    // The characters side by side from the left, top-aligned, without spacing; characters
    // without a picture are skipped. A null picture when none has one.
    CImage render(const zad::base::CStringUtf8& text) const;

private:
    // Byte-wise order of the UTF-8 keys.
    struct CByteLess
    {
        bool operator()(const zad::base::CStringUtf8& a, const zad::base::CStringUtf8& b) const;
    };
    std::map<zad::base::CStringUtf8, CImage, CByteLess> m_glyphs;
};

}  // namespace Poker::scl
