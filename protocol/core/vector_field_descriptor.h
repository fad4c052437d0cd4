#pragma once

#include <memory>

#include "protocol/core/field_descriptor.h"
#include "protocol/core/field_type_names.h"
#include "protocol/core/serializer.h"
#include "protocol/core/vec_holder.h"

namespace Poker
{

// A vector field of records R; every record vector shares the one record serializer.
template <typename R>
class CVectorFieldDescriptor : public CFieldDescriptor
{
public:
    using Holder = CVecHolder<R, CSerializer<ISerializable>>;

    CVectorFieldDescriptor(const char* name, const char* description, std::uint32_t threshold)
        : CFieldDescriptor(name, description, threshold)
    {
    }

    const char* typeName() const override { return CFieldTypeNames<R>::kList; }
    std::unique_ptr<CHolder> newHolder() const override { return std::make_unique<Holder>(m_threshold, m_removed); }
};

}  // namespace Poker
