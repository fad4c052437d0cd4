#pragma once

#include <map>
#include <memory>

#include "base/string_utf8.h"

namespace Poker::scl
{
class CImage;
}

namespace Poker::gui
{
class CResLoader;
}

namespace Poker::utils
{

// Small pictures by text code (a country or status code), cut from one picture strip of the skin:
// the node's "icons" matrix holds them in its first column, and its "rows" list gives each "row"
// a "code" and, optionally, the "idx" of its picture (else its place among the coded rows). The
// list views and panels that dress cells with such codes hold one; the skin loader fills it.
// The pictures are shared: a caller that keeps one shares its ownership. GUI thread.
class CCodeIconsMap
{
public:
    CCodeIconsMap() = default;

    // Replaces the contents from the skin node (nothing for an empty path or a matrix that does
    // not load). A missing "rows" element raises the description reader's exception, an "idx"
    // that is no number EConversionException; the map is then empty. A row whose picture lies
    // outside the matrix is left out.
    void load(const Poker::gui::CResLoader& resLoader, const zad::base::CStringUtf8& nodePath);

    // The picture of the code, or a null picture.
    std::shared_ptr<Poker::scl::CImage> find(const zad::base::CStringUtf8& code) const;
    bool contains(const zad::base::CStringUtf8& code) const { return m_icons.count(code) != 0; }
    bool empty() const noexcept { return m_icons.empty(); }
    std::size_t size() const noexcept { return m_icons.size(); }

private:
    // Codes compare by their bytes, unsigned.
    std::map<zad::base::CStringUtf8, std::shared_ptr<Poker::scl::CImage>> m_icons;
};

}  // namespace Poker::utils
