#pragma once

#include <cstdint>

#include "base/string_utf8.h"

namespace Poker::utils
{

// The shared comparisons of the lobby's and the hand history's list sorts. A derived comparator
// holds the two rows being compared (A, the first, and B) and tells their names and ids; each
// comparison answers whether A sorts before B in the comparator's direction. Every comparison is
// a strict weak order for one direction (never both A before B and B before A, never A before
// itself), as the list sorts require. Short-lived, built per compared pair; GUI thread.
class ListPresentationManagerItemComparatorBase
{
public:
    explicit ListPresentationManagerItemComparatorBase(bool ascending) : m_ascending(ascending) {}
    virtual ~ListPresentationManagerItemComparatorBase() = default;

    // The name and the id of A (first) or B.
    virtual zad::base::CStringUtf8 rowName(bool first) const = 0;
    virtual std::uint32_t rowId(bool first) const = 0;
    // The names of A and B compared byte by byte (negative, 0, positive). A comparator whose rows
    // hold their names can compare them in place instead of copying both on every comparison.
    virtual int compareRowNames() const { return rowName(true).compare(rowName(false)); }

    // The names byte by byte; equal names compare the ids (unsigned).
    bool compareByName() const;
    // The texts byte by byte; equal texts give compareByName.
    bool compareTexts(const zad::base::CStringUtf8& a, const zad::base::CStringUtf8& b) const;
    // Equal counts or amounts give compareByName.
    bool compareCounts(std::uint32_t a, std::uint32_t b) const;
    bool compareAmounts(std::int64_t a, std::int64_t b) const;

    bool ascending() const noexcept { return m_ascending; }

protected:
    // A before B for values that differ, in the comparator's direction.
    template <typename T>
    bool ordered(const T& a, const T& b) const
    {
        return m_ascending ? a < b : b < a;
    }

    bool m_ascending;
};

}  // namespace Poker::utils
