#pragma once

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "config/id_hash.h"
#include "utils/skin_text_style.h"
#include "utils/tt_filter.h"

namespace Poker
{

// The style of rows without one of their own: all options off, one object for the process,
// built on first use.
const utils::CSkinTextStyle& defaultRowStyle();

// A lobby list of records: the records in the order they were added, the view (positions of
// the records shown, in display order) and an optional row style per record id. The lobby adds
// records and styles directly, filters the view with applyFilter and sorts it with sortView.
// Every position in the view stays below the record count. GUI thread only.
template <class Record>
class CIndexedList
{
public:
    using StyleMap = std::unordered_map<std::uint32_t, utils::CSkinTextStyle, cdm::CIdHash>;

    CIndexedList() : m_styles(kInitialBuckets) {}

    std::vector<Record>& records() { return m_records; }
    const std::vector<Record>& records() const { return m_records; }
    std::vector<std::uint32_t>& view() { return m_view; }
    const std::vector<std::uint32_t>& view() const { return m_view; }
    StyleMap& styles() { return m_styles; }
    const StyleMap& styles() const { return m_styles; }

    // The record shown in that row; std::out_of_range for a row past the view or a view entry
    // past the records.
    const Record& at(std::size_t row) const { return m_records.at(m_view.at(row)); }

    // The style stored for the id, else the shared default style.
    const utils::CSkinTextStyle& styleFor(std::uint32_t id) const
    {
        const auto it = m_styles.find(id);
        return it != m_styles.end() ? it->second : defaultRowStyle();
    }

    // Destroys the records and empties the view and the styles.
    void clear()
    {
        m_records.clear();
        m_view.clear();
        m_styles = StyleMap(kInitialBuckets);
    }

    // Sorts the view by `less` over the records it points to. A view entry past the records
    // raises std::out_of_range before anything moves. Rows that `less` ranks equal come out in
    // no defined order.
    template <class Less>
    void sortView(Less less)
    {
        for (std::uint32_t position : m_view)
            if (position >= m_records.size())
                throw std::out_of_range("view entry past the records");
        std::sort(m_view.begin(), m_view.end(),
                  [this, &less](std::uint32_t a, std::uint32_t b) { return less(m_records[a], m_records[b]); });
    }

protected:
    static constexpr std::size_t kInitialBuckets = 8;

    // The first row whose record has the id, scanning the view from row 0; -1 when no shown
    // record has it. The view alone counts: a record filtered out is not found. A view entry
    // past the records is passed over.
    std::int32_t rowOfId(std::uint32_t id) const
    {
        const std::size_t rows = std::min<std::size_t>(m_view.size(), INT32_MAX);
        for (std::size_t row = 0; row < rows; ++row)
        {
            const std::uint32_t position = m_view[row];
            if (position < m_records.size() && m_records[position].m_id == id)
                return static_cast<std::int32_t>(row);
        }
        return -1;
    }

    // No filter keeps the view; otherwise the view becomes the positions, in record order, of
    // the records that `test(filter, record, style)` accepts, after one preparation of the
    // filter (an empty list never calls the filter).
    template <class Test>
    void rebuildView(utils::TTFilter* filter, Test test)
    {
        if (filter == nullptr)
            return;
        m_view.clear();
        if (m_records.empty())
            return;
        filter->rebuildMinBuyInRanges();
        m_view.reserve(m_records.size());
        for (std::size_t i = 0; i < m_records.size(); ++i)
        {
            const Record& record = m_records[i];
            if (test(*filter, record, styleFor(record.m_id)))
                m_view.push_back(static_cast<std::uint32_t>(i));
        }
    }

    std::vector<Record> m_records;
    std::vector<std::uint32_t> m_view;
    StyleMap m_styles;
};

}  // namespace Poker
