/*
 * Cuts one source picture into a grid of equal cells, stored row by row in a flat vector, and
 * keeps cells and source in step afterwards. Loading fixes the grid and cuts it; replacing the
 * picture cuts again with the same grid, while resizing scales the existing cells and the source
 * together. Cell access goes through one bounds-checked index calculation, so the vector must have
 * its full size before any cutting.
 */
#include "scl/image_list.h"

#include <algorithm>
#include <stdexcept>

#include "scl/int_clamp.h"

namespace Poker::scl
{

bool CImageList::load(const CImage& image, std::int32_t columns, std::int32_t rows)
{
    // Every check comes before the first change, so a rejected call leaves the previous grid as it
    // was.
    if (columns <= 0 || rows <= 0 || image.isNull())
        return false;
    if (std::int64_t{columns} * rows > kMaxCells)
        return false;
    m_source.clear();
    m_source = image;
    m_columns = columns;
    m_rows = rows;
    // The fraction is dropped: 100 pixels in 3 columns give cells 33 wide, and the last pixel
    // column belongs to no cell.
    m_cellWidth = static_cast<std::int32_t>(static_cast<float>(image.width()) / static_cast<float>(columns));
    m_cellHeight = static_cast<std::int32_t>(static_cast<float>(image.height()) / static_cast<float>(rows));
    m_cells.assign(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows), CImage());
    cutCells();
    return true;
}

bool CImageList::loadFile(const zad::base::CStringUtf8& path, std::int32_t columns, std::int32_t rows)
{
    CImage image;
    if (!image.load(path, CPosition()))
        return false;
    return load(image, columns, rows);
}

void CImageList::cutCells()
{
    // A grid with more cells than pixels leaves the cells empty.
    for (std::int32_t row = 0; row < m_rows; ++row)
    {
        for (std::int32_t column = 0; column < m_columns; ++column)
        {
            CImage& cell = m_cells[indexOf(column, row)];
            cell.clear();
            const CPosition region(clampToInt(std::int64_t{column} * m_cellWidth),
                                   clampToInt(std::int64_t{row} * m_cellHeight), m_cellWidth, m_cellHeight);
            m_source.copyRegion(region, cell, -1, -1);
        }
    }
}

std::size_t CImageList::indexOf(std::int32_t column, std::int32_t row) const
{
    // Only the combined index has an upper bound, so a large column runs on into the next row:
    // with 4 columns, (5, 0) is the same cell as (1, 1). Negatives need their own test, since (-1,
    // 1) would give 3.
    const std::int64_t index = std::int64_t{column} + std::int64_t{row} * m_columns;
    if (column < 0 || row < 0 || index >= static_cast<std::int64_t>(m_cells.size()))
        throw std::out_of_range("CImageList: no cell at this column and row");
    return static_cast<std::size_t>(index);
}

CImage& CImageList::at(std::int32_t column, std::int32_t row)
{
    return m_cells[indexOf(column, row)];
}

const CImage& CImageList::at(std::int32_t column, std::int32_t row) const
{
    return m_cells[indexOf(column, row)];
}

void CImageList::setImage(const CImage& image)
{
    // A picture of another size is scaled to the old source size, so the current cell size still
    // fits the grid. Cutting again replaces any trimmed or separately changed cells.
    if (!m_source.isNull() && m_source.size() != image.size())
    {
        const CSize old = m_source.size();
        image.scaled(old.width, old.height, m_source);
    }
    else
    {
        m_source = image;
    }
    cutCells();
}

void CImageList::resize(std::int32_t cellWidth, std::int32_t cellHeight)
{
    for (CImage& cell : m_cells)
    {
        std::int32_t width = cellWidth;
        std::int32_t height = cellHeight;
        // A cell that differs from the grid size keeps its proportion: one 20 wide in a grid of
        // 40, resized to 60, becomes 60 * 20 / 40 = 30.
        if (cell.width() != m_cellWidth && m_cellWidth != 0)
            width = clampToInt(std::int64_t{cellWidth} * cell.width() / m_cellWidth);
        if (cell.height() != m_cellHeight && m_cellHeight != 0)
            height = clampToInt(std::int64_t{cellHeight} * cell.height() / m_cellHeight);
        CImage resized;
        cell.scaled(width, height, resized);
        cell = resized;
    }
    // Updated only after the loop, which divides by the old size.
    m_cellWidth = cellWidth;
    m_cellHeight = cellHeight;
    const std::int32_t sourceWidth = clampToInt(std::int64_t{cellWidth} * m_columns);
    const std::int32_t sourceHeight = clampToInt(std::int64_t{cellHeight} * m_rows);
    if (m_source.width() != sourceWidth || m_source.height() != sourceHeight)
    {
        CImage resized;
        m_source.scaled(sourceWidth, sourceHeight, resized);
        m_source = resized;
    }
}

void CImageList::fitToSize(const CPosition& position)
{
    if (!isValid() || m_source.isNull())
        return;
    // A side that is not given keeps its present size; it does not follow the other
    // proportionally.
    const std::int32_t width = position.widthGiven ? position.width : m_cellWidth;
    const std::int32_t height = position.heightGiven ? position.height : m_cellHeight;
    if (width == m_cellWidth && height == m_cellHeight)
        return;
    resize(width, height);
}

void CImageList::computeCellSize()
{
    std::int32_t width = 0;
    std::int32_t height = 0;
    // Width and height are maximised separately: cells of 20x10 and 12x30 give 20x30.
    for (const CImage& cell : m_cells)
    {
        width = std::max(width, cell.width());
        height = std::max(height, cell.height());
    }
    m_cellWidth = width;
    m_cellHeight = height;
}

void CImageList::preload()
{
    for (const CImage& cell : m_cells)
    {
        // Called for its side effect of rendering a pending SVG cell now instead of at first use.
        if (!cell.isAnimated())
            cell.pixmap();
    }
}

void CImageList::trimCell(std::int32_t column, std::int32_t row, std::int32_t left, std::int32_t top,
                          std::int32_t right, std::int32_t bottom)
{
    if (m_cells.empty() || (left == 0 && top == 0 && right == 0 && bottom == 0))
        return;
    CImage& cell = m_cells[indexOf(column, row)];
    const CPosition region(left, top, clampToInt(std::int64_t{cell.width()} - left - right),
                           clampToInt(std::int64_t{cell.height()} - top - bottom));
    // The copy is needed because copyRegion at (-1, -1) clears its target before copying, which
    // would wipe the cell being read.
    const CImage whole = cell;
    whole.copyRegion(region, cell, -1, -1);
}

void CImageList::clear()
{
    m_rows = 0;
    m_columns = 0;
    m_cellWidth = 0;
    m_cellHeight = 0;
    m_cells.clear();
}

}  // namespace Poker::scl
