#pragma once

#include "protocol/core/holder.h"
#include "protocol/core/in_stream.h"
#include "protocol/core/out_stream.h"

namespace Poker
{

// An embedded record field: the record is held by value and travels as its own wire form,
// with nothing around it.
template <typename R>
class CSelfHolder : public CHolder
{
public:
    CSelfHolder(std::uint32_t threshold, bool removed) : CHolder(threshold, removed), m_value() {}

    void write(COutStream& out) const override
    {
        if (travels(out.version()))
            m_value.write(out);
    }
    void read(CInStream& in) override
    {
        if (travels(in.version()))
            m_value.read(in);
        m_set = true;
    }
    std::uint32_t size(std::uint32_t version) const override { return travels(version) ? m_value.size(version) : 0; }
    zad::base::CStringUtf8 toString(std::uint32_t version) const override { return m_value.toString(version); }

    const R& value() const noexcept { return m_value; }
    R& value() noexcept { return m_value; }
    // Stores the record and marks the field set.
    void setValue(const R& value)
    {
        m_value = value;
        m_set = true;
    }

private:
    R m_value;
};

}  // namespace Poker
