#pragma once

#include <cstddef>
#include <cstdint>

#include "utils/indexed_list.h"
#include "protocol/records/table_info.h"

namespace Poker
{

// The lobby's list of tables (see CIndexedList), filtered with the filter's table test.
class CIndexedTableList : public CIndexedList<CTableInfo>
{
public:
    // Rebuilds the view from the tables that the filter's table test accepts; no filter keeps
    // the view as it is.
    void applyFilter(utils::TTFilter* filter);

    // Removes the table at that position in the records, with its style; the view follows
    // (its entries of the table go, higher positions move down by one). True when the table
    // was shown. A position past the records raises std::out_of_range and changes nothing.
    bool removeAt(std::size_t position);

    // The row that shows the table with this id; -1 when the view shows none (an empty view, or
    // a table filtered out).
    std::int32_t rowOfTable(std::uint32_t tableId) const { return rowOfId(tableId); }
};

}  // namespace Poker
