/*
 * Maps a rating and an optional sub-rating to a picture in a grid and to a display text. Pictures
 * and names are loaded separately, each load replacing the previous content. Lookups clamp or fall
 * back on out-of-range numbers, so they can be called with any rating.
 */
#include "gui/rating_images.h"

#include <algorithm>

#include "gui/res_loader.h"
#include "gui/skin_ls.h"
#include "scl/image.h"

namespace Poker::gui
{

using zad::base::CStringUtf8;

bool CRatingImages::loadImages(const CResLoader& reader, const CStringUtf8& path)
{
    m_images.clear();
    return reader.loadImageMatrix(path, m_images, "imgm");
}

void CRatingImages::loadNames(const CSkinLS& texts)
{
    m_names.clear();
    // The empty entry at index 0 lets a rating index the vector directly.
    m_names.emplace_back();
    // The strings are a finite bundle: the first unknown key ends the list.
    for (std::uint32_t i = 1; i != 0; ++i)
    {
        const CStringUtf8 key = CStringUtf8("common-value.rating_") + CStringUtf8::fromUInt32(i);
        if (!texts.hasString(key))
            break;
        m_names.push_back(texts.getString(key));
    }
}

// With 3 rows and 4 columns, rating 6 without sub-rating counts through: row 5 / 4 = 1, column 5 %
// 4 = 1, cell 5. Rating 9 with sub-rating 7 is capped to row 2, column 3, cell 11.
const Poker::scl::CImage* CRatingImages::imageFor(std::uint32_t rating, std::int32_t subRating) const
{
    if (rating == 0 || !m_images.isValid())
        return nullptr;
    // 64-bit signed values hold every uint32 rating, so the subtraction and the comparisons cannot
    // wrap.
    const std::int64_t rows = m_images.rows();
    const std::int64_t columns = m_images.columns();
    std::int64_t row = 0;
    std::int64_t column = 0;
    if (subRating >= 0)
    {
        row = rating > rows ? rows - 1 : std::int64_t{rating} - 1;
        column = subRating >= columns ? columns - 1 : subRating;
    }
    else
    {
        row = (std::int64_t{rating} - 1) / columns;
        column = (std::int64_t{rating} - 1) % columns;
    }
    row = std::min(row, rows - 1);
    column = std::min(column, columns - 1);
    const auto index = static_cast<std::size_t>(column + row * columns);
    // The cell list may be shorter than rows times columns.
    if (index >= m_images.cells().size())
        return nullptr;
    return &m_images.cells()[index];
}

CStringUtf8 CRatingImages::ratingText(std::uint32_t rating, std::int32_t subRating, const CSkinLS* texts) const
{
    const CStringUtf8 name = rating < m_names.size() ? m_names[rating] : CStringUtf8();
    if (subRating < 0 || texts == nullptr)
        return name;
    const CStringUtf8 key = CStringUtf8("common-value.subrating_") + CStringUtf8::fromInt32(subRating);
    if (!texts->hasString(key))
        return name;
    return texts->getStringWithArg(key, name);
}

}  // namespace Poker::gui
