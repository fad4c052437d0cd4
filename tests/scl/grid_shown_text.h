// What a grid gives its view for one cell: the text and whether it is drawn as plain text.
#pragma once

#include <cstdint>
#include <string>

#include <QModelIndex>

#include <gtest/gtest.h>

#include "base/string_utf8.h"
#include "scl/grid.h"
#include "scl/qt_table_data_model.h"

namespace gridtest
{

// A name the room sent with markup in it.
constexpr const char* kMarkedUpName = "<b>x</b><img src=\"file:///etc/passwd\">";

// Whether the grid gives its view the cell's text as it is and has it drawn as plain text
// (the grid's own tests show that such a cell draws the markup's characters).
inline ::testing::AssertionResult shownLiterally(Poker::scl::CGrid& grid, std::int32_t row, const char* column,
                                                 const std::string& text)
{
    Poker::scl::QtTableDataModel* gridModel = grid.model();
    const std::int32_t index = grid.columnIndex(zad::base::CStringUtf8(column));
    if (gridModel == nullptr || index < 0)
        return ::testing::AssertionFailure() << "no model or no column " << column;
    const QModelIndex cell = gridModel->index(row, index);
    const std::string shown = cell.data(Qt::DisplayRole).toString().toStdString();
    if (shown != text)
        return ::testing::AssertionFailure() << column << " shows " << shown;
    if (!cell.data(Poker::scl::QtTableDataModel::PlainTextRole).toBool())
        return ::testing::AssertionFailure() << column << " is drawn as markup";
    return ::testing::AssertionSuccess();
}

}  // namespace gridtest
