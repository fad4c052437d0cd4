#pragma once

#include <any>
#include <cstddef>
#include <deque>
#include <optional>
#include <utility>

namespace Poker::scl
{

// The state a control carries across a re-creation of its backing object, as an ordered list
// of owned values: the control base keeps enabled (bool), hidden (bool) and the text
// (CStringUtf8); a kind that keeps more puts its own values in front and takes them off first.
class CStateList
{
public:
    template <typename V>
    void pushBack(V value)
    {
        m_values.emplace_back(std::move(value));
    }
    template <typename V>
    void pushFront(V value)
    {
        m_values.emplace_front(std::move(value));
    }
    // Takes the first value off; nothing when the list is empty or the value has another type
    // (it is taken off all the same, so that the following ones stay in step).
    template <typename V>
    std::optional<V> takeFront()
    {
        if (m_values.empty())
            return std::nullopt;
        std::any front = std::move(m_values.front());
        m_values.pop_front();
        if (V* value = std::any_cast<V>(&front))
            return std::move(*value);
        return std::nullopt;
    }
    bool empty() const noexcept { return m_values.empty(); }
    std::size_t size() const noexcept { return m_values.size(); }

private:
    std::deque<std::any> m_values;
};

}  // namespace Poker::scl
