#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Poker
{

// Card codes where a caller holds them (a vector, part of a deck array), read by the hand
// evaluator without a copy. It owns nothing: the cards must outlive the call it is given to,
// which a temporary vector of the calling expression does.
class CCardRange
{
public:
    constexpr CCardRange() = default;
    // Explicit: a braced pair of codes is no range.
    constexpr explicit CCardRange(const std::int32_t* cards, std::size_t count) : m_cards(cards), m_count(count) {}
    // Implicit: the evaluator's callers pass the vectors they hold.
    CCardRange(const std::vector<std::int32_t>& cards) : m_cards(cards.data()), m_count(cards.size()) {}

    constexpr const std::int32_t* data() const { return m_cards; }
    constexpr std::size_t size() const { return m_count; }
    constexpr const std::int32_t* begin() const { return m_cards; }
    constexpr const std::int32_t* end() const { return m_cards + m_count; }

private:
    const std::int32_t* m_cards = nullptr;
    std::size_t m_count = 0;
};

}  // namespace Poker
