#pragma once

#include <memory>

#include "protocol/core/as_holder.h"
#include "protocol/core/field_descriptor.h"
#include "protocol/core/field_type_names.h"

namespace Poker
{

// A single value field sent narrowed to the wire type W: (int, char) and (bool, char).
template <typename T, typename W>
class CValueAsFieldDescriptor : public CFieldDescriptor
{
public:
    CValueAsFieldDescriptor(const char* name, const char* description, const T& defaultValue, std::uint32_t threshold)
        : CFieldDescriptor(name, description, threshold), m_default(defaultValue)
    {
    }

    const char* typeName() const override { return CFieldTypeNames<T>::kSingle; }
    std::unique_ptr<CHolder> newHolder() const override
    {
        return std::make_unique<CAsHolder<T, W>>(m_threshold, m_removed, m_default);
    }

    const T& defaultValue() const noexcept { return m_default; }

private:
    T m_default;
};

}  // namespace Poker
