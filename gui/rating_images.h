#pragma once

#include <cstdint>
#include <vector>

#include "base/string_utf8.h"
#include "scl/image_list.h"

namespace Poker::scl
{
class CImage;
}

namespace Poker::gui
{

class CResLoader;
class CSkinLS;

// The rating pictures (a grid: one row per rating, one column per sub-rating) and the rating
// names of the client skin. The owning window loads both. Ratings come from the server: any
// number gives a picture inside the grid or none, never an error.
class CRatingImages
{
public:
    // The grid from the node's "imgm".
    bool loadImages(const CResLoader& reader, const zad::base::CStringUtf8& path);
    // Index 0 the empty name, then "common-value.rating_1", "_2"... up to the first unknown key.
    void loadNames(const CSkinLS& texts);

    // The cell of a rating (from 1) and sub-rating (-1 for none: the rating then counts through
    // the grid row by row), capped at the last row and column; null for rating 0 or an invalid
    // grid.
    const Poker::scl::CImage* imageFor(std::uint32_t rating, std::int32_t subRating) const;
    // The rating's name (empty beyond the loaded names), in the "common-value.subrating_<s>"
    // template when there is a sub-rating and the texts know it.
    zad::base::CStringUtf8 ratingText(std::uint32_t rating, std::int32_t subRating, const CSkinLS* texts) const;

    Poker::scl::CImageList& images() noexcept { return m_images; }
    const Poker::scl::CImageList& images() const noexcept { return m_images; }
    const std::vector<zad::base::CStringUtf8>& names() const noexcept { return m_names; }

private:
    Poker::scl::CImageList m_images;
    std::vector<zad::base::CStringUtf8> m_names;
};

}  // namespace Poker::gui
