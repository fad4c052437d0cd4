#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "base/string_utf8.h"
#include "protocol/core/holder.h"
#include "protocol/core/serializer.h"

namespace Poker
{

// A vector field: a 16-bit element count, then every element through the element serializer S
// (records, the client seat, ints, amounts or strings). Each element has its own set bit; the
// field counts as set when every element is, so an empty vector is set.
// A received count above kMaxReceivedCount raises before the holder changes. Elements are read
// one by one, and reading stops when the data ends.
template <typename E, typename S>
class CVecHolder : public CHolder
{
public:
    static constexpr std::uint32_t kMaxReceivedCount = 10000;
    static constexpr std::size_t kMaxWireCount = 0xFFFF;

    CVecHolder(std::uint32_t threshold, bool removed) : CHolder(threshold, removed) {}

    void write(COutStream& out) const override
    {
        if (!travels(out.version()))
            return;
        const std::size_t count = wireCount();
        CSerializer<unsigned short>::instance().write(out, static_cast<unsigned short>(count));
        const S& element = S::instance();
        for (std::size_t i = 0; i < count; ++i)
            element.write(out, m_values[i]);
    }

    void read(CInStream& in) override
    {
        if (!travels(in.version()))
            return;
        if (in.failed())
            return;
        unsigned short count = 0;
        CSerializer<unsigned short>::instance().read(in, count);
        if (in.failed())
            return;
        if (count > kMaxReceivedCount)
            detail::throwVectorTooLong();
        if (count < m_values.size())
        {
            m_values.resize(count);
            m_flags.resize(count);
        }
        // Room by the data actually there: elements of a sound vector take a byte or more each.
        const std::size_t room = count < in.remainingHint() ? count : in.remainingHint();
        if (room > m_values.size())
        {
            m_values.reserve(room);
            m_flags.reserve(room);
        }
        const S& element = S::instance();
        for (std::size_t i = 0; i < count; ++i)
        {
            if (i == m_values.size())
            {
                m_values.emplace_back();
                m_flags.push_back(0);
            }
            element.read(in, m_values[i]);
            if (in.failed())
                return;
            m_flags[i] = 1;
        }
    }

    std::uint32_t size(std::uint32_t version) const override
    {
        if (!travels(version))
            return 0;
        std::uint32_t total = 2;
        const std::size_t count = wireCount();
        const S& element = S::instance();
        for (std::size_t i = 0; i < count; ++i)
            total += element.size(m_values[i], version);
        return total;
    }

    // "array[ 2 ]", then per element a line "      [0] => " and its text.
    zad::base::CStringUtf8 toString(std::uint32_t version) const override
    {
        zad::base::CStringUtf8 text(256);
        text.append("array[ ");
        text << static_cast<std::uint32_t>(m_values.size());
        text.append(" ]");
        const S& element = S::instance();
        for (std::size_t i = 0; i < m_values.size(); ++i)
        {
            text.append("\n      [");
            text << static_cast<std::uint32_t>(i);
            text.append("] => ");
            text += element.toText(m_values[i], version);
        }
        return text;
    }

    bool isSet() const override
    {
        for (unsigned char flag : m_flags)
        {
            if (flag == 0)
                return false;
        }
        return true;
    }

    const std::vector<E>& values() const noexcept { return m_values; }
    std::size_t count() const noexcept { return m_values.size(); }
    const E& at(std::size_t index) const { return m_values.at(index); }
    E& at(std::size_t index) { return m_values.at(index); }
    bool isElementSet(std::size_t index) const { return m_flags.at(index) != 0; }

    // Appends an element with its set bit.
    void append(const E& value)
    {
        m_values.push_back(value);
        m_flags.push_back(1);
    }
    void append(E&& value)
    {
        m_values.push_back(std::move(value));
        m_flags.push_back(1);
    }
    // Replaces the elements; every one is set.
    void setValues(std::vector<E> values)
    {
        m_values = std::move(values);
        m_flags.assign(m_values.size(), 1);
    }
    void clear() noexcept
    {
        m_values.clear();
        m_flags.clear();
    }

private:
    // The count travels in 16 bits: never write more elements than it can say.
    std::size_t wireCount() const noexcept { return m_values.size() < kMaxWireCount ? m_values.size() : kMaxWireCount; }

    std::vector<E> m_values;
    std::vector<unsigned char> m_flags;
};

}  // namespace Poker
