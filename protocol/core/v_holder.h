#pragma once

#include "protocol/core/holder.h"
#include "protocol/core/serializer.h"

namespace Poker
{

// A single value field (int, unsigned int, double, amount, string) written, read, sized and
// printed through the value type's serializer. Reading marks the field set even when it did not
// travel; an unset field that travels is written with its default.
template <typename T>
class CVHolder : public CHolder
{
public:
    CVHolder(std::uint32_t threshold, bool removed, const T& value) : CHolder(threshold, removed), m_value(value) {}

    void write(COutStream& out) const override
    {
        if (travels(out.version()))
            serializer().write(out, m_value);
    }
    void read(CInStream& in) override
    {
        if (travels(in.version()))
            serializer().read(in, m_value);
        m_set = true;
    }
    std::uint32_t size(std::uint32_t version) const override
    {
        return travels(version) ? serializer().size(m_value, version) : 0;
    }
    zad::base::CStringUtf8 toString(std::uint32_t version) const override
    {
        return serializer().toText(m_value, version);
    }

    const T& value() const noexcept { return m_value; }
    T& value() noexcept { return m_value; }
    // Stores the value and marks the field set.
    void setValue(const T& value)
    {
        m_value = value;
        m_set = true;
    }

protected:
    virtual const CSerializer<T>& serializer() const { return CSerializer<T>::instance(); }

    T m_value;
};

}  // namespace Poker
