#pragma once

#include <memory>

#include "protocol/core/field_descriptor.h"
#include "protocol/core/field_type_names.h"
#include "protocol/core/self_holder.h"

namespace Poker
{

// An embedded record field of record type R; new holders hold a newly constructed record.
template <typename R>
class CSelfFieldDescriptor : public CFieldDescriptor
{
public:
    CSelfFieldDescriptor(const char* name, const char* description, std::uint32_t threshold)
        : CFieldDescriptor(name, description, threshold)
    {
    }

    const char* typeName() const override { return CFieldTypeNames<R>::kSingle; }
    std::unique_ptr<CHolder> newHolder() const override
    {
        return std::make_unique<CSelfHolder<R>>(m_threshold, m_removed);
    }
};

}  // namespace Poker
