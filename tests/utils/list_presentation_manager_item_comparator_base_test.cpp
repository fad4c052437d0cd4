/*
 * Checks the ordering rules of a list row comparator base class through a small subclass that
 * supplies the names and ids of two rows. The base decides whether the first row goes before the
 * second, by name and then id, or by a count, amount or text that falls back to the names when
 * equal. The direction is fixed at construction, so the tests build an ascending and a descending
 * comparator for the same pair.
 */
#include "utils/list_presentation_manager_item_comparator_base.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

// This file's own names (it shares a unity batch with its neighbours).
namespace zad_list_presentation_manager_item_comparator_base_test
{

namespace
{

using Poker::utils::ListPresentationManagerItemComparatorBase;
using zad::base::CStringUtf8;

struct Item
{
    const char* name;
    std::uint32_t id;
};

class ItemComparator : public ListPresentationManagerItemComparatorBase
{
public:
    // Keeps references, not copies, so both items must outlive the comparator; the tests pass
    // table entries and locals.
    ItemComparator(bool ascending, const Item& a, const Item& b)
        : ListPresentationManagerItemComparatorBase(ascending), m_a(a), m_b(b)
    {
    }
    CStringUtf8 rowName(bool first) const override { return (first ? m_a : m_b).name; }
    std::uint32_t rowId(bool first) const override { return (first ? m_a : m_b).id; }

private:
    const Item& m_a;
    const Item& m_b;
};

TEST(ListItemComparatorTest, NamesThenIdsInBothDirections)
{
    // Names compare as unsigned bytes: 0xC3 sorts after 'z', where signed chars would put it
    // first. Rows equal in name and id give false in both directions, as a strict ordering
    // requires.
    const struct
    {
        Item a;
        Item b;
        bool ascending;
        bool descending;
    } cases[] = {
        {{"Alpha", 9}, {"Beta", 1}, true, false},
        {{"Beta", 1}, {"Alpha", 9}, false, true},
        // Byte order: upper case before lower case, a prefix first.
        {{"Zulu", 1}, {"alpha", 2}, true, false},
        {{"Al", 5}, {"Alpha", 1}, true, false},
        {{"\xC3\xA9t\xC3\xA9", 1}, {"zeta", 2}, false, true},
        // Equal names: ids as unsigned numbers.
        {{"Same", 2}, {"Same", 0xFFFFFFFFu}, true, false},
        {{"Same", 7}, {"Same", 7}, false, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.a.name) + " " + c.b.name);
        EXPECT_EQ(ItemComparator(true, c.a, c.b).compareByName(), c.ascending);
        EXPECT_EQ(ItemComparator(false, c.a, c.b).compareByName(), c.descending);
    }
}

TEST(ListItemComparatorTest, ValuesThenNames)
{
    const Item a{"A", 1};
    const Item b{"B", 2};
    const ItemComparator up(true, a, b);
    const ItemComparator down(false, a, b);
    EXPECT_TRUE(up.compareCounts(1, 2));
    EXPECT_FALSE(down.compareCounts(1, 2));
    // Read as signed, 0xFFFFFFFF would be -1 and come below 0, turning this result round.
    EXPECT_TRUE(down.compareCounts(0xFFFFFFFFu, 0));
    EXPECT_TRUE(up.compareAmounts(-5, 3));
    // The difference of these two does not fit in 64 bits, so a comparison by subtraction would
    // fail here.
    EXPECT_TRUE(down.compareAmounts(INT64_MAX, INT64_MIN));
    EXPECT_TRUE(up.compareTexts("x", "y"));
    EXPECT_TRUE(down.compareTexts("y", "x"));
    // Equal values fall back to the names: A before B ascending, B before A descending.
    EXPECT_TRUE(up.compareCounts(4, 4));
    EXPECT_FALSE(down.compareCounts(4, 4));
    EXPECT_TRUE(up.compareAmounts(0, 0));
    EXPECT_FALSE(down.compareAmounts(0, 0));
    EXPECT_TRUE(up.compareTexts("t", "t"));
    EXPECT_FALSE(down.compareTexts("t", "t"));
    // With the rows swapped, B is first, and descending order puts it before A once the texts tie.
    const ItemComparator reversed(false, b, a);
    EXPECT_TRUE(reversed.compareTexts("t", "t"));
}

}  // namespace

}  // namespace zad_list_presentation_manager_item_comparator_base_test
