/*
 * Makes holders for a field that carries one value: each new holder starts from the default kept
 * here, with the threshold and removed flag held by the base class.
 */
#pragma once

#include <memory>

#include "protocol/core/field_descriptor.h"
#include "protocol/core/field_type_names.h"
#include "protocol/core/v_holder.h"

namespace Poker
{

// A single value field (int, unsigned int, double, amount, string) with its default value.
template <typename T>
class CValueFieldDescriptor : public CFieldDescriptor
{
public:
    CValueFieldDescriptor(const char* name, const char* description, const T& defaultValue, std::uint32_t threshold)
        : CFieldDescriptor(name, description, threshold), m_default(defaultValue)
    {
    }

    const char* typeName() const override { return CFieldTypeNames<T>::kSingle; }
    std::unique_ptr<CHolder> newHolder() const override
    {
        // The holder copies the default into its own value, so setting that value later leaves
        // m_default as it was.
        return std::make_unique<CVHolder<T>>(m_threshold, m_removed, m_default);
    }

    const T& defaultValue() const noexcept { return m_default; }

private:
    T m_default;
};

}  // namespace Poker
