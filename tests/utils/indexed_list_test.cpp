/*
 * Checks the lists that keep records, a view of record positions and styles keyed by record id,
 * for tables and for tournaments. Row numbers index the view, and view entries index the records,
 * so removing a record has to renumber the view. The recording filter accepts odd ids and logs its
 * calls, which lets the tests see what a filter pass asks for and in what order. Other tests cover
 * sorting, row look-ups, and stale view entries that point past the records.
 */
#include <cstdint>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "utils/indexed_table_list.h"
#include "utils/indexed_tournament_list.h"
#include "utils/skin_text_style.h"
#include "utils/tt_filter.h"

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_indexed_list_test
{

namespace
{

using Poker::CIndexedTableList;
using Poker::CIndexedTournamentList;
using Poker::CTableInfo;
using Poker::CTournamentInfo;
using Poker::utils::CSkinTextStyle;
using Poker::utils::TTFilter;

// Accepts the records whose id is odd and records every call.
class RecordingFilter : public TTFilter
{
public:
    bool match(const CTournamentInfo& tournament, const CSkinTextStyle& style) const override
    {
        // Keeps the style's address, not a copy, so a test can check that the very object returned
        // by styleFor was passed in.
        seen.push_back({tournament.m_id, &style});
        return tournament.m_id % 2 == 1;
    }
    bool matchText(const CTableInfo& table, const CSkinTextStyle& style) const override
    {
        seen.push_back({table.m_id, &style});
        return table.m_id % 2 == 1;
    }
    void rebuildMinBuyInRanges() override { ++preparations; }

    struct Call
    {
        std::uint32_t id;
        const CSkinTextStyle* style;
    };
    // Mutable because the match functions are const and still have to log their calls.
    mutable std::vector<Call> seen;
    int preparations = 0;
};

// Fills the records only; the view stays empty until a test sets it or applies a filter.
CIndexedTableList tablesWithIds(std::initializer_list<std::uint32_t> ids)
{
    CIndexedTableList list;
    for (std::uint32_t id : ids)
    {
        CTableInfo table;
        table.m_id = id;
        list.records().push_back(table);
    }
    return list;
}

std::vector<std::uint32_t> idsOf(const CIndexedTableList& list)
{
    std::vector<std::uint32_t> ids;
    for (const CTableInfo& t : list.records())
        ids.push_back(t.m_id);
    return ids;
}

TEST(IndexedListTest, RemoveAtKeepsTheViewRight)
{
    using View = std::vector<std::uint32_t>;
    // Entries above the removed position drop by one and an entry equal to it goes away: removing
    // 2 from {4, 2, 0} leaves {3, 0}. The result tells whether the removed record was in the view.
    // In the {3, 2} case the old 2 must go before 3 becomes 2, or both would be lost.
    const struct
    {
        View view;
        std::size_t position;
        View expected;
        bool shown;
    } cases[] = {
        {{4, 2, 0}, 2, {3, 0}, true},
        {{4, 2, 0}, 1, {3, 1, 0}, false},
        {{3, 2}, 2, {2}, true},  // the entry above moves onto the removed position
        {{0, 1, 2, 3, 4}, 4, {0, 1, 2, 3}, true},
        {{}, 0, {}, false},
    };
    for (const auto& c : cases)
    {
        CIndexedTableList list = tablesWithIds({10, 11, 12, 13, 14});
        list.view() = c.view;
        // The record at position p has id 10 + p, so this gives the record about to be removed a
        // style. Its style must go with it, while the one for id 99, which belongs to no record,
        // must stay.
        list.styles()[10 + static_cast<std::uint32_t>(c.position)].m_label = "gone";
        list.styles()[99].m_label = "no record";
        EXPECT_EQ(list.removeAt(c.position), c.shown) << c.position;
        EXPECT_EQ(list.view(), c.expected) << c.position;
        EXPECT_EQ(list.records().size(), 4u);
        // Uses count because operator[] would insert the missing entry and hide the result.
        EXPECT_EQ(list.styles().count(10 + static_cast<std::uint32_t>(c.position)), 0u);
        EXPECT_EQ(list.styles().count(99), 1u);
    }
    CIndexedTableList list = tablesWithIds({10, 11, 12, 13, 14});
    list.removeAt(2);
    EXPECT_EQ(idsOf(list), (std::vector<std::uint32_t>{10, 11, 13, 14}));
}

TEST(IndexedListTest, RemoveAtPastTheRecordsChangesNothing)
{
    CIndexedTableList list = tablesWithIds({10, 11});
    list.view() = {1, 0};
    // The position equals the record count, the first invalid one. The throw has to come before
    // any change to the view or the records.
    EXPECT_THROW(list.removeAt(2), std::out_of_range);
    EXPECT_EQ(list.view(), (std::vector<std::uint32_t>{1, 0}));
    EXPECT_EQ(list.records().size(), 2u);
}

TEST(IndexedListTest, FilterPassKeepsAcceptedRecordsInRecordOrder)
{
    CIndexedTableList list = tablesWithIds({1, 2, 3, 5, 6});
    // This old view must have no influence: the pass goes over the records and builds the view
    // anew. Ids 1, 3 and 5 are odd, which gives positions 0, 2 and 3.
    list.view() = {4, 3};
    list.styles()[3].m_isBold = true;
    RecordingFilter filter;
    list.applyFilter(&filter);
    // The filter is prepared once per pass, not once per record.
    EXPECT_EQ(filter.preparations, 1);
    EXPECT_EQ(list.view(), (std::vector<std::uint32_t>{0, 2, 3}));
    ASSERT_EQ(filter.seen.size(), 5u);
    for (const auto& call : filter.seen)
        EXPECT_EQ(call.style, &list.styleFor(call.id)) << call.id;
    // The third call is for id 3, the only record with a style of its own; the first gets the
    // shared default.
    EXPECT_TRUE(filter.seen[2].style->m_isBold);
    EXPECT_EQ(filter.seen[0].style, &Poker::defaultRowStyle());
    EXPECT_EQ(list.at(1).m_id, 3u);
}

TEST(IndexedListTest, TournamentListUsesTheTournamentTest)
{
    CIndexedTournamentList list;
    for (std::uint32_t id : {7, 8, 9})
    {
        CTournamentInfo t;
        t.m_id = id;
        list.records().push_back(t);
    }
    RecordingFilter filter;
    list.applyFilter(&filter);
    EXPECT_EQ(list.view(), (std::vector<std::uint32_t>{0, 2}));
    EXPECT_EQ(filter.seen.size(), 3u);
    // Row 1 of the view {0, 2} is record 2, whose id is 9.
    EXPECT_EQ(list.at(1).m_id, 9u);

    // The base filter accepts every row.
    TTFilter all;
    list.applyFilter(&all);
    EXPECT_EQ(list.view(), (std::vector<std::uint32_t>{0, 1, 2}));
}

TEST(IndexedListTest, EmptyListNeverCallsTheFilter)
{
    CIndexedTableList tables;
    // The view is stale on purpose. The pass must clear it although there is nothing to filter,
    // and must not even prepare the filter.
    tables.view() = {0, 1};
    RecordingFilter filter;
    tables.applyFilter(&filter);
    EXPECT_TRUE(tables.view().empty());
    EXPECT_EQ(filter.preparations, 0);
    EXPECT_TRUE(filter.seen.empty());

    CIndexedTournamentList tournaments;
    tournaments.view() = {3};
    tournaments.applyFilter(&filter);
    EXPECT_TRUE(tournaments.view().empty());
    EXPECT_EQ(filter.preparations, 0);
}

TEST(IndexedListTest, NoFilterKeepsTheView)
{
    CIndexedTableList list = tablesWithIds({1, 2, 3});
    list.view() = {2, 0};
    list.applyFilter(nullptr);
    EXPECT_EQ(list.view(), (std::vector<std::uint32_t>{2, 0}));
    CIndexedTournamentList tournaments;
    // The entry points at no record, yet a null filter leaves it alone. The null check thus takes
    // precedence over the clearing that an empty list gets with a real filter.
    tournaments.view() = {5};
    tournaments.applyFilter(nullptr);
    EXPECT_EQ(tournaments.view(), (std::vector<std::uint32_t>{5}));
}

TEST(IndexedListTest, AtOutOfRange)
{
    CIndexedTableList list = tablesWithIds({1, 2});
    list.view() = {1, 5};
    EXPECT_EQ(list.at(0).m_id, 2u);
    EXPECT_THROW(list.at(1), std::out_of_range);  // a view entry past the records
    EXPECT_THROW(list.at(2), std::out_of_range);  // a row past the view
    EXPECT_EQ(list.view(), (std::vector<std::uint32_t>{1, 5}));
}

TEST(IndexedListTest, StyleForAndClear)
{
    CIndexedTableList list = tablesWithIds({1, 2});
    list.view() = {0, 1};
    CSkinTextStyle hot;
    hot.m_valid = true;
    hot.m_label = "hot";
    list.styles()[2] = hot;
    EXPECT_EQ(list.styleFor(2).m_label, "hot");
    // The fallback is one object shared by lists of both kinds, not a member of a list. That is
    // why the reference can still be compared after clear() and with a temporary tournament list.
    const CSkinTextStyle& fallback = list.styleFor(1);
    EXPECT_EQ(&fallback, &list.styleFor(77));
    EXPECT_EQ(&fallback, &CIndexedTournamentList().styleFor(1));
    EXPECT_FALSE(fallback.m_valid);
    EXPECT_FALSE(fallback.hasLabel());

    list.clear();
    EXPECT_TRUE(list.records().empty());
    EXPECT_TRUE(list.view().empty());
    EXPECT_TRUE(list.styles().empty());
    EXPECT_EQ(&list.styleFor(2), &fallback);
}

TEST(IndexedListTest, SortViewByRecords)
{
    CIndexedTableList list = tablesWithIds({30, 10, 20, 40});
    // Record 3 is not in the view and must not enter it by sorting. The ids behind 0, 1 and 2 are
    // 30, 10 and 20, so the sorted positions are 1, 2, 0.
    list.view() = {0, 1, 2};
    auto byId = [](const CTableInfo& a, const CTableInfo& b) { return a.m_id < b.m_id; };
    list.sortView(byId);
    EXPECT_EQ(list.view(), (std::vector<std::uint32_t>{1, 2, 0}));

    // Position 9 does not exist. Sorting must throw and leave the view exactly as it was, not half
    // sorted.
    list.view() = {3, 9, 0};
    EXPECT_THROW(list.sortView(byId), std::out_of_range);
    EXPECT_EQ(list.view(), (std::vector<std::uint32_t>{3, 9, 0}));
}

}  // namespace

// The row look-ups scan the view, never the records: a record the filter left out is not found.
TEST(IndexedListTest, RowOfTableAndTournamentScanTheView)
{
    CIndexedTableList empty;
    EXPECT_EQ(empty.rowOfTable(1), -1);
    CIndexedTableList unshown = tablesWithIds({1, 2, 3});
    EXPECT_EQ(unshown.rowOfTable(1), -1);  // records but an empty view

    CIndexedTableList tables = tablesWithIds({1, 2, 3, 5, 6});
    RecordingFilter filter;
    tables.applyFilter(&filter);  // shows 1, 3, 5
    tables.sortView([](const CTableInfo& a, const CTableInfo& b) { return a.m_id > b.m_id; });  // 5, 3, 1
    struct Case
    {
        std::uint32_t id;
        std::int32_t row;
    };
    // Row numbers follow the sorted view 5, 3, 1. Ids 2 and 6 exist as records but were filtered
    // out, so they give -1 just like the unknown id 99.
    const Case cases[] = {{5, 0}, {3, 1}, {1, 2}, {2, -1}, {6, -1}, {99, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(tables.rowOfTable(c.id), c.row) << c.id;
    EXPECT_EQ(tables.rowOfTable(1), static_cast<std::int32_t>(tables.view().size()) - 1);

    // A view entry past the records is passed over, the rows after it still count.
    tables.view() = {9, 0};
    // The invalid entry 9 still occupies row 0, so the record with id 1 is found at row 1.
    EXPECT_EQ(tables.rowOfTable(1), 1);

    CIndexedTournamentList tournaments;
    EXPECT_EQ(tournaments.rowOfTournament(7), -1);
    for (std::uint32_t id : {7, 8, 9})
    {
        CTournamentInfo t;
        t.m_id = id;
        tournaments.records().push_back(t);
    }
    // The same filter object serves both list kinds, since it has a match function for each.
    // Accepting 7 and 9 leaves 8 without a row.
    tournaments.applyFilter(&filter);  // shows 7, 9
    EXPECT_EQ(tournaments.rowOfTournament(7), 0);
    EXPECT_EQ(tournaments.rowOfTournament(9), 1);
    EXPECT_EQ(tournaments.rowOfTournament(8), -1);
}

}  // namespace zad_indexed_list_test
