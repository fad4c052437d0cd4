#pragma once

#include <cstdint>
#include <vector>

#include "base/string_utf8.h"
#include "scl/image.h"

namespace Poker::scl
{

// One picture cut into a grid of equal cells: the state pictures of a control stacked in rows
// (normal, pressed, hover, disabled...), alternatives in columns, or the icons of a code table.
// Each cell remembers its region of the file, so it can be released and rebuilt on its own.
class CImageList
{
public:
    // More cells than this are refused: a skin's grid numbers could otherwise make millions.
    static constexpr std::int64_t kMaxCells = 65536;

    // Cuts `image` into columns × rows cells of int(width / columns) × int(height / rows);
    // false for an empty grid or a null picture.
    bool load(const CImage& image, std::int32_t columns, std::int32_t rows);
    // Loads the whole file, then cuts it.
    bool loadFile(const zad::base::CStringUtf8& path, std::int32_t columns, std::int32_t rows);
    // The cell of a column and row; std::out_of_range when the grid has no such cell.
    CImage& at(std::int32_t column, std::int32_t row);
    const CImage& at(std::int32_t column, std::int32_t row) const;
    // A new source picture (scaled to the old one's size) re-cut on the same grid.
    void setImage(const CImage& image);
    // Every cell and the source scaled to a new cell size.
    void resize(std::int32_t cellWidth, std::int32_t cellHeight);
    // The cells follow a control's size: re-cut at the position's width and height, each only
    // when the position says it was given, when the source is valid and a side differs.
    void fitToSize(const CPosition& position);
    // The cell size becomes the largest cell width and height.
    void computeCellSize();
    // Materialises every cell that is not animated.
    void preload();
    // Cuts margins off one cell; std::out_of_range when the grid has no such cell.
    void trimCell(std::int32_t column, std::int32_t row, std::int32_t left, std::int32_t top, std::int32_t right,
                  std::int32_t bottom);
    // No grid and no cells; the source picture stays.
    void clear();
    bool isValid() const { return !m_cells.empty() && m_rows > 0 && m_columns > 0; }
    bool isEmpty() const { return m_cells.empty(); }

    std::int32_t rows() const { return m_rows; }
    std::int32_t columns() const { return m_columns; }
    std::int32_t cellWidth() const { return m_cellWidth; }
    std::int32_t cellHeight() const { return m_cellHeight; }
    const CImage& source() const { return m_source; }
    // Row-major: column c of row r is cell c + r × columns.
    std::vector<CImage>& cells() { return m_cells; }
    const std::vector<CImage>& cells() const { return m_cells; }

private:
    std::size_t indexOf(std::int32_t column, std::int32_t row) const;
    void cutCells();

    std::int32_t m_rows = 0;
    std::int32_t m_columns = 0;
    std::int32_t m_cellWidth = 0;
    std::int32_t m_cellHeight = 0;
    CImage m_source;
    std::vector<CImage> m_cells;
};

}  // namespace Poker::scl
